// Textured polygons through the bitmaps' polygon entry: which pixels they write is the
// flat fill's (drawn alongside as the coverage reference), what they write is held to
// the mapping's closed form, the projective row and run rules, and the set-up's rules
// for textures, modes, write-backs and the screen's frame cache.

#include "tests/support/LineImage.h"
#include "tests/support/PixelReference.h"
#include "tests/support/TestBitmap.h"
#include "tests/support/TexturedSpanReference.h"

#include "rudo/rUDO_Bitmap.h"
#include "rudo/rUDO_Polygon_TextureFrame.h"
#include "rudo/rUDO_RenderState.h"
#include "rudo/rUDO_Screen.h"
#include "rudo/rUDO_Texture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <algorithm>
#include <cstring>
#include <functional>
#include <vector>


using namespace LineImage;
namespace
{
typedef rUDO_RenderState RS;
typedef rUDO_Polygon_TextureFrame Frame;

uint32_t Mask(unsigned int uiType)
{
    return Narrowed(uiType, ~0u);
}

// A distinct value for every texel of a small texture (in the texture's pixel width).
uint32_t TexelValue(unsigned int uiColumn, unsigned int uiRow)
{
    return (uiColumn * 37u + uiRow * 101u + 13u) * 2654435761u;
}

struct Polygon_t
{
    const char* pcWhat;
    std::vector<rUDO_Coord2D> vPoints;
};

const Polygon_t akPolygons[] = {
    {"triangle", {{3.2f, 2.7f}, {35.6f, 9.1f}, {12.3f, 33.8f}}},
    {"two tops", {{2, 2}, {10, 30}, {20, 12.5f}, {30, 31}, {38, 3}, {24, 4}, {20, 9}, {15, 4.5f}}},
    {"star", {{20, 1}, {27, 33}, {2, 12}, {38, 12}, {13, 33}}},
    // Its diagonals cross on the centre line of row 15, which has no span.
    {"bow tie", {{5, 6}, {30, 6}, {5, 25}, {30, 25}}},
    {"crossing every clip edge", {{-10, 17}, {20, -6}, {52, 19}, {18, 45}}},
};

class PolydrawTexturedTest : public ScreenBitmapsFixture<rUDO_BITMAP_RGB565, 64, 64>
{
protected:
    void TearDown() override
    {
        States().Set(RS::rUDO_RS_TEXTURE, static_cast<void*>(nullptr));
        for (rUDO_Texture* pk : m_vTextures)
            delete pk;
        ScreenBitmapsFixture::TearDown();
    }
    RS& States() { return m_pkScreen->GetRenderState(); }
    Frame& TheFrame() { return *static_cast<Frame*>(States().GetPointer(RS::rUDO_RS_TEXFRAME)); }

    // A texture whose texels are TexelValue, cut to its pixel width; set as state 19.
    rUDO_Texture* Texture(unsigned int uiType, unsigned int uiWidth, unsigned int uiHeight)
    {
        rUDO_Texture* pk = m_pkScreen->CreateTexture(uiType, uiWidth, uiHeight, 0);
        EXPECT_NE(nullptr, pk);
        m_vTextures.push_back(pk);
        Image kTexels = Read(pk->GetBitmap(0));
        for (unsigned int y = 0; y < uiHeight; ++y)
            for (unsigned int x = 0; x < uiWidth; ++x)
                kTexels.At(int(x), int(y)) = TexelValue(x, y) & Mask(uiType);
        Write(pk->GetBitmap(0), kTexels);
        States().Set(RS::rUDO_RS_TEXTURE, static_cast<void*>(pk));
        return pk;
    }
    void Map(int iMode, const float* pfCoeffs)
    {
        States().Set(RS::rUDO_RS_TEXMODE, iMode);
        for (unsigned int i = 0; i < 9; ++i)
            States().Set(static_cast<RS::RenderStates>(RS::rUDO_RS_TEXCOEFF + i), pfCoeffs[i]);
    }
    void Textured(int iWriteback, bool bBlending)
    {
        States().Set(RS::rUDO_RS_TEXTURING, true);
        States().Set(RS::rUDO_RS_TEXWRITEBACK, iWriteback);
        States().Set(RS::rUDO_RS_BLENDING, bBlending);
    }
    // The pixels the flat fill writes for the polygon on a bitmap like pk, with its clip.
    std::vector<bool> Coverage(const rUDO_Bitmap* pk, const Polygon_t& rkPolygon)
    {
        rUDO_Bitmap* pkCover = Make(pk->GetType(), pk->GetWidth(), pk->GetHeight());
        std::memset(pkCover->GetPixels(), 0, size_t(pkCover->GetPitch()) * pkCover->GetHeight());
        pkCover->SetCliprect(pk->GetClipX1(), pk->GetClipY1(), pk->GetClipX2(), pk->GetClipY2());
        pkCover->DrawPolygon(rkPolygon.vPoints.data(), unsigned(rkPolygon.vPoints.size()), ~0u, 0);
        std::vector<bool> v;
        for (uint32_t ui : Read(pkCover).vPixels)
            v.push_back(ui == Mask(pk->GetType()));
        return v;
    }
    // Draws the polygon textured over noise and checks every pixel: expected(x, y) inside
    // the coverage, the noise outside.
    template <class Expected>
    void Check(rUDO_Bitmap* pk, const Polygon_t& rkPolygon, Expected kExpected, const char* pcWhat)
    {
        const std::vector<bool> vCovered = Coverage(pk, rkPolygon);
        Noise(pk, 99);
        const std::vector<uint32_t> vBefore = Read(pk).vPixels;
        pk->DrawPolygon(rkPolygon.vPoints.data(), unsigned(rkPolygon.vPoints.size()), 0x1234, rUDO_POLY_RENDERSTATE);
        const std::vector<uint32_t> vAfter = Read(pk).vPixels;
        const unsigned int uiWidth = pk->GetWidth();
        int iFailures = 0, iCovered = 0;
        for (unsigned int y = 0; y < pk->GetHeight() && iFailures < 3; ++y)
            for (unsigned int x = 0; x < uiWidth && iFailures < 3; ++x)
            {
                const size_t i = size_t(y) * uiWidth + x;
                iCovered += vCovered[i] ? 1 : 0;
                const uint32_t uiExpected = vCovered[i] ? kExpected(x, y, vBefore[i]) : vBefore[i];
                if (vAfter[i] != uiExpected)
                {
                    ++iFailures;
                    ADD_FAILURE() << pcWhat << ", " << rkPolygon.pcWhat << ", type " << pk->GetType() << " at " << x
                                  << "," << y << std::hex << ": expected " << uiExpected << ", got " << vAfter[i];
                }
            }
        EXPECT_GT(iCovered, 20) << pcWhat << ", " << rkPolygon.pcWhat;
    }

    std::vector<rUDO_Texture*> m_vTextures;
};

}

// Affine mapping from gradients: pixel (x, y) takes the texel at u = U0 + x·UX + y·UY,
// v = V0 + x·VX + y·VY, wrapped; every polygon, every format.
TEST_F(PolydrawTexturedTest, AffinePolygonsTakeTheTexelOfTheClosedForm)
{
    const float afCoeffs[9] = {-3.3f, 2.7f, 0, 0.61f, -0.37f, 0, 0.29f, 0.83f, 0};
    const uint32_t U0 = uint32_t(TexturedSpanRef::Fx(-3.3f)), V0 = uint32_t(TexturedSpanRef::Fx(2.7f));
    const uint32_t UX = uint32_t(TexturedSpanRef::Fx(0.61f)), UY = uint32_t(TexturedSpanRef::Fx(-0.37f));
    const uint32_t VX = uint32_t(TexturedSpanRef::Fx(0.29f)), VY = uint32_t(TexturedSpanRef::Fx(0.83f));
    for (unsigned int uiType : auiTypes)
    {
        rUDO_Bitmap* pk = Make(uiType, 40, 36);
        pk->SetCliprect(3, 4, 33, 30);
        Texture(uiType, 8, 4);
        Textured(0, false);
        Map(5, afCoeffs);
        const uint32_t uiMask = Mask(uiType);
        for (const Polygon_t& rkPolygon : akPolygons)
            Check(pk, rkPolygon,
                  [&](unsigned int x, unsigned int y, uint32_t) {
                      const int32_t u = int32_t(U0 + x * UX + y * UY), v = int32_t(V0 + x * VX + y * VY);
                      return TexelValue(TexturedSpanRef::Wrap(u, 8), TexturedSpanRef::Wrap(v, 4)) & uiMask;
                  },
                  "gradients");
    }
}

// The parallelogram of the whole texture on W × H pixels at the origin shows texel
// (x, y) at pixel (x, y), repeated; a 1 × 1 texture fills with its one texel.
TEST_F(PolydrawTexturedTest, MatrixModeIdentityAndTheOneTexelTexture)
{
    rUDO_Bitmap* pk = Make(rUDO_BITMAP_RGB565, 40, 36);
    Textured(0, false);
    const float afIdentity[9] = {0, 0, 0, 8, 0, 0, 0, 4, 0};
    Map(1, afIdentity);
    Texture(rUDO_BITMAP_RGB565, 8, 4);
    Check(pk, akPolygons[1],
          [](unsigned int x, unsigned int y, uint32_t) { return TexelValue(x & 7, y & 3) & 0xFFFF; }, "identity");
    Texture(rUDO_BITMAP_RGB565, 1, 1);
    Check(pk, akPolygons[2], [](unsigned int, unsigned int, uint32_t) { return TexelValue(0, 0) & 0xFFFF; },
          "one texel");
}

// A tilted plane in perspective: rows stepped from the first row in floats, spans in
// runs of eight, against the rules written out pixel by pixel.
TEST_F(PolydrawTexturedTest, ProjectivePolygonsFollowTheRowAndRunRules)
{
    const float afCoeffs[9] = {-40, -30, 100, 80, 0, 25, 0, 60, -12};
    for (unsigned int uiType : {rUDO_BITMAP_RGB565, rUDO_BITMAP_ARGB32})
    {
        rUDO_Bitmap* pk = Make(uiType, 48, 40);
        Texture(uiType, 16, 8);
        Textured(0, false);
        Map(2, afCoeffs);
        // A trapezoid whose first sampled row is drawn, so that the row values start at
        // its first span; its rows hold one span each.
        const Polygon_t kTrapezoid = {"trapezoid", {{6, 3}, {40, 3}, {46, 37}, {1.5f, 33}}};
        const std::vector<bool> vCovered = Coverage(pk, kTrapezoid);
        Frame kFrame;
        const float afDiagonal[3] = {pk->GetProjection()(0, 0), pk->GetProjection()(1, 1),
                                     pk->GetProjection()(2, 2)};
        const float afCenter[2] = {pk->GetViewCenter().x, pk->GetViewCenter().y};
        kFrame.SetProjective(afCoeffs, 16, 8, afDiagonal, afCenter);
        std::vector<uint32_t> vExpected(48 * 40, 0);
        float fQRow = 0, fURow = 0, fVRow = 0;
        bool bStarted = false;
        for (int y = 0; y < 40; ++y)
        {
            int iFirst = -1, iLast = -1;
            for (int x = 0; x < 48; ++x)
                if (vCovered[size_t(y) * 48 + x])
                {
                    iFirst = iFirst < 0 ? x : iFirst;
                    iLast = x;
                }
            if (iFirst < 0)
                continue;
            if (!bStarted)
            {
                fQRow = kFrame.GetFloat(Frame::Q0) + float(y) * kFrame.GetFloat(Frame::QY);
                fURow = kFrame.GetFloat(Frame::U0) + float(y) * kFrame.GetFloat(Frame::UY);
                fVRow = kFrame.GetFloat(Frame::V0) + float(y) * kFrame.GetFloat(Frame::VY);
                bStarted = true;
            }
            const float fX = float(iFirst);
            const std::vector<TexturedSpanRef::UV> vUV = TexturedSpanRef::Projective(
                iLast - iFirst + 1, fQRow + fX * kFrame.GetFloat(Frame::QX), fURow + fX * kFrame.GetFloat(Frame::UX),
                fVRow + fX * kFrame.GetFloat(Frame::VX), kFrame.GetFloat(Frame::QX), kFrame.GetFloat(Frame::UX),
                kFrame.GetFloat(Frame::VX));
            for (int x = iFirst; x <= iLast; ++x)
                vExpected[size_t(y) * 48 + x] =
                    TexelValue(TexturedSpanRef::Wrap(vUV[x - iFirst].u, 16), TexturedSpanRef::Wrap(vUV[x - iFirst].v, 8)) &
                    Mask(uiType);
            fQRow += kFrame.GetFloat(Frame::QY);
            fURow += kFrame.GetFloat(Frame::UY);
            fVRow += kFrame.GetFloat(Frame::VY);
        }
        Check(pk, kTrapezoid, [&](unsigned int x, unsigned int y, uint32_t) { return vExpected[size_t(y) * 48 + x]; },
              "projective");
    }
}

// What the states choose: the write-back and its parameter, or nothing at all.
TEST_F(PolydrawTexturedTest, StatesChooseTheWriteBack)
{
    rUDO_Bitmap* pk = Make(rUDO_BITMAP_ARGB32, 24, 20);
    const float afGradients[9] = {0.5f, 0.25f, 0, 1, 0, 0, 0, 1, 0};
    const Polygon_t& rkSquare = {"square", {{2, 2}, {22, 2}, {22, 18}, {2, 18}}};
    States().Set(RS::rUDO_RS_ALPHA, 200);
    States().Set(RS::rUDO_RS_COLOR, 0xFF4080C0u);
    rUDO_Texture* pkOwn = Texture(rUDO_BITMAP_ARGB32, 4, 4);
    rUDO_Texture* pkBytes = Texture(rUDO_BITMAP_A8, 4, 4);
    rUDO_Texture* pkWords = Texture(rUDO_BITMAP_RGB565, 8, 8);
    Map(5, afGradients);
    auto Texel = [](rUDO_Texture* pkTexture, unsigned int x, unsigned int y) {
        return Read(pkTexture->GetBitmap(0)).At(int(x & pkTexture->GetWidthMask()), int(y & pkTexture->GetHeightMask()));
    };
    auto Mix = [](uint32_t d, uint32_t s, uint32_t a) { return PixelRef::ARGB32MixLinear(d, s, int(a)); };
    auto Add = [](uint32_t d, uint32_t s) {
        const PixelRef::ARGB kD = PixelRef::Split(d), kS = PixelRef::Split(s);
        return PixelRef::Pack({255, std::min(255, kD.r + kS.r), std::min(255, kD.g + kS.g), std::min(255, kD.b + kS.b)});
    };
    struct Case
    {
        const char* pcWhat;
        int iWriteback;
        bool bBlending;
        rUDO_Texture* pkTexture;
        uint32_t uiAlpha;
        std::function<uint32_t(unsigned int, unsigned int, uint32_t)> fnExpected;
    };
    const Case akCases[] = {
        {"store", 0, false, pkOwn, 200, [&](unsigned x, unsigned y, uint32_t) { return Texel(pkOwn, x, y); }},
        {"alpha", 0, true, pkOwn, 200, [&](unsigned x, unsigned y, uint32_t d) { return Mix(d, Texel(pkOwn, x, y), 200); }},
        {"additive", 2, true, pkOwn, 200,
         [&](unsigned x, unsigned y, uint32_t d) { return Add(d, Texel(pkOwn, x, y)); }},
        {"colour", 3, false, pkBytes, 200,
         [&](unsigned x, unsigned y, uint32_t d) {
             const uint32_t t = Texel(pkBytes, x, y);
             return t == 0 ? d : Mix(d, 0xFF4080C0u, t);
         }},
        // The global alpha, not the colour's own, scales the coverage.
        {"colour and alpha", 3, true, pkBytes, 200,
         [&](unsigned x, unsigned y, uint32_t d) {
             const uint32_t k = (200u * Texel(pkBytes, x, y)) >> 8;
             return k == 0 ? d : Mix(d, 0xFF4080C0u, k);
         }},
        {"colour at global alpha 1", 3, true, pkBytes, 1, [](unsigned, unsigned, uint32_t d) { return d; }},
        // Policy 3 reads any texture as bytes: the first 4 × 4 bytes of the 565 texels.
        {"colour from 565 texels", 3, false, pkWords, 200,
         [&](unsigned x, unsigned y, uint32_t d) {
             const unsigned char* pub = static_cast<const unsigned char*>(pkWords->GetBitmap(0)->GetPixels());
             const uint32_t t = pub[(x & 7) + ((y & 7) << 3)];
             return t == 0 ? d : Mix(d, 0xFF4080C0u, t);
         }},
        {"another format", 0, false, pkWords, 200, [](unsigned, unsigned, uint32_t d) { return d; }},
        {"unknown write-back", 1, false, pkOwn, 200, [](unsigned, unsigned, uint32_t d) { return d; }},
    };
    for (const Case& rkCase : akCases)
    {
        States().Set(RS::rUDO_RS_TEXTURE, static_cast<void*>(rkCase.pkTexture));
        States().Set(RS::rUDO_RS_ALPHA, rkCase.uiAlpha);
        Textured(rkCase.iWriteback, rkCase.bBlending);
        Check(pk, rkSquare, rkCase.fnExpected, rkCase.pcWhat);
    }
}

// Nothing is drawn without a texture or with an unknown mapping mode, which leaves the
// frame stale; an unknown write-back still brings the frame up to date.
TEST_F(PolydrawTexturedTest, RejectedSetUpsDrawNothing)
{
    rUDO_Bitmap* pk = Make(rUDO_BITMAP_RGB565, 24, 20);
    const Polygon_t& rkSquare = {"square", {{2, 2}, {22, 2}, {22, 18}, {2, 18}}};
    const float afGradients[9] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    Textured(0, false);
    const auto kUnchanged = [](unsigned int, unsigned int, uint32_t d) { return d; };
    Map(0, afGradients);
    Check(pk, rkSquare, kUnchanged, "no texture");
    Texture(rUDO_BITMAP_RGB565, 4, 4);
    Check(pk, rkSquare, kUnchanged, "mode 0");
    States().Set(RS::rUDO_RS_TEXMODE, 3);
    Check(pk, rkSquare, kUnchanged, "mode 3");
    EXPECT_FALSE(States().GetBool(RS::rUDO_RS_TEXFRAMEVALID));
    States().Set(RS::rUDO_RS_TEXMODE, 5);
    States().Set(RS::rUDO_RS_TEXWRITEBACK, 4);
    Check(pk, rkSquare, kUnchanged, "write-back 4");
    EXPECT_TRUE(States().GetBool(RS::rUDO_RS_TEXFRAMEVALID));
    EXPECT_EQ(65536, TheFrame().GetFixed(Frame::UX));
}

// The frame is computed once while the mapping, the texture's size and (projective)
// the destination's view stay; a frame planted after the first polygon shows that the
// second one reuses it.
TEST_F(PolydrawTexturedTest, TheFrameIsCachedUntilItsSourcesChange)
{
    rUDO_Bitmap* pkFirst = Make(rUDO_BITMAP_RGB565, 24, 20);
    rUDO_Bitmap* pkSecond = Make(rUDO_BITMAP_RGB565, 32, 16);
    const Polygon_t& rkSquare = {"square", {{2, 2}, {22, 2}, {22, 14}, {2, 14}}};
    const float afIdentity[9] = {0, 0, 0, 8, 0, 0, 0, 8, 0};
    const float afZero[9] = {};
    const auto kTexel00 = [](unsigned int, unsigned int, uint32_t) { return TexelValue(0, 0) & 0xFFFF; };
    Textured(0, false);
    Texture(rUDO_BITMAP_RGB565, 8, 8);
    Map(1, afIdentity);
    Check(pkFirst, rkSquare, [](unsigned int x, unsigned int y, uint32_t) { return TexelValue(x & 7, y & 7) & 0xFFFF; },
          "first polygon");
    EXPECT_TRUE(States().GetBool(RS::rUDO_RS_TEXFRAMEVALID));
    TheFrame().SetAffineFromGradients(afZero, 8, 8);
    Check(pkFirst, rkSquare, kTexel00, "cached frame");
    States().Set(RS::rUDO_RS_TEXCOEFF, 0.0f);
    Check(pkSecond, rkSquare, kTexel00, "a coefficient set to its own value, another bitmap");

    // The same parallelogram over a texture twice as wide: two texels per pixel,
    // sampled at the pixel centres (u = 2x + 1).
    Texture(rUDO_BITMAP_RGB565, 16, 8);
    Check(pkFirst, rkSquare,
          [](unsigned int x, unsigned int y, uint32_t) { return TexelValue((2 * x + 1) & 15, y & 7) & 0xFFFF; },
          "another texture size");

    // Projective: the frame follows the destination's prescale diagonal and view centre.
    const float afPlane[9] = {-4, -3, 10, 8, 0, 0, 0, 6, 0};
    Map(2, afPlane);
    pkFirst->DrawPolygon(rkSquare.vPoints.data(), 4, 0, rUDO_POLY_RENDERSTATE);
    EXPECT_EQ(pkFirst->GetViewCenter().x, TheFrame().GetSource().afCenter[0]);
    pkSecond->DrawPolygon(rkSquare.vPoints.data(), 4, 0, rUDO_POLY_RENDERSTATE);
    EXPECT_EQ(pkSecond->GetViewCenter().x, TheFrame().GetSource().afCenter[0]);
    EXPECT_EQ(pkSecond->GetProjection()(0, 0), TheFrame().GetSource().afDiagonal[0]);
    Frame kExpected;
    const float afDiagonal[3] = {pkSecond->GetProjection()(0, 0), pkSecond->GetProjection()(1, 1),
                                 pkSecond->GetProjection()(2, 2)};
    const float afCenter[2] = {pkSecond->GetViewCenter().x, pkSecond->GetViewCenter().y};
    kExpected.SetProjective(afPlane, 16, 8, afDiagonal, afCenter);
    for (int i = 0; i < Frame::WORDS; ++i)
        EXPECT_EQ(kExpected.GetFloat(Frame::Word_t(i)), TheFrame().GetFloat(Frame::Word_t(i))) << i;
}

// Unclipped vertices left of the bitmap: a span that starts before column 0 starts at
// the bitmap's first pixel instead, with the texels of its own start.
TEST_F(PolydrawTexturedTest, ASpanLeftOfTheBitmapStartsAtItsFirstPixel)
{
    rUDO_Bitmap* pk = Make(rUDO_BITMAP_RGB565, 16, 8);
    Texture(rUDO_BITMAP_RGB565, 8, 8);
    Textured(0, false);
    const float afGradients[9] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    Map(5, afGradients);
    Noise(pk, 5);
    std::vector<uint32_t> vExpected = Read(pk).vPixels;
    // Rows 2 and 3, columns -3 to 4: both rows land on row 0, the second over the first.
    for (unsigned int x = 0; x < 8; ++x)
        vExpected[x] = TexelValue((x - 3) & 7, 3) & 0xFFFF;
    const rUDO_Coord2D akQuad[4] = {{-3, 2}, {5, 2}, {5, 4}, {-3, 4}};
    pk->DrawPolygon(akQuad, 4, 0, rUDO_POLY_RENDERSTATE | rUDO_NOCLIP);
    EXPECT_EQ(vExpected, Read(pk).vPixels);
}
