#ifndef GUIVALUETEXT_H
#define GUIVALUETEXT_H

#include "core/GUIValue.h"

// The short form of a value in behaviour and command records: "PropertyType", a
// kind in its low 8 bits, and "PropertyValue", the value as text, which is
// converted to the kind (a number, hexadecimal text, a boolean …) as it is read.
// A text the reader refused is read as a lost text (CGUIValue::IsTextLost),
// unconverted, which its owner does not act on.
namespace NGUIValueText
{
CGUIValue Read();
void Write(const CGUIValue& kValue);
// Whether the value read lost its text, so that its owner does nothing: said
// under pcCaller ("CGUIClass::Method") with the consequence pcConsequence (its
// own line end included) unless bSaid, which it sets, so that a command run at
// every click says it once.
bool Refused(const CGUIValue& kValue, bool& bSaid, const char* pcCaller, const char* pcConsequence);
}  // namespace NGUIValueText

#endif
