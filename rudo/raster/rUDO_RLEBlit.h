#ifndef RUDO_RLEBLIT_H
#define RUDO_RLEBLIT_H

#include <cstddef>

class rUDO_Bitmap;

// The entry through which the bitmap classes hand a run-length palette image to its
// decoding blit. The image's bitmap locks and unlocks around the call and passes the
// image block with the bytes it holds; the blit reads nothing beyond them, clips to the
// destination's clip rectangle and draws nothing for a source area outside the image.
//
// Mode bits:
const unsigned int rUDO_RLEBLIT_GLOBALALPHA = 0x1; // every weight is scaled by the global alpha
const unsigned int rUDO_RLEBLIT_ALPHABLIT = 0x2;   // the palette alpha blends (without: 0 hides, else drawn)

// uiCodeBits is 8 or 16, the width of the image's code units; each source pixel is
// repeated scale x × scale y times.
typedef void (*rUDO_RLEBlit_t)(const void* pBlock, size_t uiBlockSize, unsigned int uiCodeBits,
                               unsigned int uiMode, rUDO_Bitmap* pkDst, unsigned int uiWidth, unsigned int uiHeight,
                               unsigned int uiSrcX, unsigned int uiSrcY, int iDstX, int iDstY,
                               unsigned char ubAlpha, unsigned short usScaleX, unsigned short usScaleY);

// The blits onto each destination format. Null while no decoder is installed: the
// callers then log an error and draw nothing.
extern rUDO_RLEBlit_t rUDO_RLEBlit_RGB565;
extern rUDO_RLEBlit_t rUDO_RLEBlit_ARGB32;
extern rUDO_RLEBlit_t rUDO_RLEBlit_ARGB4444;
extern rUDO_RLEBlit_t rUDO_RLEBlit_RGB32;

#endif
