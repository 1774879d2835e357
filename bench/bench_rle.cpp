// Time of the run-length palette blit onto a whole 800x480 RGB565 screen, beside
// pixman's OVER of the same image unpacked to a8r8g8b8 onto r5g6b5 buffers.
//
// The image is laid out like a panel screen: a background of horizontal colour bands
// (one run a row), opaque buttons and translucent panels (runs of tens to hundreds of
// pixels) and anti-aliased text (literals of mixed entries, a third of the screen).
#include "bench/BenchSupport.h"
#include "rudo/raster/rUDO_RLEBlit.h"
#include "rudo/rUDO.h"
#include "rudo/rUDO_Bitmap.h"
#include "rudo/rUDO_Screen.h"

#include "platform/host/HostKernel.h"

#include "tests/support/RunLengthImage.h"

#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cstdint>
#include <cstdio>
#include <random>
#include <vector>

namespace
{
const unsigned kWidth = 800, kHeight = 480;

RunLengthImage::Bytes_t g_vBlock;
std::vector<uint32_t> g_vUnpacked; // premultiplied a8r8g8b8, as pixman reads it
rUDO_Bitmap* g_pkDst = nullptr;
pixman_image_t* g_pkPixmanSrc = nullptr;
pixman_image_t* g_pkPixmanDst = nullptr;
std::vector<uint16_t> g_vPixmanDst(kWidth * kHeight, 0x1234);

// Palette: 0-63 background bands and buttons (opaque), 64-127 panels (alpha 160),
// 128-255 text shades (alpha 0 to 255 in steps of 2).
std::vector<uint32_t> Palette()
{
    std::vector<uint32_t> v(256);
    for (uint32_t i = 0; i < 256; ++i)
    {
        const uint32_t uiColor = (i * 0x9E3779B1u) & 0x00FFFFFFu;
        const uint32_t uiAlpha = i < 64 ? 255 : i < 128 ? 160 : (i - 128) * 2 + 1;
        v[i] = (uiAlpha << 24) | uiColor;
    }
    return v;
}

std::vector<uint32_t> Indices()
{
    std::mt19937 kRandom(1);
    std::vector<uint32_t> v(kWidth * kHeight);
    for (unsigned y = 0; y < kHeight; ++y)
        for (unsigned x = 0; x < kWidth; ++x)
        {
            uint32_t uiIndex = (y / 16) % 32; // bands
            if (y % 120 >= 20 && y % 120 < 80 && x % 200 >= 20 && x % 200 < 180)
                uiIndex = 32 + (x / 200 + y / 120) % 32; // buttons
            if (y >= 300 && y < 420 && x >= 40 && x < 760)
                uiIndex = 64 + (y / 40) % 64; // a panel
            if (y % 120 >= 35 && y % 120 < 65 && x % 200 >= 40 && x % 200 < 160 && kRandom() % 3 != 0)
                uiIndex = 128 + kRandom() % 128; // text
            v[y * kWidth + x] = uiIndex;
        }
    return v;
}

void SetUp()
{
    const std::vector<uint32_t> vPalette = Palette();
    const std::vector<uint32_t> vIndices = Indices();
    std::mt19937 kRandom(2);
    g_vBlock = RunLengthImage::Block(8, kWidth, kHeight, vPalette, RunLengthImage::Encode(vIndices, 255, kRandom));
    for (uint32_t uiIndex : vIndices)
    {
        const uint32_t e = vPalette[uiIndex], a = e >> 24;
        auto Premultiply = [a](uint32_t c) { return (c * a + 127) / 255; };
        g_vUnpacked.push_back((a << 24) | (Premultiply((e >> 16) & 0xFF) << 16) |
                              (Premultiply((e >> 8) & 0xFF) << 8) | Premultiply(e & 0xFF));
    }
    g_pkPixmanSrc =
        BenchImage(PIXMAN_a8r8g8b8, reinterpret_cast<unsigned char*>(g_vUnpacked.data()), 4, kWidth, kHeight);
    g_pkPixmanDst =
        BenchImage(PIXMAN_r5g6b5, reinterpret_cast<unsigned char*>(g_vPixmanDst.data()), 2, kWidth, kHeight);
    rUDO* pkLibrary = rUDO::Init();
    rUDO_Screen* pkScreen = pkLibrary->CreateScreen(rUDO_BITMAP_RGB565, kWidth, kHeight, 1, nullptr, 0);
    g_pkDst = pkScreen->CreateBitmap(rUDO_BITMAP_RGB565, kWidth, kHeight, 0, nullptr);
    std::printf("run-length image: %zu bytes for %u pixels\n", g_vBlock.size(), kWidth * kHeight);
}

void RunLength(benchmark::State& rkState, unsigned int uiMode, unsigned char ubAlpha)
{
    for (auto _ : rkState)
    {
        rUDO_RLEBlit_RGB565(g_vBlock.data(), g_vBlock.size(), 8, uiMode, g_pkDst, kWidth, kHeight, 0, 0, 0, 0,
                            ubAlpha, 1, 1);
        benchmark::ClobberMemory();
    }
}

void BM_RunLength_Blit(benchmark::State& rkState)
{
    RunLength(rkState, 0, 255);
}
void BM_RunLength_BlitAlpha(benchmark::State& rkState)
{
    RunLength(rkState, rUDO_RLEBLIT_ALPHABLIT, 255);
}
void BM_RunLength_BlitAlpha_Global(benchmark::State& rkState)
{
    RunLength(rkState, rUDO_RLEBLIT_ALPHABLIT | rUDO_RLEBLIT_GLOBALALPHA, 128);
}
void BM_Pixman_Over(benchmark::State& rkState)
{
    for (auto _ : rkState)
    {
        pixman_image_composite32(PIXMAN_OP_OVER, g_pkPixmanSrc, nullptr, g_pkPixmanDst, 0, 0, 0, 0, 0, 0, kWidth,
                                 kHeight);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_RunLength_Blit)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RunLength_BlitAlpha)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RunLength_BlitAlpha_Global)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Pixman_Over)->Unit(benchmark::kMicrosecond);
}

int main(int argc, char** argv)
{
    HostHeap_Start(64u * 1024u * 1024u);
    SetUp();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
