#include "controls/GUIOnscreenKeyboardLayout.h"

#include "comps/eC/code/GUIException.h"
#include "tests/support/HeapBudgetGuard.h"
#include "tests/support/KeyboardLayoutFiles.h"
#include "tests/support/LogLines.h"
#include "tests/support/MemoryStreamReader.h"
#include "tests/support/MemoryStreamWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
typedef CGUIOnscreenKeyboardLayout Layout;
typedef std::vector<std::string> Strings;

const std::string kRefused = "ERROR: CGUIOnscreenKeyboardLayout::ReadFromStream: ";

// Two pages: a lower-case page whose keys have sub keys (five, six, and one
// without a label), and a second lower-case page; then a page of type 9.
std::vector<LayoutPage> SubKeyPages()
{
    const std::vector<LayoutKey> vFive = {{1, "b", 0x62, 1, {}}, {1, "c", 0x63, 1, {}}, {1, "d", 0x64, 1, {}},
                                          {1, "e", 0x65, 1, {}}, {1, "", 0x41, 1, {}}};
    std::vector<LayoutKey> vSix = vFive;
    vSix.push_back({2, "g", 0x67, 1, {}});
    return {
        {1, {{{3, "a", 0x61, 2, vFive}, {1, "", 0x41, 1, {}}}, {{1, "x", 0x78, 3, vSix}}, {}}},
        {1, {{{1, "q", 0x71, 1, {}}}}},
        {9, {}},
    };
}

const char* const ckSubKeyModel =
    "page type 1\n"
    " row weight 3\n"
    "  key type 3 \"a\" code 97 weight 2\n"
    "   sub rows 1\n"
    "   sub type 1 \"b\" code 98 weight 1\n"
    "   sub type 1 \"c\" code 99 weight 1\n"
    "   sub type 1 \"d\" code 100 weight 1\n"
    "   sub type 1 \"e\" code 101 weight 1\n"
    "   sub type 1 \"A\" code 65 weight 1\n"
    "  key type 1 \"A\" code 65 weight 1\n"
    " row weight 3\n"
    "  key type 1 \"x\" code 120 weight 3\n"
    "   sub rows 2\n"
    "   sub type 1 \"b\" code 98 weight 1\n"
    "   sub type 1 \"c\" code 99 weight 1\n"
    "   sub type 1 \"d\" code 100 weight 1\n"
    "   sub type 1 \"e\" code 101 weight 1\n"
    "   sub type 1 \"A\" code 65 weight 1\n"
    "   sub type 2 \"g\" code 103 weight 1\n"
    " row weight 0\n"
    "page type 1\n"
    " row weight 1\n"
    "  key type 1 \"q\" code 113 weight 1\n"
    "page type 9\n";
}  // namespace

// A version 2 file in either form gives the same model: labels, codes, weights,
// sub-key sets of one row up to five keys and two from six, an empty label shown
// as its code, a key keeping its own type; FindPage finds the first page of a
// type and leaves the index alone when there is none.
TEST(GUIOnscreenKeyboardLayoutTest, Version2BuildsTheSameModelFromBothForms)
{
    for (bool bBinary : {false, true})
    {
        SCOPED_TRACE(bBinary ? "binary" : "XML");
        Layout kLayout;
        ReadLayout(kLayout, LayoutVersion2(bBinary, SubKeyPages()), bBinary);
        EXPECT_EQ(ckSubKeyModel, DescribeLayout(kLayout));
        unsigned char ubIndex = 7;
        EXPECT_TRUE(kLayout.FindPage(Layout::PAGE_LOWERCASE, ubIndex));
        EXPECT_EQ(0u, ubIndex);
        EXPECT_FALSE(kLayout.FindPage(Layout::PAGE_NUMERIC, ubIndex));
        EXPECT_EQ(0u, ubIndex);
        EXPECT_TRUE(kLayout.FindPage(static_cast<Layout::KeyboardPageType_t>(9), ubIndex));
        EXPECT_EQ(2u, ubIndex);
        EXPECT_EQ(nullptr, kLayout.GetPage(3));
        ASSERT_NE(nullptr, kLayout.GetPage(2));
    }
}

// "Version" 1 reads four groups, 0 is refused with an empty layout (what was there
// before is gone), and every other value, negative ones too, reads version 2.
TEST(GUIOnscreenKeyboardLayoutTest, TheVersionChoosesTheReader)
{
    const std::vector<LayoutPage> vOnePage = {{3, {{{1, "7", 0x37, 1, {}}}}}};
    const std::string kVersion2Model = "page type 3\n row weight 1\n  key type 1 \"7\" code 55 weight 1\n";
    struct Case
    {
        int iVersion;
        std::string kModel;
        Strings vLog;
    };
    const Case ckCases[] = {
        {1, "page type 2\npage type 1\npage type 3\npage type 4\n", {}},
        {0, "",
         {"ERROR: CGUIOnscreenKeyboard::LoadLayout: Invalid file contents. Please select valid keyboard-layout.\n"}},
        {2, kVersion2Model, {}},
        {3, kVersion2Model, {}},
        {-1, kVersion2Model, {}},
    };
    for (bool bBinary : {false, true})
    {
        for (const Case& kCase : ckCases)
        {
            SCOPED_TRACE(std::to_string(kCase.iVersion) + (bBinary ? " binary" : " XML"));
            Layout kLayout;
            ReadLayout(kLayout, LayoutVersion2(bBinary, vOnePage), bBinary);
            LogLines kLog;
            const std::string kFile = kCase.iVersion == 1 ? LayoutVersion1(bBinary, {})
                                                          : LayoutVersion2(bBinary, vOnePage, kCase.iVersion);
            ReadLayout(kLayout, kFile, bBinary);
            EXPECT_EQ(kCase.kModel, DescribeLayout(kLayout));
            EXPECT_EQ(kCase.vLog, kLog.m_vLines);
        }
    }
}

// Version 1: the reserved words make special and page keys, anything else
// (lower-case "space" too) a character key of its first unit; a row's weight is
// its key count.
TEST(GUIOnscreenKeyboardLayoutTest, Version1ReservedWords)
{
    const std::vector<std::vector<LayoutGroupRow>> vGroups = {
        {{0.5f, {"SPACE", "ENTER", "BACK"}}},
        {{1.0f, {"abc", "ABC", "123", "SYM"}}, {0.8f, {"space", "", "\xC3\xA9t"}}},
    };
    const std::string kModel =
        "page type 2\n"
        " row weight 3\n"
        "  key type 2 \"Space\" code 32 weight 1\n"
        "  key type 2 \"\xE2\x8F\x8E\" code 13 weight 1\n"
        "  key type 2 \"\xE2\x8C\xAB\" code 8 weight 1\n"
        "page type 1\n"
        " row weight 4\n"
        "  key type 5 \"abc\" code 0 weight 1\n"
        "  key type 4 \"ABC\" code 0 weight 1\n"
        "  key type 6 \"123\" code 0 weight 1\n"
        "  key type 7 \"SYM\" code 0 weight 1\n"
        " row weight 3\n"
        "  key type 1 \"space\" code 115 weight 1\n"
        "  key type 1 \"\" code 0 weight 1\n"
        "  key type 1 \"\xC3\xA9t\" code 233 weight 1\n"
        "page type 3\n"
        "page type 4\n";
    for (bool bBinary : {false, true})
    {
        SCOPED_TRACE(bBinary ? "binary" : "XML");
        Layout kLayout;
        ReadLayout(kLayout, LayoutVersion1(bBinary, vGroups), bBinary);
        EXPECT_EQ(kModel, DescribeLayout(kLayout));
    }
}

// Rows share the height equally from the top; keys share the width by weight from
// the left. A key of weight 0, and every key of a row whose weights sum to 0, gets
// an empty, invalid rectangle, never a NaN or infinite one. A size of 0 keeps the
// size before.
TEST(GUIOnscreenKeyboardLayoutTest, KeyRectanglesFollowTheWeights)
{
    const std::vector<LayoutPage> vPages = {
        {1, {{{1, "a", 0x61, 1, {}}, {1, "b", 0x62, 2, {}}, {1, "c", 0x63, 1, {}}},
             {{1, "d", 0x64, 3, {}}, {1, "e", 0x65, 0, {}}, {1, "f", 0x66, 1, {}}},
             {{1, "g", 0x67, 0, {}}, {1, "h", 0x68, 0, {}}}}},
        {2, {{{1, "i", 0x69, 255, {}}}}},
    };
    Layout kLayout;
    ReadLayout(kLayout, LayoutVersion2(false, vPages), false);
    kLayout.CalcKeyRects(400.0f, 0.0f);
    kLayout.CalcKeyRects(0.0f, 150.0f);
    EXPECT_EQ(400.0f, kLayout.GetWidth());
    EXPECT_EQ(150.0f, kLayout.GetHeight());
    struct Expected
    {
        unsigned int uiPage, uiRow, uiKey;
        float fX1, fY1, fX2, fY2;
        bool bValid;
    };
    const Expected ckKeys[] = {
        {0, 0, 0, 0, 0, 100, 50, true},     {0, 0, 1, 100, 0, 300, 50, true},
        {0, 0, 2, 300, 0, 400, 50, true},   {0, 1, 0, 0, 50, 300, 100, true},
        {0, 1, 1, 300, 50, 300, 100, false}, {0, 1, 2, 300, 50, 400, 100, true},
        {0, 2, 0, 0, 100, 0, 150, false},   {0, 2, 1, 0, 100, 0, 150, false},
        {1, 0, 0, 0, 0, 400, 150, true},
    };
    for (const Expected& kKey : ckKeys)
    {
        SCOPED_TRACE(std::to_string(kKey.uiPage) + "/" + std::to_string(kKey.uiRow) + "/" +
                     std::to_string(kKey.uiKey));
        const CGUIRect& kRect = kLayout.GetPage(kKey.uiPage)->kRows[kKey.uiRow]->kKeys[kKey.uiKey]->kRect;
        EXPECT_EQ(kKey.fX1, kRect.GetX1());
        EXPECT_EQ(kKey.fY1, kRect.GetY1());
        EXPECT_EQ(kKey.fX2, kRect.GetX2());
        EXPECT_EQ(kKey.fY2, kRect.GetY2());
        EXPECT_EQ(kKey.bValid, kRect.IsValid());
    }
    const CGUIRect& kRow = kLayout.GetPage(0)->kRows[2]->kRect;
    EXPECT_EQ(0.0f, kRow.GetX1());
    EXPECT_EQ(100.0f, kRow.GetY1());
    EXPECT_EQ(400.0f, kRow.GetX2());
    EXPECT_EQ(150.0f, kRow.GetY2());
    EXPECT_EQ(1u, kLayout.GetPage(1)->ubIndex);
}

// A layout written to a stream writer reads back equal, version 1 pages included.
TEST(GUIOnscreenKeyboardLayoutTest, WrittenLayoutReadsBackEqual)
{
    for (bool bVersion1 : {false, true})
    {
        Layout kLayout;
        ReadLayout(kLayout,
                   bVersion1 ? LayoutVersion1(false, {{{1.0f, {"SPACE", "q"}}}, {}, {{1.0f, {"1"}}}})
                             : LayoutVersion2(false, SubKeyPages()),
                   false);
        MemoryStreamWriter kWriter;
        kLayout.WriteToStream(false);
        MemoryStreamReader kReader(kWriter.GetEntries());
        Layout kRead;
        kRead.ReadFromStream();
        EXPECT_EQ(DescribeLayout(kLayout), DescribeLayout(kRead));
        EXPECT_EQ(0u, kReader.GetRemaining());
    }
}

// Counts that the bytes left cannot hold, and rows whose weights pass 255, are
// refused before they size or drive anything; the pages completed before stay.
// The heap is kept small, so that a count taken on trust would run it dry
// instead of ending in the line expected.
TEST(GUIOnscreenKeyboardLayoutTest, ImpossibleCountsAndWeightsAreRefused)
{
    const LayoutPage kGood = {3, {{{1, "7", 0x37, 1, {}}}}};
    const std::string kGoodModel = "page type 3\n row weight 1\n  key type 1 \"7\" code 55 weight 1\n";
    // A row of uiWritten characters that claims uiChars.
    auto Version1Row = [](bool bBinary, uint32_t uiChars, uint32_t uiWritten = 1) {
        LayoutFileWriter kFile(bBinary);
        kFile.Tag("KeyboardLayout").Int("Version", 1).Tag("Group").UInt("RowCount", 1).Tag("Row");
        kFile.Float("RowWidth", 1.0f).UInt("CharCount", uiChars);
        for (uint32_t i = 0; i < uiWritten; ++i)
            kFile.String("Char", "a");
        kFile.Tag("/Row");
        return kFile.Text();
    };
    auto Version2Counts = [](bool bBinary, uint32_t uiPages, uint32_t uiRows, uint32_t uiKeys,
                                   uint32_t uiSubKeys) {
        LayoutFileWriter kFile(bBinary);
        kFile.Tag("KeyboardLayout").Int("Version", 2).UInt("Pages", uiPages);
        kFile.Tag("Page").UInt("Type", 3).UInt("Rows", 1).Tag("Row").UInt("NumKeys", 1);
        kFile.Tag("Key").UInt("Type", 1).String("String", "7").Hex("Code", 0x37).UByte("Weight", 1);
        kFile.UInt("NumSubKeys", 0).Tag("/Key").Tag("/Row").Tag("/Page");
        kFile.Tag("Page").UInt("Type", 1).UInt("Rows", uiRows).Tag("Row").UInt("NumKeys", uiKeys);
        kFile.Tag("Key").UInt("Type", 1).String("String", "k").Hex("Code", 0x6B).UByte("Weight", 1);
        kFile.UInt("NumSubKeys", uiSubKeys).Tag("SubKey").UInt("Type", 1).String("String", "s");
        kFile.Hex("Code", 0x73).Tag("/SubKey");
        return kFile.Text();
    };
    struct Case
    {
        const char* pcName;
        std::string kXML, kBinary;
        std::string kModel;
        const char* pcLog;
    };
    const Case ckCases[] = {
        {"CharCount -1", Version1Row(false, 0xFFFFFFFFu), Version1Row(true, 0xFFFFFFFFu), "",
         "Count 4294967295 does not fit"},
        {"CharCount 0x40000001", Version1Row(false, 0x40000001u), Version1Row(true, 0x40000001u), "",
         "Count 1073741825 does not fit"},
        {"CharCount 256", Version1Row(false, 256, 256), Version1Row(true, 256, 256), "",
         "Row weights add up to 256, more than 255.\n"},
        {"Pages 0xFFFFFFFF", Version2Counts(false, 0xFFFFFFFFu, 1, 1, 1), Version2Counts(true, 0xFFFFFFFFu, 1, 1, 1),
         "", "Count 4294967295 does not fit"},
        {"Rows", Version2Counts(false, 2, 0x7FFFFFFFu, 1, 1), Version2Counts(true, 2, 0x7FFFFFFFu, 1, 1), kGoodModel,
         "Count 2147483647 does not fit"},
        {"NumKeys", Version2Counts(false, 2, 1, 0x40000001u, 1), Version2Counts(true, 2, 1, 0x40000001u, 1),
         kGoodModel, "Count 1073741825 does not fit"},
        {"NumSubKeys", Version2Counts(false, 2, 1, 1, 0xFFFFFFFFu), Version2Counts(true, 2, 1, 1, 0xFFFFFFFFu),
         kGoodModel, "Count 4294967295 does not fit"},
        {"Weights 256", LayoutVersion2(false, {kGood, {1, {{{1, "a", 0x61, 255, {}}, {1, "b", 0x62, 1, {}}}}}}),
         LayoutVersion2(true, {kGood, {1, {{{1, "a", 0x61, 255, {}}, {1, "b", 0x62, 1, {}}}}}}), kGoodModel,
         "Row weights add up to 256, more than 255.\n"},
    };
    for (const Case& kCase : ckCases)
    {
        for (bool bBinary : {false, true})
        {
            SCOPED_TRACE(std::string(kCase.pcName) + (bBinary ? " binary" : " XML"));
            Layout kLayout;
            LogLines kLog;
            // Checked once the budget is restored: a failing check's message needs the heap.
            bool bRefused = false;
            {
                HeapBudgetGuard kHeap;
                HostHeap_SetBudget(HostHeap_GetBudget() - xPortGetFreeHeapSize() + 256 * 1024);
                try
                {
                    ReadLayout(kLayout, bBinary ? kCase.kBinary : kCase.kXML, bBinary);
                }
                catch (const CGUIStreamingException&)
                {
                    bRefused = true;
                }
            }
            EXPECT_TRUE(bRefused);
            EXPECT_EQ(kCase.kModel, DescribeLayout(kLayout));
            ASSERT_EQ(1u, kLog.m_vLines.size());
            EXPECT_EQ(0u, kLog.m_vLines[0].find(kRefused + kCase.pcLog)) << kLog.m_vLines[0];
        }
    }
}

// A tag that does not match ends the XML file; the pages read before stay, the
// page in progress is dropped.
TEST(GUIOnscreenKeyboardLayoutTest, ABrokenFileKeepsTheCompletedPages)
{
    std::string kFile = LayoutVersion2(false, {{3, {{{1, "7", 0x37, 1, {}}}}}, {1, {{{1, "a", 0x61, 1, {}}}}}});
    const size_t uiLastRow = kFile.rfind("</Row>");
    kFile.replace(uiLastRow, 6, "</Rows>");
    Layout kLayout;
    EXPECT_THROW(ReadLayout(kLayout, kFile, false), CGUIStreamingException);
    EXPECT_EQ("page type 3\n row weight 1\n  key type 1 \"7\" code 55 weight 1\n", DescribeLayout(kLayout));
}
