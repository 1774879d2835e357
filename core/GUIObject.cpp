/*
 * Gives every GUI object its geometry, state flags, invalidation, drawing, snapshots, streaming
 * and focus traversal. Setters change the current geometry and invalidate the committed rectangle.
 * They also mark a second invalidation, which UpdateInvalidation issues once the tree is committed
 * at the new place. Drawing, hit tests and invalidation use the committed values. Focus, highlight
 * and press belong to the event handler, which the object only asks or tells. Tab traversal keeps
 * its progress in two static pointers that the destructor clears, and four-way navigation offers
 * each candidate in the pressed direction to the root together with its squared distance.
 */
#include "Include/Core/Control/GUIObject.h"

#include "Include/Core/Control/GUI.h"
#include "Include/Core/Control/GUIBehaviourDecorator.h"
#include "wrappers/GUIBitmapPlane.h"
#include "dynamics/GUICompositeBehaviour.h"
#include "Include/Core/Control/GUICompositeObject.h"
#include "core/GUIComponentManager.h"
#include "core/GUIEventHandler.h"
#include "dynamics/GUIAnimationHandler.h"
#include "resources/DataPoolConnector.h"
#include "resources/DataPoolEntry.h"
#include "resources/GUIDataPool.h"
#include "resources/GUIFactoryManager.h"
#include "resources/GUIStreamReader.h"
#include "resources/GUIStreamWriter.h"
#include "core/GUITimer.h"
#include "wrappers/GfxWrap.h"
#include "Include/Core/Utils/SafeGUIObjectPtr.h"
#include "comps/eC/code/eC_Saturate.h"

const char CGUIObject::XMLTAG_CONTROLCLASSID[] = "ControlClassID";

// The first object offered the focus in the current tab traversal. OfferFocus ends the traversal
// when it comes round to this object again.
CGUIObject* CGUIObject::ms_pkFirstRequestedObj = nullptr;
// The nearest focus container at or above the focussed object, below the root, found at the start
// of a traversal. Stepping stops there.
CGUIObject* CGUIObject::ms_pkFocusTerminatingObj = nullptr;

namespace
{
// The event handler when one exists. Questions about focus, highlight and press
// need none: without a handler no object has any of them.
CGUIEventHandler* FindEventHandler()
{
    CGUIComponentManager& kRegistry = CGUIComponentManager::GetInstance();
    return kRegistry.HasEventHandler() ? &kRegistry.GetEventHandler() : nullptr;
}

// Unlike FindEventHandler, this does not check that a handler is installed.
CGUIEventHandler& EventHandler()
{
    return CGUIComponentManager::GetInstance().GetEventHandler();
}
}  // namespace

// A default object is visible, focussable, fully opaque and has ID 0. It is neither added to a
// parent nor invalidated here.
CGUIObject::CGUIObject()
    : m_fXPos(0.0f), m_fYPos(0.0f), m_fWidth(0.0f), m_fHeight(0.0f), m_pkParent(nullptr),
      m_pkBehaviour(nullptr), m_pkLayouter(nullptr), m_pkDataPoolConnector(nullptr), m_uiID(0), m_uiNeighborRight(0),
      m_uiNeighborLeft(0), m_uiNeighborBottom(0), m_uiNeighborTop(0), m_fCommittedWidth(0.0f),
      m_fCommittedHeight(0.0f), m_fCommittedXPos(0.0f), m_fCommittedYPos(0.0f),
      m_fCommittedParentXPos(0.0f), m_fCommittedParentYPos(0.0f), m_bFocusContainer(false),
      m_bClickThrough(false), m_bFocussable(true), m_bGrayedOut(false), m_bInvisible(false),
      m_bDisabled(false), m_bInvalidationPending(false), m_bSnapshotDrawing(false), m_bNotedByParent(false),
      m_uiBitmapPlaneID(0), m_ubAlpha(255)
{
    SetXMLTag("GUIObject");
}

CGUIObject::CGUIObject(CGUICompositeObject* pkParent, const float& fX, const float& fY,
                       const float& fWidth, const float& fHeight, const ObjectHandle_t& uiID)
    : CGUIObject()
{
    // Current and committed values start out equal, so the first invalidation and the first commit
    // describe the same place.
    m_fXPos = m_fCommittedXPos = fX;
    m_fYPos = m_fCommittedYPos = fY;
    m_fWidth = m_fCommittedWidth = fWidth;
    m_fHeight = m_fCommittedHeight = fHeight;
    m_uiID = uiID;
    Construct(pkParent);
}

CGUIObject::CGUIObject(CGUICompositeObject* pkParent, const CGUIRect& kRect, const ObjectHandle_t& uiID)
    : CGUIObject(pkParent, kRect.GetX1(), kRect.GetY1(), kRect.GetWidth(), kRect.GetHeight(), uiID)
{
}

void CGUIObject::Construct(CGUICompositeObject* pkParent)
{
    // The data pool hears of the object before the parent adds it. The area is invalidated last,
    // once the parent chain exists to clip it.
    NotifyOfCreation();
    if (pkParent)
        pkParent->AddObject(this);
    if (!m_bInvisible)
        InvalidateArea();
}

CGUIObject::~CGUIObject()
{
    // Unbound first: no entry may deliver to an object being taken apart.
    delete m_pkDataPoolConnector;
    m_pkDataPoolConnector = nullptr;

    // The behaviour receives OnDelete while the object is still in its parent and still known to
    // the services.
    if (m_pkBehaviour)
        m_pkBehaviour->OnDelete();

    if (CGUIEventHandler* pkHandler = FindEventHandler())
        pkHandler->NotifyOfDestruction(this);

    // No animation can refer to the object without a handler, and creating one
    // here would bring the service back while the system shuts down.
    CGUIComponentManager& kRegistry = CGUIComponentManager::GetInstance();
    if (kRegistry.HasAnimationHandler())
        kRegistry.GetAnimationHandler().NotifyOfDestruction(this);

    // The root does not notify itself when it is the object being destroyed.
    if (CGUI::ms_pkInstance && CGUI::ms_pkInstance != this)
        CGUI::ms_pkInstance->NotifyOfDestruction(this);

    CSafeGUIObjectPtr::NotifyOfDestruction(this);

    // A later traversal compares with these; a new object at the same address
    // must not look like the old one.
    if (ms_pkFirstRequestedObj == this)
        ms_pkFirstRequestedObj = nullptr;
    if (ms_pkFocusTerminatingObj == this)
        ms_pkFocusTerminatingObj = nullptr;

    if (kRegistry.HasTimer())
    {
        CGUITimer& kTimer = kRegistry.GetTimer();
        // The timer keeps at most one entry per animatable.
        if (kTimer.IsAnimating(this))
            kTimer.RemoveAnimationCallback(this);
    }

    // The object is removed from its parent before the area is invalidated and before the layouter
    // is released.
    if (m_pkParent)
        m_pkParent->RemoveObject(this);

    if (!m_bInvisible)
        InvalidateArea();

    ReleaseBehaviourAndLayouter();

    // Bitmap planes are deleted last; nothing is deleted without a graphics wrapper.
    if (kRegistry.HasGfxWrap())
        kRegistry.GetGfxWrap().DeleteBitmapPlanes(this);
}

void CGUIObject::ReleaseBehaviourAndLayouter()
{
    // The decorator deletes itself unless a composite behaviour still holds it.
    if (m_pkBehaviour)
        m_pkBehaviour->SetObject(nullptr);
    // The parent is told before and after the pointer goes null, and the layouter is deleted only
    // after both calls, so the parent's callbacks never reach a deleted layouter.
    if (m_pkLayouter)
    {
        CGUILayouter* pkLayouter = m_pkLayouter;
        if (m_pkParent)
            m_pkParent->OnChildLayouterChanging(this);
        m_pkLayouter = nullptr;
        if (m_pkParent)
            m_pkParent->OnChildLayouterChanged(this);
        delete pkLayouter;
    }
}

void CGUIObject::SetGeometryValue(float& fMember, const float& fValue,
                                  CGUILayouter::eMovedEdges_t eEdge)
{
    // The layouts the parent owes this object run first, as they would have: the
    // value they leave is the one a write is compared with.
    if (m_bNotedByParent && m_pkParent)
        m_pkParent->m_kAddBatch.SettleFor(this);
    // Writing the same value does nothing more: the parent gets no note and the layouter is not
    // updated. SetWidth(120) on a width of 120 only settles owed layouts.
    if (fValue == fMember)
        return;
    // So do those a composite owes its children, which follow its size.
    if ((&fMember == &m_fWidth || &fMember == &m_fHeight) && IsCompositeObject())
        static_cast<CGUICompositeObject*>(this)->SettleOwedLayouts();
    // The parent is noted before the value changes, while it can still see the old value.
    NoteChange();
    fMember = fValue;
    // The layouter keeps the distances of the edge the caller moved.
    if (m_pkLayouter)
        m_pkLayouter->InitLayouter(eEdge);
}

void CGUIObject::NoteChange()
{
    // The parent hears of changes once until the flag is set again; a second change in between
    // does nothing here.
    if (!m_bNotedByParent)
        return;
    m_bNotedByParent = false;
    if (m_pkParent)
        m_pkParent->OnNotedChildChanging(this);
}

// Each setter names the edge it moves: x moves the left edge, y the top, width the right and
// height the bottom.
void CGUIObject::SetRelXPos(const float& fX)
{
    SetGeometryValue(m_fXPos, fX, CGUILayouter::EDGE_LEFT);
}

void CGUIObject::SetRelYPos(const float& fY)
{
    SetGeometryValue(m_fYPos, fY, CGUILayouter::EDGE_TOP);
}

void CGUIObject::SetWidth(const float& fWidth)
{
    SetGeometryValue(m_fWidth, fWidth, CGUILayouter::EDGE_RIGHT);
}

void CGUIObject::SetHeight(const float& fHeight)
{
    SetGeometryValue(m_fHeight, fHeight, CGUILayouter::EDGE_BOTTOM);
}

float CGUIObject::GetCurrentAbsXPos() const
{
    float fX = 0.0f;
    // Sums the current, uncommitted relative positions up to the root. An x of 10 in a parent at
    // 30 in a root at 0 gives 40.
    for (const CGUIObject* pkObject = this; pkObject; pkObject = pkObject->m_pkParent)
        fX += pkObject->m_fXPos;
    return fX;
}

float CGUIObject::GetCurrentAbsYPos() const
{
    float fY = 0.0f;
    for (const CGUIObject* pkObject = this; pkObject; pkObject = pkObject->m_pkParent)
        fY += pkObject->m_fYPos;
    return fY;
}

CGUIRect CGUIObject::GetCurrentAbsRect() const
{
    // Uses the current size, whereas GetAbsRect uses the committed one.
    return CGUIRect(CGUIPoint(GetCurrentAbsXPos(), GetCurrentAbsYPos()), m_fWidth, m_fHeight);
}

CGUIRect CGUIObject::GetAbsRect() const
{
    return CGUIRect(CGUIPoint(GetAbsXPos(), GetAbsYPos()), m_fCommittedWidth, m_fCommittedHeight);
}

float CGUIObject::GetDistanceRight() const
{
    // The value is negative when the object sticks out. A parent width of 200 with x 50 and width
    // 100 gives 50, and width 180 gives -30. Without a parent the result is 0.
    return m_pkParent ? m_pkParent->GetWidth() - (m_fXPos + m_fWidth) : 0.0f;
}

float CGUIObject::GetDistanceBottom() const
{
    return m_pkParent ? m_pkParent->GetHeight() - (m_fYPos + m_fHeight) : 0.0f;
}

void CGUIObject::SetParent(CGUICompositeObject* pkParent)
{
    if (pkParent == m_pkParent)
        return;
    if (pkParent)
    {
        // An object cannot become the child of its own child.
        if (pkParent->GetParent() != this)
            pkParent->AddObject(this);
        return;
    }
    // Reaching this point means the target is null and m_pkParent is not, since equal pointers
    // returned above. The area is invalidated at the old place, and again after the layouter has
    // placed the detached object.
    if (!m_bInvisible)
        InvalidateArea();
    m_pkParent->RemoveObject(this);
    if (m_pkLayouter)
        m_pkLayouter->DoLayout(CGUILayouter::EDGE_ALL);
    if (!m_bInvisible)
        InvalidateArea();
}

void CGUIObject::SetParentInternal(CGUICompositeObject* pkParent)
{
    // The old place is invalidated before the move and the new place after the layout.
    if (!m_bInvisible)
        InvalidateArea();
    if (m_pkParent)
    {
        // The pointer goes first, so that the old parent's RemoveObject, which
        // calls back here, finds nothing more to do.
        CGUICompositeObject* pkOldParent = m_pkParent;
        m_pkParent = nullptr;
        pkOldParent->RemoveObject(this);
    }
    m_pkParent = pkParent;
    if (m_pkLayouter)
        m_pkLayouter->DoLayout(CGUILayouter::EDGE_ALL);
    if (!m_bInvisible)
        InvalidateArea();
}

void CGUIObject::SetBehaviour(CGUIBehaviourDecorator* pkBehaviour)
{
    if (pkBehaviour == m_pkBehaviour)
        return;
    // Example: a composite P holds decorator D and is the current behaviour. SetBehaviour(D)
    // attaches D first, which takes it out of P, and only then detaches P, whose release would
    // otherwise delete D.
    CGUIBehaviourDecorator* pkPrevious = m_pkBehaviour;
    m_pkBehaviour = pkBehaviour;
    // Releasing a composite behaviour deletes the decorators it holds: a new decorator
    // taken from inside the previous one is attached first, which takes it out.
    bool bHeldByPrevious = false;
    for (CGUIBehaviourDecorator* pkHolder = pkBehaviour ? pkBehaviour->GetParentBehaviour() : nullptr;
         pkHolder && !bHeldByPrevious; pkHolder = pkHolder->GetParentBehaviour())
        bHeldByPrevious = pkHolder == pkPrevious;
    if (bHeldByPrevious)
        pkBehaviour->SetObject(this);
    // The previous decorator is detached only if it still names this object.
    if (pkPrevious && pkPrevious->GetAssociatedObject() == this)
        pkPrevious->SetObject(nullptr);
    if (pkBehaviour && !bHeldByPrevious)
        pkBehaviour->SetObject(this);
}

void CGUIObject::SetLayouter(CGUILayouter* pkLayouter)
{
    if (pkLayouter == m_pkLayouter)
        return;
    if (m_pkParent)
        m_pkParent->OnChildLayouterChanging(this);
    CGUILayouter* pkPrevious = m_pkLayouter;
    m_pkLayouter = pkLayouter;
    // OnChildLayouterChanged follows only when the object goes from no layouter to one, or back.
    // Swapping one layouter for another sends only the changing note.
    if (m_pkParent && !pkPrevious != !pkLayouter)
        m_pkParent->OnChildLayouterChanged(this);
    if (pkLayouter)
    {
        CGUIObject* pkOldOwner = pkLayouter->GetAssociatedObject();
        pkLayouter->SetAssociatedObject(this);
        // The old owner's SetLayouter(nullptr) does not delete the layouter, because the layouter
        // no longer names that owner as its object.
        if (pkOldOwner && pkOldOwner != this)
            pkOldOwner->SetLayouter(nullptr);
    }
    if (pkPrevious && pkPrevious->GetAssociatedObject() == this)
        delete pkPrevious;
}

void CGUIObject::RefreshLayout(CGUILayouter::eMovedEdges_t eMovedEdges) const
{
    if (m_pkLayouter)
        m_pkLayouter->DoLayout(eMovedEdges);
}

CGUIObject* CGUIObject::GetObjectByID(const ObjectHandle_t& uiID, const bool& bOnlyVisible) const
{
    // A composite searches with its own lookup. A leaf matches only its own nonzero ID, and
    // bOnlyVisible checks only the leaf's own flag, not its ancestors'.
    if (IsCompositeObject())
        return static_cast<const CGUICompositeObject*>(this)->GetObjectByID(uiID, bOnlyVisible);
    if (uiID == 0 || uiID != m_uiID)
        return nullptr;
    if (bOnlyVisible && m_bInvisible)
        return nullptr;
    return const_cast<CGUIObject*>(this);
}

bool CGUIObject::IsDescendantOf(const CGUIObject* pkObject) const
{
    // Only a composite can be an ancestor, and an object is never its own descendant.
    if (!pkObject || !pkObject->IsCompositeObject())
        return false;
    for (const CGUIObject* pkAncestor = m_pkParent; pkAncestor; pkAncestor = pkAncestor->m_pkParent)
    {
        if (pkAncestor == pkObject)
            return true;
    }
    return false;
}

void CGUIObject::SetNeighbors(const ObjectHandle_t& uiRight, const ObjectHandle_t& uiLeft,
                              const ObjectHandle_t& uiBottom, const ObjectHandle_t& uiTop)
{
    m_uiNeighborRight = uiRight;
    m_uiNeighborLeft = uiLeft;
    m_uiNeighborBottom = uiBottom;
    m_uiNeighborTop = uiTop;
}

void CGUIObject::SetInvisible(const bool& bInvisible)
{
    // Hiding the focussed object, or any ancestor of it, drops the focus first.
    if (bInvisible && !m_bInvisible)
    {
        if (CGUIEventHandler* pkHandler = FindEventHandler())
        {
            CGUIObject* pkFocussed = pkHandler->GetFocussedObject();
            if (pkFocussed && (pkFocussed == this || pkFocussed->IsDescendantOf(this)))
                pkHandler->FocusLost();
        }
    }
    if (bInvisible == m_bInvisible)
        return;
    NoteChange();
    // InvalidateArea does nothing for an invisible object. So hiding invalidates before the flag
    // is set, and showing invalidates after the flag is cleared.
    if (bInvisible)
    {
        InvalidateArea();
        m_bInvisible = true;
    }
    else
    {
        m_bInvisible = false;
        InvalidateArea();
    }
    // The behaviour hears of the change after the redraw has been requested.
    if (m_pkBehaviour)
    {
        if (bInvisible)
            m_pkBehaviour->OnHide();
        else
            m_pkBehaviour->OnShow();
    }
}

void CGUIObject::SetGrayedOut(const bool& bGrayedOut)
{
    // A focussed object that is already grayed out returns without change; otherwise graying out
    // drops its focus.
    if (bGrayedOut && IsFocussed())
    {
        if (m_bGrayedOut)
            return;
        EventHandler().FocusLost();
    }
    if (bGrayedOut == m_bGrayedOut)
        return;
    // Graying out also drops the highlight, then redraws the object if it is visible.
    if (bGrayedOut && IsHighlighted())
        EventHandler().SetHighlightedObject(nullptr);
    m_bGrayedOut = bGrayedOut;
    if (!m_bInvisible)
        InvalidateArea();
}

void CGUIObject::SetDisabled(const bool& bDisabled)
{
    if (bDisabled && !m_bDisabled && IsFocussed())
        EventHandler().FocusLost();
    // The highlight is dropped on every call that disables, even when the object is already
    // disabled.
    if (bDisabled && IsHighlighted())
    {
        // Disabled objects draw unchanged; only the dropped highlight shows.
        EventHandler().SetHighlightedObject(nullptr);
        if (!m_bInvisible)
            InvalidateArea();
    }
    m_bDisabled = bDisabled;
}

void CGUIObject::SetFocussable(const bool& bFocussable)
{
    if (!bFocussable && m_bFocussable && IsFocussed())
        EventHandler().FocusLost();
    m_bFocussable = bFocussable;
}

// There is no equality check, so each call invalidates a visible object.
void CGUIObject::SetAlpha(unsigned char ubAlpha)
{
    m_ubAlpha = ubAlpha;
    if (!m_bInvisible)
        InvalidateCommittedArea();
}

bool CGUIObject::IsHighlightable() const
{
    // Checks only the object's own flags. Unlike IsClickable, it does not look at hidden ancestors
    // or modal dialogs.
    return !m_bGrayedOut && !m_bInvisible && !m_bDisabled;
}

bool CGUIObject::HasInvisibleAncestor() const
{
    for (const CGUIObject* pkAncestor = m_pkParent; pkAncestor; pkAncestor = pkAncestor->m_pkParent)
    {
        if (pkAncestor->m_bInvisible)
            return true;
    }
    return false;
}

bool CGUIObject::IsClickable() const
{
    // Grayed-out and disabled count only for the object itself, while invisibility counts for
    // every ancestor. The event handler then decides about modal dialogs.
    if (m_bGrayedOut || m_bInvisible || m_bDisabled || HasInvisibleAncestor())
        return false;
    return EventHandler().IsWithinModalDialogIfAny(this);
}

bool CGUIObject::IsFocussable() const
{
    return m_bFocussable && IsClickable();
}

bool CGUIObject::IsFocussed() const
{
    const CGUIEventHandler* pkHandler = FindEventHandler();
    return pkHandler && pkHandler->GetFocussedObject() == this;
}

bool CGUIObject::IsHighlighted() const
{
    const CGUIEventHandler* pkHandler = FindEventHandler();
    return pkHandler && pkHandler->GetHighlightedObject() == this;
}

bool CGUIObject::IsPressed() const
{
    const CGUIEventHandler* pkHandler = FindEventHandler();
    return pkHandler && pkHandler->GetPressedObject() == this;
}

bool CGUIObject::RequestFocus()
{
    // Returns true if the object already has the focus. Returns false if it is not focussable, or
    // if the current holder's ClaimFocus keeps the focus.
    if (!IsFocussable())
        return false;
    CGUIEventHandler& kHandler = EventHandler();
    CGUIObject* pkFocussed = kHandler.GetFocussedObject();
    if (pkFocussed == this)
        return true;
    if (pkFocussed && pkFocussed->ClaimFocus())
        return false;
    kHandler.SetFocussedObject(this);
    return true;
}

bool CGUIObject::FocusAny()
{
    return RequestFocus();
}

bool CGUIObject::ClaimFocus()
{
    // By default the question goes up the parent chain, and an object without a parent keeps
    // nothing.
    return m_pkParent ? m_pkParent->ClaimFocus() : false;
}

bool CGUIObject::SetValue(const CGUIValue& kValue)
{
    // Only an object that is bound has a connector; publishing never creates one.
    if (m_pkDataPoolConnector)
        m_pkDataPoolConnector->NotifyObservers(kValue, this, 0, 0);
    // The base object takes no value and returns false, even after notifying.
    return false;
}

bool CGUIObject::SetValue(CDataPoolEntry& kEntry)
{
    // A cell without a value (the file's was refused before it had one) has
    // nothing to show: the object keeps what it shows, and hands nothing on.
    const CGUIValue& kValue = kEntry.Get(0, 0);
    if (kValue.IsTextLost())
        return false;
    return SetValue(kValue);
}

void CGUIObject::NotifyOfCreation()
{
    // Objects with ID 0 are never registered with the data pool.
    if (m_uiID != 0)
        CGUIDataPool::NotifyOfCreation(this);
}

CDataPoolConnector* CGUIObject::GetDataPoolConnector()
{
    // The connector is created on first use and owned by the object; the destructor deletes it.
    if (!m_pkDataPoolConnector)
        m_pkDataPoolConnector = new CDataPoolConnector(this);
    return m_pkDataPoolConnector;
}

void CGUIObject::InvalidateOnScreen(const CGUIRect& kAbsRect)
{
    CGUIComponentManager& kRegistry = CGUIComponentManager::GetInstance();
    if (kRegistry.HasGfxWrap())
        kRegistry.GetGfxWrap().InvalidateRect(kAbsRect);
}

void CGUIObject::InvalidateCommittedArea()
{
    CGUIRect kRect = GetAbsRect();
    // CalculateInvalidatedRect clips the committed rectangle by the ancestors and returns true
    // when the object cannot be on screen; then nothing is marked. Otherwise the old place is
    // invalidated now, and the pending mark makes UpdateInvalidation invalidate the new place
    // after the commit.
    if (CalculateInvalidatedRect(kRect))
        return;
    m_bInvalidationPending = true;
    InvalidateOnScreen(kRect);
}

void CGUIObject::InvalidateArea()
{
    if (m_bInvisible)
        return;
    InvalidateCommittedArea();
}

void CGUIObject::UpdateInvalidation()
{
    if (m_pkParent)
    {
        // The parent must be committed first. A parent committed at 20, whose own parent origin is
        // 10, gives this object a parent origin of 30.
        m_fCommittedParentXPos = m_pkParent->m_fCommittedXPos + m_pkParent->m_fCommittedParentXPos;
        m_fCommittedParentYPos = m_pkParent->m_fCommittedYPos + m_pkParent->m_fCommittedParentYPos;
    }
    else
    {
        m_fCommittedParentXPos = 0.0f;
        m_fCommittedParentYPos = 0.0f;
    }
    m_fCommittedXPos = m_fXPos;
    m_fCommittedYPos = m_fYPos;
    m_fCommittedWidth = m_fWidth;
    m_fCommittedHeight = m_fHeight;
    if (m_bInvalidationPending)
    {
        // An object hidden in the meantime only loses the mark.
        if (!m_bInvisible)
            InvalidateCommittedArea();
        m_bInvalidationPending = false;
    }
}

void CGUIObject::CommitTree()
{
    // Uses IsCompositeObject to pick the composite's UpdateInvalidation for a composite.
    if (IsCompositeObject())
        static_cast<CGUICompositeObject*>(this)->UpdateInvalidation();
    else
        UpdateInvalidation();
}

bool CGUIObject::CalculateInvalidatedRect(CGUIRect& kAbsRect) const
{
    // A true result means skip. The root is never skipped and never clipped.
    if (this == CGUI::ms_pkInstance)
        return false;
    // A detached object is off the screen; before the root exists, its own
    // constructor invalidates this way.
    if (!m_pkParent)
        return CGUI::ms_pkInstance != nullptr;

    const CGUIObject* pkTopmost = this;
    // Each ancestor's committed rectangle clips the area, and a hidden ancestor makes the object
    // skipped. A subtree whose top is not the root is off screen, except before any root exists.
    for (const CGUIObject* pkAncestor = m_pkParent; pkAncestor; pkAncestor = pkAncestor->m_pkParent)
    {
        kAbsRect.InterSect(pkAncestor->GetAbsRect());
        if (pkAncestor->m_bInvisible)
            return true;
        pkTopmost = pkAncestor;
    }
    return pkTopmost != CGUI::ms_pkInstance && CGUI::ms_pkInstance != nullptr;
}

bool CGUIObject::BeginHandleDraw(const CGUIRect& kAbsRect, DrawState_t& kState)
{
    if (m_bInvisible)
        return false;
    // Clips the committed rectangle to the requested one. The object is drawn only if the result
    // is valid and overlaps the rectangle that the graphics wrapper is redrawing.
    kState.kClip = GetAbsRect();
    kState.kClip.InterSect(kAbsRect);
    CGfxWrap& kGfxWrap = CGUIComponentManager::GetInstance().GetGfxWrap();
    if (!kState.kClip.IsValid() || !kState.kClip.Overlaps(kGfxWrap.GetCurrentInvalidatedRect()))
        return false;

    kGfxWrap.SetCliprect(kState.kClip);

    // The object's alpha multiplies into everything drawn until EndHandleDraw,
    // its children included.
    kState.ubSavedAlpha = kGfxWrap.GetGlobalAlpha();
    kState.fSavedFactor = kGfxWrap.GetGlobalAlphaFactor();
    // Alpha compounds down the tree. Under a factor of 0.5, an alpha of 200 becomes 100, and the
    // factor for the children becomes 100/255, about 0.39; a child with alpha 255 then draws at
    // 100.
    const unsigned char ubAlpha = static_cast<unsigned char>(
        eC_SaturateToUInt(static_cast<float>(m_ubAlpha) * kState.fSavedFactor));
    kGfxWrap.SetGlobalAlpha(ubAlpha);
    kGfxWrap.SetGlobalAlphaFactor(ubAlpha / 255.0f);
    return true;
}

void CGUIObject::EndHandleDraw(const DrawState_t& kState)
{
    CGfxWrap& kGfxWrap = CGUIComponentManager::GetInstance().GetGfxWrap();
    // Restores only the alpha and the factor; the clip rectangle stays as BeginHandleDraw set it.
    kGfxWrap.SetGlobalAlpha(kState.ubSavedAlpha);
    kGfxWrap.SetGlobalAlphaFactor(kState.fSavedFactor);
}

void CGUIObject::HandleDraw(const CGUIRect& kAbsRect)
{
    DrawState_t kState;
    if (!BeginHandleDraw(kAbsRect, kState))
        return;
    // The clip rectangle is left as it is: the next object sets its own.
    if (m_bSnapshotDrawing)
        DoDrawSnapshot();
    else
        DoDraw();
    EndHandleDraw(kState);
}

CGUIObject* CGUIObject::FindObject(const float& fX, const float& fY)
{
    if (m_bInvisible || m_bClickThrough)
        return nullptr;
    const CGUIRect kRect = GetAbsRect();
    // The test is half-open: a rectangle from x 10 to 20 hits x 10 but not x 20. It uses the
    // committed rectangle, and invisible or click-through objects are never hit.
    if (kRect.IsValid() && kRect.GetX1() <= fX && fX < kRect.GetX2() && kRect.GetY1() <= fY &&
        fY < kRect.GetY2())
        return this;
    return nullptr;
}

// Snapshots

bool CGUIObject::CreateBitmapPlane()
{
    // Returns false and keeps the plane when one already exists. A new plane takes the current
    // width and height.
    if (m_uiBitmapPlaneID != 0)
        return false;
    m_uiBitmapPlaneID =
        CGUIComponentManager::GetInstance().GetGfxWrap().CreateBitmapPlane(*this, m_fWidth, m_fHeight);
    return true;
}

CGUIBitmapPlane& CGUIObject::GetBitmapPlane() const
{
    return CGUIComponentManager::GetInstance().GetGfxWrap().GetBitmapPlane(m_uiBitmapPlaneID);
}

void CGUIObject::EnableSnapshotDrawing()
{
    m_bSnapshotDrawing = true;
    // Enabling does not draw into the plane; CreateSnapshot does that.
    CreateBitmapPlane();
}

void CGUIObject::DisableSnapshotDrawing(bool bDeletePlane)
{
    m_bSnapshotDrawing = false;
    // Without bDeletePlane the plane is kept for a later enable.
    if (bDeletePlane && m_uiBitmapPlaneID != 0)
    {
        CGUIComponentManager::GetInstance().GetGfxWrap().DeleteBitmapPlane(m_uiBitmapPlaneID);
        m_uiBitmapPlaneID = 0;
    }
}

bool CGUIObject::DoDrawSnapshot()
{
    CGfxWrap& kGfxWrap = CGUIComponentManager::GetInstance().GetGfxWrap();
    // Passes the alpha factor that BeginHandleDraw set as the alpha of a white foreground colour
    // before the plane is drawn.
    const unsigned char ubAlpha =
        static_cast<unsigned char>(eC_SaturateToUInt(kGfxWrap.GetGlobalAlphaFactor() * 255.0f));
    kGfxWrap.SetForegroundColorImpl(255, 255, 255, ubAlpha);
    GetBitmapPlane().DoDraw();
    return true;
}

void CGUIObject::CreateSnapshot(unsigned int uiColor)
{
    CreateBitmapPlane();
    CGfxWrap& kGfxWrap = CGUIComponentManager::GetInstance().GetGfxWrap();
    const unsigned int uiPreviousTarget = kGfxWrap.GetCurrentTargetPlaneID();
    kGfxWrap.DrawToBitmap(m_uiBitmapPlaneID);
    // uiColor is ARGB: 0x80FF0000 clears the plane to red 255, green 0, blue 0 with alpha 128.
    GetBitmapPlane().Clear(static_cast<unsigned char>(uiColor >> 16), static_cast<unsigned char>(uiColor >> 8),
                           static_cast<unsigned char>(uiColor), static_cast<unsigned char>(uiColor >> 24));
    RenderToBitmap(m_uiBitmapPlaneID, 0.0f, 0.0f);
    kGfxWrap.DrawToBitmap(uiPreviousTarget);
}

void CGUIObject::RenderToBitmap(unsigned int uiPlaneID, float fX, float fY)
{
    const bool bWasInvisible = m_bInvisible;
    // The object is made visible for the drawing, and SetInvisible at the end restores the flag,
    // so a hidden object's behaviour receives OnShow and then OnHide.
    SetInvisible(false);

    const float fSavedX = m_fXPos;
    const float fSavedY = m_fYPos;
    CGUICompositeObject* pkSavedParent = m_pkParent;
    const bool bSavedPending = m_bInvalidationPending;
    const bool bSavedSnapshot = m_bSnapshotDrawing;

    // Without a parent the object is off the screen: whatever it invalidates while
    // it renders stays off the screen's list, and its committed origin is (0, 0).
    m_fXPos = fX;
    m_fYPos = fY;
    m_pkParent = nullptr;
    m_bInvalidationPending = false;
    // Snapshot drawing is turned off so that the object draws itself, not the plane it may be
    // drawing into.
    m_bSnapshotDrawing = false;
    // This commit sets the committed place to (fX, fY) in the plane, and the cleared pending mark
    // keeps it from invalidating.
    CommitTree();

    CGfxWrap& kGfxWrap = CGUIComponentManager::GetInstance().GetGfxWrap();
    const unsigned int uiPreviousTarget = kGfxWrap.GetCurrentTargetPlaneID();
    kGfxWrap.DrawToBitmap(uiPlaneID);
    const CGUIBitmapPlane& kPlane = kGfxWrap.GetBitmapPlane(uiPlaneID);
    HandleDraw(CGUIRect(0.0f, 0.0f, kPlane.GetWidth(), kPlane.GetHeight()));

    m_bSnapshotDrawing = bSavedSnapshot;
    kGfxWrap.DrawToBitmap(uiPreviousTarget);

    m_pkParent = pkSavedParent;
    m_fXPos = fSavedX;
    m_fYPos = fSavedY;
    // The object is committed again at its old place. The pending mark comes back only afterwards,
    // so this commit does not invalidate.
    CommitTree();
    m_bInvalidationPending = bSavedPending;

    SetInvisible(bWasInvisible);
}

// Streaming

void CGUIObject::ReadFromStream()
{
    // Any behaviour and layouter the object had are released before new ones are read.
    ReleaseBehaviourAndLayouter();

    CGUIStreamReader& kReader = CGUIStreamReader::GetInstance();
    const unsigned int uiVersion = ReadStreamingHeader(GUIOBJECT_CLASS_VERSION, GUIOBJECT_OLDEST_CLASS_VERSION);
    // By version: comment tags exist from 4 and ClickThrough from 3. Alpha is a byte after
    // ClickThrough in 6, a byte after the neighbors in 5, and an int after the neighbors in 2 to
    // 4. Below 2 there is no alpha, and the constructor's value stays.
    if (uiVersion >= 4)
        kReader.DeleteCommentTag("GUIObject");

    NoteChange();
    // The object lies at its place before the first commit.
    m_fXPos = m_fCommittedXPos = kReader.ReadFloat("XPos");
    m_fYPos = m_fCommittedYPos = kReader.ReadFloat("YPos");
    m_fWidth = m_fCommittedWidth = kReader.ReadFloat("Width");
    m_fHeight = m_fCommittedHeight = kReader.ReadFloat("Height");
    m_uiID = kReader.ReadObjectID("ObjectID");
    m_bFocussable = kReader.ReadBool("Focussable");
    m_bInvisible = kReader.ReadBool("Invisible");
    m_bGrayedOut = kReader.ReadBool("GrayedOut");
    m_bDisabled = kReader.ReadBool("Disabled");
    if (uiVersion >= 3)
        m_bClickThrough = kReader.ReadBool("ClickThrough");
    if (uiVersion == 6)
        m_ubAlpha = kReader.ReadUByte("Alpha");
    // Neighbors are read in the order right, left, top, bottom, the order in which WriteToStream
    // writes them.
    if (kReader.ReadBool("OverriddenNeighbors"))
    {
        m_uiNeighborRight = kReader.ReadObjectID("NeighborRight");
        m_uiNeighborLeft = kReader.ReadObjectID("NeighborLeft");
        m_uiNeighborTop = kReader.ReadObjectID("NeighborTop");
        m_uiNeighborBottom = kReader.ReadObjectID("NeighborBottom");
    }
    if (uiVersion == 5)
        m_ubAlpha = kReader.ReadUByte("Alpha");
    else if (uiVersion >= 2 && uiVersion <= 4)
        m_ubAlpha = static_cast<unsigned char>(kReader.ReadInt("Alpha"));

    CGUIFactoryManager& kFactoryManager = CGUIComponentManager::GetInstance().GetFactoryManager();
    m_pkBehaviour = kFactoryManager.LoadBehaviourFromStream();
    if (m_pkBehaviour)
        m_pkBehaviour->SetObject(this);

    CGUILayouter* pkLayouter = kFactoryManager.LoadLayouterFromStream();
    // The loaded layouter is associated with this object and lays it out once right away.
    if (pkLayouter)
    {
        pkLayouter->SetAssociatedObject(this);
        pkLayouter->DoLayout(CGUILayouter::EDGE_ALL);
    }

    if (uiVersion >= 4)
        kReader.DeleteCommentTag("/GUIObject");

    // OnCreate runs after the closing tag, once the behaviour and the layouter are both in place.
    if (m_pkBehaviour)
        m_pkBehaviour->OnCreate();

    if (!m_bInvisible)
        InvalidateArea();
}

void CGUIObject::WriteToStream(const bool bWriteClassID)
{
    CGUIStreamWriter& kWriter = CGUIStreamWriter::GetInstance();
    // Always writes every field, with alpha as a byte after ClickThrough, which is where
    // ReadFromStream reads it for version 6. The current geometry is written, not the committed
    // one.
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, CONTROL_CLASS_ID, GUIOBJECT_CLASS_VERSION);
    kWriter.WriteCommentTag("GUIObject");
    kWriter.WriteFloat(m_fXPos, "XPos");
    kWriter.WriteFloat(m_fYPos, "YPos");
    kWriter.WriteFloat(m_fWidth, "Width");
    kWriter.WriteFloat(m_fHeight, "Height");
    kWriter.WriteObjectID(m_uiID, "ObjectID");
    kWriter.WriteBool(m_bFocussable, "Focussable");
    kWriter.WriteBool(m_bInvisible, "Invisible");
    kWriter.WriteBool(m_bGrayedOut, "GrayedOut");
    kWriter.WriteBool(m_bDisabled, "Disabled");
    kWriter.WriteBool(m_bClickThrough, "ClickThrough");
    kWriter.WriteUByte(m_ubAlpha, "Alpha");
    // Neighbors are written only when at least one is nonzero, and the reader reads them only when
    // this flag is set.
    const bool bOverridden =
        m_uiNeighborRight != 0 || m_uiNeighborLeft != 0 || m_uiNeighborTop != 0 || m_uiNeighborBottom != 0;
    kWriter.WriteBool(bOverridden, "OverriddenNeighbors");
    if (bOverridden)
    {
        kWriter.WriteObjectID(m_uiNeighborRight, "NeighborRight");
        kWriter.WriteObjectID(m_uiNeighborLeft, "NeighborLeft");
        kWriter.WriteObjectID(m_uiNeighborTop, "NeighborTop");
        kWriter.WriteObjectID(m_uiNeighborBottom, "NeighborBottom");
    }
    kWriter.WriteBehaviourToFile(m_pkBehaviour);
    kWriter.WriteLayouterToFile(m_pkLayouter);
    kWriter.WriteCommentTag("/GUIObject");
    WriteStreamingFooter(bWriteClassID);
}

// Tab order

CGUIObject::FocusStep_t CGUIObject::OfferFocus()
{
    // A focussed object passes the turn on. The first object offered is remembered, and meeting it
    // again means the traversal has come full circle and ends.
    if (IsFocussed())
        return FOCUS_GO_ON;
    if (!ms_pkFirstRequestedObj)
        ms_pkFirstRequestedObj = this;
    else if (ms_pkFirstRequestedObj == this)
        return FOCUS_END;
    return RequestFocus() ? FOCUS_TAKEN : FOCUS_GO_ON;
}

bool CGUIObject::FocusStepToParent(bool bForward)
{
    switch (OfferFocus())
    {
    case FOCUS_TAKEN:
        return true;
    case FOCUS_END:
        return false;
    case FOCUS_GO_ON:
    default:
        break;
    }
    // Callers check m_pkParent first: FocusStepPlain and the Down variants return false without a
    // parent.
    return m_pkParent->FocusOn(this, true, bForward);
}

bool CGUIObject::StartFocusTraversal(bool bForward)
{
    ms_pkFirstRequestedObj = nullptr;
    const CGUIEventHandler* pkHandler = FindEventHandler();
    const CGUIObject* pkFocussed = pkHandler ? pkHandler->GetFocussedObject() : nullptr;
    // Without a focussed object the root takes any focus. A call on any object other than the
    // focussed one does nothing.
    if (!pkFocussed)
        return CGUI::ms_pkInstance ? CGUI::ms_pkInstance->FocusAny() : false;
    if (pkFocussed != this)
        return false;

    const bool bHasChildren =
        IsCompositeObject() && static_cast<const CGUICompositeObject*>(this)->GetNumberOfChildren() > 0;
    if (!m_pkParent && !bHasChildren)
    {
        // Nothing else to go to: the object keeps the focus if it still may.
        if (!IsFocussable())
            EventHandler().FocusLost();
        return false;
    }

    ms_pkFocusTerminatingObj = nullptr;
    // The loop stops below the root, so the root is never the terminating container.
    for (CGUIObject* pkObject = this; pkObject && pkObject->m_pkParent; pkObject = pkObject->m_pkParent)
    {
        if (pkObject->m_bFocusContainer)
        {
            ms_pkFocusTerminatingObj = pkObject;
            break;
        }
    }

    // A composite with children steps down into them, and a leaf focus container keeps the focus.
    // Any other object asks its parent for the next one.
    if (bHasChildren)
        return FocusDown(bForward);
    if (m_bFocusContainer)
        return false;
    return m_pkParent->FocusOn(this, true, bForward);
}

bool CGUIObject::FocusStepPlain(CGUIObject* pkRefObj, bool bForward)
{
    if (!pkRefObj)
        return StartFocusTraversal(bForward);
    // At the terminating container the step ends: the container takes the focus itself if it may
    // and does not have it already.
    if (this == ms_pkFocusTerminatingObj && m_bFocusContainer)
        return !IsFocussed() && OfferFocus() == FOCUS_TAKEN;
    if (!m_pkParent)
        return false;
    return FocusStepToParent(bForward);
}

bool CGUIObject::FocusNext(CGUIObject* pkRefObj, const bool& bSubCall)
{
    (void)bSubCall;
    return FocusStepPlain(pkRefObj, true);
}

bool CGUIObject::FocusPrevious(CGUIObject* pkRefObj, const bool& bSubCall)
{
    (void)bSubCall;
    return FocusStepPlain(pkRefObj, false);
}

bool CGUIObject::FocusNextDown()
{
    if (!m_pkParent)
        return false;
    return FocusStepToParent(true);
}

bool CGUIObject::FocusPreviousDown()
{
    if (!m_pkParent)
        return false;
    return FocusStepToParent(false);
}

// Four-way navigation

bool CGUIObject::GetOffsetFromFocus(int& iDX, int& iDY) const
{
    const CGUIEventHandler* pkHandler = FindEventHandler();
    const CGUIObject* pkFocussed = pkHandler ? pkHandler->GetFocussedObject() : nullptr;
    if (!pkFocussed)
        return false;
    const float fX = GetAbsXPos() + 0.5f * m_fCommittedWidth;
    const float fY = GetAbsYPos() + 0.5f * m_fCommittedHeight;
    const float fFocusX = pkFocussed->GetAbsXPos() + 0.5f * pkFocussed->m_fCommittedWidth;
    const float fFocusY = pkFocussed->GetAbsYPos() + 0.5f * pkFocussed->m_fCommittedHeight;
    // Centres come from the committed sizes. The y offset is flipped so that a positive value
    // means above the focus: an object 30 px to the right and 10 px above gives (30, 10).
    iDX = eC_SaturateToInt(fX - fFocusX);
    iDY = eC_SaturateToInt(fFocusY - fY);
    return true;
}

bool CGUIObject::IsInSector(FourWayFocus_t eDirection) const
{
    int iDX = 0;
    int iDY = 0;
    if (!GetOffsetFromFocus(iDX, iDY))
        return false;
    // In 64 bits, where negating the smallest offset is defined.
    const int64_t iX = iDX;
    const int64_t iY = iDY;
    switch (eDirection)
    {
    case FOURWAY_LEFT:
        // Each boundary diagonal falls in exactly one sector. Up-left and down-right go to left
        // and right, while up-right and down-left go to up and down. For example, (30, 10) is
        // right, (-5, 5) is left, and (0, 0) is in no sector.
        return iX < 0 && (iY > 0 ? -iX >= iY : iX < iY);
    case FOURWAY_RIGHT:
        return iX > 0 && (iY < 0 ? iX >= -iY : iX > iY);
    case FOURWAY_UP:
        return iY > 0 && (iX > 0 ? iX <= iY : -iX < iY);
    case FOURWAY_DOWN:
        return iY < 0 && (iX < 0 ? iX >= iY : iX < -iY);
    default:
        return false;
    }
}

bool CGUIObject::FourWayNext(FourWayFocus_t eDirection)
{
    CGUI* pkRoot = CGUI::ms_pkInstance;
    // The focussed object, unfocussable objects and objects outside the direction's sector are not
    // offered.
    if (!pkRoot || IsFocussed() || !IsFocussable() || !IsInSector(eDirection))
        return false;
    int iDX = 0;
    int iDY = 0;
    if (!GetOffsetFromFocus(iDX, iDY))
        return false;
    // Squares of offsets beyond 65535 pixels wrap, as on the target.
    const uint32_t uiDistance = uint32_t(iDX) * uint32_t(iDX) + uint32_t(iDY) * uint32_t(iDY);
    pkRoot->OfferFourWayCandidate(this, uiDistance);
    // Always returns false; the choice among candidates is left to the root.
    return false;
}
