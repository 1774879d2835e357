#ifndef IDLE_DRIVEN_RUN_H
#define IDLE_DRIVEN_RUN_H

#include "Include/Core/Utils/SharedPtr.h"
#include "core/GUICommand.h"
#include "core/GUICommandHandler.h"
#include "core/GUIComponentManager.h"
#include "platform/board/BoardOS.h"
#include "tests/support/StagedImage.h"
#include "tests/support/TestClock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>

// Hands a command to the GUI task's queue; false when no command handler is there.
inline bool QueueOnGUITask(CGUICommand* pkCommand)
{
    NSmartPtr::SharedPtr<CGUICommand> pkShared(pkCommand);
    CGUIComponentManager::CommandHandlerHold kHandler;
    return kHandler.Get() && kHandler.Get()->Execute(pkShared);
}

// Runs the system's start-up on a task of its own over the board's resource image, on
// the idle-driven test clock from tick 0. The clock moves only while every task is
// blocked, and only then is fnAtIdle called with the tick, so every frame, touch and
// timer happens at the same tick on any machine. The run ends when the GUI task has
// returned, so something must make it quit. False, with a test failure, when the
// tasks did not block or waited for nothing the clock brings.
inline bool RunOnIdleDrivenClock(const std::function<void(TickType_t)>& fnAtIdle)
{
    const int32_t iTasksBefore = R_OS_GetNumberOfTasks();
    bool bEnded = true;
    {
        TestClock kClock(0);
        kClock.DriveByIdle();
        std::atomic<bool> bDone(false);
        if (!R_OS_CreateTask("Korvel", StartKorvelTask, &bDone, 0x8000, 1))
        {
            ADD_FAILURE() << "no GUI task";
            return false;
        }
        while (!bDone)
        {
            if (!kClock.WaitForIdle())
            {
                ADD_FAILURE() << "the GUI task did not block, at tick " << kClock.Now();
                bEnded = false;
                break;
            }
            fnAtIdle(kClock.Now());
            if (!kClock.AdvanceWhenIdle() && !bDone)
            {
                ADD_FAILURE() << "the GUI task waits for nothing the clock brings, at tick " << kClock.Now();
                bEnded = false;
                break;
            }
        }
        while (R_OS_GetNumberOfTasks() > iTasksBefore)
            std::this_thread::yield();
    }
    return bEnded;
}

#endif
