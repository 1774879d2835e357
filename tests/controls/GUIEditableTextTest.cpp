#include "Include/Core/Control/GUIEditableText.h"

#include "comps/eC/code/GUIException.h"
#include "controls/ArabicUTFConverter.h"
#include "core/GUIEventHandler.h"
#include "core/GUIMouseEvent.h"
#include "resources/GUIStandardFactory.h"
#include "tests/support/BidiSwitch.h"
#include "tests/support/DisplayForms.h"
#include "tests/support/HeapBudgetGuard.h"
#include "tests/support/LogLines.h"
#include "tests/support/MemoryStreamReader.h"
#include "tests/support/MemoryStreamWriter.h"
#include "tests/support/StringText.h"
#include "tests/support/TextFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <random>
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
    // A mask of 20,000 characters is read where its text (40 KB) finds room but a
    // second copy of it would not: its first character masks. (The copy was lost
    // and the mask fell back to '*' unsaid.)
    const std::string kLong = "&" + std::string(19999, '%');
    const size_t cuiOneCopy = 60000;
    const struct
    {
        int iVersion;
        bool bPassword;
        std::string kCharacter;
        const char* pcShown;
        size_t uiFree;  // 0: the heap as it is
    } ckCases[] = {
        {2, false, "*", "abc", 0}, {3, true, "#", "###", 0},        {4, true, "", "***", 0},
        {5, true, "%$", "%%%", 0}, {5, false, "", "abc", 0},        {5, true, kLong, "&&&", cuiOneCopy},
        {2, true, kLong, "&&&", cuiOneCopy},
    };
    for (const auto& kCase : ckCases)
    {
        SCOPED_TRACE(std::to_string(kCase.iVersion) + " '" + kCase.kCharacter.substr(0, 8) + "'");
        CGUIEditableText kText(nullptr, eC_String(""), 0, 0, 0, false);
        MemoryStreamReader kReader;
        AddEditableRecord(kReader, kCase.iVersion, kCase.bPassword, kCase.kCharacter.c_str());
        {
            HeapBudgetGuard kGuard;
            if (kCase.uiFree != 0)
                HostHeap_SetBudget(HostHeap_GetBudget() - xPortGetFreeHeapSize() + kCase.uiFree);
            kText.ReadFromStream();
        }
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

namespace
{
// Everything a multi-line editable text shows of its layout and positions.
std::string Layout(CGUIEditableText& kText)
{
    std::string kResult = "[" + Shown(kText) + "]";
    for (ListNode<CGUIText::ExtendedString_t>* pkNode = kText.GetLines().GetFirstNode(); pkNode;
         pkNode = pkNode->pNext)
        kResult += "(" + Utf8Of(&pkNode->value.kString) + " " + std::to_string(pkNode->value.fWidth) + " " +
                   std::to_string(pkNode->value.fHeight) + ")";
    kResult += " entries";
    for (const float fEntry : WidthsOf(kText))
        kResult += " " + std::to_string(fEntry);
    float fWidth = 0.0f;
    float fHeight = 0.0f;
    kText.GetRequiredTextSpace(fWidth, fHeight);
    kResult += " cursor " + std::to_string(kText.GetCursorIndex()) + " at " + CursorOf(kText) + " selection " +
               SelectionOf(kText) + " required " + std::to_string(fWidth) + "x" + std::to_string(fHeight) +
               " box " + std::to_string(kText.GetTextWidth()) + "x" + std::to_string(kText.GetTextHeight()) +
               " dirty " + std::to_string(kText.IsLayoutDirty()) + " cut " + std::to_string(kText.IsTextCut());
    return kResult;
}

// Words of 1 to 9 letters, blanks sometimes doubled, a paragraph or an empty one
// now and then; the same for the same seed.
std::string Notes(unsigned int uiWords, uint32_t uiSeed)
{
    std::string kText;
    for (unsigned int w = 0; w < uiWords; ++w)
    {
        uiSeed = uiSeed * 1664525u + 1013904223u;
        const unsigned int uiKind = uiSeed >> 28;
        if (w > 0)
            kText += uiKind == 0 ? "\n" : uiKind == 1 ? "\n\n" : uiKind == 2 ? "  " : " ";
        for (unsigned int i = 0; i < 1 + (uiSeed >> 8) % 9; ++i)
            kText += "abcdefgh"[(uiSeed >> (i % 24)) & 7];
    }
    return kText;
}

// The same edits on two texts: the first re-breaks what each edit reaches, the
// second is laid out whole every time (its layout is made stale before each
// edit, as a changed height makes it). Both must show the same everywhere.
class TwinTexts
{
public:
    TwinTexts(CGUIObject* pkParent, const std::string& kText, float fWidth)
        : m_kEdited(pkParent, eC_String(kText.c_str()), 0, 0, fWidth, true),
          m_kWhole(pkParent, eC_String(kText.c_str()), 0, 0, fWidth, true)
    {
    }

    template <typename Edit_t>
    void Edit(const Edit_t& fnEdit)
    {
        fnEdit(m_kEdited);
        MakeStale(m_kWhole);
        fnEdit(m_kWhole);
    }

    // A height changed and changed back leaves the layout to be made anew.
    static void MakeStale(CGUIEditableText& kText)
    {
        const float fHeight = kText.GetTextHeight();
        kText.SetTextHeight(fHeight + 1.0f);
        kText.SetTextHeight(fHeight);
    }

    CGUIEditableText m_kEdited;
    CGUIEditableText m_kWhole;
};

}  // namespace

// Where an edit reaches into the lines, across paragraphs, at their seams, in
// and out of words: the lines, entries and positions are those of a whole layout.
TEST_F(GUIEditableText, EditsReBreakAsAWholeLayoutDoes)
{
    m_pkFnt->m_kKerningPair = "ab";
    m_pkFnt->m_fKerning = -3.0f;
    const std::string kStart = Notes(90, 11);
    // A parent as wide as the texts, so that no edit widens them.
    m_pkHolder->SetWidth(105);
    const struct
    {
        const char* pcName;
        unsigned int uiColumn, uiLine;  // the cursor, and where a removal starts
        const char* pcInsert;           // or, when null, a removal up to the end position
        unsigned int uiEndColumn, uiEndLine;
    } ckCases[] = {
        {"a character at the start", 0, 0, "x", 0, 0},
        {"a character inside a line", 4, 5, "x", 0, 0},
        {"a character where a line begins", 0, 6, "x", 0, 0},
        {"a character where a line ends", 99, 6, "x", 0, 0},
        {"a character at the end", 999, 999, "x", 0, 0},
        {"a blank that splits a word", 2, 8, " ", 0, 0},
        {"a word wider than a line", 3, 9, "abcdefghabcdefghabcd", 0, 0},
        {"a line feed that splits a paragraph", 3, 10, "\n", 0, 0},
        {"two line feeds", 3, 10, "\n\n", 0, 0},
        {"a paste across paragraphs", 1, 12, "ab cd\nef gh\n\nij", 0, 0},
        {"a line feed at the start", 0, 0, "\n", 0, 0},
        {"a line feed at the end", 999, 999, "\n", 0, 0},
        {"one character from inside a line", 2, 7, nullptr, 3, 7},
        {"the first character of a line", 0, 9, nullptr, 1, 9},
        {"the last character of a line", 98, 9, nullptr, 99, 9},
        {"across three lines", 2, 4, nullptr, 1, 7},
        {"a whole paragraph break", 99, 3, nullptr, 0, 4},
        {"from the start", 0, 0, nullptr, 3, 2},
        {"to the end", 2, 11, nullptr, 999, 999},
        {"everything", 0, 0, nullptr, 999, 999},
    };
    for (const auto& kCase : ckCases)
    {
        SCOPED_TRACE(kCase.pcName);
        TwinTexts kTwins(m_pkHolder, kStart, 105);
        ASSERT_EQ(Layout(kTwins.m_kWhole), Layout(kTwins.m_kEdited));
        ASSERT_LT(20u, kTwins.m_kEdited.GetLines().GetQuantity());
        kTwins.Edit([&](CGUIEditableText& kText) {
            kText.SetCursorPosition(kCase.uiColumn, kCase.uiLine);
            if (kCase.pcInsert)
                kText.Insert(kCase.pcInsert);
            else
                kText.Delete(kCase.uiColumn, kCase.uiEndColumn, kCase.uiLine, kCase.uiEndLine);
        });
        EXPECT_EQ(Layout(kTwins.m_kWhole), Layout(kTwins.m_kEdited));
        // And the next edit starts from lines that are right too.
        kTwins.Edit([](CGUIEditableText& kText) { kText.Insert("q"); });
        EXPECT_EQ(Layout(kTwins.m_kWhole), Layout(kTwins.m_kEdited));
    }
    m_pkHolder->SetWidth(200);
}

// Typing, deleting and moving about at random in a text of paragraphs of every
// size, in a narrow and a wide box: after each edit the layout is the whole one.
TEST_F(GUIEditableText, RandomEditsReBreakAsAWholeLayoutDoes)
{
    m_pkFnt->m_kKerningPair = "ab";
    m_pkFnt->m_fKerning = -3.0f;
    const char* const apcPieces[] = {"x", " ", "ab", "\n", "abc def", "  ", "abcdefghabcdefgh", "\n\nab"};
    for (const float fWidth : {63.0f, 180.0f})
    {
        m_pkHolder->SetWidth(fWidth);
        uint32_t uiSeed = 5;
        const auto Next = [&uiSeed](unsigned int uiBelow) {
            uiSeed = uiSeed * 1664525u + 1013904223u;
            return (uiSeed >> 8) % uiBelow;
        };
        TwinTexts kTwins(m_pkHolder, Notes(60, 3), fWidth);
        for (unsigned int uiStep = 0; uiStep < 100; ++uiStep)
        {
            SCOPED_TRACE(std::to_string(fWidth) + " step " + std::to_string(uiStep));
            const unsigned int uiLast = kTwins.m_kEdited.GetWidths().GetQuantity() - 1;
            const unsigned int uiAt = Next(uiLast + 1);
            const unsigned int uiEnd = uiAt + Next(uiLast - uiAt + 1 < 12 ? uiLast - uiAt + 1 : 12);
            const unsigned int uiWhat = Next(10);
            const std::string kPiece = apcPieces[Next(8)];
            kTwins.Edit([&](CGUIEditableText& kText) {
                kText.SetIndexOfWidthList(uiAt);
                if (uiWhat < 6)
                    kText.Insert(kPiece.c_str());
                else
                    kText.RemoveString(uiAt, uiEnd);
            });
            ASSERT_EQ(Layout(kTwins.m_kWhole), Layout(kTwins.m_kEdited));
        }
    }
    m_pkHolder->SetWidth(200);
}

// An edit in a long text measures about the lines it re-breaks, not the text.
TEST_F(GUIEditableText, AnEditMeasuresTheLinesItReaches)
{
    std::string kStart;
    for (unsigned int i = 0; i < 300; ++i)
        kStart += i % 7 == 6 ? "abcdefgh\n" : "abcd ";
    m_pkHolder->SetWidth(105);
    TwinTexts kTwins(m_pkHolder, kStart, 105);
    const auto Measured = [this](CGUIEditableText& kText, unsigned int uiAt) {
        m_pkFnt->m_kCalls.clear();
        kText.SetIndexOfWidthList(uiAt);
        kText.Insert("x");
        return Calls("Measure").size();
    };
    const unsigned int uiMiddle = kTwins.m_kEdited.GetWidths().GetQuantity() / 2;
    const size_t uiEdited = Measured(kTwins.m_kEdited, uiMiddle);
    TwinTexts::MakeStale(kTwins.m_kWhole);
    const size_t uiWhole = Measured(kTwins.m_kWhole, uiMiddle);
    EXPECT_EQ(Layout(kTwins.m_kWhole), Layout(kTwins.m_kEdited));
    EXPECT_GT(uiWhole, 20 * uiEdited);
    m_pkHolder->SetWidth(200);
}

// One paragraph of equal lines: an edit whose breaks agree with the old ones on
// the next line stops there, one that moves a word across every following line
// re-breaks them all, and either way the lines are those of a whole layout.
TEST_F(GUIEditableText, ReBreakingEndsWhereTheBreaksAgreeAgain)
{
    // 9.5 characters to a line, a blank at a line's end counted.
    m_pkHolder->SetWidth(95);
    const struct
    {
        const char* pcName;
        const char* pcWord;  // 300 of them, a blank after each
        unsigned int uiColumn, uiLine;
        const char* pcInsert;   // or, when null, characters removed there
        unsigned int uiRemove;  // how many
        bool bAgreeAtOnce;
    } ckCases[] = {
        // "abc abc " leaves room for one more character on every line.
        {"a character into a line with room", "abc", 1, 10, "x", 0, true},
        {"a character out of a line", "abc", 1, 10, nullptr, 1, true},
        {"two words joined that still fit", "abc", 3, 10, nullptr, 1, true},
        // Two more push a word down onto each of the following lines.
        {"two characters into full lines", "abc", 1, 10, "xy", 0, false},
        {"a word into full lines", "abc", 0, 10, "wxy ", 0, false},
        // "a a a a ": a word less lets one move up from each following line.
        {"a word out of full lines", "a", 0, 10, nullptr, 2, false},
    };
    for (const auto& kCase : ckCases)
    {
        SCOPED_TRACE(kCase.pcName);
        std::string kStart;
        for (unsigned int i = 0; i < 300; ++i)
            kStart += std::string(kCase.pcWord) + " ";
        TwinTexts kTwins(m_pkHolder, kStart, 95);
        ASSERT_LT(kCase.uiLine + 60, kTwins.m_kEdited.GetLines().GetQuantity());
        const auto Edit = [&kCase](CGUIEditableText& kText) {
            kText.SetCursorPosition(kCase.uiColumn, kCase.uiLine);
            if (kCase.pcInsert)
                kText.Insert(kCase.pcInsert);
            else
                kText.Delete(kCase.uiColumn, kCase.uiColumn + kCase.uiRemove, kCase.uiLine, kCase.uiLine);
        };
        const std::string kBefore = Layout(kTwins.m_kEdited);
        m_pkFnt->m_kCalls.clear();
        Edit(kTwins.m_kEdited);
        const size_t uiMeasured = Calls("Measure").size();
        TwinTexts::MakeStale(kTwins.m_kWhole);
        Edit(kTwins.m_kWhole);
        EXPECT_EQ(Layout(kTwins.m_kWhole), Layout(kTwins.m_kEdited));
        EXPECT_NE(kBefore, Layout(kTwins.m_kEdited));
        // The lines from the edited one to the end against what was measured:
        // far fewer measures than lines, or at least one for each of them.
        const size_t uiRest = kTwins.m_kEdited.GetLines().GetQuantity() - kCase.uiLine;
        if (kCase.bAgreeAtOnce)
            EXPECT_GT(uiRest, 2 * uiMeasured);
        else
            EXPECT_LE(uiRest, uiMeasured);
    }
    m_pkHolder->SetWidth(200);
}

// Moving the cursor by line and column, and hitting lines by touch, on a text
// of many lines and paragraphs.
TEST_F(GUIEditableText, PositionsOfManyLines)
{
    const std::string kStart = Notes(80, 21);
    CGUIEditableText* pkText = static_cast<CGUIEditableText*>(
        Hold(new CGUIEditableText(m_pkHolder, eC_String(kStart.c_str()), 0, 0, 105, true)));
    const Lines_t kLines = LinesOf(*pkText);
    ASSERT_LT(20u, kLines.size());
    const CGUIRect kHolder = m_pkHolder->GetAbsRect();
    unsigned int uiFirst = 0;
    for (unsigned int uiLine = 0; uiLine <= kLines.size(); ++uiLine)
    {
        SCOPED_TRACE(uiLine);
        const unsigned int uiLength = uiLine < kLines.size() ? static_cast<unsigned int>(kLines[uiLine].size()) : 0;
        for (unsigned int uiColumn = 0; uiColumn <= uiLength + 2; ++uiColumn)
        {
            pkText->SetCursorPosition(uiColumn, uiLine);
            if (uiLine == kLines.size())
            {
                // Beyond the last line: the last position.
                EXPECT_EQ(pkText->GetWidths().GetQuantity() - 1, pkText->GetCursorIndex());
                continue;
            }
            const unsigned int uiExpected = uiColumn < uiLength ? uiColumn : uiLength;
            EXPECT_EQ(uiFirst + uiExpected, pkText->GetCursorIndex());
            EXPECT_EQ(std::to_string(uiExpected) + "," + std::to_string(uiLine), CursorOf(*pkText));
            EXPECT_EQ(kHolder.GetY1() + 12.0f * static_cast<float>(uiLine), pkText->GetCursorAbsRect().GetY1());
            EXPECT_EQ(kHolder.GetX1() + 10.0f * static_cast<float>(uiExpected), pkText->GetCursorAbsRect().GetX1());
        }
        // A touch in the middle of the line's height hits it.
        unsigned int uiColumn = 99;
        unsigned int uiHit = 99;
        pkText->GetBestCursorPosition(1000.0f, 12.0f * static_cast<float>(uiLine) + 6.0f, uiColumn, uiHit);
        EXPECT_EQ(uiLine < kLines.size() ? uiLine : kLines.size() - 1, uiHit);
        uiFirst += uiLength + 1;
    }
    // A selection over lines 3 to 9 holds the characters between: one index per
    // character, one per line crossed, and the line feeds of the paragraphs crossed.
    pkText->SetCursorPosition(2, 3);
    pkText->ExtendSelection(1, 9);
    const std::string kSelected = Selected(*pkText);
    EXPECT_EQ(pkText->GetSelectionEndIndex() - pkText->GetSelectionStartIndex() - 6 +
                  static_cast<unsigned int>(std::count(kSelected.begin(), kSelected.end(), '\n')),
              kSelected.size());
}

namespace
{
// A font wrapper that draws parts of texts, as the FreeType wrapper does, and
// records them as "TextPart x,y start-end pen".
class PartFntWrap : public RecordingFntWrap
{
public:
    virtual void TextPart(const float& fX, const float& fY, const eC_String* pkText, unsigned int uiStart,
                          unsigned int uiEnd, float fPenAtStart)
    {
        char acCall[96];
        std::snprintf(acCall, sizeof(acCall), "TextPart %g,%g %u-%u %g of %u", fX, fY, uiStart, uiEnd, fPenAtStart,
                      pkText->GetLength());
        m_kCalls.push_back(acCall);
    }
};

// Measures a prefix on from the width it is given for a shorter one, trusting
// that width as a wrapper that walks the glyphs does: a width kept after the text
// changed in front of it shows in every width measured on from it.
class ContinuingFntWrap : public RecordingFntWrap
{
public:
    virtual void RequiredSpaceOfPrefix(const eC_String* pkText, unsigned int uiCount, unsigned int uiKnown,
                                       float fKnownWidth, float& fWidth, float& fHeight)
    {
        if (uiKnown == 0 || uiKnown > uiCount || uiCount > pkText->GetLength())
        {
            CFntWrap::RequiredSpaceOfPrefix(pkText, uiCount, uiKnown, fKnownWidth, fWidth, fHeight);
            return;
        }
        // The rest with the character in front of it, for the kerning across.
        const eC_String kRest = pkText->SubString(uiKnown - 1, uiCount - uiKnown + 1);
        const eC_String kFront = pkText->SubString(uiKnown - 1, 1);
        float fRest = 0.0f;
        float fFront = 0.0f;
        RequiredSpace(&kRest, fRest, fHeight);
        RequiredSpace(&kFront, fFront, fHeight);
        fWidth = fKnownWidth + fRest - fFront;
    }
};

// The width list of a single-line text as its rules make it: an insertion's
// entries are the width of the text in front, measured whole, plus the advances
// measured in pairs; what follows moves by what was added; a removal moves the
// rest back. Widths are those of the recording font wrapper.
struct WidthModel
{
    static float Measure(const std::string& kText, const std::string& kPair, float fKerning)
    {
        float fWidth = 10.0f * static_cast<float>(kText.size());
        for (size_t uiAt = kText.find(kPair); uiAt != std::string::npos; uiAt = kText.find(kPair, uiAt + 1))
            fWidth += fKerning;
        return fWidth;
    }

    void Insert(size_t uiAt, const std::string& kInserted)
    {
        float fX = uiAt > 0 ? Measure(kText.substr(0, uiAt), kPair, fKerning) : 0.0f;
        float fAdvance = uiAt > 0 ? Measure(kText.substr(uiAt - 1, 1), kPair, fKerning) : 0.0f;
        const float fOld = kEntries[uiAt];
        std::vector<float> kNew;
        for (size_t i = 0; i < kInserted.size(); ++i)
        {
            const std::string kLeft = i > 0 ? kInserted.substr(i - 1, 1) : uiAt > 0 ? kText.substr(uiAt - 1, 1) : "";
            fAdvance = Measure(kLeft + kInserted[i], kPair, fKerning) - fAdvance;
            fX += fAdvance;
            kNew.push_back(fX);
        }
        for (size_t i = uiAt + 1; i < kEntries.size(); ++i)
            kEntries[i] += fX - fOld;
        kEntries.insert(kEntries.begin() + static_cast<std::ptrdiff_t>(uiAt) + 1, kNew.begin(), kNew.end());
        kText.insert(uiAt, kInserted);
    }

    void Remove(size_t uiStart, size_t uiEnd)
    {
        const float fShift = kEntries[uiEnd] - kEntries[uiStart];
        kEntries.erase(kEntries.begin() + static_cast<std::ptrdiff_t>(uiStart) + 1,
                       kEntries.begin() + static_cast<std::ptrdiff_t>(uiEnd) + 1);
        for (size_t i = uiStart + 1; i < kEntries.size(); ++i)
            kEntries[i] -= fShift;
        kText.erase(uiStart, uiEnd - uiStart);
    }

    std::string kText;
    std::vector<float> kEntries{0.0f};
    std::string kPair;
    float fKerning;
};
}  // namespace

// Typing and deleting anywhere in a long single line: its entries, its cursor and
// the size the base lays it out in are those of the rules, measured whole.
TEST_F(GUIEditableText, LongSingleLineEditsKeepTheirEntries)
{
    CFntWrap::DeleteInstance();
    m_pkFnt = new ContinuingFntWrap();
    m_pkFnt->m_kKerningPair = "ab";
    m_pkFnt->m_fKerning = -3.0f;
    WidthModel kModel;
    kModel.kPair = "ab";
    kModel.fKerning = -3.0f;
    CGUIEditableText* pkText =
        static_cast<CGUIEditableText*>(Hold(new CGUIEditableText(m_pkHolder, eC_String(""), 0, 0, 0, false)));
    uint32_t uiSeed = 9;
    const auto Next = [&uiSeed](unsigned int uiBelow) {
        uiSeed = uiSeed * 1664525u + 1013904223u;
        return (uiSeed >> 8) % uiBelow;
    };
    const char* const apcPieces[] = {"a", "b", "ab", " ", "xaby", "bbaa", "abababab", "xx yy zz"};
    for (unsigned int uiStep = 0; uiStep < 700; ++uiStep)
    {
        SCOPED_TRACE(uiStep);
        const size_t uiLength = kModel.kText.size();
        if (uiStep < 500 || Next(3) > 0)
        {
            // Mostly at the end at first, as typing goes, then anywhere.
            const size_t uiAt = uiStep < 400 && Next(4) > 0 ? uiLength : Next(static_cast<unsigned int>(uiLength) + 1);
            const std::string kPiece = apcPieces[Next(8)];
            pkText->SetIndexOfWidthList(static_cast<unsigned int>(uiAt));
            pkText->Insert(kPiece.c_str());
            kModel.Insert(uiAt, kPiece);
            ASSERT_EQ(uiAt + kPiece.size(), pkText->GetCursorIndex());
        }
        else
        {
            const size_t uiStart = Next(static_cast<unsigned int>(uiLength));
            const size_t uiEnd = uiStart + 1 + Next(uiLength - uiStart < 30 ? static_cast<unsigned int>(uiLength - uiStart) : 30);
            pkText->RemoveString(static_cast<unsigned int>(uiStart), static_cast<unsigned int>(uiEnd));
            kModel.Remove(uiStart, uiEnd);
            ASSERT_EQ(uiStart, pkText->GetCursorIndex());
        }
        ASSERT_EQ(kModel.kText, Shown(*pkText));
        ASSERT_EQ(kModel.kEntries, WidthsOf(*pkText));
        float fWidth = 0.0f;
        float fHeight = 0.0f;
        pkText->GetRequiredTextSpace(fWidth, fHeight);
        ASSERT_EQ(WidthModel::Measure(kModel.kText, "ab", -3.0f), fWidth);
        ASSERT_EQ(kModel.kText.empty() ? 0.0f : 12.0f, fHeight);
    }
    // Long enough that the widths of its prefixes are kept in steps.
    EXPECT_LT(1000u, kModel.kText.size());
}

// A long single line prints the characters that show (and a margin), from where
// the whole text would put them; a short one, or one that shows whole, prints
// whole.
TEST_F(GUIEditableText, LongSingleLinesPrintWhatShows)
{
    CFntWrap::DeleteInstance();
    m_pkFnt = new PartFntWrap();
    std::string kLong;
    for (unsigned int i = 0; i < 2000; ++i)
        kLong += static_cast<char>('a' + i % 23);
    const struct
    {
        const char* pcName;
        unsigned int uiLength;
        float fX;  // the text's position in the holder (200 wide, at x 100)
        const char* pcCall;  // the call's start, or "" for a part that shows whole
    } ckCases[] = {
        {"a short text", 150, -300, "Text 100,"},
        {"a long text that shows its start", 2000, 0, ""},
        {"a long text scrolled to its middle", 2000, -9955, ""},
        {"a long text scrolled to its end", 2000, -19801, ""},
    };
    for (const auto& kCase : ckCases)
    {
        SCOPED_TRACE(kCase.pcName);
        CGUIEditableText* pkText = static_cast<CGUIEditableText*>(Hold(new CGUIEditableText(
            m_pkHolder, eC_String(kLong.substr(0, kCase.uiLength).c_str()), 0, 0, 0, false)));
        pkText->SetRelXPos(kCase.fX);
        Redraw();
        const Lines_t kCalls = Calls("Text");
        ASSERT_EQ(1u, kCalls.size());
        if (kCase.uiLength <= 256)
        {
            EXPECT_EQ(0u, kCalls[0].find(std::string("Text ") + std::to_string(static_cast<int>(100 + kCase.fX)) + ","));
            continue;
        }
        unsigned int uiStart = 0;
        unsigned int uiEnd = 0;
        float fX = 0.0f;
        float fY = 0.0f;
        float fPen = 0.0f;
        ASSERT_EQ(5, std::sscanf(kCalls[0].c_str(), "TextPart %g,%g %u-%u %g", &fX, &fY, &uiStart, &uiEnd, &fPen))
            << kCalls[0];
        EXPECT_EQ(100.0f + kCase.fX, fX);
        EXPECT_EQ(10.0f * static_cast<float>(uiStart), fPen);
        // Every character in the holder's 200 pixels, and at least 4 more on each side.
        const float fFirst = (100.0f - fX) / 10.0f;
        EXPECT_LE(static_cast<float>(uiStart) + 4.0f, fFirst < 4.0f ? 4.0f : fFirst);
        EXPECT_GE(static_cast<float>(uiEnd), std::min(fFirst + 24.0f, 2000.0f));
        // Not many more.
        EXPECT_GE(200u, uiEnd - uiStart);
    }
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
    // 130-140. Just right of the run's left edge, on the "a", the run's start is
    // shown at that edge, where a key typed there shows; just left of it, the
    // run's end, seen from the right-to-left text after it.
    const struct
    {
        float fX;
        unsigned int uiColumn;
        bool bSide;
        float fCursor;
    } kCases[] = {
        {198, 0, false, 299}, {185, 2, false, 279}, {171, 3, false, 269}, {168, 6, false, 269},
        {157, 5, false, 259}, {152, 4, false, 249}, {141, 3, true, 239},  {138, 6, true, 239},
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
    EXPECT_EQ((std::u16string{AR, 'x', 'y', AR2}), ToUtf16(pkText->GetPassword()));
    EXPECT_EQ(3u, pkText->GetCursorIndex());
    EXPECT_EQ((Widths_t{0, 10, 30, 20, 40}), WidthsOf(*pkText));
    // Lam and alef typed count as the two letters they are, shown as one
    // ligature; a ligature typed as one character counts as one.
    pkText->Insert(FromUtf16({0x0644, 0x0627, 0xFEFB}));
    EXPECT_EQ((std::u16string{AR, 'x', 'y', 0x0644, 0x0627, 0xFEFB, AR2}), ToUtf16(pkText->GetPassword()));
    EXPECT_EQ(6u, pkText->GetCursorIndex());
    EXPECT_EQ(8u, pkText->GetWidths().GetQuantity());
    pkText->RemoveString(1, 6);
    EXPECT_EQ((std::u16string{AR, AR2}), ToUtf16(pkText->GetPassword()));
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

    // On one line each paragraph is ordered on its own, the first at the right
    // end and the second left of the line feed: the letters from the right edge
    // leftwards, the line feed left of them, and "ab", which has no Arabic letter
    // and shows as given, left of the line feed, its positions from its left end
    // rightwards, its first where a key typed there shows. No run is recorded.
    pkText = MakeBidi({AR, AR2, '\n', 'a', 'b'});
    EXPECT_EQ(u"ab\n" + DisplayFormOf({AR, AR2}, false), ToUtf16(pkText->GetText()));
    EXPECT_EQ((Widths_t{0, 10, 20, 0, 10, 20}), WidthsOf(*pkText));
    EXPECT_EQ(0u, pkText->GetTurningPoints().kRuns.GetQuantity());
    const float afX[] = {299, 289, 279, 249, 259, 269};
    for (unsigned int p = 0; p <= 5; ++p)
        EXPECT_EQ(afX[p], CursorX(*pkText, p)) << p;
    // Hits (x relative to the holder) go to the paragraph on their side of the
    // line feed's middle: on the letters from the right, on "ab" rightwards, a
    // middle going after its character; left of everything, the start of "ab".
    const struct
    {
        float fX;
        unsigned int uiColumn;
    } kHits[] = {{199, 0}, {186, 1}, {185, 2}, {176, 2}, {174, 5}, {165, 5}, {164, 4}, {152, 3}, {20, 3}};
    for (const auto& kHit : kHits)
    {
        unsigned int uiColumn = 99;
        unsigned int uiLine = 99;
        pkText->GetBestCursorPosition(kHit.fX, 5, uiColumn, uiLine);
        EXPECT_EQ(kHit.uiColumn, uiColumn) << kHit.fX;
        EXPECT_FALSE(pkText->GetTurningPointSide()) << kHit.fX;
    }
    // Each character's rectangle where it shows: the letters at the right end,
    // the line feed left of them, "ab" left of it.
    const Lines_t kRects = {"289,50,299,62", "279,50,289,62", "269,50,279,62", "249,50,259,62", "259,50,269,62"};
    for (unsigned int i = 0; i < 5; ++i)
    {
        CGUIRect kRect;
        EXPECT_TRUE(pkText->GetRectOfIndex(i, kRect));
        EXPECT_EQ(kRects[i], RectText(kRect)) << i;
    }
    // Drawn as a selection in one pass, the same: every selection, each of its
    // characters, the line feed too where the selection starts or ends at it.
    for (unsigned int uiFrom = 0; uiFrom < 5; ++uiFrom)
        for (unsigned int uiTo = uiFrom + 1; uiTo <= 5; ++uiTo)
        {
            pkText->SetSelection(uiFrom, uiTo);
            m_pkGfx->ClearRecords();
            pkText->DrawSelection();
            Lines_t kDrawn;
            for (const RecordingGfxWrap::Call& kCall : m_pkGfx->m_kCalls)
                if (kCall.kWhat == "FilledRect")
                    kDrawn.push_back(RectText(kCall.kRect));
            EXPECT_EQ(Lines_t(kRects.begin() + uiFrom, kRects.begin() + uiTo), kDrawn) << uiFrom << ".." << uiTo;
        }
}

// Several lines of right-to-left text: each line holds the next part of the
// logical text, its positions lie from the line's right edge (the box's, x 300,
// as the lines are right-aligned) leftwards, and a left-to-right run inside a line
// is mirrored there as on one line.
class GUIEditableTextBidiLines : public GUIEditableTextBidi
{
protected:
    // The box is as wide as the holder: 20 characters a line.
    CGUIEditableText* MakeLines(const std::u16string& kLogical)
    {
        CGUIEditableText* pkText =
            static_cast<CGUIEditableText*>(Hold(new CGUIEditableText(m_pkHolder, eC_String(""), 0, 0, 200, true)));
        pkText->SetTextString(FromUtf16(kLogical));
        return pkText;
    }

    // The logical text of each line, as it shows it.
    static std::vector<std::u16string> LogicalLines(const CGUIText& kText)
    {
        std::vector<std::u16string> kLines;
        for (const ListNode<CGUIText::ExtendedString_t>* pkLine = kText.GetLines().GetFirstNode(); pkLine;
             pkLine = pkLine->pNext)
            kLines.push_back(ToUtf16(ArabicUTFConverter::GetInternTextData(pkLine->value.kString, true)));
        return kLines;
    }

    static std::u16string Logical(CGUIEditableText& kText)
    {
        const unsigned int uiCursor = kText.GetCursorIndex();
        kText.SelectAll();
        const std::u16string kLogical = ToUtf16(kText.GetSelectedText());
        kText.SetIndexOfWidthList(uiCursor);
        return kLogical;
    }

    // kLogical as a multi-line text shows it: each paragraph ordered for display on its own.
    static std::u16string ShownByParagraph(const std::u16string& kLogical)
    {
        std::u16string kShown;
        for (size_t uiStart = 0;;)
        {
            const size_t uiEnd = std::min(kLogical.find(u'\n', uiStart), kLogical.size());
            bool bArabic = false;
            kShown += ToUtf16(
                ArabicUTFConverter::ConvertArabic(FromUtf16(kLogical.substr(uiStart, uiEnd - uiStart)), bArabic));
            if (uiEnd == kLogical.size())
                return kShown;
            kShown += u'\n';
            uiStart = uiEnd + 1;
        }
    }

    // The cursor's top left corner at (column, line).
    static std::string CursorAt(CGUIEditableText& kText, unsigned int uiColumn, unsigned int uiLine)
    {
        kText.SetCursorPosition(uiColumn, uiLine);
        const CGUIRect kRect = kText.GetCursorAbsRect();
        return std::to_string(static_cast<int>(kRect.GetX1())) + "," + std::to_string(static_cast<int>(kRect.GetY1()));
    }
};

namespace
{
std::u16string Repeat(char16_t cUnit, size_t uiCount)
{
    return std::u16string(uiCount, cUnit);
}

// 19 letters and a blank fill the first line; kMixed makes the second.
const std::u16string kTwoLines = Repeat(AR, 19) + u" " + kMixed;
}  // namespace

TEST_F(GUIEditableTextBidiLines, LinesTakeTheTextFromItsStartAndPlaceFromTheirRight)
{
    const std::u16string kWords = Repeat(AR, 9) + u" " + Repeat(AR2, 9) + u" " + Repeat(AR, 5) + u" " + Repeat(AR2, 4);
    const struct
    {
        std::u16string kText;
        std::vector<std::u16string> kLines;
    } kCases[] = {
        {kWords, {Repeat(AR, 9) + u" " + Repeat(AR2, 9) + u" ", Repeat(AR, 5) + u" " + Repeat(AR2, 4)}},
        // A word longer than a line is cut between characters.
        {Repeat(AR, 25), {Repeat(AR, 20), Repeat(AR, 5)}},
        {kTwoLines, {Repeat(AR, 19) + u" ", kMixed}},
        // Each paragraph starts a line of its own and runs from its own start.
        {Repeat(AR2, 3) + u"\n" + Repeat(AR, 22), {Repeat(AR2, 3), Repeat(AR, 20), Repeat(AR, 2)}},
        // An empty paragraph, between two line feeds or before the first, is an empty line.
        {std::u16string{AR, AR2, AR2} + u"\n\n" + Repeat(AR, 22),
         {std::u16string{AR, AR2, AR2}, u"", Repeat(AR, 20), Repeat(AR, 2)}},
        {u"\n" + std::u16string{AR, AR2, AR2}, {u"", std::u16string{AR, AR2, AR2}}},
    };
    for (const auto& kCase : kCases)
    {
        SCOPED_TRACE(ToStd(FromUtf16(kCase.kText)));
        CGUIEditableText* pkText = MakeLines(kCase.kText);
        ASSERT_TRUE(pkText->IsBidi());
        EXPECT_EQ(kCase.kLines, LogicalLines(*pkText));
        EXPECT_EQ(kCase.kText, Logical(*pkText));
        EXPECT_EQ(ShownByParagraph(kCase.kText), ToUtf16(pkText->GetText()));
        // Right-to-left letters: column c of line k at 300 - 1 - 10 c, 12 k down.
        for (unsigned int uiLine = 0; uiLine < kCase.kLines.size(); ++uiLine)
        {
            if (kCase.kLines[uiLine] == kMixed)
                continue;
            for (unsigned int c = 0; c <= kCase.kLines[uiLine].size(); ++c)
                EXPECT_EQ(std::to_string(299 - 10 * c) + "," + std::to_string(50 + 12 * uiLine),
                          CursorAt(*pkText, c, uiLine))
                    << c << "," << uiLine;
        }
    }
}

TEST_F(GUIEditableTextBidiLines, ALeftToRightRunIsMirroredOnItsLine)
{
    CGUIEditableText* pkText = MakeLines(kTwoLines);
    // As on one line (CursorPlacesFromTheRightEdge), one line down.
    const int aiX[] = {299, 289, 279, 269, 249, 259, 269, 229, 219};
    for (unsigned int c = 0; c <= 8; ++c)
        EXPECT_EQ(std::to_string(aiX[c]) + ",62", CursorAt(*pkText, c, 1)) << c;
    // Stepping forward from the first line's end goes to the right edge of the
    // second line.
    pkText->SetIndexOfWidthList(20);
    EXPECT_EQ(99.0f, pkText->GetCursorAbsRect().GetX1());
    pkText->SetIndexOfWidthList(21);
    EXPECT_EQ(299.0f, pkText->GetCursorAbsRect().GetX1());
    EXPECT_EQ(62.0f, pkText->GetCursorAbsRect().GetY1());

    // The hit test of the second line is the single line's, mirrored inside the
    // run; the first line's from its right edge.
    const struct
    {
        float fX;
        float fY;
        std::string kCursor;
        bool bSide;
        int iX;
    } kCases[] = {
        {198, 17, "0,1", false, 299}, {185, 17, "2,1", false, 279}, {157, 17, "5,1", false, 259},
        {152, 17, "4,1", false, 249}, {138, 17, "6,1", true, 239},  {60, 17, "8,1", false, 219},
        {198, 5, "0,0", false, 299},  {146, 5, "5,0", false, 249},  {2, 5, "20,0", false, 99},
    };
    for (const auto& kCase : kCases)
    {
        unsigned int uiColumn = 99;
        unsigned int uiLine = 99;
        pkText->GetBestCursorPosition(kCase.fX, kCase.fY, uiColumn, uiLine);
        const std::string kCursor = std::to_string(uiColumn) + "," + std::to_string(uiLine);
        EXPECT_EQ(kCase.kCursor, kCursor) << kCase.fX << "," << kCase.fY;
        EXPECT_EQ(kCase.bSide, pkText->GetTurningPointSide()) << kCase.fX;
        pkText->SetCursorPosition(uiColumn, uiLine);
        EXPECT_EQ(static_cast<float>(kCase.iX), pkText->GetCursorAbsRect().GetX1()) << kCase.fX;
    }
}

TEST_F(GUIEditableTextBidiLines, SelectionOverALineEndFillsEachCharacterOnItsLine)
{
    CGUIEditableText* pkText = MakeLines(kTwoLines);
    // From column 18 of the first line to column 5 of the second: two letters,
    // the blank at the line's end, then two letters, a blank and "ab" mirrored.
    pkText->SetSelection(18, 26);
    EXPECT_EQ((std::u16string{AR, ' ', AR, AR, ' ', 'a', 'b'}), ToUtf16(pkText->GetSelectedText()));
    Redraw();
    Lines_t kRects;
    for (const RecordingGfxWrap::Call& kCall : m_pkGfx->m_kCalls)
        if (kCall.kWhat == "FilledRect" && kCall.kRect.GetHeight() == 12.0f)
            kRects.push_back(RectText(kCall.kRect));
    EXPECT_EQ((Lines_t{"109,50,119,62", "99,50,109,62", "289,62,299,74", "279,62,289,74", "269,62,279,74",
                       "239,62,249,74", "249,62,259,74"}),
              kRects);
}

namespace
{
// A text of Arabic and Latin words, digits, blanks and, with bParagraphs, line
// feeds, of 1 to 120 units; lam and alef meet now and then (one shape of the two).
std::u16string MixedText(std::mt19937& kRandom, bool bParagraphs)
{
    static const char16_t aucArabic[] = {AR, AR2, 0x062A, 0x0644, 0x0627};
    const size_t uiLength = 1 + kRandom() % 120;
    std::u16string kText(1, AR);
    while (kText.size() < uiLength)
    {
        const unsigned int uiKind = kRandom() % 8;
        const size_t uiWord = 1 + kRandom() % 7;
        for (size_t i = 0; i < uiWord; ++i)
            kText += uiKind < 4   ? aucArabic[kRandom() % 5]
                     : uiKind < 7 ? static_cast<char16_t>(u'a' + kRandom() % 26)
                                  : static_cast<char16_t>(u'0' + kRandom() % 10);
        kText += bParagraphs && kRandom() % 6 == 0 ? u'\n' : u' ';
    }
    kText.resize(uiLength);
    return kText;
}
}  // namespace

// A selection of right-to-left text draws each of its characters' rectangles in
// one pass; they are the rectangles of the characters one by one, over random
// selections of random mixed texts on one line and on several.
TEST_F(GUIEditableTextBidiLines, ASelectionDrawsTheRectanglesOfItsCharactersOneByOne)
{
    std::mt19937 kRandom(103);
    typedef std::vector<std::array<float, 4>> Rects_t;
    const auto Corners = [](const CGUIRect& kRect) {
        return std::array<float, 4>{{kRect.GetX1(), kRect.GetY1(), kRect.GetX2(), kRect.GetY2()}};
    };
    for (unsigned int uiText = 0; uiText < 48; ++uiText)
    {
        const bool bSingleLine = uiText % 2 == 0;
        const std::u16string kLogical = MixedText(kRandom, !bSingleLine);
        SCOPED_TRACE(Utf8Of(&static_cast<const eC_String&>(FromUtf16(kLogical))) +
                     (bSingleLine ? " on one line" : " on several"));
        CGUIEditableText* pkText = bSingleLine ? MakeBidi(kLogical) : MakeLines(kLogical);
        ASSERT_TRUE(pkText->IsBidi());
        const unsigned int uiLast = pkText->GetWidths().GetQuantity() - 1;
        for (unsigned int uiSelection = 0; uiSelection < 8; ++uiSelection)
        {
            unsigned int uiStart = kRandom() % (uiLast + 1);
            unsigned int uiEnd = kRandom() % (uiLast + 1);
            if (uiSelection == 0)
            {
                uiStart = 0;
                uiEnd = uiLast;
            }
            if (uiStart > uiEnd)
                std::swap(uiStart, uiEnd);
            SCOPED_TRACE(std::to_string(uiStart) + "-" + std::to_string(uiEnd));
            pkText->SetSelection(uiStart, uiEnd);
            Rects_t kExpected;
            for (unsigned int i = uiStart; i < uiEnd; ++i)
            {
                CGUIRect kRect;
                if (pkText->GetRectOfIndex(i, kRect))
                    kExpected.push_back(Corners(kRect));
            }
            // The whole text is drawn once more without room for the pass's
            // copies: each character looked up on its own, the same rectangles.
            for (unsigned int uiRound = 0; uiRound < (uiSelection == 0 ? 2u : 1u); ++uiRound)
            {
                const bool bDry = uiRound == 1;
                m_pkGfx->ClearRecords();
                m_pkGfx->m_kCalls.reserve(kExpected.size() + 1);
                m_pkGfx->m_kColors.reserve(1);
                {
                    HeapBudgetGuard kHeap;
                    if (bDry)
                        kHeap.Exhaust();
                    pkText->DrawSelection();
                }
                Rects_t kDrawn;
                for (const RecordingGfxWrap::Call& kCall : m_pkGfx->m_kCalls)
                    if (kCall.kWhat == "FilledRect")
                        kDrawn.push_back(Corners(kCall.kRect));
                EXPECT_EQ(kExpected, kDrawn) << (bDry ? "without room" : "");
            }
        }
    }
}

TEST_F(GUIEditableTextBidiLines, EditsSpliceTheLogicalTextAndKeepTheCursorOnIt)
{
    CGUIEditableText* pkText = MakeLines(kTwoLines);
    // Typing at column 2 of the second line: the letter goes after the two there.
    pkText->SetCursorPosition(2, 1);
    pkText->Insert(FromUtf16({AR2}));
    std::u16string kText = Repeat(AR, 19) + u" " + std::u16string{AR, AR, AR2, ' ', 'a', 'b', 'c', ' ', AR2};
    EXPECT_EQ(kText, Logical(*pkText));
    EXPECT_EQ("3,1", CursorOf(*pkText));
    EXPECT_EQ(269.0f, pkText->GetCursorAbsRect().GetX1());

    // Removing over the line end joins the lines' parts.
    pkText->RemoveString(18, 22);
    kText = Repeat(AR, 18) + std::u16string{AR, AR2, ' ', 'a', 'b', 'c', ' ', AR2};
    EXPECT_EQ(kText, Logical(*pkText));
    EXPECT_EQ((std::vector<std::u16string>{kText.substr(0, 20), kText.substr(20)}), LogicalLines(*pkText));
    EXPECT_EQ("18,0", CursorOf(*pkText));
    EXPECT_EQ(119.0f, pkText->GetCursorAbsRect().GetX1());

    // A line feed starts a paragraph, shown in its own order, placed from the right.
    pkText->SetCursorPosition(5, 0);
    pkText->Insert("\n");
    EXPECT_EQ(kText.substr(0, 5) + u"\n" + kText.substr(5), Logical(*pkText));
    EXPECT_EQ("0,1", CursorOf(*pkText));
    EXPECT_EQ(299.0f, pkText->GetCursorAbsRect().GetX1());
    bool bArabic = false;
    EXPECT_EQ(ToUtf16(ArabicUTFConverter::ConvertArabic(FromUtf16(kText.substr(0, 5)), bArabic)) + u"\n" +
                  ToUtf16(ArabicUTFConverter::ConvertArabic(FromUtf16(kText.substr(5)), bArabic)),
              ToUtf16(pkText->GetText()));
    pkText->SetCursorPosition(3, 1);
    pkText->Insert(FromUtf16({AR2}));
    EXPECT_EQ(kText.substr(0, 5) + u"\n" + kText.substr(5, 3) + std::u16string{AR2} + kText.substr(8),
              Logical(*pkText));
    EXPECT_EQ("4,1", CursorOf(*pkText));

    // Without its Arabic letters the text is left-to-right again.
    pkText->SetTextString(FromUtf16({AR, '\n', 'a', 'b'}));
    pkText->RemoveString(0, 1);
    EXPECT_FALSE(pkText->IsBidi());
    EXPECT_EQ("\nab", ToStd(pkText->GetText()));
}

TEST_F(GUIEditableTextBidiLines, RecordsAndClonesKeepTheTextItsLinesAndPositions)
{
    for (bool bSingleLine : {false, true})
    {
        SCOPED_TRACE(bSingleLine);
        const std::u16string kText = bSingleLine ? kMixed : kTwoLines + u"\n" + kMixed;
        CGUIEditableText* pkText = bSingleLine ? MakeBidi(kText) : MakeLines(kText);
        std::vector<std::string> kCursors;
        const auto Cursors = [&](CGUIEditableText& kOf) {
            std::vector<std::string> kAll;
            for (unsigned int i = 0; i < kOf.GetWidths().GetQuantity(); ++i)
            {
                kOf.SetIndexOfWidthList(i);
                const CGUIRect kRect = kOf.GetCursorAbsRect();
                kAll.push_back(std::to_string(kRect.GetX1()) + "," + std::to_string(kRect.GetY1()));
            }
            return kAll;
        };
        kCursors = Cursors(*pkText);

        MemoryStreamWriter kWriter;
        pkText->WriteToStream(false);
        std::unique_ptr<CGUIEditableText> pkRead(new CGUIEditableText(m_pkHolder, eC_String(""), 0, 0, 0, false));
        {
            MemoryStreamReader kReader(kWriter.GetEntries());
            pkRead->ReadFromStream();
        }
        EXPECT_EQ(ToUtf16(pkText->GetText()), ToUtf16(pkRead->GetText()));
        EXPECT_EQ(LinesOf(*pkText), LinesOf(*pkRead));
        EXPECT_EQ(kCursors, Cursors(*pkRead));

        std::unique_ptr<CGUIText> pkClone(pkText->Clone());
        CGUIEditableText& kClone = static_cast<CGUIEditableText&>(*pkClone);
        kClone.SetParent(m_pkHolder);
        EXPECT_EQ(ToUtf16(pkText->GetText()), ToUtf16(kClone.GetText()));
        EXPECT_EQ(kCursors, Cursors(kClone));
    }
}

TEST_F(GUIEditableTextBidiLines, OnOneLineEachParagraphIsOrderedFromTheRight)
{
    // Several lines order each paragraph on its own, one line too, placing them
    // from the right, as setting the text there would; the text as typed stays.
    const std::u16string kFirst = {AR, AR2, ' ', 'a', 'b'};
    const std::u16string kSecond = {AR2, AR, AR};
    const std::u16string kText = kFirst + u"\n" + kSecond;
    CGUIEditableText* pkText = MakeLines(kText);
    const std::u16string kByParagraph = DisplayFormOf(kText, true);
    const std::u16string kFromTheRight = DisplayFormOf(kText, false);
    ASSERT_NE(kByParagraph, kFromTheRight);
    EXPECT_EQ(kByParagraph, ToUtf16(pkText->GetText()));
    EXPECT_EQ(kText, Logical(*pkText));
    pkText->SetTextSingleLine(true);
    EXPECT_EQ(kFromTheRight, ToUtf16(pkText->GetText()));
    EXPECT_EQ(kText, ToUtf16(pkText->GetPassword()));
}

// A paragraph without an Arabic letter shows as given beside right-to-left ones,
// on several lines and on one: each of its positions lies where its characters
// are drawn, at the start of the character after it and the end of the one
// before, a blank at its end or brackets and digits included; and a key typed at
// its end shows there.
TEST_F(GUIEditableTextBidiLines, AParagraphWithoutAnArabicLetterPlacesItsPositionsAsGiven)
{
    m_pkFnt->m_bRecordGlyphs = true;
    const std::u16string kArabic = {AR, AR2};
    const struct
    {
        const char* pcName;
        std::u16string kText;
        bool bOneLine;
        // The paragraph: where it starts in the text, how long it is, and its line.
        unsigned int uiStart;
        unsigned int uiLength;
        unsigned int uiLine;
    } kCases[] = {
        {"a blank at its end, first", u"abc \n" + kArabic, false, 0, 4, 0},
        {"a blank at its end, after Arabic", kArabic + u"\nabc ", false, 3, 4, 1},
        {"brackets and digits between Arabic", kArabic + u"\n(3) ab\n" + kArabic, false, 3, 6, 1},
        {"a blank at its end, first, on one line", u"abc \n" + kArabic, true, 0, 4, 0},
        {"a blank at its end, after Arabic, on one line", kArabic + u"\nabc ", true, 3, 4, 0},
        {"brackets and digits between Arabic, on one line", kArabic + u"\n(3) ab\n" + kArabic, true, 3, 6, 0},
    };
    for (const auto& kCase : kCases)
    {
        SCOPED_TRACE(kCase.pcName);
        CGUIEditableText* pkText = kCase.bOneLine ? MakeBidi(kCase.kText) : MakeLines(kCase.kText);
        ASSERT_TRUE(pkText->IsBidi());
        const std::u16string kParagraph = kCase.kText.substr(kCase.uiStart, kCase.uiLength);
        // Where its characters are drawn: its units one after the other among the glyphs.
        const auto GlyphsOf = [&](const std::u16string& kUnits) {
            m_pkFnt->m_kGlyphs.clear();
            Redraw();
            const std::vector<RecordingFntWrap::Glyph_t>& kGlyphs = m_pkFnt->m_kGlyphs;
            for (size_t g = 0; g + kUnits.size() <= kGlyphs.size(); ++g)
            {
                size_t i = 0;
                while (i < kUnits.size() && kGlyphs[g + i].usUnit == kUnits[i])
                    ++i;
                if (i == kUnits.size())
                    return std::vector<RecordingFntWrap::Glyph_t>(kGlyphs.begin() + g, kGlyphs.begin() + g + i);
            }
            return std::vector<RecordingFntWrap::Glyph_t>();
        };
        // A paragraph not drawn as given fails its row; the other rows go on.
        const std::vector<RecordingFntWrap::Glyph_t> kDrawn = GlyphsOf(kParagraph);
        EXPECT_EQ(kParagraph.size(), kDrawn.size());
        if (kDrawn.size() != kParagraph.size())
            continue;
        const auto Place = [&](unsigned int uiColumn) {
            if (kCase.bOneLine)
                pkText->SetIndexOfWidthList(kCase.uiStart + uiColumn);
            else
                pkText->SetCursorPosition(uiColumn, kCase.uiLine);
        };
        for (unsigned int c = 0; c <= kCase.uiLength; ++c)
        {
            Place(c);
            // The cursor lies just left of the boundary it stands at.
            const float fBoundary = pkText->GetCursorAbsRect().GetX1() + 1.0f;
            if (c < kCase.uiLength)
            {
                EXPECT_EQ(kDrawn[c].fX, fBoundary) << c;
            }
            if (c > 0)
            {
                EXPECT_EQ(kDrawn[c - 1].fX + 10.0f, fBoundary) << c;
            }
        }
        // The lines are right-aligned: what stood left of the key moves left.
        const float fEnd = kDrawn.back().fX + 10.0f;
        Place(kCase.uiLength);
        pkText->Insert("x");
        const std::vector<RecordingFntWrap::Glyph_t> kTyped = GlyphsOf(kParagraph + u"x");
        EXPECT_EQ(kParagraph.size() + 1, kTyped.size());
        if (kTyped.size() == kParagraph.size() + 1)
        {
            EXPECT_EQ(fEnd - 10.0f, kTyped.back().fX);
        }
    }
}

// The fixture's font measuring prefixes and pairs without copies of them, as
// RequiredSpace measures the copies: a copy would take the heap that a text is
// weighed against, and a prefix the length of a long text each time.
class NoCopyFntWrap : public RecordingFntWrap
{
public:
    void RequiredSpaceOfPrefix(const eC_String* pkText, unsigned int uiCount, unsigned int uiKnown, float fKnownWidth,
                               float& fWidth, float& fHeight) override
    {
        if (!Plain(pkText))
        {
            RecordingFntWrap::RequiredSpaceOfPrefix(pkText, uiCount, uiKnown, fKnownWidth, fWidth, fHeight);
            return;
        }
        fWidth = m_fCharWidth * static_cast<float>(std::min(uiCount, pkText->GetLength()));
        fHeight = m_fHeight;
    }
    void RequiredSpaceOfPairs(const eC_String* pkText, unsigned short usLeft, bool bHasLeft, float* pfWidths) override
    {
        if (!Plain(pkText) || !pfWidths)
        {
            RecordingFntWrap::RequiredSpaceOfPairs(pkText, usLeft, bHasLeft, pfWidths);
            return;
        }
        for (unsigned int i = 0; i < pkText->GetLength(); ++i)
            pfWidths[i] = m_fCharWidth * (i > 0 || bHasLeft ? 2.0f : 1.0f);
    }

private:
    // Whether every character is m_fCharWidth wide and every text m_fHeight high.
    bool Plain(const eC_String* pkText) const
    {
        return pkText && m_kKerningPair.empty() && m_kFontHeights.count(GetCurrentFont()) == 0;
    }
};

class GUIEditableTextHeap : public TextHeapFixture
{
protected:
    RecordingFntWrap* MakeFntWrap() override { return new NoCopyFntWrap(); }

    // The least free heap at which Try(free) does not keep the old text, by halving
    // between 20 KB (kept) and 4 MB (loaded).
    template <typename Try_t>
    static size_t LeastNotKept(Try_t Try)
    {
        size_t uiKept = 20 * 1024;
        size_t uiTaken = 4 * 1024 * 1024;
        EXPECT_EQ(KEPT, Try(uiKept));
        EXPECT_EQ(LOADED, Try(uiTaken));
        while (uiTaken - uiKept > 1)
        {
            const size_t uiMiddle = uiKept + (uiTaken - uiKept) / 2;
            (Try(uiMiddle) == KEPT ? uiKept : uiTaken) = uiMiddle;
        }
        return uiTaken;
    }
};

namespace
{
std::u16string Repeated(const std::u16string& kPiece, unsigned int uiCount)
{
    std::u16string kText;
    for (unsigned int i = 0; i < uiCount; ++i)
        kText += kPiece;
    return kText;
}
}  // namespace

// A text is weighed before it is taken. At the least free heap at which a new
// string or an insertion is not refused as it came, it is taken whole: the
// weighing admits no text whose lists then run dry. One byte less refuses it
// with its line, the text left as it was.
TEST_F(GUIEditableTextHeap, TheWeighingAdmitsOnlyTextsThatFit)
{
    const char16_t AR = 0x0628;
    const struct
    {
        const char* pcName;
        bool bMultiLine;
        bool bPassword;
        bool bBidi;
        bool bInsert;  // kText inserted at the start of kStart, else set in its place
        std::u16string kText;
        std::u16string kStart;
    } ckCases[] = {
        {"single line", false, false, false, false, Repeated(u"w", 1000), u"xy"},
        // Long enough that each string weighed is more than what the weighing
        // leaves over.
        {"long single line", false, false, false, false, Repeated(u"w", 20000), u"xy"},
        {"single line, inserted", false, false, false, true, Repeated(u"v", 700), u"xy"},
        // The text that an insertion makes is weighed whole, not only what it adds.
        {"a few inserted into a long text", false, false, false, true, u"vvv", Repeated(u"s", 6000)},
        {"paragraphs that do not wrap", true, false, false, false, Repeated(u"wwwwwwwwww\n", 60), u"xy"},
        {"paragraphs inserted", true, false, false, true, Repeated(u"ww\n", 150), u"xy"},
        {"password", false, true, false, false, Repeated(u"p", 500), u"xy"},
        {"right to left", false, false, true, false, Repeated(std::u16string(1, AR), 200), u"xy"},
    };
    for (const auto& c : ckCases)
    {
        SCOPED_TRACE(c.pcName);
        BidiSwitch kBidi(c.bBidi);
        const eC_String kNew = FromUtf16(c.kText);
        const eC_String kStart = FromUtf16(c.kStart);
        const std::u16string kWhole = c.bInsert ? c.kText + c.kStart : c.kText;
        const std::string kLine = std::string("ERROR: CGUIEditableText::") + (c.bInsert ? "Insert" : "SetTextString") +
                                  ": A text of " + std::to_string(kWhole.size()) +
                                  " characters does not fit into the free memory; it is refused.\n";
        const auto Try = [&](size_t uiFree) {
            // Lines of 100 characters: paragraphs of ten do not wrap.
            std::unique_ptr<CGUIEditableText> pkText(
                new CGUIEditableText(m_pkHolder, kStart, 0, 0, 1000, c.bMultiLine));
            pkText->SetPasswordMode(c.bPassword);
            LogLines kLog;
            kLog.m_vLines.reserve(4);
            WithFreeHeap(uiFree, [&]() {
                if (c.bInsert)
                    pkText->Insert(kNew);
                else
                    pkText->SetTextString(kNew);
                pkText->AdaptText();
            });
            // The real characters, in logical order.
            pkText->SelectAll();
            const std::u16string kHeld = ToUtf16(c.bPassword ? pkText->GetPassword() : pkText->GetSelectedText());
            const Outcome_t eOutcome = kHeld == kWhole     ? LOADED
                                       : kHeld == c.kStart ? KEPT
                                       : kHeld.empty()     ? EMPTIED
                                                           : OTHER;
            EXPECT_EQ(eOutcome == LOADED ? std::vector<std::string>() : std::vector<std::string>{kLine}, kLog.m_vLines)
                << uiFree;
            return eOutcome;
        };
        const size_t uiTaken = LeastNotKept(Try);
        EXPECT_EQ(LOADED, Try(uiTaken)) << uiTaken;
        EXPECT_EQ(KEPT, Try(uiTaken - 1)) << uiTaken;
    }
}

// The same text refused again (a data-pool value delivered by its binding, then
// once more in the next pass) is refused without a second line; another text,
// also one of the same length, or the same after a text was taken, is said again.
// (Each delivery said its line.)
TEST_F(GUIEditableTextHeap, TheSameTextRefusedAgainIsSaidOnce)
{
    const eC_String kLong = FromUtf16(Repeated(u"w", 1000));
    const eC_String kOther = FromUtf16(Repeated(u"v", 1000));
    const eC_String kShort("short");
    const std::string kLine = "ERROR: CGUIEditableText::SetTextString: A text of 1000 characters does not fit into the "
                              "free memory; it is refused.\n";
    const struct
    {
        const char* pcName;
        const eC_String& kText;
        bool bRoom;
        bool bSaid;
    } ckSteps[] = {
        {"refused", kLong, false, true},
        {"the same, refused again", kLong, false, false},
        {"another of its length", kOther, false, true},
        {"the first again", kLong, false, true},
        {"a text taken", kShort, true, false},
        {"the first after it", kLong, false, true},
    };
    std::unique_ptr<CGUIEditableText> pkText(new CGUIEditableText(m_pkHolder, eC_String("xy"), 0, 0, 1000, false));
    std::string kHeld = "xy";
    for (const auto& c : ckSteps)
    {
        SCOPED_TRACE(c.pcName);
        LogLines kLog;
        kLog.m_vLines.reserve(4);
        // 20 KB do not hold a thousand characters with their widths.
        WithFreeHeap(c.bRoom ? 4 * 1024 * 1024 : 20 * 1024, [&]() { pkText->SetTextString(c.kText); });
        EXPECT_EQ(c.bSaid ? std::vector<std::string>{kLine} : std::vector<std::string>(), kLog.m_vLines);
        // A refused text leaves the one held.
        kHeld = c.bRoom ? "short" : kHeld;
        EXPECT_EQ(kHeld, ToStd(pkText->GetText()));
    }
}

// The lines a multi-line text wraps into are known only once it is laid out: a
// text admitted by its one paragraph whose lines then find the heap dry is
// refused there, with the same one line, and left empty, its lists freed; it is
// edited again at once. A clone that does not fit is refused as empty.
TEST_F(GUIEditableTextHeap, ATextThatRunsDryWhileItIsMadeIsRefusedEmpty)
{
    // A holder one character wide, which the text is not made wider than: every
    // word on a line of its own.
    TextHolder* pkNarrow = new TextHolder(m_pkRoot, 0, 0, 10, 40);
    const eC_String kWords = FromUtf16(Repeated(u"w ", 1500));
    const std::string kLine = "ERROR: CGUIEditableText::SetTextString: A text of 3000 characters does not fit into the "
                              "free memory; it is refused.\n";
    std::unique_ptr<CGUIEditableText> pkText;
    const auto Try = [&](size_t uiFree) {
        pkText.reset(new CGUIEditableText(pkNarrow, eC_String("xy"), 0, 0, 10, true));
        LogLines kLog;
        kLog.m_vLines.reserve(4);
        WithFreeHeap(uiFree, [&]() { pkText->SetTextString(kWords); });
        const Outcome_t eOutcome = pkText->GetText() == kWords ? LOADED
                                   : ToStd(pkText->GetText()) == "xy" ? KEPT
                                   : pkText->GetText().IsEmpty() ? EMPTIED
                                                                 : OTHER;
        EXPECT_EQ(eOutcome == LOADED ? std::vector<std::string>() : std::vector<std::string>{kLine}, kLog.m_vLines);
        return eOutcome;
    };
    ASSERT_EQ(EMPTIED, Try(LeastNotKept(Try)));
    EXPECT_EQ((Widths_t{0}), WidthsOf(*pkText));
    EXPECT_EQ("0,0", CursorOf(*pkText));
    // It is edited as a new text is.
    pkText->Insert("ab");
    const CGUIEditableText kFresh(pkNarrow, eC_String("ab"), 0, 0, 10, true);
    EXPECT_EQ("ab", Shown(*pkText));
    EXPECT_EQ(WidthsOf(kFresh), WidthsOf(*pkText));
    // Emptied on a dry heap too, without a line: an empty text takes nothing.
    const eC_String kEmpty("");
    LogLines kDry;
    kDry.m_vLines.reserve(2);
    WithFreeHeap(1, [&]() { pkText->SetTextString(kEmpty); });
    EXPECT_TRUE(pkText->GetText().IsEmpty());
    EXPECT_EQ((Widths_t{0}), WidthsOf(*pkText));
    EXPECT_TRUE(kDry.m_vLines.empty());

    const eC_String kLong = FromUtf16(Repeated(u"w", 3000));
    CGUIEditableText kSource(m_pkHolder, kLong, 0, 0, 0, false);
    std::unique_ptr<CGUIText> pkClone;
    LogLines kLog;
    kLog.m_vLines.reserve(4);
    WithFreeHeap(64 * 1024, [&]() { pkClone.reset(kSource.Clone()); });
    ASSERT_NE(nullptr, pkClone);
    EXPECT_EQ((std::vector<std::string>{"ERROR: CGUIEditableText::CopyAttributes: A text of 3000 characters does not "
                                        "fit into the free memory; it is refused.\n"}),
              kLog.m_vLines);
    EXPECT_TRUE(pkClone->GetText().IsEmpty());
    EXPECT_EQ((Widths_t{0}), WidthsOf(static_cast<CGUIEditableText&>(*pkClone)));
    // With room it is a copy.
    pkClone.reset(kSource.Clone());
    EXPECT_TRUE(pkClone->GetText() == kLong);
    EXPECT_EQ(WidthsOf(kSource), WidthsOf(static_cast<CGUIEditableText&>(*pkClone)));
}
