#ifndef NEONLOOPS_LIST_H
#define NEONLOOPS_LIST_H

// The one list of the loop table's entries. Everything that names the entries one by one
// is made from it: the table's slots and their declarations (neonloops.h, neonloops.cpp),
// the loops (loops.h, loops.cpp), the benchmark and the tests' parameters. Adding a loop
// is one row here plus its operation type in loops_fill.h or loops_blit.h; the first loop
// of a kind also brings the kind's walk (loops_walk.h, loops.cpp) and its call in the
// tests and the benchmark.
//
// NEONLOOPS_LIST(LOOP, SLOT) calls, per entry, in table order (the unscaled entries of
// NEONLOOPS_LIST_UNSCALED, then the scaled ones of NEONLOOPS_LIST_SCALED):
//   LOOP(name, kind, dst, src, Op)  an entry with its loop: Op is the operation type the
//                                   loop walks (loops_walk.h); it may hold commas, so a
//                                   LOOP macro takes it as its variable arguments
//   SLOT(name, kind, dst, src)      an entry whose loop is not written yet: it stays null
// name   the entry without the prefix neonloops_ (the loop: name with the suffix _loop)
// kind   the argument list, a typedef neonloops_<kind>_t of neonloops.h
// dst    the destination format: a8, rgb565 or argb32
// src    the source format: a8, rgb565, argb32, rgb32, rgb565a8 (an RGB565 plane and an
//        A8 plane), or none for a fill; a blitcolor's a8 source is its mask

// Bytes a pixel of each format of the list, in its colour plane and in its A8 plane.
struct neonloops_format_t
{
    unsigned int pixelBytes;
    unsigned int alphaBytes;
};
constexpr neonloops_format_t neonloops_format_none = {0, 0};
constexpr neonloops_format_t neonloops_format_a8 = {1, 0};
constexpr neonloops_format_t neonloops_format_rgb565 = {2, 0};
constexpr neonloops_format_t neonloops_format_argb32 = {4, 0};
constexpr neonloops_format_t neonloops_format_rgb32 = {4, 0};
constexpr neonloops_format_t neonloops_format_rgb565a8 = {2, 1};

#define NEONLOOPS_LIST_UNSCALED(LOOP, SLOT)                                                                \
    LOOP(fill_a8, fill, a8, none, Fill<A8, false>)                                                         \
    LOOP(fill_a8_ag, fill_ag, a8, none, Fill<A8, true>)                                                    \
    LOOP(fill_rgb565, fill, rgb565, none, Fill<Rgb565, false>)                                             \
    LOOP(fill_rgb565_ag, fill_ag, rgb565, none, Fill<Rgb565, true>)                                        \
    LOOP(fill_argb32, fill, argb32, none, Fill<Argb32, false>)                                             \
    LOOP(fill_argb32_ag, fill_ag, argb32, none, Fill<Argb32, true>)                                        \
    LOOP(blitcolor_rgb565_a8, blitcolor, rgb565, a8, ColorRgb565<false>)                                   \
    LOOP(blitcolor_rgb565_a8_ag, blitcolor_ag, rgb565, a8, ColorRgb565<true>)                              \
    LOOP(blitcolor_argb32_a8, blitcolor, argb32, a8, ColorArgb32<false>)                                   \
    LOOP(blitcolor_argb32_a8_ag, blitcolor_ag, argb32, a8, ColorArgb32<true>)                              \
    LOOP(blit_a8_a8, blit, a8, a8, Copy<1>)                                                                \
    LOOP(blit_a8_rgb565, blit, a8, rgb565, Grey<2>)                                                        \
    LOOP(blit_a8_argb32, blit, a8, argb32, Grey<4>)                                                        \
    LOOP(blit_rgb565_rgb565, blit, rgb565, rgb565, Copy<2>)                                                \
    LOOP(blit_rgb565_rgb565_ag, blit_ag, rgb565, rgb565, Rgb565FromRgb565<ALPHA_GLOBAL>)                   \
    LOOP(blit_rgb565_rgb565a8_as, blitplane, rgb565, rgb565a8, Rgb565FromRgb565<ALPHA_SOURCE>)             \
    LOOP(blit_rgb565_rgb565a8_as_ag, blitplane_ag, rgb565, rgb565a8, Rgb565FromRgb565<ALPHA_BOTH>)         \
    LOOP(blit_rgb565_argb32, blit, rgb565, argb32, Rgb565FromArgb32<ALPHA_NONE>)                           \
    LOOP(blit_rgb565_argb32_as, blit, rgb565, argb32, Rgb565FromArgb32<ALPHA_SOURCE>)                      \
    LOOP(blit_rgb565_argb32_ag, blit_ag, rgb565, argb32, Rgb565FromArgb32<ALPHA_GLOBAL>)                   \
    LOOP(blit_rgb565_argb32_as_ag, blit_ag, rgb565, argb32, Rgb565FromArgb32<ALPHA_BOTH>)                  \
    LOOP(blit_argb32_argb32, blit, argb32, argb32, Copy<4>)                                                \
    LOOP(blit_argb32_argb32_as, blit, argb32, argb32, Argb32FromArgb32<ALPHA_SOURCE>)                      \
    LOOP(blit_argb32_argb32_as_ag, blit_ag, argb32, argb32, Argb32FromArgb32<ALPHA_BOTH>)                  \
    LOOP(blit_argb32_rgb32_ag, blit_ag, argb32, rgb32, Argb32FromArgb32<ALPHA_GLOBAL>)                     \
    LOOP(blit_argb32_rgb565, blit, argb32, rgb565, Argb32FromRgb565<ALPHA_NONE>)                           \
    LOOP(blit_argb32_rgb565_ag, blit_ag, argb32, rgb565, Argb32FromRgb565<ALPHA_GLOBAL>)                   \
    LOOP(blit_argb32_rgb565a8, blitplane, argb32, rgb565a8, Argb32FromRgb565<ALPHA_STORE>)                 \
    LOOP(blit_argb32_rgb565a8_as, blitplane, argb32, rgb565a8, Argb32FromRgb565<ALPHA_SOURCE>)             \
    LOOP(blit_argb32_rgb565a8_as_ag, blitplane_ag, argb32, rgb565a8, Argb32FromRgb565<ALPHA_BOTH>)

// The scaled entries (Nearest and Bilinear walks of loops_stretch.h).
#define NEONLOOPS_LIST_SCALED(LOOP, SLOT)                                                                                                      \
    LOOP(stretchblit_nearest_rgb565_rgb565, stretchblit, rgb565, rgb565, Nearest<Copy<2>>)                                                     \
    LOOP(stretchblit_bilinear_rgb565_rgb565, stretchblit, rgb565, rgb565, Bilinear<Copy<2>, Lerp565<5>>)                                       \
    LOOP(stretchblit_nearest_rgb565_rgb565_ag, stretchblit_ag, rgb565, rgb565, Nearest<Rgb565FromRgb565<ALPHA_GLOBAL>>)                        \
    LOOP(stretchblit_bilinear_rgb565_rgb565_ag, stretchblit_ag, rgb565, rgb565, Bilinear<Rgb565FromRgb565<ALPHA_GLOBAL>, Lerp565<5>>)          \
    LOOP(stretchblit_nearest_rgb565_argb32, stretchblit, rgb565, argb32, Nearest<Rgb565FromArgb32<ALPHA_NONE>>)                                \
    LOOP(stretchblit_bilinear_rgb565_argb32, stretchblit, rgb565, argb32, Bilinear<Rgb565FromArgb32<ALPHA_NONE>, LerpArgb32>)                  \
    LOOP(stretchblit_nearest_rgb565_argb32_as_ag, stretchblit_ag, rgb565, argb32, Nearest<Rgb565FromArgb32<ALPHA_BOTH>>)                       \
    LOOP(stretchblit_bilinear_rgb565_argb32_as_ag, stretchblit_ag, rgb565, argb32, Bilinear<Rgb565FromArgb32<ALPHA_BOTH_UNEVEN>, LerpArgb32>)  \
    LOOP(stretchblit_nearest_rgb565_rgb565a8_as_ag, stretchblitplane_ag, rgb565, rgb565a8, Nearest<Rgb565FromRgb565<ALPHA_BOTH>>)              \
    LOOP(stretchblit_bilinear_rgb565_rgb565a8_as_ag, stretchblitplane_ag, rgb565, rgb565a8, Bilinear<Rgb565FromRgb565<ALPHA_BOTH>, Lerp565<6>>) \
    LOOP(stretchblit_nearest_argb32_argb32, stretchblit, argb32, argb32, Nearest<Copy<4>>)                                                     \
    LOOP(stretchblit_bilinear_argb32_argb32, stretchblit, argb32, argb32, Bilinear<Copy<4>, LerpArgb32>)                                       \
    LOOP(stretchblit_nearest_argb32_argb32_as_ag, stretchblit_ag, argb32, argb32, Nearest<Argb32FromArgb32<ALPHA_BOTH>>)                       \
    LOOP(stretchblit_bilinear_argb32_argb32_as_ag, stretchblit_ag, argb32, argb32, Bilinear<Argb32FromArgb32<ALPHA_BOTH_UNEVEN>, LerpArgb32>)  \
    LOOP(stretchblit_nearest_argb32_rgb565_ag, stretchblit_ag, argb32, rgb565, Nearest<Argb32FromRgb565<ALPHA_GLOBAL>>)                        \
    LOOP(stretchblit_bilinear_argb32_rgb565_ag, stretchblit_ag, argb32, rgb565, Bilinear<Argb32FromRgb565<ALPHA_GLOBAL>, Lerp565<5>>)          \
    LOOP(stretchblit_nearest_argb32_rgb565, stretchblit, argb32, rgb565, Nearest<Argb32FromRgb565<ALPHA_NONE>>)                                \
    LOOP(stretchblit_bilinear_argb32_rgb565, stretchblit, argb32, rgb565, Bilinear<Argb32FromRgb565<ALPHA_NONE>, Lerp565<5>>)                  \
    LOOP(stretchblit_nearest_argb32_rgb565a8, stretchblitplane, argb32, rgb565a8, Nearest<Argb32FromRgb565<ALPHA_STORE>>)                      \
    LOOP(stretchblit_bilinear_argb32_rgb565a8, stretchblitplane, argb32, rgb565a8, Bilinear<Argb32FromRgb565<ALPHA_STORE>, Lerp565<5>>)        \
    LOOP(stretchblit_nearest_argb32_rgb565a8_as_ag, stretchblitplane_ag, argb32, rgb565a8, Nearest<Argb32FromRgb565<ALPHA_BOTH>>)              \
    LOOP(stretchblit_bilinear_argb32_rgb565a8_as_ag, stretchblitplane_ag, argb32, rgb565a8, Bilinear<Argb32FromRgb565<ALPHA_BOTH>, Lerp565<5>>) \
    LOOP(stretchblitcolor_nearest_rgb565_a8_ag, stretchblitcolor_ag, rgb565, a8, Nearest<MaskRgb565<MASK_GLOBAL_RAW>>)                         \
    LOOP(stretchblitcolor_bilinear_rgb565_a8_ag, stretchblitcolor_ag, rgb565, a8, Bilinear<MaskRgb565<MASK_GLOBAL>, LerpA8>)                   \
    LOOP(stretchblitcolor_nearest_argb32_a8_ag, stretchblitcolor_ag, argb32, a8, Nearest<ColorArgb32<true>>)                                   \
    LOOP(stretchblitcolor_bilinear_argb32_a8_ag, stretchblitcolor_ag, argb32, a8, Bilinear<ColorArgb32<true>, LerpA8>)                         \
    LOOP(stretchblitcolor_nearest_rgb565_a8, stretchblitcolor, rgb565, a8, Nearest<MaskRgb565<MASK_EVEN>>)                                     \
    LOOP(stretchblitcolor_bilinear_rgb565_a8, stretchblitcolor, rgb565, a8, Bilinear<MaskRgb565<MASK_PLAIN>, LerpA8>)                          \
    LOOP(stretchblitcolor_nearest_argb32_a8, stretchblitcolor, argb32, a8, Nearest<ColorArgb32<false>>)                                        \
    LOOP(stretchblitcolor_bilinear_argb32_a8, stretchblitcolor, argb32, a8, Bilinear<ColorArgb32<false>, LerpA8>)


#define NEONLOOPS_LIST(LOOP, SLOT) NEONLOOPS_LIST_UNSCALED(LOOP, SLOT) NEONLOOPS_LIST_SCALED(LOOP, SLOT)

#endif
