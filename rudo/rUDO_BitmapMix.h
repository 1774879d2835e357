#ifndef RUDO_BITMAPMIX_H
#define RUDO_BITMAPMIX_H

#include "rudo/rUDO_ArithShift.h"

#include <cstdint>

// The bitmap classes' own colour arithmetic: the rules every pixel-access policy and
// every blend of the bitmap classes is built from. The optimised loops and the
// run-length blits have their own families with other weights; the low bits differ
// on purpose, so none of these stands in for one of theirs.
//
// Channels are 8-bit values 0..255. A mix moves c1 (the destination) toward c2 (the
// source) and rounds toward minus infinity, so its result always lies between the two.

// Grey level of a colour: green counts twice.
inline uint8_t rUDO_Grey(uint32_t r, uint32_t g, uint32_t b)
{
    return static_cast<uint8_t>((r + 2u * g + b) >> 2);
}

// Grey level of a 0x??RRGGBB word; the top byte is ignored.
inline uint8_t rUDO_GreyOfRGB(uint32_t colour)
{
    return rUDO_Grey((colour >> 16) & 0xFFu, (colour >> 8) & 0xFFu, colour & 0xFFu);
}

// The 8-bit mix: d + floor((s - d) * a / 256). A weight of 256 (which the 9-bit mix
// passes) gives s exactly.
inline uint8_t rUDO_Mix(uint32_t d, uint32_t s, uint32_t a)
{
    int32_t delta = (static_cast<int32_t>(s) - static_cast<int32_t>(d)) * static_cast<int32_t>(a);
    return static_cast<uint8_t>(static_cast<int32_t>(d) + rUDO_ASR(delta, 8));
}

// The 7-bit mix: the weight is a >> 1 of 128, so a = 255 stops short of c2 (0 toward
// 255 gives 253) and a = 1 moves nothing.
inline uint8_t rUDO_Mix7(uint32_t c1, uint32_t c2, uint32_t a)
{
    int32_t delta = (static_cast<int32_t>(c2) - static_cast<int32_t>(c1)) * static_cast<int32_t>(a >> 1);
    return static_cast<uint8_t>(static_cast<int32_t>(c1) + rUDO_ASR(delta, 7));
}

// The even weight of the 9-bit mix: 0, 2, 4, ..., 256; a = 255 gives 256, a = 1 and a = 2 give 2.
inline uint32_t rUDO_EvenWeight(uint32_t a)
{
    return (a + 1u) & 0x1FEu;
}

// The 9-bit mix: a = 255 reproduces c2 exactly, a = 0 leaves c1.
inline uint8_t rUDO_Mix9(uint32_t c1, uint32_t c2, uint32_t a)
{
    return rUDO_Mix(c1, c2, rUDO_EvenWeight(a));
}

// The library's rounding division of a product of two bytes by 255 (exact for
// multiples of 255), cut to 8 bits.
inline uint32_t rUDO_Div255(uint32_t p)
{
    return ((p + (p >> 8) + 1u) >> 8) & 0xFFu;
}

// The alpha of a source of coverage a laid over a destination alpha d; never above 255.
inline uint32_t rUDO_OverAlpha(uint32_t a, uint32_t d)
{
    return a + rUDO_Div255((255u - a) * d);
}

// Paired-channel form of a mix: two channels 16 bits apart (a word masked with
// 0x00FF00FF) mixed with one multiplication. d and s are such masked words, w the
// weight and uiShift 7 or 8. The fraction the upper channel leaves below itself stays
// clear of the lower channel, so after the mask each channel equals its own mix. The
// product may wrap in 32 bits; the bits kept all lie below bit 24, where the wrap
// changes nothing, so unsigned arithmetic gives the signed result.
inline uint32_t rUDO_MixPaired(uint32_t d, uint32_t s, uint32_t w, unsigned int uiShift)
{
    return (d + (((s - d) * w) >> uiShift)) & 0x00FF00FFu;
}

// The saturating sum of two 8-bit channels: a sum that reaches bit 8 gives 255.
inline uint32_t rUDO_AddSat(uint32_t c1, uint32_t c2)
{
    const uint32_t uiSum = c1 + c2;
    return (uiSum & 0x100u) != 0 ? 255u : uiSum;
}

// ---- Channel widening and narrowing ----
// Widening repeats a narrow value's high bits below it: 0 stays 0, the largest value
// becomes 255. Narrowing always truncates; nothing is rounded or dithered.

inline uint32_t rUDO_Widen4(uint32_t v)
{
    return (v << 4) | v;
}

inline uint32_t rUDO_Widen5(uint32_t v)
{
    return (v << 3) | (v >> 2);
}

inline uint32_t rUDO_Widen6(uint32_t v)
{
    return (v << 2) | (v >> 4);
}

inline uint32_t rUDO_Narrow4(uint32_t v)
{
    return v >> 4;
}

inline uint32_t rUDO_Narrow5(uint32_t v)
{
    return v >> 3;
}

inline uint32_t rUDO_Narrow6(uint32_t v)
{
    return v >> 2;
}

// ---- 0xAARRGGBB words ----

inline uint32_t rUDO_Alpha(uint32_t c)
{
    return c >> 24;
}

inline uint32_t rUDO_Red(uint32_t c)
{
    return (c >> 16) & 0xFFu;
}

inline uint32_t rUDO_Green(uint32_t c)
{
    return (c >> 8) & 0xFFu;
}

inline uint32_t rUDO_Blue(uint32_t c)
{
    return c & 0xFFu;
}

inline uint32_t rUDO_PackARGB(uint32_t a, uint32_t r, uint32_t g, uint32_t b)
{
    return (a << 24) | (r << 16) | (g << 8) | b;
}

// The saturating sum of the R, G and B of two 0x??RRGGBB words, as 0x00RRGGBB.
inline uint32_t rUDO_AddSatRGB(uint32_t c1, uint32_t c2)
{
    return rUDO_PackARGB(0, rUDO_AddSat(rUDO_Red(c1), rUDO_Red(c2)), rUDO_AddSat(rUDO_Green(c1), rUDO_Green(c2)),
                         rUDO_AddSat(rUDO_Blue(c1), rUDO_Blue(c2)));
}

#endif
