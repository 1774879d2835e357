/*
 * Decodes uncompressed TGA images into 32-bit bitmaps. Init reads the 18-byte header into a
 * namespace-scope record shared by every eImg_Tga, and refuses run-length types by setting
 * m_ubRunLength. It accepts image types 1, 2 and 3 of 8, 24 or 32 bits. For mapped images, Load
 * first builds a colour table with ReadColorMap. It then seeks past the header, ID field and
 * colour map and converts each row through the bitmap's ColorFromRGB. The getters and Load read
 * the shared record, so they follow the most recent Init of any instance.
 */
#include "rudo/eimg/eImg_Tga.h"

#include "comps/eC/code/eC_File.h"
#include "comps/eC/code/eC_Memory.h"
#include "rudo/eimg/eImg_Header.h"
#include "rudo/rUDO_Bitmap.h"

namespace
{
struct TgaHeader_t
{
    unsigned int uiIDLength;
    unsigned int uiColorMapType;
    unsigned int uiImageType;
    unsigned int uiFirstEntry;
    unsigned int uiMapLength;
    unsigned int uiEntryBits;
    unsigned int uiWidth;
    unsigned int uiHeight;
    unsigned int uiDepth;
};

// The fixed header size; the ID field follows it, then the colour map.
const unsigned int kHeaderBytes = 18;

// One record shared by all instances.
TgaHeader_t s_tgaHead;

unsigned int EntryBytes()
{
    // Bits rounded up to bytes: 24 gives 3, 32 gives 4 and 15 gives 2.
    return (s_tgaHead.uiEntryBits + 7) / 8;
}

// The colour map of an 8-bit colour-mapped image as colour words, indexed by the
// pixel values (the map's first entry is the one of value uiFirstEntry); false when
// the image has no map of 24- or 32-bit entries or the file ends inside it.
bool ReadColorMap(eC_File* pkFile, rUDO_Bitmap* pkBitmap, uint32_t* puiMap, bool* pbValid)
{
    if (s_tgaHead.uiColorMapType != 1 || (s_tgaHead.uiEntryBits != 24 && s_tgaHead.uiEntryBits != 32))
        return false;
    // The map begins after the header and the ID field.
    if (!pkFile->Seek(kHeaderBytes + s_tgaHead.uiIDLength, eC_File::FS_SEEK_SET))
        return false;
    const unsigned int uiEntryBytes = EntryBytes();
    for (unsigned int i = 0; i < s_tgaHead.uiMapLength; ++i)
    {
        unsigned char aubEntry[4];
        // At most 4 bytes, since only 24- and 32-bit entries reach here.
        if (pkFile->Read8(aubEntry, uiEntryBytes) != uiEntryBytes)
            return false;
        const unsigned int uiValue = s_tgaHead.uiFirstEntry + i;
        // Entries for values past 255 are read, to keep the file position, but not stored; e.g. a
        // first entry of 250 with 10 entries stores only values 250 to 255.
        if (uiValue < 256)
        {
            // Entries are stored blue, green, red; a 32-bit entry's fourth byte is not used.
            puiMap[uiValue] = pkBitmap->ColorFromRGB(aubEntry[2], aubEntry[1], aubEntry[0]);
            pbValid[uiValue] = true;
        }
    }
    return true;
}
}

bool eImg_Tga::Init(eC_File* pkFile)
{
    m_pkFile = pkFile;
    // Cleared so that a flag from an earlier file does not block Load.
    m_ubRunLength = 0;
    unsigned char aubHeader[kHeaderBytes];
    if (pkFile == nullptr || !pkFile->Seek(0, eC_File::FS_SEEK_SET) ||
        pkFile->Read8(aubHeader, kHeaderBytes) != kHeaderBytes)
        return false;
    s_tgaHead.uiIDLength = aubHeader[0];
    s_tgaHead.uiColorMapType = aubHeader[1];
    s_tgaHead.uiImageType = aubHeader[2];
    s_tgaHead.uiFirstEntry = eImg_LE16(aubHeader + 3);
    s_tgaHead.uiMapLength = eImg_LE16(aubHeader + 5);
    s_tgaHead.uiEntryBits = aubHeader[7];
    s_tgaHead.uiWidth = eImg_LE16(aubHeader + 12);
    s_tgaHead.uiHeight = eImg_LE16(aubHeader + 14);
    s_tgaHead.uiDepth = aubHeader[16];

    const unsigned int uiType = s_tgaHead.uiImageType;
    // Run-length types 9, 10 and 11 are flagged and refused here.
    if (uiType == 9 || uiType == 10 || uiType == 11)
    {
        m_ubRunLength = 1;
        return false;
    }
    const unsigned int uiDepth = s_tgaHead.uiDepth;
    // Only image types 1 to 3, sizes of 1 to rUDO_BITMAP_MAX_SIDE, maps of up to 256 entries and
    // depths of 8, 24 or 32 bits pass.
    if ((uiType != 1 && uiType != 2 && uiType != 3) || !eImg_IsValidSize(s_tgaHead.uiWidth, s_tgaHead.uiHeight) ||
        s_tgaHead.uiMapLength > 256 || (uiDepth != 8 && uiDepth != 24 && uiDepth != 32))
        return false;
    // Leaves the file after the ID field; Load seeks to the pixel data itself.
    return pkFile->Seek(s_tgaHead.uiIDLength, eC_File::FS_SEEK_CUR);
}

unsigned int eImg_Tga::GetWidth()
{
    return s_tgaHead.uiWidth;
}

unsigned int eImg_Tga::GetHeight()
{
    return s_tgaHead.uiHeight;
}

unsigned int eImg_Tga::GetColorBits()
{
    return s_tgaHead.uiDepth;
}

unsigned int eImg_Tga::GetDecoderType()
{
    return DECODER_TGA;
}

bool eImg_Tga::Load(rUDO_Bitmap* pkBitmap)
{
    const unsigned int uiWidth = s_tgaHead.uiWidth;
    const unsigned int uiHeight = s_tgaHead.uiHeight;
    // A file that Init flagged as run-length is refused here too.
    if (m_ubRunLength != 0 || m_pkFile == nullptr || !eImg_Holds(pkBitmap, uiWidth, uiHeight))
        return false;

    // 8-bit images are grey (type 3) or colour-mapped (type 1); every value of a mapped
    // image must have a map entry, or the pixel would have no colour.
    const unsigned int uiBytesPerPixel = s_tgaHead.uiDepth / 8;
    const bool bGrey = uiBytesPerPixel == 1 && s_tgaHead.uiImageType == 3;
    // Zeroed tables, so a value whose entry is never read stays invalid.
    uint32_t auiMap[256] = {};
    bool abValid[256] = {};
    if (uiBytesPerPixel == 1 && !bGrey &&
        (s_tgaHead.uiImageType != 1 || !ReadColorMap(m_pkFile, pkBitmap, auiMap, abValid)))
        return false;

    unsigned char* pubPixels = static_cast<unsigned char*>(pkBitmap->Lock());
    if (pubPixels == nullptr)
        return false;
    const unsigned int uiRowBytes = uiWidth * uiBytesPerPixel;
    unsigned char* pubRow = static_cast<unsigned char*>(eC_Malloc(uiRowBytes));
    // Pixels start after the header, the ID field and the colour map; e.g. no ID and 256
    // three-byte entries give 18 + 768 = 786.
    bool bLoaded = pubRow != nullptr &&
                   m_pkFile->Seek(kHeaderBytes + s_tgaHead.uiIDLength + s_tgaHead.uiMapLength * EntryBytes(),
                                  eC_File::FS_SEEK_SET);
    // Rows bottom to top, not padded; the descriptor's origin bits are not consulted.
    for (unsigned int i = 0; bLoaded && i < uiHeight; ++i)
    {
        if (m_pkFile->Read8(pubRow, uiRowBytes) != uiRowBytes)
        {
            bLoaded = false;
            break;
        }
        // File row i goes to bitmap row height-1-i: the first stored row is the bottom one.
        uint32_t* puiRow = eImg_Row(pkBitmap, pubPixels, uiHeight - 1 - i);
        const unsigned char* pubIn = pubRow;
        for (unsigned int x = 0; x < uiWidth; ++x, pubIn += uiBytesPerPixel)
        {
            // Grey copies one byte into all three channels. A mapped value without an entry fails
            // the load; the row is still finished before the outer loop stops. 24- and 32-bit
            // pixels are stored blue, green, red, and a 32-bit pixel's fourth byte is skipped.
            if (bGrey)
                puiRow[x] = pkBitmap->ColorFromRGB(pubIn[0], pubIn[0], pubIn[0]);
            else if (uiBytesPerPixel == 1 && abValid[pubIn[0]])
                puiRow[x] = auiMap[pubIn[0]];
            else if (uiBytesPerPixel == 1)
                bLoaded = false;
            else
                puiRow[x] = pkBitmap->ColorFromRGB(pubIn[2], pubIn[1], pubIn[0]);
        }
    }
    if (pubRow != nullptr)
        eC_Free(pubRow);
    // Only the image's area is unlocked, even in a larger bitmap.
    pkBitmap->Unlock(0, 0, uiWidth - 1, uiHeight - 1);
    return bLoaded;
}
