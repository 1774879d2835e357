#ifndef RUDO_COLORBLIT_H
#define RUDO_COLORBLIT_H

#include "rudo/rUDO_BitmapPixels.h"
#include "rudo/rUDO_Cases.h"
#include "rudo/rUDO_PixelRGB565_Access.h"

#include <cstdint>

// The generic 1:1 colour-mask loop of the bitmap classes: a coverage mask painted in one
// 0xAARRGGBB colour. One template over the mask's and the destination's pixel policies.
//
// The mask policy supplies Alpha (the coverage 0..255 of its pixel). The destination
// policy supplies ReadBack (its pixel as the 0xAARRGGBB word the blend starts from; a
// format that counts as opaque here reads back alpha 255) and FromColor (that word
// stored as its pixel, alpha included where the format keeps one).
template <class MaskPixel, class MaskAccess, class DstPixel, class DstAccess>
class rUDO_ColorBlit
{
public:
    // Every pixel of the rectangle (already clipped, inside both bitmaps) is written, also
    // at coverage 0: with m the coverage, the weight is m at global alpha 255 and m × alpha
    // / 255 rounded down below it (so at most 254), and the pixel becomes the 8-bit mix
    // of rUDOBlit_MixLinear toward the colour. Only at alpha 255 can the weight reach 255,
    // where that mix gives the colour word whole.
    static void Paint(const rUDO_Draw& rkDraw)
    {
        const uint32_t uiColor = rkDraw.m_uiColor;
        const uint32_t uiAlpha = rkDraw.m_ubAlpha;
        rUDO_WalkPixels(rkDraw.m_uiWidth, rkDraw.m_uiHeight,
                        rUDO_PlaneAt(rkDraw.m_pkDst, sizeof(DstPixel), rkDraw.DstX(), rkDraw.DstY()),
                        rUDO_PlaneAt(rkDraw.m_pkSrc, sizeof(MaskPixel), rkDraw.m_uiSrcX, rkDraw.m_uiSrcY),
                        rUDO_NoPlane(), [&](unsigned char* pubDst, unsigned char* pubMask, unsigned char*) {
                            const uint32_t m = MaskAccess::Alpha(rUDO_LoadPixel<MaskPixel>(pubMask));
                            const uint32_t k = uiAlpha == 255 ? m : rUDO_Div255(m * uiAlpha);
                            const uint32_t uiBack = DstAccess::ReadBack(rUDO_LoadPixel<DstPixel>(pubDst));
                            rUDO_StorePixel<DstPixel>(
                                pubDst, static_cast<DstPixel>(DstAccess::FromColor(rUDOBlit_MixLinear(
                                            uiBack, uiColor, static_cast<unsigned char>(k)))));
                        });
    }
};

#endif
