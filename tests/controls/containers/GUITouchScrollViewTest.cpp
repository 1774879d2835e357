#include "Include/Core/Control/GUITouchScrollView.h"

#include "Include/Core/Control/GUIScrollBar.h"
#include "tests/support/LogLines.h"
#include "tests/support/ScrollFixture.h"

#include <cmath>
#include <string>
#include <vector>

namespace
{
// A 200 x 100 view at (100, 100) scrolling vertically, with ten focussable items
// of 150 x 40 one below the other: the range is 0 .. 300. Snapping puts an item's
// centre 50 pixels below the view's top.
class TouchScrollViewTest : public ScrollFixture
{
protected:
    void SetUp() override
    {
        ScrollFixture::SetUp();
        m_pkView = new CGUITouchScrollView(m_pkRoot, 100, 100, 200, 100);
        for (int i = 0; i < 10; ++i)
        {
            CGUIObject* pkItem = new CGUIObject(m_pkView, 0, 40.0f * i, 150, 40, 500 + i);
            pkItem->SetFocussable(true);
        }
        m_pkView->SetTargetDirection(CGUITouchScrollView::AXES_VERTICAL);
        m_pkView->SetKineticScrolling(false, true);
        Commit();
    }

    CGUIScrollBar& Bar() const { return *m_pkView->GetVerticalScrollBar(); }
    int Value() const { return ScrollFixture::Value(&Bar()); }
    bool Moving() const { return CGUIComponentManager::GetInstance().GetTimer().IsAnimating(m_pkView); }
    static CGUIObject* Focussed() { return CGUIComponentManager::GetInstance().GetEventHandler().GetFocussedObject(); }

    // A press on the content, moves by the offsets, each uiStep ms after the one
    // before, and the release uiRelease ms after the last move.
    void Swipe(const std::vector<int>& kMoves, unsigned int uiStep, unsigned int uiRelease)
    {
        Commit();
        int iY = 150;
        Pointer(EVENT_LEFT_BUTTON_DOWN, 150, iY);
        for (int iMove : kMoves)
        {
            m_kClock.Advance(uiStep);
            iY += iMove;
            Pointer(EVENT_POINTER_MOVE, 150, iY);
        }
        m_kClock.Advance(uiRelease);
        Pointer(EVENT_LEFT_BUTTON_UP, 150, iY);
    }

    // Ticks of 25 ms until the motion ends, at most uiMost; their count.
    unsigned int Settle(unsigned int uiMost = 200)
    {
        unsigned int uiTicks = 0;
        while (Moving() && uiTicks < uiMost)
        {
            Pass(25);
            ++uiTicks;
        }
        return uiTicks;
    }

    CGUITouchScrollView* m_pkView = nullptr;
};
}  // namespace

// The velocity is the finger's motion per 20 ms against the scroll direction,
// averaged with the estimate before; the value follows the finger on the active
// axis only.
TEST_F(TouchScrollViewTest, DragMovesAndEstimatesTheVelocity)
{
    const struct
    {
        unsigned char ubAxes;
        unsigned int uiAfter;
        std::vector<int> kMoves;
        int iValue;
        float fVelocity;
    } ckCases[] = {
        {2, 20, {10}, 40, -5.0f},
        {2, 40, {10}, 40, -2.5f},
        {2, 10, {-6}, 56, 6.0f},
        {2, 20, {-10, -10}, 70, 7.5f},
        {2, 0, {10}, 40, 0.0f},
        {1, 20, {10}, 50, 0.0f},
        {0, 20, {10}, 50, 0.0f},
    };
    for (const auto& c : ckCases)
    {
        SCOPED_TRACE(c.uiAfter * 100 + c.ubAxes);
        m_pkView->SetTargetDirection(c.ubAxes);
        Bar().SetValue(CGUIValue(50));
        Commit();
        Pointer(EVENT_LEFT_BUTTON_DOWN, 150, 150);
        int iY = 150;
        for (int iMove : c.kMoves)
        {
            m_kClock.Advance(c.uiAfter);
            iY += iMove;
            Pointer(EVENT_POINTER_MOVE, 150, iY);
        }
        EXPECT_EQ(c.iValue, Value());
        EXPECT_FLOAT_EQ(c.fVelocity, m_pkView->GetVelocityY());
        EXPECT_EQ(0.0f, m_pkView->GetVelocityX());
        Pointer(EVENT_LEFT_BUTTON_UP, 150, iY);
        Settle();
        EXPECT_FALSE(m_pkView->IsDragging());
    }
}

// A release goes on moving only on a kinetic axis and only when the finger moved
// within the last 200 ms.
TEST_F(TouchScrollViewTest, KineticReleaseOnlyAfterRecentMotion)
{
    const struct
    {
        bool bKinetic;
        unsigned int uiStill;
        bool bMoving;
    } ckCases[] = {{true, 0, true}, {true, 200, true}, {true, 201, false}, {false, 0, false}};
    for (const auto& c : ckCases)
    {
        SCOPED_TRACE(c.uiStill);
        m_pkView->SetKineticScrolling(false, c.bKinetic);
        Bar().SetValue(CGUIValue(0));
        Swipe({-20}, 20, c.uiStill);
        EXPECT_EQ(c.bMoving, Moving());
        const int iReleased = Value();
        Pass(100);
        EXPECT_EQ(c.bMoving, Value() > iReleased);
        Settle();
    }
}

// A kinetic motion slows down along the easing curve; at the end of the range it
// stops, or turns back by the bounce factor, and it ends after the easing's
// duration.
TEST_F(TouchScrollViewTest, KineticMotionBouncesAtTheEnd)
{
    const struct
    {
        float fBounce;
        std::vector<int> kValues;  // after each of the first four ticks
    } ckCases[] = {
        {0.0f, {299, 299, 299, 299}},
        {0.5f, {299, 295, 291, 287}},
        {1.0f, {299, 290, 281, 272}},
    };
    for (const auto& c : ckCases)
    {
        SCOPED_TRACE(c.fBounce);
        m_pkView->SetBounceBackFactor(c.fBounce);
        Bar().SetValue(CGUIValue(270));
        // 20 pixels up in 20 ms: 10 pixels per 20 ms.
        Swipe({-20}, 20, 0);
        ASSERT_EQ(290, Value());
        std::vector<int> kValues;
        for (int i = 0; i < 4; ++i)
        {
            Pass(25);
            kValues.push_back(Value());
        }
        EXPECT_EQ(c.kValues, kValues);
        Pass(1850);
        EXPECT_TRUE(Moving());
        Pass(75);
        EXPECT_FALSE(Moving());
    }
}

// With snapping, a slow release, a kinetic motion that slows below 3 pixels per
// 20 ms and a tap each bring the nearest item's centre onto the line 50 pixels
// below the top, where it takes the focus; on one axis the snap ends once that
// axis has arrived.
TEST_F(TouchScrollViewTest, SnapsTheNearestItemAndFocusesIt)
{
    const struct
    {
        const char* pcHow;
        std::vector<int> kMoves;
        unsigned int uiStill;
        int iStart;
        ObjectHandle_t uiFocussed;
        int iValue;
    } ckCases[] = {
        {"slow release", {-13}, 300, 0, 501, 10},
        {"slow motion", {-4}, 0, 0, 501, 10},
        {"tap", {}, 100, 0, 502, 50},
        // Up against the end of the range, where the motion stops and snaps.
        {"fast", {-30, -30}, 0, 100, 508, 290},
    };
    m_pkView->SetTargetPositionCenter(50);
    for (const auto& c : ckCases)
    {
        SCOPED_TRACE(c.pcHow);
        Bar().SetValue(CGUIValue(c.iStart));
        Commit();
        if (c.kMoves.empty())
        {
            // The third item, at 180 .. 220 on the screen.
            Pointer(EVENT_LEFT_BUTTON_DOWN, 150, 190);
            Pointer(EVENT_LEFT_BUTTON_UP, 150, 190);
        }
        else
            Swipe(c.kMoves, 20, c.uiStill);
        const unsigned int uiTicks = Settle();
        EXPECT_GT(120u, uiTicks);
        EXPECT_FALSE(Moving());
        ASSERT_NE(nullptr, Focussed());
        EXPECT_EQ(c.uiFocussed, Focussed()->GetID());
        EXPECT_EQ(c.uiFocussed, m_pkView->GetTarget()->GetID());
        EXPECT_EQ(c.iValue, Value());
        // The item's centre rests on the line.
        EXPECT_EQ(150.0f, Focussed()->GetCurrentAbsYPos() + 20.0f);
        EXPECT_EQ(0, m_pkView->GetAnimatingAxes());
    }
}

// A press during a motion stops it where it is; the pressed item takes the
// focus as any pressed object does, and the view moves nothing until the release.
TEST_F(TouchScrollViewTest, PressStopsTheMotion)
{
    for (float fCenter : {-1.0f, 50.0f})
    {
        SCOPED_TRACE(fCenter);
        m_pkView->SetTargetPositionCenter(fCenter);
        Bar().SetValue(CGUIValue(0));
        Swipe({-20, -20}, 20, 0);
        Pass(50);
        ASSERT_TRUE(Moving());
        const int iStopped = Value();
        Commit();
        Pointer(EVENT_LEFT_BUTTON_DOWN, 150, 150);
        EXPECT_FALSE(Moving());
        Pass(200);
        EXPECT_EQ(iStopped, Value());
        EXPECT_EQ(0, m_pkView->GetAnimatingAxes());
        EXPECT_EQ(0.0f, m_pkView->GetVelocityY());
        m_kClock.Advance(300);
        Pointer(EVENT_POINTER_MOVE, 151, 150);
        Pointer(EVENT_LEFT_BUTTON_UP, 151, 150);
        Settle();
    }
}

// Records of versions 3 to 5; numbers beyond the float range take their defaults.
TEST_F(TouchScrollViewTest, RecordsTakeDefaultsForNonNumbers)
{
    const struct
    {
        int iVersion;
        const char* pcCenter;
        const char* pcBounce;
        float fCenter;
        float fBounce;
    } ckCases[] = {
        {5, "60", "0.5", 60.0f, 0.5f}, {4, "1e39", "-1e39", -1.0f, 0.0f}, {3, "-1e39", "1e39", -1.0f, 0.0f},
    };
    for (const auto& c : ckCases)
    {
        SCOPED_TRACE(c.iVersion);
        MemoryStreamReader kReader;
        kReader.Add("ClassVersion", c.iVersion);
        const auto ScrollView = [&] {
            kReader.Add("ClassVersion", 2);
            kReader.Add("VerticalScrollbarPolicy", 0).Add("HorizontalScrollbarPolicy", 0);
            kReader.Add("ScrollingInertia", "4").Add("ViewportXBorder", 0).Add("ViewportYBorder", 0);
            OpenCompositePart(kReader, CGUIRect(0, 0, 200, 100), 0);
            CloseChildren(kReader);
        };
        if (c.iVersion == 5)
        {
            ScrollView();
            kReader.AddTag("GUITouchScrollView");
        }
        kReader.Add("TargetDirection", 2).Add("TargetPositionCenter", c.pcCenter);
        kReader.Add("OnlyScrollToDirectChildren", true).Add("KineticScrollingVertical", true);
        kReader.Add("KineticScrollingHorizontal", false).Add("BounceBackFactor", c.pcBounce);
        kReader.Add("EasingType", 19).Add("EasingDuration", 1500);
        if (c.iVersion == 5)
            kReader.AddTag("/GUITouchScrollView");
        else
            ScrollView();
        CGUITouchScrollView* pkView = new CGUITouchScrollView;
        m_pkRoot->AddObject(pkView);
        LogLines kLog;
        pkView->ReadFromStream();
        EXPECT_EQ(0u, kReader.GetRemaining());
        EXPECT_EQ(2, pkView->GetTargetDirection());
        EXPECT_EQ(c.fCenter, pkView->GetTargetPositionCenter());
        EXPECT_EQ(c.fBounce, pkView->GetBounceBackFactor());
        EXPECT_EQ(1500.0f, pkView->GetEasingDuration());
        EXPECT_EQ(4.0f, pkView->GetScrollingInertia());
        // The record has no parts: each is missing.
        EXPECT_EQ(4u, kLog.m_vLines.size());
        delete pkView;
    }
}
