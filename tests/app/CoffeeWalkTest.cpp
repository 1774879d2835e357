// The whole coffee machine on its authored image, on the test clock: a touch script
// walks the application's paths, and the test checks the API calls the dialogs
// made, the application's state at the end, that no error line was logged, the
// frames of a few settled screens against references, and at every settled point
// that the frame on display is what a full redraw shows.

#include "Include/Core/Control/GUIImageStack.h"
#include "Include/Core/Control/GUIText.h"
#include "Include/Core/Control/GUITextField.h"
#include "app/MyGUI.h"
#include "tests/support/CoffeeWalk.h"
#include "tests/support/RedrawCheck.h"
#include "tests/support/StringText.h"
#include "tests/support/SystemRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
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
    std::string kDialogs;
};

// The IDs of the dialogs under the root, in drawing order, "?" for an object that is
// no dialog; "3" is Main alone.
std::string Dialogs()
{
    std::string kIDs;
    if (!CGUI::ms_pkInstance)
        return kIDs;
    for (auto* pkNode = CGUI::ms_pkInstance->GetDrawingOrder().GetFirstNode(); pkNode; pkNode = pkNode->pNext)
    {
        CGUICompositeObject* pkDialog = dynamic_cast<CGUICompositeObject*>(pkNode->value);
        kIDs += (kIDs.empty() ? "" : " ") + (pkDialog ? std::to_string(pkDialog->GetID()) : std::string("?"));
    }
    return kIDs;
}

// What the application shows, as the walk's checks name it: "price", the price text of
// Payment ("?" without one), or "stocks", the size, milk, coffee and sugar stocks.
std::string Shown(const std::string& kWhat)
{
    CMyGUI* pkGUI = dynamic_cast<CMyGUI*>(CGUI::ms_pkInstance);
    if (!pkGUI)
        return "?";
    if (kWhat == "stocks")
        return std::to_string(pkGUI->GetSizeStock()) + " " + std::to_string(pkGUI->GetMilkStock()) + " " +
               std::to_string(pkGUI->GetCoffeeStock()) + " " + std::to_string(pkGUI->GetSugarStock());
    CGUIObject* pkScreen = pkGUI->GetObjectByID(26, false);
    CGUITextField* pkPrice = pkScreen ? dynamic_cast<CGUITextField*>(pkScreen->GetObjectByID(34, false)) : nullptr;
    return pkPrice && pkPrice->GetLabel() ? ToStd(pkPrice->GetLabel()->GetText()) : "?";
}

// A reading taken in the GUI task at a tick of a run.
struct Probe_t
{
    TickType_t uiAt;
    std::function<std::string()> Read;
};

// Notes the reading when it runs in the GUI task.
class ProbeCommand : public CGUICommand
{
public:
    ProbeCommand(std::vector<std::string>& kNotes, const std::function<std::string()>& Read)
        : CGUICommand(0, 0, true), m_kNotes(kNotes), m_Read(Read)
    {
    }
    virtual void Do() { m_kNotes.push_back(m_Read()); }

private:
    std::vector<std::string>& m_kNotes;
    std::function<std::string()> m_Read;
};

// Runs in the GUI task at the end of a run.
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
    kFinal.kDialogs = Dialogs();
}

using SystemRun::Mask_t;

// A screen rectangle left out of a frame comparison: the clock texts show the time of
// day, which is not what a reference frame is about.
const Mask_t CLOCK_CORNER = {640, 0, 160, 56};
const Mask_t SETTINGS_CLOCK = {300, 100, 200, 60};

// The walk reaches far more settled points than this; fewer checks mean the check
// stopped finding them.
const unsigned int MIN_WALK_CHECKS = 200;

// The hold after which the release reaches the GUI task in the pass in which the press's
// long click falls due.
const unsigned int RELEASE_WITH_LONG_CLICK = 1000;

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

// What one run of a touch script on the idle-driven clock gave.
struct Run_t
{
    std::string kLog;
    Final_t kFinal;
    // The probes' readings, in the order of their ticks.
    std::vector<std::string> kProbed;
    unsigned int uiChecks = 0;
    std::vector<std::string> kFaults;
};

// Starts the system on the authored image and replays the script; saves the
// snapshots' frames when their ticks come, takes the probes' readings, runs
// the redraw check at every settled point, saves the end frame and quits through the
// final check 3000 ticks after the script's end. The replay and the log stay beside
// the image.
Run_t RunScript(const std::string& kName, const CoffeeWalk::Script& kScript, const std::vector<Snapshot_t>& kSnapshots,
                const std::string& kEndFrame, const std::vector<Probe_t>& kProbes = {})
{
    Run_t kRun;
    const std::string kBase = std::string(KORVEL_TEST_APP_STAGE) + "/../" + kName;
    const std::string kReplay = kBase + ".touch";
    {
        std::ofstream kFile(kReplay);
        kFile << kScript.Text();
    }
    std::vector<unsigned char> kImage;
    EXPECT_EQ("", PackStagedFolder(KORVEL_TEST_APP_STAGE, "", kImage));

    // Frames saved and readings taken at their ticks, in the order of the ticks; the
    // end frame when the final check is due.
    const TickType_t uiEnd = kScript.End() + 3000;
    std::vector<std::pair<TickType_t, std::function<void()>>> kPoints;
    for (const Snapshot_t& kSnapshot : kSnapshots)
        kPoints.push_back({kSnapshot.uiAt, [&kSnapshot] { HostDisplay_SaveShownFrame(FramePath(kSnapshot.kName).c_str()); }});
    for (const Probe_t& kProbe : kProbes)
        kPoints.push_back(
            {kProbe.uiAt, [&kRun, &kProbe] { EXPECT_TRUE(QueueOnGUITask(new ProbeCommand(kRun.kProbed, kProbe.Read))); }});
    kPoints.push_back({uiEnd, [&kEndFrame] { HostDisplay_SaveShownFrame(FramePath(kEndFrame).c_str()); }});
    std::stable_sort(kPoints.begin(), kPoints.end(),
                     [](const auto& kA, const auto& kB) { return kA.first < kB.first; });
    std::vector<TickType_t> kAt;
    for (const auto& kPoint : kPoints)
        kAt.push_back(kPoint.first);

    RedrawCheck kCheck(kBase + "-redraw");
    kRun.kLog = SystemRun::Run(
        kImage, kReplay, kAt, [&](size_t uiPoint, TickType_t) { kPoints[uiPoint].second(); }, uiEnd,
        [&] { ReadFinal(kRun.kFinal); }, [&](TickType_t) { kCheck.AtIdle(); });
    // Kept beside the replay for a look after a failure.
    std::ofstream(kBase + ".log") << kRun.kLog;
    kRun.uiChecks = kCheck.GetChecks();
    kRun.kFaults = kCheck.GetFaults();
    for (const std::string& kFault : kRun.kFaults)
        std::printf("%s\n", kFault.c_str());
    return kRun;
}

// Runs a script of a few touches and checks what such a run must give: no error line,
// the API calls, the dialogs left under the root, and a redraw that showed no fault.
void ExpectShortRun(const char* pcName, const CoffeeWalk::Script& kScript, const std::string& kExpectedCalls,
                    const std::string& kDialogs)
{
    const Run_t kRun = RunScript(pcName, kScript, {}, std::string(pcName) + "-end");
    std::string kCalls;
    std::string kErrors;
    SystemRun::SplitLog(kRun.kLog, kCalls, kErrors);
    EXPECT_EQ("", kErrors);
    EXPECT_EQ(kExpectedCalls, kCalls);
    EXPECT_EQ(kDialogs, kRun.kFinal.kDialogs);
    EXPECT_EQ(std::vector<std::string>{}, kRun.kFaults);
}
}  // namespace

TEST(CoffeeWalkTest, EveryPathOfTheApplicationRunsOnTheAuthoredImage)
{
    CoffeeWalk::Script kScript;
    std::string kExpected;
    // Frames taken just before the next touch, long after the last screen change.
    std::vector<Snapshot_t> kSnapshots;
    // What the application must show at its checks, and the readings taken there.
    std::vector<std::string> kShown;
    std::vector<Probe_t> kProbes;
    CoffeeWalk::Write(
        kScript, [&](const std::string& kCalls) { kExpected += kCalls; },
        [&](const std::string& kName) {
            std::vector<Mask_t> kMasks = {CLOCK_CORNER};
            if (kName == "settings-refilled")
                kMasks.push_back(SETTINGS_CLOCK);
            kSnapshots.push_back({kScript.End() - 100, kName, kMasks});
        },
        [&](const std::string& kWhat, const std::string& kValue) {
            kShown.push_back(kWhat + " " + kValue);
            kProbes.push_back({kScript.End() - 100, [kWhat] { return kWhat + " " + Shown(kWhat); }});
        });

    const Run_t kRun = RunScript("walk", kScript, kSnapshots, "main-drained", kProbes);
    const Final_t& kFinal = kRun.kFinal;
    std::string kCalls;
    std::string kErrors;
    SystemRun::SplitLog(kRun.kLog, kCalls, kErrors);
    EXPECT_EQ("", kErrors);
    EXPECT_EQ(CMyGUI::STATE_MAIN, kFinal.iState);
    EXPECT_FALSE(kFinal.bSleeping);
    EXPECT_FALSE(kFinal.bProduct);
    EXPECT_TRUE(kFinal.bEnglish);
    EXPECT_EQ(kExpected, kCalls);
    EXPECT_EQ(kShown, kRun.kProbed);
    // The last hot water took the size stock to zero; every beverage needs some.
    EXPECT_EQ(0, kFinal.aiStocks[0]);
    for (int i = 1; i < 4; ++i)
        EXPECT_LT(kFinal.aiStocks[i], CMyGUI::FULL_STOCK);
    EXPECT_EQ('2', kFinal.kGauges[3]) << kFinal.kGauges;
    EXPECT_EQ("xxxxxxxxx", kFinal.kGrayed);
    EXPECT_EQ("3", kFinal.kDialogs);
    // The settled screens on the way, and the last frame: Main with every beverage
    // grayed out and the size gauge empty.
    std::vector<Snapshot_t> kFrames = kSnapshots;
    kFrames.push_back({0, "main-drained", {CLOCK_CORNER}});
    for (const Snapshot_t& kSnapshot : kFrames)
        ExpectReferenceFrame(kSnapshot);
    // Every settled point was redrawn in full and looked the same.
    EXPECT_EQ(std::vector<std::string>{}, kRun.kFaults);
    EXPECT_LE(MIN_WALK_CHECKS, kRun.uiChecks);
    std::printf("stocks %d %d %d %d gauges %s, %u redraw checks\n", kFinal.aiStocks[0], kFinal.aiStocks[1],
                kFinal.aiStocks[2], kFinal.aiStocks[3], kFinal.kGauges.c_str(), kRun.uiChecks);
}

// A long press on a beverage opens Adjustment however its release falls: while
// Adjustment is pushed in (input suspended) or together with the long click, before
// the push starts. Adjustment alone is shown, and Back, the next press, returns to
// Main with nothing else left.
TEST(CoffeeWalkTest, ALongPressOpensAdjustmentAloneAndTheNextPressWorks)
{
    const struct
    {
        const char* pcName;
        std::function<void(CoffeeWalk::Script&)> fnWrite;
    } ckCases[] = {
        {"released-during-push", [](CoffeeWalk::Script& kScript) { CoffeeWalk::LongPressReleasedDuringThePush(kScript); }},
        {"released-before-push",
         [](CoffeeWalk::Script& kScript) { CoffeeWalk::LongPressReleasedBeforeThePush(kScript, RELEASE_WITH_LONG_CLICK); }},
    };
    for (const auto& kCase : ckCases)
    {
        SCOPED_TRACE(kCase.pcName);
        CoffeeWalk::Script kScript;
        kScript.Wait(CoffeeWalk::MAIN_SHOWN);
        kCase.fnWrite(kScript);
        // Adjustment has come in before Back is pressed, 80 ticks before its release.
        const Run_t kRun = RunScript(kCase.pcName, kScript, {}, std::string(kCase.pcName) + "-end",
                                     {{kScript.End() - CoffeeWalk::Script::STEP - 200, Dialogs}});
        std::string kCalls;
        std::string kErrors;
        SystemRun::SplitLog(kRun.kLog, kCalls, kErrors);
        EXPECT_EQ("", kErrors);
        EXPECT_EQ("UpdatePicture(main) Clean() SelectProduct(1) UpdatePicture(adj) Clean() UpdatePicture(main) ", kCalls);
        EXPECT_EQ(std::vector<std::string>{"24"}, kRun.kProbed);
        EXPECT_EQ("3", kRun.kFinal.kDialogs);
        EXPECT_EQ(CMyGUI::STATE_MAIN, kRun.kFinal.iState);
        EXPECT_FALSE(kRun.kFinal.bProduct);
        EXPECT_EQ(std::vector<std::string>{}, kRun.kFaults);
    }
}

// A press that begins while Main is pushed in and stays down past the push begins when
// input resumes, where the finger is: held long, Hot water's long click opens its
// Adjustment; lifted soon after the push, it is a click and opens its Payment.
TEST(CoffeeWalkTest, APressHeldThroughAPushBeginsWhenInputResumes)
{
    const struct
    {
        const char* pcName;
        unsigned int uiHold;
        const char* pcCalls;
        const char* pcDialogs;
    } ckCases[] = {
        {"held-through-push", 1700, "Clean() SelectProduct(8) UpdatePicture(adj) ", "24"},
        {"lifted-after-push", 400, "Clean() SelectProduct(8) UpdatePicture(pay) ", "26"},
    };
    for (const auto& kCase : ckCases)
    {
        SCOPED_TRACE(kCase.pcName);
        CoffeeWalk::Script kScript;
        kScript.Wait(CoffeeWalk::MAIN_SHOWN);
        CoffeeWalk::PressHeldThroughThePush(kScript, kCase.uiHold);
        ExpectShortRun(kCase.pcName, kScript,
                       std::string("UpdatePicture(main) Clean() SelectProduct(8) UpdatePicture(pay) BackFromPay() "
                                   "Clean() UpdatePicture(main) ") +
                           kCase.pcCalls,
                       kCase.pcDialogs);
    }
}

// A finger put down on the splash just before Main is pushed in (at 5016 to 5528, with
// input suspended) lands on Main's second beverage when the push is over. Lifted before
// input resumes, it clicks nothing, also when its release reaches the GUI task only
// after the resume: the release at 5512 is reported at tick 5528, before the pass that
// ends the push resumes input, and is taken by the next pass. Lifted a tick later, the
// finger was still down at the resume, and its press begins then: Payment opens.
TEST(CoffeeWalkTest, ATapOnTheSplashLiftedBeforeInputResumesClicksNothingOnMain)
{
    const struct
    {
        const char* pcName;
        unsigned int uiRelease;
        const char* pcCalls;
        const char* pcDialogs;
    } ckCases[] = {
        {"lifted-before-resume", 5512, "UpdatePicture(main) ", "3"},
        {"down-at-resume", 5513, "UpdatePicture(main) Clean() SelectProduct(1) UpdatePicture(pay) ", "26"},
    };
    for (const auto& kCase : ckCases)
    {
        SCOPED_TRACE(kCase.pcName);
        CoffeeWalk::Script kScript;
        kScript.Wait(5450);
        kScript.Press(CoffeeWalk::Beverage(1));
        kScript.Wait(kCase.uiRelease - 5450);
        kScript.Release(CoffeeWalk::Beverage(1));
        kScript.Wait(CoffeeWalk::Script::STEP);
        ExpectShortRun(kCase.pcName, kScript, kCase.pcCalls, kCase.pcDialogs);
    }
}
