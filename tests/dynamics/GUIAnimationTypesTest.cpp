/*
 * Checks the seven animation types the standard factory makes and how each reads and runs. The
 * move-in-out, blinking, standard-object and trigger records are written field by field into a
 * MemoryStreamReader and read with ReadFromStream. After each read, GetRemaining 0 shows the
 * record was consumed to its last field. Step then drives the animations, and the tests compare
 * the object's position, size, alpha and visibility at chosen times.
 */
#include "tests/support/AnimationFixture.h"

#include "comps/eC/code/GUIException.h"
#include "comps/eC/code/GUITrace.h"
#include "core/GUICommandHandler.h"
#include "dynamics/GUIAnimationAttribute.h"
#include "dynamics/GUIAnimationBlinking.h"
#include "dynamics/GUIAnimationMove.h"
#include "dynamics/GUIAnimationMoveInOut.h"
#include "dynamics/GUIAnimationSize.h"
#include "dynamics/GUIAnimationStdGUIObject.h"
#include "dynamics/GUIAnimationTrigger.h"
#include "tests/support/MemoryStreamReader.h"

#include <gtest/gtest.h>

#include <memory>
#include <typeinfo>

namespace
{
typedef CGUIEasing E;

// The common part of a record: version 2, the given step time and duration,
// object and delete-after-finish false.
void AddCommon(MemoryStreamReader& kReader, unsigned int uiStepTime, unsigned int uiDuration, unsigned int uiObject)
{
    // Each record gets AnimationID 40; callers write the type's own ClassVersion before this.
    kReader.Add("ClassVersion", 2)
        .AddTag("GUIAnimation")
        .Add("AnimationID", 40)
        .Add("StepTime", uiStepTime)
        .Add("Duration", uiDuration)
        .Add("AnimatedObject", uiObject)
        .Add("DeleteAfterFinish", false)
        .AddTag("/GUIAnimation");
}

// Counts its runs.
class CountingCommand : public CGUICommand
{
public:
    CountingCommand() : CGUICommand(0, 0, true) {}
    // The counter is static, so the test can read the number of runs without holding the command.
    virtual void Do() { ++ms_uiRuns; }
    static unsigned int ms_uiRuns;
};
unsigned int CountingCommand::ms_uiRuns = 0;

class CountingCommandFactory : public CGUIFactory
{
public:
    virtual CGUICommand* CreateCommand(const CommandClassID_t& eClassID)
    {
        // Only class ID 1 yields a command, and that is the ID the trigger record names.
        return eClassID == 1 ? new CountingCommand : nullptr;
    }
};
}  // namespace

// Class IDs -1 to -7 map in that order to the seven types; -8, 0 and 1 lie outside that range and
// give nullptr.
TEST_F(AnimationTest, StandardFactoryCreatesTheSevenTypes)
{
    CGUIStandardFactory kFactory;
    const std::type_info* apkExpected[] = {&typeid(CGUIAnimationMove),         &typeid(CGUIAnimationSize),
                                           &typeid(CGUIAnimationMoveInOut),    &typeid(CGUIAnimationBlinking),
                                           &typeid(CGUIAnimationStdGUIObject), &typeid(CGUIAnimationAttribute),
                                           &typeid(CGUIAnimationTrigger)};
    for (int i = 0; i < 7; ++i)
    {
        CGUIAnimation* pkAnimation = kFactory.CreateAnimation(static_cast<AnimationType_t>(-1 - i));
        ASSERT_NE(nullptr, pkAnimation);
        EXPECT_EQ(*apkExpected[i], typeid(*pkAnimation));
    }
    const int aiUnknown[] = {-8, 0, 1};
    for (int iID : aiUnknown)
        EXPECT_EQ(nullptr, kFactory.CreateAnimation(static_cast<AnimationType_t>(iID))) << iID;
}

TEST_F(AnimationTest, MoveWithoutXEasingMovesOnlyY)
{
    TestObject kObject("O", m_pkRoot, 10, 20, 30, 30);
    // X easing is none, so the X start of 100 and target of 200 are ignored and X stays at the
    // object's 10. Y runs linearly from 0 to 100 over 100 in steps of 10, and starting sets Y to
    // its start value at once.
    CGUIAnimationMove* pkMove = new CGUIAnimationMove(&kObject, E::EASE_NONE, E::EASE_LINEAR, 100, 0, 200, 100, 100,
                                                      false, 10);
    pkMove->StartAnimation();
    EXPECT_EQ(10.0f, kObject.GetRelXPos());
    EXPECT_EQ(0.0f, kObject.GetRelYPos());
    Step(50);
    EXPECT_EQ(10.0f, kObject.GetRelXPos());
    EXPECT_EQ(50.0f, kObject.GetRelYPos());
    // The total of 110 passes the duration, so Y ends at its target and the run stops.
    Step(60);
    EXPECT_EQ(10.0f, kObject.GetRelXPos());
    EXPECT_EQ(100.0f, kObject.GetRelYPos());
    EXPECT_FALSE(pkMove->IsAnimating());
}

TEST_F(AnimationTest, SizeWithKeepCentreMovesByHalfTheGrowth)
{
    TestObject kObject("O", m_pkRoot, 10, 10, 100, 50);
    // Width goes from 100 to 120 over 100, and height has no easing. Keep-centre shifts X left by
    // half the growth: 10 − 20/2 = 0.
    CGUIAnimationSize* pkSize =
        new CGUIAnimationSize(&kObject, E::EASE_LINEAR, E::EASE_NONE, 100, 0, 120, 0, true, 100, 10);
    pkSize->StartAnimation();
    for (int i = 0; i < 10; ++i)
        Step(10);
    EXPECT_FALSE(pkSize->IsAnimating());
    EXPECT_FLOAT_EQ(120.0f, kObject.GetWidth());
    EXPECT_FLOAT_EQ(0.0f, kObject.GetRelXPos());
    EXPECT_EQ(10.0f, kObject.GetRelYPos());
    EXPECT_EQ(50.0f, kObject.GetHeight());
}

TEST_F(AnimationTest, MoveInOutSlidesOverTheParentsEdgeInBothRecordVersions)
{
    struct Case
    {
        int iVersion;
        int iDirection;
        bool bMoveOut;
        float fStartY;
        float fEndY;
        bool bEndInvisible;
    };
    // Parent height 480, object at Y 300 with height 80. Moving in from below runs from 480 to
    // 300. Moving out upwards runs from 300 to −80, just past the top edge, and then hides the
    // object.
    const Case akCases[] = {
        {3, CGUIAnimationMoveInOut::MOVE_OUT_DOWN, false, 480.0f, 300.0f, false},
        {2, CGUIAnimationMoveInOut::MOVE_OUT_DOWN, false, 480.0f, 300.0f, false},
        {3, CGUIAnimationMoveInOut::MOVE_OUT_UP, true, 300.0f, -80.0f, true},
    };
    for (const Case& c : akCases)
    {
        SCOPED_TRACE(c.iVersion);
        TestComposite kParent("P", m_pkRoot, 0, 0, 800, 480);
        // The trailing 5 matches AnimatedObject 5 in the record, which is how reading finds this
        // object.
        TestObject kObject("O", &kParent, 0, 300, 100, 80, 5);
        // Hidden first, so the check after reading shows that reading made it visible.
        kObject.SetInvisible(true);
        CGUIAnimationMoveInOut* pkAnimation = new CGUIAnimationMoveInOut;
        {
            MemoryStreamReader kReader;
            kReader.Add("ClassVersion", c.iVersion);
            AddCommon(kReader, 10, 100, 5);
            kReader.AddTag("GUIAnimationMoveInOut");
            // Version 3 holds the easings in nested EasingX and EasingY sections; version 2 holds
            // them in the flat fields EasingTypeX and EasingTypeY.
            if (c.iVersion >= 3)
                kReader.AddTag("EasingX").Add("EasingType", 1).AddTag("/EasingX").AddTag("EasingY").Add(
                    "EasingType", 1).AddTag("/EasingY");
            else
                kReader.Add("EasingTypeX", 1).Add("EasingTypeY", 1);
            kReader.Add("Direction", c.iDirection).Add("MoveOutOfScreen", c.bMoveOut).AddTag("/GUIAnimationMoveInOut");
            pkAnimation->ReadFromStream();
            EXPECT_EQ(0u, kReader.GetRemaining());
        }
        // The object found while reading is shown at once.
        EXPECT_FALSE(kObject.IsInvisible());
        pkAnimation->StartAnimation();
        Step(10);
        // After 10 of 100 the object is a tenth of the way along, for example 480 + (300 − 480) ×
        // 0.1 = 462.
        EXPECT_FLOAT_EQ(c.fStartY + (c.fEndY - c.fStartY) * 0.1f, kObject.GetRelYPos());
        Step(90);
        EXPECT_FLOAT_EQ(c.fEndY, kObject.GetRelYPos());
        EXPECT_EQ(0.0f, kObject.GetRelXPos());
        EXPECT_EQ(c.bEndInvisible, kObject.IsInvisible());
        Handler().RemoveAnimation(pkAnimation);
    }
}

TEST_F(AnimationTest, BlinkingCyclesAndEndsVisible)
{
    struct Case
    {
        int iVersion;
        unsigned int uiOn;
        unsigned int uiOff;
        std::vector<std::pair<unsigned int, bool>> kVisibleAt;
    };
    // On 300 and off 200 make a 500 cycle: visible up to 300, hidden from 301 to 499, visible
    // again from 500 to 800.
    const std::vector<std::pair<unsigned int, bool>> kCycle = {
        {1, true}, {300, true}, {301, false}, {499, false}, {500, true}, {800, true}, {801, false}};
    const Case akCases[] = {
        {2, 300, 200, kCycle},
        {0, 300, 200, kCycle},
        // A cycle of length 0, and one whose length does not fit into 32 bits.
        {2, 0, 0, {{1, true}, {2, true}}},
        {2, 10, 0xFFFFFFF8u, {{5, true}, {700, false}}},
    };
    for (const Case& c : akCases)
    {
        SCOPED_TRACE(std::to_string(c.iVersion) + " " + std::to_string(c.uiOn));
        TestObject kObject("O", m_pkRoot, 0, 0, 10, 10, 6);
        CGUIAnimationBlinking* pkBlinking = new CGUIAnimationBlinking;
        {
            MemoryStreamReader kReader;
            kReader.Add("ClassVersion", c.iVersion);
            // Version 0 stores the on and off times before the common section; version 2 stores
            // them in its own section after it.
            if (c.iVersion < 2)
                kReader.Add("OnTime", c.uiOn).Add("OffTime", c.uiOff);
            AddCommon(kReader, 1, 5000, 6);
            if (c.iVersion >= 2)
                kReader.AddTag("GUIAnimationBlinking").Add("OnTime", c.uiOn).Add("OffTime", c.uiOff).AddTag(
                    "/GUIAnimationBlinking");
            pkBlinking->ReadFromStream();
            EXPECT_EQ(0u, kReader.GetRemaining());
        }
        kObject.SetInvisible(true);
        pkBlinking->StartAnimation();
        unsigned int uiElapsed = 0;
        for (const auto& kPoint : c.kVisibleAt)
        {
            // Advances from the previous time to each absolute time listed in kVisibleAt.
            Step(kPoint.first - uiElapsed);
            uiElapsed = kPoint.first;
            EXPECT_EQ(kPoint.second, !kObject.IsInvisible()) << "at " << uiElapsed;
        }
        // Hidden just before stopping, so the check shows that stopping makes the object visible.
        kObject.SetInvisible(true);
        pkBlinking->StopAnimation();
        EXPECT_FALSE(kObject.IsInvisible());
        Handler().RemoveAnimation(pkBlinking);
    }
}

TEST_F(AnimationTest, AnOvershootingAlphaWrapsAndTheObjectEndsVisible)
{
    TestObject kObject("O", m_pkRoot, 0, 0, 10, 10);
    kObject.SetInvisible(true);
    CGUIAnimationAttribute* pkAlpha =
        new CGUIAnimationAttribute(&kObject, 100, CGUIAnimatedAttribute::ATTR_ALPHA, E::EASE_LINEAR, 0.0f, 270.4f);
    pkAlpha->StartAnimation();
    Step(110);
    EXPECT_EQ(14, kObject.GetAlpha());
    EXPECT_FALSE(kObject.IsInvisible());
}

TEST_F(AnimationTest, OldFiveAttributeRecordsDisableUnlistedSlotsAndRefuseASixth)
{
    // The object starts at 10, 20 with size 30 × 40, and its trailing 8 matches AnimatedObject 8.
    TestObject kObject("O", m_pkRoot, 10, 20, 30, 40, 8);
    struct Case
    {
        int iCount;
        bool bRefused;
    };
    const Case akCases[] = {{2, false}, {6, true}};
    for (const Case& c : akCases)
    {
        SCOPED_TRACE(c.iCount);
        CGUIAnimationStdGUIObject* pkAnimation = new CGUIAnimationStdGUIObject;
        MemoryStreamReader kReader;
        kReader.Add("ClassVersion", 1);
        AddCommon(kReader, 10, 100, 8);
        // Version 1 writes NumOfAttr, then an easing, start and target per attribute. The listed
        // values fill the first slots in order, here X and Y to 50, while width, height and alpha
        // keep their values.
        kReader.AddTag("GUIAnimationStdGUIObject").Add("NumOfAttr", c.iCount);
        for (int i = 0; i < c.iCount; ++i)
            kReader.Add("EasingType", 1).Add("StartValue", 0.0).Add("TargetValue", 50.0);
        kReader.AddTag("/GUIAnimationStdGUIObject");
        if (c.bRefused)
        {
            // The trace must write to standard output for the capture to see the error.
            CGUIComponentManager::GetInstance().GetTrace().CreateStdOutTrace();
            testing::internal::CaptureStdout();
            EXPECT_THROW(pkAnimation->ReadFromStream(), CGUIStreamingException);
            EXPECT_EQ("ERROR: CGUIAnimationStdGUIObject::ReadFromStream: NumOfAttr 6 exceeds the five attribute "
                      "slots.\n",
                      testing::internal::GetCapturedStdout());
            // No slot was touched.
            for (unsigned int uiSlot = 0; uiSlot < 5; ++uiSlot)
                EXPECT_EQ(0.0f, pkAnimation->GetAnimatedAttribute(uiSlot).GetTargetValue());
        }
        else
        {
            pkAnimation->ReadFromStream();
            pkAnimation->StartAnimation();
            Step(100);
            EXPECT_EQ(50.0f, kObject.GetRelXPos());
            EXPECT_EQ(50.0f, kObject.GetRelYPos());
            EXPECT_EQ(30.0f, kObject.GetWidth());
            EXPECT_EQ(40.0f, kObject.GetHeight());
            EXPECT_EQ(255, kObject.GetAlpha());
        }
        Handler().RemoveAnimation(pkAnimation);
    }
}

TEST_F(AnimationTest, TriggerQueuesItsCommandOneStepAfterItsStart)
{
    CountingCommandFactory kCommands;
    CGUIComponentManager::GetInstance().GetFactoryManager().AddUserFactory(&kCommands, false);
    CountingCommand::ms_uiRuns = 0;

    CGUIAnimationTrigger* pkTrigger = new CGUIAnimationTrigger;
    {
        MemoryStreamReader kReader;
        kReader.Add("ClassVersion", 2);
        AddCommon(kReader, 0, 5000, 0);
        kReader.AddTag("GUIAnimationTrigger")
            .AddTag("CountingCommand")
            .Add("CommandClassID", 1)
            .Add("ClassVersion", 1)
            .Add("AdditionalCmdCount", 0)
            .AddTag("/CountingCommand")
            .AddTag("/GUIAnimationTrigger");
        pkTrigger->ReadFromStream();
        EXPECT_EQ(0u, kReader.GetRemaining());
    }
    // The trigger reports a duration of 0 although its record says 5000.
    EXPECT_EQ(0u, pkTrigger->GetDuration());
    RecordingAnimationObserver kObserver("T", m_kLog);
    pkTrigger->AddObserver(&kObserver);

    CGUICommandHandler& kHandler = CGUIComponentManager::GetInstance().GetCommandHandler();
    pkTrigger->StartAnimation();
    // Step time 0 means the default of 20, so nothing is queued after 19. The 20th unit runs the
    // step, and Process then executes the queued command once.
    Step(19);
    kHandler.Process();
    EXPECT_EQ(0u, CountingCommand::ms_uiRuns);
    Step(1);
    kHandler.Process();
    EXPECT_EQ(1u, CountingCommand::ms_uiRuns);
    // A duration of 0 ends the run at that same step.
    EXPECT_EQ((std::vector<std::string>{"T started", "T stopped", "T finished"}), m_kLog);
    Handler().RemoveAllAnimations();
    // Removes the factory manager, with the local factory registered in it, before the test ends.
    CGUIComponentManager::GetInstance().DeleteFactoryManager();
}
