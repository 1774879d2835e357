// Times of the polygon fills on an 800x480 RGB565 screen: a 64-gon disc of radius 200,
// anti-aliased and flat, and a translucent 400x300 rectangle, next to pixman compositing
// the same outlines as triangles OVER a solid colour into r5g6b5
// (pixman_composite_triangles, an a8 mask for the anti-aliased disc, a1 for the flat
// fills). A table of ratios follows the usual output.
#include "bench/BenchSupport.h"

#include "platform/host/HostKernel.h"
#include "rudo/rUDO.h"
#include "rudo/rUDO_RenderState.h"
#include "rudo/rUDO_Screen.h"

#include <cmath>
#include <vector>

namespace
{

// Times the library's polygon fill on an 800x480 RGB565 screen against pixman compositing the same
// outlines as triangles, then prints a korvel/pixman time ratio for each group. SetUp must run
// before anything else: it starts the host heap, creates the screen, and builds the pixman
// destination and solid sources. It also builds the disc and rectangle outlines with their
// triangle fans, and checks that a disc fill really changes pixels. Polygon and Triangles are the
// timed bodies registered in main. Each draws repeatedly into its own destination without clearing
// it.
const unsigned kWidth = 800, kHeight = 480;

rUDO_Screen* g_pkScreen;
pixman_image_t* g_pkPeer;
pixman_image_t* g_pkOpaque;
pixman_image_t* g_pkHalf;
std::vector<rUDO_Coord2D> g_vDisc;
std::vector<pixman_triangle_t> g_vDiscTriangles;
std::vector<rUDO_Coord2D> g_vRect;
std::vector<pixman_triangle_t> g_vRectTriangles;

pixman_point_fixed_t Fixed(const rUDO_Coord2D& rk)
{
    return {pixman_double_to_fixed(rk.x), pixman_double_to_fixed(rk.y)};
}

// The outline as a fan of triangles from its first vertex (both outlines are convex).
std::vector<pixman_triangle_t> Fan(const std::vector<rUDO_Coord2D>& v)
{
    std::vector<pixman_triangle_t> vTriangles;
    // An outline of n vertices gives n-2 triangles: 62 for the disc and 2 for the rectangle.
    // Writing i + 1 < size rather than i < size - 1 means an empty outline yields no triangles
    // instead of underflowing the unsigned size.
    for (size_t i = 1; i + 1 < v.size(); ++i)
        vTriangles.push_back({Fixed(v[0]), Fixed(v[i]), Fixed(v[i + 1])});
    return vTriangles;
}

void SetUp()
{
    HostHeap_Start(64u * 1024u * 1024u);
    rUDO* pkLibrary = rUDO::Init();
    g_pkScreen = pkLibrary != nullptr ? pkLibrary->CreateScreen(rUDO_BITMAP_RGB565, kWidth, kHeight, 1, nullptr, 0)
                                      : nullptr;
    if (g_pkScreen == nullptr)
    {
        std::fprintf(stderr, "ERROR: bench_polygons: no screen\n");
        std::exit(1);
    }
    std::mt19937 kRandom(41);
    unsigned char* pubPeer = BenchAllocate(kWidth * kHeight * 2, kRandom);
    g_pkPeer = BenchImage(PIXMAN_r5g6b5, pubPeer, 2, kWidth, kHeight);
    // pixman colour channels are 16-bit. kHalf is kOpaque's colour premultiplied by alpha 0x8000,
    // so each channel is halved: 0xC000 becomes 0x6000, 0x8000 becomes 0x4000 and 0x4000 becomes
    // 0x2000.
    const pixman_color_t kOpaque = {0xC000, 0x8000, 0x4000, 0xFFFF};
    const pixman_color_t kHalf = {0x6000, 0x4000, 0x2000, 0x8000}; // premultiplied
    g_pkOpaque = BenchSolid(kOpaque);
    g_pkHalf = BenchSolid(kHalf);

    for (int i = 0; i < 64; ++i)
    {
        // Angle step 2π/64. The centre (400.3, 240.6) does not sit on whole pixel coordinates, and
        // the radius 200 keeps every vertex inside the 800x480 screen.
        const double a = 2.0 * 3.14159265358979 * i / 64.0;
        g_vDisc.push_back({float(400.3 + 200.0 * std::cos(a)), float(240.6 + 200.0 * std::sin(a))});
    }
    g_vDiscTriangles = Fan(g_vDisc);
    g_vRect = {{200, 90}, {600, 90}, {600, 390}, {200, 390}};
    g_vRectTriangles = Fan(g_vRect);

    // Times of fills that draw nothing would mean nothing.
    rUDO_Bitmap* pkTarget = g_pkScreen->GetActiveBitmap();
    g_pkScreen->Clear(0);
    g_pkScreen->DrawPolygon(g_vDisc.data(), 64, 0xFFFF, rUDO_LINE_AA);
    // After Clear(0), the centre pixel must be white. (400, 30) lies 210.6 above the centre,
    // outside the radius, so it must still be 0.
    if (pkTarget == nullptr || *reinterpret_cast<unsigned short*>(pkTarget->PixelAt(400, 240)) != 0xFFFF ||
        *reinterpret_cast<unsigned short*>(pkTarget->PixelAt(400, 30)) != 0)
    {
        std::fprintf(stderr, "ERROR: bench_polygons: the disc is not drawn\n");
        std::exit(1);
    }
}

void Polygon(benchmark::State& state, const std::vector<rUDO_Coord2D>* pv, unsigned int uiFlags, bool bHalf)
{
    rUDO_RenderState& rkStates = g_pkScreen->GetRenderState();
    // Alpha 128 is set on every call, but blending is switched on only when bHalf. That matches
    // the pixman side's alpha of 0x8000 for the rectangle case.
    rkStates.Set(rUDO_RenderState::rUDO_RS_ALPHA, 128u);
    rkStates.Set(rUDO_RenderState::rUDO_RS_BLENDING, bHalf);
    // These are the high bytes of kOpaque's channels, so both sides fill with the same colour.
    const unsigned int uiColor = g_pkScreen->ColorFromARGB(255, 0xC0, 0x80, 0x40);
    for (auto _ : state)
    {
        g_pkScreen->DrawPolygon(pv->data(), unsigned(pv->size()), uiColor, uiFlags);
        benchmark::ClobberMemory();
    }
}

void Triangles(benchmark::State& state, const std::vector<pixman_triangle_t>* pv, pixman_format_code_t eMask,
               bool bHalf)
{
    for (auto _ : state)
    {
        // An a8 mask keeps fractional edge coverage and a1 keeps hard edges. All offsets are zero
        // because the triangle coordinates are already destination pixels.
        pixman_composite_triangles(PIXMAN_OP_OVER, bHalf ? g_pkHalf : g_pkOpaque, g_pkPeer, eMask, 0, 0, 0, 0,
                                   int(pv->size()), pv->data());
        benchmark::ClobberMemory();
    }
}

} // namespace

int main(int argc, char** argv)
{
    SetUp();
    struct Row
    {
        const char* pcGroup;
        const char* pcText;
    };
    const Row akRows[] = {
        {"disc_aa", "64-gon disc, anti-aliased (a8 mask)"},
        {"disc_flat", "64-gon disc, flat (a1 mask)"},
        {"rect_alpha128", "400x300 rectangle at alpha 128, flat (a1 mask)"},
    };
    benchmark::RegisterBenchmark("disc_aa/korvel", Polygon, &g_vDisc, rUDO_LINE_AA, false)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("disc_aa/pixman", Triangles, &g_vDiscTriangles, PIXMAN_a8, false)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("disc_flat/korvel", Polygon, &g_vDisc, 0u, false)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("disc_flat/pixman", Triangles, &g_vDiscTriangles, PIXMAN_a1, false)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("rect_alpha128/korvel", Polygon, &g_vRect, rUDO_POLY_RENDERSTATE, true)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("rect_alpha128/pixman", Triangles, &g_vRectTriangles, PIXMAN_a1, true)
        ->Unit(benchmark::kMicrosecond);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter kReporter;
    benchmark::RunSpecifiedBenchmarks(&kReporter);
    std::printf("\n| RGB565 polygon | korvel / pixman triangles |\n|---|---|\n");
    for (const Row& rk : akRows)
    {
        // A row is printed only when a positive pixman time exists, which avoids dividing by zero.
        // A ratio above 1 means korvel took longer.
        const double fPeer = kReporter.Time(rk.pcGroup, "pixman");
        if (fPeer > 0.0)
            std::printf("| %s | %.2f |\n", rk.pcText, kReporter.Time(rk.pcGroup, "korvel") / fPeer);
    }
    // The pixman images and the screen are released only after the benchmarks have finished using
    // them.
    benchmark::Shutdown();
    pixman_image_unref(g_pkOpaque);
    pixman_image_unref(g_pkHalf);
    pixman_image_unref(g_pkPeer);
    g_pkScreen->Release();
    rUDO::Exit();
    return 0;
}
