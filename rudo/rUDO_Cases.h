#ifndef RUDO_CASES_H
#define RUDO_CASES_H

#include "comps/eC/code/eDBG_PerfCounter.h"
#include "rudo/raster/neonloops.h"
#include "rudo/rUDO_Bitmap.h"

#include <cstddef>

// The fills and unscaled blits of the pixel-format classes as tables of cases. A class
// writes each operation as an ordered table of rows; the rows are tested in order and the
// first that applies draws the whole rectangle. A row names the source types it takes,
// the conditions on the call that must all hold, the performance counter it runs and
// what it draws with: an entry of the loop table or a generic operation of the class.
// A loop-table row whose entry is null does not apply, so the rows after it (in the end
// the class's own loop) take the call.

// One call, as the operation received it and as the frame has clipped it.
struct rUDO_Draw
{
    rUDO_Bitmap* m_pkDst;
    rUDO_Bitmap* m_pkSrc;   // the source, mask or colour bitmap; null for a fill
    rUDO_Bitmap* m_pkAlpha; // an alpha blit's alpha bitmap: null when none fits
    bool m_bAlphaPlane;     // the call reads an alpha bitmap (an alpha blit)
    unsigned int m_uiWidth;
    unsigned int m_uiHeight;
    unsigned int m_uiSrcX;
    unsigned int m_uiSrcY;
    int m_iDstX;
    int m_iDstY;
    unsigned int m_uiFlags;
    unsigned char m_ubAlpha;   // the global alpha; a fill's is its colour's own alpha
    unsigned int m_uiColor;    // a fill's colour 0xAARRGGBB; a two-colour blit's first colour
    unsigned int m_uiColor2;   // a two-colour blit's second colour
    unsigned int m_uiColorKey; // a blit's colour key, in the source's format
    unsigned int m_uiValue;    // the loops' colour in the destination's format

    bool HasColorKey() const { return (m_uiFlags & rUDO_BLIT_COLORKEY) != 0; }
    unsigned int DstX() const { return static_cast<unsigned int>(m_iDstX); }
    unsigned int DstY() const { return static_cast<unsigned int>(m_iDstY); }
};

// A fill; the loops' value is the colour in the destination's format.
rUDO_Draw rUDO_FillDraw(rUDO_Bitmap* pkDst, unsigned int uiWidth, unsigned int uiHeight, int iX, int iY,
                        unsigned int uiColor, unsigned int uiValue, unsigned int uiFlags);
// A blit of a source (or mask, or colour bitmap) rectangle.
rUDO_Draw rUDO_BlitDraw(rUDO_Bitmap* pkDst, rUDO_Bitmap* pkSrc, unsigned int uiWidth, unsigned int uiHeight,
                        unsigned int uiSrcX, unsigned int uiSrcY, int iDstX, int iDstY, unsigned int uiFlags,
                        unsigned char ubAlpha);

// A colour 0xAARRGGBB as the destination's ColorFromARGB makes it.
unsigned int rUDO_ColorWord(const rUDO_Bitmap* pkDst, unsigned int uiColor);

// A colour-mask blit: the colour 0xAARRGGBB for the own loops and, as the optimised
// loops take it, converted by the destination's ColorFromARGB.
rUDO_Draw rUDO_ColorDraw(rUDO_Bitmap* pkDst, rUDO_Bitmap* pkMask, unsigned int uiWidth, unsigned int uiHeight,
                         unsigned int uiSrcX, unsigned int uiSrcY, int iDstX, int iDstY, unsigned int uiColor,
                         unsigned int uiFlags, unsigned char ubAlpha);

// Source types a row takes, one bit per type ID (IDs from 31 on share the top bit).
inline constexpr unsigned int rUDO_SourceBit(unsigned int uiType)
{
    return uiType < 31 ? 1u << uiType : 1u << 31;
}
const unsigned int rUDO_SRC_NONE = rUDO_SourceBit(0); // a fill
const unsigned int rUDO_SRC_RGB32 = rUDO_SourceBit(rUDO_BITMAP_RGB32);
const unsigned int rUDO_SRC_ARGB32 = rUDO_SourceBit(rUDO_BITMAP_ARGB32);
const unsigned int rUDO_SRC_A8 = rUDO_SourceBit(rUDO_BITMAP_A8);
const unsigned int rUDO_SRC_RGB565 = rUDO_SourceBit(rUDO_BITMAP_RGB565);
const unsigned int rUDO_SRC_ARGB4444 = rUDO_SourceBit(rUDO_BITMAP_ARGB4444);
const unsigned int rUDO_SRC_RUNLENGTH =
    rUDO_SourceBit(rUDO_BITMAP_RGB32RLE8) | rUDO_SourceBit(rUDO_BITMAP_RGB32RLE16);
const unsigned int rUDO_SRC_ANY = ~rUDO_SRC_NONE; // a bitmap of any type

// Conditions of a row; a row applies when all of its conditions hold.
const unsigned int rUDO_IF_KEY = 0x1;        // the flags hold rUDO_BLIT_COLORKEY (rUDO_FILL_COLORKEY)
const unsigned int rUDO_IF_NOKEY = 0x2;      // they do not
const unsigned int rUDO_IF_NOFLAGS = 0x4;    // the flags are 0
const unsigned int rUDO_IF_OPAQUE = 0x8;     // the global alpha is 255
const unsigned int rUDO_IF_BLEND = 0x10;     // the global alpha is below 255
const unsigned int rUDO_IF_LOOPS = 0x20;     // render state 29 of the destination's screen is 1
const unsigned int rUDO_IF_SRCALPHA = 0x40;  // the source's HasAlpha answers true
const unsigned int rUDO_IF_NOSRCALPHA = 0x80; // it answers false
// The alpha bitmap is of one of the types whose bits the row names (none when null).
const unsigned int rUDO_IF_ALPHA_A8 = 0x100;
const unsigned int rUDO_IF_ALPHA_ARGB32 = 0x200;
const unsigned int rUDO_IF_ALPHA_ARGB4444 = 0x400;
const unsigned int rUDO_IF_COPYALPHA = 0x800; // the flags hold rUDO_BLIT_COPYALPHA

// A generic operation of a class: it draws the rectangle of the call.
typedef void (*rUDO_CaseOperation_t)(const rUDO_Draw& rkDraw);

// What a row draws with.
struct rUDO_CaseAction
{
    enum Kind_t
    {
        // a loop-table entry of the kind of the same name, called with the first pixel
        // of each plane, the pitches, the loops' value or colour and the global alpha
        LOOP_fill,
        LOOP_fill_ag,
        LOOP_blit,
        LOOP_blit_ag,
        LOOP_blitplane,
        LOOP_blitplane_ag,
        LOOP_blitcolor,
        LOOP_blitcolor_ag,
        // the scaled kinds are reached through their clipping front ends, never through a
        // row: a row of one never applies
        LOOP_stretchblit,
        LOOP_stretchblit_ag,
        LOOP_stretchblitplane,
        LOOP_stretchblitplane_ag,
        LOOP_stretchblitcolor,
        LOOP_stretchblitcolor_ag,
        // a generic operation on the rectangle bounded to both bitmaps
        PIXELS,
        // a generic operation on the rectangle as clipped, the source being a code stream
        // that bounds itself (run-length images)
        STREAM
    };
    Kind_t m_eKind;
    const void* m_pEntry; // the loop-table entry (a pointer to its code pointer)
    rUDO_CaseOperation_t m_pfnOperation;
};

inline constexpr rUDO_CaseAction rUDO_Pixels(rUDO_CaseOperation_t pfnOperation)
{
    return {rUDO_CaseAction::PIXELS, nullptr, pfnOperation};
}

inline constexpr rUDO_CaseAction rUDO_Stream(rUDO_CaseOperation_t pfnOperation)
{
    return {rUDO_CaseAction::STREAM, nullptr, pfnOperation};
}

// rUDO_LOOP_<entry>: the action of each loop-table entry that has a loop, of its kind.
#define RUDO_CASE_LOOP(name, kind, dst, src, ...)                                                                  \
    constexpr rUDO_CaseAction rUDO_LOOP_##name = {rUDO_CaseAction::LOOP_##kind, &neonloops_##name, nullptr};
#define RUDO_CASE_NO_LOOP(name, kind, dst, src)
NEONLOOPS_LIST(RUDO_CASE_LOOP, RUDO_CASE_NO_LOOP)
#undef RUDO_CASE_LOOP
#undef RUDO_CASE_NO_LOOP

// One row of a table.
struct rUDO_Case
{
    unsigned int m_uiSources;                // rUDO_SRC_ bits
    unsigned int m_uiConditions;             // rUDO_IF_ bits, all of which must hold
    eDBG_PerfCounter* const* m_ppkCounter;   // the global counter run around the row, or null
    rUDO_CaseAction m_kAction;
};

// The frame of a fill: clipping unless rUDO_NOCLIP, the rectangle kept inside the
// bitmap, then the first row that applies; nothing is drawn when none applies.
void rUDO_RunFill(const rUDO_Case* pkRows, size_t uiRows, rUDO_Draw& rkDraw);
// The frame of a blit: clipping unless rUDO_NOCLIP, the first row that applies, and for
// a row on pixels the rectangle kept inside both bitmaps (and inside the alpha bitmap,
// which must be there). A rectangle that ends empty draws nothing but still runs the
// row's counter once; a call no row takes runs none.
void rUDO_RunBlit(const rUDO_Case* pkRows, size_t uiRows, rUDO_Draw& rkDraw);

template <size_t N>
void rUDO_RunFill(const rUDO_Case (&akRows)[N], rUDO_Draw& rkDraw)
{
    rUDO_RunFill(akRows, N, rkDraw);
}

template <size_t N>
void rUDO_RunBlit(const rUDO_Case (&akRows)[N], rUDO_Draw& rkDraw)
{
    rUDO_RunBlit(akRows, N, rkDraw);
}

// The generic row copy: each row moved, so that a blit within one bitmap may overlap
// itself (rUDO_MoveRows); the source's pixels are of the destination's format.
void rUDO_MoveRect(const rUDO_Draw& rkDraw);

#endif
