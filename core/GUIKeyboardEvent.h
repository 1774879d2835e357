#ifndef GUIKEYBOARDEVENT_H
#define GUIKEYBOARDEVENT_H

#include "core/GUIEvent.h"
#include "core/GUIKeyIdentifier.h"

// A key down, key up or character event. The touch panel produces none; other
// input media and tests do.
class CGUIKeyboardEvent : public CGUIEvent
{
public:
    CGUIKeyboardEvent(unsigned int uiType, unsigned int uiCharacter, GUIKeyIdentifier_t eKeyID,
                      unsigned int uiModifiers)
        : CGUIEvent(uiType, uiModifiers), m_uiCharacter(uiCharacter), m_eKeyID(eKeyID)
    {
    }
    virtual ~CGUIKeyboardEvent();

    // The character code (UTF-32) of a character event.
    unsigned int GetCharacter() const { return m_uiCharacter; }
    GUIKeyIdentifier_t GetKeyIdentifier() const { return m_eKeyID; }

private:
    unsigned int m_uiCharacter;
    GUIKeyIdentifier_t m_eKeyID;
};

#endif
