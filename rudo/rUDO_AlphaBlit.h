#ifndef RUDO_ALPHABLIT_H
#define RUDO_ALPHABLIT_H

#include "rudo/rUDO_Bitmap.h"
#include "rudo/rUDO_BitmapMix.h"
#include "rudo/rUDO_BitmapPixels.h"
#include "rudo/rUDO_Blit.h"
#include "rudo/rUDO_Cases.h"
#include "rudo/rUDO_PixelRGB565_Access.h"

#include <cstdint>
#include <type_traits>

// ---- Policies of the weighted rows (rUDO_AlphaBlit::Weighted) ----

// The weight of a pixel from its alpha sample m and the global alpha g.
struct rUDO_WeightSample // g = 255: the sample itself
{
    static uint32_t Of(uint32_t m, uint32_t) { return m; }
};
struct rUDO_WeightScaled // m × g / 255 by the 255-division rule
{
    static uint32_t Of(uint32_t m, uint32_t g) { return rUDO_Div255(m * g); }
};
struct rUDO_WeightShifted // m × g / 256, truncated
{
    static uint32_t Of(uint32_t m, uint32_t g) { return (m * g) >> 8; }
};

// What a weight makes of the destination pixel, given the source colour 0xAARRGGBB.
// The destination's own mix toward the narrowed colour, on every pixel: a weight of 0
// still rewrites it.
template <class Mix>
struct rUDO_RuleMix
{
    template <class DstPixel, class DstAccess>
    static void Apply(unsigned char* pubDst, uint32_t uiColor, uint32_t uiWeight)
    {
        rUDO_StorePixel<DstPixel>(pubDst,
                                  Mix::Apply(rUDO_LoadPixel<DstPixel>(pubDst),
                                             static_cast<DstPixel>(rUDO_Narrow<DstAccess>::Pixel(uiColor)),
                                             static_cast<unsigned char>(uiWeight)));
    }
};
// The same, but a weight of 0 leaves the pixel as it is.
template <class Mix>
struct rUDO_RuleMixAboveZero
{
    template <class DstPixel, class DstAccess>
    static void Apply(unsigned char* pubDst, uint32_t uiColor, uint32_t uiWeight)
    {
        if (uiWeight != 0)
            rUDO_RuleMix<Mix>::template Apply<DstPixel, DstAccess>(pubDst, uiColor, uiWeight);
    }
};
// The 8-bit blend: the pixel read back through the access as 0xAARRGGBB, each channel
// moved toward the opaque colour by weight / 256 and the alpha laid over (the colour
// whole at 255), stored back; a weight of 0 leaves the pixel.
template <class BlendAccess>
struct rUDO_RuleMix8
{
    template <class DstPixel, class DstAccess>
    static void Apply(unsigned char* pubDst, uint32_t uiColor, uint32_t uiWeight)
    {
        if (uiWeight == 0)
            return;
        const uint32_t uiBack = BlendAccess::ReadBack(rUDO_LoadPixel<DstPixel>(pubDst));
        rUDO_StorePixel<DstPixel>(pubDst, static_cast<DstPixel>(BlendAccess::FromColor(rUDOBlit_MixLinear(
                                              uiBack, uiColor | 0xFF000000u, static_cast<unsigned char>(uiWeight)))));
    }
};
// Copy mode: the colour stored with the weight as its alpha, without a blend; a weight of
// 0 leaves the pixel.
struct rUDO_RuleCopy
{
    template <class DstPixel, class DstAccess>
    static void Apply(unsigned char* pubDst, uint32_t uiColor, uint32_t uiWeight)
    {
        if (uiWeight != 0)
            rUDO_StorePixel<DstPixel>(
                pubDst, static_cast<DstPixel>(rUDO_Narrow<DstAccess>::Pixel((uiWeight << 24) | (uiColor & 0x00FFFFFFu))));
    }
};

// An RGB565 colour by grey-preserving widening: a stored grey stays an exact grey.
struct rUDO_WidenGrey565
{
    static uint32_t Word(uint32_t uiPixel) { return rUDO_PixelRGB565_Access::ReadBack(uiPixel); }
};

// The generic 1:1 loop that blends through a per-pixel alpha: the colour comes from one
// bitmap, the alpha from a second read at the same source position (a format that
// carries its own alpha is its own second bitmap). One template over the colour, alpha
// and destination pixel policies; Color_t is the word the colour is handled in
// (0x00RRGGBB), the alpha pixel type follows from its pointer type.
//
// The alpha policy supplies Alpha (0..255 of its pixel); the colour and destination
// policies what rUDO_Blit asks of them.
template <class SrcPixel, class SrcPointer, class SrcAccess, class Color_t, class AlphaPointer, class AlphaAccess,
          class DstPixel, class DstPointer, class DstAccess>
class rUDO_AlphaBlit
{
    typedef typename std::remove_pointer<AlphaPointer>::type AlphaPixel;

public:
    // Draws an already clipped rectangle lying inside all three bitmaps; the flags are
    // not read. With A the pixel's alpha:
    // - a colour of another format than the destination's: at global alpha 255, A = 0
    //   leaves the pixel, A = 255 writes the colour narrowed, anything between reads the
    //   pixel back and moves each 8-bit channel toward the colour by A / 256; below
    //   255, A' = A × alpha / 256 (0 leaves the pixel) mixes the narrowed colour in by
    //   the destination's own mix;
    // - a colour already in the destination's format is mixed in by the destination's
    //   own mix at A, scaled by the global alpha over 255 with rounding.
    static void Blit_RGB(rUDO_Bitmap* pkSrc, rUDO_Bitmap* pkAlpha, rUDO_Bitmap* pkDst, unsigned int uiWidth,
                         unsigned int uiHeight, unsigned int uiSrcX, unsigned int uiSrcY, unsigned int uiDstX,
                         unsigned int uiDstY, unsigned int, unsigned char ubAlpha)
    {
        rUDO_WalkPixels(
            uiWidth, uiHeight, rUDO_PlaneAt(pkDst, sizeof(DstPixel), uiDstX, uiDstY),
            rUDO_PlaneAt(pkSrc, sizeof(SrcPixel), uiSrcX, uiSrcY),
            rUDO_PlaneAt(pkAlpha, sizeof(AlphaPixel), uiSrcX, uiSrcY),
            [&](unsigned char* pubDst, unsigned char* pubSrc, unsigned char* pubAlpha) {
                const uint32_t uiA = AlphaAccess::Alpha(rUDO_LoadPixel<AlphaPixel>(pubAlpha));
                if constexpr (std::is_same<SrcAccess, DstAccess>::value)
                {
                    const uint32_t uiWeight = ubAlpha == 255 ? uiA : rUDO_Div255(uiA * ubAlpha);
                    rUDO_StorePixel<DstPixel>(pubDst, DstAccess::MixLinear(rUDO_LoadPixel<DstPixel>(pubDst),
                                                                           rUDO_LoadPixel<SrcPixel>(pubSrc),
                                                                           static_cast<unsigned char>(uiWeight)));
                }
                else
                {
                    // The alpha decides first: a hidden pixel is not read at all.
                    const uint32_t uiWeight = ubAlpha == 255 ? uiA : (uiA * ubAlpha) >> 8;
                    if (uiWeight == 0)
                        return;
                    const Color_t kColor = SrcAccess::ToRGB(rUDO_LoadPixel<SrcPixel>(pubSrc));
                    const DstPixel kNarrow = static_cast<DstPixel>(DstAccess::FromColor(kColor));
                    DstPixel kResult;
                    if (ubAlpha != 255)
                        kResult = DstAccess::MixLinear(rUDO_LoadPixel<DstPixel>(pubDst), kNarrow,
                                                       static_cast<unsigned char>(uiWeight));
                    else if (uiWeight == 255)
                        kResult = kNarrow;
                    else
                        kResult = static_cast<DstPixel>(DstAccess::FromColor(
                            rUDOBlit_MixLinear(DstAccess::ReadBack(rUDO_LoadPixel<DstPixel>(pubDst)), kColor,
                                               static_cast<unsigned char>(uiWeight))));
                    rUDO_StorePixel<DstPixel>(pubDst, kResult);
                }
            });
    }

    // One row of an alpha-blit table: per pixel the alpha sample m of the alpha plane and
    // the global alpha g give the weight (Weight policy), the source pixel widened to
    // 0xAARRGGBB (Color policy) is the colour, and the Rule policy writes the destination
    // pixel from both. Every pixel is visited; the rule decides what a weight of 0 leaves.
    template <class Weight, class Rule, class Color = rUDO_Widen<SrcAccess>>
    static void Weighted(const rUDO_Draw& rkDraw)
    {
        const uint32_t uiGlobal = rkDraw.m_ubAlpha;
        rUDO_WalkPixels(rkDraw.m_uiWidth, rkDraw.m_uiHeight,
                        rUDO_PlaneAt(rkDraw.m_pkDst, sizeof(DstPixel), rkDraw.DstX(), rkDraw.DstY()),
                        rUDO_PlaneAt(rkDraw.m_pkSrc, sizeof(SrcPixel), rkDraw.m_uiSrcX, rkDraw.m_uiSrcY),
                        rUDO_PlaneAt(rkDraw.m_pkAlpha, sizeof(AlphaPixel), rkDraw.m_uiSrcX, rkDraw.m_uiSrcY),
                        [&](unsigned char* pubDst, unsigned char* pubSrc, unsigned char* pubAlpha) {
                            const uint32_t uiWeight =
                                Weight::Of(AlphaAccess::Alpha(rUDO_LoadPixel<AlphaPixel>(pubAlpha)), uiGlobal);
                            Rule::template Apply<DstPixel, DstAccess>(
                                pubDst, Color::Word(rUDO_LoadPixel<SrcPixel>(pubSrc)), uiWeight);
                        });
    }

    // The same on the rectangle of a call, as the rows of a case table run it.
    static void Blend(const rUDO_Draw& rkDraw)
    {
        Blit_RGB(rkDraw.m_pkSrc, rkDraw.m_pkAlpha, rkDraw.m_pkDst, rkDraw.m_uiWidth, rkDraw.m_uiHeight,
                 rkDraw.m_uiSrcX, rkDraw.m_uiSrcY, rkDraw.DstX(), rkDraw.DstY(), rkDraw.m_uiFlags, rkDraw.m_ubAlpha);
    }
};

#endif
