#ifndef DIALOG_FILES_H
#define DIALOG_FILES_H

#include "Include/Core/Control/GUICompositeObject.h"
#include "resources/GUIFactory.h"
#include "resources/GUIStreamReader.h"

#include <string>

// Knows the two classes the dialogs below are made of: the plain object (-22) and
// the composite object (-21).
class TreeFactory : public CGUIFactory
{
public:
    virtual CGUIObject* CreateControl(const ControlClassID_t& eID)
    {
        if (eID == CGUIObject::CONTROL_CLASS_ID)
            return new CGUIObject();
        if (eID == CGUICompositeObject::CONTROL_CLASS_ID)
            return new CGUICompositeObject();
        return nullptr;
    }
};

// Dialog files of nested composite objects (class ID -21) in the XML form or the
// binary form: the root holds one composite, which holds the next, down to the
// innermost, which holds a plain object (class ID -22). uiDepth counts the control
// records from the root to the innermost object, so a depth of 1 is a dialog of
// one plain object. The file begins with "Dialog" and the header of version 1.
std::string NestedDialogXML(unsigned int uiDepth);
std::string NestedDialogBinary(unsigned int uiDepth, FileEndianess_t eEndianess, FileAlignment_t eAlignment);

#endif
