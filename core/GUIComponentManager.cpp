/*
 * Implements the registry's storage: one slot per entry, each holding an atomic service pointer,
 * its deleter and a count of holds. Store publishes a service, and Find reads it without any lock.
 * Delete clears the slot, waits until the hold count is zero and then runs the deleter, so a hold
 * that another task took before the clear keeps its service alive. The named accessors each map
 * one entry onto Find, Require, Store or Delete, and DeleteInstances runs Delete over a fixed
 * list.
 */
#include "core/GUIComponentManager.h"

#include "comps/eC/code/GUITrace.h"
#include "comps/eC/code/eC_Time.h"

#include <cstdlib>

// Constant-initialised: there is no construction that could race or come too late.
CGUIComponentManager CGUIComponentManager::ms_kInstance;

// Returns the static object, with no lazy creation, so every caller on any task gets the same
// address.
CGUIComponentManager& CGUIComponentManager::GetInstance()
{
    return ms_kInstance;
}

// The old service is overwritten without being deleted; a null deleter means that a later Delete
// only clears the entry.
void CGUIComponentManager::Store(Entry_t eEntry, void* pvService, Deleter_t pfnDelete)
{
    // The deleter first: whoever finds the service finds its deleter with it.
    m_akSlots[eEntry].pfnDelete.store(pfnDelete);
    m_akSlots[eEntry].pvService.store(pvService);
}

void CGUIComponentManager::Delete(Entry_t eEntry)
{
    Slot_t& kSlot = m_akSlots[eEntry];
    // Cleared before the wait: a hold taken from now on finds the entry empty, and
    // one taken before has counted itself before it read the entry.
    void* pvService = kSlot.pvService.exchange(nullptr);
    Deleter_t pfnDelete = kSlot.pfnDelete.exchange(nullptr);
    // Holds last for one call, so this loop ends once each task inside the service has returned
    // from it.
    while (kSlot.iHolds.load() != 0)
        eC_Wait(1);
    // An empty entry, or one stored with a null deleter, is only cleared.
    if (pvService && pfnDelete)
        pfnDelete(pvService);
}

CGUIComponentManager::Hold_t::Hold_t(Entry_t eEntry)
    : m_pvService(nullptr), m_kSlot(GetInstance().m_akSlots[eEntry])
{
    // Delete's wait relies on this order: if the read came first, Delete could miss the count and
    // free the service while this hold still uses it.
    m_kSlot.iHolds.fetch_add(1);
    // May be null when nothing is installed; Get passes it on unchanged, so the holder must check
    // it.
    m_pvService = m_kSlot.pvService.load();
}

CGUIComponentManager::Hold_t::~Hold_t()
{
    // Once the count drops, a waiting Delete may free the service, so m_pvService must not be used
    // after this.
    m_kSlot.iHolds.fetch_sub(1);
}

void* CGUIComponentManager::Require(Entry_t eEntry, const char* pcMessage) const
{
    // Creates nothing; the getters that create on demand do so before they call this.
    void* pvService = Find(eEntry);
    if (!pvService)
    {
        // No caller could go on without the service, and it is not something a
        // caller could catch and mend: stop here, with the reason in the log.
        CGUITrace::LogError(pcMessage);
        // Ends the process without running destructors, so no service is torn down in order.
        std::abort();
    }
    return pvService;
}

CGUITrace* CGUIComponentManager::FindTrace()
{
    // If CreateInstance cannot register a log, the second Find returns null rather than stopping.
    if (!Find(ENTRY_TRACE))
        CGUITrace::CreateInstance();
    return static_cast<CGUITrace*>(Find(ENTRY_TRACE));
}

bool CGUIComponentManager::HasGfxEnv() const
{
    return Find(ENTRY_GFXENV) != nullptr;
}

void CGUIComponentManager::DeleteGfxEnv()
{
    Delete(ENTRY_GFXENV);
}

// The void pointer is cast back to the entry's type; only the matching setter decides what was
// stored.
CGfxWrap& CGUIComponentManager::GetGfxWrap()
{
    return *static_cast<CGfxWrap*>(
        Require(ENTRY_GFXWRAP, "CGUIComponentManager::GetGfxWrap: No graphics wrapper installed.\n"));
}

void CGUIComponentManager::DeleteGfxWrap()
{
    Delete(ENTRY_GFXWRAP);
}

bool CGUIComponentManager::HasGfxWrap() const
{
    return Find(ENTRY_GFXWRAP) != nullptr;
}

CFntWrap& CGUIComponentManager::GetFntWrap()
{
    return *static_cast<CFntWrap*>(
        Require(ENTRY_FNTWRAP, "CGUIComponentManager::GetFntWrap: No font wrapper installed.\n"));
}

void CGUIComponentManager::DeleteFntWrap()
{
    Delete(ENTRY_FNTWRAP);
}

bool CGUIComponentManager::HasFntWrap() const
{
    return Find(ENTRY_FNTWRAP) != nullptr;
}

CGUIInputMedia& CGUIComponentManager::GetInputMedia()
{
    return *static_cast<CGUIInputMedia*>(
        Require(ENTRY_INPUTMEDIA, "CGUIComponentManager::GetInputMedia: No input media installed.\n"));
}

// Waits for any task inside an InputMediaHold, such as Execute's wake-up call, before the media is
// deleted.
void CGUIComponentManager::DeleteInputMedia()
{
    Delete(ENTRY_INPUTMEDIA);
}

bool CGUIComponentManager::HasInputMedia() const
{
    return Find(ENTRY_INPUTMEDIA) != nullptr;
}

CSndWrap& CGUIComponentManager::GetSndWrap()
{
    return *static_cast<CSndWrap*>(
        Require(ENTRY_SNDWRAP, "CGUIComponentManager::GetSndWrap: No sound wrapper installed.\n"));
}

void CGUIComponentManager::DeleteSndWrap()
{
    Delete(ENTRY_SNDWRAP);
}

bool CGUIComponentManager::HasSndWrap() const
{
    return Find(ENTRY_SNDWRAP) != nullptr;
}

void CGUIComponentManager::SetStreamReaderStack(eC_TArrayStack<CGUIStreamReader*>* pkStack)
{
    // With no deleter, the registry only records the stack and never frees it.
    Store(ENTRY_STREAMREADERSTACK, pkStack, nullptr);
}

eC_TArrayStack<CGUIStreamReader*>* CGUIComponentManager::GetStreamReaderStack() const
{
    return static_cast<eC_TArrayStack<CGUIStreamReader*>*>(Find(ENTRY_STREAMREADERSTACK));
}

void CGUIComponentManager::SetStreamWriterStack(eC_TArrayStack<CGUIStreamWriter*>* pkStack)
{
    Store(ENTRY_STREAMWRITERSTACK, pkStack, nullptr);
}

eC_TArrayStack<CGUIStreamWriter*>* CGUIComponentManager::GetStreamWriterStack() const
{
    return static_cast<eC_TArrayStack<CGUIStreamWriter*>*>(Find(ENTRY_STREAMWRITERSTACK));
}

void CGUIComponentManager::DeleteAnimationHandler()
{
    Delete(ENTRY_ANIMATIONHANDLER);
}

bool CGUIComponentManager::HasAnimationHandler() const
{
    return Find(ENTRY_ANIMATIONHANDLER) != nullptr;
}

void CGUIComponentManager::DeleteClipboard()
{
    Delete(ENTRY_CLIPBOARD);
}

bool CGUIComponentManager::HasClipboard() const
{
    return Find(ENTRY_CLIPBOARD) != nullptr;
}

// Waits for each CommandHandlerHold that is in use before the handler's queues are destroyed.
void CGUIComponentManager::DeleteCommandHandler()
{
    Delete(ENTRY_COMMANDHANDLER);
}

bool CGUIComponentManager::HasCommandHandler() const
{
    return Find(ENTRY_COMMANDHANDLER) != nullptr;
}

void CGUIComponentManager::DeleteEventHandler()
{
    Delete(ENTRY_EVENTHANDLER);
}

bool CGUIComponentManager::HasEventHandler() const
{
    return Find(ENTRY_EVENTHANDLER) != nullptr;
}

void CGUIComponentManager::DeleteFactoryManager()
{
    Delete(ENTRY_FACTORYMANAGER);
}

bool CGUIComponentManager::HasFactoryManager() const
{
    return Find(ENTRY_FACTORYMANAGER) != nullptr;
}

void CGUIComponentManager::DeleteGeneralResourceManager()
{
    Delete(ENTRY_GENERALRESOURCEMANAGER);
}

bool CGUIComponentManager::HasGeneralResourceManager() const
{
    return Find(ENTRY_GENERALRESOURCEMANAGER) != nullptr;
}

void CGUIComponentManager::DeleteImageLoader()
{
    Delete(ENTRY_IMAGELOADER);
}

void CGUIComponentManager::DeleteLocalisationHandler()
{
    Delete(ENTRY_LOCALISATIONHANDLER);
}

bool CGUIComponentManager::HasLocalisationHandler() const
{
    return Find(ENTRY_LOCALISATIONHANDLER) != nullptr;
}

void CGUIComponentManager::SetProfiler(CGUIProfiler* pkProfiler)
{
    Store(ENTRY_PROFILER, pkProfiler, nullptr);
}

bool CGUIComponentManager::HasProfiler() const
{
    return Find(ENTRY_PROFILER) != nullptr;
}

void CGUIComponentManager::DeleteProperties()
{
    Delete(ENTRY_PROPERTIES);
}

bool CGUIComponentManager::HasProperties() const
{
    return Find(ENTRY_PROPERTIES) != nullptr;
}

void CGUIComponentManager::SetResourceFileHandler(CGUIResourceFileHandler* pkResourceFileHandler)
{
    Store(ENTRY_RESOURCEFILEHANDLER, pkResourceFileHandler, nullptr);
}

bool CGUIComponentManager::HasResourceFileHandler() const
{
    return Find(ENTRY_RESOURCEFILEHANDLER) != nullptr;
}

void CGUIComponentManager::DeleteResourceManager()
{
    Delete(ENTRY_RESOURCEMANAGER);
}

bool CGUIComponentManager::HasResourceManager() const
{
    return Find(ENTRY_RESOURCEMANAGER) != nullptr;
}

void CGUIComponentManager::DeleteTimer()
{
    Delete(ENTRY_TIMER);
}

bool CGUIComponentManager::HasTimer() const
{
    return Find(ENTRY_TIMER) != nullptr;
}

void CGUIComponentManager::SetTrace(CGUITrace* pkTrace)
{
    Store(ENTRY_TRACE, pkTrace, nullptr);
}

CGUITrace& CGUIComponentManager::GetTrace()
{
    // Creates the log on demand first, so Require stops only when that creation failed.
    FindTrace();
    return *static_cast<CGUITrace*>(
        Require(ENTRY_TRACE, "CGUIComponentManager::GetTrace: Could not create the log.\n"));
}

void CGUIComponentManager::DeleteInstances()
{
    // Each service's DeleteInstance is a call of its deleter here; going through
    // the entries keeps this order independent of which services are linked in.
    static const Entry_t s_aeShutdownOrder[] = {
        ENTRY_ANIMATIONHANDLER, ENTRY_CLIPBOARD,           ENTRY_COMMANDHANDLER,
        ENTRY_EVENTHANDLER,     ENTRY_FACTORYMANAGER,      ENTRY_LOCALISATIONHANDLER,
        ENTRY_PROPERTIES,       ENTRY_RESOURCEMANAGER,     ENTRY_TIMER};
    // Each Delete finishes, including its wait for holds, before the next entry is touched, and
    // entries that are already empty are skipped.
    for (Entry_t eEntry : s_aeShutdownOrder)
        Delete(eEntry);
}
