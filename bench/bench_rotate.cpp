// Times of the rotated and the mask-painting blits of the templates (render state 29 off:
// the bitmaps have no screen) onto an 800x480 RGB565 bitmap, each beside pixman's
// transformed OVER on the same buffers, with a table of ratios after the usual output:
// - a 400x300 RGB565 image with an A8 alpha bitmap turned by 30 degrees about the
//   destination's centre, nearest and bilinear, beside OVER of r5g6b5 through an a8 mask,
//   both under the same rotation transform, into r5g6b5 over the rotated rectangle's
//   bounding box;
// - a 200x120 A8 mask scaled to the whole destination and painted in one colour, nearest
//   and bilinear, beside OVER of a solid colour through the a8 mask under a scale
//   transform.
#include "bench/BenchSupport.h"
#include "rudo/rUDO_BitmapA8.h"
#include "rudo/rUDO_BitmapRGB565.h"

#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>

namespace
{

const unsigned kWidth = 800, kHeight = 480;
const unsigned kImageW = 400, kImageH = 300;
const unsigned kMaskW = 200, kMaskH = 120;
const float kAngle = 0.5235988f; // 30 degrees
// The bounding box of the turned image about the destination's centre.
const int kBoxW = 497, kBoxH = 461;
const int kBoxX = (int(kWidth) - kBoxW) / 2, kBoxY = (int(kHeight) - kBoxH) / 2;

rUDO_Bitmap* g_pkDst;
rUDO_Bitmap* g_pkImage;
rUDO_Bitmap* g_pkImageAlpha;
rUDO_Bitmap* g_pkMask;
pixman_image_t* g_pkPixDst;
pixman_image_t* g_pkPixImage[2]; // nearest, bilinear
pixman_image_t* g_pkPixImageAlpha[2];
pixman_image_t* g_pkPixMask[2];
pixman_image_t* g_pkSolid;

// An image whose destination pixel (x, y) samples source point t(x, y), with the filter.
pixman_image_t* Transformed(pixman_format_code_t format, unsigned char* bits, unsigned bytes, unsigned w, unsigned h,
                            const pixman_f_transform& kInverse, bool bBilinear)
{
    pixman_image_t* pk = BenchImage(format, bits, bytes, w, h);
    pixman_transform_t kFixed;
    pixman_transform_from_pixman_f_transform(&kFixed, &kInverse);
    pixman_image_set_transform(pk, &kFixed);
    pixman_image_set_filter(pk, bBilinear ? PIXMAN_FILTER_BILINEAR : PIXMAN_FILTER_NEAREST, nullptr, 0);
    return pk;
}

void SetUp()
{
    std::mt19937 rng(1);
    unsigned char* pDst = BenchAllocate(kWidth * kHeight * 2, rng);
    unsigned char* pImage = BenchAllocate(kImageW * kImageH * 2, rng);
    unsigned char* pImageAlpha = BenchAllocate(kImageW * kImageH, rng);
    unsigned char* pMask = BenchAllocate(kMaskW * kMaskH, rng);
    g_pkDst = new rUDO_BitmapRGB565(nullptr, kWidth, kHeight, 1, pDst);
    g_pkImage = new rUDO_BitmapRGB565(nullptr, kImageW, kImageH, 1, pImage);
    g_pkImageAlpha = new rUDO_BitmapA8(nullptr, kImageW, kImageH, 1, pImageAlpha);
    g_pkMask = new rUDO_BitmapA8(nullptr, kMaskW, kMaskH, 1, pMask);
    g_pkPixDst = BenchImage(PIXMAN_r5g6b5, pDst, 2, kWidth, kHeight);

    // destination to image: about the destination's centre back by the angle, onto the
    // image's centre
    pixman_f_transform kRotate;
    pixman_f_transform_init_translate(&kRotate, -double(kWidth) / 2, -double(kHeight) / 2);
    pixman_f_transform_rotate(&kRotate, nullptr, std::cos(double(kAngle)), -std::sin(double(kAngle)));
    pixman_f_transform_translate(&kRotate, nullptr, double(kImageW) / 2, double(kImageH) / 2);
    pixman_f_transform kScale;
    pixman_f_transform_init_scale(&kScale, double(kMaskW) / kWidth, double(kMaskH) / kHeight);
    for (int i = 0; i < 2; ++i)
    {
        g_pkPixImage[i] = Transformed(PIXMAN_r5g6b5, pImage, 2, kImageW, kImageH, kRotate, i == 1);
        g_pkPixImageAlpha[i] = Transformed(PIXMAN_a8, pImageAlpha, 1, kImageW, kImageH, kRotate, i == 1);
        g_pkPixMask[i] = Transformed(PIXMAN_a8, pMask, 1, kMaskW, kMaskH, kScale, i == 1);
    }
    const pixman_color_t kColor = {0xC000, 0x4A00, 0x2100, 0xFFFF};
    g_pkSolid = BenchSolid(kColor);
}

void Rotate(unsigned uiFlags)
{
    g_pkDst->RotBlitAlpha(g_pkImage, g_pkImageAlpha, kImageW, kImageH, 0, 0, kWidth / 2.0f, kHeight / 2.0f, kAngle,
                          uiFlags, 1, 1, 0.5f, 0.5f, 255);
}

void PixRotate(int i)
{
    pixman_image_composite32(PIXMAN_OP_OVER, g_pkPixImage[i], g_pkPixImageAlpha[i], g_pkPixDst, kBoxX, kBoxY, kBoxX,
                             kBoxY, kBoxX, kBoxY, kBoxW, kBoxH);
}

void Paint(unsigned uiFlags)
{
    g_pkDst->StretchBlitColor(g_pkMask, kMaskW, kMaskH, 0, 0, kWidth, kHeight, 0, 0, 0xFFC04A21u, uiFlags, 255);
}

void PixPaint(int i)
{
    pixman_image_composite32(PIXMAN_OP_OVER, g_pkSolid, g_pkPixMask[i], g_pkPixDst, 0, 0, 0, 0, 0, 0, kWidth,
                             kHeight);
}

typedef BenchGroup Group;

const Group kGroups[] = {
    {"rotblitalpha_rgb565_a8_nearest", [] { Rotate(0); }, [] { PixRotate(0); }},
    {"rotblitalpha_rgb565_a8_bilinear", [] { Rotate(rUDO_BLIT_BILINEAR); }, [] { PixRotate(1); }},
    {"stretchblitcolor_a8_nearest", [] { Paint(0); }, [] { PixPaint(0); }},
    {"stretchblitcolor_a8_bilinear", [] { Paint(rUDO_BLIT_BILINEAR); }, [] { PixPaint(1); }},
};

} // namespace

int main(int argc, char** argv)
{
    SetUp();
    char acTitle[64];
    std::snprintf(acTitle, sizeof(acTitle), "on %ux%u RGB565", kWidth, kHeight);
    return BenchRunGroups(argc, argv, kGroups, acTitle);
}
