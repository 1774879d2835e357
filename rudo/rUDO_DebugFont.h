#ifndef RUDO_DEBUGFONT_H
#define RUDO_DEBUGFONT_H

#include <cstddef>
#include <cstdint>

// The small bitmap font of debug text. Every glyph is 8 pixels high and stored as
// width × 8 coverage bytes, row after row. The system ships no font data: until one
// is loaded, no character has a glyph and debug text only advances its position.

struct DebugFontGlyph_t
{
    uint32_t uiWidth;  // in pixels; 0: the character has no glyph
    uint32_t uiOffset; // of the glyph's first byte in the glyph data
};

enum { DEBUGFONT_GLYPHS = 256, DEBUGFONT_HEIGHT = 8 };

unsigned int DebugFont_GetHeight();

// Looks up the glyph of a character. False, with nothing written, when no font is
// loaded; false with pixels null for a character without a glyph.
bool DebugFont_GetChar(unsigned char ubCharacter, const unsigned char*& rpubPixels,
                       unsigned int& ruiWidth, unsigned int& ruiHeight);

// Copies a glyph table of DEBUGFONT_GLYPHS entries and its glyph data into the font,
// replacing any font loaded before. A table whose glyphs do not all lie inside the
// data is refused (false) and leaves no font loaded.
bool DebugFont_Load(const DebugFontGlyph_t* pkGlyphs, const unsigned char* pubData, size_t uiDataSize);

// Frees the font's table and glyph data.
void DebugFont_Shutdown();

#endif
