// Times of the bitmap classes' own fills and blits on a whole 800x480 bitmap (render state
// 29 off: the bitmaps have no screen), each beside pixman's nearest operation on the same
// buffers, with a table of ratios after the usual output:
// - ARGB4444 fill and ARGB4444 blit at global alpha 128, beside pixman's OVER onto
//   a4r4g4b4 through a solid half-alpha mask (of a solid opaque colour, of the source);
// - RGB32 copy (flags 0, alpha 255), beside pixman's SRC from x8r8g8b8 to x8r8g8b8;
// - RGB32 and ARGB4444 alpha blits of RGB32 colour through an A8 alpha bitmap, beside
//   pixman's OVER of x8r8g8b8 through an a8 mask onto x8r8g8b8 and a4r4g4b4;
// - ARGB32 stretched bilinearly onto ARGB32 from a 400x240 source (up by 2, global alpha
//   255), beside pixman's SRC of a8r8g8b8 scaled by a transform with the bilinear filter.
#include "bench/BenchSupport.h"
#include "rudo/rUDO_BitmapA8.h"
#include "rudo/rUDO_BitmapARGB32.h"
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
const unsigned kHalfWidth = kWidth / 2, kHalfHeight = kHeight / 2;
rUDO_Bitmap* g_pkDstARGB32;
rUDO_Bitmap* g_pkSmallARGB32;
pixman_image_t* g_pkPixDst8888;
pixman_image_t* g_pkPixSmall8888; // scaled up by 2 onto the destination, filtered bilinearly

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
    g_pkOpaque = BenchSolid(opaque);
    g_pkHalfMask = BenchSolid(halfMask);

    unsigned char* pDstARGB32 = BenchAllocate(kPixels * 4, rng);
    unsigned char* pSmallARGB32 = BenchAllocate(kHalfWidth * kHalfHeight * 4, rng);
    g_pkDstARGB32 = new rUDO_BitmapARGB32(nullptr, kWidth, kHeight, 1, pDstARGB32);
    g_pkSmallARGB32 = new rUDO_BitmapARGB32(nullptr, kHalfWidth, kHalfHeight, 1, pSmallARGB32);
    g_pkPixDst8888 = BenchImage(PIXMAN_a8r8g8b8, pDstARGB32, 4, kWidth, kHeight);
    g_pkPixSmall8888 = BenchImage(PIXMAN_a8r8g8b8, pSmallARGB32, 4, kHalfWidth, kHalfHeight);
    pixman_transform_t scale;
    pixman_transform_init_scale(&scale, pixman_double_to_fixed(0.5), pixman_double_to_fixed(0.5));
    pixman_image_set_transform(g_pkPixSmall8888, &scale);
    pixman_image_set_filter(g_pkPixSmall8888, PIXMAN_FILTER_BILINEAR, nullptr, 0);
}

void Composite(pixman_op_t op, pixman_image_t* src, pixman_image_t* mask, pixman_image_t* dst)
{
    pixman_image_composite32(op, src, mask, dst, 0, 0, 0, 0, 0, 0, kWidth, kHeight);
}

typedef BenchGroup Group;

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
    {"stretch_bilinear_argb32_argb32",
     []
     {
         g_pkDstARGB32->StretchBlit(g_pkSmallARGB32, kHalfWidth, kHalfHeight, 0, 0, kWidth, kHeight, 0, 0,
                                    rUDO_BLIT_BILINEAR, 255, 0);
     },
     [] { Composite(PIXMAN_OP_SRC, g_pkPixSmall8888, nullptr, g_pkPixDst8888); }},
};

} // namespace

int main(int argc, char** argv)
{
    SetUp();
    char acTitle[64];
    std::snprintf(acTitle, sizeof(acTitle), "on %ux%u", kWidth, kHeight);
    return BenchRunGroups(argc, argv, kGroups, acTitle);
}
