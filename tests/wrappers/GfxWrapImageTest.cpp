// The graphics wrapper's image front ends, on the recording wrapper: which blits
// reach the implementation for given image sizes.
#include "wrappers/GUIImageData.h"
#include "wrappers/GUINinePatch.h"
#include "tests/support/MemoryStreamReader.h"
#include "tests/support/MemoryStreamWriter.h"
#include "tests/support/RecordingGfxWrap.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
// Gives each test case a fresh recording wrapper. The guard never deletes pkGfx itself; it calls
// CGfxWrap::DeleteInstance when it leaves scope, so no wrapper outlives its case.
struct GfxWrapGuard
{
    GfxWrapGuard() : pkGfx(new RecordingGfxWrap()) {}
    ~GfxWrapGuard() { CGfxWrap::DeleteInstance(); }
    RecordingGfxWrap* pkGfx;
};

// Builds the exact error line the wrapper prints for an ID out of range. Tests join several of
// these in call order to match the whole captured output.
std::string IllegalID(const char* pcMethod, int iID)
{
    return std::string("ERROR: CGfxWrap::") + pcMethod + ": Illegal image ID (" + std::to_string(iID) +
           ") supplied.\n";
}
}  // namespace

// IDs -77 and 81 are the ends of the legal range, and -78 and 82 are the first illegal values past
// them. INT_MIN is written as -2147483647 - 1 because the literal 2147483648 is not an int.
TEST(GfxWrapImages, IdRangeAndSizeQueries)
{
    const struct
    {
        int iID;
        bool bLoaded;
        unsigned int uiWidth;  // expected
        const char* pcLog;     // nullptr: nothing logged
    } cases[] = {
        {-77, true, 30, nullptr},
        {81, true, 30, nullptr},
        {-78, true, 0, "illegal"},
        {82, true, 0, "illegal"},
        {-2147483647 - 1, true, 0, "illegal"},
        {5, false, 0, nullptr},  // legal, not loaded
        {0, false, 0, nullptr},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.iID);
        GfxWrapGuard kGuard;
        RecordingGfxWrap& kGfx = *kGuard.pkGfx;
        // Only the loaded cases get a 30 x 20 size. The legal but unloaded IDs 5 and 0 must answer
        // 0 without logging.
        if (c.bLoaded)
            kGfx.SetImageSize(c.iID, 30, 20);
        testing::internal::CaptureStdout();
        const unsigned int uiWidth = kGfx.GetImgWidth(c.iID);
        const unsigned int uiHeight = kGfx.GetImgHeight(c.iID);
        // Both size queries and the blit pass through the range check, so an illegal ID logs three
        // lines, in this order.
        kGfx.BlitImgExt(c.iID, 0, 0, 1, 1, 0, 0, 1, 1, 255, 0, 0.5f, 0.5f);
        const std::string kLog = testing::internal::GetCapturedStdout();
        EXPECT_EQ(c.uiWidth, uiWidth);
        EXPECT_EQ(c.uiWidth ? 20u : 0u, uiHeight);
        EXPECT_EQ(c.pcLog ? IllegalID("GetImgWidth", c.iID) + IllegalID("GetImgHeight", c.iID) +
                                IllegalID("BlitImgExt", c.iID)
                          : "",
                  kLog);
        // A blit reaches the implementation only when the width came back non-zero, which means a
        // legal, loaded ID.
        EXPECT_EQ(c.uiWidth ? 1u : 0u, kGfx.m_kBlits.size());
    }
}

// Image 3 already has a size, so only the loads into 2 and 4 run. The word "locked" in each record
// says the implementation ran while the wrapper's semaphore was held.
TEST(GfxWrapImages, LoadsRunUnderTheSemaphoreOnlyForImagesNotLoaded)
{
    GfxWrapGuard kGuard;
    RecordingGfxWrap& kGfx = *kGuard.pkGfx;
    kGfx.SetImageSize(3, 4, 4);
    unsigned int auiPixels[4] = {};
    kGfx.LoadImg(eC_String("a.png"), 2);
    kGfx.LoadImg(eC_String("b.png"), 3);
    // The memory form is recorded as "memory" followed by its ID.
    kGfx.LoadImg(auiPixels, 2, 2, CGUICommonEnums::IMAGE_TYPE_ARGB8888, 4);
    kGfx.LoadImg(auiPixels, 2, 2, CGUICommonEnums::IMAGE_TYPE_ARGB8888, 3);
    EXPECT_EQ((std::vector<std::string>{"a.png 2 locked", "memory 4 locked"}), kGfx.m_kLoads);
    // Given back afterwards.
    EXPECT_TRUE(kGfx.GetSemaphore().Enter(0));
    // Releases what the probe above took, so the semaphore is left as it was found.
    kGfx.GetSemaphore().Leave();
}

// The rendering offset is 10,20 and image 7 is 100 x 50. BlitImg at 3.5,4 lands at 13.5,24 at full
// size. A crop of 60 x 80 is cut to the image's 50 rows. A fractional crop keeps 60.7 x 40.2 on
// the destination but truncates the source to 60 x 40. Under factor 0.5, alpha 200 becomes 100 and
// alpha 255 becomes 127.
TEST(GfxWrapImages, FrontEndsPlaceTheImage)
{
    const struct
    {
        const char* pcName;
        float fAlphaFactor;  // of the object being drawn
        std::function<void(CGfxWrap&)> fnDraw;
        std::vector<std::string> kBlits;
    } cases[] = {
        {"whole image", 1.0f, [](CGfxWrap& g) { g.BlitImg(7, 3.5f, 4); },
         {"7 src 0,0 100x50 dst 13.5,24 100x50 alpha 255 angle 0 centre 0.5,0.5"}},
        {"cropped, not scaled", 0.5f, [](CGfxWrap& g) { g.BlitImgExt(7, 0, 0, 60, 80, false, 200); },
         {"7 src 0,0 60x50 dst 10,20 60x50 alpha 100 angle 0 centre 0.5,0.5"}},
        {"cropped to a fractional size", 0.5f, [](CGfxWrap& g) { g.BlitImgExt(7, 0, 0, 60.7f, 40.2f, false, 255); },
         {"7 src 0,0 60x40 dst 10,20 60.7x40.2 alpha 127 angle 0 centre 0.5,0.5"}},
        {"stretched, by rectangle", 0.5f,
         [](CGfxWrap& g) { g.BlitImgExt(7, CGUIRect(1, 2, 201, 102), true, 255); },
         {"7 src 0,0 100x50 dst 11,22 200x100 alpha 127 angle 0 centre 0.5,0.5"}},
        {"general blit keeps angle and centre", 0.5f,
         [](CGfxWrap& g) { g.BlitImgExt(7, 5, 6, 7, 8, 1, 2, 3, 4, 255, 90, 0.25f, 1); },
         {"7 src 5,6 7x8 dst 11,22 3x4 alpha 127 angle 90 centre 0.25,1"}},
        {"no image", 0.5f, [](CGfxWrap& g) { g.BlitImgExt(0, 0, 0, 60, 80, true, 255); }, {}},
        {"not loaded", 0.5f, [](CGfxWrap& g) { g.BlitImg(8, 0, 0); }, {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pcName);
        GfxWrapGuard kGuard;
        RecordingGfxWrap& kGfx = *kGuard.pkGfx;
        // Image 7 is loaded in every case and image 8 never is, which is what the "not loaded"
        // case relies on.
        kGfx.SetImageSize(7, 100, 50);
        kGfx.SetGlobalAlphaFactor(c.fAlphaFactor);
        kGfx.SetRenderingOffset(10, 20);
        c.fnDraw(kGfx);
        EXPECT_EQ(c.kBlits, kGfx.m_kBlits);
    }
}

// Nine pieces: a 30 x 30 image with borders of 10 into 100 x 40. The corners stay 10 x 10, the
// centre column stretches to 100 - 10 - 10 = 80, and the middle row to 40 - 20 = 20. When left and
// right borders add up to 50, past the image's 30, the left keeps 25 and the right gets the 5 left
// over, placed at 100 - 5 = 95.
TEST(GfxWrapImages, NinePatch)
{
    const struct
    {
        const char* pcName;
        unsigned int uiWidth, uiHeight;  // image
        // A 100 x 30 image into 80 x 60 is wider than the rectangle, so each row is one blit of
        // the full width squeezed to 80. The middle row takes 30 - 10 - 5 = 15 source rows onto 60
        // - 10 - 5 = 45.
        CGUIRect kRect;
        CGUINinePatch kBorders;          // top, bottom, left, right
        std::vector<std::string> kBlits; // row by row, each left, right, centre
    } cases[] = {
        {"nine pieces", 30, 30, CGUIRect(0, 0, 100, 40), CGUINinePatch(10, 10, 10, 10),
         {"1 src 0,0 10x10 dst 0,0 10x10 alpha 255 angle 0 centre 0.5,0.5",
          "1 src 20,0 10x10 dst 90,0 10x10 alpha 255 angle 0 centre 0.5,0.5",
          "1 src 10,0 10x10 dst 10,0 80x10 alpha 255 angle 0 centre 0.5,0.5",
          "1 src 0,10 10x10 dst 0,10 10x20 alpha 255 angle 0 centre 0.5,0.5",
          "1 src 20,10 10x10 dst 90,10 10x20 alpha 255 angle 0 centre 0.5,0.5",
          "1 src 10,10 10x10 dst 10,10 80x20 alpha 255 angle 0 centre 0.5,0.5",
          "1 src 0,20 10x10 dst 0,30 10x10 alpha 255 angle 0 centre 0.5,0.5",
          "1 src 20,20 10x10 dst 90,30 10x10 alpha 255 angle 0 centre 0.5,0.5",
          "1 src 10,20 10x10 dst 10,30 80x10 alpha 255 angle 0 centre 0.5,0.5"}},
        {"image larger than the rectangle is shrunk whole", 30, 30, CGUIRect(5, 5, 25, 25),
         CGUINinePatch(10, 10, 10, 10), {"1 src 0,0 30x30 dst 5,5 20x20 alpha 255 angle 0 centre 0.5,0.5"}},
        {"no borders: one stretched centre", 30, 30, CGUIRect(0, 0, 100, 40), CGUINinePatch(),
         {"1 src 0,0 30x30 dst 0,0 100x40 alpha 255 angle 0 centre 0.5,0.5"}},
        {"borders wider than the image: left 25, right 5, no centre", 30, 10, CGUIRect(0, 0, 100, 10),
         CGUINinePatch(0, 0, 25, 25),
         {"1 src 0,0 25x10 dst 0,0 25x10 alpha 255 angle 0 centre 0.5,0.5",
          "1 src 25,0 5x10 dst 95,0 5x10 alpha 255 angle 0 centre 0.5,0.5"}},
        {"wide enough: only rows", 100, 30, CGUIRect(0, 0, 80, 60), CGUINinePatch(10, 5, 10, 10),
         {"1 src 0,0 100x10 dst 0,0 80x10 alpha 255 angle 0 centre 0.5,0.5",
          "1 src 0,10 100x15 dst 0,10 80x45 alpha 255 angle 0 centre 0.5,0.5",
          "1 src 0,25 100x5 dst 0,55 80x5 alpha 255 angle 0 centre 0.5,0.5"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pcName);
        GfxWrapGuard kGuard;
        RecordingGfxWrap& kGfx = *kGuard.pkGfx;
        kGfx.SetImageSize(1, c.uiWidth, c.uiHeight);
        kGfx.BlitImgNinePatch(1, c.kRect, c.kBorders, 255);
        EXPECT_EQ(c.kBlits, kGfx.m_kBlits);
    }
}

// For ID 200 only the two size queries log. Both answer 0, so no piece is blitted and no blit line
// follows.
TEST(GfxWrapImages, NinePatchOfAnIllegalImageIsLoggedPerQuery)
{
    GfxWrapGuard kGuard;
    testing::internal::CaptureStdout();
    kGuard.pkGfx->BlitImgNinePatch(200, CGUIRect(0, 0, 100, 40), CGUINinePatch(10, 10, 10, 10), 255);
    EXPECT_EQ(IllegalID("GetImgWidth", 200) + IllegalID("GetImgHeight", 200), testing::internal::GetCapturedStdout());
    EXPECT_TRUE(kGuard.pkGfx->m_kBlits.empty());
}

// LoadGlyphData copies width times height bytes (3 x 2 = 6 here) into memory of its own. Changing
// the caller's array afterwards therefore leaves the copy as it was.
TEST(GfxWrapImages, GlyphDataIsCopiedAndOwnedByMemoryType)
{
    GfxWrapGuard kGuard;
    unsigned char aubGlyph[6] = {1, 2, 3, 4, 5, 6};
    CGUIImageData kData;
    EXPECT_EQ(CGUICommonEnums::IMAGE_TYPE_RGBA8888, kData.GetImageType());
    kGuard.pkGfx->LoadGlyphData(&kData, 3, 2, aubGlyph);
    ASSERT_NE(nullptr, kData.GetData());
    EXPECT_NE(aubGlyph, kData.GetData());
    // Written after the load, to show the copy does not follow its source.
    aubGlyph[0] = 9;
    EXPECT_EQ(std::vector<unsigned char>({1, 2, 3, 4, 5, 6}),
              std::vector<unsigned char>(kData.GetData(), kData.GetData() + 6));

    // Memory type 1: the data stays the caller's and outlives the object.
    unsigned char* pubShared = new unsigned char[4]{7, 7, 7, 7};
    {
        CGUIImageData kBorrowed;
        kBorrowed.SetMemoryType(CGUIImageData::MEMORY_BORROWED);
        kBorrowed.SetData(pubShared);
    }
    // The borrowing object is gone, yet the array is still readable.
    EXPECT_EQ(7, pubShared[3]);
    // Borrowed memory is freed by the test, its owner.
    delete[] pubShared;

    // A size without data is refused.
    CGUIImageData kEmpty;
    testing::internal::CaptureStdout();
    // A null source with a non-zero size is logged and leaves the object without data.
    kGuard.pkGfx->LoadGlyphData(&kEmpty, 3, 2, nullptr);
    EXPECT_EQ("ERROR: CGfxWrap::LoadGlyphData: no glyph data of 3 x 2 bytes.\n",
              testing::internal::GetCapturedStdout());
    EXPECT_EQ(nullptr, kEmpty.GetData());
}

// The reader and writer are scoped objects, and ReadFromStream and WriteToStream take no stream
// argument. The expected values show that each call works on the one alive in its scope.
TEST(GfxWrapImages, NinePatchBordersStreamInTheirOrder)
{
    const std::vector<MemoryStreamEntry> kStream = {{"NinePatchBorders", "", true}, {"Top", "1", false},
                                                    {"Bottom", "2", false},         {"Left", "3", false},
                                                    {"Right", "4", false},          {"/NinePatchBorders", "", true}};
    CGUINinePatch kRead;
    {
        MemoryStreamReader kReader(kStream);
        kRead.ReadFromStream();
        // Nothing remaining means the closing tag was consumed as well.
        EXPECT_EQ(0u, kReader.GetRemaining());
    }
    EXPECT_EQ(1u, kRead.GetTop());
    EXPECT_EQ(2u, kRead.GetBottom());
    EXPECT_EQ(3u, kRead.GetLeft());
    EXPECT_EQ(4u, kRead.GetRight());

    MemoryStreamWriter kWriter;
    kRead.WriteToStream(false);
    // The entries must match first in count, then in tag and text one by one, in the order Top,
    // Bottom, Left, Right.
    ASSERT_EQ(kStream.size(), kWriter.GetEntries().size());
    for (size_t i = 0; i < kStream.size(); ++i)
    {
        EXPECT_EQ(kStream[i].kTag, kWriter.GetEntries()[i].kTag);
        EXPECT_EQ(kStream[i].kText, kWriter.GetEntries()[i].kText);
    }
}
