#include "Include/Core/Control/GUIEdit.h"

#include "controls/ArabicUTFConverter.h"
#include "core/GUIEvent.h"
#include "core/GUITimer.h"
#include "Include/Core/Control/GUIBaseTextField.h"
#include "Include/Core/Control/GUIEditableText.h"
#include "resources/DataPoolConnector.h"
#include "resources/GUIDataPool.h"
#include "tests/support/BidiSwitch.h"
#include "tests/support/EditRecords.h"
#include "tests/support/HeapBudgetGuard.h"
#include "tests/support/ImageControlFixture.h"
#include "tests/support/LogLines.h"
#include "tests/support/RandomDraw.h"
#include "tests/support/ScrollRecords.h"
#include "tests/support/TestClock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace
{
std::string TextOf(const CGUIEdit& kEdit)
{
    return ToStd(kEdit.GetLabel()->GetText());
}

// "cursor s-e" of the edit's text.
std::string PositionsOf(const CGUIEdit& kEdit)
{
    const CGUIEditableText& kText = *kEdit.GetLabel();
    return std::to_string(kText.GetCursorIndex()) + " " + std::to_string(kText.GetSelectionStartIndex()) + "-" +
           std::to_string(kText.GetSelectionEndIndex());
}

// Every character is 10 pixels wide (TextFixture); the edit is 100 x 30 at
// (100, 100) under the root and reports to m_kReports.
class GUIEdits : public ImageControlFixture
{
protected:
    void SetUp() override
    {
        ImageControlFixture::SetUp();
        m_pkEdit = new CGUIEdit(m_pkRoot, 100, 100, 100, 30, eC_String(""));
        m_pkEdit->GetDataPoolConnector()->AddObserver(&m_kReports);
        Redraw();
    }

    // The text with the cursor moved to uiFrom and, when uiTo differs, the selection
    // extended to uiTo.
    void Set(const char* pcText, unsigned int uiFrom, unsigned int uiTo)
    {
        m_pkEdit->SetTextString(pcText);
        m_pkEdit->GetLabel()->SetCursorPosition(uiFrom, 0);
        if (uiTo != uiFrom)
            m_pkEdit->GetLabel()->ExtendSelection(uiTo, 0);
        m_kReports.m_vTexts.clear();
    }

    void Tick(unsigned int uiMs)
    {
        m_kClock.Advance(uiMs);
        CGUIComponentManager::GetInstance().GetTimer().Process();
    }

    static void Press(int iX, int iY, unsigned int uiModifiers)
    {
        CGUIMouseEvent kEvent(EVENT_LEFT_BUTTON_DOWN, iX, iY, true, false, uiModifiers, 0.0f);
        CGUIComponentManager::GetInstance().GetEventHandler().HandleEvent(&kEvent);
    }

    TestClock m_kClock;
    CGUIEdit* m_pkEdit = nullptr;
    ValueRecorder m_kReports;
};

// One step typed into an edit: a character ('c' plain, 'p' provisional) or a key
// ('k', the code is the key).
struct Step_t
{
    char cKind;
    unsigned int uiCode;
};
}  // namespace

TEST_F(GUIEdits, CharactersByAcceptedSetLengthAndSelection)
{
    const struct
    {
        int iSet;
        const char* pcText;
        int iMax;
        unsigned int uiFrom, uiTo;
        unsigned int uiCode;
        const char* pcExpected;
    } ckCases[] = {
        {0, "x", 9, 1, 1, 13, "x"},        {0, "x", 9, 1, 1, 9, "x"},         {0, "x", 9, 1, 1, 31, "x"},
        {0, "x", 9, 1, 1, ' ', "x "},      {0, "x", 9, 1, 1, 0xE9, "x\xE9"},
        {1, "x", 9, 1, 1, 'Z', "xZ"},      {1, "x", 9, 1, 1, ' ', "x "},      {1, "x", 9, 1, 1, '1', "x"},
        {1, "x", 9, 1, 1, 0xC4, "x"},      {1, "x", 9, 1, 1, 128, "x"},
        {2, "1", 9, 1, 1, '0', "10"},      {2, "1", 9, 1, 1, '9', "19"},      {2, "1", 9, 1, 1, 'a', "1"},
        {2, "1", 9, 1, 1, ' ', "1"},       {2, "1", 9, 1, 1, 0xB2, "1"},
        {3, "x", 9, 1, 1, 'a', "xa"},      {3, "x", 9, 1, 1, '7', "x7"},      {3, "x", 9, 1, 1, ' ', "x "},
        {3, "x", 9, 1, 1, '-', "x"},       {3, "x", 9, 1, 1, 0xF6, "x"},      {4, "x", 9, 1, 1, 'a', "x"},
        // Full: refused, at one below the limit taken; a selection makes room.
        {0, "abc", 3, 3, 3, 'd', "abc"},   {0, "abc", 4, 3, 3, 'd', "abcd"},  {0, "abc", 3, 1, 3, 'd', "ad"},
        {0, "abc", 3, 0, 0, 'd', "abc"},   {0, "", 0, 0, 0, 'a', ""},
    };
    for (const auto& kCase : ckCases)
    {
        SCOPED_TRACE(std::string(kCase.pcText) + " set " + std::to_string(kCase.iSet) + " code " +
                     std::to_string(kCase.uiCode));
        m_pkEdit->SetAcceptedChars(static_cast<CGUIEdit::AcceptedChars_t>(kCase.iSet));
        m_pkEdit->SetMaxLength(9);
        Set(kCase.pcText, kCase.uiFrom, kCase.uiTo);
        m_pkEdit->SetMaxLength(kCase.iMax);
        EXPECT_FALSE(m_pkEdit->DoChar(kCase.uiCode, KEYID_NONE, 0));
        EXPECT_EQ(kCase.pcExpected, TextOf(*m_pkEdit));
        // Only a taken character reports, with the whole text.
        const bool bTaken = std::string(kCase.pcExpected) != kCase.pcText;
        EXPECT_EQ(bTaken ? std::vector<std::string>{kCase.pcExpected} : std::vector<std::string>(),
                  m_kReports.m_vTexts);
    }
}

TEST_F(GUIEdits, ProvisionalCharactersAreReplacedUntilAPlainOneOrACursorMove)
{
    const struct
    {
        int iSet;
        const char* pcText;
        std::vector<Step_t> kSteps;
        const char* pcExpected;
        bool bPending;
    } ckCases[] = {
        {0, "", {{'p', 'a'}, {'p', 'b'}, {'c', 'c'}}, "c", false},
        {0, "", {{'p', 'a'}, {'p', 'b'}}, "b", true},
        {2, "", {{'p', 'a'}}, "a", true},
        {0, "xy", {{'p', 'a'}, {'c', 'b'}, {'c', 'c'}}, "xybc", false},
        // A cursor move, a deletion or a new text ends the pending character: the
        // next one deletes nothing that was not typed provisionally.
        {0, "xy", {{'p', 'a'}, {'k', KEYID_LEFT}, {'c', 'b'}}, "xyba", false},
        {0, "xy", {{'p', 'a'}, {'k', KEYID_HOME}, {'p', 'b'}}, "bxya", true},
        {0, "abc", {{'k', KEYID_LEFT}, {'p', 'x'}, {'k', KEYID_END}, {'p', 'Y'}}, "abxcY", true},
        {0, "xyz", {{'p', 'a'}, {'k', KEYID_BACKSPACE}, {'c', 'b'}}, "xyzb", false},
    };
    for (const auto& kCase : ckCases)
    {
        SCOPED_TRACE(kCase.pcExpected);
        m_pkEdit->SetAcceptedChars(static_cast<CGUIEdit::AcceptedChars_t>(kCase.iSet));
        Set(kCase.pcText, 0, 0);
        m_pkEdit->DoKeyDown(KEYID_END, 0);
        for (const Step_t& kStep : kCase.kSteps)
        {
            if (kStep.cKind == 'k')
                m_pkEdit->DoKeyDown(static_cast<GUIKeyIdentifier_t>(kStep.uiCode), 0);
            else
                m_pkEdit->DoChar(kStep.uiCode, kStep.cKind == 'p' ? KEYID_PROVISIONAL : KEYID_NONE, 0);
        }
        EXPECT_EQ(kCase.pcExpected, TextOf(*m_pkEdit));
        EXPECT_EQ(kCase.bPending, m_pkEdit->IsProvisionalPending());
    }
}

TEST_F(GUIEdits, KeysMoveExtendAndDelete)
{
    const struct
    {
        unsigned int uiFrom, uiTo;
        GUIKeyIdentifier_t eKey;
        bool bShift;
        const char* pcText;
        const char* pcPositions;
    } ckCases[] = {
        // Selection 2-4 with the cursor at its end, then at its start.
        {2, 4, KEYID_LEFT, true, "abcdef", "3 2-3"},
        {4, 2, KEYID_LEFT, true, "abcdef", "1 1-4"},
        {2, 4, KEYID_RIGHT, true, "abcdef", "5 2-5"},
        {4, 2, KEYID_RIGHT, true, "abcdef", "3 3-4"},
        {2, 4, KEYID_LEFT, false, "abcdef", "2 2-2"},
        {2, 4, KEYID_DOWN, false, "abcdef", "4 4-4"},
        {0, 6, KEYID_RIGHT, true, "abcdef", "6 0-6"},
        {6, 0, KEYID_UP, true, "abcdef", "0 0-6"},
        // Without a selection: the ends hold the cursor.
        {0, 0, KEYID_LEFT, false, "abcdef", "0 0-0"},
        {6, 6, KEYID_RIGHT, false, "abcdef", "6 6-6"},
        {3, 3, KEYID_UP, true, "abcdef", "2 2-3"},
        {3, 3, KEYID_HOME, true, "abcdef", "0 0-3"},
        {3, 3, KEYID_END, false, "abcdef", "6 6-6"},
        {2, 4, KEYID_CANCEL, false, "abcdef", "4 4-4"},
        {2, 4, KEYID_DECREASE, false, "abcdef", "4 2-4"},
        {0, 0, KEYID_BACKSPACE, false, "abcdef", "0 0-0"},
        {6, 6, KEYID_DELETE, false, "abcdef", "6 6-6"},
        {3, 3, KEYID_BACKSPACE, false, "abdef", "2 2-2"},
        {3, 3, KEYID_DELETE, false, "abcef", "3 3-3"},
        {4, 2, KEYID_BACKSPACE, false, "abef", "2 2-2"},
        {2, 4, KEYID_DELETE, false, "abef", "2 2-2"},
    };
    for (const auto& kCase : ckCases)
    {
        SCOPED_TRACE(std::to_string(kCase.uiFrom) + "-" + std::to_string(kCase.uiTo) + " key " +
                     std::to_string(kCase.eKey) + (kCase.bShift ? " shift" : ""));
        Set("abcdef", kCase.uiFrom, kCase.uiTo);
        EXPECT_FALSE(m_pkEdit->DoKeyDown(kCase.eKey, kCase.bShift ? static_cast<unsigned int>(MODIFIER_SHIFT) : 0u));
        EXPECT_EQ(kCase.pcText, TextOf(*m_pkEdit));
        EXPECT_EQ(kCase.pcPositions, PositionsOf(*m_pkEdit));
        // Deletions report, moves do not.
        const bool bChanged = std::string(kCase.pcText) != "abcdef";
        EXPECT_EQ(bChanged ? std::vector<std::string>{kCase.pcText} : std::vector<std::string>(),
                  m_kReports.m_vTexts);
    }
    // Enter gives the focus up.
    EXPECT_FALSE(m_pkEdit->DoKeyDown(KEYID_ENTER, 0));
    EXPECT_FALSE(m_pkEdit->GetFocussable());
}

// The edit is 100 wide at x 100; the cursor is 1 wide.
TEST_F(GUIEdits, EnsureCursorVisibleScrollsTheTextSideways)
{
    const struct
    {
        const char* pcText;
        float fTextX;
        unsigned int uiCursor;
        float fExpected;
    } ckCases[] = {
        // The cursor left of the edge (at 100 - 50): back in by 50 and the cursor's width.
        {"abcdefghijklmnopqrst", -100.0f, 5, -49.0f},
        // Right of the right edge (at 100 + 200 - 50): out by 50 and the cursor width, and
        // the end is pushed onto the right edge.
        {"abcdefghijklmnopqrst", -50.0f, 20, -100.0f},
        {"abcdefghijklmnopqrst", 0.0f, 11, -11.0f},
        // Inside: only the end is pushed back, and the start never leaves a gap.
        {"abcdefghijklmnopqrst", -150.0f, 18, -100.0f},
        {"abcdefghijklmnopqrst", -101.0f, 15, -100.0f},
        {"abcdefghijklmnopqrst", 20.0f, 0, 0.0f},
        {"abcdefghijklmnopqrst", -30.0f, 5, -30.0f},
        // No wider than the edit: at 0.
        {"abcdefghij", 30.0f, 3, 0.0f},
        {"abc", -40.0f, 3, 0.0f},
    };
    for (const auto& kCase : ckCases)
    {
        SCOPED_TRACE(std::string(kCase.pcText) + " at " + std::to_string(kCase.fTextX));
        Set(kCase.pcText, kCase.uiCursor, kCase.uiCursor);
        m_pkEdit->GetLabel()->SetRelXPos(kCase.fTextX);
        m_pkEdit->EnsureCursorVisible();
        EXPECT_EQ(kCase.fExpected, m_pkEdit->GetLabel()->GetRelXPos());
    }
}

// A tap on a character puts the caret at one of its edges and the key typed next
// lands there: beside that character in what was typed, the caret then beside
// the letter as it is drawn. Under the bidirectional switch, in texts that fit
// and in texts wider than the edit scrolled to either end: left-to-right; mixed,
// beginning left-to-right ("abc 123 مرحبا 45 ..."); mixed, beginning
// right-to-left and ending in a left-to-right run.
TEST_F(GUIEdits, ATapPutsTheCaretAtTheCharacterAndTheKeyLandsThere)
{
    const BidiSwitch kSwitch(true);
    m_pkFnt->m_bRecordGlyphs = true;
    // Long texts are measured often; a record of each would cost most of the run.
    m_pkFnt->m_bRecordMeasures = false;
    const std::u16string kMarhaba = u"\u0645\u0631\u062D\u0628\u0627";
    enum Kind_t
    {
        LTR,
        LATIN_FIRST,
        ARABIC_FIRST
    };
    const auto Repeat = [](const std::u16string& kPiece, size_t uiLength) {
        std::u16string kText;
        while (kText.size() < uiLength)
            kText += kPiece[kText.size() % kPiece.size()];
        return kText;
    };
    const auto Text = [&](Kind_t eKind, size_t uiLength) {
        if (eKind == LTR)
            return Repeat(u"abc 123 hello 45 ", uiLength);
        if (eKind == LATIN_FIRST)
            return Repeat(u"abc 123 " + kMarhaba + u" 45 ", uiLength);
        return Repeat(kMarhaba + u" 45 abc 123 ", uiLength - 1) + u"x";
    };
    // The glyphs a redraw draws.
    const auto Drawn = [this]() {
        m_pkFnt->m_kGlyphs.clear();
        Redraw();
        return m_pkFnt->m_kGlyphs;
    };
    const auto Touches = [](const CGUIRect& kCaret, float fX) { return kCaret.GetX1() <= fX && fX <= kCaret.GetX2(); };
    const struct
    {
        Kind_t eKind;
        unsigned int uiLength;
        float fWidth;
        GUIKeyIdentifier_t eKey;
        int iTapX;
        unsigned int uiTypedAt;
    } ckRows[] = {
        // Texts that fit: 340 pixels in 400, a right-to-left one at the right.
        {LATIN_FIRST, 34, 400, KEYID_HOME, 313, 22},
        {LATIN_FIRST, 34, 400, KEYID_HOME, 443, 1},
        {ARABIC_FIRST, 34, 400, KEYID_HOME, 413, 9},
        {LTR, 34, 400, KEYID_HOME, 147, 5},
        // Scrolled: Home and End show either end, the logical start of a
        // right-to-left text at the right.
        {LATIN_FIRST, 34, 100, KEYID_END, 127, 33},
        {LATIN_FIRST, 34, 100, KEYID_HOME, 139, 1},
        {LATIN_FIRST, 1000, 100, KEYID_END, 183, 987},
        {LATIN_FIRST, 1000, 100, KEYID_HOME, 147, 2},
        {ARABIC_FIRST, 34, 100, KEYID_END, 145, 22},
        {ARABIC_FIRST, 34, 100, KEYID_HOME, 173, 3},
        {ARABIC_FIRST, 1000, 100, KEYID_END, 125, 993},
        {LTR, 34, 100, KEYID_END, 147, 29},
        {LTR, 34, 100, KEYID_HOME, 147, 5},
        {LTR, 1000, 100, KEYID_END, 147, 995},
        {LTR, 1000, 100, KEYID_HOME, 147, 5},
    };
    CGUIEditableText& kLabel = *m_pkEdit->GetLabel();
    for (const auto& kRow : ckRows)
    {
        const std::u16string kText = Text(kRow.eKind, kRow.uiLength);
        SCOPED_TRACE(std::string(kRow.eKind == LTR           ? "left-to-right"
                                 : kRow.eKind == LATIN_FIRST ? "Latin first"
                                                             : "Arabic first") +
                     " of " + std::to_string(kRow.uiLength) + " in " + std::to_string(static_cast<int>(kRow.fWidth)) +
                     (kRow.eKey == KEYID_END ? ", End" : ", Home") + ", tap at " + std::to_string(kRow.iTapX));
        m_pkEdit->SetWidth(kRow.fWidth);
        m_pkEdit->SetTextString(FromUtf16(kText));
        // To the other end first, so that the key scrolls the text all the way.
        m_pkEdit->DoKeyDown(kRow.eKey == KEYID_END ? KEYID_HOME : KEYID_END, 0);
        m_pkEdit->DoKeyDown(kRow.eKey, 0);
        std::vector<RecordingFntWrap::Glyph_t> kGlyphs = Drawn();
        ASSERT_EQ(kLabel.GetText().GetLength(), kGlyphs.size());
        size_t j = 0;
        while (j + 1 < kGlyphs.size() && kGlyphs[j + 1].fX <= kRow.iTapX)
            ++j;
        const RecordingFntWrap::Glyph_t kTapped = kGlyphs[j];
        ASSERT_LT(kTapped.fX, kRow.iTapX);
        ASSERT_GT(kTapped.fX + 10.0f, kRow.iTapX);

        // Long after the last tap, so no double click.
        m_kClock.Advance(1000);
        Tap(kRow.iTapX, 115);
        const CGUIRect kCaret = kLabel.GetCursorAbsRect();
        EXPECT_TRUE(Touches(kCaret, kTapped.fX) || Touches(kCaret, kTapped.fX + 10.0f))
            << "caret at " << kCaret.GetX1() << ", the character at " << kTapped.fX;

        m_pkEdit->DoChar('Z', KEYID_NONE, 0);
        const std::u16string kTyped = ToUtf16(kLabel.GetPassword());
        const size_t uiAt = kTyped.find(u'Z');
        EXPECT_EQ(kRow.uiTypedAt, uiAt);
        EXPECT_TRUE(kText.substr(0, kRow.uiTypedAt) + u"Z" + kText.substr(kRow.uiTypedAt) == kTyped);
        // Beside the character tapped (an Arabic shape stands for its letter).
        const unsigned short usLetter = ArabicUTFConverter::GetCharRep(kTapped.usUnit)[0];
        const char16_t cTapped = static_cast<char16_t>(usLetter ? usLetter : kTapped.usUnit);
        EXPECT_TRUE(uiAt != std::u16string::npos && ((uiAt > 0 && kTyped[uiAt - 1] == cTapped) ||
                                                     (uiAt + 1 < kTyped.size() && kTyped[uiAt + 1] == cTapped)))
            << "typed at " << uiAt << ", the character tapped " << static_cast<unsigned int>(cTapped);
        kGlyphs = Drawn();
        const auto kZ = std::find_if(kGlyphs.begin(), kGlyphs.end(),
                                     [](const RecordingFntWrap::Glyph_t& kGlyph) { return kGlyph.usUnit == 'Z'; });
        ASSERT_NE(kGlyphs.end(), kZ);
        const CGUIRect kAfter = kLabel.GetCursorAbsRect();
        EXPECT_TRUE(Touches(kAfter, kZ->fX) || Touches(kAfter, kZ->fX + 10.0f))
            << "caret at " << kAfter.GetX1() << ", Z at " << kZ->fX;
    }
}

TEST_F(GUIEdits, TextsAreCutToTheMaximumLength)
{
    // Maximum, current text and selection, action, expected text.
    m_pkEdit->SetMaxLength(4);
    m_pkEdit->SetTextString("0123456789");
    EXPECT_EQ("0123", TextOf(*m_pkEdit));
    m_pkEdit->SetMaxLength(5);
    Set("abc", 1, 1);
    m_pkEdit->InsertTextString("1234");
    EXPECT_EQ("a12bc", TextOf(*m_pkEdit));
    EXPECT_EQ((std::vector<std::string>{"a12bc"}), m_kReports.m_vTexts);
    Set("abcde", 1, 4);
    m_pkEdit->InsertTextString("xyzw");
    EXPECT_EQ("axyze", TextOf(*m_pkEdit));
    Set("abcde", 1, 4);
    EXPECT_EQ("bcd", ToStd(m_pkEdit->DeleteSelectedTextString()));
    EXPECT_EQ("ae", TextOf(*m_pkEdit));
    EXPECT_EQ((std::vector<std::string>{"ae"}), m_kReports.m_vTexts);
    // A negative maximum refuses everything: no cut to a negative count.
    m_pkEdit->SetMaxLength(-1);
    EXPECT_EQ(0, m_pkEdit->GetMaxLength());
    m_pkEdit->SetTextString("abc");
    EXPECT_EQ("", TextOf(*m_pkEdit));
    m_pkEdit->DoChar('a', KEYID_NONE, 0);
    EXPECT_EQ("", TextOf(*m_pkEdit));

    // An edit without a connector gets none from its changes.
    CGUIEdit* pkLoose = new CGUIEdit(m_pkRoot, 0, 0, 50, 20, eC_String("ab"));
    pkLoose->SetTextString("abc");
    pkLoose->DoChar('d', KEYID_NONE, 0);
    pkLoose->DoKeyDown(KEYID_BACKSPACE, 0);
    pkLoose->InsertTextString("x");
    EXPECT_EQ(nullptr, pkLoose->FindDataPoolConnector());
}

// A value from the data pool past the maximum length shows whole, as an input
// field shows its value, so that the edit, its entry and a row bound to the entry
// agree; a key that would add to it is refused, and deletions act on what shows.
// Entry 1 of the edit of at most 8 characters is given "abcdefghijkl". (The edit
// showed "abcdefgh" while the entry kept all 12, and its first change handed on
// what it showed: one Backspace left "abcdefg".) A text set is still cut.
TEST_F(GUIEdits, AValuePastTheMaximumShowsWholeAndKeysActOnWhatShows)
{
    CGUIBaseTextField* pkRow = new CGUIBaseTextField(m_pkRoot, 100, 200, 300, 30, eC_String(""), false, 0, 0);
    const DataPoolResource_t eEntry = 1;
    CGUIDataPool::Register(eEntry, m_pkEdit->GetDataPoolConnector());
    CGUIDataPool::Register(eEntry, pkRow->GetDataPoolConnector());
    const auto Given = [](const char* pcText) { return CGUIValue(eC_String(pcText), CGUIValue::VALUE_STRING); };
    const auto Key = [&](GUIKeyIdentifier_t eKey) { m_pkEdit->DoKeyDown(eKey, 0); };
    const auto Type = [&](unsigned int uiCode, GUIKeyIdentifier_t eKey) { m_pkEdit->DoChar(uiCode, eKey, 0); };
    const auto Select = [&](unsigned int uiFrom, unsigned int uiTo) {
        m_pkEdit->GetLabel()->SetCursorPosition(uiFrom, 0);
        m_pkEdit->GetLabel()->ExtendSelection(uiTo, 0);
    };
    const struct
    {
        const char* pcName;
        CGUIValue kGiven;
        std::function<void()> fnStep;
        // What the edit shows, then the entry and the row.
        const char* pcShown;
        const char* pcHeld;
    } ckRows[] = {
        {"given", Given("abcdefghijkl"), [] {}, "abcdefghijkl", "abcdefghijkl"},
        {"a number given", CGUIValue(1234567890), [] {}, "1234567890", "1234567890"},
        {"Backspace at the end", Given("abcdefghijkl"), [&] { Key(KEYID_END); Key(KEYID_BACKSPACE); },
         "abcdefghijk", "abcdefghijk"},
        {"Delete at the start", Given("abcdefghijkl"), [&] { Key(KEYID_HOME); Key(KEYID_DELETE); }, "bcdefghijkl",
         "bcdefghijkl"},
        {"a letter typed at the end", Given("abcdefghijkl"), [&] { Key(KEYID_END); Type('m', KEYID_NONE); },
         "abcdefghijkl", "abcdefghijkl"},
        {"a letter typed at the start", Given("abcdefghijkl"), [&] { Key(KEYID_HOME); Type('m', KEYID_NONE); },
         "abcdefghijkl", "abcdefghijkl"},
        {"a provisional letter at the end", Given("abcdefghijkl"),
         [&] { Key(KEYID_END); Type('m', KEYID_PROVISIONAL); }, "abcdefghijkl", "abcdefghijkl"},
        {"a letter typed over two selected", Given("abcdefghijkl"), [&] { Select(2, 4); Type('x', KEYID_NONE); },
         "abxefghijkl", "abxefghijkl"},
        {"a letter typed over one selected", Given("abcdefghijkl"), [&] { Select(11, 12); Type('x', KEYID_NONE); },
         "abcdefghijkx", "abcdefghijkx"},
        {"a paste over two selected", Given("abcdefghijkl"),
         [&] { Select(2, 4); m_pkEdit->InsertTextString("xyz"); }, "abefghijkl", "abefghijkl"},
        {"a paste at the end", Given("abcdefghijkl"), [&] { Key(KEYID_END); m_pkEdit->InsertTextString("xyz"); },
         "abcdefghijkl", "abcdefghijkl"},
        {"two cut from the start", Given("abcdefghijkl"), [&] { Select(0, 2); m_pkEdit->DeleteSelectedTextString(); },
         "cdefghijkl", "cdefghijkl"},
        {"a text set", Given("abc"), [&] { m_pkEdit->SetTextString("abcdefghijkl"); }, "abcdefgh", "abcdefgh"},
    };
    m_pkEdit->SetMaxLength(8);
    for (const auto& r : ckRows)
    {
        SCOPED_TRACE(r.pcName);
        // Reported, the empty text empties the entry too.
        m_pkEdit->SetTextString(eC_String(""));
        CGUIDataPool::ProcessNotifications();
        CGUIDataPool::Set(eEntry, r.kGiven);
        CGUIDataPool::ProcessNotifications();
        r.fnStep();
        CGUIDataPool::ProcessNotifications();
        CGUIValue kHeld;
        CGUIDataPool::Get(eEntry, kHeld);
        EXPECT_EQ(r.pcShown, TextOf(*m_pkEdit));
        EXPECT_EQ(r.pcHeld, ToStd(kHeld.ToString()));
        EXPECT_EQ(r.pcHeld, ToStd(pkRow->GetLabel()->GetText()));
    }
    delete pkRow;
    CGUIDataPool::Clear();
}

// A text that needs no cut is taken as it is, without a copy: at its maximum
// length it is taken on the least heap that takes it in an edit without a maximum,
// set or given as a value.
TEST_F(GUIEdits, ATextAtItsMaximumLengthIsTakenWithoutACopy)
{
    const std::string kLong(1000, 'm');
    const eC_String kText(kLong.c_str());
    // Measures unrecorded, and without a connector, so that the heap holds the
    // texts alone.
    m_pkFnt->m_bRecordMeasures = false;
    CGUIEdit* pkEdit = new CGUIEdit(m_pkRoot, 0, 0, 100, 30, eC_String(""));
    const auto Taken = [&](int iMaxLength, bool bValue, size_t uiFree) {
        pkEdit->SetTextString(eC_String(""));
        pkEdit->SetMaxLength(iMaxLength);
        {
            HeapBudgetGuard kHeap;
            HostHeap_SetBudget(HostHeap_GetBudget() - xPortGetFreeHeapSize() + uiFree);
            if (bValue)
                pkEdit->SetValue(CGUIValue(kText, CGUIValue::VALUE_STRING));
            else
                pkEdit->SetTextString(kText);
        }
        return TextOf(*pkEdit) == kLong;
    };
    for (const bool bValue : {false, true})
    {
        SCOPED_TRACE(bValue ? "a value" : "a text");
        size_t uiRefused = 0;
        size_t uiTaken = 1024 * 1024;
        ASSERT_TRUE(Taken(CGUIEdit::MAX_LENGTH, bValue, uiTaken));
        while (uiTaken - uiRefused > 1)
        {
            const size_t uiMiddle = uiRefused + (uiTaken - uiRefused) / 2;
            (Taken(CGUIEdit::MAX_LENGTH, bValue, uiMiddle) ? uiTaken : uiRefused) = uiMiddle;
        }
        EXPECT_TRUE(Taken(1000, bValue, uiTaken));
        EXPECT_FALSE(Taken(1000, bValue, uiTaken - 1));
    }
}

// A change is reported to the bound entries with the text: a copy of it that finds
// no room is said, and nothing is reported, so that the entries keep their values
// instead of taking the empty text.
TEST_F(GUIEdits, AReportWhoseTextFindsNoRoomIsSaidInsteadOfEmptyingTheEntries)
{
    const std::string kLong(3000, 'r');
    m_pkEdit->SetMaxLength(3000);
    Set(kLong.c_str(), 0, 0);
    m_kReports.m_vValues.reserve(4);
    m_kReports.m_vColumns.reserve(4);
    m_kReports.m_vTyped.reserve(4);
    m_kReports.m_vTexts.reserve(4);
    std::vector<std::string> vLines;
    {
        LogLines kLog;
        kLog.m_vLines.reserve(4);
        HeapBudgetGuard kHeap;
        HostHeap_SetBudget(HostHeap_GetBudget() - xPortGetFreeHeapSize() + 2000);
        // The edit is full: nothing is inserted, and the text is reported.
        m_pkEdit->InsertTextString("x");
        kHeap.Restore();
        vLines = kLog.m_vLines;
    }
    EXPECT_EQ(std::vector<std::string>{"ERROR: CGUIEdit::ReportChange: A text of 3000 characters does not fit into the "
                                       "free memory; the bound entries keep their values.\n"},
              vLines);
    EXPECT_TRUE(m_kReports.m_vTexts.empty());
    EXPECT_EQ(kLong, TextOf(*m_pkEdit));
}

TEST_F(GUIEdits, PointerEditingAndTheBlinkingCursor)
{
    Set("abcdefgh", 0, 0);
    // Press at the fourth boundary, drag to the seventh: selection 3-6.
    Pointer(EVENT_LEFT_BUTTON_DOWN, 130, 115);
    EXPECT_TRUE(m_pkEdit->IsFocussed());
    EXPECT_EQ("3 3-3", PositionsOf(*m_pkEdit));
    Pointer(EVENT_POINTER_MOVE, 161, 115);
    EXPECT_EQ("6 3-6", PositionsOf(*m_pkEdit));
    Pointer(EVENT_LEFT_BUTTON_UP, 161, 115);
    // A shifted press extends from the anchor.
    Press(121, 115, MODIFIER_SHIFT);
    EXPECT_EQ("2 2-3", PositionsOf(*m_pkEdit));
    Pointer(EVENT_LEFT_BUTTON_UP, 121, 115);
    EXPECT_TRUE(m_pkEdit->DoDoubleClick(121, 115));
    EXPECT_EQ("8 0-8", PositionsOf(*m_pkEdit));

    // The focus made the cursor blink every 500 ms.
    CGUIEditableText& kText = *m_pkEdit->GetLabel();
    EXPECT_TRUE(kText.IsCursorVisible());
    Tick(499);
    EXPECT_TRUE(kText.IsCursorVisible());
    Tick(1);
    EXPECT_FALSE(kText.IsCursorVisible());
    // A key move shows it and starts the period again.
    m_pkEdit->DoKeyDown(KEYID_END, 0);
    m_pkEdit->DoKeyDown(KEYID_LEFT, 0);
    EXPECT_TRUE(kText.IsCursorVisible());
    Tick(499);
    EXPECT_TRUE(kText.IsCursorVisible());
    Tick(1);
    EXPECT_FALSE(kText.IsCursorVisible());

    // Focus lost without the reset: the selection goes, the cursor stays and blinks on.
    m_pkEdit->SetResetCursorWhenFocusLost(false);
    kText.SetSelection(2, 5);
    CGUIComponentManager::GetInstance().GetEventHandler().FocusLost();
    EXPECT_EQ("7 7-7", PositionsOf(*m_pkEdit));
    Tick(500);
    EXPECT_TRUE(kText.IsCursorVisible());
    EXPECT_TRUE(m_pkEdit->IsAnimating());
    // With the reset: back to 0, hidden, still.
    m_pkEdit->SetResetCursorWhenFocusLost(true);
    m_pkEdit->RequestFocus();
    CGUIComponentManager::GetInstance().GetEventHandler().FocusLost();
    EXPECT_EQ("0 0-0", PositionsOf(*m_pkEdit));
    EXPECT_FALSE(kText.IsCursorVisible());
    EXPECT_FALSE(m_pkEdit->IsAnimating());

    // Not focussable: a press only places the cursor, a double click does nothing.
    m_pkEdit->SetFocussable(false);
    kText.SetCursorPosition(5, 0);
    EXPECT_FALSE(m_pkEdit->DoButtonDown(121, 115));
    EXPECT_EQ("5 5-5", PositionsOf(*m_pkEdit));
    EXPECT_FALSE(m_pkEdit->DoDoubleClick(121, 115));
    EXPECT_EQ("5 5-5", PositionsOf(*m_pkEdit));
    EXPECT_TRUE(m_pkEdit->DoDrag(0, 0, 121, 115));
    EXPECT_EQ("2 2-2", PositionsOf(*m_pkEdit));
}

TEST_F(GUIEdits, RecordsOfEveryVersion)
{
    const struct
    {
        unsigned int uiVersion;
        int iTextType;
        int iMax;
        bool bReset;
        const char* pcText;
        int iExpectedMax;
        bool bExpectedReset;
    } ckCases[] = {
        {2, -1, 4, false, "12", 4, true},  {3, -1, 4, false, "12", 4, false}, {4, -2, 3, true, "", 3, true},
        {5, 0, -1, false, "", 0, false},   {5, -1, 0x7FFFFFFF, true, "12", 0x7FFFFFFF, true},
    };
    for (const auto& kCase : ckCases)
    {
        for (bool bBinary : {false, true})
        {
            SCOPED_TRACE("version " + std::to_string(kCase.uiVersion) + (bBinary ? " binary" : " XML"));
            EditOptions_t kOptions;
            kOptions.iTextType = kCase.iTextType;
            kOptions.iMaxLength = kCase.iMax;
            kOptions.bReset = kCase.bReset;
            const std::string kFile = ScrollDialog(bBinary, [&](StreamFileWriter& kWriter) {
                EditRecord(kWriter, kCase.uiVersion, 10, kOptions);
            });
            std::string kLog;
            CGUIObject* pkDialog = nullptr;
            kLog = LogOf([&] { pkDialog = LoadDialog(kFile, bBinary); });
            ASSERT_NE(nullptr, pkDialog);
            EXPECT_EQ("", kLog);
            CGUIEdit* pkEdit = static_cast<CGUIEdit*>(pkDialog->GetObjectByID(10, false));
            ASSERT_NE(nullptr, pkEdit);
            EXPECT_EQ(CGUIEdit::ACCEPT_DIGITS, pkEdit->GetAcceptedChars());
            EXPECT_EQ(kCase.iExpectedMax, pkEdit->GetMaxLength());
            EXPECT_EQ(kCase.bExpectedReset, pkEdit->GetResetCursorWhenFocusLost());
            // A missing or plain text became an empty editable text of the edit;
            // a text narrower than the edit was given the edit's place and size.
            const CGUIEditableText& kText = *pkEdit->GetLabel();
            EXPECT_EQ(kCase.pcText, ToStd(kText.GetText()));
            EXPECT_EQ(pkEdit, kText.GetParent());
            EXPECT_EQ(0.0f, kText.GetRelXPos());
            EXPECT_EQ(0.0f, kText.GetRelYPos());
            EXPECT_EQ(100.0f, kText.GetTextWidth());
            EXPECT_EQ(50.0f, kText.GetTextHeight());
            delete pkDialog;
        }
    }
}

// A text whose record leaves its box empty (as every edit of the gallery has) is
// placed by the edit however wide it is: it gets the edit's height and shows the
// part around the cursor, before and after it is replaced by a short one. The
// edit is 100 wide: ten characters reach its right edge.
TEST_F(GUIEdits, ATextInAnEmptyBoxShowsAroundTheCursorHoweverWide)
{
    std::u16string kLetters;
    for (unsigned int i = 0; kLetters.size() < 107; ++i)
        kLetters += i % 6 == 5 ? u' ' : static_cast<char16_t>(i % 2 ? 0x0628 : 0x0645);
    const eC_String kArabic = FromUtf16(kLetters);
    const struct
    {
        std::string kText;
        bool bBidi;
        bool bPassword;
        std::string kShown;
    } ckCases[] = {
        {"Caffe latte with milk foam and a little extra cinnamon", false, false, ""},
        {Utf8Of(&kArabic), true, false, ""},
        {"Caffe latte with milk foam and a little extra cinnamon", false, true, std::string(54, '*')},
        // Both sides of the edit's width.
        {"abcdefghij", false, false, ""},
        {"abcdefghi", false, false, ""},
        {"abcdefghij", false, true, "**********"},
    };
    // The fixture's own edit prints nothing here.
    m_pkEdit->SetInvisible(true);
    for (const auto& kCase : ckCases)
    {
        for (bool bBinary : {false, true})
        {
            SCOPED_TRACE(kCase.kText + (kCase.bPassword ? " masked" : "") + (bBinary ? " binary" : " XML"));
            BidiSwitch kBidi(kCase.bBidi);
            EditOptions_t kOptions;
            kOptions.iAccepted = 0;
            kOptions.iMaxLength = 0x7FFFFFFF;
            kOptions.pcText = kCase.kText.c_str();
            kOptions.bEmptyTextBox = true;
            kOptions.bPassword = kCase.bPassword;
            const std::string kFile =
                ScrollDialog(bBinary, [&](StreamFileWriter& kWriter) { EditRecord(kWriter, 5, 10, kOptions); });
            CGUIObject* pkDialog = LoadDialog(kFile, bBinary);
            ASSERT_NE(nullptr, pkDialog);
            m_pkRoot->AddObject(pkDialog);
            CGUIEdit* pkEdit = static_cast<CGUIEdit*>(pkDialog->GetObjectByID(10, false));
            ASSERT_NE(nullptr, pkEdit);
            CGUIEditableText& kText = *pkEdit->GetLabel();
            ASSERT_EQ(kCase.bBidi, kText.IsBidi());
            for (const char* pcText : {"", "x"})
            {
                SCOPED_TRACE(pcText);
                if (*pcText)
                    pkEdit->SetTextString(pcText);
                // (A right-to-left text shows its display form.)
                if (*pcText || !kCase.bBidi)
                {
                    EXPECT_EQ(*pcText ? (kCase.bPassword ? "*" : pcText)
                                      : (kCase.bPassword ? kCase.kShown : kCase.kText),
                              Utf8Of(&kText.GetText()));
                }
                EXPECT_EQ(0.0f, kText.GetRelYPos());
                EXPECT_EQ(50.0f, kText.GetTextHeight());
                Redraw();
                const std::vector<std::string> kPrinted = Calls("Text");
                EXPECT_EQ(1u, kPrinted.size());
                if (!kPrinted.empty())
                {
                    EXPECT_EQ(Utf8Of(&kText.GetText()), kPrinted[0].substr(kPrinted[0].find(' ', 5) + 1));
                }
                // The cursor inside the edit, on the text's line (at the text's
                // end it stands on the edit's right edge, as after typing).
                const CGUIRect kEdit = pkEdit->GetAbsRect();
                const CGUIRect kCursor = kText.GetCursorAbsRect();
                EXPECT_LE(kEdit.GetX1(), kCursor.GetX1());
                EXPECT_GE(kEdit.GetX2(), kCursor.GetX1());
                EXPECT_LE(kEdit.GetY1(), kCursor.GetY1());
                EXPECT_GE(kEdit.GetY2(), kCursor.GetY2());
            }
            m_pkRoot->RemoveObject(pkDialog);
            delete pkDialog;
        }
    }
}

// Cursor steps near both ends of a long text scroll it as for a short one, and
// neither a step nor the redraw after it measures the text.
TEST_F(GUIEdits, CursorStepsNearBothEndsOfALongText)
{
    std::string kText;
    for (unsigned int i = 0; i < 5000; ++i)
        kText += static_cast<char>('a' + i % 26);
    Set(kText.c_str(), 0, 0);
    m_pkEdit->EnsureCursorVisible();
    Redraw();
    const struct
    {
        GUIKeyIdentifier_t eKey;
        unsigned int uiCursor;
        float fTextX;
    } ckSteps[] = {
        {KEYID_RIGHT, 1, 0.0f},       {KEYID_LEFT, 0, 0.0f},      {KEYID_LEFT, 0, 0.0f},
        // At the end the text's end lies on the edit's right edge.
        {KEYID_END, 5000, -49900.0f}, {KEYID_LEFT, 4999, -49900.0f}, {KEYID_RIGHT, 5000, -49900.0f},
        {KEYID_RIGHT, 5000, -49900.0f}, {KEYID_HOME, 0, 0.0f},
    };
    for (const auto& kStep : ckSteps)
    {
        SCOPED_TRACE(std::to_string(kStep.eKey) + " to " + std::to_string(kStep.uiCursor));
        m_pkFnt->m_kCalls.clear();
        m_pkEdit->DoKeyDown(kStep.eKey, 0);
        Redraw();
        EXPECT_EQ(std::to_string(kStep.uiCursor) + " " + std::to_string(kStep.uiCursor) + "-" +
                      std::to_string(kStep.uiCursor),
                  PositionsOf(*m_pkEdit));
        EXPECT_EQ(kStep.fTextX, m_pkEdit->GetLabel()->GetRelXPos());
        const CGUIRect kCursor = m_pkEdit->GetLabel()->GetCursorAbsRect();
        EXPECT_LE(100.0f, kCursor.GetX1());
        EXPECT_GE(200.0f, kCursor.GetX1());
        size_t uiMeasured = 0;
        for (const std::string& kCall : m_pkFnt->m_kCalls)
            uiMeasured += kCall.compare(0, 8, "Measure ") == 0 ? kCall.size() - 8 : 0;
        EXPECT_GT(100u, uiMeasured);
    }
}

// An edit whose text has several lines shows the caret's line whole, moving the
// text up and down by whole lines as a single line moves it sideways, and shows
// no line cut at its edges.
namespace edit_lines
{
// The fixture's font, which keeps each run of glyphs it is asked to draw with
// the clip rectangle in force then.
class ClipFntWrap : public RecordingFntWrap
{
public:
    struct Drawn_t
    {
        float fX;
        float fY;
        std::u16string kText;
        CGUIRect kClip;
    };

    void Text(const float& fX, const float& fY, const eC_String* pkText) override
    {
        CGUIRect kClip;
        CGUIComponentManager::GetInstance().GetGfxWrap().GetCliprect(kClip);
        m_kDrawn.push_back({fX, fY, pkText ? ToUtf16(*pkText) : std::u16string(), kClip});
    }

    std::vector<Drawn_t> m_kDrawn;
};

// Latin letters, or Arabic ones (none joining into one glyph with another) in
// their place; blanks and line feeds stay.
std::u16string InLetters(const std::string& kLatin, bool bArabic)
{
    std::u16string kText;
    for (const char c : kLatin)
        kText += bArabic && c >= 'a' && c <= 'z' ? static_cast<char16_t>(0x0628 + (c - 'a') % 3 * 2)
                                                 : static_cast<char16_t>(c);
    return kText;
}

// "abc abc abc ..." of the length.
std::string Words(unsigned int uiLength)
{
    std::string kText;
    for (unsigned int i = 0; i < uiLength; ++i)
        kText += "abc "[i % 4];
    return kText;
}

// Every character 10 pixels wide and every line 20 high: a multi-line edit of a
// record (100 x 50, ID 10, focussable) shows two whole lines, and would show half
// of a third.
class GUIEditLines : public ImageControlFixture
{
protected:
    void SetUp() override
    {
        ImageControlFixture::SetUp();
        m_pkFnt->m_fHeight = 20.0f;
        m_pkFnt->m_bRecordMeasures = false;
    }
    void TearDown() override
    {
        Unload();
        ImageControlFixture::TearDown();
    }

    RecordingFntWrap* MakeFntWrap() override { return m_pkClipFnt = new ClipFntWrap(); }

    // The edit of a record holding the text, in its dialog under the root.
    CGUIEdit& Load(const std::u16string& kText)
    {
        Unload();
        EditOptions_t kOptions;
        kOptions.iAccepted = CGUIEdit::ACCEPT_ALL;
        kOptions.iMaxLength = 0x7FFFFFFF;
        kOptions.bSingleLine = false;
        const eC_String kString = FromUtf16(kText);
        const std::string kUtf8 = Utf8Of(&kString);
        kOptions.pcText = kUtf8.c_str();
        m_pkDialog = LoadDialog(
            ScrollDialog(false, [&](StreamFileWriter& kWriter) { EditRecord(kWriter, 5, 10, kOptions); }), false);
        EXPECT_NE(nullptr, m_pkDialog);
        m_pkRoot->AddObject(m_pkDialog);
        // Room for the edit to grow.
        m_pkDialog->SetWidth(400.0f);
        m_pkDialog->SetHeight(300.0f);
        m_pkLinesEdit = static_cast<CGUIEdit*>(m_pkDialog->GetObjectByID(10, false));
        EXPECT_FALSE(m_pkLinesEdit->GetLabel()->IsSingleLine());
        // As a stand-alone edit is: a tap gives it the focus.
        m_pkLinesEdit->SetFocussable(true);
        // Shown once, where it stands from now on.
        Draw();
        return *m_pkLinesEdit;
    }

    void Unload()
    {
        if (!m_pkDialog)
            return;
        m_pkRoot->RemoveObject(m_pkDialog);
        delete m_pkDialog;
        m_pkDialog = nullptr;
        m_pkLinesEdit = nullptr;
    }

    // The edit redrawn; what the font was asked to draw is in m_pkClipFnt.
    void Draw()
    {
        m_pkClipFnt->m_kDrawn.clear();
        Redraw();
    }

    // The line shown first: the first that lies whole inside the edit, its top
    // on the edit's top or, where the lines are no whole pixels high, less than a
    // pixel under it (a line's top stands on a whole pixel).
    testing::AssertionResult FirstShown(unsigned int& uiFirst) const
    {
        CGUIEditableText& kText = *m_pkLinesEdit->GetLabel();
        const float fLine = kText.GetLineHeight();
        const float fAbove = m_pkLinesEdit->GetAbsRect().GetY1() - kText.GetVerStartAbsYPos();
        const float fLines = std::max(0.0f, std::ceil(fAbove / fLine - 0.001f));
        const float fUnder = fLines * fLine - fAbove;
        if (fUnder < 0.0f || fUnder >= 1.0f)
            return testing::AssertionFailure() << "the first line lies " << fAbove << " above the edit's top";
        uiFirst = static_cast<unsigned int>(fLines);
        return testing::AssertionSuccess();
    }

    // What a person sees of the lines after a redraw: when a line fits the edit,
    // the caret's rectangle inside it from top to bottom, every line drawn either
    // whole inside its clip or not at all, and the caret's line drawn whole where
    // the caret stands when it holds characters (a taller line starts at the
    // edit's top, or less than a pixel under it), the caret after its column's
    // characters there; and each line drawn where it is laid out: its own text,
    // one line height after the line before, at its x.
    testing::AssertionResult ShowsTheCaretsLineWhole()
    {
        Draw();
        CGUIEditableText& kText = *m_pkLinesEdit->GetLabel();
        const CGUIRect kEdit = m_pkLinesEdit->GetAbsRect();
        const CGUIRect kCaret = kText.GetCursorAbsRect();
        const float fLine = kText.GetLineHeight();
        if (fLine <= kEdit.GetHeight() ? kCaret.GetY1() < kEdit.GetY1() || kCaret.GetY2() > kEdit.GetY2()
                                       : kCaret.GetY1() < kEdit.GetY1() || kCaret.GetY1() >= kEdit.GetY1() + 1.0f)
            return testing::AssertionFailure()
                   << "the caret at " << RectText(kCaret) << " in the edit at " << RectText(kEdit);
        unsigned int uiColumn = 0;
        unsigned int uiCaretLine = 0;
        kText.GetCursorPosition(uiColumn, uiCaretLine);
        std::vector<std::u16string> kLines;
        for (const ListNode<CGUIText::ExtendedString_t>* pkLine = kText.GetLines().GetFirstNode(); pkLine;
             pkLine = pkLine->pNext)
            kLines.push_back(ToUtf16(pkLine->value.kString));
        const std::u16string kCaretLine = uiCaretLine < kLines.size() ? kLines[uiCaretLine] : std::u16string();
        const float fBlock = kText.GetVerStartAbsYPos();
        bool bCaretLineDrawn = false;
        for (const ClipFntWrap::Drawn_t& kDrawn : m_pkClipFnt->m_kDrawn)
        {
            const float fTop = kDrawn.fY;
            const float fBottom = fTop + fLine;
            const bool bOverlaps = fTop < kDrawn.kClip.GetY2() && fBottom > kDrawn.kClip.GetY1();
            if (bOverlaps && fLine <= kEdit.GetHeight() &&
                (fTop < kDrawn.kClip.GetY1() || fBottom > kDrawn.kClip.GetY2()))
                return testing::AssertionFailure()
                       << "a line drawn at y " << fTop << " is cut by the clip " << RectText(kDrawn.kClip);
            const float fIndex = (fTop - fBlock) / fLine;
            if (fIndex != std::round(fIndex) || fIndex < 0.0f || fIndex >= static_cast<float>(kLines.size()))
                return testing::AssertionFailure() << "a line drawn at y " << fTop << " off the lines from " << fBlock;
            const unsigned int uiIndex = static_cast<unsigned int>(fIndex);
            if (kDrawn.kText != kLines[uiIndex] || kDrawn.fX != kText.GetPrintLineAbsXPos(uiIndex))
                return testing::AssertionFailure()
                       << "line " << uiIndex << " drawn at x " << kDrawn.fX << " is another's or lies elsewhere";
            if (!bOverlaps || fTop != kCaret.GetY1() || kDrawn.kText != kCaretLine)
                continue;
            bCaretLineDrawn = true;
            // Left to right, ten pixels a character: the caret after its column's.
            const float fCaretX = kDrawn.fX + m_pkFnt->m_fCharWidth * static_cast<float>(uiColumn);
            if (!kText.IsBidi() && kCaret.GetX1() != fCaretX)
                return testing::AssertionFailure() << "the caret at x " << kCaret.GetX1() << " on its line drawn at x "
                                                   << kDrawn.fX << ", column " << uiColumn;
        }
        if (!kCaretLine.empty() && fLine <= kEdit.GetHeight() && !bCaretLineDrawn)
            return testing::AssertionFailure()
                   << "the caret's line " << uiCaretLine << " is not drawn at y " << kCaret.GetY1();
        return testing::AssertionSuccess();
    }

    // Moved on between taps, so that no two make a double click.
    TestClock m_kLinesClock;
    ClipFntWrap* m_pkClipFnt = nullptr;
    CGUIObject* m_pkDialog = nullptr;
    CGUIEdit* m_pkLinesEdit = nullptr;
};
}  // namespace edit_lines

namespace edit_lines
{
// One thing done to the edit: characters typed, a key pressed (shifted or not)
// some times, a tap, a drag, the caret put on a line in code (as the text's
// owner may), a new text set or given by the data pool, the focus lost, a double
// click, a new width or height, a new line spacing (as the text's owner may).
struct Door_t
{
    enum Kind_t
    {
        TYPE,
        KEY,
        SHIFT_KEY,
        TAP,
        DRAG,
        CARET,
        SET,
        VALUE,
        FOCUS_LOST,
        DOUBLE_CLICK,
        WIDTH,
        HEIGHT,
        SPACING
    } eKind;
    // Characters, key and repeats, the point tapped or dragged to (from the
    // edit's top left), the caret's column and line, a size, a line spacing in
    // thousandths.
    int iA;
    int iB = 0;
};

// Each way into a multi-line edit that shows two lines and half a third: the
// caret's line is shown whole (the first line shown as given), and no line is
// cut. Lines hold eight characters ("abc abc ").
TEST_F(GUIEditLines, TheCaretsLineIsShownWholeThroughEveryDoor)
{
    typedef Door_t D;
    const D::Kind_t TYPE = D::TYPE, KEY = D::KEY, SHIFT_KEY = D::SHIFT_KEY, TAP = D::TAP, DRAG = D::DRAG,
                    CARET = D::CARET;
    const struct
    {
        const char* pcName;
        unsigned int uiRecorded;  // characters of the record's text
        std::vector<Door_t> kDoors;
        unsigned int uiCaretLine, uiFirstShown;
    } ckRows[] = {
        {"a record of three lines", 20, {}, 0, 0},
        {"typing onto a third line", 0, {{TYPE, 20}}, 2, 1},
        {"typing five lines", 0, {{TYPE, 40}}, 4, 3},
        {"backspace onto the fourth line", 0, {{TYPE, 40}, {KEY, KEYID_BACKSPACE, 9}}, 3, 2},
        {"delete under the caret, the lines after it gone",
         0,
         {{TYPE, 40}, {KEY, KEYID_HOME, 1}, {KEY, KEYID_LEFT, 10}, {KEY, KEYID_DELETE, 16}},
         2,
         1},
        {"left back to the first line", 0, {{TYPE, 40}, {KEY, KEYID_LEFT, 50}}, 0, 0},
        {"up and down, as left and right", 0, {{TYPE, 40}, {KEY, KEYID_UP, 20}, {KEY, KEYID_DOWN, 11}}, 3, 2},
        {"shift and left, a line up", 0, {{TYPE, 40}, {SHIFT_KEY, KEYID_LEFT, 12}}, 3, 3},
        {"shift and home over a line put out of sight", 40, {{CARET, 3, 4}, {SHIFT_KEY, KEYID_HOME, 1}}, 4, 3},
        {"end on a line put out of sight", 40, {{CARET, 3, 4}, {KEY, KEYID_END, 1}}, 4, 3},
        {"a tap under the last whole line", 40, {{TAP, 15, 45}}, 1, 0},
        {"a tap at the end of a record's second line", 20, {{TAP, 95, 25}}, 1, 0},
        {"a tap on the top line shown", 0, {{TYPE, 40}, {TAP, 15, 5}}, 3, 3},
        // Lines of 20.5 pixels: the first line shown stands half a pixel under
        // the edit's top.
        {"a tap on the top pixel row, the lines no whole pixels high",
         0,
         {{D::SPACING, 1025}, {TYPE, 40}, {TAP, 15, 0}},
         3,
         3},
        {"a drag under the edit", 40, {{DRAG, 35, 70}}, 3, 2},
        {"a text set", 0, {{D::SET, 40}}, 4, 3},
        {"a value of the data pool", 0, {{D::VALUE, 40}}, 4, 3},
        {"the focus lost, the caret reset", 0, {{TYPE, 40}, {D::FOCUS_LOST, 0}}, 0, 0},
        {"a double click", 40, {{D::DOUBLE_CLICK, 0}}, 4, 3},
        {"a narrower edit", 0, {{TYPE, 20}, {D::WIDTH, 60}}, 4, 3},
        {"a lower edit", 0, {{TYPE, 20}, {D::HEIGHT, 30}}, 2, 2},
    };
    // Latin and Arabic letters, with the bidirectional switch off and on.
    for (unsigned int uiScript = 0; uiScript < 4; ++uiScript)
    {
        const bool bArabic = uiScript >= 2;
        BidiSwitch kBidi(uiScript % 2 == 1);
        for (const auto& kRow : ckRows)
        {
            SCOPED_TRACE(std::string(bArabic ? "Arabic" : "Latin") + (uiScript % 2 ? ", the switch on: " : ": ") +
                         kRow.pcName);
            CGUIEdit& kEdit = Load(InLetters(Words(kRow.uiRecorded), bArabic));
            CGUIEditableText& kText = *kEdit.GetLabel();
            const float fLeft = kEdit.GetAbsRect().GetX1();
            const float fTop = kEdit.GetAbsRect().GetY1();
            unsigned int uiTyped = 0;
            for (const Door_t& kDoor : kRow.kDoors)
            {
                switch (kDoor.eKind)
                {
                case D::TYPE:
                    for (const char16_t cUnit : InLetters(Words(uiTyped + kDoor.iA).substr(uiTyped), bArabic))
                        kEdit.DoChar(cUnit, KEYID_NONE, 0);
                    uiTyped += static_cast<unsigned int>(kDoor.iA);
                    break;
                case D::KEY:
                case D::SHIFT_KEY:
                    for (int n = 0; n < kDoor.iB; ++n)
                        kEdit.DoKeyDown(static_cast<GUIKeyIdentifier_t>(kDoor.iA),
                                        kDoor.eKind == D::SHIFT_KEY ? MODIFIER_SHIFT : 0u);
                    break;
                case D::TAP:
                    Tap(static_cast<int>(fLeft) + kDoor.iA, static_cast<int>(fTop) + kDoor.iB);
                    break;
                case D::DRAG:
                    Pointer(EVENT_LEFT_BUTTON_DOWN, static_cast<int>(fLeft) + 5, static_cast<int>(fTop) + 5);
                    Pointer(EVENT_POINTER_MOVE, static_cast<int>(fLeft) + kDoor.iA, static_cast<int>(fTop) + kDoor.iB);
                    Pointer(EVENT_LEFT_BUTTON_UP, static_cast<int>(fLeft) + kDoor.iA,
                            static_cast<int>(fTop) + kDoor.iB);
                    break;
                case D::CARET:
                    kText.SetCursorPosition(static_cast<unsigned int>(kDoor.iA), static_cast<unsigned int>(kDoor.iB));
                    break;
                case D::SET:
                    kEdit.SetTextString(FromUtf16(InLetters(Words(kDoor.iA), bArabic)));
                    break;
                case D::VALUE:
                    kEdit.SetValue(CGUIValue(FromUtf16(InLetters(Words(kDoor.iA), bArabic)), CGUIValue::VALUE_STRING));
                    break;
                case D::FOCUS_LOST:
                    kEdit.SetResetCursorWhenFocusLost(true);
                    kEdit.RequestFocus();
                    CGUIComponentManager::GetInstance().GetEventHandler().FocusLost();
                    break;
                case D::DOUBLE_CLICK:
                    kEdit.DoDoubleClick(fLeft + 5.0f, fTop + 5.0f);
                    break;
                case D::WIDTH:
                    kEdit.SetWidth(static_cast<float>(kDoor.iA));
                    break;
                case D::HEIGHT:
                    kEdit.SetHeight(static_cast<float>(kDoor.iA));
                    break;
                case D::SPACING:
                    kText.SetLineSpacing(static_cast<float>(kDoor.iA) / 1000.0f);
                    break;
                }
            }
            unsigned int uiColumn = 0;
            unsigned int uiCaretLine = 0;
            kText.GetCursorPosition(uiColumn, uiCaretLine);
            EXPECT_EQ(kRow.uiCaretLine, uiCaretLine);
            unsigned int uiFirst = 0;
            EXPECT_TRUE(FirstShown(uiFirst));
            EXPECT_EQ(kRow.uiFirstShown, uiFirst);
            EXPECT_TRUE(ShowsTheCaretsLineWhole());
        }
    }
}

// Random texts, keys, taps, drags, new texts and sizes on multi-line edits of
// random line heights, spacings, leadings, alignments and sizes, with and without
// the bidirectional switch. After every step the caret's line is shown whole
// (ShowsTheCaretsLineWhole: the caret inside the edit, no line cut, the lines
// drawn where they are laid out); the lines shown start at the edit's top, one of
// them the caret's, with no room left under the last line while lines above are
// hidden; a tap lands on the line drawn where it was; and when the caret is back
// on the first line, the text is back at its start.
TEST_F(GUIEditLines, RandomKeysKeepTheCaretsLineWhole)
{
    const struct
    {
        const char* pcName;
        bool bArabic;
        bool bBidi;
        uint32_t uiSeed;
    } ckRuns[] = {{"Latin", false, false, 1},
                  {"Latin, the switch on", false, true, 2},
                  {"Arabic", true, false, 3},
                  {"Arabic, the switch on", true, true, 4}};
    const char* const apcWords[] = {"ab ", "cab ", "abcab ", "c", " ", "bacabcabcabcab ", "\n"};
    const GUIKeyIdentifier_t aeKeys[] = {KEYID_LEFT, KEYID_RIGHT, KEYID_UP,        KEYID_DOWN,
                                         KEYID_HOME, KEYID_END,   KEYID_BACKSPACE, KEYID_DELETE};
    const CGUIText::VerAligned_t aeAlignments[] = {CGUIText::VER_ALIGN_TOP, CGUIText::VER_ALIGN_CENTER,
                                                   CGUIText::VER_ALIGN_BOTTOM};
    for (const auto& kRun : ckRuns)
    {
        RandomDraw kDraw(kRun.uiSeed);
        BidiSwitch kBidi(kRun.bBidi);
        for (unsigned int uiEdit = 0; uiEdit < 3; ++uiEdit)
        {
            // Lines of 12 to 23 pixels, spaced up to half their height more.
            m_pkFnt->m_fHeight = static_cast<float>(12 + kDraw.Below(12));
            m_pkFnt->m_iInternalLeading = static_cast<int>(kDraw.Below(4));
            const auto RandomText = [&](unsigned int uiLength) {
                std::string kText;
                while (kText.size() < uiLength)
                    kText += apcWords[kDraw.Below(7)];
                return InLetters(kText, kRun.bArabic);
            };
            CGUIEdit& kEdit = Load(RandomText(kDraw.Below(60)));
            CGUIEditableText& kText = *kEdit.GetLabel();
            kText.SetLineSpacing(1.0f + 0.25f * static_cast<float>(kDraw.Below(3)));
            kText.SetAlignedVertical(aeAlignments[kDraw.Below(3)]);
            kEdit.SetResetCursorWhenFocusLost(kDraw.OneIn(2));
            kEdit.SetHeight(static_cast<float>(15 + kDraw.Below(70)));
            for (unsigned int uiStep = 0; uiStep < 60; ++uiStep)
            {
                const CGUIRect kBox = kEdit.GetAbsRect();
                const int iX = static_cast<int>(kBox.GetX1()) +
                               static_cast<int>(kDraw.Below(static_cast<unsigned int>(kBox.GetWidth())));
                const int iY = static_cast<int>(kBox.GetY1()) +
                               static_cast<int>(kDraw.Below(static_cast<unsigned int>(kBox.GetHeight())));
                const unsigned int uiKind = kDraw.Below(20);
                std::string kDone;
                bool bTap = false;
                if (uiKind < 7)
                {
                    const std::u16string kKey = InLetters(std::string(1, "abc  "[kDraw.Below(5)]), kRun.bArabic);
                    kDone = "a key";
                    kEdit.DoChar(kKey[0], KEYID_NONE, 0);
                }
                else if (uiKind < 13)
                {
                    const GUIKeyIdentifier_t eKey = aeKeys[kDraw.Below(8)];
                    const bool bShift = kDraw.OneIn(4);
                    kDone = "key " + std::to_string(eKey) + (bShift ? " shifted" : "");
                    for (unsigned int n = 1 + kDraw.Below(3) * kDraw.Below(6); n > 0; --n)
                        kEdit.DoKeyDown(eKey, bShift ? MODIFIER_SHIFT : 0u);
                }
                else if (uiKind < 15)
                {
                    kDone = "a tap at " + std::to_string(iX) + "," + std::to_string(iY);
                    m_kLinesClock.Advance(1000);
                    Tap(iX, iY);
                    bTap = true;
                }
                else if (uiKind == 15)
                {
                    // To a point as far as a line height out of the edit, above or below.
                    const int iToY = iY + (kDraw.OneIn(2) ? 1 : -1) * static_cast<int>(kDraw.Below(80));
                    kDone = "a drag from " + std::to_string(iY) + " to " + std::to_string(iToY);
                    Pointer(EVENT_LEFT_BUTTON_DOWN, iX, iY);
                    Pointer(EVENT_POINTER_MOVE, iX, iToY);
                    Pointer(EVENT_LEFT_BUTTON_UP, iX, iToY);
                }
                else if (uiKind == 16)
                {
                    const eC_String kNew = FromUtf16(RandomText(kDraw.Below(90)));
                    kDone = "a text set";
                    if (kDraw.OneIn(2))
                        kEdit.SetTextString(kNew);
                    else
                        kEdit.SetValue(CGUIValue(kNew, CGUIValue::VALUE_STRING));
                }
                else if (uiKind == 17)
                {
                    kDone = "the focus lost";
                    kEdit.RequestFocus();
                    CGUIComponentManager::GetInstance().GetEventHandler().FocusLost();
                }
                else if (uiKind == 18)
                {
                    kDone = "a new size";
                    kEdit.SetWidth(static_cast<float>(60 + kDraw.Below(90)));
                    kEdit.SetHeight(static_cast<float>(15 + kDraw.Below(70)));
                }
                else
                {
                    kDone = "up to the first line";
                    for (unsigned int n = 0; n < 400 && kText.GetCursorIndex() > 0; ++n)
                        kEdit.DoKeyDown(KEYID_UP, 0);
                }
                SCOPED_TRACE(std::string(kRun.pcName) + ", edit " + std::to_string(uiEdit) + ", step " +
                             std::to_string(uiStep) + ": " + kDone);
                ASSERT_TRUE(ShowsTheCaretsLineWhole());
                unsigned int uiFirst = 0;
                ASSERT_TRUE(FirstShown(uiFirst));
                const float fLine = kText.GetLineHeight();
                const float fBlock = kText.GetVerStartAbsYPos();
                const unsigned int uiLines = kText.GetLines().GetQuantity();
                const CGUIRect kEditBox = kEdit.GetAbsRect();
                // Lines above hidden: no room for another line under the last.
                if (uiFirst > 0)
                {
                    ASSERT_LT(kEditBox.GetY2() - (fBlock + static_cast<float>(uiLines) * fLine), fLine);
                }
                unsigned int uiColumn = 0;
                unsigned int uiCaretLine = 0;
                kText.GetCursorPosition(uiColumn, uiCaretLine);
                if (uiCaretLine == 0)
                {
                    ASSERT_EQ(0u, uiFirst);
                }
                // A tap on a line shown whole puts the caret on it; under the last
                // one, on that.
                float fShownEnd = fBlock + static_cast<float>(uiFirst) * fLine;
                for (unsigned int uiLine = uiFirst; uiLine < uiLines && fShownEnd + fLine <= kEditBox.GetY2() + 0.001f;
                     ++uiLine)
                    fShownEnd += fLine;
                const CGUIRect kCaret = kText.GetCursorAbsRect();
                if (bTap && fLine <= kEditBox.GetHeight() && static_cast<float>(iY) < fShownEnd)
                {
                    ASSERT_LE(kCaret.GetY1(), static_cast<float>(iY));
                    ASSERT_GT(kCaret.GetY2(), static_cast<float>(iY));
                }
                else if (bTap && fLine <= kEditBox.GetHeight())
                {
                    ASSERT_EQ(fShownEnd, kCaret.GetY2());
                }
            }
        }
    }
}
}  // namespace edit_lines
