/*
 * Keeps the single root in ms_pkInstance: construction refuses a second root, and destruction
 * deletes the tree, clears the pointer and shuts down the registry's graphics wrapper and
 * instances. When no object takes the focus, the event handler is told the focus is lost.
 */
#include "GUI.h"

#include "GUIComponentManager.h"
#include "GUIEventHandler.h"
#include "GUIException.h"
#include "GUITrace.h"
#include "GfxWrap.h"

#include <cassert>

CGUI* CGUI::ms_pkInstance = nullptr;

CGUI& CGUI::GetInstance()
{
    assert(ms_pkInstance);
    return *ms_pkInstance;
}

CGUI::CGUI(const float& fX, const float& fY, const float& fWidth, const float& fHeight,
           const ObjectHandle_t& uiID)
    : CGUICompositeObject(nullptr, fX, fY, fWidth, fHeight, uiID)
{
    Init();
}

void CGUI::Init()
{
    // The check runs before ms_pkInstance is set, so a refused root leaves the existing one
    // registered.
    if (ms_pkInstance)
    {
        CGUITrace::LogError("Trying to create a second instance of CGUI!\n");
        throw CGUIException();
    }
    ms_pkFocusTerminatingObj = nullptr;
    ms_pkFirstRequestedObj = nullptr;
    ms_pkInstance = this;
}

CGUI::~CGUI()
{
    // The children go while ms_pkInstance still names this root. The graphics wrapper is shut down
    // before the registry deletes its instances.
    RemoveAllChildren();
    ms_pkInstance = nullptr;
    CGUIComponentManager& kRegistry = CGUIComponentManager::GetInstance();
    if (kRegistry.HasGfxWrap())
        kRegistry.GetGfxWrap().DeInit();
    kRegistry.DeleteInstances();
}

bool CGUI::FocusAny()
{
    const bool bFocussed = CGUICompositeObject::FocusAny();
    if (!bFocussed)
        CGUIComponentManager::GetInstance().GetEventHandler().FocusLost();
    return bFocussed;
}
