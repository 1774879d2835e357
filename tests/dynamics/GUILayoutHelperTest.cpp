#include "dynamics/GUILayoutHelper.h"

#include "Include/Core/Control/GUI.h"
#include "tests/support/LayoutGeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace
{
typedef CGUILayoutHelper Helper;

class LayoutHelperTest : public testing::Test
{
protected:
    void SetUp() override { m_pkRoot = new CGUI(0, 0, 800, 480); }
    void TearDown() override { delete m_pkRoot; }

    // A composite at (100, 50) of the size given, with children of the sizes given
    // at (1, 1); those whose size is negative are invisible (of the positive size).
    CGUICompositeObject* Composite(float fWidth, float fHeight, const std::vector<std::pair<float, float>>& kSizes)
    {
        CGUICompositeObject* pkComposite = new CGUICompositeObject(m_pkRoot, 100, 50, fWidth, fHeight);
        for (const auto& kSize : kSizes)
        {
            CGUIObject* pkChild =
                new CGUIObject(pkComposite, 1, 1, std::fabs(kSize.first), std::fabs(kSize.second));
            pkChild->SetInvisible(kSize.first < 0.0f);
        }
        return pkComposite;
    }

    CGUI* m_pkRoot = nullptr;
};
}  // namespace

// Cells of width / columns by height / rows, each child centred in its cell and,
// when asked, sized to it; further children go on in rows below.
TEST_F(LayoutHelperTest, AGridFillsItsCellsRowByRow)
{
    const struct
    {
        unsigned int uiRows;
        unsigned int uiColumns;
        bool bSameSize;
        size_t uiChildren;
        float fChildWidth;
        float fChildHeight;
        const char* pcChildren;
    } akCases[] = {
        {0, 0, false, 3, 10, 20, "35,10 10x20; 35,50 10x20; 35,90 10x20"},
        {2, 2, false, 5, 20, 10, "10,5 20x10; 50,5 20x10; 10,25 20x10; 50,25 20x10; 10,45 20x10"},
        {2, 3, true, 5, 10, 20,
         "0,0 26.6667x20; 26.6667,0 26.6667x20; 53.3333,0 26.6667x20; 0,20 26.6667x20; 26.6667,20 26.6667x20"},
        {1, 5, false, 5, 10, 20, "3,10 10x20; 19,10 10x20; 35,10 10x20; 51,10 10x20; 67,10 10x20"},
    };
    for (const auto& kCase : akCases)
    {
        SCOPED_TRACE(std::to_string(kCase.uiRows) + "x" + std::to_string(kCase.uiColumns));
        CGUICompositeObject* pkGrid = Composite(
            80, 40, std::vector<std::pair<float, float>>(kCase.uiChildren, {kCase.fChildWidth, kCase.fChildHeight}));
        Helper::AlignToGrid(pkGrid, kCase.uiRows, kCase.uiColumns, kCase.bSameSize);
        EXPECT_EQ(kCase.pcChildren, LayoutGeometry::Children(*pkGrid));
        delete pkGrid;
    }
    Helper::AlignToGrid(nullptr, 1, 1, true);
}

// Children flow along the area and wrap; in later rows each child sits below the
// child one row's length earlier; invisible children go to the corner and take no
// place; a child too long for the area starts a row of its own.
TEST_F(LayoutHelperTest, AListFlowsItsChildrenAndWraps)
{
    typedef std::vector<std::pair<float, float>> Sizes;
    const struct
    {
        const char* pcName;
        Sizes kSizes;
        CGUILayoutHelper::ListAlignment_t eAlignment;
        bool bSameSize;
        const char* pcChildren;
    } akCases[] = {
        {"rows", {{40, 10}, {40, 12}, {40, 5}, {40, 7}}, Helper::LIST_ROWS, false,
         "5,3 40x10; 45,3 40x12; 5,13 40x5; 45,15 40x7"},
        {"rows, one invisible", {{40, 10}, {-30, 30}, {40, 12}, {40, 5}}, Helper::LIST_ROWS, false,
         "5,3 40x10; 5,3 30x30; 45,3 40x12; 5,13 40x5"},
        {"rows, same size", {{40, 10}, {30, 12}, {20, 5}}, Helper::LIST_ROWS, true,
         "5,3 40x12; 45,3 40x12; 5,15 40x12"},
        {"rows, each too long", {{120, 10}, {120, 20}}, Helper::LIST_ROWS, false, "5,3 120x10; 5,13 120x20"},
        {"columns", {{10, 40}, {12, 40}, {5, 40}}, Helper::LIST_COLUMNS, false, "5,3 10x40; 5,43 12x40; 15,3 5x40"},
        {"neither", {{10, 40}, {12, 40}}, static_cast<Helper::ListAlignment_t>(2), true,
         "1,1 12x40; 1,1 12x40"},
    };
    for (const auto& kCase : akCases)
    {
        SCOPED_TRACE(kCase.pcName);
        CGUICompositeObject* pkList = Composite(200, 200, kCase.kSizes);
        Helper::AdjustListArrangement(pkList, CGUIRect(5, 3, 105, 90), kCase.bSameSize, kCase.eAlignment);
        EXPECT_EQ(kCase.pcChildren, LayoutGeometry::Children(*pkList));
        delete pkList;
    }
}

// An arrangement after children were appended places only the new ones, and one
// over another area of the same start only when the children that fitted and
// wrapped would do so again; anything else arranges all of them. Either way each
// child ends where a pass over all of them puts it: a composite arranged after
// every step against a twin whose children are arranged afresh each time (a child
// added and removed again ends what the composite kept), through appends,
// resizes, moves, hiding, removals and areas ending at and beside the children's
// edges or starting elsewhere on one axis or both, in both directions, with and
// without the same size.
TEST_F(LayoutHelperTest, AnArrangementAfterAppendsEqualsOneOverAllChildren)
{
    const std::pair<float, float> akSizes[] = {{40, 20}, {60, 30}, {100, 20}, {25, 25}, {50, 15}, {200, 10}};
    const CGUIRect akAreas[] = {CGUIRect(0, 0, 200, 150), CGUIRect(0, 0, 180, 150), CGUIRect(0, 0, 200, 130),
                                CGUIRect(0, 0, 100, 100), CGUIRect(0, 0, 99.5f, 100), CGUIRect(5, 3, 200, 150),
                                CGUIRect(5, 0, 200, 150), CGUIRect(0, 3, 200, 150)};
    const Helper::ListAlignment_t aeAlignments[] = {Helper::LIST_ROWS, Helper::LIST_COLUMNS,
                                                    static_cast<Helper::ListAlignment_t>(2)};
    for (Helper::ListAlignment_t eAlignment : aeAlignments)
        for (bool bSameSize : {false, true})
        {
            SCOPED_TRACE(std::to_string(eAlignment) + (bSameSize ? " same size" : ""));
            std::mt19937 kRandom(7u + eAlignment);
            CGUICompositeObject* apkTwins[] = {Composite(200, 150, {}), Composite(200, 150, {})};
            for (int iStep = 0; iStep < 400; ++iStep)
            {
                const unsigned int uiCount = apkTwins[0]->GetNumberOfChildren();
                const unsigned int uiOp = kRandom() % 16;
                const unsigned int uiChild = uiCount ? kRandom() % uiCount : 0;
                const auto kSize = akSizes[kRandom() % 6];
                const float fValue = static_cast<float>(kRandom() % 50) + 0.25f;
                for (CGUICompositeObject* pkTwin : apkTwins)
                {
                    CGUIObject* pkChild = uiCount ? pkTwin->GetChild(uiChild) : nullptr;
                    if (uiOp < 9 || !pkChild)
                        new CGUIObject(pkTwin, 0, 0, kSize.first, kSize.second);
                    else if (uiOp == 9)
                        pkChild->SetWidth(kSize.first);
                    else if (uiOp == 10)
                        pkChild->SetHeight(fValue);
                    else if (uiOp == 11)
                        pkChild->SetInvisible(!pkChild->IsInvisible());
                    else if (uiOp == 12)
                        delete pkChild;
                    else if (uiOp == 13)
                        pkChild->SetRelXPos(fValue);
                }
                const CGUIRect& kArea = akAreas[kRandom() % 8];
                // The twin arranges afresh: a removal ends what it kept.
                delete new CGUIObject(apkTwins[1], 0, 0, 1, 1);
                for (CGUICompositeObject* pkTwin : apkTwins)
                    Helper::AdjustListArrangement(pkTwin, kArea, bSameSize, eAlignment);
                ASSERT_EQ(LayoutGeometry::ExactChildren(*apkTwins[1]), LayoutGeometry::ExactChildren(*apkTwins[0]))
                    << "step " << iStep;
            }
            for (CGUICompositeObject* pkTwin : apkTwins)
                delete pkTwin;
        }
}

// The visible children stacked from one side with border and gaps; with resizing
// the composite takes the stack's length and keeps the edge of that side.
TEST_F(LayoutHelperTest, RepositionStacksTheVisibleChildren)
{
    typedef std::vector<std::pair<float, float>> Sizes;
    const Sizes kRow = {{10, 10}, {-50, 50}, {20, 20}};
    const struct
    {
        const char* pcName;
        Helper::RepositionAlignment_t eAlignment;
        bool bResize;
        bool bBothEnds;
        const char* pcComposite;
        const char* pcChildren;
    } akCases[] = {
        {"left", Helper::REPOSITION_LEFT, true, true, "100,50 42x100", "5,1 10x10; 1,1 50x50; 17,1 20x20"},
        {"left, one border", Helper::REPOSITION_LEFT, true, false, "100,50 37x100",
         "5,1 10x10; 1,1 50x50; 17,1 20x20"},
        {"right", Helper::REPOSITION_RIGHT, true, true, "158,50 42x100", "27,1 10x10; 1,1 50x50; 5,1 20x20"},
        {"right, fixed", Helper::REPOSITION_RIGHT, false, true, "100,50 100x100",
         "85,1 10x10; 1,1 50x50; 63,1 20x20"},
        {"top", Helper::REPOSITION_TOP, true, true, "100,50 100x42", "1,5 10x10; 1,1 50x50; 1,17 20x20"},
        {"bottom, fixed", Helper::REPOSITION_BOTTOM, false, true, "100,50 100x100",
         "1,85 10x10; 1,1 50x50; 1,63 20x20"},
        {"bottom", Helper::REPOSITION_BOTTOM, true, true, "100,108 100x42", "1,27 10x10; 1,1 50x50; 1,5 20x20"},
        {"none", Helper::REPOSITION_NONE, true, true, "100,50 100x100", "1,1 10x10; 1,1 50x50; 1,1 20x20"},
    };
    for (const auto& kCase : akCases)
    {
        SCOPED_TRACE(kCase.pcName);
        CGUICompositeObject* pkStack = Composite(100, 100, kRow);
        Helper::RepositionChildren(pkStack, 5, 2, kCase.eAlignment, kCase.bResize, kCase.bBothEnds);
        EXPECT_EQ(kCase.pcComposite, LayoutGeometry::Of(*pkStack));
        EXPECT_EQ(kCase.pcChildren, LayoutGeometry::Children(*pkStack));
        delete pkStack;
    }
}

// The composite moves onto the union of its children (those with an area) and
// takes its size; the children keep their place on the screen.
TEST_F(LayoutHelperTest, TheBoundingRectangleOfTheChildren)
{
    CGUICompositeObject* pkBox = Composite(300, 300, {{50, 40}, {0, 90}, {30, 30}});
    pkBox->SetRelYPos(100);
    pkBox->GetChild(0)->SetRelXPos(10);
    pkBox->GetChild(0)->SetRelYPos(20);
    pkBox->GetChild(2)->SetRelXPos(30);
    pkBox->GetChild(2)->SetRelYPos(50);
    Helper::UseBoundingRectangleOfChildren(pkBox);
    EXPECT_EQ("110,120 50x60", LayoutGeometry::Of(*pkBox));
    EXPECT_EQ("0,0 50x40; -9,-19 0x90; 20,30 30x30", LayoutGeometry::Children(*pkBox));
    EXPECT_EQ("110,120 50x60", LayoutGeometry::Of(Helper::GetCurrentAbsRect(pkBox)));
    EXPECT_EQ("130,150 30x30", LayoutGeometry::Of(Helper::GetCurrentAbsRect(pkBox->GetChild(2))));

    CGUICompositeObject* pkEmpty = Composite(300, 300, {{0, 90}});
    Helper::UseBoundingRectangleOfChildren(pkEmpty);
    EXPECT_EQ("100,50 0x0", LayoutGeometry::Of(*pkEmpty));
    EXPECT_EQ(0.0f, Helper::GetCurrentAbsXPos(nullptr));
}

// A value that is not finite never reaches an object.
TEST_F(LayoutHelperTest, TheSettersPassOverValuesThatAreNotFinite)
{
    CGUIObject kObject(nullptr, 1, 2, 3, 4);
    for (float fBad : {NAN, INFINITY, -INFINITY})
    {
        Helper::SetRelXPos(kObject, fBad);
        Helper::SetRelYPos(kObject, fBad);
        Helper::SetWidth(kObject, fBad);
        Helper::SetHeight(kObject, fBad);
    }
    EXPECT_EQ("1,2 3x4", LayoutGeometry::Of(kObject));
    Helper::SetWidth(kObject, 9);
    EXPECT_EQ("1,2 9x4", LayoutGeometry::Of(kObject));
}
