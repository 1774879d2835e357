#ifndef GUIKEYIDENTIFIER_H
#define GUIKEYIDENTIFIER_H

#include <cstdint>

// The key a key or character event stands for, independent of the keyboard's
// codes. The event handler acts on some of these by default when the focused
// object and its ancestors leave a key down unhandled.
enum GUIKeyIdentifier_t : uint32_t
{
    KEYID_NONE = 0,
    KEYID_ENTER = 1,
    KEYID_DOWN = 2,
    KEYID_UP = 3,
    KEYID_LEFT = 4,
    KEYID_RIGHT = 5,
    KEYID_DECREASE = 6,
    KEYID_INCREASE = 7,
    KEYID_CANCEL = 8,
    KEYID_DELETE = 10,
    KEYID_BACKSPACE = 11,
    KEYID_HOME = 13,
    KEYID_END = 14,
    KEYID_SELECT_ALL = 15,
    KEYID_COPY = 16,
    KEYID_PASTE = 17,
    KEYID_CUT = 18,
    // A character typed on a keyboard that may still replace it (multi-tap).
    KEYID_PROVISIONAL = 19,
    // The range of identifiers for character keys.
    KEYID_FIRST_CHARACTER = 20,
    KEYID_ACTIVATE = 56,
    KEYID_LAST_CHARACTER = 87
};

#endif
