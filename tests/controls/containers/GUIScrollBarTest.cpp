#include "Include/Core/Control/GUIScrollBar.h"

#include "Include/Core/Control/GUIButton.h"
#include "Include/Core/Control/GUISlider.h"
#include "resources/DataPoolConnector.h"
#include "tests/support/LogLines.h"
#include "tests/support/ScrollFixture.h"
#include "tests/support/ScrollRecords.h"

#include <memory>
#include <string>
#include <vector>

namespace
{
// A bar in a 20 x 140 frame at (600, 100) (vertical) or a 140 x 20 one at
// (100, 400) (horizontal), moving a 300 x 300 content at the origin.
class ScrollBarTest : public ScrollFixture
{
protected:
    CGUIScrollBar* Make(bool bVertical, CGUIObject* pkContent = nullptr)
    {
        m_pkFrame = bVertical ? new CGUICompositeObject(m_pkRoot, 600, 100, 20, 140)
                              : new CGUICompositeObject(m_pkRoot, 100, 400, 140, 20);
        m_pkContent = pkContent ? pkContent : new CGUIObject(m_pkRoot, 0, 0, 300, 300, 77);
        m_pkBar = new CGUIScrollBar(m_pkFrame, m_pkContent, 1, CGUIRange::BASE_AT_MINIMUM,
                                    bVertical ? CGUICommonEnums::OR_VERTICAL : CGUICommonEnums::OR_HORIZONTAL);
        m_pkBar->RecalculateScrollingRange(100);
        return m_pkBar;
    }

    // The down button of the vertical bar, absolute.
    static const int DOWN_X = 610;
    static const int DOWN_Y = 230;

    CGUICompositeObject* m_pkFrame = nullptr;
    CGUIObject* m_pkContent = nullptr;
    CGUIScrollBar* m_pkBar = nullptr;
};
}  // namespace

// The bar fills its parent along its axis: buttons square at both ends, the slider
// between them, each with the images of its side; the bar and its children are not
// focussable. A resize of the bar moves the down/right button with the far edge.
TEST_F(ScrollBarTest, BuiltAlongItsParent)
{
    const struct
    {
        bool bVertical;
        const char* pcBar;
        const char* pcSlider;
        const char* pcUpLeft;
        const char* pcDownRight;
        ImageResource_t aeImages[4];  // track, knob, up/left, down/right
        unsigned int auiSliderBorders[4];
        const char* pcDownRightAfterResize;
    } ckCases[] = {
        {true, "0,0 20x140", "0,20 20x100", "0,0 20x20", "0,120 20x20", {-53, -52, -57, -56}, {0, 0, 2, 2},
         "0,180 20x20"},
        {false, "0,0 140x20", "20,0 100x20", "0,0 20x20", "120,0 20x20", {-55, -54, -59, -58}, {2, 2, 0, 0},
         "180,0 20x20"},
    };
    for (const auto& c : ckCases)
    {
        SCOPED_TRACE(c.bVertical);
        CGUIScrollBar* pkBar = Make(c.bVertical);
        ASSERT_EQ(3u, pkBar->GetNumberOfChildren());
        EXPECT_EQ(pkBar->GetSlider(), pkBar->GetChild(0));
        EXPECT_EQ(pkBar->GetUpLeftButton(), pkBar->GetChild(1));
        EXPECT_EQ(pkBar->GetDownRightButton(), pkBar->GetChild(2));
        EXPECT_EQ(c.pcBar, RectOf(pkBar));
        EXPECT_EQ(c.pcSlider, RectOf(pkBar->GetSlider()));
        EXPECT_EQ(c.pcUpLeft, RectOf(pkBar->GetUpLeftButton()));
        EXPECT_EQ(c.pcDownRight, RectOf(pkBar->GetDownRightButton()));
        EXPECT_EQ(c.aeImages[0], pkBar->GetSlider()->GetBackgroundImage());
        EXPECT_EQ(c.aeImages[1], pkBar->GetSlider()->GetKnobPressedImage());
        EXPECT_EQ(0, pkBar->GetSlider()->GetKnobGrayedOutImage());
        EXPECT_EQ(c.aeImages[2], pkBar->GetUpLeftButton()->GetPressedImage());
        EXPECT_EQ(c.aeImages[3], pkBar->GetDownRightButton()->GetGrayedOutImage());
        const CGUINinePatch& kBorders = pkBar->GetSlider()->GetNinePatch();
        EXPECT_EQ(c.auiSliderBorders[0], kBorders.GetTop());
        EXPECT_EQ(c.auiSliderBorders[2], kBorders.GetLeft());
        EXPECT_EQ(5u, pkBar->GetDownRightButton()->GetNinePatch().GetRight());
        EXPECT_TRUE(pkBar->GetSlider()->GetStretchImages());
        EXPECT_FALSE(pkBar->GetFocussable() || pkBar->GetSlider()->GetFocussable() ||
                     pkBar->GetUpLeftButton()->GetFocussable());
        if (c.bVertical)
            pkBar->SetHeight(200);
        else
            pkBar->SetWidth(200);
        EXPECT_EQ(c.pcDownRightAfterResize, RectOf(pkBar->GetDownRightButton()));
        delete m_pkFrame;
        delete m_pkContent;
    }
}

// The range is the content's extent beyond the visible size; the knob's share of
// the 100-pixel track is the visible share of the content.
TEST_F(ScrollBarTest, RangeAndKnobFromTheContent)
{
    const struct
    {
        float fHeight;
        float fY;
        int iMaximum;
        float fKnob;
    } ckCases[] = {
        {300, 0, 200, 100.0f * 100.0f / 300.0f},
        {101, 0, 1, 100.0f * 100.0f / 101.0f},
        {100, 0, 0, 100.0f},
        {99, 0, 0, 100.0f},
        {300, 50, 250, 100.0f * 100.0f / 350.0f},
        {100, -30, 0, 100.0f},
        {2000, 0, 1900, 10.0f},  // the slider's shortest knob
    };
    CGUIScrollBar* pkBar = Make(true);
    for (const auto& c : ckCases)
    {
        SCOPED_TRACE(c.fHeight + c.fY);
        m_pkContent->SetHeight(c.fHeight);
        m_pkContent->SetRelYPos(c.fY);
        pkBar->RecalculateScrollingRange(100);
        EXPECT_EQ(0, pkBar->GetRange().GetMinValue());
        EXPECT_EQ(c.iMaximum, pkBar->GetRange().GetMaxValue());
        EXPECT_FLOAT_EQ(c.fKnob, pkBar->GetSlider()->GetKnobSizeVertical());
        // At the value 0 the content stands where it stood.
        EXPECT_EQ(c.fY, m_pkContent->GetRelYPos());
    }
    // A shrinking content clamps the value, and the content follows.
    m_pkContent->SetHeight(300);
    m_pkContent->SetRelYPos(0);
    pkBar->RecalculateScrollingRange(100);
    pkBar->SetValue(CGUIValue(150));
    EXPECT_EQ(-150, m_pkContent->GetRelYPos());
    m_pkContent->SetHeight(200);
    pkBar->RecalculateScrollingRange(100);
    EXPECT_EQ(100, Value(pkBar));
    EXPECT_EQ(-100, m_pkContent->GetRelYPos());
}

// The content moves against every change of the value on the bar's axis, by the
// difference to the value last seen, also when the slider is dragged.
TEST_F(ScrollBarTest, ValueMovesTheContent)
{
    for (bool bVertical : {true, false})
    {
        SCOPED_TRACE(bVertical);
        CGUIScrollBar* pkBar = Make(bVertical);
        pkBar->SetValue(CGUIValue(20));
        EXPECT_EQ(20, pkBar->GetOldValue());
        pkBar->SetValue(CGUIValue(50));
        EXPECT_EQ(bVertical ? -50.0f : 0.0f, m_pkContent->GetRelYPos());
        EXPECT_EQ(bVertical ? 0.0f : -50.0f, m_pkContent->GetRelXPos());
        // Beyond the range the slider clamps, and so does the content.
        pkBar->SetValue(CGUIValue(900));
        EXPECT_EQ(200, Value(pkBar));
        pkBar->GetSlider()->SetValue(CGUIValue(-5));
        EXPECT_EQ(0.0f, m_pkContent->GetRelXPos() + m_pkContent->GetRelYPos());
        delete m_pkFrame;
        delete m_pkContent;
    }
}

// The down button through the event handler: nothing on the press, a step every
// 40 ms while held and one more on the release over the button; a finger that
// slides off ends the repetition without that last step. The up button at 0
// leaves value and content alone.
TEST_F(ScrollBarTest, ButtonsRepeatWhileHeld)
{
    const struct
    {
        unsigned int uiHold;
        bool bSlideOff;
        std::vector<int> kValues;  // at the press, after each 40 ms, after the release
    } ckCases[] = {
        {0, false, {0, 1}},
        {39, false, {0, 1}},
        {40, false, {0, 1, 2}},
        {120, false, {0, 1, 2, 3, 4}},
        {80, true, {0, 1, 2, 2}},
    };
    for (const auto& c : ckCases)
    {
        SCOPED_TRACE(c.uiHold);
        CGUIScrollBar* pkBar = Make(true);
        Commit();
        std::vector<int> kValues;
        Pointer(EVENT_LEFT_BUTTON_DOWN, DOWN_X, DOWN_Y);
        kValues.push_back(Value(pkBar));
        for (unsigned int uiHeld = 0; uiHeld + 40 <= c.uiHold; uiHeld += 40)
        {
            Pass(40);
            kValues.push_back(Value(pkBar));
        }
        Pass(c.uiHold % 40);
        const int iX = c.bSlideOff ? DOWN_X - 300 : DOWN_X;
        if (c.bSlideOff)
            Pointer(EVENT_POINTER_MOVE, iX, DOWN_Y);
        Pointer(EVENT_LEFT_BUTTON_UP, iX, DOWN_Y);
        kValues.push_back(Value(pkBar));
        Pass(200);
        EXPECT_EQ(c.kValues, kValues);
        EXPECT_EQ(-kValues.back(), m_pkContent->GetRelYPos());
        EXPECT_FALSE(CGUIComponentManager::GetInstance().GetTimer().IsAnimating(pkBar));
        delete m_pkFrame;
        delete m_pkContent;
    }
    CGUIScrollBar* pkBar = Make(true);
    Commit();
    Tap(DOWN_X, 110);
    EXPECT_EQ(0, Value(pkBar));
    EXPECT_EQ(0.0f, m_pkContent->GetRelYPos());
}

// The step is the slider's AnimationSpeed, a signed record value: a step near
// 2^31 stops at the end of the range instead of wrapping around past it.
TEST_F(ScrollBarTest, HugeStepsSaturate)
{
    const struct
    {
        unsigned int uiSpeed;
        int iStart;
        bool bDown;
        int iExpected;
    } ckCases[] = {
        {0x7FFFFFFFu, 150, true, 200},   // 150 + (2^31 - 1)
        {0x80000000u, 150, true, 0},     // 150 - 2^31
        {0x80000000u, 150, false, 200},  // 150 + 2^31
        {0x7FFFFFFFu, 150, false, 0},
        {7u, 150, true, 157},
    };
    for (const auto& c : ckCases)
    {
        SCOPED_TRACE(c.uiSpeed);
        CGUIScrollBar* pkBar = Make(true);
        pkBar->GetSlider()->SetAnimationSpeed(c.uiSpeed);
        pkBar->SetValue(CGUIValue(c.iStart));
        Commit();
        Tap(DOWN_X, c.bDown ? DOWN_Y : 110);
        EXPECT_EQ(c.iExpected, Value(pkBar));
        delete m_pkFrame;
        delete m_pkContent;
    }
}

// A scrolled object deleted elsewhere leaves the bar without one; an object that
// later carries the same ID is found at the next change and moved from there on.
TEST_F(ScrollBarTest, DeletedScrolledObjectIsLookedUpAgain)
{
    CGUIScrollBar* pkBar = Make(true);
    pkBar->SetValue(CGUIValue(10));
    delete m_pkContent;
    EXPECT_EQ(nullptr, pkBar->GetScrolledObject());
    pkBar->SetValue(CGUIValue(30));
    EXPECT_EQ(30, pkBar->GetOldValue());
    CGUIObject* pkAgain = new CGUIObject(m_pkRoot, 5, 5, 300, 300, 77);
    pkBar->SetValue(CGUIValue(40));
    EXPECT_EQ(pkAgain, pkBar->GetScrolledObject());
    EXPECT_EQ(-5.0f, pkAgain->GetRelYPos());
    delete pkAgain;
}

// Each record version in both forms: the interval under its tag of the version,
// the scrolled object's ID from version 4 on, the children found by position and
// class. The bar hears the streamed slider and finds its object by the ID.
TEST_F(ScrollBarTest, RecordsOfEveryVersion)
{
    for (bool bBinary : {false, true})
        for (unsigned int uiVersion = 1; uiVersion <= 4; ++uiVersion)
        {
            SCOPED_TRACE(uiVersion + (bBinary ? 10 : 0));
            LogLines kLog;
            std::unique_ptr<CGUIObject> pkDialog(LoadDialog(
                ScrollDialog(bBinary, [&](StreamFileWriter& kWriter) { ScrollBarRecord(kWriter, uiVersion, 10, 2); }),
                bBinary));
            ASSERT_NE(nullptr, pkDialog);
            EXPECT_EQ(std::vector<std::string>(), kLog.m_vLines);
            m_pkRoot->AddObject(pkDialog.get());
            CGUIScrollBar* pkBar = dynamic_cast<CGUIScrollBar*>(static_cast<CGUICompositeObject*>(pkDialog.get())->GetChild(1));
            ASSERT_NE(nullptr, pkBar);
            EXPECT_EQ(30, pkBar->GetScrollInterval());
            EXPECT_EQ(uiVersion == 4 ? 2u : 0u, pkBar->GetScrolledObjectID());
            ASSERT_TRUE(pkBar->GetSlider() && pkBar->GetUpLeftButton() && pkBar->GetDownRightButton());
            EXPECT_EQ(11u, pkBar->GetSlider()->GetID());
            EXPECT_EQ(13u, pkBar->GetDownRightButton()->GetID());
            EXPECT_EQ(0, pkBar->GetOldValue());
            CGUIObject* pkScrolled = pkDialog->GetObjectByID(2, false);
            pkBar->SetValue(CGUIValue(25));
            EXPECT_EQ(25, pkBar->GetOldValue());
            EXPECT_EQ(uiVersion == 4 ? -24.0f : 1.0f, pkScrolled->GetRelYPos());
            m_pkRoot->RemoveObject(pkDialog.get());
        }
}

// A record with one button hidden shows neither, and its slider takes the whole bar.
TEST_F(ScrollBarTest, OneHiddenButtonHidesBoth)
{
    std::string kFile =
        ScrollDialog(false, [&](StreamFileWriter& kWriter) { ScrollBarRecord(kWriter, 4, 10, 2); });
    const std::string kUpButton = "<ObjectID>12</ObjectID>\n<Focussable>false</Focussable>\n<Invisible>";
    const size_t uiAt = kFile.find(kUpButton);
    ASSERT_NE(std::string::npos, uiAt);
    kFile.replace(uiAt + kUpButton.size(), 5, "true");
    std::unique_ptr<CGUIObject> pkDialog(LoadDialog(kFile, false));
    ASSERT_NE(nullptr, pkDialog);
    CGUIScrollBar* pkBar = dynamic_cast<CGUIScrollBar*>(static_cast<CGUICompositeObject*>(pkDialog.get())->GetChild(1));
    ASSERT_TRUE(pkBar && pkBar->GetSlider() && pkBar->GetUpLeftButton() && pkBar->GetDownRightButton());
    EXPECT_TRUE(pkBar->GetUpLeftButton()->IsInvisible());
    EXPECT_TRUE(pkBar->GetDownRightButton()->IsInvisible());
    // The bar is vertical (its slider's orientation) and 50 high.
    EXPECT_EQ(0.0f, pkBar->GetSlider()->GetRelYPos());
    EXPECT_EQ(50.0f, pkBar->GetSlider()->GetHeight());
}

// Without a slider the range is no one's: the bar logs and throws, and a value
// reaches the bar's own data-pool observers.
TEST_F(ScrollBarTest, WithoutSlider)
{
    CGUIScrollBar* pkBar = new CGUIScrollBar;
    m_pkRoot->AddObject(pkBar);
    LogLines kLog;
    EXPECT_THROW(pkBar->GetRange(), CGUIException);
    EXPECT_EQ(std::vector<std::string>{"ERROR: CGUIScrollBar::GetRange: Slider pointer is null!\n"}, kLog.m_vLines);
    ValueRecorder kRecorder;
    pkBar->GetDataPoolConnector()->AddObserver(&kRecorder);
    EXPECT_TRUE(pkBar->SetValue(CGUIValue(12)));
    EXPECT_EQ(std::vector<int>{12}, kRecorder.m_vValues);
}
