/*
 * A command that loads animations from a named file through the component manager's animation
 * handler, and can first remove every existing animation chain and animation. Do stops when
 * m_kTexts reports the file name as refused, and it swallows any exception from the handler. The
 * record holds the file name, read through m_kTexts, then the delete flag, then the command part.
 */
#include "dynamics/GUILoadAnimationsCmd.h"

#include "core/GUIComponentManager.h"
#include "dynamics/GUIAnimationHandler.h"
#include "resources/GUIStreamReader.h"
#include "resources/GUIStreamWriter.h"

const char CGUILoadAnimationsCmd::XMLTAG_DESTANIMATIONSFILENAME[] = "AnimationsFileName";

CGUILoadAnimationsCmd::CGUILoadAnimationsCmd() : CGUICommand(0, 0, true), m_bDeleteExisting(true)
{
    SetXMLTag("GUILoadAnimationsCommand");
}

CGUILoadAnimationsCmd::CGUILoadAnimationsCmd(const eC_String& kFileName, bool bDeleteExisting)
    : CGUICommand(0, 0, true), m_kFileName(kFileName), m_bDeleteExisting(bDeleteExisting)
{
    SetXMLTag("GUILoadAnimationsCommand");
}

void CGUILoadAnimationsCmd::Do()
{
    if (m_kTexts.Refused("CGUILoadAnimationsCmd::Do", "command"))
        return;
    // Any exception ends the command silently here; by then the existing animations may already be
    // removed.
    try
    {
        CGUIAnimationHandler& kHandler = CGUIComponentManager::GetInstance().GetAnimationHandler();
        // Removed before the load: what the file brings stays.
        if (m_bDeleteExisting)
        {
            kHandler.RemoveAllAnimationChains();
            kHandler.RemoveAllAnimations();
        }
        // With an empty name the command only clears, and only when clearing is on.
        if (!m_kFileName.IsEmpty())
            kHandler.ReadAnimationsFromFile(m_kFileName);
    }
    catch (...)
    {
    }
}

void CGUILoadAnimationsCmd::ReadFromStream()
{
    ReadStreamingHeader(LOADANIMATIONS_CLASS_VERSION, 0);
    CGUIStreamReader& kReader = CGUIStreamReader::GetInstance();
    m_kTexts.Restart();
    m_kTexts.ReadText(m_kFileName, XMLTAG_DESTANIMATIONSFILENAME);
    m_bDeleteExisting = kReader.ReadBool("DeleteExistingAnimations");
    // The command part comes after this class's fields, matching the order in which they are
    // written.
    CGUICommand::ReadFromStream();
}

void CGUILoadAnimationsCmd::WriteToStream(const bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_COMMANDCLASSID, COMMAND_CLASS_ID, LOADANIMATIONS_CLASS_VERSION);
    CGUIStreamWriter& kWriter = CGUIStreamWriter::GetInstance();
    kWriter.WriteString(m_kFileName, XMLTAG_DESTANIMATIONSFILENAME);
    kWriter.WriteBool(m_bDeleteExisting, "DeleteExistingAnimations");
    CGUICommand::WriteToStream(bWriteClassID);
}
