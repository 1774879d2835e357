#include "Include/Core/Control/GUIListBox.h"

#include "Include/Core/Control/GUIListItem.h"
#include "Include/Core/Control/GUIScrollBar.h"
#include "resources/DataPoolConnector.h"
#include "tests/support/LayoutGeometry.h"
#include "tests/support/ListFixture.h"
#include "tests/support/ListRecords.h"
#include "tests/support/LogLines.h"
#include "tests/support/ScrollRecords.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace
{
typedef CGUIListBox List_t;
typedef std::vector<unsigned int> Indices_t;

const std::vector<std::string> ckSix = {"Apple", "Banana", "Cherry", "Date", "Elder", "Fig"};

class ListBoxTest : public ListFixture
{
};

// One click of a scenario and what follows from it.
struct Click_t
{
    unsigned int uiItem;
    unsigned int uiModifiers;
    Indices_t kSelected;
    unsigned int uiNotifications;
};
}  // namespace

// Clicks through the real event handler: single selection always ends on the
// clicked item (a change notifies twice, for the release and the selection, and
// so does a click on the selected item); multiple selection toggles; with use
// keyboard a plain click selects one, Ctrl toggles and Shift selects the range
// from the first selected item, which stays first.
TEST_F(ListBoxTest, ClicksSelectByModeAndModifiers)
{
    const unsigned int S = MODIFIER_SHIFT, C = MODIFIER_CTRL;
    const struct
    {
        const char* pcCase;
        bool bMultiple, bKeyboard;
        std::vector<Click_t> kClicks;
        std::vector<std::string> kTexts;  // after the clicks
    } ckCases[] = {
        {"single", false, false, {{0, 0, {0}, 1}, {2, 0, {2}, 2}, {2, 0, {2}, 2}}, {"Cherry"}},
        {"single ignores modifiers without keyboard", false, false, {{1, C, {1}, 1}, {3, S, {3}, 2}}, {"Date"}},
        {"multiple toggles", true, false, {{3, 0, {3}, 1}, {1, 0, {3, 1}, 1}, {4, 0, {3, 1, 4}, 1}, {1, 0, {3, 4}, 1}},
         {"Date", "Elder"}},
        {"keyboard plain click", true, true, {{1, 0, {1}, 1}, {3, 0, {3}, 2}}, {"Date"}},
        {"ctrl toggles", true, true, {{1, 0, {1}, 1}, {3, C, {1, 3}, 1}, {1, C, {3}, 1}, {1, C, {3, 1}, 1}},
         {"Date", "Banana"}},
        {"shift range up", true, true, {{2, 0, {2}, 1}, {5, S, {2, 3, 4, 5}, 5}}, {"Cherry", "Date", "Elder", "Fig"}},
        {"shift range down", true, true, {{4, 0, {4}, 1}, {1, S, {4, 3, 2, 1}, 5}, {5, S, {4, 5}, 3}},
         {"Elder", "Fig"}},
        {"shift on itself", true, true, {{2, 0, {2}, 1}, {2, S, {2}, 2}}, {"Cherry"}},
        {"shift without anchor", true, true, {{3, S, {}, 0}}, {}},
        {"ctrl and shift toggle", true, true, {{2, 0, {2}, 1}, {4, S | C, {2, 4}, 1}}, {"Cherry", "Elder"}},
    };
    for (const auto& c : ckCases)
    {
        SCOPED_TRACE(c.pcCase);
        List_t* pkList = MakeList(List_t::LISTBOX_COLUMNS, c.bMultiple, c.bKeyboard, ckSix);
        for (const Click_t& kClick : c.kClicks)
        {
            SCOPED_TRACE(kClick.uiItem);
            TapItem(kClick.uiItem, kClick.uiModifiers);
            EXPECT_EQ(kClick.kSelected, Selected(pkList));
            EXPECT_EQ(kClick.uiNotifications, m_kCounter.Take());
        }
        for (unsigned int uiItem = 0; uiItem < pkList->GetItemCount(); ++uiItem)
        {
            const Indices_t kNow = Selected(pkList);
            const bool bListed = std::find(kNow.begin(), kNow.end(), uiItem) != kNow.end();
            EXPECT_EQ(bListed, pkList->GetItem(uiItem)->IsSelected()) << uiItem;
        }
        const Indices_t kLast = c.kClicks.back().kSelected;
        EXPECT_EQ(kLast.empty() ? -1 : int(kLast.front()), pkList->GetSelection());
        EXPECT_EQ(c.kTexts.empty() ? std::string() : c.kTexts.front(), ToStd(pkList->GetSelectedItemStr()));
        if (!kLast.empty())
        {
            // The most recently selected item takes the focus.
            EXPECT_TRUE(pkList->RequestFocusForSelection());
            EXPECT_EQ(static_cast<CGUIObject*>(pkList->GetItem(kLast.back())),
                      CGUIComponentManager::GetInstance().GetEventHandler().GetFocussedObject());
        }
        // A click beside the items (on the list box itself) releases everything.
        TapWith(ItemX(0), 299, 0);
        EXPECT_EQ(Indices_t(), Selected(pkList));
        EXPECT_EQ(kLast.empty() ? 0u : 1u, m_kCounter.Take());
    }
}

// The operations on indices: a repeated AddSelection and releases of what is not
// selected announce nothing; without multiple selection AddSelection selects
// alone and reports false.
TEST_F(ListBoxTest, SelectionOperationsAnnounceOnlyChanges)
{
    List_t* pkList = MakeList(List_t::LISTBOX_COLUMNS, true, true, ckSix);
    pkList->ReleaseAllSelection();
    EXPECT_EQ(0u, m_kCounter.Take());
    EXPECT_TRUE(pkList->AddSelection(2));
    EXPECT_FALSE(pkList->AddSelection(2));
    EXPECT_FALSE(pkList->AddSelection(6));
    EXPECT_EQ(1u, m_kCounter.Take());
    pkList->ReleaseSelection(3);
    pkList->ReleaseSelection(6);
    EXPECT_EQ(0u, m_kCounter.Take());
    pkList->ReleaseSelection(2);
    EXPECT_EQ(1u, m_kCounter.Take());
    pkList->SetSelection(6);
    EXPECT_EQ(0u, m_kCounter.Take());

    pkList = MakeList(List_t::LISTBOX_COLUMNS, false, false, ckSix);
    EXPECT_FALSE(pkList->AddSelection(4));
    EXPECT_FALSE(pkList->AddSelection(1));
    EXPECT_EQ(Indices_t{1}, Selected(pkList));
    EXPECT_EQ(3u, m_kCounter.Take());
    // The item walk goes on from the item an index operation found.
    CGUIListItem* pkNext = pkList->GetNextItem();
    EXPECT_EQ(pkList->GetItem(2), pkNext);
    EXPECT_EQ(nullptr, pkList->GetItem(6));
    pkList->GetItem(5);
    EXPECT_EQ(nullptr, pkList->GetNextItem());
    EXPECT_EQ(nullptr, pkList->GetNextItem());
}

// The best match of a part of a text: position 0 at once, else the earliest
// position, the earlier item on a tie; exact matches compare whole texts.
TEST_F(ListBoxTest, FindsItemsByTextAndPart)
{
    const struct
    {
        std::vector<std::string> kTexts;
        const char* pcSearch;
        int iBySubstring;
        int iExact;
    } ckCases[] = {
        {{"Banana", "Cyan"}, "an", 0, -1},
        {{"Pan", "Banana"}, "an", 0, -1},
        {{"Banana", "Cyan", "anchor"}, "an", 2, -1},
        {{"Banana", "Anchor"}, "an", 0, -1},
        {{"Cyan", "Banana"}, "an", 1, -1},
        {{"Banana", "Cyan"}, "", -1, -1},
        {{"Banana", "Cyan"}, "xyz", -1, -1},
        {{"Cyan", "Banana", "Banana"}, "Banana", 1, 1},
        {{"Bananas", "Banana"}, "Banana", 0, 1},
    };
    for (const auto& c : ckCases)
    {
        SCOPED_TRACE(c.pcSearch);
        List_t* pkList = MakeList(List_t::LISTBOX_COLUMNS, false, false, c.kTexts);
        EXPECT_EQ(c.iBySubstring, pkList->FindItemBySubstring(c.pcSearch));
        EXPECT_EQ(c.iExact, pkList->FindItem(c.pcSearch));
    }
}

// In rows, items that overflow the height (200) bring the vertical bar, and the
// items are arranged again inside the width less the bar: two of 95 no longer
// fit in 180, two of 90 still do.
TEST_F(ListBoxTest, RowsMakeRoomForTheBar)
{
    const struct
    {
        float fWidth;
        unsigned int uiItems;
        bool bBar;
        const char* pcSecond;
        const char* pcLast;
    } ckCases[] = {
        {95, 6, false, "95,0 95x60", "95,120 95x60"},
        {95, 8, true, "0,60 95x60", "0,420 95x60"},
        {90, 8, true, "90,0 90x60", "90,180 90x60"},
        {90, 6, false, "90,0 90x60", "90,120 90x60"},
    };
    for (const auto& c : ckCases)
    {
        SCOPED_TRACE(std::to_string(c.fWidth) + " x " + std::to_string(c.uiItems));
        List_t* pkList = MakeList(List_t::LISTBOX_ROWS, false, false,
                                  std::vector<std::string>(c.uiItems, "x"), c.fWidth, 60);
        EXPECT_EQ(!c.bBar, pkList->GetVerticalScrollBar()->IsInvisible());
        EXPECT_EQ(c.pcSecond, RectOf(pkList->GetItem(1)));
        EXPECT_EQ(c.pcLast, RectOf(pkList->GetItem(c.uiItems - 1)));
    }
}

// A drag that stays on the pressed item selects nothing; once it leaves, every
// item the frame touches joins the selection and the frame is redrawn; it is gone
// after the release.
TEST_F(ListBoxTest, DraggedFrameSelectsTheItemsItTouches)
{
    List_t* pkList = MakeList(List_t::LISTBOX_COLUMNS, true, true, ckSix);
    pkList->SetSelection(5);
    Commit();
    m_kCounter.Take();
    const int iX = ItemX(1), iY = ItemY(1);
    Pointer(EVENT_LEFT_BUTTON_DOWN, iX, iY);
    for (int iStep = 1; iStep <= 4; ++iStep)
        Pointer(EVENT_POINTER_MOVE, iX + 4 * iStep, iY + 4 * iStep);
    EXPECT_EQ(Indices_t{5}, Selected(pkList));
    EXPECT_EQ(0u, m_kCounter.Take());
    Commit();
    for (int iStep = 1; iStep <= 6; ++iStep)
        Pointer(EVENT_POINTER_MOVE, iX + 20, iY + 16 + 10 * iStep);
    EXPECT_EQ((Indices_t{1, 2, 3}), Selected(pkList));
    EXPECT_TRUE(pkList->GetDraggedFrame().IsValid());
    EXPECT_FALSE(m_pkGfx->GetInvalidatedRectList().IsEmpty());
    Pointer(EVENT_LEFT_BUTTON_UP, iX + 20, iY + 76);
    EXPECT_EQ((Indices_t{1, 2, 3}), Selected(pkList));
    EXPECT_FALSE(pkList->GetDraggedFrame().IsValid());
}

// Items leave the list by any road: deleted, removed through the list box or all
// together. The selection lists are rebuilt from the remaining items' flags.
TEST_F(ListBoxTest, ItemsThatLeaveAreDropped)
{
    for (int iRoad = 0; iRoad < 3; ++iRoad)
    {
        SCOPED_TRACE(iRoad);
        List_t* pkList = MakeList(List_t::LISTBOX_COLUMNS, true, true, ckSix);
        pkList->AddSelection(4);
        pkList->AddSelection(2);
        CGUIListItem* pkItem = pkList->GetItem(2);
        if (iRoad == 0)
            delete pkItem;
        else if (iRoad == 1)
        {
            pkList->RemoveObject(pkItem);
            EXPECT_EQ(nullptr, pkItem->GetParent());
            delete pkItem;
        }
        else
            pkList->DeleteAllItems();
        const unsigned int uiLeft = iRoad == 2 ? 0u : 5u;
        ASSERT_EQ(uiLeft, pkList->GetItemCount());
        EXPECT_EQ(iRoad == 2 ? Indices_t() : Indices_t{3}, Selected(pkList));
        EXPECT_EQ(iRoad == 2 ? "" : "Elder", ToStd(pkList->GetSelectedItemStr()));
        EXPECT_EQ(iRoad == 2 ? -1 : 3, pkList->FindItem("Fig") - (iRoad == 2 ? 0 : 1));
        // By index from where the last look-up stood: the item after the one gone.
        if (uiLeft > 0)
        {
            EXPECT_EQ("Date", ToStd(pkList->GetItem(2)->GetLabel()->GetText()));
        }
        for (unsigned int uiItem = 0; uiItem < uiLeft; ++uiItem)
            EXPECT_TRUE(pkList->GetItem(uiItem)->IsDescendantOf(pkList));
        pkList->SetSelection(0);
        Commit();
    }
}

// Without use keyboard no key is handled; with it the arrows of the arrangement
// move the focus and the selection follows it.
TEST_F(ListBoxTest, ArrowKeysOfTheArrangement)
{
    const struct
    {
        List_t::Mode_t eMode;
        bool bKeyboard;
        GUIKeyIdentifier_t eKey;
        bool bHandled;
    } ckCases[] = {
        {List_t::LISTBOX_ROWS, true, KEYID_UP, false},      {List_t::LISTBOX_ROWS, true, KEYID_RIGHT, true},
        {List_t::LISTBOX_COLUMNS, true, KEYID_DOWN, true},  {List_t::LISTBOX_COLUMNS, true, KEYID_LEFT, false},
        {List_t::LISTBOX_COLUMNS, false, KEYID_DOWN, false},
    };
    for (const auto& c : ckCases)
    {
        SCOPED_TRACE(c.eKey);
        List_t* pkList = MakeList(c.eMode, true, c.bKeyboard, ckSix, 60);
        EXPECT_EQ(c.bHandled, pkList->DoKeyDown(c.eKey, 0));
    }
}

// Records of every version: the items read with "Selected" are the selection
// without a click, in item order.
TEST_F(ListBoxTest, RecordsKeepTheItemsSelectedFlags)
{
    const std::vector<ListItem_t> ckItems = {{"Tea", false}, {"Cocoa", true}, {"Milk", false}, {"Juice", true}};
    for (unsigned int uiVersion = 0; uiVersion <= 5; ++uiVersion)
    {
        for (bool bBinary : {false, true})
        {
            SCOPED_TRACE(std::to_string(uiVersion) + (bBinary ? " binary" : " XML"));
            LogLines kLog;
            std::unique_ptr<CGUIObject> pkDialog(LoadDialog(
                ScrollDialog(bBinary, [&](StreamFileWriter& kWriter) { ListBoxRecord(kWriter, uiVersion, 10, ckItems); }),
                bBinary));
            ASSERT_NE(nullptr, pkDialog);
            EXPECT_EQ(std::vector<std::string>(), kLog.m_vLines);
            List_t* pkList = dynamic_cast<List_t*>(pkDialog->GetObjectByID(10, false));
            ASSERT_NE(nullptr, pkList);
            ASSERT_EQ(4u, pkList->GetItemCount());
            EXPECT_EQ((Indices_t{1, 3}), Selected(pkList));
            EXPECT_EQ("Cocoa", ToStd(pkList->GetSelectedItemStr()));
            EXPECT_EQ(uiVersion >= 5, pkList->GetUseKeyboard());
            EXPECT_EQ(1u, pkList->GetMode());
            EXPECT_EQ(0x803060C0u, pkList->GetColorValue(List_t::INDEX_COLOR_DRAGGEDFRAME));
            EXPECT_EQ(0xFF20A040u, pkList->GetItem(2)->GetSelectedColor());
        }
    }
}

namespace
{
// The items, the container, the clipper and the bars with their ranges, to the
// last bit.
std::string ListLayout(const List_t& kList)
{
    std::string kText = LayoutGeometry::ExactChildren(*kList.GetContainer()) + " | container " +
                        LayoutGeometry::Exact(*kList.GetContainer()) + " clipper " +
                        LayoutGeometry::Exact(*kList.GetClipper());
    for (const CGUIScrollBar* pkBar : {kList.GetHorizontalScrollBar(), kList.GetVerticalScrollBar()})
    {
        const CGUIRange& kRange = pkBar->GetRange();
        kText += " bar " + LayoutGeometry::Exact(*pkBar) + " " + std::to_string(kRange.GetMaxValue()) + " at " +
                 std::to_string(kRange.GetValue());
    }
    return kText;
}
}  // namespace

// Items added one by one, arranged once or twice each, lie where a list box that
// arranges all its items at every add puts them (its twin: a child added to its
// container and removed again before each add gives up what it kept), with the
// same container, bars and selection; the vertical bar's slider reports the same
// values in the same order, also while the list, scrolled to its end, grows. In
// rows of one item, in rows of two (which the appearing bar turns into rows of
// one), in columns, and with items that grow under the unified size.
TEST_F(ListBoxTest, AddingItemsOneByOneEqualsArrangingAllItems)
{
    const struct
    {
        const char* pcCase;
        List_t::Mode_t eMode;
        float fWidth, fHeight;
        bool bGrowing, bAdjust;
    } ckCases[] = {
        {"rows of one", List_t::LISTBOX_ROWS, 200, 30, false, true},
        {"rows of one, arranged once", List_t::LISTBOX_ROWS, 200, 30, false, false},
        {"rows of two", List_t::LISTBOX_ROWS, 95, 30, false, true},
        {"columns", List_t::LISTBOX_COLUMNS, 80, 30, false, true},
        {"growing", List_t::LISTBOX_ROWS, 60, 20, true, true},
    };
    for (const auto& c : ckCases)
    {
        SCOPED_TRACE(c.pcCase);
        List_t* apkTwins[2];
        ValueRecorder akValues[2];
        for (int iTwin = 0; iTwin < 2; ++iTwin)
        {
            apkTwins[iTwin] = new List_t(m_pkRoot, 100, 100, 200, 200, c.eMode, false);
            apkTwins[iTwin]->GetVerticalScrollBar()->GetSlider()->GetDataPoolConnector()->AddObserver(&akValues[iTwin]);
        }
        for (int i = 0; i < 60; ++i)
        {
            for (List_t* pkTwin : apkTwins)
            {
                if (pkTwin == apkTwins[1])
                    delete new CGUIObject(pkTwin->GetContainer(), 0, 0, 1, 1);
                const float fGrowth = c.bGrowing ? static_cast<float>(i) : 0.0f;
                pkTwin->AddItem(new CGUIListItem(nullptr, 0, 0, c.fWidth + fGrowth, c.fHeight,
                                                 ("Item " + std::to_string(i)).c_str(), false, 0, 0, 0),
                                c.bAdjust);
                if (i == 30)
                {
                    CGUIScrollBar* pkBar = pkTwin->GetVerticalScrollBar();
                    pkBar->SetValue(CGUIValue(pkBar->GetRange().GetMaxValue()));
                }
            }
            ASSERT_EQ(ListLayout(*apkTwins[1]), ListLayout(*apkTwins[0])) << "item " << i;
        }
        EXPECT_EQ(akValues[1].m_vValues, akValues[0].m_vValues);
        for (List_t* pkTwin : apkTwins)
        {
            pkTwin->SetSelection(17);
            pkTwin->SetSelection(59);
        }
        EXPECT_EQ(Selected(apkTwins[1]), Selected(apkTwins[0]));
        EXPECT_EQ(ToStd(apkTwins[1]->GetSelectedItemStr()), ToStd(apkTwins[0]->GetSelectedItemStr()));
        EXPECT_EQ(apkTwins[1]->GetItem(42)->GetRelYPos(), apkTwins[0]->GetItem(42)->GetRelYPos());
        for (List_t* pkTwin : apkTwins)
            delete pkTwin;
    }
}

// A list box read from a dialog holds its items in the order of the file and lays
// them out as one filled item by item in code does.
TEST_F(ListBoxTest, AStreamedListEqualsOneFilledInCode)
{
    std::vector<std::string> kTexts;
    std::vector<ListItem_t> kItems;
    for (int i = 0; i < 40; ++i)
        kTexts.push_back("Item " + std::to_string(i));
    for (const std::string& kText : kTexts)
        kItems.push_back({kText.c_str(), false});
    ListOptions_t kOptions;
    kOptions.iMode = 0;
    kOptions.bMultipleSelection = false;
    std::unique_ptr<CGUIObject> pkDialog(LoadDialog(
        ScrollDialog(true, [&](StreamFileWriter& kWriter) { ListBoxRecord(kWriter, 5, 10, kItems, kOptions); }),
        true));
    ASSERT_NE(nullptr, pkDialog);
    List_t* pkStreamed = dynamic_cast<List_t*>(pkDialog->GetObjectByID(10, false));
    ASSERT_NE(nullptr, pkStreamed);
    ASSERT_EQ(40u, pkStreamed->GetItemCount());

    // The same box built in code: the record's place and size, its items as the
    // records give them (their size is unified to the largest).
    List_t* pkBuilt = new List_t(nullptr, pkStreamed->GetRelXPos(), pkStreamed->GetRelYPos(), pkStreamed->GetWidth(),
                                 pkStreamed->GetHeight(), List_t::LISTBOX_ROWS, false);
    pkBuilt->SetVerticalScrollbarPolicy(pkStreamed->GetVerticalScrollbarPolicy());
    pkBuilt->SetHorizontalScrollbarPolicy(pkStreamed->GetHorizontalScrollbarPolicy());
    pkBuilt->SetMode(static_cast<List_t::Mode_t>(pkStreamed->GetMode()));
    for (int i = 0; i < 40; ++i)
    {
        const CGUIListItem* pkItem = pkStreamed->GetItem(static_cast<unsigned int>(i));
        EXPECT_EQ(kTexts[static_cast<size_t>(i)], ToStd(pkItem->GetLabel()->GetText()));
        const char* pcText = kTexts[static_cast<size_t>(i)].c_str();
        pkBuilt->AddItem(new CGUIListItem(nullptr, 0, 0, 100, 50, pcText, false, 0, 0, 0), false);
    }
    pkBuilt->AdjustArrangement();
    static_cast<CGUICompositeObject*>(pkDialog.get())->AddObject(pkBuilt);
    EXPECT_EQ(LayoutGeometry::ExactChildren(*pkStreamed->GetContainer()),
              LayoutGeometry::ExactChildren(*pkBuilt->GetContainer()));
    EXPECT_EQ(pkStreamed->GetItemCount(), pkBuilt->GetItemCount());
}
