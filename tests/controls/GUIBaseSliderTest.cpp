#include "Include/Core/Control/GUIBaseSlider.h"
#include "core/GUIComponentManager.h"
#include "core/GUIEventHandler.h"
#include "core/GUIObserver.h"
#include "core/GUIValue.h"
#include "resources/DataPoolConnector.h"
#include "resources/GUIDataPool.h"
#include "resources/GUIProperties.h"
#include "resources/GUIStandardFactory.h"
#include "tests/support/BarRecords.h"
#include "tests/support/TestTree.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// The slider's left edge on the screen, and the knob of the common case.
const float cfLeft = 100.0f;
const float cfTop = 50.0f;
const float cfKnob = 20.0f;

// "x1,y1,x2,y2" of a rectangle in whole pixels.
std::string Corners(const CGUIRect& kRect)
{
    return std::to_string(static_cast<int>(kRect.GetX1())) + "," + std::to_string(static_cast<int>(kRect.GetY1())) +
           "," + std::to_string(static_cast<int>(kRect.GetX2())) + "," +
           std::to_string(static_cast<int>(kRect.GetY2()));
}
}  // namespace

// A horizontal slider 120 x 20 pixels with a 20 pixel knob over the range 0..100:
// one pixel of travel per value unit, the knob's centre 10 pixels right of its edge.
class BaseSliderTest : public TreeTest
{
protected:
    void TearDown() override
    {
        TreeTest::TearDown();
        CGUIProperties::DeleteInstance();
    }

    CGUIBaseSlider* Make(CGUIRange::Base_t eBase = CGUIRange::BASE_AT_MINIMUM, float fWidth = 120.0f,
                         CGUICommonEnums::Orientation_t eOrientation = CGUICommonEnums::OR_HORIZONTAL)
    {
        const bool bVertical = eOrientation == CGUICommonEnums::OR_VERTICAL;
        CGUIRect kRect(cfLeft, cfTop, cfLeft + (bVertical ? 20.0f : fWidth), cfTop + (bVertical ? fWidth : 20.0f));
        CGUIBaseSlider* pkSlider = new CGUIBaseSlider(m_pkRoot, kRect, 0, 0, 100, 1, eBase, eOrientation);
        pkSlider->SetKnobSizeHorizontal(cfKnob);
        pkSlider->SetKnobSizeVertical(cfKnob);
        Redraw();
        return pkSlider;
    }

    static int Value(const CGUIBaseSlider* pkSlider) { return pkSlider->GetRange().GetValue(); }
};

TEST_F(BaseSliderTest, TapsMapTheKnobCentreToTheValue)
{
    const struct
    {
        CGUIRange::Base_t eBase;
        CGUICommonEnums::Orientation_t eOrientation;
        float fOffset;
        int iValue;
    } ckCases[] = {
        {CGUIRange::BASE_AT_MINIMUM, CGUICommonEnums::OR_HORIZONTAL, 60.0f, 50},
        {CGUIRange::BASE_AT_MINIMUM, CGUICommonEnums::OR_HORIZONTAL, 60.3f, 50},
        {CGUIRange::BASE_AT_MAXIMUM, CGUICommonEnums::OR_HORIZONTAL, 60.3f, 49},
        {CGUIRange::BASE_AT_MINIMUM, CGUICommonEnums::OR_VERTICAL, 60.3f, 50},
        {CGUIRange::BASE_AT_MINIMUM, CGUICommonEnums::OR_HORIZONTAL, 0.0f, 0},
        {CGUIRange::BASE_AT_MINIMUM, CGUICommonEnums::OR_HORIZONTAL, 500.0f, 100},
        {CGUIRange::BASE_AT_MAXIMUM, CGUICommonEnums::OR_HORIZONTAL, 500.0f, 0},
    };
    for (const auto& kCase : ckCases)
    {
        SCOPED_TRACE(std::to_string(kCase.fOffset) + " base " + std::to_string(kCase.eBase));
        std::unique_ptr<CGUIBaseSlider> pkSlider(Make(kCase.eBase, 120.0f, kCase.eOrientation));
        const bool bVertical = kCase.eOrientation == CGUICommonEnums::OR_VERTICAL;
        EXPECT_TRUE(pkSlider->DoClick(bVertical ? cfLeft + 3 : cfLeft + kCase.fOffset,
                                      bVertical ? cfTop + kCase.fOffset : cfTop + 3));
        EXPECT_EQ(kCase.iValue, Value(pkSlider.get()));
    }

    // The knob of value 50 covers 50 to 70 pixels from the left edge, both bases.
    for (CGUIRange::Base_t eBase : {CGUIRange::BASE_AT_MINIMUM, CGUIRange::BASE_AT_MAXIMUM})
    {
        std::unique_ptr<CGUIBaseSlider> pkSlider(Make(eBase));
        pkSlider->SetValue(CGUIValue(50));
        EXPECT_EQ("50,0,70,20", Corners(pkSlider->CalculateKnobRect()));
    }
}

// 272 pixels of travel for 100 units: 2.72 pixels a unit, which no binary fraction
// holds. A tap on the centre of a value's knob still gives that value, both bases.
TEST_F(BaseSliderTest, TheCentreOfAValuesKnobGivesThatValueWhereAUnitIsNoWholePixel)
{
    for (CGUIRange::Base_t eBase : {CGUIRange::BASE_AT_MINIMUM, CGUIRange::BASE_AT_MAXIMUM})
        for (int iValue : {25, 50, 75})
        {
            SCOPED_TRACE(std::to_string(iValue) + " base " + std::to_string(eBase));
            std::unique_ptr<CGUIBaseSlider> pkSlider(Make(eBase, 300.0f));
            pkSlider->SetKnobSizeHorizontal(28.0f);
            const int iUnits = eBase == CGUIRange::BASE_AT_MINIMUM ? iValue : 100 - iValue;
            EXPECT_TRUE(pkSlider->DoClick(cfLeft + 14.0f + static_cast<float>(iUnits * 272 / 100), cfTop + 3));
            EXPECT_EQ(iValue, Value(pkSlider.get()));
        }
}

TEST_F(BaseSliderTest, KnobSizeAndTrackDistanceSetTheTravel)
{
    std::unique_ptr<CGUIBaseSlider> pkSlider(Make());
    EXPECT_EQ(0.0f, pkSlider->GetMinPos());
    EXPECT_EQ(100.0f, pkSlider->GetMaxPos());

    // Along the axis a knob is at least 10 pixels; across it any size goes.
    pkSlider->SetKnobSizeHorizontal(4.0f);
    pkSlider->SetKnobSizeVertical(4.0f);
    EXPECT_EQ(10.0f, pkSlider->GetKnobSizeHorizontal());
    EXPECT_EQ(4.0f, pkSlider->GetKnobSizeVertical());
    EXPECT_EQ(110.0f, pkSlider->GetMaxPos());

    // 120 - 20 - 70 = 30 lies below 70: the ends are exchanged.
    pkSlider->SetKnobSizeHorizontal(cfKnob);
    Redraw();
    pkSlider->SetSliderTrackDistance(70.0f);
    EXPECT_EQ(30.0f, pkSlider->GetMinPos());
    EXPECT_EQ(70.0f, pkSlider->GetMaxPos());
    EXPECT_FALSE(m_pkGfx->Pending().empty());

    pkSlider->SetSliderTrackDistance(10.0f);
    pkSlider->SetWidth(220.0f);
    EXPECT_EQ(10.0f, pkSlider->GetMinPos());
    EXPECT_EQ(190.0f, pkSlider->GetMaxPos());
    // The height is across a horizontal slider's axis.
    pkSlider->SetHeight(80.0f);
    EXPECT_EQ(190.0f, pkSlider->GetMaxPos());
}

TEST_F(BaseSliderTest, ZeroTravelAndZeroRangeMapToTheStart)
{
    // The knob fills the track: no travel to divide by.
    std::unique_ptr<CGUIBaseSlider> pkSlider(Make(CGUIRange::BASE_AT_MINIMUM, cfKnob));
    EXPECT_EQ(pkSlider->GetMinPos(), pkSlider->GetMaxPos());
    pkSlider->SetValue(CGUIValue(70));
    EXPECT_TRUE(pkSlider->DoClick(cfLeft + 15, cfTop + 3));
    EXPECT_EQ(0, Value(pkSlider.get()));
    EXPECT_TRUE(pkSlider->DoDrag(0, 0, cfLeft + 19, cfTop + 3));
    EXPECT_EQ(0, Value(pkSlider.get()));
    EXPECT_EQ("0,0,20,20", Corners(pkSlider->CalculateKnobRect()));

    // A range of one value takes every point to it.
    std::unique_ptr<CGUIBaseSlider> pkSingle(Make());
    pkSingle->GetRange().SetRange(7, 7);
    pkSingle->CheckForValueChange();
    EXPECT_TRUE(pkSingle->DoClick(cfLeft + 90, cfTop + 3));
    EXPECT_EQ(7, Value(pkSingle.get()));
}

TEST_F(BaseSliderTest, PageModeStepsTowardTheTapAndDragsOnlyFromTheKnob)
{
    std::unique_ptr<CGUIBaseSlider> pkSlider(Make());
    pkSlider->SetScrollMode(CGUIBaseSlider::SCROLL_MODE_PAGE);
    pkSlider->SetValue(CGUIValue(50));
    Redraw();
    // Drawn knob 150..170 at y 50..70, hit area shrunk by 2 pixels.
    EXPECT_EQ("152,52,168,68", Corners(pkSlider->GetKnobRect()));

    const struct
    {
        float fX;
        int iValue;
    } ckTaps[] = {
        {cfLeft + 110, 90}, {cfLeft + 110, 100}, {cfLeft + 5, 60}, {cfLeft + 30, 20}, {cfLeft + 5, 0},
    };
    for (const auto& kTap : ckTaps)
    {
        EXPECT_TRUE(pkSlider->DoClick(kTap.fX, cfTop + 10));
        EXPECT_EQ(kTap.iValue, Value(pkSlider.get()));
    }

    // A tap inside the hit area is consumed and changes nothing; one on the knob's
    // 2 pixel rim pages.
    pkSlider->SetValue(CGUIValue(50));
    Redraw();
    ASSERT_EQ("152,52,168,68", Corners(pkSlider->GetKnobRect()));
    EXPECT_TRUE(pkSlider->DoClick(152, 60));
    EXPECT_EQ(50, Value(pkSlider.get()));
    EXPECT_TRUE(pkSlider->DoClick(151, 60));
    EXPECT_EQ(10, Value(pkSlider.get()));

    // A drag that did not start on the knob moves nothing.
    EXPECT_FALSE(pkSlider->DoDrag(0, 0, cfLeft + 90, cfTop + 10));
    EXPECT_EQ(10, Value(pkSlider.get()));
    EXPECT_TRUE(pkSlider->DoDragEnd(cfLeft + 20, cfTop + 10));
}

TEST_F(BaseSliderTest, NoTouchModeRefusesClicksAndDragsButEndsTheDrag)
{
    std::unique_ptr<CGUIBaseSlider> pkSlider(Make());
    pkSlider->SetScrollMode(CGUIBaseSlider::SCROLL_MODE_NONE);
    EXPECT_FALSE(pkSlider->DoClick(cfLeft + 60, cfTop + 10));
    EXPECT_FALSE(pkSlider->DoDrag(0, 0, cfLeft + 60, cfTop + 10));
    EXPECT_EQ(0, Value(pkSlider.get()));
    EXPECT_TRUE(pkSlider->DoDragEnd(cfLeft + 60, cfTop + 10));
    EXPECT_FALSE(pkSlider->DoDragEnd(cfLeft + 60, cfTop + 10));
}

// A drag that the mode refuses moves nothing, the knob included: mode 0 pressed on
// its knob, mode 2 from beside it; both also after a drag in mode 1 that left its
// finger's position behind. The knob stays at the value while the finger moves and
// after the drag's end.
TEST_F(BaseSliderTest, ARefusedDragLeavesTheKnobAtTheValue)
{
    const struct
    {
        unsigned char ubMode;
        bool bEarlierDrag;
        float fPress;  // a press there before the drag, 0 for none
    } ckCases[] = {
        {CGUIBaseSlider::SCROLL_MODE_NONE, false, cfLeft + 50},
        {CGUIBaseSlider::SCROLL_MODE_NONE, true, cfLeft + 50},
        {CGUIBaseSlider::SCROLL_MODE_PAGE, false, 0},
        {CGUIBaseSlider::SCROLL_MODE_PAGE, true, 0},
    };
    for (const auto& c : ckCases)
    {
        SCOPED_TRACE(std::to_string(c.ubMode) + (c.bEarlierDrag ? " after a drag" : ""));
        std::unique_ptr<CGUIBaseSlider> pkSlider(Make());
        if (c.bEarlierDrag)
        {
            EXPECT_TRUE(pkSlider->DoDrag(1, 0, cfLeft + 90, cfTop + 10));
            EXPECT_TRUE(pkSlider->DoDragEnd(cfLeft + 90, cfTop + 10));
        }
        pkSlider->SetScrollMode(c.ubMode);
        pkSlider->SetValue(CGUIValue(40));
        Redraw();
        ASSERT_EQ("40,0,60,20", Corners(pkSlider->CalculateKnobRect()));
        if (c.fPress > 0)
            EXPECT_TRUE(pkSlider->DoButtonDown(c.fPress, cfTop + 10));
        for (float fX : {cfLeft + 70, cfLeft + 115})
        {
            EXPECT_FALSE(pkSlider->DoDrag(1, 0, fX, cfTop + 10));
            EXPECT_TRUE(pkSlider->IsDragging());
            EXPECT_EQ("40,0,60,20", Corners(pkSlider->CalculateKnobRect()));
        }
        EXPECT_EQ(40, Value(pkSlider.get()));
        EXPECT_TRUE(pkSlider->DoDragEnd(cfLeft + 115, cfTop + 10));
        EXPECT_EQ("40,0,60,20", Corners(pkSlider->CalculateKnobRect()));
    }
}

TEST_F(BaseSliderTest, DraggedKnobFollowsTheFingerAndSnapsToTheValueAtTheEnd)
{
    std::unique_ptr<CGUIBaseSlider> pkSlider(Make());
    pkSlider->GetRange().SetStepSize(10);
    pkSlider->SetValue(CGUIValue(50));
    Redraw();

    // The grab offset is measured from the hit area's left edge (152) plus half a
    // knob, and kept through the drag.
    EXPECT_TRUE(pkSlider->DoButtonDown(165, 60));
    EXPECT_TRUE(pkSlider->IsKnobGrabbed());
    // A press beside the knob does not grab it.
    EXPECT_FALSE(CGUIBaseSlider(nullptr, CGUIRect(0, 0, 1, 1), 0, 0, 1, 1, CGUIRange::BASE_AT_MINIMUM,
                                CGUICommonEnums::OR_HORIZONTAL)
                     .DoButtonDown(0, 0));

    const struct
    {
        float fX;
        int iValue;
        const char* pcKnob;
    } ckMoves[] = {
        {180, 60, "67,0,87,20"},
        {184, 70, "71,0,91,20"},
        {300, 100, "100,0,120,20"},
        {90, 0, "0,0,20,20"},
    };
    for (const auto& kMove : ckMoves)
    {
        SCOPED_TRACE(kMove.fX);
        EXPECT_TRUE(pkSlider->DoDrag(1, 0, kMove.fX, 60));
        EXPECT_EQ(kMove.iValue, Value(pkSlider.get()));
        EXPECT_EQ(kMove.pcKnob, Corners(pkSlider->CalculateKnobRect()));
    }
    EXPECT_TRUE(pkSlider->DoDrag(1, 0, 184, 60));
    // The click that follows a drag is refused; the drag's end snaps the knob.
    EXPECT_FALSE(pkSlider->DoClick(184, 60));
    EXPECT_TRUE(pkSlider->DoDragEnd(184, 60));
    EXPECT_FALSE(pkSlider->IsKnobGrabbed());
    EXPECT_EQ("70,0,90,20", Corners(pkSlider->CalculateKnobRect()));
}

TEST_F(BaseSliderTest, DrawsTrackAndKnobInTheStateColour)
{
    CGUIProperties& kProperties = CGUIComponentManager::GetInstance().GetProperties();
    kProperties.SetGlobalColorProperty(-13, 0x80112233);
    kProperties.SetGlobalColorProperty(-11, 0xFF445566);
    std::unique_ptr<CGUIBaseSlider> pkSlider(Make());
    pkSlider->SetValue(CGUIValue(50));
    pkSlider->SetAlpha(128);
    Redraw();

    std::vector<std::string> kDrawn;
    for (const RecordingGfxWrap::Call& kCall : m_pkGfx->m_kCalls)
        kDrawn.push_back(kCall.kWhat + " " + Corners(kCall.kRect));
    const std::vector<std::string> kExpected = {
        "Line 110,60,210,60", "Line 110,55,110,65", "Line 210,55,210,65",
        "Ellipse 150,50,170,70", "Ellipse 152,52,168,68",
    };
    EXPECT_EQ(kExpected, kDrawn);
    // Grey, then the standard colour, each alpha halved by the object's alpha.
    const std::vector<unsigned int> kColors = {0x802F2F2F, 0x40112233};
    EXPECT_EQ(kColors, m_pkGfx->m_kColors);

    CGUIComponentManager::GetInstance().GetEventHandler().SetFocussedObject(pkSlider.get());
    pkSlider->SetAlpha(255);
    Redraw();
    ASSERT_FALSE(m_pkGfx->m_kColors.empty());
    EXPECT_EQ(0xFF445566u, m_pkGfx->m_kColors.back());

    // A vertical slider draws its track down its middle.
    std::unique_ptr<CGUIBaseSlider> pkVertical(Make(CGUIRange::BASE_AT_MINIMUM, 120.0f, CGUICommonEnums::OR_VERTICAL));
    pkSlider->SetInvisible(true);
    pkVertical->InvalidateArea();
    Redraw();
    ASSERT_FALSE(m_pkGfx->m_kCalls.empty());
    EXPECT_EQ("Line 110,60,110,160", m_pkGfx->m_kCalls[0].kWhat + " " + Corners(m_pkGfx->m_kCalls[0].kRect));
}

TEST_F(BaseSliderTest, OtherOrientationsStayInert)
{
    std::unique_ptr<CGUIBaseSlider> pkSlider(Make(CGUIRange::BASE_AT_MINIMUM, 120.0f,
                                                  static_cast<CGUICommonEnums::Orientation_t>(2)));
    pkSlider->SetValue(CGUIValue(40));
    EXPECT_FALSE(pkSlider->DoDraw());
    EXPECT_FALSE(pkSlider->DoDrag(0, 0, cfLeft + 60, cfTop + 3));
    EXPECT_FALSE(pkSlider->DoButtonDown(cfLeft, cfTop));
    EXPECT_TRUE(pkSlider->DoDragEnd(cfLeft, cfTop));
    EXPECT_TRUE(pkSlider->DoClick(cfLeft + 60, cfTop + 3));
    EXPECT_EQ(0, Value(pkSlider.get()));
}

TEST_F(BaseSliderTest, ReadsEveryRecordVersion)
{
    const auto AddBar = [](MemoryStreamReader& kReader) {
        kReader.Add("ClassVersion", 3);
        AddObjectRecordV1(kReader, 12, 120.0, 20.0);
        AddRangeRecord(kReader, 10, 4);
        kReader.Add("AnimationSpeed", 2).Add("AnimationInterval", 20);
    };
    for (int iVersion = 0; iVersion <= 5; ++iVersion)
    {
        SCOPED_TRACE(iVersion);
        std::unique_ptr<CGUIBaseSlider> pkSlider(
            static_cast<CGUIBaseSlider*>(CGUIStandardFactory().CreateControl(static_cast<ControlClassID_t>(CGUIBaseSlider::CONTROL_CLASS_ID))));
        ASSERT_TRUE(pkSlider);
        MemoryStreamReader kReader;
        kReader.Add("ClassVersion", iVersion);
        if (iVersion >= 2)
            AddBar(kReader);
        if (iVersion >= 3)
            kReader.AddTag("GUIBaseSlider");
        if (iVersion >= 4)
            kReader.Add("Orientation", 1u);
        else
            kReader.Add("SliderOrientation", 0x101);
        kReader.Add("MinPos", 3.5).Add("MaxPos", 77.0).Add("TrackDistance", 2.0);
        if (iVersion == 5)
            kReader.Add("ScrollMode", 2u).Add("ScrollDistance", 3);
        if (iVersion >= 3)
            kReader.AddTag("/GUIBaseSlider");
        if (iVersion <= 1)
            AddBar(kReader);
        pkSlider->ReadFromStream();
        EXPECT_EQ(0u, kReader.GetRemaining());
        EXPECT_EQ(CGUICommonEnums::OR_VERTICAL, pkSlider->GetOrientation());
        // The travel is kept as streamed.
        EXPECT_EQ(3.5f, pkSlider->GetMinPos());
        EXPECT_EQ(77.0f, pkSlider->GetMaxPos());
        EXPECT_EQ(2.0f, pkSlider->GetSliderTrackDistance());
        EXPECT_EQ(iVersion == 5 ? 2 : 1, pkSlider->GetScrollMode());
        EXPECT_EQ(iVersion == 5 ? 3 : 40, pkSlider->GetScrollDistance());
        EXPECT_EQ(4, Value(pkSlider.get()));
        EXPECT_EQ(12u, pkSlider->GetID());
    }
}

namespace
{
// Counts the values written to the observers of a connector.
class WriteCounter : public CGUIObserver
{
public:
    using CGUIObserver::OnNotification;
    virtual void OnNotification(const CGUIValue& kValue, const CGUIObject*, unsigned int, unsigned int)
    {
        m_kWrites.push_back(kValue.ToInt());
    }
    std::vector<int> m_kWrites;
};
}  // namespace

TEST_F(BaseSliderTest, BoundToADataPoolEntryWritesBackOncePerRealChange)
{
    std::unique_ptr<CGUIBaseSlider> pkSlider(Make());
    CGUIDataPool::Set(1, CGUIValue(20));
    CGUIDataPool::ProcessNotifications();
    CGUIDataPool::Register(1, pkSlider->GetDataPoolConnector());
    EXPECT_EQ(20, Value(pkSlider.get()));
    WriteCounter kCounter;
    pkSlider->GetDataPoolConnector()->AddObserver(&kCounter);
    const auto Entry = []() {
        CGUIValue kValue;
        CGUIDataPool::Get(1, kValue);
        return kValue.ToInt();
    };

    // A tap writes the new value to the entry once; the pool hands it back at its
    // next delivery, and the slider takes it without a second report.
    EXPECT_TRUE(pkSlider->DoClick(cfLeft + 70, cfTop + 3));
    EXPECT_EQ(60, Entry());
    EXPECT_TRUE(CGUIDataPool::HasPendingNotifications());
    Redraw();
    CGUIDataPool::ProcessNotifications();
    EXPECT_TRUE(m_pkGfx->Pending().empty());
    pkSlider->SetValue(CGUIValue(60));
    EXPECT_EQ((std::vector<int>{60}), kCounter.m_kWrites);

    // A value from elsewhere moves the slider, which writes it back once; that
    // write changes nothing in the pool, so nothing more is delivered.
    CGUIDataPool::Set(1, CGUIValue(75));
    CGUIDataPool::ProcessNotifications();
    EXPECT_EQ(75, Value(pkSlider.get()));
    EXPECT_FALSE(CGUIDataPool::HasPendingNotifications());
    EXPECT_EQ((std::vector<int>{60, 75}), kCounter.m_kWrites);
}
