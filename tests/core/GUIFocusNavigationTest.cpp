#include "core/GUIEventHandler.h"
#include "core/GUIKeyboardEvent.h"
#include "tests/support/TestTree.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
CGUIEventHandler& Handler()
{
    return CGUIComponentManager::GetInstance().GetEventHandler();
}

std::string NameOf(const CGUIObject* pkObject)
{
    if (const TestObject* pkLeaf = dynamic_cast<const TestObject*>(pkObject))
        return pkLeaf->m_kName;
    if (const TestComposite* pkComposite = dynamic_cast<const TestComposite*>(pkObject))
        return pkComposite->m_kName;
    return pkObject ? "?" : "none";
}

std::string Focussed()
{
    return NameOf(Handler().GetFocussedObject());
}

// Keeps the focus against the first uiRefusals requests of other objects.
class Holder : public TestObject
{
public:
    using TestObject::TestObject;
    virtual bool ClaimFocus() { return m_uiRefusals > 0 && m_uiRefusals-- > 0; }
    unsigned int m_uiRefusals = 0;
};
}  // namespace

class TabOrderTest : public TreeTest
{
};

TEST_F(TabOrderTest, LeavesInLogicalOrderInsideFocusContainersAndAroundTheRoot)
{
    // root: A, F (a focus container: F1, F2 grayed out, F3), G (G1), Z.
    TestObject* pkA = new TestObject("A", m_pkRoot, 0, 0, 10, 10);
    TestComposite* pkF = new TestComposite("F", m_pkRoot, 100, 0, 300, 100);
    pkF->SetFocusContainer(true);
    new TestObject("F1", pkF, 0, 0, 10, 10);
    new TestObject("F2", pkF, 20, 0, 10, 10);
    pkF->GetChild(1)->SetGrayedOut(true);
    new TestObject("F3", pkF, 40, 0, 10, 10);
    TestComposite* pkG = new TestComposite("G", m_pkRoot, 0, 200, 100, 100);
    new TestObject("G1", pkG, 0, 0, 10, 10);
    new TestObject("Z", m_pkRoot, 0, 400, 10, 10);

    struct Case
    {
        const char* pcStart;
        bool bForward;
        const char* pcExpected;
        bool bMoved;
    } akCases[] = {
        {"A", true, "F1", true},    // a container entered from outside is passed through
        {"F1", true, "F3", true},   // the grayed-out F2 is skipped
        {"F3", true, "F3", false},  // the container ends the traversal
        {"G1", true, "Z", true},
        {"Z", true, "A", true},  // the root wraps around
        {"A", false, "Z", true},
        {"Z", false, "G1", true},
        {"G1", false, "F3", true},
        {"F3", false, "F1", true},
        {"F1", false, "F1", false},
    };
    for (const Case& kCase : akCases)
    {
        SCOPED_TRACE(std::string(kCase.pcStart) + (kCase.bForward ? " forward" : " backward"));
        CGUIObject* pkStart = nullptr;
        for (CGUIObject* pkObject : {static_cast<CGUIObject*>(pkA), pkF->GetChild(0), pkF->GetChild(2),
                                     pkG->GetChild(0), m_pkRoot->GetChild(3)})
        {
            if (NameOf(pkObject) == kCase.pcStart)
                pkStart = pkObject;
        }
        ASSERT_TRUE(pkStart && pkStart->RequestFocus());
        const bool bMoved =
            kCase.bForward ? pkStart->FocusNext(nullptr, false) : pkStart->FocusPrevious(nullptr, false);
        EXPECT_EQ(kCase.bMoved, bMoved);
        EXPECT_EQ(kCase.pcExpected, Focussed());
    }

    // A focussable container is offered the focus after its last child, and
    // from there the traversal goes round inside it.
    pkF->SetFocussable(true);
    ASSERT_TRUE(pkF->GetChild(2)->RequestFocus());
    EXPECT_TRUE(pkF->GetChild(2)->FocusNext(nullptr, false));
    EXPECT_EQ("F", Focussed());
    EXPECT_TRUE(pkF->FocusNext(nullptr, false));
    EXPECT_EQ("F1", Focussed());

    // Only the focused object starts a traversal; without any focus the first
    // focussable object takes it.
    EXPECT_FALSE(pkA->FocusNext(nullptr, false));
    Handler().FocusLost();
    EXPECT_TRUE(pkG->GetChild(0)->FocusNext(nullptr, false));
    EXPECT_EQ("A", Focussed());
}

TEST_F(TabOrderTest, ASingleFocussableObjectKeepsTheFocus)
{
    TestObject* pkX = new TestObject("X", m_pkRoot, 0, 0, 10, 10);
    new TestObject("Y", m_pkRoot, 20, 0, 10, 10);
    m_pkRoot->GetChild(1)->SetFocussable(false);
    TestComposite* pkW = new TestComposite("W", m_pkRoot, 40, 0, 10, 10);
    new TestObject("W1", pkW, 0, 0, 5, 5);
    pkW->SetFocussable(false, false);
    ASSERT_TRUE(pkX->RequestFocus());
    for (bool bForward : {true, false})
    {
        EXPECT_FALSE(bForward ? pkX->FocusNext(nullptr, false) : pkX->FocusPrevious(nullptr, false));
        EXPECT_EQ("X", Focussed());
    }
}

class FourWayTest : public TreeTest
{
protected:
    // A 20 x 20 object centred at (x, y).
    TestObject* At(const char* pcName, float fX, float fY, ObjectHandle_t uiID = 0,
                   CGUICompositeObject* pkParent = nullptr)
    {
        CGUICompositeObject* pkOwner = pkParent ? pkParent : m_pkRoot;
        return new TestObject(pcName, pkOwner, fX - 10 - pkOwner->GetAbsXPos(), fY - 10 - pkOwner->GetAbsYPos(),
                              20, 20, uiID);
    }
    // Focuses the object, commits the tree and moves the focus.
    std::string Move(CGUIObject* pkFrom, CGUIObject::FourWayFocus_t eDirection)
    {
        Redraw();
        EXPECT_TRUE(pkFrom->RequestFocus());
        m_pkRoot->FourWayFocusNext(eDirection);
        return Focussed();
    }
};

TEST_F(FourWayTest, NearestObjectInTheDirectionsSector)
{
    Holder* pkO = new Holder("O", m_pkRoot, 90, 90, 20, 20);
    At("L", 50, 50);
    At("U", 150, 50);
    At("R", 150, 150);
    At("D", 50, 150);
    At("far", 10, 100);
    struct Case
    {
        CGUIObject::FourWayFocus_t eDirection;
        const char* pcExpected;
    } akCases[] = {
        {CGUIObject::FOURWAY_LEFT, "L"},
        {CGUIObject::FOURWAY_UP, "U"},
        {CGUIObject::FOURWAY_RIGHT, "R"},
        {CGUIObject::FOURWAY_DOWN, "D"},
    };
    for (const Case& kCase : akCases)
    {
        SCOPED_TRACE(kCase.pcExpected);
        EXPECT_EQ(kCase.pcExpected, Move(pkO, kCase.eDirection));
    }

    // Of two candidates at the same distance the later one wins; one that is
    // refused (the holder keeps the focus against it) gives way to the next
    // nearest.
    At("L2", 30, 110);  // offset (-70, -10): as near as L, and later
    EXPECT_EQ("L2", Move(pkO, CGUIObject::FOURWAY_LEFT));
    pkO->m_uiRefusals = 2;
    EXPECT_EQ("far", Move(pkO, CGUIObject::FOURWAY_LEFT));
    pkO->m_uiRefusals = 100;
    EXPECT_EQ("O", Move(pkO, CGUIObject::FOURWAY_LEFT));
    pkO->m_uiRefusals = 0;

    // The arrow keys move the same way.
    Redraw();
    ASSERT_TRUE(pkO->RequestFocus());
    CGUIKeyboardEvent kUp(EVENT_KEY_DOWN, 0, KEYID_UP, 0);
    Handler().HandleEvent(&kUp);
    EXPECT_EQ("U", Focussed());
}

TEST_F(FourWayTest, NeighbourIDsFirstAndTheNearestFocusContainerBoundsTheSearch)
{
    TestObject* pkO = At("O", 100, 100, 1);
    At("L", 50, 100, 2);
    TestObject* pkN1 = At("N1", 300, 300, 3);
    TestObject* pkN2 = At("N2", 400, 300, 4);

    struct Case
    {
        const char* pcName;
        ObjectHandle_t uiOLeft, uiN1Left, uiN2Left;
        bool bN1Focussable, bN2Focussable;
        const char* pcExpected;
    } akCases[] = {
        {"the neighbour wins over the nearer object", 3, 0, 0, true, true, "N1"},
        {"a refusing neighbour passes on to its own", 3, 4, 0, false, true, "N2"},
        {"a loop of refusing neighbours falls back to the sector search", 3, 4, 3, false, false, "L"},
        {"a chain back to the focused object ends the move", 3, 1, 0, false, true, "O"},
        {"an ID without object falls back to the sector search", 99, 0, 0, true, true, "L"},
    };
    for (const Case& kCase : akCases)
    {
        SCOPED_TRACE(kCase.pcName);
        pkO->SetNeighbors(0, kCase.uiOLeft, 0, 0);
        pkN1->SetNeighbors(0, kCase.uiN1Left, 0, 0);
        pkN2->SetNeighbors(0, kCase.uiN2Left, 0, 0);
        pkN1->SetFocussable(kCase.bN1Focussable);
        pkN2->SetFocussable(kCase.bN2Focussable);
        EXPECT_EQ(kCase.pcExpected, Move(pkO, CGUIObject::FOURWAY_LEFT));
    }
    pkO->SetNeighbors(0, 0, 0, 0);

    // Inside a focus container the search looks there first, even when an
    // object outside lies nearer.
    TestComposite* pkK = new TestComposite("K", m_pkRoot, 0, 200, 800, 200);
    pkK->SetFocusContainer(true);
    TestObject* pkInner = At("K1", 400, 300, 0, pkK);
    At("K2", 100, 300, 0, pkK);
    At("outside", 380, 300);
    EXPECT_EQ("K2", Move(pkInner, CGUIObject::FOURWAY_LEFT));
}
