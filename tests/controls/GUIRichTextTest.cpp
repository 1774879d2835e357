#include "Include/Core/Control/GUIRichText.h"

#include "resources/GUIStandardFactory.h"
#include "tests/support/HeapBudgetGuard.h"
#include "tests/support/MemoryStreamReader.h"
#include "tests/support/TextFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
typedef std::vector<std::string> Runs_t;

// A run as "text|font|style|breaks" (and "|#colour" when it differs from the
// text's standard colour, "|nobr" when it must not be broken).
std::string RunOf(const CGUIRichText::CRichTextFragment& kRun, unsigned int uiStandard)
{
    std::string kResult = Utf8Of(&kRun.kText) + "|" + std::to_string(kRun.eFont) + "|" +
                          std::to_string(kRun.ubStyle) + "|" + std::to_string(kRun.uiLineBreaks);
    if (kRun.auiColors[0] != uiStandard)
    {
        char acColor[16];
        std::snprintf(acColor, sizeof(acColor), "|#%08X", kRun.auiColors[0]);
        kResult += acColor;
        for (unsigned int i = 1; i < 4; ++i)
            if (kRun.auiColors[i] != kRun.auiColors[0])
                kResult += "|colours differ";
    }
    if (!kRun.bBreakable)
        kResult += "|nobr";
    return kResult;
}

Runs_t RunsOf(const CGUIRichText::FragmentList_t& kRuns, unsigned int uiStandard = 0xFF102030u)
{
    Runs_t kResult;
    for (ListNode<CGUIRichText::CRichTextFragment>* pkNode = kRuns.GetFirstNode(); pkNode; pkNode = pkNode->pNext)
        kResult.push_back(RunOf(pkNode->value, uiStandard));
    return kResult;
}

// Laid-out runs as "line:text".
Runs_t PlacedOf(const CGUIRichText& kText)
{
    Runs_t kResult;
    for (ListNode<CGUIRichText::CRichTextFragment>* pkNode = kText.GetLayoutFragments().GetFirstNode(); pkNode;
         pkNode = pkNode->pNext)
        kResult.push_back(std::to_string(pkNode->value.uiLine) + ":" + Utf8Of(&pkNode->value.kText));
    return kResult;
}

std::vector<float> WidthsOf(const CGUIRichText& kText)
{
    const eC_TArray<float>& kWidths = kText.GetLineWidths();
    return std::vector<float>(kWidths.GetArray(), kWidths.GetArray() + kWidths.GetQuantity());
}
}  // namespace

// Every character is 10 px wide and 12 high (TextFixture); the holder is 200 x 40
// at (100, 50). Fonts 3 (normal) to 6 are registered; the rich texts use 4 for
// bold, 5 for italic and 6 for both.
class GUIRichText : public TextFixture
{
protected:
    void SetUp() override
    {
        TextFixture::SetUp();
        CGUIResourceManager& kResources = CGUIComponentManager::GetInstance().GetResourceManager();
        kResources.RegisterFontResource("Five.ttf", 5, 12, CFntWrap::FNT_NORMAL, false);
        kResources.RegisterFontResource("Six.ttf", 6, 12, CFntWrap::FNT_NORMAL, false);
    }

    CGUIRichText* Rich(const char* pcText, float fWidth = 200, float fHeight = 40, bool bSingleLine = false)
    {
        CGUIRichText* pkText = new CGUIRichText(m_pkHolder, eC_String(pcText), 0, 0, bSingleLine);
        pkText->SetRichFonts(3, 4, 5, 6);
        pkText->SetTextWidth(fWidth);
        pkText->SetTextHeight(fHeight);
        Hold(pkText);
        return pkText;
    }
};

// The markup becomes runs with the fonts, styles, colours and breaks of the tags
// open around them; unmatched closing tags are logged once each.
TEST_F(GUIRichText, MarkupBecomesStyledRuns)
{
    const std::string kClosing = "ERROR: CGUIRichText::ParseTextToRich: Closing tag /";
    std::string kFlood = "x";
    for (unsigned int i = 0; i < 1000; ++i)
        kFlood += "</b>";
    const struct
    {
        const char* pcText;
        Runs_t kRuns;
        std::string kLog;
    } ckCases[] = {
        {"a<b>b</b>c", {"a|3|0|0", "b|4|4|0", "c|3|0|0"}, ""},
        {"<b><i>x</i></b>", {"x|6|5|0"}, ""},
        {"<i><b>x</b></i>", {"x|6|5|0"}, ""},
        {"<u>u</u><nobr>n o</nobr>", {"u|3|2|0", "n o|3|0|0|nobr"}, ""},
        {"<color0xFFFF0000>r</color0xFFFF0000>", {"r|3|0|0|#FFFF0000"}, ""},
        {"<colorFF0000>r", {"r|3|0|0|#00FF0000"}, ""},
        {"<colorxyz>r", {"r|3|0|0"}, ""},
        // Nested colours: the outermost wins.
        {"<color0xFF00FF00><color0xFF0000FF>g", {"g|3|0|0|#FF00FF00"}, ""},
        {"<ol><li>a</li><li>b</li></ol>", {"1. a|3|0|0", "2. b|3|0|1", "|3|0|1"}, ""},
        {"<ul><li>x</li></ul>", {"* x|3|0|0", "|3|0|1"}, ""},
        // A list opened again after one closed begins its first item with its sign,
        // whatever number the item before it had.
        {"<ul><li>x</li></ul><ul><li>y</li></ul>", {"* x|3|0|0", "* y|3|0|2", "|3|0|1"}, ""},
        {"x</b>", {"x|3|0|0"}, kClosing + "b found. But it wasn't opened before!\n"},
        // One line a parse, however many closing tags were never opened.
        {"x</b></i></b>", {"x|3|0|0"},
         kClosing + "b found. But it wasn't opened before! (and 2 more unmatched closing tags)\n"},
        {"</u>a<b>b</b></b>", {"a|3|0|0", "b|4|4|0"},
         kClosing + "u found. But it wasn't opened before! (and 1 more unmatched closing tag)\n"},
        {kFlood.c_str(), {"x|3|0|0"},
         kClosing + "b found. But it wasn't opened before! (and 999 more unmatched closing tags)\n"},
        {"a<br/>b", {"a|3|0|0", "b|3|0|0"}, kClosing + "r/ found. But it wasn't opened before!\n"},
        {"a<br>b<br><br>c", {"a|3|0|0", "b|3|0|1", "c|3|0|2"}, ""},
        {"two  \n  words ", {"two words|3|0|0"}, ""},
        // A single blank at either end goes, with nothing else to preformat.
        {" lead", {"lead|3|0|0"}, ""},
        {"trail ", {"trail|3|0|0"}, ""},
        {"a<b", {"a|3|0|0", "|4|4|0"}, ""},
        {"<x>y</x>", {"y|3|0|0"}, ""},
    };
    for (const auto& kCase : ckCases)
    {
        SCOPED_TRACE(std::string(kCase.pcText).substr(0, 40));
        CGUIRichText kText(m_pkHolder, eC_String(""), 0, 0, false);
        kText.SetRichFonts(3, 4, 5, 6);
        const std::string kParseLog = LogOf([&]() { kText.SetTextString(kCase.pcText); });
        EXPECT_EQ(kCase.kRuns, RunsOf(kText.GetParsedFragments()));
        EXPECT_EQ(kCase.kLog, kParseLog);
    }
}

// Tag strings of a record may be empty or longer than one character: parsing
// ends, and each delimiter still counts as one character.
TEST_F(GUIRichText, OddTagStringsStillEnd)
{
    const struct
    {
        CGUIRichText::Tag_t eTag;
        const char* pcValue;
        const char* pcText;
        Runs_t kRuns;
    } ckCases[] = {
        {CGUIRichText::TAG_OPENING, "", "a<b>c", {"a<b>c|3|0|0"}},
        {CGUIRichText::TAG_CLOSING, "", "a<b>c", {"a|3|0|0", "|3|0|0"}},
        {CGUIRichText::TAG_FINISHED, "", "<b>x</b>y", {"x|4|4|0", "y|4|4|0"}},
        {CGUIRichText::TAG_OPENING, "[[", "[[b>x", {"x|3|0|0"}},
        {CGUIRichText::TAG_COLOR, "c", "<c>x", {"x|3|0|0"}},
        {CGUIRichText::TAG_COLOR, "", "<b>x", {"x|4|4|0"}},
        {CGUIRichText::TAG_BOLD, "", "<>x", {"x|4|4|0"}},
    };
    for (const auto& kCase : ckCases)
    {
        SCOPED_TRACE(std::string(kCase.pcValue) + " " + kCase.pcText);
        CGUIRichText kText(m_pkHolder, eC_String(kCase.pcText), 0, 0, false);
        kText.SetRichFonts(3, 4, 5, 6);
        LogOf([&]() { kText.SetTag(kCase.eTag, kCase.pcValue); });
        EXPECT_EQ(kCase.kRuns, RunsOf(kText.GetParsedFragments()));
    }
}

// Lines break at blanks, a list item's wrapped line hangs under its text, runs
// that must not break move whole or are cut, and the room running out ends the
// last line in an ellipsis.
TEST_F(GUIRichText, RunsBreakIntoLinesWithinTheBox)
{
    const std::string kLong(300, 'c');
    const std::string kLongMarkup = "ab<b>" + kLong + "</b>";
    const struct
    {
        const char* pcText;
        float fWidth;
        float fHeight;
        bool bSingleLine;
        Runs_t kPlaced;
        std::vector<float> kWidths;
        bool bCut;
    } ckCases[] = {
        {"ab<b>cd</b>ef", 200, 40, false, {"0:ab", "0:cd", "0:ef"}, {60}, false},
        {"aaaa bbbb cccc dddd eeee ffff gggg hhhh iiii jjjj", 100, 36, false,
         {"0:aaaa bbbb ", "1:cccc dddd ", "2:eeee ff..."}, {100, 100, 100}, true},
        {"aaaa <nobr>bbbb cc</nobr>", 100, 40, false, {"0:aaaa ", "1:bbbb cc"}, {50, 70}, false},
        {"<nobr>aaaabbbbccccdddd</nobr>", 100, 40, false, {"1:aaaabbb..."}, {0, 100, 0}, true},
        {"<ol><li>aaaa bbbb cccc</li></ol>", 100, 48, false, {"0:1. aaaa ", "1:bbbb ", "2:cccc"}, {85, 85, 75, 0}, false},
        // The list's closing line break finds no room.
        {"<ol><li>aaaa bbbb cccc</li></ol>", 100, 36, false, {"0:1. aaaa ", "1:bbbb ", "2:cccc"}, {85, 85, 75}, true},
        {"<ul><li>aaaa bbbb</li></ul>", 80, 40, false, {"0:* aaaa ", "1:bbbb"}, {75, 65, 0}, false},
        {"aaaa bbbb cccc", 80, 40, true, {"0:aaaa ..."}, {80}, true},
        {"a<br>b", 100, 40, true, {"0:a", "1:b"}, {10, 10}, false},
        {"abcdefghijkl", 40, 40, false, {"0:abcd", "1:efgh", "2:ijkl"}, {40, 40, 40}, false},
        // A word that does not fit after a run moves to the next line when a line
        // of its own holds it with room to spare, and is broken where it stands
        // when it needs the whole line or more.
        {"ab<b>cdefghi</b>", 80, 40, false, {"0:ab", "1:cdefghi"}, {20, 70}, false},
        {"ab<b>cdefghij</b>", 80, 40, false, {"0:ab", "0:cdefgh", "1:ij"}, {80, 20}, false},
        {"ab<b>cdefghijk</b>", 80, 40, false, {"0:ab", "0:cdefgh", "1:ijk"}, {80, 30}, false},
        // The same for words too long to be measured whole.
        {kLongMarkup.c_str(), 3001, 40, false, {"0:ab", "1:" + kLong}, {20, 3000}, false},
        // (The search by halving stops at 296 of the 298 characters that fit.)
        {kLongMarkup.c_str(), 3000, 40, false, {"0:ab", "0:" + kLong.substr(4), "1:cccc"}, {2980, 40}, false},
        // A run breaks after a blank at its first position, as it starts in the
        // middle of a line, and after a first blank just past what fits.
        {"aaa<b> bbbbbbb</b>", 80, 40, false, {"0:aaa", "0: ", "1:bbbbbbb"}, {40, 70}, false},
        {"aa<b>bbbbbb cc</b>", 80, 40, false, {"0:aa", "0:bbbbbb ", "1:cc"}, {90, 20}, false},
        // A run's leading blank goes after a run that ended in one.
        {"aaaa <b> bbbb</b>", 200, 40, false, {"0:aaaa ", "0:bbbb"}, {90}, false},
        // The runs after one that moved to a line of its own share that line, which
        // hangs under the item's text as the item's other lines do.
        {"<ul><li>aaaa <nobr>bbbb</nobr> cc</li></ul>", 80, 60, false, {"0:* aaaa ", "1:bbbb", "1: ", "2:cc"},
         {75, 75, 45, 0}, false},
        // A run moved to a line of its own is cut to what the line leaves after its
        // indent (a line it left keeps only the indent it was given).
        {"<ul><li>aaaa <nobr>bbbbbbb</nobr></li></ul>", 80, 60, false, {"0:* aaaa ", "1:bb..."}, {75, 75, 0, 0},
         true},
        {"<ul><li><nobr>aaaaaaaaaa</nobr></li></ul>", 80, 60, false, {"1:* aa..."}, {5, 75, 0, 0}, true},
        // A run that moved on from a line narrower than a glyph is broken on the next.
        {"a<b>bc</b>", 5, 40, false, {"0:a", "1:b", "2:..."}, {10, 10, 30}, true},
        // A run left empty by its dropped blank goes wherever it stands, the first
        // too; a text of blanks and tags only lays out nothing.
        {"<ul>\n  <li>Espresso</li>\n  <li>Latte</li>\n</ul>", 200, 60, false,
         {"1:* Espresso", "1: ", "2:* Latte", "2: "}, {0, 115, 85, 0}, false},
        {"<b> </b>Hello", 200, 40, false, {"0:Hello"}, {50}, false},
        {"<u> </u><b>Price</b> 2 EUR", 200, 40, false, {"0:Price", "0: 2 EUR"}, {110}, false},
        {"<nobr> <b>Hi</b></nobr> there", 200, 40, false, {"0:Hi", "0: there"}, {80}, false},
        {"<b> </b><br><i> </i>", 200, 40, false, {}, {0}, false},
        // A blank that must not break and finds no room goes as an emptied run
        // does, and starts no line.
        {"aaaaaa<nobr> </nobr> b", 60, 40, false, {"0:aaaaaa", "0: ", "1:b"}, {70, 10}, false},
        // Text that finds no room is cut away, as without the blank before it.
        {"<b> </b><br>x", 200, 5, false, {}, {0}, true},
        // A mark breaks where it stands after the run's leading blank was dropped.
        {"<b> cd\\-ef</b>", 35, 40, false, {"0:cd", "1:ef"}, {20, 20}, false},
        {"<b>cd\\-ef</b>", 35, 40, false, {"0:cd", "1:ef"}, {20, 20}, false},
        // A mark just at what fits breaks there, and the run is not moved on.
        {"ab<b>cdef\\-gh</b>", 60, 40, false, {"0:ab", "0:cdef", "1:gh"}, {60, 20}, false},
        // A line that ended in a blank past the box takes no further blank: the next
        // run starts the next line without its own, as within one run.
        {"<b>bbbbbb </b><i> cc</i>", 60, 40, false, {"0:bbbbbb ", "1:cc"}, {70, 20}, false},
        {"bbbbbb cc", 60, 40, false, {"0:bbbbbb ", "1:cc"}, {70, 20}, false},
    };
    for (const auto& kCase : ckCases)
    {
        SCOPED_TRACE(kCase.pcText);
        CGUIRichText* pkText = Rich(kCase.pcText, kCase.fWidth, kCase.fHeight, kCase.bSingleLine);
        float fWidth = 0.0f;
        float fHeight = 0.0f;
        pkText->GetRequiredTextSpace(fWidth, fHeight);
        EXPECT_EQ(kCase.kPlaced, PlacedOf(*pkText));
        EXPECT_EQ(kCase.kWidths, WidthsOf(*pkText));
        EXPECT_EQ(kCase.bCut, pkText->IsTextCut());
        // Nothing laid out has no height, unless it was cut away.
        EXPECT_EQ(kCase.kPlaced.empty() && !kCase.bCut ? 0.0f : 12.0f * kCase.kWidths.size(), fHeight);
    }
}

// Boxes narrower than a glyph, unbounded room and lines of no height all end
// their layout, one character per line at worst.
TEST_F(GUIRichText, LayoutAlwaysProgresses)
{
    CGUIRichText* pkText = Rich("abc de", 0, 40);
    float fWidth = 0.0f;
    float fHeight = 0.0f;
    pkText->GetRequiredTextSpace(fWidth, fHeight);
    EXPECT_EQ((Runs_t{"0:a", "1:b", "2:..."}), PlacedOf(*pkText));
    // Unbounded room: one glyph a line, the blank dropped at a line's start.
    EXPECT_EQ(5 * 12.0f, pkText->GetRequiredTextHeightForWidth(5));

    pkText->SetTextHeight(40);
    pkText->SetLineSpacing(0.0f);
    pkText->SetTextWidth(20);
    pkText->GetRequiredTextSpace(fWidth, fHeight);
    EXPECT_EQ(12.0f, pkText->GetLineHeight());
    EXPECT_EQ((Runs_t{"0:ab", "1:c ", "2:de"}), PlacedOf(*pkText));

    m_pkFnt->m_fHeight = 0.0f;
    pkText->SetTextString("abc de");
    pkText->GetRequiredTextSpace(fWidth, fHeight);
    EXPECT_EQ(0.0f, pkText->GetLineHeight());
    EXPECT_EQ(3u, PlacedOf(*pkText).size());
}

// Runs of fonts of different heights share the line's bottom; underlines run
// below each run; list lines start after their indent.
TEST_F(GUIRichText, PrintingPlacesEachRunOnTheLineBottom)
{
    m_pkFnt->m_kFontHeights[4] = 20.0f;
    m_pkFnt->m_kFontLeadings[3] = 2;
    m_pkFnt->m_kFontLeadings[4] = 5;
    Rich("ab<b>cd</b><u>ef</u><br>gh");
    Redraw();
    // Line height 20: d = (line + 1) * 20 - h + (L - 2).
    EXPECT_EQ((std::vector<std::string>{"Text 100,58 ab", "Text 120,53 cd", "Text 140,58 ef", "Text 100,78 gh"}),
              Calls("Text"));
    std::vector<std::string> kLines;
    for (const RecordingGfxWrap::Call& kCall : m_pkGfx->m_kCalls)
        if (kCall.kWhat == "Line")
            kLines.push_back(RectText(kCall.kRect) + " w" + std::to_string(static_cast<int>(kCall.fLineWidth)));
    EXPECT_EQ((std::vector<std::string>{"140,70,160,70 invalid w1"}), kLines);

    // Each line starts after the indent it was laid out with: an item's first line
    // after the list indent (5), its further lines under its text (5 + the width of
    // "1. " or "* "), and nothing goes past the box's end at 100 + width.
    const struct
    {
        const char* pcText;
        float fWidth;
        float fHeight;
        std::vector<std::string> kDrawn;
    } ckLists[] = {
        {"<ol><li>aaaa bbbb cccc</li><li>d</li></ol>", 100, 48,
         {"Text 105,50 1. aaaa ", "Text 135,62 bbbb ", "Text 135,74 cccc", "Text 105,86 2. d"}},
        {"<ul><li>aaaa <nobr>bbbb</nobr> cc</li></ul>", 80, 60,
         {"Text 105,50 * aaaa ", "Text 125,62 bbbb", "Text 165,62  ", "Text 125,74 cc"}},
        {"<ul><li>aaaa <nobr>bbbbbbb</nobr></li></ul>", 80, 60, {"Text 105,50 * aaaa ", "Text 125,62 bb..."}},
        {"<ul><li><nobr>aaaaaaaaaa</nobr></li></ul>", 80, 60, {"Text 105,62 * aa..."}},
        // Runs before a list's first item start as an item does.
        {"<ol>ab<li>c</li></ol>", 200, 40, {"Text 105,50 ab", "Text 105,62 1. c"}},
        // A second list's first item begins an item, with its sign, though its
        // number is that of the item before it; a wrapped first item of it hangs.
        // (The first list's closing line break and the item's make an empty line.)
        {"<ol><li>a</li></ol>x<ol><li>b</li></ol>", 200, 60,
         {"Text 105,50 1. a", "Text 100,62 x", "Text 105,74 1. b"}},
        {"<ul><li>a</li></ul><ul><li>bbbb cccc</li></ul>", 90, 60,
         {"Text 105,50 * a", "Text 105,74 * bbbb ", "Text 125,86 cccc"}},
    };
    for (const auto& kCase : ckLists)
    {
        SCOPED_TRACE(kCase.pcText);
        Rich(kCase.pcText, kCase.fWidth, kCase.fHeight);
        Redraw();
        EXPECT_EQ(kCase.kDrawn, Calls("Text"));
    }
}

// The unwrapped size and the list numbers are measured in the normal font,
// whatever was set last; a rich font of 0 is the normal font and every request is
// given back.
TEST_F(GUIRichText, FontsAndUnwrappedSize)
{
    m_pkFnt->m_kFontHeights[4] = 20.0f;
    CGUIRichText* pkText = Rich("<b>ab</b>");
    CGUIComponentManager::GetInstance().GetGfxWrap().SetFont(4);
    float fWidth = 0.0f;
    float fHeight = 0.0f;
    pkText->GetRequiredOrgTextSpace(fWidth, fHeight);
    EXPECT_EQ(90.0f, fWidth);
    EXPECT_EQ(12.0f, fHeight);

    // A list number is measured in the normal font, and the font and spacing set
    // for the run being measured or printed stay.
    CFntWrap& kFnt = CGUIComponentManager::GetInstance().GetFntWrap();
    kFnt.SetFont(4);
    kFnt.SetFontSpacing(2.0f);
    EXPECT_EQ(40.0f, pkText->GetListSignSpace(CGUIRichText::LIST_ORDERED, 12));
    EXPECT_EQ(4, kFnt.GetCurrentFont());
    EXPECT_EQ(2.0f, kFnt.GetFontSpacing());

    pkText->SetRichFonts(3, 0, 5, 0);
    EXPECT_EQ(0, pkText->GetBoldFont());
    EXPECT_EQ((Runs_t{"ab|3|4|0"}), RunsOf(pkText->GetParsedFragments()));
    pkText->SetTextString("<b><i>x");
    EXPECT_EQ((Runs_t{"x|3|5|0"}), RunsOf(pkText->GetParsedFragments()));
    Hold(nullptr);
    for (int iFont : {4, 5, 6})
        EXPECT_EQ(CountOf("LoadFont " + std::to_string(iFont)), CountOf("UnloadFont " + std::to_string(iFont)))
            << iFont;
}

// A parse or a layout that finds the heap dry ends with one line: the parse
// keeps the runs it read before (those that the old runs' memory held), the
// layout shows nothing and is cut, and the text is whole again once the heap has
// room.
TEST_F(GUIRichText, ADryHeapEndsAParseOrALayoutWithOneLine)
{
    // The records of the measures would take the heap themselves.
    m_pkFnt->m_bRecordMeasures = false;
    CGUIRichText* pkText = Rich("aaaa <b>bbbb</b> cccc<br>dd", 200, 40);
    float fWidth = 0.0f;
    float fHeight = 0.0f;
    pkText->GetRequiredTextSpace(fWidth, fHeight);
    const Runs_t kWhole = PlacedOf(*pkText);
    const Runs_t kParsed = RunsOf(pkText->GetParsedFragments());
    ASSERT_EQ((Runs_t{"0:aaaa ", "0:bbbb", "0: cccc", "1:dd"}), kWhole);

    pkText->SetTextWidth(150);
    std::string kLog = LogOf([&]() {
        HeapBudgetGuard kHeap;
        kHeap.Exhaust();
        pkText->GetRequiredTextSpace(fWidth, fHeight);
    });
    EXPECT_EQ("ERROR: CGUIRichText::AdaptText: Out of memory; the text is not laid out.\n", kLog);
    EXPECT_TRUE(PlacedOf(*pkText).empty());
    EXPECT_TRUE(WidthsOf(*pkText).empty());
    EXPECT_TRUE(pkText->IsTextCut());
    EXPECT_EQ(0.0f, fHeight);

    kLog = LogOf([&]() {
        HeapBudgetGuard kHeap;
        kHeap.Exhaust();
        pkText->SetTextColor(0xFF102030u, 0xFF102031u, 0xFF102032u, 0xFF102033u);
    });
    EXPECT_EQ("ERROR: CGUIRichText::ParseTextToRich: Out of memory; the rest of the text is dropped.\n", kLog);
    const Runs_t kRead = RunsOf(pkText->GetParsedFragments());
    EXPECT_LT(kRead.size(), kParsed.size());
    EXPECT_EQ(Runs_t(kParsed.begin(), kParsed.begin() + std::min(kRead.size(), kParsed.size())), kRead);

    pkText->SetTextColor(0xFF102030u, 0xFF102031u, 0xFF102032u, 0xFF102033u);
    pkText->SetTextWidth(200);
    pkText->GetRequiredTextSpace(fWidth, fHeight);
    EXPECT_EQ(kWhole, PlacedOf(*pkText));
    EXPECT_FALSE(pkText->IsTextCut());
}

namespace
{
// Fits as the FreeType wrapper finds them, from the glyphs' widths, without a
// string of its own for each prefix: the base wrapper's prefixes would take the
// heap that the texts are weighed against, and fail where the text's own pieces
// are to.
class UnitWidthFntWrap : public RecordingFntWrap
{
public:
    UnitWidthFntWrap() { m_bRecordMeasures = false; }

    unsigned int FittingPrefix(const eC_String* pkText, unsigned int uiStart, unsigned int uiEnd, float fMaxWidth,
                               float* pfWidths, unsigned int uiCapacity, float* pfHeight) override
    {
        if (!pkText || uiStart >= uiEnd || uiStart >= pkText->GetLength())
            return 0;
        const unsigned int uiCount = std::min(uiEnd, pkText->GetLength()) - uiStart;
        const auto kHeight = m_kFontHeights.find(GetCurrentFont());
        if (pfHeight)
            *pfHeight = kHeight != m_kFontHeights.end() ? kHeight->second : m_fHeight;
        for (unsigned int n = 1; n <= uiCount; ++n)
        {
            const float fWidth = m_fCharWidth * static_cast<float>(n);
            if (pfWidths && n <= uiCapacity)
                pfWidths[n - 1] = fWidth;
            if (fWidth > fMaxWidth)
                return n - 1;
        }
        return uiCount;
    }
};

// Leaves uiFree bytes of the heap free; a HeapBudgetGuard gives the budget back.
void LeaveFree(size_t uiFree)
{
    HostHeap_SetBudget(HostHeap_GetBudget() - xPortGetFreeHeapSize() + uiFree);
}

const char acParseOutOfMemory[] =
    "ERROR: CGUIRichText::ParseTextToRich: Out of memory; the rest of the text is dropped.\n";
const char acLayoutOutOfMemory[] = "ERROR: CGUIRichText::AdaptText: Out of memory; the text is not laid out.\n";
}  // namespace

// Texts on a heap that may not hold them. The rich texts have no parent, so that
// measuring sets no colour, which the recording wrapper would keep on the heap.
class GUIRichTextOnASmallHeap : public GUIRichText
{
protected:
    RecordingFntWrap* MakeFntWrap() override { return new UnitWidthFntWrap(); }

    CGUIRichText* Loose(float fWidth, bool bSingleLine)
    {
        CGUIRichText* pkText = new CGUIRichText(nullptr, eC_String(""), 0, 0, bSingleLine);
        Hold(pkText);
        pkText->SetRichFonts(3, 4, 5, 6);
        pkText->SetTextWidth(fWidth);
        pkText->SetTextHeight(FLT_MAX);
        return pkText;
    }

    // The markup set as the text, not parsed, and the runs of the last parse let go.
    static void SetUnparsed(CGUIRichText& kText, const std::string& kMarkup)
    {
        kText.SetTextString("");
        kText.CGUIText::SetTextString(eC_String(kMarkup.c_str()));
    }

    // A parse of the text as it stands (the colours are those it has).
    static void Parse(CGUIRichText& kText)
    {
        kText.SetTextColor(0xFF102030u, 0xFF102031u, 0xFF102032u, 0xFF102033u);
    }
};

// A piece of the markup that the heap cannot hold (a run, an item's sign before
// its text, a tag's name, a colour's value, a run without its hyphenation marks,
// the text preformatted) ends the parse: the runs before it stay, none after it,
// and one line says so. A run's piece that a layout cannot hold (its copy, the
// head of a split, a run cut to its ellipsis) leaves the text laid out as
// nothing, cut, with one line. A text that the unwrapped size cannot take its
// marks out of is measured with them, with one line. Texts of a few thousand
// characters beside a few thousand free bytes.
TEST_F(GUIRichTextOnASmallHeap, APieceThatDoesNotFitEndsTheParseOrTheLayoutWithOneLine)
{
    enum Step_t
    {
        PARSE,
        // After the parse on the whole heap.
        LAYOUT,
        UNWRAPPED
    };
    const std::string kLong(3000, 'a');
    std::string kMarked;
    for (unsigned int i = 0; i < 100; ++i)
        kMarked += "ab\\-";
    const struct
    {
        const char* pcWhat;
        std::string kMarkup;
        Step_t eStep;
        float fWidth;
        bool bSingleLine;
        size_t uiFree;
        Runs_t kRuns;
    } ckCases[] = {
        {"the first run", kLong + "<b>z</b>", PARSE, 200, false, 3000, {}},
        {"a run between tags", "a<b>b</b>" + kLong + "<i>c</i>", PARSE, 200, false, 3000, {"a|3|0|0", "b|4|4|0"}},
        {"a run inside tags", "a<b>" + kLong + "</b>c", PARSE, 200, false, 3000, {"a|3|0|0"}},
        {"the last run", "a<b>b</b>" + kLong, PARSE, 200, false, 3000, {"a|3|0|0", "b|4|4|0"}},
        // Room for the item's text and its run, not for the sign before the text.
        {"an item's sign before its text", "a<ul><li>" + kLong.substr(0, 2000) + "</li></ul>", PARSE, 200, false,
         6500, {"a|3|0|0"}},
        {"a tag's name", "a<b><" + kLong + ">z", PARSE, 200, false, 3000, {"a|3|0|0"}},
        {"a colour's value", "a<color" + std::string(3000, 'f') + ">z", PARSE, 200, false, 9000, {"a|3|0|0"}},
        // Room for the value, and for the tag's entry after it, not for the value
        // as 8-bit text beside it.
        {"a colour's value as 8-bit text", "a<color" + std::string(3000, 'f') + ">z", PARSE, 200, false, 14000,
         {"a|3|0|0"}},
        {"a run without its marks", "a<b>b</b>" + kMarked, PARSE, 200, false, 2000, {"a|3|0|0", "b|4|4|0"}},
        {"the text preformatted", "a  " + kLong + "<b>z</b>", PARSE, 200, false, 3000, {}},
        {"the layout's copy of a run", kLong, LAYOUT, 100000, false, 3000, {}},
        {"the head of a split run", kLong.substr(0, 1500), LAYOUT, 10000, false, 4000, {}},
        {"a run cut to its ellipsis", kLong.substr(0, 1500), LAYOUT, 10000, true, 4000, {}},
        {"the unwrapped text without its marks", "<b>b</b>" + kMarked, UNWRAPPED, 200, false, 2000, {}},
    };
    for (const auto& kCase : ckCases)
    {
        SCOPED_TRACE(kCase.pcWhat);
        CGUIRichText* pkText = Loose(kCase.fWidth, kCase.bSingleLine);
        SetUnparsed(*pkText, kCase.kMarkup);
        if (kCase.eStep != PARSE)
            Parse(*pkText);
        const Runs_t kParsed = RunsOf(pkText->GetParsedFragments());
        float fWidth = 0.0f;
        float fHeight = 0.0f;
        const std::string kLog = LogOf([&]() {
            HeapBudgetGuard kHeap;
            LeaveFree(kCase.uiFree);
            if (kCase.eStep == LAYOUT)
                pkText->GetRequiredTextSpace(fWidth, fHeight);
            else if (kCase.eStep == UNWRAPPED)
                pkText->GetRequiredOrgTextSpace(fWidth, fHeight);
            else
                Parse(*pkText);
        });
        if (kCase.eStep == UNWRAPPED)
        {
            EXPECT_EQ("ERROR: CGUIRichText::GetRequiredOrgTextSpace: Out of memory; the text is measured with its "
                      "hyphenation marks.\n",
                      kLog);
            EXPECT_EQ(10.0f * static_cast<float>(kCase.kMarkup.size()), fWidth);
            // The layout's marks stay as they were.
            EXPECT_EQ(100u, pkText->GetHyphenationMarks().GetQuantity());
        }
        else if (kCase.eStep == LAYOUT)
        {
            EXPECT_EQ(acLayoutOutOfMemory, kLog);
            EXPECT_EQ(1u, kParsed.size());
            EXPECT_TRUE(PlacedOf(*pkText).empty());
            EXPECT_TRUE(pkText->IsTextCut());
            EXPECT_EQ(0.0f, fHeight);
        }
        else
        {
            EXPECT_EQ(acParseOutOfMemory, kLog);
            EXPECT_EQ(kCase.kRuns, RunsOf(pkText->GetParsedFragments()));
        }
    }
}

// On a heap of every size from nothing to enough, a parse keeps a prefix of the
// runs of the whole parse, with its line when it is not whole, and a layout is
// the whole layout or, with its line, nothing: nothing the markup sizes is lost
// without a line.
TEST_F(GUIRichTextOnASmallHeap, OnAHeapOfAnySizeAParseKeepsItsFirstRunsAndALayoutAllOrNothing)
{
    const std::string kMarkup = "ab  cd\n<b>bold <i>both</i></b> <color0xFF00FF00>green</color0xFF00FF00> "
                                "hy\\-phen\\-ated <nobr>kept whole</nobr><br><ol><li>one</li><li>two words</li>"
                                "</ol><ul><li>sign</li></ul><u>under</u> a tail cut to its ellipsis";
    CGUIRichText* pkText = Loose(60, false);
    pkText->SetTextHeight(150);
    SetUnparsed(*pkText, kMarkup);
    Parse(*pkText);
    float fWidth = 0.0f;
    float fHeight = 0.0f;
    pkText->GetRequiredTextSpace(fWidth, fHeight);
    const Runs_t kRuns = RunsOf(pkText->GetParsedFragments());
    const Runs_t kPlaced = PlacedOf(*pkText);
    const std::vector<float> kWidths = WidthsOf(*pkText);
    ASSERT_TRUE(pkText->IsTextCut());

    // Sizes 8 bytes apart (a block costs its size and 16 bytes of bookkeeping, so
    // few allocations here are let through by fewer bytes), up to where the heap
    // holds it all, that is, a run of sizes that all hold it: a heap that an
    // allocation leaves with no byte free sends the ones after it to the C
    // library, which holds them all, so one size alone proves no end. Each size's
    // lines are taken from one capture of the whole walk, where a mark ends them.
    const size_t uiStep = 8;
    const unsigned int uiWholeToEnd = 32;
    const auto Walk = [&](const std::function<char()>& fnTry, const char* pcLine) {
        std::string kKinds;
        unsigned int uiWhole = 0;
        const std::string kLog = LogOf([&]() {
            for (size_t uiFree = uiStep; uiWhole < uiWholeToEnd && kKinds.size() < 10000; uiFree += uiStep)
            {
                const char cKind = fnTry();
                kKinds += cKind;
                uiWhole = cKind == 'w' ? uiWhole + 1 : 0;
                std::printf("@\n");
                std::fflush(stdout);
            }
        });
        size_t uiAt = 0;
        unsigned int uiCut = 0;
        for (size_t i = 0; i < kKinds.size(); ++i)
        {
            const size_t uiMark = kLog.find("@\n", uiAt);
            ASSERT_NE(std::string::npos, uiMark);
            const std::string kLines = kLog.substr(uiAt, uiMark - uiAt);
            uiAt = uiMark + 2;
            const bool bSaid = kKinds[i] == 'w' ? kLines.empty() : kKinds[i] == 'c' && kLines == pcLine;
            if (!bSaid)
            {
                ADD_FAILURE() << (i + 1) * uiStep << " bytes free: " << (kKinds[i] == 'w' ? "whole" : "lost")
                              << ", said: " << kLines;
                return;
            }
            uiCut += kKinds[i] == 'c' ? 1 : 0;
        }
        // Many sizes fall short, or the walk proves little.
        EXPECT_GE(uiCut, 20u);
    };

    size_t uiFree = 0;
    Walk(
        [&]() {
            uiFree += uiStep;
            SetUnparsed(*pkText, kMarkup);
            {
                HeapBudgetGuard kHeap;
                LeaveFree(uiFree);
                Parse(*pkText);
            }
            const Runs_t kRead = RunsOf(pkText->GetParsedFragments());
            if (kRead == kRuns)
                return 'w';
            // Cut: the first runs only.
            return kRead.size() < kRuns.size() && std::equal(kRead.begin(), kRead.end(), kRuns.begin()) ? 'c' : 'x';
        },
        acParseOutOfMemory);

    uiFree = 0;
    Walk(
        [&]() {
            uiFree += uiStep;
            // The layout before, of another width, is let go by each.
            pkText->SetTextWidth(70);
            pkText->GetRequiredTextSpace(fWidth, fHeight);
            pkText->SetTextWidth(60);
            {
                HeapBudgetGuard kHeap;
                LeaveFree(uiFree);
                pkText->GetRequiredTextSpace(fWidth, fHeight);
            }
            if (PlacedOf(*pkText) == kPlaced && WidthsOf(*pkText) == kWidths)
                return 'w';
            // Cut: nothing at all.
            return PlacedOf(*pkText).empty() && WidthsOf(*pkText).empty() && fHeight == 0.0f ? 'c' : 'x';
        },
        acLayoutOutOfMemory);
}

namespace
{
// A rich text's record of the version (after its text type ID): bold font 4, the
// bold-italic font, the default tag strings but for the delimiters and the bold
// tag, and the literal text in font 3.
void AddRichRecord(MemoryStreamReader& kReader, int iVersion, const char* pcText, const char* pcOpening,
                   const char* pcClosing, const char* pcBold = "b", FontResource_t eBoldItalic = 0)
{
    static const char* const apcTags[] = {"TagBold",        "TagItalic",   "TagUnderlined", "TagColor",
                                          "TagNoBreak",     "TagLineBreak", "TagOrderedList", "TagUnorderedList",
                                          "TagListItem",    "TagOpening",  "TagClosing",    "TagFinished"};
    const char* const apcValues[] = {pcBold, "i", "u", "color", "nobr", "br", "ol", "ul", "li", pcOpening, pcClosing, "/"};
    kReader.Add("ClassVersion", iVersion);
    const auto Own = [&]() {
        kReader.Add("BoldFontID", 4).Add("ItalicFontID", 0).Add("Bold-ItalicFontID", eBoldItalic);
        for (unsigned int i = 0; i < 12; ++i)
            kReader.Add(apcTags[i], apcValues[i]);
    };
    if (iVersion < 2)
        Own();
    AddTextRecord(kReader, 3, 0, pcText);
    if (iVersion >= 2)
    {
        if (iVersion == 3)
            kReader.AddTag("GUIRichText");
        Own();
        if (iVersion == 3)
            kReader.AddTag("/GUIRichText");
    }
}
}  // namespace

// One cause, one line: a markup whose closing tags close nothing says so once
// for each thing done to the text, however many steps that takes (a record sets
// the text before its tags and fonts, a colour property's change sets a text
// shown by its ID anew), and a record with delimiters of its own reads its text
// with them only.
TEST_F(GUIRichText, EachChangeSaysOnceWhatIsWrongWithTheMarkup)
{
    const std::string kLine = "ERROR: CGUIRichText::ParseTextToRich: Closing tag /b found. But it wasn't opened "
                              "before! (and 2 more unmatched closing tags)\n";
    const char* const pcMarkup = "x</b></b></b>";
    CGUIComponentManager::GetInstance().GetLocalisationHandler().GetTable().SetText(1, pcMarkup);
    CGUIProperties& kProperties = CGUIComponentManager::GetInstance().GetProperties();
    kProperties.SetGlobalColorProperty(-13, 0xFF00FF00u);
    const auto Record = [](int iVersion, const char* pcText, const char* pcOpening, const char* pcClosing) {
        return [=](CGUIRichText& kText) {
            MemoryStreamReader kReader;
            AddRichRecord(kReader, iVersion, pcText, pcOpening, pcClosing);
            kText.ReadFromStream();
        };
    };
    const struct
    {
        const char* pcWhat;
        TextResource_t eTextID;  // -1: the literal "" before the change
        std::function<void(CGUIRichText&)> fnChange;
        std::string kLog;
    } ckCases[] = {
        {"a record of version 3", -1, Record(3, pcMarkup, "<", ">"), kLine},
        {"a record of version 2", -1, Record(2, pcMarkup, "<", ">"), kLine},
        {"a record of version 1", -1, Record(1, pcMarkup, "<", ">"), kLine},
        {"a record with delimiters of its own", -1, Record(3, "[b]x[/b]</b>", "[", "]"), ""},
        {"a colour property's change", 1,
         [&](CGUIRichText&) { kProperties.SetGlobalColorProperty(-13, 0xFF0000FFu); }, kLine},
        {"a language change", 1,
         [](CGUIRichText&) { CGUIComponentManager::GetInstance().GetLocalisationHandler().NotifyObservers(); },
         kLine},
        {"a text set", -1, [&](CGUIRichText& kText) { kText.SetTextString(pcMarkup); }, kLine},
    };
    for (const auto& kCase : ckCases)
    {
        SCOPED_TRACE(kCase.pcWhat);
        kProperties.SetGlobalColorProperty(-13, 0xFF00FF00u);
        CGUIRichText* pkText = kCase.eTextID == -1 ? new CGUIRichText(m_pkHolder, eC_String(""), 0, 0, false)
                                                   : new CGUIRichText(m_pkHolder, kCase.eTextID, 0, 0, false);
        Hold(pkText);
        LogOf([&]() {
            pkText->SetRichFonts(3, 4, 5, 6);
            pkText->SetTextColor(-13, -13, -13, -13);
        });
        EXPECT_EQ(kCase.kLog, LogOf([&]() { kCase.fnChange(*pkText); }));
        EXPECT_EQ("x|", RunsOf(pkText->GetParsedFragments()).at(0).substr(0, 2));
    }
}

// A turned rich text measures its runs turned and leaves the font wrapper
// unturned after every step, as the plain text does, also where a print ends
// early: the controls that draw through the wrapper without setting a rotation
// draw upright after it.
TEST_F(GUIRichText, EveryStepLeavesTheFontWrapperUnturned)
{
    enum Print_t
    {
        NO_PRINT,
        ENDS_EARLY,
        DRAWS
    };
    const struct
    {
        const char* pcWhat;
        std::function<void(CGUIRichText&)> fnStep;
        Print_t ePrint;
    } ckSteps[] = {
        {"a parse of a new text", [](CGUIRichText& kText) { kText.SetTextString("aaaa <b>bbbbbb</b> cc dddddd"); },
         NO_PRINT},
        {"a parse of new colours", [](CGUIRichText& kText) { kText.SetTextColor(1u, 2u, 3u, 4u); }, NO_PRINT},
        {"a layout",
         [](CGUIRichText& kText) {
             float fWidth = 0.0f;
             float fHeight = 0.0f;
             kText.GetRequiredTextSpace(fWidth, fHeight);
         },
         NO_PRINT},
        {"a layout for a width", [](CGUIRichText& kText) { kText.GetRequiredTextHeightForWidth(30); }, NO_PRINT},
        // The redraw lays the text out, and its clip leaves nothing to draw.
        {"a print that its clip ends early",
         [&](CGUIRichText& kText) {
             kText.SetOwnClipRect(CGUIRect(-500, -500, -490, -490));
             Redraw();
         },
         ENDS_EARLY},
        {"a whole print", [&](CGUIRichText&) { Redraw(); }, DRAWS},
    };
    for (const CGUICommonEnums::Rotation_t eRotation :
         {CGUICommonEnums::ROTATION_90, CGUICommonEnums::ROTATION_180, CGUICommonEnums::ROTATION_270})
        for (const auto& kStep : ckSteps)
        {
            SCOPED_TRACE(std::string(kStep.pcWhat) + " at " + std::to_string(static_cast<int>(eRotation)));
            // Lines of 4 glyphs, so that the layout measures the heads of split runs.
            CGUIRichText* pkText = Rich("aaaa <b>bbbbbb</b> cc dddddd", 40, 40);
            pkText->SetRotation(eRotation);
            m_pkFnt->SetTextRotation(CFntWrap::TEXT_ROTATION_0);
            kStep.fnStep(*pkText);
            EXPECT_EQ(0, static_cast<int>(m_pkFnt->GetTextRotation()));
            if (kStep.ePrint != NO_PRINT)
            {
                EXPECT_EQ(kStep.ePrint == DRAWS, !Calls("Text").empty());
            }
        }
}

// Records of every version; the copy parses its own text with the same settings.
TEST_F(GUIRichText, RecordVersionsAndClone)
{
    for (int iVersion : {0, 1, 2, 3})
    {
        SCOPED_TRACE(iVersion);
        CGUIStandardFactory kFactory;
        std::unique_ptr<CGUIText> pkMade(kFactory.CreateText(static_cast<TextTypeID_t>(-4)));
        CGUIRichText* pkText = dynamic_cast<CGUIRichText*>(pkMade.get());
        ASSERT_NE(nullptr, pkText);
        MemoryStreamReader kReader;
        AddRichRecord(kReader, iVersion, "a[B]b[/B]", "[", "]", "B", 6);
        pkText->ReadFromStream();
        EXPECT_EQ(0u, kReader.GetRemaining());
        EXPECT_EQ((Runs_t{"a|3|0|0", "b|4|4|0"}), RunsOf(pkText->GetParsedFragments(), 0xFF000001u));
        std::unique_ptr<CGUIText> pkCopy(pkText->Clone());
        EXPECT_EQ((Runs_t{"a|3|0|0", "b|4|4|0"}),
                  RunsOf(static_cast<CGUIRichText*>(pkCopy.get())->GetParsedFragments(), 0xFF000001u));
    }
}

namespace
{
// Everything a rich text makes of its markup, in one string: its runs, how they
// are laid out, the line widths, the size, the cut, and what printing draws.
std::string LayoutSignature(CGUIRichText& kText, RecordingFntWrap& kFnt, RecordingGfxWrap& kGfx)
{
    char acNumber[64];
    const auto Runs = [&](const CGUIRichText::FragmentList_t& kRuns, bool bLines) {
        std::string kResult;
        for (ListNode<CGUIRichText::CRichTextFragment>* pkNode = kRuns.GetFirstNode(); pkNode; pkNode = pkNode->pNext)
        {
            const CGUIRichText::CRichTextFragment& kRun = pkNode->value;
            std::snprintf(acNumber, sizeof(acNumber), "|%d|%08X%08X|%g|%g|%u|%u|%u|%u|%u|%u", kRun.eFont,
                          kRun.auiColors[0], kRun.auiColors[3], kRun.fWidth, kRun.fHeight, bLines ? kRun.uiLine : 0u,
                          kRun.ubStyle, kRun.bBreakable ? 1u : 0u, kRun.uiLineBreaks, kRun.uiListNumber,
                          kRun.eListType);
            kResult += "[" + Utf8Of(&kRun.kText) + acNumber + "|" + std::to_string(kRun.uiTextOffset) + "]";
        }
        return kResult;
    };
    std::string kResult = Runs(kText.GetParsedFragments(), false);
    float fWidth = 0.0f;
    float fHeight = 0.0f;
    kText.GetRequiredTextSpace(fWidth, fHeight);
    kResult += " laid out " + Runs(kText.GetLayoutFragments(), true) + " widths";
    for (const float fLine : WidthsOf(kText))
    {
        std::snprintf(acNumber, sizeof(acNumber), " %g", fLine);
        kResult += acNumber;
    }
    std::snprintf(acNumber, sizeof(acNumber), " size %gx%g cut %d marks", fWidth, fHeight, kText.IsTextCut() ? 1 : 0);
    kResult += acNumber;
    for (ListNode<unsigned int>* pkNode = kText.GetHyphenationMarks().GetFirstNode(); pkNode; pkNode = pkNode->pNext)
        kResult += " " + std::to_string(pkNode->value);
    kFnt.m_kCalls.clear();
    kGfx.ClearRecords();
    kText.PrintText();
    kResult += " drawn";
    for (const std::string& kCall : kFnt.m_kCalls)
        if (kCall.compare(0, 4, "Text") == 0)
            kResult += " " + kCall;
    for (const RecordingGfxWrap::Call& kCall : kGfx.m_kCalls)
        if (kCall.kWhat == "Line")
            kResult += " line " + RectText(kCall.kRect);
    return kResult;
}

// FNV-1a, 64 bits.
uint64_t Hashed(const std::string& kText)
{
    uint64_t ulHash = 1469598103934665603ull;
    for (const char c : kText)
    {
        ulHash ^= static_cast<unsigned char>(c);
        ulHash *= 1099511628211ull;
    }
    return ulHash;
}
}  // namespace

// Markups of every kind in boxes of every shape lay out exactly as the rich text
// always laid them out: the hashes are of the signatures the text gave before
// its layout stopped copying the rests of split runs and its parser the rest of
// the text.
TEST_F(GUIRichText, LayoutsOfATableOfMarkupsStayAsTheyWere)
{
    m_pkFnt->m_kKerningPair = "ab";
    m_pkFnt->m_fKerning = -3.0f;
    m_pkFnt->m_kFontHeights[4] = 20.0f;
    m_pkFnt->m_kFontLeadings[4] = 3;
    std::string kLong;
    for (unsigned int i = 0; i < 40; ++i)
        kLong += i % 3 == 0 ? "<b>bold words here</b> " : i % 3 == 1 ? "plain text of a few words " : "abababab ";
    const std::string kLongWord = "x" + std::string(120, 'a') + "b" + std::string(60, 'c') + " tail";
    const struct
    {
        std::string kMarkup;
        float fWidth;
        float fHeight;
        bool bSingleLine;
        uint64_t ulSignature;
    } ckCases[] = {
        {"plain words that wrap over a few lines of the box", 100, 200, false, 0x50A62966193B4CB8ull},
        {"<b>bold</b> and <i>italic</i> and <b><i>both</i></b> and <u>under</u>", 90, 200, false, 0x1C195607E0B3942Cull},
        {"<color0xFF00FF00>green <color0xFF0000FF>still green</color0xFF0000FF></color0xFF00FF00> not", 80, 200,
         false, 0x0750B0971F79BCD5ull},
        {"<nobr>kept together whole</nobr> then <nobr>a run far too wide for any line at all</nobr> end", 100,
         200, false, 0xE449589619962C0Eull},
        {"<ol><li>first item that wraps under itself</li><li>second</li></ol><ul><li>sign item wraps too</li></ul>",
         110, 300, false, 0xC35BECB6808C0C44ull},
        {"one<br>two<br><br>three <b>four<br>five</b>", 100, 200, false, 0xB50887005D12C23Full},
        {"  leading and   doubled \n line feeds  ", 60, 200, false, 0x0441D78BEF09A13Aull},
        {kLongWord, 70, 1000, false, 0xA26185CA070319A3ull},
        {kLongWord, 70, 60, false, 0x371B93DB78F5D8E7ull},
        {"hy\\-phen\\-ation\\-marks\\-inside a long\\-ish run of text", 50, 300, false, 0x10A03C7B8DFAEFF6ull},
        {"single line of text that is cut", 100, 40, true, 0xE36DBE2E8CE9F88Bull},
        {"a<br>b<br>c", 100, 40, true, 0x7EFCC3FB52506427ull},
        {kLong, 150, 100000, false, 0x07AD778992037421ull},
        {kLong, 150, 100, false, 0x406CD64EFD075F07ull},
        {kLong, 37, 100000, false, 0x90FC202D9FD99B22ull},
        {"abc de", 0, 40, false, 0x5FE6CDE51576DE5Cull},
        {"<b></b>x</b> <x>y</x> <colorzz>z", 100, 100, false, 0x41630A9C3F419692ull},
        {"<b>a<i>b<b>c</b>d</i>e</b>f <u><u>x</u>y</u>z", 100, 100, false, 0x09074F704F027CEBull},
        {"<color0xFF00FF00>a<colorzz>b<color0xFF0000FF>c</color0xFF00FF00>d</color0xFF0000FF>e", 100, 100, false,
         0x2C66188D5752E51Eull},
        {"<li>a<li>b<br><br>c</li>d<ol><li>e<ul><li>f</ul>g</ol>h", 100, 200, false, 0xB0B0263DACD333BBull},
        {"<nobr><b>a b c d e f g h</b></nobr> tail <>x</> y", 45, 200, false, 0x79D4AF03211AFE0Bull},
    };
    for (const auto& kCase : ckCases)
    {
        SCOPED_TRACE(kCase.kMarkup.substr(0, 40) + " in " + std::to_string(kCase.fWidth) + "x" +
                     std::to_string(kCase.fHeight));
        CGUIRichText* pkText = Rich(kCase.kMarkup.c_str(), kCase.fWidth, kCase.fHeight, kCase.bSingleLine);
        std::string kSignature;
        LogOf([&]() { kSignature = LayoutSignature(*pkText, *m_pkFnt, *m_pkGfx); });
        EXPECT_EQ(kCase.ulSignature, Hashed(kSignature)) << kSignature;
    }
}

// A rich language text given its ID again after the table's text changed parses
// and lays out the new markup, as one made with the ID now does.
TEST_F(GUIRichText, ALanguageTextGivenItsIDAgainShowsTheTablesNewMarkup)
{
    CGUILocalisationTable& kTable = CGUIComponentManager::GetInstance().GetLocalisationHandler().GetTable();
    const struct
    {
        const char* pcBefore;
        const char* pcAfter;
    } ckRows[] = {
        {"Hello <b>there</b>", "Hallo <i>again</i>, how are you my friend"},
        {"Hallo <i>again</i>, how are you my friend", "Hello there"},
    };
    for (const auto& kRow : ckRows)
    {
        for (const bool bSingleLine : {true, false})
        {
            SCOPED_TRACE(std::string(kRow.pcBefore) + (bSingleLine ? ", one line" : ", several lines"));
            const auto Made = [&]() {
                CGUIRichText* pkText = new CGUIRichText(m_pkHolder, TextResource_t(1), 0, 0, bSingleLine);
                Hold(pkText);
                pkText->SetRichFonts(3, 4, 5, 6);
                Redraw();
                return pkText;
            };
            kTable.SetText(1, kRow.pcBefore);
            CGUIRichText* pkText = Made();
            kTable.SetText(1, kRow.pcAfter);
            pkText->SetTextID(1);
            Redraw();
            const std::string kGiven = LayoutSignature(*pkText, *m_pkFnt, *m_pkGfx);
            EXPECT_EQ(LayoutSignature(*Made(), *m_pkFnt, *m_pkGfx), kGiven);
        }
    }
}

// Each rotation turns the lines and what lies under a run: the pen moves along x
// at 0 and 180 degrees (backwards at 180) and along y at 90 and 270 (backwards at
// 270), the lines stack down, up, left and right, and an underline lies a run's
// height across from the run. A clip across the lines leaves out the runs before
// it and ends the printing after it.
TEST_F(GUIRichText, PrintingFollowsTheRotation)
{
    const struct
    {
        CGUICommonEnums::Rotation_t eRotation;
        CGUIRect kClip;
        std::vector<std::string> kDrawn;
    } ckCases[] = {
        // Right-aligned lines 55, 55 and 45 wide: the item's first line after the
        // list indent (5), its further lines under its text (25).
        {CGUICommonEnums::ROTATION_0, CGUIRect(),
         {"Text 110,50 * aa ", "Text 130,62 bb", "Text 150,62  ", "Text 140,74 cc", "Line 130,74,150,74 invalid"}},
        {CGUICommonEnums::ROTATION_90, CGUIRect(),
         {"Text 160,55 * aa ", "Text 148,75 bb", "Text 148,95  ", "Text 136,75 cc", "Line 136,75,136,95 invalid"}},
        {CGUICommonEnums::ROTATION_180, CGUIRect(),
         {"Text 155,98 * aa ", "Text 135,86 bb", "Text 115,86  ", "Text 135,74 cc", "Line 115,74,135,74 invalid"}},
        {CGUICommonEnums::ROTATION_270, CGUIRect(),
         {"Text 112,100 * aa ", "Text 124,80 bb", "Text 124,60  ", "Text 136,70 cc", "Line 136,60,136,80 invalid"}},
        // Clipped to the middle line; at 180 degrees a line is looked at until it
        // lies a whole line beyond the clip, as the plain text's are.
        {CGUICommonEnums::ROTATION_0, CGUIRect(0, 13, 60, 23),
         {"Text 130,62 bb", "Text 150,62  ", "Line 130,74,150,74 invalid"}},
        {CGUICommonEnums::ROTATION_90, CGUIRect(37, 0, 47, 60),
         {"Text 148,75 bb", "Text 148,95  ", "Line 136,75,136,95 invalid"}},
        {CGUICommonEnums::ROTATION_180, CGUIRect(0, 37, 60, 60),
         {"Text 155,98 * aa ", "Text 135,86 bb", "Text 115,86  ", "Line 115,74,135,74 invalid"}},
        {CGUICommonEnums::ROTATION_270, CGUIRect(25, 0, 35, 60),
         {"Text 124,80 bb", "Text 124,60  ", "Line 136,60,136,80 invalid"}},
    };
    for (const auto& kCase : ckCases)
    {
        SCOPED_TRACE(static_cast<int>(kCase.eRotation));
        CGUIRichText* pkText = Rich("<ul><li>aa <u>bb</u> cc</li></ul>", 60, 60);
        pkText->SetRotation(kCase.eRotation);
        pkText->SetAlignedHorizontal(CGUIText::HOR_ALIGN_RIGHT);
        pkText->SetOwnClipRect(kCase.kClip);
        Redraw();
        std::vector<std::string> kDrawn = Calls("Text");
        for (const RecordingGfxWrap::Call& kCall : m_pkGfx->m_kCalls)
            if (kCall.kWhat == "Line")
                kDrawn.push_back("Line " + RectText(kCall.kRect));
        EXPECT_EQ(kCase.kDrawn, kDrawn);
    }
}
