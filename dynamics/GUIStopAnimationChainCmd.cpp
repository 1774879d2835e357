/*
 * Stops one animation chain, or every chain, through the animation handler. The choice is made at
 * each run from the stop-all flag. The chain ID and the flag are streamed in that order ahead of
 * the common command part.
 */
#include "dynamics/GUIStopAnimationChainCmd.h"

#include "core/GUIComponentManager.h"
#include "dynamics/GUIAnimationHandler.h"
#include "resources/GUIStreamReader.h"
#include "resources/GUIStreamWriter.h"

CGUIStopAnimationChainCmd::CGUIStopAnimationChainCmd() : CGUICommand(0, 0, true), m_uiChainID(0), m_bStopAll(false)
{
    SetXMLTag("GUIStopAnimationChainCmd");
}

CGUIStopAnimationChainCmd::CGUIStopAnimationChainCmd(AnimationHandle_t uiChainID, bool bStopAll)
    : CGUICommand(0, 0, true), m_uiChainID(uiChainID), m_bStopAll(bStopAll)
{
    SetXMLTag("GUIStopAnimationChainCmd");
}

void CGUIStopAnimationChainCmd::Do()
{
    CGUIAnimationHandler& kHandler = CGUIComponentManager::GetInstance().GetAnimationHandler();
    // When stop-all is set the chain ID is ignored, so 0 is a fine ID for such a command.
    if (m_bStopAll)
        kHandler.StopAllAnimationChains();
    else
        kHandler.StopAnimationChain(m_uiChainID);
}

void CGUIStopAnimationChainCmd::ReadFromStream()
{
    // Only version 1 is written, and reading accepts versions 0 and 1 with the same fields.
    ReadStreamingHeader(STOPANIMATIONCHAIN_CLASS_VERSION, 0);
    CGUIStreamReader& kReader = CGUIStreamReader::GetInstance();
    m_uiChainID = kReader.ReadAnimationChainID("AnimationChainID");
    // The flag follows the ID, in the same order that WriteToStream uses.
    m_bStopAll = kReader.ReadBool("StopAllChains");
    CGUICommand::ReadFromStream();
}

void CGUIStopAnimationChainCmd::WriteToStream(const bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_COMMANDCLASSID, COMMAND_CLASS_ID, STOPANIMATIONCHAIN_CLASS_VERSION);
    CGUIStreamWriter& kWriter = CGUIStreamWriter::GetInstance();
    kWriter.WriteInt(static_cast<int>(m_uiChainID), "AnimationChainID");
    kWriter.WriteBool(m_bStopAll, "StopAllChains");
    CGUICommand::WriteToStream(bWriteClassID);
}
