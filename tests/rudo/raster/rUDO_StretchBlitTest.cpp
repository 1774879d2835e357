// The stretch set-up against worked numbers, and the stretch templates (same format,
// converting, with an alpha bitmap) against a per-pixel reference that samples at
// fxU0 + i * fxStepU in closed form.
#include "tests/support/PixelReference.h"
#include "tests/support/TestBitmap.h"

#include "rudo/raster/rUDO_StretchBlit.h"
#include "rudo/rUDO_RenderState.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <type_traits>
#include <vector>

namespace
{

// Short alias so the bilinear flag fits the rows of the table below.
const unsigned N = rUDO_BLIT_BILINEAR;

// One call of CalcParams and what it must give: the source bitmap's size, the source and
// destination rectangles, the flags, an optional alpha bitmap's size, the destination clip as
// left, top, right, bottom, and whether the set-up is accepted.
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
    // Compared only as zero or nonzero; expect is read only when this is 1.
    int result;
    int expect[10]; // fxU0, fxV0, fxU1, fxV1, fxX0, fxY0, fxStepU, fxStepV, iWidth, iHeight
};

// Nearest rows step by sw * 65536 / dw, truncated, and add the lost remainder to the first offset:
// 2 onto 3 gives 131072 / 3 = 43690 and 131072 - 3 * 43690 = 2, so fxU0 = 65536 + 2 = 65538.
// Bilinear shrinking starts at 65536 - dw * 65536 / sw: 10 onto 3 gives 65536 - 19660 = 45876,
// then a step of (9 * 65536 - 2 * 45876) / 2 = 249036. A clip moves the start by whole steps: ten
// clipped columns at step 32768 give fxU0 = 327680 and fxX0 = 10 << 16.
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

// Only the set-up values are compared here; nothing is drawn.
TEST(StretchBlitParam, StepsOffsetsRejectionAndClipping)
{
    for (const ParamCase& c : kParamCases)
    {
        SCOPED_TRACE(c.pcName);
        // The source and the 512 x 32 destination are A8 bitmaps, and the destination takes the
        // row's clip.
        TestBitmap kSrc(rUDO_BITMAP_A8, c.srcBmpW, c.srcBmpH, 1);
        TestBitmap kDst(rUDO_BITMAP_A8, 512, 32, 1);
        kDst.SetCliprect(unsigned(c.clip[0]), unsigned(c.clip[1]), unsigned(c.clip[2]), unsigned(c.clip[3]));
        // The alpha bitmap is made at least 1 x 1 even when the row has none. It is passed only
        // when alphaW is nonzero, and its height still comes from alphaH.
        TestBitmap kAlpha(rUDO_BITMAP_A8, c.alphaW > 0 ? c.alphaW : 1, c.alphaH > 0 ? c.alphaH : 1, 1);
        // Twelve outputs, filled in the order of the arguments below, are zeroed before the call.
        int r[12] = {};
        const int iResult = rUDO_StretchBlitParam::CalcParams(
            &kSrc, c.alphaW > 0 ? &kAlpha : nullptr, &kDst, c.sw, c.sh, c.sx, c.sy, c.dw, c.dh, c.dx, c.dy, c.flags,
            r[0], r[1], r[2], r[3], r[4], r[5], r[6], r[7], r[8], r[9], r[10], r[11]);
        // This ASSERT ends the whole test at the first row whose acceptance differs, so the values
        // of a wrongly accepted row are never compared.
        ASSERT_EQ(c.result, iResult != 0 ? 1 : 0);
        if (c.result == 0)
            continue;
        // r[6] and r[7] are left unchecked. The rest map onto expect in its order, with the steps
        // at r[8] and r[9] and the width and height at r[10] and r[11].
        const int aiGot[10] = {r[0], r[1], r[2], r[3], r[4], r[5], r[8], r[9], r[10], r[11]};
        for (int i = 0; i < 10; ++i)
            EXPECT_EQ(c.expect[i], aiGot[i]) << "result " << i;
    }
}

// ---- The stretch templates against the reference ----

// What the reference knows of a format: its bitmap type and pixel type, its filter, its
// blends (the sample's, which lays a sample over by its own alpha, and the plain one, by
// the global alpha alone), its two key compares (whole key on the nearest paths, cut key
// elsewhere), how it reads as 8-bit channels and is written from them, and, as an alpha
// bitmap, its alpha.
struct A8Format
{
    static const unsigned TYPE = rUDO_BITMAP_A8;
    typedef uint8_t Pixel;
    // Mixes each row horizontally by fu, then the two rows vertically by fv, passing 8 to each
    // MixBy, and keeps the result to one byte.
    static uint32_t Filter(uint32_t p00, uint32_t p01, uint32_t p10, uint32_t p11, int fu, int fv)
    {
        const int iTop = PixelRef::MixBy(int(p00), int(p01), fu, 8);
        const int iBottom = PixelRef::MixBy(int(p10), int(p11), fu, 8);
        return uint32_t(PixelRef::MixBy(iTop, iBottom, fv, 8)) & 0xFF;
    }
    // For A8, Plain and Blend are the same, because the pixel has no separate alpha to lay a
    // sample over by.
    static uint32_t Blend(uint32_t d, uint32_t s, int a) { return uint32_t(PixelRef::MixBy(int(d), int(s), a, 8)); }
    static uint32_t Plain(uint32_t d, uint32_t s, int a) { return Blend(d, s, a); }
    // KeyWhole compares with the unmasked key, so a key with 0x100 set never matches a pixel.
    // KeyCut drops that bit first, so the same key still matches.
    static bool KeyWhole(uint32_t p, uint32_t k) { return p == k; }
    static bool KeyCut(uint32_t p, uint32_t k) { return p == (k & 0xFF); }
    // The bit that key mode 2 of the sweep adds to a key, so that the whole compare and the cut
    // compare give different answers.
    static uint32_t HighKeyBit() { return 0x100; }
    // The bits of a pixel that the key colour is taken from and compared with. Sweep writes random
    // bits outside them into the keyed texels.
    static const uint32_t KEY_BITS = 0xFF;
    static PixelRef::ARGB Read(uint32_t p) { return PixelRef::ReadA8(p); }
    static uint32_t Write(const PixelRef::ARGB& k) { return PixelRef::WriteA8(k); }
    // An A8 pixel is its own alpha.
    static int Alpha(uint32_t p) { return int(p); }
};

struct RGB565Format
{
    static const unsigned TYPE = rUDO_BITMAP_RGB565;
    typedef uint16_t Pixel;
    static uint32_t Filter(uint32_t p00, uint32_t p01, uint32_t p10, uint32_t p11, int fu, int fv)
    {
        return PixelRef::RGB565MixBilinear(p00, p01, p10, p11, fu, fv);
    }
    static uint32_t Blend(uint32_t d, uint32_t s, int a) { return PixelRef::RGB565MixLinear(d, s, a); }
    static uint32_t Plain(uint32_t d, uint32_t s, int a) { return Blend(d, s, a); }
    static bool KeyWhole(uint32_t p, uint32_t k) { return p == k; }
    // As with A8, only the cut compare masks the key, here to 16 bits.
    static bool KeyCut(uint32_t p, uint32_t k) { return p == (k & 0xFFFF); }
    static uint32_t HighKeyBit() { return 0x10000; }
    static const uint32_t KEY_BITS = 0xFFFF;
    static PixelRef::ARGB Read(uint32_t p) { return PixelRef::Split565(p); }
    // There is no Alpha, so RGB565 appears below only as a source or a destination, never as an
    // alpha bitmap.
    static uint32_t Write(const PixelRef::ARGB& k) { return PixelRef::Write565(k); }
};

struct ARGB32Format
{
    static const unsigned TYPE = rUDO_BITMAP_ARGB32;
    typedef uint32_t Pixel;
    static uint32_t Filter(uint32_t p00, uint32_t p01, uint32_t p10, uint32_t p11, int fu, int fv)
    {
        return PixelRef::ARGB32MixBilinear(p00, p01, p10, p11, fu, fv);
    }
    static uint32_t Blend(uint32_t d, uint32_t s, int a) { return PixelRef::ARGB32MixLinearSrcAlpha(d, s, a); }
    static uint32_t Plain(uint32_t d, uint32_t s, int a) { return PixelRef::ARGB32MixLinear(d, s, a); }
    // Both compares drop the alpha byte but leave the key unmasked, so a key with 0x01000000 set
    // matches no pixel on any path.
    static bool KeyWhole(uint32_t p, uint32_t k) { return (p & 0xFFFFFF) == k; }
    static bool KeyCut(uint32_t p, uint32_t k) { return (p & 0xFFFFFF) == k; }
    static uint32_t HighKeyBit() { return 0x01000000; }
    static const uint32_t KEY_BITS = 0xFFFFFF;
    static PixelRef::ARGB Read(uint32_t p) { return PixelRef::Split(p); }
    static uint32_t Write(const PixelRef::ARGB& k) { return PixelRef::Pack(k); }
    // The alpha is the top byte.
    static int Alpha(uint32_t p) { return int(p >> 24); }
};

// An RGB32 bitmap written by the ARGB32 rules: its top byte is an alpha.
struct RGB32AsARGB32Format : ARGB32Format
{
    // Only the type differs; every rule, Alpha included, is inherited from ARGB32Format.
    static const unsigned TYPE = rUDO_BITMAP_RGB32;
};

// Keeps ARGB32's key compares, key bits and top-byte Alpha, but filters, blends, reads and writes
// by the RGB32 rules, with Plain equal to Blend.
struct RGB32Format : ARGB32Format
{
    static const unsigned TYPE = rUDO_BITMAP_RGB32;
    static uint32_t Filter(uint32_t p00, uint32_t p01, uint32_t p10, uint32_t p11, int fu, int fv)
    {
        return PixelRef::RGB32MixBilinear(p00, p01, p10, p11, fu, fv);
    }
    static uint32_t Blend(uint32_t d, uint32_t s, int a) { return PixelRef::RGB32BlendPixel(d, s, a); }
    static uint32_t Plain(uint32_t d, uint32_t s, int a) { return Blend(d, s, a); }
    static PixelRef::ARGB Read(uint32_t p) { return PixelRef::ReadRGB32(p); }
    static uint32_t Write(const PixelRef::ARGB& k) { return PixelRef::WriteRGB32(k); }
};

struct ARGB4444Format
{
    static const unsigned TYPE = rUDO_BITMAP_ARGB4444;
    typedef uint16_t Pixel;
    static uint32_t Filter(uint32_t p00, uint32_t p01, uint32_t p10, uint32_t p11, int fu, int fv)
    {
        return PixelRef::ARGB4444MixBilinear(p00, p01, p10, p11, fu, fv);
    }
    static uint32_t Blend(uint32_t d, uint32_t s, int a) { return PixelRef::ARGB4444MixLinearSrcAlpha(d, s, a); }
    static uint32_t Plain(uint32_t d, uint32_t s, int a) { return PixelRef::ARGB4444MixLinear(d, s, a); }
    // KeyWhole compares the low 12 colour bits with the unmasked key, so 0x10000 never matches.
    // For example, key 0x0F00 against texel 0xFF00 gives 0xF00 == 0xF00. KeyCut masks the key to
    // 16 bits, which drops 0x10000.
    static bool KeyWhole(uint32_t p, uint32_t k) { return (p & 0xFFF) == k; }
    static bool KeyCut(uint32_t p, uint32_t k) { return (p & 0xFFF) == (k & 0xFFFF); }
    static uint32_t HighKeyBit() { return 0x10000; }
    static const uint32_t KEY_BITS = 0xFFF;
    static PixelRef::ARGB Read(uint32_t p) { return PixelRef::Split4444(p); }
    static uint32_t Write(const PixelRef::ARGB& k) { return PixelRef::Pack4444(k); }
    // The top nibble, widened to 8 bits by Widen.
    static int Alpha(uint32_t p) { return PixelRef::Widen(int(p >> 12) & 0xF, 4); }
};

// One rectangle pair for the sweep. The clip is left, top, right, bottom, inclusive, as Walk reads
// it.
struct Geometry
{
    const char* pcName;
    unsigned sw, sh;
    int sx, sy;
    unsigned dw, dh;
    int dx, dy;
    int clip[4]; // of the 24 x 20 destination
};

// Every source starts inside its bitmap, because Sweep sizes each source to sx + sw by sy + sh.
const Geometry kGeometries[] = {
    {"equal", 5, 4, 0, 0, 5, 4, 2, 3, {0, 0, 23, 19}},
    {"enlarged", 3, 4, 1, 2, 11, 9, 1, 1, {0, 0, 23, 19}},
    {"shrunk", 13, 11, 2, 1, 5, 4, 6, 7, {0, 0, 23, 19}},
    {"mixed", 7, 3, 0, 1, 4, 10, 0, 0, {0, 0, 23, 19}},
    {"clipped left and top", 6, 5, 1, 0, 14, 12, -3, -2, {2, 1, 23, 19}},
    {"clipped right and bottom", 6, 5, 0, 2, 14, 12, 15, 12, {0, 0, 20, 16}},
    {"clipped on every edge", 9, 7, 3, 0, 22, 18, 0, 0, {4, 3, 17, 12}},
    {"one source column and row", 1, 1, 2, 2, 6, 5, 3, 3, {0, 0, 23, 19}},
    {"one source column", 1, 6, 0, 0, 4, 9, 3, 3, {0, 0, 23, 19}},
    {"one destination column and row", 6, 5, 0, 0, 1, 1, 3, 3, {0, 0, 23, 19}},
    {"one destination row", 6, 5, 0, 0, 7, 1, 3, 3, {0, 0, 23, 19}},
};

// The sampling step and first offset along one axis, worked out from the extents.
void Axis(int s, int d, bool bBilinear, int64_t& rStep, int64_t& rOffset)
{
    // Bilinear onto a single destination pixel keeps both values at 0, so that pixel samples the
    // first texel of the rectangle.
    rStep = 0;
    rOffset = 0;
    if (!bBilinear)
    {
        // Nearest: the step is truncated and the offset is the remainder. 3 onto 2 gives step
        // 98304 and offset 0; 2 onto 3 gives step 43690 and offset 2.
        rStep = int64_t(s) * 65536 / d;
        rOffset = int64_t(s) * 65536 - rStep * d;
    }
    else if (d > 1 && s > d)
    {
        // Bilinear shrinking: 4 onto 2 gives offset 65536 - 32768 = 32768 and step (196608 -
        // 65536) / 1 = 131072, so the samples fall at 0.5 and 2.5.
        rOffset = 65536 - int64_t(d) * 65536 / s;
        rStep = (int64_t(s - 1) * 65536 - 2 * rOffset) / (d - 1);
    }
    else if (d > 1)
    {
        // Bilinear enlarging or equal: the step is one below (s - 1) * 65536 / (d - 1), so the
        // last sample stays short of the last texel. For 2 onto 4 the step is 21844 and the last
        // sample is 65532, which is texel 0 with fraction 255. For s = 1 the max turns -1 into 0.
        rStep = std::max<int64_t>(0, int64_t(s - 1) * 65536 / (d - 1) - 1);
    }
}

// Where one destination pixel samples: the texel, its right and lower neighbours (the
// texel itself beyond a one-pixel extent, where their weight is 0) and the fractions.
struct Texels
{
    // fu and fv are bits 8 to 15 of the 16.16 position, so each lies in 0 to 255.
    int x, y, x1, y1, fu, fv;
};

// Every destination pixel of the clipped rectangle handed to rule(pixel, texels), in
// closed form: column i samples at fxU0 + i * fxStepU.
template <class Rule>
std::vector<uint32_t> Walk(const Geometry& g, bool bBilinear, std::vector<uint32_t> v, Rule rule)
{
    // Each axis is worked out separately, by the same rules as the CalcParams rows above.
    int64_t stepU, offU, stepV, offV;
    Axis(int(g.sw), int(g.dw), bBilinear, stepU, offU);
    Axis(int(g.sh), int(g.dh), bBilinear, stepV, offV);
    // Only the destination rectangle cut to the inclusive clip is walked. An empty intersection
    // returns v unchanged.
    for (int Y = std::max(g.dy, g.clip[1]); Y <= std::min(g.dy + int(g.dh) - 1, g.clip[3]); ++Y)
        for (int X = std::max(g.dx, g.clip[0]); X <= std::min(g.dx + int(g.dw) - 1, g.clip[2]); ++X)
        {
            // Positions count from the rectangle's own origin dx, dy, not from the clip edge, so a
            // clipped pixel samples where it would unclipped. In "clipped left and top", X starts
            // at 2, which is step index 5.
            const int64_t u = int64_t(g.sx) * 65536 + offU + (X - g.dx) * stepU;
            const int64_t w = int64_t(g.sy) * 65536 + offV + (Y - g.dy) * stepV;
            const int x = int(u >> 16), y = int(w >> 16);
            // With a one-texel extent the neighbour is the texel itself, so no read leaves the
            // bitmap.
            const Texels t{x, y, g.sw > 1 ? x + 1 : x, g.sh > 1 ? y + 1 : y, int(u >> 8) & 255, int(w >> 8) & 255};
            // The vector is row-major with 24 pixels per row, matching the 24 x 20 destination.
            rule(v[size_t(Y) * 24 + X], t);
        }
    // v was taken by value, so the caller's before-image stays as it was.
    return v;
}

// Reads one pixel of F's size and zero-extends it, so an A8 value lies in 0..255 and a 16-bit one
// in 0..65535.
template <class F>
uint32_t Get(rUDO_Bitmap* pk, int x, int y)
{
    typename F::Pixel v;
    std::memcpy(&v, pk->PixelAt(unsigned(x), unsigned(y)), sizeof v);
    return v;
}

// The value is truncated to F's pixel width. This is how Sweep's random 32-bit words become
// pixels, and how key bits above the width vanish.
template <class F>
void Put(rUDO_Bitmap* pk, unsigned x, unsigned y, uint32_t p)
{
    const typename F::Pixel v = typename F::Pixel(p);
    std::memcpy(pk->PixelAt(x, y), &v, sizeof v);
}

// Fills the whole bitmap row by row from the shared generator, so for seed 37 the call order fixes
// every pixel.
template <class F>
void Randomize(rUDO_Bitmap* pk, std::mt19937& rkRandom)
{
    for (unsigned y = 0; y < pk->GetHeight(); ++y)
        for (unsigned x = 0; x < pk->GetWidth(); ++x)
            Put<F>(pk, x, y, rkRandom());
}

// The neighbours go in the order Filter takes them: the texel, its right one, its lower one and
// its lower-right one.
template <class F>
uint32_t Filtered(rUDO_Bitmap* pk, const Texels& t)
{
    return F::Filter(Get<F>(pk, t.x, t.y), Get<F>(pk, t.x1, t.y), Get<F>(pk, t.x, t.y1), Get<F>(pk, t.x1, t.y1), t.fu,
                     t.fv);
}

// One call of the sweep: its flags, global alpha and key.
struct Call
{
    // flags combine the filter with the key choice, and alpha is 0 to 255.
    unsigned flags;
    int alpha;
    uint32_t key;
    bool Bilinear() const { return (flags & rUDO_BLIT_BILINEAR) != 0; }
    bool Keyed() const { return (flags & rUDO_BLIT_COLORKEY) != 0; }
};

// A screen with render state 29 off, so the entry points take the templates, and the
// sweep every template is held to: every geometry with bitmaps exactly as large as the
// rectangle's far corner, random pixels, nearest and bilinear, global alphas 255, 254,
// 128 and 0, no key, a key that recurs in the source and that key with a bit above the
// format's colour bits.
class StretchSweep : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The 24 x 20 RGB565 screen every bitmap of the sweep is created from.
        m_pkScreen = m_kLibrary.Get()->CreateScreen(rUDO_BITMAP_RGB565, 24, 20, 1, nullptr, 0);
        ASSERT_NE(nullptr, m_pkScreen);
        m_pkScreen->GetRenderState().Set(rUDO_RenderState::rUDO_RS_OPTIMIZEDBLIT, 0);
    }
    void TearDown() override
    {
        // Guards against a screen that SetUp failed to create.
        if (m_pkScreen != nullptr)
            m_pkScreen->Release();
    }

    // Draw(src, alpha bitmap, dst, geometry, call) draws, Expect(before, src, alpha bitmap,
    // geometry, call) gives every destination pixel; Alpha is the alpha bitmap's format
    // (void: none, the source's own when OWN).
    template <class Src, class Dst, class Alpha, bool OWN, class Draw, class Expect>
    void Sweep(Draw draw, Expect expect)
    {
        // A fixed seed, so a failing case fails the same way on every run.
        std::mt19937 kRandom(37);
        for (const Geometry& g : kGeometries)
        {
            // The bitmaps end exactly at the rectangle's far corner, so any read one texel past
            // the rectangle would fall outside the bitmap.
            const unsigned uiW = unsigned(g.sx) + g.sw, uiH = unsigned(g.sy) + g.sh;
            rUDO_Bitmap* pkSrc = m_pkScreen->CreateBitmap(Src::TYPE, uiW, uiH, 0, nullptr);
            rUDO_Bitmap* pkDst = m_pkScreen->CreateBitmap(Dst::TYPE, 24, 20, 0, nullptr);
            rUDO_Bitmap* pkAlpha = nullptr;
            if constexpr (!std::is_void<Alpha>::value)
                pkAlpha = OWN ? pkSrc : m_pkScreen->CreateBitmap(Alpha::TYPE, uiW, uiH, 0, nullptr);
            ASSERT_TRUE(pkSrc != nullptr && pkDst != nullptr);
            pkDst->SetCliprect(unsigned(g.clip[0]), unsigned(g.clip[1]), unsigned(g.clip[2]), unsigned(g.clip[3]));
            Randomize<Src>(pkSrc, kRandom);
            if constexpr (!std::is_void<Alpha>::value)
                if (!OWN)
                    Randomize<Alpha>(pkAlpha, kRandom);
            // a key colour that recurs in the rectangle, so the key leaves holes
            const uint32_t uiKey = Get<Src>(pkSrc, g.sx, g.sy) & Src::KEY_BITS;
            // Every second row from sy gets the key in its last column, so keyed holes appear
            // along the right edge as well as at sx, sy.
            for (unsigned y = unsigned(g.sy); y < uiH; y += 2)
                Put<Src>(pkSrc, uiW - 1, y, uiKey | (kRandom() & ~Src::KEY_BITS)); // bits the key does not see
            // Two filters, three key modes and four global alphas give 24 calls per geometry, each
            // on a fresh random destination.
            for (unsigned uiFilter : {0u, rUDO_BLIT_BILINEAR})
                for (int iKey = 0; iKey < 3; ++iKey)
                    for (int iAlpha : {255, 254, 128, 0})
                    {
                        SCOPED_TRACE(::testing::Message() << g.pcName << ", filter " << uiFilter << ", key " << iKey
                                                          << ", alpha " << iAlpha);
                        // vBefore is read back after Put, so it holds the truncated pixels the
                        // draw actually starts from.
                        std::vector<uint32_t> vBefore(24 * 20);
                        for (unsigned i = 0; i < vBefore.size(); ++i)
                        {
                            Put<Dst>(pkDst, i % 24, i / 24, kRandom());
                            vBefore[i] = Get<Dst>(pkDst, int(i % 24), int(i / 24));
                        }
                        // Key mode 0 draws without the colour-key flag, mode 1 with the plain key,
                        // and mode 2 with HighKeyBit added, which the whole compares see and the
                        // cut compares drop.
                        const Call c{uiFilter | (iKey != 0 ? rUDO_BLIT_COLORKEY : 0u), iAlpha,
                                     iKey == 2 ? uiKey | Src::HighKeyBit() : uiKey};
                        // The expectation is worked out before the draw, from vBefore and the
                        // bitmaps as they are.
                        const std::vector<uint32_t> vExpected = expect(vBefore, pkSrc, pkAlpha, g, c);
                        // With OWN the entry point is given no alpha bitmap, while the expectation
                        // still reads alpha from pkSrc.
                        draw(pkSrc, OWN ? nullptr : pkAlpha, pkDst, g, c);
                        int iWrong = 0;
                        // At most five wrong pixels are reported per call; the ASSERT then ends
                        // the sweep.
                        for (unsigned i = 0; i < vExpected.size() && iWrong < 5; ++i)
                        {
                            const uint32_t uiGot = Get<Dst>(pkDst, int(i % 24), int(i / 24));
                            if (uiGot != vExpected[i])
                            {
                                ++iWrong;
                                ADD_FAILURE() << "pixel " << i % 24 << ", " << i / 24 << ": " << std::hex << uiGot
                                              << " expected " << vExpected[i];
                            }
                        }
                        ASSERT_EQ(0, iWrong);
                    }
            // Only an alpha bitmap created separately from the source is released here.
            if (pkAlpha != nullptr && pkAlpha != pkSrc)
                pkAlpha->Release();
            pkSrc->Release();
            pkDst->Release();
        }
    }

    RudoLibraryGuard m_kLibrary;
    // Set by SetUp and released by TearDown.
    rUDO_Screen* m_pkScreen = nullptr;
};

// The unused alpha-bitmap parameter lets both draw functions fit Sweep. The global alpha is passed
// as one byte.
void DrawStretch(rUDO_Bitmap* pkSrc, rUDO_Bitmap*, rUDO_Bitmap* pkDst, const Geometry& g, const Call& c)
{
    pkDst->StretchBlit(pkSrc, g.sw, g.sh, unsigned(g.sx), unsigned(g.sy), g.dw, g.dh, g.dx, g.dy, c.flags,
                       static_cast<unsigned char>(c.alpha), c.key);
}

// StretchBlitAlpha takes no key, so key modes 1 and 2 differ here only in the flag.
void DrawStretchAlpha(rUDO_Bitmap* pkSrc, rUDO_Bitmap* pkAlpha, rUDO_Bitmap* pkDst, const Geometry& g, const Call& c)
{
    pkDst->StretchBlitAlpha(pkSrc, pkAlpha, g.sw, g.sh, unsigned(g.sx), unsigned(g.sy), g.dw, g.dh, g.dx, g.dy,
                            c.flags, static_cast<unsigned char>(c.alpha));
}

// ---- Same format ----

template <class F>
class SameFormatStretch : public StretchSweep
{
};

// Each format is drawn onto a bitmap of its own format.
typedef ::testing::Types<RGB565Format, ARGB32Format, RGB32Format, ARGB4444Format, A8Format> SameFormats;
TYPED_TEST_SUITE(SameFormatStretch, SameFormats);

// The nearest copy stores the texel whole; a keyed bilinear sample is blended also at
// full global alpha.
TYPED_TEST(SameFormatStretch, MatchesTheReferencePixelForPixel)
{
    typedef TypeParam F;
    // A void alpha format means no alpha bitmap is created.
    this->template Sweep<F, F, void, false>(
        &DrawStretch,
        [](const std::vector<uint32_t>& vBefore, rUDO_Bitmap* pkSrc, rUDO_Bitmap*, const Geometry& g, const Call& c)
        {
            return Walk(g, c.Bilinear(), vBefore,
                        [&](uint32_t& d, const Texels& t)
                        {
                            const uint32_t p00 = Get<F>(pkSrc, t.x, t.y);
                            if (!c.Bilinear())
                            {
                                // At 255 a texel is stored unchanged unless the whole key matches.
                                // Below 255 it is blended unless the cut key matches. So key mode
                                // 2 leaves holes only below full alpha, and only for A8, RGB565
                                // and ARGB4444, whose cut compares mask the key.
                                if (c.alpha == 255 && !(c.Keyed() && F::KeyWhole(p00, c.key)))
                                    d = p00;
                                else if (c.alpha != 255 && !(c.Keyed() && F::KeyCut(p00, c.key)))
                                    d = F::Blend(d, p00, c.alpha);
                                return;
                            }
                            // Only the texel and its right and lower neighbours are checked. A key
                            // in the lower-right neighbour alone still lets the sample through.
                            if (c.Keyed() && (F::KeyCut(p00, c.key) || F::KeyCut(Get<F>(pkSrc, t.x1, t.y), c.key) ||
                                              F::KeyCut(Get<F>(pkSrc, t.x, t.y1), c.key)))
                                return;
                            const uint32_t s = Filtered<F>(pkSrc, t);
                            // Unkeyed at 255 the sample is stored. Otherwise it is blended, keyed
                            // samples included, even at 255.
                            d = c.alpha == 255 && !c.Keyed() ? s : F::Blend(d, s, c.alpha);
                        });
        });
}

// ---- Converting ----

template <class Src, class Dst>
struct Pair
{
    // Names the source format S and the destination format D for the suite.
    typedef Src S;
    typedef Dst D;
};

template <class P>
class ConvertingStretch : public StretchSweep
{
};

// Every converting pair the entry points name; RGB565 and ARGB4444 onto an RGB32 bitmap
// are written by the ARGB32 rules.
typedef ::testing::Types<Pair<RGB32Format, A8Format>, Pair<RGB32Format, ARGB32Format>, Pair<RGB565Format, ARGB32Format>,
                         Pair<A8Format, ARGB32Format>, Pair<RGB32Format, ARGB4444Format>,
                         Pair<RGB565Format, ARGB4444Format>, Pair<A8Format, ARGB4444Format>,
                         Pair<ARGB32Format, ARGB4444Format>, Pair<A8Format, RGB32Format>,
                         Pair<ARGB32Format, RGB32Format>, Pair<RGB565Format, RGB32AsARGB32Format>,
                         Pair<ARGB4444Format, RGB32AsARGB32Format>, Pair<RGB32Format, RGB565Format>,
                         Pair<A8Format, RGB565Format>, Pair<ARGB32Format, RGB565Format>,
                         Pair<ARGB4444Format, RGB565Format>>
    ConvertingPairs;
TYPED_TEST_SUITE(ConvertingStretch, ConvertingPairs);

// A texel is converted opaque, a filtered sample with its alpha; the key is compared
// before conversion; a filtered sample below full global alpha is laid over by its own
// alpha without the key and blended plainly with it.
TYPED_TEST(ConvertingStretch, MatchesTheReferencePixelForPixel)
{
    typedef typename TypeParam::S S;
    typedef typename TypeParam::D D;
    this->template Sweep<S, D, void, false>(
        &DrawStretch,
        [](const std::vector<uint32_t>& vBefore, rUDO_Bitmap* pkSrc, rUDO_Bitmap*, const Geometry& g, const Call& c)
        {
            return Walk(g, c.Bilinear(), vBefore,
                        [&](uint32_t& d, const Texels& t)
                        {
                            const uint32_t p00 = Get<S>(pkSrc, t.x, t.y);
                            if (!c.Bilinear())
                            {
                                // The nearest path uses the whole compare at every global alpha,
                                // unlike the same-format path.
                                if (c.Keyed() && S::KeyWhole(p00, c.key))
                                    return;
                                PixelRef::ARGB k = S::Read(p00);
                                // Forced opaque. Per the worked numbers, A8 128 sampled onto
                                // ARGB32 gives 0xFF808080, while the filtered sample keeps
                                // 0x80808080.
                                k.a = 255;
                                d = c.alpha == 255 ? D::Write(k) : D::Plain(d, D::Write(k), c.alpha);
                                return;
                            }
                            if (c.Keyed() && (S::KeyCut(p00, c.key) || S::KeyCut(Get<S>(pkSrc, t.x1, t.y), c.key) ||
                                              S::KeyCut(Get<S>(pkSrc, t.x, t.y1), c.key)))
                                return;
                            // Filtered in the source's format, then converted, keeping the
                            // filtered alpha.
                            const uint32_t s = D::Write(S::Read(Filtered<S>(pkSrc, t)));
                            // At 255 the sample is stored outright, even when keyed.
                            if (c.alpha == 255)
                                d = s;
                            else
                                d = c.Keyed() ? D::Plain(d, s, c.alpha) : D::Blend(d, s, c.alpha);
                        });
        });
}

// ---- With an alpha bitmap ----

// Source, destination and alpha bitmap formats; INT: the same-format template, whose
// global alpha scales as a product over 255 (the converting one shifts by 8); OWN: the
// source passed as no alpha bitmap, to serve as its own.
template <class Src, class Dst, class Alpha, bool INT, bool OWN = false>
struct Triple
{
    typedef Src S;
    typedef Dst D;
    typedef Alpha A;
    // SAME picks how the global alpha scales and whether a nearest texel is kept raw. SELF makes
    // the source its own alpha bitmap.
    static const bool SAME = INT;
    static const bool SELF = OWN;
};

template <class T>
class AlphaStretch : public StretchSweep
{
};

// Every instance the entry points name, the own-alpha ones both ways.
typedef ::testing::Types<
    Triple<A8Format, A8Format, A8Format, true>, Triple<RGB32Format, A8Format, A8Format, false>,
    Triple<ARGB32Format, ARGB32Format, A8Format, true>, Triple<ARGB32Format, ARGB32Format, ARGB32Format, true>,
    Triple<ARGB32Format, ARGB32Format, ARGB32Format, true, true>, Triple<RGB32Format, ARGB32Format, A8Format, false>,
    Triple<RGB32Format, ARGB32Format, ARGB32Format, false>, Triple<A8Format, ARGB32Format, A8Format, false>,
    Triple<A8Format, ARGB32Format, ARGB32Format, false>, Triple<RGB32Format, RGB32Format, A8Format, true>,
    Triple<RGB32Format, RGB32Format, ARGB32Format, true>, Triple<A8Format, RGB32Format, A8Format, false>,
    Triple<ARGB32Format, RGB32Format, A8Format, false>, Triple<ARGB32Format, RGB32Format, ARGB32Format, false>,
    Triple<ARGB32Format, RGB32Format, ARGB32Format, false, true>, Triple<RGB565Format, RGB32Format, A8Format, false>,
    Triple<ARGB4444Format, RGB32Format, A8Format, false>, Triple<ARGB4444Format, RGB32Format, ARGB4444Format, false>,
    Triple<ARGB4444Format, RGB32Format, ARGB4444Format, false, true>, Triple<RGB565Format, RGB565Format, A8Format, true>,
    Triple<RGB32Format, RGB565Format, A8Format, false>, Triple<ARGB32Format, RGB565Format, A8Format, false>,
    Triple<ARGB32Format, RGB565Format, ARGB32Format, false>,
    Triple<ARGB32Format, RGB565Format, ARGB32Format, false, true>, Triple<A8Format, RGB565Format, A8Format, false>,
    Triple<ARGB4444Format, RGB565Format, A8Format, false>, Triple<ARGB4444Format, RGB565Format, ARGB4444Format, false>,
    Triple<ARGB4444Format, RGB565Format, ARGB4444Format, false, true>,
    Triple<RGB32Format, ARGB4444Format, A8Format, false>, Triple<RGB32Format, ARGB4444Format, ARGB32Format, false>,
    Triple<ARGB32Format, ARGB4444Format, A8Format, false>, Triple<ARGB32Format, ARGB4444Format, ARGB32Format, false>,
    Triple<ARGB32Format, ARGB4444Format, ARGB32Format, false, true>, Triple<A8Format, ARGB4444Format, A8Format, false>,
    Triple<A8Format, ARGB4444Format, ARGB32Format, false>>
    AlphaInstances;
// Own-alpha instances use the same format for source and alpha bitmap, because Sweep makes pkAlpha
// the source.
TYPED_TEST_SUITE(AlphaStretch, AlphaInstances);

// Every pixel blended plainly by the alpha sample at the same texel (filtered with the
// same fractions), scaled by the global alpha; the key flag changes nothing.
TYPED_TEST(AlphaStretch, MatchesTheReferencePixelForPixel)
{
    typedef typename TypeParam::S S;
    typedef typename TypeParam::D D;
    typedef typename TypeParam::A A;
    this->template Sweep<S, D, A, TypeParam::SELF>(
        &DrawStretchAlpha,
        [](const std::vector<uint32_t>& vBefore, rUDO_Bitmap* pkSrc, rUDO_Bitmap* pkAlpha, const Geometry& g,
           const Call& c)
        {
            return Walk(g, c.Bilinear(), vBefore,
                        [&](uint32_t& d, const Texels& t)
                        {
                            uint32_t s;
                            int a;
                            if (!c.Bilinear())
                            {
                                PixelRef::ARGB k = S::Read(Get<S>(pkSrc, t.x, t.y));
                                k.a = 255;
                                // The same-format template keeps the texel unconverted, its own
                                // alpha included. The converting ones write it opaque.
                                s = TypeParam::SAME ? Get<S>(pkSrc, t.x, t.y) : D::Write(k);
                                // Alpha is read at the same texel as the source, since Sweep gives
                                // the alpha bitmap the source's size.
                                a = A::Alpha(Get<A>(pkAlpha, t.x, t.y));
                            }
                            else
                            {
                                const uint32_t f = Filtered<S>(pkSrc, t);
                                s = TypeParam::SAME ? f : D::Write(S::Read(f));
                                // Filtered in the alpha bitmap's own format, with the same
                                // fractions, before its alpha is taken.
                                a = A::Alpha(Filtered<A>(pkAlpha, t));
                            }
                            if (c.alpha != 255)
                                a = TypeParam::SAME ? PixelRef::Div255(a * c.alpha) : a * c.alpha / 256;
                            // Plain is used for every destination, so a sample's own alpha counts
                            // only through A.
                            d = D::Plain(d, s, a);
                        });
        });
}

// An alpha bitmap of another format than the instance's is read as bytes at the source's
// columns; one narrower than the source rectangle, or one without rows of pixels, draws
// nothing.
TEST_F(StretchSweep, AlphaBitmapsOfOtherFormatsAreReadAsBytesOrRefused)
{
    // A white two-pixel ARGB32 row is drawn at its own size onto black RGB565.
    rUDO_Bitmap* pkSrc = m_pkScreen->CreateBitmap(rUDO_BITMAP_ARGB32, 2, 1, 0, nullptr);
    rUDO_Bitmap* pkRGB565 = m_pkScreen->CreateBitmap(rUDO_BITMAP_RGB565, 2, 1, 0, nullptr);
    rUDO_Bitmap* pkNarrow = m_pkScreen->CreateBitmap(rUDO_BITMAP_A8, 1, 1, 0, nullptr);
    rUDO_Bitmap* pkDst = m_pkScreen->CreateBitmap(rUDO_BITMAP_RGB565, 2, 1, 0, nullptr);
    ASSERT_TRUE(pkSrc != nullptr && pkRGB565 != nullptr && pkNarrow != nullptr && pkDst != nullptr);
    TestBitmap kNoRows(8, 2, 1, 1);
    Put<ARGB32Format>(pkSrc, 0, 0, 0xFFFFFFFF);
    Put<ARGB32Format>(pkSrc, 1, 0, 0xFFFFFFFF);
    const unsigned char aubBytes[4] = {0xFF, 0x80, 0x00, 0x00}; // the first pixel's two bytes
    // Four bytes fill both RGB565 pixels. Read as bytes at columns 0 and 1, they give alphas 0xFF
    // and 0x80, which is white 0xFFFF and half-white 0x7BEF.
    std::memcpy(pkRGB565->GetPixels(), aubBytes, sizeof aubBytes);
    // The narrow alpha bitmap is opaque, so a drawn pixel would show; the expected 0 means nothing
    // was drawn.
    std::memset(pkNarrow->GetPixels(), 0xFF, 1);
    std::memset(kNoRows.GetPixels(), 0xFF, 2);
    struct Case
    {
        const char* pcWhat;
        rUDO_Bitmap* pkAlpha;
        uint32_t uiLeft, uiRight;
    } const kCases[] = {
        {"RGB565 read as bytes", pkRGB565, 0xFFFF, 0x7BEF},
        {"narrower than the source", pkNarrow, 0, 0},
        {"no rows of pixels", &kNoRows, 0, 0},
    };
    for (const Case& c : kCases)
    {
        // Both destination pixels are cleared before each case, so a refused draw reads back 0.
        std::memset(pkDst->GetPixels(), 0, 4);
        // Nearest, no key, full global alpha.
        pkDst->StretchBlitAlpha(pkSrc, c.pkAlpha, 2, 1, 0, 0, 2, 1, 0, 0, 0, 255);
        EXPECT_EQ(c.uiLeft, Get<RGB565Format>(pkDst, 0, 0)) << c.pcWhat;
        EXPECT_EQ(c.uiRight, Get<RGB565Format>(pkDst, 1, 0)) << c.pcWhat;
    }
    // kNoRows is a TestBitmap on the stack, so it is not released here.
    for (rUDO_Bitmap* pk : {pkSrc, pkRGB565, pkNarrow, pkDst})
        pk->Release();
}

// Worked numbers, end to end through the entry points: a 2x2 source of one value drawn
// at its own size, so nearest and bilinear samples are that value.
TEST_F(StretchSweep, WorkedNumbers)
{
    // Short names, so the table rows fit on one line each.
    const unsigned RGB32 = rUDO_BITMAP_RGB32, ARGB32 = rUDO_BITMAP_ARGB32, A8 = rUDO_BITMAP_A8,
                   RGB565 = rUDO_BITMAP_RGB565, ARGB4444 = rUDO_BITMAP_ARGB4444, B = rUDO_BLIT_BILINEAR,
                   K = rUDO_BLIT_COLORKEY;
    struct Case
    {
        const char* pcWhat;
        unsigned srcType;
        uint32_t src;
        unsigned dstType;
        uint32_t dst;
        unsigned alphaType; // 0: StretchBlit
        uint32_t alpha;
        unsigned flags;
        // The global alpha, passed as one byte.
        int g;
        // key is passed only to StretchBlit. expected is the destination pixel at 0, 0 after the
        // draw.
        uint32_t key, expected;
    } const kCases[] = {
        {"white RGB32 half over opaque black ARGB32", RGB32, 0xFFFFFF, ARGB32, 0xFF000000, 0, 0, 0, 128, 0, 0xFF7F7F7F},
        {"white RGB32 half over black RGB565", RGB32, 0xFFFFFF, RGB565, 0, 0, 0, 0, 128, 0, 0x7BEF},
        {"white RGB32 at 254 over black ARGB32", RGB32, 0xFFFFFF, ARGB32, 0xFF000000, 0, 0, 0, 254, 0, 0xFFFDFDFD},
        {"white RGB32 at 254 over black RGB565", RGB32, 0xFFFFFF, RGB565, 0, 0, 0, 0, 254, 0, 0xFFFF},
        {"A8 128 filtered onto ARGB32 keeps its alpha", A8, 128, ARGB32, 0, 0, 0, B, 255, 0, 0x80808080},
        {"A8 128 sampled onto ARGB32 is opaque", A8, 128, ARGB32, 0, 0, 0, 0, 255, 0, 0xFF808080},
        {"ARGB4444 key 0x0F00 matches 0xFF00", ARGB4444, 0xFF00, RGB565, 0x1234, 0, 0, K, 255, 0x0F00, 0x1234},
        {"RGB565 key above 16 bits never matches a texel", RGB565, 0x8410, ARGB32, 0, 0, 0, K, 255, 0x18410, 0xFF848284},
        {"RGB565 key above 16 bits is cut when filtered", RGB565, 0x8410, ARGB32, 0, 0, 0, K | B, 255, 0x18410, 0},
        {"white under alpha 255 onto black RGB32", RGB32, 0xFFFFFF, RGB32, 0, A8, 255, 0, 255, 0, 0x00FDFDFD},
        {"255 under alpha 255 onto A8 0", A8, 255, A8, 0, A8, 255, 0, 255, 0, 254},
        {"black under alpha 255 onto A8 255", RGB32, 0, A8, 255, A8, 255, 0, 255, 0, 0},
        {"same format at 254: weight 254", ARGB32, 0xFFFFFFFF, ARGB32, 0xFF000000, A8, 255, 0, 254, 0, 0xFFFDFDFD},
        {"converted at 254: weight 253", RGB32, 0xFFFFFF, ARGB32, 0xFF000000, A8, 255, 0, 254, 0, 0xFFFBFBFB},
        {"alpha sample 0 keeps the destination", RGB32, 0xFFFFFF, ARGB4444, 0x8123, A8, 0, B, 255, 0, 0x8123},
        {"A8 alpha bitmap filtered by raw fractions", A8, 255, A8, 0, A8, 255, B, 255, 0, 254},
    };
    for (const Case& c : kCases)
    {
        // Source, destination and alpha bitmap are all 2 x 2.
        rUDO_Bitmap* pkSrc = m_pkScreen->CreateBitmap(c.srcType, 2, 2, 0, nullptr);
        rUDO_Bitmap* pkDst = m_pkScreen->CreateBitmap(c.dstType, 2, 2, 0, nullptr);
        rUDO_Bitmap* pkAlpha = c.alphaType != 0 ? m_pkScreen->CreateBitmap(c.alphaType, 2, 2, 0, nullptr) : nullptr;
        ASSERT_TRUE(pkSrc != nullptr && pkDst != nullptr);
        // All four pixels of every bitmap get the case's value.
        for (unsigned i = 0; i < 4; ++i)
        {
            const unsigned x = i % 2, y = i / 2;
            std::memcpy(pkSrc->PixelAt(x, y), &c.src, rUDO_BytesPerPixel(c.srcType)); // little-endian host and target
            std::memcpy(pkDst->PixelAt(x, y), &c.dst, rUDO_BytesPerPixel(c.dstType));
            if (pkAlpha != nullptr)
                std::memcpy(pkAlpha->PixelAt(x, y), &c.alpha, rUDO_BytesPerPixel(c.alphaType));
        }
        if (pkAlpha != nullptr)
            pkDst->StretchBlitAlpha(pkSrc, pkAlpha, 2, 2, 0, 0, 2, 2, 0, 0, c.flags, static_cast<unsigned char>(c.g));
        else
            pkDst->StretchBlit(pkSrc, 2, 2, 0, 0, 2, 2, 0, 0, c.flags, static_cast<unsigned char>(c.g), c.key);
        uint32_t uiGot = 0;
        // Only one pixel's width is copied into a zeroed word, so A8 and 16-bit results compare as
        // small integers.
        std::memcpy(&uiGot, pkDst->PixelAt(0, 0), rUDO_BytesPerPixel(c.dstType));
        EXPECT_EQ(c.expected, uiGot) << c.pcWhat;
        // pkAlpha is null for StretchBlit cases, hence the check.
        for (rUDO_Bitmap* pk : {pkSrc, pkDst, pkAlpha})
            if (pk != nullptr)
                pk->Release();
    }
}

} // namespace
