/*
 * Reads the header of the library's run-length palette image and attaches the whole file,
 * undecoded, as the memory of a run-length bitmap. Init checks both magic words, reads the code
 * bits, colour bits, size and code stream offset into a namespace-scope record shared by every
 * eImg_RLE, and checks the size and the offset. The getters and AttachColorsAndAlphaMaskToBitmap
 * read that record, so Init must run just before them for the same file.
 */
#include "rudo/eimg/eImg_RLE.h"

#include "comps/eC/code/eC_File.h"
#include "comps/eC/code/eC_Memory.h"
#include "rudo/eimg/eImg.h"
#include "rudo/eimg/eImg_Header.h"
#include "rudo/rUDO_Bitmap.h"

namespace
{
struct PrecompiledImageInfo_t
{
    // The width of the run-length codes; only 8 and 16 can be attached.
    unsigned int uiCodeBits;
    // The sum of header bytes 12 to 15; e.g. 8, 8, 8 and 8 give 32.
    unsigned int uiColorBits;
    uint32_t uiWidth;
    uint32_t uiHeight;
};

// The header and the first palette entry: an image has at least one colour.
const unsigned int kProbeBytes = 44;
// The header ends here; palette entries of 4 bytes each follow.
const unsigned int kPaletteOffset = 40;
const uint32_t kMagic1 = 0x4C4D4765;
const uint32_t kMagic2 = 0x454C525F; // "_RLE"

PrecompiledImageInfo_t g_CurrentPrecompiledImageInfo;
}

bool eImg_RLE::Init(eC_File* pkFile)
{
    m_pkFile = pkFile;
    unsigned char aubHeader[kProbeBytes];
    if (pkFile == nullptr || !pkFile->Seek(0, eC_File::FS_SEEK_SET) ||
        pkFile->Read8(aubHeader, kProbeBytes) != kProbeBytes || eImg_LE32(aubHeader) != kMagic1 ||
        eImg_LE32(aubHeader + 4) != kMagic2)
        return false;
    // The layout as read: code bits at byte 8, width and height at bytes 16 and 20, and the stream
    // offset at byte 36.
    g_CurrentPrecompiledImageInfo.uiCodeBits = aubHeader[8];
    g_CurrentPrecompiledImageInfo.uiColorBits = aubHeader[12] + aubHeader[13] + aubHeader[14] + aubHeader[15];
    g_CurrentPrecompiledImageInfo.uiWidth = eImg_LE32(aubHeader + 16);
    g_CurrentPrecompiledImageInfo.uiHeight = eImg_LE32(aubHeader + 20);
    // The code stream follows at least one palette entry and begins inside the file.
    const uint32_t uiStream = eImg_LE32(aubHeader + 36);
    // E.g. a stream offset of 44 needs a file of at least 45 bytes.
    return eImg_IsValidSize(g_CurrentPrecompiledImageInfo.uiWidth, g_CurrentPrecompiledImageInfo.uiHeight) &&
           uiStream >= kPaletteOffset + 4 && uiStream < pkFile->GetFilesize();
}

unsigned int eImg_RLE::GetWidth()
{
    return g_CurrentPrecompiledImageInfo.uiWidth;
}

unsigned int eImg_RLE::GetHeight()
{
    return g_CurrentPrecompiledImageInfo.uiHeight;
}

unsigned int eImg_RLE::GetColorBits()
{
    return g_CurrentPrecompiledImageInfo.uiColorBits;
}

bool eImg_RLE::AttachColorsAndAlphaMaskToBitmap(rUDO_Screen* pkScreen, eImg_Bitmap* pkImage)
{
    if (pkScreen == nullptr || pkImage == nullptr || m_pkFile == nullptr)
        return false;
    unsigned int uiType = 0;
    // The code width picks the bitmap type; any other width has no bitmap type to attach to.
    if (g_CurrentPrecompiledImageInfo.uiCodeBits == 8)
        uiType = rUDO_BITMAP_RGB32RLE8;
    else if (g_CurrentPrecompiledImageInfo.uiCodeBits == 16)
        uiType = rUDO_BITMAP_RGB32RLE16;
    else
        return false;

    // The whole file is the bitmap's block, read only within its size.
    size_t uiBytes = 0;
    unsigned char ubFlags = 0;
    // Offset 0, because the header and the palette are part of the bitmap's memory too.
    unsigned char* pubBlock = eImg_FileBytes(m_pkFile, 0, uiBytes, ubFlags);
    if (pubBlock == nullptr)
        return false;
    rUDO_Bitmap* pkBitmap = eImg_CreatePlane(pkScreen, uiType, g_CurrentPrecompiledImageInfo.uiWidth,
                                             g_CurrentPrecompiledImageInfo.uiHeight, ubFlags, pubBlock, uiBytes);
    if (pkBitmap == nullptr)
    {
        // A copy (flags 0) is still the caller's when no bitmap took it; the file's own memory
        // (flags 2) is not freed.
        if (ubFlags == 0)
            eC_Free(pubBlock);
        return false;
    }
    // Transparency lives in the palette: there is no alpha bitmap.
    pkImage->m_pkColor = pkBitmap;
    pkImage->m_pkAlpha = nullptr;
    return true;
}
