// The coffee machine's frames on its authored image: the start-up until the first frame
// is shown, a full redraw of each of the seven screens through the real graphics
// wrapper, the heap's high-water mark over the end-to-end test's walk against the
// board's heap, and Main's redraw beside the same drawing calls replayed through cairo.
// Every run starts the real system on its own task on the idle-driven test clock, so
// the work done is the same on any machine. The times are real time and include the
// hand-over between the bench and the GUI task, except for the pair beside cairo.

#include "Include/Core/Control/GUI.h"
#include "bench/BenchSupport.h"
#include "bench/CairoReplay.h"
#include "bench/FrameRecorder.h"
#include "core/GUICommand.h"
#include "comps/eC/code/GUITrace.h"
#include "core/GUICommandHandler.h"
#include "core/GUIComponentManager.h"
#include "platform/board/BoardOS.h"
#include "platform/board/BoardResources.h"
#include "platform/host/HostDisplay.h"
#include "platform/host/HostKernel.h"
#include "platform/host/HostResources.h"
#include "resources/GUIResourceFileHandler.h"
#include "platform/host/HostTouch.h"
#include "tests/support/CoffeeWalk.h"
#include "tests/support/StagedImage.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace
{
// The board's heap; the host budget is set to it for every run.
const size_t BOARD_HEAP = 6144000;
const uint32_t GUARD_MS = 30000;

const char* const SCREENS[] = {"Splash", "Main", "Adjustment", "Payment", "Processing", "Password", "Settings"};

void Fail(const char* pcWhat)
{
    std::fprintf(stderr, "ERROR: bench_frames: %s\n", pcWhat);
    std::exit(1);
}

// Runs a function on the GUI task.
class RunOnGui : public CGUICommand
{
public:
    explicit RunOnGui(void (*pfnWork)()) : CGUICommand(0, 0, true), m_pfnWork(pfnWork) {}
    virtual void Do() { m_pfnWork(); }

private:
    void (*m_pfnWork)();
};

bool Queue(void (*pfnWork)())
{
    CGUIComponentManager::CommandHandlerHold kHandler;
    return kHandler.Get() && kHandler.Get()->Execute(NSmartPtr::SharedPtr<CGUICommand>(new RunOnGui(pfnWork)));
}

void InvalidateAll()
{
    if (CGUI::ms_pkInstance)
        CGUI::ms_pkInstance->InvalidateArea();
}

void QuitGui()
{
    CGUI::Quit();
}

// Lets the tasks run until a frame past the current one has been shown and the tasks
// are idle again: the clock only moves when every task is blocked, so a new vertical
// sync means the GUI task finished what it had to do before it.
void UntilNextFrame()
{
    if (!HostClock_WaitForIdle(GUARD_MS))
        Fail("the GUI task did not block");
    const uint32_t uiSyncs = HostDisplay_GetSyncCount();
    while (HostDisplay_GetSyncCount() == uiSyncs)
        if (!HostClock_AdvanceWhenIdle(GUARD_MS))
            Fail("the clock does not move");
    if (!HostClock_WaitForIdle(GUARD_MS))
        Fail("the GUI task did not block");
}

// KorvelStart with the recording wrappers.
void StartRecordingTask(void* pvDone)
{
    try
    {
        CGUIComponentManager& kRegistry = CGUIComponentManager::GetInstance();
        kRegistry.GetTrace().CreateStdOutTrace();
        const BoardResourceImage_t kImage = BoardResources_GetImage();
        if (kRegistry.GetResourceFileHandler().SetResourceData(kImage.pubData, kImage.uiSize))
        {
            RecordingStartup kStartup;
            KorvelRun(kStartup);
        }
    }
    catch (...)
    {
    }
    *static_cast<std::atomic<bool>*>(pvDone) = true;
}

// The real system on one packed image, from its start until it returned.
class System
{
public:
    explicit System(const std::vector<unsigned char>& kImage, void (*pfnTask)(void*) = StartKorvelTask)
        : m_kImage(kImage), m_pfnTask(pfnTask)
    {
    }

    // Returns when the first frame has been shown.
    void Start()
    {
        HostHeap_Start(BOARD_HEAP);
        HostHeap_SetBudget(BOARD_HEAP);
        HostResources_SetBoardImage(HostResourceImage_t{m_kImage.data(), static_cast<uint32_t>(m_kImage.size())});
        HostClock_SetManual(true);
        HostClock_Set(0);
        HostClock_SetIdleDriven(true);
        m_iTasksBefore = R_OS_GetNumberOfTasks();
        m_bDone = false;
        if (!R_OS_CreateTask("Korvel", m_pfnTask, &m_bDone, 0x8000, 1))
            Fail("no task");
        while (!CGUI::ms_bRunning && !m_bDone)
            if (!HostClock_AdvanceWhenIdle(GUARD_MS))
                Fail("the start-up hangs");
        if (m_bDone)
            Fail("the system ended at start-up");
        UntilNextFrame();
    }

    void Stop()
    {
        if (!Queue(QuitGui))
            Fail("no command handler");
        while (!m_bDone)
            if (!HostClock_AdvanceWhenIdle(GUARD_MS) && !m_bDone)
                Fail("the teardown hangs");
        while (R_OS_GetNumberOfTasks() > m_iTasksBefore)
            std::this_thread::yield();
        HostClock_SetIdleDriven(false);
        HostClock_SetManual(false);
        HostResources_SetBoardImage(HostResourceImage_t{nullptr, 0});
    }

private:
    const std::vector<unsigned char>& m_kImage;
    void (*m_pfnTask)(void*);
    std::atomic<bool> m_bDone{false};
    int32_t m_iTasksBefore = 0;
};

// The packed images: the authored one and one per screen started at once. They are
// packed before the kernel heap starts, so they stay off its budget, as the board's
// image lies in flash.
std::vector<unsigned char> g_kAuthored;
std::vector<std::vector<unsigned char>> g_kScreenImages;

std::vector<unsigned char> Pack(const char* pcStart)
{
    std::vector<unsigned char> kImage;
    const std::string kError = PackStagedFolder(KORVEL_BENCH_APP_STAGE, pcStart, kImage);
    if (!kError.empty())
        Fail(kError.c_str());
    return kImage;
}

// The system's own start: "Splash" from the authored configuration.
void StartUpToFirstFrame(benchmark::State& state)
{
    for (auto _ : state)
    {
        System kSystem(g_kAuthored);
        kSystem.Start();
        state.PauseTiming();
        kSystem.Stop();
        state.ResumeTiming();
    }
}

void FullRedraw(benchmark::State& state, size_t uiScreen)
{
    System kSystem(g_kScreenImages[uiScreen]);
    kSystem.Start();
    for (auto _ : state)
    {
        if (!Queue(InvalidateAll))
            Fail("no command handler");
        UntilNextFrame();
    }
    kSystem.Stop();
}

// The same frame on Main with nothing invalidated: what the hand-over to the GUI task
// and the frame switch cost without drawing, to subtract from the redraws.
void FrameWithoutDrawing(benchmark::State& state)
{
    System kSystem(g_kScreenImages[1]);
    kSystem.Start();
    for (auto _ : state)
        UntilNextFrame();
    kSystem.Stop();
}

// The most the heap held over the end-to-end test's whole walk, from the start through
// every path until the replay ended and the last screen settled.
void HeapOfTheWalk(benchmark::State& state)
{
    CoffeeWalk::Script kScript;
    CoffeeWalk::Write(kScript, [](const std::string&) {}, [](const std::string&) {});
    const std::string kReplay = std::string(KORVEL_BENCH_APP_STAGE) + "/../bench-walk.touch";
    std::ofstream(kReplay) << kScript.Text();
    const TickType_t uiEnd = kScript.End() + 3000;
    size_t uiPeak = 0;
    for (auto _ : state)
    {
        System kSystem(g_kAuthored);
        if (HostTouch_LoadReplay(kReplay.c_str()) <= 0)
            Fail("the walk's replay cannot be read");
        HostHeap_ResetPeak();
        kSystem.Start();
        while (HostTouch_GetReplayRemaining() > 0 || xTaskGetTickCount() < uiEnd)
            if (!HostClock_AdvanceWhenIdle(GUARD_MS))
                Fail("the walk hangs");
        uiPeak = std::max(uiPeak, HostHeap_GetPeakUsed());
        kSystem.Stop();
    }
    state.counters["peak_bytes"] = double(uiPeak);
    state.counters["board_heap"] = double(BOARD_HEAP);
    state.counters["peak_share"] = double(uiPeak) / double(BOARD_HEAP);
}

// Main's drawing calls of one full redraw, replayed through cairo.
CairoReplay g_kCairo;

void RecordMain()
{
    System kSystem(g_kScreenImages[1], StartRecordingTask);
    kSystem.Start();
    FrameRecord& kRecord = TheFrameRecord();
    kRecord.bRecordNextPass = true;
    if (!Queue(InvalidateAll))
        Fail("no command handler");
    UntilNextFrame();
    kSystem.Stop();
    if (kRecord.kCalls.empty())
        Fail("Main's redraw was not recorded");
    for (const std::string& kKind : kRecord.kUnsupported)
        Fail(("Main draws with a call the cairo replay has no form for: " + kKind).c_str());
    const std::string kError = g_kCairo.Build(kRecord.kCalls, KORVEL_BENCH_APP_STAGE, 800, 480);
    if (!kError.empty())
        Fail(kError.c_str());
    // For a look at what cairo drew.
    if (const char* pcPng = std::getenv("KORVEL_BENCH_CAIRO_PNG"))
    {
        g_kCairo.Draw();
        cairo_surface_write_to_png(g_kCairo.Surface(), pcPng);
    }
}

// Main's full redraw through the real wrapper, timed by the wrapper from the first
// area's drawing to the end of its refresh: the drawing the cairo replay does, without
// the hand-over between tasks and the frame switch. The time is the GUI task's own
// processor time, as the replay runs alone on the bench's thread; the real time of the
// pass is kept beside it.
void MainRedrawOwn(benchmark::State& state)
{
    System kSystem(g_kScreenImages[1], StartRecordingTask);
    kSystem.Start();
    double dWall = 0.0;
    for (auto _ : state)
    {
        if (!Queue(InvalidateAll))
            Fail("no command handler");
        UntilNextFrame();
        state.SetIterationTime(TheFrameRecord().dLastPassCpuSeconds);
        dWall += TheFrameRecord().dLastPassSeconds;
    }
    kSystem.Stop();
    state.counters["real_us"] = dWall * 1e6 / double(state.iterations());
}

void MainRedrawCairo(benchmark::State& state)
{
    for (auto _ : state)
        g_kCairo.Draw();
    state.counters["calls"] = double(TheFrameRecord().kCalls.size());
}
}  // namespace

int main(int argc, char** argv)
{
    g_kAuthored = Pack("");
    for (const char* pcScreen : SCREENS)
        g_kScreenImages.push_back(Pack(pcScreen));
    RecordMain();
    benchmark::RegisterBenchmark("StartUpToFirstFrame", StartUpToFirstFrame)->Unit(benchmark::kMillisecond);
    for (size_t i = 0; i < g_kScreenImages.size(); ++i)
        benchmark::RegisterBenchmark((std::string("FullRedraw/") + SCREENS[i]).c_str(), FullRedraw, i)
            ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("FrameWithoutDrawing/Main", FrameWithoutDrawing)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("HeapOfTheWalk", HeapOfTheWalk)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
    benchmark::RegisterBenchmark("MainRedraw/own", MainRedrawOwn)->Unit(benchmark::kMicrosecond)->UseManualTime();
    benchmark::RegisterBenchmark("MainRedraw/cairo", MainRedrawCairo)->Unit(benchmark::kMicrosecond);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter kReporter;
    benchmark::RunSpecifiedBenchmarks(&kReporter);
    const double dOwn = kReporter.Time("MainRedraw", "own");
    const double dCairo = kReporter.Time("MainRedraw", "cairo");
    if (dOwn > 0.0 && dCairo > 0.0)
        std::printf("\nMain's redraw (%zu calls): own %.1f us, cairo %.1f us, own/cairo %.2f\n",
                    TheFrameRecord().kCalls.size(), dOwn, dCairo, dOwn / dCairo);
    benchmark::Shutdown();
    return 0;
}
