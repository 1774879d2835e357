// The clipping front ends of the stretch entries: cut the destination rectangle to the
// clip rectangle, derive the 16.16 positions and steps, call the entry.
#include "rudo/raster/neonloops.h"

#include "comps/eC/code/eC_Saturate.h"
#include "rudo/rUDO_Bitmap.h"

#include <cstddef>
#include <cstdint>

namespace
{

// What a front end hands to its loop.
struct Call
{
    // Address of the first destination pixel that lies inside the clip rectangle, computed by
    // Setup from the clipped x and y; the loop starts writing here.
    unsigned char* pDst;
    // width and height are the clipped pixel counts; fxU0 and fxV0 are the 16.16 source positions
    // of that first pixel, fxStepU and fxStepV the 16.16 source advance per destination pixel;
    // limitU and limitV are srcX + srcW and srcY + srcH.
    unsigned int width, height, fxU0, fxV0, fxStepU, fxStepV, limitU, limitV;
};

// One axis: the first destination pixel inside the clip rectangle, how many follow, and
// how many the clipping cut off before it. False when nothing is left.
bool ClipAxis(int dst, unsigned int dstSize, unsigned int clipSize, unsigned int& first, unsigned int& count,
              unsigned int& cut)
{
    // A start on or right of the clip edge cuts nothing here; a count that runs past the far edge
    // is trimmed below.
    if (dst >= 0)
    {
        first = static_cast<unsigned int>(dst);
        count = dstSize;
        cut = 0;
    }
    else
    {
        // A negative start loses -dst pixels: dst = -3 with dstSize 10 leaves count 7 and cut 3.
        // With dst = -12 the subtraction wraps, the signed view is negative and the axis is empty.
        count = dstSize + static_cast<unsigned int>(dst);
        if (static_cast<int32_t>(count) <= 0)
            return false;
        first = 0;
        // Negated in unsigned arithmetic so that dst = INT_MIN gives 0x80000000 instead of
        // overflowing a signed negation.
        cut = 0u - static_cast<unsigned int>(dst);
    }
    // in 64 bits: a requested size near 2^32 must not wrap past the clip rectangle
    if (uint64_t(first) + count > clipSize)
    {
        // Trim to the far edge: first 5, count 10, clipSize 12 gives count 7. A first at or past
        // clipSize wraps to a negative signed value and the axis is empty.
        count = clipSize - first;
        if (static_cast<int32_t>(count) <= 0)
            return false;
    }
    return true;
}

// Start and step of one axis, each operation in single precision (the build keeps
// them from being fused), each conversion saturating.
void Positions(unsigned int srcSize, unsigned int dstSize, unsigned int srcStart, unsigned int cut,
               unsigned int& fxStart, unsigned int& fxStep)
{
    // Source pixels per destination pixel: srcSize 100 over dstSize 200 gives 0.5, so fxStep is
    // 32768.
    const float ratio = static_cast<float>(srcSize) / static_cast<float>(dstSize);
    fxStep = eC_SaturateToUInt(ratio * 65536.0f);
    // srcStart is at most 0xFFFF, so srcStart * 65536 fits 32 bits. The cut pixels advance the
    // start as they would have unclipped: srcStart 10, cut 3, ratio 0.5 gives 655360 + 98304 =
    // 753664, source position 11.5.
    const float start = static_cast<float>(srcStart * 65536u) + (static_cast<float>(cut) * ratio) * 65536.0f;
    fxStart = eC_SaturateToUInt(start);
}

// Fills call for one front end or returns false when nothing is to be drawn: it rejects zero sizes
// first, then clips X, then Y, then derives the positions.
bool Setup(void* pDst, unsigned int dstPitch, unsigned int dstBytes, int dstX, int dstY, unsigned int dstW,
           unsigned int dstH, unsigned int srcW, unsigned int srcH, unsigned int srcX, unsigned int srcY,
           unsigned int clipW, unsigned int clipH, Call& call)
{
    // no source pixel to sample: the limits would name none of the rectangle's
    if (dstW == 0 || dstH == 0 || srcW == 0 || srcH == 0)
        return false;
    // x and y receive the first clipped pixel on each axis; cutU and cutV are the pixels lost
    // before it.
    unsigned int x, y, cutU, cutV;
    // If the X axis is empty the Y axis is never clipped, and Setup returns before y is read.
    if (!ClipAxis(dstX, dstW, clipW, x, call.width, cutU) || !ClipAxis(dstY, dstH, clipH, y, call.height, cutV))
        return false;
    // Only the low 16 bits count, which keeps srcX * 65536 in Positions inside 32 bits.
    srcX &= 0xFFFFu;
    srcY &= 0xFFFFu;
    // The positions use the unclipped dstW and dstH with the cut, not the clipped counts, so the
    // scale stays that of the whole requested rectangle.
    Positions(srcW, dstW, srcX, cutU, call.fxU0, call.fxStepU);
    Positions(srcH, dstH, srcY, cutV, call.fxV0, call.fxStepV);
    // Limits are one past the source rectangle's last column and row, counted from pixel (0, 0) of
    // pSrc.
    call.limitU = srcX + srcW;
    call.limitV = srcY + srcH;
    // dstBytes is the destination pixel size the FRONT macros pass, 2 or 4.
    call.pDst = rUDO_PixelAddress(pDst, dstPitch, x, y, dstBytes);
    return true;
}

// Kind A: no alpha.
void ClipA(neonloops_stretchblit_t entry, unsigned int dstBytes, void* pDst, const void* pSrc, unsigned int dstPitch,
           unsigned int srcPitch, int dstX, int dstY, unsigned int dstW, unsigned int dstH, unsigned int srcW,
           unsigned int srcH, unsigned int srcX, unsigned int srcY, unsigned int clipW, unsigned int clipH)
{
    // Setup runs before the null check, so a null entry costs the clipping and then draws nothing.
    Call c;
    if (!Setup(pDst, dstPitch, dstBytes, dstX, dstY, dstW, dstH, srcW, srcH, srcX, srcY, clipW, clipH, c) ||
        entry == nullptr)
        return;
    entry(c.pDst, pSrc, dstPitch, srcPitch, c.width, c.height, c.fxU0, c.fxV0, c.fxStepU, c.fxStepV, c.limitU,
          c.limitV);
}

// Kind B: a global alpha.
void ClipB(neonloops_stretchblit_ag_t entry, unsigned int dstBytes, void* pDst, const void* pSrc,
           unsigned int dstPitch, unsigned int srcPitch, int dstX, int dstY, unsigned int dstW, unsigned int dstH,
           unsigned int srcW, unsigned int srcH, unsigned int srcX, unsigned int srcY, unsigned int clipW,
           unsigned int clipH, unsigned int globalAlpha)
{
    // Same as ClipA with globalAlpha appended as the last argument of the entry.
    Call c;
    if (!Setup(pDst, dstPitch, dstBytes, dstX, dstY, dstW, dstH, srcW, srcH, srcX, srcY, clipW, clipH, c) ||
        entry == nullptr)
        return;
    entry(c.pDst, pSrc, dstPitch, srcPitch, c.width, c.height, c.fxU0, c.fxV0, c.fxStepU, c.fxStepV, c.limitU,
          c.limitV, globalAlpha);
}

// Kind C: an RGB565 plane with an A8 plane.
void ClipC(neonloops_stretchblitplane_ag_t entry, unsigned int dstBytes, void* pDst, const void* pSrc,
           const void* pAlpha, unsigned int dstPitch, unsigned int srcPitch, unsigned int alphaPitch, int dstX,
           int dstY, unsigned int dstW, unsigned int dstH, unsigned int srcW, unsigned int srcH, unsigned int srcX,
           unsigned int srcY, unsigned int clipW, unsigned int clipH, unsigned int globalAlpha)
{
    // pAlpha and alphaPitch go to the entry unchanged; the A8 plane is sampled at the same
    // positions as the RGB565 plane.
    Call c;
    if (!Setup(pDst, dstPitch, dstBytes, dstX, dstY, dstW, dstH, srcW, srcH, srcX, srcY, clipW, clipH, c) ||
        entry == nullptr)
        return;
    entry(c.pDst, pSrc, pAlpha, dstPitch, srcPitch, alphaPitch, c.width, c.height, c.fxU0, c.fxV0, c.fxStepU,
          c.fxStepV, c.limitU, c.limitV, globalAlpha);
}

// Kind D: a mask in a colour.
void ClipD(neonloops_stretchblitcolor_ag_t entry, unsigned int dstBytes, void* pDst, const void* pSrc,
           unsigned int dstPitch, unsigned int srcPitch, int dstX, int dstY, unsigned int dstW, unsigned int dstH,
           unsigned int srcW, unsigned int srcH, unsigned int srcX, unsigned int srcY, unsigned int clipW,
           unsigned int clipH, unsigned int color, unsigned int globalAlpha)
{
    // color and globalAlpha follow the limits, in the order of the stretchblitcolor_ag argument
    // list.
    Call c;
    if (!Setup(pDst, dstPitch, dstBytes, dstX, dstY, dstW, dstH, srcW, srcH, srcX, srcY, clipW, clipH, c) ||
        entry == nullptr)
        return;
    entry(c.pDst, pSrc, dstPitch, srcPitch, c.width, c.height, c.fxU0, c.fxV0, c.fxStepU, c.fxStepV, c.limitU,
          c.limitV, color, globalAlpha);
}

} // namespace

// The header undefines its own parameter macro, so the same parameter list is spelt out again here
// for the definitions.
#define CLIP_ARGS_A                                                                                                \
    void *pDst, const void *pSrc, unsigned int dstPitch, unsigned int srcPitch, int dstX, int dstY,                \
        unsigned int dstW, unsigned int dstH, unsigned int srcW, unsigned int srcH, unsigned int srcX,             \
        unsigned int srcY, unsigned int clipW, unsigned int clipH
// Forwards the parameters of CLIP_ARGS_A in the order ClipA, ClipB and ClipD expect after the
// entry and pixel size.
#define CLIP_PASS_A pDst, pSrc, dstPitch, srcPitch, dstX, dstY, dstW, dstH, srcW, srcH, srcX, srcY, clipW, clipH

// Each front end reads its table entry at call time, so it sees the value neonloops_init stored
// and not the null of static initialisation.
#define FRONT_A(name, bytes)                                                                                       \
    void neonloops_##name##_clip(CLIP_ARGS_A) { ClipA(neonloops_##name, bytes, CLIP_PASS_A); }
#define FRONT_B(name, bytes)                                                                                       \
    void neonloops_##name##_clip(CLIP_ARGS_A, unsigned int globalAlpha)                                            \
    {                                                                                                              \
        ClipB(neonloops_##name, bytes, CLIP_PASS_A, globalAlpha);                                                  \
    }
// Kind C has no shared parameter macro because pAlpha and alphaPitch sit between the source and
// the positions.
#define FRONT_C(name, bytes)                                                                                       \
    void neonloops_##name##_clip(void* pDst, const void* pSrc, const void* pAlpha, unsigned int dstPitch,          \
                                 unsigned int srcPitch, unsigned int alphaPitch, int dstX, int dstY,               \
                                 unsigned int dstW, unsigned int dstH, unsigned int srcW, unsigned int srcH,       \
                                 unsigned int srcX, unsigned int srcY, unsigned int clipW, unsigned int clipH,     \
                                 unsigned int globalAlpha)                                                         \
    {                                                                                                              \
        ClipC(neonloops_##name, bytes, pDst, pSrc, pAlpha, dstPitch, srcPitch, alphaPitch, dstX, dstY, dstW, dstH, \
              srcW, srcH, srcX, srcY, clipW, clipH, globalAlpha);                                                  \
    }
// color precedes globalAlpha, matching the front end declarations of kind D in the header.
#define FRONT_D(name, bytes)                                                                                       \
    void neonloops_##name##_clip(CLIP_ARGS_A, unsigned int color, unsigned int globalAlpha)                        \
    {                                                                                                              \
        ClipD(neonloops_##name, bytes, CLIP_PASS_A, color, globalAlpha);                                           \
    }

// The second argument is the destination format's pixel size: 2 where the name's first format is
// rgb565, 4 where it is argb32.
FRONT_A(stretchblit_nearest_rgb565_rgb565, 2)
FRONT_A(stretchblit_bilinear_rgb565_rgb565, 2)
FRONT_A(stretchblit_nearest_rgb565_argb32, 2)
FRONT_A(stretchblit_bilinear_rgb565_argb32, 2)
FRONT_A(stretchblit_nearest_argb32_argb32, 4)
FRONT_A(stretchblit_bilinear_argb32_argb32, 4)
FRONT_B(stretchblit_nearest_rgb565_rgb565_ag, 2)
FRONT_B(stretchblit_bilinear_rgb565_rgb565_ag, 2)
FRONT_B(stretchblit_nearest_rgb565_argb32_as_ag, 2)
FRONT_B(stretchblit_bilinear_rgb565_argb32_as_ag, 2)
FRONT_B(stretchblit_nearest_argb32_rgb565_ag, 4)
FRONT_B(stretchblit_bilinear_argb32_rgb565_ag, 4)
FRONT_B(stretchblit_nearest_argb32_argb32_as_ag, 4)
FRONT_B(stretchblit_bilinear_argb32_argb32_as_ag, 4)
FRONT_C(stretchblit_nearest_rgb565_rgb565a8_as_ag, 2)
FRONT_C(stretchblit_bilinear_rgb565_rgb565a8_as_ag, 2)
FRONT_D(stretchblitcolor_nearest_rgb565_a8_ag, 2)
FRONT_D(stretchblitcolor_bilinear_rgb565_a8_ag, 2)
FRONT_D(stretchblitcolor_nearest_argb32_a8_ag, 4)
FRONT_D(stretchblitcolor_bilinear_argb32_a8_ag, 4)
