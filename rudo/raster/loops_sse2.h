#ifndef LOOPS_SSE2_H
#define LOOPS_SSE2_H

// Vector steps of the optimised loops for hosts with SSE2 (every x86-64). Each helper
// gives, lane by lane, exactly the result of the scalar arithmetic in loops_arith.h; on
// other hosts the loops run their scalar steps only (LOOPS_VECTOR is 0).

#if defined(__SSE2__)
#define LOOPS_VECTOR 1
#include <emmintrin.h>

#include <cstdint>

namespace NLoops
{
namespace NVector
{

inline __m128i Load128(const unsigned char* p)
{
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}

inline void Store128(unsigned char* p, __m128i v)
{
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v);
}

// Eight bytes (an A8 run) widened to eight 16-bit lanes.
inline __m128i Load8x8(const unsigned char* p)
{
    return _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)),
                             _mm_setzero_si128());
}

inline __m128i Set16(uint32_t v)
{
    return _mm_set1_epi16(static_cast<short>(v));
}

inline __m128i Set32(uint32_t v)
{
    return _mm_set1_epi32(static_cast<int>(v));
}

// weight9 and weight6 of 16-bit lanes holding 0 to 255.
inline __m128i Weight9(__m128i x)
{
    return _mm_and_si128(_mm_add_epi16(x, Set16(1)), Set16(0xFFFE));
}

inline __m128i Weight6(__m128i x)
{
    return _mm_srli_epi16(_mm_add_epi16(x, Set16(1)), 2);
}

inline __m128i Weight6Even(__m128i x)
{
    return _mm_and_si128(_mm_add_epi16(_mm_srli_epi16(x, 2), Set16(1)), Set16(0xFFFE));
}

// combined_alpha of 16-bit lanes: the product stays below 65536.
inline __m128i Combined(__m128i globalWeight9, __m128i x)
{
    return _mm_srli_epi16(_mm_mullo_epi16(x, globalWeight9), 8);
}

// Bytes of d moved toward the bytes of s, each by its 16-bit weight (0 to 256): wLo for
// bytes 0-7, wHi for bytes 8-15. The product of a weight and a difference needs 17 bits,
// but only its bits 8 to 15 reach the byte, and the wrapped 16-bit product keeps them.
inline __m128i MixBytes(__m128i d, __m128i s, __m128i wLo, __m128i wHi)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i lo =
        _mm_mullo_epi16(_mm_sub_epi16(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero)), wLo);
    const __m128i hi =
        _mm_mullo_epi16(_mm_sub_epi16(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero)), wHi);
    return _mm_add_epi8(d, _mm_packus_epi16(_mm_srli_epi16(lo, 8), _mm_srli_epi16(hi, 8)));
}

// Four ARGB32 pixels moved toward four colours by the 16-bit weights of lanes 0-3 of w
// (lane i for pixel i), every channel alike.
inline __m128i MixPixels(__m128i d, __m128i s, __m128i w)
{
    const __m128i pairs = _mm_unpacklo_epi16(w, w);
    return MixBytes(d, s, _mm_unpacklo_epi32(pairs, pairs), _mm_unpackhi_epi32(pairs, pairs));
}

// The same with one weight per 32-bit lane (0 to 256).
inline __m128i MixPixels32(__m128i d, __m128i s, __m128i w32)
{
    const __m128i pairs = _mm_or_si128(w32, _mm_slli_epi32(w32, 16));
    return MixBytes(d, s, _mm_unpacklo_epi32(pairs, pairs), _mm_unpackhi_epi32(pairs, pairs));
}

// One field of eight RGB565 pixels (in 16-bit lanes, 0 to 63) moved toward another by
// weights of 0 to 64: the product fits a signed 16-bit lane, the shift keeps its sign.
inline __m128i MixField(__m128i d, __m128i s, __m128i w)
{
    return _mm_add_epi16(d, _mm_srai_epi16(_mm_mullo_epi16(_mm_sub_epi16(s, d), w), 6));
}

// mix_rgb565 of eight pixels with eight weights of 0 to 64.
inline __m128i Mix565(__m128i d, __m128i s, __m128i w)
{
    const __m128i six = Set16(63);
    const __m128i five = Set16(31);
    const __m128i r = MixField(_mm_srli_epi16(d, 11), _mm_srli_epi16(s, 11), w);
    const __m128i g = MixField(_mm_and_si128(_mm_srli_epi16(d, 5), six),
                               _mm_and_si128(_mm_srli_epi16(s, 5), six), w);
    const __m128i b = MixField(_mm_and_si128(d, five), _mm_and_si128(s, five), w);
    return _mm_or_si128(_mm_or_si128(_mm_slli_epi16(r, 11), _mm_slli_epi16(g, 5)), b);
}

// Eight ARGB32 pixels (two vectors) split into 16-bit lanes of one channel each.
struct Channels_t
{
    __m128i a, r, g, b;
};

inline Channels_t Split(__m128i p0, __m128i p1)
{
    const __m128i byte = Set32(0xFF);
    Channels_t c;
    c.b = _mm_packs_epi32(_mm_and_si128(p0, byte), _mm_and_si128(p1, byte));
    c.g = _mm_packs_epi32(_mm_and_si128(_mm_srli_epi32(p0, 8), byte),
                          _mm_and_si128(_mm_srli_epi32(p1, 8), byte));
    c.r = _mm_packs_epi32(_mm_and_si128(_mm_srli_epi32(p0, 16), byte),
                          _mm_and_si128(_mm_srli_epi32(p1, 16), byte));
    c.a = _mm_packs_epi32(_mm_srli_epi32(p0, 24), _mm_srli_epi32(p1, 24));
    return c;
}

// One 8-bit channel of d moved toward s by w (0 to 256); bits above the byte are left
// for the caller to drop, as the packing to RGB565 does.
inline __m128i MixChannel(__m128i d, __m128i s, __m128i w)
{
    return _mm_add_epi16(d, _mm_srli_epi16(_mm_mullo_epi16(_mm_sub_epi16(s, d), w), 8));
}

// mix_rgb565_argb32 of eight RGB565 pixels toward eight colours split into channels.
inline __m128i Mix565Argb32(__m128i d, const Channels_t& s, __m128i w)
{
    const __m128i r = MixChannel(_mm_slli_epi16(_mm_srli_epi16(d, 11), 3), s.r, w);
    const __m128i g = MixChannel(_mm_and_si128(_mm_srli_epi16(d, 3), Set16(0xFC)), s.g, w);
    const __m128i b = MixChannel(_mm_and_si128(_mm_slli_epi16(d, 3), Set16(0xF8)), s.b, w);
    return _mm_or_si128(_mm_or_si128(_mm_and_si128(_mm_slli_epi16(r, 8), Set16(0xF800)),
                                     _mm_and_si128(_mm_slli_epi16(g, 3), Set16(0x07E0))),
                        _mm_and_si128(_mm_srli_epi16(b, 3), Set16(0x001F)));
}

// pack_rgb565 of eight ARGB32 pixels (two vectors) into eight 16-bit lanes. One
// multiply-add moves the top 5 bits of red (upper half of the lane) and of blue (lower
// half) into place together: red << 13 lands at bits 16-20, blue << 2 at bits 5-9, and
// green's top 6 bits already sit at 10-15; the pixel is then bits 5-20 of the lane.
inline __m128i Pack565Lane(__m128i p)
{
    const __m128i rb = _mm_madd_epi16(_mm_and_si128(p, Set32(0x00F800F8u)), Set32(0x20000004u));
    const __m128i v = _mm_or_si128(rb, _mm_and_si128(p, Set32(0x0000FC00u)));
    // bits 5-20 to the top half, then back down with the sign, so that the signed pack
    // keeps all 16 bits instead of saturating
    return _mm_srai_epi32(_mm_slli_epi32(v, 11), 16);
}

inline __m128i Pack565(__m128i p0, __m128i p1)
{
    return _mm_packs_epi32(Pack565Lane(p0), Pack565Lane(p1));
}

// expand_rgb565 of eight RGB565 pixels with the alphas of eight 16-bit lanes (0 to 255),
// into two vectors of four ARGB32 pixels.
inline void Expand565(__m128i s, __m128i alpha, __m128i& p0, __m128i& p1)
{
    const __m128i seven = Set16(7);
    const __m128i r5 = _mm_srli_epi16(s, 11);
    const __m128i g6 = _mm_and_si128(_mm_srli_epi16(s, 5), Set16(63));
    const __m128i b5 = _mm_and_si128(s, Set16(31));
    const __m128i r = _mm_or_si128(_mm_slli_epi16(r5, 3), _mm_and_si128(r5, seven));
    const __m128i g = _mm_or_si128(_mm_slli_epi16(g6, 2), _mm_and_si128(g6, Set16(3)));
    const __m128i b = _mm_or_si128(_mm_slli_epi16(b5, 3), _mm_and_si128(b5, seven));
    const __m128i gb = _mm_or_si128(b, _mm_slli_epi16(g, 8));
    const __m128i ar = _mm_or_si128(r, _mm_slli_epi16(alpha, 8));
    p0 = _mm_unpacklo_epi16(gb, ar);
    p1 = _mm_unpackhi_epi16(gb, ar);
}

} // namespace NVector
} // namespace NLoops

#else
#define LOOPS_VECTOR 0
#endif

#endif
