#include "dynamics/GUISetDataPoolCmd.h"

#include "resources/GUIDataPool.h"
#include "resources/GUIStreamReader.h"
#include "resources/GUIStreamWriter.h"

CGUISetDataPoolCmd::CGUISetDataPoolCmd() : CGUICommand(0, 0, true), m_eDataPoolID(0), m_uiX(0), m_uiY(0)
{
    SetXMLTag("GUISetDataPoolCmd");
}

void CGUISetDataPoolCmd::ReadFromStream()
{
    const unsigned int uiVersion = ReadStreamingHeader(SETDATAPOOLCMD_CLASS_VERSION, SETDATAPOOLCMD_OLDEST_CLASS_VERSION);
    CGUIStreamReader& kReader = CGUIStreamReader::GetInstance();
    m_eDataPoolID = kReader.ReadDataPoolID("DataPoolID");
    if (uiVersion >= 2)
    {
        m_uiX = kReader.ReadUInt("X");
        m_uiY = kReader.ReadUInt("Y");
        const CGUIValue::GUIValue_t eType =
            static_cast<CGUIValue::GUIValue_t>(kReader.ReadInt(CGUIValue::XMLTAG_PROPERTYTYPE) & 0xFF);
        m_kValue = CGUIValue(kReader.ReadString(CGUIValue::XMLTAG_PROPERTYVALUE), CGUIValue::VALUE_STRING);
        m_kValue.ConvertTo(eType);
    }
    else
    {
        m_kValue.ReadFromStream();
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
    kWriter.WriteInt(m_kValue.GetType(), CGUIValue::XMLTAG_PROPERTYTYPE);
    kWriter.WriteString(m_kValue.ToString(), CGUIValue::XMLTAG_PROPERTYVALUE);
    CGUICommand::WriteToStream(bWriteClassID);
}

void CGUISetDataPoolCmd::Do()
{
    CGUIDataPool::Set(m_eDataPoolID, m_kValue, m_uiX, m_uiY);
}
