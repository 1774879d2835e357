/*
 * Checks the common lifecycle of an animation through RecordingAnimation, which stores the elapsed
 * time handed to each step in m_kApplied. The tests cover step timing and the end of a run, the
 * default step time, delete-after-finish, observer order and removal, ID 0 and an attribute index
 * past the end. Step advances the timer, and RecordingAnimationObserver writes each report into
 * m_kLog under its name.
 */
#include "tests/support/AnimationFixture.h"

#include <gtest/gtest.h>

namespace
{
typedef std::vector<std::string> Log_t;
}  // namespace

TEST_F(AnimationTest, RunsItsStepsAndEndsAfterItsDuration)
{
    // Duration 100, step time 40. Step(10) plus Step(30) make the first step at 40 and Step(40)
    // the second at 80. Step(45) makes the third at 125, which passes 100 and ends the run.
    RecordingAnimation* pkAnimation = new RecordingAnimation(100, 40);
    RecordingAnimationObserver kObserver("A", m_kLog);
    pkAnimation->AddObserver(&kObserver);

    pkAnimation->StartAnimation();
    const unsigned int uiStart = pkAnimation->GetStartTime();
    Step(10);
    // A second start of a running animation is ignored: no report, same start time.
    pkAnimation->StartAnimation();
    EXPECT_EQ(uiStart, pkAnimation->GetStartTime());
    Step(30);
    Step(40);
    EXPECT_TRUE(pkAnimation->IsAnimating());
    Step(45);
    EXPECT_FALSE(pkAnimation->IsAnimating());
    // The last step gets the real elapsed time, past the duration.
    EXPECT_EQ((std::vector<unsigned int>{40, 80, 125}), pkAnimation->m_kApplied);
    EXPECT_EQ((Log_t{"A started", "A stopped", "A finished"}), m_kLog);
    // Not deleted without delete-after-finish.
    EXPECT_EQ(pkAnimation, Handler().GetAnimation(pkAnimation->GetAnimationID()));
}

// With step time 0 the default of 20 applies. Step(19) does nothing, and Step(1) completes the
// first step, which already ends a run of duration 0.
TEST_F(AnimationTest, StepTimeZeroBecomesTheDefaultAndDurationZeroEndsInOneStep)
{
    struct Case
    {
        bool bDeleteAfterFinish;
        Log_t kExpected;
    };
    const Case akCases[] = {
        {false, {"A started", "A stopped", "A finished"}},
        {true, {"A started", "A stopped", "A finished", "A deleted"}},
    };
    for (const Case& c : akCases)
    {
        m_kLog.clear();
        RecordingAnimation* pkAnimation = new RecordingAnimation(0, 0, c.bDeleteAfterFinish);
        const AnimationHandle_t uiID = pkAnimation->GetAnimationID();
        RecordingAnimationObserver kObserver("A", m_kLog);
        pkAnimation->AddObserver(&kObserver);
        pkAnimation->StartAnimation();
        EXPECT_EQ(20u, pkAnimation->GetStepTime());
        Step(19);
        EXPECT_EQ(Log_t{"A started"}, m_kLog);
        Step(1);
        EXPECT_EQ(c.kExpected, m_kLog);
        if (c.bDeleteAfterFinish)
        {
            EXPECT_EQ(nullptr, Handler().GetAnimation(uiID));
        }
        else
        {
            EXPECT_EQ(std::vector<unsigned int>{20}, pkAnimation->m_kApplied);
            // The default stays after the run.
            EXPECT_EQ(20u, pkAnimation->GetStepTime());
            Handler().RemoveAnimation(pkAnimation);
        }
    }
}

TEST_F(AnimationTest, DeletionReportsDirectlyAndObserversHearNewestFirst)
{
    RecordingAnimationObserver kFirst("A", m_kLog);
    RecordingAnimationObserver kSecond("B", m_kLog);

    RecordingAnimation* pkRunning = new RecordingAnimation(100, 10);
    pkRunning->AddObserver(&kFirst);
    pkRunning->AddObserver(&kSecond);
    pkRunning->StartAnimation();
    // Observers are told newest first: B was added after A.
    EXPECT_EQ((Log_t{"B started", "A started"}), m_kLog);
    m_kLog.clear();
    EXPECT_TRUE(Handler().RemoveAnimation(pkRunning));
    // Removing a running animation first stops it, with every stop report, and then deletes it.
    EXPECT_EQ((Log_t{"B stopped", "A stopped", "B deleted", "A deleted"}), m_kLog);

    m_kLog.clear();
    RecordingAnimation* pkIdle = new RecordingAnimation(100, 10);
    pkIdle->AddObserver(&kFirst);
    // A plain delete also unregisters the animation, so the count drops to 0.
    delete pkIdle;
    EXPECT_EQ(Log_t{"A deleted"}, m_kLog);
    EXPECT_EQ(0u, Handler().GetAnimationCount());
}

TEST_F(AnimationTest, AnObserverLeavesEveryAnimationWhenDestroyed)
{
    RecordingAnimation* pkAnimation = new RecordingAnimation(100, 10);
    {
        RecordingAnimationObserver kGone("G", m_kLog);
        pkAnimation->AddObserver(&kGone);
    }
    // If the observer did not leave on destruction, this start would report to a destroyed object.
    pkAnimation->StartAnimation();
    EXPECT_TRUE(m_kLog.empty());
}

TEST_F(AnimationTest, AnimationIDZeroNeverRuns)
{
    RecordingAnimation* pkAnimation = new RecordingAnimation(100, 10);
    // With ID 0, StartAnimation has no effect.
    pkAnimation->SetAnimationID(0);
    pkAnimation->StartAnimation();
    EXPECT_FALSE(pkAnimation->IsAnimating());
}

TEST_F(AnimationTest, AttributeIndexPastTheEndThrows)
{
    RecordingAnimation* pkAnimation = new RecordingAnimation(100, 10);
    pkAnimation->AddAnimatedAttribute(
        CGUIAnimatedAttribute(CGUIAnimatedAttribute::ATTR_ALPHA, CGUIEasing::EASE_LINEAR, 1.0f, 2.0f));
    EXPECT_EQ(CGUIAnimatedAttribute::ATTR_ALPHA, pkAnimation->GetAnimatedAttribute(0).GetAttributeType());
    // Only index 0 exists, and the out-of-range access throws an int.
    EXPECT_THROW(pkAnimation->GetAnimatedAttribute(1), int);
}
