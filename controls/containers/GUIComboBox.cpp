#include "Include/Core/Control/GUIComboBox.h"

#include "Include/Core/Control/GUIButton.h"
#include "Include/Core/Control/GUIComboBoxHeader.h"
#include "Include/Core/Control/GUIEditableText.h"
#include "Include/Core/Control/GUIInputField.h"
#include "Include/Core/Control/GUIListBox.h"
#include "Include/Core/Control/GUIListItem.h"
#include "Include/Core/Control/GUIScrollBar.h"
#include "comps/eC/code/GUITextIntake.h"
#include "comps/eC/code/GUITrace.h"
#include "comps/eC/code/eC_Memory.h"
#include "core/GUICommand.h"
#include "core/GUICommandHandler.h"
#include "core/GUIComponentManager.h"
#include "core/GUIEventHandler.h"
#include "core/GUIMouseEvent.h"
#include "core/GUIValue.h"
#include "dynamics/GUILayoutHelper.h"
#include "resources/DataPoolConnector.h"
#include "resources/DataPoolEntry.h"
#include "resources/GUIDataPool.h"
#include "resources/GUIFactoryManager.h"
#include "resources/GUIProperties.h"
#include "resources/GUIStreamReader.h"
#include "resources/GUIStreamWriter.h"
#include "wrappers/GfxWrap.h"

#include <cmath>
#include <cstdint>
#include <new>

namespace
{
void LogMissingParts(const char* pcMethod)
{
    CGUITrace::LogError(eC_String("CGUIComboBox::") + pcMethod + ": The header or the list is not constructed.\n");
}

float NotBelowZero(float fValue)
{
    return fValue > 0.0f ? fValue : 0.0f;
}

void LogNoMemoryForItem(const char* pcCaller, unsigned int uiLength)
{
    CGUITextIntake::Refuse(pcCaller, uiLength, nullptr, "no item is added.\n");
}

// The entry's values refused for want of memory, as the cause said once: the
// entry, its count and the lengths of its texts, and the length from which values
// were left out of the list (0: all were refused).
unsigned long long ValuesCause(CDataPoolEntry& kEntry, unsigned long long ullCount, unsigned long long ullLimit)
{
    unsigned long long ullLengths = 0;
    for (unsigned long long ullValue = 0; ullValue < ullCount; ++ullValue)
        ullLengths += kEntry.Get(static_cast<unsigned int>(ullValue), 0).GetTextLengthBound();
    return CGUITextIntake::CauseOf(CGUITextIntake::CauseOf(reinterpret_cast<uintptr_t>(&kEntry), ullCount, ullLengths),
                                   ullLimit);
}

// The combo box's text goes to the bound entries that hold one value. An entry of
// several values is the list itself: the text written into its first value would
// replace the first item at the entry's next delivery, and the item chosen from
// the list would have eaten one of its neighbours.
void WriteToSingleValueEntries(const CDataPoolConnector& kConnector, const CGUIValue& kValue,
                               const CGUIObject* pkSender)
{
    // An entry stores the value under the pool's lock and changes no binding: the
    // list of entries stays as it is during the walk.
    for (ListNode<CGUIObserver*>* pkNode = kConnector.GetObservers().GetFirstNode(); pkNode; pkNode = pkNode->pNext)
    {
        const CDataPoolEntry* pkEntry = dynamic_cast<const CDataPoolEntry*>(pkNode->value);
        if (pkEntry && static_cast<unsigned long long>(pkEntry->GetQuantityX()) * pkEntry->GetQuantityY() > 1)
            continue;
        pkNode->value->OnNotification(kValue, pkSender, 0, 0);
    }
}
}  // namespace

CGUIComboBox::CGUIComboBox()
    : m_pkHeader(nullptr),
      m_pkList(nullptr),
      m_eInputAction(COMBO_INPUT_SEARCH),
      m_bInputInProgress(false),
      m_fFrameBorderWidth(1.0f),
      m_iSelection(-1),
      m_kRefused()
{
    Init(0.0f);
}

void CGUIComboBox::Init(const float& fButtonWidth)
{
    AddColorProperty(INDEX_COLOR_FRAME, false,
                     CGUIComponentManager::GetInstance().GetProperties().GetGlobalColorProperty(-9), 0);
    m_pkHeader = new CGUIComboBoxHeader(this, 0.0f, 0.0f, GetWidth(), GetHeight(), eC_String(""), fButtonWidth, 0);
    m_pkHeader->AddInputStartedObserver(this);
    m_pkHeader->AddInputFinishedObserver(this);
    const float fBorder = m_fFrameBorderWidth;
    m_pkList = new CGUIListBox(this, fBorder, GetHeight() + fBorder, NotBelowZero(GetWidth() - 2.0f * fBorder), 0.0f,
                               CGUIListBox::LISTBOX_ROWS, false, 0);
    CGUIScrollBar* pkBar = m_pkList->GetVerticalScrollBar();
    if (pkBar)
    {
        if (pkBar->GetUpLeftButton())
            pkBar->GetUpLeftButton()->SetInvisible(true);
        if (pkBar->GetDownRightButton())
            pkBar->GetDownRightButton()->SetInvisible(true);
    }
    m_pkList->SetSelectedByHighlighting(true);
    m_pkList->SetFocusContainer(true);
    m_pkList->SetUseKeyboard(true);
    m_pkList->SetInvisible(true);
    m_pkList->SetHorizontalScrollbarPolicy(CGUIScrollView::SCROLLBAR_ALWAYS_OFF);
    SetXMLTag("GUIComboBox");
}

CGUIComboBox::~CGUIComboBox()
{
    if (m_pkHeader)
        m_pkHeader->RemoveInputFinishedObserver(this);
}

bool CGUIComboBox::IsOpen() const
{
    if (!m_pkList)
    {
        CGUITrace::LogError("CGUIComboBox::IsOpen: The list is not constructed.\n");
        return false;
    }
    return !m_pkList->IsInvisible();
}

void CGUIComboBox::AdjustComboBox()
{
    const float fHeader = m_pkHeader ? m_pkHeader->GetHeight() : GetHeight();
    if (IsOpen())
        CGUICompositeObject::SetHeight(fHeader + m_pkList->GetHeight() + 2.0f * m_fFrameBorderWidth);
    else
        CGUICompositeObject::SetHeight(fHeader);
    InvalidateArea();
}

void CGUIComboBox::DetermineListDirection()
{
    const float fHeader = m_pkHeader->GetHeight();
    const float fBorder = m_fFrameBorderWidth;
    const float fY = GetRelYPos();
    CGUICompositeObject* pkParent = GetParent();
    float fBelow = pkParent ? pkParent->GetHeight() : fHeader + m_pkList->GetHeight() + 2.0f * fBorder;
    float fAbove = fBelow;
    if (!pkParent)
        fAbove = 0.0f;
    float fOffset = fY;
    for (const CGUIObject* pkAncestor = pkParent; pkAncestor; pkAncestor = pkAncestor->GetParent())
    {
        if (pkAncestor->GetHeight() - fOffset < fBelow)
            fBelow = pkAncestor->GetHeight() - fOffset;
        if (fOffset < fAbove)
            fAbove = fOffset;
        fOffset += pkAncestor->GetRelYPos();
    }
    const float fWanted = m_pkList->GetHeight() + 2.0f * fBorder;
    const float fRoom = fBelow - fHeader > fAbove ? fBelow - fHeader : fAbove;
    const float fArea = fWanted < fRoom ? fWanted : fRoom;
    if (fHeader + fArea > fBelow && fBelow < fAbove)
    {
        m_pkHeader->SetRelYPos(fArea);
        m_pkList->SetRelYPos(fBorder);
        SetRelYPos(fY - fArea);
    }
    else
    {
        m_pkHeader->SetRelYPos(0.0f);
        m_pkList->SetRelYPos(fHeader + fBorder);
    }
    m_pkList->SetHeight(fArea - 2.0f * fBorder);
    CGUICompositeObject::SetHeight(fHeader + fArea);
}

void CGUIComboBox::Open()
{
    if (!HasParts())
    {
        LogMissingParts("Open");
        return;
    }
    if (m_pkList->GetItemCount() == 0 || IsOpen())
        return;
    CGUICompositeObject* pkContainer = m_pkList->GetContainer();
    if (pkContainer)
    {
        CGUILayoutHelper::UseBoundingRectangleOfChildren(pkContainer);
        m_pkList->SetHeight(pkContainer->GetHeight());
    }
    DetermineListDirection();
    m_pkList->SetInvisible(false);
    AdjustComboBox();
    if (GetParent())
        GetParent()->DrawOnTop(this);
    // Typing goes on in the header: the focus stays there.
    if (!m_bInputInProgress)
        FocusAny();
    InvalidateArea();
}

void CGUIComboBox::Close()
{
    if (!HasParts() || m_pkList->IsInvisible())
        return;
    InvalidateArea();
    if (m_pkList->GetRelYPos() < m_pkHeader->GetRelYPos())
    {
        // Opened upwards: back to where the header was.
        m_pkHeader->SetRelYPos(0.0f);
        const float fList = m_pkList->GetHeight();
        if (fList > 0.0f)
            SetRelYPos(GetRelYPos() + fList + 2.0f * m_fFrameBorderWidth);
    }
    CGUICompositeObject::SetHeight(m_pkHeader->GetHeight());
    m_pkList->SetInvisible(true);
    UpdateHeaderString();
    if (m_pkHeader && m_pkHeader->GetButton())
        m_pkHeader->GetButton()->RequestFocus();
}

void CGUIComboBox::SetSelection(int iIndex)
{
    if (!HasParts())
    {
        LogMissingParts("SetSelection");
        return;
    }
    if (iIndex == -1 || iIndex == m_iSelection)
        return;
    m_iSelection = iIndex;
    m_pkList->SetSelection(static_cast<unsigned int>(iIndex));
    const eC_String kText = m_pkList->GetSelectedItemStr();
    m_kSelectionSubject.NotifyObservers(CGUIValue(iIndex), this, 0, 0);
    if (kText == m_kLastHeaderText)
        return;
    if (m_pkCommand)
        CGUIComponentManager::GetInstance().GetCommandHandler().Execute(m_pkCommand);
    m_kLastHeaderText = kText;
    if (m_pkHeader)
        m_pkHeader->SetText(kText);
    CDataPoolConnector* pkConnector = FindDataPoolConnector();
    if (pkConnector)
        WriteToSingleValueEntries(*pkConnector, CGUIValue(kText, CGUIValue::VALUE_STRING), this);
}

void CGUIComboBox::UpdateHeaderString()
{
    if (!HasParts())
    {
        LogMissingParts("UpdateHeaderString");
        return;
    }
    const eC_String kText = m_pkHeader->GetText();
    int iIndex = m_pkList->FindItem(kText);
    if (iIndex < 0)
        iIndex = m_pkList->FindItemBySubstring(kText);
    if (iIndex < 0)
        iIndex = 0;
    SetSelection(iIndex);
}

bool CGUIComboBox::FocusSelectedItem()
{
    if (!HasParts())
    {
        LogMissingParts("FocusSelectedItem");
        return false;
    }
    const int iSelected = m_pkList->GetSelection();
    CGUIListItem* pkItem = iSelected >= 0 ? m_pkList->GetItem(static_cast<unsigned int>(iSelected)) : nullptr;
    if (!pkItem)
        return false;
    const bool bFocussed = pkItem->RequestFocus();
    m_pkList->ScrollToFocussedObject();
    return bFocussed;
}

bool CGUIComboBox::FocusAny()
{
    if (FocusSelectedItem())
        return true;
    CGUIButton* pkButton = m_pkHeader ? m_pkHeader->GetButton() : nullptr;
    return pkButton ? pkButton->RequestFocus() : false;
}

bool CGUIComboBox::AddItem(CGUIListItem* pkItem, bool bAdjust)
{
    if (!pkItem)
        return false;
    if (!HasParts())
    {
        LogMissingParts("AddItem");
        return false;
    }
    FitItem(*pkItem);
    if (!m_pkList->AddItem(pkItem, bAdjust))
        return false;
    if (bAdjust)
        AdjustComboBox();
    return true;
}

CGUIListItem* CGUIComboBox::MakeItem(const eC_String& kText, bool* pbTextRefused) const
{
    if (pbTextRefused)
        *pbTextRefused = false;
    const CGUIInputField* pkField = m_pkHeader->GetInputField();
    CGUIListItem* pkItem = new (std::nothrow) CGUIListItem();
    if (!pkItem)
        return nullptr;
    pkItem->SetHeight(pkField->GetHeight());
    // Said by the caller: an item whose text is refused is not made, and the
    // header's text, which the copy of its label takes for a moment, is not the
    // item's.
    CGUITextIntake::Probe kQuiet;
    // The items show their texts as the header does. The label's box is its edit's,
    // inside the field's frame and lower than the field: the copy takes the item's
    // whole height, where it stands centred as in the header, not cut at its top.
    if (pkField->GetLabel())
    {
        CGUIText* pkText = new (std::nothrow) CGUIText(*pkField->GetLabel());
        if (!pkText)
        {
            delete pkItem;
            return nullptr;
        }
        pkItem->SetText(pkText);
        pkText->SetTextWidth(pkItem->GetWidth());
        pkText->SetRelXPos(0.0f);
        pkText->SetRelYPos(0.0f);
        pkText->SetTextHeight(pkItem->GetHeight());
    }
    CGUITextIntake::Probe kLabel;
    pkItem->SetLabel(kText);
    if (kLabel.Refused())
    {
        if (pbTextRefused)
            *pbTextRefused = true;
        delete pkItem;
        return nullptr;
    }
    return pkItem;
}

void CGUIComboBox::FitItem(CGUIListItem& kItem) const
{
    kItem.SetRelXPos(0.0f);
    kItem.SetWidth(m_pkList->GetWidth());
}

bool CGUIComboBox::AddItem(const eC_String& kText, bool bAdjust)
{
    CGUIInputField* pkField = m_pkHeader ? m_pkHeader->GetInputField() : nullptr;
    if (!pkField || !m_pkList)
    {
        LogMissingParts("AddItem");
        return false;
    }
    CGUIListItem* pkItem = MakeItem(kText);
    if (!pkItem)
    {
        LogNoMemoryForItem("CGUIComboBox::AddItem", kText.GetLength());
        return false;
    }
    if (!AddItem(pkItem, bAdjust))
    {
        delete pkItem;
        return false;
    }
    return true;
}

CGUIComboBox::ItemsFit_t CGUIComboBox::WeighItems(CDataPoolEntry& kEntry, unsigned long long ullCount,
                                                  unsigned long long ullLimit, unsigned int& uiLongest) const
{
    // Less than the reserve free: not even the probe is made.
    if (!CGUITextIntake::FitsEach(1, 0))
        return ITEMS_REFUSED;
    uiLongest = 0;
    unsigned long long ullItems = 0;
    for (unsigned long long ullValue = 0; ullValue < ullCount; ++ullValue)
    {
        const unsigned int uiLength = kEntry.Get(static_cast<unsigned int>(ullValue), 0).GetTextLengthBound();
        if (uiLength >= ullLimit)
            continue;
        ++ullItems;
        uiLongest = uiLength > uiLongest ? uiLength : uiLongest;
    }
    if (ullItems == 0)
        return ITEMS_REFUSED;
    // Every item is weighed as one of the longest text, made as a probe, and its
    // places in the list box's lists: its children, its drawing order and its items.
    // A probe whose text is refused, or that refuses it as it is laid out, weighs
    // what does not fit: the longest value does not, which its refusal says, not
    // the probe.
    const eC_String kLongest('x', uiLongest);
    if (kLongest.GetLength() != uiLongest)
        return LONGEST_REFUSED;
    CGUITextIntake::Probe kQuiet;
    unsigned long long ullItem = 0;
    {
        eC_HeapProbe kProbe;
        bool bTextRefused = false;
        CGUIListItem* pkProbe = MakeItem(kLongest, &bTextRefused);
        if (!pkProbe)
            return bTextRefused ? LONGEST_REFUSED : ITEMS_REFUSED;
        FitItem(*pkProbe);
        // Its text as the list lays it out: the lines hold a copy of it.
        if (CGUIText* pkLabel = pkProbe->GetLabel())
        {
            float fWidth = 0.0f;
            float fHeight = 0.0f;
            pkLabel->GetRequiredTextSpace(fWidth, fHeight);
        }
        ullItem = kProbe.Weight();
        delete pkProbe;
    }
    ullItem += 3 * eC_GetBlockCost(sizeof(ListNode<CGUIObject*>));
    // The header shows the first value in its editable text, which keeps a width
    // per character: weighed by a copy given the longest text.
    unsigned long long ullHeader = 0;
    if (const CGUIText* pkShown = m_pkHeader->GetInputField()->GetLabel())
    {
        eC_HeapProbe kProbe;
        CGUIText* pkCopy = pkShown->Clone();
        if (!pkCopy)
            return ITEMS_REFUSED;
        pkCopy->SetTextString(kLongest);
        float fWidth = 0.0f;
        float fHeight = 0.0f;
        pkCopy->GetRequiredTextSpace(fWidth, fHeight);
        ullHeader = kProbe.Weight();
        delete pkCopy;
    }
    if (kQuiet.Refused())
        return LONGEST_REFUSED;
    // One item more for what the making of an item holds for a moment. Items that do
    // not fit together leave the longest out, as one that does not fit by itself
    // does: refused all together while the shorter would fit, a larger heap would show
    // fewer values than a smaller one, where the longest was left out alone.
    return CGUITextIntake::FitsEach(ullItems + 1, ullItem, ullHeader) ? ITEMS_FIT : LONGEST_REFUSED;
}

void CGUIComboBox::Reset()
{
    m_iSelection = -1;
    if (m_pkList)
        m_pkList->DeleteAllItems();
    if (m_pkHeader)
        m_pkHeader->SetText(eC_String(""));
    m_kLastHeaderText = eC_String("");
    if (HasParts())
        AdjustComboBox();
}

void CGUIComboBox::SetFrameBorderWidth(const float& fBorder)
{
    m_fFrameBorderWidth = fBorder;
    if (m_pkList)
    {
        m_pkList->SetWidth(NotBelowZero(GetWidth() - 2.0f * fBorder));
        m_pkList->SetRelXPos(fBorder);
        for (unsigned int uiItem = 0; uiItem < m_pkList->GetItemCount(); ++uiItem)
            m_pkList->GetItem(uiItem)->SetWidth(m_pkList->GetWidth());
    }
    if (HasParts())
        AdjustComboBox();
    InvalidateArea();
}

void CGUIComboBox::SetWidth(const float& fWidth)
{
    if (fWidth == GetWidth())
        return;
    InvalidateArea();
    CGUICompositeObject::SetWidth(fWidth);
    if (m_pkHeader)
        m_pkHeader->SetWidth(fWidth);
    if (m_pkList)
    {
        const float fListWidth = NotBelowZero(fWidth - 2.0f * m_fFrameBorderWidth);
        for (unsigned int uiItem = 0; uiItem < m_pkList->GetItemCount(); ++uiItem)
            m_pkList->GetItem(uiItem)->SetWidth(fListWidth);
        m_pkList->SetWidth(fListWidth);
    }
    InvalidateArea();
}

void CGUIComboBox::SetHeight(const float& fHeight)
{
    if (!HasParts())
        return;
    m_pkHeader->SetHeight(fHeight);
    if (m_pkList->IsInvisible())
        CGUICompositeObject::SetHeight(m_pkHeader->GetHeight());
    else
        CGUICompositeObject::SetHeight(m_pkHeader->GetHeight() + m_pkList->GetHeight() +
                                       2.0f * m_fFrameBorderWidth);
    InvalidateArea();
}

void CGUIComboBox::SetGrayedOut(const bool& bGrayedOut)
{
    CGUICompositeObject::SetGrayedOut(bGrayedOut, true);
}

void CGUIComboBox::SetDisabled(const bool& bDisabled)
{
    CGUICompositeObject::SetDisabled(bDisabled, true);
}

void CGUIComboBox::RemoveObject(CGUIObject* pkObject)
{
    CGUICompositeObject::RemoveObject(pkObject);
    if (pkObject && pkObject == m_pkHeader)
        m_pkHeader = nullptr;
    if (pkObject && pkObject == m_pkList)
        m_pkList = nullptr;
}

bool CGUIComboBox::SetValue(const CGUIValue& kValue)
{
    // A value without its text (a data-pool cell that has none) leaves the
    // header as it is, and goes no further.
    if (kValue.IsTextLost())
        return false;
    if (m_pkHeader)
    {
        // A value whose text found no room leaves the header as it is, too.
        eC_String kText;
        if (!kValue.TextToShow(kText, "CGUIComboBox::SetValue"))
            return false;
        m_pkHeader->SetText(kText);
    }
    InvalidateArea();
    CDataPoolConnector* pkConnector = FindDataPoolConnector();
    if (pkConnector)
        WriteToSingleValueEntries(*pkConnector, kValue, this);
    return true;
}

bool CGUIComboBox::SetValue(CDataPoolEntry& kEntry)
{
    if (!HasParts())
        return false;
    const unsigned long long ullCount =
        static_cast<unsigned long long>(kEntry.GetQuantityX()) * kEntry.GetQuantityY();
    if (ullCount > 1 && !m_pkHeader->GetInputField())
    {
        CGUITrace::LogError("CGUIComboBox::SetValue: The header has no input field to show the values; the list "
                            "keeps its items.\n");
        return false;
    }
    // The values at least as long as the limit are left out, longest first, until
    // the others fit together.
    unsigned long long ullLimit = 1ull << 32;
    if (ullCount > 1)
    {
        unsigned int uiLongest = 0;
        ItemsFit_t eFit = ITEMS_FIT;
        while ((eFit = WeighItems(kEntry, ullCount, ullLimit, uiLongest)) == LONGEST_REFUSED)
            ullLimit = uiLongest;
        if (eFit == ITEMS_REFUSED)
        {
            if (m_kRefused.IsNew(ValuesCause(kEntry, ullCount, 0)))
                CGUITextIntake::Say("CGUIComboBox::SetValue",
                                    "%u values do not fit into the free memory; the list %s.\n",
                                    static_cast<unsigned int>(ullCount),
                                    m_pkList->GetItemCount() > 0 ? "keeps its items" : "stays empty");
            return false;
        }
    }
    const auto IsLeftOut = [&](unsigned long long ullValue) {
        return kEntry.Get(static_cast<unsigned int>(ullValue), 0).GetTextLengthBound() >= ullLimit;
    };
    // Cells without a value have no item.
    unsigned long long ullNone = 0;
    if (ullCount > 1)
    {
        Reset();
        // Get walks the matrix row by row when the column runs past the row.
        for (unsigned long long ullValue = 0; ullValue < ullCount; ++ullValue)
        {
            const CGUIValue& kValue = kEntry.Get(static_cast<unsigned int>(ullValue), 0);
            eC_String kText;
            if (kValue.IsTextLost())
                ++ullNone;
            else if (!IsLeftOut(ullValue) && kValue.TextToShow(kText, "CGUIComboBox::SetValue"))
                AddItem(kText, true);
        }
    }
    if (ullLimit < (1ull << 32))
    {
        // Said by the first value left out, and how many more are.
        unsigned long long ullFirst = 0;
        while (!IsLeftOut(ullFirst))
            ++ullFirst;
        unsigned long long ullMore = 0;
        for (unsigned long long ullValue = ullFirst + 1; ullValue < ullCount; ++ullValue)
            ullMore += IsLeftOut(ullValue) ? 1u : 0u;
        const unsigned int uiKept = static_cast<unsigned int>(ullCount - ullMore - 1 - ullNone);
        if (m_kRefused.IsNew(ValuesCause(kEntry, ullCount, ullLimit)))
        {
            const unsigned int uiLength = kEntry.Get(static_cast<unsigned int>(ullFirst), 0).GetTextLengthBound();
            if (ullMore == 0)
                CGUITextIntake::Refuse("CGUIComboBox::SetValue", uiLength, nullptr,
                                       "value %u is left out of the list, which holds the other %u.\n",
                                       static_cast<unsigned int>(ullFirst), uiKept);
            else
                CGUITextIntake::Refuse("CGUIComboBox::SetValue", uiLength, nullptr,
                                       "value %u and %u more are left out of the list, which holds the other %u.\n",
                                       static_cast<unsigned int>(ullFirst), static_cast<unsigned int>(ullMore), uiKept);
        }
        // The header has no first value to show.
        if (ullFirst == 0)
            return true;
    }
    else
    {
        m_kRefused.Forget();
    }
    // The header shows the first value. A single value is applied once: applied
    // again it changes nothing, and a text that did not fit would be said twice.
    SetValue(kEntry.Get(0, 0));
    return true;
}

bool CGUIComboBox::DoClick(const float&, const float&)
{
    if (!HasParts())
        return false;
    const CGUIObject* pkPressed = CGUIComponentManager::GetInstance().GetEventHandler().GetPressedObject();
    const CGUIObject* pkButton = m_pkHeader->GetButton();
    const bool bToggle = (pkPressed && pkPressed == pkButton) ||
                         (m_eInputAction == COMBO_INPUT_SEARCH && pkPressed && m_pkHeader->IsAncestorOf(pkPressed) &&
                          !m_pkHeader->IsFocussable());
    if (bToggle)
    {
        if (IsOpen())
            Close();
        else
            Open();
        return true;
    }
    // The list box has taken the click already, on its way up here.
    if (m_pkList->IsObjectAnItemInList(pkPressed))
    {
        SetSelection(m_pkList->GetSelection());
        Close();
    }
    return false;
}

bool CGUIComboBox::DoKeyDown(const GUIKeyIdentifier_t& eKey, const unsigned int&)
{
    if (!HasParts())
        return false;
    if ((eKey == KEYID_DOWN || eKey == KEYID_UP) && IsOpen())
    {
        FocusSelectedItem();
        return false;
    }
    if (eKey == KEYID_CANCEL && IsOpen())
    {
        Close();
        return true;
    }
    return false;
}

bool CGUIComboBox::DoChar(const unsigned int&, const GUIKeyIdentifier_t&, const unsigned int&)
{
    if (m_eInputAction != COMBO_INPUT_SEARCH || !HasParts())
        return false;
    const eC_String kText = m_pkHeader->GetText();
    const int iFound = m_pkList->FindItemBySubstring(kText);
    if (iFound >= 0)
    {
        m_pkList->SetSelection(static_cast<unsigned int>(iFound));
        m_pkList->ScrollToObject(m_pkList->GetItem(static_cast<unsigned int>(iFound)));
    }
    if (m_pkList->FindItem(kText) < 0)
        Open();
    return false;
}

void CGUIComboBox::LoseFocus()
{
    const CGUIObject* pkFocussed = CGUIComponentManager::GetInstance().GetEventHandler().GetFocussedObject();
    if (!pkFocussed || pkFocussed == this || pkFocussed->IsDescendantOf(this))
        return;
    if (m_pkList)
        Close();
}

bool CGUIComboBox::DoUserEvent(CGUIEvent* pkEvent)
{
    if (!pkEvent || pkEvent->GetType() != EVENT_LEFT_BUTTON_DOWN)
        return false;
    const CGUIMouseEvent* pkMouse = dynamic_cast<const CGUIMouseEvent*>(pkEvent);
    if (!pkMouse)
        return false;
    const CGUIObject* pkFound = FindObject(static_cast<float>(pkMouse->GetX()), static_cast<float>(pkMouse->GetY()));
    if (!IsAncestorOf(pkFound))
        Close();
    return false;
}

void CGUIComboBox::OnNotification(const CGUIValue&, const CGUIObject* pkObject, unsigned int, unsigned int)
{
    if (!m_pkHeader || !pkObject || pkObject != m_pkHeader->GetChild(0))
        return;
    // One notification when input starts and one when it finishes.
    m_bInputInProgress = !m_bInputInProgress;
    if (m_bInputInProgress || m_eInputAction != COMBO_INPUT_ADD || !m_pkList)
        return;
    const eC_String kText = m_pkHeader->GetText();
    if (kText.IsNull())
    {
        // A text typed whose copy found no room is refused as the item would be.
        const CGUIText* pkTyped = m_pkHeader->GetInputField() ? m_pkHeader->GetInputField()->GetLabel() : nullptr;
        const unsigned int uiTyped = pkTyped ? pkTyped->GetStoredText().GetLength() : 0;
        if (uiTyped > 0)
            LogNoMemoryForItem("CGUIComboBox::OnNotification", uiTyped);
        return;
    }
    if (kText.IsEmpty() || m_pkList->FindItem(kText) >= 0)
        return;
    // Made as the combo box makes every item, its text shown as the header shows it:
    // an item made apart takes the screen's default text colour and font. (A header
    // without its input field has no text, and nothing is added.)
    CGUIListItem* pkItem = MakeItem(kText);
    if (!pkItem)
    {
        LogNoMemoryForItem("CGUIComboBox::OnNotification", kText.GetLength());
        return;
    }
    FitItem(*pkItem);
    const unsigned int uiCount = m_pkList->GetItemCount();
    if (uiCount > 0)
    {
        const CGUIListItem* pkLast = m_pkList->GetItem(uiCount - 1);
        pkItem->SetHeight(pkLast->GetHeight());
        pkItem->SetRelYPos(pkLast->GetRelYPos() + pkLast->GetHeight());
    }
    if (!m_pkList->AddItem(pkItem, true))
    {
        delete pkItem;
        return;
    }
    SetSelection(m_pkList->FindItem(kText));
    if (IsOpen())
        AdjustComboBox();
}

bool CGUIComboBox::DoDraw()
{
    if (m_pkList && !m_pkList->IsInvisible())
    {
        const CGUIRect kList = m_pkList->GetAbsRect();
        const float fBorder = m_fFrameBorderWidth;
        CGfxWrap& kGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
        kGfx.SetForegroundColor(GetColorValue(INDEX_COLOR_FRAME));
        kGfx.FilledRect(CGUIRect(kList.GetX1() - fBorder, kList.GetY1() - fBorder, kList.GetX2() + fBorder,
                                 kList.GetY2() + fBorder));
    }
    return true;
}

void CGUIComboBox::ReadFromStream()
{
    // The parts are read anew: what was selected among the old ones is gone.
    m_iSelection = -1;
    m_kLastHeaderText = eC_String("");
    const unsigned int uiVersion = ReadStreamingHeader(COMBOBOX_CLASS_VERSION, 0);
    CGUIStreamReader& kReader = CGUIStreamReader::GetInstance();
    CGUIFactoryManager& kFactories = CGUIComponentManager::GetInstance().GetFactoryManager();
    float fBorder;
    int iSelection = 0;
    NSmartPtr::SharedPtr<CGUICommand> pkCommand;
    if (uiVersion <= 1)
    {
        m_eInputAction = static_cast<unsigned char>(kReader.ReadInt("InputActionType"));
        SetColorProperty(INDEX_COLOR_FRAME, kReader.ReadHex("FrameBackgroundColor"));
        fBorder = kReader.ReadFloat("FrameBorderWidth");
        pkCommand = kFactories.LoadCommandFromStream();
        CGUICompositeObject::ReadFromStream();
    }
    else
    {
        CGUICompositeObject::ReadFromStream();
        kReader.DeleteCommentTag("GUIComboBox");
        m_eInputAction = static_cast<unsigned char>(kReader.ReadInt("InputActionType"));
        if (uiVersion >= 3)
            SetColorProperty(INDEX_COLOR_FRAME, kReader.ReadColor("FrameBackgroundColor"));
        else
            SetColorProperty(INDEX_COLOR_FRAME, kReader.ReadHex("FrameBackgroundColor"));
        fBorder = kReader.ReadFloat("FrameBorderWidth");
        if (uiVersion >= 4)
            iSelection = kReader.ReadInt("Selection");
        pkCommand = kFactories.LoadCommandFromStream();
        kReader.DeleteCommentTag("/GUIComboBox");
    }
    m_pkCommand = pkCommand;
    m_pkHeader = dynamic_cast<CGUIComboBoxHeader*>(GetChild(0));
    if (m_pkHeader)
    {
        m_pkHeader->AddInputStartedObserver(this);
        m_pkHeader->AddInputFinishedObserver(this);
    }
    m_pkList = dynamic_cast<CGUIListBox*>(GetChild(1));
    // A border that is not a number would leave every size unsettled.
    SetFrameBorderWidth(std::isfinite(fBorder) ? fBorder : 1.0f);
    CDataPoolConnector* pkConnector = FindDataPoolConnector();
    if (pkConnector)
        CGUIDataPool::GetUpdate(pkConnector);
    if (m_pkList)
        m_pkList->AdjustArrangement();
    Close();
    SetSelection(iSelection);
}

void CGUIComboBox::WriteToStream(const bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, CONTROL_CLASS_ID, COMBOBOX_CLASS_VERSION);
    CGUICompositeObject::WriteToStream(false);
    CGUIStreamWriter& kWriter = CGUIStreamWriter::GetInstance();
    kWriter.WriteCommentTag("GUIComboBox");
    kWriter.WriteInt(m_eInputAction, "InputActionType");
    kWriter.WriteColor(GetColorProperty(INDEX_COLOR_FRAME), "FrameBackgroundColor");
    kWriter.WriteFloat(m_fFrameBorderWidth, "FrameBorderWidth");
    kWriter.WriteInt(m_iSelection, "Selection");
    kWriter.WriteCommandToFile(m_pkCommand);
    kWriter.WriteCommentTag("/GUIComboBox");
    WriteStreamingFooter(bWriteClassID);
}
