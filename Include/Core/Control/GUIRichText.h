#ifndef GUIRICHTEXT_H
#define GUIRICHTEXT_H

#include "Include/Core/Control/GUIText.h"
#include "Include/Core/Utils/eC_TArray.h"

// A text whose string carries inline markup: bold, italic, underlined and
// coloured runs, runs that must not be broken, forced line breaks and ordered or
// unordered lists. The string is parsed into styled runs once per change; the
// layout breaks the runs into lines inside the box and printing draws each run in
// its own font, colour and underline. Line feeds in the string are blanks: only
// the line-break tag breaks a line.
class CGUIRichText : public CGUIText
{
public:
    static constexpr int RICH_TEXT = -4;
    static constexpr unsigned int RICH_TEXT_CLASS_VERSION = 3;

    enum ListType_t
    {
        LIST_ORDERED = 0,
        LIST_UNORDERED = 1,
        LIST_NONE = 2
    };

    enum Style_t
    {
        STYLE_ITALIC = 1,
        STYLE_UNDERLINED = 2,
        STYLE_BOLD = 4
    };

    // The tag strings, in the order of the record.
    enum Tag_t
    {
        TAG_BOLD,
        TAG_ITALIC,
        TAG_UNDERLINED,
        TAG_COLOR,
        TAG_NOBREAK,
        TAG_LINEBREAK,
        TAG_ORDERED_LIST,
        TAG_UNORDERED_LIST,
        TAG_LIST_ITEM,
        TAG_OPENING,
        TAG_CLOSING,
        TAG_FINISHED,
        TAG_COUNT
    };

    // A styled run of text.
    struct CRichTextFragment
    {
        CRichTextFragment();

        FontResource_t eFont;
        eC_String kText;
        unsigned int auiColors[4];  // standard, highlighted, grayed out, pressed
        float fWidth;
        float fHeight;
        unsigned int uiLine;
        unsigned char ubStyle;
        bool bBreakable;
        unsigned int uiLineBreaks;
        unsigned int uiListNumber;
        unsigned char eListType;
        // Where the run's first character stands in the whole text, without marks;
        // hyphenation marks are matched against it.
        unsigned int uiTextOffset;
        // Whether the run begins a list item: its text begins with the item's sign
        // or number. A second list's first item begins an item even where its
        // number is that of the item before it.
        bool bItemStart;
    };
    typedef eC_TListDoubleLinked<CRichTextFragment> FragmentList_t;

    CGUIRichText(const CGUIObject* pkParent, const TextResource_t& eTextID, const float& fX, const float& fY,
                 const bool& bSingleLine);
    CGUIRichText(const CGUIObject* pkParent, const eC_String& kText, const float& fX, const float& fY,
                 const bool& bSingleLine);
    CGUIRichText(const CGUIRichText& kOther);
    virtual ~CGUIRichText();

    virtual void OnNotification();
    using CGUIText::OnNotification;
    virtual void GetRequiredOrgTextSpace(float& fWidth, float& fHeight);
    virtual void PrintText();
    virtual void SetFont(const FontResource_t& eFontID);
    virtual void SetTextColor(const unsigned int& uiStandard, const unsigned int& uiHighlighted,
                              const unsigned int& uiGrayedOut, const unsigned int& uiPressed);
    using CGUIText::SetTextColor;
    virtual void SetTextID(const TextResource_t& eTextID);
    virtual void SetTextString(const eC_String& kText);
    virtual CGUIText* Clone() const { return new CGUIRichText(*this); }
    virtual void ReadFromStream();
    virtual void WriteToStream(const bool bWriteClassID);
    virtual void AdaptText();
    // The normal font and the three rich fonts; a rich font of 0 stands for the
    // normal font.
    virtual void SetRichFonts(const FontResource_t& eNormal, const FontResource_t& eBold,
                              const FontResource_t& eItalic, const FontResource_t& eBoldItalic);

    void ParseTextToRich();
    // False when the heap cannot hold the text to parse: the text stays as it
    // stood, and the parse reads nothing of it.
    bool PreformatText();
    // Called with the opening delimiter at uiPos of kText: kTag receives the name
    // up to the closing delimiter (or, without one, the rest of the text); returns
    // where the text goes on after the tag. Each delimiter counts as one
    // character, so at least one character is always consumed. A name that the
    // heap cannot hold throws CGUIOutOfMemoryException.
    unsigned int ExtractTag(const eC_String& kText, unsigned int uiPos, eC_String& kTag) const;
    void PreparePrintForFragment(const CRichTextFragment& kFragment) const;
    // Measured in the normal font; the wrappers' font and spacing are left as
    // they were.
    float GetListSignSpace(ListType_t eType, unsigned int uiNumber) const;

    void SetTag(Tag_t eTag, const eC_String& kValue);
    const eC_String& GetTag(Tag_t eTag) const { return m_akTags[eTag]; }
    void SetListIndent(float fIndent);
    float GetListIndent() const { return m_fListIndent; }
    void SetListSign(const eC_String& kSign);
    FontResource_t GetBoldFont() const { return m_aeRichFonts[0]; }
    FontResource_t GetItalicFont() const { return m_aeRichFonts[1]; }
    FontResource_t GetBoldItalicFont() const { return m_aeRichFonts[2]; }

    const FragmentList_t& GetParsedFragments() const { return m_kParsed; }
    const FragmentList_t& GetLayoutFragments() const { return m_kLayout; }
    const eC_TArray<float>& GetLineWidths() const { return m_kLineWidths; }

private:
    void Init();
    void ReleaseRichFonts();
    void RequestRichFonts();
    // The font a rich-font slot stands for.
    FontResource_t RichFont(unsigned int uiSlot) const;
    void MeasureFragment(CRichTextFragment& kFragment) const;
    // Where a fragment's text begins in its string during the layout, and where
    // the string's first blank from there stands (0xFFFFFFFE while not looked for,
    // 0xFFFFFFFF when there is none).
    struct Rest_t
    {
        Rest_t() : uiSkip(0), uiFirstBlank(0xFFFFFFFEu) {}
        // Where the first blank from uiSkip on stands in kText, the fragment's
        // string, counted from uiSkip (0xFFFFFFFF when there is none); looked for
        // once while the splits of a run move forward.
        unsigned int FirstBlank(const eC_String& kText);
        unsigned int uiSkip;
        unsigned int uiFirstBlank;
    };
    // Reads the markup into the parsed runs, in ParseTextToRich.
    class MarkupParser;
    // The tags open while the markup is read.
    class OpenTags;
    // The indent of each line, from its first run, found by the layout; the
    // printing takes it from the layout.
    class LineIndents;
    // Fills the lines with the runs, in AdaptText.
    class LineCursor;
    // The width of the list sign of an item in the normal font, as
    // GetListSignSpace; false when the heap cannot hold its number.
    bool MeasureListSign(ListType_t eType, unsigned int uiNumber, float& fWidth) const;
    // Draws the laid-out runs, in PrintText.
    class RunPrinter;
    // Splits the fragment (its text from kHead.uiSkip on, wider than fAvailable)
    // where it breaks: it keeps the head as its text (empty when the whole run
    // moves to the next line, which would leave it fFresh); kRest, a copy of it
    // without text, receives the fragment's string and in kTail where the rest
    // begins in it. On a line that holds nothing yet (bLineEmpty) the head is
    // never empty.
    void SplitFragment(CRichTextFragment& kFragment, Rest_t& kHead, CRichTextFragment& kRest, Rest_t& kTail,
                       float fAvailable, float fFresh, bool bLineEmpty);
    // Where the fragment's text (from kHead.uiSkip on) breaks when its first uiFit
    // characters fit: the head's length, 0xFFFFFFFF when nothing breaks it there.
    unsigned int RunBreak(const CRichTextFragment& kFragment, Rest_t& kHead, unsigned int uiFit) const;
    // Whether a fragment that nothing breaks within the line moves whole to the
    // next line, which leaves it fFresh: when that line holds it, its first word
    // or its text up to its first mark with room to spare; else it is broken
    // where it stands.
    bool MovesOnWhole(const CRichTextFragment& kFragment, Rest_t& kHead, float fFresh) const;
    // The line height: the tallest run's times the line spacing.
    void MeasureLineHeight();
    void FitFragmentWithEllipsis(CRichTextFragment& kFragment, float fAvailable);
    // Removes a leading blank of the fragment's text from uiSkip on (by skipping
    // it); whether there was one.
    bool DropLeadingSpace(CRichTextFragment& kFragment, unsigned int& uiSkip) const;
    // Makes the fragment's text the part from uiSkip on.
    void Settle(CRichTextFragment& kFragment, unsigned int& uiSkip) const;
    // Whether uiCount characters from uiStart, as one string, are narrower than fWidth.
    bool NarrowerThan(const eC_String& kText, unsigned int uiStart, unsigned int uiCount, float fWidth) const;
    // A copy of the fragment but for its text, made without copying the text.
    static CRichTextFragment WithoutText(CRichTextFragment& kFragment);

    FragmentList_t m_kLayout;
    FragmentList_t m_kParsed;
    eC_TArray<float> m_kLineWidths;
    // Per laid-out line, the indent its first run gave it, within its width.
    eC_TArray<float> m_kLineIndents;
    // Bold, italic and bold-italic; 0 for the normal font.
    FontResource_t m_aeRichFonts[3];
    // Whether a slot holds a request on its font, so that only its own is released.
    bool m_abRichRequested[3];
    eC_String m_akTags[TAG_COUNT];
    float m_fSpaceWidth;
    float m_fSignWidth;
    float m_fListIndent;
    eC_String m_kListSign;
    // Set while a change that sets the text and its settings in several steps (a
    // record read, a notification) is under way: it parses once, at its end.
    bool m_bParseHeld;
};

#endif
