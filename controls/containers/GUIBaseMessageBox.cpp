/*
 * Builds a message box from child controls that can be dragged and closed. When a modal box is
 * requested and a parent exists, the box covers the whole parent with a translucent dark layer and
 * puts its content in an inner composite at the requested rectangle; otherwise the box itself is
 * the content. The content holds a white background, a centered text field and an OK button
 * beneath it, and the box is drawn above its siblings and takes the focus. Button down records a
 * grab offset that DoDrag uses to move the content inside the parent, and a click while the OK
 * button is pressed deletes the box.
 */
#include "Include/Core/Control/GUIBaseMessageBox.h"

#include "Include/Core/Control/GUIBaseButton.h"
#include "Include/Core/Control/GUIBaseTextField.h"
#include "Include/Core/Control/GUIGeometryObject.h"
#include "Include/Core/Control/GUIText.h"
#include "core/GUIComponentManager.h"
#include "core/GUIEventHandler.h"

namespace
{
const unsigned int cuiDarkLayerColor = 0x66222222u;
const unsigned int cuiBackgroundColor = 0xFFFFFFFFu;
const unsigned int cuiTextColor = 0xFF000000u;
const float cfButtonWidth = 100.0f;
const float cfButtonHeight = 30.0f;
// The button's top lies this far above the content's bottom edge.
const float cfButtonArea = 40.0f;

// Changes the text of a part the box may lack (a streamed box has neither text
// field nor, perhaps, button) and repaints the part.
template <typename Holder_t, typename Change_t>
void ChangeLabel(Holder_t* pkHolder, Change_t fnChange)
{
    if (!pkHolder || !pkHolder->GetLabel())
        return;
    fnChange(*pkHolder->GetLabel());
    pkHolder->InvalidateArea();
}
}  // namespace

CGUIBaseMessageBox::CGUIBaseMessageBox(CGUICompositeObject* pkParent, const float& fX, const float& fY,
                                       const float& fWidth, const float& fHeight, const eC_String& kText,
                                       const bool& bModal, const ObjectHandle_t& uiID)
    : CGUICompositeObject(pkParent, fX, fY, fWidth, fHeight, uiID)
{
    // Init runs before SetText because the text goes into the text field that Init creates.
    Init(fX, fY, fWidth, fHeight, bModal);
    SetText(kText);
}

CGUIBaseMessageBox::CGUIBaseMessageBox()
{
    // The default box has no parent, so it is never modal; its 100 x 100 content puts the button
    // at (0, 60) and gives the text field 100 x 60.
    Init(0.0f, 0.0f, 100.0f, 100.0f, false);
}

void CGUIBaseMessageBox::Init(const float& fX, const float& fY, const float& fWidth, const float& fHeight,
                              bool bModal)
{
    SetXMLTag("GUIBaseMessageBox");
    m_pkContent = this;
    CGUICompositeObject* pkParent = GetParent();
    // A modal box needs a parent to cover; without one the request is dropped.
    m_bModal = bModal && pkParent != nullptr;
    if (m_bModal)
    {
        SetRelXPos(0.0f);
        SetRelYPos(0.0f);
        SetWidth(pkParent->GetWidth());
        SetHeight(pkParent->GetHeight());
        // The dark layer covers the whole box, which now has the parent's size.
        new CGUIGeometryObject(this, 0.0f, 0.0f, GetWidth(), GetHeight(), cuiDarkLayerColor,
                               CGUIGeometryObject::PS_RECTANGLE, 0.0f, true);
        m_pkContent = new CGUICompositeObject(this, fX, fY, fWidth, fHeight, 0);
        if (m_pkContent == nullptr)
        {
            m_pkContent = this;
            m_bModal = false;
        }
    }
    // The layout follows the content's size: at 300 x 200 the button sits at ((300-100)/2, 200-40)
    // = (100, 160) and the text field spans 300 x 160, ending where the button area starts.
    const float fContentWidth = m_pkContent->GetWidth();
    const float fContentHeight = m_pkContent->GetHeight();
    m_pkBackground = new CGUIGeometryObject(m_pkContent, 0.0f, 0.0f, fContentWidth, fContentHeight,
                                            cuiBackgroundColor, CGUIGeometryObject::PS_RECTANGLE, 1.0f, true);
    m_pkOKButton = new CGUIBaseButton(m_pkContent, (fContentWidth - cfButtonWidth) / 2.0f,
                                      fContentHeight - cfButtonArea, cfButtonWidth, cfButtonHeight, "OK",
                                      NSmartPtr::SharedPtr<CGUICommand>(), 0);
    m_pkTextField = new CGUIBaseTextField(m_pkContent, 0.0f, 0.0f, fContentWidth, fContentHeight - cfButtonArea,
                                          "", true, 0u);
    if (m_pkTextField && m_pkTextField->GetLabel())
    {
        CGUIText* pkText = m_pkTextField->GetLabel();
        pkText->SetTextColor(cuiTextColor, cuiTextColor, cuiTextColor, cuiTextColor);
        pkText->SetAligned(CGUIText::VER_ALIGN_CENTER, CGUIText::HOR_ALIGN_CENTER);
    }
    if (pkParent)
        pkParent->DrawOnTop(this);
    // Composites refuse the focus by default; the box must hold it to keep
    // others from taking it while it is open.
    CGUIObject::SetFocussable(true);
    RequestFocus();
}

void CGUIBaseMessageBox::SetBackgroundColor(unsigned int uiARGB)
{
    if (!m_pkBackground)
        return;
    m_pkBackground->SetColor(uiARGB);
    m_pkBackground->InvalidateArea();
}

void CGUIBaseMessageBox::SetTextFont(const FontResource_t& eFont)
{
    ChangeLabel(m_pkTextField, [&](CGUIText& kText) { kText.SetFont(eFont); });
}

void CGUIBaseMessageBox::SetText(const eC_String& kText)
{
    ChangeLabel(m_pkTextField, [&](CGUIText& kLabel) { kLabel.SetTextString(kText); });
}

void CGUIBaseMessageBox::SetButtonFont(const FontResource_t& eFont)
{
    ChangeLabel(m_pkOKButton, [&](CGUIText& kText) { kText.SetFont(eFont); });
}

bool CGUIBaseMessageBox::DoButtonDown(const float& fX, const float& fY)
{
    // The grab point is stored relative to the content, so DoDrag can keep that same point under
    // the pointer.
    m_fGrabX = fX - m_pkContent->GetAbsXPos();
    m_fGrabY = fY - m_pkContent->GetAbsYPos();
    return true;
}

bool CGUIBaseMessageBox::DoDrag(const float&, const float&, const float& fX, const float& fY)
{
    CGUICompositeObject* pkParent = GetParent();
    if (!pkParent || !m_pkContent)
        return false;
    // Positions are computed against the box's parent; in the modal case the content's parent is
    // the box, which sits at (0, 0) with the parent's size, so the two coordinate systems agree.
    float fNewX = fX - pkParent->GetAbsXPos() - m_fGrabX;
    float fNewY = fY - pkParent->GetAbsYPos() - m_fGrabY;
    if (fNewX < 0.0f)
        fNewX = 0.0f;
    if (fNewY < 0.0f)
        fNewY = 0.0f;
    // Clamping keeps the content inside the parent. Example: parent 400 wide at x 0, content 300
    // wide, pointer at 350 with grab 20 gives 330, which is pulled back to 100.
    if (fNewX + m_pkContent->GetWidth() >= pkParent->GetWidth())
        fNewX = pkParent->GetWidth() - m_pkContent->GetWidth();
    if (fNewY + m_pkContent->GetHeight() >= pkParent->GetHeight())
        fNewY = pkParent->GetHeight() - m_pkContent->GetHeight();
    // An unchanged position causes no repaint.
    if (fNewX == m_pkContent->GetRelXPos() && fNewY == m_pkContent->GetRelYPos())
        return true;
    // Invalidating before and after the move repaints both the area left and the area entered.
    m_pkContent->InvalidateArea();
    m_pkContent->SetRelXPos(fNewX);
    m_pkContent->SetRelYPos(fNewY);
    m_pkContent->InvalidateArea();
    return true;
}

bool CGUIBaseMessageBox::DoClick(const float&, const float&)
{
    if (m_pkOKButton && CGUIComponentManager::GetInstance().GetEventHandler().GetPressedObject() == m_pkOKButton)
    {
        // The box is gone after this line: nothing of it may be touched, and the
        // event handler learns of the deletion and stops the chain.
        delete this;
    }
    return true;
}

void CGUIBaseMessageBox::ReadFromStream()
{
    ReadStreamingHeader(BASEMESSAGEBOX_CLASS_VERSION, BASEMESSAGEBOX_OLDEST_CLASS_VERSION);
    // The composite's record first removes every child built by the constructor.
    m_pkBackground = nullptr;
    m_pkTextField = nullptr;
    m_pkOKButton = nullptr;
    m_pkContent = this;
    m_bModal = false;
    CGUICompositeObject::ReadFromStream();
    m_pkOKButton = dynamic_cast<CGUIBaseButton*>(GetChild(0));
}

void CGUIBaseMessageBox::WriteToStream(const bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, CONTROL_CLASS_ID, BASEMESSAGEBOX_CLASS_VERSION);
    // Only the composite's record is written; modality and the part pointers are not stored.
    CGUICompositeObject::WriteToStream(false);
    WriteStreamingFooter(bWriteClassID);
}
