#include "Include/Core/Control/GUIEdit.h"
#include "Include/Core/Control/GUIEditableText.h"
#include "controls/ArabicUTFConverter.h"
#include "controls/GUIBiDiHelper.h"

#include "tests/support/BidiSwitch.h"
#include "tests/support/DisplayForms.h"
#include "tests/support/RandomDraw.h"
#include "tests/support/StringText.h"
#include "tests/support/TextFixture.h"
#include "wrappers/FntWrap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// An edit of a multi-line editable text re-breaks only the lines it reaches and
// keeps the rest of its line table. Whatever it did, the text must then show what
// a text freshly made of the same string and width shows: the same lines, entries,
// line positions, cursor and sizes. These tests drive random edits of every kind
// and compare after each one.
namespace edit_property
{
typedef std::u16string Units_t;

const char16_t AR = 0x0628;   // an Arabic letter that joins both sides
const char16_t AR2 = 0x0645;  // another one; neither forms a ligature

// The text in one byte a character: the two Arabic letters as B and M, a line
// feed as |.
std::string Printable(const Units_t& kUnits)
{
    std::string kResult;
    for (const char16_t c : kUnits)
        if (c == AR)
            kResult += "B";
        else if (c == AR2)
            kResult += "M";
        else if (c == 0x0644)
            kResult += "L";
        else if (c == 0x0627)
            kResult += "A";
        else if (c == '\n')
            kResult += "|";
        else if (c < 128)
            kResult += static_cast<char>(c);
        else
            kResult += "?";
    return kResult;
}

std::string Number(float fValue)
{
    return std::to_string(fValue);
}

// A line's place in the logical text and among the position indices.
struct Span_t
{
    unsigned int uiStart;
    unsigned int uiLength;
    unsigned int uiParagraphEnd;  // its line feed, or the text's end
    unsigned int uiFirstIndex;
};

// A string offset's position index (on the last line starting at or before
// it, bToIndex), or a position index's string offset.
unsigned int Convert(const std::vector<Span_t>& kSpans, unsigned int uiValue, bool bToIndex)
{
    const auto From = [bToIndex](const Span_t& kSpan) { return bToIndex ? kSpan.uiStart : kSpan.uiFirstIndex; };
    size_t k = 0;
    while (k + 1 < kSpans.size() && From(kSpans[k + 1]) <= uiValue)
        ++k;
    const unsigned int uiColumn = uiValue - From(kSpans[k]);
    return (bToIndex ? kSpans[k].uiFirstIndex : kSpans[k].uiStart) +
           (uiColumn < kSpans[k].uiLength ? uiColumn : kSpans[k].uiLength);
}

unsigned int IndexOfOffset(const std::vector<Span_t>& kSpans, unsigned int uiOffset)
{
    return Convert(kSpans, uiOffset, true);
}

unsigned int OffsetOfIndex(const std::vector<Span_t>& kSpans, unsigned int uiIndex)
{
    return Convert(kSpans, uiIndex, false);
}

// How many characters from uiStart fit one after the other into fWidth on the
// fixture's font (10 pixels each, "ab" kerned by -3), up to uiEnd.
unsigned int FitsFrom(const Units_t& kString, unsigned int uiStart, unsigned int uiEnd, float fWidth)
{
    float fPen = 0.0f;
    for (unsigned int n = 1; uiStart + n <= uiEnd; ++n)
    {
        fPen += 10.0f;
        if (n > 1 && kString[uiStart + n - 2] == 'a' && kString[uiStart + n - 1] == 'b')
            fPen -= 3.0f;
        if (fPen > fWidth)
            return n - 1;
    }
    return uiEnd - uiStart;
}

// The selected text between two position indices, the selection left collapsed
// on the cursor.
Units_t Between(CGUIEditableText& kText, unsigned int uiStart, unsigned int uiEnd)
{
    const unsigned int uiCursor = kText.GetCursorIndex();
    kText.SetSelection(uiStart, uiEnd);
    const Units_t kSelected = ToUtf16(kText.GetSelectedText());
    kText.SetIndexOfWidthList(uiCursor);
    return kSelected;
}

// What a line shows of itself and its positions: its text and size, its first
// and last position index, the cursor's line and column at the last and its
// rectangle at both, and the logical text from its start to the next line's
// (its own, and the line feed after it where its paragraph ends).
struct LineView_t
{
    Units_t kText;
    float fWidth;
    float fHeight;
    unsigned int uiFirst;
    unsigned int uiLast;
    unsigned int uiEndColumn;
    unsigned int uiEndLine;
    CGUIRect kFirstRect;
    CGUIRect kLastRect;
    Units_t kHolds;
};

// Everything the text shows of its layout, positions and sizes.
struct View_t
{
    Units_t kShown;
    unsigned int uiCursor;
    unsigned int uiColumn;
    unsigned int uiLine;
    CGUIRect kCursorRect;
    float fRequiredWidth;
    float fRequiredHeight;
    float fBoxWidth;
    float fBoxHeight;
    bool bCut;
    std::vector<LineView_t> kLines;
    std::vector<float> kEntries;
};

std::string RectOf(const CGUIRect& kRect)
{
    return "(" + Number(kRect.GetX1()) + "," + Number(kRect.GetY1()) + "," + Number(kRect.GetX2()) + "," +
           Number(kRect.GetY2()) + ")";
}

std::string Describe(const LineView_t& kLine)
{
    return "[" + Printable(kLine.kText) + "] " + Number(kLine.fWidth) + "x" + Number(kLine.fHeight) + " indices " +
           std::to_string(kLine.uiFirst) + ".." + std::to_string(kLine.uiLast) + " end at " +
           std::to_string(kLine.uiEndColumn) + "," + std::to_string(kLine.uiEndLine) + " rects " +
           RectOf(kLine.kFirstRect) + RectOf(kLine.kLastRect) + " holds [" + Printable(kLine.kHolds) + "]";
}

std::string Describe(const View_t& kView)
{
    std::string kResult = "shown [" + Printable(kView.kShown) + "] cursor " + std::to_string(kView.uiCursor) +
                          " at " + std::to_string(kView.uiColumn) + "," + std::to_string(kView.uiLine) + " " +
                          RectOf(kView.kCursorRect) + " required " + Number(kView.fRequiredWidth) + "x" +
                          Number(kView.fRequiredHeight) + " box " + Number(kView.fBoxWidth) + "x" +
                          Number(kView.fBoxHeight) + " cut " + std::to_string(kView.bCut) + "\n";
    for (size_t k = 0; k < kView.kLines.size(); ++k)
        kResult += "line " + std::to_string(k) + " " + Describe(kView.kLines[k]) + "\n";
    kResult += "entries";
    for (const float fEntry : kView.kEntries)
        kResult += " " + Number(fEntry);
    return kResult;
}

bool SameRect(const CGUIRect& kA, const CGUIRect& kB)
{
    return kA.GetX1() == kB.GetX1() && kA.GetY1() == kB.GetY1() && kA.GetX2() == kB.GetX2() &&
           kA.GetY2() == kB.GetY2();
}

bool operator==(const LineView_t& kA, const LineView_t& kB)
{
    return kA.kText == kB.kText && kA.fWidth == kB.fWidth && kA.fHeight == kB.fHeight && kA.uiFirst == kB.uiFirst &&
           kA.uiLast == kB.uiLast && kA.uiEndColumn == kB.uiEndColumn && kA.uiEndLine == kB.uiEndLine &&
           SameRect(kA.kFirstRect, kB.kFirstRect) && SameRect(kA.kLastRect, kB.kLastRect) && kA.kHolds == kB.kHolds;
}

// The same view, or the first line or field where they part, with both whole.
testing::AssertionResult SameView(const View_t& kPlain, const View_t& kEdited)
{
    std::string kWhere;
    if (kPlain.kShown != kEdited.kShown)
        kWhere = "the shown text";
    else if (kPlain.uiCursor != kEdited.uiCursor || kPlain.uiColumn != kEdited.uiColumn ||
             kPlain.uiLine != kEdited.uiLine || !SameRect(kPlain.kCursorRect, kEdited.kCursorRect))
        kWhere = "the cursor";
    else if (kPlain.fRequiredWidth != kEdited.fRequiredWidth || kPlain.fRequiredHeight != kEdited.fRequiredHeight ||
             kPlain.fBoxWidth != kEdited.fBoxWidth || kPlain.fBoxHeight != kEdited.fBoxHeight ||
             kPlain.bCut != kEdited.bCut)
        kWhere = "the sizes";
    else if (kPlain.kLines.size() != kEdited.kLines.size())
        kWhere = "the number of lines";
    else if (kPlain.kEntries != kEdited.kEntries)
        kWhere = "the entries";
    for (size_t k = 0; kWhere.empty() && k < kPlain.kLines.size(); ++k)
        if (!(kPlain.kLines[k] == kEdited.kLines[k]))
            kWhere = "line " + std::to_string(k) + ": " + Describe(kPlain.kLines[k]) + " against " +
                     Describe(kEdited.kLines[k]);
    if (kWhere.empty())
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "differs in " << kWhere << "\nfresh:\n"
                                       << Describe(kPlain) << "\nedited:\n"
                                       << Describe(kEdited);
}

// The view of a text; its cursor is put back where it stood.
View_t ViewOf(CGUIEditableText& kText)
{
    View_t kView;
    kView.kShown = ToUtf16(kText.GetText());
    kView.uiCursor = kText.GetCursorIndex();
    kText.GetCursorPosition(kView.uiColumn, kView.uiLine);
    kView.kCursorRect = kText.GetCursorAbsRect();
    kText.GetRequiredTextSpace(kView.fRequiredWidth, kView.fRequiredHeight);
    kView.fBoxWidth = kText.GetTextWidth();
    kView.fBoxHeight = kText.GetTextHeight();
    kView.bCut = kText.IsTextCut();
    kView.kLines.reserve(kText.GetLines().GetQuantity());
    unsigned int k = 0;
    for (const ListNode<CGUIText::ExtendedString_t>* pkLine = kText.GetLines().GetFirstNode(); pkLine;
         pkLine = pkLine->pNext, ++k)
    {
        LineView_t kLine;
        kLine.kText = ToUtf16(pkLine->value.kString);
        kLine.fWidth = pkLine->value.fWidth;
        kLine.fHeight = pkLine->value.fHeight;
        kText.SetCursorPosition(0, k);
        kLine.uiFirst = kText.GetCursorIndex();
        kLine.kFirstRect = kText.GetCursorAbsRect();
        kText.SetCursorPosition(0xFFFF, k);
        kLine.uiLast = kText.GetCursorIndex();
        kText.GetCursorPosition(kLine.uiEndColumn, kLine.uiEndLine);
        kLine.kLastRect = kText.GetCursorAbsRect();
        kView.kLines.push_back(kLine);
    }
    const unsigned int uiLast = kText.GetWidths().GetQuantity() - 1;
    for (size_t i = 0; i < kView.kLines.size(); ++i)
        kView.kLines[i].kHolds =
            Between(kText, kView.kLines[i].uiFirst, i + 1 < kView.kLines.size() ? kView.kLines[i + 1].uiFirst : uiLast);
    for (const ListNode<float>* pkEntry = kText.GetWidths().GetFirstNode(); pkEntry; pkEntry = pkEntry->pNext)
        kView.kEntries.push_back(pkEntry->value);
    kText.SetIndexOfWidthList(kView.uiCursor);
    return kView;
}

// The lines' places in the logical text, from what the text shows: each line
// holds the text up to the next line's start. False when the lines do not hold
// the text, in order and whole; with bShownIsLogical each line must also show
// what it holds.
bool SpansOf(const View_t& kView, const Units_t& kString, bool bShownIsLogical, std::vector<Span_t>& kSpans)
{
    kSpans.clear();
    unsigned int uiPos = 0;
    const unsigned int uiLength = static_cast<unsigned int>(kString.size());
    for (const LineView_t& kLine : kView.kLines)
    {
        if (kString.compare(uiPos, kLine.kHolds.size(), kLine.kHolds) != 0 || kLine.uiLast < kLine.uiFirst)
            return false;
        Span_t kSpan = {uiPos, kLine.uiLast - kLine.uiFirst, uiLength, kLine.uiFirst};
        const size_t uiFeed = kString.find(u'\n', uiPos);
        if (uiFeed != Units_t::npos)
            kSpan.uiParagraphEnd = static_cast<unsigned int>(uiFeed);
        if (bShownIsLogical && kString.compare(uiPos, kLine.kText.size(), kLine.kText) != 0)
            return false;
        uiPos += static_cast<unsigned int>(kLine.kHolds.size());
        kSpans.push_back(kSpan);
    }
    return uiPos == uiLength && !kSpans.empty();
}

// The logical text, as the selection of everything gives it.
Units_t Logical(CGUIEditableText& kText)
{
    return Between(kText, 0, kText.GetWidths().GetQuantity() - 1);
}

// Start texts: words of 1 to 9 letters (and now and then one wider than most
// lines), blanks sometimes doubled, a paragraph or an empty one now and then.
Units_t Words(RandomDraw& kDraw, unsigned int uiWords, bool bRightToLeft)
{
    Units_t kText;
    for (unsigned int w = 0; w < uiWords; ++w)
    {
        if (w > 0)
        {
            const unsigned int uiKind = kDraw.Below(16);
            kText += uiKind == 0 ? u"\n" : uiKind == 1 ? u"\n\n" : uiKind == 2 ? u"  " : u" ";
        }
        const unsigned int uiLetters = kDraw.OneIn(12) ? 12 + kDraw.Below(20) : 1 + kDraw.Below(9);
        const bool bLatin = !bRightToLeft || kDraw.OneIn(4);
        for (unsigned int i = 0; i < uiLetters; ++i)
            kText += bLatin ? static_cast<char16_t>("abcdefgh"[kDraw.Below(8)]) : (kDraw.OneIn(2) ? AR : AR2);
    }
    return kText;
}

// The fixture's font without the record of its calls, which would cost most of
// the run here: the same widths and kerning.
class QuietFntWrap : public RecordingFntWrap
{
public:
    void RequiredSpace(const eC_String* pkText, float& fWidth, float& fHeight) override
    {
        fWidth = 0.0f;
        fHeight = m_fHeight;
        if (!pkText)
            return;
        const unsigned short* pusUnits = pkText->GetInternalUTF16();
        const unsigned int uiLength = pkText->GetLength();
        fWidth = m_fCharWidth * static_cast<float>(uiLength);
        for (unsigned int i = 1; pusUnits && m_kKerningPair.size() == 2 && i < uiLength; ++i)
            if (pusUnits[i - 1] == static_cast<unsigned char>(m_kKerningPair[0]) &&
                pusUnits[i] == static_cast<unsigned char>(m_kKerningPair[1]))
                fWidth += m_fKerning;
    }
};

// What one random run edits: a text of the width, left-to-right (with the
// password mask shown instead of the characters, or not) or bidirectional.
struct Run_t
{
    float fWidth;
    bool bPassword;
    bool bBidi;
};

// The pieces typed or pasted.
const Units_t akLatinPieces[] = {u"x", u" ", u"ab", u"\n", u"abc def", u"  ", u"abcdefghabcdefghabcdefgh",
                                 u"\n\nab", u"ab cd\nef gh\n\nij", u"b a", u"  ab", u"abababab ab"};
const Units_t akBidiPieces[] = {{AR},
                                {AR2, AR},
                                u" ",
                                u"\n",
                                u"ab",
                                {AR, AR, ' ', AR2},
                                {AR, ' ', 'a', 'b', 'c', ' ', AR2},
                                Units_t(25, AR2),
                                {'\n', '\n', AR},
                                {AR, ' ', AR2, '\n', 'a', 'b', ' ', AR, '\n', '\n', AR2},
                                u"  ",
                                {' ', ' ', AR}};

// Every character is 10 pixels wide and 12 high (TextFixture), "ab" 17 together.
class GUIEditableTextProperty : public TextFixture
{
protected:
    void SetUp() override
    {
        TextFixture::SetUp();
        m_pkFnt->m_kKerningPair = "ab";
        m_pkFnt->m_fKerning = -3.0f;
    }

    RecordingFntWrap* MakeFntWrap() override { return new QuietFntWrap(); }

    void TearDown() override
    {
        m_pkPlain.reset();
        m_pkEdited.reset();
        TextFixture::TearDown();
    }

    // A text freshly made of the string, in the width: laid out whole. A
    // bidirectional one is set as the editing sets it, a paragraph at a time in
    // its display order.
    CGUIEditableText* Fresh(const Units_t& kString, float fWidth)
    {
        const bool bArabic = kString.find(AR) != Units_t::npos || kString.find(AR2) != Units_t::npos;
        CGUIEditableText* pkText =
            new CGUIEditableText(m_pkHolder, bArabic ? eC_String("") : FromUtf16(kString), 0, 0, fWidth, true);
        if (bArabic)
            pkText->SetTextString(FromUtf16(kString));
        return pkText;
    }

    // Makes the plain text of the string and its view, with the cursor at the
    // offset (after an edit's characters: at a seam, on the next line), and the
    // lines' places.
    void MakePlain(const Units_t& kString, const Run_t& kRun, unsigned int uiCursorOffset, View_t& kView,
                   std::vector<Span_t>& kSpans)
    {
        m_pkPlain.reset(Fresh(kString, kRun.fWidth));
        kView = ViewOf(*m_pkPlain);
        ASSERT_TRUE(SpansOf(kView, kString, !kRun.bBidi, kSpans)) << Printable(kString) << "\n" << Describe(kView);
        m_pkPlain->SetIndexOfWidthList(IndexOfOffset(kSpans, uiCursorOffset));
        kView.uiCursor = m_pkPlain->GetCursorIndex();
        m_pkPlain->GetCursorPosition(kView.uiColumn, kView.uiLine);
        kView.kCursorRect = m_pkPlain->GetCursorAbsRect();
    }

    // One run of random edits from a text of uiWords words; counts the edits
    // that move a line's halving answer.
    void EditAtRandom(const Run_t& kRun, RandomDraw& kDraw, unsigned int uiWords, unsigned int& uiHalvingEdits)
    {
        const BidiSwitch kSwitch(kRun.bBidi);
        m_pkHolder->SetWidth(kRun.fWidth);
        // The characters typed, and the string the positions count: the masks in
        // password mode, the logical text of bidirectional text.
        Units_t kTyped = Words(kDraw, uiWords, kRun.bBidi);
        const auto Counted = [&kRun](const Units_t& kText) {
            return kRun.bPassword ? Units_t(kText.size(), u'*') : kText;
        };
        Units_t kString = Counted(kTyped);
        if (kRun.bPassword)
        {
            m_pkEdited.reset(new CGUIEditableText(m_pkHolder, eC_String(""), 0, 0, kRun.fWidth, true));
            m_pkEdited->SetPasswordMode(true);
            m_pkEdited->Insert(FromUtf16(kTyped));
        }
        else
            m_pkEdited.reset(Fresh(kString, kRun.fWidth));
        unsigned int uiCursorOffset = static_cast<unsigned int>(kString.size());
        View_t kPlain;
        std::vector<Span_t> kSpans;
        ASSERT_NO_FATAL_FAILURE(MakePlain(kString, kRun, uiCursorOffset, kPlain, kSpans));
        m_pkEdited->SetIndexOfWidthList(kPlain.uiCursor);
        for (unsigned int uiStep = 0; uiStep < 20; ++uiStep)
        {
            const unsigned int uiLast = m_pkPlain->GetWidths().GetQuantity() - 1;
            const unsigned int uiLines = static_cast<unsigned int>(kSpans.size());
            const auto Offset = [&kSpans](unsigned int uiIndex) { return OffsetOfIndex(kSpans, uiIndex); };
            const auto Splice = [&](unsigned int uiFrom, unsigned int uiTo, const Units_t& kInserted) {
                kTyped = kTyped.substr(0, uiFrom) + kInserted + kTyped.substr(uiTo);
                kString = Counted(kTyped);
                uiCursorOffset = uiFrom + static_cast<unsigned int>(kInserted.size());
            };
            const Units_t& kPiece = kRun.bBidi ? akBidiPieces[kDraw.Below(sizeof(akBidiPieces) / sizeof(Units_t))]
                                               : akLatinPieces[kDraw.Below(sizeof(akLatinPieces) / sizeof(Units_t))];
            // A text of more than a few dozen lines only grows the cost: it is cut
            // back then. The halving answers are those of left-to-right text.
            unsigned int uiKind = uiLines > 30 ? 3 : kDraw.Below(8);
            if (uiKind == 7 && kRun.bBidi)
                uiKind = 0;
            std::string kEdit;
            if (uiKind <= 1)
            {
                const unsigned int uiAt = kDraw.Below(uiLast + 1);
                kEdit = "type [" + Printable(kPiece) + "] at " + std::to_string(uiAt);
                m_pkEdited->SetIndexOfWidthList(uiAt);
                m_pkEdited->Insert(FromUtf16(kPiece));
                Splice(Offset(uiAt), Offset(uiAt), kPiece);
            }
            else if (uiKind == 2)
            {
                const unsigned int uiLine = kDraw.Below(uiLines);
                const Units_t kBlanks = kDraw.OneIn(2) ? u" " : u"  ";
                kEdit = "blanks at the start of line " + std::to_string(uiLine);
                m_pkEdited->SetCursorPosition(0, uiLine);
                m_pkEdited->Insert(FromUtf16(kBlanks));
                Splice(kSpans[uiLine].uiStart, kSpans[uiLine].uiStart, kBlanks);
            }
            else if (uiKind == 3)
            {
                const unsigned int uiAt = kDraw.Below(uiLast + 1);
                const unsigned int uiMost = uiLines > 30 ? 60 : 15;
                const unsigned int uiEnd = uiAt + kDraw.Below(uiLast - uiAt + 1 < uiMost ? uiLast - uiAt + 1 : uiMost);
                kEdit = "remove " + std::to_string(uiAt) + ".." + std::to_string(uiEnd);
                m_pkEdited->RemoveString(uiAt, uiEnd);
                if (uiAt < uiEnd)
                    Splice(Offset(uiAt), Offset(uiEnd), Units_t());
            }
            else if (uiKind == 4)
            {
                // By column and line, beyond a line's end or the last line too.
                const unsigned int uiLine = kDraw.Below(uiLines + 1);
                const unsigned int uiEndLine = uiLine + kDraw.Below(3);
                const unsigned int uiColumn = kDraw.Below(12);
                const unsigned int uiEndColumn = kDraw.Below(12);
                kEdit = "delete " + std::to_string(uiColumn) + "," + std::to_string(uiLine) + " to " +
                        std::to_string(uiEndColumn) + "," + std::to_string(uiEndLine);
                const auto Index = [&](unsigned int uiC, unsigned int uiL) {
                    if (uiL >= uiLines)
                        return uiLast;
                    return kSpans[uiL].uiFirstIndex + (uiC < kSpans[uiL].uiLength ? uiC : kSpans[uiL].uiLength);
                };
                const unsigned int uiFrom = Index(uiColumn, uiLine);
                const unsigned int uiTo = Index(uiEndColumn, uiEndLine);
                m_pkEdited->Delete(uiColumn, uiEndColumn, uiLine, uiEndLine);
                if (uiFrom < uiTo)
                    Splice(Offset(uiFrom), Offset(uiTo), Units_t());
            }
            else if (uiKind == 5)
            {
                // A selection typed over, as an edit field replaces it.
                const unsigned int uiAt = kDraw.Below(uiLast + 1);
                const unsigned int uiEnd = uiAt + kDraw.Below(uiLast - uiAt + 1 < 30 ? uiLast - uiAt + 1 : 30);
                kEdit = "replace " + std::to_string(uiAt) + ".." + std::to_string(uiEnd) + " by [" +
                        Printable(kPiece) + "]";
                m_pkEdited->SetIndexOfWidthList(uiEnd);
                m_pkEdited->SetSelection(uiAt, uiEnd);
                m_pkEdited->DeleteSelection();
                m_pkEdited->Insert(FromUtf16(kPiece));
                Splice(Offset(uiAt), Offset(uiEnd), kPiece);
            }
            else
            {
                // A paragraph's length changed behind one of its lines (one that
                // starts with a blank, when there is one, now and then), at the
                // paragraph's end, by as little as moves the search's answer for
                // that line where some amount does.
                unsigned int uiLine = kDraw.Below(uiLines);
                for (unsigned int k = 0; k < uiLines && kDraw.OneIn(2); ++k)
                    if (kSpans[k].uiLength > 0 && kString[kSpans[k].uiStart] == ' ')
                        uiLine = k;
                const Span_t& kSpan = kSpans[uiLine];
                const unsigned int uiRest = kSpan.uiParagraphEnd - kSpan.uiStart;
                const unsigned int uiFits = FitsFrom(kString, kSpan.uiStart, kSpan.uiParagraphEnd, kRun.fWidth);
                const unsigned int uiAnswer = CFntWrap::FittingNumCharsFor(uiRest, uiFits);
                const bool bGrow = kDraw.OneIn(2);
                unsigned int uiBy = 0;
                for (unsigned int d = 1; d <= 24 && uiBy == 0; ++d)
                {
                    if (bGrow && CFntWrap::FittingNumCharsFor(uiRest + d, uiFits) != uiAnswer)
                        uiBy = d;
                    // Only what lies behind what the line's break looked at.
                    if (!bGrow && uiFits + 1 + d <= uiRest &&
                        CFntWrap::FittingNumCharsFor(uiRest - d, uiFits) != uiAnswer)
                        uiBy = d;
                }
                if (uiBy == 0)
                    uiBy = 1 + kDraw.Below(3);
                else
                    ++uiHalvingEdits;
                const unsigned int uiEnd = kSpan.uiParagraphEnd;
                kEdit = (bGrow ? "grow" : "shrink") + std::string(" the paragraph of line ") + std::to_string(uiLine) +
                        " by " + std::to_string(uiBy);
                if (bGrow)
                {
                    Units_t kLetters;
                    for (unsigned int i = 0; i < uiBy; ++i)
                        kLetters += static_cast<char16_t>("cdefgh"[kDraw.Below(6)]);
                    m_pkEdited->SetIndexOfWidthList(IndexOfOffset(kSpans, uiEnd));
                    m_pkEdited->Insert(FromUtf16(kLetters));
                    Splice(uiEnd, uiEnd, kLetters);
                }
                else if (uiBy <= uiEnd - kSpan.uiStart)
                {
                    m_pkEdited->RemoveString(IndexOfOffset(kSpans, uiEnd - uiBy), IndexOfOffset(kSpans, uiEnd));
                    Splice(uiEnd - uiBy, uiEnd, Units_t());
                }
            }
            SCOPED_TRACE("step " + std::to_string(uiStep) + ": " + kEdit + " giving [" + Printable(kString) + "]");
            if (kRun.bBidi)
            {
                ASSERT_EQ(Printable(kString), Printable(Logical(*m_pkEdited)));
            }
            else
            {
                ASSERT_EQ(Printable(kString), Printable(ToUtf16(m_pkEdited->GetText())));
            }
            if (kRun.bPassword)
            {
                ASSERT_EQ(Printable(kTyped), Printable(ToUtf16(m_pkEdited->GetPassword())));
            }
            ASSERT_NO_FATAL_FAILURE(MakePlain(kString, kRun, uiCursorOffset, kPlain, kSpans));
            ASSERT_TRUE(SameView(kPlain, ViewOf(*m_pkEdited)));
        }
    }

    // Each run from texts of every seed; returns the edits that moved a line's
    // halving answer.
    unsigned int EditAtRandom(const std::vector<Run_t>& kRuns)
    {
        unsigned int uiHalvingEdits = 0;
        for (const Run_t& kRun : kRuns)
            for (const uint32_t uiSeed : {1u, 2u, 3u, 4u})
            {
                SCOPED_TRACE("width " + Number(kRun.fWidth) + (kRun.bPassword ? " password" : "") + " seed " +
                             std::to_string(uiSeed));
                RandomDraw kDraw(uiSeed * 7919u + static_cast<uint32_t>(kRun.fWidth));
                // From no words to texts of a few dozen lines, so that one, two
                // and three lines come about too. Bidirectional text, which
                // every edit orders and measures again whole, has fewer.
                const unsigned int uiMany = 3 + static_cast<unsigned int>(kRun.fWidth) / (kRun.bBidi ? 16 : 8);
                const unsigned int uiWords =
                    uiSeed == 1 ? kDraw.Below(4) : uiSeed == 2 ? 8 : uiMany + kDraw.Below(uiMany);
                EditAtRandom(kRun, kDraw, uiWords, uiHalvingEdits);
                if (HasFatalFailure())
                    break;
            }
        return uiHalvingEdits;
    }

    std::unique_ptr<CGUIEditableText> m_pkEdited;
    std::unique_ptr<CGUIEditableText> m_pkPlain;
};

// Random edits of every kind, over many seeds and widths, each compared with a
// text made fresh of the result. The widths put the exact fits of one, two and
// more characters at the limit, one below and one above; long words cross
// lines, so that a line's break is where the search by halving stops, which
// depends on how long the rest of its paragraph is. Some edits change a
// paragraph's length behind one of its lines by just enough to move that answer.
TEST_F(GUIEditableTextProperty, RandomEditsShowWhatAFreshLayoutShows)
{
    std::vector<Run_t> kRuns;
    for (const float fWidth : {9.0f, 10.0f, 19.0f, 20.0f, 21.0f, 30.0f, 50.0f, 63.0f, 70.0f, 99.0f, 100.0f, 101.0f,
                               180.0f})
        kRuns.push_back({fWidth, false, false});
    // All masks: no blank to break at, every break is the search's answer.
    for (const float fWidth : {20.0f, 41.0f, 70.0f, 120.0f})
        kRuns.push_back({fWidth, true, false});
    const unsigned int uiHalvingEdits = EditAtRandom(kRuns);
    // The edits that move a line's halving answer came about often enough.
    EXPECT_LT(50u, uiHalvingEdits);
}

// The same for right-to-left paragraphs, some with left-to-right words: their
// lines are taken from each paragraph's end of the shown string and hold its
// logical text in order.
TEST_F(GUIEditableTextProperty, RandomEditsOfRightToLeftTextShowWhatAFreshLayoutShows)
{
    EditAtRandom({{30.0f, false, true}, {100.0f, false, true}});
}

// After an edit the text reports the height of its lines: the blank's height
// and a line height for each further line as the height it requires, a line
// height per line as its box. At one, two and three lines, reached by typing or
// removing from fewer or more, with a line spacing that sets the line height
// apart from the blank's; the edited text and one made fresh of its string.
TEST_F(GUIEditableTextProperty, EditsReportTheHeightOfTheirLines)
{
    // Six characters to a line.
    m_pkHolder->SetWidth(60);
    const struct
    {
        const char* pcName;
        const char* pcStart;
        unsigned int uiColumn, uiLine;  // where the edit starts
        const char* pcInsert;           // or, when null, a removal up to the end position
        unsigned int uiEndColumn, uiEndLine;
        unsigned int uiLines;  // after the edit
    } ckCases[] = {
        {"one line stays one", "cd ef", 1, 0, "x", 0, 0, 1},
        {"one line grows to two", "cd ef", 5, 0, " gh", 0, 0, 2},
        {"a line feed makes two", "cd ef", 2, 0, "\n", 0, 0, 2},
        {"two lines stay two", "cd ef gh", 1, 1, "x", 0, 0, 2},
        {"three lines shrink to two", "cd ef gh ij kl", 0, 1, nullptr, 0, 2, 2},
        {"two paragraphs of three lines join into two", "cd\nef\ngh", 2, 0, nullptr, 0, 1, 2},
        {"two lines grow to three", "cd ef gh", 2, 1, " ij kl", 0, 0, 3},
        {"two lines shrink to one", "cd ef gh", 2, 0, nullptr, 2, 1, 1},
        {"everything removed leaves one empty line", "cd ef gh", 0, 0, nullptr, 9, 9, 1},
    };
    for (const float fSpacing : {1.0f, 1.5f})
        for (const auto& kCase : ckCases)
        {
            SCOPED_TRACE(std::string(kCase.pcName) + " spacing " + Number(fSpacing));
            CGUIEditableText kEdited(m_pkHolder, eC_String(kCase.pcStart), 0, 0, 60, true);
            // Laid out with the spacing before the edit, which then re-breaks
            // only the lines it reaches.
            kEdited.SetLineSpacing(fSpacing);
            kEdited.SetFont(4);
            kEdited.SetCursorPosition(kCase.uiColumn, kCase.uiLine);
            if (kCase.pcInsert)
                kEdited.Insert(kCase.pcInsert);
            else
                kEdited.Delete(kCase.uiColumn, kCase.uiEndColumn, kCase.uiLine, kCase.uiEndLine);
            CGUIEditableText kFresh(m_pkHolder, kEdited.GetText(), 0, 0, 60, true);
            kFresh.SetLineSpacing(fSpacing);
            kFresh.SetFont(4);
            for (CGUIEditableText* pkText : {&kEdited, &kFresh})
            {
                SCOPED_TRACE(pkText == &kEdited ? "edited" : "fresh");
                ASSERT_EQ(kCase.uiLines, pkText->GetLines().GetQuantity());
                float fWidth = 0.0f;
                float fHeight = 0.0f;
                pkText->GetRequiredTextSpace(fWidth, fHeight);
                const float fLines = static_cast<float>(kCase.uiLines);
                EXPECT_EQ(12.0f + (fLines - 1.0f) * 12.0f * fSpacing, fHeight);
                EXPECT_EQ(fLines * 12.0f * fSpacing, pkText->GetTextHeight());
            }
        }
    m_pkHolder->SetWidth(200);
}

// Right-to-left paragraphs of several lines followed by more paragraphs: the
// lines are taken from the end of each paragraph's shown string, and its last
// line (at the shown string's start) takes exactly what is left of it. Each
// line holds its part of the logical text, up to the next line's start (the
// line feed with the part that ends a paragraph); the positions of a line's end
// lie on it, 10 pixels a letter from the box's right edge (x 300); typing at the
// end of a paragraph's last line adds to that paragraph.
TEST_F(GUIEditableTextProperty, TheLastLineOfARightToLeftParagraphEndsIt)
{
    const BidiSwitch kSwitch(true);
    const struct
    {
        const char* pcName;
        Units_t kText;
        std::vector<Units_t> kHolds;
        unsigned int uiTypeAtLine;  // the end of this line
    } kCases[] = {
        {"a word longer than a line, then a paragraph",
         Units_t(25, AR) + u"\n" + Units_t(3, AR2),
         {Units_t(20, AR), Units_t(5, AR) + u"\n", Units_t(3, AR2)},
         1},
        {"two words, the first ending the line with its blank, then a paragraph",
         Units_t(19, AR) + u" " + Units_t(5, AR2) + u"\n" + Units_t(2, AR),
         {Units_t(19, AR) + u" ", Units_t(5, AR2) + u"\n", Units_t(2, AR)},
         1},
        {"a last line of one letter between two paragraphs",
         Units_t(2, AR2) + u"\n" + Units_t(21, AR) + u"\n" + Units_t(4, AR2),
         {Units_t(2, AR2) + u"\n", Units_t(20, AR), Units_t(1, AR) + u"\n", Units_t(4, AR2)},
         2},
        // The blank that starts what is left of the paragraph would be a line
        // of itself: the line is cut where the letters fit instead.
        {"a line that would be a blank alone",
         Units_t(20, AR) + u" " + Units_t(25, AR2) + u"\n" + Units_t(1, AR),
         {Units_t(20, AR), u" " + Units_t(19, AR2), Units_t(6, AR2) + u"\n", Units_t(1, AR)},
         2},
        {"an empty paragraph after",
         Units_t(22, AR) + u"\n\n" + Units_t(1, AR2),
         {Units_t(20, AR), Units_t(2, AR) + u"\n", u"\n", Units_t(1, AR2)},
         1},
    };
    for (const auto& kCase : kCases)
    {
        SCOPED_TRACE(kCase.pcName);
        m_pkEdited.reset(Fresh(kCase.kText, 200.0f));
        ASSERT_TRUE(m_pkEdited->IsBidi());
        const View_t kView = ViewOf(*m_pkEdited);
        ASSERT_EQ(kCase.kHolds.size(), kView.kLines.size()) << Describe(kView);
        unsigned int uiOffset = 0;
        unsigned int uiTypeAt = 0;
        for (unsigned int k = 0; k < kView.kLines.size(); ++k)
        {
            SCOPED_TRACE(k);
            const LineView_t& kLine = kView.kLines[k];
            EXPECT_EQ(Printable(kCase.kHolds[k]), Printable(kLine.kHolds));
            // The letters of the line, without the line feed after it.
            const unsigned int uiLength = static_cast<unsigned int>(
                kCase.kHolds[k].size() - (!kCase.kHolds[k].empty() && kCase.kHolds[k].back() == '\n' ? 1 : 0));
            EXPECT_EQ(uiLength, kLine.uiLast - kLine.uiFirst);
            EXPECT_EQ(uiLength, kLine.uiEndColumn);
            EXPECT_EQ(k, kLine.uiEndLine);
            EXPECT_EQ(299.0f - 10.0f * static_cast<float>(uiLength), kLine.kLastRect.GetX1());
            EXPECT_EQ(50.0f + 12.0f * static_cast<float>(k), kLine.kLastRect.GetY1());
            if (k == kCase.uiTypeAtLine)
                uiTypeAt = uiOffset + uiLength;
            uiOffset += static_cast<unsigned int>(kCase.kHolds[k].size());
        }
        m_pkEdited->SetCursorPosition(0xFFFF, kCase.uiTypeAtLine);
        m_pkEdited->Insert(FromUtf16({AR2}));
        const Units_t kTyped = kCase.kText.substr(0, uiTypeAt) + Units_t(1, AR2) + kCase.kText.substr(uiTypeAt);
        EXPECT_EQ(Printable(kTyped), Printable(Logical(*m_pkEdited)));
    }
}

// ---- The widths of bidirectional text against the plain measuring

const char16_t LAM = 0x0644;  // before an alef, the two show as one ligature
const char16_t ALEF = 0x0627;


// The entries of one line of right-to-left text, measured plainly: the first i
// characters of the logical line in the shapes they take in the whole line, as
// one string each; a left-to-right run's entries mirrored, its first holding its
// widest prefix. One level per character. A line of a paragraph without an
// Arabic letter, shown as given, has the prefixes in order.
std::vector<float> PlainBidiEntries(const Units_t& kLogical, const int* piLevels, bool bAsGiven = false)
{
    const unsigned int uiLength = static_cast<unsigned int>(kLogical.size());
    std::vector<unsigned short> kShaped(uiLength + 1, 0);
    bool bArabic = false;
    const std::basic_string<unsigned short> kInput(kLogical.begin(), kLogical.end());
    ArabicUTFConverter::ShapeArabic(kInput.c_str(), uiLength, kShaped.data(), bArabic);
    // The shaped units of the first i characters: one each, but a lam directly
    // followed by an alef makes none, the ligature counting for the alef.
    std::vector<unsigned int> kUnits(uiLength + 1, 0);
    for (unsigned int i = 0; i < uiLength; ++i)
    {
        const bool bFolded = kLogical[i] == LAM && i + 1 < uiLength && kLogical[i + 1] == ALEF;
        kUnits[i + 1] = kUnits[i] + (bFolded ? 0 : 1);
    }
    const auto Prefix = [&](unsigned int i) {
        return PlainWidth(Units_t(kShaped.begin(), kShaped.begin() + kUnits[i]));
    };
    const auto RightToLeft = [&](unsigned int i) { return CGUIBiDiHelper::EmbeddingDirection(piLevels[i]) == 2; };
    std::vector<float> kEntries(uiLength + 1, 0.0f);
    for (unsigned int i = 1; bAsGiven && i <= uiLength; ++i)
        kEntries[i] = Prefix(i);
    for (unsigned int i = 1; !bAsGiven && i <= uiLength;)
    {
        if (RightToLeft(i - 1))
        {
            const float fWidth = Prefix(i);
            if (fWidth != 0.0f)
                kEntries[i] = fWidth;
            ++i;
            continue;
        }
        unsigned int uiEnd = i;
        while (uiEnd < uiLength && !RightToLeft(uiEnd))
            ++uiEnd;
        for (unsigned int k = i; k <= uiEnd; ++k)
            kEntries[k] = Prefix(uiEnd + i - k);
        i = uiEnd + 1;
    }
    return kEntries;
}

// The levels of a paragraph's characters as its display order takes them, past
// the resolved ones the base level.
std::vector<int> LevelsOf(const Units_t& kParagraph)
{
    std::vector<int> kLevels(kParagraph.size() + 1, -1);
    if (kParagraph.empty())
        return kLevels;
    const int iBase = CGUIBiDiHelper::GetDisplayLevels(FromUtf16(kParagraph), kLevels.data());
    for (int& iLevel : kLevels)
        if (iLevel < 0)
            iLevel = iBase;
    return kLevels;
}

bool HoldsArabic(const Units_t& kUnits)
{
    for (const char16_t c : kUnits)
        if (ArabicUTFConverter::IsLamAlef(c) || ArabicUTFConverter::GetCharRep(c)[ArabicUTFConverter::FORM_LETTER] != 0)
            return true;
    return false;
}

std::vector<Units_t> Paragraphs(const Units_t& kText)
{
    std::vector<Units_t> kParagraphs(1);
    for (const char16_t c : kText)
        if (c == u'\n')
            kParagraphs.emplace_back();
        else
            kParagraphs.back() += c;
    return kParagraphs;
}

// What the text must hold, made plainly from what it shows and what was typed:
// its lines (broken in the order typed and each ordered on its own when it is
// bidirectional, its own otherwise) and the entries of each, each line measured
// as one string per prefix. False for left-to-right text other than masks: its entries follow the
// pair rule and what its edits measured.
bool PlainLayout(CGUIEditableText& kText, const Units_t& kTyped, std::vector<Units_t>& kLines,
                 std::vector<float>& kEntries)
{
    kLines.clear();
    kEntries.clear();
    if (!kText.IsBidi())
    {
        if (ToUtf16(kText.GetText()).find_first_not_of(u"*\n") != Units_t::npos)
            return false;
        for (const ListNode<CGUIText::ExtendedString_t>* pkLine = kText.GetLines().GetFirstNode(); pkLine;
             pkLine = pkLine->pNext)
            kLines.push_back(ToUtf16(pkLine->value.kString));
        if (kText.IsSingleLine())
            kLines.assign(1, ToUtf16(kText.GetText()));
        for (const Units_t& kLine : kLines)
            for (size_t i = 0; i <= kLine.size(); ++i)
                kEntries.push_back(PlainWidth(kLine.substr(0, i)));
        return true;
    }
    if (kText.IsSingleLine())
    {
        // Each paragraph measured alone.
        for (const Units_t& kParagraph : Paragraphs(kTyped))
        {
            const std::vector<float> kOwn =
                PlainBidiEntries(kParagraph, LevelsOf(kParagraph).data(), !HoldsArabic(kParagraph));
            kEntries.insert(kEntries.end(), kOwn.begin(), kOwn.end());
        }
        return true;
    }
    // Each paragraph is broken into lines in the order typed, each line ordered
    // on its own: its characters take the levels their line shows them at.
    for (const Units_t& kWhole : Paragraphs(kTyped))
        for (const PlainLine_t& kLine : PlainLinesInStoredOrder(kWhole, kText.GetTextWidth()))
        {
            kLines.push_back(kLine.kShown);
            const Units_t kLogical = kWhole.substr(kLine.uiFrom, kLine.uiTo - kLine.uiFrom);
            std::vector<int> kLevels(kLogical.size() + 1, 0);
            for (size_t d = 0; d < kLine.kCharacterOf.size(); ++d)
            {
                const size_t uiAt = kLine.kCharacterOf[d] - kLine.uiFrom;
                kLevels[uiAt] = kLine.kLevelOf[d];
                // A ligature shows its lam with its alef.
                if (ArabicUTFConverter::IsLamAlef(kLine.kShown[d]) && uiAt > 0)
                    kLevels[uiAt - 1] = kLine.kLevelOf[d];
            }
            const std::vector<float> kOwn = PlainBidiEntries(kLogical, kLevels.data(), !HoldsArabic(kWhole));
            kEntries.insert(kEntries.end(), kOwn.begin(), kOwn.end());
        }
    return true;
}

std::string Entries(const std::vector<float>& kEntries)
{
    std::string kResult;
    for (const float fEntry : kEntries)
        kResult += " " + Number(fEntry);
    return kResult;
}

// Random inserts and removals at random places in texts of right-to-left and
// left-to-right words and of paragraphs, on one line and on several, with the
// password mask shown or not: after every step the text's lines are those its
// paragraphs break into plainly in the order typed, each line ordered on its
// own, and its widths, float for float, the prefixes of each line (each
// paragraph, on one line) measured one by one.
// Short texts, so that the plain measuring stays cheap.
TEST_F(GUIEditableTextProperty, WidthsOfMixedTextAreThePlainPrefixWidths)
{
    const BidiSwitch kSwitch(true);
    const struct
    {
        const char* pcName;
        bool bMultiLine;
        bool bPassword;
        float fWidth;
    } ckRuns[] = {
        {"one line", false, false, 200.0f},          {"one line, password", false, true, 200.0f},
        {"lines of 3", true, false, 30.0f},          {"lines of 7", true, false, 70.0f},
        {"lines of 7, password", true, true, 70.0f},
    };
    const Units_t akPieces[] = {{AR},
                                {AR2, AR},
                                {LAM, ALEF},
                                u" ",
                                u"ab",
                                {AR, ' ', 'a', 'b'},
                                {LAM, AR, ' ', 'c', 'a'},
                                {ALEF, LAM, LAM, ALEF, AR2},
                                u"\n",
                                {AR, '\n', 'c', ' ', AR2}};
    const unsigned int uiPieces = sizeof(akPieces) / sizeof(akPieces[0]);
    const char16_t aucLetters[] = {AR, AR2, LAM, ALEF, AR, 'a', 'b', 'c', ' ', ' '};
    unsigned int uiCompared = 0;
    for (const auto& kRun : ckRuns)
        for (const uint32_t uiSeed : {1u, 2u, 3u})
        {
            SCOPED_TRACE(std::string(kRun.pcName) + " seed " + std::to_string(uiSeed));
            RandomDraw kDraw(uiSeed * 104729u + static_cast<uint32_t>(kRun.fWidth));
            m_pkHolder->SetWidth(kRun.fWidth);
            Units_t kTyped;
            for (unsigned int i = 0, uiCount = 4 + kDraw.Below(20); i < uiCount; ++i)
                kTyped += aucLetters[kDraw.Below(sizeof(aucLetters) / sizeof(aucLetters[0]))];
            m_pkEdited.reset(new CGUIEditableText(m_pkHolder, eC_String(""), 0, 0, kRun.fWidth, kRun.bMultiLine));
            m_pkEdited->SetPasswordMode(kRun.bPassword);
            m_pkEdited->SetTextString(FromUtf16(kTyped));
            CGUIEditableText& kText = *m_pkEdited;
            for (unsigned int uiStep = 0; uiStep < 20; ++uiStep)
            {
                const unsigned int uiLast = kText.GetWidths().GetQuantity() - 1;
                // Offsets in what the text holds, for the string kept beside it:
                // on one line the positions themselves.
                const auto Offset = [&](unsigned int uiIndex) {
                    return kRun.bMultiLine ? static_cast<unsigned int>(Between(kText, 0, uiIndex).size()) : uiIndex;
                };
                const unsigned int uiAt = kDraw.Below(uiLast + 1);
                std::string kEdit;
                if (kTyped.size() < 40 && kDraw.Below(3) != 0)
                {
                    Units_t kPiece = akPieces[kDraw.Below(uiPieces)];
                    kEdit = "type [" + Printable(kPiece) + "] at " + std::to_string(uiAt);
                    const unsigned int uiOffset = Offset(uiAt);
                    kText.SetIndexOfWidthList(uiAt);
                    kText.Insert(FromUtf16(kPiece));
                    kTyped.insert(uiOffset, kPiece);
                }
                else
                {
                    const unsigned int uiEnd = uiAt + kDraw.Below(uiLast - uiAt < 8 ? uiLast - uiAt + 1 : 8);
                    kEdit = "remove " + std::to_string(uiAt) + ".." + std::to_string(uiEnd);
                    const unsigned int uiFrom = Offset(uiAt);
                    const unsigned int uiTo = Offset(uiEnd);
                    kText.RemoveString(uiAt, uiEnd);
                    kTyped.erase(uiFrom, uiTo - uiFrom);
                }
                SCOPED_TRACE("step " + std::to_string(uiStep) + ": " + kEdit + " giving [" + Printable(kTyped) + "]");
                if (kRun.bPassword)
                {
                    ASSERT_EQ(Printable(kTyped), Printable(ToUtf16(kText.GetPassword())));
                    ASSERT_EQ(Units_t(kTyped.size(), u'*'), ToUtf16(kText.GetText()));
                }
                else
                {
                    ASSERT_EQ(Printable(kTyped), Printable(Logical(kText)));
                    ASSERT_EQ(Printable(kTyped), Printable(ToUtf16(kText.GetPassword())));
                    ASSERT_EQ(HoldsArabic(kTyped), kText.IsBidi());
                }
                std::vector<Units_t> kLines;
                std::vector<float> kEntries;
                if (!PlainLayout(kText, kTyped, kLines, kEntries))
                    continue;
                ++uiCompared;
                if (kRun.bMultiLine)
                {
                    std::vector<Units_t> kShown;
                    for (const ListNode<CGUIText::ExtendedString_t>* pkLine = kText.GetLines().GetFirstNode(); pkLine;
                         pkLine = pkLine->pNext)
                        kShown.push_back(ToUtf16(pkLine->value.kString));
                    ASSERT_EQ(kLines, kShown);
                }
                std::vector<float> kHeld;
                for (const ListNode<float>* pkEntry = kText.GetWidths().GetFirstNode(); pkEntry;
                     pkEntry = pkEntry->pNext)
                    kHeld.push_back(pkEntry->value);
                ASSERT_EQ(kEntries, kHeld) << "plain:" << Entries(kEntries) << "\nheld: " << Entries(kHeld);
            }
        }
    // Most steps leave right-to-left text or masks to compare.
    EXPECT_LT(250u, uiCompared);
}

// ---- A scrolled text against the same text that fits

// Where an edit shows its text, x positions from where its text starts: the
// glyphs it draws, the rectangles of a selection drawn under it, each character's
// rectangle (bidirectional text), the hits of taps over every character (the
// column, twice, plus 1 when the hit took the right-to-left side of a run's end),
// the cursor after each hit and then at every position.
struct Shown_t
{
    std::vector<std::string> kGlyphs;
    std::vector<std::string> kSelection;
    std::vector<std::string> kCharacters;
    std::vector<unsigned int> kHits;
    std::vector<std::string> kCursors;
};

std::string Joined(const std::vector<std::string>& kItems)
{
    std::string kResult;
    for (const std::string& kItem : kItems)
        kResult += " " + kItem;
    return kResult;
}

// The same, or the first part where they differ, with both.
testing::AssertionResult SameShown(const Shown_t& kFit, const Shown_t& kScrolled)
{
    const auto Differ = [](const char* pcWhat, const std::vector<std::string>& kA, const std::vector<std::string>& kB) {
        return testing::AssertionFailure()
               << pcWhat << " differ\nfitting: " << Joined(kA) << "\nscrolled:" << Joined(kB);
    };
    if (kFit.kGlyphs != kScrolled.kGlyphs)
        return Differ("the glyphs", kFit.kGlyphs, kScrolled.kGlyphs);
    if (kFit.kSelection != kScrolled.kSelection)
        return Differ("the selection's rectangles", kFit.kSelection, kScrolled.kSelection);
    if (kFit.kCharacters != kScrolled.kCharacters)
        return Differ("the characters' rectangles", kFit.kCharacters, kScrolled.kCharacters);
    if (kFit.kHits != kScrolled.kHits)
    {
        std::vector<std::string> kA;
        std::vector<std::string> kB;
        for (const unsigned int uiHit : kFit.kHits)
            kA.push_back(std::to_string(uiHit));
        for (const unsigned int uiHit : kScrolled.kHits)
            kB.push_back(std::to_string(uiHit));
        return Differ("the hits", kA, kB);
    }
    if (kFit.kCursors != kScrolled.kCursors)
        return Differ("the cursors", kFit.kCursors, kScrolled.kCursors);
    return testing::AssertionSuccess();
}

class GUIEditScrollProperty : public GUIEditableTextProperty
{
protected:
    void SetUp() override
    {
        GUIEditableTextProperty::SetUp();
        m_pkFnt->m_bRecordGlyphs = true;
    }

    // The glyphs a redraw draws.
    std::vector<RecordingFntWrap::Glyph_t> Drawn()
    {
        m_pkFnt->m_kGlyphs.clear();
        Redraw();
        return m_pkFnt->m_kGlyphs;
    }

    // What the edit shows, x positions from fOrigin; the taps are x positions from
    // there too. A selection [uiFrom, uiTo) is drawn.
    Shown_t ShownBy(CGUIEdit& kEdit, const std::vector<float>& kTaps, float fOrigin, unsigned int uiFrom,
                    unsigned int uiTo)
    {
        CGUIEditableText& kText = *kEdit.GetLabel();
        const auto Back = [fOrigin](const CGUIRect& kRect) {
            return RectText(CGUIRect(kRect.GetX1() - fOrigin, kRect.GetY1(), kRect.GetX2() - fOrigin, kRect.GetY2()));
        };
        Shown_t kShown;
        kText.SetCursorVisible(false);
        kText.SetIndexOfWidthList(uiTo);
        kText.SetSelection(uiFrom, uiTo);
        for (const RecordingFntWrap::Glyph_t& kGlyph : Drawn())
            kShown.kGlyphs.push_back(std::to_string(kGlyph.usUnit) + "@" + Number(kGlyph.fX - fOrigin) + "," +
                                     Number(kGlyph.fY));
        for (const RecordingGfxWrap::Call& kCall : m_pkGfx->m_kCalls)
            if (kCall.kWhat == "FilledRect")
                kShown.kSelection.push_back(Back(kCall.kRect));
        const unsigned int uiLast = kText.GetWidths().GetQuantity() - 1;
        if (kText.IsBidi())
            for (unsigned int i = 0; i < uiLast; ++i)
            {
                CGUIRect kRect;
                kText.GetRectOfIndex(i, kRect);
                kShown.kCharacters.push_back(Back(kRect));
            }
        for (const float fTap : kTaps)
        {
            unsigned int uiColumn = 0;
            unsigned int uiLine = 0;
            kText.GetBestCursorPosition(fOrigin + fTap - kEdit.GetAbsXPos(), kEdit.GetHeight() / 2, uiColumn, uiLine);
            kShown.kHits.push_back(uiColumn * 2 + (kText.GetTurningPointSide() ? 1 : 0));
            kText.SetCursorPosition(uiColumn, uiLine);
            kShown.kCursors.push_back(Back(kText.GetCursorAbsRect()));
        }
        for (unsigned int p = 0; p <= uiLast; ++p)
        {
            kText.SetIndexOfWidthList(p);
            kShown.kCursors.push_back(Back(kText.GetCursorAbsRect()));
        }
        return kShown;
    }
};

// A text wider than its edit, scrolled anywhere, draws, selects, hits and places
// its cursor as the same text in an edit it fits, moved by the scroll: over
// random texts of Latin letters (with the kerned pair), digits, Arabic letters
// (lam and alef among them), Hebrew letters, blanks, brackets and line feeds
// (paragraphs, which one line places from the right), with the bidirectional
// switch off and on, scrolled to either end by the keys and to random places.
// Its box is as wide as the text, and the glyphs lie in it. And in the text that
// fits, aligned any way, a tap on a character (a line feed too) puts the cursor
// at one of its edges, and a key then typed lands beside that character: but at
// a run's boundary, whose two places on the line the side of the hit tells apart.
TEST_F(GUIEditScrollProperty, AScrolledTextShowsAsTheTextThatFitsMovedByTheScroll)
{
    // Words of one script each, so that runs of several characters are common.
    const Units_t akScripts[] = {u"abcx", {AR, AR2, LAM, ALEF}, {0x05D0, 0x05D1, 0x05E9}, u"129"};
    const Units_t akSeparators[] = {u" ", u" ", u"  ", u" (", u") ", u"\n", u" \n"};
    const unsigned int cuiSeparators = sizeof(akSeparators) / sizeof(akSeparators[0]);
    const CGUIText::HorAligned_t aeAlignments[] = {CGUIText::HOR_ALIGN_LEFT, CGUIText::HOR_ALIGN_CENTER,
                                                   CGUIText::HOR_ALIGN_RIGHT};
    unsigned int uiScrolled = 0;
    unsigned int uiTapsChecked = 0;
    unsigned int uiFeedTaps = 0;
    // The issues' texts first: one beginning left-to-right and ending in a blank
    // after a run, one beginning right-to-left and ending in a run, and two
    // Arabic paragraphs.
    const Units_t kMarhaba = {0x0645, 0x0631, 0x062D, 0x0628, 0x0627};
    const Units_t kSalamAlaykum = {0x0633, 0x0644, 0x0627, 0x0645, ' ', 0x0639, 0x0644, 0x064A, 0x0643, 0x0645};
    const Units_t akGiven[] = {u"abc 123 " + kMarhaba + u" 45 ", kMarhaba + u" 45 abc 123",
                               kSalamAlaykum + u"\n" + kMarhaba};
    const unsigned int cuiGiven = sizeof(akGiven) / sizeof(akGiven[0]);
    for (const bool bSwitch : {false, true})
        for (uint32_t uiSeed = 0; uiSeed < 16; ++uiSeed)
        {
            const BidiSwitch kSwitch(bSwitch);
            RandomDraw kDraw(uiSeed * 7919u + (bSwitch ? 1u : 0u));
            Units_t kTyped;
            for (unsigned int w = 0, uiWords = 1 + kDraw.Below(7); w < uiWords; ++w)
            {
                if (w > 0)
                    kTyped += akSeparators[kDraw.Below(cuiSeparators)];
                const Units_t& kScript = akScripts[kDraw.Below(4)];
                for (unsigned int i = 0, uiCount = 1 + kDraw.Below(6); i < uiCount; ++i)
                    kTyped += kScript[kDraw.Below(static_cast<unsigned int>(kScript.size()))];
            }
            // Now and then blanks or a bracket at the end, which take the base level.
            if (kDraw.OneIn(2))
                kTyped += akSeparators[kDraw.Below(cuiSeparators)];
            if (uiSeed < cuiGiven)
                kTyped = akGiven[uiSeed];
            SCOPED_TRACE(std::string(bSwitch ? "switch on, " : "switch off, ") + "[" + Printable(kTyped) + "]");

            // The edit the text fits, at the same place as the narrow one: as wide
            // as its shown string measures whole, and some to spare. A left-to-right
            // text is as wide as its positions reach (after a kerned pair each
            // advance is measured with its neighbour, which a string measured whole
            // is not), and so is aligned left as the edit aligns it; a right-to-left
            // one any way.
            std::unique_ptr<CGUIEdit> pkFit(new CGUIEdit(m_pkRoot, 100, 150, 10, 30, eC_String("")));
            pkFit->SetTextString(FromUtf16(kTyped));
            CGUIEditableText& kFitText = *pkFit->GetLabel();
            const float fWidth =
                kFitText.IsBidi() ? PlainWidth(ToUtf16(kFitText.GetText())) : kFitText.GetWidths().GetLastNode()->value;
            const CGUIText::HorAligned_t eAlignment =
                kFitText.IsBidi() ? aeAlignments[kDraw.Below(3)] : CGUIText::HOR_ALIGN_LEFT;
            const float fMargin = static_cast<float>(10 * kDraw.Below(4));
            SCOPED_TRACE("aligned " + std::to_string(eAlignment) + ", " + Number(fMargin) + " to spare");
            kFitText.SetAlignedHorizontal(eAlignment);
            pkFit->SetWidth(fWidth + fMargin);
            pkFit->EnsureCursorVisible();
            ASSERT_EQ(0.0f, kFitText.GetRelXPos());
            const unsigned int uiLast = kFitText.GetWidths().GetQuantity() - 1;
            const unsigned int uiFrom = kDraw.Below(uiLast + 1);
            const unsigned int uiTo = uiFrom + kDraw.Below(uiLast - uiFrom + 1);
            // Taps over every character, away from its middle.
            const std::vector<RecordingFntWrap::Glyph_t> kGlyphs = Drawn();
            ASSERT_FALSE(kGlyphs.empty());
            const float fFitOrigin = kGlyphs[0].fX;
            std::vector<float> kTaps;
            for (const RecordingFntWrap::Glyph_t& kGlyph : kGlyphs)
            {
                kTaps.push_back(kGlyph.fX - fFitOrigin + 2.0f);
                kTaps.push_back(kGlyph.fX - fFitOrigin + 8.0f);
            }
            const Shown_t kFitShown = ShownBy(*pkFit, kTaps, fFitOrigin, uiFrom, uiTo);

            // A tap on a character in the text that fits, and a key typed there.
            const CGUIEditableText::BidiTurningPoint_t& kTurns = kFitText.GetTurningPoints();
            const auto Boundary = [&kTurns](unsigned int uiPosition) {
                for (const ListNode<unsigned int>* pkNode = kTurns.kTurnsToLtr.GetFirstNode(); pkNode;
                     pkNode = pkNode->pNext)
                    if (pkNode->value == uiPosition)
                        return true;
                for (const ListNode<unsigned int>* pkNode = kTurns.kLtrEnds.GetFirstNode(); pkNode;
                     pkNode = pkNode->pNext)
                    if (pkNode->value == uiPosition)
                        return true;
                return false;
            };
            // (Left-to-right text follows the pair rule, which after a kerned pair
            // is not where the font puts the glyphs.)
            for (size_t t = 0; kFitText.IsBidi() && t < kTaps.size(); ++t)
            {
                const RecordingFntWrap::Glyph_t& kGlyph = kGlyphs[t / 2];
                pkFit->DoButtonDown(fFitOrigin + kTaps[t], 165.0f);
                const unsigned int uiAt = kFitText.GetCursorIndex();
                if (Boundary(uiAt))
                    continue;
                ++uiTapsChecked;
                SCOPED_TRACE("tap at " + Number(fFitOrigin + kTaps[t]) + " on " + std::to_string(kGlyph.usUnit) +
                             " at " + Number(kGlyph.fX) + ": position " + std::to_string(uiAt));
                // Inside a kerned pair the boundary lies where the first's prefix
                // measured whole ends, the kerning (3) away from where the font puts
                // the second.
                const CGUIRect kCursor = kFitText.GetCursorAbsRect();
                const auto Touches = [&kCursor](float fX) {
                    return kCursor.GetX1() <= fX + 3.0f && fX - 3.0f <= kCursor.GetX2();
                };
                EXPECT_TRUE(Touches(kGlyph.fX) || Touches(kGlyph.fX + 10.0f)) << RectText(kCursor);
                pkFit->DoChar('Z', KEYID_NONE, 0);
                const Units_t kWithZ = ToUtf16(kFitText.GetPassword());
                ASSERT_EQ(uiAt, kWithZ.find(u'Z'));
                // The character the glyph shows: an Arabic shape its letter, a
                // lam-alef ligature either, a bracket right-to-left its mirror.
                const unsigned short usLetter = ArabicUTFConverter::GetCharRep(kGlyph.usUnit)[0];
                const auto Shows = [&](unsigned int uiOffset) {
                    if (uiOffset >= kWithZ.size())
                        return false;
                    const char16_t c = kWithZ[uiOffset];
                    if (ArabicUTFConverter::IsLamAlef(kGlyph.usUnit))
                        return c == LAM || c == ALEF;
                    if (kGlyph.usUnit == '(' || kGlyph.usUnit == ')')
                        return c == '(' || c == ')';
                    return c == (usLetter ? usLetter : kGlyph.usUnit);
                };
                // A line feed lies between two paragraphs shown each in its own
                // order: the key lands beside its glyph, at the end of the
                // paragraph on the tapped side, which may be either of its ends.
                if (kGlyph.usUnit == '\n')
                {
                    ++uiFeedTaps;
                    const std::vector<RecordingFntWrap::Glyph_t> kAfter = Drawn();
                    const auto IsZ = [](const RecordingFntWrap::Glyph_t& kAt) { return kAt.usUnit == 'Z'; };
                    const auto kZ = std::find_if(kAfter.begin(), kAfter.end(), IsZ);
                    ASSERT_NE(kAfter.end(), kZ);
                    const auto Beside = [&kZ](const RecordingFntWrap::Glyph_t& kAt) {
                        return kAt.usUnit == '\n' && (kAt.fX == kZ->fX + 10.0f || kAt.fX + 10.0f == kZ->fX);
                    };
                    EXPECT_TRUE(std::any_of(kAfter.begin(), kAfter.end(), Beside)) << Printable(kWithZ);
                }
                else
                {
                    EXPECT_TRUE((uiAt > 0 && Shows(uiAt - 1)) || Shows(uiAt + 1)) << Printable(kWithZ);
                }
                pkFit->DoKeyDown(KEYID_BACKSPACE, 0);
                ASSERT_EQ(Printable(kTyped), Printable(ToUtf16(kFitText.GetPassword())));
            }
            pkFit.reset();

            // The narrow edit, scrolled: its text starts where its box does.
            std::unique_ptr<CGUIEdit> pkNarrow(new CGUIEdit(
                m_pkRoot, 100, 150, 5.0f + static_cast<float>(kDraw.Below(static_cast<unsigned int>(fWidth) - 5)), 30,
                eC_String("")));
            pkNarrow->GetLabel()->SetAlignedHorizontal(eAlignment);
            pkNarrow->SetTextString(FromUtf16(kTyped));
            CGUIEditableText& kText = *pkNarrow->GetLabel();
            EXPECT_EQ(fWidth, kText.GetTextWidth());
            const float fMost = fWidth - pkNarrow->GetWidth();
            std::vector<float> kScrolls;
            pkNarrow->DoKeyDown(KEYID_END, 0);
            kScrolls.push_back(kText.GetRelXPos());
            pkNarrow->DoKeyDown(KEYID_HOME, 0);
            kScrolls.push_back(kText.GetRelXPos());
            kScrolls.push_back(-fMost);
            kScrolls.push_back(-static_cast<float>(kDraw.Below(static_cast<unsigned int>(fMost) + 1)));
            for (const float fScroll : kScrolls)
            {
                SCOPED_TRACE("edit " + Number(pkNarrow->GetWidth()) + " wide, scrolled by " + Number(fScroll));
                ++uiScrolled;
                kText.SetRelXPos(fScroll);
                const float fLeft = pkNarrow->GetAbsXPos() + fScroll;
                EXPECT_TRUE(SameShown(kFitShown, ShownBy(*pkNarrow, kTaps, fLeft, uiFrom, uiTo)));
                for (const RecordingFntWrap::Glyph_t& kGlyph : m_pkFnt->m_kGlyphs)
                {
                    EXPECT_LE(fLeft, kGlyph.fX);
                    EXPECT_GE(fLeft + kText.GetTextWidth(), kGlyph.fX + 10.0f);
                }
            }
        }
    EXPECT_EQ(128u, uiScrolled);
    // The taps away from the runs' boundaries, on the texts that hold Arabic,
    // line feeds among them.
    EXPECT_LT(200u, uiTapsChecked);
    EXPECT_LT(5u, uiFeedTaps);
}

}  // namespace edit_property
