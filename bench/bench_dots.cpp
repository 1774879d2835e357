// Times of an anti-aliased dot of radius 20 on an 800x480 RGB565 screen (the GUI's filled
// circles and the round caps of wide lines), next to pixman filling the same outline: a
// fan of triangles around the dot's centre composited OVER into r5g6b5 through an a8 mask
// (pixman_composite_triangles), one fan per dot. A ratio follows the usual output.
#include "bench/BenchSupport.h"
#include "platform/host/HostKernel.h"
#include "rudo/rUDO.h"
#include "rudo/rUDO_Screen.h"

#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

namespace
{

const unsigned kWidth = 800, kHeight = 480;
const unsigned kDots = 64;
const float kRadius = 20.0f;
// The anti-aliased dot's edge lies a quarter pixel outside its radius.
const double kOutline = kRadius + 0.25;
const unsigned kFanSides = 64;

struct Dot
{
    float x, y;
};

std::vector<Dot> g_vDots;
std::vector<std::vector<pixman_triangle_t> > g_vFans;
BenchScreen g_kScreen;

void SetUp()
{
    g_kScreen.Start("bench_dots", kWidth, kHeight);

    std::mt19937 kRandom(20);
    std::uniform_real_distribution<float> kX(40.0f, 760.0f), kY(40.0f, 440.0f);
    for (unsigned i = 0; i < kDots; ++i)
    {
        const Dot k = {kX(kRandom), kY(kRandom)};
        g_vDots.push_back(k);
        // Pixel centres lie on whole coordinates here and on halves in pixman.
        const double fCX = k.x + 0.5, fCY = k.y + 0.5;
        std::vector<pixman_triangle_t> vFan;
        for (unsigned s = 0; s < kFanSides; ++s)
        {
            const double a0 = 2.0 * M_PI * s / kFanSides, a1 = 2.0 * M_PI * (s + 1) / kFanSides;
            pixman_triangle_t kTri;
            kTri.p1 = {pixman_double_to_fixed(fCX), pixman_double_to_fixed(fCY)};
            kTri.p2 = {pixman_double_to_fixed(fCX + kOutline * std::cos(a0)),
                       pixman_double_to_fixed(fCY + kOutline * std::sin(a0))};
            kTri.p3 = {pixman_double_to_fixed(fCX + kOutline * std::cos(a1)),
                       pixman_double_to_fixed(fCY + kOutline * std::sin(a1))};
            vFan.push_back(kTri);
        }
        g_vFans.push_back(vFan);
    }
}

void Dots(benchmark::State& state)
{
    const unsigned int uiColor = g_kScreen.m_pkScreen->ColorFromARGB(255, 0xC0, 0x80, 0x40);
    for (auto _ : state)
    {
        for (const Dot& rk : g_vDots)
            g_kScreen.m_pkScreen->DrawDot(rk.x, rk.y, kRadius, uiColor, rUDO_LINE_AA);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kDots);
}

void PixmanTriangles(benchmark::State& state)
{
    for (auto _ : state)
    {
        for (const std::vector<pixman_triangle_t>& rkFan : g_vFans)
            pixman_composite_triangles(PIXMAN_OP_OVER, g_kScreen.m_pkColor, g_kScreen.m_pkPeer, PIXMAN_a8, 0, 0, 0, 0, int(rkFan.size()),
                                       rkFan.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kDots);
}

} // namespace

int main(int argc, char** argv)
{
    SetUp();
    benchmark::RegisterBenchmark("dots/korvel", Dots)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("dots/pixman_triangles", PixmanTriangles)->Unit(benchmark::kMicrosecond);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter kReporter;
    benchmark::RunSpecifiedBenchmarks(&kReporter);
    const double fDots = kReporter.Time("dots", "korvel"), fPeer = kReporter.Time("dots", "pixman_triangles");
    if (fPeer > 0.0)
        std::printf("\n%u anti-aliased RGB565 dots, radius %.0f: korvel / pixman triangle fans = %.3f\n", kDots,
                    double(kRadius), fDots / fPeer);
    benchmark::Shutdown();
    g_kScreen.Stop();
    return 0;
}
