/*
 * Tests the transition base and its blend, dissolve, enter/leave, push and rotation kinds, driving
 * them with the fixture's Step clock and checking positions, visibility, alphas, bitmap planes and
 * a log of the hooks a recording transition receives. StartTransition enters a transition among
 * the running ones and switches input off. Each frame then passes UpdateTransition a progress of
 * elapsed time over duration. The end calls EndTransition, hides or deletes the source and
 * switches input back on once no transition is left running. Further tests cover refusing objects
 * that are already in a transition, destruction mid-run, and the GUI's end deleting self-owned
 * transitions.
 */
#include "tests/support/AnimationFixture.h"
#include "tests/support/EventRecorder.h"

#include "comps/eC/code/GUITrace.h"
#include "core/GUIEventHandler.h"
#include "core/GUIMouseEvent.h"
#include "dynamics/GUITransitionBlend.h"
#include "dynamics/GUITransitionDissolve.h"
#include "dynamics/GUITransitionEnterLeave.h"
#include "dynamics/GUITransitionPush.h"
#include "dynamics/GUITransitionRotation.h"
#include "wrappers/GUIBitmapPlane.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace
{
typedef std::vector<std::string> Log_t;

// Logs "init", every progress as "p=<value>" and "end".
class RecordingTransition : public CGUITransitionBase
{
public:
    // bDeleteAfterFinish true makes the transition delete itself at its end; the test at 497
    // relies on this and reads only the fixture's log afterwards.
    RecordingTransition(unsigned int uiDuration, Log_t& kLog, bool bDeleteAfterFinish = false)
        : CGUITransitionBase(uiDuration, bDeleteAfterFinish), m_kLog(kLog)
    {
    }

protected:
    virtual void InitTransition() { m_kLog.push_back("init"); }
    // %g keeps the log readable: a progress of 0.16 prints as "p=0.16" and 1 as "p=1", and the
    // tests compare this text rather than floats.
    virtual void UpdateTransition(float fProgress)
    {
        char acText[32];
        // snprintf cuts the text at the 32-byte buffer instead of overrunning it.
        std::snprintf(acText, sizeof(acText), "p=%g", fProgress);
        m_kLog.push_back(acText);
    }
    virtual void EndTransition() { m_kLog.push_back("end"); }

private:
    Log_t& m_kLog;
};

// Counts the cells each frame invalidates and keeps the first frame's rectangles.
class CountingDissolve : public CGUITransitionDissolve
{
public:
    explicit CountingDissolve(unsigned int uiDuration) : CGUITransitionDissolve(uiDuration, false) {}

    // One entry per UpdateTransition call, each holding the cells that frame invalidated.
    std::vector<unsigned int> m_kCounts;
    std::vector<std::string> m_kFirstCells;

protected:
    // The zero is pushed before the base runs so that InvalidateCell's back() refers to this
    // frame; pushed afterwards, the counts would go to the previous frame, or to an empty vector
    // on the first call.
    virtual void UpdateTransition(float fProgress)
    {
        m_kCounts.push_back(0);
        CGUITransitionDissolve::UpdateTransition(fProgress);
    }
    virtual void InvalidateCell(const CGUIRect& kCell)
    {
        ++m_kCounts.back();
        // The first recorded frame invalidates no cells (the expected counts begin with 0), so the
        // second entry marks the first frame that has cells to keep.
        if (m_kCounts.size() == 2)
            m_kFirstCells.push_back(RectText(kCell));
        // Forwarding keeps the base's own invalidation, so counting does not change what is drawn.
        CGUITransitionDissolve::InvalidateCell(kCell);
    }
};

// Source (ID 1) and destination (ID 2) both cover the whole 800 x 480 root and start at the same
// place.
class TransitionTest : public AnimationTest
{
protected:
    void SetUp() override
    {
        AnimationTest::SetUp();
        m_pkSource = new TestObject("src", m_pkRoot, 0, 0, 800, 480, 1);
        m_pkDestination = new TestObject("dst", m_pkRoot, 0, 0, 800, 480, 2);
    }

    static bool InputOff() { return CGUIComponentManager::GetInstance().GetEventHandler().IsEventHandlingDisabled(); }
    // Reads the graphics stub's recorded alpha for the plane whose ID the object currently holds.
    unsigned char PlaneAlpha(CGUIObject* pkObject) { return m_pkGfx->m_kPlaneAlphas[pkObject->GetBitmapPlaneID()]; }

    CGUIObject* m_pkSource = nullptr;
    CGUIObject* m_pkDestination = nullptr;
};
}  // namespace

// Duration 100 at a 16 ms interval: 16/100 = 0.16, the late step brings 48 → 0.48, then 64, 80 and
// 96; at 112 ms progress is held at 1 and the end follows in that same frame.
TEST_F(TransitionTest, FramesFollowTheClockAndTheEndHidesOrDeletesTheSource)
{
    for (bool bDeleteSource : {false, true})
    {
        SCOPED_TRACE(bDeleteSource);
        m_kLog.clear();
        RecordingTransition kTransition(100, m_kLog);
        kTransition.StartTransition(m_pkSource, m_pkDestination, bDeleteSource);
        // Input goes off as soon as the transition starts, before its first frame.
        EXPECT_TRUE(InputOff());
        EXPECT_EQ(16u, kTransition.GetFrameInterval());
        Step(16);
        // A frame one interval late counts both intervals.
        Step(32);
        Step(16);
        Step(16);
        EXPECT_TRUE(InputOff());
        Step(16);
        Step(16);
        EXPECT_EQ((Log_t{"init", "p=0.16", "p=0.48", "p=0.64", "p=0.8", "p=0.96", "p=1", "end"}), m_kLog);
        EXPECT_FALSE(InputOff());
        EXPECT_FALSE(kTransition.IsRunning());
        EXPECT_FALSE(CGUITransitionBase::IsInTransition(m_pkDestination));
        // With deletion the source's ID 1 is gone from the tree; without it the source stays,
        // hidden and no longer listed as in a transition.
        if (bDeleteSource)
        {
            EXPECT_EQ(nullptr, m_pkRoot->GetObjectByID(1, false));
        }
        else
        {
            EXPECT_TRUE(m_pkSource->IsInvisible());
            EXPECT_FALSE(CGUITransitionBase::IsInTransition(m_pkSource));
        }
    }
}

TEST_F(TransitionTest, ObjectsInARunningTransitionAreRefused)
{
    CGUIComponentManager::GetInstance().GetTrace().CreateStdOutTrace();
    RecordingTransition kRunning(100, m_kLog);
    kRunning.StartTransition(m_pkSource, m_pkDestination, false);

    // The list does not remember roles.
    const std::string kSourceLine =
        "ERROR:  Transition source is already part of a transition. Transition is aborted \n";
    const std::string kDestinationLine =
        "ERROR:  Transition destination is already part of a transition. Transition is aborted \n";
    struct Case
    {
        CGUIObject* pkSource;
        CGUIObject* pkDestination;
        std::string kLogged;
    };
    // The first case offers the running destination as a source and gets the source line, the
    // second gets the destination line; in the third the source is checked first, so the root is
    // never reached. Null objects are never refused.
    const Case akCases[] = {
        {m_pkDestination, nullptr, kSourceLine},
        {nullptr, m_pkDestination, kDestinationLine},
        {m_pkSource, m_pkRoot, kSourceLine},
    };
    for (const Case& c : akCases)
    {
        Log_t kLog;
        RecordingTransition kRefused(100, kLog);
        testing::internal::CaptureStdout();
        kRefused.StartTransition(c.pkSource, c.pkDestination, true);
        EXPECT_EQ(c.kLogged, testing::internal::GetCapturedStdout());
        EXPECT_FALSE(kRefused.IsRunning());
        // A refused transition reaches none of its hooks, not even InitTransition.
        EXPECT_TRUE(kLog.empty());
    }
    EXPECT_TRUE(kRunning.IsRunning());
    // The refusals leave the running transition and the count of one untouched.
    EXPECT_EQ(1u, CGUITransitionBase::GetRunningCount());
}

TEST_F(TransitionTest, DurationZeroEndsAtTheFirstFrameWithProgressOne)
{
    // Heap-allocated because bDeleteAfterFinish makes it delete itself at the end.
    RecordingTransition* pkTransition = new RecordingTransition(0, m_kLog, true);
    // Null source and destination are accepted; the transition just runs its hooks.
    pkTransition->StartTransition(nullptr, nullptr, true);
    // With duration 0 the first frame goes straight to progress 1 and ends the transition.
    Step(16);
    // Deleted itself: the log outlives it.
    EXPECT_EQ((Log_t{"init", "p=1", "end"}), m_kLog);
    EXPECT_FALSE(InputOff());
}

// Destroying a running transition removes it from the count, releases its objects and resumes
// input once none remain.
TEST_F(TransitionTest, ADestroyedTransitionResumesInputAndReleasesItsObjects)
{
    {
        RecordingTransition kTransition(1000, m_kLog);
        kTransition.StartTransition(m_pkSource, m_pkDestination, true);
        Step(16);
        EXPECT_TRUE(InputOff());
        // One that runs without objects counts as running too; a restart does not
        // count twice.
        RecordingTransition kEmpty(1000, m_kLog);
        kEmpty.StartTransition(nullptr, nullptr, false);
        // Restarting a running transition does not add it again, so the count is kTransition plus
        // kEmpty.
        kEmpty.StartTransition(nullptr, nullptr, false);
        EXPECT_EQ(2u, CGUITransitionBase::GetRunningCount());
    }
    EXPECT_EQ(0u, CGUITransitionBase::GetRunningCount());
    EXPECT_FALSE(InputOff());
    EXPECT_FALSE(CGUITransitionBase::IsInTransition(m_pkSource));
    EXPECT_FALSE(CGUITransitionBase::IsInTransition(m_pkDestination));
    // The clock runs well past both durations after their destruction; no frame may reach them.
    Step(2000);

    // A source deleted elsewhere while the transition runs is not touched again.
    RecordingTransition kTransition(100, m_kLog);
    kTransition.StartTransition(m_pkSource, m_pkDestination, true);
    // The transition is told nothing of this deletion; at its end it must neither touch the source
    // nor hide the destination.
    delete m_pkSource;
    Step(200);
    EXPECT_FALSE(kTransition.IsRunning());
    EXPECT_EQ(0u, CGUITransitionBase::GetRunningCount());
    EXPECT_FALSE(m_pkDestination->IsInvisible());
}

// A transition that deletes itself at its end has no other owner: still running when
// the GUI ends, it is deleted then, wherever it stands among the running ones. One
// with an owner is left to it, and one that has ended is not touched again.
TEST_F(TransitionTest, TheEndOfTheGUIDeletesTheRunningTransitionsThatOwnThemselves)
{
    // Logs "deleted" after the base's entries, so a log shows both how far the transition got and
    // whether it was deleted.
    class Dying : public RecordingTransition
    {
    public:
        Dying(Log_t& kLog, bool bDeleteAfterFinish, unsigned int uiDuration = 1000)
            : RecordingTransition(uiDuration, kLog, bDeleteAfterFinish), m_rkLog(kLog)
        {
        }
        ~Dying() { m_rkLog.push_back("deleted"); }

    private:
        Log_t& m_rkLog;
    };
    Log_t kFirst, kEnded, kOwned, kLast;
    (new Dying(kFirst, true))->StartTransition(m_pkSource, m_pkDestination, true);
    (new Dying(kEnded, true, 16))->StartTransition(nullptr, nullptr, false);
    Dying kWithOwner(kOwned, false);
    kWithOwner.StartTransition(nullptr, nullptr, false);
    (new Dying(kLast, true))->StartTransition(nullptr, nullptr, false);
    // The three others have each had one frame of 16/1000 = 0.016 and are still running.
    Step(16);
    EXPECT_EQ((Log_t{"init", "p=1", "end", "deleted"}), kEnded);
    ASSERT_EQ(3u, CGUITransitionBase::GetRunningCount());
    EXPECT_TRUE(InputOff());

    // Deleting the root ends the GUI: kFirst and kLast, first and last among the running, are
    // deleted without reaching "end"; kWithOwner is left running.
    delete m_pkRoot;
    m_pkRoot = nullptr;
    EXPECT_EQ((Log_t{"init", "p=0.016", "deleted"}), kFirst);
    EXPECT_EQ((Log_t{"init", "p=0.016", "deleted"}), kLast);
    EXPECT_EQ((Log_t{"init", "p=0.016"}), kOwned);
    EXPECT_TRUE(kWithOwner.IsRunning());
    EXPECT_EQ(1u, CGUITransitionBase::GetRunningCount());
}

// Two transitions overlap (a blend over one part of the screen while a push runs
// over another): input stays off until the last of them ends or is destroyed,
// whichever goes first and wherever it stands among the running ones. A finger put
// down in between presses nothing on the moving screen and begins its press when
// input resumes; one held since before the start and lifted in between clicks nothing.
TEST_F(TransitionTest, InputStaysOffUntilTheLastRunningTransitionHasGone)
{
    enum Do_t
    {
        // The first transition gets the fixture's source and destination, so the end hides the
        // source; the second runs with no objects.
        START,    // both, the first over source and destination, the second over nothing
        WAIT,     // uiArg ms
        DESTROY,  // transition uiArg
        DOWN,
        UP,
        PASS  // a pass of the main loop without an event
    };
    struct Step_t
    {
        Do_t eDo;
        unsigned int uiArg;
        bool bInputOff;
        Log_t kPresses;
    };
    struct Case
    {
        const char* pcName;
        unsigned int auiDurations[2];
        std::vector<Step_t> kSteps;
    };
    // 50,40 lies inside object B at 10,20 sized 100 x 50, so every press there is logged under B.
    const Log_t kDown = {"B ButtonDown 50,40"};
    const Log_t kUpClick = {"B ButtonUp 50,40", "B Click 50,40"};
    // In the first case the 100 ms transition has ended after WAIT 100, yet input stays off while
    // the 300 ms one runs; the finger put down then is swallowed, and its ButtonDown only arrives
    // at the first pass after input returns.
    const Case akCases[] = {
        {"the first started ends first",
         {100, 300},
         {{START, 0, true, {}},
          {WAIT, 100, true, {}},
          {DOWN, 0, true, {}},
          {WAIT, 200, false, {}},
          {PASS, 0, false, kDown},
          {UP, 0, false, kUpClick}}},
        {"the last started ends first",
         {300, 100},
         {{START, 0, true, {}},
          {WAIT, 100, true, {}},
          {DOWN, 0, true, {}},
          {WAIT, 200, false, {}},
          {PASS, 0, false, kDown},
          {UP, 0, false, kUpClick}}},
        {"the last started destroyed",
         {300, 300},
         {{START, 0, true, {}},
          {DESTROY, 1, true, {}},
          {DOWN, 0, true, {}},
          {WAIT, 300, false, {}},
          {PASS, 0, false, kDown},
          {UP, 0, false, kUpClick}}},
        {"the first started destroyed, then the other",
         {300, 300},
         {{START, 0, true, {}},
          {DESTROY, 0, true, {}},
          {DOWN, 0, true, {}},
          {DESTROY, 1, false, {}},
          {PASS, 0, false, kDown},
          {UP, 0, false, kUpClick}}},
        {"held since before, lifted between the ends",
         {100, 300},
         {{DOWN, 0, false, kDown},
          {START, 0, true, {}},
          {WAIT, 100, true, {}},
          {UP, 0, true, {}},
          {WAIT, 200, false, {}},
          {PASS, 0, false, {}},
          {DOWN, 0, false, kDown},
          {UP, 0, false, kUpClick}}},
    };
    EventLog kEvents;
    // The object registers itself with the root, which owns it.
    new RecordingObject(kEvents, "B", m_pkRoot, 10, 20, 100, 50);
    Redraw();
    CGUIEventHandler& kHandler = CGUIComponentManager::GetInstance().GetEventHandler();
    // A first pass with no event, run before any case, as PASS does.
    kHandler.HandleEvent(nullptr);
    for (const Case& c : akCases)
    {
        SCOPED_TRACE(c.pcName);
        // No double click with the case before.
        m_kClock.Advance(1000);
        // Drops events left over from the case before.
        kEvents.Take();
        // Allocated on the heap so DESTROY can delete them midway; the slots are set to null
        // there, which makes the deletes after the loop harmless.
        RecordingTransition* apkTransitions[2] = {new RecordingTransition(c.auiDurations[0], m_kLog),
                                                  new RecordingTransition(c.auiDurations[1], m_kLog)};
        for (size_t uiStep = 0; uiStep < c.kSteps.size(); ++uiStep)
        {
            SCOPED_TRACE(uiStep);
            const Step_t& kStep = c.kSteps[uiStep];
            if (kStep.eDo == START)
            {
                apkTransitions[0]->StartTransition(m_pkSource, m_pkDestination, false);
                apkTransitions[1]->StartTransition(nullptr, nullptr, false);
            }
            else if (kStep.eDo == WAIT)
                Step(kStep.uiArg);
            else if (kStep.eDo == DESTROY)
            {
                delete apkTransitions[kStep.uiArg];
                apkTransitions[kStep.uiArg] = nullptr;
            }
            else if (kStep.eDo == PASS)
                kHandler.HandleEvent(nullptr);
            else
            {
                // The pressed flag follows the kind of event: true for down, false for up.
                CGUIMouseEvent kEvent(kStep.eDo == DOWN ? EVENT_LEFT_BUTTON_DOWN : EVENT_LEFT_BUTTON_UP, 50, 40,
                                      kStep.eDo == DOWN, false, 0, 0.0f);
                kHandler.HandleEvent(&kEvent);
            }
            EXPECT_EQ(kStep.bInputOff, InputOff());
            Log_t kPresses;
            for (const std::string& kLine : kEvents.Take())
            {
                // Only button and click lines are compared; the recorder's other lines are
                // ignored.
                if (kLine.find(" Button") != std::string::npos || kLine.find(" Click") != std::string::npos)
                    kPresses.push_back(kLine);
            }
            EXPECT_EQ(kStep.kPresses, kPresses);
        }
        // By the last step of every case, each transition has either ended or been destroyed.
        EXPECT_EQ(0u, CGUITransitionBase::GetRunningCount());
        for (RecordingTransition* pkTransition : apkTransitions)
            delete pkTransition;
        // The first transition's end hid the source, so it is shown again before the next case.
        m_pkSource->SetInvisible(false);
    }
}

// Halfway through a linear push the source has moved half a page along the push, and the
// destination lies a full page behind it, e.g. PUSH_RIGHT: 400 and -400, 800 apart; PUSH_DOWN: 240
// and -240, 480 apart.
TEST_F(TransitionTest, PushKeepsTheDestinationAdjacentAndPutsTheSourceBack)
{
    struct Case
    {
        CGUITransitionPush::PushMode_t eMode;
        float fSourceX, fSourceY, fDestinationX, fDestinationY;
    };
    const Case akCases[] = {
        {CGUITransitionPush::PUSH_RIGHT, 400, 0, -400, 0},
        {CGUITransitionPush::PUSH_LEFT, -400, 0, 400, 0},
        {CGUITransitionPush::PUSH_DOWN, 0, 240, 0, -240},
        {CGUITransitionPush::PUSH_UP, 0, -240, 0, 240},
    };
    for (const Case& c : akCases)
    {
        SCOPED_TRACE(c.eMode);
        CGUITransitionPush kPush(1000, c.eMode, CGUIEasing::EASE_LINEAR, false);
        kPush.StartTransition(m_pkSource, m_pkDestination, false);
        // The destination stays hidden until the first frame has placed it beside the source.
        EXPECT_TRUE(m_pkDestination->IsInvisible());
        Step(500);
        EXPECT_FALSE(m_pkDestination->IsInvisible());
        EXPECT_EQ(c.fSourceX, m_pkSource->GetRelXPos());
        EXPECT_EQ(c.fSourceY, m_pkSource->GetRelYPos());
        EXPECT_EQ(c.fDestinationX, m_pkDestination->GetRelXPos());
        EXPECT_EQ(c.fDestinationY, m_pkDestination->GetRelYPos());
        // At the end both are back at 0,0, the source hidden at its old place.
        Step(500);
        EXPECT_EQ(0.0f, m_pkSource->GetRelXPos());
        EXPECT_EQ(0.0f, m_pkSource->GetRelYPos());
        EXPECT_EQ(0.0f, m_pkDestination->GetRelXPos());
        EXPECT_EQ(0.0f, m_pkDestination->GetRelYPos());
        m_pkSource->SetInvisible(false);
    }
}

// The source is 300 x 200 at x=10. ENTER_FROM_RIGHT starts the destination at 10+300=310 and
// halfway it is at 160; ENTER_FROM_TOP starts at y=-200 and is at -100; LEAVE_TO_LEFT places the
// destination on the source while the source heads for 10-300=-290 and is at -140 halfway.
TEST_F(TransitionTest, EnterStartsBesideTheSourceAndLeaveSlidesTheSourceAway)
{
    m_pkSource->SetRelXPos(10);
    m_pkSource->SetWidth(300);
    m_pkSource->SetHeight(200);
    struct Case
    {
        CGUITransitionEnterLeave::EnterLeaveMode_t eMode;
        float fStartX, fStartY;  // the destination's after the start
        float fHalfX, fHalfY;    // the moving object's at progress 0.5
        bool bDestinationMoves;
    };
    const Case akCases[] = {
        {CGUITransitionEnterLeave::ENTER_FROM_RIGHT, 310, 0, 160, 0, true},
        {CGUITransitionEnterLeave::ENTER_FROM_TOP, 10, -200, 10, -100, true},
        {CGUITransitionEnterLeave::LEAVE_TO_LEFT, 10, 0, -140, 0, false},
    };
    for (const Case& c : akCases)
    {
        SCOPED_TRACE(c.eMode);
        CGUITransitionEnterLeave kTransition(1000, c.eMode, CGUIEasing::EASE_LINEAR, false);
        kTransition.StartTransition(m_pkSource, m_pkDestination, false);
        EXPECT_EQ(c.fStartX, m_pkDestination->GetRelXPos());
        EXPECT_EQ(c.fStartY, m_pkDestination->GetRelYPos());
        // The moving one is drawn above the other.
        CGUIObject* pkMoving = c.bDestinationMoves ? m_pkDestination : m_pkSource;
        CGUIObject* pkStill = c.bDestinationMoves ? m_pkSource : m_pkDestination;
        EXPECT_EQ(pkMoving, m_pkRoot->GetDrawingOrder().GetLastNode()->value);
        Step(500);
        EXPECT_EQ(c.fHalfX, pkMoving->GetRelXPos());
        EXPECT_EQ(c.fHalfY, pkMoving->GetRelYPos());
        // Whichever object stays still keeps the source's x of 10.
        EXPECT_EQ(10.0f, pkStill->GetRelXPos());
        Step(500);
        // Each case leaves the source hidden or moved, so its state is restored.
        m_pkSource->SetInvisible(false);
        m_pkSource->SetRelXPos(10);
        m_pkSource->SetRelYPos(0);
    }
}

TEST_F(TransitionTest, FadeOutInFadesThePlanesOneAfterTheOther)
{
    // Gives the source an alpha other than 255, so the start shows whether its plane copies that
    // alpha.
    m_pkSource->SetAlpha(200);
    CGUITransitionBlend kBlend(1000, CGUITransitionBlend::BLEND_FADE_OUT_IN, CGUIEasing::EASE_LINEAR, false);
    kBlend.StartTransition(m_pkSource, m_pkDestination, false);
    // The source's plane starts at the source's own alpha.
    EXPECT_EQ(200, PlaneAlpha(m_pkSource));
    EXPECT_EQ(0, PlaneAlpha(m_pkDestination));
    EXPECT_TRUE(m_pkSource->IsSnapshotDrawingEnabled());
    Step(250);
    EXPECT_EQ(127, PlaneAlpha(m_pkSource));
    EXPECT_EQ(0, PlaneAlpha(m_pkDestination));
    Step(500);
    // Three quarters through, the source has faded out and the destination's plane is halfway up
    // at 127.
    EXPECT_EQ(127, PlaneAlpha(m_pkDestination));
    Step(250);
    EXPECT_FALSE(m_pkSource->IsSnapshotDrawingEnabled());
    // After the end, snapshot drawing is off and the destination no longer holds a plane.
    EXPECT_EQ(0u, m_pkDestination->GetBitmapPlaneID());
}

TEST_F(TransitionTest, AlphaModesFadeTheObjectsThemselves)
{
    CGUITransitionBlend kBlend(1000, CGUITransitionBlend::BLEND_CROSSFADE_ALPHA, CGUIEasing::EASE_LINEAR, false);
    kBlend.StartTransition(m_pkSource, m_pkDestination, false);
    EXPECT_EQ(0, m_pkDestination->GetAlpha());
    Step(250);
    // Alpha modes change the objects' own alphas and use no plane: at 0.25 the source is
    // 255*0.75=191.25 → 191 and the destination 255*0.25=63.75 → 63, both truncated.
    EXPECT_EQ(191, m_pkSource->GetAlpha());
    EXPECT_EQ(63, m_pkDestination->GetAlpha());
    EXPECT_EQ(0u, m_pkSource->GetBitmapPlaneID());
    Step(750);
    EXPECT_EQ(255, m_pkDestination->GetAlpha());
}

TEST_F(TransitionTest, RotationTurnsTheSourceThenTheDestination)
{
    struct Case
    {
        CGUITransitionRotation::RotationMode_t eMode;
        float fSourceAt40;
        float fDestinationAt60;
    };
    // Each half turns one object through 90°: at 0.4 the source is at 0.4*180=72° (negative mode
    // -72); at 0.6 the destination is at 270+0.1*180=288° on axis 1, or 90-18=72° on axis 2
    // negative.
    const Case akCases[] = {
        {CGUITransitionRotation::ROTATE_AXIS1_POSITIVE, 72, 288},
        {CGUITransitionRotation::ROTATE_AXIS2_NEGATIVE, -72, 72},
    };
    for (const Case& c : akCases)
    {
        SCOPED_TRACE(c.eMode);
        const bool bAxis1 = c.eMode == CGUITransitionRotation::ROTATE_AXIS1_POSITIVE;
        CGUITransitionRotation kRotation(1000, c.eMode, CGUIEasing::EASE_LINEAR, false);
        kRotation.StartTransition(m_pkSource, m_pkDestination, false);
        EXPECT_TRUE(m_pkDestination->IsInvisible());
        Step(400);
        const CGUIBitmapPlane& kSourcePlane = m_pkSource->GetBitmapPlane();
        EXPECT_FLOAT_EQ(c.fSourceAt40, bAxis1 ? kSourcePlane.GetXRotation() : kSourcePlane.GetYRotation());
        EXPECT_FALSE(m_pkSource->IsInvisible());
        Step(200);
        const CGUIBitmapPlane& kDestinationPlane = m_pkDestination->GetBitmapPlane();
        EXPECT_FLOAT_EQ(c.fDestinationAt60,
                        bAxis1 ? kDestinationPlane.GetXRotation() : kDestinationPlane.GetYRotation());
        // Past the halfway point the source has turned edge-on and is hidden; only the destination
        // is drawn.
        EXPECT_TRUE(m_pkSource->IsInvisible());
        EXPECT_FALSE(m_pkDestination->IsInvisible());
        Step(400);
        // Both planes are released at the end.
        EXPECT_EQ(0u, m_pkSource->GetBitmapPlaneID());
        EXPECT_EQ(0u, m_pkDestination->GetBitmapPlaneID());
        m_pkSource->SetInvisible(false);
    }

    // Without a destination the steps that need one are skipped.
    CGUITransitionRotation kAlone(100, CGUITransitionRotation::ROTATE_AXIS1_POSITIVE, CGUIEasing::EASE_LINEAR, false);
    kAlone.StartTransition(m_pkSource, nullptr, false);
    Step(100);
    EXPECT_FALSE(kAlone.IsRunning());
    // Without a destination the transition still ends and still hides the source.
    EXPECT_TRUE(m_pkSource->IsInvisible());
}

TEST_F(TransitionTest, DissolveRevealsTheDestinationCellByCell)
{
    m_pkDestination->SetRelXPos(0);
    CountingDissolve kDissolve(1000);
    // 1000 ms gives 21 frames a second; 1000/21 ≈ 47.6, cut down to a 47 ms interval.
    EXPECT_EQ(21u, kDissolve.GetFrameRate());
    EXPECT_EQ(47u, kDissolve.GetFrameInterval());
    kDissolve.StartTransition(m_pkSource, m_pkDestination, false);
    // For the whole run the destination is placed far away, and the end puts it back at 0.
    EXPECT_GT(m_pkDestination->GetRelXPos(), 1e38f);
    while (kDissolve.IsRunning())
        Step(47);
    // The counts never fall and climb to 100, the whole 10 x 10 grid of 80 x 48 cells on 800 x
    // 480; the last frames repeat it.
    EXPECT_EQ((std::vector<unsigned int>{0, 2, 6, 10, 15, 21, 28, 36, 45, 55, 64, 72, 79, 85, 90, 94, 97, 99, 100,
                                         100, 100, 100}),
              kDissolve.m_kCounts);
    // Cells of 80 x 48 right and below the top-left one.
    EXPECT_EQ((std::vector<std::string>{"80,0,160,48", "0,48,80,96"}), kDissolve.m_kFirstCells);
    EXPECT_EQ(0.0f, m_pkSource->GetRelXPos());
    EXPECT_EQ(0.0f, m_pkDestination->GetRelXPos());
}

TEST_F(TransitionTest, DissolveFrameRatesStayWithinOneToAThousand)
{
    struct Case
    {
        unsigned int uiDuration;
        unsigned int uiFrameRate;
    };
    // 10 ms and 0 ms would have no interval; 30000 ms a frame rate of 0.
    const Case akCases[] = {{500, 42}, {2000, 10}, {10, 1000}, {0, 1000}, {21000, 1}, {30000, 1}};
    for (const Case& c : akCases)
    {
        SCOPED_TRACE(c.uiDuration);
        CGUITransitionDissolve kDissolve(c.uiDuration, false);
        EXPECT_EQ(c.uiFrameRate, kDissolve.GetFrameRate());
    }

    // At a rate of 1000 the interval is 1 ms, so a 10 ms step carries the transition to its end
    // and input comes back on.
    CGUITransitionDissolve kShort(10, false);
    kShort.StartTransition(m_pkSource, m_pkDestination, false);
    Step(10);
    EXPECT_FALSE(kShort.IsRunning());
    EXPECT_FALSE(InputOff());
}
