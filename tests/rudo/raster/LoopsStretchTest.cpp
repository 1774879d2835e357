// The scaled loops against a plain reference: each sample at fxU0 + i * fxStepU and
// fxV0 + j * fxStepV in closed form, the interior count worked out by its rule, every
// channel interpolated apart with true floor divisions, then the loop's pixel formula.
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

using namespace PixelRef;
using namespace PixelRef::Loops;

struct Args
{
    unsigned char* dst;
    const unsigned char* src;
    const unsigned char* alpha;
    unsigned dstPitch, srcPitch, alphaPitch, width, height;
    uint32_t fxU0, fxV0, fxStepU, fxStepV, limitU, limitV;
    unsigned color, g;
};

typedef void (*Call_t)(const Args& x);

#define CALL_stretchblit(e)                                                                                        \
    [](const Args& x) {                                                                                            \
        e(x.dst, x.src, x.dstPitch, x.srcPitch, x.width, x.height, x.fxU0, x.fxV0, x.fxStepU, x.fxStepV, x.limitU, \
          x.limitV);                                                                                               \
    }
#define CALL_stretchblit_ag(e)                                                                                     \
    [](const Args& x) {                                                                                            \
        e(x.dst, x.src, x.dstPitch, x.srcPitch, x.width, x.height, x.fxU0, x.fxV0, x.fxStepU, x.fxStepV, x.limitU, \
          x.limitV, x.g);                                                                                          \
    }
#define CALL_stretchblitplane(e)                                                                                   \
    [](const Args& x) {                                                                                            \
        e(x.dst, x.src, x.alpha, x.dstPitch, x.srcPitch, x.alphaPitch, x.width, x.height, x.fxU0, x.fxV0,          \
          x.fxStepU, x.fxStepV, x.limitU, x.limitV);                                                               \
    }
#define CALL_stretchblitplane_ag(e)                                                                                \
    [](const Args& x) {                                                                                            \
        e(x.dst, x.src, x.alpha, x.dstPitch, x.srcPitch, x.alphaPitch, x.width, x.height, x.fxU0, x.fxV0,          \
          x.fxStepU, x.fxStepV, x.limitU, x.limitV, x.g);                                                          \
    }
#define CALL_stretchblitcolor(e)                                                                                   \
    [](const Args& x) {                                                                                            \
        e(x.dst, x.src, x.dstPitch, x.srcPitch, x.width, x.height, x.fxU0, x.fxV0, x.fxStepU, x.fxStepV, x.limitU, \
          x.limitV, x.color);                                                                                      \
    }
#define CALL_stretchblitcolor_ag(e)                                                                                \
    [](const Args& x) {                                                                                            \
        e(x.dst, x.src, x.dstPitch, x.srcPitch, x.width, x.height, x.fxU0, x.fxV0, x.fxStepU, x.fxStepV, x.limitU, \
          x.limitV, x.color, x.g);                                                                                 \
    }

// New destination value from d, the (interpolated) source value s, the (interpolated) A8
// value a, the global alpha g and the colour k.
typedef uint32_t (*RefPixel_t)(uint32_t d, uint32_t s, uint32_t a, int g, uint32_t k);

struct Reference_t
{
    const char* name;
    unsigned colourBits; // fraction width of the colour plane (or mask) in the bilinear loop
    RefPixel_t ref;
};

const Reference_t kReferences[] = {
    {"stretchblit_nearest_rgb565_rgb565", 0, [](uint32_t, uint32_t s, uint32_t, int, uint32_t) { return s; }},
    {"stretchblit_bilinear_rgb565_rgb565", 5, [](uint32_t, uint32_t s, uint32_t, int, uint32_t) { return s; }},
    {"stretchblit_nearest_rgb565_rgb565_ag", 0,
     [](uint32_t d, uint32_t s, uint32_t, int g, uint32_t) { return Mix565(d, s, Weight6(g)); }},
    {"stretchblit_bilinear_rgb565_rgb565_ag", 5,
     [](uint32_t d, uint32_t s, uint32_t, int g, uint32_t) { return Mix565(d, s, Weight6(g)); }},
    {"stretchblit_nearest_rgb565_argb32", 0, [](uint32_t, uint32_t s, uint32_t, int, uint32_t) { return Pack565(s); }},
    {"stretchblit_bilinear_rgb565_argb32", 8, [](uint32_t, uint32_t s, uint32_t, int, uint32_t) { return Pack565(s); }},
    {"stretchblit_nearest_rgb565_argb32_as_ag", 0,
     [](uint32_t d, uint32_t s, uint32_t, int g, uint32_t)
     { return Mix565Argb32(d, s, Weight9(Combined(g, int(s >> 24)))); }},
    {"stretchblit_bilinear_rgb565_argb32_as_ag", 8,
     [](uint32_t d, uint32_t s, uint32_t, int g, uint32_t) { return Mix565Argb32(d, s, Combined(g, int(s >> 24))); }},
    {"stretchblit_nearest_rgb565_rgb565a8_as_ag", 0,
     [](uint32_t d, uint32_t s, uint32_t a, int g, uint32_t) { return Mix565(d, s, Weight6(Combined(g, int(a)))); }},
    {"stretchblit_bilinear_rgb565_rgb565a8_as_ag", 6,
     [](uint32_t d, uint32_t s, uint32_t a, int g, uint32_t) { return Mix565(d, s, Weight6(Combined(g, int(a)))); }},
    {"stretchblit_nearest_argb32_argb32", 0, [](uint32_t, uint32_t s, uint32_t, int, uint32_t) { return s; }},
    {"stretchblit_bilinear_argb32_argb32", 8, [](uint32_t, uint32_t s, uint32_t, int, uint32_t) { return s; }},
    {"stretchblit_nearest_argb32_argb32_as_ag", 0,
     [](uint32_t d, uint32_t s, uint32_t, int g, uint32_t)
     { return MixArgb32(d, s, Weight9(Combined(g, int(s >> 24)))); }},
    {"stretchblit_bilinear_argb32_argb32_as_ag", 8,
     [](uint32_t d, uint32_t s, uint32_t, int g, uint32_t) { return MixArgb32(d, s, Combined(g, int(s >> 24))); }},
    {"stretchblit_nearest_argb32_rgb565_ag", 0,
     [](uint32_t d, uint32_t s, uint32_t, int g, uint32_t) { return MixArgb32(d, Expand(s), Weight9(g)); }},
    {"stretchblit_bilinear_argb32_rgb565_ag", 5,
     [](uint32_t d, uint32_t s, uint32_t, int g, uint32_t) { return MixArgb32(d, Expand(s), Weight9(g)); }},
    {"stretchblit_nearest_argb32_rgb565", 0, [](uint32_t, uint32_t s, uint32_t, int, uint32_t) { return Expand(s); }},
    {"stretchblit_bilinear_argb32_rgb565", 5, [](uint32_t, uint32_t s, uint32_t, int, uint32_t) { return Expand(s); }},
    {"stretchblit_nearest_argb32_rgb565a8", 0,
     [](uint32_t, uint32_t s, uint32_t a, int, uint32_t) { return (Expand(s) & 0x00FFFFFFu) | a << 24; }},
    {"stretchblit_bilinear_argb32_rgb565a8", 5,
     [](uint32_t, uint32_t s, uint32_t a, int, uint32_t) { return (Expand(s) & 0x00FFFFFFu) | a << 24; }},
    {"stretchblit_nearest_argb32_rgb565a8_as_ag", 0,
     [](uint32_t d, uint32_t s, uint32_t a, int g, uint32_t)
     { return MixArgb32(d, Expand(s), Weight9(Combined(g, int(a)))); }},
    {"stretchblit_bilinear_argb32_rgb565a8_as_ag", 5,
     [](uint32_t d, uint32_t s, uint32_t a, int g, uint32_t)
     { return MixArgb32(d, Expand(s), Weight9(Combined(g, int(a)))); }},
    {"stretchblitcolor_nearest_rgb565_a8_ag", 0,
     [](uint32_t d, uint32_t m, uint32_t, int g, uint32_t k) { return Mix565(d, k, Weight6((g * int(m)) >> 8)); }},
    {"stretchblitcolor_bilinear_rgb565_a8_ag", 8,
     [](uint32_t d, uint32_t m, uint32_t, int g, uint32_t k) { return Mix565(d, k, Weight6(Combined(g, int(m)))); }},
    {"stretchblitcolor_nearest_argb32_a8_ag", 0,
     [](uint32_t d, uint32_t m, uint32_t, int g, uint32_t k)
     { return MixArgb32All(d, k, Weight9(Combined(g, int(m)))); }},
    {"stretchblitcolor_bilinear_argb32_a8_ag", 8,
     [](uint32_t d, uint32_t m, uint32_t, int g, uint32_t k)
     { return MixArgb32All(d, k, Weight9(Combined(g, int(m)))); }},
    {"stretchblitcolor_nearest_rgb565_a8", 0,
     [](uint32_t d, uint32_t m, uint32_t, int, uint32_t k) { return Mix565(d, k, Weight6Even(int(m))); }},
    {"stretchblitcolor_bilinear_rgb565_a8", 8,
     [](uint32_t d, uint32_t m, uint32_t, int, uint32_t k) { return Mix565(d, k, Weight6(int(m))); }},
    {"stretchblitcolor_nearest_argb32_a8", 0,
     [](uint32_t d, uint32_t m, uint32_t, int, uint32_t k) { return MixArgb32All(d, k, Weight9(int(m))); }},
    {"stretchblitcolor_bilinear_argb32_a8", 8,
     [](uint32_t d, uint32_t m, uint32_t, int, uint32_t k) { return MixArgb32All(d, k, Weight9(int(m))); }},
};

const Reference_t* ReferenceOf(const char* name)
{
    for (const Reference_t& r : kReferences)
    {
        if (std::strcmp(r.name, name) == 0)
            return &r;
    }
    return nullptr;
}

struct LoopCase
{
    std::string name;
    bool bilinear;
    unsigned dstBytes, srcBytes, alphaBytes;
    const Reference_t* ref;
    Call_t call;
};

#define LOOP_CASE(name, kind, dst, src, ...)                                                                       \
    {#name,                                                                                                        \
     std::string(#name).find("_bilinear_") != std::string::npos,                                                   \
     neonloops_format_##dst.pixelBytes,                                                                            \
     neonloops_format_##src.pixelBytes,                                                                            \
     neonloops_format_##src.alphaBytes,                                                                            \
     ReferenceOf(#name),                                                                                           \
     CALL_##kind(neonloops_##name)},
#define NO_LOOP_CASE(name, kind, dst, src)
const std::vector<LoopCase> kLoops = {NEONLOOPS_LIST_SCALED(LOOP_CASE, NO_LOOP_CASE)};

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

// The k-bit fraction of a 16.16 position.
int Fraction(uint32_t u, unsigned k)
{
    return int((u & 0xFFFFu) >> (16 - k));
}

int Lerp(int a, int b, int f, unsigned k)
{
    return a + FloorDiv(f * (b - a), 1 << k);
}

// One value interpolated channel by channel: RGB565 fields, the four bytes of ARGB32,
// or one byte. fx < 0: the column is not interpolated.
uint32_t Interpolate(uint32_t p00, uint32_t p01, uint32_t p10, uint32_t p11, unsigned bytes, unsigned k, int fx,
                     int fy)
{
    struct Field
    {
        int shift, width;
    };
    const Field k565[] = {{11, 5}, {5, 6}, {0, 5}};
    const Field k8888[] = {{24, 8}, {16, 8}, {8, 8}, {0, 8}};
    const Field k8[] = {{0, 8}};
    const Field* fields = bytes == 2 ? k565 : bytes == 4 ? k8888 : k8;
    const int count = bytes == 2 ? 3 : bytes == 4 ? 4 : 1;
    uint32_t result = 0;
    for (int i = 0; i < count; ++i)
    {
        const uint32_t mask = (1u << fields[i].width) - 1;
        auto c = [&](uint32_t p) { return int((p >> fields[i].shift) & mask); };
        const int top = fx < 0 ? c(p00) : Lerp(c(p00), c(p01), fx, k);
        const int bottom = fx < 0 ? c(p10) : Lerp(c(p10), c(p11), fx, k);
        result |= uint32_t(Lerp(top, bottom, fy, k)) << fields[i].shift;
    }
    return result;
}

// The interior count by its rule; a start at or past the last column has none, also
// with a zero step.
uint32_t Interior(const Args& x)
{
    const int64_t last = int64_t(x.limitU) - 1;
    const uint32_t end = (x.fxU0 + x.width * x.fxStepU) >> 16;
    if (last <= int64_t(x.fxU0 >> 16))
        return 0;
    if (x.fxStepU == 0 || last > int64_t(end))
        return x.width;
    const float q = float(uint32_t(last) * 65536u - x.fxU0) / float(x.fxStepU);
    const uint32_t n = uint32_t(q);
    return n < x.width ? n : x.width;
}

void Reference(const LoopCase& c, const Args& x)
{
    const uint32_t end = (x.fxU0 + x.width * x.fxStepU) >> 16;
    if (x.limitU < end || x.width == 0 || x.height == 0)
        return;
    const unsigned sb = c.srcBytes;
    auto S = [&](uint32_t col, uint32_t row) { return LoadLoopPixel(x.src + size_t(row) * x.srcPitch + col * sb, sb); };
    auto A = [&](uint32_t col, uint32_t row) { return uint32_t(x.alpha[size_t(row) * x.alphaPitch + col]); };
    const uint32_t n = Interior(x);
    const uint32_t last = x.limitU - 1;
    for (uint32_t j = 0; j < x.height; ++j)
    {
        const uint32_t v = x.fxV0 + j * x.fxStepV;
        const uint32_t r = v >> 16;
        const uint32_t r1 = r + 1 < x.limitV ? r + 1 : r;
        for (uint32_t i = 0; i < x.width; ++i)
        {
            const uint32_t u = x.fxU0 + i * x.fxStepU;
            const uint32_t col = u >> 16;
            uint32_t s, a = 0;
            if (!c.bilinear)
            {
                s = S(col, r);
                if (c.alphaBytes)
                    a = A(col, r);
            }
            else if (i < n)
            {
                const unsigned k = c.ref->colourBits;
                s = Interpolate(S(col, r), S(col + 1, r), S(col, r1), S(col + 1, r1), sb, k, Fraction(u, k),
                                Fraction(v, k));
                if (c.alphaBytes)
                    a = Interpolate(A(col, r), A(col + 1, r), A(col, r1), A(col + 1, r1), 1, 8, Fraction(u, 8),
                                    Fraction(v, 8));
            }
            else
            {
                const unsigned k = c.ref->colourBits;
                s = Interpolate(S(last, r), 0, S(last, r1), 0, sb, k, -1, Fraction(v, k));
                if (c.alphaBytes)
                    a = Interpolate(A(last, r), 0, A(last, r1), 0, 1, 8, -1, Fraction(v, 8));
            }
            unsigned char* d = x.dst + size_t(j) * x.dstPitch + size_t(i) * c.dstBytes;
            StoreLoopPixel(d, c.dstBytes, c.ref->ref(LoadLoopPixel(d, c.dstBytes), s, a, int(x.g), x.color));
        }
    }
}

// A memory image holding the three planes apart, with bytes before, between and after.
struct Image
{
    std::vector<unsigned char> bytes;
    Args args;
};

// Planes for a call: the source has `columns` x `rows` pixels, the destination the
// call's rectangle; pitches gain up to 7 odd bytes.
Image MakeImage(const LoopCase& c, LoopNoise& noise, Args x, uint32_t columns, uint32_t rows)
{
    const unsigned bytes[3] = {c.dstBytes, c.srcBytes, c.alphaBytes};
    const uint32_t width[3] = {x.width, columns, columns};
    const uint32_t height[3] = {x.height, rows, rows};
    unsigned pitch[3] = {0, 0, 0};
    size_t offset[3] = {0, 0, 0}, size = 0;
    for (int p = 0; p < 3; ++p)
    {
        if (bytes[p] == 0)
            continue;
        pitch[p] = width[p] * bytes[p] + noise.Below(8);
        offset[p] = size + noise.Below(16);
        size = offset[p] + size_t(height[p]) * pitch[p] + 16;
    }
    Image image;
    image.bytes.resize(size);
    noise.Fill(image.bytes);
    x.dst = image.bytes.data() + offset[0];
    x.src = image.bytes.data() + offset[1];
    x.alpha = c.alphaBytes ? image.bytes.data() + offset[2] : nullptr;
    x.dstPitch = pitch[0];
    x.srcPitch = pitch[1];
    x.alphaPitch = pitch[2];
    image.args = x;
    return image;
}

class StretchLoops : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { ASSERT_EQ(1, neonloops_init()); }

    // The loop and the reference on two copies of one image; the whole image is compared,
    // so writes beyond the rectangle show too.
    static void Compare(const LoopCase& c, Image& image, const std::string& what)
    {
        std::vector<unsigned char> expected = image.bytes;
        Args e = image.args;
        const unsigned char* base = image.bytes.data();
        e.dst = expected.data() + (image.args.dst - base);
        e.src = expected.data() + (image.args.src - base);
        e.alpha = image.args.alpha ? expected.data() + (image.args.alpha - base) : nullptr;
        Reference(c, e);
        c.call(image.args);
        for (size_t i = 0; i < image.bytes.size(); ++i)
        {
            if (image.bytes[i] != expected[i])
            {
                ADD_FAILURE() << c.name << " " << what << ": byte " << i << " is " << int(image.bytes[i])
                              << ", expected " << int(expected[i]);
                return;
            }
        }
    }
};

TEST_F(StretchLoops, EveryScaledLoopHasItsReference)
{
    EXPECT_EQ(30u, kLoops.size());
    for (const LoopCase& c : kLoops)
        EXPECT_NE(nullptr, c.ref) << "no reference for " << c.name;
}

// Widths 0 to 67, steps below, at and above one pixel (and 0), starts anywhere in a
// pixel, rectangles from the source's left edge or inside it, limits at the last sampled
// column or a few beyond, sources with columns and rows past the limits.
TEST_F(StretchLoops, EveryScaledLoopMatchesTheReferenceOnRandomRectangles)
{
    LoopNoise noise(20261212);
    const uint32_t kSteps[] = {0, 1, 0x3000, 0x8000, 0xFFFF, 0x10000, 0x10001, 0x18000, 0x2A000};
    // every width up to a few vector steps and chunks, and rows across several strips
    std::vector<unsigned> widths;
    for (unsigned width = 0; width <= 67; ++width)
        widths.push_back(width);
    widths.insert(widths.end(), {1025, 2050});
    for (const LoopCase& c : kLoops)
    {
        for (unsigned width : widths)
        {
            for (unsigned height : {1u, 2u, 5u})
            {
                Args x{};
                x.width = width;
                x.height = height;
                x.fxStepU = noise.Below(3) == 0 ? noise.Below(0x30000) : kSteps[noise.Below(9)];
                x.fxStepV = noise.Below(3) == 0 ? noise.Below(0x30000) : kSteps[noise.Below(9)];
                x.fxU0 = noise.Below(6) * 65536 + noise.Below(65536);
                x.fxV0 = noise.Below(6) * 65536 + noise.Below(65536);
                // the first column past the last sample, or further
                const uint32_t end = (x.fxU0 + width * x.fxStepU) >> 16;
                const uint32_t lastRow = (x.fxV0 + (height - 1) * x.fxStepV) >> 16;
                x.limitU = end + (end == 0 || noise.Below(2) ? 1 : 0) + noise.Below(3);
                x.limitV = lastRow + 1 + noise.Below(3);
                x.color = noise.Byte() << 24 | noise.Byte() << 16 | noise.Byte() << 8 | noise.Byte();
                if (c.dstBytes == 2)
                    x.color &= 0xFFFF;
                x.g = noise.Byte();
                Image image = MakeImage(c, noise, x, x.limitU + noise.Below(3) + 1, x.limitV + noise.Below(3));
                Compare(c, image,
                        "width " + std::to_string(width) + " height " + std::to_string(height) + " step " +
                            std::to_string(x.fxStepU) + " u0 " + std::to_string(x.fxU0) + " limitU " +
                            std::to_string(x.limitU));
                if (HasFailure())
                    return;
            }
        }
    }
}

// The guard: the column one step past a row's last pixel must not lie beyond limitU.
TEST_F(StretchLoops, GuardRefusesARowReachingPastTheLimit)
{
    for (const LoopCase& c : kLoops)
    {
        for (uint32_t limitU : {19u, 20u})
        {
            LoopNoise noise(3);
            Args x{};
            x.width = 10;
            x.height = 2;
            x.fxStepU = 0x20000;
            x.fxStepV = 0x10000;
            x.limitU = limitU;
            x.limitV = 2;
            x.g = 200;
            Image image = MakeImage(c, noise, x, 21, 2);
            const std::vector<unsigned char> before = image.bytes;
            Compare(c, image, "limitU " + std::to_string(limitU));
            EXPECT_EQ(limitU == 19, image.bytes == before) << c.name << " limitU " << limitU;
        }
    }
}

// Bilinear edges, hand-picked: a one-column source has no interior; a 2x enlargement of
// 100 columns interpolates 198 pixels and gives the last two column 99 alone; the last
// row of the rectangle does not read the row below it.
TEST_F(StretchLoops, BilinearEdgesTakeTheLastColumnAndRow)
{
    const LoopCase& c = Loop("stretchblit_bilinear_rgb565_rgb565");
    const unsigned kColumns = 101, kRows = 3;
    std::vector<uint16_t> src(kColumns * kRows), dst(200);
    auto run = [&](uint32_t width, uint32_t fxU0, uint32_t fxV0, uint32_t stepU, uint32_t limitU, uint32_t limitV)
    {
        c.call({reinterpret_cast<unsigned char*>(dst.data()), reinterpret_cast<unsigned char*>(src.data()), nullptr,
                400, kColumns * 2, 0, width, 1, fxU0, fxV0, stepU, 0, limitU, limitV, 0, 255});
    };
    auto fill = [&](uint16_t (*pixel)(unsigned column, unsigned row))
    {
        for (unsigned i = 0; i < src.size(); ++i)
            src[i] = pixel(i % kColumns, i / kColumns);
    };
    // 2x over columns 0-99: column 100 is black and must not be mixed into pixel 199
    fill([](unsigned column, unsigned) { return uint16_t(column < 100 ? 0x001F : 0); });
    run(200, 0, 0, 32768, 100, 1);
    for (unsigned i = 0; i < 200; ++i)
        ASSERT_EQ(0x001F, dst[i]) << "pixel " << i;
    // halfway down row 1 with limitV 2: row 2 (red 31) is not mixed in
    fill([](unsigned, unsigned row) { return uint16_t(row == 2 ? 0xF800 : row << 11); });
    run(4, 0x18000, 0x18000, 0, 5, 2);
    for (unsigned i = 0; i < 4; ++i)
        EXPECT_EQ(0x0800, dst[i]) << "pixel " << i;
    // one column (limitU - 1 = fxU0 >> 16): no interior, column 4 is never read
    fill([](unsigned column, unsigned) { return uint16_t(column == 4 ? 0 : 0x07E0); });
    run(4, 0x38000, 0, 0x4000, 4, 1);
    for (unsigned i = 0; i < 4; ++i)
        EXPECT_EQ(0x07E0, dst[i]) << "pixel " << i;
}

// A zero step that starts at the last column reads that column alone: its right
// neighbour lies outside the rectangle.
TEST_F(StretchLoops, ZeroStepAtTheLastColumnReadsNoFurther)
{
    for (const LoopCase& c : kLoops)
    {
        if (!c.bilinear)
            continue;
        LoopNoise noise(11);
        Args x{};
        x.width = 9;
        x.height = 3;
        x.fxU0 = 0x48000; // column 4.5 of a rectangle whose last column is 4
        x.fxV0 = 0x8000;
        x.limitU = 5;
        x.limitV = 3;
        x.g = 100;
        x.color = c.dstBytes == 2 ? 0x1234 : 0x80C0FFEEu;
        Image image = MakeImage(c, noise, x, 6, 3);
        Compare(c, image, "zero step");
    }
}

// The start row may come out of single precision a fraction past the rectangle's last
// row: that row is read, not the one below the rectangle.
TEST_F(StretchLoops, RowsStayInsideTheRectangle)
{
    for (const LoopCase& c : kLoops)
    {
        LoopNoise noise(5);
        Args x{};
        x.width = 3;
        x.height = 1;
        x.fxStepU = 0x10000;
        x.fxV0 = 0x20000; // row 2 of a rectangle of rows 0 and 1
        x.limitU = 3;
        x.limitV = 2;
        x.g = 255;
        Image image = MakeImage(c, noise, x, 3, 2); // row 2 does not exist
        Args clamped = image.args;
        std::vector<unsigned char> expected = image.bytes;
        clamped.fxV0 = 0x1FFFF; // the last row, with a fraction the bilinear loops' k bits drop
        Image reference{expected, clamped};
        const unsigned char* base = image.bytes.data();
        reference.args.dst = reference.bytes.data() + (image.args.dst - base);
        reference.args.src = reference.bytes.data() + (image.args.src - base);
        reference.args.alpha = image.args.alpha ? reference.bytes.data() + (image.args.alpha - base) : nullptr;
        c.call(reference.args);
        c.call(image.args);
        EXPECT_EQ(reference.bytes, image.bytes) << c.name;
    }
}

// Pixels worked out by hand from the formulas: uniform sources, so the interpolation
// gives the source itself and only the pixel formula counts.
struct Example
{
    const char* loop;
    uint32_t d, s, a;
    unsigned g, color;
    uint32_t expected;
};

const Example kExamples[] = {
    // global alpha 255 writes the source; 0, 1 and 2 leave the destination
    {"stretchblit_nearest_rgb565_rgb565_ag", 0x1234, 0xFFFF, 0, 255, 0, 0xFFFF},
    {"stretchblit_nearest_rgb565_rgb565_ag", 0x1234, 0xFFFF, 0, 2, 0, 0x1234},
    {"stretchblit_nearest_rgb565_rgb565_ag", 0x1234, 0xFFFF, 0, 0, 0, 0x1234},
    // the nearest mask loop with alpha 255 and mask 255 blends by 63/64; the bilinear by 64
    {"stretchblitcolor_nearest_rgb565_a8_ag", 0x0000, 255, 0, 255, 0xFFFF, 0xF7DE},
    {"stretchblitcolor_bilinear_rgb565_a8_ag", 0x0000, 255, 0, 255, 0xFFFF, 0xFFFF},
    // the even weight: masks 0 to 3 leave, 252 to 255 write the colour
    {"stretchblitcolor_nearest_rgb565_a8", 0x1234, 3, 0, 0, 0xFFFF, 0x1234},
    {"stretchblitcolor_nearest_rgb565_a8", 0x1234, 252, 0, 0, 0xF81F, 0xF81F},
    // the bilinear ARGB32 onto RGB565 blends by 255/256: red 8 over 0 stays 0; nearest 256
    {"stretchblit_bilinear_rgb565_argb32_as_ag", 0x0000, 0xFF080000, 0, 255, 0, 0x0000},
    {"stretchblit_nearest_rgb565_argb32_as_ag", 0x0000, 0xFF080000, 0, 255, 0, 0x0800},
    // the mask's colour alpha replaces the destination's, not 255
    {"stretchblitcolor_nearest_argb32_a8", 0x00000000, 255, 0, 0, 0x80FF0000, 0x80FF0000},
    // global alpha 0 leaves every pixel of the bilinear mask loop
    {"stretchblitcolor_bilinear_rgb565_a8_ag", 0x1234, 255, 0, 0, 0xFFFF, 0x1234},
    // an RGB32 destination's top byte moves toward 255 like an alpha
    {"stretchblit_nearest_argb32_rgb565_ag", 0x00000000, 0x0000, 0, 255, 0, 0xFF000000},
};

TEST_F(StretchLoops, HandWorkedPixelsComeOutExactly)
{
    const unsigned kWidth = 24;
    for (const Example& e : kExamples)
    {
        const LoopCase& c = Loop(e.loop);
        std::vector<unsigned char> dst(kWidth * 4), src(kWidth * 4 * 2), alpha(kWidth * 2);
        for (unsigned i = 0; i < kWidth; ++i)
            StoreLoopPixel(&dst[i * c.dstBytes], c.dstBytes, e.d);
        for (unsigned i = 0; i < kWidth * 2; ++i)
        {
            StoreLoopPixel(&src[i * c.srcBytes], c.srcBytes, e.s);
            alpha[i] = static_cast<unsigned char>(e.a);
        }
        // two source rows of 24 pixels, sampled at 1.5x with fractions everywhere
        c.call({dst.data(), src.data(), alpha.data(), kWidth * c.dstBytes, kWidth * c.srcBytes, kWidth, kWidth / 2,
                1, 0x1800, 0x4000, 0x18000, 0, kWidth, 2, e.color, e.g});
        for (unsigned i = 0; i < kWidth / 2; ++i)
            EXPECT_EQ(e.expected, LoadLoopPixel(&dst[i * c.dstBytes], c.dstBytes)) << e.loop << " pixel " << i;
    }
}

} // namespace
