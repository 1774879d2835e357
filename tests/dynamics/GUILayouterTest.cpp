#include "dynamics/GUILayouterAlignToParent.h"
#include "dynamics/GUILayouterAnchor.h"
#include "dynamics/GUILayouterGrid.h"
#include "dynamics/GUILayouterPercentage.h"
#include "dynamics/GUILayouterReposition.h"

#include "tests/support/CommandFixture.h"
#include "tests/support/LayoutGeometry.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace
{
class LayouterTest : public CommandTest
{
protected:
    // A composite at (10, 10) of 200 x 100 holding one object at (20, 30) of 40 x 20.
    void SetUp() override
    {
        CommandTest::SetUp();
        m_pkParent = new CGUICompositeObject(m_pkRoot, 10, 10, 200, 100);
        m_pkObject = new CGUIObject(m_pkParent, 20, 30, 40, 20);
    }

    void Resize(float fWidth, float fHeight)
    {
        m_pkParent->SetWidth(fWidth);
        m_pkParent->SetHeight(fHeight);
    }

    CGUICompositeObject* m_pkParent = nullptr;
    CGUIObject* m_pkObject = nullptr;
};

// An object record of the class (-22 plain, -21 composite) at the place given,
// with the layouter record fnLayouter writes (none without) and, for a composite,
// the children fnChildren writes (their count given).
void AddObject(MemoryStreamReader& kReader, int iClassID, float fX, float fY, float fWidth, float fHeight,
               ObjectHandle_t uiID, const std::function<void()>& fnLayouter, int iChildren = 0,
               const std::function<void()>& fnChildren = nullptr)
{
    kReader.AddTag("Control").Add("ControlClassID", iClassID);
    if (iClassID == CGUICompositeObject::CONTROL_CLASS_ID)
        kReader.Add("ClassVersion", 1);
    kReader.Add("ClassVersion", 6).AddTag("GUIObject");
    kReader.Add("XPos", fX).Add("YPos", fY).Add("Width", fWidth).Add("Height", fHeight).Add("ObjectID", uiID);
    kReader.Add("Focussable", false).Add("Invisible", false).Add("GrayedOut", false).Add("Disabled", false);
    kReader.Add("ClickThrough", false).Add("Alpha", 255).Add("OverriddenNeighbors", false);
    kReader.AddTag("GUIBehaviour").Add("BehaviourClassID", 0).AddTag("/GUIBehaviour");
    if (fnLayouter)
        fnLayouter();
    else
        kReader.AddTag("GUILayouter").Add("LayouterClassID", 0).AddTag("/GUILayouter");
    kReader.AddTag("/GUIObject");
    if (iClassID == CGUICompositeObject::CONTROL_CLASS_ID)
    {
        kReader.AddTag("Children").Add("ChildCount", iChildren);
        if (fnChildren)
            fnChildren();
        kReader.AddTag("/Children");
    }
    kReader.AddTag("/Control");
}

void AddAnchor(MemoryStreamReader& kReader, bool bBottom, bool bRight, float fDistanceBottom, float fDistanceRight)
{
    kReader.AddTag("GUILayouterAnchor").Add("LayouterClassID", -1).Add("ClassVersion", 1);
    kReader.Add("AnchorTop", false).Add("AnchorBottom", bBottom).Add("AnchorLeft", false).Add("AnchorRight", bRight);
    kReader.Add("DistanceBottom", fDistanceBottom).Add("DistanceRight", fDistanceRight);
    kReader.AddTag("/GUILayouterAnchor");
}
}  // namespace

// Anchored to both edges the object stretches with its parent, to the far edge
// alone it moves, to the near edge alone it stays, to neither it keeps its centre
// at the same fraction.
TEST_F(LayouterTest, AnAnchorFollowsTheEdgesOfItsParent)
{
    const struct
    {
        bool abAnchors[4];  // top, bottom, left, right
        const char* pcAfter;
    } akCases[] = {
        {{true, true, true, true}, "20,30 50x30"},   {{false, true, false, true}, "30,40 40x20"},
        {{true, false, true, false}, "20,30 40x20"}, {{false, false, false, false}, "22,34 40x20"},
        {{true, true, false, false}, "22,30 40x30"},
    };
    for (const auto& kCase : akCases)
    {
        SCOPED_TRACE(kCase.pcAfter);
        Resize(200, 100);
        m_pkObject->SetLayouter(nullptr);
        m_pkObject->SetRelXPos(20);
        m_pkObject->SetRelYPos(30);
        m_pkObject->SetWidth(40);
        m_pkObject->SetHeight(20);
        CGUILayouterAnchor* pkAnchor = new CGUILayouterAnchor(m_pkObject);
        pkAnchor->SetAnchors(kCase.abAnchors[0], kCase.abAnchors[1], kCase.abAnchors[2], kCase.abAnchors[3]);
        Resize(210, 110);
        EXPECT_EQ(kCase.pcAfter, LayoutGeometry::Of(*m_pkObject));
    }
}

// A centre at the parent's left edge tells no fraction: the one measured before is
// kept, and the next layout puts the object back at it.
TEST_F(LayouterTest, ACentreAtZeroIsNotMeasured)
{
    CGUILayouterAnchor* pkAnchor = new CGUILayouterAnchor(m_pkObject);
    EXPECT_FLOAT_EQ(0.2f, pkAnchor->GetRelativeCentreX());
    m_pkObject->SetRelXPos(-20);
    EXPECT_FLOAT_EQ(0.2f, pkAnchor->GetRelativeCentreX());
    EXPECT_FLOAT_EQ(180.0f, pkAnchor->GetDistanceRight());
    Resize(300, 100);
    EXPECT_EQ("40,30 40x20", LayoutGeometry::Of(*m_pkObject));
}

// Setting the right or bottom anchor measures its distance again; setting the
// left or top one does not.
TEST_F(LayouterTest, NewFarAnchorsMeasureTheirDistance)
{
    // Without a parent nothing is measured; put into the parent, the object stays.
    CGUIObject* pkLoose = new CGUIObject(nullptr, 20, 30, 40, 20);
    CGUILayouterAnchor* pkAnchor = new CGUILayouterAnchor(pkLoose);
    m_pkParent->AddObject(pkLoose);
    EXPECT_EQ("20,30 40x20", LayoutGeometry::Of(*pkLoose));
    pkAnchor->SetAnchors(true, false, true, false);
    Resize(210, 110);
    EXPECT_EQ("20,30 40x20", LayoutGeometry::Of(*pkLoose));
    EXPECT_FLOAT_EQ(50.0f, pkAnchor->GetDistanceBottom());
    pkAnchor->SetAnchors(true, true, true, true);
    EXPECT_FLOAT_EQ(60.0f, pkAnchor->GetDistanceBottom());
    EXPECT_FLOAT_EQ(150.0f, pkAnchor->GetDistanceRight());
    Resize(200, 100);
    EXPECT_EQ("20,30 30x10", LayoutGeometry::Of(*pkLoose));
}

// The object goes to the start, centre or end of its parent per axis, and back
// there after every move; other values leave the axis alone. An object whose width
// is not a number is left where it is: it made the layout call itself without end.
TEST_F(LayouterTest, AlignToParentReturnsAfterEveryMove)
{
    const struct
    {
        unsigned char ubHorizontal;
        unsigned char ubVertical;
        const char* pcAligned;
    } akCases[] = {
        {CGUILayouterAlignToParent::ALIGN_CENTER, CGUILayouterAlignToParent::ALIGN_END, "80,80 40x20"},
        {CGUILayouterAlignToParent::ALIGN_START, CGUILayouterAlignToParent::ALIGN_CENTER, "0,40 40x20"},
        {CGUILayouterAlignToParent::ALIGN_END, CGUILayouterAlignToParent::ALIGN_NONE, "160,30 40x20"},
        {0, 9, "20,30 40x20"},
    };
    for (const auto& kCase : akCases)
    {
        SCOPED_TRACE(static_cast<int>(kCase.ubHorizontal));
        m_pkObject->SetLayouter(nullptr);
        m_pkObject->SetRelXPos(20);
        m_pkObject->SetRelYPos(30);
        CGUILayouterAlignToParent* pkAlign = new CGUILayouterAlignToParent;
        pkAlign->SetAlignment(kCase.ubHorizontal, kCase.ubVertical);
        m_pkObject->SetLayouter(pkAlign);
        EXPECT_EQ(kCase.pcAligned, LayoutGeometry::Of(*m_pkObject));
        m_pkObject->SetRelXPos(20);
        m_pkObject->SetRelYPos(30);
        EXPECT_EQ(kCase.pcAligned, LayoutGeometry::Of(*m_pkObject));
    }

    m_pkObject->SetLayouter(nullptr);
    m_pkObject->SetLayouter(new CGUILayouterAlignToParent);
    static_cast<CGUILayouterAlignToParent*>(m_pkObject->GetLayouter())->SetAlignment(2, 2);
    m_pkObject->SetWidth(NAN);
    m_pkObject->SetRelXPos(5);
    m_pkObject->SetRelYPos(0);
    EXPECT_EQ(5.0f, m_pkObject->GetRelXPos());
    EXPECT_EQ(40.0f, m_pkObject->GetRelYPos());
}

// Each factor that is not negative is a fraction of the parent's size: x and width
// of its width, y and height of its height; a negative one leaves its value alone.
TEST_F(LayouterTest, PercentageSizesByTheParent)
{
    const struct
    {
        float fX, fY, fWidth, fHeight;
        const char* pcAt800x480;
        const char* pcAt400x100;
    } ckCases[] = {
        {0.5f, -1.0f, 0.25f, -1.0f, "400,30 200x20", "200,30 100x20"},
        {-1.0f, 0.5f, -1.0f, 0.25f, "20,240 40x120", "20,50 40x25"},
        {0.125f, 0.75f, 0.5f, 0.1f, "100,360 400x48", "50,75 200x10"},
        {0.0f, 0.0f, 0.0f, 0.0f, "0,0 0x0", "0,0 0x0"},
        {-0.5f, -0.25f, -2.0f, -1.0f, "20,30 40x20", "20,30 40x20"},
    };
    for (const auto& kCase : ckCases)
    {
        SCOPED_TRACE(kCase.pcAt800x480);
        m_pkObject->SetRelXPos(20);
        m_pkObject->SetRelYPos(30);
        m_pkObject->SetWidth(40);
        m_pkObject->SetHeight(20);
        m_pkObject->SetLayouter(nullptr);
        Resize(800, 480);
        new CGUILayouterPercentage(m_pkObject, kCase.fX, kCase.fY, kCase.fWidth, kCase.fHeight);
        m_pkObject->GetLayouter()->DoLayout(CGUILayouter::EDGE_ALL);
        EXPECT_EQ(kCase.pcAt800x480, LayoutGeometry::Of(*m_pkObject));
        Resize(400, 100);
        EXPECT_EQ(kCase.pcAt400x100, LayoutGeometry::Of(*m_pkObject));
    }
}

// A group layouter that takes over its parent's layout fills the parent first and
// arranges nothing without one; on an object that is no composite it says so and
// arranges nothing.
TEST_F(LayouterTest, GroupLayoutersArrangeCompositesOnly)
{
    CGUICompositeObject* pkLoose = new CGUICompositeObject(nullptr, 5, 5, 60, 60);
    new CGUIObject(pkLoose, 0, 0, 10, 10);
    CGUILayouterReposition* pkStack =
        new CGUILayouterReposition(pkLoose, CGUILayoutHelper::REPOSITION_TOP, 2.0f, true);
    EXPECT_EQ("5,5 60x60", LayoutGeometry::Of(*pkLoose));
    EXPECT_EQ("0,0 10x10", LayoutGeometry::Children(*pkLoose));
    pkStack->SetBorderSpace(3);
    pkStack->SetResizeObject(false);
    m_pkParent->AddObject(pkLoose);
    EXPECT_EQ("0,0 200x100", LayoutGeometry::Of(*pkLoose));
    EXPECT_EQ("0,3 10x10", LayoutGeometry::Children(*pkLoose));

    testing::internal::CaptureStdout();
    CGUILayouterGrid* pkGrid = new CGUILayouterGrid;
    pkGrid->SetTakeOverParentLayout(true);
    m_pkObject->SetLayouter(pkGrid);
    pkGrid->DoLayout(CGUILayouter::EDGE_ALL);
    EXPECT_EQ("ERROR: A GUIGroupLayouter may only be associated to a composite object. \n",
              testing::internal::GetCapturedStdout());
    EXPECT_EQ("0,0 200x100", LayoutGeometry::Of(*m_pkObject));
}

// Objects read from a file meet their parent after their layouter: an anchor keeps
// the distances of its record and measures its centre then, so every object is
// where the file puts it until the parent's size changes.
TEST_F(LayouterTest, StreamedLayoutersKeepTheFilesPlaces)
{
    MemoryStreamReader kReader;
    AddObject(kReader, -21, 0, 0, 400, 300, 1, nullptr, 3, [&]() {
        AddObject(kReader, -22, 300, 200, 40, 20, 2, [&]() { AddAnchor(kReader, false, false, 0, 0); });
        AddObject(kReader, -22, 300, 200, 40, 20, 3, [&]() { AddAnchor(kReader, true, true, 80, 60); });
        AddObject(
            kReader, -21, 10, 10, 200, 100, 4,
            [&]() {
                kReader.AddTag("GUILayouterGrid").Add("LayouterClassID", -3).Add("ClassVersion", 2);
                kReader.Add("ClassVersion", 1).Add("TakeOverParentLayout", false);
                kReader.Add("Row", 2).Add("Column", 2).Add("MakeSameSize", false).AddTag("/GUILayouterGrid");
            },
            3, [&]() {
                for (ObjectHandle_t uiID = 5; uiID <= 7; ++uiID)
                    AddObject(kReader, -22, 0, 0, 20, 10, uiID, nullptr);
            });
    });
    std::unique_ptr<CGUIObject> pkDialog(Factories().LoadDialogFromStream());
    ASSERT_NE(nullptr, pkDialog);
    EXPECT_EQ(0u, kReader.GetRemaining());
    CGUICompositeObject& kDialog = static_cast<CGUICompositeObject&>(*pkDialog);
    EXPECT_EQ("300,200 40x20; 300,200 40x20; 10,10 200x100", LayoutGeometry::Children(kDialog));
    EXPECT_EQ("40,20 20x10; 140,20 20x10; 40,70 20x10",
              LayoutGeometry::Children(static_cast<CGUICompositeObject&>(*kDialog.GetChild(2))));
    kDialog.SetWidth(500);
    kDialog.SetHeight(400);
    EXPECT_EQ("380,270 40x20; 400,300 40x20; 10,10 200x100", LayoutGeometry::Children(kDialog));
}
