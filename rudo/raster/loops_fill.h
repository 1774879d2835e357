#ifndef LOOPS_FILL_H
#define LOOPS_FILL_H

// Operation types of the fill loops and of the loops that paint an A8 mask in one colour
// (see loops_walk.h). Included by loops.cpp only.

#include "rudo/raster/loops_arith.h"
#include "rudo/raster/loops_vec.h"
#include "rudo/raster/loops_walk.h"

#include <cstdint>
#include <cstring>
#include <cwchar>

namespace NLoops
{

// A destination format of the fills: its pixel, the weight of a global alpha, the blend
// of a pixel toward the fill value at that weight, and the same on a register.
struct A8
{
    static constexpr unsigned kBytes = 1;
    static uint32_t Load(const unsigned char* p) { return Load8(p); }
    static void Store(unsigned char* p, uint32_t v) { Store8(p, v); }
    static uint32_t Value(uint32_t v) { return v & 0xFFu; }
    static NVec::Vec128 Splat(uint32_t v) { return NVec::SplatU8(v); }
    static uint32_t Weight(uint32_t globalAlpha) { return weight9(globalAlpha); }
    static uint32_t Mix(uint32_t d, uint32_t v, uint32_t w) { return mix_a8(d, v, w); }
    // The register a blend moves toward.
    static uint32_t Target(uint32_t v) { return v; }
    static NVec::Vec128 Mix(NVec::Vec128 d, NVec::Vec128 target, NVec::Vec128 w)
    {
        return NVec::MixBytes(d, target, w, w);
    }
};

struct Rgb565
{
    static constexpr unsigned kBytes = 2;
    static uint32_t Load(const unsigned char* p) { return Load16(p); }
    static void Store(unsigned char* p, uint32_t v) { Store16(p, v); }
    static uint32_t Value(uint32_t v) { return v & 0xFFFFu; }
    static NVec::Vec128 Splat(uint32_t v) { return NVec::SplatU16(v); }
    static uint32_t Weight(uint32_t globalAlpha) { return weight6even(globalAlpha); }
    static uint32_t Mix(uint32_t d, uint32_t v, uint32_t w) { return mix_rgb565(d, v, w); }
    static uint32_t Target(uint32_t v) { return v; }
    static NVec::Vec128 Mix(NVec::Vec128 d, NVec::Vec128 target, NVec::Vec128 w)
    {
        return NVec::Mix565(d, target, w);
    }
};

struct Argb32
{
    static constexpr unsigned kBytes = 4;
    static uint32_t Load(const unsigned char* p) { return Load32(p); }
    static void Store(unsigned char* p, uint32_t v) { Store32(p, v); }
    static uint32_t Value(uint32_t v) { return v; }
    static NVec::Vec128 Splat(uint32_t v) { return NVec::SplatU32(v); }
    static uint32_t Weight(uint32_t globalAlpha) { return weight9(globalAlpha); }
    static uint32_t Mix(uint32_t d, uint32_t v, uint32_t w) { return mix_argb32(d, v, w); }
    // the alpha moves toward 255, whatever the value's own alpha
    static uint32_t Target(uint32_t v) { return v | 0xFF000000u; }
    static NVec::Vec128 Mix(NVec::Vec128 d, NVec::Vec128 target, NVec::Vec128 w)
    {
        return NVec::MixBytes(d, target, w, w);
    }
};

// A plain fill of a row of 2- or 4-byte pixels through the C library's wmemset, which
// stores 32-bit words: 2-byte pixels go in pairs, with a single pixel before the first
// whole word and after the last. A row that is not at an even address for its pixel
// size is filled in vector steps.
template <class Format>
void FillWords(unsigned char* d, uint32_t value, NVec::Vec128 splat, uint32_t width)
{
    static_assert(sizeof(wchar_t) == 4, "wmemset stores 32-bit words");
    const uintptr_t address = reinterpret_cast<uintptr_t>(d);
    if (address % Format::kBytes != 0)
    {
        for (; width >= 16 / Format::kBytes; width -= 16 / Format::kBytes, d += 16)
            NVec::Store(d, splat);
        for (; width > 0; --width, d += Format::kBytes)
            Format::Store(d, value);
        return;
    }
    uint32_t word = value;
    if constexpr (Format::kBytes == 2)
    {
        if (width > 0 && address % 4 != 0)
        {
            Format::Store(d, value);
            d += 2;
            --width;
        }
        if (width % 2 != 0)
            Format::Store(d + size_t(width - 1) * 2, value);
        width /= 2;
        word = value | value << 16;
    }
    std::wmemset(reinterpret_cast<wchar_t*>(d), static_cast<wchar_t>(word), width);
}

// A fill of the value, or with kGlobal its blend at the weight of the global alpha,
// worked out once per call. A plain fill of bytes is a memset of each row, the library's
// fastest store, and one of wider pixels the C library's wmemset where that stores
// wider than the vector steps.
template <class Format, bool kGlobal>
struct Fill
{
    static constexpr unsigned kDstBytes = Format::kBytes, kSrcBytes = 0, kAlphaBytes = 0,
                              kBlock = 16 / Format::kBytes;
    static constexpr bool kRowStep = !kGlobal && (Format::kBytes == 1 || NVec::kLibraryWideFill);
    uint32_t m_uiValue, m_uiWeight;
    NVec::Vec128 m_kValue, m_kWeight;
    Fill(uint32_t value, uint32_t globalAlpha)
        : m_uiValue(Format::Value(value)), m_uiWeight(Format::Weight(globalAlpha)),
          m_kValue(Format::Splat(kGlobal ? Format::Target(m_uiValue) : m_uiValue)),
          m_kWeight(NVec::SplatU16(m_uiWeight))
    {
    }
    void Pixel(unsigned char* d, const unsigned char*, const unsigned char*) const
    {
        if constexpr (kGlobal)
            Format::Store(d, Format::Mix(Format::Load(d), m_uiValue, m_uiWeight));
        else
            Format::Store(d, m_uiValue);
    }
    void Block(unsigned char* d, const unsigned char*, const unsigned char*) const
    {
        if constexpr (kGlobal)
            NVec::Store(d, Format::Mix(NVec::Load(d), m_kValue, m_kWeight));
        else
            NVec::Store(d, m_kValue);
    }
    void Row(unsigned char* d, uint32_t width) const
    {
        if constexpr (Format::kBytes == 1)
            std::memset(d, static_cast<int>(m_uiValue), width);
        else
            FillWords<Format>(d, m_uiValue, m_kValue, width);
    }
};

// Mask onto RGB565: the mask weight is weight6even(m), scaled by the global alpha's
// weight9 in the _ag loop.
template <bool kGlobal>
struct ColorRgb565
{
    static constexpr unsigned kDstBytes = 2, kSrcBytes = 1, kAlphaBytes = 0, kBlock = 8;
    uint32_t m_uiColor, m_uiGlobal;
    NVec::Vec128 m_kColor, m_kGlobal;
    ColorRgb565(uint32_t color, uint32_t globalAlpha)
        : m_uiColor(color & 0xFFFFu), m_uiGlobal(weight9(globalAlpha)),
          m_kColor(NVec::SplatU16(m_uiColor)), m_kGlobal(NVec::SplatU16(m_uiGlobal))
    {
    }
    void Pixel(unsigned char* d, const unsigned char* s, const unsigned char*) const
    {
        uint32_t w = weight6even(Load8(s));
        if constexpr (kGlobal)
            w = (w * m_uiGlobal) >> 8;
        Store16(d, mix_rgb565(Load16(d), m_uiColor, w));
    }
    void Block(unsigned char* d, const unsigned char* s, const unsigned char*) const
    {
        NVec::Vec128 w = NVec::Weight6Even(NVec::LoadWidenU8(s));
        if constexpr (kGlobal)
            w = NVec::ShrU16<8>(NVec::MulLoU16(w, m_kGlobal));
        NVec::Store(d, NVec::Mix565(NVec::Load(d), m_kColor, w));
    }
};

// Mask onto ARGB32: all four channels, alpha included, move toward the colour.
template <bool kGlobal>
struct ColorArgb32
{
    static constexpr unsigned kDstBytes = 4, kSrcBytes = 1, kAlphaBytes = 0, kBlock = 8;
    uint32_t m_uiColor, m_uiGlobal;
    NVec::Vec128 m_kColor, m_kGlobal;
    ColorArgb32(uint32_t color, uint32_t globalAlpha)
        : m_uiColor(color), m_uiGlobal(weight9(globalAlpha)), m_kColor(NVec::SplatU32(m_uiColor)),
          m_kGlobal(NVec::SplatU16(m_uiGlobal))
    {
    }
    void Pixel(unsigned char* d, const unsigned char* s, const unsigned char*) const
    {
        uint32_t m = Load8(s);
        if constexpr (kGlobal)
            m = combined_alpha(m_uiGlobal, m);
        Store32(d, mix_argb32_all(Load32(d), m_uiColor, weight9(m)));
    }
    void Block(unsigned char* d, const unsigned char* s, const unsigned char*) const
    {
        NVec::Vec128 m = NVec::LoadWidenU8(s);
        if constexpr (kGlobal)
            m = NVec::Combined(m_kGlobal, m);
        const NVec::Vec128 w = NVec::Weight9(m);
        NVec::Store(d, NVec::MixPixels(NVec::Load(d), m_kColor, w));
        NVec::Store(d + 16, NVec::MixPixels(NVec::Load(d + 16), m_kColor, NVec::HiHalf(w)));
    }
};

} // namespace NLoops

#endif
