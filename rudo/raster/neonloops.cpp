// The loop table and its filling, both made from the list of entries.
#include "rudo/raster/neonloops.h"

#include "rudo/raster/loops.h"

#define NEONLOOPS_DEFINE_ENTRY(name, kind, dst, src, ...) neonloops_##kind##_t neonloops_##name = nullptr;
#define NEONLOOPS_DEFINE_SLOT(name, kind, dst, src) neonloops_##kind##_t neonloops_##name = nullptr;
NEONLOOPS_LIST(NEONLOOPS_DEFINE_ENTRY, NEONLOOPS_DEFINE_SLOT)

int neonloops_init()
{
#define NEONLOOPS_FILL_ENTRY(name, kind, dst, src, ...) neonloops_##name = name##_loop;
    // An entry without its loop keeps null: its clipping front end checks the entry and
    // draws nothing.
#define NEONLOOPS_KEEP_SLOT(name, kind, dst, src)
    NEONLOOPS_LIST(NEONLOOPS_FILL_ENTRY, NEONLOOPS_KEEP_SLOT)
    return 1;
}
