#include "Include/Core/Control/GUITabContainer.h"

#include "Include/Core/Control/GUIImage.h"
#include "Include/Core/Control/GUIRadioButton.h"
#include "Include/Core/Control/GUIRadioButtonGroup.h"
#include "Include/Core/Control/GUIText.h"
#include "tests/support/ScrollFixture.h"

#include <string>
#include <vector>

namespace
{
// Tab containers at (100, 100) on the recording wrappers and the real event
// handler; localised text 1 is "Hello".
class TabContainerTest : public ScrollFixture
{
protected:
    void SetUp() override
    {
        ScrollFixture::SetUp();
        for (ImageResource_t eImage : {CGUITabContainer::NOT_SELECTED_IMAGE, CGUITabContainer::SELECTED_IMAGE})
            Resources().RegisterImageResource(("framework" + std::to_string(-eImage) + ".png").c_str(), eImage,
                                              false);
    }
    CGUITabContainer* Make(unsigned int uiPages, float fWidth = 400.0f, float fHeight = 300.0f)
    {
        m_pkTabs = new CGUITabContainer(m_pkRoot, 100, 100, fWidth, fHeight);
        for (unsigned int ui = 0; ui < uiPages; ++ui)
            m_pkTabs->AddObject(static_cast<CGUIObject*>(new CGUITabItem(nullptr, 0, 0, 10, 10, 900 + ui)));
        return m_pkTabs;
    }
    CGUIRadioButton* Button(unsigned int uiIndex) const
    {
        return dynamic_cast<CGUIRadioButton*>(m_pkTabs->GetButtonBar()->GetChild(uiIndex));
    }
    CGUIObject* Page(unsigned int uiIndex) const { return m_pkTabs->GetClientArea()->GetChild(uiIndex); }
    // Each button as "x,y wxh", selected ones marked "*".
    std::string Buttons() const
    {
        std::string kAll;
        for (unsigned int ui = 0; ui < m_pkTabs->GetButtonBar()->GetNumberOfChildren(); ++ui)
        {
            const CGUIRadioButton* pkButton = Button(ui);
            kAll += (ui ? " " : "") + RectOf(pkButton) + (pkButton->IsSelected() ? "*" : "");
        }
        return kAll;
    }
    std::string Shown() const
    {
        std::string kShown;
        for (unsigned int ui = 0; ui < m_pkTabs->GetClientArea()->GetNumberOfChildren(); ++ui)
            if (!Page(ui)->IsInvisible())
                kShown += std::to_string(ui);
        return kShown;
    }

    CGUITabContainer* m_pkTabs = nullptr;
};
}  // namespace

// A new container holds an empty bar and a client area under it.
TEST_F(TabContainerTest, NewContainerHasBarAndClientArea)
{
    Make(0);
    ASSERT_EQ(2u, m_pkTabs->GetNumberOfChildren());
    EXPECT_EQ(m_pkTabs->GetButtonBar(), m_pkTabs->GetChild(0));
    EXPECT_EQ(m_pkTabs->GetClientArea(), m_pkTabs->GetChild(1));
    EXPECT_EQ("0,0 400x20", RectOf(m_pkTabs->GetButtonBar()));
    EXPECT_EQ("0,20 400x280", RectOf(m_pkTabs->GetClientArea()));
    EXPECT_EQ(0u, m_pkTabs->GetButtonBar()->GetNumberOfChildren());
    EXPECT_EQ("GUITabButtonBox", ToStd(m_pkTabs->GetButtonBar()->GetXMLTag()));
}

// Button placement and size for the bar's settings.
TEST_F(TabContainerTest, ButtonsArePlacedAndSized)
{
    const struct
    {
        unsigned char ubAlignment;
        float fWidth, fHeight;
        bool bCenter, bAuto;
        float fMaxWidth;
        unsigned int uiPages;
        const char* pcButtons;
        const char* pcClient;
    } ckCases[] = {
        {0, 400, 300, false, false, 200, 3, "0,0 100x20* 100,0 100x20 200,0 100x20", "0,20 400x280"},
        {0, 500, 300, true, false, 200, 3, "100,0 100x20* 200,0 100x20 300,0 100x20", "0,20 500x280"},
        {0, 500, 300, false, true, 200, 3, "0,0 167x20* 167,0 167x20 334,0 167x20", "0,20 500x280"},
        {0, 500, 300, false, true, 150, 3, "0,0 150x20* 150,0 150x20 300,0 150x20", "0,20 500x280"},
        {2, 400, 300, false, true, 200, 2, "0,0 100x50* 0,50 100x50", "100,0 300x300"},
        {1, 400, 300, false, false, 200, 2, "0,0 100x20* 100,0 100x20", "0,0 400x280"},
        {3, 400, 300, false, false, 200, 2, "0,0 100x20* 0,20 100x20", "0,0 300x300"},
    };
    for (const auto& c : ckCases)
    {
        SCOPED_TRACE(c.pcButtons);
        Make(0, c.fWidth + 1, c.fHeight);
        m_pkTabs->SetAlignment(c.ubAlignment);
        m_pkTabs->SetCenterButtons(c.bCenter);
        m_pkTabs->SetAutoSizeButtons(c.bAuto);
        m_pkTabs->SetMaxButtonSize(c.fMaxWidth, 50);
        for (unsigned int ui = 0; ui < c.uiPages; ++ui)
            m_pkTabs->AddObject(static_cast<CGUIObject*>(new CGUITabItem(nullptr, 0, 0, 10, 10)));
        m_pkTabs->SetWidth(c.fWidth);
        EXPECT_EQ(c.pcButtons, Buttons());
        EXPECT_EQ(c.pcClient, RectOf(m_pkTabs->GetClientArea()));
        EXPECT_EQ("0", Shown());
        EXPECT_EQ(RectOf(m_pkTabs->GetClientArea()).substr(RectOf(m_pkTabs->GetClientArea()).find(' ')),
                  RectOf(Page(0)).substr(RectOf(Page(0)).find(' ')));
        delete m_pkTabs;
    }
}

// Each tab button carries the tab behaviour of its page. A touch on a tab shows its
// page and the group selects its button; the stored index stays, so a later update
// goes back to it.
TEST_F(TabContainerTest, TappingATabShowsItsPage)
{
    Make(3);
    for (unsigned int ui = 0; ui < 3; ++ui)
    {
        const CGUITabItemBehaviour* pkBehaviour = dynamic_cast<CGUITabItemBehaviour*>(Button(ui)->GetBehaviour());
        ASSERT_NE(nullptr, pkBehaviour);
        EXPECT_EQ(ui, pkBehaviour->GetIndex());
        EXPECT_EQ("GUITabItemBehaviour", ToStd(pkBehaviour->GetXMLTag()));
    }
    Commit();
    Tap(100 + 250, 110);
    EXPECT_EQ("2", Shown());
    EXPECT_TRUE(Button(2)->IsSelected());
    EXPECT_FALSE(Button(0)->IsSelected());
    EXPECT_EQ(0u, m_pkTabs->GetActiveTabIndex());
    m_pkTabs->SetWidth(450);
    EXPECT_EQ("0", Shown());
    EXPECT_TRUE(Button(0)->IsSelected());
    m_pkTabs->SetCurrentTabIndex(5);
    EXPECT_EQ("0", Shown());
    m_pkTabs->SetCurrentTabIndex(1);
    EXPECT_EQ("1", Shown());
    EXPECT_EQ(1u, m_pkTabs->GetActiveTabIndex());
}

// Labels come from the page's Text or its TextID; a grayed page grays its button.
TEST_F(TabContainerTest, LabelsAndGrayedPages)
{
    Make(0);
    CGUITabItem* pkText = new CGUITabItem(nullptr, 0, 0, 10, 10);
    CGUITabItem* pkByID = new CGUITabItem(nullptr, 0, 0, 10, 10);
    CGUITabItem* pkGrayed = new CGUITabItem(nullptr, 0, 0, 10, 10);
    pkByID->SetTextID(1);
    pkGrayed->SetText("Off");
    pkGrayed->SetGrayedOut(true);
    for (CGUITabItem* pkPage : {pkText, pkByID, pkGrayed})
        m_pkTabs->AddObject(pkPage);
    const char* apcLabels[] = {"Headline", "Hello", "Off"};
    for (unsigned int ui = 0; ui < 3; ++ui)
    {
        SCOPED_TRACE(ui);
        ASSERT_NE(nullptr, Button(ui)->GetLabel());
        EXPECT_EQ(apcLabels[ui], ToStd(Button(ui)->GetLabel()->GetText()));
        EXPECT_EQ(ui == 2, Button(ui)->IsGrayedOut());
        EXPECT_EQ(CGUIBaseCheckBox::LAYOUT_WHOLE, Button(ui)->GetCheckBoxLayout());
    }
}

// The client area takes pages only; an ActiveTabIndex beyond the pages after a
// removal selects nothing.
TEST_F(TabContainerTest, ClientAreaTakesPagesOnly)
{
    Make(2);
    CGUIImage* pkImage = new CGUIImage;
    EXPECT_FALSE(m_pkTabs->GetClientArea()->AddObject(pkImage));
    EXPECT_EQ(2u, m_pkTabs->GetButtonBar()->GetNumberOfChildren());
    EXPECT_EQ(2u, m_pkTabs->GetClientArea()->GetNumberOfChildren());
    delete pkImage;

    m_pkTabs->SetCurrentTabIndex(1);
    delete Page(1);
    EXPECT_EQ(1u, m_pkTabs->GetButtonBar()->GetNumberOfChildren());
    EXPECT_EQ(1u, m_pkTabs->GetActiveTabIndex());
    EXPECT_FALSE(Button(0)->IsSelected());
}

// Taking a page out through the container frees its button (the leak checker
// sees the rest); a child of the wrong class named as the bar is not taken.
TEST_F(TabContainerTest, RemovedPageButtonIsFreedAndMisnamedChildIgnored)
{
    Make(3);
    CGUIRadioButton* pkFirst = Button(0);
    CGUIRadioButton* pkLast = Button(2);
    m_pkTabs->RemoveObject(Page(1));
    ASSERT_EQ(2u, m_pkTabs->GetButtonBar()->GetNumberOfChildren());
    EXPECT_EQ(pkFirst, Button(0));
    EXPECT_EQ(pkLast, Button(1));
    EXPECT_EQ(3u, m_pkTabs->GetClientArea()->GetNumberOfChildren());

    CGUIRadioButtonGroup* pkBar = m_pkTabs->GetButtonBar();
    m_pkTabs->RemoveObject(pkBar);
    EXPECT_EQ(nullptr, m_pkTabs->GetButtonBar());
    delete pkBar;
    CGUICompositeObject* pkImpostor = new CGUICompositeObject(nullptr, 0, 0, 10, 10);
    pkImpostor->SetXMLTag("GUITabButtonBox");
    m_pkTabs->AddObject(pkImpostor);
    m_pkTabs->GetOrCreateSubObjects();
    ASSERT_NE(nullptr, m_pkTabs->GetButtonBar());
    EXPECT_NE(static_cast<CGUIObject*>(pkImpostor), m_pkTabs->GetButtonBar());
    // The new bar is the container's own child, freed with it; beside the impostor it
    // once went to the client area, which takes only pages, and belonged to nobody.
    EXPECT_EQ(m_pkTabs, m_pkTabs->GetButtonBar()->GetParent());
}
