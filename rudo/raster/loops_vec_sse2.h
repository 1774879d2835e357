#ifndef LOOPS_VEC_SSE2_H
#define LOOPS_VEC_SSE2_H

// The vector vocabulary on SSE2 (every x86-64). Included only through loops_vec.h, which
// describes each operation; every name here has its twin in loops_vec_scalar.h.

#include <emmintrin.h>

#include <cstdint>

namespace NLoops
{
namespace NVec
{

// The vocabulary's name, for the tests to see which one the loops were built on.
inline constexpr char kKind[] = "sse2";

// The C library of these hosts fills memory with stores wider than Vec128 (wmemset):
// fills of 2- and 4-byte pixels go to it.
inline constexpr bool kLibraryWideFill = true;

struct Vec128
{
    __m128i v;
};

inline Vec128 Load(const unsigned char* p)
{
    return {_mm_loadu_si128(reinterpret_cast<const __m128i*>(p))};
}

inline void Store(unsigned char* p, Vec128 a)
{
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), a.v);
}

inline Vec128 LoadWidenU8(const unsigned char* p)
{
    return {_mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)), _mm_setzero_si128())};
}

inline Vec128 Zero()
{
    return {_mm_setzero_si128()};
}

inline Vec128 SplatU8(uint32_t x)
{
    return {_mm_set1_epi8(static_cast<char>(x))};
}

inline Vec128 SplatU16(uint32_t x)
{
    return {_mm_set1_epi16(static_cast<short>(x))};
}

inline Vec128 SplatU32(uint32_t x)
{
    return {_mm_set1_epi32(static_cast<int>(x))};
}

inline Vec128 And(Vec128 a, Vec128 b)
{
    return {_mm_and_si128(a.v, b.v)};
}

inline Vec128 Or(Vec128 a, Vec128 b)
{
    return {_mm_or_si128(a.v, b.v)};
}

inline Vec128 AddU8(Vec128 a, Vec128 b)
{
    return {_mm_add_epi8(a.v, b.v)};
}

inline Vec128 AddU16(Vec128 a, Vec128 b)
{
    return {_mm_add_epi16(a.v, b.v)};
}

inline Vec128 SubU16(Vec128 a, Vec128 b)
{
    return {_mm_sub_epi16(a.v, b.v)};
}

inline Vec128 AddU32(Vec128 a, Vec128 b)
{
    return {_mm_add_epi32(a.v, b.v)};
}

inline Vec128 MulLoU16(Vec128 a, Vec128 b)
{
    return {_mm_mullo_epi16(a.v, b.v)};
}

template <int n>
inline Vec128 ShlU16(Vec128 a)
{
    return {_mm_slli_epi16(a.v, n)};
}

template <int n>
inline Vec128 ShrU16(Vec128 a)
{
    return {_mm_srli_epi16(a.v, n)};
}

template <int n>
inline Vec128 ShrS16(Vec128 a)
{
    return {_mm_srai_epi16(a.v, n)};
}

template <int n>
inline Vec128 ShlU32(Vec128 a)
{
    return {_mm_slli_epi32(a.v, n)};
}

template <int n>
inline Vec128 ShrU32(Vec128 a)
{
    return {_mm_srli_epi32(a.v, n)};
}

inline Vec128 WidenLoU8(Vec128 a)
{
    return {_mm_unpacklo_epi8(a.v, _mm_setzero_si128())};
}

inline Vec128 WidenHiU8(Vec128 a)
{
    return {_mm_unpackhi_epi8(a.v, _mm_setzero_si128())};
}

inline Vec128 NarrowSatU8(Vec128 lo, Vec128 hi)
{
    return {_mm_packus_epi16(lo.v, hi.v)};
}

inline Vec128 NarrowSatS16(Vec128 lo, Vec128 hi)
{
    return {_mm_packs_epi32(lo.v, hi.v)};
}

inline Vec128 ZipLoU16(Vec128 a, Vec128 b)
{
    return {_mm_unpacklo_epi16(a.v, b.v)};
}

inline Vec128 ZipHiU16(Vec128 a, Vec128 b)
{
    return {_mm_unpackhi_epi16(a.v, b.v)};
}

inline Vec128 ZipLoU32(Vec128 a, Vec128 b)
{
    return {_mm_unpacklo_epi32(a.v, b.v)};
}

inline Vec128 ZipHiU32(Vec128 a, Vec128 b)
{
    return {_mm_unpackhi_epi32(a.v, b.v)};
}

inline Vec128 HiHalf(Vec128 a)
{
    return {_mm_unpackhi_epi64(a.v, a.v)};
}

// One multiply-add moves the top 5 bits of red (upper half of the lane) and of blue
// (lower half) into place together: red << 13 lands at bits 16-20, blue << 2 at bits 5-9,
// and green's top 6 bits already sit at 10-15; the pixel is then bits 5-20 of the lane.
// Bits 5-20 go to the top half and back down with the sign, so that the signed pack keeps
// all 16 bits instead of saturating.
inline __m128i Pack565Lane(__m128i p)
{
    const __m128i rb = _mm_madd_epi16(_mm_and_si128(p, _mm_set1_epi32(0x00F800F8)), _mm_set1_epi32(0x20000004));
    const __m128i v = _mm_or_si128(rb, _mm_and_si128(p, _mm_set1_epi32(0x0000FC00)));
    return _mm_srai_epi32(_mm_slli_epi32(v, 11), 16);
}

inline Vec128 Pack565(Vec128 p0, Vec128 p1)
{
    return {_mm_packs_epi32(Pack565Lane(p0.v), Pack565Lane(p1.v))};
}

} // namespace NVec
} // namespace NLoops

#endif
