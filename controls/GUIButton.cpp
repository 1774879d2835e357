#include "Include/Core/Control/GUIButton.h"

#include "controls/GUIImageRequests.h"
#include "core/GUIComponentManager.h"
#include "Include/Core/Control/GUIText.h"
#include "resources/GUIProperties.h"
#include "resources/GUIStreamReader.h"
#include "resources/GUIStreamWriter.h"
#include "wrappers/GfxWrap.h"

namespace
{
// While this global property is true, buttons made in code take the framework's look.
const GlobalProperty_t ceUseDefaultImages = -1;
}  // namespace

CGUIButton::CGUIButton()
    : m_eNormal(0), m_eHighlighted(0), m_ePressed(0), m_eGrayedOut(0), m_eFocused(0), m_ubBlitType(BLIT_NINEPATCH)
{
    Init();
}

CGUIButton::CGUIButton(CGUICompositeObject* pkParent, const float& fX, const float& fY, const float& fWidth,
                       const float& fHeight, const eC_String& kLabel, NSmartPtr::SharedPtr<CGUICommand> pkCommand,
                       const ObjectHandle_t& uiID)
    : CGUIBaseButton(pkParent, fX, fY, fWidth, fHeight, kLabel, pkCommand, uiID),
      m_eNormal(0),
      m_eHighlighted(0),
      m_ePressed(0),
      m_eGrayedOut(0),
      m_eFocused(0),
      m_ubBlitType(BLIT_NINEPATCH)
{
    Init();
}

CGUIButton::CGUIButton(CGUICompositeObject* pkParent, const CGUIRect& kRect, const eC_String& kLabel,
                       NSmartPtr::SharedPtr<CGUICommand> pkCommand, const ObjectHandle_t& uiID)
    : CGUIBaseButton(pkParent, kRect, kLabel, pkCommand, uiID),
      m_eNormal(0),
      m_eHighlighted(0),
      m_ePressed(0),
      m_eGrayedOut(0),
      m_eFocused(0),
      m_ubBlitType(BLIT_NINEPATCH)
{
    Init();
}

CGUIButton::~CGUIButton()
{
    DeInit();
}

void CGUIButton::Init()
{
    if (CGUIComponentManager::GetInstance().GetProperties().GetGlobalBoolProperty(ceUseDefaultImages))
    {
        SetImages(-25, -28, -27, -26, -29);
        m_kNinePatch = CGUINinePatch(5, 5, 5, 5);
    }
    SetXMLTag("GUIButton");
    m_ubBlitType = BLIT_NINEPATCH;
    ResetManualLayout();
}

void CGUIButton::ResetManualLayout()
{
    if (m_eNormal == 0)
    {
        m_kManualLayout = CGUIRect(0, 0, 0, 0);
        return;
    }
    const CGfxWrap& kGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    m_kManualLayout = CGUIRect(0, 0, static_cast<float>(kGfx.GetImgWidth(m_eNormal)),
                               static_cast<float>(kGfx.GetImgHeight(m_eNormal)));
}

void CGUIButton::SetImages(const ImageResource_t& eNormal, const ImageResource_t& ePressed,
                           const ImageResource_t& eHighlighted, const ImageResource_t& eGrayedOut,
                           const ImageResource_t& eFocused)
{
    NImageRequests::Replace(m_eNormal, eNormal);
    NImageRequests::Replace(m_ePressed, ePressed);
    NImageRequests::Replace(m_eHighlighted, eHighlighted);
    NImageRequests::Replace(m_eGrayedOut, eGrayedOut);
    NImageRequests::Replace(m_eFocused, eFocused);
    ResetManualLayout();
}

void CGUIButton::DeInit()
{
    NImageRequests::Release(m_eNormal);
    NImageRequests::Release(m_eHighlighted);
    NImageRequests::Release(m_ePressed);
    NImageRequests::Release(m_eGrayedOut);
    NImageRequests::Release(m_eFocused);
}

ImageResource_t CGUIButton::StateImage(const CGUIObject& kObject, ImageResource_t eNormal, ImageResource_t ePressed,
                                       ImageResource_t eHighlighted, ImageResource_t eGrayedOut,
                                       ImageResource_t eFocused)
{
    if (kObject.IsPressed())
        return ePressed;
    if (kObject.IsHighlighted())
        return eHighlighted;
    if (kObject.IsGrayedOut())
        return eGrayedOut;
    if (kObject.IsFocussed())
        return eFocused;
    return eNormal;
}

void CGUIButton::DrawImage()
{
    CGfxWrap& kGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    const ImageResource_t eImage = StateImage(*this, m_eNormal, m_ePressed, m_eHighlighted, m_eGrayedOut, m_eFocused);
    const float fX = GetAbsXPos();
    const float fY = GetAbsYPos();
    const float fW = GetWidth();
    const float fH = GetHeight();
    switch (m_ubBlitType)
    {
    case BLIT_CENTERED:
        kGfx.BlitImg(eImage, fX + (fW - static_cast<float>(kGfx.GetImgWidth(eImage))) * 0.5f,
                     fY + (fH - static_cast<float>(kGfx.GetImgHeight(eImage))) * 0.5f);
        break;
    case BLIT_NINEPATCH_LAYOUT:
    {
        CGUIRect kRect(m_kManualLayout);
        kRect.Move(fX, fY);
        kGfx.BlitImgNinePatch(eImage, kRect, m_kNinePatch, 255);
        break;
    }
    case BLIT_NINEPATCH:
        kGfx.BlitImgNinePatch(eImage, CGUIRect(fX, fY, fX + fW, fY + fH), m_kNinePatch, 255);
        break;
    case BLIT_TILED:
    {
        const float fIW = static_cast<float>(kGfx.GetImgWidth(eImage));
        const float fIH = static_cast<float>(kGfx.GetImgHeight(eImage));
        if (fIW <= 0 || fIH <= 0)
            break;
        const unsigned char ubAlpha = GetAlpha();
        // The clip rectangle of the redraw cuts the tiles at the right and bottom edge.
        for (float fTileY = fY; fTileY < fY + fH; fTileY += fIH)
            for (float fTileX = fX; fTileX < fX + fW; fTileX += fIW)
            {
                if (ubAlpha == 255)
                    kGfx.BlitImg(eImage, fTileX, fTileY);
                else
                    kGfx.BlitImgExt(eImage, fTileX, fTileY, fIW, fIH, false, ubAlpha);
            }
        break;
    }
    default:
        break;
    }
}

bool CGUIButton::DoDraw()
{
    DrawImage();
    PrintLabel();
    return true;
}

void CGUIButton::ReadFromStream()
{
    DeInit();
    const unsigned int uiVersion = ReadStreamingHeader(BUTTON_CLASS_VERSION, BUTTON_OLDEST_CLASS_VERSION);
    CGUIStreamReader& kReader = CGUIStreamReader::GetInstance();
    // The IDs are kept and requested only once the whole record has been read, so
    // that a record failing halfway leaves no request behind.
    ImageResource_t eNormal = 0;
    ImageResource_t eHighlighted = 0;
    ImageResource_t ePressed = 0;
    ImageResource_t eGrayedOut = 0;
    ImageResource_t eFocused = 0;
    if (uiVersion >= 3)
    {
        CGUIBaseButton::ReadFromStream();
        kReader.DeleteCommentTag("GUIButton");
        eNormal = kReader.ReadImageID("ImageIDNormal");
        eHighlighted = kReader.ReadImageID("ImageIDHighlighted");
        ePressed = kReader.ReadImageID("ImageIDPressed");
        eGrayedOut = kReader.ReadImageID("ImageIDGrayedOut");
        eFocused = kReader.ReadImageID("ImageIDFocused");
        m_kNinePatch.ReadFromStream();
        if (uiVersion >= 4)
        {
            m_ubBlitType = static_cast<unsigned char>(kReader.ReadInt("ButtonBlitType"));
            kReader.DeleteCommentTag("ManualLayout");
            const float fX = kReader.ReadFloat("X");
            const float fY = kReader.ReadFloat("Y");
            const float fWidth = kReader.ReadFloat("Width");
            const float fHeight = kReader.ReadFloat("Height");
            m_kManualLayout = CGUIRect(fX, fY, fX + fWidth, fY + fHeight);
            kReader.DeleteCommentTag("/ManualLayout");
        }
        kReader.DeleteCommentTag("/GUIButton");
    }
    else
    {
        eNormal = kReader.ReadImageID("ImageIDStandard");
        eHighlighted = kReader.ReadImageID("ImageIDHighlighted");
        ePressed = kReader.ReadImageID("ImageIDPressed");
        eGrayedOut = kReader.ReadImageID("ImageIDGrayedOut");
        eFocused = kReader.ReadImageID("ImageIDFocused");
        if (uiVersion == 2)
            m_kNinePatch.ReadFromStream();
        CGUIBaseButton::ReadFromStream();
    }
    m_eNormal = eNormal;
    m_eHighlighted = eHighlighted;
    m_ePressed = ePressed;
    m_eGrayedOut = eGrayedOut;
    m_eFocused = eFocused;
    NImageRequests::Request(m_eNormal);
    NImageRequests::Request(m_eHighlighted);
    NImageRequests::Request(m_ePressed);
    NImageRequests::Request(m_eGrayedOut);
    NImageRequests::Request(m_eFocused);
}

void CGUIButton::WriteToStream(const bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, CONTROL_CLASS_ID, BUTTON_CLASS_VERSION);
    CGUIBaseButton::WriteToStream(false);
    CGUIStreamWriter& kWriter = CGUIStreamWriter::GetInstance();
    kWriter.WriteCommentTag("GUIButton");
    kWriter.WriteImageID(m_eNormal, "ImageIDNormal");
    kWriter.WriteImageID(m_eHighlighted, "ImageIDHighlighted");
    kWriter.WriteImageID(m_ePressed, "ImageIDPressed");
    kWriter.WriteImageID(m_eGrayedOut, "ImageIDGrayedOut");
    kWriter.WriteImageID(m_eFocused, "ImageIDFocused");
    m_kNinePatch.WriteToStream(false);
    kWriter.WriteInt(m_ubBlitType, "ButtonBlitType");
    kWriter.WriteCommentTag("ManualLayout");
    kWriter.WriteFloat(m_kManualLayout.GetX1(), "X");
    kWriter.WriteFloat(m_kManualLayout.GetY1(), "Y");
    kWriter.WriteFloat(m_kManualLayout.GetWidth(), "Width");
    kWriter.WriteFloat(m_kManualLayout.GetHeight(), "Height");
    kWriter.WriteCommentTag("/ManualLayout");
    kWriter.WriteCommentTag("/GUIButton");
    WriteStreamingFooter(bWriteClassID);
}
