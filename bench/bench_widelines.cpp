// Time of one anti-aliased wide line (200 pixels long, 6 wide) drawn into an RGB565
// screen the way the GUI draws it (clipped path), next to pixman compositing the same
// quadrilateral OVER a solid colour into r5g6b5 (pixman_composite_trapezoids, the quad
// cut into trapezoids at its corners). A ratio follows the usual output.
#include "platform/host/HostKernel.h"
#include "rudo/rUDO.h"
#include "rudo/rUDO_Screen.h"

#include <benchmark/benchmark.h>
#include <pixman.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace
{

const unsigned kWidth = 800, kHeight = 480;
const float kLength = 200.0f, kLineWidth = 6.0f;

// A steep line at fractional positions, well inside the screen.
const float kX1 = 350.3f, kY1 = 120.6f;
const float kAngle = 1.2f; // from the x axis, in radians
const float kX2 = kX1 + kLength * std::cos(kAngle), kY2 = kY1 + kLength * std::sin(kAngle);

rUDO_Screen* g_pkScreen;
unsigned short* g_pusPeer;
pixman_image_t* g_pkPeer;
pixman_image_t* g_pkColor;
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

void SetUp()
{
    HostHeap_Start(64u * 1024u * 1024u);
    rUDO* pkLibrary = rUDO::Init();
    g_pkScreen = pkLibrary != nullptr ? pkLibrary->CreateScreen(rUDO_BITMAP_RGB565, kWidth, kHeight, 1, nullptr, 0)
                                      : nullptr;
    g_pusPeer = static_cast<unsigned short*>(std::aligned_alloc(64, kWidth * kHeight * 2));
    if (g_pkScreen == nullptr || g_pusPeer == nullptr)
    {
        std::fprintf(stderr, "ERROR: bench_widelines: no screen\n");
        std::exit(1);
    }
    g_pkScreen->Clear(0);
    std::fill(g_pusPeer, g_pusPeer + kWidth * kHeight, 0);
    g_pkPeer = pixman_image_create_bits(PIXMAN_r5g6b5, kWidth, kHeight, reinterpret_cast<uint32_t*>(g_pusPeer),
                                        int(kWidth * 2));
    const pixman_color_t kColor = {0xC000, 0x8000, 0x4000, 0xFFFF};
    g_pkColor = pixman_image_create_solid_fill(&kColor);
    MakeTrapezoids();
}

void WideLine(benchmark::State& state)
{
    const unsigned int uiColor = g_pkScreen->ColorFromARGB(255, 0xC0, 0x80, 0x40);
    for (auto _ : state)
    {
        g_pkScreen->DrawLine(rUDO_Vector2(kX1, kY1), rUDO_Vector2(kX2, kY2), uiColor, rUDO_LINE_AA, kLineWidth,
                             kLineWidth);
        benchmark::ClobberMemory();
    }
}

void PixmanTrapezoids(benchmark::State& state)
{
    for (auto _ : state)
    {
        pixman_composite_trapezoids(PIXMAN_OP_OVER, g_pkColor, g_pkPeer, PIXMAN_a8, 0, 0, 0, 0, int(g_vTraps.size()),
                                    g_vTraps.data());
        benchmark::ClobberMemory();
    }
}

// Keeps the median (or the only) time of each benchmark for the ratio.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
        {
            const bool bMedian = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.run_type == Run::RT_Iteration || bMedian)
                (run.run_name.function_name == "wideline/korvel" ? m_fOurs : m_fPeer) = run.GetAdjustedRealTime();
        }
    }
    double m_fOurs = 0.0;
    double m_fPeer = 0.0;
};

} // namespace

int main(int argc, char** argv)
{
    SetUp();
    benchmark::RegisterBenchmark("wideline/korvel", WideLine)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("wideline/pixman_trapezoids", PixmanTrapezoids)->Unit(benchmark::kMicrosecond);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter kReporter;
    benchmark::RunSpecifiedBenchmarks(&kReporter);
    if (kReporter.m_fPeer > 0.0)
        std::printf("\nOne anti-aliased RGB565 line, 200 long and 6 wide: korvel / pixman trapezoids = %.2f\n",
                    kReporter.m_fOurs / kReporter.m_fPeer);
    benchmark::Shutdown();
    pixman_image_unref(g_pkColor);
    pixman_image_unref(g_pkPeer);
    g_pkScreen->Release();
    rUDO::Exit();
    std::free(g_pusPeer);
    return 0;
}
