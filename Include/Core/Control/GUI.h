#ifndef GUI_H
#define GUI_H

#include "Include/Core/Control/GUICompositeObject.h"

#include "comps/eC/code/eC_String.h"

#include <atomic>
#include <cstdint>

// The root of the GUI object tree; there is exactly one, reached through
// ms_pkInstance. Its children are the loaded dialogs. The root is always on the
// screen: every other object is drawn and invalidated only while it hangs below it.
//
// The root owns the main loop: each pass waits for input at most until the next
// deadline, routes the event, runs due commands and timers, redraws what was
// invalidated and computes how long the next wait may last.
class CGUI : public CGUICompositeObject
{
public:
    // The one root, null when none exists.
    static CGUI* ms_pkInstance;
    // True while the main loop runs. Other tasks read it (a queued command wakes
    // the loop only while it runs), so it is atomic.
    static std::atomic<bool> ms_bRunning;

    static constexpr int KORVEL_VERSION_MAJOR = 2;
    static constexpr int KORVEL_VERSION_MINOR = 5;

    // The root, which must exist.
    static CGUI& GetInstance();

    // A second root is refused: logged and thrown as CGUIException.
    CGUI(const float& fX, const float& fY, const float& fWidth, const float& fHeight,
         const ObjectHandle_t& uiID = 0);
    // Runs the end hook, deletes the tree, then shuts down the services the registry
    // creates on demand.
    virtual ~CGUI();

    // Work of a room the root does not know that must end with the GUI: a
    // transition that deletes itself at its end has no owner if it never gets
    // there. The destructor calls it first, with the system still whole; that room
    // installs it, null removes it.
    typedef void (*EndHook_t)();
    static void SetEndHook(EndHook_t pfnHook);

    // Focuses the first focussable object in depth-first logical order; without
    // one, nothing keeps the focus.
    virtual bool FocusAny();

    // Called for every object being destroyed, except the root itself.
    virtual void NotifyOfDestruction(const CGUIObject* pkObject) { (void)pkObject; }

    // The application's entry for its API commands; the root itself does nothing.
    virtual void DoCallAPI(const eC_String& kAPI, const eC_String& kParam)
    {
        (void)kAPI;
        (void)kParam;
    }

    // Loads a dialog file with a temporary reader of the factory manager's
    // streaming mode; the caller adds the result to the tree. A dialog that cannot
    // be loaded is logged and gives null. bFlag is set to false; uiValue is kept.
    virtual CGUICompositeObject* LoadDialog(const eC_String& kFileName, bool& bFlag, uint32_t& uiValue);

    // Runs passes until Quit; returns false.
    bool Run();
    // One pass of the main loop; returns whether the loop still runs.
    bool RunOnce();
    // Ends the loop after the pass that is running.
    static void Quit();

    // The idle time the next pass waits for input, in milliseconds.
    static uint32_t GetNextIdleTime() { return ms_uiIdleTime; }

    // "major.minor.XXXX", built once.
    static const eC_String& GetVersionString();
    // Board, operating system and compiler of this build.
    static eC_String GetPlatformString();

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

    static uint32_t ms_uiIdleTime;
    static EndHook_t ms_pfnEndHook;

    // The state of the running four-way search.
    uint32_t m_uiFourWayBest;
    CGUIObject* m_pkFourWayCandidate;
    uint32_t m_uiFourWayMinimum;
    eC_TListDoubleLinked<CGUIObject*> m_kFourWayRejected;
};

#endif
