#include "Include/Core/Control/GUIComboBox.h"

#include "Include/Core/Control/GUIButton.h"
#include "Include/Core/Control/GUIComboBoxHeader.h"
#include "Include/Core/Control/GUIEdit.h"
#include "Include/Core/Control/GUIEditableText.h"
#include "Include/Core/Control/GUIInputField.h"
#include "core/GUICommandHandler.h"
#include "core/GUIComponentManager.h"
#include "core/GUIEventHandler.h"
#include "core/GUIKeyboardEvent.h"
#include "core/GUIMouseEvent.h"
#include "resources/DataPoolConnector.h"
#include "resources/DataPoolEntry.h"
#include "resources/GUIDataPool.h"
#include "resources/GUIFactoryManager.h"
#include "resources/GUIProperties.h"
#include "controls/ArabicUTFConverter.h"
#include "tests/support/BidiSwitch.h"
#include "tests/support/StringText.h"
#include "tests/support/HeapBudgetGuard.h"
#include "tests/support/ListFixture.h"
#include "tests/support/ListRecords.h"
#include "tests/support/LogLines.h"
#include "tests/support/RecordingFntWrap.h"
#include "tests/support/RecordingGfxWrap.h"
#include "tests/support/ScrollRecords.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace
{
typedef CGUIComboBox Combo_t;

// A combo box in the root, 200 wide with a header of 30 and a button of 30.
class ComboBoxTest : public ListFixture
{
protected:
    void TearDown() override
    {
        delete m_pkCombo;
        m_pkCombo = nullptr;
        ListFixture::TearDown();
    }

    Combo_t* MakeCombo(float fY, const std::vector<std::string>& kTexts)
    {
        delete m_pkCombo;
        m_pkCombo = new Combo_t;
        m_pkRoot->AddObject(m_pkCombo);
        m_pkCombo->SetWidth(200);
        m_pkCombo->SetHeight(30);
        m_pkCombo->SetRelYPos(fY);
        m_pkCombo->GetHeader()->GetButton()->SetWidth(30);
        m_pkCombo->GetHeader()->SetWidth(200);
        for (const std::string& kText : kTexts)
            m_pkCombo->AddItem(kText.c_str(), true);
        m_pkCombo->GetSelectionSubject().AddObserver(&m_kIndices);
        m_pkCombo->SetSelectionCommand(m_pkCommand);
        Commit();
        return m_pkCombo;
    }

    std::string Header() const { return ToStd(m_pkCombo->GetHeader()->GetText()); }
    unsigned int Runs()
    {
        CGUIComponentManager::GetInstance().GetCommandHandler().Process();
        const unsigned int uiRuns = static_cast<CountingCommand*>(m_pkCommand.get())->m_uiRuns;
        static_cast<CountingCommand*>(m_pkCommand.get())->m_uiRuns = 0;
        return uiRuns;
    }

    Combo_t* m_pkCombo = nullptr;
    ValueRecorder m_kIndices;
    NSmartPtr::SharedPtr<CGUICommand> m_pkCommand = NSmartPtr::SharedPtr<CGUICommand>(new CountingCommand);
};

std::vector<std::string> Numbered(unsigned int uiCount)
{
    std::vector<std::string> kTexts;
    for (unsigned int uiItem = 0; uiItem < uiCount; ++uiItem)
        kTexts.push_back("Item " + std::to_string(uiItem));
    return kTexts;
}
}  // namespace

// The list opens where there is room: below when it fits or when there is at
// least as much room below, else above, no larger than the room; closing puts
// the combo box back where it was.
TEST_F(ComboBoxTest, OpensWhereThereIsRoom)
{
    const struct
    {
        float fY;
        unsigned int uiItems;
        const char* pcCombo;
        const char* pcHeader;
        const char* pcList;
    } ckCases[] = {
        {300, 10, "0,0 200x330", "0,300 200x30", "1,1 198x298"},
        {100, 10, "0,100 200x332", "0,0 200x30", "1,31 198x300"},
        {240, 20, "0,240 200x270", "0,0 200x30", "1,31 198x238"},
        {400, 2, "0,338 200x92", "0,62 200x30", "1,1 198x60"},
        {388, 2, "0,388 200x92", "0,0 200x30", "1,31 198x60"},
    };
    for (const auto& c : ckCases)
    {
        SCOPED_TRACE(c.fY);
        Combo_t* pkCombo = MakeCombo(c.fY, Numbered(c.uiItems));
        pkCombo->Open();
        EXPECT_TRUE(pkCombo->IsOpen());
        EXPECT_EQ(c.pcCombo, RectOf(pkCombo));
        EXPECT_EQ(c.pcHeader, RectOf(pkCombo->GetHeader()));
        EXPECT_EQ(c.pcList, RectOf(pkCombo->GetListBox()));
        pkCombo->Close();
        EXPECT_FALSE(pkCombo->IsOpen());
        EXPECT_EQ("0," + std::to_string(int(c.fY)) + " 200x30", RectOf(pkCombo));
        EXPECT_EQ("0,0 200x30", RectOf(pkCombo->GetHeader()));
        // Closing selects the item the header names, else item 0.
        EXPECT_EQ(0, pkCombo->GetSelection());
        EXPECT_EQ("Item 0", Header());
    }
    Combo_t* pkCombo = MakeCombo(100, {});
    pkCombo->Open();
    EXPECT_FALSE(pkCombo->IsOpen());
}

// A new index announces itself; the command, the header and the data pool hear
// of it only when the text changes. The current index and -1 do nothing, and an
// index past the items is stored while the list keeps its selection.
TEST_F(ComboBoxTest, SelectionAnnouncesIndexAndText)
{
    Combo_t* pkCombo = MakeCombo(100, {"Tea", "Tea", "Coffee"});
    const struct
    {
        int iIndex;
        int iStored;
        const char* pcHeader;
        unsigned int uiRuns;
        std::vector<int> kAnnounced;
    } ckCases[] = {
        {0, 0, "Tea", 1, {0}}, {0, 0, "Tea", 0, {}},    {1, 1, "Tea", 0, {1}},     {-1, 1, "Tea", 0, {}},
        {2, 2, "Coffee", 1, {2}}, {5, 5, "Coffee", 0, {5}}, {0, 0, "Tea", 1, {0}},
    };
    for (const auto& c : ckCases)
    {
        SCOPED_TRACE(c.iIndex);
        m_kIndices.m_vValues.clear();
        pkCombo->SetSelection(c.iIndex);
        EXPECT_EQ(c.iStored, pkCombo->GetSelection());
        EXPECT_EQ(c.pcHeader, Header());
        EXPECT_EQ(c.uiRuns, Runs());
        EXPECT_EQ(c.kAnnounced, m_kIndices.m_vValues);
    }
    pkCombo->Reset();
    EXPECT_EQ(-1, pkCombo->GetSelection());
    EXPECT_EQ("", Header());
    EXPECT_EQ(0u, pkCombo->GetListBox()->GetItemCount());
}

// Typing into the header in the search mode selects the best match in the list
// and opens it unless some item is the text exactly; in the add mode a finished
// new text becomes the last item, below the others, and the selection.
TEST_F(ComboBoxTest, TypingSearchesOrAdds)
{
    const struct
    {
        unsigned char eMode;
        const char* pcText;
        bool bOpen;
        int iListSelection;
        unsigned int uiItems;
        const char* pcHeaderAfter;
    } ckCases[] = {
        {Combo_t::COMBO_INPUT_SEARCH, "Caf", true, 1, 3, "Caf"},
        {Combo_t::COMBO_INPUT_SEARCH, "Tea", false, 0, 3, "Tea"},
        {Combo_t::COMBO_INPUT_SEARCH, "ffe", true, 2, 3, "ffe"},
        {Combo_t::COMBO_INPUT_SEARCH, "zz", true, -1, 3, "zz"},
        {Combo_t::COMBO_INPUT_ADD, "Mocha", false, 3, 4, "Mocha"},
        {Combo_t::COMBO_INPUT_ADD, "Tea", false, -1, 3, "Tea"},
        {Combo_t::COMBO_INPUT_ADD, "", false, -1, 3, ""},
    };
    for (const auto& c : ckCases)
    {
        SCOPED_TRACE(c.pcText);
        Combo_t* pkCombo = MakeCombo(100, {"Tea", "Cafe", "Coffee"});
        pkCombo->SetInputActionType(static_cast<Combo_t::InputActionType_t>(c.eMode));
        pkCombo->GetHeader()->SetText(c.pcText);
        CGUIObject* pkField = pkCombo->GetHeader()->GetInputField();
        pkCombo->DoChar('x', KEYID_NONE, 0);
        pkCombo->OnNotification(CGUIValue(), pkField, 0, 0);
        pkCombo->OnNotification(CGUIValue(), pkField, 0, 0);
        EXPECT_EQ(c.bOpen, pkCombo->IsOpen());
        EXPECT_EQ(c.iListSelection, pkCombo->GetListBox()->GetSelection());
        ASSERT_EQ(c.uiItems, pkCombo->GetListBox()->GetItemCount());
        EXPECT_EQ(c.pcHeaderAfter, Header());
        if (c.uiItems == 4)
        {
            EXPECT_EQ("0,90 198x30", RectOf(pkCombo->GetListBox()->GetItem(3)));
            EXPECT_EQ(3, pkCombo->GetSelection());
            EXPECT_EQ(1u, Runs());
        }
    }
}

// Touches: the button opens the list; a click on an item closes it with that
// item selected (the list box has seen the click first); a press outside the
// open combo box closes it; Cancel closes an open one only.
TEST_F(ComboBoxTest, TouchesOpenChooseAndClose)
{
    Combo_t* pkCombo = MakeCombo(100, Numbered(4));
    Tap(185, 115);
    ASSERT_TRUE(pkCombo->IsOpen());
    Commit();
    EXPECT_EQ(-1, pkCombo->GetSelection());
    Tap(50, 131 + 2 * 30 + 10);
    EXPECT_FALSE(pkCombo->IsOpen());
    EXPECT_EQ(2, pkCombo->GetSelection());
    EXPECT_EQ("Item 2", Header());
    Commit();
    Tap(185, 115);
    ASSERT_TRUE(pkCombo->IsOpen());
    Commit();
    Pointer(EVENT_LEFT_BUTTON_DOWN, 600, 400);
    Pointer(EVENT_LEFT_BUTTON_UP, 600, 400);
    EXPECT_FALSE(pkCombo->IsOpen());
    EXPECT_EQ(2, pkCombo->GetSelection());
    EXPECT_FALSE(pkCombo->DoKeyDown(KEYID_CANCEL, 0));
    pkCombo->Open();
    EXPECT_TRUE(pkCombo->DoKeyDown(KEYID_CANCEL, 0));
    EXPECT_FALSE(pkCombo->IsOpen());
}

// A data-pool entry of several values fills the list in storage order and
// shows the first value; a single value only sets the header.
TEST_F(ComboBoxTest, DataPoolValuesFillTheList)
{
    Combo_t* pkCombo = MakeCombo(100, {"Old"});
    CDataPoolEntry kEntry;
    kEntry.SetQuantity(3, 1, false);
    const char* apcValues[] = {"Small", "Medium", "Large"};
    for (unsigned int uiValue = 0; uiValue < 3; ++uiValue)
        kEntry.Set(CGUIValue(eC_String(apcValues[uiValue]), CGUIValue::VALUE_STRING), uiValue, 0);
    EXPECT_TRUE(pkCombo->SetValue(kEntry));
    ASSERT_EQ(3u, pkCombo->GetListBox()->GetItemCount());
    EXPECT_EQ("Large", ToStd(pkCombo->GetListBox()->GetItem(2)->GetLabel()->GetText()));
    // Each item's text takes the item's whole box, where it stands as in the header.
    for (unsigned int uiItem = 0; uiItem < 3; ++uiItem)
    {
        const CGUIListItem* pkItem = pkCombo->GetListBox()->GetItem(uiItem);
        const CGUIText* pkText = pkItem->GetLabel();
        EXPECT_EQ("0,0 " + std::to_string(int(pkItem->GetWidth())) + "x" + std::to_string(int(pkItem->GetHeight())),
                  std::to_string(int(pkText->GetRelXPos())) + "," + std::to_string(int(pkText->GetRelYPos())) + " " +
                      std::to_string(int(pkText->GetTextWidth())) + "x" +
                      std::to_string(int(pkText->GetTextHeight())));
    }
    EXPECT_EQ("Small", Header());
    CDataPoolEntry kSingle;
    kSingle.SetQuantity(1, 1, false);
    kSingle.Set(CGUIValue(eC_String("Espresso"), CGUIValue::VALUE_STRING), 0, 0);
    pkCombo->SetValue(kSingle);
    EXPECT_EQ(3u, pkCombo->GetListBox()->GetItemCount());
    EXPECT_EQ("Espresso", Header());
}

namespace
{
// The lines the combo box says as it takes the entry's values with ullFree bytes
// free on the heap.
std::vector<std::string> SetValueOnFreeHeap(Combo_t& kCombo, CDataPoolEntry& kEntry, unsigned long long ullFree)
{
    LogLines kLog;
    kLog.m_vLines.reserve(4);
    HeapBudgetGuard kHeap;
    HostHeap_SetBudget(HostHeap_GetBudget() - xPortGetFreeHeapSize() + static_cast<size_t>(ullFree));
    kCombo.SetValue(kEntry);
    kHeap.Restore();
    return kLog.m_vLines;
}

// The entry made of the values, each a text, or a number: a text of that many x.
void FillEntry(CDataPoolEntry& kEntry, const std::vector<std::string>& kValues)
{
    kEntry.SetQuantity(static_cast<unsigned int>(kValues.size()), 1, false);
    for (unsigned int i = 0; i < kValues.size(); ++i)
    {
        const std::string& kValue = kValues[i];
        kEntry.Set(CGUIValue(std::isdigit(static_cast<unsigned char>(kValue[0]))
                                 ? eC_String('x', static_cast<unsigned int>(std::stoul(kValue)))
                                 : eC_String(kValue.c_str()),
                             CGUIValue::VALUE_STRING),
                   i, 0);
    }
}

// The texts of the list's items.
std::vector<std::string> ItemTexts(const Combo_t& kCombo)
{
    std::vector<std::string> kItems;
    for (unsigned int i = 0; i < kCombo.GetListBox()->GetItemCount(); ++i)
        kItems.push_back(ToStd(kCombo.GetListBox()->GetItem(i)->GetLabel()->GetText()));
    return kItems;
}

// The length from which an entry's values are left out when a list holds uiCount of
// them, the shortest (past the longest when it holds all).
unsigned int LimitFor(CDataPoolEntry& kEntry, size_t uiCount)
{
    std::vector<unsigned int> kLengths;
    for (unsigned int i = 0; i < kEntry.GetQuantityX(); ++i)
        kLengths.push_back(kEntry.Get(i, 0).GetTextLengthBound());
    std::sort(kLengths.begin(), kLengths.end());
    return uiCount < kLengths.size() ? kLengths[uiCount] : ~0u;
}

// The entry's values shorter than the limit, in their order: what the list holds when
// the others are left out.
std::vector<std::string> ValuesShorterThan(CDataPoolEntry& kEntry, unsigned int uiLimit)
{
    std::vector<std::string> kValues;
    for (unsigned int i = 0; i < kEntry.GetQuantityX(); ++i)
        if (kEntry.Get(i, 0).GetTextLengthBound() < uiLimit)
            kValues.push_back(ToStd(kEntry.Get(i, 0).ToString()));
    return kValues;
}
}  // namespace

// A single value is shown by the header once: a text that finds no room on its way
// there, or in the header, is said in one line.
TEST_F(ComboBoxTest, ASingleValueThatDoesNotFitIsSaidOnce)
{
    CDataPoolEntry kSingle;
    kSingle.SetQuantity(1, 1, false);
    kSingle.Set(CGUIValue(eC_String('v', 3000), CGUIValue::VALUE_STRING), 0, 0);
    const unsigned long long ullReserve = CGUIFactoryManager::RECORD_HEAP_RESERVE;
    const struct
    {
        const char* pcName;
        unsigned long long ullFree;
        const char* pcLine;
    } ckCases[] = {
        {"no room for its copy", 2000,
         "ERROR: CGUIComboBox::SetValue: A text of 3000 characters does not fit into the free memory; it is "
         "refused.\n"},
        {"no room in the header", ullReserve / 2,
         "ERROR: CGUIEditableText::SetTextString: A text of 3000 characters does not fit into the free memory; it "
         "is refused.\n"},
    };
    for (const auto& c : ckCases)
    {
        SCOPED_TRACE(c.pcName);
        Combo_t* pkCombo = MakeCombo(100, {"Old"});
        EXPECT_EQ(std::vector<std::string>{c.pcLine}, SetValueOnFreeHeap(*pkCombo, kSingle, c.ullFree));
        EXPECT_EQ(1u, pkCombo->GetListBox()->GetItemCount());
    }
}

// The same values refused again for want of memory (a binding's own delivery,
// then the file's change in the next pass) are refused without a second line;
// other values, or the same after values were taken, are said again. (Each
// delivery said its line.)
TEST_F(ComboBoxTest, TheSameValuesRefusedAgainAreSaidOnce)
{
    CDataPoolEntry kEntry, kLonger;
    for (CDataPoolEntry* pkEntry : {&kEntry, &kLonger})
    {
        pkEntry->SetQuantity(3, 1, false);
        for (unsigned int uiValue = 0; uiValue < 3; ++uiValue)
        {
            const std::string kText(pkEntry == &kEntry ? 5 : 6, static_cast<char>('a' + uiValue));
            pkEntry->Set(CGUIValue(eC_String(kText.c_str()), CGUIValue::VALUE_STRING), uiValue, 0);
        }
    }
    const std::string kLine =
        "ERROR: CGUIComboBox::SetValue: 3 values do not fit into the free memory; the list keeps its items.\n";
    const struct
    {
        const char* pcName;
        CDataPoolEntry& kValues;
        bool bRoom;
        bool bSaid;
    } ckSteps[] = {
        {"refused", kEntry, false, true},
        {"the same, refused again", kEntry, false, false},
        {"other values", kLonger, false, true},
        {"the first again", kEntry, false, true},
        {"taken", kEntry, true, false},
        {"refused after it was taken", kEntry, false, true},
    };
    Combo_t* pkCombo = MakeCombo(100, {"Old"});
    unsigned int uiItems = 1;
    m_pkGfx->ClearRecords();
    m_pkGfx->m_kCalls.reserve(1u << 12);
    for (const auto& c : ckSteps)
    {
        SCOPED_TRACE(c.pcName);
        LogLines kLog;
        kLog.m_vLines.reserve(4);
        bool bSet = false;
        {
            HeapBudgetGuard kHeap;
            if (!c.bRoom)
                HostHeap_SetBudget(HostHeap_GetBudget() - xPortGetFreeHeapSize() +
                                   CGUIFactoryManager::RECORD_HEAP_RESERVE - 1);
            bSet = pkCombo->SetValue(c.kValues);
        }
        EXPECT_EQ(c.bRoom, bSet);
        EXPECT_EQ(c.bSaid ? std::vector<std::string>{kLine} : std::vector<std::string>(), kLog.m_vLines);
        // The list keeps its items while values are refused.
        uiItems = c.bRoom ? 3u : uiItems;
        EXPECT_EQ(uiItems, pkCombo->GetListBox()->GetItemCount());
    }
}

// An entry's values are weighed against the free heap before the list changes, by
// an item this build makes: a heap with a quarter and two items more than the
// items take at their peak (beside the reserve of a dialog's record; the two for
// the header's text and what the making holds for a moment) fills the list; one byte
// less than they take leaves the longest values out, with one line, and the list
// holds the others, or leaves the combo box as it was when not even the shortest fit;
// so do 8,000 values in 1 MB. Any values while less than the reserve is free are
// refused. Texts and numbers, whose texts are weighed without making them. Every
// value is weighed as the longest: one long last value is weighed as a list of
// values all that long, and left out. A header without its input field has nowhere
// to show the values.
TEST_F(ComboBoxTest, ValuesAreWeighedAgainstTheFreeHeap)
{
    const unsigned long long ullReserve = CGUIFactoryManager::RECORD_HEAP_RESERVE;
    const struct
    {
        unsigned int uiValues;
        unsigned int uiPadding;
        bool bNumbers;
        // Only the last value has the padding.
        bool bLastAlone;
        bool bNoField;
    } ckCases[] = {{12, 0, false, false, false},   {40, 300, false, false, false}, {30, 0, true, false, false},
                   {12, 2000, false, true, false}, {8000, 0, false, false, false}, {12, 0, false, false, true}};
    for (const auto& kCase : ckCases)
    {
        SCOPED_TRACE(std::to_string(kCase.uiValues) + " values of " + std::to_string(kCase.uiPadding) + " more" +
                     (kCase.bNumbers ? ", numbers" : "") + (kCase.bLastAlone ? ", the last alone" : "") +
                     (kCase.bNoField ? ", no input field" : ""));
        // The entry, and one whose values are all padded.
        CDataPoolEntry kEntry, kAllPadded;
        std::string kFirst;
        for (CDataPoolEntry* pkEntry : {&kEntry, &kAllPadded})
        {
            pkEntry->SetQuantity(kCase.uiValues, 1, false);
            for (unsigned int uiValue = 0; uiValue < kCase.uiValues; ++uiValue)
            {
                const bool bPadded = pkEntry == &kAllPadded || !kCase.bLastAlone || uiValue + 1 == kCase.uiValues;
                const std::string kText =
                    std::string(bPadded ? kCase.uiPadding : 0, 'a' + uiValue % 26) + "V" + std::to_string(uiValue);
                if (uiValue == 0 && pkEntry == &kEntry)
                    kFirst = kText;
                pkEntry->Set(kCase.bNumbers ? CGUIValue(static_cast<int>(uiValue) * 37 - 500)
                                            : CGUIValue(eC_String(kText.c_str()), CGUIValue::VALUE_STRING),
                             uiValue, 0);
            }
        }
        struct Fill_t
        {
            bool bSet;
            std::vector<std::string> kLines;
            size_t uiPeak;
        };
        // A combo box of one item set to the entry with ullFree bytes free (0: the
        // heap as it is).
        const auto Fill = [&](unsigned long long ullFree, CDataPoolEntry& kValues) {
            Combo_t* pkCombo = MakeCombo(100, {"Old"});
            if (kCase.bNoField)
            {
                CGUIInputField* pkField = pkCombo->GetHeader()->GetInputField();
                pkCombo->GetHeader()->RemoveObject(pkField);
                delete pkField;
            }
            Fill_t kFill;
            LogLines kLog;
            // The records of the drawing calls are kept from growing within the measure.
            m_pkGfx->ClearRecords();
            m_pkGfx->m_kCalls.reserve(1u << 16);
            {
                HeapBudgetGuard kHeap;
                const size_t uiUsed = HostHeap_GetBudget() - xPortGetFreeHeapSize();
                if (ullFree != 0)
                    HostHeap_SetBudget(uiUsed + static_cast<size_t>(ullFree));
                HostHeap_ResetPeak();
                kFill.bSet = pkCombo->SetValue(kValues);
                kFill.uiPeak = HostHeap_GetPeakUsed() - uiUsed;
            }
            kFill.kLines = kLog.m_vLines;
            return kFill;
        };
        const auto ExpectFilled = [&](const Fill_t& kFill) {
            EXPECT_TRUE(kFill.bSet);
            EXPECT_EQ(std::vector<std::string>(), kFill.kLines);
            EXPECT_EQ(kCase.uiValues, m_pkCombo->GetListBox()->GetItemCount());
            EXPECT_EQ(kCase.bNumbers ? "-500" : kFirst, Header());
        };
        const auto ExpectRefused = [&](const Fill_t& kFill) {
            EXPECT_FALSE(kFill.bSet);
            EXPECT_EQ(
                std::vector<std::string>{kCase.bNoField
                                             ? "ERROR: CGUIComboBox::SetValue: The header has no input field "
                                               "to show the values; the list keeps its items.\n"
                                             : "ERROR: CGUIComboBox::SetValue: " + std::to_string(kCase.uiValues) +
                                                   " values do not fit into the free memory; the list keeps "
                                                   "its items.\n"},
                kFill.kLines);
            ASSERT_EQ(1u, m_pkCombo->GetListBox()->GetItemCount());
            EXPECT_EQ("Old", ToStd(m_pkCombo->GetListBox()->GetItem(0)->GetLabel()->GetText()));
        };
        // Fewer than all: the values at least as long as the shortest left out are left
        // out, said by the first and their count, and the list holds the others in their
        // order; or, with none left, the combo box is as it was.
        const auto ExpectLeftOut = [&](const Fill_t& kFill) {
            if (!kFill.bSet)
            {
                ExpectRefused(kFill);
                return;
            }
            const std::vector<std::string> kItems = ItemTexts(*m_pkCombo);
            ASSERT_LT(kItems.size(), kCase.uiValues);
            const unsigned int uiLimit = LimitFor(kEntry, kItems.size());
            EXPECT_EQ(ValuesShorterThan(kEntry, uiLimit), kItems);
            unsigned int uiFirst = 0;
            while (kEntry.Get(uiFirst, 0).GetTextLengthBound() < uiLimit)
                ++uiFirst;
            const size_t uiMore = kCase.uiValues - kItems.size() - 1;
            EXPECT_EQ(std::vector<std::string>{"ERROR: CGUIComboBox::SetValue: A text of " +
                                               std::to_string(kEntry.Get(uiFirst, 0).GetTextLengthBound()) +
                                               " characters does not fit into the free memory; value " +
                                               std::to_string(uiFirst) +
                                               (uiMore ? " and " + std::to_string(uiMore) + " more are" : " is") +
                                               " left out of the list, which holds the other " +
                                               std::to_string(kItems.size()) + ".\n"},
                      kFill.kLines);
        };
        if (kCase.uiValues == 8000)
        {
            ExpectLeftOut(Fill(1u << 20, kEntry));
            continue;
        }
        if (kCase.bNoField)
        {
            ExpectRefused(Fill(0, kEntry));
            continue;
        }
        // Once so that what the first fill takes once is taken.
        Fill(0, kAllPadded);
        const Fill_t kAll = Fill(0, kAllPadded);
        ExpectFilled(Fill(0, kEntry));
        {
            SCOPED_TRACE("a quarter and two items more");
            ExpectFilled(Fill(ullReserve + kAll.uiPeak + kAll.uiPeak / 4 + 2 * kAll.uiPeak / kCase.uiValues, kEntry));
        }
        {
            SCOPED_TRACE("one byte less");
            ExpectLeftOut(Fill(ullReserve + kAll.uiPeak - 1, kEntry));
        }
        {
            SCOPED_TRACE("less than the reserve");
            ExpectRefused(Fill(ullReserve - 1, kEntry));
        }
    }
}

// A value whose item does not fit by itself is left out alone, the longest first,
// and the list holds the others, with one line naming the first left out and how
// many more are; the header shows the first value unless it is left out. Values
// that do not fit together are refused together, and the line says what the list
// keeps: its items, or nothing. A value left out after the same values were all
// refused is said too: it is another outcome. (A value of 1,000,000 characters
// among three refused all three, over an empty list too, with "the list keeps its
// items".)
TEST_F(ComboBoxTest, AValueThatDoesNotFitByItselfIsLeftOutAlone)
{
    const std::string kMethod = "ERROR: CGUIComboBox::SetValue: ";
    const unsigned long long ullReserve = CGUIFactoryManager::RECORD_HEAP_RESERVE;
    const struct
    {
        const char* pcName;
        unsigned long long ullFree;
        // A number: a text of that many characters.
        std::vector<std::string> kValues;
        std::vector<std::string> kOld;
        std::string kLine;
        std::vector<std::string> kItems;
        const char* pcHeader;
        // The same values set before on this heap, and what that said; 0: not.
        unsigned long long ullEarlier = 0;
        std::string kEarlierLine = "";
    } ckCases[] = {
        {"1,000,000 characters among three on the board's heap", 6144000, {"Small", "1000000", "Large"}, {"Old"},
         kMethod + "A text of 1000000 characters does not fit into the free memory; value 1 is left out of the list, "
                   "which holds the other 2.\n",
         {"Small", "Large"}, "Small"},
        {"two of four, the first among them", ullReserve + 100000, {"40000", "Medium", "30000", "Large"}, {"Old"},
         kMethod + "A text of 40000 characters does not fit into the free memory; value 0 and 1 more are left out of "
                   "the list, which holds the other 2.\n",
         {"Medium", "Large"}, ""},
        {"all of them", ullReserve + 100000, {"40000", "30000"}, {"Old"},
         kMethod + "2 values do not fit into the free memory; the list keeps its items.\n", {"Old"}, ""},
        {"all of them over an empty list", ullReserve + 100000, {"40000", "30000"}, {},
         kMethod + "2 values do not fit into the free memory; the list stays empty.\n", {}, ""},
        {"one left out after all were refused", ullReserve + 100000, {"40000", "Medium", "Large"}, {"Old"},
         kMethod + "A text of 40000 characters does not fit into the free memory; value 0 is left out of the list, "
                   "which holds the other 2.\n",
         {"Medium", "Large"}, "", ullReserve / 2,
         kMethod + "3 values do not fit into the free memory; the list keeps its items.\n"},
    };
    // Measures go unrecorded: the records would not find room on the heap.
    m_pkFnt->m_bRecordMeasures = false;
    for (const auto& c : ckCases)
    {
        SCOPED_TRACE(c.pcName);
        CDataPoolEntry kEntry;
        FillEntry(kEntry, c.kValues);
        Combo_t* pkCombo = MakeCombo(100, c.kOld);
        if (c.ullEarlier != 0)
        {
            EXPECT_EQ(std::vector<std::string>{c.kEarlierLine}, SetValueOnFreeHeap(*pkCombo, kEntry, c.ullEarlier));
        }
        EXPECT_EQ(std::vector<std::string>{c.kLine}, SetValueOnFreeHeap(*pkCombo, kEntry, c.ullFree));
        EXPECT_EQ(c.kItems, ItemTexts(*pkCombo));
        if (!c.kOld.empty())
        {
            EXPECT_EQ(c.pcHeader, Header());
        }
    }
}

// More room never shows fewer of an entry's values. Over a walk of free heaps from
// below the reserve up, the list holds the shortest values, as many as at the step
// before or more, until it holds all of them. (Over "Old", {"Small", 3,000 x,
// "Large"} showed Small and Large, then, on larger heaps where the long item fitted
// by itself but not weighed with the others, refused all three and kept "Old", and
// above them showed all three.)
TEST_F(ComboBoxTest, MoreRoomNeverShowsFewerValues)
{
    const struct
    {
        const char* pcName;
        // A number: a text of that many characters.
        std::vector<std::string> kValues;
    } ckRows[] = {
        {"one long value between two short ones", {"Small", "3000", "Large"}},
        {"two long values of their own lengths", {"900", "Small", "400", "Large"}},
    };
    // Measures go unrecorded: the records would take the heap that is walked.
    m_pkFnt->m_bRecordMeasures = false;
    const unsigned long long ullReserve = CGUITextIntake::HEAP_RESERVE;
    for (const auto& kRow : ckRows)
    {
        SCOPED_TRACE(kRow.pcName);
        CDataPoolEntry kEntry;
        FillEntry(kEntry, kRow.kValues);
        // What the values take at their peak, filled with the heap as it is.
        size_t uiPeak = 0;
        {
            Combo_t* pkCombo = MakeCombo(100, {"Old"});
            const size_t uiUsed = HostHeap_GetBudget() - xPortGetFreeHeapSize();
            HostHeap_ResetPeak();
            pkCombo->SetValue(kEntry);
            uiPeak = HostHeap_GetPeakUsed() - uiUsed;
            ASSERT_EQ(kRow.kValues.size(), pkCombo->GetListBox()->GetItemCount());
        }
        // Steps of a 32nd of it, until all are shown: the values are weighed as many
        // items of the longest, beside one more, which takes at most that many peaks.
        const unsigned long long ullStep = uiPeak / 32;
        const unsigned long long ullTop = ullReserve + (kRow.kValues.size() + 1) * uiPeak;
        size_t uiShown = 0;
        for (unsigned long long ullFree = ullReserve - ullStep; uiShown < kRow.kValues.size() && ullFree <= ullTop;
             ullFree += ullStep)
        {
            SCOPED_TRACE(ullFree);
            Combo_t* pkCombo = MakeCombo(100, {"Old"});
            SetValueOnFreeHeap(*pkCombo, kEntry, ullFree);
            std::vector<std::string> kItems = ItemTexts(*pkCombo);
            if (kItems == std::vector<std::string>{"Old"})
                kItems.clear();
            EXPECT_EQ(ValuesShorterThan(kEntry, LimitFor(kEntry, kItems.size())), kItems);
            EXPECT_LE(uiShown, kItems.size());
            uiShown = kItems.size();
        }
        EXPECT_EQ(kRow.kValues.size(), uiShown);
    }
}

// With the heap dry, an item is not made and the list stays as it was.
TEST_F(ComboBoxTest, AnItemWithoutMemoryIsNotAdded)
{
    Combo_t* pkCombo = MakeCombo(100, {"Old"});
    const eC_String kNew("New");
    bool bAdded = true;
    {
        HeapBudgetGuard kHeap;
        kHeap.Exhaust();
        bAdded = pkCombo->AddItem(kNew, true);
    }
    EXPECT_FALSE(bAdded);
    ASSERT_EQ(1u, pkCombo->GetListBox()->GetItemCount());
    EXPECT_EQ("Old", ToStd(pkCombo->GetListBox()->GetItem(0)->GetLabel()->GetText()));
}

// A text typed into an "add" combo box and finished on a heap of little room, over a
// walk of free heaps: the list gains its item or stays as it was, and the program goes
// on; an item not made is said in one whole line, unless its text was refused and
// said so. (The item was made without a check: where the heap held the text but not
// the item, the program stopped.)
TEST_F(ComboBoxTest, ATypedItemWithoutMemoryIsNotAdded)
{
    const std::string kLine = "ERROR: CGUIComboBox::OnNotification: A text of 3 characters does not fit into the free "
                              "memory; no item is added.\n";
    unsigned int uiSaid = 0;
    for (size_t uiFree = 32; uiFree <= 1024; uiFree += 32)
    {
        SCOPED_TRACE(uiFree);
        Combo_t* pkCombo = MakeCombo(100, {"Old"});
        pkCombo->SetInputActionType(Combo_t::COMBO_INPUT_ADD);
        CGUIObject* pkField = pkCombo->GetHeader()->GetInputField();
        pkCombo->OnNotification(CGUIValue(), pkField, 0, 0);
        pkCombo->GetHeader()->SetText("New");
        const std::string kOutput = LogOf([&] {
            HeapBudgetGuard kHeap;
            HostHeap_SetBudget(HostHeap_GetBudget() - xPortGetFreeHeapSize() + uiFree);
            pkCombo->OnNotification(CGUIValue(), pkField, 0, 0);
        });
        EXPECT_GE(2u, pkCombo->GetListBox()->GetItemCount());
        EXPECT_EQ("Old", ItemTexts(*pkCombo).front());
        if (pkCombo->GetListBox()->GetItemCount() == 1 && kOutput.find("it is refused") == std::string::npos)
        {
            EXPECT_EQ(kLine, kOutput);
            ++uiSaid;
        }
    }
    EXPECT_LT(0u, uiSaid);
}

// Bound to an entry of three values, the combo box lists them. A choice reaches a
// bound entry of one value, but never the entry of three: written into its first
// value, the next delivery would make the list Medium, Medium, Large. Then the list
// opens again with its three values, whatever else the combo box is bound to.
TEST_F(ComboBoxTest, AChoiceKeepsTheEntryThatFillsTheList)
{
    const char* const apcValues[] = {"Small", "Medium", "Large"};
    const DataPoolResource_t eList = 1;
    const DataPoolResource_t eChoice = 2;
    const auto Text = [](DataPoolResource_t eEntry, unsigned int uiColumn) {
        CGUIValue kValue;
        CGUIDataPool::Get(eEntry, kValue, uiColumn);
        return ToStd(kValue.ToString());
    };
    for (bool bWithChoice : {false, true})
    {
        SCOPED_TRACE(bWithChoice);
        CGUIDataPool::GetEntry(eList)->SetQuantity(3, 1, false);
        for (unsigned int uiValue = 0; uiValue < 3; ++uiValue)
            CGUIDataPool::Set(eList, CGUIValue(eC_String(apcValues[uiValue]), CGUIValue::VALUE_STRING), uiValue);
        CGUIDataPool::Set(eChoice, CGUIValue(eC_String("none"), CGUIValue::VALUE_STRING));
        CGUIDataPool::ProcessNotifications();
        Combo_t* pkCombo = MakeCombo(100, {});
        CGUIDataPool::Register(eList, pkCombo->GetDataPoolConnector());
        if (bWithChoice)
            CGUIDataPool::Register(eChoice, pkCombo->GetDataPoolConnector());
        for (int iRound = 0; iRound < 2; ++iRound)
        {
            Tap(185, 115);
            ASSERT_TRUE(pkCombo->IsOpen());
            Commit();
            ASSERT_EQ(3u, pkCombo->GetListBox()->GetItemCount());
            for (unsigned int uiItem = 0; uiItem < 3; ++uiItem)
                EXPECT_EQ(apcValues[uiItem], ToStd(pkCombo->GetListBox()->GetItem(uiItem)->GetLabel()->GetText()));
            Tap(50, 131 + 30 + 10);
            EXPECT_FALSE(pkCombo->IsOpen());
            CGUIDataPool::ProcessNotifications();
            Commit();
            EXPECT_EQ("Medium", Header());
            for (unsigned int uiValue = 0; uiValue < 3; ++uiValue)
                EXPECT_EQ(apcValues[uiValue], Text(eList, uiValue));
            EXPECT_EQ(bWithChoice ? "Medium" : "none", Text(eChoice, 0));
        }
        delete m_pkCombo;
        m_pkCombo = nullptr;
        CGUIDataPool::GetEntry(eList)->SetQuantity(1, 1, false);
    }
}

// Records of every version: the selection read (0 before version 4, -1 for
// none) is applied with the command; without its parts the combo box logs the
// operations that need them and goes on.
TEST_F(ComboBoxTest, RecordsApplyTheirSelection)
{
    const std::vector<ListItem_t> ckItems = {{"Tea", false}, {"Cocoa", false}, {"Milk", false}};
    const struct
    {
        unsigned int uiVersion;
        int iSelection;
        bool bParts;
        int iExpected;
        const char* pcHeader;
    } ckCases[] = {
        {0, 2, true, 0, "Tea"},  {1, 2, true, 0, "Tea"},   {2, 2, true, 0, "Tea"}, {3, 2, true, 0, "Tea"},
        {4, 2, true, 2, "Milk"}, {4, -1, true, -1, "12"},  {4, 7, true, 7, "12"},    {4, 1, false, -1, ""},
    };
    for (const auto& c : ckCases)
    {
        for (bool bBinary : {false, true})
        {
            SCOPED_TRACE(std::to_string(c.uiVersion) + " " + std::to_string(c.iSelection) + (bBinary ? " binary" : ""));
            ComboOptions_t kOptions;
            kOptions.iSelection = c.iSelection;
            kOptions.bParts = c.bParts;
            LogLines kLog;
            std::unique_ptr<CGUIObject> pkDialog(LoadDialog(
                ScrollDialog(bBinary,
                             [&](StreamFileWriter& kWriter) { ComboBoxRecord(kWriter, c.uiVersion, 10, ckItems, kOptions); }),
                bBinary));
            ASSERT_NE(nullptr, pkDialog);
            Combo_t* pkCombo = dynamic_cast<Combo_t*>(pkDialog->GetObjectByID(10, false));
            ASSERT_NE(nullptr, pkCombo);
            EXPECT_EQ(c.iExpected, pkCombo->GetSelection());
            EXPECT_EQ(2.0f, pkCombo->GetFrameBorderWidth());
            EXPECT_FALSE(c.bParts && pkCombo->IsOpen());
            if (!c.bParts)
            {
                EXPECT_EQ(nullptr, pkCombo->GetHeader());
                EXPECT_EQ(
                    std::vector<std::string>{"ERROR: CGUIComboBox::SetSelection: The header or the list is not constructed.\n"},
                    kLog.m_vLines);
                pkCombo->Open();
                EXPECT_FALSE(pkCombo->AddItem("x", true));
                pkCombo->Close();
                EXPECT_FALSE(pkCombo->FocusAny());
                EXPECT_EQ(4u, kLog.m_vLines.size());
                continue;
            }
            EXPECT_EQ(std::vector<std::string>(), kLog.m_vLines);
            EXPECT_EQ(c.pcHeader, ToStd(pkCombo->GetHeader()->GetText()));
            EXPECT_EQ(3u, pkCombo->GetListBox()->GetItemCount());
            EXPECT_EQ(0xFF404040u, pkCombo->GetColorValue(Combo_t::INDEX_COLOR_FRAME));
        }
    }
}

namespace
{
// Draws texts as the recording font wrapper does, and marks each among the graphics
// wrapper's calls with what decides its pixels beside the clip and alpha the mark
// records: its place, font, colour and text.
class MarkingFntWrap : public RecordingFntWrap
{
public:
    virtual void Text(const float& fX, const float& fY, const eC_String* pkText)
    {
        RecordingFntWrap::Text(fX, fY, pkText);
        RecordingGfxWrap& kGfx = static_cast<RecordingGfxWrap&>(CGUIComponentManager::GetInstance().GetGfxWrap());
        char acFields[80];
        std::snprintf(acFields, sizeof(acFields), "Text %g,%g font %d colour %08X ", fX, fY, GetCurrentFont(),
                      kGfx.GetForegroundColor());
        kGfx.Mark(acFields + Utf8Of(pkText));
    }
};

// Combo boxes whose drawing is recorded whole.
class ComboBoxDrawing : public ComboBoxTest
{
protected:
    void TearDown() override
    {
        DropDialog();
        ComboBoxTest::TearDown();
    }
    RecordingFntWrap* MakeFntWrap() override { return new MarkingFntWrap; }

    // An "add" combo box as MakeCombo places it, made in code, its header's text in
    // font 4 and colour 0xFF0A1B2C, or read from a record, whose header's text has
    // font 1 and colour 0xFF203040; with the items added.
    Combo_t* MakeAddCombo(bool bRecord, const std::vector<std::string>& kTexts)
    {
        Combo_t* pkCombo = nullptr;
        if (bRecord)
        {
            delete m_pkCombo;
            m_pkCombo = nullptr;
            DropDialog();
            ComboOptions_t kOptions;
            kOptions.iInputAction = Combo_t::COMBO_INPUT_ADD;
            kOptions.bCommand = false;
            kOptions.iSelection = -1;
            m_pkDialog = LoadDialog(
                ScrollDialog(false, [&](StreamFileWriter& kWriter) { ComboBoxRecord(kWriter, 4, 10, {}, kOptions); }),
                false);
            if (!m_pkDialog)
                return nullptr;
            m_pkRoot->AddObject(m_pkDialog);
            m_pkDialog->SetWidth(400);
            m_pkDialog->SetHeight(480);
            pkCombo = dynamic_cast<Combo_t*>(m_pkDialog->GetObjectByID(10, false));
            if (!pkCombo)
                return nullptr;
            // Bars of a usual size: the records make every object 100 x 50.
            pkCombo->GetListBox()->GetVerticalScrollBar()->SetWidth(12);
            pkCombo->GetListBox()->GetHorizontalScrollBar()->SetHeight(12);
            pkCombo->SetRelYPos(100);
            pkCombo->SetWidth(200);
            pkCombo->GetHeader()->GetButton()->SetWidth(30);
            pkCombo->GetHeader()->SetWidth(200);
            // Its field takes a touch and every text, as an authored one does.
            CGUIInputField* pkField = pkCombo->GetHeader()->GetInputField();
            pkField->SetFocussable(true);
            pkField->GetEdit()->SetAcceptedChars(CGUIEdit::ACCEPT_ALL);
            pkField->GetEdit()->SetMaxLength(20);
        }
        else
        {
            pkCombo = MakeCombo(100, {});
            pkCombo->SetInputActionType(Combo_t::COMBO_INPUT_ADD);
            CGUIText* pkShown = pkCombo->GetHeader()->GetInputField()->GetLabel();
            pkShown->SetTextColor(0xFF0A1B2Cu, 0xFF0A1B2Cu, 0xFF0A1B2Cu, 0xFF0A1B2Cu);
            pkShown->SetFont(4);
        }
        for (const std::string& kText : kTexts)
            pkCombo->AddItem(kText.c_str(), true);
        Commit();
        return pkCombo;
    }

    // Everything drawn into the object's rectangle by a redraw of it alone: each call
    // with its rectangle, clip and alpha, the texts with their fonts and colours, and
    // the colours the calls were given, in order.
    std::vector<std::string> Picture(const CGUIObject& kObject)
    {
        Commit();
        m_pkGfx->InvalidateRect(kObject.GetAbsRect());
        m_pkGfx->ClearRecords();
        m_pkGfx->RedrawGUI();
        std::vector<std::string> kPicture;
        for (const RecordingGfxWrap::Call& kCall : m_pkGfx->m_kCalls)
        {
            const bool bText = kCall.kWhat.compare(0, 5, "Text ") == 0;
            kPicture.push_back(kCall.kWhat + (bText ? "" : " " + RectText(kCall.kRect)) + " clip " +
                               RectText(kCall.kClip) + " alpha " + std::to_string(kCall.ubGlobalAlpha));
        }
        for (unsigned int uiColor : m_pkGfx->m_kColors)
            kPicture.push_back("colour " + std::to_string(uiColor));
        return kPicture;
    }

private:
    void DropDialog()
    {
        if (!m_pkDialog)
            return;
        m_pkRoot->RemoveObject(m_pkDialog);
        delete m_pkDialog;
        m_pkDialog = nullptr;
    }

    CGUIObject* m_pkDialog = nullptr;
};

// The text typed into the focused object through the event handler, as a keyboard does.
void Type(const std::u16string& kText)
{
    for (char16_t cUnit : kText)
    {
        CGUIKeyboardEvent kChar(EVENT_CHAR, cUnit, KEYID_NONE, 0);
        CGUIComponentManager::GetInstance().GetEventHandler().HandleEvent(&kChar);
    }
}

// A tap on the centre of an object.
void TapOn(const CGUIObject& kObject)
{
    const CGUIRect kRect = kObject.GetAbsRect();
    CGUIEventHandler& kEvents = CGUIComponentManager::GetInstance().GetEventHandler();
    const int iX = static_cast<int>(kRect.GetX1() + kRect.GetWidth() / 2);
    const int iY = static_cast<int>(kRect.GetY1() + kRect.GetHeight() / 2);
    CGUIMouseEvent kDown(EVENT_LEFT_BUTTON_DOWN, iX, iY, true, false, 0, 0.0f);
    kEvents.HandleEvent(&kDown);
    CGUIMouseEvent kUp(EVENT_LEFT_BUTTON_UP, iX, iY, false, false, 0, 0.0f);
    kEvents.HandleEvent(&kUp);
}
}  // namespace

// A text typed into the header of an "add" combo box and ended by a tap elsewhere
// becomes an item drawn as an item of the same text that the combo box makes
// (AddItem, a pool entry's values): call for call, its text in the header's font and
// colour; after three items, and as the first. A combo box made in code and one read
// from a record, with and without the bidirectional switch. (The typed item was made
// apart, in the screen's default text colour and font: with that colour 0, as a
// gallery sets it, its row showed no text.)
TEST_F(ComboBoxDrawing, ATypedItemShowsItsTextAsTheOthers)
{
    enum Way_t
    {
        TYPED,  // typed into the header, ended by a tap elsewhere
        ADDED,  // AddItem
        POOL,   // the last of a pool entry's four values
    };
    const std::vector<std::string> kThree = {"Tea", "Cafe", "Coffee"};
    const struct
    {
        const char* pcName;
        std::u16string kText;
        // The items before it.
        std::vector<std::string> kOld;
    } ckRows[] = {{"xy", u"xy", kThree},
                  {"an Arabic word", u"\u0642\u0647\u0648\u0629", kThree},
                  {"ab 5", u"ab 5", kThree},
                  {"xy, the first item", u"xy", {}}};
    // The screen's default text colour, as the gallery's properties set it.
    CGUIComponentManager::GetInstance().GetProperties().SetGlobalColorProperty(-16, 0u);
    // Where a tap ends the input: an object that takes the focus.
    CGUIObject* pkElsewhere = new CGUIObject(m_pkRoot, 600, 400, 50, 50);
    pkElsewhere->SetFocussable(true);
    for (bool bRecord : {false, true})
    {
        for (bool bBidi : {false, true})
        {
            BidiSwitch kBidi(bBidi);
            for (const auto& kRow : ckRows)
            {
                SCOPED_TRACE(std::string(kRow.pcName) + (bRecord ? ", record" : ", code") + (bBidi ? ", bidi" : ""));
                const eC_String kText = FromUtf16(kRow.kText);
                const std::vector<std::string>& kOld = kRow.kOld;
                const unsigned int uiNew = static_cast<unsigned int>(kOld.size());
                std::vector<std::string> akPictures[3];
                for (Way_t eWay : {TYPED, ADDED, POOL})
                {
                    SCOPED_TRACE(eWay);
                    // A single value is the header's text, not a list.
                    if (eWay == POOL && kOld.empty())
                    {
                        akPictures[POOL] = akPictures[ADDED];
                        continue;
                    }
                    Combo_t* pkCombo = MakeAddCombo(bRecord, kOld);
                    ASSERT_NE(nullptr, pkCombo);
                    if (eWay == TYPED)
                    {
                        TapOn(*pkCombo->GetHeader()->GetInputField());
                        Type(kRow.kText);
                        TapOn(*pkElsewhere);
                    }
                    else if (eWay == ADDED)
                    {
                        pkCombo->AddItem(kText, true);
                        pkCombo->SetSelection(static_cast<int>(uiNew));
                    }
                    else
                    {
                        CDataPoolEntry kEntry;
                        std::vector<std::string> kValues(kOld);
                        kValues.push_back("1");
                        FillEntry(kEntry, kValues);
                        kEntry.Set(CGUIValue(kText, CGUIValue::VALUE_STRING), uiNew, 0);
                        pkCombo->SetValue(kEntry);
                        pkCombo->SetSelection(static_cast<int>(uiNew));
                    }
                    ASSERT_EQ(uiNew + 1, pkCombo->GetListBox()->GetItemCount());
                    ASSERT_EQ(static_cast<int>(uiNew), pkCombo->GetSelection());
                    EXPECT_EQ(kRow.kText, ToUtf16(pkCombo->GetHeader()->GetText()));
                    Commit();
                    TapOn(*pkCombo->GetHeader()->GetButton());
                    ASSERT_TRUE(pkCombo->IsOpen());
                    akPictures[eWay] = Picture(*pkCombo->GetListBox()->GetItem(uiNew));
                }
                EXPECT_EQ(akPictures[ADDED], akPictures[TYPED]);
                EXPECT_EQ(akPictures[ADDED], akPictures[POOL]);
                // Its one text is the text as given (in display order under the switch),
                // in the header's font and colour.
                bool bArabic = false;
                const eC_String kShown = bBidi ? ArabicUTFConverter::ConvertArabic(kText, bArabic) : kText;
                const std::string kCall =
                    std::string(bRecord ? "font 1 colour FF203040 " : "font 4 colour FF0A1B2C ") + Utf8Of(&kShown);
                const auto IsTheText = [&](const std::string& kDrawn) {
                    return kDrawn.compare(0, 5, "Text ") == 0 && kDrawn.find(kCall + " clip") != std::string::npos;
                };
                EXPECT_EQ(1, std::count_if(akPictures[TYPED].begin(), akPictures[TYPED].end(), IsTheText));
            }
        }
    }
}

// Under the bidirectional switch a chosen right-to-left item goes on as it was
// given: the header shows it as the item shows it, and reads, hands to the bound
// entry and finds it again as given (stored order). By a tap, a selection, a
// search typed into the header, a text added from it, and a choice opened and
// closed again (the header's text finds its item).
TEST_F(ComboBoxTest, AChosenRightToLeftItemGoesOnAsGiven)
{
    BidiSwitch kBidi(true);
    const std::u16string kQahwa = u"\u0642\u0647\u0648\u0629 150 ml";  // قهوة 150 ml
    const std::u16string kHalib = u"\u062D\u0644\u064A\u0628 (250)";   // حليب (250)
    const std::u16string kShay = u"\u0634\u0627\u064A 2";              // شاي 2
    enum Action_t
    {
        TAP,       // a tap on the button, then on the item
        SELECT,    // SetSelection of the item
        SEARCH,    // the text typed into the header in the search mode, the list closed
        ADD,       // the text typed into the header in the add mode, input finished
        REOPENED,  // a tap on the item, then the list opened and closed
    };
    const struct
    {
        const char* pcName;
        Action_t eAction;
        int iItem;
        std::u16string kTyped;
        int iChosen;
        std::u16string kChosen;
    } ckRows[] = {
        {"a tap on the first item", TAP, 0, u"", 0, kQahwa},
        {"the second item selected", SELECT, 1, u"", 1, kHalib},
        {"the first item searched", SEARCH, 0, kQahwa.substr(0, 4), 0, kQahwa},
        {"a new item added", ADD, 0, kShay, 2, kShay},
        {"the second item tapped, opened and closed", REOPENED, 1, u"", 1, kHalib},
    };
    const DataPoolResource_t eChoice = 2;
    for (const auto& kRow : ckRows)
    {
        SCOPED_TRACE(kRow.pcName);
        CGUIDataPool::Set(eChoice, CGUIValue(eC_String("none"), CGUIValue::VALUE_STRING));
        CGUIDataPool::ProcessNotifications();
        Combo_t* pkCombo = MakeCombo(100, {});
        pkCombo->AddItem(FromUtf16(kQahwa), true);
        pkCombo->AddItem(FromUtf16(kHalib), true);
        CGUIDataPool::Register(eChoice, pkCombo->GetDataPoolConnector());
        Commit();
        CGUIComboBoxHeader* pkHeader = pkCombo->GetHeader();
        CGUIObject* pkField = pkHeader->GetInputField();
        switch (kRow.eAction)
        {
        case TAP:
        case REOPENED:
            Tap(185, 115);
            Commit();
            Tap(50, 131 + 30 * kRow.iItem + 10);
            if (kRow.eAction == REOPENED)
            {
                pkCombo->Open();
                pkCombo->Close();
            }
            break;
        case SELECT:
            pkCombo->SetSelection(kRow.iItem);
            break;
        case SEARCH:
            pkCombo->Open();
            pkHeader->SetText(FromUtf16(kRow.kTyped));
            pkCombo->DoChar(kRow.kTyped.back(), KEYID_NONE, 0);
            pkCombo->Close();
            break;
        case ADD:
            pkCombo->SetInputActionType(Combo_t::COMBO_INPUT_ADD);
            pkCombo->OnNotification(CGUIValue(), pkField, 0, 0);
            pkHeader->SetText(FromUtf16(kRow.kTyped));
            pkCombo->OnNotification(CGUIValue(), pkField, 0, 0);
            break;
        }
        CGUIDataPool::ProcessNotifications();
        EXPECT_FALSE(pkCombo->IsOpen());
        ASSERT_EQ(kRow.iChosen, pkCombo->GetSelection());
        const CGUIListItem* pkItem = pkCombo->GetListBox()->GetItem(static_cast<unsigned int>(kRow.iChosen));
        ASSERT_NE(nullptr, pkItem);
        // Shown as the item shows it, which is the display form of the text given.
        bool bArabic = false;
        EXPECT_EQ(ToUtf16(ArabicUTFConverter::ConvertArabic(FromUtf16(kRow.kChosen), bArabic)),
                  ToUtf16(pkItem->GetLabel()->GetText()));
        EXPECT_EQ(ToUtf16(pkItem->GetLabel()->GetText()), ToUtf16(pkHeader->GetInputField()->GetLabel()->GetText()));
        // Read and handed on as given.
        EXPECT_EQ(kRow.kChosen, ToUtf16(pkHeader->GetText()));
        EXPECT_EQ(kRow.kChosen, ToUtf16(pkCombo->GetListBox()->GetSelectedItemStr()));
        CGUIValue kValue;
        CGUIDataPool::Get(eChoice, kValue, 0);
        EXPECT_EQ(kRow.kChosen, ToUtf16(kValue.ToString()));
        delete m_pkCombo;
        m_pkCombo = nullptr;
    }
}
