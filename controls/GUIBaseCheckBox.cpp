/*
 * A check box on top of the base button. A click flips m_bSelected before the button's command
 * runs, and each real change of the selection redraws and notifies the selection subject's
 * observers and, if there is one, a data pool connector. Drawing places an icon by the layout,
 * draws a framed box with a shadowed check mark or a nine-patch image from CGUIToggleImages, then
 * fits the label beside the icon and prints it. CalculateIconRect caches its result in
 * m_kIconRect, which label placement reads, so each draw computes the icon before the label.
 */
#include "Include/Core/Control/GUIBaseCheckBox.h"

#include "controls/GUIToggleImages.h"
#include "core/GUIComponentManager.h"
#include "core/GUIValue.h"
#include "Include/Core/Control/GUIText.h"
#include "resources/DataPoolConnector.h"
#include "resources/GUIProperties.h"
#include "resources/GUIStreamReader.h"
#include "resources/GUIStreamWriter.h"
#include "wrappers/GfxWrap.h"

namespace
{
const GlobalProperty_t ceColorStandard = -13;
const GlobalProperty_t ceColorPressed = -12;
const GlobalProperty_t ceColorFocussed = -11;
// The width of the check mark's lines.
const GlobalProperty_t ceCheckMarkWidth = -18;

// Shrinks every side by fBy: (0, 0, 20, 20) by 2 gives (2, 2, 18, 18).
CGUIRect Inset(const CGUIRect& kRect, float fBy)
{
    return CGUIRect(kRect.GetX1() + fBy, kRect.GetY1() + fBy, kRect.GetX2() - fBy, kRect.GetY2() - fBy);
}
}  // namespace

CGUIBaseCheckBox::CGUIBaseCheckBox() : m_ubLayout(LAYOUT_LEFT), m_bSelected(false)
{
    SetXMLTag("GUIBaseCheckBox");
}

// An empty label text, so the button makes no label, and no command.
CGUIBaseCheckBox::CGUIBaseCheckBox(CGUICompositeObject* pkParent, const CGUIRect& kRect, const bool& bSelected,
                                   const ObjectHandle_t& uiID)
    : CGUIBaseButton(pkParent, kRect, "", NSmartPtr::SharedPtr<CGUICommand>(), uiID),
      m_ubLayout(LAYOUT_LEFT),
      m_bSelected(bSelected)
{
    SetXMLTag("GUIBaseCheckBox");
}

CGUIBaseCheckBox::~CGUIBaseCheckBox() {}

// Same order as the button's drawing: pressed, then highlight or focus, then standard.
GlobalProperty_t CGUIBaseCheckBox::StateColor(const CGUIObject& kObject)
{
    if (kObject.IsPressed())
        return ceColorPressed;
    if (kObject.IsHighlighted() || kObject.IsFocussed())
        return ceColorFocussed;
    return ceColorStandard;
}

void CGUIBaseCheckBox::SetSelected(bool bSelected)
{
    // Only a real change redraws and notifies; the subject's observers hear of it first, then the
    // connector.
    if (bSelected == m_bSelected)
        return;
    m_bSelected = bSelected;
    InvalidateArea();
    const CGUIValue kValue(bSelected);
    m_kSelectionSubject.NotifyObservers(kValue, this, 0, 0);
    if (CDataPoolConnector* pkConnector = FindDataPoolConnector())
        pkConnector->NotifyObservers(kValue, this, 0, 0);
}

bool CGUIBaseCheckBox::SetValue(const CGUIValue& kValue)
{
    // After SetSelected, the connector also hears kValue as given, whether or not the selection
    // changed.
    SetSelected(kValue.ToBool());
    if (CDataPoolConnector* pkConnector = FindDataPoolConnector())
        pkConnector->NotifyObservers(kValue, this, 0, 0);
    return true;
}

void CGUIBaseCheckBox::SetCheckBoxLayout(CheckBoxLayout_t eLayout)
{
    if (eLayout == m_ubLayout)
        return;
    m_ubLayout = eLayout;
    InvalidateArea();
}

bool CGUIBaseCheckBox::DoClick(const float& fX, const float& fY)
{
    // The selection flips before the button's DoClick runs the command.
    SetSelected(!IsSelected());
    return CGUIBaseButton::DoClick(fX, fY);
}

CGUIRect CGUIBaseCheckBox::CalculateIconRect()
{
    const float fW = GetWidth();
    const float fH = GetHeight();
    CGUIRect kIcon = m_kIconRect;
    // Positions are relative to the control. Left and right layouts make a square of the shorter
    // side, aligned to the top: 120 x 20 gives (0, 0, 20, 20) or (100, 0, 120, 20).
    switch (m_ubLayout)
    {
    case LAYOUT_LEFT:
    case LAYOUT_RIGHT:
    {
        const float fSide = fW > fH ? fH : fW;
        kIcon = CGUIRect(0, 0, fSide, fSide);
        if (m_ubLayout == LAYOUT_RIGHT)
            kIcon.MoveTo(fW - fSide, 0);
        break;
    }
    // Centred layouts keep the size already in m_kIconRect, which the left and right layouts
    // overwrite with their square. A 16 x 16 icon in a 120 x 20 control goes to (0, 2) or (104,
    // 2).
    case LAYOUT_LEFT_CENTERED:
    case LAYOUT_RIGHT_CENTERED:
        kIcon.MoveTo(m_ubLayout == LAYOUT_LEFT_CENTERED ? 0 : fW - kIcon.GetWidth(),
                     (fH - kIcon.GetHeight()) / 2);
        break;
    case LAYOUT_WHOLE:
        kIcon = CGUIRect(0, 0, fW, fH);
        break;
    default:
        break;
    }
    m_kIconRect = kIcon;
    return kIcon;
}

CGUIRect CGUIBaseCheckBox::CalculateLabelRect(const CGUIRect& kIcon)
{
    const CGUIText* pkLabel = GetLabel();
    if (!pkLabel)
        return CGUIRect(0, 0, 0, 0);
    // These are the starting values for the whole and unknown layouts: the label's own place and
    // width.
    float fLeft = pkLabel->GetRelXPos();
    float fRight = fLeft + pkLabel->GetTextWidth();
    switch (m_ubLayout)
    {
    case LAYOUT_LEFT:
    case LAYOUT_LEFT_CENTERED:
        // The label takes the rest of the width beside the icon, LABEL_GAP away from it; its top
        // and height stay the label's own.
        fLeft = kIcon.GetWidth() + LABEL_GAP;
        fRight = GetWidth();
        break;
    case LAYOUT_RIGHT:
    case LAYOUT_RIGHT_CENTERED:
        fLeft = 0;
        fRight = GetWidth() - kIcon.GetWidth() - LABEL_GAP;
        break;
    default:
        break;
    }
    const float fTop = pkLabel->GetRelYPos();
    return CGUIRect(fLeft, fTop, fRight, fTop + pkLabel->GetTextHeight());
}

void CGUIBaseCheckBox::PlaceAndPrintLabel()
{
    CGUIText* pkLabel = GetLabel();
    if (!pkLabel)
        return;
    // Reads the rectangle cached by the last icon calculation, so callers compute the icon first
    // in the same draw.
    const CGUIRect kRect = CalculateLabelRect(m_kIconRect);
    if (pkLabel->GetRelXPos() != kRect.GetX1() || pkLabel->GetRelYPos() != kRect.GetY1())
    {
        pkLabel->SetRelXPos(kRect.GetX1());
        pkLabel->SetRelYPos(kRect.GetY1());
    }
    if (pkLabel->GetTextWidth() != kRect.GetWidth() || pkLabel->GetTextHeight() != kRect.GetHeight())
    {
        pkLabel->SetTextWidth(kRect.GetWidth());
        pkLabel->SetTextHeight(kRect.GetHeight());
    }
    pkLabel->PrintText();
}

bool CGUIBaseCheckBox::DoDraw()
{
    CGUIComponentManager& kRegistry = CGUIComponentManager::GetInstance();
    CGfxWrap& kGfx = kRegistry.GetGfxWrap();
    const CGUIProperties& kProperties = kRegistry.GetProperties();
    const CGUIRect kIcon = CalculateAbsoluteIconRect();
    SetDrawingColor(kProperties.GetGlobalColorProperty(StateColor(*this)));
    // The icon fills in the state colour, then a dark grey fill 2 pixels inside leaves a 2-pixel
    // frame.
    kGfx.FilledRect(kIcon);
    kGfx.SetForegroundColor(55, 55, 55, 255);
    kGfx.FilledRect(Inset(kIcon, 2));
    if (m_bSelected)
    {
        // The width stays for whatever draws next: line drawers set their own.
        kGfx.SetLineWidth(static_cast<float>(kProperties.GetGlobalIntegerProperty(ceCheckMarkWidth)));
        // Example: icon (0, 0, 20, 20) insets to (4, 4, 16, 16), and the mark runs from (4, 10) to
        // (7, 16) to (16, 4).
        const CGUIRect kMark = Inset(kIcon, 4);
        const float fX1 = kMark.GetX1();
        const float fY1 = (kMark.GetY1() + kMark.GetY2()) / 2;
        const float fX2 = kMark.GetX1() + kMark.GetWidth() / 4;
        const float fY2 = kMark.GetY2();
        const float fX3 = kMark.GetX2();
        const float fY3 = kMark.GetY1();
        // The shadow 2 pixels below the mark.
        SetDrawingColor(kProperties.GetGlobalColorProperty(ceColorStandard));
        kGfx.Line(CGUIRect(fX1, fY1 + 2, fX2, fY2 + 2));
        kGfx.Line(CGUIRect(fX2, fY2 + 2, fX3, fY3 + 2));
        SetDrawingColor(kProperties.GetGlobalColorProperty(ceColorFocussed));
        kGfx.Line(CGUIRect(fX1, fY1, fX2, fY2));
        kGfx.Line(CGUIRect(fX2, fY2, fX3, fY3));
    }
    PlaceAndPrintLabel();
    return true;
}

CGUIRect CGUIBaseCheckBox::CalculateAbsoluteIconRect()
{
    CGUIRect kIcon = CalculateIconRect();
    kIcon.Move(GetAbsXPos(), GetAbsYPos());
    return kIcon;
}

bool CGUIBaseCheckBox::DrawImages(const CGUIToggleImages& kImages)
{
    // The image kImages.For gives for this box fills the icon rectangle as a nine-patch; the label
    // is then placed as in DoDraw.
    CGUIComponentManager::GetInstance().GetGfxWrap().BlitImgNinePatch(kImages.For(*this), CalculateAbsoluteIconRect(),
                                                                       kImages.kNinePatch, 255);
    PlaceAndPrintLabel();
    return true;
}

void CGUIBaseCheckBox::ReadFromStream()
{
    const unsigned int uiVersion =
        ReadStreamingHeader(BASECHECKBOX_CLASS_VERSION, BASECHECKBOX_OLDEST_CLASS_VERSION);
    CGUIStreamReader& kReader = CGUIStreamReader::GetInstance();
    // From version 3 on the button data is read first, with comment tags from 4 on; version 2
    // reads the icon rectangle between IconRect tags and the button data last.
    if (uiVersion >= 3)
    {
        CGUIBaseButton::ReadFromStream();
        if (uiVersion >= 4)
            kReader.DeleteCommentTag("GUIBaseCheckBox");
    }
    // Stored as read: a record tells nobody.
    m_bSelected = kReader.ReadBool("Selected");
    // Version 1 returns before the layout and icon rectangle, which keep their values, and never
    // reads button data, so the command and label stay as they were.
    if (uiVersion == 1)
    {
        // The oldest record has neither command nor label.
        CGUIObject::ReadFromStream();
        return;
    }
    m_ubLayout = static_cast<unsigned char>(kReader.ReadInt("CheckBoxLayout"));
    if (uiVersion == 2)
        kReader.DeleteCommentTag("IconRect");
    m_kIconRect.ReadFromStream();
    if (uiVersion == 2)
    {
        kReader.DeleteCommentTag("/IconRect");
        CGUIBaseButton::ReadFromStream();
    }
    if (uiVersion >= 4)
        kReader.DeleteCommentTag("/GUIBaseCheckBox");
}

void CGUIBaseCheckBox::WriteToStream(const bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, CONTROL_CLASS_ID, BASECHECKBOX_CLASS_VERSION);
    // Button data first (object, command, label), then the check box fields between comment tags,
    // in the order of the version 4 read.
    CGUIBaseButton::WriteToStream(false);
    CGUIStreamWriter& kWriter = CGUIStreamWriter::GetInstance();
    kWriter.WriteCommentTag("GUIBaseCheckBox");
    kWriter.WriteBool(m_bSelected, "Selected");
    kWriter.WriteInt(m_ubLayout, "CheckBoxLayout");
    m_kIconRect.WriteToStream();
    kWriter.WriteCommentTag("/GUIBaseCheckBox");
    WriteStreamingFooter(bWriteClassID);
}
