// Run-length palette images of any bytes: wrapped as the image loader wraps a
// block from a file (8- or 16-bit codes, the block's true size), then drawn onto
// an RGB565 bitmap whole and from an offset, plain and by alpha with a global
// alpha; and the block handed straight to the run-length blit of every destination
// format, in the variant, scale and clip the mode and offset bytes choose. The
// image's block sits in a buffer of exactly its size.
#include "fuzz/FuzzSupport.h"

#include "rudo/rUDO.h"
#include "rudo/rUDO_Bitmap.h"
#include "rudo/rUDO_BitmapRLE.h"
#include "rudo/rUDO_Screen.h"
#include "rudo/raster/rUDO_RLEBlit.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pubData, size_t uiSize)
{
    FuzzStart();
    FuzzInput kInput(pubData, uiSize);
    const uint8_t ubMode = kInput.Byte();
    const uint8_t ubAlpha = kInput.Byte();
    const uint8_t ubOffset = kInput.Byte();
    const std::string kRest = kInput.Rest();
    std::vector<unsigned char> kBlock(kRest.begin(), kRest.end());

    static rUDO* s_pkLibrary = rUDO::Init();
    static rUDO_Screen* s_pkScreen = s_pkLibrary ? s_pkLibrary->CreateScreen(rUDO_BITMAP_RGB565, 16, 16, 1, nullptr, 0)
                                                 : nullptr;
    if (!s_pkScreen)
        return 0;

    unsigned int uiWidth = 0;
    unsigned int uiHeight = 0;
    if (!rUDO_BitmapRLE::ReadHeaderSize(kBlock.data(), kBlock.size(), uiWidth, uiHeight))
        return 0;
    static const unsigned int s_auiTypes[4] = {rUDO_BITMAP_ARGB32, rUDO_BITMAP_ARGB4444, rUDO_BITMAP_RGB32,
                                               rUDO_BITMAP_RGB565};
    static rUDO_Bitmap* s_apkTargets[4] = {};
    const rUDO_RLEBlit_t apfnBlits[4] = {rUDO_RLEBlit_ARGB32, rUDO_RLEBlit_ARGB4444, rUDO_RLEBlit_RGB32,
                                         rUDO_RLEBlit_RGB565};
    const unsigned int uiCodeBits = (ubMode & 1) ? 16 : 8;
    const unsigned int uiVariant = (ubMode >> 1) & 3;
    const unsigned short usScaleX = static_cast<unsigned short>(1 + ((ubMode >> 3) & 3));
    const unsigned short usScaleY = static_cast<unsigned short>(1 + ((ubMode >> 5) & 3));
    for (int i = 0; i < 4; ++i)
    {
        if (s_apkTargets[i] == nullptr)
            s_apkTargets[i] = s_pkScreen->CreateBitmap(s_auiTypes[i], 24, 20, 0, nullptr);
        rUDO_Bitmap* pkDst = s_apkTargets[i];
        if (pkDst == nullptr || apfnBlits[i] == nullptr)
            continue;
        pkDst->SetCliprect(ubOffset & 7, ubOffset >> 5, 23 - ((ubOffset >> 3) & 3), 19);
        apfnBlits[i](kBlock.data(), kBlock.size(), uiCodeBits, uiVariant, pkDst, uiWidth, uiHeight, 0, 0, -5, -3,
                     ubAlpha, usScaleX, usScaleY);
        apfnBlits[i](kBlock.data(), kBlock.size(), uiCodeBits, uiVariant, pkDst, uiWidth > 2 ? uiWidth - 2 : 1,
                     uiHeight > 1 ? uiHeight - 1 : 1, uiWidth > 2 ? 2 : 0, uiHeight > 1 ? 1 : 0, 3, 2, ubAlpha,
                     usScaleX, usScaleY);
    }

    const unsigned int uiType = (ubMode & 1) ? rUDO_BITMAP_RGB32RLE16 : rUDO_BITMAP_RGB32RLE8;
    rUDO_Bitmap* pkImage =
        s_pkScreen->CreateBoundedBitmap(uiType, uiWidth, uiHeight, 2, kBlock.data(), kBlock.size());
    if (!pkImage)
        return 0;
    rUDO_Bitmap* pkTarget = s_pkScreen->CreateBitmap(rUDO_BITMAP_RGB565, 24, 20, 0, nullptr);
    if (pkTarget)
    {
        const unsigned int uiSrcX = ubOffset & 15;
        const unsigned int uiSrcY = ubOffset >> 4;
        pkTarget->Blit(pkImage, uiWidth, uiHeight, 0, 0, 0, 0, 0, ubAlpha, 0);
        pkTarget->Blit(pkImage, 16, 16, uiSrcX, uiSrcY, -3, 2, 0, ubAlpha, 0);
        pkTarget->BlitAlpha(pkImage, nullptr, uiWidth, uiHeight, 0, 0, 1, 1, 0, ubAlpha);
        pkTarget->BlitAlpha(pkImage, nullptr, 24, 20, uiSrcX, uiSrcY, 0, -1, 0, 255);
        pkTarget->Release();
    }
    pkImage->Release();
    return 0;
}
