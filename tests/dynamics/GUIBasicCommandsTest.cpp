/*
 * Reads load-dialog, delay, set-data-pool, application-call, quit and sound commands from records
 * built in memory or written as dialog files, then checks what each does. Read builds one record:
 * class ID and version, the command's own fields, then the base part (a version, a count of
 * additional commands and, optionally, one recorded command), and expects the load to use all of
 * it. Results are checked only after Run or RunOnce, so each test runs the loop before it inspects
 * the tree, the pool, the log or the recorded calls.
 */
#include "dynamics/GUICallAPICmd.h"
#include "dynamics/GUIDelayCmd.h"
#include "dynamics/GUILoadDialogCmd.h"
#include "dynamics/GUIPlaybackSoundCmd.h"
#include "dynamics/GUIQuitCmd.h"
#include "dynamics/GUISetDataPoolCmd.h"

#include "core/GUIEventHandler.h"
#include "resources/DataPoolEntry.h"
#include "resources/GUIDataPool.h"
#include "resources/GUIStreamReaderXML.h"
#include "tests/support/ApiRecordingRoot.h"
#include "tests/support/CommandFixture.h"
#include "tests/support/DialogFiles.h"
#include "tests/support/RecordingSndWrap.h"
#include "tests/support/ResourceImage.h"
#include "tests/support/StringText.h"

#include <memory>
#include <string>
#include <vector>

namespace
{
typedef NSmartPtr::SharedPtr<CGUICommand> CommandPtr_t;

class BasicCommandsTest : public CommandTest
{
protected:
    // Reads one command record; the fields after "ClassVersion" are added by kFields.
    static CommandPtr_t Read(const char* pcTag, int iClassID, int iVersion,
                             const std::function<void(MemoryStreamReader&)>& kFields, int iAdditional = -1)
    {
        MemoryStreamReader kReader;
        kReader.AddTag(pcTag).Add("CommandClassID", iClassID).Add("ClassVersion", iVersion);
        kFields(kReader);
        // The second ClassVersion and AdditionalCmdCount form the base part. With iAdditional at
        // -1 the count is 0 and nothing follows; otherwise one entry, flagged RemoveAfterExecution
        // false, carries recorded command number iAdditional.
        kReader.Add("ClassVersion", 1).Add("AdditionalCmdCount", iAdditional < 0 ? 0 : 1);
        if (iAdditional >= 0)
        {
            kReader.Add("RemoveAfterExecution", false);
            AddRecordedCommand(kReader, iAdditional);
        }
        kReader.AddTag(std::string("/").append(pcTag).c_str());
        CommandPtr_t pkCommand = Factories().LoadCommandFromStream();
        // No entry may be left over, so a field the command skips shows up here rather than in a
        // later record.
        EXPECT_EQ(0u, kReader.GetRemaining());
        return pkCommand;
    }

    static void Execute(const CommandPtr_t& pkCommand)
    {
        // The handler only takes the command here; the tests look for its effect after the next
        // pass of the loop.
        CGUIComponentManager::GetInstance().GetCommandHandler().Execute(pkCommand);
    }

    static CommandPtr_t LoadDialog(const char* pcFile, int iParent, int iDelete)
    {
        // Class ID -2, version 1. The first case below shows that parent 0 puts the dialog under
        // the root and delete ID 0 deletes nothing.
        return Read("GUILoadDialogCommand", -2, 1, [&](MemoryStreamReader& r) {
            r.Add("DialogFileName", pcFile).Add("ParentObjectID", iParent).Add("DeleteObjectID", iDelete);
        });
    }
};

// Where a loaded dialog goes, what is deleted, and the line each odd case logs.
TEST_F(BasicCommandsTest, LoadDialogChoosesTheParentAndDeletes)
{
    InstalledResourceImage kImage({{"Dlg.xml", NestedDialogXML(1)}});
    CGUIStreamReaderXML kReader;
    const std::string kPrefix = "ERROR: CGUILoadDialogCmd::Do: ";
    const struct
    {
        const char* pcFile;
        int iParent;
        int iDelete;
        ObjectHandle_t uiExpectedParent;  // the loaded dialog's parent, 0 for the root, none without a file
        bool bButtonDeleted;
        std::string kLog;
    } ckCases[] = {
        {"Dlg", 0, 0, 0, false, ""},
        {"Dlg", 10, 0, 10, false, ""},
        {"Dlg", 11, 0, 10, false,
         kPrefix + "Designated parent object with ID 11 is no composite object. Using its parent instead.\n"},
        {"Dlg", 77, 0, 0, false, kPrefix + "Designated parent object with ID 77 not found. Using root object.\n"},
        {"", 0, 7, 0, false, kPrefix + "Object for deletion not found. ID 7.\n"},
        {"", 0, 11, 0, true, ""},
        {"Dlg", 11, 11, 10, true,
         kPrefix + "Designated parent object with ID 11 is no composite object. Using its parent instead.\n"},
    };
    for (const auto& kCase : ckCases)
    {
        SCOPED_TRACE(std::string(kCase.pcFile) + " " + std::to_string(kCase.iParent) + " " +
                     std::to_string(kCase.iDelete));
        // Every case starts from the same tree: composite panel 10 under the root, holding plain
        // object 11. Parent 11 therefore takes the not-a-composite path and parent 77 the missing
        // one.
        m_pkRoot->RemoveAllChildren();
        CGUICompositeObject* pkPanel = new CGUICompositeObject(m_pkRoot, 0, 0, 100, 100, 10);
        new CGUIObject(pkPanel, 0, 0, 10, 10, 11);
        CommandPtr_t pkCommand = LoadDialog(kCase.pcFile, kCase.iParent, kCase.iDelete);
        ASSERT_TRUE(pkCommand);
        testing::internal::CaptureStdout();
        Execute(pkCommand);
        Run();
        EXPECT_EQ(kCase.kLog, testing::internal::GetCapturedStdout());
        CGUIObject* pkDialog = m_pkRoot->GetObjectByID(1, false);
        if (*kCase.pcFile)
        {
            ASSERT_NE(nullptr, pkDialog);
            EXPECT_EQ(kCase.uiExpectedParent, pkDialog->GetParent()->GetID());
            // A loaded dialog is appended after its parent's existing children.
            EXPECT_EQ(pkDialog, pkDialog->GetParent()->GetChild(pkDialog->GetParent()->GetNumberOfChildren() - 1));
        }
        else
        {
            EXPECT_EQ(nullptr, pkDialog);
        }
        // Object 11 is gone only where the delete ID is 11. ID 7 matches nothing and is only
        // logged.
        EXPECT_EQ(kCase.bButtonDeleted, m_pkRoot->GetObjectByID(11, false) == nullptr);
    }
}

// A dialog whose button loads the same dialog and deletes it is replaced by a new
// copy in one click.
TEST_F(BasicCommandsTest, ADialogReplacesItself)
{
    // Self.xml holds composite 1 (class -21) with object 2 (class -22). Object 2's type-0
    // behaviour loads Self into the root and deletes object 1, so one click swaps the whole dialog
    // for a new copy.
    StreamFileWriter kWriter("Dialog", 1);
    kWriter.Tag("GUICompositeObject");
    kWriter.Int("ControlClassID", -21);
    kWriter.Int("ClassVersion", 1);
    ObjectFields(kWriter, 1);
    kWriter.Tag("Children");
    kWriter.Int("ChildCount", 1);
    kWriter.Tag("GUIObject");
    kWriter.Int("ControlClassID", -22);
    ObjectFields(kWriter, 2, [](StreamFileWriter& w) {
        WriteSingleBehaviour(w, 0, [](StreamFileWriter& c) {
            c.Tag("GUILoadDialogCommand");
            c.Int("CommandClassID", -2);
            c.Int("ClassVersion", 1);
            c.String("DialogFileName", "Self");
            c.Int("ParentObjectID", 0);
            c.Int("DeleteObjectID", 1);
            c.Int("ClassVersion", 1);
            c.Int("AdditionalCmdCount", 0);
            c.Tag("/GUILoadDialogCommand");
        });
    });
    kWriter.Tag("/GUIObject");
    kWriter.Tag("/Children");
    kWriter.Tag("/GUICompositeObject");
    InstalledResourceImage kImage({{"Self.xml", kWriter.Text()}});
    CGUIStreamReaderXML kReader;
    Execute(LoadDialog("Self", 0, 0));
    Run();
    CGUIObject* pkOld = m_pkRoot->GetObjectByID(1, false);
    ASSERT_NE(nullptr, pkOld);

    for (int iClick = 0; iClick < 2; ++iClick)
    {
        // The button is looked up again on each round, because the previous click deleted the old
        // one along with its dialog.
        CGUIObject* pkButton = m_pkRoot->GetObjectByID(2, false);
        ASSERT_NE(nullptr, pkButton);
        CGUIComponentManager::GetInstance().GetEventHandler().ExecuteClickHandler(pkButton);
        Run();
        // Still exactly one child under the root: the old copy was deleted and a single new one
        // added.
        EXPECT_EQ(1u, m_pkRoot->GetNumberOfChildren());
        EXPECT_NE(nullptr, m_pkRoot->GetObjectByID(2, false));
    }
}

// The additional command runs the delay after each execution.
TEST_F(BasicCommandsTest, ADelayHoldsItsAdditionalCommands)
{
    CommandPtr_t pkDelay = Read("GUIDelayCmd", -10, 1, [](MemoryStreamReader& r) { r.Add("Duration", 500u); }, 9);
    ASSERT_TRUE(pkDelay);
    for (int iClick = 1; iClick <= 2; ++iClick)
    {
        Execute(pkDelay);
        Run();
        // At 499 ms the additional command has not run, even after a second pass. The count of
        // runs stays at what earlier rounds left: 0, then 1.
        m_kClock.Advance(499);
        Run();
        Run();
        EXPECT_EQ(static_cast<size_t>(iClick - 1), RecordedCommand::Runs().size());
        // The extra ms reaches 500. Command 9 then runs once more, giving {9} and then {9, 9}.
        m_kClock.Advance(1);
        Run();
        Run();
        EXPECT_EQ(std::vector<int>(static_cast<size_t>(iClick), 9), RecordedCommand::Runs());
        // The main loop's passes go on meanwhile.
        m_kClock.Advance(1000);
        Run();
    }
}

// Version 2 carries a kind and a text, older versions a value record.
TEST_F(BasicCommandsTest, SetDataPoolWritesTheValueAtItsPlace)
{
    // Entry 3 is sized 2 by 2 so that cells (1,1) and (0,1) exist.
    CGUIDataPool::GetEntry(3)->SetQuantity(2, 2, false);
    const CommandPtr_t pkCommands[] = {
        Read("GUISetDataPoolCmd", -13, 2,
             [](MemoryStreamReader& r) {
                 // Version 2 gives the coordinates, then a kind and a text. Kind 1 with "2.5"
                 // becomes the float 2.5 at (1,1).
                 r.Add("DataPoolID", 3).Add("X", 1u).Add("Y", 1u).Add("PropertyType", 1).Add("PropertyValue", "2.5");
             }),
        Read("GUISetDataPoolCmd", -13, 1,
             [](MemoryStreamReader& r) {
                 // Version 1 gives the pool ID, then a value record with its own ClassVersion
                 // (kind 0, integer -4), and only then the coordinates (0,1).
                 r.Add("DataPoolID", 3).Add("ClassVersion", 2).Add("PropertyType", 0).Add("PropertyValue", -4);
                 r.Add("X", 0u).Add("Y", 1u);
             }),
        Read("GUISetDataPoolCmd", -13, 2,
             [](MemoryStreamReader& r) {
                 r.Add("DataPoolID", 40).Add("X", 0u).Add("Y", 0u).Add("PropertyType", 2).Add("PropertyValue", "x");
             }),
        // The empty text is a value (no text the reader refused).
        Read("GUISetDataPoolCmd", -13, 2,
             [](MemoryStreamReader& r) {
                 r.Add("DataPoolID", 4).Add("X", 0u).Add("Y", 0u).Add("PropertyType", 2).Add("PropertyValue", "");
             }),
    };
    for (const CommandPtr_t& pkCommand : pkCommands)
        Execute(pkCommand);
    Run();
    CGUIValue kValue;
    CGUIDataPool::Get(3, kValue, 1, 1);
    EXPECT_EQ(CGUIValue::VALUE_FLOAT, kValue.GetType());
    EXPECT_EQ(2.5f, kValue.ToFloat());
    CGUIDataPool::Get(3, kValue, 0, 1);
    EXPECT_EQ(CGUIValue::VALUE_INT, kValue.GetType());
    EXPECT_EQ(-4, kValue.ToInt());
    // Entry 4 now holds the empty text as a string and is not marked as lost text.
    CGUIDataPool::Get(4, kValue);
    EXPECT_EQ(CGUIValue::VALUE_STRING, kValue.GetType());
    EXPECT_FALSE(kValue.IsTextLost());
}

// Quit ends the loop after the pass; the application call reaches the root.
TEST_F(BasicCommandsTest, QuitAndTheApplicationCall)
{
    // The factory manager is deleted before the root and set up again once the recording root,
    // which lists each application call in m_kCalls, has replaced it.
    CGUIFactoryManager::DeleteInstance();
    delete m_pkRoot;
    ApiRecordingRoot* pkRoot = new ApiRecordingRoot;
    m_pkRoot = pkRoot;
    SetUpFactories();

    Execute(Read("GUICallAPICmd", -11, 1, [](MemoryStreamReader& r) {
        r.Add("ApplicationAPI", "SelectProduct").Add("Parameter", "Espresso");
    }));
    EXPECT_TRUE(m_pkRoot->RunOnce());
    EXPECT_EQ(std::vector<std::string>{"SelectProduct(Espresso)"}, pkRoot->m_kCalls);

    // A quit with recorded command 3 attached makes RunOnce return false.
    Execute(Read("GUIQuitCommand", -1, 1, [](MemoryStreamReader&) {}, 3));
    EXPECT_FALSE(m_pkRoot->RunOnce());
}

// The command requests its sound once from reading until its end, plays it with
// mode 2, and after a record that fails holds nothing.
TEST_F(BasicCommandsTest, TheSoundCommandHoldsOneRequest)
{
    class PlayingSndWrap : public RecordingSndWrap
    {
    public:
        virtual bool PlaySnd(const SoundResource_t& iID, unsigned int uiMode)
        {
            m_kCalls.push_back("PlaySnd " + std::to_string(iID) + " " + std::to_string(uiMode));
            return true;
        }
    };
    PlayingSndWrap* pkSound = new PlayingSndWrap;
    // As the stream runtime keeps them: a released sound keeps its path.
    CGUIComponentManager::GetInstance().GetResourceManager().KeepDynamicSounds(true);
    CGUIComponentManager::GetInstance().GetResourceManager().RegisterSoundResource("beep", 1, false);
    // Returns the calls made since its last use and clears them. Calls starting with "slots" are
    // left out, so only load, unload and play requests are compared.
    auto kSoundCalls = [pkSound]() {
        std::vector<std::string> kCalls;
        for (const std::string& kCall : pkSound->m_kCalls)
            if (kCall.compare(0, 5, "slots") != 0)
                kCalls.push_back(kCall);
        pkSound->m_kCalls.clear();
        return kCalls;
    };
    kSoundCalls();
    {
        CommandPtr_t pkCommand =
            Read("GUIPlaybackSoundCommand", -3, 1, [](MemoryStreamReader& r) { r.Add("SoundID", 1); });
        ASSERT_TRUE(pkCommand);
        // Reading the command alone requests the sound: it unloads ID 1 first, then loads beep
        // under ID 1.
        EXPECT_EQ(std::vector<std::string>({"UnloadSnd 1", "LoadSnd beep 1 0"}), kSoundCalls());
        Execute(pkCommand);
        Run();
        EXPECT_EQ(std::vector<std::string>{"PlaySnd 1 2"}, kSoundCalls());

        // Read again with a broken base part: the old sound goes, the new one is
        // never requested, and nothing is released twice.
        MemoryStreamReader kBroken;
        // The command's version and SoundID are present, but the base part stops after its
        // version, so the read throws. By then sound 1 has been released once and nothing new was
        // loaded.
        kBroken.Add("ClassVersion", 1).Add("SoundID", 1).Add("ClassVersion", 1);
        EXPECT_THROW(pkCommand->ReadFromStream(), CGUIStreamingException);
        EXPECT_EQ(std::vector<std::string>{"UnloadSnd 1"}, kSoundCalls());
    }
    // Destroying the command after the failed read releases nothing more.
    EXPECT_TRUE(kSoundCalls().empty());
    {
        CommandPtr_t pkCommand =
            Read("GUIPlaybackSoundCommand", -3, 1, [](MemoryStreamReader& r) { r.Add("SoundID", 1); });
        EXPECT_EQ(std::vector<std::string>({"UnloadSnd 1", "LoadSnd beep 1 0"}), kSoundCalls());
    }
    // A command that was read normally releases its sound once when it is destroyed.
    EXPECT_EQ(std::vector<std::string>{"UnloadSnd 1"}, kSoundCalls());
    delete pkSound;
}
}  // namespace
