// The textured polygons' mapping frame: the affine modes' 16.16 values and the
// projective mode's inverse, held to the forward mapping they must undo.

#include "rudo/rUDO_Polygon_TextureFrame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

namespace
{
typedef rUDO_Polygon_TextureFrame Frame;

// u and v at pixel (x, y) of an affine frame, in texels.
void AffineAt(const Frame& rkFrame, int x, int y, double& rdU, double& rdV)
{
    const uint32_t u = uint32_t(rkFrame.GetFixed(Frame::U0)) + uint32_t(x) * uint32_t(rkFrame.GetFixed(Frame::UX)) +
                       uint32_t(y) * uint32_t(rkFrame.GetFixed(Frame::UY));
    const uint32_t v = uint32_t(rkFrame.GetFixed(Frame::V0)) + uint32_t(x) * uint32_t(rkFrame.GetFixed(Frame::VX)) +
                       uint32_t(y) * uint32_t(rkFrame.GetFixed(Frame::VY));
    rdU = int32_t(u) / 65536.0;
    rdV = int32_t(v) / 65536.0;
}
}

TEST(rUDO_Polygon_TextureFrame, AffineModesGiveTheirDefiningValues)
{
    struct Case
    {
        const char* pcWhat;
        bool bMatrix;
        float afCoeffs[9];
        int32_t aiExpected[6]; // U0, UX, UY, V0, VX, VY
    };
    const Case akCases[] = {
        // The texture's unit square on 16 × 8 pixels at the origin: pixel (x, y) shows
        // texel (x, y), sampled at the pixel's centre.
        {"identity", true, {0, 0, 0, 16, 0, 0, 0, 8, 0}, {32768, 65536, 0, 32768, 0, 65536}},
        // A zero determinant scales by 1: every pixel samples row 0, u runs along c7, -c6.
        {"det 0", true, {0, 0, 0, 0, 0, 0, 0.5f, 2, 0}, {65536 - 16384, 131072, -32768, 0, 0, 0}},
        // Twice the size, moved by (1, 2): half a texel per pixel from -0.25, -0.75.
        {"scaled", true, {1, 2, 0, 32, 0, 0, 0, 16, 0}, {-16384, 32768, 0, -49152, 0, 32768}},
        // Gradients are the frame itself: every second texel across, every texel down.
        {"gradients", false, {0, 0, 0, 2, 0, 0, 0, 1, 0}, {0, 131072, 0, 0, 0, 65536}},
        {"gradients truncated", false, {-1.5f, 3.25f, 9, 0.1f, -0.1f, 9, 1e10f, -1e10f, 9},
         {-98304, 6553, -6553, 212992, 2147483647, -2147483647 - 1}},
    };
    for (const Case& rkCase : akCases)
    {
        Frame kFrame;
        if (rkCase.bMatrix)
            kFrame.SetAffineFromMatrix(rkCase.afCoeffs, 16, 8);
        else
            kFrame.SetAffineFromGradients(rkCase.afCoeffs, 16, 8);
        const Frame::Word_t aeWords[6] = {Frame::U0, Frame::UX, Frame::UY, Frame::V0, Frame::VX, Frame::VY};
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(rkCase.aiExpected[i], kFrame.GetFixed(aeWords[i])) << rkCase.pcWhat << " word " << i;
        EXPECT_EQ(16u, kFrame.GetSource().uiWidth) << rkCase.pcWhat;
        EXPECT_EQ(0.0f, kFrame.GetSource().afDiagonal[0]) << rkCase.pcWhat;
    }
}

// A sheared, rotated parallelogram: every pixel centre maps back to the texture point
// that the parallelogram puts there, and the projective words stay as they were.
TEST(rUDO_Polygon_TextureFrame, MatrixModeInvertsItsParallelogram)
{
    const float afCoeffs[9] = {12.5f, 3.25f, 0, 20, 6, 0, -5, 18, 0};
    Frame kFrame;
    const float afDiagonal[3] = {2, 3, 0.5f}, afCenter[2] = {7, 9};
    kFrame.SetProjective(afCoeffs, 4, 4, afDiagonal, afCenter);
    const float fQ0 = kFrame.GetFloat(Frame::Q0);
    kFrame.SetAffineFromMatrix(afCoeffs, 32, 64);
    EXPECT_EQ(fQ0, kFrame.GetFloat(Frame::Q0));
    const double dDet = 20.0 * 18.0 - 6.0 * -5.0;
    for (int y = 0; y < 30; y += 7)
        for (int x = 0; x < 40; x += 9)
        {
            const double dx = x + 0.5 - 12.5, dy = y + 0.5 - 3.25;
            const double dS = (dx * 18.0 - dy * -5.0) / dDet, dT = (20.0 * dy - 6.0 * dx) / dDet;
            double dU, dV;
            AffineAt(kFrame, x, y, dU, dV);
            EXPECT_NEAR(dS * 32, dU, 1e-3 * (1 + x + y)) << x << "," << y;
            EXPECT_NEAR(dT * 64, dV, 1e-3 * (1 + x + y)) << x << "," << y;
        }
}

// The projective frame undoes the forward projection of the texture plane: the texture
// point (s, t) lies at view point row 0 + s·row 1 + t·row 2 and is drawn at
// x = X + m0·X'/(m8·Z'), y = Y + m4·Y'/(m8·Z').
TEST(rUDO_Polygon_TextureFrame, ProjectiveModeInvertsTheProjection)
{
    const float afCoeffs[9] = {-40, -30, 100, 80, 0, 20, 0, 60, -10};
    const float afDiagonal[3] = {200, 150, 0.5f};
    const float afCenter[2] = {160, 120};
    Frame kFrame;
    kFrame.SetProjective(afCoeffs, 64, 32, afDiagonal, afCenter);
    EXPECT_EQ(64u, kFrame.GetSource().uiWidth);
    EXPECT_EQ(150.0f, kFrame.GetSource().afDiagonal[1]);
    EXPECT_EQ(120.0f, kFrame.GetSource().afCenter[1]);
    for (double dS = 0.0; dS <= 1.0; dS += 0.25)
        for (double dT = 0.0; dT <= 1.0; dT += 0.25)
        {
            const double dX = -40 + dS * 80 + dT * 0, dY = -30 + dS * 0 + dT * 60, dZ = 100 + dS * 20 - dT * 10;
            const double x = 160 + 200 * dX / (0.5 * dZ), y = 120 + 150 * dY / (0.5 * dZ);
            const double dQ = kFrame.GetFloat(Frame::Q0) + x * kFrame.GetFloat(Frame::QX) + y * kFrame.GetFloat(Frame::QY);
            const double dU =
                (kFrame.GetFloat(Frame::U0) + x * kFrame.GetFloat(Frame::UX) + y * kFrame.GetFloat(Frame::UY)) / dQ;
            const double dV =
                (kFrame.GetFloat(Frame::V0) + x * kFrame.GetFloat(Frame::VX) + y * kFrame.GetFloat(Frame::VY)) / dQ;
            EXPECT_NEAR(dS * 64, dU, 1e-3) << dS << "," << dT;
            EXPECT_NEAR(dT * 32, dV, 1e-3) << dS << "," << dT;
        }
}

TEST(rUDO_Polygon_TextureFrame, SourcesCompareBitForBit)
{
    const float afDiagonal[3] = {1, 2, 3}, afCenter[2] = {4, std::nanf("")};
    EXPECT_TRUE(Frame::MakeSource(8, 4, afDiagonal, afCenter) == Frame::MakeSource(8, 4, afDiagonal, afCenter));
    EXPECT_FALSE(Frame::MakeSource(8, 4, afDiagonal, afCenter) == Frame::MakeSource(8, 8, afDiagonal, afCenter));
    EXPECT_FALSE(Frame::MakeSource(8, 4, afDiagonal, afCenter) == Frame::MakeSource(8, 4, nullptr, nullptr));
    const float afOther[3] = {1, 2, -3};
    EXPECT_FALSE(Frame::MakeSource(8, 4, afOther, afCenter) == Frame::MakeSource(8, 4, afDiagonal, afCenter));
}
