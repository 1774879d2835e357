/*
 * Tests the event handler singleton in three areas: focus changes announced from an object up to
 * its parents, the modal dialog stack, and the dispatch of pointer and key events. Dispatch goes
 * to an object's behaviour, then the object, then its parents, and the handler decides on click,
 * drag, double click and long click on the test clock. FocusLog and BehaviourLog record focus
 * notifications and can run a one-shot action that changes focus or deletes objects in the middle
 * of an announcement. DispatchTest builds a small tree of recording objects and compares the
 * handler calls they log with expected lists. QueuedInput replays the input media's queue one
 * report per main-loop pass to test input suspended with SetDisableEventHandling.
 */
#include "Include/Core/Control/GUIBehaviourDecorator.h"
#include "core/GUIEventHandler.h"
#include "core/GUIInputMedia.h"
#include "tests/support/TestTree.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <initializer_list>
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
    // Every FocusLog covers the same 100 x 100 square at its parent's origin; only focus matters
    // here, so positions do not.
    FocusLog(Strings& kLog, const char* pcName, CGUICompositeObject* pkParent)
        : TestComposite(pcName, pkParent, 0, 0, 100, 100), m_kLog(kLog)
    {
        SetFocussable(true);
    }
    virtual void GetFocus()
    {
        // Logged before the action runs, so the entry is there even when the action deletes this
        // object.
        m_kLog.push_back(m_kName + " get");
        Run(m_fnOnGet);
    }
    virtual void LoseFocus()
    {
        m_kLog.push_back(m_kName + " lose");
        Run(m_fnOnLose);
    }

    Strings& m_kLog;
    std::function<void()> m_fnOnLose;
    std::function<void()> m_fnOnGet;

private:
    // The action runs once and may delete this object.
    static void Run(std::function<void()>& fnAction)
    {
        if (!fnAction)
            return;
        // The action may delete this object and with it the member that holds the action, so a
        // copy is called. Clearing the member first makes the action run once, even if a nested
        // change notifies this object again.
        std::function<void()> fnOnce = fnAction;
        fnAction = nullptr;
        fnOnce();
    }
};

// Logs with the behaviour's own lower-case name, so its entries can be told apart from its
// object's.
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
    // C hears both a lose and a get in the first change although the focus stays inside it: the
    // whole chain is announced, from the old object up and from the new one up.
    EXPECT_EQ((Strings{"a lose", "A lose", "B focussed already", "C lose", "b get", "B get", "C get", "b lose",
                       "B lose", "C lose", "C get"}),
              kLog);
    EXPECT_EQ(pkC, Handler().GetFocussedObject());

    // A focus holder may keep the focus.
    class Claiming : public TestObject
    {
    public:
        using TestObject::TestObject;
        // Claiming the focus makes A's request fail while the box holds it. FocusLost still clears
        // the focus.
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
    // The request for B is queued during A's announcement, and B is deleted before it can run. The
    // request is dropped, B logs nothing, and no object is focussed.
    pkA->m_fnOnLose = [&]() {
        Handler().SetFocussedObject(pkB);
        delete pkB;
    };
    Handler().FocusLost();
    EXPECT_EQ(nullptr, Handler().GetFocussedObject());
    EXPECT_EQ((Strings{"A lose"}), kLog);
}

TEST_F(GUIEventHandlerTest, AnObjectDestroyedByAFocusNotificationEndsThatAnnouncement)
{
    // root: C (A), D (B); the focus moves from A to B.
    enum Victim_t
    {
        OLD_ITSELF,
        OLD_PARENT,
        NEW_ITSELF
    };
    // When A or its parent C is deleted during A's lose, C's lose is skipped, but B and D still
    // get the focus. When B deletes itself in its get, D's get is skipped and no object holds the
    // focus.
    struct Case
    {
        const char* pcName;
        Victim_t eVictim;
        Strings kExpected;
        bool bNewFocussed;
    } akCases[] = {
        {"the old object deletes itself", OLD_ITSELF, {"A lose", "B get", "D get"}, true},
        {"the old object deletes its parent", OLD_PARENT, {"A lose", "B get", "D get"}, true},
        {"the new object deletes itself", NEW_ITSELF, {"A lose", "C lose", "B get"}, false},
    };
    for (const Case& kCase : akCases)
    {
        SCOPED_TRACE(kCase.pcName);
        Strings kLog;
        FocusLog* pkC = new FocusLog(kLog, "C", m_pkRoot);
        FocusLog* pkA = new FocusLog(kLog, "A", pkC);
        FocusLog* pkD = new FocusLog(kLog, "D", m_pkRoot);
        FocusLog* pkB = new FocusLog(kLog, "B", pkD);
        ASSERT_TRUE(pkA->RequestFocus());
        kLog.clear();
        if (kCase.eVictim == OLD_ITSELF)
            pkA->m_fnOnLose = [pkA]() { delete pkA; };
        else if (kCase.eVictim == OLD_PARENT)
            pkA->m_fnOnLose = [pkC]() { delete pkC; };
        else
            pkB->m_fnOnGet = [pkB]() { delete pkB; };

        EXPECT_TRUE(pkB->RequestFocus());
        EXPECT_EQ(kCase.kExpected, kLog);
        EXPECT_EQ(kCase.bNewFocussed ? pkB : nullptr, Handler().GetFocussedObject());
        // Whatever survives a case is removed, so each case builds its own tree.
        m_pkRoot->RemoveAllChildren();
    }
}

TEST_F(GUIEventHandlerTest, ModalDialogsRestrictInputAndFocus)
{
    TestObject* pkOutside = new TestObject("O", m_pkRoot, 0, 0, 10, 10);
    TestComposite* pkLower = new TestComposite("L", m_pkRoot, 100, 0, 100, 100);
    TestObject* pkLowerChild = new TestObject("l", pkLower, 0, 0, 10, 10);
    TestComposite* pkUpper = new TestComposite("U", m_pkRoot, 300, 0, 100, 100);
    TestObject* pkUpperChild = new TestObject("u", pkUpper, 0, 0, 10, 10);
    ASSERT_TRUE(pkOutside->RequestFocus());

    // Setting a dialog moves the focus to its first child, l, away from O outside it.
    Handler().SetModalDialog(pkLower);
    EXPECT_EQ(pkLowerChild, Handler().GetFocussedObject());
    EXPECT_FALSE(pkOutside->IsClickable());
    EXPECT_FALSE(pkOutside->RequestFocus());
    EXPECT_TRUE(Handler().IsWithinModalDialogIfAny(pkLower));
    // While a dialog is active, a null object does not count as inside it.
    EXPECT_FALSE(Handler().IsWithinModalDialogIfAny(nullptr));

    // Dialogs stack: U becomes the active one, and the focus moves into it.
    Handler().SetModalDialog(pkUpper);
    EXPECT_EQ(pkUpperChild, Handler().GetFocussedObject());
    // l belongs to the lower dialog, which is no longer active, so the highlight is refused.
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
    // Deleting the active dialog removes it from the stack, so L becomes active again.
    delete pkUpper;
    EXPECT_EQ(pkLower, Handler().GetModalDialog());
    EXPECT_EQ(nullptr, Handler().GetFocussedObject());
    Handler().ReleaseModalDialog(pkLower);
    EXPECT_EQ(nullptr, Handler().GetModalDialog());
    // With the stack empty, O outside every dialog is clickable again.
    EXPECT_TRUE(pkOutside->IsClickable());
}

// ---- Dispatch and pointer gestures ----

#include "tests/support/EventRecorder.h"
#include "core/GUIKeyboardEvent.h"
#include "core/GUIMouseEvent.h"
#include "tests/support/TestClock.h"

namespace
{
// P, a composite at (100, 100) of 300 x 200, holds B at (110, 110)-(210, 160),
// which has the behaviour b, and C at (250, 110)-(350, 160).
class DispatchTest : public TreeTest
{
protected:
    void SetUp() override
    {
        TreeTest::SetUp();
        // Positions are relative to the parent: B at (10, 10) in P at (100, 100) covers (110, 110)
        // to (210, 160).
        m_pkP = new RecordingComposite(m_kLog, "P", m_pkRoot, 100, 100, 300, 200);
        m_pkB = new RecordingObject(m_kLog, "B", m_pkP, 10, 10, 100, 50);
        m_pkBehaviour = new RecordingBehaviour(m_kLog, "b", m_pkB);
        m_pkC = new RecordingObject(m_kLog, "C", m_pkP, 150, 10, 100, 50);
        Redraw();
        // The first event focuses the first focussable object.
        Handler().HandleEvent(nullptr);
        // Drops the calls made while the tree was built and first focussed.
        m_kLog.Take();
    }

    void Pointer(unsigned int uiType, int iX, int iY, unsigned int uiModifiers = 0, float fWheel = 0.0f)
    {
        CGUIMouseEvent kEvent(uiType, iX, iY, uiType != EVENT_LEFT_BUTTON_UP, false, uiModifiers, fWheel);
        Handler().HandleEvent(&kEvent);
    }
    void Down(int iX, int iY) { Pointer(EVENT_LEFT_BUTTON_DOWN, iX, iY); }
    void Move(int iX, int iY) { Pointer(EVENT_POINTER_MOVE, iX, iY); }
    void Up(int iX, int iY) { Pointer(EVENT_LEFT_BUTTON_UP, iX, iY); }
    void Key(unsigned int uiType, GUIKeyIdentifier_t eKey, unsigned int uiCharacter = 0)
    {
        CGUIKeyboardEvent kEvent(uiType, uiCharacter, eKey, 0);
        Handler().HandleEvent(&kEvent);
    }
    // The handlers called, leaving out those whose names contain a dropped word.
    // By default hovering, the focused object's look at every event, and the drag
    // end that every release brings (each clickable object can be dragged).
    Strings Calls(std::initializer_list<const char*> kDrop = {"Mouse", "UserEvent", "DragEnd"})
    {
        // Keeps a line only if it contains none of the dropped words; every call is taken from the
        // log either way.
        Strings kCalls;
        for (const std::string& kLine : m_kLog.Take())
        {
            bool bKeep = true;
            for (const char* pcWord : kDrop)
                bKeep = bKeep && kLine.find(pcWord) == std::string::npos;
            if (bKeep)
                kCalls.push_back(kLine);
        }
        return kCalls;
    }

    // All gesture timing (double click, long click, idle time) runs on this clock, which only
    // moves when a test advances it.
    TestClock m_kClock;
    EventLog m_kLog;
    RecordingComposite* m_pkP = nullptr;
    RecordingObject* m_pkB = nullptr;
    RecordingBehaviour* m_pkBehaviour = nullptr;
    RecordingObject* m_pkC = nullptr;
};
}  // namespace

TEST_F(DispatchTest, EventsGoToTheBehaviourThenTheObjectThenUpTheParents)
{
    struct Case
    {
        const char* pcName;
        bool bBehaviourConsumes;
        bool bObjectConsumes;
        Strings kExpected;
    } akCases[] = {
        {"nobody consumes", false, false,
         {"b ButtonDown 160,135", "B ButtonDown 160,135", "P ButtonDown 160,135", "b ButtonUp 160,135",
          "B ButtonUp 160,135", "P ButtonUp 160,135", "b Click 160,135", "B Click 160,135", "P Click 160,135"}},
        {"the behaviour consumes the click", true, false,
         {"b ButtonDown 160,135", "B ButtonDown 160,135", "P ButtonDown 160,135", "b ButtonUp 160,135",
          "B ButtonUp 160,135", "P ButtonUp 160,135", "b Click 160,135"}},
        {"the object consumes the click", false, true,
         {"b ButtonDown 160,135", "B ButtonDown 160,135", "P ButtonDown 160,135", "b ButtonUp 160,135",
          "B ButtonUp 160,135", "P ButtonUp 160,135", "b Click 160,135", "B Click 160,135"}},
    };
    for (const Case& kCase : akCases)
    {
        SCOPED_TRACE(kCase.pcName);
        m_pkBehaviour->m_kConsumes.clear();
        m_pkB->m_kConsumes.clear();
        if (kCase.bBehaviourConsumes)
            m_pkBehaviour->m_kConsumes.insert("Click");
        if (kCase.bObjectConsumes)
            m_pkB->m_kConsumes.insert("Click");
        // A second apart, so each press is not taken as a double click of the one before (that
        // needs a gap under 300 ms).
        m_kClock.Advance(1000);
        Down(160, 135);
        Up(160, 135);
        // Press and release reach b, B and P in every case. Consuming the click stops its chain at
        // the consumer, so the later receivers get no Click.
        EXPECT_EQ(kCase.kExpected, Calls());
    }

    // A disabled composite between the pressed object and its clickable parent
    // passes the click on.
    RecordingComposite* pkQ = new RecordingComposite(m_kLog, "Q", m_pkP, 0, 100, 200, 100);
    // D sits at Q's origin, and Q is at (0, 100) in P, so D covers (100, 200) to (150, 250) and
    // (110, 210) hits it. Q itself logs nothing.
    new RecordingObject(m_kLog, "D", pkQ, 0, 0, 50, 50);
    pkQ->SetDisabled(true);
    Redraw();
    m_kClock.Advance(1000);
    Down(110, 210);
    Up(110, 210);
    EXPECT_EQ((Strings{"D ButtonDown 110,210", "P ButtonDown 110,210", "D ButtonUp 110,210", "P ButtonUp 110,210",
                       "D Click 110,210", "P Click 110,210"}),
              Calls());
}

TEST_F(DispatchTest, AnObjectDeletedByItsOwnHandlerEndsTheChain)
{
    // B deletes itself in its own Click: P's Click never comes, and the handler keeps no pressed
    // or dragged reference to it.
    m_pkB->m_kActions["Click"] = [this]() { delete m_pkB; };
    Down(160, 135);
    Up(160, 135);
    EXPECT_EQ((Strings{"b ButtonDown 160,135", "B ButtonDown 160,135", "P ButtonDown 160,135", "b ButtonUp 160,135",
                       "B ButtonUp 160,135", "P ButtonUp 160,135", "b Click 160,135", "B Click 160,135"}),
              Calls());
    EXPECT_EQ(nullptr, Handler().GetPressedObject());
    EXPECT_EQ(nullptr, Handler().GetDraggedObject());
    // B has left P's children, so C is now P's first child.
    EXPECT_EQ(m_pkC, m_pkP->GetChild(0));
}

TEST_F(DispatchTest, ClickOrDragDependsOnTheDistanceFromThePress)
{
    struct Case
    {
        int iMoveX;
        Strings kExpected;
    } akCases[] = {
        {39,
         {"B Drag 39,0 199,135", "P Drag 39,0 199,135", "B Drag -39,0 160,135", "P Drag -39,0 160,135",
          "B Click 160,135", "P Click 160,135", "B DragEnd 160,135", "P DragEnd 160,135"}},
        {40,
         {"B Drag 40,0 200,135", "P Drag 40,0 200,135", "B Drag -40,0 160,135", "P Drag -40,0 160,135",
          "B DragEnd 160,135", "P DragEnd 160,135"}},
    };
    // Only the object itself and its parent speak here.
    m_pkB->SetBehaviour(nullptr);
    // The release is back at the press point in both cases. Whether it clicks depends on how far
    // the pointer went: a 39-pixel excursion still clicks, a 40-pixel one does not. The drags and
    // the drag end come either way.
    for (const Case& kCase : akCases)
    {
        SCOPED_TRACE(kCase.iMoveX);
        m_kClock.Advance(1000);
        Down(160, 135);
        Move(160 + kCase.iMoveX, 135);
        EXPECT_EQ(m_pkB, Handler().GetDraggedObject());
        Move(160, 135);
        Up(160, 135);
        // Press and release lines are dropped as well, since they are the same in both cases.
        EXPECT_EQ(kCase.kExpected, Calls({"Mouse", "UserEvent", "Button"}));
        EXPECT_EQ(nullptr, Handler().GetDraggedObject());
    }
}

TEST_F(DispatchTest, APressFollowsTheFingerOffAndBackOntoTheObject)
{
    m_pkB->SetBehaviour(nullptr);
    const auto Clicks = [this] {
        Strings kClicks;
        for (const std::string& kLine : Calls())
        {
            if (kLine.find("Click") != std::string::npos)
                kClicks.push_back(kLine);
        }
        return kClicks;
    };
    for (bool bReleaseInside : {true, false})
    {
        SCOPED_TRACE(bReleaseInside);
        m_kClock.Advance(1000);
        // (120, 120) lies on B; (105, 120) lies only on P, so the press leaves B and comes back
        // when the pointer does.
        Down(120, 120);
        EXPECT_TRUE(m_pkB->IsPressed());
        Move(105, 120);  // off B, into P
        EXPECT_EQ(nullptr, Handler().GetPressedObject());
        Move(125, 120);
        EXPECT_TRUE(m_pkB->IsPressed());
        if (bReleaseInside)
        {
            Up(125, 120);
        }
        else
        {
            Move(105, 120);
            Up(105, 120);
        }
        EXPECT_EQ(nullptr, Handler().GetPressedObject());
        // A release outside B clicks nothing, even though B was pressed earlier in the same
        // gesture.
        EXPECT_EQ(bReleaseInside ? (Strings{"B Click 125,120", "P Click 125,120"}) : Strings{}, Clicks());
    }

    // B covers x 110 to 209 and y 110 to 159: a press near each edge, released on the
    // edge's last pixel of B or the first beyond it.
    const struct
    {
        const char* pcEdge;
        int aiPress[2];
        int aiLast[2];
        int aiBeyond[2];
    } ckEdges[] = {
        {"left", {115, 130}, {110, 130}, {109, 130}},
        {"right", {205, 130}, {209, 130}, {210, 130}},
        {"top", {150, 115}, {150, 110}, {150, 109}},
        {"bottom", {150, 155}, {150, 159}, {150, 160}},
    };
    for (const auto& kEdge : ckEdges)
    {
        for (bool bBeyond : {false, true})
        {
            SCOPED_TRACE(std::string(kEdge.pcEdge) + (bBeyond ? " beyond" : " last"));
            const int* piAt = bBeyond ? kEdge.aiBeyond : kEdge.aiLast;
            m_kClock.Advance(1000);
            Down(kEdge.aiPress[0], kEdge.aiPress[1]);
            Move(piAt[0], piAt[1]);
            // One pixel outside B already drops the press, so the release there clicks nothing;
            // the last pixel inside keeps it.
            EXPECT_EQ(bBeyond ? nullptr : m_pkB, Handler().GetPressedObject());
            Up(piAt[0], piAt[1]);
            const std::string kAt = std::to_string(piAt[0]) + "," + std::to_string(piAt[1]);
            EXPECT_EQ(bBeyond ? Strings{} : (Strings{"B Click " + kAt, "P Click " + kAt}), Clicks());
        }
    }
}

TEST_F(DispatchTest, DoubleClickWithinTheDoubleClickTimeOnTheSameObject)
{
    m_pkB->SetBehaviour(nullptr);
    m_pkP->m_kConsumes = {"Click", "DoubleClick", "ButtonDown", "ButtonUp"};
    // With a 299 ms gap the second press on B is a double click: DoubleClick comes first, then the
    // usual Click. A 300 ms gap gives only a Click. A second press on C within the time is a plain
    // click on C, because the first press was on B.
    struct Case
    {
        unsigned int uiGap;
        int iSecondX;
        Strings kSecond;
    } akCases[] = {
        {299, 160, {"B DoubleClick 160,135", "P DoubleClick 160,135", "B Click 160,135", "P Click 160,135"}},
        {300, 160, {"B Click 160,135", "P Click 160,135"}},
        {100, 300, {"C Click 300,135", "P Click 300,135"}},
    };
    for (const Case& kCase : akCases)
    {
        SCOPED_TRACE(kCase.uiGap);
        m_kClock.Advance(1000);
        Down(160, 135);
        Up(160, 135);
        m_kLog.Take();
        m_kClock.Advance(kCase.uiGap);
        Down(kCase.iSecondX, 135);
        Up(kCase.iSecondX, 135);
        EXPECT_EQ(kCase.kSecond, Calls({"Mouse", "UserEvent", "DragEnd", "Button"}));
    }
}

TEST_F(DispatchTest, LongClickAfterHoldingStillAndOnlyOncePerPress)
{
    m_pkB->SetBehaviour(nullptr);
    // Idle time counts down to the long click: 1000 with no press, 600 after 400 ms held, 1 at 999
    // ms, and 0 when the long click is due.
    EXPECT_EQ(1000u, Handler().GetIdleTime());
    Down(160, 135);
    m_kClock.Advance(400);
    EXPECT_EQ(600u, Handler().GetIdleTime());
    m_kClock.Advance(599);
    // 999 ms in, this null event fires nothing; the long click needs the full 1000 ms.
    Handler().HandleEvent(nullptr);
    EXPECT_EQ(1u, Handler().GetIdleTime());
    m_kClock.Advance(1);
    EXPECT_EQ(0u, Handler().GetIdleTime());
    Handler().HandleEvent(nullptr);
    Handler().HandleEvent(nullptr);
    // The long click fires once. After it no timer is pending, so idle is back to 1000 and a
    // second null event adds nothing.
    EXPECT_EQ(1000u, Handler().GetIdleTime());
    Up(160, 135);
    EXPECT_EQ((Strings{"B ButtonDown 160,135", "P ButtonDown 160,135", "B LongClick 160,135", "P LongClick 160,135",
                       "B ButtonUp 160,135", "P ButtonUp 160,135", "B Click 160,135", "P Click 160,135"}),
              Calls());

    // After a move of the drag threshold there is no long click.
    m_kClock.Advance(1000);
    Down(160, 135);
    // A 40-pixel move reaches the drag distance, and no long click follows even after a full
    // second.
    Move(160, 175);
    m_kClock.Advance(1000);
    Handler().HandleEvent(nullptr);
    Up(160, 175);
    for (const std::string& kLine : Calls())
        EXPECT_EQ(std::string::npos, kLine.find("LongClick")) << kLine;
}

// The object that took the long click, and its parents, get no click at the
// release of that press; the objects below it keep the long click then the click.
TEST_F(DispatchTest, TheObjectThatTookTheLongClickGetsNoClickAtTheRelease)
{
    struct Case
    {
        const char* pcName;
        std::function<void()> fnTake;
        Strings kAtRelease;
    };
    const Case akCases[] = {
        {"nobody takes it", [] {}, {"b Click 160,135", "B Click 160,135", "P Click 160,135"}},
        {"the behaviour takes it", [this] { m_pkBehaviour->m_kConsumes.insert("LongClick"); }, {}},
        {"the object takes it", [this] { m_pkB->m_kConsumes.insert("LongClick"); }, {}},
        {"the parent takes it", [this] { m_pkP->m_kConsumes.insert("LongClick"); },
         {"b Click 160,135", "B Click 160,135"}},
    };
    for (const Case& kCase : akCases)
    {
        SCOPED_TRACE(kCase.pcName);
        // Chooses who consumes the long click. The consumers are cleared at the end of the case,
        // so the next case starts afresh.
        kCase.fnTake();
        m_kClock.Advance(1000);
        Down(160, 135);
        m_kClock.Advance(1000);
        Handler().HandleEvent(nullptr);
        m_kLog.Take();
        Up(160, 135);
        EXPECT_EQ(kCase.kAtRelease, Calls({"Mouse", "UserEvent", "DragEnd", "Button"}));

        // The next press is a plain click again.
        for (std::set<std::string>* pkConsumes : {&m_pkBehaviour->m_kConsumes, &m_pkB->m_kConsumes,
                                                  &m_pkP->m_kConsumes})
            pkConsumes->clear();
        m_kClock.Advance(1000);
        Down(160, 135);
        Up(160, 135);
        EXPECT_EQ((Strings{"b Click 160,135", "B Click 160,135", "P Click 160,135"}),
                  Calls({"Mouse", "UserEvent", "DragEnd", "Button"}));
    }

    // A release that falls due together with the long click: the long click goes
    // first and takes the press, so the release is no click either.
    m_pkBehaviour->m_kConsumes.insert("LongClick");
    m_kClock.Advance(1000);
    Down(160, 135);
    m_kClock.Advance(1000);
    // No null event comes between the press and the release, so the release is the first event to
    // see that 1000 ms have passed.
    Up(160, 135);
    EXPECT_EQ((Strings{"b LongClick 160,135"}), Calls({"Mouse", "UserEvent", "DragEnd", "Button"}));
}

// A release dropped while input was suspended ends its press with the next event:
// no click, a drag gets its end at the last position, no long click follows, and
// the next press counts. A finger still down when input resumes lifts without a click.
TEST_F(DispatchTest, AReleaseLostWhileInputWasSuspendedEndsThePress)
{
    struct Case
    {
        const char* pcName;
        bool bDrag;
        bool bReleaseWhileSuspended;
        Strings kEnd;  // what ending the first press delivered
    };
    // A release dropped while suspended ends the press with DragEnd only, at the press point or at
    // the last drag position (170). A release that comes after the resume adds ButtonUp, but still
    // no Click.
    const Case akCases[] = {
        {"tap released while suspended", false, true, {"b DragEnd 160,135", "B DragEnd 160,135", "P DragEnd 160,135"}},
        {"drag released while suspended", true, true, {"b DragEnd 170,135", "B DragEnd 170,135", "P DragEnd 170,135"}},
        {"released after input resumed", false, false,
         {"b ButtonUp 160,135", "B ButtonUp 160,135", "P ButtonUp 160,135", "b DragEnd 160,135", "B DragEnd 160,135",
          "P DragEnd 160,135"}},
    };
    for (const Case& kCase : akCases)
    {
        SCOPED_TRACE(kCase.pcName);
        m_kClock.Advance(1000);
        Down(160, 135);
        if (kCase.bDrag)
            Move(170, 135);
        // 300 ms are held before the suspension. The long click would fall due during the later
        // 1000 ms advance, but none comes.
        m_kClock.Advance(300);
        Handler().SetDisableEventHandling(true);
        if (kCase.bReleaseWhileSuspended)
            Up(170, 135);
        m_kLog.Take();
        Handler().SetDisableEventHandling(false);
        // Past the long-click time of the first press.
        m_kClock.Advance(1000);
        // The first event after the resume ends the press that lost its release.
        Handler().HandleEvent(nullptr);
        if (!kCase.bReleaseWhileSuspended)
            Up(160, 135);
        EXPECT_EQ(kCase.kEnd, Calls({"Mouse", "UserEvent", "Drag 10"}));
        EXPECT_EQ(nullptr, Handler().GetPressedObject());
        EXPECT_EQ(nullptr, Handler().GetDraggedObject());
        // Idle at 1000 shows that no long click is still pending for the ended press.
        EXPECT_EQ(1000u, Handler().GetIdleTime());

        m_kClock.Advance(1000);
        // The next press, on C, is an ordinary tap.
        Down(300, 135);
        Up(300, 135);
        EXPECT_EQ((Strings{"C ButtonDown 300,135", "P ButtonDown 300,135", "C ButtonUp 300,135", "P ButtonUp 300,135",
                           "C Click 300,135", "P Click 300,135"}),
                  Calls({"Mouse", "UserEvent", "DragEnd"}));
    }
}

// A finger that went down while input was suspended and is still down when input
// resumes begins its press with the next event, at the place it has moved to, and
// its long click is timed from there; the handler asks for that event at once. A
// press lifted while suspended, or a second press of a finger held since before,
// begins nothing.
TEST_F(DispatchTest, AFingerStillDownWhenInputResumesBeginsItsPressThen)
{
    const Strings kDownB = {"b ButtonDown 160,135", "B ButtonDown 160,135", "P ButtonDown 160,135"};
    const Strings kUpB = {"b ButtonUp 160,135", "B ButtonUp 160,135", "P ButtonUp 160,135"};
    const Strings kClickB = {"b Click 160,135", "B Click 160,135", "P Click 160,135"};
    const Strings kTapC = {"C ButtonDown 300,135", "P ButtonDown 300,135", "C ButtonUp 300,135",
                           "P ButtonUp 300,135",   "C Click 300,135",      "P Click 300,135"};
    const auto Join = [](std::initializer_list<Strings> kParts) {
        Strings kAll;
        for (const Strings& kPart : kParts)
            kAll.insert(kAll.end(), kPart.begin(), kPart.end());
        return kAll;
    };
    struct Step
    {
        std::function<void()> fnDo;
        Strings kCalls;
        // Non-negative values are checked against GetIdleTime after the step.
        int iIdleAfter; // -1: not looked at
    };
    struct Case
    {
        const char* pcName;
        std::function<void()> fnBefore;    // with input on
        std::function<void()> fnSuspended; // with input suspended
        bool bPressWaits;
        std::vector<Step> kSteps; // after input resumed
    };
    const auto Null = [] { Handler().HandleEvent(nullptr); };
    // A finger down at the resume begins its press at the first event, wherever it has moved to,
    // with its long click timed from there. A finger lifted while suspended begins nothing, and
    // neither does a second press of a finger already held. Lifting that held finger gives
    // ButtonUp without a Click.
    const Case akCases[] = {
        {"held still",
         [] {},
         [this] {
             Down(160, 135);
             m_kClock.Advance(800);
         },
         true,
         {{Null, kDownB, 1000},
          {[&] {
               // The press began at the first event after the resume, not at the suspended Down
               // 800 ms before, so 1 ms of the long-click time is still left here.
               m_kClock.Advance(999);
               Null();
           },
           {},
           1},
          {[&] {
               m_kClock.Advance(1);
               Null();
           },
           {"b LongClick 160,135", "B LongClick 160,135", "P LongClick 160,135"},
           -1},
          {[this] { Up(160, 135); }, Join({kUpB, kClickB}), -1}}},
        {"moved onto another object",
         [] {},
         [this] {
             Down(160, 135);
             Move(200, 135);
             Move(300, 135);
         },
         true,
         {{Null, {"C ButtonDown 300,135", "P ButtonDown 300,135"}, -1},
          {[this] { Up(300, 135); }, {"C ButtonUp 300,135", "P ButtonUp 300,135", "C Click 300,135", "P Click 300,135"},
           -1}}},
        {"lifted as input resumes",
         [] {},
         [this] { Down(160, 135); },
         true,
         {{[this] { Up(160, 135); }, Join({kDownB, kUpB, kClickB}), 1000}}},
        {"pressed and lifted while suspended",
         [] {},
         [this] {
             // Pressed and lifted entirely while suspended, so nothing is waiting at the resume
             // and the next tap on C is ordinary.
             Down(160, 135);
             Up(160, 135);
         },
         false,
         {{Null, {}, 1000},
          {[this] {
               Down(300, 135);
               Up(300, 135);
           },
           kTapC, -1}}},
        {"lifted and pressed again while suspended",
         [this] { Down(160, 135); },
         [this] {
             // The press on B is lifted while suspended, so the press that begins at the resume is
             // the new one on C.
             Up(160, 135);
             Down(300, 135);
         },
         true,
         {{Null, {"C ButtonDown 300,135", "P ButtonDown 300,135"}, -1},
          {[this] { Up(300, 135); }, {"C ButtonUp 300,135", "P ButtonUp 300,135", "C Click 300,135", "P Click 300,135"},
           -1}}},
        {"a second press of a finger held since before",
         [this] { Down(160, 135); },
         [this] { Down(300, 135); },
         false,
         {{Null, {}, -1}, {[this] { Up(160, 135); }, kUpB, -1}}},
    };
    for (const Case& kCase : akCases)
    {
        SCOPED_TRACE(kCase.pcName);
        m_kClock.Advance(1000);
        // Runs with input on; only the last two cases press B here, before the suspension.
        kCase.fnBefore();
        Handler().SetDisableEventHandling(true);
        kCase.fnSuspended();
        // While input is suspended the handler never asks for an event at once.
        EXPECT_NE(0u, Handler().GetIdleTime());
        m_kLog.Take();
        Handler().SetDisableEventHandling(false);
        // An idle time of 0 right after the resume means the handler asks for the next event at
        // once, to begin a waiting press.
        EXPECT_EQ(kCase.bPressWaits, Handler().GetIdleTime() == 0u);
        for (size_t ui = 0; ui < kCase.kSteps.size(); ++ui)
        {
            SCOPED_TRACE(ui);
            kCase.kSteps[ui].fnDo();
            EXPECT_EQ(kCase.kSteps[ui].kCalls, Calls());
            if (kCase.kSteps[ui].iIdleAfter >= 0)
            {
                EXPECT_EQ(unsigned(kCase.kSteps[ui].iIdleAfter), Handler().GetIdleTime());
            }
        }
        EXPECT_EQ(nullptr, Handler().GetPressedObject());
    }
}

namespace
{
// The touch queue as the main loop sees it: reports wait in order until a pass takes
// one. A report of type 0 stands for one the input media takes without making an
// event of it.
class QueuedInput : public CGUIInputMedia
{
public:
    struct Report_t
    {
        unsigned int uiType;
        int iX;
        int iY;
    };
    virtual CGUIEvent* GetEvent(unsigned int)
    {
        if (m_kQueue.empty())
            return nullptr;
        const Report_t kReport = m_kQueue.front();
        m_kQueue.erase(m_kQueue.begin());
        // A type-0 report is taken from the queue but yields no event, as a report the input media
        // uses up itself.
        if (kReport.uiType == 0)
            return nullptr;
        return new CGUIMouseEvent(kReport.uiType, kReport.iX, kReport.iY, kReport.uiType != EVENT_LEFT_BUTTON_UP,
                                  false, 0, 0.0f);
    }
    virtual unsigned int GetQueuedEventCount() const { return static_cast<unsigned int>(m_kQueue.size()); }

    std::vector<Report_t> m_kQueue;
};
}  // namespace

// Input that happened while input was suspended may still wait in the queue when input
// resumes, since a pass takes one event: it counts as dropped when it comes, so a
// finger lifted before the resume clicks nothing, on whichever control its release is
// handled over. A finger still down at the resume begins its press then, and what is
// reported afterwards is handled as usual.
TEST_F(DispatchTest, InputQueuedBeforeInputResumesCountsAsDropped)
{
    typedef std::vector<QueuedInput::Report_t> Reports;
    const unsigned int D = EVENT_LEFT_BUTTON_DOWN, M = EVENT_POINTER_MOVE, U = EVENT_LEFT_BUTTON_UP;
    const Strings kTapC = {"C ButtonDown 300,135", "P ButtonDown 300,135", "C ButtonUp 300,135",
                           "P ButtonUp 300,135",   "C Click 300,135",      "P Click 300,135"};
    const Strings kTapB = {"b ButtonDown 160,135", "B ButtonDown 160,135", "P ButtonDown 160,135",
                           "b ButtonUp 160,135",   "B ButtonUp 160,135",   "P ButtonUp 160,135",
                           "b Click 160,135",      "B Click 160,135",      "P Click 160,135"};
    struct Case
    {
        const char* pcName;
        Reports kBefore;     // handled with input on
        Reports kSuspended;  // handled while suspended
        Reports kQueued;     // reported while suspended, still queued at the resume
        Reports kAfter;      // reported after the resume
        Strings kCalls;      // from the resume on
        bool bResumedAgain;  // input resumed once more while kAfter waits
    };
    // Reports taken after the resume that were made while suspended count as dropped: a queued tap
    // clicks nothing on B or C. A press still held at the resume begins then, so a later release
    // taps in full. A press from before the suspension only gets ButtonUp, with or without a
    // queued report that makes no event.
    const Case akCases[] = {
        {"tapped, both queued", {}, {}, {{D, 160, 135}, {U, 160, 135}}, {}, {}, false},
        {"tapped on another control, both queued", {}, {}, {{D, 300, 135}, {U, 300, 135}}, {}, {}, false},
        {"pressed while suspended, the release queued", {}, {{D, 300, 135}}, {{U, 300, 135}}, {}, {}, false},
        {"pressed, moved and lifted, all queued", {}, {}, {{D, 160, 135}, {M, 300, 135}, {U, 300, 135}}, {}, {}, false},
        {"a tap queued, the next one after the resume",
         {},
         {},
         {{D, 160, 135}, {U, 160, 135}},
         {{D, 300, 135}, {U, 300, 135}},
         kTapC,
         false},
        {"a tap after the resume, input resumed again while it waits",
         {},
         {},
         {},
         {{D, 300, 135}, {U, 300, 135}},
         kTapC,
         true},
        {"the press queued, lifted after the resume", {}, {}, {{D, 160, 135}}, {{U, 160, 135}}, kTapB, false},
        {"pressed while suspended, moved in the queue, lifted after the resume",
         {},
         {{D, 160, 135}},
         {{M, 300, 135}},
         {{U, 300, 135}},
         kTapC,
         false},
        {"pressed before, the release queued", {{D, 160, 135}}, {}, {{U, 160, 135}}, {}, {}, false},
        {"pressed before, lifted after the resume",
         {{D, 160, 135}},
         {},
         {},
         {{U, 160, 135}},
         {"b ButtonUp 160,135", "B ButtonUp 160,135", "P ButtonUp 160,135"},
         false},
        {"pressed before, a queued report that makes no event, lifted after the resume",
         {{D, 160, 135}},
         {},
         {{0, 0, 0}},
         {{U, 160, 135}},
         {"b ButtonUp 160,135", "B ButtonUp 160,135", "P ButtonUp 160,135"},
         false},
    };
    QueuedInput* pkInput = new QueuedInput;
    CGUIComponentManager::GetInstance().SetInputMedia(pkInput);
    // One pass of the main loop per queued report, then one that finds none.
    const auto TakeAll = [pkInput] {
        while (!pkInput->m_kQueue.empty())
        {
            // Takes events straight from the queue, the way a main-loop pass would; each event is
            // owned here and deleted after handling.
            CGUIEvent* pkEvent = pkInput->GetEvent(0);
            Handler().HandleEvent(pkEvent);
            delete pkEvent;
        }
        Handler().HandleEvent(nullptr);
    };
    for (const Case& kCase : akCases)
    {
        SCOPED_TRACE(kCase.pcName);
        m_kClock.Advance(1000);
        pkInput->m_kQueue = kCase.kBefore;
        TakeAll();
        Handler().SetDisableEventHandling(true);
        pkInput->m_kQueue = kCase.kSuspended;
        TakeAll();
        // These reports are queued while input is suspended but only taken after the resume, which
        // makes them count as dropped.
        pkInput->m_kQueue = kCase.kQueued;
        m_kLog.Take();
        Handler().SetDisableEventHandling(false);
        TakeAll();
        // Appended, so reports made after the resume come after anything still queued from before
        // it.
        pkInput->m_kQueue.insert(pkInput->m_kQueue.end(), kCase.kAfter.begin(), kCase.kAfter.end());
        // Resuming a second time while these reports wait must not make them count as dropped: the
        // tap on C still clicks.
        if (kCase.bResumedAgain)
            Handler().SetDisableEventHandling(false);
        TakeAll();
        EXPECT_EQ(kCase.kCalls, Calls());
        EXPECT_EQ(nullptr, Handler().GetPressedObject());
        // Every case ends with nothing pressed and no long click pending.
        EXPECT_EQ(1000u, Handler().GetIdleTime());
    }
    // Removes the queue-backed input media from the registry before the test ends.
    CGUIInputMedia::DeleteInstance();
}

TEST_F(DispatchTest, SecondPressDisabledHandlingAndModalDialogsDropInput)
{
    Down(160, 135);
    // A second press without a release is seen by the focused object's
    // user-event handler only.
    Down(300, 135);
    // The focused object's user-event chain comes with each press. The second press, on C, adds
    // only that chain, with no ButtonDown for C.
    EXPECT_EQ((Strings{"b UserEvent 7", "B UserEvent 7", "P UserEvent 7", "b ButtonDown 160,135",
                       "B ButtonDown 160,135", "P ButtonDown 160,135", "b UserEvent 7", "B UserEvent 7",
                       "P UserEvent 7"}),
              Calls({"Mouse", "DragEnd"}));
    Up(160, 135);
    m_kLog.Take();

    // Disabled: events are dropped, but an unfocused GUI still gets the focus.
    Handler().FocusLost();
    Handler().SetDisableEventHandling(true);
    Down(300, 135);
    Up(300, 135);
    EXPECT_EQ(Strings{}, Calls());
    // The dropped press still lets the handler give the unfocused GUI its focus, and B is the
    // first focussable object.
    EXPECT_EQ(m_pkB, Handler().GetFocussedObject());
    Handler().SetDisableEventHandling(false);

    // Outside the active modal dialog nothing reacts.
    TestComposite* pkDialog = new TestComposite("M", m_pkRoot, 500, 300, 100, 100);
    RecordingObject* pkInside = new RecordingObject(m_kLog, "I", pkDialog, 0, 0, 50, 50);
    Redraw();
    Handler().SetModalDialog(pkDialog);
    m_kClock.Advance(1000);
    Down(160, 135);
    Up(160, 135);
    Down(510, 310);
    Up(510, 310);
    // The press on B outside the dialog logs nothing. M is a plain TestComposite, so only I,
    // inside it, logs the tap.
    EXPECT_EQ((Strings{"I ButtonDown 510,310", "I ButtonUp 510,310", "I Click 510,310"}), Calls());
    EXPECT_EQ(pkInside, Handler().GetFocussedObject());
}

TEST_F(DispatchTest, HoverWheelAndKeys)
{
    m_pkB->SetBehaviour(nullptr);
    // Hovering: leave and enter chains, and moves while no button is held.
    Move(160, 135);
    Move(300, 135);
    // Leaving B sends its leave chain before C's enter, and P hears both leave and enter although
    // the pointer never leaves P.
    EXPECT_EQ((Strings{"B MouseEnter 160,135", "P MouseEnter 160,135", "B MouseMove 160,135", "P MouseMove 160,135",
                       "B MouseLeave 300,135", "P MouseLeave 300,135", "C MouseEnter 300,135",
                       "P MouseEnter 300,135", "C MouseMove 300,135", "P MouseMove 300,135"}),
              Calls({"UserEvent"}));
    EXPECT_EQ(m_pkC, Handler().GetHighlightedObject());

    struct WheelCase
    {
        unsigned int uiModifiers;
        float fDelta;
        const char* pcExpected;
    } akWheel[] = {
        {1, 1.0f, "C ScrollLeft 300,135"},
        {3, 1.0f, "C ScrollUp 300,135"},
        {1, -1.0f, "C ScrollRight 300,135"},
        {0, 0.0f, "C ScrollDown 300,135"},
    };
    // C consumes every scroll direction, so P never logs one and each wheel event yields a single
    // line.
    m_pkC->m_kConsumes = {"ScrollLeft", "ScrollUp", "ScrollRight", "ScrollDown"};
    for (const WheelCase& kCase : akWheel)
    {
        SCOPED_TRACE(kCase.pcExpected);
        Pointer(EVENT_WHEEL, 300, 135, kCase.uiModifiers, kCase.fDelta);
        EXPECT_EQ((Strings{kCase.pcExpected}), Calls());
    }

    // Enter presses and clicks the focused object at (-1, -1); the key up releases it.
    ASSERT_TRUE(m_pkC->RequestFocus());
    Key(EVENT_KEY_DOWN, KEYID_ENTER);
    EXPECT_TRUE(m_pkC->IsPressed());
    // A press made with the Enter key leaves the handler reporting that the mouse was not used.
    EXPECT_FALSE(Handler().MouseWasUsed());
    Key(EVENT_KEY_UP, KEYID_ENTER);
    EXPECT_EQ(nullptr, Handler().GetPressedObject());
    Key(EVENT_CHAR, KEYID_FIRST_CHARACTER, 'a');
    Key(EVENT_KEY_DOWN, KEYID_INCREASE);
    // Once C consumes KeyDown, the Decrease key gives only C's KeyDown: P's KeyDown and any
    // Decrease line are gone. Compare the Increase key just before, which gave both KeyDown
    // entries and then Increase.
    m_pkC->m_kConsumes.insert("KeyDown");
    Key(EVENT_KEY_DOWN, KEYID_DECREASE);
    EXPECT_EQ((Strings{"C KeyDown 1 0", "P KeyDown 1 0", "C Click -1,-1", "P Click -1,-1", "C KeyUp 1 0",
                       "P KeyUp 1 0", "C Char 97 20 0", "P Char 97 20 0", "C KeyDown 7 0", "P KeyDown 7 0",
                       "C Increase", "P Increase", "C KeyDown 6 0"}),
              Calls());

    // Without a focused object keys do nothing.
    Handler().SetDisableEventHandling(true);
    Handler().FocusLost();
    Handler().SetDisableEventHandling(false);
    m_pkP->SetFocussable(false, false);
    Key(EVENT_KEY_DOWN, KEYID_ENTER);
    EXPECT_EQ(nullptr, Handler().GetPressedObject());
    EXPECT_EQ(Strings{}, Calls());
}

TEST_F(DispatchTest, ExecuteClickHandlerRestoresThePressOnlyWhileItsObjectLives)
{
    m_pkB->SetBehaviour(nullptr);
    // A null object is refused.
    EXPECT_FALSE(Handler().ExecuteClickHandler(nullptr));
    Down(160, 135);
    m_kLog.Take();

    m_pkP->m_kConsumes.insert("Click");
    // Runs C's click chain while B is pressed; P consuming the click does not stop P's own entry.
    EXPECT_TRUE(Handler().ExecuteClickHandler(m_pkC));
    EXPECT_EQ((Strings{"C Click 300,135", "P Click 300,135"}), m_kLog.Take());
    // The press on B is put back once C's click handler has run.
    EXPECT_EQ(m_pkB, Handler().GetPressedObject());

    m_pkC->SetGrayedOut(true);
    // A grayed-out object is refused: nothing runs and the press on B stays.
    EXPECT_FALSE(Handler().ExecuteClickHandler(m_pkC));
    EXPECT_EQ(m_pkB, Handler().GetPressedObject());
    m_pkC->SetGrayedOut(false);

    // The click deletes the object that was pressed before.
    m_pkC->m_kActions["Click"] = [this]() { delete m_pkB; };
    EXPECT_TRUE(Handler().ExecuteClickHandler(m_pkC));
    // B was deleted by C's click, so there is no press to put back and the handler keeps no
    // pressed object.
    EXPECT_EQ(nullptr, Handler().GetPressedObject());
    // A release with nothing pressed ends the gesture.
    Up(160, 135);
}
