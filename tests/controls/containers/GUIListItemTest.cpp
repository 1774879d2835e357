#include "Include/Core/Control/GUIListItem.h"

#include "Include/Core/Control/GUIListBox.h"
#include "tests/support/ListFixture.h"
#include "tests/support/ListRecords.h"
#include "comps/eC/code/eC_MemoryFile.h"
#include "resources/GUIStreamReaderXML.h"

#include <memory>
#include <string>

namespace
{
class ListItemTest : public ListFixture
{
protected:
    // An item record in the XML form, read into the item; stopped before the
    // tag kStopBefore when one is given.
    static void Read(CGUIListItem& kItem, unsigned int uiVersion, int iIconNormal, int iIconSelected,
                     const std::string& kStopBefore = "")
    {
        StreamFileWriter kWriter("Dialog", 1);
        ListOptions_t kOptions;
        kOptions.iIconNormal = iIconNormal;
        kOptions.iIconSelected = iIconSelected;
        ListItemRecord(kWriter, uiVersion, 5, ListItem_t{"Tea", true}, kOptions);
        std::string kText = kWriter.Text();
        if (!kStopBefore.empty())
            kText = kText.substr(0, kText.find("<" + kStopBefore + ">"));
        eC_MemoryFile kMemory(&kText[0], static_cast<unsigned int>(kText.size()), eC_File::FS_READACCESS);
        CGUIStreamReaderXML kReader;
        kReader.SetStreamingFile(&kMemory);
        kReader.DeleteCommentTag("Dialog");
        kReader.ReadStreamingFileHeader();
        kReader.DeleteCommentTag("GUIListItem");
        kReader.ReadInt("ControlClassID");
        try
        {
            kItem.ReadFromStream();
        }
        catch (...)
        {
            kReader.ResetStreamingFile();
            throw;
        }
        kReader.ResetStreamingFile();
    }
};
}  // namespace

// The selected colour that a list box hands on: an item built with the list box
// has no entry for it yet and keeps the default; one that joins later through
// SetParent (the list box or its scrolled container) takes the first item's. A
// parent of another kind is ignored.
TEST_F(ListItemTest, JoiningTakesTheFirstItemsColour)
{
    CGUIListBox* pkList = MakeList(CGUIListBox::LISTBOX_COLUMNS, false, false, {"A"});
    pkList->GetItem(0)->SetSelectedColor(0xFF0000AAu);
    CGUIListItem* pkBuilt = new CGUIListItem(pkList, 0, 0, 200, 30, "B", false, 0, 0, 0);
    EXPECT_EQ(0xFF000013u, pkBuilt->GetSelectedColor());
    EXPECT_EQ(2u, pkList->GetItemCount());
    EXPECT_EQ(pkList, pkBuilt->GetListBox());

    CGUICompositeObject* pkOther = new CGUICompositeObject(m_pkRoot, 0, 0, 10, 10);
    CGUICompositeObject* apkParents[] = {pkOther, nullptr, pkList, pkList->GetContainer()};
    const unsigned int auiCounts[] = {2, 2, 3, 4};
    for (unsigned int uiCase = 0; uiCase < 4; ++uiCase)
    {
        SCOPED_TRACE(uiCase);
        CGUIListItem* pkItem = new CGUIListItem(nullptr, 0, 0, 200, 30, "C", false, 0, 0, 0);
        pkItem->SetParent(apkParents[uiCase]);
        EXPECT_EQ(auiCounts[uiCase], pkList->GetItemCount());
        if (uiCase < 2)
        {
            EXPECT_EQ(nullptr, pkItem->GetParent());
            EXPECT_EQ(0xFF000013u, pkItem->GetSelectedColor());
            delete pkItem;
            continue;
        }
        EXPECT_EQ(pkList->GetContainer(), pkItem->GetParent());
        EXPECT_EQ(0xFF0000AAu, pkItem->GetSelectedColor());
        EXPECT_EQ(pkItem, pkList->GetItem(auiCounts[uiCase] - 1));
        EXPECT_EQ(uiCase == 2 ? "0,60 200x30" : "0,90 200x30", RectOf(pkItem));
    }
    delete pkOther;
}

// Every stored icon holds one request: a re-read gives up the icons held before,
// and a record that fails halfway leaves none held; the destructor releases what
// is left. Every version reads its own fields in its order.
TEST_F(ListItemTest, IconRequestsStayBalanced)
{
    for (unsigned int uiVersion = 0; uiVersion <= 3; ++uiVersion)
    {
        SCOPED_TRACE(uiVersion);
        m_pkGfx->m_kLoads.clear();
        {
            CGUIListItem kItem;
            Read(kItem, uiVersion, 3, 4);
            Read(kItem, uiVersion, 5, 4);
            EXPECT_TRUE(kItem.IsSelected());
            EXPECT_EQ(0xFF20A040u, kItem.GetSelectedColor());
            EXPECT_EQ(2.0f, kItem.GetRelXPosIcon());
            EXPECT_EQ(5, kItem.GetIconNormal());
            EXPECT_EQ(4, kItem.GetIconSelected());
            ASSERT_NE(nullptr, kItem.GetLabel());
            EXPECT_EQ("Tea", ToStd(kItem.GetLabel()->GetText()));
            EXPECT_EQ(1u, Unloads(3));
            EXPECT_EQ(1u, Unloads(4));
            EXPECT_EQ(0u, Unloads(5));
            EXPECT_ANY_THROW(Read(kItem, uiVersion, 6, 7, "IconNormal"));
            EXPECT_EQ(0, kItem.GetIconNormal() + kItem.GetIconSelected());
            EXPECT_EQ(2u, Unloads(4));
            EXPECT_EQ(1u, Unloads(5));
            EXPECT_EQ(0u, Loads(6) + Loads(7));
            Read(kItem, uiVersion, 8, 8);
        }
        EXPECT_EQ(1u, Loads(8));
        EXPECT_EQ(1u, Unloads(8));
    }
}

// The selected item draws its selected colour in place of the background and the
// icon of its state at the icon offset; the background's own setting stays.
TEST_F(ListItemTest, DrawsTheStateColourAndIcon)
{
    CGUIComponentManager::GetInstance().GetProperties().SetGlobalColorProperty(-12, 0xFF303030u);
    CGUIListBox* pkList = MakeList(CGUIListBox::LISTBOX_COLUMNS, false, false, {"A"});
    CGUIListItem* pkItem = pkList->GetItem(0);
    pkItem->SetColorProperty(CGUIListItem::INDEX_BACKGROUNDCOLOR, static_cast<GlobalProperty_t>(-12));
    MakeImage(6, 16, 16);
    MakeImage(7, 16, 16);
    pkItem->SetIcons(6, 7);
    for (bool bSelected : {true, false})
    {
        SCOPED_TRACE(bSelected);
        pkItem->SetSelected(bSelected);
        Commit();
        ASSERT_FALSE(m_pkGfx->m_kBlits.empty());
        EXPECT_EQ(bSelected ? 7u : 6u, std::stoul(m_pkGfx->m_kBlits.back()));
        EXPECT_NE(std::string::npos, m_pkGfx->m_kBlits.back().find("dst 100,100"));
    }
    CGUIComponentManager::GetInstance().GetProperties().SetGlobalColorProperty(-12, 0xFF404040u);
    EXPECT_EQ(0xFF404040u, pkItem->GetBackgroundColor());
}
