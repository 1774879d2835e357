/*
 * Runs the board-independent part of the start-up. The constructor opens the log targets, and
 * LoadConfiguration replaces the configurator with one read from the fixed file name. CreateGUI
 * needs that configurator: it may switch on the profiler, hands the configurator to the GUI root
 * class, builds the root through the application's hook, sets the window caption and runs the
 * root. The configurator is shared with the root only through that class's static pointer.
 */
#include "runtime/VezevoDadezarBase.h"

#include "comps/eC/code/GUIException.h"
#include "comps/eC/code/GUITrace.h"
#include "core/GUIComponentManager.h"
#include "core/GUIInputMedia.h"
#include "core/GUIProfiler.h"
#include "runtime/Configurator.h"
#include "runtime/KorvelApplication.h"
#include "runtime/VezevoDadezarGUI.h"
#include "wrappers/FntWrap.h"
#include "wrappers/GUIImageLoader.h"
#include "wrappers/GfxEnv.h"
#include "wrappers/GfxWrap.h"
#include "wrappers/SndWrap.h"

namespace NVezevoDadezar
{
CVezevoDadezarBase::CVezevoDadezarBase() : m_kConfigFileName("VezevoDadezarConfig.xml"), m_pkConfigurator(nullptr)
{
    CommonInit();
}

CVezevoDadezarBase::~CVezevoDadezarBase()
{
    // The configurator is kept for the whole run: the GUI root reads it.
    CVezevoDadezarGUI::SetConfigurator(nullptr);
    // The static pointer is cleared first, so no root still points at the configurator being
    // freed.
    delete m_pkConfigurator;
}

void CVezevoDadezarBase::CommonInit()
{
    CGUITrace& kTrace = CGUIComponentManager::GetInstance().GetTrace();
    kTrace.CreateFileTrace("VezevoDadezar.log");
    kTrace.CreateDebuggerTrace();
    kTrace.CreateStdOutTrace();
}

bool CVezevoDadezarBase::LoadConfiguration()
{
    // A second call frees the previous configurator, so references that GetRuntimeConfig returned
    // before it are left dangling.
    delete m_pkConfigurator;
    m_pkConfigurator = new Configurator;
    if (!m_pkConfigurator)
        throw CGUIException();
    return m_pkConfigurator->LoadConfiguration(m_kConfigFileName);
}

Configurator& CVezevoDadezarBase::GetRuntimeConfig()
{
    if (!m_pkConfigurator)
        throw 0;
    return *m_pkConfigurator;
}

void CVezevoDadezarBase::DestructWrapperClasses()
{
    CGUIInputMedia::DeleteInstance();
    CSndWrap::DeleteInstance();
    CFntWrap::DeleteInstance();
    CGfxWrap::DeleteInstance();
    CGfxEnv::DeleteInstance();
    CGUIImageLoader::DeleteInstance();
}

void CVezevoDadezarBase::UpdateWindowTitle()
{
    CGUIComponentManager& kRegistry = CGUIComponentManager::GetInstance();
    if (!kRegistry.HasGfxWrap())
        return;
    CGfxWrap& kGfx = kRegistry.GetGfxWrap();
    // The caption reads "Korvel <version> (<platform>/<wrapper name>)".
    kGfx.SetWindowCaption("Korvel " + CGUI::GetVersionString() + " (" + CGUI::GetPlatformString() + "/" +
                          kGfx.GetName() + ")");
}

void CVezevoDadezarBase::CreateGUI()
{
    Configurator& kConfig = GetRuntimeConfig();
    // The memory figures and warning or alert thresholds reach the profiler only when profiling is
    // configured.
    if (kConfig.IsProfilingActive())
    {
        CGUIProfiler& kProfiler = CGUIComponentManager::GetInstance().GetProfiler();
        kProfiler.SetActive(true);
        kProfiler.SetDisplayActive(true);
        kProfiler.SetMemoryAvailable(kConfig.GetMemoryAvailable());
        kProfiler.SetMemoryThresholds(kConfig.GetMemoryUsageWarning(), kConfig.GetMemoryUsageAlert());
    }
    CVezevoDadezarGUI::SetConfigurator(&kConfig);

    // The auto pointer deletes the root when CreateGUI is left, after Run returns or while an
    // exception from Run unwinds.
    CGUIAutoPtr<CVezevoDadezarGUI> kGUI(KorvelCreateApplicationGUI(
        0.0f, 0.0f, static_cast<float>(kConfig.GetScreenWidth()), static_cast<float>(kConfig.GetScreenHeight())));
    if (!kGUI.Get())
        throw CGUIException();
    // This comes after the root is built; without a graphics wrapper, UpdateWindowTitle returns
    // without a caption.
    UpdateWindowTitle();
    kGUI->Run();
}
}  // namespace NVezevoDadezar
