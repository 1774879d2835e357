/*
 * Checks the pixel arithmetic against the plain reference in PixelRef. Most checks are exhaustive:
 * every pair of channel values with every 8-bit weight for the scalar mixes, the paired mixes and
 * the ARGB32, RGB32, ARGB4444 and RGB565 pixel mixes, and every value for the widening, narrowing
 * and RGB565 conversions. The bilinear samplers take too many inputs for that, so they run every
 * weight pair over a dozen quads drawn from a seeded Lcg, and the first quad is always an extreme
 * one. FirstWord and SecondWord build the destination and source words that give each channel its
 * own pair of values. EXPECT_SAME returns from the whole test at the first mismatch, so each
 * exhaustive test reports at most one failure.
 */
#include "tests/support/PixelReference.h"

#include "rudo/rUDO_BitmapA8.h"
#include "rudo/rUDO_BitmapMix.h"
#include "rudo/rUDO_BitmapRGB565.h"
#include "rudo/rUDO_PixelA5_2_Access.h"
#include "rudo/rUDO_PixelARGB32_Access.h"
#include "rudo/rUDO_PixelARGB4444_Access.h"
#include "rudo/rUDO_PixelRGB32_Access.h"
#include "rudo/rUDO_PixelRGB565_Access.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace
{
// A failing exhaustive loop reports its first mismatch only.
#define EXPECT_SAME(expected, actual, what)                                                                            \
    do                                                                                                                 \
    {                                                                                                                  \
        if ((expected) != (actual))                                                                                    \
        {                                                                                                              \
            ADD_FAILURE() << what << ": expected " << std::hex << (expected) << ", got " << (actual);                 \
            return;                                                                                                    \
        }                                                                                                              \
    } while (false)

// Deterministic pixel values for the samplers, whose inputs are too many to run through.
struct Lcg
{
    // Set by brace initialisation, as in Lcg{7}; the same seed gives the same sequence on every
    // run.
    uint32_t uiState;
    uint32_t Next()
    {
        // Unsigned arithmetic, so the product and sum wrap modulo 2^32 and no step can overflow.
        uiState = uiState * 1664525u + 1013904223u;
        return uiState;
    }
};

// Two 32-bit words that give each channel its own pair of (c1, c2): over all c1 and c2
// every channel, and the alpha pair, sees every combination, with differences of both signs.
uint32_t FirstWord(uint32_t c1, uint32_t c2)
{
    // Alpha gets c2, red c1, green c2 and blue c1 ^ 0xA5, so each channel pairs with SecondWord's
    // as (c2,c1), (c1,c2), (c2,c1) and (c1^0xA5, c2^0x5A). XOR with a constant is a bijection, so
    // each pair still covers all 65536 combinations. For c1 = 0 and c2 = 255 the two words are
    // 0xFF00FFA5 and 0x00FF00A5.
    return (c2 << 24) | (c1 << 16) | (c2 << 8) | (c1 ^ 0xA5u);
}

// The mirror of FirstWord: the bytes are c1, c2, c1 and c2 ^ 0x5A, so each channel's source value
// is the other argument of its destination value.
uint32_t SecondWord(uint32_t c1, uint32_t c2)
{
    return (c1 << 24) | (c2 << 16) | (c1 << 8) | (c2 ^ 0x5Au);
}
}

// Each case must agree three ways: the library result, the reference result and a fixed expected
// number. This pins both implementations to known values, such as the 7-bit mix at 255 stopping at
// 253 while the 9-bit mix reaches 255, and ARGB32 MixLinear at 255 giving 0xFFFDFDFD rather than
// the source.
TEST(rUDO_PixelArithmetic, TheNamedRulesGiveTheirDefiningExamples)
{
    // Checked against the plain reference as well, so that both read the rules alike.
    struct Case
    {
        const char* pcWhat;
        // uiActual and uiReference are computed when the array is built; uiExpected is the literal
        // they must both equal.
        uint32_t uiActual, uiReference, uiExpected;
    };
    const Case akCases[] = {
        {"7-bit mix stops short", rUDO_Mix7(0, 255, 255), uint32_t(PixelRef::Mix7(0, 255, 255)), 253},
        {"7-bit mix with a = 1", rUDO_Mix7(40, 200, 1), uint32_t(PixelRef::Mix7(40, 200, 1)), 40},
        {"8-bit mix rounds down", rUDO_Mix(255, 0, 128), uint32_t(PixelRef::Mix8(255, 0, 128)), 127},
        {"9-bit mix reaches", rUDO_Mix9(0, 255, 255), uint32_t(PixelRef::Mix9(0, 255, 255)), 255},
        {"9-bit mix a = 0", rUDO_Mix9(17, 255, 0), uint32_t(PixelRef::Mix9(17, 255, 0)), 17},
        {"255 division of 255 × 128", rUDO_Div255(255 * 128), uint32_t(PixelRef::Div255(255 * 128)), 128},
        {"over alpha 1 on 0", rUDO_OverAlpha(1, 0), uint32_t(PixelRef::OverAlpha(1, 0)), 1},
        {"over alpha 1 on 100", rUDO_OverAlpha(1, 100), uint32_t(PixelRef::OverAlpha(1, 100)), 100},
        {"over alpha 1 on 255", rUDO_OverAlpha(1, 255), uint32_t(PixelRef::OverAlpha(1, 255)), 255},
        {"ARGB32 mix at 255", rUDO_PixelARGB32_Access::MixLinear(0x00000000, 0xFFFFFFFF, 255),
         PixelRef::ARGB32MixLinear(0x00000000, 0xFFFFFFFF, 255), 0xFFFDFDFD},
        {"ARGB32 mix at 1", rUDO_PixelARGB32_Access::MixLinear(0x64123456, 0xFFFFFFFF, 1),
         PixelRef::ARGB32MixLinear(0x64123456, 0xFFFFFFFF, 1), 0x64123456},
        {"over an opaque pixel", rUDO_PixelARGB32_Access::MixLinearSrcAlpha(0xFF000000, 0x80FFFFFF, 255),
         PixelRef::ARGB32MixLinearSrcAlpha(0xFF000000, 0x80FFFFFF, 255), 0xFF7F7F7F},
        {"over a transparent pixel", rUDO_PixelARGB32_Access::MixLinearSrcAlpha(0x00000000, 0x80FFFFFF, 255),
         PixelRef::ARGB32MixLinearSrcAlpha(0x00000000, 0x80FFFFFF, 255), 0x80FDFDFD},
        {"transparent source", rUDO_PixelARGB32_Access::MixLinearSrcAlpha(0x40000000, 0x00FFFFFF, 200),
         PixelRef::ARGB32MixLinearSrcAlpha(0x40000000, 0x00FFFFFF, 200), 0x40C7C7C7},
        {"RGB565 half way up", rUDO_PixelRGB565_Access::MixLinear(0x0000, 0xFFFF, 128),
         PixelRef::RGB565MixLinear(0x0000, 0xFFFF, 128), 0x7BEF},
        {"RGB565 half way down", rUDO_PixelRGB565_Access::MixLinear(0xFFFF, 0x0000, 128),
         PixelRef::RGB565MixLinear(0xFFFF, 0x0000, 128), 0x7BEF},
        {"RGB565 red to blue", rUDO_PixelRGB565_Access::MixLinear(0xF800, 0x001F, 128),
         PixelRef::RGB565MixLinear(0xF800, 0x001F, 128), 0x780F},
        {"RGB565 weight 2 up", rUDO_PixelRGB565_Access::MixLinear(0x0000, 0xFFFF, 1),
         PixelRef::RGB565MixLinear(0x0000, 0xFFFF, 1), 0x0000},
        {"RGB565 weight 2 down", rUDO_PixelRGB565_Access::MixLinear(0xFFFF, 0x0000, 1),
         PixelRef::RGB565MixLinear(0xFFFF, 0x0000, 1), 0xFFFF},
        {"RGB565 grey read back", rUDO_PixelRGB565_Access::ReadBack(0x8410), PixelRef::ReadBack565(0x8410),
         0xFF828282},
        {"RGB565 grey 0x7BEF", rUDO_PixelRGB565_Access::ReadBack(0x7BEF), PixelRef::ReadBack565(0x7BEF),
         0xFF7D7D7D},
        {"RGB565 no grey", rUDO_PixelRGB565_Access::ReadBack(0x0820), PixelRef::ReadBack565(0x0820), 0xFF080400},
        {"RGB565 plain widening", rUDO_PixelRGB565_Access::Widen(0x8410), 0x848284u, 0x848284u},
        {"A5_2 level 31", rUDO_PixelA5_2_Access::Level(0xFC), uint32_t(PixelRef::A5_2Level(0xFC)), 0xFF},
        {"A5_2 level 8", rUDO_PixelA5_2_Access::Level(0x44), uint32_t(PixelRef::A5_2Level(0x44)), 0x46},
        {"A5_2 level 16", rUDO_PixelA5_2_Access::Level(0x84), uint32_t(PixelRef::A5_2Level(0x84)), 0x84},
        {"blit mix keeps src at 255", rUDOBlit_MixLinear(0x12345678, 0x00ABCDEF, 255),
         PixelRef::BlitMixLinear(0x12345678, 0x00ABCDEF, 255), 0x00ABCDEF},
    };
    // Plain EXPECT_EQ rather than EXPECT_SAME, so a wrong case does not stop the others from being
    // reported.
    for (const Case& c : akCases)
    {
        EXPECT_EQ(c.uiExpected, c.uiActual) << c.pcWhat;
        // A separate message tells whether the library or the reference strayed from the expected
        // value.
        EXPECT_EQ(c.uiExpected, c.uiReference) << c.pcWhat << " (reference)";
    }
}

// Runs the scalar channel rules over every input: the division by 255 over every product of two
// bytes, and the over-alpha and the 7-, 8- and 9-bit mixes over every pair and weight. The mixes
// are run both alone and as two lanes of one word.
TEST(rUDO_PixelArithmetic, ChannelRulesForEveryPairOfValuesAndEveryWeight)
{
    // 65025 is 255 × 255, the largest product of two 8-bit channels, so t covers every value a
    // channel product can take.
    for (int t = 0; t <= 65025; ++t)
    {
        EXPECT_SAME(uint32_t(PixelRef::Div255(t)), rUDO_Div255(uint32_t(t)), "division by 255 of " << std::dec << t);
        // Exact multiples must divide exactly as well as match the reference, e.g. 255 × 128 gives
        // 128.
        if (t % 255 == 0)
            EXPECT_SAME(uint32_t(t / 255), rUDO_Div255(uint32_t(t)), "exact division of " << std::dec << t);
    }
    for (uint32_t c1 = 0; c1 < 256; ++c1)
    {
        for (uint32_t c2 = 0; c2 < 256; ++c2)
        {
            uint32_t uiOver = rUDO_OverAlpha(c1, c2);
            EXPECT_SAME(uint32_t(PixelRef::OverAlpha(int(c1), int(c2))), uiOver, "over alpha");
            // The result of the over-alpha must still fit in a channel byte.
            EXPECT_SAME(true, uiOver <= 255, "over alpha in range");
            // Paired words: R and B with differences of opposite signs.
            uint32_t uiD = (c1 << 16) | (c2 ^ 0xFFu);
            uint32_t uiS = (c2 << 16) | c1;
            for (uint32_t a = 0; a < 256; ++a)
            {
                int iMix7 = PixelRef::Mix7(int(c1), int(c2), int(a));
                int iMix8 = PixelRef::Mix8(int(c1), int(c2), int(a));
                int iMix9 = PixelRef::Mix9(int(c1), int(c2), int(a));
                EXPECT_SAME(uint32_t(iMix7), uint32_t(rUDO_Mix7(c1, c2, a)), "7-bit mix");
                EXPECT_SAME(uint32_t(iMix8), uint32_t(rUDO_Mix(c1, c2, a)), "8-bit mix");
                EXPECT_SAME(uint32_t(iMix9), uint32_t(rUDO_Mix9(c1, c2, a)), "9-bit mix");
                uint32_t uiPairB7 = uint32_t(PixelRef::Mix7(int(c2 ^ 0xFFu), int(c1), int(a)));
                uint32_t uiPairB8 = uint32_t(PixelRef::Mix8(int(c2 ^ 0xFFu), int(c1), int(a)));
                uint32_t uiPairB9 = uint32_t(PixelRef::Mix9(int(c2 ^ 0xFFu), int(c1), int(a)));
                // The 7-bit paired form is fed the halved weight a >> 1 and must match Mix7 at the
                // full weight a, e.g. a = 255 passes 127. Each lane must come out exact, so no
                // borrow or carry may cross between the two lanes.
                EXPECT_SAME((uint32_t(iMix7) << 16) | uiPairB7, rUDO_MixPaired(uiD, uiS, a >> 1, 7), "paired 7");
                // The 8-bit paired form takes a as it is.
                EXPECT_SAME((uint32_t(iMix8) << 16) | uiPairB8, rUDO_MixPaired(uiD, uiS, a, 8), "paired 8");
                // The 9-bit rule is reached through the 8-bit paired form by passing
                // rUDO_EvenWeight(a) in place of a.
                EXPECT_SAME((uint32_t(iMix9) << 16) | uiPairB9, rUDO_MixPaired(uiD, uiS, rUDO_EvenWeight(a), 8),
                            "paired 9");
            }
        }
    }
}

// For each of the 4-, 5- and 6-bit fields, widening must match the reference and narrowing must
// undo it. Narrowing must also match the reference on every byte.
TEST(rUDO_PixelArithmetic, WideningRepeatsTheHighBitsAndNarrowingUndoesIt)
{
    struct Case
    {
        // The function pointers let one loop check each bit width's matching widen and narrow
        // pair.
        uint32_t (*pfnWiden)(uint32_t);
        uint32_t (*pfnNarrow)(uint32_t);
        int iBits;
    };
    const Case akCases[] = {
        {rUDO_Widen4, rUDO_Narrow4, 4}, {rUDO_Widen5, rUDO_Narrow5, 5}, {rUDO_Widen6, rUDO_Narrow6, 6}};
    for (const Case& c : akCases)
    {
        for (int v = 0; v < (1 << c.iBits); ++v)
        {
            EXPECT_EQ(uint32_t(PixelRef::Widen(v, c.iBits)), c.pfnWiden(uint32_t(v))) << c.iBits << " " << v;
            // The round trip must give back every code of the field, not just most of them.
            EXPECT_EQ(uint32_t(v), c.pfnNarrow(c.pfnWiden(uint32_t(v)))) << c.iBits << " " << v;
        }
        // The top code of each width, e.g. 31 for 5 bits, must widen to full 255.
        EXPECT_EQ(255u, c.pfnWiden((1u << c.iBits) - 1)) << c.iBits;
        // Narrowing is also checked on bytes that no widening produces.
        for (int v = 0; v < 256; ++v)
            EXPECT_EQ(uint32_t(PixelRef::Narrow(v, c.iBits)), c.pfnNarrow(uint32_t(v))) << c.iBits << " " << v;
    }
}

// ARGB32 MixLinear and MixLinearSrcAlpha over all 256 × 256 channel pairs and all 256 weights,
// about 16.7 million words each.
TEST(rUDO_PixelArithmetic, ARGB32MixesForEveryPairOfChannelsAndWeight)
{
    for (uint32_t c1 = 0; c1 < 256; ++c1)
    {
        for (uint32_t c2 = 0; c2 < 256; ++c2)
        {
            uint32_t uiDst = FirstWord(c1, c2);
            uint32_t uiSrc = SecondWord(c1, c2);
            for (uint32_t a = 0; a < 256; ++a)
            {
                // a stays below 256, so the narrowing cast keeps its value.
                unsigned char ubA = static_cast<unsigned char>(a);
                EXPECT_SAME(PixelRef::ARGB32MixLinear(uiDst, uiSrc, int(a)),
                            rUDO_PixelARGB32_Access::MixLinear(uiDst, uiSrc, ubA), "MixLinear");
                EXPECT_SAME(PixelRef::ARGB32MixLinearSrcAlpha(uiDst, uiSrc, int(a)),
                            rUDO_PixelARGB32_Access::MixLinearSrcAlpha(uiDst, uiSrc, ubA), "MixLinearSrcAlpha");
            }
        }
    }
}

// RGB32 BlendPixel, which writes through a pointer, and rUDOBlit_MixLinear, which returns its
// word, are checked on the same destination and source words as the ARGB32 test.
TEST(rUDO_PixelArithmetic, RGB32BlendAndTheRGB565BlitMixForEveryPairOfChannelsAndWeight)
{
    for (uint32_t c1 = 0; c1 < 256; ++c1)
    {
        for (uint32_t c2 = 0; c2 < 256; ++c2)
        {
            uint32_t uiDst = FirstWord(c1, c2);
            uint32_t uiSrc = SecondWord(c1, c2);
            for (uint32_t a = 0; a < 256; ++a)
            {
                unsigned char ubA = static_cast<unsigned char>(a);
                // A fresh copy each iteration, because BlendPixel overwrites the pixel it is
                // given.
                unsigned int uiPixel = uiDst;
                rUDO_PixelRGB32_Access::BlendPixel(&uiPixel, uiSrc, ubA);
                EXPECT_SAME(PixelRef::RGB32BlendPixel(uiDst, uiSrc, int(a)), uiPixel, "BlendPixel");
                EXPECT_SAME(PixelRef::BlitMixLinear(uiDst, uiSrc, int(a)), rUDOBlit_MixLinear(uiDst, uiSrc, ubA),
                            "rUDOBlit_MixLinear");
            }
        }
    }
}

// Both 32-bit bilinear samplers over every (fx, fy) weight pair, for 12 quads of corner pixels.
TEST(rUDO_PixelArithmetic, ThirtyTwoBitSamplersForEveryWeightPair)
{
    // Fixed seed, so a failing quad is the same one on every run.
    Lcg kRandom{7};
    for (int iQuad = 0; iQuad < 12; ++iQuad)
    {
        uint32_t p00 = kRandom.Next(), p10 = kRandom.Next(), p01 = kRandom.Next(), p11 = kRandom.Next();
        // In the first quad every channel steps from 0 in p00 and p01 to 255 in p10 and p11.
        if (iQuad == 0)
            p00 = p01 = 0, p10 = p11 = 0xFFFFFFFF; // the widest steps
        for (uint32_t fx = 0; fx < 256; ++fx)
        {
            for (uint32_t fy = 0; fy < 256; ++fy)
            {
                unsigned char ubFX = static_cast<unsigned char>(fx), ubFY = static_cast<unsigned char>(fy);
                EXPECT_SAME(PixelRef::ARGB32MixBilinear(p00, p10, p01, p11, int(fx), int(fy)),
                            rUDO_PixelARGB32_Access::MixBilinear(p00, p10, p01, p11, ubFX, ubFY), "ARGB32");
                EXPECT_SAME(PixelRef::RGB32MixBilinear(p00, p10, p01, p11, int(fx), int(fy)),
                            rUDO_PixelRGB32_Access::MixBilinear(p00, p10, p01, p11, ubFX, ubFY), "RGB32");
            }
        }
    }
}

TEST(rUDO_PixelArithmetic, ARGB4444MixesForEveryPairOfNibblesAndWeight)
{
    // x and y fill the channels so that each channel, and the alpha pair of source and
    // destination, takes every combination of two nibbles.
    for (uint32_t x = 0; x < 16; ++x)
    {
        for (uint32_t y = 0; y < 16; ++y)
        {
            // Destination nibbles are alpha y, red x, green y and blue x ^ 5. The source's are
            // alpha x, red y, green x and blue y ^ 10, so each channel pairs the two nibbles in
            // one or the other order.
            unsigned short usDst = static_cast<unsigned short>((y << 12) | (x << 8) | (y << 4) | (x ^ 5u));
            unsigned short usSrc = static_cast<unsigned short>((x << 12) | (y << 8) | (x << 4) | (y ^ 10u));
            // All 256 weights, not just 16, since the weight stays 8-bit even where the channels
            // are 4-bit.
            for (uint32_t a = 0; a < 256; ++a)
            {
                unsigned char ubA = static_cast<unsigned char>(a);
                EXPECT_SAME(PixelRef::ARGB4444MixLinear(usDst, usSrc, int(a)),
                            uint32_t(rUDO_PixelARGB4444_Access::MixLinear(usDst, usSrc, ubA)), "MixLinear");
                EXPECT_SAME(PixelRef::ARGB4444MixLinearSrcAlpha(usDst, usSrc, int(a)),
                            uint32_t(rUDO_PixelARGB4444_Access::MixLinearSrcAlpha(usDst, usSrc, ubA)),
                            "MixLinearSrcAlpha");
            }
        }
    }

    Lcg kRandom{11};
    for (int iQuad = 0; iQuad < 12; ++iQuad)
    {
        uint32_t uiBits = kRandom.Next(), uiMore = kRandom.Next();
        // Each Lcg word supplies two pixels, its low half and its high half, both of which fit in
        // an unsigned short.
        unsigned short p00 = uiBits & 0xFFFF, p10 = uiBits >> 16, p01 = uiMore & 0xFFFF, p11 = uiMore >> 16;
        // The first quad again spans 0x0000 to 0xFFFF between the two columns.
        if (iQuad == 0)
            p00 = p01 = 0x0000, p10 = p11 = 0xFFFF;
        for (uint32_t fx = 0; fx < 256; ++fx)
        {
            for (uint32_t fy = 0; fy < 256; ++fy)
            {
                EXPECT_SAME(PixelRef::ARGB4444MixBilinear(p00, p10, p01, p11, int(fx), int(fy)),
                            uint32_t(rUDO_PixelARGB4444_Access::MixBilinear(p00, p10, p01, p11,
                                                                            static_cast<unsigned char>(fx),
                                                                            static_cast<unsigned char>(fy))),
                            "MixBilinear");
            }
        }
    }
    // Four equal pixels sample to that pixel; at fx = fy = 0 the sample is p00.
    for (unsigned short usPixel : {0x0000, 0xF0F0, 0x1234, 0xFFFF, 0x8A5C})
    {
        EXPECT_EQ(usPixel, rUDO_PixelARGB4444_Access::MixBilinear(usPixel, usPixel, usPixel, usPixel, 200, 77));
        // At fx = fy = 0 the other three corners must have no effect.
        EXPECT_EQ(usPixel, rUDO_PixelARGB4444_Access::MixBilinear(usPixel, 0x0F0F, 0xF0F0, 0x5555, 0, 0));
    }
}

TEST(rUDO_PixelArithmetic, RGB565MixForEveryPairOfFieldsAndWeight)
{
    // x1 and x2 give every pair of red, green and blue fields at once (blue through a
    // permutation of 0..31, so that its pairs differ from red's).
    for (uint32_t x1 = 0; x1 < 64; ++x1)
    {
        for (uint32_t x2 = 0; x2 < 64; ++x2)
        {
            // Red takes the low five bits of x1 and green all six. Blue takes (x1 × 7) & 31, which
            // permutes 0..31 because 7 is odd. For x1 = 5 this is red 5, green 5 and blue 3, the
            // pixel 0x28A3.
            unsigned short c1 = static_cast<unsigned short>(((x1 & 31u) << 11) | (x1 << 5) | ((x1 * 7u) & 31u));
            unsigned short c2 = static_cast<unsigned short>(((x2 & 31u) << 11) | (x2 << 5) | ((x2 * 7u) & 31u));
            for (uint32_t a = 0; a < 256; ++a)
                EXPECT_SAME(PixelRef::RGB565MixLinear(c1, c2, int(a)),
                            uint32_t(rUDO_PixelRGB565_Access::MixLinear(c1, c2, static_cast<unsigned char>(a))),
                            "MixLinear " << c1 << " " << c2 << " " << a);
            // Unlike the ARGB32 mix, RGB565 MixLinear must return its endpoints exactly: c1 at
            // weight 0 and c2 at weight 255.
            EXPECT_SAME(uint32_t(c1), uint32_t(rUDO_PixelRGB565_Access::MixLinear(c1, c2, 0)), "weight 0");
            EXPECT_SAME(uint32_t(c2), uint32_t(rUDO_PixelRGB565_Access::MixLinear(c1, c2, 255)), "weight 255");
        }
    }
}

// Blend4, which reads the quad from bitmap memory, must agree with MixBilinear, which is given the
// four values, over every weight pair.
TEST(rUDO_PixelArithmetic, RGB565SamplesFromValuesAndFromMemoryAgree)
{
    // A 2 × 2 bitmap whose rows lie a pitch apart, over caller memory.
    unsigned short ausPixels[4] = {};
    rUDO_BitmapRGB565 kBitmap(nullptr, 2, 2, 2, ausPixels);
    Lcg kRandom{3};
    for (int iQuad = 0; iQuad < 12; ++iQuad)
    {
        // Each pixel takes bits 8–23 of an Lcg word.
        for (unsigned short& rusPixel : ausPixels)
            rusPixel = static_cast<unsigned short>(kRandom.Next() >> 8);
        if (iQuad == 0)
            ausPixels[0] = ausPixels[2] = 0x0000, ausPixels[1] = ausPixels[3] = 0xFFFF;
        for (uint32_t fx = 0; fx < 256; ++fx)
        {
            for (uint32_t fy = 0; fy < 256; ++fy)
            {
                unsigned char ubFX = static_cast<unsigned char>(fx), ubFY = static_cast<unsigned char>(fy);
                // Memory order is [0], [1] on the first row and [2], [3] on the second, passed as
                // p00, p10, p01 and p11. So index 1 is the right-hand neighbour and index 2 lies
                // one row down.
                uint32_t uiExpected = PixelRef::RGB565MixBilinear(ausPixels[0], ausPixels[1], ausPixels[2],
                                                                  ausPixels[3], int(fx), int(fy));
                EXPECT_SAME(uiExpected,
                            uint32_t(rUDO_PixelRGB565_Access::MixBilinear(ausPixels[0], ausPixels[1], ausPixels[2],
                                                                          ausPixels[3], ubFX, ubFY)),
                            "MixBilinear");
                EXPECT_SAME(uiExpected, uint32_t(rUDO_PixelRGB565_Access::Blend4(&kBitmap, ausPixels, ubFX, ubFY)),
                            "Blend4");
            }
        }
        // The corners come back unchanged: weights (0, 0) give the first pixel, and (255, 0) gives
        // its right neighbour.
        EXPECT_EQ(ausPixels[0], rUDO_PixelRGB565_Access::Blend4(&kBitmap, ausPixels, 0, 0));
        EXPECT_EQ(ausPixels[1], rUDO_PixelRGB565_Access::Blend4(&kBitmap, ausPixels, 255, 0));
    }
}

// Every 16-bit value is read as RGB565 and as ARGB4444, and every 24-bit colour is narrowed to
// RGB565.
TEST(rUDO_PixelArithmetic, RGB565ConversionsForEveryValue)
{
    for (uint32_t uiPixel = 0; uiPixel < 0x10000; ++uiPixel)
    {
        PixelRef::ARGB k = PixelRef::Split565(uiPixel);
        // Plain widening leaves the top byte 0, with the fields widened as the reference splits
        // them.
        EXPECT_SAME(PixelRef::Pack({0, k.r, k.g, k.b}), rUDO_PixelRGB565_Access::Widen(uiPixel), "widening");
        uint32_t uiRead = rUDO_PixelRGB565_Access::ReadBack(uiPixel);
        EXPECT_SAME(PixelRef::ReadBack565(uiPixel), uiRead, "read-back");
        // The read-back colour must narrow back to the pixel it came from, even where it differs
        // from plain widening.
        EXPECT_SAME(uiPixel, uint32_t(rUDO_PixelRGB565_Access::FromColor(uiRead)), "read-back narrowed");
        EXPECT_SAME(uiPixel, uint32_t(rUDO_PixelRGB565_Access::FromColor(rUDO_PixelRGB565_Access::Widen(uiPixel))),
                    "widened and narrowed");
        // The same 16 bits, read as ARGB4444, must convert to the RGB565 packing of their red,
        // green and blue.
        PixelRef::ARGB k4444 = PixelRef::Split4444(uiPixel);
        EXPECT_SAME(PixelRef::Pack565(k4444.r, k4444.g, k4444.b),
                    uint32_t(rUDO_PixelRGB565_Access::FromARGB4444(uiPixel)), "from ARGB4444");
    }
    // All 2^24 colours, so each narrowing rounds or truncates exactly as the reference does.
    for (uint32_t uiColor = 0; uiColor < 0x1000000; ++uiColor)
    {
        PixelRef::ARGB k = PixelRef::Split(uiColor);
        uint32_t uiExpected = PixelRef::Pack565(k.r, k.g, k.b);
        // The top byte is dropped.
        EXPECT_SAME(uiExpected, uint32_t(rUDO_PixelRGB565_Access::FromColor(uiColor | (uiColor << 24))), "narrowing");
        EXPECT_SAME(uiExpected, uint32_t(rUDO_PixelRGB565_Access::FromRGB(uint32_t(k.r), uint32_t(k.g), uint32_t(k.b))),
                    "from channels");
    }
    // A grey level must narrow as its three equal channels would.
    for (uint32_t uiGrey = 0; uiGrey < 256; ++uiGrey)
        EXPECT_EQ(PixelRef::Pack565(int(uiGrey), int(uiGrey), int(uiGrey)), rUDO_PixelRGB565_Access::FromGrey(uiGrey));
}

TEST(rUDO_PixelArithmetic, A5_2LevelsAndSamples)
{
    for (int iByte = 0; iByte < 256; ++iByte)
    {
        EXPECT_EQ(uint32_t(PixelRef::A5_2Level(iByte)), rUDO_PixelA5_2_Access::Level(uint32_t(iByte))) << iByte;
        // A level reaches 255 for just the bytes from 0xF8 up, whose top five bits are all set.
        EXPECT_EQ(iByte >= 0xF8, rUDO_PixelA5_2_Access::Level(uint32_t(iByte)) == 255) << iByte;
    }

    // The sampler reads the 2 × 2 bytes through an A8 bitmap's pitch.
    unsigned char aubBytes[2 * 3] = {};
    // Six bytes hold two rows of three; the quad lives at bytes 1, 2 and 4, 5, so rows lie three
    // bytes apart and the first byte of each row is left unused.
    rUDO_BitmapA8 kBitmap(nullptr, 3, 2, 2, aubBytes);
    Lcg kRandom{5};
    for (int iQuad = 0; iQuad < 24; ++iQuad)
    {
        uint32_t uiBits = kRandom.Next();
        unsigned char aubQuad[4] = {static_cast<unsigned char>(uiBits), static_cast<unsigned char>(uiBits >> 8),
                                    static_cast<unsigned char>(uiBits >> 16), static_cast<unsigned char>(uiBits >> 24)};
        // The first four quads set each byte to 0xA8 with bits 1–2 set to (i + iQuad) & 3 and bit
        // 0 set to iQuad & 1. Over the four quads each corner takes all four values of bits 1–2,
        // e.g. iQuad = 1, i = 0 gives 0xAB.
        if (iQuad < 4) // every tag in every corner
            for (int i = 0; i < 4; ++i)
                aubQuad[i] = static_cast<unsigned char>(0xA8 | (((i + iQuad) & 3) << 1) | (iQuad & 1));
        // The quad is copied into the bitmap memory after any overwrite, so memory and aubQuad
        // agree when both samplers run.
        aubBytes[1] = aubQuad[0];
        aubBytes[2] = aubQuad[1];
        aubBytes[4] = aubQuad[2];
        aubBytes[5] = aubQuad[3];
        for (uint32_t fx = 0; fx < 256; ++fx)
        {
            for (uint32_t fy = 0; fy < 256; ++fy)
            {
                int iExpected =
                    PixelRef::A5_2Blend4(aubQuad[0], aubQuad[1], aubQuad[2], aubQuad[3], int(fx), int(fy));
                // The sampler is given byte 1 and reaches the second row through the bitmap, while
                // the reference gets the four bytes directly.
                unsigned char ubActual = rUDO_PixelA5_2_Access::Blend4(
                    &kBitmap, aubBytes + 1, static_cast<unsigned char>(fx), static_cast<unsigned char>(fy));
                EXPECT_SAME(iExpected, int(ubActual), "Blend4 " << int(aubQuad[0]) << " " << fx << " " << fy);
            }
        }
    }
}
