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

// Stands for a null alpha bitmap in the grid's alpha types. It is also the sample type given to
// the reference when neither the alpha bitmap nor the source supplies samples.
const unsigned int NONE = 0; // no alpha bitmap

// One call as the reference sees it; uiAlpha is the type of the alpha bitmap the pixels
// are read from (the source itself where it stands in for a missing one).
struct AlphaCall_t
{
    // uiDst and uiSrc are the target and source types. uiAlpha is the type the samples are read
    // as, and uiFlags is the flag word passed to BlitAlpha.
    unsigned int uiDst, uiSrc, uiAlpha, uiFlags;
    // The global alpha, 0 to 255, which is handed to BlitAlpha as an unsigned char.
    int g;
    // bLoops mirrors the SetLoops setting (render state 29). bSrcAlpha is the source's HasAlpha,
    // read after its pixels are written.
    bool bLoops, bSrcAlpha;
};

// The alpha sample of an alpha-bitmap pixel.
int Sample(unsigned int uiAlpha, uint32_t p)
{
    // Maps one pixel of the sample bitmap to a sample from 0 to 255. Every sample type other than
    // A8 and ARGB4444 takes the top byte of a 32-bit word.
    switch (uiAlpha)
    {
    case A8:
        return int(p & 0xFF);
    case ARGB4444:
        // A 4-bit nibble times 17 spans the full byte range: nibble 0x8 gives 136, and nibble 0xF
        // gives 255.
        return int((p >> 12) & 0xF) * 17;
    default:
        return int(p >> 24);
    }
}

// What the reference does with a pixel: d from d, the source pixel s and the sample m.
enum Rule_t
{
    RULE_NONE, // the call is refused
    // A 7-bit mix toward the source colour, by m at global alpha 255 and by Div255(m * g) below
    // it.
    RULE_WEIGHTED,
    // The weight is (m * g) >> 8, and a weight of 0 leaves the pixel untouched.
    RULE_THRESHOLDED,
    // The 8-bit blend of Mix8Of. PickAlpha chooses it only at global alpha 255.
    RULE_MIX8,
    // Writes the source colour with the weight as its new alpha.
    RULE_COPY,
    RULE_LOOP_AS,      // the loops weigh by the ARGB32 source's own alpha
    RULE_LOOP_565A8,   // the loops weigh RGB565 colour by the A8 sample
    RULE_LOOP_COPY,    // the copy loop
};

// The reference's verdict on a call. A call that lands adds one to eCounter once, however many
// pixels it covers.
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

// Mirrors the member's dispatch: target type first, then source type, then sample type. The first
// matching test wins, so for example the RGB565 + A8 copy test must come before the plain RGB565 +
// A8 test.
AlphaPick_t PickAlpha(const AlphaCall_t& c)
{
    AlphaPick_t p;
    // Flag 0x1 keeps the loops away even with render state 29 set. In the single cases, an ARGB32
    // source 0x80FFFFFF over black gives 0xFF7F7F7F through the loops, but 0xFFFDFDFD with 0x1,
    // where the A8 sample 255 weighs instead.
    const bool bLoops = c.bLoops && (c.uiFlags & 0x1) == 0;
    const bool bCopy = (c.uiFlags & rUDO_BLIT_COPYALPHA) != 0;
    const bool bOpaque = c.g == 255;
    // Fills the captured pick and returns a copy of it, so each branch ends in one return.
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
        // An A8 source is painted as a grey of its own byte, weighted by the samples.
        if (c.uiSrc == A8 && In(c.uiAlpha, {ARGB32, A8}))
            return Take(bOpaque ? RULE_MIX8 : RULE_THRESHOLDED, COUNTER_ALPHARGB);
        if (c.uiSrc == RGB565 && c.uiAlpha == ARGB32)
            return Take(RULE_WEIGHTED, COUNTER_ALPHAINT);
        // Only an RGB565 source with A8 samples honours the copy flag on this target. Other
        // sources ignore it.
        if (c.uiSrc == RGB565 && c.uiAlpha == A8 && bCopy)
            return bLoops ? Take(RULE_LOOP_COPY, COUNTER_NONE) : Take(RULE_COPY, COUNTER_RGB);
        if (c.uiSrc == RGB565 && c.uiAlpha == A8)
            return bLoops ? Take(RULE_LOOP_565A8, COUNTER_NONE) : Take(RULE_WEIGHTED, COUNTER_ALPHAINT);
        // Everything else is refused, for example an ARGB4444 source, or RGB565 with ARGB4444
        // samples, which the single cases expect to leave the pixel as it was.
        return p;
    // This target has no loop rules, so bLoops plays no part here.
    case ARGB4444:
        if (In(c.uiSrc, {RGB32, ARGB32}) && In(c.uiAlpha, {ARGB32, A8}))
            return Take(RULE_WEIGHTED, COUNTER_ALPHAINT);
        if (c.uiSrc == A8 && In(c.uiAlpha, {ARGB32, A8}))
            return Take(bOpaque ? RULE_MIX8 : RULE_THRESHOLDED, COUNTER_ALPHARGB);
        if (c.uiSrc == RGB565 && c.uiAlpha == A8 && bCopy)
            return Take(RULE_COPY, COUNTER_RGB);
        // This target is the only one that takes RGB565 colour with ARGB4444 samples.
        if (c.uiSrc == RGB565 && In(c.uiAlpha, {A8, ARGB4444}))
            return Take(RULE_WEIGHTED, COUNTER_ALPHAINT);
        // On this target, RGB565 with ARGB32 samples takes the 8-bit or threshold route, where an
        // ARGB32 target weighs it.
        if (c.uiSrc == RGB565 && c.uiAlpha == ARGB32)
            return Take(bOpaque ? RULE_MIX8 : RULE_THRESHOLDED, COUNTER_ALPHARGB);
        return p;
    // The RGB32 target.
    default:
        if (In(c.uiSrc, {RGB32, ARGB32}) && In(c.uiAlpha, {ARGB32, A8}))
            return Take(RULE_WEIGHTED, COUNTER_ALPHAINT);
        // The ARGB4444 pair covers an ARGB4444 source without an alpha bitmap, which the test lets
        // supply its own samples on this target only.
        if ((c.uiSrc == A8 && c.uiAlpha == A8) || (c.uiSrc == RGB565 && c.uiAlpha == A8) ||
            (c.uiSrc == ARGB4444 && c.uiAlpha == ARGB4444))
        {
            // At global alpha 255, RGB565 colour is widened so that stored greys stay exact greys.
            // In the single cases 0x8410 gives 0xFF828282 at 255, against 0x00817F81 through the
            // threshold rule at 254.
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
        // The byte is copied into all three channels: 0x80 becomes 0xFF808080.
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
    // Picks the target's own linear mix. An ARGB4444 target first narrows the colour to 4444, and
    // RGB32 uses its pixel blend.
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
    // At m == 255 the colour is written opaque. Otherwise each channel is blended with Mix8.
    // ARGB4444 and RGB32 results are opaque, and ARGB32 lays m over the pixel's alpha: sample 128
    // of white over 0x00000000 gives 0x807F7F7F, over 0xFF000000 gives 0xFF7F7F7F.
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

// The expected pixel for target pixel d, source pixel s and sample m, under the rule already
// chosen by PickAlpha.
uint32_t RefAlpha(const AlphaCall_t& c, const AlphaPick_t& p, uint32_t d, uint32_t s, int m)
{
    const uint32_t k = Colour(c.uiSrc, s, p.bGreyWiden);
    const int g = c.g;
    switch (p.eRule)
    {
    case RULE_WEIGHTED:
        // Example: a white RGB32 source, sample 255 at global 128, has weight Div255(32640) = 128,
        // which turns 0xFF000000 into 0xFF7F7F7F.
        return Mix7Of(c.uiDst, d, k, g == 255 ? m : Div255(m * g));
    case RULE_THRESHOLDED:
    {
        // Example: sample 1 at global 254 gives 254 >> 8 = 0, so the pixel stays. Sample 255 at
        // global 200 gives 199, and white A8 over 0x00000000 gives 0xC7C5C5C5.
        const int t = (m * g) >> 8;
        return t == 0 ? d : Mix7Of(c.uiDst, d, k, t);
    }
    case RULE_MIX8:
        return m == 0 ? d : Mix8Of(c.uiDst, d, k, m);
    case RULE_COPY:
    {
        // Example: sample 255 at global 128 gives an alpha of (255 * 128) >> 8 = 127, so red 565
        // is written as 0x7FFF0000.
        const int t = g == 255 ? m : (m * g) >> 8;
        if (t == 0)
            return d;
        // On an ARGB4444 target the word is then narrowed: sample 0x80 at 255 gives 0x80FF0000,
        // stored as 0x8F00.
        const uint32_t w = uint32_t(t) << 24 | (k & 0xFFFFFFu);
        return c.uiDst == ARGB4444 ? Pack4444(Split(w)) : w;
    }
    case RULE_LOOP_AS:
        // The sample m is unused here; the weight is the ARGB32 source's own alpha, combined with
        // the global alpha below 255.
        return Loops::MixArgb32(d, s, Loops::Weight9(g == 255 ? int(s >> 24) : Loops::Combined(g, int(s >> 24))));
    case RULE_LOOP_565A8:
        // The A8 sample is taken alone only at global alpha 255 from a source whose HasAlpha is
        // false. Otherwise it is combined with the global alpha.
        return Loops::MixArgb32(d, Loops::Expand(s), Loops::Weight9(g == 255 && !c.bSrcAlpha ? m : Loops::Combined(g, m)));
    case RULE_LOOP_COPY:
        // The raw sample becomes the alpha, whatever the global alpha is, and a sample of 0 is
        // still written. The single cases expect 0x00FF0000 here, where the non-loop copy keeps
        // the pixel.
        return (Loops::Expand(s) & 0xFFFFFFu) | uint32_t(m) << 24;
    default:
        return d;
    }
}

class AlphaBlit : public GridFixture
{
};

// RGB565 is offered as a sample type too, but no branch of PickAlpha accepts it, so those calls
// are all expected to draw nothing.
const unsigned int kAlphaTypes[] = {NONE, A8, ARGB32, ARGB4444, RGB565};
const unsigned int kAlphaFlags[] = {0, 0x1, rUDO_BLIT_COPYALPHA, rUDO_BLIT_COPYALPHA | 0x1, rUDO_NOCLIP,
                                    rUDO_NOCLIP | rUDO_BLIT_COPYALPHA};
// These values straddle the rules' edges: 0, 1 and 2 around a zero threshold weight, 127 and 128
// at the halfway point, and 254 and 255 at the opaque switch.
const int kGlobals[] = {0, 1, 2, 127, 128, 254, 255};
}

TEST_P(AlphaBlit, MatchesTheDispatchTables)
{
    const unsigned int uiDst = GetParam();
    // Its Samples vector is compared before and after each call to see which timer the member
    // used.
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
                // Only ARGB32 sources can report no alpha, so the other source types run just the
                // true pass.
                if (!bSrcAlpha && uiSrc != ARGB32)
                    continue;
                for (unsigned int uiFlags : kAlphaFlags)
                    for (int g : kGlobals)
                        for (bool bLoops : {false, true})
                            for (int iTurn = 0; iTurn < 2; ++iTurn)
                            {
                                const Geometry_t& kG = vGeometries[uiNext++ % vGeometries.size()];
                                const unsigned int w = kG.w;
                                // The target is w + 2 wide. The source is w + 3 wide and one row
                                // taller, so the rectangles from Rects(w) can cross each plane's
                                // edges.
                                Plane kTarget(m_pkScreen, uiDst, w + 2, kHeight);
                                Plane kSource(m_pkScreen, uiSrc, w + 3, kHeight + 1);
                                // The extra word 0xFF000000 is used only for the pass in which an
                                // ARGB32 source must report no alpha.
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
                                // With no alpha bitmap, the samples are read from the source's own
                                // pixels.
                                const Plane& rkRead =
                                    uiAlphaType == NONE ? kSource : kAlphaPlane; // where the samples come from
                                // With no alpha bitmap, ARGB32 sources give their own top byte as
                                // samples, and ARGB4444 sources their alpha nibble, but only on an
                                // RGB32 target. Every other source gets NONE, a call the single
                                // cases expect to change nothing.
                                unsigned int uiRead = uiAlphaType;
                                if (uiAlphaType == NONE)
                                    uiRead = uiSrc == ARGB32 || (uiSrc == ARGB4444 && uiDst == RGB32) ? uiSrc : NONE;

                                SetLoops(bLoops);
                                // The target is refilled before each call, so one call's result
                                // does not carry into the next.
                                kTarget.Noise(uint32_t(g) * 7 + uiFlags + w + uint32_t(iTurn));
                                kTarget.Get()->SetCliprect(unsigned(kG.k.iX1), unsigned(kG.k.iY1),
                                                           unsigned(kG.k.iX2), unsigned(kG.k.iY2));
                                const AlphaCall_t c = {uiDst, uiSrc, uiRead, uiFlags, g, bLoops,
                                                       kSource.Get()->HasAlpha()};
                                const AlphaPick_t p = PickAlpha(c);
                                // The expected plane starts as the current one; only pixels inside
                                // the landed area are replaced.
                                std::vector<uint32_t> vExpected = kTarget.Snapshot();
                                Area_t a;
                                // A refused rule draws nothing and is not timed, whatever the
                                // geometry. rUDO_NOCLIP tells Land to ignore the clip rectangle.
                                const bool bLands = p.eRule != RULE_NONE &&
                                                    Land(kG.r, kG.k, w + 2, kHeight, w + 3, kHeight + 1,
                                                         (uiFlags & rUDO_NOCLIP) != 0, a);
                                for (int64_t y = 0; bLands && y < a.iH; ++y)
                                    for (int64_t x = 0; x < a.iW; ++x)
                                    {
                                        const unsigned int sx = unsigned(a.iSX + x), sy = unsigned(a.iSY + y);
                                        // The target plane is row-major and w + 2 pixels wide.
                                        uint32_t& d = vExpected[size_t((a.iY + y) * (w + 2) + a.iX + x)];
                                        d = RefAlpha(c, p, d, kSource.At(sx, sy), Sample(uiRead, rkRead.At(sx, sy)));
                                    }
                                // A landing call adds one to its rule's counter. The loop rules
                                // carry COUNTER_NONE, and that slot is zeroed so they add nothing.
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
                                // ASSERT stops at the first mismatch, and kWhat names the call
                                // that failed.
                                ASSERT_EQ(vExpected, kTarget.Snapshot()) << kWhat;
                                ASSERT_EQ(vSamples, kCounters.Samples()) << kWhat;
                                ASSERT_TRUE(kTarget.GuardsIntact()) << kWhat;
                                ASSERT_TRUE(kSource.GuardsIntact()) << kWhat;
                                ASSERT_TRUE(kAlphaPlane.GuardsIntact()) << kWhat;
                            }
            }
}

// Each test runs once per target class.
INSTANTIATE_TEST_SUITE_P(Targets, AlphaBlit, ::testing::Values(ARGB32, ARGB4444, RGB32), TargetName);

// Single pixels at the edges of the rules: a 1 × 1 source and alpha bitmap blitted at (1, 1).
TEST_P(AlphaBlit, SingleValues)
{
    // A 1 × 1 source and a 1 × 1 sample plane. The target is filled with uiBefore everywhere, and
    // uiAfter is the expected pixel at (1, 1).
    struct Case
    {
        unsigned int uiDst, uiSrc;
        uint32_t uiSource;
        unsigned int uiAlpha; // NONE: no alpha bitmap
        uint32_t uiSample, uiBefore;
        unsigned int uiFlags;
        int g;
        bool bLoops;
        uint32_t uiAfter;
    };
    const unsigned int COPY = rUDO_BLIT_COPYALPHA;
    // Note the two reaches of global alpha 255: the 7-bit weighted mix of white stops at
    // 0xFFFDFDFD, while the 8-bit blend of an A8 source reaches 0xFFFFFFFF.
    const Case akCases[] = {
        {ARGB32, RGB32, 0xFFFFFF, A8, 255, 0x00000000, 0, 255, false, 0xFFFDFDFD},
        {ARGB32, RGB32, 0xFFFFFF, A8, 255, 0xFF000000, 0, 128, false, 0xFF7F7F7F},
        {ARGB32, RGB32, 0xFFFFFF, A8, 1, 0x12345678, 0, 254, false, 0x12345678},
        {ARGB32, A8, 0xFF, A8, 128, 0x00000000, 0, 255, false, 0x807F7F7F},
        {ARGB32, A8, 0xFF, A8, 128, 0xFF000000, 0, 255, false, 0xFF7F7F7F},
        {ARGB32, A8, 0xFF, A8, 255, 0x12345678, 0, 255, false, 0xFFFFFFFF},
        {ARGB32, A8, 0xFF, A8, 0, 0x12345678, 0, 255, false, 0x12345678},
        {ARGB32, A8, 0xFF, A8, 255, 0x00000000, 0, 200, false, 0xC7C5C5C5},
        {ARGB32, A8, 0xFF, A8, 1, 0x12345678, 0, 254, false, 0x12345678},
        {ARGB32, RGB565, 0xF800, A8, 255, 0xFF000000, 0, 255, false, 0xFFFD0000},
        {ARGB32, RGB565, 0xF800, A8, 255, 0x12345678, COPY, 255, false, 0xFFFF0000},
        {ARGB32, RGB565, 0xF800, A8, 255, 0x12345678, COPY, 128, false, 0x7FFF0000},
        {ARGB32, RGB565, 0xF800, A8, 0, 0x12345678, COPY, 255, false, 0x12345678},
        {ARGB32, RGB565, 0xF800, A8, 0, 0x12345678, COPY, 128, true, 0x00FF0000},
        {ARGB32, RGB565, 0xF800, A8, 255, 0x12345678, COPY, 128, true, 0xFFFF0000},
        // The loops weigh an ARGB32 source by its own alpha, flag 0x1 by the alpha bitmap.
        {ARGB32, ARGB32, 0x80FFFFFF, A8, 255, 0xFF000000, 0, 255, true, 0xFF7F7F7F},
        {ARGB32, ARGB32, 0x80FFFFFF, A8, 255, 0xFF000000, 0x1, 255, true, 0xFFFDFDFD},
        {ARGB32, ARGB32, 0x80FFFFFF, NONE, 0, 0xFF000000, 0x1, 255, true, 0xFF7F7F7F},
        {ARGB32, RGB565, 0xF800, ARGB4444, 0xF000, 0x12345678, 0, 255, false, 0x12345678},

        {ARGB4444, A8, 0xFF, A8, 0x80, 0x0000, 0, 255, false, 0xF777},
        {ARGB4444, A8, 0xFF, A8, 0x80, 0x0000, 0, 254, false, 0x7777},
        {ARGB4444, A8, 0xFF, A8, 255, 0x1234, 0, 1, false, 0x1234},
        {ARGB4444, A8, 0xFF, A8, 128, 0x0234, 0, 2, false, 0x0234},
        {ARGB4444, A8, 0xFF, A8, 0, 0x1234, 0, 255, false, 0x1234},
        {ARGB4444, A8, 0xFF, A8, 1, 0x1234, 0, 255, false, 0xF234},
        {ARGB4444, RGB565, 0xF800, A8, 0x80, 0x1234, COPY, 255, false, 0x8F00},
        {ARGB4444, RGB565, 0xF800, A8, 0x80, 0x1234, COPY, 128, false, 0x4F00},
        {ARGB4444, RGB565, 0xF800, A8, 0, 0x1234, COPY, 128, false, 0x1234},
        {ARGB4444, RGB565, 0xFFFF, ARGB4444, 0x8000, 0xF000, 0, 255, false, 0xF888},
        {ARGB4444, RGB32, 0xFF8040, A8, 255, 0x0000, 0, 255, false, 0xFF84},
        {ARGB4444, RGB32, 0xFF8040, A8, 1, 0x1234, 0, 254, false, 0x1234},
        {ARGB4444, ARGB32, 0x80FFFFFF, A8, 0, 0x1234, 0, 255, false, 0x1234}, // its own alpha ignored
        {ARGB4444, ARGB4444, 0xFFFF, A8, 255, 0x1234, 0, 255, false, 0x1234},

        {RGB32, RGB32, 0xFFFFFF, A8, 255, 0x00000000, 0, 255, false, 0x00FDFDFD},
        {RGB32, A8, 128, A8, 255, 0x12345678, 0, 255, false, 0xFF808080},
        {RGB32, A8, 255, A8, 128, 0x00000000, 0, 255, false, 0xFF7F7F7F},
        {RGB32, A8, 0, A8, 128, 0x00FFFFFF, 0, 255, false, 0xFF7F7F7F},
        {RGB32, RGB565, 0x8410, A8, 255, 0x00000000, 0, 255, false, 0xFF828282},
        {RGB32, RGB565, 0x8410, A8, 255, 0x00000000, 0, 254, false, 0x00817F81},
        {RGB32, RGB32, 0x102030, A8, 200, 0xAB102030, 0, 0, false, 0x00102030},
        {RGB32, A8, 0xFF, A8, 200, 0xAB102030, 0, 0, false, 0xAB102030},
        {RGB32, A8, 0xFF, A8, 255, 0xAB102030, 0, 1, false, 0xAB102030},
        {RGB32, A8, 0xFF, A8, 128, 0xAB102030, 0, 2, false, 0x00102030},
        {RGB32, RGB32, 0xFFFFFF, A8, 1, 0xAB102030, 0, 254, false, 0x00102030},
        {RGB32, ARGB4444, 0x8FFF, NONE, 0, 0x00000000, 0, 255, false, 0xFF878787},
        {RGB32, RGB32, 0xFFFFFF, RGB565, 0xFFFF, 0x12345678, 0, 255, false, 0x12345678},
        {RGB32, RGB565, 0xFFFF, ARGB32, 0xFF000000, 0x12345678, 0, 255, false, 0x12345678},
        {RGB32, A8, 0xFF, NONE, 0, 0x12345678, 0, 255, false, 0x12345678},
    };
    for (const Case& c : akCases)
    {
        // The table holds every target's cases, and each instantiation runs only its own.
        if (c.uiDst != GetParam())
            continue;
        Plane kTarget(m_pkScreen, c.uiDst, 4, 4);
        Plane kSource(m_pkScreen, c.uiSrc, 1, 1);
        // The sample plane exists even for NONE cases, though a null pointer is then passed.
        Plane kAlpha(m_pkScreen, c.uiAlpha == NONE ? A8 : c.uiAlpha, 1, 1);
        kSource.Set(0, 0, c.uiSource);
        kAlpha.Set(0, 0, c.uiSample);
        for (unsigned int y = 0; y < 4; ++y)
            for (unsigned int x = 0; x < 4; ++x)
                kTarget.Set(x, y, c.uiBefore);
        SetLoops(c.bLoops);
        kTarget.Get()->BlitAlpha(kSource.Get(), c.uiAlpha == NONE ? nullptr : kAlpha.Get(), 1, 1, 0, 0, 1, 1,
                                 c.uiFlags, static_cast<unsigned char>(c.g));
        EXPECT_EQ(c.uiAfter, kTarget.At(1, 1)) << std::hex << "source " << c.uiSource << " sample " << c.uiSample
                                               << " over " << c.uiBefore << std::dec << " g " << c.g << " loops "
                                               << c.bLoops;
        // The neighbour at (2, 1) must keep its value, so a write past the one-pixel rectangle is
        // caught.
        EXPECT_EQ(c.uiBefore, kTarget.At(2, 1));
    }
}

// An alpha bitmap that does not cover the clipped source area, sources of no class and
// bitmaps without pixel memory draw nothing and time nothing; an accepted call clipped
// to nothing is timed.
TEST_P(AlphaBlit, RefusalsDrawAndTimeNothing)
{
    Counters kCounters;
    Plane kTarget(m_pkScreen, GetParam(), 6, 4);
    kTarget.Noise(4);
    const std::vector<uint32_t> vBefore = kTarget.Snapshot();
    Plane kSource(m_pkScreen, RGB32, 6, 4);
    // kNarrow, 3 pixels wide, and kLow, 2 rows high, cannot cover the source area of 4 × 2 pixels
    // at (1, 1). kLow is also refused with rUDO_NOCLIP. kFits covers it.
    Plane kNarrow(m_pkScreen, A8, 3, 4), kLow(m_pkScreen, A8, 6, 2), kFits(m_pkScreen, A8, 6, 4);
    TestBitmap kType7(7, 6, 4, 2);
    // An RGB32 bitmap made with no screen and no pixel memory.
    rUDO_BitmapRGB32 kBare(nullptr, 6, 4, 1, nullptr);
    kTarget.Get()->BlitAlpha(kSource.Get(), kNarrow.Get(), 4, 2, 1, 1, 0, 0, 0, 255);
    kTarget.Get()->BlitAlpha(kSource.Get(), kLow.Get(), 4, 2, 1, 1, 0, 0, rUDO_NOCLIP, 128);
    kTarget.Get()->BlitAlpha(&kType7, kFits.Get(), 4, 2, 1, 1, 0, 0, 0, 255);
    kTarget.Get()->BlitAlpha(&kBare, kFits.Get(), 4, 2, 1, 1, 0, 0, 0, 255);
    kTarget.Get()->BlitAlpha(nullptr, kFits.Get(), 4, 2, 1, 1, 0, 0, 0, 255);
    // An RGB32 source supplies no samples of its own, so a null alpha bitmap refuses the call.
    kTarget.Get()->BlitAlpha(kSource.Get(), nullptr, 4, 2, 1, 1, 0, 0, 0, 255);
    EXPECT_EQ(vBefore, kTarget.Snapshot());
    // Refused calls leave every counter at zero.
    EXPECT_EQ(std::vector<unsigned int>(COUNTERS, 0u), kCounters.Samples());

    // Clipped to width 0 at the clip rectangle's edge: nothing drawn, one call timed.
    kTarget.Get()->SetCliprect(0, 0, 2, 3);
    // The destination x of 3 is past the clip's right edge at 2, so the width is 0. RGB32 with A8
    // samples is the weighted rule on every target, so one COUNTER_ALPHAINT sample is expected.
    kTarget.Get()->BlitAlpha(kSource.Get(), kFits.Get(), 4, 2, 1, 1, 3, 0, 0, 255);
    EXPECT_EQ(vBefore, kTarget.Snapshot());
    std::vector<unsigned int> vSamples(COUNTERS, 0u);
    vSamples[COUNTER_ALPHAINT] = 1;
    EXPECT_EQ(vSamples, kCounters.Samples());
}

// Run-length sources go to the run-length entry in the alpha-blit mode, with or without
// an alpha bitmap; an empty entry logs one error line and draws nothing.
TEST_P(AlphaBlit, RunLengthSourcesGoToTheirEntry)
{
    // The run-length entry slot of the target's format. The recorders below swap their own
    // functions into it.
    rUDO_RLEBlit_t* ppfnSlot = GetParam() == ARGB32     ? &rUDO_RLEBlit_ARGB32
                               : GetParam() == ARGB4444 ? &rUDO_RLEBlit_ARGB4444
                                                        : &rUDO_RLEBlit_RGB32;
    const std::string kClass = TargetName({GetParam(), 0});
    EmptyRunLengthImage kImage;
    // An RGB32RLE8 bitmap over the 48 bytes of the empty image.
    rUDO_Bitmap* pkRLE8 = m_pkScreen->CreateBoundedBitmap(rUDO_BITMAP_RGB32RLE8, 4, 4, 2, kImage.aubBytes, 48);
    ASSERT_NE(nullptr, pkRLE8);
    Plane kTarget(m_pkScreen, GetParam(), 6, 6);
    kTarget.Noise(5);
    const std::vector<uint32_t> vBefore = kTarget.Snapshot();
    Plane kRGB565(m_pkScreen, RGB565, 4, 4);
    {
        // Within this scope the slot holds a null entry, so the member must log and skip, and
        // leave the source unlocked.
        RunLengthRecorder kEmpty(*ppfnSlot, nullptr);
        LogLines kLog;
        kTarget.Get()->BlitAlpha(pkRLE8, nullptr, 4, 4, 0, 0, 1, 1, 0, 255);
        EXPECT_EQ(vBefore, kTarget.Snapshot());
        EXPECT_FALSE(pkRLE8->IsLocked());
        ASSERT_EQ(1u, kLog.m_vLines.size());
        EXPECT_EQ("ERROR: rUDO_Bitmap" + kClass + "::BlitAlpha: no run-length blit is installed; the image is not drawn.\n",
                  kLog.m_vLines[0]);
    }
    // From here on each call to the entry is recorded in g_vRunLengthCalls.
    RunLengthRecorder kRecorder(*ppfnSlot);
    g_pkRunLengthSource = pkRLE8;
    // A null alpha bitmap and an RGB565 one are both expected to give the same recorded call, so
    // the alpha bitmap does not reach the entry.
    for (rUDO_Bitmap* pkAlpha : {static_cast<rUDO_Bitmap*>(nullptr), kRGB565.Get()})
        for (int g : {255, 90})
        {
            g_vRunLengthCalls.clear();
            kTarget.Get()->BlitAlpha(pkRLE8, pkAlpha, 3, 2, 1, 1, 2, 2, rUDO_BLIT_COPYALPHA, static_cast<unsigned char>(g));
            ASSERT_EQ(1u, g_vRunLengthCalls.size());
            // The mode always carries the alpha-blit bit and adds the global-alpha bit only below
            // 255. The copy flag passed to BlitAlpha never appears in it.
            const unsigned int uiMode = rUDO_RLEBLIT_ALPHABLIT | (g == 255 ? 0 : rUDO_RLEBLIT_GLOBALALPHA);
            // The entry gets the whole 48-byte block with 8 code bits, the 3 × 2 rectangle from
            // (1, 1) to (2, 2), the global alpha and scale 1 in both directions.
            ExpectRunLengthCall({kImage.aubBytes, 48, 8, uiMode, kTarget.Get(), 3, 2, 1, 1, 2, 2,
                                 static_cast<unsigned char>(g), 1, 1, true},
                                g_vRunLengthCalls[0]);
            EXPECT_FALSE(pkRLE8->IsLocked());
        }
    // The bitmap made by CreateBoundedBitmap is given back through Release.
    pkRLE8->Release();
}
