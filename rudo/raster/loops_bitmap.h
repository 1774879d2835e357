#ifndef LOOPS_BITMAP_H
#define LOOPS_BITMAP_H

// Row steps in the bitmap classes' own arithmetic (rUDO_BitmapMix.h and the pixel-access
// policies), written in the vector vocabulary (loops_vec.h) for the templates that draw
// many pixels of one kind: the bilinear stretch, the rotation, the run-length blits and
// the ARGB4444 blends. They are not the optimised loops' arithmetic (loops_arith.h):
// each step gives, pixel by pixel, exactly what the policy function it names gives, so a
// template may hand it any run of its pixels. Defined in loops_bitmap.cpp, which is
// built once more on the lane-by-lane vocabulary for the tests.
//
// Rows are byte addresses of pixels at any alignment; n is the number of pixels. Weights
// and alphas are read as plain arrays of n entries.

#include <cstdint>

namespace NLoops
{

// Each channel of four-byte pixels moved from a toward b by a 7-bit weight of 0 to 127:
// c = a + floor((b - a) * w / 128), the mix of rUDO_PixelARGB32_Access::MixBilinear. The
// weights are one per pixel, or one for the whole row; the result is cut by keep (all
// ones, or 0x00FFFFFF for the RGB32 words whose top byte is 0).
void BitmapMix7Rows(unsigned char* out, const unsigned char* a, const unsigned char* b, const unsigned char* weights,
                    uint32_t n);
void BitmapMix7Row(unsigned char* out, const unsigned char* a, const unsigned char* b, uint32_t weight,
                   uint32_t keep, uint32_t n);

// RGB565 pixels of d mixed toward those of s by the 9-bit weight of an alpha, on the
// channels widened to 8 bits and narrowed back: rUDO_PixelRGB565_Access::MixLinear. One
// alpha per pixel with one source pixel per pixel or one colour for all; or one colour
// and one alpha for all.
void BitmapMix565(unsigned char* d, const unsigned char* s, const unsigned char* alphas, uint32_t n);
void BitmapMix565Color(unsigned char* d, uint32_t color, const unsigned char* alphas, uint32_t n);
void BitmapMix565Fill(unsigned char* d, uint32_t color, uint32_t alpha, uint32_t n);

// ARGB4444 pixels of d, their nibbles widened to 8 bits (n × 17) and the results narrowed
// by truncation, as rUDO_PixelARGB4444_Access computes them:
// - Fill: read back as opaque and moved toward the colour 0xAARRGGBB by its alpha (below
//   255) on every channel by the 8-bit mix, alpha laid over 255: rUDO_Blit::Fill_Color;
// - Blend: mixed toward the pixels of s at the global alpha, MixLinearSrcAlpha;
// - MixColors: mixed toward the 0x??RRGGBB words of s narrowed to the format, one weight
//   (0 to 255) per pixel, MixLinear.
void BitmapFill4444(unsigned char* d, uint32_t color, uint32_t n);
void BitmapBlend4444(unsigned char* d, const unsigned char* s, uint32_t alpha, uint32_t n);
void BitmapMixColors4444(unsigned char* d, const unsigned char* s, const unsigned char* weights, uint32_t n);

} // namespace NLoops

#endif
