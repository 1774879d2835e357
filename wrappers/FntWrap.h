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
    CFntWrap(const CFntWrap&);
    CFntWrap& operator=(const CFntWrap&);
};

#endif
