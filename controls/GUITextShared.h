#ifndef GUITEXTSHARED_H
#define GUITEXTSHARED_H

#include "core/GUICommonEnums.h"

class CGUIObject;

// What the text types share beyond their common base: the font wrapper's text
// rotation, and which of a text's four colours its parent's state selects.
void SetFontWrapRotation(CGUICommonEnums::Rotation_t eRotation);
unsigned int StateColorIndex(const CGUIObject& kParent);

#endif
