/*
 * Checks the animation timer that the component manager hands out. Tests register Recorder
 * animatables with an interval, advance the test clock and call Process once per simulated
 * main-loop pass. They then compare the step factors each Recorder received and the idle time the
 * timer reports. The fixture fetches the timer through the registry and deletes the singleton
 * afterwards, so every fixture test starts with a fresh timer. A Recorder's action runs from
 * inside DoAnimate, which lets a test remove or add entries while the timer is still walking its
 * list.
 */
#include "core/GUIAnimatable.h"
#include "core/GUIComponentManager.h"
#include "core/GUITimer.h"
#include "tests/support/TestClock.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
// Records each call; an optional action runs inside DoAnimate, while the timer walks.
class Recorder : public CGUIAnimatable
{
public:
    // The log pointer may be null; such a Recorder only keeps its factors.
    Recorder(const char* pcName, std::string* pkLog) : m_pcName(pcName), m_pkLog(pkLog) {}

    // Keeps the factor and logs the name before running the action, so a name in the log proves
    // the call happened even when the action then removes this or other entries.
    virtual void DoAnimate(const float& fStepFactor)
    {
        m_vFactors.push_back(fStepFactor);
        if (m_pkLog)
            *m_pkLog += m_pcName;
        if (m_fnAction)
            m_fnAction();
    }

    const char* m_pcName;
    std::string* m_pkLog;
    std::vector<float> m_vFactors;
    std::function<void()> m_fnAction;
};

class GUITimerTest : public ::testing::Test
{
protected:
    // Asking the registry for the timer creates it on demand; the reference stays valid until the
    // destructor deletes the instance.
    GUITimerTest() : m_kTimer(CGUIComponentManager::GetInstance().GetTimer()) {}
    // Deleting the singleton keeps entries of one test out of the next, and leaves the registry
    // without a timer for TheRegistryCreatesTheTimerOnDemandOnly.
    ~GUITimerTest() { CGUITimer::DeleteInstance(); }

    // Passes of the main loop, each one the given time after the previous one.
    void Passes(const std::vector<unsigned int>& vAdvances)
    {
        for (unsigned int uiAdvance : vAdvances)
        {
            // Clock first, then Process, so each pass sees exactly the advance given; {8, 17}
            // means passes 8 ms and 25 ms after registration.
            m_kClock.Advance(uiAdvance);
            m_kTimer.Process();
        }
    }

    TestClock m_kClock;
    CGUITimer& m_kTimer;
    std::string m_kLog;
};
}  // namespace

TEST_F(GUITimerTest, TellsTheTimeOfThePlatformClock)
{
    const unsigned int uiStart = m_kTimer.GetTime();
    m_kClock.Advance(123);
    EXPECT_EQ(uiStart + 123, m_kTimer.GetTime());
}

TEST_F(GUITimerTest, StepFactorsAndIdleTimes)
{
    // Traced rows, interval 20: a pass after 25 ms gives 25 / 20 = 1.25; a pass after 8 ms is
    // early, so there is no call and 12 ms remain; 8 then 17 ms sum to 25, so the factor is 1.25
    // again. Interval 0 gives -1.0 at every pass and idle 0. The expectations cap the idle time at
    // 1000 ms: interval 1500 reports 1000 before any pass and 1500 - 600 = 900 after one.
    const struct
    {
        unsigned int uiInterval;
        std::vector<unsigned int> vAdvances;  // one pass after each
        std::vector<float> vFactors;
        unsigned int uiIdleAfter;
    } cases[] = {
        {20, {20}, {1.0f}, 20},
        {20, {25}, {1.25f}, 20},
        {20, {30}, {1.5f}, 20},
        {20, {8}, {}, 12},
        // The countdown of earlier passes counts into the factor.
        {20, {8, 17}, {1.25f}, 20},
        // Late by more than an interval: still one call per pass, the lateness in the factor.
        {20, {45}, {2.25f}, 20},
        {20, {20, 20, 20}, {1.0f, 1.0f, 1.0f}, 20},
        {0, {0, 5, 0}, {-1.0f, -1.0f, -1.0f}, 0},
        {1500, {}, {}, 1000},
        {1500, {600}, {}, 900},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << "interval " << c.uiInterval << ", passes "
                                          << c.vAdvances.size());
        // Destroyed at the end of each iteration while still registered; the check after the loop
        // expects idle back at 1000, so no entry may outlive it.
        Recorder kAnimatable("a", nullptr);
        m_kTimer.AddAnimationCallback(c.uiInterval, &kAnimatable);
        Passes(c.vAdvances);
        EXPECT_EQ(c.vFactors, kAnimatable.m_vFactors);
        EXPECT_EQ(c.uiIdleAfter, m_kTimer.GetIdleTime());
    }
    EXPECT_EQ(1000u, m_kTimer.GetIdleTime()) << "entries left behind by destroyed animatables";
}

TEST_F(GUITimerTest, AddingAgainReArmsTheOneEntry)
{
    Recorder kAnimatable("a", nullptr);
    m_kTimer.AddAnimationCallback(20, &kAnimatable);
    // 15 of the 20 ms pass without a call. Re-adding with 50 restarts the countdown rather than
    // adding a second entry, so idle is 50 and the passes at +20 and +50 give one call with factor
    // 1.0.
    Passes({15});
    m_kTimer.AddAnimationCallback(50, &kAnimatable);
    EXPECT_EQ(50u, m_kTimer.GetIdleTime());
    Passes({20, 30});
    EXPECT_EQ(std::vector<float>({1.0f}), kAnimatable.m_vFactors);

    // With the only entry gone, IsAnimating turns false and idle falls back to the 1000 ms cap.
    m_kTimer.RemoveAnimationCallback(&kAnimatable);
    EXPECT_FALSE(kAnimatable.IsAnimating());
    EXPECT_EQ(1000u, m_kTimer.GetIdleTime());
}

// The walk goes from the front; entries are added at the front, so a, b, c, d
// registered in this order are visited d, c, b, a.
TEST_F(GUITimerTest, CallbacksChangeTheListWhileTheTimerWalksIt)
{
    // ap[0..3] are a, b, c, d. Each row arms actions, runs one pass with them and one without, and
    // compares the visit orders. For example, when c removes b during the walk, the first pass
    // logs d, c, a and b never runs again; when c removes itself and b, the passes log dca then
    // da.
    const struct
    {
        const char* pcName;
        std::function<void(CGUITimer&, Recorder* apkRecorders[])> fnSetUp;
        const char* pcFirstPass;
        const char* pcSecondPass;
    } cases[] = {
        {"one-shot removes itself", [](CGUITimer& kTimer, Recorder* ap[])
         { ap[2]->m_fnAction = [&kTimer, ap] { kTimer.RemoveAnimationCallback(ap[2]); }; },
         "dcba", "dba"},
        {"removes one not visited yet", [](CGUITimer& kTimer, Recorder* ap[])
         { ap[2]->m_fnAction = [&kTimer, ap] { kTimer.RemoveAnimationCallback(ap[1]); }; },
         "dca", "dca"},
        {"removes the one visited before", [](CGUITimer& kTimer, Recorder* ap[])
         { ap[2]->m_fnAction = [&kTimer, ap] { kTimer.RemoveAnimationCallback(ap[3]); }; },
         "dcba", "cba"},
        {"removes itself and its successor", [](CGUITimer& kTimer, Recorder* ap[])
         {
             ap[2]->m_fnAction = [&kTimer, ap]
             {
                 kTimer.RemoveAnimationCallback(ap[2]);
                 kTimer.RemoveAnimationCallback(ap[1]);
             };
         },
         "dca", "da"},
        {"first entry removes itself and re-adds", [](CGUITimer& kTimer, Recorder* ap[])
         {
             ap[3]->m_fnAction = [&kTimer, ap]
             {
                 kTimer.RemoveAnimationCallback(ap[3]);
                 kTimer.AddAnimationCallback(10, ap[3]);
             };
         },
         "dcba", "dcba"},
        {"removes everything", [](CGUITimer& kTimer, Recorder* ap[])
         {
             ap[2]->m_fnAction = [&kTimer, ap]
             {
                 for (int i = 0; i < 4; ++i)
                     kTimer.RemoveAnimationCallback(ap[i]);
             };
         },
         "dc", ""},
        {"an entry added during the walk waits for the next pass", [](CGUITimer& kTimer, Recorder* ap[])
         {
             // a is removed before the pass, so its re-add inside c's action is a new entry at the
             // front. The walk has already passed the front, so a first runs in the second pass,
             // visited first.
             kTimer.RemoveAnimationCallback(ap[0]);
             ap[2]->m_fnAction = [&kTimer, ap] { kTimer.AddAnimationCallback(10, ap[0]); };
         },
         "dcb", "adcb"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pcName);
        std::string kLog;
        Recorder a("a", &kLog), b("b", &kLog), cc("c", &kLog), d("d", &kLog);
        Recorder* apkRecorders[] = {&a, &b, &cc, &d};
        for (Recorder* pkRecorder : apkRecorders)
            m_kTimer.AddAnimationCallback(10, pkRecorder);
        c.fnSetUp(m_kTimer, apkRecorders);
        Passes({10});
        EXPECT_EQ(c.pcFirstPass, kLog);
        kLog.clear();
        // Clearing the actions makes the second pass show only the list the first pass left
        // behind.
        for (Recorder* pkRecorder : apkRecorders)
            pkRecorder->m_fnAction = nullptr;
        Passes({10});
        EXPECT_EQ(c.pcSecondPass, kLog);
    }
}

TEST_F(GUITimerTest, DestroyedAnimatablesLeaveNoEntry)
{
    std::string kLog;
    // Registered before the killer; since entries go to the front, the killer is visited first.
    Recorder* pkVictim = new Recorder("v", &kLog);
    Recorder kKiller("k", &kLog);
    m_kTimer.AddAnimationCallback(10, pkVictim);
    m_kTimer.AddAnimationCallback(10, &kKiller);
    // The killer is visited first and destroys the victim before its turn.
    kKiller.m_fnAction = [&pkVictim]
    {
        // The log staying "k" shows that deleting a registered animatable unhooks it before its
        // turn in the same walk.
        delete pkVictim;
        pkVictim = nullptr;
    };
    Passes({10});
    EXPECT_EQ("k", kLog);
    EXPECT_EQ(nullptr, pkVictim);

    {
        Recorder kShortLived("s", &kLog);
        // An interval-0 entry would make idle 0. Once kShortLived goes out of scope, idle is 10,
        // from kKiller's re-armed entry alone.
        m_kTimer.AddAnimationCallback(0, &kShortLived);
        EXPECT_TRUE(kShortLived.IsAnimating());
    }
    EXPECT_EQ(10u, m_kTimer.GetIdleTime());
}

TEST(GUITimer, TheRegistryCreatesTheTimerOnDemandOnly)
{
    CGUIComponentManager& kRegistry = CGUIComponentManager::GetInstance();
    // False here because every fixture test deletes the instance when it ends.
    EXPECT_FALSE(kRegistry.HasTimer());
    CGUITimer& kTimer = kRegistry.GetTimer();
    EXPECT_TRUE(kRegistry.HasTimer());
    EXPECT_EQ(&kTimer, &kRegistry.GetTimer());
    kRegistry.DeleteTimer();
    // A second DeleteTimer with no timer left must be harmless.
    kRegistry.DeleteTimer();
    EXPECT_FALSE(kRegistry.HasTimer());

    // Animatables that outlive the timer do not bring it back.
    {
        Recorder kAnimatable("a", nullptr);
        kRegistry.GetTimer().AddAnimationCallback(10, &kAnimatable);
        // Deleting the timer must mark its animatables as not animating. The Recorder's
        // destruction afterwards must not recreate the timer.
        CGUITimer::DeleteInstance();
        EXPECT_FALSE(kRegistry.HasTimer());
        EXPECT_FALSE(kAnimatable.IsAnimating());
    }
    EXPECT_FALSE(kRegistry.HasTimer());
}
