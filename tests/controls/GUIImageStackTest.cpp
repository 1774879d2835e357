/*
 * Checks CGUIImageStack: stepping through its images with keys, drags and SetAnimationIndex,
 * drawing the back and front images during a transition, and reading three record versions. Time
 * comes from a TestClock. Each Tick advances it 20 ms and runs the component manager's timer once,
 * so a frame delay of 400 moves progress by 5 per tick. RunOut repeats ticks until IsAnimating
 * turns false and returns how many it needed. The tests compare that count with the number worked
 * out from the delay.
 */
#include "Include/Core/Control/GUIImageStack.h"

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
typedef std::vector<std::string> Strings;

class GUIImageStacks : public ImageControlFixture
{
protected:
    // Images 1 to uiCount in a 100 x 80 stack at (0, 0) with frame delay 400.
    CGUIImageStack* MakeStack(unsigned int uiCount)
    {
        // Only the first uiCount IDs are passed, so uiCount must not exceed the five entries here.
        const ImageResource_t aeImages[] = {1, 2, 3, 4, 5};
        CGUIImageStack* pkStack = new CGUIImageStack;
        m_pkRoot->AddObject(pkStack);
        pkStack->SetWidth(100);
        pkStack->SetHeight(80);
        pkStack->SetImages(aeImages, uiCount);
        pkStack->SetFrameDelay(400);
        return pkStack;
    }

    // One timer call on time.
    void Tick()
    {
        m_kClock.Advance(20);
        CGUIComponentManager::GetInstance().GetTimer().Process();
    }

    // Timer calls until the stack stops animating; their number.
    unsigned int RunOut(CGUIImageStack& kStack)
    {
        unsigned int uiCalls = 0;
        // The cap of 1000 calls keeps a stack that never leaves its transition from hanging the
        // test; such a case shows up as a wrong count.
        while (kStack.IsAnimating() && uiCalls < 1000)
        {
            Tick();
            ++uiCalls;
        }
        return uiCalls;
    }

    TestClock m_kClock;
};
}  // namespace

TEST_F(GUIImageStacks, IncreaseMovesAtOnceDecreaseAtTheEnd)
{
    CGUIImageStack* pkStack = MakeStack(4);
    // With four images, index 3 is the last, so the increase below wraps to 0.
    pkStack->SetAnimationIndex(3);
    ValueRecorder kObserver;
    pkStack->GetDataPoolConnector()->AddObserver(&kObserver);
    EXPECT_TRUE(pkStack->DoKeyDown(KEYID_INCREASE, 0));
    // The index changes at once and progress starts at 100, counting down to 0 as the transition
    // runs.
    EXPECT_EQ(0u, pkStack->GetAnimationIndex());
    EXPECT_EQ(100.0f, pkStack->GetProgress());
    // The new index is told only when the transition has ended.
    EXPECT_TRUE(kObserver.m_vValues.empty());
    Tick();
    EXPECT_EQ(95.0f, pkStack->GetProgress());
    // A second key during the transition is taken but skips nothing.
    EXPECT_TRUE(pkStack->DoKeyDown(KEYID_INCREASE, 0));
    EXPECT_EQ(0u, pkStack->GetAnimationIndex());
    // Delay 400 at 20 ms a call: 5 per call, 19 calls for the remaining 95.
    EXPECT_EQ(19u, RunOut(*pkStack));
    EXPECT_EQ(0.0f, pkStack->GetProgress());
    EXPECT_EQ(1, pkStack->GetImageID());
    EXPECT_EQ(std::vector<int>{0}, kObserver.m_vValues);

    EXPECT_TRUE(pkStack->DoKeyDown(KEYID_DECREASE, 0));
    EXPECT_EQ(CGUIImageStack::TRANSITION_PREVIOUS, pkStack->GetTransition());
    Tick();
    // During a previous transition the index stays at 0 until the end. After the remaining 19
    // calls it wraps from 0 back to 3, the last of four images, whose ID is 4.
    EXPECT_EQ(0u, pkStack->GetAnimationIndex());
    EXPECT_EQ(19u, RunOut(*pkStack));
    EXPECT_EQ(3u, pkStack->GetAnimationIndex());
    EXPECT_EQ(4, pkStack->GetImageID());

    // Enter is not a stack key, and a stack of one image has nowhere to go, so both key presses
    // return false.
    EXPECT_FALSE(pkStack->DoKeyDown(KEYID_ENTER, 0));
    CGUIImageStack* pkSingle = MakeStack(1);
    EXPECT_FALSE(pkSingle->DoKeyDown(KEYID_INCREASE, 0));
}

TEST_F(GUIImageStacks, DragsOfMoreThanHalfTheHeight)
{
    CGUIImageStack* pkStack = MakeStack(3);
    // The stack is 80 high, so a transition needs more than 40 px of vertical drag from the press
    // point at y 100.
    pkStack->DoButtonDown(0, 100);
    // 132 - 100 = 32 px is under half the height, so the drag is taken but no transition starts.
    EXPECT_TRUE(pkStack->DoDrag(0, 32, 0, 132));
    EXPECT_FALSE(pkStack->IsAnimating());
    // At 148 the total is 48 px downward, over 40, which starts a previous transition.
    pkStack->DoDrag(0, 16, 0, 148);
    EXPECT_EQ(CGUIImageStack::TRANSITION_PREVIOUS, pkStack->GetTransition());
    EXPECT_TRUE(pkStack->IsAnimating());
    // Another 41 px while the transition runs: ignored, but the reference moves.
    pkStack->DoDrag(0, 41, 0, 189);
    RunOut(*pkStack);
    // The previous transition wraps index 0 to 2, the last of three images.
    EXPECT_EQ(2u, pkStack->GetAnimationIndex());
    // Distances are now measured from the moved reference at 189. 150 is 39 px up, under 40; 148
    // makes 41 px up, which starts a next transition that wraps index 2 to 0 at once.
    pkStack->DoDrag(0, -39, 0, 150);
    EXPECT_FALSE(pkStack->IsAnimating());
    pkStack->DoDrag(0, -2, 0, 148);
    EXPECT_EQ(CGUIImageStack::TRANSITION_NEXT, pkStack->GetTransition());
    EXPECT_EQ(0u, pkStack->GetAnimationIndex());
}

TEST_F(GUIImageStacks, SetAnimationIndexWrapsWithoutTransition)
{
    CGUIImageStack* pkStack = MakeStack(3);
    EXPECT_TRUE(pkStack->GetFocussable());
    // 5 modulo 3 gives index 2, whose image ID is 3; no transition starts.
    pkStack->SetAnimationIndex(5);
    EXPECT_EQ(2u, pkStack->GetAnimationIndex());
    EXPECT_EQ(3, pkStack->GetImageID());
    EXPECT_FALSE(pkStack->IsAnimating());
    // SetValue takes the same path: 4 modulo 3 is index 1.
    EXPECT_TRUE(pkStack->SetValue(CGUIValue(4)));
    EXPECT_EQ(1u, pkStack->GetAnimationIndex());
    // Without a frame delay a transition ends at its first timer call.
    pkStack->SetFrameDelay(0);
    pkStack->DoKeyDown(KEYID_DECREASE, 0);
    EXPECT_EQ(1u, RunOut(*pkStack));
    EXPECT_EQ(0u, pkStack->GetAnimationIndex());
}

TEST_F(GUIImageStacks, DrawsBackAndFrontImageByProgress)
{
    CGUIImageStack* pkStack = MakeStack(3);
    pkStack->SetAnimationIndex(1);
    // Worked sizes in the 100x80 stack: the current image at static scale 0.5 is 50x40 at ((100 -
    // 50) / 2, (80 - 40) / 2) = (25, 20). The previous one is 15x12, centred at x 42.5 and moved
    // 20 px, a quarter of 80, above its centred y of 34.
    Redraw();
    // At rest: the previous image small, a quarter higher and transparent; the
    // current one at the static scale in the middle.
    EXPECT_EQ((Strings{"1 src 0,0 1x1 dst 42.5,14 15x12 alpha 0 angle 0 centre 0.5,0.5",
                       "2 src 0,0 1x1 dst 25,20 50x40 alpha 255 angle 0 centre 0.5,0.5"}),
              m_pkGfx->m_kBlits);
    pkStack->DoKeyDown(KEYID_INCREASE, 0);
    // Ten ticks at 5 each bring progress from 100 down to 50.
    for (int iCall = 0; iCall < 10; ++iCall)
        Tick();
    // At 50 the back image, now 2, is 32.5x26, halfway between the 15x12 at rest and the 50x40
    // static size, and sits 10 px above its centred y of 27. The front image 3 is 75x60, and the
    // alphas 127 and 128 add up to 255.
    Redraw();
    // Progress 50: q = 127.
    EXPECT_EQ((Strings{"2 src 0,0 1x1 dst 33.75,17 32.5x26 alpha 127 angle 0 centre 0.5,0.5",
                       "3 src 0,0 1x1 dst 12.5,20 75x60 alpha 128 angle 0 centre 0.5,0.5"}),
              m_pkGfx->m_kBlits);
}

TEST_F(GUIImageStacks, RecordsOfEveryVersion)
{
    for (int iVersion : {0, 2, 3})
    {
        SCOPED_TRACE(iVersion);
        MemoryStreamReader kReader;
        kReader.Add("ClassVersion", iVersion);
        // The three scale entries come before everything else in version 0, inside a GUIImageStack
        // tag after the animated image record in version 2, and at the end of the version 3
        // record.
        const auto AddScales = [&]() { kReader.Add("MaxScale", 0.9).Add("MinScale", 0.2).Add("StaticScale", 0.4); };
        const auto AddImages = [&]() {
            kReader.AddTag("Images").Add("NumberOfImages", 2).Add("ImageID", 4).Add("ImageID", 5).AddTag("/Images");
        };
        if (iVersion == 3)
        {
            AddControlObjectRecord(kReader, CGUIRect(1, 2, 51, 42));
            kReader.AddTag("GUIImageStack");
            AddImages();
            kReader.Add("FrameDelay", 300);
            AddScales();
            kReader.AddTag("/GUIImageStack");
        }
        else
        {
            if (iVersion == 0)
                AddScales();
            // Versions 0 and 2 embed a version 5 animated image record, which carries the images,
            // the frame delay and the rectangle.
            kReader.Add("ClassVersion", 5);
            AddControlObjectRecord(kReader, CGUIRect(1, 2, 51, 42));
            kReader.AddTag("GUIAnimatedImage");
            AddImages();
            kReader.Add("BlitType", 0).Add("AutoStart", true).Add("Repeat", true).Add("Toggle", false);
            kReader.Add("FrameDelay", 300).AddTag("/GUIAnimatedImage");
            if (iVersion == 2)
            {
                kReader.AddTag("GUIImageStack");
                AddScales();
                kReader.AddTag("/GUIImageStack");
            }
        }
        CGUIImageStack kStack;
        kStack.ReadFromStream();
        EXPECT_EQ(0u, kReader.GetRemaining());
        EXPECT_FALSE(kStack.IsAnimating());
        EXPECT_EQ(0.2f, kStack.GetMinScale());
        EXPECT_EQ(0.4f, kStack.GetStaticScale());
        // The minimum and static scales are read in every version. The images, frame delay, width
        // (51 - 1 = 50) and ID are taken over from the embedded or own record only in versions 2
        // and 3; version 0 leaves them at zero.
        const bool bTakesOver = iVersion != 0;
        EXPECT_EQ(bTakesOver ? 2u : 0u, kStack.GetNumberOfImages());
        EXPECT_EQ(bTakesOver ? 5 : 0, kStack.GetImage(1));
        EXPECT_EQ(bTakesOver ? 300u : 0u, kStack.GetFrameDelay());
        EXPECT_EQ(bTakesOver ? 50.0f : 0.0f, kStack.GetWidth());
        EXPECT_EQ(bTakesOver ? 7u : 0u, kStack.GetID());
    }
    // Every request made by the records was given back.
    EXPECT_EQ(Loads(4), Unloads(4));
    EXPECT_EQ(Loads(5), Unloads(5));
}
