// The host program: the panel's firmware on a desktop. It maps a resource image,
// optionally replays touches and saves every frame the display shows, runs the
// system as the board would, and ends it after a time limit, after the touch
// replay or when its window is closed by queuing a quit into the GUI task, so that
// the normal teardown runs. With a display (and SDL2 at build time) it shows the
// LCD in a window whose mouse is the finger; without one, or with --headless, it
// runs without a window, and says so first. Its own buffers never come from the
// board's heap.
#include "Include/Core/Control/GUI.h"
#include "controls/GUIBiDiHelper.h"
#include "core/GUICommand.h"
#include "core/GUICommandHandler.h"
#include "core/GUIComponentManager.h"
#include "platform/HostWindow.h"
#include "platform/host/HostBoard.h"
#include "platform/host/HostDisplay.h"
#include "platform/host/HostKernel.h"
#include "platform/host/HostResources.h"
#include "platform/host/HostTouch.h"
#include "runtime/VezevoDadezarBase.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <future>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

namespace
{
// The board's kernel heap.
const size_t HEAP_BYTES = 6144000;
// How long the run goes on after the last replayed report, so that its effect is
// drawn and shown.
const int REPLAY_PAUSE_MS = 500;
const int POLL_MS = 2;
// The start-up shows 800 x 480 RGB565 on the main layer.
const size_t FRAME_BYTES = 800 * 480 * 2;

class HostQuitCommand : public CGUICommand
{
public:
    HostQuitCommand() : CGUICommand(0, 0, true) {}
    virtual void Do() { CGUI::Quit(); }
};

struct Options_t
{
    std::string kImage;
    std::string kTouch;
    std::string kFrames;
    double dSeconds = 0.0;
    bool bHeadless = false;
    bool bBidi = false;
};

// On standard output when asked for (--help), on the error output after a wrong
// argument.
void Usage(std::FILE* pkOut)
{
    std::fprintf(pkOut,
                 "usage: korvel [--help] [--headless] [--bidi] [--image FILE] [--touch REPLAY] [--frames FOLDER] [--seconds N]\n"
                 "  --help      this text\n"
                 "  --headless  no window, also when a display is there\n"
                 "  --bidi      right-to-left texts shown in display order (the product keeps it off)\n"
                 "  --image     resource image to map (default: the one the build packs)\n"
                 "  --touch     touch replay file; the run ends shortly after its last report\n"
                 "  --frames    folder, created when missing, in which every shown frame is saved as a\n"
                 "              numbered PNG; a frame that cannot be written ends the run with status 1\n"
                 "  --seconds   time limit in seconds (also --time), above 0; the run then quits. Without\n"
                 "              it the run ends with the replay, the window, or not at all\n");
}

enum Parsed_t
{
    PARSED_RUN,
    PARSED_HELP,
    PARSED_WRONG
};

Parsed_t Parse(int argc, char** argv, Options_t& kOptions)
{
    for (int i = 1; i < argc; ++i)
    {
        const std::string kArg = argv[i];
        if (kArg == "--help")
            return PARSED_HELP;
        if (kArg == "--headless")
        {
            kOptions.bHeadless = true;
            continue;
        }
        if (kArg == "--bidi")
        {
            kOptions.bBidi = true;
            continue;
        }
        if (i + 1 >= argc)
            return PARSED_WRONG;
        const char* pcValue = argv[++i];
        if (kArg == "--image")
            kOptions.kImage = pcValue;
        else if (kArg == "--touch")
            kOptions.kTouch = pcValue;
        else if (kArg == "--frames")
            kOptions.kFrames = pcValue;
        else if (kArg == "--time" || kArg == "--seconds")
        {
            char* pcEnd = nullptr;
            kOptions.dSeconds = std::strtod(pcValue, &pcEnd);
            // A limit of 0 would read as none: a run meant to be short would never end.
            if (!pcEnd || *pcEnd != '\0' || !std::isfinite(kOptions.dSeconds) || kOptions.dSeconds <= 0.0)
                return PARSED_WRONG;
        }
        else
            return PARSED_WRONG;
    }
    return PARSED_RUN;
}

// Said before the run starts, so that a run without a window does not look hung:
// how long it lasts and where its frames go.
void SayHeadless(const Options_t& kOptions)
{
    std::string kLine = "korvel: running headless";
    char acSeconds[64];
    std::snprintf(acSeconds, sizeof(acSeconds), "%g s", kOptions.dSeconds);
    if (!kOptions.kTouch.empty())
        kLine += kOptions.dSeconds > 0.0 ? std::string(" until the touch replay has ended, at most ") + acSeconds
                                         : std::string(" until the touch replay has ended");
    else if (kOptions.dSeconds > 0.0)
        kLine += std::string(" for ") + acSeconds;
    else
        kLine += " until it is stopped";
    kLine += kOptions.kFrames.empty() ? ", saving no frames" : ", saving the shown frames in " + kOptions.kFrames;
    std::printf("%s\n", kLine.c_str());
    std::fflush(stdout);
}

// Queues the quit through the command handler, the one entry into the GUI task
// from outside; only once the main loop runs, since a quit before it would be
// overwritten when the loop starts.
bool QueueQuit()
{
    if (!CGUI::ms_bRunning)
        return false;
    CGUIComponentManager::CommandHandlerHold kHandler;
    return kHandler.Get() && kHandler.Get()->Execute(NSmartPtr::SharedPtr<CGUICommand>(new HostQuitCommand));
}

// Runs beside the system until it ends: saves new frames, shows them in the window
// and decides when to quit.
// A frame that cannot be saved ends the run: its frames would have a gap.
void Control(const Options_t& kOptions, const std::atomic<bool>& bEnded, unsigned int& uiFrames,
             bool& bFrameLost, std::promise<void>& kStarted)
{
    // Before anything is allocated here: this thread runs beside the board, and what
    // it holds (the frame copy, the window) is the host's, whether the board's heap
    // has started yet or not.
    HostHeap_KeepThreadOffBudget();
    HostWindow kWindow;
    const bool bWindow = !kOptions.bHeadless && kWindow.Open();
    if (!bWindow)
        SayHeadless(kOptions);
    kStarted.set_value();
    typedef std::chrono::steady_clock Clock_t;
    const Clock_t::time_point kStart = Clock_t::now();
    Clock_t::time_point kReplayEnd;
    bool bReplayEnded = false;
    bool bQuitQueued = false;
    const unsigned char* pubLast = nullptr;
    std::vector<unsigned char> kLast(FRAME_BYTES);
    while (!bEnded)
    {
        bool bClosed = false;
        if (!kOptions.kFrames.empty() || bWindow)
        {
            // A frame is new when the display shows another buffer or the shown
            // buffer's pixels changed. Until the system hands over its first frame
            // the panel shows the cleared buffer it started on, which is no frame.
            const unsigned char* pubShown =
                static_cast<const unsigned char*>(HostDisplay_GetShownBuffer(VDC_LAYER_ID_3));
            if (pubShown && HostDisplay_GetBufferSwitches(VDC_LAYER_ID_3) != 0 &&
                (pubShown != pubLast || std::memcmp(pubShown, kLast.data(), kLast.size()) != 0))
            {
                pubLast = pubShown;
                std::memcpy(kLast.data(), pubShown, kLast.size());
                if (bWindow)
                    kWindow.Show(kLast.data());
                char acName[32];
                std::snprintf(acName, sizeof(acName), "/frame_%05u.png", uiFrames + 1);
                if (!kOptions.kFrames.empty() && !bFrameLost)
                {
                    if (HostDisplay_SaveShownFrame((kOptions.kFrames + acName).c_str()))
                        ++uiFrames;
                    else
                        bFrameLost = true;
                }
            }
            if (bWindow)
                bClosed = !kWindow.Pump();
        }
        const Clock_t::time_point kNow = Clock_t::now();
        bool bQuit = bClosed || bFrameLost || (kOptions.dSeconds > 0.0 &&
                                 std::chrono::duration<double>(kNow - kStart).count() >= kOptions.dSeconds);
        if (!kOptions.kTouch.empty())
        {
            if (!bReplayEnded && HostTouch_GetReplayRemaining() == 0)
            {
                bReplayEnded = true;
                kReplayEnd = kNow;
            }
            if (bReplayEnded && kNow - kReplayEnd >= std::chrono::milliseconds(REPLAY_PAUSE_MS))
                bQuit = true;
        }
        if (bQuit && !bQuitQueued)
            bQuitQueued = QueueQuit();
        std::this_thread::sleep_for(std::chrono::milliseconds(POLL_MS));
    }
}
}  // namespace

int main(int argc, char** argv)
{
    Options_t kOptions;
    const Parsed_t eParsed = Parse(argc, argv, kOptions);
    if (eParsed == PARSED_HELP)
    {
        Usage(stdout);
        return 0;
    }
    if (eParsed == PARSED_WRONG)
    {
        Usage(stderr);
        return 2;
    }
    CGUIBiDiHelper::SetActive(kOptions.bBidi);
    if (!kOptions.kImage.empty())
        HostResources_SetPath(kOptions.kImage.c_str());
    HostResourceImage_t kImage = HostResources_Load(HostResources_GetPath());
    if (!kImage.pubData)
        return 1;
    HostResources_SetBoardImage(kImage);
    if (!kOptions.kTouch.empty() && HostTouch_LoadReplay(kOptions.kTouch.c_str()) < 0)
        return 1;
    if (!kOptions.kFrames.empty())
    {
        std::error_code kError;
        std::filesystem::create_directories(kOptions.kFrames, kError);
        if (kError || !std::filesystem::is_directory(kOptions.kFrames, kError))
        {
            std::fprintf(stderr, "korvel: cannot create the frames folder %s\n", kOptions.kFrames.c_str());
            return 1;
        }
    }

    std::atomic<bool> bEnded(false);
    unsigned int uiFrames = 0;
    bool bFrameLost = false;
    std::promise<void> kStarted;
    std::thread kControl(Control, std::cref(kOptions), std::cref(bEnded), std::ref(uiFrames), std::ref(bFrameLost),
                         std::ref(kStarted));
    // The headless line comes before anything the system logs.
    kStarted.get_future().wait();
    const int iResult = HostBoard_Run(KorvelMain, HEAP_BYTES);
    bEnded = true;
    kControl.join();
    if (!kOptions.kFrames.empty())
        std::printf("%u %s saved in %s\n", uiFrames, uiFrames == 1 ? "frame" : "frames", kOptions.kFrames.c_str());
    if (bFrameLost)
    {
        std::fprintf(stderr, "korvel: frame %u could not be saved in %s\n", uiFrames + 1, kOptions.kFrames.c_str());
        return iResult != 0 ? iResult : 1;
    }
    // A start that never ran the GUI is a failure to a script too.
    return iResult != 0 ? iResult : (KorvelStartFailed() ? 1 : 0);
}
