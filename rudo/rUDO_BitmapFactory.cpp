#include "rUDO_BitmapFactory.h"

#include "rUDO_BitmapA8.h"

bool rUDO_BitmapFactory::IsValidSize(unsigned int uiWidth, unsigned int uiHeight)
{
    return uiWidth != 0 && uiHeight != 0 && uiWidth <= rUDO_BITMAP_MAX_SIDE && uiHeight <= rUDO_BITMAP_MAX_SIDE;
}

rUDO_Bitmap* rUDO_BitmapFactory::Create(rUDO_Screen* pkScreen, unsigned int uiType, unsigned int uiWidth,
                                        unsigned int uiHeight, unsigned char ubFlags, void* pPixels)
{
    // Sizes come from image files: a bitmap must be small enough that its byte
    // offsets stay far inside 32 bits.
    if (!IsValidSize(uiWidth, uiHeight))
        return nullptr;

    rUDO_Bitmap* pkBitmap = nullptr;
    switch (uiType)
    {
    case rUDO_BITMAP_A8:
        pkBitmap = new rUDO_BitmapA8(pkScreen, uiWidth, uiHeight, ubFlags, pPixels);
        break;
    default:
        return nullptr;
    }

    if (pkBitmap != nullptr && pkBitmap->GetPixels() == nullptr)
    {
        pkBitmap->Release();
        pkBitmap = nullptr;
    }
    return pkBitmap;
}
