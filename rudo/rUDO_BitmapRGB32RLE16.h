#ifndef RUDO_BITMAPRGB32RLE16_H
#define RUDO_BITMAPRGB32RLE16_H

#include "rudo/rUDO_BitmapRLE.h"

// The read-only bitmap over a run-length palette image of 16-bit code units.
class rUDO_BitmapRGB32RLE16 : public rUDO_BitmapRLE
{
public:
    // uiBlockSize: the bytes of the image block.
    rUDO_BitmapRGB32RLE16(rUDO_Screen* pkScreen, unsigned int uiWidth, unsigned int uiHeight, unsigned char ubFlags,
                          void* pBlock, size_t uiBlockSize);
};

#endif
