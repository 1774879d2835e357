/*
 * A command that stores one value in a data-pool entry at an X/Y position when it runs. The value
 * comes in through CGUIRecordTexts, and Do checks that object's refusal state first.
 */
#include "dynamics/GUISetDataPoolCmd.h"

#include "resources/GUIDataPool.h"
#include "resources/GUIStreamReader.h"
#include "resources/GUIStreamWriter.h"

CGUISetDataPoolCmd::CGUISetDataPoolCmd()
    : CGUICommand(0, 0, true), m_eDataPoolID(0), m_uiX(0), m_uiY(0)
{
    SetXMLTag("GUISetDataPoolCmd");
}

void CGUISetDataPoolCmd::ReadFromStream()
{
    const unsigned int uiVersion = ReadStreamingHeader(SETDATAPOOLCMD_CLASS_VERSION, SETDATAPOOLCMD_OLDEST_CLASS_VERSION);
    CGUIStreamReader& kReader = CGUIStreamReader::GetInstance();
    // Cleared before reading, so a refusal from an earlier record does not carry over.
    m_kTexts.Restart();
    m_eDataPoolID = kReader.ReadDataPoolID("DataPoolID");
    // Version 2 reads X and Y before the value. Older records put the value record first, then X
    // and Y.
    if (uiVersion >= 2)
    {
        m_uiX = kReader.ReadUInt("X");
        m_uiY = kReader.ReadUInt("Y");
        m_kTexts.ReadValue(m_kValue);
    }
    else
    {
        m_kTexts.ReadValueRecord(m_kValue);
        m_uiX = kReader.ReadUInt("X");
        m_uiY = kReader.ReadUInt("Y");
    }
    CGUICommand::ReadFromStream();
}

void CGUISetDataPoolCmd::WriteToStream(const bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_COMMANDCLASSID, COMMAND_CLASS_ID, SETDATAPOOLCMD_CLASS_VERSION);
    CGUIStreamWriter& kWriter = CGUIStreamWriter::GetInstance();
    kWriter.WriteDataPoolID(m_eDataPoolID, "DataPoolID");
    kWriter.WriteUInt(m_uiX, "X");
    kWriter.WriteUInt(m_uiY, "Y");
    // The version 2 layout is always written, so an old record is written back in the new order.
    CGUIRecordTexts::WriteValue(m_kValue);
    CGUICommand::WriteToStream(bWriteClassID);
}

void CGUISetDataPoolCmd::Do()
{
    if (m_kTexts.Refused("CGUISetDataPoolCmd::Do", "command"))
        return;
    CGUIDataPool::Set(m_eDataPoolID, m_kValue, m_uiX, m_uiY);
}
