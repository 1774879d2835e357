/*
 * Draws one image in the control's absolute rectangle, as a nine-patch, tiled or centred according
 * to m_ubBlitType, and faded by the control's alpha. m_eImage holds exactly one resource request
 * through NImageRequests. SetImage swaps it, the destructor releases it, and ReadFromStream
 * releases it first and requests the new one only at the end. Records before version 3 put the
 * image fields ahead of the base object, version 3 stores a stretch flag, and later versions store
 * a blit type and nine-patch data. Writing always uses the latest layout.
 */
#include "Include/Core/Control/GUIImage.h"

#include "controls/GUIImageRequests.h"
#include "resources/GUIStreamReader.h"
#include "resources/GUIStreamWriter.h"
#include "wrappers/GfxWrap.h"

CGUIImage::CGUIImage() : m_eImage(0), m_ubBlitType(BLIT_NINEPATCH)
{
    SetFocussable(false);
    SetXMLTag("GUIImage");
}

CGUIImage::~CGUIImage()
{
    NImageRequests::Release(m_eImage);
}

void CGUIImage::SetImage(const ImageResource_t& eImageID, const bool& bResize)
{
    // The same ID returns before any resize, even when bResize is set.
    if (eImageID == m_eImage)
        return;
    NImageRequests::Replace(m_eImage, eImageID);
    if (!bResize)
        return;
    const CGfxWrap& kGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    SetWidth(static_cast<float>(kGfx.GetImgWidth(m_eImage)));
    SetHeight(static_cast<float>(kGfx.GetImgHeight(m_eImage)));
}

void CGUIImage::DrawImage(ImageResource_t eImage, const CGUIRect& kAbsRect) const
{
    CGfxWrap& kGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    const float fX = kAbsRect.GetX1();
    const float fY = kAbsRect.GetY1();
    const float fW = kAbsRect.GetWidth();
    const float fH = kAbsRect.GetHeight();
    const float fIW = static_cast<float>(kGfx.GetImgWidth(eImage));
    const float fIH = static_cast<float>(kGfx.GetImgHeight(eImage));
    const unsigned char ubAlpha = GetAlpha();
    const auto Blit = [&](float fBlitX, float fBlitY) {
        // At full opacity the plain blit is used; otherwise the extended blit applies the alpha at
        // the image's own size.
        if (ubAlpha == 255)
            kGfx.BlitImg(eImage, fBlitX, fBlitY);
        else
            kGfx.BlitImgExt(eImage, fBlitX, fBlitY, fIW, fIH, false, ubAlpha);
    };
    switch (m_ubBlitType)
    {
    case BLIT_NINEPATCH:
        kGfx.BlitImgNinePatch(eImage, kAbsRect, m_kNinePatch, ubAlpha);
        break;
    case BLIT_TILED:
        // A zero-sized image would never advance the loops, so nothing is drawn. For example, a
        // width of 100 with 30-pixel tiles blits at 0, 30, 60 and 90 from the left edge.
        if (fIW <= 0 || fIH <= 0)
            break;
        // The last column and row may reach past the object; the clip cuts them.
        for (float fTileY = fY; fTileY < fY + fH; fTileY += fIH)
            for (float fTileX = fX; fTileX < fX + fW; fTileX += fIW)
                Blit(fTileX, fTileY);
        break;
    case BLIT_CENTERED:
        // An image larger than the rectangle gets a negative offset: 50 pixels in 30 starts 10
        // pixels before the edge.
        Blit(fX + (fW - fIW) * 0.5f, fY + (fH - fIH) * 0.5f);
        break;
    default:
        break;
    }
}

bool CGUIImage::DoDraw()
{
    DrawImage(m_eImage, GetAbsRect());
    return true;
}

void CGUIImage::ReadFromStream()
{
    NImageRequests::Release(m_eImage);
    const unsigned int uiVersion = ReadStreamingHeader(IMAGE_CLASS_VERSION, IMAGE_OLDEST_CLASS_VERSION);
    CGUIStreamReader& kReader = CGUIStreamReader::GetInstance();
    // Kept and requested only once the record has been read, so that a failing
    // record leaves no request behind.
    ImageResource_t eImage = 0;
    if (uiVersion >= 3)
    {
        CGUIObject::ReadFromStream();
        kReader.DeleteCommentTag("GUIImage");
        eImage = kReader.ReadImageID("ImageID");
        // Reset so that a version 3 record, which has no nine-patch data, does not keep the
        // previous nine-patch.
        m_kNinePatch = CGUINinePatch();
        if (uiVersion == 3)
            SetStretchBlit(kReader.ReadBool("StretchBlit"));
        else
        {
            m_ubBlitType = static_cast<unsigned char>(kReader.ReadInt("BlitType"));
            m_kNinePatch.ReadFromStream();
        }
        kReader.DeleteCommentTag("/GUIImage");
    }
    else
    {
        eImage = kReader.ReadImageID("ImageID");
        // Versions 1 and 2 turn the stretch flag directly into blit type 1 or 0.
        m_ubBlitType = kReader.ReadBool("StretchBlit") ? 1 : 0;
        unsigned char ubAlpha = 255;
        if (uiVersion == 1)
            ubAlpha = kReader.ReadUByte("Alpha");
        CGUIObject::ReadFromStream();
        // The version 1 alpha comes before the base record but is applied after it.
        if (uiVersion == 1)
            SetAlpha(ubAlpha);
    }
    m_eImage = eImage;
    NImageRequests::Request(m_eImage);
}

void CGUIImage::WriteToStream(const bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, CONTROL_CLASS_ID, IMAGE_CLASS_VERSION);
    CGUIObject::WriteToStream(false);
    CGUIStreamWriter& kWriter = CGUIStreamWriter::GetInstance();
    kWriter.WriteCommentTag("GUIImage");
    kWriter.WriteImageID(m_eImage, "ImageID");
    kWriter.WriteInt(m_ubBlitType, "BlitType");
    m_kNinePatch.WriteToStream(false);
    kWriter.WriteCommentTag("/GUIImage");
    WriteStreamingFooter(bWriteClassID);
}
