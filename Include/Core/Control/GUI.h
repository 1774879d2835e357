#ifndef GUI_H
#define GUI_H

#include "Include/Core/Control/GUICompositeObject.h"

#include <cstdint>

// The root of the GUI object tree; there is exactly one, reached through
// ms_pkInstance. Its children are the loaded dialogs. The root is always on the
// screen: every other object is drawn and invalidated only while it hangs below it.
//
// This class holds the root's place in the tree and the four-way focus moves;
// the main loop and dialog loading come with the main loop.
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

    // Moves the focus from the focused object in the direction: first along the
    // explicit neighbour IDs (skipping neighbours that refuse the focus by
    // following theirs), then to the nearest object whose centre lies in the
    // direction's sector, searched inside the nearest focus container around the
    // focused object or else the whole tree, and to the next nearest while
    // candidates refuse the focus. Nothing without a focused object.
    void FourWayFocusNext(FourWayFocus_t eDirection);

private:
    friend class CGUIObject;

    void Init();
    // The search keeps the nearest candidate no nearer than the minimum and not
    // rejected; of equal distances the one offered later wins.
    void OfferFourWayCandidate(CGUIObject* pkObject, uint32_t uiDistance);
    void ResetFourWaySearch();

    // The state of the running four-way search.
    uint32_t m_uiFourWayBest;
    CGUIObject* m_pkFourWayCandidate;
    uint32_t m_uiFourWayMinimum;
    eC_TListDoubleLinked<CGUIObject*> m_kFourWayRejected;
};

#endif
