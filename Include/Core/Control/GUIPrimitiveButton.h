#ifndef GUIPRIMITIVEBUTTON_H
#define GUIPRIMITIVEBUTTON_H

#include "Include/Core/Control/GUICompositeObject.h"
#include "core/GUICommand.h"
#include "Include/Core/Utils/SharedPtr.h"

class CGUIText;
class eC_String;

// A button whose looks are objects of its own subtree: one per state (standard,
// pressed, highlighted, grayed out, focused), named by ID, of which it shows the
// one of its state and hides the others. Like the base button it queues a command
// on a click (and lets the click go on) and may carry a label, drawn under the
// state objects.
//
// The state objects are hit first where they lie; make them click-through, so
// that a touch reaches the button as its own.
class CGUIPrimitiveButton : public CGUICompositeObject
{
public:
    static constexpr int CONTROL_CLASS_ID = -50;
    static constexpr unsigned int PRIMITIVEBUTTON_CLASS_VERSION = 1;
    static constexpr unsigned int PRIMITIVEBUTTON_OLDEST_CLASS_VERSION = 1;

    enum ButtonState_t : unsigned char
    {
        STATE_PRESSED = 0,
        STATE_HIGHLIGHTED = 1,
        STATE_STANDARD = 2,
        STATE_GRAYED_OUT = 3,
        STATE_FOCUSED = 4
    };

    CGUIPrimitiveButton();
    virtual ~CGUIPrimitiveButton();

    virtual void ReadFromStream();
    virtual void WriteToStream(const bool bWriteClassID);
    virtual bool DoClick(const float& fX, const float& fY);
    virtual bool DoButtonDown(const float& fX, const float& fY);
    virtual bool DoButtonUp(const float& fX, const float& fY);
    virtual bool DoDrag(const float& fDeltaX, const float& fDeltaY, const float& fX, const float& fY);
    virtual bool DoDragEnd(const float& fX, const float& fY);
    virtual bool DoMouseEnter(const float& fX, const float& fY);
    virtual bool DoMouseLeave(const float& fX, const float& fY);
    virtual bool DoMouseMove(const float& fX, const float& fY);
    virtual void GetFocus();
    virtual void LoseFocus();
    virtual bool DoDraw();
    using CGUICompositeObject::SetGrayedOut;
    virtual void SetGrayedOut(const bool& bGrayedOut);
    // Shows the object of the current state and hides the other four; an ID that
    // finds nothing is skipped, and the button never hides itself.
    virtual void SetButtonState();

    // Replaces the label by a centred one for the text; none when it is empty.
    void Init(const eC_String& kLabel);
    CGUIText* GetLabel() const { return m_pkLabel; }
    void SetCommand(NSmartPtr::SharedPtr<CGUICommand> pkCommand) { m_pkCommand = pkCommand; }
    NSmartPtr::SharedPtr<CGUICommand> GetCommand() const { return m_pkCommand; }
    // The objects of the states; takes effect at the next state change.
    void SetStateObjects(const ObjectHandle_t& uiStandard, const ObjectHandle_t& uiPressed,
                         const ObjectHandle_t& uiHighlighted, const ObjectHandle_t& uiGrayedOut,
                         const ObjectHandle_t& uiFocused);
    // Values beyond STATE_FOCUSED show the standard object.
    unsigned char GetButtonState() const { return m_ubState; }

private:
    CGUIPrimitiveButton(const CGUIPrimitiveButton&);
    CGUIPrimitiveButton& operator=(const CGUIPrimitiveButton&);

    void ChangeState(unsigned char ubState);

    unsigned char m_ubState;
    // By state value: pressed, highlighted, standard, grayed out, focused.
    ObjectHandle_t m_auiObjects[5];
    NSmartPtr::SharedPtr<CGUICommand> m_pkCommand;
    CGUIText* m_pkLabel;
};

#endif
