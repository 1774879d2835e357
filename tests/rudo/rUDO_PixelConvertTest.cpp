// Conversions between the pixel formats against a plain reference: every value of the
// 8- and 16-bit formats and a spread of 32-bit words, opaque and with the sample's alpha.
#include "tests/support/PixelReference.h"

#include "rudo/rUDO_PixelA8_Access.h"
#include "rudo/rUDO_PixelARGB32_Access.h"
#include "rudo/rUDO_PixelARGB4444_Access.h"
#include "rudo/rUDO_PixelConvert.h"
#include "rudo/rUDO_PixelRGB32_Access.h"
#include "rudo/rUDO_PixelRGB565_Access.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace
{
using PixelRef::ARGB;

// What the reference reads of a pixel: 8-bit channels and the pixel's own alpha.
struct RefA8
{
    // Each Ref trait pairs a library Access type with the reference's Read and Write for that
    // format. BITS chooses the source values CheckPair feeds in.
    typedef rUDO_PixelA8_Access Access;
    // A width below 32 makes SourceValues enumerate every value of the format, 256 here.
    static const int BITS = 8;
    static ARGB Read(uint32_t v) { return PixelRef::ReadA8(v); }
    static uint32_t Write(const ARGB& k) { return PixelRef::WriteA8(k); }
};
struct RefRGB32
{
    typedef rUDO_PixelRGB32_Access Access;
    // A width of 32 selects the 100000 pseudo-random words rather than every value.
    static const int BITS = 32;
    static ARGB Read(uint32_t p) { return PixelRef::ReadRGB32(p); }
    static uint32_t Write(const ARGB& k) { return PixelRef::WriteRGB32(k); }
};
struct RefARGB32
{
    typedef rUDO_PixelARGB32_Access Access;
    static const int BITS = 32;
    // ARGB32 reads as its four bytes, alpha included.
    static ARGB Read(uint32_t p) { return PixelRef::Split(p); }
    static uint32_t Write(const ARGB& k) { return PixelRef::Pack(k); }
};
struct RefARGB4444
{
    typedef rUDO_PixelARGB4444_Access Access;
    static const int BITS = 16;
    // 16 bits, so all 65536 values are run through.
    static ARGB Read(uint32_t p) { return PixelRef::Split4444(p); }
    static uint32_t Write(const ARGB& k) { return PixelRef::Pack4444(k); }
};
struct RefRGB565
{
    typedef rUDO_PixelRGB565_Access Access;
    static const int BITS = 16;
    static ARGB Read(uint32_t p) { return PixelRef::Split565(p); }
    // Writing uses the reference's own 565 packing; the RGB565 conversion tests check it against
    // the library.
    static uint32_t Write(const ARGB& k) { return PixelRef::Write565(k); }
};

// Widths below 32 give every value from 0 to 2^iBits − 1. The 32-bit formats get 100000 words from
// a linear congruential step seeded with 37, the same words on each run.
std::vector<uint32_t> SourceValues(int iBits)
{
    std::vector<uint32_t> v;
    if (iBits < 32)
    {
        // iBits is below 32 here, so 1u << iBits does not overflow.
        for (uint32_t p = 0; p < (1u << iBits); ++p)
            v.push_back(p);
        return v;
    }
    uint32_t uiState = 37;
    for (int i = 0; i < 100000; ++i)
    {
        uiState = uiState * 1664525u + 1013904223u;
        v.push_back(uiState);
    }
    return v;
}

// For each source value the reference reads the channels and writes them in the destination format
// twice. The first write keeps the sample's alpha and is what WithAlpha must give; the second
// forces alpha to 255 and is what Opaque must give.
template <class Src, class Dst>
void CheckPair(const char* pcPair)
{
    typedef rUDO_PixelConvert<typename Src::Access, typename Dst::Access> Convert;
    for (uint32_t p : SourceValues(Src::BITS))
    {
        ARGB k = Src::Read(p);
        // Captured before alpha is forced, so the two expected values differ only in alpha.
        const uint32_t uiWithAlpha = Dst::Write(k);
        k.a = 255;
        const uint32_t uiOpaque = Dst::Write(k);
        // Results are widened to uint32_t, since a 16-bit or 8-bit destination can return a
        // narrower type.
        if (uint32_t(Convert::Opaque(p)) != uiOpaque || uint32_t(Convert::WithAlpha(p)) != uiWithAlpha)
        {
            ADD_FAILURE() << pcPair << " of " << std::hex << p << ": opaque " << uint32_t(Convert::Opaque(p))
                          << " expected " << uiOpaque << ", with alpha " << uint32_t(Convert::WithAlpha(p))
                          << " expected " << uiWithAlpha;
            // Stops at the first failing value, so a broken pair reports once rather than
            // thousands of times.
            return;
        }
    }
}

template <class Src>
void CheckFrom(const char* pcSource)
{
    const std::string kSource(pcSource);
    // The temporary string lives until the end of the full expression, so its c_str stays valid
    // through the whole CheckPair call.
    CheckPair<Src, RefA8>((kSource + " to A8").c_str());
    CheckPair<Src, RefRGB32>((kSource + " to RGB32").c_str());
    CheckPair<Src, RefARGB32>((kSource + " to ARGB32").c_str());
    CheckPair<Src, RefARGB4444>((kSource + " to ARGB4444").c_str());
    CheckPair<Src, RefRGB565>((kSource + " to RGB565").c_str());
}
} // namespace

// Five source formats times five destinations, so 25 pairs, the identity conversions among them.
TEST(rUDO_PixelConvert, EveryPairMatchesTheReference)
{
    CheckFrom<RefA8>("A8");
    CheckFrom<RefRGB32>("RGB32");
    CheckFrom<RefARGB32>("ARGB32");
    CheckFrom<RefARGB4444>("ARGB4444");
    CheckFrom<RefRGB565>("RGB565");
}

// Hand-checked values. RGB32 0xFF8040 to RGB565 takes 255 >> 3 = 31, 128 >> 2 = 32 and 64 >> 3 =
// 8, packing 0xF800 | 0x400 | 8 = 0xFC08. A8 200 becomes ARGB4444 0xFCCC opaque but 0xCCCC with
// its own alpha.
TEST(rUDO_PixelConvert, WorkedExamples)
{
    typedef rUDO_PixelA8_Access A8;
    typedef rUDO_PixelRGB32_Access RGB32;
    typedef rUDO_PixelARGB32_Access ARGB32;
    typedef rUDO_PixelARGB4444_Access ARGB4444;
    typedef rUDO_PixelRGB565_Access RGB565;
    struct Case
    {
        const char* pcWhat;
        uint32_t uiGot, uiExpected;
    } const kCases[] = {
        {"RGB32 255,128,64 to RGB565 31,32,8", rUDO_PixelConvert<RGB32, RGB565>::Opaque(0xFF8040), 0xFC08},
        {"RGB32 255,128,64 to ARGB4444 15,15,8,4", rUDO_PixelConvert<RGB32, ARGB4444>::WithAlpha(0x00FF8040), 0xFF84},
        {"RGB32 with a top byte stays opaque", rUDO_PixelConvert<RGB32, ARGB32>::WithAlpha(0x12FF8040), 0xFFFF8040},
        {"A8 200 to RGB565 25,50,25", rUDO_PixelConvert<A8, RGB565>::Opaque(200), 0xCE59},
        {"A8 200 to ARGB4444, nearest", rUDO_PixelConvert<A8, ARGB4444>::Opaque(200), 0xFCCC},
        {"A8 200 to ARGB4444, filtered", rUDO_PixelConvert<A8, ARGB4444>::WithAlpha(200), 0xCCCC},
        {"A8 200 to ARGB32, nearest", rUDO_PixelConvert<A8, ARGB32>::Opaque(200), 0xFFC8C8C8},
        {"A8 128 to ARGB32, filtered", rUDO_PixelConvert<A8, ARGB32>::WithAlpha(128), 0x80808080},
        {"A8 to RGB32 has top byte 0", rUDO_PixelConvert<A8, RGB32>::WithAlpha(128), 0x00808080},
        {"ARGB4444 8,12,4 to RGB565 17,51,8", rUDO_PixelConvert<ARGB4444, RGB565>::Opaque(0x38C4), 0x8E68},
        {"ARGB4444 filtered alpha to ARGB32", rUDO_PixelConvert<ARGB4444, ARGB32>::WithAlpha(0x38C4), 0x3388CC44},
        {"ARGB4444 to RGB32 drops the alpha", rUDO_PixelConvert<ARGB4444, RGB32>::WithAlpha(0x38C4), 0x0088CC44},
        {"RGB565 16,32,16 to ARGB32", rUDO_PixelConvert<RGB565, ARGB32>::Opaque(0x8410), 0xFF848284},
        {"RGB565 16,32,16 to ARGB4444", rUDO_PixelConvert<RGB565, ARGB4444>::Opaque(0x8410), 0xF888},
        {"ARGB32 alpha 0 drawn opaque onto ARGB4444", rUDO_PixelConvert<ARGB32, ARGB4444>::Opaque(0x00FF8040), 0xFF84},
        {"ARGB32 filtered alpha kept onto ARGB4444", rUDO_PixelConvert<ARGB32, ARGB4444>::WithAlpha(0x00FF8040), 0x0F84},
        {"ARGB32 to RGB32 drops the alpha", rUDO_PixelConvert<ARGB32, RGB32>::WithAlpha(0x80FF8040), 0x00FF8040},
        {"grey of red", rUDO_PixelConvert<RGB32, A8>::Opaque(0xFF0000), 63},
        {"grey of white", rUDO_PixelConvert<RGB32, A8>::Opaque(0xFFFFFF), 255},
        {"grey of 16,32,48", rUDO_PixelConvert<RGB32, A8>::Opaque(0x102030), 32},
    };
    // EXPECT_EQ keeps going, so every wrong example is listed.
    for (const Case& c : kCases)
        EXPECT_EQ(c.uiExpected, c.uiGot) << c.pcWhat;
}

// The plain blend takes the global alpha alone; only ARGB32 and ARGB4444 differ from
// the sample blend, which lays the sample over by its own alpha.
TEST(rUDO_PixelConvert, PlainBlendIgnoresTheSamplesAlpha)
{
    // A fully transparent source still blends as though it were opaque, exactly as the reference
    // MixLinear does.
    EXPECT_EQ(PixelRef::ARGB32MixLinear(0xFF000000, 0x00FFFFFF, 128),
              rUDO_PixelARGB32_Access::BlendPlain(0xFF000000, 0x00FFFFFF, 128));
    EXPECT_EQ(0xFF7F7F7Fu, rUDO_PixelARGB32_Access::BlendPlain(0xFF000000, 0xFFFFFFFF, 128));
    // BlendSample with source alpha 0 leaves the destination as it was.
    EXPECT_EQ(0xFF000000u, rUDO_PixelARGB32_Access::BlendSample(0xFF000000, 0x00FFFFFF, 128));
    EXPECT_EQ(PixelRef::ARGB4444MixLinear(0xF000, 0x0FFF, 128), rUDO_PixelARGB4444_Access::BlendPlain(0xF000, 0x0FFF, 128));
    EXPECT_EQ(0x7BEFu, rUDO_PixelRGB565_Access::BlendPlain(0x0000, 0xFFFF, 128));
    // The A8 plain blend at 254 stops at 253, short of the source.
    EXPECT_EQ(253u, rUDO_PixelA8_Access::BlendPlain(0, 255, 254));
    // The RGB32 result has a top byte of 0 even though the destination's was 0xFF.
    EXPECT_EQ(0x007F7F7Fu, rUDO_PixelRGB32_Access::BlendPlain(0xFF000000, 0xFFFFFF, 128));
}
