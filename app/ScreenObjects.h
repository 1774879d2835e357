#ifndef SCREENOBJECTS_H
#define SCREENOBJECTS_H

#include "Include/Core/Control/GUI.h"
#include "Include/Core/Control/GUICompositeObject.h"

// The application finds everything it touches by object ID: a screen anywhere in
// the GUI tree, its objects inside the screen. A missing object or one of another
// class gives null, and the caller skips its step.
namespace NScreenObjects
{
// The object anywhere in the tree as Object_t, or null.
template <typename Object_t>
Object_t* InTree(ObjectHandle_t uiID)
{
    if (!CGUI::ms_pkInstance)
        return nullptr;
    return dynamic_cast<Object_t*>(CGUI::ms_pkInstance->GetObjectByID(uiID, false));
}

inline CGUICompositeObject* Screen(ObjectHandle_t uiScreen)
{
    return InTree<CGUICompositeObject>(uiScreen);
}

// The object inside the screen as Object_t, or null.
template <typename Object_t>
Object_t* InScreen(ObjectHandle_t uiScreen, ObjectHandle_t uiID)
{
    CGUICompositeObject* pkScreen = Screen(uiScreen);
    return pkScreen ? dynamic_cast<Object_t*>(pkScreen->GetObjectByID(uiID, false)) : nullptr;
}
}  // namespace NScreenObjects

#endif
