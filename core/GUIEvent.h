#ifndef GUIEVENT_H
#define GUIEVENT_H

// The kinds of input events. Pointer events carry a position (CGUIMouseEvent),
// key and character events a key (CGUIKeyboardEvent).
enum GUIEventType_t : unsigned int
{
    EVENT_KEY_DOWN = 0,
    EVENT_KEY_UP = 1,
    EVENT_CHAR = 2,
    EVENT_POINTER_MOVE = 4,
    EVENT_WHEEL = 5,
    EVENT_LEFT_BUTTON_UP = 6,
    EVENT_LEFT_BUTTON_DOWN = 7,
    EVENT_RIGHT_BUTTON_UP = 9,
    EVENT_RIGHT_BUTTON_DOWN = 10
};

// Bits of an event's modifier word.
enum GUIModifier_t : unsigned int
{
    MODIFIER_SHIFT = 0x1,
    MODIFIER_CTRL = 0x2
};

// One input event. The input media create events, the main loop hands each to the
// event handler and deletes it afterwards, through this base.
class CGUIEvent
{
public:
    CGUIEvent(unsigned int uiType, unsigned int uiModifiers) : m_uiType(uiType), m_uiModifiers(uiModifiers) {}
    virtual ~CGUIEvent();

    // One of GUIEventType_t; an input media may pass other values, which the
    // handler ignores.
    unsigned int GetType() const { return m_uiType; }
    unsigned int GetModifiers() const { return m_uiModifiers; }

private:
    unsigned int m_uiType;
    unsigned int m_uiModifiers;
};

#endif
