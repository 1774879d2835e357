// The whole coffee machine on its authored image, on the test clock: a touch script
// walks the application's paths, and the test checks the API calls the dialogs
// made, the application's state at the end, that no error line was logged, and the
// frames of a few settled screens against references.

#include "Include/Core/Control/GUIImageStack.h"
#include "app/MyGUI.h"
#include "tests/support/CoffeeWalk.h"
#include "tests/support/SystemRun.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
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

// Runs in the GUI task at the end of the walk.
void ReadFinal(Final_t& kFinal)
{
    CMyGUI* pkGUI = dynamic_cast<CMyGUI*>(CGUI::ms_pkInstance);
    if (!pkGUI)
        return;
    kFinal.iState = pkGUI->GetState();
    kFinal.bSleeping = pkGUI->IsSleeping();
    kFinal.bProduct = pkGUI->GetProduct() != nullptr;
    kFinal.bEnglish = pkGUI->IsEnglish();
    kFinal.aiStocks[0] = pkGUI->GetSizeStock();
    kFinal.aiStocks[1] = pkGUI->GetMilkStock();
    kFinal.aiStocks[2] = pkGUI->GetCoffeeStock();
    kFinal.aiStocks[3] = pkGUI->GetSugarStock();
    // Gauges 68, 69, 70, 122 and the beverage buttons 7 to 15 of Main.
    CGUIObject* pkScreen = pkGUI->GetObjectByID(3, false);
    for (ObjectHandle_t uiGauge : {68, 69, 70, 122})
    {
        CGUIImageStack* pkStack =
            pkScreen ? dynamic_cast<CGUIImageStack*>(pkScreen->GetObjectByID(uiGauge, false)) : nullptr;
        kFinal.kGauges += pkStack ? std::to_string(pkStack->GetAnimationIndex()) : "?";
    }
    for (ObjectHandle_t uiButton = 7; uiButton <= 15; ++uiButton)
    {
        CGUIObject* pkButton = pkScreen ? pkScreen->GetObjectByID(uiButton, false) : nullptr;
        kFinal.kGrayed += !pkButton ? "?" : pkButton->IsGrayedOut() ? "x" : "-";
    }
}

using SystemRun::Mask_t;

// A screen rectangle left out of a frame comparison: the clock texts show the time of
// day, which is not what a reference frame is about.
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
    const std::string kHere = __FILE__;
    SystemRun::ExpectReferenceFrame(FramePath(kSnapshot.kName),
                                    kHere.substr(0, kHere.rfind('/')) + "/reference/walk-" + kSnapshot.kName + ".png",
                                    kSnapshot.kMasks);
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
    // The last frame, Main drained, is taken when the walk is over.
    const TickType_t uiEnd = kScript.End() + 3000;
    kSnapshots.push_back({uiEnd, "main-drained", {CLOCK_CORNER}});
    std::vector<TickType_t> kAt;
    for (const Snapshot_t& kSnapshot : kSnapshots)
        kAt.push_back(kSnapshot.uiAt);
    Final_t kFinal;
    const std::string kLog = SystemRun::Run(
        kImage, kReplay, kAt,
        [&](size_t uiSnapshot, TickType_t) {
            HostDisplay_SaveShownFrame(FramePath(kSnapshots[uiSnapshot].kName).c_str());
        },
        uiEnd, [&] { ReadFinal(kFinal); });
    // Kept beside the replay for a look after a failure.
    std::ofstream(std::string(KORVEL_TEST_APP_STAGE) + "/../walk.log") << kLog;

    std::string kCalls;
    std::string kErrors;
    SystemRun::SplitLog(kLog, kCalls, kErrors);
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
    for (const Snapshot_t& kSnapshot : kSnapshots)
        ExpectReferenceFrame(kSnapshot);
    std::printf("stocks %d %d %d %d gauges %s\n", kFinal.aiStocks[0], kFinal.aiStocks[1], kFinal.aiStocks[2],
                kFinal.aiStocks[3], kFinal.kGauges.c_str());
}
