#ifndef FNTWRAP_H
#define FNTWRAP_H

#include "core/GUICommonEnums.h"
#include "core/GUIIDTypes.h"

class eC_String;

// The number of font slots a font wrapper starts with: the framework's fonts -2
// and -1, ID 0 (none) and the application's fonts from 1 upward.
const unsigned int cuiNOFFontResources = 13;

// The font interface: the current font, the spacing between characters and the
// number of font slots, and measuring, fitting and drawing a text in the current
// font. Controls reach it through the graphics wrapper's font forwarders or the
// registry. A singleton: its implementation's CreateInstance installs it.
class CFntWrap
{
public:
    // The style registered with a font. Lists may carry any byte; the wrapper only
    // compares styles for equality.
    enum GUIFont_t : unsigned char
    {
        FNT_NORMAL = 0
    };

    // Size of a glyph's bitmap in pixels.
    struct GlyphMetrics_t
    {
        float fWidth;
        float fHeight;
    };

    // What the implementation's text routine does with a text.
    enum TextOperation_t
    {
        TEXT_OPERATION_DRAW = 0,
        TEXT_OPERATION_MEASURE = 1
    };

    // Quarter turns clockwise of the text: 1 runs downwards, 3 upwards.
    enum TextRotation_t : unsigned char
    {
        TEXT_ROTATION_0 = 0,
        TEXT_ROTATION_90 = 1,
        TEXT_ROTATION_180 = 2,
        TEXT_ROTATION_270 = 3
    };

    // Deletes the installed font wrapper through the registry.
    static void DeleteInstance();

    // Draws the text with the top left corner of its line box at (x, y).
    virtual void Text(const float& fX, const float& fY, const eC_String* pkText) = 0;
    // A legal ID (-2 <= ID, ID + 2 < number of font slots) becomes the current
    // font; an illegal one is logged and thrown as CGUIException, leaving the
    // current font as it was.
    virtual void SetFont(const FontResource_t& eFontID);
    virtual void SetFontSpacing(const float& fSpacing) { m_fFontSpacing = fSpacing; }
    virtual void GetGlyphMetrics(char cCharacter, GlyphMetrics_t& kMetrics)
    {
        (void)cCharacter;
        (void)kMetrics;
    }
    virtual void RequiredSpace(const eC_String* pkText, float& fWidth, float& fHeight) = 0;
    // How much of the text fits into fMaxWidth pixels: the number of leading
    // characters, or with bFromEnd the number of leading characters to drop so
    // that the rest fits. Found by halving, measured with RequiredSpace.
    virtual void FittingNumChars(const eC_String* pkText, float fMaxWidth, unsigned int& uiNumChars,
                                 const bool& bFromEnd);

    // Long texts are measured and drawn in parts through the three below, each
    // answering exactly what the whole-text operations answer. A wrapper that
    // cannot start inside a text keeps these defaults, which measure the prefixes
    // one by one and draw the whole text.
    //
    // The width and height of the text's first uiCount characters, as
    // RequiredSpace measures that prefix alone. The caller knows that the first
    // uiKnown of them (0 for none) measure fKnownWidth, which a wrapper may go on
    // from instead of measuring them again.
    virtual void RequiredSpaceOfPrefix(const eC_String* pkText, unsigned int uiCount, unsigned int uiKnown,
                                       float fKnownWidth, float& fWidth, float& fHeight);
    // How many of the characters [uiStart, uiEnd) of the text fit into fMaxWidth
    // one after the other: the number before the first of their prefixes
    // (measured alone, from uiStart) that is wider; uiEnd - uiStart when none is.
    // With pfWidths, the widths of the prefixes of 1, 2, ... characters looked at
    // go there (at most uiCapacity of them; a prefix that cannot be measured
    // measures 0), and their height to pfHeight.
    virtual unsigned int FittingPrefix(const eC_String* pkText, unsigned int uiStart, unsigned int uiEnd,
                                       float fMaxWidth, float* pfWidths = nullptr, unsigned int uiCapacity = 0,
                                       float* pfHeight = nullptr);
    // The width of each character of the text measured together with the one in
    // front of it, each pair as RequiredSpace measures a string of its two
    // characters; the first character's left neighbour is usLeft, or none
    // without bHasLeft (it is then measured alone). pfWidths takes one width per
    // character.
    virtual void RequiredSpaceOfPairs(const eC_String* pkText, unsigned short usLeft, bool bHasLeft,
                                      float* pfWidths);
    // Draws the characters [uiStart, uiEnd) of the text where Text(fX, fY, pkText)
    // draws them; fPenAtStart is the width of the first uiStart characters as
    // RequiredSpace measures them. The default draws the whole text, which the
    // caller's clip cuts to the same pixels.
    virtual void TextPart(const float& fX, const float& fY, const eC_String* pkText, unsigned int uiStart,
                          unsigned int uiEnd, float fPenAtStart);

    // What FittingNumChars (from the start) answers for the characters
    // [uiStart, uiEnd) of the text taken as a string of their own, found from
    // FittingPrefix without measuring the halving's candidates: a prefix longer
    // than one that is too wide is too wide itself, as no character has a negative
    // width. A negative font spacing breaks that rule; the candidates are then
    // measured as FittingNumChars does.
    unsigned int FittingNumCharsInRange(const eC_String* pkText, unsigned int uiStart, unsigned int uiEnd,
                                        float fMaxWidth);
    // What FittingNumChars (from the start) answers for a text of uiLength
    // characters whose prefixes fit up to uiFits characters and no further; with
    // bFromEnd, what it answers from the end for a text whose suffixes fit up to
    // uiFits characters and no further.
    static unsigned int FittingNumCharsFor(unsigned int uiLength, unsigned int uiFits, bool bFromEnd = false);
    // True when FittingNumCharsFor answers the same for both lengths and uiFits;
    // false when it may not. Cheaper than both answers: the search's answer
    // depends only on the last candidate that was too long before the first one
    // that fits.
    static bool FittingNumCharsSame(unsigned int uiLengthA, unsigned int uiLengthB, unsigned int uiFits);
    // Changes whenever a font is loaded or unloaded or a font wrapper comes or
    // goes: widths measured before may be stale then.
    static unsigned int GetFontsGeneration() { return ms_uiFontsGeneration; }
    static void NoteFontsChanged() { ++ms_uiFontsGeneration; }
    virtual int GetAscender() const { return 0; }
    virtual int GetDescender() const { return 0; }
    virtual int GetInternalLeading() const { return 0; }
    virtual void LoadFont(const FontResource_t& eFontID) { (void)eFontID; }
    virtual void UnloadFont(const FontResource_t& eFontID) { (void)eFontID; }
    // Grows the number of font slots; false when it would not grow.
    virtual bool SetNOFFonts(unsigned int uiNOFFonts)
    {
        (void)uiNOFFonts;
        return false;
    }
    virtual unsigned int GetNOFFonts() { return m_uiNOFFonts; }
    virtual float GetTextXPosAdjustment(CGUICommonEnums::HorAligned_t eAlignment)
    {
        (void)eAlignment;
        return 0.0f;
    }
    virtual float GetTextYPosAdjustment(CGUICommonEnums::VerAligned_t eAlignment)
    {
        (void)eAlignment;
        return 0.0f;
    }

    virtual ~CFntWrap();

    FontResource_t GetCurrentFont() const { return m_eCurrentFont; }
    float GetFontSpacing() const { return m_fFontSpacing; }
    // The text object turns texts before it measures or prints them and turns
    // them back to 0 after printing.
    void SetTextRotation(TextRotation_t eRotation) { m_eTextRotation = eRotation; }
    TextRotation_t GetTextRotation() const { return m_eTextRotation; }

protected:
    CFntWrap();

    // Whether the ID lies inside the font slots (its slot is ID + 2).
    bool IsLegalFontID(const FontResource_t& eFontID) const;

    FontResource_t m_eCurrentFont;
    float m_fFontSpacing;
    unsigned int m_uiNOFFonts;
    TextRotation_t m_eTextRotation;

private:
    static unsigned int ms_uiFontsGeneration;

    CFntWrap(const CFntWrap&);
    CFntWrap& operator=(const CFntWrap&);
};

#endif
