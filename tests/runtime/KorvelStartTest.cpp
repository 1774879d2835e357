#include "runtime/VezevoDadezarBase.h"

#include "Include/Core/Control/GUI.h"
#include "Include/Core/Control/GUIBaseTextField.h"
#include "Include/Core/Control/GUIText.h"
#include "Include/Core/Utils/eC_Atomic_sem.h"
#include "core/GUICommand.h"
#include "core/GUICommandHandler.h"
#include "core/GUIComponentManager.h"
#include "core/GUIProfiler.h"
#include "platform/board/BoardOS.h"
#include "platform/host/HostBoard.h"
#include "platform/host/HostKernel.h"
#include "platform/host/HostResources.h"
#include "tests/support/ConfigFile.h"
#include "tests/support/DialogFiles.h"
#include "tests/support/EditRecords.h"
#include "tests/support/HeapBudgetGuard.h"
#include "tests/support/LogLines.h"
#include "tests/support/RecordingSndWrap.h"
#include "tests/support/TestClock.h"
#include "tests/support/TestPng.h"
#include "tools/ResourceImageBuilder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <utility>
#include <string>
#include <thread>
#include <vector>

namespace
{
typedef std::vector<std::pair<std::string, std::string>> Files_t;

// Quits the GUI, after a look at the running system when one is given.
class QuitCommand : public CGUICommand
{
public:
    explicit QuitCommand(const std::function<void()>& Look = nullptr) : CGUICommand(0, 0, true), m_Look(Look) {}
    virtual void Do()
    {
        if (m_Look)
            m_Look();
        CGUI::Quit();
    }

private:
    std::function<void()> m_Look;
};

// A sound wrapper installed before the start-up, which keeps it; at its deletion
// it notes which parts of the system were still there.
class WitnessSndWrap : public RecordingSndWrap
{
public:
    explicit WitnessSndWrap(std::string* pkSeen) : m_pkSeen(pkSeen) {}
    ~WitnessSndWrap()
    {
        CGUIComponentManager& kRegistry = CGUIComponentManager::GetInstance();
        *m_pkSeen = std::string(CGUI::ms_pkInstance ? "root " : "") + (kRegistry.HasInputMedia() ? "input " : "") +
                    (kRegistry.HasFntWrap() ? "fonts " : "") + (kRegistry.HasGfxWrap() ? "graphics " : "") +
                    (kRegistry.HasGfxEnv() ? "display" : "");
    }
    std::string* m_pkSeen;
};

struct StartTask_t
{
    std::atomic<bool> bDone{false};
    std::atomic<bool> bThrew{false};
};

void StartTask(void* pvParameters)
{
    StartTask_t* pkTask = static_cast<StartTask_t*>(pvParameters);
    try
    {
        KorvelStart();
    }
    catch (...)
    {
        pkTask->bThrew = true;
    }
    pkTask->bDone = true;
}

class KorvelStartTest : public testing::Test
{
protected:
    void TearDown() override
    {
        HostResources_SetBoardImage(HostResourceImage_t{nullptr, 0});
        // A configured profiler stays registered after the run, as on the board.
        if (CGUIComponentManager::GetInstance().HasProfiler())
            delete &CGUIComponentManager::GetInstance().GetProfiler();
    }

    // Packs the files into the board's image, runs KorvelStart on a task of its
    // own on the test clock and queues a quit once the main loop runs (Look, when
    // given, runs in the GUI task before it). Returns the log. With uiHeap the
    // kernel heap has that many bytes free when the start begins, as the board's
    // has its whole heap.
    std::string Run(const Files_t& kFiles, bool& bThrew, size_t uiHeap = 0,
                    const std::function<void()>& Look = nullptr)
    {
        CResourceImageBuilder kBuilder;
        for (const auto& kFile : kFiles)
            EXPECT_TRUE(kBuilder.AddFile(kFile.first, kFile.second)) << kBuilder.GetError();
        EXPECT_TRUE(kBuilder.Build(m_kImage)) << kBuilder.GetError();
        HostResources_SetBoardImage(
            HostResourceImage_t{m_kImage.data(), static_cast<uint32_t>(m_kImage.size())});

        HeapBudgetGuard kBudget;
        TestClock kClock;
        StartTask_t kTask;
        testing::internal::CaptureStdout();
        if (uiHeap != 0)
            HostHeap_SetBudget(HostHeap_GetBudget() - xPortGetFreeHeapSize() + uiHeap);
        const bool bCreated = R_OS_CreateTask("Korvel", StartTask, &kTask, 0x8000, 1) != nullptr;
        // The GUI task's waits move the test clock themselves; this task only
        // queues the quit once the loop runs and waits for the end.
        bool bQuitQueued = false;
        while (!kTask.bDone)
        {
            if (!bQuitQueued && CGUI::ms_bRunning)
            {
                CGUIComponentManager::CommandHandlerHold kHandler;
                if (kHandler.Get())
                    bQuitQueued =
                        kHandler.Get()->Execute(NSmartPtr::SharedPtr<CGUICommand>(new QuitCommand(Look)));
            }
            std::this_thread::yield();
        }
        // The task's own end may still be under way.
        while (R_OS_GetNumberOfTasks() > m_iTasksBefore)
            std::this_thread::yield();
        kBudget.Restore();
        EXPECT_TRUE(bCreated);
        bThrew = kTask.bThrew;
        return testing::internal::GetCapturedStdout();
    }

    static bool AnyWrapper()
    {
        CGUIComponentManager& kRegistry = CGUIComponentManager::GetInstance();
        return kRegistry.HasInputMedia() || kRegistry.HasSndWrap() || kRegistry.HasFntWrap() ||
               kRegistry.HasGfxWrap() || kRegistry.HasGfxEnv();
    }

    std::vector<unsigned char> m_kImage;
    int32_t m_iTasksBefore = R_OS_GetNumberOfTasks();
};

// The application's root sets its overlay font, which this small image lacks.
const char* const NO_OVERLAY_FONT =
    "ERROR: CFntWrapFreeType::LoadFont: Could not load font. No font registered for ID 4\n";
const char* const UNRECOVERABLE = "ERROR: An unrecoverable error occurred. Executing clean shutdown. \n";
}  // namespace

// Every version starts, runs until the queued quit and tears everything down.
TEST_F(KorvelStartTest, EachConfigurationRunsAndEndsCleanly)
{
    struct Case_t
    {
        int iVersion;
        unsigned int uiLayers;
        bool bProfiling;
        int iMode;
    };
    const Case_t kCases[] = {{1, 0, false, 0}, {2, 0, false, 1}, {3, 0, false, 0},
                             {4, 0, false, 1}, {5, 2, false, 0}, {5, 0, true, 0}};
    for (const Case_t& kCase : kCases)
    {
        SCOPED_TRACE(kCase.iVersion);
        SCOPED_TRACE(kCase.bProfiling);
        ConfigFile kConfig;
        kConfig.iVersion = kCase.iVersion;
        kConfig.uiLayers = kCase.uiLayers;
        kConfig.bProfiling = kCase.bProfiling;
        kConfig.iMode = kCase.iMode;
        bool bThrew;
        const std::string kLog =
            Run({{"VezevoDadezarConfig.xml", kConfig.Text()},
                 {"dlg.xml", NestedDialogXML(2)},
                 {"dlg.bin", NestedDialogBinary(2, FILE_ENDIANESS_LITTLE, FILE_ALIGNMENT_4BYTE)},
                 {"English.lng", "One\n"}},
                bThrew);
        EXPECT_FALSE(bThrew);
        EXPECT_FALSE(KorvelStartFailed());
        // Only the missing font speaks; a running profiler asks for it again.
        EXPECT_EQ(0u, kLog.find(NO_OVERLAY_FONT)) << kLog;
        for (size_t uiLine = 0; uiLine < kLog.size(); uiLine = kLog.find('\n', uiLine) + 1)
            EXPECT_NE(std::string::npos, kLog.substr(uiLine, kLog.find('\n', uiLine) - uiLine).find("for ID 4"))
                << kLog;
        EXPECT_FALSE(AnyWrapper());
        EXPECT_EQ(nullptr, CGUI::ms_pkInstance);
        EXPECT_FALSE(CGUI::ms_bRunning);
        // The application's root sets the profiler up whether it runs or not.
        ASSERT_TRUE(CGUIComponentManager::GetInstance().HasProfiler());
        CGUIProfiler& kProfiler = CGUIComponentManager::GetInstance().GetProfiler();
        EXPECT_EQ(kCase.bProfiling, kProfiler.IsActive());
        delete &kProfiler;
    }
}

TEST_F(KorvelStartTest, FailuresEndWithTheirLinesAndTheTeardown)
{
    ConfigFile kV6;
    std::string kV6Text = kV6.Text();
    kV6Text.replace(kV6Text.find("<FileVersion>5"), 14, "<FileVersion>6");
    std::string kMisplaced = ConfigFile().Text();
    kMisplaced.replace(kMisplaced.find("<Display>\n"), 10, "");
    ConfigFile kMissingDialog;
    kMissingDialog.kDialog = "none";
    // Dialogs that are there but refused: of another file version, and of more
    // children than any heap holds.
    std::string kVersion2 = NestedDialogXML(2);
    kVersion2.replace(kVersion2.find("<FileVersion>1"), 14, "<FileVersion>2");
    std::string kBeyondHeap = NestedDialogXML(2);
    kBeyondHeap.replace(kBeyondHeap.find("<ChildCount>1<"), 14, "<ChildCount>2147483647<");
    const std::string kRefused = "ERROR: StreamGUI: The start dialog 'dlg' was refused.\n" + std::string(UNRECOVERABLE);
    struct Case_t
    {
        const char* pcName;
        Files_t kFiles;
        std::string kLog;
    };
    const Case_t kCases[] = {
        // Without a configuration the start ends quietly after the reader's line.
        {"missing", {{"other.xml", "x"}},
         "ERROR: CGUIResourceFileHandler::Open: Could not find file 'VezevoDadezarConfig.xml'.\n"
         "ERROR: Configurator::LoadConfiguration: Could not open file \"VezevoDadezarConfig.xml\".\n"},
        {"version 6", {{"VezevoDadezarConfig.xml", kV6Text}},
         "ERROR: Configurator::LoadConfiguration: Invalid file version 6.\n"
         "ERROR: Problem encountered while streaming file VezevoDadezarConfig.xml (Line 1) \n"
         "ERROR: Configurator::LoadConfiguration: Caught an exception while reading the configuration file.\n" +
             std::string(UNRECOVERABLE)},
        {"misplaced", {{"VezevoDadezarConfig.xml", kMisplaced}}, UNRECOVERABLE},
        {"missing dialog", {{"VezevoDadezarConfig.xml", kMissingDialog.Text()}}, UNRECOVERABLE},
        {"dialog of version 2", {{"VezevoDadezarConfig.xml", ConfigFile().Text()}, {"dlg.xml", kVersion2}},
         "ERROR: CGUIFactoryManager::LoadDialogFromFile: Invalid file version 2.\n" + kRefused},
        {"dialog beyond the heap", {{"VezevoDadezarConfig.xml", ConfigFile().Text()}, {"dlg.xml", kBeyondHeap}},
         kRefused},
    };
    for (const Case_t& kCase : kCases)
    {
        SCOPED_TRACE(kCase.pcName);
        bool bThrew;
        const std::string kLog = Run(kCase.kFiles, bThrew);
        EXPECT_FALSE(bThrew);
        ASSERT_GE(kLog.size(), kCase.kLog.size());
        // Only the end is fixed: a misplaced key also has the reader's own lines.
        EXPECT_EQ(kCase.kLog, kLog.substr(kLog.size() - kCase.kLog.size())) << kLog;
        EXPECT_TRUE(KorvelStartFailed());
        EXPECT_FALSE(AnyWrapper());
        EXPECT_EQ(nullptr, CGUI::ms_pkInstance);
    }
}

// A board without an image, or with a broken one, is refused: the start-up
// throws before anything else exists.
TEST_F(KorvelStartTest, ARefusedImageThrowsOutOfTheStart)
{
    std::vector<unsigned char> kBroken(16, 0);
    const struct
    {
        HostResourceImage_t kImage;
        const char* pcLog;
    } kCases[] = {
        {{nullptr, 0}, "ERROR: KorvelStart: The board's resource image was refused.\n"},
        {{kBroken.data(), 16}, "ERROR: CGUIResourceFileHandler::ReadResourceHeader: Resource file size 0 does not fit "
                               "the 16 bytes of resource data.\n"},
    };
    for (const auto& kCase : kCases)
    {
        HostResources_SetBoardImage(kCase.kImage);
        testing::internal::CaptureStdout();
        EXPECT_ANY_THROW(KorvelStart());
        EXPECT_EQ(kCase.pcLog, testing::internal::GetCapturedStdout());
        EXPECT_TRUE(KorvelStartFailed());
        EXPECT_FALSE(AnyWrapper());
    }
}

// The system stops where its main is left, as a host board's run leaves it once the
// system's tasks have ended (here the GUI task, after a refused image): the log and
// the reference counts' semaphore, there for the whole run, go back to the heap then.
TEST_F(KorvelStartTest, TheLogAndTheCountsSemaphoreGoWhereTheSystemStops)
{
    HostResources_SetBoardImage(HostResourceImage_t{nullptr, 0});
    LogLines kLines;
    testing::internal::CaptureStdout();
    EXPECT_EQ(0, HostBoard_Run(KorvelMain, HostHeap_GetBudget()));
    testing::internal::GetCapturedStdout();
    const std::vector<std::string> vExpected = {"ERROR: KorvelStart: The board's resource image was refused.\n",
                                                "ERROR: prvKorvelTask: The start-up ended with an exception.\n"};
    EXPECT_EQ(vExpected, kLines.m_vLines);
    // The log's end detached its targets.
    EXPECT_EQ(0u, kLines.GetSubjectCount());
    // A semaphore still there is given back at once: the program's other tests need it.
    eC_Semaphore& kSemaphore = eC_Atomic_sem::getInstance();
    const bool bStillThere = kSemaphore.Enter(0);
    if (bStillThere)
        kSemaphore.Leave();
    EXPECT_FALSE(bStillThere);
    ASSERT_TRUE(kSemaphore.Create("atomic_operations"));
}

// The teardown runs the root's end before the wrappers', input first; a sound
// wrapper installed before the start is kept and deleted in its place.
TEST_F(KorvelStartTest, StartAndTeardownOrder)
{
    std::string kSeen;
    WitnessSndWrap* pkSound = new WitnessSndWrap(&kSeen);
    ConfigFile kConfig;
    bool bThrew;
    Run({{"VezevoDadezarConfig.xml", kConfig.Text()}, {"dlg.xml", NestedDialogXML(2)}}, bThrew);
    EXPECT_EQ("fonts graphics display", kSeen);
    EXPECT_FALSE(AnyWrapper());
    (void)pkSound;
}

// The first frame is the background alone: an opaque colour over the whole panel.
TEST_F(KorvelStartTest, TheFirstFrameIsTheBackground)
{
    ConfigFile kConfig;
    kConfig.kDialog = "";
    kConfig.uiBackground = 0xFF336699u;
    bool bThrew;
    const std::string kLog = Run({{"VezevoDadezarConfig.xml", kConfig.Text()}}, bThrew);
    EXPECT_NE(std::string::npos, kLog.find("ERROR: StreamGUI: No dialog name configured.\n"));
    const uint16_t usPixel = static_cast<uint16_t>((0x33 >> 3) << 11 | (0x66 >> 2) << 5 | 0x99 >> 3);
    EXPECT_EQ(0, CountShownFrameDifferences(std::vector<uint16_t>(800 * 480, usPixel), 800, 480));
}

// A start dialog whose text field holds a text of 100,000 to 300,000 characters,
// on the board's heap (6,144,000 bytes): a text that does not fit is refused with
// one line naming it, and the dialog shows the field without it; one that fits
// is loaded whole. Nothing crashes, and the main loop runs either way.
TEST_F(KorvelStartTest, ALongTextOfTheStartDialogIsLoadedOrRefused)
{
    const size_t uiBoardHeap = 6144000;
    const struct
    {
        unsigned int uiLength;
        bool bFits;
    } ckCases[] = {
        {100000, true},
        {150000, false},
        {300000, false},
    };
    for (const auto& c : ckCases)
    {
        SCOPED_TRACE(c.uiLength);
        StreamFileWriter kWriter("Dialog", 1);
        OpenCompositeRecord(kWriter, 1, 1);
        LongTextFieldRecord(kWriter, 2, c.uiLength);
        CloseCompositeRecord(kWriter);
        // What the running dialog shows: the field's text length, or -1 without a field.
        long lShown = -1;
        bool bThrew = false;
        const std::string kLog =
            Run({{"VezevoDadezarConfig.xml", ConfigFile().Text()}, {"dlg.xml", kWriter.Text()}}, bThrew, uiBoardHeap,
                [&lShown]() {
                    const CGUIObject* pkField = CGUI::ms_pkInstance->GetObjectByID(2, false);
                    const CGUIBaseTextField* pkText = dynamic_cast<const CGUIBaseTextField*>(pkField);
                    if (pkText && pkText->GetLabel())
                        lShown = static_cast<long>(pkText->GetLabel()->GetText().GetLength());
                });
        EXPECT_FALSE(bThrew);
        EXPECT_FALSE(KorvelStartFailed());
        const std::string kRefused = "ERROR: CGUIEditableText::SetTextString: A text of " +
                                     std::to_string(c.uiLength) +
                                     " characters does not fit into the free memory; it is refused.\n";
        const size_t uiAt = kLog.find(kRefused);
        EXPECT_EQ(!c.bFits, uiAt != std::string::npos) << kLog;
        EXPECT_EQ(std::string::npos, kLog.find(kRefused, uiAt == std::string::npos ? 0 : uiAt + 1)) << kLog;
        EXPECT_EQ(std::string::npos, kLog.find("unrecoverable")) << kLog;
        EXPECT_EQ(c.bFits ? static_cast<long>(c.uiLength) : 0L, lShown);
    }
}
