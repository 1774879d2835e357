#ifndef GUITEXT_H
#define GUITEXT_H

#include "core/GUIColorPropertyObserver.h"
#include "core/GUICommonEnums.h"
#include "core/GUIIDTypes.h"
#include "core/GUIRect.h"
#include "resources/GUIStreamableObject.h"
#include "comps/eC/code/eC_String.h"
#include "controls/GUITextLine.h"
#include "Include/Core/Utils/eC_TCheckedAllocator.h"
#include "Include/Core/Utils/eC_TListDoubleLinked.h"

class CGUIObject;
class CGUIBidiParagraph;

// The text every control shows. It is no node of the object tree: it belongs to
// one control (its parent), keeps its box relative to that parent and is drawn by
// the parent's DoDraw through PrintText. It shows a literal string or a text ID
// of the language table, lays itself out lazily (setters only mark the layout
// dirty) and prints in the colour of the parent's state.
class CGUIText : public CGUIColorPropertyObserver, public CGUIStreamableObject
{
public:
    // The alignments are shared with the wrappers, which must not know the text;
    // the text keeps their names as its own.
    typedef CGUICommonEnums::HorAligned_t HorAligned_t;
    typedef CGUICommonEnums::VerAligned_t VerAligned_t;
    static constexpr HorAligned_t HOR_ALIGN_LEFT = CGUICommonEnums::HOR_ALIGN_LEFT;
    static constexpr HorAligned_t HOR_ALIGN_CENTER = CGUICommonEnums::HOR_ALIGN_CENTER;
    static constexpr HorAligned_t HOR_ALIGN_RIGHT = CGUICommonEnums::HOR_ALIGN_RIGHT;
    static constexpr HorAligned_t HOR_ALIGN_PROPERTY = CGUICommonEnums::HOR_ALIGN_PROPERTY;
    static constexpr VerAligned_t VER_ALIGN_TOP = CGUICommonEnums::VER_ALIGN_TOP;
    static constexpr VerAligned_t VER_ALIGN_CENTER = CGUICommonEnums::VER_ALIGN_CENTER;
    static constexpr VerAligned_t VER_ALIGN_BOTTOM = CGUICommonEnums::VER_ALIGN_BOTTOM;

    // One laid-out line with its measured size.
    typedef NTextLine::ExtendedString_t ExtendedString_t;

    static constexpr int STANDARD_TEXT = -2;
    static constexpr TextResource_t DUMMY_TEXT = 0;
    static constexpr unsigned int TEXT_CLASS_VERSION = 7;
    static constexpr unsigned int TEXT_OLDEST_CLASS_VERSION = 2;

    static constexpr unsigned int INDEX_COLOR_STANDARD = 0;
    static constexpr unsigned int INDEX_COLOR_HIGHLIGHTED = 1;
    static constexpr unsigned int INDEX_COLOR_GRAYEDOUT = 2;
    static constexpr unsigned int INDEX_COLOR_PRESSED = 3;

    static const char XMLTAG_TEXTID[];
    static const char XMLTAG_TEXTTYPEID[];
    static const char XMLTAG_TEXT_COLOR_STANDARD[];
    static const char XMLTAG_TEXT_COLOR_HIGHLIGHTED[];
    static const char XMLTAG_TEXT_COLOR_GRAYEDOUT[];
    static const char XMLTAG_TEXT_COLOR_PRESSED[];
    static const char XMLTAG_TEXT_COLOR_PROPERTY_FLAGS[];

    // Put at the end of a line broken at a hyphenation mark and of a cut text; the
    // GUI root sets them to "-" and "...".
    static eC_String ms_kHyphen;
    static eC_String ms_kEllipsis;
    static const eC_String ms_ckHyphenationMark;
    static const unsigned int ms_cuiHyphMarkLength;
    static const eC_String ms_ckSingleSpace;
    static const eC_String ms_ckEmptyString;
    static const ExtendedString_t ms_ckEmptyExtendedString;

    CGUIText(const CGUIObject* pkParent, const eC_String& kText, const float& fX, const float& fY,
             const bool& bSingleLine);
    CGUIText(const CGUIObject* pkParent, const TextResource_t& eTextID, const float& fX, const float& fY,
             const bool& bSingleLine);
    CGUIText(const CGUIText& kOther);
    CGUIText& operator=(const CGUIText& kOther);
    virtual ~CGUIText();

    virtual void OnNotification();
    using CGUIColorPropertyObserver::OnNotification;

    virtual float GetTextHeight() const { return m_fTextHeight; }
    virtual float GetTextWidth() const { return m_fTextWidth; }
    virtual void GetRequiredTextSpace(float& fWidth, float& fHeight);
    virtual void GetRequiredOrgTextSpace(float& fWidth, float& fHeight);
    virtual float GetRequiredTextHeightForWidth(float fWidth);
    virtual void PrintText();
    virtual void SetFont(const FontResource_t& eFontID);
    virtual void SetTextColor(const unsigned int& uiStandard, const unsigned int& uiHighlighted,
                              const unsigned int& uiGrayedOut, const unsigned int& uiPressed);
    virtual void SetTextColor(const GlobalProperty_t& eStandard, const GlobalProperty_t& eHighlighted,
                              const GlobalProperty_t& eGrayedOut, const GlobalProperty_t& ePressed);
    virtual void SetTextID(const TextResource_t& eTextID);
    virtual void SetTextString(const eC_String& kText);
    virtual void SetTextWidth(const float& fWidth);
    virtual void SetTextHeight(const float& fHeight);
    virtual void SetTextSingleLine(const bool& bSingleLine);
    virtual void SetRelXPos(const float& fX) { m_fXPos = fX; }
    virtual float GetRelXPos() const { return m_fXPos; }
    virtual void SetRelYPos(const float& fY) { m_fYPos = fY; }
    virtual float GetRelYPos() const { return m_fYPos; }
    virtual CGUIText* Clone() const { return new CGUIText(*this); }
    virtual void SetLineSpacing(float fLineSpacing);
    virtual float GetLineSpacing() const { return m_fLineSpacing; }
    virtual void ReadFromStream();
    virtual void WriteToStream(const bool bWriteClassID);
    virtual void AdaptText();
    virtual float GetHorStartAbsXPos();
    virtual float GetVerStartAbsYPos();
    virtual float GetPrintLineAbsXPos(const float& fLineWidth, const float& fLineHeight);
    virtual float GetPrintLineAbsYPos(const float& fLineWidth, const float& fLineHeight);
    virtual float GetPrintLineAbsXPos(unsigned int uiLine);
    virtual float GetPrintLineAbsYPos(unsigned int uiLine);
    virtual float GetPrintLineAbsXPos();
    virtual float GetPrintLineAbsYPos();
    virtual void FitString(ExtendedString_t& kLine, const eC_String& kText, eC_String& kRest, unsigned int& uiIndex);
    virtual void PreparePrint();
    virtual void CollectHyphenationMarks(eC_String& kText, unsigned int uiOffset);
    virtual void CreateStringList();
    virtual ExtendedString_t FitStringWithEllipsis(const eC_String& kText, bool bForce);

protected:
    // Draws the whole current text of a text that keeps no lines (a single-line
    // text that fits) at (fX, fY); the clip rectangle is kClip.
    virtual void PrintWholeText(float fX, float fY, const CGUIRect& kClip);
    // The size of the whole current text on one line, for the layout.
    virtual void MeasureUnwrapped(const eC_String& kText, float& fWidth, float& fHeight);

public:

    // The owner stores itself as parent; nothing is laid out or notified.
    void SetParent(const CGUIObject* pkParent) { m_pkParent = const_cast<CGUIObject*>(pkParent); }
    CGUIObject* GetParent() const { return m_pkParent; }

    const eC_String& GetText() const;
    // The text as it was given, in stored (logical) order: the shown string, but
    // while that is the display form of right-to-left text. This is what the text
    // hands on to another owner (a copy, its record, a header, a value).
    const eC_String& GetStoredText() const;
    bool IsTextID() const { return m_eTextID != -1; }
    TextResource_t GetTextID() const { return m_eTextID; }
    bool IsBidi() const { return m_bBidi; }
    // Shows a language text from a copy of its own; false, and the text shown from
    // the table as before, when the heap has no room for the copy.
    bool CreateLocalTextCopy();

    // What a text of kText's characters takes from the heap while a text keeps and
    // lays it out: its own copy, the display form of a bidirectional text (with
    // the text as given kept beside it), for a multi-line text its paragraphs with
    // their places in the layout's lists (and, in display order, what ordering
    // its longest paragraph's lines takes), and for a single-line text without an
    // ellipsis its line of the whole text. The other lines of a box are not
    // counted: the box bounds them.
    static unsigned long long TextCost(const eC_String& kText, bool bSingleLine, bool bBidi, bool bEllipsis = true);
    // Whether such a text fits into the free heap beside the reserve a dialog's
    // next record needs. An empty text always does.
    static bool TextFits(const eC_String& kText, bool bSingleLine, bool bBidi);

    FontResource_t GetFont() const { return m_eFont; }
    void SetFontSpacing(const float& fSpacing) { m_fFontSpacing = fSpacing; }
    float GetFontSpacing() const { return m_fFontSpacing; }

    void SetTextColorStandard(const unsigned int& uiColor);
    void SetTextColorStandard(const GlobalProperty_t& eProperty);
    void SetTextColorHighlighted(const unsigned int& uiColor);
    void SetTextColorHighlighted(const GlobalProperty_t& eProperty);
    void SetTextColorGrayedOut(const unsigned int& uiColor);
    void SetTextColorGrayedOut(const GlobalProperty_t& eProperty);
    void SetTextColorPressed(const unsigned int& uiColor);
    void SetTextColorPressed(const GlobalProperty_t& eProperty);
    void GetTextColor(unsigned int& uiStandard, unsigned int& uiHighlighted, unsigned int& uiGrayedOut,
                      unsigned int& uiPressed) const;

    void SetAligned(const VerAligned_t& eVertical, const HorAligned_t& eHorizontal);
    void SetAlignedHorizontal(const HorAligned_t& eHorizontal);
    void SetAlignedVertical(const VerAligned_t& eVertical);
    HorAligned_t GetAlignedHorizontal() const { return m_eHorAligned; }
    VerAligned_t GetAlignedVertical() const { return m_eVerAligned; }
    void SetAlignmentProperty(const GlobalProperty_t& eProperty) { m_eAlignmentProperty = eProperty; }
    GlobalProperty_t GetAlignmentProperty() const { return m_eAlignmentProperty; }

    void SetRotation(CGUICommonEnums::Rotation_t eRotation);
    CGUICommonEnums::Rotation_t GetRotation() const { return m_eRotation; }

    void SetXOffset(const float& fOffset) { m_fXOffset = fOffset; }
    void SetYOffset(const float& fOffset) { m_fYOffset = fOffset; }
    float GetXOffset() const { return m_fXOffset; }
    float GetYOffset() const { return m_fYOffset; }

    void SetEllipsis(const bool& bEnabled) { m_bEllipsis = bEnabled; }
    bool IsEllipsisEnabled() const { return m_bEllipsis; }
    bool IsTextCut() const { return m_bTextCut; }
    bool IsSingleLine() const { return m_bSingleLine; }
    bool IsLayoutDirty() const { return m_bLayoutDirty; }

    void SetAutoSize(const bool& bAutoSize) { m_bAutoSize = bAutoSize; }
    bool IsAutoSize() const { return m_bAutoSize; }

    // Printing is clipped to this rectangle (relative to the parent) instead of the
    // text box while it has a positive width and height.
    void SetOwnClipRect(const CGUIRect& kRect) { m_kOwnClipRect = kRect; }
    const CGUIRect& GetOwnClipRect() const { return m_kOwnClipRect; }

    // The laid-out lines and the hyphenation marks of the last layout.
    const eC_TListDoubleLinked<ExtendedString_t>& GetLines() const { return m_kLines; }
    const eC_TListDoubleLinked<unsigned int>& GetHyphenationMarks() const { return m_kHyphenationMarks; }
    float GetLineHeight() const { return m_fLineHeight; }

    unsigned int FitStringWithHyphen(const eC_String& kPrefix, eC_String& kWord, unsigned int uiIndex,
                                     eC_String& kHyphenated) const;
    bool ContainsHyphenationMarks(const eC_String& kText) const;
    void RestoreHyphenationMarks(eC_String& kText) const;

    bool PrepareClipRect();
    void InvalidateArea();

protected:
    // Takes one line off the characters [uiStart, uiEnd) of kText into kBreak.
    // pkMark is where the search for a hyphenation mark starts (null: at the last
    // mark); it is left near the mark found, as the breaking moves forward.
    void TakeLine(const eC_String& kText, unsigned int uiStart, unsigned int uiEnd, unsigned int& uiIndex,
                  NTextLine::LineBreak_t& kBreak, const ListNode<unsigned int>*& pkMark) const;

    // Where a line of the uiLength characters from uiStart ends when only the
    // first uiFit of them fit: after the last blank among those (a blank at the
    // line's start is no break), else at the last hyphenation mark of the word
    // crossing the budget whose piece and hyphen fit (bHyphen set; uiIndex,
    // uiFitCount and pkMark as TakeLine has them), else after the uiFit. Returns
    // how many characters the line takes. Every breaking of left-to-right lines
    // ends them here; a rich text's runs share only its search for the last blank
    // (NTextUnits::LastBlank) and break by rules of their own
    // (CGUIRichText::RunBreak).
    unsigned int LineEnd(const eC_String& kText, unsigned int uiStart, unsigned int uiLength, unsigned int uiFit,
                         unsigned int uiIndex, unsigned int uiFitCount, const ListNode<unsigned int>*& pkMark,
                         bool& bHyphen) const;

    // CreateStringList, which notes in pkSpans (when given) where each line of a
    // text in display order stands in its stored text (GetStoredText): its lines
    // are broken in stored order, so that each shows a stretch of it.
    void CreateLines(eC_TCheckedVector<NTextLine::StoredSpan_t>* pkSpans);
    // A line of a paragraph in display order: taken off its shaped units
    // [uiStart, uiEnd) in stored order as TakeLine takes one (not hyphenated),
    // and shown in display order on its own; uiNext is where the rest begins.
    void TakeOrderedLine(const CGUIBidiParagraph& kOrdered, unsigned int uiStart, unsigned int uiEnd,
                         NTextLine::LineBreak_t& kBreak) const;
    // How many of the units [uiStart, uiEnd) a line takes when it ends where
    // fBudget does.
    unsigned int OrderedFit(const CGUIBidiParagraph& kOrdered, unsigned int uiStart, unsigned int uiEnd,
                            float fBudget) const;
    // FitStringWithEllipsis for the units [uiStart, uiEnd) of such a paragraph.
    ExtendedString_t OrderedLineWithEllipsis(const CGUIBidiParagraph& kOrdered, unsigned int uiStart,
                                             unsigned int uiEnd, bool bForce);

    // Shows kShown as the literal text, taking its units over (kShown is left
    // with those it replaced): no display form is made of it, and the display
    // flag and the stored text are the caller's. False, and the text as it was,
    // when the text has no string of its own and finds no room for one.
    bool TakeShownString(eC_String& kShown);
    // SetTextString of this class without weighing or a line: false, and the text
    // as it was, when the heap has no room for the new one. An empty text is
    // always taken.
    bool ReplaceText(const eC_String& kText);
    // SetTextID of this class but for the display form: the ID is stored, the
    // language followed and a copy shown before dropped, and the text is shown
    // from the table.
    void StoreTextID(const TextResource_t& eTextID);
    // SetTextSingleLine of this class but for the display form: the flag is
    // stored, and a copy of a language text that was shown on one line is
    // dropped on the way to several, which show the table's text.
    void StoreSingleLine(bool bSingleLine);

    // What a text shows of kGiven, the text as given, into kForm: under the
    // bidirectional switch, for a text holding an Arabic letter, its display form:
    // each paragraph ordered and shaped on its own, on lines of their own on
    // several, from the right on one (bSingleLine); else kGiven itself (kForm
    // untouched). Every text's shown string, its display flag with it, is made by
    // this one rule.
    enum DisplayForm_t
    {
        FORM_AS_GIVEN,
        FORM_IN_DISPLAY_ORDER,
        // The display form found no room; kForm untouched.
        FORM_NO_ROOM
    };
    static DisplayForm_t MakeDisplayForm(const eC_String& kGiven, bool bSingleLine, eC_String& kForm);

    // The layout of AdaptText; throws CGUIOutOfMemoryException where the heap has
    // no room for the lines.
    void LayOut();
    // The text, whose layout did not fit into the free heap, is refused: it is left
    // empty, with one line. A type whose own operations refuse it does so itself.
    virtual void RefuseLaidOut();
    // Forgets what the last layout measured: the text is not cut, and needs
    // nothing until it is laid out again.
    void ForgetMeasures();
    // The line of a text of uiLength characters refused in pcMethod, naming the type.
    void ReportRefused(const char* pcMethod, unsigned int uiLength) const;
    // "<type>::<method>", made without the heap; valid until the next call.
    const char* CallerOf(const char* pcMethod) const;

    // CollectHyphenationMarks, which throws CGUIOutOfMemoryException when the heap
    // could not hold the text without its marks or a mark's entry.
    void CollectMarksWhole(eC_String& kText, unsigned int uiOffset);
    // kCopy becomes the text without its hyphenation marks, the layout's marks
    // left as they are; false when the heap cannot hold it.
    bool CopyWithoutMarks(eC_String& kCopy);

    // Font, spacing and the text's rotation in the wrappers, before measuring.
    void SelectFont() const;
    float LineBudget() const;
    float StackBudget() const;
    void Measure(const eC_String& kText, float& fWidth, float& fHeight) const;

    float m_fLineHeight;
    eC_TListDoubleLinked<ExtendedString_t> m_kLines;
    float m_fTextHeight;
    float m_fTextWidth;
    bool m_bSingleLine;
    bool m_bLayoutDirty;
    eC_String* m_pkLocalString;
    float m_fLineSpacing;
    bool m_bLocalCopyInUse;
    eC_TListDoubleLinked<unsigned int> m_kHyphenationMarks;
    float m_fUnwrappedWidth;
    float m_fUnwrappedHeight;
    bool m_bBidi;
    // While the shown string of a literal text is the display form of
    // right-to-left text (the bidi flag set), the text as given, of which that
    // form was made; empty otherwise (a language text's stays in the table).
    eC_String m_kStored;
    // A text ID's display order found no room in this method (null: it did not),
    // which its layout says: that it is shown as stored, or that it is refused
    // when it cannot be laid out either.
    const char* m_pcStoredOrderUnsaid;
    CGUIObject* m_pkParent;
    float m_fXPos;
    float m_fYPos;
    GlobalProperty_t m_eAlignmentProperty;
    HorAligned_t m_eHorAligned;
    VerAligned_t m_eVerAligned;
    float m_fXOffset;
    float m_fYOffset;
    bool m_bEllipsis;
    FontResource_t m_eFont;
    float m_fFontSpacing;
    bool m_bTextCut;
    TextResource_t m_eTextID;
    CGUICommonEnums::Rotation_t m_eRotation;
    float m_fRequiredWidth;
    float m_fRequiredHeight;
    CGUIRect m_kOwnClipRect;
    bool m_bAutoSize;
    // The class that the lines of a refused text name.
    const char* m_pcTypeName;

private:
    void Init(const CGUIObject* pkParent, const float& fX, const float& fY, bool bSingleLine);
    void RequestFont();
    void ReleaseFont();
    void ObserveLanguage(bool bObserve);
    // The one writer of what a language text shows and of its display flag: under
    // the bidirectional switch, right-to-left content from a copy in its display
    // form for the text's lines; else, a display form shown before dropped, from
    // the table, as stored.
    // pcMethod is the operation that shows it, which a display form that found no
    // room is said under.
    void ShowTextIDInDisplayOrder(const char* pcMethod);
    // The same for a literal text, whose text as given is kGiven: it shows what
    // MakeDisplayForm made of it (eForm, kForm), and keeps kGiven beside a display
    // form. Both are taken over. False, and the text as it was, when the text has
    // no string of its own and finds no room for one.
    bool ShowGiven(eC_String& kGiven, eC_String& kForm, DisplayForm_t eForm);
    // Shows the text anew for its lines, after the line mode changed: a display
    // form of one line differs from that of several where the text has
    // paragraphs, which one line places from the right.
    void ShowForLines();
    // The horizontal alignment in effect and the value handed to the font
    // wrapper's adjustment.
    unsigned char EffectiveHorAlignment() const;
    float HorPosition(float fWidth, float fHeight);
    float VerPosition(float fWidth, float fHeight, float fLeading);
    // The laid-out line, or null beyond the last.
    const ExtendedString_t* LineAt(unsigned int uiLine);
    // The word of uiWordLength characters at uiStart, at running index uiIndex,
    // broken at its last hyphenation mark where the piece and the hyphen fit the
    // line: the piece's length, or 0. A piece longer than uiFitCount characters
    // cannot fit and is not measured.
    unsigned int HyphenatedPiece(const eC_String& kText, unsigned int uiStart, unsigned int uiWordLength,
                                 unsigned int uiIndex, unsigned int uiFitCount,
                                 const ListNode<unsigned int>*& pkMark) const;
    void ReadColors(unsigned int uiVersion);
    // Stores a colour slot, which then no longer shows the default colour.
    template <typename Color_t>
    void SetSlotColor(unsigned int uiIndex, const Color_t& kColor);
    // Logs, once per text, that the colour about to be used comes from a global
    // property nobody defined (so it is 0, invisible).
    void ReportUndefinedColor(unsigned int uiIndex);

    enum
    {
        ALL_SLOTS = 0x0F
    };
    // A bit per colour slot that still holds the default text colour, read when
    // that property was not defined.
    unsigned char m_ubUndefinedDefaultSlots;
    bool m_bUndefinedColorReported;

    // Whether this text holds a request on m_eFont: only requests it made are
    // released, so that another holder's request is never taken.
    bool m_bFontRequested;
};

#endif
