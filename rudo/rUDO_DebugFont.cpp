/*
 * Keeps one debug font for the whole process as two heap copies: the glyph table and the glyph
 * bytes. DebugFont_Load checks that every glyph with a width lies inside the data before
 * allocating, then copies both. DebugFont_GetChar reads the table only while it is set.
 * DebugFont_Shutdown frees both and nulls the pointers; Load calls it first, so a refused or
 * failed load leaves no font.
 */
#include "rudo/rUDO_DebugFont.h"

#include "comps/eC/code/eC_Memory.h"

namespace
{
DebugFontGlyph_t* gs_pkDebugFontData = nullptr;
unsigned char* gs_pubDebugFontGfx = nullptr;
}

unsigned int DebugFont_GetHeight()
{
    return DEBUGFONT_HEIGHT;
}

bool DebugFont_GetChar(unsigned char ubCharacter, const unsigned char*& rpubPixels,
                       unsigned int& ruiWidth, unsigned int& ruiHeight)
{
    // With no font loaded the outputs are left untouched.
    if (gs_pkDebugFontData == nullptr)
        return false;
    const DebugFontGlyph_t& kGlyph = gs_pkDebugFontData[ubCharacter];
    ruiWidth = kGlyph.uiWidth;
    ruiHeight = DEBUGFONT_HEIGHT;
    // Width and height are written even for a character without a glyph; only the pixel pointer
    // tells the two apart.
    if (kGlyph.uiWidth != 0)
    {
        rpubPixels = gs_pubDebugFontGfx + kGlyph.uiOffset;
        return true;
    }
    rpubPixels = nullptr;
    return false;
}

bool DebugFont_Load(const DebugFontGlyph_t* pkGlyphs, const unsigned char* pubData, size_t uiDataSize)
{
    DebugFont_Shutdown();
    if (pkGlyphs == nullptr || pubData == nullptr || uiDataSize == 0)
        return false;
    for (unsigned int i = 0; i < DEBUGFONT_GLYPHS; ++i)
    {
        // The end is summed in 64 bits so offset plus width × 8 cannot wrap. For example, offset
        // 100 and width 5 give end 140, which needs at least 140 data bytes.
        uint64_t uiEnd = uint64_t(pkGlyphs[i].uiOffset) + uint64_t(pkGlyphs[i].uiWidth) * DEBUGFONT_HEIGHT;
        // Glyphs of width 0 are not checked, so their offsets may hold anything.
        if (pkGlyphs[i].uiWidth != 0 && uiEnd > uiDataSize)
            return false;
    }

    gs_pkDebugFontData = static_cast<DebugFontGlyph_t*>(eC_Malloc(sizeof(DebugFontGlyph_t) * DEBUGFONT_GLYPHS));
    gs_pubDebugFontGfx = static_cast<unsigned char*>(eC_Malloc(uiDataSize));
    if (gs_pkDebugFontData == nullptr || gs_pubDebugFontGfx == nullptr)
    {
        // Frees whichever of the two allocations succeeded.
        DebugFont_Shutdown();
        return false;
    }
    eC_Memcpy(gs_pkDebugFontData, pkGlyphs, sizeof(DebugFontGlyph_t) * DEBUGFONT_GLYPHS);
    eC_Memcpy(gs_pubDebugFontGfx, pubData, uiDataSize);
    return true;
}

void DebugFont_Shutdown()
{
    eC_Free(gs_pkDebugFontData);
    eC_Free(gs_pubDebugFontGfx);
    gs_pkDebugFontData = nullptr;
    gs_pubDebugFontGfx = nullptr;
}
