/*
 * Shows one of five objects picked by ID, one per state (standard, pressed, highlighted, grayed
 * out, focused), and hides the other four; an optional text label is printed over them. Pointer,
 * focus and gray-out events each pick the next state and pass it through ChangeState to
 * SetButtonState, which does the showing and hiding. A click executes the button's command. Every
 * pointer handler returns false, so the event also reaches the ancestors. The record stores the
 * command, the label and the five IDs in ckStateTags order.
 */
#include "Include/Core/Control/GUIPrimitiveButton.h"

#include "core/GUICommandHandler.h"
#include "core/GUIComponentManager.h"
#include "Include/Core/Control/GUIText.h"
#include "resources/GUIFactoryManager.h"
#include "resources/GUIStreamReader.h"
#include "resources/GUIStreamWriter.h"

namespace
{
// The record's tags of the state objects, in the order it holds them, with their states.
const struct
{
    // Both ReadFromStream and WriteToStream loop over this table, so the two always agree on the
    // order of the IDs.
    const char* pcTag;
    unsigned char ubState;
} ckStateTags[5] = {
    {"Standard", CGUIPrimitiveButton::STATE_STANDARD},
    {"Pressed", CGUIPrimitiveButton::STATE_PRESSED},
    {"Highlighted", CGUIPrimitiveButton::STATE_HIGHLIGHTED},
    {"GrayedOut", CGUIPrimitiveButton::STATE_GRAYED_OUT},
    {"Focused", CGUIPrimitiveButton::STATE_FOCUSED},
};
}  // namespace

CGUIPrimitiveButton::CGUIPrimitiveButton() : m_ubState(STATE_STANDARD), m_auiObjects(), m_pkLabel(nullptr)
{
    Init("");
}

CGUIPrimitiveButton::~CGUIPrimitiveButton()
{
    // The label is owned by the button and deleted here, and the command's shared pointer is
    // dropped.
    RemoveAllChildren();
    delete m_pkLabel;
    m_pkLabel = nullptr;
    m_pkCommand = NSmartPtr::SharedPtr<CGUICommand>();
}

void CGUIPrimitiveButton::Init(const eC_String& kLabel)
{
    // Replaces any earlier label; an empty string leaves the button without one, and DoDraw then
    // prints nothing.
    delete m_pkLabel;
    m_pkLabel = nullptr;
    if (!kLabel.IsEmpty())
    {
        m_pkLabel = new CGUIText(this, kLabel, 0.0f, 0.0f, true);
        m_pkLabel->SetAligned(CGUIText::VER_ALIGN_CENTER, CGUIText::HOR_ALIGN_CENTER);
    }
    SetXMLTag("GUIPrimitiveButton");
}

void CGUIPrimitiveButton::SetStateObjects(const ObjectHandle_t& uiStandard, const ObjectHandle_t& uiPressed,
                                          const ObjectHandle_t& uiHighlighted, const ObjectHandle_t& uiGrayedOut,
                                          const ObjectHandle_t& uiFocused)
{
    m_auiObjects[STATE_STANDARD] = uiStandard;
    m_auiObjects[STATE_PRESSED] = uiPressed;
    m_auiObjects[STATE_HIGHLIGHTED] = uiHighlighted;
    m_auiObjects[STATE_GRAYED_OUT] = uiGrayedOut;
    m_auiObjects[STATE_FOCUSED] = uiFocused;
}

void CGUIPrimitiveButton::SetButtonState()
{
    // States above STATE_FOCUSED are shown with the standard object.
    const unsigned char ubShown = m_ubState <= STATE_FOCUSED ? m_ubState : static_cast<unsigned char>(STATE_STANDARD);
    CGUIObject* pkShown = GetObjectByID(m_auiObjects[ubShown], false);
    // The button itself may be named: hidden, it could not be pressed again.
    if (pkShown == this)
        pkShown = nullptr;
    for (unsigned char ubState = 0; ubState <= STATE_FOCUSED; ++ubState)
    {
        CGUIObject* pkObject = GetObjectByID(m_auiObjects[ubState], false);
        // An object named for the shown state as well stays shown.
        if (ubState != ubShown && pkObject && pkObject != this && pkObject != pkShown)
            pkObject->SetInvisible(true);
    }
    if (pkShown)
        pkShown->SetInvisible(false);
}

void CGUIPrimitiveButton::ChangeState(unsigned char ubState)
{
    // Any value is stored, and SetButtonState maps values out of range to the standard object.
    m_ubState = ubState;
    SetButtonState();
}

bool CGUIPrimitiveButton::DoClick(const float&, const float&)
{
    if (m_pkCommand)
        CGUIComponentManager::GetInstance().GetCommandHandler().Execute(m_pkCommand);
    // The click goes on to the ancestors.
    return false;
}

bool CGUIPrimitiveButton::DoButtonDown(const float&, const float&)
{
    // Pressing shows the pressed object, and returning false lets the ancestors see the press too.
    ChangeState(STATE_PRESSED);
    return false;
}

bool CGUIPrimitiveButton::DoButtonUp(const float&, const float&)
{
    // On release the highlighted object is shown while the button is still highlighted, otherwise
    // the standard one.
    ChangeState(IsHighlighted() ? STATE_HIGHLIGHTED : STATE_STANDARD);
    return false;
}

bool CGUIPrimitiveButton::DoDrag(const float&, const float&, const float&, const float&)
{
    // Drags are neither handled nor stopped here.
    return false;
}

bool CGUIPrimitiveButton::DoDragEnd(const float&, const float&)
{
    return false;
}

bool CGUIPrimitiveButton::DoMouseEnter(const float&, const float&)
{
    // A finger that comes back while it holds the button presses it again.
    ChangeState(IsPressed() ? STATE_PRESSED : STATE_HIGHLIGHTED);
    return false;
}

bool CGUIPrimitiveButton::DoMouseLeave(const float&, const float&)
{
    // Leaving shows the focused object if the button has the focus, else the standard one.
    ChangeState(IsFocussed() ? STATE_FOCUSED : STATE_STANDARD);
    return false;
}

bool CGUIPrimitiveButton::DoMouseMove(const float&, const float&)
{
    return false;
}

void CGUIPrimitiveButton::GetFocus()
{
    // Hover wins over focus: a highlighted button stays highlighted.
    ChangeState(IsHighlighted() ? STATE_HIGHLIGHTED : STATE_FOCUSED);
}

void CGUIPrimitiveButton::LoseFocus()
{
    // A grayed-out button stays grayed out when it loses the focus.
    if (m_ubState != STATE_GRAYED_OUT)
        ChangeState(IsHighlighted() ? STATE_HIGHLIGHTED : STATE_STANDARD);
}

void CGUIPrimitiveButton::SetGrayedOut(const bool& bGrayedOut)
{
    // When the gray is lifted, the state is chosen in the order highlighted, pressed, focused,
    // standard. The state is set before the base call and the objects are updated after it.
    if (bGrayedOut)
        m_ubState = STATE_GRAYED_OUT;
    else if (IsHighlighted())
        m_ubState = STATE_HIGHLIGHTED;
    else if (IsPressed())
        m_ubState = STATE_PRESSED;
    else if (IsFocussed())
        m_ubState = STATE_FOCUSED;
    else
        m_ubState = STATE_STANDARD;
    CGUICompositeObject::SetGrayedOut(bGrayedOut);
    SetButtonState();
}

bool CGUIPrimitiveButton::DoDraw()
{
    if (m_pkLabel)
        m_pkLabel->PrintText();
    return true;
}

void CGUIPrimitiveButton::ReadFromStream()
{
    // The children and the label are dropped first so that the record's content replaces them. The
    // final ChangeState shows the object for the grayed-out or standard state the record leaves.
    RemoveAllChildren();
    delete m_pkLabel;
    m_pkLabel = nullptr;
    ReadStreamingHeader(PRIMITIVEBUTTON_CLASS_VERSION, PRIMITIVEBUTTON_OLDEST_CLASS_VERSION);
    CGUICompositeObject::ReadFromStream();
    CGUIStreamReader& kReader = CGUIStreamReader::GetInstance();
    CGUIFactoryManager& kFactories = CGUIComponentManager::GetInstance().GetFactoryManager();
    kReader.DeleteCommentTag("GUIPrimitiveButton");
    m_pkCommand = kFactories.LoadCommandFromStream();
    m_pkLabel = kFactories.LoadTextFromStream();
    if (m_pkLabel)
        m_pkLabel->SetParent(this);
    for (const auto& kState : ckStateTags)
        m_auiObjects[kState.ubState] = kReader.ReadObjectID(kState.pcTag);
    kReader.DeleteCommentTag("/GUIPrimitiveButton");
    ChangeState(IsGrayedOut() ? STATE_GRAYED_OUT : STATE_STANDARD);
}

void CGUIPrimitiveButton::WriteToStream(const bool bWriteClassID)
{
    // Mirrors ReadFromStream field for field, with the state IDs in ckStateTags order.
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, CONTROL_CLASS_ID, PRIMITIVEBUTTON_CLASS_VERSION);
    CGUICompositeObject::WriteToStream(false);
    CGUIStreamWriter& kWriter = CGUIStreamWriter::GetInstance();
    kWriter.WriteCommentTag("GUIPrimitiveButton");
    kWriter.WriteCommandToFile(m_pkCommand);
    kWriter.WriteTextToFile(m_pkLabel);
    for (const auto& kState : ckStateTags)
        kWriter.WriteObjectID(m_auiObjects[kState.ubState], kState.pcTag);
    kWriter.WriteCommentTag("/GUIPrimitiveButton");
    WriteStreamingFooter(bWriteClassID);
}
