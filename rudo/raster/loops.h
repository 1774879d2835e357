#ifndef LOOPS_H
#define LOOPS_H

// The optimised pixel loops: plain row loops over raw pixel memory, reached through the
// loop table (neonloops.h). Every loop walks its rectangle row by row from the top and
// pixel by pixel from the left, draws nothing when width or height is 0, clips nothing
// and trusts its arguments: each pixel it reads or writes lies inside its plane.
//
// Pointers address the first (top-left) pixel of the rectangle in each plane; pitches
// are the bytes from a pixel to the one below it. Colours and alphas arrive zero-extended
// in their word; globalAlpha is 0 to 255. The first format of a name is the destination,
// the second the source; "_as" blends by the source's own alpha (the ARGB32 alpha byte or
// the A8 plane of an rgb565a8 source), "_ag" by one global alpha.

// Fills: value already in the destination's format.
void fill_a8_loop(void* pDst, unsigned int dstPitch, unsigned int value, unsigned int width,
                  unsigned int height);
void fill_a8_ag_loop(void* pDst, unsigned int dstPitch, unsigned int value, unsigned int width,
                     unsigned int height, unsigned int globalAlpha);
void fill_rgb565_loop(void* pDst, unsigned int dstPitch, unsigned int value, unsigned int width,
                      unsigned int height);
void fill_rgb565_ag_loop(void* pDst, unsigned int dstPitch, unsigned int value, unsigned int width,
                         unsigned int height, unsigned int globalAlpha);
void fill_argb32_loop(void* pDst, unsigned int dstPitch, unsigned int value, unsigned int width,
                      unsigned int height);
void fill_argb32_ag_loop(void* pDst, unsigned int dstPitch, unsigned int value, unsigned int width,
                         unsigned int height, unsigned int globalAlpha);

// An A8 mask painted 1:1 in one colour (in the destination's format).
void blitcolor_rgb565_a8_loop(void* pDst, const void* pSrc, unsigned int dstPitch,
                              unsigned int srcPitch, unsigned int color, unsigned int width,
                              unsigned int height);
void blitcolor_rgb565_a8_ag_loop(void* pDst, const void* pSrc, unsigned int dstPitch,
                                 unsigned int srcPitch, unsigned int color, unsigned int width,
                                 unsigned int height, unsigned int globalAlpha);
void blitcolor_argb32_a8_loop(void* pDst, const void* pSrc, unsigned int dstPitch,
                              unsigned int srcPitch, unsigned int color, unsigned int width,
                              unsigned int height);
void blitcolor_argb32_a8_ag_loop(void* pDst, const void* pSrc, unsigned int dstPitch,
                                 unsigned int srcPitch, unsigned int color, unsigned int width,
                                 unsigned int height, unsigned int globalAlpha);

// Unscaled blits.
void blit_a8_a8_loop(void* pDst, const void* pSrc, unsigned int dstPitch, unsigned int srcPitch,
                     unsigned int width, unsigned int height);
void blit_a8_rgb565_loop(void* pDst, const void* pSrc, unsigned int dstPitch, unsigned int srcPitch,
                         unsigned int width, unsigned int height);
void blit_a8_argb32_loop(void* pDst, const void* pSrc, unsigned int dstPitch, unsigned int srcPitch,
                         unsigned int width, unsigned int height);
void blit_rgb565_rgb565_loop(void* pDst, const void* pSrc, unsigned int dstPitch,
                             unsigned int srcPitch, unsigned int width, unsigned int height);
void blit_rgb565_rgb565_ag_loop(void* pDst, const void* pSrc, unsigned int dstPitch,
                                unsigned int srcPitch, unsigned int width, unsigned int height,
                                unsigned int globalAlpha);
void blit_rgb565_rgb565a8_as_loop(void* pDst, const void* pSrc, const void* pAlpha,
                                  unsigned int dstPitch, unsigned int srcPitch,
                                  unsigned int alphaPitch, unsigned int width, unsigned int height);
void blit_rgb565_rgb565a8_as_ag_loop(void* pDst, const void* pSrc, const void* pAlpha,
                                     unsigned int dstPitch, unsigned int srcPitch,
                                     unsigned int alphaPitch, unsigned int width,
                                     unsigned int height, unsigned int globalAlpha);
void blit_rgb565_argb32_loop(void* pDst, const void* pSrc, unsigned int dstPitch,
                             unsigned int srcPitch, unsigned int width, unsigned int height);
void blit_rgb565_argb32_as_loop(void* pDst, const void* pSrc, unsigned int dstPitch,
                                unsigned int srcPitch, unsigned int width, unsigned int height);
void blit_rgb565_argb32_ag_loop(void* pDst, const void* pSrc, unsigned int dstPitch,
                                unsigned int srcPitch, unsigned int width, unsigned int height,
                                unsigned int globalAlpha);
void blit_rgb565_argb32_as_ag_loop(void* pDst, const void* pSrc, unsigned int dstPitch,
                                   unsigned int srcPitch, unsigned int width, unsigned int height,
                                   unsigned int globalAlpha);
void blit_argb32_argb32_loop(void* pDst, const void* pSrc, unsigned int dstPitch,
                             unsigned int srcPitch, unsigned int width, unsigned int height);
void blit_argb32_argb32_as_loop(void* pDst, const void* pSrc, unsigned int dstPitch,
                                unsigned int srcPitch, unsigned int width, unsigned int height);
void blit_argb32_argb32_as_ag_loop(void* pDst, const void* pSrc, unsigned int dstPitch,
                                   unsigned int srcPitch, unsigned int width, unsigned int height,
                                   unsigned int globalAlpha);
void blit_argb32_rgb32_ag_loop(void* pDst, const void* pSrc, unsigned int dstPitch,
                               unsigned int srcPitch, unsigned int width, unsigned int height,
                               unsigned int globalAlpha);
void blit_argb32_rgb565_loop(void* pDst, const void* pSrc, unsigned int dstPitch,
                             unsigned int srcPitch, unsigned int width, unsigned int height);
void blit_argb32_rgb565_ag_loop(void* pDst, const void* pSrc, unsigned int dstPitch,
                                unsigned int srcPitch, unsigned int width, unsigned int height,
                                unsigned int globalAlpha);
void blit_argb32_rgb565a8_loop(void* pDst, const void* pSrc, const void* pAlpha,
                               unsigned int dstPitch, unsigned int srcPitch,
                               unsigned int alphaPitch, unsigned int width, unsigned int height);
void blit_argb32_rgb565a8_as_loop(void* pDst, const void* pSrc, const void* pAlpha,
                                  unsigned int dstPitch, unsigned int srcPitch,
                                  unsigned int alphaPitch, unsigned int width, unsigned int height);
void blit_argb32_rgb565a8_as_ag_loop(void* pDst, const void* pSrc, const void* pAlpha,
                                     unsigned int dstPitch, unsigned int srcPitch,
                                     unsigned int alphaPitch, unsigned int width,
                                     unsigned int height, unsigned int globalAlpha);

#endif
