// The colour-mask and two-colour stretches (the pixel policies the rotation shares, on
// the stretch walk) against a per-pixel reference that samples at u0 + i × step.
#include "tests/support/FormatReference.h"
#include "tests/support/PixelReference.h"
#include "tests/support/TestBitmap.h"

#include "rudo/raster/neonloops.h"
#include "rudo/raster/rUDO_SamplePaint.h"
#include "rudo/rUDO_RenderState.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

namespace
{
using namespace FormatRef;

// Passed as the stretch flags only when a geometry asks for bilinear sampling; the reference
// chooses its sampling from the geometry's own bBilinear.
const unsigned BIL = rUDO_BLIT_BILINEAR;
const uint32_t COLOR = 0x90C04A21, COLOR2 = 0x3FE7A4C8;

// One pairing of mask and destination: eMask and eDst pick the byte width and rules the reference
// uses, while uiMaskType and uiDstType pick the bitmaps actually created.
struct Case
{
    const char* pcName;
    bool bTwoColor;
    FmtId eMask;
    unsigned uiMaskType; // the bitmap the mask is read from
    FmtId eDst;          // the pixel rules written by
    unsigned uiDstType;
};

// Where eMask and uiMaskType differ, the mask bitmap is filled and read with eMask's byte width,
// so the stretch sees those bytes under eMask's rules. An RGB32 destination blended "by ARGB32
// rules" is still read and written four bytes at a time.
const Case kCases[] = {
    {"A8 onto A8", false, F_A8, rUDO_BITMAP_A8, F_A8, rUDO_BITMAP_A8},
    {"RGB565 bytes onto A8", false, F_A8, rUDO_BITMAP_RGB565, F_A8, rUDO_BITMAP_A8},
    {"A8 onto RGB565", false, F_A8, rUDO_BITMAP_A8, F_RGB565, rUDO_BITMAP_RGB565},
    {"ARGB32 onto RGB565", false, F_ARGB32, rUDO_BITMAP_ARGB32, F_RGB565, rUDO_BITMAP_RGB565},
    {"ARGB4444 onto RGB565", false, F_ARGB4444, rUDO_BITMAP_ARGB4444, F_RGB565, rUDO_BITMAP_RGB565},
    {"A8 onto RGB32", false, F_A8, rUDO_BITMAP_A8, F_RGB32, rUDO_BITMAP_RGB32},
    {"ARGB32 onto RGB32", false, F_ARGB32, rUDO_BITMAP_ARGB32, F_RGB32, rUDO_BITMAP_RGB32},
    {"ARGB4444 onto RGB32 by ARGB32 rules", false, F_ARGB4444, rUDO_BITMAP_ARGB4444, F_ARGB32, rUDO_BITMAP_RGB32},
    {"A8 onto ARGB32", false, F_A8, rUDO_BITMAP_A8, F_ARGB32, rUDO_BITMAP_ARGB32},
    {"ARGB32 onto ARGB32", false, F_ARGB32, rUDO_BITMAP_ARGB32, F_ARGB32, rUDO_BITMAP_ARGB32},
    {"A8 onto ARGB4444", false, F_A8, rUDO_BITMAP_A8, F_ARGB4444, rUDO_BITMAP_ARGB4444},
    {"ARGB32 onto ARGB4444", false, F_ARGB32, rUDO_BITMAP_ARGB32, F_ARGB4444, rUDO_BITMAP_ARGB4444},
    {"two colours onto A8", true, F_A8, rUDO_BITMAP_A8, F_A8, rUDO_BITMAP_A8},
    {"two colours onto RGB565", true, F_A8, rUDO_BITMAP_A8, F_RGB565, rUDO_BITMAP_RGB565},
};

// The source rectangle is sw × sh at (sx, sy) in the mask. The destination rectangle is dw × dh at
// (dx, dy). clip holds inclusive left, top, right and bottom, because the reference loops run up
// to and including them.
struct Geometry
{
    const char* pcName;
    unsigned sw, sh, sx, sy, dw, dh;
    int dx, dy;
    int clip[4]; // of the 16 x 14 destination
    bool bBilinear;
};

// Bilinear only where the destination is at least as large as the source, whose steps
// are (s - 1) / (d - 1) less one unit from offset 0.
const Geometry kGeometries[] = {
    {"enlarged", 3, 4, 1, 0, 7, 9, 2, 1, {0, 0, 15, 13}, false},
    {"shrunk", 7, 6, 0, 1, 4, 3, 5, 5, {0, 0, 15, 13}, false},
    {"clipped on every edge", 4, 3, 0, 0, 18, 16, -1, -1, {2, 3, 12, 10}, false},
    {"enlarged, bilinear", 3, 4, 1, 0, 7, 9, 2, 1, {0, 0, 15, 13}, true},
    {"equal, bilinear", 5, 4, 0, 2, 5, 4, 6, 6, {0, 0, 15, 13}, true},
    {"one mask column, bilinear", 1, 5, 2, 0, 4, 7, 3, 3, {0, 0, 15, 13}, true},
    {"clipped on every edge, bilinear", 4, 3, 1, 1, 18, 16, -1, -1, {2, 3, 12, 10}, true},
};

// Gives one axis's 16.16 step and start offset, so that sample i lies at offset + i × step.
// Nearest: s = 3, d = 7 gives step 196608 / 7 = 28086 and offset 196608 − 196602 = 6. Bilinear:
// the step is lowered by one so the last sample stays below s − 1 and its x + 1 neighbour remains
// inside. For s = d = 5 the step is 65535, and the last sample 4 × 65535 = 262140 has x = 3, not
// 4. When d ≤ 1 the step is 0.
void Axis(int s, int d, bool bBilinear, int64_t& rStep, int64_t& rOffset)
{
    rOffset = 0;
    if (!bBilinear)
    {
        rStep = int64_t(s) * 65536 / d;
        rOffset = int64_t(s) * 65536 - rStep * d;
    }
    else
        rStep = d > 1 ? std::max<int64_t>(0, int64_t(s - 1) * 65536 / (d - 1) - 1) : 0;
}

// What the stretch paints in: the colour in the destination's coding.
uint32_t StretchColor(FmtId f, uint32_t c)
{
    // RGB565 destinations get the colour packed from its split channels; every other format takes
    // PaintColor's coding.
    const ARGB k = PixelRef::Split(c);
    return f == F_RGB565 ? PixelRef::Pack565(k.r, k.g, k.b) : PaintColor(f, c);
}

class MaskStretch : public ScreenFixture<rUDO_BITMAP_RGB565, 16, 14>
{
protected:
    // A fixed seed, so a failing case repeats with the same mask and background noise.
    std::mt19937 m_kRandom{108};
};

TEST_F(MaskStretch, EveryPairMatchesTheReferencePixelForPixel)
{
    // At 0 the stretches stay on the template route that the reference models; the second test
    // shows that 1 sends A8 masks to the colour-mask loops.
    m_pkScreen->GetRenderState().Set(rUDO_RenderState::rUDO_RS_OPTIMIZEDBLIT, 0);
    for (const Case& c : kCases)
        for (const Geometry& g : kGeometries)
        {
            const int iMaskBytes = Bytes(c.eMask), iDstBytes = c.uiDstType == rUDO_BITMAP_RGB32 ? 4 : Bytes(c.eDst);
            // Sized so the source rectangle ends exactly at the mask's right and bottom edges.
            rUDO_Bitmap* pkMask = m_pkScreen->CreateBitmap(c.uiMaskType, g.sx + g.sw, g.sy + g.sh, 0, nullptr);
            rUDO_Bitmap* pkDst = m_pkScreen->CreateBitmap(c.uiDstType, 16, 14, 0, nullptr);
            ASSERT_TRUE(pkMask != nullptr && pkDst != nullptr);
            for (unsigned y = 0; y < pkMask->GetHeight(); ++y)
                for (unsigned x = 0; x < pkMask->GetWidth(); ++x)
                    PutPixel(pkMask, int(x), int(y), iMaskBytes, uint32_t(m_kRandom()));
            pkDst->SetCliprect(unsigned(g.clip[0]), unsigned(g.clip[1]), unsigned(g.clip[2]), unsigned(g.clip[3]));
            int64_t stepU, offU, stepV, offV;
            Axis(int(g.sw), int(g.dw), g.bBilinear, stepU, offU);
            Axis(int(g.sh), int(g.dh), g.bBilinear, stepV, offV);
            // At 255 the coverage is used unscaled, and ARGB destinations under bilinear sampling
            // take the linear-mix rule. The other alphas scale the coverage by Div255(m × G), so
            // alpha 0 gives weight 0.
            for (int G : {255, 254, 128, 0})
            {
                SCOPED_TRACE(::testing::Message() << c.pcName << ", " << g.pcName << ", alpha " << G);
                // Fresh noise for each alpha, masked to the pixel's width (two bytes keep 0xFFFF).
                // Four-byte pixels are masked separately because a shift by 32 is undefined.
                std::vector<uint32_t> vBefore(16 * 14);
                for (size_t i = 0; i < vBefore.size(); ++i)
                {
                    vBefore[i] = uint32_t(m_kRandom()) & (iDstBytes == 4 ? 0xFFFFFFFFu : (1u << 8 * iDstBytes) - 1);
                    PutPixel(pkDst, int(i % 16), int(i / 16), iDstBytes, vBefore[i]);
                }
                // vBefore is kept so SamePixels can hold untouched pixels to their old values.
                std::vector<uint32_t> vExpected = vBefore;
                const uint32_t uiColor = StretchColor(c.eDst, COLOR);
                // Walks the intersection of the destination rectangle and the inclusive clip
                // rectangle.
                for (int Y = std::max(g.dy, g.clip[1]); Y <= std::min(g.dy + int(g.dh) - 1, g.clip[3]); ++Y)
                    for (int X = std::max(g.dx, g.clip[0]); X <= std::min(g.dx + int(g.dw) - 1, g.clip[2]); ++X)
                    {
                        // For the enlarged geometry (sx 1, offU 6, stepU 28086), column X − dx = 3
                        // gives u = 65536 + 6 + 84258 = 149800. That is texel x = 2 with fu =
                        // (149800 >> 8) & 255 = 73.
                        const int64_t u = int64_t(g.sx) * 65536 + offU + (X - g.dx) * stepU;
                        const int64_t v = int64_t(g.sy) * 65536 + offV + (Y - g.dy) * stepV;
                        const int x = int(u >> 16), y = int(v >> 16);
                        // nearest reads no neighbour; beyond a one-pixel extent the texel
                        // stands in for it
                        const int x1 = g.bBilinear && g.sw > 1 ? x + 1 : x, y1 = g.bBilinear && g.sh > 1 ? y + 1 : y;
                        const uint32_t p[4] = {GetPixel(pkMask, x, y, iMaskBytes), GetPixel(pkMask, x1, y, iMaskBytes),
                                               GetPixel(pkMask, x, y1, iMaskBytes),
                                               GetPixel(pkMask, x1, y1, iMaskBytes)};
                        // The top eight bits of each 16-bit fraction are the bilinear weights
                        // toward x1 and y1.
                        const int fu = int(u >> 8) & 255, fv = int(v >> 8) & 255;
                        uint32_t& d = vExpected[size_t(Y) * 16 + size_t(X)];
                        // When TwoColorPaint returns false the pixel keeps its old value; continue
                        // skips the single-colour rules.
                        if (c.bTwoColor)
                        {
                            uint32_t uiOut;
                            if (TwoColorPaint(c.eDst, d, p, g.bBilinear, fu, fv, G, PaintColor(c.eDst, COLOR),
                                              PaintColor(c.eDst, COLOR2), uiOut))
                                d = uiOut;
                            continue;
                        }
                        // m is the coverage of the sampled mask value in the mask's format; e is m
                        // scaled by the global alpha.
                        const int m = Coverage(c.eMask, Sample(c.eMask, p, g.bBilinear, fu, fv));
                        const int e = G == 255 ? m : PixelRef::Div255(m * G);
                        const bool bAlphaRules = c.eDst == F_ARGB32 || c.eDst == F_ARGB4444;
                        // Only ARGB32 and ARGB4444 destinations at full alpha with bilinear
                        // sampling mix by the unscaled coverage; every other case blends plainly
                        // by e.
                        if (bAlphaRules && G == 255 && g.bBilinear)
                            d = c.eDst == F_ARGB32 ? PixelRef::ARGB32MixLinearSrcAlpha(d, uiColor, m)
                                                   : PixelRef::ARGB4444MixLinearSrcAlpha(d, uiColor, m);
                        else
                            d = BlendPlain(c.eDst, d, uiColor, e);
                    }
                const unsigned uiFlags = g.bBilinear ? BIL : 0u;
                if (c.bTwoColor)
                    pkDst->StretchBlit2Color(pkMask, g.sw, g.sh, g.sx, g.sy, g.dw, g.dh, g.dx, g.dy, COLOR, COLOR2,
                                             uiFlags, static_cast<unsigned char>(G));
                else
                    pkDst->StretchBlitColor(pkMask, g.sw, g.sh, g.sx, g.sy, g.dw, g.dh, g.dx, g.dy, COLOR, uiFlags,
                                            static_cast<unsigned char>(G));
                // Compares the whole 16 × 14 destination, so writes outside the clip or rectangle
                // also fail.
                ASSERT_TRUE(SamePixels(pkDst, iDstBytes, 16, vExpected, vBefore));
            }
            pkMask->Release();
            pkDst->Release();
        }
}

// A fully covering mask paints exactly the RGB565 colour on the template route, whatever
// the mask's format. With render state 29 at 1 an A8 mask goes to the colour-mask loops,
// whose own weights stop just short of it; the others stay on the templates.
TEST_F(MaskStretch, OpaqueMasksOnTheTemplateAndLoopRoutes)
{
    const unsigned auiMasks[] = {rUDO_BITMAP_A8, rUDO_BITMAP_ARGB32, rUDO_BITMAP_ARGB4444};
    // iLoops 1 lets an A8 mask take the colour-mask loops; 0 keeps every mask on the templates.
    for (int iLoops : {1, 0})
        for (unsigned uiType : auiMasks)
            for (unsigned uiFlags : {0u, BIL})
            {
                SCOPED_TRACE(::testing::Message()
                             << "loops " << iLoops << ", mask " << uiType << ", flags " << uiFlags);
                m_pkScreen->GetRenderState().Set(rUDO_RenderState::rUDO_RS_OPTIMIZEDBLIT, unsigned(iLoops));
                rUDO_Bitmap* pkMask = m_pkScreen->CreateBitmap(uiType, 4, 4, 0, nullptr);
                // Every byte set makes each mask pixel fully covering in all three formats.
                std::memset(pkMask->GetPixels(), 0xFF, size_t(pkMask->GetPitch()) * 4);
                rUDO_Bitmap* pkDst = m_pkScreen->CreateBitmap(rUDO_BITMAP_RGB565, 16, 14, 0, nullptr);
                rUDO_Bitmap* pkLoops = m_pkScreen->CreateBitmap(rUDO_BITMAP_RGB565, 16, 14, 0, nullptr);
                // Both destinations start at zero, so any pixel the stretch leaves alone reads 0.
                std::memset(pkDst->GetPixels(), 0, size_t(pkDst->GetPitch()) * 14);
                std::memset(pkLoops->GetPixels(), 0, size_t(pkLoops->GetPitch()) * 14);
                // The 4 × 4 mask stretched to 9 × 7 at (3, 2) covers x 3 to 11 and y 2 to 8. The
                // loop call that follows draws the same geometry straight into pkLoops, reading
                // the mask bytes as A8.
                pkDst->StretchBlitColor(pkMask, 4, 4, 0, 0, 9, 7, 3, 2, COLOR, uiFlags, 255);
                (uiFlags != 0 ? &neonloops_stretchblitcolor_bilinear_rgb565_a8_ag_clip
                              : &neonloops_stretchblitcolor_nearest_rgb565_a8_ag_clip)(
                    pkLoops->GetPixels(), pkMask->GetPixels(), pkLoops->GetPitch(), pkMask->GetPitch(), 3, 2, 9, 7, 4,
                    4, 0, 0, 16, 14, StretchColor(F_RGB565, COLOR), 255);
                // Only on the loop route with an A8 mask must the stretch match the direct loop
                // call byte for byte. Elsewhere every covered pixel must be exactly the packed
                // colour and every other pixel 0.
                if (iLoops == 1 && uiType == rUDO_BITMAP_A8)
                {
                    EXPECT_EQ(0, std::memcmp(pkLoops->GetPixels(), pkDst->GetPixels(), size_t(pkDst->GetPitch()) * 14));
                    // (5, 5) lies inside the stretched rectangle, so this shows the loop route
                    // drew something.
                    EXPECT_NE(0u, GetPixel(pkDst, 5, 5, 2));
                }
                else
                {
                    for (int y = 0; y < 14; ++y)
                        for (int x = 0; x < 16; ++x)
                        {
                            const bool bInside = x >= 3 && x < 12 && y >= 2 && y < 9;
                            ASSERT_EQ(bInside ? StretchColor(F_RGB565, COLOR) : 0u, GetPixel(pkDst, x, y, 2))
                                << x << ", " << y;
                        }
                }
                pkMask->Release();
                pkDst->Release();
                pkLoops->Release();
            }
}

// Masks that reach past their bitmap, and empty clip rectangles, draw nothing.
TEST_F(MaskStretch, RefusedMasksAndEmptyClipDrawNothing)
{
    rUDO_Bitmap* pkMask = m_pkScreen->CreateBitmap(rUDO_BITMAP_A8, 4, 4, 0, nullptr);
    // A nonzero fill, so any pixel the refused calls did write would show in the zero check.
    std::memset(pkMask->GetPixels(), 0xFE, size_t(pkMask->GetPitch()) * 4);
    const unsigned auiDst[] = {rUDO_BITMAP_A8, rUDO_BITMAP_RGB565, rUDO_BITMAP_RGB32, rUDO_BITMAP_ARGB32,
                               rUDO_BITMAP_ARGB4444};
    for (int iLoops : {1, 0})
        for (unsigned uiDst : auiDst)
        {
            SCOPED_TRACE(::testing::Message() << "loops " << iLoops << ", destination " << uiDst);
            m_pkScreen->GetRenderState().Set(rUDO_RenderState::rUDO_RS_OPTIMIZEDBLIT, unsigned(iLoops));
            rUDO_Bitmap* pkDst = m_pkScreen->CreateBitmap(uiDst, 16, 14, 0, nullptr);
            const size_t uiSize = size_t(pkDst->GetPitch()) * 14;
            std::memset(pkDst->GetPixels(), 0, uiSize);
            // Source x 1 + width 4 reaches a fifth column of a 4-wide mask; the two-colour call
            // below does the same with rows.
            pkDst->StretchBlitColor(pkMask, 4, 4, 1, 0, 8, 8, 0, 0, COLOR, 0, 255); // one column too wide
            pkDst->StretchBlit2Color(pkMask, 4, 4, 0, 1, 8, 8, 0, 0, COLOR, COLOR2, 0, 255);
            // After the clip is emptied, in-bounds stretches and the rotation must still draw
            // nothing.
            pkDst->SetEmptyCliprect();
            pkDst->StretchBlitColor(pkMask, 4, 4, 0, 0, 8, 8, 0, 0, COLOR, 0, 255);
            pkDst->StretchBlit2Color(pkMask, 4, 4, 0, 0, 8, 8, 0, 0, COLOR, COLOR2, 0, 255);
            pkDst->RotBlitColor(pkMask, 4, 4, 0, 0, 4, 4, COLOR, 0.5f, 0, 1, 1, 0.5f, 0.5f, 255);
            const std::vector<unsigned char> vZero(uiSize, 0);
            // The comparison spans pitch × rows, so padding bytes must also stay zero.
            EXPECT_EQ(0, std::memcmp(vZero.data(), pkDst->GetPixels(), uiSize));
            pkDst->Release();
        }
    pkMask->Release();
}

} // namespace
