#ifndef GUICOMPOSITEOBJECT_H
#define GUICOMPOSITEOBJECT_H

#include "Include/Core/Control/GUIObject.h"
#include "Include/Core/Utils/eC_TListDoubleLinked.h"
#include "core/GUIAddBatch.h"

struct CGUIListFlowMemo;

// An object with children, which it owns and deletes.
//
// The children stand in two lists over the same set: the logical list, in the
// order of creation and streaming, which Tab order and every search follow, and
// the drawing list, the z-order (first drawn first, last on top), which drawing
// and hit testing follow. The composite draws itself, then its children inside
// its own rectangle, hit-tests the topmost child first, commits its subtree
// parents first, and re-runs layouters when its size changes.
//
// A new composite is not focussable.
class CGUICompositeObject : public CGUIObject
{
public:
    static constexpr int CONTROL_CLASS_ID = -21;
    static constexpr unsigned int COMPOSITEOBJECT_CLASS_VERSION = 1;

    CGUICompositeObject();
    CGUICompositeObject(CGUICompositeObject* pkParent, const CGUIRect& kRect, const ObjectHandle_t& uiID = 0);
    CGUICompositeObject(CGUICompositeObject* pkParent, const float& fX, const float& fY, const float& fWidth,
                        const float& fHeight, const ObjectHandle_t& uiID = 0);
    // Deletes the whole subtree.
    virtual ~CGUICompositeObject();

    // The object record, then "Children", "ChildCount", the child records and
    // "/Children". Reading deletes the old children first.
    virtual void ReadFromStream();
    virtual void WriteToStream(const bool bWriteClassID);

    virtual void SetWidth(const float& fWidth);
    virtual void SetHeight(const float& fHeight);
    virtual CGUIObject* FindObject(const float& fX, const float& fY);
    virtual bool FocusAny();
    // With a child as reference: a sub-call goes on after (before) that child,
    // otherwise it enters the child. After the last (before the first) child the
    // traversal leaves the composite, offering it the focus on the way.
    virtual bool FocusNext(CGUIObject* pkRefObj, const bool& bSubCall);
    virtual bool FocusPrevious(CGUIObject* pkRefObj, const bool& bSubCall);
    virtual bool FocusNextDown();
    virtual bool FocusPreviousDown();
    // Offers itself, then its subtree in depth-first logical order; true as soon
    // as one of them ends the search.
    virtual bool FourWayNext(FourWayFocus_t eDirection);
    virtual void RefreshLayout(CGUILayouter::eMovedEdges_t eMovedEdges) const;
    virtual bool IsCompositeObject() const { return true; }
    virtual void HandleDraw(const CGUIRect& kAbsRect);

    // Appends the object to both lists (drawn on top, last in Tab order), taking
    // it from a previous parent. False for null, the composite itself, a child
    // already here and the composite's own parent; the layout runs all the same
    // (except for null and itself).
    //
    // Inside a CAddBatch the layout each add owes the children that were there
    // before is run once, when the batch closes, instead of at every add; the new
    // child is laid out at once, as always.
    virtual bool AddObject(CGUIObject* pkObject);
    // Hands a child back, not deleted; others are ignored.
    virtual void RemoveObject(CGUIObject* pkObject);
    // Drawn after the children; the base draws nothing.
    virtual bool DoPostDraw() { return false; }

    // The one-argument state setters act on the composite alone; these set the
    // first value on the composite and the second on every descendant.
    using CGUIObject::SetDisabled;
    using CGUIObject::SetFocussable;
    using CGUIObject::SetGrayedOut;
    using CGUIObject::SetInvisible;
    virtual void SetDisabled(const bool& bOwn, const bool& bChildren);
    virtual void SetInvisible(const bool& bOwn, const bool& bChildren);
    virtual void SetGrayedOut(const bool& bOwn, const bool& bChildren);
    virtual void SetFocussable(const bool& bOwn, const bool& bChildren);
    virtual void SetClickThrough(const bool& bOwn);
    virtual void SetClickThrough(const bool& bOwn, const bool& bChildren);

    // Deletes every child.
    void RemoveAllChildren();
    // Moves a child to the end of the drawing list and invalidates it; nothing for
    // null, an object that is no child, the topmost child, or no children at all.
    void DrawOnTop(CGUIObject* pkObject);
    // Moves a child in the drawing list right above the reference (a sibling), or
    // beneath all siblings when the reference is the composite itself. The caller
    // invalidates.
    void DrawOnTopOf(CGUIObject* pkObject, CGUIObject* pkReference);

    unsigned int GetNumberOfChildren() const { return m_kChildren.GetQuantity(); }
    // By logical index; null beyond the last child.
    CGUIObject* GetChild(unsigned int uiIndex) const;
    // The logical index, or all bits set for an object that is not a child.
    unsigned int GetIndexOfChild(const CGUIObject* pkObject) const;
    // True for the composite itself and for every descendant.
    bool IsAncestorOf(const CGUIObject* pkObject) const;
    // The first match in depth-first logical order, or null. With bOnlyVisible
    // invisible objects are skipped together with their subtrees.
    CGUIObject* GetObjectByID(const ObjectHandle_t& uiID, const bool& bOnlyVisible) const;
    void InvalidateChildren();
    // Commits the composite, then its subtree in logical order: a parent is always
    // committed before its children, which read its fresh position.
    void UpdateInvalidation();

    const eC_TListDoubleLinked<CGUIObject*>& GetChildren() const { return m_kChildren; }
    const eC_TListDoubleLinked<CGUIObject*>& GetDrawingOrder() const { return m_kDrawingOrder; }

    // The largest right edge (x + width) and bottom edge (y + height) among the
    // visible children, in the composite's coordinates; -infinity without one. A
    // maximum in the children's order, kept between calls: after adds it looks at
    // the new children only.
    void GetVisibleChildrenExtent(float& fRight, float& fBottom) const;

    // Adding many children at once. While a batch is open on a composite, its
    // AddObject lays out the new child as always but leaves the layout it owes
    // the earlier children (each add re-runs every child's layouter) until the
    // batch closes, when each of those layouters runs as often as the adds asked,
    // stopping as soon as a run changes nothing. The children end where adding
    // them one by one leaves them. Between adds only the newest child is read
    // and changed from outside (the others may not have had their runs yet); a
    // change of another child, of the composite's size, a removal or an explicit
    // RefreshLayout first runs what is owed. Layouts are owed only for children
    // whose layouters follow nothing but the composite's size and their own
    // geometry (anchor, align-to-parent, percentage); with any other layouter on
    // the composite or a child, every add lays out as always. A batch is a scope
    // inside the life of its composite, and may nest.
    class CAddBatch
    {
    public:
        explicit CAddBatch(CGUICompositeObject& kComposite);
        ~CAddBatch();

    private:
        CAddBatch(const CAddBatch&);
        CAddBatch& operator=(const CAddBatch&);
        CGUICompositeObject& m_kComposite;
    };

private:
    friend class CGUIObject;
    friend class CGUILayoutHelper;
    friend class CGUIAddBatch;

    void Init();
    bool FocusStepComposite(CGUIObject* pkRefObj, bool bSubCall, bool bForward);
    // A child is about to get another layouter (or none), and has got it.
    void OnChildLayouterChanging(CGUIObject* pkChild);
    void OnChildLayouterChanged(CGUIObject* pkChild);
    // A child that a summary or an owed layout relies on is about to change.
    void OnNotedChildChanging(CGUIObject* pkChild);
    // Marks the child as relied on (CGUIObject::NoteChange).
    static void Note(CGUIObject* pkChild) { pkChild->m_bNotedByParent = true; }
    // Something that the summaries of the children rely on changed.
    void ChildrenChanged();
    unsigned int GetChildChanges() const { return m_uiChildChanges; }

    // The composite's own layouter when a layout of the children runs it too:
    // one that does not follow the parent's size (it aligns the composite in its
    // parent). Null without one, or for one that the parent's layout runs.
    CGUILayouter* GetSelfLayouter() const;
    // Runs that layouter, if any, for the edges given.
    void LayOutSelf(CGUILayouter::eMovedEdges_t eMovedEdges) const;
    // Runs the layouts that a batch of adds owes the children.
    void SettleOwedLayouts() const { m_kAddBatch.Settle(); }
    void RebuildLayoutedChildren() const;

    eC_TListDoubleLinked<CGUIObject*> m_kChildren;
    eC_TListDoubleLinked<CGUIObject*> m_kDrawingOrder;
    // The children that have a layouter, in logical order, so that a layout does
    // not pass over every child of a composite of many (each child added runs
    // one); made again from the logical list once a child's layouter came or went.
    mutable eC_TListDoubleLinked<CGUIObject*> m_kLayoutedChildren;
    mutable bool m_bLayoutedChildrenStale;
    // The child that RemoveObject is letting go of at present.
    CGUIObject* m_pkLeaving;

    // Where GetChild found a child last, so that a walk over the indices costs
    // one step per index; null when the lists changed since.
    mutable ListNode<CGUIObject*>* m_pkCursorNode;
    mutable unsigned int m_uiCursorIndex;

    // Counts the changes (removals, noted children changing) that end every
    // summary of the children made before: GetVisibleChildrenExtent's and the
    // list arrangement's (CGUILayoutHelper). A summary covers the children up to
    // a node, each of them noted.
    unsigned int m_uiChildChanges;
    struct Extent_t
    {
        bool bValid;
        unsigned int uiChanges;
        ListNode<CGUIObject*>* pkLast;
        float fRight;
        float fBottom;
    };
    mutable Extent_t m_kExtent;
    // The list arrangement's memory of its last pass (CGUILayoutHelper), made on
    // its first use.
    CGUIListFlowMemo* m_pkListFlow;

    // The layouts that a batch of adds owes the children; settling them changes
    // no more than the composite's layout would have at each add.
    mutable CGUIAddBatch m_kAddBatch;
};

#endif
