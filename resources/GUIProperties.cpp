#include "resources/GUIProperties.h"

#include "comps/eC/code/GUIException.h"
#include "comps/eC/code/GUITextIntake.h"
#include "comps/eC/code/GUITrace.h"
#include "comps/eC/code/eC_Memory.h"
#include "core/GUIComponentManager.h"
#include "core/GUISubject.h"
#include "resources/GUIResourceFileHandler.h"
#include "resources/GUIResourceManager.h"
#include "resources/GUIStreamReader.h"

#include <cstdint>
#include <new>

void CGUIProperties::CreateInstance()
{
    CGUIComponentManager& kRegistry = CGUIComponentManager::GetInstance();
    if (kRegistry.HasProperties())
        return;
    CGUIProperties* pkProperties = new CGUIProperties;
    if (!pkProperties)
        return;
    if (!pkProperties->m_pkSlots)
    {
        delete pkProperties;
        return;
    }
    kRegistry.SetProperties(pkProperties);
}

void CGUIProperties::DeleteInstance()
{
    CGUIComponentManager::GetInstance().DeleteProperties();
}

CGUIProperties::CGUIProperties()
    : m_pkSlots(new (std::nothrow) PropertySlot_t[cuiNOFGlobalProperties]), m_uiSlotCount(0), m_uiCapacity(0),
      m_uiFirstFree(cuiNOFGlobalProperties)
{
    if (!m_pkSlots)
        return;
    m_uiSlotCount = cuiNOFGlobalProperties;
    m_uiCapacity = cuiNOFGlobalProperties;
    for (unsigned int i = 0; i < m_uiSlotCount; ++i)
        m_pkSlots[i].pkSubject = new (std::nothrow) CGUISubject;
}

CGUIProperties::~CGUIProperties()
{
    for (unsigned int i = 0; i < m_uiSlotCount; ++i)
        delete m_pkSlots[i].pkSubject;
    delete[] m_pkSlots;
}

CGUIProperties::PropertySlot_t* CGUIProperties::FindSlot(GlobalProperty_t iID) const
{
    // Unsigned, so that every ID below the framework's lowest is out of range too.
    const unsigned int uiIndex = static_cast<unsigned int>(iID) + ID_OFFSET;
    return uiIndex < m_uiSlotCount ? &m_pkSlots[uiIndex] : nullptr;
}

void CGUIProperties::SetGlobalProperty(GlobalProperty_t iID, const CGUIValue& kValue)
{
    PropertySlot_t* pkSlot = FindSlot(iID);
    if (!pkSlot)
    {
        CGUITrace::LogError("CGUIProperties::SetGlobalProperty: Invalid property ID " + eC_String(iID) + ".\n");
        return;
    }
    if (!StoreValue(pkSlot->kValue, kValue, "CGUIProperties::SetGlobalProperty", iID))
        return;
    pkSlot->bDefined = true;
    if (pkSlot->pkSubject)
        pkSlot->pkSubject->NotifyObservers();
}

void CGUIProperties::SetGlobalColorProperty(GlobalProperty_t iID, unsigned int uiARGB)
{
    CGUIValue kValue(uiARGB);
    kValue.ConvertTo(CGUIValue::VALUE_HEX);
    SetGlobalProperty(iID, kValue);
}

void CGUIProperties::SetGlobalBoolProperty(GlobalProperty_t iID, bool bValue)
{
    SetGlobalProperty(iID, CGUIValue(bValue));
}

const CGUIValue& CGUIProperties::GetValue(GlobalProperty_t iID) const
{
    const PropertySlot_t* pkSlot = FindSlot(iID);
    if (!pkSlot)
    {
        CGUITrace::LogError("CGUIProperties::GetGlobalProperty: Invalid property ID " + eC_String(iID) + ".\n");
        throw CGUIException();
    }
    return pkSlot->kValue;
}

int CGUIProperties::GetGlobalIntegerProperty(GlobalProperty_t iID) const
{
    return GetValue(iID).ToInt();
}

unsigned int CGUIProperties::GetGlobalColorProperty(GlobalProperty_t iID) const
{
    return static_cast<unsigned int>(GetValue(iID).ToInt());
}

float CGUIProperties::GetGlobalFloatProperty(GlobalProperty_t iID) const
{
    return GetValue(iID).ToFloat();
}

bool CGUIProperties::GetGlobalBoolProperty(GlobalProperty_t iID) const
{
    return GetValue(iID).ToBool();
}

bool CGUIProperties::IsGlobalPropertyDefined(GlobalProperty_t iID) const
{
    const PropertySlot_t* pkSlot = FindSlot(iID);
    return pkSlot && pkSlot->bDefined;
}

void CGUIProperties::AddObserver(GlobalProperty_t iID, CGUIObserver* pkObserver)
{
    PropertySlot_t* pkSlot = FindSlot(iID);
    if (!pkSlot)
    {
        CGUITrace::LogError("CGUIProperties::AddObserver: Invalid property ID " + eC_String(iID) + ".\n");
        return;
    }
    if (pkSlot->pkSubject)
        pkSlot->pkSubject->AddObserver(pkObserver);
}

void CGUIProperties::RemoveObserver(GlobalProperty_t iID, CGUIObserver* pkObserver)
{
    PropertySlot_t* pkSlot = FindSlot(iID);
    if (!pkSlot)
    {
        CGUITrace::LogError("CGUIProperties::RemoveObserver: Invalid property ID " + eC_String(iID) + ".\n");
        return;
    }
    if (pkSlot->pkSubject)
        pkSlot->pkSubject->RemoveObserver(pkObserver);
}

GlobalProperty_t CGUIProperties::AddDynamicProperty(const CGUIValue& kValue)
{
    // Slots are never freed again, so every slot below the first free one found
    // last time is still in use: the search goes on from there.
    unsigned int uiIndex = m_uiFirstFree;
    while (uiIndex < m_uiSlotCount && m_pkSlots[uiIndex].pkSubject)
        ++uiIndex;

    if (uiIndex == m_uiSlotCount)
    {
        // The table grows by ten slots; its storage grows by half at least, so that
        // a file of many properties is not copied once for every ten of them.
        if (m_uiSlotCount + SLOT_GROWTH > m_uiCapacity)
        {
            const unsigned int uiCapacity = m_uiSlotCount + SLOT_GROWTH + m_uiSlotCount / 2;
            // Observers stay with their property: the subjects move to the new table,
            // and so do the values, which a copy could lose.
            PropertySlot_t* pkSlots = new (std::nothrow) PropertySlot_t[uiCapacity];
            if (!pkSlots)
            {
                CGUITrace::LogError("CGUIProperties::AddDynamicProperty: Out of memory.\n");
                throw CGUIException();
            }
            for (unsigned int i = 0; i < m_uiSlotCount; ++i)
            {
                pkSlots[i].kValue.Swap(m_pkSlots[i].kValue);
                pkSlots[i].pkSubject = m_pkSlots[i].pkSubject;
                pkSlots[i].bDefined = m_pkSlots[i].bDefined;
            }
            delete[] m_pkSlots;
            m_pkSlots = pkSlots;
            m_uiCapacity = uiCapacity;
        }
        m_uiSlotCount += SLOT_GROWTH;
    }

    PropertySlot_t& kSlot = m_pkSlots[uiIndex];
    kSlot.pkSubject = new (std::nothrow) CGUISubject;
    if (!kSlot.pkSubject)
    {
        m_uiFirstFree = uiIndex;
        CGUITrace::LogError("CGUIProperties::AddDynamicProperty: Out of memory.\n");
        throw CGUIException();
    }
    const GlobalProperty_t iID = static_cast<GlobalProperty_t>(uiIndex) - ID_OFFSET;
    // A text that does not fit leaves the property its default value: it keeps its
    // ID, so that the records after it get theirs.
    StoreValue(kSlot.kValue, kValue, "CGUIProperties::AddDynamicProperty", iID);
    kSlot.bDefined = true;
    m_uiFirstFree = uiIndex + 1;
    return iID;
}

bool CGUIProperties::StoreValue(CGUIValue& kSlotValue, const CGUIValue& kValue, const char* pcCaller,
                                GlobalProperty_t iID)
{
    // Weighed beside the heap's reserve: the properties, kept whole now that the
    // table's growth moves them, would otherwise take the room the dialogs need.
    if (kSlotValue.CopyFitting(kValue))
        return true;
    const unsigned int uiLength = kValue.IsTextLost() ? kValue.GetLostTextLength() : kValue.GetTextLengthBound();
    CGUITextIntake::Refuse(pcCaller, uiLength, nullptr, "property %d keeps its value.\n", static_cast<int>(iID));
    return false;
}

void CGUIProperties::ReadGlobalPropertiesFromFile(const eC_String& kFileName)
{
    CGUIStreamReader& kReader = CGUIStreamReader::GetInstance();
    const CGUIResourceManager& kResources = CGUIComponentManager::GetInstance().GetResourceManager();
    eC_String kName;
    kResources.MakeFileName(kFileName, "properties_", kName);

    CGUIResourceFileHandler& kFiles = CGUIComponentManager::GetInstance().GetResourceFileHandler();
    eC_File* pkFile = nullptr;
    try
    {
        pkFile = kFiles.Open(kName, CGUIResourceFileHandler::BUFFERING_SOURCE_DEFAULT);
        if (!pkFile)
        {
            CGUITextIntake::SayNamed("CGUIProperties::ReadGlobalPropertiesFromFile", "Could not open file ", kName,
                                     ".\n");
            throw CGUIException();
        }
        kReader.SetStreamingFile(pkFile);
        ReadRecords(kName);
    }
    catch (CGUIStreamingException& e)
    {
        kReader.ResetStreamingFile();
        if (pkFile)
            kFiles.Close(pkFile);
        e.SetFileName(kName);
        e.Say("CGUIProperties::ReadGlobalPropertiesFromFile", "Caught a streaming exception. ");
        return;
    }
    catch (...)
    {
        kReader.ResetStreamingFile();
        if (pkFile)
            kFiles.Close(pkFile);
        CGUITrace::LogError("CGUIProperties::ReadGlobalPropertiesFromFile: Could not read properties.\n");
        throw;
    }
    kReader.ResetStreamingFile();
    kFiles.Close(pkFile);
}

void CGUIProperties::ReadRecords(const eC_String& kName)
{
    CGUIStreamReader& kReader = CGUIStreamReader::GetInstance();
    kReader.DeleteCommentTag("Properties");
    const unsigned int uiVersion = kReader.ReadStreamingFileHeader();
    if (uiVersion != PROPERTIES_FILE_VERSION)
    {
        CGUITrace::LogError("CGUIProperties::ReadGlobalPropertiesFromFile: Invalid file version, got version " +
                            eC_String(uiVersion) + ", expected version " + eC_String(2) + ".\n");
        throw CGUIException();
    }

    const int iFirst = kReader.ReadInt("IDofFirstProp");
    const int iCount = kReader.ReadInt("PropertyCount");
    // A record is at least a class version, a kind, a value and a comment. Past
    // the end of a binary file every read gives 0, so a count beyond the bytes
    // left would fill the table with empty dynamic properties.
    const unsigned int cuiValuesPerRecord = 4;
    if (iCount > 0 && !kReader.CheckCount(static_cast<unsigned int>(iCount), cuiValuesPerRecord,
                                          "CGUIProperties::ReadGlobalPropertiesFromFile"))
        throw CGUIStreamingException(kName, kReader.GetCurrentLine(), "", "");
    // Each record may become a dynamic property: a slot, copied when the table
    // grows (three slots' worth at most), and a subject of its own.
    if (iCount > 0 &&
        !eC_FitsFreeMemory(static_cast<unsigned int>(iCount),
                           3ull * sizeof(PropertySlot_t) + eC_GetBlockCost(sizeof(CGUISubject)),
                           eC_GetBlockCost(static_cast<unsigned long long>(m_uiSlotCount) * sizeof(PropertySlot_t))))
    {
        CGUITextIntake::Say("CGUIProperties::ReadGlobalPropertiesFromFile",
                            "%d properties do not fit into the free memory.\n", iCount);
        throw CGUIStreamingException(kName, kReader.GetCurrentLine(), "", "");
    }

    // In 64 bits: the first ID plus the count may pass the end of the int range.
    const long long llEnd = static_cast<long long>(iFirst) + iCount;
    for (long long llID = iFirst; llID < llEnd; ++llID)
    {
        kReader.DeleteCommentTag("GlobalProp");
        CGUIValue kValue;
        kValue.ReadFromStream();
        const GlobalProperty_t iID = static_cast<GlobalProperty_t>(llID);
        const PropertySlot_t* pkSlot = llID <= INT32_MAX ? FindSlot(iID) : nullptr;
        // A text the reader could not make the reader has said: the property
        // keeps its value (a new one its default), without a second line.
        const bool bLost = kValue.IsTextLost();
        if (pkSlot && pkSlot->pkSubject)
        {
            if (!bLost)
                SetGlobalProperty(iID, kValue);
        }
        else
        {
            // A record for no slot in use joins under the next free dynamic ID,
            // whatever ID the file gives it.
            AddDynamicProperty(bLost ? CGUIValue() : kValue);
        }
        kReader.ReadString("Comment");
        kReader.DeleteCommentTag("/GlobalProp");
    }
}

void CGUIComponentManager::SetProperties(CGUIProperties* pkProperties)
{
    Store(ENTRY_PROPERTIES, pkProperties, &DeleteAs<CGUIProperties>);
}

CGUIProperties& CGUIComponentManager::GetProperties()
{
    if (!HasProperties())
        CGUIProperties::CreateInstance();
    return *static_cast<CGUIProperties*>(
        Require(ENTRY_PROPERTIES, "CGUIComponentManager::GetProperties: Could not create the properties.\n"));
}
