// Fill loops and the loops that paint an A8 mask in one colour.
#include "rudo/raster/loops.h"

#include "rudo/raster/loops_arith.h"
#include "rudo/raster/loops_sse2.h"
#include "rudo/raster/loops_walk.h"

#include <cstring>

using namespace NLoops;

namespace
{

// A weight of the global alpha alone is worked out once per call, in the operation's
// constructor; a mask weight once per pixel.

struct FillA8Ag
{
    // kBlock counts pixels per Block call: 16 one-byte pixels fill one 128-bit register. It is 0
    // exactly when LOOPS_VECTOR is off, which is also when Block is compiled out, so the operation
    // then offers Pixel only.
    static constexpr unsigned kDstBytes = 1, kSrcBytes = 0, kAlphaBytes = 0,
                              kBlock = LOOPS_VECTOR ? 16 : 0;
    // The fill value is masked to its low byte once here, so a wider value passed in only ever
    // contributes that byte.
    uint32_t m_uiValue, m_uiWeight;
#if LOOPS_VECTOR
    __m128i m_kValue, m_kWeight;
#endif
    FillA8Ag(uint32_t value, uint32_t globalAlpha)
        : m_uiValue(value & 0xFFu), m_uiWeight(weight9(globalAlpha))
    {
#if LOOPS_VECTOR
        // The byte is broadcast to all 16 lanes, matching the 16 destination pixels one Block call
        // covers.
        m_kValue = _mm_set1_epi8(static_cast<char>(m_uiValue));
        // The weight goes in 16-bit lanes because weight9 values need more than eight bits.
        m_kWeight = NVector::Set16(m_uiWeight);
#endif
    }
    void Pixel(unsigned char* d, const unsigned char*, const unsigned char*) const
    {
        // Each pixel moves from its current value toward the fill value by the global weight; the
        // destination is read first, so this is a blend, not a store.
        Store8(d, mix_a8(Load8(d), m_uiValue, m_uiWeight));
    }
#if LOOPS_VECTOR
    void Block(unsigned char* d, const unsigned char*, const unsigned char*) const
    {
        // The same broadcast weight is passed as both weight arguments, so every byte of the
        // register blends by the one global alpha.
        NVector::Store128(d,
                          NVector::MixBytes(NVector::Load128(d), m_kValue, m_kWeight, m_kWeight));
    }
#endif
};

struct FillRgb565
{
    static constexpr unsigned kDstBytes = 2, kSrcBytes = 0, kAlphaBytes = 0,
                              kBlock = LOOPS_VECTOR ? 8 : 0;
    uint32_t m_uiValue;
#if LOOPS_VECTOR
    __m128i m_kValue;
#endif
    // Only the low 16 bits form an RGB565 pixel; higher bits of the argument are dropped.
    explicit FillRgb565(uint32_t value) : m_uiValue(value & 0xFFFFu)
    {
#if LOOPS_VECTOR
        m_kValue = NVector::Set16(m_uiValue);
#endif
    }
    void Pixel(unsigned char* d, const unsigned char*, const unsigned char*) const
    {
        Store16(d, m_uiValue);
    }
#if LOOPS_VECTOR
    void Block(unsigned char* d, const unsigned char*, const unsigned char*) const
    {
        // A plain fill needs no read of the destination: eight pixels are written straight from
        // the broadcast value.
        NVector::Store128(d, m_kValue);
    }
#endif
};

struct FillRgb565Ag
{
    static constexpr unsigned kDstBytes = 2, kSrcBytes = 0, kAlphaBytes = 0,
                              kBlock = LOOPS_VECTOR ? 8 : 0;
    uint32_t m_uiValue, m_uiWeight;
#if LOOPS_VECTOR
    __m128i m_kValue, m_kWeight;
#endif
    // RGB565 blends by a 6-bit-style weight (weight6even), unlike the weight9 the A8 and ARGB32
    // fills use, since mix_rgb565 works on the 5- and 6-bit fields.
    FillRgb565Ag(uint32_t value, uint32_t globalAlpha)
        : m_uiValue(value & 0xFFFFu), m_uiWeight(weight6even(globalAlpha))
    {
#if LOOPS_VECTOR
        m_kValue = NVector::Set16(m_uiValue);
        m_kWeight = NVector::Set16(m_uiWeight);
#endif
    }
    void Pixel(unsigned char* d, const unsigned char*, const unsigned char*) const
    {
        // The scalar and vector paths share the one weight, so pixels handled one by one at a
        // row's edge blend like those in blocks.
        Store16(d, mix_rgb565(Load16(d), m_uiValue, m_uiWeight));
    }
#if LOOPS_VECTOR
    void Block(unsigned char* d, const unsigned char*, const unsigned char*) const
    {
        NVector::Store128(d, NVector::Mix565(NVector::Load128(d), m_kValue, m_kWeight));
    }
#endif
};

struct FillArgb32
{
    static constexpr unsigned kDstBytes = 4, kSrcBytes = 0, kAlphaBytes = 0,
                              kBlock = LOOPS_VECTOR ? 4 : 0;
    uint32_t m_uiValue;
#if LOOPS_VECTOR
    __m128i m_kValue;
#endif
    explicit FillArgb32(uint32_t value) : m_uiValue(value)
    {
#if LOOPS_VECTOR
        m_kValue = NVector::Set32(m_uiValue);
#endif
    }
    void Pixel(unsigned char* d, const unsigned char*, const unsigned char*) const
    {
        Store32(d, m_uiValue);
    }
#if LOOPS_VECTOR
    void Block(unsigned char* d, const unsigned char*, const unsigned char*) const
    {
        NVector::Store128(d, m_kValue);
    }
#endif
};

struct FillArgb32Ag
{
    static constexpr unsigned kDstBytes = 4, kSrcBytes = 0, kAlphaBytes = 0,
                              kBlock = LOOPS_VECTOR ? 4 : 0;
    uint32_t m_uiValue, m_uiWeight;
#if LOOPS_VECTOR
    __m128i m_kTarget, m_kWeight;
#endif
    // The vector target gets alpha 255 below, so its blocks move the destination alpha toward
    // opaque.
    FillArgb32Ag(uint32_t value, uint32_t globalAlpha)
        : m_uiValue(value), m_uiWeight(weight9(globalAlpha))
    {
#if LOOPS_VECTOR
        // the alpha moves toward 255, whatever the value's own alpha
        m_kTarget = NVector::Set32(m_uiValue | 0xFF000000u);
        m_kWeight = NVector::Set16(m_uiWeight);
#endif
    }
    void Pixel(unsigned char* d, const unsigned char*, const unsigned char*) const
    {
        Store32(d, mix_argb32(Load32(d), m_uiValue, m_uiWeight));
    }
#if LOOPS_VECTOR
    void Block(unsigned char* d, const unsigned char*, const unsigned char*) const
    {
        // Four ARGB32 pixels per block, each byte blended by the same global weight toward the
        // opaque target.
        NVector::Store128(d,
                          NVector::MixBytes(NVector::Load128(d), m_kTarget, m_kWeight, m_kWeight));
    }
#endif
};

// Mask onto RGB565: the mask weight is weight6even(m), scaled by the global alpha's
// weight9 in the _ag loop.
template <bool kGlobal>
struct ColorRgb565
{
    static constexpr unsigned kDstBytes = 2, kSrcBytes = 1, kAlphaBytes = 0,
                              kBlock = LOOPS_VECTOR ? 8 : 0;
    uint32_t m_uiColor, m_uiGlobal;
#if LOOPS_VECTOR
    __m128i m_kColor, m_kGlobal;
#endif
    ColorRgb565(uint32_t color, uint32_t globalAlpha)
        : m_uiColor(color & 0xFFFFu), m_uiGlobal(weight9(globalAlpha))
    {
#if LOOPS_VECTOR
        m_kColor = NVector::Set16(m_uiColor);
        m_kGlobal = NVector::Set16(m_uiGlobal);
#endif
    }
    void Pixel(unsigned char* d, const unsigned char* s, const unsigned char*) const
    {
        // The mask byte picks the weight of this pixel; with no global alpha it alone decides how
        // far the pixel moves toward the colour.
        uint32_t w = weight6even(Load8(s));
        // Scaling by the global weight and shifting by 8 keeps w when the global weight is 256 and
        // halves it at 128, e.g. 64 becomes 32.
        if constexpr (kGlobal)
            w = (w * m_uiGlobal) >> 8;
        Store16(d, mix_rgb565(Load16(d), m_uiColor, w));
    }
#if LOOPS_VECTOR
    void Block(unsigned char* d, const unsigned char* s, const unsigned char*) const
    {
        // Eight mask bytes are widened to 16-bit lanes, one per RGB565 destination pixel.
        __m128i w = NVector::Weight6Even(NVector::Load8x8(s));
        // The low 16 bits of each product are enough as long as w times the global weight stays
        // below 65536.
        if constexpr (kGlobal)
            w = _mm_srli_epi16(_mm_mullo_epi16(w, m_kGlobal), 8);
        NVector::Store128(d, NVector::Mix565(NVector::Load128(d), m_kColor, w));
    }
#endif
};

// Mask onto ARGB32: all four channels, alpha included, move toward the colour.
template <bool kGlobal>
struct ColorArgb32
{
    static constexpr unsigned kDstBytes = 4, kSrcBytes = 1, kAlphaBytes = 0,
                              kBlock = LOOPS_VECTOR ? 8 : 0;
    uint32_t m_uiColor, m_uiGlobal;
#if LOOPS_VECTOR
    __m128i m_kColor, m_kGlobal;
#endif
    ColorArgb32(uint32_t color, uint32_t globalAlpha)
        : m_uiColor(color), m_uiGlobal(weight9(globalAlpha))
    {
#if LOOPS_VECTOR
        m_kColor = NVector::Set32(m_uiColor);
        m_kGlobal = NVector::Set16(m_uiGlobal);
#endif
    }
    void Pixel(unsigned char* d, const unsigned char* s, const unsigned char*) const
    {
        // Unlike the RGB565 case, the global alpha scales the mask value itself before it becomes
        // a weight.
        uint32_t m = Load8(s);
        if constexpr (kGlobal)
            m = combined_alpha(m_uiGlobal, m);
        Store32(d, mix_argb32_all(Load32(d), m_uiColor, weight9(m)));
    }
#if LOOPS_VECTOR
    void Block(unsigned char* d, const unsigned char* s, const unsigned char*) const
    {
        // Eight mask bytes cover eight ARGB32 pixels, that is two 16-byte registers of
        // destination.
        __m128i m = NVector::Load8x8(s);
        if constexpr (kGlobal)
            m = NVector::Combined(m_kGlobal, m);
        // The eight weights fill one register; its low four serve the first four pixels.
        const __m128i w = NVector::Weight9(m);
        NVector::Store128(d, NVector::MixPixels(NVector::Load128(d), m_kColor, w));
        // _mm_unpackhi_epi64 copies the upper four weights into the low half, where MixPixels
        // takes them for the second four pixels.
        NVector::Store128(d + 16, NVector::MixPixels(NVector::Load128(d + 16), m_kColor,
                                                     _mm_unpackhi_epi64(w, w)));
    }
#endif
};

} // namespace

void fill_a8_loop(void* pDst, unsigned int dstPitch, unsigned int value, unsigned int width,
                  unsigned int height)
{
    // A zero width returns before any memset, so no row is touched.
    if (width == 0)
        return;
    unsigned char* d = AsBytes(pDst);
    for (; height != 0; --height)
    {
        std::memset(d, static_cast<int>(value & 0xFFu), width);
        // The pointer only steps while another row remains, so it never moves a pitch past the
        // last row; a height of 0 skips the loop entirely.
        if (height > 1)
            d += dstPitch;
    }
}

void fill_a8_ag_loop(void* pDst, unsigned int dstPitch, unsigned int value, unsigned int width,
                     unsigned int height, unsigned int globalAlpha)
{
    // A fill reads no source or alpha plane: both pointers are null and their pitches 0, matching
    // the operation's kSrcBytes and kAlphaBytes of 0.
    WalkRows(AsBytes(pDst), nullptr, nullptr, dstPitch, 0, 0, width, height,
             FillA8Ag(value, globalAlpha));
}

void fill_rgb565_loop(void* pDst, unsigned int dstPitch, unsigned int value, unsigned int width,
                      unsigned int height)
{
    WalkRows(AsBytes(pDst), nullptr, nullptr, dstPitch, 0, 0, width, height, FillRgb565(value));
}

void fill_rgb565_ag_loop(void* pDst, unsigned int dstPitch, unsigned int value, unsigned int width,
                         unsigned int height, unsigned int globalAlpha)
{
    WalkRows(AsBytes(pDst), nullptr, nullptr, dstPitch, 0, 0, width, height,
             FillRgb565Ag(value, globalAlpha));
}

void fill_argb32_loop(void* pDst, unsigned int dstPitch, unsigned int value, unsigned int width,
                      unsigned int height)
{
    WalkRows(AsBytes(pDst), nullptr, nullptr, dstPitch, 0, 0, width, height, FillArgb32(value));
}

void fill_argb32_ag_loop(void* pDst, unsigned int dstPitch, unsigned int value, unsigned int width,
                         unsigned int height, unsigned int globalAlpha)
{
    WalkRows(AsBytes(pDst), nullptr, nullptr, dstPitch, 0, 0, width, height,
             FillArgb32Ag(value, globalAlpha));
}

void blitcolor_rgb565_a8_loop(void* pDst, const void* pSrc, unsigned int dstPitch,
                              unsigned int srcPitch, unsigned int color, unsigned int width,
                              unsigned int height)
{
    // The non-_ag loops pass 255 for the global alpha; with kGlobal false that weight is computed
    // but never applied.
    WalkRows(AsBytes(pDst), AsBytes(pSrc), nullptr, dstPitch, srcPitch, 0, width, height,
             ColorRgb565<false>(color, 255));
}

void blitcolor_rgb565_a8_ag_loop(void* pDst, const void* pSrc, unsigned int dstPitch,
                                 unsigned int srcPitch, unsigned int color, unsigned int width,
                                 unsigned int height, unsigned int globalAlpha)
{
    WalkRows(AsBytes(pDst), AsBytes(pSrc), nullptr, dstPitch, srcPitch, 0, width, height,
             ColorRgb565<true>(color, globalAlpha));
}

void blitcolor_argb32_a8_loop(void* pDst, const void* pSrc, unsigned int dstPitch,
                              unsigned int srcPitch, unsigned int color, unsigned int width,
                              unsigned int height)
{
    // The mask is walked as a one-byte source with its own pitch, while each destination pixel
    // takes four bytes.
    WalkRows(AsBytes(pDst), AsBytes(pSrc), nullptr, dstPitch, srcPitch, 0, width, height,
             ColorArgb32<false>(color, 255));
}

void blitcolor_argb32_a8_ag_loop(void* pDst, const void* pSrc, unsigned int dstPitch,
                                 unsigned int srcPitch, unsigned int color, unsigned int width,
                                 unsigned int height, unsigned int globalAlpha)
{
    WalkRows(AsBytes(pDst), AsBytes(pSrc), nullptr, dstPitch, srcPitch, 0, width, height,
             ColorArgb32<true>(color, globalAlpha));
}
