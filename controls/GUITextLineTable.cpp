/*
 * Keeps one row per laid-out line of a text: its offset and length in the text, its first index in
 * a parallel list of width entries (each line takes length + 1 of them), the list nodes of its
 * line and first entry, its paragraph end and the fit results of its break. Rows come from Build,
 * out of lines already made and without break data, or from Break followed by Adopt once the width
 * list exists. Edit lays out again only from the changed paragraph on. Plan decides what to keep
 * and what to break without touching the rows, and Splice then applies that to the rows, the line
 * list and the width list. The lookups binary-search rows ordered by offset and index.
 */
#include "controls/GUITextLineTable.h"

#include "controls/GUITextUnits.h"
#include "wrappers/FntWrap.h"

#include <algorithm>

// The rows start invalid, so CanEdit refuses every edit until Adopt has stored rows with break
// data and a key.
CGUITextLineTable::CGUITextLineTable()
    : m_bValid(false), m_bBreaksValid(false), m_kKey({0.0f, 0, 0.0f, 0}), m_bBrokenClean(false)
{
}

// ---- Build

void CGUITextLineTable::Forget()
{
    m_bValid = false;
    m_bBreaksValid = false;
}

void CGUITextLineTable::Release()
{
    Forget();
    // Swapping with an empty vector gives the storage back, which clear() alone would keep.
    eC_TCheckedVector<Line_t>().swap(m_kRows);
    eC_TCheckedVector<Line_t>().swap(m_kBroken);
    eC_TCheckedVector<Item_t>().swap(m_kItems);
    m_bBrokenClean = false;
}

void CGUITextLineTable::Clear()
{
    // An empty table describes an empty list of lines, so it counts as valid.
    m_kRows.clear();
    m_bValid = true;
}

void CGUITextLineTable::Build(const eC_TListDoubleLinked<ExtendedString_t>& kLines,
                              const eC_TListDoubleLinked<float>& kWidths, const eC_String& kText)
{
    // Each line's offset follows the previous line's end, and its first index grows by length + 1.
    // For "ab\ncd" with lines "ab" and "cd", row 1 gets offset 3, because the line feed at 2 is
    // skipped, and first index 3. These rows carry no paragraph end and no fit results.
    Clear();
    const unsigned int uiTextLength = kText.GetLength();
    // Each line's first entry, clamped to the last.
    ListNode<float>* pkEntry = kWidths.GetFirstNode();
    unsigned int uiEntry = 0;
    LineSpan_t kSpan = {0, 0, 0};
    for (ListNode<ExtendedString_t>* pkLine = kLines.GetFirstNode(); pkLine; pkLine = pkLine->pNext)
    {
        if (pkLine != kLines.GetFirstNode())
        {
            unsigned int uiOffset = kSpan.uiOffset + kSpan.uiLength;
            // A paragraph's line feed belongs to no line.
            if (NTextUnits::UnitAt(kText, uiOffset) == NTextUnits::cusLineFeed)
                ++uiOffset;
            kSpan.uiOffset = std::min(uiOffset, uiTextLength);
            kSpan.uiFirstIndex += kSpan.uiLength + 1;
        }
        kSpan.uiLength = pkLine->value.kString.GetLength();
        // The entry pointer only moves forward and stops at the last node, so a short width list
        // leaves later lines pointing at its last entry.
        for (; pkEntry && pkEntry->pNext && uiEntry < kSpan.uiFirstIndex; ++uiEntry)
            pkEntry = pkEntry->pNext;
        const Line_t kLine = {kSpan, pkLine, pkEntry, 0, 0, 0, false, pkLine->value.fWidth};
        m_kRows.push_back(kLine);
    }
}

void CGUITextLineTable::Break(Breaker_t& kBreaker, const eC_String& kText,
                              eC_TListDoubleLinked<ExtendedString_t>& kLines)
{
    // The text is laid out from scratch, one paragraph at a time, and each line goes into kLines
    // with its row in m_kBroken, while m_kRows stays as it is until Adopt. m_bBrokenClean ends up
    // true only if every paragraph was taken in full.
    m_kBroken.clear();
    kLines.RemoveAll();
    const unsigned int uiLength = kText.GetLength();
    bool bClean = true;
    unsigned int uiFirstIndex = 0;
    for (unsigned int uiStart = 0;;)
    {
        const unsigned int uiEnd = NTextUnits::NextLineFeed(kText, uiStart, uiLength);
        Line_t kLine = {{uiStart, 0, 0}, nullptr, nullptr, uiEnd, 0, 0, false, 0.0f};
        CGUITextLineWalker kWalk(kBreaker, kText, uiStart, uiEnd);
        for (;;)
        {
            const unsigned int uiPos = kWalk.Pos();
            NTextLine::LineBreak_t kBreak;
            const bool bTaken = kWalk.Next(kBreak);
            // The fit results are stored before the check, so the row of a paragraph that fits
            // nowhere keeps what the failed attempt found.
            kLine.uiFitCount = kBreak.uiFitCount;
            kLine.uiFit = kBreak.uiFit;
            if (!bTaken)
                break;
            kLine.kSpan = {uiPos, kBreak.uiNext - uiPos, uiFirstIndex};
            kLine.bTail = kWalk.IsDone();
            kLine.fWidth = kBreak.kLine.fWidth;
            eC_CheckAllocation(kLines.AddAtEnd(kBreak.kLine));
            m_kBroken.push_back(kLine);
            uiFirstIndex += kLine.kSpan.uiLength + 1;
            if (kWalk.IsDone())
                break;
        }
        if (!kWalk.Added())
        {
            // Nothing of it fits (or it is empty): the paragraph stays one line.
            eC_CheckAllocation(kLines.AddAtEnd(ExtendedString_t(
                uiEnd > uiStart ? kText.SubString(uiStart, uiEnd - uiStart) : eC_String(""), 0.0f, 0.0f)));
            kLine.kSpan = {uiStart, uiEnd - uiStart, uiFirstIndex};
            kLine.bTail = true;
            kLine.fWidth = 0.0f;
            m_kBroken.push_back(kLine);
            uiFirstIndex += kLine.kSpan.uiLength + 1;
        }
        else if (!kWalk.IsDone())
            bClean = false;  // what did not fit is in no line
        if (uiEnd >= uiLength)
            break;
        uiStart = uiEnd + 1;
    }
    m_bBrokenClean = bClean;
}

void CGUITextLineTable::DropBroken()
{
    m_kBroken.clear();
    m_bBrokenClean = false;
}

bool CGUITextLineTable::Adopt(const eC_TListDoubleLinked<ExtendedString_t>& kLines,
                              const eC_TListDoubleLinked<float>& kWidths, const BreakKey_t& kKey)
{
    // The pending rows are used only when Break took every paragraph in full and the list still
    // has as many lines as Break made.
    const bool bNoted = m_bBrokenClean && m_kBroken.size() == kLines.GetQuantity();
    if (bNoted)
    {
        // Each line has its entries one after the other: 0.0, then one per character.
        ListNode<float>* pkEntry = kWidths.GetFirstNode();
        size_t uiLine = 0;
        for (ListNode<ExtendedString_t>* pkLine = kLines.GetFirstNode(); pkLine; pkLine = pkLine->pNext, ++uiLine)
        {
            m_kBroken[uiLine].pkLine = pkLine;
            m_kBroken[uiLine].pkEntry = pkEntry;
            // Each line steps over length + 1 entries, so a line "ab" takes three nodes and the
            // next line's first entry is the fourth.
            for (unsigned int i = 0; pkEntry && i <= pkLine->value.kString.GetLength(); ++i)
                pkEntry = pkEntry->pNext;
        }
        // After the swap m_kBroken holds the old rows, which the clear below drops. When nothing
        // is adopted, the current rows stay as they were.
        m_kRows.swap(m_kBroken);
        m_bValid = true;
        m_bBreaksValid = true;
        m_kKey = kKey;
    }
    m_kBroken.clear();
    return bNoted;
}

// ---- Edit

bool CGUITextLineTable::CanEdit(const BreakKey_t& kKey, unsigned int uiEntries) const
{
    // The key must match, and the width list must have exactly as many entries as the rows account
    // for: the last row's first index plus its length plus one. For rows "ab" at 0 and "cd" at 3,
    // that is 6.
    return m_bValid && m_bBreaksValid && !m_kRows.empty() && m_kKey == kKey &&
           m_kRows.back().kSpan.uiFirstIndex + m_kRows.back().kSpan.uiLength + 1 == uiEntries;
}

unsigned int CGUITextLineTable::NewParagraphEnd(const eC_String& kText, unsigned int uiPos, unsigned int uiChangeEnd,
                                                int iDelta) const
{
    // The line feeds of the inserted characters are looked for; behind them the
    // text is the old one, moved by iDelta, whose paragraph ends are known.
    uiPos = NTextUnits::NextLineFeed(kText, uiPos, uiChangeEnd);
    if (uiPos < uiChangeEnd)
        return uiPos;
    // A position behind the inserted characters stood iDelta earlier in the old text. Inserting
    // "x" at 1 in "ab\ncd" (iDelta 1) maps position 2 back to 1, and that row's paragraph end 2
    // becomes 3, the new line feed.
    const unsigned int uiOld = static_cast<unsigned int>(static_cast<int>(uiPos) - iDelta);
    return static_cast<unsigned int>(static_cast<int>(m_kRows[LineOfOffset(uiOld)].uiParagraphEnd) + iDelta);
}

bool CGUITextLineTable::Edit(Breaker_t& kBreaker, const eC_String& kText, unsigned int uiFrom, unsigned int uiTo,
                             unsigned int uiInserted, eC_TListDoubleLinked<ExtendedString_t>& kLines,
                             eC_TListDoubleLinked<float>& kWidths)
{
    Plan_t kPlan;
    try
    {
        // Plan writes only m_kItems and kPlan, so when it gives up, the rows, lines and entries
        // are untouched and false means the edit was not applied.
        if (!Plan(kBreaker, kText, uiFrom, uiTo, uiInserted, kPlan))
        {
            m_kItems.clear();
            return false;
        }
        Splice(kBreaker, kPlan, static_cast<int>(uiInserted) - static_cast<int>(uiTo - uiFrom), kLines, kWidths);
    }
    catch (const CGUIOutOfMemoryException&)
    {
        // Half spliced: the rows describe nothing any more.
        Release();
        throw;
    }
    m_kItems.clear();
    return true;
}

bool CGUITextLineTable::Keeps(Breaker_t& kBreaker, const eC_String& kText, const Line_t& kOld, unsigned int uiPos,
                              unsigned int uiOldEnd, unsigned int uiNewEnd, unsigned int& uiFit) const
{
    // The characters that fit one after the other are the same; the break moves
    // only where the search's answer puts another blank last.
    uiFit = CFntWrap::FittingNumCharsSame(uiOldEnd - uiPos, uiNewEnd - uiPos, kOld.uiFitCount)
                ? kOld.uiFit
                : CFntWrap::FittingNumCharsFor(uiNewEnd - uiPos, kOld.uiFitCount);
    // uiOldEnd and uiNewEnd are the paragraph's end before and after the edit, so both lengths run
    // from the line's start to that end.
    if (uiFit == kOld.uiFit)
        return true;
    bool bHyphen = false;
    const unsigned int uiTaken = kBreaker.LineLength(kText, uiPos, uiNewEnd - uiPos, uiFit, kOld.uiFitCount, bHyphen);
    return !bHyphen && uiTaken == kOld.kSpan.uiLength;
}

bool CGUITextLineTable::Plan(Breaker_t& kBreaker, const eC_String& kText, unsigned int uiFrom, unsigned int uiTo,
                             unsigned int uiInserted, Plan_t& kPlan)
{
    const eC_TCheckedVector<Line_t>& kTable = m_kRows;
    const unsigned int uiLength = kText.GetLength();
    const int iDelta = static_cast<int>(uiInserted) - static_cast<int>(uiTo - uiFrom);
    const unsigned int uiChangeEnd = uiFrom + uiInserted;

    // The line holding the change's start and the first line of its paragraph.
    const size_t uiAt = LineOfOffset(uiFrom);
    size_t uiParagraph = uiAt;
    // The lines of a paragraph share one uiParagraphEnd, so stepping back while the previous row
    // has the same end finds the paragraph's first row.
    while (uiParagraph > 0 && kTable[uiParagraph - 1].uiParagraphEnd == kTable[uiAt].uiParagraphEnd)
        --uiParagraph;
    const unsigned int uiNewEnd = NewParagraphEnd(kText, uiFrom, uiChangeEnd, iDelta);
    const unsigned int uiOldEnd = kTable[uiAt].uiParagraphEnd;
    kPlan.uiParagraph = uiParagraph;
    // uiAgree equal to the row count means no old line agrees, so Splice replaces every row from
    // uiParagraph to the end.
    kPlan.uiAgree = kTable.size();
    kPlan.uiNewEnd = uiNewEnd;
    kPlan.kFits.clear();

    // The paragraph is laid out again from its start. A line in front of the
    // change that starts where it started stays as it was when its break did not
    // look at the changed characters and the search by halving, now that the
    // rest of the paragraph has another length, answers as before. The breaking
    // ends where a line starts where an old line, untouched by the change,
    // started, in a paragraph that ends where the old one ended: from there on
    // every line is the old one, moved.
    m_kItems.clear();
    unsigned int uiParagraphStart = kTable[uiParagraph].kSpan.uiOffset;
    unsigned int uiParagraphEnd = uiNewEnd;
    size_t uiOld = uiParagraph;
    for (;;)
    {
        CGUITextLineWalker kWalk(kBreaker, kText, uiParagraphStart, uiParagraphEnd);
        for (;;)
        {
            const unsigned int uiPos = kWalk.Pos();
            // Lines that start inside the inserted characters match neither branch and are always
            // broken anew.
            if (uiPos < uiFrom)
            {
                while (uiOld < uiAt && kTable[uiOld].kSpan.uiOffset < uiPos)
                    ++uiOld;
                const Line_t& kOld = kTable[uiOld];
                unsigned int uiFit = 0;
                if (uiOld < uiAt && kOld.kSpan.uiOffset == uiPos && kOld.Reach() <= uiFrom &&
                    Keeps(kBreaker, kText, kOld, uiPos, uiOldEnd, uiNewEnd, uiFit))
                {
                    KeepRow(uiOld, uiFit, kPlan);
                    kWalk.Keep(kOld.kSpan.uiLength);
                    continue;
                }
            }
            else if (uiPos >= uiChangeEnd && Agrees(uiOld, uiAt, uiPos, iDelta, uiParagraphEnd, kWalk.Added()))
            {
                // From this row on the old layout holds, only moved by iDelta, so Splice shifts
                // those rows instead of breaking them again.
                kPlan.uiAgree = uiOld;
                return true;
            }
            NTextLine::LineBreak_t kBreak;
            const bool bTaken = kWalk.Next(kBreak);
            if (bTaken)
                AddLine(kBreak, uiPos, uiParagraphEnd, kWalk.IsDone());
            else if (kWalk.Added() && uiPos != uiParagraphEnd)
                return false;  // what does not fit would be in no line
            else if (!kWalk.Added())
            {
                // Nothing of it fits (or it is empty): the paragraph stays one line.
                AddLine(kBreak, uiParagraphStart, uiParagraphEnd, true);
                const unsigned int uiCount = uiParagraphEnd - uiParagraphStart;
                Item_t& kItem = m_kItems.back();
                kItem.kLine.kSpan.uiLength = uiCount;
                kItem.kLine.fWidth = 0.0f;
                kItem.kText = ExtendedString_t(uiCount > 0 && uiParagraphStart < uiLength
                                                   ? kText.SubString(uiParagraphStart, uiCount)
                                                   : eC_String(""),
                                               0.0f, 0.0f);
            }
            if (bTaken && !kWalk.IsDone())
                continue;
            break;
        }
        // The paragraph is done; the next begins after its line feed.
        if (uiParagraphEnd >= uiLength)
            return true;
        uiParagraphStart = uiParagraphEnd + 1;
        uiParagraphEnd = NewParagraphEnd(kText, uiParagraphStart, uiChangeEnd, iDelta);
    }
}

bool CGUITextLineTable::Agrees(size_t& uiOld, size_t uiAt, unsigned int uiPos, int iDelta,
                               unsigned int uiParagraphEnd, bool bAdded) const
{
    const eC_TCheckedVector<Line_t>& kTable = m_kRows;
    // The new position maps back by iDelta: after deleting one character (iDelta -1), new position
    // 10 is old position 11.
    const unsigned int uiOldPos = static_cast<unsigned int>(static_cast<int>(uiPos) - iDelta);
    if (uiOld < uiAt)
        uiOld = uiAt;
    while (uiOld < kTable.size() && kTable[uiOld].kSpan.uiOffset < uiOldPos)
        ++uiOld;
    // The row must start exactly there and end its paragraph at the shifted end. It must also open
    // its paragraph exactly when the walker has added no line to the current one yet, so a first
    // line only matches a first line.
    return uiOld < kTable.size() && kTable[uiOld].kSpan.uiOffset == uiOldPos &&
           static_cast<int>(kTable[uiOld].uiParagraphEnd) + iDelta == static_cast<int>(uiParagraphEnd) &&
           (uiOld == 0 || kTable[uiOld - 1].uiParagraphEnd != kTable[uiOld].uiParagraphEnd) == !bAdded;
}

void CGUITextLineTable::KeepRow(size_t uiOld, unsigned int uiFit, Plan_t& kPlan)
{
    if (uiFit != m_kRows[uiOld].uiFit)
        kPlan.kFits.push_back(Fit_t(uiOld, uiFit));
    // A new line's item has uiKeptFrom equal to the row count, so only a kept run ending at this
    // row is extended; otherwise a run of one row starts.
    if (!m_kItems.empty() && m_kItems.back().uiKeptFrom < m_kRows.size() && m_kItems.back().uiKeptTo == uiOld)
        ++m_kItems.back().uiKeptTo;
    else
    {
        m_kItems.emplace_back();
        m_kItems.back().uiKeptFrom = uiOld;
        m_kItems.back().uiKeptTo = uiOld + 1;
    }
}

void CGUITextLineTable::AddLine(NTextLine::LineBreak_t& kBreak, unsigned int uiPos, unsigned int uiParagraphEnd,
                                bool bTail)
{
    // A new line's text moves into the list of lines, not copied.
    m_kItems.emplace_back();
    Item_t& kItem = m_kItems.back();
    // uiKeptFrom and uiKeptTo at the row count mark a new line rather than a kept run. Its first
    // index is filled in by Splice and its list nodes by ReplaceLines.
    kItem.uiKeptFrom = m_kRows.size();
    kItem.uiKeptTo = m_kRows.size();
    kItem.kLine = {{uiPos, kBreak.uiNext - uiPos, 0}, nullptr, nullptr, uiParagraphEnd, kBreak.uiFitCount,
                   kBreak.uiFit, bTail, kBreak.kLine.fWidth};
    kItem.kText.fWidth = kBreak.kLine.fWidth;
    kItem.kText.fHeight = kBreak.kLine.fHeight;
    kItem.kText.kString.Swap(kBreak.kLine.kString);
}

void CGUITextLineTable::Splice(Breaker_t& kBreaker, const Plan_t& kPlan, int iDelta,
                               eC_TListDoubleLinked<ExtendedString_t>& kLines, eC_TListDoubleLinked<float>& kWidths)
{
    eC_TCheckedVector<Line_t>& kTable = m_kRows;
    const eC_TCheckedVector<Item_t>& kItems = m_kItems;
    const size_t uiAgree = kPlan.uiAgree;
    // Each run of new lines takes the place of the old lines between the kept
    // lines around it, reusing their base lines and entries; the kept lines stay
    // where they are, in a paragraph that ends elsewhere now.
    const unsigned int uiOldNextIndex = uiAgree < kTable.size() ? kTable[uiAgree].kSpan.uiFirstIndex : 0;
    eC_TCheckedVector<Line_t> kNewRows;
    size_t uiRegion = 0;
    for (const Item_t& kItem : kItems)
        uiRegion += kItem.uiKeptFrom < kTable.size() ? kItem.uiKeptTo - kItem.uiKeptFrom : 1;
    kNewRows.reserve(uiRegion);
    size_t uiNextOld = kPlan.uiParagraph;
    size_t uiFit = 0;
    for (size_t i = 0;;)
    {
        size_t j = i;
        // Items from i to j are new lines, and item j, if there is one, is a kept run. The old
        // rows between the previous kept run and it, or uiAgree, are the rows these new lines
        // replace.
        while (j < kItems.size() && kItems[j].uiKeptFrom >= kTable.size())
            ++j;
        const size_t uiOldEnd = j < kItems.size() ? kItems[j].uiKeptFrom : uiAgree;
        // ReplaceLines runs before the new items are copied because it sets their pkLine and
        // pkEntry.
        if (j > i || uiNextOld < uiOldEnd)
            ReplaceLines(kBreaker, uiNextOld, uiOldEnd, i, j, kLines, kWidths);
        for (size_t k = i; k < j; ++k)
            kNewRows.push_back(kItems[k].kLine);
        if (j == kItems.size())
            break;
        for (size_t k = kItems[j].uiKeptFrom; k < kItems[j].uiKeptTo; ++k)
        {
            kNewRows.push_back(kTable[k]);
            // Kept rows lie in the changed paragraph, in front of the change, so their offsets
            // stay and only their paragraph end becomes the new one.
            kNewRows.back().uiParagraphEnd = kPlan.uiNewEnd;
            if (uiFit < kPlan.kFits.size() && kPlan.kFits[uiFit].first == k)
                kNewRows.back().uiFit = kPlan.kFits[uiFit++].second;
        }
        uiNextOld = kItems[j].uiKeptTo;
        i = j + 1;
    }
    // First indexes are dealt out again from the paragraph's old first one, and the difference to
    // the agreeing row's old index moves every later row. If "ab" and "cd" at 0 and 3 become "abx"
    // and "cd", they end at 7 instead of 6, so later rows move by 1.
    unsigned int uiFirstIndex = kTable[kPlan.uiParagraph].kSpan.uiFirstIndex;
    for (Line_t& kLine : kNewRows)
    {
        kLine.kSpan.uiFirstIndex = uiFirstIndex;
        uiFirstIndex += kLine.kSpan.uiLength + 1;
    }
    const int iIndexDelta = static_cast<int>(uiFirstIndex) - static_cast<int>(uiOldNextIndex);
    for (size_t k = uiAgree; k < kTable.size(); ++k)
    {
        Line_t& kLine = kTable[k];
        kLine.kSpan.uiOffset = static_cast<unsigned int>(static_cast<int>(kLine.kSpan.uiOffset) + iDelta);
        kLine.uiParagraphEnd = static_cast<unsigned int>(static_cast<int>(kLine.uiParagraphEnd) + iDelta);
        kLine.kSpan.uiFirstIndex = static_cast<unsigned int>(static_cast<int>(kLine.kSpan.uiFirstIndex) + iIndexDelta);
    }
    kTable.erase(kTable.begin() + static_cast<std::ptrdiff_t>(kPlan.uiParagraph),
                 kTable.begin() + static_cast<std::ptrdiff_t>(uiAgree));
    kTable.insert(kTable.begin() + static_cast<std::ptrdiff_t>(kPlan.uiParagraph), kNewRows.begin(), kNewRows.end());
}

void CGUITextLineTable::ReplaceLines(Breaker_t& kBreaker, size_t uiOldStart, size_t uiOldEnd, size_t uiNew,
                                     size_t uiNewEnd, eC_TListDoubleLinked<ExtendedString_t>& kLines,
                                     eC_TListDoubleLinked<float>& kWidths)
{
    eC_TCheckedVector<Line_t>& kTable = m_kRows;
    eC_TCheckedVector<Item_t>& kItems = m_kItems;
    // The base lines: the old nodes take the new lines, the difference comes or
    // goes before the next old line.
    ListNode<ExtendedString_t>* pkNextLine = uiOldEnd < kTable.size() ? kTable[uiOldEnd].pkLine : nullptr;
    // With no old rows in the range, pkLine starts at the next old line, so every new line is
    // inserted before it.
    ListNode<ExtendedString_t>* pkLine = uiOldStart < uiOldEnd ? kTable[uiOldStart].pkLine : pkNextLine;
    eC_TIterator<ExtendedString_t> kNextLine(pkNextLine);
    for (size_t k = uiNew; k < uiNewEnd; ++k)
    {
        if (pkLine && pkLine != pkNextLine)
        {
            // The string is swapped in rather than copied, which leaves the item holding the
            // node's old string.
            pkLine->value.kString.Swap(kItems[k].kText.kString);
            pkLine->value.fWidth = kItems[k].kText.fWidth;
            pkLine->value.fHeight = kItems[k].kText.fHeight;
            kItems[k].kLine.pkLine = pkLine;
            pkLine = pkLine->pNext;
        }
        else
        {
            eC_CheckAllocation(pkNextLine ? kLines.AddBefore(kItems[k].kText, kNextLine)
                                          : kLines.AddAtEnd(kItems[k].kText));
            kItems[k].kLine.pkLine = pkNextLine ? pkNextLine->pPrev : kLines.GetLastNode();
        }
    }
    while (pkLine && pkLine != pkNextLine)
    {
        ListNode<ExtendedString_t>* pkNext = pkLine->pNext;
        kLines.Remove(pkLine);
        pkLine = pkNext;
    }

    // The entries likewise: as many nodes as the new lines need, then measured.
    ListNode<float>* pkNextEntry = uiOldEnd < kTable.size() ? kTable[uiOldEnd].pkEntry : nullptr;
    unsigned int uiHave = 0;
    for (size_t k = uiOldStart; k < uiOldEnd; ++k)
        uiHave += kTable[k].kSpan.uiLength + 1;
    unsigned int uiNeed = 0;
    for (size_t k = uiNew; k < uiNewEnd; ++k)
        uiNeed += kItems[k].kLine.kSpan.uiLength + 1;
    // pkBefore is taken before any node is added or removed: the entry in front of the old range,
    // or else in front of the next line's entries, or else the list's last. Changes happen only
    // just before pkNextEntry, so pkBefore stays and its successor becomes the range's first
    // entry.
    ListNode<float>* pkBefore = pkNextEntry ? pkNextEntry->pPrev : kWidths.GetLastNode();
    if (uiHave > 0)
        pkBefore = kTable[uiOldStart].pkEntry->pPrev;
    eC_TIterator<float> kNextEntry(pkNextEntry);
    for (; uiHave < uiNeed; ++uiHave)
        eC_CheckAllocation(pkNextEntry ? kWidths.AddBefore(0.0f, kNextEntry) : kWidths.AddAtEnd(0.0f));
    for (; uiHave > uiNeed; --uiHave)
        kWidths.Remove(pkNextEntry ? pkNextEntry->pPrev : kWidths.GetLastNode());
    ListNode<float>* pkEntry = pkBefore ? pkBefore->pNext : kWidths.GetFirstNode();
    for (size_t k = uiNew; k < uiNewEnd; ++k)
    {
        const eC_String& kText = kItems[k].kLine.pkLine->value.kString;
        // Each line's first entry is reset to 0.0 and handed to the breaker's MeasureLine, and the
        // walk then steps over length + 1 entries to the next line.
        pkEntry->value = 0.0f;
        kItems[k].kLine.pkEntry = pkEntry;
        kBreaker.MeasureLine(kText, pkEntry);
        for (unsigned int i = 0; i <= kText.GetLength(); ++i)
            pkEntry = pkEntry->pNext;
    }
}

// ---- Lookups

size_t CGUITextLineTable::LineOfIndex(unsigned int uiIndex) const
{
    // Finds the first row whose last entry, first index plus length, is at or after uiIndex; past
    // every row it gives the last row. For rows of length 2 at 0 and 3, index 2 is row 0 and index
    // 3 is row 1.
    const auto kFound = std::lower_bound(m_kRows.begin(), m_kRows.end(), uiIndex, [](const Line_t& kLine, unsigned int uiAt) {
        return kLine.kSpan.uiFirstIndex + kLine.kSpan.uiLength < uiAt;
    });
    return kFound == m_kRows.end() ? m_kRows.size() - 1 : static_cast<size_t>(kFound - m_kRows.begin());
}

size_t CGUITextLineTable::LineOfOffset(unsigned int uiOffset) const
{
    // Finds the last row starting at or before uiOffset, and row 0 for anything before that. With
    // rows at 0 and 3, the line feed at 2 falls in row 0, the row whose paragraph it ends.
    const auto kFound = std::upper_bound(m_kRows.begin(), m_kRows.end(), uiOffset,
                                         [](unsigned int uiAt, const Line_t& kLine) { return uiAt < kLine.kSpan.uiOffset; });
    return kFound == m_kRows.begin() ? 0 : static_cast<size_t>(kFound - m_kRows.begin()) - 1;
}

float CGUITextLineTable::Widest() const
{
    float fWidest = 0.0f;
    for (const Line_t& kLine : m_kRows)
        if (kLine.fWidth > fWidest)
            fWidest = kLine.fWidth;
    return fWidest;
}
