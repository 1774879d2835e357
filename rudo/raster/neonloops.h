#ifndef NEONLOOPS_H
#define NEONLOOPS_H

// The loop table: one global code pointer per optimised pixel loop, named after its loop
// with the prefix neonloops_ instead of the suffix _loop. Every entry is null until
// neonloops_init fills it, once, when the graphics library object is created; nothing
// changes an entry afterwards, so drawing reads the entries without a lock.
//
// Fills, unscaled blits and mask blits call their entries without testing them. The
// stretch entries are reached through clipping front ends, which draw nothing while an
// entry is null; their loops are not installed yet, so they stay null.
//
// Argument lists by kind (every word unsigned, pitches in bytes; see loops.h):
//   fill               pDst, dstPitch, value, width, height [, globalAlpha]
//   blit               pDst, pSrc, dstPitch, srcPitch, width, height [, globalAlpha]
//   blit from rgb565a8 pDst, pSrc, pAlpha, dstPitch, srcPitch, alphaPitch, width, height
//                      [, globalAlpha]
//   blitcolor          pDst, pSrc, dstPitch, srcPitch, color, width, height [, globalAlpha]
//   stretchblit        pDst, pSrc, dstPitch, srcPitch, width, height,
//                      fxU0, fxV0, fxStepU, fxStepV, limitU, limitV [, globalAlpha]
//   stretchblit from rgb565a8
//                      pDst, pSrc, pAlpha, dstPitch, srcPitch, alphaPitch, width, height,
//                      fxU0, fxV0, fxStepU, fxStepV, limitU, limitV [, globalAlpha]
//   stretchblitcolor   pDst, pSrc, dstPitch, srcPitch, width, height,
//                      fxU0, fxV0, fxStepU, fxStepV, limitU, limitV, color [, globalAlpha]
// The bracketed globalAlpha is present exactly in the entries whose name ends in _ag.

typedef void (*neonloops_fill_t)(void* pDst, unsigned int dstPitch, unsigned int value,
                                 unsigned int width, unsigned int height);
typedef void (*neonloops_fill_ag_t)(void* pDst, unsigned int dstPitch, unsigned int value,
                                    unsigned int width, unsigned int height,
                                    unsigned int globalAlpha);
typedef void (*neonloops_blit_t)(void* pDst, const void* pSrc, unsigned int dstPitch,
                                 unsigned int srcPitch, unsigned int width, unsigned int height);
typedef void (*neonloops_blit_ag_t)(void* pDst, const void* pSrc, unsigned int dstPitch,
                                    unsigned int srcPitch, unsigned int width, unsigned int height,
                                    unsigned int globalAlpha);
typedef void (*neonloops_blitplane_t)(void* pDst, const void* pSrc, const void* pAlpha,
                                      unsigned int dstPitch, unsigned int srcPitch,
                                      unsigned int alphaPitch, unsigned int width,
                                      unsigned int height);
typedef void (*neonloops_blitplane_ag_t)(void* pDst, const void* pSrc, const void* pAlpha,
                                         unsigned int dstPitch, unsigned int srcPitch,
                                         unsigned int alphaPitch, unsigned int width,
                                         unsigned int height, unsigned int globalAlpha);
typedef void (*neonloops_blitcolor_t)(void* pDst, const void* pSrc, unsigned int dstPitch,
                                      unsigned int srcPitch, unsigned int color, unsigned int width,
                                      unsigned int height);
typedef void (*neonloops_blitcolor_ag_t)(void* pDst, const void* pSrc, unsigned int dstPitch,
                                         unsigned int srcPitch, unsigned int color,
                                         unsigned int width, unsigned int height,
                                         unsigned int globalAlpha);
typedef void (*neonloops_stretchblit_t)(void* pDst, const void* pSrc, unsigned int dstPitch,
                                        unsigned int srcPitch, unsigned int width,
                                        unsigned int height, unsigned int fxU0, unsigned int fxV0,
                                        unsigned int fxStepU, unsigned int fxStepV,
                                        unsigned int limitU, unsigned int limitV);
typedef void (*neonloops_stretchblit_ag_t)(void* pDst, const void* pSrc, unsigned int dstPitch,
                                           unsigned int srcPitch, unsigned int width,
                                           unsigned int height, unsigned int fxU0,
                                           unsigned int fxV0, unsigned int fxStepU,
                                           unsigned int fxStepV, unsigned int limitU,
                                           unsigned int limitV, unsigned int globalAlpha);
typedef void (*neonloops_stretchblitplane_t)(void* pDst, const void* pSrc, const void* pAlpha,
                                             unsigned int dstPitch, unsigned int srcPitch,
                                             unsigned int alphaPitch, unsigned int width,
                                             unsigned int height, unsigned int fxU0,
                                             unsigned int fxV0, unsigned int fxStepU,
                                             unsigned int fxStepV, unsigned int limitU,
                                             unsigned int limitV);
typedef void (*neonloops_stretchblitplane_ag_t)(void* pDst, const void* pSrc, const void* pAlpha,
                                                unsigned int dstPitch, unsigned int srcPitch,
                                                unsigned int alphaPitch, unsigned int width,
                                                unsigned int height, unsigned int fxU0,
                                                unsigned int fxV0, unsigned int fxStepU,
                                                unsigned int fxStepV, unsigned int limitU,
                                                unsigned int limitV, unsigned int globalAlpha);
typedef void (*neonloops_stretchblitcolor_t)(void* pDst, const void* pSrc, unsigned int dstPitch,
                                             unsigned int srcPitch, unsigned int width,
                                             unsigned int height, unsigned int fxU0,
                                             unsigned int fxV0, unsigned int fxStepU,
                                             unsigned int fxStepV, unsigned int limitU,
                                             unsigned int limitV, unsigned int color);
typedef void (*neonloops_stretchblitcolor_ag_t)(void* pDst, const void* pSrc, unsigned int dstPitch,
                                                unsigned int srcPitch, unsigned int width,
                                                unsigned int height, unsigned int fxU0,
                                                unsigned int fxV0, unsigned int fxStepU,
                                                unsigned int fxStepV, unsigned int limitU,
                                                unsigned int limitV, unsigned int color,
                                                unsigned int globalAlpha);

// Fills.
extern neonloops_fill_t neonloops_fill_a8;
extern neonloops_fill_ag_t neonloops_fill_a8_ag;
extern neonloops_fill_t neonloops_fill_rgb565;
extern neonloops_fill_ag_t neonloops_fill_rgb565_ag;
extern neonloops_fill_t neonloops_fill_argb32;
extern neonloops_fill_ag_t neonloops_fill_argb32_ag;

// A8 masks in one colour.
extern neonloops_blitcolor_t neonloops_blitcolor_rgb565_a8;
extern neonloops_blitcolor_ag_t neonloops_blitcolor_rgb565_a8_ag;
extern neonloops_blitcolor_t neonloops_blitcolor_argb32_a8;
extern neonloops_blitcolor_ag_t neonloops_blitcolor_argb32_a8_ag;

// Unscaled blits.
extern neonloops_blit_t neonloops_blit_a8_a8;
extern neonloops_blit_t neonloops_blit_a8_rgb565;
extern neonloops_blit_t neonloops_blit_a8_argb32;
extern neonloops_blit_t neonloops_blit_rgb565_rgb565;
extern neonloops_blit_ag_t neonloops_blit_rgb565_rgb565_ag;
extern neonloops_blitplane_t neonloops_blit_rgb565_rgb565a8_as;
extern neonloops_blitplane_ag_t neonloops_blit_rgb565_rgb565a8_as_ag;
extern neonloops_blit_t neonloops_blit_rgb565_argb32;
extern neonloops_blit_t neonloops_blit_rgb565_argb32_as;
extern neonloops_blit_ag_t neonloops_blit_rgb565_argb32_ag;
extern neonloops_blit_ag_t neonloops_blit_rgb565_argb32_as_ag;
extern neonloops_blit_t neonloops_blit_argb32_argb32;
extern neonloops_blit_t neonloops_blit_argb32_argb32_as;
extern neonloops_blit_ag_t neonloops_blit_argb32_argb32_as_ag;
extern neonloops_blit_ag_t neonloops_blit_argb32_rgb32_ag;
extern neonloops_blit_t neonloops_blit_argb32_rgb565;
extern neonloops_blit_ag_t neonloops_blit_argb32_rgb565_ag;
extern neonloops_blitplane_t neonloops_blit_argb32_rgb565a8;
extern neonloops_blitplane_t neonloops_blit_argb32_rgb565a8_as;
extern neonloops_blitplane_ag_t neonloops_blit_argb32_rgb565a8_as_ag;

// Stretch blits.
extern neonloops_stretchblit_t neonloops_stretchblit_nearest_rgb565_rgb565;
extern neonloops_stretchblit_t neonloops_stretchblit_bilinear_rgb565_rgb565;
extern neonloops_stretchblit_ag_t neonloops_stretchblit_nearest_rgb565_rgb565_ag;
extern neonloops_stretchblit_ag_t neonloops_stretchblit_bilinear_rgb565_rgb565_ag;
extern neonloops_stretchblit_t neonloops_stretchblit_nearest_rgb565_argb32;
extern neonloops_stretchblit_t neonloops_stretchblit_bilinear_rgb565_argb32;
extern neonloops_stretchblit_ag_t neonloops_stretchblit_nearest_rgb565_argb32_as_ag;
extern neonloops_stretchblit_ag_t neonloops_stretchblit_bilinear_rgb565_argb32_as_ag;
extern neonloops_stretchblitplane_ag_t neonloops_stretchblit_nearest_rgb565_rgb565a8_as_ag;
extern neonloops_stretchblitplane_ag_t neonloops_stretchblit_bilinear_rgb565_rgb565a8_as_ag;
extern neonloops_stretchblit_t neonloops_stretchblit_nearest_argb32_argb32;
extern neonloops_stretchblit_t neonloops_stretchblit_bilinear_argb32_argb32;
extern neonloops_stretchblit_ag_t neonloops_stretchblit_nearest_argb32_argb32_as_ag;
extern neonloops_stretchblit_ag_t neonloops_stretchblit_bilinear_argb32_argb32_as_ag;
extern neonloops_stretchblit_ag_t neonloops_stretchblit_nearest_argb32_rgb565_ag;
extern neonloops_stretchblit_ag_t neonloops_stretchblit_bilinear_argb32_rgb565_ag;
extern neonloops_stretchblit_t neonloops_stretchblit_nearest_argb32_rgb565;
extern neonloops_stretchblit_t neonloops_stretchblit_bilinear_argb32_rgb565;
extern neonloops_stretchblitplane_t neonloops_stretchblit_nearest_argb32_rgb565a8;
extern neonloops_stretchblitplane_t neonloops_stretchblit_bilinear_argb32_rgb565a8;
extern neonloops_stretchblitplane_ag_t neonloops_stretchblit_nearest_argb32_rgb565a8_as_ag;
extern neonloops_stretchblitplane_ag_t neonloops_stretchblit_bilinear_argb32_rgb565a8_as_ag;

// Stretch blits of an A8 mask in one colour.
extern neonloops_stretchblitcolor_ag_t neonloops_stretchblitcolor_nearest_rgb565_a8_ag;
extern neonloops_stretchblitcolor_ag_t neonloops_stretchblitcolor_bilinear_rgb565_a8_ag;
extern neonloops_stretchblitcolor_ag_t neonloops_stretchblitcolor_nearest_argb32_a8_ag;
extern neonloops_stretchblitcolor_ag_t neonloops_stretchblitcolor_bilinear_argb32_a8_ag;
extern neonloops_stretchblitcolor_t neonloops_stretchblitcolor_nearest_rgb565_a8;
extern neonloops_stretchblitcolor_t neonloops_stretchblitcolor_bilinear_rgb565_a8;
extern neonloops_stretchblitcolor_t neonloops_stretchblitcolor_nearest_argb32_a8;
extern neonloops_stretchblitcolor_t neonloops_stretchblitcolor_bilinear_argb32_a8;

// Fills the table with the loops of the same names and returns 1. Called once by the
// graphics library's start, before any screen or bitmap exists.
int neonloops_init();

#endif
