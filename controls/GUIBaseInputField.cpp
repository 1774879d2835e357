/*
 * Implements an input field as a composite with one child edit set in by a border. Until editing
 * starts, the edit is neither focusable nor hit, so clicks, keys and focus reach the field. A
 * click inside the edit, focus on the field itself, or a character key calls StartEditing: it
 * hands focus to the edit, selects all and notifies the input-started observers. When focus leaves
 * both, LoseFocus turns the edit back and reports the text to the input-finished observers and to
 * any data pool connector. Streaming stores the composite's children and then the command, and
 * afterwards looks up the edit again as child 0.
 */
#include "Include/Core/Control/GUIBaseInputField.h"

#include "controls/GUIBiDiHelper.h"
#include "core/GUIClipboard.h"
#include "core/GUICommandHandler.h"
#include "core/GUIComponentManager.h"
#include "core/GUIEventHandler.h"
#include "Include/Core/Control/GUIEditableText.h"
#include "resources/DataPoolConnector.h"
#include "resources/GUIDataPool.h"
#include "resources/GUIFactoryManager.h"
#include "resources/GUIProperties.h"
#include "resources/GUIStreamWriter.h"
#include "wrappers/GfxWrap.h"

namespace
{
// Global colour properties of the frame.
const GlobalProperty_t ceGrayedInnerColor = -5;
const GlobalProperty_t ceInnerColor = -10;
const GlobalProperty_t ceFocusColor = -11;
const GlobalProperty_t ceStandardColor = -13;

// Returns the event handler's focussed object; GetFocus and LoseFocus use it to tell focus on the
// field itself from focus passed down to the edit.
CGUIObject* FocussedObject()
{
    return CGUIComponentManager::GetInstance().GetEventHandler().GetFocussedObject();
}
}  // namespace

// Leaves m_pkEdit null; here the edit comes from Init, or from TakeEdit after streaming.
CGUIBaseInputField::CGUIBaseInputField() : m_pkEdit(nullptr)
{
    CGUIObject::SetFocussable(true);
    SetDisabled(false);
    SetXMLTag("GUIBaseInputField");
}

CGUIBaseInputField::CGUIBaseInputField(CGUICompositeObject* pkParent, const float& fX, const float& fY,
                                       const float& fWidth, const float& fHeight, const eC_String& kText,
                                       CGUIEdit::AcceptedChars_t eAccepted, const ObjectHandle_t& uiID)
    : CGUICompositeObject(pkParent, fX, fY, fWidth, fHeight, uiID), m_pkEdit(nullptr)
{
    SetDisabled(false);
    Init(kText, eAccepted);
}

CGUIBaseInputField::~CGUIBaseInputField()
{
    // Drops this field's share of the command.
    m_pkCommand = NSmartPtr::SharedPtr<CGUICommand>();
}

void CGUIBaseInputField::Init(const eC_String& kText, CGUIEdit::AcceptedChars_t eAccepted)
{
    CGUIObject::SetFocussable(true);
    m_pkCommand = NSmartPtr::SharedPtr<CGUICommand>();
    // The edit is inset by 2 on every side: a 100 x 30 field gives an edit at (2, 2) of 96 x 26.
    m_pkEdit = new CGUIEdit(this, 2.0f, 2.0f, GetWidth() - 4.0f, GetHeight() - 4.0f, kText, eAccepted, 0);
    // Not focusable and click-through, so touches and focus land on the field until StartEditing
    // switches both.
    m_pkEdit->SetFocussable(false);
    m_pkEdit->SetClickThrough(true);
    SetXMLTag("GUIBaseInputField");
}

CGUIEditableText* CGUIBaseInputField::GetLabel() const
{
    return m_pkEdit ? m_pkEdit->GetLabel() : nullptr;
}

CGUIValue CGUIBaseInputField::TextValue() const
{
    const CGUIEditableText* pkText = GetLabel();
    if (!pkText)
        return CGUIValue(eC_String(""), CGUIValue::VALUE_STRING);
    // The characters as typed, also of right-to-left text shown in display order.
    return CGUIValue(pkText->GetPassword(), CGUIValue::VALUE_STRING);
}

void CGUIBaseInputField::SetText(const eC_String& kText)
{
    // The current text is compared first, so an unchanged text is not set again.
    if (m_pkEdit && TextValue().ToString() != kText)
        m_pkEdit->SetTextString(kText);
}

void CGUIBaseInputField::StartEditing()
{
    // An edit that already has focus means editing is under way; returning keeps the selection and
    // sends no second input-started notification.
    if (!m_pkEdit || m_pkEdit->IsFocussed())
        return;
    m_pkEdit->SetClickThrough(false);
    m_pkEdit->SetFocussable(true);
    m_pkEdit->RequestFocus();
    if (CGUIEditableText* pkText = GetLabel())
        pkText->SelectAll();
    m_pkEdit->EnsureCursorVisible();
    // Observers get the text as it stands when editing begins.
    m_kInputStarted.NotifyObservers(TextValue(), this, 0, 0);
}

bool CGUIBaseInputField::DoButtonDown(const float& fX, const float& fY)
{
    if (!IsFocussable() || !m_pkEdit)
        return false;
    // Absolute rect, compared with absolute pointer coordinates; an edit spanning x 2 to 98
    // accepts 97.9 but rejects 98.
    const CGUIRect kEdit = m_pkEdit->GetCurrentAbsRect();
    // The right and bottom edges lie outside.
    if (fX < kEdit.GetX1() || fY < kEdit.GetY1() || fX >= kEdit.GetX2() || fY >= kEdit.GetY2())
        return false;
    StartEditing();
    return true;
}

void CGUIBaseInputField::GetFocus()
{
    // The focus that came down to the edit starts nothing here.
    if (FocussedObject() != this || !GetLabel())
        return;
    // Selects before StartEditing, which returns early if the edit is already focussed.
    GetLabel()->SelectAll();
    StartEditing();
    InvalidateArea();
}

void CGUIBaseInputField::LoseFocus()
{
    // StartEditing's RequestFocus moves focus to the edit and so makes the field lose it;
    // returning here keeps that hand-over from ending the editing it just began.
    if (!m_pkEdit || FocussedObject() == m_pkEdit)
        return;
    // The edit goes back to its idle state, so the next touch reaches the field again.
    m_pkEdit->SetFocussable(false);
    m_pkEdit->SetClickThrough(true);
    if (CGUIEditableText* pkText = GetLabel())
        pkText->ResetSelection();
    const CGUIValue kValue(TextValue());
    m_kInputFinished.NotifyObservers(kValue, this, 0, 0);
    // The finished value goes to the field's observers first, then to the data pool connector if
    // one is found.
    if (CDataPoolConnector* pkConnector = FindDataPoolConnector())
        pkConnector->NotifyObservers(kValue, this, 0, 0);
    InvalidateArea();
}

bool CGUIBaseInputField::DoKeyDown(const GUIKeyIdentifier_t& eKeyID, const unsigned int&)
{
    if (eKeyID == KEYID_ENTER)
    {
        // Enter is consumed even when no command is set.
        if (m_pkCommand)
            CGUIComponentManager::GetInstance().GetCommandHandler().Execute(m_pkCommand);
        return true;
    }
    // A character key starts editing but returns false, so the key is not counted as handled here.
    if (eKeyID >= KEYID_FIRST_CHARACTER && eKeyID <= KEYID_LAST_CHARACTER)
    {
        StartEditing();
        return false;
    }
    if (!m_pkEdit)
        return false;
    CGUIClipboard& kClipboard = CGUIComponentManager::GetInstance().GetClipboard();
    switch (eKeyID)
    {
    // Delete is consumed and does nothing at this level.
    case KEYID_DELETE:
        return true;
    case KEYID_SELECT_ALL:
        if (CGUIEditableText* pkText = GetLabel())
            pkText->SelectAll();
        m_pkEdit->InvalidateArea();
        return true;
    // Copy, paste and cut go through the component manager's clipboard and the edit's selection.
    case KEYID_COPY:
        kClipboard.PutString(m_pkEdit->GetSelectedTextString());
        return true;
    case KEYID_PASTE:
        m_pkEdit->InsertTextString(kClipboard.GetString());
        return true;
    case KEYID_CUT:
        kClipboard.PutString(m_pkEdit->DeleteSelectedTextString());
        return true;
    default:
        return false;
    }
}

bool CGUIBaseInputField::DoKeyUp(const GUIKeyIdentifier_t&, const unsigned int&)
{
    // Every key release is reported as handled.
    return true;
}

void CGUIBaseInputField::SetBorderWidth(float fBorder)
{
    if (!m_pkEdit)
        return;
    // A border of 3 on a 100 x 30 field puts the edit at (3, 3) with size 94 x 24.
    m_pkEdit->SetRelXPos(fBorder);
    m_pkEdit->SetRelYPos(fBorder);
    m_pkEdit->SetWidth(GetWidth() - 2.0f * fBorder);
    m_pkEdit->SetHeight(GetHeight() - 2.0f * fBorder);
}

void CGUIBaseInputField::SetWidth(const float& fWidth)
{
    // The change is applied to the edit before the base call, while GetWidth still returns the old
    // width: a field going from 100 to 120 takes its edit from 96 to 116, keeping the border.
    if (m_pkEdit)
        m_pkEdit->SetWidth(m_pkEdit->GetWidth() + (fWidth - GetWidth()));
    CGUICompositeObject::SetWidth(fWidth);
}

void CGUIBaseInputField::SetHeight(const float& fHeight)
{
    if (m_pkEdit)
        m_pkEdit->SetHeight(m_pkEdit->GetHeight() + (fHeight - GetHeight()));
    CGUICompositeObject::SetHeight(fHeight);
}

bool CGUIBaseInputField::SetValue(const CGUIValue& kValue)
{
    if (CGUIEditableText* pkText = GetLabel())
    {
        // A value without a text to show leaves the field as it is.
        eC_String kText;
        // When TextToShow fails, the call returns true at once; the text stays and the connector
        // is not notified.
        if (!kValue.TextToShow(kText, "CGUIBaseInputField::SetValue"))
            return true;
        pkText->SetTextString(kText);
        InvalidateArea();
    }
    if (CDataPoolConnector* pkConnector = FindDataPoolConnector())
        pkConnector->NotifyObservers(kValue, this, 0, 0);
    return true;
}

void CGUIBaseInputField::RemoveObject(CGUIObject* pkObject)
{
    // Clears the pointer when the edit itself is removed, so later calls see no edit.
    if (pkObject && pkObject == m_pkEdit)
        m_pkEdit = nullptr;
    CGUICompositeObject::RemoveObject(pkObject);
}

bool CGUIBaseInputField::DoDraw()
{
    CGfxWrap& kGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    const CGUIProperties& kProperties = CGUIComponentManager::GetInstance().GetProperties();
    const CGUIRect kRect = GetAbsRect();
    // The outer rect is drawn in the focus or standard colour, then the rect inset by 1 in the
    // inner colour, leaving a one-pixel frame.
    kGfx.SetForegroundColor(
        kProperties.GetGlobalColorProperty(IsHighlighted() || IsFocussed() ? ceFocusColor : ceStandardColor));
    kGfx.FilledRect(kRect);
    kGfx.SetForegroundColor(kProperties.GetGlobalColorProperty(IsGrayedOut() ? ceGrayedInnerColor : ceInnerColor));
    kGfx.FilledRect(CGUIRect(kRect.GetX1() + 1.0f, kRect.GetY1() + 1.0f, kRect.GetX2() - 1.0f, kRect.GetY2() - 1.0f));
    return true;
}

void CGUIBaseInputField::ReadFromStream()
{
    // Version 2 and later store the composite first and then the command, as WriteToStream does;
    // older records store the command first.
    const unsigned int uiVersion = ReadStreamingHeader(BASEINPUTFIELD_CLASS_VERSION, 0);
    CGUIFactoryManager& kFactories = CGUIComponentManager::GetInstance().GetFactoryManager();
    // Both are cleared before reading, so a failed read leaves no old edit or command behind.
    m_pkEdit = nullptr;
    m_pkCommand = NSmartPtr::SharedPtr<CGUICommand>();
    try
    {
        if (uiVersion >= 2)
        {
            CGUICompositeObject::ReadFromStream();
            m_pkCommand = kFactories.LoadCommandFromStream();
        }
        else
        {
            m_pkCommand = kFactories.LoadCommandFromStream();
            CGUICompositeObject::ReadFromStream();
        }
    }
    catch (...)
    {
        // A record that fails halfway may leave the field in the dialog: it still
        // takes keys and touches.
        TakeEdit();
        throw;
    }
    // The data pool update is fetched only when the edit came from the stream, not when TakeEdit
    // had to create a new one.
    if (TakeEdit())
    {
        if (CDataPoolConnector* pkConnector = FindDataPoolConnector())
            CGUIDataPool::GetUpdate(pkConnector);
    }
}

bool CGUIBaseInputField::TakeEdit()
{
    // The edit is expected as the first child; any other type at index 0 counts as missing.
    m_pkEdit = dynamic_cast<CGUIEdit*>(GetChild(0));
    if (m_pkEdit)
    {
        // A streamed edit is made click-through, as Init does for a new one.
        m_pkEdit->SetClickThrough(true);
        return true;
    }
    // The streamed command stays: it was meant for this field, edit or not.
    NSmartPtr::SharedPtr<CGUICommand> pkCommand = m_pkCommand;
    // Init resets m_pkCommand, so the command is saved before the call and put back after it.
    Init(eC_String(""), CGUIEdit::ACCEPT_ALL);
    m_pkCommand = pkCommand;
    return false;
}

void CGUIBaseInputField::WriteToStream(const bool bWriteClassID)
{
    // The write order is the one a version 2 or later reader expects: header, composite with
    // children, command, footer.
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, CONTROL_CLASS_ID, BASEINPUTFIELD_CLASS_VERSION);
    CGUICompositeObject::WriteToStream(false);
    CGUIStreamWriter::GetInstance().WriteCommandToFile(m_pkCommand);
    WriteStreamingFooter(bWriteClassID);
}
