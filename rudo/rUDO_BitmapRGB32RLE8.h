#ifndef RUDO_BITMAPRGB32RLE8_H
#define RUDO_BITMAPRGB32RLE8_H

#include "rudo/rUDO_BitmapRLE.h"

// The read-only bitmap over a run-length palette image of 8-bit code units.
class rUDO_BitmapRGB32RLE8 : public rUDO_BitmapRLE
{
public:
    // uiBlockSize: the bytes of the image block.
    rUDO_BitmapRGB32RLE8(rUDO_Screen* pkScreen, unsigned int uiWidth, unsigned int uiHeight, unsigned char ubFlags,
                         void* pBlock, size_t uiBlockSize);
};

#endif
