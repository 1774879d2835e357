#ifndef GUICOMBOBOX_H
#define GUICOMBOBOX_H

#include "Include/Core/Control/GUICompositeObject.h"
#include "Include/Core/Utils/SharedPtr.h"
#include "comps/eC/code/GUITextIntake.h"
#include "comps/eC/code/eC_String.h"
#include "core/GUIColorPropertyObserver.h"
#include "core/GUISubject.h"

class CGUICommand;
class CGUIComboBoxHeader;
class CGUIListBox;
class CGUIListItem;

// A header (input field and button) over a drop-down list box that is hidden
// while closed. Opening shows the list below the header, or above it when there
// is more room there, no larger than the room; choosing an item puts its text in
// the header, runs the selection command and announces the index. Typing into
// the header searches the list or, in the add mode, adds the finished text as a
// new item. Bound to the data pool, a single value is the header text and an
// array of values fills the list; the header's text goes back to the bound entries
// of one value, never into the array that the list was chosen from.
//
// Children: 0 the header, 1 the list box.
class CGUIComboBox : public CGUICompositeObject, public CGUIColorPropertyObserver
{
public:
    static constexpr int CONTROL_CLASS_ID = -32;
    static constexpr unsigned int COMBOBOX_CLASS_VERSION = 4;
    static constexpr unsigned int INDEX_COLOR_FRAME = 0;
    // A data-pool entry whose items would not fit into the free heap, beside the
    // reserve a dialog's record needs, is refused before the list changes. The
    // items are weighed by one made as a probe with the longest text.

    enum InputActionType_t : unsigned char
    {
        COMBO_INPUT_ADD = 0,
        COMBO_INPUT_SEARCH = 1
    };

    CGUIComboBox();
    virtual ~CGUIComboBox();

    virtual void ReadFromStream();
    virtual void WriteToStream(const bool bWriteClassID);
    virtual bool DoClick(const float& fX, const float& fY);
    virtual void LoseFocus();
    virtual bool DoKeyDown(const GUIKeyIdentifier_t& eKey, const unsigned int& uiModifiers);
    virtual bool DoChar(const unsigned int& uiCharacter, const GUIKeyIdentifier_t& eKey,
                        const unsigned int& uiModifiers);
    virtual bool DoUserEvent(CGUIEvent* pkEvent);
    virtual void SetWidth(const float& fWidth);
    virtual void SetHeight(const float& fHeight);
    virtual bool FocusAny();
    virtual bool DoDraw();
    using CGUICompositeObject::SetGrayedOut;
    using CGUICompositeObject::SetDisabled;
    virtual void SetGrayedOut(const bool& bGrayedOut);
    virtual void SetDisabled(const bool& bDisabled);
    virtual bool SetValue(const CGUIValue& kValue);
    // A list of the entry's values, when it has several. Values whose items do not
    // fit into the free heap beside the shorter ones' are left out, longest first,
    // with one line; when not even the shortest fit, the entry is refused (false,
    // logged, nothing changed).
    virtual bool SetValue(CDataPoolEntry& kEntry);
    virtual void RemoveObject(CGUIObject* pkObject);
    virtual void Open();
    virtual void Close();
    // Input started and finished, from the header's input field.
    using CGUIColorPropertyObserver::OnNotification;
    virtual void OnNotification(const CGUIValue& kValue, const CGUIObject* pkObject, unsigned int uiX,
                                unsigned int uiY);

    bool IsOpen() const;
    void SetSelection(int iIndex);
    int GetSelection() const { return m_iSelection; }
    void UpdateHeaderString();
    bool FocusSelectedItem();
    bool AddItem(CGUIListItem* pkItem, bool bAdjust);
    bool AddItem(const eC_String& kText, bool bAdjust);
    void Reset();
    void SetFrameBorderWidth(const float& fBorder);
    float GetFrameBorderWidth() const { return m_fFrameBorderWidth; }
    void SetInputActionType(const InputActionType_t& eType) { m_eInputAction = eType; }
    unsigned char GetInputActionType() const { return m_eInputAction; }
    void SetSelectionCommand(NSmartPtr::SharedPtr<CGUICommand> pkCommand) { m_pkCommand = pkCommand; }

    CGUIComboBoxHeader* GetHeader() const { return m_pkHeader; }
    CGUIListBox* GetListBox() const { return m_pkList; }
    CGUISubject& GetSelectionSubject() { return m_kSelectionSubject; }

private:
    CGUIComboBox(const CGUIComboBox&);
    CGUIComboBox& operator=(const CGUIComboBox&);
    void Init(const float& fButtonWidth);
    // Places header and list for opening: downwards, or upwards when the room
    // below is too small and smaller than the room above.
    void DetermineListDirection();
    // The own height to the open or the closed state.
    void AdjustComboBox();
    bool HasParts() const { return m_pkHeader && m_pkList; }
    // An item of the text as the header shows it, not yet in the list; null, with
    // nothing said, when the heap has no room for it or for its text (then
    // *pbTextRefused, when given). The header must have its input field.
    CGUIListItem* MakeItem(const eC_String& kText, bool* pbTextRefused = nullptr) const;
    // Sizes an item to the list, as it stands there.
    void FitItem(CGUIListItem& kItem) const;
    // How the items of the entry's first ullCount values shorter than ullLimit
    // characters weigh against the free heap: they fit together; or they do not,
    // and the longest of them (uiLongest) is to be left out; or no value is that
    // short, or the heap has no room to weigh them.
    enum ItemsFit_t
    {
        ITEMS_FIT,
        LONGEST_REFUSED,
        ITEMS_REFUSED
    };
    ItemsFit_t WeighItems(CDataPoolEntry& kEntry, unsigned long long ullCount, unsigned long long ullLimit,
                          unsigned int& uiLongest) const;

    CGUIComboBoxHeader* m_pkHeader;
    CGUIListBox* m_pkList;
    NSmartPtr::SharedPtr<CGUICommand> m_pkCommand;
    eC_String m_kLastHeaderText;
    unsigned char m_eInputAction;
    bool m_bInputInProgress;
    CGUISubject m_kSelectionSubject;
    float m_fFrameBorderWidth;
    int m_iSelection;
    // The values last refused for want of memory, by their entry, count and text
    // lengths. The same values delivered again (a binding's own delivery, then the
    // file's change in the next pass) are refused without a second line.
    CGUITextIntake::Memory m_kRefused;
};

#endif
