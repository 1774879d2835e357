#ifndef RUDO_SPANRENDER_H
#define RUDO_SPANRENDER_H

#include "rudo/rUDO_Bitmap.h"
#include "rudo/rUDO_Tables.h"

#include <cstddef>
#include <cstdint>

// The span renderers: how a line rasteriser lays out and weights the pixels across its
// minor axis. The V forms serve x-major lines (their pixels stack in one column, one
// pitch apart), the H forms y-major lines (side by side in one row). Pixels is a pixel
// policy of rUDO_LinePixels.h. A thin line writes one group per major step: the pixel
// the minor coordinate rounds to (plain), the two pixels around it (AA) or four pixels
// weighted by the line filter (HQAA).

// Axis layout shared by the qualities.
template <class PixelsT, bool VERTICAL>
struct rUDO_SpanAxis
{
    typedef PixelsT Pixels;
    typedef typename PixelsT::Pixel Pixel;

    // The pixel at major index iMajor and minor index iMinor; the caller keeps both
    // inside the bitmap.
    static Pixel* Address(const rUDO_Bitmap* pkBitmap, int32_t iMajor, int32_t iMinor)
    {
        const int64_t iX = VERTICAL ? iMajor : iMinor;
        const int64_t iY = VERTICAL ? iMinor : iMajor;
        unsigned char* pubBase = static_cast<unsigned char*>(pkBitmap->GetPixels());
        return reinterpret_cast<Pixel*>(pubBase + iY * int64_t(pkBitmap->GetPitch()) + iX * PixelsT::BYTES);
    }
    // Bytes from one pixel of a group to the next.
    static ptrdiff_t GroupStep(const rUDO_Bitmap* pkBitmap)
    {
        return VERTICAL ? ptrdiff_t(pkBitmap->GetPitch()) : ptrdiff_t(PixelsT::BYTES);
    }
};

// Plain: the colour replaces one pixel.
template <class PixelsT, bool VERTICAL>
struct rUDO_SpanRenderPlain : rUDO_SpanAxis<PixelsT, VERTICAL>
{
    enum { TAPS = 1 };
    static void Weights(int32_t, unsigned char* pubWeights) { pubWeights[0] = 255; }
    static void Write(typename PixelsT::Pixel* p, typename PixelsT::Pixel c, unsigned int)
    {
        PixelsT::Store(p, c);
    }
    // One run of a flat fill along the renderer's minor axis (a row for the H form):
    // minor indices iFirst..iLast at major index iMajor, all inside the bitmap. At
    // global alpha 255 the colour replaces every pixel, also the alpha of the formats
    // that have one; below 255 each pixel is blended at the global alpha.
    static void RenderSpanGlobalAlpha(const rUDO_Bitmap* pkBitmap, int32_t iMajor, int32_t iFirst,
                                      int32_t iLast, typename PixelsT::Pixel c, unsigned int uiAlpha)
    {
        if (iFirst > iLast)
        {
            return;
        }
        typedef rUDO_SpanAxis<PixelsT, VERTICAL> Axis;
        unsigned char* pubPixel = reinterpret_cast<unsigned char*>(Axis::Address(pkBitmap, iMajor, iFirst));
        const ptrdiff_t iStep = Axis::GroupStep(pkBitmap);
        for (int32_t i = iFirst; i <= iLast; ++i, pubPixel += iStep)
        {
            typename PixelsT::Pixel* p = reinterpret_cast<typename PixelsT::Pixel*>(pubPixel);
            if (uiAlpha >= 255)
            {
                PixelsT::Store(p, c);
            }
            else
            {
                PixelsT::Blend(p, c, uiAlpha);
            }
        }
    }
};

// Anti-aliased: the minor fraction in 1/256 pixel shares 255 between two pixels.
template <class PixelsT, bool VERTICAL>
struct rUDO_SpanRenderAA : rUDO_SpanAxis<PixelsT, VERTICAL>
{
    enum { TAPS = 2 };
    static void Weights(int32_t iMinor, unsigned char* pubWeights)
    {
        const unsigned int uiF = (uint32_t(iMinor) >> 8) & 255u;
        pubWeights[0] = static_cast<unsigned char>(255u - uiF);
        pubWeights[1] = static_cast<unsigned char>(uiF);
    }
    // Every pixel of a group is read and rewritten, also at weight 0.
    static void Write(typename PixelsT::Pixel* p, typename PixelsT::Pixel c, unsigned int uiWeight)
    {
        PixelsT::Blend(p, c, uiWeight);
    }
};

// High quality: the line filter at each pixel's distance from the point m + 1 + f/32;
// the weights are a Gaussian splat and add up to more than 255.
template <class PixelsT, bool VERTICAL>
struct rUDO_SpanRenderHQAA : rUDO_SpanRenderAA<PixelsT, VERTICAL>
{
    enum { TAPS = 4 };
    static void Weights(int32_t iMinor, unsigned char* pubWeights)
    {
        const unsigned int uiF = (uint32_t(iMinor) >> 11) & 31u;
        pubWeights[0] = g_rUDO_ubFilter[uiF + 32];
        pubWeights[1] = g_rUDO_ubFilter[uiF];
        pubWeights[2] = g_rUDO_ubFilter[32 - uiF];
        pubWeights[3] = g_rUDO_ubFilter[64 - uiF];
    }
};

template <class PixelsT>
using rUDO_HSpanRender = rUDO_SpanRenderPlain<PixelsT, false>;
template <class PixelsT>
using rUDO_VSpanRender = rUDO_SpanRenderPlain<PixelsT, true>;
template <class PixelsT>
using rUDO_HSpanRender_AA = rUDO_SpanRenderAA<PixelsT, false>;
template <class PixelsT>
using rUDO_VSpanRender_AA = rUDO_SpanRenderAA<PixelsT, true>;
template <class PixelsT>
using rUDO_HSpanRender_HQAA = rUDO_SpanRenderHQAA<PixelsT, false>;
template <class PixelsT>
using rUDO_VSpanRender_HQAA = rUDO_SpanRenderHQAA<PixelsT, true>;

#endif
