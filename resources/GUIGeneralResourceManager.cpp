/*
 * Implements the general-resource table that the registry creates on first use, indexed by
 * resource ID plus an offset so that negative IDs get slots. Each loaded entry holds a
 * reference-counted data object that either points at bytes lying in the resource image or owns a
 * heap copy of the file. Loading replaces an entry's data and then tells its observers.
 * Interpreters never see the data object: each application wraps the bytes in a fresh read-only
 * memory file. Every per-ID operation goes through Entry first, so an ID beyond the table is
 * logged and thrown before anything changes.
 */
#include "resources/GUIGeneralResourceManager.h"

#include "core/GUIComponentManager.h"
#include "comps/eC/code/GUIException.h"
#include "comps/eC/code/GUITextIntake.h"
#include "comps/eC/code/GUITrace.h"
#include "comps/eC/code/eC_MemoryFile.h"
#include "comps/eC/code/eC_String.h"
#include "resources/GUIGeneralResourceInterpreter.h"
#include "resources/GUIGeneralResourceObserver.h"
#include "resources/GUIResourceFileHandler.h"

#include <new>

namespace
{
// The smallest ID, -4, maps to index 0; ID 1 maps to index 5, the last of the six starting slots.
const unsigned int cuiGeneralIndexOffset = 4;
}  // namespace

void CGUIComponentManager::SetGeneralResourceManager(CGUIGeneralResourceManager* pkGeneralResourceManager)
{
    Store(ENTRY_GENERALRESOURCEMANAGER, pkGeneralResourceManager, &DeleteAs<CGUIGeneralResourceManager>);
}

CGUIGeneralResourceManager& CGUIComponentManager::GetGeneralResourceManager()
{
    // A registry without the manager creates one here before the entry is looked up.
    if (!HasGeneralResourceManager())
        CGUIGeneralResourceManager::CreateInstance();
    return *static_cast<CGUIGeneralResourceManager*>(
        Require(ENTRY_GENERALRESOURCEMANAGER,
                "CGUIComponentManager::GetGeneralResourceManager: Could not create the general resource manager.\n"));
}

CGUIGeneralResourceManager::CGUIGeneralResourceData::CGUIGeneralResourceData(const eC_String& kPath)
    : m_pubData(nullptr), m_uiSize(0), m_bOwnsBuffer(false)
{
    CGUIResourceFileHandler& kHandler = CGUIComponentManager::GetInstance().GetResourceFileHandler();
    eC_File* pkFile = kHandler.Open(kPath, CGUIResourceFileHandler::BUFFERING_SOURCE_DEFAULT);
    // A handler may return a file object that did not open; it is still closed below so it is not
    // left with the handler.
    if (!pkFile || !pkFile->IsOpen())
    {
        if (pkFile)
            kHandler.Close(pkFile);
        CGUITextIntake::SayNamed("CGUIGeneralResourceData::CGUIGeneralResourceData", "Can not open file '", kPath,
                                 "'\n");
        // No throw: the data stays null with size 0, so GetFile gives an empty pointer and a later
        // ApplyInterpreter throws for this ID.
        return;
    }

    const unsigned int uiSize = pkFile->GetFilesize();
    const unsigned char* pubInPlace = static_cast<const unsigned char*>(pkFile->GetConstantData());
    // Bytes the file exposes in place are used without a copy, and the buffer is then not owned.
    if (pubInPlace)
    {
        // The resource image never goes away, so its bytes stay valid after the close.
        m_pubData = pubInPlace;
        m_uiSize = uiSize;
    }
    else
    {
        // A zero-size file allocates nothing and leaves the data null. With nothrow, a failed
        // allocation takes the same logged, thrown path as a short read.
        unsigned char* pubBuffer = uiSize ? new (std::nothrow) unsigned char[uiSize] : nullptr;
        if (uiSize && (!pubBuffer || pkFile->Read8(pubBuffer, uiSize) != uiSize))
        {
            delete[] pubBuffer;
            kHandler.Close(pkFile);
            CGUITextIntake::SayNamed("CGUIGeneralResourceData::CGUIGeneralResourceData", "Error reading file '",
                                     kPath, "'\n");
            throw CGUIException();
        }
        m_pubData = pubBuffer;
        m_uiSize = uiSize;
        // Only a buffer that was really allocated is marked as owned, so the destructor never
        // deletes image bytes or a null pointer.
        m_bOwnsBuffer = pubBuffer != nullptr;
    }
    kHandler.Close(pkFile);
}

CGUIGeneralResourceManager::CGUIGeneralResourceData::~CGUIGeneralResourceData()
{
    if (m_bOwnsBuffer)
        delete[] m_pubData;
}

NSmartPtr::CGUIRefCntPtr<eC_File> CGUIGeneralResourceManager::CGUIGeneralResourceData::GetFile() const
{
    // Empty data, whether from an unopened or a zero-size file, lends no file.
    if (!m_pubData || m_uiSize == 0)
        return NSmartPtr::CGUIRefCntPtr<eC_File>();
    // Read-only: the cast lets the memory file take the bytes, never write them.
    return NSmartPtr::CGUIRefCntPtr<eC_File>(
        new eC_MemoryFile(const_cast<unsigned char*>(m_pubData), m_uiSize, eC_File::FS_READACCESS));
}

void CGUIGeneralResourceManager::CreateInstance()
{
    CGUIComponentManager& kRegistry = CGUIComponentManager::GetInstance();
    // A second call keeps the registered manager, so at most one exists.
    if (kRegistry.HasGeneralResourceManager())
        return;
    CGUIGeneralResourceManager* pkManager = new CGUIGeneralResourceManager;
    if (!pkManager)
        return;
    // Starts with cuiNOFGeneralResources slots, covering IDs -4 to 1.
    pkManager->SetNOFResources(cuiNOFGeneralResources);
    kRegistry.SetGeneralResourceManager(pkManager);
}

void CGUIGeneralResourceManager::DeleteInstance()
{
    CGUIComponentManager::GetInstance().DeleteGeneralResourceManager();
}

CGUIGeneralResourceManager::CGUIGeneralResourceManager() {}

CGUIGeneralResourceManager::~CGUIGeneralResourceManager()
{
    CGUIComponentManager& kRegistry = CGUIComponentManager::GetInstance();
    // The registry entry is cleared only when it names this object, so deleting the manager leaves
    // no dangling entry. The HasGeneralResourceManager check keeps GetGeneralResourceManager from
    // creating a new manager during destruction.
    if (kRegistry.HasGeneralResourceManager() && &kRegistry.GetGeneralResourceManager() == this)
        kRegistry.SetGeneralResourceManager(nullptr);
}

bool CGUIGeneralResourceManager::SetNOFResources(unsigned int uiCount)
{
    if (uiCount == 0)
        return true;
    return m_kResources.SetQuantity(uiCount, true);
}

bool CGUIGeneralResourceManager::IsValidID(GeneralResource_t eID) const
{
    // The unsigned sum rejects negative IDs below -4 as well: -5 wraps to the largest unsigned
    // value, which no table size reaches.
    return static_cast<unsigned int>(eID) + cuiGeneralIndexOffset < m_kResources.GetQuantity();
}

CGUIGeneralResourceManager::LoadedResources& CGUIGeneralResourceManager::Entry(GeneralResource_t eID,
                                                                               const char* pcMethod)
{
    // Formed unsigned, so an ID below -4 lies beyond the table.
    const unsigned int uiIndex = static_cast<unsigned int>(eID) + cuiGeneralIndexOffset;
    if (uiIndex >= m_kResources.GetQuantity())
    {
        CGUITrace::LogError(eC_String("CGUIGeneralResourceManager::") + pcMethod +
                            ": Given resource ID is out of range: " + eC_String(eID) + "\n");
        throw CGUIException();
    }
    return m_kResources[uiIndex];
}

const CGUIGeneralResourceManager::CGUIGeneralResourceData* CGUIGeneralResourceManager::GetData(
    GeneralResource_t eID) const
{
    const unsigned int uiIndex = static_cast<unsigned int>(eID) + cuiGeneralIndexOffset;
    // Unlike Entry, this never logs or throws, so it can be used to probe an ID.
    return uiIndex < m_kResources.GetQuantity() ? m_kResources[uiIndex].kData.get() : nullptr;
}

void CGUIGeneralResourceManager::LoadResource(const eC_String& kPath, GeneralResource_t eID)
{
    // The ID is checked outside the try, so an out-of-range ID fails with its own line rather than
    // the load-error line.
    LoadedResources& kEntry = Entry(eID, "LoadResource");
    try
    {
        // An unopenable file does not throw; it yields empty data that still replaces the entry's
        // data and is still announced.
        NSmartPtr::CGUIRefCntPtr<CGUIGeneralResourceData> kData(new CGUIGeneralResourceData(kPath));
        // Data that could not be made is a failure to load, said as one; the
        // entry keeps what it held.
        if (!kData.get())
            throw CGUIException();
        // The new data is stored before any observer is told, so observers that read it during
        // OnResourceChange see the new bytes.
        kEntry.kData = kData;
        // An observer may remove itself while it is told.
        typedef eC_TListDoubleLinked<CGUIGeneralResourceObserver*> ObserverList_t;
        // The safe iterator lets an observer unregister itself during the loop without breaking
        // it.
        for (ObserverList_t::SafeIterator kIter = kEntry.kObservers.GetBeginSafe(); kIter.IsInsideList(); ++kIter)
        {
            CGUIGeneralResourceObserver* pkObserver = *kIter;
            if (pkObserver)
                pkObserver->OnResourceChange();
        }
    }
    catch (...)
    {
        // Any failure, whether from reading the data or from an observer, is logged here and
        // leaves as a plain CGUIException.
        CGUITextIntake::SayNamed("CGUIGeneralResourceManager::LoadResource",
                                 "Error loading or interpreting resource content from path '", kPath, "\n");
        throw CGUIException();
    }
}

void CGUIGeneralResourceManager::UnloadResource(GeneralResource_t eID)
{
    LoadedResources& kEntry = Entry(eID, "UnloadResource");
    // Dropping the reference frees the data only once no lent-out holder keeps it alive.
    if (kEntry.kData.get())
        kEntry.kData = NSmartPtr::CGUIRefCntPtr<CGUIGeneralResourceData>();
}

void CGUIGeneralResourceManager::ApplyInterpreter(GeneralResource_t eID,
                                                  CGUIGeneralResourceInterpreter& kInterpreter)
{
    LoadedResources& kEntry = Entry(eID, "ApplyInterpreter");
    NSmartPtr::CGUIRefCntPtr<eC_File> kFile;
    if (kEntry.kData.get())
        kFile = kEntry.kData->GetFile();
    if (!kFile.get())
    {
        CGUITextIntake::Say("CGUIGeneralResourceManager::ApplyInterpreter",
                            "Requested resource not found: %d. Failed to apply CGUIGeneralResourceInterpreter.\n",
                            static_cast<int>(eID));
        throw CGUIException();
    }
    // The reference-counted file outlives Interpret; the caller's interpreter keeps no ownership
    // of it.
    kInterpreter.Interpret(kFile.get());
}

void CGUIGeneralResourceManager::AddObserver(const GeneralResource_t& eID, CGUIGeneralResourceObserver* pkObserver)
{
    LoadedResources& kEntry = Entry(eID, "AddObserver");
    // The containment check keeps an observer from being added twice, so it is told once per load.
    if (!kEntry.kObservers.Contains(pkObserver))
        kEntry.kObservers.AddAtEnd(pkObserver);
}

void CGUIGeneralResourceManager::RemoveObserver(const GeneralResource_t& eID,
                                                CGUIGeneralResourceObserver* pkObserver)
{
    LoadedResources& kEntry = Entry(eID, "RemoveObserver");
    kEntry.kObservers.Remove(pkObserver);
}
