/*
 * Shared helpers for the decoders. Size checks bound a header's claims before anything is
 * allocated, and row addressing serves locked 32-bit bitmaps. eImg_FileBytes supplies a file's
 * bytes from offset on: the constant data when the file has it (flag 2), else a heap copy (flag
 * 0). eImg_AttachPlanes builds the colour bitmap over those bytes and the alpha bitmap after it.
 * eImg_Guarded runs work under setjmp so that a longjmp to the same buffer ends it with false.
 */
#include "rudo/eimg/eImg_Header.h"

#include "comps/eC/code/eC_File.h"
#include "comps/eC/code/eC_Memory.h"
#include "rudo/eimg/eImg.h"
#include "rudo/rUDO_Bitmap.h"
#include "rudo/rUDO_Screen.h"

bool eImg_IsValidSize(uint64_t uiWidth, uint64_t uiHeight)
{
    // Both sides must be nonzero and at most rUDO_BITMAP_MAX_SIDE. They are taken as 64-bit so
    // that header words cannot wrap.
    return uiWidth != 0 && uiHeight != 0 && uiWidth <= rUDO_BITMAP_MAX_SIDE && uiHeight <= rUDO_BITMAP_MAX_SIDE;
}

bool eImg_PlanesFit(uint64_t uiOffset, uint64_t uiWidth, uint64_t uiHeight, uint64_t uiBytesPerPixel1,
                    uint64_t uiBytesPerPixel2, uint64_t uiFileSize)
{
    // Sides are bounded first, so the products stay far inside 64 bits.
    if (!eImg_IsValidSize(uiWidth, uiHeight) || uiBytesPerPixel1 > 8 || uiBytesPerPixel2 > 8)
        return false;
    // For example, offset 20 and 10 x 10 pixels at 2 + 1 bytes need 20 + 300 = 320 bytes, which
    // must not exceed the file size.
    return uiOffset + uiWidth * uiHeight * (uiBytesPerPixel1 + uiBytesPerPixel2) <= uiFileSize;
}

rUDO_Bitmap* eImg_CreatePlane(rUDO_Screen* pkScreen, unsigned int uiType, unsigned int uiWidth,
                              unsigned int uiHeight, unsigned char ubFlags, unsigned char* pubMemory,
                              size_t uiMemorySize)
{
    // A size of 0 would mean "not known" to the screen, which then checks nothing.
    if (pkScreen == nullptr || pubMemory == nullptr || uiMemorySize == 0)
        return nullptr;
    return pkScreen->CreateBoundedBitmap(uiType, uiWidth, uiHeight, ubFlags, pubMemory, uiMemorySize);
}

bool eImg_Holds(const rUDO_Bitmap* pkBitmap, unsigned int uiWidth, unsigned int uiHeight)
{
    // The pitch check guarantees each row holds width uint32_t pixels, as eImg_Row addresses them.
    return pkBitmap != nullptr && pkBitmap->GetWidth() >= uiWidth && pkBitmap->GetHeight() >= uiHeight &&
           pkBitmap->GetPitch() >= uint64_t(uiWidth) * 4;
}

uint32_t* eImg_Row(rUDO_Bitmap* pkBitmap, unsigned char* pubPixels, unsigned int y)
{
    return reinterpret_cast<uint32_t*>(pubPixels + size_t(y) * pkBitmap->GetPitch());
}

unsigned char* eImg_ReadRest(eC_File* pkFile, unsigned int uiOffset, size_t& ruiBytes)
{
    ruiBytes = 0;
    const unsigned int uiSize = pkFile->GetFilesize();
    if (uiSize <= uiOffset || !pkFile->Seek(uiOffset, eC_File::FS_SEEK_SET))
        return nullptr;
    // Positive, because the file must extend past the offset. ruiBytes is set only on success,
    // together with a buffer from eC_Malloc.
    const unsigned int uiBytes = uiSize - uiOffset;
    unsigned char* pubBytes = static_cast<unsigned char*>(eC_Malloc(uiBytes));
    if (pubBytes == nullptr)
        return nullptr;
    if (pkFile->Read8(pubBytes, uiBytes) != uiBytes)
    {
        eC_Free(pubBytes);
        return nullptr;
    }
    ruiBytes = uiBytes;
    return pubBytes;
}

unsigned char* eImg_FileBytes(eC_File* pkFile, unsigned int uiOffset, size_t& ruiBytes, unsigned char& rubFlags)
{
    const unsigned char* pubFile = static_cast<const unsigned char*>(pkFile->GetConstantData());
    if (pubFile == nullptr)
    {
        rubFlags = 0;
        return eImg_ReadRest(pkFile, uiOffset, ruiBytes);
    }
    // The bytes of constant file data are not copied. The flag keeps eImg_AttachPlanes from
    // freeing them when the colour plane fails.
    rubFlags = 2;
    const unsigned int uiSize = pkFile->GetFilesize();
    ruiBytes = uiSize > uiOffset ? uiSize - uiOffset : 0;
    // The bitmaps only read them: their type's blits never write into a source.
    return ruiBytes != 0 ? const_cast<unsigned char*>(pubFile) + uiOffset : nullptr;
}

bool eImg_AttachPlanes(rUDO_Screen* pkScreen, eImg_Bitmap* pkImage, unsigned int uiColorType,
                       unsigned int uiColorBytesPerPixel, unsigned int uiAlphaType, unsigned int uiWidth,
                       unsigned int uiHeight, unsigned char ubFlags, unsigned char* pubPlanes, size_t uiBytes)
{
    rUDO_Bitmap* pkColor = eImg_CreatePlane(pkScreen, uiColorType, uiWidth, uiHeight, ubFlags, pubPlanes, uiBytes);
    if (pkColor == nullptr)
    {
        // Only a heap copy (flag 0) is freed here; constant file data is left alone.
        if (ubFlags == 0)
            eC_Free(pubPlanes);
        return false;
    }
    pkColor->Lock();
    pkColor->Unlock(0, 0, uiWidth - 1, uiHeight - 1);
    rUDO_Bitmap* pkAlpha = nullptr;
    if (uiAlphaType != 0)
    {
        // The colour bitmap was made, so its plane lies within the bytes.
        const size_t uiColorBytes = size_t(uiWidth) * uiHeight * uiColorBytesPerPixel;
        // The alpha plane starts after width x height x bytes-per-pixel colour bytes; for example,
        // 100 x 50 RGB565 gives 10000. It is always created with flag 2 over the same buffer.
        pkAlpha = eImg_CreatePlane(pkScreen, uiAlphaType, uiWidth, uiHeight, 2, pubPlanes + uiColorBytes,
                                   uiBytes - uiColorBytes);
        if (pkAlpha == nullptr)
        {
            // The record is written only on full success, so it stays unchanged when the alpha
            // plane fails.
            pkColor->Release();
            return false;
        }
    }
    pkImage->m_pkColor = pkColor;
    pkImage->m_pkAlpha = pkAlpha;
    return true;
}

bool eImg_Guarded(void (*pfnWork)(void*), void* pvContext, jmp_buf& rkJump)
{
    // setjmp returns 0 on the direct call. A longjmp to rkJump from inside pfnWork returns here
    // again with nonzero, reporting failure, so any state the work needs afterwards belongs in
    // pvContext.
    if (setjmp(rkJump) != 0)
        return false;
    pfnWork(pvContext);
    return true;
}
