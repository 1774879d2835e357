// The interpreter of the case tables: the first row whose source types and conditions
// hold draws, a loop-table row with a null entry passes the call on, and a row's counter
// times it.
#include "tests/support/TestBitmap.h"

#include "comps/eC/code/eDBG_PerfCounter.h"
#include "rudo/rUDO_Cases.h"
#include "rudo/rUDO_RenderState.h"

#include <gtest/gtest.h>


namespace
{
// Row number the last Mark entry wrote; -1 means no row drew.
int g_iRan = -1;

// A draw entry that only records its row, N.
template <int N>
void Mark(const rUDO_Draw&)
{
    g_iRan = N;
}

// A source whose HasAlpha answers as told.
class AlphaSource : public TestBitmap
{
public:
    AlphaSource(unsigned int uiType, bool bAlpha) : TestBitmap(uiType, 4, 4, 4), m_bAlpha(bAlpha) {}
    // Lets one class stand for sources with and without alpha, which rows 1 and 2 test.
    bool HasAlpha() const override { return m_bAlpha; }

private:
    bool m_bAlpha;
};

// Rows are tried top to bottom. Row 4 has no conditions and takes A8 and RGB32 sources, so it
// catches what rows 0 to 3 refuse; an RGB565 source matches no row.
const rUDO_Case kRows[] = {
    {rUDO_SRC_A8, rUDO_IF_KEY, nullptr, rUDO_Pixels(&Mark<0>)},
    {rUDO_SRC_A8, rUDO_IF_NOFLAGS | rUDO_IF_OPAQUE | rUDO_IF_LOOPS | rUDO_IF_NOSRCALPHA, nullptr, rUDO_Pixels(&Mark<1>)},
    {rUDO_SRC_A8, rUDO_IF_NOKEY | rUDO_IF_SRCALPHA, nullptr, rUDO_Pixels(&Mark<2>)},
    {rUDO_SRC_A8, rUDO_IF_BLEND, nullptr, rUDO_Pixels(&Mark<3>)},
    {rUDO_SRC_A8 | rUDO_SRC_RGB32, 0, nullptr, rUDO_Pixels(&Mark<4>)},
};

class Cases : public ScreenFixture<rUDO_BITMAP_A8, 16, 16>
{
protected:
    // The IF_LOOPS condition follows this render state: with it at 0, row 1 is passed over.
    void SetLoops(bool bOn) { m_pkScreen->GetRenderState().Set(rUDO_RenderState::rUDO_RS_OPTIMIZEDBLIT, bOn ? 1 : 0); }
};
}

// Traced: the colour-key flag stops at row 0; no flags, alpha 255, no source alpha and loops on
// meet all of row 1; alpha 254 fails row 1's opaque condition and row 2's source-alpha one,
// reaching row 3's blend condition.
TEST_F(Cases, TheFirstRowWhoseConditionsAllHoldDraws)
{
    struct Case
    {
        unsigned int uiType;
        bool bSourceAlpha;
        unsigned int uiFlags;
        unsigned char ubAlpha;
        bool bLoops;
        int iRow; // -1: none
    };
    const Case akCases[] = {
        {rUDO_BITMAP_A8, false, rUDO_BLIT_COLORKEY, 255, true, 0},
        {rUDO_BITMAP_A8, false, 0, 255, true, 1},
        {rUDO_BITMAP_A8, false, 0, 255, false, 4},          // no loops
        {rUDO_BITMAP_A8, true, 0, 255, true, 2},            // the source may hold alpha
        {rUDO_BITMAP_A8, false, rUDO_NOCLIP, 255, true, 4}, // any flag rules out row 1
        {rUDO_BITMAP_A8, false, 0, 254, true, 3},
        {rUDO_BITMAP_RGB32, true, rUDO_BLIT_COLORKEY, 7, true, 4},
        {rUDO_BITMAP_RGB565, false, 0, 255, true, -1},      // no row takes the type
    };
    TestBitmap kTarget(rUDO_BITMAP_A8, 4, 4, 1, m_pkScreen);
    for (const Case& c : akCases)
    {
        AlphaSource kSource(c.uiType, c.bSourceAlpha);
        SetLoops(c.bLoops);
        // Reset each time so a row that did not draw cannot show an earlier row's number.
        g_iRan = -1;
        rUDO_Draw kDraw = rUDO_BlitDraw(&kTarget, &kSource, 2, 2, 0, 0, 1, 1, c.uiFlags, c.ubAlpha);
        rUDO_RunBlit(kRows, kDraw);
        EXPECT_EQ(c.iRow, g_iRan) << c.uiType << " flags " << c.uiFlags << " alpha " << int(c.ubAlpha);
    }
}

TEST_F(Cases, ANullEntryPassesTheCallOnAndTheRowsCounterTimesIt)
{
    eDBG_PerfCounter kCounter("fill", 0);
    // The row takes the address of a counter pointer, not the counter.
    eDBG_PerfCounter* pkCounter = &kCounter;
    // Row 0 is the loop entry for A8 fills under IF_LOOPS; row 1 is a timed Mark.
    const rUDO_Case akFill[] = {
        {rUDO_SRC_NONE, rUDO_IF_LOOPS, nullptr, rUDO_LOOP_fill_a8},
        {rUDO_SRC_NONE, 0, &pkCounter, rUDO_Pixels(&Mark<5>)},
    };
    TestBitmap kTarget(rUDO_BITMAP_A8, 4, 4, 1, m_pkScreen);
    SetLoops(true);

    g_iRan = -1;
    rUDO_Draw kDraw = rUDO_FillDraw(&kTarget, 4, 4, 0, 0, 0xFF000000, 0x5A, 0);
    rUDO_RunFill(akFill, kDraw);
    EXPECT_EQ(-1, g_iRan);
    // The loop entry drew 0x5A, no Mark ran and nothing was timed.
    EXPECT_EQ(0x5A, static_cast<unsigned char*>(kTarget.GetPixels())[15]);
    EXPECT_EQ(0u, kCounter.GetSamples());

    // With the loop function pointer null, row 0 passes the call on: Mark<5> runs instead of a
    // fill, so the pixel keeps 0x5A rather than 0x77 and row 1's counter takes one sample. The
    // pointer is restored straight after the call.
    const neonloops_fill_t pfnLoop = neonloops_fill_a8;
    neonloops_fill_a8 = nullptr;
    kDraw = rUDO_FillDraw(&kTarget, 4, 4, 0, 0, 0xFF000000, 0x77, 0);
    rUDO_RunFill(akFill, kDraw);
    neonloops_fill_a8 = pfnLoop;
    EXPECT_EQ(5, g_iRan);
    EXPECT_EQ(0x5A, static_cast<unsigned char*>(kTarget.GetPixels())[15]);
    EXPECT_EQ(1u, kCounter.GetSamples());
}
