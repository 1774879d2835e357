// The optimised loops against a plain reference written from the pixel formulas, channel
// by channel with true floor divisions, walked in the strict row and pixel order.
#include "tests/support/LoopNoise.h"
#include "tests/support/PixelReference.h"

#include "rudo/raster/loops.h"
#include "rudo/raster/neonloops.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace
{

using namespace PixelRef::Loops;

// ---------------------------------------------------------------------------------------
// The loops as cases, one per loop of the list: planes, the reference pixel and the call
// through the table

struct Args
{
    unsigned char* dst;
    const unsigned char* src;
    const unsigned char* alpha;
    unsigned dstPitch, srcPitch, alphaPitch, width, height;
    unsigned g; // global alpha
    unsigned k; // fill value or mask colour
};

// New destination value from the destination d, the source s, the A8 plane's a, the
// global alpha g and the value or colour k.
typedef uint32_t (*RefPixel_t)(uint32_t d, uint32_t s, uint32_t a, int g, uint32_t k);
typedef void (*Call_t)(const Args& x);

struct LoopCase
{
    std::string name;
    unsigned dstBytes, srcBytes, alphaBytes; // 0: no such plane
    RefPixel_t ref;
    Call_t call;
};

#define CALL_fill(e) [](const Args& x) { e(x.dst, x.dstPitch, x.k, x.width, x.height); }
#define CALL_fill_ag(e) [](const Args& x) { e(x.dst, x.dstPitch, x.k, x.width, x.height, x.g); }
#define CALL_blitcolor(e)                                                                          \
    [](const Args& x) { e(x.dst, x.src, x.dstPitch, x.srcPitch, x.k, x.width, x.height); }
#define CALL_blitcolor_ag(e)                                                                       \
    [](const Args& x) { e(x.dst, x.src, x.dstPitch, x.srcPitch, x.k, x.width, x.height, x.g); }
#define CALL_blit(e)                                                                               \
    [](const Args& x) { e(x.dst, x.src, x.dstPitch, x.srcPitch, x.width, x.height); }
#define CALL_blit_ag(e)                                                                            \
    [](const Args& x) { e(x.dst, x.src, x.dstPitch, x.srcPitch, x.width, x.height, x.g); }
#define CALL_blitplane(e)                                                                          \
    [](const Args& x)                                                                              \
    { e(x.dst, x.src, x.alpha, x.dstPitch, x.srcPitch, x.alphaPitch, x.width, x.height); }
#define CALL_blitplane_ag(e)                                                                       \
    [](const Args& x)                                                                              \
    { e(x.dst, x.src, x.alpha, x.dstPitch, x.srcPitch, x.alphaPitch, x.width, x.height, x.g); }

// The reference pixel of every loop, by name.
struct Reference_t
{
    const char* name;
    RefPixel_t ref;
};

const Reference_t kReferences[] = {
    {"fill_a8", [](uint32_t, uint32_t, uint32_t, int, uint32_t k) { return k & 255; }},
    {"fill_a8_ag",
     [](uint32_t d, uint32_t, uint32_t, int g, uint32_t k)
     { return uint32_t(Mix(int(d), int(k & 255), Weight9(g), 256)); }},
    {"fill_rgb565", [](uint32_t, uint32_t, uint32_t, int, uint32_t k) { return k & 0xFFFF; }},
    {"fill_rgb565_ag",
     [](uint32_t d, uint32_t, uint32_t, int g, uint32_t k) { return Mix565(d, k, Weight6Even(g)); }},
    {"fill_argb32", [](uint32_t, uint32_t, uint32_t, int, uint32_t k) { return k; }},
    {"fill_argb32_ag",
     [](uint32_t d, uint32_t, uint32_t, int g, uint32_t k) { return MixArgb32(d, k, Weight9(g)); }},
    {"blitcolor_rgb565_a8",
     [](uint32_t d, uint32_t m, uint32_t, int, uint32_t k) { return Mix565(d, k, Weight6Even(int(m))); }},
    {"blitcolor_rgb565_a8_ag",
     [](uint32_t d, uint32_t m, uint32_t, int g, uint32_t k)
     { return Mix565(d, k, (Weight6Even(int(m)) * Weight9(g)) >> 8); }},
    {"blitcolor_argb32_a8",
     [](uint32_t d, uint32_t m, uint32_t, int, uint32_t k) { return MixArgb32All(d, k, Weight9(int(m))); }},
    {"blitcolor_argb32_a8_ag",
     [](uint32_t d, uint32_t m, uint32_t, int g, uint32_t k)
     { return MixArgb32All(d, k, Weight9((Weight9(g) * int(m)) >> 8)); }},
    {"blit_a8_a8", [](uint32_t, uint32_t s, uint32_t, int, uint32_t) { return s; }},
    {"blit_a8_rgb565", [](uint32_t, uint32_t s, uint32_t, int, uint32_t) { return Grey565(s); }},
    {"blit_a8_argb32", [](uint32_t, uint32_t s, uint32_t, int, uint32_t) { return GreyArgb32(s); }},
    {"blit_rgb565_rgb565", [](uint32_t, uint32_t s, uint32_t, int, uint32_t) { return s; }},
    {"blit_rgb565_rgb565_ag",
     [](uint32_t d, uint32_t s, uint32_t, int g, uint32_t) { return Mix565(d, s, Weight6(g)); }},
    {"blit_rgb565_rgb565a8_as",
     [](uint32_t d, uint32_t s, uint32_t a, int, uint32_t) { return Mix565(d, s, Weight6(int(a))); }},
    {"blit_rgb565_rgb565a8_as_ag",
     [](uint32_t d, uint32_t s, uint32_t a, int g, uint32_t)
     { return Mix565(d, s, Weight6(Combined(g, int(a)))); }},
    {"blit_rgb565_argb32", [](uint32_t, uint32_t s, uint32_t, int, uint32_t) { return Pack565(s); }},
    {"blit_rgb565_argb32_as",
     [](uint32_t d, uint32_t s, uint32_t, int, uint32_t)
     { return Mix565Argb32(d, s, Weight9(int(s >> 24))); }},
    {"blit_rgb565_argb32_ag",
     [](uint32_t d, uint32_t s, uint32_t, int g, uint32_t) { return Mix565Argb32(d, s, Weight9(g)); }},
    {"blit_rgb565_argb32_as_ag",
     [](uint32_t d, uint32_t s, uint32_t, int g, uint32_t)
     { return Mix565Argb32(d, s, Weight9(Combined(g, int(s >> 24)))); }},
    {"blit_argb32_argb32", [](uint32_t, uint32_t s, uint32_t, int, uint32_t) { return s; }},
    {"blit_argb32_argb32_as",
     [](uint32_t d, uint32_t s, uint32_t, int, uint32_t) { return MixArgb32(d, s, Weight9(int(s >> 24))); }},
    {"blit_argb32_argb32_as_ag",
     [](uint32_t d, uint32_t s, uint32_t, int g, uint32_t)
     { return MixArgb32(d, s, Weight9(Combined(g, int(s >> 24)))); }},
    {"blit_argb32_rgb32_ag",
     [](uint32_t d, uint32_t s, uint32_t, int g, uint32_t) { return MixArgb32(d, s, Weight9(g)); }},
    {"blit_argb32_rgb565", [](uint32_t, uint32_t s, uint32_t, int, uint32_t) { return Expand(s); }},
    {"blit_argb32_rgb565_ag",
     [](uint32_t d, uint32_t s, uint32_t, int g, uint32_t) { return MixArgb32(d, Expand(s), Weight9(g)); }},
    {"blit_argb32_rgb565a8",
     [](uint32_t, uint32_t s, uint32_t a, int, uint32_t) { return (Expand(s) & 0x00FFFFFFu) | a << 24; }},
    {"blit_argb32_rgb565a8_as",
     [](uint32_t d, uint32_t s, uint32_t a, int, uint32_t) { return MixArgb32(d, Expand(s), Weight9(int(a))); }},
    {"blit_argb32_rgb565a8_as_ag",
     [](uint32_t d, uint32_t s, uint32_t a, int g, uint32_t)
     { return MixArgb32(d, Expand(s), Weight9(Combined(g, int(a)))); }},
};

RefPixel_t ReferenceOf(const char* name)
{
    for (const Reference_t& r : kReferences)
    {
        if (std::strcmp(r.name, name) == 0)
            return r.ref;
    }
    return nullptr;
}

#define LOOP_CASE(name, kind, dst, src, ...)                                                        \
    {#name,                                                                                        \
     neonloops_format_##dst.pixelBytes,                                                            \
     neonloops_format_##src.pixelBytes,                                                            \
     neonloops_format_##src.alphaBytes,                                                            \
     ReferenceOf(#name),                                                                           \
     CALL_##kind(neonloops_##name)},
#define NO_LOOP_CASE(name, kind, dst, src)
const std::vector<LoopCase> kLoops = {NEONLOOPS_LIST_UNSCALED(LOOP_CASE, NO_LOOP_CASE)};

const LoopCase& Loop(const std::string& name)
{
    for (const LoopCase& c : kLoops)
    {
        if (c.name == name)
            return c;
    }
    ADD_FAILURE() << "no loop " << name;
    return kLoops[0];
}

// The strict order: rows from the top, pixels from the left, each read then written.
void Reference(const LoopCase& c, const Args& x)
{
    if (c.ref == nullptr)
    {
        ADD_FAILURE() << "no reference for " << c.name;
        return;
    }
    for (unsigned y = 0; y < x.height; ++y)
    {
        for (unsigned i = 0; i < x.width; ++i)
        {
            unsigned char* d = x.dst + size_t(y) * x.dstPitch + size_t(i) * c.dstBytes;
            const uint32_t s =
                c.srcBytes
                    ? LoadLoopPixel(x.src + size_t(y) * x.srcPitch + size_t(i) * c.srcBytes, c.srcBytes)
                    : 0;
            const uint32_t a =
                c.alphaBytes ? LoadLoopPixel(x.alpha + size_t(y) * x.alphaPitch + i, 1) : 0;
            StoreLoopPixel(d, c.dstBytes, c.ref(LoadLoopPixel(d, c.dstBytes), s, a, int(x.g), x.k));
        }
    }
}

class NeonLoops : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { ASSERT_EQ(1, neonloops_init()); }

    // Runs the loop and the reference on two copies of one memory image and compares the
    // whole image, so stray writes between rows or beyond the planes are caught too.
    static void Compare(const LoopCase& c, std::vector<unsigned char>& image, Args x,
                        const std::string& what)
    {
        std::vector<unsigned char> expected = image;
        Args e = x;
        e.dst = expected.data() + (x.dst - image.data());
        e.src = x.src ? expected.data() + (x.src - image.data()) : nullptr;
        e.alpha = x.alpha ? expected.data() + (x.alpha - image.data()) : nullptr;
        Reference(c, e);
        c.call(x);
        for (size_t i = 0; i < image.size(); ++i)
        {
            if (image[i] != expected[i])
            {
                ADD_FAILURE() << c.name << " " << what << ": byte " << i << " is " << int(image[i])
                              << ", expected " << int(expected[i]);
                return;
            }
        }
    }
};

// Each loop of the list comes with its reference, and each reference with its loop.
TEST_F(NeonLoops, EveryLoopOfTheListHasItsReference)
{
    for (const LoopCase& c : kLoops)
        EXPECT_NE(nullptr, c.ref) << "no reference for " << c.name;
    for (const Reference_t& r : kReferences)
    {
        bool bListed = false;
        for (const LoopCase& c : kLoops)
            bListed = bListed || c.name == r.name;
        EXPECT_TRUE(bListed) << r.name << " is not a loop of the list";
    }
}

TEST_F(NeonLoops, EmptyRectanglesTouchNoMemory)
{
    for (const LoopCase& c : kLoops)
    {
        c.call(Args{nullptr, nullptr, nullptr, 4, 4, 4, 0, 3, 128, 0x1234});
        c.call(Args{nullptr, nullptr, nullptr, 4, 4, 4, 3, 0, 128, 0x1234});
    }
}

// Separate planes at every alignment, widths 0 to 67 (around each vector length), pitches
// odd and even in bytes, random pixels, alphas, global alphas and colours.
TEST_F(NeonLoops, EveryLoopMatchesTheReferenceOnRandomRectangles)
{
    LoopNoise noise(20240611);
    for (const LoopCase& c : kLoops)
    {
        for (unsigned width = 0; width <= 67; ++width)
        {
            for (unsigned height : {1u, 2u, 5u})
            {
                const unsigned planeBytes[3] = {c.dstBytes, c.srcBytes, c.alphaBytes};
                unsigned pitch[3] = {0, 0, 0};
                size_t offset[3] = {0, 0, 0};
                size_t size = 0;
                for (int p = 0; p < 3; ++p)
                {
                    if (planeBytes[p] == 0)
                        continue;
                    pitch[p] = width * planeBytes[p] + noise.Below(8);
                    offset[p] = size + noise.Below(16);
                    size = offset[p] + size_t(height - 1) * pitch[p] +
                           size_t(width) * planeBytes[p] + 16;
                }
                std::vector<unsigned char> image(size);
                noise.Fill(image);
                uint32_t k =
                    noise.Byte() << 24 | noise.Byte() << 16 | noise.Byte() << 8 | noise.Byte();
                if (c.dstBytes < 4)
                    k &= c.dstBytes == 2 ? 0xFFFFu : 0xFFu;
                const Args x{image.data() + offset[0],
                             c.srcBytes ? image.data() + offset[1] : nullptr,
                             c.alphaBytes ? image.data() + offset[2] : nullptr,
                             pitch[0],
                             pitch[1],
                             pitch[2],
                             width,
                             height,
                             noise.Byte(),
                             k};
                Compare(c, image, x,
                        "width " + std::to_string(width) + " height " + std::to_string(height));
                if (HasFailure())
                    return;
            }
        }
    }
}

// Planes of whole screens and beyond, rows without a gap (one long row) and with one:
// copies that take several pieces, a remainder after the last, and fills of every pixel
// size starting at each alignment of a word.
TEST_F(NeonLoops, PlanesOfWholeScreensMatchTheReference)
{
    LoopNoise noise(20261213);
    struct Plane_t
    {
        const char* name;
        unsigned width, height, gap;
        size_t shift;
    };
    const Plane_t kPlanes[] = {
        {"blit_argb32_argb32", 800, 480, 0, 0},   // 1,536,000 bytes: three pieces less a part
        {"blit_argb32_argb32", 1024, 256, 0, 4},  // exactly two pieces
        {"blit_argb32_argb32", 1023, 257, 4, 0},  // rows of their own
        {"blit_rgb565_rgb565", 800, 480, 0, 2},
        {"fill_argb32", 800, 480, 0, 0},
        {"fill_argb32", 801, 3, 0, 1},            // not at a word: vector steps
        {"fill_rgb565", 800, 480, 0, 0},
        {"fill_rgb565", 799, 481, 0, 2},          // a pixel before the first word
        {"fill_rgb565", 799, 3, 2, 1},            // odd address
        {"fill_rgb565", 1, 1, 0, 2},
        {"fill_a8", 800, 480, 0, 3},
    };
    for (const Plane_t& kPlane : kPlanes)
    {
        const LoopCase& c = Loop(kPlane.name);
        const unsigned pitch[3] = {kPlane.width * c.dstBytes + kPlane.gap * c.dstBytes,
                                   kPlane.width * c.srcBytes + kPlane.gap * c.srcBytes, 0};
        const size_t dstSize = size_t(kPlane.height) * pitch[0];
        std::vector<unsigned char> image(16 + kPlane.shift + dstSize + 16 + size_t(kPlane.height) * pitch[1] + 16);
        noise.Fill(image);
        unsigned char* dst = image.data() + 16 + kPlane.shift;
        const Args x{dst,
                     c.srcBytes ? dst + dstSize + 16 : nullptr,
                     nullptr,
                     pitch[0],
                     pitch[1],
                     0,
                     kPlane.width,
                     kPlane.height,
                     255,
                     c.dstBytes == 4 ? 0x80C0E0F0u : c.dstBytes == 2 ? 0xA5C3u : 0x5Au};
        Compare(c, image, x, std::to_string(kPlane.width) + "x" + std::to_string(kPlane.height));
    }
}

// Alpha planes as images have them: runs of wholly transparent and wholly opaque pixels
// with translucent ones between, so vector steps see eight alphas of 0, of 255 and every
// mixture; global alphas of 255 and below.
TEST_F(NeonLoops, AlphaPlanesOfTransparentAndOpaqueRunsMatchTheReference)
{
    LoopNoise noise(31);
    for (const LoopCase& c : kLoops)
    {
        if (c.alphaBytes == 0)
            continue;
        for (unsigned width : {8u, 15u, 16u, 40u, 67u})
            for (unsigned g : {255u, 254u, 128u})
            {
                const unsigned height = 4;
                const unsigned pitch[3] = {width * c.dstBytes + 3, width * c.srcBytes + 1, width + 5};
                std::vector<unsigned char> image(size_t(height) * (pitch[0] + pitch[1] + pitch[2]) + 64);
                noise.Fill(image);
                const size_t offset[3] = {1, 1 + size_t(height) * pitch[0] + 7,
                                          9 + size_t(height) * (pitch[0] + pitch[1]) + 5};
                for (unsigned y = 0; y < height; ++y)
                {
                    unsigned char* row = image.data() + offset[2] + size_t(y) * pitch[2];
                    for (unsigned x = 0; x < width;)
                    {
                        const unsigned run = 1 + noise.Below(20), kind = noise.Below(3);
                        for (unsigned i = 0; i < run && x < width; ++i, ++x)
                            row[x] = kind == 0 ? 0 : kind == 1 ? 255 : static_cast<unsigned char>(noise.Byte());
                    }
                }
                const Args x{image.data() + offset[0],
                             image.data() + offset[1],
                             image.data() + offset[2],
                             pitch[0],
                             pitch[1],
                             pitch[2],
                             width,
                             height,
                             g,
                             c.dstBytes == 2 ? 0x1234u : c.dstBytes == 1 ? 0x56u : 0x80C0A040u};
                Compare(c, image, x, "width " + std::to_string(width) + " global " + std::to_string(g));
                if (HasFailure())
                    return;
            }
    }
}

// Source (and A8) rows inside the destination's memory: before, after or on it, by whole
// pixels, by odd bytes and by a row. Each pixel must read what the pixels before it wrote.
TEST_F(NeonLoops, OverlappingPlanesFollowTheStrictPixelOrder)
{
    LoopNoise noise(7);
    const int kShifts[] = {-1000, -17, -4, -3, -2, -1, 0, 1, 2, 3, 4, 5, 8, 17, 1000};
    for (const LoopCase& c : kLoops)
    {
        if (c.srcBytes == 0)
            continue;
        for (unsigned width = 0; width <= 67; ++width)
        {
            const unsigned height = 1 + width % 3;
            const unsigned pitch = width * 4 + 1 + noise.Below(6);
            for (int shift : kShifts)
            {
                // a shift of +-1000 stands for one row down or up
                const long srcShift = shift == 1000    ? long(pitch)
                                      : shift == -1000 ? -long(pitch)
                                                       : shift;
                const long alphaShift = -srcShift / 2;
                const size_t base = pitch + 64;
                std::vector<unsigned char> image(base + size_t(height + 1) * pitch + 128);
                noise.Fill(image);
                unsigned char* dst = image.data() + base;
                const uint32_t color =
                    noise.Byte() * 0x01010101u & (c.dstBytes == 2 ? 0xFFFFu : 0xFFFFFFFFu);
                const Args x{dst,   dst + srcShift, c.alphaBytes ? dst + alphaShift : nullptr,
                             pitch, pitch,          pitch,
                             width, height,         noise.Byte(),
                             color};
                Compare(c, image, x,
                        "width " + std::to_string(width) + " source shift " +
                            std::to_string(srcShift));
                if (HasFailure())
                    return;
            }
        }
    }
}

// Values worked out by hand from the pixel formulas, one pixel each: they pin the
// formulas themselves, which the reference above restates.
struct Example
{
    const char* loop;
    uint32_t d, s, a;
    unsigned g, k;
    uint32_t expected;
};

const Example kExamples[] = {
    // fill_a8_ag: 255 writes the value, 0 leaves the destination, 1 blends by 2/256
    {"fill_a8_ag", 10, 0, 0, 255, 200, 200},
    {"fill_a8_ag", 10, 0, 0, 0, 200, 10},
    {"fill_a8_ag", 0, 0, 0, 1, 255, 1},
    {"fill_a8_ag", 0, 0, 0, 128, 255, 127},
    {"fill_a8_ag", 255, 0, 0, 128, 0, 127},
    // fill_rgb565_ag: even 6-bit weight; 3 leaves, 4 blends by 2/64, 252 writes
    {"fill_rgb565_ag", 0x0000, 0, 0, 3, 0xFFFF, 0x0000},
    {"fill_rgb565_ag", 0x0000, 0, 0, 4, 0xFFFF, 0x0020},
    {"fill_rgb565_ag", 0x1234, 0, 0, 252, 0xFFFF, 0xFFFF},
    // fill_argb32: the value's alpha is kept; fill_argb32_ag: alpha goes to 255 regardless
    {"fill_argb32", 0xFFFFFFFF, 0, 0, 0, 0x00123456, 0x00123456},
    {"fill_argb32_ag", 0x00000000, 0, 0, 255, 0x00FFFFFF, 0xFFFFFFFF},
    // masks on RGB565: 128 is weight 32; 3 leaves; 252 writes; global 127 halves
    {"blitcolor_rgb565_a8", 0x0000, 128, 0, 0, 0xFFFF, 0x7BEF},
    {"blitcolor_rgb565_a8", 0x1234, 3, 0, 0, 0xFFFF, 0x1234},
    {"blitcolor_rgb565_a8", 0x1234, 252, 0, 0, 0xF81F, 0xF81F},
    {"blitcolor_rgb565_a8_ag", 0x0000, 255, 0, 255, 0xFFFF, 0xFFFF},
    {"blitcolor_rgb565_a8_ag", 0x0000, 255, 0, 127, 0xFFFF, 0x7BEF},
    // masks on ARGB32: alpha toward the colour's alpha
    {"blitcolor_argb32_a8", 0x00000000, 255, 0, 0, 0x80FF0000, 0x80FF0000},
    {"blitcolor_argb32_a8", 0xFF102030, 255, 0, 0, 0x00000000, 0x00000000},
    // weight 32 both ways rounds down: 31 + floor(-15.5) = 15
    {"blit_rgb565_rgb565_ag", 0x0000, 0xFFFF, 0, 128, 0, 0x7BEF},
    {"blit_rgb565_rgb565_ag", 0xFFFF, 0x0000, 0, 128, 0, 0x7BEF},
    {"blit_rgb565_rgb565_ag", 0xFFFF, 0x0000, 0, 2, 0, 0xFFFF},
    // alpha 3 is weight 1: white toward black by 1/64 drops one step
    {"blit_rgb565_rgb565a8_as", 0xFFFF, 0x0000, 3, 0, 0, 0xF7DE},
    {"blit_rgb565_rgb565a8_as", 0xFFFF, 0x0000, 255, 0, 0, 0x0000},
    // 8-bit blends onto RGB565: 248 moves to 251, which still packs to 31
    {"blit_rgb565_argb32_as", 0x0000, 0x80FFFFFF, 0, 0, 0, 0x7BEF},
    {"blit_rgb565_argb32_as", 0xFFFF, 0x80FFFFFF, 0, 0, 0, 0xFFFF},
    {"blit_rgb565_argb32_as_ag", 0x0000, 0xFFFFFFFF, 0, 128, 0, 0x7BEF},
    {"blit_rgb565_argb32", 0x1234, 0x00FFFFFF, 0, 0, 0, 0xFFFF},
    {"blit_rgb565_argb32", 0x1234, 0xFF808080, 0, 0, 0, 0x8410},
    // alpha toward 255 on ARGB32
    {"blit_argb32_argb32_as", 0x00000000, 0x7FFFFFFF, 0, 0, 0, 0x7F7F7F7F},
    {"blit_argb32_argb32_as", 0xFF000000, 0x01FFFFFF, 0, 0, 0, 0xFF010101},
    {"blit_argb32_rgb565_ag", 0x00000000, 0x0000, 0, 255, 0, 0xFF000000},
    // expansion repeats the low bits: 0x8410 gives 128, not 132
    {"blit_argb32_rgb565", 0, 0xFFFF, 0, 0, 0, 0xFFFFFFFF},
    {"blit_argb32_rgb565", 0, 0x8410, 0, 0, 0, 0xFF808080},
    {"blit_argb32_rgb565", 0, 0xF800, 0, 0, 0, 0xFFFF0000},
    {"blit_argb32_rgb565a8", 0xFFFFFFFF, 0x8410, 0, 0, 0, 0x00808080},
    // grey clamps at 255
    {"blit_a8_rgb565", 0, 0xFFFF, 0, 0, 0, 255},
    {"blit_a8_rgb565", 0, 0xF800, 0, 0, 0, 62},
    {"blit_a8_rgb565", 0, 0x07E0, 0, 0, 0, 189},
    {"blit_a8_rgb565", 0, 0x001F, 0, 0, 0, 15},
    {"blit_a8_argb32", 0, 0xFFFFFFFF, 0, 0, 0, 255},
    {"blit_a8_argb32", 0, 0xFFFF0000, 0, 0, 0, 63},
    {"blit_a8_argb32", 0, 0xFF00FF00, 0, 0, 0, 191},
    {"blit_a8_argb32", 0, 0xFF0000FF, 0, 0, 0, 15},
};

// Each example is drawn as a row of 24 equal pixels, so that the vector steps and the
// pixel-by-pixel tail both produce it.
TEST_F(NeonLoops, HandWorkedPixelsComeOutExactly)
{
    const unsigned kWidth = 24;
    for (const Example& e : kExamples)
    {
        const LoopCase& c = Loop(e.loop);
        std::vector<unsigned char> dst(kWidth * c.dstBytes), src(kWidth * 4), alpha(kWidth);
        for (unsigned i = 0; i < kWidth; ++i)
        {
            StoreLoopPixel(&dst[i * c.dstBytes], c.dstBytes, e.d);
            if (c.srcBytes)
                StoreLoopPixel(&src[i * c.srcBytes], c.srcBytes, e.s);
            alpha[i] = static_cast<unsigned char>(e.a);
        }
        c.call(Args{dst.data(), src.data(), alpha.data(), kWidth * c.dstBytes, kWidth * 4, kWidth,
                    kWidth, 1, e.g, e.k});
        for (unsigned i = 0; i < kWidth; ++i)
        {
            EXPECT_EQ(e.expected, LoadLoopPixel(&dst[i * c.dstBytes], c.dstBytes))
                << e.loop << " d=" << std::hex << e.d << " s=" << e.s << " pixel " << std::dec << i;
        }
    }
}

// Copying a rectangle onto itself one row down repeats its first row; one row up moves it.
TEST_F(NeonLoops, CopyOntoItselfOneRowDownRepeatsTheFirstRow)
{
    const unsigned kWidth = 40, kHeight = 4, kPitch = kWidth * 2;
    std::vector<uint16_t> pixels(kWidth * (kHeight + 1));
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<uint16_t>(i * 37);
    const std::vector<uint16_t> before = pixels;
    neonloops_blit_rgb565_rgb565(pixels.data() + kWidth, pixels.data(), kPitch, kPitch, kWidth,
                                 kHeight);
    for (unsigned y = 0; y <= kHeight; ++y)
        for (unsigned x = 0; x < kWidth; ++x)
            ASSERT_EQ(before[x], pixels[y * kWidth + x]) << "row " << y << " column " << x;

    pixels = before;
    neonloops_blit_rgb565_rgb565(pixels.data(), pixels.data() + kWidth, kPitch, kPitch, kWidth,
                                 kHeight);
    for (unsigned y = 0; y < kHeight; ++y)
        for (unsigned x = 0; x < kWidth; ++x)
            ASSERT_EQ(before[(y + 1) * kWidth + x], pixels[y * kWidth + x])
                << "row " << y << " column " << x;
}

// The loops are built on the vector instructions of the machine they run on, and the
// scalar program's on the plain lane-by-lane vocabulary; a vector header that is missing
// or not picked up would leave the loops correct but slow, which no pixel test sees.
TEST(LoopsVocabulary, IsTheOneOfTheMachine)
{
#if defined(KORVEL_LOOPS_SCALAR)
    const std::string expected = "scalar";
#elif defined(__SSE2__)
    const std::string expected = "sse2";
#elif defined(__ARM_NEON)
    const std::string expected = "neon";
#else
    const std::string expected = "scalar";
#endif
    EXPECT_EQ(expected, loops_vector_kind);
}

} // namespace
