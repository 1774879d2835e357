// Times of the GUI's line (anti-aliased, one pixel wide, RGB565) on an 800x480 screen,
// next to pixman drawing the same one-pixel quads: one trapezoid per line composited
// OVER into r5g6b5 through an a8 mask (pixman_composite_trapezoids). pixman has no line
// of its own; a trapezoid with horizontal top and bottom is exactly the quad of a
// y-major line one pixel wide, so the lines are steep ones. A ratio follows the usual
// output.
#include "bench/BenchSupport.h"

#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

namespace
{

const unsigned kWidth = 800, kHeight = 480;
const unsigned kLines = 256;

struct Line
{
    float x1, y1, x2, y2;
};

std::vector<Line> g_vLines;
BenchScreen g_kScreen;
std::vector<pixman_trapezoid_t> g_vTraps;

void SetUp()
{
    g_kScreen.Start("bench_lines", kWidth, kHeight);

    // Steep lines at fractional positions, well inside the screen: the fast loop.
    std::mt19937 kRandom(38);
    std::uniform_real_distribution<float> kX(250.0f, 550.0f), kSlant(-200.0f, 200.0f), kFrac(0.0f, 1.0f);
    for (unsigned i = 0; i < kLines; ++i)
    {
        const float fX = kX(kRandom);
        const Line k = {fX, 20.0f + kFrac(kRandom), fX + kSlant(kRandom), 450.0f + kFrac(kRandom)};
        g_vLines.push_back(k);
        // Pixel centres lie on whole coordinates here and on halves in pixman: the quad
        // of rows y1 to y2, half a pixel to either side of the line.
        pixman_trapezoid_t kTrap;
        kTrap.top = pixman_double_to_fixed(k.y1);
        kTrap.bottom = pixman_double_to_fixed(k.y2 + 1.0);
        kTrap.left.p1 = {pixman_double_to_fixed(k.x1), pixman_double_to_fixed(k.y1 + 0.5)};
        kTrap.left.p2 = {pixman_double_to_fixed(k.x2), pixman_double_to_fixed(k.y2 + 0.5)};
        kTrap.right.p1 = {pixman_double_to_fixed(k.x1 + 1.0), pixman_double_to_fixed(k.y1 + 0.5)};
        kTrap.right.p2 = {pixman_double_to_fixed(k.x2 + 1.0), pixman_double_to_fixed(k.y2 + 0.5)};
        g_vTraps.push_back(kTrap);
    }
}

void Lines(benchmark::State& state)
{
    const unsigned int uiColor = g_kScreen.Color();
    for (auto _ : state)
    {
        for (const Line& rk : g_vLines)
            g_kScreen.m_pkScreen->DrawLine(rUDO_Vector2(rk.x1, rk.y1), rUDO_Vector2(rk.x2, rk.y2), uiColor,
                                           rUDO_LINE_AA | rUDO_LINE_STARTCAP, 1.0f, 0.0f);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kLines);
}

void PixmanTrapezoids(benchmark::State& state)
{
    for (auto _ : state)
    {
        pixman_composite_trapezoids(PIXMAN_OP_OVER, g_kScreen.m_pkColor, g_kScreen.m_pkPeer, PIXMAN_a8, 0, 0, 0, 0,
                                    int(g_vTraps.size()), g_vTraps.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kLines);
}

} // namespace

int main(int argc, char** argv)
{
    SetUp();
    benchmark::RegisterBenchmark("lines/korvel", Lines)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("lines/pixman_trapezoids", PixmanTrapezoids)->Unit(benchmark::kMicrosecond);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter kReporter;
    benchmark::RunSpecifiedBenchmarks(&kReporter);
    const double fLines = kReporter.Time("lines", "korvel"), fPeer = kReporter.Time("lines", "pixman_trapezoids");
    if (fPeer > 0.0)
        std::printf("\n%u anti-aliased RGB565 lines, one pixel wide: korvel / pixman trapezoids = %.2f\n", kLines,
                    fLines / fPeer);
    benchmark::Shutdown();
    g_kScreen.Stop();
    return 0;
}
