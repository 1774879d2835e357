#include "resources/GUILocalisationHandler.h"

#include "core/GUIComponentManager.h"
#include "comps/eC/code/GUIException.h"
#include "comps/eC/code/GUITrace.h"
#include "resources/GUILocalisationTable.h"

void CGUIComponentManager::SetLocalisationHandler(CGUILocalisationHandler* pkLocalisationHandler)
{
    Store(ENTRY_LOCALISATIONHANDLER, pkLocalisationHandler, &DeleteAs<CGUILocalisationHandler>);
}

CGUILocalisationHandler& CGUIComponentManager::GetLocalisationHandler()
{
    if (!HasLocalisationHandler())
        CGUILocalisationHandler::CreateInstance();
    return *static_cast<CGUILocalisationHandler*>(
        Require(ENTRY_LOCALISATIONHANDLER,
                "CGUIComponentManager::GetLocalisationHandler: Could not create the localisation handler.\n"));
}

void CGUILocalisationHandler::CreateInstance()
{
    if (CGUIComponentManager::GetInstance().HasLocalisationHandler())
        return;
    CGUILocalisationHandler* pkHandler = new CGUILocalisationHandler;
    // A handler without its table is of no use; the registry then reports the failure.
    if (pkHandler && !pkHandler->m_pkTable)
        delete pkHandler;
}

void CGUILocalisationHandler::DeleteInstance()
{
    CGUIComponentManager::GetInstance().DeleteLocalisationHandler();
}

CGUILocalisationHandler::CGUILocalisationHandler() : m_pkTable(new CGUILocalisationTable)
{
    if (m_pkTable)
        CGUIComponentManager::GetInstance().SetLocalisationHandler(this);
}

CGUILocalisationHandler::~CGUILocalisationHandler()
{
    CGUIComponentManager& kRegistry = CGUIComponentManager::GetInstance();
    if (kRegistry.HasLocalisationHandler() && &kRegistry.GetLocalisationHandler() == this)
        kRegistry.SetLocalisationHandler(nullptr);
    delete m_pkTable;
}

void CGUILocalisationHandler::LoadLocalisationFile(const eC_String& kName)
{
    // A name that could not be had whole is the null string, which names no file.
    const bool bSuffixed = !kName.IsNull() && kName.Find(".") == 0xFFFFFFFFu;
    const eC_String kSuffixed = bSuffixed ? kName + ".lng" : eC_String();
    const eC_String& kFileName = bSuffixed ? kSuffixed : kName;
    bool bChanged = false;
    try
    {
        bChanged = m_pkTable->LoadLocalisationFile(kFileName);
    }
    catch (...)
    {
        // Logged by the table, whose failure has told the observers already.
        return;
    }
    m_kLanguage = kName;
    // The file the table held already, unchanged, changes no text.
    if (bChanged)
        NotifyObservers();
}

const eC_String& CGUILocalisationHandler::GetText(const TextResource_t& eID) const
{
    const eC_String* pkText = m_pkTable->GetText(eID);
    return pkText ? *pkText : m_pkTable->GetDummyText();
}

bool CGUILocalisationHandler::IsValidID(const TextResource_t& eID) const
{
    return m_pkTable->IsValidID(eID);
}
