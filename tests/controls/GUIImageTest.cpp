/*
 * Checks CGUIImage: how setting an image requests it and resizes the control, how each blit type
 * places and fades its draws, and that nine-patch drawing gets the object alpha. It also checks
 * how four record versions map onto blit type, borders and alpha, and that failing or repeated
 * records leave image requests balanced. MakeControl adds a control to the fixture's root. Blit
 * formats one expected line of the recording graphics wrapper, with source and destination both
 * the image size.
 */
#include "Include/Core/Control/GUIImage.h"

#include "tests/support/ImageControlFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
typedef std::vector<std::string> Strings;

class GUIImages : public ImageControlFixture
{
protected:
    // An image control in the root with the rectangle, image and blit type.
    CGUIImage* MakeControl(const CGUIRect& kRect, ImageResource_t eImage, CGUIImage::BlitType_t eBlitType)
    {
        CGUIImage* pkImage = new CGUIImage;
        m_pkRoot->AddObject(pkImage);
        pkImage->SetRelXPos(kRect.GetX1());
        pkImage->SetRelYPos(kRect.GetY1());
        pkImage->SetWidth(kRect.GetWidth());
        pkImage->SetHeight(kRect.GetHeight());
        // False keeps the given rectangle; SetImageKeepsOneRequestAndResizesWidthFirst shows that
        // true resizes the control to a new image.
        pkImage->SetImage(eImage, false);
        pkImage->SetBlitType(eBlitType);
        return pkImage;
    }

    static std::string Blit(ImageResource_t eImage, unsigned int uiW, unsigned int uiH, float fX, float fY,
                            unsigned int uiAlpha)
    {
        char acText[160];
        // %g prints whole positions without decimals, as in 45, and others with them, as in 42.5;
        // 160 characters leaves room for the longest line built here.
        std::snprintf(acText, sizeof(acText), "%d src 0,0 %ux%u dst %g,%g %ux%u alpha %u angle 0 centre 0.5,0.5",
                      int(eImage), uiW, uiH, fX, fY, uiW, uiH, uiAlpha);
        return acText;
    }
};
}  // namespace

TEST_F(GUIImages, SetImageKeepsOneRequestAndResizesWidthFirst)
{
    MakeImage(3, 30, 20);
    MakeImage(4, 40, 40);
    CGUIImage* pkImage = MakeControl(CGUIRect(10, 10, 110, 60), 3, CGUIImage::BLIT_CENTERED);
    EXPECT_FALSE(pkImage->GetFocussable());
    EXPECT_FALSE(pkImage->IsHighlightable());
    // The same ID changes nothing, not even the size.
    pkImage->SetImage(3, true);
    EXPECT_EQ(100.0f, pkImage->GetWidth());
    // A new ID with true resizes the control to the image's 40x40.
    pkImage->SetImage(4, true);
    EXPECT_EQ(40.0f, pkImage->GetWidth());
    EXPECT_EQ(40.0f, pkImage->GetHeight());
    // The control is removed from the root before it is deleted. TakeRequests then reports one
    // request for each of images 3 and 4, despite the repeated SetImage(3).
    m_pkRoot->RemoveObject(pkImage);
    delete pkImage;
    EXPECT_EQ(1u, TakeRequests(3));
    EXPECT_EQ(1u, TakeRequests(4));
}

TEST_F(GUIImages, DrawingByBlitTypeAndAlpha)
{
    MakeImage(3, 30, 20);
    MakeImage(4, 40, 40);
    // Worked placements: in the first case the 30x20 image in the 100x50 object at (10, 10) lands
    // at (10 + 35, 10 + 15) = (45, 25). In the second the object is 20x10, giving (10 + (20 - 30)
    // / 2, 10 + (10 - 20) / 2) = (5, 5). Alpha 128 applied twice gives 64. Tiling 100x50 with
    // 40x40 gives columns 0, 40 and 80 over rows 0 and 40, while 50x40 gives one row of two. Blit
    // type 3 draws nothing.
    const struct
    {
        CGUIRect kRect;
        ImageResource_t eImage;
        CGUIImage::BlitType_t eBlitType;
        unsigned char ubAlpha;
        Strings kBlits;
    } ckCases[] = {
        {CGUIRect(10, 10, 110, 60), 3, CGUIImage::BLIT_CENTERED, 255, {Blit(3, 30, 20, 45, 25, 255)}},
        // Larger than the object: negative offsets, clipped.
        {CGUIRect(10, 10, 30, 20), 3, CGUIImage::BLIT_CENTERED, 255, {Blit(3, 30, 20, 5, 5, 255)}},
        // The object alpha is passed and the wrapper applies its alpha factor (the
        // same 128) on top of it.
        {CGUIRect(10, 10, 110, 60), 3, CGUIImage::BLIT_CENTERED, 128, {Blit(3, 30, 20, 45, 25, 64)}},
        {CGUIRect(0, 0, 100, 50),
         4,
         CGUIImage::BLIT_TILED,
         255,
         {Blit(4, 40, 40, 0, 0, 255), Blit(4, 40, 40, 40, 0, 255), Blit(4, 40, 40, 80, 0, 255),
          Blit(4, 40, 40, 0, 40, 255), Blit(4, 40, 40, 40, 40, 255), Blit(4, 40, 40, 80, 40, 255)}},
        {CGUIRect(0, 0, 50, 40), 4, CGUIImage::BLIT_TILED, 128,
         {Blit(4, 40, 40, 0, 0, 64), Blit(4, 40, 40, 40, 0, 64)}},
        {CGUIRect(0, 0, 50, 40), 4, static_cast<CGUIImage::BlitType_t>(3), 255, {}},
    };
    // Each case builds its own control and removes and deletes it afterwards, so the next Redraw
    // sees no leftover control.
    for (const auto& kCase : ckCases)
    {
        SCOPED_TRACE(RectText(kCase.kRect) + " type " + std::to_string(kCase.eBlitType));
        CGUIImage* pkImage = MakeControl(kCase.kRect, kCase.eImage, kCase.eBlitType);
        pkImage->SetAlpha(kCase.ubAlpha);
        Redraw();
        EXPECT_EQ(kCase.kBlits, m_pkGfx->m_kBlits);
        m_pkRoot->RemoveObject(pkImage);
        delete pkImage;
    }
}

TEST_F(GUIImages, NinePatchPassesTheObjectAlpha)
{
    MakeImage(3, 30, 20);
    CGUIImage* pkImage = MakeControl(CGUIRect(10, 10, 110, 60), 3, CGUIImage::BLIT_NINEPATCH);
    pkImage->SetNinePatch(CGUINinePatch(1, 2, 3, 4));
    pkImage->SetAlpha(200);
    Redraw();
    // The nine-patch entry carries the object rectangle, the borders as set, and alpha 200
    // unchanged.
    EXPECT_EQ(Strings{"3 10,10,110,60 borders 1,2,3,4 alpha 200"}, m_pkGfx->m_kNinePatches);
}

TEST_F(GUIImages, RecordsOfEveryVersion)
{
    // Each case starts from borders of 9 on every side, so a case that ends with top 9 left the
    // borders untouched. Versions 1 and 2 map StretchBlit true to nine-patch and keep them.
    // Version 3 maps it to nine-patch with top 0. Version 4 reads blit type 2 as tiled, with its
    // own borders 6, 7, 8 and 9.
    const struct
    {
        int iVersion;
        CGUIImage::BlitType_t eExpectedType;
        unsigned int uiExpectedTop;
        unsigned char ubExpectedAlpha;
    } ckCases[] = {
        // Version 1's own "Alpha" overrides the common record's.
        {1, CGUIImage::BLIT_NINEPATCH, 9, 100},
        {2, CGUIImage::BLIT_NINEPATCH, 9, 50},
        {3, CGUIImage::BLIT_NINEPATCH, 0, 50},
        {4, CGUIImage::BLIT_TILED, 6, 50},
    };
    for (const auto& kCase : ckCases)
    {
        SCOPED_TRACE(kCase.iVersion);
        MemoryStreamReader kReader;
        kReader.Add("ClassVersion", kCase.iVersion);
        // Versions up to 2 put their own entries before the common control object record. Later
        // versions put the common record first and wrap their own entries in a GUIImage tag.
        if (kCase.iVersion <= 2)
        {
            kReader.Add("ImageID", 3).Add("StretchBlit", true);
            if (kCase.iVersion == 1)
                kReader.Add("Alpha", 100);
            // 50 is the alpha in the common record, which versions 2 to 4 keep.
            AddControlObjectRecord(kReader, CGUIRect(1, 2, 3, 4), 50);
        }
        else
        {
            AddControlObjectRecord(kReader, CGUIRect(1, 2, 3, 4), 50);
            kReader.AddTag("GUIImage").Add("ImageID", 3);
            if (kCase.iVersion == 3)
                kReader.Add("StretchBlit", true);
            else
            {
                kReader.Add("BlitType", 2).AddTag("NinePatchBorders");
                kReader.Add("Top", 6).Add("Bottom", 7).Add("Left", 8).Add("Right", 9).AddTag("/NinePatchBorders");
            }
            kReader.AddTag("/GUIImage");
        }
        CGUIImage kImage;
        kImage.SetNinePatch(CGUINinePatch(9, 9, 9, 9));
        kImage.ReadFromStream();
        EXPECT_EQ(0u, kReader.GetRemaining());
        EXPECT_EQ(3, kImage.GetImageID());
        EXPECT_EQ(kCase.eExpectedType, kImage.GetBlitType());
        EXPECT_EQ(kCase.uiExpectedTop, kImage.GetNinePatch().GetTop());
        EXPECT_EQ(kCase.ubExpectedAlpha, kImage.GetAlpha());
        // Y position 2 from the rectangle (1, 2, 3, 4) shows the common record was read in every
        // version.
        EXPECT_EQ(2.0f, kImage.GetRelYPos());
    }
}

TEST_F(GUIImages, FailingAndRepeatedRecordsKeepTheRequestsBalanced)
{
    MakeImage(3, 30, 20);
    MakeImage(4, 30, 20);
    {
        CGUIImage kImage;
        kImage.SetImage(3, false);
        // A bad version releases the old image before it throws.
        MemoryStreamReader kBad;
        // Version 9 is refused, and the image set before is expected cleared to ID 0 after the
        // throw.
        kBad.Add("ClassVersion", 9);
        testing::internal::CaptureStdout();
        EXPECT_ANY_THROW(kImage.ReadFromStream());
        // The captured output of the refused version is discarded.
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(0, kImage.GetImageID());
        // A record failing after its image ID keeps no image.
        MemoryStreamReader kHalf;
        kHalf.Add("ClassVersion", 4);
        AddControlObjectRecord(kHalf, CGUIRect(1, 2, 3, 4));
        // The record ends inside the GUIImage tag right after the image ID, so the read throws
        // with image 4 already read.
        kHalf.AddTag("GUIImage").Add("ImageID", 4);
        EXPECT_ANY_THROW(kImage.ReadFromStream());
        EXPECT_EQ(0, kImage.GetImageID());
        // Read twice: one request.
        for (int iRead = 0; iRead < 2; ++iRead)
        {
            // Each pass reads a fresh reader over the same record into the same control, and image
            // 4 must still count as one request.
            MemoryStreamReader kGood;
            kGood.Add("ClassVersion", 2).Add("ImageID", 4).Add("StretchBlit", false);
            AddControlObjectRecord(kGood, CGUIRect(1, 2, 3, 4));
            kImage.ReadFromStream();
        }
    }
    // After the block destroys kImage, TakeRequests reports one request for image 3, set with
    // SetImage, and one for image 4, read three times.
    EXPECT_EQ(1u, TakeRequests(3));
    EXPECT_EQ(1u, TakeRequests(4));
}
