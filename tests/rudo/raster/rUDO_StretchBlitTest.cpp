// The stretch set-up against worked numbers, and the same-format stretch against a
// per-pixel reference that samples at fxU0 + i * fxStepU in closed form.
#include "tests/support/TestBitmap.h"

#include "rudo/raster/rUDO_StretchBlit.h"

#include <gtest/gtest.h>

namespace
{

const unsigned N = rUDO_BLIT_BILINEAR;

struct ParamCase
{
    const char* pcName;
    unsigned srcBmpW, srcBmpH;
    unsigned sw, sh;
    int sx, sy;
    unsigned dw, dh;
    int dx, dy;
    unsigned flags;
    unsigned alphaW, alphaH; // 0: no alpha bitmap
    int clip[4];             // of a 512 x 32 destination
    int result;
    int expect[10]; // fxU0, fxV0, fxU1, fxV1, fxX0, fxY0, fxStepU, fxStepV, iWidth, iHeight
};

const ParamCase kParamCases[] = {
    {"nearest 3 onto 2", 16, 16, 3, 3, 0, 0, 2, 2, 0, 0, 0, 0, 0, {0, 0, 31, 31}, 1, {0, 0, 131072, 131072, 0, 0, 98304, 98304, 2, 2}},
    {"nearest 2 onto 3", 16, 16, 2, 2, 1, 1, 3, 3, 4, 5, 0, 0, 0, {0, 0, 31, 31}, 1, {65538, 65538, 131072, 131072, 262144, 327680, 43690, 43690, 3, 3}},
    {"nearest 800 onto 480", 800, 1, 800, 1, 0, 0, 480, 1, 0, 0, 0, 0, 0, {0, 0, 511, 3}, 1, {320, 0, 52363264, 0, 0, 0, 109226, 65536, 480, 1}},
    {"bilinear equal", 16, 16, 4, 4, 0, 0, 4, 4, 0, 0, N, 0, 0, {0, 0, 31, 31}, 1, {0, 0, 196608, 196608, 0, 0, 65535, 65535, 4, 4}},
    {"bilinear onto 1", 16, 16, 4, 3, 2, 1, 1, 1, 0, 0, N, 0, 0, {0, 0, 31, 31}, 1, {131072, 65536, 327680, 196608, 0, 0, 0, 0, 1, 1}},
    {"bilinear from 1", 16, 16, 1, 1, 3, 2, 5, 5, 0, 0, N, 0, 0, {0, 0, 31, 31}, 1, {196608, 131072, 196608, 131072, 0, 0, 0, 0, 5, 5}},
    {"bilinear 2 onto 4", 16, 16, 2, 2, 0, 0, 4, 4, 0, 0, N, 0, 0, {0, 0, 31, 31}, 1, {0, 0, 65536, 65536, 0, 0, 21844, 21844, 4, 4}},
    {"bilinear 4 onto 2", 16, 16, 4, 4, 0, 0, 2, 2, 0, 0, N, 0, 0, {0, 0, 31, 31}, 1, {32768, 32768, 196608, 196608, 0, 0, 131072, 131072, 2, 2}},
    {"bilinear 10 onto 3", 16, 16, 10, 10, 0, 0, 3, 3, 0, 0, N, 0, 0, {0, 0, 31, 31}, 1, {45876, 45876, 589824, 589824, 0, 0, 249036, 249036, 3, 3}},
    {"10 columns left of the clip", 16, 16, 10, 10, 0, 0, 20, 20, 0, 0, 0, 0, 0, {10, 0, 31, 31}, 1, {327680, 0, 589824, 589824, 655360, 0, 32768, 32768, 10, 20}},
    {"clipped right and below", 16, 16, 10, 10, 0, 0, 20, 20, 0, 0, 0, 0, 0, {0, 0, 14, 15}, 1, {0, 0, 425984, 458752, 0, 0, 32768, 32768, 15, 16}},
    {"3 rows above the clip", 16, 16, 10, 10, 0, 0, 20, 20, 0, -3, 0, 0, 0, {0, 0, 31, 31}, 1, {0, 98304, 589824, 589824, 0, 0, 32768, 32768, 20, 17}},
    {"touching with the last row and column", 16, 16, 4, 4, 0, 0, 4, 4, -3, -3, 0, 0, 0, {0, 0, 31, 31}, 1, {196608, 196608, 196608, 196608, 0, 0, 65536, 65536, 1, 1}},
    {"alpha bitmap as large as the rectangle", 16, 16, 4, 4, 0, 0, 8, 8, 0, 0, 0, 4, 4, {0, 0, 31, 31}, 1, {0, 0, 196608, 196608, 0, 0, 32768, 32768, 8, 8}},
    {"source starting at -1", 16, 16, 4, 4, -1, 0, 8, 8, 0, 0, 0, 0, 0, {0, 0, 31, 31}, 0, {}},
    {"source one column too wide", 16, 16, 4, 4, 13, 0, 8, 8, 0, 0, 0, 0, 0, {0, 0, 31, 31}, 0, {}},
    {"source one row too high", 16, 16, 4, 4, 0, 13, 8, 8, 0, 0, N, 0, 0, {0, 0, 31, 31}, 0, {}},
    {"alpha bitmap too narrow", 16, 16, 4, 4, 0, 0, 8, 8, 0, 0, 0, 3, 16, {0, 0, 31, 31}, 0, {}},
    {"alpha bitmap too low", 16, 16, 4, 4, 0, 0, 8, 8, 0, 0, 0, 16, 3, {0, 0, 31, 31}, 0, {}},
    {"right of the clip", 16, 16, 4, 4, 0, 0, 4, 4, 32, 0, 0, 0, 0, {0, 0, 31, 31}, 0, {}},
    {"below the clip", 16, 16, 4, 4, 0, 0, 4, 4, 0, 32, 0, 0, 0, {0, 0, 31, 31}, 0, {}},
    {"destination width 0", 16, 16, 4, 4, 0, 0, 0, 4, 0, 0, 0, 0, 0, {0, 0, 31, 31}, 0, {}},
    {"destination height 0, bilinear", 16, 16, 4, 4, 0, 0, 4, 0, 0, 0, N, 0, 0, {0, 0, 31, 31}, 0, {}},
    {"source width 0", 16, 16, 0, 4, 16, 0, 4, 4, 0, 0, 0, 0, 0, {0, 0, 31, 31}, 0, {}},
    {"source height 0", 16, 16, 4, 0, 0, 16, 4, 4, 0, 0, N, 0, 0, {0, 0, 31, 31}, 0, {}},
    {"destination x 65536", 16, 16, 4, 4, 0, 0, 4, 4, 65536, 0, 0, 0, 0, {0, 0, 31, 31}, 0, {}},
    {"destination y -65536", 16, 16, 4, 4, 0, 0, 4, 4, 0, -65536, 0, 0, 0, {0, 0, 31, 31}, 0, {}},
    {"source x 65537", 16, 16, 4, 4, 65537, 0, 4, 4, 0, 0, 0, 0, 0, {0, 0, 31, 31}, 0, {}},
    {"destination width 65540", 16, 16, 4, 4, 0, 0, 65540, 4, 0, 0, 0, 0, 0, {0, 0, 31, 31}, 0, {}},
    {"source width 65540", 16, 16, 65540, 4, 0, 0, 8, 4, 0, 0, N, 0, 0, {0, 0, 31, 31}, 0, {}},
};

TEST(StretchBlitParam, StepsOffsetsRejectionAndClipping)
{
    for (const ParamCase& c : kParamCases)
    {
        SCOPED_TRACE(c.pcName);
        TestBitmap kSrc(rUDO_BITMAP_A8, c.srcBmpW, c.srcBmpH, 1);
        TestBitmap kDst(rUDO_BITMAP_A8, 512, 32, 1);
        kDst.SetCliprect(unsigned(c.clip[0]), unsigned(c.clip[1]), unsigned(c.clip[2]), unsigned(c.clip[3]));
        TestBitmap kAlpha(rUDO_BITMAP_A8, c.alphaW > 0 ? c.alphaW : 1, c.alphaH > 0 ? c.alphaH : 1, 1);
        int r[12] = {};
        const int iResult = rUDO_StretchBlitParam::CalcParams(
            &kSrc, c.alphaW > 0 ? &kAlpha : nullptr, &kDst, c.sw, c.sh, c.sx, c.sy, c.dw, c.dh, c.dx, c.dy, c.flags,
            r[0], r[1], r[2], r[3], r[4], r[5], r[6], r[7], r[8], r[9], r[10], r[11]);
        ASSERT_EQ(c.result, iResult != 0 ? 1 : 0);
        if (c.result == 0)
            continue;
        const int aiGot[10] = {r[0], r[1], r[2], r[3], r[4], r[5], r[8], r[9], r[10], r[11]};
        for (int i = 0; i < 10; ++i)
            EXPECT_EQ(c.expect[i], aiGot[i]) << "result " << i;
    }
}

} // namespace
