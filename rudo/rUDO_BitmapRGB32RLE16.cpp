/*
 * Builds the 16-bit run-length bitmap by passing everything to rUDO_BitmapRLE.
 */
#include "rudo/rUDO_BitmapRGB32RLE16.h"

// The type tag selects how the block is read.
rUDO_BitmapRGB32RLE16::rUDO_BitmapRGB32RLE16(rUDO_Screen* pkScreen, unsigned int uiWidth, unsigned int uiHeight,
                                             unsigned char ubFlags, void* pBlock, size_t uiBlockSize)
    : rUDO_BitmapRLE(rUDO_BITMAP_RGB32RLE16, pkScreen, uiWidth, uiHeight, ubFlags, pBlock, uiBlockSize)
{
}
