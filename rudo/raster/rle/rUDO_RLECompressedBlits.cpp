/*
 * Logs the two failures of the run-length palette blit: a block that cannot be decoded, and a
 * stream cut short by an out-of-bounds packet.
 */
#include "rudo/raster/rle/rUDO_RLECompressedBlits.h"

#include "comps/eC/code/GUITrace.h"

void rUDO_RLECompressedBlits::ReportBrokenBlock()
{
    CGUITrace::LogError("rUDO_RLECompressedBlits::Blit_ARGB32RLE: the image block has no palette or no stream "
                        "inside it; the image is not drawn.\n");
}

// Called once per blit, after drawing, when a packet ended the stream early.
void rUDO_RLECompressedBlits::ReportBrokenStream()
{
    CGUITrace::LogError("rUDO_RLECompressedBlits::Blit_ARGB32RLE: a packet reaches past the image block or the "
                        "palette; the image is drawn up to it.\n");
}
