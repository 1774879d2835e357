#ifndef RUDO_BITMAPFACTORY_H
#define RUDO_BITMAPFACTORY_H

#include <cstddef>

class rUDO_Bitmap;
class rUDO_Screen;

// The one place where a bitmap class is chosen by its type ID. The screen's
// CreateBitmap (and so every screen buffer, texture level and image) comes here;
// a pixel format joins the library by adding its case to Create.
class rUDO_BitmapFactory
{
public:
    // Null for a type without a class, for a side of 0 or beyond rUDO_BITMAP_MAX_SIDE,
    // and for a bitmap that got no pixel memory. When Create returns null, given
    // memory stays the caller's.
    // Over pixel memory of unknown size (or none: the bitmap then gets its own). A
    // run-length image (types 2 and 3) is read only within its block, so it is
    // refused here.
    static rUDO_Bitmap* Create(rUDO_Screen* pkScreen, unsigned int uiType, unsigned int uiWidth,
                               unsigned int uiHeight, unsigned char ubFlags, void* pPixels);
    // Over memory of uiMemorySize bytes at pPixels, 0 included: memory too small for
    // the pixels is refused, and a run-length image needs a header that fits the
    // block and gives a valid size.
    static rUDO_Bitmap* Create(rUDO_Screen* pkScreen, unsigned int uiType, unsigned int uiWidth,
                               unsigned int uiHeight, unsigned char ubFlags, void* pPixels,
                               size_t uiMemorySize);

    // A side of 1 to rUDO_BITMAP_MAX_SIDE pixels.
    static bool IsValidSize(unsigned int uiWidth, unsigned int uiHeight);

private:
    // puiMemorySize null: the size is not known.
    static rUDO_Bitmap* CreateChecked(rUDO_Screen* pkScreen, unsigned int uiType, unsigned int uiWidth,
                                      unsigned int uiHeight, unsigned char ubFlags, void* pPixels,
                                      const size_t* puiMemorySize);
};

#endif
