// FillRect and Blit of the ARGB32, ARGB4444 and RGB32 bitmaps against a per-pixel
// reference that picks each member's case row literally, in table order, and applies the
// pixel rules of PixelReference.h: over every source type, flag word, global alpha, render
// state 29, source alpha flag and width around the loops' vector steps, with partial clips,
// rectangles across every edge and guard bytes around every plane.
#include "tests/support/BlitGrid.h"
#include "tests/support/PixelReference.h"
#include "tests/support/RunLengthRecorder.h"
#include "tests/support/TestBitmap.h"

#include "comps/eC/code/eDBG_PerfCounter.h"
#include "rudo/rUDO_BitmapARGB32.h"
#include "rudo/rUDO_BitmapARGB4444.h"
#include "rudo/rUDO_BitmapRGB32.h"
#include "rudo/rUDO_RenderState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace
{
using namespace PixelRef;
using namespace BlitGrid;

// One call as the reference sees it.
struct Call_t
{
    unsigned int uiDst, uiSrc, uiFlags;
    int A;           // the global alpha
    bool bLoops;     // render state 29 is 1
    bool bSrcAlpha;  // the source's HasAlpha
    uint32_t uiKey;
};

// ---- Source values of the case tables ----

uint32_t W565(uint32_t s)
{
    return Pack(Split565(s)); // alpha 255
}

uint32_t E4444(uint32_t s)
{
    return Pack(Split4444(s));
}

uint32_t Grey8(uint32_t v)
{
    return v * 0x010101u;
}

uint32_t Quad(uint32_t v)
{
    return v * 0x01010101u;
}

// A 0xAARRGGBB word narrowed to its high nibbles.
uint32_t To4444(uint32_t c)
{
    return Pack4444(Split(c));
}

// ---- The loop table's arithmetic ----

uint32_t LoopBlendBySource(uint32_t d, uint32_t s, int A)
{
    const int g9 = Loops::Weight9(A);
    return Loops::MixArgb32(d, s, Loops::Weight9((g9 * int(s >> 24)) >> 8));
}

uint32_t LoopPaint(uint32_t d, uint32_t c, int m, int A)
{
    return Loops::MixArgb32All(d, c, Loops::Weight9(A == 255 ? m : Loops::Combined(A, m)));
}

// ---- The members' key compares ----

bool Keyed(const Call_t& c, uint32_t s)
{
    switch (c.uiSrc)
    {
    case RGB565:
    case A8:
        return s == c.uiKey;
    case ARGB4444:
        return c.uiDst == ARGB4444 ? (s & 0xFFFu) == (c.uiKey & 0xFFFFu) : (s & 0xFFFu) == c.uiKey;
    default:
        return (s & 0xFFFFFFu) == c.uiKey;
    }
}

// ---- The case tables, row by row ----
// Each returns the new pixel over d for the source pixel s and sets the row's counter;
// a source the member does not take leaves d and no counter. bKeyRow tells whether the
// chosen row tests the key.

struct Pick_t
{
    Counter_t eCounter = COUNTER_NONE;
    bool bDrawn = true;
    bool bKeyRow = false;
};

uint32_t RefARGB32(const Call_t& c, uint32_t d, uint32_t s, Pick_t& p)
{
    const bool bKey = (c.uiFlags & rUDO_BLIT_COLORKEY) != 0, bOpaque = c.A == 255, bNoFlags = c.uiFlags == 0;
    p.bKeyRow = bKey;
    switch (c.uiSrc)
    {
    case ARGB32:
        if (bNoFlags && bOpaque && c.bLoops)
            return p.eCounter = COUNTER_NONE, s; // row 1
        if (bNoFlags && bOpaque)
            return p.eCounter = COUNTER_CPY, s; // row 2
        p.eCounter = COUNTER_INT;
        if (bKey)
            return Keyed(c, s) ? d : bOpaque ? s : ARGB32MixLinearSrcAlpha(d, s, c.A); // rows 3, 4
        if (c.bLoops && !bOpaque)
            return p.eCounter = COUNTER_NONE, LoopBlendBySource(d, s, c.A); // row 5
        if (c.bLoops && c.bSrcAlpha)
            return p.eCounter = COUNTER_NONE, LoopBlendBySource(d, s, 255); // row 6
        if (c.bLoops)
            return p.eCounter = COUNTER_NONE, s;                    // row 7
        return bOpaque ? s : ARGB32MixLinearSrcAlpha(d, s, c.A); // rows 8, 9
    case RGB32:
        p.eCounter = COUNTER_RGB;
        if (bKey && Keyed(c, s))
            return d;
        return bOpaque ? 0xFF000000u | s : ARGB32MixLinearSrcAlpha(d, s, c.A); // rows 10-13
    case RGB565:
        p.eCounter = COUNTER_RGB;
        if (bKey)
            return Keyed(c, s) ? d : bOpaque ? W565(s) : ARGB32MixLinear(d, W565(s), c.A); // rows 14, 15
        if (c.bLoops && bOpaque && !c.bSrcAlpha)
            return p.eCounter = COUNTER_NONE, Loops::Expand(s); // row 16
        if (c.bLoops)
            return p.eCounter = COUNTER_NONE, Loops::MixArgb32(d, Loops::Expand(s), Loops::Weight9(c.A)); // row 17
        return bOpaque ? W565(s) : ARGB32MixLinear(d, W565(s), c.A); // rows 18, 19
    case A8:
        p.eCounter = COUNTER_RGB;
        if (bKey && Keyed(c, s))
            return d;
        return bOpaque ? 0xFF000000u | Grey8(s) : ARGB32MixLinearSrcAlpha(d, Quad(s), c.A); // rows 20-23
    default:
        p.bDrawn = false;
        return d;
    }
}

uint32_t RefARGB4444(const Call_t& c, uint32_t d, uint32_t s, Pick_t& p)
{
    const bool bKey = (c.uiFlags & rUDO_BLIT_COLORKEY) != 0, bOpaque = c.A == 255;
    p.bKeyRow = bKey;
    uint32_t uiNarrow = 0; // the narrowed source of the blend rows
    uint32_t uiOpaque = 0; // the stored value of the opaque rows
    switch (c.uiSrc)
    {
    case ARGB4444:
        p.eCounter = c.uiFlags == 0 && bOpaque ? COUNTER_CPY : COUNTER_INT; // row 1, rows 2-5
        uiNarrow = uiOpaque = s;
        break;
    case RGB32:
    case ARGB32:
        p.eCounter = COUNTER_RGB;
        uiNarrow = To4444(s);                  // Q(s)
        uiOpaque = 0xF000u | To4444(s);        // N(s)
        break;
    case RGB565:
        p.eCounter = COUNTER_RGB;
        uiNarrow = uiOpaque = 0xF000u | To4444(W565(s)); // M(s)
        break;
    case A8:
        p.eCounter = COUNTER_RGB;
        uiNarrow = To4444(Quad(s));             // G4
        uiOpaque = 0xF000u | To4444(Grey8(s)); // G3
        break;
    default:
        p.bDrawn = false;
        return d;
    }
    if (bKey && Keyed(c, s))
        return d;
    return bOpaque ? uiOpaque : ARGB4444MixLinearSrcAlpha(d, uiNarrow, c.A);
}

uint32_t RefRGB32(const Call_t& c, uint32_t d, uint32_t s, Pick_t& p)
{
    const bool bKey = (c.uiFlags & rUDO_BLIT_COLORKEY) != 0, bOpaque = c.A == 255;
    p.bKeyRow = bKey;
    switch (c.uiSrc)
    {
    case RGB32:
    case ARGB32:
        p.eCounter = c.uiFlags == 0 && bOpaque ? COUNTER_CPY : COUNTER_INT; // row 1, rows 2-5
        if (bKey && Keyed(c, s))
            return d;
        return bOpaque ? s : RGB32BlendPixel(d, s, c.A);
    case ARGB4444:
        p.eCounter = COUNTER_RGB;
        if (bKey && Keyed(c, s))
            return d;
        return bOpaque ? 0xFF000000u | E4444(s) : ARGB32MixLinearSrcAlpha(d, E4444(s), c.A); // rows 6-9
    case RGB565:
        p.eCounter = COUNTER_RGB;
        if (bKey)
            return Keyed(c, s) ? d : bOpaque ? W565(s) : ARGB32MixLinear(d, W565(s), c.A); // rows 10, 11
        if (c.bLoops && bOpaque && !c.bSrcAlpha)
            return p.eCounter = COUNTER_NONE, Loops::Expand(s); // row 12
        if (c.bLoops)
            return p.eCounter = COUNTER_NONE, Loops::MixArgb32(d, Loops::Expand(s), Loops::Weight9(c.A)); // row 13
        return bOpaque ? W565(s) : ARGB32MixLinear(d, W565(s), c.A); // rows 14, 15
    case A8:
        p.eCounter = COUNTER_RGB;
        if (bKey)
            return Keyed(c, s) ? d : bOpaque ? Grey8(s) : RGB32BlendPixel(d, Grey8(s), c.A); // rows 16, 17
        if (c.bLoops) // rows 18, 19: the byte is the coverage of the key's colour
        {
            const int iAlpha = bOpaque && !c.bSrcAlpha ? 255 : c.A;
            return p.eCounter = COUNTER_NONE, LoopPaint(d, c.uiKey & 0xFFFFFFu, int(s), iAlpha);
        }
        return bOpaque ? Grey8(s) : RGB32BlendPixel(d, Grey8(s), c.A); // rows 20, 21
    default:
        p.bDrawn = false;
        return d;
    }
}

class FillBlit : public GridFixture
{
};

const unsigned int kFlags[] = {0, rUDO_BLIT_COLORKEY, rUDO_NOCLIP, rUDO_BLIT_BILINEAR};
const int kAlphas[] = {0, 1, 128, 254, 255};

uint32_t RefBlit(const Call_t& c, uint32_t d, uint32_t s, Pick_t& p)
{
    switch (c.uiDst)
    {
    case ARGB32:
        return RefARGB32(c, d, s, p);
    case ARGB4444:
        return RefARGB4444(c, d, s, p);
    default:
        return RefRGB32(c, d, s, p);
    }
}

uint32_t RefFill(unsigned int uiDst, uint32_t d, uint32_t uiColor, unsigned int uiFlags, bool bLoops,
                 Counter_t& reCounter)
{
    const int A = int(uiColor >> 24);
    if (uiDst != ARGB4444 && (uiFlags & 0x1) == 0 && bLoops)
    {
        reCounter = COUNTER_NONE;
        return A == 255 ? uiColor : Loops::MixArgb32(d, uiColor, Loops::Weight9(A));
    }
    reCounter = COUNTER_FILL;
    const ARGB c = Split(uiColor);
    if (uiDst == ARGB4444)
    {
        if (A == 255)
            return To4444(uiColor);
        const ARGB x = Split4444(d);
        return Pack4444({255, Mix8(x.r, c.r, A), Mix8(x.g, c.g, A), Mix8(x.b, c.b, A)});
    }
    if (A == 255)
        return uiColor;
    const ARGB x = Split(d);
    const int iAlpha = uiDst == ARGB32 ? OverAlpha(A, x.a) : 255;
    return Pack({iAlpha, Mix8(x.r, c.r, A), Mix8(x.g, c.g, A), Mix8(x.b, c.b, A)});
}

}

TEST_P(FillBlit, BlitMatchesTheCaseTables)
{
    const unsigned int uiDst = GetParam();
    Counters kCounters;
    for (unsigned int w : kWidths)
    {
        Plane kTarget(m_pkScreen, uiDst, w + 2, kHeight);
        ASSERT_NE(nullptr, kTarget.Get());
        for (const Key_t& kKey : kKeys)
            for (bool bSrcAlpha : {true, false})
            {
                // Only an ARGB32 source answers HasAlpha by its pixels.
                if (!bSrcAlpha && kKey.uiType != ARGB32)
                    continue;
                Plane kSource(m_pkScreen, kKey.uiType, w + 3, kHeight + 1);
                ASSERT_NE(nullptr, kSource.Get());
                kSource.Noise(w * 31 + kKey.uiType, bSrcAlpha ? 0 : 0xFF000000u);
                kSource.Set(1, 1, kKey.uiPixel | (bSrcAlpha ? 0 : 0xFF000000u));
                kSource.Get()->Lock();
                kSource.Get()->Unlock(0, 0, 0, 0);
                if (kKey.uiType == ARGB32)
                {
                    ASSERT_EQ(bSrcAlpha, kSource.Get()->HasAlpha());
                }
                for (const Rect_t& r : Rects(w))
                    for (const Clip_t& k : Clips(w))
                        for (unsigned int uiFlags : kFlags)
                            for (int A : kAlphas)
                                for (bool bLoops : {false, true})
                                {
                                    SetLoops(bLoops);
                                    kTarget.Noise(uint32_t(A) * 7 + uiFlags + w);
                                    kTarget.Get()->SetCliprect(unsigned(k.iX1), unsigned(k.iY1), unsigned(k.iX2),
                                                               unsigned(k.iY2));
                                    const Call_t c = {uiDst,  kKey.uiType, uiFlags, A, bLoops,
                                                      kSource.Get()->HasAlpha(), kKey.uiKey};
                                    std::vector<uint32_t> vExpected = kTarget.Snapshot();
                                    Area_t a;
                                    Pick_t p;
                                    RefBlit(c, 0, 0, p); // the row, also for an empty area
                                    const bool bLands = Land(r, k, w + 2, kHeight, w + 3, kHeight + 1,
                                                             (uiFlags & rUDO_NOCLIP) != 0, a);
                                    for (int64_t y = 0; bLands && y < a.iH; ++y)
                                        for (int64_t x = 0; x < a.iW; ++x)
                                        {
                                            uint32_t& d = vExpected[size_t((a.iY + y) * (w + 2) + a.iX + x)];
                                            Pick_t q;
                                            d = RefBlit(c, d, kSource.At(unsigned(a.iSX + x), unsigned(a.iSY + y)),
                                                        q);
                                        }
                                    std::vector<unsigned int> vSamples = kCounters.Samples();
                                    if (bLands && p.bDrawn)
                                        ++vSamples[p.eCounter];
                                    vSamples[COUNTER_NONE] = 0;

                                    kTarget.Get()->Blit(kSource.Get(), r.uiW, r.uiH, r.uiSX, r.uiSY, r.iDX, r.iDY,
                                                        uiFlags, static_cast<unsigned char>(A), kKey.uiKey);
                                    const std::string kWhat = "source " + std::to_string(kKey.uiType) + " " +
                                                              Describe(w, r, k, uiFlags, A, bLoops) + " srcalpha " +
                                                              std::to_string(bSrcAlpha);
                                    ASSERT_EQ(vExpected, kTarget.Snapshot()) << kWhat;
                                    ASSERT_EQ(vSamples, kCounters.Samples()) << kWhat;
                                    ASSERT_TRUE(kTarget.GuardsIntact()) << kWhat;
                                    ASSERT_TRUE(kSource.GuardsIntact()) << kWhat;
                                }
            }
    }
}

TEST_P(FillBlit, FillRectMatchesTheCaseTable)
{
    const unsigned int uiDst = GetParam();
    Counters kCounters;
    const uint32_t auiColors[] = {0xFF3C78B4, 0x80FFFFFF, 0x00FFFFFF, 0x01123456, 0xFE0F1E2D, 0x40F0A050};
    for (unsigned int w : kWidths)
    {
        Plane kTarget(m_pkScreen, uiDst, w + 2, kHeight);
        ASSERT_NE(nullptr, kTarget.Get());
        for (const Rect_t& r : Rects(w))
            for (const Clip_t& k : Clips(w))
                for (unsigned int uiFlags : {0u, 0x1u, unsigned(rUDO_NOCLIP)})
                    for (uint32_t uiColor : auiColors)
                        for (bool bLoops : {false, true})
                        {
                            SetLoops(bLoops);
                            kTarget.Noise(uiColor + uiFlags + w);
                            kTarget.Get()->SetCliprect(unsigned(k.iX1), unsigned(k.iY1), unsigned(k.iX2),
                                                       unsigned(k.iY2));
                            std::vector<uint32_t> vExpected = kTarget.Snapshot();
                            Counter_t eCounter = COUNTER_NONE;
                            RefFill(uiDst, 0, uiColor, uiFlags, bLoops, eCounter);
                            // A fill lands as a blit from an unbounded source at (0, 0).
                            Area_t a;
                            Rect_t kFill = r;
                            kFill.uiSX = kFill.uiSY = 0;
                            bool bLands = Land(kFill, k, w + 2, kHeight, 0x7FFFFFFFu, 0x7FFFFFFFu,
                                               uiFlags == rUDO_NOCLIP, a);
                            // The fill's clip also refuses a rectangle that ends left of or above it.
                            if (uiFlags != rUDO_NOCLIP &&
                                (int64_t(r.iDX) + r.uiW - 1 < k.iX1 || int64_t(r.iDY) + r.uiH - 1 < k.iY1 ||
                                 r.iDX > k.iX2 || r.iDY > k.iY2))
                                bLands = false;
                            for (int64_t y = 0; bLands && y < a.iH; ++y)
                                for (int64_t x = 0; x < a.iW; ++x)
                                {
                                    uint32_t& d = vExpected[size_t((a.iY + y) * (w + 2) + a.iX + x)];
                                    Counter_t eIgnored;
                                    d = RefFill(uiDst, d, uiColor, uiFlags, bLoops, eIgnored);
                                }
                            std::vector<unsigned int> vSamples = kCounters.Samples();
                            if (bLands)
                                ++vSamples[eCounter];
                            vSamples[COUNTER_NONE] = 0;

                            kTarget.Get()->FillRect(r.uiW, r.uiH, r.iDX, r.iDY, uiColor, uiFlags);
                            const std::string kWhat = Describe(w, r, k, uiFlags, int(uiColor >> 24), bLoops);
                            ASSERT_EQ(vExpected, kTarget.Snapshot()) << kWhat;
                            ASSERT_EQ(vSamples, kCounters.Samples()) << kWhat;
                            ASSERT_TRUE(kTarget.GuardsIntact()) << kWhat;
                        }
    }
}

// Single pixels at the edges of the rules, one 1 × 1 source blitted at (1, 1).
TEST_P(FillBlit, BlitSingleValues)
{
    struct Case
    {
        unsigned int uiDst, uiSrc;
        uint32_t uiSource, uiBefore;
        unsigned int uiFlags;
        int A;
        bool bLoops;
        uint32_t uiKey, uiAfter;
    };
    const unsigned int K = rUDO_BLIT_COLORKEY;
    const Case akCases[] = {
        // An ARGB32 source keeps its alpha on the copies, at alpha 254 it blends by it.
        {ARGB32, ARGB32, 0x80FF8040, 0x00000000, 0, 255, false, 0, 0x80FF8040},
        {ARGB32, ARGB32, 0x80FF8040, 0x00000000, rUDO_NOCLIP, 255, false, 0, 0x80FF8040},
        // A blend source with top byte 0: weight alpha >> 1 where the result stays translucent,
        // nothing over an opaque pixel, opaque at alpha 255.
        {ARGB32, RGB32, 0x00FFFFFF, 0x80000000, 0, 128, false, 0, 0x807F7F7F},
        {ARGB32, RGB32, 0x00FFFFFF, 0xFF102030, 0, 128, false, 0, 0xFF102030},
        {ARGB32, RGB32, 0x00FFFFFF, 0xFF102030, 0, 255, false, 0, 0xFFFFFFFF},
        {ARGB32, A8, 0xFF, 0x12345678, 0, 255, false, 0, 0xFFFFFFFF},
        {ARGB32, A8, 0xFF, 0xFF000000, 0, 254, false, 0, 0xFFFDFDFD},
        {ARGB32, A8, 0x00, 0x12345678, 0, 255, false, 0, 0xFF000000},
        {ARGB32, A8, 0x00, 0xFF102030, 0, 254, false, 0, 0xFF102030},
        // Keys wider than the compared pixel never match; a key keeps the loops away.
        {ARGB32, RGB32, 0x00123456, 0x11111111, K, 255, false, 0xFF123456, 0xFF123456},
        {ARGB32, RGB565, 0x1234, 0x11111111, K, 255, false, 0x10001234, W565(0x1234)},
        {ARGB32, RGB565, 0x1234, 0x11111111, K, 255, true, 0x1234, 0x11111111},
        {ARGB32, A8, 0x5A, 0x11111111, K, 255, false, 0x15A, 0xFF5A5A5A},
        // RGB565 red 16, green 32, blue 16: widened by the high bits, by the loops by the low bits.
        {ARGB32, RGB565, 0x8410, 0, 0, 255, false, 0, 0xFF848284},
        {ARGB32, RGB565, 0x8410, 0, 0, 255, true, 0, 0xFF808080},
        // ARGB4444 sources are not drawn on ARGB32.
        {ARGB32, ARGB4444, 0xFFFF, 0x11111111, 0, 255, false, 0, 0x11111111},

        {ARGB4444, ARGB32, 0x80FF8040, 0x0000, 0, 255, false, 0, 0xFF84},
        {ARGB4444, ARGB32, 0x80FF8040, 0xF000, 0, 128, false, 0, ARGB4444MixLinearSrcAlpha(0xF000, 0x8F84, 128)},
        {ARGB4444, ARGB4444, 0xFABC, 0x1234, K, 255, false, 0x0ABC, 0x1234},
        {ARGB4444, ARGB4444, 0x0ABC, 0x1234, K, 255, false, 0x10000ABC, 0x1234},
        {ARGB4444, ARGB4444, 0xFABC, 0x1234, K, 255, false, 0xFABC, 0xFABC},
        {ARGB4444, ARGB4444, 0x5ABC, 0x1234, 0, 255, true, 0, 0x5ABC},
        {ARGB4444, A8, 0x9F, 0x0000, 0, 255, false, 0, 0xF999},
        {ARGB4444, A8, 0x9F, 0xF000, 0, 100, false, 0, ARGB4444MixLinearSrcAlpha(0xF000, 0x9999, 100)},
        {ARGB4444, RGB32, 0x80FF8040, 0x1234, 0, 0, false, 0, 0x1234},

        {RGB32, RGB32, 0x00FFFFFF, 0xFF000000, 0, 128, false, 0, 0x007F7F7F},
        {RGB32, RGB32, 0x00FFFFFF, 0xFF000000, 0, 255, false, 0, 0x00FFFFFF},
        {RGB32, ARGB32, 0xAB102030, 0xCD000000, 0, 0, false, 0, 0x00000000},
        {RGB32, RGB32, 0x00102030, 0xAB102030, rUDO_BLIT_BILINEAR, 0, false, 0, 0x00102030},
        {RGB32, RGB565, 0x8410, 0, 0, 255, false, 0, 0xFF848284},
        {RGB32, RGB565, 0x8410, 0, 0, 255, true, 0, 0xFF808080},
        {RGB32, RGB565, 0x8410, 0xAB102030, 0, 0, false, 0, 0xAB102030},
        // A transparent ARGB4444 pixel: opaque at alpha 255, 127/128 of the way below it.
        {RGB32, ARGB4444, 0x0F00, 0x00000000, 0, 255, false, 0, 0xFFFF0000},
        {RGB32, ARGB4444, 0x0F00, 0x00000000, 0, 254, false, 0, 0x00FD0000},
        {RGB32, ARGB4444, 0xFABC, 0x1234, K, 255, false, 0xABC, 0x1234},
        {RGB32, ARGB4444, 0xFABC, 0x1234, K, 255, false, 0x10000ABC, 0xFFAABBCC},
        // An A8 source: grey on the own loops, the key's colour by coverage on the optimised ones.
        {RGB32, A8, 0x80, 0xFF000000, 0, 255, false, 0x00FF0000, 0x00808080},
        {RGB32, A8, 0x80, 0xFF000000, 0, 255, true, 0x00FF0000, 0x7F7F0000},
        // The key's colour is this bitmap's colour word: its alpha byte plays no part.
        {RGB32, A8, 0x80, 0xFF000000, 0, 255, true, 0xFFFF0000, 0x7F7F0000},
        {RGB32, A8, 0x80, 0xFF000000, K, 255, true, 0x00FF0000, 0x00808080},
        {RGB32, A8, 0x80, 0xAB102030, 0, 0, false, 0, 0x00102030},
    };
    for (const Case& c : akCases)
    {
        if (c.uiDst != GetParam())
            continue;
        Plane kTarget(m_pkScreen, c.uiDst, 4, 4);
        Plane kSource(m_pkScreen, c.uiSrc, 1, 1);
        kSource.Set(0, 0, c.uiSource);
        for (unsigned int y = 0; y < 4; ++y)
            for (unsigned int x = 0; x < 4; ++x)
                kTarget.Set(x, y, c.uiBefore);
        SetLoops(c.bLoops);
        kTarget.Get()->Blit(kSource.Get(), 1, 1, 0, 0, 1, 1, c.uiFlags, static_cast<unsigned char>(c.A), c.uiKey);
        EXPECT_EQ(c.uiAfter, kTarget.At(1, 1)) << std::hex << "source " << c.uiSource << " over " << c.uiBefore
                                               << " alpha " << std::dec << c.A << " loops " << c.bLoops;
        EXPECT_EQ(c.uiBefore, kTarget.At(2, 1));
    }
}

TEST_P(FillBlit, FillRectSingleValues)
{
    struct Case
    {
        unsigned int uiDst;
        uint32_t uiBefore, uiColor;
        unsigned int uiFlags;
        bool bLoops;
        uint32_t uiAfter;
    };
    const Case akCases[] = {
        {ARGB32, 0x00000000, 0x80FF0000, 0, true, 0x7F7F0000}, // the loops mix the alpha toward 255
        {ARGB32, 0x00000000, 0x80FF0000, 0x1, true, 0x807F0000}, // the own blend lays it over
        {ARGB32, 0x00000000, 0x80FFFFFF, 0, false, 0x807F7F7F},
        {ARGB32, 0xFF000000, 0x80FFFFFF, 0, false, 0xFF7F7F7F},
        {RGB32, 0x00102030, 0x00FFFFFF, 0, false, 0xFF102030},
        {RGB32, 0x00102030, 0xFF2A5C9E, 0, false, 0xFF2A5C9E},
        {ARGB4444, 0x0000, 0x80FFFFFF, 0, false, 0xF777},
        {ARGB4444, 0x0000, 0x80FFFFFF, 0, true, 0xF777}, // never the loops
        {ARGB4444, 0x1234, 0xFF2A5C9E, 0, false, 0xF259},
    };
    for (const Case& c : akCases)
    {
        if (c.uiDst != GetParam())
            continue;
        Plane kTarget(m_pkScreen, c.uiDst, 3, 3);
        for (unsigned int y = 0; y < 3; ++y)
            for (unsigned int x = 0; x < 3; ++x)
                kTarget.Set(x, y, c.uiBefore);
        SetLoops(c.bLoops);
        kTarget.Get()->FillRect(1, 1, 1, 1, c.uiColor, c.uiFlags);
        EXPECT_EQ(c.uiAfter, kTarget.At(1, 1)) << std::hex << c.uiBefore << " " << c.uiColor << " " << c.bLoops;
        EXPECT_EQ(c.uiBefore, kTarget.At(0, 1));
    }

    // Clipped from a negative origin to the 5 × 5 block at (0, 0); beside the clip
    // rectangle nothing, not even the counter.
    Counters kCounters;
    Plane kTarget(m_pkScreen, GetParam(), 8, 8);
    kTarget.Get()->FillRect(10, 10, -5, -5, 0xFFFFFFFF, 0x1);
    const uint32_t uiWhite = GetParam() == ARGB4444 ? 0xFFFF : 0xFFFFFFFF;
    EXPECT_EQ(uiWhite, kTarget.At(4, 4));
    EXPECT_NE(uiWhite, kTarget.At(5, 4));
    EXPECT_NE(uiWhite, kTarget.At(4, 5));
    const std::vector<uint32_t> vBefore = kTarget.Snapshot();
    const std::vector<unsigned int> vSamples = kCounters.Samples();
    kTarget.Get()->FillRect(10, 10, 8, 0, 0xFF000000, 0x1);
    EXPECT_EQ(vBefore, kTarget.Snapshot());
    EXPECT_EQ(vSamples, kCounters.Samples());
}

// Sources the member does not take, a null source and bitmaps without pixel memory draw
// nothing and time nothing.
TEST_P(FillBlit, RefusedSourcesDrawAndTimeNothing)
{
    Counters kCounters;
    Plane kTarget(m_pkScreen, GetParam(), 4, 4);
    kTarget.Noise(3);
    const std::vector<uint32_t> vBefore = kTarget.Snapshot();
    const std::vector<unsigned int> vSamples = kCounters.Samples();
    TestBitmap kType7(7, 4, 4, 2), kType8(8, 4, 4, 1), kType9(9, 4, 4, 1);
    // Without a screen and over no memory, the classes hold no pixels.
    rUDO_BitmapRGB32 kBareSource(nullptr, 4, 4, 1, nullptr);
    rUDO_Bitmap* pkBare = &kBareSource;
    ASSERT_EQ(nullptr, pkBare->GetPixels());
    for (rUDO_Bitmap* pkSource : {static_cast<rUDO_Bitmap*>(&kType7), static_cast<rUDO_Bitmap*>(&kType8),
                                  static_cast<rUDO_Bitmap*>(&kType9), pkBare, static_cast<rUDO_Bitmap*>(nullptr)})
        for (bool bLoops : {false, true})
        {
            SetLoops(bLoops);
            kTarget.Get()->Blit(pkSource, 4, 4, 0, 0, 0, 0, 0, 255, 0);
            kTarget.Get()->Blit(pkSource, 4, 4, 0, 0, 0, 0, rUDO_NOCLIP, 128, 0);
        }
    EXPECT_EQ(vBefore, kTarget.Snapshot());
    EXPECT_EQ(vSamples, kCounters.Samples());

    // Targets without pixel memory.
    rUDO_BitmapARGB32 kBareARGB32(nullptr, 4, 4, 1, nullptr);
    rUDO_BitmapARGB4444 kBareARGB4444(nullptr, 4, 4, 1, nullptr);
    Plane kSource(m_pkScreen, rUDO_BITMAP_RGB32, 4, 4);
    for (rUDO_Bitmap* pkBareTarget : {static_cast<rUDO_Bitmap*>(&kBareARGB32),
                                      static_cast<rUDO_Bitmap*>(&kBareARGB4444), pkBare})
    {
        pkBareTarget->Blit(kSource.Get(), 4, 4, 0, 0, 0, 0, 0, 255, 0);
        pkBareTarget->FillRect(4, 4, 0, 0, 0x80FFFFFF, 0);
    }
    EXPECT_EQ(vSamples, kCounters.Samples());
}

// A same-format copy within one bitmap moves its rows: the overlapping source is read
// before it is overwritten.
TEST_P(FillBlit, CopyWithinOneBitmapMovesRows)
{
    const unsigned int uiSame = GetParam() == ARGB4444 ? ARGB4444 : GetParam();
    Plane kTarget(m_pkScreen, uiSame, 6, 5);
    kTarget.Noise(9);
    const std::vector<uint32_t> vBefore = kTarget.Snapshot();
    kTarget.Get()->Blit(kTarget.Get(), 5, 4, 0, 0, 1, 1, 0, 255, 0);
    for (unsigned int y = 1; y < 5; ++y)
        for (unsigned int x = 1; x < 6; ++x)
            EXPECT_EQ(vBefore[(y - 1) * 6 + x - 1], kTarget.At(x, y)) << x << "," << y;
    EXPECT_EQ(vBefore[0], kTarget.At(0, 0));
}

// A same-format copy of whole screens, a block bigger than the copy's pieces: every pixel
// arrives and nothing beyond the plane is written, apart from the source or over it.
TEST_P(FillBlit, WholeScreenCopiesArriveWhole)
{
    const unsigned int uiSame = GetParam();
    const unsigned int W = 800, H = 480;
    Plane kSource(m_pkScreen, uiSame, W, H);
    Plane kTarget(m_pkScreen, uiSame, W, H);
    kSource.Noise(21);
    kTarget.Noise(22);
    const std::vector<uint32_t> vSource = kSource.Snapshot();
    kTarget.Get()->Blit(kSource.Get(), W, H, 0, 0, 0, 0, 0, 255, 0);
    EXPECT_TRUE(kTarget.Snapshot() == vSource);
    EXPECT_TRUE(kTarget.GuardsIntact());

    // One row down within the source: the rows overlap and are moved, not copied.
    kSource.Get()->Blit(kSource.Get(), W, H - 1, 0, 0, 0, 1, 0, 255, 0);
    const std::vector<uint32_t> vMoved = kSource.Snapshot();
    EXPECT_TRUE(std::equal(vSource.begin(), vSource.end() - W, vMoved.begin() + W));
    EXPECT_TRUE(kSource.GuardsIntact());
}

// A copy with flags within one bitmap goes pixel by pixel in the plain order, rows from
// the top and pixels from the left, whether its rows lie apart from their source rows or
// on them, and whether the rows it covers follow each other without a gap or not.
TEST_P(FillBlit, FlaggedCopyWithinOneBitmapFollowsThePixelOrder)
{
    const struct
    {
        unsigned int uiWidth, uiSrcX, uiSrcY, uiDstX, uiDstY, uiCopyWidth;
    } cases[] = {
        {6, 0, 0, 1, 0, 5}, // each row onto itself, one pixel to the right
        {6, 1, 0, 0, 0, 5}, // each row onto itself, one pixel to the left
        {6, 0, 0, 0, 1, 6}, // whole rows one row down, without a gap between them
        {6, 0, 1, 0, 0, 6}, // whole rows one row up
        {6, 0, 0, 2, 3, 3}, // apart from the source
    };
    const unsigned int uiSame = GetParam();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.uiSrcX) + "," + std::to_string(c.uiSrcY) + " to " + std::to_string(c.uiDstX) +
                     "," + std::to_string(c.uiDstY));
        Plane kTarget(m_pkScreen, uiSame, c.uiWidth, 5);
        kTarget.Noise(11);
        std::vector<uint32_t> vExpected = kTarget.Snapshot();
        const unsigned int uiHeight = 5 - (c.uiSrcY > c.uiDstY ? c.uiSrcY : c.uiDstY);
        for (unsigned int y = 0; y < uiHeight; ++y)
            for (unsigned int x = 0; x < c.uiCopyWidth; ++x)
                vExpected[(c.uiDstY + y) * c.uiWidth + c.uiDstX + x] =
                    vExpected[(c.uiSrcY + y) * c.uiWidth + c.uiSrcX + x];
        kTarget.Get()->Blit(kTarget.Get(), c.uiCopyWidth, uiHeight, c.uiSrcX, c.uiSrcY, c.uiDstX, c.uiDstY, rUDO_NOCLIP,
                            255, 0);
        EXPECT_EQ(vExpected, kTarget.Snapshot());
    }
}

// Run-length sources go to the run-length entry of the target's format, locked around the
// call, with the clipped rectangle and scale 1; an empty entry logs one error line and
// draws nothing; a source without a block is unlocked again.
TEST_P(FillBlit, RunLengthSourcesGoToTheirEntry)
{
    rUDO_RLEBlit_t* ppfnSlot = GetParam() == ARGB32     ? &rUDO_RLEBlit_ARGB32
                               : GetParam() == ARGB4444 ? &rUDO_RLEBlit_ARGB4444
                                                        : &rUDO_RLEBlit_RGB32;
    const std::string kClass = GetParam() == ARGB32     ? "rUDO_BitmapARGB32"
                               : GetParam() == ARGB4444 ? "rUDO_BitmapARGB4444"
                                                        : "rUDO_BitmapRGB32";
    EmptyRunLengthImage kImage;
    unsigned char(&aubImage)[48] = kImage.aubBytes;
    rUDO_Bitmap* pkRLE8 = m_pkScreen->CreateBoundedBitmap(rUDO_BITMAP_RGB32RLE8, 4, 4, 2, aubImage, sizeof aubImage);
    rUDO_Bitmap* pkRLE16 = m_pkScreen->CreateBoundedBitmap(rUDO_BITMAP_RGB32RLE16, 4, 4, 2, aubImage, 40);
    ASSERT_NE(nullptr, pkRLE8);
    ASSERT_NE(nullptr, pkRLE16);
    Counters kCounters;
    Plane kTarget(m_pkScreen, GetParam(), 6, 6);
    kTarget.Noise(5);
    const std::vector<uint32_t> vBefore = kTarget.Snapshot();
    {
        RunLengthRecorder kEmpty(*ppfnSlot, nullptr);
        LogLines kLog;
        kTarget.Get()->Blit(pkRLE8, 4, 4, 0, 0, 1, 1, 0, 255, 0);
        EXPECT_EQ(vBefore, kTarget.Snapshot());
        EXPECT_FALSE(pkRLE8->IsLocked());
        ASSERT_EQ(1u, kLog.m_vLines.size());
        EXPECT_EQ("ERROR: " + kClass + "::Blit: no run-length blit is installed; the image is not drawn.\n",
                  kLog.m_vLines[0]);
    }
    {
        RunLengthRecorder kRecorder(*ppfnSlot);
        struct Case
        {
            rUDO_Bitmap* pkSource;
            unsigned int uiFlags;
            unsigned char ubAlpha;
            unsigned int uiCodeBits, uiMode;
            size_t uiBlockSize;
        };
        const Case akCases[] = {
            {pkRLE8, 0, 255, 8, 0, sizeof aubImage},
            {pkRLE8, rUDO_BLIT_COLORKEY, 255, 8, 0, sizeof aubImage}, // no key for palette images
            {pkRLE16, rUDO_NOCLIP, 90, 16, rUDO_RLEBLIT_GLOBALALPHA, 40},
            {pkRLE16, 0, 0, 16, rUDO_RLEBLIT_GLOBALALPHA, 40},
        };
        for (bool bLoops : {false, true})
            for (const Case& c : akCases)
            {
                SetLoops(bLoops);
                g_vRunLengthCalls.clear();
                g_pkRunLengthSource = c.pkSource;
                kTarget.Get()->Blit(c.pkSource, 3, 2, 1, 1, 2, 2, c.uiFlags, c.ubAlpha, 0);
                ASSERT_EQ(1u, g_vRunLengthCalls.size());
                ExpectRunLengthCall({aubImage, c.uiBlockSize, c.uiCodeBits, c.uiMode, kTarget.Get(), 3, 2, 1, 1, 2,
                                     2, c.ubAlpha, 1, 1, true},
                                    g_vRunLengthCalls[0]);
                EXPECT_FALSE(c.pkSource->IsLocked());
            }

        // Clipped away before it is handed on.
        g_vRunLengthCalls.clear();
        kTarget.Get()->SetCliprect(0, 0, 1, 1);
        kTarget.Get()->Blit(pkRLE8, 3, 2, 1, 1, 2, 2, 0, 255, 0);
        EXPECT_TRUE(g_vRunLengthCalls.empty());

        BlocklessBitmap kBlockless;
        kTarget.Get()->SetCliprect(0, 0, 5, 5);
        kTarget.Get()->Blit(&kBlockless, 2, 2, 0, 0, 0, 0, 0, 255, 0);
        EXPECT_TRUE(g_vRunLengthCalls.empty());
        EXPECT_FALSE(kBlockless.IsLocked());
    }
    EXPECT_EQ(std::vector<unsigned int>(COUNTERS, 0u), kCounters.Samples());
    pkRLE8->Release();
    pkRLE16->Release();
}

INSTANTIATE_TEST_SUITE_P(Targets, FillBlit, ::testing::Values(ARGB32, ARGB4444, RGB32), TargetName);
