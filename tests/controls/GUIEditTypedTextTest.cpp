#include "Include/Core/Control/GUIBaseInputField.h"
#include "Include/Core/Control/GUIEdit.h"
#include "Include/Core/Control/GUIEditableText.h"
#include "controls/ArabicUTFConverter.h"
#include "core/GUIClipboard.h"
#include "core/GUIEventHandler.h"
#include "core/GUIMouseEvent.h"
#include "resources/DataPoolConnector.h"
#include "resources/GUILocalisationHandler.h"
#include "resources/GUILocalisationTable.h"
#include "tests/support/BidiSwitch.h"
#include "tests/support/ImageControlFixture.h"
#include "tests/support/MemoryStreamReader.h"
#include "tests/support/MemoryStreamWriter.h"
#include "tests/support/RandomDraw.h"
#include "tests/support/StringText.h"
#include "tests/support/TestClock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// What was typed into an edit stays as typed while the bidirectional switch shows
// right-to-left text in display order: the edit's text, the value it hands its
// bound entries, the field's value at the end of editing, the clipboard and the
// maximum length all read the characters in the order they were typed.
namespace typed_text
{
typedef std::u16string Units_t;

// "abc 123 مرحبا 45 " repeated to the length.
Units_t Mixed(size_t uiLength)
{
    const Units_t kPiece = u"abc 123 \u0645\u0631\u062D\u0628\u0627 45 ";
    Units_t kText;
    while (kText.size() < uiLength)
        kText += kPiece;
    return kText.substr(0, uiLength);
}

Units_t Repeated(const Units_t& kPiece, size_t uiCount)
{
    Units_t kText;
    for (size_t i = 0; i < uiCount; ++i)
        kText += kPiece;
    return kText;
}

// The texts an object hands on, in order.
class TextRecorder : public CGUIObserver
{
public:
    using CGUIObserver::OnNotification;
    void OnNotification(const CGUIValue& kValue, const CGUIObject*, unsigned int, unsigned int) override
    {
        m_kTexts.push_back(ToUtf16(kValue.ToString()));
    }
    std::vector<Units_t> m_kTexts;
};

// Two texts alike, or where they part and how many positions differ.
testing::AssertionResult SameUnits(const Units_t& kExpected, const Units_t& kHeld)
{
    if (kExpected == kHeld)
        return testing::AssertionSuccess();
    size_t uiDiffer = 0;
    size_t uiFirst = std::string::npos;
    for (size_t i = 0; i < std::max(kExpected.size(), kHeld.size()); ++i)
        if (i >= kExpected.size() || i >= kHeld.size() || kExpected[i] != kHeld[i])
        {
            ++uiDiffer;
            uiFirst = std::min(uiFirst, i);
        }
    // Twenty characters either side of the first.
    const size_t uiFrom = uiFirst > 20 ? uiFirst - 20 : 0;
    const eC_String kNear = FromUtf16(kHeld.substr(std::min(uiFrom, kHeld.size()), 40));
    const eC_String kNearExpected = FromUtf16(kExpected.substr(std::min(uiFrom, kExpected.size()), 40));
    return testing::AssertionFailure() << uiDiffer << " of " << kExpected.size() << " positions differ, the first at "
                                       << uiFirst << ": from " << uiFrom << " \"" << Utf8Of(&kNear)
                                       << "\" instead of \"" << Utf8Of(&kNearExpected) << "\"";
}

// The fixture's font, measuring the prefixes of a text in one walk as a font
// engine does, not a copy of each: long texts are measured at every key.
class PrefixFntWrap : public RecordingFntWrap
{
public:
    unsigned int FittingPrefix(const eC_String* pkText, unsigned int uiStart, unsigned int uiEnd, float fMaxWidth,
                               float* pfWidths, unsigned int uiCapacity, float* pfHeight) override
    {
        const unsigned int uiLength = pkText ? pkText->GetLength() : 0;
        const unsigned int uiCount = uiStart < uiEnd && uiStart < uiLength ? std::min(uiEnd, uiLength) - uiStart : 0;
        for (unsigned int n = 1; n <= uiCount; ++n)
        {
            const float fWidth = m_fCharWidth * static_cast<float>(n);
            if (pfWidths && n <= uiCapacity)
                pfWidths[n - 1] = fWidth;
            if (pfHeight)
                *pfHeight = m_fHeight;
            if (fWidth > fMaxWidth)
                return n - 1;
        }
        return uiCount;
    }
};

// A base input field 300 x 40 at (100, 200) under the bidirectional switch: its
// edit, 296 x 36 at (102, 202), reports to m_kReports, the field to m_kFinished.
// Every character is 10 pixels wide (TextFixture).
class GUIEditTypedText : public ImageControlFixture
{
protected:
    void SetUp() override
    {
        ImageControlFixture::SetUp();
        // Long texts are measured often: the font wrapper keeps no copy of each.
        m_pkFnt->m_bRecordMeasures = false;
        CGUIComponentManager::GetInstance().GetProperties().SetGlobalProperty(-1, CGUIValue(false));
        m_pkField = new CGUIBaseInputField(m_pkRoot, 100, 200, 300, 40, eC_String(""));
        m_pkEdit = m_pkField->GetEdit();
        m_pkEdit->GetDataPoolConnector()->AddObserver(&m_kReports);
        m_pkField->AddInputFinishedObserver(&m_kFinished);
        Redraw();
    }

    RecordingFntWrap* MakeFntWrap() override { return new PrefixFntWrap(); }

    CGUIEditableText& Text() const { return *m_pkEdit->GetLabel(); }
    static CGUIClipboard& Clipboard() { return CGUIComponentManager::GetInstance().GetClipboard(); }
    Units_t Typed() const { return Typed(Text()); }
    static Units_t Typed(const CGUIEditableText& kText) { return ToUtf16(kText.GetPassword()); }

    // Every unit as a key of the on-screen keyboard.
    void TypeKeys(const Units_t& kKeys)
    {
        for (const char16_t cKey : kKeys)
            m_pkEdit->DoChar(cKey, KEYID_NONE, 0);
    }

    // The right end of the shown text, where a right-to-left text ends.
    float RightEnd() const
    {
        const CGUIEditableText& kText = Text();
        return m_pkEdit->GetAbsXPos() + kText.GetRelXPos() + kText.GetTextWidth();
    }

    // Types each key where no other is shown and checks that it shows where the
    // cursor stood, in sight: its right edge as far from the text's right end as
    // the cursor's was (a text shown from the right keeps what follows a key
    // where it was), and inside the edit.
    void TypeAtTheCursor(const Units_t& kKeys)
    {
        for (const char16_t cKey : kKeys)
        {
            SCOPED_TRACE(ToStd(FromUtf16(Units_t(1, cKey))));
            const CGUIRect kCursor = Text().GetCursorAbsRect();
            const float fFromEnd = RightEnd() - (kCursor.GetX1() + Text().GetCursorWidth());
            ASSERT_EQ(Units_t::npos, ToUtf16(Text().GetText()).find(cKey));
            m_pkEdit->DoChar(cKey, KEYID_NONE, 0);
            const Units_t kShown = ToUtf16(Text().GetText());
            const size_t uiAt = kShown.find(cKey);
            ASSERT_NE(Units_t::npos, uiAt);
            const float fLeft = Text().GetPrintLineAbsXPos() + 10.0f * static_cast<float>(uiAt);
            EXPECT_EQ(fFromEnd, RightEnd() - (fLeft + 10.0f));
            EXPECT_LE(m_pkEdit->GetAbsXPos(), fLeft + 10.0f);
            EXPECT_GE(m_pkEdit->GetAbsXPos() + m_pkEdit->GetWidth(), fLeft + 10.0f);
        }
    }

    // A tap on the edit uiGlyphs characters left of the cursor: the cursor goes
    // to the nearest boundary, shown there.
    void TapLeftOfTheCursor(unsigned int uiGlyphs, unsigned int uiColumn)
    {
        const float fX = Text().GetCursorAbsRect().GetX1() + Text().GetCursorWidth() - 10.0f * uiGlyphs;
        ASSERT_TRUE(m_pkEdit->DoButtonDown(fX, 220.0f));
        EXPECT_EQ(uiColumn, Text().GetCursorIndex());
        EXPECT_EQ(fX, Text().GetCursorAbsRect().GetX1() + Text().GetCursorWidth());
    }

    BidiSwitch m_kSwitch{true};
    // The clipboard's wait passes on it.
    TestClock m_kClock;
    CGUIBaseInputField* m_pkField = nullptr;
    CGUIEdit* m_pkEdit = nullptr;
    TextRecorder m_kReports;
    TextRecorder m_kFinished;
};

// One thing done to the field.
struct Step_t
{
    enum Kind_t
    {
        SET,     // the edit's SetTextString
        VALUE,   // a value from the data pool
        CURSOR,  // the cursor to the position
        SELECT,  // the selection from the position to the other
        CLIP,    // the clipboard's text
        TYPE,    // each unit a key
        KEY,     // an editing key of the edit (the position is the key)
        FIELD,   // a key of the field (select all, copy, cut, paste)
        TYPE_AT_THE_CURSOR,
        TAP,     // left of the cursor by the other position's count of characters, to the position
    } eKind;
    Units_t kText;
    unsigned int uiAt;
    unsigned int uiTo;
};

Step_t Set(const Units_t& kText) { return {Step_t::SET, kText, 0, 0}; }
Step_t Value(const Units_t& kText) { return {Step_t::VALUE, kText, 0, 0}; }
Step_t Cursor(unsigned int uiAt) { return {Step_t::CURSOR, u"", uiAt, 0}; }
Step_t Select(unsigned int uiFrom, unsigned int uiTo) { return {Step_t::SELECT, u"", uiFrom, uiTo}; }
Step_t Clip(const Units_t& kText) { return {Step_t::CLIP, kText, 0, 0}; }
Step_t Keys(const Units_t& kText) { return {Step_t::TYPE, kText, 0, 0}; }
Step_t Key(GUIKeyIdentifier_t eKey) { return {Step_t::KEY, u"", static_cast<unsigned int>(eKey), 0}; }
Step_t Field(GUIKeyIdentifier_t eKey) { return {Step_t::FIELD, u"", static_cast<unsigned int>(eKey), 0}; }
Step_t Seen(const Units_t& kText) { return {Step_t::TYPE_AT_THE_CURSOR, kText, 0, 0}; }
Step_t TapBack(unsigned int uiGlyphs, unsigned int uiColumn)
{
    return {Step_t::TAP, u"", uiColumn, uiGlyphs};
}

const Units_t kQahwa = u"\u0642\u0647\u0648\u0629";                         // قهوة
const Units_t kBilHalib = u"\u0628\u0627\u0644\u062D\u0644\u064A\u0628";      // بالحليب
const Units_t kMarhaba = u"\u0645\u0631\u062D\u0628\u0627";                  // مرحبا
const Units_t kSalam = u"\u0633\u0644\u0627\u0645";                          // سلام
const Units_t kAhlan = u"\u0623\u0647\u0644\u0627";                          // أهلا
const Units_t kLamAlef = u"\u0644\u0627";                                    // لا, shown as one glyph
// Forty keys that the mixed text does not hold.
const Units_t kForty = u"defghijklmnopqrstuvwxyzDEFGHIJKLMNOPQRS";

// What is done to right-to-left text in a field, in a table: then the text as
// typed, the last value the edit reported and the clipboard. Every row also ends
// editing, and the field reports the text as typed.
TEST_F(GUIEditTypedText, WhatWasTypedStaysAsTyped)
{
    const Units_t kLong = Mixed(1000);
    const Units_t kLonger = Mixed(1100);
    const struct
    {
        const char* pcName;
        int iMaxLength;
        std::vector<Step_t> kSteps;
        Units_t kTyped;
        Units_t kReported;
        Units_t kClipboard;
    } ckRows[] = {
        // Digits, brackets and a key keep their order and shape.
        {"digits after Arabic read back", 100, {Set(kQahwa + u" 12 Latte")}, kQahwa + u" 12 Latte",
         kQahwa + u" 12 Latte", u""},
        {"digits between Arabic and Latin read back", 100, {Set(kMarhaba + u" 12 abc")}, kMarhaba + u" 12 abc",
         kMarhaba + u" 12 abc", u""},
        {"brackets read back", 100, {Set(kMarhaba + u" (12) abc")}, kMarhaba + u" (12) abc",
         kMarhaba + u" (12) abc", u""},
        {"a letter typed into a long mixed text", 0x7FFFFFFF, {Set(kLong), Cursor(17), Keys(u"x")},
         kLong.substr(0, 17) + u"x" + kLong.substr(17), kLong.substr(0, 17) + u"x" + kLong.substr(17), u""},
        {"digits typed in front of Latte", 100, {Set(kQahwa + u" Latte " + kBilHalib), Cursor(5), Keys(u"12 3")},
         kQahwa + u" 12 3Latte " + kBilHalib, kQahwa + u" 12 3Latte " + kBilHalib, u""},
        // The bound entries get the text as typed, not its display form.
        {"a text set is reported as typed", 100, {Set(kSalam + u" ab")}, kSalam + u" ab", kSalam + u" ab", u""},
        {"letters typed are reported as typed", 100, {Keys(kMarhaba)}, kMarhaba, kMarhaba, u""},
        // The maximum length counts the characters typed, not the glyphs shown.
        {"lam-alef pairs typed up to the maximum", 8, {Keys(Repeated(kLamAlef, 8))}, Repeated(kLamAlef, 4),
         Repeated(kLamAlef, 4), u""},
        {"lam-alef pairs set beyond the maximum", 8, {Set(Repeated(kLamAlef, 8))}, Repeated(kLamAlef, 4),
         Repeated(kLamAlef, 4), u""},
        {"lam-alef pairs from the data pool beyond the maximum", 8,
         {Value(Repeated(kLamAlef, 6)), Key(KEYID_END), Keys(kLamAlef)}, Repeated(kLamAlef, 4), Repeated(kLamAlef, 6),
         u""},
        {"lam-alef pairs pasted beyond the maximum", 8,
         {Set(kLamAlef), Key(KEYID_END), Clip(Repeated(kLamAlef, 5)), Field(KEYID_PASTE)}, Repeated(kLamAlef, 4),
         Repeated(kLamAlef, 4), Repeated(kLamAlef, 5)},
        // The clipboard gets the characters typed, a lam-alef pair as two.
        {"everything copied", 100, {Set(kAhlan), Field(KEYID_SELECT_ALL), Field(KEYID_COPY)}, kAhlan, kAhlan, kAhlan},
        {"everything cut", 100, {Set(kAhlan), Field(KEYID_SELECT_ALL), Field(KEYID_CUT)}, u"", u"", kAhlan},
        {"a part with a ligature cut", 100, {Set(kAhlan + u" 12"), Select(1, 6), Field(KEYID_CUT)}, u"\u06232",
         u"\u06232", u"\u0647\u0644\u0627 1"},
        {"a part with a ligature copied and pasted", 100,
         {Set(kAhlan + u" (12)"), Select(2, 8), Field(KEYID_COPY), Cursor(0), Field(KEYID_PASTE)},
         u"\u0644\u0627 (12" + kAhlan + u" (12)", u"\u0644\u0627 (12" + kAhlan + u" (12)", u"\u0644\u0627 (12"},
        // Past 1,024 units, where the display order stops, a key lands where the
        // cursor is, and a tap shows the cursor where it was.
        {"keys typed past the display order's end",
         0x7FFFFFFF,
         {Set(kLonger), Key(KEYID_END), Seen(kForty.substr(0, 37)), TapBack(3, 1134), Seen(u"Z"), Key(KEYID_END),
          Seen(kForty.substr(37)), Cursor(1024), Seen(u"YX")},
         kLonger.substr(0, 1024) + u"YX" + kLonger.substr(1024) + kForty.substr(0, 34) + u"Z" + kForty.substr(34),
         kLonger.substr(0, 1024) + u"YX" + kLonger.substr(1024) + kForty.substr(0, 34) + u"Z" + kForty.substr(34),
         u""},
    };
    for (const auto& kRow : ckRows)
    {
        SCOPED_TRACE(kRow.pcName);
        m_pkEdit->SetTextString(eC_String(""));
        m_pkEdit->SetMaxLength(kRow.iMaxLength);
        Clipboard().PutString(eC_String(""));
        m_kReports.m_kTexts.clear();
        m_kFinished.m_kTexts.clear();
        // Editing, as after a tap on the field.
        m_pkField->StartEditing();
        for (const Step_t& kStep : kRow.kSteps)
        {
            switch (kStep.eKind)
            {
            case Step_t::SET:
                m_pkEdit->SetTextString(FromUtf16(kStep.kText));
                break;
            case Step_t::VALUE:
                m_pkEdit->SetValue(CGUIValue(FromUtf16(kStep.kText), CGUIValue::VALUE_STRING));
                break;
            case Step_t::CURSOR:
                Text().SetCursorPosition(kStep.uiAt, 0);
                break;
            case Step_t::SELECT:
                Text().SetCursorPosition(kStep.uiAt, 0);
                Text().ExtendSelection(kStep.uiTo, 0);
                break;
            case Step_t::CLIP:
                Clipboard().PutString(FromUtf16(kStep.kText));
                break;
            case Step_t::TYPE:
                TypeKeys(kStep.kText);
                break;
            case Step_t::KEY:
                m_pkEdit->DoKeyDown(static_cast<GUIKeyIdentifier_t>(kStep.uiAt), 0);
                break;
            case Step_t::FIELD:
                m_pkField->DoKeyDown(static_cast<GUIKeyIdentifier_t>(kStep.uiAt), 0);
                break;
            case Step_t::TYPE_AT_THE_CURSOR:
                TypeAtTheCursor(kStep.kText);
                break;
            case Step_t::TAP:
                TapLeftOfTheCursor(kStep.uiTo, kStep.uiAt);
                break;
            }
        }
        EXPECT_TRUE(SameUnits(kRow.kTyped, Typed()));
        ASSERT_FALSE(m_kReports.m_kTexts.empty());
        EXPECT_TRUE(SameUnits(kRow.kReported, m_kReports.m_kTexts.back()));
        EXPECT_TRUE(SameUnits(kRow.kClipboard, ToUtf16(Clipboard().GetString())));
        // Editing ends: the field hands on the text as typed.
        CGUIComponentManager::GetInstance().GetEventHandler().FocusLost();
        ASSERT_EQ(1u, m_kFinished.m_kTexts.size());
        EXPECT_TRUE(SameUnits(kRow.kTyped, m_kFinished.m_kTexts.back()));
    }
}

// The display form of a text: its paragraphs ordered on their own on several
// lines, the whole on one.
Units_t Shown(const Units_t& kTyped, bool bMultiLine)
{
    Units_t kShown;
    for (size_t uiStart = 0;;)
    {
        const size_t uiEnd = bMultiLine ? std::min(kTyped.find(u'\n', uiStart), kTyped.size()) : kTyped.size();
        bool bArabic = false;
        kShown += ToUtf16(ArabicUTFConverter::ConvertArabic(FromUtf16(kTyped.substr(uiStart, uiEnd - uiStart)), bArabic));
        if (uiEnd == kTyped.size())
            return kShown;
        kShown += u'\n';
        uiStart = uiEnd + 1;
    }
}

// Every other way a text takes or keeps its string, on one line and on
// several: what was typed stays as typed, and what is shown is made of it anew.
TEST_F(GUIEditTypedText, EveryWayOfTakingATextKeepsItAsTyped)
{
    CGUILocalisationTable& kTable = CGUIComponentManager::GetInstance().GetLocalisationHandler().GetTable();
    for (const bool bMultiLine : {false, true})
    {
        SCOPED_TRACE(bMultiLine ? "several lines" : "one line");
        const Units_t kTyped = bMultiLine ? kQahwa + u" 12 Latte\n" + kMarhaba + u" (3) " + kLamAlef
                                          : kMarhaba + u" (12) abc " + kLamAlef;
        std::unique_ptr<CGUIEditableText> pkText(
            new CGUIEditableText(m_pkHolder, eC_String(""), 0, 0, 200, bMultiLine));
        const auto Holds = [&](CGUIEditableText& kText, const Units_t& kWhat, const char* pcWay) {
            SCOPED_TRACE(pcWay);
            EXPECT_TRUE(SameUnits(kWhat, ToUtf16(kText.GetPassword())));
            EXPECT_TRUE(SameUnits(Shown(kWhat, bMultiLine), ToUtf16(kText.GetText())));
            kText.SelectAll();
            EXPECT_TRUE(SameUnits(kWhat, ToUtf16(kText.GetSelectedText())));
        };
        pkText->SetTextString(FromUtf16(kTyped));
        Holds(*pkText, kTyped, "set");

        MemoryStreamWriter kWriter;
        pkText->WriteToStream(false);
        Holds(*pkText, kTyped, "written");
        std::unique_ptr<CGUIEditableText> pkRead(new CGUIEditableText(m_pkHolder, eC_String(""), 0, 0, 200, false));
        {
            MemoryStreamReader kReader(kWriter.GetEntries());
            pkRead->ReadFromStream();
        }
        Holds(*pkRead, kTyped, "read");

        std::unique_ptr<CGUIText> pkClone(pkText->Clone());
        static_cast<CGUIEditableText&>(*pkClone).SetParent(m_pkHolder);
        Holds(static_cast<CGUIEditableText&>(*pkClone), kTyped, "cloned");

        pkText->SetFont(4);
        Holds(*pkText, kTyped, "in another font");
        pkText->SetPasswordMode(true);
        EXPECT_TRUE(SameUnits(kTyped, ToUtf16(pkText->GetPassword())));
        pkText->SetPasswordMode(false);
        Holds(*pkText, kTyped, "password on and off");
        // Made single-line (multi-line), the whole text (each paragraph) is ordered.
        pkText->SetTextSingleLine(bMultiLine);
        EXPECT_TRUE(SameUnits(kTyped, ToUtf16(pkText->GetPassword())));
        EXPECT_TRUE(SameUnits(Shown(kTyped, !bMultiLine), ToUtf16(pkText->GetText())));
        pkText->SetTextSingleLine(!bMultiLine);
        pkText->SetFont(3);
        Holds(*pkText, kTyped, "single-line switched and back");

        // A language text: the language's, and after a change of language the new one's.
        kTable.SetText(1, FromUtf16(kTyped));
        pkText->SetTextID(1);
        Holds(*pkText, kTyped, "a language text");
        pkText->SetTextSingleLine(bMultiLine);
        EXPECT_TRUE(SameUnits(Shown(kTyped, !bMultiLine), ToUtf16(pkText->GetText())));
        pkText->SetTextSingleLine(!bMultiLine);
        pkText->SetFont(4);
        Holds(*pkText, kTyped, "a language text single-line switched and back");
        kTable.SetText(1, FromUtf16(u"1 " + kTyped));
        pkText->OnNotification();
        Holds(*pkText, u"1 " + kTyped, "the language changed");
    }
}

// ---- A text made with right-to-left text

// How a text was made, and what is then done to it: keys (a unit each, KEY_END
// and KEY_BACK for End and Backspace), or a new text given.
struct Making_t
{
    enum Way_t
    {
        EDIT,           // new CGUIEdit(parent, ..., text)
        FIELD,          // new CGUIBaseInputField(parent, ..., text), tapped
        TEXT,           // new CGUIEditableText(parent, text, ...)
        LANGUAGE_TEXT,  // new CGUIEditableText(parent, text ID, ...), the language's text the text
        CLONE,          // the clone of a text made with the text
    };
    const char* pcName;
    Way_t eWay;
    Units_t kText;
    bool bMultiLine;
    bool bPassword;
    Units_t kKeys;
    const char16_t* pcGiven;  // then given this text, when not null
    Units_t kTyped;
};

const char16_t cKeyEnd = 0xE001;
const char16_t cKeyBack = 0xE002;

// An edit, an input field or a text made with right-to-left text, in every way
// one is made, shows it in display order from the start and keeps it as typed:
// keys without an Arabic letter, Backspace and a new text edit what was typed,
// the edit hands that on, and the text measures as one given it by SetTextString.
// A clone is laid out as its source; a password text given the masks takes them.
TEST_F(GUIEditTypedText, ATextMadeWithATextKeepsIt)
{
    const Units_t kEnd(1, cKeyEnd);
    const Units_t kBack(1, cKeyBack);
    const Making_t ckRows[] = {
        {"an edit, a blank at the end", Making_t::EDIT, kMarhaba, false, false, kEnd + u" ", nullptr, kMarhaba + u" "},
        {"an edit, a digit at the end", Making_t::EDIT, kMarhaba, false, false, kEnd + u"1", nullptr, kMarhaba + u"1"},
        {"an edit, a Latin letter at the end and Backspace", Making_t::EDIT, kMarhaba, false, false,
         kEnd + u"ab" + kBack, nullptr, kMarhaba + u"a"},
        {"an edit, Backspace at the end", Making_t::EDIT, kMarhaba, false, false, kEnd + kBack + kBack, nullptr,
         kMarhaba.substr(0, 3)},
        {"an edit of mixed text, digits at the end", Making_t::EDIT, kQahwa + u" Latte", false, false, kEnd + u" 12",
         nullptr, kQahwa + u" Latte 12"},
        {"an input field, tapped, a digit at the end", Making_t::FIELD, kMarhaba, false, false, kEnd + u"2", nullptr,
         kMarhaba + u"2"},
        {"a text, a blank and a letter at the end", Making_t::TEXT, kQahwa + u" 12", false, false, kEnd + u" a",
         nullptr, kQahwa + u" 12 a"},
        {"a text of several lines, a digit at the end", Making_t::TEXT, kQahwa + u" 12\n" + kMarhaba, true, false,
         kEnd + u"3", nullptr, kQahwa + u" 12\n" + kMarhaba + u"3"},
        {"a language text, a letter at the end", Making_t::LANGUAGE_TEXT, kMarhaba + u" (3)", false, false,
         kEnd + u"x", nullptr, kMarhaba + u" (3)x"},
        {"a language text of several lines, Backspace", Making_t::LANGUAGE_TEXT, kSalam + u"\n" + kMarhaba + u" 4",
         true, false, kEnd + kBack, nullptr, kSalam + u"\n" + kMarhaba + u" "},
        {"a clone of Arabic text", Making_t::CLONE, kMarhaba + u" 12", false, false, u"", nullptr, kMarhaba + u" 12"},
        {"a clone of Latin text", Making_t::CLONE, u"Latte", false, false, u"", nullptr, u"Latte"},
        {"a clone of several lines", Making_t::CLONE, kQahwa + u" 12 Latte\nab", true, false, u"", nullptr,
         kQahwa + u" 12 Latte\nab"},
        {"a clone in password mode", Making_t::CLONE, u"ab", false, true, u"", nullptr, u"ab"},
        {"a password text given the masks", Making_t::TEXT, u"ab", false, true, u"", u"**", u"**"},
        {"a password edit given the masks", Making_t::EDIT, u"ab", false, true, u"", u"**", u"**"},
        {"a password text given its text", Making_t::TEXT, u"ab", false, true, u"", u"ab", u"ab"},
    };
    CGUILocalisationTable& kTable = CGUIComponentManager::GetInstance().GetLocalisationHandler().GetTable();
    for (const Making_t& kRow : ckRows)
    {
        SCOPED_TRACE(kRow.pcName);
        const eC_String kGiven = FromUtf16(kRow.kText);
        std::unique_ptr<CGUIObject> pkOwner;
        std::unique_ptr<CGUIText> pkOwn;
        CGUIEdit* pkEdit = nullptr;
        TextRecorder kReports;
        switch (kRow.eWay)
        {
        case Making_t::EDIT:
            pkEdit = new CGUIEdit(m_pkRoot, 100, 300, 300, 36, kGiven, CGUIEdit::ACCEPT_ALL, 0);
            pkOwner.reset(pkEdit);
            break;
        case Making_t::FIELD:
        {
            CGUIBaseInputField* pkField = new CGUIBaseInputField(m_pkRoot, 100, 300, 300, 40, kGiven);
            pkOwner.reset(pkField);
            pkEdit = pkField->GetEdit();
            pkField->StartEditing();
            break;
        }
        case Making_t::TEXT:
            pkOwn.reset(new CGUIEditableText(m_pkHolder, kGiven, 0, 0, 200, kRow.bMultiLine));
            break;
        case Making_t::LANGUAGE_TEXT:
            kTable.SetText(1, kGiven);
            pkOwn.reset(new CGUIEditableText(m_pkHolder, TextResource_t(1), 0, 0, 200, kRow.bMultiLine));
            break;
        case Making_t::CLONE:
        {
            CGUIEditableText kSource(m_pkHolder, eC_String(""), 0, 0, 200, kRow.bMultiLine);
            kSource.SetTextString(kGiven);
            kSource.SetPasswordMode(kRow.bPassword);
            pkOwn.reset(kSource.Clone());
            pkOwn->SetParent(m_pkHolder);
            break;
        }
        }
        CGUIEditableText& kText = pkEdit ? *pkEdit->GetLabel() : static_cast<CGUIEditableText&>(*pkOwn);
        if (pkEdit)
            pkEdit->GetDataPoolConnector()->AddObserver(&kReports);
        if (kRow.eWay != Making_t::CLONE)
            kText.SetPasswordMode(kRow.bPassword);
        // Shown in display order from the start.
        if (!kRow.bPassword)
        {
            EXPECT_TRUE(SameUnits(Shown(kRow.kText, kRow.bMultiLine), ToUtf16(kText.GetText())));
        }
        for (const char16_t cKey : kRow.kKeys)
        {
            const unsigned int uiCursor = kText.GetCursorIndex();
            if (pkEdit && cKey == cKeyEnd)
                pkEdit->DoKeyDown(KEYID_END, 0);
            else if (pkEdit && cKey == cKeyBack)
                pkEdit->DoKeyDown(KEYID_BACKSPACE, 0);
            else if (pkEdit)
                pkEdit->DoChar(cKey, KEYID_NONE, 0);
            else if (cKey == cKeyEnd)
                kText.SetIndexOfWidthList(kText.GetWidths().GetQuantity() - 1);
            else if (cKey == cKeyBack)
                kText.RemoveString(uiCursor - 1, uiCursor);
            else
                kText.Insert(FromUtf16(Units_t(1, cKey)));
        }
        if (kRow.pcGiven)
        {
            if (pkEdit)
                pkEdit->SetTextString(FromUtf16(kRow.pcGiven));
            else
                kText.SetTextString(FromUtf16(kRow.pcGiven));
        }
        EXPECT_TRUE(SameUnits(kRow.kTyped, Typed(kText)));
        EXPECT_TRUE(SameUnits(kRow.bPassword ? Units_t(kRow.kTyped.size(), u'*') : Shown(kRow.kTyped, kRow.bMultiLine),
                              ToUtf16(kText.GetText())));
        if (pkEdit && (!kRow.kKeys.empty() || kRow.pcGiven))
        {
            ASSERT_FALSE(kReports.m_kTexts.empty());
            EXPECT_TRUE(SameUnits(kRow.kTyped, kReports.m_kTexts.back()));
        }
        // Measured as a text given what was typed.
        CGUIEditableText kReference(kText.GetParent(), eC_String(""), 0, 0, kRow.bMultiLine ? 200 : 0,
                                    kRow.bMultiLine);
        kReference.SetPasswordMode(kRow.bPassword);
        kReference.SetTextString(FromUtf16(kRow.kTyped));
        float afSize[4] = {};
        kText.GetRequiredTextSpace(afSize[0], afSize[1]);
        kReference.GetRequiredTextSpace(afSize[2], afSize[3]);
        EXPECT_EQ(afSize[2], afSize[0]);
        EXPECT_EQ(afSize[3], afSize[1]);
        EXPECT_LT(0.0f, afSize[0]);
        if (pkEdit)
            pkEdit->GetDataPoolConnector()->RemoveObserver(&kReports);
    }
}

// A text shown in display order hands on the text as it was given: a copy, an
// assignment and a clone show what the text shows, its record holds the text in
// stored order and is read back into what the text shows, and an edit's text
// copied into a text (as a combo box makes its items) shows as the edit does.
TEST_F(GUIEditTypedText, ATextShownInDisplayOrderHandsOnTheTextAsGiven)
{
    const Units_t kGiven = kQahwa + u" 150 ml (" + kLamAlef + u")";
    const eC_String kText = FromUtf16(kGiven);
    CGUILocalisationTable& kTable = CGUIComponentManager::GetInstance().GetLocalisationHandler().GetTable();
    kTable.SetText(1, kText);
    enum Way_t
    {
        COPIED,
        ASSIGNED,
        CLONED,
        AN_EDITS_TEXT_COPIED,
    };
    const struct
    {
        const char* pcName;
        Way_t eWay;
        bool bLanguage;
    } ckRows[] = {
        {"a copy", COPIED, false},
        {"an assignment", ASSIGNED, false},
        {"a clone", CLONED, false},
        {"an edit's text copied into a text", AN_EDITS_TEXT_COPIED, false},
        {"a copy of a language text", COPIED, true},
        {"an assignment of a language text", ASSIGNED, true},
    };
    for (const auto& kRow : ckRows)
    {
        SCOPED_TRACE(kRow.pcName);
        std::unique_ptr<CGUIText> pkSource;
        if (kRow.eWay == AN_EDITS_TEXT_COPIED)
            pkSource.reset(new CGUIEditableText(m_pkHolder, kText, 0, 0, 0, false));
        else if (kRow.bLanguage)
            pkSource.reset(new CGUIText(m_pkHolder, TextResource_t(1), 0, 0, true));
        else
            pkSource.reset(new CGUIText(m_pkHolder, kText, 0, 0, true));
        std::unique_ptr<CGUIText> pkCopy;
        switch (kRow.eWay)
        {
        case COPIED:
        case AN_EDITS_TEXT_COPIED:
            pkCopy.reset(new CGUIText(*pkSource));
            break;
        case ASSIGNED:
            pkCopy.reset(new CGUIText(m_pkHolder, eC_String("x"), 0, 0, true));
            *pkCopy = *pkSource;
            break;
        case CLONED:
            pkCopy.reset(pkSource->Clone());
            break;
        }
        pkCopy->SetParent(m_pkHolder);
        EXPECT_TRUE(SameUnits(Shown(kGiven, false), ToUtf16(pkSource->GetText())));
        EXPECT_TRUE(SameUnits(Shown(kGiven, false), ToUtf16(pkCopy->GetText())));
        // The record (a text's; an edit's has its own test): the text as given,
        // read back into the text shown.
        for (CGUIText* pkWritten : {pkSource.get(), pkCopy.get()})
        {
            if (pkWritten == pkSource.get() && kRow.eWay == AN_EDITS_TEXT_COPIED)
                continue;
            MemoryStreamWriter kWriter;
            pkWritten->WriteToStream(false);
            for (const MemoryStreamEntry& kEntry : kWriter.GetEntries())
            {
                if (kEntry.kTag == "Text")
                {
                    EXPECT_EQ(Utf8Of(&kText), kEntry.kText);
                }
            }
            CGUIText kRead(m_pkHolder, eC_String(""), 0, 0, true);
            {
                MemoryStreamReader kReader(kWriter.GetEntries());
                kRead.ReadFromStream();
            }
            EXPECT_TRUE(SameUnits(Shown(kGiven, false), ToUtf16(kRead.GetText())));
        }
    }
}

// The display flag says what the text shows now: a text that showed right-to-left
// text in display order and then shows a left-to-right one, set, by a language
// text or after a change of language, is no display form any more and reads as
// it shows.
TEST_F(GUIEditTypedText, TheDisplayFlagFollowsTheTextShown)
{
    CGUILocalisationTable& kTable = CGUIComponentManager::GetInstance().GetLocalisationHandler().GetTable();
    enum Then_t
    {
        SET_LATIN,       // SetTextString("Latte")
        LATIN_TEXT_ID,   // SetTextID(2), text 2 "Latte"
        LANGUAGE_LATIN,  // text 1 becomes "Latte", and the language is announced
    };
    const struct
    {
        const char* pcName;
        bool bLanguage;
        Then_t eThen;
        bool bSwitchOff;
    } ckRows[] = {
        {"a text set Latin", false, SET_LATIN, false},
        {"a text set Latin with the switch off", false, SET_LATIN, true},
        {"a text given a Latin language text", false, LATIN_TEXT_ID, false},
        {"a language text given a Latin one", true, LATIN_TEXT_ID, false},
        {"a language text whose language turned Latin", true, LANGUAGE_LATIN, false},
    };
    for (const auto& kRow : ckRows)
    {
        SCOPED_TRACE(kRow.pcName);
        kTable.SetText(1, FromUtf16(kMarhaba));
        kTable.SetText(2, eC_String("Latte"));
        CGUIText kText(m_pkHolder, eC_String(""), 0, 0, true);
        if (kRow.bLanguage)
            kText.SetTextID(1);
        else
            kText.SetTextString(FromUtf16(kMarhaba));
        ASSERT_TRUE(kText.IsBidi());
        BidiSwitch kSwitch(!kRow.bSwitchOff);
        switch (kRow.eThen)
        {
        case SET_LATIN:
            kText.SetTextString(eC_String("Latte"));
            break;
        case LATIN_TEXT_ID:
            kText.SetTextID(2);
            break;
        case LANGUAGE_LATIN:
            kTable.SetText(1, eC_String("Latte"));
            kText.OnNotification();
            break;
        }
        EXPECT_FALSE(kText.IsBidi());
        EXPECT_EQ("Latte", ToStd(kText.GetText()));
        EXPECT_EQ("Latte", ToStd(kText.GetStoredText()));
    }
}

// ---- Random edits against a plain string

// What is typed or pasted: Arabic letters and words, a lam-alef pair, Hebrew
// letters, Latin, digits of both kinds, brackets and blanks; line feeds on
// several lines only (the last two).
const Units_t akPieces[] = {u"\u0645",
                            u"\u0631",
                            kLamAlef,
                            u"\u0644",
                            u"\u0627",
                            u"a",
                            u"Z",
                            u"1",
                            u"7",
                            u"(",
                            u")",
                            u"[",
                            u"<",
                            u" ",
                            u"\u05D0",
                            u"\u05E9",
                            u"\u0661",
                            kMarhaba,
                            u"abc",
                            u"12",
                            u"(\u0663)",
                            u"\u05E9\u05DC\u05D5\u05DD",
                            u" 45 ",
                            kLamAlef + kLamAlef,
                            u"x(1)y",
                            kQahwa + u" 12 Latte",
                            u"\n",
                            u"ab\ncd"};
const unsigned int cuiPieces = sizeof(akPieces) / sizeof(akPieces[0]);

// A text of about uiLength units made of the pieces.
Units_t RandomText(RandomDraw& kDraw, size_t uiLength, bool bMultiLine, bool bLatin)
{
    Units_t kText;
    while (kText.size() < uiLength)
        kText += bLatin ? (kDraw.OneIn(2) ? Units_t(u"ab ") : Units_t(u"\u05D0 1 "))
                        : akPieces[kDraw.Below(bMultiLine ? cuiPieces : cuiPieces - 2)];
    return kText;
}

// What one run does: on one line through an input field, or on several in a
// text of its own; from a text of about uiStart units (Latin and Hebrew alone,
// or all the pieces), with the password mask switched now and then, or not.
struct Run_t
{
    const char* pcName;
    bool bMultiLine;
    size_t uiStart;
    bool bLatin;
    bool bPassword;
    unsigned int uiSteps;
};

// Random inserts (typed and pasted), deletes, backspaces, selections cut, copied
// and pasted, or replaced by a key or a paste or taken away by a key, new texts and switches of the password mask, at random
// places, in texts of every direction and across the 1024 units the display
// order reaches. After every step the text as typed, the cursor's place in it,
// the value last reported and the clipboard are those of a plain string put
// through the same edits.
// Several lines are edited on a text of their own: what a cut puts on the
// clipboard is its selected text, and nothing is reported.
TEST_F(GUIEditTypedText, RandomEditsKeepWhatWasTyped)
{
    const Run_t ckRuns[] = {
        {"one line, Latin and Hebrew", false, 30, true, true, 80},
        {"one line, long", false, 1000, false, false, 90},
        {"one line, long, password", false, 1012, false, true, 90},
        {"several lines", true, 60, false, true, 80},
        {"several lines, long", true, 1000, false, false, 60},
    };
    for (const Run_t& kRun : ckRuns)
    {
        SCOPED_TRACE(kRun.pcName);
        RandomDraw kDraw(static_cast<uint32_t>(kRun.uiStart) * 31u + (kRun.bMultiLine ? 7u : 0u));
        std::unique_ptr<CGUIEditableText> pkOwn;
        if (kRun.bMultiLine)
            pkOwn.reset(new CGUIEditableText(m_pkField, eC_String(""), 0, 0, 300, true));
        CGUIEditableText& kText = kRun.bMultiLine ? *pkOwn : Text();
        m_pkEdit->SetMaxLength(0x7FFFFFFF);
        Units_t kPlain = RandomText(kDraw, kRun.uiStart, kRun.bMultiLine, kRun.bLatin);
        Units_t kClipboard;
        // Where the cursor stands in the plain string.
        unsigned int uiCursor = static_cast<unsigned int>(kPlain.size());
        bool bPassword = false;
        kText.SetPasswordMode(false);
        if (kRun.bMultiLine)
            kText.SetTextString(FromUtf16(kPlain));
        else
            m_pkEdit->SetTextString(FromUtf16(kPlain));
        Clipboard().PutString(eC_String(""));
        // The offset in the plain string of a position: on one line the position,
        // on several the length of the text before it.
        const auto Offset = [&](unsigned int uiIndex) {
            if (!kRun.bMultiLine)
                return uiIndex;
            const unsigned int uiCursor = kText.GetCursorIndex();
            kText.SetSelection(0, uiIndex);
            const unsigned int uiOffset = kText.GetSelectedText().GetLength();
            kText.SetIndexOfWidthList(uiCursor);
            return uiOffset;
        };
        const auto Masked = [&](const Units_t& kUnits) { return bPassword ? Units_t(kUnits.size(), u'*') : kUnits; };
        for (unsigned int uiStep = 0; uiStep < kRun.uiSteps; ++uiStep)
        {
            const size_t uiReports = m_kReports.m_kTexts.size();
            const unsigned int uiLast = kText.GetWidths().GetQuantity() - 1;
            const unsigned int uiAt = kDraw.Below(uiLast + 1);
            const unsigned int uiKind = kDraw.Below(11);
            const Units_t& kPiece = akPieces[kDraw.Below(kRun.bMultiLine ? cuiPieces : cuiPieces - 2)];
            std::string kEdit;
            bool bReports = !kRun.bMultiLine;
            if (uiKind <= 2)
            {
                // Typed, a key at a time, or pasted.
                kEdit = "insert at " + std::to_string(uiAt);
                const unsigned int uiOffset = Offset(uiAt);
                kText.SetIndexOfWidthList(uiAt);
                if (kRun.bMultiLine)
                    kText.Insert(FromUtf16(kPiece));
                else if (kPiece.size() == 1)
                    m_pkEdit->DoChar(kPiece[0], KEYID_NONE, 0);
                else
                {
                    kClipboard = kPiece;
                    Clipboard().PutString(FromUtf16(kPiece));
                    m_pkField->DoKeyDown(KEYID_PASTE, 0);
                }
                kPlain.insert(uiOffset, kPiece);
                uiCursor = uiOffset + static_cast<unsigned int>(kPiece.size());
            }
            else if (uiKind <= 4)
            {
                // The delete key, or backspace.
                const bool bBack = uiKind == 4;
                kEdit = std::string(bBack ? "backspace" : "delete") + " at " + std::to_string(uiAt);
                const unsigned int uiFrom = bBack ? (uiAt > 0 ? uiAt - 1 : 0) : uiAt;
                const unsigned int uiTo = bBack ? uiAt : (uiAt < uiLast ? uiAt + 1 : uiAt);
                const unsigned int uiOffset = Offset(uiFrom);
                const unsigned int uiEnd = Offset(uiTo);
                kText.SetIndexOfWidthList(uiAt);
                if (kRun.bMultiLine)
                    kText.RemoveString(uiFrom, uiTo);
                else
                    m_pkEdit->DoKeyDown(bBack ? KEYID_BACKSPACE : KEYID_DELETE, 0);
                bReports = bReports && uiFrom < uiTo;
                kPlain.erase(uiOffset, uiEnd - uiOffset);
                uiCursor = uiFrom < uiTo ? uiOffset : Offset(uiAt);
            }
            else if (uiKind <= 7)
            {
                // A selection cut, or copied and pasted elsewhere.
                const unsigned int uiEnd = std::min(uiLast, uiAt + kDraw.Below(40));
                const bool bCut = uiKind != 7;
                kEdit = std::string(bCut ? "cut " : "copy ") + std::to_string(uiAt) + ".." + std::to_string(uiEnd);
                const unsigned int uiFrom = Offset(uiAt);
                const unsigned int uiTo = Offset(uiEnd);
                kText.SetIndexOfWidthList(uiAt);
                kText.SetSelection(uiAt, uiEnd);
                kClipboard = Masked(kPlain.substr(uiFrom, uiTo - uiFrom));
                if (kRun.bMultiLine)
                {
                    Clipboard().PutString(kText.GetSelectedText());
                    if (bCut)
                        kText.DeleteSelection();
                }
                else
                    m_pkField->DoKeyDown(bCut ? KEYID_CUT : KEYID_COPY, 0);
                if (bCut)
                {
                    kPlain.erase(uiFrom, uiTo - uiFrom);
                    uiCursor = uiFrom;
                }
                else
                {
                    const unsigned int uiPaste = kDraw.Below(kText.GetWidths().GetQuantity());
                    kEdit += " pasted at " + std::to_string(uiPaste);
                    const unsigned int uiOffset = Offset(uiPaste);
                    kText.SetIndexOfWidthList(uiPaste);
                    if (kRun.bMultiLine)
                        kText.Insert(Clipboard().GetString());
                    else
                        m_pkField->DoKeyDown(KEYID_PASTE, 0);
                    kPlain.insert(uiOffset, kClipboard);
                    uiCursor = uiOffset + static_cast<unsigned int>(kClipboard.size());
                }
            }
            else if (uiKind == 10 && uiLast > 0)
            {
                // A selection of one character or more replaced by a key or a
                // paste, or taken away by backspace or delete.
                const unsigned int uiFrom = std::min(uiAt, uiLast - 1);
                const unsigned int uiEnd = uiFrom + 1 + kDraw.Below(std::min(40u, uiLast - uiFrom));
                const unsigned int uiHow = kDraw.Below(4);
                const Units_t kNew = uiHow == 0 ? kPiece.substr(0, 1) : uiHow == 1 ? kPiece : Units_t();
                kEdit = "replace " + std::to_string(uiFrom) + ".." + std::to_string(uiEnd) + " by " +
                        std::to_string(kNew.size());
                const unsigned int uiOffset = Offset(uiFrom);
                const unsigned int uiTo = Offset(uiEnd);
                kText.SetIndexOfWidthList(uiFrom);
                kText.SetSelection(uiFrom, uiEnd);
                if (uiHow == 1)
                {
                    kClipboard = kNew;
                    Clipboard().PutString(FromUtf16(kNew));
                }
                if (kRun.bMultiLine)
                {
                    kText.DeleteSelection();
                    if (!kNew.empty())
                        kText.Insert(FromUtf16(kNew));
                }
                else if (uiHow == 0)
                    m_pkEdit->DoChar(kNew[0], KEYID_NONE, 0);
                else if (uiHow == 1)
                    m_pkField->DoKeyDown(KEYID_PASTE, 0);
                else
                    m_pkEdit->DoKeyDown(uiHow == 2 ? KEYID_BACKSPACE : KEYID_DELETE, 0);
                kPlain.replace(uiOffset, uiTo - uiOffset, kNew);
                uiCursor = uiOffset + static_cast<unsigned int>(kNew.size());
            }
            else if (uiKind == 8 && kRun.bPassword)
            {
                bPassword = !bPassword;
                kEdit = bPassword ? "password on" : "password off";
                kText.SetPasswordMode(bPassword);
                bReports = false;
                uiCursor = static_cast<unsigned int>(kPlain.size());
            }
            else
            {
                // A new text, set or from the data pool, now and then across 1024.
                kPlain = RandomText(kDraw, kDraw.OneIn(3) ? 1000 + kDraw.Below(60) : kDraw.Below(40), kRun.bMultiLine,
                                    kRun.bLatin);
                kEdit = "set " + std::to_string(kPlain.size());
                if (kRun.bMultiLine)
                    kText.SetTextString(FromUtf16(kPlain));
                else if (kDraw.OneIn(2))
                    m_pkEdit->SetTextString(FromUtf16(kPlain));
                else
                    m_pkEdit->SetValue(CGUIValue(FromUtf16(kPlain), CGUIValue::VALUE_STRING));
                uiCursor = static_cast<unsigned int>(kPlain.size());
            }
            SCOPED_TRACE("step " + std::to_string(uiStep) + ": " + kEdit);
            ASSERT_TRUE(SameUnits(kPlain, ToUtf16(kText.GetPassword())));
            ASSERT_EQ(uiCursor, Offset(kText.GetCursorIndex()));
            ASSERT_TRUE(SameUnits(kClipboard, ToUtf16(Clipboard().GetString())));
            if (bReports)
            {
                ASSERT_LT(uiReports, m_kReports.m_kTexts.size());
                ASSERT_TRUE(SameUnits(kPlain, m_kReports.m_kTexts.back()));
            }
            else
                ASSERT_EQ(uiReports, m_kReports.m_kTexts.size());
            // One position per character typed on one line.
            if (!kRun.bMultiLine)
            {
                ASSERT_EQ(kPlain.size() + 1, kText.GetWidths().GetQuantity());
            }
        }
    }
}
}  // namespace typed_text
