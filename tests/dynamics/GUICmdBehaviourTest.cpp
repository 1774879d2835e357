#include "dynamics/GUICmdBehaviour.h"

#include "comps/eC/code/eC_MemoryFile.h"
#include "core/GUIEventHandler.h"
#include "core/GUIMouseEvent.h"
#include "dynamics/GUIConditionalBehaviour.h"
#include "dynamics/GUIMultiCmdBehaviour.h"
#include "dynamics/GUISingleCmdBehaviour.h"
#include "resources/GUIDataPool.h"
#include "resources/GUIStreamReaderXML.h"
#include "tests/support/CommandFixture.h"
#include "tests/support/DialogFiles.h"
#include "tests/support/HeapBudgetGuard.h"
#include "tests/support/LogLines.h"
#include "tests/support/PoolOnShortHeap.h"
#include "tests/support/ResourceImage.h"
#include "tests/support/StringText.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Counts the clicks that reach it.
class ClickedObject : public CGUIObject
{
public:
    explicit ClickedObject(CGUICompositeObject* pkParent) : CGUIObject(pkParent, 10, 10, 50, 50, 5) {}
    virtual bool DoClick(const float&, const float&)
    {
        ++m_uiClicks;
        return true;
    }
    unsigned int m_uiClicks = 0;
};

typedef std::function<bool(CGUIBehaviour&)> Event_t;

const struct
{
    const char* pcName;
    Event_t fnEvent;
} ckEvents[] = {
    {"click", [](CGUIBehaviour& b) { return b.DoClick(1, 1); }},
    {"double click", [](CGUIBehaviour& b) { return b.DoDoubleClick(1, 1); }},
    {"scroll up", [](CGUIBehaviour& b) { return b.DoScrollUp(1, 1); }},
    {"scroll left", [](CGUIBehaviour& b) { return b.DoScrollLeft(1, 1); }},
    {"scroll down", [](CGUIBehaviour& b) { return b.DoScrollDown(1, 1); }},
    {"scroll right", [](CGUIBehaviour& b) { return b.DoScrollRight(1, 1); }},
    {"mouse move", [](CGUIBehaviour& b) { return b.DoMouseMove(1, 1); }},
    {"user event", [](CGUIBehaviour& b) { return b.DoUserEvent(nullptr); }},
    {"create",
     [](CGUIBehaviour& b) {
         b.OnCreate();
         return false;
     }},
};

class CmdBehaviourTest : public CommandTest
{
protected:
    CGUIBehaviourDecorator* Load(MemoryStreamReader& kReader)
    {
        CGUIBehaviourDecorator* pkBehaviour = Factories().LoadBehaviourFromStream();
        EXPECT_EQ(0u, kReader.GetRemaining());
        return pkBehaviour;
    }

    std::unique_ptr<CGUIBehaviourDecorator> Single(int iType, int iCommand)
    {
        MemoryStreamReader kReader;
        kReader.AddTag("GUISingleCmdBehaviour").Add("BehaviourClassID", -2).Add("ClassVersion", 1);
        kReader.Add("BehaviourType", iType);
        AddRecordedCommand(kReader, iCommand);
        kReader.AddTag("/GUISingleCmdBehaviour");
        return std::unique_ptr<CGUIBehaviourDecorator>(Load(kReader));
    }

    // The events after which the behaviour queued its command, by name.
    static std::string Firing(CGUIBehaviour& kBehaviour)
    {
        std::string kFired;
        for (const auto& kEvent : ckEvents)
        {
            RecordedCommand::Runs().clear();
            EXPECT_FALSE(kEvent.fnEvent(kBehaviour)) << kEvent.pcName;
            Run();
            if (!RecordedCommand::Runs().empty())
                kFired += std::string(kFired.empty() ? "" : ", ") + kEvent.pcName + " x" +
                          std::to_string(RecordedCommand::Runs().size());
        }
        return kFired;
    }
};

// Each type fires on its events only, once per event, and lets the event go on.
TEST_F(CmdBehaviourTest, ASingleBehaviourQueuesOnItsEventsOnly)
{
    const struct
    {
        int iType;
        const char* pcFired;
    } ckCases[] = {
        {0, "click x1"},
        {13, "scroll up x1, scroll left x1"},
        {14, "scroll down x1, scroll right x1"},
        {22, "create x1"},
        {12, ""},
        {15, ""},
        {26, ""},
        {0x100 + 2, "double click x1"},
    };
    for (const auto& kCase : ckCases)
    {
        std::unique_ptr<CGUIBehaviourDecorator> pkBehaviour = Single(kCase.iType, 1);
        ASSERT_NE(nullptr, pkBehaviour);
        EXPECT_EQ(kCase.pcFired, Firing(*pkBehaviour)) << kCase.iType;
    }
}

// A click through the event handler queues the command and still reaches the
// object; a clone queues the very same command.
TEST_F(CmdBehaviourTest, TheClickReachesTheObjectAndAClonesCommandIsTheSame)
{
    ClickedObject* pkButton = new ClickedObject(m_pkRoot);
    CGUIBehaviourDecorator* pkBehaviour = Single(0, 4).release();
    pkButton->SetBehaviour(pkBehaviour);
    EXPECT_TRUE(CGUIComponentManager::GetInstance().GetEventHandler().ExecuteClickHandler(pkButton));
    EXPECT_EQ(1u, pkButton->m_uiClicks);
    Run();
    EXPECT_EQ(std::vector<int>{4}, RecordedCommand::Runs());

    std::unique_ptr<CGUIBehaviourDecorator> pkClone(pkBehaviour->Clone());
    EXPECT_EQ(static_cast<CGUISingleCmdBehaviour*>(pkBehaviour)->GetCommand().get(),
              static_cast<CGUISingleCmdBehaviour*>(pkClone.get())->GetCommand().get());
    EXPECT_EQ("click x1", Firing(*pkClone));
}

// A long click that queued a command is handled: the press that made it queues
// no click command at its release, while a long click without a command lets the
// event on, and the release still clicks.
TEST_F(CmdBehaviourTest, ALongClickThatQueuedACommandTakesThePress)
{
    const struct
    {
        const char* pcName;
        int iClickCommand;      // 0: none
        int iLongClickCommand;  // 0: none
        bool bHandled;
        std::vector<int> kRuns;  // after holding 1000 ms and releasing
    } ckCases[] = {
        {"click and long click", 1, 2, true, {2}},
        {"long click only", 0, 2, true, {2}},
        {"click only", 1, 0, false, {1}},
        {"neither", 0, 0, false, {}},
    };
    CGUIEventHandler& kHandler = CGUIComponentManager::GetInstance().GetEventHandler();
    for (const auto& kCase : ckCases)
    {
        SCOPED_TRACE(kCase.pcName);
        MemoryStreamReader kReader;
        kReader.AddTag("GUIMultiCmdBehaviour").Add("BehaviourClassID", -1).Add("ClassVersion", 2);
        for (int i = 0; i < 26; ++i)
        {
            kReader.Add("MultiBehaviourType", i);
            const int iCommand = i == BEHAVIOUR_CLICK        ? kCase.iClickCommand
                                 : i == BEHAVIOUR_LONG_CLICK ? kCase.iLongClickCommand
                                                             : 0;
            if (iCommand != 0)
                AddRecordedCommand(kReader, iCommand);
            else
                AddEmptyCommand(kReader);
        }
        kReader.AddTag("/GUIMultiCmdBehaviour");
        std::unique_ptr<CGUIBehaviourDecorator> pkBehaviour(Load(kReader));
        ASSERT_NE(nullptr, pkBehaviour);
        RecordedCommand::Runs().clear();
        EXPECT_EQ(kCase.bHandled, pkBehaviour->DoLongClick(1, 1));
        Run();
        EXPECT_EQ(kCase.iLongClickCommand != 0 ? std::vector<int>{kCase.iLongClickCommand} : std::vector<int>{},
                  RecordedCommand::Runs());

        // The same through the event handler: press, hold, release.
        ClickedObject* pkButton = new ClickedObject(m_pkRoot);
        pkButton->SetBehaviour(pkBehaviour.release());
        m_pkRoot->UpdateInvalidation();
        RecordedCommand::Runs().clear();
        m_kClock.Advance(1000);
        CGUIMouseEvent kDown(EVENT_LEFT_BUTTON_DOWN, 30, 30, true, false, 0, 0.0f);
        kHandler.HandleEvent(&kDown);
        m_kClock.Advance(1000);
        kHandler.HandleEvent(nullptr);
        CGUIMouseEvent kUp(EVENT_LEFT_BUTTON_UP, 30, 30, false, false, 0, 0.0f);
        kHandler.HandleEvent(&kUp);
        Run();
        EXPECT_EQ(kCase.kRuns, RecordedCommand::Runs());
        EXPECT_EQ(kCase.bHandled ? 0u : 1u, pkButton->m_uiClicks);
        delete pkButton;
    }
}

// A behaviour read with its object from a dialog file fires on creation.
TEST_F(CmdBehaviourTest, TypeOnCreateFiresWhenItsObjectIsRead)
{
    StreamFileWriter kWriter("Dialog", 1);
    kWriter.Tag("GUIObject");
    kWriter.Int("ControlClassID", -22);
    ObjectFields(kWriter, 3, [](StreamFileWriter& w) {
        WriteSingleBehaviour(w, 22, [](StreamFileWriter& c) {
            c.Tag("GUICommand");
            c.Int("CommandClassID", 1);
            c.Int("Number", 22);
            c.Int("ClassVersion", 1);
            c.Int("AdditionalCmdCount", 0);
            c.Tag("/GUICommand");
        });
    });
    kWriter.Tag("/GUIObject");
    InstalledResourceImage kImage({{"Dlg.xml", kWriter.Text()}});
    CGUIStreamReaderXML kReader;
    std::unique_ptr<CGUIObject> pkObject(Factories().LoadDialogFromFile("Dlg"));
    ASSERT_NE(nullptr, pkObject);
    Run();
    EXPECT_EQ(std::vector<int>{22}, RecordedCommand::Runs());
}

// The table is filled by position, whatever codes the file gives; version 1 is
// refused.
TEST_F(CmdBehaviourTest, AMultiBehaviourTakesItsEntriesByPosition)
{
    MemoryStreamReader kReader;
    kReader.AddTag("GUIMultiCmdBehaviour").Add("BehaviourClassID", -1).Add("ClassVersion", 2);
    for (int i = 0; i < 26; ++i)
    {
        kReader.Add("MultiBehaviourType", 25 - i);
        if (i == BEHAVIOUR_CLICK || i == BEHAVIOUR_SCROLL_DOWN)
            AddRecordedCommand(kReader, 100 + i);
        else
            AddEmptyCommand(kReader);
    }
    kReader.AddTag("/GUIMultiCmdBehaviour");
    std::unique_ptr<CGUIBehaviourDecorator> pkBehaviour(Load(kReader));
    ASSERT_NE(nullptr, pkBehaviour);
    EXPECT_EQ("click x1, scroll down x1, scroll right x1", Firing(*pkBehaviour));
    std::unique_ptr<CGUIBehaviourDecorator> pkClone(pkBehaviour->Clone());
    EXPECT_EQ(static_cast<CGUIMultiCmdBehaviour*>(pkBehaviour.get())->GetCommand(0).get(),
              static_cast<CGUIMultiCmdBehaviour*>(pkClone.get())->GetCommand(0).get());

    MemoryStreamReader kOld;
    kOld.AddTag("GUIMultiCmdBehaviour").Add("BehaviourClassID", -1).Add("ClassVersion", 1);
    kOld.AddTag("/GUIMultiCmdBehaviour");
    testing::internal::CaptureStdout();
    EXPECT_THROW(Factories().LoadBehaviourFromStream(), CGUIStreamingException);
    const std::string kLog = testing::internal::GetCapturedStdout();
    EXPECT_NE(std::string::npos,
              kLog.find("ERROR: GUIMultiCmdBehaviour::ReadFromStream: Incompatible class version!\nVersions before 2 "
                        "are not supported anymore."))
        << kLog;
}

// A click compares the pool value, converted to the behaviour's kind, with the
// behaviour's value; an unknown pool ID reads as the integer 0. Clones keep the
// condition and share the commands.
TEST_F(CmdBehaviourTest, AConditionalBehaviourChoosesByThePoolValue)
{
    CGUIDataPool::Set(1, CGUIValue(eC_String("1"), CGUIValue::VALUE_STRING));
    const struct
    {
        int iPoolID;
        const char* pcValue;
        bool bFalseCommand;
        std::vector<int> kRuns;
    } ckCases[] = {
        {1, "1", true, {1}},   {1, "2", true, {2}},   {1, "2", false, {}},
        {-7, "0", true, {1}},  {99, "1", true, {2}},  {0, "1", true, {}},
    };
    for (const auto& kCase : ckCases)
    {
        SCOPED_TRACE(std::to_string(kCase.iPoolID) + " " + kCase.pcValue);
        MemoryStreamReader kReader;
        kReader.AddTag("GUIConditionalBehaviour").Add("BehaviourClassID", -10).Add("ClassVersion", 2);
        kReader.Add("DataPoolID", kCase.iPoolID).Add("X", 0u).Add("Y", 0u);
        kReader.Add("PropertyType", 0).Add("PropertyValue", kCase.pcValue);
        kReader.AddTag("True");
        AddRecordedCommand(kReader, 1);
        kReader.AddTag("/True").AddTag("False");
        if (kCase.bFalseCommand)
            AddRecordedCommand(kReader, 2);
        else
            AddEmptyCommand(kReader);
        kReader.AddTag("/False").AddTag("/GUIConditionalBehaviour");
        std::unique_ptr<CGUIBehaviourDecorator> pkBehaviour(Load(kReader));
        ASSERT_NE(nullptr, pkBehaviour);
        std::unique_ptr<CGUIBehaviourDecorator> pkClone(pkBehaviour->Clone());
        for (CGUIBehaviourDecorator* pkEach : {pkBehaviour.get(), pkClone.get()})
        {
            RecordedCommand::Runs().clear();
            EXPECT_FALSE(pkEach->DoLongClick(1, 1));
            EXPECT_FALSE(pkEach->DoButtonDown(1, 1));
            EXPECT_FALSE(pkEach->DoClick(1, 1));
            Run();
            EXPECT_EQ(kCase.kRuns, RecordedCommand::Runs());
        }
    }
}

// A set-data-pool command or a conditional behaviour whose value text the reader
// refused (read where the reader's buffer reaches 16 KB but cannot double beside
// them) does nothing when it runs: the entry keeps its 5, neither command is
// queued. The reader says its line at the load, the owner one line at its first
// run, none at the second, nor a clone of the behaviour. A value record's lost
// text (the command's older version) is the same. (The refused text was read as the empty text: the
// command set its entry to 0 unsaid, and the behaviour compared 0 with the pool
// and fired; the older version said the entry's refusal at every run.)
TEST_F(CmdBehaviourTest, AValueTextTheReaderRefusedActsNot)
{
    const unsigned int cuiLength = 20000;
    const std::string kRefused =
        "A text of " + std::to_string(cuiLength) + " characters in PropertyValue does not fit into the free memory; ";
    const auto SetPool = [&](int iVersion) {
        return [=](StreamFileWriter& w) {
            WriteSetPoolCommand(w, iVersion, iVersion == 1 ? CGUIValue::VALUE_STRING : CGUIValue::VALUE_INT,
                                std::string(cuiLength, '9'));
        };
    };
    // Compares the pool's integer with a refused "0...0"; the true command is 1,
    // the false command 2.
    const auto Conditional = [&](StreamFileWriter& w) {
        WriteConditionalBehaviour(w, CGUIValue::VALUE_INT, std::string(cuiLength, '0'));
    };
    const std::string kCommandLine = "ERROR: CGUISetDataPoolCmd::Do: " + kRefused + "the command does nothing.\n";
    const std::string kBehaviourLine =
        "ERROR: CGUIConditionalBehaviour::ExecuteCommand: " + kRefused + "the behaviour does nothing.\n";
    const struct
    {
        const char* pcName;
        std::function<void(StreamFileWriter&)> fnRecord;
        bool bBehaviour;
        int iPool;  // the entry's integer before
        std::string kLine;
    } ckRows[] = {
        {"a set-data-pool command", SetPool(2), false, 5, kCommandLine},
        {"a set-data-pool command of version 1, whose value record lost its text", SetPool(1), false, 5, kCommandLine},
        {"a conditional behaviour whose pool value would equal the refused text read as 0", Conditional, true, 0,
         kBehaviourLine},
        {"a conditional behaviour whose pool value would differ", Conditional, true, 5, kBehaviourLine},
    };
    for (const auto& r : ckRows)
    {
        SCOPED_TRACE(r.pcName);
        StreamFileWriter kWriter("Root", 1);
        r.fnRecord(kWriter);
        std::string kBytes = kWriter.Text();
        eC_MemoryFile kFile(&kBytes[0], static_cast<unsigned int>(kBytes.size()), eC_File::FS_READACCESS);
        CGUIStreamReaderXML kReader;
        kReader.SetStreamingFile(&kFile);
        kReader.DeleteCommentTag("Root");
        kReader.ReadStreamingFileHeader();
        LogLines kLoadLog;
        kLoadLog.m_vLines.reserve(2);
        NSmartPtr::SharedPtr<CGUICommand> pkCommand;
        std::unique_ptr<CGUIBehaviourDecorator> pkBehaviour;
        {
            HeapBudgetGuard kGuard;
            HostHeap_SetBudget(HostHeap_GetBudget() - xPortGetFreeHeapSize() + 40000);
            if (r.bBehaviour)
                pkBehaviour.reset(Factories().LoadBehaviourFromStream());
            else
                pkCommand = Factories().LoadCommandFromStream();
        }
        kReader.ResetStreamingFile();
        ASSERT_TRUE(r.bBehaviour ? pkBehaviour != nullptr : pkCommand != nullptr);
        EXPECT_EQ(std::vector<std::string>{"ERROR: CGUIStreamReaderXML::ReadString: " + kRefused + "it is refused.\n"},
                  kLoadLog.m_vLines);
        CGUIDataPool::Set(2, CGUIValue(r.iPool));
        LogLines kRunLog;
        RecordedCommand::Runs().clear();
        for (int i = 0; i < 2; ++i)
        {
            if (r.bBehaviour)
                EXPECT_FALSE(pkBehaviour->DoClick(1, 1));
            else
                CGUIComponentManager::GetInstance().GetCommandHandler().Execute(pkCommand);
            Run();
        }
        // A clone of the behaviour does nothing either, and the refusal was said.
        if (r.bBehaviour)
        {
            std::unique_ptr<CGUIBehaviourDecorator> pkClone(pkBehaviour->Clone());
            EXPECT_FALSE(pkClone->DoClick(1, 1));
            Run();
        }
        CGUIValue kPool;
        CGUIDataPool::Get(2, kPool);
        EXPECT_EQ(std::to_string(CGUIValue::VALUE_INT) + ":" + std::to_string(r.iPool),
                  std::to_string(kPool.GetType()) + ":" + ToStd(kPool.ToString()));
        EXPECT_EQ(std::vector<int>(), RecordedCommand::Runs());
        EXPECT_EQ(std::vector<std::string>{r.kLine}, kRunLog.m_vLines);
    }
}

// A conditional behaviour whose pool cell has no value (the file's, refused on a
// short heap) does nothing when clicked, whatever it compares with, and says
// nothing more (the pool said it at the load); once the cell is given a value it
// compares again. (The cell read as 0: "0" fired the true command, "tea" the false
// one.)
TEST_F(CmdBehaviourTest, AConditionalBehaviourOverACellWithoutAValueDoesNothing)
{
    const struct
    {
        const char* pcValue;
        std::vector<int> kRunsOnceGiven0;
    } ckCases[] = {{"0", {1}}, {"tea", {2}}};
    for (const auto& c : ckCases)
    {
        SCOPED_TRACE(c.pcValue);
        ReadDataPoolOnHeap(3, 1, {{{}, {LongText(60000)}}});
        MemoryStreamReader kReader;
        kReader.AddTag("GUIConditionalBehaviour").Add("BehaviourClassID", -10).Add("ClassVersion", 2);
        kReader.Add("DataPoolID", 1).Add("X", 0u).Add("Y", 0u);
        kReader.Add("PropertyType", static_cast<int>(CGUIValue::VALUE_STRING)).Add("PropertyValue", c.pcValue);
        kReader.AddTag("True");
        AddRecordedCommand(kReader, 1);
        kReader.AddTag("/True").AddTag("False");
        AddRecordedCommand(kReader, 2);
        kReader.AddTag("/False").AddTag("/GUIConditionalBehaviour");
        std::unique_ptr<CGUIBehaviourDecorator> pkBehaviour(Load(kReader));
        ASSERT_NE(nullptr, pkBehaviour);
        RecordedCommand::Runs().clear();
        testing::internal::CaptureStdout();
        EXPECT_FALSE(pkBehaviour->DoClick(1, 1));
        Run();
        EXPECT_EQ("", testing::internal::GetCapturedStdout());
        EXPECT_EQ(std::vector<int>(), RecordedCommand::Runs());
        CGUIDataPool::Set(1, CGUIValue(0));
        RecordedCommand::Runs().clear();
        EXPECT_FALSE(pkBehaviour->DoClick(1, 1));
        Run();
        EXPECT_EQ(c.kRunsOnceGiven0, RecordedCommand::Runs());
        // Entries 0 to 4 keep their values through a file: the pool starts again.
        CGUIDataPool::DeInit();
        CGUIDataPool::Clear();
    }
}
}  // namespace
