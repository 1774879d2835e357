/*
 * Drives the keyboard and hotkey behaviours against a dialog of recorded objects and compares the
 * lines their events leave in a shared log. The fixture's dialog D holds X (ID 2), Y (ID 3) with
 * its own recording behaviour y, and Z (ID 4), grayed out. Tests take the log after each action,
 * so each comparison sees only what that action caused. Hotkey tests also capture stdout for the
 * error lines the behaviour prints, and read RecordedCommand::Runs after Run() to see which
 * commands executed.
 */
#include "dynamics/GUIHotkeysBehaviour.h"
#include "dynamics/GUIKeyboardBehaviour.h"

#include "tests/support/BehaviourFixture.h"
#include "tests/support/EventRecorder.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace
{
typedef std::vector<std::string> Strings;

class KeyBehaviourTest : public BehaviourTest
{
protected:
    void SetUp() override
    {
        BehaviourTest::SetUp();
        m_pkDialog = new RecordingComposite(m_kLog, "D", m_pkRoot, 0, 0, 400, 300, 1);
        m_pkX = new RecordingObject(m_kLog, "X", m_pkDialog, 10, 10, 50, 30, 2);
        m_pkY = new RecordingObject(m_kLog, "Y", m_pkDialog, 70, 10, 50, 30, 3);
        new RecordingBehaviour(m_kLog, "y", m_pkY);
        m_pkZ = new RecordingObject(m_kLog, "Z", m_pkDialog, 130, 10, 50, 30, 4);
        // Z starts grayed out, which the hotkey cases use to show that a mapping to a grayed-out
        // object calls nothing.
        m_pkZ->SetGrayedOut(true);
    }

    EventLog m_kLog;
    RecordingComposite* m_pkDialog = nullptr;
    RecordingObject* m_pkX = nullptr;
    RecordingObject* m_pkY = nullptr;
    RecordingObject* m_pkZ = nullptr;
};
}  // namespace

// A key goes to the focused object, or to the object named, itself: the control
// codes as key downs, the others as characters. Without a target nothing happens.
TEST_F(KeyBehaviourTest, AKeyTypesIntoItsTarget)
{
    const struct
    {
        unsigned int uiCode;
        ObjectHandle_t uiTarget;
        const char* pcLine;
    } akCases[] = {
        {0x41, 0, "X Char 65 0 0"},  {8, 0, "X KeyDown 11 0"},      {127, 0, "X KeyDown 10 0"},
        {13, 0, "X KeyDown 1 0"},    {0x2190, 0, "X KeyDown 4 0"},  {0x2192, 0, "X KeyDown 5 0"},
        {0x2191, 0, "X Char 8593 0 0"}, {0xE9, 3, "Y Char 233 0 0"}, {0x41, 77, nullptr},
    };
    // X takes the focus, so target 0 types into X; 3 names Y and 77 names no object.
    ASSERT_TRUE(m_pkX->RequestFocus());
    for (const auto& kCase : akCases)
    {
        SCOPED_TRACE(kCase.uiCode);
        m_kLog.Take();
        std::unique_ptr<CGUIKeyboardBehaviour> pkKey(new CGUIKeyboardBehaviour(kCase.uiCode, kCase.uiTarget));
        EXPECT_FALSE(pkKey->DoClick(1, 1));
        // Printable codes arrive as Char lines carrying the code, the control codes listed as
        // KeyDown lines with their own numbers (0x2190 as 4, 0x2192 as 5), and 0x2191 stays a
        // character; no line means the target was not found.
        EXPECT_EQ(kCase.pcLine ? Strings{kCase.pcLine} : Strings{}, m_kLog.Take());
    }
    // With no focus and target 0 there is nothing to type into, so HandleKey logs nothing.
    Handler().FocusLost();
    CGUIKeyboardBehaviour(0x41, 0).HandleKey(0x42);
    EXPECT_EQ(Strings{}, m_kLog.Take());
}

// A finger released on a key types it when it was pressed on another one; on the
// key it was pressed on, the click that follows types it. A streamed key types
// into the focused object, and its clone is the same key.
TEST_F(KeyBehaviourTest, AReleaseTypesOnlyAKeyPressedElsewhere)
{
    MemoryStreamReader kReader;
    // A version 1 record whose key code is the text 0x62, which shows up as 98 in the logged Char
    // line.
    kReader.AddTag("GUIKeyboardBehaviour").Add("BehaviourClassID", -6).Add("ClassVersion", 1);
    kReader.Add("KeyCode", "0x62").AddTag("/GUIKeyboardBehaviour");
    // Released from the loader so that Z can take it through SetBehaviour; Y gets a clone rather
    // than the same object.
    CGUIBehaviourDecorator* pkB = LoadBehaviour(kReader).release();
    ASSERT_NE(nullptr, pkB);
    // The keys take no focus: the text goes on to X.
    m_pkZ->SetGrayedOut(false);
    m_pkZ->SetFocussable(false);
    m_pkY->SetFocussable(false);
    m_pkZ->SetBehaviour(pkB);
    m_pkY->SetBehaviour(pkB->Clone());
    ASSERT_TRUE(m_pkX->RequestFocus());
    // Takes and empties the log and counts the lines where X received the streamed character.
    const auto Typed = [this]() {
        const Strings kLines = m_kLog.Take();
        return std::count(kLines.begin(), kLines.end(), "X Char 98 0 0");
    };

    // Pressed on Z and released through Y's key, which was pressed elsewhere, so it types once.
    Down(150, 20);  // on Z
    m_pkY->GetBehaviour()->DoButtonUp(90, 20);
    EXPECT_EQ(1, Typed());
    // A release on Z, the key the finger went down on, types nothing by itself; the full release
    // through the handler delivers the click that does.
    pkB->DoButtonUp(150, 20);
    EXPECT_EQ(0, Typed());
    Up(150, 20);
    EXPECT_EQ(1, Typed());
}

// Every matching mapping acts in order; its object's handler (the behaviour's,
// unless the object is abstract) is called, a command is queued, and the last
// mapping decides the result.
TEST_F(KeyBehaviourTest, HotkeysReachTheirObjectsAndCommands)
{
    NSmartPtr::SharedPtr<CGUICommand> pkCommand(new RecordedCommand(5));
    const NSmartPtr::SharedPtr<CGUICommand> pkNone;
    // Every mapping listens for ENTER; by default it is active, wants no modifiers and does not
    // check them.
    const auto Map = [](CGUIHotkeysBehaviour& h, ObjectHandle_t uiID, bool bAbstract,
                        NSmartPtr::SharedPtr<CGUICommand> pkCmd, bool bActive = true, unsigned int uiModifiers = 0,
                        bool bCheck = false) {
        h.AddHotKeyMap(KEYID_ENTER, uiModifiers, bCheck, uiID, bAbstract, pkCmd, bActive);
    };
    const struct
    {
        const char* pcName;
        std::function<void(CGUIHotkeysBehaviour&)> fnMap;
        bool bAlwaysHandled;
        bool bXConsumes;
        bool bKeyUp;
        bool bResult;
        Strings kCalls;
        std::vector<int> kRuns;
        // pcLog is the stdout text one press prints, kCalls the log lines one press leaves, kRuns
        // the command IDs one press queues.
        const char* pcLog;
    } akCases[] = {
        // name, mappings, always handled, X consumes, key up, result, calls, commands, log
        {"object", [&](CGUIHotkeysBehaviour& h) { Map(h, 2, false, pkNone); }, false, false, false, false,
         {"X Click -1,-1"}, {}, ""},
        {"object consumes", [&](CGUIHotkeysBehaviour& h) { Map(h, 2, false, pkNone); }, false, true, false, true,
         {"X Click -1,-1"}, {}, ""},
        {"the object's behaviour", [&](CGUIHotkeysBehaviour& h) { Map(h, 3, false, pkNone); }, false, false, false,
         false, {"y Click -1,-1"}, {}, ""},
        {"abstract: the object itself", [&](CGUIHotkeysBehaviour& h) { Map(h, 3, true, pkNone); }, false, false,
         true, false, {"Y KeyUp 1 6"}, {}, ""},
        {"grayed out", [&](CGUIHotkeysBehaviour& h) { Map(h, 4, false, pkNone); }, false, false, false, false, {},
         {}, ""},
        {"grayed out, always handled", [&](CGUIHotkeysBehaviour& h) { Map(h, 4, false, pkNone); }, true, false,
         false, true, {}, {}, ""},
        {"object and command", [&](CGUIHotkeysBehaviour& h) { Map(h, 2, false, pkCommand); }, false, false, false,
         true, {"X Click -1,-1"}, {5}, ""},
        {"unknown object, command", [&](CGUIHotkeysBehaviour& h) { Map(h, 99, false, pkCommand); }, false, false,
         false, true, {}, {5}, ""},
        {"unknown object",
         [&](CGUIHotkeysBehaviour& h) {
             Map(h, 2, false, pkCommand);
             // The last mapping names an object that does not exist: it prints the error line, and
             // the press is still reported handled.
             Map(h, 99, false, pkNone);
         },
         false, false, false, true, {"X Click -1,-1"}, {5},
         "ERROR: CGUIHotkeysBehaviour::HandleHotKeyContent: The mapped object with ID 99 for the key content 1 "
         "does not exist in the associated object.\n"},
        {"the last decides",
         [&](CGUIHotkeysBehaviour& h) {
             // The command mapping comes first, so the result follows the unconsumed click on X
             // and is false, while the command still runs.
             Map(h, 99, false, pkCommand);
             Map(h, 2, false, pkNone);
         },
         false, false, false, false, {"X Click -1,-1"}, {5}, ""},
        {"switched off ends the walk",
         [&](CGUIHotkeysBehaviour& h) {
             Map(h, 2, false, pkCommand);
             // The inactive second mapping stops the walk, so the abstract mapping to Y after it
             // never sends its KeyUp.
             Map(h, 3, false, pkNone, false);
             Map(h, 3, true, pkNone);
         },
         false, false, false, false, {"X Click -1,-1"}, {5}, ""},
        {"modifiers checked",
         [&](CGUIHotkeysBehaviour& h) {
             // Both check modifiers against the 6 the press carries: the first matches and clicks
             // X, the second, wanting 7, is skipped.
             Map(h, 2, false, pkNone, true, 6, true);
             Map(h, 3, true, pkNone, true, 7, true);
         },
         false, false, false, false, {"X Click -1,-1"}, {}, ""},
    };
    for (const auto& kCase : akCases)
    {
        SCOPED_TRACE(kCase.pcName);
        // A fresh behaviour per case; bAlwaysHandled turns the grayed-out case's false into true.
        CGUIHotkeysBehaviour* pkHotkeys = new CGUIHotkeysBehaviour(kCase.bAlwaysHandled);
        kCase.fnMap(*pkHotkeys);
        m_pkDialog->SetBehaviour(pkHotkeys);
        m_pkX->m_kConsumes.clear();
        // Making X consume its Click turns that mapping's result true.
        if (kCase.bXConsumes)
            m_pkX->m_kConsumes.insert("Click");
        RecordedCommand::Runs().clear();
        testing::internal::CaptureStdout();
        // The clone acts as the original does.
        for (CGUIBehaviourDecorator* pkEach : {static_cast<CGUIBehaviourDecorator*>(pkHotkeys), pkHotkeys->Clone()})
        {
            m_pkDialog->SetBehaviour(pkEach);
            EXPECT_EQ(kCase.bResult, kCase.bKeyUp ? pkEach->DoKeyUp(KEYID_ENTER, 6) : pkEach->DoKeyDown(KEYID_ENTER, 6));
            EXPECT_EQ(kCase.kCalls, m_kLog.Take());
        }
        // The commands queued by both presses run here, before their IDs are read.
        Run();
        // The original and the clone each print the text once, so it is expected twice; the runs
        // below are doubled the same way.
        EXPECT_EQ(kCase.pcLog + std::string(kCase.pcLog), testing::internal::GetCapturedStdout());
        std::vector<int> kTwice = kCase.kRuns;
        kTwice.insert(kTwice.end(), kCase.kRuns.begin(), kCase.kRuns.end());
        EXPECT_EQ(kTwice, RecordedCommand::Runs());
    }
}

// A mapped click that deletes the dialog, and with it the behaviour, ends the
// walk: the mappings after it are not touched.
TEST_F(KeyBehaviourTest, AHotkeyDeletingItsDialogEndsTheWalk)
{
    // Marked always handled, yet the press below returns false once the dialog is gone.
    CGUIHotkeysBehaviour* pkHotkeys = new CGUIHotkeysBehaviour(true);
    pkHotkeys->AddHotKeyMap(KEYID_ENTER, 0, false, 2, false, NSmartPtr::SharedPtr<CGUICommand>(), true);
    pkHotkeys->AddHotKeyMap(KEYID_ENTER, 0, false, 3, false, new RecordedCommand(6), true);
    m_pkDialog->SetBehaviour(pkHotkeys);
    // X's click deletes the dialog and the hotkeys behaviour it holds, so the second mapping's
    // command 6 is never queued and the root is left with no children.
    m_pkX->m_kActions["Click"] = [this]() { delete m_pkDialog; };
    EXPECT_FALSE(pkHotkeys->DoKeyDown(KEYID_ENTER, 0));
    EXPECT_EQ(Strings{"X Click -1,-1"}, m_kLog.Take());
    Run();
    EXPECT_EQ(std::vector<int>{}, RecordedCommand::Runs());
    EXPECT_EQ(0u, m_pkRoot->GetNumberOfChildren());
}

// On an object that is not a composite, or on none, every key is refused with a
// line.
TEST_F(KeyBehaviourTest, HotkeysWantACompositeObject)
{
    // Attached to no object, so a press prints that the associated object does not exist; its
    // clone sits on X, a plain object, and is refused as not composite.
    CGUIHotkeysBehaviour kLoose(true);
    kLoose.AddHotKeyMap(KEYID_ENTER, 0, false, 2, false, new RecordedCommand(6), true);
    CGUIHotkeysBehaviour* pkOnPlain = static_cast<CGUIHotkeysBehaviour*>(kLoose.Clone());
    m_pkX->SetBehaviour(pkOnPlain);
    testing::internal::CaptureStdout();
    EXPECT_FALSE(kLoose.DoKeyDown(KEYID_ENTER, 0));
    EXPECT_FALSE(pkOnPlain->DoKeyUp(KEYID_ENTER, 0));
    EXPECT_EQ("ERROR: CGUIHotkeysBehaviour::HandleHotKeyContent: The associated object does not exist.\n"
              "ERROR: CGUIHotkeysBehaviour::HandleHotKeyContent: The associated object is not a composite object.\n",
              testing::internal::GetCapturedStdout());
}

// Reading appends the mappings, without command; a count the bytes left cannot
// hold is refused, and so are records before version 3.
TEST_F(KeyBehaviourTest, HotkeyRecordsAppendTheirMappings)
{
    // Writes one record in field order: the header with version and count, then the fields of
    // exactly one mapping.
    const auto Record = [](MemoryStreamReader& kReader, int iVersion, int iCount) {
        kReader.Add("ClassVersion", iVersion).Add("MarkEventAlwaysHandled", true).Add("NumberOfKeyMappings", iCount);
        kReader.Add("KeyID", 4).Add("KeyModifiers", 2).Add("CheckForModifiers", true).Add("IsActivated", true);
        kReader.Add("MappedObjectID", 3).Add("ObjectIsAbstract", true);
    };
    CGUIHotkeysBehaviour kHotkeys(false);
    // Reading two one-mapping records leaves two mappings, which shows that each read appends.
    for (int i = 0; i < 2; ++i)
    {
        MemoryStreamReader kReader;
        Record(kReader, 3, 1);
        kHotkeys.ReadFromStream();
    }
    EXPECT_TRUE(kHotkeys.GetMarkEventAlwaysHandled());
    ASSERT_EQ(2u, kHotkeys.GetHotKeyMaps().GetQuantity());
    const CGUIHotkeysBehaviour::HotKeyMap_t& kMap = kHotkeys.GetHotKeyMaps().GetLastNode()->value;
    // KeyID 4 reads back as KEYID_LEFT; no command is stored, since records carry none.
    EXPECT_EQ(KEYID_LEFT, kMap.eKey);
    EXPECT_EQ(2u, kMap.uiModifiers);
    EXPECT_EQ(3u, kMap.uiMappedObject);
    EXPECT_TRUE(kMap.bCheckModifiers && kMap.bIsActivated && kMap.bObjectIsAbstract);
    EXPECT_FALSE(kMap.pkCommand);

    // A version 3 record claiming two mappings but holding the fields of only one, and a version 2
    // record: both throw, print a line and add no mapping.
    for (const auto& kBad : {std::make_pair(3, 2), std::make_pair(2, 1)})
    {
        MemoryStreamReader kReader;
        Record(kReader, kBad.first, kBad.second);
        testing::internal::CaptureStdout();
        EXPECT_THROW(kHotkeys.ReadFromStream(), CGUIStreamingException);
        EXPECT_NE("", testing::internal::GetCapturedStdout());
    }
    EXPECT_EQ(2u, kHotkeys.GetHotKeyMaps().GetQuantity());
}
