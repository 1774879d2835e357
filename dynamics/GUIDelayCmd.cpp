#include "dynamics/GUIDelayCmd.h"

#include "resources/GUIStreamReader.h"
#include "resources/GUIStreamWriter.h"

CGUIDelayCmd::CGUIDelayCmd() : CGUICommand(0, 0, true), m_uiDuration(0)
{
    SetXMLTag("GUIDelayCmd");
}

void CGUIDelayCmd::ReadFromStream()
{
    ReadStreamingHeader(DELAYCMD_CLASS_VERSION, DELAYCMD_OLDEST_CLASS_VERSION);
    m_uiDuration = CGUIStreamReader::GetInstance().ReadUInt("Duration");
    SetTimeUntilNextExecution(m_uiDuration);
    CGUICommand::ReadFromStream();
}

void CGUIDelayCmd::WriteToStream(const bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_COMMANDCLASSID, COMMAND_CLASS_ID, DELAYCMD_CLASS_VERSION);
    CGUIStreamWriter::GetInstance().WriteUInt(m_uiDuration, "Duration");
    CGUICommand::WriteToStream(bWriteClassID);
}

void CGUIDelayCmd::Do()
{
    // The handler counted the delay down to 0 on this object; the next execution
    // must wait the whole duration again.
    SetFinished(true);
    SetTimeUntilNextExecution(m_uiDuration);
}
