#ifndef RUDO_POLYTEXTURED_H
#define RUDO_POLYTEXTURED_H

#include "rudo/raster/rUDO_HSpanRenderTex.h"
#include "rudo/raster/rUDO_Polydraw_Tex_NoAA.h"
#include "rudo/raster/rUDO_WritebackTex.h"
#include "rudo/rUDO_Bitmap.h"
#include "rudo/rUDO_Polygon_TextureFrame.h"
#include "rudo/rUDO_RenderState.h"
#include "rudo/rUDO_Screen.h"
#include "rudo/rUDO_Texture.h"

#include <cstdint>

// Textured polygons of one destination format (pixel word, pointer, pixel access, and
// whether the format keeps alpha): the texture, mapping and write-back come from the
// render states of the bitmap's screen.
//
// Write-back mode (state 20): 0 stores the texel (Alpha instead while blending is on,
// with the global alpha), 2 adds it, both with a texture of the destination's own
// format; 3 lays the colour of state 0 over the pixel with a byte texel as coverage
// (ColorAlpha, scaled by the global alpha, while blending is on), whatever the
// texture's type. Mapping mode (state 9): 1 affine from a parallelogram, 5 affine from
// gradients, 2 projective; anything else draws nothing.
//
// The screen's frame is a cache: it is recomputed when state 30 says it is stale (a
// mapping state, the view or the prescale matrix changed) or when it was made for
// another texture size or, in mode 2, another prescale diagonal or view centre.
template <class Pixel, class PixelPtr, class Access, bool HAS_ALPHA>
struct rUDO_Polydraw
{
    enum Writeback_t
    {
        WRITEBACK_DEFAULT = 0,
        WRITEBACK_ADDITIVE = 2,
        WRITEBACK_COLOR = 3
    };
    enum Mapping_t
    {
        MAPPING_MATRIX = 1,
        MAPPING_PROJECTIVE = 2,
        MAPPING_GRADIENTS = 5
    };

    // The colour argument is not used: the colour write-backs take state 0.
    static void renderTextured(rUDO_Bitmap* pkBitmap, const void* pVertices, unsigned int uiCount,
                               unsigned int uiStride, Pixel)
    {
        typedef rUDO_RenderState RS;
        rUDO_Screen* pkScreen = pkBitmap != nullptr ? pkBitmap->GetScreen() : nullptr;
        if (pkScreen == nullptr)
            return;
        RS& rkStates = pkScreen->GetRenderState();
        rUDO_Texture* pkTexture = static_cast<rUDO_Texture*>(rkStates.GetPointer(RS::rUDO_RS_TEXTURE));
        rUDO_Bitmap* pkLevel = pkTexture != nullptr ? pkTexture->GetBitmap(0) : nullptr;
        if (pkLevel == nullptr)
            return;
        const uint32_t uiWriteback = static_cast<uint32_t>(rkStates.GetInt(RS::rUDO_RS_TEXWRITEBACK));
        if (uiWriteback != WRITEBACK_COLOR && pkLevel->GetType() != pkBitmap->GetType())
            return;
        const int32_t iMode = rkStates.GetInt(RS::rUDO_RS_TEXMODE);
        if (iMode != MAPPING_MATRIX && iMode != MAPPING_PROJECTIVE && iMode != MAPPING_GRADIENTS)
            return;
        rUDO_Polygon_TextureFrame* pkFrame =
            static_cast<rUDO_Polygon_TextureFrame*>(rkStates.GetPointer(RS::rUDO_RS_TEXFRAME));
        if (pkFrame == nullptr)
            return;
        UpdateFrame(*pkBitmap, rkStates, *pkFrame, iMode, pkLevel->GetWidth(), pkLevel->GetHeight());

        const bool bProjective = iMode == MAPPING_PROJECTIVE;
        const bool bBlending = rkStates.GetBool(RS::rUDO_RS_BLENDING);
        const uint32_t uiColor = static_cast<uint32_t>(rkStates.GetInt(RS::rUDO_RS_COLOR));
        const uint32_t uiAlpha = static_cast<uint32_t>(rkStates.GetInt(RS::rUDO_RS_ALPHA));
        switch (uiWriteback)
        {
        case WRITEBACK_DEFAULT:
            if (bBlending)
                Fill<rUDO_WritebackTex_Alpha>(pkBitmap, pVertices, uiCount, uiStride, pkTexture, *pkFrame,
                                              bProjective, uiAlpha);
            else
                Fill<rUDO_WritebackTex_Default>(pkBitmap, pVertices, uiCount, uiStride, pkTexture, *pkFrame,
                                                bProjective, 0);
            break;
        case WRITEBACK_ADDITIVE:
            Fill<rUDO_WritebackTex_Additive>(pkBitmap, pVertices, uiCount, uiStride, pkTexture, *pkFrame,
                                             bProjective, 0);
            break;
        case WRITEBACK_COLOR:
            // The global alpha replaces the colour word's top byte: on ARGB32 the colour's
            // own alpha would otherwise give full weight whatever the global alpha.
            if (bBlending)
                Fill<rUDO_WritebackTex_ColorAlpha>(pkBitmap, pVertices, uiCount, uiStride, pkTexture, *pkFrame,
                                                   bProjective, (uiColor & 0x00FFFFFFu) | (uiAlpha << 24));
            else
                Fill<rUDO_WritebackTex_Color>(pkBitmap, pVertices, uiCount, uiStride, pkTexture, *pkFrame,
                                              bProjective, uiColor);
            break;
        default:
            break;
        }
    }

    // The filler of one write-back policy.
    template <template <class, class, class> class Writeback>
    struct Filler
    {
        typedef Writeback<Pixel, PixelPtr, Access> Policy;
        typedef rUDO_Polydraw_Tex_NoAA<Pixel, PixelPtr, typename Policy::Texel*, Access,
                                       typename Policy::TexelAccess,
                                       rUDO_HSpanRenderTex<Pixel, PixelPtr, Access, Policy> >
            Type;
    };

private:
    template <template <class, class, class> class Writeback>
    static void Fill(rUDO_Bitmap* pkBitmap, const void* pVertices, unsigned int uiCount, unsigned int uiStride,
                     rUDO_Texture* pkTexture, const rUDO_Polygon_TextureFrame& rkFrame, bool bProjective,
                     uint32_t uiWord)
    {
        void* const pParam = reinterpret_cast<void*>(static_cast<uintptr_t>(uiWord));
        Filler<Writeback>::Type::Polygon(pkBitmap, pVertices, uiCount, uiStride, pkTexture, rkFrame, bProjective,
                                         pParam);
    }

    static void UpdateFrame(const rUDO_Bitmap& rkBitmap, rUDO_RenderState& rkStates,
                            rUDO_Polygon_TextureFrame& rkFrame, int32_t iMode, uint32_t uiWidth, uint32_t uiHeight)
    {
        typedef rUDO_RenderState RS;
        const float afDiagonal[3] = {rkBitmap.GetProjection()(0, 0), rkBitmap.GetProjection()(1, 1),
                                     rkBitmap.GetProjection()(2, 2)};
        const float afCenter[2] = {rkBitmap.GetViewCenter().x, rkBitmap.GetViewCenter().y};
        const bool bProjective = iMode == MAPPING_PROJECTIVE;
        const rUDO_Polygon_TextureFrame::Source_t kSource = rUDO_Polygon_TextureFrame::MakeSource(
            uiWidth, uiHeight, bProjective ? afDiagonal : nullptr, bProjective ? afCenter : nullptr);
        if (rkStates.GetBool(RS::rUDO_RS_TEXFRAMEVALID) && rkFrame.GetSource() == kSource)
            return;
        float afCoeffs[9];
        for (unsigned int i = 0; i < 9; ++i)
            afCoeffs[i] = rkStates.GetFloat(static_cast<RS::RenderStates>(RS::rUDO_RS_TEXCOEFF + i));
        if (iMode == MAPPING_MATRIX)
            rkFrame.SetAffineFromMatrix(afCoeffs, uiWidth, uiHeight);
        else if (iMode == MAPPING_GRADIENTS)
            rkFrame.SetAffineFromGradients(afCoeffs, uiWidth, uiHeight);
        else
            rkFrame.SetProjective(afCoeffs, uiWidth, uiHeight, afDiagonal, afCenter);
        rkStates.Set(RS::rUDO_RS_TEXFRAMEVALID, true);
    }
};

#endif
