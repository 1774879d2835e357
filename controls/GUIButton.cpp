/*
 * Draws a button as one of five state images, chosen from the object's pressed, highlighted,
 * focused and grayed-out state, and then prints its label over it. StateImages_t keeps the five
 * image IDs and passes them to NImageRequests: RequestAll once a record has been read, ReplaceAll
 * when images are set in code, and ReleaseAll in DeInit. The blit type decides whether the image
 * is centred, stretched as a nine-patch over the button or over its manual layout, or tiled.
 * Records are read in the layout of their version into a temporary set and are always written in
 * the newest layout.
 */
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
// The image tags of the records, in the order normal, highlighted, pressed,
// grayed out, focused.
const char* const capcImageTags[5] = {"ImageIDNormal", "ImageIDHighlighted", "ImageIDPressed", "ImageIDGrayedOut",
                                         "ImageIDFocused"};
// Older records name the normal image differently; the other four tags are the same.
const char* const capcOldImageTags[5] = {"ImageIDStandard", "ImageIDHighlighted", "ImageIDPressed",
                                            "ImageIDGrayedOut", "ImageIDFocused"};
// While this global property is true, buttons made in code take the framework's look.
const GlobalProperty_t ceUseDefaultImages = -1;
}  // namespace

// Init sets the blit type again and applies the default images when the global property asks for
// them.
CGUIButton::CGUIButton() : m_ubBlitType(BLIT_NINEPATCH)
{
    Init();
}

CGUIButton::CGUIButton(CGUICompositeObject* pkParent, const float& fX, const float& fY, const float& fWidth,
                       const float& fHeight, const eC_String& kLabel, NSmartPtr::SharedPtr<CGUICommand> pkCommand,
                       const ObjectHandle_t& uiID)
    : CGUIBaseButton(pkParent, fX, fY, fWidth, fHeight, kLabel, pkCommand, uiID),
      m_ubBlitType(BLIT_NINEPATCH)
{
    Init();
}

CGUIButton::CGUIButton(CGUICompositeObject* pkParent, const CGUIRect& kRect, const eC_String& kLabel,
                       NSmartPtr::SharedPtr<CGUICommand> pkCommand, const ObjectHandle_t& uiID)
    : CGUIBaseButton(pkParent, kRect, kLabel, pkCommand, uiID),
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
        // The argument order is normal, pressed, highlighted, grayed out, focused, which differs
        // from the tag order used for streaming.
        SetImages(-25, -28, -27, -26, -29);
        m_kNinePatch = CGUINinePatch(5, 5, 5, 5);
    }
    SetXMLTag("GUIButton");
    m_ubBlitType = BLIT_NINEPATCH;
    // This runs last so that the manual layout matches whichever normal image Init left.
    ResetManualLayout();
}

// The manual layout becomes the normal image's size at the button's origin, so a 40 by 20 image
// gives the corners (0, 0) and (40, 20). Without a normal image it is the empty rectangle.
void CGUIButton::ResetManualLayout()
{
    if (m_kImages.eNormal == 0)
    {
        m_kManualLayout = CGUIRect(0, 0, 0, 0);
        return;
    }
    const CGfxWrap& kGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    m_kManualLayout = CGUIRect(0, 0, static_cast<float>(kGfx.GetImgWidth(m_kImages.eNormal)),
                               static_cast<float>(kGfx.GetImgHeight(m_kImages.eNormal)));
}

void CGUIButton::SetImages(const ImageResource_t& eNormal, const ImageResource_t& ePressed,
                           const ImageResource_t& eHighlighted, const ImageResource_t& eGrayedOut,
                           const ImageResource_t& eFocused)
{
    m_kImages.ReplaceAll(StateImages_t::Of(eNormal, ePressed, eHighlighted, eGrayedOut, eFocused));
    // This overwrites any manual layout read or set before with the size of the new normal image.
    ResetManualLayout();
}

void CGUIButton::DeInit()
{
    // Called by the destructor and at the start of ReadFromStream, so the IDs about to be dropped
    // are released.
    m_kImages.ReleaseAll();
}

CGUIButton::StateImages_t CGUIButton::StateImages_t::Of(ImageResource_t eNormal, ImageResource_t ePressed,
                                                        ImageResource_t eHighlighted, ImageResource_t eGrayedOut,
                                                        ImageResource_t eFocused)
{
    StateImages_t kImages;
    kImages.eNormal = eNormal;
    kImages.ePressed = ePressed;
    kImages.eHighlighted = eHighlighted;
    kImages.eGrayedOut = eGrayedOut;
    kImages.eFocused = eFocused;
    return kImages;
}

void CGUIButton::StateImages_t::RequestAll()
{
    // ReleaseAll goes over the same five slots, so what one call requests the other releases.
    NImageRequests::Request(eNormal);
    NImageRequests::Request(eHighlighted);
    NImageRequests::Request(ePressed);
    NImageRequests::Request(eGrayedOut);
    NImageRequests::Request(eFocused);
}

void CGUIButton::StateImages_t::ReleaseAll()
{
    NImageRequests::Release(eNormal);
    NImageRequests::Release(eHighlighted);
    NImageRequests::Release(ePressed);
    NImageRequests::Release(eGrayedOut);
    NImageRequests::Release(eFocused);
}

void CGUIButton::StateImages_t::ReplaceAll(const StateImages_t& kNew)
{
    NImageRequests::Replace(eNormal, kNew.eNormal);
    NImageRequests::Replace(ePressed, kNew.ePressed);
    NImageRequests::Replace(eHighlighted, kNew.eHighlighted);
    NImageRequests::Replace(eGrayedOut, kNew.eGrayedOut);
    NImageRequests::Replace(eFocused, kNew.eFocused);
}

void CGUIButton::StateImages_t::Read(const char* const (&apcTags)[5])
{
    CGUIStreamReader& kReader = CGUIStreamReader::GetInstance();
    // Read and Write go through the tags in the same order (normal, highlighted, pressed, grayed
    // out, focused), so each ID lands back in its own slot.
    eNormal = kReader.ReadImageID(apcTags[0]);
    eHighlighted = kReader.ReadImageID(apcTags[1]);
    ePressed = kReader.ReadImageID(apcTags[2]);
    eGrayedOut = kReader.ReadImageID(apcTags[3]);
    eFocused = kReader.ReadImageID(apcTags[4]);
}

void CGUIButton::StateImages_t::Write(const char* const (&apcTags)[5]) const
{
    CGUIStreamWriter& kWriter = CGUIStreamWriter::GetInstance();
    kWriter.WriteImageID(eNormal, apcTags[0]);
    kWriter.WriteImageID(eHighlighted, apcTags[1]);
    kWriter.WriteImageID(ePressed, apcTags[2]);
    kWriter.WriteImageID(eGrayedOut, apcTags[3]);
    kWriter.WriteImageID(eFocused, apcTags[4]);
}

ImageResource_t CGUIButton::StateImages_t::For(const CGUIObject& kObject, bool bFocusFirst) const
{
    // Pressed wins over highlighted, and both win over the rest; bFocusFirst only moves focus
    // ahead of grayed out. For example, a grayed-out and focused object gets eGrayedOut, or
    // eFocused with bFocusFirst. A slot holding 0 is returned as 0.
    if (kObject.IsPressed())
        return ePressed;
    if (kObject.IsHighlighted())
        return eHighlighted;
    if (bFocusFirst && kObject.IsFocussed())
        return eFocused;
    if (kObject.IsGrayedOut())
        return eGrayedOut;
    if (kObject.IsFocussed())
        return eFocused;
    return eNormal;
}

bool CGUIButton::StateImages_t::Holds(ImageResource_t eImageID) const
{
    // 0 counts as no image and is never held.
    return eImageID != 0 && (eImageID == eNormal || eImageID == eHighlighted || eImageID == ePressed ||
                             eImageID == eGrayedOut || eImageID == eFocused);
}

void CGUIButton::DrawImage()
{
    CGfxWrap& kGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    const ImageResource_t eImage = m_kImages.For(*this);
    const float fX = GetAbsXPos();
    const float fY = GetAbsYPos();
    const float fW = GetWidth();
    const float fH = GetHeight();
    switch (m_ubBlitType)
    {
    case BLIT_CENTERED:
        // The image is centred by half the size difference: a button 100 wide with an image 60
        // wide draws at x + 20, and an image larger than the button gets a negative offset.
        kGfx.BlitImg(eImage, fX + (fW - static_cast<float>(kGfx.GetImgWidth(eImage))) * 0.5f,
                     fY + (fH - static_cast<float>(kGfx.GetImgHeight(eImage))) * 0.5f);
        break;
    case BLIT_NINEPATCH_LAYOUT:
    {
        CGUIRect kRect(m_kManualLayout);
        // The manual layout is relative to the button, so it is moved to the button's absolute
        // position.
        kRect.Move(fX, fY);
        kGfx.BlitImgNinePatch(eImage, kRect, m_kNinePatch, 255);
        break;
    }
    case BLIT_NINEPATCH:
        // CGUIRect takes corners here, so the nine-patch spans the whole button.
        kGfx.BlitImgNinePatch(eImage, CGUIRect(fX, fY, fX + fW, fY + fH), m_kNinePatch, 255);
        break;
    case BLIT_TILED:
    {
        const float fIW = static_cast<float>(kGfx.GetImgWidth(eImage));
        const float fIH = static_cast<float>(kGfx.GetImgHeight(eImage));
        // A zero-sized image would keep the tile loops from ever advancing.
        if (fIW <= 0 || fIH <= 0)
            break;
        const unsigned char ubAlpha = GetAlpha();
        // The clip rectangle of the redraw cuts the tiles at the right and bottom edge.
        for (float fTileY = fY; fTileY < fY + fH; fTileY += fIH)
            for (float fTileX = fX; fTileX < fX + fW; fTileX += fIW)
            {
                // An opaque button blits each tile plainly; otherwise each tile is drawn at the
                // object's alpha.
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
    // The image goes first so that the label prints over it.
    DrawImage();
    PrintLabel();
    return true;
}

void CGUIButton::ReadFromStream()
{
    // The current images are released before the record replaces them.
    DeInit();
    const unsigned int uiVersion = ReadStreamingHeader(BUTTON_CLASS_VERSION, BUTTON_OLDEST_CLASS_VERSION);
    CGUIStreamReader& kReader = CGUIStreamReader::GetInstance();
    // The IDs are kept and requested only once the whole record has been read, so
    // that a record failing halfway leaves no request behind.
    StateImages_t kRead;
    if (uiVersion >= 3)
    {
        // From version 3 the base button's fields come first and the own fields sit between
        // comment tags; before that the images come first, under the old tags, and the base comes
        // last.
        CGUIBaseButton::ReadFromStream();
        kReader.DeleteCommentTag("GUIButton");
        kRead.Read(capcImageTags);
        m_kNinePatch.ReadFromStream();
        if (uiVersion >= 4)
        {
            // The stored int is narrowed to unsigned char.
            m_ubBlitType = static_cast<unsigned char>(kReader.ReadInt("ButtonBlitType"));
            kReader.DeleteCommentTag("ManualLayout");
            const float fX = kReader.ReadFloat("X");
            const float fY = kReader.ReadFloat("Y");
            const float fWidth = kReader.ReadFloat("Width");
            const float fHeight = kReader.ReadFloat("Height");
            // The layout is stored as position and size but kept as corners, and WriteToStream
            // turns it back with GetWidth and GetHeight.
            m_kManualLayout = CGUIRect(fX, fY, fX + fWidth, fY + fHeight);
            kReader.DeleteCommentTag("/ManualLayout");
        }
        kReader.DeleteCommentTag("/GUIButton");
    }
    else
    {
        kRead.Read(capcOldImageTags);
        // Of the old layouts, only version 2 has a nine-patch, and before version 4 the blit type
        // and manual layout keep their current values.
        if (uiVersion == 2)
            m_kNinePatch.ReadFromStream();
        CGUIBaseButton::ReadFromStream();
    }
    m_kImages = kRead;
    m_kImages.RequestAll();
}

void CGUIButton::WriteToStream(const bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, CONTROL_CLASS_ID, BUTTON_CLASS_VERSION);
    // Always written in the layout read for version 4 and later, with the base button first and
    // without a class ID of its own.
    CGUIBaseButton::WriteToStream(false);
    CGUIStreamWriter& kWriter = CGUIStreamWriter::GetInstance();
    kWriter.WriteCommentTag("GUIButton");
    m_kImages.Write(capcImageTags);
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
