// The bidirectional half of the editable text: the width list of right-to-left
// and mixed text, its runs, the cursor's places and hit tests on them, and the
// paragraph-wise display order of multi-line text.
#include "Include/Core/Control/GUIEditableText.h"

#include "Include/Core/Control/GUIObject.h"
#include "Include/Core/Utils/eC_TArray.h"
#include "controls/ArabicUTFConverter.h"
#include "controls/GUIBidiParagraph.h"
#include "controls/GUIBiDiHelper.h"
#include "controls/GUITextUnits.h"
#include "core/GUIComponentManager.h"
#include "wrappers/GfxWrap.h"

#include <algorithm>
#include <cfloat>

using namespace NTextUnits;

namespace
{
// Adds a turning point unless the list holds it. A measuring pass starts its
// lists empty and finds its runs in ascending order, so a point it holds is the
// one it added last, at the front.
template <typename T>
void AddTurn(eC_TListDoubleLinked<T>& kList, const T& kValue)
{
    if (kList.IsEmpty() || !(kList.GetFirstNode()->value == kValue))
        eC_CheckAllocation(kList.Add(kValue));
}
}  // namespace

const eC_String& CGUIEditableText::LogicalText() const
{
    return GetStoredText();
}

void CGUIEditableText::ResetTurningPoints()
{
    m_kSegments.clear();
    m_kTurningPoints.kTurnsToLtr.RemoveAll();
    m_kTurningPoints.kLtrEnds.RemoveAll();
    m_kTurningPoints.kRuns.RemoveAll();
    m_kTurningPoints.kReversedRuns.RemoveAll();
}

void CGUIEditableText::ComputeBidiWidths(const eC_String&, unsigned int uiIndex)
{
    Building("ComputeBidiWidths", [&]() {
        if (!StartMeasuring(uiIndex))
            return;
        const eC_String& kLogical = LogicalText();
        const unsigned int uiLength = kLogical.GetLength();
        const unsigned short* pusLogical = kLogical.GetInternalUTF16();
        eC_TArray<int> kLevels(uiLength + 1);
        eC_CheckAllocation(kLevels.GetQuantity() != 0);

        while (m_kWidths.GetQuantity() < uiLength + 1)
            eC_CheckAllocation(m_kWidths.AddAtEnd(0.0f));
        while (m_kWidths.GetQuantity() > uiLength + 1)
            m_kWidths.Remove(m_kWidths.GetLastNode());
        Reseat();
        ResetTurningPoints();

        // Each paragraph is shown as it is ordered alone, and so are its positions.
        ListNode<float>* pkFirst = m_kWidths.GetFirstNode();
        for (unsigned int uiStart = 0;;)
        {
            const unsigned int uiEnd = NextLineFeed(kLogical, uiStart, uiLength);
            const unsigned int uiCount = uiEnd - uiStart;
            const bool bOrdered = ParagraphLevels(pusLogical + uiStart, uiCount, &kLevels[uiStart]);
            BidiSegment_t kParagraph = {uiStart, uiCount, 0.0f, 0.0f, 0xFFFFFFFFu, 0.0f};
            MeasureBidi(pusLogical + uiStart, uiCount, &kLevels[uiStart], pkFirst, m_kTurningPoints, uiStart, true,
                        !bOrdered, kParagraph);
            m_kSegments.push_back(kParagraph);
            if (uiEnd >= uiLength)
                break;
            // On past the paragraph's positions to the next one's first.
            for (unsigned int i = uiStart; i <= uiEnd && pkFirst->pNext; ++i)
                pkFirst = pkFirst->pNext;
            uiStart = uiEnd + 1;
        }
        PlaceParagraphs();

        m_fTextWidth = GetContentWidth() + m_fCursorWidth;
        WidenToParent();
    });
}

bool CGUIEditableText::ParagraphLevels(const unsigned short* pusParagraph, unsigned int uiLength, int* piLevels)
{
    // One level per character however long the paragraph is: the resolution
    // covers it up to a further separator, of at most 1024 units, and the
    // characters past that take the base level. A paragraph without an Arabic
    // letter is shown as given, from left to right.
    const bool bOrdered = ArabicUTFConverter::HasArabicLetter(pusParagraph, uiLength);
    for (unsigned int i = 0; i < uiLength; ++i)
        piLevels[i] = bOrdered ? -1 : 0;
    if (!bOrdered)
        return false;
    const int iBase = CGUIBiDiHelper::GetDisplayLevels(pusParagraph, uiLength, piLevels);
    for (unsigned int i = 0; i < uiLength; ++i)
        if (piLevels[i] < 0)
            piLevels[i] = iBase;
    return true;
}

void CGUIEditableText::PlaceParagraphs()
{
    // The shown string holds the paragraphs from the right, a line feed between
    // each two: each one's right end lies where the font, measuring the string
    // whole, ends its last unit.
    const size_t uiParagraphs = m_kSegments.size();
    if (uiParagraphs < 2)
        return;
    const eC_String& kShown = GetText();
    const unsigned int uiShown = kShown.GetLength();
    const unsigned short* pusShown = kShown.GetInternalUTF16();
    eC_TCheckedVector<float> kPrefixes(uiShown);
    if (uiShown > 0)
        CGUIComponentManager::GetInstance().GetGfxWrap().FittingPrefix(&kShown, 0, uiShown, FLT_MAX,
                                                                       kPrefixes.data(), uiShown);
    const float fAll = uiShown > 0 ? kPrefixes[uiShown - 1] : 0.0f;
    unsigned int uiEnd = uiShown;
    for (size_t k = 0; k < uiParagraphs; ++k)
    {
        m_kSegments[k].fFromRight = fAll - (uiEnd > 0 ? kPrefixes[uiEnd - 1] : 0.0f);
        // The next paragraph ends at the line feed in front of this one.
        while (uiEnd > 0 && pusShown[uiEnd - 1] != cusLineFeed)
            --uiEnd;
        if (uiEnd > 0)
            --uiEnd;
    }
}

float CGUIEditableText::GetContentWidth() const
{
    if (m_kWidths.IsEmpty())
        return 0.0f;
    if (!m_bSingleLine || !IsBidi() || m_kSegments.empty())
        return m_kWidths.GetLastNode()->value;
    // The paragraphs lie side by side from the line's right end, the last one
    // furthest left. A paragraph's width is that of all its characters, which
    // its last entry need not hold: one whose last character ends a
    // left-to-right run holds it in the run's first entry, the run being
    // mirrored.
    const BidiSegment_t& kLast = m_kSegments.back();
    return kLast.fFromRight + kLast.fWidth;
}

void CGUIEditableText::MeasureBidi(const unsigned short* pusLogical, unsigned int uiLength, const int* piLevels,
                                   ListNode<float>* pkFirst, BidiTurningPoint_t& kTurns, unsigned int uiBase,
                                   bool bInOrder, bool bAsGiven, BidiSegment_t& kSegment) const
{
    // Prefixes are measured in the shapes the letters take in the whole text, as
    // they are shown; the base letters alone are wider than their joined forms.
    CGUIBidiParagraph kShaped;
    kShaped.Prepare(pusLogical, uiLength, false);
    // The display order of a paragraph reaches up to a further separator, of at
    // most 1024 shaped units; the characters after those are shown in stored
    // order after them, at the right end. A paragraph shown as given is all in
    // stored order.
    unsigned int uiOrdered = bAsGiven ? 0 : uiLength;
    if (bInOrder && !bAsGiven && kShaped.IsOrdered())
        uiOrdered = kShaped.CharacterAt(kShaped.OrderedLength());
    MeasureShaped(kShaped, 0, uiLength, piLevels, pkFirst, kTurns, uiBase, uiOrdered, bAsGiven, kSegment);
}

void CGUIEditableText::MeasureShaped(const CGUIBidiParagraph& kShaped, unsigned int uiFrom, unsigned int uiLength,
                                     const int* piLevels, ListNode<float>* pkFirst, BidiTurningPoint_t& kTurns,
                                     unsigned int uiBase, unsigned int uiOrdered, bool bAsGiven,
                                     BidiSegment_t& kSegment) const
{
    // The widths of all prefixes of the characters' shaped units in one walk over
    // them, each as the font measures that prefix alone: its advances, spacing
    // and kerning summed in order.
    const unsigned int uiUnitFrom = kShaped.UnitOf(uiFrom);
    const unsigned int uiUnits = kShaped.UnitOf(uiFrom + uiLength) - uiUnitFrom;
    const eC_String kUnits = uiUnits ? eC_String(kShaped.Units() + uiUnitFrom, uiUnits) : eC_String("");
    eC_CheckAllocation(!kUnits.IsNull());
    eC_TCheckedVector<float> kPrefixWidths(uiUnits);
    if (uiUnits > 0)
        CGUIComponentManager::GetInstance().GetGfxWrap().FittingPrefix(&kUnits, 0, uiUnits, FLT_MAX,
                                                                       kPrefixWidths.data(), uiUnits);
    // The width of the first uiCount characters.
    const auto ShownWidth = [&](unsigned int uiCount) {
        const unsigned int uiUnit = kShaped.UnitOf(uiFrom + uiCount) - uiUnitFrom;
        return uiUnit == 0 ? 0.0f : kPrefixWidths[uiUnit - 1];
    };

    if (uiOrdered > uiLength)
        uiOrdered = uiLength;
    kSegment.uiInOrder = uiOrdered < uiLength ? uiOrdered : 0xFFFFFFFFu;
    kSegment.fInOrderAt = ShownWidth(uiOrdered);
    kSegment.fWidth = ShownWidth(uiLength);
    // The ordered characters' distances from the right edge are longer by the
    // width of those in stored order.
    const float fInOrder = ShownWidth(uiLength) - ShownWidth(uiOrdered);
    if (fInOrder != 0.0f && uiOrdered > 0)
        pkFirst->value = fInOrder;
    (void)bAsGiven;

    const int iRightToLeft = 2;
    ListNode<float>* pkEntry = pkFirst;
    unsigned int i = 1;
    while (i <= uiOrdered)
    {
        pkEntry = pkEntry->pNext;
        if (CGUIBiDiHelper::EmbeddingDirection(piLevels[i - 1]) == iRightToLeft)
        {
            const float fWidth = ShownWidth(i);
            if (fWidth != 0.0f || fInOrder != 0.0f)
                pkEntry->value = fWidth + fInOrder;
            ++i;
            continue;
        }
        // A left-to-right run from position s to e: its entries are mirrored, so
        // that the first of them holds the widest prefix.
        const unsigned int uiStart = i - 1;
        unsigned int uiEnd = i;
        while (uiEnd < uiOrdered && CGUIBiDiHelper::EmbeddingDirection(piLevels[uiEnd]) != iRightToLeft)
            ++uiEnd;
        ListNode<float>* pkNode = pkEntry;
        for (unsigned int uiPrefix = uiEnd; uiPrefix > uiStart; --uiPrefix)
        {
            pkNode->value = ShownWidth(uiPrefix) + fInOrder;
            pkEntry = pkNode;
            pkNode = pkNode->pNext;
        }
        BidiTurningPoint_t::Run_t kRun;
        kRun.uiStart = uiBase + uiStart;
        kRun.uiEnd = uiBase + uiEnd;
        AddTurn(uiStart > uiEnd ? kTurns.kReversedRuns : kTurns.kRuns, kRun);
        AddTurn(kTurns.kTurnsToLtr, kRun.uiStart);
        AddTurn(kTurns.kLtrEnds, kRun.uiEnd);
        i = uiEnd + 1;
    }
    for (; i <= uiLength; ++i)
    {
        pkEntry = pkEntry->pNext;
        pkEntry->value = ShownWidth(i);
    }
}

bool CGUIEditableText::LineRunAt(const BidiLine_t& kLine, unsigned int uiColumn, BidiTurningPoint_t::Run_t& kRun)
{
    // A paragraph's runs are recorded by their positions in its line; none of
    // them holds its first position.
    if (!RunAt(*kLine.pkTurns, kLine.uiTurnBase + uiColumn, kRun) || kRun.uiStart < kLine.uiTurnBase)
        return false;
    kRun.uiStart -= kLine.uiTurnBase;
    kRun.uiEnd -= kLine.uiTurnBase;
    return true;
}

bool CGUIEditableText::RunAt(const BidiTurningPoint_t& kTurns, unsigned int uiPosition,
                             BidiTurningPoint_t::Run_t& kRun)
{
    for (const ListNode<BidiTurningPoint_t::Run_t>* pkNode = kTurns.kRuns.GetFirstNode(); pkNode;
         pkNode = pkNode->pNext)
    {
        if (pkNode->value.uiStart < uiPosition && uiPosition <= pkNode->value.uiEnd)
        {
            kRun = pkNode->value;
            return true;
        }
    }
    return false;
}

unsigned int CGUIEditableText::GetLtrTurnPnt(unsigned int uiColumn) const
{
    return LtrEndFrom(m_kTurningPoints, uiColumn);
}

unsigned int CGUIEditableText::LtrEndFrom(const BidiTurningPoint_t& kTurns, unsigned int uiColumn)
{
    const eC_TListDoubleLinked<unsigned int>& kEnds = kTurns.kLtrEnds;
    if (kEnds.IsEmpty())
        return 0xFFFFFFFFu;
    if (kEnds.GetQuantity() == 1)
        return kEnds.GetFirstNode()->value;
    unsigned int uiFound = 0xFFFFFFFFu;
    for (const ListNode<unsigned int>* pkNode = kEnds.GetFirstNode(); pkNode; pkNode = pkNode->pNext)
        if (pkNode->value >= uiColumn && pkNode->value < uiFound)
            uiFound = pkNode->value;
    return uiFound;
}

int CGUIEditableText::TurnBefore(const BidiTurningPoint_t& kTurns, unsigned int uiColumn)
{
    int iFound = -1;
    for (const ListNode<unsigned int>* pkNode = kTurns.kTurnsToLtr.GetFirstNode(); pkNode; pkNode = pkNode->pNext)
        if (pkNode->value <= uiColumn && static_cast<int>(pkNode->value) > iFound)
            iFound = static_cast<int>(pkNode->value);
    return iFound;
}

float CGUIEditableText::LineRightEnd()
{
    // Where the text starts, scrolled or not, and as wide as it is (laid out first).
    const float fStart = GetPrintLineAbsXPos();
    return fStart + m_fRequiredWidth;
}

CGUIEditableText::BidiLine_t CGUIEditableText::ParagraphLine(size_t k, float fLineRight) const
{
    const BidiSegment_t kNone = {0, 0, 0.0f, 0.0f, 0xFFFFFFFFu, 0.0f};
    const BidiSegment_t& kParagraph = k < m_kSegments.size() ? m_kSegments[k] : kNone;
    BidiLine_t kLine;
    kLine.pkTurns = &m_kTurningPoints;
    kLine.uiTurnBase = kParagraph.uiFirst;
    kLine.uiFirstIndex = Min(kParagraph.uiFirst, LastIndex());
    kLine.uiLength = Min(kParagraph.uiLength, LastIndex() - kLine.uiFirstIndex);
    // The right end of the paragraph as it is printed, as that of each line of
    // several.
    kLine.fRight = fLineRight - kParagraph.fFromRight;
    kLine.uiInOrder = kParagraph.uiInOrder;
    kLine.fInOrderAt = kParagraph.fInOrderAt;
    kLine.fLeft = kLine.fRight - kParagraph.fWidth;
    return kLine;
}

size_t CGUIEditableText::ParagraphOf(unsigned int uiIndex) const
{
    size_t uiLow = 0;
    size_t uiHigh = m_kSegments.size();
    // The last paragraph starting at or before the position.
    while (uiHigh - uiLow > 1)
    {
        const size_t uiMiddle = uiLow + (uiHigh - uiLow) / 2;
        if (m_kSegments[uiMiddle].uiFirst <= uiIndex)
            uiLow = uiMiddle;
        else
            uiHigh = uiMiddle;
    }
    return uiLow;
}

CGUIEditableText::BidiLine_t CGUIEditableText::BidiLineAt(unsigned int uiIndex, unsigned int& uiColumn)
{
    unsigned int uiLine = 0;
    ToColumnLine(uiIndex, uiColumn, uiLine);
    if (!m_bSingleLine)
        return BidiLineOf(uiLine);
    const BidiLine_t kLine = ParagraphLine(ParagraphOf(uiColumn), LineRightEnd());
    uiColumn = uiColumn > kLine.uiFirstIndex ? uiColumn - kLine.uiFirstIndex : 0;
    return kLine;
}

CGUIRect CGUIEditableText::FeedRect(const BidiLine_t& kBefore, const BidiLine_t& kAfter, float fTop) const
{
    // Its glyph lies between the paragraph it ends, at its right, and the next,
    // and is placed as the characters are, a cursor's width to the left.
    return CGUIRect(kAfter.fRight - m_fCursorWidth, fTop, kBefore.fLeft - m_fCursorWidth, fTop + m_fLineHeight);
}

CGUIEditableText::BidiLine_t CGUIEditableText::BidiLineOf(unsigned int uiLine)
{
    if (m_bSingleLine)
        return ParagraphLine(0, LineRightEnd());
    const float fStart = LineStartX(uiLine);
    const CGUITextLineTable& kTable = Table();
    BidiLine_t kLine;
    kLine.pkTurns = uiLine < m_kLineTurns.size() ? &m_kLineTurns[uiLine] : &m_kTurningPoints;
    kLine.uiTurnBase = 0;
    kLine.uiFirstIndex = uiLine < kTable.Size() ? kTable[uiLine].kSpan.uiFirstIndex : 0;
    kLine.uiLength = uiLine < kTable.Size() ? kTable[uiLine].kSpan.uiLength : 0;
    // The line's right edge, where its first position lies.
    kLine.fRight = fStart + (uiLine < kTable.Size() ? kTable[uiLine].fWidth : 0.0f);
    // A line of a paragraph shown as given is all in stored order.
    kLine.uiInOrder = uiLine < m_kSegments.size() ? m_kSegments[uiLine].uiInOrder : 0xFFFFFFFFu;
    kLine.fInOrderAt = uiLine < m_kSegments.size() ? m_kSegments[uiLine].fInOrderAt : 0.0f;
    kLine.fLeft = fStart;
    return kLine;
}

float CGUIEditableText::BidiEntry(const BidiLine_t& kLine, unsigned int uiColumn) const
{
    return EntryAt(kLine.uiFirstIndex + uiColumn);
}

namespace
{
typedef CGUIEditableText::BidiTurningPoint_t::Run_t Run_t;

// The x of a column of a line of bidirectional text whose first position lies at
// fRight, from the line's entries and runs as Entry(column) and RunOf(position,
// run) give them: one rule for a single position and for a selection walked at
// once. A run's end and its start each lie at two places, one on either side
// of the run: bLeftEdge places them at the run's left edge (the end seen from the
// right-to-left text after it, the start seen from the run's first character),
// else at its right edge.
template <typename Entry_t, typename RunOf_t>
float ColumnX(float fRight, float fCursorWidth, const Entry_t& Entry, const RunOf_t& RunOf, unsigned int uiColumn,
              bool bLeftEdge)
{
    Run_t kRun;
    if (!RunOf(uiColumn, kRun))
    {
        if (bLeftEdge && RunOf(uiColumn + 1, kRun) && kRun.uiStart == uiColumn)
            return fRight - Entry(kRun.uiStart + 1) - fCursorWidth;
        return fRight - (Entry(uiColumn) + fCursorWidth);
    }
    const float fRunLeft = fRight - Entry(kRun.uiStart + 1);
    // The run's end seen from the right-to-left text before it is the run's left
    // edge; its own entry holds a mirrored width.
    if (bLeftEdge && uiColumn == kRun.uiEnd)
        return fRunLeft - fCursorWidth;
    return fRunLeft + (Entry(kRun.uiStart + kRun.uiEnd + 1 - uiColumn) - Entry(kRun.uiStart) - fCursorWidth);
}

// The rectangle of the line's character uiColumn, from fTop down fHeight.
template <typename Entry_t, typename RunOf_t>
CGUIRect ColumnRect(float fRight, float fCursorWidth, const Entry_t& Entry, const RunOf_t& RunOf,
                    unsigned int uiColumn, float fTop, float fHeight)
{
    float fLeftEdge = 0.0f;
    float fRightEdge = 0.0f;
    Run_t kRun;
    if (RunOf(uiColumn + 1, kRun))
    {
        // A left-to-right character: from its start to its end, rightwards.
        fLeftEdge = uiColumn == kRun.uiStart ? fRight - Entry(kRun.uiStart + 1) - fCursorWidth
                                             : ColumnX(fRight, fCursorWidth, Entry, RunOf, uiColumn, false);
        fRightEdge = ColumnX(fRight, fCursorWidth, Entry, RunOf, uiColumn + 1, false);
    }
    else
    {
        fLeftEdge = ColumnX(fRight, fCursorWidth, Entry, RunOf, uiColumn + 1, false);
        fRightEdge = ColumnX(fRight, fCursorWidth, Entry, RunOf, uiColumn, true);
    }
    return CGUIRect(fLeftEdge, fTop, fRightEdge, fTop + fHeight);
}
}  // namespace

float CGUIEditableText::BidiX(const BidiLine_t& kLine, unsigned int uiColumn, bool bLeftEdge) const
{
    if (uiColumn < kLine.uiInOrder)
        return OrderedX(kLine, uiColumn, bLeftEdge);
    // Shown in stored order at the right end: placed from the text's left end. A
    // key typed at the first such position comes first among them.
    return kLine.fLeft + (uiColumn == kLine.uiInOrder ? kLine.fInOrderAt : BidiEntry(kLine, uiColumn)) -
           m_fCursorWidth;
}

float CGUIEditableText::OrderedX(const BidiLine_t& kLine, unsigned int uiColumn, bool bLeftEdge) const
{
    return ColumnX(
        kLine.fRight, m_fCursorWidth, [&](unsigned int uiAt) { return BidiEntry(kLine, uiAt); },
        [&](unsigned int uiAt, Run_t& kRun) { return LineRunAt(kLine, uiAt, kRun); }, uiColumn, bLeftEdge);
}

void CGUIEditableText::RectOfColumn(const BidiLine_t& kLine, unsigned int uiColumn, float fTop, CGUIRect& kRect) const
{
    if (uiColumn >= kLine.uiInOrder)
    {
        // Shown in stored order: rightwards.
        kRect = CGUIRect(BidiX(kLine, uiColumn, false), fTop, BidiX(kLine, uiColumn + 1, false), fTop + m_fLineHeight);
        return;
    }
    kRect = ColumnRect(
        kLine.fRight, m_fCursorWidth, [&](unsigned int uiAt) { return BidiEntry(kLine, uiAt); },
        [&](unsigned int uiAt, Run_t& kRun) { return LineRunAt(kLine, uiAt, kRun); }, uiColumn, fTop,
        m_fLineHeight);
}

bool CGUIEditableText::GetRectOfIndex(unsigned int uiIndex, CGUIRect& kRect)
{
    if (m_bSingleLine)
    {
        const float fLineRight = LineRightEnd();
        const size_t k = ParagraphOf(uiIndex);
        const BidiLine_t kLine = ParagraphLine(k, fLineRight);
        const float fTop = GetVerStartAbsYPos();
        // The character after a paragraph's last position is its line feed.
        if (uiIndex >= kLine.uiFirstIndex + kLine.uiLength && k + 1 < m_kSegments.size())
            kRect = FeedRect(kLine, ParagraphLine(k + 1, fLineRight), fTop);
        else
            RectOfColumn(kLine, uiIndex - Min(uiIndex, kLine.uiFirstIndex), fTop, kRect);
        return true;
    }
    unsigned int uiColumn = 0;
    unsigned int uiLine = 0;
    ToColumnLine(uiIndex, uiColumn, uiLine);
    const BidiLine_t kLine = BidiLineOf(uiLine);
    // The last position of a line has no character after it on that line.
    if (uiColumn >= kLine.uiLength)
        return false;
    RectOfColumn(kLine, uiColumn, GetVerStartAbsYPos() + static_cast<float>(uiLine) * m_fLineHeight, kRect);
    return true;
}

void CGUIEditableText::DrawBidiSelection(float fY0)
{
    if (m_bSingleLine)
    {
        // Each paragraph's part of the selection, and the line feeds between them.
        const unsigned int uiStart = m_kSelectionStart.uiIndex;
        const unsigned int uiEnd = m_kSelectionEnd.uiIndex;
        const float fLineRight = LineRightEnd();
        size_t k = ParagraphOf(uiStart);
        BidiLine_t kLine = ParagraphLine(k, fLineRight);
        for (;;)
        {
            const unsigned int uiFeed = kLine.uiFirstIndex + kLine.uiLength;
            const unsigned int uiFrom = uiStart > kLine.uiFirstIndex ? uiStart - kLine.uiFirstIndex : 0;
            const unsigned int uiTo = Min(uiEnd, uiFeed) - Min(Min(uiEnd, uiFeed), kLine.uiFirstIndex);
            if (uiFrom < uiTo)
                DrawBidiColumns(kLine, uiFrom, uiTo, fY0);
            if (++k >= m_kSegments.size() || uiFeed >= uiEnd)
                break;
            const BidiLine_t kNext = ParagraphLine(k, fLineRight);
            if (uiStart <= uiFeed)
                CGUIComponentManager::GetInstance().GetGfxWrap().FilledRect(FeedRect(kLine, kNext, fY0));
            kLine = kNext;
        }
        return;
    }
    unsigned int uiStartColumn = m_kSelectionStart.uiIndex;
    unsigned int uiStartLine = 0;
    unsigned int uiEndColumn = m_kSelectionEnd.uiIndex;
    unsigned int uiEndLine = 0;
    ToColumnLine(m_kSelectionStart.uiIndex, uiStartColumn, uiStartLine);
    ToColumnLine(m_kSelectionEnd.uiIndex, uiEndColumn, uiEndLine);
    for (unsigned int uiLine = uiStartLine; uiLine <= uiEndLine; ++uiLine)
    {
        const BidiLine_t kLine = BidiLineOf(uiLine);
        const unsigned int uiFrom = uiLine == uiStartLine ? uiStartColumn : 0;
        const unsigned int uiTo = Min(uiLine == uiEndLine ? uiEndColumn : kLine.uiLength, kLine.uiLength);
        if (uiFrom < uiTo)
            DrawBidiColumns(kLine, uiFrom, uiTo, fY0 + static_cast<float>(uiLine) * m_fLineHeight);
    }
}

void CGUIEditableText::DrawBidiColumns(const BidiLine_t& kLine, unsigned int uiFrom, unsigned int uiTo, float fTop)
{
    CGfxWrap& kGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    // The characters' boundaries [uiFrom, uiTo] look up their runs, and a run's
    // boundaries their entries from its start to its end: the entries and runs of
    // that stretch are taken once, in one walk each.
    eC_TCheckedVector<Run_t> kRuns;
    eC_TCheckedVector<unsigned int> kRunOf;
    eC_TCheckedVector<float> kEntries;
    unsigned int uiLow = uiFrom;
    unsigned int uiHigh = uiTo;
    try
    {
        for (const ListNode<Run_t>* pkNode = kLine.pkTurns->kRuns.GetFirstNode(); pkNode; pkNode = pkNode->pNext)
        {
            // In the line's columns; the runs of the paragraphs before it are none of its.
            if (pkNode->value.uiStart < kLine.uiTurnBase)
                continue;
            Run_t kRun = pkNode->value;
            kRun.uiStart -= kLine.uiTurnBase;
            kRun.uiEnd -= kLine.uiTurnBase;
            if (kRun.uiStart < kRun.uiEnd && std::max(kRun.uiStart + 1, uiFrom) <= Min(kRun.uiEnd, uiTo))
            {
                kRuns.push_back(kRun);
                uiLow = Min(uiLow, kRun.uiStart);
                uiHigh = std::max(uiHigh, kRun.uiEnd);
            }
        }
        // A position in two runs takes the first, as the lookup by position does.
        const unsigned int cuiNone = 0xFFFFFFFFu;
        kRunOf.assign(uiTo - uiFrom + 1, cuiNone);
        for (unsigned int r = 0; r < kRuns.size(); ++r)
            for (unsigned int p = std::max(kRuns[r].uiStart + 1, uiFrom); p <= Min(kRuns[r].uiEnd, uiTo); ++p)
                if (kRunOf[p - uiFrom] == cuiNone)
                    kRunOf[p - uiFrom] = r;
        // Entries past the list's end read as its last, as one by one.
        kEntries.resize(uiHigh - uiLow + 1);
        const unsigned int uiFirst = kLine.uiFirstIndex + uiLow;
        const ListNode<float>* pkEntry = m_bSingleLine ? NodeNear(uiFirst) : EntryNode(uiFirst);
        for (float& fEntry : kEntries)
        {
            fEntry = pkEntry ? pkEntry->value : 0.0f;
            if (pkEntry && pkEntry->pNext)
                pkEntry = pkEntry->pNext;
        }
    }
    catch (const CGUIOutOfMemoryException&)
    {
        // Without room for the stretch, each character is looked up on its own.
        for (unsigned int uiColumn = uiFrom; uiColumn < uiTo; ++uiColumn)
        {
            CGUIRect kRect;
            RectOfColumn(kLine, uiColumn, fTop, kRect);
            kGfx.FilledRect(kRect);
        }
        return;
    }
    const auto Entry = [&](unsigned int uiAt) { return kEntries[uiAt - uiLow]; };
    const auto RunOf = [&](unsigned int uiAt, Run_t& kRun) {
        const unsigned int uiRun = kRunOf[uiAt - uiFrom];
        if (uiRun >= kRuns.size())
            return false;
        kRun = kRuns[uiRun];
        return true;
    };
    // Those shown in stored order lie rightwards from the text's left end.
    const auto InOrderX = [&](unsigned int uiAt) {
        return kLine.fLeft + (uiAt == kLine.uiInOrder ? kLine.fInOrderAt : Entry(uiAt)) - m_fCursorWidth;
    };
    for (unsigned int uiColumn = uiFrom; uiColumn < uiTo; ++uiColumn)
        kGfx.FilledRect(uiColumn >= kLine.uiInOrder
                            ? CGUIRect(InOrderX(uiColumn), fTop, InOrderX(uiColumn + 1), fTop + m_fLineHeight)
                            : ColumnRect(kLine.fRight, m_fCursorWidth, Entry, RunOf, uiColumn, fTop, m_fLineHeight));
}

void CGUIEditableText::BidiHit(const BidiLine_t& kLine, float fM, unsigned int& uiColumn)
{
    const BidiTurningPoint_t& kTurns = *kLine.pkTurns;
    m_bTurningPointSide = false;
    const bool bInOrder = kLine.uiInOrder < kLine.uiLength;
    if (bInOrder)
    {
        // Right of where the characters shown in stored order start, the walk
        // goes rightwards through them from the text's left end.
        const float fX = (kLine.fRight - kLine.fLeft) - fM;
        if (fX >= kLine.fInOrderAt)
        {
            float fAt = kLine.fInOrderAt;
            uiColumn = kLine.uiInOrder;
            // Their entries one after the other, from the list's node on.
            for (const ListNode<float>* pkNext = NodeAt(kLine.uiFirstIndex + uiColumn + 1);
                 pkNext && uiColumn < kLine.uiLength; pkNext = pkNext->pNext)
            {
                if (fX < fAt + (pkNext->value - fAt) * 0.5f)
                    break;
                fAt = pkNext->value;
                ++uiColumn;
            }
            return;
        }
    }
    const unsigned int uiOrdered = bInOrder ? kLine.uiInOrder : kLine.uiLength;
    // The walk goes leftwards over the places shown, each at its distance from
    // the right edge. Inside a run (s, e] the walk's column c is the run's
    // position s + e - c, mirrored, which lies as far left of the run's right
    // edge (at the distance of s) as the run's characters after it are wide:
    // entry(s) + entry(s + 1) - entry(c + 1), the run's entries holding its
    // prefixes mirrored (entry(s + 1) the whole run's), and at c = e the run's
    // left edge, entry(s + 1).
    float fStop = BidiEntry(kLine, 0);
    uiColumn = 0;
    BidiTurningPoint_t::Run_t kRun;
    while (uiColumn < uiOrdered)
    {
        const unsigned int uiNext = uiColumn + 1;
        float fNext = BidiEntry(kLine, uiNext);
        if (LineRunAt(kLine, uiNext, kRun))
        {
            const float fRunLeft = BidiEntry(kLine, kRun.uiStart + 1);
            fNext = uiNext == kRun.uiEnd ? fRunLeft
                                         : BidiEntry(kLine, kRun.uiStart) + fRunLeft - BidiEntry(kLine, uiNext + 1);
        }
        if (fM < fStop + (fNext - fStop) * 0.5f)
            break;
        fStop = fNext;
        uiColumn = uiNext;
    }
    // The turning points in the line's columns: those of the paragraphs before it
    // are none of its.
    const int iBase = static_cast<int>(kLine.uiTurnBase);
    const int iTurnAt = TurnBefore(kTurns, kLine.uiTurnBase + uiColumn);
    const int iTurn = iTurnAt >= iBase ? iTurnAt - iBase : -1;
    const unsigned int uiEndAt = LtrEndFrom(kTurns, kLine.uiTurnBase + uiColumn);
    const unsigned int uiEnd =
        uiEndAt != 0xFFFFFFFFu && uiEndAt >= kLine.uiTurnBase ? uiEndAt - kLine.uiTurnBase : 0xFFFFFFFFu;
    if (LineRunAt(kLine, uiColumn, kRun))
    {
        // At the run's left edge: left of it the run's end, seen from the
        // right-to-left text after it; right of it, on the run's first
        // character, the run's start, where a key typed shows: both at the
        // edge.
        if (uiColumn == uiEnd)
        {
            if (fM < fStop)
                uiColumn = static_cast<unsigned int>(iTurn);
            m_bTurningPointSide = true;
        }
        else
            uiColumn = static_cast<unsigned int>(iTurn) + uiEnd - uiColumn;
    }
    else if (iTurn >= 0 && uiColumn == static_cast<unsigned int>(iTurn) && uiEnd != 0xFFFFFFFFu && fM > fStop)
    {
        m_bTurningPointSide = uiColumn == uiEnd;
        uiColumn = uiEnd;
    }
    // The end of the ordered characters is shown where those in stored order
    // start; beyond that end, the last ordered character's place is the nearest.
    if (bInOrder && uiColumn >= uiOrdered)
    {
        uiColumn = uiOrdered > 0 ? uiOrdered - 1 : 0;
        m_bTurningPointSide = false;
    }
}

void CGUIEditableText::BidiLineTexts(eC_TCheckedVector<BidiLineText_t>& kTexts) const
{
    // The layout broke the lines off the typed text in its order, and noted
    // where each stands in it: a line's positions are those of its stretch.
    kTexts.clear();
    const eC_String& kTyped = LogicalText();
    const eC_TCheckedVector<NTextLine::StoredSpan_t>& kSpans = GetStoredSpans();
    size_t i = 0;
    for (ListNode<ExtendedString_t>* pkLine = m_kLines.GetFirstNode(); pkLine; pkLine = pkLine->pNext, ++i)
    {
        const NTextLine::StoredSpan_t kSpan =
            i < kSpans.size() ? kSpans[i] : NTextLine::StoredSpan_t{kTyped.GetLength(), 0, kTyped.GetLength()};
        BidiLineText_t kText;
        kText.pkLine = pkLine;
        kText.kLogical = Mid(kTyped, kSpan.uiOffset, kSpan.uiLength);
        eC_CheckAllocation(kText.kLogical.GetLength() ==
                           Min(kSpan.uiLength, kTyped.GetLength() - Min(kSpan.uiOffset, kTyped.GetLength())));
        kText.uiOffset = kSpan.uiOffset;
        kText.uiParagraphEnd = kSpan.uiParagraphEnd;
        kText.bParagraphStart = kTexts.empty() || kTexts.back().uiParagraphEnd != kSpan.uiParagraphEnd;
        kTexts.push_back(kText);
    }
}

void CGUIEditableText::BidiTable(const eC_TCheckedVector<BidiLineText_t>& kTexts) const
{
    m_kLineTable.Clear();
    ListNode<float>* pkEntry = m_kWidths.GetFirstNode();
    unsigned int uiEntry = 0;
    unsigned int uiFirst = 0;
    for (size_t i = 0; i < kTexts.size(); ++i)
    {
        const BidiLineText_t& kText = kTexts[i];
        for (; pkEntry && pkEntry->pNext && uiEntry < uiFirst; ++uiEntry)
            pkEntry = pkEntry->pNext;
        const unsigned int uiLength = kText.kLogical.GetLength();
        const bool bTail = i + 1 == kTexts.size() || kTexts[i + 1].bParagraphStart;
        const Line_t kLine = {{kText.uiOffset, uiLength, uiFirst}, kText.pkLine, pkEntry, kText.uiParagraphEnd, 0, 0,
                              bTail, kText.pkLine->value.fWidth};
        m_kLineTable.Append(kLine);
        uiFirst += uiLength + 1;
    }
}

void CGUIEditableText::RebuildBidiLines()
{
    ResetTurningPoints();
    eC_TCheckedVector<BidiLineText_t> kTexts;
    BidiLineTexts(kTexts);
    m_kLineTurns.clear();
    m_kLineTurns.resize(kTexts.size());
    const eC_String& kTyped = LogicalText();
    CGUIBidiParagraph kParagraph;
    eC_TCheckedVector<int> kUnitLevels;
    eC_TCheckedVector<int> kLevels;
    for (size_t i = 0; i < kTexts.size();)
    {
        size_t j = i + 1;
        while (j < kTexts.size() && !kTexts[j].bParagraphStart)
            ++j;
        // The paragraph as the layout ordered it: each line's characters take the
        // levels its own line gives them, its blanks at its end at the base level,
        // and are measured in the shapes the whole paragraph gives them.
        const unsigned int uiStart = Min(kTexts[i].uiOffset, kTyped.GetLength());
        const unsigned int uiEnd = Min(kTexts[i].uiParagraphEnd, kTyped.GetLength());
        kParagraph.Prepare(kTyped.GetInternalUTF16() + uiStart, uiEnd > uiStart ? uiEnd - uiStart : 0);
        const bool bOrdered = kParagraph.IsOrdered();
        const unsigned int uiOrderedEnd = bOrdered ? kParagraph.CharacterAt(kParagraph.OrderedLength()) : 0;
        for (size_t k = i; k < j; ++k)
        {
            const unsigned int uiFrom = Min(kTexts[k].uiOffset - uiStart, kParagraph.Characters());
            const unsigned int uiLength = Min(kTexts[k].kLogical.GetLength(), kParagraph.Characters() - uiFrom);
            const unsigned int uiUnitFrom = kParagraph.UnitOf(uiFrom);
            const unsigned int uiUnitTo = kParagraph.UnitOf(uiFrom + uiLength);
            kUnitLevels.assign(uiUnitTo - uiUnitFrom + 1, 0);
            kParagraph.LineLevels(uiUnitFrom, uiUnitTo, kUnitLevels.data());
            kLevels.assign(uiLength + 1, 0);
            for (unsigned int c = 0; c < uiLength; ++c)
            {
                const unsigned int uiUnit = kParagraph.UnitOf(uiFrom + c) - uiUnitFrom;
                kLevels[c] = uiUnit < uiUnitTo - uiUnitFrom ? kUnitLevels[uiUnit] : 0;
            }
            eC_CheckAllocation(m_kWidths.AddAtEnd(0.0f));
            ListNode<float>* pkFirst = m_kWidths.GetLastNode();
            for (unsigned int u = 0; u < uiLength; ++u)
                eC_CheckAllocation(m_kWidths.AddAtEnd(0.0f));
            BidiSegment_t kLine = {m_kWidths.GetQuantity() - 1 - uiLength, uiLength, 0.0f, 0.0f, 0xFFFFFFFFu, 0.0f};
            const unsigned int uiOrdered = uiOrderedEnd > uiFrom ? uiOrderedEnd - uiFrom : 0;
            MeasureShaped(kParagraph, uiFrom, uiLength, kLevels.data(), pkFirst, m_kLineTurns[k], 0,
                          bOrdered ? uiOrdered : 0, !bOrdered, kLine);
            m_kSegments.push_back(kLine);
        }
        i = j;
    }
    m_fTextHeight = static_cast<float>(m_kLines.GetQuantity()) * m_fLineHeight;
    BidiTable(kTexts);
    Reseat();
}

void CGUIEditableText::ReplaceLogical(eC_String& kLogical, unsigned int uiCursor)
{
    ShowString(kLogical, 0);
    WidenToParent();
    // Weighed by the insertion; a removal takes no more than the text held.
    RebuildLists();
    SetIndexOfWidthList(uiCursor);
}
