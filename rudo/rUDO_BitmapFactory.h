#ifndef RUDO_BITMAPFACTORY_H
#define RUDO_BITMAPFACTORY_H

class rUDO_Bitmap;
class rUDO_Screen;

// The one place where a bitmap class is chosen by its type ID. The screen's
// CreateBitmap (and so every screen buffer, texture level and image) comes here;
// a pixel format joins the library by adding its case to Create.
class rUDO_BitmapFactory
{
public:
    // Null for a type without a class, for a side of 0 or beyond rUDO_BITMAP_MAX_SIDE,
    // and for a bitmap that got no pixel memory.
    static rUDO_Bitmap* Create(rUDO_Screen* pkScreen, unsigned int uiType, unsigned int uiWidth,
                               unsigned int uiHeight, unsigned char ubFlags, void* pPixels);

    // A side of 1 to rUDO_BITMAP_MAX_SIDE pixels.
    static bool IsValidSize(unsigned int uiWidth, unsigned int uiHeight);
};

#endif
