/*
 * Fires its one shared command for one event type. ExecuteCommand queues the command only when the
 * incoming type matches. The record holds the type and then the command, and both are read back in
 * that order.
 */
#include "dynamics/GUISingleCmdBehaviour.h"

#include "core/GUICommand.h"
#include "resources/GUIStreamReader.h"
#include "resources/GUIStreamWriter.h"

const char CGUISingleCmdBehaviour::XMLTAG_BEHAVIOURTYPE[] = "BehaviourType";

CGUISingleCmdBehaviour::CGUISingleCmdBehaviour() : m_eBehaviourType(BEHAVIOUR_NONE)
{
    SetXMLTag("GUISingleCmdBehaviour");
}

bool CGUISingleCmdBehaviour::ExecuteCommand(const BehaviourType_t& eType)
{
    // Because of the short-circuit, Queue runs only on a matching type. The result is false on a
    // mismatch or when queueing fails.
    return eType == m_eBehaviourType && Queue(m_pkCommand);
}

CGUIBehaviourDecorator* CGUISingleCmdBehaviour::Clone() const
{
    CGUISingleCmdBehaviour* pkClone = new CGUISingleCmdBehaviour;
    if (pkClone)
    {
        pkClone->m_eBehaviourType = m_eBehaviourType;
        // The clone shares the command pointer, so both behaviours queue one and the same command
        // object.
        pkClone->m_pkCommand = m_pkCommand;
    }
    return pkClone;
}

void CGUISingleCmdBehaviour::ReadFromStream()
{
    // Versions 0 and 1 are read alike.
    ReadStreamingHeader(SINGLECMDBEHAVIOUR_CLASS_VERSION, SINGLECMDBEHAVIOUR_OLDEST_CLASS_VERSION);
    m_eBehaviourType = static_cast<BehaviourType_t>(CGUIStreamReader::GetInstance().ReadInt(XMLTAG_BEHAVIOURTYPE));
    ReadCommand(m_pkCommand);
}

void CGUISingleCmdBehaviour::WriteToStream(const bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_BEHAVIOURCLASSID, BEHAVIOUR_CLASS_ID, SINGLECMDBEHAVIOUR_CLASS_VERSION);
    CGUIStreamWriter& kWriter = CGUIStreamWriter::GetInstance();
    kWriter.WriteInt(m_eBehaviourType, XMLTAG_BEHAVIOURTYPE);
    kWriter.WriteCommandToFile(m_pkCommand);
    // The footer closes the behaviour record after the command, which writes its own part.
    WriteStreamingFooter(bWriteClassID);
}
