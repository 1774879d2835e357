#ifndef GUILISTBOX_H
#define GUILISTBOX_H

#include "Include/Core/Control/GUIScrollView.h"
#include "Include/Core/Utils/eC_TListDoubleLinked.h"
#include "comps/eC/code/eC_String.h"
#include "core/GUIColorPropertyObserver.h"
#include "core/GUIRect.h"
#include "core/GUISubject.h"

class CGUIEvent;
class CGUIListItem;

// A scroll view of list items, laid out in rows or in columns. The selection is
// kept in two lists in the order of selecting (indices and texts) and changes by
// click, hover, keyboard focus, Ctrl (toggle), Shift (range) and by dragging a
// selection frame over the items; every change is announced through the
// selection subject.
class CGUIListBox : public CGUIScrollView, public CGUIColorPropertyObserver
{
    friend class CGUIListItem;

public:
    static constexpr int CONTROL_CLASS_ID = -35;
    static constexpr unsigned int LISTBOX_CLASS_VERSION = 5;
    static constexpr unsigned int INDEX_COLOR_BACKGROUND = 0;
    static constexpr unsigned int INDEX_COLOR_DRAGGEDFRAME = 1;

    enum Mode_t : unsigned char
    {
        LISTBOX_ROWS = 0,
        LISTBOX_COLUMNS = 1
    };

    CGUIListBox();
    CGUIListBox(CGUICompositeObject* pkParent, const float& fX, const float& fY, const float& fWidth,
                const float& fHeight, const Mode_t& eMode, const bool& bMultipleSelection,
                const ObjectHandle_t& uiID = 0);
    virtual ~CGUIListBox();

    virtual void ReadFromStream();
    virtual void WriteToStream(const bool bWriteClassID);
    virtual bool DoClick(const float& fX, const float& fY);
    virtual bool DoButtonDown(const float& fX, const float& fY);
    virtual bool DoDrag(const float& fDX, const float& fDY, const float& fX, const float& fY);
    virtual bool DoDragEnd(const float& fX, const float& fY);
    virtual bool DoMouseEnter(const float& fX, const float& fY);
    virtual void GetFocus();
    virtual bool DoKeyDown(const GUIKeyIdentifier_t& eKey, const unsigned int& uiModifiers);
    virtual void SetWidth(const float& fWidth);
    virtual void SetHeight(const float& fHeight);
    virtual bool FocusAny();
    virtual bool DoDraw();
    virtual bool AddObject(CGUIObject* pkObject);
    // Also drops the object from the items when it is one.
    virtual void RemoveObject(CGUIObject* pkObject);
    virtual bool DoPostDraw();
    virtual bool RequestFocusForSelection();

    bool AddItem(CGUIListItem* pkItem, bool bAdjust);
    void DeleteAllItems();
    unsigned int GetItemCount() const { return m_kItems.GetQuantity(); }
    CGUIListItem* GetItem(unsigned int uiIndex);
    CGUIListItem* GetNextItem();
    int FindItem(const eC_String& kText) const;
    int FindItemBySubstring(const eC_String& kText) const;
    bool IsObjectAnItemInList(const CGUIObject* pkObject) const;

    void SetSelection(unsigned int uiIndex);
    bool AddSelection(unsigned int uiIndex);
    void ReleaseSelection(unsigned int uiIndex);
    void ReleaseAllSelection();
    int GetSelection();
    eC_String GetSelectedItemStr();
    // The selected indices in the order of selecting, brought up to date first.
    const eC_TListDoubleLinked<unsigned int>& GetSelectedIndices();

    void SetUseKeyboard(const bool& bUseKeyboard) { m_bUseKeyboard = bUseKeyboard; }
    bool GetUseKeyboard() const { return m_bUseKeyboard; }
    void SetSelectedByHighlighting(const bool& bHover) { m_bHoverSelection = bHover; }
    bool GetSelectedByHighlighting() const { return m_bHoverSelection; }
    void SetUnifyItemSize(const bool& bUnify) { m_bUnifyItemSize = bUnify; }
    bool GetUnifyItemSize() const { return m_bUnifyItemSize; }
    void SetMode(const Mode_t& eMode) { m_eMode = eMode; }
    unsigned char GetMode() const { return m_eMode; }
    bool IsMultipleSelection() const { return m_bMultipleSelection; }
    const CGUIRect& GetDraggedFrame() const { return m_kDraggedFrame; }
    CGUISubject& GetSelectionSubject() { return m_kSelectionSubject; }

    void AdjustArrangement();
    void DragAndSelectItems(bool bShift, bool bCtrl);

private:
    CGUIListBox(const CGUIListBox&);
    CGUIListBox& operator=(const CGUIListBox&);
    void Init();
    void UpdateSelectionLists();
    void UpdateSelection(const CGUIObject* pkObject, const CGUIEvent* pkEvent);
    void Notify() { m_kSelectionSubject.NotifyObservers(this); }
    // The item at the index (the cursor left on it), or null.
    CGUIListItem* ItemAt(unsigned int uiIndex);
    int IndexOfItem(const CGUIObject* pkObject) const;
    // Takes the item out of the item list and lets the selection lists be rebuilt
    // from the remaining items' flags.
    void DropItem(CGUIListItem* pkItem);
    void ForgetAllItems();
    static eC_String TextOf(const CGUIListItem* pkItem);
    static bool HasText(const CGUIListItem* pkItem);
    void FillRect(const CGUIRect& kRect, unsigned int uiColor) const;

    eC_TListDoubleLinked<CGUIListItem*> m_kItems;
    eC_TListDoubleLinked<unsigned int> m_kSelectedIndices;
    eC_TListDoubleLinked<eC_String> m_kSelectedTexts;
    unsigned char m_eMode;
    bool m_bMultipleSelection;
    bool m_bUseKeyboard;
    CGUIRect m_kDraggedFrame;
    float m_fPressX;
    float m_fPressY;
    bool m_bListsStale;
    // Index of the item that GetItem and GetNextItem stand on; NO_ITEM when none.
    unsigned int m_uiCursor;
    // The item list's node that ItemAt found last and its index, so that a walk
    // over the indices costs one step per index; null once a node went.
    ListNode<CGUIListItem*>* m_pkFoundNode;
    unsigned int m_uiFoundIndex;
    bool m_bHoverSelection;
    bool m_bUnifyItemSize;
    CGUISubject m_kSelectionSubject;
};

#endif
