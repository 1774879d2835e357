#include "dynamics/GUICompositeBehaviour.h"

#include "dynamics/GUIAutoRepeatBehaviour.h"
#include "dynamics/GUISingleCmdBehaviour.h"
#include "tests/support/BehaviourFixture.h"
#include "tests/support/EventRecorder.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace
{
typedef std::vector<std::string> Strings;
typedef TRecording<CGUIBehaviourDecorator> Child;

// A single command behaviour record of the event code with the recorded command
// of the number.
void AddSingle(MemoryStreamReader& kReader, int iType, int iNumber)
{
    kReader.AddTag("GUISingleCmdBehaviour").Add("BehaviourClassID", -2).Add("ClassVersion", 1);
    kReader.Add("BehaviourType", iType);
    AddRecordedCommand(kReader, iNumber);
    kReader.AddTag("/GUISingleCmdBehaviour");
}

void AddEmptyBehaviour(MemoryStreamReader& kReader)
{
    kReader.AddTag("GUIBehaviour").Add("BehaviourClassID", 0).AddTag("/GUIBehaviour");
}

class CompositeBehaviourTest : public BehaviourTest
{
protected:
    // A composite of recording children named a, b, c … consuming the events given
    // for each.
    CGUICompositeBehaviour* Composite(const std::vector<std::set<std::string>>& kConsumes)
    {
        CGUICompositeBehaviour* pkComposite = new CGUICompositeBehaviour;
        for (size_t i = 0; i < kConsumes.size(); ++i)
        {
            Child* pkChild = new Child(m_kLog, std::string(1, static_cast<char>('a' + i)));
            pkChild->m_kConsumes = kConsumes[i];
            pkComposite->AddBehaviour(pkChild, false);
        }
        return pkComposite;
    }
    Child& ChildAt(CGUICompositeBehaviour& kComposite, unsigned int uiIndex)
    {
        ListNode<CGUIBehaviourDecorator*>* pkNode = kComposite.GetBehaviours().GetFirstNode();
        for (unsigned int i = 0; i < uiIndex; ++i)
            pkNode = pkNode->pNext;
        return static_cast<Child&>(*pkNode->value);
    }

    EventLog m_kLog;
};
}  // namespace

// Each event goes to the children in order until one consumes it; Decrease goes
// to all of them; focus notifications reach all, life-cycle ones none.
TEST_F(CompositeBehaviourTest, EventsGoToTheChildrenUntilOneConsumes)
{
    const struct
    {
        const char* pcName;
        std::function<bool(CGUIBehaviour&)> fnEvent;
        std::vector<std::set<std::string>> kConsumes;
        bool bResult;
        Strings kCalls;
    } akCases[] = {
        {"first consumes the click", [](CGUIBehaviour& b) { return b.DoClick(3, 4); }, {{"Click"}, {"Click"}}, true,
         {"a Click 3,4"}},
        {"second consumes the click", [](CGUIBehaviour& b) { return b.DoClick(3, 4); }, {{}, {"Click"}, {}}, true,
         {"a Click 3,4", "b Click 3,4"}},
        {"nobody consumes the drag",
         [](CGUIBehaviour& b) { return b.DoDrag(1, 2, 3, 4); }, {{}, {}}, false,
         {"a Drag 1,2 3,4", "b Drag 1,2 3,4"}},
        {"key down with its arguments", [](CGUIBehaviour& b) { return b.DoKeyDown(KEYID_LEFT, 6); },
         {{}, {"KeyDown"}}, true, {"a KeyDown 4 6", "b KeyDown 4 6"}},
        {"decrease reaches all, the last decides", [](CGUIBehaviour& b) { return b.Decrease(); },
         {{"Decrease"}, {"Decrease"}, {}}, false, {"a Decrease", "b Decrease", "c Decrease"}},
        {"increase stops at the first", [](CGUIBehaviour& b) { return b.Increase(); },
         {{"Increase"}, {"Increase"}}, true, {"a Increase"}},
        {"focus reaches all",
         [](CGUIBehaviour& b) {
             b.GetFocus();
             return false;
         },
         {{}, {}}, false, {"a GetFocus", "b GetFocus"}},
        {"no children", [](CGUIBehaviour& b) { return b.DoClick(3, 4); }, {}, false, {}},
    };
    m_kLog.bFocus = true;
    for (const auto& kCase : akCases)
    {
        SCOPED_TRACE(kCase.pcName);
        std::unique_ptr<CGUICompositeBehaviour> pkComposite(Composite(kCase.kConsumes));
        EXPECT_EQ(kCase.bResult, kCase.fnEvent(*pkComposite));
        EXPECT_EQ(kCase.kCalls, m_kLog.Take());
    }
}

// Command behaviours let every event go on: both queue their command on a click,
// the composite lets the click reach the object; creation reaches no child.
TEST_F(CompositeBehaviourTest, CommandBehavioursAllRunAndCreationIsNotPassedOn)
{
    MemoryStreamReader kReader;
    kReader.AddTag("GUICompositeBehaviour").Add("BehaviourClassID", -4).Add("ClassVersion", 2);
    kReader.Add("NumberOfBehaviours", 3);
    AddSingle(kReader, BEHAVIOUR_CLICK, 1);
    AddSingle(kReader, BEHAVIOUR_ON_CREATE, 2);
    AddSingle(kReader, BEHAVIOUR_CLICK, 3);
    kReader.AddTag("/GUICompositeBehaviour");
    std::unique_ptr<CGUIBehaviourDecorator> pkComposite = LoadBehaviour(kReader);
    ASSERT_NE(nullptr, pkComposite);
    pkComposite->OnCreate();
    pkComposite->OnShow();
    Run();
    EXPECT_EQ(std::vector<int>{}, RecordedCommand::Runs());
    EXPECT_FALSE(pkComposite->DoClick(1, 1));
    Run();
    EXPECT_EQ((std::vector<int>{1, 3}), RecordedCommand::Runs());
}

// A child whose handler deletes the object, and with it the composite, ends the
// offer with its own result.
TEST_F(CompositeBehaviourTest, AChildDeletingTheObjectEndsTheOffer)
{
    for (bool bResult : {false, true})
    {
        SCOPED_TRACE(bResult);
        CGUIObject* pkObject = new CGUIObject(m_pkRoot, 0, 0, 10, 10);
        CGUICompositeBehaviour* pkComposite = Composite({{}, {}, {}});
        pkObject->SetBehaviour(pkComposite);
        Child& kSecond = ChildAt(*pkComposite, 1);
        if (bResult)
            kSecond.m_kConsumes.insert("Click");
        kSecond.m_kActions["Click"] = [pkObject]() { delete pkObject; };
        EXPECT_EQ(bResult, pkComposite->DoClick(5, 5));
        EXPECT_EQ((Strings{"a Click 5,5", "b Click 5,5"}), m_kLog.Take());
        EXPECT_EQ(0u, m_pkRoot->GetNumberOfChildren());
    }
}

// Empty records and unknown classes count but add nothing; a count below one reads
// nothing more, one that the bytes left cannot hold is refused. Reading again drops
// the children held before.
TEST_F(CompositeBehaviourTest, TheRecordHoldsItsChildrenInFileOrder)
{
    std::unique_ptr<CGUICompositeBehaviour> pkComposite(Composite({{}, {}}));
    const struct
    {
        int iCount;
        bool bRefused;
        std::vector<int> kClicks;
    } akCases[] = {{3, false, {1, 3}}, {0, false, {}}, {-1, false, {}}, {1000000000, true, {}}};
    for (const auto& kCase : akCases)
    {
        SCOPED_TRACE(kCase.iCount);
        MemoryStreamReader kReader;
        kReader.Add("ClassVersion", 0).Add("NumberOfBehaviours", kCase.iCount);
        if (kCase.iCount > 0)
        {
            AddSingle(kReader, BEHAVIOUR_CLICK, 1);
            AddEmptyBehaviour(kReader);
            AddSingle(kReader, BEHAVIOUR_CLICK, 3);
        }
        testing::internal::CaptureStdout();
        if (kCase.bRefused)
            EXPECT_THROW(pkComposite->ReadFromStream(), CGUIStreamingException);
        else
            pkComposite->ReadFromStream();
        const std::string kLog = testing::internal::GetCapturedStdout();
        EXPECT_EQ(kCase.bRefused, kLog.find("ERROR: CGUICompositeBehaviour::ReadFromStream: Count") == 0) << kLog;
        EXPECT_EQ(kCase.kClicks.size(), pkComposite->GetBehaviours().GetQuantity());
        RecordedCommand::Runs().clear();
        pkComposite->DoClick(1, 1);
        Run();
        EXPECT_EQ(kCase.kClicks, RecordedCommand::Runs());
    }
}

// Order by AddBehaviour, moving a child to another composite, and removing one.
TEST_F(CompositeBehaviourTest, AChildBelongsToOneCompositeAtATime)
{
    std::unique_ptr<CGUICompositeBehaviour> pkA(Composite({{}, {}}));
    std::unique_ptr<CGUICompositeBehaviour> pkB(new CGUICompositeBehaviour);
    Child* pkFront = new Child(m_kLog, "f");
    pkA->AddBehaviour(pkFront, true);
    pkA->AddBehaviour(pkFront, false);
    pkA->DoClick(0, 0);
    EXPECT_EQ((Strings{"f Click 0,0", "a Click 0,0", "b Click 0,0"}), m_kLog.Take());

    pkFront->SetParentBehaviour(pkB.get());
    EXPECT_EQ(2u, pkA->GetBehaviours().GetQuantity());
    EXPECT_EQ(pkB.get(), pkFront->GetParentBehaviour());
    pkB->DoClick(0, 0);
    EXPECT_EQ((Strings{"f Click 0,0"}), m_kLog.Take());

    // The child has no object: taken out, it is gone.
    pkB->RemoveBehaviour(pkFront);
    pkB->RemoveBehaviour(&ChildAt(*pkA, 0));
    EXPECT_EQ(0u, pkB->GetBehaviours().GetQuantity());
    EXPECT_EQ(2u, pkA->GetBehaviours().GetQuantity());
}

// A clone holds working clones of the children, in order: the command behaviour
// queues the same command, and the auto-repeat repeats.
TEST_F(CompositeBehaviourTest, ACloneHoldsWorkingClonesOfTheChildren)
{
    MemoryStreamReader kReader;
    kReader.AddTag("GUICompositeBehaviour").Add("BehaviourClassID", -4).Add("ClassVersion", 2);
    kReader.Add("NumberOfBehaviours", 2);
    kReader.AddTag("GUIAutoRepeatBehaviour").Add("BehaviourClassID", -7).Add("ClassVersion", 2);
    kReader.Add("UseLongClick", false).Add("InitialDelay", 300u).Add("Interval", 50u).Add("RepeatPhases", 0);
    kReader.AddTag("/GUIAutoRepeatBehaviour");
    AddSingle(kReader, BEHAVIOUR_CLICK, 7);
    kReader.AddTag("/GUICompositeBehaviour");
    std::unique_ptr<CGUIBehaviourDecorator> pkOriginal = LoadBehaviour(kReader);
    ASSERT_NE(nullptr, pkOriginal);

    CGUIObject* pkButton = new CGUIObject(m_pkRoot, 100, 100, 40, 40);
    CGUIBehaviourDecorator* pkClone = pkOriginal->Clone();
    pkButton->SetBehaviour(pkClone);
    ASSERT_TRUE(pkClone->IsCompositeBehaviour());
    const eC_TListDoubleLinked<CGUIBehaviourDecorator*>& kChildren =
        static_cast<CGUICompositeBehaviour*>(pkClone)->GetBehaviours();
    ASSERT_EQ(2u, kChildren.GetQuantity());
    EXPECT_EQ(pkClone, kChildren.GetFirstNode()->value->GetParentBehaviour());
    EXPECT_EQ(pkButton, kChildren.GetLastNode()->value->GetAssociatedObject());

    // Held 420 ms: the delay of 300, then clicks at 350 and 400; the release click
    // is swallowed by the auto-repeat, which comes first.
    Down(110, 110);
    Pass(420);
    Up(110, 110);
    Run();
    EXPECT_EQ((std::vector<int>{7, 7}), RecordedCommand::Runs());
}
