// The host program without a display, run as a person would: on the real clock, with
// a touch script replayed and every shown frame saved. The first saved frame of every
// run is the complete splash, and each script ends as it must, wherever the machine's
// speed lets its touches fall.

#include "tests/support/CoffeeWalk.h"
#include "tests/support/SystemRun.h"
#include "tests/support/TestPng.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <iterator>
#include <string>
#include <vector>

namespace
{
struct Case_t
{
    const char* pcName;
    // Null: no touch; the run lasts a second.
    void (*pfnScript)(CoffeeWalk::Script&);
    const char* pcCalls;
};

void PrintTo(const Case_t& kCase, std::ostream* pkOut)
{
    *pkOut << kCase.pcName;
}

// On the real clock the long click falls due while the GUI task waits for it; a release
// a little later comes with it or while Adjustment is loaded, as the machine's speed
// decides, and both must end the same. The margin keeps a press that a busy machine
// took late from being released before its long click.
const unsigned int HOLD_PAST_LONG_CLICK = 1050;

// A start-up slowed by a loaded machine shows Main later than the idle-driven walk
// does; a touch before that would land on the splash.
const unsigned int SLOW_START_MARGIN = 4000;

// Both long presses in one run: each ends on Main, where the next starts.
void LongPresses(CoffeeWalk::Script& kScript)
{
    kScript.Wait(CoffeeWalk::MAIN_SHOWN + SLOW_START_MARGIN);
    CoffeeWalk::LongPressReleasedDuringThePush(kScript);
    CoffeeWalk::LongPressReleasedBeforeThePush(kScript, HOLD_PAST_LONG_CLICK);
}

const Case_t ckCases[] = {
    {"plain", nullptr, ""},
    {"long_presses", LongPresses,
     "UpdatePicture(main) Clean() SelectProduct(1) UpdatePicture(adj) Clean() UpdatePicture(main) "
     "Clean() SelectProduct(1) UpdatePicture(adj) Clean() UpdatePicture(main) "},
};

std::string ReadFile(const std::string& kPath)
{
    std::ifstream kFile(kPath, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(kFile), std::istreambuf_iterator<char>());
}

class HeadlessRunTest : public testing::TestWithParam<Case_t>
{
};
}  // namespace

TEST_P(HeadlessRunTest, FirstFrameIsTheWholeSplashAndTheScriptEndsOnMain)
{
    const Case_t& kCase = GetParam();
    const std::string kDir = std::string(KORVEL_TEST_PROGRAM_RUNS) + "/" + kCase.pcName;
    std::filesystem::remove_all(kDir);
    std::filesystem::create_directories(kDir + "/frames");
    std::string kCommand = std::string("\"") + KORVEL_TEST_PROGRAM + "\" --headless --frames \"" + kDir + "/frames\"";
    if (kCase.pfnScript)
    {
        CoffeeWalk::Script kScript;
        kCase.pfnScript(kScript);
        std::ofstream(kDir + "/script.touch") << kScript.Text();
        // The run ends shortly after the script's last touch; the limit only stops a hang.
        kCommand += " --touch \"" + kDir + "/script.touch\" --seconds 60";
    }
    else
    {
        kCommand += " --seconds 1";
    }
    const int iStatus = std::system((kCommand + " >\"" + kDir + "/log\" 2>&1").c_str());
    const std::string kLog = ReadFile(kDir + "/log");
    ASSERT_TRUE(WIFEXITED(iStatus)) << kLog;
    EXPECT_EQ(0, WEXITSTATUS(iStatus)) << kLog;

    unsigned int uiWidth = 0, uiHeight = 0, uiRefWidth = 0, uiRefHeight = 0;
    const std::vector<uint8_t> kFirst = ReadPngRGB(kDir + "/frames/frame_00001.png", uiWidth, uiHeight);
    const std::vector<uint8_t> kSplash = ReadPngRGB(KORVEL_TEST_SPLASH_FRAME, uiRefWidth, uiRefHeight);
    ASSERT_FALSE(kSplash.empty());
    EXPECT_EQ(uiRefWidth, uiWidth);
    EXPECT_EQ(uiRefHeight, uiHeight);
    EXPECT_TRUE(kFirst == kSplash) << "the first saved frame is not the splash";

    // A loaded machine may keep the vertical sync from the real clock's time, which the
    // log reports; the calls are what the script must bring.
    std::string kCalls;
    std::string kErrors;
    SystemRun::SplitLog(kLog, kCalls, kErrors);
    EXPECT_EQ(kCase.pcCalls, kCalls) << kLog;
}

INSTANTIATE_TEST_SUITE_P(Runs, HeadlessRunTest, testing::ValuesIn(ckCases),
                         [](const testing::TestParamInfo<Case_t>& kInfo) { return std::string(kInfo.param.pcName); });
