// Time of the run-length palette blit onto a whole 800x480 RGB565 screen, beside
// pixman's OVER of the same image unpacked to a8r8g8b8 onto r5g6b5 buffers, with a table
// of ratios after the usual output. At a global alpha below 255 the peer composites
// through a solid mask of that alpha, so that both sides weigh every pixel by its
// palette alpha scaled by the global one; the program checks before timing that the
// alpha blits and their peers draw the same picture from the same start. The plain
// blit draws every entry that is not wholly transparent opaque, so its picture differs
// from the peer's where entries are translucent; it blends them at full weight, the
// same work per pixel.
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

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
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
pixman_image_t* g_pkHalfMask = nullptr; // the global alpha 128 as a solid mask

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
    const pixman_color_t kHalfMask = {0, 0, 0, 0x8000};
    g_pkHalfMask = BenchSolid(kHalfMask);
    rUDO* pkLibrary = rUDO::Init();
    rUDO_Screen* pkScreen = pkLibrary->CreateScreen(rUDO_BITMAP_RGB565, kWidth, kHeight, 1, nullptr, 0);
    g_pkDst = pkScreen->CreateBitmap(rUDO_BITMAP_RGB565, kWidth, kHeight, 0, nullptr);
    std::printf("run-length image: %zu bytes for %u pixels\n", g_vBlock.size(), kWidth * kHeight);
}

void DrawRunLength(unsigned int uiMode, unsigned char ubAlpha)
{
    rUDO_RLEBlit_RGB565(g_vBlock.data(), g_vBlock.size(), 8, uiMode, g_pkDst, kWidth, kHeight, 0, 0, 0, 0, ubAlpha, 1,
                        1);
}

void PixmanOver(pixman_image_t* pkMask)
{
    pixman_image_composite32(PIXMAN_OP_OVER, g_pkPixmanSrc, pkMask, g_pkPixmanDst, 0, 0, 0, 0, 0, 0, kWidth,
                             kHeight);
}

const unsigned int kAlphaBlit = rUDO_RLEBLIT_ALPHABLIT, kGlobal = rUDO_RLEBLIT_ALPHABLIT | rUDO_RLEBLIT_GLOBALALPHA;

const BenchGroup kGroups[] = {
    {"Blit_255", [] { DrawRunLength(0, 255); }, [] { PixmanOver(nullptr); }},
    {"BlitAlpha_255", [] { DrawRunLength(kAlphaBlit, 255); }, [] { PixmanOver(nullptr); }},
    {"BlitAlpha_128", [] { DrawRunLength(kGlobal, 128); }, [] { PixmanOver(g_pkHalfMask); }},
};

// The alpha blits and their peers once each from the same screen; stops the program when
// their pictures differ by more than rounding. pixman's image stays over the same memory.
void CheckSamePictures()
{
    const size_t uiRow = size_t(kWidth) * 2;
    const std::vector<uint16_t> vStart = g_vPixmanDst;
    std::vector<uint16_t> vOwn(vStart.size());
    for (const BenchGroup* pkGroup : {&kGroups[1], &kGroups[2]})
    {
        for (unsigned y = 0; y < kHeight; ++y)
            std::memcpy(g_pkDst->PixelAt(0, y), vStart.data() + size_t(y) * kWidth, uiRow);
        pkGroup->own();
        for (unsigned y = 0; y < kHeight; ++y)
            std::memcpy(vOwn.data() + size_t(y) * kWidth, g_pkDst->PixelAt(0, y), uiRow);
        std::copy(vStart.begin(), vStart.end(), g_vPixmanDst.begin());
        pkGroup->pixman();
        BenchCheckSamePicture(pkGroup->name, reinterpret_cast<const unsigned char*>(vOwn.data()),
                              reinterpret_cast<const unsigned char*>(g_vPixmanDst.data()), vOwn.size(), 2);
    }
    std::copy(vStart.begin(), vStart.end(), g_vPixmanDst.begin());
}
}

int main(int argc, char** argv)
{
    HostHeap_Start(64u * 1024u * 1024u);
    SetUp();
    CheckSamePictures();
    char acTitle[64];
    std::snprintf(acTitle, sizeof(acTitle), "of the run-length image on %ux%u", kWidth, kHeight);
    return BenchRunGroups(argc, argv, kGroups, acTitle);
}
