#ifndef RUDO_POLYENTRY_H
#define RUDO_POLYENTRY_H

#include "rudo/raster/rUDO_PolyFill.h"
#include "rudo/raster/rUDO_PolyFillAA.h"
#include "rudo/raster/rUDO_PolyTextured.h"
#include "rudo/rUDO_Bitmap.h"
#include "rudo/rUDO_Clipper.h"
#include "rudo/rUDO_PolyDraw.h"
#include "rudo/rUDO_RenderState.h"

#include <cstring>

// The polygon operations of a bitmap class (DrawPolygon with stride 8,
// RenderPrimitivePoly with the caller's stride): alpha and texturing from the render
// states on request, the colour word narrowed to the pixel, an optional one-unit
// extrusion, clipping to the clip rectangle (unless the caller promises the polygon
// lies inside it), then the textured, anti-aliased or flat fill.
template <class Pixels>
struct rUDO_PolyEntry
{
    static void Draw(rUDO_Bitmap* pkBitmap, const void* pVertices, unsigned int uiCount, unsigned int uiStride,
                     unsigned int uiFlags, unsigned int uiColor)
    {
        if (pkBitmap == nullptr || pVertices == nullptr || pkBitmap->IsClipEmpty())
            return;
        unsigned char ubAlpha = 255;
        bool bTextured = false;
        if ((uiFlags & rUDO_POLY_RENDERSTATE) != 0)
        {
            const eC_MixedType* pkBlending = pkBitmap->GetState(rUDO_RenderState::rUDO_RS_BLENDING);
            const eC_MixedType* pkAlpha = pkBitmap->GetState(rUDO_RenderState::rUDO_RS_ALPHA);
            const eC_MixedType* pkTexturing = pkBitmap->GetState(rUDO_RenderState::rUDO_RS_TEXTURING);
            if (pkBlending != nullptr && pkBlending->GetBool() && pkAlpha != nullptr)
                ubAlpha = pkAlpha->GetLowByte();
            bTextured = pkTexturing != nullptr && pkTexturing->GetBool();
        }
        // Narrowed, not converted: the caller made the word in the bitmap's format.
        const typename Pixels::Pixel color = Pixels::FromWord(uiColor);

        if ((uiFlags & rUDO_POLY_EXTRUDE) != 0 && uiCount > 0)
        {
            // The caller's list stays as it is: a primitive redrawn with extrusion would
            // otherwise grow by a unit at every redraw.
            rUDO_Coord2D* pkCopy = rUDO_PolyGetExtrudeBuffer(uiCount);
            if (pkCopy == nullptr)
                return;
            const unsigned char* pubIn = static_cast<const unsigned char*>(pVertices);
            for (unsigned int i = 0; i < uiCount; ++i)
                std::memcpy(&pkCopy[i], pubIn + size_t(i) * uiStride, sizeof(rUDO_Coord2D));
            rUDO_Extrude_Polygon(reinterpret_cast<unsigned char*>(pkCopy), sizeof(rUDO_Coord2D), uiCount,
                                 uiFlags & (rUDO_POLY_EXTRUDE_RIGHT | rUDO_POLY_EXTRUDE_LEFT));
            pVertices = pkCopy;
            uiStride = sizeof(rUDO_Coord2D);
        }

        if ((uiFlags & rUDO_NOCLIP) == 0)
        {
            rUDO_Clipper::InitRegionV(float(pkBitmap->GetClipX1()), float(pkBitmap->GetClipY1()),
                                      float(pkBitmap->GetClipX2() + 1), float(pkBitmap->GetClipY2() + 1), 0.0001f);
            unsigned int uiClipped = 0;
            const rUDO_Coord2D* pkClipped = rUDO_Clipper::ClipPolygon(pVertices, uiCount, uiStride, uiClipped);
            if (pkClipped == nullptr || uiClipped == 0)
                return;
            pVertices = pkClipped;
            uiCount = uiClipped;
            uiStride = sizeof(rUDO_Coord2D);
        }

        if (bTextured)
            rUDO_Polydraw<typename Pixels::Pixel, typename Pixels::Pixel*, typename Pixels::Access,
                          Pixels::HAS_ALPHA != 0>::renderTextured(pkBitmap, pVertices, uiCount, uiStride, color);
        else if ((uiFlags & rUDO_LINE_AA) != 0)
            rUDO_Polydraw_AA<Pixels>::Polygon(pkBitmap, pVertices, uiCount, uiStride, color, ubAlpha);
        else
            rUDO_Polydraw_NoAA<Pixels>::Polygon(pkBitmap, pVertices, uiCount, uiStride, color, ubAlpha);
    }
};

#endif
