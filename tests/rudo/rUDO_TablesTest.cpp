/*
 * Checks rUDO's lookup tables, vector unit, Euler-angle matrix and debug font against fixed
 * expected values. The table test fills the global filter and gamma arrays through their Init
 * calls, then reads the arrays directly. The font test drives the font's global state in a set
 * order: lookup before any load, a load, lookups, a refused reload, then Shutdown.
 */
#include "rudo/rUDO_DebugFont.h"
#include "rudo/rUDO_Matrix3.h"
#include "rudo/rUDO_Tables.h"
#include "rudo/rUDO_Vector2.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(rUDO_Tables, LineFilterAndGammaRamp)
{
    rUDO_InitLineFilter();
    // The gamma points checked below agree with 255 * (i / 255)^(1 / 2.2) rounded: 1 gives 20.5,
    // so 21, and 128 gives 186.4, so 186.
    rUDO_InitGammaRamp(2.2f);
    const int aiFilter[][2] = {{0, 255}, {16, 198}, {31, 99}, {32, 93}, {63, 5}, {64, 4}};
    for (const auto& aiCase : aiFilter)
        EXPECT_EQ(aiCase[1], g_rUDO_ubFilter[aiCase[0]]) << aiCase[0];
    const int aiGamma[][2] = {{0, 0}, {1, 21}, {128, 186}, {255, 255}};
    for (const auto& aiCase : aiGamma)
        EXPECT_EQ(aiCase[1], g_rUDO_ubGammaRamp[aiCase[0]]) << aiCase[0];
    for (int i = 1; i < 256; ++i)
        EXPECT_LE(g_rUDO_ubGammaRamp[i - 1], g_rUDO_ubGammaRamp[i]) << i;
}

TEST(rUDO_Vector2, UnitizeReturnsANewVector)
{
    struct Case
    {
        float fX, fY, fOutX, fOutY;
    };
    // Unitize takes a tolerance of 0.0001. The zero vector and (0.00001, 0), whose length falls
    // below it, are both expected to come out as (1, 0). The last check confirms the source vector
    // is left unchanged.
    const Case akCases[] = {{3, 4, 0.6f, 0.8f}, {0, 0, 1, 0}, {0.00001f, 0, 1, 0}, {0, -2, 0, -1}};
    for (const Case& c : akCases)
    {
        rUDO_Vector2 kVector(c.fX, c.fY);
        rUDO_Vector2 kUnit = kVector.Unitize(0.0001f);
        EXPECT_FLOAT_EQ(c.fOutX, kUnit.x) << c.fX << "," << c.fY;
        EXPECT_FLOAT_EQ(c.fOutY, kUnit.y) << c.fX << "," << c.fY;
        EXPECT_EQ(c.fX, kVector.x);
    }
}

TEST(rUDO_Matrix3, EulerAnglesRotateXThenYThenZ)
{
    const float fHalfPi = 1.5707963f;
    struct Case
    {
        float fX, fY, fZ;
        float afExpected[9];
    };
    const Case akCases[] = {
        {0, 0, fHalfPi, {0, -1, 0, 1, 0, 0, 0, 0, 1}},
        {fHalfPi, 0, 0, {1, 0, 0, 0, 0, -1, 0, 1, 0}},
        {0, fHalfPi, 0, {0, 0, 1, 0, 1, 0, -1, 0, 0}},
        {0, 0, 0, {1, 0, 0, 0, 1, 0, 0, 0, 1}},
        // Both: Rx(90°) · Rz(90°).
        {fHalfPi, 0, fHalfPi, {0, -1, 0, 0, 0, -1, 1, 0, 0}},
    };
    for (const Case& c : akCases)
    {
        rUDO_Matrix3 kMatrix;
        kMatrix.FromEulerAnglesXYZ(c.fX, c.fY, c.fZ);
        // The 1e-6 tolerance absorbs the sine and cosine of the rounded half-pi, which are not
        // exactly 1 and 0.
        for (unsigned int i = 0; i < 9; ++i)
            EXPECT_NEAR(c.afExpected[i], kMatrix.m_afEntry[i], 1e-6f) << c.fX << "," << c.fY << "," << c.fZ << " " << i;
    }
}

TEST(rUDO_DebugFont, GlyphsOnlyFromALoadedFont)
{
    const unsigned char* pubPixels = nullptr;
    unsigned int uiWidth = 77, uiHeight = 77;
    // The height is 8 even with no font loaded. A lookup then fails without touching its outputs,
    // so the width keeps its 77.
    EXPECT_EQ(8u, DebugFont_GetHeight());
    EXPECT_FALSE(DebugFont_GetChar('A', pubPixels, uiWidth, uiHeight));
    EXPECT_EQ(77u, uiWidth);

    DebugFontGlyph_t akGlyphs[DEBUGFONT_GLYPHS] = {};
    unsigned char aubData[24] = {};
    akGlyphs['A'] = {2, 8};
    ASSERT_TRUE(DebugFont_Load(akGlyphs, aubData, sizeof aubData));
    EXPECT_TRUE(DebugFont_GetChar('A', pubPixels, uiWidth, uiHeight));
    EXPECT_EQ(2u, uiWidth);
    EXPECT_EQ(8u, uiHeight);
    EXPECT_NE(nullptr, pubPixels);
    // Once a font is loaded, a glyph missing from it fails and clears the outputs to null and
    // zero.
    EXPECT_FALSE(DebugFont_GetChar('B', pubPixels, uiWidth, uiHeight));
    EXPECT_EQ(nullptr, pubPixels);
    EXPECT_EQ(0u, uiWidth);

    // A glyph reaching past the data refuses the whole font.
    akGlyphs['C'] = {3, 1};
    EXPECT_FALSE(DebugFont_Load(akGlyphs, aubData, sizeof aubData));
    // The refused load also drops the font loaded before it, so 'A' is no longer found.
    EXPECT_FALSE(DebugFont_GetChar('A', pubPixels, uiWidth, uiHeight));
    DebugFont_Shutdown();
}
