#include "GUIBehaviourDecorator.h"
#include "GUIEventHandler.h"
#include "TestTree.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
typedef std::vector<std::string> Strings;

CGUIEventHandler& Handler()
{
    return CGUIComponentManager::GetInstance().GetEventHandler();
}

// Logs the focus notifications it and its behaviour receive.
class FocusLog : public TestComposite
{
public:
    FocusLog(Strings& kLog, const char* pcName, CGUICompositeObject* pkParent)
        : TestComposite(pcName, pkParent, 0, 0, 100, 100), m_kLog(kLog)
    {
        SetFocussable(true);
    }
    virtual void GetFocus() { m_kLog.push_back(m_kName + " get"); }
    virtual void LoseFocus()
    {
        m_kLog.push_back(m_kName + " lose");
        if (m_fnOnLose)
        {
            std::function<void()> fnOnLose = m_fnOnLose;
            m_fnOnLose = nullptr;
            fnOnLose();
        }
    }

    Strings& m_kLog;
    std::function<void()> m_fnOnLose;
};

class BehaviourLog : public CGUIBehaviourDecorator
{
public:
    BehaviourLog(Strings& kLog, const char* pcName) : m_kLog(kLog), m_kName(pcName) {}
    virtual void GetFocus() { m_kLog.push_back(m_kName + " get"); }
    virtual void LoseFocus() { m_kLog.push_back(m_kName + " lose"); }
    Strings& m_kLog;
    std::string m_kName;
};
}  // namespace

class GUIEventHandlerTest : public TreeTest
{
};

TEST_F(GUIEventHandlerTest, FocusChangesAreAnnouncedUpTheTreeAndQueued)
{
    Strings kLog;
    FocusLog* pkC = new FocusLog(kLog, "C", m_pkRoot);
    FocusLog* pkA = new FocusLog(kLog, "A", pkC);
    FocusLog* pkB = new FocusLog(kLog, "B", pkC);
    pkA->SetBehaviour(new BehaviourLog(kLog, "a"));
    pkB->SetBehaviour(new BehaviourLog(kLog, "b"));
    ASSERT_TRUE(pkA->RequestFocus());
    kLog.clear();

    // A request made while the change is announced waits for it.
    pkA->m_fnOnLose = [&]() {
        Handler().SetFocussedObject(pkC);
        kLog.push_back(pkB->IsFocussed() ? "B focussed already" : "B not focussed");
    };
    EXPECT_TRUE(pkB->RequestFocus());
    EXPECT_EQ((Strings{"a lose", "A lose", "B focussed already", "C lose", "b get", "B get", "C get", "b lose",
                       "B lose", "C lose", "C get"}),
              kLog);
    EXPECT_EQ(pkC, Handler().GetFocussedObject());

    // A focus holder may keep the focus.
    class Claiming : public TestObject
    {
    public:
        using TestObject::TestObject;
        virtual bool ClaimFocus() { return true; }
    };
    Claiming* pkBox = new Claiming("M", m_pkRoot, 0, 0, 10, 10);
    ASSERT_TRUE(pkBox->RequestFocus());
    EXPECT_FALSE(pkA->RequestFocus());
    Handler().FocusLost();
    EXPECT_EQ(nullptr, Handler().GetFocussedObject());
}

TEST_F(GUIEventHandlerTest, ARequestForAnObjectDestroyedMeanwhileIsDropped)
{
    Strings kLog;
    FocusLog* pkA = new FocusLog(kLog, "A", m_pkRoot);
    FocusLog* pkB = new FocusLog(kLog, "B", m_pkRoot);
    ASSERT_TRUE(pkA->RequestFocus());
    kLog.clear();
    pkA->m_fnOnLose = [&]() {
        Handler().SetFocussedObject(pkB);
        delete pkB;
    };
    Handler().FocusLost();
    EXPECT_EQ(nullptr, Handler().GetFocussedObject());
    EXPECT_EQ((Strings{"A lose"}), kLog);
}

TEST_F(GUIEventHandlerTest, ModalDialogsRestrictInputAndFocus)
{
    TestObject* pkOutside = new TestObject("O", m_pkRoot, 0, 0, 10, 10);
    TestComposite* pkLower = new TestComposite("L", m_pkRoot, 100, 0, 100, 100);
    TestObject* pkLowerChild = new TestObject("l", pkLower, 0, 0, 10, 10);
    TestComposite* pkUpper = new TestComposite("U", m_pkRoot, 300, 0, 100, 100);
    TestObject* pkUpperChild = new TestObject("u", pkUpper, 0, 0, 10, 10);
    ASSERT_TRUE(pkOutside->RequestFocus());

    Handler().SetModalDialog(pkLower);
    EXPECT_EQ(pkLowerChild, Handler().GetFocussedObject());
    EXPECT_FALSE(pkOutside->IsClickable());
    EXPECT_FALSE(pkOutside->RequestFocus());
    EXPECT_TRUE(Handler().IsWithinModalDialogIfAny(pkLower));
    EXPECT_FALSE(Handler().IsWithinModalDialogIfAny(nullptr));

    Handler().SetModalDialog(pkUpper);
    EXPECT_EQ(pkUpperChild, Handler().GetFocussedObject());
    Handler().SetHighlightedObject(pkLowerChild);
    EXPECT_EQ(nullptr, Handler().GetHighlightedObject());

    // Releasing the top dialog makes the one below active again and pulls the
    // focus back into it.
    Handler().ReleaseModalDialog(pkUpper);
    EXPECT_EQ(pkLower, Handler().GetModalDialog());
    EXPECT_EQ(pkLowerChild, Handler().GetFocussedObject());

    // A destroyed dialog leaves the stack; the focus died with its child.
    Handler().SetModalDialog(pkUpper);
    EXPECT_EQ(pkUpperChild, Handler().GetFocussedObject());
    delete pkUpper;
    EXPECT_EQ(pkLower, Handler().GetModalDialog());
    EXPECT_EQ(nullptr, Handler().GetFocussedObject());
    Handler().ReleaseModalDialog(pkLower);
    EXPECT_EQ(nullptr, Handler().GetModalDialog());
    EXPECT_TRUE(pkOutside->IsClickable());
}
