#ifndef SYSTEM_RUN_H
#define SYSTEM_RUN_H

// The whole system started from a resource image on the idle-driven test clock, as
// the end-to-end tests run it: a touch replay, hooks at chosen ticks while every task
// is blocked, a last command in the GUI task that ends the run, and the frames and
// log it leaves. Also what they check with it: the log's error lines and frames
// against checked-in references.

#include "Include/Core/Control/GUI.h"
#include "core/GUICommand.h"
#include "platform/host/HostDisplay.h"
#include "platform/host/HostResources.h"
#include "platform/host/HostTouch.h"
#include "tests/support/IdleDrivenRun.h"
#include "tests/support/StagedImage.h"
#include "tests/support/TestClock.h"
#include "tests/support/TestPng.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace SystemRun
{
// The API calls in the log, "API(param) " each, and the error lines.
inline void SplitLog(const std::string& kLog, std::string& kCalls, std::string& kErrors)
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

// A screen rectangle left out of a frame comparison, such as a clock text showing the
// time of day, which is not what a reference frame is about.
struct Mask_t
{
    unsigned uiX;
    unsigned uiY;
    unsigned uiWidth;
    unsigned uiHeight;
};

// Compares a saved frame with its checked-in reference pixel by pixel outside the
// masks. With KORVEL_WRITE_REFERENCES set the frame becomes the reference instead
// (to be looked at before it is checked in), and the test says so.
inline void ExpectReferenceFrame(const std::string& kShownPath, const std::string& kReferencePath,
                                 const std::vector<Mask_t>& kMasks = {})
{
    SCOPED_TRACE(kReferencePath);
    if (std::getenv("KORVEL_WRITE_REFERENCES"))
    {
        std::error_code kCode;
        std::filesystem::create_directories(std::filesystem::path(kReferencePath).parent_path(), kCode);
        std::filesystem::copy_file(kShownPath, kReferencePath, std::filesystem::copy_options::overwrite_existing,
                                   kCode);
        ADD_FAILURE() << "reference written: " << kReferencePath << (kCode ? " failed: " + kCode.message() : "");
        return;
    }
    unsigned uiWidth = 0, uiHeight = 0, uiRefWidth = 0, uiRefHeight = 0;
    const std::vector<uint8_t> kShown = ReadPngRGB(kShownPath, uiWidth, uiHeight);
    const std::vector<uint8_t> kExpectedFrame = ReadPngRGB(kReferencePath, uiRefWidth, uiRefHeight);
    ASSERT_EQ(800u, uiWidth);
    ASSERT_EQ(480u, uiHeight);
    ASSERT_EQ(kExpectedFrame.size(), kShown.size());
    long lDifferent = 0;
    for (unsigned y = 0; y < uiHeight; ++y)
        for (unsigned x = 0; x < uiWidth; ++x)
        {
            bool bMasked = false;
            for (const Mask_t& kMask : kMasks)
                bMasked = bMasked || (x >= kMask.uiX && x < kMask.uiX + kMask.uiWidth && y >= kMask.uiY &&
                                      y < kMask.uiY + kMask.uiHeight);
            if (!bMasked)
                lDifferent +=
                    std::memcmp(&kShown[(y * uiWidth + x) * 3], &kExpectedFrame[(y * uiWidth + x) * 3], 3) != 0;
        }
    EXPECT_EQ(0, lDifferent);
}

// A command that runs the check in the GUI task and then quits.
class FinalCommand : public CGUICommand
{
public:
    explicit FinalCommand(const std::function<void()>& Check) : CGUICommand(0, 0, true), m_Check(Check) {}
    virtual void Do()
    {
        m_Check();
        CGUI::Quit();
    }

private:
    std::function<void()> m_Check;
};

// Runs the system on the image until the replay is over and the clock has passed the
// end; at the first tick at or after each tick in kAt (ascending) Reached(i, tick) is
// called while every task is blocked, then AtIdle (if given) at every such moment (the
// redraw check's place), and at the end Final runs in the GUI task. Returns the log.
inline std::string Run(std::vector<unsigned char>& kImage, const std::string& kReplay,
                       const std::vector<TickType_t>& kAt,
                       const std::function<void(size_t, TickType_t)>& Reached,
                       TickType_t uiEnd, const std::function<void()>& Final,
                       const std::function<void(TickType_t)>& AtIdle = {})
{
    HostResources_SetBoardImage(HostResourceImage_t{kImage.data(), static_cast<uint32_t>(kImage.size())});
    if (!kReplay.empty())
    {
        EXPECT_GT(HostTouch_LoadReplay(kReplay.c_str()), 0);
    }
    testing::internal::CaptureStdout();
    bool bQueued = false;
    size_t uiNext = 0;
    RunOnIdleDrivenClock([&](TickType_t uiNow) {
        while (uiNext < kAt.size() && uiNow >= kAt[uiNext])
            Reached(uiNext++, uiNow);
        if (AtIdle)
            AtIdle(uiNow);
        if (!bQueued && CGUI::ms_bRunning && HostTouch_GetReplayRemaining() == 0 && uiNow >= uiEnd)
            bQueued = QueueOnGUITask(new FinalCommand(Final));
    });
    EXPECT_EQ(kAt.size(), uiNext) << "the run ended before its last point";
    HostResources_SetBoardImage(HostResourceImage_t{nullptr, 0});
    return testing::internal::GetCapturedStdout();
}
}  // namespace SystemRun

#endif
