#include "Include/Core/Control/GUIWheelContainer.h"

#include "comps/eC/code/GUIException.h"
#include "resources/DataPoolConnector.h"
#include "tests/support/LogLines.h"
#include "tests/support/ScrollFixture.h"

#include <string>
#include <vector>

namespace
{
// A vertical container with the defaults at (100, 40), 200 x 300, holding children
// of the given heights, 100 wide unless widths are given; its value reports are
// recorded.
class WheelContainerTest : public ScrollFixture
{
protected:
    CGUIWheelContainer* Make(const std::vector<float>& kHeights, const std::vector<float>& kWidths = {},
                             float fY = 40.0f)
    {
        m_pkWheel = new CGUIWheelContainer(m_pkRoot, 100, fY, 200, 300);
        for (size_t i = 0; i < kHeights.size(); ++i)
            new CGUIObject(m_pkWheel, 0, 0, kWidths.empty() ? 100.0f : kWidths[i], kHeights[i], 700 + i);
        m_pkWheel->AdaptWheel();
        m_pkWheel->GetDataPoolConnector()->AddObserver(&m_kValues);
        Commit();
        return m_pkWheel;
    }

    bool Moving() const { return m_pkWheel->IsAnimating(); }
    void Settle()
    {
        for (int i = 0; i < 400 && Moving(); ++i)
            Pass(10);
        Commit();
    }
    // The children's places along the axis, in child order.
    std::vector<int> Places() const
    {
        std::vector<int> kOut;
        for (unsigned int i = 0; i < m_pkWheel->GetNumberOfChildren(); ++i)
            kOut.push_back(int(m_pkWheel->GetChild(i)->GetRelYPos()));
        return kOut;
    }
    // A press at (200, iY) and moves of one pixel each along y, then the release.
    void Drag(int iPixels, int iY = 150)
    {
        Pointer(EVENT_LEFT_BUTTON_DOWN, 200, iY);
        for (int i = 0; i < (iPixels < 0 ? -iPixels : iPixels); ++i)
        {
            iY += iPixels < 0 ? -1 : 1;
            m_kClock.Advance(1);
            Pointer(EVENT_POINTER_MOVE, 200, iY);
        }
        Pointer(EVENT_LEFT_BUTTON_UP, 200, iY);
    }

    CGUIWheelContainer* m_pkWheel = nullptr;
    ValueRecorder m_kValues;
};
}  // namespace

// With the defaults, moves start counting 10 px from the press; more than 20 px
// after that brings the neighbour in the drag's direction, less springs back, also
// when the neighbours differ in size. A child reached by the finger is reported at
// once, one reached by the motion after the release when it comes to rest.
TEST_F(WheelContainerTest, SwipeRule)
{
    const struct
    {
        int iPixels;
        unsigned int uiRest;
        float fPosition;
        std::vector<int> kReports;
        std::vector<float> kHeights;
    } ckCases[] = {
        {9, 0, 0.0f, {}, {100, 100, 100, 100, 100}},         {29, 0, 20.0f, {}, {100, 100, 100, 100, 100}},
        {30, 4, 21.0f, {4}, {100, 100, 100, 100, 100}},      {-9, 0, 0.0f, {}, {100, 100, 100, 100, 100}},
        {-29, 0, -20.0f, {1, 0}, {100, 100, 100, 100, 100}}, {-30, 1, -21.0f, {1}, {100, 100, 100, 100, 100}},
        {-29, 0, -20.0f, {1, 0}, {100, 40, 100, 100, 100}},  {-30, 1, -21.0f, {1}, {100, 40, 100, 100, 100}},
        {29, 0, 20.0f, {}, {100, 100, 100, 100, 30}},        {30, 4, 21.0f, {4}, {30, 100, 100, 100, 100}},
    };
    for (const auto& c : ckCases)
    {
        SCOPED_TRACE(c.iPixels);
        Make(c.kHeights);
        Drag(c.iPixels);
        EXPECT_FLOAT_EQ(c.fPosition, m_pkWheel->GetPosition());
        Settle();
        EXPECT_EQ(c.uiRest, m_pkWheel->GetCurrentIndex());
        EXPECT_EQ(0, int(m_pkWheel->GetChild(c.uiRest)->GetRelYPos()));
        EXPECT_EQ(c.kReports, m_kValues.m_vValues);
        m_kValues.m_vValues.clear();
        delete m_pkWheel;
    }
}

// Children of their own sizes stand one after the other from the current one,
// centred across; a non-cyclic row is clamped at its ends.
TEST_F(WheelContainerTest, PlacingAndEnds)
{
    Make({100, 60, 80, 100, 40}, {40, 60, 80, 100, 120}, 100.0f);
    EXPECT_EQ((std::vector<int>{0, 100, 160, 240, 340}), Places());
    EXPECT_EQ(80, int(m_pkWheel->GetChild(0)->GetRelXPos()));
    EXPECT_EQ(40, int(m_pkWheel->GetChild(4)->GetRelXPos()));
    m_pkWheel->ScrollTo(3u);
    EXPECT_EQ((std::vector<int>{140, 240, 300, 0, 100}), Places());
    m_pkWheel->SetCyclic(false);
    m_pkWheel->ScrollTo(0u);
    EXPECT_EQ((std::vector<int>{0, 100, 160, 240, 340}), Places());
    Drag(200, 110);
    EXPECT_FLOAT_EQ(0.0f, m_pkWheel->GetPosition());
    Settle();
    EXPECT_EQ(0u, m_pkWheel->GetCurrentIndex());
    Drag(-370, 390);
    EXPECT_FLOAT_EQ(-340.0f, m_pkWheel->GetPosition());
    Settle();
    EXPECT_EQ(4u, m_pkWheel->GetCurrentIndex());
    EXPECT_EQ((std::vector<int>{-340, -240, -180, -100, 0}), Places());
}

// Position to child and back: every position from -T to T in 1 px steps comes back
// to itself, the band just above -T included.
TEST_F(WheelContainerTest, PositionMappingRoundTrips)
{
    Make({100, 60, 80, 100, 40});
    int iBand = 0;
    for (int iPos = -380; iPos <= 380; ++iPos)
    {
        int iIndex = -1;
        int iCycle = 0;
        float fOffset = 0.0f;
        m_pkWheel->GetNodeIndexForPosition(float(iPos), iIndex, iCycle, fOffset);
        ASSERT_GE(iIndex, 0) << iPos;
        ASSERT_LT(iIndex, 5) << iPos;
        ASSERT_FLOAT_EQ(float(iPos), m_pkWheel->GetPositionForNodeIndex(iIndex, iCycle, fOffset)) << iPos;
        iBand += iCycle == 1;
    }
    EXPECT_EQ(40, iBand);
    int iIndex = -1;
    int iCycle = 0;
    float fOffset = 0.0f;
    m_pkWheel->GetNodeIndexForPosition(-170.0f, iIndex, iCycle, fOffset);
    EXPECT_EQ(3, iIndex);
    EXPECT_EQ(0, iCycle);
    EXPECT_FLOAT_EQ(70.0f, fOffset);
    m_pkWheel->GetNodeIndexForPosition(50.0f, iIndex, iCycle, fOffset);
    EXPECT_EQ(4, iIndex);
    EXPECT_EQ(-1, iCycle);
    EXPECT_FLOAT_EQ(10.0f, fOffset);
}

// Values from outside animate by the shorter way round and are reported only
// where the motion comes to rest; a value during the user's drag is ignored.
TEST_F(WheelContainerTest, ValuesAndAnimation)
{
    Make({100, 100, 100, 100, 100});
    m_pkWheel->SetValue(CGUIValue(4));
    EXPECT_EQ(4, m_pkWheel->GetTargetState().iIndex);
    Pass(30);
    EXPECT_EQ(0u, m_pkWheel->GetCurrentIndex());
    Settle();
    EXPECT_EQ(4u, m_pkWheel->GetCurrentIndex());
    EXPECT_EQ((std::vector<int>{4}), m_kValues.m_vValues);
    // Two steps forward across the join on a ring of five.
    m_pkWheel->ScrollToAnimated(1u);
    Pass(20);
    EXPECT_EQ(0u, m_pkWheel->GetCurrentIndex());
    EXPECT_EQ((std::vector<int>{4}), m_kValues.m_vValues);
    Settle();
    EXPECT_EQ(1u, m_pkWheel->GetCurrentIndex());
    EXPECT_EQ(0, int(m_pkWheel->GetChild(1)->GetRelYPos()));
    Pointer(EVENT_LEFT_BUTTON_DOWN, 200, 150);
    m_pkWheel->SetValue(CGUIValue(3));
    EXPECT_FALSE(Moving());
    Pointer(EVENT_LEFT_BUTTON_UP, 200, 150);
    Settle();
    m_pkWheel->ScrollTo(3u);
    EXPECT_EQ((std::vector<int>{4, 1, 3}), m_kValues.m_vValues);
    EXPECT_EQ("uint 3", m_kValues.m_vTyped.back());
}

// Removing the current child makes the first current; adding one keeps the
// current child and re-counts its index.
TEST_F(WheelContainerTest, ChildrenComeAndGo)
{
    Make({100, 100, 100, 100, 100});
    m_pkWheel->ScrollTo(2u);
    delete m_pkWheel->GetChild(1);
    EXPECT_EQ(1u, m_pkWheel->GetCurrentIndex());
    EXPECT_EQ(702u, m_pkWheel->GetChild(1)->GetID());
    delete m_pkWheel->GetChild(1);
    EXPECT_EQ(0u, m_pkWheel->GetCurrentIndex());
    EXPECT_EQ(0, int(m_pkWheel->GetChild(0)->GetRelYPos()));
    EXPECT_EQ((std::vector<int>{2, 1, 0}), m_kValues.m_vValues);
    while (m_pkWheel->GetNumberOfChildren() > 0)
        delete m_pkWheel->GetChild(0);
    Drag(40);
    EXPECT_FALSE(Moving());
}

// A streamed index is taken modulo the children; the image is held once, also
// after a failing record.
TEST_F(WheelContainerTest, Streaming)
{
    const struct
    {
        unsigned int uiIndex;
        int iChildren;
        unsigned int uiCurrent;
    } ckCases[] = {{11, 5, 1}, {10, 5, 0}, {4, 5, 4}, {5, 5, 0}, {7, 0, 0}};
    for (const auto& c : ckCases)
    {
        SCOPED_TRACE(c.uiIndex);
        m_pkGfx->m_kLoads.clear();
        CGUIWheelContainer* pkWheel = new CGUIWheelContainer(m_pkRoot, 0, 0, 10, 10);
        MemoryStreamReader kReader;
        kReader.Add("ClassVersion", 2);
        OpenCompositePart(kReader, CGUIRect(0, 0, 200, 300), c.iChildren);
        for (int i = 0; i < c.iChildren; ++i)
        {
            kReader.AddTag("GUIObject").Add("ControlClassID", -22);
            AddControlObjectRecord(kReader, CGUIRect(0, 0, 100, 50.0f + 10.0f * float(i)), 255, false, 800 + i);
            kReader.AddTag("/GUIObject");
        }
        CloseChildren(kReader);
        kReader.AddTag("GUIWheelContainer").Add("Orientation", 1u).Add("Cyclic", true);
        kReader.Add("SnappingPosition", "1e39").Add("MinimumDragDistance", 4.0).Add("SwipeDistance", 8.0);
        kReader.Add("CurrentIndex", c.uiIndex).Add("CenterChildren", true).Add("BackgroundImageID", 2);
        kReader.AddTag("NinePatchBorders").Add("Top", 1).Add("Bottom", 2).Add("Left", 3).Add("Right", 4);
        kReader.AddTag("/NinePatchBorders").Add("EasingType", 1).Add("EasingDuration", 300);
        kReader.AddTag("/GUIWheelContainer");
        pkWheel->ReadFromStream();
        EXPECT_EQ(c.uiCurrent, pkWheel->GetCurrentIndex());
        if (c.iChildren > 0)
        {
            EXPECT_EQ(0, int(pkWheel->GetChild(c.uiCurrent)->GetRelYPos()));
        }
        {
            MemoryStreamReader kShort;
            kShort.Add("ClassVersion", 2);
            OpenCompositePart(kShort, CGUIRect(0, 0, 200, 300), 0);
            CloseChildren(kShort);
            kShort.AddTag("GUIWheelContainer").Add("Orientation", 1u).Add("Cyclic", true);
            kShort.Add("SnappingPosition", 0.0).Add("MinimumDragDistance", 4.0).Add("SwipeDistance", 8.0);
            kShort.Add("CurrentIndex", 0u).Add("CenterChildren", true).Add("BackgroundImageID", 3);
            EXPECT_THROW(pkWheel->ReadFromStream(), CGUIStreamingException);
        }
        EXPECT_EQ(0, pkWheel->GetBackgroundImage());
        EXPECT_EQ(1u, Unloads(2));
        EXPECT_EQ(0u, Loads(3));
        delete pkWheel;
    }
}
