#include "Include/Core/Control/GUIIconButton.h"

#include "controls/GUIImageRequests.h"
#include "resources/GUIStreamReader.h"
#include "resources/GUIStreamWriter.h"
#include "wrappers/GfxWrap.h"

CGUIIconButton::CGUIIconButton()
    : m_eNormal(0),
      m_eHighlighted(0),
      m_ePressed(0),
      m_eGrayedOut(0),
      m_eFocused(0),
      m_fIconX(0.0f),
      m_fIconY(0.0f),
      m_ubIconAlpha(255)
{
    Init(0, 0, 0, 0, 0);
}

CGUIIconButton::~CGUIIconButton()
{
    DeInit();
}

void CGUIIconButton::Init(ImageResource_t eNormal, ImageResource_t ePressed, ImageResource_t eHighlighted,
                          ImageResource_t eGrayedOut, ImageResource_t eFocused)
{
    // A second Init must not leave the icons it replaces requested.
    DeInit();
    SetIconImages(eNormal, ePressed, eHighlighted, eGrayedOut, eFocused);
    m_ubIconAlpha = 255;
    SetXMLTag("GUIIconButton");
}

void CGUIIconButton::SetIconImages(ImageResource_t eNormal, ImageResource_t ePressed, ImageResource_t eHighlighted,
                                   ImageResource_t eGrayedOut, ImageResource_t eFocused)
{
    NImageRequests::Replace(m_eNormal, eNormal);
    NImageRequests::Replace(m_ePressed, ePressed);
    NImageRequests::Replace(m_eHighlighted, eHighlighted);
    NImageRequests::Replace(m_eGrayedOut, eGrayedOut);
    NImageRequests::Replace(m_eFocused, eFocused);
}

void CGUIIconButton::DeInit()
{
    NImageRequests::Release(m_eNormal);
    NImageRequests::Release(m_eHighlighted);
    NImageRequests::Release(m_ePressed);
    NImageRequests::Release(m_eGrayedOut);
    NImageRequests::Release(m_eFocused);
}

bool CGUIIconButton::DoDraw()
{
    CGUIButton::DoDraw();
    const ImageResource_t eIcon = StateImage(*this, m_eNormal, m_ePressed, m_eHighlighted, m_eGrayedOut, m_eFocused);
    if (eIcon == 0)
        return true;
    CGfxWrap& kGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    kGfx.BlitImgExt(eIcon, GetAbsXPos() + m_fIconX, GetAbsYPos() + m_fIconY,
                    static_cast<float>(kGfx.GetImgWidth(eIcon)), static_cast<float>(kGfx.GetImgHeight(eIcon)), false,
                    m_ubIconAlpha);
    return true;
}

void CGUIIconButton::ReadFromStream()
{
    DeInit();
    const unsigned int uiVersion = ReadStreamingHeader(ICONBUTTON_CLASS_VERSION, ICONBUTTON_OLDEST_CLASS_VERSION);
    CGUIStreamReader& kReader = CGUIStreamReader::GetInstance();
    // Kept and requested only once the whole record has been read.
    ImageResource_t eNormal = 0;
    ImageResource_t eHighlighted = 0;
    ImageResource_t ePressed = 0;
    ImageResource_t eGrayedOut = 0;
    ImageResource_t eFocused = 0;
    if (uiVersion >= 3)
    {
        CGUIButton::ReadFromStream();
        kReader.DeleteCommentTag("GUIIconButton");
        m_fIconX = kReader.ReadFloat("IconPosX");
        m_fIconY = kReader.ReadFloat("IconPosY");
        eNormal = kReader.ReadImageID("IconIDNormal");
        eHighlighted = kReader.ReadImageID("IconIDHighlighted");
        ePressed = kReader.ReadImageID("IconIDPressed");
        eGrayedOut = kReader.ReadImageID("IconIDGrayedOut");
        eFocused = kReader.ReadImageID("IconIDFocussed");
        m_ubIconAlpha = static_cast<unsigned char>(kReader.ReadInt("IconAlpha"));
        kReader.DeleteCommentTag("/GUIIconButton");
    }
    else
    {
        m_fIconX = kReader.ReadFloat("IconPosX");
        m_fIconY = kReader.ReadFloat("IconPosY");
        ePressed = kReader.ReadImageID("IconPressed");
        eNormal = kReader.ReadImageID("IconNormal");
        eFocused = kReader.ReadImageID("IconFocussed");
        eGrayedOut = kReader.ReadImageID("IconGreyedOut");
        eHighlighted = kReader.ReadImageID("IconHighlighted");
        m_ubIconAlpha = static_cast<unsigned char>(kReader.ReadInt("IconAlpha"));
        CGUIButton::ReadFromStream();
    }
    SetIconImages(eNormal, ePressed, eHighlighted, eGrayedOut, eFocused);
}

void CGUIIconButton::WriteToStream(const bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, CONTROL_CLASS_ID, ICONBUTTON_CLASS_VERSION);
    CGUIButton::WriteToStream(false);
    CGUIStreamWriter& kWriter = CGUIStreamWriter::GetInstance();
    kWriter.WriteCommentTag("GUIIconButton");
    kWriter.WriteFloat(m_fIconX, "IconPosX");
    kWriter.WriteFloat(m_fIconY, "IconPosY");
    kWriter.WriteImageID(m_eNormal, "IconIDNormal");
    kWriter.WriteImageID(m_eHighlighted, "IconIDHighlighted");
    kWriter.WriteImageID(m_ePressed, "IconIDPressed");
    kWriter.WriteImageID(m_eGrayedOut, "IconIDGrayedOut");
    kWriter.WriteImageID(m_eFocused, "IconIDFocussed");
    kWriter.WriteInt(m_ubIconAlpha, "IconAlpha");
    kWriter.WriteCommentTag("/GUIIconButton");
    WriteStreamingFooter(bWriteClassID);
}
