// Time of one anti-aliased wide line (200 pixels long, 6 wide) drawn into an RGB565
// screen the way the GUI draws it (clipped path), next to pixman compositing the same
// quadrilateral OVER a solid colour into r5g6b5 (pixman_composite_trapezoids, the quad
// cut into trapezoids at its corners). A ratio follows the usual output.
#include "bench/BenchSupport.h"

#include <benchmark/benchmark.h>
#include <pixman.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace
{

const unsigned kWidth = 800, kHeight = 480;
const float kLength = 200.0f, kLineWidth = 6.0f;

// A steep line at fractional positions, well inside the screen.
const float kX1 = 350.3f, kY1 = 120.6f;
const float kAngle = 1.2f; // from the x axis, in radians
const float kX2 = kX1 + kLength * std::cos(kAngle), kY2 = kY1 + kLength * std::sin(kAngle);

BenchScreen g_kScreen;
std::vector<pixman_trapezoid_t> g_vTraps;

struct Point
{
    double x, y;
};

// The band's quadrilateral (end edges square to the line) as trapezoids between the y
// of its corners; pixman's pixel centres lie half a pixel further on than ours.
void MakeTrapezoids()
{
    const double dx = kX2 - kX1, dy = kY2 - kY1, len = std::sqrt(dx * dx + dy * dy);
    const double nx = -dy / len * kLineWidth / 2, ny = dx / len * kLineWidth / 2;
    const Point akQuad[4] = {{kX1 + nx + 0.5, kY1 + ny + 0.5},
                             {kX2 + nx + 0.5, kY2 + ny + 0.5},
                             {kX2 - nx + 0.5, kY2 - ny + 0.5},
                             {kX1 - nx + 0.5, kY1 - ny + 0.5}};
    std::vector<double> vY;
    for (const Point& rk : akQuad)
        vY.push_back(rk.y);
    std::sort(vY.begin(), vY.end());
    for (size_t i = 0; i + 1 < vY.size(); ++i)
    {
        if (vY[i + 1] <= vY[i])
            continue;
        const double fMid = (vY[i] + vY[i + 1]) / 2;
        std::vector<std::pair<double, int>> vEdges; // x at the slab's middle, edge
        for (int e = 0; e < 4; ++e)
        {
            const Point& a = akQuad[e];
            const Point& b = akQuad[(e + 1) % 4];
            if ((a.y <= fMid) != (b.y <= fMid))
                vEdges.push_back({a.x + (fMid - a.y) / (b.y - a.y) * (b.x - a.x), e});
        }
        if (vEdges.size() != 2)
            continue;
        std::sort(vEdges.begin(), vEdges.end());
        auto line = [&](int e) {
            const Point& a = akQuad[e];
            const Point& b = akQuad[(e + 1) % 4];
            pixman_line_fixed_t k;
            k.p1 = {pixman_double_to_fixed(a.x), pixman_double_to_fixed(a.y)};
            k.p2 = {pixman_double_to_fixed(b.x), pixman_double_to_fixed(b.y)};
            return k;
        };
        pixman_trapezoid_t kTrap;
        kTrap.top = pixman_double_to_fixed(vY[i]);
        kTrap.bottom = pixman_double_to_fixed(vY[i + 1]);
        kTrap.left = line(vEdges[0].second);
        kTrap.right = line(vEdges[1].second);
        g_vTraps.push_back(kTrap);
    }
}

void WideLine(benchmark::State& state)
{
    const unsigned int uiColor = g_kScreen.Color();
    for (auto _ : state)
    {
        g_kScreen.m_pkScreen->DrawLine(rUDO_Vector2(kX1, kY1), rUDO_Vector2(kX2, kY2), uiColor, rUDO_LINE_AA,
                                       kLineWidth, kLineWidth);
        benchmark::ClobberMemory();
    }
}

void PixmanTrapezoids(benchmark::State& state)
{
    for (auto _ : state)
    {
        pixman_composite_trapezoids(PIXMAN_OP_OVER, g_kScreen.m_pkColor, g_kScreen.m_pkPeer, PIXMAN_a8, 0, 0, 0, 0,
                                    int(g_vTraps.size()), g_vTraps.data());
        benchmark::ClobberMemory();
    }
}

} // namespace

int main(int argc, char** argv)
{
    g_kScreen.Start("bench_widelines", kWidth, kHeight);
    MakeTrapezoids();
    benchmark::RegisterBenchmark("wideline/korvel", WideLine)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("wideline/pixman_trapezoids", PixmanTrapezoids)->Unit(benchmark::kMicrosecond);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter kReporter;
    benchmark::RunSpecifiedBenchmarks(&kReporter);
    const double fOurs = kReporter.Time("wideline", "korvel"), fPeer = kReporter.Time("wideline", "pixman_trapezoids");
    if (fPeer > 0.0)
        std::printf("\nOne anti-aliased RGB565 line, 200 long and 6 wide: korvel / pixman trapezoids = %.2f\n",
                    fOurs / fPeer);
    benchmark::Shutdown();
    g_kScreen.Stop();
    return 0;
}
