#include "Include/Core/Control/GUIScrollView.h"

#include "Include/Core/Control/GUIScrollBar.h"
#include "Include/Core/Control/GUISlider.h"
#include "tests/support/LogLines.h"
#include "tests/support/ScrollFixture.h"

#include <string>
#include <vector>

namespace
{
typedef CGUIScrollView View_t;

// A 200 x 100 view at (100, 100).
class ScrollViewTest : public ScrollFixture
{
protected:
    View_t* Make()
    {
        m_pkView = new View_t(m_pkRoot, 100, 100, 200, 100);
        return m_pkView;
    }
    void TearDown() override
    {
        delete m_pkView;
        m_pkView = nullptr;
        ScrollFixture::TearDown();
    }

    // A focussable object in the content.
    CGUIObject* Content(float fX, float fY, float fWidth, float fHeight)
    {
        CGUIObject* pkObject = new CGUIObject(m_pkView, fX, fY, fWidth, fHeight);
        pkObject->SetFocussable(true);
        return pkObject;
    }

    View_t* m_pkView = nullptr;
};
}  // namespace

// The clipper, the bars and the ranges after adding the content: a bar is shown
// by its policy; a shown horizontal bar can make the content overflow vertically
// in the same pass. The container always covers the clipper.
TEST_F(ScrollViewTest, BarsByPolicyAndContent)
{
    typedef View_t::ScrollBarPolicy P;
    const struct
    {
        const char* pcCase;
        P eVertical, eHorizontal;
        bool bVerticalAtRight;
        float fWidth, fHeight;
        const char* pcClipper;
        const char* pcVertical;
        const char* pcHorizontal;
        int iVerticalMax, iHorizontalMax;
        const char* pcContainer;
    } ckCases[] = {
        {"fits", View_t::SCROLLBAR_AUTO, View_t::SCROLLBAR_AUTO, true, 150, 80, "0,0 200x100", "180,0 20x100 hidden",
         "0,80 200x20 hidden", 0, 0, "0,0 200x100"},
        {"always on", View_t::SCROLLBAR_ALWAYS_ON, View_t::SCROLLBAR_ALWAYS_ON, true, 150, 80, "0,0 180x80",
         "180,0 20x80", "0,80 180x20", 0, 0, "0,0 180x80"},
        {"twice", View_t::SCROLLBAR_AUTO, View_t::SCROLLBAR_AUTO, true, 400, 200, "0,0 180x80", "180,0 20x80",
         "0,80 180x20", 120, 220, "0,0 400x200"},
        {"a little wider", View_t::SCROLLBAR_AUTO, View_t::SCROLLBAR_AUTO, true, 210, 90, "0,0 180x80",
         "180,0 20x80", "0,80 180x20", 10, 30, "0,0 210x90"},
        {"exactly as wide", View_t::SCROLLBAR_AUTO, View_t::SCROLLBAR_AUTO, true, 200, 100, "0,0 200x100",
         "180,0 20x100 hidden", "0,80 200x20 hidden", 0, 0, "0,0 200x100"},
        {"one wider", View_t::SCROLLBAR_AUTO, View_t::SCROLLBAR_AUTO, true, 201, 50, "0,0 200x80",
         "180,0 20x80 hidden", "0,80 200x20", 0, 1, "0,0 201x80"},
        {"left", View_t::SCROLLBAR_AUTO, View_t::SCROLLBAR_AUTO, false, 400, 200, "20,0 180x80", "0,0 20x80",
         "20,80 180x20", 120, 220, "0,0 400x200"},
        {"always off", View_t::SCROLLBAR_ALWAYS_OFF, View_t::SCROLLBAR_ALWAYS_OFF, true, 400, 200, "0,0 200x100",
         "180,0 20x100 hidden", "0,80 200x20 hidden", 100, 200, "0,0 400x200"},
    };
    for (const auto& c : ckCases)
    {
        SCOPED_TRACE(c.pcCase);
        View_t* pkView = Make();
        pkView->SetVerticalScrollbarPolicy(c.eVertical);
        pkView->SetHorizontalScrollbarPolicy(c.eHorizontal);
        pkView->SetVerticalScrollBarAtRight(c.bVerticalAtRight);
        CGUIObject* pkContent = Content(0, 0, c.fWidth, c.fHeight);
        ASSERT_EQ(pkView->GetContainer(), pkContent->GetParent());
        ASSERT_EQ(3u, pkView->GetNumberOfChildren());
        EXPECT_EQ(c.pcClipper, RectOf(pkView->GetClipper()));
        EXPECT_EQ(c.pcVertical, RectOf(pkView->GetVerticalScrollBar()));
        EXPECT_EQ(c.pcHorizontal, RectOf(pkView->GetHorizontalScrollBar()));
        EXPECT_EQ(c.iVerticalMax, pkView->GetVerticalScrollBar()->GetRange().GetMaxValue());
        EXPECT_EQ(c.iHorizontalMax, pkView->GetHorizontalScrollBar()->GetRange().GetMaxValue());
        EXPECT_EQ(c.pcContainer, RectOf(pkView->GetContainer()));
        // A bar whose content fits has a knob as long as its track.
        const CGUISlider* pkSlider = pkView->GetVerticalScrollBar()->GetSlider();
        if (c.iVerticalMax == 0)
        {
            EXPECT_FLOAT_EQ(pkSlider->GetHeight(), pkSlider->GetKnobSizeVertical());
        }
        delete m_pkView;
        m_pkView = nullptr;
    }
}

// Automatic bars follow the content both ways: once both are shown, content that
// shrinks to fit the whole view takes both away, although it would not fit the
// clipper that the two bars had narrowed. Content that overflows one axis keeps that
// bar, and the other as well when the first one's room is what it lacks.
TEST_F(ScrollViewTest, AutomaticBarsGoWhenTheContentFitsTheWholeView)
{
    const struct
    {
        float fWidth, fHeight;
        bool bVertical, bHorizontal;
    } ckCases[] = {
        {200, 100, false, false}, {190, 90, false, false}, {150, 101, true, false},
        {201, 50, false, true},   {190, 101, true, true},  {400, 200, true, true},
    };
    for (const auto& c : ckCases)
    {
        SCOPED_TRACE(std::to_string(c.fWidth) + "x" + std::to_string(c.fHeight));
        View_t* pkView = Make();
        pkView->SetVerticalScrollbarPolicy(View_t::SCROLLBAR_AUTO);
        pkView->SetHorizontalScrollbarPolicy(View_t::SCROLLBAR_AUTO);
        CGUIObject* pkContent = Content(0, 0, 400, 200);
        ASSERT_FALSE(pkView->GetVerticalScrollBar()->IsInvisible());
        ASSERT_FALSE(pkView->GetHorizontalScrollBar()->IsInvisible());
        pkContent->SetWidth(c.fWidth);
        pkContent->SetHeight(c.fHeight);
        pkView->AdjustScrollBars();
        EXPECT_EQ(c.bVertical, !pkView->GetVerticalScrollBar()->IsInvisible());
        EXPECT_EQ(c.bHorizontal, !pkView->GetHorizontalScrollBar()->IsInvisible());
        EXPECT_EQ(std::to_string(c.bVertical ? 180 : 200) + "x" + std::to_string(c.bHorizontal ? 80 : 100),
                  RectOf(pkView->GetClipper()).substr(4));
        delete m_pkView;
        m_pkView = nullptr;
    }
}

// A child that takes the focus is brought into view: at once with inertia 1, in
// steps of the remaining distance over the inertia (at least one pixel) on the
// timer, which keeps going toward the focussed object until it has arrived.
TEST_F(ScrollViewTest, ScrollToObjectJumpsOrApproaches)
{
    const struct
    {
        float fInertia;
        float fY;
        float fHeight;
        std::vector<int> kValues;  // after the call, then after each 25 ms
    } ckCases[] = {
        {1.0f, 80, 50, {30}},                            // bottom 30 below the view
        {1.0f, 20, 50, {0}},                             // inside already
        {1.0f, 130, 160, {130}},                         // taller: its top at the view's top
        {3.0f, 80, 50, {10, 16, 20, 23, 25, 26, 27, 28, 29, 30, 30}},
        {3.0f, 20, 50, {0, 0}},
    };
    for (const auto& c : ckCases)
    {
        SCOPED_TRACE(c.fInertia * 1000 + c.fY);
        View_t* pkView = Make();
        pkView->SetScrollingInertia(c.fInertia);
        Content(0, 0, 150, 400);
        CGUIObject* pkTarget = Content(0, c.fY, 150, c.fHeight);
        std::vector<int> kValues;
        Commit();
        // The view hears the focus come in and scrolls to the focussed object.
        pkTarget->RequestFocus();
        kValues.push_back(Value(pkView->GetVerticalScrollBar()));
        for (size_t i = 1; i < c.kValues.size(); ++i)
        {
            Pass(25);
            kValues.push_back(Value(pkView->GetVerticalScrollBar()));
        }
        EXPECT_EQ(c.kValues, kValues);
        EXPECT_FALSE(CGUIComponentManager::GetInstance().GetTimer().IsAnimating(pkView));
        EXPECT_EQ(0, Value(pkView->GetHorizontalScrollBar()));
        delete m_pkView;
        m_pkView = nullptr;
    }
}

// The scroll handlers step by the bar's slider's speed and stop at the range's
// ends; a restored position is clamped into the present range.
TEST_F(ScrollViewTest, ScrollHandlersAndSavedPositions)
{
    View_t* pkView = Make();
    CGUIObject* pkContent = Content(0, 0, 400, 200);
    CGUIScrollBar* pkVertical = pkView->GetVerticalScrollBar();
    CGUIScrollBar* pkHorizontal = pkView->GetHorizontalScrollBar();
    pkVertical->GetSlider()->SetAnimationSpeed(50);
    pkHorizontal->GetSlider()->SetAnimationSpeed(3);
    EXPECT_TRUE(pkView->DoScrollDown(0, 0));
    EXPECT_TRUE(pkView->DoScrollDown(0, 0));
    EXPECT_TRUE(pkView->DoScrollDown(0, 0));
    EXPECT_EQ(120, Value(pkVertical));
    EXPECT_TRUE(pkView->DoScrollUp(0, 0));
    EXPECT_EQ(70, Value(pkVertical));
    EXPECT_TRUE(pkView->DoScrollRight(0, 0));
    EXPECT_TRUE(pkView->DoScrollRight(0, 0));
    EXPECT_TRUE(pkView->DoScrollLeft(0, 0));
    EXPECT_EQ(3, Value(pkHorizontal));
    EXPECT_EQ(-3.0f, pkView->GetContainer()->GetRelXPos());
    EXPECT_EQ(-70.0f, pkView->GetContainer()->GetRelYPos());
    pkView->SaveScrollPosition();
    EXPECT_EQ(70, pkView->GetSavedVerticalValue());
    EXPECT_EQ(3, pkView->GetSavedHorizontalValue());
    pkVertical->SetValue(CGUIValue(0));
    pkContent->SetHeight(130);
    pkView->AdjustScrollBars();
    pkView->RestoreScrollPosition();
    EXPECT_EQ(50, Value(pkVertical));
    EXPECT_EQ(-50.0f, pkView->GetContainer()->GetRelYPos());
}

// A streamed view finds its parts by position and class and routes an object
// added afterwards into its container; each missing part is logged, in order.
// The inertia of a record is at least 1, and one beyond the float range counts
// as 1.
TEST_F(ScrollViewTest, RecordsFindTheirParts)
{
    const struct
    {
        int iVersion;
        bool bParts;
        const char* pcInertia;
        float fInertia;
    } ckCases[] = {
        {3, true, "2.5", 2.5f}, {2, true, "0.5", 1.0f}, {3, false, "-1e39", 1.0f}, {3, true, "1e39", 1.0f},
    };
    for (const auto& c : ckCases)
    {
        SCOPED_TRACE(c.pcInertia);
        MemoryStreamReader kReader;
        kReader.Add("ClassVersion", c.iVersion);
        const auto Fields = [&] {
            kReader.Add("VerticalScrollbarPolicy", 0).Add("HorizontalScrollbarPolicy", 2);
            kReader.Add("ScrollingInertia", c.pcInertia).Add("ViewportXBorder", 4).Add("ViewportYBorder", 6);
        };
        if (c.iVersion == 2)
            Fields();
        OpenCompositePart(kReader, CGUIRect(0, 0, 200, 100), c.bParts ? 3 : 0);
        if (c.bParts)
        {
            OpenComposite(kReader, "GUIClippingContainer", -21, CGUIRect(0, 0, 180, 100), 1);
            OpenComposite(kReader, "GUIScrolledContainer", -21, CGUIRect(0, 0, 180, 100), 0);
            CloseChildren(kReader);
            kReader.AddTag("/GUIScrolledContainer");
            CloseChildren(kReader);
            kReader.AddTag("/GUIClippingContainer");
            for (const char* pcBar : {"GUIHorizontalScrollBar", "GUIVerticalScrollBar"})
            {
                kReader.AddTag(pcBar).Add("ControlClassID", -4).Add("ClassVersion", 4);
                OpenCompositePart(kReader, CGUIRect(0, 0, 20, 20), 0);
                CloseChildren(kReader);
                kReader.AddTag("GUIScrollBar").Add("ScrollInterval", 40).Add("ScrolledObject", 0);
                kReader.AddTag("/GUIScrollBar");
                kReader.AddTag(("/" + std::string(pcBar)).c_str());
            }
        }
        CloseChildren(kReader);
        if (c.iVersion == 3)
        {
            kReader.AddTag("GUIScrollView");
            Fields();
            kReader.AddTag("/GUIScrollView");
        }
        m_pkView = new View_t;
        m_pkRoot->AddObject(m_pkView);
        LogLines kLog;
        m_pkView->ReadFromStream();
        EXPECT_EQ(0u, kReader.GetRemaining());
        EXPECT_EQ(c.fInertia, m_pkView->GetScrollingInertia());
        EXPECT_EQ(4.0f, m_pkView->GetViewportXBorder());
        EXPECT_EQ(View_t::SCROLLBAR_ALWAYS_OFF, m_pkView->GetHorizontalScrollbarPolicy());
        if (!c.bParts)
        {
            const std::string kPrefix = "ERROR: CGUIScrollView::ReadFromStream(): Could not find ";
            EXPECT_EQ((std::vector<std::string>{kPrefix + "Clipper. \n", kPrefix + "Container. \n",
                                                kPrefix + "horizontal ScrollBar. \n",
                                                kPrefix + "vertical ScrollBar. \n"}),
                      kLog.m_vLines);
            // Without parts an object stays in the view, and nothing breaks.
            CGUIObject* pkObject = new CGUIObject(m_pkView, 0, 0, 10, 10);
            EXPECT_EQ(m_pkView, pkObject->GetParent());
            m_pkView->ScrollToObject(pkObject);
            m_pkView->DoScrollDown(0, 0);
        }
        else
        {
            EXPECT_EQ(std::vector<std::string>(), kLog.m_vLines);
            CGUICompositeObject* pkContainer = m_pkView->GetContainer();
            ASSERT_NE(nullptr, pkContainer);
            EXPECT_EQ(pkContainer, m_pkView->GetVerticalScrollBar()->GetScrolledObject());
            EXPECT_EQ(pkContainer, m_pkView->GetHorizontalScrollBar()->GetScrolledObject());
            EXPECT_TRUE(pkContainer->IsClickThrough() && m_pkView->GetClipper()->IsClickThrough());
            CGUIObject* pkObject = new CGUIObject(m_pkView, 0, 0, 150, 300);
            EXPECT_EQ(pkContainer, pkObject->GetParent());
            EXPECT_EQ(3u, m_pkView->GetNumberOfChildren());
        }
        delete m_pkView;
        m_pkView = nullptr;
    }
}
