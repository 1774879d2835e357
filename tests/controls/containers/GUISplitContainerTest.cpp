#include "Include/Core/Control/GUISplitContainer.h"

#include "comps/eC/code/eC_Memory.h"

#include "tests/support/ContainerFixture.h"
#include "tests/support/LogLines.h"


namespace
{
typedef CGUISplitContainer Split_t;

// A 400 x 300 split at (100, 100) with two panes, splitter 10 thick at 120.
class SplitContainerTest : public ContainerFixture
{
protected:
    Split_t* Make(unsigned char ubOrientation, unsigned int uiEnlarge = 0, float fSize = 10.0f)
    {
        m_pkSplit = new Split_t;
        m_pkSplit->SetRelXPos(100);
        m_pkSplit->SetRelYPos(100);
        m_pkSplit->SetWidth(400);
        m_pkSplit->SetHeight(300);
        m_pkSplit->SetOrientation(ubOrientation);
        m_pkSplit->SetSplitterSize(fSize);
        m_pkSplit->SetSplitterPosition(120);
        m_pkSplit->SetSplitterEnlarge(uiEnlarge);
        m_pkRoot->AddObject(m_pkSplit);
        m_pkFirst = new CGUIObject(m_pkSplit, 0, 0, 10, 10, 21);
        m_pkSecond = new CGUIObject(m_pkSplit, 0, 0, 10, 10, 22);
        Commit();
        return m_pkSplit;
    }

    static void Hover(int iX, int iY)
    {
        CGUIMouseEvent kEvent(EVENT_POINTER_MOVE, iX, iY, false, false, 0, 0.0f);
        CGUIComponentManager::GetInstance().GetEventHandler().HandleEvent(&kEvent);
    }

    Split_t* m_pkSplit = nullptr;
    CGUIObject* m_pkFirst = nullptr;
    CGUIObject* m_pkSecond = nullptr;
};
}  // namespace

// Both orientations place the panes on either side of the splitter's centre line.
TEST_F(SplitContainerTest, PanesBesideTheSplitter)
{
    const struct
    {
        unsigned char ubOrientation;
        const char* pcFirst;
        const char* pcSecond;
        const char* pcSplitter;
    } ckCases[] = {
        {1, "0,0 115x300", "125,0 275x300", "115,0,125,300"},
        {0, "0,0 400x115", "0,125 400x175", "0,115,400,125"},
    };
    for (const auto& c : ckCases)
    {
        SCOPED_TRACE(int(c.ubOrientation));
        Make(c.ubOrientation);
        EXPECT_EQ(c.pcFirst, RectOf(m_pkFirst));
        EXPECT_EQ(c.pcSecond, RectOf(m_pkSecond));
        EXPECT_EQ(c.pcSplitter, Corners(m_pkSplit->GetSplitterRect()));
        delete m_pkSplit;
    }
}

// A press grabs the splitter inside its rectangle widened by SplitterEnlarge on
// each side, not beyond; a splitter of no thickness is never grabbed.
TEST_F(SplitContainerTest, PressGrabsTheEnlargedSplitter)
{
    const struct
    {
        unsigned int uiEnlarge;
        float fSize;
        int iRelX;
        bool bGrabbed;
    } ckCases[] = {
        {6, 10, 110, true},  {6, 10, 109, true},   {6, 10, 108, false}, {6, 10, 130, true},
        {6, 10, 131, false}, {0, 10, 115, true},   {0, 10, 114, false}, {0, 10, 125, false},
        {50, 0, 120, false}, {50, 0, 100, false},
    };
    for (const auto& c : ckCases)
    {
        SCOPED_TRACE(std::to_string(c.uiEnlarge) + " " + std::to_string(c.iRelX));
        Make(1, c.uiEnlarge, c.fSize);
        Pointer(EVENT_LEFT_BUTTON_DOWN, 100 + c.iRelX, 250);
        EXPECT_EQ(c.bGrabbed, m_pkSplit->IsActive());
        Pointer(EVENT_LEFT_BUTTON_UP, 100 + c.iRelX, 250);
        EXPECT_FALSE(m_pkSplit->IsActive());
        delete m_pkSplit;
    }
}

// The dragged splitter follows the finger, held half its thickness inside either
// end; a drag that starts beside it moves nothing; a double click on it centres it.
TEST_F(SplitContainerTest, DragToBothEndsAndDoubleClick)
{
    const struct
    {
        unsigned char ubOrientation;
        int iFromX, iFromY;
        int iToX, iToY;
        float fPosition;
    } ckCases[] = {
        {1, 220, 200, 102, 200, 5},  {1, 220, 200, 499, 200, 395}, {1, 220, 200, 300, 50, 200},
        {0, 300, 220, 300, 102, 5},  {0, 300, 220, 300, 399, 295}, {1, 240, 200, 499, 200, 120},
    };
    for (const auto& c : ckCases)
    {
        SCOPED_TRACE(std::to_string(c.iToX) + "," + std::to_string(c.iToY));
        Make(c.ubOrientation);
        Drag(c.iFromX, c.iFromY, {{(c.iFromX + c.iToX) / 2, (c.iFromY + c.iToY) / 2}, {c.iToX, c.iToY}});
        EXPECT_EQ(c.fPosition, m_pkSplit->GetSplitterPosition());
        EXPECT_FALSE(m_pkSplit->IsActive());
        delete m_pkSplit;
    }

    Make(1);
    Commit();
    Tap(220, 200);
    m_kClock.Advance(50);
    Tap(220, 200);
    EXPECT_EQ(195.0f, m_pkSplit->GetSplitterPosition());
    EXPECT_EQ("190,0,200,300", Corners(m_pkSplit->GetSplitterRect()));
    EXPECT_EQ("0,0 190x300", RectOf(m_pkFirst));
    // Beside the splitter a double click is not the splitter's.
    Commit();
    Tap(150, 200);
    m_kClock.Advance(50);
    Tap(150, 200);
    EXPECT_EQ(195.0f, m_pkSplit->GetSplitterPosition());
    delete m_pkSplit;
}

// Hovering highlights the splitter (its highlighted colour, or its highlighted image
// stretched over it); with a button held elsewhere hovering does not.
TEST_F(SplitContainerTest, HoverHighlights)
{
    Make(1, 0);
    m_pkSplit->SetColorProperty(Split_t::INDEX_COLOR, 0xFF102030u);
    m_pkSplit->SetColorProperty(Split_t::INDEX_COLORHIGHLIGHTED, 0x80405060u);
    Redraw();
    EXPECT_EQ(std::vector<std::string>{"215,100,225,400"}, Drawn("FilledRect"));
    EXPECT_EQ(0xFF102030u, m_pkGfx->m_kColors.back());

    Hover(220, 200);
    EXPECT_TRUE(m_pkSplit->IsActive());
    Redraw();
    EXPECT_EQ(0x80405060u, m_pkGfx->m_kColors.back());
    Hover(300, 200);
    EXPECT_FALSE(m_pkSplit->IsActive());

    Pointer(EVENT_LEFT_BUTTON_DOWN, 300, 200);
    Pointer(EVENT_POINTER_MOVE, 220, 200);
    EXPECT_FALSE(m_pkSplit->IsActive());
    Pointer(EVENT_LEFT_BUTTON_UP, 220, 200);

    MakeImage(1, 4, 4);
    MakeImage(2, 4, 4);
    m_pkSplit->SetHandleImage(1, 2);
    Hover(220, 200);
    Redraw();
    ASSERT_FALSE(m_pkGfx->m_kBlits.empty());
    EXPECT_EQ(0u, m_pkGfx->m_kBlits.back().find("2 src 0,0 4x4 dst 215,100 10x300"));
    delete m_pkSplit;
}

// A third child is refused; removing the first pane leaves the second in place.
TEST_F(SplitContainerTest, TwoPanesAtMost)
{
    Make(1);
    CGUIObject* pkThird = new CGUIObject(nullptr, 0, 0, 5, 5, 23);
    EXPECT_FALSE(m_pkSplit->AddObject(pkThird));
    EXPECT_EQ(2u, m_pkSplit->GetNumberOfChildren());
    EXPECT_EQ(nullptr, pkThird->GetParent());
    m_pkSplit->RemoveObject(m_pkFirst);
    EXPECT_EQ(nullptr, m_pkSplit->GetFirstPane());
    EXPECT_EQ(m_pkSecond, m_pkSplit->GetSecondPane());
    EXPECT_EQ("125,0 275x300", RectOf(m_pkSecond));
    // The empty place takes the next child.
    EXPECT_TRUE(m_pkSplit->AddObject(pkThird));
    EXPECT_EQ(pkThird, m_pkSplit->GetFirstPane());
    EXPECT_EQ("0,0 115x300", RectOf(pkThird));
    delete m_pkFirst;
    delete m_pkSplit;
}

// The record: its position is clamped into the container after reading, a value
// that is not finite takes the default, and a version-1 record keeps the enlarge.
TEST_F(SplitContainerTest, StreamRecord)
{
    const struct
    {
        int iVersion;
        int iOrientation;
        const char* pcPosition;
        const char* pcSize;
        float fPosition, fSize;
        unsigned int uiEnlarge;
        const char* pcSecond;
    } ckCases[] = {
        {2, 0, "1000", "10", 295, 10, 7, "0,300 400x0"},
        {2, 0, "150", "10", 150, 10, 7, "0,155 400x145"},
        {2, 1, "-20", "10", 5, 10, 7, "10,0 390x300"},
        {1, 1, "200", "10", 200, 10, 3, "205,0 195x300"},
        {2, 1, "-1e39", "1e39", 2.5f, 5, 7, "5,0 395x300"},
    };
    for (const auto& c : ckCases)
    {
        SCOPED_TRACE(c.pcPosition);
        MemoryStreamReader kReader;
        kReader.Add("ClassVersion", c.iVersion);
        OpenCompositePart(kReader, CGUIRect(10, 20, 410, 320), 2);
        for (unsigned int uiID : {31u, 32u})
        {
            kReader.AddTag("GUIObject").Add("ControlClassID", -22);
            AddControlObjectRecord(kReader, CGUIRect(0, 0, 5, 5), 255, false, uiID);
            kReader.AddTag("/GUIObject");
        }
        CloseChildren(kReader);
        kReader.AddTag("GUISplitContainer").Add("Orientation", c.iOrientation);
        kReader.Add("SplitterPosition", c.pcPosition).Add("SplitterSize", c.pcSize);
        if (c.iVersion == 2)
            kReader.Add("SplitterEnlarge", 7u);
        kReader.Add("SplitterImage", 0).Add("SplitterImageH", 0);
        kReader.Add("SplitterColor", "0xFF112233").Add("SplitterColorH", "0xFF445566");
        kReader.AddTag("/GUISplitContainer");
        Split_t* pkSplit = new Split_t;
        pkSplit->SetSplitterEnlarge(3);
        m_pkRoot->AddObject(pkSplit);
        LogLines kLog;
        pkSplit->ReadFromStream();
        EXPECT_EQ(0u, kReader.GetRemaining());
        EXPECT_EQ(std::vector<std::string>(), kLog.m_vLines);
        EXPECT_EQ(c.fPosition, pkSplit->GetSplitterPosition());
        EXPECT_EQ(c.fSize, pkSplit->GetSplitterSize());
        EXPECT_EQ(0xFF445566u, pkSplit->GetColorValue(Split_t::INDEX_COLORHIGHLIGHTED));
        ASSERT_NE(nullptr, pkSplit->GetSecondPane());
        EXPECT_EQ(32u, pkSplit->GetSecondPane()->GetID());
        EXPECT_EQ(c.pcSecond, RectOf(pkSplit->GetSecondPane()));
        // Grabbed at the enlarged edge only with the record's enlarge.
        Commit();
        const CGUIRect kSplitter = pkSplit->GetSplitterRect();
        const int iEdge = 10 + int(kSplitter.GetX2()) + int(c.uiEnlarge) - 1;
        if (c.iOrientation == 1)
        {
            Pointer(EVENT_LEFT_BUTTON_DOWN, iEdge, 100);
            EXPECT_TRUE(pkSplit->IsActive());
            Pointer(EVENT_LEFT_BUTTON_UP, iEdge, 100);
        }
        delete pkSplit;
    }
}

// A record of more children than panes: the two panes are read, the rest of the record
// too, and the child no pane takes is freed with the record's heap.
TEST_F(SplitContainerTest, AStreamedChildBeyondTheTwoPanesIsFreed)
{
    // The first record, of two children, also makes what the program keeps once made.
    bool bFirst = true;
    for (unsigned int uiChildren : {2u, 2u, 3u, 4u})
    {
        SCOPED_TRACE(uiChildren);
        const size_t uiFree = eC_GetFreeMemory();
        {
            MemoryStreamReader kReader;
            kReader.Add("ClassVersion", 2);
            OpenCompositePart(kReader, CGUIRect(10, 20, 410, 320), static_cast<int>(uiChildren));
            for (unsigned int uiID = 31; uiID < 31 + uiChildren; ++uiID)
            {
                kReader.AddTag("GUIObject").Add("ControlClassID", -22);
                AddControlObjectRecord(kReader, CGUIRect(0, 0, 5, 5), 255, false, uiID);
                kReader.AddTag("/GUIObject");
            }
            CloseChildren(kReader);
            kReader.AddTag("GUISplitContainer").Add("Orientation", 1);
            kReader.Add("SplitterPosition", "150").Add("SplitterSize", "10").Add("SplitterEnlarge", 7u);
            kReader.Add("SplitterImage", 0).Add("SplitterImageH", 0);
            kReader.Add("SplitterColor", "0xFF112233").Add("SplitterColorH", "0xFF445566");
            kReader.AddTag("/GUISplitContainer");
            Split_t* pkSplit = new Split_t;
            m_pkRoot->AddObject(pkSplit);
            pkSplit->ReadFromStream();
            EXPECT_EQ(0u, kReader.GetRemaining());
            ASSERT_EQ(2u, pkSplit->GetNumberOfChildren());
            EXPECT_EQ(31u, pkSplit->GetFirstPane()->GetID());
            EXPECT_EQ(32u, pkSplit->GetSecondPane()->GetID());
            EXPECT_EQ(0xFF445566u, pkSplit->GetColorValue(Split_t::INDEX_COLORHIGHLIGHTED));
            delete pkSplit;
        }
        if (!bFirst)
        {
            EXPECT_EQ(uiFree, eC_GetFreeMemory());
        }
        bFirst = false;
    }
}
