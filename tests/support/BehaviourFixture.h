#ifndef BEHAVIOUR_FIXTURE_H
#define BEHAVIOUR_FIXTURE_H

#include "core/GUIEventHandler.h"
#include "core/GUIMouseEvent.h"
#include "core/GUITimer.h"
#include "tests/support/CommandFixture.h"

#include <memory>

// The command fixture's root, factories and test clock, with the input path: a
// finger goes down and up through the event handler, and time passes in steps
// in which the timers run and the handler sees the idle pass that lets a long
// click fire.
class BehaviourTest : public CommandTest
{
protected:
    static CGUIEventHandler& Handler() { return CGUIComponentManager::GetInstance().GetEventHandler(); }

    static void Pointer(unsigned int uiType, int iX, int iY)
    {
        CGUIMouseEvent kEvent(uiType, iX, iY, uiType != EVENT_LEFT_BUTTON_UP, false, 0, 0.0f);
        Handler().HandleEvent(&kEvent);
    }
    static void Down(int iX, int iY) { Pointer(EVENT_LEFT_BUTTON_DOWN, iX, iY); }
    static void Up(int iX, int iY) { Pointer(EVENT_LEFT_BUTTON_UP, iX, iY); }

    // Lets uiMs pass in steps of uiStep: each step moves the clock, runs the due
    // timers, the idle pass of the event handler and the queued commands.
    void Pass(unsigned int uiMs, unsigned int uiStep = 10)
    {
        for (unsigned int uiDone = 0; uiDone < uiMs; uiDone += uiStep)
        {
            m_kClock.Advance(uiStep);
            CGUIComponentManager::GetInstance().GetTimer().Process();
            Handler().HandleEvent(nullptr);
            Run();
        }
    }

    // One behaviour record from the reader, which must be read to its end.
    static std::unique_ptr<CGUIBehaviourDecorator> LoadBehaviour(MemoryStreamReader& kReader)
    {
        std::unique_ptr<CGUIBehaviourDecorator> pkBehaviour(Factories().LoadBehaviourFromStream());
        EXPECT_EQ(0u, kReader.GetRemaining());
        return pkBehaviour;
    }
};

#endif
