#ifndef GUIVALUETEXT_H
#define GUIVALUETEXT_H

#include "core/GUIValue.h"

// The short form of a value in behaviour and command records: "PropertyType", a
// kind in its low 8 bits, and "PropertyValue", the value as text, which is
// converted to the kind (a number, hexadecimal text, a boolean …) as it is read.
namespace NGUIValueText
{
CGUIValue Read();
void Write(const CGUIValue& kValue);
}  // namespace NGUIValueText

#endif
