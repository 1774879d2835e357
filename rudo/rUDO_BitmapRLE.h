#ifndef RUDO_BITMAPRLE_H
#define RUDO_BITMAPRLE_H

#include "rudo/rUDO_Bitmap.h"

#include <cstddef>

// The read-only bitmap over a run-length palette image: the image block (the whole
// image file: header, palette and code stream) is its pixel memory, and blits whose
// destination knows the type decode it straight from there. Drawing into it does
// nothing. The block comes from a file, so its size is kept with it: the wrapper reads
// nothing beyond it, and what decodes the block asks GetBlockSize.
//
// The two wrappers, 8-bit and 16-bit code units, differ only in their type ID.
class rUDO_BitmapRLE : public rUDO_Bitmap
{
public:
    // The header fields the wrapper reads, little-endian, at their offsets in the block.
    enum
    {
        HEADER_OPAQUE = 10, // byte; 0: the palette holds entries that are not opaque
        HEADER_WIDTH = 16,  // unsigned 32-bit
        HEADER_HEIGHT = 20, // unsigned 32-bit
        HEADER_BYTES = 24   // a block shorter than this has no header to read
    };

    // The image size from the header of a block of the given size; false when the
    // block is null or too short to hold it.
    static bool ReadHeaderSize(const void* pBlock, size_t uiBlockSize, unsigned int& ruiWidth,
                               unsigned int& ruiHeight);

    ~rUDO_BitmapRLE() override;

    // The image block.
    void* Lock() override;
    void Unlock(unsigned int uiX1, unsigned int uiY1, unsigned int uiX2, unsigned int uiY2) override;

    void DrawLine(const rUDO_Vector2& kStart, const rUDO_Vector2& kEnd, unsigned int uiColor, unsigned int uiFlags,
                  float fStartWidth, float fEndWidth) override;
    void DrawPolygon(const rUDO_Coord2D* pkPoints, unsigned int uiCount, unsigned int uiColor,
                     unsigned int uiFlags) override;
    void FillRect(unsigned int uiWidth, unsigned int uiHeight, int iX, int iY, unsigned int uiColor,
                  unsigned int uiFlags) override;
    // Changes nothing, but is timed as every clear.
    void Clear(unsigned int uiColor) override;

    // Colour words as RGB32's.
    unsigned int ColorFromRGB(unsigned char ubR, unsigned char ubG, unsigned char ubB) const override;
    bool ColorToRGB(unsigned int uiColor, unsigned char& rubR, unsigned char& rubG,
                    unsigned char& rubB) const override;
    // True exactly when the header's opaque flag is 0; false without a header to read.
    bool HasAlpha() const override;

    // The bytes of the image block the wrapper was given.
    size_t GetBlockSize() const { return m_uiBlockSize; }

protected:
    // Width and height become the header's when it can be read; the clip rectangle
    // stays that of the arguments. Nothing is allocated: with creation flags 0 the block
    // (from eC_Malloc) is the bitmap's and is freed with it, with any other flags it
    // stays the caller's.
    rUDO_BitmapRLE(unsigned int uiType, rUDO_Screen* pkScreen, unsigned int uiWidth, unsigned int uiHeight,
                   unsigned char ubFlags, void* pBlock, size_t uiBlockSize);

private:
    size_t m_uiBlockSize;
};

#endif
