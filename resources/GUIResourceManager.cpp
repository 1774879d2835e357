#include "resources/GUIResourceManager.h"

#include "core/GUIComponentManager.h"

void CGUIResourceManager::CreateInstance()
{
    CGUIComponentManager& kRegistry = CGUIComponentManager::GetInstance();
    if (kRegistry.HasResourceManager())
        return;
    CGUIResourceManager* pkManager = new CGUIResourceManager;
    if (pkManager)
        kRegistry.SetResourceManager(pkManager);
}

void CGUIResourceManager::DeleteInstance()
{
    CGUIComponentManager::GetInstance().DeleteResourceManager();
}

CGUIResourceManager::CGUIResourceManager()
    : m_bPredictResourceFileExtension(false), m_bAddResourceFilePrefix(false)
{
}

CGUIResourceManager::~CGUIResourceManager() {}

void CGUIComponentManager::SetResourceManager(CGUIResourceManager* pkResourceManager)
{
    Store(ENTRY_RESOURCEMANAGER, pkResourceManager, &DeleteAs<CGUIResourceManager>);
}

CGUIResourceManager& CGUIComponentManager::GetResourceManager()
{
    if (!HasResourceManager())
        CGUIResourceManager::CreateInstance();
    return *static_cast<CGUIResourceManager*>(Require(
        ENTRY_RESOURCEMANAGER, "CGUIComponentManager::GetResourceManager: Could not create the resource manager.\n"));
}
