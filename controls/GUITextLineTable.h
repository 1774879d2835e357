#ifndef GUITEXTLINETABLE_H
#define GUITEXTLINETABLE_H

#include "controls/GUITextLine.h"
#include "controls/GUITextLineWalker.h"
#include "core/GUIIDTypes.h"
#include "Include/Core/Utils/eC_TCheckedAllocator.h"
#include "Include/Core/Utils/eC_TListDoubleLinked.h"

#include <utility>

// The line table of a multi-line editable text: for each of the text's lines,
// where it starts in the shown string (in the logical text, for bidirectional
// text), its length, its first position index, its base line and its first
// entry of the width list, and what its breaking looked at, so that an edit
// re-breaks only the lines it reaches.
//
// Invariant: while valid the table has one row per base line, in their order;
// each row's first index is the row before's plus that row's length plus one, and
// the offsets ascend. While the breaks are valid the rows' break fields describe
// how the lines were broken, with what the key records. Whatever changes the
// base lines, the text or the width list other than Edit calls Forget.
//
// Its rows and the lines and entries it makes grow with the text: where the heap
// has no room for them it throws CGUIOutOfMemoryException, leaving the table
// forgotten and the lines and the width list to be made again by the text.
class CGUITextLineTable
{
public:
    typedef NTextLine::ExtendedString_t ExtendedString_t;

    // One line's place: its first character's offset, its length and its first
    // position index.
    struct LineSpan_t
    {
        unsigned int uiOffset;
        unsigned int uiLength;
        unsigned int uiFirstIndex;
    };

    // A line with its base line and its first entry, and what its breaking
    // looked at (see NTextLine::LineBreak_t).
    struct Line_t
    {
        LineSpan_t kSpan;
        ListNode<ExtendedString_t>* pkLine;
        ListNode<float>* pkEntry;
        // Where its paragraph ends: its line feed, or the end of the text.
        unsigned int uiParagraphEnd;
        unsigned int uiFitCount;
        unsigned int uiFit;
        // The line runs to its paragraph's end (also one of which nothing fits).
        bool bTail;
        // The base line's width.
        float fWidth;
        // The first position after what decided the line's break: a change before
        // it may break the line otherwise.
        unsigned int Reach() const { return bTail ? uiParagraphEnd + 1 : kSpan.uiOffset + uiFitCount + 1; }
    };

    // What the lines were broken with: a break is only valid again in these.
    struct BreakKey_t
    {
        float fBudget;
        FontResource_t eFont;
        float fSpacing;
        unsigned int uiFonts;
        bool operator==(const BreakKey_t& kOther) const
        {
            return fBudget == kOther.fBudget && eFont == kOther.eFont && fSpacing == kOther.fSpacing &&
                   uiFonts == kOther.uiFonts;
        }
    };

    // What breaking and measuring ask of the text the table serves, besides
    // taking its lines.
    class Breaker_t : public CGUITextLineWalker::Taker_t
    {
    public:
        // How many of the uiLength characters from uiStart a line takes when the
        // first uiFit of them fit; bHyphen when it ends at a hyphenation mark.
        virtual unsigned int LineLength(const eC_String& kText, unsigned int uiStart, unsigned int uiLength,
                                        unsigned int uiFit, unsigned int uiFitCount, bool& bHyphen) = 0;
        // Writes the x after each character of kLine into the entries after
        // pkFirst (pkFirst itself holds 0.0).
        virtual void MeasureLine(const eC_String& kLine, ListNode<float>* pkFirst) = 0;

    protected:
        ~Breaker_t() {}
    };

    CGUITextLineTable();

    // ---- Build
    bool IsValid() const { return m_bValid; }
    // The lines, the text or the widths changed: the table is built again when
    // next asked for, and no edit may re-break the lines.
    void Forget();
    // Forget, and what the rows held is freed.
    void Release();
    // The rows from the base lines of kText, one after the other (a paragraph's
    // line feed belongs to no line), each with its first entry of kWidths.
    void Build(const eC_TListDoubleLinked<ExtendedString_t>& kLines, const eC_TListDoubleLinked<float>& kWidths,
               const eC_String& kText);
    // Starts rows made elsewhere: Clear, then Append each.
    void Clear();
    void Append(const Line_t& kLine) { m_kRows.push_back(kLine); }
    // Breaks the whole kText into kLines (emptied first) as the text breaks it
    // without a height limit, noting each line's row.
    void Break(Breaker_t& kBreaker, const eC_String& kText, eC_TListDoubleLinked<ExtendedString_t>& kLines);
    // The lines were broken otherwise: nothing noted.
    void DropBroken();
    // After the entries of the lines Break made were measured into kWidths: the
    // noted rows become the table, broken with kKey. False, with the noted rows
    // dropped, when the lines are not those Break made whole.
    bool Adopt(const eC_TListDoubleLinked<ExtendedString_t>& kLines, const eC_TListDoubleLinked<float>& kWidths,
               const BreakKey_t& kKey);

    // ---- Edit
    // Whether the lines can be re-broken where an edit reaches them: broken by
    // Break with kKey, and the rows cover uiEntries entries.
    bool CanEdit(const BreakKey_t& kKey, unsigned int uiEntries) const;
    // After kText's characters [uiFrom, uiTo) were replaced by uiInserted others:
    // re-breaks the lines from the first the change reaches to where the breaks
    // agree with the old ones again, and puts their text into kLines and their
    // measured entries into kWidths. False, with nothing changed, when the lines
    // must be made whole instead.
    bool Edit(Breaker_t& kBreaker, const eC_String& kText, unsigned int uiFrom, unsigned int uiTo,
              unsigned int uiInserted, eC_TListDoubleLinked<ExtendedString_t>& kLines,
              eC_TListDoubleLinked<float>& kWidths);

    // ---- Lookups
    size_t Size() const { return m_kRows.size(); }
    bool IsEmpty() const { return m_kRows.empty(); }
    const Line_t& operator[](size_t uiLine) const { return m_kRows[uiLine]; }
    const Line_t& Back() const { return m_kRows.back(); }
    // The first line whose last position is not below the index (the last line
    // for an index beyond it); the table must not be empty.
    size_t LineOfIndex(unsigned int uiIndex) const;
    // The last line starting at or before the offset.
    size_t LineOfOffset(unsigned int uiOffset) const;
    // The widest line's width.
    float Widest() const;

private:
    // A piece of the layout an edit makes: a run of old rows kept as they were
    // ([uiKeptFrom, uiKeptTo)), or a new line (both the table's size) with its text.
    struct Item_t
    {
        size_t uiKeptFrom;
        size_t uiKeptTo;
        Line_t kLine;
        ExtendedString_t kText;
    };
    // A kept row whose search by halving answers otherwise now.
    typedef std::pair<size_t, unsigned int> Fit_t;
    // What an edit's plan found: the new layout of the rows from uiParagraph to
    // uiAgree (exclusive), from which on the old rows hold again, moved.
    struct Plan_t
    {
        size_t uiParagraph;
        size_t uiAgree;
        unsigned int uiNewEnd;
        eC_TCheckedVector<Fit_t> kFits;
    };
    // Phase one of an edit: lays the reached paragraphs out again into m_kItems.
    bool Plan(Breaker_t& kBreaker, const eC_String& kText, unsigned int uiFrom, unsigned int uiTo,
              unsigned int uiInserted, Plan_t& kPlan);
    // Whether the old row kOld, starting at uiPos in front of the change, keeps
    // its break; uiFit is what the search by halving answers now.
    bool Keeps(Breaker_t& kBreaker, const eC_String& kText, const Line_t& kOld, unsigned int uiPos,
               unsigned int uiOldEnd, unsigned int uiNewEnd, unsigned int& uiFit) const;
    // Whether the new line at uiPos, behind the change, starts where an old row
    // starts in a paragraph that ends where the old one did: from there on the
    // old rows hold. uiOld is the search's place among the rows, kept between calls.
    bool Agrees(size_t& uiOld, size_t uiAt, unsigned int uiPos, int iDelta, unsigned int uiParagraphEnd,
                bool bAdded) const;
    // The old row uiOld is kept, with uiFit the search's answer now.
    void KeepRow(size_t uiOld, unsigned int uiFit, Plan_t& kPlan);
    // A new line from uiPos as kBreak took it.
    void AddLine(NTextLine::LineBreak_t& kBreak, unsigned int uiPos, unsigned int uiParagraphEnd, bool bTail);
    // Phase two: the planned lines take the place of the old ones in the base
    // lines, the width list and the rows.
    void Splice(Breaker_t& kBreaker, const Plan_t& kPlan, int iDelta, eC_TListDoubleLinked<ExtendedString_t>& kLines,
                eC_TListDoubleLinked<float>& kWidths);
    // The old rows [uiOldStart, uiOldEnd) give way to the new lines
    // [uiNew, uiNewEnd) of m_kItems, which take over their base lines and entries.
    void ReplaceLines(Breaker_t& kBreaker, size_t uiOldStart, size_t uiOldEnd, size_t uiNew, size_t uiNewEnd,
                      eC_TListDoubleLinked<ExtendedString_t>& kLines, eC_TListDoubleLinked<float>& kWidths);
    // The end of the paragraph holding the new text's position uiPos, during an
    // edit that inserted up to uiChangeEnd and moved the rest by iDelta.
    unsigned int NewParagraphEnd(const eC_String& kText, unsigned int uiPos, unsigned int uiChangeEnd,
                                 int iDelta) const;

    eC_TCheckedVector<Line_t> m_kRows;
    bool m_bValid;
    // The rows' break fields describe the lines, broken with m_kKey.
    bool m_bBreaksValid;
    BreakKey_t m_kKey;
    // The rows Break noted, until their entries are measured; clean when every
    // character is in a line.
    eC_TCheckedVector<Line_t> m_kBroken;
    bool m_bBrokenClean;
    // Kept between edits, so that an edit allocates no tables of its own.
    eC_TCheckedVector<Item_t> m_kItems;
};

#endif
