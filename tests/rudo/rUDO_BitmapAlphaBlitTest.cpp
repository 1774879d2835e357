// BlitAlpha of the ARGB32, ARGB4444 and RGB32 bitmaps against a per-pixel reference that
// follows each member's dispatch on the source type and then the alpha bitmap's type, and
// applies the weights and blends of PixelReference.h: over every source type, alpha
// bitmap type, copy flag, flag 0x1, global alpha, render state 29 and source alpha flag,
// with partial clips, rectangles across every edge and guard bytes around the three planes.
#include "tests/support/BlitGrid.h"
#include "tests/support/PixelReference.h"
#include "tests/support/RunLengthRecorder.h"

#include "rudo/rUDO_BitmapARGB32.h"
#include "rudo/rUDO_BitmapARGB4444.h"
#include "rudo/rUDO_BitmapRGB32.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace
{
using namespace PixelRef;
using namespace BlitGrid;

const unsigned int NONE = 0; // no alpha bitmap

// One call as the reference sees it; uiAlpha is the type of the alpha bitmap the pixels
// are read from (the source itself where it stands in for a missing one).
struct AlphaCall_t
{
    unsigned int uiDst, uiSrc, uiAlpha, uiFlags;
    int g;
    bool bLoops, bSrcAlpha;
};

// The alpha sample of an alpha-bitmap pixel.
int Sample(unsigned int uiAlpha, uint32_t p)
{
    switch (uiAlpha)
    {
    case A8:
        return int(p & 0xFF);
    case ARGB4444:
        return int((p >> 12) & 0xF) * 17;
    default:
        return int(p >> 24);
    }
}

// What the reference does with a pixel: d from d, the source pixel s and the sample m.
enum Rule_t
{
    RULE_NONE, // the call is refused
    RULE_WEIGHTED,
    RULE_THRESHOLDED,
    RULE_MIX8,
    RULE_COPY,
    RULE_LOOP_AS,      // the loops weigh by the ARGB32 source's own alpha
    RULE_LOOP_565A8,   // the loops weigh RGB565 colour by the A8 sample
    RULE_LOOP_COPY,    // the copy loop
};

struct AlphaPick_t
{
    Rule_t eRule = RULE_NONE;
    Counter_t eCounter = COUNTER_NONE;
    bool bGreyWiden = false; // RGB565 colour by grey-preserving widening
};

bool In(unsigned int uiType, std::initializer_list<unsigned int> kTypes)
{
    for (unsigned int u : kTypes)
        if (u == uiType)
            return true;
    return false;
}

AlphaPick_t PickAlpha(const AlphaCall_t& c)
{
    AlphaPick_t p;
    const bool bLoops = c.bLoops && (c.uiFlags & 0x1) == 0;
    const bool bCopy = (c.uiFlags & rUDO_BLIT_COPYALPHA) != 0;
    const bool bOpaque = c.g == 255;
    auto Take = [&](Rule_t eRule, Counter_t eCounter) {
        p.eRule = eRule;
        p.eCounter = eCounter;
        return p;
    };
    switch (c.uiDst)
    {
    case ARGB32:
        if (c.uiSrc == RGB32 && In(c.uiAlpha, {ARGB32, A8}))
            return Take(RULE_WEIGHTED, COUNTER_ALPHAINT);
        if (c.uiSrc == ARGB32 && In(c.uiAlpha, {ARGB32, A8}))
            return bLoops ? Take(RULE_LOOP_AS, COUNTER_NONE) : Take(RULE_WEIGHTED, COUNTER_ALPHAINT);
        if (c.uiSrc == A8 && In(c.uiAlpha, {ARGB32, A8}))
            return Take(bOpaque ? RULE_MIX8 : RULE_THRESHOLDED, COUNTER_ALPHARGB);
        if (c.uiSrc == RGB565 && c.uiAlpha == ARGB32)
            return Take(RULE_WEIGHTED, COUNTER_ALPHAINT);
        if (c.uiSrc == RGB565 && c.uiAlpha == A8 && bCopy)
            return bLoops ? Take(RULE_LOOP_COPY, COUNTER_NONE) : Take(RULE_COPY, COUNTER_RGB);
        if (c.uiSrc == RGB565 && c.uiAlpha == A8)
            return bLoops ? Take(RULE_LOOP_565A8, COUNTER_NONE) : Take(RULE_WEIGHTED, COUNTER_ALPHAINT);
        return p;
    case ARGB4444:
        if (In(c.uiSrc, {RGB32, ARGB32}) && In(c.uiAlpha, {ARGB32, A8}))
            return Take(RULE_WEIGHTED, COUNTER_ALPHAINT);
        if (c.uiSrc == A8 && In(c.uiAlpha, {ARGB32, A8}))
            return Take(bOpaque ? RULE_MIX8 : RULE_THRESHOLDED, COUNTER_ALPHARGB);
        if (c.uiSrc == RGB565 && c.uiAlpha == A8 && bCopy)
            return Take(RULE_COPY, COUNTER_RGB);
        if (c.uiSrc == RGB565 && In(c.uiAlpha, {A8, ARGB4444}))
            return Take(RULE_WEIGHTED, COUNTER_ALPHAINT);
        if (c.uiSrc == RGB565 && c.uiAlpha == ARGB32)
            return Take(bOpaque ? RULE_MIX8 : RULE_THRESHOLDED, COUNTER_ALPHARGB);
        return p;
    default:
        if (In(c.uiSrc, {RGB32, ARGB32}) && In(c.uiAlpha, {ARGB32, A8}))
            return Take(RULE_WEIGHTED, COUNTER_ALPHAINT);
        if ((c.uiSrc == A8 && c.uiAlpha == A8) || (c.uiSrc == RGB565 && c.uiAlpha == A8) ||
            (c.uiSrc == ARGB4444 && c.uiAlpha == ARGB4444))
        {
            p.bGreyWiden = c.uiSrc == RGB565 && bOpaque;
            return Take(bOpaque ? RULE_MIX8 : RULE_THRESHOLDED, COUNTER_ALPHARGB);
        }
        return p;
    }
}

// The source colour 0x??RRGGBB (alpha 255 where the source has none).
uint32_t Colour(unsigned int uiSrc, uint32_t s, bool bGreyWiden)
{
    switch (uiSrc)
    {
    case A8:
        return 0xFF000000u | s * 0x010101u;
    case RGB565:
        return bGreyWiden ? ReadBack565(s) : Pack(Split565(s));
    case ARGB4444:
        return Pack(Split4444(s));
    default:
        return s;
    }
}

// The destination's 7-bit mix, by format.
uint32_t Mix7Of(unsigned int uiDst, uint32_t d, uint32_t c, int a)
{
    switch (uiDst)
    {
    case ARGB32:
        return ARGB32MixLinear(d, c, a);
    case ARGB4444:
        return ARGB4444MixLinear(d, Pack4444(Split(c)), a);
    default:
        return RGB32BlendPixel(d, c, a);
    }
}

// The 8-bit blend onto a pixel taken as opaque (ARGB32: with its own alpha laid over).
uint32_t Mix8Of(unsigned int uiDst, uint32_t d, uint32_t c, int m)
{
    const ARGB k = Split(c);
    if (uiDst == ARGB4444)
    {
        if (m == 255)
            return Pack4444({255, k.r, k.g, k.b});
        const ARGB x = Split4444(d);
        return Pack4444({255, Mix8(x.r, k.r, m), Mix8(x.g, k.g, m), Mix8(x.b, k.b, m)});
    }
    if (m == 255)
        return 0xFF000000u | c;
    const ARGB x = Split(d);
    const int iAlpha = uiDst == ARGB32 ? OverAlpha(m, x.a) : 255;
    return Pack({iAlpha, Mix8(x.r, k.r, m), Mix8(x.g, k.g, m), Mix8(x.b, k.b, m)});
}

uint32_t RefAlpha(const AlphaCall_t& c, const AlphaPick_t& p, uint32_t d, uint32_t s, int m)
{
    const uint32_t k = Colour(c.uiSrc, s, p.bGreyWiden);
    const int g = c.g;
    switch (p.eRule)
    {
    case RULE_WEIGHTED:
        return Mix7Of(c.uiDst, d, k, g == 255 ? m : Div255(m * g));
    case RULE_THRESHOLDED:
    {
        const int t = (m * g) >> 8;
        return t == 0 ? d : Mix7Of(c.uiDst, d, k, t);
    }
    case RULE_MIX8:
        return m == 0 ? d : Mix8Of(c.uiDst, d, k, m);
    case RULE_COPY:
    {
        const int t = g == 255 ? m : (m * g) >> 8;
        if (t == 0)
            return d;
        const uint32_t w = uint32_t(t) << 24 | (k & 0xFFFFFFu);
        return c.uiDst == ARGB4444 ? Pack4444(Split(w)) : w;
    }
    case RULE_LOOP_AS:
        return Loops::MixArgb32(d, s, Loops::Weight9(g == 255 ? int(s >> 24) : Loops::Combined(g, int(s >> 24))));
    case RULE_LOOP_565A8:
        return Loops::MixArgb32(d, Loops::Expand(s), Loops::Weight9(g == 255 && !c.bSrcAlpha ? m : Loops::Combined(g, m)));
    case RULE_LOOP_COPY:
        return (Loops::Expand(s) & 0xFFFFFFu) | uint32_t(m) << 24;
    default:
        return d;
    }
}

class AlphaBlit : public GridFixture
{
};

const unsigned int kAlphaTypes[] = {NONE, A8, ARGB32, ARGB4444, RGB565};
const unsigned int kAlphaFlags[] = {0, 0x1, rUDO_BLIT_COPYALPHA, rUDO_BLIT_COPYALPHA | 0x1, rUDO_NOCLIP,
                                    rUDO_NOCLIP | rUDO_BLIT_COPYALPHA};
const int kGlobals[] = {0, 1, 2, 127, 128, 254, 255};
}

TEST_P(AlphaBlit, MatchesTheDispatchTables)
{
    const unsigned int uiDst = GetParam();
    Counters kCounters;
    // Every geometry (width, rectangle, clip rectangle), visited in turn by the calls.
    struct Geometry_t
    {
        unsigned int w;
        Rect_t r;
        Clip_t k;
    };
    std::vector<Geometry_t> vGeometries;
    for (unsigned int w : kWidths)
        for (const Rect_t& r : Rects(w))
            for (const Clip_t& k : Clips(w))
                vGeometries.push_back({w, r, k});
    size_t uiNext = 0;
    for (const Key_t& kSourceKind : kKeys)
        for (unsigned int uiAlphaType : kAlphaTypes)
            for (bool bSrcAlpha : {true, false})
            {
                const unsigned int uiSrc = kSourceKind.uiType;
                if (!bSrcAlpha && uiSrc != ARGB32)
                    continue;
                for (unsigned int uiFlags : kAlphaFlags)
                    for (int g : kGlobals)
                        for (bool bLoops : {false, true})
                            for (int iTurn = 0; iTurn < 2; ++iTurn)
                            {
                                const Geometry_t& kG = vGeometries[uiNext++ % vGeometries.size()];
                                const unsigned int w = kG.w;
                                Plane kTarget(m_pkScreen, uiDst, w + 2, kHeight);
                                Plane kSource(m_pkScreen, uiSrc, w + 3, kHeight + 1);
                                kSource.Noise(w * 31 + uiSrc, bSrcAlpha ? 0 : 0xFF000000u);
                                // Stored greys, which one route widens to exact greys.
                                if (uiSrc == RGB565)
                                    for (unsigned int i = 0; i < w + 3; i += 2)
                                        kSource.Set(i, i % (kHeight + 1), 0x0841u * (i % 32));
                                kSource.Get()->Lock();
                                kSource.Get()->Unlock(0, 0, 0, 0);
                                // The alpha bitmap covers the source.
                                Plane kAlphaPlane(m_pkScreen, uiAlphaType == NONE ? A8 : uiAlphaType, w + 3,
                                                  kHeight + 1);
                                kAlphaPlane.Noise(w * 7 + uiAlphaType);
                                rUDO_Bitmap* pkAlpha = uiAlphaType == NONE ? nullptr : kAlphaPlane.Get();
                                const Plane& rkRead =
                                    uiAlphaType == NONE ? kSource : kAlphaPlane; // where the samples come from
                                unsigned int uiRead = uiAlphaType;
                                if (uiAlphaType == NONE)
                                    uiRead = uiSrc == ARGB32 || (uiSrc == ARGB4444 && uiDst == RGB32) ? uiSrc : NONE;

                                SetLoops(bLoops);
                                kTarget.Noise(uint32_t(g) * 7 + uiFlags + w + uint32_t(iTurn));
                                kTarget.Get()->SetCliprect(unsigned(kG.k.iX1), unsigned(kG.k.iY1),
                                                           unsigned(kG.k.iX2), unsigned(kG.k.iY2));
                                const AlphaCall_t c = {uiDst, uiSrc, uiRead, uiFlags, g, bLoops,
                                                       kSource.Get()->HasAlpha()};
                                const AlphaPick_t p = PickAlpha(c);
                                std::vector<uint32_t> vExpected = kTarget.Snapshot();
                                Area_t a;
                                const bool bLands = p.eRule != RULE_NONE &&
                                                    Land(kG.r, kG.k, w + 2, kHeight, w + 3, kHeight + 1,
                                                         (uiFlags & rUDO_NOCLIP) != 0, a);
                                for (int64_t y = 0; bLands && y < a.iH; ++y)
                                    for (int64_t x = 0; x < a.iW; ++x)
                                    {
                                        const unsigned int sx = unsigned(a.iSX + x), sy = unsigned(a.iSY + y);
                                        uint32_t& d = vExpected[size_t((a.iY + y) * (w + 2) + a.iX + x)];
                                        d = RefAlpha(c, p, d, kSource.At(sx, sy), Sample(uiRead, rkRead.At(sx, sy)));
                                    }
                                std::vector<unsigned int> vSamples = kCounters.Samples();
                                if (bLands)
                                    ++vSamples[p.eCounter];
                                vSamples[COUNTER_NONE] = 0;

                                kTarget.Get()->BlitAlpha(kSource.Get(), pkAlpha, kG.r.uiW, kG.r.uiH, kG.r.uiSX,
                                                         kG.r.uiSY, kG.r.iDX, kG.r.iDY, uiFlags,
                                                         static_cast<unsigned char>(g));
                                const std::string kWhat = "source " + std::to_string(uiSrc) + " alpha " +
                                                          std::to_string(uiAlphaType) + " " +
                                                          Describe(w, kG.r, kG.k, uiFlags, g, bLoops) +
                                                          " srcalpha " + std::to_string(bSrcAlpha);
                                ASSERT_EQ(vExpected, kTarget.Snapshot()) << kWhat;
                                ASSERT_EQ(vSamples, kCounters.Samples()) << kWhat;
                                ASSERT_TRUE(kTarget.GuardsIntact()) << kWhat;
                                ASSERT_TRUE(kSource.GuardsIntact()) << kWhat;
                                ASSERT_TRUE(kAlphaPlane.GuardsIntact()) << kWhat;
                            }
            }
}

INSTANTIATE_TEST_SUITE_P(Targets, AlphaBlit, ::testing::Values(ARGB32, ARGB4444, RGB32), TargetName);
