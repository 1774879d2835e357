/*
 * Tests of the rUDO library object. Init and Exit share one instance through a reference count:
 * the statistics object, the filter table, the polygon clip buffers and the debug font stay alive
 * until the last Exit. The other tests get the library from a RudoLibraryGuard and check three
 * things: the buffer sizes AllocBitmapBuffer charges per bitmap type and flag, the renderer
 * registry's refusal of duplicate IDs, and CreateScreen's refusal of screens it cannot build
 * completely. Memory is checked through eC_GetUsedMemory, and the host heap budget is lowered to
 * force an allocation failure.
 */
#include "tests/support/TestBitmap.h"

#include "comps/eC/code/eDBG_Statistic.h"
#include "rudo/rUDO.h"
#include "rudo/rUDO_Clipper.h"
#include "rudo/rUDO_DebugFont.h"
#include "rudo/rUDO_PolyDraw.h"
#include "rudo/rUDO_Screen.h"
#include "rudo/rUDO_Tables.h"

#include "platform/host/HostKernel.h"
#include "comps/eC/code/eC_Memory.h"

#include <gtest/gtest.h>

TEST(rUDO, InitAndExitAreReferenceCounted)
{
    // The counts below assume no library is alive when the test starts; an instance left over from
    // another test would shift them.
    ASSERT_EQ(nullptr, rUDO::ms_pkRUDO);
    rUDO* pkFirst = rUDO::Init();
    ASSERT_NE(nullptr, pkFirst);
    eDBG_Statistic* pkStatistic = g_pkStatistic;
    ASSERT_NE(nullptr, pkStatistic);
    // Init fills g_rUDO_ubFilter; its first entry is overwritten further down to prove that a
    // fresh Init fills the table again.
    EXPECT_EQ(255, g_rUDO_ubFilter[0]);

    // A second Init returns the same instance, raises the count to 2 and keeps the existing
    // statistics object.
    EXPECT_EQ(pkFirst, rUDO::Init());
    EXPECT_EQ(2u, rUDO::m_uiRefCounter);
    EXPECT_EQ(pkStatistic, g_pkStatistic);

    // The polygon clip buffers and the debug font live until the last Exit.
    ASSERT_NE(nullptr, rUDO_PolyGetClippedBuffer1(16));
    DebugFontGlyph_t akGlyphs[DEBUGFONT_GLYPHS] = {};
    // A glyph of width 1 whose data starts at offset 0 in the eight-byte block below.
    akGlyphs['a'] = {1, 0};
    const unsigned char aubData[8] = {1, 1, 1, 1, 1, 1, 1, 1};
    ASSERT_TRUE(DebugFont_Load(akGlyphs, aubData, sizeof aubData));

    // The first Exit only lowers the count to 1, so the instance, the statistics object and the
    // loaded font must all survive it.
    rUDO::Exit();
    EXPECT_EQ(pkFirst, rUDO::ms_pkRUDO);
    EXPECT_EQ(pkStatistic, g_pkStatistic);
    const unsigned char* pubPixels = nullptr;
    unsigned int uiWidth = 0, uiHeight = 0;
    EXPECT_TRUE(DebugFont_GetChar('a', pubPixels, uiWidth, uiHeight));

    // The matching Exit tears everything down, including the debug font, so the glyph lookup now
    // fails.
    rUDO::Exit();
    EXPECT_EQ(nullptr, rUDO::ms_pkRUDO);
    EXPECT_EQ(nullptr, g_pkStatistic);
    EXPECT_EQ(0u, rUDO::m_uiRefCounter);
    EXPECT_FALSE(DebugFont_GetChar('a', pubPixels, uiWidth, uiHeight));

    // An unmatched Exit changes nothing; the next Init builds everything again.
    rUDO::Exit();
    EXPECT_EQ(0u, rUDO::m_uiRefCounter);
    // Poisoning the table lets the check after the next Init show that the table was rebuilt
    // rather than left as it was.
    g_rUDO_ubFilter[0] = 0;
    ASSERT_NE(nullptr, rUDO::Init());
    EXPECT_NE(nullptr, g_pkStatistic);
    EXPECT_EQ(255, g_rUDO_ubFilter[0]);
    rUDO::Exit();
}

TEST(rUDO, AllocBitmapBufferSizesByType)
{
    RudoLibraryGuard kLibrary;
    struct Case
    {
        unsigned int uiType;
        unsigned char ubFlags;
        unsigned int uiWidth, uiHeight;
        size_t uiBytes; // 0: no memory
    };
    // Expected sizes are width times height times bytes per pixel: 800 × 480 × 2 = 768000 for type
    // 6, and 10 × 3 × 4 = 120 for types 1 and 4. Type 9 packs bits, so 30 bits give 3 bytes and 7
    // bits give none.
    const Case akCases[] = {
        {6, 0, 800, 480, 768000},
        {1, 0, 10, 3, 120},
        {4, 0, 10, 3, 120},
        {5, 0, 10, 3, 30},
        {8, 0, 10, 3, 30},
        {7, 0, 10, 3, 60},
        {10, 0, 10, 3, 60},
        {9, 0, 10, 3, 3},
        {9, 0, 7, 1, 0},      // less than one byte
        {2, 0, 10, 3, 0},     // run-length images bring their own block
        {3, 0, 10, 3, 0},
        {11, 0, 10, 3, 0},
        {6, 1, 800, 480, 0},  // the memory is the caller's
        {6, 2, 800, 480, 0},
        {5, 0, 0, 10, 0},
        {5, 0, 16385, 1, 0},  // beyond a bitmap's size
        {1, 0, 65536, 65536, 0},
    };
    for (const Case& c : akCases)
    {
        // The heap use is measured around each allocation, so every case is checked on its own.
        size_t uiUsed = eC_GetUsedMemory();
        void* pMemory = kLibrary.Get()->AllocBitmapBuffer(c.uiType, c.ubFlags, c.uiWidth, c.uiHeight);
        if (c.uiBytes == 0)
        {
            EXPECT_EQ(nullptr, pMemory) << c.uiType << " " << c.uiWidth << "x" << c.uiHeight;
            continue;
        }
        ASSERT_NE(nullptr, pMemory) << c.uiType;
        // Each allocation also costs one heap block header, HOST_HEAP_BLOCK_OVERHEAD, on top of
        // the pixel bytes.
        EXPECT_EQ(uiUsed + c.uiBytes + HOST_HEAP_BLOCK_OVERHEAD, eC_GetUsedMemory()) << c.uiType;
        kLibrary.Get()->FreeBitmapBuffer(pMemory, c.ubFlags);
        // Freeing with the same flags must return the heap to exactly its earlier use.
        EXPECT_EQ(uiUsed, eC_GetUsedMemory()) << c.uiType;
    }

    // Memory that is not the library's is never freed.
    unsigned char aubCaller[4] = {};
    // Flag 1 marks caller memory, so a stack array must pass through untouched; a null pointer
    // must be tolerated too.
    kLibrary.Get()->FreeBitmapBuffer(aubCaller, 1);
    kLibrary.Get()->FreeBitmapBuffer(nullptr, 0);
}

namespace
{
// Distinct pointer values that are only compared, never dereferenced.
rUDO_Renderer* const kRendererA = reinterpret_cast<rUDO_Renderer*>(uintptr_t(0xA0));
rUDO_Renderer* const kRendererB = reinterpret_cast<rUDO_Renderer*>(uintptr_t(0xB0));
// Records the bitmap that FactoryA was handed, so the test can check that CreateRenderer passes
// its bitmap through.
rUDO_Bitmap* g_pkFactoryArgument = nullptr;

rUDO_Renderer* FactoryA(rUDO_Bitmap* pkBitmap)
{
    g_pkFactoryArgument = pkBitmap;
    return kRendererA;
}

rUDO_Renderer* FactoryB(rUDO_Bitmap*)
{
    return kRendererB;
}
}

TEST(rUDO, RendererRegistryRefusesADuplicateID)
{
    RudoLibraryGuard kLibrary;
    rUDO* pkLibrary = kLibrary.Get();
    TestBitmap kBitmap(5, 2, 2, 1);
    // An unregistered ID yields no renderer.
    EXPECT_EQ(nullptr, pkLibrary->CreateRenderer(7, &kBitmap));
    EXPECT_TRUE(pkLibrary->InternalRegisterRenderer(7, &FactoryA));
    // The duplicate is refused and the first factory stays bound to ID 7, as the later
    // CreateRenderer(7) confirms.
    EXPECT_FALSE(pkLibrary->InternalRegisterRenderer(7, &FactoryB));
    EXPECT_TRUE(pkLibrary->InternalRegisterRenderer(8, &FactoryB));
    EXPECT_EQ(kRendererA, pkLibrary->CreateRenderer(7, &kBitmap));
    EXPECT_EQ(&kBitmap, g_pkFactoryArgument);
    EXPECT_EQ(kRendererB, pkLibrary->CreateRenderer(8, &kBitmap));
    EXPECT_EQ(nullptr, pkLibrary->CreateRenderer(9, &kBitmap));
    // Registering and creating renderers must leave the abort flag clear.
    EXPECT_FALSE(pkLibrary->CheckAbortFlag());
}

TEST(rUDO, ScreensThatCannotBeMadeWholeAreRefused)
{
    RudoLibraryGuard kLibrary;
    rUDO* pkLibrary = kLibrary.Get();
    struct Case
    {
        unsigned int uiType, uiWidth, uiHeight, uiCount;
    };
    const Case akCases[] = {
        {5, 16, 8, 0},      // nothing to draw into
        {5, 16, 8, 9},      // more buffers than a screen holds
        {7, 16, 8, 2},      // no bitmap class for the type
        {5, 0, 8, 2},       // no size
        {5, 16385, 8, 1},   // beyond a bitmap's size
    };
    for (const Case& c : akCases)
    {
        EXPECT_EQ(nullptr, pkLibrary->CreateScreen(c.uiType, c.uiWidth, c.uiHeight, c.uiCount, nullptr, 0))
            << c.uiType << " " << c.uiWidth << " " << c.uiCount;
        // Each case also goes through the overload with the leading 3 and trailing 8, which must
        // refuse it as well.
        EXPECT_EQ(nullptr, pkLibrary->CreateScreen(3, c.uiType, c.uiWidth, c.uiHeight, c.uiCount, 8))
            << c.uiType << " " << c.uiWidth << " " << c.uiCount;
    }

    // Out of memory for the second buffer: nothing is left behind.
    size_t uiBudget = HostHeap_GetBudget();
    size_t uiUsed = eC_GetUsedMemory();
    // The new budget is current use plus 3000 bytes. One 64 × 32 buffer at one byte per pixel
    // takes 2048 bytes, so the first buffer fits and the second cannot.
    HostHeap_SetBudget(uiBudget - xPortGetFreeHeapSize() + 3000);
    rUDO_Screen* pkScreen = pkLibrary->CreateScreen(5, 64, 32, 2, nullptr, 0);
    HostHeap_SetBudget(uiBudget);
    EXPECT_EQ(nullptr, pkScreen);
    // The failed CreateScreen must release the first buffer and everything else it allocated.
    EXPECT_EQ(uiUsed, eC_GetUsedMemory());
}
