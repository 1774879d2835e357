#include "runtime/VezevoDadezarGUI.h"

#include "app/CallApplicationAPICmd.h"
#include "core/GUIComponentManager.h"
#include "resources/GUIFactoryManager.h"
#include "resources/DataPoolConnector.h"
#include "resources/DataPoolEntry.h"
#include "resources/GUIDataPool.h"
#include "resources/GUIStreamReader.h"
#include "runtime/Configurator.h"
#include "tests/support/ConfigFile.h"
#include "tests/support/DataPoolFile.h"
#include "tests/support/DialogFiles.h"
#include "tests/support/HeapBudgetGuard.h"
#include "tests/support/MemoryStreamReader.h"
#include "tests/support/RecordingGfxWrap.h"
#include "tests/support/ResourceImage.h"
#include "tests/support/StringText.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

using NVezevoDadezar::CVezevoDadezarGUI;
using NVezevoDadezar::Configurator;

namespace
{
class VezevoDadezarGUITest : public testing::Test
{
protected:
    void SetUp() override { m_pkGfx = new RecordingGfxWrap(); }
    void TearDown() override
    {
        m_pkRoot.reset();
        CVezevoDadezarGUI::SetConfigurator(nullptr);
        CGfxWrap::DeleteInstance();
    }

    // Builds the root from the configuration, the dialog files "dlg.xml" and
    // "dlg.bin" and the extra files; returns the log, and in bThrew whether the
    // construction threw. With uiHeap the construction finds that much of the
    // kernel heap free, as the system finds the board's heap.
    std::string Build(const ConfigFile& kConfig, bool& bThrew, InstalledResourceImage::Files_t kExtra = {},
                      size_t uiHeap = 0)
    {
        InstalledResourceImage::Files_t kFiles = {
            {"VezevoDadezarConfig.xml", kConfig.Text()},
            {"dlg.xml", NestedDialogXML(2)},
            {"dlg.bin", NestedDialogBinary(2, FILE_ENDIANESS_LITTLE, FILE_ALIGNMENT_4BYTE)}};
        // Moved: an extra file may be megabytes.
        for (auto& kFile : kExtra)
            kFiles.push_back(std::move(kFile));
        m_kImage.Install(kFiles);
        EXPECT_TRUE(m_kConfig.LoadConfiguration("VezevoDadezarConfig.xml"));
        CVezevoDadezarGUI::SetConfigurator(&m_kConfig);
        bThrew = false;
        testing::internal::CaptureStdout();
        int iThrown = 0;
        {
            HeapBudgetGuard kGuard;
            if (uiHeap != 0)
                HostHeap_SetBudget(HostHeap_GetBudget() - xPortGetFreeHeapSize() + uiHeap);
            try
            {
                m_pkRoot.reset(new CVezevoDadezarGUI(0, 0, 800, 480));
            }
            catch (int i)
            {
                iThrown = i;
                bThrew = true;
            }
        }
        EXPECT_EQ(0, iThrown);
        return testing::internal::GetCapturedStdout();
    }

    RecordingGfxWrap* m_pkGfx = nullptr;
    InstalledResourceImage m_kImage;
    Configurator m_kConfig;
    std::unique_ptr<CVezevoDadezarGUI> m_pkRoot;
};
}  // namespace

// The reader follows the streaming mode, the dialog becomes the root's child and
// the whole screen waits for the first redraw.
TEST_F(VezevoDadezarGUITest, TheStartDialogIsReadByStreamingMode)
{
    for (int iMode : {0, 1})
    {
        SCOPED_TRACE(iMode);
        ConfigFile kConfig;
        kConfig.iMode = iMode;
        bool bThrew;
        EXPECT_EQ("", Build(kConfig, bThrew));
        ASSERT_FALSE(bThrew);
        EXPECT_EQ(m_pkRoot.get(), CGUI::ms_pkInstance);
        EXPECT_EQ(1u, m_pkRoot->GetNumberOfChildren());
        ASSERT_NE(nullptr, m_pkRoot->GetObjectByID(2, false));
        EXPECT_EQ(iMode == 0 ? ".xml" : ".bin", ToStd(CGUIStreamReader::GetInstance().GetFileSuffix()));
        EXPECT_EQ(static_cast<FileType_t>(iMode), CGUIComponentManager::GetInstance().GetFactoryManager().GetFileType());
        ASSERT_EQ(1u, m_pkGfx->Pending().size());
        EXPECT_EQ("0,0,800,480", m_pkGfx->Pending()[0]);
        m_pkRoot.reset();
        EXPECT_EQ(nullptr, CGUI::ms_pkInstance);
    }
}

// The application's factory follows the standard one, so dialogs may hold the
// application's commands.
TEST_F(VezevoDadezarGUITest, DialogsKnowTheApplicationsCommands)
{
    bool bThrew;
    EXPECT_EQ("", Build(ConfigFile(), bThrew));
    ASSERT_FALSE(bThrew);
    MemoryStreamReader kReader;
    kReader.AddTag("CallApplicationAPICmd").Add("CommandClassID", 10002).Add("ClassVersion", 1);
    kReader.Add("ApplicationAPI", "Refill").Add("Parameter", "");
    kReader.Add("ClassVersion", 1).Add("AdditionalCmdCount", 0).AddTag("/CallApplicationAPICmd");
    NSmartPtr::SharedPtr<CGUICommand> pkCommand =
        CGUIComponentManager::GetInstance().GetFactoryManager().LoadCommandFromStream();
    const CallApplicationAPICmd* pkCall = dynamic_cast<const CallApplicationAPICmd*>(pkCommand.get());
    ASSERT_NE(nullptr, pkCall);
    EXPECT_EQ("Refill", ToStd(pkCall->GetAPI()));
}

// Failures: each ends the construction with the tree removed and the integer 0,
// after the lines that name the cause.
TEST_F(VezevoDadezarGUITest, FailuresAndTheirLines)
{
    struct Case_t
    {
        const char* pcName;
        ConfigFile kConfig;
        bool bThrows;
        const char* pcLog;
    };
    ConfigFile kV3;
    kV3.iVersion = 3;
    kV3.kImages = "img";
    kV3.kDialog = "dlg.xml";
    ConfigFile kV4 = kV3;
    kV4.iVersion = 4;
    kV4.kDialog = "dlg";
    ConfigFile kNegative = kV4;
    kNegative.iVersion = -1;
    kNegative.kDialog = "dlg.xml";
    ConfigFile kNoImages = kV4;
    kNoImages.kImages = "";
    kNoImages.kFonts = "fnt";
    ConfigFile kMode2;
    kMode2.iMode = 2;
    ConfigFile kNoDialog;
    kNoDialog.kDialog = "";
    const Case_t kCases[] = {
        // Up to version 3 list names are taken as they stand.
        {"v3", kV3, true, "Could not load file 'img'"},
        // From version 4 on they get the reader's suffix and their kind prefix.
        {"v4", kV4, true, "Could not load file 'images_img.xml'"},
        // The version is compared unsigned: a negative one predicts as well.
        {"negative", kNegative, true, "Could not load file 'images_img.xml'"},
        // An empty image list is passed over; the font list still loads.
        {"no images", kNoImages, true, "Could not load file 'fonts_fnt.xml'"},
        // No reader of its own and none on the stack: the dialog cannot load.
        {"mode 2", kMode2, true, "ERROR: unknown file-type.\n"},
        {"no dialog", kNoDialog, false, "ERROR: StreamGUI: No dialog name configured.\n"},
    };
    for (const Case_t& kCase : kCases)
    {
        SCOPED_TRACE(kCase.pcName);
        bool bThrew;
        const std::string kLog = Build(kCase.kConfig, bThrew);
        EXPECT_EQ(kCase.bThrows, bThrew);
        EXPECT_NE(std::string::npos, kLog.find(kCase.pcLog)) << kLog;
        if (bThrew)
            EXPECT_EQ(nullptr, CGUI::ms_pkInstance);
        else
            EXPECT_EQ(0u, m_pkRoot->GetNumberOfChildren());
        m_pkRoot.reset();
    }
}

// The background takes the root's rectangle, its alpha scaled by the wrapper's
// factor; disabled, the root draws nothing itself.
TEST_F(VezevoDadezarGUITest, TheBackground)
{
    ConfigFile kConfig;
    kConfig.kDialog = "";
    kConfig.uiBackground = 0x80123456u;
    bool bThrew;
    Build(kConfig, bThrew);
    ASSERT_FALSE(bThrew);
    m_pkGfx->SetGlobalAlphaFactor(0.5f);
    EXPECT_TRUE(m_pkRoot->DoDraw());
    EXPECT_EQ(0x40123456u, m_pkGfx->GetForegroundColor());
    ASSERT_EQ(1u, m_pkGfx->m_kCalls.size());
    EXPECT_EQ("FilledRect", m_pkGfx->m_kCalls[0].kWhat);
    const CGUIRect& kRect = m_pkGfx->m_kCalls[0].kRect;
    EXPECT_EQ(0.0f, kRect.GetX1());
    EXPECT_EQ(0.0f, kRect.GetY1());
    EXPECT_EQ(800.0f, kRect.GetX2());
    EXPECT_EQ(480.0f, kRect.GetY2());

    m_pkRoot.reset();
    kConfig.bBackground = false;
    Build(kConfig, bThrew);
    m_pkGfx->ClearRecords();
    EXPECT_FALSE(m_pkRoot->DoDraw());
    EXPECT_TRUE(m_pkGfx->m_kCalls.empty());
}

// The configured data-pool file is read before the start dialog, whose objects are
// bound as they are streamed; a missing one ends the start.
TEST_F(VezevoDadezarGUITest, TheDataPoolFileBindsTheStartDialog)
{
    ConfigFile kConfig;
    kConfig.kDataPool = "pool";
    StreamFileWriter kWriter("DataPool", 2);
    const std::string kPool = DataPoolFile(kWriter, 2, 5, {{{2}, {{CGUIValue::VALUE_INT, "7"}}}});
    bool bThrew;
    EXPECT_EQ("", Build(kConfig, bThrew, {{"pool.xml", kPool}}));
    ASSERT_FALSE(bThrew);
    EXPECT_EQ(6u, CGUIDataPool::GetNOFDataPoolResources());
    CGUIObject* pkObject = m_pkRoot->GetObjectByID(2, false);
    ASSERT_NE(nullptr, pkObject);
    ASSERT_NE(nullptr, pkObject->FindDataPoolConnector());
    EXPECT_EQ(1u, pkObject->FindDataPoolConnector()->GetSubjectCount());
    m_pkRoot.reset();

    const std::string kLog = Build(kConfig, bThrew);
    EXPECT_TRUE(bThrew);
    EXPECT_NE(std::string::npos, kLog.find("ERROR: CGUIDataPool::ReadDataPoolFromFile: Could not load file 'pool.xml'.\n"))
        << kLog;
}

// A data-pool file whose matrix the board's heap cannot hold beside the dialog
// loader's reserve is refused with its line, however far its values were read,
// and the start goes on to its dialog with the heap the matrix took given back;
// one that fits is read whole. The texts are a combo box's entries. (The
// refusal's lines and the start were lost with the heap run dry.)
TEST_F(VezevoDadezarGUITest, AMatrixBeyondTheBoardsHeapIsRefusedAndTheStartGoesOn)
{
    const size_t uiBoardHeap = 6144000;
    const char* const apcTexts[] = {"Small cup (200 ml), no sugar", "Medium cup (300 ml), one sugar",
                                    "Large cup (400 ml), two sugars"};
    const struct
    {
        unsigned int uiColumns;
        const char* pcLog;
        unsigned int uiKeptColumns;
    } ckCases[] = {
        {100000,
         "ERROR: CGUIDataPool::ReadDataPoolFromFile: Matrix of 1 x 100000 values does not fit into the free memory; "
         "entry 5 has no value.\n",
         1},
        {1000, "", 1000},
    };
    ConfigFile kConfig;
    kConfig.kDataPool = "pool";
    kConfig.iMode = 1;
    // Each text's value record written once (every record takes whole words, so
    // it reads alike anywhere in the file), to be repeated.
    const auto Writer = []() { return StreamFileWriter("DataPool", 3, FILE_ENDIANESS_LITTLE, FILE_ALIGNMENT_4BYTE); };
    const size_t uiHeader = Writer().Text().size();
    std::string akRecords[3];
    for (int i = 0; i < 3; ++i)
    {
        StreamFileWriter kRecord = Writer();
        WriteDataPoolValue(kRecord, {CGUIValue::VALUE_STRING, apcTexts[i]});
        akRecords[i] = kRecord.Text().substr(uiHeader);
    }
    for (const auto& c : ckCases)
    {
        SCOPED_TRACE(c.uiColumns);
        StreamFileWriter kWriter = Writer();
        kWriter.Int("IDofFirstEntry", 5);
        kWriter.Int("NumberOfEntries", 1);
        kWriter.Int("NumberOfObservers", 1);
        kWriter.Int("ObserverObjectID", 2);
        kWriter.UInt("RowCount", 1);
        kWriter.UInt("ColumnCount", c.uiColumns);
        InstalledResourceImage::Files_t kPool = {{"pool.bin", kWriter.Text()}};
        std::string& kFile = kPool[0].second;
        kFile.reserve(kFile.size() + c.uiColumns * akRecords[2].size());
        for (unsigned int i = 0; i < c.uiColumns; ++i)
            kFile += akRecords[i % 3];
        bool bThrew;
        EXPECT_EQ(c.pcLog, Build(kConfig, bThrew, std::move(kPool), uiBoardHeap));
        ASSERT_FALSE(bThrew);
        ASSERT_NE(nullptr, m_pkRoot->GetObjectByID(2, false));
        const CDataPoolEntry* pkEntry = CGUIDataPool::GetEntry(5);
        ASSERT_NE(nullptr, pkEntry);
        EXPECT_EQ(c.uiKeptColumns, pkEntry->GetQuantityX());
        m_pkRoot.reset();
    }
}
