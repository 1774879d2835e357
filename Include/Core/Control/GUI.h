#ifndef GUI_H
#define GUI_H

#include "GUICompositeObject.h"

// The root of the GUI object tree; there is exactly one, reached through
// ms_pkInstance. Its children are the loaded dialogs. The root is always on the
// screen: every other object is drawn and invalidated only while it hangs below it.
//
// This class holds the root's place in the tree; the main loop, dialog loading
// and four-way focus moves come with the main loop.
class CGUI : public CGUICompositeObject
{
public:
    // The one root, null when none exists.
    static CGUI* ms_pkInstance;

    // The root, which must exist.
    static CGUI& GetInstance();

    // A second root is refused: logged and thrown as CGUIException.
    CGUI(const float& fX, const float& fY, const float& fWidth, const float& fHeight,
         const ObjectHandle_t& uiID = 0);
    // Deletes the tree, then shuts down the services the registry creates on demand.
    virtual ~CGUI();

    // Focuses the first focussable object in depth-first logical order; without
    // one, nothing keeps the focus.
    virtual bool FocusAny();

    // Called for every object being destroyed, except the root itself.
    virtual void NotifyOfDestruction(const CGUIObject* pkObject) { (void)pkObject; }

private:
    void Init();
};

#endif
