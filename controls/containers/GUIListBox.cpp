/*
 * Works as a scroll view whose inner container holds list items, kept in m_kItems in child order.
 * Each item points back at the box through m_pkListBox while it is in that list, and AddItem,
 * DropItem and ForgetAllItems keep both sides matched. Selection is a flag on each item.
 * m_kSelectedIndices and m_kSelectedTexts are caches: UpdateSelectionLists rebuilds them when
 * m_bListsStale is set, and the selection methods otherwise edit them in place and call Notify.
 * Index lookups go through ItemAt, which remembers the last node found and moves the cursor that
 * GetNextItem steps from. AdjustArrangement lays items out as rows or columns with
 * CGUILayoutHelper. Clicks, drag frames, hovering and arrow keys all feed the same selection
 * methods.
 */
#include "Include/Core/Control/GUIListBox.h"

#include "Include/Core/Control/GUI.h"
#include "Include/Core/Control/GUIListItem.h"
#include "Include/Core/Control/GUIScrollBar.h"
#include "Include/Core/Control/GUIText.h"
#include "core/GUIComponentManager.h"
#include "core/GUIEvent.h"
#include "core/GUIEventHandler.h"
#include "dynamics/GUILayoutHelper.h"
#include "resources/GUIProperties.h"
#include "resources/GUIStreamReader.h"
#include "resources/GUIStreamWriter.h"
#include "wrappers/GfxWrap.h"

namespace
{
// Marks that the cursor points at no item. Being the largest unsigned value, it fails every index
// bounds check and loses every position comparison.
const unsigned int cuiNoItem = 0xFFFFFFFFu;

unsigned int PropertyColor(GlobalProperty_t eProperty)
{
    return CGUIComponentManager::GetInstance().GetProperties().GetGlobalColorProperty(eProperty);
}

CGUIEventHandler& Events()
{
    return CGUIComponentManager::GetInstance().GetEventHandler();
}

// A missing event counts as no modifiers pressed.
void ModifiersOf(const CGUIEvent* pkEvent, bool& bShift, bool& bCtrl)
{
    const unsigned int uiModifiers = pkEvent ? pkEvent->GetModifiers() : 0u;
    bShift = (uiModifiers & MODIFIER_SHIFT) != 0;
    bCtrl = (uiModifiers & MODIFIER_CTRL) != 0;
}
}  // namespace

CGUIListBox::CGUIListBox()
    : m_eMode(LISTBOX_COLUMNS),
      m_bMultipleSelection(false),
      m_bUseKeyboard(false),
      m_fPressX(0.0f),
      m_fPressY(0.0f),
      m_bListsStale(true),
      m_uiCursor(cuiNoItem),
      m_pkFoundNode(nullptr),
      m_uiFoundIndex(0),
      m_bHoverSelection(false),
      m_bUnifyItemSize(true)
{
    Init();
}

CGUIListBox::CGUIListBox(CGUICompositeObject* pkParent, const float& fX, const float& fY, const float& fWidth,
                         const float& fHeight, const Mode_t& eMode, const bool& bMultipleSelection,
                         const ObjectHandle_t& uiID)
    : CGUIScrollView(pkParent, fX, fY, fWidth, fHeight, uiID),
      m_eMode(eMode),
      m_bMultipleSelection(bMultipleSelection),
      m_bUseKeyboard(false),
      m_fPressX(0.0f),
      m_fPressY(0.0f),
      m_bListsStale(true),
      m_uiCursor(cuiNoItem),
      m_pkFoundNode(nullptr),
      m_uiFoundIndex(0),
      m_bHoverSelection(false),
      m_bUnifyItemSize(true)
{
    Init();
}

void CGUIListBox::Init()
{
    AddColorProperty(INDEX_COLOR_BACKGROUND, false, PropertyColor(-10), 0);
    AddColorProperty(INDEX_COLOR_DRAGGEDFRAME, false, PropertyColor(-2), 0);
    m_kDraggedFrame = CGUIRect();
    m_uiCursor = cuiNoItem;
    // The clipper and container are switched on explicitly because clicks and drags are handled
    // through them.
    if (GetClipper())
        GetClipper()->SetDisabled(false);
    if (GetContainer())
        GetContainer()->SetDisabled(false);
    SetXMLTag("GUIListBox");
}

CGUIListBox::~CGUIListBox()
{
    // The children go with the bases; they must not call back into this part.
    ForgetAllItems();
}

void CGUIListBox::ForgetAllItems()
{
    // Only the back pointers and the list are cleared; the items remain children of the container.
    for (ListNode<CGUIListItem*>* pkNode = m_kItems.GetFirstNode(); pkNode; pkNode = pkNode->pNext)
        pkNode->value->m_pkListBox = nullptr;
    m_kItems.RemoveAll();
    m_uiCursor = cuiNoItem;
    m_pkFoundNode = nullptr;
}

void CGUIListBox::DropItem(CGUIListItem* pkItem)
{
    unsigned int uiIndex = 0;
    for (ListNode<CGUIListItem*>* pkNode = m_kItems.GetFirstNode(); pkNode; pkNode = pkNode->pNext, ++uiIndex)
    {
        if (pkNode->value != pkItem)
            continue;
        m_kItems.Remove(pkNode);
        m_pkFoundNode = nullptr;
        pkItem->m_pkListBox = nullptr;
        // Cursor adjustment: with the cursor at 3, removing index 1 moves it to 2, and removing
        // index 3 itself clears it.
        if (m_uiCursor == uiIndex)
            m_uiCursor = cuiNoItem;
        else if (m_uiCursor != cuiNoItem && m_uiCursor > uiIndex)
            --m_uiCursor;
        // The selection lists may name the item or count past it.
        m_bListsStale = true;
        InvalidateArea();
        return;
    }
}

eC_String CGUIListBox::TextOf(const CGUIListItem* pkItem)
{
    // The text as the item was given it, not the display form it may show.
    return pkItem && pkItem->GetLabel() ? pkItem->GetLabel()->GetStoredText() : eC_String();
}

bool CGUIListBox::HasText(const CGUIListItem* pkItem)
{
    // An item without a label has no text. FindItem and FindItemBySubstring skip it, and the text
    // cache gets an empty string for it.
    return pkItem && pkItem->GetLabel();
}

bool CGUIListBox::AddItem(CGUIListItem* pkItem, bool bAdjust)
{
    if (!pkItem)
        return false;
    // The item must first become a child; if that fails, the list and back pointer are left
    // untouched.
    if (!CGUIScrollView::AddObject(pkItem))
        return false;
    AdjustArrangement();
    CGUIListBox* pkFormer = pkItem->m_pkListBox;
    // An item that moves from another list box is dropped there first, so it is listed in one box
    // only.
    if (pkFormer && pkFormer != this)
        pkFormer->DropItem(pkItem);
    // An item names its list box exactly while it is in that box's list.
    if (pkFormer == this || m_kItems.AddAtEnd(pkItem))
        pkItem->m_pkListBox = this;
    // Every added item takes the selected colour of the first item. For the very first item, this
    // is its own colour.
    pkItem->SetSelectedColor(m_kItems.GetFirstNode()->value->GetSelectedColor());
    if (bAdjust)
        AdjustArrangement();
    InvalidateArea();
    return true;
}

bool CGUIListBox::AddObject(CGUIObject* pkObject)
{
    const bool bAdded = CGUIScrollView::AddObject(pkObject);
    if (bAdded)
        AdjustArrangement();
    return bAdded;
}

void CGUIListBox::RemoveObject(CGUIObject* pkObject)
{
    // Only list items need DropItem's cleanup of cursor, cache and back pointer; other children
    // are removed by the base alone.
    const bool bItem = IsObjectAnItemInList(pkObject);
    CGUIScrollView::RemoveObject(pkObject);
    if (bItem)
        DropItem(static_cast<CGUIListItem*>(pkObject));
}

void CGUIListBox::DeleteAllItems()
{
    if (m_kItems.IsEmpty())
        return;
    // The items are deleted from a copy after ForgetAllItems has emptied the list and cleared
    // every back pointer, so the deleted items no longer name this box.
    eC_TListDoubleLinked<CGUIListItem*> kItems(m_kItems);
    ForgetAllItems();
    for (ListNode<CGUIListItem*>* pkNode = kItems.GetFirstNode(); pkNode; pkNode = pkNode->pNext)
        delete pkNode->value;
    m_kSelectedIndices.RemoveAll();
    m_kSelectedTexts.RemoveAll();
    m_uiCursor = cuiNoItem;
    InvalidateArea();
}

CGUIListItem* CGUIListBox::ItemAt(unsigned int uiIndex)
{
    const unsigned int uiCount = m_kItems.GetQuantity();
    if (uiIndex >= uiCount)
        return nullptr;
    // From the nearest of the first item, the last and the one found last time.
    ListNode<CGUIListItem*>* pkNode = m_kItems.GetFirstNode();
    unsigned int uiAt = 0;
    // The walk starts from the nearest of three points. For example, with 10 items and index 8,
    // the last node (9) is one step away. A remembered node at 6 is two steps away, so the walk
    // starts from the end.
    if (uiCount - 1 - uiIndex < uiIndex)
    {
        pkNode = m_kItems.GetLastNode();
        uiAt = uiCount - 1;
    }
    if (m_pkFoundNode)
    {
        const unsigned int uiFromFound = uiIndex > m_uiFoundIndex ? uiIndex - m_uiFoundIndex : m_uiFoundIndex - uiIndex;
        const unsigned int uiFromEnd = uiIndex > uiAt ? uiIndex - uiAt : uiAt - uiIndex;
        if (uiFromFound < uiFromEnd)
        {
            pkNode = m_pkFoundNode;
            uiAt = m_uiFoundIndex;
        }
    }
    for (; uiAt < uiIndex; ++uiAt)
        pkNode = pkNode->pNext;
    for (; uiAt > uiIndex; --uiAt)
        pkNode = pkNode->pPrev;
    m_pkFoundNode = pkNode;
    m_uiFoundIndex = uiIndex;
    // Every lookup moves the cursor, so GetItem or SetSelection sets where GetNextItem continues.
    m_uiCursor = uiIndex;
    return pkNode->value;
}

CGUIListItem* CGUIListBox::GetItem(unsigned int uiIndex)
{
    return ItemAt(uiIndex);
}

CGUIListItem* CGUIListBox::GetNextItem()
{
    if (m_uiCursor == cuiNoItem)
        return nullptr;
    // Stepping past the end returns null and clears the cursor, so later calls keep returning null
    // until a lookup sets it again.
    CGUIListItem* pkItem = ItemAt(m_uiCursor + 1);
    if (!pkItem)
        m_uiCursor = cuiNoItem;
    return pkItem;
}

int CGUIListBox::IndexOfItem(const CGUIObject* pkObject) const
{
    int iIndex = 0;
    for (ListNode<CGUIListItem*>* pkNode = m_kItems.GetFirstNode(); pkNode; pkNode = pkNode->pNext, ++iIndex)
    {
        // Items are matched by pointer, and a null argument never matches, giving -1.
        if (pkObject && static_cast<const CGUIObject*>(pkNode->value) == pkObject)
            return iIndex;
    }
    return -1;
}

bool CGUIListBox::IsObjectAnItemInList(const CGUIObject* pkObject) const
{
    return IndexOfItem(pkObject) >= 0;
}

int CGUIListBox::FindItem(const eC_String& kText) const
{
    int iIndex = 0;
    for (ListNode<CGUIListItem*>* pkNode = m_kItems.GetFirstNode(); pkNode; pkNode = pkNode->pNext, ++iIndex)
    {
        if (HasText(pkNode->value) && TextOf(pkNode->value) == kText)
            return iIndex;
    }
    return -1;
}

int CGUIListBox::FindItemBySubstring(const eC_String& kText) const
{
    if (kText.IsEmpty())
        return -1;
    int iBest = -1;
    unsigned int uiBestPosition = cuiNoItem;
    int iIndex = 0;
    for (ListNode<CGUIListItem*>* pkNode = m_kItems.GetFirstNode(); pkNode; pkNode = pkNode->pNext, ++iIndex)
    {
        if (!HasText(pkNode->value))
            continue;
        // A match at position 0 ends the search at once. Otherwise the earliest match position
        // wins, and ties keep the lower index. For example, searching "ab" in "cab" (position 1)
        // and "xxab" (position 2) returns the index of "cab".
        const unsigned int uiPosition = TextOf(pkNode->value).Find(kText);
        if (uiPosition == 0)
            return iIndex;
        if (uiPosition < uiBestPosition)
        {
            uiBestPosition = uiPosition;
            iBest = iIndex;
        }
    }
    return iBest;
}

void CGUIListBox::UpdateSelectionLists()
{
    if (!m_bListsStale)
        return;
    m_kSelectedIndices.RemoveAll();
    m_kSelectedTexts.RemoveAll();
    unsigned int uiIndex = 0;
    for (ListNode<CGUIListItem*>* pkNode = m_kItems.GetFirstNode(); pkNode; pkNode = pkNode->pNext, ++uiIndex)
    {
        // The Contains check keeps each index once in the cache.
        if (!pkNode->value->IsSelected() || m_kSelectedIndices.Contains(uiIndex))
            continue;
        m_kSelectedIndices.AddAtEnd(uiIndex);
        m_kSelectedTexts.AddAtEnd(TextOf(pkNode->value));
    }
    m_bListsStale = false;
}

const eC_TListDoubleLinked<unsigned int>& CGUIListBox::GetSelectedIndices()
{
    UpdateSelectionLists();
    return m_kSelectedIndices;
}

void CGUIListBox::SetSelection(unsigned int uiIndex)
{
    if (uiIndex >= GetItemCount())
        return;
    CGUIListItem* pkItem = ItemAt(uiIndex);
    if (!pkItem)
        return;
    // In keyboard mode a click always leaves exactly this item selected. Otherwise the item
    // toggles, and in single-selection mode every other item is released first.
    if (m_bUseKeyboard)
    {
        ReleaseAllSelection();
        pkItem->SetSelected(true);
    }
    else
    {
        if (!m_bMultipleSelection)
            ReleaseAllSelection();
        pkItem->SetSelected(!pkItem->IsSelected());
    }
    // The caches are edited in place here instead of being marked stale.
    if (pkItem->IsSelected())
    {
        m_kSelectedIndices.AddAtEnd(uiIndex);
        m_kSelectedTexts.AddAtEnd(TextOf(pkItem));
    }
    else
    {
        m_kSelectedIndices.Remove(uiIndex);
        if (HasText(pkItem))
            m_kSelectedTexts.Remove(TextOf(pkItem));
    }
    Notify();
}

bool CGUIListBox::AddSelection(unsigned int uiIndex)
{
    // In single-selection mode the call falls back to SetSelection, which toggles, and reports
    // false whatever the outcome.
    if (!m_bMultipleSelection)
    {
        SetSelection(uiIndex);
        return false;
    }
    UpdateSelectionLists();
    CGUIListItem* pkItem = ItemAt(uiIndex);
    // An index past the end or one already selected changes nothing and returns false.
    if (!pkItem || m_kSelectedIndices.Contains(uiIndex))
        return false;
    m_kSelectedIndices.AddAtEnd(uiIndex);
    pkItem->SetSelected(true);
    m_kSelectedTexts.AddAtEnd(TextOf(pkItem));
    Notify();
    return true;
}

void CGUIListBox::ReleaseSelection(unsigned int uiIndex)
{
    UpdateSelectionLists();
    CGUIListItem* pkItem = ItemAt(uiIndex);
    if (!pkItem || !m_kSelectedIndices.Contains(uiIndex))
        return;
    m_kSelectedIndices.Remove(uiIndex);
    pkItem->SetSelected(false);
    if (HasText(pkItem))
        m_kSelectedTexts.Remove(TextOf(pkItem));
    Notify();
}

void CGUIListBox::ReleaseAllSelection()
{
    for (ListNode<CGUIListItem*>* pkNode = m_kItems.GetFirstNode(); pkNode; pkNode = pkNode->pNext)
        pkNode->value->SetSelected(false);
    m_kSelectedTexts.RemoveAll();
    // Every item's flag is cleared, but Notify fires only if the index cache held something.
    if (m_kSelectedIndices.IsEmpty())
        return;
    m_kSelectedIndices.RemoveAll();
    Notify();
}

int CGUIListBox::GetSelection()
{
    UpdateSelectionLists();
    // The first cached index is the one added earliest. After a rebuild that is the lowest
    // selected index, but incremental adds can make it otherwise; for example, selecting 5 and
    // then 2 gives 5.
    return m_kSelectedIndices.IsEmpty() ? -1 : static_cast<int>(m_kSelectedIndices.GetFirstNode()->value);
}

eC_String CGUIListBox::GetSelectedItemStr()
{
    UpdateSelectionLists();
    return m_kSelectedTexts.IsEmpty() ? eC_String() : m_kSelectedTexts.GetFirstNode()->value;
}

bool CGUIListBox::RequestFocusForSelection()
{
    UpdateSelectionLists();
    if (m_kSelectedIndices.IsEmpty())
        return false;
    // Focus goes to the most recently added selected index.
    CGUIListItem* pkItem = ItemAt(m_kSelectedIndices.GetLastNode()->value);
    return pkItem ? pkItem->RequestFocus() : false;
}

bool CGUIListBox::FocusAny()
{
    UpdateSelectionLists();
    if (!m_kSelectedIndices.IsEmpty() && m_kSelectedIndices.GetFirstNode()->value != cuiNoItem)
        return RequestFocusForSelection();
    return CGUICompositeObject::FocusAny();
}

void CGUIListBox::AdjustArrangement()
{
    CGUICompositeObject* pkContainer = GetContainer();
    // Modes other than rows and columns get no item layout, only scroll bar updates.
    if (m_eMode != LISTBOX_ROWS && m_eMode != LISTBOX_COLUMNS)
    {
        AdjustScrollBars();
        return;
    }
    const bool bRows = m_eMode == LISTBOX_ROWS;
    const CGUILayoutHelper::ListAlignment_t eAlignment =
        bRows ? CGUILayoutHelper::LIST_ROWS : CGUILayoutHelper::LIST_COLUMNS;
    // The layout area is the box's own size in its own coordinates, starting at the origin.
    CGUIRect kArea(0.0f, 0.0f, GetWidth(), GetHeight());
    if (pkContainer)
        CGUILayoutHelper::AdjustListArrangement(pkContainer, kArea, m_bUnifyItemSize, eAlignment);
    AdjustScrollBars();
    // A bar that has just appeared takes room from the items: they are arranged
    // once more inside what is left.
    const CGUIScrollBar* pkBar = bRows ? GetVerticalScrollBar() : GetHorizontalScrollBar();
    if (pkBar && !pkBar->IsInvisible())
    {
        if (bRows)
            kArea.Assign(0.0f, 0.0f, GetWidth() - pkBar->GetWidth(), GetHeight());
        else
            kArea.Assign(0.0f, 0.0f, GetWidth(), GetHeight() - pkBar->GetHeight());
        if (pkContainer)
            CGUILayoutHelper::AdjustListArrangement(pkContainer, kArea, m_bUnifyItemSize, eAlignment);
        AdjustScrollBars();
    }
    InvalidateArea();
}

void CGUIListBox::SetWidth(const float& fWidth)
{
    // An unchanged size returns early and skips a full relayout.
    if (fWidth == GetWidth())
        return;
    CGUIScrollView::SetWidth(fWidth);
    AdjustArrangement();
}

void CGUIListBox::SetHeight(const float& fHeight)
{
    if (fHeight == GetHeight())
        return;
    CGUIScrollView::SetHeight(fHeight);
    AdjustArrangement();
}

bool CGUIListBox::DoButtonDown(const float& fX, const float& fY)
{
    // The press position becomes the fixed corner of the drag frame.
    m_fPressX = fX;
    m_fPressY = fY;
    return true;
}

bool CGUIListBox::DoClick(const float&, const float&)
{
    CGUIEventHandler& kEvents = Events();
    UpdateSelection(kEvents.GetPressedObject(), kEvents.GetCurrentEvent());
    m_kDraggedFrame = CGUIRect();
    // The click goes on to the parents: a combo box reads the new selection there.
    return false;
}

void CGUIListBox::UpdateSelection(const CGUIObject* pkObject, const CGUIEvent* pkEvent)
{
    if (!pkObject || !pkObject->IsDescendantOf(this))
    {
        ReleaseAllSelection();
        return;
    }
    bool bShift, bCtrl;
    ModifiersOf(pkEvent, bShift, bCtrl);
    const int iIndex = IndexOfItem(pkObject);
    // Without keyboard mode, or without modifiers, a click goes to SetSelection. Ctrl toggles the
    // clicked item, and Shift selects the range from the anchor.
    if (!m_bUseKeyboard || (!bShift && !bCtrl))
    {
        if (iIndex >= 0)
            SetSelection(static_cast<unsigned int>(iIndex));
    }
    else if (bCtrl)
    {
        UpdateSelectionLists();
        if (iIndex >= 0 && m_kSelectedIndices.Contains(static_cast<unsigned int>(iIndex)))
            ReleaseSelection(static_cast<unsigned int>(iIndex));
        else
            AddSelection(static_cast<unsigned int>(iIndex));
    }
    else
    {
        UpdateSelectionLists();
        if (!m_kSelectedIndices.IsEmpty() && iIndex >= 0)
        {
            // The anchor is selected first again, so that it stays the anchor.
            const int iAnchor = static_cast<int>(m_kSelectedIndices.GetFirstNode()->value);
            ReleaseAllSelection();
            // Range example: anchor 2 and click 5 add 2, 3, 4, 5; anchor 5 and click 2 add 5, 4,
            // 3, 2. The loop stops on equality, so the end index is always included.
            const int iStep = iAnchor <= iIndex ? 1 : -1;
            for (int iAt = iAnchor;; iAt += iStep)
            {
                AddSelection(static_cast<unsigned int>(iAt));
                if (iAt == iIndex)
                    break;
            }
        }
    }
    InvalidateArea();
}

bool CGUIListBox::DoDrag(const float&, const float&, const float& fX, const float& fY)
{
    CGUICompositeObject* pkClipper = GetClipper();
    // Drag frames exist only in multiple-selection mode and need the clipper to bound them.
    if (!m_bMultipleSelection || !pkClipper)
        return false;
    CGUIEventHandler& kEvents = Events();
    CGUIObject* pkDragged = kEvents.GetDraggedObject();
    const CGUIScrollBar* apkBars[] = {GetHorizontalScrollBar(), GetVerticalScrollBar()};
    // A drag that started in a scroll bar belongs to that bar.
    for (const CGUIScrollBar* pkBar : apkBars)
        if (pkBar && pkBar->IsAncestorOf(pkDragged))
            return false;
    // The frame is normalised from the press point and the current point. For example, press
    // (50,40) and pointer (20,60) give (20,40)–(50,60).
    m_kDraggedFrame.Assign(fX < m_fPressX ? fX : m_fPressX, fY < m_fPressY ? fY : m_fPressY,
                           fX < m_fPressX ? m_fPressX : fX, fY < m_fPressY ? m_fPressY : fY);
    m_kDraggedFrame.InterSect(pkClipper->GetAbsRect());
    // While the pointer is still over the dragged object itself, other than the container, the
    // drag is not treated as a frame.
    if (FindObject(fX, fY) == pkDragged && pkDragged != GetContainer())
        return false;
    // The frame selects items only in keyboard mode; otherwise it is just drawn.
    if (m_bUseKeyboard && GetItemCount() > 0)
    {
        bool bShift, bCtrl;
        ModifiersOf(kEvents.GetCurrentEvent(), bShift, bCtrl);
        DragAndSelectItems(bShift, bCtrl);
    }
    pkClipper->InvalidateArea();
    return true;
}

void CGUIListBox::DragAndSelectItems(bool bShift, bool bCtrl)
{
    UpdateSelectionLists();
    // Without Shift or Ctrl, the frame's items replace the current selection instead of adding to
    // it.
    if (!m_kSelectedIndices.IsEmpty() && !bShift && !bCtrl)
        ReleaseAllSelection();
    eC_TListDoubleLinked<CGUIListItem*> kItems(m_kItems);
    unsigned int uiIndex = 0;
    for (ListNode<CGUIListItem*>* pkNode = kItems.GetFirstNode(); pkNode; pkNode = pkNode->pNext, ++uiIndex)
    {
        const CGUIRect kItem = pkNode->value->GetAbsRect();
        if (kItem.Overlaps(m_kDraggedFrame))
        {
            AddSelection(uiIndex);
            continue;
        }
        // Past the frame in the direction the items flow: no later item can meet it.
        if ((m_eMode == LISTBOX_ROWS && kItem.GetY1() > m_kDraggedFrame.GetY2()) ||
            (m_eMode == LISTBOX_COLUMNS && kItem.GetX1() > m_kDraggedFrame.GetX2()))
            break;
    }
}

bool CGUIListBox::DoDragEnd(const float&, const float&)
{
    m_kDraggedFrame = CGUIRect();
    if (GetClipper())
        GetClipper()->InvalidateArea();
    return true;
}

bool CGUIListBox::DoMouseEnter(const float&, const float&)
{
    // Hover selection is skipped while more than one item is selected, so a multiple selection is
    // not lost by moving the mouse.
    if (!m_bHoverSelection || m_kSelectedIndices.GetQuantity() > 1)
        return false;
    UpdateSelectionLists();
    const int iIndex = IndexOfItem(Events().GetHighlightedObject());
    if (iIndex >= 0)
    {
        SetSelection(static_cast<unsigned int>(iIndex));
        RequestFocusForSelection();
    }
    RequestFocusForSelection();
    return true;
}

void CGUIListBox::GetFocus()
{
    CGUIEventHandler& kEvents = Events();
    // When focus arrives without the mouse, the newly focused item is selected as if it had been
    // clicked with the current modifiers.
    if (!kEvents.MouseWasUsed())
        UpdateSelection(kEvents.GetFocussedObject(), kEvents.GetCurrentEvent());
    AdjustScrollBars();
}

bool CGUIListBox::DoKeyDown(const GUIKeyIdentifier_t& eKey, const unsigned int&)
{
    if (!m_bUseKeyboard)
        return false;
    CGUIEventHandler& kEvents = Events();
    CGUIObject* pkFocussed = kEvents.GetFocussedObject();
    bool bForward;
    // In columns mode the up and down keys move focus; in rows mode, left and right. Any other key
    // is passed on by returning false.
    if (m_eMode == LISTBOX_COLUMNS)
    {
        if (eKey == KEYID_DOWN)
            CGUI::GetInstance().FourWayFocusNext(FOURWAY_DOWN);
        else if (eKey == KEYID_UP)
            CGUI::GetInstance().FourWayFocusNext(FOURWAY_UP);
        else
            return false;
        bForward = eKey == KEYID_DOWN;
    }
    else
    {
        if (eKey == KEYID_RIGHT)
            CGUI::GetInstance().FourWayFocusNext(FOURWAY_RIGHT);
        else if (eKey == KEYID_LEFT)
            CGUI::GetInstance().FourWayFocusNext(FOURWAY_LEFT);
        else
            return false;
        bForward = eKey == KEYID_RIGHT;
    }
    // No neighbour in that direction: the logical order takes over.
    if (pkFocussed && pkFocussed == kEvents.GetFocussedObject())
    {
        if (bForward)
            pkFocussed->FocusNext(nullptr, false);
        else
            pkFocussed->FocusPrevious(nullptr, false);
    }
    return true;
}

void CGUIListBox::FillRect(const CGUIRect& kRect, unsigned int uiColor) const
{
    CGfxWrap& kGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    kGfx.SetForegroundColor(uiColor);
    kGfx.FilledRect(kRect);
}

bool CGUIListBox::DoDraw()
{
    FillRect(GetAbsRect(), GetColorValue(INDEX_COLOR_BACKGROUND));
    // The background is filled before the base draw, so it lies under everything else.
    CGUIObject::DoDraw();
    return true;
}

bool CGUIListBox::DoPostDraw()
{
    // The frame is drawn in the post-draw step, after the children, so it covers the items.
    if (m_bMultipleSelection && m_kDraggedFrame.IsValid())
        FillRect(m_kDraggedFrame, GetColorValue(INDEX_COLOR_DRAGGEDFRAME));
    CGUICompositeObject::DoPostDraw();
    return true;
}

void CGUIListBox::ReadFromStream()
{
    const unsigned int uiVersion = ReadStreamingHeader(LISTBOX_CLASS_VERSION, 0);
    CGUIStreamReader& kReader = CGUIStreamReader::GetInstance();
    // Records up to version 1 hold the list box fields before the scroll view data. Later records
    // read the base first and then a tagged block. Version 3 switched the colours to ReadColor,
    // version 4 added UnifyItemSize, and version 5 renamed fields and added UseKeyboard.
    if (uiVersion <= 1)
    {
        SetColorProperty(INDEX_COLOR_BACKGROUND, kReader.ReadHex("BackgroundColor"));
        SetColorProperty(INDEX_COLOR_DRAGGEDFRAME, kReader.ReadHex("BackgroundColorOfDraggedFrame"));
        m_bMultipleSelection = kReader.ReadBool("IsMultipleSelection");
        m_bHoverSelection = kReader.ReadBool("SelectedByHighlighting");
        m_eMode = static_cast<unsigned char>(kReader.ReadInt("DemonstrationMode"));
        CGUIScrollView::ReadFromStream();
    }
    else
    {
        CGUIScrollView::ReadFromStream();
        kReader.DeleteCommentTag("GUIListBox");
        if (uiVersion >= 5)
        {
            SetColorProperty(INDEX_COLOR_BACKGROUND, kReader.ReadColor("BackgroundColor"));
            SetColorProperty(INDEX_COLOR_DRAGGEDFRAME, kReader.ReadColor("DraggedFrameColor"));
            m_bUnifyItemSize = kReader.ReadBool("UnifyItemSize");
            m_bMultipleSelection = kReader.ReadBool("MultiSelection");
            m_bUseKeyboard = kReader.ReadBool("UseKeyboard");
            m_bHoverSelection = kReader.ReadBool("HoverSelection");
        }
        else
        {
            if (uiVersion >= 3)
            {
                SetColorProperty(INDEX_COLOR_BACKGROUND, kReader.ReadColor("BackgroundColor"));
                SetColorProperty(INDEX_COLOR_DRAGGEDFRAME, kReader.ReadColor("BackgroundColorOfDraggedFrame"));
            }
            else
            {
                SetColorProperty(INDEX_COLOR_BACKGROUND, kReader.ReadHex("BackgroundColor"));
                SetColorProperty(INDEX_COLOR_DRAGGEDFRAME, kReader.ReadHex("BackgroundColorOfDraggedFrame"));
            }
            m_bMultipleSelection = kReader.ReadBool("IsMultipleSelection");
            if (uiVersion >= 4)
                m_bUnifyItemSize = kReader.ReadBool("UnifyItemSize");
            m_bHoverSelection = kReader.ReadBool("SelectedByHighlighting");
        }
        m_eMode = static_cast<unsigned char>(kReader.ReadInt("DemonstrationMode"));
        kReader.DeleteCommentTag("/GUIListBox");
    }
    CGUICompositeObject* pkContainer = GetContainer();
    if (!pkContainer)
        return;
    // The item list is rebuilt from the container's children, in child order, because streaming
    // restores only the children.
    ForgetAllItems();
    for (unsigned int uiChild = 0; uiChild < pkContainer->GetNumberOfChildren(); ++uiChild)
    {
        CGUIListItem* pkItem = dynamic_cast<CGUIListItem*>(pkContainer->GetChild(uiChild));
        // An item that names this list box is in its list already.
        if (pkItem && pkItem->m_pkListBox != this && m_kItems.AddAtEnd(pkItem))
            pkItem->m_pkListBox = this;
    }
    // Layout runs after the list is rebuilt, so the loaded items are arranged in the streamed
    // mode.
    AdjustArrangement();
}

void CGUIListBox::WriteToStream(const bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, CONTROL_CLASS_ID, LISTBOX_CLASS_VERSION);
    CGUIScrollView::WriteToStream(false);
    CGUIStreamWriter& kWriter = CGUIStreamWriter::GetInstance();
    kWriter.WriteCommentTag("GUIListBox");
    kWriter.WriteColor(GetColorProperty(INDEX_COLOR_BACKGROUND), "BackgroundColor");
    kWriter.WriteColor(GetColorProperty(INDEX_COLOR_DRAGGEDFRAME), "DraggedFrameColor");
    kWriter.WriteBool(m_bUnifyItemSize, "UnifyItemSize");
    kWriter.WriteBool(m_bMultipleSelection, "MultiSelection");
    kWriter.WriteBool(m_bUseKeyboard, "UseKeyboard");
    kWriter.WriteBool(m_bHoverSelection, "HoverSelection");
    // The writer always emits the newest field layout, so a record written here is read back on
    // the version-5 path.
    kWriter.WriteInt(m_eMode, "DemonstrationMode");
    kWriter.WriteCommentTag("/GUIListBox");
    WriteStreamingFooter(bWriteClassID);
}
