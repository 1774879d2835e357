#ifndef GUICOMMANDHANDLER_H
#define GUICOMMANDHANDLER_H

#include "core/GUICommand.h"
#include "Include/Core/Utils/SharedPtr.h"
#include "comps/eC/code/eC_Semaphore.h"
#include "Include/Core/Utils/eC_TListDoubleLinked.h"

// Runs commands on the GUI task. Any task may hand it a command with Execute; the
// main loop calls Process once per pass, which runs the due commands in priority
// order (lower values first, equal ones in the order they came), at most a fixed
// number of them per pass.
//
// Two queues under one lock: the waiting queue, where commands count down their
// delay by the time between passes, and the execution queue of the due ones. A
// command that is not finished after Do stays in the execution queue and runs
// again in every pass that its delay allows; a finished one leaves it, after its
// additional commands have run. The lock is released around each Do, so a
// command may queue further commands or change delays; such changes take effect
// in the next pass, when the queues are merged back and sorted again.
//
// A service of the component manager, created at its first use.
class CGUICommandHandler
{
public:
    // Creates and registers the handler unless one is registered.
    static void CreateInstance();
    // Deletes the registered handler.
    static void DeleteInstance();

    ~CGUICommandHandler();

    // Queues the command; callable from any task, and the one way other tasks
    // reach the GUI task. The command keeps its delay. Wakes the main loop from its
    // wait. False for a null command or when it could not be queued.
    bool Execute(const NSmartPtr::SharedPtr<CGUICommand>& pkCommand);

    // Stores the command's delay under the queue lock and has the queues sorted
    // again. Nothing changes when the lock cannot be taken.
    void SetTimeUntilNextExecution(CGUICommand* pkCommand, unsigned int uiTime);

    // The smallest delay of all queued commands, at most 1000 ms; 1000 when the
    // lock cannot be taken.
    unsigned int GetIdleTime();

    // One pass: counts delays down, runs what is due. GUI task only. A command that
    // throws counts as finished; the exception stays here.
    void Process();

    // Drops every queued command.
    void DeInit();

    // A copy of the commands not yet run, the ones due first; empty when the lock
    // cannot be taken.
    eC_TListDoubleLinked<NSmartPtr::SharedPtr<CGUICommand>> GetQueuedCommands();

private:
    typedef NSmartPtr::SharedPtr<CGUICommand> CommandPtr_t;
    typedef eC_TListDoubleLinked<CommandPtr_t> Queue_t;

    enum
    {
        // A bound on the work of one pass; due commands beyond it wait, sorted,
        // for the following passes.
        MAX_EXECUTION_QUEUE_SIZE = 100,
        MAX_IDLE_TIME = 1000
    };

    CGUICommandHandler();

    // With the lock held: merges and sorts the queues if they changed, then moves
    // the due commands in order to the execution queue, up to its bound.
    void SortQueuesAndMoveCommands();

    // The order of the sort: the stable merge takes a later command first only
    // when it strictly belongs before the earlier one.
    static bool RunsBefore(CommandPtr_t pkLeft, CommandPtr_t pkRight);

    CGUICommandHandler(const CGUICommandHandler&);
    CGUICommandHandler& operator=(const CGUICommandHandler&);

    unsigned int m_uiMaxExecutionQueueSize;
    // Execute refuses null, so neither queue ever holds one.
    Queue_t m_kWaitingQueue;
    Queue_t m_kExecutionQueue;
    unsigned int m_uiLastProcessTime;
    eC_Semaphore m_kQueueSemaphore;
    bool m_bResortQueues;
};

#endif
