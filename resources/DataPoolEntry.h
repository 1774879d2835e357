#ifndef DATAPOOLENTRY_H
#define DATAPOOLENTRY_H

#include "core/GUIIDTypes.h"
#include "core/GUIObserver.h"
#include "core/GUISubject.h"
#include "core/GUIValue.h"
#include "Include/Core/Utils/eC_TArray.h"

// One entry of the data pool: a matrix of values, columns by rows, addressed by
// (x, y) with the column index fastest. Binding is two-way: as a subject the
// entry is observed by the connectors of its bound objects, as an observer it
// observes those same connectors and takes the values the objects change.
//
// The values, dimensions and links are guarded by the pool's value semaphore; the
// entry itself takes no lock except when an object writes a value back.
class CDataPoolEntry : public CGUIObserver, public CGUISubject
{
public:
    CDataPoolEntry();
    virtual ~CDataPoolEntry();

    // A value written back by a bound object: stored under the pool's value
    // semaphore, queued for delivery when it changed.
    virtual void OnNotification(const CGUIValue& kValue, const CGUIObject* pkObject, unsigned int uiX,
                                unsigned int uiY);
    using CGUIObserver::OnNotification;

    // The value at (x, y); outside the matrix the value at (0, 0).
    virtual CGUIValue& Get(unsigned int uiX, unsigned int uiY);
    // Stores and queues the value unless it equals the stored one (same kind and
    // equal) or (x, y) lies outside the matrix. A text that does not fit into the
    // free heap beside its reserve (or that a copy before lost) is refused with
    // one line; the entry keeps its value, or a cell without one stays so.
    virtual void Set(const CGUIValue& kValue, unsigned int uiX, unsigned int uiY);
    // Takes over the other entry's ID and bindings; values and dimensions stay.
    virtual CDataPoolEntry& operator=(const CDataPoolEntry& kOther);

    // Resizes the matrix; a zero dimension is logged and changes nothing. Without
    // bKeepValues every value becomes a default value, unless the total count
    // stays the same, in which case the values stay in storage order.
    void SetQuantity(unsigned int uiX, unsigned int uiY, const bool& bKeepValues);
    unsigned int GetQuantityX() const { return m_uiQuantityX; }
    unsigned int GetQuantityY() const { return m_uiQuantityY; }

    // Delivers the entry to every bound connector, in order of binding.
    void NotifyDataPoolConnectors();

    DataPoolResource_t GetID() const { return m_eID; }
    void SetID(DataPoolResource_t eID) { m_eID = eID; }

private:
    friend class CGUIDataPool;

    enum Store_t
    {
        STORE_UNCHANGED,
        STORE_CHANGED,
        // The value's text was lost or does not fit: the entry keeps its value.
        STORE_REFUSED
    };
    // Set without its line, for the file reader, which says a refusal its own way.
    Store_t Store(const CGUIValue& kValue, unsigned int uiX, unsigned int uiY);
    // For a file that is to give the entry its values: unless it was given one
    // before, every cell holds none until the file's value is stored. A value the
    // file gives but the pool refuses then leaves none, rather than the initial
    // number, and the objects bound while the file is read are shown none.
    void HoldNoneUnlessGiven();
    // The line of a value refused for the entry eID, under the caller's name: the
    // entry keeps its value, or, where the cell holds none, it has none.
    static void LogRefused(const char* pcCaller, DataPoolResource_t eID, const CGUIValue& kValue, bool bNone);

    CDataPoolEntry(const CDataPoolEntry&);

    unsigned int m_uiQuantityX;
    unsigned int m_uiQuantityY;
    eC_TArray<CGUIValue> m_kValues;
    DataPoolResource_t m_eID;
    // The delivery pass that last delivered the entry: a change made during or
    // after that delivery waits for the next pass.
    unsigned int m_uiDeliveredPass;
    // Whether a value was given to the entry (by a file, a Set or a bound object)
    // since its matrix was made. Until then it holds the pool's initial number,
    // which nobody wrote.
    bool m_bGiven;
};

#endif
