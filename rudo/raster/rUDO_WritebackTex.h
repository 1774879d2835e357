#ifndef RUDO_WRITEBACKTEX_H
#define RUDO_WRITEBACKTEX_H

#include "rudo/rUDO_PixelA8_Access.h"

#include <cstdint>

// The write-back policies of textured spans: what one fetched texel does to its
// destination pixel. Each is a template over the destination pixel word, a pointer to
// it and the format's pixel-access class, whose mixes give the per-format arithmetic.
// A policy names the texel it takes (Texel, read through TexelAccess), turns the
// polygon's parameter word into what its pixels need once per span (Prepare) and
// writes one pixel (Write).

// The parameter word travels as a pointer-sized value; only its low 32 bits count.
inline uint32_t rUDO_WritebackWord(void* const& rpParam)
{
    return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(rpParam));
}

// The texel replaces the pixel, bit for bit.
template <class Pixel, class PixelPtr, class Access>
struct rUDO_WritebackTex_Default
{
    typedef Pixel Texel;
    typedef Access TexelAccess;
    typedef uint32_t Param_t;
    static Param_t Prepare(void* const&) { return 0; }
    static void Write(PixelPtr p, Texel t, Param_t) { *p = t; }
};

// The texel laid over the pixel with the global alpha in the word's low byte (the
// formats' MixLinear: the texel's own alpha plays no part).
template <class Pixel, class PixelPtr, class Access>
struct rUDO_WritebackTex_Alpha
{
    typedef Pixel Texel;
    typedef Access TexelAccess;
    typedef unsigned char Param_t;
    static Param_t Prepare(void* const& rpParam) { return static_cast<unsigned char>(rUDO_WritebackWord(rpParam)); }
    static void Write(PixelPtr p, Texel t, Param_t ubAlpha) { *p = Access::MixLinear(*p, t, ubAlpha); }
};

// The texel's colour channels added to the pixel's, each saturating at full intensity.
template <class Pixel, class PixelPtr, class Access>
struct rUDO_WritebackTex_Additive
{
    typedef Pixel Texel;
    typedef Access TexelAccess;
    typedef uint32_t Param_t;
    static Param_t Prepare(void* const&) { return 0; }
    static void Write(PixelPtr p, Texel t, Param_t) { *p = Access::AddSaturate(*p, t); }
};

// One colour (the word, a pixel of the destination format) laid over the pixel with the
// byte texel as its coverage. A texel of 0 leaves the pixel unread and unwritten; full
// coverage is mixed like any other.
template <class Pixel, class PixelPtr, class Access>
struct rUDO_WritebackTex_Color
{
    typedef unsigned char Texel;
    typedef rUDO_PixelA8_Access TexelAccess;
    typedef Pixel Param_t;
    static Param_t Prepare(void* const& rpParam) { return static_cast<Pixel>(rUDO_WritebackWord(rpParam)); }
    static void Write(PixelPtr p, Texel t, Param_t c)
    {
        if (t != 0)
            *p = Access::MixLinear(*p, c, t);
    }
};

// As Color, the coverage scaled by the alpha in the word's top byte: (a × t) >> 8,
// which never reaches 255 and is 0 wherever a × t < 256.
template <class Pixel, class PixelPtr, class Access>
struct rUDO_WritebackTex_ColorAlpha
{
    typedef unsigned char Texel;
    typedef rUDO_PixelA8_Access TexelAccess;
    struct Param_t
    {
        Pixel c;
        uint32_t uiAlpha;
    };
    static Param_t Prepare(void* const& rpParam)
    {
        const uint32_t uiWord = rUDO_WritebackWord(rpParam);
        return Param_t{static_cast<Pixel>(uiWord), uiWord >> 24};
    }
    static void Write(PixelPtr p, Texel t, const Param_t& rkParam)
    {
        const uint32_t uiCoverage = (rkParam.uiAlpha * t) >> 8;
        if (uiCoverage != 0)
            *p = Access::MixLinear(*p, rkParam.c, static_cast<unsigned char>(uiCoverage));
    }
};

#endif
