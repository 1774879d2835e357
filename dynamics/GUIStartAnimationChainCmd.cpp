/*
 * Starts one animation chain by ID through the component manager's animation handler. It streams
 * the chain ID before the common command part. Reading also accepts version 1 records, which carry
 * an extra flag.
 */
#include "dynamics/GUIStartAnimationChainCmd.h"

#include "core/GUIComponentManager.h"
#include "dynamics/GUIAnimationHandler.h"
#include "resources/GUIStreamReader.h"
#include "resources/GUIStreamWriter.h"

CGUIStartAnimationChainCmd::CGUIStartAnimationChainCmd() : CGUICommand(0, 0, true), m_uiChainID(0)
{
    SetXMLTag("GUIStartAnimationChainCmd");
}

CGUIStartAnimationChainCmd::CGUIStartAnimationChainCmd(AnimationHandle_t uiChainID)
    : CGUICommand(0, 0, true), m_uiChainID(uiChainID)
{
    SetXMLTag("GUIStartAnimationChainCmd");
}

void CGUIStartAnimationChainCmd::Do()
{
    // The chain is started anew each time the command runs.
    CGUIComponentManager::GetInstance().GetAnimationHandler().StartAnimationChain(m_uiChainID);
}

void CGUIStartAnimationChainCmd::ReadFromStream()
{
    const unsigned int uiVersion = ReadStreamingHeader(STARTANIMATIONCHAIN_CLASS_VERSION, 0);
    CGUIStreamReader& kReader = CGUIStreamReader::GetInstance();
    m_uiChainID = kReader.ReadAnimationChainID("AnimationChainID");
    // Version 1 records carry a flag that is read and dropped so the command part lines up.
    // Version 2 records, the only ones written, have no such flag.
    if (uiVersion == 1)
        kReader.ReadBool("StartSingleAnimationChain");
    CGUICommand::ReadFromStream();
}

void CGUIStartAnimationChainCmd::WriteToStream(const bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_COMMANDCLASSID, COMMAND_CLASS_ID, STARTANIMATIONCHAIN_CLASS_VERSION);
    // The ID is written as a plain int and read back through ReadAnimationChainID.
    CGUIStreamWriter::GetInstance().WriteInt(static_cast<int>(m_uiChainID), "AnimationChainID");
    CGUICommand::WriteToStream(bWriteClassID);
}
