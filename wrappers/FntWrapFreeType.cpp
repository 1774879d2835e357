/*
 * Measures and draws texts with FreeType's cache subsystem. The constructor builds a library, a
 * cache manager, a charmap cache and a small-bitmap cache, and the manager opens faces on demand
 * through a request callback that turns the face ID back into a font ID. A font table, indexed by
 * font ID + 2, records for each font the ID whose face it shares and its cached space advance.
 * SetFont resolves that face, sizes the scaler from the resource manager and looks the size up
 * into static state that the measuring and drawing routines read. All of them advance a pen glyph
 * by glyph through Walk, which adds kerning and font spacing and stops at width limits; drawing
 * blits each glyph's A8 bitmap, turned in working memory when the text is rotated.
 */
#include "wrappers/FntWrapFreeType.h"

#include "core/GUIComponentManager.h"
#include "comps/eC/code/GUIException.h"
#include "comps/eC/code/GUITextIntake.h"
#include "comps/eC/code/GUITrace.h"
#include "comps/eC/code/eC_String.h"
#include "resources/GUIResourceFileHandler.h"
#include "resources/GUIResourceManager.h"
#include "wrappers/FreeTypeEnv.h"
#include "wrappers/GfxWrap.h"

#include FT_MODULE_H

#include <cfloat>
#include <cstddef>
#include <cstdint>

// The bitmap cache and the current font's scaler, size, metrics and charmap index are static and
// shared by every instance; the constructor, the destructor and ForgetCurrentFace reset them.
FTC_SBitCache CFntWrapFreeType::ms_kFTGlyphBitmapCache = nullptr;
// No face, size 0, and pixel set to 1 so that width and height are read as pixel sizes.
FTC_ScalerRec CFntWrapFreeType::ms_kCurFTFontAttributes = {nullptr, 0, 0, 1, 0, 0};
FT_Size CFntWrapFreeType::ms_kCurFTFont = nullptr;
bool CFntWrapFreeType::ms_bCurFontLoaded = false;
int CFntWrapFreeType::ms_iAscender = 0;
int CFntWrapFreeType::ms_iDescender = 0;
int CFntWrapFreeType::ms_iInternalLeading = 0;
unsigned int CFntWrapFreeType::ms_uiIndexOfUnicodeCharmap = 0;

namespace
{
// Font ID -2 sits in slot 0, so the slot of an ID is ID + 2.
const unsigned int cuiFontIndexOffset = 2;
// A slot whose face is not yet resolved (referenced ID 0) and whose space advance is not yet
// measured (-1).
const CFntWrapFreeType::FreeTypeFontEntry_t ckUnresolvedEntry = {0, -1};
// Outlines only: embedded bitmaps of a face are ignored.
const FT_Int32 ciGlyphLoadFlags = FT_LOAD_NO_BITMAP;
// The UTF-16 unit of a space, whose advance is cached per font.
const unsigned short cusSpace = 0x20;

CGUIResourceManager& ResourceManager()
{
    return CGUIComponentManager::GetInstance().GetResourceManager();
}
}  // namespace

// False when the registry already has a font wrapper. The constructor throws CGUIException when
// FreeType cannot be set up, and that leaves this method. The registry keeps the new wrapper;
// DeleteInstance deletes it through the registry.
bool CFntWrapFreeType::CreateInstance(const unsigned int& uiCacheBytes, const unsigned int& uiMaxFaces,
                                      const unsigned int& uiMaxSizes)
{
    CGUIComponentManager& kRegistry = CGUIComponentManager::GetInstance();
    if (kRegistry.HasFntWrap())
        return false;
    CFntWrapFreeType* pkWrap = new CFntWrapFreeType(uiCacheBytes, uiMaxFaces, uiMaxSizes);
    if (!pkWrap)
        return false;
    kRegistry.SetFntWrap(pkWrap);
    return true;
}

// The font ID itself, cast to a pointer, is the cache's face ID, and FontIDOf casts it back; font
// 5 becomes the face ID 5, and font 0 the null face ID, which LookupFont refuses.
FTC_FaceID CFntWrapFreeType::FaceIDOf(FontResource_t eFontID)
{
    return reinterpret_cast<FTC_FaceID>(static_cast<intptr_t>(eFontID));
}

FontResource_t CFntWrapFreeType::FontIDOf(FTC_FaceID pvFaceID)
{
    return static_cast<FontResource_t>(reinterpret_cast<intptr_t>(pvFaceID));
}

// Steps run in order: memory record, library, default modules, cache manager, charmap cache,
// bitmap cache, scaler and font table. A failure at any step releases what was built so far, logs
// the error and throws.
CFntWrapFreeType::CFntWrapFreeType(const unsigned int& uiCacheBytes, const unsigned int& uiMaxFaces,
                                   const unsigned int& uiMaxSizes)
    : m_uiCacheBytes(uiCacheBytes), m_uiMaxFaces(uiMaxFaces), m_uiMaxSizes(uiMaxSizes), m_pkLibrary(nullptr),
      m_pkCacheManager(nullptr), m_pkCharmapCache(nullptr), m_pkMemory(nullptr)
{
    // Nothing of an earlier wrapper's current font survives it.
    ms_kFTGlyphBitmapCache = nullptr;
    ForgetCurrentFace();

    // FreeType allocates through the environment's functions in this record, so it must outlive
    // the library; ReleaseFreeType deletes it only after FT_Done_Library.
    m_pkMemory = new FT_MemoryRec_;
    if (m_pkMemory)
    {
        m_pkMemory->user = nullptr;
        m_pkMemory->alloc = &CFreeTypeEnv::FreeType_AllocFunc;
        m_pkMemory->free = &CFreeTypeEnv::FreeType_FreeFunc;
        m_pkMemory->realloc = &CFreeTypeEnv::FreeType_ReAllocFunc;
    }
    if (!m_pkMemory || FT_New_Library(m_pkMemory, &m_pkLibrary) != 0)
    {
        // Nulled so that ReleaseFreeType skips FT_Done_Library and only deletes the memory record.
        m_pkLibrary = nullptr;
        ReleaseFreeType();
        CGUITrace::LogError("CFntWrapFreeType::CFntWrapFreeType: Error while initialization!\n");
        throw CGUIException();
    }
    // A new library has no drivers; without the default modules no face could be opened.
    FT_Add_Default_Modules(m_pkLibrary);

    // The manager holds at most m_uiMaxFaces faces, m_uiMaxSizes sizes and m_uiCacheBytes bytes of
    // cached data, and opens a missing face through FTCM_RequestCallback.
    if (FTC_Manager_New(m_pkLibrary, m_uiMaxFaces, m_uiMaxSizes, m_uiCacheBytes, &FTCM_RequestCallback, nullptr,
                        &m_pkCacheManager) != 0)
    {
        // Nulled so that ReleaseFreeType does not call FTC_Manager_Done for a manager that was
        // never made.
        m_pkCacheManager = nullptr;
        ReleaseFreeType();
        CGUITrace::LogError("CFntWrapFreeType::CFntWrapFreeType: Error while initialization of cache manager!\n");
        throw CGUIException();
    }
    // Both caches belong to the manager and are freed with it.
    if (FTC_CMapCache_New(m_pkCacheManager, &m_pkCharmapCache) != 0)
    {
        ReleaseFreeType();
        CGUITrace::LogError("CFntWrapFreeType::CFntWrapFreeType: Error while initialization of charmap cache!\n");
        throw CGUIException();
    }
    if (FTC_SBitCache_New(m_pkCacheManager, &ms_kFTGlyphBitmapCache) != 0)
    {
        ReleaseFreeType();
        CGUITrace::LogError(
            "CFntWrapFreeType::CFntWrapFreeType: Error while initialization of small bitmap cache!\n");
        throw CGUIException();
    }

    // The scaler starts at "no font": face ID 0 and size 0, in pixels.
    ms_kCurFTFontAttributes.face_id = FaceIDOf(0);
    ms_kCurFTFontAttributes.width = 0;
    ms_kCurFTFontAttributes.height = 0;
    ms_kCurFTFontAttributes.pixel = 1;
    ms_kCurFTFontAttributes.x_res = 0;
    ms_kCurFTFontAttributes.y_res = 0;

    // One entry per font slot, each set to unresolved below.
    if (!m_kFontTable.SetQuantity(m_uiNOFFonts, false))
    {
        ReleaseFreeType();
        CGUITrace::LogError("CFntWrapFreeType::CFntWrapFreeType: Error while initialization of the font table!\n");
        throw CGUIException();
    }
    for (unsigned int i = 0; i < m_kFontTable.GetQuantity(); ++i)
        m_kFontTable[i] = ckUnresolvedEntry;

    // m_kGlyphData is reused for every glyph: DrawGlyph points it at the cached bitmap or at the
    // turned copy before each blit.
    m_kGlyphData.SetImageType(CGUICommonEnums::IMAGE_TYPE_A8);
    m_kGlyphData.SetMemoryType(CGUIImageData::MEMORY_BORROWED);
}

// The static state is cleared after FreeType is released, so no later call reads the freed size.
CFntWrapFreeType::~CFntWrapFreeType()
{
    ReleaseFreeType();
    ForgetCurrentFace();
}

// After this FontReady is false, and GetGlyphMetrics returns without measuring.
void CFntWrapFreeType::ForgetCurrentFace()
{
    ms_kCurFTFontAttributes.face_id = FaceIDOf(0);
    ms_kCurFTFont = nullptr;
    ms_bCurFontLoaded = false;
    ms_uiIndexOfUnicodeCharmap = 0;
    ms_iAscender = 0;
    ms_iDescender = 0;
    ms_iInternalLeading = 0;
}

// The manager goes before the library, and the memory record last, because FreeType frees through
// it. Each handle is checked and then nulled, so this can run after a constructor failure at any
// step and again in the destructor.
void CFntWrapFreeType::ReleaseFreeType()
{
    // The manager takes its caches and faces with it; closing a face closes its file.
    if (m_pkCacheManager)
        FTC_Manager_Done(m_pkCacheManager);
    m_pkCacheManager = nullptr;
    m_pkCharmapCache = nullptr;
    ms_kFTGlyphBitmapCache = nullptr;
    ms_kCurFTFont = nullptr;
    if (m_pkLibrary)
        FT_Done_Library(m_pkLibrary);
    m_pkLibrary = nullptr;
    delete m_pkMemory;
    m_pkMemory = nullptr;
}

// The cache manager calls this for a face ID it has not opened; CFreeTypeEnv::LoadRequestedFont
// opens the face for the matching font ID. The request data is not used.
FT_Error CFntWrapFreeType::FTCM_RequestCallback(FTC_FaceID pvFaceID, FT_Library pkLibrary, FT_Pointer,
                                                FT_Face* ppkFace)
{
    return CFreeTypeEnv::LoadRequestedFont(FontIDOf(pvFaceID), ppkFace, &pkLibrary);
}

// Maps a font ID to its entry, or to null outside the table: -2 goes to index 0 and 10 to 12,
// while -3 wraps to 0xFFFFFFFF, past any table size.
CFntWrapFreeType::FreeTypeFontEntry_t* CFntWrapFreeType::FindEntry(const FontResource_t& eFontID)
{
    // Formed unsigned, so an ID below -2 lies beyond the table.
    const unsigned int uiIndex = static_cast<unsigned int>(eFontID) + cuiFontIndexOffset;
    return uiIndex < m_kFontTable.GetQuantity() ? &m_kFontTable[uiIndex] : nullptr;
}

const CFntWrapFreeType::FreeTypeFontEntry_t* CFntWrapFreeType::FindEntry(const FontResource_t& eFontID) const
{
    return const_cast<CFntWrapFreeType*>(this)->FindEntry(eFontID);
}

// Only grows the table. Entries from the old size upward start unresolved, and m_uiNOFFonts
// changes only after the table has grown.
bool CFntWrapFreeType::SetNOFFonts(unsigned int uiNOFFonts)
{
    if (uiNOFFonts <= m_uiNOFFonts)
        return false;
    const unsigned int uiOld = m_kFontTable.GetQuantity();
    if (!m_kFontTable.SetQuantity(uiNOFFonts, true))
        return false;
    for (unsigned int i = uiOld; i < uiNOFFonts; ++i)
        m_kFontTable[i] = ckUnresolvedEntry;
    m_uiNOFFonts = uiNOFFonts;
    return true;
}

// Also 0 for a legal font whose face is not yet resolved.
FontResource_t CFntWrapFreeType::GetReferencedFontID(const FontResource_t& eFontID) const
{
    const FreeTypeFontEntry_t* pkEntry = FindEntry(eFontID);
    if (!pkEntry)
    {
        CGUITrace::LogError("CFntWrapFreeType::GetReferencedFontID: The font id " + eC_String(eFontID) +
                            " is invalid. Returning DUMMY_FONT. \n");
        return 0;
    }
    return pkEntry->eReferencedFontID;
}

// Resolves whose face eFontID uses and writes that ID back. A resolved entry answers true straight
// away. Otherwise the first other font with the same file is looked at, and its face is shared
// when it is resolved, not eExcluded and has the same style. If not, the font refers to itself and
// the answer is false. Size is not compared: SetFont takes the size from each font's own entry in
// the resource manager. Example: fonts 3 and 5 share a file and style and 3 refers to 3, so 5
// becomes 5 -> 3 and the answer is true.
bool CFntWrapFreeType::FindFontIDWithSameFont(FontResource_t& eFontID, const FontResource_t& eExcluded)
{
    FreeTypeFontEntry_t* pkEntry = FindEntry(eFontID);
    if (!pkEntry)
    {
        CGUITrace::LogError("CFntWrapFreeType::FindFontIDWithSameFont: The font id " + eC_String(eFontID) +
                            " is invalid.\n");
        return false;
    }
    if (pkEntry->eReferencedFontID != 0)
    {
        eFontID = pkEntry->eReferencedFontID;
        return true;
    }

    CGUIResourceManager& kResources = ResourceManager();
    const eC_String kPath = kResources.GetFontPath(eFontID);
    if (kPath.IsEmpty())
    {
        CGUITextIntake::Say("CFntWrapFreeType::FindFontIDWithSameFont", "The font for ID %d was not registered. \n",
                            static_cast<int>(eFontID));
        return false;
    }

    // Only the first other font with the same file is a candidate.
    FontResource_t eChosen = eFontID;
    bool bShared = false;
    for (unsigned int i = 0; i < m_kFontTable.GetQuantity(); ++i)
    {
        // Slot back to font ID: slot 0 is -2 and slot 3 is 1.
        const FontResource_t eOther = static_cast<FontResource_t>(i - cuiFontIndexOffset);
        if (eOther == eFontID || eOther == eExcluded || kResources.GetFontPath(eOther) != kPath)
            continue;
        const FontResource_t eReferenced = m_kFontTable[i].eReferencedFontID;
        if (eReferenced != 0 && eReferenced != eExcluded &&
            kResources.GetFontStyle(eReferenced) == kResources.GetFontStyle(eFontID))
        {
            eChosen = eReferenced;
            bShared = true;
        }
        break;
    }
    // The entry is resolved now, so later calls return at the early exit above.
    pkEntry->eReferencedFontID = eChosen;
    eFontID = eChosen;
    return bShared;
}

// An illegal ID has no entry, skips the resolving and is thrown by the base's SetFont with nothing
// changed. For ID 0 the method returns after the base call, so the scaler keeps the previous face;
// FontReady is still false, because the current font is 0. Otherwise the scaler takes the shared
// face and this font's own size, and LookupFont fills the static metrics.
void CFntWrapFreeType::SetFont(const FontResource_t& eFontID)
{
    const FreeTypeFontEntry_t* pkEntry = FindEntry(eFontID);
    // Only a resolved font can keep its size as it is; an unloaded font has its entry reset and
    // goes the full way.
    if (eFontID == m_eCurrentFont && pkEntry && pkEntry->eReferencedFontID != 0)
        return;
    if (eFontID != 0 && pkEntry && pkEntry->eReferencedFontID == 0)
    {
        // A copy: the shared face's ID comes back in it, the font stays the one asked for.
        FontResource_t eFaceID = eFontID;
        FindFontIDWithSameFont(eFaceID, 0);
    }
    CFntWrap::SetFont(eFontID);
    if (m_eCurrentFont == 0)
        return;
    ms_kCurFTFontAttributes.face_id = FaceIDOf(GetReferencedFontID(eFontID));
    const unsigned int uiSize = ResourceManager().GetFontSize(eFontID);
    ms_kCurFTFontAttributes.width = uiSize;
    ms_kCurFTFontAttributes.height = uiSize;
    // When the lookup fails, ms_bCurFontLoaded is false, so FontReady stops the measuring and
    // drawing routines.
    LookupFont(ms_kCurFTFontAttributes, ms_kCurFTFont, ms_iDescender, ms_iAscender, ms_iInternalLeading,
               ms_uiIndexOfUnicodeCharmap);
}

// Converts 26.6 fixed point to pixels, rounding up: 64 gives 1, 65 gives 2, and -70 gives (-7 >>
// 6) = -1.
int CFntWrapFreeType::CeilPixels(FT_Pos lValue)
{
    // Arithmetic shift: negative values round up too.
    return static_cast<int>((lValue + 63) >> 6);
}

// Face ID 0 returns false and leaves the outputs untouched. FTC_Manager_LookupSize opens the face
// through the callback when needed. The descender is usually negative, and the internal leading is
// the line height minus the em height. Example: ascender 15, descender -4 and an em of 16 pixels
// give 15 + 4 - 16 = 3.
bool CFntWrapFreeType::LookupFont(FTC_ScalerRec& kScaler, FT_Size& pkSize, int& iDescender, int& iAscender,
                                  int& iInternalLeading, unsigned int& uiCharmapIndex)
{
    if (FontIDOf(kScaler.face_id) == 0)
        return false;
    const FT_Error iError = FTC_Manager_LookupSize(m_pkCacheManager, &kScaler, &pkSize);
    if (iError != 0)
    {
        if (FT_ERROR_BASE(iError) == FT_Err_Out_Of_Memory)
            CGUITrace::LogError("CFntWrapFreeType::LookupFont: Out of memory.\n");
        else if (FT_ERROR_BASE(iError) == FT_Err_Unknown_File_Format)
            CGUITrace::LogError("CFntWrapFreeType::LookupFont: Unknown format for font-file. Maybe bitmap-font?\n");
        else
            CGUITextIntake::Say("CFntWrapFreeType::LookupFont",
                                "Could not look up font with ID %d in freetype cache. Freetype error %d.\n",
                                static_cast<int>(m_eCurrentFont), static_cast<int>(iError));
        ms_bCurFontLoaded = false;
        return false;
    }
    ms_bCurFontLoaded = true;

    FT_Face pkFace = pkSize->face;
    const FT_Fixed lYScale = pkSize->metrics.y_scale;
    iDescender = CeilPixels(FT_MulFix(pkFace->descender, lYScale));
    iAscender = CeilPixels(FT_MulFix(pkFace->ascender, lYScale));
    iInternalLeading = iAscender - iDescender - CeilPixels(FT_MulFix(pkFace->units_per_EM, lYScale));
    if (iAscender == 0)
    {
        // Faces without design metrics (bitmap faces) have them in the size only.
        iAscender = static_cast<int>(pkSize->metrics.ascender >> 6);
        iDescender = static_cast<int>(pkSize->metrics.descender >> 6);
    }

    // Falls back to the face's first charmap; without any charmap the lookup fails.
    if (FT_Select_Charmap(pkFace, FT_ENCODING_UNICODE) != 0)
    {
        if (pkFace->num_charmaps <= 0)
        {
            CGUITrace::LogError("CFntWrapFreeType::LookupFont: Could not select Unicode Charmap for font with id " +
                                eC_String(m_eCurrentFont) + "\n");
            return false;
        }
        FT_Set_Charmap(pkFace, pkFace->charmaps[0]);
    }
    // GlyphOf and GetGlyphMetrics look characters up through the charmap cache with this index.
    uiCharmapIndex = static_cast<unsigned int>(FT_Get_Charmap_Index(pkFace->charmap));
    return true;
}

void CFntWrapFreeType::LoadFont(const FontResource_t& eFontID)
{
    const eC_String kPath = ResourceManager().GetFontPath(eFontID);
    if (kPath.IsEmpty())
    {
        CGUITextIntake::Say("CFntWrapFreeType::LoadFont", "Could not load font. No font registered for ID %d\n",
                            static_cast<int>(eFontID));
        return;
    }
    // Only whether the file exists: the face is opened on its first lookup.
    CGUIResourceFileHandler& kFiles = CGUIComponentManager::GetInstance().GetResourceFileHandler();
    eC_File* pkFile = kFiles.Open(kPath, CGUIResourceFileHandler::BUFFERING_IN_PLACE);
    if (!pkFile)
        return;
    kFiles.Close(pkFile);
    // A copy, so the caller's ID stays as it was; only the table entry records the shared face.
    FontResource_t eFaceID = eFontID;
    FindFontIDWithSameFont(eFaceID, 0);
}

// ID 0 is ignored. The font's own entry is reset, including its space advance, and every font that
// shared its face is unresolved. The face ID is then removed from the cache manager, which drops
// the face's cached sizes and glyphs.
void CFntWrapFreeType::UnloadFont(const FontResource_t& eFontID)
{
    if (eFontID == 0)
        return;
    // Fonts that shared the face resolve again on their next use; their space
    // advance stays, it belongs to their own file, style and size.
    for (unsigned int i = 0; i < m_kFontTable.GetQuantity(); ++i)
    {
        if (m_kFontTable[i].eReferencedFontID == eFontID)
            m_kFontTable[i].eReferencedFontID = 0;
    }
    FreeTypeFontEntry_t* pkEntry = FindEntry(eFontID);
    if (pkEntry)
        *pkEntry = ckUnresolvedEntry;

    FTC_Manager_RemoveFaceID(m_pkCacheManager, FaceIDOf(eFontID));

    // Also when the current font only shared this face. Setting the current font to 0 keeps
    // SetFont's early return from keeping a stale size when the same ID is set again.
    if (FontIDOf(ms_kCurFTFontAttributes.face_id) == eFontID || m_eCurrentFont == eFontID)
    {
        ForgetCurrentFace();
        m_eCurrentFont = 0;
    }
}

// Draws with no width limit; the measured width and height are thrown away.
void CFntWrapFreeType::Text(const float& fX, const float& fY, const eC_String* pkText)
{
    float fWidth = 0.0f;
    float fHeight = 0.0f;
    unsigned int uiNumChars = 0;
    RenderTextInternal(pkText, TEXT_OPERATION_DRAW, fX, fY, fWidth, fHeight, FLT_MAX, uiNumChars);
}

// The width includes the font spacing after the last character. Example: "ab" with advances 7 and
// 8, spacing 1 and no kerning measures 7 + 1 + 8 + 1 = 17; the height is ascender minus descender.
void CFntWrapFreeType::RequiredSpace(const eC_String* pkText, float& fWidth, float& fHeight)
{
    unsigned int uiNumChars = 0;
    RenderTextInternal(pkText, TEXT_OPERATION_MEASURE, 0.0f, 0.0f, fWidth, fHeight, FLT_MAX, uiNumChars);
}

// The byte is taken unsigned, so 0x80-0xFF look up code points 128-255. The result is the bitmap's
// size, not the advance. kMetrics stays unchanged when there is no font or the lookup fails.
void CFntWrapFreeType::GetGlyphMetrics(char cCharacter, GlyphMetrics_t& kMetrics)
{
    if (m_eCurrentFont == 0 || FontIDOf(ms_kCurFTFontAttributes.face_id) == 0 || !ms_bCurFontLoaded)
        return;
    const FT_UInt uiGlyph =
        FTC_CMapCache_Lookup(m_pkCharmapCache, ms_kCurFTFontAttributes.face_id,
                             static_cast<FT_Int>(ms_uiIndexOfUnicodeCharmap), static_cast<unsigned char>(cCharacter));
    FTC_ImageTypeRec kType = {ms_kCurFTFontAttributes.face_id, ms_kCurFTFontAttributes.width,
                              ms_kCurFTFontAttributes.height, ciGlyphLoadFlags};
    FTC_SBit pkGlyph = nullptr;
    if (FTC_SBitCache_Lookup(ms_kFTGlyphBitmapCache, &kType, uiGlyph, &pkGlyph, nullptr) != 0 || !pkGlyph)
        return;
    kMetrics.fWidth = static_cast<float>(pkGlyph->width);
    kMetrics.fHeight = static_cast<float>(pkGlyph->height);
}

void CFntWrapFreeType::RenderGlyphToScreen(const float& fX, const float& fY, CGUIImageData& kImageData)
{
    CGUIComponentManager::GetInstance().GetGfxWrap().BlitImgExtImpl(kImageData, fX, fY);
}

// fPen is the pen's distance from the text origin, fLeft the glyph's left bearing and fDrop its
// distance below the line box's top. An unturned glyph is blitted straight from the cache's
// buffer.
void CFntWrapFreeType::DrawGlyph(const FTC_SBit pkGlyph, float fX, float fY, float fPen)
{
    const unsigned int uiW = pkGlyph->width;
    const unsigned int uiH = pkGlyph->height;
    const int iPitch = pkGlyph->pitch;
    const float fLeft = static_cast<float>(pkGlyph->left);
    // From the line box's top to the glyph's top.
    const float fDrop = static_cast<float>(ms_iAscender - pkGlyph->top);
    const float fW = static_cast<float>(uiW);
    const float fH = static_cast<float>(uiH);

    if (m_eTextRotation == TEXT_ROTATION_0)
    {
        m_kGlyphData.SetWidth(uiW);
        m_kGlyphData.SetHeight(uiH);
        m_kGlyphData.SetData(pkGlyph->buffer);
        RenderGlyphToScreen(fX + fPen + fLeft, fY + fDrop, m_kGlyphData);
        return;
    }

    CGfxWrap& kGfxWrap = CGUIComponentManager::GetInstance().GetGfxWrap();
    // The turned copy is packed without padding, W * H bytes; nothing is drawn when no working
    // memory is free.
    unsigned char* pubTurned = kGfxWrap.GetWorkingMemory(uiW * uiH);
    if (!pubTurned)
        return;
    // Source pixel (i, j) is column i of row j; rows are pitch bytes apart.
    const unsigned char* pubSource = pkGlyph->buffer;
    // Rows are pitch bytes apart, which may be more than the width. ptrdiff_t keeps the product
    // signed, because FreeType uses a negative pitch for rows stored bottom-up.
    const auto Source = [pubSource, iPitch](unsigned int i, unsigned int j) {
        return pubSource[static_cast<ptrdiff_t>(j) * iPitch + static_cast<ptrdiff_t>(i)];
    };
    float fGlyphX = 0.0f;
    float fGlyphY = 0.0f;
    // A half turn mirrors both axes about the origin. Example: with pen 10, left 1, width 6,
    // height 9 and drop 3, the unturned glyph would cover x + 11..17 and y + 3..12; here it covers
    // x - 17..-11 and y - 12..-3.
    if (m_eTextRotation == TEXT_ROTATION_180)
    {
        for (unsigned int j = 0; j < uiH; ++j)
            for (unsigned int i = 0; i < uiW; ++i)
                pubTurned[(uiH - 1 - j) * uiW + (uiW - 1 - i)] = Source(i, j);
        m_kGlyphData.SetWidth(uiW);
        m_kGlyphData.SetHeight(uiH);
        fGlyphX = fX - fPen - (fW + fLeft);
        fGlyphY = fY - fH - fDrop;
    }
    else
    {
        // A quarter turn: the turned bitmap is H wide and W high.
        const bool bClockwise = m_eTextRotation == TEXT_ROTATION_90;
        // Clockwise, source row j becomes column H-1-j and column i becomes row i. Example: in a
        // glyph 3 wide and 2 high, source (0,0) lands at (1,0) and (2,1) at (0,2) of the 2-wide,
        // 3-high copy.
        for (unsigned int j = 0; j < uiH; ++j)
            for (unsigned int i = 0; i < uiW; ++i)
            {
                const unsigned int uiDestX = bClockwise ? uiH - 1 - j : j;
                const unsigned int uiDestY = bClockwise ? i : uiW - 1 - i;
                pubTurned[uiDestY * uiH + uiDestX] = Source(i, j);
            }
        m_kGlyphData.SetWidth(uiH);
        m_kGlyphData.SetHeight(uiW);
        if (bClockwise)
        {
            fGlyphX = fX - fDrop - fH;
            fGlyphY = fY + fPen;
        }
        else
        {
            fGlyphX = fX + fDrop;
            fGlyphY = fY - fPen - fW;
        }
    }
    // The pointer is cleared before the memory goes back, so m_kGlyphData never keeps released
    // memory.
    m_kGlyphData.SetData(pubTurned);
    RenderGlyphToScreen(fGlyphX, fGlyphY, m_kGlyphData);
    m_kGlyphData.SetData(nullptr);
    kGfxWrap.ReleaseWorkingMemory(pubTurned);
}

// When this is false, the measuring routines answer zero and the drawing routines draw nothing.
bool CFntWrapFreeType::FontReady() const
{
    return m_eCurrentFont != 0 && FontIDOf(ms_kCurFTFontAttributes.face_id) != 0 && ms_bCurFontLoaded &&
           ms_kCurFTFont && ms_kCurFTFont->face;
}

// Each UTF-16 unit is looked up as a character code on its own; a missing character gives glyph 0.
FT_UInt CFntWrapFreeType::GlyphOf(unsigned short usUnit) const
{
    return FTC_CMapCache_Lookup(m_pkCharmapCache, ms_kCurFTFontAttributes.face_id,
                                static_cast<FT_Int>(ms_uiIndexOfUnicodeCharmap), usUnit);
}

// Reads the current size's face, so callers check FontReady first.
bool CFntWrapFreeType::Kerns() const
{
    return !CFreeTypeEnv::GetDisableKerning() && FT_HAS_KERNING(ms_kCurFTFont->face);
}

// Glyph 0 on either side, which includes the start of a walk, gets no kerning. Example: -130 in
// 26.6 becomes (-67 >> 6) = -2.
float CFntWrapFreeType::PairKerning(bool bKerns, FT_UInt uiLeft, FT_UInt uiRight) const
{
    if (!bKerns || uiLeft == 0 || uiRight == 0)
        return 0.0f;
    FT_Vector kKerning = {0, 0};
    if (FT_Get_Kerning(ms_kCurFTFont->face, uiLeft, uiRight, FT_KERNING_DEFAULT, &kKerning) != 0)
        return 0.0f;
    // Rounded up to whole pixels, as the advances are.
    return static_cast<float>((kKerning.x + 63) >> 6);
}

// A space's advance is measured once per current font and kept in its entry, so fonts that share a
// face but differ in size keep their own. A cached space returns no bitmap and is therefore never
// drawn. False when the bitmap lookup fails.
bool CFntWrapFreeType::AdvanceOf(unsigned short usUnit, FT_UInt uiGlyph, int& iAdvance, FTC_SBit* ppkGlyph)
{
    *ppkGlyph = nullptr;
    FreeTypeFontEntry_t* pkFontEntry = FindEntry(m_eCurrentFont);
    if (usUnit == cusSpace && pkFontEntry && pkFontEntry->iSpaceAdvance != -1)
    {
        // A known space needs neither a bitmap nor a draw.
        iAdvance = pkFontEntry->iSpaceAdvance;
        return true;
    }
    FTC_ImageTypeRec kType = {ms_kCurFTFontAttributes.face_id, ms_kCurFTFontAttributes.width,
                              ms_kCurFTFontAttributes.height, ciGlyphLoadFlags};
    if (FTC_SBitCache_Lookup(ms_kFTGlyphBitmapCache, &kType, uiGlyph, ppkGlyph, nullptr) != 0 || !*ppkGlyph)
        return false;
    iAdvance = (*ppkGlyph)->xadvance;
    if (usUnit == cusSpace && pkFontEntry)
        pkFontEntry->iSpaceAdvance = iAdvance;
    return true;
}

// The caller passes the glyph in front of uiFrom as uiPrevious, so kerning continues where a part
// of the text begins. A character whose advance passes fMaxAdvance is not counted. Past
// fMaxPrefix, the character that went over is already counted. pfPrefixes[k] is the width of k + 1
// characters, including kerning and spacing.
CFntWrapFreeType::WalkEnd_t CFntWrapFreeType::Walk(const unsigned short* pusUnits, unsigned int uiFrom,
                                                   unsigned int uiTo, FT_UInt uiPrevious, bool bDraw, float fX,
                                                   float fY, float& fPen, float fMaxAdvance, float fMaxPrefix,
                                                   unsigned int& uiNumChars, float* pfPrefixes,
                                                   unsigned int uiCapacity)
{
    const bool bKerning = Kerns();
    unsigned int uiCounted = 0;
    for (unsigned int n = uiFrom; n < uiTo; ++n)
    {
        const unsigned short usUnit = pusUnits[n];
        const FT_UInt uiGlyph = GlyphOf(usUnit);
        fPen += PairKerning(bKerning, uiPrevious, uiGlyph);
        uiPrevious = uiGlyph;

        int iAdvance = 0;
        FTC_SBit pkGlyph = nullptr;
        if (!AdvanceOf(usUnit, uiGlyph, iAdvance, &pkGlyph))
            return WALK_NO_GLYPH;
        if (bDraw && pkGlyph && pkGlyph->buffer && pkGlyph->width > 0 && pkGlyph->height > 0)
            DrawGlyph(pkGlyph, fX, fY, fPen);

        fPen += static_cast<float>(iAdvance);
        if (fPen > fMaxAdvance)
            return WALK_ADVANCE_LIMIT;
        ++uiNumChars;
        fPen += m_fFontSpacing;
        if (pfPrefixes && uiCounted < uiCapacity)
            pfPrefixes[uiCounted] = fPen;
        ++uiCounted;
        // Example: advances 5, 5, 5, spacing 1 and fMaxPrefix 11 give prefixes 6 and 12, so the
        // walk stops with uiNumChars 2, and FittingPrefix answers 1.
        if (fPen > fMaxPrefix)
            return WALK_PREFIX_LIMIT;
    }
    return WALK_DONE;
}

// Every output is zeroed first, so an early return or a missing glyph answers width 0 and height
// 0.
void CFntWrapFreeType::RenderTextInternal(const eC_String* pkText, const TextOperation_t& eOperation,
                                          const float& fX, const float& fY, float& fWidth, float& fHeight,
                                          float fMaxWidth, unsigned int& uiNumChars)
{
    fWidth = 0.0f;
    fHeight = 0.0f;
    uiNumChars = 0;
    if (!pkText || pkText->IsEmpty() || !FontReady())
        return;
    const unsigned short* pusUnits = pkText->GetInternalUTF16();
    if (!pusUnits)
        return;
    float fPen = 0.0f;
    if (Walk(pusUnits, 0, pkText->GetLength(), 0, eOperation == TEXT_OPERATION_DRAW, fX, fY, fPen, fMaxWidth,
             FLT_MAX, uiNumChars) == WALK_NO_GLYPH)
        return;
    fHeight = static_cast<float>(ms_iAscender - ms_iDescender);
    fWidth = fPen;
}

// Goes on from fKnownWidth at character uiKnown, kerning against the character before it, so it
// answers what measuring the prefix alone answers when fKnownWidth is right. Example: "abc" with 3
// counted and 2 known at 12 walks only 'c', kerned after 'b'. uiKnown above uiCount counts as
// none.
void CFntWrapFreeType::RequiredSpaceOfPrefix(const eC_String* pkText, unsigned int uiCount, unsigned int uiKnown,
                                             float fKnownWidth, float& fWidth, float& fHeight)
{
    fWidth = 0.0f;
    fHeight = 0.0f;
    if (!pkText)
        return;
    if (uiCount > pkText->GetLength())
        uiCount = pkText->GetLength();
    const unsigned short* pusUnits = pkText->GetInternalUTF16();
    if (uiCount == 0 || !pusUnits || !FontReady())
        return;
    if (uiKnown > uiCount)
        uiKnown = 0;
    float fPen = uiKnown > 0 ? fKnownWidth : 0.0f;
    unsigned int uiNumChars = 0;
    if (Walk(pusUnits, uiKnown, uiCount, uiKnown > 0 ? GlyphOf(pusUnits[uiKnown - 1]) : 0, false, 0.0f, 0.0f, fPen,
             FLT_MAX, FLT_MAX, uiNumChars) == WALK_NO_GLYPH)
        return;
    fHeight = static_cast<float>(ms_iAscender - ms_iDescender);
    fWidth = fPen;
}

// An empty or out-of-text range returns 0 and leaves pfWidths and pfHeight untouched. Without a
// font, every prefix measures 0 and fits unless fMaxWidth is negative. From a character without a
// glyph on, the prefixes measure 0, so the count already made stands for a negative fMaxWidth, and
// every prefix fits otherwise.
unsigned int CFntWrapFreeType::FittingPrefix(const eC_String* pkText, unsigned int uiStart, unsigned int uiEnd,
                                             float fMaxWidth, float* pfWidths, unsigned int uiCapacity,
                                             float* pfHeight)
{
    if (!pkText || uiStart >= uiEnd || uiStart >= pkText->GetLength())
        return 0;
    if (uiEnd > pkText->GetLength())
        uiEnd = pkText->GetLength();
    const unsigned short* pusUnits = pkText->GetInternalUTF16();
    const unsigned int uiLength = uiEnd - uiStart;
    // A prefix that cannot be measured measures 0, and so does every longer one.
    const auto Unmeasured = [&](unsigned int uiFrom) {
        for (unsigned int i = uiFrom; pfWidths && i < uiLength && i < uiCapacity; ++i)
            pfWidths[i] = 0.0f;
        if (pfHeight)
            *pfHeight = 0.0f;
    };
    if (!pusUnits || !FontReady())
    {
        Unmeasured(0);
        return 0.0f > fMaxWidth ? 0 : uiLength;
    }
    if (pfHeight)
        *pfHeight = static_cast<float>(ms_iAscender - ms_iDescender);
    float fPen = 0.0f;
    unsigned int uiNumChars = 0;
    switch (Walk(pusUnits, uiStart, uiEnd, 0, false, 0.0f, 0.0f, fPen, FLT_MAX, fMaxWidth, uiNumChars, pfWidths,
                 uiCapacity))
    {
    case WALK_PREFIX_LIMIT:
        // The walk counted the character that went over, so one less fits.
        return uiNumChars - 1;
    case WALK_NO_GLYPH:
        Unmeasured(uiNumChars);
        return 0.0f > fMaxWidth ? uiNumChars : uiLength;
    default:
        return uiNumChars;
    }
}

// pfWidths must hold GetLength entries; all start at 0. Example: left 'A' with advance 7, 'V' with
// advance 7, spacing 1 and kerning -1 give 7 + 1 - 1 + 7 + 1 = 14, the same as the walk's width
// for "AV".
void CFntWrapFreeType::RequiredSpaceOfPairs(const eC_String* pkText, unsigned short usLeft, bool bHasLeft,
                                            float* pfWidths)
{
    if (!pkText || !pfWidths)
        return;
    const unsigned short* pusUnits = pkText->GetInternalUTF16();
    const unsigned int uiLength = pkText->GetLength();
    for (unsigned int i = 0; i < uiLength; ++i)
        pfWidths[i] = 0.0f;
    if (!pusUnits || !FontReady())
        return;
    const bool bKerning = Kerns();
    // Each glyph is looked up once; a pair measures as a string of its two
    // characters does: the first advance, the spacing, the kerning, the second
    // advance, the spacing, in that order. A pair with a glyph that cannot be
    // had measures 0.
    bool bLeft = bHasLeft;
    FT_UInt uiLeftGlyph = 0;
    int iLeftAdvance = 0;
    if (bLeft)
    {
        uiLeftGlyph = GlyphOf(usLeft);
        FTC_SBit pkGlyph = nullptr;
        bLeft = AdvanceOf(usLeft, uiLeftGlyph, iLeftAdvance, &pkGlyph);
    }
    // A left neighbour without a glyph makes the first pair 0.
    bool bLeftBroken = bHasLeft && !bLeft;
    for (unsigned int i = 0; i < uiLength; ++i)
    {
        const unsigned short usUnit = pusUnits[i];
        const FT_UInt uiGlyph = GlyphOf(usUnit);
        int iAdvance = 0;
        FTC_SBit pkGlyph = nullptr;
        const bool bHave = AdvanceOf(usUnit, uiGlyph, iAdvance, &pkGlyph);
        if (bHave && !bLeftBroken)
        {
            float fPen = 0.0f;
            if (bLeft)
            {
                fPen += static_cast<float>(iLeftAdvance);
                fPen += m_fFontSpacing;
                fPen += PairKerning(bKerning, uiLeftGlyph, uiGlyph);
            }
            fPen += static_cast<float>(iAdvance);
            fPen += m_fFontSpacing;
            pfWidths[i] = fPen;
        }
        // This character becomes the next one's left neighbour, marked broken when its glyph
        // failed.
        bLeft = true;
        bLeftBroken = !bHave;
        uiLeftGlyph = uiGlyph;
        iLeftAdvance = iAdvance;
    }
}

// Starts the pen at fPenAtStart and kerns against the character before uiStart, so the glyphs land
// where Text puts them; nothing after uiEnd is drawn. With uiStart 0, fPenAtStart is ignored.
void CFntWrapFreeType::TextPart(const float& fX, const float& fY, const eC_String* pkText, unsigned int uiStart,
                                unsigned int uiEnd, float fPenAtStart)
{
    if (!pkText || uiStart >= uiEnd || uiStart >= pkText->GetLength() || !FontReady())
        return;
    if (uiEnd > pkText->GetLength())
        uiEnd = pkText->GetLength();
    const unsigned short* pusUnits = pkText->GetInternalUTF16();
    if (!pusUnits)
        return;
    float fPen = uiStart > 0 ? fPenAtStart : 0.0f;
    unsigned int uiNumChars = 0;
    Walk(pusUnits, uiStart, uiEnd, uiStart > 0 ? GlyphOf(pusUnits[uiStart - 1]) : 0, true, fX, fY, fPen, FLT_MAX,
         FLT_MAX, uiNumChars);
}
