/*
 * Evaluates the click condition of a conditional behaviour and streams it. A newly constructed
 * behaviour has data-pool ID 0, so ExecuteCommand does nothing until ReadFromStream or Clone sets
 * the condition. On a click, the pool cell at X and Y is read, converted and compared, and one of
 * the two shared commands is queued. ReadFromStream and WriteToStream handle the fields in the
 * same order, with each command enclosed in its True or False comment tags.
 */
#include "dynamics/GUIConditionalBehaviour.h"

#include "core/GUICommand.h"
#include "resources/GUIDataPool.h"
#include "resources/GUIStreamReader.h"
#include "resources/GUIStreamWriter.h"

CGUIConditionalBehaviour::CGUIConditionalBehaviour() : m_eDataPoolID(0), m_uiX(0), m_uiY(0)
{
    SetXMLTag("GUIConditionalBehaviour");
}

bool CGUIConditionalBehaviour::ExecuteCommand(const BehaviourType_t& eType)
{
    // Only clicks act. Pool ID 0, the constructor's value, stands for no condition: nothing is
    // queued and false is returned.
    if (eType != BEHAVIOUR_CLICK || m_eDataPoolID == 0)
        return false;
    if (m_kTexts.Refused("CGUIConditionalBehaviour::ExecuteCommand", "behaviour"))
        return false;
    CGUIValue kPoolValue;
    CGUIDataPool::Get(m_eDataPoolID, kPoolValue, m_uiX, m_uiY);
    // A pool cell without a value decides neither way (the pool said why).
    if (kPoolValue.IsTextLost())
        return false;
    // The pool value is converted, not the stored one, so the condition stays the same across
    // clicks; the method returns whatever Queue returns for the chosen command.
    kPoolValue.ConvertTo(m_kValue.GetType());
    return Queue(m_kValue == kPoolValue ? m_pkTrueCommand : m_pkFalseCommand);
}

CGUIBehaviourDecorator* CGUIConditionalBehaviour::Clone() const
{
    CGUIConditionalBehaviour* pkClone = new CGUIConditionalBehaviour;
    if (pkClone)
    {
        pkClone->m_eDataPoolID = m_eDataPoolID;
        pkClone->m_uiX = m_uiX;
        pkClone->m_uiY = m_uiY;
        pkClone->m_kValue = m_kValue;
        pkClone->m_kTexts = m_kTexts;
        pkClone->m_kTexts.Check(pkClone->m_kValue);
        pkClone->m_pkTrueCommand = m_pkTrueCommand;
        pkClone->m_pkFalseCommand = m_pkFalseCommand;
    }
    return pkClone;
}

void CGUIConditionalBehaviour::ReadFromStream()
{
    ReadStreamingHeader(CONDITIONALBEHAVIOUR_CLASS_VERSION, CONDITIONALBEHAVIOUR_OLDEST_CLASS_VERSION);
    CGUIStreamReader& kReader = CGUIStreamReader::GetInstance();
    // Fields are read in exactly the order WriteToStream writes them: pool ID, X, Y, value, then
    // the true command and the false command.
    m_eDataPoolID = kReader.ReadDataPoolID("DataPoolID");
    m_uiX = kReader.ReadUInt("X");
    m_uiY = kReader.ReadUInt("Y");
    m_kTexts.Restart();
    m_kTexts.ReadValue(m_kValue);
    // The True and False tags around each command are consumed so that the reader stands at the
    // command record the writer enclosed in them.
    kReader.DeleteCommentTag("True");
    ReadCommand(m_pkTrueCommand);
    kReader.DeleteCommentTag("/True");
    kReader.DeleteCommentTag("False");
    ReadCommand(m_pkFalseCommand);
    kReader.DeleteCommentTag("/False");
}

void CGUIConditionalBehaviour::WriteToStream(const bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_BEHAVIOURCLASSID, BEHAVIOUR_CLASS_ID,
                         CONDITIONALBEHAVIOUR_CLASS_VERSION);
    CGUIStreamWriter& kWriter = CGUIStreamWriter::GetInstance();
    kWriter.WriteDataPoolID(m_eDataPoolID, "DataPoolID");
    kWriter.WriteUInt(m_uiX, "X");
    kWriter.WriteUInt(m_uiY, "Y");
    // The value is written by the text record's static writer, the counterpart of the ReadValue
    // call used when reading.
    CGUIRecordTexts::WriteValue(m_kValue);
    kWriter.WriteCommentTag("True");
    kWriter.WriteCommandToFile(m_pkTrueCommand);
    kWriter.WriteCommentTag("/True");
    kWriter.WriteCommentTag("False");
    kWriter.WriteCommandToFile(m_pkFalseCommand);
    kWriter.WriteCommentTag("/False");
    WriteStreamingFooter(bWriteClassID);
}
