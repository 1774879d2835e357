#ifndef LOOPS_BLIT_H
#define LOOPS_BLIT_H

// Operation types of the unscaled blit loops: copy, convert or blend a rectangle 1:1
// (see loops_walk.h). Included by loops.cpp only.

#include "rudo/raster/loops_arith.h"
#include "rudo/raster/loops_vec.h"
#include "rudo/raster/loops_walk.h"

#include <cstdint>
#include <cstring>

namespace NLoops
{

// Where a blend's alpha comes from. The loop's kind of alpha is fixed by its name, so it
// is a template argument, not a test per pixel.
enum Alpha_t
{
    ALPHA_NONE,   // copy or convert, no blend
    ALPHA_SOURCE, // each pixel's own alpha (ARGB32 alpha byte or A8 plane)
    ALPHA_GLOBAL, // one alpha for the whole rectangle
    ALPHA_BOTH,   // the pixel's alpha scaled by the global alpha
    ALPHA_STORE,  // no blend: the A8 plane becomes the destination's alpha
    // the pixel's alpha scaled by the global alpha, taken itself as the weight (0 to 255)
    // instead of its weight9: the bilinear stretches of ARGB32 sources blend so
    ALPHA_BOTH_UNEVEN
};

// The alpha that picks the weight of one pixel (or of the U16 lanes of a register): its
// own, or its own scaled by the global alpha (given as weight9 of it).
template <Alpha_t kAlpha>
inline uint32_t PixelAlpha(uint32_t a, uint32_t globalWeight9)
{
    if constexpr (kAlpha == ALPHA_BOTH || kAlpha == ALPHA_BOTH_UNEVEN)
        return combined_alpha(globalWeight9, a);
    else
        return a;
}

template <Alpha_t kAlpha>
inline NVec::Vec128 PixelAlpha(NVec::Vec128 a, NVec::Vec128 globalWeight9)
{
    if constexpr (kAlpha == ALPHA_BOTH || kAlpha == ALPHA_BOTH_UNEVEN)
        return NVec::Combined(globalWeight9, a);
    else
        return a;
}

// The blend weight of a pixel's (combined) alpha: its weight9, or the alpha itself.
template <Alpha_t kAlpha>
inline uint32_t PixelWeight(uint32_t a)
{
    if constexpr (kAlpha == ALPHA_BOTH_UNEVEN)
        return a;
    else
        return weight9(a);
}

template <Alpha_t kAlpha>
inline NVec::Vec128 PixelWeight(NVec::Vec128 a)
{
    if constexpr (kAlpha == ALPHA_BOTH_UNEVEN)
        return a;
    else
        return NVec::Weight9(a);
}

// Same format, no blend. A destination row that starts inside its source row is walked
// pixel by pixel by the walk, so a copy onto itself shifted right repeats pixels exactly
// as the plain order does.
template <unsigned kBytes>
struct Copy
{
    static constexpr unsigned kDstBytes = kBytes, kSrcBytes = kBytes, kAlphaBytes = 0,
                              kBlock = 32 / kBytes;
    static constexpr bool kRowCopy = true;
    Copy(uint32_t, uint32_t) {}
    void Pixel(unsigned char* d, const unsigned char* s, const unsigned char*) const
    {
        if constexpr (kBytes == 1)
            Store8(d, Load8(s));
        else if constexpr (kBytes == 2)
            Store16(d, Load16(s));
        else
            Store32(d, Load32(s));
    }
    void Block(unsigned char* d, const unsigned char* s, const unsigned char*) const
    {
        const NVec::Vec128 v0 = NVec::Load(s);
        const NVec::Vec128 v1 = NVec::Load(s + 16);
        NVec::Store(d, v0);
        NVec::Store(d + 16, v1);
    }
};

// Grey levels of RGB565 or ARGB32 pixels; the saturating narrowing is the clamp to 255.
template <unsigned kSrcPixelBytes>
struct Grey
{
    static constexpr unsigned kDstBytes = 1, kSrcBytes = kSrcPixelBytes, kAlphaBytes = 0,
                              kBlock = 16;
    Grey(uint32_t, uint32_t) {}
    void Pixel(unsigned char* d, const unsigned char* s, const unsigned char*) const
    {
        if constexpr (kSrcPixelBytes == 2)
            Store8(d, grey_rgb565(Load16(s)));
        else
            Store8(d, grey_argb32(Load32(s)));
    }
    void Block(unsigned char* d, const unsigned char* s, const unsigned char*) const
    {
        if constexpr (kSrcPixelBytes == 2)
        {
            NVec::Store(d, NVec::NarrowSatU8(NVec::Grey565(NVec::Load(s)),
                                             NVec::Grey565(NVec::Load(s + 16))));
        }
        else
        {
            const NVec::Vec128 lo = NVec::NarrowSatS16(NVec::GreyArgb32(NVec::Load(s)),
                                                       NVec::GreyArgb32(NVec::Load(s + 16)));
            const NVec::Vec128 hi = NVec::NarrowSatS16(NVec::GreyArgb32(NVec::Load(s + 32)),
                                                       NVec::GreyArgb32(NVec::Load(s + 48)));
            NVec::Store(d, NVec::NarrowSatU8(lo, hi));
        }
    }
};

// RGB565 onto RGB565, blended in the 5- and 6-bit fields with weight6: by the global alpha
// alone, or by the A8 plane (scaled by the global alpha in ALPHA_BOTH).
template <Alpha_t kAlpha>
struct Rgb565FromRgb565
{
    static constexpr unsigned kDstBytes = 2, kSrcBytes = 2,
                              kAlphaBytes = kAlpha == ALPHA_GLOBAL ? 0 : 1, kBlock = 8;
    uint32_t m_uiGlobal; // weight6 of the global alpha, or its weight9 for the plane loops
    NVec::Vec128 m_kGlobal;
    Rgb565FromRgb565(uint32_t, uint32_t globalAlpha)
        : m_uiGlobal(kAlpha == ALPHA_GLOBAL ? weight6(globalAlpha) : weight9(globalAlpha)),
          m_kGlobal(NVec::SplatU16(m_uiGlobal))
    {
    }
    void Pixel(unsigned char* d, const unsigned char* s, const unsigned char* a) const
    {
        uint32_t w;
        if constexpr (kAlpha == ALPHA_GLOBAL)
            w = m_uiGlobal;
        else
            w = weight6(PixelAlpha<kAlpha>(Load8(a), m_uiGlobal));
        Store16(d, mix_rgb565(Load16(d), Load16(s), w));
    }
    void Block(unsigned char* d, const unsigned char* s, const unsigned char* a) const
    {
        NVec::Vec128 w;
        if constexpr (kAlpha == ALPHA_GLOBAL)
            w = m_kGlobal;
        else
        {
            // Images are mostly wholly transparent or wholly opaque: eight alphas of 0
            // leave the pixels (weight 0, also under a global alpha), eight of 255 without
            // a global alpha give the source's pixels (weight 64).
            uint64_t alphas;
            std::memcpy(&alphas, a, sizeof alphas);
            if (alphas == 0)
                return;
            if (kAlpha == ALPHA_SOURCE && alphas == ~uint64_t(0))
            {
                NVec::Store(d, NVec::Load(s));
                return;
            }
            w = NVec::Weight6(PixelAlpha<kAlpha>(NVec::LoadWidenU8(a), m_kGlobal));
        }
        NVec::Store(d, NVec::Mix565(NVec::Load(d), NVec::Load(s), w));
    }
};

// ARGB32 (or RGB32) onto RGB565: packed to the top bits, or blended on 8-bit channels with
// weight9 of the source alpha, the global alpha or both.
template <Alpha_t kAlpha>
struct Rgb565FromArgb32
{
    static constexpr unsigned kDstBytes = 2, kSrcBytes = 4, kAlphaBytes = 0, kBlock = 8;
    uint32_t m_uiGlobal;
    NVec::Vec128 m_kGlobal;
    Rgb565FromArgb32(uint32_t, uint32_t globalAlpha)
        : m_uiGlobal(weight9(globalAlpha)), m_kGlobal(NVec::SplatU16(m_uiGlobal))
    {
    }
    void Pixel(unsigned char* d, const unsigned char* s, const unsigned char*) const
    {
        const uint32_t p = Load32(s);
        if constexpr (kAlpha == ALPHA_NONE)
            Store16(d, pack_rgb565(p));
        else if constexpr (kAlpha == ALPHA_GLOBAL)
            Store16(d, mix_rgb565_argb32(Load16(d), p, m_uiGlobal));
        else
            Store16(d, mix_rgb565_argb32(Load16(d), p,
                                         PixelWeight<kAlpha>(PixelAlpha<kAlpha>(p >> 24, m_uiGlobal))));
    }
    void Block(unsigned char* d, const unsigned char* s, const unsigned char*) const
    {
        const NVec::Vec128 p0 = NVec::Load(s);
        const NVec::Vec128 p1 = NVec::Load(s + 16);
        if constexpr (kAlpha == ALPHA_NONE)
        {
            NVec::Store(d, NVec::Pack565(p0, p1));
        }
        else
        {
            const NVec::Channels_t c = NVec::Split(p0, p1);
            NVec::Vec128 w;
            if constexpr (kAlpha == ALPHA_GLOBAL)
                w = m_kGlobal;
            else
                w = PixelWeight<kAlpha>(PixelAlpha<kAlpha>(c.a, m_kGlobal));
            NVec::Store(d, NVec::Mix565Argb32(NVec::Load(d), c, w));
        }
    }
};

// ARGB32 onto ARGB32 by weight9 of the source alpha (scaled by the global alpha in
// ALPHA_BOTH), or RGB32 onto ARGB32 by the global alpha alone; the destination's alpha
// moves toward 255.
template <Alpha_t kAlpha>
struct Argb32FromArgb32
{
    static constexpr unsigned kDstBytes = 4, kSrcBytes = 4, kAlphaBytes = 0, kBlock = 4;
    uint32_t m_uiGlobal;
    NVec::Vec128 m_kGlobal16, m_kGlobal32;
    Argb32FromArgb32(uint32_t, uint32_t globalAlpha)
        : m_uiGlobal(weight9(globalAlpha)), m_kGlobal16(NVec::SplatU16(m_uiGlobal)),
          m_kGlobal32(NVec::SplatU32(m_uiGlobal))
    {
    }
    void Pixel(unsigned char* d, const unsigned char* s, const unsigned char*) const
    {
        const uint32_t p = Load32(s);
        uint32_t w;
        if constexpr (kAlpha == ALPHA_GLOBAL)
            w = m_uiGlobal;
        else
            w = PixelWeight<kAlpha>(PixelAlpha<kAlpha>(p >> 24, m_uiGlobal));
        Store32(d, mix_argb32(Load32(d), p, w));
    }
    void Block(unsigned char* d, const unsigned char* s, const unsigned char*) const
    {
        const NVec::Vec128 p = NVec::Load(s);
        const NVec::Vec128 target = NVec::Or(p, NVec::SplatU32(0xFF000000u));
        if constexpr (kAlpha == ALPHA_GLOBAL)
        {
            NVec::Store(d, NVec::MixBytes(NVec::Load(d), target, m_kGlobal16, m_kGlobal16));
        }
        else
        {
            // alphas and weights stay below 65536 in U32 lanes, so U16 products do
            NVec::Vec128 a = NVec::ShrU32<24>(p);
            if constexpr (kAlpha == ALPHA_BOTH || kAlpha == ALPHA_BOTH_UNEVEN)
                a = NVec::ShrU32<8>(NVec::MulLoU16(a, m_kGlobal32));
            NVec::Vec128 w = a;
            if constexpr (kAlpha != ALPHA_BOTH_UNEVEN)
                w = NVec::And(NVec::AddU32(a, NVec::SplatU32(1)), NVec::SplatU32(0xFFFFFFFEu));
            NVec::Store(d, NVec::MixPixels32(NVec::Load(d), target, w));
        }
    }
};

// RGB565, with or without an A8 plane, onto ARGB32: the colour is expand_rgb565 of the
// pixel. ALPHA_NONE stores it opaque, ALPHA_STORE with the plane's value as its alpha;
// the others blend it with weight9 and move the destination's alpha toward 255.
template <Alpha_t kAlpha>
struct Argb32FromRgb565
{
    static constexpr bool kPlane =
        kAlpha == ALPHA_STORE || kAlpha == ALPHA_SOURCE || kAlpha == ALPHA_BOTH;
    static constexpr unsigned kDstBytes = 4, kSrcBytes = 2, kAlphaBytes = kPlane ? 1 : 0,
                              kBlock = 8;
    uint32_t m_uiGlobal;
    NVec::Vec128 m_kGlobal;
    Argb32FromRgb565(uint32_t, uint32_t globalAlpha)
        : m_uiGlobal(weight9(globalAlpha)), m_kGlobal(NVec::SplatU16(m_uiGlobal))
    {
    }
    void Pixel(unsigned char* d, const unsigned char* s, const unsigned char* a) const
    {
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
    void Block(unsigned char* d, const unsigned char* s, const unsigned char* a) const
    {
        NVec::Vec128 p0, p1;
        if constexpr (kAlpha == ALPHA_STORE)
        {
            NVec::Expand565(NVec::Load(s), NVec::LoadWidenU8(a), p0, p1);
            NVec::Store(d, p0);
            NVec::Store(d + 16, p1);
            return;
        }
        NVec::Expand565(NVec::Load(s), NVec::SplatU16(255), p0, p1);
        if constexpr (kAlpha == ALPHA_NONE)
        {
            NVec::Store(d, p0);
            NVec::Store(d + 16, p1);
        }
        else if constexpr (kAlpha == ALPHA_GLOBAL)
        {
            NVec::Store(d, NVec::MixBytes(NVec::Load(d), p0, m_kGlobal, m_kGlobal));
            NVec::Store(d + 16, NVec::MixBytes(NVec::Load(d + 16), p1, m_kGlobal, m_kGlobal));
        }
        else
        {
            const NVec::Vec128 w =
                NVec::Weight9(PixelAlpha<kAlpha>(NVec::LoadWidenU8(a), m_kGlobal));
            NVec::Store(d, NVec::MixPixels(NVec::Load(d), p0, w));
            NVec::Store(d + 16, NVec::MixPixels(NVec::Load(d + 16), p1, NVec::HiHalf(w)));
        }
    }
};

} // namespace NLoops

#endif
