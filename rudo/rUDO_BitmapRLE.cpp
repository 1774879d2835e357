/*
 * Wraps a run-length image block as a read-only bitmap. The constructor takes the block as pixel
 * memory and keeps its size. When the block's little-endian header can be read, its width and
 * height replace the arguments. Drawing calls do nothing, and Lock and Unlock only set and clear
 * the lock flag. HasAlpha reads the header's opaque byte through the same length check.
 */
#include "rudo/rUDO_BitmapRLE.h"

#include "comps/eC/code/eDBG_PerfCounter.h"
#include "rudo/rUDO_BitmapMix.h"

namespace
{
// Least significant byte first: the bytes 0x18, 0x00, 0x00, 0x00 give 24.
uint32_t ReadLE32(const unsigned char* pubBytes)
{
    return uint32_t(pubBytes[0]) | (uint32_t(pubBytes[1]) << 8) | (uint32_t(pubBytes[2]) << 16) |
           (uint32_t(pubBytes[3]) << 24);
}
}

bool rUDO_BitmapRLE::ReadHeaderSize(const void* pBlock, size_t uiBlockSize, unsigned int& ruiWidth,
                                    unsigned int& ruiHeight)
{
    // On false, neither output is written, so callers keep whatever they set beforehand.
    if (pBlock == nullptr || uiBlockSize < HEADER_BYTES)
        return false;
    const unsigned char* pubBlock = static_cast<const unsigned char*>(pBlock);
    ruiWidth = ReadLE32(pubBlock + HEADER_WIDTH);
    ruiHeight = ReadLE32(pubBlock + HEADER_HEIGHT);
    return true;
}

rUDO_BitmapRLE::rUDO_BitmapRLE(unsigned int uiType, rUDO_Screen* pkScreen, unsigned int uiWidth,
                               unsigned int uiHeight, unsigned char ubFlags, void* pBlock, size_t uiBlockSize)
    : rUDO_Bitmap(uiWidth, uiHeight, ubFlags), m_uiBlockSize(pBlock != nullptr ? uiBlockSize : 0)
{
    m_uiType = uiType;
    m_pkScreen = pkScreen;
    m_pPixels = pBlock;
    unsigned int uiHeaderWidth = 0;
    unsigned int uiHeaderHeight = 0;
    // When the header is readable, its size wins over the arguments for both the current and the
    // maximum size. Otherwise the argument size stays.
    if (ReadHeaderSize(pBlock, m_uiBlockSize, uiHeaderWidth, uiHeaderHeight))
    {
        m_uiWidth = uiHeaderWidth;
        m_uiHeight = uiHeaderHeight;
        m_uiMaxWidth = uiHeaderWidth;
        m_uiMaxHeight = uiHeaderHeight;
    }
    // No decoder uses the pitch: the code stream has no rows of fixed size.
    m_uiPitch = m_uiWidth * 4;
}

rUDO_BitmapRLE::~rUDO_BitmapRLE()
{
    ReleasePixelMemory();
}

void* rUDO_BitmapRLE::Lock()
{
    // The block is handed out as given, and Unlock ignores its rectangle.
    m_ubLocked = 1;
    return m_pPixels;
}

void rUDO_BitmapRLE::Unlock(unsigned int, unsigned int, unsigned int, unsigned int)
{
    m_ubLocked = 0;
}

// The block is never written, so drawing leaves the encoded image unchanged.
void rUDO_BitmapRLE::DrawLine(const rUDO_Vector2&, const rUDO_Vector2&, unsigned int, unsigned int, float, float) {}

void rUDO_BitmapRLE::DrawPolygon(const rUDO_Coord2D*, unsigned int, unsigned int, unsigned int) {}

void rUDO_BitmapRLE::FillRect(unsigned int, unsigned int, int, int, unsigned int, unsigned int) {}

void rUDO_BitmapRLE::Clear(unsigned int)
{
    // Nothing to clear, but the clear is still counted.
    eDBG_PerfScope kTime(g_kPerf_BitmapClear);
}

unsigned int rUDO_BitmapRLE::ColorFromRGB(unsigned char ubR, unsigned char ubG, unsigned char ubB) const
{
    // The alpha byte is 0, as in an RGB32 colour word.
    return rUDO_PackARGB(0, ubR, ubG, ubB);
}

bool rUDO_BitmapRLE::ColorToRGB(unsigned int uiColor, unsigned char& rubR, unsigned char& rubG,
                                unsigned char& rubB) const
{
    rubR = static_cast<unsigned char>(rUDO_Red(uiColor));
    rubG = static_cast<unsigned char>(rUDO_Green(uiColor));
    rubB = static_cast<unsigned char>(rUDO_Blue(uiColor));
    return true;
}

bool rUDO_BitmapRLE::HasAlpha() const
{
    // This guard keeps the read at offset 10 inside a block of at least 24 bytes. A short or
    // missing block counts as opaque.
    if (m_pPixels == nullptr || m_uiBlockSize < HEADER_BYTES)
        return false;
    return static_cast<const unsigned char*>(m_pPixels)[HEADER_OPAQUE] == 0;
}
