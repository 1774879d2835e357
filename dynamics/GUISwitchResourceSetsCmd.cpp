/*
 * Loads another set file for one kind of resource when the command runs. Do first asks the record
 * texts whether the name is usable, then calls Switch inside a catch-all, so a failing load is
 * only logged. Switch sends language files straight to the localisation handler. It builds the
 * file name for the other kinds and sends it to the resource manager or the properties.
 */
#include "dynamics/GUISwitchResourceSetsCmd.h"

#include "Include/Core/Control/GUI.h"
#include "core/GUIComponentManager.h"
#include "comps/eC/code/GUITrace.h"
#include "resources/GUILocalisationHandler.h"
#include "resources/GUIProperties.h"
#include "resources/GUIResourceManager.h"
#include "resources/GUIStreamReader.h"
#include "resources/GUIStreamWriter.h"

const char CGUISwitchResourceSetsCmd::XMLTAG_RESOURCETYPE[] = "ResourceType";
const char CGUISwitchResourceSetsCmd::XMLTAG_RESOURCESETNAME[] = "ResourceSetName";

namespace
{
void RedrawAll()
{
    if (CGUI::ms_pkInstance)
        CGUI::ms_pkInstance->InvalidateArea();
}
}  // namespace

CGUISwitchResourceSetsCmd::CGUISwitchResourceSetsCmd() : CGUICommand(0, 0, true), m_ubResourceType(0)
{
    SetXMLTag("GUISwitchResourceSetsCmd");
}

CGUISwitchResourceSetsCmd::CGUISwitchResourceSetsCmd(ResourceSetType_t eType, const eC_String& kSetName)
    : CGUICommand(0, 0, true), m_ubResourceType(eType), m_kSetName(kSetName)
{
    SetXMLTag("GUISwitchResourceSetsCmd");
}

void CGUISwitchResourceSetsCmd::Do()
{
    // The check runs before any loading, so a refused name leaves every resource as it was.
    if (m_kTexts.Refused("CGUISwitchResourceSetsCmd::Do", "command"))
        return;
    // Any exception from a loader is caught here, so it never leaves the command.
    try
    {
        Switch();
    }
    catch (...)
    {
        CGUITrace::LogError("error occured during resource switch.\n");
    }
}

void CGUISwitchResourceSetsCmd::Switch()
{
    CGUIComponentManager& kRegistry = CGUIComponentManager::GetInstance();
    // A language file is named as it stands, with or without prediction.
    if (m_ubResourceType == RESOURCE_SET_TEXTS)
    {
        // The language name is passed unchanged, whatever the prediction setting.
        kRegistry.GetLocalisationHandler().LoadLocalisationFile(m_kSetName);
        return;
    }
    CGUIResourceManager& kResources = kRegistry.GetResourceManager();
    // With extensions predicted the loaders add the suffix. A name that could not
    // be had whole is the null string, which names no file.
    const bool bPredicted = kResources.GetPredictResourceFileExtension();
    // Without prediction the name is joined with the reader's suffix: with suffix S, "Set1"
    // becomes "Set1" followed by S. A null name stays null instead of becoming the bare suffix.
    const eC_String kSuffixed =
        bPredicted || m_kSetName.IsNull() ? eC_String() : m_kSetName + CGUIStreamReader::GetInstance().GetFileSuffix();
    // The reference binds either to the member or to the local above, and both live until Switch
    // returns.
    const eC_String& kName = bPredicted ? m_kSetName : kSuffixed;

    switch (m_ubResourceType)
    {
    case RESOURCE_SET_IMAGES:
        kResources.RegisterImageResourcesFromFile(kName);
        // Images and fonts change how drawn objects look, so the whole root is invalidated.
        // Sounds, properties and general resources are not redrawn.
        RedrawAll();
        break;
    case RESOURCE_SET_FONTS:
        kResources.RegisterFontResourcesFromFile(kName);
        RedrawAll();
        break;
    case RESOURCE_SET_SOUNDS:
        kResources.RegisterSoundResourcesFromFile(kName);
        break;
    case RESOURCE_SET_PROPERTIES:
        kRegistry.GetProperties().ReadGlobalPropertiesFromFile(kName);
        break;
    case RESOURCE_SET_GENERAL:
        kResources.RegisterGeneralResourcesFromFile(kName);
        break;
    // Texts were handled above; any unlisted type switches nothing.
    default:
        break;
    }
}

void CGUISwitchResourceSetsCmd::ReadFromStream()
{
    ReadStreamingHeader(SWITCHRESOURCESETS_CLASS_VERSION, 0);
    CGUIStreamReader& kReader = CGUIStreamReader::GetInstance();
    // Only the low byte is kept. A value above 5 reaches the default case in Switch and does
    // nothing.
    m_ubResourceType = static_cast<unsigned char>(kReader.ReadInt(XMLTAG_RESOURCETYPE) & 0xFF);
    // The record texts are restarted before the name is read, so their state comes from this
    // record alone when Do consults them.
    m_kTexts.Restart();
    m_kTexts.ReadText(m_kSetName, XMLTAG_RESOURCESETNAME);
    CGUICommand::ReadFromStream();
}

void CGUISwitchResourceSetsCmd::WriteToStream(const bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_COMMANDCLASSID, COMMAND_CLASS_ID, SWITCHRESOURCESETS_CLASS_VERSION);
    CGUIStreamWriter& kWriter = CGUIStreamWriter::GetInstance();
    kWriter.WriteInt(m_ubResourceType, XMLTAG_RESOURCETYPE);
    kWriter.WriteString(m_kSetName, XMLTAG_RESOURCESETNAME);
    CGUICommand::WriteToStream(bWriteClassID);
}
