#include "rudo/raster/rle/rUDO_RLECompressedBlits.h"

#include "rudo/raster/rUDO_RLEBlit.h"
#include "rudo/rUDO.h"
#include "rudo/rUDO_Bitmap.h"
#include "rudo/rUDO_Screen.h"

#include "tests/support/LogLines.h"
#include "tests/support/PixelReference.h"
#include "tests/support/RunLengthImage.h"
#include "tests/support/TestBitmap.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <type_traits>
#include <vector>

namespace
{
typedef rUDO_RLECompressedBlits B;
using RunLengthImage::Bytes_t;

// ---- The destination formats, with the plain rules the writers are held to ----

struct Format
{
    const char* pcName;
    unsigned int uiType;
    unsigned int uiBytes;
    rUDO_RLEBlit_t* ppfnSlot;
    uint32_t (*pfnTexel)(uint32_t uiEntry);
    uint32_t (*pfnBlend)(uint32_t uiDst, uint32_t uiTexel, int w);
};

uint32_t TexelARGB32(uint32_t e)
{
    return e | 0xFF000000u;
}
uint32_t TexelARGB4444(uint32_t e)
{
    PixelRef::ARGB k = PixelRef::Split(e);
    return 0xF000u | (uint32_t(k.r >> 4) << 8) | (uint32_t(k.g >> 4) << 4) | uint32_t(k.b >> 4);
}
uint32_t TexelRGB32(uint32_t e)
{
    return e & 0x00FFFFFFu;
}
uint32_t TexelRGB565(uint32_t e)
{
    PixelRef::ARGB k = PixelRef::Split(e);
    return PixelRef::Pack565(k.r, k.g, k.b);
}
uint32_t BlendRGB565(uint32_t d, uint32_t t, int w)
{
    return PixelRef::RGB565MixLinear(d, t, w);
}

const Format akFormats[] = {
    {"ARGB32", rUDO_BITMAP_ARGB32, 4, &rUDO_RLEBlit_ARGB32, &TexelARGB32, &PixelRef::ARGB32MixLinear},
    {"ARGB4444", rUDO_BITMAP_ARGB4444, 2, &rUDO_RLEBlit_ARGB4444, &TexelARGB4444, &PixelRef::ARGB4444MixLinear},
    {"RGB32", rUDO_BITMAP_RGB32, 4, &rUDO_RLEBlit_RGB32, &TexelRGB32, &PixelRef::RGB32BlendPixel},
    {"RGB565", rUDO_BITMAP_RGB565, 2, &rUDO_RLEBlit_RGB565, &TexelRGB565, &BlendRGB565},
};

// A destination pixel after a texel of palette alpha a drawn over it in a variant.
uint32_t RefTexelOver(const Format& f, uint32_t uiDst, uint32_t uiEntry, unsigned int uiMode, int iAlpha)
{
    const int a = int(uiEntry >> 24);
    const bool bGlobal = (uiMode & rUDO_RLEBLIT_GLOBALALPHA) != 0;
    const bool bAlphaBlit = (uiMode & rUDO_RLEBLIT_ALPHABLIT) != 0;
    const int iEffective = bGlobal ? PixelRef::Div255(a * iAlpha) : a;
    const int w = bGlobal ? iEffective : bAlphaBlit ? a : iAlpha;
    if (iEffective == 0)
        return uiDst;
    if (iEffective == 255)
        return f.pfnTexel(uiEntry);
    return f.pfnBlend(uiDst, f.pfnTexel(uiEntry), w);
}

// One blit's arguments.
struct Blit
{
    unsigned int uiMode;
    unsigned int uiW, uiH, uiSrcX, uiSrcY;
    int iDstX, iDstY;
    int iAlpha;
    unsigned int uiScaleX, uiScaleY;
};

// The destination's pixels, row by row.
typedef std::vector<uint32_t> Pixels_t;

// What a blit must leave: every destination pixel inside the clip rectangle and the
// enlarged rectangle takes its source pixel's texel, when the source rectangle lies in
// the image and the decoded stream reaches that pixel.
Pixels_t RefBlit(const Format& f, Pixels_t vPixels, unsigned int uiDstW, int x1, int y1, int x2, int y2,
                 const Bytes_t& vBlock, unsigned int uiCodeBits, const Blit& b)
{
    const std::vector<uint32_t> vIndices = RunLengthImage::Decode(vBlock, uiCodeBits);
    if (vIndices.empty())
        return vPixels;
    const uint64_t uiImageW = RunLengthImage::Read(vBlock, 16, 4);
    const uint64_t uiImageH = RunLengthImage::Read(vBlock, 20, 4);
    if (b.uiSrcX >= 0x80000000u || b.uiSrcY >= 0x80000000u || b.uiSrcX + uint64_t(b.uiW) > uiImageW ||
        b.uiSrcY + uint64_t(b.uiH) > uiImageH || b.uiScaleX == 0 || b.uiScaleY == 0)
        return vPixels;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x)
        {
            const int64_t dx = int64_t(x) - b.iDstX, dy = int64_t(y) - b.iDstY;
            if (dx < 0 || dy < 0 || dx / b.uiScaleX >= b.uiW || dy / b.uiScaleY >= b.uiH)
                continue;
            const uint64_t n = (b.uiSrcY + dy / b.uiScaleY) * uiImageW + b.uiSrcX + dx / b.uiScaleX;
            if (n >= vIndices.size())
                continue;
            const uint32_t uiEntry = RunLengthImage::Read(vBlock, 40 + 4 * size_t(vIndices[n]), 4);
            uint32_t& ruiPixel = vPixels[size_t(y) * uiDstW + x];
            ruiPixel = RefTexelOver(f, ruiPixel, uiEntry, b.uiMode, b.iAlpha);
        }
    return vPixels;
}

Pixels_t Read(const rUDO_Bitmap* pk, unsigned int uiBytes)
{
    Pixels_t v;
    for (unsigned int y = 0; y < pk->GetHeight(); ++y)
        for (unsigned int x = 0; x < pk->GetWidth(); ++x)
        {
            uint32_t uiPixel = 0;
            std::memcpy(&uiPixel, pk->PixelAt(x, y), uiBytes); // little-endian host and target
            v.push_back(uiPixel);
        }
    return v;
}

void Write(rUDO_Bitmap* pk, unsigned int uiBytes, const Pixels_t& v)
{
    for (unsigned int y = 0; y < pk->GetHeight(); ++y)
        for (unsigned int x = 0; x < pk->GetWidth(); ++x)
            std::memcpy(pk->PixelAt(x, y), &v[size_t(y) * pk->GetWidth() + x], uiBytes);
}

Pixels_t Noise(std::mt19937& rkRandom, size_t uiCount, unsigned int uiBytes)
{
    Pixels_t v(uiCount);
    for (uint32_t& ruiPixel : v)
        ruiPixel = uiBytes == 4 ? uint32_t(rkRandom()) : uint32_t(rkRandom() & 0xFFFFu);
    return v;
}

// A library with a screen; destinations of every format are made on it.
class RunLengthBlit : public ScreenBitmapsFixture<rUDO_BITMAP_ARGB32, 8, 8>
{};

// The palette index of the texel drawn at each pixel of a 1-row RGB32 destination whose
// palette entry i is i (opaque); 0xFFFFFF where nothing was drawn.
std::vector<uint32_t> Drawn(const rUDO_Bitmap* pk)
{
    std::vector<uint32_t> v;
    for (uint32_t uiPixel : Read(pk, 4))
        v.push_back(uiPixel);
    return v;
}
}

// ---- Decoder ----

// Skips and writes on one state over the stream 3,7, 0,2,4,5, 0,0 followed by units that
// must never be read, in 8- and 16-bit code units: the indices 7,7,7,4,5 in order,
// runs split across calls, the state after each step, nothing after the marker.
TEST_F(RunLengthBlit, DecoderStepsAcrossCallsAndStopsAtTheMarker)
{
    struct Step
    {
        bool bWrite;
        unsigned int uiCount;
        std::vector<uint32_t> vDrawn; // indices written, in order
        unsigned char ubMode;
        uint32_t uiRunPos, uiRunLength;
        size_t uiCodeUnit; // pCode's unit after the step
    };
    const Step akSteps[] = {
        {false, 0, {}, rUDO_RLE_NEXTPACKET, 0, 0, 0},        // nothing read for 0 pixels
        {true, 0, {}, rUDO_RLE_NEXTPACKET, 0, 0, 0},
        {true, 2, {7, 7}, rUDO_RLE_REPEAT, 2, 3, 1},         // open on the repeat's index
        {false, 1, {}, rUDO_RLE_NEXTPACKET, 0, 0, 2},        // ends exactly with the run: next packet unread
        {false, 1, {}, rUDO_RLE_LITERAL, 1, 2, 4},           // open on the literal's first index
        {true, 1, {5}, rUDO_RLE_NEXTPACKET, 0, 0, 6},        // the literal's 2nd index
        {true, 3, {}, rUDO_RLE_END, 0, 0, 7},                // the marker: nothing drawn
        {true, 3, {}, rUDO_RLE_END, 0, 0, 7},
        {false, 9, {}, rUDO_RLE_END, 0, 0, 7},
    };
    const std::vector<uint32_t> vPalette = {0xFF000000u, 0xFF000001u, 0xFF000002u, 0xFF000003u,
                                            0xFF000004u, 0xFF000005u, 0xFF000006u, 0xFF000007u};
    rUDO_Bitmap* pkRow = Make(rUDO_BITMAP_RGB32, 8, 1);
    for (unsigned int uiBits : {8u, 16u})
    {
        const Bytes_t vBlock = RunLengthImage::Block(uiBits, 5, 1, vPalette, {3, 7, 0, 2, 4, 5, 0, 0, 2, 9, 0, 200});
        const unsigned char* pubStream = vBlock.data() + 40 + 4 * vPalette.size();
        auto Check = [&](auto& rkInfo) {
            for (size_t i = 0; i < sizeof akSteps / sizeof akSteps[0]; ++i)
            {
                const Step& s = akSteps[i];
                SCOPED_TRACE(testing::Message() << uiBits << "-bit step " << i);
                Write(pkRow, 4, Pixels_t(8, 0xFFFFFFu));
                if (s.bWrite)
                    B::WritePixels<false, false, std::remove_reference_t<decltype(rkInfo)>, rUDO_RLEWriterRGB32>(
                        s.uiCount, rkInfo, pkRow, 0, 0, 255, 1, 1);
                else
                    B::SkipPixels(s.uiCount, rkInfo);
                std::vector<uint32_t> vExpected = s.vDrawn;
                vExpected.resize(8, 0xFFFFFFu);
                EXPECT_EQ(vExpected, Drawn(pkRow));
                EXPECT_EQ(s.ubMode, rkInfo.ubMode);
                EXPECT_EQ(s.uiRunPos, rkInfo.uiRunPos);
                EXPECT_EQ(s.uiRunLength, rkInfo.uiRunLength);
                EXPECT_EQ(pubStream + s.uiCodeUnit * uiBits / 8, rkInfo.pCode);
                EXPECT_FALSE(rkInfo.bBroken);
            }
        };
        const uint32_t uiOffset = 40 + 4 * uint32_t(vPalette.size());
        if (uiBits == 8)
        {
            RLE8CurDecompressInfo kInfo;
            B::Start(kInfo, vBlock.data(), vBlock.size(), uiOffset);
            Check(kInfo);
        }
        else
        {
            RLE16CurDecompressInfo kInfo;
            B::Start(kInfo, vBlock.data(), vBlock.size(), uiOffset);
            Check(kInfo);
        }
    }
}

// 16-bit units carry indices and run lengths past 255: index 300 of a 301-entry palette
// in a literal and a repeat of 0x0102 = 258 pixels, which crosses rows of 100.
TEST_F(RunLengthBlit, SixteenBitUnitsReachFarEntriesAndLongRuns)
{
    std::vector<uint32_t> vPalette(301, 0xFF000000u);
    vPalette[300] = 0xFF123456u;
    vPalette[9] = 0xFFABCDEFu;
    const Bytes_t vBlock = RunLengthImage::Block(16, 100, 3, vPalette, {0, 1, 300, 0x0102, 9, 0, 0});
    rUDO_Bitmap* pkDst = Make(rUDO_BITMAP_RGB32, 100, 3);
    Write(pkDst, 4, Pixels_t(300, 0x00777777u));
    rUDO_RLEBlit_RGB32(vBlock.data(), vBlock.size(), 16, 0, pkDst, 100, 3, 0, 0, 0, 0, 255, 1, 1);
    Pixels_t vExpected(300, 0x00777777u);
    vExpected[0] = 0x00123456u;
    for (size_t i = 1; i <= 258; ++i)
        vExpected[i] = 0x00ABCDEFu;
    EXPECT_EQ(vExpected, Read(pkDst, 4));
}

// ---- Writers ----

// The writers' worked pixels, each drawn as a 3 × 2 block (scale y 0 and 1 as one row)
// over a destination filled with the "over" pixel: every pixel of the block takes the
// result, the pixels around it stay, and the pointer returned is 3 pixels on.
TEST_F(RunLengthBlit, WriterExamples)
{
    struct Case
    {
        unsigned int uiFormat; // index into akFormats
        bool bGlobal, bAlphaBlit;
        uint32_t uiEntry;
        unsigned char ubAlpha;
        uint32_t uiOver, uiResult;
    };
    const Case akCases[] = {
        // ARGB32
        {0, true, false, 0xFF0000FFu, 254, 0xFFFF0000u, 0xFF0100FDu},
        {0, false, false, 0x80FF0000u, 255, 0x00000000u, 0xFFFD0000u},
        {0, false, true, 0x80FF0000u, 255, 0x00000000u, 0x807F0000u},
        {0, true, true, 0x80FF0000u, 254, 0x00000000u, 0x7F7D0000u},
        {0, false, true, 0x00FF0000u, 255, 0x12345678u, 0x12345678u},
        {0, true, false, 0xFF2A5C9Eu, 0, 0x12345678u, 0x12345678u},
        {0, false, false, 0xFF2A5C9Eu, 255, 0x12345678u, 0xFF2A5C9Eu},
        {0, false, true, 0x64000000u, 255, 0x80FFFFFFu, 0xB19B9B9Bu}, // alpha 100 + 155 × 128 / 255
        // ARGB4444
        {1, false, false, 0xFF2A5C9Eu, 7, 0x1234u, 0xF259u},
        {1, true, false, 0x80FF0000u, 255, 0xF000u, 0xF700u},
        {1, true, false, 0x80FF0000u, 255, 0x0000u, 0x8700u},
        {1, true, true, 0xFFFFFFFFu, 128, 0xF000u, 0xF777u},
        {1, false, false, 0x80123456u, 255, 0x0000u, 0xF135u}, // as a copy
        {1, false, true, 0xFF2A5C9Eu, 0, 0x1234u, 0xF259u},
        {1, true, true, 0x00FFFFFFu, 255, 0x1234u, 0x1234u},
        // RGB32
        {2, true, false, 0xFF2A5C9Eu, 255, 0xFF000000u, 0x002A5C9Eu},
        {2, true, false, 0xFFFFFFFFu, 128, 0x00000000u, 0x007F7F7Fu},
        {2, true, true, 0xFFFFFFFFu, 128, 0xFF000000u, 0x007F7F7Fu},
        {2, true, false, 0xFF000000u, 128, 0x00FFFFFFu, 0x007F7F7Fu},
        {2, true, false, 0xC8E0C0A0u, 100, 0x00204060u, 0x005A6773u},
        {2, true, false, 0x01000000u, 255, 0xFF336699u, 0x00336699u},
        {2, true, false, 0xFFFFFFFFu, 254, 0x00000000u, 0x00FDFDFDu},
        {2, false, false, 0x80FFFFFFu, 255, 0x00000000u, 0x00FDFDFDu},
        {2, true, false, 0xFFFFFFFFu, 0, 0x12345678u, 0x12345678u},
        // RGB565
        {3, false, false, 0x80FF8040u, 255, 0x0000u, 0xFC08u}, // w9 256: the colour exactly
        {3, true, false, 0xFFFFFFFFu, 1, 0x0000u, 0x0000u},     // e 1, w9 2: 255 × 2 / 256 < 8
        {3, false, true, 0xFE808080u, 255, 0xFFFFu, 0x8410u},   // w9 254
        {3, false, true, 0x00FFFFFFu, 255, 0x1234u, 0x1234u},
    };
    for (const Case& c : akCases)
    {
        const Format& f = akFormats[c.uiFormat];
        SCOPED_TRACE(testing::Message() << f.pcName << " entry " << std::hex << c.uiEntry << " over " << c.uiOver);
        for (unsigned short usScaleY : {0, 1, 2})
        {
            rUDO_Bitmap* pkDst = Make(f.uiType, 5, 4);
            Write(pkDst, f.uiBytes, Pixels_t(20, c.uiOver));
            unsigned char* pubStart = pkDst->PixelAt(1, 1);
            unsigned char* pubNext = nullptr;
            const uint32_t uiTexel = f.pfnTexel(c.uiEntry);
            const unsigned char ubA = static_cast<unsigned char>(c.uiEntry >> 24);
            auto Draw = [&](auto* pWriterTag, auto* p) {
                typedef std::remove_pointer_t<decltype(pWriterTag)> Writer;
                typedef typename Writer::Pixel Pixel;
                typename Writer::PixelPtr pNext =
                    c.bGlobal ? c.bAlphaBlit ? B::WritePixel<true, true, Writer>(pkDst, p, Pixel(uiTexel), ubA,
                                                                                   c.ubAlpha, 3, usScaleY)
                                             : B::WritePixel<true, false, Writer>(pkDst, p, Pixel(uiTexel), ubA,
                                                                                    c.ubAlpha, 3, usScaleY)
                    : c.bAlphaBlit ? B::WritePixel<false, true, Writer>(pkDst, p, Pixel(uiTexel), ubA, c.ubAlpha, 3,
                                                                        usScaleY)
                                   : B::WritePixel<false, false, Writer>(pkDst, p, Pixel(uiTexel), ubA, c.ubAlpha, 3,
                                                                         usScaleY);
                pubNext = reinterpret_cast<unsigned char*>(pNext);
            };
            switch (c.uiFormat)
            {
            case 0:
                Draw(static_cast<rUDO_RLEWriterARGB32*>(nullptr), reinterpret_cast<unsigned int*>(pubStart));
                break;
            case 1:
                Draw(static_cast<rUDO_RLEWriterARGB4444*>(nullptr), reinterpret_cast<unsigned short*>(pubStart));
                break;
            case 2:
                Draw(static_cast<rUDO_RLEWriterRGB32*>(nullptr), reinterpret_cast<unsigned int*>(pubStart));
                break;
            default:
                Draw(static_cast<rUDO_RLEWriterRGB565*>(nullptr), reinterpret_cast<unsigned short*>(pubStart));
                break;
            }
            EXPECT_EQ(pubStart + 3 * f.uiBytes, pubNext);
            Pixels_t vExpected(20, c.uiOver);
            for (unsigned int y = 1; y < 1u + (usScaleY > 1 ? usScaleY : 1); ++y)
                for (unsigned int x = 1; x < 4; ++x)
                    vExpected[y * 5 + x] = c.uiResult;
            EXPECT_EQ(vExpected, Read(pkDst, f.uiBytes)) << "scale y " << usScaleY;
            // The plain rule agrees with the worked value.
            const unsigned int uiMode =
                (c.bGlobal ? rUDO_RLEBLIT_GLOBALALPHA : 0) | (c.bAlphaBlit ? rUDO_RLEBLIT_ALPHABLIT : 0);
            EXPECT_EQ(c.uiResult, RefTexelOver(f, c.uiOver, c.uiEntry, uiMode, c.ubAlpha));
        }
    }
}

// A block width of 0 writes nothing and leaves the pointer where it was.
TEST_F(RunLengthBlit, ZeroWidthBlocksWriteNothing)
{
    rUDO_Bitmap* pkDst = Make(rUDO_BITMAP_ARGB32, 3, 3);
    Write(pkDst, 4, Pixels_t(9, 0x11223344u));
    unsigned int* p = reinterpret_cast<unsigned int*>(pkDst->PixelAt(1, 1));
    EXPECT_EQ(p, (B::WritePixel<true, false, rUDO_RLEWriterARGB32>(pkDst, p, 0xFFFFFFFFu, 255, 255, 0, 3)));
    EXPECT_EQ(Pixels_t(9, 0x11223344u), Read(pkDst, 4));
}

// ---- Driver ----

// Clip cuts worked through: one image row of texels 0..5 (texel i is palette entry i,
// RGB32 colour i + 1) enlarged and cut at the clip edges; each destination column shows
// the texel expected there (0: untouched).
TEST_F(RunLengthBlit, DriverCutsBlocksAtTheClipEdges)
{
    struct Case
    {
        int iDstX;
        unsigned int uiW, uiSrcX, uiScale;
        int x1, x2;
        std::vector<uint32_t> vColumns; // columns 0..11
    };
    const Case akCases[] = {
        // dstX -5, scale 4, clip 0..9: texel 1 at 0-2, texel 2 at 3-6, texel 3 at 7-9
        {-5, 5, 0, 4, 0, 9, {2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 0, 0}},
        // scale 3, dstX 4 left of x1 8: one whole block dropped, the next cut to 2 columns
        {4, 3, 0, 3, 8, 11, {0, 0, 0, 0, 0, 0, 0, 0, 2, 2, 3, 3}},
        // scale 4, clip 5..6 inside the second block: one cut first block
        {0, 3, 0, 4, 5, 6, {0, 0, 0, 0, 0, 2, 2, 0, 0, 0, 0, 0}},
        // clip 4..5: the left cut is exact, the same texel as a cut last block
        {0, 3, 0, 4, 4, 5, {0, 0, 0, 0, 2, 2, 0, 0, 0, 0, 0, 0}},
        // scale 10, clip 5..7, from source pixel 2: one block of 3 columns
        {0, 3, 2, 10, 5, 7, {0, 0, 0, 0, 0, 3, 3, 3, 0, 0, 0, 0}},
        // ending one column past x2 with scale 3: the last block shows 2 columns
        {1, 3, 1, 3, 0, 8, {0, 2, 2, 2, 3, 3, 3, 4, 4, 0, 0, 0}},
        // ending exactly at x2: no cut
        {1, 3, 1, 3, 0, 9, {0, 2, 2, 2, 3, 3, 3, 4, 4, 4, 0, 0}},
        // a rectangle wholly left of the clip, and scale 0: nothing
        {-9, 3, 0, 3, 0, 9, std::vector<uint32_t>(12, 0)},
        {0, 3, 0, 0, 0, 9, std::vector<uint32_t>(12, 0)},
        // reaching one texel past the image's right edge: nothing at all
        {0, 3, 4, 1, 0, 11, std::vector<uint32_t>(12, 0)},
    };
    const Bytes_t vBlock = RunLengthImage::Block(8, 6, 1, {0xFF000001u, 0xFF000002u, 0xFF000003u, 0xFF000004u,
                                                           0xFF000005u, 0xFF000006u},
                                                 {0, 6, 0, 1, 2, 3, 4, 5, 0, 0});
    rUDO_Bitmap* pkDst = Make(rUDO_BITMAP_RGB32, 12, 3);
    for (const Case& c : akCases)
    {
        SCOPED_TRACE(testing::Message() << "dstX " << c.iDstX << " scale " << c.uiScale << " clip " << c.x1 << ".."
                                        << c.x2);
        Write(pkDst, 4, Pixels_t(36, 0));
        pkDst->SetCliprect(c.x1, 1, c.x2, 1);
        rUDO_RLEBlit_RGB32(vBlock.data(), vBlock.size(), 8, 0, pkDst, c.uiW, 1, c.uiSrcX, 0, c.iDstX, 0,
                           255, static_cast<unsigned short>(c.uiScale), 3);
        Pixels_t vExpected(36, 0);
        for (size_t x = 0; x < 12; ++x)
            vExpected[12 + x] = c.vColumns[x];
        EXPECT_EQ(vExpected, Read(pkDst, 4));
    }
}

// An empty clip rectangle, a source position of 2^31 and more, and a source rectangle
// one row past the image: nothing drawn, nothing reported.
TEST_F(RunLengthBlit, DriverRefusals)
{
    const Bytes_t vBlock = RunLengthImage::Block(8, 2, 2, {0xFFFFFFFFu}, {4, 0, 0, 0});
    rUDO_Bitmap* pkDst = Make(rUDO_BITMAP_ARGB32, 4, 4);
    LogLines kLog;
    struct Case
    {
        bool bEmptyClip;
        unsigned int uiW, uiH, uiSrcX, uiSrcY;
    };
    const Case akCases[] = {
        {true, 2, 2, 0, 0}, {false, 2, 2, 0x80000000u, 0}, {false, 1, 1, 0, 0xFFFFFFFFu},
        {false, 2, 2, 0, 1}, {false, 0xFFFFFFFFu, 1, 1, 0}, {false, 2, 0, 0, 0},
    };
    for (const Case& c : akCases)
    {
        Write(pkDst, 4, Pixels_t(16, 0x01020304u));
        if (c.bEmptyClip)
            pkDst->SetEmptyCliprect();
        else
            pkDst->SetCliprect(0, 0, 3, 3);
        rUDO_RLEBlit_ARGB32(vBlock.data(), vBlock.size(), 8, 0, pkDst, c.uiW, c.uiH, c.uiSrcX, c.uiSrcY, 0, 0, 255, 1,
                            1);
        EXPECT_EQ(Pixels_t(16, 0x01020304u), Read(pkDst, 4)) << c.uiW << " x " << c.uiH << " at " << c.uiSrcX << ", "
                                                            << c.uiSrcY;
    }
    EXPECT_TRUE(kLog.m_vLines.empty());
}

// An image row of 70000 texels enlarged 65535 times spans more than 2^32 columns: the
// extent is not cut short by a wrap, and the far texel under the clip is the one drawn.
TEST_F(RunLengthBlit, ExtentsBeyond32Bits)
{
    const Bytes_t vBlock = RunLengthImage::Block(16, 70000, 1, {0xFFFF0000u, 0xFF00FF00u}, {4, 0, 10, 1, 0, 0});
    rUDO_Bitmap* pkDst = Make(rUDO_BITMAP_ARGB32, 8, 1);
    for (int iDstX : {-4 * 65535 - 3, -65535 + 4})
    {
        Write(pkDst, 4, Pixels_t(8, 0));
        rUDO_RLEBlit_ARGB32(vBlock.data(), vBlock.size(), 16, 0, pkDst, 70000, 1, 0, 0, iDstX, 0, 255, 65535, 1);
        const Blit b{0, 70000, 1, 0, 0, iDstX, 0, 255, 65535, 1};
        const Pixels_t vExpected = RefBlit(akFormats[0], Pixels_t(8, 0), 8, 0, 0, 7, 0, vBlock, 16, b);
        EXPECT_EQ(vExpected, Read(pkDst, 4)) << "dstX " << iDstX;
        EXPECT_EQ(iDstX < -65535 ? 0xFF00FF00u : 0xFFFF0000u, vExpected[7]);
    }
}

// ---- Against the reference ----

// Random images in both code-unit widths (runs across rows, literals of any length,
// streams that end early), random source rectangles (some one pixel past the image),
// positions, scales 1 to 5 and clip rectangles cutting blocks at every edge, every
// variant at the alphas that decide skip, copy and blend, onto all four formats: the
// destination equals the reference pixel for pixel.
TEST_F(RunLengthBlit, MatchesTheReference)
{
    const unsigned char aubAlphas[] = {0, 1, 128, 254, 255};
    const unsigned int uiDstW = 23, uiDstH = 17;
    std::mt19937 kRandom(4242);
    LogLines kLog;
    for (const Format& f : akFormats)
    {
        rUDO_Bitmap* pkDst = Make(f.uiType, uiDstW, uiDstH);
        for (unsigned int uiBits : {8u, 16u})
            for (int iImage = 0; iImage < 40; ++iImage)
            {
                const uint32_t uiW = 1 + kRandom() % 9, uiH = 1 + kRandom() % 7;
                const uint32_t uiPaletteSize = 1 + kRandom() % (uiBits == 16 ? 300 : 40);
                std::vector<uint32_t> vPalette(uiPaletteSize);
                for (uint32_t& e : vPalette)
                {
                    const uint32_t uiA = kRandom() % 3 == 0 ? aubAlphas[kRandom() % 5] : kRandom() & 0xFF;
                    e = (uiA << 24) | (kRandom() & 0xFFFFFFu);
                }
                std::vector<uint32_t> vIndices = RunLengthImage::RandomIndices(uiW, uiH, uiPaletteSize, kRandom);
                if (kRandom() % 5 == 0)
                    vIndices.resize(kRandom() % vIndices.size()); // the end marker comes early
                const Bytes_t vBlock = RunLengthImage::Block(
                    uiBits, uiW, uiH, vPalette,
                    RunLengthImage::Encode(vIndices, uiBits == 8 ? 1 + kRandom() % 255 : 1 + kRandom() % 20,
                                           kRandom));
                for (int iBlit = 0; iBlit < 12; ++iBlit)
                {
                    Blit b;
                    b.uiMode = kRandom() % 4;
                    b.uiSrcX = kRandom() % uiW;
                    b.uiSrcY = kRandom() % uiH;
                    b.uiW = uiW - b.uiSrcX + (kRandom() % 8 == 0 ? 1 : 0) - kRandom() % (uiW - b.uiSrcX);
                    b.uiH = uiH - b.uiSrcY + (kRandom() % 8 == 0 ? 1 : 0) - kRandom() % (uiH - b.uiSrcY);
                    b.uiScaleX = 1 + kRandom() % 5;
                    b.uiScaleY = 1 + kRandom() % 5;
                    b.iDstX = int(kRandom() % 30) - 12;
                    b.iDstY = int(kRandom() % 24) - 10;
                    b.iAlpha = aubAlphas[kRandom() % 5];
                    const int x1 = kRandom() % uiDstW, y1 = kRandom() % uiDstH;
                    const int x2 = x1 + kRandom() % (uiDstW - x1), y2 = y1 + kRandom() % (uiDstH - y1);
                    pkDst->SetCliprect(x1, y1, x2, y2);
                    const Pixels_t vBefore = Noise(kRandom, size_t(uiDstW) * uiDstH, f.uiBytes);
                    Write(pkDst, f.uiBytes, vBefore);
                    (*f.ppfnSlot)(vBlock.data(), vBlock.size(), uiBits, b.uiMode, pkDst, b.uiW, b.uiH, b.uiSrcX,
                                  b.uiSrcY, b.iDstX, b.iDstY, static_cast<unsigned char>(b.iAlpha),
                                  static_cast<unsigned short>(b.uiScaleX), static_cast<unsigned short>(b.uiScaleY));
                    const Pixels_t vExpected = RefBlit(f, vBefore, uiDstW, x1, y1, x2, y2, vBlock, uiBits, b);
                    ASSERT_EQ(vExpected, Read(pkDst, f.uiBytes))
                        << f.pcName << " " << uiBits << "-bit image " << iImage << " (" << uiW << " x " << uiH
                        << "), " << b.uiW << " x " << b.uiH << " from " << b.uiSrcX << ", " << b.uiSrcY << " at "
                        << b.iDstX << ", " << b.iDstY << " scale " << b.uiScaleX << " x " << b.uiScaleY << " clip "
                        << x1 << ", " << y1 << " - " << x2 << ", " << y2 << " mode " << b.uiMode << " alpha "
                        << b.iAlpha;
                }
            }
    }
    EXPECT_TRUE(kLog.m_vLines.empty()); // well-formed images report nothing
}

// Literal runs far longer than the pieces the writers gather at a time, in a row of
// runs of every kind: each palette entry weighed once per blit gives what weighing each
// pixel gives, in every variant, at scale 1 (the gathered row steps) and scale 2.
TEST_F(RunLengthBlit, LongLiteralRunsMatchTheReference)
{
    const unsigned int uiW = 203, uiDstW = 2 * uiW + 3, uiDstH = 5;
    std::vector<uint32_t> vPalette(256);
    const unsigned char aubAlphas[] = {0, 1, 2, 127, 128, 254, 255};
    for (uint32_t i = 0; i < vPalette.size(); ++i)
        vPalette[i] = (uint32_t(aubAlphas[i % 7]) << 24) | ((i * 0x9E3779B1u) & 0xFFFFFFu);
    // each row: a literal of 150 entries, a repeat of 2, a literal of 2, a repeat of 49
    std::vector<uint32_t> vUnits;
    for (int iRow = 0; iRow < 2; ++iRow)
    {
        vUnits.push_back(0);
        vUnits.push_back(150);
        for (uint32_t i = 0; i < 150; ++i)
            vUnits.push_back((i * 37u + 5u + uint32_t(iRow)) & 255u);
        vUnits.insert(vUnits.end(), {2, 7, 0, 2, 9, 10, uiW - 154, 4});
    }
    vUnits.insert(vUnits.end(), {0, 0});
    const Bytes_t vBlock = RunLengthImage::Block(8, uiW, 2, vPalette, vUnits);
    std::mt19937 kRandom(77);
    for (const Format& f : akFormats)
    {
        rUDO_Bitmap* pkDst = Make(f.uiType, uiDstW, uiDstH);
        ASSERT_NE(nullptr, pkDst);
        for (unsigned int uiMode = 0; uiMode < 4; ++uiMode)
            for (unsigned int uiScale : {1u, 2u})
                for (int iAlpha : {255, 128})
                {
                    const Blit b = {uiMode, uiW, 2, 0, 0, 1, 0, iAlpha, uiScale, uiScale};
                    pkDst->SetCliprect(0, 0, uiDstW - 1, uiDstH - 1);
                    const Pixels_t vBefore = Noise(kRandom, size_t(uiDstW) * uiDstH, f.uiBytes);
                    Write(pkDst, f.uiBytes, vBefore);
                    (*f.ppfnSlot)(vBlock.data(), vBlock.size(), 8, uiMode, pkDst, uiW, 2, 0, 0, 1, 0,
                                  static_cast<unsigned char>(iAlpha), static_cast<unsigned short>(uiScale),
                                  static_cast<unsigned short>(uiScale));
                    ASSERT_EQ(RefBlit(f, vBefore, uiDstW, 0, 0, int(uiDstW) - 1, int(uiDstH) - 1, vBlock, 8, b),
                              Read(pkDst, f.uiBytes))
                        << f.pcName << " mode " << uiMode << " scale " << uiScale << " alpha " << iAlpha;
                }
    }
}

// Broken blocks, each in a buffer of exactly its size (so that a read past it shows
// under the address sanitizer): what the stream codes before the break is drawn, the
// rest is not, and the break is reported once.
TEST_F(RunLengthBlit, BrokenBlocksReadNothingOutside)
{
    const std::vector<uint32_t> vPalette = {0xFF112233u, 0xFF445566u};
    struct Case
    {
        const char* pcWhat;
        std::vector<uint32_t> vUnits;
        uint32_t uiStreamOffset; // 0: behind the palette
        size_t uiCut;            // bytes cut off the end of the block
        bool bHeaderBroken;      // reported as a block that cannot be decoded
        std::vector<uint32_t> vDrawn;
    };
    const uint32_t x = 0xFFFFFFu; // not drawn
    const Case akCases[] = {
        {"stream offset past the block", {2, 1, 0, 0}, 4000, 0, true, {x, x, x, x}},
        {"stream offset at the block's end", {}, 48, 0, true, {x, x, x, x}},
        {"stream offset inside the header", {2, 1, 0, 0}, 12, 0, true, {x, x, x, x}},
        {"no palette entry", {2, 1, 0, 0}, 40, 0, true, {x, x, x, x}},
        {"repeat index past the palette", {1, 0, 3, 2, 0, 0}, 0, 0, false, {0x112233, x, x, x}},
        {"literal index past the palette", {1, 1, 0, 3, 0, 1, 2, 0, 0}, 0, 0, false, {0x445566, x, x, x}},
        {"repeat cut by the block's end", {1, 1, 3}, 0, 0, false, {0x445566, x, x, x}},
        {"literal past the block's end", {2, 0, 0, 5, 1, 1}, 0, 0, false, {0x112233, 0x112233, x, x}},
        {"literal count cut off", {2, 0, 0}, 0, 0, false, {0x112233, 0x112233, x, x}},
        {"half a code unit at the end", {3, 1, 1}, 0, 1, false, {0x445566, 0x445566, 0x445566, x}},
    };
    rUDO_Bitmap* pkDst = Make(rUDO_BITMAP_RGB32, 4, 1);
    for (unsigned int uiBits : {8u, 16u})
        for (const Case& c : akCases)
        {
            SCOPED_TRACE(testing::Message() << uiBits << "-bit: " << c.pcWhat);
            Bytes_t vBuilt = RunLengthImage::Block(uiBits, 4, 1, vPalette, c.vUnits, c.uiStreamOffset);
            if (c.uiStreamOffset > 48)
                vBuilt.resize(48); // the header and the palette only
            vBuilt.resize(vBuilt.size() - (uiBits == 16 ? c.uiCut : 0));
            std::unique_ptr<unsigned char[]> pubExact(new unsigned char[vBuilt.size()]);
            std::memcpy(pubExact.get(), vBuilt.data(), vBuilt.size());
            Write(pkDst, 4, Pixels_t(4, x));
            LogLines kLog;
            for (unsigned int uiMode = 0; uiMode < 4; ++uiMode)
                rUDO_RLEBlit_RGB32(pubExact.get(), vBuilt.size(), uiBits, uiMode, pkDst, 4, 1, 0, 0, 0, 0, 255, 1, 1);
            EXPECT_EQ(c.vDrawn, Read(pkDst, 4));
            const char* pcExpected =
                c.bHeaderBroken ? "ERROR: rUDO_RLECompressedBlits::Blit_ARGB32RLE: the image block has no palette or "
                                  "no stream inside it; the image is not drawn.\n"
                                : "ERROR: rUDO_RLECompressedBlits::Blit_ARGB32RLE: a packet reaches past the image "
                                  "block or the palette; the image is drawn up to it.\n";
            EXPECT_EQ(std::vector<std::string>(4, pcExpected), kLog.m_vLines);
            // The reference decodes the same.
            std::vector<uint32_t> vIndices = RunLengthImage::Decode(vBuilt, uiBits);
            Pixels_t vRef(4, x);
            for (size_t i = 0; i < vIndices.size() && i < 4; ++i)
                vRef[i] = vPalette[vIndices[i]] & 0xFFFFFFu;
            EXPECT_EQ(vRef, c.vDrawn);
        }
}

// The bitmap classes reach the blits through the slots: an RGB565 Blit and BlitAlpha of
// a run-length bitmap draw what the slot draws.
TEST_F(RunLengthBlit, RGB565BitmapDrawsRunLengthImages)
{
    const std::vector<uint32_t> vPalette = {0xFFFF0000u, 0x8000FF00u, 0x000000FFu};
    std::mt19937 kRandom(7);
    const Bytes_t vBlock = RunLengthImage::Block(
        16, 5, 4, vPalette, RunLengthImage::Encode(RunLengthImage::RandomIndices(5, 4, 3, kRandom), 7, kRandom));
    rUDO_Bitmap* pkImage = m_pkScreen->CreateBoundedBitmap(rUDO_BITMAP_RGB32RLE16, 5, 4, 2,
                                                           const_cast<unsigned char*>(vBlock.data()), vBlock.size());
    ASSERT_NE(nullptr, pkImage);
    m_vOwned.push_back(pkImage);
    rUDO_Bitmap* pkDst = Make(rUDO_BITMAP_RGB565, 7, 6);
    const Format& f = akFormats[3];
    for (int iAlpha : {255, 90})
        for (bool bAlphaBlit : {false, true})
        {
            const Pixels_t vBefore = Noise(kRandom, 42, 2);
            Write(pkDst, 2, vBefore);
            if (bAlphaBlit)
                pkDst->BlitAlpha(pkImage, nullptr, 4, 3, 1, 1, -1, 2, 0, static_cast<unsigned char>(iAlpha));
            else
                pkDst->Blit(pkImage, 4, 3, 1, 1, -1, 2, 0, static_cast<unsigned char>(iAlpha), 0);
            Blit b{(iAlpha != 255 ? rUDO_RLEBLIT_GLOBALALPHA : 0u) | (bAlphaBlit ? rUDO_RLEBLIT_ALPHABLIT : 0u),
                   4, 3, 1, 1, -1, 2, iAlpha, 1, 1};
            EXPECT_EQ(RefBlit(f, vBefore, 7, 0, 0, 6, 5, vBlock, 16, b), Read(pkDst, 2))
                << "alpha " << iAlpha << (bAlphaBlit ? " BlitAlpha" : " Blit");
            EXPECT_FALSE(pkImage->IsLocked());
        }
}
