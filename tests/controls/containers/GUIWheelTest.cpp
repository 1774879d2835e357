#include "Include/Core/Control/GUIWheel.h"

#include "comps/eC/code/GUIException.h"
#include "comps/eC/code/eC_Memory.h"
#include "resources/DataPoolConnector.h"
#include "resources/GUIFactoryManager.h"
#include "tests/support/HeapBudgetGuard.h"
#include "tests/support/LogLines.h"
#include "tests/support/ScrollFixture.h"

#include <climits>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace
{
// Wheels on the recording wrappers, the real event handler and the test clock. The
// made wheel stands at (100, 40), 100 x 400, vertical with entries of 100 x 20
// unless the test says otherwise; its value changes are recorded.
class WheelTest : public ScrollFixture
{
protected:
    CGUIWheel* Make(int iMin, int iMax, int iStep, const char* pcFocus, bool bCyclic = true, bool bVertical = true)
    {
        CGUIWheel* pkWheel = new CGUIWheel(m_pkRoot, 100, 40, 100, 400);
        pkWheel->SetOrientation(bVertical ? 1 : 0);
        pkWheel->SetDefaultNodeSize(100, 20);
        pkWheel->SetCyclic(bCyclic);
        pkWheel->SetRange(iMin, iMax, iStep);
        pkWheel->SetFocussedValue(pcFocus);
        pkWheel->AdaptWheel();
        pkWheel->GetDataPoolConnector()->AddObserver(&m_kValues);
        Commit();
        return pkWheel;
    }

    static std::vector<std::string> Entries(const CGUIWheel* pkWheel)
    {
        std::vector<std::string> kOut;
        for (auto* pkNode = pkWheel->GetEntries().GetFirstNode(); pkNode; pkNode = pkNode->pNext)
            kOut.push_back(ToStd(pkNode->value.kString));
        return kOut;
    }
    static std::string Current(const CGUIWheel* pkWheel) { return ToStd(pkWheel->GetCurrentValue()); }
    static bool Moving(const CGUIWheel* pkWheel) { return pkWheel->IsAnimating(); }

    // Steps of the timer until the wheel rests, at most 5 s.
    void Settle(const CGUIWheel* pkWheel)
    {
        for (int i = 0; i < 200 && Moving(pkWheel); ++i)
            Pass(25);
    }

    // A version 7 record of a vertical wheel at (0, 0), 100 x 100.
    static void AddRecord(MemoryStreamReader& kReader, int iMin, int iMax, int iStep, const char* pcWidth = "100",
                          int iFont = 3, ImageResource_t eImage = 2)
    {
        kReader.Add("ClassVersion", 7);
        AddControlObjectRecord(kReader, CGUIRect(0, 0, 100, 100));
        kReader.AddTag("GUIWheel").Add("BackgroundImageID", int(eImage));
        kReader.AddTag("NinePatchBorders").Add("Top", 1).Add("Bottom", 2).Add("Left", 3).Add("Right", 4);
        kReader.AddTag("/NinePatchBorders");
        kReader.Add("Orientation", 1u).Add("EasingType", 1).Add("EasingDuration", 400).Add("AnimatedUpdate", true);
        kReader.Add("EntriesFontID", iFont).Add("EntriesFontColor", "0xFF112233");
        kReader.Add("FocussedEntryFontID", 4).Add("FocussedEntryFontColor", "-13");
        kReader.Add("EntryWidth", pcWidth).Add("EntryHeight", 20.0).Add("FocussedValue", "0");
        kReader.Add("Cyclic", true).Add("UseRange", true);
        kReader.Add("MinValue", iMin).Add("MaxValue", iMax).Add("StepSize", iStep);
        kReader.Add("MinimalNumberOfDigits", 0).Add("FillUpString", "").Add("PrefixString", "");
        kReader.Add("PostfixString", "").Add("FillUpFromBeginOfText", true).AddTag("/GUIWheel");
    }

    ValueRecorder m_kValues;
};

// A wheel whose padded entry 5 finds no room, as one that the heap's room ran out
// for after the weighing would.
class LosingWheel : public CGUIWheel
{
public:
    using CGUIWheel::CGUIWheel;
    void NormalizeEntry(eC_String& kString) override
    {
        const bool bFive = kString == eC_String("5");
        CGUIWheel::NormalizeEntry(kString);
        if (bFive)
            kString.Empty();
    }
};
}  // namespace

// The range makes its entries greatest first; the count is computed wide, and a
// range of more than 10,000 entries makes the single placeholder.
TEST_F(WheelTest, RangeEntries)
{
    const struct
    {
        int iMin, iMax, iStep;
        std::vector<std::string> kEntries;
        bool bRefused;
    } ckCases[] = {
        {-10, 10, 2, {"10", "8", "6", "4", "2", "0", "-2", "-4", "-6", "-8", "-10"}, false},
        {-10, 10, -2, {"10", "8", "6", "4", "2", "0", "-2", "-4", "-6", "-8", "-10"}, false},
        {-10, 10, 3, {"8", "5", "2", "-1", "-4", "-7", "-10"}, false},
        {10, -10, 2, {"-10"}, false},
        {-10, 10, 0, {"Empty Range"}, false},
        {-10, 10, INT_MIN, {"10"}, false},
        {INT_MIN, INT_MAX, INT_MAX, {"2147483646", "-1", "-2147483648"}, false},
        {0, 10000, 1, {"Empty Range"}, true},
        {INT_MIN, INT_MAX, 1, {"Empty Range"}, true},
    };
    for (const auto& c : ckCases)
    {
        SCOPED_TRACE(std::to_string(c.iMin) + ".." + std::to_string(c.iMax) + " step " + std::to_string(c.iStep));
        LogLines kLog;
        CGUIWheel* pkWheel = Make(c.iMin, c.iMax, c.iStep, "none");
        EXPECT_EQ(c.kEntries, Entries(pkWheel));
        EXPECT_EQ(c.bRefused ? 1u : 0u, kLog.m_vLines.size());
        if (c.bRefused && !kLog.m_vLines.empty())
        {
            EXPECT_EQ(0u, kLog.m_vLines[0].find("ERROR: CGUIWheel::CreateNodesFromRange: The range makes "));
        }
        delete pkWheel;
    }
}

// The count at the limit, which is refused one entry above it (building ten
// thousand texts would cost the test more than it shows).
TEST_F(WheelTest, RangeCountAtTheLimit)
{
    EXPECT_EQ(10000, CGUIWheel::RangeEntryCount(1, 10000, 1));
    EXPECT_EQ(1, CGUIWheel::RangeEntryCount(10000, 1, -1));
    EXPECT_EQ(10001, CGUIWheel::RangeEntryCount(0, 10000, -1));
    EXPECT_EQ(9999, CGUIWheel::RangeEntryCount(-2, 19994, 2));
    EXPECT_EQ(4294967296, CGUIWheel::RangeEntryCount(INT_MIN, INT_MAX, 1));
    EXPECT_EQ(1, CGUIWheel::RangeEntryCount(-10, 10, INT_MIN));
    EXPECT_EQ(0, CGUIWheel::RangeEntryCount(-10, 10, 0));
    LogLines kLog;
    CGUIWheel* pkWheel = Make(1, 10001, 1, "1");
    EXPECT_EQ((std::vector<std::string>{"Empty Range"}), Entries(pkWheel));
    EXPECT_EQ(1u, kLog.m_vLines.size());
}

// A range is weighed against the free heap once the old entries are gone, by an
// entry this build makes: a heap with a quarter and two entries more than the
// entries take at their peak (beside the reserve of a dialog's record) holds
// them, one byte less than they take makes the placeholder with one line; so do
// 10,000 entries in 1 MB, and any range while less than the reserve is free. The
// weight is thus neither short nor far beyond what the entries take.
TEST_F(WheelTest, RangesAreWeighedAgainstTheFreeHeap)
{
    const unsigned long long ullReserve = CGUIFactoryManager::RECORD_HEAP_RESERVE;
    const struct
    {
        int iMin;
        int iCount;
        int iDigits;
        const char* pcPrefix;
    } ckCases[] = {{1, 50, 0, ""}, {-9, 50, 3, "h"}, {1, 20, 200, ""}, {1, 10000, 0, ""}};
    for (const auto& c : ckCases)
    {
        SCOPED_TRACE(std::to_string(c.iCount) + " entries from " + std::to_string(c.iMin) + " of " +
                     std::to_string(c.iDigits) + " digits");
        struct Fill_t
        {
            std::vector<std::string> kLines;
            unsigned int uiEntries;
            size_t uiPeak;
        };
        // A wheel shown once before, so that the records of the drawing have room
        // already, adapted to the range with ullFree bytes free (0: the heap as it is).
        const auto Fill = [&](unsigned long long ullFree) {
            const auto MakeWheel = [&]() {
                CGUIWheel* pkMade = new CGUIWheel(m_pkRoot, 100, 40, 100, 400);
                pkMade->SetOrientation(1);
                pkMade->SetRange(c.iMin, c.iMin + c.iCount - 1, 1);
                pkMade->SetFormat(c.iDigits, "0", c.pcPrefix, "");
                pkMade->SetFocussedValue("1");
                return pkMade;
            };
            CGUIWheel* pkWheel = MakeWheel();
            pkWheel->AdaptWheel();
            Commit();
            delete pkWheel;
            m_pkGfx->ClearRecords();
            pkWheel = MakeWheel();
            Fill_t kFill;
            LogLines kLog;
            {
                HeapBudgetGuard kHeap;
                const size_t uiUsed = HostHeap_GetBudget() - xPortGetFreeHeapSize();
                if (ullFree != 0)
                    HostHeap_SetBudget(uiUsed + static_cast<size_t>(ullFree));
                HostHeap_ResetPeak();
                pkWheel->AdaptWheel();
                Commit();
                kFill.uiPeak = HostHeap_GetPeakUsed() - uiUsed;
            }
            kFill.kLines = kLog.m_vLines;
            kFill.uiEntries = pkWheel->GetEntryCount();
            delete pkWheel;
            return kFill;
        };
        const std::vector<std::string> kRefused{"ERROR: CGUIWheel::CreateNodesFromRange: The range's " +
                                                std::to_string(c.iCount) + " entries do not fit into the free memory.\n"};
        if (c.iCount == 10000)
        {
            const Fill_t kSmall = Fill(1u << 20);
            EXPECT_EQ(kRefused, kSmall.kLines);
            EXPECT_EQ(1u, kSmall.uiEntries);
            continue;
        }
        // Once so that what the first fill takes once is taken.
        Fill(0);
        const Fill_t kAll = Fill(0);
        ASSERT_EQ(std::vector<std::string>(), kAll.kLines);
        ASSERT_EQ(static_cast<unsigned int>(c.iCount), kAll.uiEntries);
        // A text far wider than its entry is weighed laid out whole, as a text
        // measured for its space; drawn, it takes less: twice as much room holds it.
        const size_t uiRoom = c.iDigits > 100 ? 2 * kAll.uiPeak : kAll.uiPeak + kAll.uiPeak / 4;
        const Fill_t kRoomy = Fill(ullReserve + uiRoom + 2 * kAll.uiPeak / c.iCount);
        EXPECT_EQ(std::vector<std::string>(), kRoomy.kLines);
        EXPECT_EQ(static_cast<unsigned int>(c.iCount), kRoomy.uiEntries);
        const Fill_t kShort = Fill(ullReserve + kAll.uiPeak - 1);
        EXPECT_EQ(kRefused, kShort.kLines);
        EXPECT_EQ(1u, kShort.uiEntries);
        const Fill_t kBelowReserve = Fill(ullReserve - 1);
        EXPECT_EQ(kRefused, kBelowReserve.kLines);
        EXPECT_EQ(1u, kBelowReserve.uiEntries);
    }
}

// Padding, framing and the search that normalises; ScrollTo compares unchanged.
TEST_F(WheelTest, NormalisationAndSearch)
{
    const struct
    {
        int iDigits;
        const char *pcFill, *pcPrefix, *pcPostfix, *pcIn, *pcOut;
    } ckCases[] = {
        {2, "0", "h", "m", "5", "h05m"},   {2, "0", "h", "m", "12", "12"},  {3, "00", "", "", "-5", "0-5"},
        {4, "0", "<", ">", "5", "<0005>"}, {5, "ab", "", "", "7", "abab7"}, {0, "0", "h", "m", "5", "5"},
        {2, "", "h", "m", "5", "5"},       {1, "0", "h", "m", "", "h0m"},   {5, "abc", "", "", "7", "cabc7"},
    };
    CGUIWheel kWheel;
    for (const auto& c : ckCases)
    {
        SCOPED_TRACE(c.pcOut);
        kWheel.SetFormat(c.iDigits, c.pcFill, c.pcPrefix, c.pcPostfix);
        eC_String kText(c.pcIn);
        kWheel.NormalizeEntry(kText);
        EXPECT_EQ(c.pcOut, ToStd(kText));
    }
    CGUIWheel* pkWheel = new CGUIWheel(m_pkRoot, 100, 40, 100, 400);
    pkWheel->SetOrientation(1);
    pkWheel->SetRange(0, 12, 1);
    pkWheel->SetFormat(2, "0", "", "");
    pkWheel->SetFocussedValue("12");
    pkWheel->AdaptWheel();
    EXPECT_EQ("12", Current(pkWheel));
    EXPECT_EQ(7, pkWheel->SearchEntry("5"));
    EXPECT_EQ(7, pkWheel->SearchEntry("05"));
    EXPECT_EQ(-1, pkWheel->SearchEntry("13"));
    pkWheel->ScrollTo(eC_String("5"));
    EXPECT_EQ("12", Current(pkWheel));
    pkWheel->ScrollTo(eC_String("05"));
    EXPECT_EQ("05", Current(pkWheel));
}

// A framing whose padded entry does not fit into the free heap is refused with one
// line naming it and its length, and the range is made without it: every entry
// whole. The padded entries may lie between unpadded ends (-10 .. 10), the long
// text may be the postfix. A fill longer than the free heap pads all the same. A
// prefix that makes one entry but not the range, and an entry that loses its text
// all the same, make the placeholder with the range's line; a short prefix frames.
TEST_F(WheelTest, AFramingThatDoesNotFitIsRefusedWithOneLine)
{
    const struct
    {
        const char* pcName;
        int iMin, iMax;
        unsigned int uiFill, uiPrefix, uiPostfix;
        size_t uiFree;
        unsigned int uiEntries;
        const char* pcPadded;  // the entry of the value 5
        std::string kLine;
        bool bLosing;
    } ckCases[] = {
        {"a prefix of 1,000,000", 0, 23, 1, 1000000, 0, 3000000, 24, "05",
         "ERROR: CGUIWheel::CreateNodesFromRange: A text of 1000000 characters in PrefixString does not fit into the "
         "free memory; it is refused.\n", false},
        {"padded between unpadded ends", -10, 10, 1, 1000000, 0, 3000000, 21, "05",
         "ERROR: CGUIWheel::CreateNodesFromRange: A text of 1000000 characters in PrefixString does not fit into the "
         "free memory; it is refused.\n", false},
        {"a postfix of 300,000", 0, 23, 1, 1, 300000, 1000000, 24, "h05",
         "ERROR: CGUIWheel::CreateNodesFromRange: A text of 300000 characters in PostfixString does not fit into the "
         "free memory; it is refused.\n", false},
        {"a fill of 300,000, which pads without a copy of itself", 0, 23, 300000, 1, 0, 500000, 24, "h05", "", false},
        {"one entry fits, the range does not", 0, 23, 1, 20000, 0, 1000000, 1, nullptr,
         "ERROR: CGUIWheel::CreateNodesFromRange: The range's 24 entries do not fit into the free memory.\n", false},
        {"a short prefix", 0, 23, 1, 1, 0, 1000000, 24, "h05", "", false},
        {"an entry that loses its text", 0, 23, 1, 1, 0, 1000000, 1, nullptr,
         "ERROR: CGUIWheel::CreateNodesFromRange: The range's 24 entries do not fit into the free memory.\n", true},
    };
    for (const auto& c : ckCases)
    {
        SCOPED_TRACE(c.pcName);
        CGUIWheel* pkWheel = c.bLosing ? new LosingWheel(m_pkRoot, 100, 40, 100, 400)
                                       : new CGUIWheel(m_pkRoot, 100, 40, 100, 400);
        pkWheel->SetOrientation(1);
        pkWheel->SetRange(c.iMin, c.iMax, 1);
        pkWheel->SetFormat(2, std::string(c.uiFill, '0').c_str(), std::string(c.uiPrefix, 'h').c_str(),
                           std::string(c.uiPostfix, 'm').c_str());
        LogLines kLog;
        kLog.m_vLines.reserve(4);
        {
            HeapBudgetGuard kHeap;
            HostHeap_SetBudget(HostHeap_GetBudget() - xPortGetFreeHeapSize() + c.uiFree);
            pkWheel->AdaptWheel();
        }
        EXPECT_EQ(c.kLine.empty() ? std::vector<std::string>() : std::vector<std::string>{c.kLine}, kLog.m_vLines);
        EXPECT_EQ(c.uiEntries, pkWheel->GetEntryCount());
        unsigned int uiWhole = 0;
        for (auto* pkNode = pkWheel->GetEntries().GetFirstNode(); pkNode; pkNode = pkNode->pNext)
        {
            const eC_String& kString = pkNode->value.kString;
            uiWhole += !kString.IsEmpty() && pkNode->value.pkText && pkNode->value.pkText->GetText() == kString;
        }
        EXPECT_EQ(c.uiEntries, uiWhole);
        if (c.pcPadded)
        {
            EXPECT_LE(0, pkWheel->SearchEntry("5"));
            const int iIndex = pkWheel->SearchEntry("5");
            auto* pkNode = pkWheel->GetEntries().GetFirstNode();
            for (int i = 0; pkNode && i < iIndex; ++i)
                pkNode = pkNode->pNext;
            EXPECT_EQ(c.pcPadded, pkNode ? ToStd(pkNode->value.kString) : std::string("none"));
        }
        delete pkWheel;
    }
}

// Words before numbers, numbers descending; the current entry stays current as
// entries come and go; the last one gone leaves the placeholder.
TEST_F(WheelTest, AddedAndDeletedEntries)
{
    CGUIWheel* pkWheel = new CGUIWheel(m_pkRoot, 100, 40, 100, 400);
    pkWheel->GetDataPoolConnector()->AddObserver(&m_kValues);
    for (const char* pcEntry : {"7", "apple", "-3", "pear", "12"})
        pkWheel->AddEntry(pcEntry, true);
    EXPECT_EQ((std::vector<std::string>{"pear", "apple", "12", "7", "-3"}), Entries(pkWheel));
    EXPECT_EQ("7", Current(pkWheel));
    EXPECT_EQ(3u, pkWheel->GetCurrentIndex());
    pkWheel->AddEntry("zebra", false);
    EXPECT_EQ("7", Current(pkWheel));
    EXPECT_EQ(4u, pkWheel->GetCurrentIndex());
    pkWheel->DeleteEntry("pear");
    EXPECT_EQ(3u, pkWheel->GetCurrentIndex());
    pkWheel->DeleteEntry("none");
    EXPECT_EQ(5u, pkWheel->GetEntryCount());
    pkWheel->DeleteEntry("7");
    EXPECT_EQ("zebra", Current(pkWheel));
    EXPECT_EQ(0u, pkWheel->GetCurrentIndex());
    for (const char* pcEntry : {"zebra", "apple", "12", "-3"})
        pkWheel->DeleteEntry(pcEntry);
    EXPECT_EQ((std::vector<std::string>{"Empty Range"}), Entries(pkWheel));
    EXPECT_EQ("Empty Range", Current(pkWheel));
    EXPECT_EQ((std::vector<std::string>{"7", "7", "7", "7", "7", "7", "zebra", "apple", "12", "-3", "Empty Range"}),
              m_kValues.m_vTexts);
    pkWheel->DeleteAllEntries();
    EXPECT_EQ("", Current(pkWheel));
    EXPECT_EQ(0u, pkWheel->GetCurrentIndex());
}

// The pixel mapping at the joins of a cycle, and its inverse.
TEST_F(WheelTest, PixelMapping)
{
    CGUIWheel* pkWheel = Make(0, 9, 1, "0");
    const struct
    {
        float fPixel;
        int iIndex, iCycle;
        float fOffset;
    } ckCases[] = {
        {-200.0f, 9, -1, 0.0f}, {200.0f, 9, 1, 0.0f}, {0.0f, 9, 0, 0.0f},     {199.5f, 0, 0, 19.5f},
        {-0.5f, 0, -1, 19.5f},  {45.0f, 7, 0, 5.0f},  {-415.0f, 0, -3, 5.0f},
    };
    for (const auto& c : ckCases)
    {
        SCOPED_TRACE(c.fPixel);
        int iIndex = -1;
        int iCycle = -9;
        float fOffset = -1.0f;
        pkWheel->PixelToIndexCycleOffset(c.fPixel, iIndex, iCycle, fOffset);
        EXPECT_EQ(c.iIndex, iIndex);
        EXPECT_EQ(c.iCycle, iCycle);
        EXPECT_FLOAT_EQ(c.fOffset, fOffset);
        EXPECT_FLOAT_EQ(c.fPixel, pkWheel->IndexCycleOffsetToPixel(iIndex, iCycle, fOffset));
    }
}

// Both layouts: the current entry stands centred with its own font and colour;
// the cyclic one starts as many entries back as half the visible ones.
TEST_F(WheelTest, Layouts)
{
    for (bool bCyclic : {true, false})
    {
        SCOPED_TRACE(bCyclic);
        CGUIWheel* pkWheel = new CGUIWheel(m_pkRoot, 10, 10, 300, 50);
        pkWheel->SetRange(0, 4, 1);
        pkWheel->SetCyclic(bCyclic);
        pkWheel->SetFonts(3, 4);
        pkWheel->SetColorProperty(CGUIWheel::INDEX_COLOR_ENTRY, 0xFF0000AAu);
        pkWheel->SetColorProperty(CGUIWheel::INDEX_COLOR_FOCUSSEDENTRY, GlobalProperty_t(-12));
        pkWheel->SetFocussedValue("2");
        pkWheel->AdaptWheel();
        EXPECT_EQ(3u, pkWheel->GetVisibleNodeCount());
        std::vector<int> kX;
        std::vector<FontResource_t> kFonts;
        std::vector<unsigned int> kColors;
        for (auto* pkNode = pkWheel->GetEntries().GetFirstNode(); pkNode; pkNode = pkNode->pNext)
        {
            kX.push_back(int(pkNode->value.pkText->GetRelXPos()));
            EXPECT_EQ(0, int(pkNode->value.pkText->GetRelYPos()));
            kFonts.push_back(pkNode->value.pkText->GetFont());
            unsigned int uiColor[4];
            pkNode->value.pkText->GetTextColor(uiColor[0], uiColor[1], uiColor[2], uiColor[3]);
            EXPECT_EQ(uiColor[0], uiColor[3]);
            kColors.push_back(uiColor[0]);
        }
        // Entries 4 3 2 1 0 with 2 current: centred at 150.
        if (bCyclic)
            EXPECT_EQ((std::vector<int>{-100, 0, 100, 200, 300}), kX);
        else
            EXPECT_EQ((std::vector<int>{-100, 0, 100, 200, 300}), kX);
        EXPECT_EQ((std::vector<FontResource_t>{3, 3, 4, 3, 3}), kFonts);
        EXPECT_EQ((std::vector<unsigned int>{0xFF0000AAu, 0xFF0000AAu, 0xFF000012u, 0xFF0000AAu, 0xFF0000AAu}),
                  kColors);
        // Scrolled to the last entry: the cyclic ring wraps the first entries behind it.
        pkWheel->ScrollTo(4u);
        kX.clear();
        for (auto* pkNode = pkWheel->GetEntries().GetFirstNode(); pkNode; pkNode = pkNode->pNext)
            kX.push_back(int(pkNode->value.pkText->GetRelXPos()));
        if (bCyclic)
            EXPECT_EQ((std::vector<int>{200, 300, -100, 0, 100}), kX);
        else
            EXPECT_EQ((std::vector<int>{-300, -200, -100, 0, 100}), kX);
        // The entries' boxes follow a new entry size.
        pkWheel->SetDefaultNodeSize(75, 50);
        pkWheel->AdjustSize();
        const CGUIText* pkText = pkWheel->GetEntries().GetFirstNode()->value.pkText;
        EXPECT_EQ(75, int(pkText->GetTextWidth()));
        EXPECT_EQ(50, int(pkText->GetTextHeight()));
        delete pkWheel;
    }
}

// A quick release flings: 200 px in 400 ms goes on by 140.625 px; a release 100 ms
// after the last move, or in the millisecond of the press, does not.
TEST_F(WheelTest, FlingAndSnap)
{
    const struct
    {
        unsigned int uiMoveAt, uiReleaseAt;
        int iTarget;
        const char* pcRest;
    } ckCases[] = {
        {390, 400, 32, "67"},
        {301, 400, 32, "67"},
        {300, 400, 39, "60"},
        {0, 0, 39, "60"},
    };
    for (const auto& c : ckCases)
    {
        SCOPED_TRACE(c.uiMoveAt);
        CGUIWheel* pkWheel = Make(0, 99, 1, "50");
        const unsigned int uiStart = m_kClock.Now();
        Pointer(EVENT_LEFT_BUTTON_DOWN, 150, 100);
        m_kClock.Advance(c.uiMoveAt);
        Pointer(EVENT_POINTER_MOVE, 150, 300);
        EXPECT_EQ("60", Current(pkWheel));
        m_kClock.Advance(c.uiReleaseAt - c.uiMoveAt);
        ASSERT_EQ(uiStart + c.uiReleaseAt, m_kClock.Now());
        Pointer(EVENT_LEFT_BUTTON_UP, 150, 300);
        EXPECT_EQ(c.iTarget, pkWheel->GetTargetState().iIndex);
        EXPECT_EQ(0, pkWheel->GetTargetState().iCycle);
        EXPECT_FLOAT_EQ(10.0f, pkWheel->GetTargetState().fOffset);
        Settle(pkWheel);
        EXPECT_EQ(c.pcRest, Current(pkWheel));
        EXPECT_FLOAT_EQ(10.0f, pkWheel->GetCurrentScrollPosForCurrentDirection());
        delete pkWheel;
    }
}

// A tap away from the centre leaves the wheel on its entry: the drag end that
// follows the click restarts the motion towards the current entry.
TEST_F(WheelTest, TapOffTheCentreStays)
{
    CGUIWheel* pkWheel = Make(0, 99, 1, "50");
    Tap(150, 295);
    EXPECT_TRUE(Moving(pkWheel));
    Settle(pkWheel);
    EXPECT_EQ("50", Current(pkWheel));
    EXPECT_TRUE(m_kValues.m_vTexts.empty());
    // The click alone brings the tapped entry, 55 px below the centre, up.
    pkWheel->DoClick(150, 295);
    Settle(pkWheel);
    EXPECT_EQ("47", Current(pkWheel));
}

// Ten entries at the first: the animation to the last takes one step back across
// the join and reports only the entry it ends on.
TEST_F(WheelTest, AnimatedScrollTakesTheShortWay)
{
    CGUIWheel* pkWheel = Make(0, 9, 1, "9");
    ASSERT_EQ(0u, pkWheel->GetCurrentIndex());
    pkWheel->ScrollToAnimated(9u);
    EXPECT_EQ(9, pkWheel->GetTargetState().iIndex);
    EXPECT_EQ(1, pkWheel->GetTargetState().iCycle);
    Settle(pkWheel);
    EXPECT_EQ(9u, pkWheel->GetCurrentIndex());
    EXPECT_EQ((std::vector<std::string>{"0"}), m_kValues.m_vTexts);
    // A string that names no entry goes to the first.
    pkWheel->ScrollToAnimated(eC_String("none"));
    Settle(pkWheel);
    EXPECT_EQ("9", Current(pkWheel));
    pkWheel->ScrollToAnimated(10u);
    EXPECT_FALSE(Moving(pkWheel));
    // Half the ring away exactly, the direct way is kept; one entry further, the
    // way round the join is shorter.
    CGUIWheel* pkOther = Make(0, 9, 1, "8");
    pkOther->ScrollToAnimated(6u);
    EXPECT_EQ(6, pkOther->GetTargetState().iIndex);
    EXPECT_EQ(0, pkOther->GetTargetState().iCycle);
    pkOther->ScrollToAnimated(7u);
    EXPECT_EQ(7, pkOther->GetTargetState().iIndex);
    EXPECT_EQ(1, pkOther->GetTargetState().iCycle);
}

// ScrollTo(N) stops a motion and centres the current entry; ScrollTo(N + 1) only
// stops it.
TEST_F(WheelTest, ScrollToPastTheEnd)
{
    for (unsigned int uiPast : {0u, 1u})
    {
        SCOPED_TRACE(uiPast);
        CGUIWheel* pkWheel = Make(0, 9, 1, "5");
        Pointer(EVENT_LEFT_BUTTON_DOWN, 150, 200);
        Pointer(EVENT_POINTER_MOVE, 150, 203);
        pkWheel->ScrollToAnimated(1u);
        ASSERT_TRUE(Moving(pkWheel));
        pkWheel->ScrollTo(10u + uiPast);
        EXPECT_FALSE(Moving(pkWheel));
        EXPECT_EQ("5", Current(pkWheel));
        EXPECT_FLOAT_EQ(uiPast ? 13.0f : 10.0f, pkWheel->GetCurrentScrollPosForCurrentDirection());
        Pointer(EVENT_LEFT_BUTTON_UP, 150, 203);
        delete pkWheel;
    }
}

// A non-cyclic wheel flung past its first entry runs there on the end curve in
// 750 ms; a move beyond an end is dropped.
TEST_F(WheelTest, NonCyclicEnds)
{
    CGUIWheel* pkWheel = Make(0, 9, 1, "5", false);
    Pointer(EVENT_LEFT_BUTTON_DOWN, 150, 200);
    m_kClock.Advance(20);
    Pointer(EVENT_POINTER_MOVE, 150, 260);
    EXPECT_EQ("8", Current(pkWheel));
    Pointer(EVENT_POINTER_MOVE, 150, 360);
    EXPECT_EQ("8", Current(pkWheel));
    Pointer(EVENT_LEFT_BUTTON_UP, 150, 260);
    EXPECT_EQ(0, pkWheel->GetTargetState().iIndex);
    EXPECT_FLOAT_EQ(750.0f, pkWheel->GetActiveDuration());
    Pass(750);
    EXPECT_EQ("9", Current(pkWheel));
    EXPECT_FLOAT_EQ(10.0f, pkWheel->GetCurrentScrollPosForCurrentDirection());
    EXPECT_TRUE(Moving(pkWheel));
    Pass(50);
    EXPECT_FALSE(Moving(pkWheel));
}

// A wheel without entries takes touches without moving or dividing by zero.
TEST_F(WheelTest, EmptyWheelIgnoresTouch)
{
    CGUIWheel* pkWheel = Make(0, 9, 1, "5");
    pkWheel->DeleteAllEntries();
    Pointer(EVENT_LEFT_BUTTON_DOWN, 150, 200);
    Pointer(EVENT_POINTER_MOVE, 150, 260);
    Pointer(EVENT_LEFT_BUTTON_UP, 150, 260);
    Tap(150, 300);
    EXPECT_FALSE(Moving(pkWheel));
    EXPECT_EQ(4u, pkWheel->GetCurrentIndex());
    EXPECT_FLOAT_EQ(10.0f, pkWheel->GetCurrentScrollPosForCurrentDirection());
}

// A value from outside scrolls unless the user drags this wheel.
TEST_F(WheelTest, SetValue)
{
    CGUIWheel* pkWheel = Make(0, 9, 1, "5");
    pkWheel->SetValue(CGUIValue(7));
    EXPECT_EQ("7", Current(pkWheel));
    pkWheel->SetAnimatedUpdate(true);
    pkWheel->SetValue(CGUIValue(3));
    EXPECT_TRUE(Moving(pkWheel));
    Settle(pkWheel);
    EXPECT_EQ("3", Current(pkWheel));
    Pointer(EVENT_LEFT_BUTTON_DOWN, 150, 200);
    pkWheel->SetValue(CGUIValue(8));
    EXPECT_FALSE(Moving(pkWheel));
    EXPECT_EQ("3", Current(pkWheel));
    Pointer(EVENT_LEFT_BUTTON_UP, 150, 200);
}

// A streamed wheel; a record beyond the entry limit is read whole and makes the
// placeholder, and fonts and images hold one request each, also after a failing
// record.
TEST_F(WheelTest, Streaming)
{
    CGUIWheel* pkWheel = new CGUIWheel(m_pkRoot, 0, 0, 10, 10);
    {
        MemoryStreamReader kReader;
        AddRecord(kReader, -10, 10, 2, "1e39");
        pkWheel->ReadFromStream();
    }
    EXPECT_EQ(11u, pkWheel->GetEntryCount());
    EXPECT_EQ("0", Current(pkWheel));
    EXPECT_FLOAT_EQ(10.0f, pkWheel->GetCurrentScrollPosForCurrentDirection());
    EXPECT_FLOAT_EQ(100.0f, pkWheel->GetEntryWidth());
    EXPECT_EQ(3, pkWheel->GetEntriesFont());
    EXPECT_EQ(4, pkWheel->GetFocussedEntryFont());
    EXPECT_EQ(0xFF112233u, pkWheel->GetColorValue(CGUIWheel::INDEX_COLOR_ENTRY));
    EXPECT_EQ(0xFF000013u, pkWheel->GetColorValue(CGUIWheel::INDEX_COLOR_FOCUSSEDENTRY));
    EXPECT_EQ(1u, Loads(2));
    {
        LogLines kLog;
        MemoryStreamReader kReader;
        AddRecord(kReader, 0, 10000, 1, "100", 4, 3);
        pkWheel->ReadFromStream();
        EXPECT_EQ(std::vector<std::string>{"ERROR: CGUIWheel::CreateNodesFromRange: The range makes 10001 entries, "
                                           "more than 10000.\n"},
                  kLog.m_vLines);
        EXPECT_EQ(std::vector<std::string>{"Empty Range"}, Entries(pkWheel));
        EXPECT_EQ(4, pkWheel->GetEntriesFont());
    }
    {
        // Breaks after the fonts.
        MemoryStreamReader kShort;
        kShort.Add("ClassVersion", 7);
        AddControlObjectRecord(kShort, CGUIRect(0, 0, 100, 100));
        kShort.AddTag("GUIWheel").Add("BackgroundImageID", 5);
        kShort.AddTag("NinePatchBorders").Add("Top", 1).Add("Bottom", 2).Add("Left", 3).Add("Right", 4);
        kShort.AddTag("/NinePatchBorders").Add("Orientation", 1u).Add("EasingType", 1).Add("EasingDuration", 4);
        kShort.Add("AnimatedUpdate", true).Add("EntriesFontID", 4);
        EXPECT_THROW(pkWheel->ReadFromStream(), CGUIStreamingException);
    }
    EXPECT_EQ(0, pkWheel->GetEntriesFont());
    EXPECT_EQ(0, pkWheel->GetBackgroundImage());
    EXPECT_EQ(1u, Unloads(2));
    EXPECT_EQ(1u, Loads(3));
    EXPECT_EQ(1u, Unloads(3));
    EXPECT_EQ(0u, Loads(5));
    delete pkWheel;
    EXPECT_EQ(CountOf("LoadFont 4"), CountOf("UnloadFont 4"));
    // A record that is read whole holds its image once.
    m_pkGfx->m_kLoads.clear();
    pkWheel = new CGUIWheel(m_pkRoot, 0, 0, 10, 10);
    MemoryStreamReader kReader;
    AddRecord(kReader, INT_MIN, INT_MAX, INT_MAX);
    pkWheel->ReadFromStream();
    EXPECT_EQ(3u, pkWheel->GetEntryCount());
    EXPECT_EQ(1u, TakeRequests(2));
}

namespace
{
// An entry of the plain model of the wheel's list: its string and who it is. It
// orders as the wheel's entries do, so the list's sort swaps the same entries.
struct ModelEntry_t
{
    eC_String kString;
    int iWho;
    bool operator<(const ModelEntry_t& kOther) const
    {
        return CGUIWheel::NodeInfo::CompareStrings(kString, kOther.kString) > 0;
    }
    bool operator>(const ModelEntry_t& kOther) const
    {
        return CGUIWheel::NodeInfo::CompareStrings(kString, kOther.kString) < 0;
    }
    bool operator==(const ModelEntry_t& kOther) const { return kString == kOther.kString; }
};

// What a wheel is made of by adds that search the current entry in the whole
// list, sort the whole list and lay out every entry, each time: the entries, the
// current one and the values reported.
struct WheelModel_t
{
    eC_TListDoubleLinked<ModelEntry_t> kEntries;
    int iCurrent = -1;  // who
    unsigned int uiIndex = 0;
    int iNext = 0;
    std::vector<std::string> kReported;

    // A sort drops the wheel's hold of its current entry: it is made current anew
    // and reported even where it stays.
    void MakeCurrent(const ListNode<ModelEntry_t>* pkNode, unsigned int uiAt, bool bLost = false)
    {
        if (pkNode->value.iWho == iCurrent && uiAt == uiIndex && !bLost)
            return;
        iCurrent = pkNode->value.iWho;
        uiIndex = uiAt;
        kReported.push_back(ToStd(pkNode->value.kString));
    }

    // The first entry with the string, and its index.
    void FindFirst(const eC_String& kString, bool bLost)
    {
        unsigned int uiAt = 0;
        for (const ListNode<ModelEntry_t>* pkNode = kEntries.GetFirstNode(); pkNode; pkNode = pkNode->pNext, ++uiAt)
            if (pkNode->value.kString == kString)
            {
                MakeCurrent(pkNode, uiAt, bLost);
                return;
            }
    }

    eC_String CurrentString() const
    {
        for (const ListNode<ModelEntry_t>* pkNode = kEntries.GetFirstNode(); pkNode; pkNode = pkNode->pNext)
            if (pkNode->value.iWho == iCurrent)
                return pkNode->value.kString;
        return eC_String();
    }

    void Add(const eC_String& kString, bool bSort)
    {
        const bool bHadCurrent = iCurrent >= 0;
        const eC_String kCurrent = CurrentString();
        kEntries.Add(ModelEntry_t{kString, iNext++});
        const bool bLost = bSort && kEntries.GetQuantity() >= 2;
        if (bSort)
            kEntries.Sort(true);
        if (bHadCurrent)
            FindFirst(kCurrent, bLost);
        else
        {
            // The first entry of a new wheel's list is taken up by its current
            // position as it comes, without a report.
            iCurrent = kEntries.GetFirstNode()->value.iWho;
            uiIndex = 0;
        }
    }

    void SetCurrent(unsigned int uiAt)
    {
        const ListNode<ModelEntry_t>* pkNode = kEntries.GetFirstNode();
        for (unsigned int i = 0; i < uiAt && pkNode; ++i)
            pkNode = pkNode->pNext;
        if (pkNode)
            MakeCurrent(pkNode, uiAt);
    }

    std::vector<std::string> Strings() const
    {
        std::vector<std::string> kOut;
        for (const ListNode<ModelEntry_t>* pkNode = kEntries.GetFirstNode(); pkNode; pkNode = pkNode->pNext)
            kOut.push_back(ToStd(pkNode->value.kString));
        return kOut;
    }
};

// An entry's text: place, font and colours.
std::string TextOf(const CGUIText& kEntry)
{
    char acText[120];
    std::snprintf(acText, sizeof(acText), "%a,%a f%d c%08x %gx%g; ", kEntry.GetRelXPos(), kEntry.GetRelYPos(),
                  kEntry.GetFont(), kEntry.GetColorValue(CGUIText::INDEX_COLOR_STANDARD), kEntry.GetTextWidth(),
                  kEntry.GetTextHeight());
    return acText;
}

// Every entry's text.
std::string Texts(const CGUIWheel& kWheel)
{
    std::string kText;
    for (const auto* pkNode = kWheel.GetEntries().GetFirstNode(); pkNode; pkNode = pkNode->pNext)
        kText += TextOf(*pkNode->value.pkText);
    return kText;
}

// The current entry's text, read through the current-entry iterator alone.
std::string CurrentText(const CGUIWheel& kWheel)
{
    const CGUIWheel::NodeSafeIter_t kCurrent = kWheel.GetCurrentNodeSafeIter();
    return kCurrent.GetNode() ? TextOf(*kCurrent.GetNode()->value.pkText) : "none";
}
}  // namespace

// Entries added one by one, sorted or not, with equal strings and equal numbers
// among them and the current entry chosen between the adds: the entries, the
// current entry and the values reported equal a plain model that searches and
// sorts the whole list at each add. The texts are placed, styled and sized as by
// a twin that lays out every entry right after each add, while the offset, the
// entry size, the colours and the fonts change between the adds; so is the
// current entry's text read first through the current-entry iterator.
TEST_F(WheelTest, AddingEntriesOneByOneEqualsSearchingSortingAndLayingOutAll)
{
    const char* const apcStrings[] = {"3", "12", "05", "5", "apple", "Apple", "-7", "b", "12", "zz"};
    for (bool bCyclic : {true, false})
        for (int iSorting : {0, 1, 2})
        {
            SCOPED_TRACE(std::string(bCyclic ? "cyclic" : "column") + " sorting " + std::to_string(iSorting));
            CGUIWheel* apkTwins[2];
            ValueRecorder akValues[2];
            for (int iTwin = 0; iTwin < 2; ++iTwin)
            {
                apkTwins[iTwin] = new CGUIWheel(m_pkRoot, 100, 40, 100, 200);
                apkTwins[iTwin]->SetOrientation(1);
                apkTwins[iTwin]->SetCyclic(bCyclic);
                apkTwins[iTwin]->SetDefaultNodeSize(100, 20);
                apkTwins[iTwin]->GetDataPoolConnector()->AddObserver(&akValues[iTwin]);
            }
            WheelModel_t kModel;
            std::mt19937 kRandom(static_cast<unsigned int>(31 + iSorting + (bCyclic ? 5 : 0)));
            for (int iStep = 0; iStep < 120; ++iStep)
            {
                // An add, then perhaps a change before anything reads the texts.
                const unsigned int uiThen = kRandom() % 8;
                const eC_String kString(apcStrings[kRandom() % 10]);
                // Sorting 0: never; 1: always, the numbers mostly rising; 2: now and then.
                const bool bSort = iSorting == 1 || (iSorting == 2 && kRandom() % 3 == 0);
                const eC_String kAdded = iSorting == 1 && kRandom() % 3 != 0 ? eC_String(iStep * 3) : kString;
                kModel.Add(kAdded, bSort);
                const unsigned int uiAt = kRandom() % kModel.kEntries.GetQuantity();
                for (CGUIWheel* pkTwin : apkTwins)
                {
                    pkTwin->AddEntry(kAdded, bSort);
                    if (pkTwin == apkTwins[1])
                        pkTwin->AdjustNodesRelativePositions();
                    if (uiThen == 0)
                        pkTwin->SetCurrentNode(uiAt);
                    else if (uiThen == 1)
                        pkTwin->SetCurrentScrollPosForCurrentDirection(static_cast<float>(iStep % 7));
                    else if (uiThen == 2)
                        pkTwin->SetColorProperty(CGUIWheel::INDEX_COLOR_ENTRY,
                                                 0xFF000000u + static_cast<unsigned int>(iStep));
                    else if (uiThen == 3)
                        pkTwin->SetDefaultNodeSize(100, static_cast<float>(20 + iStep % 3));
                }
                if (uiThen == 0)
                    kModel.SetCurrent(uiAt);
                // The current entry read first, through its iterator, is placed too.
                if (iStep % 4 == 1)
                {
                    ASSERT_EQ(CurrentText(*apkTwins[1]), CurrentText(*apkTwins[0])) << "step " << iStep;
                }
                if (iStep % 4 == 3)
                {
                    ASSERT_EQ(Texts(*apkTwins[1]), Texts(*apkTwins[0])) << "step " << iStep;
                }
                ASSERT_EQ(kModel.Strings(), Entries(apkTwins[0])) << "step " << iStep;
                ASSERT_EQ(kModel.uiIndex, apkTwins[0]->GetCurrentIndex()) << "step " << iStep;
                ASSERT_EQ(kModel.kReported, akValues[0].m_vTexts) << "step " << iStep;
            }
            // A font changed after an add shows with the next layout, as drawing
            // makes it.
            for (CGUIWheel* pkTwin : apkTwins)
            {
                pkTwin->AddEntry("last", false);
                if (pkTwin == apkTwins[1])
                    pkTwin->AdjustNodesRelativePositions();
                pkTwin->SetFonts(4, 3);
            }
            EXPECT_EQ(Texts(*apkTwins[1]), Texts(*apkTwins[0]));
            m_pkGfx->RedrawGUI();
            EXPECT_EQ(Texts(*apkTwins[1]), Texts(*apkTwins[0]));
            for (CGUIWheel* pkTwin : apkTwins)
                delete pkTwin;
        }
}
