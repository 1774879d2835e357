/*
 * Tests how a screen wraps a run-length RGB32 image block, built in memory, as a bitmap. MakeBlock
 * lays out a small block on the heap. Each test hands that block to the screen's
 * CreateBoundedBitmap or to a wrapper constructor, then checks the size, clip, alpha and colour
 * conversions the result reports. It also checks whether Release freed the block, which depends on
 * the flags argument. A refused block must stay with the caller, and drawing into a wrapper must
 * leave both the block and the source bitmap unchanged.
 */
#include "tests/support/TestBitmap.h"

#include "platform/host/HostKernel.h"
#include "comps/eC/code/eC_Memory.h"
#include "comps/eC/code/eDBG_PerfCounter.h"
#include "rudo/rUDO_BitmapRGB32RLE16.h"
#include "rudo/rUDO_BitmapRGB32RLE8.h"
#include "rudo/rUDO_DebugFont.h"
#include "rudo/rUDO_Screen.h"
#include "tests/support/LogLines.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace
{
// Writes uiValue into four bytes, lowest byte first: 0x80445566 becomes 66 55 44 80.
void PutLE32(unsigned char* pubAt, uint32_t uiValue)
{
    for (int i = 0; i < 4; ++i)
        pubAt[i] = static_cast<unsigned char>(uiValue >> (8 * i));
}

// A run-length image block on the heap, exactly as long as its bytes, so that a read
// past its end is caught: header, a two-entry palette and a stream of one run.
unsigned char* MakeBlock(size_t uiSize, unsigned char ubCodeBits, unsigned char ubOpaque, uint32_t uiWidth,
                         uint32_t uiHeight)
{
    std::vector<unsigned char> vBlock(48, 0);
    std::memcpy(&vBlock[0], "rUDO_RLE", 8);
    vBlock[8] = ubCodeBits;
    vBlock[10] = ubOpaque;
    vBlock[12] = vBlock[13] = vBlock[14] = vBlock[15] = 8;
    PutLE32(&vBlock[16], uiWidth);
    PutLE32(&vBlock[20], uiHeight);
    PutLE32(&vBlock[36], 48);
    PutLE32(&vBlock[40], 0xFF112233);
    PutLE32(&vBlock[44], 0x80445566);
    // Grows the layout to 52 bytes; byte 48 onward is the run stream after the palette words at 40
    // and 44.
    vBlock.resize(52, 0);
    // Only the low 8 bits of the product are kept: 6 by 3 gives 18, and 0xFFFFFFFF times
    // 0xFFFFFFFF wraps to 1.
    vBlock[48] = static_cast<unsigned char>(uiWidth * uiHeight); // one run of entry 0, then the end
    // Only the smaller of uiSize and 52 bytes is copied, so a 23-byte block holds the tag, flags,
    // width and only three bytes of the height. The caller frees the result with eC_Free unless a
    // bitmap takes it over.
    unsigned char* pubBlock = static_cast<unsigned char*>(eC_Malloc(uiSize));
    if (pubBlock != nullptr)
        std::memcpy(pubBlock, vBlock.data(), uiSize < vBlock.size() ? uiSize : vBlock.size());
    return pubBlock;
}

// Equals the full length MakeBlock lays out, so a block of this size holds every header, palette
// and stream byte.
const size_t kBlockBytes = 52;

class RunLengthImages : public ScreenFixture<rUDO_BITMAP_ARGB32, 8, 8>
{
};
}

TEST_F(RunLengthImages, WrapTheBlockWithTheHeadersSizeAndTheArgumentsClip)
{
    struct Case
    {
        unsigned int uiType;
        unsigned char ubCodeBits, ubOpaque;
        unsigned int uiArgWidth, uiArgHeight;
        bool bAlpha;
    };
    // Every block says 6 by 3, while the argument sizes are smaller or larger than that. The
    // checks below therefore show that the reported size follows the header and the clip follows
    // the arguments. Alpha is expected only where the opaque byte is zero.
    const Case akCases[] = {
        {rUDO_BITMAP_RGB32RLE8, 8, 0, 6, 3, true},
        {rUDO_BITMAP_RGB32RLE16, 16, 1, 6, 3, false},
        {rUDO_BITMAP_RGB32RLE8, 8, 0x7F, 10, 2, false}, // any non-zero flag means opaque
        {rUDO_BITMAP_RGB32RLE16, 16, 0, 2, 9, true},
    };
    for (const Case& c : akCases)
    {
        unsigned char* pubBlock = MakeBlock(kBlockBytes, c.ubCodeBits, c.ubOpaque, 6, 3);
        ASSERT_NE(nullptr, pubBlock);
        std::vector<unsigned char> vBefore(pubBlock, pubBlock + kBlockBytes);
        rUDO_Bitmap* pkBitmap =
            m_pkScreen->CreateBoundedBitmap(c.uiType, c.uiArgWidth, c.uiArgHeight, 2, pubBlock, kBlockBytes);
        ASSERT_NE(nullptr, pkBitmap) << c.uiType;
        EXPECT_EQ(c.uiType, pkBitmap->GetType());
        EXPECT_EQ(6u, pkBitmap->GetWidth());
        EXPECT_EQ(3u, pkBitmap->GetHeight());
        // 24 is 6 pixels of four bytes each, so the pitch follows the header width, not
        // uiArgWidth.
        EXPECT_EQ(24u, pkBitmap->GetPitch());
        // Arguments of 10 by 2 give a clip corner of (9, 1), even though the image is 6 by 3.
        EXPECT_EQ(int(c.uiArgWidth) - 1, pkBitmap->GetClipX2());
        EXPECT_EQ(int(c.uiArgHeight) - 1, pkBitmap->GetClipY2());
        EXPECT_EQ(kBlockBytes, static_cast<rUDO_BitmapRLE*>(pkBitmap)->GetBlockSize());
        EXPECT_EQ(c.bAlpha, pkBitmap->HasAlpha()) << int(c.ubOpaque);
        EXPECT_EQ(m_pkScreen, pkBitmap->GetScreen());

        // Lock hands back the caller's own block, not a copy.
        EXPECT_EQ(pubBlock, pkBitmap->Lock());
        EXPECT_TRUE(pkBitmap->IsLocked());
        pkBitmap->Unlock(0, 0, 0, 0);
        EXPECT_FALSE(pkBitmap->IsLocked());

        // Colour words are RGB32's.
        EXPECT_EQ(0x00102030u, pkBitmap->ColorFromRGB(0x10, 0x20, 0x30));
        // The alpha argument is dropped, because the colour words carry no alpha.
        EXPECT_EQ(0x00102030u, pkBitmap->ColorFromARGB(0x80, 0x10, 0x20, 0x30));
        unsigned char ubR = 0, ubG = 0, ubB = 0;
        // The top byte 0xAB is ignored; only the lower three bytes are split into red, green and
        // blue.
        EXPECT_TRUE(pkBitmap->ColorToRGB(0xAB102030, ubR, ubG, ubB));
        EXPECT_EQ(0x102030, ubR * 0x10000 + ubG * 0x100 + ubB);

        pkBitmap->Release();
        // Release must leave every byte of the block as it was given.
        EXPECT_EQ(vBefore, std::vector<unsigned char>(pubBlock, pubBlock + kBlockBytes));
        EXPECT_TRUE(HostHeap_Owns(pubBlock)); // flags 2: the caller's
        eC_Free(pubBlock);
    }
}

TEST_F(RunLengthImages, AnOwnedBlockGoesWithTheBitmap)
{
    unsigned char* pubBlock = MakeBlock(kBlockBytes, 8, 1, 6, 3);
    rUDO_Bitmap* pkBitmap = m_pkScreen->CreateBoundedBitmap(rUDO_BITMAP_RGB32RLE8, 6, 3, 0, pubBlock, kBlockBytes);
    ASSERT_NE(nullptr, pkBitmap);
    pkBitmap->Release();
    // With flags 0 the bitmap took the block, so Release freed it, and the test must not free it
    // again.
    EXPECT_FALSE(HostHeap_Owns(pubBlock));
}

TEST_F(RunLengthImages, NothingIsReadBeyondTheBlockItWasGiven)
{
    // The screen refuses what cannot be read within the block, and the caller keeps it.
    struct Case
    {
        size_t uiSize;
        uint32_t uiWidth, uiHeight;
    };
    // Each entry gives the size passed to the screen and the width and height written into the
    // header.
    const Case akRefused[] = {
        {23, 6, 3},         // too short for the size words
        {0, 6, 3},          // no size given
        {kBlockBytes, 0, 3},
        {kBlockBytes, 6, 16385},
        {kBlockBytes, 0xFFFFFFFF, 0xFFFFFFFF},
    };
    for (const Case& c : akRefused)
    {
        // A zero size still gets a full block, so the passed size is the only thing that differs.
        unsigned char* pubBlock = MakeBlock(c.uiSize != 0 ? c.uiSize : kBlockBytes, 8, 0, c.uiWidth, c.uiHeight);
        EXPECT_EQ(nullptr, m_pkScreen->CreateBoundedBitmap(rUDO_BITMAP_RGB32RLE8, 6, 3, 0, pubBlock, c.uiSize))
            << c.uiSize << " " << c.uiWidth;
        // Even with flags 0, a refused block stays allocated, and the test frees it.
        EXPECT_TRUE(HostHeap_Owns(pubBlock));
        eC_Free(pubBlock);
    }
    // The plain factory knows no block size, so it wraps no run-length image.
    unsigned char* pubBlock = MakeBlock(kBlockBytes, 16, 0, 6, 3);
    EXPECT_EQ(nullptr, m_pkScreen->CreateBitmap(rUDO_BITMAP_RGB32RLE16, 6, 3, 2, pubBlock));
    EXPECT_EQ(nullptr, m_pkScreen->CreateBoundedBitmap(rUDO_BITMAP_RGB32RLE16, 6, 3, 2, nullptr, kBlockBytes));
    eC_Free(pubBlock);

    // Built directly over a block too short for its header, a wrapper keeps the size of
    // its arguments and reports no alpha, reading none of it.
    for (size_t uiSize : {size_t(10), size_t(23)})
    {
        unsigned char* pubShort = MakeBlock(uiSize, 8, 0, 6, 3);
        rUDO_BitmapRGB32RLE8 kWrapper(m_pkScreen, 4, 5, 2, pubShort, uiSize);
        EXPECT_EQ(4u, kWrapper.GetWidth());
        EXPECT_EQ(5u, kWrapper.GetHeight());
        // 16 is 4 pixels of four bytes, taken from the constructor arguments.
        EXPECT_EQ(16u, kWrapper.GetPitch());
        EXPECT_FALSE(kWrapper.HasAlpha());
        EXPECT_EQ(pubShort, kWrapper.Lock());
        eC_Free(pubShort);
    }
    // With a null block the wrapper records a block size of 0, whatever size it was given.
    rUDO_BitmapRGB32RLE16 kNull(m_pkScreen, 4, 5, 0, nullptr, kBlockBytes);
    EXPECT_EQ(0u, kNull.GetBlockSize());
    EXPECT_FALSE(kNull.HasAlpha());
    EXPECT_EQ(nullptr, kNull.Lock());
}

TEST_F(RunLengthImages, DrawingIntoAWrapperChangesNothing)
{
    unsigned char* pubBlock = MakeBlock(kBlockBytes, 8, 0, 6, 3);
    rUDO_Bitmap* pkBitmap = m_pkScreen->CreateBoundedBitmap(rUDO_BITMAP_RGB32RLE8, 6, 3, 0, pubBlock, kBlockBytes);
    ASSERT_NE(nullptr, pkBitmap);
    // The snapshot is compared at the end, after every drawing call.
    std::vector<unsigned char> vBefore(pubBlock, pubBlock + kBlockBytes);
    rUDO_Bitmap* pkSource = m_pkScreen->CreateBitmap(rUDO_BITMAP_ARGB32, 6, 3, 0, nullptr);
    ASSERT_NE(nullptr, pkSource);
    pkSource->Clear(0xFFFFFFFF);

    DebugFontGlyph_t akGlyphs[DEBUGFONT_GLYPHS] = {};
    akGlyphs['A'] = {1, 0};
    const unsigned char aubGlyph[8] = {1, 1, 1, 1, 1, 1, 1, 1};
    ASSERT_TRUE(DebugFont_Load(akGlyphs, aubGlyph, sizeof aubGlyph));
    {
        eDBG_PerfCounter kClears("clear", 0);
        // The global counter is set only around this one clear and reset before kClears goes out
        // of scope.
        g_kPerf_BitmapClear = &kClears;
        pkBitmap->Clear(0xFFFFFFFF);
        g_kPerf_BitmapClear = nullptr;
        EXPECT_EQ(1u, kClears.GetSamples()); // timed as every clear
    }
    // Scaled and turned blits into it draw nothing either, and say nothing.
    LogLines kLog;
    // Each call runs once clipped and once with rUDO_NOCLIP.
    for (unsigned int uiFlags : {0u, rUDO_NOCLIP})
    {
        pkBitmap->Blit(pkSource, 6, 3, 0, 0, 0, 0, uiFlags, 255, 0);
        pkBitmap->BlitAlpha(pkSource, pkSource, 6, 3, 0, 0, 0, 0, uiFlags, 255);
        pkBitmap->BlitColor(pkSource, 6, 3, 0, 0, 0, 0, 0xFFFFFFFF, uiFlags, 255);
        pkBitmap->FillRect(6, 3, 0, 0, 0xFFFFFFFF, uiFlags);
        pkBitmap->StretchBlit(pkSource, 6, 3, 0, 0, 3, 2, 0, 0, uiFlags, 255, 0);
        pkBitmap->StretchBlitAlpha(pkSource, pkSource, 6, 3, 0, 0, 3, 2, 0, 0, uiFlags, 255);
        pkBitmap->StretchBlitColor(pkSource, 6, 3, 0, 0, 3, 2, 0, 0, 0xFFFFFFFF, uiFlags, 255);
        pkBitmap->RotBlit(pkSource, 6, 3, 0, 0, 3, 1, 0.5f, uiFlags, 1, 1, 0.5f, 0.5f, 255, 0);
        pkBitmap->RotBlitAlpha(pkSource, pkSource, 6, 3, 0, 0, 3, 1, 0.5f, uiFlags, 1, 1, 0.5f, 0.5f, 255);
    }
    // kLog must have gathered no lines from the calls in the loop.
    EXPECT_EQ(std::vector<std::string>{}, kLog.m_vLines);
    pkBitmap->DrawLine(rUDO_Vector2(0, 0), rUDO_Vector2(5, 2), 0xFFFFFFFF, 0, 1.0f, 1.0f);
    // Even with 'A' loaded, the wrapper draws nothing and the call returns 0.
    EXPECT_EQ(0u, pkBitmap->DebugFontChar('A', 0, 0, 0xFFFFFFFF));
    pkBitmap->DebugText("AAA", 0, 0, 0xFFFFFF);
    DebugFont_Shutdown();

    EXPECT_EQ(vBefore, std::vector<unsigned char>(pubBlock, pubBlock + kBlockBytes));
    const uint32_t* puiSource = static_cast<const uint32_t*>(pkSource->GetPixels());
    // 18 is 6 by 3 pixels; every blit read the source, and it must still be all white.
    for (unsigned int i = 0; i < 18; ++i)
        EXPECT_EQ(0xFFFFFFFFu, puiSource[i]) << i;
    pkSource->Release();
    pkBitmap->Release();
}
