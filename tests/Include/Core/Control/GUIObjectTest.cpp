/*
 * Exercises the GUI object tree on the TreeTest fixture, whose root m_pkRoot and recording
 * graphics wrapper m_pkGfx most tests share. Each test builds composites and objects by position
 * and size and calls Redraw to commit geometry and draw. It then compares the wrapper's pending
 * invalidations, redrawn rectangles and call names with fixed strings. Changes made between two
 * Redraw calls show what is invalidated at once and what waits for the commit. LogLayouter, the
 * behaviour decorators and Probe append to a string list whose exact order is the expected result.
 */
#include "Include/Core/Control/GUIBehaviourDecorator.h"
#include "core/GUIEventHandler.h"
#include "comps/eC/code/GUIException.h"
#include "core/GUITimer.h"
#include "Include/Core/Utils/SafeGUIObjectPtr.h"
#include "tests/support/TestTree.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
typedef std::vector<std::string> Strings;

// The handler belongs to the component manager's single instance, so highlight and focus set in
// one step can be read back through it in the next.
CGUIEventHandler& Handler()
{
    return CGUIComponentManager::GetInstance().GetEventHandler();
}

// Records what the tree tells a layouter.
class LogLayouter : public CGUILayouter
{
public:
    // The log is held by reference, so the list must outlive the layouter; tests that set one
    // delete its object before their list leaves scope. The flag only feeds
    // IsDependentOnParentSize.
    LogLayouter(Strings& kLog, const char* pcName, bool bDependent = true)
        : m_kLog(kLog), m_kName(pcName), m_bDependent(bDependent)
    {
    }
    // Logging the deletion lets tests see when the tree deletes a layouter it owns, and where that
    // falls among the other entries.
    virtual ~LogLayouter() { m_kLog.push_back(m_kName + " deleted"); }
    virtual bool IsDependentOnParentSize() { return m_bDependent; }
    // Each entry is the name with the edges value as a number, so "child init 2" or "child layout
    // 0" can be compared as plain strings.
    virtual void DoLayout(eMovedEdges_t eEdges) { m_kLog.push_back(m_kName + " layout " + std::to_string(eEdges)); }
    virtual void InitLayouter(eMovedEdges_t eEdges) { m_kLog.push_back(m_kName + " init " + std::to_string(eEdges)); }

    Strings& m_kLog;
    std::string m_kName;
    bool m_bDependent;
};
}  // namespace

class GUIObjectTest : public TreeTest
{
};

TEST_F(GUIObjectTest, GeometryIsRelativeToTheParentAndCommittedAtTheRedraw)
{
    // The panel spans 100..300 by 50..150 on the root; the child sits 10,20 inside it, 30 wide and
    // 40 high.
    TestComposite* pkPanel = new TestComposite("P", m_pkRoot, 100, 50, 200, 100);
    TestObject* pkChild = new TestObject("C", pkPanel, 10, 20, 30, 40);
    Redraw();
    // The absolute place adds the parent's: 100+10=110 and 50+20=70, then 110+30=140 and
    // 70+40=110.
    EXPECT_EQ("110,70,140,110", RectText(pkChild->GetAbsRect()));
    // The distances are to the parent's far edges: 200-(10+30)=160 and 100-(20+40)=40.
    EXPECT_EQ(160.0f, pkChild->GetDistanceRight());
    EXPECT_EQ(40.0f, pkChild->GetDistanceBottom());

    // Moving the parent moves the child's current position at once, and what the
    // screen shows at the next commit.
    pkPanel->SetRelXPos(300);
    // The current position follows the parent at once: 300+10=310, ending at 310+30=340.
    EXPECT_EQ("310,70,340,110", RectText(pkChild->GetCurrentAbsRect()));
    EXPECT_EQ("110,70,140,110", RectText(pkChild->GetAbsRect()));
    pkPanel->InvalidateArea();
    // Before the commit only the panel's committed rectangle, its old place, is pending.
    EXPECT_EQ((Strings{"100,50,300,150"}), m_pkGfx->Pending());
    Redraw();
    EXPECT_EQ("310,70,340,110", RectText(pkChild->GetAbsRect()));
    // Old place at once, new place at the commit, which comes before the drawing:
    // nothing is left to draw at the old place.
    EXPECT_EQ((Strings{"100,50,300,150", "300,50,500,150"}), m_pkGfx->m_kRedrawn);
    // Names lists the draw calls in order, with "/P" closing the composite after its children.
    EXPECT_EQ((Strings{"P", "C", "/P"}), m_pkGfx->Names());

    // Without InvalidateArea the move reaches the screen only with other redraws.
    pkChild->SetRelYPos(0);
    Redraw();
    // The child moved without invalidating, so nothing is redrawn even though its committed
    // rectangle changes.
    EXPECT_TRUE(m_pkGfx->m_kRedrawn.empty());
    // 50+0=50, and a height of 40 ends at 90.
    EXPECT_EQ("310,50,340,90", RectText(pkChild->GetAbsRect()));
}

TEST_F(GUIObjectTest, InvalidationOnlyForObjectsOnTheScreen)
{
    // Detached while a root exists: off the screen.
    TestObject* pkLoose = new TestObject("L", nullptr, 10, 10, 10, 10);
    EXPECT_TRUE(m_pkGfx->Pending().empty());
    pkLoose->SetParent(m_pkRoot);
    // Joining the root queues its rectangle: 10,10 with size 10 gives 10,10,20,20.
    EXPECT_EQ((Strings{"10,10,20,20"}), m_pkGfx->Pending());
    Redraw();

    TestComposite* pkHidden = new TestComposite("H", m_pkRoot, 100, 100, 50, 50);
    pkHidden->SetInvisible(true);
    Redraw();
    // None of the calls below queues a repaint, because the child's parent is invisible.
    TestObject* pkInside = new TestObject("I", pkHidden, 0, 0, 10, 10);
    pkInside->InvalidateArea();
    pkInside->SetInvisible(true);
    pkInside->SetInvisible(false);
    pkInside->SetAlpha(10);
    EXPECT_TRUE(m_pkGfx->Pending().empty());

    // A child is cut to its ancestors' rectangles. Its first place is known at
    // the commit, which then invalidates it.
    TestComposite* pkSmall = new TestComposite("S", m_pkRoot, 200, 200, 20, 20);
    Redraw();
    // W is 100 wide but S only 20: the absolute span 210..310 is cut to S's 200..220, giving
    // 210..220, and 210+5=215 in height.
    TestObject* pkWide = new TestObject("W", pkSmall, 10, 10, 100, 5);
    Redraw();
    EXPECT_EQ((Strings{"210,210,220,215"}), m_pkGfx->m_kRedrawn);
    EXPECT_EQ((Strings{"S", "W", "/S"}), m_pkGfx->Names());
    // Call 0 is S's and call 1 is W's; W's clip equals the cut rectangle.
    EXPECT_EQ("210,210,220,215", RectText(m_pkGfx->m_kCalls[1].kClip));

    // Same alpha again still repaints.
    pkWide->SetAlpha(255);
    EXPECT_EQ((Strings{"210,210,220,215"}), m_pkGfx->Pending());
}

TEST_F(GUIObjectTest, DrawingAndHitOrderFollowTheDrawingList)
{
    // Three 50x50 children overlap, each 10 further along, so the point 40,40 lies in all three.
    TestComposite* pkPanel = new TestComposite("P", m_pkRoot, 0, 0, 100, 100);
    TestObject* pkA = new TestObject("A", pkPanel, 10, 10, 50, 50);
    TestObject* pkB = new TestObject("B", pkPanel, 20, 20, 50, 50);
    TestObject* pkC = new TestObject("C", pkPanel, 30, 30, 50, 50);
    Redraw();
    EXPECT_EQ((Strings{"P", "A", "B", "C", "/P"}), m_pkGfx->Names());

    // Each entry names a point and the object FindObject must return. Left and top edges hit,
    // right and bottom ones do not: 59.9,15 is inside A's 10..60 and above B's top at 20, 60,15
    // falls past A to the panel, 100,50 past the panel to the root.
    const struct
    {
        float fX, fY;
        CGUIObject* pkExpected;
    } hits[] = {
        {40, 40, pkC}, {25, 25, pkB}, {10, 10, pkA}, {59.9f, 15, pkA}, {60, 15, pkPanel},
        {5, 5, pkPanel}, {99.9f, 99.9f, pkPanel}, {100, 50, m_pkRoot}, {0, 0, pkPanel},
    };
    for (const auto& h : hits)
        EXPECT_EQ(h.pkExpected, m_pkRoot->FindObject(h.fX, h.fY)) << h.fX << "," << h.fY;

    // On top: drawn last and hit first; the logical order stays.
    pkPanel->DrawOnTop(pkA);
    // Only A's rectangle is queued: 10,10 plus 50 gives 10,10,60,60.
    EXPECT_EQ((Strings{"10,10,60,60"}), m_pkGfx->Pending());
    Redraw();
    EXPECT_EQ((Strings{"P", "B", "C", "A", "/P"}), m_pkGfx->Names());
    EXPECT_EQ(pkA, m_pkRoot->FindObject(40, 40));
    // The logical order stays: A is still child 0.
    EXPECT_EQ(pkA, pkPanel->GetChild(0));

    // Beneath all siblings, then right above one; neither invalidates.
    pkPanel->DrawOnTopOf(pkA, pkPanel);
    pkPanel->DrawOnTopOf(pkC, pkA);
    pkPanel->DrawOnTopOf(pkB, pkB);
    EXPECT_TRUE(m_pkGfx->Pending().empty());
    // The reorders queue nothing, so the panel is invalidated by hand for the new order to be
    // drawn.
    pkPanel->InvalidateArea();
    Redraw();
    EXPECT_EQ((Strings{"P", "A", "C", "B", "/P"}), m_pkGfx->Names());

    // An invisible child passes the point to the one below; a click-through
    // composite passes it to its parent where no child is hit.
    pkB->SetInvisible(true);
    // In the order A, C, B the invisible B is skipped and C is the next one down at 40,40.
    EXPECT_EQ(pkC, m_pkRoot->FindObject(40, 40));
    pkPanel->SetClickThrough(true);
    // 5,5 hits no child, so the click-through panel hands the point to the root.
    EXPECT_EQ(m_pkRoot, m_pkRoot->FindObject(5, 5));
    EXPECT_EQ(pkC, m_pkRoot->FindObject(40, 40));

    // A zero-width object is never hit nor drawn.
    TestObject* pkThin = new TestObject("T", m_pkRoot, 300, 0, 0, 50);
    Redraw();
    EXPECT_EQ(m_pkRoot, m_pkRoot->FindObject(300, 10));
    pkThin->InvalidateArea();
    EXPECT_TRUE(m_pkGfx->Pending().empty());

    // An empty composite has nothing to put on top.
    TestComposite* pkEmpty = new TestComposite("E", m_pkRoot, 0, 0, 1, 1);
    // Neither call has an expectation: each only has to return, on an empty composite, with
    // another composite's child and with null.
    pkEmpty->DrawOnTop(pkA);
    pkEmpty->DrawOnTop(nullptr);
}

TEST_F(GUIObjectTest, AlphaMultipliesDownTheTree)
{
    TestComposite* pkPanel = new TestComposite("P", m_pkRoot, 0, 0, 100, 100);
    TestObject* pkChild = new TestObject("C", pkPanel, 0, 0, 10, 10);
    new TestObject("D", pkPanel, 20, 0, 10, 10);
    // Panel and child both get 128; D keeps its own alpha and takes only the panel's factor.
    pkPanel->SetAlpha(128);
    pkChild->SetAlpha(128);
    Redraw();
    ASSERT_EQ((Strings{"P", "C", "D", "/P"}), m_pkGfx->Names());
    // 128 x 128 / 255 = 64.25, truncated.
    const unsigned char aubExpected[] = {128, 64, 128, 128};
    for (size_t i = 0; i < m_pkGfx->m_kCalls.size(); ++i)
        EXPECT_EQ(aubExpected[i], m_pkGfx->m_kCalls[i].ubGlobalAlpha) << i;
    // After the drawing the wrapper's own global alpha and factor are back at 255 and 1.
    EXPECT_EQ(255, m_pkGfx->GetGlobalAlpha());
    EXPECT_EQ(1.0f, m_pkGfx->GetGlobalAlphaFactor());
}

TEST_F(GUIObjectTest, ChildrenAreAddedOnceAndMoveBetweenParents)
{
    Strings kLog;
    TestComposite* pkFirst = new TestComposite("F", m_pkRoot, 0, 0, 100, 100);
    TestComposite* pkSecond = new TestComposite("S", m_pkRoot, 200, 0, 100, 100);
    // Marked as not dependent on the parent's size.
    pkFirst->SetLayouter(new LogLayouter(kLog, "first", false));
    TestObject* pkChild = new TestObject("C", pkFirst, 10, 10, 10, 10);
    Redraw();
    kLog.clear();

    // Refused in turn: a child already listed, the composite itself, its own ancestor, and null.
    EXPECT_FALSE(pkFirst->AddObject(pkChild));
    EXPECT_FALSE(pkFirst->AddObject(pkFirst));
    EXPECT_FALSE(pkFirst->AddObject(m_pkRoot));
    EXPECT_FALSE(pkFirst->AddObject(nullptr));
    EXPECT_EQ(1u, pkFirst->GetNumberOfChildren());
    // The drawing list is checked too, since it is kept beside the logical child list.
    EXPECT_EQ(1u, pkFirst->GetDrawingOrder().GetQuantity());
    // The layout runs for the refused child and the composite's parent, not for
    // null or the composite itself.
    EXPECT_EQ((Strings{"first layout 4", "first layout 4"}), kLog);

    // Moving the child takes it out of both of the first parent's lists.
    EXPECT_TRUE(pkSecond->AddObject(pkChild));
    EXPECT_EQ(0u, pkFirst->GetNumberOfChildren());
    EXPECT_EQ(0u, pkFirst->GetDrawingOrder().GetQuantity());
    EXPECT_EQ(pkSecond, pkChild->GetParent());
    EXPECT_EQ(0u, pkSecond->GetIndexOfChild(pkChild));
    Redraw();
    // The old and new places are redrawn: 200+10=210 is the new left edge.
    EXPECT_EQ((Strings{"10,10,20,20", "210,10,220,20"}), m_pkGfx->m_kRedrawn);

    // A parent cannot become the child of its child.
    TestComposite* pkInner = new TestComposite("I", pkSecond, 0, 0, 10, 10);
    // The inner composite is S's child, so making it S's parent would close a loop; the call
    // leaves the parent as it was.
    pkSecond->SetParent(pkInner);
    EXPECT_EQ(m_pkRoot, pkSecond->GetParent());
    // The child is a grandchild of the root, so the index lookup over direct children returns all
    // bits set.
    EXPECT_EQ(0xFFFFFFFFu, m_pkRoot->GetIndexOfChild(pkChild));
    EXPECT_TRUE(m_pkRoot->IsAncestorOf(pkChild));
    // An object counts as its own ancestor.
    EXPECT_TRUE(pkSecond->IsAncestorOf(pkSecond));
    EXPECT_FALSE(pkFirst->IsAncestorOf(pkChild));
    // S has two children, C and I, so index 2 is out of range.
    EXPECT_EQ(nullptr, pkSecond->GetChild(2));
    // The layouter logs into this test's list.
    delete pkFirst;
}

TEST_F(GUIObjectTest, FindsObjectsByIDDepthFirst)
{
    // The last constructor argument is the ID; D and L share ID 7, with D first in depth-first
    // order.
    TestComposite* pkPanel = new TestComposite("P", m_pkRoot, 0, 0, 100, 100, 1);
    TestComposite* pkHidden = new TestComposite("H", pkPanel, 0, 0, 100, 100, 2);
    TestObject* pkDeep = new TestObject("D", pkHidden, 0, 0, 10, 10, 7);
    TestObject* pkLater = new TestObject("L", pkPanel, 0, 0, 10, 10, 7);
    pkHidden->SetInvisible(true);

    // With false the search enters the invisible H and finds D before reaching L.
    EXPECT_EQ(pkDeep, m_pkRoot->GetObjectByID(7, false));
    // With true the invisible H's subtree is skipped and L is found.
    EXPECT_EQ(pkLater, m_pkRoot->GetObjectByID(7, true));
    EXPECT_EQ(pkPanel, m_pkRoot->GetObjectByID(1, true));
    EXPECT_EQ(nullptr, m_pkRoot->GetObjectByID(0, false));
    EXPECT_EQ(nullptr, pkLater->GetObjectByID(8, false));
    // A leaf, called through the base pointer, returns itself when its own ID matches.
    EXPECT_EQ(pkLater, static_cast<CGUIObject*>(pkLater)->GetObjectByID(7, true));
}

TEST_F(GUIObjectTest, StateFlagsAndTheirInvalidation)
{
    TestComposite* pkPanel = new TestComposite("P", m_pkRoot, 0, 0, 100, 100);
    TestObject* pkA = new TestObject("A", pkPanel, 0, 0, 10, 10);
    TestComposite* pkSub = new TestComposite("S", pkPanel, 50, 50, 20, 20);
    TestObject* pkB = new TestObject("B", pkSub, 0, 0, 10, 10);
    Redraw();

    // Disabling an object that is not highlighted repaints nothing.
    pkA->SetDisabled(true);
    EXPECT_TRUE(m_pkGfx->Pending().empty());
    // Being disabled is enough to make A unclickable.
    EXPECT_FALSE(pkA->IsClickable());
    pkA->SetDisabled(false);

    // A highlighted object loses the highlight when grayed out or disabled.
    Handler().SetHighlightedObject(pkA);
    EXPECT_TRUE(pkA->IsHighlighted());
    Redraw();
    pkA->SetGrayedOut(true);
    EXPECT_FALSE(pkA->IsHighlighted());
    // Graying out drops the highlight and queues A's rectangle.
    EXPECT_EQ((Strings{"0,0,10,10"}), m_pkGfx->Pending());
    pkA->SetGrayedOut(false);
    Handler().SetHighlightedObject(pkA);
    Redraw();
    pkA->SetDisabled(true);
    EXPECT_EQ(nullptr, Handler().GetHighlightedObject());
    // Disabling a highlighted object clears the handler's highlight and queues its rectangle.
    EXPECT_EQ((Strings{"0,0,10,10"}), m_pkGfx->Pending());

    // The ancestors' invisibility counts for clicks; their disabled flag does not.
    pkPanel->SetDisabled(false, true);
    // After this call the panel reports enabled while each descendant, down to B two levels below,
    // reports disabled.
    EXPECT_TRUE(pkA->IsDisabled());
    EXPECT_TRUE(pkB->IsDisabled());
    EXPECT_TRUE(pkSub->IsDisabled());
    EXPECT_FALSE(pkPanel->IsDisabled());
    // With false as the second argument only S changes; B keeps its state.
    pkSub->SetDisabled(true, false);
    EXPECT_TRUE(pkSub->IsDisabled());
    EXPECT_FALSE(pkB->IsDisabled());
    EXPECT_TRUE(pkB->IsClickable());
    EXPECT_TRUE(pkB->IsFocussable());
    // B stays focussable under its disabled parent, while S itself is not.
    EXPECT_FALSE(pkSub->IsFocussable());
    pkSub->SetInvisible(true);
    // An invisible ancestor makes B unclickable, though it can still be highlighted.
    EXPECT_FALSE(pkB->IsClickable());
    EXPECT_TRUE(pkB->IsHighlightable());
}

TEST_F(GUIObjectTest, HidingTellsTheBehaviourAndDropsTheFocusInside)
{
    // Logs each show and hide the object reports to its behaviour.
    class Visibility : public CGUIBehaviourDecorator
    {
    public:
        explicit Visibility(Strings& kLog) : m_kLog(kLog) {}
        virtual void OnShow() { m_kLog.push_back("show"); }
        virtual void OnHide() { m_kLog.push_back("hide"); }
        Strings& m_kLog;
    };
    Strings kLog;
    TestComposite* pkPanel = new TestComposite("P", m_pkRoot, 0, 0, 100, 100);
    TestObject* pkChild = new TestObject("C", pkPanel, 0, 0, 10, 10);
    pkPanel->SetBehaviour(new Visibility(kLog));
    // The child takes the focus so that hiding the panel can be seen to drop it.
    ASSERT_TRUE(pkChild->RequestFocus());
    Redraw();

    pkPanel->SetInvisible(true);
    EXPECT_EQ(nullptr, Handler().GetFocussedObject());
    // Hiding queues the panel's whole rectangle.
    EXPECT_EQ((Strings{"0,0,100,100"}), m_pkGfx->Pending());
    pkPanel->SetInvisible(true);
    pkPanel->SetInvisible(false);
    // Hiding an already invisible panel logs nothing, so one hide and one show are all that is
    // recorded.
    EXPECT_EQ((Strings{"hide", "show"}), kLog);
    pkPanel->SetInvisible(true);
    // A child of an invisible panel cannot take the focus.
    EXPECT_FALSE(pkChild->RequestFocus());
}

TEST_F(GUIObjectTest, LayoutersHearOfMovedEdgesAndAreOwned)
{
    Strings kLog;
    TestComposite* pkPanel = new TestComposite("P", m_pkRoot, 0, 0, 100, 100);
    TestObject* pkChild = new TestObject("C", pkPanel, 0, 0, 10, 10);
    pkChild->SetLayouter(new LogLayouter(kLog, "child"));
    pkPanel->SetLayouter(new LogLayouter(kLog, "parentbound", true));
    // Setting a layouter calls InitLayouter at once with value 4.
    EXPECT_EQ((Strings{"child init 4", "parentbound init 4"}), kLog);
    kLog.clear();

    pkChild->SetRelXPos(1);
    pkChild->SetRelYPos(1);
    pkChild->SetWidth(11);
    pkChild->SetHeight(11);
    pkChild->SetHeight(11);
    // The composite's own layouter follows its parent and stays; the children's run.
    pkPanel->SetWidth(50);
    pkPanel->SetRelXPos(5);
    // Trace: the child's x, y, width and height give init 2, 3, 0 and 1, the repeated height
    // adding nothing; the panel's width gives its own init 0 and the child's layout 0; the panel's
    // x gives its init 2 and no child layout.
    EXPECT_EQ((Strings{"child init 2", "child init 3", "child init 0", "child init 1", "parentbound init 0",
                       "child layout 0", "parentbound init 2"}),
              kLog);
    kLog.clear();

    // Replacing deletes the old layouter; taking another object's detaches it there.
    LogLayouter* pkShared = new LogLayouter(kLog, "shared");
    pkChild->SetLayouter(pkShared);
    pkPanel->SetLayouter(pkShared);
    // Taking the child's layouter leaves the child with none, and the layouter now names the
    // panel.
    EXPECT_EQ(nullptr, pkChild->GetLayouter());
    EXPECT_EQ(pkShared, pkPanel->GetLayouter());
    EXPECT_EQ(pkPanel, pkShared->GetAssociatedObject());
    // The child's first layouter is deleted when replaced, and the panel's when shared takes its
    // place.
    EXPECT_EQ((Strings{"shared init 4", "child deleted", "shared init 4", "parentbound deleted"}), kLog);
    kLog.clear();
    delete pkPanel;
    // Deleting the panel runs the shared layouter once more, then deletes it with the panel.
    EXPECT_EQ((Strings{"shared layout 4", "shared deleted"}), kLog);
}

// Each child added lays out every child that has a layouter, in logical order,
// whichever way the layouters came and went: set before or after the child
// joined, replaced, removed, or gone with their child.
TEST_F(GUIObjectTest, AddingAChildLaysOutEveryChildWithALayouterInOrder)
{
    Strings kLog;
    TestComposite* pkPanel = new TestComposite("P", m_pkRoot, 0, 0, 100, 100);
    // Each child starts detached, gets its layouter, if any, before it joins, and is added last.
    auto Child = [&](const char* pcLayouter) {
        TestObject* pkChild = new TestObject("C", nullptr, 0, 0, 10, 10);
        if (pcLayouter)
            pkChild->SetLayouter(new LogLayouter(kLog, pcLayouter));
        pkPanel->AddObject(pkChild);
        return pkChild;
    };
    Child("a");
    TestObject* pkPlain = Child(nullptr);
    TestObject* pkB = Child("b");
    kLog.clear();
    Child(nullptr);
    // The plain children have no layouter to run; a and b run in logical order.
    EXPECT_EQ((Strings{"a layout 4", "b layout 4"}), kLog);

    // A layouter set on a child already in the composite takes its logical place.
    pkPlain->SetLayouter(new LogLayouter(kLog, "late"));
    kLog.clear();
    Child(nullptr);
    EXPECT_EQ((Strings{"a layout 4", "late layout 4", "b layout 4"}), kLog);

    // A child that leaves, and a layouter that goes, are laid out no more.
    pkPanel->RemoveObject(pkPlain);
    kLog.clear();
    Child(nullptr);
    EXPECT_EQ((Strings{"a layout 4", "b layout 4"}), kLog);
    pkB->SetLayouter(nullptr);
    kLog.clear();
    Child("c");
    // c logs its init when set while still detached, then the layout entries shown; b, whose
    // layouter was removed, takes no part.
    EXPECT_EQ((Strings{"c init 4", "c layout 4", "c layout 4", "a layout 4", "c layout 4"}), kLog);
    // No longer in the panel, the plain child is deleted by hand.
    delete pkPlain;
    kLog.clear();
    pkPanel->SetWidth(60);
    // A width change runs each remaining layouter with value 0, in logical order.
    EXPECT_EQ((Strings{"a layout 0", "c layout 0"}), kLog);
    // The layouters log into kLog until they go.
    delete pkPanel;
}

namespace
{
// The order of the destructor's steps, seen from the behaviour and the root.
struct Probe
{
    // Set after the object is built; the probe exists first because the behaviour and root log
    // into it.
    CGUIObject* pkObject = nullptr;
    CSafeGUIObjectPtr* pkSafe = nullptr;
    Strings kLog;

    // Builds a suffix naming which references still point at the probed object when called: focus,
    // safe pointer, parent.
    std::string State() const
    {
        std::string kState;
        kState += Handler().GetFocussedObject() == pkObject ? " focussed" : "";
        kState += pkSafe->Get() ? " safe" : "";
        kState += pkObject->GetParent() ? " parented" : "";
        return kState;
    }
};

class ProbeBehaviour : public CGUIBehaviourDecorator
{
public:
    explicit ProbeBehaviour(Probe& kProbe) : m_kProbe(kProbe) {}
    virtual ~ProbeBehaviour() { m_kProbe.kLog.push_back("behaviour deleted"); }
    // Logs the state at the moment the behaviour hears of the deletion.
    virtual void OnDelete() { m_kProbe.kLog.push_back("OnDelete" + m_kProbe.State()); }
    Probe& m_kProbe;
};

class ProbeRoot : public CGUI
{
public:
    ProbeRoot(Probe& kProbe) : CGUI(0, 0, 800, 480), m_kProbe(kProbe) {}
    // Only the probed object is logged, so deleting the panel and its subtree later adds nothing.
    virtual void NotifyOfDestruction(const CGUIObject* pkObject)
    {
        if (pkObject == m_kProbe.pkObject)
            m_kProbe.kLog.push_back("root notified" + m_kProbe.State());
    }
    Probe& m_kProbe;
};
}  // namespace

TEST(GUIObjectLifetime, DestructorClearsEveryReferenceInOrder)
{
    // The recording wrapper is created before the root and deleted through CGfxWrap at the end.
    RecordingGfxWrap* pkGfx = new RecordingGfxWrap();
    Probe kProbe;
    ProbeRoot* pkRoot = new ProbeRoot(kProbe);
    TestComposite* pkPanel = new TestComposite("P", pkRoot, 0, 0, 100, 100);
    TestObject* pkObject = new TestObject("O", pkPanel, 10, 10, 10, 10);
    TestObject* pkSibling = new TestObject("S", pkPanel, 50, 10, 10, 10);
    CSafeGUIObjectPtr kSafe(pkObject);
    CSafeGUIObjectPtr kSafeSibling(pkSibling);
    kProbe.pkObject = pkObject;
    kProbe.pkSafe = &kSafe;
    pkObject->SetBehaviour(new ProbeBehaviour(kProbe));
    ASSERT_TRUE(pkObject->RequestFocus());
    CGUIEventHandler& kHandler = Handler();
    kHandler.SetHighlightedObject(pkObject);
    CGUITimer& kTimer = CGUIComponentManager::GetInstance().GetTimer();
    // Registers the object with the timer so that the deletion can be seen to remove it.
    kTimer.AddAnimationCallback(20, pkObject);
    pkGfx->ClearRecords();
    // Commits the geometry so that deleting the object queues its committed rectangle.
    pkGfx->RedrawGUI();

    delete pkObject;
    // Order traced: the behaviour hears first, with focus, safe pointer and parent intact; the
    // root is told once focus is gone but safe pointer and parent remain; the behaviour is deleted
    // last.
    EXPECT_EQ((Strings{"OnDelete focussed safe parented", "root notified safe parented", "behaviour deleted"}),
              kProbe.kLog);
    EXPECT_EQ(nullptr, kSafe.Get());
    // Safe pointers to other objects are untouched.
    EXPECT_EQ(pkSibling, kSafeSibling.Get());
    EXPECT_EQ(nullptr, kHandler.GetHighlightedObject());
    EXPECT_EQ(nullptr, kHandler.GetFocussedObject());
    EXPECT_FALSE(kTimer.IsAnimating(pkObject));
    EXPECT_EQ(1u, pkPanel->GetNumberOfChildren());
    EXPECT_EQ(1u, pkPanel->GetDrawingOrder().GetQuantity());
    // The deleted object's committed rectangle 10,10,20,20 is queued.
    EXPECT_EQ((Strings{"10,10,20,20"}), pkGfx->Pending());

    // Deleting a composite deletes its subtree.
    TestObject* pkGrandChild = new TestObject("G", new TestComposite("I", pkPanel, 0, 0, 50, 50), 0, 0, 5, 5);
    CSafeGUIObjectPtr kSafeGrandChild(pkGrandChild);
    delete pkPanel;
    EXPECT_EQ(nullptr, kSafeSibling.Get());
    EXPECT_EQ(nullptr, kSafeGrandChild.Get());
    EXPECT_EQ(0u, pkRoot->GetNumberOfChildren());

    delete pkRoot;
    // Deleting the root clears its static instance pointer.
    EXPECT_EQ(nullptr, CGUI::ms_pkInstance);
    CGfxWrap::DeleteInstance();
}

TEST(GUIObjectLifetime, SecondRootIsRefused)
{
    CGUI* pkRoot = new CGUI(0, 0, 10, 10);
    testing::internal::CaptureStdout();
    EXPECT_THROW(new CGUI(0, 0, 10, 10), CGUIException);
    // The message reaches standard output before the exception.
    EXPECT_EQ("ERROR: Trying to create a second instance of CGUI!\n", testing::internal::GetCapturedStdout());
    // The refused construction leaves the first root as the instance.
    EXPECT_EQ(pkRoot, CGUI::ms_pkInstance);
    delete pkRoot;
}

TEST_F(GUIObjectTest, SnapshotsRenderIntoThePlaneOffTheScreen)
{
    TestComposite* pkPanel = new TestComposite("P", m_pkRoot, 100, 100, 50, 40);
    new TestObject("C", pkPanel, 10, 10, 10, 10);
    // The panel is invisible, so it is drawn only into the plane.
    pkPanel->SetInvisible(true);
    Redraw();
    m_pkGfx->ClearRecords();

    // The plane is cleared with the given colour first, as the log's "clear 00000000" entry shows.
    pkPanel->CreateSnapshot(0x00000000u);
    EXPECT_EQ(1u, pkPanel->GetBitmapPlaneID());
    // Drawn at the plane's origin into the whole plane, then hidden again.
    ASSERT_EQ((Strings{"plane 1 clear 00000000", "P", "C", "/P"}), m_pkGfx->Names());
    // Drawn at the plane's origin: the panel's clip is its own 50 by 40, and the child keeps its
    // 10,10 offset.
    EXPECT_EQ("0,0,50,40", RectText(m_pkGfx->m_kCalls[1].kClip));
    EXPECT_EQ("10,10,20,20", RectText(m_pkGfx->m_kCalls[2].kClip));
    EXPECT_TRUE(pkPanel->IsInvisible());
    EXPECT_EQ(0u, m_pkGfx->GetCurrentTargetPlaneID());
    EXPECT_EQ("100,100,150,140", RectText(pkPanel->GetAbsRect()));
    // The panel's committed screen place is unchanged and queued for repaint.
    EXPECT_EQ((Strings{"100,100,150,140"}), m_pkGfx->Pending());

    // With snapshot drawing on, the plane stands for the whole subtree.
    pkPanel->SetInvisible(false);
    pkPanel->EnableSnapshotDrawing();
    pkPanel->SetAlpha(128);
    Redraw();
    // One plane draw replaces the panel's and child's own draw calls.
    EXPECT_EQ((Strings{"plane 1 draw"}), m_pkGfx->Names());
    // The expected colour puts the alpha in the top byte with the lower three bytes all set.
    const unsigned int uiAlpha = static_cast<unsigned int>(128 / 255.0f * 255.0f);
    EXPECT_EQ((uiAlpha << 24) | 0xFFFFFFu, m_pkGfx->m_kColors.back());

    pkPanel->DisableSnapshotDrawing(false);
    // Disabling with false keeps the plane, and enabling again reuses plane 1.
    EXPECT_EQ(1u, pkPanel->GetBitmapPlaneID());
    pkPanel->EnableSnapshotDrawing();
    EXPECT_EQ(1u, pkPanel->GetBitmapPlaneID());
    pkPanel->DisableSnapshotDrawing(true);
    // Disabling with true frees the plane, leaving ID 0.
    EXPECT_EQ(0u, pkPanel->GetBitmapPlaneID());
    testing::internal::CaptureStdout();
    m_pkGfx->GetBitmapPlane(1);
    // Asking for the freed plane prints a message.
    EXPECT_NE("", testing::internal::GetCapturedStdout());
}
