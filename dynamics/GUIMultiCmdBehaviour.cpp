/*
 * Keeps a table of commands indexed by behaviour type and queues the one for a given type. The
 * table is sized once in the constructor, read and written entry by entry in index order, and
 * cloned by assigning the whole table.
 */
#include "dynamics/GUIMultiCmdBehaviour.h"

#include "comps/eC/code/GUIException.h"
#include "core/GUICommand.h"
#include "resources/GUIStreamReader.h"
#include "resources/GUIStreamWriter.h"

const char CGUIMultiCmdBehaviour::XMLTAG_BEHAVIOURTYPE[] = "MultiBehaviourType";

CGUIMultiCmdBehaviour::CGUIMultiCmdBehaviour()
{
    SetXMLTag("GUIMultiCmdBehaviour");
    // The table length is fixed here, and ReadFromStream throws for any other length.
    m_kCommands.SetQuantity(COMMAND_COUNT, false);
}

NSmartPtr::SharedPtr<CGUICommand> CGUIMultiCmdBehaviour::GetCommand(unsigned int uiType) const
{
    if (uiType >= m_kCommands.GetQuantity())
        return NSmartPtr::SharedPtr<CGUICommand>();
    return m_kCommands[uiType];
}

bool CGUIMultiCmdBehaviour::ExecuteCommand(const BehaviourType_t& eType)
{
    // The bound check comes first, so an out-of-range type returns false without indexing;
    // otherwise the result is Queue's.
    return eType < m_kCommands.GetQuantity() && Queue(m_kCommands[eType]);
}

CGUIBehaviourDecorator* CGUIMultiCmdBehaviour::Clone() const
{
    CGUIMultiCmdBehaviour* pkClone = new CGUIMultiCmdBehaviour;
    if (pkClone)
        pkClone->m_kCommands = m_kCommands;
    return pkClone;
}

void CGUIMultiCmdBehaviour::ReadFromStream()
{
    ReadStreamingHeader(MULTICMDBEHAVIOUR_CLASS_VERSION, MULTICMDBEHAVIOUR_OLDEST_CLASS_VERSION);
    // A table that could not be allocated would take the records nowhere.
    if (m_kCommands.GetQuantity() != COMMAND_COUNT)
        throw CGUIException();
    CGUIStreamReader& kReader = CGUIStreamReader::GetInstance();
    for (unsigned int i = 0; i < COMMAND_COUNT; ++i)
    {
        // The stored type is read only to consume it; slot i always gets the i-th command record.
        kReader.ReadInt(XMLTAG_BEHAVIOURTYPE);
        ReadCommand(m_kCommands[i]);
    }
}

void CGUIMultiCmdBehaviour::WriteToStream(const bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_BEHAVIOURCLASSID, BEHAVIOUR_CLASS_ID, MULTICMDBEHAVIOUR_CLASS_VERSION);
    CGUIStreamWriter& kWriter = CGUIStreamWriter::GetInstance();
    for (unsigned int i = 0; i < m_kCommands.GetQuantity(); ++i)
    {
        // Each entry is written as its index and then its command, which matches the read loop.
        kWriter.WriteInt(static_cast<int>(i), XMLTAG_BEHAVIOURTYPE);
        kWriter.WriteCommandToFile(m_kCommands[i]);
    }
    WriteStreamingFooter(bWriteClassID);
}
