/*
 * Passes each changed data-pool entry to the bound object, when there is one.
 */
#include "resources/DataPoolConnector.h"

#include "Include/Core/Control/GUIObject.h"

void CDataPoolConnector::OnNotification(CDataPoolEntry& kEntry)
{
    if (m_pkObject)
        m_pkObject->SetValue(kEntry);
}
