#include "Include/Core/Control/GUIEditableText.h"

#include "comps/eC/code/GUIException.h"
#include "controls/ArabicUTFConverter.h"
#include "core/GUIEventHandler.h"
#include "core/GUIMouseEvent.h"
#include "resources/GUIStandardFactory.h"
#include "tests/support/BidiSwitch.h"
#include "tests/support/MemoryStreamReader.h"
#include "tests/support/StringText.h"
#include "tests/support/TextFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
typedef std::vector<std::string> Lines_t;
typedef std::vector<float> Widths_t;

Widths_t WidthsOf(const CGUIEditableText& kText)
{
    Widths_t kWidths;
    for (ListNode<float>* pkNode = kText.GetWidths().GetFirstNode(); pkNode; pkNode = pkNode->pNext)
        kWidths.push_back(pkNode->value);
    return kWidths;
}

std::string Shown(const CGUIText& kText)
{
    return Utf8Of(&kText.GetText());
}

std::string Password(const CGUIEditableText& kText)
{
    const eC_String kPassword = kText.GetPassword();
    return Utf8Of(&kPassword);
}

std::string Selected(const CGUIEditableText& kText)
{
    const eC_String kSelected = kText.GetSelectedText();
    return Utf8Of(&kSelected);
}

// (column, line) of the cursor as "c,l".
std::string CursorOf(const CGUIEditableText& kText)
{
    unsigned int uiColumn = 0;
    unsigned int uiLine = 0;
    kText.GetCursorPosition(uiColumn, uiLine);
    return std::to_string(uiColumn) + "," + std::to_string(uiLine);
}

std::string SelectionOf(const CGUIEditableText& kText)
{
    return std::to_string(kText.GetSelectionStartIndex()) + "-" + std::to_string(kText.GetSelectionEndIndex());
}

// An editable-text record of the version (after its text type ID): the base's
// record of a literal, or of a text ID when iTextID is not -1.
void AddEditableRecord(MemoryStreamReader& kReader, int iVersion, bool bPassword, const char* pcCharacter,
                       int iTextID = -1, const char* pcText = "abc")
{
    const auto Base = [&]() {
        AddTextRecord(kReader, 3, 0, pcText, "TextID");
        kReader.Add("TextID", iTextID);
        if (iTextID == -1)
            kReader.Add("Text", pcText);
    };
    kReader.Add("ClassVersion", iVersion);
    if (iVersion == 2)
    {
        kReader.Add("CursorWidth", 2.0).Add("SelectionColor", "0xFF00FF00");
        kReader.Add("PasswordMode", bPassword).Add("PasswordCharacter", pcCharacter);
        Base();
        return;
    }
    Base();
    kReader.AddTag("GUIEditableText");
    kReader.Add("CursorWidth", 2.0).Add("SelectionColor", "0xFF00FF00");
    kReader.Add("PasswordMode", bPassword).Add("PasswordCharacter", pcCharacter);
    kReader.AddTag("/GUIEditableText");
}
}  // namespace

// Every character is 10 pixels wide and 12 high (TextFixture); the holder is
// 200 x 40 at (100, 50).
typedef TextFixture GUIEditableText;

TEST_F(GUIEditableText, AdvancesAreMeasuredInPairsAndEditsShiftTheRestUnmeasured)
{
    // "ab" kerns by -3: w(a) 10, w(ab) 17, w(bc) 20, w(abc) 27.
    m_pkFnt->m_kKerningPair = "ab";
    m_pkFnt->m_fKerning = -3.0f;
    CGUIEditableText* pkText =
        static_cast<CGUIEditableText*>(Hold(new CGUIEditableText(m_pkHolder, eC_String("abc"), 0, 0, 0, false)));
    // The last entry is w(a) + w(bc), not w(abc).
    EXPECT_EQ((Widths_t{0, 10, 17, 30}), WidthsOf(*pkText));
    EXPECT_EQ(200.0f, pkText->GetTextWidth());

    // Two characters after the a: one entry each; b and c move by W - old = 30 - 10,
    // the seam y|b is not measured again (a new measurement would give 40).
    pkText->SetCursorPosition(1, 0);
    pkText->Insert("xy");
    EXPECT_EQ("axybc", Shown(*pkText));
    EXPECT_EQ((Widths_t{0, 10, 20, 30, 37, 50}), WidthsOf(*pkText));
    EXPECT_EQ(3u, pkText->GetCursorIndex());

    // Removing the x and the y moves b and c back by x(3) - x(1), again unmeasured.
    pkText->RemoveString(1, 3);
    EXPECT_EQ("abc", Shown(*pkText));
    EXPECT_EQ((Widths_t{0, 10, 17, 30}), WidthsOf(*pkText));
    EXPECT_EQ("1,0", CursorOf(*pkText));

    // Backspace over the c (the edit's Delete from column 2 to 3).
    pkText->Delete(2, 3, 0, 0);
    EXPECT_EQ("ab", Shown(*pkText));
    EXPECT_EQ((Widths_t{0, 10, 17}), WidthsOf(*pkText));
    EXPECT_EQ("2,0", CursorOf(*pkText));

    // The same string again changes nothing, a new font measures it anew.
    pkText->SelectAll();
    pkText->SetTextString("ab");
    EXPECT_EQ("0-2", SelectionOf(*pkText));
    m_pkFnt->m_fKerning = -4.0f;
    pkText->SetFont(4);
    EXPECT_EQ((Widths_t{0, 10, 16}), WidthsOf(*pkText));
    EXPECT_EQ("0-0", SelectionOf(*pkText));
}

// The width list always describes the shown string: a text made by the factory
// takes typing, and one streamed with a text ID or given one later measures it.
TEST_F(GUIEditableText, TheWidthListAlwaysMatchesTheShownString)
{
    CGUIStandardFactory kFactory;
    std::unique_ptr<CGUIText> pkMade(kFactory.CreateText(static_cast<TextTypeID_t>(-1)));
    CGUIEditableText* pkFactoryText = dynamic_cast<CGUIEditableText*>(pkMade.get());
    ASSERT_NE(nullptr, pkFactoryText);
    EXPECT_EQ((Widths_t{0}), WidthsOf(*pkFactoryText));
    pkFactoryText->Insert("abc");
    EXPECT_EQ("abc", Shown(*pkFactoryText));
    EXPECT_EQ((Widths_t{0, 10, 20, 30}), WidthsOf(*pkFactoryText));
    EXPECT_EQ(3u, pkFactoryText->GetCursorIndex());

    CGUIEditableText kStreamed(nullptr, eC_String(""), 0, 0, 0, false);
    MemoryStreamReader kReader;
    AddEditableRecord(kReader, 5, false, "*", 1);
    kStreamed.ReadFromStream();
    EXPECT_EQ(0u, kReader.GetRemaining());
    EXPECT_EQ("Hello", Shown(kStreamed));
    EXPECT_EQ((Widths_t{0, 10, 20, 30, 40, 50}), WidthsOf(kStreamed));

    kStreamed.SetTextID(2);
    kStreamed.SetTextString("ab");
    kStreamed.SetTextID(2);
    EXPECT_EQ("World", Shown(kStreamed));
    EXPECT_EQ(6u, kStreamed.GetWidths().GetQuantity());
    // A new language: the same ID shows another string.
    CGUILocalisationHandler& kLanguage = CGUIComponentManager::GetInstance().GetLocalisationHandler();
    kLanguage.GetTable().SetText(2, "Welt");
    kLanguage.NotifyObservers();
    EXPECT_EQ((Widths_t{0, 10, 20, 30, 40}), WidthsOf(kStreamed));
}

// Versions 2 to 5 read the same fields in their two orders; the password
// character is cut to one character, and an empty one is the default "*".
TEST_F(GUIEditableText, RecordVersionsAndPasswordCharacters)
{
    const struct
    {
        int iVersion;
        bool bPassword;
        const char* pcCharacter;
        const char* pcShown;
    } ckCases[] = {
        {2, false, "*", "abc"}, {3, true, "#", "###"}, {4, true, "", "***"},
        {5, true, "%$", "%%%"}, {5, false, "", "abc"},
    };
    for (const auto& kCase : ckCases)
    {
        SCOPED_TRACE(std::to_string(kCase.iVersion) + " '" + kCase.pcCharacter + "'");
        CGUIEditableText kText(nullptr, eC_String(""), 0, 0, 0, false);
        MemoryStreamReader kReader;
        AddEditableRecord(kReader, kCase.iVersion, kCase.bPassword, kCase.pcCharacter);
        kText.ReadFromStream();
        EXPECT_EQ(0u, kReader.GetRemaining());
        EXPECT_EQ(kCase.pcShown, Shown(kText));
        EXPECT_EQ("abc", Password(kText));
        EXPECT_EQ(kCase.bPassword, kText.IsPasswordMode());
        EXPECT_EQ(2.0f, kText.GetCursorWidth());
        EXPECT_EQ(0xFF00FF00u, kText.GetSelectionColor());
        EXPECT_EQ((Widths_t{0, 10, 20, 30}), WidthsOf(kText));
        // Typing goes into the store at the cursor, one mask character each.
        kText.SetCursorPosition(1, 0);
        kText.Insert("XY");
        EXPECT_EQ("aXYbc", Password(kText));
        EXPECT_EQ(5u, kText.GetText().GetLength());
        EXPECT_EQ(3u, kText.GetCursorIndex());
    }
    for (int iVersion : {1, 6})
    {
        CGUIEditableText kText(nullptr, eC_String(""), 0, 0, 0, false);
        MemoryStreamReader kReader;
        kReader.Add("ClassVersion", iVersion);
        const std::string kLog = LogOf([&]() { EXPECT_THROW(kText.ReadFromStream(), CGUIStreamingException); });
        EXPECT_EQ(0u, kLog.find("ERROR: GUIEditableText::ReadFromStream: Incompatible class version!"));
    }
}

TEST_F(GUIEditableText, PasswordModeMasksWithoutLosingCharacters)
{
    CGUIEditableText* pkText =
        static_cast<CGUIEditableText*>(Hold(new CGUIEditableText(m_pkHolder, eC_String(""), 0, 0, 0, false)));
    pkText->SetPasswordMode(true);
    for (const char* pcKey : {"a", "b", "c"})
        pkText->Insert(pcKey);
    EXPECT_EQ("***", Shown(*pkText));
    EXPECT_EQ("abc", Password(*pkText));
    pkText->SelectAll();
    EXPECT_EQ("***", Selected(*pkText));

    pkText->SetPasswordMode(false);
    EXPECT_EQ("abc", Shown(*pkText));
    pkText->SetPasswordMode(true);
    EXPECT_EQ("***", Shown(*pkText));
    EXPECT_EQ("abc", Password(*pkText));

    // Backspace after the b removes it from the store too.
    pkText->Delete(1, 2, 0, 0);
    EXPECT_EQ("**", Shown(*pkText));
    EXPECT_EQ("ac", Password(*pkText));
    pkText->SetTextString("xy");
    EXPECT_EQ("xy", Password(*pkText));
    EXPECT_EQ("**", Shown(*pkText));
    EXPECT_EQ((Widths_t{0, 10, 20}), WidthsOf(*pkText));
}

// One pixel left of a character's middle is before it, on the middle after it.
TEST_F(GUIEditableText, HitTestOnASingleLine)
{
    CGUIEditableText* pkText =
        static_cast<CGUIEditableText*>(Hold(new CGUIEditableText(m_pkHolder, eC_String("abcd"), 20, 0, 0, false)));
    const struct
    {
        float fX;
        unsigned int uiColumn;
    } ckCases[] = {{19, 0}, {20, 0}, {24, 0}, {25, 1}, {44, 2}, {45, 3}, {54, 3}, {55, 4}, {60, 4}, {190, 4}};
    for (const auto& kCase : ckCases)
    {
        SCOPED_TRACE(kCase.fX);
        unsigned int uiColumn = 99;
        unsigned int uiLine = 99;
        pkText->GetBestCursorPosition(kCase.fX, 30, uiColumn, uiLine);
        EXPECT_EQ(kCase.uiColumn, uiColumn);
        EXPECT_EQ(0u, uiLine);
    }
}

// Centred lines start at different x: each press is measured from its own line.
TEST_F(GUIEditableText, HitTestOnMultipleLines)
{
    CGUIEditableText* pkText =
        static_cast<CGUIEditableText*>(Hold(new CGUIEditableText(m_pkHolder, eC_String("ab cdef"), 0, 0, 50, true)));
    pkText->SetAlignedHorizontal(CGUIText::HOR_ALIGN_CENTER);
    ASSERT_EQ((Lines_t{"ab ", "cdef"}), LinesOf(*pkText));
    // Line 0 (30 wide) starts at 10, line 1 (40 wide) at 5; lines are 12 high.
    const struct
    {
        float fX;
        float fY;
        const char* pcAt;
    } ckCases[] = {
        {24, -5, "1,0"}, {25, -5, "2,0"}, {9, 0, "0,0"},  {24, 11, "1,0"}, {24, 12, "2,1"},
        {4, 20, "0,1"},  {44, 23, "4,1"}, {24, 24, "2,1"}, {24, 90, "2,1"},
    };
    for (const auto& kCase : ckCases)
    {
        SCOPED_TRACE(std::to_string(kCase.fX) + "," + std::to_string(kCase.fY));
        unsigned int uiColumn = 99;
        unsigned int uiLine = 99;
        pkText->GetBestCursorPosition(kCase.fX, kCase.fY, uiColumn, uiLine);
        EXPECT_EQ(kCase.pcAt, std::to_string(uiColumn) + "," + std::to_string(uiLine));
    }
}

TEST_F(GUIEditableText, SelectionGrowsFromItsAnchor)
{
    CGUIEditableText* pkText = static_cast<CGUIEditableText*>(
        Hold(new CGUIEditableText(m_pkHolder, eC_String("abcdefghij"), 0, 0, 0, false)));
    pkText->SetCursorPosition(5, 0);
    EXPECT_FALSE(pkText->HasSelection());
    pkText->ExtendSelection(2, 0);
    EXPECT_EQ("2-5", SelectionOf(*pkText));
    EXPECT_EQ(2u, pkText->GetCursorIndex());
    EXPECT_EQ("cde", Selected(*pkText));
    pkText->ExtendSelection(7, 0);
    EXPECT_EQ("5-7", SelectionOf(*pkText));
    EXPECT_EQ(7u, pkText->GetCursorIndex());
    pkText->ExtendSelection(99, 0);
    EXPECT_EQ("5-10", SelectionOf(*pkText));

    pkText->DeleteSelection();
    EXPECT_EQ("abcde", Shown(*pkText));
    EXPECT_EQ("5-5", SelectionOf(*pkText));
    pkText->DeleteSelection();
    EXPECT_EQ("abcde", Shown(*pkText));

    pkText->SelectAll();
    EXPECT_EQ("0-5", SelectionOf(*pkText));
    EXPECT_EQ(5u, pkText->GetCursorIndex());
    pkText->ResetSelection();
    EXPECT_EQ("5-5", SelectionOf(*pkText));
}

// Selection under the text, cursor over it in the standard colour even while the
// parent is pressed; showing the cursor twice invalidates it once.
TEST_F(GUIEditableText, PrintsSelectionTextAndCursorInThatOrder)
{
    CGUIEditableText* pkText =
        static_cast<CGUIEditableText*>(Hold(new CGUIEditableText(m_pkHolder, eC_String("abcd"), 10, 0, 0, false)));
    pkText->SetTextColor(0xFF000001u, 0xFF000002u, 0xFF000003u, 0xFF000004u);
    pkText->SetSelectionColor(0xFF0000AAu);
    pkText->SetCursorPosition(1, 0);
    pkText->ExtendSelection(3, 0);
    m_pkGfx->ClearRecords();
    pkText->SetCursorVisible(true);
    pkText->SetCursorVisible(true);
    EXPECT_EQ(Lines_t{"140,50,141,62"}, m_pkGfx->Pending());

    CGUIEventHandler& kEvents = CGUIComponentManager::GetInstance().GetEventHandler();
    CGUIMouseEvent kDown(EVENT_LEFT_BUTTON_DOWN, 150, 60, true, false, 0, 0.0f);
    kEvents.HandleEvent(&kDown);
    ASSERT_TRUE(m_pkHolder->IsPressed());
    Redraw();
    ASSERT_LE(3u, m_pkGfx->m_kColors.size());
    EXPECT_EQ((std::vector<unsigned int>{0xFF0000AAu, 0xFF000004u, 0xFF000001u}),
              std::vector<unsigned int>(m_pkGfx->m_kColors.end() - 3, m_pkGfx->m_kColors.end()));
    Lines_t kRects;
    for (const RecordingGfxWrap::Call& kCall : m_pkGfx->m_kCalls)
        if (kCall.kWhat == "FilledRect")
            kRects.push_back(RectText(kCall.kRect));
    EXPECT_EQ((Lines_t{"120,50,140,62", "140,50,141,62"}), kRects);
    EXPECT_EQ(Lines_t{"Text 110,50 abcd"}, Calls("Text"));
    CGUIMouseEvent kUp(EVENT_LEFT_BUTTON_UP, 150, 60, false, false, 0, 0.0f);
    kEvents.HandleEvent(&kUp);
}

TEST_F(GUIEditableText, CloneKeepsPositionsAndStoreWithAPlainSelectionColor)
{
    CGUIProperties& kProperties = CGUIComponentManager::GetInstance().GetProperties();
    kProperties.SetGlobalColorProperty(-11, 0xFF111111u);
    CGUIEditableText kSource(m_pkHolder, eC_String("abcdef"), 0, 0, 0, false);
    kSource.SetPasswordMode(true);
    kSource.SetSelectionColor(static_cast<GlobalProperty_t>(-11));
    kSource.SetCursorPosition(1, 0);
    kSource.ExtendSelection(4, 0);
    std::unique_ptr<CGUIText> pkCopy(kSource.Clone());
    CGUIEditableText& kCopy = static_cast<CGUIEditableText&>(*pkCopy);
    EXPECT_EQ(4u, kCopy.GetCursorIndex());
    EXPECT_EQ("1-4", SelectionOf(kCopy));
    EXPECT_EQ("abcdef", Password(kCopy));
    EXPECT_EQ("******", Shown(kCopy));
    EXPECT_EQ(WidthsOf(kSource), WidthsOf(kCopy));
    const ColorValue_t kColor = kCopy.GetColorProperty(CGUIEditableText::INDEX_COLOR_SELECTION);
    EXPECT_EQ(ColorValue_t::COLOR_DIRECT, kColor.ubKind);
    EXPECT_EQ(0xFF111111u, kColor.uiValue);
    kProperties.SetGlobalColorProperty(-11, 0xFF222222u);
    EXPECT_EQ(0xFF222222u, kSource.GetSelectionColor());
    EXPECT_EQ(0xFF111111u, kCopy.GetSelectionColor());
}

// Lines come from the base's layout after every edit, so they wrap as a plain
// text of the same width does; offsets count the paragraphs' line feeds.
TEST_F(GUIEditableText, MultiLineEditingWrapsAsTheBaseLaysOut)
{
    const struct
    {
        const char* pcName;
        const char* pcStart;
        float fWidth;
        unsigned int uiColumn, uiLine;  // where the edit starts
        const char* pcInsert;           // or, when null, a removal up to the end position
        unsigned int uiEndColumn, uiEndLine;
        Lines_t kLines;
        const char* pcCursor;
    } ckCases[] = {
        {"typing past the width moves the last word down", "ab cd", 60, 5, 0, "ef", 0, 0, {"ab ", "cdef"}, "4,1"},
        {"a word wider than the width breaks where it overflows", "", 60, 0, 0, "abcdefgh", 0, 0,
         {"abcdef", "gh"}, "2,1"},
        {"removing the second line's first word pulls words up", "ab cd ef", 50, 0, 1, nullptr, 3, 1, {"ab ef"},
         "3,0"},
        {"typing into the second paragraph", "ab\ncd", 60, 1, 1, "X", 0, 0, {"ab", "cXd"}, "2,1"},
        {"removing across a paragraph break", "ab\ncd", 60, 1, 0, nullptr, 1, 1, {"ad"}, "1,0"},
    };
    for (const auto& kCase : ckCases)
    {
        SCOPED_TRACE(kCase.pcName);
        // A parent as wide as the text, so that no edit widens it.
        m_pkHolder->SetWidth(kCase.fWidth);
        CGUIEditableText* pkText = static_cast<CGUIEditableText*>(
            Hold(new CGUIEditableText(m_pkHolder, eC_String(kCase.pcStart), 0, 0, kCase.fWidth, true)));
        pkText->SetCursorPosition(kCase.uiColumn, kCase.uiLine);
        if (kCase.pcInsert)
            pkText->Insert(kCase.pcInsert);
        else
            pkText->Delete(kCase.uiColumn, kCase.uiEndColumn, kCase.uiLine, kCase.uiEndLine);
        EXPECT_EQ(kCase.kLines, LinesOf(*pkText));
        EXPECT_EQ(kCase.pcCursor, CursorOf(*pkText));
        // One entry per character of each line plus one per line, each line from 0.
        Widths_t kExpected;
        for (const std::string& kLine : kCase.kLines)
            for (size_t i = 0; i <= kLine.size(); ++i)
                kExpected.push_back(10.0f * static_cast<float>(i));
        EXPECT_EQ(kExpected, WidthsOf(*pkText));
        EXPECT_EQ(12.0f * static_cast<float>(kCase.kLines.size()), pkText->GetTextHeight());
    }
    m_pkHolder->SetWidth(200);
}

TEST_F(GUIEditableText, MultiLineSelectionSpansLinesAndParagraphs)
{
    CGUIEditableText* pkText = static_cast<CGUIEditableText*>(
        Hold(new CGUIEditableText(m_pkHolder, eC_String("ab cd\nef"), 0, 0, 30, true)));
    ASSERT_EQ((Lines_t{"ab ", "cd", "ef"}), LinesOf(*pkText));
    pkText->SetCursorPosition(1, 0);
    pkText->ExtendSelection(1, 2);
    EXPECT_EQ("b cd\ne", Selected(*pkText));
    Redraw();
    Lines_t kRects;
    for (const RecordingGfxWrap::Call& kCall : m_pkGfx->m_kCalls)
        if (kCall.kWhat == "FilledRect")
            kRects.push_back(RectText(kCall.kRect));
    EXPECT_EQ((Lines_t{"110,50,130,62", "100,62,120,74", "100,74,110,86"}), kRects);
    // The cursor sits on its line.
    EXPECT_EQ("110,74,111,86", RectText(pkText->GetCursorAbsRect()));

    // A switch to a single line keeps the list; the next new font measures it anew.
    pkText->SetTextSingleLine(true);
    EXPECT_EQ(10u, pkText->GetWidths().GetQuantity());
    pkText->SetFont(4);
    EXPECT_EQ((Widths_t{0, 10, 20, 30, 40, 50, 60, 70, 80}), WidthsOf(*pkText));
}

// Right-to-left text: the positions count the logical characters and the entries
// are distances from the right edge of the text box (x 300 here, the holder being
// narrower than nothing the texts below need); a left-to-right run has its
// entries mirrored.
class GUIEditableTextBidi : public TextFixture
{
protected:
    CGUIEditableText* MakeBidi(const std::u16string& kLogical)
    {
        CGUIEditableText* pkText =
            static_cast<CGUIEditableText*>(Hold(new CGUIEditableText(m_pkHolder, eC_String(""), 0, 0, 0, false)));
        pkText->SetTextString(FromUtf16(kLogical));
        return pkText;
    }

    static float CursorX(CGUIEditableText& kText, unsigned int uiColumn)
    {
        kText.SetCursorPosition(uiColumn, 0);
        return kText.GetCursorAbsRect().GetX1();
    }

    BidiSwitch m_kSwitch{true};
};

namespace
{
const char16_t AR = 0x0628;  // an Arabic letter that joins both sides
const char16_t AR2 = 0x0645;
// Two Arabic letters, a blank, "abc", a blank and one more Arabic letter.
const std::u16string kMixed = {AR, AR, ' ', 'a', 'b', 'c', ' ', AR2};
}

TEST_F(GUIEditableTextBidi, EntriesAndRunsOfRightToLeftAndMixedText)
{
    struct Case_t
    {
        std::u16string kText;
        Widths_t kWidths;
        std::vector<unsigned int> kRuns; // start, end pairs, newest first
        std::vector<unsigned int> kTurns;
        std::vector<unsigned int> kEnds;
    } kCases[] = {
        {{AR, AR2, AR}, {0, 10, 20, 30}, {}, {}, {}},
        // Measured as shown: lam and alef are one ligature, so the lam adds nothing.
        {{AR, 0x0644, 0x0627, AR}, {0, 10, 10, 20, 30}, {}, {}, {}},
        {kMixed, {0, 10, 20, 30, 60, 50, 40, 70, 80}, {3, 6}, {3}, {6}},
        {{AR, 'a', AR, 'b', 'c', AR}, {0, 10, 20, 30, 50, 40, 60}, {3, 5, 1, 2}, {3, 1}, {5, 2}},
        // A run at the end: the text is as wide as its widest entry.
        {{AR, ' ', 'x', 'y'}, {0, 10, 20, 40, 30}, {2, 4}, {2}, {4}},
    };
    for (const Case_t& kCase : kCases)
    {
        CGUIEditableText* pkText = MakeBidi(kCase.kText);
        ASSERT_TRUE(pkText->IsBidi());
        EXPECT_EQ(kCase.kWidths, WidthsOf(*pkText));
        std::vector<unsigned int> kRuns, kTurns, kEnds;
        const CGUIEditableText::BidiTurningPoint_t& kPoints = pkText->GetTurningPoints();
        for (auto* pkNode = kPoints.kRuns.GetFirstNode(); pkNode; pkNode = pkNode->pNext)
        {
            kRuns.push_back(pkNode->value.uiStart);
            kRuns.push_back(pkNode->value.uiEnd);
        }
        for (auto* pkNode = kPoints.kTurnsToLtr.GetFirstNode(); pkNode; pkNode = pkNode->pNext)
            kTurns.push_back(pkNode->value);
        for (auto* pkNode = kPoints.kLtrEnds.GetFirstNode(); pkNode; pkNode = pkNode->pNext)
            kEnds.push_back(pkNode->value);
        EXPECT_EQ(kCase.kRuns, kRuns);
        EXPECT_EQ(kCase.kTurns, kTurns);
        EXPECT_EQ(kCase.kEnds, kEnds);
        EXPECT_EQ(0u, kPoints.kReversedRuns.GetQuantity());
    }
    CGUIEditableText* pkLast = MakeBidi({AR, AR, ' ', 'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j', 'k', 'l',
                                         'm', 'n', 'o', 'p', 'q', 'r', 's'});
    EXPECT_EQ(221.0f, pkLast->GetTextWidth()); // the run's first entry (220) plus the cursor
}

TEST_F(GUIEditableTextBidi, LtrTurnPointIsTheNextRunEnd)
{
    CGUIEditableText* pkText = MakeBidi({AR, AR2});
    EXPECT_EQ(0xFFFFFFFFu, pkText->GetLtrTurnPnt(0));
    pkText = MakeBidi(kMixed);
    for (unsigned int uiColumn : {0u, 6u, 8u})
        EXPECT_EQ(6u, pkText->GetLtrTurnPnt(uiColumn)); // the only run's end, wherever
    pkText = MakeBidi({AR, 'a', AR, 'b', 'c', AR});
    const struct
    {
        unsigned int uiColumn;
        unsigned int uiEnd;
    } kCases[] = {{0, 2}, {2, 2}, {3, 5}, {5, 5}, {6, 0xFFFFFFFFu}};
    for (const auto& kCase : kCases)
        EXPECT_EQ(kCase.uiEnd, pkText->GetLtrTurnPnt(kCase.uiColumn)) << kCase.uiColumn;
}

TEST_F(GUIEditableTextBidi, CursorPlacesFromTheRightEdge)
{
    // Right-to-left only: 300 - (w[p] + 1).
    CGUIEditableText* pkText = MakeBidi({AR, AR2, AR});
    for (unsigned int p = 0; p <= 3; ++p)
        EXPECT_EQ(299.0f - 10.0f * static_cast<float>(p), CursorX(*pkText, p)) << p;

    // Inside the run (3, 6): (300 - w[4]) + (w[3 + 6 + 1 - p] - w[3] - 1), so that
    // forward through "abc" moves right; outside it 300 - (w[p] + 1).
    pkText = MakeBidi(kMixed);
    const float afX[] = {299, 289, 279, 269, 249, 259, 269, 229, 219};
    for (unsigned int p = 0; p <= 8; ++p)
        EXPECT_EQ(afX[p], CursorX(*pkText, p)) << p;
}

TEST_F(GUIEditableTextBidi, HitTestMirrorsInsideRuns)
{
    CGUIEditableText* pkText = MakeBidi(kMixed);
    // x relative to the holder; "abc" lies at 140-170, the blanks at 170-180 and
    // 130-140.
    const struct
    {
        float fX;
        unsigned int uiColumn;
        bool bSide;
        float fCursor;
    } kCases[] = {
        {198, 0, false, 299}, {185, 2, false, 279}, {171, 3, false, 269}, {168, 6, false, 269},
        {157, 5, false, 259}, {152, 4, false, 249}, {141, 3, false, 269}, {138, 6, true, 239},
        {125, 8, false, 219}, {60, 8, false, 219},
    };
    for (const auto& kCase : kCases)
    {
        unsigned int uiColumn = 99;
        unsigned int uiLine = 99;
        pkText->GetBestCursorPosition(kCase.fX, 5, uiColumn, uiLine);
        EXPECT_EQ(kCase.uiColumn, uiColumn) << kCase.fX;
        EXPECT_EQ(0u, uiLine);
        EXPECT_EQ(kCase.bSide, pkText->GetTurningPointSide()) << kCase.fX;
        pkText->SetCursorPosition(uiColumn, 0);
        EXPECT_EQ(kCase.fCursor, pkText->GetCursorAbsRect().GetX1()) << kCase.fX;
    }
}

TEST_F(GUIEditableTextBidi, SelectionAcrossARunFillsOneRectanglePerCharacter)
{
    CGUIEditableText* pkText = MakeBidi(kMixed);
    pkText->SetSelection(2, 7);
    EXPECT_EQ(" abc ", ToStd(pkText->GetSelectedText()));
    Redraw();
    Lines_t kRects;
    for (const RecordingGfxWrap::Call& kCall : m_pkGfx->m_kCalls)
        if (kCall.kWhat == "FilledRect")
            kRects.push_back(RectText(kCall.kRect));
    EXPECT_EQ((Lines_t{"269,50,279,62", "239,50,249,62", "249,50,259,62", "259,50,269,62", "229,50,239,62"}),
              kRects);
}

TEST_F(GUIEditableTextBidi, EditingCutsTheLogicalText)
{
    CGUIEditableText* pkText = MakeBidi({AR, AR2});
    pkText->SetCursorPosition(1, 0);
    pkText->Insert("xy");
    EXPECT_EQ((std::u16string{AR, 'x', 'y', AR2}),
              ToUtf16(ArabicUTFConverter::GetInternTextData(pkText->GetText(), true)));
    EXPECT_EQ(3u, pkText->GetCursorIndex());
    EXPECT_EQ((Widths_t{0, 10, 30, 20, 40}), WidthsOf(*pkText));
    // A ligature counts as the two letters it stands for.
    pkText->Insert(FromUtf16({0xFEFB}));
    EXPECT_EQ(5u, pkText->GetCursorIndex());
    EXPECT_EQ(7u, pkText->GetWidths().GetQuantity());
    pkText->RemoveString(1, 5);
    EXPECT_EQ((std::u16string{AR, AR2}), ToUtf16(ArabicUTFConverter::GetInternTextData(pkText->GetText(), true)));
    EXPECT_EQ((Widths_t{0, 10, 20}), WidthsOf(*pkText));
    EXPECT_EQ(1u, pkText->GetCursorIndex());
    // Removing every Arabic letter leaves a left-to-right text measured as such.
    pkText->SetTextString(FromUtf16({AR, 'a', 'b'}));
    pkText->RemoveString(0, 1);
    EXPECT_FALSE(pkText->IsBidi());
    EXPECT_EQ("ab", ToStd(pkText->GetText()));
    EXPECT_EQ((Widths_t{0, 10, 20}), WidthsOf(*pkText));
}

TEST_F(GUIEditableTextBidi, LongAndTwoParagraphTextsMeasureEveryCharacter)
{
    // Past the 1024 units resolved, and after the first paragraph, characters
    // take the base level (right-to-left here): no level is left unset.
    std::u16string kLong(1500, AR);
    kLong[1100] = 'a';
    kLong[1101] = 'b';
    CGUIEditableText* pkText = MakeBidi(kLong);
    ASSERT_EQ(1501u, pkText->GetWidths().GetQuantity());
    EXPECT_EQ(0u, pkText->GetTurningPoints().kRuns.GetQuantity());
    EXPECT_EQ(11020.0f, WidthsOf(*pkText)[1102]);
    EXPECT_EQ(15000.0f, WidthsOf(*pkText)[1500]);

    // Shown, the paragraph's end comes first; the first paragraph holds no strong
    // character, so the base level is 0 and the rest, past the paragraph, is one
    // left-to-right run.
    pkText = MakeBidi({AR, AR2, '\n', 'a', 'b'});
    ASSERT_EQ(6u, pkText->GetWidths().GetQuantity());
    ASSERT_EQ(1u, pkText->GetTurningPoints().kRuns.GetQuantity());
    EXPECT_EQ(0u, pkText->GetTurningPoints().kRuns.GetFirstNode()->value.uiStart);
    EXPECT_EQ(5u, pkText->GetTurningPoints().kRuns.GetFirstNode()->value.uiEnd);
}
