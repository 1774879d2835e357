/*
 * Tests that each example extension class is produced by the custom factory and behaves as its
 * streamed record says: a command that grows its target, a layouter that centres a child, a
 * behaviour that moves or resizes on drag, a bordered control, and a versioned text type. The
 * fixture registers the custom factory with the factory manager after the base setup, so loads
 * through `Factories()` can reach the custom class IDs. Each case first fills a
 * `MemoryStreamReader`, then calls a read that takes no stream argument and reads from that
 * reader. `GetRemaining()` of 0 afterwards shows the record was read to its end.
 */
#include "app/ExampleClasses.h"

#include "app/CustomExtensionFactory.h"
#include "resources/GUIFactoryManager.h"
#include "tests/support/ContainerFixture.h"
#include "tests/support/LogLines.h"
#include "tests/support/MemoryStreamWriter.h"

#include <memory>
#include <string>
#include <vector>

namespace
{
// The application's factory after the standard one, as the start-up adds it.
class ExampleClassesTest : public ContainerFixture
{
protected:
    void SetUp() override
    {
        // The base setup runs first, because the factory is added to the component manager's
        // factory manager and that has to be ready.
        ContainerFixture::SetUp();
        CGUIComponentManager::GetInstance().GetFactoryManager().AddUserFactory(CustomExtensionFactory::GetInstance(),
                                                                              false);
    }
    static CGUIFactoryManager& Factories() { return CGUIComponentManager::GetInstance().GetFactoryManager(); }
};
}  // namespace

// Each class registered itself under its ID and comes out of the factory manager.
TEST_F(ExampleClassesTest, RegisteredUnderTheirIDs)
{
    // These static flags show that each class's registration with the factory has already run
    // before any test body.
    EXPECT_TRUE(ExampleBehaviour::ms_bInitialized && ExampleCommand::ms_bInitialized &&
                ExampleControl::ms_bInitialized && ExampleLayouter::ms_bInitialized &&
                ExampleTextType::ms_bInitialized);
    CustomExtensionFactory* pkFactory = CustomExtensionFactory::GetInstance();
    std::unique_ptr<CGUIObject> pkControl(pkFactory->CreateControl(static_cast<ControlClassID_t>(0x34D73417)));
    EXPECT_NE(nullptr, dynamic_cast<ExampleControl*>(pkControl.get()));
    // A control made by the factory alone, with no record read, has the rectangle 0,0 100x100.
    EXPECT_EQ("0,0 100x100", RectOf(pkControl.get()));
    std::unique_ptr<CGUICommand> pkCommand(pkFactory->CreateCommand(static_cast<CommandClassID_t>(0x1DAFBD3C)));
    EXPECT_NE(nullptr, dynamic_cast<ExampleCommand*>(pkCommand.get()));
    std::unique_ptr<CGUILayouter> pkLayouter(pkFactory->CreateLayouter(static_cast<LayouterClassID_t>(0x1C15B893)));
    EXPECT_NE(nullptr, dynamic_cast<ExampleLayouter*>(pkLayouter.get()));
    std::unique_ptr<CGUIText> pkText(pkFactory->CreateText(static_cast<TextTypeID_t>(0x1337DEAD)));
    EXPECT_NE(nullptr, dynamic_cast<ExampleTextType*>(pkText.get()));
    EXPECT_EQ("sample text", ToStd(pkText->GetText()));
    // The behaviour comes back as a raw decorator pointer, so it is deleted by hand at the end of
    // the test.
    CGUIBehaviourDecorator* pkBehaviour = pkFactory->CreateBehaviour(static_cast<BehaviourClassID_t>(0x624AF795));
    EXPECT_NE(nullptr, dynamic_cast<ExampleBehaviour*>(pkBehaviour));
    delete pkBehaviour;
}

// The command grows its target on every side by the step, keeping the centre; a
// size that would go below 0, no step and a missing target leave it alone.
TEST_F(ExampleClassesTest, CommandGrowsAroundTheCentre)
{
    // Target 77 is at 50,60 and 10x20, and each side moves by the step. Step -5 gives 55,65 and
    // 0x10. Step -6 would make the width 10-12 = -2, so nothing changes. Step 3 gives 47,57 and
    // 16x26. Target IDs 78 and 0 match no object.
    const struct
    {
        unsigned int uiTarget;
        double dStep;
        const char* pcRect;
    } ckCases[] = {
        {77, -5, "55,65 0x10"}, {77, -6, "50,60 10x20"}, {77, 3, "47,57 16x26"},
        {77, 0, "50,60 10x20"}, {78, 3, "50,60 10x20"},  {0, 3, "50,60 10x20"},
    };
    for (const auto& c : ckCases)
    {
        SCOPED_TRACE(c.dStep);
        CGUIObject* pkTarget = new CGUIObject(m_pkRoot, 50, 60, 10, 20, 77);
        // `RectOf` adds " hidden" for an invisible object, which is why every expected string at
        // the check below ends with it.
        pkTarget->SetInvisible(true);
        MemoryStreamReader kReader;
        kReader.AddTag("GUICommand").Add("CommandClassID", int(0x1DAFBD3C)).Add("ClassVersion", 1);
        kReader.Add("TargetObjectID", c.uiTarget).Add("StepSize", c.dStep);
        kReader.Add("ClassVersion", 1).Add("AdditionalCmdCount", 0).AddTag("/GUICommand");
        NSmartPtr::SharedPtr<CGUICommand> pkCommand = Factories().LoadCommandFromStream();
        ASSERT_TRUE(pkCommand);
        EXPECT_EQ(0u, kReader.GetRemaining());
        pkCommand->Do();
        EXPECT_EQ(std::string(c.pcRect) + " hidden", RectOf(pkTarget));
        delete pkTarget;
    }
}

// The layouter centres its object in the parent on the axes it is told.
TEST_F(ExampleClassesTest, LayouterCentres)
{
    // The child is 100x50 at 3,7, and its parent grows to 300x200. A centred axis gives
    // (300-100)/2 = 100 and (200-50)/2 = 75. An axis that is not centred keeps 3 or 7.
    const struct
    {
        bool bHorizontal, bVertical;
        const char* pcRect;
    } ckCases[] = {
        {true, true, "100,75 100x50"},
        {true, false, "100,7 100x50"},
        {false, true, "3,75 100x50"},
        {false, false, "3,7 100x50"},
    };
    for (const auto& c : ckCases)
    {
        CGUICompositeObject* pkParent = new CGUICompositeObject(m_pkRoot, 0, 0, 200, 100);
        CGUIObject* pkChild = new CGUIObject(pkParent, 3, 7, 100, 50);
        MemoryStreamReader kReader;
        kReader.Add("ClassVersion", 2).Add("CenterHorizontal", c.bHorizontal).Add("CenterVertical", c.bVertical);
        ExampleLayouter* pkLayouter = new ExampleLayouter;
        pkLayouter->ReadFromStream();
        pkChild->SetLayouter(pkLayouter);
        // The layout is checked only after the parent is resized, which happens after the layouter
        // is attached.
        pkParent->SetWidth(300);
        pkParent->SetHeight(200);
        EXPECT_EQ(c.pcRect, RectOf(pkChild));
        delete pkParent;
    }
    // A layouter that has no object is still called; the test only needs this call to return.
    ExampleLayouter kAlone(true, true);
    kAlone.DoLayout(CGUILayouter::EDGE_ALL);
}

// Dragged by (-15, 5) in one move, the behaviour moves its object, or resizes it
// taking only a size that stays above 0; other actions leave the drag to others.
TEST_F(ExampleClassesTest, BehaviourMovesOrResizes)
{
    // The object is 100,100 and 10x10, dragged from 105,105 to 90,110, a change of (-15, +5).
    // Action 0 moves it to 85,105. Action 1 would give width 10-15 = -5, so it keeps width 10 and
    // takes height 15. Action 2 leaves it unchanged.
    const struct
    {
        int iAction;
        const char* pcRect;
    } ckCases[] = {{0, "85,105 10x10"}, {1, "100,100 10x15"}, {2, "100,100 10x10"}};
    for (const auto& c : ckCases)
    {
        SCOPED_TRACE(c.iAction);
        CGUIObject* pkObject = new CGUIObject(m_pkRoot, 100, 100, 10, 10);
        MemoryStreamReader kReader;
        kReader.Add("ClassVersion", 1).Add("DragAction", c.iAction);
        ExampleBehaviour* pkBehaviour = new ExampleBehaviour;
        pkBehaviour->ReadFromStream();
        pkObject->SetBehaviour(pkBehaviour);
        Commit();
        Drag(105, 105, {{90, 110}});
        EXPECT_EQ(c.pcRect, RectOf(pkObject));
        delete pkObject;
    }
    // A behaviour with no object and no record read returns false from a drag.
    EXPECT_FALSE(ExampleBehaviour().DoDrag(1, 1, 0, 0));
}

// The control: a border of BorderWidth in the border colour around the inner
// colour; none without a border; a record of each version.
TEST_F(ExampleClassesTest, ControlDrawsBorderAndInside)
{
    // Rectangles are x1,y1,x2,y2. Border 2 insets the inner one by 2 on each side (20→22, 60→58).
    // Border 0 draws only the full rectangle.
    const struct
    {
        int iVersion;
        double dBorder;
        std::vector<std::string> kRects;
    } ckCases[] = {
        {3, 0, {"20,30,60,50"}},
        {3, 2, {"20,30,60,50", "22,32,58,48"}},
        {2, 2, {"20,30,60,50", "22,32,58,48"}},
        {1, 2, {"20,30,60,50", "22,32,58,48"}},
    };
    for (const auto& c : ckCases)
    {
        SCOPED_TRACE(c.iVersion);
        MemoryStreamReader kReader;
        kReader.Add("ClassVersion", c.iVersion);
        const auto Fields = [&] {
            kReader.Add("InnerColor", "0xFF0000FF").Add("BorderColor", "0x80FFFF00").Add("BorderWidth", c.dBorder);
        };
        // In version 1 the fields come before the base control record. From version 2 they come
        // after it, inside an ExampleControl tag pair.
        if (c.iVersion == 1)
            Fields();
        AddControlObjectRecord(kReader, CGUIRect(20, 30, 60, 50));
        if (c.iVersion >= 2)
        {
            kReader.AddTag("ExampleControl");
            Fields();
            kReader.AddTag("/ExampleControl");
        }
        ExampleControl* pkControl = new ExampleControl;
        pkControl->ReadFromStream();
        EXPECT_EQ(0u, kReader.GetRemaining());
        m_pkRoot->AddObject(pkControl);
        Redraw();
        EXPECT_EQ(c.kRects, Drawn("FilledRect"));
        // The inner colour is always the last one used. When there is a border, its colour is the
        // one just before.
        EXPECT_EQ(0xFF0000FFu, m_pkGfx->m_kColors.back());
        if (c.dBorder != 0)
        {
            EXPECT_EQ(0x80FFFF00u, m_pkGfx->m_kColors[m_pkGfx->m_kColors.size() - 2]);
        }
        delete pkControl;
    }
}

// The example text type's record is its own class version, then the plain text's
// record. However its colours and alignment are streamed, it shows red and centred;
// written back, it reads again into the same record. Versions other than 1 are
// refused, with the class's line.
TEST_F(ExampleClassesTest, TextTypeRecordIsVersionedAndShowsRedAndCentred)
{
    // The record is the text type ID, this class's version, then the plain text's own record.
    const auto Record = [](MemoryStreamReader& kReader, int iVersion) {
        kReader.AddTag("GUIText").Add("TextTypeID", int(0x1337DEAD)).Add("ClassVersion", iVersion);
        AddTextRecord(kReader, 0, 0, "Blue");
        kReader.AddTag("/GUIText");
    };
    for (int iVersion : {0, 2})
    {
        SCOPED_TRACE(iVersion);
        MemoryStreamReader kReader;
        Record(kReader, iVersion);
        LogLines kLog;
        // Versions 0 and 2 fail to load by throwing. `kLog`, created just before, captures the
        // error that is written first.
        EXPECT_THROW(Factories().LoadTextFromStream(), CGUIStreamingException);
        ASSERT_FALSE(kLog.m_vLines.empty());
        // A `find` result of 0 means the first line begins with this message.
        EXPECT_EQ(0u, kLog.m_vLines[0].find("ERROR: ExampleTextType::ReadFromStream: Incompatible class version!"))
            << kLog.m_vLines[0];
    }

    MemoryStreamReader kReader;
    Record(kReader, 1);
    std::unique_ptr<CGUIText> pkText(Factories().LoadTextFromStream());
    ASSERT_NE(nullptr, pkText);
    EXPECT_EQ(0u, kReader.GetRemaining());
    EXPECT_EQ("Blue", ToStd(pkText->GetText()));
    EXPECT_EQ(0xFFFF0000u, pkText->GetColorValue(CGUIText::INDEX_COLOR_STANDARD));
    EXPECT_EQ(0xFF000002u, pkText->GetColorValue(CGUIText::INDEX_COLOR_HIGHLIGHTED));
    EXPECT_EQ(CGUICommonEnums::HOR_ALIGN_CENTER, pkText->GetAlignedHorizontal());
    EXPECT_EQ(CGUICommonEnums::VER_ALIGN_CENTER, pkText->GetAlignedVertical());

    // Written with its class ID, the record starts as the one read did.
    std::vector<MemoryStreamEntry> kWritten;
    {
        MemoryStreamWriter kWriter;
        // Passing `true` writes the record with its class ID, so it can go back through the
        // factory.
        pkText->WriteToStream(true);
        kWritten = kWriter.GetEntries();
    }
    // Entry 0 is expected to be the opening tag. At least four entries are needed so that indices
    // 1 to 3 exist.
    ASSERT_LE(4u, kWritten.size());
    EXPECT_EQ("TextTypeID", kWritten[1].kTag);
    EXPECT_EQ(std::to_string(int(0x1337DEAD)), kWritten[1].kText);
    EXPECT_EQ("ClassVersion", kWritten[2].kTag);
    EXPECT_EQ("1", kWritten[2].kText);
    EXPECT_EQ("ClassVersion", kWritten[3].kTag);
    MemoryStreamReader kAgain;
    // Structure entries go back in as tags and all others as tagged values, so the copy holds the
    // same record as the one written.
    for (const MemoryStreamEntry& kEntry : kWritten)
    {
        if (kEntry.bStructure)
            kAgain.AddTag(kEntry.kTag.c_str());
        else
            kAgain.Add(kEntry.kTag.c_str(), kEntry.kText);
    }
    std::unique_ptr<CGUIText> pkAgain(Factories().LoadTextFromStream());
    ASSERT_NE(nullptr, pkAgain);
    EXPECT_EQ(0u, kAgain.GetRemaining());
    EXPECT_NE(nullptr, dynamic_cast<ExampleTextType*>(pkAgain.get()));
    EXPECT_EQ("Blue", ToStd(pkAgain->GetText()));
    EXPECT_EQ(0xFFFF0000u, pkAgain->GetColorValue(CGUIText::INDEX_COLOR_STANDARD));
    EXPECT_EQ(0xFF000002u, pkAgain->GetColorValue(CGUIText::INDEX_COLOR_HIGHLIGHTED));
}
