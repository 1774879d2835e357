#include "rudo/rUDO_RunLengthDraw.h"

#include "rudo/rUDO_BitmapRLE.h"

#include "comps/eC/code/GUITrace.h"

void rUDO_DrawRunLength(rUDO_RLEBlit_t pfnBlit, unsigned int uiMode, const rUDO_Draw& rkDraw,
                        const char* pcMissing)
{
    if (pfnBlit == nullptr)
    {
        CGUITrace::LogError(pcMissing);
        return;
    }
    rUDO_Bitmap* pkSource = rkDraw.m_pkSrc;
    void* pBlock = pkSource->Lock();
    // The block's size comes with the image's bitmap; any other bitmap of these type IDs
    // offers no bytes to decode.
    const rUDO_BitmapRLE* pkImage = dynamic_cast<const rUDO_BitmapRLE*>(pkSource);
    if (pBlock != nullptr)
        pfnBlit(pBlock, pkImage != nullptr ? pkImage->GetBlockSize() : 0,
                pkSource->GetType() == rUDO_BITMAP_RGB32RLE16 ? 16 : 8, uiMode, rkDraw.m_pkDst, rkDraw.m_uiWidth,
                rkDraw.m_uiHeight, rkDraw.m_uiSrcX, rkDraw.m_uiSrcY, rkDraw.m_iDstX, rkDraw.m_iDstY,
                rkDraw.m_ubAlpha, 1, 1);
    pkSource->Unlock(0, 0, 0, 0);
}
