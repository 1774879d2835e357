/*
 * Owns the statistics counters. The constructor makes LIST_COUNT empty lists and the "FPS" frame
 * counter, and AddCounter appends counters at a list's tail. Shutdown deletes every node with its
 * counter, then each list and the frame counter, and nulls every pointer. A second Shutdown, such
 * as the one the destructor runs, therefore deletes nothing again.
 */
#include "comps/eC/code/eDBG_Statistic.h"

#include "comps/eC/code/eDBG_PerfCounterH.h"

eDBG_Statistic* g_pkStatistic = nullptr;

eDBG_Statistic::eDBG_Statistic()
    : m_bEnabled(true), m_apkLists{}, m_pkFrameCounter(nullptr), m_uiWord1(0), m_uiWord2(0)
{
    for (unsigned int i = 0; i < LIST_COUNT; ++i)
        m_apkLists[i] = new CounterList_t{nullptr, nullptr, nullptr};
    m_pkFrameCounter = new eDBG_PerfCounterH("FPS", 0);
}

eDBG_Statistic::~eDBG_Statistic()
{
    Shutdown();
}

bool eDBG_Statistic::AddCounter(unsigned int uiList, eDBG_StatCounter* pkCounter)
{
    // A null list pointer means Shutdown has run.
    if (uiList >= LIST_COUNT || pkCounter == nullptr || m_apkLists[uiList] == nullptr)
        return false;
    Node_t* pkNode = new Node_t{pkCounter, nullptr};
    if (pkNode == nullptr)
        return false;
    CounterList_t* pkList = m_apkLists[uiList];
    // An empty list has a null tail, so the first node becomes the head as well.
    if (pkList->pkTail != nullptr)
        pkList->pkTail->pkNext = pkNode;
    else
        pkList->pkHead = pkNode;
    pkList->pkTail = pkNode;
    return true;
}

unsigned int eDBG_Statistic::GetCounterCount(unsigned int uiList) const
{
    if (uiList >= LIST_COUNT || m_apkLists[uiList] == nullptr)
        return 0;
    unsigned int uiCount = 0;
    // Walks the list, so the cost grows with the number of counters.
    for (const Node_t* pkNode = m_apkLists[uiList]->pkHead; pkNode != nullptr; pkNode = pkNode->pkNext)
        ++uiCount;
    return uiCount;
}

void eDBG_Statistic::Shutdown()
{
    for (unsigned int i = 0; i < LIST_COUNT; ++i)
    {
        CounterList_t* pkList = m_apkLists[i];
        if (pkList == nullptr)
            continue;
        for (Node_t* pkNode = pkList->pkHead; pkNode != nullptr;)
        {
            Node_t* pkNext = pkNode->pkNext;
            delete pkNode->pkCounter;
            delete pkNode;
            pkNode = pkNext;
        }
        delete pkList;
        m_apkLists[i] = nullptr;
    }
    delete m_pkFrameCounter;
    m_pkFrameCounter = nullptr;
}
