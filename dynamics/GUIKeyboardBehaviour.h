#ifndef GUIKEYBOARDBEHAVIOUR_H
#define GUIKEYBOARDBEHAVIOUR_H

#include "core/GUIIDTypes.h"
#include "Include/Core/Control/GUIBehaviourDecorator.h"

// The behaviour of one key of an on-screen keyboard made of buttons: a click on
// the key sends its code to the target object (by default the focused object),
// the control codes as key downs, every other code as a character.
class CGUIKeyboardBehaviour : public CGUIBehaviourDecorator
{
public:
    static constexpr int BEHAVIOUR_CLASS_ID = -6;
    static constexpr unsigned int KEYBOARDBEHAVIOUR_CLASS_VERSION = 1;

    // Delete, backspace, enter and the two arrows go as key downs.
    enum ControlCode_t : unsigned int
    {
        CODE_BACKSPACE = 8,
        CODE_ENTER = 13,
        CODE_DELETE = 127,
        CODE_LEFT_ARROW = 0x2190,
        CODE_RIGHT_ARROW = 0x2192
    };

    // A target of 0 is the focused object at the moment of the key.
    CGUIKeyboardBehaviour(unsigned int uiKeyCode, ObjectHandle_t uiTarget);

    // The same key and target.
    virtual CGUIBehaviourDecorator* Clone() const;

    // "KeyCode" (hexadecimal). The target is not in the record: a key read from a
    // file types into the focused object.
    virtual void ReadFromStream();
    virtual void WriteToStream(const bool bWriteClassID);

    virtual bool DoClick(const float& fX, const float& fY);
    // A finger pressed on another key and released on this one types this key; the
    // key it was pressed on types with the click that follows.
    virtual bool DoButtonUp(const float& fX, const float& fY);

    // Delivers the code to the target: to the object itself, not to its behaviour.
    void HandleKey(unsigned int uiKeyCode);
    // The code to the object itself: a control code as its key down, any other
    // code as a character. Results are not used.
    static void SendKey(CGUIObject& kTarget, unsigned int uiKeyCode);

    unsigned int GetKeyCode() const { return m_uiKeyCode; }
    ObjectHandle_t GetTarget() const { return m_uiTarget; }

private:
    ObjectHandle_t m_uiTarget;
    unsigned int m_uiKeyCode;
};

#endif
