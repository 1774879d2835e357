// The rotation set-up against worked geometry, and every rotation instance through the
// bitmaps' entry points against a per-pixel reference: the edge records walked row by
// row, u and v evaluated per pixel in closed form, each sample formed by the plain
// arithmetic of PixelReference.h.
#include "tests/support/FormatReference.h"
#include "tests/support/PixelReference.h"
#include "tests/support/TestBitmap.h"

#include "rudo/raster/rUDO_RotBlit.h"
#include "rudo/rUDO_RenderState.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

namespace
{
using PixelRef::ARGB;

// Single-precision π, so the quarter and half turns built from it are not exact multiples of π/2
// and their sines need not come out as exact zeros in float.
const float PI = 3.14159265358979f;
// The bilinear filter flag. It is passed as the flags of RotBlitCalc and of the entry points; zero
// selects nearest sampling.
const unsigned BIL = rUDO_BLIT_BILINEAR;

// Everything one RotBlitCalc call writes back: up to two left and two right edge records, how many
// of each are in use, the row the walk stops before, the per-pixel u and v steps in 16.16, and the
// call's result. The tests treat a result of 0 as nothing to draw and 1 as a set-up.
struct RotSetup
{
    rUDO_RotBlitEdgeLeft L[2];
    rUDO_RotBlitEdgeRight R[2];
    int iLeft, iRight, iEnd, fxDV, fxDU, iResult;
};

// Runs the set-up into a fresh value. It is zero-initialised, so edge slots beyond iLeft and
// iRight read as zero; ReferenceWalk only reads the slots below those counts.
RotSetup Calc(rUDO_Bitmap* pkDst, unsigned w, unsigned h, unsigned sx, unsigned sy, float cx, float cy, float a,
              unsigned flags, float kx, float ky, float pu, float pv)
{
    RotSetup k = {};
    k.iResult = rUDO_RotBlitParam::RotBlitCalc(pkDst, w, h, sx, sy, cx, cy, a, flags, kx, ky, pu, pv, k.L, k.R, k.iLeft,
                                               k.iRight, k.iEnd, k.fxDV, k.fxDU);
    return k;
}

// One in 16.16 fixed point.
const int FX = 65536;

// Worked geometry for a 100 x 50 rectangle about (400, 240) with its centre as pivot. At angle 0
// the sides lie at 400 ± 50, giving x = 350 and 450. The rows run from 240 - 25 = 215 up to, but
// not including, 265. u steps one source pixel per destination pixel and v does not move along a
// row.
TEST(RotBlitParam, CornersEdgesAndEndRowOfWorkedCases)
{
    TestBitmap kDst(rUDO_BITMAP_A8, 800, 480, 1);
    // angle 0: one edge a side from row 215, the first source row's lower border
    RotSetup k = Calc(&kDst, 100, 50, 0, 0, 400, 240, 0, 0, 1, 1, 0.5f, 0.5f);
    // All later checks read edge records, which mean nothing unless the set-up succeeded.
    ASSERT_EQ(1, k.iResult);
    EXPECT_EQ(1, k.iLeft);
    EXPECT_EQ(1, k.iRight);
    EXPECT_EQ(265, k.iEnd);
    EXPECT_EQ(FX, k.fxDU);
    EXPECT_EQ(0, k.fxDV);
    EXPECT_EQ(215, k.L[0].m_iFirstRow);
    EXPECT_EQ(215, k.R[0].m_iFirstRow);
    EXPECT_EQ(350 * FX, k.L[0].m_fxX);
    EXPECT_EQ(450 * FX, k.R[0].m_fxX);
    EXPECT_EQ(0, k.L[0].m_fxStepX);
    EXPECT_EQ(0, k.R[0].m_fxStepX);
    EXPECT_EQ(0, k.L[0].m_fxU);
    EXPECT_EQ(65535, k.L[0].m_fxV);
    // Each destination row down advances v by one whole source row at scale 1 and angle 0.
    EXPECT_EQ(FX, k.L[0].m_fxStepV);

    // 0.3 rad: the top vertex is the top-left corner, two edges a side
    k = Calc(&kDst, 100, 50, 0, 0, 400, 240, 0.3f, 0, 1, 1, 0.5f, 0.5f);
    // The corners lie at (±50, ±25) about the centre and are rotated by cos 0.955, sin 0.296.
    // Their y values come out at 201.3 (top-left), 230.9 (top-right), 249.1 (bottom-left) and
    // 278.7 (bottom-right). The first rows and the end row tested below are the floors of these.
    ASSERT_EQ(1, k.iResult);
    ASSERT_EQ(2, k.iLeft);
    ASSERT_EQ(2, k.iRight);
    EXPECT_EQ(201, k.L[0].m_iFirstRow);
    EXPECT_EQ(249, k.L[1].m_iFirstRow);
    EXPECT_EQ(201, k.R[0].m_iFirstRow);
    EXPECT_EQ(230, k.R[1].m_iFirstRow);
    EXPECT_EQ(278, k.iEnd);
    // The top-left corner's x is 400 - 50·0.955 + 25·0.296 ≈ 359.6. The tolerance leaves room for
    // the step down to the row border.
    EXPECT_NEAR(359.6, k.L[0].m_fxX / 65536.0, 0.6); // the top vertex, pre-stepped to its row's border

    // the quarter and half turns have edges of no height, which are not made
    for (float a : {PI / 2, -PI / 2, PI})
    {
        // Names the angle on failure, since the three angles share one set of assertions.
        SCOPED_TRACE(a);
        k = Calc(&kDst, 100, 50, 0, 0, 400, 240, a, 0, 1, 1, 0.5f, 0.5f);
        ASSERT_EQ(1, k.iResult);
        EXPECT_EQ(1, k.iLeft);
        EXPECT_EQ(1, k.iRight);
    }
    // S and C from the same single-precision functions: π gives S = 0, C = -65536
    k = Calc(&kDst, 100, 50, 0, 0, 400, 240, PI, 0, 1, 1, 0.5f, 0.5f);
    // cos π is -1, so u runs backwards one whole source pixel per destination pixel.
    EXPECT_EQ(-FX, k.fxDU);
    // If the float sine of PI scaled to 16.16 truncates to zero, fxDV must be exactly zero.
    // Otherwise the check compares fxDV with itself and passes, leaving that case unconstrained.
    EXPECT_EQ(int32_t(std::sin(PI) * 65536.0f) == 0 ? 0 : k.fxDV, k.fxDV);
}

TEST(RotBlitParam, ScaleGuardClipRowsAndBilinearOfOneColumn)
{
    TestBitmap kDst(rUDO_BITMAP_A8, 800, 480, 1);
    // The scale guard lies between 0.01 and 0.0101: the first is refused and the second accepted.
    // A negative scale is refused as well.
    EXPECT_EQ(0, Calc(&kDst, 100, 50, 0, 0, 400, 240, 0, 0, 0.01f, 1, 0.5f, 0.5f).iResult);
    EXPECT_EQ(1, Calc(&kDst, 100, 50, 0, 0, 400, 240, 0, 0, 0.0101f, 1, 0.5f, 0.5f).iResult);
    EXPECT_EQ(0, Calc(&kDst, 100, 50, 0, 0, 400, 240, 0, 0, 1, -2, 0.5f, 0.5f).iResult);
    // too large to be held in 16.16
    EXPECT_EQ(0, Calc(&kDst, 100, 50, 0, 0, 400, 240, 0, 0, 400, 1, 0.5f, 0.5f).iResult);
    EXPECT_EQ(0, Calc(&kDst, 100, 50, 0, 0, 40000, 240, 0, 0, 1, 1, 0.5f, 0.5f).iResult);

    // bilinear over one column: no u step at all
    RotSetup k = Calc(&kDst, 1, 50, 0, 0, 400, 240, 0.3f, BIL, 3, 1, 0.5f, 0.5f);
    ASSERT_EQ(1, k.iResult);
    EXPECT_EQ(0, k.fxDU);
    // Only the edges actually in use are checked.
    for (int i = 0; i < k.iLeft; ++i)
        EXPECT_EQ(0, k.L[i].m_fxStepU);

    // wholly above or below the clip rows, or an empty clip rectangle
    kDst.SetCliprect(0, 300, 799, 479);
    EXPECT_EQ(0, Calc(&kDst, 100, 50, 0, 0, 400, 240, 0.3f, 0, 1, 1, 0.5f, 0.5f).iResult);
    kDst.SetCliprect(0, 0, 799, 150);
    EXPECT_EQ(0, Calc(&kDst, 100, 50, 0, 0, 400, 240, 0.3f, 0, 1, 1, 0.5f, 0.5f).iResult);
    // An empty clip rectangle gives nothing to draw even for the plain angle-0 case.
    kDst.SetEmptyCliprect();
    EXPECT_EQ(0, Calc(&kDst, 100, 50, 0, 0, 400, 240, 0, 0, 1, 1, 0.5f, 0.5f).iResult);

    // starting above the clip top: every edge begins there, advanced by whole rows
    kDst.SetCliprect(0, 0, 799, 479);
    // The unclipped set-up used as the baseline for the clipped one.
    const RotSetup kFree = Calc(&kDst, 100, 50, 0, 0, 400, 240, 0.3f, 0, 1, 1, 0.5f, 0.5f);
    // The clip top of 220 lies inside the rectangle's rows, below its first row of 201.
    kDst.SetCliprect(0, 220, 799, 479);
    k = Calc(&kDst, 100, 50, 0, 0, 400, 240, 0.3f, 0, 1, 1, 0.5f, 0.5f);
    ASSERT_EQ(1, k.iResult);
    // Clipping the top does not move the end row.
    EXPECT_EQ(kFree.iEnd, k.iEnd);
    ASSERT_EQ(2, k.iLeft);
    EXPECT_EQ(220, k.L[0].m_iFirstRow);
    EXPECT_EQ(220, k.R[0].m_iFirstRow);
    // Both L[0] and R[0] begin at row 201 in the baseline, so the same count of 19 whole rows
    // applies to each. The clipped values must be the baseline values plus exactly 19 steps.
    const int n = 220 - kFree.L[0].m_iFirstRow;
    EXPECT_EQ(kFree.L[0].m_fxX + n * kFree.L[0].m_fxStepX, k.L[0].m_fxX);
    EXPECT_EQ(kFree.L[0].m_fxU + n * kFree.L[0].m_fxStepU, k.L[0].m_fxU);
    EXPECT_EQ(kFree.L[0].m_fxV + n * kFree.L[0].m_fxStepV, k.L[0].m_fxV);
    EXPECT_EQ(kFree.R[0].m_fxX + n * kFree.R[0].m_fxStepX, k.R[0].m_fxX);
}

// ---- The reference walk ----

struct Visit
{
    int x, y;
    int32_t u, v;
};

// Reduces a 64-bit value to its low 32 bits read as signed. Sums the reference forms in 64 bits
// therefore wrap the way 32-bit two's-complement sums do.
int32_t Low(int64_t v)
{
    return int32_t(uint32_t(uint64_t(v)));
}

// Floor division by 65536, i.e. taking the integer part of a 16.16 value, written without shifting
// a negative number. For example, -1 gives -1, -65536 gives -1 and -65537 gives -2.
int64_t FloorShift(int64_t v)
{
    return v >= 0 ? v / 65536 : -((-v + 65535) / 65536);
}

// The pixels drawn and where each samples: on row Y the current edge of each chain is
// the last one that has begun, its values its first row's plus whole steps; the first
// pixel samples at the left edge (advanced by whole pixels to the clip left), pixel X
// after it at that position plus the step cut by the edge's fraction plus whole steps.
std::vector<Visit> ReferenceWalk(const RotSetup& k, const int* clip)
{
    std::vector<Visit> v;
    // A refused set-up draws nothing, so an empty list is expected.
    if (k.iResult == 0)
        return v;
    // The walk starts at R[0]'s first row, the topmost row of the set-up, and stops before iEnd.
    for (int Y = k.R[0].m_iFirstRow; Y < k.iEnd; ++Y)
    {
        // -1 marks a chain with no edge begun yet on this row. Its x, u and v then stay at zero.
        int l = -1, r = -1;
        for (int i = 0; i < k.iLeft; ++i)
            if (k.L[i].m_iFirstRow <= Y)
                l = i;
        for (int i = 0; i < k.iRight; ++i)
            if (k.R[i].m_iFirstRow <= Y)
                r = i;
        // Edge values are formed in 64 bits from the first row's values plus n whole steps, then
        // wrapped to 32 bits.
        int64_t lx = 0, lu = 0, lv = 0, rx = 0;
        if (l >= 0)
        {
            const int64_t n = Y - k.L[l].m_iFirstRow;
            lx = Low(k.L[l].m_fxX + n * k.L[l].m_fxStepX);
            lu = Low(k.L[l].m_fxU + n * k.L[l].m_fxStepU);
            lv = Low(k.L[l].m_fxV + n * k.L[l].m_fxStepV);
        }
        if (r >= 0)
            rx = Low(k.R[r].m_fxX + int64_t(Y - k.R[r].m_iFirstRow) * k.R[r].m_fxStepX);
        // The span covers pixels from the floor of the left x up to, but not including, the floor
        // of the right x. For example, lx = 350.0 and rx = 450.0 draw columns 350 to 449.
        const int xl = int(FloorShift(lx)), xr = int(FloorShift(rx));
        // Rows whose span misses the clip columns [clip[0], clip[2]] entirely draw nothing.
        if (!(xl < clip[2] + 1 && clip[0] < xr))
            continue;
        const int xs = std::max(xl, clip[0]), xe = std::min(xr, clip[2] + 1);
        // n0 counts the whole pixels skipped to reach the clip left. The first sample is advanced
        // by exactly that many steps.
        const int64_t n0 = xs - xl;
        const int64_t u0 = lu + n0 * k.fxDU, v0 = lv + n0 * k.fxDV;
        v.push_back({xs, Y, Low(u0), Low(v0)});
        // rest is the part of a pixel from the left edge's x to the next pixel border. For
        // example, a fraction of 0x4000 gives rest = 0xC000, so with fxDU = 65536 the second pixel
        // samples 49152 past the first. A zero fraction gives a full step. The fraction is always
        // the edge's own, even when the span was cut at the clip left.
        const int64_t rest = 65536 - (lx & 65535);
        for (int X = xs + 1; X < xe; ++X)
            v.push_back({X, Y, Low(u0 + FloorShift(k.fxDU * rest) + int64_t(X - xs - 1) * k.fxDU),
                         Low(v0 + FloorShift(k.fxDV * rest) + int64_t(X - xs - 1) * k.fxDV)});
    }
    return v;
}

using namespace FormatRef;

// ---- The cases ----

enum Entry
{
    // Which bitmap entry point a case calls: RotBlit, RotBlitAlpha, RotBlitColor or RotBlit2Color,
    // in the order of the switch in the main test.
    E_ROT,
    E_ALPHA,
    E_COLOR,
    E_2COLOR
};

// Which rule Expect uses to form a pixel.
enum Kind
{
    K_SAME,  // same-format copy (RGB32 made opaque onto formats with alpha)
    K_CONV,  // converted, with the alpha it carries
    K_ALPHA, // by an alpha bitmap
    K_COLOR, // coverage mask in a colour
    K_2COLOR // two-colour mask
};

// Kept outside FmtId's values, so iAlphaFmt can hold either a format or this marker.
const unsigned OWN = 99; // the source is its own alpha bitmap (none passed)

// One instance of the blit. eDst names the pixel rules Expect applies, which can differ from the
// bitmap actually written, uiDstType; the ARGB4444 cases onto RGB32 are checked by ARGB32 rules.
// bKey adds the colour-key flag.
struct Case
{
    const char* pcName;
    Entry eEntry;
    Kind eKind;
    FmtId eSrc;
    FmtId eDst;         // the pixel rules written by
    unsigned uiDstType; // the bitmap written to
    int iAlphaFmt;      // -1 none, a FmtId, or OWN
    bool bKey;
};

// The colours painted by the mask cases. PaintColor converts them to the destination's rules
// before Expect blends them.
const uint32_t COLOR = 0x90C04A21, COLOR2 = 0x3FE7A4C8;

const Case kCases[] = {
    {"A8 onto A8", E_ROT, K_SAME, F_A8, F_A8, rUDO_BITMAP_A8, -1, false},
    {"RGB32 onto A8", E_ROT, K_CONV, F_RGB32, F_A8, rUDO_BITMAP_A8, -1, false},
    {"RGB32 onto ARGB32", E_ROT, K_SAME, F_RGB32, F_ARGB32, rUDO_BITMAP_ARGB32, -1, false},
    {"RGB32 onto ARGB32, key", E_ROT, K_SAME, F_RGB32, F_ARGB32, rUDO_BITMAP_ARGB32, -1, true},
    {"ARGB32 onto ARGB32", E_ROT, K_CONV, F_ARGB32, F_ARGB32, rUDO_BITMAP_ARGB32, -1, false},
    {"A8 onto ARGB32", E_ROT, K_CONV, F_A8, F_ARGB32, rUDO_BITMAP_ARGB32, -1, false},
    {"RGB32 onto ARGB4444, key", E_ROT, K_SAME, F_RGB32, F_ARGB4444, rUDO_BITMAP_ARGB4444, -1, true},
    {"ARGB32 onto ARGB4444", E_ROT, K_CONV, F_ARGB32, F_ARGB4444, rUDO_BITMAP_ARGB4444, -1, false},
    {"A8 onto ARGB4444", E_ROT, K_CONV, F_A8, F_ARGB4444, rUDO_BITMAP_ARGB4444, -1, false},
    {"RGB32 onto RGB32", E_ROT, K_SAME, F_RGB32, F_RGB32, rUDO_BITMAP_RGB32, -1, false},
    {"RGB32 onto RGB32, key", E_ROT, K_CONV, F_RGB32, F_RGB32, rUDO_BITMAP_RGB32, -1, true},
    {"ARGB32 onto RGB32", E_ROT, K_CONV, F_ARGB32, F_RGB32, rUDO_BITMAP_RGB32, -1, false},
    {"A8 onto RGB32", E_ROT, K_CONV, F_A8, F_RGB32, rUDO_BITMAP_RGB32, -1, false},
    {"ARGB4444 onto RGB32 by ARGB32 rules", E_ROT, K_CONV, F_ARGB4444, F_ARGB32, rUDO_BITMAP_RGB32, -1, false},
    {"RGB565 onto RGB565", E_ROT, K_SAME, F_RGB565, F_RGB565, rUDO_BITMAP_RGB565, -1, false},
    {"RGB565 onto RGB565, key", E_ROT, K_SAME, F_RGB565, F_RGB565, rUDO_BITMAP_RGB565, -1, true},
    {"RGB32 onto RGB565", E_ROT, K_CONV, F_RGB32, F_RGB565, rUDO_BITMAP_RGB565, -1, false},
    {"ARGB32 onto RGB565", E_ROT, K_CONV, F_ARGB32, F_RGB565, rUDO_BITMAP_RGB565, -1, false},
    {"ARGB4444 onto RGB565", E_ROT, K_CONV, F_ARGB4444, F_RGB565, rUDO_BITMAP_RGB565, -1, false},
    {"A8 onto RGB565", E_ROT, K_CONV, F_A8, F_RGB565, rUDO_BITMAP_RGB565, -1, false},
    {"A5_2 onto RGB565", E_ROT, K_CONV, F_A5_2, F_RGB565, rUDO_BITMAP_RGB565, -1, false},

    {"A8 alpha: RGB32 onto A8", E_ALPHA, K_ALPHA, F_RGB32, F_A8, rUDO_BITMAP_A8, F_A8, false},
    {"A8 alpha: A8 onto A8", E_ALPHA, K_ALPHA, F_A8, F_A8, rUDO_BITMAP_A8, F_A8, false},
    {"A8 alpha: RGB32 onto ARGB32", E_ALPHA, K_ALPHA, F_RGB32, F_ARGB32, rUDO_BITMAP_ARGB32, F_A8, false},
    {"ARGB32 alpha: RGB32 onto ARGB32", E_ALPHA, K_ALPHA, F_RGB32, F_ARGB32, rUDO_BITMAP_ARGB32, F_ARGB32, false},
    {"ARGB32 alpha: A8 onto ARGB32", E_ALPHA, K_ALPHA, F_A8, F_ARGB32, rUDO_BITMAP_ARGB32, F_ARGB32, false},
    {"A8 alpha: RGB565 onto ARGB32", E_ALPHA, K_ALPHA, F_RGB565, F_ARGB32, rUDO_BITMAP_ARGB32, F_A8, false},
    {"A8 alpha: RGB32 onto ARGB4444", E_ALPHA, K_ALPHA, F_RGB32, F_ARGB4444, rUDO_BITMAP_ARGB4444, F_A8, false},
    {"ARGB32 alpha: RGB565 onto ARGB4444", E_ALPHA, K_ALPHA, F_RGB565, F_ARGB4444, rUDO_BITMAP_ARGB4444, F_ARGB32,
     false},
    {"ARGB32 alpha: RGB32 onto RGB32", E_ALPHA, K_ALPHA, F_RGB32, F_RGB32, rUDO_BITMAP_RGB32, F_ARGB32, false},
    {"own alpha: ARGB32 onto RGB32", E_ALPHA, K_ALPHA, F_ARGB32, F_RGB32, rUDO_BITMAP_RGB32, OWN, false},
    {"A8 alpha: A8 onto RGB32", E_ALPHA, K_ALPHA, F_A8, F_RGB32, rUDO_BITMAP_RGB32, F_A8, false},
    {"A8 alpha: RGB565 onto RGB32", E_ALPHA, K_ALPHA, F_RGB565, F_RGB32, rUDO_BITMAP_RGB32, F_A8, false},
    {"own alpha: ARGB4444 onto RGB32 by ARGB32 rules", E_ALPHA, K_ALPHA, F_ARGB4444, F_ARGB32, rUDO_BITMAP_RGB32, OWN,
     false},
    {"A8 alpha: RGB32 onto RGB565", E_ALPHA, K_ALPHA, F_RGB32, F_RGB565, rUDO_BITMAP_RGB565, F_A8, false},
    {"own alpha: ARGB32 onto RGB565", E_ALPHA, K_ALPHA, F_ARGB32, F_RGB565, rUDO_BITMAP_RGB565, OWN, false},
    {"A8 alpha: A8 onto RGB565", E_ALPHA, K_ALPHA, F_A8, F_RGB565, rUDO_BITMAP_RGB565, F_A8, false},
    {"A8 alpha: RGB565 onto RGB565", E_ALPHA, K_ALPHA, F_RGB565, F_RGB565, rUDO_BITMAP_RGB565, F_A8, false},
    {"own alpha: ARGB4444 onto RGB565", E_ALPHA, K_ALPHA, F_ARGB4444, F_RGB565, rUDO_BITMAP_RGB565, OWN, false},

    {"A8 mask onto A8", E_COLOR, K_COLOR, F_A8, F_A8, rUDO_BITMAP_A8, -1, false},
    {"A8 mask onto RGB565", E_COLOR, K_COLOR, F_A8, F_RGB565, rUDO_BITMAP_RGB565, -1, false},
    {"A8 mask onto ARGB32", E_COLOR, K_COLOR, F_A8, F_ARGB32, rUDO_BITMAP_ARGB32, -1, false},
    {"ARGB32 mask onto ARGB32", E_COLOR, K_COLOR, F_ARGB32, F_ARGB32, rUDO_BITMAP_ARGB32, -1, false},
    {"A8 mask onto RGB32", E_COLOR, K_COLOR, F_A8, F_RGB32, rUDO_BITMAP_RGB32, -1, false},
    {"ARGB32 mask onto RGB32", E_COLOR, K_COLOR, F_ARGB32, F_RGB32, rUDO_BITMAP_RGB32, -1, false},
    {"A8 mask onto ARGB4444", E_COLOR, K_COLOR, F_A8, F_ARGB4444, rUDO_BITMAP_ARGB4444, -1, false},
    {"ARGB32 mask onto ARGB4444", E_COLOR, K_COLOR, F_ARGB32, F_ARGB4444, rUDO_BITMAP_ARGB4444, -1, false},

    {"two-colour mask onto A8", E_2COLOR, K_2COLOR, F_A8, F_A8, rUDO_BITMAP_A8, -1, false},
    {"two-colour mask onto RGB565", E_2COLOR, K_2COLOR, F_A8, F_RGB565, rUDO_BITMAP_RGB565, -1, false},
};

// What a pixel becomes, or false when it is left alone; p holds the source's 2×2 block
// (right, below, below right), a the alpha bitmap's.
bool Expect(const Case& c, uint32_t d, const uint32_t* p, const uint32_t* a, bool bBil, int fu, int fv, int G,
            uint32_t uiKey, uint32_t& rOut)
{
    const FmtId D = c.eDst;
    switch (c.eKind)
    {
    case K_SAME:
    case K_CONV:
    {
        const uint32_t s = Sample(c.eSrc, p, bBil, fu, fv);
        // An RGB565 sample is compared with the key over all 16 bits; any other sample over its
        // low 24 bits, so alpha bytes never affect keying.
        if (c.bKey && (c.eSrc == F_RGB565 ? s == uiKey : (s & 0xFFFFFF) == uiKey))
            return false;
        // Only a same-format K_SAME copy writes the raw sample. Every other case goes through the
        // wide form and back to the destination's rules.
        const bool bAsIs = c.eKind == K_SAME && c.eSrc == D;
        const uint32_t conv = bAsIs ? s : Narrow(D, Wide(c.eSrc, s));
        // At full global alpha the converted sample replaces the pixel; below it, BlendSample
        // mixes it into d.
        rOut = G == 255 ? conv : BlendSample(D, d, conv, G);
        return true;
    }
    case K_ALPHA:
    {
        // The OWN marker reads coverage from the source's own pixels in its own format; otherwise
        // the separate alpha bitmap's format is used.
        const FmtId A = c.iAlphaFmt == int(OWN) ? c.eSrc : FmtId(c.iAlphaFmt);
        const int iA = Coverage(A, Sample(A, a, bBil, fu, fv));
        // The coverage is scaled by global alpha through Div255, unless that alpha is 255. This
        // path always writes, even at zero weight.
        const int w = G == 255 ? iA : PixelRef::Div255(iA * G);
        rOut = BlendPlain(D, d, Narrow(D, Wide(c.eSrc, Sample(c.eSrc, p, bBil, fu, fv))), w);
        return true;
    }
    case K_COLOR:
    {
        const int m = Coverage(c.eSrc, Sample(c.eSrc, p, bBil, fu, fv));
        const int w = G == 255 ? m : PixelRef::Div255(m * G);
        // A zero weight leaves the pixel alone, which differs from the alpha path.
        if (w == 0)
            return false;
        rOut = BlendPlain(D, d, PaintColor(D, COLOR), w);
        return true;
    }
    default:
    {
        // The two-colour rule decides for itself whether a pixel is written.
        return TwoColorPaint(D, d, p, bBil, fu, fv, G, PaintColor(D, COLOR), PaintColor(D, COLOR2), rOut);
    }
    }
}

// One placement: angle, scales, pivot as a fraction of the rectangle, centre in the destination,
// source rectangle size and origin, and clip rectangle.
struct Geometry
{
    const char* pcName;
    float fAngle, fScaleX, fScaleY, fPivotU, fPivotV, fCenterX, fCenterY;
    unsigned w, h, sx, sy;
    // Left, top, right, bottom, inclusive, as SetCliprect takes them.
    int clip[4]; // of the 24 x 20 destination
};

const Geometry kGeometries[] = {
    {"quarter turn", PI / 2, 1, 1, 0.5f, 0.5f, 12, 10, 7, 5, 1, 2, {0, 0, 23, 19}},
    {"quarter turn back", -PI / 2, 2, 1, 0.5f, 0.5f, 12, 10, 5, 6, 0, 1, {0, 0, 23, 19}},
    {"half turn", PI, 1, 2, 0.25f, 0.5f, 11, 9, 6, 4, 2, 0, {0, 0, 23, 19}},
    {"angle 0, scaled about a fractional centre", 0, 1.7f, 1.3f, 0.5f, 0.5f, 11.3f, 9.6f, 6, 5, 0, 1, {0, 0, 23, 19}},
    {"30 degrees enlarged", 0.5236f, 2.1f, 1.6f, 0.3f, 0.6f, 12.2f, 9.7f, 6, 5, 1, 0, {0, 0, 23, 19}},
    {"2.5 rad shrunk", 2.5f, 0.8f, 0.9f, 0.5f, 0.5f, 12, 10, 13, 11, 0, 0, {0, 0, 23, 19}},
    {"-2 rad clipped on every edge", -2.0f, 3, 3, 0.5f, 0.5f, 12, 10, 6, 5, 0, 0, {3, 2, 20, 16}},
    {"beyond the bitmap on every side", 0.9f, 5, 5, 0.5f, 0.5f, 12, 10, 6, 5, 1, 1, {0, 0, 23, 19}},
};

// A fixture whose screen is an RGB565 24 x 20 surface; m_pkScreen creates every other bitmap the
// tests draw into.
class RotBlitReference : public ScreenFixture<rUDO_BITMAP_RGB565, 24, 20>
{
protected:
    // A bitmap of the type filled with random pixels (a type-8 mask is a test bitmap).
    rUDO_Bitmap* Random(FmtId f, unsigned uiType, unsigned w, unsigned h)
    {
        // A5_2 masks are built as type-8 test bitmaps; every other format comes from the screen.
        rUDO_Bitmap* pk = f == F_A5_2 ? new TestBitmap(8, w, h, 1) : m_pkScreen->CreateBitmap(uiType, w, h, 0, nullptr);
        for (unsigned y = 0; y < h; ++y)
            for (unsigned x = 0; x < w; ++x)
                PutPixel(pk, x, y, Bytes(f), uint32_t(m_kRandom()));
        return pk;
    }

    // The 2×2 block at a sample position, (0, 0) for a negative one; positions are held
    // off the bitmap's last column and row (the last two for bilinear sampling).
    static void Block(rUDO_Bitmap* pk, int iBytes, int32_t u, int32_t v, bool bBil, uint32_t* p)
    {
        int x = 0, y = 0;
        if (u >= 0 && v >= 0)
        {
            x = std::min(int(u >> 16), int(pk->GetWidth()) - (bBil ? 2 : 1));
            y = std::min(int(v >> 16), int(pk->GetHeight()) - (bBil ? 2 : 1));
        }
        p[0] = GetPixel(pk, unsigned(x), unsigned(y), iBytes);
        if (!bBil)
            return;
        p[1] = GetPixel(pk, unsigned(x + 1), unsigned(y), iBytes);
        p[2] = GetPixel(pk, unsigned(x), unsigned(y + 1), iBytes);
        p[3] = GetPixel(pk, unsigned(x + 1), unsigned(y + 1), iBytes);
    }

    // A fixed seed makes every run repeat. One generator feeds the sources, the alpha bitmaps and
    // each destination fill in order, so reordering the calls changes every pixel drawn.
    std::mt19937 m_kRandom{44};
};

// Every instance through its entry point, on sources exactly as large as their
// rectangle's far corner, every geometry, nearest and bilinear, four global alphas.
TEST_F(RotBlitReference, EveryInstanceMatchesTheReferencePixelForPixel)
{
    for (const Case& c : kCases)
        for (const Geometry& g : kGeometries)
        {
            // An RGB32 bitmap is written 4 bytes a pixel even when the case checks it by ARGB32
            // rules.
            const int iSrcBytes = Bytes(c.eSrc), iDstBytes = c.uiDstType == rUDO_BITMAP_RGB32 ? 4 : Bytes(c.eDst);
            // The source is exactly as large as the rectangle's far corner, so samples at the
            // right and bottom depend on Block's clamping.
            rUDO_Bitmap* pkSrc = Random(c.eSrc, TypeOf(c.eSrc), g.sx + g.w, g.sy + g.h);
            rUDO_Bitmap* pkAlpha = nullptr;
            if (c.iAlphaFmt >= 0 && c.iAlphaFmt != int(OWN))
                pkAlpha = Random(FmtId(c.iAlphaFmt), TypeOf(FmtId(c.iAlphaFmt)), g.sx + g.w, g.sy + g.h);
            rUDO_Bitmap* pkDst = m_pkScreen->CreateBitmap(c.uiDstType, 24, 20, 0, nullptr);
            ASSERT_TRUE(pkSrc != nullptr && pkDst != nullptr);
            pkDst->SetCliprect(unsigned(g.clip[0]), unsigned(g.clip[1]), unsigned(g.clip[2]), unsigned(g.clip[3]));
            // a key that recurs in the rectangle
            const uint32_t uiKey = GetPixel(pkSrc, g.sx, g.sy, iSrcBytes) & (c.eSrc == F_RGB565 ? 0xFFFFu : 0xFFFFFFu);
            for (unsigned y = g.sy; y < g.sy + g.h; y += 2)
                PutPixel(pkSrc, g.sx + g.w - 1, y, iSrcBytes, uiKey);
            // The plane Block reads coverage from: the source itself for OWN, the alpha bitmap
            // otherwise, or none.
            rUDO_Bitmap* pkPlane = c.iAlphaFmt == int(OWN) ? pkSrc : pkAlpha;
            const int iAlphaBytes =
                pkPlane != nullptr ? Bytes(c.iAlphaFmt == int(OWN) ? c.eSrc : FmtId(c.iAlphaFmt)) : 0;
            for (unsigned uiFilter : {0u, BIL})
                for (int G : {255, 254, 128, 0})
                {
                    SCOPED_TRACE(::testing::Message()
                                 << c.pcName << ", " << g.pcName << ", filter " << uiFilter << ", alpha " << G);
                    std::vector<uint32_t> vBefore(24 * 20), vExpected;
                    for (unsigned i = 0; i < vBefore.size(); ++i)
                    {
                        // Each pass refills the destination with random pixels masked to its
                        // width. This is 4 bytes for any 4-byte bitmap, so blends are checked
                        // against varied backgrounds.
                        vBefore[i] = uint32_t(m_kRandom()) & (iDstBytes == 4 ? 0xFFFFFFFFu : (1u << 8 * iDstBytes) - 1);
                        PutPixel(pkDst, i % 24, i / 24, iDstBytes, vBefore[i]);
                    }
                    vExpected = vBefore;
                    const unsigned uiFlags = uiFilter | (c.bKey ? rUDO_BLIT_COLORKEY : 0u);
                    // Only the filter bits go to the set-up; the key flag is added to the entry
                    // point's flags alone.
                    const RotSetup k = Calc(pkDst, g.w, g.h, g.sx, g.sy, g.fCenterX, g.fCenterY, g.fAngle, uiFilter,
                                            g.fScaleX, g.fScaleY, g.fPivotU, g.fPivotV);
                    const bool bBil = uiFilter != 0;
                    // The expectation is built pixel by pixel before the entry point runs. Each
                    // blend therefore reads the random background, not a pixel the blit already
                    // wrote.
                    for (const Visit& kV : ReferenceWalk(k, g.clip))
                    {
                        uint32_t p[4] = {}, a[4] = {};
                        Block(pkSrc, iSrcBytes, kV.u, kV.v, bBil, p);
                        if (pkPlane != nullptr)
                            Block(pkPlane, iAlphaBytes, kV.u, kV.v, bBil, a);
                        uint32_t& d = vExpected[size_t(kV.y) * 24 + size_t(kV.x)];
                        uint32_t uiOut;
                        // The bilinear fractions are the top 8 bits of each 16.16 fraction, bits 8
                        // to 15.
                        if (Expect(c, d, p, a, bBil, (kV.u >> 8) & 255, (kV.v >> 8) & 255, G, uiKey, uiOut))
                            d = uiOut;
                    }
                    const unsigned char ubG = static_cast<unsigned char>(G);
                    switch (c.eEntry)
                    {
                    case E_ROT:
                        pkDst->RotBlit(pkSrc, g.w, g.h, g.sx, g.sy, g.fCenterX, g.fCenterY, g.fAngle, uiFlags,
                                       g.fScaleX, g.fScaleY, g.fPivotU, g.fPivotV, ubG, uiKey);
                        break;
                    case E_ALPHA:
                        pkDst->RotBlitAlpha(pkSrc, pkAlpha, g.w, g.h, g.sx, g.sy, g.fCenterX, g.fCenterY, g.fAngle,
                                            uiFlags, g.fScaleX, g.fScaleY, g.fPivotU, g.fPivotV, ubG);
                        break;
                    case E_COLOR:
                        pkDst->RotBlitColor(pkSrc, g.w, g.h, g.sx, g.sy, g.fCenterX, g.fCenterY,
                                            c.eDst == F_ARGB4444 ? COLOR : PaintColor(c.eDst, COLOR), g.fAngle, uiFlags,
                                            g.fScaleX, g.fScaleY, g.fPivotU, g.fPivotV, ubG);
                        break;
                    case E_2COLOR:
                        pkDst->RotBlit2Color(pkSrc, g.w, g.h, g.sx, g.sy, g.fCenterX, g.fCenterY, COLOR, COLOR2,
                                             g.fAngle, uiFlags, g.fScaleX, g.fScaleY, g.fPivotU, g.fPivotV, ubG);
                        break;
                    }
                    // Every pixel of the 24 x 20 destination is compared with the expectation, so
                    // a write outside the walked pixels also fails the test.
                    ASSERT_TRUE(SamePixels(pkDst, iDstBytes, 24, vExpected, vBefore));
                }
            pkSrc->Release();
            if (pkAlpha != nullptr)
                pkAlpha->Release();
            pkDst->Release();
        }
}

// Angle 0 at scale 1 about an integer centre with the pivot at the top-left corner:
// exactly a copy of the rectangle, and nothing else.
TEST_F(RotBlitReference, AngleZeroAtScaleOneIsAnExactCopy)
{
    rUDO_Bitmap* pkSrc = Random(F_RGB565, rUDO_BITMAP_RGB565, 9, 8);
    rUDO_Bitmap* pkDst = m_pkScreen->CreateBitmap(rUDO_BITMAP_RGB565, 24, 20, 0, nullptr);
    for (unsigned uiFilter : {0u, BIL})
    {
        // The fill is repeated for each filter, so the bilinear pass starts from the same
        // background.
        for (unsigned i = 0; i < 24 * 20; ++i)
            PutPixel(pkDst, i % 24, i / 24, 2, 0x1234);
        pkDst->RotBlit(pkSrc, 6, 5, 2, 3, 7, 4, 0.0f, uiFilter, 1, 1, 0, 0, 255, 0);
        for (unsigned y = 0; y < 20; ++y)
            for (unsigned x = 0; x < 24; ++x)
            {
                const bool bInside = x >= 7 && x < 13 && y >= 4 && y < 9;
                const uint32_t uiWant = bInside ? GetPixel(pkSrc, x - 7 + 2, y - 4 + 3, 2) : 0x1234;
                if (uiFilter == 0)
                {
                    ASSERT_EQ(uiWant, GetPixel(pkDst, x, y, 2)) << x << ", " << y;
                }
                else if (!bInside) // bilinear spreads the rectangle over one pixel less
                {
                    ASSERT_EQ(0x1234u, GetPixel(pkDst, x, y, 2)) << x << ", " << y;
                }
            }
    }
    pkSrc->Release();
    pkDst->Release();
}

// Calls the entry points refuse, and the ones they draw without the colour key.
TEST_F(RotBlitReference, RoutesThatDrawNothingAndKeysThatAreNotApplied)
{
    // One call expected to draw nothing, or to draw all 16 pixels of the 4 x 4 source while
    // ignoring the key.
    struct Route
    {
        const char* pcName;
        unsigned uiDst, uiSrc;
        // iAlpha picks the alpha bitmap: none, the 3 x 4 A8 bitmap that is one column narrower
        // than the rectangle, or a 4 x 4 bitmap of that type.
        int iAlpha; // -1 none, 0 too small an A8 bitmap, else a type
        Entry eEntry;
        unsigned uiFlags;
        // The width requested from the 4-wide source. A width of 5 reaches past it.
        unsigned uiSrcW; // 4 inside the 4 x 4 source
        bool bDraws;
    };
    const unsigned K = rUDO_BLIT_COLORKEY;
    const Route kRoutes[] = {
        {"run-length source", rUDO_BITMAP_ARGB32, rUDO_BITMAP_RGB32RLE8, -1, E_ROT, 0, 4, false},
        {"RGB32 onto RGB565 with the key", rUDO_BITMAP_RGB565, rUDO_BITMAP_RGB32, -1, E_ROT, K, 4, false},
        {"ARGB32 onto RGB565 with the key", rUDO_BITMAP_RGB565, rUDO_BITMAP_ARGB32, -1, E_ROT, K, 4, false},
        {"ARGB4444 onto RGB565 with the key", rUDO_BITMAP_RGB565, rUDO_BITMAP_ARGB4444, -1, E_ROT, K, 4, false},
        {"A8 onto RGB565 with the key", rUDO_BITMAP_RGB565, rUDO_BITMAP_A8, -1, E_ROT, K, 4, true},
        {"ARGB32 onto ARGB32 with the key", rUDO_BITMAP_ARGB32, rUDO_BITMAP_ARGB32, -1, E_ROT, K, 4, true},
        {"RGB32 onto A8 with the key", rUDO_BITMAP_A8, rUDO_BITMAP_RGB32, -1, E_ROT, K, 4, false},
        {"RGB565 onto RGB32", rUDO_BITMAP_RGB32, rUDO_BITMAP_RGB565, -1, E_ROT, 0, 4, false},
        {"RGB565 onto A8", rUDO_BITMAP_A8, rUDO_BITMAP_RGB565, -1, E_ROT, 0, 4, false},
        {"A5_2 onto ARGB32", rUDO_BITMAP_ARGB32, 8, -1, E_ROT, 0, 4, false},
        {"rectangle leaving the source", rUDO_BITMAP_RGB565, rUDO_BITMAP_RGB565, -1, E_ROT, 0, 5, false},
        {"ARGB32 mask onto RGB565", rUDO_BITMAP_RGB565, rUDO_BITMAP_ARGB32, -1, E_COLOR, 0, 4, false},
        {"no alpha bitmap for RGB32 onto ARGB32", rUDO_BITMAP_ARGB32, rUDO_BITMAP_RGB32, -1, E_ALPHA, 0, 4, false},
        {"alpha bitmap smaller than the rectangle", rUDO_BITMAP_ARGB32, rUDO_BITMAP_RGB32, 0, E_ALPHA, 0, 4, false},
        {"run-length alpha bitmap", rUDO_BITMAP_A8, rUDO_BITMAP_A8, rUDO_BITMAP_RGB32RLE8, E_ALPHA, 0, 4, false},
        {"A8 alpha bitmap read as ARGB4444", rUDO_BITMAP_RGB565, rUDO_BITMAP_ARGB4444, rUDO_BITMAP_A8, E_ALPHA, 0, 4,
         false},
        {"own alpha of ARGB32 onto RGB565", rUDO_BITMAP_RGB565, rUDO_BITMAP_ARGB32, -1, E_ALPHA, 0, 4, true},
        {"ARGB4444 onto ARGB32 with an alpha bitmap", rUDO_BITMAP_ARGB32, rUDO_BITMAP_ARGB4444, rUDO_BITMAP_A8, E_ALPHA,
         0, 4, false},
        {"two colours onto ARGB32", rUDO_BITMAP_ARGB32, rUDO_BITMAP_A8, -1, E_2COLOR, 0, 4, false},
        {"two colours onto RGB32", rUDO_BITMAP_RGB32, rUDO_BITMAP_A8, -1, E_2COLOR, 0, 4, false},
        {"two colours of an RGB565 mask onto RGB565", rUDO_BITMAP_RGB565, rUDO_BITMAP_RGB565, -1, E_2COLOR, 0, 4,
         false},
    };
    for (const Route& r : kRoutes)
    {
        SCOPED_TRACE(r.pcName);
        // The byte count is floored at one per pixel, so types that report no per-pixel size still
        // get a buffer.
        const unsigned uiSrcBytes = std::max(1u, rUDO_BytesPerPixel(r.uiSrc));
        TestBitmap kSrc(r.uiSrc, 4, 4, uiSrcBytes);
        // Every source pixel is 0xFE in each byte. The key formed below equals each pixel's keyed
        // bits, so a route that applied the key would draw nothing.
        std::memset(kSrc.GetPixels(), 0xFE, 4 * 4 * uiSrcBytes); // opaque everywhere, and a two-colour tag 6
        TestBitmap kSmall(rUDO_BITMAP_A8, 3, 4, 1);
        TestBitmap kAlpha(r.iAlpha > 0 ? unsigned(r.iAlpha) : rUDO_BITMAP_A8, 4, 4,
                          std::max(1u, rUDO_BytesPerPixel(unsigned(std::max(r.iAlpha, 0)))));
        std::memset(kAlpha.GetPixels(), 0xFF, 16);
        rUDO_Bitmap* pkAlpha = r.iAlpha < 0 ? nullptr : r.iAlpha == 0 ? &kSmall : &kAlpha;
        // The 8 x 8 destination is zeroed over its whole pitch, so any pixel the call writes with
        // a non-zero value counts as changed.
        rUDO_Bitmap* pkDst = m_pkScreen->CreateBitmap(r.uiDst, 8, 8, 0, nullptr);
        const unsigned uiDstBytes = rUDO_BytesPerPixel(r.uiDst);
        std::memset(pkDst->GetPixels(), 0, size_t(pkDst->GetPitch()) * 8);
        const uint32_t uiKey = 0xFEFEFE & (uiSrcBytes == 2 ? 0xFFFF : 0xFFFFFF);
        switch (r.eEntry)
        {
        case E_ROT:
            // Angle 0, scale 1, pivot (0, 0) at centre (2, 2). A route that draws covers exactly
            // columns and rows 2 to 5, which is 16 pixels.
            pkDst->RotBlit(&kSrc, r.uiSrcW, 4, 0, 0, 2, 2, 0, r.uiFlags, 1, 1, 0, 0, 255, uiKey);
            break;
        case E_ALPHA:
            pkDst->RotBlitAlpha(&kSrc, pkAlpha, r.uiSrcW, 4, 0, 0, 2, 2, 0, r.uiFlags, 1, 1, 0, 0, 255);
            break;
        case E_COLOR:
            pkDst->RotBlitColor(&kSrc, r.uiSrcW, 4, 0, 0, 2, 2, 0xFFFFFFFF, 0, r.uiFlags, 1, 1, 0, 0, 255);
            break;
        case E_2COLOR:
            pkDst->RotBlit2Color(&kSrc, r.uiSrcW, 4, 0, 0, 2, 2, 0xFFFFFFFF, 0xFFFFFFFF, 0, r.uiFlags, 1, 1, 0, 0, 255);
            // Two-colour routes also go through StretchBlit2Color. Every such route expects
            // nothing drawn, so both calls must refuse.
            pkDst->StretchBlit2Color(&kSrc, r.uiSrcW, 4, 0, 0, 4, 4, 2, 2, 0xFFFFFFFF, 0xFFFFFFFF, r.uiFlags, 255);
            break;
        }
        int iChanged = 0;
        for (unsigned y = 0; y < 8; ++y)
            for (unsigned x = 0; x < 8; ++x)
                iChanged += GetPixel(pkDst, x, y, int(uiDstBytes)) != 0 ? 1 : 0;
        // All or nothing: a route either covers its 16 pixels or changes none.
        EXPECT_EQ(r.bDraws ? 16 : 0, iChanged);
        pkDst->Release();
    }
}

// A rectangle one pixel wide asked for bilinear is sampled nearest.
TEST_F(RotBlitReference, OnePixelWideBilinearSamplesNearest)
{
    rUDO_Bitmap* pkSrc = Random(F_RGB565, rUDO_BITMAP_RGB565, 3, 7);
    rUDO_Bitmap* pkNearest = m_pkScreen->CreateBitmap(rUDO_BITMAP_RGB565, 24, 20, 0, nullptr);
    rUDO_Bitmap* pkBilinear = m_pkScreen->CreateBitmap(rUDO_BITMAP_RGB565, 24, 20, 0, nullptr);
    std::memset(pkNearest->GetPixels(), 0, size_t(pkNearest->GetPitch()) * 20);
    std::memset(pkBilinear->GetPixels(), 0, size_t(pkBilinear->GetPitch()) * 20);
    // A one-column rectangle at 0.7 rad, scaled 3 by 2, at global alpha 200, drawn once nearest
    // and once with bilinear requested, onto identical zeroed bitmaps.
    pkNearest->RotBlit(pkSrc, 1, 7, 2, 0, 12, 10, 0.7f, 0, 3, 2, 0.5f, 0.5f, 200, 0);
    pkBilinear->RotBlit(pkSrc, 1, 7, 2, 0, 12, 10, 0.7f, BIL, 3, 2, 0.5f, 0.5f, 200, 0);
    // Identical bytes show the bilinear request fell back to nearest sampling.
    EXPECT_EQ(0, std::memcmp(pkNearest->GetPixels(), pkBilinear->GetPixels(), size_t(pkNearest->GetPitch()) * 20));
    // Checks that pixels near the centre were drawn, so the comparison is not between two
    // untouched bitmaps.
    EXPECT_NE(0u, GetPixel(pkNearest, 12, 10, 2) | GetPixel(pkNearest, 11, 10, 2) | GetPixel(pkNearest, 12, 9, 2));
    pkSrc->Release();
    pkNearest->Release();
    pkBilinear->Release();
}

// Worked values of the mask and conversion rules, one source pixel drawn at angle 0.
TEST_F(RotBlitReference, WorkedPixelValues)
{
    struct Worked
    {
        const char* pcName;
        Entry eEntry;
        unsigned uiSrc, uiDst;
        uint32_t uiSource, uiBefore, uiColor1, uiColor2;
        int G;
        uint32_t uiAfter;
    };
    // Each row's expected value is worked by hand. For RGB32 onto RGB565, 0xFF8040 gives 255>>3 =
    // 31, 128>>2 = 32 and 64>>3 = 8. For coverage 200 onto ARGB32, each channel c gives c·200>>8,
    // e.g. 0x30 → 37 = 0x25. ARGB4444 0x8ABC widens by repeating each nibble.
    const Worked kWorked[] = {
        {"A8 mask 255 onto RGB565 reaches the colour", E_COLOR, rUDO_BITMAP_A8, rUDO_BITMAP_RGB565, 255, 0, 0xA5C3, 0,
         255, 0xA5C3},
        {"A8 mask 255 onto A8 stops 1/256 short", E_COLOR, rUDO_BITMAP_A8, rUDO_BITMAP_A8, 255, 0, 255, 0, 255, 254},
        {"mask 128 at alpha 128 weighs 64", E_COLOR, rUDO_BITMAP_A8, rUDO_BITMAP_A8, 128, 0, 255, 0, 128, 63},
        {"mask 1 at alpha 100 weighs 0", E_COLOR, rUDO_BITMAP_A8, rUDO_BITMAP_A8, 1, 77, 255, 0, 100, 77},
        {"opaque ARGB32 mask paints the colour", E_COLOR, rUDO_BITMAP_ARGB32, rUDO_BITMAP_ARGB32, 0xFF000000,
         0xFF000000, 0x00FFFFFF, 0, 255, 0xFFFDFDFD},
        {"transparent ARGB32 pixel under coverage 200 gets alpha 200", E_COLOR, rUDO_BITMAP_A8, rUDO_BITMAP_ARGB32, 200,
         0, 0xFF102030, 0, 255, 0xC80C1925},
        {"RGB32 under coverage loses its top byte", E_COLOR, rUDO_BITMAP_A8, rUDO_BITMAP_RGB32, 2, 0xFF000000,
         0x00FFFFFF, 0, 255, 0x00010101},
        {"two colours: tag 4 of value 0 covers 4", E_2COLOR, rUDO_BITMAP_A8, rUDO_BITMAP_A8, 4, 0, 255, 0, 255, 3},
        {"two colours: tag 4 of value 31 covers 255", E_2COLOR, rUDO_BITMAP_A8, rUDO_BITMAP_A8, 0xFD, 0, 255, 0, 255,
         254},
        {"two colours: tag 6 writes colour 2 exactly on RGB565", E_2COLOR, rUDO_BITMAP_A8, rUDO_BITMAP_RGB565, 6,
         0x1234, 0, 0xFFFF9ABC, 255, 0x9ABC},
        {"two colours: tag 6 at alpha 128 weighs 127", E_2COLOR, rUDO_BITMAP_A8, rUDO_BITMAP_A8, 6, 0, 0, 255, 128,
         126},
        {"two colours: tag 0 with value bits is transparent", E_2COLOR, rUDO_BITMAP_A8, rUDO_BITMAP_A8, 0xF8, 9, 255,
         255, 255, 9},
        {"two colours are not converted: red is black on RGB565", E_2COLOR, rUDO_BITMAP_A8, rUDO_BITMAP_RGB565, 0xFC,
         0xFFFF, 0xFFFF0000, 0, 255, 0},
        {"A5_2 tag 2 of value 31 is white", E_ROT, 8, rUDO_BITMAP_RGB565, 0xFA, 0, 0, 0, 255, 0xFFFF},
        {"A5_2 tag 4 is black", E_ROT, 8, rUDO_BITMAP_RGB565, 0xFC, 0xFFFF, 0, 0, 255, 0},
        {"ARGB4444 opaque red onto RGB565", E_ROT, rUDO_BITMAP_ARGB4444, rUDO_BITMAP_RGB565, 0xFF00, 0, 0, 0, 255,
         0xF800},
        {"RGB32 onto A8 as grey", E_ROT, rUDO_BITMAP_RGB32, rUDO_BITMAP_A8, 0xFF8040, 0, 0, 0, 255, 143},
        {"RGB32 onto RGB565", E_ROT, rUDO_BITMAP_RGB32, rUDO_BITMAP_RGB565, 0xFF8040, 0, 0, 0, 255,
         (31u << 11) | (32u << 5) | 8u},
        {"A8 128 onto RGB565", E_ROT, rUDO_BITMAP_A8, rUDO_BITMAP_RGB565, 128, 0, 0, 0, 255, 0x8410},
        {"A8 254 onto A8 at alpha 254", E_ROT, rUDO_BITMAP_A8, rUDO_BITMAP_A8, 255, 0, 0, 0, 254, 253},
        {"RGB32 onto ARGB32 is opaque", E_ROT, rUDO_BITMAP_RGB32, rUDO_BITMAP_ARGB32, 0x00123456, 0, 0, 0, 255,
         0xFF123456},
        {"ARGB4444 onto RGB32 keeps its alpha", E_ROT, rUDO_BITMAP_ARGB4444, rUDO_BITMAP_RGB32, 0x8ABC, 0, 0, 0, 255,
         0x88AABBCC},
    };
    for (const Worked& w : kWorked)
    {
        SCOPED_TRACE(w.pcName);
        // Type 8, the A5_2 mask, is given one byte per pixel.
        const unsigned uiSrcBytes = w.uiSrc == 8 ? 1 : rUDO_BytesPerPixel(w.uiSrc);
        const unsigned uiDstBytes = rUDO_BytesPerPixel(w.uiDst);
        TestBitmap kSrc(w.uiSrc, 1, 1, uiSrcBytes);
        // The low bytes of uiSource become the single source pixel.
        std::memcpy(kSrc.GetPixels(), &w.uiSource, uiSrcBytes);
        rUDO_Bitmap* pkDst = m_pkScreen->CreateBitmap(w.uiDst, 3, 3, 0, nullptr);
        // Only the centre pixel is set. The others stay as CreateBitmap leaves them, and only the
        // centre is checked.
        PutPixel(pkDst, 1, 1, int(uiDstBytes), w.uiBefore);
        const unsigned char G = static_cast<unsigned char>(w.G);
        // Centre (1, 1) with pivot (0, 0) at angle 0 and scale 1 puts the one source pixel exactly
        // on destination (1, 1).
        if (w.eEntry == E_COLOR)
            pkDst->RotBlitColor(&kSrc, 1, 1, 0, 0, 1, 1, w.uiColor1, 0, 0, 1, 1, 0, 0, G);
        else if (w.eEntry == E_2COLOR)
            pkDst->RotBlit2Color(&kSrc, 1, 1, 0, 0, 1, 1, w.uiColor1, w.uiColor2, 0, 0, 1, 1, 0, 0, G);
        else
            pkDst->RotBlit(&kSrc, 1, 1, 0, 0, 1, 1, 0, 0, 1, 1, 0, 0, G, 0);
        EXPECT_EQ(w.uiAfter, GetPixel(pkDst, 1, 1, int(uiDstBytes)));
        pkDst->Release();
    }
}

} // namespace
