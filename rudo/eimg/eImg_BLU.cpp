/*
 * Probes and attaches the library's BLU images. Init checks the three-letter tag, reads width,
 * height and the alpha flag as little-endian words, and accepts the file only when it is long
 * enough for both planes. Attach then reads everything after the 20-byte header into one buffer
 * and builds the bitmaps over it.
 */
#include "rudo/eimg/eImg_BLU.h"

#include "comps/eC/code/eC_File.h"
#include "comps/eC/code/eC_Memory.h"
#include "rudo/eimg/eImg.h"
#include "rudo/eimg/eImg_Header.h"
#include "rudo/rUDO_Bitmap.h"

namespace
{
struct BLUImageInfo_t
{
    uint32_t uiWidth;
    uint32_t uiHeight;
    uint32_t uiAlpha;
};

const unsigned int kHeaderBytes = 20;

// Written by Init and read by the getters and by Attach. Attach therefore describes whichever file
// was probed last, which is why decoding goes one image at a time.
BLUImageInfo_t g_CurrentBLUImageInfo;
}

bool eImg_BLU::Init(eC_File* pkFile)
{
    m_pkFile = pkFile;
    unsigned char aubHeader[kHeaderBytes];
    if (pkFile == nullptr || !pkFile->Seek(0, eC_File::FS_SEEK_SET) ||
        pkFile->Read8(aubHeader, kHeaderBytes) != kHeaderBytes)
        return false;
    // Only the first three bytes are checked, so the fourth header byte may be anything.
    if (aubHeader[0] != 'B' || aubHeader[1] != 'L' || aubHeader[2] != 'U')
        return false;
    g_CurrentBLUImageInfo.uiWidth = eImg_LE32(aubHeader + 4);
    g_CurrentBLUImageInfo.uiHeight = eImg_LE32(aubHeader + 8);
    g_CurrentBLUImageInfo.uiAlpha = eImg_LE32(aubHeader + 16);
    // For example, a 100 x 50 image with alpha needs 20 + 5000 x (2 + 1) = 15020 bytes, and a
    // shorter file is rejected. Sides outside the valid range are rejected here too.
    return eImg_PlanesFit(kHeaderBytes, g_CurrentBLUImageInfo.uiWidth, g_CurrentBLUImageInfo.uiHeight, 2,
                          g_CurrentBLUImageInfo.uiAlpha != 0 ? 1 : 0, pkFile->GetFilesize());
}

unsigned int eImg_BLU::GetWidth()
{
    return g_CurrentBLUImageInfo.uiWidth;
}

unsigned int eImg_BLU::GetHeight()
{
    return g_CurrentBLUImageInfo.uiHeight;
}

unsigned int eImg_BLU::GetColorBits()
{
    return 16;
}

bool eImg_BLU::AttachColorsAndAlphaMaskToBitmap(rUDO_Screen* pkScreen, eImg_Bitmap* pkImage)
{
    if (pkScreen == nullptr || pkImage == nullptr || m_pkFile == nullptr)
        return false;
    size_t uiBytes = 0;
    // Reads from byte 20 to the end of the file. It returns null for a file no longer than its
    // header, a failed seek or allocation, or a short read.
    unsigned char* pubPlanes = eImg_ReadRest(m_pkFile, kHeaderBytes, uiBytes);
    if (pubPlanes == nullptr)
        return false;
    // Flags 0: the colour bitmap owns the allocation; the alpha bitmap is a view into it.
    return eImg_AttachPlanes(pkScreen, pkImage, rUDO_BITMAP_RGB565, 2,
                             g_CurrentBLUImageInfo.uiAlpha != 0 ? static_cast<unsigned int>(rUDO_BITMAP_A8) : 0u, g_CurrentBLUImageInfo.uiWidth,
                             g_CurrentBLUImageInfo.uiHeight, 0, pubPlanes, uiBytes);
}
