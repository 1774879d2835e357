/*
 * A push button drawn as a pill in the framework's state colours, with an optional CGUIText child
 * as its label, that hands a click to the command handler when it has a command. The button
 * deletes its label on destruction, in Init and before a stream read supplies a new one. SetWidth
 * and SetHeight change the label's text size by the same amount as the button's. SetValue writes a
 * value's text into the label before passing the value on.
 */
#include "Include/Core/Control/GUIBaseButton.h"

#include "core/GUICommandHandler.h"
#include "core/GUIComponentManager.h"
#include "core/GUIValue.h"
#include "Include/Core/Control/GUIText.h"
#include "comps/eC/code/GUITextIntake.h"
#include "comps/eC/code/GUITrace.h"
#include "resources/GUIFactoryManager.h"
#include "resources/GUIProperties.h"
#include "resources/GUIStreamWriter.h"
#include "wrappers/GfxWrap.h"

#include <new>

namespace
{
// The framework's colours of the button states.
const GlobalProperty_t ceColorStandard = -13;
const GlobalProperty_t ceColorPressed = -12;
const GlobalProperty_t ceColorFocussed = -11;
}  // namespace

// No Init here: a default-made button has no label until SetLabel or a stream read gives it one.
CGUIBaseButton::CGUIBaseButton() : m_pkLabel(nullptr)
{
    SetXMLTag("GUIBaseButton");
}

CGUIBaseButton::CGUIBaseButton(CGUICompositeObject* pkParent, const CGUIRect& kRect, const eC_String& kLabel,
                               NSmartPtr::SharedPtr<CGUICommand> pkCommand, const ObjectHandle_t& uiID)
    : CGUIObject(pkParent, kRect, uiID), m_pkCommand(pkCommand), m_pkLabel(nullptr)
{
    Init(kLabel);
}

CGUIBaseButton::CGUIBaseButton(CGUICompositeObject* pkParent, const float& fX, const float& fY,
                               const float& fWidth, const float& fHeight, const eC_String& kLabel,
                               NSmartPtr::SharedPtr<CGUICommand> pkCommand, const ObjectHandle_t& uiID)
    : CGUIObject(pkParent, fX, fY, fWidth, fHeight, uiID), m_pkCommand(pkCommand), m_pkLabel(nullptr)
{
    Init(kLabel);
}

CGUIBaseButton::~CGUIBaseButton()
{
    delete m_pkLabel;
    m_pkLabel = nullptr;
    m_pkCommand = NSmartPtr::SharedPtr<CGUICommand>();
}

void CGUIBaseButton::Init(const eC_String& kLabel)
{
    // Deleting first also covers Init running on a button that already has a label; an empty text
    // leaves none.
    delete m_pkLabel;
    m_pkLabel = nullptr;
    if (!kLabel.IsEmpty())
        CreateLabel(kLabel, true);
    SetXMLTag("GUIBaseButton");
}

void CGUIBaseButton::CreateLabel(const eC_String& kLabel, bool bCentred)
{
    // The label is made with the button as its parent and deleted through m_pkLabel.
    m_pkLabel = new (std::nothrow) CGUIText(this, kLabel, 0.0f, 0.0f, true);
    if (!m_pkLabel)
    {
        // The button goes on without a label, as one made with an empty text.
        CGUITextIntake::Refuse("CGUIBaseButton::CreateLabel", kLabel.GetLength(), nullptr,
                               "the button has no label.\n");
        return;
    }
    if (bCentred)
        m_pkLabel->SetAligned(CGUIText::VER_ALIGN_CENTER, CGUIText::HOR_ALIGN_CENTER);
}

void CGUIBaseButton::SetLabel(const eC_String& kText)
{
    // A label made here keeps its default alignment, unlike the centred one the constructors make;
    // an unchanged text returns before the redraw.
    if (!m_pkLabel)
        CreateLabel(kText, false);
    else if (m_pkLabel->GetText() != kText)
        m_pkLabel->SetTextString(kText);
    else
        return;
    InvalidateArea();
}

bool CGUIBaseButton::SetValue(const CGUIValue& kValue)
{
    if (m_pkLabel)
    {
        // A value without a text to show leaves the label as it is.
        eC_String kText;
        // The return comes before CGUIObject::SetValue, so such a value is not passed on either; a
        // button without a label passes every value on.
        if (!kValue.TextToShow(kText, "CGUIBaseButton::SetValue"))
            return true;
        m_pkLabel->SetTextString(kText);
        InvalidateArea();
    }
    // The object's own SetValue hands the value on to whoever observes the button.
    CGUIObject::SetValue(kValue);
    return true;
}

bool CGUIBaseButton::DoClick(const float&, const float&)
{
    if (m_pkCommand)
        CGUIComponentManager::GetInstance().GetCommandHandler().Execute(m_pkCommand);
    // The click goes on to the ancestors.
    return false;
}

bool CGUIBaseButton::DoButtonDown(const float&, const float&)
{
    // Down and up only redraw for the pressed look, and return false like DoClick.
    InvalidateArea();
    return false;
}

bool CGUIBaseButton::DoButtonUp(const float&, const float&)
{
    InvalidateArea();
    return false;
}

void CGUIBaseButton::SetWidth(const float& fWidth)
{
    // The label changes by the button's change: a width going from 100 to 80 takes a 90-wide label
    // to 70.
    const float fOld = GetWidth();
    CGUIObject::SetWidth(fWidth);
    if (m_pkLabel)
        m_pkLabel->SetTextWidth(m_pkLabel->GetTextWidth() - (fOld - fWidth));
}

void CGUIBaseButton::SetHeight(const float& fHeight)
{
    const float fOld = GetHeight();
    CGUIObject::SetHeight(fHeight);
    if (m_pkLabel)
        m_pkLabel->SetTextHeight(m_pkLabel->GetTextHeight() - (fOld - fHeight));
}

void CGUIBaseButton::SetDrawingColor(unsigned int uiColor)
{
    CGUIComponentManager::GetInstance().GetGfxWrap().SetForegroundColor(uiColor);
}

void CGUIBaseButton::PrintLabel()
{
    if (m_pkLabel)
        m_pkLabel->PrintText();
}

bool CGUIBaseButton::DoDraw()
{
    CGUIComponentManager& kRegistry = CGUIComponentManager::GetInstance();
    CGfxWrap& kGfx = kRegistry.GetGfxWrap();
    const CGUIProperties& kProperties = kRegistry.GetProperties();
    const float fX = GetAbsXPos();
    const float fY = GetAbsYPos();
    const float fW = GetWidth();
    const float fH = GetHeight();
    // Half the height is the cap radius. Example: a 100 x 20 button at (0, 0) fills x 10 to 90,
    // then draws a 20-wide ellipse at each end, clipped to x 0 to 10 and 90 to 99, which leaves
    // half circles.
    const float fR = fH * 0.5f;

    GlobalProperty_t eColor = ceColorStandard;
    if (IsPressed())
        eColor = ceColorPressed;
    else if (IsHighlighted() || IsFocussed())
        eColor = ceColorFocussed;
    SetDrawingColor(kProperties.GetGlobalColorProperty(eColor));

    // The caller's clip is saved so the cap clipping can be undone before the label prints.
    CGUIRect kSavedClip;
    kGfx.GetCliprect(kSavedClip);
    kGfx.FilledRect(CGUIRect(fX + fR, fY, fX + fW - fR, fY + fH));
    kGfx.SetCliprect(CGUIRect(fX, fY, fX + fR, fY + fH));
    kGfx.Ellipse(CGUIRect(fX, fY, fX + 2 * fR, fY + fH), true);
    // The right end stops one pixel inside the right edge.
    kGfx.SetCliprect(CGUIRect(fX + fW - fR, fY, fX + fW - 1, fY + fH));
    kGfx.Ellipse(CGUIRect(fX + fW - 2 * fR, fY, fX + fW, fY + fH), true);
    kGfx.SetCliprect(kSavedClip);

    // Pressed adds the same pill, 2 pixels smaller on each side, in the focus colour.
    if (IsPressed())
    {
        SetDrawingColor(kProperties.GetGlobalColorProperty(ceColorFocussed));
        kGfx.FilledRect(CGUIRect(fX + fR, fY + 2, fX + fW - fR, fY + fH - 2));
        kGfx.SetCliprect(CGUIRect(fX + 2, fY + 2, fX + fR, fY + fH - 2));
        kGfx.Ellipse(CGUIRect(fX + 2, fY + 2, fX + 2 * fR - 2, fY + fH - 2), true);
        kGfx.SetCliprect(CGUIRect(fX + fW - fR, fY + 2, fX + fW - 2, fY + fH - 2));
        kGfx.Ellipse(CGUIRect(fX + fW - 2 * fR + 2, fY + 2, fX + fW - 2, fY + fH - 2), true);
        kGfx.SetCliprect(kSavedClip);
    }
    // The label prints last, over the shapes.
    PrintLabel();
    return true;
}

void CGUIBaseButton::ReadFromStream()
{
    // The old label is deleted because the record brings its own, or none when LoadTextFromStream
    // returns null.
    delete m_pkLabel;
    m_pkLabel = nullptr;
    const unsigned int uiVersion = ReadStreamingHeader(BASEBUTTON_CLASS_VERSION, BASEBUTTON_OLDEST_CLASS_VERSION);
    CGUIFactoryManager& kFactories = CGUIComponentManager::GetInstance().GetFactoryManager();
    // Version 1 keeps the object data after the command and label, later versions before them.
    if (uiVersion >= 2)
        CGUIObject::ReadFromStream();
    m_pkCommand = kFactories.LoadCommandFromStream();
    m_pkLabel = kFactories.LoadTextFromStream();
    if (m_pkLabel)
        m_pkLabel->SetParent(this);
    if (uiVersion < 2)
        CGUIObject::ReadFromStream();
}

void CGUIBaseButton::WriteToStream(const bool bWriteClassID)
{
    // Newest layout: object data, command, label.
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, CONTROL_CLASS_ID, BASEBUTTON_CLASS_VERSION);
    CGUIObject::WriteToStream(false);
    CGUIStreamWriter& kWriter = CGUIStreamWriter::GetInstance();
    kWriter.WriteCommandToFile(m_pkCommand);
    kWriter.WriteTextToFile(m_pkLabel);
    WriteStreamingFooter(bWriteClassID);
}
