#include "Include/Core/Control/GUIBaseTextField.h"
#include "Include/Core/Control/GUIButton.h"
#include "Include/Core/Control/GUIFragmentContainer.h"
#include "Include/Core/Control/GUIGroupContainer.h"
#include "Include/Core/Control/GUIKeyboard.h"
#include "Include/Core/Control/GUILayerContainer.h"
#include "Include/Core/Control/GUIListBox.h"
#include "Include/Core/Control/GUIListItem.h"
#include "Include/Core/Control/GUIOnscreenKeyboard.h"
#include "Include/Core/Control/GUIWheel.h"

#include "Include/Core/Control/GUIText.h"
#include "core/GUIValue.h"
#include "resources/GUIDataPool.h"
#include "resources/GUIProperties.h"
#include "resources/GUIStreamReaderBinary.h"
#include "resources/GUIStreamReaderXML.h"
#include "tests/support/ContainerFixture.h"
#include "tests/support/DataPoolFile.h"
#include "tests/support/DialogFiles.h"
#include "tests/support/EditRecords.h"
#include "tests/support/KeyboardLayoutFiles.h"
#include "tests/support/ListRecords.h"
#include "tests/support/RecordAtHeap.h"
#include "tests/support/LogLines.h"
#include "tests/support/RecordingGfxEnv.h"
#include "tests/support/ResourceImage.h"
#include "tests/support/ScrollRecords.h"
#include "tests/support/ToggleRecords.h"
#include "tests/support/HeapBudgetGuard.h"

#include <pthread.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace
{
class GroupLayerFragmentTest : public ContainerFixture
{
protected:
    void TearDown() override
    {
        // Ours, or the empty one that a layer container asked for when there was none.
        if (m_pkEnv)
            m_pkGfx->SetGfxEnv(nullptr);
        CGUIComponentManager::GetInstance().DeleteGfxEnv();
        ContainerFixture::TearDown();
    }

    // A display environment with the main layer 0 and a layer 2 of 800 x 480.
    RecordingGfxEnv& Env()
    {
        if (!m_pkEnv)
        {
            m_pkEnv = new RecordingGfxEnv(CGUICommonEnums::IMAGE_TYPE_ARGB8888, 800, 480, 2, nullptr);
            LayerConfiguration_t kLayer;
            kLayer.uiLayerID = 2;
            kLayer.uiWidth = 800;
            kLayer.uiHeight = 480;
            kLayer.uiPaddedWidth = 800;
            kLayer.bVisible = false;
            m_pkEnv->AddLayer(kLayer);
            // Setting an environment does not free the one it replaces.
            CGUIComponentManager::GetInstance().DeleteGfxEnv();
            CGUIComponentManager::GetInstance().SetGfxEnv(m_pkEnv);
            m_pkGfx->SetGfxEnv(m_pkEnv);
            m_pkEnv->SetGfxWrap(m_pkGfx);
        }
        return *m_pkEnv;
    }

    LayerConfiguration_t Layer(unsigned int uiID)
    {
        LayerConfiguration_t kLayer;
        EXPECT_TRUE(Env().GetLayerConfigForID(uiID, kLayer));
        return kLayer;
    }

    static std::string Visible(const LayerConfiguration_t& kLayer)
    {
        return std::string(kLayer.bVisible ? "shown " : "hidden ") + std::to_string(kLayer.iVisibleX) + "," +
               std::to_string(kLayer.iVisibleY) + " " + std::to_string(kLayer.uiVisibleWidth) + "x" +
               std::to_string(kLayer.uiVisibleHeight);
    }

    static void ContainerRecord(StreamFileWriter& kWriter, unsigned int uiID, const std::string& kFile)
    {
        kWriter.Tag("GUIFragmentContainer");
        kWriter.Int("ControlClassID", -55);
        kWriter.Int("ClassVersion", 1);
        kWriter.Int("ClassVersion", 1);
        ObjectFields(kWriter, uiID);
        kWriter.Tag("Children");
        kWriter.Int("ChildCount", 0);
        kWriter.Tag("/Children");
        kWriter.Tag("GUIFragmentContainer");
        kWriter.String("FragmentFileName", kFile);
        kWriter.Bool("AutoSize", false);
        kWriter.Tag("/GUIFragmentContainer");
        kWriter.Tag("/GUIFragmentContainer");
    }

    // A dialog of a composite (ID uiID) holding a fragment container that names kFile.
    static std::string FragmentDialog(unsigned int uiID, const std::string& kFile)
    {
        return FragmentsDialog(uiID, std::vector<std::string>{kFile}, 0);
    }

    // A dialog of a composite (ID uiID) holding a fragment container (IDs from
    // 100 on) for each file, uiPlain plain objects (IDs from 1000 on), then, unless
    // iLastClassID is 0, one more record of that class ID: -22 a plain object (ID
    // 99), another an unknown one.
    static std::string FragmentsDialog(unsigned int uiID, const std::vector<std::string>& kFiles, int iLastClassID,
                                       unsigned int uiPlain = 0)
    {
        StreamFileWriter kWriter("Dialog", 1);
        OpenCompositeRecord(kWriter, uiID, static_cast<int>(kFiles.size() + uiPlain) + (iLastClassID != 0));
        for (size_t i = 0; i < kFiles.size(); ++i)
            ContainerRecord(kWriter, static_cast<unsigned int>(100 + i), kFiles[i]);
        for (unsigned int i = 0; i < uiPlain; ++i)
        {
            kWriter.Tag("GUIObject");
            kWriter.Int("ControlClassID", -22);
            ObjectFields(kWriter, 1000 + i);
            kWriter.Tag("/GUIObject");
        }
        if (iLastClassID != 0)
        {
            kWriter.Tag("GUIObject");
            kWriter.Int("ControlClassID", iLastClassID);
            if (iLastClassID == -22)
                ObjectFields(kWriter, 99);
            kWriter.Tag("/GUIObject");
        }
        CloseCompositeRecord(kWriter);
        return kWriter.Text();
    }

    // The fragment containers below the object, and those of them holding a fragment.
    static void CountContainers(const CGUIObject* pkObject, unsigned int& uiContainers, unsigned int& uiFilled)
    {
        if (const CGUIFragmentContainer* pkContainer = dynamic_cast<const CGUIFragmentContainer*>(pkObject))
        {
            ++uiContainers;
            uiFilled += pkContainer->GetFragment() != nullptr;
        }
        if (!pkObject->IsCompositeObject())
            return;
        const CGUICompositeObject* pkComposite = static_cast<const CGUICompositeObject*>(pkObject);
        for (unsigned int i = 0; i < pkComposite->GetNumberOfChildren(); ++i)
            CountContainers(pkComposite->GetChild(i), uiContainers, uiFilled);
    }

    static unsigned int Count(const std::vector<std::string>& kLines, const std::string& kLine)
    {
        return static_cast<unsigned int>(std::count(kLines.begin(), kLines.end(), kLine));
    }

    RecordingGfxEnv* m_pkEnv = nullptr;
};
}  // namespace

// The frame: three edges and the top edge broken by the title; no top edge
// without a title.
TEST_F(GroupLayerFragmentTest, GroupFrame)
{
    CGUIGroupContainer* pkGroup = new CGUIGroupContainer;
    m_pkRoot->AddObject(pkGroup);
    pkGroup->SetRelXPos(10);
    pkGroup->SetRelYPos(10);
    pkGroup->SetWidth(200);
    pkGroup->SetHeight(100);
    pkGroup->SetFrameMargins(4, 6);
    pkGroup->SetFrameColor(0xFF123456u);
    CGUIText* pkTitle = new CGUIText(nullptr, eC_String("Group"), 20, 0, true);
    pkGroup->SetTitle(pkTitle);
    EXPECT_EQ(pkGroup, pkTitle->GetParent());
    float fTitleWidth = 0, fTitleHeight = 0;
    pkTitle->GetRequiredTextSpace(fTitleWidth, fTitleHeight);
    ASSERT_LT(0.0f, fTitleWidth);
    Redraw();
    EXPECT_EQ((std::vector<std::string>{"14,16,14,104", "206,16,206,104", "14,104,206,104", "14,16,30,16",
                                        std::to_string(30 + int(fTitleWidth)) + ",16,206,16"}),
              Drawn("Line"));
    EXPECT_EQ(0xFF123456u, m_pkGfx->m_kColors.back());
    pkGroup->SetTitle(nullptr);
    Redraw();
    EXPECT_EQ(3u, Drawn("Line").size());
    delete pkGroup;
}

// With AutoSize the group grows to each child that does not fit, never shrinks.
TEST_F(GroupLayerFragmentTest, GroupGrowsToChildren)
{
    CGUIGroupContainer* pkGroup = new CGUIGroupContainer;
    m_pkRoot->AddObject(pkGroup);
    pkGroup->SetWidth(100);
    pkGroup->SetHeight(100);
    pkGroup->SetAutoSize(true);
    new CGUIObject(pkGroup, 90, 10, 40, 20);
    EXPECT_EQ("0,0 135x100", RectOf(pkGroup));
    EXPECT_EQ(125.0f, pkGroup->GetTitle()->GetTextWidth());
    new CGUIObject(pkGroup, 10, 10, 20, 20);
    EXPECT_EQ("0,0 135x100", RectOf(pkGroup));
    new CGUIObject(pkGroup, 10, 94, 20, 2);
    EXPECT_EQ("0,0 135x101", RectOf(pkGroup));
    delete pkGroup;
}

// A record that fails before its title leaves no title, not a deleted one.
TEST_F(GroupLayerFragmentTest, FailingGroupRecordLeavesNoTitle)
{
    CGUIGroupContainer* pkGroup = new CGUIGroupContainer;
    m_pkRoot->AddObject(pkGroup);
    {
        MemoryStreamReader kReader;
        kReader.Add("ClassVersion", 1);
        OpenCompositePart(kReader, CGUIRect(0, 0, 100, 50), 0);
        CloseChildren(kReader);
        kReader.AddTag("GUIGroupContainer").Add("FrameMarginX", 1.0).Add("FrameMarginY", 1.0);
        EXPECT_THROW(pkGroup->ReadFromStream(), CGUIStreamingException);
    }
    EXPECT_EQ(nullptr, pkGroup->GetTitle());
    Redraw();
    EXPECT_EQ(3u, Drawn("Line").size());
    delete pkGroup;
}

// Bound to a layer of the environment, the container draws into it, shows it with
// its own size, and restores the active layer and offset after its children;
// hidden and shown with the container; unbound when it goes.
TEST_F(GroupLayerFragmentTest, LayerFollowsTheContainer)
{
    Env();
    CGUILayerContainer* pkLayer = new CGUILayerContainer;
    m_pkRoot->AddObject(pkLayer);
    pkLayer->SetRelXPos(100);
    pkLayer->SetRelYPos(50);
    pkLayer->SetWidth(200);
    pkLayer->SetHeight(100);
    pkLayer->SetLayerID(2);
    EXPECT_TRUE(pkLayer->IsLayerBound());
    Redraw();
    EXPECT_EQ("shown 0,0 200x100", Visible(Layer(2)));
    EXPECT_EQ(0u, Env().GetActiveLayerID());
    float fX = 1, fY = 1;
    m_pkGfx->GetRenderingOffset(fX, fY);
    EXPECT_EQ(0.0f, fX);
    EXPECT_EQ(0.0f, fY);
    EXPECT_TRUE(Drawn("FilledRect").empty());

    pkLayer->SetInvisible(true);
    EXPECT_FALSE(Layer(2).bVisible);
    pkLayer->SetInvisible(false);
    EXPECT_TRUE(Layer(2).bVisible);

    // A second container for the bound layer is refused by the environment.
    LogLines kLog;
    CGUILayerContainer* pkSecond = new CGUILayerContainer;
    pkSecond->SetLayerID(2);
    EXPECT_EQ(std::vector<std::string>{"ERROR: CGfxEnv::SetObjectForLayerID: already registered object for "
                                       "layer-id: 2\n"},
              kLog.m_vLines);
    delete pkSecond;
    delete pkLayer;
    EXPECT_FALSE(Layer(2).bVisible);
    kLog.m_vLines.clear();
    pkSecond = new CGUILayerContainer;
    pkSecond->SetLayerID(2);
    EXPECT_EQ(std::vector<std::string>(), kLog.m_vLines);
    delete pkSecond;
}

// With ApplyClipping the layer shows only what the ancestors leave of the container.
TEST_F(GroupLayerFragmentTest, LayerClippedByAncestors)
{
    const struct
    {
        float fParentWidth;
        const char* pcVisible;
    } ckCases[] = {{200, "shown 0,0 100x100"}, {400, "shown 0,0 200x100"}, {50, "hidden 0,0 0x0"}};
    Env();
    for (const auto& c : ckCases)
    {
        SCOPED_TRACE(c.fParentWidth);
        CGUICompositeObject* pkParent = new CGUICompositeObject(m_pkRoot, 0, 0, c.fParentWidth, 300);
        CGUILayerContainer* pkLayer = new CGUILayerContainer;
        pkParent->AddObject(pkLayer);
        pkLayer->SetRelXPos(100);
        pkLayer->SetWidth(200);
        pkLayer->SetHeight(100);
        pkLayer->SetApplyClipping(true);
        pkLayer->SetLayerID(2);
        Redraw();
        // Drawn whole even where no ancestor lets it through (the redraw leaves it out).
        pkLayer->HandleDraw(CGUIRect(0, 0, 800, 480));
        EXPECT_EQ(c.pcVisible, Visible(Layer(2)));
        delete pkParent;
    }
}

// A layer the environment does not know: the placeholder with UserContent (a grey
// rectangle crossed by a red diagonal), nothing of its own without.
TEST_F(GroupLayerFragmentTest, UnknownLayerPlaceholder)
{
    for (bool bNullEnv : {true, false})
        for (bool bUserContent : {true, false})
        {
            SCOPED_TRACE(std::to_string(bNullEnv) + std::to_string(bUserContent));
            if (!bNullEnv)
                Env();
            CGUILayerContainer* pkLayer = new CGUILayerContainer;
            m_pkRoot->AddObject(pkLayer);
            pkLayer->SetRelXPos(10);
            pkLayer->SetRelYPos(20);
            pkLayer->SetWidth(60);
            pkLayer->SetHeight(40);
            pkLayer->SetUserContent(bUserContent);
            pkLayer->SetLayerID(9);
            EXPECT_FALSE(pkLayer->IsLayerBound());
            Redraw();
            if (bUserContent)
            {
                EXPECT_EQ(std::vector<std::string>{"10,20,70,60"}, Drawn("FilledRect"));
                EXPECT_EQ(std::vector<std::string>{"10,20,70,60"}, Drawn("Line"));
                EXPECT_EQ((std::vector<unsigned int>{0xFF888888u, 0xFFFF0000u}), m_pkGfx->m_kColors);
            }
            else
            {
                EXPECT_TRUE(m_pkGfx->m_kCalls.empty());
            }
            delete pkLayer;
        }
}

// Without a file the fragment container shows green with a pink cross two wide.
TEST_F(GroupLayerFragmentTest, FragmentPlaceholder)
{
    CGUIFragmentContainer* pkFragment = new CGUIFragmentContainer;
    m_pkRoot->AddObject(pkFragment);
    pkFragment->SetRelXPos(10);
    pkFragment->SetRelYPos(20);
    pkFragment->SetWidth(60);
    pkFragment->SetHeight(40);
    Redraw();
    EXPECT_EQ(std::vector<std::string>{"10,20,70,60"}, Drawn("FilledRect"));
    EXPECT_EQ((std::vector<std::string>{"10,20,70,60", "70,20,10,60"}), Drawn("Line"));
    EXPECT_EQ((std::vector<unsigned int>{0xFF44FF11u, 0xFFFF66AAu}), m_pkGfx->m_kColors);
    EXPECT_EQ(2.0f, m_pkGfx->m_kCalls.back().fLineWidth);
    delete pkFragment;
}

// Loaded by name: the fragment becomes the only child, taking its size with
// AutoSize; a fragment with the ID of an ancestor, a file naming itself and two
// files naming each other are refused with the placeholder.
TEST_F(GroupLayerFragmentTest, FragmentsByNameAndTheirCycles)
{
    InstalledResourceImage kImage({{"Plain.xml", WideDialog(2, false)},
                                   {"Self.xml", FragmentDialog(20, "Self")},
                                   {"Ping.xml", FragmentDialog(30, "Pong")},
                                   {"Pong.xml", FragmentDialog(40, "Ping")}});
    CGUIStreamReaderXML kReader;
    const std::string kRecursion = "ERROR: CGUIFragmentContainer::SetFragmentName: Recursion detected.\n";
    const struct
    {
        const char* pcFile;
        unsigned int uiParentID;
        bool bAutoSize;
        const char* pcFragment;
        unsigned int uiRecursions;
    } ckCases[] = {
        {"Plain", 5, true, "1:1,1 100x50", 0},  {"Plain", 5, false, "1:1,1 100x50", 0},
        {"Plain", 1, false, "none", 1},         {"Self", 5, false, "20:1,1 100x50", 1},
        {"Ping", 5, false, "30:1,1 100x50", 1}, {"Missing", 5, false, "none", 0},
    };
    for (const auto& c : ckCases)
    {
        SCOPED_TRACE(c.pcFile + std::to_string(c.uiParentID));
        CGUICompositeObject* pkParent = new CGUICompositeObject(m_pkRoot, 0, 0, 400, 400, c.uiParentID);
        CGUIFragmentContainer* pkContainer = new CGUIFragmentContainer;
        pkParent->AddObject(pkContainer);
        pkContainer->SetWidth(60);
        pkContainer->SetHeight(40);
        new CGUIObject(pkContainer, 0, 0, 5, 5, 99);
        pkContainer->SetAutoSize(c.bAutoSize);
        pkContainer->SetFragmentName(c.pcFile);
        LogLines kLog;
        pkContainer->LoadFragment();
        const CGUIObject* pkFragment = pkContainer->GetFragment();
        EXPECT_EQ(c.pcFragment, pkFragment ? std::to_string(pkFragment->GetID()) + ":" + RectOf(pkFragment) : "none");
        unsigned int uiRecursions = 0;
        for (const std::string& kLine : kLog.m_vLines)
            uiRecursions += kLine == kRecursion;
        EXPECT_EQ(c.uiRecursions, uiRecursions);
        if (pkFragment)
        {
            EXPECT_EQ(1u, pkContainer->GetNumberOfChildren());
            EXPECT_EQ(c.bAutoSize ? "0,0 100x50" : "0,0 60x40", RectOf(pkContainer));
            pkContainer->SetWidth(50);
            EXPECT_EQ(c.bAutoSize ? 100.0f : 50.0f, pkContainer->GetWidth());
        }
        else
        {
            Redraw();
            EXPECT_EQ(1u, Drawn("FilledRect").size());
        }
        // Loaded once: a later draw does not try again.
        kLog.m_vLines.clear();
        Redraw();
        EXPECT_EQ(std::vector<std::string>(), kLog.m_vLines);
        delete pkParent;
    }
}

namespace
{
const char* const ckRecursion = "ERROR: CGUIFragmentContainer::SetFragmentName: Recursion detected.\n";

// Runs kAction on a thread with the GUI task's 32 KB stack.
void RunOnTheGUITaskStack(const std::function<void()>& kAction)
{
    pthread_attr_t kAttributes;
    ASSERT_EQ(0, pthread_attr_init(&kAttributes));
    ASSERT_EQ(0, pthread_attr_setstacksize(&kAttributes, 32 * 1024));
    pthread_t kThread;
    ASSERT_EQ(0, pthread_create(
                     &kThread, &kAttributes,
                     [](void* pArgument) -> void* {
                         (*static_cast<const std::function<void()>*>(pArgument))();
                         return nullptr;
                     },
                     const_cast<std::function<void()>*>(&kAction)));
    pthread_join(kThread, nullptr);
    pthread_attr_destroy(&kAttributes);
}

std::string TooDeep(const std::string& kFragment)
{
    return "ERROR: CGUIFragmentContainer::LoadFragment: The fragment '" + kFragment +
           "' would nest deeper than 4 fragments; the depth limit is reached.\n";
}

std::string Spent(const std::string& kDialog, const std::string& kFragment)
{
    return "ERROR: CGUIFactoryManager::AdmitFragment: Dialog '" + kDialog +
           "' has begun 64 fragments, as many as one load may; '" + kFragment +
           "' and every further fragment of it are refused.\n";
}
}  // namespace

// One dialog load begins at most 64 fragments: up to there each loads as it
// would alone, past it each is refused, with one line for all; the next load of
// the dialog has its own budget.
TEST_F(GroupLayerFragmentTest, ADialogLoadBeginsAtMostItsBudgetOfFragments)
{
    for (unsigned int uiFragments : {63u, 64u, 65u, 200u})
    {
        SCOPED_TRACE(uiFragments);
        InstalledResourceImage kImage(
            {{"Plain.xml", WideDialog(2, false)},
             {"Many.xml", FragmentsDialog(5, std::vector<std::string>(uiFragments, "Plain"), -22)}});
        for (int iLoad = 0; iLoad < 2; ++iLoad)
        {
            LogLines kLog;
            bool bFlag = false;
            uint32_t uiValue = 0;
            std::unique_ptr<CGUICompositeObject> pkDialog(m_pkRoot->LoadDialog("Many", bFlag, uiValue));
            ASSERT_NE(nullptr, pkDialog);
            // Nothing else of the dialog goes: its plain object follows the containers.
            EXPECT_EQ(uiFragments + 1, pkDialog->GetNumberOfChildren());
            EXPECT_EQ(99u, pkDialog->GetChild(uiFragments)->GetID());
            unsigned int uiContainers = 0, uiFilled = 0;
            CountContainers(pkDialog.get(), uiContainers, uiFilled);
            EXPECT_EQ(uiFragments, uiContainers);
            EXPECT_EQ(std::min(uiFragments, 64u), uiFilled);
            EXPECT_EQ(uiFragments > 64 ? std::vector<std::string>{Spent("Many.xml", "Plain")}
                                       : std::vector<std::string>(),
                      kLog.m_vLines);
        }
    }
}

// Nine files B0 to B8, each of k fragment containers naming the next level, would
// begin k + k^2 + ... + k^8 loads: the budget ends the dialog's load after 64,
// depth first, so that the first containers of every level down to B4 hold their
// fragments and those of B4 are refused for their depth (four levels of
// fragments), each with its line. The load runs on the GUI task's stack.
TEST_F(GroupLayerFragmentTest, AFanOutOfFragmentsEndsWithTheBudget)
{
    const struct
    {
        unsigned int uiPerLevel;
        unsigned int uiLoaded;
        unsigned int uiTooDeep;
        // The first fragment refused for the budget.
        const char* pcRefused;
    } ckCases[] = {{10, 9, 55, "B5"}, {4, 17, 47, "B5"}, {3, 22, 42, "B4"}};
    for (const auto& c : ckCases)
    {
        SCOPED_TRACE(c.uiPerLevel);
        InstalledResourceImage::Files_t kFiles;
        for (unsigned int uiLevel = 0; uiLevel <= 8; ++uiLevel)
            kFiles.push_back({"B" + std::to_string(uiLevel) + ".xml",
                              FragmentsDialog(10 + uiLevel,
                                              std::vector<std::string>(c.uiPerLevel, "B" + std::to_string(uiLevel + 1)),
                                              0)});
        InstalledResourceImage kImage(kFiles);
        LogLines kLog;
        std::unique_ptr<CGUICompositeObject> pkDialog;
        RunOnTheGUITaskStack([&]() {
            bool bFlag = false;
            uint32_t uiValue = 0;
            pkDialog.reset(m_pkRoot->LoadDialog("B0", bFlag, uiValue));
        });
        ASSERT_NE(nullptr, pkDialog);
        unsigned int uiContainers = 0, uiFilled = 0;
        CountContainers(pkDialog.get(), uiContainers, uiFilled);
        EXPECT_EQ(c.uiLoaded, uiFilled);
        EXPECT_EQ(c.uiTooDeep, Count(kLog.m_vLines, TooDeep("B5")));
        EXPECT_EQ(1u, Count(kLog.m_vLines, Spent("B0.xml", c.pcRefused)));
        EXPECT_EQ(c.uiTooDeep + 1, kLog.m_vLines.size());
        // The first container of every level holds the next level, down to B4.
        const CGUIObject* pkLevel = pkDialog.get();
        for (unsigned int uiLevel = 1; uiLevel <= CGUIFragmentContainer::MAX_FRAGMENT_DEPTH; ++uiLevel)
        {
            const CGUIFragmentContainer* pkFirst =
                dynamic_cast<const CGUIFragmentContainer*>(static_cast<const CGUICompositeObject*>(pkLevel)->GetChild(0));
            ASSERT_NE(nullptr, pkFirst);
            pkLevel = pkFirst->GetFragment();
            ASSERT_NE(nullptr, pkLevel) << uiLevel;
            EXPECT_EQ(10 + uiLevel, pkLevel->GetID());
        }
    }
}

// A fragment that the heap cannot hold is refused, and so is every fragment its
// dialog begins afterwards, with one line naming the dialog and the fragment (the
// big fragment's own small fragment, read before, does not take its name); the
// dialog itself reads on. The reports name the file each record came from, also
// after a fragment was read in between, and a broken record of the dialog after a
// refused fragment is reported as any broken record.
TEST_F(GroupLayerFragmentTest, AFragmentRefusedForMemoryEndsTheFragmentsOfItsDialog)
{
    const std::vector<std::string> kBigThree(3, "Big");
    InstalledResourceImage kImage({{"Plain.xml", WideDialog(2, false)},
                                   {"Big.xml", FragmentsDialog(1, {"Plain"}, 0, 1000)},
                                   {"One.xml", FragmentsDialog(5, {"Big"}, 0)},
                                   {"Fits.xml", FragmentsDialog(5, kBigThree, -22)},
                                   {"Broken.xml", FragmentsDialog(5, kBigThree, -999)},
                                   {"PlainBroken.xml", FragmentsDialog(5, {"Plain"}, -999)}});
    bool bFlag = false;
    uint32_t uiValue = 0;
    auto Load = [&](const char* pcName) {
        return std::unique_ptr<CGUICompositeObject>(m_pkRoot->LoadDialog(pcName, bFlag, uiValue));
    };
    // What a dialog with one big fragment and the big fragment alone take, once
    // the first load has set up what any later one reuses.
    Load("One").reset();
    const size_t uiFree = xPortGetFreeHeapSize();
    size_t uiOne = 0, uiBig = 0;
    {
        std::unique_ptr<CGUICompositeObject> pkOne = Load("One");
        uiOne = uiFree - xPortGetFreeHeapSize();
    }
    {
        std::unique_ptr<CGUICompositeObject> pkBig = Load("Big");
        uiBig = uiFree - xPortGetFreeHeapSize();
    }
    // The second big fragment finds the room of all but two record reserves: its
    // children pass the first look at their count, and it runs short near its end,
    // after its own small fragment.
    const size_t uiReserve = CGUIFactoryManager::RECORD_HEAP_RESERVE;
    const size_t uiShort = uiOne + uiBig - 2 * uiReserve;
    ASSERT_GT(uiBig - 2 * uiReserve, 1001 * (sizeof(CGUIObject) + 2 * sizeof(ListNode<CGUIObject*>)));

    const std::string kShort = "ERROR: CGUIFactoryManager::LoadDialogFromStream: Less than 16384 bytes of memory are "
                               "free for the next control; the dialog is refused.\n";
    const std::string kStopped = "ERROR: CGUIFactoryManager::AdmitFragment: Dialog 'Fits.xml' ran short of memory in "
                                 "its fragment 'Big.xml'; 'Big' and every further fragment of it are refused.\n";
    {
        SCOPED_TRACE("fits");
        HeapBudgetGuard kGuard;
        HostHeap_SetBudget(HostHeap_GetBudget() - xPortGetFreeHeapSize() + uiShort);
        LogLines kLog;
        std::unique_ptr<CGUICompositeObject> pkDialog = Load("Fits");
        // Checked with the budget restored: a failing check's message needs the heap.
        kGuard.Restore();
        ASSERT_NE(nullptr, pkDialog);
        ASSERT_EQ(4u, pkDialog->GetNumberOfChildren());
        EXPECT_EQ(99u, pkDialog->GetChild(3)->GetID());
        unsigned int uiContainers = 0, uiFilled = 0;
        CountContainers(pkDialog.get(), uiContainers, uiFilled);
        // The first big fragment and its small one.
        EXPECT_EQ(2u, uiFilled);
        // Where the heap ran short depends on the target's sizes: the report names the file.
        ASSERT_EQ(3u, kLog.m_vLines.size());
        EXPECT_EQ(kShort, kLog.m_vLines[0]);
        EXPECT_EQ(0u, kLog.m_vLines[1].find("ERROR: CGUIFactoryManager::LoadDialogFromFile: Caught streaming control "
                                            "exception.\nProblem encountered while streaming file Big.xml (Line "))
            << kLog.m_vLines[1];
        EXPECT_EQ(kStopped, kLog.m_vLines[2]);
    }
    // 0: the heap as it is.
    struct
    {
        const char* pcName;
        size_t uiFree;
    } ckBroken[] = {{"PlainBroken", 0}, {"Broken", uiShort}};
    for (const auto& c : ckBroken)
    {
        SCOPED_TRACE(c.pcName);
        HeapBudgetGuard kGuard;
        if (c.uiFree != 0)
            HostHeap_SetBudget(HostHeap_GetBudget() - xPortGetFreeHeapSize() + c.uiFree);
        LogLines kLog;
        const std::unique_ptr<CGUICompositeObject> pkDialog = Load(c.pcName);
        kGuard.Restore();
        EXPECT_EQ(nullptr, pkDialog);
        ASSERT_LE(2u, kLog.m_vLines.size());
        const size_t uiLast = kLog.m_vLines.size();
        // The unknown class alone is blamed, not the dialog's around it.
        EXPECT_EQ("ERROR: CGUIFactoryManager::LoadDialogFromStream: Invalid control ID -999.\n",
                  kLog.m_vLines[uiLast - 2]);
        EXPECT_EQ(0u,
                  Count(kLog.m_vLines, "ERROR: CGUIFactoryManager::LoadDialogFromStream: Invalid control ID -21.\n"));
        EXPECT_EQ(0u, kLog.m_vLines[uiLast - 1].find("ERROR: CGUIFactoryManager::LoadDialogFromFile: Caught streaming "
                                                     "control exception.\nProblem encountered while streaming file " +
                                                     std::string(c.pcName) + ".xml (Line "))
            << kLog.m_vLines[uiLast - 1];
    }
}

namespace
{
// Ends a dialog of WheelDialog or TextFieldDialog: the plain object (ID 99) after
// the record under test, which a refusal must not take with it.
std::string EndWithPlainObject(StreamFileWriter& kWriter)
{
    kWriter.Tag("GUIObject");
    kWriter.Int("ControlClassID", -22);
    ObjectFields(kWriter, 99);
    kWriter.Tag("/GUIObject");
    CloseCompositeRecord(kWriter);
    return kWriter.Text();
}

// A dialog of a composite (ID 1) holding a wheel of version 1 (ID 3) whose range
// makes iCount entries, then a plain object (ID 99).
std::string WheelDialog(int iCount)
{
    StreamFileWriter kWriter("Dialog", 1);
    OpenCompositeRecord(kWriter, 1, 2);
    WheelOptions_t kOptions;
    kOptions.iMin = 1;
    kOptions.iMax = iCount;
    kOptions.iStep = 1;
    kOptions.iResources = 0;
    WheelRecord(kWriter, 1, kOptions);
    return EndWithPlainObject(kWriter);
}

// A dialog of a composite (ID 1) holding a text field (ID 2) whose text of the
// type (editable by default) has uiLength characters, then a plain object (ID 99).
std::string TextFieldDialog(unsigned int uiLength, int iType = -1, bool bSingleLine = true)
{
    StreamFileWriter kWriter("Dialog", 1);
    OpenCompositeRecord(kWriter, 1, 2);
    LongTextFieldRecord(kWriter, 2, uiLength, iType, bSingleLine);
    return EndWithPlainObject(kWriter);
}

// A dialog of a composite (ID 1) holding a list box (ID 10) of three items whose
// second has a text of uiLength characters, then a plain object (ID 99).
std::string ListDialog(unsigned int uiLength)
{
    StreamFileWriter kWriter("Dialog", 1);
    OpenCompositeRecord(kWriter, 1, 2);
    const std::string kLong(uiLength, 'w');
    ListBoxRecord(kWriter, 5, 10, {{"a", false}, {kLong.c_str(), false}, {"c", false}});
    return EndWithPlainObject(kWriter);
}

// A dialog of a composite (ID 1) holding a button keyboard (ID 20) or a self-drawn
// keyboard (ID 2) of the layout resource 1, then a plain object (ID 99).
std::string KeyboardDialog(bool bDrawn)
{
    StreamFileWriter kWriter("Dialog", 1);
    OpenCompositeRecord(kWriter, 1, 2);
    if (bDrawn)
        OnscreenKeyboardRecord(kWriter, 3, 1);
    else
        KeyboardRecord(kWriter, 3, false);
    return EndWithPlainObject(kWriter);
}

// A layout of one row: a key whose label has uiLength characters, then "b" and "c".
std::string LongKeyLayout(unsigned int uiLength)
{
    return LayoutVersion2(
        false, {{1, {{{1, std::string(uiLength, 'w'), 0x77, 1, {}}, {1, "b", 0x62, 1, {}}, {1, "c", 0x63, 1, {}}}}}});
}

// The lengths of texts, separated by commas.
std::string Lengths(const std::vector<unsigned int>& kLengths)
{
    std::string kText;
    for (unsigned int uiLength : kLengths)
        kText += (kText.empty() ? "" : ",") + std::to_string(uiLength);
    return kText;
}

// A dialog of a composite (ID 1) holding a radio button group (ID 10) whose
// second child, a text field, is broken off after its object fields, then a
// plain object (ID 99).
std::string GroupWithABrokenForeignChildDialog()
{
    StreamFileWriter kWriter("Dialog", 1);
    OpenCompositeRecord(kWriter, 1, 2);
    ToggleOptions_t kOptions;
    kOptions.bForeignChild = true;
    kOptions.bBrokenForeignChild = true;
    ToggleRecord(kWriter, -24, 1, 10, kOptions);
    return EndWithPlainObject(kWriter);
}

// A data-pool entry's value at (0, 0) as "kind:text", or "none" where it has none.
std::string PoolValue(DataPoolResource_t eID)
{
    CGUIValue kValue(eC_String("unset"), CGUIValue::VALUE_STRING);
    CGUIDataPool::Get(eID, kValue);
    return kValue.IsTextLost() ? "none" : std::to_string(kValue.GetType()) + ":" + ToStd(kValue.ToString());
}

// A global property read as an integer.
std::string Property(GlobalProperty_t iID)
{
    return std::to_string(CGUIComponentManager::GetInstance().GetProperties().GetGlobalIntegerProperty(iID));
}

// What a loaded dialog holds: per child its ID, a wheel's entry count and first
// entry, a fragment container's chain of fragment IDs.
std::string Outcome(const CGUICompositeObject* pkDialog)
{
    if (!pkDialog)
        return "refused";
    std::string kOut;
    for (unsigned int i = 0; i < pkDialog->GetNumberOfChildren(); ++i)
    {
        const CGUIObject* pkChild = pkDialog->GetChild(i);
        kOut += std::to_string(pkChild->GetID());
        if (const CGUIWheel* pkWheel = dynamic_cast<const CGUIWheel*>(pkChild))
            kOut += " wheel " + std::to_string(pkWheel->GetEntryCount()) + " '" +
                    ToStd(pkWheel->GetEntries().GetFirstNode()->value.kString) + "'";
        // The lengths of the texts a text field, a list's items and a keyboard's
        // first row show.
        std::vector<unsigned int> kTexts;
        if (const CGUIBaseTextField* pkField = dynamic_cast<const CGUIBaseTextField*>(pkChild))
            kOut += " text " + std::to_string(pkField->GetLabel() ? pkField->GetLabel()->GetText().GetLength() : 0u);
        if (const CGUIListBox* pkList = dynamic_cast<const CGUIListBox*>(pkChild))
        {
            for (unsigned int i = 0; i < pkList->GetItemCount(); ++i)
            {
                const CGUIText* pkText = const_cast<CGUIListBox*>(pkList)->GetItem(i)->GetLabel();
                kTexts.push_back(pkText ? pkText->GetText().GetLength() : 0u);
            }
            kOut += " items " + Lengths(kTexts);
        }
        if (const CGUIKeyboard* pkKeyboard = dynamic_cast<const CGUIKeyboard*>(pkChild))
        {
            const CGUICompositeObject* pkPage = dynamic_cast<const CGUICompositeObject*>(pkKeyboard->GetChild(0));
            for (unsigned int i = 0; pkPage && i < pkPage->GetNumberOfChildren(); ++i)
            {
                const CGUIButton* pkKey = dynamic_cast<const CGUIButton*>(pkPage->GetChild(i));
                kTexts.push_back(pkKey && pkKey->GetLabel() ? pkKey->GetLabel()->GetText().GetLength() : 0u);
            }
            kOut += " keys " + Lengths(kTexts);
        }
        if (const CGUIOnscreenKeyboard* pkDrawn = dynamic_cast<const CGUIOnscreenKeyboard*>(pkChild))
        {
            CGUIOnscreenKeyboardLayout* pkLayout = pkDrawn->GetLayout();
            CGUIOnscreenKeyboardLayout::KeyboardPage_t* pkPage = pkLayout ? pkLayout->GetPage(0) : nullptr;
            if (pkPage && pkPage->kRows.GetQuantity() > 0)
                for (unsigned int i = 0; i < pkPage->kRows[0]->kKeys.GetQuantity(); ++i)
                    kTexts.push_back(pkPage->kRows[0]->kKeys[i]->kLabel.GetLength());
            kOut += " keys " + Lengths(kTexts);
        }
        for (const CGUIFragmentContainer* pkContainer = dynamic_cast<const CGUIFragmentContainer*>(pkChild);
             pkContainer && pkContainer->GetFragment();)
        {
            const CGUIObject* pkFragment = pkContainer->GetFragment();
            kOut += ">" + std::to_string(pkFragment->GetID());
            const CGUICompositeObject* pkComposite = dynamic_cast<const CGUICompositeObject*>(pkFragment);
            pkContainer = pkComposite && pkComposite->GetNumberOfChildren() > 0
                              ? dynamic_cast<const CGUIFragmentContainer*>(pkComposite->GetChild(0))
                              : nullptr;
        }
        kOut += ";";
    }
    return kOut;
}
}  // namespace

// Refusals inside a dialog cost only what they refuse, each with its own line: a
// chain of distinct fragments stops at the depth limit and says so, a cycle of
// fragments is recursion, and a wheel whose range is too large or does not fit
// into the heap makes the placeholder while the dialog reads on; a text that the
// reader cannot hold is refused alone with one line naming it; no valid class ID
// is blamed.
TEST_F(GroupLayerFragmentTest, RefusalsInADialogSayWhatTheyRefuse)
{
    // Texts of 6,000 characters (a read buffer of 8 KB, a decoded text of 12 KB) in
    // a heap that holds what the reader makes of them but not a copy beside the
    // reserve; one of 20,000 (a buffer of 32 KB) whose decoded form finds no room.
    const unsigned int cuiLong = 6000;
    const size_t cuiTextFree = 36u << 10;
    const unsigned int cuiUndecodable = 20000;
    const size_t cuiUndecodableFree = 62u << 10;
    const std::string kTooMany =
        "ERROR: CGUIWheel::CreateNodesFromRange: The range makes 10001 entries, more than 10000.\n";
    const std::string kNoRoom =
        "ERROR: CGUIWheel::CreateNodesFromRange: The range's 10000 entries do not fit into the free memory.\n";
    InstalledResourceImage::Files_t kFiles = {{"Cycle.xml", FragmentsDialog(1, {"Ping"}, -22)},
                                              {"Ping.xml", FragmentDialog(30, "Pong")},
                                              {"Pong.xml", FragmentDialog(40, "Ping")},
                                              {"Chain.xml", FragmentsDialog(1, {"C1"}, -22)},
                                              {"Short.xml", FragmentsDialog(1, {"C3"}, -22)},
                                              {"Wheel3.xml", WheelDialog(3)},
                                              {"Wheel10000.xml", WheelDialog(10000)},
                                              {"Wheel10001.xml", WheelDialog(10001)},
                                              {"Text.xml", TextFieldDialog(1000)},
                                              {"BigText.xml", TextFieldDialog(300000)},
                                              {"Group.xml", GroupWithABrokenForeignChildDialog()},
                                              {"Plain.xml", TextFieldDialog(cuiLong, -2)},
                                              {"Paragraphs.xml", TextFieldDialog(cuiLong, -2, false)},
                                              {"Rich.xml", TextFieldDialog(cuiLong, -4, false)},
                                              {"Ticker.xml", TextFieldDialog(cuiLong, -3)},
                                              {"TickerUp.xml", TextFieldDialog(cuiLong, -3, false)},
                                              {"List.xml", ListDialog(cuiLong)},
                                              {"Keys.xml", KeyboardDialog(false)},
                                              {"DrawnKeys.xml", KeyboardDialog(true)},
                                              {"keys.xml", LongKeyLayout(cuiLong)},
                                              {"Undecodable.xml", TextFieldDialog(cuiUndecodable, -2)}};
    for (unsigned int uiLevel = 1; uiLevel <= 5; ++uiLevel)
        kFiles.push_back({"C" + std::to_string(uiLevel) + ".xml",
                          FragmentDialog(10 + uiLevel, "C" + std::to_string(uiLevel + 1))});
    kFiles.push_back({"C6.xml", WideDialog(1, false)});
    InstalledResourceImage kImage(kFiles);
    // Measures go unrecorded, so that a small heap is the texts' own.
    m_pkFnt->m_bRecordMeasures = false;
    // Both keyboards read the layout resource 1 and show the framework's key images.
    Resources().RegisterGeneralResource("keys.xml", 1, false);
    for (ImageResource_t eImage = -45; eImage <= -41; ++eImage)
        Resources().RegisterImageResource(("framework" + std::to_string(-eImage) + ".png").c_str(), eImage, false);
    const auto Refused = [](const std::string& kWhere, unsigned int uiLength) {
        return "ERROR: " + kWhere + ": A text of " + std::to_string(uiLength) +
               " characters does not fit into the free memory; it is refused.\n";
    };
    const auto LabelRefused = [](const std::string& kWhere) {
        return "ERROR: " + kWhere + ": A text of " + std::to_string(cuiLong) +
               " characters does not fit into the free memory; the key has no label.\n";
    };
    const struct
    {
        const char* pcDialog;
        // 0: the heap as it is.
        size_t uiFree;
        std::vector<std::string> kLines;
        const char* pcOutcome;
    } ckCases[] = {
        // Five fragments deep, no name repeated: the fifth is refused for the depth.
        {"Chain", 0, {TooDeep("C5")}, "100>11>12>13>14;99;"},
        // Four deep: all load, down to C6's plain dialog.
        {"Short", 0, {}, "100>13>14>15>1;99;"},
        {"Cycle", 0, {ckRecursion}, "100>30>40;99;"},
        {"Wheel3", 0, {}, "3 wheel 3 '3';99;"},
        {"Wheel10001", 0, {kTooMany}, "3 wheel 1 'Empty Range';99;"},
        {"Wheel10000", 1u << 20, {kNoRoom}, "3 wheel 1 'Empty Range';99;"},
        {"Text", 0, {}, "2 text 1000;99;"},
        // A text that the reader's buffer cannot hold: the reader refuses the text
        // alone with one line naming it, and the dialog reads on.
        {"BigText",
         256u << 10,
         {"ERROR: CGUIStreamReaderXML::ReadString: A text of 300000 characters in Text does not fit into the free "
          "memory; it is refused.\n"},
         "2 text 0;99;"},
        // A child whose record was refused is not handed to its container, which
        // would add a line about it.
        {"Group",
         0,
         {"ERROR: CGUIFactoryManager::LoadTextFromStream: Could not load text from streaming file.\n",
          "ERROR: CGUIFactoryManager::LoadDialogFromStream: The control of class -13 is refused: its record could "
          "not be read at line 123 (expected tag 'TextTypeID', read tag '/Children').\n",
          "ERROR: CGUIFactoryManager::LoadDialogFromFile: Caught streaming control exception.\nProblem encountered "
          "while streaming file Group.xml (Line 123) \n"},
         "refused"},
        // Texts that the reader holds but whose owner's copy does not fit beside
        // the reserve: each refused with one line naming its type (or the key's
        // owner), the dialog read on. A text field keeps its field, a list its
        // items, a keyboard its key in place.
        {"Plain", cuiTextFree, {Refused("CGUIText::SetTextString", cuiLong)}, "2 text 0;99;"},
        {"Paragraphs", cuiTextFree, {Refused("CGUIText::SetTextString", cuiLong)}, "2 text 0;99;"},
        {"Rich", cuiTextFree, {Refused("CGUIRichText::SetTextString", cuiLong)}, "2 text 0;99;"},
        {"Ticker", cuiTextFree, {Refused("CGUIScrollingText::SetTextString", cuiLong)}, "2 text 0;99;"},
        {"TickerUp", cuiTextFree, {Refused("CGUIScrollingText::SetTextString", cuiLong)}, "2 text 0;99;"},
        {"List", cuiTextFree, {Refused("CGUIText::SetTextString", cuiLong)}, "10 items 1,0,1;99;"},
        {"Keys", cuiTextFree, {LabelRefused("CGUIKeyboard::LoadLayout")}, "20 keys 0,1,1;99;"},
        {"DrawnKeys", cuiTextFree, {LabelRefused("CGUIOnscreenKeyboardLayout::ReadFromStream")}, "2 keys 0,1,1;99;"},
        // A text that the reader cannot decode: the reader says it, and its text
        // field shows the empty text without a line of its own.
        {"Undecodable",
         cuiUndecodableFree,
         {"ERROR: CGUIStreamReaderXML::ReadString: A text of " + std::to_string(cuiUndecodable) +
          " characters in Text does not fit into the free memory; it is refused.\n"},
         "2 text 0;99;"},
        // With the heap as it is, each is taken whole.
        {"Plain", 0, {}, "2 text 6000;99;"},
        {"Ticker", 0, {}, "2 text 6000;99;"},
        {"List", 0, {}, "10 items 1,6000,1;99;"},
        {"Keys", 0, {}, "20 keys 6000,1,1;99;"},
        {"DrawnKeys", 0, {}, "2 keys 6000,1,1;99;"},
    };
    for (const auto& c : ckCases)
    {
        SCOPED_TRACE(c.pcDialog);
        LogLines kLog;
        kLog.m_vLines.reserve(4);
        std::unique_ptr<CGUICompositeObject> pkDialog;
        {
            HeapBudgetGuard kGuard;
            if (c.uiFree != 0)
                HostHeap_SetBudget(HostHeap_GetBudget() - xPortGetFreeHeapSize() + c.uiFree);
            RunOnTheGUITaskStack([&]() {
                bool bFlag = false;
                uint32_t uiValue = 0;
                pkDialog.reset(m_pkRoot->LoadDialog(c.pcDialog, bFlag, uiValue));
            });
        }
        EXPECT_EQ(c.kLines, kLog.m_vLines);
        EXPECT_EQ(c.pcOutcome, Outcome(pkDialog.get()));
    }
}

// Texts of 2,090,000 bytes (the reader's buffer of 2 MiB holds them, their decoded
// form finds no room), of 2,100,000 (the buffer would have to double to 4 MiB
// beside the 2 MiB it holds) and one byte past 4 MiB, on the board's heap, in each
// owner that reads texts from a file: a dialog's text field, a keyboard's layout,
// the data pool and the properties file. The reader refuses the text alone with
// one line naming its length and tag (the pool's line names the entry instead,
// which has no value), and the record, the dialog, the keyboard and the file go on. (From 2,100,000
// bytes the whole owner went: the dialog and the keyboard were refused, the rest
// of the pool and of the properties file was left unread.)
TEST_F(GroupLayerFragmentTest, ATextTooLongForTheReadersBufferIsRefusedAloneInEveryOwner)
{
    const size_t cuiBoardHeap = 6144000;
    // Each file is written with this text, which then becomes the long one.
    const std::string ckShort(7, 'w');
    const auto Lengthened = [&ckShort](const std::string& kFile, unsigned int uiLength) {
        const size_t uiAt = kFile.find(ckShort);
        std::string kBytes;
        kBytes.reserve(kFile.size() + uiLength);
        kBytes.append(kFile, 0, uiAt).append(uiLength, 'w').append(kFile, uiAt + ckShort.size(), std::string::npos);
        return kBytes;
    };
    // Two dynamic properties, which get the IDs 2 and 3: the text, then 41.
    StreamFileWriter kProperties("Properties", 2);
    kProperties.Int("IDofFirstProp", 2);
    kProperties.Int("PropertyCount", 2);
    for (int i = 0; i < 2; ++i)
    {
        kProperties.Tag("GlobalProp");
        kProperties.Int("ClassVersion", 2);
        kProperties.Int("PropertyType", i == 0 ? CGUIValue::VALUE_STRING : CGUIValue::VALUE_INT);
        kProperties.String("PropertyValue", i == 0 ? ckShort : "41");
        kProperties.String("Comment", "c");
        kProperties.Tag("/GlobalProp");
    }
    // Entry 5 holds the text, entry 6 the number 42.
    StreamFileWriter kPool("DataPool", 3);
    DataPoolFile(kPool, 3, 5,
                 {{{}, {{CGUIValue::VALUE_STRING, ckShort}}, 1, 1}, {{}, {{CGUIValue::VALUE_INT, "42"}}, 1, 1}});
    enum Owner_t
    {
        DIALOG,
        KEYBOARD,
        BUTTON_KEYBOARD,
        POOL,
        PROPERTIES
    };
    const struct
    {
        const char* pcName;
        std::string kFile;
        const char* pcTag;
        const char* pcOutcome;
    } ckOwners[] = {
        {"dialog", TextFieldDialog(7), "Text", "2 text 0;99;"},
        // The self-drawn keyboard's; an empty label becomes the key's code.
        {"keyboard", LongKeyLayout(7), "String", "2 keys 1,1,1;99;"},
        // The button keyboard's, whose key then has no label.
        {"button keyboard", LongKeyLayout(7), "String", "20 keys 0,1,1;99;"},
        {"pool", kPool.Text(), "PropertyValue", "5 none;6 0:42"},
        {"properties", kProperties.Text(), "PropertyValue", "2 0;3 41"},
    };
    Resources().RegisterGeneralResource("keys.xml", 1, false);
    for (ImageResource_t eImage = -45; eImage <= -41; ++eImage)
        Resources().RegisterImageResource(("framework" + std::to_string(-eImage) + ".png").c_str(), eImage, false);
    Resources().SetPredictResourceFileExtension(false);
    Resources().SetAddResourceFilePrefix(false);
    m_pkFnt->m_bRecordMeasures = false;
    for (Owner_t eOwner : {DIALOG, KEYBOARD, BUTTON_KEYBOARD, POOL, PROPERTIES})
    {
        const auto& kOwner = ckOwners[eOwner];
        // The button keyboard reads its layout as the self-drawn one does.
        for (unsigned int uiLength : {2090000u, 2100000u, 4194305u})
        {
            if (eOwner == BUTTON_KEYBOARD && uiLength != 2100000u)
                continue;
            SCOPED_TRACE(std::string(kOwner.pcName) + " " + std::to_string(uiLength));
            InstalledResourceImage kImage;
            if (eOwner == KEYBOARD || eOwner == BUTTON_KEYBOARD)
                kImage.Install({{"Dialog.xml", KeyboardDialog(eOwner == KEYBOARD)},
                                {"keys.xml", Lengthened(kOwner.kFile, uiLength)}});
            else
                kImage.Install({{eOwner == DIALOG ? "Dialog.xml" : "file", Lengthened(kOwner.kFile, uiLength)}});
            LogLines kLog;
            kLog.m_vLines.reserve(4);
            std::unique_ptr<CGUICompositeObject> pkDialog;
            {
                HeapBudgetGuard kGuard;
                HostHeap_SetBudget(HostHeap_GetBudget() - xPortGetFreeHeapSize() + cuiBoardHeap);
                if (eOwner == POOL || eOwner == PROPERTIES)
                {
                    CGUIStreamReaderXML kReader;
                    if (eOwner == POOL)
                        CGUIDataPool::ReadDataPoolFromFile("file");
                    else
                        CGUIComponentManager::GetInstance().GetProperties().ReadGlobalPropertiesFromFile("file");
                }
                else
                {
                    RunOnTheGUITaskStack([&]() {
                        bool bFlag = false;
                        uint32_t uiValue = 0;
                        pkDialog.reset(m_pkRoot->LoadDialog("Dialog", bFlag, uiValue));
                    });
                }
            }
            std::string kOutcome;
            if (eOwner == POOL)
                kOutcome = "5 " + PoolValue(5) + ";6 " + PoolValue(6);
            else if (eOwner == PROPERTIES)
                kOutcome = "2 " + Property(2) + ";3 " + Property(3);
            else
                kOutcome = Outcome(pkDialog.get());
            EXPECT_EQ(kOutcome, kOwner.pcOutcome);
            const std::string kRefused = "A text of " + std::to_string(uiLength) + " characters";
            const std::string kLine =
                eOwner == POOL ? "ERROR: CGUIDataPool::ReadDataPoolFromFile: " + kRefused +
                                     " does not fit into the free memory; entry 5 has no value.\n"
                               : "ERROR: CGUIStreamReaderXML::ReadString: " + kRefused + " in " + kOwner.pcTag +
                                     " does not fit into the free memory; it is refused.\n";
            EXPECT_EQ(std::vector<std::string>{kLine}, kLog.m_vLines);
            // The next file must set it again.
            if (eOwner == PROPERTIES)
                CGUIComponentManager::GetInstance().GetProperties().SetGlobalProperty(3, CGUIValue(0));
        }
    }
}

// A fragment name of 20,000 characters read where the reader holds it but a
// second copy beside it would find no room: the container keeps the name whole,
// and the load of that file, which does not exist, fails with its lines. (The
// copy was lost: the container held no name and said nothing.)
TEST_F(GroupLayerFragmentTest, ALongFragmentNameIsKeptWhereASecondCopyFindsNoRoom)
{
    const std::string kLong(LONG_RECORD_TEXT, 'f');
    InstalledResourceImage kImage({{"Long.xml", FragmentDialog(5, kLong)}});
    CGUIStreamReaderXML kReader;
    LogLines kLog;
    std::unique_ptr<CGUICompositeObject> pkDialog;
    {
        HeapBudgetGuard kGuard;
        HostHeap_SetBudget(HostHeap_GetBudget() - xPortGetFreeHeapSize() + ONE_COPY_HEAP);
        RunOnTheGUITaskStack([&]() {
            bool bFlag = false;
            uint32_t uiValue = 0;
            pkDialog.reset(m_pkRoot->LoadDialog("Long", bFlag, uiValue));
        });
    }
    ASSERT_NE(nullptr, pkDialog);
    EXPECT_FALSE(kLog.m_vLines.empty());
    const CGUIFragmentContainer* pkContainer = dynamic_cast<const CGUIFragmentContainer*>(pkDialog->GetChild(0));
    ASSERT_NE(nullptr, pkContainer);
    EXPECT_TRUE(ToStd(pkContainer->GetFragmentName()) == kLong) << pkContainer->GetFragmentName().GetLength();
    EXPECT_EQ(nullptr, pkContainer->GetFragment());
}
