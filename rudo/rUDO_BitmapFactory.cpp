/*
 * Chooses and constructs the bitmap class for a type ID, after checking the size and, when the
 * caller gives one, the memory size. Both public Create overloads go through CreateChecked: the
 * first passes no size, the second a pointer to its own copy of the size. Each raw-format case
 * checks the memory with HoldsPixels before construction, and each run-length case reads and
 * checks the block's header with HoldsImage. A bitmap that ends up without pixel memory is
 * released, and null is returned instead.
 */
#include "rudo/rUDO_BitmapFactory.h"

#include "rudo/rUDO_BitmapA8.h"
#include "rudo/rUDO_BitmapARGB32.h"
#include "rudo/rUDO_BitmapARGB4444.h"
#include "rudo/rUDO_BitmapRGB32.h"
#include "rudo/rUDO_BitmapRGB32RLE16.h"
#include "rudo/rUDO_BitmapRGB32RLE8.h"
#include "rudo/rUDO_BitmapRGB565.h"

#include <cstdint>

namespace
{
// Given memory of a known size must hold every pixel at the pitch the bitmap will use.
bool HoldsPixels(const void* pPixels, const size_t* puiMemorySize, unsigned int uiWidth, unsigned int uiHeight,
                 unsigned int uiBytesPerPixel)
{
    // The product is formed in 64 bits, so width × height × bytes cannot wrap; e.g. 100 × 100 × 4
    // needs at least 40000 bytes. No memory, which the bitmap then allocates, or an unknown size
    // passes.
    return pPixels == nullptr || puiMemorySize == nullptr ||
           uint64_t(*puiMemorySize) >= uint64_t(uiWidth) * uiHeight * uiBytesPerPixel;
}

// The block of a run-length image must hold the header the wrapper reads, and the size
// given there is the bitmap's. A block of unknown size is never read.
bool HoldsImage(const void* pBlock, const size_t* puiBlockSize)
{
    if (puiBlockSize == nullptr)
        return false;
    const size_t uiBlockSize = *puiBlockSize;
    unsigned int uiWidth = 0;
    unsigned int uiHeight = 0;
    // The width and height read from the header are held to the same limits that CreateChecked
    // applies to the arguments of Create.
    return rUDO_BitmapRLE::ReadHeaderSize(pBlock, uiBlockSize, uiWidth, uiHeight) &&
           rUDO_BitmapFactory::IsValidSize(uiWidth, uiHeight);
}
}

bool rUDO_BitmapFactory::IsValidSize(unsigned int uiWidth, unsigned int uiHeight)
{
    return uiWidth != 0 && uiHeight != 0 && uiWidth <= rUDO_BITMAP_MAX_SIDE && uiHeight <= rUDO_BITMAP_MAX_SIDE;
}

rUDO_Bitmap* rUDO_BitmapFactory::Create(rUDO_Screen* pkScreen, unsigned int uiType, unsigned int uiWidth,
                                        unsigned int uiHeight, unsigned char ubFlags, void* pPixels)
{
    // Without a size, raw types skip the memory check and run-length types fail in HoldsImage.
    return CreateChecked(pkScreen, uiType, uiWidth, uiHeight, ubFlags, pPixels, nullptr);
}

rUDO_Bitmap* rUDO_BitmapFactory::Create(rUDO_Screen* pkScreen, unsigned int uiType, unsigned int uiWidth,
                                        unsigned int uiHeight, unsigned char ubFlags, void* pPixels,
                                        size_t uiMemorySize)
{
    // The size lives in this parameter, so its address stays valid for the whole call to
    // CreateChecked.
    return CreateChecked(pkScreen, uiType, uiWidth, uiHeight, ubFlags, pPixels, &uiMemorySize);
}

rUDO_Bitmap* rUDO_BitmapFactory::CreateChecked(rUDO_Screen* pkScreen, unsigned int uiType, unsigned int uiWidth,
                                               unsigned int uiHeight, unsigned char ubFlags, void* pPixels,
                                               const size_t* puiMemorySize)
{
    // Sizes come from image files: a bitmap must be small enough that its byte
    // offsets stay far inside 32 bits.
    if (!IsValidSize(uiWidth, uiHeight))
        return nullptr;

    rUDO_Bitmap* pkBitmap = nullptr;
    // Every case checks before allocating, so a refused request builds nothing and leaves pPixels
    // untouched.
    switch (uiType)
    {
    case rUDO_BITMAP_RGB32:
        if (!HoldsPixels(pPixels, puiMemorySize, uiWidth, uiHeight, 4))
            return nullptr;
        pkBitmap = new rUDO_BitmapRGB32(pkScreen, uiWidth, uiHeight, ubFlags, pPixels);
        break;
    case rUDO_BITMAP_RGB32RLE8:
        if (!HoldsImage(pPixels, puiMemorySize))
            return nullptr;
        // HoldsImage fails on a null size pointer, so it is not null here.
        pkBitmap = new rUDO_BitmapRGB32RLE8(pkScreen, uiWidth, uiHeight, ubFlags, pPixels, *puiMemorySize);
        break;
    case rUDO_BITMAP_RGB32RLE16:
        if (!HoldsImage(pPixels, puiMemorySize))
            return nullptr;
        pkBitmap = new rUDO_BitmapRGB32RLE16(pkScreen, uiWidth, uiHeight, ubFlags, pPixels, *puiMemorySize);
        break;
    case rUDO_BITMAP_ARGB32:
        if (!HoldsPixels(pPixels, puiMemorySize, uiWidth, uiHeight, 4))
            return nullptr;
        pkBitmap = new rUDO_BitmapARGB32(pkScreen, uiWidth, uiHeight, ubFlags, pPixels);
        break;
    case rUDO_BITMAP_A8:
        if (!HoldsPixels(pPixels, puiMemorySize, uiWidth, uiHeight, 1))
            return nullptr;
        pkBitmap = new rUDO_BitmapA8(pkScreen, uiWidth, uiHeight, ubFlags, pPixels);
        break;
    case rUDO_BITMAP_RGB565:
        if (!HoldsPixels(pPixels, puiMemorySize, uiWidth, uiHeight, 2))
            return nullptr;
        pkBitmap = new rUDO_BitmapRGB565(pkScreen, uiWidth, uiHeight, ubFlags, pPixels);
        break;
    case rUDO_BITMAP_ARGB4444:
        if (!HoldsPixels(pPixels, puiMemorySize, uiWidth, uiHeight, 2))
            return nullptr;
        pkBitmap = new rUDO_BitmapARGB4444(pkScreen, uiWidth, uiHeight, ubFlags, pPixels);
        break;
    default:
        // An unknown type ID returns null before anything is allocated.
        return nullptr;
    }

    // A constructor that got no pixel memory still yields an object; releasing it here means the
    // caller receives either a bitmap with pixels or null.
    if (pkBitmap != nullptr && pkBitmap->GetPixels() == nullptr)
    {
        pkBitmap->Release();
        pkBitmap = nullptr;
    }
    return pkBitmap;
}
