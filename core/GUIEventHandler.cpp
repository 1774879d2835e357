/*
 * Turns raw input events into calls on GUI objects and tracks which object is focussed,
 * highlighted, pressed, dragged or under the pointer. HandleEvent is the entry point. It drops
 * events while handling is off or while events queued before the resume are still coming, and
 * records lost presses and releases so they can be made good later. It then replays a held press,
 * fires a due long click and routes the event: first to the focus chain as a user event, then by
 * type to the key and pointer handlers. Every delivery goes through RunChain, which climbs from an
 * object to its ancestors. Its dispatch frames and NotifyOfDestruction clear every tracked pointer
 * to a dying object, so no handler runs on freed memory. Focus changes are queued so that nested
 * requests are announced one after another, and the stack of modal dialogs limits where pointer
 * input and the highlight may go.
 */
#include "core/GUIEventHandler.h"

#include "Include/Core/Control/GUI.h"
#include "Include/Core/Control/GUIBehaviourDecorator.h"
#include "Include/Core/Control/GUICompositeObject.h"
#include "core/GUIComponentManager.h"
#include "core/GUIInputMedia.h"
#include "core/GUIKeyboardEvent.h"
#include "core/GUIMouseEvent.h"
#include "core/GUITimer.h"
#include "Include/Core/Utils/SafeGUIObjectPtr.h"

#include <cstdint>

namespace
{
// Restores a field when the scope ends, also when a handler throws.
template <typename T>
class CRestore
{
public:
    // Takes the current value before storing the new one, so nested scopes each put back the value
    // they found.
    CRestore(T& kField, T kValue) : m_kField(kField), m_kSaved(kField) { kField = kValue; }
    ~CRestore() { m_kField = m_kSaved; }

private:
    // Private, so no copy can exist; a copy would write the saved value back a second time, over
    // any later change.
    CRestore(const CRestore&);
    CRestore& operator=(const CRestore&);

    T& m_kField;
    T m_kSaved;
};

// Works in 64 bits, where the difference of any two ints fits: for 2147483647 and -2147483648 it
// is 4294967295, which an int could not hold.
int64_t Distance(int iA, int iB)
{
    const int64_t iDiff = int64_t(iA) - int64_t(iB);
    return iDiff < 0 ? -iDiff : iDiff;
}

// Left and top edges belong to the rectangle, right and bottom ones do not.
bool Contains(const CGUIObject* pkObject, float fX, float fY)
{
    const CGUIRect kRect = pkObject->GetAbsRect();
    // For a rectangle spanning 10 to 20, the point 10 hits and the point 20 misses, so two
    // rectangles that touch never both claim a point on their shared edge.
    return kRect.GetX1() <= fX && fX < kRect.GetX2() && kRect.GetY1() <= fY && fY < kRect.GetY2();
}
}  // namespace

// Creates the handler at most once. From then on the component manager holds it and deletes it
// through the deleter given in SetEventHandler.
void CGUIEventHandler::CreateInstance()
{
    CGUIComponentManager& kRegistry = CGUIComponentManager::GetInstance();
    if (kRegistry.HasEventHandler())
        return;
    CGUIEventHandler* pkHandler = new CGUIEventHandler;
    if (pkHandler)
        kRegistry.SetEventHandler(pkHandler);
}

void CGUIEventHandler::DeleteInstance()
{
    CGUIComponentManager::GetInstance().DeleteEventHandler();
}

// Starts with no tracked object and with -1 as the position of every point not yet seen.
// m_bLongClickDone starts true, so IsLongClickPending stays false until the first ButtonDown
// clears it.
CGUIEventHandler::CGUIEventHandler()
    : m_pkObjectUnderPointer(nullptr), m_pkFocussedObject(nullptr), m_pkHighlightedObject(nullptr),
      m_pkPressedObject(nullptr), m_pkPressCandidate(nullptr), m_pkDraggedObject(nullptr),
      m_pkHitObject(nullptr), m_bLeftButtonHeld(false), m_bRightButtonHeld(false), m_bLeftReleaseLost(false),
      m_bRightReleaseLost(false), m_uiHeldPressType(0), m_iHeldPressX(-1), m_iHeldPressY(-1),
      m_uiQueuedBeforeResume(0), m_iLastX(-1),
      m_iLastY(-1),
      m_bPointerUsed(true), m_bEventHandlingDisabled(false), m_pkDispatch(nullptr), m_pkCurrentEvent(nullptr),
      m_uiHorizontalScrollModifier(HORIZONTAL_SCROLL_MODIFIER), m_iPressX(-1), m_iPressY(-1),
      m_uiDragThreshold(DRAG_THRESHOLD), m_iEventX(-1), m_iEventY(-1), m_fEventX(-1.0f), m_fEventY(-1.0f),
      m_bDragging(false), m_uiLastClickTime(0), m_uiDoubleClickTime(DOUBLE_CLICK_TIME), m_uiPressTime(0),
      m_uiLongClickTime(LONG_CLICK_TIME), m_bLongClickDone(true), m_pkLongClickHandler(nullptr),
      m_pkLastClickedObject(nullptr)
{
}

CGUIEventHandler::~CGUIEventHandler()
{
    m_kFocusRequests.RemoveAll();
    m_kModalDialogs.RemoveAll();
}

// Time is unsigned, so differences such as Now() - m_uiPressTime stay right across a wrap of the
// counter: a press at 4294967290 seen at 5 gives 11.
unsigned int CGUIEventHandler::Now()
{
    return CGUIComponentManager::GetInstance().GetTimer().GetTime();
}

// Lets tracked pointers be invalidated without a null check at each call.
void CGUIEventHandler::Invalidate(CGUIObject* pkObject)
{
    if (pkObject)
        pkObject->InvalidateArea();
}

// Decides which objects on a parent chain are offered a handler; GATE_NONE offers it to every one.
bool CGUIEventHandler::PassesGate(const CGUIObject* pkObject, Gate_t eGate)
{
    switch (eGate)
    {
    case GATE_CLICKABLE:
        return pkObject->IsClickable();
    case GATE_DRAGABLE:
        return pkObject->IsDragable();
    case GATE_HIGHLIGHTABLE:
        return pkObject->IsHighlightable();
    case GATE_NONE:
    default:
        return true;
    }
}

// Offers the event to pkStart and each ancestor in turn, up to but not including pkStop. On each
// object the behaviour decorator is asked first and the object itself only if the decorator did
// not handle the event. The walk stops at the first object that handles it, which is reported
// through ppkHandledBy. The frame pushed here is how NotifyOfDestruction tells the walk that the
// current object died inside its handler.
template <typename Handler_t>
bool CGUIEventHandler::RunChain(CGUIObject* pkStart, Gate_t eGate, Handler_t fnHandler, const CGUIObject* pkStop,
                                CGUIObject** ppkHandledBy)
{
    // The frame leaves the list however the chain ends.
    struct CFrameGuard
    {
        // Pushes the frame onto the head of m_pkDispatch and remembers the old head, so chains
        // started from inside a handler form a stack. The destructor pops the frame even when a
        // handler throws.
        CFrameGuard(DispatchFrame_t*& pkHead, DispatchFrame_t& kFrame) : m_pkHead(pkHead)
        {
            kFrame.pkObject = nullptr;
            kFrame.pkOuter = pkHead;
            m_pkOuter = pkHead;
            pkHead = &kFrame;
        }
        ~CFrameGuard() { m_pkHead = m_pkOuter; }
        DispatchFrame_t*& m_pkHead;
        DispatchFrame_t* m_pkOuter;
    };
    DispatchFrame_t kFrame;
    CFrameGuard kGuard(m_pkDispatch, kFrame);

    if (ppkHandledBy)
        *ppkHandledBy = nullptr;
    bool bHandled = false;
    // A null parent ends the walk at the root. pkStop and everything above it never see the event:
    // ButtonUp passes the long-click handler here so that it and its ancestors get no click.
    for (CGUIObject* pkObject = pkStart; pkObject && pkObject != pkStop; pkObject = pkObject->GetParent())
    {
        // An object that fails the gate is skipped, but its ancestors are still asked: a plain
        // label inside a clickable button lets the button take DoButtonDown.
        if (!PassesGate(pkObject, eGate))
            continue;
        kFrame.pkObject = pkObject;
        if (CGUIBehaviourDecorator* pkBehaviour = pkObject->GetBehaviour())
        {
            bHandled = fnHandler(*static_cast<CGUIBehaviour*>(pkBehaviour));
            // NotifyOfDestruction has cleared the frame, because the object was destroyed by its
            // own handler. Its parent can no longer be read, so the walk ends with the handler's
            // answer and nothing is recorded in ppkHandledBy.
            if (!kFrame.pkObject)
                return bHandled;
        }
        if (!bHandled)
        {
            bHandled = fnHandler(*static_cast<CGUIBehaviour*>(pkObject));
            if (!kFrame.pkObject)
                return bHandled;
        }
        if (bHandled)
        {
            if (ppkHandledBy)
                *ppkHandledBy = pkObject;
            return true;
        }
    }
    return false;
}

// Clears every tracked pointer to an object that is being destroyed. The highlighted, pressed and
// dragged areas are invalidated first, so their looks are redrawn without the object.
void CGUIEventHandler::NotifyOfDestruction(CGUIObject* pkObject)
{
    if (!pkObject)
        return;
    if (m_pkHighlightedObject == pkObject)
    {
        pkObject->InvalidateArea();
        m_pkHighlightedObject = nullptr;
    }
    // Silently: the dying object is told nothing more.
    if (m_pkFocussedObject == pkObject)
        m_pkFocussedObject = nullptr;
    // A request for the dying object that waits behind a running focus change
    // would otherwise hand the focus to freed memory. The first request is the
    // running one, which reads the (now cleared) focus again.
    if (ListNode<CGUIObject*>* pkFirst = m_kFocusRequests.GetFirstNode())
    {
        // The walk starts after the first request, which is the one being announced now.
        ListNode<CGUIObject*>* pkNode = pkFirst->pNext;
        while (pkNode)
        {
            // The next node is taken before Remove unlinks this one.
            ListNode<CGUIObject*>* pkNext = pkNode->pNext;
            if (pkNode->value == pkObject)
                m_kFocusRequests.Remove(pkNode);
            pkNode = pkNext;
        }
    }
    if (m_pkObjectUnderPointer == pkObject)
        m_pkObjectUnderPointer = nullptr;
    if (m_pkPressedObject == pkObject)
    {
        pkObject->InvalidateArea();
        m_pkPressedObject = nullptr;
        m_pkPressCandidate = nullptr;
    }
    if (m_pkHitObject == pkObject)
        m_pkHitObject = nullptr;
    // A dying modal dialog is released, so the dialog below it becomes active again. The walk
    // stops after the first match because the release changes the list; SetModalDialog keeps each
    // dialog in it at most once.
    for (ListNode<CGUICompositeObject*>* pkNode = m_kModalDialogs.GetFirstNode(); pkNode; pkNode = pkNode->pNext)
    {
        if (static_cast<CGUIObject*>(pkNode->value) == pkObject)
        {
            ReleaseModalDialog(pkNode->value);
            break;
        }
    }
    // Every frame is checked, since nested chains may all be handling the same object.
    for (DispatchFrame_t* pkFrame = m_pkDispatch; pkFrame; pkFrame = pkFrame->pkOuter)
    {
        if (pkFrame->pkObject == pkObject)
            pkFrame->pkObject = nullptr;
    }
    if (m_pkDraggedObject == pkObject)
    {
        pkObject->InvalidateArea();
        m_pkDraggedObject = nullptr;
    }
    if (m_pkPressCandidate == pkObject)
        m_pkPressCandidate = nullptr;
    if (m_pkLastClickedObject == pkObject)
        m_pkLastClickedObject = nullptr;
    if (m_pkLongClickHandler == pkObject)
        m_pkLongClickHandler = nullptr;
}

// Only a highlightable object inside the active modal dialog, if there is one, can be highlighted;
// anything else clears the highlight. Both the old and the new object are redrawn.
void CGUIEventHandler::SetHighlightedObject(CGUIObject* pkObject)
{
    if (pkObject == m_pkHighlightedObject)
        return;
    if (m_pkHighlightedObject)
        m_pkHighlightedObject->InvalidateArea();
    if (pkObject && pkObject->IsHighlightable() && IsWithinModalDialogIfAny(pkObject))
    {
        m_pkHighlightedObject = pkObject;
        pkObject->InvalidateArea();
    }
    else
    {
        m_pkHighlightedObject = nullptr;
    }
}

// Re-enabling drops any pressed look. Disabling resets the stale count. Going from disabled to
// enabled counts the events already queued: with 3 waiting, the next three events HandleEvent sees
// are dropped. Enabling while already enabled leaves the count unchanged.
void CGUIEventHandler::SetDisableEventHandling(bool bDisable)
{
    if (!bDisable && m_pkPressedObject)
    {
        m_pkPressedObject->InvalidateArea();
        m_pkPressedObject = nullptr;
    }
    // The main loop takes one event per pass, so the queue may still hold what
    // happened while handling was off; those events are as late as the dropped ones.
    if (bDisable)
        m_uiQueuedBeforeResume = 0;
    else if (m_bEventHandlingDisabled)
        m_uiQueuedBeforeResume = QueuedEvents();
    m_bEventHandlingDisabled = bDisable;
}

// Without input media nothing can be queued.
unsigned int CGUIEventHandler::QueuedEvents()
{
    CGUIComponentManager& kRegistry = CGUIComponentManager::GetInstance();
    return kRegistry.HasInputMedia() ? kRegistry.GetInputMedia().GetQueuedEventCount() : 0;
}

// Example: 5 events were counted at the resume, but the media merged some and the queue now holds
// 2. With the event in hand that makes 3, so the count falls to 3 and this event is taken, leaving
// 2. A null event takes nothing off the count but is still reported as stale while any remain, so
// a long click cannot fire before they are gone.
bool CGUIEventHandler::TakeQueuedBeforeResume(const CGUIEvent* pkEvent)
{
    if (m_uiQueuedBeforeResume == 0)
        return false;
    // They are the oldest in the queue: no more of them are left than the queue holds
    // now, with the event in hand. This also counts off a report the input media
    // took without making an event of it.
    const unsigned int uiLeft = QueuedEvents() + (pkEvent ? 1u : 0u);
    if (m_uiQueuedBeforeResume > uiLeft)
        m_uiQueuedBeforeResume = uiLeft;
    if (m_uiQueuedBeforeResume == 0)
        return false;
    if (pkEvent)
        --m_uiQueuedBeforeResume;
    return true;
}

// Before any pointer event both values are -1, which the cast turns into the largest unsigned
// value.
void CGUIEventHandler::GetLastMousePos(unsigned int& uiX, unsigned int& uiY) const
{
    uiX = static_cast<unsigned int>(m_iLastX);
    uiY = static_cast<unsigned int>(m_iLastY);
}

// Pending means a button is still held and this press has not yet made its one long-click attempt.
bool CGUIEventHandler::IsLongClickPending() const
{
    return !m_bLongClickDone && IsButtonHeld();
}

// Returns 0 when something is due now, MAX_IDLE_TIME when nothing timed waits, and otherwise the
// time left until the long click, capped at MAX_IDLE_TIME. Example: with a long-click time of 1000
// and 400 elapsed, it returns 600 if MAX_IDLE_TIME is larger.
unsigned int CGUIEventHandler::GetIdleTime() const
{
    // A finger held down since before input resumed begins its press without waiting.
    if (m_uiHeldPressType != 0 && !m_bEventHandlingDisabled)
        return 0;
    if (!IsLongClickPending())
        return MAX_IDLE_TIME;
    const unsigned int uiElapsed = Now() - m_uiPressTime;
    if (uiElapsed >= m_uiLongClickTime)
        return 0;
    const unsigned int uiLeft = m_uiLongClickTime - uiElapsed;
    return uiLeft < unsigned(MAX_IDLE_TIME) ? uiLeft : unsigned(MAX_IDLE_TIME);
}

// Asks the root object for the object at the point; with no root, nothing is hit.
void CGUIEventHandler::HitTest(float fX, float fY)
{
    m_pkHitObject = CGUI::ms_pkInstance ? CGUI::ms_pkInstance->FindObject(fX, fY) : nullptr;
}

// Clears the candidate too, so a later move back over the object does not press it again.
void CGUIEventHandler::ReleasePress()
{
    Invalidate(m_pkPressedObject);
    m_pkPressedObject = nullptr;
    m_pkPressCandidate = nullptr;
}

// Invalidates only on a change. The candidate lets PointerMove show the object pressed again when
// the pointer returns to it.
void CGUIEventHandler::SetPressed(CGUIObject* pkObject)
{
    if (pkObject != m_pkPressedObject)
    {
        Invalidate(m_pkPressedObject);
        Invalidate(pkObject);
    }
    m_pkPressedObject = pkObject;
    m_pkPressCandidate = pkObject;
}

// pkEvent may be null, for a call that only lets timed work run. The steps go in order: dropped
// events are noted, then lost releases end their press, then a held press is replayed, then a due
// long click fires, and only then is the event routed.
void CGUIEventHandler::HandleEvent(CGUIEvent* pkEvent)
{
    // Whatever happens to the focus, some object should have it.
    if (!m_pkFocussedObject && CGUI::ms_pkInstance)
        CGUI::ms_pkInstance->FocusAny();
    if (m_bEventHandlingDisabled || TakeQueuedBeforeResume(pkEvent))
    {
        NoteDroppedEvent(pkEvent);
        return;
    }
    // Ends the old press before anything new arrives, so the new event meets no stale press state.
    if (m_bLeftReleaseLost || m_bRightReleaseLost)
        EndPressWithLostRelease();
    if (m_uiHeldPressType != 0)
        BeginHeldPress();
    // Any event lets a due long click fire, also the null event of a wait that
    // GetIdleTime ended just in time for it.
    if (IsLongClickPending())
        HandleLongClick();
    if (!pkEvent)
        return;
    Route(pkEvent);
}

// Replays, at its last known position, a press that was dropped while handling was off. The type
// is cleared before routing, so the press is replayed only once.
void CGUIEventHandler::BeginHeldPress()
{
    CGUIMouseEvent kPress(m_uiHeldPressType, m_iHeldPressX, m_iHeldPressY, true, false, 0, 0.0f);
    m_uiHeldPressType = 0;
    Route(&kPress);
}

// Events that are not pointer events get -1 as their position. Objects on the focus chain may take
// any event as a user event; when one does, the normal handling by type is skipped.
// m_pkCurrentEvent names the event for the duration, and the old value comes back even when a
// handler throws.
void CGUIEventHandler::Route(CGUIEvent* pkEvent)
{
    // Pointer events carry a position; an event of a pointer type that is no
    // pointer event has none.
    const CGUIMouseEvent* pkMouseEvent = dynamic_cast<const CGUIMouseEvent*>(pkEvent);
    bool bHasPosition = false;
    switch (pkEvent->GetType())
    {
    case EVENT_POINTER_MOVE:
    case EVENT_WHEEL:
    case EVENT_LEFT_BUTTON_UP:
    case EVENT_LEFT_BUTTON_DOWN:
    case EVENT_RIGHT_BUTTON_UP:
    case EVENT_RIGHT_BUTTON_DOWN:
        bHasPosition = pkMouseEvent != nullptr;
        break;
    default:
        break;
    }
    m_iEventX = bHasPosition ? pkMouseEvent->GetX() : -1;
    m_iEventY = bHasPosition ? pkMouseEvent->GetY() : -1;
    m_fEventX = static_cast<float>(m_iEventX);
    m_fEventY = static_cast<float>(m_iEventY);

    CRestore<CGUIEvent*> kCurrent(m_pkCurrentEvent, pkEvent);
    if (m_pkFocussedObject && RunChain(m_pkFocussedObject, GATE_NONE, [pkEvent](CGUIBehaviour& kHandler) {
            return kHandler.DoUserEvent(pkEvent);
        }))
        return;
    Dispatch(pkEvent);
}

// Each event type goes to its handler. The held-button flags are set or cleared here, before the
// handler runs, so IsButtonHeld already answers for the new state inside it.
void CGUIEventHandler::Dispatch(CGUIEvent* pkEvent)
{
    switch (pkEvent->GetType())
    {
    case EVENT_KEY_DOWN:
        // A key press ends a press made by a key, but never one made by a mouse button that is
        // still held.
        if (m_pkPressedObject && !IsButtonHeld())
            ReleasePress();
        // Marks that input is now coming from keys.
        m_bPointerUsed = false;
        if (m_pkFocussedObject)
            KeyDown(pkEvent);
        break;
    case EVENT_KEY_UP:
        KeyUp(pkEvent);
        break;
    case EVENT_CHAR:
        if (m_pkFocussedObject)
            Character(pkEvent);
        break;
    case EVENT_POINTER_MOVE:
        PointerMove();
        break;
    case EVENT_WHEEL:
        Wheel(pkEvent);
        break;
    case EVENT_LEFT_BUTTON_UP:
        m_bLeftButtonHeld = false;
        ButtonUp();
        break;
    case EVENT_LEFT_BUTTON_DOWN:
        // A second press without a release in between is no press.
        if (m_bLeftButtonHeld)
            break;
        m_bLeftButtonHeld = true;
        ButtonDown();
        break;
    case EVENT_RIGHT_BUTTON_UP:
        m_bRightButtonHeld = false;
        ButtonUp();
        break;
    case EVENT_RIGHT_BUTTON_DOWN:
        m_bRightButtonHeld = true;
        ButtonDown();
        break;
    default:
        break;
    }
}

// Keeps the minimum needed to make good dropped pointer events once handling resumes. A dropped
// press becomes a held press that BeginHeldPress replays. A dropped release either cancels such a
// held press or marks the release as lost, so that EndPressWithLostRelease can end the press.
void CGUIEventHandler::NoteDroppedEvent(const CGUIEvent* pkEvent)
{
    // A release that is lost would hold the button for ever and make the handler
    // ignore every later press; a press that is lost while the finger stays down
    // would leave the finger without a press until it lifts, and the next tap would
    // land where the person never aimed. Everything else may go.
    if (!pkEvent)
        return;
    const CGUIMouseEvent* pkMouseEvent = dynamic_cast<const CGUIMouseEvent*>(pkEvent);
    switch (pkEvent->GetType())
    {
    // A dropped press is kept with its position, to be replayed as a real press later.
    case EVENT_LEFT_BUTTON_DOWN:
    case EVENT_RIGHT_BUTTON_DOWN:
    {
        // A second press of a button held since before is no press.
        const bool bSecondPress =
            pkEvent->GetType() == EVENT_LEFT_BUTTON_DOWN && m_bLeftButtonHeld && !m_bLeftReleaseLost;
        if (pkMouseEvent && !bSecondPress)
        {
            m_uiHeldPressType = pkEvent->GetType();
            m_iHeldPressX = pkMouseEvent->GetX();
            m_iHeldPressY = pkMouseEvent->GetY();
        }
        break;
    }
    // Moves of the finger update where the replayed press will land.
    case EVENT_POINTER_MOVE:
        if (pkMouseEvent && m_uiHeldPressType != 0)
        {
            m_iHeldPressX = pkMouseEvent->GetX();
            m_iHeldPressY = pkMouseEvent->GetY();
        }
        break;
    // A release that matches a recorded held press cancels it, and neither event ever reaches an
    // object. A release of a button held from before the drop is marked lost.
    case EVENT_LEFT_BUTTON_UP:
        if (m_uiHeldPressType == EVENT_LEFT_BUTTON_DOWN)
            m_uiHeldPressType = 0;
        else if (m_bLeftButtonHeld)
            m_bLeftReleaseLost = true;
        break;
    case EVENT_RIGHT_BUTTON_UP:
        if (m_uiHeldPressType == EVENT_RIGHT_BUTTON_DOWN)
            m_uiHeldPressType = 0;
        else if (m_bRightButtonHeld)
            m_bRightReleaseLost = true;
        break;
    default:
        break;
    }
}

// Clears the held flag of each button whose release was lost. If the other button is still down,
// the press goes on.
void CGUIEventHandler::EndPressWithLostRelease()
{
    if (m_bLeftReleaseLost)
        m_bLeftButtonHeld = false;
    if (m_bRightReleaseLost)
        m_bRightButtonHeld = false;
    m_bLeftReleaseLost = false;
    m_bRightReleaseLost = false;
    if (IsButtonHeld())
        return;
    // Where the finger was last seen: the release itself was not looked at.
    EndPress(static_cast<float>(m_iLastX), static_cast<float>(m_iLastY));
}

// Sends DragEnd to the dragged chain, then resets all per-press state: the drag flag, the press
// position and the long-click handler.
void CGUIEventHandler::EndPress(float fX, float fY)
{
    if (m_pkDraggedObject)
    {
        RunChain(m_pkDraggedObject, GATE_NONE,
                 [fX, fY](CGUIBehaviour& kHandler) { return kHandler.DoDragEnd(fX, fY); });
        Invalidate(m_pkDraggedObject);
        m_pkDraggedObject = nullptr;
    }
    m_bDragging = false;
    m_iPressX = -1;
    m_iPressY = -1;
    m_pkLongClickHandler = nullptr;
    ReleasePress();
}

// Starts a press: it records the time and position, resets the long-click state, hit-tests and
// picks the press, drag and focus targets. A press on nothing, or outside the active modal dialog,
// releases any press and runs no handlers.
void CGUIEventHandler::ButtonDown()
{
    m_bPointerUsed = true;
    m_uiPressTime = Now();
    m_bLongClickDone = false;
    m_pkLongClickHandler = nullptr;
    m_iPressX = m_iEventX;
    m_iPressY = m_iEventY;
    Invalidate(m_pkPressedObject);

    HitTest(m_fEventX, m_fEventY);
    m_pkObjectUnderPointer = m_pkHitObject;
    if (!m_pkHitObject || !IsWithinModalDialogIfAny(m_pkHitObject))
    {
        ReleasePress();
        m_iLastX = m_iEventX;
        m_iLastY = m_iEventY;
        return;
    }

    // A new target under the pointer moves the drag to its nearest draggable self or ancestor, but
    // only one inside the active modal dialog.
    if (m_pkHitObject != m_pkDraggedObject)
    {
        Invalidate(m_pkDraggedObject);
        CGUIObject* pkDragable = m_pkHitObject;
        while (pkDragable && !pkDragable->IsDragable())
            pkDragable = pkDragable->GetParent();
        m_pkDraggedObject = IsWithinModalDialogIfAny(pkDragable) ? pkDragable : nullptr;
        Invalidate(m_pkDraggedObject);
    }

    if (m_pkHitObject->IsClickable())
    {
        SetPressed(m_pkHitObject);
        m_pkHitObject->RequestFocus();
    }

    // The focus notifications may have destroyed the hit object.
    const float fX = m_fEventX;
    const float fY = m_fEventY;
    // Rechecked because NotifyOfDestruction clears m_pkHitObject if the focus notifications
    // destroyed the object.
    if (m_pkHitObject)
        RunChain(m_pkHitObject, GATE_CLICKABLE,
                 [fX, fY](CGUIBehaviour& kHandler) { return kHandler.DoButtonDown(fX, fY); });
    // Recorded after the handlers, so the first drag delta is measured from the press point.
    m_iLastX = m_iEventX;
    m_iLastY = m_iEventY;
}

// Updates, in turn, the highlight, the pressed look, the enter and leave notices, and then either
// the drag or a plain move. The last position is recorded at the end, so drag deltas count from
// the previous move.
void CGUIEventHandler::PointerMove()
{
    m_bPointerUsed = true;
    HitTest(m_fEventX, m_fEventY);
    const float fX = m_fEventX;
    const float fY = m_fEventY;

    // The highlight follows the pointer, also while a button is held.
    if (IsWithinModalDialogIfAny(m_pkHitObject))
    {
        // An object that is not highlightable under the pointer clears the highlight.
        if (m_pkHitObject != m_pkHighlightedObject)
        {
            Invalidate(m_pkHighlightedObject);
            m_pkHighlightedObject = m_pkHitObject->IsHighlightable() ? m_pkHitObject : nullptr;
            Invalidate(m_pkHighlightedObject);
        }
    }
    else if (m_pkHighlightedObject)
    {
        Invalidate(m_pkHighlightedObject);
        m_pkHighlightedObject = nullptr;
    }

    // A pressed control looks released while the finger is off it, and pressed
    // again when it comes back.
    if (m_pkPressCandidate)
    {
        // Example: press a button, slide off and it looks released; slide back and it looks
        // pressed again. Only releasing over it in its pressed state makes a click.
        if (Contains(m_pkPressCandidate, fX, fY))
        {
            if (m_pkPressedObject != m_pkPressCandidate)
            {
                Invalidate(m_pkPressedObject);
                Invalidate(m_pkPressCandidate);
                m_pkPressedObject = m_pkPressCandidate;
            }
        }
        else if (m_pkPressedObject)
        {
            Invalidate(m_pkPressedObject);
            m_pkPressedObject = nullptr;
        }
    }

    // The object left behind is told before the one entered, each through its own chain of
    // highlightable objects.
    if (m_pkHitObject != m_pkObjectUnderPointer)
    {
        if (m_pkObjectUnderPointer)
            RunChain(m_pkObjectUnderPointer, GATE_HIGHLIGHTABLE,
                     [fX, fY](CGUIBehaviour& kHandler) { return kHandler.DoMouseLeave(fX, fY); });
        if (m_pkHitObject)
            RunChain(m_pkHitObject, GATE_HIGHLIGHTABLE,
                     [fX, fY](CGUIBehaviour& kHandler) { return kHandler.DoMouseEnter(fX, fY); });
        m_pkObjectUnderPointer = m_pkHitObject;
    }

    // The distance moved is the larger of the two axis distances. With a threshold of 10, moving 6
    // across and 12 down gives 12, so the drag flag is set, and it stays set until EndPress. From
    // then on the release is no click.
    if (IsButtonHeld())
    {
        // The threshold only decides whether the release still counts as a click;
        // the drag itself follows every move.
        const int64_t iMoved = Distance(m_iPressX, m_iEventX) > Distance(m_iPressY, m_iEventY)
                                   ? Distance(m_iPressX, m_iEventX)
                                   : Distance(m_iPressY, m_iEventY);
        if (iMoved >= int64_t(m_uiDragThreshold))
            m_bDragging = true;
        if (m_pkDraggedObject && IsWithinModalDialogIfAny(m_pkDraggedObject))
        {
            // The delta is taken from the previous move in 64 bits, so that it cannot overflow an
            // int.
            const float fDeltaX = static_cast<float>(int64_t(m_iEventX) - m_iLastX);
            const float fDeltaY = static_cast<float>(int64_t(m_iEventY) - m_iLastY);
            RunChain(m_pkDraggedObject, GATE_DRAGABLE, [fDeltaX, fDeltaY, fX, fY](CGUIBehaviour& kHandler) {
                return kHandler.DoDrag(fDeltaX, fDeltaY, fX, fY);
            });
        }
    }
    else if (IsWithinModalDialogIfAny(m_pkHitObject))
    {
        // Without a held button, every object on the chain may take the move.
        RunChain(m_pkHitObject, GATE_NONE, [fX, fY](CGUIBehaviour& kHandler) { return kHandler.DoMouseMove(fX, fY); });
    }

    m_iLastX = m_iEventX;
    m_iLastY = m_iEventY;
}

// ButtonUp goes to whatever is under the release point. The click goes to the pressed object, and
// only if the release lands on it and the press was no drag.
void CGUIEventHandler::ButtonUp()
{
    m_bPointerUsed = true;
    Invalidate(m_pkPressedObject);
    const float fX = m_fEventX;
    const float fY = m_fEventY;

    HitTest(fX, fY);
    if (m_pkHitObject && IsWithinModalDialogIfAny(m_pkHitObject))
        RunChain(m_pkHitObject, GATE_CLICKABLE,
                 [fX, fY](CGUIBehaviour& kHandler) { return kHandler.DoButtonUp(fX, fY); });

    // The object that took the long click of this press, and the parents above
    // it, get no click: the press already did what it does.
    const CGUIObject* pkNoClick = m_pkLongClickHandler;
    // Example: a long click taken by a parent of the pressed child lets the child still get its
    // click, but not the parent or anything above it. When the child took the long click itself,
    // nothing is clicked.
    if (!m_bDragging && m_pkPressedObject && m_pkPressedObject != pkNoClick &&
        IsWithinModalDialogIfAny(m_pkPressedObject) && m_pkPressedObject->IsClickable() &&
        Contains(m_pkPressedObject, fX, fY))
    {
        const unsigned int uiNow = Now();
        // A second click on the same object within the double-click time runs DoDoubleClick first,
        // and then DoClick as well.
        if (uiNow - m_uiLastClickTime < m_uiDoubleClickTime && m_pkPressedObject == m_pkLastClickedObject)
            RunChain(
                m_pkPressedObject, GATE_CLICKABLE,
                [fX, fY](CGUIBehaviour& kHandler) { return kHandler.DoDoubleClick(fX, fY); }, pkNoClick);
        // Rechecked because the double-click handlers may have destroyed the pressed object.
        if (m_pkPressedObject)
        {
            m_pkLastClickedObject = m_pkPressedObject;
            m_uiLastClickTime = uiNow;
            RunChain(
                m_pkPressedObject, GATE_CLICKABLE,
                [fX, fY](CGUIBehaviour& kHandler) { return kHandler.DoClick(fX, fY); }, pkNoClick);
        }
    }
    EndPress(fX, fY);
}

// Example: with a long-click time of 800 and a press at 1000, a call at 1500 returns with the
// click still pending; a call at 1800 makes the one attempt. The attempt fails if the pointer
// moved as far as the drag threshold or left the pressed object. Whatever object takes the long
// click is stored, so that ButtonUp withholds its click.
void CGUIEventHandler::HandleLongClick()
{
    if (Now() - m_uiPressTime < m_uiLongClickTime)
        return;
    // One attempt per press, whether it fires or not.
    m_bLongClickDone = true;
    if (Distance(m_iPressX, m_iLastX) >= int64_t(m_uiDragThreshold) ||
        Distance(m_iPressY, m_iLastY) >= int64_t(m_uiDragThreshold))
        return;
    const float fX = static_cast<float>(m_iLastX);
    const float fY = static_cast<float>(m_iLastY);
    HitTest(fX, fY);
    // Nothing is under the pointer, so no object can take the long click.
    if (!m_pkHitObject)
        return;
    Invalidate(m_pkHitObject);
    if (m_pkHitObject == m_pkPressedObject && IsWithinModalDialogIfAny(m_pkPressedObject))
        RunChain(
            m_pkPressedObject, GATE_CLICKABLE,
            [fX, fY](CGUIBehaviour& kHandler) { return kHandler.DoLongClick(fX, fY); }, nullptr,
            &m_pkLongClickHandler);
}

// A positive delta scrolls up, or left. A zero or negative delta scrolls down, or right. The
// direction is horizontal only when the modifier word equals the horizontal modifier exactly: any
// extra bit makes the wheel scroll vertically.
void CGUIEventHandler::Wheel(const CGUIEvent* pkEvent)
{
    m_bPointerUsed = true;
    const float fX = m_fEventX;
    const float fY = m_fEventY;
    HitTest(fX, fY);
    if (!m_pkHitObject || !IsWithinModalDialogIfAny(m_pkHitObject))
        return;
    const CGUIMouseEvent* pkMouseEvent = dynamic_cast<const CGUIMouseEvent*>(pkEvent);
    const float fDelta = pkMouseEvent ? pkMouseEvent->GetWheelDelta() : 0.0f;
    const bool bHorizontal = pkEvent->GetModifiers() == m_uiHorizontalScrollModifier;
    RunChain(m_pkHitObject, GATE_CLICKABLE, [fX, fY, fDelta, bHorizontal](CGUIBehaviour& kHandler) {
        if (fDelta > 0.0f)
            return bHorizontal ? kHandler.DoScrollLeft(fX, fY) : kHandler.DoScrollUp(fX, fY);
        return bHorizontal ? kHandler.DoScrollRight(fX, fY) : kHandler.DoScrollDown(fX, fY);
    });
}

namespace
{
// Events that are not keyboard events carry KEYID_NONE.
GUIKeyIdentifier_t KeyOf(const CGUIEvent* pkEvent)
{
    const CGUIKeyboardEvent* pkKeyEvent = dynamic_cast<const CGUIKeyboardEvent*>(pkEvent);
    return pkKeyEvent ? pkKeyEvent->GetKeyIdentifier() : KEYID_NONE;
}

// Events that are not keyboard events carry the character 0.
unsigned int CharacterOf(const CGUIEvent* pkEvent)
{
    const CGUIKeyboardEvent* pkKeyEvent = dynamic_cast<const CGUIKeyboardEvent*>(pkEvent);
    return pkKeyEvent ? pkKeyEvent->GetCharacter() : 0;
}
}  // namespace

// The focus chain may take the key first. Only when no object handles it do the default actions
// run. Enter and Activate press and click the focussed object at (-1, -1), as a click with no
// position, and it stays pressed until KeyUp. The arrow keys move the focus four ways from the
// root. Cancel only shows the pressed look.
void CGUIEventHandler::KeyDown(const CGUIEvent* pkEvent)
{
    const GUIKeyIdentifier_t eKey = KeyOf(pkEvent);
    const unsigned int uiModifiers = pkEvent->GetModifiers();
    if (RunChain(m_pkFocussedObject, GATE_NONE,
                 [eKey, uiModifiers](CGUIBehaviour& kHandler) { return kHandler.DoKeyDown(eKey, uiModifiers); }))
        return;

    // The key-down handlers may have moved or removed the focus.
    switch (eKey)
    {
    // Read again here, because the key-down handlers may have changed the focus.
    case KEYID_ENTER:
    case KEYID_ACTIVATE:
        if (m_pkFocussedObject)
        {
            SetPressed(m_pkFocussedObject);
            RunChain(m_pkFocussedObject, GATE_CLICKABLE,
                     [](CGUIBehaviour& kHandler) { return kHandler.DoClick(-1.0f, -1.0f); });
        }
        break;
    case KEYID_DOWN:
        if (CGUI::ms_pkInstance)
            CGUI::ms_pkInstance->FourWayFocusNext(CGUIObject::FOURWAY_DOWN);
        break;
    case KEYID_UP:
        if (CGUI::ms_pkInstance)
            CGUI::ms_pkInstance->FourWayFocusNext(CGUIObject::FOURWAY_UP);
        break;
    case KEYID_LEFT:
        if (CGUI::ms_pkInstance)
            CGUI::ms_pkInstance->FourWayFocusNext(CGUIObject::FOURWAY_LEFT);
        break;
    case KEYID_RIGHT:
        if (CGUI::ms_pkInstance)
            CGUI::ms_pkInstance->FourWayFocusNext(CGUIObject::FOURWAY_RIGHT);
        break;
    case KEYID_DECREASE:
        if (m_pkFocussedObject)
            RunChain(m_pkFocussedObject, GATE_NONE, [](CGUIBehaviour& kHandler) { return kHandler.Decrease(); });
        break;
    case KEYID_INCREASE:
        if (m_pkFocussedObject)
            RunChain(m_pkFocussedObject, GATE_NONE, [](CGUIBehaviour& kHandler) { return kHandler.Increase(); });
        break;
    case KEYID_CANCEL:
        if (m_pkFocussedObject)
            SetPressed(m_pkFocussedObject);
        break;
    default:
        break;
    }
}

// These keys end a press shown by a key, unless a mouse button is held: then the press belongs to
// the pointer.
void CGUIEventHandler::KeyUp(const CGUIEvent* pkEvent)
{
    const GUIKeyIdentifier_t eKey = KeyOf(pkEvent);
    const unsigned int uiModifiers = pkEvent->GetModifiers();
    if (m_pkPressedObject && (eKey == KEYID_ENTER || eKey == KEYID_CANCEL || eKey == KEYID_ACTIVATE) &&
        !IsButtonHeld())
        ReleasePress();
    if (m_pkFocussedObject)
        RunChain(m_pkFocussedObject, GATE_NONE,
                 [eKey, uiModifiers](CGUIBehaviour& kHandler) { return kHandler.DoKeyUp(eKey, uiModifiers); });
}

// Dispatch calls this only while some object has the focus.
void CGUIEventHandler::Character(const CGUIEvent* pkEvent)
{
    const GUIKeyIdentifier_t eKey = KeyOf(pkEvent);
    const unsigned int uiCharacter = CharacterOf(pkEvent);
    const unsigned int uiModifiers = pkEvent->GetModifiers();
    RunChain(m_pkFocussedObject, GATE_NONE, [uiCharacter, eKey, uiModifiers](CGUIBehaviour& kHandler) {
        return kHandler.DoChar(uiCharacter, eKey, uiModifiers);
    });
}

// Clicks an object from code, at the centre of its rectangle: for x1 = 100 and width 40, fX is
// 120. The object counts as pressed only while its handlers run. An object that is not clickable
// gets no call, and the result is false.
bool CGUIEventHandler::ExecuteClickHandler(CGUIObject* pkObject)
{
    if (!pkObject)
        return false;
    // The previous pressed object may be destroyed by the click's handlers; it
    // comes back only if it still exists.
    CSafeGUIObjectPtr kPrevious(m_pkPressedObject);
    m_pkPressedObject = pkObject;
    bool bHandled = false;
    if (pkObject->IsClickable())
    {
        const CGUIRect kRect = pkObject->GetAbsRect();
        const float fX = kRect.GetX1() + kRect.GetWidth() * 0.5f;
        const float fY = kRect.GetY1() + kRect.GetHeight() * 0.5f;
        bHandled =
            RunChain(pkObject, GATE_CLICKABLE, [fX, fY](CGUIBehaviour& kHandler) { return kHandler.DoClick(fX, fY); });
    }
    m_pkPressedObject = kPrevious.Get();
    return bHandled;
}

// Requests are queued. A request made from inside a running announcement is added to the queue and
// handled by the outer loop once the current change is done. Example: while B is being focussed,
// A's LoseFocus asks for C; C is focussed right after B. A null request clears the focus. A
// request that cannot be queued is dropped.
void CGUIEventHandler::SetFocussedObject(CGUIObject* pkObject)
{
    if (pkObject == m_pkFocussedObject)
        return;

    if (!m_kFocusRequests.AddAtEnd(pkObject))
        return;
    // A change is being announced further up the call stack; it takes this
    // request when it is done.
    if (m_kFocusRequests.GetQuantity() > 1)
        return;

    while (ListNode<CGUIObject*>* pkRequest = m_kFocusRequests.GetFirstNode())
    {
        if (m_pkFocussedObject)
            m_pkFocussedObject->InvalidateArea();

        // The pointer changes before anyone is told, so IsFocussed already
        // answers for the new object inside every notification.
        CGUIObject* pkOld = m_pkFocussedObject;
        m_pkFocussedObject = pkRequest->value;

        // Each object hears it, behaviour first, then its ancestors; like any
        // chain, the announcement stops at an object destroyed by it, whose
        // parent can no longer be read.
        if (pkOld)
            RunChain(pkOld, GATE_NONE, [](CGUIBehaviour& kHandler) {
                kHandler.LoseFocus();
                return false;
            });

        // Read again: a notification may have destroyed the new object.
        if (m_pkFocussedObject)
        {
            m_pkFocussedObject->InvalidateArea();
            RunChain(m_pkFocussedObject, GATE_NONE, [](CGUIBehaviour& kHandler) {
                kHandler.GetFocus();
                return false;
            });
        }

        // The request is removed only after its announcements, so a nested call still sees the
        // queue busy and does not start a loop of its own.
        m_kFocusRequests.Remove(m_kFocusRequests.GetFirstNode());
    }
}

// A dialog counts as inside itself.
bool CGUIEventHandler::IsInside(const CGUIObject* pkObject, const CGUICompositeObject* pkDialog)
{
    return pkObject == pkDialog || pkObject->IsDescendantOf(pkDialog);
}

// Removing the dialog and adding it again puts it on top and keeps it in the list at most once. A
// press or focus outside the new dialog is taken away: the focus goes to something inside the
// dialog, or to nothing.
void CGUIEventHandler::SetModalDialog(CGUICompositeObject* pkDialog)
{
    if (!pkDialog)
        return;
    m_kModalDialogs.Remove(pkDialog);
    if (!m_kModalDialogs.AddAtEnd(pkDialog))
        return;

    if (m_pkPressedObject && !IsInside(m_pkPressedObject, pkDialog))
    {
        m_pkPressedObject->InvalidateArea();
        m_pkPressedObject = nullptr;
    }
    if (m_pkFocussedObject && !IsInside(m_pkFocussedObject, pkDialog))
    {
        if (!pkDialog->FocusAny())
            SetFocussedObject(nullptr);
    }
}

// Only when other dialogs remain does the top one become active again, with the same checks on
// press and focus.
void CGUIEventHandler::ReleaseModalDialog(CGUICompositeObject* pkDialog)
{
    if (!m_kModalDialogs.Remove(pkDialog) || m_kModalDialogs.IsEmpty())
        return;
    CGUICompositeObject* pkActive = m_kModalDialogs.GetLastNode()->value;
    if (!pkActive)
        return;
    SetModalDialog(pkActive);
    if (m_pkFocussedObject && !IsInside(m_pkFocussedObject, pkActive))
    {
        if (!pkActive->FocusAny())
            SetFocussedObject(nullptr);
    }
}

// Null is never inside. With no modal dialog, every object is inside.
bool CGUIEventHandler::IsWithinModalDialogIfAny(const CGUIObject* pkObject) const
{
    if (!pkObject)
        return false;
    const CGUICompositeObject* pkActive = GetModalDialog();
    return !pkActive || IsInside(pkObject, pkActive);
}

// The dialog added last is the active one.
CGUICompositeObject* CGUIEventHandler::GetModalDialog() const
{
    ListNode<CGUICompositeObject*>* pkLast = m_kModalDialogs.GetLastNode();
    return pkLast ? pkLast->value : nullptr;
}

// The manager stores the handler together with the deleter it uses to delete it later.
void CGUIComponentManager::SetEventHandler(CGUIEventHandler* pkEventHandler)
{
    Store(ENTRY_EVENTHANDLER, pkEventHandler, &DeleteAs<CGUIEventHandler>);
}

// Creates the handler on first use. Require gets the message for the case that no handler is
// stored even after that.
CGUIEventHandler& CGUIComponentManager::GetEventHandler()
{
    if (!HasEventHandler())
        CGUIEventHandler::CreateInstance();
    return *static_cast<CGUIEventHandler*>(
        Require(ENTRY_EVENTHANDLER, "CGUIComponentManager::GetEventHandler: Could not create the event handler.\n"));
}
