/*
 * Forwards a stored API name and parameter text to CGUI's DoCallAPI. The texts are read through
 * m_kTexts, and Do first asks that reader whether it refused them. The record holds the two texts
 * followed by the base command record.
 */
#include "dynamics/GUICallAPICmd.h"

#include "Include/Core/Control/GUI.h"
#include "resources/GUIStreamWriter.h"

CGUICallAPICmd::CGUICallAPICmd() : CGUICommand(0, 0, true)
{
    SetXMLTag("GUICallAPICmd");
}

void CGUICallAPICmd::ReadFromStream()
{
    ReadStreamingHeader(CALLAPICMD_CLASS_VERSION, CALLAPICMD_OLDEST_CLASS_VERSION);
    m_kTexts.Restart();
    m_kTexts.ReadText(m_kAPI, "ApplicationAPI");
    m_kTexts.ReadText(m_kParam, "Parameter");
    // The base record follows the two texts, in the same order WriteToStream writes them.
    CGUICommand::ReadFromStream();
}

void CGUICallAPICmd::WriteToStream(const bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_COMMANDCLASSID, COMMAND_CLASS_ID, CALLAPICMD_CLASS_VERSION);
    CGUIStreamWriter& kWriter = CGUIStreamWriter::GetInstance();
    kWriter.WriteString(m_kAPI, "ApplicationAPI");
    kWriter.WriteString(m_kParam, "Parameter");
    CGUICommand::WriteToStream(bWriteClassID);
}

void CGUICallAPICmd::Do()
{
    // A refused text stops the call, so the application never gets a name or parameter that failed
    // to read.
    if (m_kTexts.Refused("CGUICallAPICmd::Do", "command"))
        return;
    CGUI::GetInstance().DoCallAPI(m_kAPI, m_kParam);
}
