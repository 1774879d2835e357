// The five write-backs of textured spans in the five destination formats, pixel for
// pixel against the plain reference, and the rules' own examples.

#include "tests/support/LineImage.h"
#include "tests/support/PixelReference.h"

#include "rudo/raster/rUDO_WritebackTex.h"
#include "rudo/rUDO_Bitmap.h"
#include "rudo/rUDO_PixelA8_Access.h"
#include "rudo/rUDO_PixelARGB32_Access.h"
#include "rudo/rUDO_PixelARGB4444_Access.h"
#include "rudo/rUDO_PixelRGB32_Access.h"
#include "rudo/rUDO_PixelRGB565_Access.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>


using namespace LineImage;
namespace
{
// ---- Reference, written from the rules ----

uint32_t RefMix(unsigned int uiType, uint32_t d, uint32_t s, int a)
{
    // Picks the reference blend for the destination format, with s as the colour and a as the
    // 0..255 weight; any type not listed falls through to the RGB32 blend.
    switch (uiType)
    {
    case rUDO_BITMAP_A8:
        // An A8 pixel holds a single byte, so only the low byte of the colour takes part.
        return uint32_t(PixelRef::Mix8(int(d), int(s & 0xFF), a));
    case rUDO_BITMAP_ARGB32:
        return PixelRef::ARGB32MixLinear(d, s, a);
    case rUDO_BITMAP_ARGB4444:
        // ARGB4444 and RGB565 colours are 16 bits wide, so the upper half of s is dropped before
        // blending.
        return PixelRef::ARGB4444MixLinear(d, s & 0xFFFF, a);
    case rUDO_BITMAP_RGB565:
        return PixelRef::RGB565MixLinear(d, s & 0xFFFF, a);
    default:
        return PixelRef::RGB32BlendPixel(d, s, a);
    }
}

// Saturating per-channel add of the texel onto the destination, ignoring the word; alpha is forced
// rather than summed in each multi-channel format.
uint32_t RefAdd(unsigned int uiType, uint32_t d, uint32_t s)
{
    using namespace PixelRef;
    // Clamps each channel sum at 255, e.g. an A8 pixel of 200 plus a texel of 100 gives 255, not
    // 300.
    auto Sum = [](int a, int b) { return std::min(255, a + b); };
    switch (uiType)
    {
    case rUDO_BITMAP_A8:
        return uint32_t(Sum(int(d), int(s)));
    case rUDO_BITMAP_ARGB32:
    case rUDO_BITMAP_RGB32: {
        ARGB kD = Split(d), kS = Split(s);
        // The result's alpha byte is set whatever d held: 255 for ARGB32, 0 for RGB32, so
        // 0xAB123456 plus a zero texel becomes 0x00123456 in RGB32.
        return Pack({uiType == rUDO_BITMAP_ARGB32 ? 255 : 0, Sum(kD.r, kS.r), Sum(kD.g, kS.g), Sum(kD.b, kS.b)});
    }
    case rUDO_BITMAP_ARGB4444: {
        ARGB kD = Split4444(d), kS = Split4444(s);
        // Alpha is passed as 255 before packing, so 0x0123 plus a zero texel gives 0xF123.
        return Pack4444({255, Sum(kD.r, kS.r), Sum(kD.g, kS.g), Sum(kD.b, kS.b)});
    }
    // RGB565 and any other type; RGB565 has no alpha channel to set.
    default: {
        ARGB kD = Split565(d), kS = Split565(s);
        return Pack565(Sum(kD.r, kS.r), Sum(kD.g, kS.g), Sum(kD.b, kS.b));
    }
    }
}

// The order matters: the tests loop from DEFAULT to COLORALPHA and treat every value from COLOR on
// as taking a one-byte coverage texel.
enum Policy_t
{
    DEFAULT,
    ALPHA,
    ADDITIVE,
    COLOR,
    COLORALPHA
};
// Indexed by the Policy_t value to name the policy in failure messages, so it must follow the
// enum's order.
const char* const apcPolicies[] = {"Default", "Alpha", "Additive", "Color", "ColorAlpha"};

// What the rules say one pixel becomes: d the destination, t the texel, w the word.
uint32_t Reference(Policy_t ePolicy, unsigned int uiType, uint32_t d, uint32_t t, uint32_t w)
{
    // Applied to the word in the colour policies, so only as many bits of the colour as the pixel
    // format holds take part.
    const uint32_t uiMask = Narrowed(uiType, ~0u);
    switch (ePolicy)
    {
    case DEFAULT:
        return t;
    case ALPHA:
        // Only the word's low byte is the weight, so 0x1FF weighs as 255, and the texel's own
        // alpha plays no part.
        return RefMix(uiType, d, t, int(w & 0xFF));
    case ADDITIVE:
        return RefAdd(uiType, d, t);
    case COLOR:
        // The texel's low byte is the coverage; a coverage of 0 returns d unchanged, so RGB32
        // keeps its top byte, unlike a blend.
        return (t & 0xFF) == 0 ? d : RefMix(uiType, d, w & uiMask, int(t & 0xFF));
    default: {
        // Weight is word alpha times coverage, shifted right by 8: alpha 2 at coverage 128 gives
        // 256 >> 8 = 1 and draws, at 127 gives 254 >> 8 = 0 and leaves d; alpha 1 never reaches 1.
        const int k = int((w >> 24) * (t & 0xFF)) >> 8;
        return k == 0 ? d : RefMix(uiType, d, w & uiMask, k);
    }
    }
}

// Drives one policy class on a single pixel, with the same pixel type as its storage and a plain
// pointer as its pixel pointer.
template <template <class, class, class> class Writeback, class Pixel, class Access>
uint32_t Run(uint32_t d, uint32_t t, uint32_t w)
{
    typedef Writeback<Pixel, Pixel*, Access> Policy;
    // The destination is narrowed to the format's storage type; callers pass d already masked to
    // the format.
    Pixel kPixel = static_cast<Pixel>(d);
    // The word is carried in the bits of the parameter pointer itself, and Prepare turns that
    // parameter into the state Write takes.
    void* const pParam = reinterpret_cast<void*>(uintptr_t(w));
    Policy::Write(&kPixel, static_cast<typename Policy::Texel>(t), Policy::Prepare(pParam));
    return kPixel;
}

template <class Pixel, class Access>
uint32_t WriteBack(Policy_t ePolicy, uint32_t d, uint32_t t, uint32_t w)
{
    switch (ePolicy)
    {
    case DEFAULT:
        // Each Policy_t value selects its writeback class template; any value past COLOR goes to
        // ColorAlpha.
        return Run<rUDO_WritebackTex_Default, Pixel, Access>(d, t, w);
    case ALPHA:
        return Run<rUDO_WritebackTex_Alpha, Pixel, Access>(d, t, w);
    case ADDITIVE:
        return Run<rUDO_WritebackTex_Additive, Pixel, Access>(d, t, w);
    case COLOR:
        return Run<rUDO_WritebackTex_Color, Pixel, Access>(d, t, w);
    default:
        return Run<rUDO_WritebackTex_ColorAlpha, Pixel, Access>(d, t, w);
    }
}

uint32_t WriteBack(unsigned int uiType, Policy_t ePolicy, uint32_t d, uint32_t t, uint32_t w)
{
    // Maps the format to its storage type and access class; RGB32 and any other type share the
    // default branch.
    switch (uiType)
    {
    case rUDO_BITMAP_A8:
        return WriteBack<unsigned char, rUDO_PixelA8_Access>(ePolicy, d, t, w);
    case rUDO_BITMAP_ARGB32:
        return WriteBack<unsigned int, rUDO_PixelARGB32_Access>(ePolicy, d, t, w);
    case rUDO_BITMAP_ARGB4444:
        return WriteBack<unsigned short, rUDO_PixelARGB4444_Access>(ePolicy, d, t, w);
    case rUDO_BITMAP_RGB565:
        return WriteBack<unsigned short, rUDO_PixelRGB565_Access>(ePolicy, d, t, w);
    default:
        return WriteBack<unsigned int, rUDO_PixelRGB32_Access>(ePolicy, d, t, w);
    }
}

// Bytes with the ends of their range far more often than chance would give them.
uint32_t NextByte(uint32_t& ruiState)
{
    // One linear congruential step; unsigned arithmetic wraps, so the state stays modulo 2^32.
    ruiState = ruiState * 1664525u + 1013904223u;
    const uint32_t uiPick = ruiState >> 24;
    // The top byte decides: 24 in 256 give 0, 24 give 255, 8 give 1, 8 give 128, and the remaining
    // 192 take bits 8..15 as the byte.
    return uiPick < 24 ? 0 : uiPick < 48 ? 255 : uiPick < 56 ? 1 : uiPick < 64 ? 128 : (ruiState >> 8) & 0xFF;
}

uint32_t NextWord(uint32_t& ruiState)
{
    // Four draws from the same state fill the word's four bytes, each biased towards the edge
    // values.
    return NextByte(ruiState) << 24 | NextByte(ruiState) << 16 | NextByte(ruiState) << 8 | NextByte(ruiState);
}
}

TEST(rUDO_WritebackTex, EveryPolicyMatchesTheReferenceInEveryFormat)
{
    for (unsigned int uiType : auiTypes)
    {
        const uint32_t uiMask = Narrowed(uiType, ~0u);
        for (int iPolicy = DEFAULT; iPolicy <= COLORALPHA; ++iPolicy)
        {
            const Policy_t ePolicy = Policy_t(iPolicy);
            // The colour policies take a coverage byte as texel, so only its low byte is kept; the
            // others take a full pixel of the format.
            const uint32_t uiTexelMask = ePolicy >= COLOR ? 0xFFu : uiMask;
            // A separate fixed seed for each format and policy keeps every sequence repeatable.
            uint32_t uiState = 7u * uiType + uint32_t(iPolicy);
            int iFailures = 0;
            // Stops a format and policy pair after three mismatches so one fault does not flood
            // the output.
            for (int i = 0; i < 20000 && iFailures < 3; ++i)
            {
                const uint32_t d = NextWord(uiState) & uiMask, t = NextWord(uiState) & uiTexelMask;
                const uint32_t w = NextWord(uiState);
                const uint32_t uiExpected = Reference(ePolicy, uiType, d, t, w);
                const uint32_t uiActual = WriteBack(uiType, ePolicy, d, t, w);
                if (uiExpected != uiActual)
                {
                    ++iFailures;
                    ADD_FAILURE() << "type " << uiType << " " << apcPolicies[iPolicy] << std::hex << " d " << d
                                  << " t " << t << " word " << w << ": expected " << uiExpected << ", got "
                                  << uiActual;
                }
            }
        }
    }
}

TEST(rUDO_WritebackTex, TheRulesExamples)
{
    struct Case
    {
        const char* pcWhat;
        unsigned int uiType;
        Policy_t ePolicy;
        uint32_t d, t, w, uiExpected;
    };
    // Worked values: ARGB32 at weight 255 stops at 0xFD per channel, while RGB565 and ARGB4444
    // reach the texel exactly.
    const Case akCases[] = {
        {"RGB565 half white over black", rUDO_BITMAP_RGB565, ALPHA, 0x0000, 0xFFFF, 128, 0x7BEF},
        {"RGB565 alpha 255 is the texel", rUDO_BITMAP_RGB565, ALPHA, 0x1234, 0xFEDC, 255, 0xFEDC},
        {"ARGB32 alpha 255 stops short", rUDO_BITMAP_ARGB32, ALPHA, 0x00000000, 0xFFFFFFFF, 255, 0xFFFDFDFD},
        {"ARGB4444 alpha 255", rUDO_BITMAP_ARGB4444, ALPHA, 0x0000, 0xFFFF, 255, 0xFFFF},
        {"A8 alpha 255 up", rUDO_BITMAP_A8, ALPHA, 0, 255, 255, 254},
        {"A8 alpha 255 down", rUDO_BITMAP_A8, ALPHA, 255, 0, 255, 0},
        {"ARGB32 texel alpha plays no part", rUDO_BITMAP_ARGB32, ALPHA, 0xFF000000, 0x00FFFFFF, 128, 0xFF7F7F7F},
        {"only the low byte of the word", rUDO_BITMAP_ARGB32, ALPHA, 0x00000000, 0xFFFFFFFF, 0x1FF, 0xFFFDFDFD},
        {"alpha 0 keeps the ARGB32 pixel", rUDO_BITMAP_ARGB32, ALPHA, 0x80123456, 0xFFFFFFFF, 0, 0x80123456},
        {"alpha 0 clears RGB32's top byte", rUDO_BITMAP_RGB32, ALPHA, 0xAB123456, 0xFFFFFF, 0, 0x00123456},
        {"RGB565 additive saturates", rUDO_BITMAP_RGB565, ADDITIVE, 0x8410, 0x8410, 0, 0xFFFF},
        {"RGB565 additive", rUDO_BITMAP_RGB565, ADDITIVE, 0x0841, 0x0841, 0, 0x1082},
        {"A8 additive", rUDO_BITMAP_A8, ADDITIVE, 200, 100, 0, 255},
        {"ARGB32 zero texel becomes opaque", rUDO_BITMAP_ARGB32, ADDITIVE, 0x00123456, 0, 0, 0xFF123456},
        {"ARGB4444 zero texel becomes opaque", rUDO_BITMAP_ARGB4444, ADDITIVE, 0x0123, 0, 0, 0xF123},
        {"RGB32 zero texel clears the top", rUDO_BITMAP_RGB32, ADDITIVE, 0xAB123456, 0, 0, 0x00123456},
        {"RGB565 colour at full cover", rUDO_BITMAP_RGB565, COLOR, 0x0000, 255, 0xFFFF, 0xFFFF},
        {"RGB565 colour at weight 2", rUDO_BITMAP_RGB565, COLOR, 0x0000, 1, 0xFFFF, 0x0000},
        {"ARGB32 white at 255", rUDO_BITMAP_ARGB32, COLOR, 0x00000000, 255, 0xFFFFFFFF, 0xFFFDFDFD},
        {"ARGB32 white at 128", rUDO_BITMAP_ARGB32, COLOR, 0x00000000, 128, 0xFFFFFFFF, 0x807F7F7F},
        {"ARGB32 white at 1", rUDO_BITMAP_ARGB32, COLOR, 0x00000000, 1, 0xFFFFFFFF, 0x01000000},
        {"ARGB32 over opaque", rUDO_BITMAP_ARGB32, COLOR, 0xFF000000, 128, 0x00FFFFFF, 0xFF7F7F7F},
        {"A8 colour up", rUDO_BITMAP_A8, COLOR, 0, 255, 255, 254},
        {"A8 colour down", rUDO_BITMAP_A8, COLOR, 255, 255, 0, 0},
        {"ARGB4444 white at 255", rUDO_BITMAP_ARGB4444, COLOR, 0x0000, 255, 0xFFFF, 0xFFFF},
        {"ARGB4444 white at 128", rUDO_BITMAP_ARGB4444, COLOR, 0x0000, 128, 0xFFFF, 0x8777},
        {"ARGB4444 black over white", rUDO_BITMAP_ARGB4444, COLOR, 0xFFFF, 255, 0xF000, 0xF000},
        {"RGB32 weight 0 clears the top", rUDO_BITMAP_RGB32, COLOR, 0xFF123456, 1, 0xFFFFFF, 0x00123456},
        // A texel of 0 does not even rewrite the pixel: RGB32 keeps its top byte.
        {"RGB32 texel 0 untouched", rUDO_BITMAP_RGB32, COLOR, 0xFF123456, 0, 0xFFFFFF, 0xFF123456},
        {"alpha 1 draws nothing", rUDO_BITMAP_RGB32, COLORALPHA, 0xFF123456, 255, 0x01FFFFFF, 0xFF123456},
        {"alpha 2 draws from 128", rUDO_BITMAP_RGB32, COLORALPHA, 0xFF123456, 128, 0x02FFFFFF, 0x00123456},
        {"alpha 2 not below 128", rUDO_BITMAP_RGB32, COLORALPHA, 0xFF123456, 127, 0x02FFFFFF, 0xFF123456},
        {"RGB565 254 still white", rUDO_BITMAP_RGB565, COLORALPHA, 0x0000, 255, 0xFF00FFFF, 0xFFFF},
        {"RGB565 254 still black", rUDO_BITMAP_RGB565, COLORALPHA, 0xFFFF, 255, 0xFF000000, 0x0000},
        {"ARGB32 254 over transparent", rUDO_BITMAP_ARGB32, COLORALPHA, 0x00000000, 255, 0xFFFFFFFF, 0xFEFDFDFD},
    };
    for (const Case& rkCase : akCases)
    {
        EXPECT_EQ(rkCase.uiExpected, WriteBack(rkCase.uiType, rkCase.ePolicy, rkCase.d, rkCase.t, rkCase.w))
            << rkCase.pcWhat;
        // Each example is also checked against the reference, so the reference used in the random
        // test is pinned to the same worked values.
        EXPECT_EQ(rkCase.uiExpected, Reference(rkCase.ePolicy, rkCase.uiType, rkCase.d, rkCase.t, rkCase.w))
            << rkCase.pcWhat << " (reference)";
    }
}
