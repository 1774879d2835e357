/*
 * Implements the command base: streaming its list of additional commands, running that list once
 * the command has finished, and the priority comparisons used by the queue. ReadFromStream builds
 * each nested record through the loader set with SetCommandLoader. It throws when a positive count
 * exceeds the bytes left in the file or when no loader is set. ExecuteAdditionalCmds runs finished
 * follow-ups at once and recursively, and hands unfinished ones to the command handler.
 * SetTimeUntilNextExecution also goes through the handler and never writes the field itself.
 */
#include "core/GUICommand.h"

#include "core/GUICommandHandler.h"
#include "core/GUIComponentManager.h"
#include "comps/eC/code/GUIException.h"
#include "resources/GUIStreamReader.h"
#include "resources/GUIStreamWriter.h"
#include "comps/eC/code/GUITrace.h"
#include "comps/eC/code/eC_File.h"

const char CGUICommand::XMLTAG_COMMANDCLASSID[] = "CommandClassID";
const char CGUICommand::XMLTAG_ADDITIONALCMDCOUNT[] = "AdditionalCmdCount";
const char CGUICommand::XMLTAG_REMOVE_AFTER_EXECUTION[] = "RemoveAfterExecution";

// The loader is shared by every command and starts null; while it is null, reading a positive
// count throws.
CGUICommand::CommandLoader_t CGUICommand::ms_pfnCommandLoader = nullptr;

void CGUICommand::SetCommandLoader(CommandLoader_t pfnLoader)
{
    ms_pfnCommandLoader = pfnLoader;
}

CGUICommand::CGUICommand(unsigned int uiPriority, unsigned int uiTimeUntilNextExecution,
                         bool bFinished)
    : m_bFinished(bFinished), m_bSkipAdditionalCmds(false), m_uiTimeUntilNextExecution(uiTimeUntilNextExecution),
      m_uiPriority(uiPriority)
{
}

CGUICommand::~CGUICommand() {}

void CGUICommand::ReadFromStream()
{
    // The base part carries its own class version, separate from the derived class's version.
    ReadStreamingHeader(COMMAND_CLASS_VERSION, COMMAND_OLDEST_CLASS_VERSION);
    CGUIStreamReader& kReader = CGUIStreamReader::GetInstance();
    const int iCount = kReader.ReadInt(XMLTAG_ADDITIONALCMDCOUNT);
    // A count of zero or less reads no entries, so no loader is needed in that case.
    if (iCount <= 0)
        return;

    // Every entry takes at least one byte in any file form. A binary reader yields
    // zeros past the end of its file, so an absurd count would otherwise spin
    // through empty records for a very long time.
    eC_File* pkFile = kReader.GetStreamingFile();
    // For example, a count of 5000 with 200 bytes left is refused before any entry is read;
    // without a streaming file the check is skipped.
    if (pkFile && static_cast<unsigned int>(iCount) > pkFile->GetRemainingBytes())
    {
        CGUITrace::LogError("CGUICommand::ReadFromStream: AdditionalCmdCount " + eC_String(iCount) +
                            " exceeds the data left in the file.\n");
        // The exception carries only the line, so the reason is logged just before the throw.
        throw CGUIStreamingException("", kReader.GetCurrentLine(), "", "");
    }
    if (!ms_pfnCommandLoader)
    {
        CGUITrace::LogError(
            "CGUICommand::ReadFromStream: No command loader installed, additional commands cannot be "
            "read.\n");
        throw CGUIStreamingException("", kReader.GetCurrentLine(), "", "");
    }

    for (int i = 0; i < iCount; ++i)
    {
        // The flag is read before the record, so an entry whose loader returns null still consumes
        // it and the reader stays aligned with the next entry.
        const bool bRemoveAfterExecution = kReader.ReadBool(XMLTAG_REMOVE_AFTER_EXECUTION);
        NSmartPtr::SharedPtr<CGUICommand> pkCommand = ms_pfnCommandLoader();
        if (pkCommand)
            AddAdditionalCmd(pkCommand, bRemoveAfterExecution);
    }
}

void CGUICommand::WriteToStream(const bool bWriteClassID)
{
    // The derived class has written the class tag and ID already.
    WriteStreamingHeader(false, XMLTAG_COMMANDCLASSID, 0, COMMAND_CLASS_VERSION);
    CGUIStreamWriter& kWriter = CGUIStreamWriter::GetInstance();
    // The count written is the list's quantity, and the loop below writes exactly that many
    // entries, so reading back yields the same count.
    kWriter.WriteInt(static_cast<int>(m_kAdditionalCmds.GetQuantity()), XMLTAG_ADDITIONALCMDCOUNT);
    for (AdditionalCmdList_t::Node* pkNode = m_kAdditionalCmds.GetFirstNode(); pkNode;
         pkNode = pkNode->pNext)
    {
        kWriter.WriteBool(pkNode->value.bRemoveAfterExecution, XMLTAG_REMOVE_AFTER_EXECUTION);
        kWriter.WriteCommandToFile(pkNode->value.pkCommand);
    }
    WriteStreamingFooter(bWriteClassID);
}

void CGUICommand::AddAdditionalCmd(const NSmartPtr::SharedPtr<CGUICommand>& pkCommand,
                                   bool bRemoveAfterExecution)
{
    AdditionalCmd_t kEntry;
    kEntry.pkCommand = pkCommand;
    kEntry.bRemoveAfterExecution = bRemoveAfterExecution;
    // The entry is copied into the list, so the list holds its own reference to the command.
    m_kAdditionalCmds.AddAtEnd(kEntry);
}

void CGUICommand::ExecuteAdditionalCmds()
{
    if (m_bSkipAdditionalCmds)
    {
        // The skip flag is consumed here, so it suppresses exactly one walk of the list.
        m_bSkipAdditionalCmds = false;
        return;
    }
    // The safe iterator survives entries that leave the list while commands run.
    for (AdditionalCmdList_t::SafeIterator kIter = m_kAdditionalCmds.GetBeginSafe();
         kIter.IsInsideList(); ++kIter)
    {
        // A copy: it keeps the command alive even if its entry goes while it runs.
        const AdditionalCmd_t kEntry = *kIter;
        if (kEntry.pkCommand)
        {
            // Only a finished command's own follow-ups run now, which nests this walk inside the
            // current one.
            kEntry.pkCommand->Do();
            if (kEntry.pkCommand->IsFinished())
                kEntry.pkCommand->ExecuteAdditionalCmds();
            else
                CGUIComponentManager::GetInstance().GetCommandHandler().Execute(kEntry.pkCommand);
        }
        // Removal uses the iterator's current node and is skipped when that node already left the
        // list while the command ran.
        if (kEntry.bRemoveAfterExecution && kIter.GetNode())
            m_kAdditionalCmds.Remove(kIter.GetNode());
    }
}

void CGUICommand::SetTimeUntilNextExecution(unsigned int uiTime)
{
    if (uiTime == m_uiTimeUntilNextExecution)
        return;
    CGUIComponentManager::GetInstance().GetCommandHandler().SetTimeUntilNextExecution(this, uiTime);
}

bool CGUICommand::PriorityEqual(const NSmartPtr::SharedPtr<CGUICommand>& pkLeft,
                                const NSmartPtr::SharedPtr<CGUICommand>& pkRight)
{
    if (!pkLeft || !pkRight)
        return !pkLeft && !pkRight;
    return pkLeft->m_uiPriority == pkRight->m_uiPriority;
}

bool CGUICommand::PriorityGreater(const NSmartPtr::SharedPtr<CGUICommand>& pkLeft,
                                  const NSmartPtr::SharedPtr<CGUICommand>& pkRight)
{
    // For example, priorities 5 and 2 give true one way and false the other; equal priorities give
    // false both ways, and PriorityEqual tells that case apart.
    if (!pkLeft)
        return false;
    if (!pkRight)
        return true;
    return pkLeft->m_uiPriority > pkRight->m_uiPriority;
}
