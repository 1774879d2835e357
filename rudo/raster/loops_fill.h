#ifndef LOOPS_FILL_H
#define LOOPS_FILL_H

// Operation types of the fill loops and of the loops that paint an A8 mask in one colour
// (see loops_walk.h). Included by loops.cpp only.

#include "rudo/raster/loops_arith.h"
#include "rudo/raster/loops_vec.h"
#include "rudo/raster/loops_walk.h"

#include <cstdint>
#include <cstring>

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

// A fill of the value, or with kGlobal its blend at the weight of the global alpha,
// worked out once per call. A fill of bytes is a memset of each row, the library's
// fastest store.
template <class Format, bool kGlobal>
struct Fill
{
    static constexpr unsigned kDstBytes = Format::kBytes, kSrcBytes = 0, kAlphaBytes = 0,
                              kBlock = 16 / Format::kBytes;
    static constexpr bool kRowStep = !kGlobal && Format::kBytes == 1;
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
        std::memset(d, static_cast<int>(m_uiValue), width);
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
