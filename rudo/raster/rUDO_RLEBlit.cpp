/*
 * Binds each destination-format blit pointer to an instance of BlitTo with that format's writer.
 * BlitTo picks the decoder info type from the code-unit width (8 or 16) and a driver from a
 * four-entry table indexed by the mode bits, then forwards the remaining arguments. Any other
 * width finds no driver and draws nothing.
 */
#include "rudo/raster/rUDO_RLEBlit.h"

#include "rudo/raster/rle/rUDO_RLECompressedBlits.h"

namespace
{
// The public blit's signature without the code width and mode, which are used up in choosing the
// instance.
typedef void (*Driver_t)(const void*, size_t, rUDO_Bitmap*, unsigned int, unsigned int, unsigned int, unsigned int,
                         int, int, unsigned char, unsigned short, unsigned short);

// The driver instances of one code-unit width, indexed by the mode bits (global alpha
// 0x1, alpha blit 0x2).
template <class Info, class Writer>
Driver_t Driver(unsigned int uiMode)
{
    typedef rUDO_RLECompressedBlits B;
    static const Driver_t akDrivers[4] = {
        &B::Blit_ARGB32RLE<false, false, Info, Writer>, &B::Blit_ARGB32RLE<true, false, Info, Writer>,
        &B::Blit_ARGB32RLE<false, true, Info, Writer>, &B::Blit_ARGB32RLE<true, true, Info, Writer>};
    // Only the two mode bits index the table, so any other bits are ignored: mode 0x3 picks entry
    // 3, the <true, true> instance.
    return akDrivers[uiMode & (rUDO_RLEBLIT_GLOBALALPHA | rUDO_RLEBLIT_ALPHABLIT)];
}

// The slot of one destination format.
template <class Writer>
void BlitTo(const void* pBlock, size_t uiBlockSize, unsigned int uiCodeBits, unsigned int uiMode, rUDO_Bitmap* pkDst,
            unsigned int uiWidth, unsigned int uiHeight, unsigned int uiSrcX, unsigned int uiSrcY, int iDstX,
            int iDstY, unsigned char ubAlpha, unsigned short usScaleX, unsigned short usScaleY)
{
    Driver_t pfnDriver = nullptr;
    if (uiCodeBits == 8)
        pfnDriver = Driver<RLE8CurDecompressInfo, Writer>(uiMode);
    else if (uiCodeBits == 16)
        pfnDriver = Driver<RLE16CurDecompressInfo, Writer>(uiMode);
    if (pfnDriver != nullptr)
        pfnDriver(pBlock, uiBlockSize, pkDst, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY, ubAlpha, usScaleX,
                  usScaleY);
}
}

rUDO_RLEBlit_t rUDO_RLEBlit_RGB565 = &BlitTo<rUDO_RLEWriterRGB565>;
rUDO_RLEBlit_t rUDO_RLEBlit_ARGB32 = &BlitTo<rUDO_RLEWriterARGB32>;
rUDO_RLEBlit_t rUDO_RLEBlit_ARGB4444 = &BlitTo<rUDO_RLEWriterARGB4444>;
rUDO_RLEBlit_t rUDO_RLEBlit_RGB32 = &BlitTo<rUDO_RLEWriterRGB32>;
