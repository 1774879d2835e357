#ifndef RUDO_POLYTEXTURED_H
#define RUDO_POLYTEXTURED_H

#include "rudo/rUDO_Bitmap.h"

#include "comps/eC/code/GUITrace.h"

// Textured polygons of one destination format (Pixels a policy of rUDO_LinePixels.h):
// the texture, its mapping frame and the write-back come from the render states of the
// bitmap's screen.
template <class Pixels>
struct rUDO_Polydraw
{
    static void renderTextured(rUDO_Bitmap*, const void*, unsigned int, unsigned int, typename Pixels::Pixel)
    {
        CGUITrace::LogError("rUDO_Polydraw::renderTextured: textured polygons are not drawn yet; nothing is drawn.\n");
    }
};

#endif
