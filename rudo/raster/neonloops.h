#ifndef NEONLOOPS_H
#define NEONLOOPS_H

#include "rudo/raster/neonloops_list.h"

// The loop table: one global code pointer per optimised pixel loop, named after its loop
// with the prefix neonloops_ instead of the suffix _loop. Every entry is null until
// neonloops_init fills it, once, when the graphics library object is created; nothing
// changes an entry afterwards, so drawing reads the entries without a lock.
//
// The bitmap classes reach the fill, unscaled blit and mask entries through their case
// tables (rudo/rUDO_Cases.h), which pass over a null entry to the class's own loop. The
// stretch entries are reached through the clipping front ends below, which draw nothing
// while an entry is null.
//
// The entries, their kinds and formats are the list of neonloops_list.h.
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

// Function types of the loops by kind, and the entries' pointer types.
typedef void neonloops_fill_fn(void* pDst, unsigned int dstPitch, unsigned int value,
                               unsigned int width, unsigned int height);
typedef neonloops_fill_fn* neonloops_fill_t;
typedef void neonloops_fill_ag_fn(void* pDst, unsigned int dstPitch, unsigned int value,
                                  unsigned int width, unsigned int height,
                                  unsigned int globalAlpha);
typedef neonloops_fill_ag_fn* neonloops_fill_ag_t;
typedef void neonloops_blit_fn(void* pDst, const void* pSrc, unsigned int dstPitch,
                               unsigned int srcPitch, unsigned int width, unsigned int height);
typedef neonloops_blit_fn* neonloops_blit_t;
typedef void neonloops_blit_ag_fn(void* pDst, const void* pSrc, unsigned int dstPitch,
                                  unsigned int srcPitch, unsigned int width, unsigned int height,
                                  unsigned int globalAlpha);
typedef neonloops_blit_ag_fn* neonloops_blit_ag_t;
typedef void neonloops_blitplane_fn(void* pDst, const void* pSrc, const void* pAlpha,
                                    unsigned int dstPitch, unsigned int srcPitch,
                                    unsigned int alphaPitch, unsigned int width,
                                    unsigned int height);
typedef neonloops_blitplane_fn* neonloops_blitplane_t;
typedef void neonloops_blitplane_ag_fn(void* pDst, const void* pSrc, const void* pAlpha,
                                       unsigned int dstPitch, unsigned int srcPitch,
                                       unsigned int alphaPitch, unsigned int width,
                                       unsigned int height, unsigned int globalAlpha);
typedef neonloops_blitplane_ag_fn* neonloops_blitplane_ag_t;
typedef void neonloops_blitcolor_fn(void* pDst, const void* pSrc, unsigned int dstPitch,
                                    unsigned int srcPitch, unsigned int color, unsigned int width,
                                    unsigned int height);
typedef neonloops_blitcolor_fn* neonloops_blitcolor_t;
typedef void neonloops_blitcolor_ag_fn(void* pDst, const void* pSrc, unsigned int dstPitch,
                                       unsigned int srcPitch, unsigned int color,
                                       unsigned int width, unsigned int height,
                                       unsigned int globalAlpha);
typedef neonloops_blitcolor_ag_fn* neonloops_blitcolor_ag_t;
typedef void neonloops_stretchblit_fn(void* pDst, const void* pSrc, unsigned int dstPitch,
                                      unsigned int srcPitch, unsigned int width,
                                      unsigned int height, unsigned int fxU0, unsigned int fxV0,
                                      unsigned int fxStepU, unsigned int fxStepV,
                                      unsigned int limitU, unsigned int limitV);
typedef neonloops_stretchblit_fn* neonloops_stretchblit_t;
typedef void neonloops_stretchblit_ag_fn(void* pDst, const void* pSrc, unsigned int dstPitch,
                                         unsigned int srcPitch, unsigned int width,
                                         unsigned int height, unsigned int fxU0, unsigned int fxV0,
                                         unsigned int fxStepU, unsigned int fxStepV,
                                         unsigned int limitU, unsigned int limitV,
                                         unsigned int globalAlpha);
typedef neonloops_stretchblit_ag_fn* neonloops_stretchblit_ag_t;
typedef void neonloops_stretchblitplane_fn(void* pDst, const void* pSrc, const void* pAlpha,
                                           unsigned int dstPitch, unsigned int srcPitch,
                                           unsigned int alphaPitch, unsigned int width,
                                           unsigned int height, unsigned int fxU0,
                                           unsigned int fxV0, unsigned int fxStepU,
                                           unsigned int fxStepV, unsigned int limitU,
                                           unsigned int limitV);
typedef neonloops_stretchblitplane_fn* neonloops_stretchblitplane_t;
typedef void neonloops_stretchblitplane_ag_fn(void* pDst, const void* pSrc, const void* pAlpha,
                                              unsigned int dstPitch, unsigned int srcPitch,
                                              unsigned int alphaPitch, unsigned int width,
                                              unsigned int height, unsigned int fxU0,
                                              unsigned int fxV0, unsigned int fxStepU,
                                              unsigned int fxStepV, unsigned int limitU,
                                              unsigned int limitV, unsigned int globalAlpha);
typedef neonloops_stretchblitplane_ag_fn* neonloops_stretchblitplane_ag_t;
typedef void neonloops_stretchblitcolor_fn(void* pDst, const void* pSrc, unsigned int dstPitch,
                                           unsigned int srcPitch, unsigned int width,
                                           unsigned int height, unsigned int fxU0,
                                           unsigned int fxV0, unsigned int fxStepU,
                                           unsigned int fxStepV, unsigned int limitU,
                                           unsigned int limitV, unsigned int color);
typedef neonloops_stretchblitcolor_fn* neonloops_stretchblitcolor_t;
typedef void neonloops_stretchblitcolor_ag_fn(void* pDst, const void* pSrc, unsigned int dstPitch,
                                              unsigned int srcPitch, unsigned int width,
                                              unsigned int height, unsigned int fxU0,
                                              unsigned int fxV0, unsigned int fxStepU,
                                              unsigned int fxStepV, unsigned int limitU,
                                              unsigned int limitV, unsigned int color,
                                              unsigned int globalAlpha);
typedef neonloops_stretchblitcolor_ag_fn* neonloops_stretchblitcolor_ag_t;

// The entries, in table order.
#define NEONLOOPS_DECLARE_ENTRY(name, kind, dst, src, ...) extern neonloops_##kind##_t neonloops_##name;
#define NEONLOOPS_DECLARE_SLOT(name, kind, dst, src) extern neonloops_##kind##_t neonloops_##name;
NEONLOOPS_LIST(NEONLOOPS_DECLARE_ENTRY, NEONLOOPS_DECLARE_SLOT)
#undef NEONLOOPS_DECLARE_ENTRY
#undef NEONLOOPS_DECLARE_SLOT

// The clipping front ends of the stretch entries, named after their entry with the suffix
// _clip. A front end takes the destination rectangle (dstX, dstY, dstW, dstH) relative to
// the top-left corner of the destination's clip rectangle, whose first pixel pDst
// addresses and whose size is clipW x clipH; cuts it to the clip rectangle; derives the
// 16.16 start positions and steps from the requested sizes in single precision, so that
// a clipped pixel samples where it would unclipped; and calls the entry of the same name
// with the source limits srcX + srcW and srcY + srcH. pSrc and pAlpha address pixel (0, 0)
// of the source plane and of the A8 plane; only the low 16 bits of srcX and srcY count.
// It draws nothing for an empty rectangle, one wholly outside the clip rectangle, a
// source extent of 0 or a null entry. The front ends never look at the source's size:
// the caller keeps the source rectangle inside the source.
#define NEONLOOPS_CLIP_ARGS_A                                                                              \
    void *pDst, const void *pSrc, unsigned int dstPitch, unsigned int srcPitch, int dstX, int dstY,       \
        unsigned int dstW, unsigned int dstH, unsigned int srcW, unsigned int srcH, unsigned int srcX,   \
        unsigned int srcY, unsigned int clipW, unsigned int clipH
// A: no alpha
void neonloops_stretchblit_nearest_rgb565_rgb565_clip(NEONLOOPS_CLIP_ARGS_A);
void neonloops_stretchblit_bilinear_rgb565_rgb565_clip(NEONLOOPS_CLIP_ARGS_A);
void neonloops_stretchblit_nearest_rgb565_argb32_clip(NEONLOOPS_CLIP_ARGS_A);
void neonloops_stretchblit_bilinear_rgb565_argb32_clip(NEONLOOPS_CLIP_ARGS_A);
void neonloops_stretchblit_nearest_argb32_argb32_clip(NEONLOOPS_CLIP_ARGS_A);
void neonloops_stretchblit_bilinear_argb32_argb32_clip(NEONLOOPS_CLIP_ARGS_A);
// B: a global alpha
void neonloops_stretchblit_nearest_rgb565_rgb565_ag_clip(NEONLOOPS_CLIP_ARGS_A, unsigned int globalAlpha);
void neonloops_stretchblit_bilinear_rgb565_rgb565_ag_clip(NEONLOOPS_CLIP_ARGS_A, unsigned int globalAlpha);
void neonloops_stretchblit_nearest_rgb565_argb32_as_ag_clip(NEONLOOPS_CLIP_ARGS_A, unsigned int globalAlpha);
void neonloops_stretchblit_bilinear_rgb565_argb32_as_ag_clip(NEONLOOPS_CLIP_ARGS_A, unsigned int globalAlpha);
void neonloops_stretchblit_nearest_argb32_rgb565_ag_clip(NEONLOOPS_CLIP_ARGS_A, unsigned int globalAlpha);
void neonloops_stretchblit_bilinear_argb32_rgb565_ag_clip(NEONLOOPS_CLIP_ARGS_A, unsigned int globalAlpha);
void neonloops_stretchblit_nearest_argb32_argb32_as_ag_clip(NEONLOOPS_CLIP_ARGS_A, unsigned int globalAlpha);
void neonloops_stretchblit_bilinear_argb32_argb32_as_ag_clip(NEONLOOPS_CLIP_ARGS_A, unsigned int globalAlpha);
// C: an RGB565 plane with an A8 plane, and a global alpha
#define NEONLOOPS_CLIP_ARGS_C                                                                              \
    void *pDst, const void *pSrc, const void *pAlpha, unsigned int dstPitch, unsigned int srcPitch,        \
        unsigned int alphaPitch, int dstX, int dstY, unsigned int dstW, unsigned int dstH,               \
        unsigned int srcW, unsigned int srcH, unsigned int srcX, unsigned int srcY, unsigned int clipW,   \
        unsigned int clipH, unsigned int globalAlpha
void neonloops_stretchblit_nearest_rgb565_rgb565a8_as_ag_clip(NEONLOOPS_CLIP_ARGS_C);
void neonloops_stretchblit_bilinear_rgb565_rgb565a8_as_ag_clip(NEONLOOPS_CLIP_ARGS_C);
// D: an A8 mask painted in a colour of the destination's format, and a global alpha
void neonloops_stretchblitcolor_nearest_rgb565_a8_ag_clip(NEONLOOPS_CLIP_ARGS_A, unsigned int color,
                                                          unsigned int globalAlpha);
void neonloops_stretchblitcolor_bilinear_rgb565_a8_ag_clip(NEONLOOPS_CLIP_ARGS_A, unsigned int color,
                                                           unsigned int globalAlpha);
void neonloops_stretchblitcolor_nearest_argb32_a8_ag_clip(NEONLOOPS_CLIP_ARGS_A, unsigned int color,
                                                          unsigned int globalAlpha);
void neonloops_stretchblitcolor_bilinear_argb32_a8_ag_clip(NEONLOOPS_CLIP_ARGS_A, unsigned int color,
                                                           unsigned int globalAlpha);
#undef NEONLOOPS_CLIP_ARGS_A
#undef NEONLOOPS_CLIP_ARGS_C

// Fills the table with the loops of the same names and returns 1. Called once by the
// graphics library's start, before any screen or bitmap exists.
int neonloops_init();

#endif
