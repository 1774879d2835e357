#ifndef RUDO_POLYDRAW_TEX_NOAA_H
#define RUDO_POLYDRAW_TEX_NOAA_H

#include "rudo/raster/rUDO_HSpanRenderTex.h"
#include "rudo/raster/rUDO_PolyScan.h"
#include "rudo/rUDO_Bitmap.h"
#include "rudo/rUDO_Polygon_TextureFrame.h"
#include "rudo/rUDO_Texture.h"

#include <cstdint>
#include <type_traits>

// The textured polygon fill: the flat fill's scan conversion, every span handed to the
// textured span renderer, which takes the nearest texel of the texture's first level at
// the frame's coordinates of each pixel, repeating, and writes it through its
// write-back policy. The frame is affine (16.16) or projective (floats); the row values
// are stepped from row to row, also across rows without a span. No clipping: the caller
// keeps the polygon inside the bitmap.
template <class Pixel, class PixelPtr, class TexPtr, class Access, class TexAccess, class SpanRender>
struct rUDO_Polydraw_Tex_NoAA
{
    typedef typename SpanRender::Texels Texels;
    static_assert(std::is_same<TexPtr, const typename SpanRender::Texel*>::value ||
                      std::is_same<TexPtr, typename SpanRender::Texel*>::value,
                  "the texture pointer must point to the write-back's texels");

    static void Polygon(rUDO_Bitmap* pkBitmap, const void* pVertices, unsigned int uiCount, unsigned int uiStride,
                        rUDO_Texture* pkTexture, const rUDO_Polygon_TextureFrame& rkFrame, bool bProjective,
                        void* const& rpParam)
    {
        if (pVertices == nullptr || pkBitmap == nullptr || pkBitmap->GetPixels() == nullptr || pkTexture == nullptr)
            return;
        rUDO_Bitmap* pkLevel = pkTexture->GetBitmap(0);
        if (pkLevel == nullptr || pkLevel->GetPixels() == nullptr)
            return;
        const Texels kTexels(static_cast<TexPtr>(pkLevel->GetPixels()), pkTexture->GetLog2Width(),
                             pkTexture->GetWidthMask(), pkTexture->GetHeightMask());
        Writer kWriter(pkBitmap, kTexels, rkFrame, bProjective, rpParam);
        rUDO_PolyScan<Writer>::Convert(pVertices, uiCount, uiStride, kWriter);
    }

private:
    typedef rUDO_Polygon_TextureFrame Frame;

    class Writer
    {
    public:
        Writer(rUDO_Bitmap* pkBitmap, const Texels& rkTexels, const Frame& rkFrame, bool bProjective,
               void* const& rpParam)
            : m_pkBitmap(pkBitmap), m_rkTexels(rkTexels), m_rkFrame(rkFrame), m_bProjective(bProjective),
              m_rpParam(rpParam), m_uiURow(0), m_uiVRow(0), m_fQRow(0.0f), m_fURow(0.0f), m_fVRow(0.0f)
        {
        }

        void Start(int32_t iRow)
        {
            if (m_bProjective)
            {
                const float fRow = static_cast<float>(iRow);
                m_fQRow = m_rkFrame.GetFloat(Frame::Q0) + fRow * m_rkFrame.GetFloat(Frame::QY);
                m_fURow = m_rkFrame.GetFloat(Frame::U0) + fRow * m_rkFrame.GetFloat(Frame::UY);
                m_fVRow = m_rkFrame.GetFloat(Frame::V0) + fRow * m_rkFrame.GetFloat(Frame::VY);
            }
            else
            {
                // The 16.16 product of the row and the step, modulo 2^32.
                m_uiURow = Fixed(Frame::U0) + uint32_t(iRow) * Fixed(Frame::UY);
                m_uiVRow = Fixed(Frame::V0) + uint32_t(iRow) * Fixed(Frame::VY);
            }
        }

        void Span(int32_t iRow, int32_t iFirst, int32_t iLast)
        {
            const int32_t iCount = iLast - iFirst + 1;
            if (iCount <= 0)
                return;
            // A span left of or above the bitmap (only with unclipped vertices) starts at
            // the first pixel rather than before the pixel memory.
            unsigned char* pubPixel = static_cast<unsigned char*>(m_pkBitmap->GetPixels());
            if (iRow >= 0 && iFirst >= 0)
                pubPixel += size_t(iRow) * m_pkBitmap->GetPitch() + size_t(iFirst) * sizeof(Pixel);
            PixelPtr p = reinterpret_cast<PixelPtr>(pubPixel);
            if (m_bProjective)
            {
                const float fFirst = static_cast<float>(iFirst);
                SpanRender::RenderProjective(p, iCount, m_fQRow + fFirst * m_rkFrame.GetFloat(Frame::QX),
                                             m_fURow + fFirst * m_rkFrame.GetFloat(Frame::UX),
                                             m_fVRow + fFirst * m_rkFrame.GetFloat(Frame::VX),
                                             m_rkFrame.GetFloat(Frame::QX), m_rkFrame.GetFloat(Frame::UX),
                                             m_rkFrame.GetFloat(Frame::VX), m_rkTexels, m_rpParam);
            }
            else
            {
                SpanRender::RenderAffine(p, iCount, m_uiURow + uint32_t(iFirst) * Fixed(Frame::UX),
                                         m_uiVRow + uint32_t(iFirst) * Fixed(Frame::VX), Fixed(Frame::UX),
                                         Fixed(Frame::VX), m_rkTexels, m_rpParam);
            }
        }

        void EndRow(int32_t)
        {
            if (m_bProjective)
            {
                m_fQRow += m_rkFrame.GetFloat(Frame::QY);
                m_fURow += m_rkFrame.GetFloat(Frame::UY);
                m_fVRow += m_rkFrame.GetFloat(Frame::VY);
            }
            else
            {
                m_uiURow += Fixed(Frame::UY);
                m_uiVRow += Fixed(Frame::VY);
            }
        }

    private:
        uint32_t Fixed(Frame::Word_t eWord) const { return static_cast<uint32_t>(m_rkFrame.GetFixed(eWord)); }

        rUDO_Bitmap* m_pkBitmap;
        const Texels& m_rkTexels;
        const Frame& m_rkFrame;
        bool m_bProjective;
        void* const& m_rpParam;
        uint32_t m_uiURow;
        uint32_t m_uiVRow;
        float m_fQRow;
        float m_fURow;
        float m_fVRow;
    };
};

#endif
