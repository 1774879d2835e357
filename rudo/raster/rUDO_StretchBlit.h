#ifndef RUDO_STRETCHBLIT_H
#define RUDO_STRETCHBLIT_H

#include "rudo/rUDO_Bitmap.h"

// Maps a destination rectangle onto a source rectangle in 16.16 fixed point for the
// stretch templates: sampling steps and first sample positions for nearest and bilinear
// filtering, the rejection of source rectangles outside the source (and alpha) bitmap,
// and clipping to the destination's clip rectangle, which advances the source start by
// (pixels cut) x step so that the first visible column samples where it would have
// sampled unclipped.
class rUDO_StretchBlitParam
{
public:
    // Nonzero when there is something to draw; the results are valid only then.
    // Refuses a source extent of 0 and any position or extent whose 16.16 form does not
    // fit 32 bits, so no product wraps into a wrong source position.
    static int CalcParams(rUDO_Bitmap* pkSrc, rUDO_Bitmap* pkAlpha, rUDO_Bitmap* pkDst, unsigned int uiSrcW,
                          unsigned int uiSrcH, int iSrcX, int iSrcY, unsigned int uiDstW, unsigned int uiDstH,
                          int iDstX, int iDstY, unsigned int uiFlags, int& fxU0, int& fxV0, int& fxU1, int& fxV1,
                          int& fxX0, int& fxY0, int& fxX1, int& fxY1, int& fxStepU, int& fxStepV, int& iWidth,
                          int& iHeight);
};

#endif
