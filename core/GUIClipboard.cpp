/*
 * Creates, registers and serves the single clipboard that the component manager holds, and stores
 * its text. GetClipboard creates the clipboard at its first use, and if creation fails Require
 * receives the error text.
 */
#include "core/GUIClipboard.h"

#include "core/GUIComponentManager.h"
#include "comps/eC/code/eC_Time.h"

void CGUIClipboard::CreateInstance()
{
    CGUIComponentManager& kRegistry = CGUIComponentManager::GetInstance();
    if (kRegistry.HasClipboard())
        return;
    CGUIClipboard* pkClipboard = new CGUIClipboard;
    // The null check guards against an allocation that returns null; nothing is registered then.
    if (pkClipboard)
        kRegistry.SetClipboard(pkClipboard);
}

void CGUIClipboard::DeleteInstance()
{
    CGUIComponentManager::GetInstance().DeleteClipboard();
}

CGUIClipboard::CGUIClipboard() : m_kText("") {}

CGUIClipboard::~CGUIClipboard() {}

void CGUIClipboard::PutString(const eC_String& kText)
{
    m_kText = kText;
    eC_Wait(100);
}

eC_String CGUIClipboard::GetString() const
{
    return m_kText;
}

void CGUIComponentManager::SetClipboard(CGUIClipboard* pkClipboard)
{
    Store(ENTRY_CLIPBOARD, pkClipboard, &DeleteAs<CGUIClipboard>);
}

CGUIClipboard& CGUIComponentManager::GetClipboard()
{
    if (!HasClipboard())
        CGUIClipboard::CreateInstance();
    return *static_cast<CGUIClipboard*>(
        Require(ENTRY_CLIPBOARD, "CGUIComponentManager::GetClipboard: Could not create the clipboard.\n"));
}
