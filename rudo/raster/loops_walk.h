#ifndef LOOPS_WALK_H
#define LOOPS_WALK_H

// The one walk every unscaled loop shares: rows top to bottom, pixels left to right,
// each pixel computed from the source pixel (and A8 value) at its column and, when the
// loop blends, from the destination pixel itself.
//
// A loop is a small operation type:
//   Op(k, globalAlpha)                 made once per call from the fill value or mask
//                                      colour (0 for a blit) and the global alpha (255
//                                      for a loop without _ag)
//   kDstBytes, kSrcBytes, kAlphaBytes  bytes a pixel in each plane (0: plane not used)
//   kBlock                             pixels of one vector step
//   Pixel(d, s, a)                     computes and writes one pixel at these addresses
//   Block(d, s, a)                     the same for kBlock pixels at once
//   kRowStep, Row(d, width)            optional: when kRowStep is true, Row writes a whole
//                                      row of pixels and takes the place of the steps
//   kRowCopy                           optional: when true, the operation copies its source
//                                      unchanged, and a row apart from its source row is
//                                      one CopyBlock (loops_copy.h), the fastest copy
// A vector step reads all its sources before it writes, which differs from the strict
// pixel order only when a destination row overlaps a source row; such rows are walked
// pixel by pixel, so the result is always that of the plain order.

#include "rudo/raster/loops_copy.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace NLoops
{

inline unsigned char* AsBytes(void* p)
{
    return static_cast<unsigned char*>(p);
}

inline const unsigned char* AsBytes(const void* p)
{
    return static_cast<const unsigned char*>(p);
}

// Pixels are read and written bytewise-safe: planes may start at any address.
inline uint32_t Load8(const unsigned char* p)
{
    return *p;
}

inline uint32_t Load16(const unsigned char* p)
{
    uint16_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

inline uint32_t Load32(const unsigned char* p)
{
    uint32_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

inline void Store8(unsigned char* p, uint32_t v)
{
    *p = static_cast<unsigned char>(v);
}

inline void Store16(unsigned char* p, uint32_t v)
{
    const uint16_t x = static_cast<uint16_t>(v);
    std::memcpy(p, &x, sizeof x);
}

inline void Store32(unsigned char* p, uint32_t v)
{
    std::memcpy(p, &v, sizeof v);
}

inline bool RowsOverlap(const unsigned char* a, size_t aBytes, const unsigned char* b,
                        size_t bBytes)
{
    const uintptr_t pa = reinterpret_cast<uintptr_t>(a);
    const uintptr_t pb = reinterpret_cast<uintptr_t>(b);
    return aBytes != 0 && bBytes != 0 && pa < pb + bBytes && pb < pa + aBytes;
}

// Address of pixel x of a plane; an unused plane (no bytes a pixel) stays untouched, so
// a null plane pointer never takes part in arithmetic.
template <unsigned kBytes, typename Byte_t>
inline Byte_t* PixelAt(Byte_t* p, uint32_t x)
{
    if constexpr (kBytes == 0)
        return p;
    else
        return p + size_t(x) * kBytes;
}

template <unsigned kBytes, typename Byte_t>
inline void NextRow(Byte_t*& p, uint32_t pitch)
{
    if constexpr (kBytes != 0)
        p += pitch;
    else
        (void)pitch;
}

template <class Op, class = void>
struct RowStep : std::false_type
{
};

template <class Op>
struct RowStep<Op, std::void_t<decltype(Op::kRowStep)>> : std::bool_constant<Op::kRowStep>
{
};

template <class Op, class = void>
struct RowCopy : std::false_type
{
};

template <class Op>
struct RowCopy<Op, std::void_t<decltype(Op::kRowCopy)>> : std::bool_constant<Op::kRowCopy>
{
};

template <class Op>
inline void WalkRows(unsigned char* pDst, const unsigned char* pSrc, const unsigned char* pAlpha,
                     uint32_t dstPitch, uint32_t srcPitch, uint32_t alphaPitch, uint32_t width,
                     uint32_t height, const Op& op)
{
    if (width == 0 || height == 0)
        return;
    // Planes whose rows follow each other without a gap are one long row: the strict
    // pixel order is the same, and the steps run without a break at each row's end.
    const uint64_t wide = width;
    if (height > 1 && dstPitch == wide * Op::kDstBytes && (Op::kSrcBytes == 0 || srcPitch == wide * Op::kSrcBytes) &&
        (Op::kAlphaBytes == 0 || alphaPitch == wide * Op::kAlphaBytes) && wide * height <= 0xFFFFFFFFu)
    {
        width *= height;
        height = 1;
    }
    if constexpr (RowStep<Op>::value)
    {
        for (;;)
        {
            op.Row(pDst, width);
            if (--height == 0)
                return;
            pDst += dstPitch;
        }
    }
    const size_t dstRow = size_t(width) * Op::kDstBytes;
    const size_t srcRow = size_t(width) * Op::kSrcBytes;
    const size_t alphaRow = size_t(width) * Op::kAlphaBytes;
    for (;;)
    {
        uint32_t x = 0;
        if constexpr (RowCopy<Op>::value)
        {
            if (!RowsOverlap(pDst, dstRow, pSrc, srcRow))
            {
                CopyBlock(pDst, pSrc, dstRow);
                x = width;
            }
        }
        if (width - x >= Op::kBlock && !RowsOverlap(pDst, dstRow, pSrc, srcRow) &&
            !RowsOverlap(pDst, dstRow, pAlpha, alphaRow))
        {
            // four vector steps a round: fewer loop branches, and the steps overlap
            for (; width - x >= 4 * Op::kBlock; x += 4 * Op::kBlock)
            {
                for (uint32_t k = x; k < x + 4 * Op::kBlock; k += Op::kBlock)
                {
                    op.Block(PixelAt<Op::kDstBytes>(pDst, k), PixelAt<Op::kSrcBytes>(pSrc, k),
                             PixelAt<Op::kAlphaBytes>(pAlpha, k));
                }
            }
            for (; width - x >= Op::kBlock; x += Op::kBlock)
            {
                op.Block(PixelAt<Op::kDstBytes>(pDst, x), PixelAt<Op::kSrcBytes>(pSrc, x),
                         PixelAt<Op::kAlphaBytes>(pAlpha, x));
            }
        }
        for (; x < width; ++x)
        {
            op.Pixel(PixelAt<Op::kDstBytes>(pDst, x), PixelAt<Op::kSrcBytes>(pSrc, x),
                     PixelAt<Op::kAlphaBytes>(pAlpha, x));
        }
        if (--height == 0)
            break;
        NextRow<Op::kDstBytes>(pDst, dstPitch);
        NextRow<Op::kSrcBytes>(pSrc, srcPitch);
        NextRow<Op::kAlphaBytes>(pAlpha, alphaPitch);
    }
}

// The loops of each kind of the loop table (neonloops.h): the same walk, with the planes
// and the operation's arguments the kind has.
template <class Op>
void RunFill(void* pDst, unsigned int dstPitch, unsigned int value, unsigned int width,
             unsigned int height)
{
    WalkRows(AsBytes(pDst), nullptr, nullptr, dstPitch, 0, 0, width, height, Op(value, 255));
}

template <class Op>
void RunFillAg(void* pDst, unsigned int dstPitch, unsigned int value, unsigned int width,
               unsigned int height, unsigned int globalAlpha)
{
    WalkRows(AsBytes(pDst), nullptr, nullptr, dstPitch, 0, 0, width, height,
             Op(value, globalAlpha));
}

template <class Op>
void RunBlit(void* pDst, const void* pSrc, unsigned int dstPitch, unsigned int srcPitch,
             unsigned int width, unsigned int height)
{
    WalkRows(AsBytes(pDst), AsBytes(pSrc), nullptr, dstPitch, srcPitch, 0, width, height,
             Op(0, 255));
}

template <class Op>
void RunBlitAg(void* pDst, const void* pSrc, unsigned int dstPitch, unsigned int srcPitch,
               unsigned int width, unsigned int height, unsigned int globalAlpha)
{
    WalkRows(AsBytes(pDst), AsBytes(pSrc), nullptr, dstPitch, srcPitch, 0, width, height,
             Op(0, globalAlpha));
}

template <class Op>
void RunBlitPlane(void* pDst, const void* pSrc, const void* pAlpha, unsigned int dstPitch,
                  unsigned int srcPitch, unsigned int alphaPitch, unsigned int width,
                  unsigned int height)
{
    WalkRows(AsBytes(pDst), AsBytes(pSrc), AsBytes(pAlpha), dstPitch, srcPitch, alphaPitch,
             width, height, Op(0, 255));
}

template <class Op>
void RunBlitPlaneAg(void* pDst, const void* pSrc, const void* pAlpha, unsigned int dstPitch,
                    unsigned int srcPitch, unsigned int alphaPitch, unsigned int width,
                    unsigned int height, unsigned int globalAlpha)
{
    WalkRows(AsBytes(pDst), AsBytes(pSrc), AsBytes(pAlpha), dstPitch, srcPitch, alphaPitch,
             width, height, Op(0, globalAlpha));
}

template <class Op>
void RunBlitColor(void* pDst, const void* pSrc, unsigned int dstPitch, unsigned int srcPitch,
                  unsigned int color, unsigned int width, unsigned int height)
{
    WalkRows(AsBytes(pDst), AsBytes(pSrc), nullptr, dstPitch, srcPitch, 0, width, height,
             Op(color, 255));
}

template <class Op>
void RunBlitColorAg(void* pDst, const void* pSrc, unsigned int dstPitch, unsigned int srcPitch,
                    unsigned int color, unsigned int width, unsigned int height,
                    unsigned int globalAlpha)
{
    WalkRows(AsBytes(pDst), AsBytes(pSrc), nullptr, dstPitch, srcPitch, 0, width, height,
             Op(color, globalAlpha));
}

} // namespace NLoops

#endif
