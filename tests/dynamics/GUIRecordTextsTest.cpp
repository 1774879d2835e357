#include "dynamics/GUIRecordTexts.h"

#include "Include/Core/Control/GUIBehaviourDecorator.h"
#include "dynamics/GUIAnimationChain.h"
#include "dynamics/GUIAnimationHandler.h"
#include "resources/GUIDataPool.h"
#include "resources/GUILocalisationHandler.h"
#include "tests/support/AnimationFixture.h"
#include "tests/support/ApiRecordingRoot.h"
#include "tests/support/CommandFixture.h"
#include "tests/support/RecordAtHeap.h"
#include "tests/support/ResourceImage.h"
#include "tests/support/StringText.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
typedef std::function<void(StreamFileWriter&, const std::string&)> TextRecord_t;

void OpenCommand(StreamFileWriter& w, const char* pcTag, int iClassID, int iVersion)
{
    w.Tag(pcTag);
    w.Int("CommandClassID", iClassID);
    w.Int("ClassVersion", iVersion);
}

void CloseCommand(StreamFileWriter& w, const char* pcTag)
{
    WriteCommandPart(w);
    w.Tag(std::string("/") + pcTag);
}

// Loads the dialog named and deletes the page (ID 10).
TextRecord_t LoadDialog(int iVersion)
{
    return [=](StreamFileWriter& w, const std::string& kName) {
        OpenCommand(w, "GUILoadDialogCommand", -2, iVersion);
        w.String("DialogFileName", kName);
        w.Int("ParentObjectID", 0);
        w.Int("DeleteObjectID", 10);
        CloseCommand(w, "GUILoadDialogCommand");
    };
}

TextRecord_t SwitchSet(int iType)
{
    return [=](StreamFileWriter& w, const std::string& kName) {
        OpenCommand(w, "GUISwitchResourceSetsCmd", -8, 1);
        w.Int("ResourceType", iType);
        w.String("ResourceSetName", kName);
        CloseCommand(w, "GUISwitchResourceSetsCmd");
    };
}

// The text given goes where the field's name is, the author's own text elsewhere.
TextRecord_t CallAPI(const char* pcField)
{
    const std::string kField = pcField;
    return [=](StreamFileWriter& w, const std::string& kText) {
        OpenCommand(w, "GUICallAPICmd", -11, 1);
        w.String("ApplicationAPI", kField != "Parameter" ? kText : "SelectProduct");
        w.String("Parameter", kField != "ApplicationAPI" ? kText : "Espresso");
        CloseCommand(w, "GUICallAPICmd");
    };
}

void LoadAnimations(StreamFileWriter& w, const std::string& kName)
{
    OpenCommand(w, "GUILoadAnimationsCommand", -6, 1);
    w.String("AnimationsFileName", kName);
    w.Bool("DeleteExistingAnimations", true);
    CloseCommand(w, "GUILoadAnimationsCommand");
}

// A type above 22: the new dialog goes above the page at once, and the page stays.
TextRecord_t Transition(int iVersion)
{
    return [=](StreamFileWriter& w, const std::string& kName) {
        OpenCommand(w, "GUITransitionCmd", -4, iVersion);
        w.String("DestDialogFileName", kName);
        w.Int("SourceObjectID", 10);
        w.Int("TransitionType", 30);
        if (iVersion >= 2)
            w.Int("EasingType", 1);
        w.Int("TransitionTime", 100);
        CloseCommand(w, "GUITransitionCmd");
    };
}

// Sets pool entry 2 to the value of the kind given.
TextRecord_t SetPool(int iVersion, int iKind)
{
    return [=](StreamFileWriter& w, const std::string& kValue) { WriteSetPoolCommand(w, iVersion, iKind, kValue); };
}

TextRecord_t Conditional(int iKind)
{
    return [=](StreamFileWriter& w, const std::string& kValue) { WriteConditionalBehaviour(w, iKind, kValue); };
}

// Beside the root: the page (ID 10) with a button (ID 11), the language with its
// text 1, one animation and two chains, pool entry 2 at 5. The root records the
// application's calls, the recorded commands their runs. "Dlg" is a dialog of one
// object (ID 1), "anims" an animation file of one chain.
class RecordTextsTest : public CommandTest
{
protected:
    void SetUp() override
    {
        CommandTest::SetUp();
        CGUIFactoryManager::DeleteInstance();
        delete m_pkRoot;
        m_pkApiRoot = new ApiRecordingRoot;
        m_pkRoot = m_pkApiRoot;
        SetUpFactories();
        CGUIResourceManager& kResources = CGUIComponentManager::GetInstance().GetResourceManager();
        kResources.SetAddResourceFilePrefix(false);
        m_pkDialogReader.reset(new CGUIStreamReaderXML);
        m_pkImage.reset(new InstalledResourceImage);
        m_pkImage->Install({{"Dlg.xml", NestedDialogXML(1)},
                          {"English.lng", "Hello\n"},
                          {"German.lng", "Hallo\n"},
                          {"anims",
                           "<Animations><FileVersion>1</FileVersion><AnimationCount>0</AnimationCount>"
                           "<AnimationChainCount>1</AnimationChainCount><AnimationChain><ClassVersion>2</ClassVersion>"
                           "<ChainType>1</ChainType><AnimationChainID>3</AnimationChainID><CyclicAnimation>false"
                           "</CyclicAnimation><NofAnimations>0</NofAnimations></AnimationChain></Animations>"}});
    }
    void TearDown() override
    {
        m_pkImage.reset();
        m_pkDialogReader.reset();
        CommandTest::TearDown();
    }

    void Reset()
    {
        m_pkRoot->RemoveAllChildren();
        CGUICompositeObject* pkPage = new CGUICompositeObject(m_pkRoot, 0, 0, 100, 100, 10);
        new CGUIObject(pkPage, 0, 0, 10, 10, 11);
        Localisation().LoadLocalisationFile("English.lng");
        Animations().RemoveAllAnimationChains();
        Animations().RemoveAllAnimations();
        new RecordingAnimation(100, 10);
        new CGUIAnimationChain;
        new CGUIAnimationChain;
        CGUIDataPool::Set(2, CGUIValue(5));
        m_pkApiRoot->m_kCalls.clear();
        RecordedCommand::Runs().clear();
    }

    // What the commands act on. A long text shows as its length.
    std::string World() const
    {
        const auto Short = [](const std::string& kText) {
            return kText.size() > 64 ? std::to_string(kText.size()) + " characters" : kText;
        };
        std::string kWorld = m_pkRoot->GetObjectByID(1, false) ? "dialog, " : "";
        kWorld += m_pkRoot->GetObjectByID(10, false) ? "page, " : "no page, ";
        kWorld += "text '" + ToStd(Localisation().GetText(1)) + "', ";
        kWorld += std::to_string(Animations().GetAnimationCount()) + " animations " +
                  std::to_string(Animations().GetAnimationChainCount()) + " chains, pool ";
        CGUIValue kPool;
        CGUIDataPool::Get(2, kPool);
        kWorld += Short(ToStd(kPool.ToString())) + ", calls";
        for (const std::string& kCall : m_pkApiRoot->m_kCalls)
            kWorld += " " + Short(kCall);
        kWorld += ", runs";
        for (int iRun : RecordedCommand::Runs())
            kWorld += " " + std::to_string(iRun);
        return kWorld;
    }

    // The record read in the form, with uiFree bytes of the heap free; then run
    // (a behaviour clicked) iRuns times. The lines of the read and of the runs.
    struct Read_t
    {
        NSmartPtr::SharedPtr<CGUICommand> pkCommand;
        std::unique_ptr<CGUIBehaviourDecorator> pkBehaviour;
        std::vector<std::string> kReadLines;
        std::vector<std::string> kRunLines;
    };
    Read_t ReadAndRun(RecordForm_t eForm, const TextRecord_t& kRecord, const std::string& kText, bool bBehaviour,
                      size_t uiFree, int iRuns)
    {
        Read_t kRead;
        kRead.kReadLines = ReadRecordAtHeap(
            eForm, [&](StreamFileWriter& w) { kRecord(w, kText); }, uiFree,
            [&]() {
                if (bBehaviour)
                    kRead.pkBehaviour.reset(Factories().LoadBehaviourFromStream());
                else
                    kRead.pkCommand = Factories().LoadCommandFromStream();
            });
        EXPECT_TRUE(bBehaviour ? kRead.pkBehaviour != nullptr : kRead.pkCommand != nullptr);
        LogLines kLog;
        for (int i = 0; i < iRuns; ++i)
            RunOnce(kRead);
        kRead.kRunLines = kLog.m_vLines;
        return kRead;
    }
    void RunOnce(Read_t& kRead)
    {
        if (kRead.pkBehaviour)
            EXPECT_FALSE(kRead.pkBehaviour->DoClick(1, 1));
        else if (kRead.pkCommand)
            CGUIComponentManager::GetInstance().GetCommandHandler().Execute(kRead.pkCommand);
        Run();
    }

    static CGUILocalisationHandler& Localisation()
    {
        return CGUIComponentManager::GetInstance().GetLocalisationHandler();
    }
    static CGUIAnimationHandler& Animations() { return CGUIComponentManager::GetInstance().GetAnimationHandler(); }

    ApiRecordingRoot* m_pkApiRoot = nullptr;
    std::unique_ptr<InstalledResourceImage> m_pkImage;
    // The form the commands load their dialogs in.
    std::unique_ptr<CGUIStreamReaderXML> m_pkDialogReader;
};

// A command or behaviour whose record lost a text to the reader does nothing when
// it runs, and says so once, naming its class and the field: the world stays as
// it was at two runs (and at a click on a clone of the behaviour), with the
// reader's line at the read and that one line at the first run. The same record
// read with room acts. Every class that reads a text from its record, in both
// forms and in the versions whose fields differ.
//
// (The refused text was taken for the empty text: a load-dialog command deleted
// its page and loaded nothing, a language switch loaded ".lng" and left every
// language text blank, an image switch asked for ".xml", the application was
// called with "", a load-animations command removed every animation and chain and
// loaded none; the set-data-pool command and the conditional behaviour already
// did nothing, and a transition already said its destination was not found at
// every run.)
TEST_F(RecordTextsTest, ACommandWithARefusedTextDoesNothingAndSaysItOnce)
{
    const std::string kInitial = "page, text 'Hello', 1 animations 2 chains, pool 5, calls, runs";
    const struct
    {
        const char* pcName;
        TextRecord_t fnRecord;
        const char* pcAuthored;  // the text the author wrote, read with room
        bool bBehaviour;
        const char* pcCaller;
        const char* pcField;  // the first field refused
        std::string kActs;    // the world after one run of the record read with room
    } ckRows[] = {
        {"load dialog", LoadDialog(1), "Dlg", false, "CGUILoadDialogCmd::Do", "DialogFileName",
         "dialog, no page, text 'Hello', 1 animations 2 chains, pool 5, calls, runs"},
        {"load dialog, version 0", LoadDialog(0), "Dlg", false, "CGUILoadDialogCmd::Do", "DialogFileName",
         "dialog, no page, text 'Hello', 1 animations 2 chains, pool 5, calls, runs"},
        {"language switch", SwitchSet(3), "German.lng", false, "CGUISwitchResourceSetsCmd::Do", "ResourceSetName",
         "page, text 'Hallo', 1 animations 2 chains, pool 5, calls, runs"},
        // A list that does not exist is said by the resource manager.
        {"image switch", SwitchSet(0), "Missing", false, "CGUISwitchResourceSetsCmd::Do", "ResourceSetName",
         kInitial},
        {"application call, its name", CallAPI("ApplicationAPI"), "SelectProduct", false, "CGUICallAPICmd::Do",
         "ApplicationAPI", "page, text 'Hello', 1 animations 2 chains, pool 5, calls SelectProduct(Espresso), runs"},
        {"application call, its parameter", CallAPI("Parameter"), "Latte", false, "CGUICallAPICmd::Do", "Parameter",
         "page, text 'Hello', 1 animations 2 chains, pool 5, calls SelectProduct(Latte), runs"},
        {"application call, both", CallAPI("both"), "Refill", false, "CGUICallAPICmd::Do", "ApplicationAPI",
         "page, text 'Hello', 1 animations 2 chains, pool 5, calls Refill(Refill), runs"},
        {"load animations", LoadAnimations, "anims", false, "CGUILoadAnimationsCmd::Do", "AnimationsFileName",
         "page, text 'Hello', 0 animations 1 chains, pool 5, calls, runs"},
        {"transition", Transition(2), "Dlg", false, "CGUITransitionCmd::Do", "DestDialogFileName",
         "dialog, page, text 'Hello', 1 animations 2 chains, pool 5, calls, runs"},
        {"transition, version 1", Transition(1), "Dlg", false, "CGUITransitionCmd::Do", "DestDialogFileName",
         "dialog, page, text 'Hello', 1 animations 2 chains, pool 5, calls, runs"},
        {"set data pool", SetPool(2, CGUIValue::VALUE_INT), "7", false, "CGUISetDataPoolCmd::Do", "PropertyValue",
         "page, text 'Hello', 1 animations 2 chains, pool 7, calls, runs"},
        {"set data pool, a value record", SetPool(1, CGUIValue::VALUE_STRING), "seven", false,
         "CGUISetDataPoolCmd::Do", "PropertyValue",
         "page, text 'Hello', 1 animations 2 chains, pool seven, calls, runs"},
        {"conditional behaviour", Conditional(CGUIValue::VALUE_INT), "5", true,
         "CGUIConditionalBehaviour::ExecuteCommand", "PropertyValue",
         "page, text 'Hello', 1 animations 2 chains, pool 5, calls, runs 1"},
        {"conditional behaviour, a value that differs", Conditional(CGUIValue::VALUE_INT), "6", true,
         "CGUIConditionalBehaviour::ExecuteCommand", "PropertyValue",
         "page, text 'Hello', 1 animations 2 chains, pool 5, calls, runs 2"},
    };
    for (RecordForm_t eForm : {RECORD_XML, RECORD_BINARY})
    {
        for (const auto& r : ckRows)
        {
            SCOPED_TRACE(std::string(r.pcName) + ", " + NameOf(eForm));
            Reset();
            Read_t kAuthored = ReadAndRun(eForm, r.fnRecord, r.pcAuthored, r.bBehaviour, 0, 1);
            EXPECT_EQ(r.kActs, World());
            EXPECT_EQ(std::vector<std::string>(), kAuthored.kReadLines);

            Reset();
            Read_t kRefused = ReadAndRun(eForm, r.fnRecord, std::string(LONG_RECORD_TEXT, '7'), r.bBehaviour,
                                         REFUSING_HEAP, 2);
            if (kRefused.pkBehaviour)
            {
                std::unique_ptr<CGUIBehaviourDecorator> pkClone(kRefused.pkBehaviour->Clone());
                LogLines kLog;
                EXPECT_FALSE(pkClone->DoClick(1, 1));
                Run();
                EXPECT_EQ(std::vector<std::string>(), kLog.m_vLines);
            }
            EXPECT_EQ(kInitial, World());
            const std::string kRefusal =
                ": A text of " + std::to_string(LONG_RECORD_TEXT) + " characters in " + r.pcField + " does not fit into the free memory; ";
            // Both texts of the application call "both" are refused by the reader.
            std::vector<std::string> kReaderLines(
                std::string(r.pcName) == "application call, both" ? 2 : 1,
                "ERROR: " + ReaderOf(eForm) + "::ReadString" + kRefusal + "it is refused.\n");
            if (kReaderLines.size() == 2)
                kReaderLines[1].replace(kReaderLines[1].find("ApplicationAPI"), 14, "Parameter");
            EXPECT_EQ(kReaderLines, kRefused.kReadLines);
            EXPECT_EQ(std::vector<std::string>{"ERROR: " + std::string(r.pcCaller) + kRefusal + "the " +
                                               (r.bBehaviour ? "behaviour" : "command") + " does nothing.\n"},
                      kRefused.kRunLines);
        }
    }
}
// A text the reader took is taken over from it, not copied: a copy beside the
// reader's would find no room, and the text would be lost without a line (the
// set-data-pool command's and the conditional behaviour's value only said so at
// a run, then did nothing; the application was called with "", the load-dialog
// command deleted its page). Each record is read where the reader holds its text
// of 20,000 characters but not a second copy of it, and acts on that text at its
// run, without a line of refusal. A clone of the behaviour made where its copy of
// the text finds no room does nothing, and says so once.
TEST_F(RecordTextsTest, ATextTheReaderTookIsHeldOnceAndActedOn)
{
    const std::string kLong(LONG_RECORD_TEXT, 's');
    const std::string kInitial = "page, text 'Hello', 1 animations 2 chains, pool 5, calls, runs";
    const struct
    {
        const char* pcName;
        TextRecord_t fnRecord;
        bool bBehaviour;
        bool bPoolHoldsTheText;  // before the run
        std::string kActs;
    } ckRows[] = {
        {"set data pool", SetPool(2, CGUIValue::VALUE_STRING), false, false,
         "page, text 'Hello', 1 animations 2 chains, pool 20000 characters, calls, runs"},
        {"set data pool, a value record", SetPool(1, CGUIValue::VALUE_STRING), false, false,
         "page, text 'Hello', 1 animations 2 chains, pool 20000 characters, calls, runs"},
        {"conditional behaviour", Conditional(CGUIValue::VALUE_STRING), true, true,
         "page, text 'Hello', 1 animations 2 chains, pool 20000 characters, calls, runs 1"},
        {"application call, its name", CallAPI("ApplicationAPI"), false, false,
         "page, text 'Hello', 1 animations 2 chains, pool 5, calls 20010 characters, runs"},
        {"application call, its parameter", CallAPI("Parameter"), false, false,
         "page, text 'Hello', 1 animations 2 chains, pool 5, calls 20015 characters, runs"},
        // No such file: the load fails before the deletion, and the page stays.
        {"load dialog", LoadDialog(1), false, false, kInitial},
    };
    for (RecordForm_t eForm : {RECORD_XML, RECORD_BINARY})
    {
        for (const auto& r : ckRows)
        {
            SCOPED_TRACE(std::string(r.pcName) + ", " + NameOf(eForm));
            Reset();
            if (r.bPoolHoldsTheText)
                CGUIDataPool::Set(2, CGUIValue(eC_String(kLong.c_str()), CGUIValue::VALUE_STRING));
            Read_t kRead = ReadAndRun(eForm, r.fnRecord, kLong, r.bBehaviour, ONE_COPY_HEAP, 1);
            EXPECT_EQ(std::vector<std::string>(), kRead.kReadLines);
            for (const std::string& kLine : kRead.kRunLines)
                EXPECT_EQ(std::string::npos, kLine.find("does nothing")) << kLine;
            EXPECT_EQ(r.kActs, World());
            if (!kRead.pkBehaviour)
                continue;

            RecordedCommand::Runs().clear();
            std::unique_ptr<CGUIBehaviourDecorator> pkClone;
            {
                HeapBudgetGuard kGuard;
                HostHeap_SetBudget(HostHeap_GetBudget() - xPortGetFreeHeapSize() + REFUSING_HEAP);
                pkClone.reset(kRead.pkBehaviour->Clone());
            }
            ASSERT_NE(nullptr, pkClone);
            LogLines kLog;
            for (int i = 0; i < 2; ++i)
            {
                EXPECT_FALSE(pkClone->DoClick(1, 1));
                Run();
            }
            EXPECT_EQ(std::vector<int>(), RecordedCommand::Runs());
            EXPECT_EQ(std::vector<std::string>{"ERROR: CGUIConditionalBehaviour::ExecuteCommand: A text of 20000 "
                                               "characters in PropertyValue does not fit into the free memory; the "
                                               "behaviour does nothing.\n"},
                      kLog.m_vLines);
        }
    }
}
}  // namespace
