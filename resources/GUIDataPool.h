#ifndef GUIDATAPOOL_H
#define GUIDATAPOOL_H

#include "core/GUIIDTypes.h"
#include "core/GUIValue.h"
#include "comps/eC/code/eC_Semaphore.h"
#include "comps/eC/code/eC_String.h"
#include "Include/Core/Utils/eC_TArray.h"
#include "Include/Core/Utils/eC_TIntIndex.h"
#include "Include/Core/Utils/eC_TListDoubleLinked.h"

#include <atomic>

class CDataPoolConnector;
class CDataPoolEntry;
class CGUIObject;

// The shared value store and data-binding hub: a table of entries indexed by
// their ID (0 to count - 1; every other ID, negative ones included, is ignored),
// bindings between entries and objects, and the list of entries changed since
// the last delivery.
//
// Values may be written and read from any task. Delivery to objects runs on the
// GUI task only, once per main-loop pass, and never with a semaphore held, so
// code reached from a delivery may use Set and Get freely. Lock order: the value
// semaphore first, then the queue semaphore.
class CGUIDataPool
{
public:
    // The entries a cleared pool has.
    static const unsigned int cuiNOFDataPoolResources = 5;
    // The current data-pool file version.
    static const unsigned int DATAPOOL_FILE_VERSION = 3;

    // An object ID and the entries it is bound to once it exists.
    struct DataRegistryElement
    {
        DataRegistryElement() : eObjectID(0), bAscending(true) {}

        ObjectHandle_t eObjectID;
        eC_TListDoubleLinked<DataPoolResource_t> kIDs;
        // True while every ID came after a smaller one, as a file's entries do: an
        // ID above the last one is then new without a search.
        bool bAscending;
    };

    // Creates the semaphores, then does what Clear does.
    static void Init();
    // Forgets the bindings still to be made and deletes every entry.
    static void DeInit();
    // Forgets the bindings still to be made and the pending changes, and brings the
    // table to its first five entries (which keep their values and bindings).
    static void Clear();
    // Deletes the entries from uiNOF up or creates new ones up to it. Throws
    // CGUIException when the table or an entry cannot be allocated.
    static void SetNOFDataPoolResources(unsigned int uiNOF);
    static unsigned int GetNOFDataPoolResources();

    // Any task.
    static void Set(DataPoolResource_t eID, const CGUIValue& kValue, unsigned int uiX = 0, unsigned int uiY = 0);
    // Any task; leaves rkValue unchanged for an unknown ID. A text that the heap
    // cannot copy into rkValue leaves it lost (CGUIValue::IsTextLost), with one line;
    // a cell that holds no value (the file's was refused before it had one) leaves
    // it lost too, without a line: the file's load said it.
    static void Get(DataPoolResource_t eID, CGUIValue& rkValue, unsigned int uiX = 0, unsigned int uiY = 0);
    // The entry itself, or null; for controls that read a whole matrix.
    static CDataPoolEntry* GetEntry(DataPoolResource_t eID);

    // Delivers every entry the connector observes once more.
    static void GetUpdate(CDataPoolConnector* pkConnector);
    // Binds the entry and the connector now and delivers the entry to it.
    static void Register(DataPoolResource_t eID, CDataPoolConnector* pkConnector);
    // Records a binding for the object ID and makes it at once if the object exists.
    static void AutoRegister(DataPoolResource_t eID, ObjectHandle_t eObjectID);
    // Makes the recorded bindings of a new object.
    static void NotifyOfCreation(CGUIObject* pkObject);

    // Reads the data-pool file. A broken file is logged and what was read stays;
    // a missing file is logged and thrown on.
    static void ReadDataPoolFromFile(const eC_String& kFileName);

    // Delivers the pending changes; GUI task only. Each entry leaves the pending
    // list before it is delivered, so a change made during or after its delivery
    // is delivered in the next pass; an entry changed while another one is being
    // delivered is delivered in this pass. An exception from an object leaves the
    // entry it was delivering and those after it queued.
    static void ProcessNotifications();
    // Queues a changed entry and wakes the main loop; any task.
    static void AddToNotificationQueue(CDataPoolEntry& rkEntry);
    // Whether changes wait for delivery; the main loop does not wait while they do.
    static bool HasPendingNotifications() { return ms_uiPendingCount.load() != 0; }

private:
    CGUIDataPool();

    // Under the value semaphore: the entry of a valid ID, or null.
    static CDataPoolEntry* FindEntry(DataPoolResource_t eID);
    // Under the value semaphore: the registry element of an object ID, or null.
    static DataRegistryElement* FindRegistryElement(ObjectHandle_t eObjectID);
    // Under the value semaphore: forgets every element.
    static void ClearRegistry();
    // Adds the two observer links and delivers the entry to the connector.
    static void Bind(CDataPoolEntry* pkEntry, CDataPoolConnector* pkConnector);
    // Logs and throws CGUIException.
    [[noreturn]] static void RefuseTableSize(unsigned int uiNOF);
    // The heap one new entry takes, all its blocks counted.
    static unsigned long long EntryCost();
    // Under the queue semaphore.
    static void RemovePending(CDataPoolEntry* pkEntry);
    static void UpdatePendingCount();
    // An object's write-back: Set under the value semaphore.
    static void SetLocked(CDataPoolEntry& rkEntry, const CGUIValue& kValue, unsigned int uiX, unsigned int uiY);
    friend class CDataPoolEntry;

    // The records of the file, from the opening tag to the closing one.
    static void ReadRecords(const eC_String& kName);
    static void ReadEntry(DataPoolResource_t eID, unsigned int uiVersion, const eC_String& kName);
    // The values of a matrix the heap can hold, row by row. A value that does not
    // fit sends the matrix back to one value with its line, and the rest of its
    // values is read past.
    static void ReadMatrix(DataPoolResource_t eID, unsigned int uiRows, unsigned int uiColumns);
    // Stores a value read from the file; false, storing nothing, when its text was
    // lost or does not fit beside the dialog loader's reserve.
    static bool StoreReadValue(DataPoolResource_t eID, const CGUIValue& kValue, unsigned int uiX, unsigned int uiY);
    // Under the value semaphore, for the entry of the ID: CDataPoolEntry::HoldNoneUnlessGiven,
    // and whether the cell holds no value.
    static void HoldNoneUnlessGiven(DataPoolResource_t eID);
    static bool HoldsNone(DataPoolResource_t eID, unsigned int uiX, unsigned int uiY);

    static eC_TArray<CDataPoolEntry*> ms_kDataPool;
    static eC_TListDoubleLinked<DataRegistryElement> ms_kDataRegistry;
    // The registry's elements by object ID.
    static eC_TIntIndex<ListNode<DataRegistryElement>*> ms_kRegistryIndex;
    static eC_TListDoubleLinked<CDataPoolEntry*> ms_kPendingNotifications;
    static eC_Semaphore ms_kDataPoolSema;
    static eC_Semaphore ms_kNotificationQueueSema;
    // The length of the pending list, for readers that take no lock.
    static std::atomic<unsigned int> ms_uiPendingCount;
    // Counts the delivery passes.
    static unsigned int ms_uiDeliveryPass;
};

#endif
