// The clipping front ends: what each hands to its loop (the entry swapped for a recorder),
// and, through the real loops, that clipping leaves every surviving pixel as it was.
#include "rudo/raster/neonloops.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace
{

// One front-end call in the order of the widest argument list.
struct ClipCall
{
    // Only the destination position may be negative. Every other field is unsigned, so a dstW near
    // 2^32 is a legal input, and the "huge width" case expects it cut down to the clip rectangle.
    int dstX, dstY;
    unsigned dstW, dstH, srcW, srcH, srcX, srcY, clipW, clipH;
};

// What the loop received.
struct Received
{
    // Counts recorder invocations since the last reset, so a case can require exactly one loop
    // call or none at all.
    int calls;
    const void *pDst, *pSrc, *pAlpha;
    // Each recorder stores 0 (or null for pAlpha) for arguments its loop kind does not take, so
    // one struct compares all four kinds.
    unsigned dstPitch, srcPitch, alphaPitch, width, height, fxU0, fxV0, fxStepU, fxStepV, limitU, limitV, color, g;
};

// Each recorder overwrites the whole struct and carries over only the running call count.
Received g_kReceived;

// Recorders with the four loop signatures. Each stores its arguments and never reads or writes
// pixels, so the one-byte arrays below only supply addresses.
void RecordA(void* pDst, const void* pSrc, unsigned dp, unsigned sp, unsigned w, unsigned h, unsigned u0,
             unsigned v0, unsigned su, unsigned sv, unsigned lu, unsigned lv)
{
    g_kReceived = {g_kReceived.calls + 1, pDst, pSrc, nullptr, dp, sp, 0, w, h, u0, v0, su, sv, lu, lv, 0, 0};
}

void RecordB(void* pDst, const void* pSrc, unsigned dp, unsigned sp, unsigned w, unsigned h, unsigned u0,
             unsigned v0, unsigned su, unsigned sv, unsigned lu, unsigned lv, unsigned g)
{
    g_kReceived = {g_kReceived.calls + 1, pDst, pSrc, nullptr, dp, sp, 0, w, h, u0, v0, su, sv, lu, lv, 0, g};
}

// The alpha plane pointer and its pitch come right after the source, and its pitch follows the
// other two pitches.
void RecordC(void* pDst, const void* pSrc, const void* pAlpha, unsigned dp, unsigned sp, unsigned ap, unsigned w,
             unsigned h, unsigned u0, unsigned v0, unsigned su, unsigned sv, unsigned lu, unsigned lv, unsigned g)
{
    g_kReceived = {g_kReceived.calls + 1, pDst, pSrc, pAlpha, dp, sp, ap, w, h, u0, v0, su, sv, lu, lv, 0, g};
}

// The colour comes before the global alpha g.
void RecordD(void* pDst, const void* pSrc, unsigned dp, unsigned sp, unsigned w, unsigned h, unsigned u0,
             unsigned v0, unsigned su, unsigned sv, unsigned lu, unsigned lv, unsigned color, unsigned g)
{
    g_kReceived = {g_kReceived.calls + 1, pDst, pSrc, nullptr, dp, sp, 0, w, h, u0, v0, su, sv, lu, lv, color, g};
}

// An entry replaced for one scope.
template <class Entry_t>
class Swap
{
public:
    // Keeps a reference to the entry and its old value, then installs the new one. The destructor
    // puts the old value back when the scope ends, so later front ends and the real-loop test find
    // their entries as they were.
    Swap(Entry_t& rEntry, Entry_t pfnNew) : m_rEntry(rEntry), m_pfnOld(rEntry) { rEntry = pfnNew; }
    ~Swap() { m_rEntry = m_pfnOld; }

private:
    // A reference to the entry itself, so assigning through it redirects the entry and not a copy.
    Entry_t& m_rEntry;
    Entry_t m_pfnOld;
};

// Only these addresses are compared against what the loop received.
unsigned char g_aDst[1];
const unsigned char g_aSrc[1] = {0};
const unsigned char g_aAlpha[1] = {0};
// The values are distinct and nonzero, so each recorded argument can be told apart from its
// neighbours and from the 0 a recorder stores for an absent argument.
const unsigned kDstPitch = 1000, kSrcPitch = 300, kAlphaPitch = 77, kColor = 0xC0FFEE, kAlpha = 99;

struct FrontEnd
{
    const char* name;
    // Letter of the loop signature. 'A' has no global alpha, 'B' adds it, 'C' adds an alpha plane
    // and 'D' adds a colour. The checks derive the expected extra arguments from this letter.
    char kind;
    // Bytes per destination pixel, used to expect the destination pointer advanced by x whole
    // pixels.
    unsigned dstBytes;
    void (*run)(const ClipCall& c); // the front end, its entry recorded
};

// Each macro expands to a captureless lambda, which converts to the run pointer. ## pastes
// together both the entry name and its _clip front end, and the Swap lives exactly as long as the
// one front-end call.
#define RUN_A(name)                                                                                                \
    [](const ClipCall& c) {                                                                                        \
        Swap<neonloops_stretchblit_t> swap(neonloops_##name, &RecordA);                                            \
        neonloops_##name##_clip(g_aDst, g_aSrc, kDstPitch, kSrcPitch, c.dstX, c.dstY, c.dstW, c.dstH, c.srcW,      \
                                c.srcH, c.srcX, c.srcY, c.clipW, c.clipH);                                         \
    }
#define RUN_B(name)                                                                                                \
    [](const ClipCall& c) {                                                                                        \
        Swap<neonloops_stretchblit_ag_t> swap(neonloops_##name, &RecordB);                                         \
        neonloops_##name##_clip(g_aDst, g_aSrc, kDstPitch, kSrcPitch, c.dstX, c.dstY, c.dstW, c.dstH, c.srcW,      \
                                c.srcH, c.srcX, c.srcY, c.clipW, c.clipH, kAlpha);                                 \
    }
#define RUN_C(name)                                                                                                \
    [](const ClipCall& c) {                                                                                        \
        Swap<neonloops_stretchblitplane_ag_t> swap(neonloops_##name, &RecordC);                                    \
        neonloops_##name##_clip(g_aDst, g_aSrc, g_aAlpha, kDstPitch, kSrcPitch, kAlphaPitch, c.dstX, c.dstY,       \
                                c.dstW, c.dstH, c.srcW, c.srcH, c.srcX, c.srcY, c.clipW, c.clipH, kAlpha);         \
    }
#define RUN_D(name)                                                                                                \
    [](const ClipCall& c) {                                                                                        \
        Swap<neonloops_stretchblitcolor_ag_t> swap(neonloops_##name, &RecordD);                                    \
        neonloops_##name##_clip(g_aDst, g_aSrc, kDstPitch, kSrcPitch, c.dstX, c.dstY, c.dstW, c.dstH, c.srcW,      \
                                c.srcH, c.srcX, c.srcY, c.clipW, c.clipH, kColor, kAlpha);                         \
    }

// Twenty front ends in all. dstBytes is 2 where the destination format in the name is rgb565 and 4
// where it is argb32.
const FrontEnd kFrontEnds[] = {
    {"stretchblit_nearest_rgb565_rgb565", 'A', 2, RUN_A(stretchblit_nearest_rgb565_rgb565)},
    {"stretchblit_bilinear_rgb565_rgb565", 'A', 2, RUN_A(stretchblit_bilinear_rgb565_rgb565)},
    {"stretchblit_nearest_rgb565_argb32", 'A', 2, RUN_A(stretchblit_nearest_rgb565_argb32)},
    {"stretchblit_bilinear_rgb565_argb32", 'A', 2, RUN_A(stretchblit_bilinear_rgb565_argb32)},
    {"stretchblit_nearest_argb32_argb32", 'A', 4, RUN_A(stretchblit_nearest_argb32_argb32)},
    {"stretchblit_bilinear_argb32_argb32", 'A', 4, RUN_A(stretchblit_bilinear_argb32_argb32)},
    {"stretchblit_nearest_rgb565_rgb565_ag", 'B', 2, RUN_B(stretchblit_nearest_rgb565_rgb565_ag)},
    {"stretchblit_bilinear_rgb565_rgb565_ag", 'B', 2, RUN_B(stretchblit_bilinear_rgb565_rgb565_ag)},
    {"stretchblit_nearest_rgb565_argb32_as_ag", 'B', 2, RUN_B(stretchblit_nearest_rgb565_argb32_as_ag)},
    {"stretchblit_bilinear_rgb565_argb32_as_ag", 'B', 2, RUN_B(stretchblit_bilinear_rgb565_argb32_as_ag)},
    {"stretchblit_nearest_argb32_rgb565_ag", 'B', 4, RUN_B(stretchblit_nearest_argb32_rgb565_ag)},
    {"stretchblit_bilinear_argb32_rgb565_ag", 'B', 4, RUN_B(stretchblit_bilinear_argb32_rgb565_ag)},
    {"stretchblit_nearest_argb32_argb32_as_ag", 'B', 4, RUN_B(stretchblit_nearest_argb32_argb32_as_ag)},
    {"stretchblit_bilinear_argb32_argb32_as_ag", 'B', 4, RUN_B(stretchblit_bilinear_argb32_argb32_as_ag)},
    {"stretchblit_nearest_rgb565_rgb565a8_as_ag", 'C', 2, RUN_C(stretchblit_nearest_rgb565_rgb565a8_as_ag)},
    {"stretchblit_bilinear_rgb565_rgb565a8_as_ag", 'C', 2, RUN_C(stretchblit_bilinear_rgb565_rgb565a8_as_ag)},
    {"stretchblitcolor_nearest_rgb565_a8_ag", 'D', 2, RUN_D(stretchblitcolor_nearest_rgb565_a8_ag)},
    {"stretchblitcolor_bilinear_rgb565_a8_ag", 'D', 2, RUN_D(stretchblitcolor_bilinear_rgb565_a8_ag)},
    {"stretchblitcolor_nearest_argb32_a8_ag", 'D', 4, RUN_D(stretchblitcolor_nearest_argb32_a8_ag)},
    {"stretchblitcolor_bilinear_argb32_a8_ag", 'D', 4, RUN_D(stretchblitcolor_bilinear_argb32_a8_ag)},
};

// A call, and the loop arguments expected from it (calls 0: no loop call).
struct Case
{
    const char* what;
    ClipCall call;
    int calls;
    // x and y are the clipped destination corner, used only to work out the expected destination
    // pointer. Every field stays 0 where calls is 0.
    unsigned x = 0, y = 0, width = 0, height = 0, fxU0 = 0, fxV0 = 0, fxStepU = 0, fxStepV = 0, limitU = 0,
             limitV = 0;
};

// Steps are source size over destination size in 16.16, and fxU0 is the source corner plus one
// step per cut column. In "five cut, limit kept", 10 over 20 gives a step of 32768. Five cut
// columns add 163840 to 4 << 16 = 262144, width drops to 15, and limitU stays srcX + srcW = 14. In
// "huge width", starting at x 3 lets only 17 columns fit a clip 20 wide, and 1 / 0xFFFFFFFE gives
// a step of 0.
const Case kCases[] = {
    {"whole rectangle 1:1", {0, 0, 10, 5, 10, 5, 0, 0, 20, 20}, 1, 0, 0, 10, 5, 0, 0, 65536, 65536, 10, 5},
    {"zero width", {0, 0, 0, 5, 10, 5, 0, 0, 20, 20}, 0},
    {"zero height", {0, 0, 10, 0, 10, 5, 0, 0, 20, 20}, 0},
    {"zero source width", {0, 0, 10, 5, 0, 5, 0, 0, 20, 20}, 0},
    {"wholly left of the clip", {-5, 0, 5, 5, 10, 5, 0, 0, 20, 20}, 0},
    {"wholly above the clip", {0, -5, 5, 5, 10, 5, 0, 0, 20, 20}, 0},
    {"at the clip's right edge", {20, 0, 5, 5, 10, 5, 0, 0, 20, 20}, 0},
    {"at the clip's bottom edge", {0, 20, 5, 5, 10, 5, 0, 0, 20, 20}, 0},
    // 2x down: 3 columns cut on the left, the start moves by 3 steps
    {"cut on the left", {-3, 0, 10, 1, 20, 1, 7, 0, 20, 20}, 1, 0, 0, 7, 1, 851968, 0, 131072, 65536, 27, 1},
    {"cut at the top", {0, -3, 1, 10, 1, 20, 0, 7, 20, 20}, 1, 0, 0, 1, 7, 0, 851968, 65536, 131072, 1, 27},
    // 3 columns and rows over the right and bottom edges: narrower, same start and step
    {"cut on the right and bottom", {15, 12, 8, 10, 4, 5, 2, 3, 20, 20}, 1, 15, 12, 5, 8, 131072, 196608, 32768,
     32768, 6, 8},
    {"2x up", {0, 0, 200, 1, 100, 1, 0, 0, 300, 2}, 1, 0, 0, 200, 1, 0, 0, 32768, 65536, 100, 1},
    // single precision: 1/3 rounds to 0.3333333433, 1/800 gives 81
    {"one column onto three", {0, 0, 3, 1, 1, 1, 0, 0, 20, 20}, 1, 0, 0, 3, 1, 0, 0, 21845, 65536, 1, 1},
    {"one column onto 800", {0, 0, 800, 1, 1, 1, 0, 0, 800, 20}, 1, 0, 0, 800, 1, 0, 0, 81, 65536, 1, 1},
    {"five cut, limit kept", {-5, 0, 20, 1, 10, 1, 4, 0, 20, 20}, 1, 0, 0, 15, 1, 262144 + 163840, 0, 32768, 65536,
     14, 1},
    // only the low 16 bits of the source corner count
    {"source corner cut to 16 bits", {0, 0, 2, 1, 2, 1, 70000, 65537, 20, 20}, 1, 0, 0, 2, 1, 4464u << 16, 1u << 16,
     65536, 65536, 4466, 2},
    // a requested width near 2^32 does not wrap past the clip rectangle
    {"huge width", {3, 0, 0xFFFFFFFEu, 1, 1, 1, 0, 0, 20, 20}, 1, 3, 0, 17, 1, 0, 0, 0, 65536, 1, 1},
};

// Every case runs through every front end, so all twenty must follow one clipping rule; only pixel
// size and the kind's extra arguments differ.
TEST(NeonLoopsClip, EveryFrontEndHandsItsLoopTheClippedCall)
{
    for (const FrontEnd& f : kFrontEnds)
    {
        for (const Case& c : kCases)
        {
            // Reset before each run, so calls counts this run alone and absent fields read 0 or
            // null.
            g_kReceived = Received{};
            f.run(c.call);
            const std::string what = std::string(f.name) + ": " + c.what;
            // A wrong count ends the test at once, because the field checks below only make sense
            // after exactly one call.
            ASSERT_EQ(c.calls, g_kReceived.calls) << what;
            if (c.calls == 0)
                continue;
            const Received& r = g_kReceived;
            // The loop gets the destination already moved to the clipped corner: y rows of
            // kDstPitch plus x pixels. For "cut on the right and bottom" on a 2-byte format that
            // is 12 × 1000 + 15 × 2 = 12030 bytes in.
            EXPECT_EQ(static_cast<const void*>(g_aDst + c.y * kDstPitch + c.x * f.dstBytes), r.pDst) << what;
            EXPECT_EQ(static_cast<const void*>(g_aSrc), r.pSrc) << what;
            EXPECT_EQ(kDstPitch, r.dstPitch) << what;
            EXPECT_EQ(kSrcPitch, r.srcPitch) << what;
            EXPECT_EQ(c.width, r.width) << what;
            EXPECT_EQ(c.height, r.height) << what;
            EXPECT_EQ(c.fxU0, r.fxU0) << what;
            EXPECT_EQ(c.fxV0, r.fxV0) << what;
            EXPECT_EQ(c.fxStepU, r.fxStepU) << what;
            EXPECT_EQ(c.fxStepV, r.fxStepV) << what;
            EXPECT_EQ(c.limitU, r.limitU) << what;
            EXPECT_EQ(c.limitV, r.limitV) << what;
            // Only the 'A' recorder stores g as 0; every other kind must pass the global alpha
            // through unchanged.
            EXPECT_EQ(f.kind == 'A' ? 0u : kAlpha, r.g) << what;
            EXPECT_EQ(f.kind == 'D' ? kColor : 0u, r.color) << what;
            EXPECT_EQ(f.kind == 'C' ? static_cast<const void*>(g_aAlpha) : nullptr, r.pAlpha) << what;
            EXPECT_EQ(f.kind == 'C' ? kAlphaPitch : 0u, r.alphaPitch) << what;
        }
    }
}

// With the entry set to null, the front end is called on a valid 1x1 drawing and must leave the
// destination as it was. Swap restores the entry afterwards.
TEST(NeonLoopsClip, ANullEntryDrawsNothing)
{
    Swap<neonloops_stretchblit_t> swap(neonloops_stretchblit_nearest_rgb565_rgb565, nullptr);
    uint16_t dst = 0x1234;
    const uint16_t src = 0xFFFF;
    // Both pitches are 2 bytes. The destination is 1x1 at (0,0), the source 1x1 at corner (0,0),
    // and the clip 1x1.
    neonloops_stretchblit_nearest_rgb565_rgb565_clip(&dst, &src, 2, 2, 0, 0, 1, 1, 1, 1, 0, 0, 1, 1);
    EXPECT_EQ(0x1234, dst);
}

// Drawn through the real loops: a clip rectangle at any edge of the destination rectangle
// leaves each pixel it lets through as the unclipped drawing has it (ratios whose
// products single precision holds exactly).
TEST(NeonLoopsClip, ClippedPixelsSampleWhereTheyWouldUnclipped)
{
    // The real loops draw here, so init must report success first.
    ASSERT_EQ(1, neonloops_init());
    const unsigned kW = 40, kH = 30, kSrcW = 64, kSrcH = 64;
    // A 64x64 source covers every source rectangle used here: corner (3,2) plus the widest 48 and
    // the tallest 16 stays inside.
    std::vector<uint16_t> src(kSrcW * kSrcH);
    for (size_t i = 0; i < src.size(); ++i)
        src[i] = uint16_t(i * 2654435761u >> 7);
    struct Scale
    {
        unsigned srcW, srcH, dstW, dstH;
    };
    // Source over destination is 0.5, 1.5 or 0.25 on each axis. These are binary fractions, so
    // skipping any number of steps lands exactly where the unclipped walk would be.
    const Scale kScales[] = {{10, 10, 20, 20}, {30, 16, 20, 32}, {48, 12, 32, 24}, {7, 9, 28, 36}};
    // clip rectangles (left, top, width, height) cutting every edge of the drawing at (5, 4)
    const unsigned kClips[][4] = {{8, 0, 32, 30}, {0, 9, 40, 21}, {0, 0, 14, 30}, {0, 0, 40, 11}, {9, 7, 5, 3}};
    for (bool bilinear : {false, true})
    {
        // Both front ends share one signature, so a single pointer drives either one.
        const auto clip = bilinear ? &neonloops_stretchblit_bilinear_rgb565_rgb565_clip
                                   : &neonloops_stretchblit_nearest_rgb565_rgb565_clip;
        for (const Scale& s : kScales)
        {
            // The reference drawing is clipped only by the 40x30 buffer itself. The 28x36 scale at
            // (5,4) already runs past that buffer's bottom edge.
            std::vector<uint16_t> whole(kW * kH, 0);
            clip(whole.data(), src.data(), kW * 2, kSrcW * 2, 5, 4, s.dstW, s.dstH, s.srcW, s.srcH, 3, 2, kW, kH);
            for (const auto& c : kClips)
            {
                std::vector<uint16_t> part(kW * kH, 0);
                // The destination pointer moves to the clip corner, and the drawing position
                // shifts back by the same amount, so in buffer coordinates the drawing still
                // starts at (5,4). For clip {8,0,32,30}, dstX becomes -3: three columns are cut on
                // the left, and the front end must start three steps into the source.
                clip(part.data() + c[1] * kW + c[0], src.data(), kW * 2, kSrcW * 2, 5 - int(c[0]), 4 - int(c[1]),
                     s.dstW, s.dstH, s.srcW, s.srcH, 3, 2, c[2], c[3]);
                for (unsigned y = 0; y < kH; ++y)
                {
                    for (unsigned x = 0; x < kW; ++x)
                    {
                        // Pixels outside the clip rectangle must still be 0, which catches writes
                        // past any clipped edge. Pixels inside must equal the unclipped drawing
                        // exactly.
                        const bool inside = x >= c[0] && x < c[0] + c[2] && y >= c[1] && y < c[1] + c[3];
                        ASSERT_EQ(inside ? whole[y * kW + x] : 0, part[y * kW + x])
                            << (bilinear ? "bilinear " : "nearest ") << s.srcW << "x" << s.srcH << " onto "
                            << s.dstW << "x" << s.dstH << ", clip at " << c[0] << "," << c[1] << ": pixel " << x
                            << "," << y;
                    }
                }
            }
        }
    }
}

} // namespace
