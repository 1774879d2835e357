#include "Include/Core/Control/GUIKeyboard.h"

#include "Include/Core/Control/GUIButton.h"
#include "Include/Core/Control/GUIText.h"
#include "comps/eC/code/GUIException.h"
#include "comps/eC/code/eC_MemoryFile.h"
#include "resources/GUIGeneralResourceManager.h"
#include "core/GUICommandHandler.h"
#include "dynamics/GUILayouterPercentage.h"
#include "tests/support/ImageControlFixture.h"
#include "tests/support/EventRecorder.h"
#include "tests/support/HeapBudgetGuard.h"
#include "tests/support/KeyboardLayoutFiles.h"
#include "tests/support/LogLines.h"
#include "tests/support/MemoryStreamWriter.h"
#include "tests/support/ResourceImage.h"
#include "resources/GUIFactoryManager.h"

#include <cstdio>
#include <functional>
#include <new>
#include <stdexcept>
#include <utility>
#include <string>
#include <vector>

namespace
{
typedef std::vector<std::string> Strings;

const std::string kError = "ERROR: CGUIKeyboard::LoadLayout: ";

std::string UTF8(const eC_String& kText)
{
    unsigned char* pubText = kText.ToUTF8_Alloc();
    std::string kResult = pubText ? reinterpret_cast<const char*>(pubText) : "";
    delete[] pubText;
    return kResult;
}

// The gallery's four groups in short: letters, then the page and special keys.
std::vector<std::vector<LayoutGroupRow>> SmallGroups()
{
    return {
        {{0.8f, {"A", "B", "C", "D"}}, {1.0f, {"123", "SPACE", "BACK", "ENTER"}}},
        {{1.0f, {"a", "ABC"}}},
        {{0.5f, {"4", "2"}}, {1.0f, {"abc", "SYM"}}},
        {},
    };
}

// A keyboard of 400 x 200 at (0, 200) under a dialog that also holds the target
// edit stand-in "E" (ID 50) and another object "F" (ID 51).
class KeyboardTest : public ImageControlFixture
{
protected:
    void SetUp() override
    {
        ImageControlFixture::SetUp();
        m_pkDialog = new CGUICompositeObject(m_pkRoot, 0, 0, 800, 480, 1);
        m_pkEdit = new RecordingObject(m_kLog, "E", m_pkDialog, 500, 0, 50, 30, 50);
        m_pkOther = new RecordingObject(m_kLog, "F", m_pkDialog, 600, 0, 50, 30, 51);
        m_pkOther->SetFocussable(true);
        m_pkKeyboard = new CGUIKeyboard();
        m_pkKeyboard->SetRelXPos(0);
        m_pkKeyboard->SetRelYPos(200);
        m_pkKeyboard->SetWidth(400);
        m_pkKeyboard->SetHeight(200);
        m_pkDialog->AddObject(m_pkKeyboard);
        m_pkKeyboard->SetImages(1, 2, 3, 4, 5);
    }

    static std::string LabelOf(const CGUIButton& kButton)
    {
        return kButton.GetLabel() ? UTF8(kButton.GetLabel()->GetText()) : "";
    }

    void Load(const std::string& kFile, bool bBinary)
    {
        std::string kBytes = kFile;
        eC_MemoryFile kMemory(&kBytes[0], static_cast<unsigned int>(kBytes.size()), eC_File::FS_READACCESS);
        m_pkKeyboard->LoadLayout(&kMemory, bBinary ? "bin" : "xml");
    }

    // Each page ("-4" and so on, "hidden" when invisible) with its buttons: label,
    // relative position and size within the page.
    std::string Describe() const
    {
        std::string kText;
        for (unsigned int uiPage = 0; uiPage < m_pkKeyboard->GetNumberOfChildren(); ++uiPage)
        {
            const CGUICompositeObject* pkPage = dynamic_cast<CGUICompositeObject*>(m_pkKeyboard->GetChild(uiPage));
            kText += std::to_string(static_cast<int>(pkPage->GetID())) + (pkPage->IsInvisible() ? " hidden" : "") +
                     ":";
            for (unsigned int uiKey = 0; uiKey < pkPage->GetNumberOfChildren(); ++uiKey)
            {
                const CGUIButton* pkButton = dynamic_cast<CGUIButton*>(pkPage->GetChild(uiKey));
                char acGeometry[64];
                std::snprintf(acGeometry, sizeof(acGeometry), "@%g,%g %gx%g", pkButton->GetRelXPos(),
                              pkButton->GetRelYPos(), pkButton->GetWidth(), pkButton->GetHeight());
                kText += " " + LabelOf(*pkButton) + acGeometry;
            }
            kText += "\n";
        }
        return kText;
    }

    CGUIButton* Key(ObjectHandle_t uiPage, const std::string& kLabel) const
    {
        const CGUICompositeObject* pkPage =
            dynamic_cast<CGUICompositeObject*>(m_pkKeyboard->GetObjectByID(uiPage, false));
        for (unsigned int uiKey = 0; pkPage && uiKey < pkPage->GetNumberOfChildren(); ++uiKey)
        {
            CGUIButton* pkButton = dynamic_cast<CGUIButton*>(pkPage->GetChild(uiKey));
            if (pkButton && LabelOf(*pkButton) == kLabel)
                return pkButton;
        }
        ADD_FAILURE() << "no key " << kLabel;
        return nullptr;
    }

    void TapKey(ObjectHandle_t uiPage, const std::string& kLabel)
    {
        const CGUIButton* pkButton = Key(uiPage, kLabel);
        if (!pkButton)
            return;
        const int iX = static_cast<int>(pkButton->GetCurrentAbsXPos() + pkButton->GetWidth() / 2);
        const int iY = static_cast<int>(pkButton->GetCurrentAbsYPos() + pkButton->GetHeight() / 2);
        Redraw();
        Tap(iX, iY);
        CGUIComponentManager::GetInstance().GetCommandHandler().Process();
    }

    // What reached the edit stand-ins, without the events that the focused one
    // is offered first.
    Strings Sent() const
    {
        Strings vSent;
        for (const std::string& kLine : m_kLog.kLines)
            if (kLine.find("UserEvent") == std::string::npos)
                vSent.push_back(kLine);
        return vSent;
    }

    EventLog m_kLog;
    CGUICompositeObject* m_pkDialog = nullptr;
    RecordingObject* m_pkEdit = nullptr;
    RecordingObject* m_pkOther = nullptr;
    CGUIKeyboard* m_pkKeyboard = nullptr;
};
}  // namespace

// Version 1 in either form: four pages filling the keyboard, the first shown;
// each row centred at its width, shared equally by its keys; the special keys
// show their symbols and the page keys their names.
TEST_F(KeyboardTest, Version1BuildsCentredRowsOnFourPages)
{
    for (bool bBinary : {false, true})
    {
        SCOPED_TRACE(bBinary ? "binary" : "XML");
        LogLines kLog;
        Load(LayoutVersion1(bBinary, SmallGroups()), bBinary);
        EXPECT_EQ(Strings(), kLog.m_vLines);
        EXPECT_EQ("-4: A@40,0 80x100 B@120,0 80x100 C@200,0 80x100 D@280,0 80x100 "
                  "123@0,100 100x100 \xE2\x90\xA3@100,100 100x100 \xE2\x8C\xAB@200,100 100x100 "
                  "\xE2\x8F\x8E@300,100 100x100\n"
                  "-3 hidden: a@0,0 200x200 ABC@200,0 200x200\n"
                  "-2 hidden: 4@100,0 100x100 2@200,0 100x100 abc@0,100 200x100 SYM@200,100 200x100\n"
                  "-1 hidden:\n",
                  Describe());
        const CGUIObject* pkPage = m_pkKeyboard->GetChild(0);
        EXPECT_EQ(400.0f, pkPage->GetWidth());
        EXPECT_EQ(200.0f, pkPage->GetHeight());
    }
}

// Version 2: pages in file order, widths by weight from the left edge; a row
// without weights gets empty keys, a page of another type no keys, and the keys
// of pages past the fourth are dropped with one line.
TEST_F(KeyboardTest, Version2SharesRowsByWeight)
{
    const std::vector<LayoutPage> vPages = {
        {2, {{{1, "a", 0x41, 1, {}}, {1, "b", 0x62, 2, {{1, "c", 0x63, 1, {}}}}, {1, "", 0x64, 1, {}}},
             {{1, "z", 0x7A, 0, {}}, {1, "y", 0x79, 0, {}}}}},
        {9, {{{1, "n", 0x6E, 1, {}}}}},
        {3, {{{6, "abc", 0, 1, {}}}}},
        {4, {}},
        {1, {{{1, "q", 0x71, 1, {}}}}},
        {1, {{{1, "r", 0x72, 1, {}}}}},
    };
    for (bool bBinary : {false, true})
    {
        SCOPED_TRACE(bBinary ? "binary" : "XML");
        LogLines kLog;
        Load(LayoutVersion2(bBinary, vPages), bBinary);
        EXPECT_EQ(Strings({kError + "Page 2 has the type 9, not 1 to 4; its keys are dropped.\n",
                           kError + "The layout has 6 pages; the keys of those past the fourth are dropped.\n"}),
                  kLog.m_vLines);
        EXPECT_EQ("-4: a@0,0 100x100 b@100,0 200x100 @300,0 100x100 z@0,100 0x100 y@0,100 0x100\n"
                  "-3 hidden:\n"
                  "-2 hidden: abc@0,0 400x200\n"
                  "-1 hidden:\n",
                  Describe());
    }
}

// Keys type into the target: the code comes from the label ("a" with code 0x41
// sends 'a'), only "SPACE", "BACK" and "ENTER" are special, an erase symbol as a
// label is a character. The target gets them even while another object has the
// focus; without a target the focused object does. Page keys switch pages.
TEST_F(KeyboardTest, KeysTypeIntoTheTargetAndPageKeysSwitchPages)
{
    const std::vector<LayoutPage> vPages = {
        {2, {{{1, "a", 0x41, 1, {}}, {1, "SPACE", 0, 1, {}}, {1, "BACK", 0, 1, {}}, {1, "ENTER", 0, 1, {}}},
             {{1, "\xE2\x8C\xAB", 0x232B, 1, {}}, {1, "", 0, 1, {}}, {6, "123", 0, 1, {}}}}},
        {1, {}},
        {3, {{{1, "7", 0x37, 1, {}}, {5, "ABC", 0, 1, {}}}}},
    };
    m_pkKeyboard->SetTargetObject(50);
    Load(LayoutVersion2(false, vPages), false);
    m_pkOther->RequestFocus();
    m_kLog.kLines.clear();
    TapKey(-4, "a");
    TapKey(-4, "\xE2\x90\xA3");
    TapKey(-4, "\xE2\x8C\xAB");
    EXPECT_EQ(Strings({"E Char 97 0 0", "E Char 32 0 0", "E KeyDown 11 0"}), Sent());
    EXPECT_TRUE(m_pkOther->IsFocussed());

    // The erase symbol read as a label is the second one in its row.
    m_kLog.kLines.clear();
    const CGUIButton* pkEnter = Key(-4, "\xE2\x8F\x8E");
    ASSERT_NE(nullptr, pkEnter);
    TapKey(-4, "\xE2\x8F\x8E");
    TapKey(-4, "");
    EXPECT_EQ(Strings({"E KeyDown 1 0", "E Char 0 0 0"}), Sent());

    TapKey(-4, "123");
    EXPECT_TRUE(m_pkKeyboard->GetObjectByID(-4, false)->IsInvisible());
    EXPECT_FALSE(m_pkKeyboard->GetObjectByID(-2, false)->IsInvisible());
    TapKey(-2, "ABC");
    EXPECT_FALSE(m_pkKeyboard->GetObjectByID(-4, false)->IsInvisible());
    EXPECT_TRUE(m_pkKeyboard->GetObjectByID(-2, false)->IsInvisible());

    // Without a target the focused object gets the keys.
    m_pkKeyboard->SetTargetObject(0);
    Load(LayoutVersion2(false, vPages), false);
    m_kLog.kLines.clear();
    TapKey(-4, "a");
    EXPECT_EQ(Strings({"F Char 97 0 0"}), Sent());
}

// Each page key shows its page and hides its own, from any page, and types
// nothing; the keys of the page shown type.
TEST_F(KeyboardTest, EveryPageKeyShowsItsPage)
{
    const std::vector<std::vector<LayoutKey>> vPageKeys = {
        {{1, "ABC", 0, 1, {}}, {1, "abc", 0, 1, {}}, {1, "123", 0, 1, {}}, {1, "SYM", 0, 1, {}}}};
    // A character key per page, then the four page keys; pages -4, -3, -2, -1.
    std::vector<LayoutPage> vPages;
    for (const char* pcChar : {"u", "l", "n", "s"})
    {
        std::vector<std::vector<LayoutKey>> vRows = {{{1, pcChar, 0, 1, {}}}};
        vRows.insert(vRows.end(), vPageKeys.begin(), vPageKeys.end());
        vPages.push_back({static_cast<unsigned int>(vPages.size() + 1), vRows});
    }
    m_pkKeyboard->SetTargetObject(50);
    Load(LayoutVersion2(false, vPages), false);
    const auto Shown = [&]() {
        std::string kShown;
        for (int iPage : {-4, -3, -2, -1})
            if (!m_pkKeyboard->GetObjectByID(iPage, false)->IsInvisible())
                kShown += std::to_string(iPage);
        return kShown;
    };
    // The page shown, and its character key's label, after the key of the page.
    const struct
    {
        int iFrom;
        const char* pcKey;
        int iShown;
        const char* pcChar;
    } ckCases[] = {
        {-4, "SYM", -1, "s"}, {-1, "123", -2, "n"}, {-2, "abc", -3, "l"}, {-3, "ABC", -4, "u"},
        {-4, "abc", -3, "l"}, {-3, "SYM", -1, "s"}, {-1, "ABC", -4, "u"}, {-4, "123", -2, "n"},
    };
    for (const auto& c : ckCases)
    {
        SCOPED_TRACE(std::to_string(c.iFrom) + " " + c.pcKey);
        m_kLog.kLines.clear();
        TapKey(c.iFrom, c.pcKey);
        EXPECT_EQ(Strings(), Sent());
        EXPECT_EQ(std::to_string(c.iShown), Shown());
        TapKey(c.iShown, c.pcChar);
        EXPECT_EQ(Strings({"E Char " + std::to_string(static_cast<int>(c.pcChar[0])) + " 0 0"}), Sent());
    }
}

// The label's erase symbol as a character: a version 2 key labelled U+232B sends
// 0x232B, while "BACK" sends the key down.
TEST_F(KeyboardTest, OnlyTheReservedLabelsAreSpecial)
{
    m_pkKeyboard->SetTargetObject(50);
    Load(LayoutVersion2(false, {{2, {{{1, "\xE2\x8C\xAB", 0x232B, 1, {}}}}}}), false);
    m_kLog.kLines.clear();
    TapKey(-4, "\xE2\x8C\xAB");
    EXPECT_EQ(Strings({"E Char 9003 0 0"}), Sent());
}

// Files the keyboard refuses: other versions leave it as it was; impossible
// counts and weights end the reading before anything is sized by them, keeping
// the keys built before and the pages as they were; a page of a type outside 1
// to 4 gets no keys, each with its line, and the reading goes on.
TEST_F(KeyboardTest, BrokenLayoutsAreRefused)
{
    Load(LayoutVersion1(false, SmallGroups()), false);
    const std::string kBefore = Describe();
    for (int iVersion : {0, 3, -1})
    {
        for (bool bBinary : {false, true})
        {
            LogLines kLog;
            Load(LayoutVersion2(bBinary, {{1, {{{1, "q", 0x71, 1, {}}}}}}, iVersion), bBinary);
            EXPECT_EQ(Strings({kError + "Please select valid keyboard-layout.\n"}), kLog.m_vLines);
            EXPECT_EQ(kBefore, Describe());
        }
    }
    auto Version1Row = [](bool bBinary, int32_t iChars) {
        LayoutFileWriter kFile(bBinary);
        kFile.Tag("KeyboardLayout").Int("Version", 1).Tag("Group").Int("RowCount", 2).Tag("Row");
        kFile.Float("RowWidth", 1.0f).Int("CharCount", 1).String("Char", "a").Tag("/Row").Tag("Row");
        kFile.Float("RowWidth", 1.0f).Int("CharCount", iChars).String("Char", "b").Tag("/Row");
        return kFile.Text();
    };
    auto Pages = [](bool bBinary, uint32_t uiPages) {
        LayoutFileWriter kFile(bBinary);
        kFile.Tag("KeyboardLayout").Int("Version", 2).UInt("Pages", uiPages).Tag("Page").UInt("Type", 1);
        return kFile.UInt("Rows", 0).Tag("/Page").Text();
    };
    struct Case
    {
        const char* pcName;
        std::string kXML, kBinary;
        // The start of each line.
        Strings kLines;
        std::string kKeys;
    };
    const std::string kCaught = kError + "Caught a streaming exception. Problem";
    const std::vector<LayoutPage> vOtherTypes = {
        {0, {{{1, "x", 0x78, 1, {}}}}}, {5, {{{1, "y", 0x79, 1, {}}}}}, {4, {{{1, "a", 0x61, 1, {}}}}}};
    // Nothing is laid out after a fault: the keys keep the size they were made with.
    const std::string kOneKey = "-4: a@0,0 0x0\n-3:\n-2:\n-1:\n";
    const Case ckCases[] = {
        {"CharCount -1",
         Version1Row(false, -1),
         Version1Row(true, -1),
         {kError + "Invalid CharCount -1.\n", kCaught},
         kOneKey},
        {"CharCount 0x40000001",
         Version1Row(false, 0x40000001),
         Version1Row(true, 0x40000001),
         {kError + "Count 1073741825 does not fit", kCaught},
         kOneKey},
        {"Pages 0xFFFFFFFF",
         Pages(false, 0xFFFFFFFFu),
         Pages(true, 0xFFFFFFFFu),
         {kError + "Count 4294967295 does not fit", kCaught},
         "-4:\n-3:\n-2:\n-1:\n"},
        {"Weights 256",
         LayoutVersion2(false, {{2, {{{1, "a", 0x61, 1, {}}}, {{1, "b", 0x62, 255, {}}, {1, "c", 0x63, 1, {}}}}}}),
         LayoutVersion2(true, {{2, {{{1, "a", 0x61, 1, {}}}, {{1, "b", 0x62, 255, {}}, {1, "c", 0x63, 1, {}}}}}}),
         {kError + "Row weights add up to 256, more than 255.\n", kCaught},
         kOneKey},
        {"Page types 0 and 5",
         LayoutVersion2(false, vOtherTypes),
         LayoutVersion2(true, vOtherTypes),
         {kError + "Page 1 has the type 0, not 1 to 4; its keys are dropped.\n",
          kError + "Page 2 has the type 5, not 1 to 4; its keys are dropped.\n"},
         "-4:\n-3 hidden:\n-2 hidden: a@0,0 400x200\n-1 hidden:\n"},
    };
    for (const Case& kCase : ckCases)
    {
        for (bool bBinary : {false, true})
        {
            SCOPED_TRACE(std::string(kCase.pcName) + (bBinary ? " binary" : " XML"));
            LogLines kLog;
            {
                HeapBudgetGuard kHeap;
                HostHeap_SetBudget(HostHeap_GetBudget() - xPortGetFreeHeapSize() + 256 * 1024);
                Load(bBinary ? kCase.kBinary : kCase.kXML, bBinary);
            }
            ASSERT_EQ(kCase.kLines.size(), kLog.m_vLines.size());
            for (size_t i = 0; i < kCase.kLines.size(); ++i)
                EXPECT_EQ(0u, kLog.m_vLines[i].find(kCase.kLines[i])) << kLog.m_vLines[i];
            EXPECT_EQ(kCase.kKeys, Describe());
        }
    }
}

namespace
{
// Notes how much of the heap is in use when the button of the watched number is due.
class HeapWatchingKeyboard : public CGUIKeyboard
{
public:
    using CGUIKeyboard::CreateKeyboardButton;
    CGUIButton* CreateKeyboardButton(const eC_String& kLabel, CGUICompositeObject* pkParent) override
    {
        if (m_uiMade++ == m_uiWatched)
            m_uiUsedThen = HostHeap_GetBudget() - xPortGetFreeHeapSize();
        return CGUIKeyboard::CreateKeyboardButton(kLabel, pkParent);
    }

    unsigned int m_uiMade = 0;
    unsigned int m_uiWatched = 0;
    size_t m_uiUsedThen = 0;
};
}  // namespace

// A row's keys are weighed against the free heap right before its first button, by
// a key this build makes: a heap with a quarter and two keys more than the keys
// take at their peak (beside the reserve of a dialog's record) holds them, one
// byte less than
// they take ends the loading with one line, the row before staying as it is and no
// page hidden; so do 5,000 keys in 1 MB, and any row while less than the reserve
// is free. Page keys, which hold commands, are weighed as such.
TEST_F(KeyboardTest, RowsAreWeighedAgainstTheFreeHeap)
{
    const size_t uiReserve = CGUIFactoryManager::RECORD_HEAP_RESERVE;
    const struct
    {
        unsigned int uiKeys;
        unsigned int uiPadding;
        // Every other key switches to this page (none when null).
        const char* pcPageLabel;
        // The row is the layout's only one.
        bool bAlone;
    } ckCases[] = {
        {30, 0, nullptr, false}, {12, 150, nullptr, false}, {8, 0, "ABC", false}, {30, 0, "SYM", false},
        {1, 0, nullptr, true},   {5000, 0, nullptr, false},
    };
    HeapWatchingKeyboard* pkKeyboard = new HeapWatchingKeyboard;
    pkKeyboard->SetWidth(400);
    pkKeyboard->SetHeight(200);
    pkKeyboard->SetImages(1, 2, 3, 4, 5);
    m_pkDialog->AddObject(pkKeyboard);
    LogLines kLog;
    for (const auto& kCase : ckCases)
    {
        SCOPED_TRACE(std::to_string(kCase.uiKeys) + " keys of " + std::to_string(kCase.uiPadding) + " more" +
                     (kCase.pcPageLabel ? std::string(", page keys ") + kCase.pcPageLabel : std::string()) + (kCase.bAlone ? ", alone" : ""));
        std::vector<LayoutKey> vRow;
        for (unsigned int uiKey = 0; uiKey < kCase.uiKeys; ++uiKey)
            vRow.push_back({1,
                            kCase.pcPageLabel && uiKey % 2 == 0 ? std::string(kCase.pcPageLabel)
                                                               : std::string(kCase.uiPadding, 'x') + "k" +
                                                                     std::to_string(uiKey),
                            0x61, 0, {}});
        std::vector<std::vector<LayoutKey>> vRows{vRow};
        if (!kCase.bAlone)
            vRows.insert(vRows.begin(), {{1, "a", 0x61, 1, {}}, {1, "b", 0x62, 1, {}}});
        const unsigned int uiBefore = kCase.bAlone ? 0 : 2;
        const std::string kFile = LayoutVersion2(false, {{1, vRows}});
        struct Load_t
        {
            Strings kLines;
            unsigned int uiChildren;
            bool bHidden;
            size_t uiUsedThen;
            size_t uiPeak;
        };
        // Each load starts from the same heap: no keys, nothing to redraw, nothing
        // recorded; the budget 0 leaves the heap as it is.
        const auto Load = [&](size_t uiBudget) {
            pkKeyboard->RemoveAllChildren();
            Redraw();
            m_pkGfx->ClearRecords();
            pkKeyboard->m_uiMade = 0;
            pkKeyboard->m_uiWatched = uiBefore;
            std::string kBytes = kFile;
            eC_MemoryFile kMemory(&kBytes[0], static_cast<unsigned int>(kBytes.size()), eC_File::FS_READACCESS);
            Load_t kLoad;
            kLog.m_vLines.clear();
            {
                HeapBudgetGuard kHeap;
                if (uiBudget != 0)
                    HostHeap_SetBudget(uiBudget);
                HostHeap_ResetPeak();
                pkKeyboard->LoadLayout(&kMemory, "xml");
                kLoad.uiPeak = HostHeap_GetPeakUsed();
            }
            kLoad.kLines = kLog.m_vLines;
            const CGUICompositeObject* pkPage = dynamic_cast<CGUICompositeObject*>(pkKeyboard->GetChild(0));
            kLoad.uiChildren = pkPage ? pkPage->GetNumberOfChildren() : 0;
            kLoad.bHidden = pkKeyboard->GetChild(1)->IsInvisible();
            kLoad.uiUsedThen = pkKeyboard->m_uiUsedThen;
            return kLoad;
        };
        const auto ExpectBuilt = [&](const Load_t& kLoad) {
            EXPECT_EQ(Strings(), kLoad.kLines);
            EXPECT_EQ(uiBefore + kCase.uiKeys, kLoad.uiChildren);
            EXPECT_TRUE(kLoad.bHidden);
        };
        const auto ExpectRefused = [&](const Load_t& kLoad) {
            EXPECT_EQ(Strings{kError + "A row of " + std::to_string(kCase.uiKeys) +
                              " keys does not fit into the free memory; the layout is not read further.\n"},
                      kLoad.kLines);
            EXPECT_EQ(uiBefore, kLoad.uiChildren);
            EXPECT_FALSE(kLoad.bHidden);
        };
        if (kCase.uiKeys == 5000)
        {
            ExpectRefused(Load(HostHeap_GetBudget() - xPortGetFreeHeapSize() + (1u << 20)));
            continue;
        }
        // Once so that what the first load of a layout takes once is taken, once to
        // learn what the row takes and what is in use when its first button is due.
        Load(0);
        const Load_t kAll = Load(0);
        ExpectBuilt(kAll);
        const size_t uiRow = kAll.uiPeak - kAll.uiUsedThen;
        {
            SCOPED_TRACE("a quarter and two keys more");
            ExpectBuilt(Load(kAll.uiUsedThen + uiReserve + uiRow + uiRow / 4 + 2 * uiRow / kCase.uiKeys));
        }
        {
            SCOPED_TRACE("one byte less");
            ExpectRefused(Load(kAll.uiUsedThen + uiReserve + uiRow - 1));
        }
        if (kCase.bAlone)
        {
            // A row before this one would be refused already, with less than the
            // reserve and its own keys free.
            SCOPED_TRACE("less than the reserve");
            ExpectRefused(Load(kAll.uiUsedThen + uiReserve - 1));
        }
    }
}

namespace
{
// Throws the exception the test gives it while it builds the key labelled "!".
class ThrowingKeyboard : public CGUIKeyboard
{
public:
    CGUIButton* CreateKeyboardButton(const eC_String& kLabel, unsigned int uiCode,
                                     CGUICompositeObject* pkParent) override
    {
        if (UTF8(kLabel) == "!" && m_fnThrow)
            m_fnThrow();
        return CGUIKeyboard::CreateKeyboardButton(kLabel, uiCode, pkParent);
    }
    using CGUIKeyboard::CreateKeyboardButton;
    std::function<void()> m_fnThrow;
};
}  // namespace

// Whatever is thrown while the keys are built, the loader says so, keeps the keys
// built before, hides no page and lays out nothing; the framework's streaming
// exception has its own line. The next layout loads as if nothing had happened.
TEST_F(KeyboardTest, AnyFailureWhileBuildingKeysIsLoggedAndTheKeyboardGoesOn)
{
    m_pkDialog->RemoveObject(m_pkKeyboard);
    delete m_pkKeyboard;
    ThrowingKeyboard* pkKeyboard = new ThrowingKeyboard;
    pkKeyboard->SetRelXPos(0);
    pkKeyboard->SetRelYPos(200);
    pkKeyboard->SetWidth(400);
    pkKeyboard->SetHeight(200);
    m_pkDialog->AddObject(pkKeyboard);
    pkKeyboard->SetImages(1, 2, 3, 4, 5);
    m_pkKeyboard = pkKeyboard;

    const struct
    {
        const char* pcName;
        std::function<void()> fnThrow;
        std::string kLine;
    } ckCases[] = {
        {"a standard exception", [] { throw std::runtime_error("no"); }, kError + "Could not read layout.\n"},
        {"out of memory", [] { throw std::bad_alloc(); }, kError + "Could not read layout.\n"},
        {"not even an exception", [] { throw 7; }, kError + "Could not read layout.\n"},
        {"the framework's exception", [] { throw CGUIException(); }, kError + "Could not read layout.\n"},
        {"a streaming exception", [] { throw CGUIStreamingException("", 0, "", ""); },
         kError + "Caught a streaming exception. Problem"},
    };
    const std::vector<std::vector<LayoutGroupRow>> ckGroups = {{{1.0f, {"A", "!", "C"}}}, {{1.0f, {"b"}}}, {}, {}};
    for (const auto& kCase : ckCases)
    {
        for (bool bBinary : {false, true})
        {
            SCOPED_TRACE(std::string(kCase.pcName) + (bBinary ? " binary" : " XML"));
            pkKeyboard->m_fnThrow = kCase.fnThrow;
            LogLines kLog;
            Load(LayoutVersion1(bBinary, ckGroups), bBinary);
            ASSERT_EQ(1u, kLog.m_vLines.size());
            EXPECT_EQ(0u, kLog.m_vLines[0].find(kCase.kLine)) << kLog.m_vLines[0];
            EXPECT_EQ("-4: A@0,0 0x0\n-3:\n-2:\n-1:\n", Describe());

            pkKeyboard->m_fnThrow = nullptr;
            Load(LayoutVersion1(bBinary, ckGroups), bBinary);
            EXPECT_EQ(1u, kLog.m_vLines.size());
            EXPECT_EQ("-4: A@0,0 133.333x200 !@133.333,0 133.333x200 C@266.667,0 133.333x200\n"
                      "-3 hidden: b@0,0 400x200\n-2 hidden:\n-1 hidden:\n",
                      Describe());
        }
    }
}

namespace
{
// A keyboard record of the version: the composite part with the children that
// kChildren adds (counted by iChildren) and the fields of the version.
void AddKeyboardRecord(MemoryStreamReader& kReader, int iVersion, int iChildren,
                       const std::function<void(MemoryStreamReader&)>& kChildren, int iLayout = 1,
                       unsigned int uiTarget = 50)
{
    kReader.Add("ClassVersion", iVersion);
    if (iVersion == 1)
        kReader.Add("TargetObject", uiTarget);
    kReader.Add("ClassVersion", 1);
    AddControlObjectRecord(kReader, CGUIRect(0, 200, 400, 400), 255, false, 60);
    kReader.AddTag("Children").Add("ChildCount", iChildren);
    if (kChildren)
        kChildren(kReader);
    kReader.AddTag("/Children");
    if (iVersion == 2)
        kReader.Add("TargetObject", uiTarget);
    if (iVersion < 3)
        return;
    kReader.AddTag("GUIKeyboard").Add("Layout", iLayout).Add("TargetObject", uiTarget);
    kReader.Add("TextColorStandard", "0xFF000001").Add("TextColorHighlighted", "0xFF000002");
    kReader.Add("TextColorGrayedOut", "0xFF000003").Add("TextColorPressed", "-13").Add("Font", 0);
    kReader.Add("ImageIDNormal", 6).Add("ImageIDHighlighted", 7).Add("ImageIDPressed", 8);
    kReader.Add("ImageIDGrayedOut", 9).Add("ImageIDFocused", 1).AddTag("/GUIKeyboard");
}

// One empty page composite of the ID, as a keyboard written with its buttons holds.
void AddPageRecord(MemoryStreamReader& kReader, unsigned int uiID)
{
    kReader.AddTag("GUICompositeObject").Add("ControlClassID", -21).Add("ClassVersion", 1);
    AddControlObjectRecord(kReader, CGUIRect(0, 0, 400, 200), 255, false, uiID);
    kReader.AddTag("Children").Add("ChildCount", 0).AddTag("/Children").AddTag("/GUICompositeObject");
}
}  // namespace

// The general resource's layout is read by the suffix of its path, and its
// request is released on every path: loaded, not registered, unreadable and
// broken (whose report names the file, which the reader does not know).
TEST_F(KeyboardTest, LayoutResourcesAreReleasedOnEveryPath)
{
    InstalledResourceImage kImage({{"kbd.xml", LayoutVersion2(false, {{2, {{{1, "q", 0x71, 1, {}}}}}})},
                                   {"kbd.bin", LayoutVersion2(true, {{2, {{{1, "w", 0x77, 1, {}}}}}})},
                                   {"broken.xml", "<KeyboardLayout>\n<Version>2</Version>\n<Pages>1</Pages>\n<Row>\n"}});
    CGUIResourceManager& kResources = Resources();
    CGUIGeneralResourceManager& kGeneral = CGUIComponentManager::GetInstance().GetGeneralResourceManager();
    struct Case
    {
        const char* pcPath;
        std::string kKeys;
        const char* pcLastLine;
    };
    const Case ckCases[] = {
        {"kbd.xml", "-4: q@0,0 400x200\n-3 hidden:\n-2 hidden:\n-1 hidden:\n", nullptr},
        {"kbd.bin", "-4: w@0,0 400x200\n-3 hidden:\n-2 hidden:\n-1 hidden:\n", nullptr},
        {"", "", "ERROR: layout file not found!\n"},
        {"missing.xml", "", "ERROR: CGUIGeneralResourceManager::ApplyInterpreter: Requested resource not found"},
        {"broken.xml", "-4:\n-3:\n-2:\n-1:\n",
         "ERROR: CGUIKeyboard::LoadLayout: Caught a streaming exception. Problem encountered while streaming file "
         "broken.xml (Line 3) \n"},
    };
    for (const Case& kCase : ckCases)
    {
        SCOPED_TRACE(kCase.pcPath);
        m_pkKeyboard->RemoveAllChildren();
        kResources.RegisterGeneralResource(kCase.pcPath, 1, false);
        LogLines kLog;
        m_pkKeyboard->LoadLayout(1);
        EXPECT_EQ(kCase.kKeys, Describe());
        if (kCase.pcLastLine)
        {
            ASSERT_FALSE(kLog.m_vLines.empty());
            EXPECT_EQ(0u, kLog.m_vLines.back().find(kCase.pcLastLine)) << kLog.m_vLines.back();
        }
        else
        {
            EXPECT_EQ(Strings(), kLog.m_vLines);
        }
        // The last release unloaded the file: no request is left.
        EXPECT_EQ(nullptr, kGeneral.GetData(1));
    }
}

// Records of versions 1 to 3: the target before or after the composite part;
// version 3 loads its "Layout" when the record brought no buttons and keeps the
// buttons it brought otherwise, and hands its font, colours and images on.
TEST_F(KeyboardTest, RecordsLoadTheirLayoutOrKeepTheirButtons)
{
    InstalledResourceImage kImage({{"kbd.xml", LayoutVersion2(false, {{2, {{{1, "q", 0x71, 1, {}}}}}})}});
    Resources().RegisterGeneralResource("kbd.xml", 1, false);
    for (int iVersion : {1, 2})
    {
        MemoryStreamReader kReader;
        AddKeyboardRecord(kReader, iVersion, 1, [](MemoryStreamReader& kR) { AddPageRecord(kR, -4); });
        CGUIKeyboard kKeyboard;
        kKeyboard.ReadFromStream();
        EXPECT_EQ(0u, kReader.GetRemaining());
        EXPECT_EQ(50u, kKeyboard.GetTargetObject());
        EXPECT_EQ(0, kKeyboard.GetLayout());
        EXPECT_EQ(1u, kKeyboard.GetNumberOfChildren());
    }

    MemoryStreamReader kKept;
    AddKeyboardRecord(kKept, 3, 1, [](MemoryStreamReader& kR) { AddPageRecord(kR, -4); });
    m_pkKeyboard->ReadFromStream();
    EXPECT_EQ(1, m_pkKeyboard->GetLayout());
    EXPECT_EQ("-4:\n", Describe());

    // Read again as a keyboard of layout 1: nothing is loaded, the buttons keep theirs.
    MemoryStreamReader kLoaded;
    AddKeyboardRecord(kLoaded, 3, 0, nullptr);
    CGUIKeyboard* pkKeyboard = new CGUIKeyboard();
    m_pkDialog->AddObject(pkKeyboard);
    std::swap(pkKeyboard, m_pkKeyboard);
    m_pkKeyboard->ReadFromStream();
    EXPECT_EQ("-4: q@0,0 400x200\n-3 hidden:\n-2 hidden:\n-1 hidden:\n", Describe());
    const CGUIButton* pkKey = Key(-4, "q");
    ASSERT_NE(nullptr, pkKey);
    EXPECT_EQ(6, pkKey->GetNormalImage());
    EXPECT_EQ(7, pkKey->GetHighlightedImage());
    EXPECT_EQ(8, pkKey->GetPressedImage());
    EXPECT_EQ(9, pkKey->GetGrayedOutImage());
    EXPECT_EQ(1, pkKey->GetFocusedImage());
    EXPECT_EQ(0, pkKey->GetLabel()->GetFont());
    EXPECT_EQ(0xFF000002u, pkKey->GetLabel()->GetColorValue(CGUIKeyboard::INDEX_COLOR_HIGHLIGHTED));
    const ColorValue_t kPressed = pkKey->GetLabel()->GetColorProperty(CGUIKeyboard::INDEX_COLOR_PRESSED);
    EXPECT_EQ(ColorValue_t::COLOR_PROPERTY, kPressed.ubKind);
    EXPECT_EQ(0xFF000013u, pkKey->GetLabel()->GetColorValue(CGUIKeyboard::INDEX_COLOR_PRESSED));
    EXPECT_EQ(5u, pkKey->GetNinePatch().GetLeft());

    // Written and read back, the keyboard keeps its fields and buttons.
    MemoryStreamWriter kWriter;
    m_pkKeyboard->WriteToStream(false);
    MemoryStreamReader kBack(kWriter.GetEntries());
    CGUIKeyboard kCopy;
    kCopy.ReadFromStream();
    EXPECT_EQ(0u, kBack.GetRemaining());
    EXPECT_EQ(1, kCopy.GetLayout());
    EXPECT_EQ(50u, kCopy.GetTargetObject());
    EXPECT_EQ(4u, kCopy.GetNumberOfChildren());
}
