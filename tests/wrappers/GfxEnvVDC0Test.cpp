/*
 * Runs the board's display environment against a host simulation of the video display controller,
 * driven by a test clock. Each fixture test removes any registered environment, creates the board
 * environment on the two frame buffers and calls InitLayers. TearDown deletes the environment and
 * then stops the simulated display. PresentFrame does what a frame end does: it reports the
 * drawing and display buffers for the main layer, then calls EndOfRefresh, which has the
 * controller switch buffers and waits on the clock for the vertical sync. The tests read the
 * controller state, the surface record and the shown buffer back from the simulation.
 */
#include "core/GUIComponentManager.h"
#include "core/GUIRect.h"
#include "wrappers/GfxEnvVDC0.h"
#include "platform/host/HostDisplay.h"
#include "tests/support/TestClock.h"
#include "tests/support/TestPng.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

namespace
{
// Size of the simulated display. The copy test's edges (x up to 799, y up to 479) assume an
// 800×480 screen.
const unsigned int WIDTH = HOST_LCD_WIDTH;
const unsigned int HEIGHT = HOST_LCD_HEIGHT;
const size_t PIXELS = size_t(WIDTH) * HEIGHT;

uint16_t* Buffer(int iIndex)
{
    // RZAFrameBuffers holds the two frame buffers the environment is created on; the index is 0 or
    // 1.
    return static_cast<uint16_t*>(RZAFrameBuffers[iIndex]);
}

// A picture that differs in every pixel and per seed.
uint16_t Pattern(size_t uiPixel, unsigned int uiSeed)
{
    // The product wraps and is cut to 16 bits. A different seed shifts every pixel, so a frame
    // left over from an earlier seed would be caught.
    return static_cast<uint16_t>(uiPixel * 2654435761u + uiSeed * 40503u);
}

void Paint(uint16_t* pusBuffer, unsigned int uiSeed)
{
    for (size_t i = 0; i < PIXELS; ++i)
        pusBuffer[i] = Pattern(i, uiSeed);
}

void Fill(uint16_t* pusBuffer, uint16_t usValue)
{
    for (size_t i = 0; i < PIXELS; ++i)
        pusBuffer[i] = usValue;
}

bool CreateBoardEnvironment()
{
    // Returns false when an environment already exists, which the start-up test checks by calling
    // this twice.
    return CGfxEnvVDC0::CreateInstance(1, CGUICommonEnums::IMAGE_TYPE_RGB565, WIDTH, HEIGHT, 2,
                                       RZAFrameBuffers, false);
}

CGfxEnv& Env()
{
    // The registry's instance, which CreateInstance installs.
    return CGUIComponentManager::GetInstance().GetGfxEnv();
}

// The board's display started as at system start, on the test clock; the frame
// buffers are cleared by the layer set-up.
class GfxEnvVDC0Test : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Removes what an earlier test left, so that CreateInstance does not refuse.
        CGUIComponentManager::GetInstance().DeleteGfxEnv();
        ASSERT_TRUE(CreateBoardEnvironment());
        // Clears both frame buffers and sets up the main layer's surface, which the tests then
        // read back.
        Env().InitLayers();
    }
    void TearDown() override
    {
        // Deletes the environment first, then stops the simulated display.
        CGfxEnv::DeleteInstance();
        HostDisplay_Stop();
    }

    // What the graphics wrapper does at the end of a frame: report the buffers,
    // show the frame, copy the redrawn rectangles back.
    void PresentFrame(void* pDrawing, void* pDisplay)
    {
        // The main layer ID comes from the class. ASSERT_TRUE here returns only from this helper
        // on failure.
        ASSERT_TRUE(Env().UpdateLayerBuffers(CGfxEnvVDC0::MAIN_LAYER_ID, pDrawing, pDisplay, 0, 0));
        // Hands the frame to the controller and, when syncs are reported, waits for the next one.
        Env().EndOfRefresh();
    }

    // Read before and after calls to measure how many ticks a wait took.
    TestClock m_kClock;
};
}

// Each case refuses one controller call, or none. The test checks that start-up stops at that
// call, that the environment is still installed and configured, and that EndOfRefresh waits only
// when the interrupt was enabled.
TEST(GfxEnvVDC0StartTest, ControllerStartUpStopsAtTheFirstRefusedCall)
{
    TestClock kClock;
    struct Case
    {
        const char* pcName;
        int iRefused;  // a HostDisplayCall_t, or -1 for none
        HostDisplayState_t kState;
        TickType_t uiStartTicks;  // the wait before the port setting
        bool bWaitsForSync;
    } const akCases[] = {
        {"all accepted", -1, {true, true, true, true}, 16, true},
        {"init refused", HOST_DISPLAY_CALL_INIT, {false, false, false, false}, 0, false},
        {"interrupt refused", HOST_DISPLAY_CALL_INTERRUPT_ENABLE, {true, false, false, false}, 0,
         false},
        {"quality refused", HOST_DISPLAY_CALL_QUALITY_ADJUSTMENT, {true, true, false, false}, 0,
         true},
    };
    for (const Case& kCase : akCases)
    {
        SCOPED_TRACE(kCase.pcName);
        CGUIComponentManager::GetInstance().DeleteGfxEnv();
        // Set to all ones, so the check after InitLayers proves that both buffers were cleared.
        Fill(Buffer(0), 0xFFFF);
        Fill(Buffer(1), 0xFFFF);
        // A refused call is rejected by the simulation.
        if (kCase.iRefused >= 0)
            HostDisplay_SetRefused(static_cast<HostDisplayCall_t>(kCase.iRefused), true);

        TickType_t uiBefore = kClock.Now();
        ASSERT_TRUE(CreateBoardEnvironment());
        // With every call accepted, start-up waits 16 ticks before setting the ports. In the
        // refused cases no ticks pass and the ports stay unset.
        EXPECT_EQ(kCase.uiStartTicks, kClock.Now() - uiBefore);
        HostDisplayState_t kState = HostDisplay_GetState();
        EXPECT_EQ(kCase.kState.bInitialised, kState.bInitialised);
        EXPECT_EQ(kCase.kState.bInterruptEnabled, kState.bInterruptEnabled);
        EXPECT_EQ(kCase.kState.bQualityAdjusted, kState.bQualityAdjusted);
        EXPECT_EQ(kCase.kState.bPortsSet, kState.bPortsSet);

        // Installed and configured whatever the controller did.
        CGfxEnv& kEnv = Env();
        // A second creation is refused, and the registered instance stays the same.
        EXPECT_FALSE(CreateBoardEnvironment());
        EXPECT_EQ(&kEnv, &Env());
        EXPECT_FALSE(kEnv.NeedsManualMerge());
        EXPECT_TRUE(kEnv.SupportsCopy());
        ASSERT_EQ(1u, kEnv.GetNumberOfLayers());
        LayerConfiguration_t kLayer;
        ASSERT_TRUE(kEnv.GetLayerConfig(0, kLayer));
        // The single layer carries ID 3 and is the main layer.
        EXPECT_EQ(3u, kLayer.uiLayerID);
        EXPECT_TRUE(kLayer.bMainLayerProperties);
        EXPECT_EQ(3u, kEnv.GetMainLayerID());

        kEnv.InitLayers();
        for (int iBuffer = 0; iBuffer < 2; ++iBuffer)
        {
            size_t uiNonZero = 0;
            for (size_t i = 0; i < PIXELS; ++i)
                uiNonZero += Buffer(iBuffer)[i] != 0;
            EXPECT_EQ(0u, uiNonZero) << "buffer " << iBuffer;
        }
        vdc_graph_surface_t kRecord;
        // A surface record exists only if the controller was initialised.
        ASSERT_EQ(kState.bInitialised, HostDisplay_GetSurface(VDC_LAYER_ID_3, &kRecord));

        // Only a display that can report its syncs is waited for.
        ASSERT_TRUE(kEnv.UpdateLayerBuffers(3, Buffer(0), Buffer(1), 0, 0));
        uiBefore = kClock.Now();
        kEnv.EndOfRefresh();
        TickType_t uiWaited = kClock.Now() - uiBefore;
        // The quality-refused case still has its interrupt and waits. The init and interrupt
        // refusals return at once.
        if (kCase.bWaitsForSync)
        {
            // More than zero but at most one 16-tick frame, because the wait ends at the next
            // sync.
            EXPECT_GT(uiWaited, 0u);
            EXPECT_LE(uiWaited, 16u);
            EXPECT_EQ(Buffer(1), HostDisplay_GetShownBuffer(VDC_LAYER_ID_3));
        }
        else
        {
            EXPECT_EQ(0u, uiWaited);
        }
        if (kState.bInitialised)
        {
            // Without the wait the switch still comes with the next sync.
            kClock.Advance(16);
            // In the waiting cases the new buffer is already shown, so this only confirms that it
            // stays.
            EXPECT_EQ(Buffer(1), HostDisplay_GetShownBuffer(VDC_LAYER_ID_3));
        }

        // Cleared per case, so the next case creates the environment afresh.
        CGfxEnv::DeleteInstance();
        HostDisplay_Stop();
    }
}

// Checks the surface record InitLayers gave the controller for layer 3: the full screen, buffer 0
// first, RGB565, and one line of WIDTH × 2 bytes, since RGB565 takes two bytes per pixel.
TEST_F(GfxEnvVDC0Test, MainLayerSurfaceRecord)
{
    vdc_graph_surface_t kRecord;
    ASSERT_TRUE(HostDisplay_GetSurface(VDC_LAYER_ID_3, &kRecord));
    EXPECT_EQ(3, kRecord.layer_id);
    EXPECT_EQ(0, kRecord.v_start);
    EXPECT_EQ(HEIGHT, kRecord.v_size);
    EXPECT_EQ(0, kRecord.h_start);
    EXPECT_EQ(WIDTH, kRecord.h_size);
    EXPECT_EQ(Buffer(0), kRecord.buffer);
    EXPECT_EQ(WIDTH * 2, kRecord.stride);
    EXPECT_EQ(VDC_GR_FORMAT_RGB565, kRecord.read_format);
    ASSERT_NE(nullptr, kRecord.clut);
    // The first four colour-table entries as the environment sets them.
    EXPECT_EQ((std::vector<uint32_t>{0x00000000u, 0xFF000000u, 0xFF00FF00u, 0xFFFF0000u}),
              std::vector<uint32_t>(kRecord.clut, kRecord.clut + 4));
    EXPECT_EQ(0, kRecord.ycbcr_order);
    EXPECT_EQ(VDC_READ_SWAP_16_32BIT, kRecord.read_swap);
    EXPECT_EQ(VDC_GR_DISPLAY_CURRENT, kRecord.display_mode);
    // Buffer 0 is shown right after set-up.
    EXPECT_EQ(Buffer(0), HostDisplay_GetShownBuffer(VDC_LAYER_ID_3));
}

// Two frames with the buffers swapped between them. Each frame is shown at the next sync, and the
// wait lasts exactly one frame. The shown picture is saved as PNG and compared pixel by pixel.
TEST_F(GfxEnvVDC0Test, EachFrameIsShownAtTheNextSyncAndWaitsForItOnce)
{
    const std::string kPath = TempPath("gfxenv_vdc0_frame.png");
    struct Frame
    {
        int iDrawing;
        int iDisplay;
        unsigned int uiSeed;
    } const akFrames[] = {{0, 1, 7}, {1, 0, 11}};
    for (const Frame& kFrame : akFrames)
    {
        SCOPED_TRACE(kFrame.uiSeed);
        // Paints the buffer about to be displayed, so the saved frame proves that it was the one
        // shown.
        Paint(Buffer(kFrame.iDisplay), kFrame.uiSeed);
        const uint32_t uiSyncs = HostDisplay_GetSyncCount();
        const TickType_t uiBefore = m_kClock.Now();
        // Before presenting, the buffer now being drawn is the one still on screen: buffer 0 from
        // set-up, then buffer 1 from the first frame.
        EXPECT_EQ(Buffer(kFrame.iDrawing), HostDisplay_GetShownBuffer(VDC_LAYER_ID_3));

        PresentFrame(Buffer(kFrame.iDrawing), Buffer(kFrame.iDisplay));

        // The start-up ended on a sync, so the next one is a whole frame later.
        EXPECT_EQ(16u, m_kClock.Now() - uiBefore);
        // Exactly one sync passed during the wait.
        EXPECT_EQ(uiSyncs + 1, HostDisplay_GetSyncCount());
        EXPECT_EQ(Buffer(kFrame.iDisplay), HostDisplay_GetShownBuffer(VDC_LAYER_ID_3));

        ASSERT_TRUE(HostDisplay_SaveShownFrame(kPath.c_str()));
        unsigned uiWidth = 0;
        unsigned uiHeight = 0;
        // Read back as 8-bit RGB, three bytes per pixel.
        std::vector<uint8_t> kPixels = ReadPngRGB(kPath, uiWidth, uiHeight);
        ASSERT_EQ(PIXELS * 3, kPixels.size());
        size_t uiWrong = 0;
        for (size_t i = 0; i < PIXELS; ++i)
        {
            uint8_t aubExpected[3];
            // The expected colour is the pattern value widened from RGB565 to three bytes, as the
            // saved PNG stores it.
            WidenRGB565(Pattern(i, kFrame.uiSeed), aubExpected);
            uiWrong += kPixels[i * 3] != aubExpected[0] || kPixels[i * 3 + 1] != aubExpected[1] ||
                       kPixels[i * 3 + 2] != aubExpected[2];
        }
        EXPECT_EQ(0u, uiWrong);
    }
    // Deletes the temporary PNG.
    std::remove(kPath.c_str());
}

// When the controller refuses the buffer switch, EndOfRefresh returns without waiting. The old
// buffer stays shown even after a sync.
TEST_F(GfxEnvVDC0Test, RefusedSwitchDoesNotWait)
{
    HostDisplay_SetRefused(HOST_DISPLAY_CALL_CHANGE_SURFACE, true);
    const TickType_t uiBefore = m_kClock.Now();
    PresentFrame(Buffer(0), Buffer(1));
    // No ticks passed.
    EXPECT_EQ(uiBefore, m_kClock.Now());
    m_kClock.Advance(16);
    // Buffer 0 is still shown a whole frame later.
    EXPECT_EQ(Buffer(0), HostDisplay_GetShownBuffer(VDC_LAYER_ID_3));
}

TEST_F(GfxEnvVDC0Test, LostSyncsEndEachWaitAfter100MsAndAreLoggedOnce)
{
    // The controller restarted and lost its interrupt callback: it still switches
    // buffers at each sync, but nothing counts the syncs down any more.
    ASSERT_EQ(VDC_OK, r_display_init(VDC_CHANNEL_0));
    // Sets the surfaces up again after the controller was re-initialised.
    Env().InitLayers();

    // Captured so the test can check the message text and that two timed-out frames produce it
    // only once.
    testing::internal::CaptureStdout();
    const int aiFrames[][2] = {{0, 1}, {1, 0}};
    for (const auto& aiFrame : aiFrames)
    {
        const TickType_t uiBefore = m_kClock.Now();
        PresentFrame(Buffer(aiFrame[0]), Buffer(aiFrame[1]));
        // Each wait ends at its 100-tick limit.
        EXPECT_EQ(100u, m_kClock.Now() - uiBefore);
        // The switch still happened at a sync during the wait.
        EXPECT_EQ(Buffer(aiFrame[1]), HostDisplay_GetShownBuffer(VDC_LAYER_ID_3));
    }
    // One message for both frames.
    EXPECT_EQ("ERROR: CGfxEnvVDC0::EndOfRefresh: no vertical sync within 100 ms.\n",
              testing::internal::GetCapturedStdout());

    // With the callback back, a frame waits for its sync again, silently.
    ASSERT_EQ(VDC_OK, R_RVAPI_InterruptEnableVDC(VDC_CHANNEL_0, VDC_INT_TYPE_VSYNC, 0,
                                                 &CGfxEnvVDC0::VSyncCallback));
    testing::internal::CaptureStdout();
    const TickType_t uiBefore = m_kClock.Now();
    PresentFrame(Buffer(0), Buffer(1));
    EXPECT_GT(m_kClock.Now() - uiBefore, 0u);
    EXPECT_LE(m_kClock.Now() - uiBefore, 16u);
    // No message when the wait ends on a sync.
    EXPECT_EQ("", testing::internal::GetCapturedStdout());
}

// RefreshScreen copies each listed rectangle from the display buffer into the drawing buffer,
// widened to whole pixels and clipped to the screen. Every other pixel stays 0.
TEST_F(GfxEnvVDC0Test, RedrawnRectanglesAreCopiedIntoTheNextDrawingBuffer)
{
    struct Box
    {
        int iX0, iX1, iY0, iY1;  // inclusive
    };
    // Each case lists rectangles in screen coordinates and the inclusive pixel boxes expected to
    // be copied. For example, 10.5..30.0 by 20.2..40.7 becomes x 10..30 and y 20..41: starts round
    // down, ends round up, and both ends count.
    struct Case
    {
        const char* pcName;
        std::vector<CGUIRect> kRects;
        std::vector<Box> kCopied;
    } const akCases[] = {
        {"widened to whole pixels and edges", {CGUIRect(10.5f, 20.2f, 30.0f, 40.7f)},
         {{10, 30, 20, 41}}},
        {"clipped at the top left", {CGUIRect(-5.0f, -5.0f, 3.0f, 3.0f)}, {{0, 3, 0, 3}}},
        {"clipped at the bottom right", {CGUIRect(795.5f, 470.0f, 805.0f, 485.0f)},
         {{795, 799, 470, 479}}},
        {"right of the screen", {CGUIRect(800.0f, 0.0f, 810.0f, 10.0f)}, {}},
        {"below the screen", {CGUIRect(0.0f, 481.0f, 10.0f, 490.0f)}, {}},
        {"far outside", {CGUIRect(-1e30f, -1e30f, -1e29f, -1e29f)}, {}},
        {"a list, each rectangle",
         {CGUIRect(0.0f, 100.0f, 799.0f, 100.0f), CGUIRect(400.0f, 0.0f, 400.5f, 479.0f)},
         {{0, 799, 100, 100}, {400, 401, 0, 479}}},
    };
    uint16_t* pusDrawing = Buffer(0);
    uint16_t* pusDisplay = Buffer(1);
    // The display buffer gets a distinct picture, so each copied pixel can be checked against it.
    Paint(pusDisplay, 3);
    // The copy reads from the display buffer reported here and writes to the drawing buffer.
    ASSERT_TRUE(Env().UpdateLayerBuffers(3, pusDrawing, pusDisplay, 0, 0));
    for (const Case& kCase : akCases)
    {
        SCOPED_TRACE(kCase.pcName);
        // Cleared per case, so pixels outside the boxes must still be 0.
        Fill(pusDrawing, 0);
        eC_TListDoubleLinked<CGUIRect> kList;
        for (const CGUIRect& kRect : kCase.kRects)
            kList.AddAtEnd(kRect);
        // Expected true in every case, even when nothing lies on the screen.
        EXPECT_TRUE(Env().RefreshScreen(kList));

        size_t uiWrong = 0;
        for (unsigned int uiY = 0; uiY < HEIGHT; ++uiY)
        {
            for (unsigned int uiX = 0; uiX < WIDTH; ++uiX)
            {
                bool bCopied = false;
                for (const Box& kBox : kCase.kCopied)
                    bCopied |= int(uiX) >= kBox.iX0 && int(uiX) <= kBox.iX1 &&
                               int(uiY) >= kBox.iY0 && int(uiY) <= kBox.iY1;
                const size_t uiPixel = size_t(uiY) * WIDTH + uiX;
                // Inside a box the pixel must match the display buffer; outside it must still be
                // 0.
                uiWrong += pusDrawing[uiPixel] != (bCopied ? pusDisplay[uiPixel] : 0);
            }
        }
        EXPECT_EQ(0u, uiWrong);
    }
}
