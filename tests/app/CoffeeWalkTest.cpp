// The whole coffee machine on its authored image, on the test clock: a touch script
// walks the application's paths, and the test checks the API calls the dialogs
// made, the application's state at the end, that no error line was logged, and the
// frames of a few settled screens against references.

#include "Include/Core/Control/GUI.h"
#include "Include/Core/Control/GUIImageStack.h"
#include "app/MyGUI.h"
#include "core/GUICommand.h"
#include "core/GUICommandHandler.h"
#include "core/GUIComponentManager.h"
#include "platform/board/BoardOS.h"
#include "platform/host/HostDisplay.h"
#include "platform/host/HostResources.h"
#include "platform/host/HostTouch.h"
#include "tests/support/CoffeeWalk.h"
#include "tests/support/StagedImage.h"
#include "tests/support/TestClock.h"
#include "tests/support/TestPng.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace
{
// What the GUI task saw at the end.
struct Final_t
{
    int iState = -1;
    bool bSleeping = true;
    bool bProduct = true;
    bool bEnglish = false;
    int aiStocks[4] = {0, 0, 0, 0};
    std::string kGauges;
    std::string kGrayed;
};

class FinalCheck : public CGUICommand
{
public:
    explicit FinalCheck(Final_t& kFinal) : CGUICommand(0, 0, true), m_kFinal(kFinal) {}
    virtual void Do()
    {
        CMyGUI* pkGUI = dynamic_cast<CMyGUI*>(CGUI::ms_pkInstance);
        if (pkGUI)
        {
            m_kFinal.iState = pkGUI->GetState();
            m_kFinal.bSleeping = pkGUI->IsSleeping();
            m_kFinal.bProduct = pkGUI->GetProduct() != nullptr;
            m_kFinal.bEnglish = pkGUI->IsEnglish();
            m_kFinal.aiStocks[0] = pkGUI->GetSizeStock();
            m_kFinal.aiStocks[1] = pkGUI->GetMilkStock();
            m_kFinal.aiStocks[2] = pkGUI->GetCoffeeStock();
            m_kFinal.aiStocks[3] = pkGUI->GetSugarStock();
            // Gauges 68, 69, 70, 122 and the beverage buttons 7 to 15 of Main.
            CGUIObject* pkScreen = pkGUI->GetObjectByID(3, false);
            for (ObjectHandle_t uiGauge : {68, 69, 70, 122})
            {
                CGUIImageStack* pkStack =
                    pkScreen ? dynamic_cast<CGUIImageStack*>(pkScreen->GetObjectByID(uiGauge, false)) : nullptr;
                m_kFinal.kGauges += pkStack ? std::to_string(pkStack->GetAnimationIndex()) : "?";
            }
            for (ObjectHandle_t uiButton = 7; uiButton <= 15; ++uiButton)
            {
                CGUIObject* pkButton = pkScreen ? pkScreen->GetObjectByID(uiButton, false) : nullptr;
                m_kFinal.kGrayed += !pkButton ? "?" : pkButton->IsGrayedOut() ? "x" : "-";
            }
        }
        CGUI::Quit();
    }

private:
    Final_t& m_kFinal;
};

// The API calls in the log, one "API(param)" a line, and the error lines.
void Split(const std::string& kLog, std::string& kCalls, std::string& kErrors)
{
    std::istringstream kLines(kLog);
    std::string kLine;
    const std::string kCall = "CallApplicationAPI called with API: ";
    while (std::getline(kLines, kLine))
    {
        // Every error line counts.
        if (kLine.rfind("ERROR: ", 0) == 0)
            kErrors += kLine + "\n";
        const size_t uiAt = kLine.find(kCall);
        if (uiAt == std::string::npos)
            continue;
        const std::string kRest = kLine.substr(uiAt + kCall.size());
        const size_t uiParam = kRest.find(" and Param:");
        kCalls += kRest.substr(0, uiParam) + "(" +
                  (uiParam == std::string::npos ? "" : kRest.substr(uiParam + 11)) + ") ";
    }
}

// A screen rectangle left out of a frame comparison: the clock texts show the time of
// day, which is not what a reference frame is about.
struct Mask_t
{
    unsigned uiX;
    unsigned uiY;
    unsigned uiWidth;
    unsigned uiHeight;
};
const Mask_t CLOCK_CORNER = {640, 0, 160, 56};
const Mask_t SETTINGS_CLOCK = {300, 100, 200, 60};

// A frame saved during the walk at a tick where its screen has settled.
struct Snapshot_t
{
    TickType_t uiAt;
    std::string kName;
    std::vector<Mask_t> kMasks;
};

std::string FramePath(const std::string& kName)
{
    return std::string(KORVEL_TEST_APP_STAGE) + "/../walk-" + kName + ".png";
}

// Compares a saved frame with its checked-in reference pixel by pixel outside the masks.
void ExpectReferenceFrame(const Snapshot_t& kSnapshot)
{
    SCOPED_TRACE(kSnapshot.kName);
    const std::string kReference = std::string(__FILE__).substr(0, std::string(__FILE__).rfind('/')) +
                                   "/reference/walk-" + kSnapshot.kName + ".png";
    unsigned uiWidth = 0, uiHeight = 0, uiRefWidth = 0, uiRefHeight = 0;
    const std::vector<uint8_t> kShown = ReadPngRGB(FramePath(kSnapshot.kName), uiWidth, uiHeight);
    const std::vector<uint8_t> kExpectedFrame = ReadPngRGB(kReference, uiRefWidth, uiRefHeight);
    ASSERT_EQ(800u, uiWidth);
    ASSERT_EQ(480u, uiHeight);
    ASSERT_EQ(kExpectedFrame.size(), kShown.size());
    long lDifferent = 0;
    for (unsigned y = 0; y < uiHeight; ++y)
        for (unsigned x = 0; x < uiWidth; ++x)
        {
            bool bMasked = false;
            for (const Mask_t& kMask : kSnapshot.kMasks)
                bMasked = bMasked || (x >= kMask.uiX && x < kMask.uiX + kMask.uiWidth && y >= kMask.uiY &&
                                      y < kMask.uiY + kMask.uiHeight);
            if (!bMasked)
                lDifferent +=
                    std::memcmp(&kShown[(y * uiWidth + x) * 3], &kExpectedFrame[(y * uiWidth + x) * 3], 3) != 0;
        }
    EXPECT_EQ(0, lDifferent);
}
}  // namespace

TEST(CoffeeWalkTest, EveryPathOfTheApplicationRunsOnTheAuthoredImage)
{
    CoffeeWalk::Script kScript;
    std::string kExpected;
    // Frames taken just before the next touch, long after the last screen change.
    std::vector<Snapshot_t> kSnapshots;
    CoffeeWalk::Write(
        kScript, [&](const std::string& kCalls) { kExpected += kCalls; },
        [&](const std::string& kName) {
            std::vector<Mask_t> kMasks = {CLOCK_CORNER};
            if (kName == "settings-refilled")
                kMasks.push_back(SETTINGS_CLOCK);
            kSnapshots.push_back({kScript.End() - 100, kName, kMasks});
        });

    // The replay file and the image.
    const std::string kReplay = std::string(KORVEL_TEST_APP_STAGE) + "/../walk.touch";
    {
        std::ofstream kFile(kReplay);
        kFile << kScript.Text();
    }
    std::vector<unsigned char> kImage;
    ASSERT_EQ("", PackStagedFolder(KORVEL_TEST_APP_STAGE, "", kImage));
    HostResources_SetBoardImage(HostResourceImage_t{kImage.data(), static_cast<uint32_t>(kImage.size())});

    const int32_t iTasksBefore = R_OS_GetNumberOfTasks();
    Final_t kFinal;
    {
        TestClock kClock(0);
        kClock.DriveByIdle();
        ASSERT_GT(HostTouch_LoadReplay(kReplay.c_str()), 0);
        std::atomic<bool> bDone(false);
        testing::internal::CaptureStdout();
        ASSERT_NE(nullptr, R_OS_CreateTask("Korvel", StartKorvelTask, &bDone, 0x8000, 1));
        bool bQueued = false;
        size_t uiSnapshot = 0;
        const TickType_t uiEnd = kScript.End() + 3000;
        // The clock moves only while the GUI task is blocked, and the test looks only
        // then, so every frame, touch and timer happens at the same tick on any machine.
        while (!bDone)
        {
            if (!kClock.WaitForIdle())
            {
                ADD_FAILURE() << "the GUI task did not block, at tick " << kClock.Now();
                break;
            }
            while (uiSnapshot < kSnapshots.size() && kClock.Now() >= kSnapshots[uiSnapshot].uiAt)
                HostDisplay_SaveShownFrame(FramePath(kSnapshots[uiSnapshot++].kName).c_str());
            if (!bQueued && CGUI::ms_bRunning && HostTouch_GetReplayRemaining() == 0 && kClock.Now() >= uiEnd)
            {
                HostDisplay_SaveShownFrame(FramePath("main-drained").c_str());
                CGUIComponentManager::CommandHandlerHold kHandler;
                if (kHandler.Get())
                    bQueued = kHandler.Get()->Execute(NSmartPtr::SharedPtr<CGUICommand>(new FinalCheck(kFinal)));
            }
            if (!kClock.AdvanceWhenIdle() && !bDone)
            {
                ADD_FAILURE() << "the GUI task waits for nothing the clock brings, at tick " << kClock.Now();
                break;
            }
        }
        while (R_OS_GetNumberOfTasks() > iTasksBefore)
            std::this_thread::yield();
    }
    const std::string kLog = testing::internal::GetCapturedStdout();
    // Kept beside the replay for a look after a failure.
    std::ofstream(std::string(KORVEL_TEST_APP_STAGE) + "/../walk.log") << kLog;
    HostResources_SetBoardImage(HostResourceImage_t{nullptr, 0});

    std::string kCalls;
    std::string kErrors;
    Split(kLog, kCalls, kErrors);
    EXPECT_EQ("", kErrors);
    EXPECT_EQ(CMyGUI::STATE_MAIN, kFinal.iState);
    EXPECT_FALSE(kFinal.bSleeping);
    EXPECT_FALSE(kFinal.bProduct);
    EXPECT_TRUE(kFinal.bEnglish);
    EXPECT_EQ(kExpected, kCalls);
    // The last hot water took the size stock to zero; every beverage needs some.
    EXPECT_EQ(0, kFinal.aiStocks[0]);
    for (int i = 1; i < 4; ++i)
        EXPECT_LT(kFinal.aiStocks[i], CMyGUI::FULL_STOCK);
    EXPECT_EQ('2', kFinal.kGauges[3]) << kFinal.kGauges;
    EXPECT_EQ("xxxxxxxxx", kFinal.kGrayed);
    // The settled screens on the way, and the last frame: Main with every beverage
    // grayed out and the size gauge empty.
    kSnapshots.push_back({0, "main-drained", {CLOCK_CORNER}});
    for (const Snapshot_t& kSnapshot : kSnapshots)
        ExpectReferenceFrame(kSnapshot);
    std::printf("stocks %d %d %d %d gauges %s\n", kFinal.aiStocks[0], kFinal.aiStocks[1], kFinal.aiStocks[2],
                kFinal.aiStocks[3], kFinal.kGauges.c_str());
}
