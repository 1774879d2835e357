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
// stretch entries are reached through clipping front ends, which draw nothing while an
// entry is null; their loops are not written yet, so they stay null.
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

// Fills the table with the loops of the same names and returns 1. Called once by the
// graphics library's start, before any screen or bitmap exists.
int neonloops_init();

#endif
