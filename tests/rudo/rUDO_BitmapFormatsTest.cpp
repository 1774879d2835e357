/*
 * Tests the library's five pixel formats (RGB32, ARGB32, A8, RGB565, ARGB4444) on creation, pixel
 * ownership, clearing, the alpha flag, colour conversion, debug glyphs, screens and blits. Each
 * test walks the akFormats table or indexes it by position, so entries 0 to 4 must stay in their
 * order. A format's entry supplies its type and bytes per pixel, a maker that builds the class
 * directly with an optional wider pitch, and a measurer of the heap the class allocates.
 * CounterGuard and GlyphFont set up global library state for one scope and undo it when destroyed.
 */
#include "tests/support/PixelReference.h"
#include "tests/support/TestBitmap.h"

#include "platform/host/HostKernel.h"
#include "comps/eC/code/eC_Memory.h"
#include "comps/eC/code/eDBG_PerfCounter.h"
#include "rudo/rUDO_BitmapA8.h"
#include "rudo/rUDO_BitmapARGB32.h"
#include "rudo/rUDO_BitmapARGB4444.h"
#include "rudo/rUDO_BitmapRGB32.h"
#include "rudo/rUDO_BitmapRGB565.h"
#include "rudo/rUDO_DebugFont.h"
#include "rudo/rUDO_RenderState.h"
#include "rudo/rUDO_Screen.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace
{
// A format's class whose pitch the test may widen afterwards, as a creator that hands in
// its own memory may.
template <class Bitmap>
class Pitched : public Bitmap
{
public:
    using Bitmap::Bitmap;
    // Overwrites the pitch the constructor derived from the width, so rows may have padding bytes
    // the bitmap never treats as pixels.
    void SetPitch(unsigned int uiPitch) { this->m_uiPitch = uiPitch; }
};

// One pixel format's entry in akFormats.
struct Format_t
{
    const char* pcName;
    // The library's rUDO_BITMAP_ constant for the format, as passed to CreateBitmap and returned
    // by GetType.
    unsigned int uiType;
    unsigned int uiBytes;
    // What HasAlpha answers right after construction.
    bool bAlphaFlag;
    // Builds the class itself rather than going through the screen; a pitch of 0 keeps the
    // constructor's width × bytes.
    rUDO_Bitmap* (*pfnMake)(rUDO_Screen*, unsigned int, unsigned int, unsigned char, void*, unsigned int uiPitch);
    size_t (*pfnAllocatedBytes)(rUDO_Screen*, unsigned int, unsigned int);
};

// Constructing the class directly lets a test pass flags with null pixels, which the screen's
// CreateBitmap refuses. The caller owns the result and frees it through Release.
template <class Bitmap>
rUDO_Bitmap* Make(rUDO_Screen* pkScreen, unsigned int uiWidth, unsigned int uiHeight, unsigned char ubFlags,
                  void* pPixels, unsigned int uiPitch)
{
    auto* pkBitmap = new Pitched<Bitmap>(pkScreen, uiWidth, uiHeight, ubFlags, pPixels);
    if (uiPitch != 0)
        pkBitmap->SetPitch(uiPitch);
    return pkBitmap;
}

// The heap bytes a bitmap of the class takes for its pixels when the library allocates them.
template <class Bitmap>
size_t AllocatedBytes(rUDO_Screen* pkScreen, unsigned int uiWidth, unsigned int uiHeight)
{
    // kBitmap is still alive when the return expression is evaluated, so its pixel block is
    // counted before its destructor frees it.
    size_t uiBefore = eC_GetUsedMemory();
    Bitmap kBitmap(pkScreen, uiWidth, uiHeight, 0, nullptr);
    return eC_GetUsedMemory() - uiBefore;
}

// The name is stringized for messages and pasted into both the type constant and the class name,
// so each entry's type, class and label always agree.
#define FORMAT(name, bytes, alpha) \
    {#name, rUDO_BITMAP_##name, bytes, alpha, &Make<rUDO_Bitmap##name>, &AllocatedBytes<rUDO_Bitmap##name>}
// Position matters: 0 RGB32, 1 ARGB32, 2 A8, 3 RGB565, 4 ARGB4444, as the cases in the tests below
// index it.
const Format_t akFormats[] = {
    FORMAT(RGB32, 4, false), FORMAT(ARGB32, 4, true), FORMAT(A8, 1, false),
    FORMAT(RGB565, 2, false), FORMAT(ARGB4444, 2, true),
};
#undef FORMAT

struct BitmapDeleter
{
    // Bitmaps are given back through Release, never delete, so BitmapPtr ends their life the
    // library's way.
    void operator()(rUDO_Bitmap* pkBitmap) const { pkBitmap->Release(); }
};
typedef std::unique_ptr<rUDO_Bitmap, BitmapDeleter> BitmapPtr;

// A library object and an A8 screen to own bitmaps.
class Formats : public ScreenFixture<rUDO_BITMAP_A8, 4, 4>
{
};

// Installs a counter as one of the library's global counters for one scope.
class CounterGuard
{
public:
    // Holds a reference to the global pointer itself, so the library sees the guard's counter
    // until the guard is destroyed.
    CounterGuard(eDBG_PerfCounter*& rpkGlobal, const char* pcName) : m_rpkGlobal(rpkGlobal), m_kCounter(pcName, 0)
    {
        m_rpkGlobal = &m_kCounter;
    }
    // Leaves the global null rather than restoring an earlier counter, so later code sees no
    // counter installed.
    ~CounterGuard() { m_rpkGlobal = nullptr; }
    unsigned int Samples() const { return m_kCounter.GetSamples(); }

private:
    eDBG_PerfCounter*& m_rpkGlobal;
    // Lives inside the guard, so the pointer installed in the global is valid only for the guard's
    // lifetime.
    eDBG_PerfCounter m_kCounter;
};

// A debug font whose 'A' is 2 × 8 pixels with holes, for one scope.
class GlyphFont
{
public:
    // Every other glyph entry stays zero, which is why drawing 'B' stores nothing and returns 0.
    GlyphFont()
    {
        DebugFontGlyph_t akGlyphs[DEBUGFONT_GLYPHS] = {};
        akGlyphs['A'] = {2, 0};
        // The 16 bytes are eight rows of two. Bytes 0, 3, 6, 9, 12 and 15 are the holes, so row 0
        // is (hole, set) and row 1 is (set, hole).
        for (unsigned int i = 0; i < 16; ++i)
            m_aubData[i] = (i % 3 == 0) ? 0 : 1;
        // The result is kept so a test can stop before drawing with a font that did not load.
        m_bLoaded = DebugFont_Load(akGlyphs, m_aubData, sizeof m_aubData);
    }
    // Unloads the font so it does not carry over into later tests.
    ~GlyphFont() { DebugFont_Shutdown(); }
    bool Loaded() const { return m_bLoaded; }
    // The same row-of-two layout as the loaded data. For example, (1, 1) reads byte 3, a hole.
    bool Set(unsigned int x, unsigned int y) const { return m_aubData[y * 2 + x] != 0; }

private:
    unsigned char m_aubData[16];
    bool m_bLoaded;
};

// Copies one pixel's 1, 2 or 4 bytes into the low bytes of a zeroed word; memcpy avoids an
// unaligned read. The tests take a pixel's first byte as its lowest.
uint32_t Load(const unsigned char* pubPixel, unsigned int uiBytes)
{
    uint32_t uiValue = 0;
    std::memcpy(&uiValue, pubPixel, uiBytes);
    return uiValue;
}
}

TEST_F(Formats, TheScreenMakesEveryFormatWithItsPitchOverLibraryMemory)
{
    for (const Format_t& f : akFormats)
    {
        // Flags 0 with null memory: the library allocates the pixels itself.
        BitmapPtr pkBitmap(m_pkScreen->CreateBitmap(f.uiType, 5, 3, 0, nullptr));
        ASSERT_NE(nullptr, pkBitmap) << f.pcName;
        EXPECT_EQ(f.uiType, pkBitmap->GetType()) << f.pcName;
        // Without padding the pitch is width × bytes, for example 10 for RGB565 at width 5.
        EXPECT_EQ(5u * f.uiBytes, pkBitmap->GetPitch()) << f.pcName;
        EXPECT_EQ(5u, pkBitmap->GetWidth()) << f.pcName;
        EXPECT_EQ(3u, pkBitmap->GetHeight()) << f.pcName;
        EXPECT_EQ(m_pkScreen, pkBitmap->GetScreen()) << f.pcName;
        EXPECT_EQ(0u, pkBitmap->GetCreationFlags()) << f.pcName;
        // The default clip ends at the last column and row inclusive: width 5 gives x2 = 4, height
        // 3 gives y2 = 2.
        EXPECT_EQ(4, pkBitmap->GetClipX2()) << f.pcName;
        EXPECT_EQ(2, pkBitmap->GetClipY2()) << f.pcName;
        EXPECT_FALSE(pkBitmap->IsLocked()) << f.pcName;
        EXPECT_EQ(f.bAlphaFlag, pkBitmap->HasAlpha()) << f.pcName;

        // Lock hands back the pixel pointer itself and marks the bitmap locked; Unlock with any
        // rectangle clears the mark.
        EXPECT_EQ(pkBitmap->GetPixels(), pkBitmap->Lock()) << f.pcName;
        EXPECT_TRUE(pkBitmap->IsLocked()) << f.pcName;
        pkBitmap->Unlock(1, 1, 2, 2);
        EXPECT_FALSE(pkBitmap->IsLocked()) << f.pcName;

        // The library allocates exactly width × height × bytes per pixel for it.
        EXPECT_EQ(7u * 3u * f.uiBytes + HOST_HEAP_BLOCK_OVERHEAD, f.pfnAllocatedBytes(m_pkScreen, 7, 3)) << f.pcName;
    }
}

TEST_F(Formats, CreationFlagsDecideWhoFreesThePixelMemory)
{
    for (const Format_t& f : akFormats)
    {
        // Flags 0 give the memory to the bitmap; 1 and 2 leave it with the caller.
        for (unsigned char ubFlags : {0, 1, 2})
        {
            // Exactly width × height × bytes, the size the bitmap reads with its default pitch.
            void* pMemory = eC_Malloc(6 * 2 * f.uiBytes);
            ASSERT_NE(nullptr, pMemory);
            BitmapPtr pkBitmap(m_pkScreen->CreateBitmap(f.uiType, 6, 2, ubFlags, pMemory));
            ASSERT_NE(nullptr, pkBitmap) << f.pcName;
            EXPECT_EQ(pMemory, pkBitmap->GetPixels()) << f.pcName;
            EXPECT_EQ(6u * f.uiBytes, pkBitmap->GetPitch()) << f.pcName;
            EXPECT_EQ(ubFlags, pkBitmap->GetCreationFlags()) << f.pcName;
            // Releasing first lets HostHeap_Owns report whether the bitmap freed the block.
            pkBitmap.reset();
            // Flags 0: given memory is the bitmap's and goes with it; other flags: the caller's.
            EXPECT_EQ(ubFlags != 0, HostHeap_Owns(pMemory)) << f.pcName << " " << int(ubFlags);
            // Only memory the bitmap left behind is freed here, so no block is freed twice or
            // leaked.
            if (ubFlags != 0)
                eC_Free(pMemory);
        }

        // With other flags and no memory the library allocates nothing: the creator is to
        // set the pixels, and the screen refuses such a bitmap.
        size_t uiUsed = eC_GetUsedMemory();
        // Built directly with flags 2 and no memory, a state the screen's CreateBitmap will not
        // produce.
        BitmapPtr pkBare(f.pfnMake(m_pkScreen, 6, 2, 2, nullptr, 0));
        EXPECT_EQ(nullptr, pkBare->GetPixels()) << f.pcName;
        EXPECT_EQ(6u * f.uiBytes, pkBare->GetPitch()) << f.pcName;
        // Clear is called on a bitmap whose pixel pointer is null; the checks that follow only
        // compare the heap before and after.
        pkBare->Clear(0xFFFFFFFF);
        pkBare.reset();
        EXPECT_EQ(uiUsed, eC_GetUsedMemory()) << f.pcName;
        // The screen returns null for nonzero flags with no memory.
        EXPECT_EQ(nullptr, m_pkScreen->CreateBitmap(f.uiType, 6, 2, 1, nullptr)) << f.pcName;
    }
}

TEST_F(Formats, ClearWritesEveryPixelOfEveryRowAndNothingElse)
{
    struct Case
    {
        // The case table picks formats by their position in akFormats.
        unsigned int uiFormat; // index into akFormats
        unsigned int uiWidth, uiHeight, uiPitch;
        uint32_t uiColor;
    };
    // A pitch of 0 means width × bytes with no padding.
    const Case akCases[] = {
        {3, 3, 2, 0, 0xABCD1234},  // RGB565: 12 bytes of 0x1234
        {4, 5, 1, 0, 0x0000F0E1},  // ARGB4444: 10 bytes
        {1, 3, 3, 16, 0x80FF4020}, // ARGB32 with 4 bytes after each row
        {0, 2, 2, 12, 0xFF102030}, // RGB32: the top byte is written as given
        {3, 3, 3, 10, 0x0000F81F}, // RGB565 with 4 bytes after each row: the pitch is kept
        {4, 1, 4, 6, 0x00001234},
        {2, 5, 3, 7, 0x000001C8},  // A8: the low byte
    };
    // Each non-A8 clear must add exactly one sample to the installed counter.
    CounterGuard kCounter(g_kPerf_BitmapClear, "clear");
    unsigned int uiClears = 0;
    for (const Case& c : akCases)
    {
        const Format_t& f = akFormats[c.uiFormat];
        // For example, RGB565 at width 3 gives a pitch of 6.
        unsigned int uiPitch = c.uiPitch != 0 ? c.uiPitch : c.uiWidth * f.uiBytes;
        const size_t uiGuard = 8;
        // Eight 0xA5 bytes past the last row, plus each row's padding, reveal any write outside
        // the pixels.
        std::vector<unsigned char> vMemory(size_t(uiPitch) * c.uiHeight + uiGuard, 0xA5);
        // Flags 2 leave the vector's memory with the test, so releasing the bitmap does not free
        // it.
        BitmapPtr pkBitmap(f.pfnMake(m_pkScreen, c.uiWidth, c.uiHeight, 2, vMemory.data(), uiPitch));
        // A one-pixel clip that Clear must not narrow its writes to.
        pkBitmap->SetCliprect(1, 0, 1, 0); // not consulted
        pkBitmap->Clear(c.uiColor);
        // The A8 bitmap's clear is not one of the measured operations.
        uiClears += f.uiType != rUDO_BITMAP_A8 ? 1 : 0;
        EXPECT_EQ(uiClears, kCounter.Samples()) << f.pcName;
        size_t uiWritten = 0;
        for (size_t i = 0; i < vMemory.size(); ++i)
        {
            // Byte k of a pixel holds the colour shifted right by 8k. For RGB565 0xABCD1234, byte
            // 0 is 0x34 and byte 1 is 0x12, and the upper half is dropped; for A8 0x1C8, only 0xC8
            // is written.
            size_t uiColumnByte = i % uiPitch;
            bool bInside = i < size_t(uiPitch) * c.uiHeight && uiColumnByte < c.uiWidth * f.uiBytes;
            unsigned int uiShift = 8 * unsigned(uiColumnByte % f.uiBytes);
            unsigned char ubExpected = bInside ? static_cast<unsigned char>(c.uiColor >> uiShift) : 0xA5;
            EXPECT_EQ(ubExpected, vMemory[i]) << f.pcName << " byte " << i;
            uiWritten += bInside ? 1 : 0;
        }
        // Also checks that the inside test counted width × height × bytes bytes, so the rows
        // really had the expected shape.
        EXPECT_EQ(size_t(c.uiWidth) * c.uiHeight * f.uiBytes, uiWritten);
    }
}

TEST_F(Formats, TheAlphaFlagIsWhatTheLastUnlockFound)
{
    struct Case
    {
        unsigned int uiFormat;
        uint32_t uiOpaque, uiNotOpaque;
    };
    // For each alpha format, an opaque word and a word one step below opaque in the alpha field.
    const Case akCases[] = {{1, 0xFF000000, 0xFEFFFFFF}, {4, 0xF000, 0xEFFF}};
    for (const Case& c : akCases)
    {
        const Format_t& f = akFormats[c.uiFormat];
        // Four bytes beyond each row hold a transparent pixel that is not the bitmap's.
        const unsigned int W = 3, H = 2;
        // The zeroed four padding bytes after each row would read as transparent if Unlock scanned
        // them.
        unsigned int uiPitch = W * f.uiBytes + 4;
        std::vector<unsigned char> vMemory(size_t(uiPitch) * H, 0);
        BitmapPtr pkBitmap(f.pfnMake(m_pkScreen, W, H, 2, vMemory.data(), uiPitch));
        pkBitmap->Clear(c.uiOpaque);
        EXPECT_TRUE(pkBitmap->HasAlpha()) << f.pcName; // from construction, whatever the pixels
        // After an opaque clear, Unlock finds every pixel opaque and clears the flag, so the
        // padding is not scanned.
        pkBitmap->Unlock(0, 0, 0, 0);
        EXPECT_FALSE(pkBitmap->HasAlpha()) << f.pcName;
        pkBitmap->Clear(c.uiNotOpaque);
        EXPECT_FALSE(pkBitmap->HasAlpha()) << f.pcName; // drawing does not update it
        pkBitmap->Unlock(0, 0, 0, 0);
        EXPECT_TRUE(pkBitmap->HasAlpha()) << f.pcName;

        // Only the last pixel: the whole bitmap is looked at, not the rectangle.
        pkBitmap->Clear(c.uiOpaque);
        // Writes only pixel (W - 1, H - 1), outside the unlock rectangle (0, 0)-(0, 0). For ARGB32
        // the pitch is 16, so the offset is 16 + 8 = 24.
        std::memcpy(&vMemory[size_t(H - 1) * uiPitch + (W - 1) * f.uiBytes], &c.uiNotOpaque, f.uiBytes);
        pkBitmap->Lock();
        pkBitmap->Unlock(0, 0, 0, 0);
        EXPECT_TRUE(pkBitmap->HasAlpha()) << f.pcName;
        EXPECT_FALSE(pkBitmap->IsLocked());

        // A bitmap without pixels has none that is not opaque.
        unsigned char aubNone[4] = {};
        // Width 0 with pitch 0 keeps the derived pitch of 0, so the bitmap has no pixels to scan.
        BitmapPtr pkEmpty(f.pfnMake(m_pkScreen, 0, 2, 2, aubNone, 0));
        EXPECT_TRUE(pkEmpty->HasAlpha());
        pkEmpty->Unlock(0, 0, 0, 0);
        EXPECT_FALSE(pkEmpty->HasAlpha()) << f.pcName;
    }
    // RGB32, A8 and RGB565: a clear to 0, transparent in an alpha format, still leaves HasAlpha
    // false after Unlock.
    for (unsigned int uiFormat : {0u, 2u, 3u})
    {
        BitmapPtr pkBitmap(m_pkScreen->CreateBitmap(akFormats[uiFormat].uiType, 2, 2, 0, nullptr));
        pkBitmap->Clear(0);
        pkBitmap->Unlock(0, 0, 0, 0);
        EXPECT_FALSE(pkBitmap->HasAlpha()) << akFormats[uiFormat].pcName;
    }
}

TEST_F(Formats, ColourWordsForEveryChannelValueAndPair)
{
    struct Converter
    {
        unsigned int uiFormat;
        // The expected word for a channel set, built independently of the library.
        uint32_t (*pfnFromARGB)(int a, int r, int g, int b);
        // RGB32 and ARGB32 read only the low 24 bits; the 16-bit formats read the low 16.
        uint32_t uiWordMask; // the bits ColorToRGB reads
        bool bWide;          // ColorToRGB widens narrow fields
    };
    const Converter akConverters[] = {
        {0, [](int, int r, int g, int b) { return PixelRef::Pack({0, r, g, b}); }, 0x00FFFFFF, false},
        {1, [](int a, int r, int g, int b) { return PixelRef::Pack({a, r, g, b}); }, 0x00FFFFFF, false},
        {3, [](int, int r, int g, int b) { return PixelRef::Pack565(r, g, b); }, 0xFFFF, true},
        {4,
         [](int a, int r, int g, int b) {
             // Keeps the top four bits of each channel, alpha highest. For example, alpha 0x80
             // gives 0x8000 and 0x7F gives 0x7000, as checked at the end.
             return (uint32_t(a >> 4) << 12) | (uint32_t(r >> 4) << 8) | (uint32_t(g >> 4) << 4) | uint32_t(b >> 4);
         },
         0xFFFF, true},
    };
    for (const Converter& c : akConverters)
    {
        const Format_t& f = akFormats[c.uiFormat];
        BitmapPtr pkBitmap(m_pkScreen->CreateBitmap(f.uiType, 1, 1, 0, nullptr));
        // ColorFromRGB is ColorFromARGB at alpha 255 for the alpha formats and drops
        // the alpha for the others. The channels are converted each on its own: r and g
        // run through every pair, and b and a through every value beside each of them.
        for (int r = 0; r < 256; ++r)
        {
            for (int g = 0; g < 256; ++g)
            {
                // 3 and 5 are odd, so with r fixed, b and a each take all 256 values as g runs,
                // and the same holds with g fixed. This covers every pairing without 2^32 calls.
                int b = (r + 3 * g) & 0xFF;
                int a = (5 * r + g) & 0xFF;
                unsigned char ubA = static_cast<unsigned char>(a), ubR = static_cast<unsigned char>(r),
                              ubG = static_cast<unsigned char>(g), ubB = static_cast<unsigned char>(b);
                uint32_t uiFromRGB = pkBitmap->ColorFromRGB(ubR, ubG, ubB);
                uint32_t uiFromARGB = pkBitmap->ColorFromARGB(ubA, ubR, ubG, ubB);
                // A reference alpha of 0 for formats without alpha makes the reference carry no
                // alpha bits at all.
                if (uiFromRGB != c.pfnFromARGB(f.bAlphaFlag ? 255 : 0, r, g, b))
                    FAIL() << f.pcName << " ColorFromRGB " << r << "," << g << "," << b;
                if (uiFromARGB != c.pfnFromARGB(f.bAlphaFlag ? a : 0, r, g, b))
                    FAIL() << f.pcName << " ColorFromARGB " << a << "," << r << "," << g << "," << b;
            }
        }
        // ColorToRGB never answers the alpha and ignores bits beyond the pixel.
        for (uint32_t uiWord = 0; uiWord <= c.uiWordMask; ++uiWord)
        {
            // Fills the bits outside the mask with a product of the word, so any read of them
            // changes the answer.
            uint32_t uiColor = uiWord | (~c.uiWordMask & (uiWord * 0x9E3779B9u));
            // Preset to 1 so a conversion that left an output untouched would not pass as 0.
            unsigned char ubR = 1, ubG = 1, ubB = 1;
            ASSERT_TRUE(pkBitmap->ColorToRGB(uiColor, ubR, ubG, ubB));
            // The reference split: 16-bit with alpha is 4444, 16-bit without is 565, and otherwise
            // the low 24 bits as 8-bit channels.
            PixelRef::ARGB k = c.uiWordMask == 0xFFFF ? (f.bAlphaFlag ? PixelRef::Split4444(uiWord)
                                                                      : PixelRef::Split565(uiWord))
                                                      : PixelRef::Split(uiWord);
            if (ubR != k.r || ubG != k.g || ubB != k.b)
                FAIL() << f.pcName << " ColorToRGB " << std::hex << uiColor;
        }
        EXPECT_EQ(f.bAlphaFlag, pkBitmap->HasAlpha()) << f.pcName;
    }

    // The values the formats are known by.
    BitmapPtr pkARGB4444(m_pkScreen->CreateBitmap(rUDO_BITMAP_ARGB4444, 1, 1, 0, nullptr));
    BitmapPtr pkRGB565(m_pkScreen->CreateBitmap(rUDO_BITMAP_RGB565, 1, 1, 0, nullptr));
    BitmapPtr pkARGB32(m_pkScreen->CreateBitmap(rUDO_BITMAP_ARGB32, 1, 1, 0, nullptr));
    EXPECT_EQ(0x8000u, pkARGB4444->ColorFromARGB(0x80, 0, 0, 0));
    EXPECT_EQ(0x7000u, pkARGB4444->ColorFromARGB(0x7F, 0, 0, 0));
    unsigned char ubR = 0, ubG = 0, ubB = 0;
    pkRGB565->ColorToRGB(0xFFFF, ubR, ubG, ubB);
    // All ones in RGB565 widens to 255 in each channel.
    EXPECT_EQ(255 * 0x10101, ubR * 0x10000 + ubG * 0x100 + ubB);
    pkRGB565->ColorToRGB(0x0841, ubR, ubG, ubB);
    // 0x0841 holds r = 1 (5 bits), g = 2 (6 bits) and b = 1 (5 bits); each widens to 8.
    EXPECT_EQ(8 * 0x10101, ubR * 0x10000 + ubG * 0x100 + ubB);
    // Premultiplied colours reach each format through its ColorFromARGB.
    EXPECT_EQ(0x80800000u, pkARGB32->PremulColorFromARGB(0x80, 255, 0, 0));
    EXPECT_EQ(0x8800u, pkARGB4444->PremulColorFromARGB(0x80, 255, 0, 0));
    EXPECT_EQ(0x8000u, pkRGB565->PremulColorFromARGB(0x80, 255, 0, 0));
}

TEST_F(Formats, DebugGlyphsStoreTheColourWordWhollyInsideTheClip)
{
    GlyphFont kFont;
    ASSERT_TRUE(kFont.Loaded());
    CounterGuard kCounter(g_kPerf_DebugText, "debug text");
    unsigned int uiDrawn = 0;
    const unsigned int W = 12, H = 11;
    for (const Format_t& f : akFormats)
    {
        BitmapPtr pkBitmap(m_pkScreen->CreateBitmap(f.uiType, W, H, 0, nullptr));
        const unsigned char* pubPixels = static_cast<const unsigned char*>(pkBitmap->GetPixels());
        // Four-byte formats take the whole word, which avoids shifting by 32; A8 keeps 0xFF and
        // the 16-bit formats 0xFFFF.
        uint32_t uiWordMask = f.uiBytes == 4 ? 0xFFFFFFFFu : (1u << (8 * f.uiBytes)) - 1;
        struct Case
        {
            unsigned int uiX, uiY;
            bool bDrawn;
        };
        // Clip (2, 1)-(10, 9): the glyph's right edge may reach x2 - 1 only, its bottom y2 - 1.
        const Case akCases[] = {{8, 1, true}, {9, 1, false}, {2, 1, true}, {1, 1, false}, {4, 0, false}, {4, 1, true},
                                {4, 2, false}};
        pkBitmap->SetCliprect(2, 1, 10, 9);
        for (const Case& c : akCases)
        {
            // Each case starts from all-zero pixels, so every non-zero pixel afterwards came from
            // the glyph.
            pkBitmap->Clear(0);
            const uint32_t uiColor = 0xC1C2C3C4;
            // Answers 2 whether or not the glyph fits the clip.
            EXPECT_EQ(2u, pkBitmap->DebugFontChar('A', c.uiX, c.uiY, uiColor)) << f.pcName << " " << c.uiX;
            // The A8 bitmap's glyphs are not measured.
            if (c.bDrawn && f.uiType != rUDO_BITMAP_A8)
                ++uiDrawn;
            EXPECT_EQ(uiDrawn, kCounter.Samples()) << f.pcName;
            for (unsigned int y = 0; y < H; ++y)
            {
                for (unsigned int x = 0; x < W; ++x)
                {
                    // A pixel is set only inside the glyph's 2 × 8 box at a drawn position, and
                    // only where the font byte is non-zero.
                    bool bSet = c.bDrawn && x >= c.uiX && x < c.uiX + 2 && y >= c.uiY && y < c.uiY + 8 &&
                                kFont.Set(x - c.uiX, y - c.uiY);
                    uint32_t uiPixel = Load(pubPixels + y * pkBitmap->GetPitch() + x * f.uiBytes, f.uiBytes);
                    ASSERT_EQ(bSet ? (uiColor & uiWordMask) : 0u, uiPixel)
                        << f.pcName << " glyph at " << c.uiX << "," << c.uiY << " pixel " << x << "," << y;
                }
            }
        }
        // 'B' has a zero entry: it stores nothing and answers 0.
        EXPECT_EQ(0u, pkBitmap->DebugFontChar('B', 4, 1, 0xFFFFFFFF)) << f.pcName;

        // Debug text converts 0x00RRGGBB with the format's ColorFromRGB.
        pkBitmap->Clear(0);
        pkBitmap->DebugText("A", 3, 1, 0x00FF8040);
        uint32_t uiWord = pkBitmap->ColorFromRGB(0xFF, 0x80, 0x40);
        // Pixel (4, 1) is glyph column 1 of row 0, font byte 1, which is set.
        EXPECT_EQ(uiWord, Load(pubPixels + 1 * pkBitmap->GetPitch() + 4 * f.uiBytes, f.uiBytes)) << f.pcName;
        // Takes whatever DebugText added to the counter as the new count, so the next format's
        // checks start from the counter's actual value.
        uiDrawn = kCounter.Samples();
    }
}

TEST_F(Formats, ScreensOfEveryFormat)
{
    for (const Format_t& f : akFormats)
    {
        // The screen is returned as a raw pointer and released explicitly at the end of each pass.
        rUDO_Screen* pkScreen = m_kLibrary.Get()->CreateScreen(f.uiType, 4, 3, 2, nullptr, 0);
        ASSERT_NE(nullptr, pkScreen) << f.pcName;
        EXPECT_EQ(f.uiType, pkScreen->GetActiveBitmap()->GetType()) << f.pcName;
        EXPECT_EQ(4u * f.uiBytes, pkScreen->GetPitch()) << f.pcName;
        // The screen's conversions and its clear are its active buffer's.
        EXPECT_EQ(pkScreen->GetActiveBitmap()->ColorFromRGB(1, 2, 3), pkScreen->ColorFromRGB(1, 2, 3));
        pkScreen->Clear(0x12345678);
        uint32_t uiWordMask = f.uiBytes == 4 ? 0xFFFFFFFFu : (1u << (8 * f.uiBytes)) - 1;
        const unsigned char* pubLast = static_cast<const unsigned char*>(pkScreen->GetActiveBitmap()->GetPixels()) +
                                       2 * pkScreen->GetPitch() + 3 * f.uiBytes;
        // The clear reaches the last pixel (3, 2), cut to the format's word: 0x78 for A8, 0x5678
        // for the 16-bit formats.
        EXPECT_EQ(0x12345678u & uiWordMask, Load(pubLast, f.uiBytes)) << f.pcName;
        pkScreen->Release();
    }
    // Run-length images are never a screen's buffers.
    for (unsigned int uiType : {rUDO_BITMAP_RGB32RLE8, rUDO_BITMAP_RGB32RLE16})
        EXPECT_EQ(nullptr, m_kLibrary.Get()->CreateScreen(uiType, 4, 3, 2, nullptr, 0)) << uiType;
}

TEST_F(Formats, TwoColourBlitsDrawNothingOntoTheThirtyTwoBitAndARGB4444Formats)
{
    BitmapPtr pkMask(m_pkScreen->CreateBitmap(rUDO_BITMAP_A8, 4, 4, 0, nullptr));
    pkMask->Clear(0xFF); // colour 2, opaque, everywhere
    // RGB32, ARGB32 and ARGB4444.
    for (unsigned int uiFormat : {0u, 1u, 4u})
    {
        const Format_t& f = akFormats[uiFormat];
        BitmapPtr pkBitmap(m_pkScreen->CreateBitmap(f.uiType, 4, 4, 0, nullptr));
        pkBitmap->Clear(0x5A5A5A5A);
        const unsigned char* pubPixels = static_cast<const unsigned char*>(pkBitmap->GetPixels());
        // Pitch is 4 × bytes here, so 16 × bytes spans every pixel of the 4 × 4 bitmap.
        std::vector<unsigned char> vBefore(pubPixels, pubPixels + 16 * f.uiBytes);
        // With and without rUDO_NOCLIP, the pixels must come out byte for byte unchanged.
        for (unsigned int uiFlags : {0u, rUDO_NOCLIP})
            pkBitmap->Blit2Color(pkMask.get(), 4, 4, 0, 0, 0, 0, 0xFFFFFFFF, 0xFF000000, uiFlags, 255);
        EXPECT_EQ(vBefore, std::vector<unsigned char>(pubPixels, pubPixels + 16 * f.uiBytes)) << f.pcName;
    }
}

// The colour-mask blits' worked examples (every pixel against the reference:
// rUDO_DrawRoutesTest.cpp); pixels are words of the destination's format.
TEST_F(Formats, ColourMaskWorkedExamples)
{
    struct Case
    {
        // Bitmap type constants for the destination and the mask.
        unsigned int uiDst, uiMask;
        // The mask's single pixel, stored in the mask's format, and the colour as a 32-bit ARGB
        // word.
        uint32_t uiMaskPixel, uiColor;
        unsigned char ubAlpha;
        uint32_t uiBefore;
        // Sets the optimized-blit render state for the case.
        bool bLoops;
        unsigned int uiFlags;
        uint32_t uiAfter;
    };
    const unsigned int A32 = rUDO_BITMAP_ARGB32, A4 = rUDO_BITMAP_ARGB4444, R32 = rUDO_BITMAP_RGB32,
                       M8 = rUDO_BITMAP_A8;
    // In the fourth case the coverage is 128: red is (255 · 128 + 0x10 · 127) / 255 = 135 = 0x87,
    // rounded down, and alpha is (255 · 128 + 0x80 · 127) / 255 = 191 = 0xBF.
    const Case akCases[] = {
        // ARGB32: the colour word whole at full coverage, else the colour's alpha takes no part
        {A32, M8, 255, 0x80FF0000, 255, 0x12345678, false, 0, 0x80FF0000},
        {A32, M8, 128, 0x00FF0000, 255, 0xFF000000, false, 0, 0xFF7F0000},
        {A32, M8, 128, 0xFF0000FF, 255, 0x00000000, false, 0, 0x8000007F},
        {A32, M8, 255, 0xFFFFFFFF, 128, 0x80102030, false, 0, 0xBF878F97},
        {A32, M8, 255, 0xFFFFFFFF, 254, 0x00000000, false, 0, 0xFEFDFDFD},
        {A32, M8, 255, 0xFF000000, 128, 0x00FFFFFF, false, 0, 0x807F7F7F},
        {A32, M8, 0, 0xFFFFFFFF, 77, 0x12345678, false, 0, 0x12345678},
        {A32, M8, 200, 0xFFFFFFFF, 0, 0x12345678, false, 0, 0x12345678},
        {A32, A32, 0x80E0C0A0, 0x00FF0000, 255, 0xFF000000, false, 0, 0xFF7F0000},
        // the loops move all four channels toward the colour
        {A32, M8, 255, 0x80FF0000, 255, 0x12345678, true, 0, 0x80FF0000},
        {A32, M8, 128, 0xFFFFFFFF, 255, 0xFF000000, true, 0, 0xFF7F7F7F},
        {A32, M8, 1, 0xFFFFFFFF, 255, 0x00000000, true, 0, 0x01010101},
        {A32, M8, 1, 0xFFFFFFFF, 255, 0x00000000, true, rUDO_BLIT_COLORKEY, 0x01000000},
        {A32, A32, 0x01000000, 0xFFFFFFFF, 255, 0x00000000, true, 0, 0x01000000},
        // ARGB4444: opaque after every blend, the colour's own alpha only where stored whole
        {A4, M8, 0, 0xFFFFFFFF, 255, 0x0000, false, 0, 0xF000},
        {A4, M8, 0, 0xFFFFFFFF, 128, 0x5ABC, false, 0, 0xFABC},
        {A4, M8, 255, 0x80FF8040, 255, 0x1234, false, 0, 0x8F84},
        {A4, M8, 255, 0x00FFFFFF, 255, 0x1234, false, 0, 0x0FFF},
        {A4, M8, 128, 0xFFFFFFFF, 255, 0x0000, false, 0, 0xF777},
        {A4, M8, 255, 0xFF000000, 128, 0xFFFF, false, 0, 0xF777},
        {A4, M8, 255, 0xFFFFFFFF, 254, 0x0000, false, 0, 0xFFFF},
        {A4, M8, 16, 0xFFFFFFFF, 255, 0x8888, false, 0, 0xF888},
        {A4, A32, 0xFF000000, 0x80FF8040, 255, 0x1234, false, 0, 0x8F84},
        {A4, M8, 128, 0xFFFFFFFF, 255, 0x0000, true, 0, 0xF777},
        // RGB32: the top byte 0xFF under A8 and ARGB32 masks, the over-alpha under ARGB4444
        {R32, M8, 128, 0x00FF0000, 255, 0x00000000, false, 0, 0xFF7F0000},
        {R32, A4, 0x8000, 0x000000FF, 255, 0x00000000, false, 0, 0x88000087},
        {R32, M8, 0, 0xFFFFFFFF, 255, 0x00123456, false, 0, 0xFF123456},
        {R32, A32, 0x00FFFFFF, 0xFFFFFFFF, 255, 0x00123456, false, 0, 0xFF123456},
        {R32, A4, 0x0FFF, 0xFFFFFFFF, 255, 0x00123456, false, 0, 0x00123456},
        {R32, M8, 255, 0xFF000000, 128, 0x00FFFFFF, false, 0, 0xFF7F7F7F},
        {R32, A4, 0xF000, 0xFF000000, 128, 0x40FFFFFF, false, 0, 0x9F7F7F7F},
        {R32, M8, 255, 0x80112233, 255, 0x00FFFFFF, false, 0, 0x80112233},
        {R32, M8, 254, 0x80FFFFFF, 255, 0x00000000, false, 0, 0xFFFDFDFD},
        {R32, M8, 255, 0x80FFFFFF, 254, 0x00000000, false, 0, 0xFFFDFDFD},
        {R32, A32, 0x80FF00FF, 0x00FF0000, 255, 0x00000000, true, 0, 0xFF7F0000},
    };
    for (const Case& c : akCases)
    {
        // The render state is set on the fixture's screen before each case's bitmaps are created.
        m_pkScreen->GetRenderState().Set(rUDO_RenderState::rUDO_RS_OPTIMIZEDBLIT, c.bLoops ? 1 : 0);
        // Only destination pixel (2, 1) is prepared and read back; the 1 × 1 mask is blitted onto
        // it.
        BitmapPtr pkDst(m_pkScreen->CreateBitmap(c.uiDst, 3, 2, 0, nullptr));
        BitmapPtr pkMask(m_pkScreen->CreateBitmap(c.uiMask, 1, 1, 0, nullptr));
        ASSERT_TRUE(pkDst && pkMask);
        // The destination's word is 4 or 2 bytes; uiBefore and uiAfter use only that many low
        // bytes.
        const unsigned int uiBytes = rUDO_BytesPerPixel(c.uiDst);
        // Copies the mask pixel's low bytes according to the mask's format, for example two for an
        // ARGB4444 mask.
        std::memcpy(pkMask->GetPixels(), &c.uiMaskPixel, rUDO_BytesPerPixel(c.uiMask));
        std::memcpy(pkDst->PixelAt(2, 1), &c.uiBefore, uiBytes);
        pkDst->BlitColor(pkMask.get(), 1, 1, 0, 0, 2, 1, c.uiColor, c.uiFlags, c.ubAlpha);
        // Zeroed first, so a 2-byte destination word reads back with clear upper bits.
        uint32_t uiAfter = 0;
        std::memcpy(&uiAfter, pkDst->PixelAt(2, 1), uiBytes);
        EXPECT_EQ(c.uiAfter, uiAfter) << "destination " << c.uiDst << " mask " << c.uiMask << std::hex << " pixel "
                                      << c.uiMaskPixel << " colour " << c.uiColor << " over " << c.uiBefore
                                      << std::dec << " alpha " << int(c.ubAlpha) << " loops " << c.bLoops;
    }
}
