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
// Screen positions of the authored layout (centres of the touched controls).
struct Point_t
{
    int iX;
    int iY;
};
const Point_t LANGUAGE = {81, 28};
const Point_t MAIN_HELP = {700, 358};
const Point_t MAIN_SETTINGS = {700, 428};
const Point_t BACK = {515, 438};
const Point_t FORWARD = {695, 438};  // pay, continue, confirm, leave
const Point_t PASSWORD_HELP = {105, 438};
const Point_t HELP_OK = {400, 340};
const Point_t REFILL = {275, 248};
const Point_t INFO = {525, 248};

Point_t Beverage(int iIndex)
{
    return {106 + 190 * (iIndex % 3), 122 + 136 * (iIndex / 3)};
}

// Payment methods in the order of the buttons 30 (money), 31 (card), 32 (code), 33 (smart).
Point_t Method(int iIndex)
{
    return {335 + 170 * (iIndex % 2), 188 + 76 * (iIndex / 2)};
}

// Keypad: "0" to "9", "10" backspace, "11" clear.
Point_t Key(int iKey)
{
    const int iSlot = iKey == 0 ? 10 : iKey == 10 ? 9 : iKey == 11 ? 11 : iKey - 1;
    return {302 + 94 * (iSlot % 3), 152 + 72 * (iSlot / 3)};
}

// The left end of a slider's knob on the Adjustment screen, rows 0 (size) to 3.
Point_t Knob(int iRow)
{
    return {416, 90 + 70 * iRow};
}

// Writes the replay: press 2, move 4, release 1, at kernel ticks from the start.
class Script
{
public:
    // Screen changes take 500 ms; a step waits long enough for them.
    static const unsigned int STEP = 1500;

    void Tap(const Point_t& kAt, unsigned int uiHold = 200)
    {
        Line(2, kAt);
        m_uiTime += uiHold;
        Line(1, kAt);
        m_uiTime += STEP;
    }
    void LongTap(const Point_t& kAt) { Tap(kAt, 3000); }
    void Drag(const Point_t& kFrom, const Point_t& kTo)
    {
        Line(2, kFrom);
        for (int i = 1; i <= 4; ++i)
        {
            m_uiTime += 40;
            Line(4, {kFrom.iX + (kTo.iX - kFrom.iX) * i / 4, kFrom.iY + (kTo.iY - kFrom.iY) * i / 4});
        }
        m_uiTime += 40;
        Line(1, kTo);
        m_uiTime += STEP;
    }
    void Wait(unsigned int uiMs) { m_uiTime += uiMs; }
    unsigned int End() const { return m_uiTime; }
    const std::string& Text() const { return m_kText; }

private:
    void Line(int iType, const Point_t& kAt)
    {
        m_kText += std::to_string(m_uiTime) + " " + std::to_string(iType) + " " + std::to_string(kAt.iX) + " " +
                   std::to_string(kAt.iY) + "\n";
    }
    unsigned int m_uiTime = 0;
    std::string m_kText;
};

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
    Script kScript;
    std::string kExpected;
    const auto Expect = [&](const std::string& kCalls) { kExpected += kCalls; };
    // Frames taken just before the next touch, long after the last screen change.
    std::vector<Snapshot_t> kSnapshots;
    const auto Snap = [&](const std::string& kName, std::vector<Mask_t> kMasks) {
        kSnapshots.push_back({kScript.End() - 100, kName, kMasks});
    };

    // Splash times out into Main; both languages.
    kScript.Wait(4000);
    Snap("splash", {CLOCK_CORNER});
    kScript.Wait(4000);
    Expect("UpdatePicture(main) ");
    // A language change redraws every screen: the next touch waits for it.
    kScript.Tap(LANGUAGE);
    kScript.Wait(3000);
    kScript.Tap(LANGUAGE);
    kScript.Wait(3000);
    Expect("ChangeLang() ChangeLang() ");
    // Help on Main: dragged, then closed.
    kScript.Tap(MAIN_HELP);
    kScript.Drag({300, 150}, {280, 140});
    kScript.Tap({HELP_OK.iX - 20, HELP_OK.iY - 10});
    Expect("Help(Main) ");
    // Adjustment of a milk-less, a chocolate and a water-only kind: sliders moved,
    // forward, back to Adjustment, back to Main.
    for (int i : {0, 7, 8})
    {
        kScript.LongTap(Beverage(i));
        Expect("Clean() SelectProduct(" + std::to_string(i) + ") UpdatePicture(adj) ");
        for (int iRow = 0; iRow < 4; ++iRow)
            kScript.Drag(Knob(iRow), {Knob(iRow).iX + 300, Knob(iRow).iY});
        kScript.Tap(FORWARD);
        kScript.Tap(BACK);
        kScript.Tap(BACK);
        Expect("UpdatePicture(pay) BackFromPay() UpdatePicture(adj) Clean() UpdatePicture(main) ");
    }
    // Payment and straight back to Main.
    kScript.Tap(Beverage(1));
    Snap("payment", {CLOCK_CORNER});
    kScript.Tap(BACK);
    Expect("Clean() SelectProduct(1) UpdatePicture(pay) BackFromPay() Clean() UpdatePicture(main) ");
    // Settings through the password: help, wrong digits, backspace, clear, the code.
    kScript.Tap(MAIN_SETTINGS);
    Expect("PasswordPrep() UpdatePicture(pass) ");
    kScript.Tap(PASSWORD_HELP);
    kScript.Tap(HELP_OK);
    Expect("Help(Password) ");
    for (int iKey : {1, 2, 3, 10, 11, 6, 9, 1, 7, 5, 10, 4})
    {
        kScript.Tap(Key(iKey));
        Expect("UpdatePassword(" + std::to_string(iKey) + ") ");
    }
    kScript.Tap(FORWARD);
    Expect("UpdatePicture(setting) ");
    kScript.Tap(REFILL);
    Snap("settings-refilled", {CLOCK_CORNER, SETTINGS_CLOCK});
    Expect("Refill() ");
    for (int i = 0; i < 4; ++i)
    {
        kScript.Tap(INFO);
        Expect("Info() ");
    }
    // Settings has its back button at the bottom right.
    kScript.Tap(FORWARD);
    Expect("UpdatePicture(main) ");
    // Idle sleep from Main, Adjustment, Payment, Password and Settings; a tap wakes.
    const auto SleepAndWake = [&]() {
        kScript.Wait(34000);
        kScript.Tap({400, 240});
        kScript.Wait(2000);
        Expect("Wake() UpdatePicture(main) ");
    };
    SleepAndWake();
    kScript.Tap(Beverage(4));
    Expect("Clean() SelectProduct(4) UpdatePicture(pay) ");
    SleepAndWake();
    kScript.LongTap(Beverage(4));
    Expect("Clean() SelectProduct(4) UpdatePicture(adj) ");
    SleepAndWake();
    kScript.Tap(MAIN_SETTINGS);
    Expect("PasswordPrep() UpdatePicture(pass) ");
    SleepAndWake();
    kScript.Tap(MAIN_SETTINGS);
    for (int iKey : {6, 9, 1, 7, 4})
        kScript.Tap(Key(iKey));
    kScript.Tap(FORWARD);
    Expect("PasswordPrep() UpdatePicture(pass) UpdatePassword(6) UpdatePassword(9) UpdatePassword(1) "
           "UpdatePassword(7) UpdatePassword(4) UpdatePicture(setting) ");
    SleepAndWake();
    // Each beverage by click, each payment method, processing and the return.
    for (int i = 0; i < 9; ++i)
    {
        kScript.Tap(Beverage(i));
        Expect("Clean() SelectProduct(" + std::to_string(i) + ") UpdatePicture(pay) ");
        const char* const apcMethods[] = {"money", "card", "code", "smart"};
        for (int m = 0; m < 4; ++m)
        {
            kScript.Tap(Method(m));
            Expect(std::string("PaymentMethod(") + apcMethods[m] + ") ");
        }
        kScript.Tap(FORWARD);
        Expect("UpdatePicture(proc) UpdatePicture(main) ");
        kScript.Wait(13000);
    }
    // Hot water takes the last of the size stock: its gauge shows empty and the
    // beverages gray out on the return to Main.
    kScript.Tap(Beverage(8));
    kScript.Tap(Method(0));
    kScript.Tap(FORWARD);
    kScript.Wait(13000);
    Expect("Clean() SelectProduct(8) UpdatePicture(pay) PaymentMethod(money) UpdatePicture(proc) UpdatePicture(main) ");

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
