/*
 * Checks each image decoder against independent references: PNG against libpng and JPEG against
 * libjpeg over the same bytes, and BMP and TGA against hand-built files whose pixels are worked
 * out. ExpectImage loads a file and compares size, RGB565 colours and the optional alpha plane;
 * AlphaPlane derives the plane the loader should produce from reference pixels. The last test
 * feeds malformed headers, each refused both when the bytes are copied and when they are used in
 * place, with no colour or alpha bitmap left behind.
 */
#include "tests/support/ImageLoaderFixture.h"

#include "rudo/eimg/eImg_Jpeg.h"

#include <png.h>

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

using namespace TestImages;

namespace
{
// ASSERT failures inside these helpers leave only the helper, so the calling loop goes on with its
// next case.
class ImageDecoders : public ImageLoaderFixture
{
protected:
    // Loads the file and compares the planes with the expected colours (0x??RRGGBB)
    // and alphas (empty: no alpha bitmap).
    void ExpectImage(const Bytes_t& kFile, unsigned int uiWidth, const std::vector<uint32_t>& vColors,
                     const std::vector<uint8_t>& vAlphas, const std::string& kName)
    {
        eImg_Bitmap kImage;
        ASSERT_TRUE(Load(kImage, kFile)) << kName;
        ASSERT_NE(nullptr, kImage.m_pkColor) << kName;
        EXPECT_EQ(uiWidth, kImage.m_pkColor->GetWidth()) << kName;
        // The expected height is the colour count over the width, for example 55 / 11 = 5.
        EXPECT_EQ(vColors.size() / uiWidth, kImage.m_pkColor->GetHeight()) << kName;
        EXPECT_EQ(AllToRGB565(vColors), Colors(kImage.m_pkColor)) << kName;
        if (vAlphas.empty())
            EXPECT_EQ(nullptr, kImage.m_pkAlpha) << kName;
        else if (kImage.m_pkAlpha == nullptr)
            ADD_FAILURE() << kName << ": no alpha bitmap";
        else
            EXPECT_EQ(vAlphas, Alphas(kImage.m_pkAlpha)) << kName;
    }

    void ExpectRefused(const Bytes_t& kFile, const std::string& kName, bool bInPlace = false)
    {
        eImg_Bitmap kImage;
        // bInPlace is passed on to the fixture's Load, so the same bytes are also tried as an
        // in-place file.
        EXPECT_FALSE(Load(kImage, kFile, bInPlace)) << kName;
        EXPECT_EQ(nullptr, kImage.m_pkColor) << kName;
        EXPECT_EQ(nullptr, kImage.m_pkAlpha) << kName;
    }
};

// The loader's alpha plane from reference pixels: none when every pixel is opaque.
std::vector<uint8_t> AlphaPlane(const std::vector<uint32_t>& vPixels, bool bAlphaChannel)
{
    std::vector<uint8_t> vAlphas;
    bool bTransparent = false;
    for (uint32_t uiPixel : vPixels)
    {
        vAlphas.push_back(static_cast<uint8_t>(uiPixel >> 24));
        bTransparent |= (uiPixel >> 24) != 0xFF;
    }
    return bAlphaChannel && bTransparent ? vAlphas : std::vector<uint8_t>();
}

// Entry i is (i * 37, 255 - i * 11, i * 91 + 5) cut to bytes, so i = 3 gives 111, 222 and 278 -
// 256 = 22.
Bytes_t Palette(unsigned int uiEntries)
{
    Bytes_t vPalette;
    for (unsigned int i = 0; i < uiEntries; ++i)
    {
        vPalette.push_back(static_cast<unsigned char>(i * 37));
        vPalette.push_back(static_cast<unsigned char>(255 - i * 11));
        vPalette.push_back(static_cast<unsigned char>(i * 91 + 5));
    }
    return vPalette;
}
}

TEST_F(ImageDecoders, PngOfEveryColourTypeAndDepthMatchesLibpng)
{
    struct Case
    {
        const char* pcName;
        int iColorType, iDepth;
        bool bInterlaced;
        unsigned int uiPalette;  // entries
        unsigned int uiTrnsAlpha; // palette entries with an alpha
        bool bTransparentValue;
        double dGamma;
    };
    const Case akCases[] = {
        {"grey 1", PNG_COLOR_TYPE_GRAY, 1, false, 0, 0, false, 0.0},
        {"grey 2", PNG_COLOR_TYPE_GRAY, 2, false, 0, 0, false, 0.0},
        {"grey 4", PNG_COLOR_TYPE_GRAY, 4, false, 0, 0, false, 0.0},
        {"grey 8", PNG_COLOR_TYPE_GRAY, 8, false, 0, 0, false, 0.0},
        {"grey 16", PNG_COLOR_TYPE_GRAY, 16, false, 0, 0, false, 0.0},
        {"grey 8 tRNS", PNG_COLOR_TYPE_GRAY, 8, false, 0, 0, true, 0.0},
        {"grey-alpha 8", PNG_COLOR_TYPE_GRAY_ALPHA, 8, false, 0, 0, false, 0.0},
        {"grey-alpha 16", PNG_COLOR_TYPE_GRAY_ALPHA, 16, false, 0, 0, false, 0.0},
        {"rgb 8", PNG_COLOR_TYPE_RGB, 8, false, 0, 0, false, 0.0},
        {"rgb 16", PNG_COLOR_TYPE_RGB, 16, false, 0, 0, false, 0.0},
        {"rgb 8 tRNS", PNG_COLOR_TYPE_RGB, 8, false, 0, 0, true, 0.0},
        {"rgba 8", PNG_COLOR_TYPE_RGB_ALPHA, 8, false, 0, 0, false, 0.0},
        {"rgba 16", PNG_COLOR_TYPE_RGB_ALPHA, 16, false, 0, 0, false, 0.0},
        {"palette 1", PNG_COLOR_TYPE_PALETTE, 1, false, 2, 0, false, 0.0},
        {"palette 2", PNG_COLOR_TYPE_PALETTE, 2, false, 4, 0, false, 0.0},
        {"palette 4 tRNS", PNG_COLOR_TYPE_PALETTE, 4, false, 16, 5, false, 0.0},
        {"palette 8", PNG_COLOR_TYPE_PALETTE, 8, false, 200, 0, false, 0.0},
        {"rgb 8 gAMA", PNG_COLOR_TYPE_RGB, 8, false, 0, 0, false, 0.45455},
        {"rgba 8 gAMA", PNG_COLOR_TYPE_RGB_ALPHA, 8, false, 0, 0, false, 1.0},
        {"rgba 8 interlaced", PNG_COLOR_TYPE_RGB_ALPHA, 8, true, 0, 0, false, 0.0},
        {"palette 8 interlaced", PNG_COLOR_TYPE_PALETTE, 8, true, 50, 0, false, 0.0},
    };
    // Samples per pixel, indexed by PNG colour type: grey 1, RGB 3, palette 1, grey-alpha 2, RGBA
    // 4; the unused types 1 and 5 hold 0.
    const unsigned int auiChannels[] = {1, 0, 3, 1, 2, 0, 4};
    for (const Case& c : akCases)
    {
        PngSpec kSpec;
        kSpec.uiWidth = 11;
        kSpec.uiHeight = 5;
        kSpec.iColorType = c.iColorType;
        kSpec.iDepth = c.iDepth;
        kSpec.bInterlaced = c.bInterlaced;
        kSpec.vPalette = Palette(c.uiPalette);
        for (unsigned int i = 0; i < c.uiTrnsAlpha; ++i)
            kSpec.vPaletteAlpha.push_back(static_cast<unsigned char>(i * 60));
        kSpec.dGamma = c.dGamma;
        FillSamples(kSpec, auiChannels[c.iColorType], unsigned(c.iDepth + c.iColorType));
        if (c.bTransparentValue)
        {
            // The value of the image's first pixel, so that some pixel is transparent.
            kSpec.bTransparentValue = true;
            // Copies the first pixel's samples into the tRNS value, so at least that pixel decodes
            // as transparent.
            for (unsigned int i = 0; i < auiChannels[c.iColorType]; ++i)
                kSpec.auiTransparent[i] = kSpec.vSamples[i];
        }
        const Bytes_t kFile = EncodePng(kSpec);
        ASSERT_FALSE(kFile.empty()) << c.pcName;

        unsigned int uiWidth = 0, uiHeight = 0;
        bool bAlphaChannel = false;
        const std::vector<uint32_t> vReference = DecodePngReference(kFile, uiWidth, uiHeight, bAlphaChannel);
        // 11 x 5 = 55 pixels.
        ASSERT_EQ(size_t(11 * 5), vReference.size()) << c.pcName;
        const std::vector<uint8_t> vAlphas = AlphaPlane(vReference, bAlphaChannel);
        // Each case shows what it is meant to: transparency where the file has some.
        EXPECT_EQ(c.iColorType >= 4 || c.uiTrnsAlpha != 0 || c.bTransparentValue, !vAlphas.empty()) << c.pcName;
        ExpectImage(kFile, 11, vReference, vAlphas, c.pcName);
    }
}

TEST_F(ImageDecoders, JpegMatchesLibjpegAndAnEarlyEndKeepsWhatWasDecoded)
{
    struct Case
    {
        const char* pcName;
        unsigned int uiComponents;
    };
    const Case akCases[] = {
        {"grey", 1},
        {"colour", 3},
        {"colour, half of the scan missing", 3},
    };
    for (size_t i = 0; i < sizeof akCases / sizeof akCases[0]; ++i)
    {
        const Case& c = akCases[i];
        Bytes_t kFile = EncodeJpeg(19, 13, c.uiComponents, 17);
        ASSERT_FALSE(kFile.empty());
        if (i == 2)
        {
            // Halfway into the entropy-coded data after the start-of-scan marker.
            size_t uiScan = 2;
            // Starts after the two-byte SOI and stops at the 0xFF 0xDA start-of-scan marker.
            while (uiScan + 1 < kFile.size() && !(kFile[uiScan] == 0xFF && kFile[uiScan + 1] == 0xDA))
                ++uiScan;
            // Keeps the header and half of what follows the marker: a marker at 600 in a 1000-byte
            // file leaves 800 bytes. The reference is decoded from the same shortened bytes.
            kFile.resize(uiScan + (kFile.size() - uiScan) / 2);
        }
        unsigned int uiWidth = 0, uiHeight = 0;
        const std::vector<uint32_t> vReference = DecodeJpegReference(kFile, uiWidth, uiHeight);
        ASSERT_EQ(size_t(19 * 13), vReference.size()) << c.pcName;
        // JPEG has no alpha, so no alpha bitmap is expected.
        ExpectImage(kFile, 19, vReference, {}, c.pcName);
    }

    // Four components have no conversion; a file of a header only has no image.
    ExpectRefused(EncodeJpeg(8, 8, 4, 3), "CMYK");
    Bytes_t kHeaderOnly = EncodeJpeg(8, 8, 3, 3);
    // Only the two SOI bytes remain.
    kHeaderOnly.resize(2);
    ExpectRefused(kHeaderOnly, "SOI only");
}

TEST_F(ImageDecoders, JpegReleaseMayComeTwice)
{
    eImg_Jpeg kDecoder;
    eC_File* pkFile = File(EncodeJpeg(4, 4, 3, 1));
    ASSERT_TRUE(kDecoder.Init(pkFile));
    EXPECT_EQ(4u, kDecoder.GetWidth());
    // The three-component file reports 3 here.
    EXPECT_EQ(3u, kDecoder.GetColorBits());
    kDecoder.Release();
    kDecoder.Release();
    // After Release the decoder has nothing to load, so Load fails instead of using freed state.
    EXPECT_FALSE(kDecoder.Load(m_pkScreen));
}

TEST_F(ImageDecoders, BmpOfEachDepthInBothRowOrders)
{
    // 8 bits: a 256-entry palette whatever the colours used; rows padded to 4 bytes.
    Bytes_t kPalette(1024, 0);
    const uint32_t auiEntries[] = {0x102030, 0xFFFFFF, 0x804020};
    for (unsigned int i = 0; i < 3; ++i)
    {
        // Palette entries are stored blue, green, red, then an unused byte.
        kPalette[4 * i] = static_cast<unsigned char>(auiEntries[i]);
        kPalette[4 * i + 1] = static_cast<unsigned char>(auiEntries[i] >> 8);
        kPalette[4 * i + 2] = static_cast<unsigned char>(auiEntries[i] >> 16);
    }
    // Each row is three indices and one 0xEE pad byte; the rows are bottom-up, so the stored
    // second row {2, 2, 1} is the image's top row.
    ExpectImage(MakeBmp(3, 2, 8, kPalette, {0, 1, 2, 0xEE, 2, 2, 1, 0xEE}), 3,
                {0x804020, 0x804020, 0xFFFFFF, 0x102030, 0xFFFFFF, 0x804020}, {}, "8 bottom-up");
    // 16 bits, 5-5-5: 0x7FFF is white, 0x0421 is 0x080808; 2 pixels fill a 4-byte row.
    ExpectImage(MakeBmp(2, -1, 16, {}, {0xFF, 0x7F, 0x21, 0x04}), 2, {0xFFFFFF, 0x080808}, {}, "16 top-down");
    // 24 bits: a 3-pixel row takes 12 bytes.
    const Bytes_t kRows24 = {0x00, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0x00, 0xAA, 0xAA, 0xAA,
                             0x10, 0x20, 0x30, 0x40, 0x50, 0x60, 0x70, 0x80, 0x90, 0xAA, 0xAA, 0xAA};
    const std::vector<uint32_t> vTopFirst = {0xFF0000, 0x00FF00, 0x0000FF, 0x302010, 0x605040, 0x908070};
    ExpectImage(MakeBmp(3, -2, 24, {}, kRows24), 3, vTopFirst, {}, "24 top-down");
    // The same rows with a positive height read bottom-up, so the second stored row comes first.
    ExpectImage(MakeBmp(3, 2, 24, {}, kRows24), 3,
                {0x302010, 0x605040, 0x908070, 0xFF0000, 0x00FF00, 0x0000FF}, {}, "24 bottom-up");
    // 32 bits: the fourth byte is ignored, rows are not padded.
    ExpectImage(MakeBmp(1, 2, 32, {}, {0x01, 0x02, 0x03, 0x00, 0x04, 0x05, 0x06, 0x77}), 1, {0x060504, 0x030201},
                {}, "32 bottom-up");
}

TEST_F(ImageDecoders, TgaTrueColourGreyAndColourMapped)
{
    // Rows bottom to top, not padded; an ID field is skipped.
    ExpectImage(MakeTga(2, 2, 2, 24, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, 3), 2,
                {0x090807, 0x0C0B0A, 0x030201, 0x060504}, {}, "24");
    // The fourth byte 0x80 does not produce an alpha bitmap; the bottom-up rows put 0x060504
    // first.
    ExpectImage(MakeTga(2, 1, 2, 32, {1, 2, 3, 0, 4, 5, 6, 0x80}), 1, {0x060504, 0x030201}, {}, "32");
    ExpectImage(MakeTga(3, 2, 1, 8, {0x00, 0x80}), 2, {0x000000, 0x808080}, {}, "grey");
    // Map entries of 24 bits for the values 10 and 11.
    ExpectImage(MakeTga(1, 2, 1, 8, {11, 10}, 0, 1, 10, 2, 24, {0x30, 0x20, 0x10, 0x60, 0x50, 0x40}), 2,
                {0x405060, 0x102030}, {}, "mapped");
}

// Headers that would have a decoder read, allocate or wrap beyond the file: each is
// refused, and the sanitizer sees no access outside the exactly sized file.
TEST_F(ImageDecoders, HostileHeadersAreRefused)
{
    PngSpec kPngSpec;
    kPngSpec.uiWidth = 4;
    kPngSpec.uiHeight = 4;
    kPngSpec.iColorType = PNG_COLOR_TYPE_RGB;
    FillSamples(kPngSpec, 3, 1);
    const Bytes_t kPng = EncodePng(kPngSpec);
    // Cutting the last 30 bytes leaves the stream incomplete.
    Bytes_t kPngTruncated(kPng.begin(), kPng.end() - 30);
    Bytes_t kPngBadCrc = kPng;
    // Flipping one byte 20 from the end makes a chunk's data disagree with its CRC.
    kPngBadCrc[kPngBadCrc.size() - 20] ^= 0x55;
    PngSpec kWideSpec;
    // 16385 pixels is wider than a bitmap the loader accepts.
    kWideSpec.uiWidth = 16385;
    kWideSpec.uiHeight = 1;
    kWideSpec.iDepth = 1;
    FillSamples(kWideSpec, 1, 1);
    const Bytes_t kPngHuge = EncodePng(kWideSpec);

    const Bytes_t kJpeg = EncodeJpeg(16, 16, 3, 5);
    Bytes_t kJpegGarbage(kJpeg.begin(), kJpeg.begin() + 2);
    // A valid SOI followed by 300 bytes with no valid marker.
    kJpegGarbage.insert(kJpegGarbage.end(), 300, 0x17);

    // One 24-bit row of three pixels, padded to 12 bytes; the size-mismatch cases are built
    // against it.
    const Bytes_t kRows24(12, 0x40);
    struct Case
    {
        const char* pcName;
        Bytes_t kFile;
    };
    // For the size cases the file is one byte short: a 2 x 2 BLU needs 8 colour bytes and 7 are
    // given, or 12 with alpha and 11 are given; a 4 x 3 RAW needs 24 or 36 and gets 23 or 35; 2 x
    // 2 TGA pixels need 12 and get 11.
    const Case akCases[] = {
        {"BLU shorter than its header", Bytes_t{'B', 'L', 'U', 0, 1, 0, 0, 0, 1, 0, 0, 0}},
        {"BLU width 0", MakeBlu(0, 1, 0, {1, 2})},
        {"BLU colour plane beyond the file", MakeBlu(2, 2, 0, Bytes_t(7, 0))},
        {"BLU alpha plane beyond the file", MakeBlu(2, 2, 1, Bytes_t(11, 0))},
        {"BLU size wrapping 32 bits", MakeBlu(0x10000, 0x8000, 0, Bytes_t(16, 0))},
        {"RAW colour plane beyond the file", MakeRaw(4, 3, 0x2000000, 0, Bytes_t(23, 0))},
        {"RAW alpha plane beyond the file", MakeRaw(4, 3, 0x2000000, 0x1000000, Bytes_t(35, 0))},
        {"RAW size wrapping 32 bits", MakeRaw(0x8000, 0x8000, 0x4000004, 0, Bytes_t(16, 0))},
        {"RAW unknown colour format", MakeRaw(1, 1, 0x2000001, 0, Bytes_t(2, 0))},
        {"RAW height 0", MakeRaw(1, 0, 0x1000000, 0, Bytes_t(2, 0))},
        {"RLE stream inside the header", MakeRle(8, 1, 1, 1, {0xFF000000}, {1, 0, 0, 0}, 40)},
        {"RLE stream beyond the file", MakeRle(8, 1, 1, 1, {0xFF000000}, {1, 0, 0, 0}, 48)},
        {"RLE without palette", MakeRle(8, 1, 1, 1, {}, {1, 0, 0, 0, 0, 0, 0, 0})},
        {"RLE width 0", MakeRle(8, 1, 0, 1, {0xFF000000}, {1, 0, 0, 0})},
        {"RLE 12-bit code units", MakeRle(12, 1, 1, 1, {0xFF000000}, {1, 0, 0, 0})},
        {"BMP negative width", MakeBmp(-3, 1, 24, {}, kRows24)},
        {"BMP height INT_MIN", MakeBmp(3, INT_MIN, 24, {}, kRows24)},
        {"BMP width 0", MakeBmp(0, 1, 24, {}, kRows24)},
        {"BMP pixels beyond the file", MakeBmp(3, 2, 24, {}, kRows24)},
        {"BMP data offset beyond the file", MakeBmp(3, 1, 24, {}, kRows24, 0xFFFFFFF0)},
        {"BMP 4 bits per pixel", MakeBmp(3, 1, 4, {}, kRows24)},
        {"TGA run-length", MakeTga(10, 1, 1, 24, {1, 2, 3})},
        {"TGA 16 bits", MakeTga(2, 1, 1, 16, {1, 2})},
        {"TGA 8-bit true colour", MakeTga(2, 1, 1, 8, {1})},
        {"TGA pixels beyond the file", MakeTga(2, 2, 2, 24, Bytes_t(11, 0))},
        {"TGA colour map beyond the file", MakeTga(1, 1, 1, 8, {0}, 0, 1, 0, 256, 24, Bytes_t(30, 0))},
        {"TGA value without map entry", MakeTga(1, 1, 1, 8, {9}, 0, 1, 0, 1, 24, {1, 2, 3})},
        {"TGA map longer than 256", MakeTga(1, 1, 1, 8, {0}, 0, 1, 0, 257, 24, Bytes_t(771, 0))},
        {"PNG truncated", kPngTruncated},
        {"PNG bad CRC", kPngBadCrc},
        {"PNG wider than a bitmap", kPngHuge},
        {"JPEG garbage after the start", kJpegGarbage},
    };
    // Every case is tried on a copy and in place, since the in-place formats read the file's bytes
    // directly.
    for (const Case& c : akCases)
    {
        ExpectRefused(c.kFile, c.pcName);
        ExpectRefused(c.kFile, std::string(c.pcName) + " in place", true);
    }
}
