#ifndef GUIKEYIDENTIFIER_H
#define GUIKEYIDENTIFIER_H

#include <cstdint>

// The key a key or character event stands for, independent of the keyboard's
// codes. The event handler acts on these by default when the focused object and
// its ancestors leave a key down unhandled.
enum GUIKeyIdentifier_t : uint32_t
{
    KEYID_ENTER = 1,
    KEYID_DOWN = 2,
    KEYID_UP = 3,
    KEYID_LEFT = 4,
    KEYID_RIGHT = 5,
    KEYID_DECREASE = 6,
    KEYID_INCREASE = 7,
    KEYID_CANCEL = 8,
    KEYID_ACTIVATE = 56
};

#endif
