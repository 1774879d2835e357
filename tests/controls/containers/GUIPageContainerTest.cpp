#include "Include/Core/Control/GUIPageContainer.h"

#include "core/GUIEventHandler.h"
#include "resources/DataPoolConnector.h"
#include "tests/support/ContainerRecords.h"
#include "tests/support/HeapBudgetGuard.h"
#include "tests/support/LogLines.h"
#include "tests/support/ScrollFixture.h"

#include <memory>
#include <string>
#include <vector>

namespace
{
// A horizontal container of 400 x 300 at (0, 100) with three pages, SwipeDistance
// 50 and Overshoot 100; the normal easing is linear over 200 ms, the bounce easing
// linear over 300 ms, so that the two can be told apart.
class PageContainerTest : public ScrollFixture
{
protected:
    void Make(unsigned int uiPages, float fWidth = 400.0f)
    {
        m_pkPages = new CGUIPageContainer(m_pkRoot, 0, 100, fWidth, 300);
        m_pkPages->SetOrientation(CGUIPageContainer::ORIENTATION_HORIZONTAL);
        m_pkPages->SetSwipeDistance(50.0f);
        m_pkPages->SetOvershoot(100.0f);
        m_pkPages->SetNormalEasing(CGUIEasing::EASE_LINEAR, 200.0f);
        m_pkPages->SetBounceEasing(CGUIEasing::EASE_LINEAR, 300.0f);
        for (unsigned int ui = 0; ui < uiPages; ++ui)
            new CGUIObject(m_pkPages, 0, 0, 10, 10, 800 + ui);
        m_pkPages->ScrollTo(0);
        Settle();
        m_pkPages->GetDataPoolConnector()->AddObserver(&m_kObserver);
        Commit();
    }
    bool Moving() const { return CGUIComponentManager::GetInstance().GetTimer().IsAnimating(m_pkPages); }
    void Settle()
    {
        for (unsigned int ui = 0; ui < 100 && Moving(); ++ui)
            Pass(20);
    }
    // A press at (200, 250), moves of the offsets along x, no release.
    void Drag(const std::vector<int>& vMoves)
    {
        int iX = 200;
        Pointer(EVENT_LEFT_BUTTON_DOWN, iX, 250);
        for (int iMove : vMoves)
        {
            iX += iMove;
            Pointer(EVENT_POINTER_MOVE, iX, 250);
        }
    }
    void Release() { Pointer(EVENT_LEFT_BUTTON_UP, 0, 250); }
    std::string PageXs() const
    {
        std::string kXs;
        for (unsigned int ui = 0; ui < m_pkPages->GetNumberOfChildren(); ++ui)
            kXs += (ui ? " " : "") + std::to_string(int(m_pkPages->GetChild(ui)->GetRelXPos()));
        return kXs;
    }

    CGUIPageContainer* m_pkPages = nullptr;
    ValueRecorder m_kObserver;
};
}  // namespace

// The swipe threshold and the overshoot: a pull under SwipeDistance returns, one
// over it flips with the normal easing, a pull past the ends is clamped at
// Overshoot and bounces back; the pages follow the finger meanwhile and the page
// is reported once, when the motion ends.
TEST_F(PageContainerTest, SwipesFlipReturnAndBounce)
{
    const struct
    {
        unsigned int uiFrom;
        std::vector<int> vMoves;
        float fPosition, fTarget;
        unsigned int uiIndex;
        bool bBounce;
    } ckCases[] = {
        {0, {-20, -20}, -40.0f, 0.0f, 0, false},      {0, {-30, -30}, -60.0f, -400.0f, 1, false},
        {1, {30, 30}, -340.0f, 0.0f, 0, false},       {1, {20, 20}, -360.0f, -400.0f, 1, false},
        {2, {-50, -50, -50}, -900.0f, -800.0f, 2, true}, {0, {60, 60}, 100.0f, 0.0f, 0, true},
        {2, {-20, -20}, -840.0f, -800.0f, 2, false},
    };
    for (const auto& c : ckCases)
    {
        SCOPED_TRACE(std::to_string(c.uiFrom) + " by " + std::to_string(c.vMoves[0]));
        Make(3);
        m_pkPages->ScrollTo(c.uiFrom);
        Settle();
        m_kObserver.m_vValues.clear();
        Drag(c.vMoves);
        EXPECT_EQ(c.fPosition, m_pkPages->GetPosition());
        EXPECT_EQ(c.fTarget, m_pkPages->GetTargetPosition());
        EXPECT_EQ(c.uiIndex, m_pkPages->GetCurrentIndex());
        EXPECT_EQ(c.bBounce ? 300.0f : 200.0f, m_pkPages->GetCurrentEasing().fDuration);
        EXPECT_EQ(std::to_string(int(c.fPosition)), PageXs().substr(0, PageXs().find(' ')));
        Release();
        EXPECT_TRUE(m_kObserver.m_vValues.empty());
        Settle();
        EXPECT_EQ((std::vector<int>{int(c.uiIndex)}), m_kObserver.m_vValues);
        EXPECT_EQ(c.fTarget, m_pkPages->GetPosition());
        delete m_pkPages;
    }
}

// A press during a motion ends it at once on its page and reports that page.
TEST_F(PageContainerTest, PressEndsTheMotionOnItsPage)
{
    Make(3);
    m_pkPages->ScrollToAnimated(2);
    Pass(60);
    EXPECT_TRUE(Moving());
    EXPECT_TRUE(m_kObserver.m_vValues.empty());
    Pointer(EVENT_LEFT_BUTTON_DOWN, 200, 250);
    EXPECT_FALSE(Moving());
    EXPECT_EQ((std::vector<int>{2}), m_kObserver.m_vValues);
    EXPECT_EQ("-800 -400 0", PageXs());
    Release();
}

// Jumps and values: an index at or beyond the page count is ignored, however it
// comes; SetValue is ignored while the container itself is dragged.
TEST_F(PageContainerTest, JumpsIgnoreUnknownPagesAndOwnDrags)
{
    Make(3);
    const std::string kAtRest = PageXs();
    for (unsigned int uiIndex : {3u, 4u, 0xFFFFFFFFu})
    {
        for (int iWay = 0; iWay < 3; ++iWay)
        {
            SCOPED_TRACE(std::to_string(uiIndex) + " way " + std::to_string(iWay));
            if (iWay == 0)
                m_pkPages->ScrollTo(uiIndex);
            else if (iWay == 1)
                m_pkPages->ScrollToAnimated(uiIndex);
            else
                m_pkPages->SetValue(CGUIValue(uiIndex));
            EXPECT_FALSE(Moving());
            Settle();
            EXPECT_EQ(0u, m_pkPages->GetCurrentIndex());
            EXPECT_EQ(kAtRest, PageXs());
        }
    }
    EXPECT_EQ((std::vector<int>{}), m_kObserver.m_vValues);
    // Pages that let the touch through leave the container itself dragged.
    m_pkPages->SetClickThrough(false, true);
    Drag({-10, -10});
    ASSERT_EQ(m_pkPages, CGUIComponentManager::GetInstance().GetEventHandler().GetDraggedObject());
    m_pkPages->SetValue(CGUIValue(2));
    EXPECT_EQ(0u, m_pkPages->GetCurrentIndex());
    Release();
    Settle();
    m_pkPages->SetValue(CGUIValue(2));
    Settle();
    EXPECT_EQ(2u, m_pkPages->GetCurrentIndex());
    EXPECT_EQ("-800 -400 0", PageXs());
}

// A container without width has no pitch: drags are ignored and every page stays
// at the origin.
TEST_F(PageContainerTest, ZeroWideContainerIgnoresDrags)
{
    Make(3, 0.0f);
    Drag({-30, -30});
    EXPECT_EQ(0u, m_pkPages->GetCurrentIndex());
    EXPECT_EQ(0.0f, m_pkPages->GetPosition());
    EXPECT_EQ("0 0 0", PageXs());
    Release();
    Settle();
    EXPECT_EQ("0 0 0", PageXs());
}

// Indicator layout for each alignment: four pages, 10 x 12 on 400 x 300; a tap
// on an indicator eases to its page, unless navigation is off.
TEST_F(PageContainerTest, IndicatorsAreLaidOutAndTapped)
{
    const struct
    {
        unsigned char ubAlignment;
        float fX, fY, fStepX, fStepY;
    } ckCases[] = {
        {0, 180, 0, 10, 0}, {1, 180, 288, 10, 0}, {2, 0, 126, 0, 12}, {3, 390, 126, 0, 12}, {7, 0, 0, 0, 0},
    };
    for (const auto& c : ckCases)
    {
        SCOPED_TRACE(int(c.ubAlignment));
        Make(4);
        m_pkPages->SetIndicators(c.ubAlignment, 1, 2, 10.0f, 12.0f, true);
        const eC_TCheckedVector<CGUIRect>& vRects = m_pkPages->GetIndicatorRects();
        ASSERT_EQ(4u, vRects.size());
        for (unsigned int ui = 0; ui < 4; ++ui)
        {
            EXPECT_EQ(c.fX + ui * c.fStepX, vRects[ui].GetX1());
            EXPECT_EQ(100.0f + c.fY + ui * c.fStepY, vRects[ui].GetY1());
            EXPECT_EQ(10.0f, vRects[ui].GetWidth());
            EXPECT_EQ(12.0f, vRects[ui].GetHeight());
        }
        delete m_pkPages;
    }
    Make(4);
    m_pkPages->SetIndicators(1, 1, 2, 10.0f, 10.0f, true);
    Tap(205, 395);
    Settle();
    EXPECT_EQ(2u, m_pkPages->GetCurrentIndex());
    m_pkPages->SetIndicators(1, 1, 2, 10.0f, 10.0f, false);
    EXPECT_FALSE(m_pkPages->DoClick(185, 395));
    // The indicators are drawn after the pages, the current one active, at alpha 255.
    Redraw();
    std::vector<std::string> vBlits;
    for (const std::string& kBlit : m_pkGfx->m_kBlits)
        vBlits.push_back(kBlit.substr(0, kBlit.find(' ')) + (kBlit.find("alpha 255") != std::string::npos ? " 255" : ""));
    EXPECT_EQ((std::vector<std::string>{"2 255", "2 255", "1 255", "2 255"}), vBlits);
}

// The three images hold one request each after a record, also after one that
// fails halfway, and none after the container is gone. A version-1 record skips
// "AutoResize" and turns indicator navigation on.
TEST_F(PageContainerTest, RecordsKeepTheImageRequestsBalanced)
{
    for (bool bBroken : {false, true})
    {
        SCOPED_TRACE(bBroken);
        for (ImageResource_t e : {3, 4, 5})
            MakeImage(e, 10, 10);
        CGUIPageContainer* pkPages = new CGUIPageContainer;
        m_pkRoot->AddObject(pkPages);
        for (int iRead = 0; iRead < 2; ++iRead)
        {
            MemoryStreamReader kReader;
            kReader.Add("ClassVersion", 1);
            OpenCompositePart(kReader, CGUIRect(0, 0, 400, 300), 2);
            NContainerRecords::AddPlainObject(kReader, CGUIRect(0, 0, 10, 10));
            NContainerRecords::AddPlainObject(kReader, CGUIRect(0, 0, 10, 10));
            CloseChildren(kReader);
            kReader.AddTag("GUIPageContainer").Add("Orientation", 0u).Add("DragActive", true);
            kReader.Add("DragDistance", 0.0).Add("SwipeDistance", 50.0).Add("Overshoot", 100.0);
            kReader.Add("AutoResize", true).Add("CurrentIndex", 1u).Add("BackgroundImageID", 3);
            kReader.AddTag("NinePatchBorders").Add("Top", 1u).Add("Bottom", 1u).Add("Left", 1u).Add("Right", 1u);
            kReader.AddTag("/NinePatchBorders").AddTag("Indicators").Add("Alignment", 1);
            kReader.Add("IndicatorActive", 4).Add("IndicatorInactive", 5);
            if (!(bBroken && iRead == 1))
            {
                kReader.Add("IndicatorWidth", 10.0).Add("IndicatorHeight", 10.0).AddTag("/Indicators");
                for (const char* pcEasing : {"NormalEasing", "BounceEasing"})
                    kReader.AddTag(pcEasing).Add("EasingType", 0).Add("EasingDuration", 100).AddTag(
                        ("/" + std::string(pcEasing)).c_str());
                kReader.AddTag("/GUIPageContainer");
            }
            LogLines kLog;
            try
            {
                pkPages->ReadFromStream();
                EXPECT_EQ(1u, pkPages->GetCurrentIndex());
                EXPECT_EQ(-400.0f, pkPages->GetPosition());
                EXPECT_EQ(2u, pkPages->GetIndicatorRects().size());
                EXPECT_EQ(0u, kReader.GetRemaining());
            }
            catch (...)
            {
                EXPECT_TRUE(bBroken);
            }
        }
        delete pkPages;
        // The test's own request only.
        for (ImageResource_t e : {3, 4, 5})
            EXPECT_EQ(1u, TakeRequests(e)) << e;
        m_pkGfx->m_kLoads.clear();
    }
}

// A page whose indicator finds no room in the heap is refused with one line, and
// the container goes on with its pages; with room it takes the page.
TEST_F(PageContainerTest, APageWithoutRoomForItsIndicatorIsRefused)
{
    // Room for 64 indicators; the 65th needs twice that.
    Make(64);
    std::unique_ptr<CGUIObject> pkPage(new CGUIObject(nullptr, 0, 0, 10, 10, 900));
    LogLines kLog;
    kLog.m_vLines.reserve(2);
    bool bAdded = true;
    {
        HeapBudgetGuard kBudget;
        HostHeap_SetBudget(HostHeap_GetBudget() - xPortGetFreeHeapSize() + 2048);
        bAdded = m_pkPages->AddObject(pkPage.get());
    }
    EXPECT_FALSE(bAdded);
    EXPECT_EQ(nullptr, pkPage->GetParent());
    EXPECT_EQ(64u, m_pkPages->GetNumberOfChildren());
    EXPECT_EQ(64u, m_pkPages->GetIndicatorRects().size());
    EXPECT_EQ((std::vector<std::string>{"ERROR: CGUIPageContainer::AddObject: The page of ID 900 does not fit into "
                                        "the free memory; it is refused.\n"}),
              kLog.m_vLines);
    ASSERT_TRUE(m_pkPages->AddObject(pkPage.get()));
    pkPage.release();
    EXPECT_EQ(65u, m_pkPages->GetNumberOfChildren());
    EXPECT_EQ(65u, m_pkPages->GetIndicatorRects().size());
}
