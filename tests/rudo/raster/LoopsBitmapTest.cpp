// The row steps in the bitmap classes' arithmetic (loops_bitmap.h) against the plain
// per-channel reference, on whichever vector vocabulary this build runs, and the
// templates that hand them rows wider than one of their strips.
#include "tests/support/PixelReference.h"

#include "rudo/raster/loops_bitmap.h"
#include "rudo/rUDO_BitmapA8.h"
#include "rudo/rUDO_BitmapARGB32.h"
#include "rudo/rUDO_BitmapRGB32.h"
#include "rudo/rUDO_BitmapRGB565.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace
{

// Row lengths around the vector steps: none, a tail alone, one and two steps with tails.
const uint32_t kLengths[] = {0, 1, 3, 4, 7, 8, 9, 15, 16, 17, 33};

// The output is deterministic for a given generator state. Each byte is the top 8 bits of one
// mt19937 output, so a fixed seed gives the same rows on every run.
std::vector<unsigned char> RandomBytes(size_t n, std::mt19937& rng)
{
    std::vector<unsigned char> v(n);
    for (unsigned char& b : v)
        b = static_cast<unsigned char>(rng() >> 24);
    return v;
}

// Reads pixel i of a packed row as a word. `bytes` bytes (2 or 4) are copied into a zeroed word in
// host byte order, so a 2-byte pixel leaves the rest of the word zero.
uint32_t Word(const std::vector<unsigned char>& v, size_t i, unsigned bytes)
{
    uint32_t w = 0;
    std::memcpy(&w, v.data() + i * bytes, bytes);
    return w;
}

// Every byte of a and b at weight w (0 to 127) by the reference's 7-bit mix.
uint32_t Mix7Word(uint32_t a, uint32_t b, int w)
{
    uint32_t c = 0;
    for (int shift = 0; shift < 32; shift += 8)
        c |= uint32_t(PixelRef::MixBy(int(a >> shift) & 255, int(b >> shift) & 255, w, 7)) << shift;
    return c;
}

// The n words written one byte into a row against the expected ones, and the guard
// bytes on each side of them untouched.
template <class Expected>
void ExpectWords(const std::vector<unsigned char>& row, uint32_t n, unsigned char guard, Expected expected)
{
    // The row's data starts at offset 1, so pixel i occupies bytes 1 + 4i to 4 + 4i. The first and
    // last bytes of the vector are the guards.
    for (uint32_t i = 0; i < n; ++i)
    {
        uint32_t got;
        std::memcpy(&got, row.data() + 1 + i * 4, 4);
        EXPECT_EQ(expected(i), got) << "pixel " << i;
    }
    EXPECT_EQ(guard, row.front());
    EXPECT_EQ(guard, row.back());
}

TEST(LoopsBitmap, SevenBitMixesOfWholeRowsMatchTheReference)
{
    std::mt19937 rng(11);
    for (uint32_t n : kLengths)
    {
        SCOPED_TRACE(n);
        // one byte each side of the row, which no step may touch
        const std::vector<unsigned char> a = RandomBytes(n * 4, rng), b = RandomBytes(n * 4, rng);
        std::vector<unsigned char> weights = RandomBytes(n, rng);
        for (unsigned char& w : weights)
            w &= 127;
        // A one-pixel row keeps its random weight. From two pixels on, weights 0 and 127 are
        // always exercised.
        if (n > 1)
            weights[0] = 0, weights[1] = 127; // both ends of the weight
        // The output is n * 4 + 2 bytes of 0xA5 and the loop writes from offset 1. Any write
        // before or after the row therefore changes a guard.
        std::vector<unsigned char> out(n * 4 + 2, 0xA5);
        NLoops::BitmapMix7Rows(out.data() + 1, a.data(), b.data(), weights.data(), n);
        ExpectWords(out, n, 0xA5, [&](uint32_t i) { return Mix7Word(Word(a, i, 4), Word(b, i, 4), weights[i]); });

        // The single-weight row runs once with every bit kept and once with the top byte masked
        // off. The expected words are masked the same way, so with 0x00FFFFFF the top byte must
        // come out zero.
        for (const uint32_t keep : {0xFFFFFFFFu, 0x00FFFFFFu})
            for (const int w : {0, 1, 64, 127})
            {
                std::vector<unsigned char> row(n * 4 + 2, 0x5A);
                SCOPED_TRACE("w " + std::to_string(w));
                NLoops::BitmapMix7Row(row.data() + 1, a.data(), b.data(), uint32_t(w), keep, n);
                ExpectWords(row, n, 0x5A,
                            [&](uint32_t i) { return Mix7Word(Word(a, i, 4), Word(b, i, 4), w) & keep; });
            }
    }
}

TEST(LoopsBitmap, RGB565MixesMatchTheReference)
{
    std::mt19937 rng(12);
    for (uint32_t n : kLengths)
    {
        SCOPED_TRACE(n);
        const std::vector<unsigned char> d0 = RandomBytes(n * 2, rng), s = RandomBytes(n * 2, rng);
        std::vector<unsigned char> alphas = RandomBytes(n, rng);
        // the weights' ends and their neighbours: 0, 1 (as 2), 254, 255 (the source itself)
        const unsigned char kEnds[] = {0, 1, 2, 254, 255};
        // Rows of five pixels or more get all five end weights; shorter rows get only the first n
        // of them.
        for (uint32_t i = 0; i < n && i < 5; ++i)
            alphas[i] = kEnds[i];
        const uint32_t color = 0xF81Fu ^ (rng() & 0xFFFFu);
        const int fixedAlpha = int(rng() & 255u);

        // All three loops start from the same destination, each with one 0xC3 guard byte appended
        // after the row. No guard sits before the row, so only overruns past its end are caught.
        std::vector<unsigned char> perPixel(d0), colored(d0), filled(d0);
        perPixel.push_back(0xC3);
        colored.push_back(0xC3);
        filled.push_back(0xC3);
        NLoops::BitmapMix565(perPixel.data(), s.data(), alphas.data(), n);
        NLoops::BitmapMix565Color(colored.data(), color, alphas.data(), n);
        // The fill applies one alpha to every pixel, where the two calls above take per-pixel
        // alphas.
        NLoops::BitmapMix565Fill(filled.data(), color, uint32_t(fixedAlpha), n);
        for (uint32_t i = 0; i < n; ++i)
        {
            const uint32_t d = Word(d0, i, 2);
            EXPECT_EQ(PixelRef::RGB565MixLinear(d, Word(s, i, 2), alphas[i]), Word(perPixel, i, 2)) << "pixel " << i;
            EXPECT_EQ(PixelRef::RGB565MixLinear(d, color, alphas[i]), Word(colored, i, 2)) << "pixel " << i;
            EXPECT_EQ(PixelRef::RGB565MixLinear(d, color, fixedAlpha), Word(filled, i, 2)) << "pixel " << i;
        }
        EXPECT_EQ(0xC3, perPixel.back());
        EXPECT_EQ(0xC3, colored.back());
        EXPECT_EQ(0xC3, filled.back());
    }
}

// The ARGB4444 pixel read back as opaque for a fill.
uint32_t ReadBack4444(uint32_t p)
{
    PixelRef::ARGB k = PixelRef::Split4444(p);
    k.a = 255;
    return PixelRef::Pack(k);
}

// The colour word narrowed to ARGB4444, as MixLinear takes its source.
uint32_t Narrow4444(uint32_t c)
{
    return PixelRef::Pack4444(PixelRef::Split(c));
}

TEST(LoopsBitmap, ARGB4444BlendsMatchTheReference)
{
    std::mt19937 rng(14);
    // every nibble value of a destination at least once, the weights' ends
    const unsigned char kEnds[] = {0, 1, 2, 127, 128, 254, 255};
    for (uint32_t n : {0u, 1u, 7u, 8u, 9u, 16u, 23u, 300u})
    {
        SCOPED_TRACE(n);
        std::vector<unsigned char> d0 = RandomBytes(n * 2, rng);
        // Pixel i gets 0x11 * i in both of its bytes; for example, pixel 5 reads 0x5555.
        for (uint32_t i = 0; i < n && i < 16; ++i)
            d0[i * 2] = static_cast<unsigned char>(i * 0x11), d0[i * 2 + 1] = static_cast<unsigned char>(i * 0x11);
        const std::vector<unsigned char> s4444 = RandomBytes(n * 2, rng), s32 = RandomBytes(n * 4, rng);
        std::vector<unsigned char> weights = RandomBytes(n, rng);
        for (uint32_t i = 0; i < n && i < 7; ++i)
            weights[i] = kEnds[i];
        for (const int alpha : {0, 1, 128, 254})
        {
            // The colour's top byte is the alpha under test. The same alpha also serves as the
            // global alpha of the 4444 blend.
            const uint32_t color = (uint32_t(alpha) << 24) | (rng() & 0xFFFFFFu);
            std::vector<unsigned char> filled(d0), blended(d0), mixed(d0);
            NLoops::BitmapFill4444(filled.data(), color, n);
            NLoops::BitmapBlend4444(blended.data(), s4444.data(), uint32_t(alpha), n);
            NLoops::BitmapMixColors4444(mixed.data(), s32.data(), weights.data(), n);
            for (uint32_t i = 0; i < n; ++i)
            {
                const uint32_t d = Word(d0, i, 2);
                // The expected fill reads the destination as opaque and mixes it toward the 32-bit
                // colour by the colour's alpha. It then narrows the result back to ARGB4444.
                EXPECT_EQ(Narrow4444(PixelRef::BlitMixLinear(ReadBack4444(d), color, alpha)), Word(filled, i, 2))
                    << "fill, pixel " << i << ", alpha " << alpha;
                EXPECT_EQ(PixelRef::ARGB4444MixLinearSrcAlpha(d, Word(s4444, i, 2), alpha), Word(blended, i, 2))
                    << "blend, pixel " << i << ", alpha " << alpha;
                // The 32-bit source is narrowed to ARGB4444 before the per-pixel mix, so expected
                // values are compared at 4444 precision.
                EXPECT_EQ(PixelRef::ARGB4444MixLinear(d, Narrow4444(Word(s32, i, 4)), weights[i]), Word(mixed, i, 2))
                    << "colour mix, pixel " << i;
            }
        }
    }
}

// A bilinear stretch of four-byte pixels onto a destination wider than the row
// filter's strips, up and down, stored and blended, against the closed-form sample
// positions and the reference filter.
TEST(LoopsBitmap, FilteredStretchesWiderThanAStripMatchTheReference)
{
    struct Case
    {
        const char* pcName;
        unsigned type;
        unsigned sw, sh, dw, dh;
        unsigned char alpha;
    };
    const Case kCases[] = {
        {"ARGB32 up, stored", rUDO_BITMAP_ARGB32, 37, 4, 150, 9, 255},
        {"ARGB32 down, blended", rUDO_BITMAP_ARGB32, 300, 9, 141, 4, 128},
        {"RGB32 up, stored", rUDO_BITMAP_RGB32, 50, 3, 131, 7, 255},
        {"RGB32 one source row, blended", rUDO_BITMAP_RGB32, 70, 1, 129, 3, 254},
    };
    std::mt19937 rng(13);
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.pcName);
        std::vector<uint32_t> src(size_t(c.sw) * c.sh), dst(size_t(c.dw) * c.dh);
        for (uint32_t& p : src)
            p = rng();
        for (uint32_t& p : dst)
            p = rng();
        const std::vector<uint32_t> before = dst;
        const bool argb = c.type == rUDO_BITMAP_ARGB32;
        // The bitmaps are built over the vectors' data, and the check reads the blit's result from
        // dst. Both bitmaps are released at the end of each case.
        rUDO_Bitmap* pkSrc = argb ? static_cast<rUDO_Bitmap*>(new rUDO_BitmapARGB32(nullptr, c.sw, c.sh, 1, src.data()))
                                  : new rUDO_BitmapRGB32(nullptr, c.sw, c.sh, 1, src.data());
        rUDO_Bitmap* pkDst = argb ? static_cast<rUDO_Bitmap*>(new rUDO_BitmapARGB32(nullptr, c.dw, c.dh, 1, dst.data()))
                                  : new rUDO_BitmapRGB32(nullptr, c.dw, c.dh, 1, dst.data());
        pkDst->StretchBlit(pkSrc, c.sw, c.sh, 0, 0, c.dw, c.dh, 0, 0, rUDO_BLIT_BILINEAR, c.alpha, 0);
        // the bilinear steps of the set-up: shrinking starts inside the first texel
        auto Axis = [](int64_t s, int64_t d, int64_t& step, int64_t& offset) {
            // When shrinking, the first sample starts partway into the first texel. The step then
            // spreads the span left after taking that offset off each end over d - 1 gaps. When
            // growing, sampling starts at 0.
            offset = s > d ? 65536 - d * 65536 / s : 0;
            // Growing steps by (s - 1) * 65536 / (d - 1) - 1, clamped at 0. For 37 to 150 that is
            // 15834 - 1 = 15833, so the last sample, 149 * 15833 = 2359117, stays below 36 * 65536
            // = 2359296. It lands in column 35, whose right neighbour 36 is the last column. With
            // one source row, as in the fourth case, the step is 0.
            step = s > d ? ((s - 1) * 65536 - 2 * offset) / (d - 1) : std::max<int64_t>(0, (s - 1) * 65536 / (d - 1) - 1);
        };
        int64_t stepU, offU, stepV, offV;
        Axis(c.sw, c.dw, stepU, offU);
        Axis(c.sh, c.dh, stepV, offV);
        // At most five wrong pixels are reported per case. Once five are counted, the remaining
        // rows are passed over without checks.
        int iWrong = 0;
        for (unsigned y = 0; y < c.dh; ++y)
            for (unsigned x = 0; x < c.dw && iWrong < 5; ++x)
            {
                const int64_t u = offU + int64_t(x) * stepU, v = offV + int64_t(y) * stepV;
                const unsigned tx = unsigned(u >> 16), ty = unsigned(v >> 16);
                // A source one texel wide or high has no neighbour on that axis, so both taps
                // there use the same texel.
                const unsigned tx1 = c.sw > 1 ? tx + 1 : tx, ty1 = c.sh > 1 ? ty + 1 : ty;
                auto At = [&](unsigned xx, unsigned yy) { return src[size_t(yy) * c.sw + xx]; };
                // The filter weights are the eight bits just under the integer part of each 16.16
                // position.
                const int fu = int(u >> 8) & 255, fv = int(v >> 8) & 255;
                const uint32_t s = argb ? PixelRef::ARGB32MixBilinear(At(tx, ty), At(tx1, ty), At(tx, ty1), At(tx1, ty1), fu, fv)
                                        : PixelRef::RGB32MixBilinear(At(tx, ty), At(tx1, ty), At(tx, ty1), At(tx1, ty1), fu, fv);
                const uint32_t d = before[size_t(y) * c.dw + x];
                // Global alpha 255 expects the filtered sample stored as is. Below 255, ARGB32
                // blends by source alpha and RGB32 uses the plain blend.
                const uint32_t expected =
                    c.alpha == 255 ? s
                    : argb         ? PixelRef::ARGB32MixLinearSrcAlpha(d, s, c.alpha)
                                   : PixelRef::RGB32BlendPixel(d, s, c.alpha);
                if (dst[size_t(y) * c.dw + x] != expected)
                {
                    ++iWrong;
                    ADD_FAILURE() << "pixel " << x << ", " << y << ": " << std::hex << dst[size_t(y) * c.dw + x]
                                  << " expected " << expected;
                }
            }
        pkSrc->Release();
        pkDst->Release();
    }
}

// A mask painted by a nearest stretch onto RGB565 wider than the pieces the walk gathers:
// each pixel mixed toward the colour by the coverage of the texel it samples (scaled by
// the global alpha below 255).
TEST(LoopsBitmap, NearestMaskStretchesWiderThanAPieceMatchTheReference)
{
    const unsigned sw = 37, sh = 3, dw = 150, dh = 4;
    // The colour is given twice: as ARGB for the call, and packed to RGB565 for the expected mix.
    const uint32_t argb = 0xFFC04A21u, color = PixelRef::Pack565(0xC0, 0x4A, 0x21);
    std::mt19937 rng(15);
    std::vector<unsigned char> mask(sw * sh);
    for (unsigned char& m : mask)
        m = static_cast<unsigned char>(rng() >> 24);
    // The first two texels are forced to coverage 0 and 255. Pixels 0 and 5 of the first row
    // sample them, so both ends of the mix are exercised.
    mask[0] = 0, mask[1] = 255;
    rUDO_Bitmap* pkMask = new rUDO_BitmapA8(nullptr, sw, sh, 1, mask.data());
    for (const int alpha : {255, 100})
    {
        SCOPED_TRACE(alpha);
        std::vector<uint16_t> dst(dw * dh);
        for (uint16_t& p : dst)
            p = static_cast<uint16_t>(rng());
        const std::vector<uint16_t> before = dst;
        rUDO_Bitmap* pkDst = new rUDO_BitmapRGB565(nullptr, dw, dh, 1, dst.data());
        pkDst->StretchBlitColor(pkMask, sw, sh, 0, 0, dw, dh, 0, 0, argb, 0, static_cast<unsigned char>(alpha));
        // Nearest sampling steps by sw * 65536 / dw and starts at the remainder, so the last
        // sample lands in the last texel. For 37 to 150 the step is 16165 and the start 82, so
        // pixel 149 reads 82 + 149 * 16165 = 2408667, which is column 36.
        const int64_t stepU = int64_t(sw) * 65536 / dw, offU = int64_t(sw) * 65536 - stepU * dw;
        const int64_t stepV = int64_t(sh) * 65536 / dh, offV = int64_t(sh) * 65536 - stepV * dh;
        int iWrong = 0;
        for (unsigned y = 0; y < dh; ++y)
            for (unsigned x = 0; x < dw && iWrong < 5; ++x)
            {
                const unsigned tx = unsigned((offU + x * stepU) >> 16), ty = unsigned((offV + y * stepV) >> 16);
                const int m = mask[ty * sw + tx];
                // Below 255, the texel's coverage is scaled by the global alpha through Div255
                // before the mix.
                const int w = alpha == 255 ? m : PixelRef::Div255(m * alpha);
                const uint32_t expected = PixelRef::RGB565MixLinear(before[y * dw + x], color, w);
                if (dst[y * dw + x] != expected)
                {
                    ++iWrong;
                    ADD_FAILURE() << "pixel " << x << ", " << y << ": " << std::hex << dst[y * dw + x] << " expected "
                                  << expected;
                }
            }
        // Each alpha gets a fresh destination bitmap over its own random pixels. The mask bitmap
        // serves both passes and is released after them.
        pkDst->Release();
    }
    pkMask->Release();
}

} // namespace
