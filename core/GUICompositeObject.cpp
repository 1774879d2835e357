#include "Include/Core/Control/GUICompositeObject.h"

#include "core/GUIComponentManager.h"
#include "comps/eC/code/GUIException.h"
#include "comps/eC/code/eC_Memory.h"
#include "resources/GUIFactoryManager.h"
#include "resources/GUIStreamReader.h"
#include "resources/GUIStreamWriter.h"
#include "wrappers/GfxWrap.h"
#include "Include/Core/Utils/eC_TSafeIterator.h"
#include "dynamics/GUILayoutHelper.h"

#include <limits>

namespace
{
// A streamed child that the composite refuses belongs to no one else: it is deleted.
enum Adoption_t
{
    CHILD_ADDED,
    // A composite that takes no more children (a split container holds two) leaves
    // the child without a parent; nothing else would ever free it, so it is deleted.
    CHILD_DROPPED,
    // The add failed: the child is deleted and the record is broken.
    CHILD_FAILED
};

Adoption_t AddOrDelete(CGUICompositeObject& kComposite, CGUIObject* pkChild)
{
    try
    {
        kComposite.AddObject(pkChild);
        if (pkChild && !pkChild->GetParent())
        {
            delete pkChild;
            return CHILD_DROPPED;
        }
        return CHILD_ADDED;
    }
    catch (...)
    {
        delete pkChild;
        return CHILD_FAILED;
    }
}
}  // namespace

CGUICompositeObject::CGUICompositeObject() : CGUIObject(), m_kAddBatch(*this)
{
    Init();
}

CGUICompositeObject::CGUICompositeObject(CGUICompositeObject* pkParent, const CGUIRect& kRect,
                                         const ObjectHandle_t& uiID)
    : CGUIObject(pkParent, kRect, uiID), m_kAddBatch(*this)
{
    Init();
}

CGUICompositeObject::CGUICompositeObject(CGUICompositeObject* pkParent, const float& fX, const float& fY,
                                         const float& fWidth, const float& fHeight, const ObjectHandle_t& uiID)
    : CGUIObject(pkParent, fX, fY, fWidth, fHeight, uiID), m_kAddBatch(*this)
{
    Init();
}

void CGUICompositeObject::Init()
{
    m_bLayoutedChildrenStale = false;
    m_pkLeaving = nullptr;
    m_pkCursorNode = nullptr;
    m_uiCursorIndex = 0;
    m_uiChildChanges = 0;
    m_kExtent = Extent_t{false, 0, nullptr, 0.0f, 0.0f};
    m_pkListFlow = nullptr;
    // Composites take part in the Tab order without being focussable themselves.
    SetFocussable(false, false);
    SetXMLTag("GUICompositeObject");
}

CGUICompositeObject::~CGUICompositeObject()
{
    RemoveAllChildren();
    delete m_pkListFlow;
}

bool CGUICompositeObject::AddObject(CGUIObject* pkObject)
{
    if (!pkObject || pkObject == this)
        return false;

    bool bAdded = false;
    if (pkObject->GetParent() != this && pkObject != GetParent())
    {
        // Both lists get the child or neither does.
        if (m_kChildren.AddAtEnd(pkObject))
        {
            if (m_kDrawingOrder.AddAtEnd(pkObject))
                bAdded = true;
            else
            {
                m_kChildren.Remove(m_kChildren.GetLastNode());
                m_pkCursorNode = nullptr;
            }
        }
        if (bAdded)
        {
            if (pkObject->GetLayouter() && !m_bLayoutedChildrenStale && !m_kLayoutedChildren.AddAtEnd(pkObject))
                m_bLayoutedChildrenStale = true;
            pkObject->SetParentInternal(this);
            pkObject->RefreshLayout(CGUILayouter::EDGE_ALL);
        }
    }
    if (bAdded && m_kAddBatch.Admits(pkObject))
    {
        // What RefreshLayout does, but for the earlier children, whose layouters
        // are owed this run: the composite's own layouter, then the new child's.
        LayOutSelf(CGUILayouter::EDGE_ALL);
        m_kAddBatch.Owe();
        if (CGUILayouter* pkLayouter = pkObject->GetLayouter())
            pkLayouter->DoLayout(CGUILayouter::EDGE_ALL);
    }
    else
        RefreshLayout(CGUILayouter::EDGE_ALL);
    return bAdded;
}

CGUICompositeObject::CAddBatch::CAddBatch(CGUICompositeObject& kComposite) : m_kComposite(kComposite)
{
    m_kComposite.m_kAddBatch.Open();
}

CGUICompositeObject::CAddBatch::~CAddBatch()
{
    m_kComposite.m_kAddBatch.Close();
}

void CGUICompositeObject::OnNotedChildChanging(CGUIObject* pkChild)
{
    ChildrenChanged();
    m_kAddBatch.SettleFor(pkChild);
}

void CGUICompositeObject::OnChildLayouterChanging(CGUIObject* pkChild)
{
    // The newest child owes nothing yet: its layouter is looked at when the next
    // child comes (a layouter attaching itself from its constructor is not yet of
    // its own class here).
    m_kAddBatch.ChildLayouterChanging(pkChild);
}

void CGUICompositeObject::OnChildLayouterChanged(CGUIObject* pkChild)
{
    // A newest child that gets its first layouter keeps the list in order at its
    // end; anything else makes it again at the next layout.
    ListNode<CGUIObject*>* pkLast = m_kChildren.GetLastNode();
    ListNode<CGUIObject*>* pkLastLayouted = m_kLayoutedChildren.GetLastNode();
    if (!m_bLayoutedChildrenStale && pkChild->GetLayouter() && pkLast && pkLast->value == pkChild &&
        !(pkLastLayouted && pkLastLayouted->value == pkChild) && m_kLayoutedChildren.AddAtEnd(pkChild))
        return;
    m_bLayoutedChildrenStale = true;
}

void CGUICompositeObject::ChildrenChanged()
{
    ++m_uiChildChanges;
}

void CGUICompositeObject::GetVisibleChildrenExtent(float& fRight, float& fBottom) const
{
    SettleOwedLayouts();
    if (!m_kExtent.bValid || m_kExtent.uiChanges != m_uiChildChanges)
    {
        m_kExtent.bValid = true;
        m_kExtent.uiChanges = m_uiChildChanges;
        m_kExtent.pkLast = nullptr;
        m_kExtent.fRight = -std::numeric_limits<float>::infinity();
        m_kExtent.fBottom = -std::numeric_limits<float>::infinity();
    }
    // The summary takes in every child but the last, which is often still being
    // placed right after it was added; the last one is looked at anew each time.
    const ListNode<CGUIObject*>* pkLastChild = m_kChildren.GetLastNode();
    ListNode<CGUIObject*>* pkNode = m_kExtent.pkLast ? m_kExtent.pkLast->pNext : m_kChildren.GetFirstNode();
    for (; pkNode && pkNode != pkLastChild; pkNode = pkNode->pNext)
    {
        CGUIObject* pkChild = pkNode->value;
        Note(pkChild);
        m_kExtent.pkLast = pkNode;
        if (pkChild->IsInvisible())
            continue;
        const float fChildRight = pkChild->GetRelXPos() + pkChild->GetWidth();
        const float fChildBottom = pkChild->GetRelYPos() + pkChild->GetHeight();
        if (fChildRight > m_kExtent.fRight)
            m_kExtent.fRight = fChildRight;
        if (fChildBottom > m_kExtent.fBottom)
            m_kExtent.fBottom = fChildBottom;
    }
    fRight = m_kExtent.fRight;
    fBottom = m_kExtent.fBottom;
    for (; pkNode; pkNode = pkNode->pNext)
    {
        const CGUIObject* pkChild = pkNode->value;
        if (pkChild->IsInvisible())
            continue;
        const float fChildRight = pkChild->GetRelXPos() + pkChild->GetWidth();
        const float fChildBottom = pkChild->GetRelYPos() + pkChild->GetHeight();
        if (fChildRight > fRight)
            fRight = fChildRight;
        if (fChildBottom > fBottom)
            fBottom = fChildBottom;
    }
}

void CGUICompositeObject::RemoveObject(CGUIObject* pkObject)
{
    // The child's SetParentInternal below calls back here; that call has nothing
    // to do, and a search of the list for a child no longer in it would take a
    // walk of all the others.
    if (!pkObject || pkObject == m_pkLeaving)
        return;
    SettleOwedLayouts();
    if (!m_kChildren.Remove(pkObject))
        return;
    m_pkCursorNode = nullptr;
    pkObject->m_bNotedByParent = false;
    ChildrenChanged();
    m_kDrawingOrder.Remove(pkObject);
    if (pkObject->GetLayouter() && !m_bLayoutedChildrenStale)
        m_kLayoutedChildren.Remove(pkObject);
    struct Leaving_t
    {
        CGUIObject*& rpkLeaving;
        CGUIObject* const pkOuter;
        ~Leaving_t() { rpkLeaving = pkOuter; }
    } kLeaving = {m_pkLeaving, m_pkLeaving};
    m_pkLeaving = pkObject;
    pkObject->SetParentInternal(nullptr);
}

void CGUICompositeObject::RemoveAllChildren()
{
    // Layouts owed to children about to go would change nothing that shows: each
    // child invalidates the area it was drawn at as it goes.
    m_kAddBatch.Forget();
    // Each child's destructor takes the child out of both lists through
    // RemoveObject; the safe iterator steps on past the removed node.
    eC_TSafeIterator<CGUIObject*> kIter = m_kChildren.GetBeginSafe();
    for (; kIter.IsInsideList(); ++kIter)
    {
        if (ListNode<CGUIObject*>* pkNode = kIter.GetNode())
            delete pkNode->value;
    }
    m_kChildren.RemoveAll();
    m_kDrawingOrder.RemoveAll();
    m_kLayoutedChildren.RemoveAll();
    m_bLayoutedChildrenStale = false;
    m_pkCursorNode = nullptr;
    ChildrenChanged();
}

void CGUICompositeObject::DrawOnTop(CGUIObject* pkObject)
{
    ListNode<CGUIObject*>* pkLast = m_kDrawingOrder.GetLastNode();
    if (!pkObject || !pkLast || pkLast->value == pkObject)
        return;
    ListNode<CGUIObject*>* pkNode = m_kDrawingOrder.GetFirstNode();
    while (pkNode && pkNode->value != pkObject)
        pkNode = pkNode->pNext;
    if (!pkNode)
        return;
    // The new entry first, so that the child never drops out of the list.
    if (!m_kDrawingOrder.AddAtEnd(pkObject))
        return;
    m_kDrawingOrder.Remove(pkNode);
    pkObject->InvalidateArea();
}

void CGUICompositeObject::DrawOnTopOf(CGUIObject* pkObject, CGUIObject* pkReference)
{
    if (!pkObject || !pkReference || pkObject->GetParent() != this)
        return;
    if (pkReference != this && pkReference->GetParent() != this)
        return;

    ListNode<CGUIObject*>* pkOld = nullptr;
    ListNode<CGUIObject*>* pkRefNode = nullptr;
    for (ListNode<CGUIObject*>* pkNode = m_kDrawingOrder.GetFirstNode(); pkNode; pkNode = pkNode->pNext)
    {
        if (pkNode->value == pkObject)
            pkOld = pkNode;
        else if (pkNode->value == pkReference)
            pkRefNode = pkNode;
    }
    if (!pkOld)
        return;

    // Inserting before unlinking keeps the child in the list if memory runs out.
    bool bInserted = false;
    if (pkReference == this)
    {
        bInserted = m_kDrawingOrder.Add(pkObject);
    }
    else
    {
        // A reference that is not found (the object itself) puts the object on top.
        eC_TIterator<CGUIObject*> kPosition(pkRefNode);
        bInserted = m_kDrawingOrder.AddAfter(pkObject, kPosition);
    }
    if (bInserted)
        m_kDrawingOrder.Remove(pkOld);
}

CGUIObject* CGUICompositeObject::GetChild(unsigned int uiIndex) const
{
    const unsigned int uiCount = m_kChildren.GetQuantity();
    if (uiIndex >= uiCount)
        return nullptr;
    // From the nearest of the first child, the last and the one found last time.
    ListNode<CGUIObject*>* pkNode = m_kChildren.GetFirstNode();
    unsigned int uiAt = 0;
    if (uiCount - 1 - uiIndex < uiIndex)
    {
        pkNode = m_kChildren.GetLastNode();
        uiAt = uiCount - 1;
    }
    if (m_pkCursorNode)
    {
        const unsigned int uiFromCursor =
            uiIndex > m_uiCursorIndex ? uiIndex - m_uiCursorIndex : m_uiCursorIndex - uiIndex;
        const unsigned int uiFromEnd = uiIndex > uiAt ? uiIndex - uiAt : uiAt - uiIndex;
        if (uiFromCursor < uiFromEnd)
        {
            pkNode = m_pkCursorNode;
            uiAt = m_uiCursorIndex;
        }
    }
    for (; uiAt < uiIndex; ++uiAt)
        pkNode = pkNode->pNext;
    for (; uiAt > uiIndex; --uiAt)
        pkNode = pkNode->pPrev;
    m_pkCursorNode = pkNode;
    m_uiCursorIndex = uiIndex;
    return pkNode->value;
}

unsigned int CGUICompositeObject::GetIndexOfChild(const CGUIObject* pkObject) const
{
    if (m_pkCursorNode && m_pkCursorNode->value == pkObject)
        return m_uiCursorIndex;
    unsigned int uiIndex = 0;
    for (ListNode<CGUIObject*>* pkNode = m_kChildren.GetFirstNode(); pkNode; pkNode = pkNode->pNext, ++uiIndex)
    {
        if (pkNode->value == pkObject)
            return uiIndex;
    }
    return 0xFFFFFFFFu;
}

bool CGUICompositeObject::IsAncestorOf(const CGUIObject* pkObject) const
{
    if (pkObject == this)
        return true;
    for (ListNode<CGUIObject*>* pkNode = m_kChildren.GetFirstNode(); pkNode; pkNode = pkNode->pNext)
    {
        const CGUIObject* pkChild = pkNode->value;
        if (!pkChild)
            continue;
        if (pkChild == pkObject)
            return true;
        if (pkChild->IsCompositeObject() &&
            static_cast<const CGUICompositeObject*>(pkChild)->IsAncestorOf(pkObject))
            return true;
    }
    return false;
}

CGUIObject* CGUICompositeObject::GetObjectByID(const ObjectHandle_t& uiID, const bool& bOnlyVisible) const
{
    if (uiID == 0)
        return nullptr;
    if (uiID == GetID() && (!bOnlyVisible || !IsInvisible()))
        return const_cast<CGUICompositeObject*>(this);
    for (ListNode<CGUIObject*>* pkNode = m_kChildren.GetFirstNode(); pkNode; pkNode = pkNode->pNext)
    {
        const CGUIObject* pkChild = pkNode->value;
        if (!pkChild || (bOnlyVisible && pkChild->IsInvisible()))
            continue;
        if (CGUIObject* pkFound = pkChild->GetObjectByID(uiID, bOnlyVisible))
            return pkFound;
    }
    return nullptr;
}

void CGUICompositeObject::InvalidateChildren()
{
    for (ListNode<CGUIObject*>* pkNode = m_kChildren.GetFirstNode(); pkNode; pkNode = pkNode->pNext)
        pkNode->value->InvalidateArea();
}

void CGUICompositeObject::UpdateInvalidation()
{
    CGUIObject::UpdateInvalidation();
    for (ListNode<CGUIObject*>* pkNode = m_kChildren.GetFirstNode(); pkNode; pkNode = pkNode->pNext)
    {
        if (pkNode->value)
            pkNode->value->CommitTree();
    }
}

void CGUICompositeObject::SetDisabled(const bool& bOwn, const bool& bChildren)
{
    for (ListNode<CGUIObject*>* pkNode = m_kChildren.GetFirstNode(); pkNode; pkNode = pkNode->pNext)
    {
        CGUIObject* pkChild = pkNode->value;
        if (pkChild->IsCompositeObject())
            static_cast<CGUICompositeObject*>(pkChild)->SetDisabled(bChildren, bChildren);
        else
            pkChild->SetDisabled(bChildren);
    }
    CGUIObject::SetDisabled(bOwn);
}

void CGUICompositeObject::SetInvisible(const bool& bOwn, const bool& bChildren)
{
    for (ListNode<CGUIObject*>* pkNode = m_kChildren.GetFirstNode(); pkNode; pkNode = pkNode->pNext)
    {
        CGUIObject* pkChild = pkNode->value;
        if (pkChild->IsCompositeObject())
            static_cast<CGUICompositeObject*>(pkChild)->SetInvisible(bChildren, bChildren);
        else
            pkChild->SetInvisible(bChildren);
    }
    CGUIObject::SetInvisible(bOwn);
}

void CGUICompositeObject::SetGrayedOut(const bool& bOwn, const bool& bChildren)
{
    for (ListNode<CGUIObject*>* pkNode = m_kChildren.GetFirstNode(); pkNode; pkNode = pkNode->pNext)
    {
        CGUIObject* pkChild = pkNode->value;
        if (pkChild->IsCompositeObject())
            static_cast<CGUICompositeObject*>(pkChild)->SetGrayedOut(bChildren, bChildren);
        else
            pkChild->SetGrayedOut(bChildren);
    }
    CGUIObject::SetGrayedOut(bOwn);
}

void CGUICompositeObject::SetFocussable(const bool& bOwn, const bool& bChildren)
{
    for (ListNode<CGUIObject*>* pkNode = m_kChildren.GetFirstNode(); pkNode; pkNode = pkNode->pNext)
    {
        CGUIObject* pkChild = pkNode->value;
        if (pkChild->IsCompositeObject())
            static_cast<CGUICompositeObject*>(pkChild)->SetFocussable(bChildren, bChildren);
        else
            pkChild->SetFocussable(bChildren);
    }
    CGUIObject::SetFocussable(bOwn);
}

void CGUICompositeObject::SetClickThrough(const bool& bOwn)
{
    SetClickThroughFlag(bOwn);
}

void CGUICompositeObject::SetClickThrough(const bool& bOwn, const bool& bChildren)
{
    for (ListNode<CGUIObject*>* pkNode = m_kChildren.GetFirstNode(); pkNode; pkNode = pkNode->pNext)
    {
        CGUIObject* pkChild = pkNode->value;
        if (pkChild->IsCompositeObject())
            static_cast<CGUICompositeObject*>(pkChild)->SetClickThrough(bChildren, bChildren);
        else
            pkChild->SetClickThroughFlag(bChildren);
    }
    SetClickThroughFlag(bOwn);
}

void CGUICompositeObject::SetWidth(const float& fWidth)
{
    if (fWidth == GetWidth())
        return;
    CGUIObject::SetWidth(fWidth);
    RefreshLayout(CGUILayouter::EDGE_RIGHT);
}

void CGUICompositeObject::SetHeight(const float& fHeight)
{
    if (fHeight == GetHeight())
        return;
    CGUIObject::SetHeight(fHeight);
    RefreshLayout(CGUILayouter::EDGE_BOTTOM);
}

void CGUICompositeObject::RefreshLayout(CGUILayouter::eMovedEdges_t eMovedEdges) const
{
    // The runs that adds owe come before this one, as they would have.
    SettleOwedLayouts();
    LayOutSelf(eMovedEdges);
    if (m_bLayoutedChildrenStale)
        RebuildLayoutedChildren();
    // Out of memory for the list: every child is looked at.
    eC_TListDoubleLinked<CGUIObject*>& kChildren =
        m_bLayoutedChildrenStale ? const_cast<eC_TListDoubleLinked<CGUIObject*>&>(m_kChildren) : m_kLayoutedChildren;
    // A layouter may take a child out of the composite.
    for (eC_TSafeIterator<CGUIObject*> kIter = kChildren.GetBeginSafe(); kIter.IsInsideList(); ++kIter)
    {
        ListNode<CGUIObject*>* pkNode = kIter.GetNode();
        if (pkNode && pkNode->value && pkNode->value->GetLayouter())
            pkNode->value->GetLayouter()->DoLayout(eMovedEdges);
    }
}

CGUILayouter* CGUICompositeObject::GetSelfLayouter() const
{
    // A layouter that follows the composite's own parent stays as it is when
    // only the composite's size or children changed.
    CGUILayouter* pkLayouter = GetLayouter();
    return pkLayouter && !pkLayouter->IsDependentOnParentSize() ? pkLayouter : nullptr;
}

void CGUICompositeObject::LayOutSelf(CGUILayouter::eMovedEdges_t eMovedEdges) const
{
    if (CGUILayouter* pkLayouter = GetSelfLayouter())
        pkLayouter->DoLayout(eMovedEdges);
}

void CGUICompositeObject::RebuildLayoutedChildren() const
{
    m_kLayoutedChildren.RemoveAll();
    m_bLayoutedChildrenStale = false;
    for (ListNode<CGUIObject*>* pkNode = m_kChildren.GetFirstNode(); pkNode; pkNode = pkNode->pNext)
    {
        if (pkNode->value && pkNode->value->GetLayouter() && !m_kLayoutedChildren.AddAtEnd(pkNode->value))
            m_bLayoutedChildrenStale = true;
    }
}

void CGUICompositeObject::HandleDraw(const CGUIRect& kAbsRect)
{
    DrawState_t kState;
    if (!BeginHandleDraw(kAbsRect, kState))
        return;

    if (IsSnapshotDrawingEnabled())
    {
        // The children are part of the snapshot.
        DoDrawSnapshot();
    }
    else
    {
        DoDraw();
        // Each child gets the composite's intersection, so children are clipped by
        // the composite's rectangle.
        eC_TSafeIterator<CGUIObject*> kIter = m_kDrawingOrder.GetBeginSafe();
        for (; kIter.IsInsideList(); ++kIter)
        {
            ListNode<CGUIObject*>* pkNode = kIter.GetNode();
            if (pkNode && pkNode->value)
                pkNode->value->HandleDraw(kState.kClip);
        }
        // Every child narrowed the clip to itself.
        CGUIComponentManager::GetInstance().GetGfxWrap().SetCliprect(kState.kClip);
        DoPostDraw();
    }

    EndHandleDraw(kState);
}

CGUIObject* CGUICompositeObject::FindObject(const float& fX, const float& fY)
{
    const CGUIRect kRect = GetAbsRect();
    if (!kRect.IsValid() || fX < kRect.GetX1() || fX >= kRect.GetX2() || fY < kRect.GetY1() ||
        fY >= kRect.GetY2())
        return nullptr;

    for (ListNode<CGUIObject*>* pkNode = m_kDrawingOrder.GetLastNode(); pkNode; pkNode = pkNode->pPrev)
    {
        CGUIObject* pkChild = pkNode->value;
        if (!pkChild || pkChild->IsInvisible())
            continue;
        if (CGUIObject* pkHit = pkChild->FindObject(fX, fY))
            return pkHit;
    }
    if (IsInvisible() || IsClickThrough())
        return nullptr;
    return this;
}

bool CGUICompositeObject::FocusAny()
{
    if (RequestFocus())
        return true;
    for (ListNode<CGUIObject*>* pkNode = m_kChildren.GetFirstNode(); pkNode; pkNode = pkNode->pNext)
    {
        if (pkNode->value && pkNode->value->FocusAny())
            return true;
    }
    return false;
}

void CGUICompositeObject::ReadFromStream()
{
    RemoveAllChildren();

    CGUIStreamReader& kReader = CGUIStreamReader::GetInstance();
    ReadStreamingHeader(COMPOSITEOBJECT_CLASS_VERSION, 0);
    CGUIObject::ReadFromStream();

    kReader.DeleteCommentTag("Children");
    const int iCount = kReader.ReadInt("ChildCount");
    CGUIFactoryManager& kFactoryManager = CGUIComponentManager::GetInstance().GetFactoryManager();
    // Every child takes at least a plain object and its places in both lists
    // (their bytes alone, whatever the heap adds): a count that cannot fit the
    // free heap is refused before the first child.
    const unsigned long long ullLeastChild = sizeof(CGUIObject) + 2 * sizeof(ListNode<CGUIObject*>);
    if (iCount > 0 && !eC_FitsFreeMemory(static_cast<unsigned int>(iCount), ullLeastChild))
        kFactoryManager.RefuseDialog("CGUICompositeObject::ReadFromStream: " + eC_String(iCount) +
                                     " children do not fit into the free memory.\n");
    // Each child read is added as the last one and touched no more once the next
    // one comes: the layouts the adds owe the earlier children run once at the end.
    {
        CAddBatch kBatch(*this);
        for (int i = 0; i < iCount; ++i)
        {
            CGUIObject* pkChild = nullptr;
            try
            {
                pkChild = kFactoryManager.LoadDialogFromStream();
            }
            catch (CGUIStreamingControlException& e)
            {
                // The partly read child joins the tree, and the exception goes on
                // carrying this composite: whoever finally catches it holds the
                // outermost partly read object, and with it everything read so far.
                // A child whose record was refused is no result (its catcher would
                // delete it): it goes here, before a container could judge it and
                // add a line to the refusal.
                if (e.IsRecordRefused())
                    delete e.GetObject();
                else
                    AddOrDelete(*this, e.GetObject());
                e.SetObject(this);
                throw;
            }
            if (!pkChild)
                continue;
            // A refused child leaves the rest of the record unread: the record is
            // broken, and its loader refuses it as any broken record.
            const Adoption_t eAdoption = AddOrDelete(*this, pkChild);
            if (eAdoption == CHILD_FAILED)
                throw CGUIStreamingException("", kReader.GetCurrentLine(), "", "");
            if (eAdoption == CHILD_DROPPED)
                continue;
            try
            {
                pkChild->NotifyOfCreation();
            }
            catch (...)
            {
            }
            if (CGUILayouter* pkLayouter = pkChild->GetLayouter())
                pkLayouter->InitLayouter(CGUILayouter::EDGE_ALL);
        }
    }

    if (GetSelfLayouter())
        RefreshLayout(CGUILayouter::EDGE_ALL);

    kReader.DeleteCommentTag("/Children");
}

void CGUICompositeObject::WriteToStream(const bool bWriteClassID)
{
    CGUIStreamWriter& kWriter = CGUIStreamWriter::GetInstance();
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, CONTROL_CLASS_ID, COMPOSITEOBJECT_CLASS_VERSION);
    CGUIObject::WriteToStream(false);
    kWriter.WriteCommentTag("Children");
    kWriter.WriteInt(static_cast<int>(m_kChildren.GetQuantity()), "ChildCount");
    for (ListNode<CGUIObject*>* pkNode = m_kChildren.GetFirstNode(); pkNode; pkNode = pkNode->pNext)
        pkNode->value->WriteToStream(true);
    kWriter.WriteCommentTag("/Children");
    WriteStreamingFooter(bWriteClassID);
}

// Tab order and four-way navigation

bool CGUICompositeObject::FocusStepComposite(CGUIObject* pkRefObj, bool bSubCall, bool bForward)
{
    ListNode<CGUIObject*>* pkNode = m_kChildren.GetFirstNode();
    while (pkNode && pkNode->value != pkRefObj)
        pkNode = pkNode->pNext;
    if (!pkNode)
        return false;
    if (!bSubCall)
        return pkRefObj->FocusDown(bForward);

    ListNode<CGUIObject*>* pkFollowing = bForward ? pkNode->pNext : pkNode->pPrev;
    if (pkFollowing)
        return FocusOn(pkFollowing->value, false, bForward);

    // Leaving the composite. The traversal does not wrap around inside a focus
    // container: the container is offered the focus, and when it does not take
    // it the focus stays where it was.
    if (this == ms_pkFocusTerminatingObj)
        return !IsFocussed() && OfferFocus() == FOCUS_TAKEN;
    if (!GetParent())
    {
        switch (OfferFocus())
        {
        case FOCUS_TAKEN:
            return true;
        case FOCUS_END:
            return false;
        case FOCUS_GO_ON:
        default:
            // The root starts again with its first (last) child.
            return FocusDown(bForward);
        }
    }
    return FocusStepToParent(bForward);
}

bool CGUICompositeObject::FocusNext(CGUIObject* pkRefObj, const bool& bSubCall)
{
    if (!pkRefObj || m_kChildren.IsEmpty())
        return CGUIObject::FocusNext(pkRefObj, bSubCall);
    return FocusStepComposite(pkRefObj, bSubCall, true);
}

bool CGUICompositeObject::FocusPrevious(CGUIObject* pkRefObj, const bool& bSubCall)
{
    if (!pkRefObj || m_kChildren.IsEmpty())
        return CGUIObject::FocusPrevious(pkRefObj, bSubCall);
    return FocusStepComposite(pkRefObj, bSubCall, false);
}

bool CGUICompositeObject::FocusNextDown()
{
    ListNode<CGUIObject*>* pkFirst = m_kChildren.GetFirstNode();
    return pkFirst ? pkFirst->value->FocusNextDown() : CGUIObject::FocusNextDown();
}

bool CGUICompositeObject::FocusPreviousDown()
{
    ListNode<CGUIObject*>* pkLast = m_kChildren.GetLastNode();
    return pkLast ? pkLast->value->FocusPreviousDown() : CGUIObject::FocusPreviousDown();
}

bool CGUICompositeObject::FourWayNext(FourWayFocus_t eDirection)
{
    if (CGUIObject::FourWayNext(eDirection))
        return true;
    for (ListNode<CGUIObject*>* pkNode = m_kChildren.GetFirstNode(); pkNode; pkNode = pkNode->pNext)
    {
        if (pkNode->value && pkNode->value->FourWayNext(eDirection))
            return true;
    }
    return false;
}
