#ifndef LOOPS_H
#define LOOPS_H

// The optimised pixel loops: plain row loops over raw pixel memory, reached through the
// loop table (neonloops.h). Every loop walks its rectangle row by row from the top and
// pixel by pixel from the left, draws nothing when width or height is 0, clips nothing
// and trusts its arguments: each pixel it reads or writes lies inside its plane.
//
// Pointers address the first (top-left) pixel of the rectangle in each plane; pitches
// are the bytes from a pixel to the one below it. Colours and alphas arrive zero-extended
// in their word; globalAlpha is 0 to 255. The first format of a name is the destination,
// the second the source; "_as" blends by the source's own alpha (the ARGB32 alpha byte or
// the A8 plane of an rgb565a8 source), "_ag" by one global alpha.
//
// One loop per LOOP row of the list (neonloops_list.h), named after its entry with the
// suffix _loop, of the entry's kind.

#include "rudo/raster/neonloops.h"

#define LOOPS_DECLARE(name, kind, dst, src, ...) extern const neonloops_##kind##_t name##_loop;
#define LOOPS_DECLARE_NONE(name, kind, dst, src)
NEONLOOPS_LIST(LOOPS_DECLARE, LOOPS_DECLARE_NONE)
#undef LOOPS_DECLARE
#undef LOOPS_DECLARE_NONE

// The name of the vector vocabulary the loops were built on (loops_vec.h): "sse2", "neon"
// or "scalar".
extern const char* const loops_vector_kind;

#endif
