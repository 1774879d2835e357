#include "resources/DataPoolEntry.h"

#include "comps/eC/code/GUITextIntake.h"
#include "comps/eC/code/GUITrace.h"
#include "resources/DataPoolConnector.h"
#include "resources/GUIDataPool.h"
#include "comps/eC/code/GUIException.h"
#include "Include/Core/Utils/eC_TSafeIterator.h"

CDataPoolEntry::CDataPoolEntry()
    : m_uiQuantityX(1), m_uiQuantityY(1), m_kValues(1), m_eID(0), m_uiDeliveredPass(0), m_bGiven(false)
{
}

CDataPoolEntry::~CDataPoolEntry() {}

void CDataPoolEntry::OnNotification(const CGUIValue& kValue, const CGUIObject*, unsigned int uiX, unsigned int uiY)
{
    CGUIDataPool::SetLocked(*this, kValue, uiX, uiY);
}

CGUIValue& CDataPoolEntry::Get(unsigned int uiX, unsigned int uiY)
{
    const unsigned long long ullIndex = uiX + static_cast<unsigned long long>(m_uiQuantityX) * uiY;
    return ullIndex < m_kValues.GetQuantity() ? m_kValues[static_cast<unsigned int>(ullIndex)] : m_kValues[0];
}

void CDataPoolEntry::Set(const CGUIValue& kValue, unsigned int uiX, unsigned int uiY)
{
    if (Store(kValue, uiX, uiY) == STORE_REFUSED)
        LogRefused("CDataPoolEntry::Set", m_eID, kValue, Get(uiX, uiY).IsTextLost());
}

CDataPoolEntry::Store_t CDataPoolEntry::Store(const CGUIValue& kValue, unsigned int uiX, unsigned int uiY)
{
    const unsigned long long ullIndex = uiX + static_cast<unsigned long long>(m_uiQuantityX) * uiY;
    const bool bInside = ullIndex < m_kValues.GetQuantity();
    // Compared in place: a copy of a long text may not find room.
    const CGUIValue& kOld = Get(uiX, uiY);
    // Another kind counts as a change even where a conversion would compare equal.
    if (kOld.GetType() == kValue.GetType() && !(kOld != kValue))
    {
        m_bGiven = m_bGiven || bInside;
        return STORE_UNCHANGED;
    }
    if (!bInside)
        return STORE_UNCHANGED;
    // A text leaves the heap's reserve free, as every owner's does: an entry
    // written by a binding or the application must not take the room of the
    // next dialog.
    if (!m_kValues[static_cast<unsigned int>(ullIndex)].CopyFitting(kValue))
        return STORE_REFUSED;
    m_bGiven = true;
    CGUIDataPool::AddToNotificationQueue(*this);
    return STORE_CHANGED;
}

void CDataPoolEntry::HoldNoneUnlessGiven()
{
    if (m_bGiven)
        return;
    for (unsigned int i = 0; i < m_kValues.GetQuantity(); ++i)
        m_kValues[i].MakeLost(0);
}

void CDataPoolEntry::LogRefused(const char* pcCaller, DataPoolResource_t eID, const CGUIValue& kValue, bool bNone)
{
    const unsigned int uiLength = kValue.IsTextLost() ? kValue.GetLostTextLength() : kValue.GetTextLengthBound();
    CGUITextIntake::Refuse(pcCaller, uiLength, nullptr, "entry %d %s.\n", static_cast<int>(eID),
                           bNone ? "has no value" : "keeps its value");
}

CDataPoolEntry& CDataPoolEntry::operator=(const CDataPoolEntry& kOther)
{
    if (this == &kOther)
        return *this;
    m_eID = kOther.m_eID;
    const eC_TListDoubleLinked<CGUIObserver*>& kObservers = kOther.GetObservers();
    for (ListNode<CGUIObserver*>* pkNode = kObservers.GetFirstNode(); pkNode; pkNode = pkNode->pNext)
        AddObserver(pkNode->value);
    const eC_TListDoubleLinked<CGUISubject*>& kSubjects = kOther.GetSubjects();
    for (ListNode<CGUISubject*>* pkNode = kSubjects.GetFirstNode(); pkNode; pkNode = pkNode->pNext)
        pkNode->value->AddObserver(this);
    return *this;
}

void CDataPoolEntry::SetQuantity(unsigned int uiX, unsigned int uiY, const bool& bKeepValues)
{
    if (uiX == 0 || uiY == 0)
    {
        CGUITrace::LogError("DataPoolEntry::SetMaxSize: Minimum dimension is at least 1/1. Ignored. \n");
        return;
    }
    if (uiX == m_uiQuantityX && uiY == m_uiQuantityY)
        return;
    const unsigned long long ullCount = static_cast<unsigned long long>(uiX) * uiY;
    if (ullCount > 0xFFFFFFFFull)
        throw CGUIException();
    const unsigned int uiCount = static_cast<unsigned int>(ullCount);

    // The kept values move, in and out of the fresh cells: a copy of a text could
    // find no room.
    eC_TArray<CGUIValue> kFresh;
    const unsigned int uiRows = uiY < m_uiQuantityY ? uiY : m_uiQuantityY;
    const unsigned int uiColumns = uiX < m_uiQuantityX ? uiX : m_uiQuantityX;
    const auto MoveKept = [&]() {
        for (unsigned int y = 0; y < uiRows; ++y)
            for (unsigned int x = 0; x < uiColumns; ++x)
                kFresh[x + uiX * y].Swap(m_kValues[x + m_uiQuantityX * y]);
    };
    if (bKeepValues)
    {
        if (!kFresh.SetQuantity(uiCount, false))
            throw CGUIException();
        MoveKept();
    }
    // The array is resized first: when that fails the entry keeps its old shape
    // and its values.
    const bool bMadeAnew = uiCount != m_kValues.GetQuantity() && !bKeepValues;
    if (!m_kValues.SetQuantity(uiCount, false))
    {
        if (bKeepValues)
            MoveKept();
        throw CGUIException();
    }
    m_uiQuantityX = uiX;
    m_uiQuantityY = uiY;
    m_bGiven = m_bGiven && !bMadeAnew;
    if (bKeepValues)
        for (unsigned int i = 0; i < uiCount; ++i)
            m_kValues[i].Swap(kFresh[i]);
}

void CDataPoolEntry::NotifyDataPoolConnectors()
{
    // A connector may be unbound while others are notified (its object deleted):
    // the safe iterator passes over it.
    eC_TListDoubleLinked<CGUIObserver*>& kObservers = GetObserverList();
    for (eC_TSafeIterator<CGUIObserver*> kIter = kObservers.GetBeginSafe(); kIter.GetNode(); ++kIter)
        if (CDataPoolConnector* pkConnector = dynamic_cast<CDataPoolConnector*>(kIter.GetNode()->value))
            pkConnector->OnNotification(*this);
}
