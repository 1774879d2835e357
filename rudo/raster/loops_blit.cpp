// Unscaled blit loops: copy, convert or blend a rectangle 1:1.
#include "rudo/raster/loops.h"

#include "rudo/raster/loops_arith.h"
#include "rudo/raster/loops_sse2.h"
#include "rudo/raster/loops_walk.h"

using namespace NLoops;

namespace
{

// Where a blend's alpha comes from. The loop's kind of alpha is fixed by its name, so it
// is a template argument, not a test per pixel.
enum Alpha_t
{
    ALPHA_NONE,   // copy or convert, no blend
    ALPHA_SOURCE, // each pixel's own alpha (ARGB32 alpha byte or A8 plane)
    ALPHA_GLOBAL, // one alpha for the whole rectangle
    ALPHA_BOTH,   // the pixel's alpha scaled by the global alpha
    ALPHA_STORE   // no blend: the A8 plane becomes the destination's alpha
};

// Gives each loop's kBlock, the pixels one Block call covers: 32 / kBytes for Copy (two 16-byte
// registers, so 8 four-byte, 16 two-byte or 32 one-byte pixels). It is 0 when LOOPS_VECTOR is off,
// the build in which no loop below defines Block.
constexpr unsigned BlockOf(unsigned pixels)
{
    return LOOPS_VECTOR ? pixels : 0;
}

// The alpha that picks the weight of one pixel: its own, or its own scaled by the global
// alpha (given as weight9 of it).
template <Alpha_t kAlpha>
inline uint32_t PixelAlpha(uint32_t a, uint32_t globalWeight9)
{
    // Chosen at compile time, so an ALPHA_SOURCE loop does no work here. Only ALPHA_BOTH calls
    // combined_alpha, with the global alpha's weight9 that each loop's constructor stores for its
    // plane or source-alpha kinds.
    if constexpr (kAlpha == ALPHA_BOTH)
        return combined_alpha(globalWeight9, a);
    else
        return a;
}

#if LOOPS_VECTOR
// Lane-wise twin of the scalar PixelAlpha for the Block steps: the same compile-time choice, with
// the global weight already splatted into a register once by the loop's constructor.
template <Alpha_t kAlpha>
inline __m128i PixelAlpha(__m128i a, __m128i globalWeight9)
{
    if constexpr (kAlpha == ALPHA_BOTH)
        return NVector::Combined(globalWeight9, a);
    else
        return a;
}
#endif

// Same format, no blend. A destination row that starts inside its source row is walked
// pixel by pixel by the walk, so a copy onto itself shifted right repeats pixels exactly
// as the plain order does.
template <unsigned kBytes>
struct Copy
{
    // kAlphaBytes 0: no plane is read, and the third pointer of Pixel and Block is ignored.
    static constexpr unsigned kDstBytes = kBytes, kSrcBytes = kBytes, kAlphaBytes = 0,
                              kBlock = BlockOf(32 / kBytes);
    void Pixel(unsigned char* d, const unsigned char* s, const unsigned char*) const
    {
        if constexpr (kBytes == 1)
            Store8(d, Load8(s));
        else if constexpr (kBytes == 2)
            Store16(d, Load16(s));
        else
            Store32(d, Load32(s));
    }
#if LOOPS_VECTOR
    void Block(unsigned char* d, const unsigned char* s, const unsigned char*) const
    {
        // Both halves are loaded before either store, so a destination that overlaps the second
        // half of its source still receives the source bytes as they were before the block.
        const __m128i v0 = NVector::Load128(s);
        const __m128i v1 = NVector::Load128(s + 16);
        NVector::Store128(d, v0);
        NVector::Store128(d + 16, v1);
    }
#endif
};

template <unsigned kSrcPixelBytes>
struct Grey
{
    // Sixteen grey bytes per block: for kSrcPixelBytes 2 that is 32 source bytes in two loads, for
    // 4 it is 64 bytes in four loads.
    static constexpr unsigned kDstBytes = 1, kSrcBytes = kSrcPixelBytes, kAlphaBytes = 0,
                              kBlock = BlockOf(16);
    void Pixel(unsigned char* d, const unsigned char* s, const unsigned char*) const
    {
        if constexpr (kSrcPixelBytes == 2)
            Store8(d, grey_rgb565(Load16(s)));
        else
            Store8(d, grey_argb32(Load32(s)));
    }
#if LOOPS_VECTOR
    // Per 16-bit lane: 2·r5 + 3·g6 + (b5 >> 1). With every field at its maximum, 62 + 189 + 15 =
    // 266, the first sum that the Block comment names.
    static __m128i Grey565(__m128i p)
    {
        const __m128i g = _mm_and_si128(_mm_srli_epi16(p, 5), NVector::Set16(63));
        const __m128i b = _mm_and_si128(p, NVector::Set16(31));
        return _mm_add_epi16(_mm_add_epi16(_mm_slli_epi16(_mm_srli_epi16(p, 11), 1),
                                           _mm_add_epi16(g, _mm_slli_epi16(g, 1))),
                             _mm_srli_epi16(b, 1));
    }
    // Per 32-bit lane: the top nibble of the blue byte (0 to 15), the top six bits of red (0 to
    // 63) and 3·g / 4 of green (at most 765 >> 2 = 191), so 15 + 63 + 191 = 269. The alpha byte is
    // masked out.
    static __m128i GreyArgb32(__m128i p)
    {
        const __m128i b = _mm_srli_epi32(_mm_and_si128(p, NVector::Set32(0xF0)), 4);
        const __m128i r = _mm_srli_epi32(_mm_and_si128(p, NVector::Set32(0x00FC0000)), 18);
        const __m128i g = _mm_and_si128(_mm_srli_epi32(p, 8), NVector::Set32(0xFF));
        return _mm_add_epi32(_mm_add_epi32(b, r),
                             _mm_srli_epi32(_mm_add_epi32(g, _mm_slli_epi32(g, 1)), 2));
    }
    // the sums reach 266 and 269: the saturating pack is the clamp to 255
    void Block(unsigned char* d, const unsigned char* s, const unsigned char*) const
    {
        if constexpr (kSrcPixelBytes == 2)
        {
            // Two registers of eight U16 greys become sixteen bytes, each clamped to 255 by the
            // unsigned saturating pack.
            NVector::Store128(d, _mm_packus_epi16(Grey565(NVector::Load128(s)),
                                                  Grey565(NVector::Load128(s + 16))));
        }
        else
        {
            // packs_epi32 saturates as signed, which leaves values of at most 269 unchanged. lo
            // holds pixels 0 to 7 and hi pixels 8 to 15, in order, before the final byte pack.
            const __m128i lo = _mm_packs_epi32(GreyArgb32(NVector::Load128(s)),
                                               GreyArgb32(NVector::Load128(s + 16)));
            const __m128i hi = _mm_packs_epi32(GreyArgb32(NVector::Load128(s + 32)),
                                               GreyArgb32(NVector::Load128(s + 48)));
            NVector::Store128(d, _mm_packus_epi16(lo, hi));
        }
    }
#endif
};

// RGB565 onto RGB565, blended in the 5- and 6-bit fields with weight6: by the global alpha
// alone, or by the A8 plane (scaled by the global alpha in ALPHA_BOTH).
template <Alpha_t kAlpha>
struct Rgb565FromRgb565
{
    // The global-only loop reads no plane; ALPHA_SOURCE and ALPHA_BOTH read one A8 byte per pixel.
    // A block is 16 bytes of RGB565 and eight plane bytes.
    static constexpr unsigned kDstBytes = 2, kSrcBytes = 2,
                              kAlphaBytes = kAlpha == ALPHA_GLOBAL ? 0 : 1, kBlock = BlockOf(8);
    uint32_t m_uiGlobal; // weight6 of the global alpha, or its weight9 for the plane loops
#if LOOPS_VECTOR
    __m128i m_kGlobal;
#endif
    // The plane loops keep weight9 because PixelAlpha<ALPHA_BOTH> hands it to combined_alpha, and
    // only the resulting alpha is turned into weight6, pixel by pixel. ALPHA_SOURCE loops are
    // built with 255 and never read it.
    explicit Rgb565FromRgb565(uint32_t globalAlpha)
        : m_uiGlobal(kAlpha == ALPHA_GLOBAL ? weight6(globalAlpha) : weight9(globalAlpha))
    {
#if LOOPS_VECTOR
        m_kGlobal = NVector::Set16(m_uiGlobal);
#endif
    }
    void Pixel(unsigned char* d, const unsigned char* s, const unsigned char* a) const
    {
        uint32_t w;
        // The global loop uses its stored weight6 as it is. The plane loops derive a weight6 for
        // each pixel from its plane byte.
        if constexpr (kAlpha == ALPHA_GLOBAL)
            w = m_uiGlobal;
        else
            w = weight6(PixelAlpha<kAlpha>(Load8(a), m_uiGlobal));
        Store16(d, mix_rgb565(Load16(d), Load16(s), w));
    }
#if LOOPS_VECTOR
    void Block(unsigned char* d, const unsigned char* s, const unsigned char* a) const
    {
        __m128i w;
        if constexpr (kAlpha == ALPHA_GLOBAL)
            w = m_kGlobal;
        else
            w = NVector::Weight6(PixelAlpha<kAlpha>(NVector::Load8x8(a), m_kGlobal));
        // Eight destination pixels are read, mixed and written back in place, with one weight per
        // U16 lane.
        NVector::Store128(d, NVector::Mix565(NVector::Load128(d), NVector::Load128(s), w));
    }
#endif
};

// ARGB32 (or RGB32) onto RGB565: packed to the top bits, or blended on 8-bit channels with
// weight9 of the source alpha, the global alpha or both.
template <Alpha_t kAlpha>
struct Rgb565FromArgb32
{
    // No plane is read: the alpha comes from each source pixel's own top byte. A block reads 32
    // source bytes and writes 16 destination bytes.
    static constexpr unsigned kDstBytes = 2, kSrcBytes = 4, kAlphaBytes = 0, kBlock = BlockOf(8);
    uint32_t m_uiGlobal;
#if LOOPS_VECTOR
    __m128i m_kGlobal;
#endif
    explicit Rgb565FromArgb32(uint32_t globalAlpha) : m_uiGlobal(weight9(globalAlpha))
    {
#if LOOPS_VECTOR
        m_kGlobal = NVector::Set16(m_uiGlobal);
#endif
    }
    void Pixel(unsigned char* d, const unsigned char* s, const unsigned char*) const
    {
        const uint32_t p = Load32(s);
        // ALPHA_NONE never reads the destination; the constructor's weight is unused here and in
        // ALPHA_SOURCE.
        if constexpr (kAlpha == ALPHA_NONE)
            Store16(d, pack_rgb565(p));
        else if constexpr (kAlpha == ALPHA_GLOBAL)
            Store16(d, mix_rgb565_argb32(Load16(d), p, m_uiGlobal));
        else
            Store16(d, mix_rgb565_argb32(Load16(d), p,
                                         weight9(PixelAlpha<kAlpha>(p >> 24, m_uiGlobal))));
    }
#if LOOPS_VECTOR
    void Block(unsigned char* d, const unsigned char* s, const unsigned char*) const
    {
        const __m128i p0 = NVector::Load128(s);
        const __m128i p1 = NVector::Load128(s + 16);
        if constexpr (kAlpha == ALPHA_NONE)
        {
            NVector::Store128(d, NVector::Pack565(p0, p1));
        }
        else
        {
            // The eight source pixels are split into channel registers; only c.a feeds the weight,
            // and Mix565Argb32 takes the whole set.
            const NVector::Channels_t c = NVector::Split(p0, p1);
            __m128i w;
            if constexpr (kAlpha == ALPHA_GLOBAL)
                w = m_kGlobal;
            else
                w = NVector::Weight9(PixelAlpha<kAlpha>(c.a, m_kGlobal));
            NVector::Store128(d, NVector::Mix565Argb32(NVector::Load128(d), c, w));
        }
    }
#endif
};

// ARGB32 onto ARGB32 by weight9 of the source alpha (scaled by the global alpha in
// ALPHA_BOTH), or RGB32 onto ARGB32 by the global alpha alone; the destination's alpha
// moves toward 255.
template <Alpha_t kAlpha>
struct Argb32FromArgb32
{
    // Four pixels per block: one 16-byte register each of source and destination.
    static constexpr unsigned kDstBytes = 4, kSrcBytes = 4, kAlphaBytes = 0, kBlock = BlockOf(4);
    uint32_t m_uiGlobal;
#if LOOPS_VECTOR
    __m128i m_kGlobal16, m_kGlobal32;
#endif
    explicit Argb32FromArgb32(uint32_t globalAlpha) : m_uiGlobal(weight9(globalAlpha))
    {
#if LOOPS_VECTOR
        m_kGlobal16 = NVector::Set16(m_uiGlobal);
        m_kGlobal32 = NVector::Set32(m_uiGlobal);
#endif
    }
    void Pixel(unsigned char* d, const unsigned char* s, const unsigned char*) const
    {
        const uint32_t p = Load32(s);
        uint32_t w;
        if constexpr (kAlpha == ALPHA_GLOBAL)
            w = m_uiGlobal;
        else
            w = weight9(PixelAlpha<kAlpha>(p >> 24, m_uiGlobal));
        Store32(d, mix_argb32(Load32(d), p, w));
    }
#if LOOPS_VECTOR
    void Block(unsigned char* d, const unsigned char* s, const unsigned char*) const
    {
        const __m128i p = NVector::Load128(s);
        // The source's alpha byte is forced to 0xFF, so the destination's alpha byte is mixed
        // toward 255 along with the colour bytes.
        const __m128i target = _mm_or_si128(p, NVector::Set32(0xFF000000u));
        if constexpr (kAlpha == ALPHA_GLOBAL)
        {
            NVector::Store128(
                d, NVector::MixBytes(NVector::Load128(d), target, m_kGlobal16, m_kGlobal16));
        }
        else
        {
            // alphas and weights stay below 65536 in 32-bit lanes, so 16-bit products do
            __m128i a = _mm_srli_epi32(p, 24);
            // ALPHA_BOTH scales each pixel's alpha by the global weight and drops 8 bits inside
            // the 32-bit lanes, rather than calling NVector::Combined as the other loops do.
            if constexpr (kAlpha == ALPHA_BOTH)
                a = _mm_srli_epi32(_mm_mullo_epi16(a, m_kGlobal32), 8);
            // Rounds each alpha up to an even weight: alpha 255 gives 256, 254 stays 254, 1 gives
            // 2 and 0 stays 0.
            const __m128i w =
                _mm_and_si128(_mm_add_epi32(a, NVector::Set32(1)), NVector::Set32(0xFFFFFFFEu));
            NVector::Store128(d, NVector::MixPixels32(NVector::Load128(d), target, w));
        }
    }
#endif
};

// RGB565, with or without an A8 plane, onto ARGB32: the colour is expand_rgb565 of the
// pixel. ALPHA_NONE stores it opaque, ALPHA_STORE with the plane's value as its alpha;
// the others blend it with weight9 and move the destination's alpha toward 255.
template <Alpha_t kAlpha>
struct Argb32FromRgb565
{
    // The kinds that read one A8 byte per pixel. Blit passes a null plane, so only these kinds are
    // reached through BlitPlane.
    static constexpr bool kPlane =
        kAlpha == ALPHA_STORE || kAlpha == ALPHA_SOURCE || kAlpha == ALPHA_BOTH;
    // A block reads 16 source bytes and eight plane bytes and writes 32 destination bytes, two
    // registers of four pixels each.
    static constexpr unsigned kDstBytes = 4, kSrcBytes = 2, kAlphaBytes = kPlane ? 1 : 0,
                              kBlock = BlockOf(8);
    uint32_t m_uiGlobal;
#if LOOPS_VECTOR
    __m128i m_kGlobal;
#endif
    explicit Argb32FromRgb565(uint32_t globalAlpha) : m_uiGlobal(weight9(globalAlpha))
    {
#if LOOPS_VECTOR
        m_kGlobal = NVector::Set16(m_uiGlobal);
#endif
    }
    void Pixel(unsigned char* d, const unsigned char* s, const unsigned char* a) const
    {
        // The expanded colour is the source for every kind; only its low 24 bits survive in
        // ALPHA_STORE.
        const uint32_t e = expand_rgb565(Load16(s));
        if constexpr (kAlpha == ALPHA_NONE)
            Store32(d, e);
        else if constexpr (kAlpha == ALPHA_STORE)
            Store32(d, (e & 0x00FFFFFFu) | (Load8(a) << 24));
        else if constexpr (kAlpha == ALPHA_GLOBAL)
            Store32(d, mix_argb32(Load32(d), e, m_uiGlobal));
        else
            Store32(d, mix_argb32(Load32(d), e, weight9(PixelAlpha<kAlpha>(Load8(a), m_uiGlobal))));
    }
#if LOOPS_VECTOR
    void Block(unsigned char* d, const unsigned char* s, const unsigned char* a) const
    {
        __m128i p0, p1;
        // The plane's eight bytes become the alpha lanes of the expansion. The early return skips
        // the opaque expansion below.
        if constexpr (kAlpha == ALPHA_STORE)
        {
            NVector::Expand565(NVector::Load128(s), NVector::Load8x8(a), p0, p1);
            NVector::Store128(d, p0);
            NVector::Store128(d + 16, p1);
            return;
        }
        // Every other kind expands with alpha 255, so ALPHA_NONE stores opaque pixels and the
        // blends mix toward a target with full alpha.
        NVector::Expand565(NVector::Load128(s), NVector::Set16(255), p0, p1);
        if constexpr (kAlpha == ALPHA_NONE)
        {
            NVector::Store128(d, p0);
            NVector::Store128(d + 16, p1);
        }
        else if constexpr (kAlpha == ALPHA_GLOBAL)
        {
            NVector::Store128(d, NVector::MixBytes(NVector::Load128(d), p0, m_kGlobal, m_kGlobal));
            NVector::Store128(
                d + 16, NVector::MixBytes(NVector::Load128(d + 16), p1, m_kGlobal, m_kGlobal));
        }
        else
        {
            // w holds eight weights. unpackhi_epi64 copies U16 lanes 4 to 7 into the low half,
            // which the second register of pixels, p1, uses.
            const __m128i w = NVector::Weight9(PixelAlpha<kAlpha>(NVector::Load8x8(a), m_kGlobal));
            NVector::Store128(d, NVector::MixPixels(NVector::Load128(d), p0, w));
            NVector::Store128(
                d + 16, NVector::MixPixels(NVector::Load128(d + 16), p1, _mm_unpackhi_epi64(w, w)));
        }
    }
#endif
};

// Entry for loops without a plane: it passes a null alpha row and alpha pitch 0, which suits only
// ops whose kAlphaBytes is 0.
template <class Op>
void Blit(void* pDst, const void* pSrc, unsigned int dstPitch, unsigned int srcPitch,
          unsigned int width, unsigned int height, const Op& op)
{
    WalkRows(AsBytes(pDst), AsBytes(pSrc), nullptr, dstPitch, srcPitch, 0, width, height, op);
}

// Entry for the plane loops: the A8 rows are walked beside the source rows with their own pitch.
template <class Op>
void BlitPlane(void* pDst, const void* pSrc, const void* pAlpha, unsigned int dstPitch,
               unsigned int srcPitch, unsigned int alphaPitch, unsigned int width,
               unsigned int height, const Op& op)
{
    WalkRows(AsBytes(pDst), AsBytes(pSrc), AsBytes(pAlpha), dstPitch, srcPitch, alphaPitch, width,
             height, op);
}

} // namespace

// One byte per pixel copied as it is, through Copy<1>.
void blit_a8_a8_loop(void* pDst, const void* pSrc, unsigned int dstPitch, unsigned int srcPitch,
                     unsigned int width, unsigned int height)
{
    Blit(pDst, pSrc, dstPitch, srcPitch, width, height, Copy<1>());
}

void blit_a8_rgb565_loop(void* pDst, const void* pSrc, unsigned int dstPitch, unsigned int srcPitch,
                         unsigned int width, unsigned int height)
{
    // Each RGB565 pixel becomes one grey byte.
    Blit(pDst, pSrc, dstPitch, srcPitch, width, height, Grey<2>());
}

void blit_a8_argb32_loop(void* pDst, const void* pSrc, unsigned int dstPitch, unsigned int srcPitch,
                         unsigned int width, unsigned int height)
{
    // Each four-byte pixel becomes one grey byte; its alpha byte is ignored.
    Blit(pDst, pSrc, dstPitch, srcPitch, width, height, Grey<4>());
}

void blit_rgb565_rgb565_loop(void* pDst, const void* pSrc, unsigned int dstPitch,
                             unsigned int srcPitch, unsigned int width, unsigned int height)
{
    Blit(pDst, pSrc, dstPitch, srcPitch, width, height, Copy<2>());
}

void blit_rgb565_rgb565_ag_loop(void* pDst, const void* pSrc, unsigned int dstPitch,
                                unsigned int srcPitch, unsigned int width, unsigned int height,
                                unsigned int globalAlpha)
{
    Blit(pDst, pSrc, dstPitch, srcPitch, width, height,
         Rgb565FromRgb565<ALPHA_GLOBAL>(globalAlpha));
}

void blit_rgb565_rgb565a8_as_loop(void* pDst, const void* pSrc, const void* pAlpha,
                                  unsigned int dstPitch, unsigned int srcPitch,
                                  unsigned int alphaPitch, unsigned int width, unsigned int height)
{
    // 255 is passed only because the constructor needs a value: ALPHA_SOURCE never reads the
    // global weight.
    BlitPlane(pDst, pSrc, pAlpha, dstPitch, srcPitch, alphaPitch, width, height,
              Rgb565FromRgb565<ALPHA_SOURCE>(255));
}

void blit_rgb565_rgb565a8_as_ag_loop(void* pDst, const void* pSrc, const void* pAlpha,
                                     unsigned int dstPitch, unsigned int srcPitch,
                                     unsigned int alphaPitch, unsigned int width,
                                     unsigned int height, unsigned int globalAlpha)
{
    // Each plane byte is scaled by the global alpha before weight6 is taken.
    BlitPlane(pDst, pSrc, pAlpha, dstPitch, srcPitch, alphaPitch, width, height,
              Rgb565FromRgb565<ALPHA_BOTH>(globalAlpha));
}

void blit_rgb565_argb32_loop(void* pDst, const void* pSrc, unsigned int dstPitch,
                             unsigned int srcPitch, unsigned int width, unsigned int height)
{
    // A plain conversion: the destination is overwritten, and the 255 is unused.
    Blit(pDst, pSrc, dstPitch, srcPitch, width, height, Rgb565FromArgb32<ALPHA_NONE>(255));
}

void blit_rgb565_argb32_as_loop(void* pDst, const void* pSrc, unsigned int dstPitch,
                                unsigned int srcPitch, unsigned int width, unsigned int height)
{
    // Blended by each source pixel's own alpha byte; the 255 is unused.
    Blit(pDst, pSrc, dstPitch, srcPitch, width, height, Rgb565FromArgb32<ALPHA_SOURCE>(255));
}

void blit_rgb565_argb32_ag_loop(void* pDst, const void* pSrc, unsigned int dstPitch,
                                unsigned int srcPitch, unsigned int width, unsigned int height,
                                unsigned int globalAlpha)
{
    Blit(pDst, pSrc, dstPitch, srcPitch, width, height,
         Rgb565FromArgb32<ALPHA_GLOBAL>(globalAlpha));
}

void blit_rgb565_argb32_as_ag_loop(void* pDst, const void* pSrc, unsigned int dstPitch,
                                   unsigned int srcPitch, unsigned int width, unsigned int height,
                                   unsigned int globalAlpha)
{
    // The source alpha byte is combined with globalAlpha, pixel by pixel.
    Blit(pDst, pSrc, dstPitch, srcPitch, width, height, Rgb565FromArgb32<ALPHA_BOTH>(globalAlpha));
}

void blit_argb32_argb32_loop(void* pDst, const void* pSrc, unsigned int dstPitch,
                             unsigned int srcPitch, unsigned int width, unsigned int height)
{
    // Four bytes per pixel copied, eight pixels per vector block.
    Blit(pDst, pSrc, dstPitch, srcPitch, width, height, Copy<4>());
}

void blit_argb32_argb32_as_loop(void* pDst, const void* pSrc, unsigned int dstPitch,
                                unsigned int srcPitch, unsigned int width, unsigned int height)
{
    // Each source alpha rounded up to an even weight in the vector path; the destination alpha
    // moves toward 255.
    Blit(pDst, pSrc, dstPitch, srcPitch, width, height, Argb32FromArgb32<ALPHA_SOURCE>(255));
}

void blit_argb32_argb32_as_ag_loop(void* pDst, const void* pSrc, unsigned int dstPitch,
                                   unsigned int srcPitch, unsigned int width, unsigned int height,
                                   unsigned int globalAlpha)
{
    Blit(pDst, pSrc, dstPitch, srcPitch, width, height, Argb32FromArgb32<ALPHA_BOTH>(globalAlpha));
}

void blit_argb32_rgb32_ag_loop(void* pDst, const void* pSrc, unsigned int dstPitch,
                               unsigned int srcPitch, unsigned int width, unsigned int height,
                               unsigned int globalAlpha)
{
    // ALPHA_GLOBAL ignores the source's top byte for the weight, so an RGB32 source whose top byte
    // is 0 still blends by globalAlpha alone.
    Blit(pDst, pSrc, dstPitch, srcPitch, width, height,
         Argb32FromArgb32<ALPHA_GLOBAL>(globalAlpha));
}

void blit_argb32_rgb565_loop(void* pDst, const void* pSrc, unsigned int dstPitch,
                             unsigned int srcPitch, unsigned int width, unsigned int height)
{
    // Expanded to opaque ARGB32 without reading the destination.
    Blit(pDst, pSrc, dstPitch, srcPitch, width, height, Argb32FromRgb565<ALPHA_NONE>(255));
}

void blit_argb32_rgb565_ag_loop(void* pDst, const void* pSrc, unsigned int dstPitch,
                                unsigned int srcPitch, unsigned int width, unsigned int height,
                                unsigned int globalAlpha)
{
    Blit(pDst, pSrc, dstPitch, srcPitch, width, height,
         Argb32FromRgb565<ALPHA_GLOBAL>(globalAlpha));
}

void blit_argb32_rgb565a8_loop(void* pDst, const void* pSrc, const void* pAlpha,
                               unsigned int dstPitch, unsigned int srcPitch,
                               unsigned int alphaPitch, unsigned int width, unsigned int height)
{
    // Stores the colour with the plane byte as its alpha and does no blending, so the destination
    // is never read.
    BlitPlane(pDst, pSrc, pAlpha, dstPitch, srcPitch, alphaPitch, width, height,
              Argb32FromRgb565<ALPHA_STORE>(255));
}

void blit_argb32_rgb565a8_as_loop(void* pDst, const void* pSrc, const void* pAlpha,
                                  unsigned int dstPitch, unsigned int srcPitch,
                                  unsigned int alphaPitch, unsigned int width, unsigned int height)
{
    // Blends the expanded colour by the plane byte alone.
    BlitPlane(pDst, pSrc, pAlpha, dstPitch, srcPitch, alphaPitch, width, height,
              Argb32FromRgb565<ALPHA_SOURCE>(255));
}

void blit_argb32_rgb565a8_as_ag_loop(void* pDst, const void* pSrc, const void* pAlpha,
                                     unsigned int dstPitch, unsigned int srcPitch,
                                     unsigned int alphaPitch, unsigned int width,
                                     unsigned int height, unsigned int globalAlpha)
{
    // Blends the expanded colour by the plane byte scaled by globalAlpha, pixel by pixel.
    BlitPlane(pDst, pSrc, pAlpha, dstPitch, srcPitch, alphaPitch, width, height,
              Argb32FromRgb565<ALPHA_BOTH>(globalAlpha));
}
