#ifndef GUICOMPONENTMANAGER_H
#define GUICOMPONENTMANAGER_H

#include <atomic>

class CFntWrap;
class CGfxEnv;
class CGfxWrap;
class CGUIAnimationHandler;
class CGUIClipboard;
class CGUICommandHandler;
class CGUIEventHandler;
class CGUIFactoryManager;
class CGUIGeneralResourceManager;
class CGUIImageLoader;
class CGUIInputMedia;
class CGUILocalisationHandler;
class CGUIProfiler;
class CGUIProperties;
class CGUIResourceFileHandler;
class CGUIResourceManager;
class CGUIStreamReader;
class CGUIStreamWriter;
class CGUITimer;
class CGUITrace;
class CSndWrap;
template <typename T>
class eC_TArrayStack;

// The one registry through which every framework service is reached. It owns
// nothing by itself: each service registers itself when it is created, and the
// registry deletes services only when asked. The start-up installs the display
// environment, the wrappers and the input media; the handlers, managers, timer,
// log, profiler and clipboard come into being at their first use, so a service
// that is needed early simply exists from then on.
//
// For each entry X: SetX stores a service, replacing the old one without deleting
// it; GetX returns the stored one (creating it where the entry is created on
// demand); DeleteX deletes the stored one, if any, and then clears the entry; HasX
// tells whether one is stored, without creating one.
//
// Members that need a service's class (the typed setters, which store the
// service's deleter, and the getters that create the service) are defined beside
// that service; the registry itself needs to know no service class.
//
// The registry has no lock and belongs to the GUI task. Other tasks only reach
// the command handler and the input media, through the holds below; a task that
// queues a command may come before the start-up has installed the input media, so
// every entry is published and read atomically.
class CGUIComponentManager
{
    class Hold_t;

public:
    // The registry exists for the whole run and is never deleted.
    static CGUIComponentManager& GetInstance();

    // How a task other than the GUI task reaches the command handler or the input
    // media: the service found (null when none is installed) is not deleted while
    // the hold lives, as the entry's deleter waits for the holds on it. A hold is
    // for the length of one call, and a task never deletes what it holds.
    class CommandHandlerHold;
    class InputMediaHold;

    // Without an installed environment, installs a null display environment of
    // size 0x0.
    void SetGfxEnv(CGfxEnv* pkGfxEnv);
    CGfxEnv& GetGfxEnv();
    void DeleteGfxEnv();
    bool HasGfxEnv() const;

    // The wrappers and the input media are required: the start-up installs them
    // before anything asks, and asking without them stops the program.
    void SetGfxWrap(CGfxWrap* pkGfxWrap);
    CGfxWrap& GetGfxWrap();
    void DeleteGfxWrap();
    bool HasGfxWrap() const;

    void SetFntWrap(CFntWrap* pkFntWrap);
    CFntWrap& GetFntWrap();
    void DeleteFntWrap();
    bool HasFntWrap() const;

    void SetInputMedia(CGUIInputMedia* pkInputMedia);
    CGUIInputMedia& GetInputMedia();
    void DeleteInputMedia();
    bool HasInputMedia() const;

    void SetSndWrap(CSndWrap* pkSndWrap);
    CSndWrap& GetSndWrap();
    void DeleteSndWrap();
    bool HasSndWrap() const;

    // The stacks of the stream readers and writers: null until set, never deleted.
    void SetStreamReaderStack(eC_TArrayStack<CGUIStreamReader*>* pkStack);
    eC_TArrayStack<CGUIStreamReader*>* GetStreamReaderStack() const;

    void SetStreamWriterStack(eC_TArrayStack<CGUIStreamWriter*>* pkStack);
    eC_TArrayStack<CGUIStreamWriter*>* GetStreamWriterStack() const;

    // The services created on demand. A getter that cannot create its service
    // (out of memory) stops the program: nothing can go on without it.
    void SetAnimationHandler(CGUIAnimationHandler* pkAnimationHandler);
    CGUIAnimationHandler& GetAnimationHandler();
    void DeleteAnimationHandler();
    bool HasAnimationHandler() const;

    void SetClipboard(CGUIClipboard* pkClipboard);
    CGUIClipboard& GetClipboard();
    void DeleteClipboard();
    bool HasClipboard() const;

    void SetCommandHandler(CGUICommandHandler* pkCommandHandler);
    CGUICommandHandler& GetCommandHandler();
    void DeleteCommandHandler();
    bool HasCommandHandler() const;

    void SetEventHandler(CGUIEventHandler* pkEventHandler);
    CGUIEventHandler& GetEventHandler();
    void DeleteEventHandler();
    bool HasEventHandler() const;

    void SetFactoryManager(CGUIFactoryManager* pkFactoryManager);
    CGUIFactoryManager& GetFactoryManager();
    void DeleteFactoryManager();
    bool HasFactoryManager() const;

    void SetGeneralResourceManager(CGUIGeneralResourceManager* pkGeneralResourceManager);
    CGUIGeneralResourceManager& GetGeneralResourceManager();
    void DeleteGeneralResourceManager();
    bool HasGeneralResourceManager() const;

    // The image loader registers itself and is only ever deleted through the registry.
    void DeleteImageLoader();

    void SetLocalisationHandler(CGUILocalisationHandler* pkLocalisationHandler);
    CGUILocalisationHandler& GetLocalisationHandler();
    void DeleteLocalisationHandler();
    bool HasLocalisationHandler() const;

    // Never deleted.
    void SetProfiler(CGUIProfiler* pkProfiler);
    CGUIProfiler& GetProfiler();
    bool HasProfiler() const;

    void SetProperties(CGUIProperties* pkProperties);
    CGUIProperties& GetProperties();
    void DeleteProperties();
    bool HasProperties() const;

    // Never deleted.
    void SetResourceFileHandler(CGUIResourceFileHandler* pkResourceFileHandler);
    CGUIResourceFileHandler& GetResourceFileHandler();
    bool HasResourceFileHandler() const;

    void SetResourceManager(CGUIResourceManager* pkResourceManager);
    CGUIResourceManager& GetResourceManager();
    void DeleteResourceManager();
    bool HasResourceManager() const;

    void SetTimer(CGUITimer* pkTimer);
    CGUITimer& GetTimer();
    void DeleteTimer();
    bool HasTimer() const;

    // The log stays for the whole run: the registry never deletes it.
    void SetTrace(CGUITrace* pkTrace);
    CGUITrace& GetTrace();

    // Shuts the on-demand services down, in this order: animation handler,
    // clipboard, command handler, event handler, factory manager, localisation
    // handler, properties, resource manager, timer. The display environment, the
    // wrappers, the input media and the image loader go with the start-up's
    // teardown; the general resource manager, profiler, resource file handler, log
    // and stream stacks stay. A service created afterwards is not deleted again.
    void DeleteInstances();

protected:
    // The entries, in the registry's order.
    enum Entry_t
    {
        ENTRY_GFXENV,
        ENTRY_GFXWRAP,
        ENTRY_FNTWRAP,
        ENTRY_INPUTMEDIA,
        ENTRY_SNDWRAP,
        ENTRY_STREAMREADERSTACK,
        ENTRY_STREAMWRITERSTACK,
        ENTRY_ANIMATIONHANDLER,
        ENTRY_CLIPBOARD,
        ENTRY_COMMANDHANDLER,
        ENTRY_EVENTHANDLER,
        ENTRY_FACTORYMANAGER,
        ENTRY_GENERALRESOURCEMANAGER,
        ENTRY_IMAGELOADER,
        ENTRY_LOCALISATIONHANDLER,
        ENTRY_PROFILER,
        ENTRY_PROPERTIES,
        ENTRY_RESOURCEFILEHANDLER,
        ENTRY_RESOURCEMANAGER,
        ENTRY_TIMER,
        ENTRY_TRACE,
        ENTRY_COUNT
    };

    // Deletes a service of the entry's type. The typed setter stores it with the
    // service, so that deleting needs no knowledge of the service's class.
    typedef void (*Deleter_t)(void* pvService);

    constexpr CGUIComponentManager() : m_akSlots() {}

    void Store(Entry_t eEntry, void* pvService, Deleter_t pfnDelete);
    void* Find(Entry_t eEntry) const { return m_akSlots[eEntry].pvService.load(); }
    // Clears the entry, waits until no other task holds it, then runs the stored
    // deleter on the service that was stored.
    void Delete(Entry_t eEntry);

private:
    struct Slot_t
    {
        constexpr Slot_t() : pvService(nullptr), pfnDelete(nullptr), iHolds(0) {}

        std::atomic<void*> pvService;
        std::atomic<Deleter_t> pfnDelete;
        // Holds of other tasks that are inside the entry's service now.
        std::atomic<int> iHolds;
    };

    template <typename T>
    static void DeleteAs(void* pvService)
    {
        delete static_cast<T*>(pvService);
    }

    // The service of an entry that must exist: stops the program when it does not,
    // after logging the message.
    void* Require(Entry_t eEntry, const char* pcMessage) const;

    // The log, created if need be, or null when it cannot be created: logging must
    // never stop the system.
    CGUITrace* FindTrace();

    CGUIComponentManager(const CGUIComponentManager&);
    CGUIComponentManager& operator=(const CGUIComponentManager&);

    Slot_t m_akSlots[ENTRY_COUNT];

    // Static storage rather than the heap: the registry is what every service,
    // the log included, is reached through, so it must exist even when memory has
    // run out, and from the first instruction on, whichever task asks first.
    static CGUIComponentManager ms_kInstance;

    friend class CGUITrace;
    friend class CGUIImageLoader;
};

class CGUIComponentManager::Hold_t
{
protected:
    explicit Hold_t(Entry_t eEntry);
    ~Hold_t();

    void* m_pvService;

private:
    Hold_t(const Hold_t&);
    Hold_t& operator=(const Hold_t&);

    Slot_t& m_kSlot;
};

class CGUIComponentManager::CommandHandlerHold : private Hold_t
{
public:
    CommandHandlerHold() : Hold_t(ENTRY_COMMANDHANDLER) {}
    CGUICommandHandler* Get() const { return static_cast<CGUICommandHandler*>(m_pvService); }
};

class CGUIComponentManager::InputMediaHold : private Hold_t
{
public:
    InputMediaHold() : Hold_t(ENTRY_INPUTMEDIA) {}
    CGUIInputMedia* Get() const { return static_cast<CGUIInputMedia*>(m_pvService); }
};

#endif
