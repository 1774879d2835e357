// The stretch set-up against worked numbers, and the same-format stretch against a
// per-pixel reference that samples at fxU0 + i * fxStepU in closed form.
#include "tests/support/PixelReference.h"
#include "tests/support/TestBitmap.h"

#include "rudo/raster/rUDO_StretchBlit.h"
#include "rudo/rUDO_RenderState.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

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

// ---- Same-format stretch against the reference ----

// What the reference knows of a format: its bitmap type, pixel size, filter and blend,
// and its two key compares (whole key on the nearest copy, cut key elsewhere).
struct RGB565Format
{
    static const unsigned TYPE = rUDO_BITMAP_RGB565;
    typedef uint16_t Pixel;
    static uint32_t Filter(uint32_t p00, uint32_t p01, uint32_t p10, uint32_t p11, int fu, int fv)
    {
        return PixelRef::RGB565MixBilinear(p00, p01, p10, p11, fu, fv);
    }
    static uint32_t Blend(uint32_t d, uint32_t s, int a) { return PixelRef::RGB565MixLinear(d, s, a); }
    static bool KeyWhole(uint32_t p, uint32_t k) { return p == k; }
    static bool KeyCut(uint32_t p, uint32_t k) { return p == (k & 0xFFFF); }
    static uint32_t HighKeyBit() { return 0x10000; }
    static const uint32_t KEY_BITS = 0xFFFF;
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
    static bool KeyWhole(uint32_t p, uint32_t k) { return (p & 0xFFFFFF) == k; }
    static bool KeyCut(uint32_t p, uint32_t k) { return (p & 0xFFFFFF) == k; }
    static uint32_t HighKeyBit() { return 0x01000000; }
    static const uint32_t KEY_BITS = 0xFFFFFF;
};

struct RGB32Format : ARGB32Format
{
    static const unsigned TYPE = rUDO_BITMAP_RGB32;
    static uint32_t Filter(uint32_t p00, uint32_t p01, uint32_t p10, uint32_t p11, int fu, int fv)
    {
        return PixelRef::RGB32MixBilinear(p00, p01, p10, p11, fu, fv);
    }
    static uint32_t Blend(uint32_t d, uint32_t s, int a) { return PixelRef::RGB32BlendPixel(d, s, a); }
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
    static bool KeyWhole(uint32_t p, uint32_t k) { return (p & 0xFFF) == k; }
    static bool KeyCut(uint32_t p, uint32_t k) { return (p & 0xFFF) == (k & 0xFFFF); }
    static uint32_t HighKeyBit() { return 0x10000; }
    static const uint32_t KEY_BITS = 0xFFF;
};

struct Geometry
{
    const char* pcName;
    unsigned sw, sh;
    int sx, sy;
    unsigned dw, dh;
    int dx, dy;
    int clip[4]; // of the 24 x 20 destination
};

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
    rStep = 0;
    rOffset = 0;
    if (!bBilinear)
    {
        rStep = int64_t(s) * 65536 / d;
        rOffset = int64_t(s) * 65536 - rStep * d;
    }
    else if (d > 1 && s > d)
    {
        rOffset = 65536 - int64_t(d) * 65536 / s;
        rStep = (int64_t(s - 1) * 65536 - 2 * rOffset) / (d - 1);
    }
    else if (d > 1)
    {
        rStep = std::max<int64_t>(0, int64_t(s - 1) * 65536 / (d - 1) - 1);
    }
}

template <class F>
class SameFormatStretch : public ::testing::Test
{
protected:
    typedef typename F::Pixel P;

    void SetUp() override
    {
        m_pkScreen = m_kLibrary.Get()->CreateScreen(rUDO_BITMAP_RGB565, 24, 20, 1, nullptr, 0);
        ASSERT_NE(nullptr, m_pkScreen);
        m_pkScreen->GetRenderState().Set(rUDO_RenderState::rUDO_RS_OPTIMIZEDBLIT, 0);
    }
    void TearDown() override
    {
        if (m_pkScreen != nullptr)
            m_pkScreen->Release();
    }

    static P Get(rUDO_Bitmap* pk, int x, int y)
    {
        P v;
        std::memcpy(&v, pk->PixelAt(unsigned(x), unsigned(y)), sizeof v);
        return v;
    }

    // Every pixel of the destination as the walk should leave it.
    std::vector<uint32_t> Reference(const Geometry& g, rUDO_Bitmap* pkSrc, const std::vector<uint32_t>& vBefore,
                                    unsigned uiFlags, int iAlpha, uint32_t uiKey)
    {
        const bool bBilinear = (uiFlags & rUDO_BLIT_BILINEAR) != 0, bKey = (uiFlags & rUDO_BLIT_COLORKEY) != 0;
        int64_t stepU, offU, stepV, offV;
        Axis(int(g.sw), int(g.dw), bBilinear, stepU, offU);
        Axis(int(g.sh), int(g.dh), bBilinear, stepV, offV);
        std::vector<uint32_t> v = vBefore;
        for (int Y = std::max(g.dy, g.clip[1]); Y <= std::min(g.dy + int(g.dh) - 1, g.clip[3]); ++Y)
            for (int X = std::max(g.dx, g.clip[0]); X <= std::min(g.dx + int(g.dw) - 1, g.clip[2]); ++X)
            {
                const int64_t u = int64_t(g.sx) * 65536 + offU + (X - g.dx) * stepU;
                const int64_t w = int64_t(g.sy) * 65536 + offV + (Y - g.dy) * stepV;
                const int x = int(u >> 16), y = int(w >> 16);
                // a neighbour of weight 0 beyond a one-pixel extent is the texel itself
                const int x1 = g.sw > 1 ? x + 1 : x, y1 = g.sh > 1 ? y + 1 : y;
                uint32_t& d = v[size_t(Y) * 24 + X];
                const uint32_t p00 = Get(pkSrc, x, y);
                if (!bBilinear)
                {
                    if (iAlpha == 255 && !(bKey && F::KeyWhole(p00, uiKey)))
                        d = p00;
                    else if (iAlpha != 255 && !(bKey && F::KeyCut(p00, uiKey)))
                        d = F::Blend(d, p00, iAlpha);
                    continue;
                }
                const uint32_t p01 = Get(pkSrc, x1, y), p10 = Get(pkSrc, x, y1), p11 = Get(pkSrc, x1, y1);
                if (bKey && (F::KeyCut(p00, uiKey) || F::KeyCut(p01, uiKey) || F::KeyCut(p10, uiKey)))
                    continue;
                const uint32_t s = F::Filter(p00, p01, p10, p11, int(u >> 8) & 255, int(w >> 8) & 255);
                d = iAlpha == 255 && !bKey ? s : F::Blend(d, s, iAlpha);
            }
        return v;
    }

    RudoLibraryGuard m_kLibrary;
    rUDO_Screen* m_pkScreen = nullptr;
};

struct A8Format
{
    static const unsigned TYPE = rUDO_BITMAP_A8;
    typedef uint8_t Pixel;
    static uint32_t Filter(uint32_t p00, uint32_t p01, uint32_t p10, uint32_t p11, int fu, int fv)
    {
        const int iTop = PixelRef::MixBy(int(p00), int(p01), fu, 8);
        const int iBottom = PixelRef::MixBy(int(p10), int(p11), fu, 8);
        return uint32_t(PixelRef::MixBy(iTop, iBottom, fv, 8)) & 0xFF;
    }
    static uint32_t Blend(uint32_t d, uint32_t s, int a) { return uint32_t(PixelRef::MixBy(int(d), int(s), a, 8)); }
    static bool KeyWhole(uint32_t p, uint32_t k) { return p == k; }
    static bool KeyCut(uint32_t p, uint32_t k) { return p == (k & 0xFF); }
    static uint32_t HighKeyBit() { return 0x100; }
    static const uint32_t KEY_BITS = 0xFF;
};

typedef ::testing::Types<RGB565Format, ARGB32Format, RGB32Format, ARGB4444Format, A8Format> SameFormats;
TYPED_TEST_SUITE(SameFormatStretch, SameFormats);

// Random sources exactly as large as their rectangle's far corner, every geometry,
// nearest and bilinear, four global alphas, no key, a key, and a key with a bit above
// the format's colour bits.
TYPED_TEST(SameFormatStretch, MatchesTheReferencePixelForPixel)
{
    typedef typename TypeParam::Pixel P;
    std::mt19937 kRandom(37);
    for (const Geometry& g : kGeometries)
    {
        rUDO_Bitmap* pkSrc = this->m_pkScreen->CreateBitmap(TypeParam::TYPE, unsigned(g.sx) + g.sw,
                                                            unsigned(g.sy) + g.sh, 0, nullptr);
        rUDO_Bitmap* pkDst = this->m_pkScreen->CreateBitmap(TypeParam::TYPE, 24, 20, 0, nullptr);
        ASSERT_TRUE(pkSrc != nullptr && pkDst != nullptr);
        pkDst->SetCliprect(unsigned(g.clip[0]), unsigned(g.clip[1]), unsigned(g.clip[2]), unsigned(g.clip[3]));
        for (unsigned y = 0; y < pkSrc->GetHeight(); ++y)
            for (unsigned x = 0; x < pkSrc->GetWidth(); ++x)
            {
                P p = P(kRandom());
                std::memcpy(pkSrc->PixelAt(x, y), &p, sizeof p);
            }
        // a key colour that recurs in the rectangle, so the key leaves holes
        const uint32_t uiKey = this->Get(pkSrc, g.sx, g.sy) & TypeParam::KEY_BITS;
        for (unsigned y = unsigned(g.sy); y < pkSrc->GetHeight(); y += 2)
        {
            P p = P(uiKey | (kRandom() & ~TypeParam::KEY_BITS)); // bits the key does not see
            std::memcpy(pkSrc->PixelAt(pkSrc->GetWidth() - 1, y), &p, sizeof p);
        }
        for (unsigned uiFilter : {0u, rUDO_BLIT_BILINEAR})
            for (int iKey = 0; iKey < 3; ++iKey)
                for (int iAlpha : {255, 254, 128, 0})
                {
                    SCOPED_TRACE(::testing::Message() << g.pcName << ", filter " << uiFilter << ", key " << iKey
                                                      << ", alpha " << iAlpha);
                    std::vector<uint32_t> vBefore(24 * 20);
                    for (unsigned i = 0; i < vBefore.size(); ++i)
                    {
                        P p = P(kRandom());
                        std::memcpy(pkDst->PixelAt(i % 24, i / 24), &p, sizeof p);
                        vBefore[i] = p;
                    }
                    const unsigned uiFlags = uiFilter | (iKey != 0 ? rUDO_BLIT_COLORKEY : 0u);
                    const uint32_t uiCallKey = iKey == 2 ? uiKey | TypeParam::HighKeyBit() : uiKey;
                    const std::vector<uint32_t> vExpected =
                        this->Reference(g, pkSrc, vBefore, uiFlags, iAlpha, uiCallKey);
                    pkDst->StretchBlit(pkSrc, g.sw, g.sh, unsigned(g.sx), unsigned(g.sy), g.dw, g.dh, g.dx, g.dy,
                                       uiFlags, static_cast<unsigned char>(iAlpha), uiCallKey);
                    int iWrong = 0;
                    for (unsigned i = 0; i < vExpected.size() && iWrong < 5; ++i)
                    {
                        const uint32_t uiGot = this->Get(pkDst, int(i % 24), int(i / 24));
                        if (uiGot != vExpected[i])
                        {
                            ++iWrong;
                            ADD_FAILURE() << "pixel " << i % 24 << ", " << i / 24 << ": " << std::hex << uiGot
                                          << " expected " << vExpected[i];
                        }
                    }
                    ASSERT_EQ(0, iWrong);
                }
        pkSrc->Release();
        pkDst->Release();
    }
}

} // namespace
