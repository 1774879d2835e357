#ifndef GUIEDITABLETEXT_H
#define GUIEDITABLETEXT_H

#include "Include/Core/Control/GUIText.h"
#include "comps/eC/code/GUITextIntake.h"
#include "Include/Core/Utils/eC_TCheckedAllocator.h"
#include "Include/Core/Utils/eC_TIterator.h"
#include "controls/GUITextLineTable.h"

// The text of an edit: a text that also keeps a cursor, a selection and the x
// offset of every boundary between characters (the width list), so that placing
// the cursor, drawing the selection and hit testing measure nothing. In password
// mode it shows one mask character per typed character and keeps the real ones
// apart.
//
// Right-to-left text is shown in display order, which does not tell what was
// typed (digits after Arabic letters, mirrored brackets and lam-alef ligatures
// show alike for different texts): the text keeps what was typed beside its
// display form (as the base's stored text), edits that, and makes the display
// form of it anew. What is shown is always made of what was typed, never the
// other way: one way (ShowString, ShowLanguageText) writes the shown string and
// the display flag, from the text as typed, the password mode, the single-line
// flag and the bidirectional switch.
//
// The width list holds one entry per cursor position: a single-line text of n
// characters n + 1 entries (0.0, then the x after each character); a multi-line
// text, for each of the base's lines, 0.0 and one entry per character of that
// line, relative to the line's start. A position index names line k and column c
// as (the lengths of the lines before k, each plus one) + c.
//
// Every list the text keeps grows with its length, so a text is weighed against
// the free heap before it is taken; one that does not fit, or that finds the
// heap dry all the same while its lists are made, is refused with one line and
// leaves an empty text (a refused new string or insertion before anything
// changed leaves the text as it was).
class CGUIBidiParagraph;

class CGUIEditableText : public CGUIText, private CGUITextLineTable::Breaker_t
{
public:
    static constexpr int EDITABLE_TEXT = -1;
    static constexpr unsigned int EDITABLE_TEXT_CLASS_VERSION = 5;
    static constexpr unsigned int EDITABLE_TEXT_OLDEST_CLASS_VERSION = 2;
    static constexpr unsigned int INDEX_COLOR_SELECTION = INDEX_COLOR_PRESSED + 1;

    // Where bidirectional text turns between left-to-right and right-to-left runs;
    // empty for left-to-right text.
    struct BidiTurningPoint_t
    {
        struct Run_t
        {
            Run_t() : uiStart(0), uiEnd(0) {}
            bool operator==(const Run_t& kOther) const { return uiStart == kOther.uiStart && uiEnd == kOther.uiEnd; }
            unsigned int uiStart;
            unsigned int uiEnd;
        };
        eC_TListDoubleLinked<unsigned int> kTurnsToLtr;
        eC_TListDoubleLinked<unsigned int> kLtrEnds;
        eC_TListDoubleLinked<Run_t> kRuns;
        eC_TListDoubleLinked<Run_t> kReversedRuns;
    };

    CGUIEditableText(const CGUIObject* pkParent, const eC_String& kText, const float& fX, const float& fY,
                     const float& fWidth, bool bMultiLine);
    CGUIEditableText(const CGUIObject* pkParent, const TextResource_t& eTextID, const float& fX, const float& fY,
                     const float& fWidth, bool bMultiLine);
    virtual ~CGUIEditableText();

    virtual void PrintText();
    virtual void SetFont(const FontResource_t& eFontID);
    virtual void SetTextString(const eC_String& kText);
    virtual void SetTextSingleLine(const bool& bSingleLine);
    // Several lines break at the width: a new one breaks them anew and measures
    // their positions with them, the cursor and the selection kept where they
    // stand in the text.
    virtual void SetTextWidth(const float& fWidth);
    virtual CGUIText* Clone() const;
    virtual void ReadFromStream();
    virtual void WriteToStream(const bool bWriteClassID);
    // An editable text has no hyphenation marks: "\-" is two characters.
    virtual void CollectHyphenationMarks(eC_String& kText, unsigned int uiOffset);
    // The width list follows a new text ID and a new language at once.
    virtual void SetTextID(const TextResource_t& eTextID);
    // Multi-line text is laid out without a height limit, so that its lines are
    // always the whole text.
    virtual void AdaptText();
    // Breaks the lines as the base does without a height limit, noting for each
    // line what the breaking looked at, so that an edit re-breaks only the lines
    // it reaches.
    virtual void CreateStringList();

    // In password mode the typed characters, otherwise the text as typed (the
    // shown string, but for right-to-left text).
    virtual eC_String GetPassword() const;
    // The length of GetPassword's text, without a copy that might find no room.
    unsigned int GetPasswordLength() const;
    // How wide the characters of a single line are, from where its first position
    // lies to the farthest one (without the cursor's width): the last entry, or,
    // for bidirectional text, the entry that holds the whole text's width. The
    // last entry of a multi-line text.
    float GetContentWidth() const;

    void Init(const float& fWidth);
    void CopyAttributes(const CGUIEditableText& kSource);
    // Measures the entries of kInserted, which the shown string just gained at
    // position uiIndex, by the pair rule; shifts the rest of the line.
    void ComputeWidths(const eC_String& kInserted, unsigned int uiIndex);

    // ---- Bidirectional text (the base's bidi flag set)
    // Positions are logical (boundaries of the typed characters) and the width
    // list holds distances from the right edge of the text box (of each line's
    // right edge, on several lines); inside a left-to-right run the entries are
    // mirrored. The whole text is measured again whatever the arguments, as the
    // levels depend on all of it. One line shows its paragraphs from the right,
    // each ordered on its own: a paragraph's entries are distances from its own
    // right end, and its runs are recorded by their positions in the line. The
    // characters of a paragraph past what its display order reaches (up to a
    // further paragraph separator, of at most 1024 shaped units) are shown in
    // stored order at its right end: their entries are distances from its left
    // end, as those of left-to-right text are. A paragraph without an Arabic
    // letter is shown as given, on one line and on several: all in stored order.
    void ComputeBidiWidths(const eC_String& kInserted, unsigned int uiIndex);
    void ResetTurningPoints();
    // The smallest left-to-right run end not below uiColumn; with exactly one run
    // recorded that run's end; 0xFFFFFFFF when no run is recorded or none fits.
    unsigned int GetLtrTurnPnt(unsigned int uiColumn) const;
    // The rectangle of character uiIndex, for drawing the selection (a line feed
    // on one line lies between the two paragraphs it separates); false at the
    // last position of a line of several, which has no character on that line.
    bool GetRectOfIndex(unsigned int uiIndex, CGUIRect& kRect);
    const BidiTurningPoint_t& GetTurningPoints() const { return m_kTurningPoints; }
    // Where each line of a multi-line bidirectional text stands in the text as
    // typed, as its last layout broke it off.
    const eC_TCheckedVector<NTextLine::StoredSpan_t>& GetStoredSpans() const { return m_kStoredSpans; }
    // Which of the two places of a run's end or start the cursor takes: set by a
    // hit at the run's left edge (the end seen from the right-to-left text after
    // it, the start from the run's first character).
    bool GetTurningPointSide() const { return m_bTurningPointSide; }

    // ---- Cursor and selection
    void SetIndexOfWidthList(unsigned int uiIndex);
    void SetCursorPosition(unsigned int uiColumn, unsigned int uiLine);
    void GetCursorPosition(unsigned int& uiColumn, unsigned int& uiLine) const;
    void GetSelectionStart(unsigned int& uiColumn, unsigned int& uiLine) const;
    void GetSelectionEnd(unsigned int& uiColumn, unsigned int& uiLine) const;
    // Whether the selection holds a character; its two ends may differ and hold
    // none, across the seam of a wrapped line.
    bool HasSelection() const;
    // The selection between two position indices; one that holds no character
    // collapses onto the cursor.
    void SetSelection(unsigned int uiStart, unsigned int uiEnd);
    void ExtendSelection(unsigned int uiColumn, unsigned int uiLine);
    // The same to a position index.
    void ExtendSelectionTo(unsigned int uiIndex);
    void ResetSelection();
    void SelectAll();
    eC_String GetSelectedText() const;
    void SetCursorVisible(bool bVisible);
    bool IsCursorVisible() const { return m_bCursorVisible; }
    void ToggleCursor();
    float GetCursorWidth() const { return m_fCursorWidth; }
    CGUIRect GetCursorAbsRect();
    // The position nearest to a point relative to the parent.
    void GetBestCursorPosition(const float& fX, const float& fY, unsigned int& uiColumn, unsigned int& uiLine);
    void DrawCursor();
    void DrawSelection();

    unsigned int GetCursorIndex() const { return m_kCursor.uiIndex; }
    unsigned int GetSelectionStartIndex() const { return m_kSelectionStart.uiIndex; }
    unsigned int GetSelectionEndIndex() const { return m_kSelectionEnd.uiIndex; }
    const eC_TListDoubleLinked<float>& GetWidths() const { return m_kWidths; }
    // The place in the text of a position index, as the offset of the characters
    // typed before it, and the position index of such an offset. At the seam of a
    // wrapped line, where one line's end and the next line's start are the same
    // place in the text, an offset is shown at the next line's start.
    unsigned int GetOffsetOfIndex(unsigned int uiIndex) const { return ToOffset(uiIndex); }
    unsigned int GetIndexOfOffset(unsigned int uiOffset) const { return FromOffset(uiOffset); }

    // ---- Editing
    void Insert(const eC_String& kText);
    void Delete(unsigned int uiStartColumn, unsigned int uiEndColumn, unsigned int uiStartLine,
                unsigned int uiEndLine);
    void DeleteSelection();
    void RemoveString(unsigned int uiStart, unsigned int uiEnd);
    void SetPasswordMode(bool bOn);
    bool IsPasswordMode() const { return m_bPasswordMode; }
    const eC_String& GetPasswordCharacter() const { return m_kPasswordCharacter; }

    void SetSelectionColor(const unsigned int& uiColor) { SetColorProperty(INDEX_COLOR_SELECTION, uiColor); }
    void SetSelectionColor(const GlobalProperty_t& eProperty) { SetColorProperty(INDEX_COLOR_SELECTION, eProperty); }
    unsigned int GetSelectionColor() const { return GetColorValue(INDEX_COLOR_SELECTION); }

protected:
    // Long single-line texts print the characters that show, not all of them.
    virtual void PrintWholeText(float fX, float fY, const CGUIRect& kClip);
    virtual void MeasureUnwrapped(const eC_String& kText, float& fWidth, float& fHeight);
    // A layout that runs dry refuses the text as its other operations do.
    virtual void RefuseLaidOut();

private:
    // An entry of the width list by its index and its node, which always agree.
    struct Position_t
    {
        Position_t() : uiIndex(0) {}
        unsigned int uiIndex;
        eC_TIterator<float> kEntry;
    };

    // One line of a multi-line text: where it starts in the shown string (in the
    // logical text, for bidirectional text), its length and its first position
    // index.
    typedef CGUITextLineTable::LineSpan_t LineSpan_t;
    typedef CGUITextLineTable::Line_t Line_t;

    CGUIEditableText(const CGUIEditableText& kOther);
    CGUIEditableText& operator=(const CGUIEditableText&);

    void InitFields();
    unsigned int LastIndex() const;
    // Steps the position to the index (clamped to the last entry) from where it stands.
    void MoveTo(Position_t& kPosition, unsigned int uiIndex);
    // After entries were added or removed: every position re-found from the first
    // entry by its index.
    void Reseat();
    void ResetPositions();
    float EntryAt(unsigned int uiIndex) const;
    ListNode<float>* NodeAt(unsigned int uiIndex) const;
    // The span of line uiLine; false beyond the last line. Single-line text has
    // the one line of the whole string.
    bool GetSpan(unsigned int uiLine, LineSpan_t& kSpan) const;
    unsigned int LineCount() const;
    void ToColumnLine(unsigned int uiIndex, unsigned int& uiColumn, unsigned int& uiLine) const;
    unsigned int ToIndex(unsigned int uiColumn, unsigned int uiLine) const;
    // The offset in the shown string of a position index, and back (in the
    // logical text, for multi-line bidirectional text).
    unsigned int ToOffset(unsigned int uiIndex) const;
    unsigned int FromOffset(unsigned int uiOffset) const;
    // The whole width list measured again from the shown string; positions kept
    // where they still exist. A text that does not fit is refused.
    void Rebuild();
    void RebuildMultiLine();
    void WidenToParent();
    // Replaces the shown string of a multi-line text, lays it out again and
    // re-measures every line; the cursor goes to the offset. kText is taken over.
    void ReplaceMultiLine(eC_String& kText, unsigned int uiCursorOffset);
    // The same for kText made of the shown string by replacing its characters
    // [uiFrom, uiTo) by uiInserted others: only the lines the change reaches are
    // broken and measured again, when they can be.
    void EditMultiLine(eC_String& kText, unsigned int uiFrom, unsigned int uiTo, unsigned int uiInserted,
                       unsigned int uiCursorOffset);
    // Writes the x after each character of kText into the entries after kEntry by
    // the pair rule, starting from the x and the advance of the character before;
    // returns the x after the last one.
    float MeasureInto(const eC_String& kText, eC_TIterator<float> kEntry, float fX, float fAdvance,
                      const eC_String& kBefore) const;
    // The same, one string of each pair at a time, for a longer kBefore.
    float MeasureIntoOneByOne(const eC_String& kText, eC_TIterator<float> kEntry, float fX, float fAdvance,
                              const eC_String& kBefore) const;
    float Width(const eC_String& kText) const;
    // False when there is nothing to measure at the index, or when a multi-line
    // text was measured again whole; else the text's font is set for measuring.
    bool StartMeasuring(unsigned int uiIndex);
    void SetDrawColor(unsigned int uiColor) const;
    // The string whose characters the positions count: the text as typed of
    // bidirectional text, else the shown string.
    const eC_String& LogicalText() const;
    // One line of bidirectional text as its positions are placed: its turning
    // points, its first position index, its number of characters and the absolute
    // x its entries are distances from. A single-line text is one such line. The
    // characters from uiInOrder on (none: 0xFFFFFFFF) are shown in stored order
    // after the others, from fInOrderAt on, their entries distances from the
    // text's left end, at fLeft.
    struct BidiLine_t
    {
        const BidiTurningPoint_t* pkTurns;
        // The position the turning points count the line's first one as.
        unsigned int uiTurnBase;
        unsigned int uiFirstIndex;
        unsigned int uiLength;
        float fRight;
        unsigned int uiInOrder;
        float fInOrderAt;
        float fLeft;
    };
    // What is ordered for display as one: a paragraph of a single line, a line of
    // several. Its first position and number of characters, how far its right end
    // lies left of the single line's right end, how wide it is, and the first of
    // its columns shown in stored order (0xFFFFFFFF: none) with where that lies
    // from its left end: all of them for a paragraph shown as given.
    struct BidiSegment_t
    {
        unsigned int uiFirst;
        unsigned int uiLength;
        float fFromRight;
        float fWidth;
        unsigned int uiInOrder;
        float fInOrderAt;
    };
    // Where a single line's right end is printed now.
    float LineRightEnd();
    // Paragraph k of a single line as a line of its own, the line's right end at
    // fLineRight.
    BidiLine_t ParagraphLine(size_t k, float fLineRight) const;
    // Measures how far each paragraph of a single line lies from its right end.
    void PlaceParagraphs();
    // The levels of the uiLength characters of a paragraph, as its display form
    // orders them, into piLevels; false, with every level even, for a paragraph
    // that is shown as given.
    static bool ParagraphLevels(const unsigned short* pusParagraph, unsigned int uiLength, int* piLevels);
    // The paragraph of a single line that holds position uiIndex (a paragraph's
    // last position is the one before its line feed).
    size_t ParagraphOf(unsigned int uiIndex) const;
    // The line of several, or the paragraph of one, that holds position uiIndex,
    // and its column there.
    BidiLine_t BidiLineAt(unsigned int uiIndex, unsigned int& uiColumn);
    BidiLine_t BidiLineOf(unsigned int uiLine);
    // The rectangle of the line feed between two paragraphs of a single line (the
    // one it ends and the next), from fTop down one line.
    CGUIRect FeedRect(const BidiLine_t& kBefore, const BidiLine_t& kAfter, float fTop) const;
    // The run of the line's turning points that holds its column uiColumn, in the
    // line's columns.
    static bool LineRunAt(const BidiLine_t& kLine, unsigned int uiColumn, BidiTurningPoint_t::Run_t& kRun);
    float BidiEntry(const BidiLine_t& kLine, unsigned int uiColumn) const;
    // Measures the entries after pkFirst of the uiLength characters of a logical
    // text at pusLogical (the single-line rules: right-to-left prefixes from the
    // right, left-to-right runs mirrored) with one level per character, and
    // records its runs, their positions counted from uiBase. With bInOrder (a
    // paragraph of a single line) the characters that its display form shows in
    // stored order are found and measured so, rightwards, all of them with
    // bAsGiven (a paragraph without an Arabic letter): the first of them and
    // where it lies are noted in kSegment, as its width is.
    void MeasureBidi(const unsigned short* pusLogical, unsigned int uiLength, const int* piLevels,
                     ListNode<float>* pkFirst, BidiTurningPoint_t& kTurns, unsigned int uiBase, bool bInOrder,
                     bool bAsGiven, BidiSegment_t& kSegment) const;
    // The same for the uiLength characters from uiFrom of a paragraph whose
    // shapes are made: a line of several, measured in the shapes its paragraph
    // gives its letters. The characters from uiOrdered on are shown in stored
    // order.
    void MeasureShaped(const CGUIBidiParagraph& kShaped, unsigned int uiFrom, unsigned int uiLength,
                       const int* piLevels, ListNode<float>* pkFirst, BidiTurningPoint_t& kTurns, unsigned int uiBase,
                       unsigned int uiOrdered, bool bAsGiven, BidiSegment_t& kSegment) const;
    // The left-to-right run of kTurns holding position uiPosition (start <
    // position <= end).
    static bool RunAt(const BidiTurningPoint_t& kTurns, unsigned int uiPosition, BidiTurningPoint_t::Run_t& kRun);
    static unsigned int LtrEndFrom(const BidiTurningPoint_t& kTurns, unsigned int uiColumn);
    // The largest turn position not above uiColumn, or -1.
    static int TurnBefore(const BidiTurningPoint_t& kTurns, unsigned int uiColumn);
    // The absolute x of a column of a line of bidirectional text; at a run's end
    // or start bLeftEdge places it at the run's left edge.
    float BidiX(const BidiLine_t& kLine, unsigned int uiColumn, bool bLeftEdge) const;
    // The same for the characters the display order reaches, a column at their
    // end included.
    float OrderedX(const BidiLine_t& kLine, unsigned int uiColumn, bool bLeftEdge) const;
    // The rectangle of the line's character uiColumn, from fTop down one line.
    void RectOfColumn(const BidiLine_t& kLine, unsigned int uiColumn, float fTop, CGUIRect& kRect) const;
    // The selection's characters, one rectangle each as RectOfColumn gives it, in
    // one pass over each line's part of it; fY0 is the first line's top.
    void DrawBidiSelection(float fY0);
    void DrawBidiColumns(const BidiLine_t& kLine, unsigned int uiFrom, unsigned int uiTo, float fTop);
    // The column nearest to fM, a distance from the line's right edge; sets the
    // turning-point side.
    void BidiHit(const BidiLine_t& kLine, float fM, unsigned int& uiColumn);
    // The lines of a multi-line bidirectional text with their logical texts, as
    // the table and the measuring take them: each line is the stretch of the
    // typed text the layout broke it off.
    struct BidiLineText_t
    {
        ListNode<ExtendedString_t>* pkLine;
        eC_String kLogical;
        unsigned int uiOffset;
        unsigned int uiParagraphEnd;
        bool bParagraphStart;
    };
    void BidiLineTexts(eC_TCheckedVector<BidiLineText_t>& kTexts) const;
    // Fills the table from the line texts, each line's entries found from the list.
    void BidiTable(const eC_TCheckedVector<BidiLineText_t>& kTexts) const;
    // Measures the entries of every line of a multi-line bidirectional text, each
    // line by the single-line rules with the levels its line is ordered by (its
    // paragraph's, its blanks at its end at the base level).
    void RebuildBidiLines();
    // Replaces the shown text by a new logical text (converted by the base) and
    // measures it again; kLogical is taken over.
    void ReplaceLogical(eC_String& kLogical, unsigned int uiCursor);
    void InvalidateCursor();

    // ---- The line table of a multi-line text
    // Built from the lines, the shown string and the width list when asked for
    // after they changed; then every conversion between indices, lines and
    // offsets is a search in it.
    const CGUITextLineTable& Table() const;
    void InvalidateLines();
    // The entry of a position index, clamped to the last; null for an empty list.
    ListNode<float>* EntryNode(unsigned int uiIndex) const;
    // The print x of a line (of the whole block beyond the last line), laid out.
    float LineStartX(unsigned int uiLine);
    // Sets all three positions onto the entry of the index.
    void PlacePositions(unsigned int uiIndex, ListNode<float>* pkEntry);
    // Appends the entries of one line (0.0, then the x after each character)
    // before pkBefore (at the end when null); returns the line's first entry.
    ListNode<float>* AddLineEntries(const eC_String& kLine, ListNode<float>* pkBefore);
    // What the lines would be broken with now.
    CGUITextLineTable::BreakKey_t BreakKey() const;
    // Whether the lines can be re-broken where an edit reaches them: broken by
    // this text in the font, spacing and width they would be broken in now.
    bool CanEditLines();
    // After the shown string's characters [uiFrom, uiTo) were replaced by
    // uiInserted others: re-breaks the lines the change reaches and puts the
    // cursor at the offset. False, with nothing changed, when the lines must be
    // made whole instead.
    bool EditLines(unsigned int uiFrom, unsigned int uiTo, unsigned int uiInserted, unsigned int uiCursorOffset);
    // The table's breaking: lines as this text takes them, entries by the pair rule.
    virtual void NextLine(const eC_String& kText, unsigned int uiStart, unsigned int uiEnd,
                          NTextLine::LineBreak_t& kBreak);
    virtual unsigned int LineLength(const eC_String& kText, unsigned int uiStart, unsigned int uiLength,
                                    unsigned int uiFit, unsigned int uiFitCount, bool& bHyphen);
    virtual void MeasureLine(const eC_String& kLine, ListNode<float>* pkFirst);

    // ---- The heap's end
    // Whether a text of uiLength characters, uiAdded of them new in uiLines new
    // lines, fits into the free heap beside the reserve every record leaves, once
    // the entries of uiFreed characters and their string have gone. An empty text
    // and an operation that takes no more than it frees always fit. The lines a
    // multi-line text wraps into are known only once it is laid out: those beyond
    // its paragraphs are met by the checked containers.
    bool Fits(unsigned int uiLength, unsigned int uiAdded, unsigned int uiLines, unsigned int uiFreed) const;
    // The lines that kText makes at least: its paragraphs on several lines, none
    // of its own on one.
    unsigned int NewLines(const eC_String& kText) const;
    // Runs an operation that makes the text's lists. When the heap runs dry in
    // it all the same, the text is refused and the operation ends there;
    // operations inside another leave that to the outermost, named pcMethod.
    template <typename Operation_t>
    void Building(const char* pcMethod, Operation_t Operation);
    // The text is left empty, with what its lists held freed, and the line says
    // that a text of uiLength characters is refused.
    void Refuse(const char* pcMethod, unsigned int uiLength);
    // The whole width list measured again, without weighing (Rebuild weighs first).
    void RebuildLists();
    // Insert, the text already weighed.
    void InsertAdmitted(const eC_String& kText);

    // ---- Widths of prefixes of a single-line text
    // The width of the shown string's first uiCount characters as the font
    // measures them as one string, found on from the nearest width known.
    float PrefixWidth(unsigned int uiCount);
    // Forgets the widths of prefixes longer than uiKept characters (the text
    // changed from there on).
    void ForgetPrefixWidths(unsigned int uiKept);
    // ---- The one way to the shown string
    // What is shown of kTyped, the text as typed, into kShown: in password mode a
    // mask per character; under the bidirectional switch, for a text holding an
    // Arabic letter, its display form (each paragraph ordered on its own, placed
    // from the right on one line, on lines of their own on several); else kTyped
    // itself (kShown untouched).
    enum ShownForm_t
    {
        SHOWN_AS_TYPED,
        SHOWN_MASKED,
        SHOWN_IN_DISPLAY_ORDER,
        // The display form found no room; kShown untouched.
        NO_ROOM_FOR_DISPLAY_ORDER
    };
    ShownForm_t MakeShown(const eC_String& kTyped, eC_String& kShown) const;
    // Shows kTyped, the text as typed, which it takes over (kTyped is left with
    // what it replaced): the text becomes literal, keeps kTyped (as the shown
    // string, as the stored text beside the display form, or in the password
    // store) and shows what MakeShown makes of it. The shown characters before
    // uiChangedFrom stayed.
    void ShowString(eC_String& kTyped, unsigned int uiChangedFrom);
    // The same for a language text, whose text as typed is the language's: shown
    // from the table, or from a copy of what is made of it. A display form
    // without room shows it as stored, as the base does.
    void ShowLanguageText();
    // Shows what was typed anew, where the password mode, the single-line flag
    // or the base's record changed beside it.
    void Reshow();
    // What was typed: the password store in password mode, else the text as
    // typed (the stored text of a display form).
    const eC_String& Typed() const;
    // The entry of the index, stepped to from the nearest of the first and last
    // entries and the three positions.
    ListNode<float>* NodeNear(unsigned int uiIndex);
    // ComputeWidths; with bPositionsValid the positions' entries belong to the
    // list and are kept in step by their indices without searching.
    void MeasureInserted(const eC_String& kInserted, unsigned int uiIndex, bool bPositionsValid);

    BidiTurningPoint_t m_kTurningPoints;
    // The layout's alone: where each line of a multi-line bidirectional text
    // stands in the text as typed.
    eC_TCheckedVector<NTextLine::StoredSpan_t> m_kStoredSpans;
    // Those of each line of a multi-line bidirectional text, by line.
    eC_TCheckedVector<BidiTurningPoint_t> m_kLineTurns;
    // The paragraphs of a single-line bidirectional text, the lines of a
    // multi-line one, in the text's order.
    eC_TCheckedVector<BidiSegment_t> m_kSegments;
    bool m_bTurningPointSide;
    eC_TListDoubleLinked<float> m_kWidths;
    Position_t m_kCursor;
    Position_t m_kSelectionStart;
    Position_t m_kSelectionEnd;
    float m_fCursorWidth;
    bool m_bCursorVisible;
    bool m_bPasswordMode;
    eC_String* m_pkPasswordStore;
    eC_String m_kPasswordCharacter;

    mutable CGUITextLineTable m_kLineTable;
    // The height of a blank, which the lines' breaking measured.
    float m_fBlankHeight;
    // Kept between measurings, so that a keystroke allocates no buffer of its own.
    mutable eC_TCheckedVector<float> m_kPairs;

    // Widths of the prefixes of 0, K, 2K, ... characters of a single-line text,
    // with what they were measured in.
    eC_TCheckedVector<float> m_kPrefixWidths;
    float m_fPrefixHeight;
    FontResource_t m_ePrefixFont;
    float m_fPrefixSpacing;
    unsigned int m_uiPrefixFonts;
    unsigned int m_uiPrefixTextLength;

    // The outermost operation that makes the text's lists, while one runs.
    const char* m_pcBuilding;
    // The text SetTextString refused last: the same text given again (a
    // data-pool value delivered by a binding, then once more in the next pass) is
    // refused without a second line.
    CGUITextIntake::Memory m_kRefused;
};

template <typename Operation_t>
void CGUIEditableText::Building(const char* pcMethod, Operation_t Operation)
{
    if (m_pcBuilding)
    {
        Operation();
        return;
    }
    m_pcBuilding = pcMethod;
    try
    {
        Operation();
        // The lazily made line table is made here, where running dry can be met.
        if (!m_bSingleLine)
            Table();
    }
    catch (const CGUIOutOfMemoryException&)
    {
        Refuse(pcMethod, GetText().GetLength());
    }
    catch (...)
    {
        m_pcBuilding = nullptr;
        throw;
    }
    m_pcBuilding = nullptr;
}

#endif
