// The loop table and its filling.
#include "rudo/raster/neonloops.h"

#include "rudo/raster/loops.h"

neonloops_fill_t neonloops_fill_a8 = nullptr;
neonloops_fill_ag_t neonloops_fill_a8_ag = nullptr;
neonloops_fill_t neonloops_fill_rgb565 = nullptr;
neonloops_fill_ag_t neonloops_fill_rgb565_ag = nullptr;
neonloops_fill_t neonloops_fill_argb32 = nullptr;
neonloops_fill_ag_t neonloops_fill_argb32_ag = nullptr;
neonloops_blitcolor_t neonloops_blitcolor_rgb565_a8 = nullptr;
neonloops_blitcolor_ag_t neonloops_blitcolor_rgb565_a8_ag = nullptr;
neonloops_blitcolor_t neonloops_blitcolor_argb32_a8 = nullptr;
neonloops_blitcolor_ag_t neonloops_blitcolor_argb32_a8_ag = nullptr;
neonloops_blit_t neonloops_blit_a8_a8 = nullptr;
neonloops_blit_t neonloops_blit_a8_rgb565 = nullptr;
neonloops_blit_t neonloops_blit_a8_argb32 = nullptr;
neonloops_blit_t neonloops_blit_rgb565_rgb565 = nullptr;
neonloops_blit_ag_t neonloops_blit_rgb565_rgb565_ag = nullptr;
neonloops_blitplane_t neonloops_blit_rgb565_rgb565a8_as = nullptr;
neonloops_blitplane_ag_t neonloops_blit_rgb565_rgb565a8_as_ag = nullptr;
neonloops_blit_t neonloops_blit_rgb565_argb32 = nullptr;
neonloops_blit_t neonloops_blit_rgb565_argb32_as = nullptr;
neonloops_blit_ag_t neonloops_blit_rgb565_argb32_ag = nullptr;
neonloops_blit_ag_t neonloops_blit_rgb565_argb32_as_ag = nullptr;
neonloops_blit_t neonloops_blit_argb32_argb32 = nullptr;
neonloops_blit_t neonloops_blit_argb32_argb32_as = nullptr;
neonloops_blit_ag_t neonloops_blit_argb32_argb32_as_ag = nullptr;
neonloops_blit_ag_t neonloops_blit_argb32_rgb32_ag = nullptr;
neonloops_blit_t neonloops_blit_argb32_rgb565 = nullptr;
neonloops_blit_ag_t neonloops_blit_argb32_rgb565_ag = nullptr;
neonloops_blitplane_t neonloops_blit_argb32_rgb565a8 = nullptr;
neonloops_blitplane_t neonloops_blit_argb32_rgb565a8_as = nullptr;
neonloops_blitplane_ag_t neonloops_blit_argb32_rgb565a8_as_ag = nullptr;

neonloops_stretchblit_t neonloops_stretchblit_nearest_rgb565_rgb565 = nullptr;
neonloops_stretchblit_t neonloops_stretchblit_bilinear_rgb565_rgb565 = nullptr;
neonloops_stretchblit_ag_t neonloops_stretchblit_nearest_rgb565_rgb565_ag = nullptr;
neonloops_stretchblit_ag_t neonloops_stretchblit_bilinear_rgb565_rgb565_ag = nullptr;
neonloops_stretchblit_t neonloops_stretchblit_nearest_rgb565_argb32 = nullptr;
neonloops_stretchblit_t neonloops_stretchblit_bilinear_rgb565_argb32 = nullptr;
neonloops_stretchblit_ag_t neonloops_stretchblit_nearest_rgb565_argb32_as_ag = nullptr;
neonloops_stretchblit_ag_t neonloops_stretchblit_bilinear_rgb565_argb32_as_ag = nullptr;
neonloops_stretchblitplane_ag_t neonloops_stretchblit_nearest_rgb565_rgb565a8_as_ag = nullptr;
neonloops_stretchblitplane_ag_t neonloops_stretchblit_bilinear_rgb565_rgb565a8_as_ag = nullptr;
neonloops_stretchblit_t neonloops_stretchblit_nearest_argb32_argb32 = nullptr;
neonloops_stretchblit_t neonloops_stretchblit_bilinear_argb32_argb32 = nullptr;
neonloops_stretchblit_ag_t neonloops_stretchblit_nearest_argb32_argb32_as_ag = nullptr;
neonloops_stretchblit_ag_t neonloops_stretchblit_bilinear_argb32_argb32_as_ag = nullptr;
neonloops_stretchblit_ag_t neonloops_stretchblit_nearest_argb32_rgb565_ag = nullptr;
neonloops_stretchblit_ag_t neonloops_stretchblit_bilinear_argb32_rgb565_ag = nullptr;
neonloops_stretchblit_t neonloops_stretchblit_nearest_argb32_rgb565 = nullptr;
neonloops_stretchblit_t neonloops_stretchblit_bilinear_argb32_rgb565 = nullptr;
neonloops_stretchblitplane_t neonloops_stretchblit_nearest_argb32_rgb565a8 = nullptr;
neonloops_stretchblitplane_t neonloops_stretchblit_bilinear_argb32_rgb565a8 = nullptr;
neonloops_stretchblitplane_ag_t neonloops_stretchblit_nearest_argb32_rgb565a8_as_ag = nullptr;
neonloops_stretchblitplane_ag_t neonloops_stretchblit_bilinear_argb32_rgb565a8_as_ag = nullptr;
neonloops_stretchblitcolor_ag_t neonloops_stretchblitcolor_nearest_rgb565_a8_ag = nullptr;
neonloops_stretchblitcolor_ag_t neonloops_stretchblitcolor_bilinear_rgb565_a8_ag = nullptr;
neonloops_stretchblitcolor_ag_t neonloops_stretchblitcolor_nearest_argb32_a8_ag = nullptr;
neonloops_stretchblitcolor_ag_t neonloops_stretchblitcolor_bilinear_argb32_a8_ag = nullptr;
neonloops_stretchblitcolor_t neonloops_stretchblitcolor_nearest_rgb565_a8 = nullptr;
neonloops_stretchblitcolor_t neonloops_stretchblitcolor_bilinear_rgb565_a8 = nullptr;
neonloops_stretchblitcolor_t neonloops_stretchblitcolor_nearest_argb32_a8 = nullptr;
neonloops_stretchblitcolor_t neonloops_stretchblitcolor_bilinear_argb32_a8 = nullptr;

int neonloops_init()
{
    neonloops_fill_a8 = fill_a8_loop;
    neonloops_fill_a8_ag = fill_a8_ag_loop;
    neonloops_fill_rgb565 = fill_rgb565_loop;
    neonloops_fill_rgb565_ag = fill_rgb565_ag_loop;
    neonloops_fill_argb32 = fill_argb32_loop;
    neonloops_fill_argb32_ag = fill_argb32_ag_loop;
    neonloops_blitcolor_rgb565_a8 = blitcolor_rgb565_a8_loop;
    neonloops_blitcolor_rgb565_a8_ag = blitcolor_rgb565_a8_ag_loop;
    neonloops_blitcolor_argb32_a8 = blitcolor_argb32_a8_loop;
    neonloops_blitcolor_argb32_a8_ag = blitcolor_argb32_a8_ag_loop;
    neonloops_blit_a8_a8 = blit_a8_a8_loop;
    neonloops_blit_a8_rgb565 = blit_a8_rgb565_loop;
    neonloops_blit_a8_argb32 = blit_a8_argb32_loop;
    neonloops_blit_rgb565_rgb565 = blit_rgb565_rgb565_loop;
    neonloops_blit_rgb565_rgb565_ag = blit_rgb565_rgb565_ag_loop;
    neonloops_blit_rgb565_rgb565a8_as = blit_rgb565_rgb565a8_as_loop;
    neonloops_blit_rgb565_rgb565a8_as_ag = blit_rgb565_rgb565a8_as_ag_loop;
    neonloops_blit_rgb565_argb32 = blit_rgb565_argb32_loop;
    neonloops_blit_rgb565_argb32_as = blit_rgb565_argb32_as_loop;
    neonloops_blit_rgb565_argb32_ag = blit_rgb565_argb32_ag_loop;
    neonloops_blit_rgb565_argb32_as_ag = blit_rgb565_argb32_as_ag_loop;
    neonloops_blit_argb32_argb32 = blit_argb32_argb32_loop;
    neonloops_blit_argb32_argb32_as = blit_argb32_argb32_as_loop;
    neonloops_blit_argb32_argb32_as_ag = blit_argb32_argb32_as_ag_loop;
    neonloops_blit_argb32_rgb32_ag = blit_argb32_rgb32_ag_loop;
    neonloops_blit_argb32_rgb565 = blit_argb32_rgb565_loop;
    neonloops_blit_argb32_rgb565_ag = blit_argb32_rgb565_ag_loop;
    neonloops_blit_argb32_rgb565a8 = blit_argb32_rgb565a8_loop;
    neonloops_blit_argb32_rgb565a8_as = blit_argb32_rgb565a8_as_loop;
    neonloops_blit_argb32_rgb565a8_as_ag = blit_argb32_rgb565a8_as_ag_loop;
    // The stretch entries keep null until their loops are built: their front ends check
    // the entry and draw nothing.
    return 1;
}
