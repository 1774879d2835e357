#include "resources/GUIDataPool.h"

#include "comps/eC/code/GUIException.h"
#include "comps/eC/code/GUITextIntake.h"
#include "comps/eC/code/GUITrace.h"
#include "comps/eC/code/eC_Memory.h"
#include "core/GUIComponentManager.h"
#include "core/GUIInputMedia.h"
#include "Include/Core/Control/GUI.h"
#include "Include/Core/Utils/eC_TSafeIterator.h"
#include "resources/DataPoolConnector.h"
#include "resources/DataPoolEntry.h"
#include "resources/GUIResourceFileHandler.h"
#include "resources/GUIResourceManager.h"
#include "resources/GUIStreamReader.h"

#include <climits>
#include <new>

eC_TArray<CDataPoolEntry*> CGUIDataPool::ms_kDataPool;
eC_TListDoubleLinked<CGUIDataPool::DataRegistryElement> CGUIDataPool::ms_kDataRegistry;
eC_TIntIndex<ListNode<CGUIDataPool::DataRegistryElement>*> CGUIDataPool::ms_kRegistryIndex;
eC_TListDoubleLinked<CDataPoolEntry*> CGUIDataPool::ms_kPendingNotifications;
eC_Semaphore CGUIDataPool::ms_kDataPoolSema;
eC_Semaphore CGUIDataPool::ms_kNotificationQueueSema;
std::atomic<unsigned int> CGUIDataPool::ms_uiPendingCount(0);
unsigned int CGUIDataPool::ms_uiDeliveryPass = 0;

namespace
{
const char cacReadMethod[] = "CGUIDataPool::ReadDataPoolFromFile";

// Holds a semaphore for a scope, so that no exception leaves it taken.
class SemaphoreHold
{
public:
    explicit SemaphoreHold(eC_Semaphore& kSemaphore) : m_kSemaphore(kSemaphore), m_bHeld(kSemaphore.Enter()) {}
    ~SemaphoreHold() { Release(); }
    bool IsHeld() const { return m_bHeld; }
    void Release()
    {
        if (m_bHeld)
            m_kSemaphore.Leave();
        m_bHeld = false;
    }
    bool Take()
    {
        if (!m_bHeld)
            m_bHeld = m_kSemaphore.Enter();
        return m_bHeld;
    }

    SemaphoreHold(const SemaphoreHold&) = delete;
    SemaphoreHold& operator=(const SemaphoreHold&) = delete;

private:
    eC_Semaphore& m_kSemaphore;
    bool m_bHeld;
};

[[noreturn]] void RefuseFile(const eC_String& kName, const eC_String& kText)
{
    CGUITrace::LogError(cacReadMethod, kText);
    throw CGUIStreamingException(kName, CGUIStreamReader::GetInstance().GetCurrentLine(), "", "");
}

// Names the entry and what it holds now, as the pool's other refusals do: its
// value, or none when it never had one.
void RefuseMatrix(DataPoolResource_t eID, unsigned int uiRows, unsigned int uiColumns, bool bNone)
{
    CGUITextIntake::Say(cacReadMethod, "Matrix of %u x %u values does not fit into the free memory; entry %d %s.\n",
                        uiRows, uiColumns, static_cast<int>(eID), bNone ? "has no value" : "keeps its value");
}

// Reads a value record whose text, when the reader cannot make it, the pool
// refuses itself, naming the entry and the value's place: the reader's line
// would name neither, and a second line would say the one cause twice.
void ReadValue(CGUIValue& kValue)
{
    CGUITextIntake::Probe kQuiet;
    kValue.ReadFromStream();
}

// The length of a text refused, whether the reader lost it or the pool.
unsigned int RefusedLength(const CGUIValue& kValue)
{
    return kValue.IsTextLost() ? kValue.GetLostTextLength() : kValue.GetTextLengthBound();
}

// Reads past the next value records without keeping them (their texts are not
// even made). The count was weighed against the bytes left in the file, and the
// reading stops where the file ends all the same: the binary reader reads on
// there without complaint.
void PassOverValues(unsigned long long ullCount)
{
    CGUIStreamReader& kReader = CGUIStreamReader::GetInstance();
    CGUIStreamReader::StringsPassedOver kPassing(kReader);
    for (; ullCount > 0 && kReader.GetRemainingBytes() > 0; --ullCount)
    {
        CGUIValue kValue;
        kValue.ReadFromStream();
    }
}
}  // namespace

void CGUIDataPool::Init()
{
    ms_kDataPoolSema.Create("DataPoolSema");
    ms_kNotificationQueueSema.Create("DataPoolNotificationSema");
    Clear();
}

void CGUIDataPool::DeInit()
{
    SemaphoreHold kPool(ms_kDataPoolSema);
    if (!kPool.IsHeld())
        return;
    ClearRegistry();
    {
        SemaphoreHold kQueue(ms_kNotificationQueueSema);
        for (unsigned int i = 0; i < ms_kDataPool.GetQuantity(); ++i)
            RemovePending(ms_kDataPool[i]);
        UpdatePendingCount();
    }
    for (unsigned int i = 0; i < ms_kDataPool.GetQuantity(); ++i)
        delete ms_kDataPool[i];
    ms_kDataPool.SetQuantity(0, false);
}

void CGUIDataPool::Clear()
{
    {
        SemaphoreHold kPool(ms_kDataPoolSema);
        if (kPool.IsHeld())
        {
            ClearRegistry();
            SemaphoreHold kQueue(ms_kNotificationQueueSema);
            ms_kPendingNotifications.RemoveAll();
            UpdatePendingCount();
        }
    }
    SetNOFDataPoolResources(cuiNOFDataPoolResources);
}

void CGUIDataPool::SetNOFDataPoolResources(unsigned int uiNOF)
{
    SemaphoreHold kPool(ms_kDataPoolSema);
    if (!kPool.IsHeld())
        return;
    const unsigned int uiOld = ms_kDataPool.GetQuantity();
    if (uiNOF == uiOld)
        return;
    // A size from a file may be far beyond the heap: it is refused before the
    // table and its entries are allocated, counting every block each of them
    // takes (the entry, its value array) beside the new table.
    if (uiNOF > uiOld && !eC_FitsFreeMemory(uiNOF - uiOld, EntryCost(),
                                            eC_GetBlockCost(static_cast<unsigned long long>(uiNOF) *
                                                            sizeof(CDataPoolEntry*))))
        RefuseTableSize(uiNOF);
    // A deleted entry must not stay queued: another task may have written to it
    // since the list was last emptied.
    {
        SemaphoreHold kQueue(ms_kNotificationQueueSema);
        for (unsigned int i = uiNOF; i < uiOld; ++i)
            RemovePending(ms_kDataPool[i]);
        UpdatePendingCount();
    }
    for (unsigned int i = uiNOF; i < uiOld; ++i)
    {
        delete ms_kDataPool[i];
        ms_kDataPool[i] = nullptr;
    }
    // When the table cannot change, it keeps its old length, the deleted entries
    // leaving gaps; entries not made are gaps too. Every operation passes over gaps.
    if (!ms_kDataPool.SetQuantity(uiNOF, true))
        RefuseTableSize(uiNOF);
    for (unsigned int i = uiOld; i < uiNOF; ++i)
        ms_kDataPool[i] = nullptr;
    for (unsigned int i = uiOld; i < uiNOF; ++i)
    {
        CDataPoolEntry* pkEntry = new (std::nothrow) CDataPoolEntry;
        if (!pkEntry || pkEntry->m_kValues.GetQuantity() != 1)
        {
            // The entries made so far go again, so that the heap has room for the
            // refusal and what follows it.
            delete pkEntry;
            for (unsigned int j = uiOld; j < i; ++j)
            {
                delete ms_kDataPool[j];
                ms_kDataPool[j] = nullptr;
            }
            ms_kDataPool.SetQuantity(uiOld, true);
            RefuseTableSize(uiNOF);
        }
        pkEntry->SetID(static_cast<DataPoolResource_t>(i));
        ms_kDataPool[i] = pkEntry;
    }
}

unsigned long long CGUIDataPool::EntryCost()
{
    // The entry and its one default value, an array with its count in front.
    return eC_GetBlockCost(sizeof(CDataPoolEntry)) + eC_GetBlockCost(sizeof(size_t) + sizeof(CGUIValue));
}

void CGUIDataPool::RefuseTableSize(unsigned int uiNOF)
{
    CGUITextIntake::Say("CGUIDataPool::SetNOFDataPoolResources", "Could not allocate %u entries.\n", uiNOF);
    throw CGUIException();
}

unsigned int CGUIDataPool::GetNOFDataPoolResources()
{
    SemaphoreHold kPool(ms_kDataPoolSema);
    return kPool.IsHeld() ? ms_kDataPool.GetQuantity() : 0;
}

CDataPoolEntry* CGUIDataPool::FindEntry(DataPoolResource_t eID)
{
    const unsigned int uiIndex = static_cast<unsigned int>(eID);
    return uiIndex < ms_kDataPool.GetQuantity() ? ms_kDataPool[uiIndex] : nullptr;
}

CDataPoolEntry* CGUIDataPool::GetEntry(DataPoolResource_t eID)
{
    SemaphoreHold kPool(ms_kDataPoolSema);
    return kPool.IsHeld() ? FindEntry(eID) : nullptr;
}

void CGUIDataPool::Set(DataPoolResource_t eID, const CGUIValue& kValue, unsigned int uiX, unsigned int uiY)
{
    SemaphoreHold kPool(ms_kDataPoolSema);
    if (!kPool.IsHeld())
        return;
    if (CDataPoolEntry* pkEntry = FindEntry(eID))
        pkEntry->Set(kValue, uiX, uiY);
}

void CGUIDataPool::SetLocked(CDataPoolEntry& rkEntry, const CGUIValue& kValue, unsigned int uiX, unsigned int uiY)
{
    SemaphoreHold kPool(ms_kDataPoolSema);
    if (kPool.IsHeld())
        rkEntry.Set(kValue, uiX, uiY);
}

void CGUIDataPool::Get(DataPoolResource_t eID, CGUIValue& rkValue, unsigned int uiX, unsigned int uiY)
{
    SemaphoreHold kPool(ms_kDataPoolSema);
    CDataPoolEntry* pkEntry = kPool.IsHeld() ? FindEntry(eID) : nullptr;
    if (!pkEntry)
        return;
    const CGUIValue& kCell = pkEntry->Get(uiX, uiY);
    const bool bNone = kCell.IsTextLost();
    rkValue = kCell;
    kPool.Release();
    // A copy that lost the text reads as empty and equals no value, which is said.
    if (rkValue.IsTextLost() && !bNone)
        CGUITextIntake::Refuse("CGUIDataPool::Get", rkValue.GetLostTextLength(), nullptr,
                               "the value read from entry %d has none.\n", static_cast<int>(eID));
}

void CGUIDataPool::Bind(CDataPoolEntry* pkEntry, CDataPoolConnector* pkConnector)
{
    pkEntry->AddObserver(pkConnector);
    pkConnector->AddObserver(pkEntry);
    pkConnector->OnNotification(*pkEntry);
}

void CGUIDataPool::Register(DataPoolResource_t eID, CDataPoolConnector* pkConnector)
{
    if (!pkConnector)
        return;
    SemaphoreHold kPool(ms_kDataPoolSema);
    if (!kPool.IsHeld())
        return;
    CDataPoolEntry* pkEntry = FindEntry(eID);
    kPool.Release();
    if (pkEntry)
        Bind(pkEntry, pkConnector);
}

CGUIDataPool::DataRegistryElement* CGUIDataPool::FindRegistryElement(ObjectHandle_t eObjectID)
{
    ListNode<DataRegistryElement>** ppkNode = ms_kRegistryIndex.Find(eObjectID);
    return ppkNode ? &(*ppkNode)->value : nullptr;
}

void CGUIDataPool::ClearRegistry()
{
    ms_kDataRegistry.RemoveAll();
    ms_kRegistryIndex.RemoveAll();
}

void CGUIDataPool::AutoRegister(DataPoolResource_t eID, ObjectHandle_t eObjectID)
{
    {
        SemaphoreHold kPool(ms_kDataPoolSema);
        if (!kPool.IsHeld())
            return;
        DataRegistryElement* pkElement = FindRegistryElement(eObjectID);
        if (!pkElement)
        {
            DataRegistryElement kElement;
            kElement.eObjectID = eObjectID;
            if (!ms_kDataRegistry.AddAtEnd(kElement))
                throw CGUIException();
            if (!ms_kRegistryIndex.Insert(eObjectID, ms_kDataRegistry.GetLastNode()))
            {
                ms_kDataRegistry.Remove(ms_kDataRegistry.GetLastNode());
                throw CGUIException();
            }
            pkElement = &ms_kDataRegistry.GetLastNode()->value;
        }
        ListNode<DataPoolResource_t>* pkLast = pkElement->kIDs.GetLastNode();
        const bool bNew = !pkLast || (pkElement->bAscending && eID > pkLast->value) ||
                          (pkLast->value != eID && !pkElement->kIDs.Contains(eID));
        if (bNew)
        {
            if (!pkElement->kIDs.AddAtEnd(eID))
                throw CGUIException();
            pkElement->bAscending = pkElement->bAscending && (!pkLast || eID > pkLast->value);
        }
    }
    // ID 0 names no object, so it is recorded but never bound.
    if (!CGUI::ms_pkInstance || eObjectID == 0)
        return;
    if (CGUIObject* pkObject = CGUI::ms_pkInstance->GetObjectByID(eObjectID, false))
        Register(eID, pkObject->GetDataPoolConnector());
}

void CGUIDataPool::NotifyOfCreation(CGUIObject* pkObject)
{
    if (!pkObject || pkObject->GetID() == 0)
        return;
    // The registry changes on the GUI task only, where this runs.
    DataRegistryElement* pkElement = FindRegistryElement(pkObject->GetID());
    if (!pkElement)
        return;
    for (ListNode<DataPoolResource_t>* pkNode = pkElement->kIDs.GetFirstNode(); pkNode; pkNode = pkNode->pNext)
    {
        CDataPoolConnector* pkConnector = pkObject->GetDataPoolConnector();
        if (!pkConnector)
            return;
        SemaphoreHold kPool(ms_kDataPoolSema);
        if (!kPool.IsHeld())
            continue;
        CDataPoolEntry* pkEntry = FindEntry(pkNode->value);
        kPool.Release();
        if (pkEntry)
            Bind(pkEntry, pkConnector);
    }
}

void CGUIDataPool::GetUpdate(CDataPoolConnector* pkConnector)
{
    SemaphoreHold kPool(ms_kDataPoolSema);
    if (!kPool.IsHeld() || !pkConnector)
        return;
    const unsigned int uiSubjects = pkConnector->GetSubjectCount();
    unsigned int uiDelivered = 0;
    for (unsigned int i = 0; i < ms_kDataPool.GetQuantity() && uiDelivered < uiSubjects; ++i)
    {
        CDataPoolEntry* pkEntry = ms_kDataPool[i];
        if (!pkEntry || !pkConnector->HasSubject(pkEntry))
            continue;
        kPool.Release();
        pkConnector->OnNotification(*pkEntry);
        ++uiDelivered;
        if (!kPool.Take())
            return;
    }
}

void CGUIDataPool::RemovePending(CDataPoolEntry* pkEntry)
{
    if (pkEntry)
        ms_kPendingNotifications.Remove(pkEntry);
}

void CGUIDataPool::UpdatePendingCount()
{
    ms_uiPendingCount.store(ms_kPendingNotifications.GetQuantity());
}

void CGUIDataPool::AddToNotificationQueue(CDataPoolEntry& rkEntry)
{
    SemaphoreHold kQueue(ms_kNotificationQueueSema);
    if (!kQueue.IsHeld())
        return;
    if (!ms_kPendingNotifications.Contains(&rkEntry))
    {
        ms_kPendingNotifications.AddAtEnd(&rkEntry);
        UpdatePendingCount();
    }
    if (CGUI::ms_bRunning)
    {
        CGUIComponentManager& kRegistry = CGUIComponentManager::GetInstance();
        if (kRegistry.HasInputMedia())
            kRegistry.GetInputMedia().StopIdle();
    }
}

void CGUIDataPool::ProcessNotifications()
{
    const unsigned int uiPass = ++ms_uiDeliveryPass;
    for (;;)
    {
        CDataPoolEntry* pkEntry = nullptr;
        {
            SemaphoreHold kQueue(ms_kNotificationQueueSema);
            if (!kQueue.IsHeld())
                return;
            // Entries delivered in this pass and changed since wait for the next
            // pass; everything else queued meanwhile is delivered now.
            for (ListNode<CDataPoolEntry*>* pkNode = ms_kPendingNotifications.GetFirstNode(); pkNode;
                 pkNode = pkNode->pNext)
            {
                if (pkNode->value->m_uiDeliveredPass != uiPass)
                {
                    pkEntry = pkNode->value;
                    ms_kPendingNotifications.Remove(pkNode);
                    break;
                }
            }
            UpdatePendingCount();
        }
        if (!pkEntry)
            return;
        pkEntry->m_uiDeliveredPass = uiPass;
        try
        {
            pkEntry->NotifyDataPoolConnectors();
        }
        catch (...)
        {
            // The entry goes back to the head, ahead of those not delivered yet,
            // so that the next pass delivers all of them again.
            SemaphoreHold kQueue(ms_kNotificationQueueSema);
            if (kQueue.IsHeld())
            {
                ms_kPendingNotifications.Remove(pkEntry);
                ms_kPendingNotifications.Add(pkEntry);
                UpdatePendingCount();
            }
            throw;
        }
    }
}

void CGUIDataPool::ReadDataPoolFromFile(const eC_String& kFileName)
{
    CGUIStreamReader& kReader = CGUIStreamReader::GetInstance();
    CGUIComponentManager& kRegistry = CGUIComponentManager::GetInstance();
    // The pool's file has no prefix.
    eC_String kName;
    kRegistry.GetResourceManager().MakeFileName(kFileName, nullptr, kName);
    Clear();

    CGUIResourceFileHandler& kFiles = kRegistry.GetResourceFileHandler();
    eC_File* pkFile = kFiles.Open(kName, CGUIResourceFileHandler::BUFFERING_SOURCE_DEFAULT);
    try
    {
        if (!pkFile)
        {
            CGUITextIntake::SayNamed(cacReadMethod, "Could not load file '", kName, "'.\n");
            throw CGUIException();
        }
        kReader.SetStreamingFile(pkFile);
        ReadRecords(kName);
    }
    catch (CGUIStreamingException& e)
    {
        kReader.ResetStreamingFile();
        if (pkFile)
            kFiles.Close(pkFile);
        e.SetFileName(kName);
        e.Say(cacReadMethod, "Caught a streaming exception. ");
        return;
    }
    catch (...)
    {
        kReader.ResetStreamingFile();
        if (pkFile)
            kFiles.Close(pkFile);
        CGUITrace::LogError(cacReadMethod, "Error while reading DataPool from file.\n");
        throw;
    }
    kReader.ResetStreamingFile();
    kFiles.Close(pkFile);
}

void CGUIDataPool::HoldNoneUnlessGiven(DataPoolResource_t eID)
{
    SemaphoreHold kPool(ms_kDataPoolSema);
    if (CDataPoolEntry* pkEntry = kPool.IsHeld() ? FindEntry(eID) : nullptr)
        pkEntry->HoldNoneUnlessGiven();
}

bool CGUIDataPool::HoldsNone(DataPoolResource_t eID, unsigned int uiX, unsigned int uiY)
{
    SemaphoreHold kPool(ms_kDataPoolSema);
    CDataPoolEntry* pkEntry = kPool.IsHeld() ? FindEntry(eID) : nullptr;
    return pkEntry && pkEntry->Get(uiX, uiY).IsTextLost();
}

bool CGUIDataPool::StoreReadValue(DataPoolResource_t eID, const CGUIValue& kValue, unsigned int uiX,
                                  unsigned int uiY)
{
    // A text is known only once it is read: it is refused when the reader could
    // not make it, or when its copy in the entry would not leave the dialog
    // loader's reserve free (the start dialog is read after the pool). A text
    // lost and stored as empty would cost nothing, and the next would pass.
    if (kValue.IsTextLost())
        return false;
    if (kValue.GetType() == CGUIValue::VALUE_STRING &&
        !CGUITextIntake::Fits(CGUITextIntake::StringCost(kValue.GetTextLengthBound())))
        return false;
    SemaphoreHold kPool(ms_kDataPoolSema);
    CDataPoolEntry* pkEntry = kPool.IsHeld() ? FindEntry(eID) : nullptr;
    return !pkEntry || pkEntry->Store(kValue, uiX, uiY) != CDataPoolEntry::STORE_REFUSED;
}

void CGUIDataPool::ReadRecords(const eC_String& kName)
{
    CGUIStreamReader& kReader = CGUIStreamReader::GetInstance();
    kReader.DeleteCommentTag("DataPool");
    // Unsigned: a header the reader refused (0xFFFFFFFF) is a version too new,
    // not a file without values.
    const unsigned int uiVersion = kReader.ReadStreamingFileHeader();
    if (uiVersion > DATAPOOL_FILE_VERSION)
    {
        CGUIStreamingException kException(kName, kReader.GetCurrentLine(), "", "");
        CGUITrace::LogError(cacReadMethod, "Invalid file version " + eC_String(uiVersion) + ".\n");
        throw kException;
    }

    const int iFirst = kReader.ReadInt("IDofFirstEntry");
    const int iCount = kReader.ReadInt("NumberOfEntries");
    if (iFirst < 0 || iCount < 0)
        RefuseFile(kName, "Negative entry range " + eC_String(iFirst) + ", " + eC_String(iCount) + ".\n");
    const long long llSize = static_cast<long long>(iFirst) + iCount;
    if (llSize > INT_MAX)
        RefuseFile(kName, "Table size " + eC_String(iFirst) + " + " + eC_String(iCount) + " is too large.\n");
    // The fewest values one entry record holds: its observer count, and from
    // version 2 on a value record (three values) or the two matrix counts.
    const unsigned int uiValuesPerEntry = uiVersion <= 1 ? 1u : (uiVersion == 2 ? 4u : 3u);
    if (iCount > 0 && !kReader.CheckCount(static_cast<unsigned int>(iCount), uiValuesPerEntry, cacReadMethod))
        throw CGUIStreamingException(kName, kReader.GetCurrentLine(), "", "");

    SetNOFDataPoolResources(static_cast<unsigned int>(llSize));
    for (int i = 0; i < iCount; ++i)
        ReadEntry(static_cast<DataPoolResource_t>(iFirst + i), uiVersion, kName);
    kReader.DeleteCommentTag("/DataPool");
}

void CGUIDataPool::ReadEntry(DataPoolResource_t eID, unsigned int uiVersion, const eC_String& kName)
{
    CGUIStreamReader& kReader = CGUIStreamReader::GetInstance();
    kReader.DeleteCommentTag("DataPoolEntry");
    const int iObservers = kReader.ReadInt("NumberOfObservers");
    if (iObservers < 0)
        RefuseFile(kName, "Negative observer count " + eC_String(iObservers) + ".\n");
    if (!kReader.CheckCount(static_cast<unsigned int>(iObservers), 1, cacReadMethod))
        throw CGUIStreamingException(kName, kReader.GetCurrentLine(), "", "");
    // Each observer may record a registry element for its object (with a slot of
    // the index, which grows by doubling) and an ID in it.
    const unsigned long long ullObserverCost = eC_GetBlockCost(sizeof(ListNode<DataRegistryElement>)) +
                                               eC_GetBlockCost(sizeof(ListNode<DataPoolResource_t>)) +
                                               4ull * sizeof(ListNode<DataRegistryElement>*);
    if (!eC_FitsFreeMemory(static_cast<unsigned int>(iObservers), ullObserverCost))
    {
        CGUITextIntake::Say(cacReadMethod, "%d observers do not fit into the free memory.\n", iObservers);
        throw CGUIStreamingException(kName, kReader.GetCurrentLine(), "", "");
    }
    // The objects bound now are shown the entry at once, before its values are
    // read: a cell the file is to give a value shows none until it has one.
    if (uiVersion >= 2)
        HoldNoneUnlessGiven(eID);
    kReader.DeleteCommentTag("Observers");
    for (int i = 0; i < iObservers; ++i)
        AutoRegister(eID, kReader.ReadObjectID("ObserverObjectID"));
    kReader.DeleteCommentTag("/Observers");

    if (uiVersion == 2)
    {
        CGUIValue kValue;
        ReadValue(kValue);
        if (!StoreReadValue(eID, kValue, 0, 0))
            CDataPoolEntry::LogRefused(cacReadMethod, eID, kValue, HoldsNone(eID, 0, 0));
    }
    else if (uiVersion == 3)
    {
        const unsigned int uiRows = kReader.ReadUInt("RowCount");
        const unsigned int uiColumns = kReader.ReadUInt("ColumnCount");
        const unsigned long long ullValues = static_cast<unsigned long long>(uiRows) * uiColumns;
        // Each value record holds at least three values.
        if (ullValues > 0xFFFFFFFFull)
            RefuseFile(kName, "Matrix of " + eC_String(uiRows) + " x " + eC_String(uiColumns) + " values.\n");
        if (!kReader.CheckCount(static_cast<unsigned int>(ullValues), 3, cacReadMethod))
            throw CGUIStreamingException(kName, kReader.GetCurrentLine(), "", "");
        // The matrix is one array of values, allocated before the first is read,
        // and its entry's place among the pending changes. Like a dialog's record
        // it leaves the dialog loader's reserve free: the start dialog is read
        // after the pool, and a refusal needs room for its lines.
        if (!CGUITextIntake::Fits(eC_GetBlockCost(sizeof(size_t) + ullValues * sizeof(CGUIValue)) +
                                  eC_GetBlockCost(sizeof(ListNode<CDataPoolEntry*>))))
        {
            // The entry keeps its one value, or its none; the file goes on with the
            // next entry.
            RefuseMatrix(eID, uiRows, uiColumns, HoldsNone(eID, 0, 0));
            PassOverValues(ullValues);
        }
        else
        {
            ReadMatrix(eID, uiRows, uiColumns);
        }
    }
    kReader.DeleteCommentTag("/DataPoolEntry");
}

void CGUIDataPool::ReadMatrix(DataPoolResource_t eID, unsigned int uiRows, unsigned int uiColumns)
{
    {
        SemaphoreHold kPool(ms_kDataPoolSema);
        if (CDataPoolEntry* pkEntry = kPool.IsHeld() ? FindEntry(eID) : nullptr)
        {
            pkEntry->SetQuantity(uiColumns, uiRows, false);
            // A matrix made anew holds the initial number.
            pkEntry->HoldNoneUnlessGiven();
        }
    }
    // A matrix without columns or rows holds no value, whatever the other count
    // says (the count was weighed against the file).
    const unsigned long long ullValues = static_cast<unsigned long long>(uiRows) * uiColumns;
    // What the matrix holds of the heap: its values' array and the texts kept. A
    // text that would not fit even with all of that given back does not fit by
    // itself: it alone is refused, and the others are kept. One that would fit
    // then is one text too many for the matrix, which goes.
    unsigned long long ullHeld = eC_GetBlockCost(sizeof(size_t) + ullValues * sizeof(CGUIValue));
    // The first value refused alone, by its place and length, and how many more were.
    unsigned int uiRefusedX = 0;
    unsigned int uiRefusedY = 0;
    unsigned int uiRefusedLength = 0;
    bool bRefusedNone = false;
    unsigned long long ullRefused = 0;
    unsigned long long ullRead = 0;
    bool bGoes = false;
    while (ullRead < ullValues && !bGoes)
    {
        const unsigned int x = static_cast<unsigned int>(ullRead % uiColumns);
        const unsigned int y = static_cast<unsigned int>(ullRead / uiColumns);
        // The values' texts are known only as they are read: each value too
        // starts only with the reserve free, or the matrix goes.
        if (!CGUITextIntake::FitsEach(1, 0))
        {
            bGoes = true;
            break;
        }
        CGUIValue kValue;
        ReadValue(kValue);
        ++ullRead;
        if (StoreReadValue(eID, kValue, x, y))
        {
            if (kValue.GetType() == CGUIValue::VALUE_STRING)
                ullHeld += CGUITextIntake::StringCost(kValue.GetTextLengthBound());
            continue;
        }
        // An entry of one value keeps its value, or has none.
        if (ullValues == 1)
        {
            CDataPoolEntry::LogRefused(cacReadMethod, eID, kValue, HoldsNone(eID, x, y));
            return;
        }
        const unsigned int uiLength = RefusedLength(kValue);
        bGoes = CGUITextIntake::Fits(CGUITextIntake::StringCost(uiLength), ullHeld);
        if (!bGoes && ullRefused++ == 0)
        {
            uiRefusedX = x;
            uiRefusedY = y;
            uiRefusedLength = uiLength;
            bRefusedNone = HoldsNone(eID, x, y);
        }
    }
    if (!bGoes)
    {
        // The cells refused are all kept, or all hold none: the entry had values
        // before, or not.
        const char* pcKept = bRefusedNone ? "has no value" : "keeps its value";
        if (ullRefused == 1)
            CGUITextIntake::Refuse(cacReadMethod, uiRefusedLength, nullptr, "entry %d %s at column %u, row %u.\n",
                                   static_cast<int>(eID), pcKept, uiRefusedX, uiRefusedY);
        else if (ullRefused > 1)
            CGUITextIntake::Refuse(
                cacReadMethod, uiRefusedLength, nullptr, "entry %d %s at column %u, row %u (and %u more %s).\n",
                static_cast<int>(eID), pcKept, uiRefusedX, uiRefusedY, static_cast<unsigned int>(ullRefused - 1),
                bRefusedNone ? (ullRefused == 2 ? "place" : "places") : (ullRefused == 2 ? "value" : "values"));
        return;
    }
    // The matrix goes back to one value, which it never had, and the rest of its
    // values is read past, so that the file goes on with the next entry.
    {
        SemaphoreHold kPool(ms_kDataPoolSema);
        if (CDataPoolEntry* pkEntry = kPool.IsHeld() ? FindEntry(eID) : nullptr)
        {
            pkEntry->SetQuantity(1, 1, false);
            pkEntry->HoldNoneUnlessGiven();
        }
    }
    RefuseMatrix(eID, uiRows, uiColumns, HoldsNone(eID, 0, 0));
    PassOverValues(ullValues - ullRead);
}
