// Times of the optimised pixel loops on a whole 800x480 screen, each beside memset or
// memcpy over the same destination bytes and, where one exists, beside pixman's nearest
// operation on the same buffers. A table of ratios follows the usual output.
//
// The A8 alpha planes and masks hold uniformly random values, so no run of fully
// transparent or fully opaque pixels lets a peer skip work.
#include "bench/BenchSupport.h"
#include "rudo/raster/neonloops.h"

#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace
{

const unsigned kWidth = 800, kHeight = 480;
const unsigned kPixels = kWidth * kHeight;

// Pixel memory, 64-byte aligned like a frame buffer, named after the formats of the
// loop list: the destinations, the sources (an rgb565a8 source is the RGB565 source with
// the A8 alpha plane, an rgb32 source the ARGB32 one) and the masks of the blitcolor loops.
unsigned char* g_pDst_a8;
unsigned char* g_pDst_rgb565;
unsigned char* g_pDst_argb32;
unsigned char* g_pSrc_a8;
unsigned char* g_pSrc_rgb565;
unsigned char* g_pSrc_argb32;
unsigned char*& g_pSrc_rgb565a8 = g_pSrc_rgb565;
unsigned char*& g_pSrc_rgb32 = g_pSrc_argb32;
unsigned char* g_pAlpha;
unsigned char* g_pMask;
unsigned char* g_pCopy; // source of the memcpy baseline

// Fill values and mask colours in each destination format.
const unsigned kValue_a8 = 0x80, kValue_rgb565 = 0x1234, kValue_argb32 = 0xFFC08040u;
const unsigned kColor_rgb565 = 0xFC08, kColor_argb32 = 0xFFC08040u;

pixman_image_t* g_pkDstA8;
pixman_image_t* g_pkDst565;
pixman_image_t* g_pkDst8888;
pixman_image_t* g_pkSrcA8;
pixman_image_t* g_pkSrc565;
pixman_image_t* g_pkSrc8888;
pixman_image_t* g_pkSrcX888; // the ARGB32 source read as RGB32
pixman_image_t* g_pkAlpha;
pixman_image_t* g_pkMask;
pixman_image_t* g_pkOpaque; // solid colours and a solid half-alpha mask
pixman_image_t* g_pkHalf;
pixman_image_t* g_pkHalfMask;

const unsigned kHalf = 128; // the global alpha of the _ag loops

void SetUp()
{
    std::mt19937 rng(1);
    g_pDst_a8 = BenchAllocate(kPixels, rng);
    g_pDst_rgb565 = BenchAllocate(kPixels * 2, rng);
    g_pDst_argb32 = BenchAllocate(kPixels * 4, rng);
    g_pSrc_a8 = BenchAllocate(kPixels, rng);
    g_pSrc_rgb565 = BenchAllocate(kPixels * 2, rng);
    g_pSrc_argb32 = BenchAllocate(kPixels * 4, rng);
    g_pAlpha = BenchAllocate(kPixels, rng);
    g_pMask = BenchAllocate(kPixels, rng);
    g_pCopy = BenchAllocate(kPixels * 4, rng);

    g_pkDstA8 = BenchImage(PIXMAN_a8, g_pDst_a8, 1, kWidth, kHeight);
    g_pkDst565 = BenchImage(PIXMAN_r5g6b5, g_pDst_rgb565, 2, kWidth, kHeight);
    g_pkDst8888 = BenchImage(PIXMAN_a8r8g8b8, g_pDst_argb32, 4, kWidth, kHeight);
    g_pkSrcA8 = BenchImage(PIXMAN_a8, g_pSrc_a8, 1, kWidth, kHeight);
    g_pkSrc565 = BenchImage(PIXMAN_r5g6b5, g_pSrc_rgb565, 2, kWidth, kHeight);
    g_pkSrc8888 = BenchImage(PIXMAN_a8r8g8b8, g_pSrc_argb32, 4, kWidth, kHeight);
    g_pkSrcX888 = BenchImage(PIXMAN_x8r8g8b8, g_pSrc_argb32, 4, kWidth, kHeight);
    g_pkAlpha = BenchImage(PIXMAN_a8, g_pAlpha, 1, kWidth, kHeight);
    g_pkMask = BenchImage(PIXMAN_a8, g_pMask, 1, kWidth, kHeight);
    const pixman_color_t opaque = {0xC000, 0x8000, 0x4000, 0xFFFF};
    const pixman_color_t half = {0x6000, 0x4000, 0x2000, 0x8000};
    const pixman_color_t halfMask = {0, 0, 0, 0x8000};
    g_pkOpaque = pixman_image_create_solid_fill(&opaque);
    g_pkHalf = pixman_image_create_solid_fill(&half);
    g_pkHalfMask = pixman_image_create_solid_fill(&halfMask);

    neonloops_init();
}

void Composite(pixman_op_t op, pixman_image_t* src, pixman_image_t* mask, pixman_image_t* dst)
{
    pixman_image_composite32(op, src, mask, dst, 0, 0, 0, 0, 0, 0, kWidth, kHeight);
}

uint32_t* Words(unsigned char* p)
{
    return reinterpret_cast<uint32_t*>(p);
}

// pixman's nearest operation to each loop, by the loop's name; a loop without one is
// timed beside its baseline alone.
struct Peer
{
    const char* name;
    void (*peer)();
};

const Peer kPeers[] = {
    {"fill_rgb565",
     [] { pixman_fill(Words(g_pDst_rgb565), kWidth * 2 / 4, 16, 0, 0, kWidth, kHeight, kValue_rgb565); }},
    {"fill_rgb565_ag", [] { Composite(PIXMAN_OP_OVER, g_pkHalf, nullptr, g_pkDst565); }},
    {"blit_rgb565_rgb565", [] { Composite(PIXMAN_OP_SRC, g_pkSrc565, nullptr, g_pkDst565); }},
    {"blit_rgb565_rgb565_ag", [] { Composite(PIXMAN_OP_OVER, g_pkSrc565, g_pkHalfMask, g_pkDst565); }},
    {"blit_rgb565_rgb565a8_as", [] { Composite(PIXMAN_OP_OVER, g_pkSrc565, g_pkAlpha, g_pkDst565); }},
    {"blit_rgb565_rgb565a8_as_ag", [] { Composite(PIXMAN_OP_OVER, g_pkSrc565, g_pkAlpha, g_pkDst565); }},
    {"blit_rgb565_argb32", [] { Composite(PIXMAN_OP_SRC, g_pkSrcX888, nullptr, g_pkDst565); }},
    {"blit_rgb565_argb32_as", [] { Composite(PIXMAN_OP_OVER, g_pkSrc8888, nullptr, g_pkDst565); }},
    {"blit_rgb565_argb32_ag", [] { Composite(PIXMAN_OP_OVER, g_pkSrcX888, g_pkHalfMask, g_pkDst565); }},
    {"blit_rgb565_argb32_as_ag", [] { Composite(PIXMAN_OP_OVER, g_pkSrc8888, g_pkHalfMask, g_pkDst565); }},
    {"blitcolor_rgb565_a8", [] { Composite(PIXMAN_OP_OVER, g_pkOpaque, g_pkMask, g_pkDst565); }},
    {"blitcolor_rgb565_a8_ag", [] { Composite(PIXMAN_OP_OVER, g_pkHalf, g_pkMask, g_pkDst565); }},
    {"fill_argb32",
     [] { pixman_fill(Words(g_pDst_argb32), kWidth, 32, 0, 0, kWidth, kHeight, kValue_argb32); }},
    {"fill_argb32_ag", [] { Composite(PIXMAN_OP_OVER, g_pkHalf, nullptr, g_pkDst8888); }},
    {"blit_argb32_argb32", [] { Composite(PIXMAN_OP_SRC, g_pkSrc8888, nullptr, g_pkDst8888); }},
    {"blit_argb32_argb32_as", [] { Composite(PIXMAN_OP_OVER, g_pkSrc8888, nullptr, g_pkDst8888); }},
    {"blit_argb32_argb32_as_ag", [] { Composite(PIXMAN_OP_OVER, g_pkSrc8888, g_pkHalfMask, g_pkDst8888); }},
    {"blit_argb32_rgb32_ag", [] { Composite(PIXMAN_OP_OVER, g_pkSrcX888, g_pkHalfMask, g_pkDst8888); }},
    {"blit_argb32_rgb565", [] { Composite(PIXMAN_OP_SRC, g_pkSrc565, nullptr, g_pkDst8888); }},
    {"blit_argb32_rgb565_ag", [] { Composite(PIXMAN_OP_OVER, g_pkSrc565, g_pkHalfMask, g_pkDst8888); }},
    {"blit_argb32_rgb565a8", [] { Composite(PIXMAN_OP_SRC, g_pkSrc565, g_pkAlpha, g_pkDst8888); }},
    {"blit_argb32_rgb565a8_as", [] { Composite(PIXMAN_OP_OVER, g_pkSrc565, g_pkAlpha, g_pkDst8888); }},
    {"blit_argb32_rgb565a8_as_ag", [] { Composite(PIXMAN_OP_OVER, g_pkSrc565, g_pkAlpha, g_pkDst8888); }},
    {"blitcolor_argb32_a8", [] { Composite(PIXMAN_OP_OVER, g_pkOpaque, g_pkMask, g_pkDst8888); }},
    {"blitcolor_argb32_a8_ag", [] { Composite(PIXMAN_OP_OVER, g_pkHalf, g_pkMask, g_pkDst8888); }},
    {"fill_a8", [] { pixman_fill(Words(g_pDst_a8), kWidth / 4, 8, 0, 0, kWidth, kHeight, kValue_a8); }},
    {"fill_a8_ag", [] { Composite(PIXMAN_OP_OVER, g_pkHalf, nullptr, g_pkDstA8); }},
    {"blit_a8_a8", [] { Composite(PIXMAN_OP_SRC, g_pkSrcA8, nullptr, g_pkDstA8); }},
};

void (*PeerOf(const char* name))()
{
    for (const Peer& p : kPeers)
    {
        if (std::strcmp(p.name, name) == 0)
            return p.peer;
    }
    return nullptr;
}

// One group per loop of the list: the loop on the whole screen, its baseline and its peer.
struct Group
{
    const char* name;
    unsigned dstBytes;   // bytes a destination pixel: the baseline moves kPixels of them
    bool fill;           // baseline memset, else memcpy
    unsigned char** dst; // destination of the baseline
    void (*loop)();
    void (*peer)(); // null: pixman has no counterpart
};

// The call of a loop on the whole screen, by its kind.
#define BENCH_fill(e, dst, src) [] { e(g_pDst_##dst, kWidth * neonloops_format_##dst.pixelBytes, kValue_##dst, kWidth, kHeight); }
#define BENCH_fill_ag(e, dst, src)                                                                                     \
    [] { e(g_pDst_##dst, kWidth * neonloops_format_##dst.pixelBytes, kValue_##dst, kWidth, kHeight, kHalf); }
#define BENCH_blit(e, dst, src)                                                                                        \
    []                                                                                                                 \
    {                                                                                                                  \
        e(g_pDst_##dst, g_pSrc_##src, kWidth * neonloops_format_##dst.pixelBytes,                                      \
          kWidth * neonloops_format_##src.pixelBytes, kWidth, kHeight);                                                \
    }
#define BENCH_blit_ag(e, dst, src)                                                                                     \
    []                                                                                                                 \
    {                                                                                                                  \
        e(g_pDst_##dst, g_pSrc_##src, kWidth * neonloops_format_##dst.pixelBytes,                                      \
          kWidth * neonloops_format_##src.pixelBytes, kWidth, kHeight, kHalf);                                         \
    }
#define BENCH_blitplane(e, dst, src)                                                                                   \
    []                                                                                                                 \
    {                                                                                                                  \
        e(g_pDst_##dst, g_pSrc_##src, g_pAlpha, kWidth * neonloops_format_##dst.pixelBytes,                            \
          kWidth * neonloops_format_##src.pixelBytes, kWidth, kWidth, kHeight);                                        \
    }
#define BENCH_blitplane_ag(e, dst, src)                                                                                \
    []                                                                                                                 \
    {                                                                                                                  \
        e(g_pDst_##dst, g_pSrc_##src, g_pAlpha, kWidth * neonloops_format_##dst.pixelBytes,                            \
          kWidth * neonloops_format_##src.pixelBytes, kWidth, kWidth, kHeight, kHalf);                                 \
    }
#define BENCH_blitcolor(e, dst, src)                                                                                   \
    [] { e(g_pDst_##dst, g_pMask, kWidth * neonloops_format_##dst.pixelBytes, kWidth, kColor_##dst, kWidth, kHeight); }
#define BENCH_blitcolor_ag(e, dst, src)                                                                                \
    []                                                                                                                 \
    {                                                                                                                  \
        e(g_pDst_##dst, g_pMask, kWidth * neonloops_format_##dst.pixelBytes, kWidth, kColor_##dst, kWidth, kHeight,    \
          kHalf);                                                                                                      \
    }
#define BENCH_IS_FILL_fill true
#define BENCH_IS_FILL_fill_ag true
#define BENCH_IS_FILL_blit false
#define BENCH_IS_FILL_blit_ag false
#define BENCH_IS_FILL_blitplane false
#define BENCH_IS_FILL_blitplane_ag false
#define BENCH_IS_FILL_blitcolor false
#define BENCH_IS_FILL_blitcolor_ag false

#define BENCH_GROUP(name, kind, dst, src, ...)                                                                         \
    {#name,          neonloops_format_##dst.pixelBytes, BENCH_IS_FILL_##kind, &g_pDst_##dst,                           \
     BENCH_##kind(neonloops_##name, dst, src), PeerOf(#name)},
#define BENCH_NO_GROUP(name, kind, dst, src)
const Group kGroups[] = {NEONLOOPS_LIST(BENCH_GROUP, BENCH_NO_GROUP)};

void Run(benchmark::State& state, void (*work)())
{
    for (auto _ : state)
    {
        work();
        benchmark::ClobberMemory();
    }
}

void RunBaseline(benchmark::State& state, const Group* group)
{
    const size_t bytes = size_t(kPixels) * group->dstBytes;
    for (auto _ : state)
    {
        if (group->fill)
            std::memset(*group->dst, 0x5A, bytes);
        else
            std::memcpy(*group->dst, g_pCopy, bytes);
        benchmark::ClobberMemory();
    }
}

void PrintRatios(const RatioReporter& reporter)
{
    std::printf("\nRatios on %ux%u (times in microseconds)\n", kWidth, kHeight);
    std::printf("%-28s %9s %9s %9s %12s %12s\n", "loop", "loop", "baseline", "pixman", "loop/base",
                "loop/pixman");
    for (const Group& group : kGroups)
    {
        const double loop = reporter.Time(group.name, "loop");
        const double base = reporter.Time(group.name, group.fill ? "memset" : "memcpy");
        const double peer = reporter.Time(group.name, "pixman");
        if (loop == 0.0)
            continue;
        char baseRatio[32] = "-", peerRatio[32] = "-", peerTime[32] = "-";
        if (base > 0.0)
            std::snprintf(baseRatio, sizeof baseRatio, "%.2f (%s)", loop / base,
                          group.fill ? "set" : "cpy");
        if (peer > 0.0)
        {
            std::snprintf(peerRatio, sizeof peerRatio, "%.2f", loop / peer);
            std::snprintf(peerTime, sizeof peerTime, "%.1f", peer);
        }
        std::printf("%-28s %9.1f %9.1f %9s %12s %12s\n", group.name, loop, base, peerTime,
                    baseRatio, peerRatio);
    }
}

} // namespace

int main(int argc, char** argv)
{
    SetUp();
    for (const Group& group : kGroups)
    {
        const std::string name = group.name;
        benchmark::RegisterBenchmark((name + "/loop").c_str(), Run, group.loop)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark((name + (group.fill ? "/memset" : "/memcpy")).c_str(),
                                     RunBaseline, &group)
            ->Unit(benchmark::kMicrosecond);
        if (group.peer != nullptr)
            benchmark::RegisterBenchmark((name + "/pixman").c_str(), Run, group.peer)
                ->Unit(benchmark::kMicrosecond);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    PrintRatios(reporter);
    benchmark::Shutdown();
    return 0;
}
