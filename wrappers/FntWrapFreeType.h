#ifndef FNTWRAPFREETYPE_H
#define FNTWRAPFREETYPE_H

#include "Include/Core/Utils/eC_TArray.h"
#include "wrappers/FntWrap.h"
#include "wrappers/GUIImageData.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_CACHE_H

// The font wrapper on FreeType and its caches. Faces, sizes, charmap lookups and
// glyph bitmaps all live in FreeType's cache, bounded by the constructor's
// numbers; fonts registered with the same file and style share one face, so that
// a face is opened once however many sizes of it are used.
//
// Face IDs in the cache are font IDs: a font uses the face of the font it refers
// to (itself, or the first font with its file and style). ID 0 never reaches the
// cache. The current font, its size and metrics are class-wide, as there is one
// font wrapper.
class CFntWrapFreeType : public CFntWrap
{
public:
    // One font slot, at font ID + 2.
    struct FreeTypeFontEntry_t
    {
        // The font whose face this font uses; 0 while not yet resolved.
        FontResource_t eReferencedFontID;
        // The advance of the space character in this font; -1 while not known.
        int iSpaceAdvance;
    };

    // Constructs a wrapper and installs it with the registry; false when one is
    // installed already. Construction failures are logged and thrown.
    static bool CreateInstance(const unsigned int& uiCacheBytes, const unsigned int& uiMaxFaces,
                               const unsigned int& uiMaxSizes);

    // Throws CGUIException, logged, when FreeType or its caches cannot be set up.
    CFntWrapFreeType(const unsigned int& uiCacheBytes, const unsigned int& uiMaxFaces, const unsigned int& uiMaxSizes);
    virtual ~CFntWrapFreeType();

    virtual void Text(const float& fX, const float& fY, const eC_String* pkText);
    // Besides the current font, resolves the font's face and looks up its size.
    // The font stays the ID asked for, with its own size, when it shares a face.
    virtual void SetFont(const FontResource_t& eFontID);
    virtual void GetGlyphMetrics(char cCharacter, GlyphMetrics_t& kMetrics);
    virtual void RequiredSpace(const eC_String* pkText, float& fWidth, float& fHeight);
    // One pass each: on from the known prefix, over the part only, drawing the
    // part only.
    virtual void RequiredSpaceOfPrefix(const eC_String* pkText, unsigned int uiCount, unsigned int uiKnown,
                                       float fKnownWidth, float& fWidth, float& fHeight);
    virtual unsigned int FittingPrefix(const eC_String* pkText, unsigned int uiStart, unsigned int uiEnd,
                                       float fMaxWidth, float* pfWidths = nullptr, unsigned int uiCapacity = 0,
                                       float* pfHeight = nullptr);
    virtual void RequiredSpaceOfPairs(const eC_String* pkText, unsigned short usLeft, bool bHasLeft,
                                      float* pfWidths);
    virtual void TextPart(const float& fX, const float& fY, const eC_String* pkText, unsigned int uiStart,
                          unsigned int uiEnd, float fPenAtStart);
    virtual int GetAscender() const { return ms_iAscender; }
    virtual int GetDescender() const { return ms_iDescender; }
    virtual int GetInternalLeading() const { return ms_iInternalLeading; }
    // Checks that the font's file exists and resolves its face; the face itself is
    // opened on its first lookup.
    virtual void LoadFont(const FontResource_t& eFontID);
    // Forgets the font's face, and the font when it is the current one.
    virtual void UnloadFont(const FontResource_t& eFontID);
    virtual bool SetNOFFonts(unsigned int uiNOFFonts);

    // One pass over the text's UTF-16 code units: draws (op 0) or only measures
    // (op 1) at most fMaxWidth pixels of it with its line box's top left corner at
    // (x, y). Reports the width, the height and how many characters fitted.
    virtual void RenderTextInternal(const eC_String* pkText, const TextOperation_t& eOperation, const float& fX,
                                    const float& fY, float& fWidth, float& fHeight, float fMaxWidth,
                                    unsigned int& uiNumChars);
    // Draws one glyph's coverage through the graphics wrapper's glyph blit.
    virtual void RenderGlyphToScreen(const float& fX, const float& fY, CGUIImageData& kImageData);

    // The font whose face the font uses; logged and 0 for an ID beyond the table.
    FontResource_t GetReferencedFontID(const FontResource_t& eFontID) const;
    // Decides which face the font uses: the face of the first other font with the
    // same file, when that font is resolved to a font other than eExcluded and has
    // the same style; else its own. Stores the choice in the font's slot and in
    // eFontID. True when the font shares another's face (or was resolved already).
    bool FindFontIDWithSameFont(FontResource_t& eFontID, const FontResource_t& eExcluded);
    // Looks the scaler's size up in the cache and derives the metrics in pixels and
    // the index of the Unicode charmap (or of the face's first charmap). False,
    // logged, when the face cannot be had or has no charmap.
    bool LookupFont(FTC_ScalerRec& kScaler, FT_Size& pkSize, int& iDescender, int& iAscender,
                    int& iInternalLeading, unsigned int& uiCharmapIndex);

    // The cache manager's face requester: opens the face of the font ID.
    static FT_Error FTCM_RequestCallback(FTC_FaceID pvFaceID, FT_Library pkLibrary, FT_Pointer pvRequestData,
                                         FT_Face* ppkFace);

    // Face IDs are font IDs carried in the pointer.
    static FTC_FaceID FaceIDOf(FontResource_t eFontID);
    static FontResource_t FontIDOf(FTC_FaceID pvFaceID);

protected:
    // The slot of the font ID; null beyond the table.
    FreeTypeFontEntry_t* FindEntry(const FontResource_t& eFontID);
    const FreeTypeFontEntry_t* FindEntry(const FontResource_t& eFontID) const;

private:
    // No face, size, charmap or metrics are current.
    static void ForgetCurrentFace();
    // Rounds a 26.6 value up to whole pixels.
    static int CeilPixels(FT_Pos lValue);
    // Releases what the constructor made so far, in reverse order.
    void ReleaseFreeType();
    // Places one glyph by the text rotation, turning it in working memory, and
    // draws it.
    void DrawGlyph(const FTC_SBit pkGlyph, float fX, float fY, float fPen);
    // Whether the current font can measure and draw.
    bool FontReady() const;
    // How a walk over the characters ended.
    enum WalkEnd_t
    {
        WALK_DONE,
        WALK_ADVANCE_LIMIT,
        WALK_PREFIX_LIMIT,
        WALK_NO_GLYPH
    };
    // Walks the units [uiFrom, uiTo) of the text as one pass over a text holding
    // them reaches them: the pen starts at fPen, and uiPrevious is the glyph of
    // the unit before, kerned with the first (0 for none). Draws the glyphs with
    // the line box's corner at (fX, fY) when bDraw. Ends when the pen after an
    // advance passes fMaxAdvance (that character not counted), after the first
    // character whose prefix, spacing included, is wider than fMaxPrefix (that
    // one counted), or at a glyph that cannot be had. uiNumChars counts on.
    // pfPrefixes, when given, takes the pen after each character counted (at
    // most uiCapacity).
    WalkEnd_t Walk(const unsigned short* pusUnits, unsigned int uiFrom, unsigned int uiTo, FT_UInt uiPrevious,
                   bool bDraw, float fX, float fY, float& fPen, float fMaxAdvance, float fMaxPrefix,
                   unsigned int& uiNumChars, float* pfPrefixes = nullptr, unsigned int uiCapacity = 0);
    // The advance of a unit's glyph (the space's from the font's slot once known);
    // false when the glyph cannot be had.
    bool AdvanceOf(unsigned short usUnit, FT_UInt uiGlyph, int& iAdvance, FTC_SBit* ppkGlyph);
    // Whether the current font's pairs are kerned.
    bool Kerns() const;
    // What the pen moves by between the glyphs of a pair, besides the left one's
    // advance and the spacing: their kerning in whole pixels, rounded up; 0 when
    // bKerns is false or a glyph is missing. Every walk and every pair measures by it.
    float PairKerning(bool bKerns, FT_UInt uiLeft, FT_UInt uiRight) const;
    // The glyph of a unit in the current font.
    FT_UInt GlyphOf(unsigned short usUnit) const;

    unsigned int m_uiCacheBytes;
    unsigned int m_uiMaxFaces;
    unsigned int m_uiMaxSizes;
    FT_Library m_pkLibrary;
    FTC_Manager m_pkCacheManager;
    FTC_CMapCache m_pkCharmapCache;
    eC_TArray<FreeTypeFontEntry_t> m_kFontTable;
    FT_Memory m_pkMemory;
    // Reused for every glyph; the pixels belong to the cache or the working memory.
    CGUIImageData m_kGlyphData;

    static FTC_SBitCache ms_kFTGlyphBitmapCache;
    static FTC_ScalerRec ms_kCurFTFontAttributes;
    static FT_Size ms_kCurFTFont;
    static bool ms_bCurFontLoaded;
    static int ms_iAscender;
    static int ms_iDescender;
    static int ms_iInternalLeading;
    static unsigned int ms_uiIndexOfUnicodeCharmap;
};

#endif
