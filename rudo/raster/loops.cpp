// The loops of the list, each its kind's walk over its operation type.
#include "rudo/raster/loops.h"

#include "rudo/raster/loops_blit.h"
#include "rudo/raster/loops_fill.h"
#include "rudo/raster/loops_stretch.h"
#include "rudo/raster/loops_vec.h"
#include "rudo/raster/loops_walk.h"

using namespace NLoops;

// Each kind of the list maps to the run template that walks it; LOOPS_DEFINE pastes the kind onto
// LOOPS_RUN_.
#define LOOPS_RUN_fill RunFill
#define LOOPS_RUN_fill_ag RunFillAg
#define LOOPS_RUN_blit RunBlit
#define LOOPS_RUN_blit_ag RunBlitAg
#define LOOPS_RUN_blitplane RunBlitPlane
#define LOOPS_RUN_blitplane_ag RunBlitPlaneAg
#define LOOPS_RUN_blitcolor RunBlitColor
#define LOOPS_RUN_blitcolor_ag RunBlitColorAg
#define LOOPS_RUN_stretchblit RunStretch
#define LOOPS_RUN_stretchblit_ag RunStretchAg
#define LOOPS_RUN_stretchblitplane RunStretchPlane
#define LOOPS_RUN_stretchblitplane_ag RunStretchPlaneAg
#define LOOPS_RUN_stretchblitcolor RunStretchColor
#define LOOPS_RUN_stretchblitcolor_ag RunStretchColorAg

// Each LOOP row becomes a constant pointer to its kind's run template, instantiated with the row's
// trailing arguments; a fill row gives name_loop = &RunFill<...>.
#define LOOPS_DEFINE(name, kind, dst, src, ...) const neonloops_##kind##_t name##_loop = &LOOPS_RUN_##kind<__VA_ARGS__>;
// Rows without a loop define nothing here, just as loops.h declares nothing for them.
#define LOOPS_DEFINE_NONE(name, kind, dst, src)
NEONLOOPS_LIST(LOOPS_DEFINE, LOOPS_DEFINE_NONE)

const char* const loops_vector_kind = NVec::kKind;
