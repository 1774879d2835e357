/*
 * Streams and runs the command that hands an API name and a parameter to the GUI root's DoCallAPI.
 * Registering Create with the application's factory under CMD_CALLAPPLICATION_UID lets a reader
 * build an empty instance and fill it through ReadFromStream.
 */
#include "app/CallApplicationAPICmd.h"

#include "Include/Core/Control/GUI.h"
#include "app/CustomExtensionFactory.h"
#include "resources/GUIStreamWriter.h"

// Runs as a static initializer; the stored result only records whether registration succeeded.
bool CallApplicationAPICmd::ms_bInitialized = CustomExtensionFactory::GetInstance()->RegisterCommand(
    CGUIFactory::CommandDescriptor(CMD_CALLAPPLICATION_UID, "CallApplicationAPI", &CallApplicationAPICmd::Create));

CallApplicationAPICmd::CallApplicationAPICmd(const eC_String& kAPI, const eC_String& kParam)
    : CGUICommand(0, 0, true), m_kAPI(kAPI), m_kParam(kParam)
{
    SetXMLTag("CallApplicationAPICmd");
}

CGUICommand* CallApplicationAPICmd::Create()
{
    return new CallApplicationAPICmd;
}

void CallApplicationAPICmd::ReadFromStream()
{
    ReadStreamingHeader(CALLAPPLICATIONAPICMD_CLASS_VERSION, CALLAPPLICATIONAPICMD_OLDEST_CLASS_VERSION);
    // Restart comes before both reads, so Refused in Do judges the texts of this stream alone.
    m_kTexts.Restart();
    m_kTexts.ReadText(m_kAPI, "ApplicationAPI");
    m_kTexts.ReadText(m_kParam, "Parameter");
    CGUICommand::ReadFromStream();
}

void CallApplicationAPICmd::WriteToStream(const bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_COMMANDCLASSID, CMD_CALLAPPLICATION_UID,
                         CALLAPPLICATIONAPICMD_CLASS_VERSION);
    CGUIStreamWriter& kWriter = CGUIStreamWriter::GetInstance();
    // Same names and order as ReadFromStream reads, after the header, and before the base
    // command's data.
    kWriter.WriteString(m_kAPI, "ApplicationAPI");
    kWriter.WriteString(m_kParam, "Parameter");
    CGUICommand::WriteToStream(bWriteClassID);
}

void CallApplicationAPICmd::Do()
{
    if (m_kTexts.Refused("CallApplicationAPICmd::Do", "command"))
        return;
    CGUI::GetInstance().DoCallAPI(m_kAPI, m_kParam);
}
