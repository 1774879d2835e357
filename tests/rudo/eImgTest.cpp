/*
 * Exercises the eImg loader end to end through the fixture's Load and File helpers and its screen:
 * the decoder table's creation and teardown, the order in which decoders are probed, splitting
 * transparency into an A8 bitmap, sizing and scaling, the 2 x 2 ordered dither, and the formats
 * used in place from a packed resource image. RecordingDecoder replaces each table slot with a
 * wrapper that logs the slot on every Init and forwards all other calls, so the probing test can
 * compare the logged slot sequence per file. RgbaPng and GreyBmp build small inputs whose decoded
 * pixels are worked out in the expected values.
 */
#include "tests/support/ImageLoaderFixture.h"

#include "comps/eC/code/eC_File.h"
#include "core/GUIComponentManager.h"
#include "resources/GUIResourceFileHandler.h"
#include "rudo/eimg/eImg_Decoder.h"
#include "rudo/rUDO_Screen.h"
#include "tools/ResourceImageBuilder.h"

#include <png.h>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace TestImages;

namespace
{
// Forwards to a real decoder and notes the table slot of every probe.
class RecordingDecoder : public eImg_Decoder
{
public:
    // Takes ownership of pkReal: the destructor deletes it, so a wrapped table slot still frees
    // its real decoder. rvProbes is held by reference and must outlive every Init call on this
    // wrapper.
    RecordingDecoder(eImg_Decoder* pkReal, unsigned int uiSlot, std::vector<unsigned int>& rvProbes)
        : m_pkReal(pkReal), m_uiSlot(uiSlot), m_rvProbes(rvProbes)
    {
    }
    ~RecordingDecoder() override { delete m_pkReal; }
    bool Init(eC_File* pkFile) override
    {
        // The slot is logged before forwarding, so a probe is counted even when the real decoder
        // rejects the file.
        m_rvProbes.push_back(m_uiSlot);
        return m_pkReal->Init(pkFile);
    }
    void Release() override { m_pkReal->Release(); }
    unsigned int GetWidth() override { return m_pkReal->GetWidth(); }
    unsigned int GetHeight() override { return m_pkReal->GetHeight(); }
    unsigned int GetColorBits() override { return m_pkReal->GetColorBits(); }
    bool HasAlpha() override { return m_pkReal->HasAlpha(); }
    bool Load(rUDO_Bitmap* pkBitmap) override { return m_pkReal->Load(pkBitmap); }
    unsigned int GetDecoderType() override { return m_pkReal->GetDecoderType(); }
    bool AttachColorsAndAlphaMaskToBitmap(rUDO_Screen* pkScreen, eImg_Bitmap* pkImage) override
    {
        return m_pkReal->AttachColorsAndAlphaMaskToBitmap(pkScreen, pkImage);
    }

private:
    eImg_Decoder* m_pkReal;
    unsigned int m_uiSlot;
    std::vector<unsigned int>& m_rvProbes;
};

// A 2 x 2 RGBA PNG: one transparent, one half-transparent and two opaque pixels, or
// four opaque ones.
Bytes_t RgbaPng(bool bTransparent)
{
    PngSpec kSpec;
    kSpec.uiWidth = 2;
    kSpec.uiHeight = 2;
    kSpec.iColorType = PNG_COLOR_TYPE_RGB_ALPHA;
    // Alphas in the transparent case are 0x00, 0x80, 0xFF, 0xFF; otherwise all four are 255, so
    // only the alpha bytes differ between the two files.
    kSpec.vSamples = {0x10, 0x20, 0x30, bTransparent ? 0u : 255u, 0xFF, 0x80, 0x00, bTransparent ? 0x80u : 255u,
                      0x08, 0x04, 0xFC, 0xFF,                      0x00, 0x00, 0x00, 0xFF};
    return EncodePng(kSpec);
}

// A 24-bit bottom-up BMP of the given size in one grey level.
Bytes_t GreyBmp(int32_t iSide, unsigned char ubGrey)
{
    // Rows are padded to four bytes: a side of 10 gives 30 bytes of pixels, rounded up to (30 + 3)
    // / 4 * 4 = 32.
    const size_t uiRow = (size_t(iSide) * 3 + 3) / 4 * 4;
    Bytes_t kRows(uiRow * size_t(iSide), 0);
    for (int32_t y = 0; y < iSide; ++y)
        std::fill_n(kRows.begin() + long(y * uiRow), iSide * 3, ubGrey);
    return MakeBmp(iSide, iSide, 24, Bytes_t(), kRows);
}

class ImageLoader : public ImageLoaderFixture
{
};
}

TEST_F(ImageLoader, InitCreatesTheSevenDecodersOnceInProbingOrderAndExitDeletesThem)
{
    // Snapshot of the table as the fixture left it, so the second Init below can be shown to keep
    // the same decoder objects.
    std::vector<eImg_Decoder*> vFirst(eImg::apkDecoders, eImg::apkDecoders + eImg::DECODER_COUNT);
    eImg::Init();
    EXPECT_EQ(vFirst, std::vector<eImg_Decoder*>(eImg::apkDecoders, eImg::apkDecoders + eImg::DECODER_COUNT));
    // Expected type per slot: slots 4, 5 and 6 all report type 4.
    const unsigned int auiTypes[] = {0, 1, 2, 3, 4, 4, 4};
    for (unsigned int i = 0; i < eImg::DECODER_COUNT; ++i)
    {
        ASSERT_NE(nullptr, eImg::apkDecoders[i]);
        EXPECT_EQ(auiTypes[i], eImg::apkDecoders[i]->GetDecoderType()) << i;
    }
    // After Exit every slot is null, so the table cannot hand out a deleted decoder.
    eImg::Exit();
    for (eImg_Decoder* pkDecoder : eImg::apkDecoders)
        EXPECT_EQ(nullptr, pkDecoder);
}

// In-place formats are tried first; a decoded format is probed in table order.
TEST_F(ImageLoader, ProbesTheInPlaceFormatsFirstThenTheTableInOrder)
{
    std::vector<unsigned int> vProbes;
    for (unsigned int i = 0; i < eImg::DECODER_COUNT; ++i)
        eImg::apkDecoders[i] = new RecordingDecoder(eImg::apkDecoders[i], i, vProbes);

    struct Case
    {
        const char* pcName;
        Bytes_t kFile;
        std::vector<unsigned int> vProbes;
        unsigned int uiType;
    };
    // The probe lists show slots 4 to 6 are tried first; an RLE file stops at slot 4, BLU at slot
    // 6, and the decoded formats continue from slot 0 until one accepts.
    const Case akCases[] = {
        {"RLE", MakeRle(8, 1, 2, 1, {0xFF102030}, {2, 0, 0, 0}), {4}, rUDO_BITMAP_RGB32RLE8},
        {"BLU", MakeBlu(1, 1, 0, {0x34, 0x12}), {4, 5, 6}, rUDO_BITMAP_RGB565},
        {"PNG", RgbaPng(false), {4, 5, 6, 0, 1}, rUDO_BITMAP_RGB565},
        {"TGA", MakeTga(2, 1, 1, 24, {1, 2, 3}), {4, 5, 6, 0, 1, 2, 3}, rUDO_BITMAP_RGB565},
    };
    for (const Case& c : akCases)
    {
        vProbes.clear();
        eImg_Bitmap kImage;
        EXPECT_TRUE(Load(kImage, c.kFile)) << c.pcName;
        EXPECT_EQ(c.vProbes, vProbes) << c.pcName;
        ASSERT_NE(nullptr, kImage.m_pkColor) << c.pcName;
        EXPECT_EQ(c.uiType, kImage.m_pkColor->GetType()) << c.pcName;
    }

    vProbes.clear();
    eImg_Bitmap kImage;
    // 64 bytes of 0x5A match no format: the three in-place slots are probed, then all seven in
    // table order, ten probes in all, and no colour bitmap is left behind.
    EXPECT_FALSE(Load(kImage, Bytes_t(64, 0x5A)));
    EXPECT_EQ((std::vector<unsigned int>{4, 5, 6, 0, 1, 2, 3, 4, 5, 6}), vProbes);
    EXPECT_EQ(nullptr, kImage.m_pkColor);
    // A null image pointer makes the load fail even for a valid PNG.
    EXPECT_FALSE(eImg::Load_Img(File(RgbaPng(false)), m_pkScreen, nullptr, rUDO_BITMAP_RGB565, 5, 0, 0, 0));
}

// Transparency becomes an A8 bitmap only when asked for and only when some pixel is
// not opaque.
TEST_F(ImageLoader, SplitsTransparencyIntoAnA8BitmapOnlyWhenThereIsSome)
{
    // RGB565 of the PNG's pixels: 0x102030 gives (0x10 >> 3) << 11 | (0x20 >> 2) << 5 | 0x30 >> 3
    // = 0x1106; the colours do not depend on the alpha.
    const uint16_t ausColors[] = {0x1106, 0xFC00, 0x083F, 0x0000};
    {
        eImg_Bitmap kImage;
        ASSERT_TRUE(Load(kImage, RgbaPng(true)));
        EXPECT_EQ(std::vector<uint16_t>(ausColors, ausColors + 4), Colors(kImage.m_pkColor));
        ASSERT_NE(nullptr, kImage.m_pkAlpha);
        EXPECT_EQ(rUDO_BITMAP_A8, kImage.m_pkAlpha->GetType());
        EXPECT_EQ((std::vector<uint8_t>{0x00, 0x80, 0xFF, 0xFF}), Alphas(kImage.m_pkAlpha));
    }
    {
        eImg_Bitmap kImage;
        ASSERT_TRUE(Load(kImage, RgbaPng(false)));
        EXPECT_EQ(std::vector<uint16_t>(ausColors, ausColors + 4), Colors(kImage.m_pkColor));
        EXPECT_EQ(nullptr, kImage.m_pkAlpha);
    }
    {
        eImg_Bitmap kImage;
        // With 0 as the alpha argument no alpha bitmap is made even though the file has
        // transparent pixels.
        ASSERT_TRUE(eImg::Load_Img(File(RgbaPng(true)), m_pkScreen, &kImage, rUDO_BITMAP_RGB565, 0, 0, 0, 0));
        EXPECT_EQ(std::vector<uint16_t>(ausColors, ausColors + 4), Colors(kImage.m_pkColor));
        EXPECT_EQ(nullptr, kImage.m_pkAlpha);
    }
}

TEST_F(ImageLoader, MakesBitmapsOfTheImagesSizeOrOfTheGivenOne)
{
    eImg_Bitmap kOwn;
    ASSERT_TRUE(Load(kOwn, GreyBmp(10, 0x40)));
    EXPECT_EQ(10u, kOwn.m_pkColor->GetWidth());
    EXPECT_EQ(10u, kOwn.m_pkColor->GetHeight());
    // Grey 0x40 in RGB565 is (8 << 11) | (16 << 5) | 8 = 0x4208.
    EXPECT_EQ(std::vector<uint16_t>(100, 0x4208), Colors(kOwn.m_pkColor));

    // Scaling is the destination's stretch blit.
    rUDO_Bitmap* pkColor = nullptr;
    rUDO_Bitmap* pkAlpha = nullptr;
    // Stdout is captured so output printed during the scaled load does not reach the test log; the
    // captured text is discarded.
    testing::internal::CaptureStdout();
    EXPECT_TRUE(eImg::Load_ImgExt(File(GreyBmp(10, 0x40)), m_pkScreen, &pkColor, &pkAlpha, rUDO_BITMAP_RGB565,
                                  rUDO_BITMAP_A8, 5, 5, 0));
    testing::internal::GetCapturedStdout();
    ASSERT_NE(nullptr, pkColor);
    EXPECT_EQ(5u, pkColor->GetWidth());
    EXPECT_EQ(5u, pkColor->GetHeight());
    // The image is opaque, so no alpha bitmap is returned although an alpha format was given.
    EXPECT_EQ(nullptr, pkAlpha);
    // Bitmaps returned through the out pointers belong to the caller.
    pkColor->Release();
}

// The temporary bitmap may take the destination's size only when the image has it:
// the decoders write their image's size.
TEST_F(ImageLoader, DestinationSizedDecodingNeedsTheImagesSize)
{
    rUDO_Bitmap* pkColor = m_pkScreen->CreateBitmap(rUDO_BITMAP_RGB565, 4, 4, 0, nullptr);
    ASSERT_NE(nullptr, pkColor);
    // A 4 x 4 image fills the 4 x 4 destination exactly; grey 0x80 becomes (16 << 11) | (32 << 5)
    // | 16 = 0x8410.
    EXPECT_TRUE(eImg::Load_ImgExt(File(GreyBmp(4, 0x80)), m_pkScreen, pkColor, nullptr, eImg::LOAD_DESTINATION_SIZE,
                                  nullptr));
    EXPECT_EQ(std::vector<uint16_t>(16, 0x8410), Colors(pkColor));
    // A 6 x 6 image does not fit the 4 x 4 destination, so the load is refused.
    EXPECT_FALSE(eImg::Load_ImgExt(File(GreyBmp(6, 0x80)), m_pkScreen, pkColor, nullptr,
                                   eImg::LOAD_DESTINATION_SIZE, nullptr));
    pkColor->Release();
}

// A load that cannot make the bitmaps asked for fails whole, with nothing left over.
TEST_F(ImageLoader, ALoadWithoutItsBitmapsFails)
{
    eImg_Bitmap kImage;
    // A colour format of 77 cannot be created, so the load fails and kImage gets no colour bitmap.
    EXPECT_FALSE(eImg::Load_Img(File(GreyBmp(2, 1)), m_pkScreen, &kImage, 77, rUDO_BITMAP_A8, 0, 0, 0));
    EXPECT_EQ(nullptr, kImage.m_pkColor);

    rUDO_Bitmap* pkColor = nullptr;
    rUDO_Bitmap* pkAlpha = nullptr;
    // Here the alpha bitmap cannot be made for the transparent PNG; the colour bitmap already
    // decoded is not returned either.
    EXPECT_FALSE(
        eImg::Load_ImgExt(File(RgbaPng(true)), m_pkScreen, &pkColor, &pkAlpha, rUDO_BITMAP_RGB565, 77, 0, 0, 0));
    EXPECT_EQ(nullptr, pkColor);
    EXPECT_EQ(nullptr, pkAlpha);
}

TEST(ImageDither, OrderedTwoByTwoKeepsAlphaAndClamps)
{
    struct Case
    {
        unsigned int x, y;
        uint32_t uiIn, uiOut;
    };
    // Offsets by position are +4 at (0,0), -1 at (1,0), -4 at (0,1) and +1 at (1,1); each channel
    // is then masked with ~7 and clamped to 0..255. For the last case 0xFE + 1 = 0xFF masks to
    // 0xF8, 0x01 + 1 = 2 masks to 0, and 0x07 + 1 = 8 stays 8.
    const Case akCases[] = {
        {0, 0, 0x00808080, 0x00808080}, // (128 + 4) & ~7
        {0, 1, 0x00808080, 0x00787878}, // (128 - 4) & ~7
        {1, 0, 0x80000000, 0x80000000}, // -1 clamps to 0, the alpha stays
        {0, 0, 0xFFFFFFFF, 0xFFFFFFFF}, // 259 & ~7 = 256 clamps to 255
        {1, 1, 0x12FE0107, 0x12F80008}, // +1 on each channel
    };
    RudoLibraryGuard kLibrary;
    rUDO_Screen* pkScreen = kLibrary.Get()->CreateScreen(rUDO_BITMAP_ARGB32, 2, 2, 1, nullptr, 0);
    ASSERT_NE(nullptr, pkScreen);
    for (const Case& c : akCases)
    {
        rUDO_Bitmap* pkBitmap = pkScreen->CreateBitmap(rUDO_BITMAP_ARGB32, 2, 2, 0, nullptr);
        uint32_t* puiPixels = static_cast<uint32_t*>(pkBitmap->Lock());
        // The other three pixels are zeroed so only the pixel under test carries data.
        std::fill_n(puiPixels, 4, 0u);
        puiPixels[c.y * 2 + c.x] = c.uiIn;
        eImg::Dither_Img(pkBitmap, 0);
        EXPECT_EQ(c.uiOut, puiPixels[c.y * 2 + c.x]) << c.x << "," << c.y << " " << std::hex << c.uiIn;
        pkBitmap->Release();
    }
    // An A8 bitmap has no room for the words the dither writes.
    rUDO_Bitmap* pkA8 = pkScreen->CreateBitmap(rUDO_BITMAP_A8, 2, 2, 0, nullptr);
    // The A8 bitmap's first byte must come through the dither unchanged.
    static_cast<uint8_t*>(pkA8->Lock())[0] = 0x81;
    eImg::Dither_Img(pkA8, 0);
    EXPECT_EQ(0x81, static_cast<uint8_t*>(pkA8->GetPixels())[0]);
    pkA8->Release();
    pkScreen->Release();
}

TEST_F(ImageLoader, TheDitherFlagDithersBeforeTheConversion)
{
    eImg_Bitmap kImage;
    // Top row 0x80 + 4 = 0x84 and 0x80 - 1 = 0x7F mask to 0x80 and 0x78; bottom row 0x7C and 0x81
    // mask to 0x78 and 0x80, before the conversion to RGB565.
    ASSERT_TRUE(eImg::Load_Img(File(GreyBmp(2, 0x80)), m_pkScreen, &kImage, rUDO_BITMAP_RGB565, 5, 0, 0,
                               eImg::LOAD_DITHER));
    // Offsets {4, -1} on the top row, {-4, 1} below; the grey level is 0x80.
    EXPECT_EQ((std::vector<uint16_t>{ToRGB565(0x808080), ToRGB565(0x787878), ToRGB565(0x787878), ToRGB565(0x808080)}),
              Colors(kImage.m_pkColor));
}

// The library's own formats in a resource image are bitmaps over the image's bytes.
TEST_F(ImageLoader, OwnFormatsOfAPackedImageAreUsedInPlace)
{
    // 4 x 3 pixels: 24 bytes of little-endian RGB565 colour followed by 12 alpha bytes.
    Bytes_t kRawPlanes = {0x01, 0xF8, 0xE0, 0x07, 0x1F, 0x00, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00,
                          0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88, 0x99, 0xAA, 0xBB, 0xCC,
                          0x00, 0x10, 0x20, 0x30, 0x40, 0x50, 0x60, 0x70, 0x80, 0x90, 0xA0, 0xFF};
    // 2 x 2 pixels: 8 bytes of RGB565 colour, then 4 alpha bytes.
    Bytes_t kBluPlanes = {0x00, 0xF8, 0xE0, 0x07, 0x1F, 0x00, 0xFF, 0xFF, 0x00, 0x40, 0x80, 0xFF};
    CResourceImageBuilder kBuilder;
    ASSERT_TRUE(kBuilder.AddFile("a.raw", MakeRaw(4, 3, 0x2000000, 0x1000000, kRawPlanes)));
    ASSERT_TRUE(kBuilder.AddFile("b.rle", MakeRle(16, 0, 3, 1, {0xFF0000FF, 0x00FFFFFF}, {3, 0, 0, 0, 0, 0})));
    ASSERT_TRUE(kBuilder.AddFile("c.blu", MakeBlu(2, 2, 1, kBluPlanes)));
    Bytes_t kPacked;
    ASSERT_TRUE(kBuilder.Build(kPacked));
    CGUIResourceFileHandler& kHandler = CGUIComponentManager::GetInstance().GetResourceFileHandler();
    // The handler reads from kPacked, which must stay alive until DeInit at the end of the test.
    ASSERT_TRUE(kHandler.SetResourceData(kPacked.data(), static_cast<unsigned int>(kPacked.size())));

    // Each file of the image is loaded as the graphics wrapper loads it, then checked
    // against the address of its bytes in the image.
    typedef void (*Check_t)(const unsigned char* pubFile, const eImg_Bitmap& kImage);
    const std::pair<const char*, Check_t> akFiles[] = {
        {"a.raw",
         [](const unsigned char* pubFile, const eImg_Bitmap& kImage) {
             // Colour pixels start 20 bytes into the file and alpha 24 bytes later, at 44, so both
             // bitmaps point into the resource image instead of copies.
             EXPECT_EQ(pubFile + 20, kImage.m_pkColor->GetPixels());
             EXPECT_EQ(rUDO_BITMAP_RGB565, kImage.m_pkColor->GetType());
             ASSERT_NE(nullptr, kImage.m_pkAlpha);
             EXPECT_EQ(pubFile + 44, kImage.m_pkAlpha->GetPixels());
             EXPECT_EQ(rUDO_BITMAP_A8, kImage.m_pkAlpha->GetType());
             // The bytes 0x01, 0xF8 read little-endian give 0xF801.
             EXPECT_EQ(0xF801, Colors(kImage.m_pkColor)[0]);
         }},
        {"b.rle",
         [](const unsigned char* pubFile, const eImg_Bitmap& kImage) {
             EXPECT_EQ(pubFile, kImage.m_pkColor->GetPixels());
             // The palette's second entry has a top byte of 0, and the bitmap reports alpha
             // without a separate A8 plane.
             EXPECT_EQ(rUDO_BITMAP_RGB32RLE16, kImage.m_pkColor->GetType());
             EXPECT_EQ(3u, kImage.m_pkColor->GetWidth());
             EXPECT_TRUE(kImage.m_pkColor->HasAlpha());
             EXPECT_EQ(nullptr, kImage.m_pkAlpha);
         }},
        // BLU is read into one allocation that both planes share.
        {"c.blu",
         [](const unsigned char* pubFile, const eImg_Bitmap& kImage) {
             EXPECT_NE(pubFile + 20, kImage.m_pkColor->GetPixels());
             ASSERT_NE(nullptr, kImage.m_pkAlpha);
             // The alpha plane starts 8 bytes after the colour plane, right after the 2 x 2 RGB565
             // pixels.
             EXPECT_EQ(static_cast<unsigned char*>(kImage.m_pkColor->GetPixels()) + 8, kImage.m_pkAlpha->GetPixels());
             EXPECT_EQ((std::vector<uint16_t>{0xF800, 0x07E0, 0x001F, 0xFFFF}), Colors(kImage.m_pkColor));
             EXPECT_EQ((std::vector<uint8_t>{0x00, 0x40, 0x80, 0xFF}), Alphas(kImage.m_pkAlpha));
         }},
    };
    for (const auto& rkFile : akFiles)
    {
        // In-place buffering makes GetConstantData return the file's address inside the packed
        // image, which the checks compare against.
        eC_File* pkFile = kHandler.Open(eC_String(rkFile.first), CGUIResourceFileHandler::BUFFERING_IN_PLACE);
        ASSERT_NE(nullptr, pkFile) << rkFile.first;
        eImg_Bitmap kImage;
        EXPECT_TRUE(eImg::Load_Img(pkFile, m_pkScreen, &kImage, rUDO_BITMAP_RGB565, 5, 0, 0, 0)) << rkFile.first;
        // The check functions dereference m_pkColor, so a failed load is reported here instead.
        if (kImage.m_pkColor != nullptr)
            rkFile.second(static_cast<const unsigned char*>(pkFile->GetConstantData()), kImage);
        else
            ADD_FAILURE() << rkFile.first << ": no colour bitmap";
        kHandler.Close(pkFile);
    }
    // Detaches the handler from kPacked before the buffer goes out of scope.
    kHandler.DeInit();
}

// Files that are not in constant memory are copied once; the colour bitmap owns the copy.
TEST_F(ImageLoader, OwnFormatsElsewhereAreCopiedOnce)
{
    const Bytes_t kPlanes = {0x01, 0xF8, 0xE0, 0x07, 0x7F, 0x80};
    const Bytes_t kFile = MakeRaw(2, 1, 0x2000000, 0x1000000, kPlanes);
    eC_File* pkFile = File(kFile);
    eImg_Bitmap kImage;
    ASSERT_TRUE(eImg::Load_Img(pkFile, m_pkScreen, &kImage, rUDO_BITMAP_RGB565, 5, 0, 0, 0));
    EXPECT_EQ(0, kImage.m_pkColor->GetCreationFlags());
    // Colours 0x01, 0xF8 and 0xE0, 0x07 read little-endian give 0xF801 and 0x07E0.
    EXPECT_EQ((std::vector<uint16_t>{0xF801, 0x07E0}), Colors(kImage.m_pkColor));
    EXPECT_EQ((std::vector<uint8_t>{0x7F, 0x80}), Alphas(kImage.m_pkAlpha));

    const Bytes_t kRle = MakeRle(8, 1, 2, 1, {0xFF102030}, {2, 0, 0, 0});
    eImg_Bitmap kRleImage;
    ASSERT_TRUE(Load(kRleImage, kRle));
    // The RLE bitmap's pixels start with a byte-for-byte copy of the whole file, header included.
    EXPECT_EQ(kRle, Bytes_t(static_cast<unsigned char*>(kRleImage.m_pkColor->GetPixels()),
                            static_cast<unsigned char*>(kRleImage.m_pkColor->GetPixels()) + kRle.size()));
    // Its one palette entry has a top byte of 0xFF, so no alpha is reported.
    EXPECT_FALSE(kRleImage.m_pkColor->HasAlpha());
}
