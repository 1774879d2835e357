// The coffee machine's frames on its authored image: the start-up until the first frame
// is shown, a full redraw of each of the seven screens through the real graphics
// wrapper, the heap's high-water mark over the end-to-end test's walk against the
// board's heap, Main's redraw beside the same drawing calls replayed through cairo, and
// the redraw of a screen of 10 to 3,000 objects. Every run starts the real system on its
// own task on the idle-driven test clock, so the work done is the same on any machine.
//
// A run of redraws stays well inside the application's own timeouts (the sleep screen
// opens after 30 s of the test clock), and every timed pass must draw as many calls as
// the screen's first pass: a pass that drew another screen stops the program with an
// error. The full-redraw rows are real time with the hand-over between the bench and the
// GUI task; the rows beside cairo compare processor time with processor time: the GUI
// task's for its drawing alone and for its whole pass, cairo's for drawing the list.

#include "Include/Core/Control/GUI.h"
#include "Include/Core/Control/GUICompositeObject.h"
#include "Include/Core/Control/GUIGeometryObject.h"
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
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace
{
// The board's heap; the host budget is set to it for every run.
const size_t BOARD_HEAP = 6144000;
const uint32_t GUARD_MS = 30000;

const char* const SCREENS[] = {"Splash", "Main", "Adjustment", "Payment", "Processing", "Password", "Settings"};

// Redraws a timed run makes: about 5 s of the test clock at the display's frame rate.
const int PASSES = 300;

void Fail(const char* pcWhat)
{
    std::fprintf(stderr, "ERROR: bench_frames: %s\n", pcWhat);
    std::exit(1);
}

// Stops the program when the last pass drew another number of calls than expected.
void CheckCalls(unsigned int uiExpected, const char* pcScreen)
{
    const unsigned int uiDrawn = TheFrameRecord().uiLastPassCalls;
    if (uiDrawn != uiExpected)
        Fail(("a redraw of " + std::string(pcScreen) + " drew " + std::to_string(uiDrawn) + " calls instead of " +
              std::to_string(uiExpected) + ": another screen opened over it")
                 .c_str());
}

// Per-pass times of the rows beside cairo and of the object rows: a pass's processor time
// grows with what other programs do to the caches and the processor between passes, and a
// virtual machine may run the whole program at one speed for seconds and at another after
// (cairo's passes as much as ours). So each repetition notes the median of its passes, and
// a row reports the lowest of its repetitions' medians: the one run at the machine's speed.
std::map<std::string, double> g_kMedians;

void NoteMedian(benchmark::State& state, const std::string& kRow, std::vector<double>& kTimes)
{
    if (kTimes.empty())
        return;
    std::nth_element(kTimes.begin(), kTimes.begin() + kTimes.size() / 2, kTimes.end());
    const double dMedian = kTimes[kTimes.size() / 2] * 1e6;
    state.counters["median_us"] = dMedian;
    const auto kKnown = g_kMedians.find(kRow);
    if (kKnown == g_kMedians.end() || dMedian < kKnown->second)
        g_kMedians[kRow] = dMedian;
}

double Median(const std::string& kRow)
{
    const auto kKnown = g_kMedians.find(kRow);
    return kKnown == g_kMedians.end() ? 0.0 : kKnown->second;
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

// One full redraw: the root invalidated, drawn, shown and the tasks idle again.
void Redraw()
{
    if (!Queue(InvalidateAll))
        Fail("no command handler");
    UntilNextFrame();
}

// A full redraw of one screen in real time; one pass first gives the calls every timed
// pass must draw.
void FullRedraw(benchmark::State& state, size_t uiScreen)
{
    System kSystem(g_kScreenImages[uiScreen], StartRecordingTask);
    kSystem.Start();
    Redraw();
    const unsigned int uiCalls = TheFrameRecord().uiLastPassCalls;
    for (auto _ : state)
    {
        Redraw();
        CheckCalls(uiCalls, SCREENS[uiScreen]);
    }
    kSystem.Stop();
    state.counters["calls"] = double(uiCalls);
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

// Main's full redraw through the real wrapper in the GUI task's processor time, each
// pass drawing the calls the cairo list holds: its drawing alone (what the cairo replay
// does), or the whole pass with the refresh (frame switch, hand-over of the buffers to
// the display, copy-back). The pass's real time is kept beside it.
void MainRedrawOwn(benchmark::State& state, bool bWholePass)
{
    System kSystem(g_kScreenImages[1], StartRecordingTask);
    kSystem.Start();
    const unsigned int uiCalls = static_cast<unsigned int>(TheFrameRecord().kCalls.size());
    double dWall = 0.0;
    std::vector<double> kTimes;
    for (auto _ : state)
    {
        Redraw();
        CheckCalls(uiCalls, "Main");
        const FrameRecord& kRecord = TheFrameRecord();
        kTimes.push_back(bWholePass ? kRecord.dLastPassCpuSeconds : kRecord.dLastDrawCpuSeconds);
        state.SetIterationTime(kTimes.back());
        dWall += kRecord.dLastPassSeconds;
    }
    kSystem.Stop();
    state.counters["real_us"] = dWall * 1e6 / double(state.iterations());
    NoteMedian(state, bWholePass ? "pass" : "drawing", kTimes);
}

// The list drawn by cairo alone on the bench's thread, in that thread's processor time.
void MainRedrawCairo(benchmark::State& state)
{
    std::vector<double> kTimes;
    for (auto _ : state)
    {
        const double dStart = ThreadCpuSeconds();
        g_kCairo.Draw();
        kTimes.push_back(ThreadCpuSeconds() - dStart);
        state.SetIterationTime(kTimes.back());
    }
    state.counters["calls"] = double(TheFrameRecord().kCalls.size());
    NoteMedian(state, "cairo", kTimes);
}

// ---- Redraw of a screen of many objects ----

// Objects laid over Main by the next AddObjects on the GUI task.
unsigned int g_uiObjects = 0;

// A grid of small opaque filled rectangles of varied colours, 80 to a row of 10 x 8
// pixel cells (room for 4,800), in one container on top of Main: every object adds the
// same pixels and the same calls.
void AddObjects()
{
    CGUI* pkRoot = CGUI::ms_pkInstance;
    if (!pkRoot)
        return;
    CGUICompositeObject* pkLayer = new CGUICompositeObject(pkRoot, 0.0f, 0.0f, 800.0f, 480.0f);
    const unsigned int uiColumns = 80;
    for (unsigned int i = 0; i < g_uiObjects; ++i)
    {
        const unsigned int uiColor = 0xFF000000u | ((i * 0x9E3779B1u) & 0x00FFFFFFu);
        new CGUIGeometryObject(pkLayer, float(i % uiColumns) * 10.0f, float(i / uiColumns) * 8.0f, 9.0f, 7.0f, uiColor,
                               CGUIGeometryObject::PS_RECTANGLE, 1.0f, true);
    }
}

// A full redraw with n objects over Main: the drawing (the walk of the objects
// included) in the GUI task's processor time, which must grow by the same time per
// object from 10 to 3,000 objects; the whole pass kept beside it.
void RedrawObjects(benchmark::State& state, unsigned int uiObjects)
{
    g_uiObjects = uiObjects;
    System kSystem(g_kScreenImages[1], StartRecordingTask);
    kSystem.Start();
    if (!Queue(AddObjects))
        Fail("no command handler");
    Redraw();
    const unsigned int uiCalls = TheFrameRecord().uiLastPassCalls;
    if (uiCalls < g_uiObjects)
        Fail("the objects were not drawn");
    double dPass = 0.0;
    std::vector<double> kTimes;
    for (auto _ : state)
    {
        Redraw();
        CheckCalls(uiCalls, "Main with objects");
        kTimes.push_back(TheFrameRecord().dLastDrawCpuSeconds);
        state.SetIterationTime(kTimes.back());
        dPass += TheFrameRecord().dLastPassCpuSeconds;
    }
    kSystem.Stop();
    NoteMedian(state, std::to_string(uiObjects) + " objects", kTimes);
    state.counters["objects"] = double(g_uiObjects);
    state.counters["calls"] = double(uiCalls);
    state.counters["pass_us"] = dPass * 1e6 / double(state.iterations());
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
            ->Unit(benchmark::kMicrosecond)
            ->Iterations(PASSES);
    benchmark::RegisterBenchmark("FrameWithoutDrawing/Main", FrameWithoutDrawing)
        ->Unit(benchmark::kMicrosecond)
        ->Iterations(PASSES);
    benchmark::RegisterBenchmark("HeapOfTheWalk", HeapOfTheWalk)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
    benchmark::RegisterBenchmark("MainRedraw/drawing", MainRedrawOwn, false)
        ->Unit(benchmark::kMicrosecond)
        ->UseManualTime()
        ->Iterations(PASSES);
    benchmark::RegisterBenchmark("MainRedraw/pass", MainRedrawOwn, true)
        ->Unit(benchmark::kMicrosecond)
        ->UseManualTime()
        ->Iterations(PASSES);
    benchmark::RegisterBenchmark("MainRedraw/cairo", MainRedrawCairo)->Unit(benchmark::kMicrosecond)->UseManualTime();
    const int aiObjects[] = {10, 100, 1000, 3000};
    for (int iObjects : aiObjects)
        benchmark::RegisterBenchmark(("RedrawObjects/" + std::to_string(iObjects)).c_str(), RedrawObjects,
                                     static_cast<unsigned int>(iObjects))
            ->Unit(benchmark::kMicrosecond)
            ->UseManualTime()
            ->Iterations(100);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    const double dCairo = Median("cairo");
    for (const char* pcRow : {"drawing", "pass"})
    {
        const double dOwn = Median(pcRow);
        if (dOwn > 0.0 && dCairo > 0.0)
            std::printf("\nMain's redraw, %s (%zu calls), median processor time of a pass: own %.1f us, cairo %.1f us, "
                        "own/cairo %.2f",
                        pcRow, TheFrameRecord().kCalls.size(), dOwn, dCairo, dOwn / dCairo);
    }
    std::printf("\n");
    double dFirst = 0.0;
    int iFirst = 0;
    for (int iObjects : aiObjects)
    {
        const double dTime = Median(std::to_string(iObjects) + " objects");
        if (dTime <= 0.0)
            continue;
        if (iFirst == 0)
            dFirst = dTime, iFirst = iObjects;
        std::printf("Redraw with %d objects: %.1f us, %.3f us per object above %d\n", iObjects, dTime,
                    iObjects > iFirst ? (dTime - dFirst) / double(iObjects - iFirst) : 0.0, iFirst);
    }
    benchmark::Shutdown();
    return 0;
}
