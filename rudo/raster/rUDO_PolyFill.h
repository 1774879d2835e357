#ifndef RUDO_POLYFILL_H
#define RUDO_POLYFILL_H

#include "rudo/raster/rUDO_LinePixels.h"
#include "rudo/raster/rUDO_PolyScan.h"
#include "rudo/raster/rUDO_SpanRender.h"
#include "rudo/rUDO_Bitmap.h"

// The flat polygon fill: one colour at a global alpha, spans of the shared scan
// conversion written by a span renderer (rUDO_HSpanRender of the format's pixel
// policy): stored at alpha 255, blended below.
template <class Pixels, class SpanRender = rUDO_HSpanRender<Pixels> >
struct rUDO_Polydraw_NoAA
{
    typedef typename Pixels::Pixel Pixel;

    static void Polygon(rUDO_Bitmap* pkBitmap, const void* pVertices, unsigned int uiCount, unsigned int uiStride,
                        Pixel color, unsigned char ubAlpha)
    {
        if (pkBitmap == nullptr || pkBitmap->GetPixels() == nullptr)
            return;
        Writer kWriter = {pkBitmap, color, ubAlpha};
        rUDO_PolyScan<Writer>::Convert(pVertices, uiCount, uiStride, kWriter);
    }

private:
    struct Writer
    {
        const rUDO_Bitmap* pkBitmap;
        Pixel color;
        unsigned char ubAlpha;

        void Start(int32_t) {}
        void Span(int32_t iRow, int32_t iFirst, int32_t iLast)
        {
            SpanRender::RenderSpanGlobalAlpha(pkBitmap, iRow, iFirst, iLast, color, ubAlpha);
        }
        void EndRow(int32_t) {}
    };
};

#endif
