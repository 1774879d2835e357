#ifndef LOOPS_ARITH_H
#define LOOPS_ARITH_H

// The arithmetic of the optimised pixel loops. It is deliberately not the arithmetic of
// the bitmap classes' pixel helpers: the loops widen RGB565 differently and round their
// weights differently, so the two routes may differ in the low bits of a pixel. Keep the
// two families apart.
//
// Formats: RGB565 has red in bits 15-11, green 10-5, blue 4-0; ARGB32 is 0xAARRGGBB with
// straight alpha. Every blend below equals, channel by channel, d + floor(w * (s - d) / N)
// (N = 64 for RGB565 fields, 256 for 8-bit channels); two channels share one
// multiplication, and the carries of the shared word never reach a kept bit.

#include <cstdint>

namespace NLoops
{

// 9-bit weight of an alpha: 0, 2, 4, ..., 254, and 256 only for 255 (over 256).
inline uint32_t weight9(uint32_t x)
{
    return (x + 1u) & ~1u;
}

// 6-bit weight of an alpha for blends in RGB565 fields: 0 to 64 (over 64), 64 only for 255.
inline uint32_t weight6(uint32_t x)
{
    return (x + 1u) >> 2;
}

// Even 6-bit weight: 0 for 0 to 3, 2 for 4 to 11, ..., 64 for 252 to 255.
inline uint32_t weight6even(uint32_t x)
{
    return ((x >> 2) + 1u) & ~1u;
}

// An alpha scaled by a global alpha already turned into its weight9: 0 to 255, equal to
// x when the global alpha is 255.
inline uint32_t combined_alpha(uint32_t globalWeight9, uint32_t x)
{
    return (globalWeight9 * x) >> 8;
}

// RGB565 to opaque ARGB32; the low bits of a channel repeat its own low bits (not its top
// bits), so 0x8410 becomes 0xFF808080.
inline uint32_t expand_rgb565(uint32_t p)
{
    const uint32_t r = (p >> 11) & 31u;
    const uint32_t g = (p >> 5) & 63u;
    const uint32_t b = p & 31u;
    return 0xFF000000u | ((r * 8u + (r & 7u)) << 16) | ((g * 4u + (g & 3u)) << 8) |
           (b * 8u + (b & 7u));
}

// RGB565 to 0x00RRGGBB with the low bits of each channel zero.
inline uint32_t widen_rgb565(uint32_t p)
{
    return ((p & 0xF800u) << 8) | ((p & 0x07E0u) << 5) | ((p & 0x001Fu) << 3);
}

// The top 5, 6 and 5 bits of red, green and blue of an ARGB32 or RGB32 pixel.
inline uint32_t pack_rgb565(uint32_t p)
{
    return ((p >> 8) & 0xF800u) | ((p >> 5) & 0x07E0u) | ((p >> 3) & 0x001Fu);
}

// Grey level of an RGB565 pixel: 1/4 red, 3/4 green, 1/16 blue in 8-bit terms; the
// weights add up to more than one, so bright colours clamp at 255.
inline uint32_t grey_rgb565(uint32_t p)
{
    const uint32_t v = 2u * ((p >> 11) & 31u) + 3u * ((p >> 5) & 63u) + ((p & 31u) >> 1);
    return v < 255u ? v : 255u;
}

// Grey level of an ARGB32 pixel, its alpha unused.
inline uint32_t grey_argb32(uint32_t p)
{
    const uint32_t v =
        ((p & 0xFFu) >> 4) + (((p >> 16) & 0xFFu) >> 2) + ((3u * ((p >> 8) & 0xFFu)) >> 2);
    return v < 255u ? v : 255u;
}

// RGB565 over RGB565 with a weight of 0 to 64, field by field in the pixel's own format:
// red and blue share one word (0xF81F), green has the other (0x07E0). The signed product
// shifted with its sign is the floor of the division.
inline uint32_t mix_rgb565(uint32_t d, uint32_t s, uint32_t w)
{
    const int32_t rb = static_cast<int32_t>(d & 0xF81Fu);
    const int32_t g = static_cast<int32_t>(d & 0x07E0u);
    const int32_t iw = static_cast<int32_t>(w);
    const int32_t newRb = (rb + ((iw * (static_cast<int32_t>(s & 0xF81Fu) - rb)) >> 6)) & 0xF81F;
    const int32_t newG = (g + ((iw * (static_cast<int32_t>(s & 0x07E0u) - g)) >> 6)) & 0x07E0;
    return static_cast<uint32_t>(newRb | newG);
}

// An ARGB32 colour (its alpha unused) over RGB565 with a weight of 0 to 256, on 8-bit
// channels: the destination is widened with zero low bits and the result truncated.
// The wrapped unsigned product shifted right is the floor of the division in every field
// that is kept.
inline uint32_t mix_rgb565_argb32(uint32_t d, uint32_t s, uint32_t w)
{
    const uint32_t wide = widen_rgb565(d);
    uint32_t rb = wide & 0x00FF00FFu;
    uint32_t g = wide & 0x0000FF00u;
    rb = (rb + ((w * ((s & 0x00FF00FFu) - rb)) >> 8)) & 0x00FF00FFu;
    g = (g + ((w * ((s & 0x0000FF00u) - g)) >> 8)) & 0x0000FF00u;
    return pack_rgb565(rb | g);
}

// Moves d toward the colour of s by w/256 (0 to 256) and its alpha toward 255, whatever
// the alpha of s: a blended pixel ends up more opaque, never less.
inline uint32_t mix_argb32(uint32_t d, uint32_t s, uint32_t w)
{
    uint32_t rb = d & 0x00FF00FFu;
    uint32_t ag = (d >> 8) & 0x00FF00FFu;
    const uint32_t srcRb = s & 0x00FF00FFu;
    const uint32_t srcAg = ((s >> 8) & 0xFFu) | 0x00FF0000u;
    rb = rb + ((w * (srcRb - rb)) >> 8);
    ag = ag + ((w * (srcAg - ag)) >> 8);
    return ((ag << 8) & 0xFF00FF00u) | (rb & 0x00FF00FFu);
}

// Moves all four channels of d toward those of the colour c by w/256 (0 to 256): the
// alpha goes toward the colour's own alpha.
inline uint32_t mix_argb32_all(uint32_t d, uint32_t c, uint32_t w)
{
    uint32_t rb = d & 0x00FF00FFu;
    uint32_t ag = (d >> 8) & 0x00FF00FFu;
    const uint32_t srcRb = c & 0x00FF00FFu;
    const uint32_t srcAg = (c >> 8) & 0x00FF00FFu;
    rb = rb + ((w * (srcRb - rb)) >> 8);
    ag = ag + ((w * (srcAg - ag)) >> 8);
    return ((ag << 8) & 0xFF00FF00u) | (rb & 0x00FF00FFu);
}

// One byte moved toward another by w/256 (0 to 256). Only bits 8 to 15 of the product
// reach the byte, so the product may wrap at 16 bits, as it does in vector lanes.
inline uint32_t mix_a8(uint32_t d, uint32_t s, uint32_t w)
{
    return (d + (static_cast<uint32_t>(static_cast<uint16_t>(w * (s - d))) >> 8)) & 0xFFu;
}

} // namespace NLoops

#endif
