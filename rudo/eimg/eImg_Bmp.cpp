/*
 * Decodes uncompressed Windows bitmaps into a locked 32-bit bitmap. Init reads the 14-byte file
 * header and the first 40 bytes of the info header into file-scope records. It accepts only one
 * plane, no compression, 8, 16, 24 or 32 bits per pixel, a positive width and a valid size. Load
 * then reads the palette for 8-bit images, streams each padded row through a heap buffer, converts
 * the pixels and places each row according to the sign of the height.
 */
#include "rudo/eimg/eImg_Bmp.h"

#include "comps/eC/code/eC_File.h"
#include "comps/eC/code/eC_Memory.h"
#include "rudo/eimg/eImg_Header.h"
#include "rudo/rUDO_Bitmap.h"

#include <climits>

namespace
{
struct BmpFileHeader_t
{
    uint32_t uiType;
    uint32_t uiDataOffset;
};

struct BmpInfoHeader_t
{
    uint32_t uiSize;
    int32_t iWidth;
    int32_t iHeight;
    uint32_t uiPlanes;
    uint32_t uiBitsPerPixel;
    uint32_t uiCompression;
};

const unsigned int kFileHeaderBytes = 14;
// The fields read of the information header; a shorter header has another layout.
const unsigned int kInfoHeaderBytes = 40;

// Shared by Init, the getters and Load, so Load always decodes the file probed last.
BmpFileHeader_t s_tHeader;
BmpInfoHeader_t s_tInfo;

// Takes the magnitude of a negative height without overflow; for example, -100 gives 100. Init
// excludes INT_MIN.
unsigned int AbsoluteHeight()
{
    return s_tInfo.iHeight < 0 ? 0u - static_cast<unsigned int>(s_tInfo.iHeight)
                               : static_cast<unsigned int>(s_tInfo.iHeight);
}

// The widening of a 5-bit channel to 8 bits.
unsigned char Widen5(uint32_t uiChannel)
{
    // For example, 31 gives 248 | 7 = 255 and 16 gives 128 | 4 = 132, so the full 5-bit range maps
    // onto 0 to 255.
    return static_cast<unsigned char>((uiChannel << 3) | (uiChannel >> 2));
}
}

bool eImg_Bmp::Init(eC_File* pkFile)
{
    m_pkFile = pkFile;
    unsigned char aubHeader[kFileHeaderBytes + kInfoHeaderBytes];
    if (pkFile == nullptr || !pkFile->Seek(0, eC_File::FS_SEEK_SET) ||
        pkFile->Read8(aubHeader, sizeof aubHeader) != sizeof aubHeader)
        return false;
    s_tHeader.uiType = eImg_LE16(aubHeader);
    s_tHeader.uiDataOffset = eImg_LE32(aubHeader + 10);
    const unsigned char* pubInfo = aubHeader + kFileHeaderBytes;
    s_tInfo.uiSize = eImg_LE32(pubInfo);
    s_tInfo.iWidth = static_cast<int32_t>(eImg_LE32(pubInfo + 4));
    s_tInfo.iHeight = static_cast<int32_t>(eImg_LE32(pubInfo + 8));
    s_tInfo.uiPlanes = eImg_LE16(pubInfo + 12);
    s_tInfo.uiBitsPerPixel = eImg_LE16(pubInfo + 14);
    s_tInfo.uiCompression = eImg_LE32(pubInfo + 16);

    // The return below checks the bitmap type word, a 40-byte or longer info header, no
    // compression and one plane.
    const uint32_t uiBits = s_tInfo.uiBitsPerPixel;
    // A negative width has no meaning, and the height's sign only gives the row order.
    return s_tHeader.uiType == 0x4D42 && s_tInfo.uiSize >= kInfoHeaderBytes && s_tInfo.uiCompression == 0 &&
           s_tInfo.uiPlanes == 1 && (uiBits == 8 || uiBits == 16 || uiBits == 24 || uiBits == 32) &&
           s_tInfo.iWidth > 0 && s_tInfo.iHeight != INT_MIN &&
           eImg_IsValidSize(static_cast<uint32_t>(s_tInfo.iWidth), AbsoluteHeight());
}

unsigned int eImg_Bmp::GetWidth()
{
    return static_cast<unsigned int>(s_tInfo.iWidth);
}

unsigned int eImg_Bmp::GetHeight()
{
    return AbsoluteHeight();
}

unsigned int eImg_Bmp::GetColorBits()
{
    return s_tInfo.uiBitsPerPixel;
}

unsigned int eImg_Bmp::GetDecoderType()
{
    return DECODER_BMP;
}

bool eImg_Bmp::Load(rUDO_Bitmap* pkBitmap)
{
    const unsigned int uiWidth = GetWidth();
    const unsigned int uiHeight = GetHeight();
    // The target must be at least the image's size, with room for width 32-bit pixels per row.
    if (m_pkFile == nullptr || !eImg_Holds(pkBitmap, uiWidth, uiHeight))
        return false;
    unsigned char* pubPixels = static_cast<unsigned char*>(pkBitmap->Lock());
    if (pubPixels == nullptr)
        return false;

    // 256 entries whatever the header says about the colours used; entries the file
    // does not hold stay black.
    uint32_t auiPalette[256] = {};
    const unsigned int uiBytesPerPixel = s_tInfo.uiBitsPerPixel / 8;
    // The palette follows the info header at its declared size, as 4-byte blue, green, red
    // entries. A failed seek leaves every entry black.
    if (uiBytesPerPixel == 1 && m_pkFile->Seek(kFileHeaderBytes + s_tInfo.uiSize, eC_File::FS_SEEK_SET))
    {
        unsigned char aubPalette[256 * 4];
        const unsigned int uiRead = m_pkFile->Read8(aubPalette, sizeof aubPalette);
        for (unsigned int i = 0; i < uiRead / 4; ++i)
            auiPalette[i] =
                pkBitmap->ColorFromRGB(aubPalette[4 * i + 2], aubPalette[4 * i + 1], aubPalette[4 * i]);
    }

    // Rows are padded to whole 4-byte units, except those of 32 bits per pixel.
    const unsigned int uiRowBytes = uiWidth * uiBytesPerPixel;
    // For example, 3 pixels at 24 bits make 9 bytes per row plus 3 bytes of padding, while 4
    // pixels at 8 bits need none.
    const unsigned int uiPadding = uiBytesPerPixel == 4 ? 0 : (4 - uiRowBytes % 4) % 4;
    unsigned char* pubRow = static_cast<unsigned char*>(eC_Malloc(uiRowBytes));
    // A failed allocation or seek skips the row loop, and the load reports false.
    bool bLoaded = pubRow != nullptr && m_pkFile->Seek(s_tHeader.uiDataOffset, eC_File::FS_SEEK_SET);
    for (unsigned int i = 0; bLoaded && i < uiHeight; ++i)
    {
        // A short read ends the load rather than leaving rows unwritten.
        if (m_pkFile->Read8(pubRow, uiRowBytes) != uiRowBytes)
        {
            bLoaded = false;
            break;
        }
        if (uiPadding != 0)
            m_pkFile->Seek(uiPadding, eC_File::FS_SEEK_CUR);
        // A positive height means the file stores rows bottom-up, so file row 0 lands in bitmap
        // row height - 1.
        uint32_t* puiRow = eImg_Row(pkBitmap, pubPixels, s_tInfo.iHeight > 0 ? uiHeight - 1 - i : i);
        const unsigned char* pubIn = pubRow;
        for (unsigned int x = 0; x < uiWidth; ++x, pubIn += uiBytesPerPixel)
        {
            switch (uiBytesPerPixel)
            {
            case 1:
                puiRow[x] = auiPalette[pubIn[0]];
                break;
            case 2:
            {
                // 5-5-5 layout: red at bit 10, green at bit 5, blue at bit 0, with the top bit
                // ignored.
                const uint32_t uiWord = eImg_LE16(pubIn);
                puiRow[x] = pkBitmap->ColorFromRGB(Widen5((uiWord >> 10) & 0x1F), Widen5((uiWord >> 5) & 0x1F),
                                                   Widen5(uiWord & 0x1F));
                break;
            }
            default:
                puiRow[x] = pkBitmap->ColorFromRGB(pubIn[2], pubIn[1], pubIn[0]);
                break;
            }
        }
    }
    if (pubRow != nullptr)
        eC_Free(pubRow);
    // Unlocked whether or not every row was read, since the lock above succeeded.
    pkBitmap->Unlock(0, 0, uiWidth - 1, uiHeight - 1);
    return bLoaded;
}
