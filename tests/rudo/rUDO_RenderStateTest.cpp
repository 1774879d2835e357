/*
 * Checks the render-state table and the textures a screen creates. The state tests cover the
 * defaults, how values of each type are stored and compared, and how a changed pattern scale
 * rewrites the pattern step and period. They also cover which texture-mapping states clear the
 * frame-valid flag when they change. The texture tests run on a 4×4 A8 screen: which sizes and
 * level counts are accepted, the log2 sizes and masks each texture reports, and locking only one
 * level at a time.
 */
#include "tests/support/TestBitmap.h"

#include "rudo/rUDO_RenderState.h"
#include "rudo/rUDO_Screen.h"
#include "rudo/rUDO_Texture.h"

#include <gtest/gtest.h>

#include <cmath>

typedef rUDO_RenderState RS;

TEST(rUDO_RenderState, DefaultsAndPointerSizedSlots)
{
    RS kStates;
    for (unsigned int i = 0; i < RS::rUDO_RS_COUNT; ++i)
    {
        // The pattern step does not start at 0; its default, 0.03125, is checked below.
        if (i != RS::rUDO_RS_PATTERNSTEP)
        {
            EXPECT_EQ(0u, kStates.GetValue(i)->GetWord()) << i;
        }
    }
    EXPECT_EQ(0.03125f, kStates.GetFloat(RS::rUDO_RS_PATTERNSTEP));
    EXPECT_EQ(0.0f, kStates.GetFloat(RS::rUDO_RS_PATTERNPERIOD));
    // A state index past the last state gives no value.
    EXPECT_EQ(nullptr, kStates.GetValue(RS::rUDO_RS_COUNT));

    // A pointer keeps all its bits.
    static int s_iTarget;
    // The void* form stores the full pointer, and GetPointer returns it unchanged.
    kStates.Set(RS::rUDO_RS_TEXTURE, static_cast<void*>(&s_iTarget));
    EXPECT_EQ(&s_iTarget, kStates.GetPointer(RS::rUDO_RS_TEXTURE));
    kStates.Set(RS::rUDO_RS_COLOR, 0xFFEEDDCCu);
    EXPECT_EQ(0xFFEEDDCCu, kStates.GetValue(RS::rUDO_RS_COLOR)->GetUInt());
    kStates.Set(RS::rUDO_RS_CULLING, -2);
    EXPECT_EQ(-2, kStates.GetInt(RS::rUDO_RS_CULLING));
}

TEST(rUDO_RenderState, PatternScaleKeepsStepAndCopyOnlyOnChange)
{
    RS kStates;
    // The step becomes 1 / scale and the period becomes the scale: a scale of 4 gives a step of
    // 0.25 and a period of 4.
    kStates.Set(RS::rUDO_RS_PATTERNSCALE, 4.0f);
    EXPECT_EQ(0.25f, kStates.GetFloat(RS::rUDO_RS_PATTERNSTEP));
    EXPECT_EQ(4.0f, kStates.GetFloat(RS::rUDO_RS_PATTERNPERIOD));

    // The same scale again runs no callback: the step written behind its back stays.
    kStates.Set(RS::rUDO_RS_PATTERNSTEP, 9.0f);
    kStates.Set(RS::rUDO_RS_PATTERNSCALE, 4.0f);
    EXPECT_EQ(9.0f, kStates.GetFloat(RS::rUDO_RS_PATTERNSTEP));
    kStates.Set(RS::rUDO_RS_PATTERNSCALE, 2.0f);
    EXPECT_EQ(0.5f, kStates.GetFloat(RS::rUDO_RS_PATTERNSTEP));
    EXPECT_EQ(2.0f, kStates.GetFloat(RS::rUDO_RS_PATTERNPERIOD));

    // Floats compare as floats: -0.0 equals 0.0, a NaN always differs.
    kStates.Set(RS::rUDO_RS_PATTERNSCALE, 0.0f);
    kStates.Set(RS::rUDO_RS_PATTERNSTEP, 1.0f);
    kStates.Set(RS::rUDO_RS_PATTERNSCALE, -0.0f);
    EXPECT_EQ(1.0f, kStates.GetFloat(RS::rUDO_RS_PATTERNSTEP));
    // A NaN never equals the stored scale, so the step is rewritten as well and is NaN.
    kStates.Set(RS::rUDO_RS_PATTERNSCALE, std::nanf(""));
    EXPECT_TRUE(std::isnan(kStates.GetFloat(RS::rUDO_RS_PATTERNSTEP)));
}

TEST(rUDO_RenderState, TextureMappingChangesInvalidateTheFrame)
{
    RS kStates;
    // TEXMODE is set through its int form; states 12 and 18 are set through their float form.
    const RS::RenderStates aeStates[] = {RS::rUDO_RS_TEXMODE, RS::RenderStates(12), RS::RenderStates(18)};
    for (RS::RenderStates eState : aeStates)
    {
        kStates.Set(RS::rUDO_RS_TEXFRAMEVALID, true);
        // Each state still holds 0, so writing 0 again is no change and the frame stays valid.
        if (eState == RS::rUDO_RS_TEXMODE)
            kStates.Set(eState, 0); // unchanged
        else
            kStates.Set(eState, 0.0f);
        EXPECT_TRUE(kStates.GetBool(RS::rUDO_RS_TEXFRAMEVALID)) << eState;
        if (eState == RS::rUDO_RS_TEXMODE)
            kStates.Set(eState, 2);
        else
            kStates.Set(eState, 1.5f);
        EXPECT_FALSE(kStates.GetBool(RS::rUDO_RS_TEXFRAMEVALID)) << eState;
    }
    // Other states leave the frame alone.
    kStates.Set(RS::rUDO_RS_TEXFRAMEVALID, true);
    // States 19 and 8 change without clearing the frame-valid flag.
    kStates.Set(RS::RenderStates(19), static_cast<void*>(&kStates));
    kStates.Set(RS::RenderStates(8), true);
    EXPECT_TRUE(kStates.GetBool(RS::rUDO_RS_TEXFRAMEVALID));
}

TEST(rUDO_RenderState, BoolFormComparesAndWritesTheLowestByteOnly)
{
    RS kStates;
    // false matches the low byte 0x00 of 0x100, so nothing is written; true then writes 1 into
    // that byte only, giving 0x101.
    kStates.Set(RS::rUDO_RS_BLENDING, 0x100u);
    kStates.Set(RS::rUDO_RS_BLENDING, false);
    EXPECT_EQ(0x100u, kStates.GetValue(RS::rUDO_RS_BLENDING)->GetWord());
    kStates.Set(RS::rUDO_RS_BLENDING, true);
    EXPECT_EQ(0x101u, kStates.GetValue(RS::rUDO_RS_BLENDING)->GetWord());
    EXPECT_TRUE(kStates.GetBool(RS::rUDO_RS_BLENDING));
}

namespace
{
class TextureFixture : public ScreenFixture<rUDO_BITMAP_A8, 4, 4>
{
};
}

TEST_F(TextureFixture, ValidSizesAndLevels)
{
    struct Case
    {
        unsigned int uiWidth, uiHeight;
        int iLevels;
        bool bValid;
        unsigned int uiLevels, uiLog2Width, uiLog2Height;
    };
    // 0 levels gives 1 bitmap and n levels gives n + 1, so {1, 1, 10} has 11. -1 gives none. More
    // than 10 levels, below -1, a side that is not a power of two, and a 32768 width are all
    // refused.
    const Case akCases[] = {
        {64, 32, 0, true, 1, 6, 5},
        {64, 32, 2, true, 3, 6, 5},
        {1, 1, 10, true, 11, 0, 0},
        {64, 32, -1, true, 0, 6, 5},  // no level bitmaps at all
        {64, 48, 0, false, 0, 0, 0},
        {64, 32, 11, false, 0, 0, 0},
        {64, 32, -2, false, 0, 0, 0},
        {0, 32, 0, false, 0, 0, 0},   // a power of two by the test, but no bitmap
        {32768, 1, 0, false, 0, 0, 0},
    };
    for (const Case& c : akCases)
    {
        rUDO_Texture* pkTexture = m_pkScreen->CreateTexture(rUDO_BITMAP_A8, c.uiWidth, c.uiHeight, c.iLevels);
        ASSERT_EQ(c.bValid, pkTexture != nullptr) << c.uiWidth << "x" << c.uiHeight << " " << c.iLevels;
        if (pkTexture == nullptr)
            continue;
        EXPECT_EQ(c.uiLevels, pkTexture->GetLevelCount());
        EXPECT_EQ(c.uiLog2Width, pkTexture->GetLog2Width());
        EXPECT_EQ(c.uiLog2Height, pkTexture->GetLog2Height());
        // Each mask is the size minus one, e.g. 63 for a width of 64.
        EXPECT_EQ(c.uiWidth - 1, pkTexture->GetWidthMask());
        EXPECT_EQ(c.uiHeight - 1, pkTexture->GetHeightMask());
        for (unsigned int i = 0; i < c.uiLevels; ++i)
        {
            rUDO_Bitmap* pkLevel = pkTexture->GetBitmap(i);
            ASSERT_NE(nullptr, pkLevel);
            EXPECT_EQ(c.uiWidth, pkLevel->GetWidth());
            EXPECT_EQ(c.uiHeight, pkLevel->GetHeight());
        }
        // Asking past the last level gives null.
        EXPECT_EQ(nullptr, pkTexture->GetBitmap(c.uiLevels));
        delete pkTexture;
    }
    // A type without a bitmap class gives no texture.
    EXPECT_EQ(nullptr, m_pkScreen->CreateTexture(7, 4, 4, 0));
}

TEST_F(TextureFixture, LockHoldsOneLevelAtATime)
{
    rUDO_Texture* pkTexture = m_pkScreen->CreateTexture(rUDO_BITMAP_A8, 8, 8, 1);
    ASSERT_NE(nullptr, pkTexture);
    // One level means two bitmaps, 0 and 1, so level 2 does not exist.
    EXPECT_EQ(nullptr, pkTexture->Lock(2, false));
    rUDO_Bitmap* pkLevel = pkTexture->Lock(1, true);
    ASSERT_EQ(pkTexture->GetBitmap(1), pkLevel);
    EXPECT_TRUE(pkLevel->IsLocked());
    // While level 1 is locked, no other level can be locked.
    EXPECT_EQ(nullptr, pkTexture->Lock(0, false));
    pkTexture->Unlock(0, 0, 7, 7);
    EXPECT_FALSE(pkLevel->IsLocked());
    EXPECT_FALSE(pkTexture->IsLocked());
    EXPECT_EQ(pkTexture->GetBitmap(0), pkTexture->Lock(0, false));
    pkTexture->Unlock(0, 0, 7, 7);
    delete pkTexture;

    // Even with no level bitmaps, the texture is created; Lock gives null and the Unlock is
    // allowed.
    rUDO_Texture* pkEmpty = m_pkScreen->CreateTexture(rUDO_BITMAP_A8, 8, 8, -1);
    ASSERT_NE(nullptr, pkEmpty);
    EXPECT_EQ(nullptr, pkEmpty->Lock(0, false));
    pkEmpty->Unlock(0, 0, 0, 0);
    delete pkEmpty;
}
