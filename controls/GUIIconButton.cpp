/*
 * Draws a button with an icon on top. The base button paints itself first, then the icon that
 * m_kIcons picks for this button is blitted at m_fIconX/m_fIconY from the control's corner, at its
 * natural size and with m_ubIconAlpha. The five icons live in m_kIcons, which requests and
 * releases them. Init and ReadFromStream release the old set first through DeInit. Records from
 * version 3 on put the base button first and the icons in capcIconTags order; older records put
 * their own fields first.
 */
#include "Include/Core/Control/GUIIconButton.h"

#include "core/GUIComponentManager.h"
#include "resources/GUIStreamReader.h"
#include "resources/GUIStreamWriter.h"
#include "wrappers/GfxWrap.h"

namespace
{
// The icon tags of the record, in the order normal, highlighted, pressed, grayed
// out, focused.
const char* const capcIconTags[5] = {"IconIDNormal", "IconIDHighlighted", "IconIDPressed", "IconIDGrayedOut",
                                     "IconIDFocussed"};
}  // namespace

CGUIIconButton::CGUIIconButton()
    : m_fIconX(0.0f),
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
    m_kIcons.ReplaceAll(StateImages_t::Of(eNormal, ePressed, eHighlighted, eGrayedOut, eFocused));
}

void CGUIIconButton::DeInit()
{
    m_kIcons.ReleaseAll();
}

bool CGUIIconButton::DoDraw()
{
    CGUIButton::DoDraw();
    const ImageResource_t eIcon = m_kIcons.For(*this);
    // An ID of 0 means no icon here; the button itself has already been drawn.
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
    StateImages_t kRead;
    if (uiVersion >= 3)
    {
        CGUIButton::ReadFromStream();
        kReader.DeleteCommentTag("GUIIconButton");
        m_fIconX = kReader.ReadFloat("IconPosX");
        m_fIconY = kReader.ReadFloat("IconPosY");
        kRead.Read(capcIconTags);
        // Values outside 0 to 255 wrap modulo 256, so 300 becomes 44.
        m_ubIconAlpha = static_cast<unsigned char>(kReader.ReadInt("IconAlpha"));
        kReader.DeleteCommentTag("/GUIIconButton");
    }
    else
    {
        m_fIconX = kReader.ReadFloat("IconPosX");
        m_fIconY = kReader.ReadFloat("IconPosY");
        // This version keeps its own order.
        kRead.ePressed = kReader.ReadImageID("IconPressed");
        kRead.eNormal = kReader.ReadImageID("IconNormal");
        kRead.eFocused = kReader.ReadImageID("IconFocussed");
        kRead.eGrayedOut = kReader.ReadImageID("IconGreyedOut");
        kRead.eHighlighted = kReader.ReadImageID("IconHighlighted");
        m_ubIconAlpha = static_cast<unsigned char>(kReader.ReadInt("IconAlpha"));
        // In older records the base button follows the icon fields.
        CGUIButton::ReadFromStream();
    }
    m_kIcons = kRead;
    // The copied set is requested once, after the whole read has succeeded.
    m_kIcons.RequestAll();
}

void CGUIIconButton::WriteToStream(const bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, CONTROL_CLASS_ID, ICONBUTTON_CLASS_VERSION);
    CGUIButton::WriteToStream(false);
    CGUIStreamWriter& kWriter = CGUIStreamWriter::GetInstance();
    kWriter.WriteCommentTag("GUIIconButton");
    kWriter.WriteFloat(m_fIconX, "IconPosX");
    kWriter.WriteFloat(m_fIconY, "IconPosY");
    // Written in capcIconTags order, the version 3 layout, whatever version was read.
    m_kIcons.Write(capcIconTags);
    kWriter.WriteInt(m_ubIconAlpha, "IconAlpha");
    kWriter.WriteCommentTag("/GUIIconButton");
    WriteStreamingFooter(bWriteClassID);
}
