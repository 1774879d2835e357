#include "core/GUICommandHandler.h"

#include "Include/Core/Control/GUI.h"

#include "core/GUIComponentManager.h"
#include "core/GUIInputMedia.h"
#include "core/GUITimer.h"
#include "comps/eC/code/GUITrace.h"

void CGUICommandHandler::CreateInstance()
{
    CGUIComponentManager& kRegistry = CGUIComponentManager::GetInstance();
    if (kRegistry.HasCommandHandler())
        return;
    CGUICommandHandler* pkHandler = new CGUICommandHandler;
    if (pkHandler)
        kRegistry.SetCommandHandler(pkHandler);
}

void CGUICommandHandler::DeleteInstance()
{
    CGUIComponentManager::GetInstance().DeleteCommandHandler();
}

CGUICommandHandler::CGUICommandHandler()
    : m_uiMaxExecutionQueueSize(MAX_EXECUTION_QUEUE_SIZE),
      m_uiLastProcessTime(CGUIComponentManager::GetInstance().GetTimer().GetTime()),
      m_bResortQueues(false)
{
    // Without the lock every entry refuses to work, and Execute says so.
    m_kQueueSemaphore.Create("QueueSemaphore");
}

CGUICommandHandler::~CGUICommandHandler() {}

bool CGUICommandHandler::Execute(const NSmartPtr::SharedPtr<CGUICommand>& pkCommand)
{
    if (!pkCommand)
        return false;
    if (!m_kQueueSemaphore.Enter(eC_Semaphore::WAIT_FOREVER))
    {
        CGUITrace::LogError(
            "CGUICommandHandler::Execute: Could not enter QueueSemaphore. Command was NOT added to "
            "queue!\n");
        return false;
    }
    const bool bQueued = m_kWaitingQueue.AddAtEnd(pkCommand);
    if (bQueued)
        m_bResortQueues = true;
    m_kQueueSemaphore.Leave();
    if (!bQueued)
    {
        CGUITrace::LogError(
            "CGUICommandHandler::Execute: Out of memory. Command was NOT added to queue!\n");
        return false;
    }

    // Ends the main loop's wait for input, so that the command runs in the next
    // pass. Outside the loop nothing waits: the first pass takes whatever was
    // queued before it, and a stop flag left standing would cut its first wait
    // short. The caller may be another task while the GUI task installs or deletes
    // the input media, hence the hold.
    if (!CGUI::ms_bRunning)
        return true;
    CGUIComponentManager::InputMediaHold kInputMedia;
    if (kInputMedia.Get())
        kInputMedia.Get()->StopIdle();
    return true;
}

void CGUICommandHandler::SetTimeUntilNextExecution(CGUICommand* pkCommand, unsigned int uiTime)
{
    if (!pkCommand)
        return;
    if (!m_kQueueSemaphore.Enter(eC_Semaphore::WAIT_FOREVER))
        return;
    pkCommand->m_uiTimeUntilNextExecution = uiTime;
    m_bResortQueues = true;
    m_kQueueSemaphore.Leave();
}

unsigned int CGUICommandHandler::GetIdleTime()
{
    if (!m_kQueueSemaphore.Enter(eC_Semaphore::WAIT_FOREVER))
        return MAX_IDLE_TIME;
    unsigned int uiIdle = MAX_IDLE_TIME;
    const Queue_t* apkQueues[] = {&m_kWaitingQueue, &m_kExecutionQueue};
    for (const Queue_t* pkQueue : apkQueues)
    {
        for (Queue_t::Node* pkNode = pkQueue->GetFirstNode(); pkNode; pkNode = pkNode->pNext)
        {
            if (pkNode->value->m_uiTimeUntilNextExecution < uiIdle)
                uiIdle = pkNode->value->m_uiTimeUntilNextExecution;
        }
    }
    m_kQueueSemaphore.Leave();
    return uiIdle;
}

bool CGUICommandHandler::RunsBefore(CommandPtr_t pkLeft, CommandPtr_t pkRight)
{
    return !CGUICommand::PriorityGreater(pkLeft, pkRight) &&
           !CGUICommand::PriorityEqual(pkLeft, pkRight);
}

void CGUICommandHandler::SortQueuesAndMoveCommands()
{
    if (m_bResortQueues)
    {
        // The commands still in the execution queue go back in front of the waiting
        // ones, in their order, and are sorted in with the rest. Out of memory, the
        // rest stays where it is rather than being lost.
        bool bMerged = true;
        while (Queue_t::Node* pkLast = m_kExecutionQueue.GetLastNode())
        {
            if (!m_kWaitingQueue.Add(pkLast->value))
            {
                bMerged = false;
                break;
            }
            m_kExecutionQueue.Remove(pkLast);
        }
        // Stable: of two commands with equal priority the earlier one stays first.
        // A sort that could not run is tried again in the next pass.
        if (m_kWaitingQueue.Sort(false, &RunsBefore) && bMerged)
            m_bResortQueues = false;
    }

    Queue_t::Node* pkNode = m_kWaitingQueue.GetFirstNode();
    while (pkNode && m_kExecutionQueue.GetQuantity() < m_uiMaxExecutionQueueSize)
    {
        Queue_t::Node* pkNext = pkNode->pNext;
        if (pkNode->value->m_uiTimeUntilNextExecution == 0)
        {
            if (!m_kExecutionQueue.AddAtEnd(pkNode->value))
                break;
            m_kWaitingQueue.Remove(pkNode);
        }
        pkNode = pkNext;
    }
}

void CGUICommandHandler::Process()
{
    if (!m_kQueueSemaphore.Enter(eC_Semaphore::WAIT_FOREVER))
        return;

    const unsigned int uiNow = CGUIComponentManager::GetInstance().GetTimer().GetTime();
    const unsigned int uiElapsed = uiNow - m_uiLastProcessTime;
    m_uiLastProcessTime = uiNow;

    if (m_kWaitingQueue.IsEmpty() && m_kExecutionQueue.IsEmpty())
    {
        m_kQueueSemaphore.Leave();
        return;
    }

    SortQueuesAndMoveCommands();

    // Commands that reach 0 here move to the execution queue in the next pass.
    for (Queue_t::Node* pkNode = m_kWaitingQueue.GetFirstNode(); pkNode; pkNode = pkNode->pNext)
    {
        unsigned int& uiTime = pkNode->value->m_uiTimeUntilNextExecution;
        uiTime = uiElapsed >= uiTime ? 0 : uiTime - uiElapsed;
    }

    for (Queue_t::SafeIterator kIter = m_kExecutionQueue.GetBeginSafe(); kIter.IsInsideList();
         ++kIter)
    {
        CGUICommand* pkCommand = kIter->get();
        if (uiElapsed < pkCommand->m_uiTimeUntilNextExecution)
        {
            pkCommand->m_uiTimeUntilNextExecution -= uiElapsed;
            continue;
        }
        pkCommand->m_uiTimeUntilNextExecution = 0;
        {
            // Held while the lock is free: whatever happens to the queues meanwhile
            // (DeInit included), the running command stays alive.
            const CommandPtr_t pkRunning(*kIter);
            m_kQueueSemaphore.Leave();
            try
            {
                pkRunning->Do();
                if (pkRunning->IsFinished())
                    pkRunning->ExecuteAdditionalCmds();
            }
            catch (...)
            {
                // A failing command must not stop the GUI: it counts as done and
                // leaves the queue at the end of the pass.
                pkRunning->SetFinished(true);
            }
        }
        if (!m_kQueueSemaphore.Enter(eC_Semaphore::WAIT_FOREVER))
            return;
    }

    Queue_t::Node* pkNode = m_kExecutionQueue.GetFirstNode();
    while (pkNode)
    {
        Queue_t::Node* pkNext = pkNode->pNext;
        if (pkNode->value->IsFinished())
            m_kExecutionQueue.Remove(pkNode);
        pkNode = pkNext;
    }

    m_kQueueSemaphore.Leave();
}

void CGUICommandHandler::DeInit()
{
    if (!m_kQueueSemaphore.Enter(eC_Semaphore::WAIT_FOREVER))
        return;
    m_kWaitingQueue.RemoveAll();
    m_kExecutionQueue.RemoveAll();
    m_kQueueSemaphore.Leave();
}

eC_TListDoubleLinked<NSmartPtr::SharedPtr<CGUICommand>> CGUICommandHandler::GetQueuedCommands()
{
    Queue_t kCommands;
    if (!m_kQueueSemaphore.Enter(eC_Semaphore::WAIT_FOREVER))
        return kCommands;
    for (const Queue_t* pkQueue : {&m_kExecutionQueue, &m_kWaitingQueue})
    {
        for (Queue_t::Node* pkNode = pkQueue->GetFirstNode(); pkNode; pkNode = pkNode->pNext)
            kCommands.AddAtEnd(pkNode->value);
    }
    m_kQueueSemaphore.Leave();
    return kCommands;
}

void CGUIComponentManager::SetCommandHandler(CGUICommandHandler* pkCommandHandler)
{
    Store(ENTRY_COMMANDHANDLER, pkCommandHandler, &DeleteAs<CGUICommandHandler>);
}

CGUICommandHandler& CGUIComponentManager::GetCommandHandler()
{
    if (!HasCommandHandler())
        CGUICommandHandler::CreateInstance();
    return *static_cast<CGUICommandHandler*>(Require(
        ENTRY_COMMANDHANDLER, "CGUIComponentManager::GetCommandHandler: Could not create the command "
                              "handler.\n"));
}
