#include "Include/Core/Control/GUIBaseInputField.h"
#include "Include/Core/Control/GUIBaseTextField.h"
#include "Include/Core/Control/GUIButton.h"
#include "Include/Core/Control/GUIEdit.h"
#include "Include/Core/Control/GUIEditableText.h"
#include "Include/Core/Control/GUIListItem.h"
#include "controls/ArabicUTFConverter.h"
#include "core/GUIClipboard.h"
#include "core/GUIEventHandler.h"
#include "core/GUIMouseEvent.h"
#include "resources/DataPoolConnector.h"
#include "resources/GUIDataPool.h"
#include "resources/GUILocalisationHandler.h"
#include "resources/GUILocalisationTable.h"
#include "tests/support/BidiSwitch.h"
#include "tests/support/DisplayForms.h"
#include "tests/support/EditRecords.h"
#include "tests/support/ImageControlFixture.h"
#include "tests/support/MemoryStreamReader.h"
#include "tests/support/MemoryStreamWriter.h"
#include "tests/support/RandomDraw.h"
#include "tests/support/ScrollRecords.h"
#include "tests/support/StringText.h"
#include "tests/support/TestClock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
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
// engine does, not a copy of each: long texts are measured at every key. With
// m_bVaried its characters are of different widths, 6 to 18 pixels by their code.
class PrefixFntWrap : public RecordingFntWrap
{
public:
    float WidthOf(unsigned short usUnit) const
    {
        return m_bVaried ? 6.0f + 2.0f * static_cast<float>(usUnit % 7u) : m_fCharWidth;
    }
    void RequiredSpace(const eC_String* pkText, float& fWidth, float& fHeight) override
    {
        RecordingFntWrap::RequiredSpace(pkText, fWidth, fHeight);
        if (!m_bVaried || !pkText)
            return;
        fWidth = 0.0f;
        for (unsigned int i = 0; i < pkText->GetLength(); ++i)
            fWidth += WidthOf(pkText->GetInternalUTF16()[i]);
    }
    unsigned int FittingPrefix(const eC_String* pkText, unsigned int uiStart, unsigned int uiEnd, float fMaxWidth,
                               float* pfWidths, unsigned int uiCapacity, float* pfHeight) override
    {
        const unsigned int uiLength = pkText ? pkText->GetLength() : 0;
        const unsigned int uiCount = uiStart < uiEnd && uiStart < uiLength ? std::min(uiEnd, uiLength) - uiStart : 0;
        float fWidth = 0.0f;
        for (unsigned int n = 1; n <= uiCount; ++n)
        {
            fWidth += WidthOf(pkText->GetInternalUTF16()[uiStart + n - 1]);
            if (pfWidths && n <= uiCapacity)
                pfWidths[n - 1] = fWidth;
            if (pfHeight)
                *pfHeight = m_fHeight;
            if (fWidth > fMaxWidth)
                return n - 1;
        }
        return uiCount;
    }

    bool m_bVaried = false;
};

// A dialog of one edit, ID 10, that takes every character without a limit and
// holds the text, on one line or several.
std::string EditDialog(bool bSingleLine, const std::string& kText)
{
    EditOptions_t kOptions;
    kOptions.iAccepted = 0;
    kOptions.iMaxLength = 0x7FFFFFFF;
    kOptions.pcText = kText.c_str();
    kOptions.bSingleLine = bSingleLine;
    return ScrollDialog(false, [&](StreamFileWriter& kWriter) { EditRecord(kWriter, 5, 10, kOptions); });
}

// The scripts the keys of a multi-line edit are tried in: Latin, and Arabic (its
// letters for the Latin ones) without and with the bidirectional switch.
struct Script_t
{
    const char* pcName;
    bool bArabic;
    bool bBidi;
};
const Script_t ackScripts[] = {{"Latin", false, false}, {"Arabic", true, false}, {"Arabic, bidirectional", true, true}};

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

    // For each script and each row, the dialog of the file loaded anew under the
    // root, handed to Each with them, and taken away again.
    template <typename Row_t, size_t uiRows, typename Each_t>
    void EachScriptAndRow(const std::string& kFile, const Row_t (&akRows)[uiRows], Each_t Each)
    {
        for (const Script_t& kScript : ackScripts)
        {
            BidiSwitch kBidi(kScript.bBidi);
            for (const Row_t& kRow : akRows)
            {
                SCOPED_TRACE(std::string(kScript.pcName) + ": " + kRow.pcName);
                std::unique_ptr<CGUIObject> pkDialog(LoadDialog(kFile, false));
                ASSERT_NE(nullptr, pkDialog);
                m_pkRoot->AddObject(pkDialog.get());
                Each(kScript, kRow, *pkDialog);
                m_pkRoot->RemoveObject(pkDialog.get());
            }
        }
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
        // A value shows whole past the maximum, and a key that would add is refused.
        {"lam-alef pairs from the data pool beyond the maximum", 8,
         {Value(Repeated(kLamAlef, 6)), Key(KEYID_END), Keys(kLamAlef)}, Repeated(kLamAlef, 6), Repeated(kLamAlef, 6),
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
            EXPECT_TRUE(SameUnits(DisplayFormOf(kWhat, bMultiLine), ToUtf16(kText.GetText())));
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
        EXPECT_TRUE(SameUnits(DisplayFormOf(kTyped, !bMultiLine), ToUtf16(pkText->GetText())));
        pkText->SetTextSingleLine(!bMultiLine);
        pkText->SetFont(3);
        Holds(*pkText, kTyped, "single-line switched and back");

        // A language text: the language's, and after a change of language the new one's.
        kTable.SetText(1, FromUtf16(kTyped));
        pkText->SetTextID(1);
        Holds(*pkText, kTyped, "a language text");
        pkText->SetTextSingleLine(bMultiLine);
        EXPECT_TRUE(SameUnits(DisplayFormOf(kTyped, !bMultiLine), ToUtf16(pkText->GetText())));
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
    // The text is given as the language's text of an ID (SetTextID).
    bool bGivenByID = false;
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
        {"a password text given a language text", Making_t::TEXT, u"ab", false, true, u"", u"Latte", u"Latte", true},
        {"a password text of several lines given a language text", Making_t::TEXT, u"ab", true, true, u"",
         u"Latte\nMocha", u"Latte\nMocha", true},
        {"a password edit given a language text", Making_t::EDIT, u"ab", false, true, u"", u"Latte", u"Latte", true},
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
            EXPECT_TRUE(SameUnits(DisplayFormOf(kRow.kText, kRow.bMultiLine), ToUtf16(kText.GetText())));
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
        if (kRow.pcGiven && kRow.bGivenByID)
        {
            kTable.SetText(2, FromUtf16(kRow.pcGiven));
            if (pkEdit)
                pkEdit->SetTextID(2);
            else
                kText.SetTextID(2);
        }
        else if (kRow.pcGiven)
        {
            if (pkEdit)
                pkEdit->SetTextString(FromUtf16(kRow.pcGiven));
            else
                kText.SetTextString(FromUtf16(kRow.pcGiven));
        }
        EXPECT_TRUE(SameUnits(kRow.kTyped, Typed(kText)));
        EXPECT_TRUE(SameUnits(kRow.bPassword ? Units_t(kRow.kTyped.size(), u'*')
                                             : DisplayFormOf(kRow.kTyped, kRow.bMultiLine),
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
        EXPECT_TRUE(SameUnits(DisplayFormOf(kGiven, false), ToUtf16(pkSource->GetText())));
        EXPECT_TRUE(SameUnits(DisplayFormOf(kGiven, false), ToUtf16(pkCopy->GetText())));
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
            EXPECT_TRUE(SameUnits(DisplayFormOf(kGiven, false), ToUtf16(kRead.GetText())));
        }
    }
}

// ---- Keys in a multi-line edit

// The Latin letters of a text, or Arabic ones in their place, none a lam or an
// alef (which would join to one glyph), so that the text keeps its length and
// its blanks; X and Y have letters of their own.
Units_t InScript(const char* pcLatin, bool bArabic)
{
    static const char16_t ackLetters[] = u"\u0628\u0629\u062A\u062B\u062C\u062D\u062E\u062F\u0630\u0631\u0632\u0633"
                                         u"\u0634\u0635\u0636\u0637\u0638\u0639\u063A\u0641\u0642\u0643\u0645\u0646"
                                         u"\u0647\u0648\u0649\u064A";
    Units_t kText;
    for (const char* pc = pcLatin; *pc; ++pc)
    {
        const char c = *pc;
        const bool bLetter = (c >= 'a' && c <= 'z') || c == 'X' || c == 'Y';
        kText += bArabic && bLetter ? ackLetters[c == 'X' ? 26 : c == 'Y' ? 27 : c - 'a'] : static_cast<char16_t>(c);
    }
    return kText;
}

// An edit whose record makes its text multi-line, 230 wide, so that the typed
// "hello my dear friends abc world" wraps after "friends " (every character is
// 10 pixels): each key acts at the caret's own line and column, as on one line.
// The arrows step over the positions of the lines, the end of one line and the
// start of the next both; Home and End go to the ends of the caret's line. The
// same in Arabic (its letters for the Latin ones), with and without the
// bidirectional switch: the text as typed, the value reported and the caret's
// line and column are those of the Latin text. An edit made narrower or wider
// wraps its lines anew and keeps the caret and the selection at their places in
// the text.
TEST_F(GUIEditTypedText, KeysActAtTheCaretsPlaceInAMultiLineEdit)
{
    const unsigned int S = 0x10000;  // with shift
    const unsigned int P = 0x20000;  // a provisional character
    const unsigned int W = 0x40000;  // the edit made this wide
    const struct
    {
        const char* pcName;
        const char* pcSet;                // set as the text instead of typing the one above
        std::vector<unsigned int> kKeys;  // below 32 a key, else a character
        const char* pcText;
        unsigned int uiLine, uiColumn;
    } ckRows[] = {
        {"backspace at the end", nullptr, {KEYID_BACKSPACE}, "hello my dear friends abc worl", 1, 8},
        {"left, left, backspace", nullptr, {KEYID_LEFT, KEYID_LEFT, KEYID_BACKSPACE},
         "hello my dear friends abc wold", 1, 6},
        {"left, left, delete", nullptr, {KEYID_LEFT, KEYID_LEFT, KEYID_DELETE}, "hello my dear friends abc word", 1, 7},
        {"left, a key", nullptr, {KEYID_LEFT, 'X'}, "hello my dear friends abc worlXd", 1, 9},
        {"up, up, backspace as left, left", nullptr, {KEYID_UP, KEYID_UP, KEYID_BACKSPACE},
         "hello my dear friends abc wold", 1, 6},
        {"home, a key", nullptr, {KEYID_HOME, 'X'}, "hello my dear friends Xabc world", 1, 1},
        {"home, end, a key", nullptr, {KEYID_HOME, KEYID_END, 'X'}, "hello my dear friends abc worldX", 1, 10},
        // Left at a line's start goes to the end of the line before, right at a
        // line's end to the start of the next; both are the same place in the text.
        {"left at a line's start", nullptr, {KEYID_HOME, KEYID_LEFT}, "hello my dear friends abc world", 0, 22},
        {"left at a line's start, backspace", nullptr, {KEYID_HOME, KEYID_LEFT, KEYID_BACKSPACE},
         "hello my dear friendsabc world", 1, 7},
        {"left at a line's start, delete", nullptr, {KEYID_HOME, KEYID_LEFT, KEYID_DELETE},
         "hello my dear friends bc world", 1, 0},
        {"right at a line's end", nullptr, {KEYID_HOME, KEYID_LEFT, KEYID_RIGHT}, "hello my dear friends abc world", 1,
         0},
        {"left twice at a line's start, a key", nullptr, {KEYID_HOME, KEYID_LEFT, KEYID_LEFT, 'X'},
         "hello my dear friendsX abc world", 0, 22},
        {"backspace at a line's start", nullptr, {KEYID_HOME, KEYID_BACKSPACE}, "hello my dear friendsabc world", 1, 7},
        {"home and end on the first line", nullptr, {KEYID_HOME, KEYID_LEFT, KEYID_HOME, KEYID_END},
         "hello my dear friends abc world", 0, 22},
        {"shift and home, backspace", nullptr, {KEYID_LEFT, KEYID_LEFT, S | KEYID_HOME, KEYID_BACKSPACE},
         "hello my dear friends ld", 1, 0},
        {"shift and end, delete", nullptr, {KEYID_HOME, S | KEYID_END, KEYID_DELETE}, "hello my dear friends ", 0, 22},
        {"provisional keys", nullptr, {KEYID_LEFT, KEYID_LEFT, P | 'x', P | 'Y'}, "hello my dear friends abc worYld", 1,
         8},
        // Home ends a pending provisional key: the next one takes nothing.
        {"a provisional key, home, a provisional key", nullptr, {KEYID_LEFT, KEYID_LEFT, P | 'x', KEYID_HOME, P | 'Y'},
         "hello my dear friends Yabc worxld", 1, 1},
        // Paragraphs: the line feed between them is a character of the text.
        {"backspace at a paragraph's start", "hello my\ndear friends", {KEYID_HOME, KEYID_BACKSPACE},
         "hello mydear friends", 0, 8},
        {"delete at a paragraph's end", "hello my\ndear friends", {KEYID_HOME, KEYID_LEFT, KEYID_DELETE},
         "hello mydear friends", 0, 8},
        {"right at a paragraph's end", "hello my\ndear friends", {KEYID_HOME, KEYID_LEFT, KEYID_RIGHT, 'X'},
         "hello my\nXdear friends", 1, 1},
        // 150 wide: "hello my dear ", "friends abc ", "world"; 400 wide: one line.
        {"narrower, a key", nullptr, {W | 150, 'X'}, "hello my dear friends abc worldX", 2, 6},
        {"home, wider, a key", nullptr, {KEYID_HOME, W | 400, 'X'}, "hello my dear friends Xabc world", 0, 23},
        {"shift and home, narrower, a key", nullptr, {S | KEYID_HOME, W | 150, 'X'}, "hello my dear friends X", 1, 9},
    };
    // The fixture's own field prints nothing here.
    m_pkField->SetInvisible(true);
    const std::string kFile = EditDialog(false, "");
    EachScriptAndRow(kFile, ckRows, [&](const Script_t& kScript, const auto& kRow, CGUIObject& kDialog) {
        CGUIEdit& kEdit = *static_cast<CGUIEdit*>(kDialog.GetObjectByID(10, false));
        ASSERT_FALSE(kEdit.GetLabel()->IsSingleLine());
        kEdit.SetWidth(230.0f);
        TextRecorder kReports;
        kEdit.GetDataPoolConnector()->AddObserver(&kReports);
        if (kRow.pcSet)
            kEdit.SetTextString(FromUtf16(InScript(kRow.pcSet, kScript.bArabic)));
        else
        {
            for (const char16_t cKey : InScript("hello my dear friends abc world", kScript.bArabic))
                kEdit.DoChar(cKey, KEYID_NONE, 0);
            ASSERT_EQ(2u, kEdit.GetLabel()->GetLines().GetQuantity());
        }
        ASSERT_EQ(kScript.bBidi, kEdit.GetLabel()->IsBidi());
        for (const unsigned int uiKey : kRow.kKeys)
        {
            const unsigned int uiCode = uiKey & 0xFFFFu;
            const char acKey[] = {static_cast<char>(uiCode), 0};
            if (uiKey & W)
                kEdit.SetWidth(static_cast<float>(uiCode));
            else if (uiCode < 32)
                kEdit.DoKeyDown(static_cast<GUIKeyIdentifier_t>(uiCode), uiKey & S ? MODIFIER_SHIFT : 0u);
            else
                kEdit.DoChar(InScript(acKey, kScript.bArabic)[0], uiKey & P ? KEYID_PROVISIONAL : KEYID_NONE, 0);
        }
        const Units_t kExpected = InScript(kRow.pcText, kScript.bArabic);
        EXPECT_TRUE(SameUnits(kExpected, ToUtf16(kEdit.GetLabel()->GetPassword())));
        ASSERT_FALSE(kReports.m_kTexts.empty());
        EXPECT_TRUE(SameUnits(kExpected, kReports.m_kTexts.back()));
        unsigned int uiColumn = 0;
        unsigned int uiLine = 0;
        kEdit.GetLabel()->GetCursorPosition(uiColumn, uiLine);
        EXPECT_EQ(kRow.uiLine, uiLine);
        EXPECT_EQ(kRow.uiColumn, uiColumn);
    });
}

// What is done at the wrap of a multi-line edit in an input field, full at its
// maximum of 31 characters ("hello my dear friends abc world" wraps after
// "friends ", as above): Shift and → at the end of the first line steps over
// the wrap's two positions, which are one place in the text, and selects no
// character. That is no selection for any key, tap, field key or drawing: a key
// is refused, Backspace and Delete delete, → moves on. Then the text as typed,
// the last value reported (never longer than the maximum), the caret's line and
// column, the selected text, the clipboard and whether the selection is drawn;
// at the end of editing the field hands on the text. In Latin and in Arabic,
// with and without the bidirectional switch.
TEST_F(GUIEditTypedText, ASelectionOfNoCharacterIsNone)
{
    struct Act_t
    {
        enum Kind_t
        {
            KEY,           // DoKeyDown, uiCode the key, with Shift when bShift
            CHARACTER,     // DoChar, provisional when bShift
            FIELD,         // the field's DoKeyDown
            SHIFT_TAP,     // a press with Shift at a position and its release
            DRAG,          // a press at the caret, a move to a position and the release
            DOUBLE_CLICK,  // on the edit
            EMPTIED,       // SetTextString("")
        } eKind;
        unsigned int uiCode;
        bool bShift;
        unsigned int uiColumn, uiLine;
    };
    const auto Key = [](GUIKeyIdentifier_t eKey) {
        return Act_t{Act_t::KEY, static_cast<unsigned int>(eKey), false, 0, 0};
    };
    const auto ShiftKey = [](GUIKeyIdentifier_t eKey) {
        return Act_t{Act_t::KEY, static_cast<unsigned int>(eKey), true, 0, 0};
    };
    const auto Char = [](char c) { return Act_t{Act_t::CHARACTER, static_cast<unsigned int>(c), false, 0, 0}; };
    const auto Provisional = [](char c) { return Act_t{Act_t::CHARACTER, static_cast<unsigned int>(c), true, 0, 0}; };
    const auto Field = [](GUIKeyIdentifier_t eKey) {
        return Act_t{Act_t::FIELD, static_cast<unsigned int>(eKey), false, 0, 0};
    };
    const Act_t kTapNextLine{Act_t::SHIFT_TAP, 0, false, 0, 1};
    const Act_t kDragNextLine{Act_t::DRAG, 0, false, 0, 1};
    const Act_t kDoubleClick{Act_t::DOUBLE_CLICK, 0, false, 0, 0};
    const Act_t kEmptied{Act_t::EMPTIED, 0, false, 0, 0};
    // To the end of the first line, and Shift and → over the wrap.
    const std::vector<Act_t> kToTheWrap = {Key(KEYID_HOME), Key(KEYID_LEFT)};
    const auto AtTheWrap = [&](std::vector<Act_t> kThen) {
        std::vector<Act_t> kActs = kToTheWrap;
        kActs.push_back(ShiftKey(KEYID_RIGHT));
        kActs.insert(kActs.end(), kThen.begin(), kThen.end());
        return kActs;
    };
    const auto FromTheLineEnd = [&](std::vector<Act_t> kThen) {
        std::vector<Act_t> kActs = kToTheWrap;
        kActs.insert(kActs.end(), kThen.begin(), kThen.end());
        return kActs;
    };
    const char* pcFull = "hello my dear friends abc world";
    const struct
    {
        const char* pcName;
        std::vector<Act_t> kActs;
        const char* pcText;
        unsigned int uiLine, uiColumn;
        const char* pcSelected;
        const char* pcClipboard;
    } ckRows[] = {
        {"shift and right over the wrap", AtTheWrap({}), pcFull, 1, 0, "", "clip"},
        {"a key", AtTheWrap({Char('X')}), pcFull, 1, 0, "", "clip"},
        {"a key, and the same again",
         AtTheWrap({Char('X'), Key(KEYID_HOME), Key(KEYID_LEFT), ShiftKey(KEYID_RIGHT), Char('Y')}), pcFull, 1, 0, "",
         "clip"},
        {"a provisional key", AtTheWrap({Provisional('X')}), pcFull, 1, 0, "", "clip"},
        {"backspace", AtTheWrap({Key(KEYID_BACKSPACE)}), "hello my dear friendsabc world", 1, 7, "", "clip"},
        {"delete", AtTheWrap({Key(KEYID_DELETE)}), "hello my dear friends bc world", 1, 0, "", "clip"},
        {"right", AtTheWrap({Key(KEYID_RIGHT)}), pcFull, 1, 1, "", "clip"},
        {"down", AtTheWrap({Key(KEYID_DOWN)}), pcFull, 1, 1, "", "clip"},
        {"left", AtTheWrap({Key(KEYID_LEFT)}), pcFull, 0, 22, "", "clip"},
        {"cancel, backspace", AtTheWrap({Key(KEYID_CANCEL), Key(KEYID_BACKSPACE)}), "hello my dear friendsabc world",
         1, 7, "", "clip"},
        {"shift and right again", AtTheWrap({ShiftKey(KEYID_RIGHT)}), pcFull, 1, 1, "a", "clip"},
        {"shift and right again, a key", AtTheWrap({ShiftKey(KEYID_RIGHT), Char('X')}),
         "hello my dear friends Xbc world", 1, 1, "", "clip"},
        {"shift and left back, a key", AtTheWrap({ShiftKey(KEYID_LEFT), Char('X')}), pcFull, 0, 22, "", "clip"},
        {"shift and home, backspace", AtTheWrap({ShiftKey(KEYID_HOME), Key(KEYID_BACKSPACE)}),
         "hello my dear friendsabc world", 1, 7, "", "clip"},
        {"shift and end", AtTheWrap({ShiftKey(KEYID_END)}), pcFull, 1, 9, "abc world", "clip"},
        {"end, a key", AtTheWrap({Key(KEYID_END), Char('X')}), pcFull, 1, 9, "", "clip"},
        {"the field's copy", AtTheWrap({Field(KEYID_COPY)}), pcFull, 1, 0, "", ""},
        {"the field's cut", AtTheWrap({Field(KEYID_CUT)}), pcFull, 1, 0, "", ""},
        {"the field's paste", AtTheWrap({Field(KEYID_PASTE)}), pcFull, 1, 0, "", "clip"},
        {"the field's select all, a key", AtTheWrap({Field(KEYID_SELECT_ALL), Char('X')}), "X", 0, 1, "", "clip"},
        {"a tap with shift at the next line's start, a key", FromTheLineEnd({kTapNextLine, Char('X')}), pcFull, 1,
         0, "", "clip"},
        {"a drag to the next line's start, backspace", FromTheLineEnd({kDragNextLine, Key(KEYID_BACKSPACE)}),
         "hello my dear friendsabc world", 1, 7, "", "clip"},
        {"a double click on an empty text, backspace, delete, a key",
         {kEmptied, kDoubleClick, Key(KEYID_BACKSPACE), Key(KEYID_DELETE), Char('X')}, "X", 0, 1, "", "clip"},
    };
    // The fixture's own field prints nothing here.
    m_pkField->SetInvisible(true);
    FieldOptions_t kOptions;
    kOptions.bCommand = false;
    kOptions.kEdit.iAccepted = CGUIEdit::ACCEPT_ALL;
    kOptions.kEdit.iMaxLength = 31;
    kOptions.kEdit.pcText = "";
    kOptions.kEdit.bSingleLine = false;
    const std::string kFile =
        ScrollDialog(false, [&](StreamFileWriter& kWriter) { BaseInputFieldRecord(kWriter, 2, 10, kOptions); });
    const unsigned int cuiSelectionColor = 0xFF5E1EC7u;
    EachScriptAndRow(kFile, ckRows, [&](const Script_t& kScript, const auto& kRow, CGUIObject& kDialog) {
        kDialog.SetWidth(300.0f);
        CGUIBaseInputField& kField = *static_cast<CGUIBaseInputField*>(kDialog.GetObjectByID(10, false));
        CGUIEdit& kEdit = *kField.GetEdit();
        CGUIEditableText& kText = *kEdit.GetLabel();
        ASSERT_FALSE(kText.IsSingleLine());
        kField.SetWidth(240.0f);
        kEdit.SetWidth(230.0f);
        kText.SetSelectionColor(cuiSelectionColor);
        // Taps find the objects where they were last drawn.
        Redraw();
        TextRecorder kReports;
        TextRecorder kFinished;
        kEdit.GetDataPoolConnector()->AddObserver(&kReports);
        kField.AddInputFinishedObserver(&kFinished);
        Clipboard().PutString(FromUtf16(InScript("clip", kScript.bArabic)));
        kField.StartEditing();
        for (const char16_t cKey : InScript(pcFull, kScript.bArabic))
            kEdit.DoChar(cKey, KEYID_NONE, 0);
        ASSERT_EQ(2u, kText.GetLines().GetQuantity());
        ASSERT_EQ(kScript.bBidi, kText.IsBidi());
        // The absolute point of a position, on its line, found where the caret shows it.
        const auto PointOf = [&](unsigned int uiColumn, unsigned int uiLine) {
            const unsigned int uiCaret = kText.GetCursorIndex();
            kText.SetCursorPosition(uiColumn, uiLine);
            const CGUIRect kCaret = kText.GetCursorAbsRect();
            kText.SetIndexOfWidthList(uiCaret);
            return std::make_pair(static_cast<int>(kCaret.GetX1()), static_cast<int>(kCaret.GetY1() + 5.0f));
        };
        for (const Act_t& kAct : kRow.kActs)
        {
            const unsigned int uiShift = kAct.bShift ? static_cast<unsigned int>(MODIFIER_SHIFT) : 0u;
            switch (kAct.eKind)
            {
            case Act_t::KEY:
                kEdit.DoKeyDown(static_cast<GUIKeyIdentifier_t>(kAct.uiCode), uiShift);
                break;
            case Act_t::CHARACTER:
            {
                const char acKey[] = {static_cast<char>(kAct.uiCode), 0};
                kEdit.DoChar(InScript(acKey, kScript.bArabic)[0], kAct.bShift ? KEYID_PROVISIONAL : KEYID_NONE,
                             0);
                break;
            }
            case Act_t::FIELD:
                kField.DoKeyDown(static_cast<GUIKeyIdentifier_t>(kAct.uiCode), 0);
                break;
            case Act_t::SHIFT_TAP:
            {
                const std::pair<int, int> kAt = PointOf(kAct.uiColumn, kAct.uiLine);
                CGUIMouseEvent kDown(EVENT_LEFT_BUTTON_DOWN, kAt.first, kAt.second, true, false, MODIFIER_SHIFT,
                                     0.0f);
                CGUIComponentManager::GetInstance().GetEventHandler().HandleEvent(&kDown);
                Pointer(EVENT_LEFT_BUTTON_UP, kAt.first, kAt.second);
                break;
            }
            case Act_t::DRAG:
            {
                unsigned int uiColumn = 0;
                unsigned int uiLine = 0;
                kText.GetCursorPosition(uiColumn, uiLine);
                const std::pair<int, int> kFrom = PointOf(uiColumn, uiLine);
                const std::pair<int, int> kTo = PointOf(kAct.uiColumn, kAct.uiLine);
                Pointer(EVENT_LEFT_BUTTON_DOWN, kFrom.first, kFrom.second);
                Pointer(EVENT_POINTER_MOVE, kTo.first, kTo.second);
                Pointer(EVENT_LEFT_BUTTON_UP, kTo.first, kTo.second);
                break;
            }
            case Act_t::DOUBLE_CLICK:
                EXPECT_TRUE(kEdit.DoDoubleClick(kEdit.GetAbsXPos() + 5.0f, kEdit.GetAbsYPos() + 5.0f));
                break;
            case Act_t::EMPTIED:
                kEdit.SetTextString(eC_String(""));
                break;
            }
        }
        const Units_t kExpected = InScript(kRow.pcText, kScript.bArabic);
        EXPECT_TRUE(SameUnits(kExpected, Typed(kText)));
        ASSERT_FALSE(kReports.m_kTexts.empty());
        EXPECT_TRUE(SameUnits(kExpected, kReports.m_kTexts.back()));
        for (const Units_t& kReported : kReports.m_kTexts)
            EXPECT_GE(31u, kReported.size());
        unsigned int uiColumn = 0;
        unsigned int uiLine = 0;
        kText.GetCursorPosition(uiColumn, uiLine);
        EXPECT_EQ(kRow.uiLine, uiLine);
        EXPECT_EQ(kRow.uiColumn, uiColumn);
        const Units_t kSelected = InScript(kRow.pcSelected, kScript.bArabic);
        EXPECT_EQ(!kSelected.empty(), kText.HasSelection());
        EXPECT_TRUE(SameUnits(kSelected, ToUtf16(kEdit.GetSelectedTextString())));
        // Nothing selected, the selection's ends rest on the caret.
        if (kSelected.empty())
        {
            EXPECT_EQ(kText.GetCursorIndex(), kText.GetSelectionStartIndex());
            EXPECT_EQ(kText.GetCursorIndex(), kText.GetSelectionEndIndex());
        }
        EXPECT_TRUE(SameUnits(InScript(kRow.pcClipboard, kScript.bArabic), ToUtf16(Clipboard().GetString())));
        // Drawn in the selection's colour only when it holds a character.
        m_pkGfx->ClearRecords();
        kEdit.InvalidateArea();
        Redraw();
        EXPECT_EQ(!kSelected.empty(), std::count(m_pkGfx->m_kColors.begin(), m_pkGfx->m_kColors.end(),
                                                 cuiSelectionColor) > 0);
        CGUIComponentManager::GetInstance().GetEventHandler().FocusLost();
        ASSERT_EQ(1u, kFinished.m_kTexts.size());
        EXPECT_TRUE(SameUnits(kExpected, kFinished.m_kTexts.back()));
    });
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

// ---- Paragraphs in display order

// The lines a text laid out.
std::vector<Units_t> UnitLinesOf(const CGUIText& kText)
{
    std::vector<Units_t> kLines;
    for (const ListNode<CGUIText::ExtendedString_t>* pkLine = kText.GetLines().GetFirstNode(); pkLine;
         pkLine = pkLine->pNext)
        kLines.push_back(ToUtf16(pkLine->value.kString));
    return kLines;
}

// A text's paragraphs, each without its line feed.
std::vector<Units_t> ParagraphsOf(const Units_t& kText)
{
    std::vector<Units_t> kParagraphs;
    for (size_t uiStart = 0;;)
    {
        const size_t uiEnd = std::min(kText.find(u'\n', uiStart), kText.size());
        kParagraphs.push_back(kText.substr(uiStart, uiEnd - uiStart));
        if (uiEnd == kText.size())
            return kParagraphs;
        uiStart = uiEnd + 1;
    }
}

// Arabic words and blanks, uiLength units.
Units_t ArabicWords(size_t uiLength)
{
    return Repeated(kMarhaba + u" " + kQahwa + u" ", uiLength / 11 + 1).substr(0, uiLength);
}

// The ways a plain text comes to show a text: made with it, set, read from the
// record of a text holding it (as a dialog's label is read), given it as language
// text 1 (by SetTextID, by its constructor, by a change of language), as a clone
// of a text holding it or assigned one; the language ways of the last three take
// a text showing language text 1.
enum Showing_t
{
    BY_MADE,
    BY_SET,
    BY_RECORD,
    BY_TEXT_ID,
    BY_TEXT_ID_CONSTRUCTOR,
    BY_LANGUAGE_CHANGE,
    BY_CLONE,
    BY_ASSIGNMENT,
    BY_LANGUAGE_RECORD,
    BY_LANGUAGE_CLONE,
    BY_LANGUAGE_ASSIGNMENT
};

// A text of the holder on one line or several that shows kGiven the way given.
std::unique_ptr<CGUIText> TextShowing(CGUIObject* pkHolder, Showing_t eWay, const eC_String& kGiven,
                                      bool bSingleLine)
{
    CGUILocalisationTable& kTable = CGUIComponentManager::GetInstance().GetLocalisationHandler().GetTable();
    kTable.SetText(1, eWay == BY_LANGUAGE_CHANGE ? eC_String("Latte") : kGiven);
    std::unique_ptr<CGUIText> pkText;
    switch (eWay)
    {
    case BY_MADE:
        pkText.reset(new CGUIText(pkHolder, kGiven, 0, 0, bSingleLine));
        break;
    case BY_SET:
    case BY_TEXT_ID:
        pkText.reset(new CGUIText(pkHolder, eC_String("x"), 0, 0, bSingleLine));
        if (eWay == BY_SET)
            pkText->SetTextString(kGiven);
        else
            pkText->SetTextID(1);
        break;
    case BY_TEXT_ID_CONSTRUCTOR:
    case BY_LANGUAGE_CHANGE:
        pkText.reset(new CGUIText(pkHolder, TextResource_t(1), 0, 0, bSingleLine));
        if (eWay == BY_LANGUAGE_CHANGE)
        {
            kTable.SetText(1, kGiven);
            pkText->OnNotification();
        }
        break;
    default:
    {
        const bool bLanguage = eWay == BY_LANGUAGE_RECORD || eWay == BY_LANGUAGE_CLONE || eWay == BY_LANGUAGE_ASSIGNMENT;
        std::unique_ptr<CGUIText> pkSource(bLanguage ? new CGUIText(pkHolder, TextResource_t(1), 0, 0, bSingleLine)
                                                     : new CGUIText(pkHolder, kGiven, 0, 0, bSingleLine));
        if (eWay == BY_CLONE || eWay == BY_LANGUAGE_CLONE)
            pkText.reset(pkSource->Clone());
        else if (eWay == BY_ASSIGNMENT || eWay == BY_LANGUAGE_ASSIGNMENT)
        {
            pkText.reset(new CGUIText(pkHolder, eC_String("x"), 0, 0, !bSingleLine));
            *pkText = *pkSource;
        }
        else
        {
            // Read into a text of its own, as the factory reads a record.
            MemoryStreamWriter kWriter;
            pkSource->WriteToStream(false);
            pkText.reset(new CGUIText(nullptr, TextResource_t(CGUIText::DUMMY_TEXT), 0, 0, true));
            MemoryStreamReader kReader(kWriter.GetEntries());
            pkText->ReadFromStream();
        }
        pkText->SetParent(pkHolder);
        break;
    }
    }
    return pkText;
}

// A plain multi-line text of right-to-left paragraphs shows each paragraph in its
// own display order, shaped on its own, on lines of its own: a line feed still
// ends a line, however the text came to be shown. In a box wide enough each
// paragraph is one line, as the reference orders and shapes it alone. The edit
// that a value row is bound to shows its lines so too. On one line each
// paragraph shows so as well, placed from the right, the first at the line's
// right end: in a label, a button's text, a list item, a value row, and an edit
// given the text by a setter, its record or the data pool.
TEST_F(GUIEditTypedText, EachParagraphIsOrderedAndShapedOnItsOwn)
{
    enum Kind_t
    {
        PLAIN,              // a text shown the way given
        TURNED_MULTI_LINE,  // made one line, then SetTextSingleLine(false)
        VALUE_ROW,          // a text field bound, with an edit, to an entry given the text
        BOUND_EDIT,         // that edit
        BUTTON,             // a button made with the text
        LIST_ITEM,          // a list item made with the text
        EDIT_SET,           // an edit given the text by SetTextString
        EDIT_RECORD,        // an edit whose record holds the text
    };
    const struct
    {
        const char* pcName;
        Kind_t eKind;
        Showing_t eWay;
        bool bOneLine;
    } ckWays[] = {{"an authored label", PLAIN, BY_RECORD, false},
                  {"a text made with it", PLAIN, BY_MADE, false},
                  {"a text set", PLAIN, BY_SET, false},
                  {"a language text", PLAIN, BY_TEXT_ID, false},
                  {"a text made with a text ID", PLAIN, BY_TEXT_ID_CONSTRUCTOR, false},
                  {"a language text after a change of language", PLAIN, BY_LANGUAGE_CHANGE, false},
                  {"a clone", PLAIN, BY_CLONE, false},
                  {"a text turned multi-line", TURNED_MULTI_LINE, BY_MADE, false},
                  {"a value row", VALUE_ROW, BY_MADE, false},
                  {"the edit the value row is bound to", BOUND_EDIT, BY_MADE, false},
                  {"an authored label on one line", PLAIN, BY_RECORD, true},
                  {"a label on one line set", PLAIN, BY_SET, true},
                  {"a language text on one line", PLAIN, BY_TEXT_ID, true},
                  {"a clone on one line", PLAIN, BY_CLONE, true},
                  {"a button's text", BUTTON, BY_MADE, true},
                  {"a list item", LIST_ITEM, BY_MADE, true},
                  {"a value row on one line", VALUE_ROW, BY_MADE, true},
                  {"a single-line edit given it by the data pool", BOUND_EDIT, BY_MADE, true},
                  {"a single-line edit given it by a setter", EDIT_SET, BY_MADE, true},
                  {"a single-line edit given it by its record", EDIT_RECORD, BY_MADE, true}};
    const Units_t kAlaykum = u"\u0639\u0644\u064A\u0643\u0645";  // عليكم
    const struct
    {
        const char* pcName;
        Units_t kText;
    } ckTexts[] = {
        {"two paragraphs", kSalam + u" " + kAlaykum + u"\n" + kMarhaba},
        {"more than two, one of them Latin", kQahwa + u" 12\nLatte (3)\n" + kMarhaba + u" (" + kLamAlef + u")"},
        {"ending in a line feed", kSalam + u" " + kAlaykum + u"\n"},
        {"an empty paragraph between", kSalam + u"\n\n" + kMarhaba},
        {"an empty first paragraph", u"\n" + kMarhaba + u" 12"},
        {"CR LF", kSalam + u" " + kAlaykum + u"\r\n" + kMarhaba},
        {"a first paragraph of 1024 units", ArabicWords(1024) + u"\n" + kMarhaba},
        {"a first paragraph beyond 1024 units", ArabicWords(1100) + u"\n" + kMarhaba + u"\n" + kQahwa},
    };
    // Wide enough for 1,100 characters on a line.
    const float cfWide = 12000.0f;
    const std::string akEditFiles[] = {EditDialog(false, ""), EditDialog(true, "")};
    const DataPoolResource_t eEntry = 1;
    for (const auto& kCase : ckTexts)
        for (const auto& kWay : ckWays)
        {
            SCOPED_TRACE(std::string(kWay.pcName) + ", " + kCase.pcName);
            const eC_String kGiven = FromUtf16(kCase.kText);
            std::unique_ptr<CGUIText> pkText;
            std::unique_ptr<CGUIObject> pkControl;
            std::unique_ptr<CGUIBaseTextField> pkRow;
            std::unique_ptr<CGUIObject> pkDialog;
            CGUIText* pkShowing = nullptr;
            // An edit read from a dialog file, in the root.
            const auto DialogEdit = [&](const std::string& kFile) {
                pkDialog.reset(LoadDialog(kFile, false));
                if (!pkDialog)
                    return static_cast<CGUIEdit*>(nullptr);
                m_pkRoot->AddObject(pkDialog.get());
                CGUIEdit* pkEdit = static_cast<CGUIEdit*>(pkDialog->GetObjectByID(10, false));
                pkEdit->SetWidth(cfWide);
                return pkEdit;
            };
            switch (kWay.eKind)
            {
            case PLAIN:
            case TURNED_MULTI_LINE:
                pkText = TextShowing(m_pkHolder, kWay.eWay, kGiven, kWay.bOneLine || kWay.eKind == TURNED_MULTI_LINE);
                if (kWay.eKind == TURNED_MULTI_LINE)
                    pkText->SetTextSingleLine(false);
                pkText->SetTextWidth(cfWide);
                pkText->SetTextHeight(1000.0f);
                pkShowing = pkText.get();
                break;
            case BUTTON:
            {
                CGUIButton* pkButton = new CGUIButton(m_pkRoot, 0, 300, cfWide, 100, kGiven, nullptr);
                pkControl.reset(pkButton);
                pkShowing = pkButton->GetLabel();
                break;
            }
            case LIST_ITEM:
            {
                CGUIListItem* pkItem = new CGUIListItem(nullptr, 0, 0, cfWide, 30, kGiven, false, 0, 0, 0);
                pkControl.reset(pkItem);
                pkShowing = pkItem->GetLabel();
                break;
            }
            case EDIT_SET:
            {
                CGUIEdit* pkEdit = new CGUIEdit(m_pkRoot, 0, 300, cfWide, 40, eC_String(""));
                pkControl.reset(pkEdit);
                pkEdit->SetTextString(kGiven);
                pkShowing = pkEdit->GetLabel();
                break;
            }
            case EDIT_RECORD:
            {
                // As an authored dialog holds a line break.
                std::string kUtf8 = Utf8Of(&kGiven);
                for (size_t uiAt = kUtf8.find('\n'); uiAt != std::string::npos; uiAt = kUtf8.find('\n', uiAt + 2))
                    kUtf8.replace(uiAt, 1, "\\n");
                CGUIEdit* pkEdit = DialogEdit(EditDialog(true, kUtf8));
                ASSERT_NE(nullptr, pkEdit);
                pkShowing = pkEdit->GetLabel();
                break;
            }
            case VALUE_ROW:
            case BOUND_EDIT:
            {
                CGUIEdit* pkEdit = DialogEdit(akEditFiles[kWay.bOneLine ? 1 : 0]);
                ASSERT_NE(nullptr, pkEdit);
                pkRow.reset(new CGUIBaseTextField(m_pkRoot, 0, 300, cfWide, 100, eC_String(""), !kWay.bOneLine, 0));
                CGUIDataPool::Register(eEntry, pkEdit->GetDataPoolConnector());
                CGUIDataPool::Register(eEntry, pkRow->GetDataPoolConnector());
                CGUIDataPool::Set(eEntry, CGUIValue(kGiven, CGUIValue::VALUE_STRING));
                CGUIDataPool::ProcessNotifications();
                ASSERT_EQ(kCase.kText, Typed(*pkEdit->GetLabel()));
                pkShowing = kWay.eKind == VALUE_ROW ? pkRow->GetLabel() : pkEdit->GetLabel();
                break;
            }
            }
            CGUIText& kText = *pkShowing;
            ASSERT_EQ(kWay.bOneLine, kText.IsSingleLine());
            kText.AdaptText();
            const Units_t kShown = DisplayFormOf(kCase.kText, !kWay.bOneLine);
            EXPECT_TRUE(kText.IsBidi());
            EXPECT_TRUE(SameUnits(kShown, ToUtf16(kText.GetText())));
            EXPECT_TRUE(SameUnits(kCase.kText, ToUtf16(kText.GetStoredText())));
            if (!kWay.bOneLine)
            {
                EXPECT_EQ(ParagraphsOf(kShown), UnitLinesOf(kText));
            }
        }
}

// The lines a text shows, made plainly: each paragraph broken in stored order and
// each line ordered on its own (PlainLinesInStoredOrder), with where each line
// stands in the text as given.
std::vector<Units_t> PlainLinesOf(const Units_t& kGiven, float fBudget,
                                  std::vector<NTextLine::StoredSpan_t>* pkSpans = nullptr)
{
    std::vector<Units_t> kLines;
    size_t uiOffset = 0;
    for (const Units_t& kParagraph : ParagraphsOf(kGiven))
    {
        for (const PlainLine_t& kLine : PlainLinesInStoredOrder(kParagraph, fBudget))
        {
            kLines.push_back(kLine.kShown);
            if (pkSpans)
                pkSpans->push_back({static_cast<unsigned int>(uiOffset + kLine.uiFrom),
                                    static_cast<unsigned int>(kLine.uiTo - kLine.uiFrom),
                                    static_cast<unsigned int>(uiOffset + kParagraph.size())});
        }
        uiOffset += kParagraph.size() + 1;
    }
    return kLines;
}

// A right-to-left paragraph too long for its box is broken into lines in the
// order it was given, and each line is then shown in display order on its own:
// read top to bottom the text comes out in order, its left-to-right runs with it
// ("مرحبا abc def ghi " over "jkl mno pqr stu vwx " over "yz"), however the text
// came to be shown: a multi-line label, a value row and the multi-line edit it
// is bound to, an edit given it or typed into. The edit's layout notes where each
// line stands in the text, which its positions follow.
TEST_F(GUIEditTypedText, AWrappedParagraphReadsTopToBottomEachLineOrderedOnItsOwn)
{
    enum Kind_t
    {
        PLAIN,
        TURNED_MULTI_LINE,
        VALUE_ROW,
        BOUND_EDIT,
        EDIT_SET,
        EDIT_TYPED,
    };
    const struct
    {
        const char* pcName;
        Kind_t eKind;
        Showing_t eWay;
    } ckWays[] = {{"an authored label", PLAIN, BY_RECORD},
                  {"a text made with it", PLAIN, BY_MADE},
                  {"a text set", PLAIN, BY_SET},
                  {"a language text", PLAIN, BY_TEXT_ID},
                  {"a text made with a text ID", PLAIN, BY_TEXT_ID_CONSTRUCTOR},
                  {"a language text after a change of language", PLAIN, BY_LANGUAGE_CHANGE},
                  {"a clone", PLAIN, BY_CLONE},
                  {"an assignment", PLAIN, BY_ASSIGNMENT},
                  {"a clone of a language text", PLAIN, BY_LANGUAGE_CLONE},
                  {"a text turned multi-line", TURNED_MULTI_LINE, BY_MADE},
                  {"a value row", VALUE_ROW, BY_MADE},
                  {"the multi-line edit the value row is bound to", BOUND_EDIT, BY_MADE},
                  {"a multi-line edit given it by a setter", EDIT_SET, BY_MADE},
                  {"a multi-line edit typed into", EDIT_TYPED, BY_MADE}};
    const struct
    {
        const char* pcName;
        Units_t kText;
    } ckTexts[] = {
        {"Arabic, then a Latin run that wraps", kMarhaba + u" abc def ghi jkl mno pqr stu vwx yz"},
        {"a Latin run first", u"abc def ghi jkl mno pqr " + kMarhaba + u" stu " + kQahwa},
        {"digits", kMarhaba + u" 12 345 6789 12 345 6789 123 " + kQahwa},
        {"brackets", kSalam + u" (abc def ghi jkl mno pqr) " + kMarhaba + u" <stu>"},
        {"ligatures", kMarhaba + u" " + kLamAlef + u" abc def ghi jkl " + kLamAlef + kSalam + u" mno"},
        {"a word longer than the line", kQahwa + u" abcdefghijklmnopqrstuvwxyz " + kMarhaba},
        {"two paragraphs, the second wrapping", kSalam + u"\n" + kMarhaba + u" abc def ghi jkl mno pqr"},
        {"a Latin paragraph that wraps", kMarhaba + u"\nabc def ghi jkl mno pqr stu vwx yz"},
    };
    // Twenty characters a line.
    const float cfWidth = 200.0f;
    const std::string kEditFile = EditDialog(false, "");
    const DataPoolResource_t eEntry = 1;
    for (const auto& kCase : ckTexts)
        for (const auto& kWay : ckWays)
        {
            const bool bParagraphs = kCase.kText.find(u'\n') != Units_t::npos;
            // A line feed is no key.
            if (kWay.eKind == EDIT_TYPED && bParagraphs)
                continue;
            SCOPED_TRACE(std::string(kWay.pcName) + ", " + kCase.pcName);
            const eC_String kGiven = FromUtf16(kCase.kText);
            std::unique_ptr<CGUIText> pkText;
            std::unique_ptr<CGUIBaseTextField> pkRow;
            std::unique_ptr<CGUIObject> pkDialog;
            CGUIText* pkShowing = nullptr;
            CGUIEdit* pkEdit = nullptr;
            if (kWay.eKind == PLAIN || kWay.eKind == TURNED_MULTI_LINE)
            {
                pkText = TextShowing(m_pkHolder, kWay.eWay, kGiven, kWay.eKind == TURNED_MULTI_LINE);
                if (kWay.eKind == TURNED_MULTI_LINE)
                    pkText->SetTextSingleLine(false);
                pkText->SetTextWidth(cfWidth);
                pkText->SetTextHeight(1000.0f);
                pkShowing = pkText.get();
            }
            else
            {
                pkDialog.reset(LoadDialog(kEditFile, false));
                ASSERT_NE(nullptr, pkDialog);
                m_pkRoot->AddObject(pkDialog.get());
                pkEdit = static_cast<CGUIEdit*>(pkDialog->GetObjectByID(10, false));
                pkEdit->SetWidth(cfWidth);
                pkShowing = pkEdit->GetLabel();
            }
            switch (kWay.eKind)
            {
            case VALUE_ROW:
            case BOUND_EDIT:
                pkRow.reset(new CGUIBaseTextField(m_pkRoot, 0, 300, cfWidth, 100, eC_String(""), true, 0));
                CGUIDataPool::Register(eEntry, pkEdit->GetDataPoolConnector());
                CGUIDataPool::Register(eEntry, pkRow->GetDataPoolConnector());
                CGUIDataPool::Set(eEntry, CGUIValue(kGiven, CGUIValue::VALUE_STRING));
                CGUIDataPool::ProcessNotifications();
                if (kWay.eKind == VALUE_ROW)
                    pkShowing = pkRow->GetLabel();
                break;
            case EDIT_SET:
                pkEdit->SetTextString(kGiven);
                break;
            case EDIT_TYPED:
                for (const char16_t cKey : kCase.kText)
                    pkEdit->DoChar(cKey, KEYID_NONE, 0);
                break;
            default:
                break;
            }
            CGUIText& kText = *pkShowing;
            ASSERT_FALSE(kText.IsSingleLine());
            kText.AdaptText();
            ASSERT_TRUE(kText.IsBidi());
            EXPECT_TRUE(SameUnits(kCase.kText, ToUtf16(kText.GetStoredText())));
            std::vector<NTextLine::StoredSpan_t> kSpans;
            const std::vector<Units_t> kExpected = PlainLinesOf(kCase.kText, cfWidth, &kSpans);
            EXPECT_EQ(kExpected, UnitLinesOf(kText));
            // An edit's positions follow where its layout broke each line off.
            if (pkEdit && kWay.eKind != VALUE_ROW)
            {
                const eC_TCheckedVector<NTextLine::StoredSpan_t>& kHeld = pkEdit->GetLabel()->GetStoredSpans();
                ASSERT_EQ(kSpans.size(), kHeld.size());
                for (size_t i = 0; i < kSpans.size(); ++i)
                {
                    SCOPED_TRACE("line " + std::to_string(i));
                    EXPECT_EQ(kSpans[i].uiOffset, kHeld[i].uiOffset);
                    EXPECT_EQ(kSpans[i].uiLength, kHeld[i].uiLength);
                    EXPECT_EQ(kSpans[i].uiParagraphEnd, kHeld[i].uiParagraphEnd);
                }
            }
            if (pkDialog)
                m_pkRoot->RemoveObject(pkDialog.get());
        }
}

// In a multi-line edit holding "مرحبا abc def ghi jkl mno pqr stu vwx yz",
// shown as "مرحبا abc def ghi " over "jkl mno pqr stu vwx " over "yz" (each line
// ordered on its own), a tap puts the caret where it was tapped, on that row, and
// the keys act there: a tap just left of a letter's middle puts the caret before
// a left-to-right letter (after a right-to-left one, whose left side that is),
// the first letter of a left-to-right run too, a tap right of it after; in
// characters of one width and of different widths; a digit typed lands there and shows on that row,
// Backspace and Delete take the characters either side, Shift and → selects the
// next character, which a key replaces. A tap above or below the text takes the
// first or the last line; past a carriage return, which ends what the ordering
// reaches, the characters show and take keys in stored order. The rows name the
// character tapped by the text around it.
TEST_F(GUIEditTypedText, TapsAndKeysActWhereAWrappedParagraphShowsThem)
{
    const Units_t kWrapped = kMarhaba + u" abc def ghi jkl mno pqr stu vwx yz";
    // A carriage return ends what the ordering reaches: the rest of its
    // paragraph shows in stored order at its line's right end.
    const Units_t kPastTheOrdering = kSalam + u" abc def ghi jkl mno " + kMarhaba + u" pq\rrst uvw xyz";
    enum Key_t
    {
        DIGIT,
        BACKSPACE,
        DELETE_KEY,
        SELECT_NEXT_AND_DIGIT,
        SELECT_BACK_AND_DELETE,
    };
    enum Where_t
    {
        ON_ITS_ROW,
        ABOVE_THE_TEXT,
        BELOW_THE_TEXT
    };
    const struct
    {
        const char* pcName;
        bool bPastTheOrdering;  // in kPastTheOrdering, else in kWrapped
        Units_t kAround;   // the tapped character is the first after the text before it here
        size_t uiBefore;   // how many characters of kAround come before it
        bool bRightHalf;   // tapped right of its middle, else just left of it
        Where_t eWhere;
        Key_t eKey;
        Units_t kResult;
    } ckRows[] = {
        {"left of k's middle", false, u"jkl", 1, false, ON_ITS_ROW, DIGIT, u"ghi j1kl mno"},
        {"left of d's middle on the first row", false, u"def", 0, false, ON_ITS_ROW, DIGIT, u"abc 1def ghi"},
        {"left of z's middle on the last row", false, u"yz", 1, false, ON_ITS_ROW, DIGIT, u"vwx y1z"},
        {"right of l's middle", false, u"jkl", 2, true, ON_ITS_ROW, DIGIT, u"jkl1 mno"},
        {"left of p's middle", false, u"pqr", 0, false, ON_ITS_ROW, DIGIT, u"mno 1pqr"},
        {"left of the first Arabic letter's middle", false, kMarhaba, 0, false, ON_ITS_ROW, DIGIT,
         kMarhaba.substr(0, 1) + u"1" + kMarhaba.substr(1)},
        {"right of the second Arabic letter's middle", false, kMarhaba, 1, true, ON_ITS_ROW, DIGIT,
         kMarhaba.substr(0, 1) + u"1" + kMarhaba.substr(1)},
        {"left of k's middle, Backspace", false, u"jkl", 1, false, ON_ITS_ROW, BACKSPACE, u"ghi kl mno"},
        {"left of k's middle, Delete", false, u"jkl", 1, false, ON_ITS_ROW, DELETE_KEY, u"ghi jl mno"},
        {"left of k's middle, Shift and right, a digit", false, u"jkl", 1, false, ON_ITS_ROW, SELECT_NEXT_AND_DIGIT,
         u"ghi j1l mno"},
        {"left of v's middle, Shift and left, Delete", false, u"vwx", 0, false, ON_ITS_ROW, SELECT_BACK_AND_DELETE,
         u"stuvwx yz"},
        {"left of the first letter's middle of a line's left-to-right run", false, u"stu", 0, false, ON_ITS_ROW,
         DIGIT, u"pqr 1stu"},
        {"below the text, left of z's middle", false, u"yz", 1, false, BELOW_THE_TEXT, DIGIT, u"vwx y1z"},
        {"above the text, left of b's middle", false, u"abc", 1, false, ABOVE_THE_TEXT, DIGIT, u" a1bc def"},
        {"past the ordering, left of s's middle", true, u"rst", 1, false, ON_ITS_ROW, DIGIT, u"\rr1st uvw"},
        {"past the ordering, right of w's middle", true, u"uvw", 2, true, ON_ITS_ROW, DIGIT, u"uvw1 xyz"},
        {"before the ordering's end, left of q's middle", true, u"pq", 1, false, ON_ITS_ROW, DIGIT, u"p1q\r"},
    };
    m_pkField->SetInvisible(true);
    const std::string kFile = EditDialog(false, "");
    PrefixFntWrap& kFont = *static_cast<PrefixFntWrap*>(m_pkFnt);
    // Two lines ("مرحبا abc def ghi jkl " over "mno pqr stu vwx yz") and three, in
    // characters of one width and of different widths.
    for (const bool bVaried : {false, true})
        for (const float cfWidth : {250.0f, 200.0f})
            for (const auto& kRow : ckRows)
            {
                kFont.m_bVaried = bVaried;
                SCOPED_TRACE(std::string(kRow.pcName) + " in " + std::to_string(static_cast<int>(cfWidth)) +
                             (bVaried ? ", characters of different widths" : ""));
                const Units_t& kParagraph = kRow.bPastTheOrdering ? kPastTheOrdering : kWrapped;
                const std::vector<PlainLine_t> kLines = PlainLinesInStoredOrder(kParagraph, cfWidth);
                std::unique_ptr<CGUIObject> pkDialog(LoadDialog(kFile, false));
                ASSERT_NE(nullptr, pkDialog);
                m_pkRoot->AddObject(pkDialog.get());
                CGUIEdit& kEdit = *static_cast<CGUIEdit*>(pkDialog->GetObjectByID(10, false));
                kEdit.SetFocussable(true);
                kEdit.SetWidth(cfWidth);
                kEdit.SetHeight(200.0f);
                kEdit.SetTextString(FromUtf16(kParagraph));
                CGUIEditableText& kText = *kEdit.GetLabel();
                // Drawn where it is tapped.
                Redraw();
                ASSERT_EQ(kLines.size(), kText.GetLines().GetQuantity());
                // The tapped character, its row and where it shows on it.
                const size_t uiCharacter = kParagraph.find(kRow.kAround) + kRow.uiBefore;
                size_t uiRow = 0;
                while (uiRow + 1 < kLines.size() && kLines[uiRow].uiTo <= uiCharacter)
                    ++uiRow;
                const PlainLine_t& kLine = kLines[uiRow];
                const size_t uiShown =
                    static_cast<size_t>(std::find(kLine.kCharacterOf.begin(), kLine.kCharacterOf.end(), uiCharacter) -
                                        kLine.kCharacterOf.begin());
                ASSERT_LT(uiShown, kLine.kShown.size());
                const float fLeft = kText.GetPrintLineAbsXPos(static_cast<unsigned int>(uiRow)) +
                                    PlainWidth(kLine.kShown.substr(0, uiShown));
                const float fGlyph = PlainWidth(kLine.kShown.substr(uiShown, 1));
                const float fRowTop = kText.GetVerStartAbsYPos() + kText.GetLineHeight() * static_cast<float>(uiRow);
                const float fY =
                    kRow.eWhere == ABOVE_THE_TEXT ? kText.GetVerStartAbsYPos() - 1.0f
                    : kRow.eWhere == BELOW_THE_TEXT
                        ? kText.GetVerStartAbsYPos() + kText.GetLineHeight() * static_cast<float>(kLines.size()) + 5.0f
                        : fRowTop + kText.GetLineHeight() / 2.0f;
                ASSERT_TRUE(kEdit.DoButtonDown(fLeft + fGlyph / 2.0f + (kRow.bRightHalf ? 1.0f : -1.0f), fY));
                // The caret is drawn at the boundary tapped, a caret's width to its left,
                // on the row.
                const float fBoundary = kRow.bRightHalf ? fLeft + fGlyph : fLeft;
                const CGUIRect kCaret = kText.GetCursorAbsRect();
                EXPECT_EQ(fBoundary, kCaret.GetX1() + kText.GetCursorWidth());
                EXPECT_EQ(fRowTop, kCaret.GetY1());
                switch (kRow.eKey)
                {
                case DIGIT:
                    kEdit.DoChar(u'1', KEYID_NONE, 0);
                    break;
                case BACKSPACE:
                    kEdit.DoKeyDown(KEYID_BACKSPACE, 0);
                    break;
                case DELETE_KEY:
                    kEdit.DoKeyDown(KEYID_DELETE, 0);
                    break;
                case SELECT_NEXT_AND_DIGIT:
                    kEdit.DoKeyDown(KEYID_RIGHT, MODIFIER_SHIFT);
                    kEdit.DoChar(u'1', KEYID_NONE, 0);
                    break;
                case SELECT_BACK_AND_DELETE:
                    kEdit.DoKeyDown(KEYID_LEFT, MODIFIER_SHIFT);
                    kEdit.DoKeyDown(KEYID_DELETE, 0);
                    break;
                }
                const Units_t kTyped = Typed(kText);
                EXPECT_NE(Units_t::npos, kTyped.find(kRow.kResult)) << ToStd(FromUtf16(kTyped));
                // The text shows its new lines: a digit on the row tapped, unless its
                // word no longer fits there.
                if (kRow.kResult.find(u'1') != Units_t::npos)
                {
                    kText.AdaptText();
                    const std::vector<Units_t> kShown = UnitLinesOf(kText);
                    const std::vector<Units_t> kExpected = PlainLinesOf(kTyped, cfWidth);
                    EXPECT_EQ(kExpected, kShown);
                }
                m_pkRoot->RemoveObject(pkDialog.get());
            }
    kFont.m_bVaried = false;
}

// A language text turned multi-line shows as the same text made multi-line from
// the start, and one turned single-line as one made so: what it shows is made
// for its lines, in the display form the reference gives it, and the display
// flag says what it shows, however the text came to show the language text. In
// 60 px "مرحبا abc def" on several lines starts with "مرحبا" at the top.
TEST_F(GUIEditTypedText, ATextTurnedMultiLineShowsAsOneMadeSo)
{
    const Units_t kLanguage = kMarhaba + u" abc def";
    const Units_t kParagraphs = kLanguage + u"\n" + kLanguage;
    const struct
    {
        const char* pcName;
        Showing_t eWay;
        Units_t kGiven;
    } ckWays[] = {{"made with a text ID", BY_TEXT_ID_CONSTRUCTOR, kLanguage},
                  {"given a text ID", BY_TEXT_ID, kLanguage},
                  {"after a change of language", BY_LANGUAGE_CHANGE, kLanguage},
                  {"a clone", BY_LANGUAGE_CLONE, kLanguage},
                  {"an assignment", BY_LANGUAGE_ASSIGNMENT, kLanguage},
                  {"a record", BY_LANGUAGE_RECORD, kLanguage},
                  {"a text set", BY_SET, kLanguage},
                  {"two paragraphs set", BY_SET, kParagraphs}};
    for (const auto& kWay : ckWays)
        for (const bool bToMultiLine : {true, false})
        {
            SCOPED_TRACE(std::string(kWay.pcName) + (bToMultiLine ? ", turned multi-line" : ", turned single-line"));
            const eC_String kGiven = FromUtf16(kWay.kGiven);
            std::unique_ptr<CGUIText> pkTurned = TextShowing(m_pkHolder, kWay.eWay, kGiven, bToMultiLine);
            std::unique_ptr<CGUIText> pkMade = TextShowing(m_pkHolder, kWay.eWay, kGiven, !bToMultiLine);
            for (CGUIText* pkText : {pkTurned.get(), pkMade.get()})
            {
                pkText->SetTextWidth(60.0f);
                pkText->SetTextHeight(1000.0f);
                pkText->AdaptText();
            }
            pkTurned->SetTextSingleLine(!bToMultiLine);
            pkTurned->AdaptText();
            ASSERT_TRUE(pkMade->IsBidi());
            EXPECT_TRUE(pkTurned->IsBidi());
            EXPECT_TRUE(SameUnits(ToUtf16(pkMade->GetText()), ToUtf16(pkTurned->GetText())));
            EXPECT_EQ(UnitLinesOf(*pkMade), UnitLinesOf(*pkTurned));
            EXPECT_TRUE(SameUnits(kWay.kGiven, ToUtf16(pkTurned->GetStoredText())));
            EXPECT_TRUE(SameUnits(DisplayFormOf(kWay.kGiven, bToMultiLine), ToUtf16(pkTurned->GetText())));
            const std::vector<Units_t> kLines = UnitLinesOf(*pkTurned);
            if (bToMultiLine)
            {
                ASSERT_EQ(kWay.kGiven == kParagraphs ? 6u : 3u, kLines.size());
                EXPECT_EQ(kMarhaba + u" ", ToUtf16(ArabicUTFConverter::GetInternTextData(FromUtf16(kLines[0]), true)));
            }
        }
}

// What a text is made of here: Arabic words and letters, a lam-alef pair, Latin,
// digits of both kinds, brackets, blanks, and line feeds alone, in a row and after
// a carriage return.
const Units_t akParagraphPieces[] = {kMarhaba, kQahwa + u" ", kSalam, kLamAlef, u"\u0645", u"abc ", u"Latte",
                                     u"12", u"\u0661\u0662", u"(", u")", u" ", u"\n", u"\n\n", u"\r\n"};

// Random texts of several paragraphs, now and then one longer than the 1024 units
// the display order reaches, with the switch on and off, made by every way a text
// is made (an editable text's own way too) and turned to the other line mode: a
// text on several lines shows each paragraph in the display form the reference
// gives it alone, on lines of its own, and one on one line the whole text's; with
// the switch off, or without an Arabic letter, it shows the text as given. The
// display flag says which it shows.
TEST_F(GUIEditTypedText, RandomParagraphsShowAsTheReferenceOrdersEachAlone)
{
    const unsigned int cuiPiecesCount = sizeof(akParagraphPieces) / sizeof(akParagraphPieces[0]);
    // The plain text's ways, then an editable text made with it.
    const unsigned int cuiEditable = BY_LANGUAGE_RECORD;
    RandomDraw kDraw(113);
    for (unsigned int uiRound = 0; uiRound < 48; ++uiRound)
    {
        const bool bOn = !kDraw.OneIn(4);
        const bool bSingleLine = kDraw.OneIn(3);
        const unsigned int uiWay = kDraw.Below(cuiEditable + 1);
        Units_t kGiven;
        const size_t uiLength = kDraw.OneIn(8) ? 1000 + kDraw.Below(100) : kDraw.Below(40);
        if (uiLength >= 1000)
        {
            kGiven = ArabicWords(uiLength);
            kGiven.insert(kDraw.Below(static_cast<unsigned int>(uiLength)), u"\n" + kMarhaba + u"\n");
        }
        while (kGiven.size() < uiLength)
            kGiven += akParagraphPieces[kDraw.Below(cuiPiecesCount)];
        const eC_String kStart = FromUtf16(kGiven.substr(0, 60));
        SCOPED_TRACE("round " + std::to_string(uiRound) + ", way " + std::to_string(uiWay) + (bOn ? ", on" : ", off") +
                     (bSingleLine ? ", one line: " : ", several lines: ") + Utf8Of(&kStart));
        BidiSwitch kSwitch(bOn);
        const eC_String kText = FromUtf16(kGiven);
        std::unique_ptr<CGUIText> pkText =
            uiWay == cuiEditable
                ? std::unique_ptr<CGUIText>(new CGUIEditableText(m_pkHolder, kText, 0, 0, 12000.0f, !bSingleLine))
                : TextShowing(m_pkHolder, static_cast<Showing_t>(uiWay), kText, bSingleLine);
        bool bArabic = false;
        for (const char16_t cUnit : kGiven)
            bArabic = bArabic || (cUnit >= 0x0621 && cUnit <= 0x064A);
        for (const bool bTurned : {false, true})
        {
            SCOPED_TRACE(bTurned ? "turned" : "as made");
            if (bTurned)
                pkText->SetTextSingleLine(!pkText->IsSingleLine());
            const bool bOneLine = pkText->IsSingleLine();
            if (uiWay != cuiEditable)
            {
                pkText->SetTextWidth(12000.0f);
                pkText->SetTextHeight(1.0e5f);
            }
            pkText->AdaptText();
            const Units_t kShown = bOn && bArabic ? DisplayFormOf(kGiven, !bOneLine) : kGiven;
            EXPECT_EQ(bOn && bArabic, pkText->IsBidi());
            EXPECT_TRUE(SameUnits(kShown, ToUtf16(pkText->GetText())));
            EXPECT_TRUE(SameUnits(kGiven, ToUtf16(pkText->GetStoredText())));
            if (!bOneLine)
            {
                EXPECT_EQ(ParagraphsOf(kShown), UnitLinesOf(*pkText));
            }
        }
    }
}

// ---- Random edits against a plain string

// What is typed or pasted: Arabic letters and words, a lam-alef pair, Hebrew
// letters, Latin, digits of both kinds, brackets and blanks; line feeds (the
// last two) on several lines, and on one where a run asks for them.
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

// Latin words of every length up to wider than a line of the edits the keys
// type into (ten characters), and line feeds (the last) as the pieces have them.
const Units_t akWords[] = {u"ab ", u"cde ", u"fghij ", u"x", u" ", u"klmnopqrstuvw ", u"\n"};
const unsigned int cuiWords = sizeof(akWords) / sizeof(akWords[0]);

// What a text is made of: all the pieces, Latin and Hebrew alone, or Latin words.
enum Texts_t
{
    ALL_PIECES,
    LATIN_AND_HEBREW,
    LATIN_WORDS
};

// A text of about uiLength units made of the pieces, with line feeds or without.
Units_t RandomText(RandomDraw& kDraw, size_t uiLength, bool bFeeds, Texts_t eTexts)
{
    Units_t kText;
    while (kText.size() < uiLength)
        kText += eTexts == LATIN_AND_HEBREW ? (kDraw.OneIn(2) ? Units_t(u"ab ") : Units_t(u"\u05D0 1 "))
                 : eTexts == LATIN_WORDS    ? akWords[kDraw.Below(bFeeds ? cuiWords : cuiWords - 1)]
                                            : akPieces[kDraw.Below(bFeeds ? cuiPieces : cuiPieces - 2)];
    return kText;
}

// ---- Keys against a plain caret

// A line as a text shows it, in the plain string: where it starts, how long it
// is, and whether the next line goes on with its paragraph (a wrap: no line feed
// between them, the line's end and the next line's start are one place).
struct Span_t
{
    unsigned int uiStart;
    unsigned int uiLength;
    bool bWraps;
};

// The lines of a text in the plain string, each checked against it: a
// single-line text is one line of the whole string.
testing::AssertionResult SpansOf(const CGUIEditableText& kText, const Units_t& kPlain, std::vector<Span_t>& kSpans)
{
    kSpans.clear();
    if (kText.IsSingleLine())
    {
        kSpans.push_back({0, static_cast<unsigned int>(kPlain.size()), false});
        return testing::AssertionSuccess();
    }
    unsigned int uiAt = 0;
    for (const ListNode<CGUIText::ExtendedString_t>* pkLine = kText.GetLines().GetFirstNode(); pkLine;
         pkLine = pkLine->pNext)
    {
        const Units_t kLine = ToUtf16(pkLine->value.kString);
        if (kPlain.compare(uiAt, kLine.size(), kLine) != 0)
            return testing::AssertionFailure() << "line " << kSpans.size() << " is not the plain text from " << uiAt;
        const unsigned int uiStart = uiAt;
        uiAt += static_cast<unsigned int>(kLine.size());
        const bool bFeed = uiAt < kPlain.size() && kPlain[uiAt] == u'\n';
        kSpans.push_back({uiStart, static_cast<unsigned int>(kLine.size()), pkLine->pNext && !bFeed});
        uiAt += bFeed ? 1 : 0;
    }
    if (kSpans.empty() || uiAt != kPlain.size())
        return testing::AssertionFailure() << "the lines end at " << uiAt << " of " << kPlain.size();
    return testing::AssertionSuccess();
}

// The caret is an offset in the plain string, shown at the end of a wrapped line
// (bEnd) or else on the last line starting at or before it.
size_t LineOf(const std::vector<Span_t>& kSpans, unsigned int uiCaret, bool bEnd)
{
    size_t uiLine = 0;
    for (size_t k = 0; k < kSpans.size(); ++k)
    {
        if (bEnd && kSpans[k].bWraps && kSpans[k].uiStart + kSpans[k].uiLength == uiCaret)
            return k;
        if (kSpans[k].uiStart <= uiCaret)
            uiLine = k;
    }
    return uiLine;
}

// An arrow, Home or End on the lines: left and right step one place along a
// line, from a line's start to the end of the line before and from a line's
// end to the start of the next; Home and End go to the ends of the caret's line.
void MoveOnLines(const std::vector<Span_t>& kSpans, GUIKeyIdentifier_t eKey, unsigned int& uiCaret, bool& bEnd)
{
    const size_t uiLine = LineOf(kSpans, uiCaret, bEnd);
    const Span_t& kLine = kSpans[uiLine];
    const unsigned int uiColumn = uiCaret - kLine.uiStart;
    switch (eKey)
    {
    case KEYID_LEFT:
    case KEYID_UP:
        if (uiColumn > 0)
        {
            --uiCaret;
            bEnd = false;
        }
        else if (uiLine > 0)
        {
            uiCaret = kSpans[uiLine - 1].uiStart + kSpans[uiLine - 1].uiLength;
            bEnd = kSpans[uiLine - 1].bWraps;
        }
        break;
    case KEYID_RIGHT:
    case KEYID_DOWN:
        if (uiColumn < kLine.uiLength)
        {
            ++uiCaret;
            bEnd = kLine.bWraps && uiColumn + 1 == kLine.uiLength;
        }
        else if (uiLine + 1 < kSpans.size())
        {
            uiCaret = kSpans[uiLine + 1].uiStart;
            bEnd = false;
        }
        break;
    case KEYID_HOME:
        uiCaret = kLine.uiStart;
        bEnd = false;
        break;
    case KEYID_END:
        uiCaret = kLine.uiStart + kLine.uiLength;
        bEnd = kLine.bWraps;
        break;
    default:
        break;
    }
}

// The caret and the anchor of the selection in the plain string: the characters
// between them are selected, none when they meet. Each is shown as LineOf says.
struct PlainCaret_t
{
    unsigned int uiCaret;
    bool bEnd;
    unsigned int uiAnchor;
    bool bAnchorEnd;

    bool HasSelection() const { return uiAnchor != uiCaret; }
    unsigned int From() const { return std::min(uiCaret, uiAnchor); }
    unsigned int To() const { return std::max(uiCaret, uiAnchor); }
    void Collapse()
    {
        uiAnchor = uiCaret;
        bAnchorEnd = bEnd;
    }
    // After an edit: the caret at the offset, at a line's start, nothing selected.
    void Place(unsigned int uiAt)
    {
        uiCaret = uiAt;
        bEnd = false;
        Collapse();
    }
    // A key moves the caret on the lines and, without Shift, drops the
    // selection; an arrow without Shift first goes to the selection's end on its
    // side. With Shift the anchor stays where the selection began.
    void Move(const std::vector<Span_t>& kSpans, GUIKeyIdentifier_t eKey, bool bShift)
    {
        const bool bArrow = eKey != KEYID_HOME && eKey != KEYID_END;
        if (!bShift && bArrow && HasSelection())
        {
            const bool bBack = eKey == KEYID_LEFT || eKey == KEYID_UP;
            if (bBack != (uiCaret < uiAnchor))
            {
                uiCaret = uiAnchor;
                bEnd = bAnchorEnd;
            }
        }
        else
            MoveOnLines(kSpans, eKey, uiCaret, bEnd);
        if (!bShift || !HasSelection())
            Collapse();
    }
};

// The offset in the plain string of a position index of the lines.
unsigned int OffsetOnLines(const std::vector<Span_t>& kSpans, unsigned int uiIndex)
{
    for (const Span_t& kSpan : kSpans)
    {
        if (uiIndex <= kSpan.uiLength)
            return kSpan.uiStart + uiIndex;
        uiIndex -= kSpan.uiLength + 1;
    }
    return kSpans.back().uiStart + kSpans.back().uiLength;
}

// How a run's text is made: as the others are (set on the field's edit, or a
// text of its own made by its constructor and set), or by the edit's
// constructor, a record or a clone.
enum Start_t
{
    SET,
    CONSTRUCTOR,
    RECORD,
    CLONE
};

// What one run does: on one line through an input field, or on several in a
// text of its own; from a text of about uiStart units, with the password mask
// switched now and then, or not. A run of keys types into an edit of its own
// with its keys alone, and a new text now and then.
struct Run_t
{
    const char* pcName;
    bool bMultiLine;
    size_t uiStart;
    Texts_t eTexts;
    bool bPassword;
    unsigned int uiSteps;
    Start_t eStart = SET;
    bool bKeys = false;
    // The bidirectional switch.
    bool bBidi = true;
    // Keys of a run of keys move with Shift too, and its edit takes at most
    // this many characters.
    bool bShift = false;
    int iMaxLength = 0x7FFFFFFF;
    // Line feeds on one line too: given, pasted and read, never typed.
    bool bOneLineFeeds = false;
};

// Random inserts (typed and pasted), deletes, backspaces, selections cut, copied
// and pasted, or replaced by a key or a paste or taken away by a key, new texts and switches of the password mask, at random
// places, in texts of every direction and across the 1024 units the display
// order reaches, and in texts of paragraphs on one line (a line feed is given,
// pasted or read there, as no key types one). After every step the text as typed, the cursor's place in it,
// the value last reported and the clipboard are those of a plain string put
// through the same edits.
// Several lines are edited on a text of their own (made by its constructor, or a
// clone of one: no edit takes a clone in): what a cut puts on the clipboard is
// its selected text, and nothing is reported.
//
// Runs of keys type into an edit of their own (one line made by its constructor
// or a record, several lines by a record, 100 wide: ten characters to a line)
// with DoChar and DoKeyDown alone, and set a new text now and then. Their plain
// caret goes one place at a time along the lines the text shows, as a person sees
// it move, and the caret's line and column are compared too; on several lines of
// right-to-left text, whose lines hold display forms, the caret's place is taken
// from the text after each move. Some runs also move with Shift and have a
// maximum length: their plain string keeps the anchor of the selection beside the
// caret, and a key replaces the characters between them or, with none between
// them, is refused by a full edit; the selected text and where its ends are seen
// are compared too.
TEST_F(GUIEditTypedText, RandomEditsKeepWhatWasTyped)
{
    const Run_t ckRuns[] = {
        {"one line, Latin and Hebrew", false, 30, LATIN_AND_HEBREW, true, 80},
        {"one line, long", false, 1000, ALL_PIECES, false, 90},
        {"one line, long, password", false, 1012, ALL_PIECES, true, 90},
        {"several lines", true, 60, ALL_PIECES, true, 80},
        {"several lines, long", true, 1000, ALL_PIECES, false, 60},
        {"several lines, a clone", true, 61, ALL_PIECES, true, 60, CLONE},
        {"keys, one line, set", false, 21, ALL_PIECES, false, 70, SET, true},
        {"keys, one line, a record", false, 22, ALL_PIECES, false, 70, RECORD, true},
        {"keys, one line, Latin, the edit's constructor, switch off", false, 23, LATIN_WORDS, false, 50, CONSTRUCTOR,
         true, false},
        {"keys, several lines, Latin, a record", true, 50, LATIN_WORDS, false, 90, RECORD, true},
        {"keys, several lines, Latin, set", true, 58, LATIN_WORDS, false, 90, SET, true},
        {"keys, several lines, a record, switch off", true, 52, ALL_PIECES, false, 70, RECORD, true, false},
        {"keys, several lines, a record", true, 53, ALL_PIECES, false, 70, RECORD, true},
        {"keys, one line, the edit's constructor", false, 20, ALL_PIECES, false, 70, CONSTRUCTOR, true},
        {"keys, several lines, Latin, a record, shift, at most 40", true, 44, LATIN_WORDS, false, 90, RECORD, true,
         true, true, 40},
        {"keys, several lines, Latin, set, shift, at most 33", true, 47, LATIN_WORDS, false, 90, SET, true, true, true,
         33},
        {"keys, several lines, a record, switch off, shift, at most 45", true, 51, ALL_PIECES, false, 80, RECORD, true,
         false, true, 45},
        {"keys, one line, set, shift, at most 25", false, 24, ALL_PIECES, false, 80, SET, true, true, true, 25},
        {"one line, paragraphs", false, 62, ALL_PIECES, true, 80, SET, false, true, false, 0x7FFFFFFF, true},
        {"keys, one line, paragraphs, a record", false, 41, ALL_PIECES, false, 70, RECORD, true, true, false,
         0x7FFFFFFF, true},
        {"keys, one line, paragraphs, set, shift, at most 30", false, 27, ALL_PIECES, false, 80, SET, true, true,
         true, 30, true},
    };
    for (const Run_t& kRun : ckRuns)
    {
        SCOPED_TRACE(kRun.pcName);
        BidiSwitch kBidi(kRun.bBidi);
        RandomDraw kDraw(static_cast<uint32_t>(kRun.uiStart) * 31u + (kRun.bMultiLine ? 7u : 0u));
        m_pkEdit->SetMaxLength(0x7FFFFFFF);
        const unsigned int uiMax = static_cast<unsigned int>(kRun.iMaxLength);
        const bool bFeeds = kRun.bMultiLine || kRun.bOneLineFeeds;
        Units_t kPlain = RandomText(kDraw, kRun.uiStart, bFeeds, kRun.eTexts);
        // The edit of a run of keys, in its dialog when read from a record.
        CGUIObject* pkKeyed = nullptr;
        CGUIEdit* pkKeys = nullptr;
        if (kRun.bKeys && (kRun.eStart == RECORD || kRun.bMultiLine))
        {
            // Several lines come into an edit by its record alone: a text set
            // later starts from an empty one.
            EditOptions_t kOptions;
            kOptions.iAccepted = CGUIEdit::ACCEPT_ALL;
            kOptions.iMaxLength = kRun.iMaxLength;
            const eC_String kStart = FromUtf16(kRun.eStart == RECORD ? kPlain : Units_t());
            const std::string kUtf8 = Utf8Of(&kStart);
            kOptions.pcText = kUtf8.c_str();
            kOptions.bSingleLine = !kRun.bMultiLine;
            pkKeyed = LoadDialog(
                ScrollDialog(true, [&](StreamFileWriter& kWriter) { EditRecord(kWriter, 5, 10, kOptions); }), true);
            ASSERT_NE(nullptr, pkKeyed);
            m_pkRoot->AddObject(pkKeyed);
            pkKeys = static_cast<CGUIEdit*>(pkKeyed->GetObjectByID(10, false));
            ASSERT_EQ(!kRun.bMultiLine, pkKeys->GetLabel()->IsSingleLine());
        }
        else if (kRun.bKeys)
            pkKeyed = pkKeys = new CGUIEdit(m_pkRoot, 1, 1, 100, 50,
                                            kRun.eStart == CONSTRUCTOR ? FromUtf16(kPlain) : eC_String(""));
        if (pkKeys)
        {
            pkKeys->SetMaxLength(kRun.iMaxLength);
            pkKeys->GetDataPoolConnector()->AddObserver(&m_kReports);
        }
        std::unique_ptr<CGUIEditableText> pkOwn;
        if (kRun.bMultiLine && !kRun.bKeys)
            pkOwn.reset(new CGUIEditableText(m_pkField, eC_String(""), 0, 0, 300, true));
        if (kRun.eStart == CLONE)
        {
            // A copy of a text that holds the start text, its cursor at the end.
            pkOwn->SetTextString(FromUtf16(kPlain));
            pkOwn.reset(static_cast<CGUIEditableText*>(pkOwn->Clone()));
            pkOwn->SetParent(m_pkField);
        }
        CGUIEditableText& kText = kRun.bKeys ? *pkKeys->GetLabel() : kRun.bMultiLine ? *pkOwn : Text();
        Units_t kClipboard;
        // Where the cursor stands in the plain string, and whether it shows at
        // the end of a wrapped line rather than at the next line's start: a text
        // made by a constructor or a record has it at its start, a text set at its
        // end (an edit's cut to its maximum length). No selection.
        if (kRun.bKeys && kRun.eStart == SET)
            kPlain = kPlain.substr(0, uiMax);
        const bool bMade = kRun.eStart == CONSTRUCTOR || kRun.eStart == RECORD;
        PlainCaret_t kCaret = {bMade ? 0 : static_cast<unsigned int>(kPlain.size()), false, 0, false};
        kCaret.Collapse();
        bool bPassword = false;
        kText.SetPasswordMode(false);
        if (kRun.bKeys && kRun.eStart == SET)
            pkKeys->SetTextString(FromUtf16(kPlain));
        else if (kRun.bMultiLine && !kRun.bKeys && kRun.eStart != CLONE)
            kText.SetTextString(FromUtf16(kPlain));
        else if (!kRun.bKeys && !kRun.bMultiLine)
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
            // Runs with Shift move a third of the time more.
            const unsigned int uiKind = kRun.bShift && kDraw.OneIn(3) ? 5 : kDraw.Below(11);
            const Units_t& kPiece = akPieces[kDraw.Below(bFeeds ? cuiPieces : cuiPieces - 2)];
            std::string kEdit;
            bool bReports = !kRun.bMultiLine;
            // The lines the caret moves along, as the text shows them, but for
            // several lines of right-to-left text: its caret's place is its own.
            std::vector<Span_t> kSpans;
            const bool bLines = !kRun.bMultiLine || !kText.IsBidi();
            // A selection is followed on the lines.
            ASSERT_TRUE(bLines || !kRun.bShift);
            if (kRun.bKeys && bLines)
                ASSERT_TRUE(SpansOf(kText, kPlain, kSpans));
            else if (kRun.bKeys)
                kCaret.Place(Offset(kText.GetCursorIndex()));
            // What the bound entries are last told: the text, or a value from the
            // data pool as it came.
            Units_t kReported;
            if (kRun.bKeys && (uiKind <= 2 || (uiKind == 10 && !kDraw.OneIn(3))))
            {
                // A key: one unit of a piece, a line feed refused.
                const Units_t& kFrom = kRun.eTexts == LATIN_WORDS ? akWords[kDraw.Below(cuiWords)] : kPiece;
                const char16_t cUnit = kFrom[kDraw.Below(static_cast<unsigned int>(kFrom.size()))];
                kEdit = "key " + std::to_string(cUnit) + " at " + std::to_string(kCaret.uiCaret);
                pkKeys->DoChar(cUnit, KEYID_NONE, 0);
                // It replaces the selection; without one a full edit refuses it.
                bReports = cUnit >= 32 && (kCaret.HasSelection() || kPlain.size() < uiMax);
                if (bReports)
                {
                    const unsigned int uiFrom = kCaret.From();
                    kPlain.replace(uiFrom, kCaret.To() - uiFrom, 1, cUnit);
                    kCaret.Place(uiFrom + 1);
                }
            }
            else if (kRun.bKeys && uiKind <= 4)
            {
                const bool bBack = uiKind == 4;
                kEdit = std::string(bBack ? "backspace" : "delete") + " at " + std::to_string(kCaret.uiCaret);
                pkKeys->DoKeyDown(bBack ? KEYID_BACKSPACE : KEYID_DELETE, 0);
                // The selection goes, or else the character before or after the caret.
                unsigned int uiFrom = kCaret.From();
                unsigned int uiTo = kCaret.To();
                if (!kCaret.HasSelection() && bBack)
                    uiFrom = uiFrom > 0 ? uiFrom - 1 : 0;
                else if (!kCaret.HasSelection())
                    uiTo = std::min(uiTo + 1, static_cast<unsigned int>(kPlain.size()));
                bReports = uiFrom < uiTo;
                if (bReports)
                {
                    kPlain.erase(uiFrom, uiTo - uiFrom);
                    kCaret.Place(uiFrom);
                }
            }
            else if (kRun.bKeys && uiKind <= 9)
            {
                // The arrows (up and down as left and right), Home and End.
                const GUIKeyIdentifier_t aeMoves[] = {KEYID_LEFT,  KEYID_RIGHT, KEYID_END, KEYID_LEFT, KEYID_HOME,
                                                      KEYID_RIGHT, KEYID_LEFT,  KEYID_UP,  KEYID_DOWN, KEYID_END};
                GUIKeyIdentifier_t eKey = aeMoves[uiKind - 5 + (uiAt % 2) * 5];
                if (kRun.bShift && !kDraw.OneIn(4))
                {
                    // Mostly over a seam of wrapped lines, or to one, where a
                    // selection may hold no character: from the end of a wrapped
                    // line to the next one's start and back.
                    const size_t uiLine = LineOf(kSpans, kCaret.uiCaret, kCaret.bEnd);
                    const bool bAfterWrap = uiLine > 0 && kSpans[uiLine - 1].bWraps &&
                                            kCaret.uiCaret == kSpans[uiLine].uiStart;
                    eKey = kCaret.bEnd ? KEYID_RIGHT : bAfterWrap ? KEYID_LEFT : uiAt % 2 ? KEYID_HOME : KEYID_END;
                }
                const bool bShift = kRun.bShift && kDraw.OneIn(2);
                kEdit = std::string(bShift ? "shift and " : "") + "key " + std::to_string(eKey) + " from " +
                        std::to_string(kCaret.uiCaret) + (kCaret.bEnd ? " at a line's end" : "") +
                        (kCaret.HasSelection() ? " selected from " + std::to_string(kCaret.uiAnchor) : "");
                pkKeys->DoKeyDown(eKey, bShift ? static_cast<unsigned int>(MODIFIER_SHIFT) : 0u);
                bReports = false;
                if (bLines)
                    kCaret.Move(kSpans, eKey, bShift);
                else
                    kCaret.Place(Offset(kText.GetCursorIndex()));
            }
            else if (kRun.bKeys)
            {
                // A new text, set or from the data pool, cut to the maximum length.
                // The text it holds already leaves the caret and the selection.
                const Units_t kNew = RandomText(kDraw, kDraw.Below(60), bFeeds, kRun.eTexts);
                kEdit = "set " + std::to_string(kNew.size());
                const bool bSet = kDraw.OneIn(2);
                if (bSet)
                    pkKeys->SetTextString(FromUtf16(kNew));
                else
                    pkKeys->SetValue(CGUIValue(FromUtf16(kNew), CGUIValue::VALUE_STRING));
                bReports = true;
                if (kNew.substr(0, uiMax) != kPlain)
                {
                    kPlain = kNew.substr(0, uiMax);
                    kCaret.Place(static_cast<unsigned int>(kPlain.size()));
                }
                if (!bSet)
                    kReported = kNew;
            }
            else if (uiKind <= 2)
            {
                // Typed, a key at a time, or pasted.
                kEdit = "insert at " + std::to_string(uiAt);
                const unsigned int uiOffset = Offset(uiAt);
                kText.SetIndexOfWidthList(uiAt);
                if (kRun.bMultiLine)
                    kText.Insert(FromUtf16(kPiece));
                else if (kPiece.size() == 1 && kPiece[0] >= 32)
                    m_pkEdit->DoChar(kPiece[0], KEYID_NONE, 0);
                else
                {
                    kClipboard = kPiece;
                    Clipboard().PutString(FromUtf16(kPiece));
                    m_pkField->DoKeyDown(KEYID_PASTE, 0);
                }
                kPlain.insert(uiOffset, kPiece);
                kCaret.Place(uiOffset + static_cast<unsigned int>(kPiece.size()));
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
                kCaret.Place(uiFrom < uiTo ? uiOffset : Offset(uiAt));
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
                    kCaret.Place(uiFrom);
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
                    kCaret.Place(uiOffset + static_cast<unsigned int>(kClipboard.size()));
                }
            }
            else if (uiKind == 10 && uiLast > 0)
            {
                // A selection of one character or more replaced by a key or a
                // paste, or taken away by backspace or delete.
                const unsigned int uiFrom = std::min(uiAt, uiLast - 1);
                const unsigned int uiEnd = uiFrom + 1 + kDraw.Below(std::min(40u, uiLast - uiFrom));
                // A line feed, which no key types, is pasted.
                unsigned int uiHow = kDraw.Below(4);
                if (uiHow == 0 && kPiece[0] < 32)
                    uiHow = 1;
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
                kCaret.Place(uiOffset + static_cast<unsigned int>(kNew.size()));
            }
            else if (uiKind == 8 && kRun.bPassword)
            {
                bPassword = !bPassword;
                kEdit = bPassword ? "password on" : "password off";
                kText.SetPasswordMode(bPassword);
                bReports = false;
                kCaret.Place(static_cast<unsigned int>(kPlain.size()));
            }
            else
            {
                // A new text, set or from the data pool, now and then across 1024.
                kPlain = RandomText(kDraw, kDraw.OneIn(3) ? 1000 + kDraw.Below(60) : kDraw.Below(40), bFeeds,
                                    kRun.eTexts);
                kEdit = "set " + std::to_string(kPlain.size());
                if (kRun.bMultiLine)
                    kText.SetTextString(FromUtf16(kPlain));
                else if (kDraw.OneIn(2))
                    m_pkEdit->SetTextString(FromUtf16(kPlain));
                else
                    m_pkEdit->SetValue(CGUIValue(FromUtf16(kPlain), CGUIValue::VALUE_STRING));
                kCaret.Place(static_cast<unsigned int>(kPlain.size()));
            }
            SCOPED_TRACE("step " + std::to_string(uiStep) + ": " + kEdit);
            ASSERT_TRUE(SameUnits(kPlain, ToUtf16(kText.GetPassword())));
            // The caret's place, from the lines the keys move along (the offset a
            // selection finds would drop the keys' selection).
            const bool bOnLines = kRun.bKeys && (!kRun.bMultiLine || !kText.IsBidi());
            if (bOnLines)
            {
                ASSERT_TRUE(SpansOf(kText, kPlain, kSpans));
            }
            ASSERT_EQ(kCaret.uiCaret, bOnLines ? OffsetOnLines(kSpans, kText.GetCursorIndex())
                                               : Offset(kText.GetCursorIndex()));
            ASSERT_TRUE(SameUnits(kClipboard, ToUtf16(Clipboard().GetString())));
            if (bReports)
            {
                ASSERT_LT(uiReports, m_kReports.m_kTexts.size());
                ASSERT_TRUE(SameUnits(kReported.empty() ? kPlain : kReported, m_kReports.m_kTexts.back()));
            }
            else
                ASSERT_EQ(uiReports, m_kReports.m_kTexts.size());
            // One position per character typed on one line.
            if (!kRun.bMultiLine)
            {
                ASSERT_EQ(kPlain.size() + 1, kText.GetWidths().GetQuantity());
            }
            // The caret on the line and in the column where it is seen, and the
            // selection: its characters, and its ends where they are seen.
            if (bOnLines)
            {
                const auto Seen = [&](unsigned int uiAt, bool bEnd, unsigned int uiColumn, unsigned int uiLine) {
                    const size_t uiSeen = LineOf(kSpans, uiAt, bEnd);
                    EXPECT_EQ(uiSeen, uiLine);
                    EXPECT_EQ(uiAt - kSpans[uiSeen].uiStart, uiColumn);
                    return uiSeen == uiLine && uiAt - kSpans[uiSeen].uiStart == uiColumn;
                };
                unsigned int uiColumn = 0;
                unsigned int uiLine = 0;
                kText.GetCursorPosition(uiColumn, uiLine);
                ASSERT_TRUE(Seen(kCaret.uiCaret, kCaret.bEnd, uiColumn, uiLine));
                ASSERT_EQ(kCaret.HasSelection(), kText.HasSelection());
                const Units_t kSelected = kPlain.substr(kCaret.From(), kCaret.To() - kCaret.From());
                ASSERT_TRUE(SameUnits(kSelected, ToUtf16(pkKeys->GetSelectedTextString())));
                // Without a selection both ends rest on the caret.
                const bool bCaretFirst = kCaret.uiCaret < kCaret.uiAnchor;
                kText.GetSelectionStart(uiColumn, uiLine);
                ASSERT_TRUE(Seen(kCaret.From(), bCaretFirst ? kCaret.bEnd : kCaret.bAnchorEnd, uiColumn, uiLine));
                kText.GetSelectionEnd(uiColumn, uiLine);
                ASSERT_TRUE(Seen(kCaret.To(), bCaretFirst ? kCaret.bAnchorEnd : kCaret.bEnd, uiColumn, uiLine));
            }
        }
        if (pkKeyed)
        {
            m_pkRoot->RemoveObject(pkKeyed);
            delete pkKeyed;
        }
    }
}
}  // namespace typed_text
