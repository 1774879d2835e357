// Bitmap planes on the graphics library: their texture and mapping, the library
// calls of both drawing paths, and what reaches an 800 x 480 RGB565 frame.
#include "wrappers/GUIBitmapPlane_rUDO.h"

#include "rudo/rUDO_RenderState.h"
#include "rudo/rUDO_Texture.h"
#include "tests/support/PlaneScene.h"
#include "tests/support/RecordingBitmap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string>

namespace
{
const unsigned int FACE = 0xFFC83C34u;
const unsigned int STRIPE = 0xFFF0C83Cu;

class PlaneTest : public PlaneScene
{
protected:
    // A painted object as a child of the root; its first frame drawn live.
    PaintedObject& Object(float fX, float fY, float fWidth, float fHeight)
    {
        PaintedObject* pkObject = new PaintedObject(m_pkRoot, fX, fY, fWidth, fHeight, FACE, STRIPE);
        m_kLive = Redraw(true);
        return *pkObject;
    }
    // The object shown from its snapshot, with the plane's turn and alpha.
    const std::vector<uint16_t>& FromSnapshot(CGUIObject& kObject, float fXTurn, float fYTurn,
                                              unsigned char ubAlpha = 255)
    {
        kObject.CreateSnapshot(0);
        kObject.EnableSnapshotDrawing();
        CGUIBitmapPlane& kPlane = kObject.GetBitmapPlane();
        kPlane.SetXRotation(fXTurn);
        kPlane.SetYRotation(fYTurn);
        kPlane.SetAlphaValues(ubAlpha, 0, 0, 0);
        return Redraw(true);
    }
    std::vector<uint16_t> Background()
    {
        return std::vector<uint16_t>(WIDTH * HEIGHT, 0x31EA);
    }

    std::vector<uint16_t> m_kLive;
};

// The bounding box of the pixels that differ from the background.
struct Box_t
{
    int iX1 = 10000, iY1 = 10000, iX2 = -1, iY2 = -1;
};
Box_t Drawn(const std::vector<uint16_t>& kFrame, uint16_t uiBackground, int iColumn = -1)
{
    Box_t kBox;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 800; ++x)
            if (kFrame[y * 800 + x] != uiBackground && (iColumn < 0 || x == iColumn))
            {
                kBox.iX1 = std::min(kBox.iX1, x);
                kBox.iY1 = std::min(kBox.iY1, y);
                kBox.iX2 = std::max(kBox.iX2, x);
                kBox.iY2 = std::max(kBox.iY2, y);
            }
    return kBox;
}
}  // namespace

TEST_F(PlaneTest, ScreenSizedPlaneHasAPowerOfTwoTextureAndScaledCorners)
{
    CGUIObject kOwner(nullptr, 0, 0, 800, 480);
    CGUIBitmapPlane_rUDO kPlane(*m_pkGfx, 1, kOwner, 800, 480);
    ASSERT_TRUE(kPlane.GetTexture());
    EXPECT_EQ(1024u, kPlane.GetTexture()->GetBitmap(0)->GetWidth());
    EXPECT_EQ(512u, kPlane.GetTexture()->GetBitmap(0)->GetHeight());
    EXPECT_EQ(static_cast<unsigned int>(rUDO_BITMAP_RGB565), kPlane.GetTexture()->GetBitmap(0)->GetType());
    EXPECT_EQ(2u, kPlane.GetBytesPerPixel());
    EXPECT_FLOAT_EQ(0.78125f, kPlane.GetUScale());
    EXPECT_FLOAT_EQ(0.9375f, kPlane.GetVScale());
    kPlane.SetTopLeftU(0.5f);
    EXPECT_FLOAT_EQ(0.390625f, kPlane.GetStoredUV(0));
    EXPECT_FLOAT_EQ(0.5f, kPlane.GetTopLeftU());
    kPlane.SetPos2D(0, 0);
    EXPECT_NEAR(857.8f, kPlane.GetZPos(), 0.05f);
    EXPECT_FLOAT_EQ(0.0f, kPlane.GetXPos2D());
}

TEST(GUIBitmapPlane_rUDO, TextureSidesAreBoundedPowersOfTwo)
{
    const struct
    {
        float fSide;
        unsigned int uiTexture;
    } cases[] = {{1.0f, 1},         {1.9f, 1},        {2.0f, 2},      {3.0f, 4},    {480.0f, 512},
                 {800.0f, 1024},    {4095.5f, 4096},  {4096.0f, 4096}, {4097.0f, 0}, {0.99f, 0},
                 {0.0f, 0},         {-5.0f, 0},       {1e10f, 0},     {4294967296.0f, 0}, {std::numeric_limits<float>::max(), 0},
                 {std::numeric_limits<float>::quiet_NaN(), 0}, {std::numeric_limits<float>::infinity(), 0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.fSide);
        EXPECT_EQ(c.uiTexture, CGUIBitmapPlane_rUDO::TextureSide(c.fSide));
    }
}

// Untransformed at scale 1: one blit of the plane's pixels at the owner's place;
// turned: the projective textured primitive, and the states it leaves.
TEST_F(PlaneTest, FlatPlaneIsOneBlitATurnedOneTexturedPrimitive)
{
    CGUIObject kOwner(m_pkRoot, 30, 20, 200, 100);
    CGUIBitmapPlane_rUDO kPlane(*m_pkGfx, 1, kOwner, 200, 100);
    kPlane.SetPos2D(0, 0);
    RecordingBitmap kTarget(rUDO_BITMAP_RGB565, WIDTH, HEIGHT, m_pkGfx->GetScreen());
    m_pkGfx->SetRenderBitmap(&kTarget);
    kPlane.SetAlphaValues(200, 1, 2, 3);
    kPlane.DoDraw();
    EXPECT_EQ(std::vector<std::string>{"Blit src 6 200x100 from 0,0 at 30,20 flags 0 alpha 200 key 0"},
              kTarget.m_kCalls);

    kTarget.m_kCalls.clear();
    kTarget.SetView(1.5f, rUDO_Vector2(2, 3), rUDO_Vector2(4, 5), 2.0f, 900.0f, 60.0f);
    kPlane.SetYRotation(30);
    kPlane.DoDraw();
    ASSERT_EQ(1u, kTarget.m_kCalls.size());
    EXPECT_EQ(0u, kTarget.m_kCalls[0].find("RenderPrimitivePoly")) << kTarget.m_kCalls[0];
    const rUDO_RenderState& kState = m_pkGfx->GetScreen()->GetRenderState();
    EXPECT_EQ(2, kState.GetInt(rUDO_RenderState::rUDO_RS_TEXMODE));
    // t' = R (-100, -50, 0) + (0, 0, 857.8): x = -100 cos 30°.
    EXPECT_NEAR(-100.0f * std::cos(3.14159265f / 6.0f) - 1.0f, kState.GetFloat(rUDO_RenderState::rUDO_RS_TEXCOEFF),
                1e-3f);
    EXPECT_NEAR(-51.0f, kState.GetFloat(static_cast<rUDO_RenderState::RenderStates>(11)), 1e-3f);
    EXPECT_NEAR(857.8f + 50.0f, kState.GetFloat(static_cast<rUDO_RenderState::RenderStates>(12)), 0.05f);
    // u' = R (256, 0, 0) + (1, 0, 0): the plane's 200 pixels over 0.78125 of the texture.
    EXPECT_NEAR(256.0f * std::cos(3.14159265f / 6.0f) + 1.0f,
                kState.GetFloat(static_cast<rUDO_RenderState::RenderStates>(13)), 1e-3f);
    EXPECT_NEAR(128.0f + 1.0f, kState.GetFloat(static_cast<rUDO_RenderState::RenderStates>(17)), 1e-3f);
    EXPECT_EQ(kPlane.GetTexture(), kState.GetPointer(rUDO_RenderState::rUDO_RS_TEXTURE));
    EXPECT_EQ(200, kState.GetInt(rUDO_RenderState::rUDO_RS_ALPHA));
    EXPECT_FALSE(kState.GetBool(rUDO_RenderState::rUDO_RS_TEXTURING));
    EXPECT_TRUE(kState.GetBool(rUDO_RenderState::rUDO_RS_BLENDING));
    // The view the target had is back.
    EXPECT_FLOAT_EQ(1.5f, kTarget.GetViewAspect());
    EXPECT_FLOAT_EQ(4.0f, kTarget.GetViewOffset().x);
    EXPECT_FLOAT_EQ(60.0f, kTarget.GetFieldOfView());
    m_pkGfx->SetRenderBitmap(m_pkGfx->GetScreen());
}

TEST_F(PlaneTest, FlatSnapshotIsTheLiveObjectAndFadesLikeTheBlit)
{
    PaintedObject& kObject = Object(110, 70, 300, 200);
    const std::vector<uint16_t> kLive = m_kLive;
    EXPECT_EQ(kLive, FromSnapshot(kObject, 0, 0));

    // At plane alpha 128: the live pixels blitted at alpha 128 over the background.
    auto pkExpected = Copy(Background());
    auto pkLive = Copy(kLive);
    pkExpected->Blit(pkLive.get(), 300, 200, 110, 70, 110, 70, 0, 128, 0);
    kObject.GetBitmapPlane().SetAlphaValues(128, 0, 0, 0);
    EXPECT_EQ(Pixels(*pkExpected), Redraw(true));
}

// A whole turn about y takes the 3D path with an identity turn: the flat frame but
// along the object's edges.
TEST_F(PlaneTest, FullTurnIsTheFlatFrameButAlongItsEdges)
{
    PaintedObject& kObject = Object(110, 70, 300, 200);
    const std::vector<uint16_t> kLive = m_kLive;
    const std::vector<uint16_t>& kTurned = FromSnapshot(kObject, 0, 360);
    unsigned int uiDiffer = 0;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 800; ++x)
        {
            if (kTurned[y * 800 + x] == kLive[y * 800 + x])
                continue;
            ++uiDiffer;
            const bool bEdge = std::abs(x - 110) <= 1 || std::abs(x - 409) <= 1 || std::abs(y - 70) <= 1 ||
                               std::abs(y - 269) <= 1;
            EXPECT_TRUE(bEdge) << x << "," << y;
        }
    std::printf("a full turn differs from the flat frame in %u edge pixels\n", uiDiffer);
    EXPECT_GT(WIDTH * HEIGHT / 100, uiDiffer);
}

// Turned 30° about y, the plane's corners lie where the perspective from the 1:1
// distance puts them; edge-on it draws nothing. Drawn straight onto the screen, as
// the object's own clip would cut the nearer edge.
TEST_F(PlaneTest, TurnedPlaneLiesInPerspectiveAndEdgeOnDrawsNothing)
{
    PaintedObject& kObject = Object(300, 180, 200, 120);
    kObject.CreateSnapshot(0);
    kObject.SetInvisible(true);
    const uint16_t uiBackground = Background()[0];
    ASSERT_EQ(Background(), Redraw(true));
    CGUIBitmapPlane& kPlane = kObject.GetBitmapPlane();
    m_pkGfx->GetScreen()->SetCliprect(0, 0, WIDTH - 1, HEIGHT - 1);
    kPlane.SetYRotation(30);
    kPlane.DoDraw();
    const float fDistance = 400.0f / std::tan(25.0f * 3.14159265f / 180.0f);
    const float fCos = std::cos(3.14159265f / 6.0f), fSin = std::sin(3.14159265f / 6.0f);
    // The corner at x = ±100 lies at depth distance ∓ 100 sin 30°.
    const float fNearX = 400.0f + fDistance * 100.0f * fCos / (fDistance - 100.0f * fSin);
    const float fFarX = 400.0f - fDistance * 100.0f * fCos / (fDistance + 100.0f * fSin);
    const float fNearHalf = fDistance * 60.0f / (fDistance - 100.0f * fSin);
    const float fFarHalf = fDistance * 60.0f / (fDistance + 100.0f * fSin);
    const Box_t kAll = Drawn(m_kFrame, uiBackground);
    EXPECT_NEAR(fFarX, kAll.iX1, 1.0f);
    EXPECT_NEAR(fNearX, kAll.iX2 + 1, 1.0f);
    const Box_t kNear = Drawn(m_kFrame, uiBackground, kAll.iX2);
    const Box_t kFar = Drawn(m_kFrame, uiBackground, kAll.iX1);
    EXPECT_NEAR(240.0f - fNearHalf, kNear.iY1, 1.0f);
    EXPECT_NEAR(240.0f + fNearHalf, kNear.iY2 + 1, 1.0f);
    EXPECT_NEAR(240.0f - fFarHalf, kFar.iY1, 1.0f);
    EXPECT_NEAR(240.0f + fFarHalf, kFar.iY2 + 1, 1.0f);
    EXPECT_LT(kFar.iY2 - kFar.iY1, kNear.iY2 - kNear.iY1);

    Redraw(true);
    m_pkGfx->GetScreen()->SetCliprect(0, 0, WIDTH - 1, HEIGHT - 1);
    kPlane.SetYRotation(90);
    testing::internal::CaptureStdout();
    kPlane.DoDraw();
    EXPECT_EQ("", testing::internal::GetCapturedStdout());
    EXPECT_EQ(Background(), m_kFrame);
}

// A plane too large for a texture logs once, takes no pixels, and its snapshot
// leaves the screen as it was.
TEST_F(PlaneTest, PlaneWithoutTextureLeavesTheScreenAlone)
{
    const struct
    {
        float fWidth;
        float fHeight;
    } cases[] = {{8000.0f, 50.0f}, {1e10f, 50.0f}, {100.0f, 4097.0f}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.fWidth);
        PaintedObject& kObject = Object(20, 300, c.fWidth, c.fHeight);
        const std::vector<uint16_t> kBefore = m_kLive;
        testing::internal::CaptureStdout();
        kObject.CreateSnapshot(0);
        const std::string kLog = testing::internal::GetCapturedStdout();
        EXPECT_EQ("ERROR: CGUIBitmapPlane_rUDO::CreateTexture: a plane side that is not finite, below 1 or beyond "
                  "4096 pixels gets no texture.\n",
                  kLog);
        EXPECT_EQ(kBefore, m_kFrame);
        EXPECT_EQ(kBefore, Redraw(true));
        EXPECT_EQ(0u, m_pkGfx->GetCurrentTargetPlaneID());
        delete &kObject;
    }
}

// A resized plane moves only along the side that changed, and only when it is not
// told to keep its position: then its centre moves by half the change, so that the
// corner the owner shows at stays where it was.
TEST_F(PlaneTest, AResizeMovesThePlaneOnlyAlongItsSideAndOnlyWhenAsked)
{
    const struct
    {
        bool bHeight, bKeep;
        float fX, fY, fX2D, fY2D;
    } ckCases[] = {
        {false, false, 120, 50, 100, 50},
        {false, true, 100, 50, 80, 50},
        {true, false, 100, 65, 100, 50},
        {true, true, 100, 50, 100, 35},
    };
    for (const auto& kCase : ckCases)
    {
        SCOPED_TRACE(std::string(kCase.bHeight ? "height" : "width") + (kCase.bKeep ? " kept" : ""));
        CGUIObject kOwner(m_pkRoot, 0, 0, 40, 30);
        const unsigned int uiID = m_pkGfx->CreateBitmapPlane(kOwner, 40, 30);
        CGUIBitmapPlane& kPlane = m_pkGfx->GetBitmapPlane(uiID);
        kPlane.SetPos2D(100, 50);
        const float fZ = kPlane.GetZPos();
        if (kCase.bHeight)
            kPlane.SetHeight(60, kCase.bKeep);
        else
            kPlane.SetWidth(80, kCase.bKeep);
        EXPECT_EQ(kCase.bHeight ? 40.0f : 80.0f, kPlane.GetWidth());
        EXPECT_EQ(kCase.bHeight ? 60.0f : 30.0f, kPlane.GetHeight());
        EXPECT_EQ(kCase.fX, kPlane.GetXPos());
        EXPECT_EQ(kCase.fY, kPlane.GetYPos());
        EXPECT_EQ(fZ, kPlane.GetZPos());
        EXPECT_EQ(kCase.fX2D, kPlane.GetXPos2D());
        EXPECT_EQ(kCase.fY2D, kPlane.GetYPos2D());
        m_pkGfx->DeleteBitmapPlane(uiID);
    }
}

// Grown to twice its size, the plane still reads only its first texture.
TEST_F(PlaneTest, DataOfAGrownPlaneStaysInsideItsTexture)
{
    CGUIObject kOwner(m_pkRoot, 0, 0, 40, 30);
    const unsigned int uiID = m_pkGfx->CreateBitmapPlane(kOwner, 40, 30);
    CGUIBitmapPlane& kPlane = m_pkGfx->GetBitmapPlane(uiID);
    kPlane.Clear(0xFF, 0x00, 0x00, 0xFF);
    kPlane.SetWidth(80);
    kPlane.SetHeight(60);
    std::unique_ptr<eC_TArray<unsigned char>> pkData(m_pkGfx->GetBitmapPlaneData(uiID));
    ASSERT_TRUE(pkData);
    ASSERT_EQ(80u * 60u * 2u, pkData->GetQuantity());
    // Texture 64 x 32: rows 0 to 31 hold 64 red pixels, the rest stays 0.
    for (unsigned int y = 0; y < 60; ++y)
        for (unsigned int x = 0; x < 80; ++x)
        {
            const unsigned int uiPixel = (*pkData)[(y * 80 + x) * 2] | (*pkData)[(y * 80 + x) * 2 + 1] << 8;
            ASSERT_EQ(y < 32 && x < 64 ? 0xF800u : 0u, uiPixel) << x << "," << y;
        }
    EXPECT_EQ(0u, m_pkGfx->GetCurrentTargetPlaneID());
}
