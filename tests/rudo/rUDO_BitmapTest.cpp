/*
 * Checks the clip and view state of rUDO bitmaps: the defaults a new bitmap starts with, how
 * SetCliprect, ClipFillrect and ClipBlitrect cut rectangles to the bitmap and clip, the empty
 * clip, how SetView and RecalculatePrescaleMatrix rewrite the projection and render states, and
 * the premultiplied colour helpers of the A8 class. ClipFillrect and ClipBlitrect take the
 * rectangle by reference, so each table row gives both the result and the values left in those
 * references.
 */
#include "tests/support/TestBitmap.h"

#include "rudo/rUDO_BitmapA8.h"
#include "rudo/rUDO_RenderState.h"
#include "rudo/rUDO_Screen.h"

#include <gtest/gtest.h>

// An 800 × 480 bitmap clips to 0..799 and 0..479 inclusive and centres its view at half its width
// and height; the diagonal values 200 and 120 are a quarter of each size.
TEST(rUDO_Bitmap, NewBitmapHasTheWholeClipAndTheDefaultView)
{
    TestBitmap kBitmap(rUDO_BITMAP_A8, 800, 480, 1);
    EXPECT_EQ(0, kBitmap.GetClipX1());
    EXPECT_EQ(0, kBitmap.GetClipY1());
    EXPECT_EQ(799, kBitmap.GetClipX2());
    EXPECT_EQ(479, kBitmap.GetClipY2());
    EXPECT_FLOAT_EQ(400.0f, kBitmap.GetViewCenter().x);
    EXPECT_FLOAT_EQ(240.0f, kBitmap.GetViewCenter().y);
    const rUDO_Matrix3& rkProjection = kBitmap.GetProjection();
    // Indices 0, 4 and 8 are the diagonal; every other entry must be zero.
    const float afExpected[9] = {200.0f, 0, 0, 0, 120.0f, 0, 0, 0, 0.5f};
    for (unsigned int i = 0; i < 9; ++i)
        EXPECT_FLOAT_EQ(afExpected[i], rkProjection.m_afEntry[i]) << i;
    EXPECT_FLOAT_EQ(2.0f, kBitmap.GetNear());
    EXPECT_FLOAT_EQ(5000.0f, kBitmap.GetFar());
    EXPECT_FLOAT_EQ(90.0f, kBitmap.GetFieldOfView());
}

// Ends past the bitmap are pulled to 799 and 479, so 900, 500 becomes the one corner pixel; an
// inverted rectangle such as 10, 10 to 5, 5 collapses to the single pixel at its second corner.
TEST(rUDO_Bitmap, SetCliprectCutsToTheBitmapAndCollapsesInvertedRectangles)
{
    struct Case
    {
        unsigned int uiX1, uiY1, uiX2, uiY2;
        int iX1, iY1, iX2, iY2;
    };
    const Case akCases[] = {
        {0, 0, 1000, 1000, 0, 0, 799, 479},
        {10, 10, 5, 5, 5, 5, 5, 5},
        {10, 20, 30, 40, 10, 20, 30, 40},
        {900, 500, 1000, 1000, 799, 479, 799, 479},
        {0, 0, 0, 0, 0, 0, 0, 0},
    };
    // One bitmap for all rows, so each row's SetCliprect replaces the clip the previous row left.
    TestBitmap kBitmap(rUDO_BITMAP_A8, 800, 480, 1);
    for (const Case& c : akCases)
    {
        kBitmap.SetCliprect(c.uiX1, c.uiY1, c.uiX2, c.uiY2);
        EXPECT_EQ(c.iX1, kBitmap.GetClipX1()) << c.uiX1;
        EXPECT_EQ(c.iY1, kBitmap.GetClipY1()) << c.uiY1;
        EXPECT_EQ(c.iX2, kBitmap.GetClipX2()) << c.uiX2;
        EXPECT_EQ(c.iY2, kBitmap.GetClipY2()) << c.uiY2;
    }
}

// A 10 × 10 rectangle at -5, -5 loses five columns and rows and becomes 5 × 5 at 0, 0; at 795, 475
// it is cut at the far edges to 5 × 5. When the result is false every value comes back as passed
// in.
TEST(rUDO_Bitmap, ClipFillrect)
{
    struct Case
    {
        unsigned int uiWidth, uiHeight;
        int iX, iY;
        bool bResult;
        unsigned int uiOutWidth, uiOutHeight;
        int iOutX, iOutY;
    };
    const Case akCases[] = {
        {10, 10, -5, -5, true, 5, 5, 0, 0},
        {10, 10, 800, 0, false, 10, 10, 800, 0},     // right of the clip: unchanged
        {10, 10, 0, 480, false, 10, 10, 0, 480},
        {10, 10, -10, 0, false, 10, 10, -10, 0},     // ends just left of the clip
        {10, 10, 0, -10, false, 10, 10, 0, -10},
        {10, 10, 795, 475, true, 5, 5, 795, 475},
        {1000, 1000, -100, -100, true, 800, 480, 0, 0},
        {4, 4, 10, 10, true, 4, 4, 10, 10},
        {0xFFFFFFFFu, 1, 0, 0, true, 800, 1, 0, 0}, // a huge width does not wrap around
    };
    TestBitmap kBitmap(rUDO_BITMAP_A8, 800, 480, 1);
    for (const Case& c : akCases)
    {
        unsigned int uiWidth = c.uiWidth, uiHeight = c.uiHeight;
        int iX = c.iX, iY = c.iY;
        EXPECT_EQ(c.bResult, kBitmap.ClipFillrect(uiWidth, uiHeight, iX, iY)) << c.iX << "," << c.iY;
        EXPECT_EQ(c.uiOutWidth, uiWidth) << c.iX << "," << c.iY;
        EXPECT_EQ(c.uiOutHeight, uiHeight) << c.iX << "," << c.iY;
        EXPECT_EQ(c.iOutX, iX) << c.iX << "," << c.iY;
        EXPECT_EQ(c.iOutY, iY) << c.iX << "," << c.iY;
    }
}

// Against an 800 × 480 target and a 100 × 100 source, the source cut comes first: 20 wide from
// source x 90 keeps 10. A destination cut moves the source origin too: 30 × 30 at -10, -20 keeps
// 20 × 10 from source 10, 20. A false result zeroes width and height, while a rectangle that only
// touches the clip, at x 800 or -30, returns true with zero width.
TEST(rUDO_Bitmap, ClipBlitrect)
{
    struct Case
    {
        unsigned int uiWidth, uiHeight, uiSrcX, uiSrcY;
        int iDstX, iDstY;
        bool bResult;
        unsigned int uiOutWidth, uiOutHeight, uiOutSrcX, uiOutSrcY;
        int iOutDstX, iOutDstY;
    };
    const Case akCases[] = {
        {30, 30, 100, 0, 0, 0, false, 0, 0, 100, 0, 0, 0},   // source x at the source width
        {30, 30, 0, 100, 0, 0, false, 0, 0, 0, 100, 0, 0},
        {20, 5, 90, 0, 0, 0, true, 10, 5, 90, 0, 0, 0},      // cut to the source first
        {20, 5, 0, 0, 800, 0, true, 0, 5, 0, 0, 800, 0},     // touches the clip from outside
        {20, 5, 0, 0, 801, 0, false, 0, 0, 0, 0, 801, 0},
        {30, 30, 0, 0, -10, -20, true, 20, 10, 10, 20, 0, 0},
        {30, 30, 0, 0, -30, 0, true, 0, 30, 30, 0, 0, 0},    // touches the clip's left edge
        {30, 30, 0, 0, -31, 0, false, 0, 0, 0, 0, -31, 0},
        {30, 30, 50, 60, 790, 470, true, 10, 10, 50, 60, 790, 470},
        {0xFFFFFFF0u, 2, 10, 0, 0, 0, true, 90, 2, 10, 0, 0, 0}, // no wrap-around of x + width
    };
    TestBitmap kTarget(rUDO_BITMAP_A8, 800, 480, 1);
    TestBitmap kSource(rUDO_BITMAP_A8, 100, 100, 1);
    for (const Case& c : akCases)
    {
        // Copies, since ClipBlitrect rewrites them; 0xFFFFFFF0 wide from source x 10 must come
        // back as the 90 source columns left, not a wrapped sum.
        unsigned int uiWidth = c.uiWidth, uiHeight = c.uiHeight, uiSrcX = c.uiSrcX, uiSrcY = c.uiSrcY;
        int iDstX = c.iDstX, iDstY = c.iDstY;
        EXPECT_EQ(c.bResult, kTarget.ClipBlitrect(&kSource, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY))
            << c.iDstX << "," << c.iDstY;
        EXPECT_EQ(c.uiOutWidth, uiWidth) << c.iDstX << "," << c.iDstY;
        EXPECT_EQ(c.uiOutHeight, uiHeight) << c.iDstX << "," << c.iDstY;
        EXPECT_EQ(c.uiOutSrcX, uiSrcX) << c.iDstX << "," << c.iDstY;
        EXPECT_EQ(c.uiOutSrcY, uiSrcY) << c.iDstX << "," << c.iDstY;
        EXPECT_EQ(c.iOutDstX, iDstX) << c.iDstX << "," << c.iDstY;
        EXPECT_EQ(c.iOutDstY, iDstY) << c.iDstX << "," << c.iDstY;
    }
}

// SetEmptyCliprect makes both clip calls refuse; the next SetCliprect, here the single pixel 0, 0,
// cuts an 8 × 8 fill to 1 × 1.
TEST(rUDO_Bitmap, EmptyClipRefusesEveryRectangleUntilTheNextSetCliprect)
{
    TestBitmap kTarget(rUDO_BITMAP_A8, 8, 8, 1);
    TestBitmap kSource(rUDO_BITMAP_A8, 8, 8, 1);
    kTarget.SetEmptyCliprect();
    EXPECT_TRUE(kTarget.IsClipEmpty());
    unsigned int uiWidth = 8, uiHeight = 8, uiSrcX = 0, uiSrcY = 0;
    int iX = 0, iY = 0;
    EXPECT_FALSE(kTarget.ClipFillrect(uiWidth, uiHeight, iX, iY));
    EXPECT_FALSE(kTarget.ClipBlitrect(&kSource, uiWidth, uiHeight, uiSrcX, uiSrcY, iX, iY));
    kTarget.SetCliprect(0, 0, 0, 0);
    // Set again, since the refused calls may have rewritten them.
    uiWidth = 8;
    uiHeight = 8;
    EXPECT_TRUE(kTarget.ClipFillrect(uiWidth, uiHeight, iX, iY));
    EXPECT_EQ(1u, uiWidth);
    EXPECT_EQ(1u, uiHeight);
}

TEST(rUDO_Bitmap, SetViewAndResizeUpdateProjectionAndRenderStates)
{
    // The bitmap under test is the first buffer of a screen, so SetView and resizing can report
    // through the screen's render state.
    RudoLibraryGuard kLibrary;
    rUDO_Screen* pkScreen = kLibrary.Get()->CreateScreen(rUDO_BITMAP_A8, 800, 480, 1, nullptr, 0);
    ASSERT_NE(nullptr, pkScreen);
    rUDO_Bitmap* pkBitmap = pkScreen->GetBuffer(0);
    rUDO_RenderState& rkStates = pkScreen->GetRenderState();
    // Set true first so the test can see SetView clear it.
    rkStates.Set(rUDO_RenderState::rUDO_RS_TEXFRAMEVALID, true);

    // A near distance below 2 is raised to 2.
    pkBitmap->SetView(0.5f, rUDO_Vector2(2.0f, 1.0f), rUDO_Vector2(10.0f, -20.0f), 1.0f, 100.0f, 90.0f);
    EXPECT_FLOAT_EQ(2.0f, pkBitmap->GetNear());
    // The centre moves from 400, 240 by the offset 10, -20.
    EXPECT_FLOAT_EQ(410.0f, pkBitmap->GetViewCenter().x);
    EXPECT_FLOAT_EQ(220.0f, pkBitmap->GetViewCenter().y);
    EXPECT_NEAR(400.0f, pkBitmap->GetProjection()(0, 0), 1e-3f);
    EXPECT_NEAR(60.0f, pkBitmap->GetProjection()(1, 1), 1e-3f);
    EXPECT_FLOAT_EQ(0.5f, pkBitmap->GetProjection()(2, 2));
    // The view-scale render state must hold exactly the projection's first diagonal entry.
    EXPECT_EQ(pkBitmap->GetProjection()(0, 0), rkStates.GetFloat(rUDO_RenderState::rUDO_RS_VIEWSCALE));
    EXPECT_FALSE(rkStates.GetBool(rUDO_RenderState::rUDO_RS_TEXFRAMEVALID));

    // Resizing keeps aspect, offset and scale, resets the clip and never grows past
    // the pixel memory.
    rkStates.Set(rUDO_RenderState::rUDO_RS_TEXFRAMEVALID, true);
    // A smaller clip first, so its reset to the whole new width shows.
    pkBitmap->SetCliprect(5, 5, 10, 10);
    // Asks for 400 × 2000; the height stays at the 480 rows the bitmap was made with, and the
    // centre keeps the offset: half of 400 plus 10 is 210.
    pkBitmap->RecalculatePrescaleMatrix(400, 2000, 4.0f, 50.0f, 90.0f, 90.0f);
    EXPECT_EQ(400u, pkBitmap->GetWidth());
    EXPECT_EQ(480u, pkBitmap->GetHeight());
    EXPECT_EQ(0, pkBitmap->GetClipX1());
    EXPECT_EQ(399, pkBitmap->GetClipX2());
    EXPECT_EQ(479, pkBitmap->GetClipY2());
    EXPECT_FLOAT_EQ(210.0f, pkBitmap->GetViewCenter().x);
    // Halving the width takes the first diagonal entry from 400 to 100 and the second from 60 to
    // 30.
    EXPECT_NEAR(100.0f, pkBitmap->GetProjection()(0, 0), 1e-3f);
    EXPECT_NEAR(30.0f, pkBitmap->GetProjection()(1, 1), 1e-3f);
    EXPECT_FLOAT_EQ(0.25f, pkBitmap->GetProjection()(2, 2));
    EXPECT_FALSE(rkStates.GetBool(rUDO_RenderState::rUDO_RS_TEXFRAMEVALID));
    pkScreen->Release();
}

// Premultiplying scales each channel by alpha / 255, so 128 over white matches the plain colour
// 128, 128, 128 at alpha 128, alpha 0 gives black and 255 leaves the channels as given.
TEST(rUDO_Bitmap, PremultipliedColourEndsInTheFormatsColour)
{
    unsigned char ubPixel = 0;
    rUDO_BitmapA8 kBitmap(nullptr, 1, 1, 2, &ubPixel);
    EXPECT_EQ(kBitmap.ColorFromARGB(128, 128, 128, 128), kBitmap.PremulColorFromARGB(128, 255, 255, 255));
    EXPECT_EQ(kBitmap.ColorFromRGB(0, 0, 0), kBitmap.PremulColorFromARGB(0, 255, 255, 255));
    EXPECT_EQ(kBitmap.ColorFromRGB(10, 20, 30), kBitmap.PremulColorFromARGB(255, 10, 20, 30));
    // 100 × 200 / 255 = 78.4: rounded to 78.
    EXPECT_EQ(kBitmap.ColorFromRGB(78, 78, 78), kBitmap.PremulColorFromARGB(200, 100, 100, 100));
    // The base's colour operations answer "no colour".
    TestBitmap kBase(rUDO_BITMAP_A8, 1, 1, 1);
    // Preset to 7 so the check shows a false ColorToRGB left its outputs untouched.
    unsigned char ubR = 7, ubG = 7, ubB = 7;
    EXPECT_EQ(0u, kBase.ColorFromARGB(255, 1, 2, 3));
    EXPECT_FALSE(kBase.ColorToRGB(5, ubR, ubG, ubB));
    EXPECT_EQ(7, ubR);
}
