#include "tests/support/AnimationFixture.h"

#include "comps/eC/code/GUITrace.h"
#include "core/GUIEventHandler.h"
#include "dynamics/GUITransitionBase.h"
#include "dynamics/GUITransitionCmd.h"
#include "resources/GUIStreamReaderXML.h"
#include "tests/support/DialogFiles.h"
#include "tests/support/ResourceImage.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
typedef std::vector<std::string> Log_t;

bool InputOff()
{
    return CGUIComponentManager::GetInstance().GetEventHandler().IsEventHandlingDisabled();
}

// A full-screen dialog that logs, when deleted, where it stands and whether input
// is on: the end's order shows in it.
class WatchedDialog : public TestObject
{
public:
    WatchedDialog(CGUICompositeObject* pkParent, Log_t& kLog)
        : TestObject("old", pkParent, 0, 0, 800, 480, 5), m_kLog(kLog)
    {
    }
    ~WatchedDialog()
    {
        m_kLog.push_back("deleted at x=" + std::to_string(static_cast<int>(GetRelXPos())) +
                         (InputOff() ? " input off" : " input on"));
    }

private:
    Log_t& m_kLog;
};

// Notes that it ran.
class FollowUp : public CGUICommand
{
public:
    explicit FollowUp(Log_t& kLog) : CGUICommand(0, 0, true), m_kLog(kLog) {}
    virtual void Do() { m_kLog.push_back("ran"); }

private:
    Log_t& m_kLog;
};

// The dialog file "dlg" (one plain object of ID 1, 100 x 50) read with the XML
// reader; the log on the standard output.
class TransitionCmdTest : public AnimationTest
{
protected:
    void SetUp() override
    {
        AnimationTest::SetUp();
        CGUIComponentManager::GetInstance().GetTrace().CreateStdOutTrace();
        m_kImage.Install({{"dlg.xml", NestedDialogXML(1)}});
        m_pkPanel = new TestComposite("panel", m_pkRoot, 0, 0, 800, 480);
        m_pkOld = new WatchedDialog(m_pkPanel, m_kLog);
        new TestObject("top", m_pkPanel, 0, 0, 10, 10);
    }

    // Runs the command and returns what it logged.
    std::string Run(CGUITransitionCmd& kCommand)
    {
        testing::internal::CaptureStdout();
        kCommand.Do();
        return testing::internal::GetCapturedStdout();
    }

    // The drawing order of the panel's children by ID.
    std::vector<ObjectHandle_t> Order() const
    {
        std::vector<ObjectHandle_t> kIDs;
        for (auto* pkNode = m_pkPanel->GetDrawingOrder().GetFirstNode(); pkNode; pkNode = pkNode->pNext)
            kIDs.push_back(pkNode->value->GetID());
        return kIDs;
    }

    InstalledResourceImage m_kImage;
    CGUIStreamReaderXML m_kReader;
    CGUICompositeObject* m_pkPanel = nullptr;
    CGUIObject* m_pkOld = nullptr;
};
}  // namespace

TEST_F(TransitionCmdTest, PushesReplaceTheSourceInItsParent)
{
    struct Case
    {
        CGUITransitionCmd::TransitionType_t eType;
        float fOffset;  // destination x less source x
    };
    for (const Case& c : {Case{CGUITransitionCmd::PUSH_RIGHT, -800}, Case{CGUITransitionCmd::PUSH_LEFT, 800}})
    {
        SCOPED_TRACE(c.eType);
        if (!m_pkOld)
            m_pkOld = new WatchedDialog(m_pkPanel, m_kLog);
        m_kLog.clear();
        CGUITransitionCmd kCommand(c.eType, 5, "dlg", 500);
        EXPECT_EQ("", Run(kCommand));
        CGUIObject* pkNew = m_pkPanel->GetObjectByID(1, false);
        ASSERT_NE(nullptr, pkNew);
        EXPECT_EQ(m_pkPanel, pkNew->GetParent());
        // Drawn directly above the source.
        const std::vector<ObjectHandle_t> kOrder = Order();
        const size_t uiSource = std::find(kOrder.begin(), kOrder.end(), 5u) - kOrder.begin();
        ASSERT_LT(uiSource + 1, kOrder.size());
        EXPECT_EQ(1u, kOrder[uiSource + 1]);
        EXPECT_TRUE(InputOff());

        unsigned int uiFrames = 0;
        while (InputOff() && uiFrames < 100)
        {
            Step(16);
            ++uiFrames;
            if (InputOff())
            {
                EXPECT_EQ(c.fOffset, pkNew->GetRelXPos() - m_pkOld->GetRelXPos());
            }
        }
        EXPECT_EQ(32u, uiFrames);
        // The source was moved back, input resumed, and then the source deleted.
        EXPECT_EQ(Log_t{"deleted at x=0 input on"}, m_kLog);
        EXPECT_EQ(nullptr, m_pkRoot->GetObjectByID(5, false));
        EXPECT_EQ(0.0f, pkNew->GetRelXPos());
        EXPECT_FALSE(pkNew->IsInvisible());
        m_pkOld = nullptr;
        delete pkNew;
    }
}

TEST_F(TransitionCmdTest, WithoutATransitionOrASourceTheDialogIsShownOnTop)
{
    // Type 30 shows the dialog at once above the source, which stays.
    CGUITransitionCmd kUnknown(static_cast<CGUITransitionCmd::TransitionType_t>(30), 5, "dlg");
    EXPECT_EQ("", Run(kUnknown));
    EXPECT_EQ((std::vector<ObjectHandle_t>{5, 1, 0}), Order());
    EXPECT_FALSE(InputOff());
    EXPECT_FALSE(m_pkOld->IsInvisible());

    // The root named as source counts as none: the dialog goes on top of the root,
    // and the root is neither moved nor deleted.
    m_pkRoot->SetID(9);
    CGUITransitionCmd kRootSource(CGUITransitionCmd::PUSH_DOWN, 9, "dlg", 100);
    EXPECT_EQ("", Run(kRootSource));
    CGUIObject* pkTop = m_pkRoot->GetDrawingOrder().GetLastNode()->value;
    EXPECT_EQ(1u, pkTop->GetID());
    EXPECT_EQ(m_pkRoot, pkTop->GetParent());
    Step(200);
    EXPECT_FALSE(InputOff());
    EXPECT_EQ(0.0f, m_pkRoot->GetRelYPos());
    EXPECT_FALSE(m_pkRoot->IsInvisible());
}

TEST_F(TransitionCmdTest, FailuresLogTheirLineAndLeakNothing)
{
    CGUITransitionCmd kEmpty(CGUITransitionCmd::PUSH_RIGHT, 5, "");
    EXPECT_EQ("ERROR: CGUITransitionCmd::Do: Destination object not found. Aborting\n", Run(kEmpty));
    EXPECT_FALSE(InputOff());

    // A second screen change of the source while the first one replaces it is
    // refused: its transition and its dialog are deleted (the leak check would find
    // them otherwise) and the commands that follow up on it do not run, so one
    // dialog is left when the first ends. The next execution runs them again.
    CGUITransitionCmd kFirst(CGUITransitionCmd::PUSH_RIGHT, 5, "dlg", 500);
    Log_t kFollowUps;
    kFirst.AddAdditionalCmd(NSmartPtr::SharedPtr<CGUICommand>(new FollowUp(kFollowUps)), false);
    testing::internal::CaptureStdout();
    kFirst.Do();
    kFirst.ExecuteAdditionalCmds();
    EXPECT_EQ("", testing::internal::GetCapturedStdout());
    EXPECT_EQ(Log_t{"ran"}, kFollowUps);
    EXPECT_EQ(3u, m_pkPanel->GetNumberOfChildren());
    testing::internal::CaptureStdout();
    kFirst.Do();
    kFirst.ExecuteAdditionalCmds();
    EXPECT_EQ("ERROR:  Transition source is already part of a transition. Transition is aborted \n",
              testing::internal::GetCapturedStdout());
    EXPECT_EQ(Log_t{"ran"}, kFollowUps);
    EXPECT_EQ(3u, m_pkPanel->GetNumberOfChildren());
    Step(500);
    EXPECT_FALSE(InputOff());
    EXPECT_EQ(2u, m_pkPanel->GetNumberOfChildren());
    ASSERT_NE(nullptr, m_pkPanel->GetObjectByID(1, false));

    CGUIObject* pkShown = m_pkPanel->GetObjectByID(1, false);
    pkShown->SetID(5);
    kFirst.Do();
    kFirst.ExecuteAdditionalCmds();
    EXPECT_EQ((Log_t{"ran", "ran"}), kFollowUps);
    Step(500);
    EXPECT_EQ(2u, m_pkPanel->GetNumberOfChildren());
}
