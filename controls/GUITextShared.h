#ifndef GUITEXTSHARED_H
#define GUITEXTSHARED_H

#include "core/GUICommonEnums.h"

class CGUIObject;

// What the text types share beyond their common base: the font wrapper's text
// rotation, and which of a text's four colours its parent's state selects.
void SetFontWrapRotation(CGUICommonEnums::Rotation_t eRotation);
unsigned int StateColorIndex(const CGUIObject& kParent);

// The font wrapper measures in a text's rotation only while the text needs it:
// every measuring and printing operation leaves it at 0 again, on every way out,
// for the controls that draw through the wrapper without setting a rotation.
class RotationReset
{
public:
    RotationReset() = default;
    ~RotationReset() { SetFontWrapRotation(CGUICommonEnums::ROTATION_0); }
    RotationReset(const RotationReset&) = delete;
    RotationReset& operator=(const RotationReset&) = delete;
};

#endif
