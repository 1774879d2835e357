/*
 * Implements one key of an on-screen keyboard as a behaviour. A click, or a release that began on
 * another object, calls HandleKey, which picks the target (the object with the stored handle, or
 * else the focused one) and passes the code to SendKey. SendKey turns control codes into key downs
 * and any other code into a character. Streaming keeps only the key code.
 */
#include "dynamics/GUIKeyboardBehaviour.h"

#include "core/GUIComponentManager.h"
#include "core/GUIEventHandler.h"
#include "Include/Core/Control/GUI.h"
#include "resources/GUIStreamReader.h"
#include "resources/GUIStreamWriter.h"

CGUIKeyboardBehaviour::CGUIKeyboardBehaviour(unsigned int uiKeyCode, ObjectHandle_t uiTarget)
    : m_uiTarget(uiTarget), m_uiKeyCode(uiKeyCode)
{
    SetXMLTag("GUIKeyboardBehaviour");
}

CGUIBehaviourDecorator* CGUIKeyboardBehaviour::Clone() const
{
    return new CGUIKeyboardBehaviour(m_uiKeyCode, m_uiTarget);
}

void CGUIKeyboardBehaviour::ReadFromStream()
{
    ReadStreamingHeader(KEYBOARDBEHAVIOUR_CLASS_VERSION, 0);
    // Only the code is read; m_uiTarget keeps whatever the constructor was given.
    m_uiKeyCode = CGUIStreamReader::GetInstance().ReadHex("KeyCode");
}

void CGUIKeyboardBehaviour::WriteToStream(const bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_BEHAVIOURCLASSID, BEHAVIOUR_CLASS_ID, KEYBOARDBEHAVIOUR_CLASS_VERSION);
    CGUIStreamWriter::GetInstance().WriteHex(m_uiKeyCode, "KeyCode");
    WriteStreamingFooter(bWriteClassID);
}

bool CGUIKeyboardBehaviour::DoClick(const float&, const float&)
{
    HandleKey(m_uiKeyCode);
    // The target's own result is never reported, so the click is never marked handled here.
    return false;
}

bool CGUIKeyboardBehaviour::DoButtonUp(const float&, const float&)
{
    // A press and release on this same key type once, through DoClick, instead of twice.
    if (CGUIComponentManager::GetInstance().GetEventHandler().GetPressedObject() != GetAssociatedObject())
        HandleKey(m_uiKeyCode);
    return false;
}

void CGUIKeyboardBehaviour::HandleKey(unsigned int uiKeyCode)
{
    CGUIObject* pkTarget = nullptr;
    // A handle that finds no object, or no GUI instance, leaves pkTarget null, and nothing is
    // sent.
    if (m_uiTarget != 0)
        pkTarget = CGUI::ms_pkInstance ? CGUI::ms_pkInstance->GetObjectByID(m_uiTarget, false) : nullptr;
    else
        pkTarget = CGUIComponentManager::GetInstance().GetEventHandler().GetFocussedObject();
    if (pkTarget)
        SendKey(*pkTarget, uiKeyCode);
}

void CGUIKeyboardBehaviour::SendKey(CGUIObject& kTarget, unsigned int uiKeyCode)
{
    GUIKeyIdentifier_t eKey = KEYID_NONE;
    // For example, 0x2190 becomes KEYID_LEFT and goes to DoKeyDown with no modifiers, while a code
    // such as 65 goes to DoChar unchanged.
    switch (uiKeyCode)
    {
    case CODE_DELETE:
        eKey = KEYID_DELETE;
        break;
    case CODE_BACKSPACE:
        eKey = KEYID_BACKSPACE;
        break;
    case CODE_ENTER:
        eKey = KEYID_ENTER;
        break;
    case CODE_LEFT_ARROW:
        eKey = KEYID_LEFT;
        break;
    case CODE_RIGHT_ARROW:
        eKey = KEYID_RIGHT;
        break;
    default:
        kTarget.DoChar(uiKeyCode, KEYID_NONE, 0);
        return;
    }
    kTarget.DoKeyDown(eKey, 0);
}
