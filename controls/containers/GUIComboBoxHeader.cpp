/*
 * Builds a combo-box header from two children: an editable input field on the left and a button on
 * the right that fills the remaining width. Text and input observers pass straight through to the
 * field. Width and height changes are split between both children so that the button keeps its own
 * width. Each forwarding method checks its pointer, since RemoveObject and ReadFromStream can
 * leave either child unset.
 */
#include "Include/Core/Control/GUIComboBoxHeader.h"

#include "Include/Core/Control/GUIButton.h"
#include "Include/Core/Control/GUIEditableText.h"
#include "Include/Core/Control/GUIInputField.h"
#include "resources/GUIStreamReader.h"
#include "resources/GUIStreamWriter.h"

CGUIComboBoxHeader::CGUIComboBoxHeader() : m_pkInputField(nullptr), m_pkButton(nullptr)
{
    SetXMLTag("GUIComboBoxHeader");
}

CGUIComboBoxHeader::CGUIComboBoxHeader(CGUICompositeObject* pkParent, const float& fX, const float& fY,
                                       const float& fWidth, const float& fHeight, const eC_String& kText,
                                       const float& fButtonWidth, const ObjectHandle_t& uiID)
    : CGUICompositeObject(pkParent, fX, fY, fWidth, fHeight, uiID), m_pkInputField(nullptr), m_pkButton(nullptr)
{
    // The field takes whatever width the button leaves: with fWidth 200 and fButtonWidth 30 it is
    // 170 wide, and the button starts at x 170.
    m_pkInputField =
        new CGUIInputField(this, 0.0f, 0.0f, fWidth - fButtonWidth, fHeight, kText, CGUIEdit::ACCEPT_ALL, 0);
    m_pkButton = new CGUIButton(this, m_pkInputField->GetRelXPos() + m_pkInputField->GetWidth(), 0.0f,
                                fButtonWidth, fHeight, eC_String(""), NSmartPtr::SharedPtr<CGUICommand>(), 0);
    SetXMLTag("GUIComboBoxHeader");
}

void CGUIComboBoxHeader::SetText(const eC_String& kText)
{
    if (m_pkInputField)
        m_pkInputField->SetText(kText);
}

eC_String CGUIComboBoxHeader::GetText() const
{
    // The text as typed or chosen, not the display form it may show.
    const CGUIText* pkLabel = m_pkInputField ? m_pkInputField->GetLabel() : nullptr;
    return pkLabel ? pkLabel->GetStoredText() : eC_String();
}

void CGUIComboBoxHeader::AddInputStartedObserver(CGUIObserver* pkObserver)
{
    if (m_pkInputField)
        m_pkInputField->AddInputStartedObserver(pkObserver);
}

void CGUIComboBoxHeader::AddInputFinishedObserver(CGUIObserver* pkObserver)
{
    if (m_pkInputField)
        m_pkInputField->AddInputFinishedObserver(pkObserver);
}

void CGUIComboBoxHeader::RemoveInputFinishedObserver(CGUIObserver* pkObserver)
{
    if (m_pkInputField)
        m_pkInputField->RemoveInputFinishedObserver(pkObserver);
}

void CGUIComboBoxHeader::SetWidth(const float& fWidth)
{
    if (m_pkInputField && m_pkButton)
    {
        // The button keeps its current width and the field absorbs the change: resizing to 250
        // with a 30-wide button gives a 220-wide field and moves the button to x 220. Without both
        // children, only the composite itself is resized.
        const float fButtonWidth = m_pkButton->GetWidth();
        m_pkInputField->SetWidth(fWidth - fButtonWidth);
        m_pkButton->SetRelXPos(fWidth - fButtonWidth);
    }
    CGUICompositeObject::SetWidth(fWidth);
}

void CGUIComboBoxHeader::SetHeight(const float& fHeight)
{
    if (m_pkInputField)
        m_pkInputField->SetHeight(fHeight);
    if (m_pkButton)
        m_pkButton->SetHeight(fHeight);
    CGUICompositeObject::SetHeight(fHeight);
}

void CGUIComboBoxHeader::RemoveObject(CGUIObject* pkObject)
{
    CGUICompositeObject::RemoveObject(pkObject);
    // The pointers are cleared after the base removal, so forwarding methods stop reaching a child
    // that is no longer attached.
    if (pkObject && pkObject == m_pkInputField)
        m_pkInputField = nullptr;
    if (pkObject && pkObject == m_pkButton)
        m_pkButton = nullptr;
}

void CGUIComboBoxHeader::ReadFromStream()
{
    // The old pointers are dropped before the children are read. Afterwards child 0 is taken as
    // the field and child 1 as the button, and either stays null if the streamed child has another
    // type.
    m_pkInputField = nullptr;
    m_pkButton = nullptr;
    ReadStreamingHeader(COMBOBOXHEADER_CLASS_VERSION, COMBOBOXHEADER_CLASS_VERSION);
    CGUICompositeObject::ReadFromStream();
    m_pkInputField = dynamic_cast<CGUIInputField*>(GetChild(0));
    m_pkButton = dynamic_cast<CGUIButton*>(GetChild(1));
}

void CGUIComboBoxHeader::WriteToStream(const bool bWriteClassID)
{
    // Adds no fields of its own between header and footer; everything written comes from the
    // composite base.
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, CONTROL_CLASS_ID, COMBOBOXHEADER_CLASS_VERSION);
    CGUICompositeObject::WriteToStream(false);
    WriteStreamingFooter(bWriteClassID);
}
