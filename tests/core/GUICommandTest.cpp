/*
 * Tests the command base class on a small concrete command: how lists of additional commands run,
 * how commands compare by priority, and how a command with nested additional commands is read from
 * and written to a stream. LogCommand appends its name to a string the fixture owns and can stay
 * unfinished for a set number of runs. For streaming it wraps its name around the base class's
 * record. The fixture installs LoadCommand as the command loader, so the base class can rebuild
 * nested additional commands from a MemoryStreamReader. Describe flattens the resulting list into
 * text for comparison, and the fixture deletes the command handler and timer singletons after each
 * test.
 */
#include "core/GUICommand.h"
#include "core/GUICommandHandler.h"
#include "core/GUIComponentManager.h"
#include "comps/eC/code/GUIException.h"
#include "core/GUITimer.h"
#include "tests/support/MemoryStreamReader.h"
#include "tests/support/MemoryStreamWriter.h"
#include "tests/support/TestClock.h"
#include "comps/eC/code/eC_MemoryFile.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
typedef NSmartPtr::SharedPtr<CGUICommand> CommandPtr;

// Appends its name to a log when it runs; stays unfinished for a number of runs.
class LogCommand : public CGUICommand
{
public:
    // The ID the test records carry under "CommandClassID"; LoadCommand builds a LogCommand only
    // when it reads this value.
    static constexpr int CLASS_ID = 7;

    LogCommand(const std::string& kName, std::string* pkLog, unsigned int uiPriority = 0)
        : CGUICommand(uiPriority, 0, true), m_kName(kName), m_pkLog(pkLog), m_iUnfinishedRuns(0)
    {
        // WritesWhatItReads expects this tag as the first and the last entry of a written record.
        SetXMLTag("GUILogCommand");
    }

    virtual void Do()
    {
        if (m_pkLog)
            *m_pkLog += m_kName;
        // Finished only once no unfinished runs are left. With m_iUnfinishedRuns at 1, the first
        // Do leaves the command unfinished and drops the counter to 0, so the second Do finishes
        // it.
        SetFinished(m_iUnfinishedRuns == 0);
        if (m_iUnfinishedRuns > 0)
            --m_iUnfinishedRuns;
    }

    virtual void ReadFromStream()
    {
        // Reads this class's own version entry (the test records give 1) before the name, ahead of
        // the base class's own version and its additional-command records.
        ReadStreamingHeader(1, 0);
        eC_String kName = CGUIStreamReader::GetInstance().ReadString("Name");
        // The UTF-8 buffer is owned here. A null result stores an empty name, and the buffer is
        // freed with delete[] only after std::string has copied it.
        unsigned char* pubName = kName.ToUTF8_Alloc();
        m_kName = pubName ? reinterpret_cast<const char*>(pubName) : "";
        delete[] pubName;
        // The base part comes after the name, in the same order WriteToStream uses, so a written
        // record reads back field for field.
        CGUICommand::ReadFromStream();
    }

    virtual void WriteToStream(const bool bWriteClassID)
    {
        // The class ID is written under the CommandClassID tag, which is the first value
        // LoadCommand reads to choose the class to build.
        WriteStreamingHeader(bWriteClassID, XMLTAG_COMMANDCLASSID, CLASS_ID, 1);
        CGUIStreamWriter::GetInstance().WriteString(m_kName.c_str(), "Name");
        CGUICommand::WriteToStream(bWriteClassID);
    }

    std::string m_kName;
    std::string* m_pkLog;
    // How many more runs Do reports as unfinished before it finishes the command.
    int m_iUnfinishedRuns;
};

// What the class factories do for a command record: the tag, the class ID, then
// the command's own reading, then the closing tag.
CommandPtr LoadCommand()
{
    CGUIStreamReader& kReader = CGUIStreamReader::GetInstance();
    // Passes over the record's opening tag. The matching call after the command's own data passes
    // over the closing tag.
    kReader.DeleteCommentTag("");
    const int iClassID = kReader.ReadInt(CGUICommand::XMLTAG_COMMANDCLASSID);
    CommandPtr pkCommand;
    // Any other class ID leaves the pointer null, but both tags are still consumed. The base-class
    // record with ID 0 in ReadsAdditionalCommandRecords is passed over this way, and reading stays
    // in step.
    if (iClassID == LogCommand::CLASS_ID)
    {
        pkCommand = new LogCommand("", nullptr);
        pkCommand->ReadFromStream();
    }
    kReader.DeleteCommentTag("");
    return pkCommand;
}

// Lists "name:flag" of the additional commands, recursively in brackets.
std::string Describe(const CGUICommand& kCommand)
{
    std::string kText;
    for (CGUICommand::AdditionalCmdList_t::Node* pkNode = kCommand.GetAdditionalCmds().GetFirstNode();
         pkNode; pkNode = pkNode->pNext)
    {
        // The static_cast relies on every non-null additional command in these tests being a
        // LogCommand; a null entry prints as "-".
        const LogCommand* pkLog = static_cast<const LogCommand*>(pkNode->value.pkCommand.get());
        kText += (pkLog ? pkLog->m_kName : std::string("-")) + ":" +
                 (pkNode->value.bRemoveAfterExecution ? "1" : "0");
        // Nested lists go in brackets after their owner, e.g. "y:1[z:1 ] " for y holding z, both
        // marked for removal.
        if (pkLog && !pkLog->GetAdditionalCmds().IsEmpty())
            kText += "[" + Describe(*pkLog) + "]";
        kText += " ";
    }
    return kText;
}

class GUICommandTest : public ::testing::Test
{
protected:
    // Without a loader the base class cannot read additional commands (see
    // UnreadableAdditionalCommandsAreReportedAndThrown), so every test starts with one and the
    // destructor removes it.
    GUICommandTest() { CGUICommand::SetCommandLoader(&LoadCommand); }
    ~GUICommandTest()
    {
        CGUICommand::SetCommandLoader(nullptr);
        CGUICommandHandler::DeleteInstance();
        CGUITimer::DeleteInstance();
    }

    CommandPtr Make(const char* pcName, unsigned int uiPriority = 0)
    {
        return CommandPtr(new LogCommand(pcName, &m_kLog, uiPriority));
    }

    TestClock m_kClock;
    std::string m_kLog;
};
}  // namespace

// A is marked for removal after execution and B is not. The first call logs A, then A's own a,
// then B. The second call finds only B, giving "AaBB".
TEST_F(GUICommandTest, AdditionalCommandsRunInOrderAndLeaveWhenMarked)
{
    CommandPtr pkParent = Make("P");
    CommandPtr pkA = Make("A");
    CommandPtr pkB = Make("B");
    pkA->AddAdditionalCmd(Make("a"), false);
    pkParent->AddAdditionalCmd(pkA, true);
    pkParent->AddAdditionalCmd(pkB, false);

    pkParent->ExecuteAdditionalCmds();
    EXPECT_EQ("AaB", m_kLog);
    pkParent->ExecuteAdditionalCmds();
    EXPECT_EQ("AaBB", m_kLog);
}

// A stays unfinished for its first run, so it goes to the handler's queue. The first pass runs A
// again, now finished, and then its additional command a.
TEST_F(GUICommandTest, UnfinishedAdditionalCommandIsRepeatedThroughTheQueue)
{
    CommandPtr pkParent = Make("P");
    CommandPtr pkA = Make("A");
    static_cast<LogCommand*>(pkA.get())->m_iUnfinishedRuns = 1;
    pkA->AddAdditionalCmd(Make("a"), false);
    pkParent->AddAdditionalCmd(pkA, false);

    pkParent->ExecuteAdditionalCmds();
    EXPECT_EQ("A", m_kLog) << "its own additional commands wait until it has finished";

    CGUICommandHandler& kHandler = CGUIComponentManager::GetInstance().GetCommandHandler();
    kHandler.Process();
    EXPECT_EQ("AAa", m_kLog);
    // Nothing more runs in the second pass: once A has finished, none of it stays queued.
    kHandler.Process();
    EXPECT_EQ("AAa", m_kLog);
}

// A null pointer orders below any command and equals another null. Two different commands with the
// same priority compare equal, and the greater test is strict.
TEST_F(GUICommandTest, QueueOrderOnSharedPointers)
{
    CommandPtr pkNull;
    CommandPtr pkOne = Make("1", 1);
    CommandPtr pkOtherOne = Make("1'", 1);
    CommandPtr pkTwo = Make("2", 2);
    const struct
    {
        const CommandPtr* pkLeft;
        const CommandPtr* pkRight;
        bool bEqual;
        bool bGreater;
    } cases[] = {
        {&pkNull, &pkNull, true, false},    {&pkNull, &pkOne, false, false},
        {&pkOne, &pkNull, false, true},     {&pkOne, &pkOtherOne, true, false},
        {&pkOne, &pkTwo, false, false},     {&pkTwo, &pkOne, false, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << (*c.pkLeft ? "set" : "null") << " vs "
                                          << (*c.pkRight ? "set" : "null"));
        EXPECT_EQ(c.bEqual, CGUICommand::PriorityEqual(*c.pkLeft, *c.pkRight));
        EXPECT_EQ(c.bGreater, CGUICommand::PriorityGreater(*c.pkLeft, *c.pkRight));
    }
    // The pointers' own comparison stays identity, which lists rely on to find one.
    EXPECT_FALSE(pkOne == pkOtherOne);
}

// A negative count reads no records, the same as zero.
TEST_F(GUICommandTest, ReadsAdditionalCommandRecords)
{
    const struct
    {
        const char* pcName;
        int iCount;
        const char* pcDescription;
    } cases[] = {
        {"none", 0, ""},
        {"negative count", -3, ""},
        {"an empty record is passed over", 2, "x:0 "},
        {"nested", 3, "x:0 y:1[z:1 ] "},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pcName);
        MemoryStreamReader kReader;
        kReader.Add("ClassVersion", 1).Add("AdditionalCmdCount", c.iCount);
        // Layout of one record: its removal flag, the opening tag, the class ID, the LogCommand
        // version and name, the base version and count, and the closing tag. The first record has
        // class ID 0, so it yields no command.
        if (c.iCount >= 2)
        {
            kReader.Add("RemoveAfterExecution", true).AddTag("GUICommand").Add("CommandClassID", 0).AddTag(
                "/GUICommand");
            kReader.Add("RemoveAfterExecution", false).AddTag("GUILogCommand").Add("CommandClassID", 7);
            kReader.Add("ClassVersion", 1).Add("Name", "x").Add("ClassVersion", 0);
            kReader.Add("AdditionalCmdCount", 0).AddTag("/GUILogCommand");
        }
        if (c.iCount >= 3)
        {
            // y carries one nested record, z, so reading y's base part calls the loader again from
            // inside the outer read.
            kReader.Add("RemoveAfterExecution", true).AddTag("GUILogCommand").Add("CommandClassID", 7);
            kReader.Add("ClassVersion", 1).Add("Name", "y").Add("ClassVersion", 1);
            kReader.Add("AdditionalCmdCount", 1).Add("RemoveAfterExecution", true);
            kReader.AddTag("GUILogCommand").Add("CommandClassID", 7);
            kReader.Add("ClassVersion", 1).Add("Name", "z").Add("ClassVersion", 1);
            kReader.Add("AdditionalCmdCount", 0).AddTag("/GUILogCommand");
            kReader.AddTag("/GUILogCommand");
        }
        LogCommand kCommand("", nullptr);
        // Calling the base class's ReadFromStream directly makes the data begin at the base
        // record, with no LogCommand name in front.
        kCommand.CGUICommand::ReadFromStream();
        EXPECT_EQ(c.pcDescription, Describe(kCommand));
        // Nothing left over shows that every entry was consumed, including the tags of the
        // passed-over record.
        EXPECT_EQ(0u, kReader.GetRemaining());
    }
}

TEST_F(GUICommandTest, WritesWhatItReads)
{
    CommandPtr pkCommand = Make("w");
    CommandPtr pkInner = Make("i");
    pkInner->AddAdditionalCmd(Make("j"), false);
    pkCommand->AddAdditionalCmd(pkInner, true);
    // A null entry in the list. The read copy lists only i, so the null entry does not come back
    // from the round trip.
    pkCommand->AddAdditionalCmd(CommandPtr(), false);

    std::vector<MemoryStreamEntry> kEntries;
    {
        MemoryStreamWriter kWriter;
        // Passing true writes the class ID, which LoadCommand needs to pick LogCommand again.
        pkCommand->WriteToStream(true);
        kEntries = kWriter.GetEntries();
    }
    ASSERT_FALSE(kEntries.empty());
    EXPECT_EQ("GUILogCommand", kEntries.front().kTag);
    EXPECT_EQ("/GUILogCommand", kEntries.back().kTag);

    MemoryStreamReader kReader(kEntries);
    CommandPtr pkRead = LoadCommand();
    ASSERT_TRUE(pkRead);
    EXPECT_EQ(0u, kReader.GetRemaining());
    EXPECT_EQ("w", static_cast<LogCommand*>(pkRead.get())->m_kName);
    EXPECT_EQ("i:1[j:0 ] ", Describe(*pkRead));
}

TEST_F(GUICommandTest, UnreadableAdditionalCommandsAreReportedAndThrown)
{
    // Five bytes of file left cannot hold a million records.
    unsigned char aubFile[5] = {};
    eC_MemoryFile kFile(aubFile, sizeof(aubFile), 1);
    const struct
    {
        const char* pcName;
        bool bLoader;
        eC_File* pkFile;
        const char* pcLog;
    } cases[] = {
        {"count beyond the file", true, &kFile,
         "ERROR: CGUICommand::ReadFromStream: AdditionalCmdCount 1000000 exceeds the data left in the "
         "file.\n"},
        {"no loader", false, nullptr,
         "ERROR: CGUICommand::ReadFromStream: No command loader installed, additional commands cannot be "
         "read.\n"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pcName);
        // The loader is set per case: the second case must run with none installed.
        CGUICommand::SetCommandLoader(c.bLoader ? &LoadCommand : nullptr);
        MemoryStreamReader kReader;
        kReader.Add("ClassVersion", 1).Add("AdditionalCmdCount", 1000000);
        // The file gives the bound the count is checked against. Five bytes cannot hold a million
        // records, so the read throws before reading any record.
        kReader.SetStreamingFile(c.pkFile);
        LogCommand kCommand("", nullptr);
        testing::internal::CaptureStdout();
        EXPECT_THROW(kCommand.CGUICommand::ReadFromStream(), CGUIStreamingException);
        EXPECT_EQ(c.pcLog, testing::internal::GetCapturedStdout());
        // Cleared before kFile and the reader leave scope, so the reader keeps no pointer to them.
        kReader.ResetStreamingFile();
    }
}
