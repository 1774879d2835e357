#ifndef GUIGENERALRESOURCEMANAGER_H
#define GUIGENERALRESOURCEMANAGER_H

#include "core/GUIIDTypes.h"
#include "Include/Core/Utils/GUIRefCntPtr.h"
#include "Include/Core/Utils/eC_TArray.h"
#include "Include/Core/Utils/eC_TListDoubleLinked.h"

class eC_File;
class eC_String;
class CGUIGeneralResourceInterpreter;
class CGUIGeneralResourceObserver;

// The number of general-resource slots the table starts with (IDs -4 to 1).
const unsigned int cuiNOFGeneralResources = 6;

// Holds the bytes of each loaded general resource (table index ID + 4), lends
// them out as memory files, hands them to interpreters and tells observers when a
// resource is loaded. It counts no requests: the resource manager decides when to
// load and unload. Bytes that lie in the resource image are used where they are.
//
// A singleton of the registry, created on first use; used by the GUI task only.
class CGUIGeneralResourceManager
{
public:
    // The bytes of one loaded resource file.
    class CGUIGeneralResourceData
    {
    public:
        // Reads the file, or points into it when it lies in place. A file that
        // cannot be opened gives empty data (logged); a short read of a copied
        // file is logged and thrown as CGUIException.
        explicit CGUIGeneralResourceData(const eC_String& kPath);
        ~CGUIGeneralResourceData();

        // A new read-only memory file over the bytes, or an empty pointer when
        // there are none.
        NSmartPtr::CGUIRefCntPtr<eC_File> GetFile() const;

        const unsigned char* GetData() const { return m_pubData; }
        unsigned int GetSize() const { return m_uiSize; }
        bool OwnsBuffer() const { return m_bOwnsBuffer; }

    private:
        CGUIGeneralResourceData(const CGUIGeneralResourceData&);
        CGUIGeneralResourceData& operator=(const CGUIGeneralResourceData&);

        const unsigned char* m_pubData;
        unsigned int m_uiSize;
        bool m_bOwnsBuffer;
    };

    struct LoadedResources
    {
        NSmartPtr::CGUIRefCntPtr<CGUIGeneralResourceData> kData;
        // Not owned.
        eC_TListDoubleLinked<CGUIGeneralResourceObserver*> kObservers;
    };

    // Creates and registers the manager, with its start count of slots, unless
    // one is registered.
    static void CreateInstance();
    static void DeleteInstance();

    ~CGUIGeneralResourceManager();

    // Resizes the table; entries below both sizes keep data and observers, those
    // beyond a smaller size are dropped. 0 changes nothing. True, except when
    // memory runs out (the table then stays as it was).
    bool SetNOFResources(unsigned int uiCount);
    unsigned int GetNOFResources() const { return m_kResources.GetQuantity(); }

    // Loads the file as the ID's data, replacing what it had, and tells the ID's
    // observers in the order they were added. Failures are logged and thrown as
    // CGUIException; the ID then keeps its previous data.
    void LoadResource(const eC_String& kPath, GeneralResource_t eID);
    // Drops the ID's data; observers are not told.
    void UnloadResource(GeneralResource_t eID);
    // Has the interpreter read the ID's bytes. Throws CGUIException, logged, when
    // the ID has none.
    void ApplyInterpreter(GeneralResource_t eID, CGUIGeneralResourceInterpreter& kInterpreter);

    // An observer is registered once however often it is added.
    void AddObserver(const GeneralResource_t& eID, CGUIGeneralResourceObserver* pkObserver);
    void RemoveObserver(const GeneralResource_t& eID, CGUIGeneralResourceObserver* pkObserver);

    // Whether the ID has a slot in the table (the operations above throw for one without).
    bool IsValidID(GeneralResource_t eID) const;
    // The ID's data; null when nothing is loaded or the ID lies beyond the table.
    const CGUIGeneralResourceData* GetData(GeneralResource_t eID) const;

private:
    CGUIGeneralResourceManager();
    CGUIGeneralResourceManager(const CGUIGeneralResourceManager&);
    CGUIGeneralResourceManager& operator=(const CGUIGeneralResourceManager&);

    // The entry of the ID; logs the operation's out-of-range line and throws
    // CGUIException when the ID lies beyond the table.
    LoadedResources& Entry(GeneralResource_t eID, const char* pcMethod);

    eC_TArray<LoadedResources> m_kResources;
};

#endif
