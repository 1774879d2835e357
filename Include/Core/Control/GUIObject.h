#ifndef GUIOBJECT_H
#define GUIOBJECT_H

#include "core/GUIAnimatable.h"
#include "Include/Core/Control/GUIBehaviour.h"
#include "core/GUIIDTypes.h"
#include "dynamics/GUILayouter.h"
#include "core/GUIRect.h"

class CGUIBehaviourDecorator;
class CGUIBitmapPlane;
class CGUICompositeObject;
class CGUIValue;
class CDataPoolConnector;
class CDataPoolEntry;

// A node of the GUI tree; every control, container and the GUI root derive from it.
//
// The object keeps its rectangle relative to its parent twice: the current
// geometry, which the setters change, and the committed geometry, which is what
// the screen shows. Drawing, hit testing and invalidation use the committed one.
// At the start of each redraw the tree commits (UpdateInvalidation), and an object
// that asked for it by InvalidateArea then invalidates its new area too; so one
// InvalidateArea call, before or after a move, repaints the old place at once and
// the new place at the next redraw.
//
// The object is its own input handler (CGUIBehaviour) and can be animated by the
// framework timer (CGUIAnimatable). It owns its behaviour decorator (unless a
// composite behaviour holds that), its layouter and, through the graphics
// wrapper, its bitmap planes.
class CGUIObject : public CGUIBehaviour, public CGUIAnimatable
{
public:
    static constexpr int CONTROL_CLASS_ID = -22;
    static constexpr unsigned int GUIOBJECT_CLASS_VERSION = 6;
    static constexpr unsigned int GUIOBJECT_OLDEST_CLASS_VERSION = 1;
    static const char XMLTAG_CONTROLCLASSID[];

    // The first object that tried to take the focus in the running Tab traversal,
    // and the focus container that bounds it.
    static CGUIObject* ms_pkFirstRequestedObj;
    static CGUIObject* ms_pkFocusTerminatingObj;

    // The directions of four-way navigation.
    enum FourWayFocus_t
    {
        FOURWAY_LEFT = 0,
        FOURWAY_RIGHT = 1,
        FOURWAY_UP = 2,
        FOURWAY_DOWN = 3
    };

    CGUIObject();
    // With a parent the object is added to it at once and, when visible, invalidated.
    CGUIObject(CGUICompositeObject* pkParent, const float& fX, const float& fY, const float& fWidth,
               const float& fHeight, const ObjectHandle_t& uiID = 0);
    // The rectangle gives x = left, y = top, width = right - left, height = bottom - top.
    CGUIObject(CGUICompositeObject* pkParent, const CGUIRect& kRect, const ObjectHandle_t& uiID = 0);
    virtual ~CGUIObject();

    // The object record of dialog files; subclasses read and write theirs after it.
    virtual void ReadFromStream();
    virtual void WriteToStream(const bool bWriteClassID);

    // The geometry setters change the current geometry only and tell the layouter
    // which edge moved; they invalidate nothing (see InvalidateArea).
    virtual void SetRelXPos(const float& fX);
    virtual void SetRelYPos(const float& fY);
    virtual void SetWidth(const float& fWidth);
    virtual void SetHeight(const float& fHeight);
    // Null detaches the object from its parent; otherwise the parent adds it.
    virtual void SetParent(CGUICompositeObject* pkParent);
    // The topmost object hit at an absolute point, or null.
    virtual CGUIObject* FindObject(const float& fX, const float& fY);
    virtual bool FocusAny();

    // The Tab order. A traversal starts with a null reference on the focused
    // object and moves the focus to the next (previous) object in depth-first
    // logical order that takes it; true when the focus moved. Composites are
    // offered the focus when the traversal leaves them, the root wraps around,
    // and the nearest focus container around the start bounds the traversal.
    // With a reference the call continues after (before) that child; the
    // sub-call flag tells that the reference was entered already.
    virtual bool FocusNext(CGUIObject* pkRefObj, const bool& bSubCall);
    virtual bool FocusPrevious(CGUIObject* pkRefObj, const bool& bSubCall);
    // Entering the object in the traversal: a composite enters its first (last)
    // child, any other object is offered the focus.
    virtual bool FocusNextDown();
    virtual bool FocusPreviousDown();
    // The geometric step of four-way navigation: offers the object to the root's
    // search as a candidate when it could take the focus and lies in the
    // direction's sector seen from the focused object. Returns true only to end
    // the search, which the framework's objects never do.
    virtual bool FourWayNext(FourWayFocus_t eDirection);
    // Whether the object's centre lies in the 90 degree wedge around the direction
    // seen from the focused object's centre. Each diagonal belongs to one sector;
    // the focused object's own centre to none.
    bool IsInSector(FourWayFocus_t eDirection) const;

    // The drawing hook of subclasses, called inside the clip; the base draws nothing.
    virtual bool DoDraw() { return false; }
    // Draws the bitmap plane in place of DoDraw while snapshot drawing is on.
    virtual bool DoDrawSnapshot();
    // The veto of the focus holder: true keeps the focus inside this object.
    virtual bool ClaimFocus();
    virtual void RefreshLayout(CGUILayouter::eMovedEdges_t eMovedEdges) const;
    virtual void SetGrayedOut(const bool& bGrayedOut);
    virtual void SetInvisible(const bool& bInvisible);
    virtual void SetDisabled(const bool& bDisabled);
    virtual void SetFocussable(const bool& bFocussable);
    // Own flags only: not grayed out, not invisible, not disabled.
    virtual bool IsHighlightable() const;
    virtual bool IsCompositeObject() const { return false; }
    // Renders the object into its bitmap plane, filled with the colour (0xAARRGGBB) first.
    virtual void CreateSnapshot(unsigned int uiColor);
    virtual void EnableSnapshotDrawing();
    virtual void DisableSnapshotDrawing(bool bDeletePlane);
    // Controls take the value and call this base, which hands it to the data-pool
    // entries the object is bound to, and returns false.
    virtual bool SetValue(const CGUIValue& kValue);
    // A bound entry changed: the base shows its value at (0, 0), unless that cell
    // holds none; controls that show several values take the whole matrix.
    virtual bool SetValue(CDataPoolEntry& kEntry);
    // Creates the bitmap plane of the object's current size unless it has one.
    virtual bool CreateBitmapPlane();
    // Draws the object inside the invalid rectangle (absolute), with its alpha
    // multiplied into the global alpha.
    virtual void HandleDraw(const CGUIRect& kAbsRect);

    // Geometry.
    float GetRelXPos() const { return m_fXPos; }
    float GetRelYPos() const { return m_fYPos; }
    float GetWidth() const { return m_fWidth; }
    float GetHeight() const { return m_fHeight; }
    // The sum of the current relative positions up the parent chain.
    float GetCurrentAbsXPos() const;
    float GetCurrentAbsYPos() const;
    CGUIRect GetCurrentAbsRect() const;
    // The committed absolute position and rectangle: what the screen shows.
    float GetAbsXPos() const { return m_fCommittedXPos + m_fCommittedParentXPos; }
    float GetAbsYPos() const { return m_fCommittedYPos + m_fCommittedParentYPos; }
    CGUIRect GetAbsRect() const;
    // Parent's current width less the object's right edge; 0 without parent.
    float GetDistanceRight() const;
    float GetDistanceBottom() const;

    // Called once the object was created from a stream and put into the tree: an
    // object with an ID is bound to the data-pool entries recorded for that ID.
    void NotifyOfCreation();
    // The object's data-pool connector, created on the first call (null when it
    // cannot be allocated). The object owns it.
    CDataPoolConnector* GetDataPoolConnector();
    // The connector if the object has one; never creates it.
    CDataPoolConnector* FindDataPoolConnector() const { return m_pkDataPoolConnector; }

    // Tree and attachments.
    CGUICompositeObject* GetParent() const { return m_pkParent; }
    void SetBehaviour(CGUIBehaviourDecorator* pkBehaviour);
    CGUIBehaviourDecorator* GetBehaviour() const { return m_pkBehaviour; }
    void SetLayouter(CGUILayouter* pkLayouter);
    CGUILayouter* GetLayouter() const { return m_pkLayouter; }
    ObjectHandle_t GetID() const { return m_uiID; }
    void SetID(const ObjectHandle_t& uiID) { m_uiID = uiID; }
    // ID 0 is never found. A composite searches its subtree.
    CGUIObject* GetObjectByID(const ObjectHandle_t& uiID, const bool& bOnlyVisible) const;
    bool IsDescendantOf(const CGUIObject* pkObject) const;

    // Four-way navigation neighbours, 0 for none.
    ObjectHandle_t GetNeighborRight() const { return m_uiNeighborRight; }
    ObjectHandle_t GetNeighborLeft() const { return m_uiNeighborLeft; }
    ObjectHandle_t GetNeighborBottom() const { return m_uiNeighborBottom; }
    ObjectHandle_t GetNeighborTop() const { return m_uiNeighborTop; }
    void SetNeighbors(const ObjectHandle_t& uiRight, const ObjectHandle_t& uiLeft,
                      const ObjectHandle_t& uiBottom, const ObjectHandle_t& uiTop);

    // State.
    bool IsGrayedOut() const { return m_bGrayedOut; }
    bool IsInvisible() const { return m_bInvisible; }
    bool IsDisabled() const { return m_bDisabled; }
    bool IsClickThrough() const { return m_bClickThrough; }
    bool IsFocusContainer() const { return m_bFocusContainer; }
    void SetFocusContainer(const bool& bFocusContainer) { m_bFocusContainer = bFocusContainer; }
    // The Focussable flag alone; IsFocussable asks everything else too.
    bool GetFocussable() const { return m_bFocussable; }
    // Invalidates a visible object even when the value does not change.
    void SetAlpha(unsigned char ubAlpha);
    unsigned char GetAlpha() const { return m_ubAlpha; }
    // Not grayed out, not invisible, not disabled, no invisible ancestor, and inside
    // the active modal dialog if there is one. Ancestors' grayed-out and disabled
    // flags are not consulted.
    bool IsClickable() const;
    bool IsDragable() const { return IsClickable(); }
    bool IsFocussable() const;
    bool IsFocussed() const;
    bool IsHighlighted() const;
    bool IsPressed() const;
    // Takes the keyboard focus unless the object cannot take it or the holder
    // keeps it.
    bool RequestFocus();

    // Drawing and invalidation.
    void InvalidateArea();
    void UpdateInvalidation();
    // Cuts the rectangle to the visible parts of the ancestors; true when nothing
    // of it is on the screen.
    bool CalculateInvalidatedRect(CGUIRect& kAbsRect) const;

    // Snapshots: the plane the object is drawn from while snapshot drawing is on.
    unsigned int GetBitmapPlaneID() const { return m_uiBitmapPlaneID; }
    CGUIBitmapPlane& GetBitmapPlane() const;
    bool IsSnapshotDrawingEnabled() const { return m_bSnapshotDrawing; }
    // Draws the object (a composite its subtree) into the plane with its top-left
    // corner at (x, y), off the screen's invalidation.
    void RenderToBitmap(unsigned int uiPlaneID, float fX, float fY);

protected:
    // The common frame of HandleDraw: the clip and the saved global alpha.
    struct DrawState_t
    {
        CGUIRect kClip;
        unsigned char ubSavedAlpha;
        float fSavedFactor;
    };
    // Nothing to draw (false) when the object is invisible or its committed
    // rectangle misses the invalid one or the one being redrawn. Otherwise sets the
    // clip to the intersection and multiplies the object's alpha into the global one.
    bool BeginHandleDraw(const CGUIRect& kAbsRect, DrawState_t& kState);
    // Restores the global alpha.
    void EndHandleDraw(const DrawState_t& kState);

    // One step of the Tab order on an object that is offered the focus.
    enum FocusStep_t
    {
        FOCUS_TAKEN,  // the object took the focus
        FOCUS_END,    // the traversal came back to where it began offering
        FOCUS_GO_ON   // the object has or refused the focus
    };
    // Offers the object the focus unless it has it, ending the traversal when it
    // was the first object offered.
    FocusStep_t OfferFocus();
    // The step of a traversal that goes past the object towards its parent.
    bool FocusStepToParent(bool bForward);
    bool FocusDown(bool bForward) { return bForward ? FocusNextDown() : FocusPreviousDown(); }
    bool FocusOn(CGUIObject* pkRefObj, bool bSubCall, bool bForward)
    {
        return bForward ? FocusNext(pkRefObj, bSubCall) : FocusPrevious(pkRefObj, bSubCall);
    }

    // Set from the stream, or by a composite's SetClickThrough.
    void SetClickThroughFlag(const bool& bClickThrough) { m_bClickThrough = bClickThrough; }

private:
    // Lets go of the behaviour decorator and deletes the layouter.
    void ReleaseBehaviourAndLayouter();
    // Sets one value of the current geometry and tells the layouter which edge moved.
    void SetGeometryValue(float& fMember, const float& fValue, CGUILayouter::eMovedEdges_t eEdge);
    // Called before the object's geometry or visibility changes: a parent that
    // keeps something it learnt from this child (a summary of its children, or
    // layouts it owes them) hears of it once.
    void NoteChange();
    friend class CGUICompositeObject;

    // Init of the constructors: geometry, ID, data binding, parent, invalidation.
    void Construct(CGUICompositeObject* pkParent);
    // Moves the object under a new parent without touching the new parent's lists.
    void SetParentInternal(CGUICompositeObject* pkParent);
    // The invalidation steps after the visibility test, on the committed area.
    void InvalidateCommittedArea();
    // Hands the rectangle to the graphics wrapper, if one is installed.
    static void InvalidateOnScreen(const CGUIRect& kAbsRect);
    // Commits a composite's subtree, or this object alone.
    void CommitTree();
    bool HasInvisibleAncestor() const;
    // The start of a Tab traversal on this object.
    bool StartFocusTraversal(bool bForward);
    // The step of a plain object (or a composite without children) with a reference.
    bool FocusStepPlain(CGUIObject* pkRefObj, bool bForward);
    // The offset of this object's centre from the focused one's, in whole pixels,
    // with y growing upwards; false without a focused object.
    bool GetOffsetFromFocus(int& iDX, int& iDY) const;

    CGUIObject(const CGUIObject&);
    CGUIObject& operator=(const CGUIObject&);

    float m_fXPos;
    float m_fYPos;
    float m_fWidth;
    float m_fHeight;
    CGUICompositeObject* m_pkParent;
    CGUIBehaviourDecorator* m_pkBehaviour;
    CGUILayouter* m_pkLayouter;
    CDataPoolConnector* m_pkDataPoolConnector;
    ObjectHandle_t m_uiID;
    ObjectHandle_t m_uiNeighborRight;
    ObjectHandle_t m_uiNeighborLeft;
    ObjectHandle_t m_uiNeighborBottom;
    ObjectHandle_t m_uiNeighborTop;
    float m_fCommittedWidth;
    float m_fCommittedHeight;
    float m_fCommittedXPos;
    float m_fCommittedYPos;
    float m_fCommittedParentXPos;
    float m_fCommittedParentYPos;
    bool m_bFocusContainer;
    bool m_bClickThrough;
    bool m_bFocussable;
    bool m_bGrayedOut;
    bool m_bInvisible;
    bool m_bDisabled;
    bool m_bInvalidationPending;
    bool m_bSnapshotDrawing;
    // The parent relies on the object's geometry and visibility as it last saw
    // them (NoteChange).
    bool m_bNotedByParent;
    unsigned int m_uiBitmapPlaneID;
    unsigned char m_ubAlpha;
};

#endif
