#ifndef GUIEVENTHANDLER_H
#define GUIEVENTHANDLER_H

#include "core/GUIKeyIdentifier.h"
#include "Include/Core/Utils/eC_TListDoubleLinked.h"

class CGUIBehaviour;
class CGUICompositeObject;
class CGUIEvent;
class CGUIObject;

// Turns input into calls on the object tree. The main loop hands it one event
// per pass (or null when its wait timed out); the handler hit-tests the tree,
// keeps the pressed, dragged, highlighted and hovered objects, recognises click,
// double click, long click and drag, runs the default key actions, and offers
// each event first to the target object's behaviour, then to the object, and then
// up through the parents until one handler returns true.
//
// It also keeps the keyboard focus and the modal dialog stack that restricts
// input and focus to one composite. A service of the component registry,
// created at first use; GUI task only.
//
// The handler never owns an object. Every object's destructor calls
// NotifyOfDestruction, so no pointer kept here outlives its object, and a chain
// of handlers stops when the object being called is destroyed.
class CGUIEventHandler
{
public:
    // Creates and registers the handler unless one is registered.
    static void CreateInstance();
    static void DeleteInstance();

    ~CGUIEventHandler();

    // Routes one event; null stands for a timed-out wait, which still lets a
    // pending long click fire. The caller keeps the event.
    void HandleEvent(CGUIEvent* pkEvent);
    // How long the main loop may wait before a pending long click is due: 1000
    // without one, 0 once it is due.
    unsigned int GetIdleTime() const;
    // Clicks the object from code, as a release on its centre would, without
    // button down, button up or double click. False for null, for an object that
    // is not clickable, and when no handler took the click.
    bool ExecuteClickHandler(CGUIObject* pkObject);

    CGUIObject* GetFocussedObject() const { return m_pkFocussedObject; }
    CGUIObject* GetHighlightedObject() const { return m_pkHighlightedObject; }
    CGUIObject* GetPressedObject() const { return m_pkPressedObject; }
    CGUIObject* GetDraggedObject() const { return m_pkDraggedObject; }
    // True after pointer events, false after a key down.
    bool MouseWasUsed() const { return m_bPointerUsed; }
    // The position at the end of the previous pointer event.
    void GetLastMousePos(unsigned int& uiX, unsigned int& uiY) const;
    // The event being dispatched, or null.
    CGUIEvent* GetCurrentEvent() const { return m_pkCurrentEvent; }
    // Pixels the pointer must move from the press before a release is no click.
    unsigned int GetDragThreshold() const { return m_uiDragThreshold; }

    // Clears every pointer to the object, which is being destroyed; a modal
    // dialog among them is released, and a chain calling it stops.
    void NotifyOfDestruction(CGUIObject* pkObject);

    // Invalidates the previous highlighted object; the new one is highlighted (and
    // invalidated) when it can be and lies inside the modal dialog, else none is.
    void SetHighlightedObject(CGUIObject* pkObject);
    // While disabled, events are dropped. Re-enabling lets go of the pressed object;
    // a press whose release was dropped ends with the next event handled (the
    // release is no click, a drag gets its end), so the next press counts. A finger
    // that went down while events were dropped and is still down begins its press
    // with the next event handled, where it is then (its long click timed from
    // there); GetIdleTime asks for that event at once.
    // The events the input media still holds when handling is re-enabled happened
    // while it was disabled, and are dropped as they come: a finger lifted before
    // that moment presses and clicks nothing, wherever its release is handled.
    void SetDisableEventHandling(bool bDisable);
    bool IsEventHandlingDisabled() const { return m_bEventHandlingDisabled; }

    // Sets the focus without any check, announcing the change with LoseFocus to
    // the old object and its ancestors (each behaviour first) and then GetFocus to
    // the new one and its ancestors. A change requested from inside one of these
    // notifications waits until the running change is announced completely.
    void SetFocussedObject(CGUIObject* pkObject);
    void FocusLost() { SetFocussedObject(nullptr); }

    // Pushes the dialog onto the modal stack (moving it to the top if it is there)
    // and pulls the press and the focus inside it.
    void SetModalDialog(CGUICompositeObject* pkDialog);
    // Takes the dialog off the stack; the dialog below becomes active again.
    void ReleaseModalDialog(CGUICompositeObject* pkDialog);
    // True without a modal dialog, and for the active dialog and its descendants;
    // false for null.
    bool IsWithinModalDialogIfAny(const CGUIObject* pkObject) const;
    // The active modal dialog, or null.
    CGUICompositeObject* GetModalDialog() const;

private:
    // The object a running chain is calling. Chains may nest (a handler that
    // clicks another object from code), so each has its own frame; the destruction
    // of an object clears it in every frame that calls it.
    struct DispatchFrame_t
    {
        CGUIObject* pkObject;
        DispatchFrame_t* pkOuter;
    };

    enum Gate_t
    {
        GATE_NONE,
        GATE_CLICKABLE,
        GATE_DRAGABLE,
        GATE_HIGHLIGHTABLE
    };

    enum
    {
        DRAG_THRESHOLD = 40,
        DOUBLE_CLICK_TIME = 300,
        LONG_CLICK_TIME = 1000,
        MAX_IDLE_TIME = 1000,
        // The modifier word that turns the wheel sideways.
        HORIZONTAL_SCROLL_MODIFIER = 1
    };

    CGUIEventHandler();
    CGUIEventHandler(const CGUIEventHandler&);
    CGUIEventHandler& operator=(const CGUIEventHandler&);

    // Whether the object is the composite or lies inside it.
    static bool IsInside(const CGUIObject* pkObject, const CGUICompositeObject* pkDialog);
    static bool PassesGate(const CGUIObject* pkObject, Gate_t eGate);

    // From the object up through its parents: for each one that passes the gate,
    // the handler on its behaviour, then (unless that took it) on the object.
    // True as soon as one handler returns true; stops when the object being
    // called is destroyed, with the result of its handler.
    // A chain ends without calling pkStop or its parents; ppkHandledBy, when
    // given, receives the object whose handler returned true (null when none did).
    template <typename Handler_t>
    bool RunChain(CGUIObject* pkStart, Gate_t eGate, Handler_t fnHandler, const CGUIObject* pkStop = nullptr,
                  CGUIObject** ppkHandledBy = nullptr);

    void Dispatch(CGUIEvent* pkEvent);
    void ButtonDown();
    void PointerMove();
    void ButtonUp();
    void Wheel(const CGUIEvent* pkEvent);
    void KeyDown(const CGUIEvent* pkEvent);
    void KeyUp(const CGUIEvent* pkEvent);
    void Character(const CGUIEvent* pkEvent);
    void HandleLongClick();
    // Notes a release, a press and the finger's moves dropped while event handling
    // is disabled.
    void NoteDroppedEvent(const CGUIEvent* pkEvent);
    // Whether the event (or, for null, the pass) still belongs to the time handling
    // was disabled: events queued then are not all handed out. Counts the event off.
    bool TakeQueuedBeforeResume(const CGUIEvent* pkEvent);
    // The input media's queued events, 0 without an input media.
    static unsigned int QueuedEvents();
    // The press of a finger held down since its press was dropped, at the finger's
    // last position, dispatched as if it came now.
    void BeginHeldPress();
    // The event's way once the pending work of HandleEvent is done: its position,
    // the user-event chain, then the handling of its type.
    void Route(CGUIEvent* pkEvent);
    // Ends a press whose release was dropped, without a click.
    void EndPressWithLostRelease();
    // The end of every press: the dragged object's drag end at the position, then
    // no drag, no press and no long-click taker.
    void EndPress(float fX, float fY);

    // The object at the point, as the hit object.
    void HitTest(float fX, float fY);
    // Invalidates and forgets the pressed object and the press candidate.
    void ReleasePress();
    // Makes the object the pressed object and the press candidate.
    void SetPressed(CGUIObject* pkObject);
    bool IsLongClickPending() const;
    bool IsButtonHeld() const { return m_bLeftButtonHeld || m_bRightButtonHeld; }
    static unsigned int Now();
    static void Invalidate(CGUIObject* pkObject);

    CGUIObject* m_pkObjectUnderPointer;
    CGUIObject* m_pkFocussedObject;
    CGUIObject* m_pkHighlightedObject;
    CGUIObject* m_pkPressedObject;
    // Pressed at the last button down: shown pressed again when the pointer
    // returns over it.
    CGUIObject* m_pkPressCandidate;
    CGUIObject* m_pkDraggedObject;
    CGUIObject* m_pkHitObject;
    eC_TListDoubleLinked<CGUICompositeObject*> m_kModalDialogs;
    bool m_bLeftButtonHeld;
    bool m_bRightButtonHeld;
    // The release of a held button was dropped while event handling was disabled.
    bool m_bLeftReleaseLost;
    bool m_bRightReleaseLost;
    // A press dropped while event handling was disabled whose release has not come:
    // its event type (0: none) and the finger's last position.
    unsigned int m_uiHeldPressType;
    int m_iHeldPressX;
    int m_iHeldPressY;
    // Events the input media held when event handling was last re-enabled and has
    // not handed out since: the oldest ones it holds.
    unsigned int m_uiQueuedBeforeResume;
    int m_iLastX;
    int m_iLastY;
    bool m_bPointerUsed;
    bool m_bEventHandlingDisabled;
    DispatchFrame_t* m_pkDispatch;
    CGUIEvent* m_pkCurrentEvent;
    unsigned int m_uiHorizontalScrollModifier;
    eC_TListDoubleLinked<CGUIObject*> m_kFocusRequests;
    int m_iPressX;
    int m_iPressY;
    unsigned int m_uiDragThreshold;
    int m_iEventX;
    int m_iEventY;
    float m_fEventX;
    float m_fEventY;
    // The pointer moved at least the drag threshold since the press.
    bool m_bDragging;
    unsigned int m_uiLastClickTime;
    unsigned int m_uiDoubleClickTime;
    unsigned int m_uiPressTime;
    unsigned int m_uiLongClickTime;
    // No long click is pending for the current press.
    bool m_bLongClickDone;
    // The object whose handler took the long click of the current press: it and
    // its parents get no click at the release.
    CGUIObject* m_pkLongClickHandler;
    CGUIObject* m_pkLastClickedObject;
};

#endif
