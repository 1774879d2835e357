#include "Include/Core/Control/GUIExpandingComposite.h"

#include "Include/Core/Control/GUICheckBox.h"
#include "Include/Core/Control/GUIRepositionCompositeObject.h"
#include "dynamics/GUILayouterList.h"
#include "tests/support/ContainerFixture.h"

#include <cmath>

namespace
{
typedef CGUIExpandingComposite Section_t;

class ExpandingCompositeTest : public ContainerFixture
{
protected:
    // A section of 200 x 100 at (100, 100), read from a record without children,
    // its headline as high as the font wrapper says.
    Section_t* Read(float fHeadlineHeight, bool bAnimated = false, unsigned int uiDuration = 500)
    {
        m_pkFnt->m_fHeight = fHeadlineHeight;
        MemoryStreamReader kReader;
        kReader.Add("ClassVersion", 2);
        OpenCompositePart(kReader, CGUIRect(100, 100, 300, 200), 0, 40);
        CloseChildren(kReader);
        kReader.AddTag("GUIExpandingComposite").Add("Headline", "Drinks").Add("FontID", 0);
        kReader.Add("ImageCollapsed", 0).Add("ImageExpanded", 0).AddTag("Animation");
        kReader.Add("Animated", bAnimated).Add("DurationCollapse", uiDuration).Add("DurationExpand", uiDuration);
        kReader.AddTag("/Animation").AddTag("/GUIExpandingComposite");
        Section_t* pkSection = new Section_t;
        m_pkRoot->AddObject(pkSection);
        pkSection->ReadFromStream();
        EXPECT_EQ(0u, kReader.GetRemaining());
        Commit();
        return pkSection;
    }

    bool Animating(const Section_t* pkSection) const
    {
        return CGUIComponentManager::GetInstance().GetTimer().IsAnimating(pkSection);
    }
};

// The stacked children of a reposition container of the record's version.
struct RepositionCase
{
    int iVersion;
    int iBase;
    bool bMiddleHidden;
    const char* pcChildren;
    const char* pcSize;
};
}  // namespace

// Every record version lines the visible children up once it is read, from the
// base, and fits the container to them with the border at both ends.
TEST_F(ExpandingCompositeTest, RepositionLinesUpAfterReading)
{
    const RepositionCase ckCases[] = {
        {3, 0, false, "0,10 50x20 0,35 50x30 0,70 50x40", "0,0 80x120"},
        {2, 0, false, "0,10 50x20 0,35 50x30 0,70 50x40", "0,0 80x120"},
        {1, 0, false, "0,10 50x20 0,35 50x30 0,70 50x40", "0,0 80x120"},
        {0, 0, false, "0,10 50x20 0,35 50x30 0,70 50x40", "0,0 80x120"},
        {3, 0, true, "0,10 50x20 0,0 50x30 hidden 0,35 50x40", "0,0 80x85"},
        {3, 4, false, "0,0 50x20 0,0 50x30 0,0 50x40", "0,0 80x60"},
    };
    for (const RepositionCase& c : ckCases)
    {
        SCOPED_TRACE(std::to_string(c.iVersion) + " " + std::to_string(c.iBase));
        MemoryStreamReader kReader;
        kReader.Add("ClassVersion", c.iVersion);
        const auto Fields = [&] {
            kReader.Add("BasePoint", c.iBase).Add("GapBetweenChildren", 5.0).Add("BorderSpace", 10.0);
        };
        if (c.iVersion <= 1)
            Fields();
        OpenCompositePart(kReader, CGUIRect(0, 0, 80, 60), 3);
        for (int iHeight : {20, 30, 40})
        {
            kReader.AddTag("GUIObject").Add("ControlClassID", -22).Add("ClassVersion", 6).AddTag("GUIObject");
            kReader.Add("XPos", 0).Add("YPos", 0).Add("Width", 50).Add("Height", iHeight).Add("ObjectID", 0);
            kReader.Add("Focussable", false).Add("Invisible", c.bMiddleHidden && iHeight == 30);
            kReader.Add("GrayedOut", false).Add("Disabled", false).Add("ClickThrough", false).Add("Alpha", 255);
            kReader.Add("OverriddenNeighbors", false);
            kReader.AddTag("GUIBehaviour").Add("BehaviourClassID", 0).AddTag("/GUIBehaviour");
            kReader.AddTag("GUILayouter").Add("LayouterClassID", 0).AddTag("/GUILayouter");
            kReader.AddTag("/GUIObject").AddTag("/GUIObject");
        }
        CloseChildren(kReader);
        if (c.iVersion == 2)
            Fields();
        if (c.iVersion == 3)
        {
            kReader.AddTag("GUIRepositionCompositeObject");
            Fields();
            kReader.AddTag("/GUIRepositionCompositeObject");
        }
        CGUIRepositionCompositeObject* pkContainer = new CGUIRepositionCompositeObject;
        m_pkRoot->AddObject(pkContainer);
        pkContainer->ReadFromStream();
        EXPECT_EQ(0u, kReader.GetRemaining());
        std::string kChildren;
        for (unsigned int uiIndex = 0; uiIndex < 3; ++uiIndex)
            kChildren += (uiIndex ? " " : "") + RectOf(pkContainer->GetChild(uiIndex));
        EXPECT_EQ(c.pcChildren, kChildren);
        EXPECT_EQ(c.pcSize, RectOf(pkContainer));
        delete pkContainer;
    }
}

// A section read without children makes its button at least 16 high, as high as
// the headline otherwise, and its content container below it.
TEST_F(ExpandingCompositeTest, HeadlineButtonAndContent)
{
    const struct
    {
        float fHeadline;
        const char* pcButton;
        const char* pcContent;
    } ckCases[] = {
        {12, "0,0 200x16", "0,16 200x84"},
        {16, "0,0 200x16", "0,16 200x84"},
        {30, "0,0 200x30", "0,30 200x70"},
    };
    for (const auto& c : ckCases)
    {
        SCOPED_TRACE(c.fHeadline);
        Section_t* pkSection = Read(c.fHeadline);
        ASSERT_NE(nullptr, pkSection->GetHeadlineButton());
        ASSERT_NE(nullptr, pkSection->GetContentContainer());
        EXPECT_EQ(c.pcButton, RectOf(pkSection->GetHeadlineButton()));
        EXPECT_EQ(c.pcContent, RectOf(pkSection->GetContentContainer()));
        EXPECT_EQ("GUIExpandingComposite", ToStd(pkSection->GetXMLTag()));
        EXPECT_TRUE(pkSection->GetHeadlineButton()->IsSelected());
        delete pkSection;
    }
}

// Clicks on the headline collapse and expand at once; a third object goes into
// the content container; a list layouter on the parent closes up below.
TEST_F(ExpandingCompositeTest, ClicksToggleAtOnce)
{
    CGUICompositeObject* pkList = new CGUICompositeObject(m_pkRoot, 100, 100, 200, 400);
    CGUILayouterList* pkLayouter = new CGUILayouterList;
    pkLayouter->SetListBasePoint(CGUILayoutHelper::LIST_COLUMNS);
    pkList->SetLayouter(pkLayouter);
    Section_t* pkSection = Read(12);
    Section_t* pkBelow = Read(12);
    pkList->AddObject(pkSection);
    pkList->AddObject(pkBelow);
    EXPECT_EQ("0,100 200x100", RectOf(pkBelow));
    CGUIObject* pkThird = new CGUIObject(pkSection, 0, 0, 20, 20);
    EXPECT_EQ(pkSection->GetContentContainer(), pkThird->GetParent());
    Commit();

    Tap(150, 108);
    EXPECT_EQ(16.0f, pkSection->GetHeight());
    EXPECT_FALSE(pkSection->IsExpanded());
    EXPECT_FALSE(pkSection->GetHeadlineButton()->IsSelected());
    EXPECT_EQ("0,16 200x100", RectOf(pkBelow));
    m_kClock.Advance(400);
    Commit();
    Tap(150, 108);
    EXPECT_EQ(100.0f, pkSection->GetHeight());
    EXPECT_TRUE(pkSection->GetHeadlineButton()->IsSelected());
    EXPECT_EQ("0,100 200x100", RectOf(pkBelow));
    delete pkList;
}

// Animated, the height follows a straight line in 25 ms steps; a late step goes as
// far as its lateness; the last step ends the animation on the target.
TEST_F(ExpandingCompositeTest, AnimatedSteps)
{
    Section_t* pkSection = Read(12, true, 500);
    pkSection->Expand();
    Pass(500);
    EXPECT_EQ(16.0f, pkSection->GetHeight());
    EXPECT_FALSE(pkSection->IsExpanded());
    EXPECT_FALSE(Animating(pkSection));

    pkSection->Expand();
    EXPECT_FALSE(pkSection->IsExpanded());
    for (int iStep = 1; iStep <= 20; ++iStep)
    {
        SCOPED_TRACE(iStep);
        EXPECT_TRUE(Animating(pkSection));
        Pass(25);
        EXPECT_NEAR(16.0f + 4.2f * iStep, pkSection->GetHeight(), 1e-3f);
        EXPECT_EQ(iStep == 20, pkSection->GetHeadlineButton()->IsSelected());
    }
    EXPECT_EQ(100.0f, pkSection->GetHeight());
    EXPECT_FALSE(Animating(pkSection));
    EXPECT_TRUE(pkSection->IsExpanded());

    pkSection->Expand();
    pkSection->DoAnimate(3.0f);
    EXPECT_NEAR(100.0f - 3 * 4.2f, pkSection->GetHeight(), 1e-3f);
    delete pkSection;
}

// A toggle over no time ends on its target at once; without a content container
// an animated toggle does nothing; a headline button removed by other code is
// forgotten, and toggling goes on without it.
TEST_F(ExpandingCompositeTest, MendedEdges)
{
    Section_t* pkSection = Read(12, true, 0);
    pkSection->Expand();
    EXPECT_EQ(16.0f, pkSection->GetHeight());
    EXPECT_FALSE(pkSection->IsExpanded());
    EXPECT_FALSE(Animating(pkSection));
    pkSection->Expand();
    EXPECT_EQ(100.0f, pkSection->GetHeight());
    EXPECT_TRUE(pkSection->IsExpanded());

    delete pkSection->GetContentContainer();
    EXPECT_EQ(nullptr, pkSection->GetContentContainer());
    pkSection->Expand();
    EXPECT_FALSE(Animating(pkSection));
    EXPECT_TRUE(pkSection->IsExpanded());
    EXPECT_EQ(100.0f, pkSection->GetHeight());
    delete pkSection;

    pkSection = Read(12);
    delete pkSection->GetHeadlineButton();
    EXPECT_EQ(nullptr, pkSection->GetHeadlineButton());
    pkSection->Expand();
    EXPECT_EQ(16.0f, pkSection->GetHeight());
    EXPECT_FALSE(pkSection->IsExpanded());
    pkSection->SetWidth(250);
    pkSection->Expand();
    EXPECT_EQ(100.0f, pkSection->GetHeight());
    // The removed button's place is free: a new object goes to the section.
    CGUIObject* pkObject = new CGUIObject(pkSection, 0, 0, 5, 5);
    EXPECT_EQ(pkSection, pkObject->GetParent());
    delete pkSection;
}
