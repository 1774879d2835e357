/*
 * Tests how CGUIObject and CGUICompositeObject read and write their stream records. Each test
 * either fills a MemoryStreamReader or collects a MemoryStreamWriter's entries, then calls
 * ReadFromStream or WriteToStream with no stream argument. It then checks the object's state and
 * how many entries were left unread. The fixture registers a RecordFactory with the component
 * manager's factory manager, so that streamed behaviour ID 7 and layouter ID 3 become recording
 * decorators, and it deletes that manager after each test. The recording classes append to the
 * shared g_kLog, which lets a test check the order of the layout and creation callbacks.
 */
#include "Include/Core/Control/GUIBehaviourDecorator.h"
#include "Include/Core/Control/GUICompositeObject.h"
#include "core/GUIComponentManager.h"
#include "comps/eC/code/GUIException.h"
#include "resources/GUIFactory.h"
#include "resources/GUIFactoryManager.h"
#include "tests/support/DialogFiles.h"
#include "tests/support/MemoryStreamReader.h"
#include "tests/support/MemoryStreamWriter.h"
#include "tests/support/RecordingGfxWrap.h"
#include "Include/Core/Utils/SafeGUIObjectPtr.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
typedef std::vector<std::string> Strings;

// Shared by the recording decorators and the tests; it lives for the whole run, so SetUp clears
// it, or lines from an earlier test would spoil the expected sequence.
Strings g_kLog;

class RecordBehaviour : public CGUIBehaviourDecorator
{
public:
    // Logs whether the decorator already knows its object when OnCreate runs;
    // AttachesTheStreamedBehaviourAndLayouter expects "OnCreate attached".
    virtual void OnCreate() { g_kLog.push_back(GetAssociatedObject() ? "OnCreate attached" : "OnCreate"); }
};

class RecordLayouter : public CGUILayouter
{
public:
    virtual bool IsDependentOnParentSize() { return true; }
    // Logs the edges value as a plain number, so 4 becomes "layout 4" and can be compared exactly.
    virtual void DoLayout(eMovedEdges_t eEdges) { g_kLog.push_back("layout " + std::to_string(eEdges)); }
};

// Knows the object (-22), the composite (-21), behaviour 7 and layouter 3.
class RecordFactory : public TreeFactory
{
public:
    virtual CGUIBehaviourDecorator* CreateBehaviour(const BehaviourClassID_t& eID)
    {
        // Any other ID, including the 0 that AddNone writes, yields no behaviour, so GetBehaviour
        // stays null.
        return eID == 7 ? new RecordBehaviour() : nullptr;
    }
    virtual CGUILayouter* CreateLayouter(const LayouterClassID_t& eID)
    {
        return eID == 3 ? new RecordLayouter() : nullptr;
    }
};

void AddNone(MemoryStreamReader& kReader, const char* pcTag, const char* pcIDTag)
{
    // Writes an opening tag, an ID of 0 and the closing tag formed by prefixing "/", e.g.
    // "GUILayouter", "LayouterClassID"=0, "/GUILayouter".
    kReader.AddTag(pcTag).Add(pcIDTag, 0).AddTag((std::string("/") + pcTag).c_str());
}

// An object record of the version, from "ClassVersion" on.
void AddObjectRecord(MemoryStreamReader& kReader, int iVersion, bool bNeighbors, float fX = 1.5f)
{
    kReader.Add("ClassVersion", iVersion);
    // The GUIObject wrapper tag exists only from version 4 on, and ClickThrough only from version
    // 3 on.
    if (iVersion >= 4)
        kReader.AddTag("GUIObject");
    kReader.Add("XPos", fX).Add("YPos", 2.0).Add("Width", 30.0).Add("Height", 40.0).Add("ObjectID", 9);
    kReader.Add("Focussable", false).Add("Invisible", true).Add("GrayedOut", true).Add("Disabled", true);
    if (iVersion >= 3)
        kReader.Add("ClickThrough", true);
    // Version 6 puts Alpha before the neighbour block, version 5 puts 101 after it, versions 2 to
    // 4 put 300 after it, and version 1 writes no Alpha at all.
    if (iVersion == 6)
        kReader.Add("Alpha", 102);
    kReader.Add("OverriddenNeighbors", bNeighbors);
    if (bNeighbors)
        kReader.Add("NeighborRight", 1).Add("NeighborLeft", 2).Add("NeighborTop", 3).Add("NeighborBottom", 4);
    if (iVersion == 5)
        kReader.Add("Alpha", 101);
    else if (iVersion >= 2 && iVersion <= 4)
        kReader.Add("Alpha", 300);
    AddNone(kReader, "GUIBehaviour", "BehaviourClassID");
    AddNone(kReader, "GUILayouter", "LayouterClassID");
    if (iVersion >= 4)
        kReader.AddTag("/GUIObject");
}

// A complete control record of a composite, as a child record or a dialog's root.
void OpenComposite(MemoryStreamReader& kReader, int iChildren, float fX = 0.0f)
{
    // ControlClassID -21 selects the composite; its own ClassVersion 1 comes before the embedded
    // version 6 object record, and fX tells nested composites apart.
    kReader.AddTag("GUICompositeObject").Add("ControlClassID", -21).Add("ClassVersion", 1);
    AddObjectRecord(kReader, 6, false, fX);
    // Leaves the Children block open, so the caller appends the child records after it.
    kReader.AddTag("Children").Add("ChildCount", iChildren);
}

void AddPlainChild(MemoryStreamReader& kReader)
{
    // Class -22 is the plain object; its record is a full version 6 object record closed by its
    // own "/GUIObject".
    kReader.AddTag("GUIObject").Add("ControlClassID", -22);
    AddObjectRecord(kReader, 6, false);
    kReader.AddTag("/GUIObject");
}
}  // namespace

class GUIObjectRecord : public testing::Test
{
protected:
    void SetUp() override
    {
        g_kLog.clear();
        // Registers the member factory for this test only, with false as the second argument.
        CGUIComponentManager::GetInstance().GetFactoryManager().AddUserFactory(&m_kFactory, false);
    }
    // Deleting the factory manager drops this test's registration, so the next SetUp registers
    // again on its own.
    void TearDown() override { CGUIComponentManager::GetInstance().DeleteFactoryManager(); }

    RecordFactory m_kFactory;
};

TEST_F(GUIObjectRecord, ReadsEveryAcceptedVersion)
{
    const struct
    {
        int iVersion;
        bool bNeighbors;
        bool bClickThrough;
        // Expected alpha: 255 for version 1, which has no Alpha; 44 for versions 2 to 4, because
        // 300 kept in an unsigned char is 300 − 256 = 44; then 101 and 102 as written.
        unsigned char ubAlpha;
    } cases[] = {
        {1, false, false, 255}, {2, true, false, 44}, {3, false, true, 44},
        {4, true, true, 44},    {5, true, true, 101}, {6, true, true, 102},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.iVersion);
        MemoryStreamReader kReader;
        AddObjectRecord(kReader, c.iVersion, c.bNeighbors);
        CGUIObject kObject;
        kObject.ReadFromStream();
        // Zero remaining shows that each version's record is consumed exactly, with no field
        // skipped or read twice.
        EXPECT_EQ(0u, kReader.GetRemaining());
        // 1.5 plus width 30 gives 31.5, and 2 plus height 40 gives 42.
        EXPECT_EQ("1.5,2,31.5,42", RectText(kObject.GetAbsRect()));
        EXPECT_EQ("1.5,2,31.5,42", RectText(kObject.GetCurrentAbsRect()));
        EXPECT_EQ(9u, kObject.GetID());
        EXPECT_FALSE(kObject.GetFocussable());
        EXPECT_TRUE(kObject.IsInvisible());
        EXPECT_TRUE(kObject.IsGrayedOut());
        EXPECT_TRUE(kObject.IsDisabled());
        EXPECT_EQ(c.bClickThrough, kObject.IsClickThrough());
        EXPECT_EQ(c.ubAlpha, kObject.GetAlpha());
        // Neighbours are streamed only when OverriddenNeighbors is true; otherwise all four read
        // as 0.
        const ObjectHandle_t uiBase = c.bNeighbors ? 1 : 0;
        EXPECT_EQ(uiBase * 1, kObject.GetNeighborRight());
        EXPECT_EQ(uiBase * 2, kObject.GetNeighborLeft());
        EXPECT_EQ(uiBase * 3, kObject.GetNeighborTop());
        EXPECT_EQ(uiBase * 4, kObject.GetNeighborBottom());
        EXPECT_EQ(nullptr, kObject.GetBehaviour());
        EXPECT_EQ(nullptr, kObject.GetLayouter());
    }
}

TEST_F(GUIObjectRecord, RefusesVersionsOutsideTheAcceptedRange)
{
    const struct
    {
        int iVersion;
        const char* pcLog;
    } cases[] = {
        {7, "ERROR: GUIObject::ReadFromStream: Incompatible class version! Current version is 6, read version is "
            "7.\n"},
        {0, "ERROR: GUIObject::ReadFromStream: Incompatible class version!\nVersions before 1 are not supported "
            "anymore. Current version is 6, read version is 0.\nTo solve this problem, please run the KVD "
            "converter.\n"},
    };
    for (const auto& c : cases)
    {
        MemoryStreamReader kBad;
        // XPos follows the version, so the remaining count shows whether reading stopped right
        // after the version check.
        kBad.Add("ClassVersion", c.iVersion).Add("XPos", 5.0);
        CGUIObject kObject;
        testing::internal::CaptureStdout();
        // Version 7 is above the current 6 and version 0 is below the minimum of 1; each gives its
        // own message, checked word for word on stdout.
        EXPECT_THROW(kObject.ReadFromStream(), CGUIStreamingException);
        EXPECT_EQ(c.pcLog, testing::internal::GetCapturedStdout());
        // Nothing after the version was read.
        EXPECT_EQ(1u, kBad.GetRemaining());
        // The refused object keeps its default X position.
        EXPECT_EQ(0.0f, kObject.GetRelXPos());
    }
}

TEST_F(GUIObjectRecord, AttachesTheStreamedBehaviourAndLayouter)
{
    MemoryStreamReader kReader;
    // A hand-built version 6 record whose behaviour ID 7 and layouter ID 3 make the factory return
    // the recording decorators.
    kReader.Add("ClassVersion", 6).AddTag("GUIObject").Add("XPos", 0.0).Add("YPos", 0.0).Add("Width", 1.0);
    kReader.Add("Height", 1.0).Add("ObjectID", 0).Add("Focussable", true).Add("Invisible", false);
    kReader.Add("GrayedOut", false).Add("Disabled", false).Add("ClickThrough", false).Add("Alpha", 255);
    kReader.Add("OverriddenNeighbors", false);
    kReader.AddTag("GUIBehaviour").Add("BehaviourClassID", 7).AddTag("/GUIBehaviour");
    kReader.AddTag("GUILayouter").Add("LayouterClassID", 3).AddTag("/GUILayouter");
    kReader.AddTag("/GUIObject");

    CGUIObject kObject;
    kObject.ReadFromStream();
    ASSERT_NE(nullptr, kObject.GetBehaviour());
    EXPECT_EQ(&kObject, kObject.GetBehaviour()->GetAssociatedObject());
    ASSERT_NE(nullptr, kObject.GetLayouter());
    EXPECT_EQ(&kObject, kObject.GetLayouter()->GetAssociatedObject());
    // The layout call, with edges value 4, is logged before OnCreate.
    EXPECT_EQ((Strings{"layout 4", "OnCreate attached"}), g_kLog);
}

TEST_F(GUIObjectRecord, WritesTheCurrentVersionAndReadsItBack)
{
    // Root composite with ID 5 at 10,20 and size 300x200; it gets a plain child with ID 6 and a
    // composite child with ID 7 at 5,6 and size 7x8.
    CGUICompositeObject kSource(nullptr, 10, 20, 300, 200, 5);
    CGUIObject* pkChild = new CGUIObject(&kSource, 1, 2, 3, 4, 6);
    pkChild->SetNeighbors(0, 0, 0, 42);
    pkChild->SetAlpha(77);
    new CGUICompositeObject(&kSource, 5, 6, 7, 8, 7);

    MemoryStreamWriter kWriter;
    kSource.WriteToStream(false);
    const std::vector<MemoryStreamEntry>& kEntries = kWriter.GetEntries();

    // Only the top neighbour is set, and all four are written.
    Strings kTags;
    for (const MemoryStreamEntry& kEntry : kEntries)
        kTags.push_back(kEntry.kTag + (kEntry.bStructure ? "" : "=" + kEntry.kText));
    // The child opens with its own GUIObject tag and ControlClassID -22, then has a nested
    // GUIObject block, hence the two closing tags at the end.
    const Strings kChild = {"GUIObject",         "ControlClassID=-22",
                            "ClassVersion=6",    "GUIObject",
                            "XPos=1",            "YPos=2",
                            "Width=3",           "Height=4",
                            "ObjectID=6",        "Focussable=true",
                            "Invisible=false",   "GrayedOut=false",
                            "Disabled=false",    "ClickThrough=false",
                            "Alpha=77",          "OverriddenNeighbors=true",
                            "NeighborRight=0",   "NeighborLeft=0",
                            "NeighborTop=42",    "NeighborBottom=0",
                            "GUIBehaviour",      "BehaviourClassID=0",
                            "/GUIBehaviour",     "GUILayouter",
                            "LayouterClassID=0", "/GUILayouter",
                            "/GUIObject",        "/GUIObject"};
    // Keeps the slice in range and ensures that entries for the second child follow the first.
    ASSERT_GT(kTags.size(), 24u + kChild.size());
    // The root starts with the composite's version 1 and then the object's version 6; entries 1 to
    // 21 are its object record without neighbours, so Children is at 22, ChildCount at 23, and the
    // first child starts at 24.
    EXPECT_EQ("ClassVersion=1", kTags[0]);
    EXPECT_EQ("ClassVersion=6", kTags[1]);
    EXPECT_EQ("Children", kTags[22]);
    EXPECT_EQ("ChildCount=2", kTags[23]);
    EXPECT_EQ(kChild, Strings(kTags.begin() + 24, kTags.begin() + 24 + kChild.size()));
    EXPECT_EQ("/Children", kTags.back());

    // Reading into a composite with children replaces them.
    CGUICompositeObject kTarget;
    // The safe pointer is expected to become null once reading deletes this old child.
    CSafeGUIObjectPtr kOld(new CGUIObject(&kTarget, 0, 0, 1, 1));
    // Replays exactly the entries the writer produced.
    MemoryStreamReader kReader(kEntries);
    kTarget.ReadFromStream();
    EXPECT_EQ(0u, kReader.GetRemaining());
    EXPECT_EQ(nullptr, kOld.Get());
    EXPECT_EQ(5u, kTarget.GetID());
    ASSERT_EQ(2u, kTarget.GetNumberOfChildren());
    CGUIObject* pkRead = kTarget.GetChild(0);
    EXPECT_FALSE(pkRead->IsCompositeObject());
    EXPECT_EQ(42u, pkRead->GetNeighborTop());
    EXPECT_EQ(77, pkRead->GetAlpha());
    EXPECT_EQ(&kTarget, pkRead->GetParent());
    EXPECT_TRUE(kTarget.GetChild(1)->IsCompositeObject());
    // The parent's 10,20 plus the offset 5,6 gives 15,26; adding width 7 and height 8 gives 22,34.
    EXPECT_EQ("15,26,22,34", RectText(kTarget.GetChild(1)->GetCurrentAbsRect()));
}

// The records around a broken one are refused with it; the composite reading a
// refused record deletes its object, handing it to no container, so the
// outermost partly read composite comes out with the children read whole
// before the failure.
TEST_F(GUIObjectRecord, AFailureDeepInsideHandsOutTheOutermostPartlyReadComposite)
{
    MemoryStreamReader kReader;
    // Outer composite with X=1 and 3 children: a plain child, then the middle composite with X=2
    // holding a plain child and the inner composite with X=3, whose only child has "XPoss" where
    // XPos is expected.
    OpenComposite(kReader, 3, 1);
    AddPlainChild(kReader);
    OpenComposite(kReader, 2, 2);
    AddPlainChild(kReader);
    OpenComposite(kReader, 1, 3);
    kReader.AddTag("GUIObject").Add("ControlClassID", -22).Add("ClassVersion", 6).AddTag("GUIObject");
    kReader.Add("XPoss", 0.0);

    testing::internal::CaptureStdout();
    CGUIObject* pkCarried = nullptr;
    try
    {
        CGUIComponentManager::GetInstance().GetFactoryManager().LoadDialogFromStream();
        ADD_FAILURE() << "no exception";
    }
    catch (CGUIStreamingControlException& e)
    {
        // The exception carries the outermost composite, which the caller now owns and must
        // delete.
        pkCarried = e.GetObject();
    }
    // One line for the broken record, none for the records around it.
    EXPECT_EQ("ERROR: CGUIFactoryManager::LoadDialogFromStream: The control of class -22 is refused: its record could "
              "not be read at line 131 (expected tag 'XPos', read tag 'XPoss').\n",
              testing::internal::GetCapturedStdout());

    ASSERT_NE(nullptr, pkCarried);
    ASSERT_TRUE(pkCarried->IsCompositeObject());
    CGUICompositeObject* pkOuter = static_cast<CGUICompositeObject*>(pkCarried);
    // X=1 identifies the outer composite; only its first plain child was read whole, because the
    // middle composite was refused together with the inner one.
    EXPECT_EQ(1.0f, pkOuter->GetRelXPos());
    ASSERT_EQ(1u, pkOuter->GetNumberOfChildren());
    EXPECT_FALSE(pkOuter->GetChild(0)->IsCompositeObject());
    // Required because the carried object belongs to no container.
    delete pkOuter;
}
