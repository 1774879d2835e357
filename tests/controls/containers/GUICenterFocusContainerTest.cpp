#include "Include/Core/Control/GUICenterFocusContainer.h"

#include "core/GUIEventHandler.h"
#include "tests/support/ContainerFixture.h"

#include <cmath>

namespace
{
typedef CGUICenterFocusContainer Center_t;

// A 250 x 250 container in the root holding a 5 x 5 grid of focusable cells, 40
// square at steps of 50 (IDs 100 + row * 10 + column); the centre point (400, 240).
class CenterFocusContainerTest : public ContainerFixture
{
protected:
    Center_t* Make()
    {
        m_pkCenter = new Center_t;
        m_pkRoot->AddObject(m_pkCenter);
        m_pkCenter->SetWidth(250);
        m_pkCenter->SetHeight(250);
        m_pkCenter->SetCenter(400, 240);
        for (unsigned int uiRow = 0; uiRow < 5; ++uiRow)
            for (unsigned int uiColumn = 0; uiColumn < 5; ++uiColumn)
                new CGUIObject(m_pkCenter, 50.0f * uiColumn, 50.0f * uiRow, 40, 40, 100 + uiRow * 10 + uiColumn);
        m_pkCenter->SetFocussable(false, true);
        for (unsigned int uiIndex = 0; uiIndex < 25; ++uiIndex)
            m_pkCenter->GetChild(uiIndex)->SetFocussable(true);
        Commit();
        return m_pkCenter;
    }
    CGUIObject* Cell(unsigned int uiRow, unsigned int uiColumn) const
    {
        return m_pkCenter->GetObjectByID(100 + uiRow * 10 + uiColumn, false);
    }
    static ObjectHandle_t Focussed()
    {
        const CGUIObject* pkObject = CGUIComponentManager::GetInstance().GetEventHandler().GetFocussedObject();
        return pkObject ? pkObject->GetID() : 0;
    }
    bool Animating() const { return CGUIComponentManager::GetInstance().GetTimer().IsAnimating(m_pkCenter); }

    Center_t* m_pkCenter = nullptr;
};
}  // namespace

// The container closes 1 / Inertia of the distance per step (a late step f times
// as much, at most all of it) and ends with a snap onto the point.
TEST_F(CenterFocusContainerTest, GlidesToTheFocusedObject)
{
    const struct
    {
        float fInertiaX, fInertiaY;
        float fStep;
        float fFirstX, fFirstY;
    } ckCases[] = {
        {15, 15, 1, -10, 11}, {15, 15, 20, -150, 165}, {15, 0, 1, -10, 0}, {30, 15, 3, -15, 33},
    };
    for (const auto& c : ckCases)
    {
        SCOPED_TRACE(std::to_string(c.fInertiaX) + " " + std::to_string(c.fStep));
        Make();
        m_pkCenter->SetInertia(c.fInertiaX, c.fInertiaY);
        // The cell's centre at (550, 75): 150 right of and 165 above the point.
        Cell(1, 4)->SetRelXPos(530);
        Cell(1, 4)->SetRelYPos(55);
        ASSERT_TRUE(Cell(1, 4)->RequestFocus());
        EXPECT_EQ(Cell(1, 4), m_pkCenter->GetFocusTarget());
        EXPECT_TRUE(Animating());
        m_pkCenter->DoAnimate(c.fStep);
        EXPECT_FLOAT_EQ(c.fFirstX, m_pkCenter->GetRelXPos());
        EXPECT_FLOAT_EQ(c.fFirstY, m_pkCenter->GetRelYPos());
        unsigned int uiSteps = 0;
        while (Animating() && uiSteps < 1000)
        {
            m_pkCenter->DoAnimate(1.0f);
            ++uiSteps;
        }
        EXPECT_FALSE(Animating());
        EXPECT_FLOAT_EQ(-150.0f, m_pkCenter->GetRelXPos());
        EXPECT_FLOAT_EQ(c.fInertiaY > 0 ? 165.0f : 0.0f, m_pkCenter->GetRelYPos());
        if (c.fStep == 20)
        {
            EXPECT_EQ(1u, uiSteps);
        }
        delete m_pkCenter;
    }
}

// The glide's end: the last moving step leaves at most 0.375 pixel (Inertia 15).
TEST_F(CenterFocusContainerTest, SnapsOnceAStepIsTiny)
{
    Make();
    m_pkCenter->SetInertia(15, 0);
    Cell(0, 0)->SetRelXPos(400 - 20 + 150);
    Cell(0, 0)->SetRelYPos(0);
    ASSERT_TRUE(Cell(0, 0)->RequestFocus());
    float fBefore = 0;
    while (Animating())
    {
        fBefore = m_pkCenter->GetRelXPos();
        m_pkCenter->DoAnimate(1.0f);
    }
    EXPECT_LE(std::fabs(-150.0f - fBefore), 0.375f);
    EXPECT_GT(std::fabs(-150.0f - fBefore), 0.375f * 14 / 15);
    EXPECT_FLOAT_EQ(-150.0f, m_pkCenter->GetRelXPos());
    delete m_pkCenter;
}

// With CenterOnChildrenOnly a grandchild's focus is not followed; a destroyed
// target ends the glide.
TEST_F(CenterFocusContainerTest, TargetsAndTheirEnd)
{
    Make();
    m_pkCenter->SetCenterOnChildrenOnly(true);
    CGUICompositeObject* pkGroup = new CGUICompositeObject(m_pkCenter, 0, 300, 40, 40, 200);
    CGUIObject* pkGrandchild = new CGUIObject(pkGroup, 0, 0, 10, 10, 201);
    pkGrandchild->SetFocussable(true);
    ASSERT_TRUE(Cell(2, 2)->RequestFocus());
    ASSERT_TRUE(pkGrandchild->RequestFocus());
    EXPECT_EQ(Cell(2, 2), m_pkCenter->GetFocusTarget());
    delete Cell(2, 2);
    EXPECT_EQ(nullptr, m_pkCenter->GetFocusTarget());
    m_pkCenter->DoAnimate(1.0f);
    EXPECT_FALSE(Animating());
    delete m_pkCenter;
}

// A drag moves the focus one cell against the finger per full sensitivity step,
// keeps the rest for the next move, and gives back the focus-container flag.
TEST_F(CenterFocusContainerTest, DragMovesTheFocus)
{
    Make();
    ASSERT_TRUE(Cell(2, 2)->RequestFocus());
    Pointer(EVENT_LEFT_BUTTON_DOWN, 120, 120);
    Pointer(EVENT_POINTER_MOVE, 160, 120);
    EXPECT_EQ(121u, Focussed());
    EXPECT_EQ(10.0f, m_pkCenter->GetDragSumX());
    EXPECT_TRUE(m_pkCenter->IsFocusContainer());
    Pointer(EVENT_POINTER_MOVE, 80, 120);
    EXPECT_EQ(123u, Focussed());
    EXPECT_EQ(-10.0f, m_pkCenter->GetDragSumX());
    Pointer(EVENT_POINTER_MOVE, 80, 55);
    EXPECT_EQ(143u, Focussed());
    EXPECT_EQ(-5.0f, m_pkCenter->GetDragSumY());
    Pointer(EVENT_LEFT_BUTTON_UP, 80, 55);
    EXPECT_FALSE(m_pkCenter->IsFocusContainer());
    EXPECT_FALSE(m_pkCenter->DoDragEnd(0, 0));

    m_pkCenter->SetDragSensitivity(0, 0);
    EXPECT_FALSE(m_pkCenter->DoDrag(100, 100, 0, 0));
    EXPECT_EQ(143u, Focussed());
    EXPECT_TRUE(m_pkCenter->DoDragEnd(0, 0));
    m_pkCenter->SetDragSensitivity(30, 0);
    EXPECT_TRUE(m_pkCenter->DoDrag(-31, 100, 0, 0));
    EXPECT_EQ(144u, Focussed());
    delete m_pkCenter;
}

// The record, both versions; an inertia or centre that is not finite takes its default.
TEST_F(CenterFocusContainerTest, StreamRecord)
{
    for (int iVersion : {2, 3})
    {
        SCOPED_TRACE(iVersion);
        MemoryStreamReader kReader;
        kReader.Add("ClassVersion", iVersion);
        const auto Fields = [&] {
            kReader.Add("CenterOnChildrenOnly", false).Add("InertiaX", "1e39").Add("InertiaY", 4.0);
            kReader.Add("CenterX", "-1e39").Add("CenterY", 60.0);
            kReader.Add("VerticalDragSensitivity", 0).Add("HorizontalDragSensitivity", 20);
        };
        if (iVersion == 2)
            Fields();
        OpenCompositePart(kReader, CGUIRect(0, 0, 300, 300), 1);
        kReader.AddTag("GUIObject").Add("ControlClassID", -22);
        AddControlObjectRecord(kReader, CGUIRect(100, 100, 140, 140), 255, false, 55);
        kReader.AddTag("/GUIObject");
        CloseChildren(kReader);
        if (iVersion == 3)
        {
            kReader.AddTag("GUICenterFocusContainer");
            Fields();
            kReader.AddTag("/GUICenterFocusContainer");
        }
        m_pkCenter = new Center_t;
        m_pkRoot->AddObject(m_pkCenter);
        m_pkCenter->ReadFromStream();
        EXPECT_EQ(0u, kReader.GetRemaining());
        // The child's centre (120, 120) goes to (0, 60): 120 left at 1/15, 60 up at 1/4.
        ASSERT_TRUE(m_pkCenter->GetChild(0)->RequestFocus());
        m_pkCenter->DoAnimate(1.0f);
        EXPECT_FLOAT_EQ(-8.0f, m_pkCenter->GetRelXPos());
        EXPECT_FLOAT_EQ(-15.0f, m_pkCenter->GetRelYPos());
        EXPECT_TRUE(m_pkCenter->DoDrag(-21, 100, 0, 0));
        delete m_pkCenter;
    }
}
