// Times of the bitmap classes' own fills and blits on a whole 800x480 bitmap (render state
// 29 off: the bitmaps have no screen), each beside pixman's nearest operation on the same
// buffers, with a table of ratios after the usual output:
// - ARGB4444 fill and ARGB4444 blit at global alpha 128, beside pixman's OVER onto
//   a4r4g4b4 through a solid half-alpha mask (of a solid opaque colour, of the source);
// - RGB32 copy (flags 0, alpha 255), beside pixman's SRC from x8r8g8b8 to x8r8g8b8;
// - RGB32 and ARGB4444 alpha blits of RGB32 colour through an A8 alpha bitmap, beside
//   pixman's OVER of x8r8g8b8 through an a8 mask onto x8r8g8b8 and a4r4g4b4.
#include "bench/BenchSupport.h"
#include "rudo/rUDO_BitmapA8.h"
#include "rudo/rUDO_BitmapARGB4444.h"
#include "rudo/rUDO_BitmapRGB32.h"

#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

namespace
{

const unsigned kWidth = 800, kHeight = 480;
const unsigned kPixels = kWidth * kHeight;
const unsigned char kHalf = 128;

// The bitmaps over the buffers, the same buffers as pixman images.
rUDO_Bitmap* g_pkDst4444;
rUDO_Bitmap* g_pkSrc4444;
rUDO_Bitmap* g_pkDstRGB32;
rUDO_Bitmap* g_pkSrcRGB32;
rUDO_Bitmap* g_pkAlphaA8;
pixman_image_t* g_pkPixDst4444;
pixman_image_t* g_pkPixSrc4444;
pixman_image_t* g_pkPixDstX888;
pixman_image_t* g_pkPixSrcX888;
pixman_image_t* g_pkPixAlphaA8;
pixman_image_t* g_pkOpaque;
pixman_image_t* g_pkHalfMask;

void SetUp()
{
    std::mt19937 rng(1);
    unsigned char* pDst4444 = BenchAllocate(kPixels * 2, rng);
    unsigned char* pSrc4444 = BenchAllocate(kPixels * 2, rng);
    unsigned char* pDstRGB32 = BenchAllocate(kPixels * 4, rng);
    unsigned char* pSrcRGB32 = BenchAllocate(kPixels * 4, rng);
    unsigned char* pAlphaA8 = BenchAllocate(kPixels, rng);
    g_pkDst4444 = new rUDO_BitmapARGB4444(nullptr, kWidth, kHeight, 1, pDst4444);
    g_pkSrc4444 = new rUDO_BitmapARGB4444(nullptr, kWidth, kHeight, 1, pSrc4444);
    g_pkDstRGB32 = new rUDO_BitmapRGB32(nullptr, kWidth, kHeight, 1, pDstRGB32);
    g_pkSrcRGB32 = new rUDO_BitmapRGB32(nullptr, kWidth, kHeight, 1, pSrcRGB32);
    g_pkAlphaA8 = new rUDO_BitmapA8(nullptr, kWidth, kHeight, 1, pAlphaA8);
    g_pkPixDst4444 = BenchImage(PIXMAN_a4r4g4b4, pDst4444, 2, kWidth, kHeight);
    g_pkPixSrc4444 = BenchImage(PIXMAN_a4r4g4b4, pSrc4444, 2, kWidth, kHeight);
    g_pkPixDstX888 = BenchImage(PIXMAN_x8r8g8b8, pDstRGB32, 4, kWidth, kHeight);
    g_pkPixSrcX888 = BenchImage(PIXMAN_x8r8g8b8, pSrcRGB32, 4, kWidth, kHeight);
    g_pkPixAlphaA8 = BenchImage(PIXMAN_a8, pAlphaA8, 1, kWidth, kHeight);
    const pixman_color_t opaque = {0xC000, 0x8000, 0x4000, 0xFFFF};
    const pixman_color_t halfMask = {0, 0, 0, 0x8000};
    g_pkOpaque = pixman_image_create_solid_fill(&opaque);
    g_pkHalfMask = pixman_image_create_solid_fill(&halfMask);
}

void Composite(pixman_op_t op, pixman_image_t* src, pixman_image_t* mask, pixman_image_t* dst)
{
    pixman_image_composite32(op, src, mask, dst, 0, 0, 0, 0, 0, 0, kWidth, kHeight);
}

struct Group
{
    const char* name;
    void (*own)();
    void (*pixman)();
};

const Group kGroups[] = {
    {"fill_argb4444_ag", [] { g_pkDst4444->FillRect(kWidth, kHeight, 0, 0, 0x80C08040u, 0); },
     [] { Composite(PIXMAN_OP_OVER, g_pkOpaque, g_pkHalfMask, g_pkPixDst4444); }},
    {"blit_argb4444_argb4444_ag",
     [] { g_pkDst4444->Blit(g_pkSrc4444, kWidth, kHeight, 0, 0, 0, 0, 0, kHalf, 0); },
     [] { Composite(PIXMAN_OP_OVER, g_pkPixSrc4444, g_pkHalfMask, g_pkPixDst4444); }},
    {"blit_rgb32_rgb32", [] { g_pkDstRGB32->Blit(g_pkSrcRGB32, kWidth, kHeight, 0, 0, 0, 0, 0, 255, 0); },
     [] { Composite(PIXMAN_OP_SRC, g_pkPixSrcX888, nullptr, g_pkPixDstX888); }},
    {"blitalpha_rgb32_rgb32_a8",
     [] { g_pkDstRGB32->BlitAlpha(g_pkSrcRGB32, g_pkAlphaA8, kWidth, kHeight, 0, 0, 0, 0, 0, 255); },
     [] { Composite(PIXMAN_OP_OVER, g_pkPixSrcX888, g_pkPixAlphaA8, g_pkPixDstX888); }},
    {"blitalpha_argb4444_rgb32_a8",
     [] { g_pkDst4444->BlitAlpha(g_pkSrcRGB32, g_pkAlphaA8, kWidth, kHeight, 0, 0, 0, 0, 0, 255); },
     [] { Composite(PIXMAN_OP_OVER, g_pkPixSrcX888, g_pkPixAlphaA8, g_pkPixDst4444); }},
};

void Run(benchmark::State& state, void (*work)())
{
    for (auto _ : state)
    {
        work();
        benchmark::ClobberMemory();
    }
}

void PrintRatios(const RatioReporter& reporter)
{
    std::printf("\nRatios on %ux%u (times in microseconds)\n", kWidth, kHeight);
    std::printf("%-28s %9s %9s %12s\n", "operation", "own", "pixman", "own/pixman");
    for (const Group& group : kGroups)
    {
        const double own = reporter.Time(group.name, "own");
        const double peer = reporter.Time(group.name, "pixman");
        if (own > 0.0 && peer > 0.0)
            std::printf("%-28s %9.1f %9.1f %12.2f\n", group.name, own, peer, own / peer);
    }
}

} // namespace

int main(int argc, char** argv)
{
    SetUp();
    for (const Group& group : kGroups)
    {
        const std::string name = group.name;
        benchmark::RegisterBenchmark((name + "/own").c_str(), Run, group.own)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark((name + "/pixman").c_str(), Run, group.pixman)->Unit(benchmark::kMicrosecond);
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
