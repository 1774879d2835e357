#ifndef RUDO_STRETCHROUTES_H
#define RUDO_STRETCHROUTES_H

#include "rudo/raster/neonloops.h"
#include "rudo/raster/rUDO_RLEBlit.h"
#include "rudo/rUDO_Bitmap.h"

// The routes of the stretch entry points (StretchBlit, StretchBlitAlpha) that the five
// pixel-format classes share. A class's entry point picks the route by the source's type
// ID, the alpha bitmap and render state 29 of its screen; these functions do the route's
// work: the run-length blit, the fill of a one-pixel source, and the hand-over to a
// clipping front end of the optimised loops. The stretch templates are each class's own.

// One stretch call as the entry point received it.
struct rUDO_StretchCall
{
    rUDO_Bitmap* m_pkDst;
    rUDO_Bitmap* m_pkSrc;
    rUDO_Bitmap* m_pkAlpha; // StretchBlitAlpha's alpha bitmap (may be null); null for StretchBlit
    unsigned int m_uiSrcWidth;
    unsigned int m_uiSrcHeight;
    unsigned int m_uiSrcX;
    unsigned int m_uiSrcY;
    unsigned int m_uiDstWidth;
    unsigned int m_uiDstHeight;
    int m_iDstX;
    int m_iDstY;
    unsigned int m_uiFlags;
    unsigned char m_ubAlpha;
    unsigned int m_uiColorKey;

    bool Bilinear() const { return (m_uiFlags & rUDO_BLIT_BILINEAR) != 0; }
    // The alpha bitmap stands for the source's own alpha channel: null or the source.
    bool OwnAlpha() const { return m_pkAlpha == nullptr || m_pkAlpha == m_pkSrc; }
    // The alpha bitmap is there and of the given type.
    bool AlphaIs(unsigned int uiType) const { return m_pkAlpha != nullptr && m_pkAlpha->GetType() == uiType; }
};

// Whether the call may draw at all: a source with an extent of at least 1 on both axes.
bool rUDO_StretchHasSource(const rUDO_StretchCall& rkCall);

// The run-length route: the image enlarged by the whole factors dstW / srcW and
// dstH / srcH (cut to 16 bits) through the destination format's run-length blit; with
// bAlphaBlit the palette alpha blends. A blit slot that is empty is reported, with the
// method's name, in one "ERROR: " line and nothing is drawn. The source is unlocked
// again whenever it was locked.
void rUDO_StretchRunLength(const rUDO_StretchCall& rkCall, rUDO_RLEBlit_t pfnBlit, bool bAlphaBlit,
                           const char* pcMethod);

// The fill route of a one-pixel source of the destination's own format: taken (true)
// when render state 29 is 1, neither the bilinear filter nor the colour key is asked for,
// the source rectangle is the one pixel (srcX, srcY) of the source and both fill entries
// are there. The destination rectangle inside the clip rectangle is filled with that
// pixel, blended by the global alpha below 255.
bool rUDO_StretchFill(const rUDO_StretchCall& rkCall, neonloops_fill_t pfnFill, neonloops_fill_ag_t pfnFillAg);

// The loop route's hand-over to a clipping front end (the nearest one, or the bilinear
// one for rUDO_BLIT_BILINEAR). Nothing is drawn when the destination's clip rectangle is
// empty or the source rectangle reaches outside the source (or, for an A8 plane, outside
// the alpha bitmap): the front ends never look at the source's size. The colour key
// plays no part.
typedef void (*rUDO_StretchFrontEndA_t)(void*, const void*, unsigned int, unsigned int, int, int, unsigned int,
                                        unsigned int, unsigned int, unsigned int, unsigned int, unsigned int,
                                        unsigned int, unsigned int);
typedef void (*rUDO_StretchFrontEndB_t)(void*, const void*, unsigned int, unsigned int, int, int, unsigned int,
                                        unsigned int, unsigned int, unsigned int, unsigned int, unsigned int,
                                        unsigned int, unsigned int, unsigned int);
typedef void (*rUDO_StretchFrontEndC_t)(void*, const void*, const void*, unsigned int, unsigned int, unsigned int,
                                        int, int, unsigned int, unsigned int, unsigned int, unsigned int,
                                        unsigned int, unsigned int, unsigned int, unsigned int, unsigned int);

// The template route until the stretch templates are built: one "ERROR: " line naming
// the method, nothing drawn.
void rUDO_StretchTemplateMissing(const char* pcMethod);

// Without alpha.
void rUDO_StretchLoops(const rUDO_StretchCall& rkCall, rUDO_StretchFrontEndA_t pfnNearest,
                       rUDO_StretchFrontEndA_t pfnBilinear);
// With the global alpha, passed also when it is 255.
void rUDO_StretchLoops(const rUDO_StretchCall& rkCall, rUDO_StretchFrontEndB_t pfnNearest,
                       rUDO_StretchFrontEndB_t pfnBilinear);
// With the alpha bitmap's bytes as the A8 plane, and the global alpha.
void rUDO_StretchLoops(const rUDO_StretchCall& rkCall, rUDO_StretchFrontEndC_t pfnNearest,
                       rUDO_StretchFrontEndC_t pfnBilinear);

#endif
