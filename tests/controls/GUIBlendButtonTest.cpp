#include "Include/Core/Control/GUIBlendButton.h"

#include "core/GUITimer.h"
#include "tests/support/ImageControlFixture.h"
#include "tests/support/TestClock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
typedef std::vector<std::string> Strings;

// Blend buttons of 100 x 40 at (10, 20); images 1 and 2 are 30 x 20, image 3 is 20 x 10.
class GUIBlendButtons : public ImageControlFixture
{
protected:
    void SetUp() override
    {
        ImageControlFixture::SetUp();
        MakeImage(1, 30, 20);
        MakeImage(2, 30, 20);
        MakeImage(3, 20, 10);
    }

    // A new button (the one before deleted) with the normal and pressed image,
    // nine-patched over the whole button; the normal image shows highlighted and
    // focused too.
    CGUIBlendButton& Make(ImageResource_t eNormal = 1, ImageResource_t ePressed = 2)
    {
        delete m_pkButton;
        m_pkButton = new CGUIBlendButton;
        m_pkRoot->AddObject(m_pkButton);
        m_pkButton->SetRelXPos(10);
        m_pkButton->SetRelYPos(20);
        m_pkButton->SetWidth(100);
        m_pkButton->SetHeight(40);
        m_pkButton->SetImages(eNormal, ePressed, eNormal, 0, eNormal);
        return *m_pkButton;
    }

    // The nine-patch blits of a redraw as "ID alpha A".
    Strings Frame()
    {
        Redraw();
        Strings kResult;
        for (const std::string& kBlit : m_pkGfx->m_kNinePatches)
            kResult.push_back(kBlit.substr(0, kBlit.find(' ')) + " alpha " + kBlit.substr(kBlit.rfind(' ') + 1));
        return kResult;
    }

    // The timer's call after the milliseconds.
    void Tick(unsigned int uiMs)
    {
        m_kClock.Advance(uiMs);
        CGUIComponentManager::GetInstance().GetTimer().Process();
    }
    // Shows the first image and lets its blend end.
    void Settle()
    {
        Frame();
        for (int i = 0; i < 10; ++i)
            Tick(25);
    }

    // A button record of version 3: normal image also highlighted and focused,
    // borders 1 to 4.
    static void AddButtonRecord(MemoryStreamReader& kReader, ImageResource_t eNormal, ImageResource_t ePressed)
    {
        kReader.Add("ClassVersion", 3).Add("ClassVersion", 2);
        AddControlObjectRecord(kReader, CGUIRect(5, 6, 55, 26));
        kReader.AddTag("GUICommand").Add("CommandClassID", 0).AddTag("/GUICommand");
        kReader.AddTag("Label").Add("TextTypeID", 0).AddTag("/Label");
        kReader.AddTag("GUIButton").Add("ImageIDNormal", eNormal).Add("ImageIDHighlighted", eNormal);
        kReader.Add("ImageIDPressed", ePressed).Add("ImageIDGrayedOut", 0).Add("ImageIDFocused", eNormal);
        kReader.AddTag("NinePatchBorders").Add("Top", 1).Add("Bottom", 2).Add("Left", 3).Add("Right", 4);
        kReader.AddTag("/NinePatchBorders").AddTag("/GUIButton");
    }

    static std::string Alpha(ImageResource_t eImage, int iAlpha)
    {
        return std::to_string(eImage) + " alpha " + std::to_string(iAlpha);
    }

    TestClock m_kClock;
    CGUIBlendButton* m_pkButton = nullptr;
};
}  // namespace

TEST_F(GUIBlendButtons, PressFadesThePressedImageInStepByStep)
{
    const int aiAlphas[] = {0, 25, 51, 76, 102, 127, 153, 178, 204, 229};
    for (bool bCrossFade : {true, false})
    {
        SCOPED_TRACE(bCrossFade);
        Make().SetCrossFade(bCrossFade);
        // The first image shows at once; its blend still runs its course.
        EXPECT_EQ(Strings{Alpha(1, 255)}, Frame());
        EXPECT_TRUE(m_pkButton->IsAnimating());
        for (int i = 0; i < 10; ++i)
            Tick(25);
        EXPECT_FALSE(m_pkButton->IsAnimating());

        Pointer(EVENT_LEFT_BUTTON_DOWN, 50, 40);
        for (int iAlpha : aiAlphas)
        {
            EXPECT_EQ((Strings{Alpha(1, bCrossFade ? 255 - iAlpha : 255), Alpha(2, iAlpha)}), Frame());
            Tick(25);
        }
        EXPECT_EQ(Strings{Alpha(2, 255)}, Frame());
        EXPECT_FALSE(m_pkButton->IsAnimating());

        // Releasing blends back; a tick of three intervals is 75 ms.
        Pointer(EVENT_LEFT_BUTTON_UP, 50, 40);
        EXPECT_EQ((Strings{Alpha(2, 255), Alpha(1, 0)}), Frame());
        Tick(75);
        EXPECT_EQ((Strings{Alpha(2, bCrossFade ? 179 : 255), Alpha(1, 76)}), Frame());
        // A press in the middle starts again from the image that was fading in.
        Pointer(EVENT_LEFT_BUTTON_DOWN, 50, 40);
        EXPECT_EQ((Strings{Alpha(1, 255), Alpha(2, 0)}), Frame());
        Pointer(EVENT_LEFT_BUTTON_UP, 50, 40);
    }
}

TEST_F(GUIBlendButtons, WithoutDurationTheNewImageShowsAtOnce)
{
    for (int iDuration : {0, -40})
    {
        SCOPED_TRACE(iDuration);
        CGUIBlendButton& kButton = Make();
        MemoryStreamReader kReader;
        kReader.Add("ClassVersion", 0).Add("BlendDuration", iDuration).Add("CrossFade", true);
        kReader.Add("ClassVersion", 1).Add("ImageIDStandard", 1).Add("ImageIDHighlighted", 1);
        kReader.Add("ImageIDPressed", 2).Add("ImageIDGrayedOut", 0).Add("ImageIDFocused", 1);
        kReader.Add("ClassVersion", 1).AddTag("GUICommand").Add("CommandClassID", 0).AddTag("/GUICommand");
        kReader.AddTag("Label").Add("TextTypeID", 0).AddTag("/Label");
        AddControlObjectRecord(kReader, CGUIRect(10, 20, 110, 60));
        kButton.ReadFromStream();
        EXPECT_EQ(0u, kButton.GetBlendDuration());
        EXPECT_EQ(Strings{Alpha(1, 255)}, Frame());
        Pointer(EVENT_LEFT_BUTTON_DOWN, 50, 40);
        EXPECT_EQ(Strings{Alpha(2, 255)}, Frame());
        EXPECT_FALSE(kButton.IsAnimating());
        Pointer(EVENT_LEFT_BUTTON_UP, 50, 40);
    }
}

// An image given up by SetImages or a record in the middle of a blend is released;
// it is blitted no more.
TEST_F(GUIBlendButtons, AReplacedPreviousImageIsDropped)
{
    for (bool bByRecord : {false, true})
    {
        SCOPED_TRACE(bByRecord);
        CGUIBlendButton& kButton = Make();
        Settle();
        Pointer(EVENT_LEFT_BUTTON_DOWN, 50, 40);
        Frame();
        Tick(100);
        EXPECT_EQ((Strings{Alpha(1, 153), Alpha(2, 102)}), Frame());
        if (bByRecord)
        {
            MemoryStreamReader kReader;
            kReader.Add("ClassVersion", 2);
            AddButtonRecord(kReader, 3, 2);
            kReader.AddTag("GUIBlendButton").Add("BlendDuration", 250).Add("CrossFade", true);
            kReader.AddTag("/GUIBlendButton");
            kButton.ReadFromStream();
            // The record's place: the button is touched where it was.
            kButton.SetRelXPos(10);
            kButton.SetRelYPos(20);
            kButton.SetWidth(100);
            kButton.SetHeight(40);
            EXPECT_EQ(0u, kReader.GetRemaining());
        }
        else
        {
            kButton.SetImages(3, 2, 3, 0, 3);
        }
        EXPECT_EQ(Strings{Alpha(2, 255)}, Frame());
        Pointer(EVENT_LEFT_BUTTON_UP, 50, 40);
        EXPECT_EQ((Strings{Alpha(2, 255), Alpha(3, 0)}), Frame());
    }
}

TEST_F(GUIBlendButtons, EveryBlitTypeBlitsBothImages)
{
    const struct
    {
        unsigned char ubBlitType;
        Strings kBlits;
    } ckCases[] = {
        // The previous image into the new one's centred rectangle, unscaled.
        {CGUIButton::BLIT_CENTERED,
         {"1 src 0,0 20x10 dst 50,35 20x10 alpha 153 angle 0 centre 0.5,0.5",
          "3 src 0,0 20x10 dst 50,35 20x10 alpha 102 angle 0 centre 0.5,0.5"}},
        {CGUIButton::BLIT_NINEPATCH_LAYOUT, {"1 15,25,45,45 borders 0,0,0,0 alpha 153",
                                             "3 15,25,45,45 borders 0,0,0,0 alpha 102"}},
        // Tiles of the new image's size, the previous image first in each.
        {CGUIButton::BLIT_TILED,
         {"1 src 0,0 20x10 dst 10,20 20x10 alpha 153 angle 0 centre 0.5,0.5",
          "3 src 0,0 20x10 dst 10,20 20x10 alpha 102 angle 0 centre 0.5,0.5",
          "1 src 0,0 20x10 dst 30,20 20x10 alpha 153 angle 0 centre 0.5,0.5"}},
        {7, {}},
    };
    for (const auto& kCase : ckCases)
    {
        SCOPED_TRACE(int(kCase.ubBlitType));
        CGUIBlendButton& kButton = Make(1, 3);
        kButton.SetBlitType(kCase.ubBlitType);
        kButton.SetManualLayout(CGUIRect(5, 5, 35, 25));
        Settle();
        Pointer(EVENT_LEFT_BUTTON_DOWN, 50, 40);
        Frame();
        Tick(100);
        Redraw();
        // The nine-patches as asked for, else the plain blits.
        Strings kBlits = m_pkGfx->m_kNinePatches.empty() ? m_pkGfx->m_kBlits : m_pkGfx->m_kNinePatches;
        if (kCase.ubBlitType == CGUIButton::BLIT_TILED)
        {
            // 5 columns by 4 rows of 20 x 10.
            EXPECT_EQ(40u, kBlits.size());
            kBlits.resize(3);
        }
        EXPECT_EQ(kCase.kBlits, kBlits);
        Pointer(EVENT_LEFT_BUTTON_UP, 50, 40);
    }
}

TEST_F(GUIBlendButtons, RecordsOfEveryVersion)
{
    for (int iVersion : {0, 1, 2})
    {
        SCOPED_TRACE(iVersion);
        MemoryStreamReader kReader;
        kReader.Add("ClassVersion", iVersion);
        const auto Blend = [&]() { kReader.Add("BlendDuration", 100 + iVersion).Add("CrossFade", iVersion == 1); };
        if (iVersion < 2)
            Blend();
        AddButtonRecord(kReader, 1, 2);
        if (iVersion == 2)
        {
            kReader.AddTag("GUIBlendButton");
            Blend();
            kReader.AddTag("/GUIBlendButton");
        }
        CGUIBlendButton kButton;
        kButton.ReadFromStream();
        EXPECT_EQ(0u, kReader.GetRemaining());
        EXPECT_EQ(static_cast<unsigned int>(100 + iVersion), kButton.GetBlendDuration());
        EXPECT_EQ(iVersion == 1, kButton.GetCrossFade());
        EXPECT_EQ(2, kButton.GetPressedImage());
        EXPECT_EQ(4u, kButton.GetNinePatch().GetRight());
        EXPECT_EQ(5.0f, kButton.GetRelXPos());
        EXPECT_EQ(eC_String("GUIBlendButton"), kButton.GetXMLTag());
    }
}
