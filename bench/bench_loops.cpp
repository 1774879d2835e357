// Times of the optimised pixel loops on a whole 800x480 screen, each beside memset or
// memcpy over the same destination bytes and, where one exists, beside pixman's nearest
// operation on the same buffers. A table of ratios follows the usual output.
//
// The A8 alpha planes and masks hold uniformly random values, so no run of fully
// transparent or fully opaque pixels lets a peer skip work.
//
// Both sides of a ratio do the same work: where pixman has no one operation for what a
// loop does, its peer is the sequence of operations that gives the same picture (see
// kPeers). Before timing, the program runs both sides of every pair whose inputs mean
// the same picture to both from the same destination and stops when the pictures differ
// by more than rounding.
#include "bench/BenchSupport.h"
#include "rudo/raster/neonloops.h"

#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace
{

const unsigned kWidth = 800, kHeight = 480;
const unsigned kPixels = kWidth * kHeight;

// Pixel memory, 64-byte aligned like a frame buffer, named after the formats of the
// loop list: the destinations, the sources (an rgb565a8 source is the RGB565 source with
// the A8 alpha plane, an rgb32 source the ARGB32 one) and the masks of the blitcolor loops.
unsigned char* g_pDst_a8;
unsigned char* g_pDst_rgb565;
unsigned char* g_pDst_argb32;
unsigned char* g_pSrc_a8;
unsigned char* g_pSrc_rgb565;
unsigned char* g_pSrc_argb32;
unsigned char*& g_pSrc_rgb565a8 = g_pSrc_rgb565;
unsigned char*& g_pSrc_rgb32 = g_pSrc_argb32;
unsigned char* g_pAlpha;
unsigned char* g_pMask;
unsigned char* g_pCopy; // source of the memcpy baseline

// Fill values and mask colours in each destination format.
const unsigned kValue_a8 = 0x80, kValue_rgb565 = 0x1234, kValue_argb32 = 0xFFC08040u;
const unsigned kColor_rgb565 = 0xFC08, kColor_argb32 = 0xFFC08040u;

pixman_image_t* g_pkDstA8;
pixman_image_t* g_pkDst565;
pixman_image_t* g_pkDst8888;
pixman_image_t* g_pkSrcA8;
pixman_image_t* g_pkSrc565;
pixman_image_t* g_pkSrc8888;
pixman_image_t* g_pkSrcX888; // the ARGB32 source read as RGB32
pixman_image_t* g_pkAlpha;
pixman_image_t* g_pkMask;
pixman_image_t* g_pkScaledAlpha; // the A8 plane scaled by the global alpha, made by the peers
pixman_image_t* g_pkOpaque; // solid colours and a solid half-alpha mask
pixman_image_t* g_pkHalf;
pixman_image_t* g_pkHalfMask;
pixman_image_t* g_pkColourOnly; // a component-alpha mask: colour channels 1, alpha 0

const unsigned kHalf = 128; // the global alpha of the _ag loops

void SetUp()
{
    std::mt19937 rng(1);
    g_pDst_a8 = BenchAllocate(kPixels, rng);
    g_pDst_rgb565 = BenchAllocate(kPixels * 2, rng);
    g_pDst_argb32 = BenchAllocate(kPixels * 4, rng);
    g_pSrc_a8 = BenchAllocate(kPixels, rng);
    g_pSrc_rgb565 = BenchAllocate(kPixels * 2, rng);
    g_pSrc_argb32 = BenchAllocate(kPixels * 4, rng);
    g_pAlpha = BenchAllocate(kPixels, rng);
    g_pMask = BenchAllocate(kPixels, rng);
    g_pCopy = BenchAllocate(kPixels * 4, rng);
    unsigned char* pScaledAlpha = BenchAllocate(kPixels, rng);

    g_pkDstA8 = BenchImage(PIXMAN_a8, g_pDst_a8, 1, kWidth, kHeight);
    g_pkDst565 = BenchImage(PIXMAN_r5g6b5, g_pDst_rgb565, 2, kWidth, kHeight);
    g_pkDst8888 = BenchImage(PIXMAN_a8r8g8b8, g_pDst_argb32, 4, kWidth, kHeight);
    g_pkSrcA8 = BenchImage(PIXMAN_a8, g_pSrc_a8, 1, kWidth, kHeight);
    g_pkSrc565 = BenchImage(PIXMAN_r5g6b5, g_pSrc_rgb565, 2, kWidth, kHeight);
    g_pkSrc8888 = BenchImage(PIXMAN_a8r8g8b8, g_pSrc_argb32, 4, kWidth, kHeight);
    g_pkSrcX888 = BenchImage(PIXMAN_x8r8g8b8, g_pSrc_argb32, 4, kWidth, kHeight);
    g_pkAlpha = BenchImage(PIXMAN_a8, g_pAlpha, 1, kWidth, kHeight);
    g_pkMask = BenchImage(PIXMAN_a8, g_pMask, 1, kWidth, kHeight);
    g_pkScaledAlpha = BenchImage(PIXMAN_a8, pScaledAlpha, 1, kWidth, kHeight);
    const pixman_color_t opaque = {0xC000, 0x8000, 0x4000, 0xFFFF};
    const pixman_color_t half = {0x6000, 0x4000, 0x2000, 0x8000};
    const pixman_color_t halfMask = {0, 0, 0, 0x8000};
    g_pkOpaque = BenchSolid(opaque);
    g_pkHalf = BenchSolid(half);
    g_pkHalfMask = BenchSolid(halfMask);
    const pixman_color_t colourOnly = {0xFFFF, 0xFFFF, 0xFFFF, 0};
    g_pkColourOnly = BenchSolid(colourOnly);
    pixman_image_set_component_alpha(g_pkColourOnly, 1);

    neonloops_init();
}

void Composite(pixman_op_t op, pixman_image_t* src, pixman_image_t* mask, pixman_image_t* dst)
{
    pixman_image_composite32(op, src, mask, dst, 0, 0, 0, 0, 0, 0, kWidth, kHeight);
}

uint32_t* Words(unsigned char* p)
{
    return reinterpret_cast<uint32_t*>(p);
}

// An RGB565 source with an A8 plane at a global alpha OVER the destination. pixman takes
// one mask, and the loops' alpha is two: the plane, scaled pixel by pixel by the global
// alpha. The peer makes that product itself, as the loop does, into a plane of its own
// (the plane copied, then IN a solid half alpha, 0.5 × a) and composites through it: two
// passes over the plane on pixman's fast paths before the blend. pixman's one call for it,
// the plane as the source's alpha map under a solid half-alpha mask, falls to its general
// per-pixel fetch and takes several times as long, so it would flatter the loops.
void OverScaledPlane(pixman_image_t* dst)
{
    Composite(PIXMAN_OP_SRC, g_pkAlpha, nullptr, g_pkScaledAlpha);
    Composite(PIXMAN_OP_IN, g_pkHalfMask, nullptr, g_pkScaledAlpha);
    Composite(PIXMAN_OP_OVER, g_pkSrc565, g_pkScaledAlpha, dst);
}

// pixman's nearest operation to each loop, by the loop's name; a loop without one is
// timed beside its baseline alone. samePicture: the inputs mean the same picture to both
// sides, which the program checks before timing. Not so where pixman reads an ARGB32
// source's colours as premultiplied by its random alphas and the loops as straight, or
// where the two sides paint different colours (fill values and mask colours of the
// RGB565 and A8 loops beside pixman's solid colours): the work is the same, the pixels not.
struct Peer
{
    const char* name;
    void (*peer)();
    bool samePicture;
};

const Peer kPeers[] = {
    {"fill_rgb565",
     [] { pixman_fill(Words(g_pDst_rgb565), kWidth * 2 / 4, 16, 0, 0, kWidth, kHeight, kValue_rgb565); }, true},
    {"fill_rgb565_ag", [] { Composite(PIXMAN_OP_OVER, g_pkHalf, nullptr, g_pkDst565); }, false},
    {"blit_rgb565_rgb565", [] { Composite(PIXMAN_OP_SRC, g_pkSrc565, nullptr, g_pkDst565); }, true},
    {"blit_rgb565_rgb565_ag", [] { Composite(PIXMAN_OP_OVER, g_pkSrc565, g_pkHalfMask, g_pkDst565); }, true},
    {"blit_rgb565_rgb565a8_as", [] { Composite(PIXMAN_OP_OVER, g_pkSrc565, g_pkAlpha, g_pkDst565); }, true},
    {"blit_rgb565_rgb565a8_as_ag", [] { OverScaledPlane(g_pkDst565); }, true},
    {"blit_rgb565_argb32", [] { Composite(PIXMAN_OP_SRC, g_pkSrcX888, nullptr, g_pkDst565); }, true},
    {"blit_rgb565_argb32_as", [] { Composite(PIXMAN_OP_OVER, g_pkSrc8888, nullptr, g_pkDst565); }, false},
    {"blit_rgb565_argb32_ag", [] { Composite(PIXMAN_OP_OVER, g_pkSrcX888, g_pkHalfMask, g_pkDst565); }, true},
    {"blit_rgb565_argb32_as_ag", [] { Composite(PIXMAN_OP_OVER, g_pkSrc8888, g_pkHalfMask, g_pkDst565); }, false},
    {"blitcolor_rgb565_a8", [] { Composite(PIXMAN_OP_OVER, g_pkOpaque, g_pkMask, g_pkDst565); }, false},
    {"blitcolor_rgb565_a8_ag", [] { Composite(PIXMAN_OP_OVER, g_pkHalf, g_pkMask, g_pkDst565); }, false},
    {"fill_argb32",
     [] { pixman_fill(Words(g_pDst_argb32), kWidth, 32, 0, 0, kWidth, kHeight, kValue_argb32); }, true},
    {"fill_argb32_ag", [] { Composite(PIXMAN_OP_OVER, g_pkHalf, nullptr, g_pkDst8888); }, true},
    {"blit_argb32_argb32", [] { Composite(PIXMAN_OP_SRC, g_pkSrc8888, nullptr, g_pkDst8888); }, true},
    {"blit_argb32_argb32_as", [] { Composite(PIXMAN_OP_OVER, g_pkSrc8888, nullptr, g_pkDst8888); }, false},
    {"blit_argb32_argb32_as_ag", [] { Composite(PIXMAN_OP_OVER, g_pkSrc8888, g_pkHalfMask, g_pkDst8888); }, false},
    {"blit_argb32_rgb32_ag", [] { Composite(PIXMAN_OP_OVER, g_pkSrcX888, g_pkHalfMask, g_pkDst8888); }, true},
    {"blit_argb32_rgb565", [] { Composite(PIXMAN_OP_SRC, g_pkSrc565, nullptr, g_pkDst8888); }, true},
    {"blit_argb32_rgb565_ag", [] { Composite(PIXMAN_OP_OVER, g_pkSrc565, g_pkHalfMask, g_pkDst8888); }, true},
    // The loop stores the colour with the plane's value as its alpha, straight. pixman's
    // images are premultiplied, and each of its operations with the plane as a plain mask
    // multiplies the colour by it. The same bytes come from two passes: the plane into
    // the destination (SRC of a8: the alpha bytes, the colours 0), then ADD of the RGB565
    // image through a solid component-alpha mask of alpha 0 and colour 1, which adds the
    // colour and nothing to the alpha. They read and write what the loop does, and the
    // destination once more. The one call that gives these bytes, SRC of the RGB565 image
    // with the plane as its alpha map, takes pixman's general per-pixel fetch and about
    // ten times as long.
    {"blit_argb32_rgb565a8",
     []
     {
         Composite(PIXMAN_OP_SRC, g_pkAlpha, nullptr, g_pkDst8888);
         Composite(PIXMAN_OP_ADD, g_pkSrc565, g_pkColourOnly, g_pkDst8888);
     },
     true},
    {"blit_argb32_rgb565a8_as", [] { Composite(PIXMAN_OP_OVER, g_pkSrc565, g_pkAlpha, g_pkDst8888); }, true},
    {"blit_argb32_rgb565a8_as_ag", [] { OverScaledPlane(g_pkDst8888); }, true},
    {"blitcolor_argb32_a8", [] { Composite(PIXMAN_OP_OVER, g_pkOpaque, g_pkMask, g_pkDst8888); }, true},
    {"blitcolor_argb32_a8_ag", [] { Composite(PIXMAN_OP_OVER, g_pkHalf, g_pkMask, g_pkDst8888); }, true},
    {"fill_a8", [] { pixman_fill(Words(g_pDst_a8), kWidth / 4, 8, 0, 0, kWidth, kHeight, kValue_a8); }, true},
    {"fill_a8_ag", [] { Composite(PIXMAN_OP_OVER, g_pkHalf, nullptr, g_pkDstA8); }, false},
    {"blit_a8_a8", [] { Composite(PIXMAN_OP_SRC, g_pkSrcA8, nullptr, g_pkDstA8); }, true},
};

const Peer* PeerOf(const char* name)
{
    for (const Peer& p : kPeers)
    {
        if (std::strcmp(p.name, name) == 0)
            return &p;
    }
    return nullptr;
}

// One group per loop of the list: the loop on the whole screen, its baseline and its peer.
struct Group
{
    const char* name;
    unsigned dstBytes;   // bytes a destination pixel: the baseline moves kPixels of them
    bool fill;           // baseline memset, else memcpy
    unsigned char** dst; // destination of the baseline
    void (*loop)();
    const Peer* peer; // null: pixman has no counterpart
};

// The call of a loop on the whole screen, by its kind.
#define BENCH_fill(e, dst, src) [] { e(g_pDst_##dst, kWidth * neonloops_format_##dst.pixelBytes, kValue_##dst, kWidth, kHeight); }
#define BENCH_fill_ag(e, dst, src)                                                                                     \
    [] { e(g_pDst_##dst, kWidth * neonloops_format_##dst.pixelBytes, kValue_##dst, kWidth, kHeight, kHalf); }
#define BENCH_blit(e, dst, src)                                                                                        \
    []                                                                                                                 \
    {                                                                                                                  \
        e(g_pDst_##dst, g_pSrc_##src, kWidth * neonloops_format_##dst.pixelBytes,                                      \
          kWidth * neonloops_format_##src.pixelBytes, kWidth, kHeight);                                                \
    }
#define BENCH_blit_ag(e, dst, src)                                                                                     \
    []                                                                                                                 \
    {                                                                                                                  \
        e(g_pDst_##dst, g_pSrc_##src, kWidth * neonloops_format_##dst.pixelBytes,                                      \
          kWidth * neonloops_format_##src.pixelBytes, kWidth, kHeight, kHalf);                                         \
    }
#define BENCH_blitplane(e, dst, src)                                                                                   \
    []                                                                                                                 \
    {                                                                                                                  \
        e(g_pDst_##dst, g_pSrc_##src, g_pAlpha, kWidth * neonloops_format_##dst.pixelBytes,                            \
          kWidth * neonloops_format_##src.pixelBytes, kWidth, kWidth, kHeight);                                        \
    }
#define BENCH_blitplane_ag(e, dst, src)                                                                                \
    []                                                                                                                 \
    {                                                                                                                  \
        e(g_pDst_##dst, g_pSrc_##src, g_pAlpha, kWidth * neonloops_format_##dst.pixelBytes,                            \
          kWidth * neonloops_format_##src.pixelBytes, kWidth, kWidth, kHeight, kHalf);                                 \
    }
#define BENCH_blitcolor(e, dst, src)                                                                                   \
    [] { e(g_pDst_##dst, g_pMask, kWidth * neonloops_format_##dst.pixelBytes, kWidth, kColor_##dst, kWidth, kHeight); }
#define BENCH_blitcolor_ag(e, dst, src)                                                                                \
    []                                                                                                                 \
    {                                                                                                                  \
        e(g_pDst_##dst, g_pMask, kWidth * neonloops_format_##dst.pixelBytes, kWidth, kColor_##dst, kWidth, kHeight,    \
          kHalf);                                                                                                      \
    }
#define BENCH_IS_FILL_fill true
#define BENCH_IS_FILL_fill_ag true
#define BENCH_IS_FILL_blit false
#define BENCH_IS_FILL_blit_ag false
#define BENCH_IS_FILL_blitplane false
#define BENCH_IS_FILL_blitplane_ag false
#define BENCH_IS_FILL_blitcolor false
#define BENCH_IS_FILL_blitcolor_ag false

#define BENCH_GROUP(name, kind, dst, src, ...)                                                                         \
    {#name,          neonloops_format_##dst.pixelBytes, BENCH_IS_FILL_##kind, &g_pDst_##dst,                           \
     BENCH_##kind(neonloops_##name, dst, src), PeerOf(#name)},
#define BENCH_NO_GROUP(name, kind, dst, src)
const Group kGroups[] = {NEONLOOPS_LIST_UNSCALED(BENCH_GROUP, BENCH_NO_GROUP)};

void Run(benchmark::State& state, void (*work)())
{
    for (auto _ : state)
    {
        work();
        benchmark::ClobberMemory();
    }
}

void RunBaseline(benchmark::State& state, const Group* group)
{
    const size_t bytes = size_t(kPixels) * group->dstBytes;
    for (auto _ : state)
    {
        if (group->fill)
            std::memset(*group->dst, 0x5A, bytes);
        else
            std::memcpy(*group->dst, g_pCopy, bytes);
        benchmark::ClobberMemory();
    }
}

// Both sides of every pair whose inputs mean the same picture, run once from the same
// destination; stops the program when the pictures differ by more than rounding. The
// destinations are left as they were.
void CheckSamePictures()
{
    std::vector<unsigned char> start(size_t(kPixels) * 4), own(size_t(kPixels) * 4);
    for (const Group& group : kGroups)
    {
        if (group.peer == nullptr || !group.peer->samePicture)
            continue;
        const size_t bytes = size_t(kPixels) * group.dstBytes;
        std::memcpy(start.data(), *group.dst, bytes);
        group.loop();
        std::memcpy(own.data(), *group.dst, bytes);
        std::memcpy(*group.dst, start.data(), bytes);
        group.peer->peer();
        BenchCheckSamePicture(group.name, own.data(), *group.dst, kPixels, group.dstBytes);
        std::memcpy(*group.dst, start.data(), bytes);
    }
}

void PrintRatios(const RatioReporter& reporter)
{
    std::printf("\nRatios on %ux%u (times in microseconds)\n", kWidth, kHeight);
    std::printf("%-28s %9s %9s %9s %12s %12s\n", "loop", "loop", "baseline", "pixman", "loop/base",
                "loop/pixman");
    for (const Group& group : kGroups)
    {
        const double loop = reporter.Time(group.name, "loop");
        const double base = reporter.Time(group.name, group.fill ? "memset" : "memcpy");
        const double peer = reporter.Time(group.name, "pixman");
        if (loop == 0.0)
            continue;
        char baseRatio[32] = "-", peerRatio[32] = "-", peerTime[32] = "-";
        if (base > 0.0)
            std::snprintf(baseRatio, sizeof baseRatio, "%.2f (%s)", loop / base,
                          group.fill ? "set" : "cpy");
        if (peer > 0.0)
        {
            std::snprintf(peerRatio, sizeof peerRatio, "%.2f", loop / peer);
            std::snprintf(peerTime, sizeof peerTime, "%.1f", peer);
        }
        std::printf("%-28s %9.1f %9.1f %9s %12s %12s\n", group.name, loop, base, peerTime,
                    baseRatio, peerRatio);
    }
}

// ---- Scaled loops ----
//
// The stretch loops through their clipping front ends onto the whole 800x480 RGB565 screen,
// from a source twice as small (up by 2) or 1/0.6 times as large (down to 0.6), beside
// pixman scaling the same source by a transform with the same filter.

// A source in three formats; each plane's rows are padded to whole 32-bit words, the
// strides pixman takes (1334 A8 pixels take 1336 bytes).
struct StretchSource
{
    unsigned width, height;
    unsigned pitch565, pitch8888, pitchA8;
    unsigned char* rgb565;
    unsigned char* argb32;
    unsigned char* alpha;
    pixman_image_t* pk565;
    pixman_image_t* pk8888;
    pixman_image_t* pkAlpha;
};

StretchSource g_kUp, g_kDown;

void MakeStretchSource(StretchSource& k, unsigned w, unsigned h, std::mt19937& rng)
{
    k.width = w;
    k.height = h;
    k.pitch565 = BenchStride(w, 2);
    k.pitch8888 = BenchStride(w, 4);
    k.pitchA8 = BenchStride(w, 1);
    k.rgb565 = BenchAllocate(size_t(k.pitch565) * h, rng);
    k.argb32 = BenchAllocate(size_t(k.pitch8888) * h, rng);
    k.alpha = BenchAllocate(size_t(k.pitchA8) * h, rng);
    k.pk565 = BenchImageStrided(PIXMAN_r5g6b5, k.rgb565, w, h, k.pitch565);
    k.pk8888 = BenchImageStrided(PIXMAN_a8r8g8b8, k.argb32, w, h, k.pitch8888);
    k.pkAlpha = BenchImageStrided(PIXMAN_a8, k.alpha, w, h, k.pitchA8);
}

void SetUpStretch()
{
    std::mt19937 rng(2);
    MakeStretchSource(g_kUp, kWidth / 2, kHeight / 2, rng);
    MakeStretchSource(g_kDown, 1334, 800, rng);
}

// pixman's scaled composite: every image of the call sampled through the same scale.
void PixmanStretch(const StretchSource& k, pixman_op_t op, pixman_image_t* src, pixman_image_t* mask, bool bilinear)
{
    pixman_transform_t t;
    pixman_transform_init_scale(&t, pixman_double_to_fixed(double(k.width) / kWidth),
                                pixman_double_to_fixed(double(k.height) / kHeight));
    const pixman_filter_t filter = bilinear ? PIXMAN_FILTER_BILINEAR : PIXMAN_FILTER_NEAREST;
    for (pixman_image_t* image : {src, mask})
    {
        if (image == nullptr)
            continue;
        pixman_image_set_transform(image, &t);
        pixman_image_set_filter(image, filter, nullptr, 0);
    }
    Composite(op, src, mask, g_pkDst565);
}

struct StretchGroup
{
    std::string name;
    void (*loop)(const StretchSource& k, bool bilinear);
    void (*peer)(const StretchSource& k, bool bilinear);
};

const StretchGroup kStretchGroups[] = {
    {"rgb565_rgb565",
     [](const StretchSource& k, bool bilinear)
     {
         (bilinear ? neonloops_stretchblit_bilinear_rgb565_rgb565_clip : neonloops_stretchblit_nearest_rgb565_rgb565_clip)(
             g_pDst_rgb565, k.rgb565, kWidth * 2, k.pitch565, 0, 0, kWidth, kHeight, k.width, k.height, 0, 0, kWidth,
             kHeight);
     },
     [](const StretchSource& k, bool bilinear) { PixmanStretch(k, PIXMAN_OP_SRC, k.pk565, nullptr, bilinear); }},
    {"rgb565_rgb565a8_as_ag",
     [](const StretchSource& k, bool bilinear)
     {
         (bilinear ? neonloops_stretchblit_bilinear_rgb565_rgb565a8_as_ag_clip
                   : neonloops_stretchblit_nearest_rgb565_rgb565a8_as_ag_clip)(
             g_pDst_rgb565, k.rgb565, k.alpha, kWidth * 2, k.pitch565, k.pitchA8, 0, 0, kWidth, kHeight, k.width,
             k.height, 0, 0, kWidth, kHeight, 255);
     },
     [](const StretchSource& k, bool bilinear) { PixmanStretch(k, PIXMAN_OP_OVER, k.pk565, k.pkAlpha, bilinear); }},
    {"rgb565_argb32_as_ag",
     [](const StretchSource& k, bool bilinear)
     {
         (bilinear ? neonloops_stretchblit_bilinear_rgb565_argb32_as_ag_clip
                   : neonloops_stretchblit_nearest_rgb565_argb32_as_ag_clip)(
             g_pDst_rgb565, k.argb32, kWidth * 2, k.pitch8888, 0, 0, kWidth, kHeight, k.width, k.height, 0, 0, kWidth,
             kHeight, 255);
     },
     [](const StretchSource& k, bool bilinear) { PixmanStretch(k, PIXMAN_OP_OVER, k.pk8888, nullptr, bilinear); }},
};

struct StretchRun
{
    const StretchGroup* group;
    const StretchSource* source;
    bool bilinear;
    bool peer;
};

void RunStretch(benchmark::State& state, StretchRun run)
{
    for (auto _ : state)
    {
        (run.peer ? run.group->peer : run.group->loop)(*run.source, run.bilinear);
        benchmark::ClobberMemory();
    }
}

std::string StretchName(const StretchGroup& group, bool down, bool bilinear)
{
    return "stretch_" + std::string(bilinear ? "bilinear_" : "nearest_") + group.name + (down ? "/down0.6" : "/up2");
}

void PrintStretchRatios(const RatioReporter& reporter)
{
    std::printf("\nScaled loops onto RGB565 %ux%u (times in microseconds)\n", kWidth, kHeight);
    std::printf("%-46s %9s %9s %12s\n", "loop", "loop", "pixman", "loop/pixman");
    for (const StretchGroup& group : kStretchGroups)
        for (bool bilinear : {false, true})
            for (bool down : {false, true})
            {
                const std::string name = StretchName(group, down, bilinear);
                const double loop = reporter.Time(name, "loop");
                const double peer = reporter.Time(name, "pixman");
                if (loop == 0.0)
                    continue;
                std::printf("%-46s %9.1f %9.1f %12.2f\n", name.c_str(), loop, peer, peer > 0.0 ? loop / peer : 0.0);
            }
}

} // namespace

int main(int argc, char** argv)
{
    SetUp();
    SetUpStretch();
    CheckSamePictures();
    for (const Group& group : kGroups)
    {
        const std::string name = group.name;
        benchmark::RegisterBenchmark((name + "/loop").c_str(), Run, group.loop)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark((name + (group.fill ? "/memset" : "/memcpy")).c_str(),
                                     RunBaseline, &group)
            ->Unit(benchmark::kMicrosecond);
        if (group.peer != nullptr)
            benchmark::RegisterBenchmark((name + "/pixman").c_str(), Run, group.peer->peer)
                ->Unit(benchmark::kMicrosecond);
    }
    for (const StretchGroup& group : kStretchGroups)
        for (bool bilinear : {false, true})
            for (bool down : {false, true})
            {
                const StretchSource* source = down ? &g_kDown : &g_kUp;
                const std::string name = StretchName(group, down, bilinear);
                benchmark::RegisterBenchmark((name + "/loop").c_str(), RunStretch,
                                             StretchRun{&group, source, bilinear, false})
                    ->Unit(benchmark::kMicrosecond);
                benchmark::RegisterBenchmark((name + "/pixman").c_str(), RunStretch,
                                             StretchRun{&group, source, bilinear, true})
                    ->Unit(benchmark::kMicrosecond);
            }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    PrintRatios(reporter);
    PrintStretchRatios(reporter);
    benchmark::Shutdown();
    return 0;
}
