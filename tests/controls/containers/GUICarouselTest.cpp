#include "Include/Core/Control/GUICarousel.h"

#include "core/GUIEventHandler.h"
#include "resources/DataPoolConnector.h"
#include "tests/support/ContainerRecords.h"
#include "tests/support/HeapBudgetGuard.h"
#include "tests/support/LogLines.h"
#include "tests/support/ScrollFixture.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{
// A 200 x 100 carousel at (100, 100) on the recording wrappers, the test clock and
// the real event handler; its children are 40 x 20 objects.
class CarouselTest : public ScrollFixture
{
protected:
    void Make(unsigned int uiChildren)
    {
        m_pkCarousel = new CGUICarousel(m_pkRoot, 100, 100, 200, 100);
        for (unsigned int ui = 0; ui < uiChildren; ++ui)
            new CGUIObject(m_pkCarousel, 0, 0, 40, 20, 600 + ui);
        Commit();
    }
    bool Turning() const { return CGUIComponentManager::GetInstance().GetTimer().IsAnimating(m_pkCarousel); }
    // Timer steps of 20 ms until the ring rests, at most uiMost; the rotations seen.
    std::vector<float> Settle(unsigned int uiMost = 400)
    {
        std::vector<float> vSeen;
        for (unsigned int ui = 0; ui < uiMost && Turning(); ++ui)
        {
            Pass(20);
            vSeen.push_back(m_pkCarousel->GetRotation());
        }
        return vSeen;
    }
    std::string Visible() const
    {
        std::string kShown;
        for (unsigned int ui = 0; ui < m_pkCarousel->GetNumberOfChildren(); ++ui)
            if (!m_pkCarousel->GetChild(ui)->IsInvisible())
                kShown += std::to_string(ui);
        return kShown;
    }
    static CGUIObject* Focussed() { return CGUIComponentManager::GetInstance().GetEventHandler().GetFocussedObject(); }

    CGUICarousel* m_pkCarousel = nullptr;
};
}  // namespace

// SetValue turns the short way: the rotation jumps by whole turns first, then
// eases monotonically to within 0.1 degree of the target, and the observers hear
// the value given.
TEST_F(CarouselTest, SetValueTurnsTheShortWay)
{
    Make(3);
    ValueRecorder kObserver;
    m_pkCarousel->GetDataPoolConnector()->AddObserver(&kObserver);
    EXPECT_EQ(120.0f, m_pkCarousel->GetAngleStep());
    m_pkCarousel->SetValue(CGUIValue(2));
    EXPECT_EQ(-240.0f, m_pkCarousel->GetTargetRotation());
    EXPECT_EQ(-360.0f, m_pkCarousel->GetRotation());
    EXPECT_EQ(2, m_pkCarousel->GetSelectedItemIndex());
    EXPECT_EQ(m_pkCarousel->GetChild(2), Focussed());
    const std::vector<float> vSeen = Settle();
    ASSERT_FALSE(vSeen.empty());
    EXPECT_FALSE(Turning());
    for (size_t ui = 1; ui < vSeen.size(); ++ui)
        EXPECT_GE(vSeen[ui], vSeen[ui - 1]);
    EXPECT_LT(std::fabs(vSeen.back() + 240.0f), 0.1f);
    EXPECT_NE(-240.0f, vSeen.back());
    // Selection first (int 2), then the value as given.
    EXPECT_EQ((std::vector<int>{2, 2}), kObserver.m_vValues);
}

// With the ring seen edge-on (tilt 90) and perspective 0.5 the front child is
// scaled by 1.5 and drawn last; with tilt 0 every child keeps its size.
TEST_F(CarouselTest, ArrangementPlacesScalesAndStacks)
{
    Make(3);
    m_pkCarousel->SetTiltDegrees(90.0f);
    m_pkCarousel->ArrangeChildren();
    const struct
    {
        float fX, fY, fW, fH;
    } ckEdgeOn[] = {{70.0f, 35.0f, 60.0f, 30.0f}, {128.30f, 42.5f, 30.0f, 15.0f}, {41.70f, 42.5f, 30.0f, 15.0f}};
    for (unsigned int ui = 0; ui < 3; ++ui)
    {
        SCOPED_TRACE(ui);
        const CGUIObject* pkChild = m_pkCarousel->GetChild(ui);
        EXPECT_NEAR(ckEdgeOn[ui].fX, pkChild->GetRelXPos(), 0.01f);
        EXPECT_NEAR(ckEdgeOn[ui].fY, pkChild->GetRelYPos(), 0.01f);
        EXPECT_NEAR(ckEdgeOn[ui].fW, pkChild->GetWidth(), 0.01f);
        EXPECT_NEAR(ckEdgeOn[ui].fH, pkChild->GetHeight(), 0.01f);
    }
    // Equal depths keep their logical order; the front child comes last.
    std::vector<ObjectHandle_t> vOrder;
    for (ListNode<CGUIObject*>* pkNode = m_pkCarousel->GetDrawingOrder().GetFirstNode(); pkNode; pkNode = pkNode->pNext)
        vOrder.push_back(pkNode->value->GetID());
    EXPECT_EQ((std::vector<ObjectHandle_t>{601, 602, 600}), vOrder);

    m_pkCarousel->SetTiltDegrees(0.0f);
    m_pkCarousel->SetVertical(true);
    m_pkCarousel->ArrangeChildren();
    const CGUIObject* pkFront = m_pkCarousel->GetChild(0);
    EXPECT_EQ(40.0f, pkFront->GetWidth());
    EXPECT_EQ(20.0f, pkFront->GetHeight());
    // Vertical: the cosine goes across, the sine down.
    EXPECT_NEAR(100.0f + 50.0f - 20.0f, pkFront->GetRelXPos(), 0.01f);
    EXPECT_NEAR(50.0f - 10.0f, pkFront->GetRelYPos(), 0.01f);
}

// Flow mode shows the children at most NumberOfEntries / 4 + 1 from the selection.
TEST_F(CarouselTest, FlowModeHidesFarChildren)
{
    const struct
    {
        unsigned int uiSelected;
        const char* pcShown;
    } ckCases[] = {{5, "2345678"}, {0, "0123"}, {9, "6789"}};
    for (const auto& c : ckCases)
    {
        SCOPED_TRACE(c.uiSelected);
        Make(10);
        m_pkCarousel->SetFlowMode(true, 8);
        m_pkCarousel->SetSelectedObject(m_pkCarousel->GetChild(c.uiSelected));
        m_pkCarousel->ArrangeChildren();
        EXPECT_EQ(45.0f, m_pkCarousel->GetAngleStep());
        EXPECT_EQ(c.pcShown, Visible());
        delete m_pkCarousel;
    }
}

// A drag through the event handler turns the ring with the finger (a Radius of
// movement is 90 degrees) and selects and focusses the front child; the release
// coasts and snaps that child exactly to the front.
TEST_F(CarouselTest, DragSelectsTheFrontChildAndTheReleaseSnaps)
{
    Make(4);
    ValueRecorder kObserver;
    m_pkCarousel->GetDataPoolConnector()->AddObserver(&kObserver);
    Pointer(EVENT_LEFT_BUTTON_DOWN, 150, 150);
    for (int iX = 140; iX >= 100; iX -= 10)
        Pointer(EVENT_POINTER_MOVE, iX, 150);
    // Five moves of -10: -45 degrees each way round, child 1 (at 90) nearest the front.
    EXPECT_EQ(-90.0f, m_pkCarousel->GetRotation());
    EXPECT_EQ(1, m_pkCarousel->GetSelectedItemIndex());
    EXPECT_EQ(m_pkCarousel->GetChild(1), Focussed());
    EXPECT_TRUE(m_pkCarousel->IsDragging());
    Pointer(EVENT_LEFT_BUTTON_UP, 100, 150);
    EXPECT_TRUE(m_pkCarousel->IsSnapPending());
    Settle();
    EXPECT_FALSE(Turning());
    EXPECT_FALSE(m_pkCarousel->IsSnapPending());
    EXPECT_EQ(1, m_pkCarousel->GetSelectedItemIndex());
    EXPECT_LT(std::fabs(m_pkCarousel->GetRotation() + 90.0f), 0.1f);
    EXPECT_EQ((std::vector<int>{1}), kObserver.m_vValues);

    // A tap without movement snaps to the front child as it stands.
    m_pkCarousel->SetRotation(-100.0f);
    Tap(150, 150);
    EXPECT_TRUE(Turning());
    Settle();
    EXPECT_EQ(1, m_pkCarousel->GetSelectedItemIndex());
    EXPECT_LT(std::fabs(m_pkCarousel->GetRotation() + 90.0f), 0.1f);
}

// Keys turn only when RotateByCursorKeys is on, on the carousel's own axis; the
// normal mode wraps at the ends, the flow mode stays.
TEST_F(CarouselTest, KeysIncreaseAndDecrease)
{
    const struct
    {
        bool bKeys, bVertical, bFlow;
        GUIKeyIdentifier_t eKey;
        unsigned int uiFrom;
        bool bHandled;
        int iSelected;
    } ckCases[] = {
        {false, false, false, KEYID_LEFT, 0, false, 0}, {true, false, false, KEYID_LEFT, 0, true, 1},
        {true, false, false, KEYID_RIGHT, 0, true, 2},  {true, false, false, KEYID_UP, 0, false, 0},
        {true, true, false, KEYID_UP, 2, true, 0},      {true, true, false, KEYID_DOWN, 1, true, 0},
        {true, true, false, KEYID_LEFT, 1, false, 1},   {true, false, true, KEYID_LEFT, 2, true, 2},
        {true, false, true, KEYID_RIGHT, 0, true, 0},
    };
    for (const auto& c : ckCases)
    {
        SCOPED_TRACE(std::to_string(c.eKey) + " from " + std::to_string(c.uiFrom));
        Make(3);
        m_pkCarousel->SetRotateByCursorKeys(c.bKeys);
        m_pkCarousel->SetVertical(c.bVertical);
        m_pkCarousel->SetFlowMode(c.bFlow, 3);
        m_pkCarousel->SetSelectedObject(m_pkCarousel->GetChild(c.uiFrom));
        EXPECT_EQ(c.bHandled, m_pkCarousel->DoKeyDown(c.eKey, 0));
        EXPECT_EQ(c.iSelected, m_pkCarousel->GetSelectedItemIndex());
        delete m_pkCarousel;
    }
}

// Removing the selected last child gives it back its stored size and selects
// child 0; only the selected child may take the focus.
TEST_F(CarouselTest, RemovingTheSelectedLastChildResetsTheSelection)
{
    Make(3);
    m_pkCarousel->SetTiltDegrees(90.0f);
    m_pkCarousel->SetSelectedObject(m_pkCarousel->GetChild(2));
    m_pkCarousel->ArrangeChildren();
    CGUIObject* pkLast = m_pkCarousel->GetChild(2);
    EXPECT_NE(40.0f, pkLast->GetWidth());
    m_pkCarousel->RemoveObject(pkLast);
    EXPECT_EQ(40.0f, pkLast->GetWidth());
    EXPECT_EQ(20.0f, pkLast->GetHeight());
    EXPECT_EQ(0, m_pkCarousel->GetSelectedItemIndex());
    EXPECT_TRUE(m_pkCarousel->GetChild(0)->IsFocussable());
    EXPECT_FALSE(m_pkCarousel->GetChild(1)->IsFocussable());
    delete pkLast;
}

// The record: tilt clamped to 0 .. 180 degrees, non-finite values take their
// defaults, the selection turns the ring at once without a notification.
TEST_F(CarouselTest, RecordClampsTheTiltAndTurnsToTheSelection)
{
    const struct
    {
        int iVersion;
        const char* pcTilt;
        const char* pcRadius;
        const char* pcPerspective;
        float fTilt, fRadius, fPerspective;
    } ckCases[] = {
        {4, "200", "80", "0.25", 3.1415927f, 80.0f, 0.25f},
        {3, "-10", "1e39", "-1e39", 0.0f, 50.0f, 0.5f},
        {2, "1e39", "60", "0.75", 0.0f, 60.0f, 0.75f},
        {4, "90", "70", "0.5", 1.5707963f, 70.0f, 0.5f},
    };
    for (const auto& c : ckCases)
    {
        SCOPED_TRACE(c.pcTilt);
        MemoryStreamReader kReader;
        kReader.Add("ClassVersion", c.iVersion);
        const auto Composite = [&] {
            OpenCompositePart(kReader, CGUIRect(0, 0, 200, 100), 3);
            for (int i = 0; i < 3; ++i)
                NContainerRecords::AddPlainObject(kReader, CGUIRect(0, 0, 40, 20), 700 + i);
            CloseChildren(kReader);
        };
        if (c.iVersion >= 4)
        {
            Composite();
            kReader.AddTag("GUICarousel");
        }
        kReader.Add("SelectedItemIndex", 1).Add("RotateByCursorKeys", true).Add("Radius", c.pcRadius);
        kReader.Add("TiltAngle", c.pcTilt).Add("NumberOfEntries", 0).Add("FlowMode", false);
        kReader.Add("PerspectiveFactor", c.pcPerspective);
        if (c.iVersion >= 3)
            kReader.Add("Vertical", false);
        if (c.iVersion >= 4)
            kReader.AddTag("/GUICarousel");
        else
            Composite();
        CGUICarousel* pkCarousel = new CGUICarousel;
        m_pkRoot->AddObject(pkCarousel);
        ValueRecorder kObserver;
        pkCarousel->GetDataPoolConnector()->AddObserver(&kObserver);
        LogLines kLog;
        pkCarousel->ReadFromStream();
        EXPECT_EQ(0u, kReader.GetRemaining());
        EXPECT_TRUE(kLog.m_vLines.empty());
        EXPECT_NEAR(c.fTilt, pkCarousel->GetTilt(), 1e-6f);
        EXPECT_EQ(c.fRadius, pkCarousel->GetRadius());
        EXPECT_EQ(c.fPerspective, pkCarousel->GetPerspectiveFactor());
        EXPECT_EQ(1, pkCarousel->GetSelectedItemIndex());
        EXPECT_EQ(-120.0f, pkCarousel->GetRotation());
        EXPECT_TRUE(pkCarousel->GetChild(1)->IsFocussable());
        EXPECT_FALSE(pkCarousel->GetChild(0)->IsFocussable());
        EXPECT_TRUE(kObserver.m_vValues.empty());
        delete pkCarousel;
    }
}

// A child whose kept size finds no room in the heap is refused with one line, and
// the carousel goes on with the children it has; with room it takes the child.
TEST_F(CarouselTest, AChildWithoutRoomForItsSizeIsRefused)
{
    // Room for 64 kept sizes; the 65th needs twice that.
    Make(64);
    std::unique_ptr<CGUIObject> pkChild(new CGUIObject(nullptr, 0, 0, 40, 20, 700));
    LogLines kLog;
    kLog.m_vLines.reserve(2);
    bool bAdded = true;
    {
        HeapBudgetGuard kBudget;
        HostHeap_SetBudget(HostHeap_GetBudget() - xPortGetFreeHeapSize() + 2048);
        bAdded = m_pkCarousel->AddObject(pkChild.get());
    }
    EXPECT_FALSE(bAdded);
    EXPECT_EQ(nullptr, pkChild->GetParent());
    EXPECT_EQ(64u, m_pkCarousel->GetNumberOfChildren());
    EXPECT_EQ((std::vector<std::string>{"ERROR: CGUICarousel::AddObject: The child of ID 700 does not fit into the "
                                        "free memory; it is refused.\n"}),
              kLog.m_vLines);
    ASSERT_TRUE(m_pkCarousel->AddObject(pkChild.get()));
    pkChild.release();
    EXPECT_EQ(65u, m_pkCarousel->GetNumberOfChildren());
    EXPECT_EQ(40.0f, m_pkCarousel->GetChild(64)->GetWidth());
}
