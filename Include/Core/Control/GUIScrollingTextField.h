#ifndef GUISCROLLINGTEXTFIELD_H
#define GUISCROLLINGTEXTFIELD_H

#include "Include/Core/Control/GUITextField.h"

// A text field whose streamed text scrolls; it is never shown rotated.
class CGUIScrollingTextField : public CGUITextField
{
public:
    static constexpr int CONTROL_CLASS_ID = -47;
    static constexpr unsigned int SCROLLINGTEXTFIELD_CLASS_VERSION = 4;

    CGUIScrollingTextField();
    virtual ~CGUIScrollingTextField() {}

    virtual void ReadFromStream();
    virtual void WriteToStream(const bool bWriteClassID);
};

#endif
