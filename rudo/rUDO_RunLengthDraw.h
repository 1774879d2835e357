#ifndef RUDO_RUNLENGTHDRAW_H
#define RUDO_RUNLENGTHDRAW_H

#include "rudo/raster/rUDO_RLEBlit.h"
#include "rudo/rUDO_Cases.h"

// Hands the run-length source of a blit to the decoding blit of the destination's format:
// the source is locked for its image block, the block (with the bytes the image holds) is
// decoded by the blit in the given mode, and the source is unlocked again, also when Lock
// gives no block. Without a decoding blit, the message is logged as an error and nothing
// is drawn.
void rUDO_DrawRunLength(rUDO_RLEBlit_t pfnBlit, unsigned int uiMode, const rUDO_Draw& rkDraw,
                        const char* pcMissing);

// The same as an operation of a case table, for the decoder slot of one destination
// format, read at the call (a decoder may be installed later).
template <rUDO_RLEBlit_t* ppfnSlot, const char* pcMissing, unsigned int uiMode>
void rUDO_BlitRunLength(const rUDO_Draw& rkDraw)
{
    rUDO_DrawRunLength(*ppfnSlot, uiMode, rkDraw, pcMissing);
}

#endif
