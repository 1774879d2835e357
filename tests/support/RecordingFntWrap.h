#ifndef RECORDING_FNT_WRAP_H
#define RECORDING_FNT_WRAP_H

#include "wrappers/FntWrap.h"
#include "wrappers/FntWrapFreeType.h"

#include <map>
#include <string>
#include <vector>

// A font wrapper without fonts for tests: every character is m_fCharWidth pixels
// wide and every text m_fHeight high. It records its calls as text ("Measure
// abc", "Text 1,2 abc", "LoadFont 3", "UnloadFont 3"). Unlike the FreeType
// wrapper it installs itself with the registry; delete it at the end of the test.
// With a kerning pair set, every occurrence of those two characters in a measured
// text adds m_fKerning to its width.
class RecordingFntWrap : public CFntWrap
{
public:
    RecordingFntWrap();

    virtual void Text(const float& fX, const float& fY, const eC_String* pkText);
    virtual void RequiredSpace(const eC_String* pkText, float& fWidth, float& fHeight);
    virtual void LoadFont(const FontResource_t& eFontID);
    virtual void UnloadFont(const FontResource_t& eFontID);
    virtual bool SetNOFFonts(unsigned int uiNOFFonts);
    virtual int GetInternalLeading() const;

    float m_fCharWidth;
    float m_fHeight;
    int m_iInternalLeading;
    std::string m_kKerningPair;
    float m_fKerning;
    std::vector<std::string> m_kCalls;
    // Measures are recorded while set. A test of texts on a small heap clears it:
    // the records would take the heap that the texts are weighed against.
    bool m_bRecordMeasures = true;
    // Heights and internal leadings of single fonts, in place of m_fHeight and
    // m_iInternalLeading while that font is set.
    std::map<FontResource_t, float> m_kFontHeights;
    std::map<FontResource_t, int> m_kFontLeadings;

    // Each glyph drawn, while m_bRecordGlyphs is set: its unit and where it lies,
    // from where its advance starts (the pen after the units before it, a kerning
    // pair moving the second of its units) one character width on.
    struct Glyph_t
    {
        unsigned short usUnit;
        float fX;
        float fY;
    };
    bool m_bRecordGlyphs = false;
    std::vector<Glyph_t> m_kGlyphs;
};

// The FreeType wrapper with its glyph output recorded instead of drawn.
class RecordingGlyphFntWrap : public CFntWrapFreeType
{
public:
    struct Glyph
    {
        float fX;
        float fY;
        unsigned int uiWidth;
        unsigned int uiHeight;
        std::vector<unsigned char> kCoverage;  // rows of uiWidth bytes
    };

    RecordingGlyphFntWrap();

    virtual void RenderGlyphToScreen(const float& fX, const float& fY, CGUIImageData& kImageData);
    // The font's slot, null beyond the table.
    FreeTypeFontEntry_t* Entry(FontResource_t eFontID) { return FindEntry(eFontID); }

    std::vector<Glyph> m_kGlyphs;
};

// The UTF-8 text of a string.
std::string Utf8Of(const eC_String* pkText);

#endif
