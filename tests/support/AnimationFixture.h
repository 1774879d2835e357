#ifndef ANIMATION_FIXTURE_H
#define ANIMATION_FIXTURE_H

#include "comps/eC/code/GUITrace.h"
#include "core/GUITimer.h"
#include "dynamics/GUIAnimation.h"
#include "dynamics/GUIAnimationHandler.h"
#include "dynamics/GUIAnimationObserver.h"
#include "resources/GUIFactoryManager.h"
#include "resources/GUIResourceFileHandler.h"
#include "resources/GUIResourceManager.h"
#include "resources/GUIStandardFactory.h"
#include "tests/support/TestClock.h"
#include "tests/support/TestTree.h"

#include <string>
#include <vector>

// Writes "<name> <status>" for every report, e.g. "A stopped".
class RecordingAnimationObserver : public CGUIAnimationObserver
{
public:
    RecordingAnimationObserver(const char* pcName, std::vector<std::string>& kLog) : m_kName(pcName), m_kLog(kLog) {}

    virtual void OnStatusChanged(CGUIAnimation::AnimationStatus_t eStatus, CGUIAnimation*)
    {
        static const char* const apcNames[] = {"started", "?", "stopped", "finished", "deleted"};
        m_kLog.push_back(m_kName + " " + apcNames[eStatus]);
    }

private:
    std::string m_kName;
    std::vector<std::string>& m_kLog;
};

// An animation of no object that records the elapsed times its steps were given.
class RecordingAnimation : public CGUIAnimation
{
public:
    RecordingAnimation(unsigned int uiDuration, unsigned int uiStepTime, bool bDeleteAfterFinish = false)
        : CGUIAnimation(nullptr, uiDuration, uiStepTime, bDeleteAfterFinish)
    {
    }
    virtual void ApplyAnimation(unsigned int uiElapsed) { m_kApplied.push_back(uiElapsed); }

    std::vector<unsigned int> m_kApplied;
};

// A GUI root on the test clock, with the standard factory installed; the root's
// destruction deletes the animation handler and with it every animation.
class AnimationTest : public TreeTest
{
protected:
    void SetUp() override
    {
        TreeTest::SetUp();
        CGUIComponentManager::GetInstance().GetFactoryManager().AddUserFactory(new CGUIStandardFactory, true);
    }

    CGUIAnimationHandler& Handler() { return CGUIComponentManager::GetInstance().GetAnimationHandler(); }

    // Moves the clock on and runs the timer's callbacks once.
    void Step(unsigned int uiMilliseconds)
    {
        m_kClock.Advance(uiMilliseconds);
        CGUIComponentManager::GetInstance().GetTimer().Process();
    }

    TestClock m_kClock;
    std::vector<std::string> m_kLog;
};

// The same with the log on the standard output, where a test reads it, for tests
// that read files: the resource file handler and the resource manager go with
// the test.
class LoggedAnimationTest : public AnimationTest
{
protected:
    void SetUp() override
    {
        AnimationTest::SetUp();
        CGUIComponentManager::GetInstance().GetTrace().CreateStdOutTrace();
    }

    void TearDown() override
    {
        CGUIComponentManager::GetInstance().GetResourceFileHandler().DeInit();
        CGUIResourceManager::DeleteInstance();
        AnimationTest::TearDown();
    }
};

#endif
