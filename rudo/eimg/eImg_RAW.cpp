/*
 * Reads the library's RAW image header and attaches its pixel planes as bitmaps instead of
 * decoding them. Init checks the 20-byte header and that the planes fit in the file, and stores
 * the fields in a namespace-scope record. The getters and AttachColorsAndAlphaMaskToBitmap read
 * that record, so they describe whichever file most recently passed the magic check in any
 * eImg_RAW's Init. The attach gets the bytes after the header from eImg_FileBytes and hands them
 * to eImg_AttachPlanes, which makes the colour bitmap and the optional alpha bitmap.
 */
#include "rudo/eimg/eImg_RAW.h"

#include "comps/eC/code/eC_File.h"
#include "comps/eC/code/eC_Memory.h"
#include "rudo/eimg/eImg.h"
#include "rudo/eimg/eImg_Header.h"
#include "rudo/rUDO_Bitmap.h"

namespace
{
// Header fields after the magic, each a little-endian 32-bit word, at offsets 4, 8, 12 and 16.
struct RAWImageInfo_t
{
    uint32_t uiWidth;
    uint32_t uiHeight;
    uint32_t uiColorFormat;
    uint32_t uiAlphaFormat;
};

const unsigned int kHeaderBytes = 20;
const uint32_t kMagic = 0x20574152; // "RAW "

// One record shared by all instances.
RAWImageInfo_t g_CurrentRAWImageInfo;

// The framework's image types of the planes and the bitmap types they are laid out
// as; 0 for a format without a bitmap type.
unsigned int BitmapTypeOf(uint32_t uiFormat)
{
    // An alpha format that has no type here means the file has no alpha plane.
    switch (uiFormat)
    {
    case 0x1000000: // IMAGE_TYPE_A8
        return rUDO_BITMAP_A8;
    case 0x2000000: // IMAGE_TYPE_RGB565
        return rUDO_BITMAP_RGB565;
    case 0x2000003: // IMAGE_TYPE_ARGB4444
        return rUDO_BITMAP_ARGB4444;
    case 0x4000003: // IMAGE_TYPE_BGRA8888
        return rUDO_BITMAP_ARGB32;
    case 0x4000004: // IMAGE_TYPE_RGB32
        return rUDO_BITMAP_RGB32;
    default:
        return 0;
    }
}

// The top byte of an image type is its number of bytes per pixel.
unsigned int BytesPerPixel(uint32_t uiFormat)
{
    // E.g. 0x2000000 (RGB565) gives 2 and 0x4000003 (BGRA8888) gives 4.
    return uiFormat >> 24;
}
}

bool eImg_RAW::Init(eC_File* pkFile)
{
    m_pkFile = pkFile;
    unsigned char aubHeader[kHeaderBytes];
    // The header is read from the start of the file, wherever the file was left.
    if (pkFile == nullptr || !pkFile->Seek(0, eC_File::FS_SEEK_SET) ||
        pkFile->Read8(aubHeader, kHeaderBytes) != kHeaderBytes || eImg_LE32(aubHeader) != kMagic)
        return false;
    g_CurrentRAWImageInfo.uiWidth = eImg_LE32(aubHeader + 4);
    g_CurrentRAWImageInfo.uiHeight = eImg_LE32(aubHeader + 8);
    g_CurrentRAWImageInfo.uiColorFormat = eImg_LE32(aubHeader + 12);
    g_CurrentRAWImageInfo.uiAlphaFormat = eImg_LE32(aubHeader + 16);
    // A colour format without a bitmap type is refused only by the attach.
    const bool bAlpha = BitmapTypeOf(g_CurrentRAWImageInfo.uiAlphaFormat) != 0;
    const unsigned int uiColorBytes =
        BitmapTypeOf(g_CurrentRAWImageInfo.uiColorFormat) != 0 ? BytesPerPixel(g_CurrentRAWImageInfo.uiColorFormat) : 0;
    // E.g. 100 by 50 in RGB565 with an A8 plane needs 20 + 10000 + 5000 = 15020 bytes of file.
    return eImg_PlanesFit(kHeaderBytes, g_CurrentRAWImageInfo.uiWidth, g_CurrentRAWImageInfo.uiHeight,
                          uiColorBytes, bAlpha ? BytesPerPixel(g_CurrentRAWImageInfo.uiAlphaFormat) : 0,
                          pkFile->GetFilesize());
}

unsigned int eImg_RAW::GetWidth()
{
    return g_CurrentRAWImageInfo.uiWidth;
}

unsigned int eImg_RAW::GetHeight()
{
    return g_CurrentRAWImageInfo.uiHeight;
}

unsigned int eImg_RAW::GetColorBits()
{
    // E.g. 32 for BGRA8888 and 16 for RGB565.
    return 8 * BytesPerPixel(g_CurrentRAWImageInfo.uiColorFormat);
}

bool eImg_RAW::AttachColorsAndAlphaMaskToBitmap(rUDO_Screen* pkScreen, eImg_Bitmap* pkImage)
{
    if (pkScreen == nullptr || pkImage == nullptr || m_pkFile == nullptr)
        return false;
    const unsigned int uiColorType = BitmapTypeOf(g_CurrentRAWImageInfo.uiColorFormat);
    const unsigned int uiAlphaType = BitmapTypeOf(g_CurrentRAWImageInfo.uiAlphaFormat);
    if (uiColorType == 0)
        return false;

    size_t uiBytes = 0;
    unsigned char ubFlags = 0;
    // The planes start right after the header; ubFlags says whether they are a copy (0) or the
    // file's own memory (2).
    unsigned char* pubPlanes = eImg_FileBytes(m_pkFile, kHeaderBytes, uiBytes, ubFlags);
    if (pubPlanes == nullptr)
        return false;

    // On failure eImg_AttachPlanes frees a copy itself, so nothing is freed here.
    return eImg_AttachPlanes(pkScreen, pkImage, uiColorType, BytesPerPixel(g_CurrentRAWImageInfo.uiColorFormat),
                             uiAlphaType, g_CurrentRAWImageInfo.uiWidth, g_CurrentRAWImageInfo.uiHeight, ubFlags,
                             pubPlanes, uiBytes);
}
