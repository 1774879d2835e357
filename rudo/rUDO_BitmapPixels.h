#ifndef RUDO_BITMAPPIXELS_H
#define RUDO_BITMAPPIXELS_H

#include "comps/eC/code/eDBG_PerfCounter.h"
#include "rudo/rUDO_Bitmap.h"
#include "rudo/rUDO_DebugFont.h"

#include "comps/eC/code/eC_Memory.h"
#include "rudo/raster/loops_copy.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

// The whole-bitmap loops every pixel format shares; the pixel type (unsigned char,
// unsigned short or unsigned int) is the template argument. Pixels are moved with
// memcpy, so memory of any alignment is safe. Row y starts pitch × y bytes after the
// first pixel.

template <class Pixel>
inline Pixel rUDO_LoadPixel(const unsigned char* pubPixel)
{
    Pixel value;
    std::memcpy(&value, pubPixel, sizeof value);
    return value;
}

template <class Pixel>
inline void rUDO_StorePixel(unsigned char* pubPixel, Pixel value)
{
    std::memcpy(pubPixel, &value, sizeof value);
}

// Sets width pixels of each of height rows to the value; the bytes between a row's end
// and the next row stay as they are.
template <class Pixel>
void rUDO_FillPixelRows(void* pFirst, unsigned int uiPitch, unsigned int uiWidth, unsigned int uiHeight,
                        Pixel value)
{
    unsigned char* pubFirst = static_cast<unsigned char*>(pFirst);
    if (pubFirst == nullptr || uiWidth == 0 || uiHeight == 0)
        return;
    for (unsigned int x = 0; x < uiWidth; ++x)
        rUDO_StorePixel<Pixel>(pubFirst + size_t(x) * sizeof(Pixel), value);
    // The first row serves as the pattern of the others.
    size_t uiRowBytes = size_t(uiWidth) * sizeof(Pixel);
    for (unsigned int y = 1; y < uiHeight; ++y)
        std::memmove(pubFirst + size_t(y) * uiPitch, pubFirst, uiRowBytes);
}

// One plane of a rectangle walk: the current row's first pixel, the pitch and the bytes
// of a pixel. A plane without memory stays null and is never offset.
struct rUDO_PixelPlane
{
    unsigned char* m_pubRow;
    unsigned int m_uiPitch;
    unsigned int m_uiBytes;

    unsigned char* At(unsigned int uiX) const
    {
        return m_pubRow != nullptr ? m_pubRow + size_t(uiX) * m_uiBytes : nullptr;
    }
    void NextRow()
    {
        if (m_pubRow != nullptr)
            m_pubRow += m_uiPitch;
    }
};

// The plane of a bitmap's pixel memory from pixel (x, y) on, with pixels of the given
// bytes (which may be narrower than the bitmap's own, for masks read byte by byte).
inline rUDO_PixelPlane rUDO_PlaneAt(const rUDO_Bitmap* pkBitmap, unsigned int uiBytes, unsigned int uiX,
                                    unsigned int uiY)
{
    return {pkBitmap->PixelAt(uiX, uiY, uiBytes), pkBitmap->GetPitch(), uiBytes};
}

inline rUDO_PixelPlane rUDO_NoPlane()
{
    return {nullptr, 0, 0};
}

// The walk of every generic 1:1 drawing loop: rows from the top, pixels from the left,
// op called with the addresses of the pixel in the destination, source and alpha
// planes (null for a plane not used).
template <class Op>
void rUDO_WalkPixels(unsigned int uiWidth, unsigned int uiHeight, rUDO_PixelPlane kDst, rUDO_PixelPlane kSrc,
                     rUDO_PixelPlane kAlpha, Op op)
{
    for (unsigned int y = 0; y < uiHeight; ++y)
    {
        for (unsigned int x = 0; x < uiWidth; ++x)
            op(kDst.At(x), kSrc.At(x), kAlpha.At(x));
        kDst.NextRow();
        kSrc.NextRow();
        kAlpha.NextRow();
    }
}

// Copies height rows of the given bytes. The rows may lie in one bitmap and overlap:
// each row is moved, and the rows are taken from the bottom when the destination lies
// after the source, so every source row is read before it is overwritten.
inline void rUDO_MoveRows(unsigned char* pubDst, unsigned int uiDstPitch, const unsigned char* pubSrc,
                          unsigned int uiSrcPitch, size_t uiRowBytes, unsigned int uiHeight)
{
    if (uiHeight == 0 || uiRowBytes == 0)
        return;
    // Rows without a gap between them on both sides are one block, moved at once, or
    // copied in the pieces of the fastest copy when it lies apart from its source.
    if (uiDstPitch == uiRowBytes && uiSrcPitch == uiRowBytes)
    {
        const size_t uiBytes = uiRowBytes * uiHeight;
        if (NLoops::BlocksApart(pubDst, pubSrc, uiBytes))
            NLoops::CopyBlock(pubDst, pubSrc, uiBytes);
        else
            eC_Memmove(pubDst, pubSrc, uiBytes);
        return;
    }
    if (reinterpret_cast<uintptr_t>(pubDst) > reinterpret_cast<uintptr_t>(pubSrc))
    {
        for (unsigned int y = uiHeight; y-- > 0;)
            eC_Memmove(pubDst + size_t(y) * uiDstPitch, pubSrc + size_t(y) * uiSrcPitch, uiRowBytes);
        return;
    }
    for (unsigned int y = 0; y < uiHeight; ++y)
        eC_Memmove(pubDst + size_t(y) * uiDstPitch, pubSrc + size_t(y) * uiSrcPitch, uiRowBytes);
}

// True at the first pixel that lacks a bit of the mask: with the alpha bits as the mask,
// whether any pixel is not opaque. False for an empty bitmap.
template <class Pixel>
bool rUDO_AnyPixelWithout(const void* pFirst, unsigned int uiPitch, unsigned int uiWidth, unsigned int uiHeight,
                          Pixel mask)
{
    const unsigned char* pubRow = static_cast<const unsigned char*>(pFirst);
    if (pubRow == nullptr)
        return false;
    for (unsigned int y = 0; y < uiHeight; ++y, pubRow += uiPitch)
    {
        for (unsigned int x = 0; x < uiWidth; ++x)
        {
            if ((rUDO_LoadPixel<Pixel>(pubRow + size_t(x) * sizeof(Pixel)) & mask) != mask)
                return true;
        }
    }
    return false;
}

// Draws the debug-font glyph of a character at (x, y): every set glyph byte stores the
// value, an unset one leaves the pixel. Returns the glyph's width, 0 without a glyph.
// Only a glyph wholly inside the clip rectangle is drawn, by a test that also refuses
// one whose last column or row is the clip rectangle's last; one outside still returns
// its width, so that text moves on past it. A drawn glyph is timed on the counter.
template <class Pixel>
unsigned int rUDO_DrawDebugGlyph(const rUDO_Bitmap& rkBitmap, unsigned char ubCharacter, unsigned int uiX,
                                 unsigned int uiY, Pixel value, eDBG_PerfCounter* pkCounter)
{
    const unsigned char* pubGlyph = nullptr;
    unsigned int uiGlyphWidth = 0;
    unsigned int uiGlyphHeight = 0;
    if (!DebugFont_GetChar(ubCharacter, pubGlyph, uiGlyphWidth, uiGlyphHeight))
        return 0;

    int iX1 = rkBitmap.GetClipX1();
    int iY1 = rkBitmap.GetClipY1();
    int iX2 = rkBitmap.GetClipX2();
    int iY2 = rkBitmap.GetClipY2();
    bool bInside = !rkBitmap.IsClipEmpty() && rkBitmap.GetPixels() != nullptr && iX1 >= 0 && iY1 >= 0 && iX1 <= iX2 &&
                   iY1 <= iY2 && uiX >= unsigned(iX1) && uiY >= unsigned(iY1) &&
                   uint64_t(uiX) + uiGlyphWidth <= uint64_t(iX2) && uint64_t(uiY) + uiGlyphHeight <= uint64_t(iY2);
    if (!bInside)
        return uiGlyphWidth;

    eDBG_PerfScope kTime(pkCounter);
    for (unsigned int y = 0; y < uiGlyphHeight; ++y)
    {
        unsigned char* pubRow = rkBitmap.PixelAt(uiX, uiY + y, sizeof(Pixel));
        for (unsigned int x = 0; x < uiGlyphWidth; ++x)
        {
            if (pubGlyph[size_t(y) * uiGlyphWidth + x] != 0)
                rUDO_StorePixel<Pixel>(pubRow + size_t(x) * sizeof(Pixel), value);
        }
    }
    return uiGlyphWidth;
}

#endif
