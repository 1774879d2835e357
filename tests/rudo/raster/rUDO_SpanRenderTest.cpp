// The wide-line spans of the six span renderers in the five formats, rows and columns:
// worked spans with their weights written out, and random spans against a reference
// written plainly from the weight rules.

#include "tests/support/LineImage.h"
#include "tests/support/TestBitmap.h"

#include "rudo/raster/rUDO_LinePixels.h"
#include "rudo/raster/rUDO_SpanRender.h"
#include "rudo/rUDO_Tables.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <random>

namespace
{

using namespace LineImage;

// A sentinel weight: Check writes the colour narrowed to the format instead of blending.
const int STORE = -1; // a pixel that takes the colour word unblended

enum Form
{
    SPAN,  // no cap line
    EDGE1, // one cap line
    EDGE2  // two cap lines
};

// Every fx field is 16.16. fxDistance is the cap-line distance at fxStart, and fxStep its change
// per pixel. fxExtent is the gap to the second cap line, and fxOffset the way back to the
// unclipped start; Weights uses the offset only for EDGE2.
struct Span
{
    int iQuality; // 0 plain, 1 anti-aliased, 2 high quality
    Form eForm;
    int32_t fxRow, fxStart, fxEnd, fxDistance, fxStep, fxExtent, fxOffset;
};

const int32_t ONE = 0x10000;

// Truncates to 32 bits, so the reference's distances wrap as the renderers' int32 arithmetic
// would.
int32_t Wrap(int64_t v)
{
    return int32_t(uint32_t(uint64_t(v)));
}

int64_t Mod(int64_t v, int64_t m)
{
    return v - FloorDiv64(v, m) * m;
}

// Pixel index -> weight of one span, from the rules as they are written.
std::map<int64_t, int> Weights(const Span& k)
{
    std::map<int64_t, int> kOut;
    // i0 and i1 are the first and last pixel indices; fs and fe are the 8-bit fractions of start
    // and end. f is the start fraction in 32 steps and g the complement of the end fraction, both
    // indexing the filter table, with +32 for the outer tap. For start 10.25, fs = 64 and f = 8;
    // for end 13.5, fe = 128 and g = 15.
    const int64_t i0 = FloorDiv64(k.fxStart, ONE), i1 = FloorDiv64(k.fxEnd, ONE);
    const int fs = int(Mod(FloorDiv64(k.fxStart, 256), 256)), fe = int(Mod(FloorDiv64(k.fxEnd, 256), 256));
    const int f = int(Mod(FloorDiv64(k.fxStart, 2048), 32)), g = (255 - fe) / 8;
    const unsigned char* F = g_rUDO_ubFilter;
    const int64_t iOffset = k.eForm == EDGE2 ? k.fxOffset : 0;
    // Brings the given distance back to pixel i0's boundary, and for EDGE2 back by the offset.
    // Start 12.0, offset −2, step 0.5 gives iBack = −1, so d(12) = −0.75 + 1 = 0.25, weight 64.
    const int64_t iBack = FloorDiv64((Mod(k.fxStart, ONE) + iOffset) * k.fxStep, ONE);
    auto d = [&](int64_t i) { return Wrap(int64_t(k.fxDistance) - iBack + (i - i0) * k.fxStep); };
    // -2: not written
    auto cap1 = [&](int64_t i) {
        const int32_t v = d(i);
        return v <= 0 ? -2 : v < ONE ? v / 256 : 255;
    };
    // Also skips pixels past the second cap line (d2 < 0). A d2 of exactly 0 is written at weight
    // 0, and the first cap's ramp takes precedence over the second's.
    auto cap2 = [&](int64_t i) {
        const int32_t d1 = d(i), d2 = Wrap(int64_t(k.fxExtent) - d1);
        if (d1 <= 0 || d2 < 0)
            return -2;
        return d1 < ONE ? d1 / 256 : d2 < ONE ? d2 / 256 : 255;
    };
    // The written weight is the smaller of the cap weight and the side weight: start 10.875 gives
    // side 31 against cap 255.
    auto put = [&](int64_t i, int w, int side) {
        if (w != -2)
            kOut[i] = std::min(w, side);
    };
    // Plain quality stores every pixel from i0 to i1 unblended. EDGE1 keeps only pixels with d >
    // 0; EDGE2 keeps those with 0 < d ≤ extent.
    if (k.iQuality == 0)
    {
        for (int64_t i = i0; i <= i1; ++i)
        {
            const bool bIn = k.eForm == SPAN    ? true
                             : k.eForm == EDGE1 ? d(i) > 0
                                                : d(i) > 0 && int64_t(d(i)) <= k.fxExtent;
            if (bIn)
                kOut[i] = STORE;
        }
        return kOut;
    }
    // A span must cross a pixel boundary to draw anything. The first pixel weighs 255 − fs, the
    // last fe, and inner pixels 255, so 10.25 to 13.5 gives 191 and 128. EDGE2 leaves the last
    // pixel alone when the end sits exactly on a boundary.
    if (k.iQuality == 1 || k.eForm == EDGE2)
    {
        if (i1 <= i0)
            return kOut;
        for (int64_t i = i0; i <= i1; ++i)
        {
            const int side = i == i0 ? 255 - fs : i == i1 ? fe : 255;
            if (k.eForm == SPAN)
                kOut[i] = (i == i0 || i == i1) ? side : STORE;
            else if (k.eForm == EDGE1)
                put(i, cap1(i), side);
            else if (i < i1 || fe != 0)
                put(i, cap2(i), side);
        }
        return kOut;
    }
    // High quality lays two filter taps at each end: F[f + 32] and F[f] on the first two pixels,
    // and F[g] and F[g + 32] on i1 and one past it. The end pair appears only when the span
    // reaches i0 + 2.
    if (i1 < i0)
        return kOut;
    if (k.eForm == SPAN)
    {
        kOut[i0] = F[f + 32];
        if (i1 > i0)
            kOut[i0 + 1] = F[f];
        if (i1 >= i0 + 2)
        {
            for (int64_t i = i0 + 2; i < i1; ++i)
                kOut[i] = STORE;
            kOut[i1] = F[g];
            kOut[i1 + 1] = F[g + 32];
        }
        return kOut;
    }
    // The start pair is written even when the span ends inside its first pixel, each tap capped by
    // the distance ramp.
    put(i0, cap1(i0), F[f + 32]);
    put(i0 + 1, cap1(i0 + 1), F[f]);
    if (i1 >= i0 + 2)
    {
        for (int64_t i = i0 + 2; i < i1; ++i)
            put(i, cap1(i), 255);
        put(i1, cap1(i1), F[g]);
        put(i1 + 1, cap1(i1 + 1), F[g + 32]);
    }
    return kOut;
}

// Hands each form to its matching static renderer member with the span's fields.
template <class R>
void Render(rUDO_Bitmap* pk, const Span& k, typename R::Pixel c)
{
    switch (k.eForm)
    {
    case SPAN:
        return R::RenderSpan(pk, k.fxRow, k.fxStart, k.fxEnd, c);
    case EDGE1:
        return R::RenderSpan1Edge(pk, k.fxRow, k.fxStart, k.fxEnd, k.fxDistance, k.fxStep, c);
    case EDGE2:
        return R::RenderSpan2Edge(pk, k.fxRow, k.fxStart, k.fxEnd, k.fxDistance, k.fxStep, k.fxExtent, k.fxOffset,
                                  c);
    }
}

// Converts the colour to P's pixel once. The quality picks the plain, AA or HQAA renderer, and the
// orientation picks the vertical or horizontal one.
template <class P>
void RenderIn(rUDO_Bitmap* pk, const Span& k, bool bVertical, uint32_t uiColor)
{
    const typename P::Pixel c = P::FromWord(uiColor);
    if (k.iQuality == 0)
        bVertical ? Render<rUDO_VSpanRender<P> >(pk, k, c) : Render<rUDO_HSpanRender<P> >(pk, k, c);
    else if (k.iQuality == 1)
        bVertical ? Render<rUDO_VSpanRender_AA<P> >(pk, k, c) : Render<rUDO_HSpanRender_AA<P> >(pk, k, c);
    else
        bVertical ? Render<rUDO_VSpanRender_HQAA<P> >(pk, k, c) : Render<rUDO_HSpanRender_HQAA<P> >(pk, k, c);
}

// Any bitmap type not listed is drawn with the RGB32 pixel rules.
void RenderSpan(rUDO_Bitmap* pk, const Span& k, bool bVertical, uint32_t uiColor)
{
    switch (pk->GetType())
    {
    case rUDO_BITMAP_A8:
        return RenderIn<rUDO_LinePixelA8>(pk, k, bVertical, uiColor);
    case rUDO_BITMAP_ARGB32:
        return RenderIn<rUDO_LinePixelARGB32>(pk, k, bVertical, uiColor);
    case rUDO_BITMAP_ARGB4444:
        return RenderIn<rUDO_LinePixelARGB4444>(pk, k, bVertical, uiColor);
    case rUDO_BITMAP_RGB565:
        return RenderIn<rUDO_LinePixelRGB565>(pk, k, bVertical, uiColor);
    default:
        return RenderIn<rUDO_LinePixelRGB32>(pk, k, bVertical, uiColor);
    }
}

// Square, so both orientations fit. Random spans end by about pixel 37, leaving room for the HQ
// tap one past the end.
const int SIZE = 40;

class SpanRenderTest : public ::testing::Test
{
protected:
    // Draws the span on noise in every format, both ways round, and holds each result
    // to the image the weights make of the same noise.
    void Check(const Span& k, const std::map<int64_t, int>& rkWeights, const char* pcWhat)
    {
        const uint32_t uiColor = 0xC0E06030u;
        for (unsigned int uiType : auiTypes)
            for (bool bVertical : {false, true})
            {
                TestBitmap kBitmap(uiType, SIZE, SIZE, rUDO_BytesPerPixel(uiType));
                // Noise is made once per type and cached, so every span of a test is drawn over
                // the same background.
                auto kFound = m_kNoise.find(uiType);
                if (kFound == m_kNoise.end())
                {
                    Noise(&kBitmap, 7);
                    kFound = m_kNoise.emplace(uiType, Read(&kBitmap)).first;
                }
                Write(&kBitmap, kFound->second);
                Image kExpected = kFound->second;
                // Only the row's integer part places the span; its fraction does not enter the
                // reference.
                const int64_t iRow = FloorDiv64(k.fxRow, ONE);
                for (const auto& rkPixel : rkWeights)
                {
                    // Horizontal spans run along row iRow; vertical spans run down column iRow
                    // with the span index as y.
                    uint32_t& p = bVertical ? kExpected.At(int(iRow), int(rkPixel.first))
                                            : kExpected.At(int(rkPixel.first), int(iRow));
                    p = rkPixel.second == STORE ? Narrowed(uiType, uiColor)
                                                : BlendRef(uiType, p, uiColor, rkPixel.second);
                }
                RenderSpan(&kBitmap, k, bVertical, uiColor);
                // The whole image is compared, so stray writes off the span also fail.
                EXPECT_TRUE(kExpected.vPixels == Read(&kBitmap).vPixels)
                    << pcWhat << " type " << uiType << (bVertical ? " V" : " H");
            }
    }
    RudoLibraryGuard m_kLibrary; // fills the filter table
    std::map<unsigned int, Image> m_kNoise; // the same noise of each format for every span
};

// Truncates toward zero: 10.25 becomes 0xA4000.
int32_t Px(double d)
{
    return int32_t(d * ONE);
}

// The worked spans and the boundaries of the rules, with their weights written out.
TEST_F(SpanRenderTest, WorkedSpansAndBoundaries)
{
    const unsigned char* F = g_rUDO_ubFilter;
    // The start tap of an HQ span starting at .25 (f = 8, plus 32) that several cases below write
    // out.
    ASSERT_EQ(53, F[40]);
    struct Case
    {
        const char* pcWhat;
        Span kSpan;
        std::map<int64_t, int> kWeights;
    };
    const int32_t R = Px(5);
    // In the side-against-cap case, start 10.875 gives side weight 31 against a cap weight of 255,
    // and end 12.125 gives fe = 32.
    const Case akCases[] = {
        {"AA two edges: cap ramp, then side weights",
         {1, EDGE2, R, Px(10.25), Px(13.5), Px(0.5625), Px(0.25), Px(10), 0},
         {{10, 128}, {11, 192}, {12, 255}, {13, 128}}},
        {"HQ two edges draws as AA",
         {2, EDGE2, R, Px(10.25), Px(13.5), Px(0.5625), Px(0.25), Px(10), 0},
         {{10, 128}, {11, 192}, {12, 255}, {13, 128}}},
        {"HQ span: filter edges reach one pixel past the end",
         {2, SPAN, R, Px(10.25), Px(13.5), 0, 0, 0, 0},
         {{10, 53}, {11, 239}, {12, STORE}, {13, 204}, {14, 29}}},
        {"AA span", {1, SPAN, R, Px(10.25), Px(13.5), 0, 0, 0, 0}, {{10, 191}, {11, STORE}, {12, STORE}, {13, 128}}},
        {"plain span", {0, SPAN, R, Px(10.25), Px(13.5), 0, 0, 0, 0},
         {{10, STORE}, {11, STORE}, {12, STORE}, {13, STORE}}},
        {"ends in one pixel: plain writes it", {0, SPAN, R, Px(10.25), Px(10.75), 0, 0, 0, 0}, {{10, STORE}}},
        {"ends in one pixel: AA writes nothing", {1, SPAN, R, Px(10.25), Px(10.75), 0, 0, 0, 0}, {}},
        {"ends in one pixel: AA one edge writes nothing",
         {1, EDGE1, R, Px(10.25), Px(10.75), Px(3), Px(1), 0, 0}, {}},
        {"ends in one pixel: HQ span writes the first only", {2, SPAN, R, Px(10.25), Px(10.75), 0, 0, 0, 0},
         {{10, F[40]}}},
        {"ends in one pixel: HQ one edge writes the two start pixels",
         {2, EDGE1, R, Px(10.25), Px(10.75), Px(3), Px(1), 0, 0}, {{10, F[40]}, {11, F[8]}}},
        {"HQ one edge over two pixels: still the start pair only",
         {2, EDGE1, R, Px(10), Px(11.5), Px(3), Px(1), 0, 0}, {{10, F[32]}, {11, F[0]}}},
        {"end before start: nothing", {0, EDGE2, R, Px(12.5), Px(10.5), Px(3), Px(1), Px(9), 0}, {}},
        {"end before start: nothing in HQ", {2, EDGE1, R, Px(12.5), Px(10.5), Px(3), Px(1), 0, 0}, {}},
        {"one edge: not written up to the cap line",
         {1, EDGE1, R, Px(10), Px(14.5), Px(-1), Px(1), 0, 0}, {{12, 255}, {13, 255}, {14, 128}}},
        {"two edges: d1 exactly 0 skipped, d2 exactly 0 written at weight 0",
         {1, EDGE2, R, Px(10), Px(14.5), 0, Px(1), Px(3), 0}, {{11, 255}, {12, 255}, {13, 0}}},
        {"two edges: an end on a pixel boundary leaves the last pixel alone",
         {1, EDGE2, R, Px(10), Px(14), Px(1), Px(1), Px(20), 0}, {{10, 255}, {11, 255}, {12, 255}, {13, 255}}},
        {"two edges: the start offset takes d back to the unclipped start",
         {1, EDGE2, R, Px(12), Px(15.5), Px(-0.75), Px(0.5), Px(20), Px(-2)},
         {{12, 64}, {13, 192}, {14, 255}, {15, 128}}},
        {"plain two edges: 0 < d <= extent", {0, EDGE2, R, Px(10), Px(16), 0, Px(1), Px(4), 0},
         {{11, STORE}, {12, STORE}, {13, STORE}, {14, STORE}}},
        {"side weight against cap weight: the smaller",
         {1, EDGE1, R, Px(10.875), Px(12.125), Px(2), Px(1), 0, 0}, {{10, 31}, {11, 255}, {12, 32}}},
    };
    for (const Case& rk : akCases)
    {
        // Each written-out map checks the reference first, then the renderers are held to it.
        EXPECT_EQ(rk.kWeights, Weights(rk.kSpan)) << rk.pcWhat;
        Check(rk.kSpan, rk.kWeights, rk.pcWhat);
    }
}

// Random spans of every form and quality, fractions on and off pixel boundaries, cap
// lines anywhere, against the reference.
TEST_F(SpanRenderTest, RandomSpansMatchTheReference)
{
    std::mt19937 kRandom(1234);
    auto pick = [&](int lo, int hi) { return lo + int(kRandom() % unsigned(hi - lo + 1)); };
    auto frac = [&]() {
        // One time in three a boundary fraction (zero, one unit, half, just under one), otherwise
        // a uniform 16-bit fraction.
        static const int32_t aiEdges[] = {0, 1, 0x100, 0x7FFF, 0x8000, 0xFF00, 0xFFFF};
        return kRandom() % 3 == 0 ? aiEdges[kRandom() % 7] : int32_t(kRandom() & 0xFFFF);
    };
    for (int n = 0; n < 600; ++n)
    {
        Span k;
        // Quality cycles fastest and form next, so each of the nine pairings gets about 66 spans.
        k.iQuality = n % 3;
        k.eForm = Form((n / 3) % 3);
        k.fxRow = pick(0, SIZE - 1) * ONE + frac();
        k.fxStart = pick(2, 30) * ONE + frac();
        // The end may lie up to two pixels before the start, exercising the empty cases.
        k.fxEnd = k.fxStart + pick(-2, 6) * ONE + frac();
        k.fxDistance = pick(-3, 6) * ONE + frac();
        k.fxStep = pick(-1, 0) * ONE + frac();
        k.fxExtent = pick(0, 10) * ONE + frac();
        // A negative start offset, for EDGE2 spans only and about half the time.
        k.fxOffset = k.eForm == EDGE2 && kRandom() % 2 == 0 ? -(pick(0, 2) * ONE + frac()) : 0;
        Check(k, Weights(k), "random");
        // Stops at the first failing span after printing its fields, rather than piling up
        // failures.
        if (HasFailure())
        {
            ADD_FAILURE() << "quality " << k.iQuality << " form " << k.eForm << " row " << k.fxRow << " span "
                          << k.fxStart << ".." << k.fxEnd << " d " << k.fxDistance << " step " << k.fxStep
                          << " extent " << k.fxExtent << " offset " << k.fxOffset;
            return;
        }
    }
}

} // namespace
