/*
 * Collects the texts of one record and remembers the first one the reader refused, so the owner
 * can check Refused before acting and report the refusal once. ReadText, ReadValue,
 * ReadValueRecord and Check feed Note. Restart clears the state at the start of each record.
 */
#include "dynamics/GUIRecordTexts.h"

#include "comps/eC/code/GUITextIntake.h"
#include "resources/GUIStreamReader.h"
#include "resources/GUIStreamWriter.h"

CGUIRecordTexts::CGUIRecordTexts() : m_pcRefusedTag(nullptr), m_uiRefusedLength(0), m_bSaid(false) {}

void CGUIRecordTexts::Restart()
{
    m_pcRefusedTag = nullptr;
    m_uiRefusedLength = 0;
    m_bSaid = false;
}

void CGUIRecordTexts::ReadText(eC_String& kText, const char* pcTag)
{
    CGUIStreamReader& kReader = CGUIStreamReader::GetInstance();
    // The old text goes before the new one comes: never both at once.
    kText.Empty();
    eC_String kRead = kReader.ReadString(pcTag);
    kText.Swap(kRead);
    // The reader gives the null string only for a text it refused, with its line.
    if (kText.IsNull())
        Note(pcTag, kReader.GetRefusedTextLength());
}

void CGUIRecordTexts::ReadValue(CGUIValue& kValue)
{
    CGUIStreamReader& kReader = CGUIStreamReader::GetInstance();
    const CGUIValue::GUIValue_t eType =
        static_cast<CGUIValue::GUIValue_t>(kReader.ReadInt(CGUIValue::XMLTAG_PROPERTYTYPE) & 0xFF);
    // Reset first, so nothing from the previous value survives a refused text.
    kValue = CGUIValue();
    eC_String kText = kReader.ReadString(CGUIValue::XMLTAG_PROPERTYVALUE);
    kValue.TakeReadText(kText);
    kValue.ConvertTo(eType);
    Check(kValue);
}

void CGUIRecordTexts::ReadValueRecord(CGUIValue& kValue)
{
    kValue = CGUIValue();
    kValue.ReadFromStream();
    Check(kValue);
}

void CGUIRecordTexts::WriteValue(const CGUIValue& kValue)
{
    CGUIStreamWriter& kWriter = CGUIStreamWriter::GetInstance();
    kWriter.WriteInt(kValue.GetType(), CGUIValue::XMLTAG_PROPERTYTYPE);
    // Written in the short form that ReadValue reads: the kind, then the value as text.
    kWriter.WriteString(kValue.ToString(), CGUIValue::XMLTAG_PROPERTYVALUE);
}

void CGUIRecordTexts::Check(const CGUIValue& kValue)
{
    if (kValue.IsTextLost())
        Note(CGUIValue::XMLTAG_PROPERTYVALUE, kValue.GetLostTextLength());
}

bool CGUIRecordTexts::Refused(const char* pcCaller, const char* pcOwner)
{
    if (!m_pcRefusedTag)
        return false;
    // m_bSaid keeps this to one message per record; later calls still return true.
    if (!m_bSaid)
        CGUITextIntake::Refuse(pcCaller, m_uiRefusedLength, m_pcRefusedTag, "the %s does nothing.\n", pcOwner);
    m_bSaid = true;
    return true;
}

void CGUIRecordTexts::Note(const char* pcTag, unsigned int uiLength)
{
    if (m_pcRefusedTag)
        return;
    m_pcRefusedTag = pcTag;
    m_uiRefusedLength = uiLength;
    m_bSaid = false;
}
