/*
 * Owns the application's single root composite and its main loop. RunOnce is one pass: it waits
 * for an input event up to the idle time the last pass left, handles it, and runs commands, timers
 * and data-pool notifications. It then redraws, prefetches resources and works out how long the
 * next pass may wait, and Run repeats passes until Quit clears the shared running flag. The
 * destructor shuts the components down in a fixed order. Four-way focus tries a neighbour chain
 * first, then a sector search whose best candidate OfferFourWayCandidate keeps in the search
 * fields.
 */
#include "Include/Core/Control/GUI.h"
#include "Include/Core/Control/GUIText.h"

#include "core/GUICommandHandler.h"
#include "core/GUIComponentManager.h"
#include "comps/eC/code/GUITextIntake.h"
#include "core/GUIEvent.h"
#include "core/GUIEventHandler.h"
#include "core/GUIInputMedia.h"
#include "core/GUIProfiler.h"
#include "core/GUITimer.h"
#include "resources/GUIDataPool.h"
#include "resources/GUIFactoryManager.h"
#include "resources/GUIResourceFileHandler.h"
#include "resources/GUIResourceManager.h"
#include "resources/GUIStreamReaderBinary.h"
#include "resources/GUIStreamReaderXML.h"
#include "wrappers/GUIFileSysWrap.h"
#include "comps/eC/code/GUIException.h"
#include "comps/eC/code/GUITrace.h"
#include "wrappers/GfxWrap.h"

#include <cassert>

// Set by Init and cleared by the destructor; GetInstance is valid only in between.
CGUI* CGUI::ms_pkInstance = nullptr;
// Atomic, so Quit may clear it from another thread while a pass runs.
std::atomic<bool> CGUI::ms_bRunning(false);
// Wait handed to the input media by the next pass.
uint32_t CGUI::ms_uiIdleTime = 0;
CGUI::EndHook_t CGUI::ms_pfnEndHook = nullptr;

namespace
{
// Marks that no candidate exists yet: every distance is at most this, so the first offer is
// accepted.
const uint32_t FOURWAY_NO_DISTANCE = 0xFFFFFFFFu;

ObjectHandle_t NeighborOf(const CGUIObject* pkObject, CGUIObject::FourWayFocus_t eDirection)
{
    switch (eDirection)
    {
    case CGUIObject::FOURWAY_LEFT:
        return pkObject->GetNeighborLeft();
    case CGUIObject::FOURWAY_RIGHT:
        return pkObject->GetNeighborRight();
    case CGUIObject::FOURWAY_UP:
        return pkObject->GetNeighborTop();
    case CGUIObject::FOURWAY_DOWN:
        return pkObject->GetNeighborBottom();
    default:
        // Other directions have no neighbour; ID 0 ends the chain.
        return 0;
    }
}
}  // namespace

CGUI& CGUI::GetInstance()
{
    assert(ms_pkInstance);
    return *ms_pkInstance;
}

CGUI::CGUI(const float& fX, const float& fY, const float& fWidth, const float& fHeight,
           const ObjectHandle_t& uiID)
    : CGUICompositeObject(nullptr, fX, fY, fWidth, fHeight, uiID), m_uiFourWayBest(FOURWAY_NO_DISTANCE),
      m_pkFourWayCandidate(nullptr), m_uiFourWayMinimum(0)
{
    Init();
}

void CGUI::Init()
{
    // A second root throws before any static is touched, so the first instance stays registered.
    if (ms_pkInstance)
    {
        CGUITrace::LogError("Trying to create a second instance of CGUI!\n");
        throw CGUIException();
    }
    ms_pkFocusTerminatingObj = nullptr;
    ms_pkFirstRequestedObj = nullptr;
    ms_bRunning = false;
    ms_uiIdleTime = 0;
    ms_pkInstance = this;
    CGUIText::ms_kHyphen = "-";
    CGUIText::ms_kEllipsis = "...";
    CGUIDataPool::Init();
}

void CGUI::SetEndHook(EndHook_t pfnHook)
{
    ms_pfnEndHook = pfnHook;
}

CGUI::~CGUI()
{
    // The hook runs first, while children and components still exist.
    if (ms_pfnEndHook)
        ms_pfnEndHook();
    // Children are removed before any component is shut down.
    RemoveAllChildren();
    ms_pkInstance = nullptr;
    CGUIComponentManager& kRegistry = CGUIComponentManager::GetInstance();
    kRegistry.GetCommandHandler().DeInit();
    if (kRegistry.HasGfxWrap())
        kRegistry.GetGfxWrap().DeInit();
    kRegistry.GetResourceManager().DeInit();
    kRegistry.GetResourceFileHandler().DeInit();
    CGUIFileSysWrap::GetInstance().DeInit();
    CGUIDataPool::DeInit();
    // Components are deleted last, after each one has been deinitialised.
    kRegistry.DeleteInstances();
}

bool CGUI::Run()
{
    ms_bRunning = true;
    // A pass returns false once the running flag has been cleared.
    while (RunOnce())
    {
    }
    return ms_bRunning;
}

void CGUI::Quit()
{
    ms_bRunning = false;
}

bool CGUI::RunOnce()
{
    // Each pass sets the flag again, so both Run and a caller of RunOnce alone start out running.
    ms_bRunning = true;
    CGUIComponentManager& kRegistry = CGUIComponentManager::GetInstance();
    // Only a configured or requested profiler measures; none is created here.
    CGUIProfiler* pkProfiler = kRegistry.HasProfiler() ? &kRegistry.GetProfiler() : nullptr;
    if (pkProfiler)
        pkProfiler->BeginLoop();

    CGUIEvent* pkEvent = nullptr;
    try
    {
        if (kRegistry.HasInputMedia())
            pkEvent = kRegistry.GetInputMedia().GetEvent(ms_uiIdleTime);
        if (pkProfiler)
            pkProfiler->BeginProcess();
        // Cleared before the work, so a pass that throws leaves the next one with no wait.
        ms_uiIdleTime = 0;
        CGUITimer& kTimer = kRegistry.GetTimer();
        const uint32_t uiStart = kTimer.GetTime();

        // Event handling, timers and the redraw are isolated from each other: a
        // failure in one is logged and the pass goes on, so that one broken
        // control cannot stop the screen. Commands catch their own exceptions.
        try
        {
            kRegistry.GetEventHandler().HandleEvent(pkEvent);
        }
        catch (...)
        {
            CGUITrace::LogError("CGUI::RunOnce: Caught an exception during event handling.\n");
        }

        kRegistry.GetCommandHandler().Process();

        try
        {
            kTimer.Process();
        }
        catch (...)
        {
            CGUITrace::LogError("CGUI::RunOnce: Caught an exception during timer processing.\n");
        }

        try
        {
            CGUIDataPool::ProcessNotifications();
        }
        catch (...)
        {
            CGUITrace::LogError("CGUI::RunOnce: Caught an exception during DataPool processing.\n");
        }

        try
        {
            if (kRegistry.HasGfxWrap())
                kRegistry.GetGfxWrap().RedrawGUI();
        }
        catch (...)
        {
            CGUITrace::LogError("CGUI::RunOnce: An error occurred while redrawing the GUI.\n");
        }

        kRegistry.GetResourceManager().PrefetchNow();

        // Changes left pending (made after their delivery in this pass, or by
        // the redraw) are delivered by the next pass without waiting.
        uint32_t uiIdle = kTimer.GetIdleTime();
        const uint32_t uiCommandIdle = kRegistry.GetCommandHandler().GetIdleTime();
        if (uiCommandIdle < uiIdle)
            uiIdle = uiCommandIdle;
        const uint32_t uiEventIdle = kRegistry.GetEventHandler().GetIdleTime();
        if (uiEventIdle < uiIdle)
            uiIdle = uiEventIdle;
        // The pass's own duration comes off the wait, so deadlines do not drift.
        const uint32_t uiPass = kTimer.GetTime() - uiStart;
        ms_uiIdleTime = uiIdle >= uiPass ? uiIdle - uiPass : 0;
        if (CGUIDataPool::HasPendingNotifications())
            ms_uiIdleTime = 0;
        if (pkProfiler)
            pkProfiler->EndLoop();
    }
    catch (...)
    {
        // The pass owns the event from GetEvent; it is deleted on both the normal and the failing
        // path, and the failure goes on to the caller.
        delete pkEvent;
        throw;
    }
    delete pkEvent;
    return ms_bRunning;
}

CGUICompositeObject* CGUI::LoadDialog(const eC_String& kFileName, bool& bFlag, uint32_t& uiValue)
{
    (void)uiValue;
    // uiValue is not used, and bFlag always comes back false.
    bFlag = false;
    CGUIStreamReader* pkReader = nullptr;
    CGUIObject* pkDialog = nullptr;
    try
    {
        CGUIFactoryManager& kFactories = CGUIComponentManager::GetInstance().GetFactoryManager();
        // The stream reader follows the factory's file type and is deleted on every path.
        if (kFactories.GetFileType() == FILE_TYPE_XML)
            pkReader = new CGUIStreamReaderXML;
        else
            pkReader = new CGUIStreamReaderBinary;
        if (!pkReader)
            throw CGUIException();
        pkDialog = kFactories.LoadDialogFromFile(kFileName);
    }
    catch (...)
    {
        // Any failure while loading gives nullptr after the message.
        delete pkReader;
        CGUITextIntake::SayNamed(nullptr, "could not load dialog '", kFileName, "'.\n");
        return nullptr;
    }
    delete pkReader;
    // The result is null when loading gave nothing, or when the object is not a composite.
    CGUICompositeObject* pkComposite = dynamic_cast<CGUICompositeObject*>(pkDialog);
    if (pkDialog && !pkComposite)
    {
        // A dialog is a composite; anything else is no dialog.
        delete pkDialog;
        CGUITextIntake::SayNamed(nullptr, "could not load dialog '", kFileName, "'.\n");
    }
    return pkComposite;
}

const eC_String& CGUI::GetVersionString()
{
    // Built on the first call and kept, so the returned reference stays valid.
    static const eC_String kVersion =
        eC_String(KORVEL_VERSION_MAJOR) + "." + eC_String(KORVEL_VERSION_MINOR) + "." + "XXXX";
    return kVersion;
}

eC_String CGUI::GetPlatformString()
{
    // The host build stands in for the board: it names the board it replaces.
    eC_String kBoard = "RZ/A1H";
    eC_String kOS = "FreeRTOS";
#if defined(__GNUC__)
    eC_String kCompiler = "GCC";
#else
    eC_String kCompiler = "unknown";
#endif
    // Only the compiler part is chosen at build time, by whether __GNUC__ is defined.
    return kBoard + ", " + kOS + ", " + kCompiler;
}

bool CGUI::FocusAny()
{
    // When no child took the focus, the event handler is told that the focus is lost.
    const bool bFocussed = CGUICompositeObject::FocusAny();
    if (!bFocussed)
        CGUIComponentManager::GetInstance().GetEventHandler().FocusLost();
    return bFocussed;
}

void CGUI::ResetFourWaySearch()
{
    // Clears the search state at the start of each four-way move.
    m_uiFourWayBest = FOURWAY_NO_DISTANCE;
    m_pkFourWayCandidate = nullptr;
    m_uiFourWayMinimum = 0;
    m_kFourWayRejected.RemoveAll();
}

void CGUI::OfferFourWayCandidate(CGUIObject* pkObject, uint32_t uiDistance)
{
    // An offer wins when it is no farther than the best so far, not nearer than the minimum, and
    // not refused before; an equal distance replaces the earlier offer. With best 40 and minimum
    // 0, an offer at 40 is taken and one at 41 is not.
    if (uiDistance > m_uiFourWayBest || uiDistance < m_uiFourWayMinimum || m_kFourWayRejected.Contains(pkObject))
        return;
    m_pkFourWayCandidate = pkObject;
    m_uiFourWayBest = uiDistance;
}

void CGUI::FourWayFocusNext(FourWayFocus_t eDirection)
{
    ResetFourWaySearch();
    CGUIObject* pkFocussed = CGUIComponentManager::GetInstance().GetEventHandler().GetFocussedObject();
    if (!pkFocussed)
        return;

    // The neighbour chain. It ends at ID 0, at an ID that names no object, and
    // when it comes back to an object it has passed: neighbours that name each
    // other and all refuse the focus would otherwise hold the GUI for ever.
    eC_TListDoubleLinked<CGUIObject*> kVisited;
    for (ObjectHandle_t uiID = NeighborOf(pkFocussed, eDirection); uiID != 0;)
    {
        CGUIObject* pkNeighbor = GetObjectByID(uiID, false);
        if (!pkNeighbor)
            break;
        // Coming back to the focussed object ends the move and leaves the focus where it was.
        if (pkNeighbor->RequestFocus() || pkNeighbor == pkFocussed)
            return;
        if (kVisited.Contains(pkNeighbor) || !kVisited.AddAtEnd(pkNeighbor))
            break;
        uiID = NeighborOf(pkNeighbor, eDirection);
    }
    kVisited.RemoveAll();

    // The sector search, inside the nearest focus container if there is one.
    CGUIObject* pkContainer = pkFocussed;
    // The nearest focus container is the focussed object itself or its closest such ancestor.
    while (pkContainer && !pkContainer->IsFocusContainer())
        pkContainer = pkContainer->GetParent();
    // A true result means the move is done; otherwise the candidate gathered in the search fields
    // is tried.
    if (pkContainer ? pkContainer->FourWayNext(eDirection) : CGUICompositeObject::FourWayNext(eDirection))
        return;

    // Candidates that refuse the focus are passed over, the nearest first.
    while (m_pkFourWayCandidate)
    {
        if (m_pkFourWayCandidate->RequestFocus())
            return;
        // A candidate that cannot be recorded as refused ends the move, so the same candidate is
        // not offered over and over.
        if (!m_kFourWayRejected.Add(m_pkFourWayCandidate))
            return;
        // The next search admits only candidates at least as far as the refused one, and the
        // refused set keeps out those already tried. After a refusal at 40, a new search accepts
        // any distance from 40 up, but never that object.
        m_uiFourWayMinimum = m_uiFourWayBest;
        m_uiFourWayBest = FOURWAY_NO_DISTANCE;
        m_pkFourWayCandidate = nullptr;
        if (CGUICompositeObject::FourWayNext(eDirection))
            return;
    }
}
