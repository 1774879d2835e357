/*
 * Tests CGUIAnimatedImage's frame sequence, its mapping from value to frame, and its streaming.
 * MakeAnimation puts a new animation in the root with images 1 to n, 100 ms apart. Play advances
 * the test clock by one frame delay per step and runs the timer. After each step it records the
 * frame and checks that the shown image ID is that frame's image. The streaming tests build each
 * record by hand and check what ReadFromStream keeps.
 */
#include "Include/Core/Control/GUIAnimatedImage.h"

#include "core/GUITimer.h"
#include "core/GUIValue.h"
#include "resources/DataPoolConnector.h"
#include "tests/support/ImageControlFixture.h"
#include "tests/support/TestClock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
class GUIAnimatedImages : public ImageControlFixture
{
protected:
    // Images 1 to uiCount as the frames of a new image in the root, 100 ms apart.
    CGUIAnimatedImage* MakeAnimation(unsigned int uiCount, bool bRepeat, bool bToggle)
    {
        // Only the first uiCount IDs are used, so there are at most five frames.
        const ImageResource_t aeImages[] = {1, 2, 3, 4, 5};
        CGUIAnimatedImage* pkAnimation = new CGUIAnimatedImage;
        m_pkRoot->AddObject(pkAnimation);
        pkAnimation->SetImages(aeImages, uiCount);
        pkAnimation->SetFrameDelay(100);
        pkAnimation->SetRepeat(bRepeat);
        pkAnimation->SetToggle(bToggle);
        return pkAnimation;
    }

    // The frames shown after each of the timer steps.
    std::vector<unsigned int> Play(CGUIAnimatedImage& kAnimation, unsigned int uiSteps)
    {
        // The starting frame comes first, so uiSteps steps give uiSteps + 1 entries.
        std::vector<unsigned int> kFrames{kAnimation.GetCurrentFrame()};
        for (unsigned int uiStep = 0; uiStep < uiSteps; ++uiStep)
        {
            // Exactly one frame delay, so each Process is expected to advance one frame.
            m_kClock.Advance(100);
            CGUIComponentManager::GetInstance().GetTimer().Process();
            kFrames.push_back(kAnimation.GetCurrentFrame());
            EXPECT_EQ(kAnimation.GetImage(kAnimation.GetCurrentFrame()), kAnimation.GetImageID());
        }
        return kFrames;
    }

    TestClock m_kClock;
};

typedef std::vector<unsigned int> Frames;
}  // namespace

// With three frames, repeat wraps 0, 1, 2, 0, 1, and toggle turns back at either end, 0, 1, 2, 1,
// 0, 1. With neither, the run ends on frame 0 and stops animating.
TEST_F(GUIAnimatedImages, FramesByRepeatAndToggle)
{
    const struct
    {
        bool bRepeat;
        bool bToggle;
        Frames kFrames;
        bool bStillAnimating;
    } ckCases[] = {
        {true, false, {0, 1, 2, 0, 1}, true},
        {true, true, {0, 1, 2, 1, 0, 1}, true},
        {false, false, {0, 1, 2, 0, 0}, false},
    };
    for (const auto& kCase : ckCases)
    {
        SCOPED_TRACE(std::to_string(kCase.bRepeat) + std::to_string(kCase.bToggle));
        CGUIAnimatedImage* pkAnimation = MakeAnimation(3, kCase.bRepeat, kCase.bToggle);
        pkAnimation->StartAnimation();
        EXPECT_EQ(kCase.kFrames, Play(*pkAnimation, static_cast<unsigned int>(kCase.kFrames.size() - 1)));
        EXPECT_EQ(kCase.bStillAnimating, pkAnimation->IsAnimating());
        m_pkRoot->RemoveObject(pkAnimation);
        delete pkAnimation;
    }
}

TEST_F(GUIAnimatedImages, ValueSelectsAFrameAndZeroDelayCannotStart)
{
    CGUIAnimatedImage* pkAnimation = MakeAnimation(5, true, false);
    ValueRecorder kObserver;
    pkAnimation->GetDataPoolConnector()->AddObserver(&kObserver);
    // With five frames, value 7 is expected to land on frame 2, showing image 3. The observer
    // hears 7 unchanged, and no animation starts.
    EXPECT_TRUE(pkAnimation->SetValue(CGUIValue(7)));
    EXPECT_EQ(std::vector<int>{7}, kObserver.m_vValues);
    EXPECT_EQ(2u, pkAnimation->GetCurrentFrame());
    EXPECT_EQ(3, pkAnimation->GetImageID());
    EXPECT_FALSE(pkAnimation->IsAnimating());
    // A zero frame delay makes StartAnimation leave the image still.
    pkAnimation->SetFrameDelay(0);
    pkAnimation->StartAnimation();
    EXPECT_FALSE(pkAnimation->IsAnimating());
}

// Version 2 lists the images, delay and repeat before the image record. Versions 3 and 4 put the
// image record first, and 5 has only a control object record with its own BlitType; only 4 and 5
// carry Toggle. Every version is expected to end animating on image 4, the first frame, not the
// image record's 6.
TEST_F(GUIAnimatedImages, RecordsOfEveryVersionShowTheFirstFrame)
{
    for (int iVersion : {2, 3, 4, 5})
    {
        SCOPED_TRACE(iVersion);
        MemoryStreamReader kReader;
        kReader.Add("ClassVersion", iVersion);
        const auto AddImages = [&]() {
            kReader.AddTag("Images").Add("NumberOfImages", 2).Add("ImageID", 4).Add("ImageID", 5).AddTag("/Images");
        };
        const auto AddImageRecord = [&]() {
            kReader.Add("ClassVersion", 4);
            AddControlObjectRecord(kReader, CGUIRect(1, 2, 3, 4));
            kReader.AddTag("GUIImage").Add("ImageID", 6).Add("BlitType", 0).AddTag("NinePatchBorders");
            kReader.Add("Top", 0).Add("Bottom", 0).Add("Left", 0).Add("Right", 0).AddTag("/NinePatchBorders");
            kReader.AddTag("/GUIImage");
        };
        if (iVersion == 2)
        {
            AddImages();
            kReader.Add("FrameDelay", 50).Add("Repeat", false);
            AddImageRecord();
        }
        else
        {
            if (iVersion == 5)
                AddControlObjectRecord(kReader, CGUIRect(1, 2, 3, 4));
            else
                AddImageRecord();
            kReader.AddTag("GUIAnimatedImage");
            AddImages();
            if (iVersion == 3)
                kReader.Add("FrameDelay", 50).Add("Repeat", false).Add("AutoStart", true);
            else
            {
                if (iVersion == 5)
                    kReader.Add("BlitType", 2);
                kReader.Add("AutoStart", true).Add("Repeat", false).Add("Toggle", true).Add("FrameDelay", 50);
            }
            kReader.AddTag("/GUIAnimatedImage");
        }
        CGUIAnimatedImage kAnimation;
        // Set before reading so that the version 3 check can show the read turning it off.
        kAnimation.SetToggle(true);
        kAnimation.ReadFromStream();
        EXPECT_EQ(0u, kReader.GetRemaining());
        EXPECT_EQ(2u, kAnimation.GetNumberOfImages());
        EXPECT_EQ(5, kAnimation.GetImage(1));
        // An index past the two frames gives 0.
        EXPECT_EQ(0, kAnimation.GetImage(2));
        EXPECT_EQ(4, kAnimation.GetImageID());
        EXPECT_EQ(50u, kAnimation.GetFrameDelay());
        EXPECT_FALSE(kAnimation.GetRepeat());
        // Version 3 has no "Toggle" and turns it off; version 2 keeps it.
        EXPECT_EQ(iVersion != 3, kAnimation.GetToggle());
        EXPECT_EQ(iVersion == 5 ? CGUIImage::BLIT_TILED : CGUIImage::BLIT_CENTERED, kAnimation.GetBlitType());
        EXPECT_TRUE(kAnimation.IsAnimating());
    }
}

// Both a negative count and one too large throw, log an error and leave no images, even though two
// were set before. Afterwards the fixture expects exactly one request for each of images 4 and 5.
TEST_F(GUIAnimatedImages, BadCountsThrowAndRequestsStayBalanced)
{
    MakeImage(4, 10, 10);
    MakeImage(5, 10, 10);
    for (int iCount : {-1, 1000000})
    {
        SCOPED_TRACE(iCount);
        CGUIAnimatedImage kAnimation;
        const ImageResource_t aeImages[] = {4, 5};
        kAnimation.SetImages(aeImages, 2);
        MemoryStreamReader kReader;
        kReader.Add("ClassVersion", 5);
        AddControlObjectRecord(kReader, CGUIRect(1, 2, 3, 4));
        kReader.AddTag("GUIAnimatedImage").AddTag("Images").Add("NumberOfImages", iCount).Add("ImageID", 5);
        // LogOf returns what was logged while the call ran, so the error line can be searched for.
        const std::string kLog = LogOf([&]() { EXPECT_THROW(kAnimation.ReadFromStream(), CGUIStreamingException); });
        EXPECT_NE(std::string::npos, kLog.find("ERROR: CGUIAnimatedImage::ReadFromStream: ")) << kLog;
        EXPECT_EQ(0u, kAnimation.GetNumberOfImages());
    }
    EXPECT_EQ(1u, TakeRequests(4));
    EXPECT_EQ(1u, TakeRequests(5));
}
