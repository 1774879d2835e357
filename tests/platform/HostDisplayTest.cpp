#include "platform/host/HostDisplay.h"
#include "platform/host/HostKernel.h"
#include "tests/support/TestClock.h"
#include "tests/support/TestPng.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace
{
// Written by VSyncCallback on the sync thread and read by the test thread, so each is atomic;
// SetUp zeroes all but s_bInChange and s_pShownAtLastSync, because the values outlive a test.
std::atomic<int> s_iSyncs{0};
std::atomic<int> s_iForeignThreadSyncs{0};
std::atomic<int> s_iSyncsInsideChange{0};
std::atomic<int> s_iWrongType{0};
// True only while ChangeSurface is inside the driver call, so a sync delivered during that call
// shows up in s_iSyncsInsideChange.
std::atomic<bool> s_bInChange{false};
// A wait that the test arms by storing a count and that each sync counts down, as a display back
// end's frame end would.
std::atomic<int> s_iVSyncCounter{0};
// The shown buffer as the callback saw it, which proves whether the switch came before the
// callback ran.
std::atomic<void*> s_pShownAtLastSync{nullptr};
std::thread::id s_kTestThread;

// Runs once per sync. It counts the sync, notes whether it came on another thread, inside a change
// or with a type other than VSYNC, then counts down a pending wait and samples the shown buffer of
// layer 3.
void VSyncCallback(vdc_int_type_t type)
{
    ++s_iSyncs;
    if (std::this_thread::get_id() != s_kTestThread)
        ++s_iForeignThreadSyncs;
    if (s_bInChange.load())
        ++s_iSyncsInsideChange;
    if (type != VDC_INT_TYPE_VSYNC)
        ++s_iWrongType;
    // What the display back end's interrupt does: count down a pending wait.
    int pending = s_iVSyncCounter.load();
    // A sync with no wait armed leaves the counter at 0 instead of taking it negative.
    if (pending > 0)
        s_iVSyncCounter.store(pending - 1);
    s_pShownAtLastSync = HostDisplay_GetShownBuffer(VDC_LAYER_ID_3);
}

// A full-panel RGB565 surface on layer 3 that the driver accepts. The argument cases change one
// field of it at a time, so each refusal has a single cause.
vdc_graph_surface_t MainSurface(void* buffer)
{
    vdc_graph_surface_t record = {};
    record.layer_id = VDC_LAYER_ID_3;
    record.v_size = HOST_LCD_HEIGHT;
    record.h_size = HOST_LCD_WIDTH;
    record.buffer = buffer;
    record.stride = HOST_LCD_WIDTH * HOST_LCD_BYTES_PER_PIXEL;
    record.read_format = VDC_GR_FORMAT_RGB565;
    record.read_swap = VDC_READ_SWAP_16_32BIT;
    record.display_mode = VDC_GR_DISPLAY_CURRENT;
    return record;
}

// Marks the window around the driver call so that the callback can detect a sync inside it; the
// buffer-switch test expects none.
vdc_error_t ChangeSurface(void* buffer)
{
    s_bInChange = true;
    vdc_error_t result = R_RVAPI_GraphChangeSurfaceVDC(VDC_CHANNEL_0, VDC_LAYER_ID_3, buffer);
    s_bInChange = false;
    return result;
}

class HostDisplayTest : public ::testing::Test
{
protected:
    // Syncs are delivered only after the interrupt is enabled, so every count starts from zero at
    // this point.
    void SetUp() override
    {
        s_kTestThread = std::this_thread::get_id();
        s_iSyncs = 0;
        s_iForeignThreadSyncs = 0;
        s_iSyncsInsideChange = 0;
        s_iWrongType = 0;
        s_iVSyncCounter = 0;
        ASSERT_EQ(VDC_OK, r_display_init(VDC_CHANNEL_0));
        ASSERT_EQ(VDC_OK, R_RVAPI_InterruptEnableVDC(VDC_CHANNEL_0, VDC_INT_TYPE_VSYNC, 0,
                                                     VSyncCallback));
    }
    // After the stop the controller is off and its refusals are cleared, so the next test's init
    // starts fresh.
    void TearDown() override { HostDisplay_Stop(); }

    // Syncs follow this clock instead of wall time, so the number of syncs after each move is
    // exact.
    TestClock m_kClock;
};

uint16_t* Buffer(int index)
{
    return static_cast<uint16_t*>(RZAFrameBuffers[index]);
}

// The documented widening of RGB565, written as top bits repeated below.
uint8_t Expand5(unsigned v)
{
    // v * 8 places the 5 bits at the top and v / 4 repeats their top 3 below. For example 0x1F
    // gives 248 + 7 = 255.
    return static_cast<uint8_t>(v * 8 + v / 4);
}
uint8_t Expand6(unsigned v)
{
    // The same for 6 bits: 0x3F gives 252 + 3 = 255.
    return static_cast<uint8_t>(v * 4 + v / 16);
}
}

TEST_F(HostDisplayTest, SyncsFollowTheTestClockOnTheirOwnThread)
{
    // Every forward move of the test clock returns only after the syncs it made due
    // were delivered, so the count is exact right after each move.
    struct Step
    {
        int iAdvance;       // ticks by HostClock_Advance
        int iDelays;        // then this many vTaskDelay(2)
        int iExpectedSyncs;
    };
    // Syncs fall on every 16th tick since the start. Tick 15 gives 0, 16 gives 1, 64 gives 4, 78
    // after seven delays still gives 4, 80 gives 5, and 255 gives 15, because the 16th sync is due
    // at 256.
    const Step steps[] = {
        {15, 0, 0}, {1, 0, 1}, {16 * 3, 0, 4}, {0, 7, 4}, {0, 1, 5}, {16 * 10 + 15, 0, 15},
    };
    for (const Step& step : steps)
    {
        if (step.iAdvance)
            m_kClock.Advance(step.iAdvance);
        for (int i = 0; i < step.iDelays; ++i)
            vTaskDelay(2);
        EXPECT_EQ(step.iExpectedSyncs, s_iSyncs.load()) << "after " << m_kClock.Now();
    }
    // All 15 due syncs were already delivered, so the wait returns at once with that count.
    EXPECT_EQ(15u, HostDisplay_WaitForDueSyncs(5000));
    EXPECT_EQ(15u, HostDisplay_GetSyncCount());
    EXPECT_EQ(15, s_iForeignThreadSyncs.load());
    EXPECT_EQ(0, s_iWrongType.load());
}

TEST_F(HostDisplayTest, BufferSwitchTakesEffectAtTheNextSyncNeverInsideTheCall)
{
    vdc_graph_surface_t record = MainSurface(Buffer(0));
    ASSERT_EQ(VDC_OK, R_RVAPI_GraphCreateSurfaceVDC(VDC_CHANNEL_0, &record));
    EXPECT_EQ(Buffer(0), HostDisplay_GetShownBuffer(VDC_LAYER_ID_3));
    EXPECT_EQ(0u, HostDisplay_GetBufferSwitches(VDC_LAYER_ID_3));

    // The back end's frame end: request the switch, then arm the counter and poll
    // it every 2 ms. The sync 16 ms after the start switches and releases the wait.
    ASSERT_EQ(VDC_OK, ChangeSurface(Buffer(1)));
    EXPECT_EQ(Buffer(0), HostDisplay_GetShownBuffer(VDC_LAYER_ID_3));
    s_iVSyncCounter = 1;
    // Each vTaskDelay(2) moves the clock 2 ticks, so the sync at tick 16 ends the wait on the 8th
    // poll.
    int polls = 0;
    while (s_iVSyncCounter.load() > 0 && polls < 100)
    {
        vTaskDelay(2);
        ++polls;
    }
    EXPECT_EQ(8, polls);
    EXPECT_EQ(Buffer(1), HostDisplay_GetShownBuffer(VDC_LAYER_ID_3));
    EXPECT_EQ(1u, HostDisplay_GetBufferSwitches(VDC_LAYER_ID_3));
    // The switch was made before the sync's callback ran.
    EXPECT_EQ(Buffer(1), s_pShownAtLastSync.load());

    // Of two requests before a sync the later one wins.
    ASSERT_EQ(VDC_OK, ChangeSurface(Buffer(0)));
    ASSERT_EQ(VDC_OK, ChangeSurface(Buffer(1)));
    // One sync applies only the latest pending request, so the two requests above count as one
    // switch.
    m_kClock.Advance(16);
    EXPECT_EQ(Buffer(1), HostDisplay_GetShownBuffer(VDC_LAYER_ID_3));
    ASSERT_EQ(VDC_OK, ChangeSurface(Buffer(0)));
    m_kClock.Advance(16);
    EXPECT_EQ(Buffer(0), HostDisplay_GetShownBuffer(VDC_LAYER_ID_3));

    // A refused switch changes nothing.
    HostDisplay_SetRefused(HOST_DISPLAY_CALL_CHANGE_SURFACE, true);
    // While this call is refused, the sync that follows has nothing pending and the buffer stays
    // unchanged.
    EXPECT_EQ(VDC_ERR_REFUSED, ChangeSurface(Buffer(1)));
    m_kClock.Advance(16);
    EXPECT_EQ(Buffer(0), HostDisplay_GetShownBuffer(VDC_LAYER_ID_3));
    // One switch per sync that had one pending; a new surface counts anew.
    EXPECT_EQ(3u, HostDisplay_GetBufferSwitches(VDC_LAYER_ID_3));
    // The three switches were at ticks 16, 32 and 48. Layer 2 has no surface, so it has none, and
    // recreating layer 3 resets its count.
    EXPECT_EQ(0u, HostDisplay_GetBufferSwitches(VDC_LAYER_ID_2));
    ASSERT_EQ(VDC_OK, R_RVAPI_GraphCreateSurfaceVDC(VDC_CHANNEL_0, &record));
    EXPECT_EQ(0u, HostDisplay_GetBufferSwitches(VDC_LAYER_ID_3));

    // One sync for each 16-tick step: the polls, the two advances and the advance after the
    // refusal.
    EXPECT_EQ(4, s_iSyncs.load());
    EXPECT_EQ(0, s_iSyncsInsideChange.load());
    EXPECT_EQ(4, s_iForeignThreadSyncs.load());
}

TEST_F(HostDisplayTest, DriverCallsCheckArgumentsAndState)
{
    EXPECT_EQ(VDC_OK, r_image_quality_adjustment());
    EXPECT_EQ(VDC_OK, R_RVAPI_DispPortSettingVDC(VDC_CHANNEL_0, VDC_LcdPortSetting));
    HostDisplayState_t state = HostDisplay_GetState();
    EXPECT_TRUE(state.bInitialised && state.bInterruptEnabled && state.bQualityAdjusted &&
                state.bPortsSet);

    struct Case
    {
        const char* pcName;
        void (*pChange)(vdc_graph_surface_t&);
        vdc_error_t eExpected;
    };
    // Only the first and the last cases are accepted; the others each break one rule of the
    // record.
    const Case cases[] = {
        {"valid", [](vdc_graph_surface_t&) {}, VDC_OK},
        {"layer -1", [](vdc_graph_surface_t& r) { r.layer_id = -1; }, VDC_ERR_PARAM},
        {"layer 4", [](vdc_graph_surface_t& r) { r.layer_id = 4; }, VDC_ERR_PARAM},
        {"null buffer", [](vdc_graph_surface_t& r) { r.buffer = nullptr; }, VDC_ERR_PARAM},
        {"no width", [](vdc_graph_surface_t& r) { r.h_size = 0; }, VDC_ERR_PARAM},
        {"short stride", [](vdc_graph_surface_t& r) { r.stride = HOST_LCD_WIDTH * 2 - 1; },
         VDC_ERR_PARAM},
        {"unknown format", [](vdc_graph_surface_t& r) { r.read_format = 7; }, VDC_ERR_PARAM},
        {"swap of the other format",
         [](vdc_graph_surface_t& r) { r.read_swap = VDC_READ_SWAP_32BIT; }, VDC_ERR_PARAM},
        {"display mode 4", [](vdc_graph_surface_t& r) { r.display_mode = 4; }, VDC_ERR_PARAM},
        {"4-byte layer 1",
         [](vdc_graph_surface_t& r) {
             // Layer 1 accepts 4-byte pixels when the swap matches that format; the earlier case
             // shows that a 32-bit swap on an RGB565 surface is refused.
             r.layer_id = VDC_LAYER_ID_1;
             r.h_size = 400;
             r.read_format = VDC_GR_FORMAT_ARGB8888;
             r.read_swap = VDC_READ_SWAP_32BIT;
         },
         VDC_OK},
    };
    for (const Case& c : cases)
    {
        vdc_graph_surface_t record = MainSurface(Buffer(0));
        c.pChange(record);
        EXPECT_EQ(c.eExpected, R_RVAPI_GraphCreateSurfaceVDC(VDC_CHANNEL_0, &record)) << c.pcName;
    }
    // Refused creates leave no trace, so layer 3 still holds the "valid" surface and layer 2 has
    // none.
    vdc_graph_surface_t kept;
    ASSERT_TRUE(HostDisplay_GetSurface(VDC_LAYER_ID_3, &kept));
    EXPECT_EQ(Buffer(0), kept.buffer);
    EXPECT_FALSE(HostDisplay_GetSurface(VDC_LAYER_ID_2, &kept));

    // A switch needs an existing surface on that layer, and a null buffer is refused before that
    // check.
    EXPECT_EQ(VDC_ERR_STATE, R_RVAPI_GraphChangeSurfaceVDC(VDC_CHANNEL_0, VDC_LAYER_ID_2, Buffer(1)));
    EXPECT_EQ(VDC_ERR_PARAM, R_RVAPI_GraphChangeSurfaceVDC(VDC_CHANNEL_0, VDC_LAYER_ID_3, nullptr));
    // Only channel 0 and the VSYNC interrupt are accepted.
    EXPECT_EQ(VDC_ERR_PARAM, r_display_init(VDC_CHANNEL_1));
    EXPECT_EQ(VDC_ERR_PARAM,
              R_RVAPI_InterruptEnableVDC(VDC_CHANNEL_0, VDC_INT_TYPE_VLINE, 0, VSyncCallback));

    // After a stop the controller is off: calls that need it are refused, refusals are cleared.
    HostDisplay_SetRefused(HOST_DISPLAY_CALL_INIT, true);
    // The refusal is set only to show that the stop clears it, which is why the init at the end
    // succeeds.
    EXPECT_EQ(VDC_ERR_REFUSED, r_display_init(VDC_CHANNEL_0));
    HostDisplay_Stop();
    EXPECT_FALSE(HostDisplay_GetState().bInitialised);
    EXPECT_EQ(nullptr, HostDisplay_GetShownBuffer(VDC_LAYER_ID_3));
    EXPECT_EQ(VDC_ERR_STATE, r_image_quality_adjustment());
    EXPECT_EQ(VDC_ERR_STATE,
              R_RVAPI_InterruptEnableVDC(VDC_CHANNEL_0, VDC_INT_TYPE_VSYNC, 0, VSyncCallback));
    vdc_graph_surface_t record = MainSurface(Buffer(0));
    EXPECT_EQ(VDC_ERR_STATE, R_RVAPI_GraphCreateSurfaceVDC(VDC_CHANNEL_0, &record));
    EXPECT_EQ(VDC_OK, r_display_init(VDC_CHANNEL_0));
}

TEST_F(HostDisplayTest, SavedFrameIsTheShownBufferWidenedToRGB888)
{
    uint16_t* shown = Buffer(0);
    uint16_t* hidden = Buffer(1);
    // Every 5- and 6-bit level appears across a line; rows shift the channels apart.
    for (unsigned y = 0; y < HOST_LCD_HEIGHT; ++y)
    {
        for (unsigned x = 0; x < HOST_LCD_WIDTH; ++x)
        {
            unsigned r = (x + y) & 0x1F, g = (x * 3 + y) & 0x3F, b = (x / 2 + y * 7) & 0x1F;
            shown[y * HOST_LCD_WIDTH + x] = static_cast<uint16_t>(r << 11 | g << 5 | b);
            // 0xF800 is pure red in RGB565, so the saved frame after the switch starts FF 00 and
            // ends with a blue byte of 00.
            hidden[y * HOST_LCD_WIDTH + x] = 0xF800;
        }
    }
    vdc_graph_surface_t record = MainSurface(shown);
    ASSERT_EQ(VDC_OK, R_RVAPI_GraphCreateSurfaceVDC(VDC_CHANNEL_0, &record));

    const std::string path = TempPath("host_display_frame.png");
    ASSERT_TRUE(HostDisplay_SaveShownFrame(path.c_str()));
    unsigned width = 0, height = 0;
    std::vector<uint8_t> pixels = ReadPngRGB(path, width, height);
    // Three bytes per pixel, row after row, with no padding.
    ASSERT_EQ(size_t(HOST_LCD_WIDTH) * HOST_LCD_HEIGHT * 3, pixels.size());
    EXPECT_EQ(unsigned(HOST_LCD_WIDTH), width);
    EXPECT_EQ(unsigned(HOST_LCD_HEIGHT), height);
    int mismatches = 0;
    for (unsigned i = 0; i < unsigned(HOST_LCD_WIDTH) * HOST_LCD_HEIGHT; ++i)
    {
        unsigned word = shown[i];
        const uint8_t* p = &pixels[i * 3];
        if (p[0] != Expand5(word >> 11) || p[1] != Expand6((word >> 5) & 0x3F) ||
            p[2] != Expand5(word & 0x1F))
            ++mismatches;
    }
    EXPECT_EQ(0, mismatches);
    // Known points of the widening.
    EXPECT_EQ(0xFF, Expand5(0x1F));
    // 0x10 * 8 + 0x10 / 4 = 128 + 4 = 132 = 0x84.
    EXPECT_EQ(0x84, Expand5(0x10));
    EXPECT_EQ(24, Expand5(3));
    EXPECT_EQ(0xFF, Expand6(0x3F));

    // After the switch the other buffer is the picture.
    ASSERT_EQ(VDC_OK, ChangeSurface(hidden));
    m_kClock.Advance(16);
    ASSERT_TRUE(HostDisplay_SaveShownFrame(path.c_str()));
    pixels = ReadPngRGB(path, width, height);
    ASSERT_FALSE(pixels.empty());
    EXPECT_EQ(0xFF, pixels[0]);
    EXPECT_EQ(0x00, pixels[1]);
    EXPECT_EQ(0x00, pixels[pixels.size() - 1]);
    std::remove(path.c_str());

    ::testing::internal::CaptureStdout();
    // A file that cannot be written gives false and prints a message that begins with "ERROR: ",
    // which is why find must return 0.
    EXPECT_FALSE(HostDisplay_SaveShownFrame("/nonexistent-dir/frame.png"));
    std::string output = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(0u, output.find("ERROR: ")) << output;
}

TEST_F(HostDisplayTest, SavedFrameStacksLayersInOrderAndBlendsByAlpha)
{
    // Layer 0: opaque blue RGB565 over the whole panel. Layer 1: a 4 × 1 ARGB8888
    // strip at (10, 20) blended by alpha. Layer 2 "lower" adds nothing.
    uint16_t* base = Buffer(0);
    for (unsigned i = 0; i < unsigned(HOST_LCD_WIDTH) * HOST_LCD_HEIGHT; ++i)
        base[i] = 0x001F;
    vdc_graph_surface_t bottom = MainSurface(base);
    bottom.layer_id = VDC_LAYER_ID_0;
    ASSERT_EQ(VDC_OK, R_RVAPI_GraphCreateSurfaceVDC(VDC_CHANNEL_0, &bottom));

    // Alpha 0 lets the blue below through, alpha 0x80 blends, and the two opaque pixels replace
    // the blue with red and with green.
    uint32_t strip[4] = {0x00FF0000u, 0x80FF0000u, 0xFFFF0000u, 0xFF00FF00u};
    vdc_graph_surface_t blend = {};
    blend.layer_id = VDC_LAYER_ID_1;
    blend.h_start = 10;
    blend.v_start = 20;
    blend.h_size = 4;
    blend.v_size = 1;
    blend.buffer = strip;
    // One row of four 4-byte pixels is 16 bytes.
    blend.stride = sizeof(strip);
    blend.read_format = VDC_GR_FORMAT_ARGB8888;
    blend.read_swap = VDC_READ_SWAP_32BIT;
    blend.display_mode = VDC_GR_DISPLAY_BLEND;
    ASSERT_EQ(VDC_OK, R_RVAPI_GraphCreateSurfaceVDC(VDC_CHANNEL_0, &blend));

    // The same rectangle in white, shown in lower mode; the expected colours show that none of it
    // appears.
    vdc_graph_surface_t lower = blend;
    lower.layer_id = VDC_LAYER_ID_2;
    lower.display_mode = VDC_GR_DISPLAY_LOWER;
    uint32_t white[4] = {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu};
    lower.buffer = white;
    ASSERT_EQ(VDC_OK, R_RVAPI_GraphCreateSurfaceVDC(VDC_CHANNEL_0, &lower));

    const std::string path = TempPath("host_display_layers.png");
    ASSERT_TRUE(HostDisplay_SaveShownFrame(path.c_str()));
    unsigned width = 0, height = 0;
    std::vector<uint8_t> pixels = ReadPngRGB(path, width, height);
    std::remove(path.c_str());
    ASSERT_EQ(size_t(HOST_LCD_WIDTH) * HOST_LCD_HEIGHT * 3, pixels.size());

    struct Expected
    {
        unsigned uiX, uiY;
        uint8_t r, g, b;
    };
    // Alpha 0x80 = 128: red (255 × 128 + 127) / 255 = 128, blue (255 × 127 + 127) / 255 = 127.
    const Expected expected[] = {
        {9, 20, 0, 0, 255},   {10, 20, 0, 0, 255}, {11, 20, 128, 0, 127},
        {12, 20, 255, 0, 0},  {13, 20, 0, 255, 0}, {14, 20, 0, 0, 255},
        {10, 21, 0, 0, 255},
    };
    for (const Expected& e : expected)
    {
        // Pixels are 3 bytes each, in rows HOST_LCD_WIDTH wide. Points 9 and 14 on row 20 and
        // point (10, 21) lie outside the strip and stay blue.
        const uint8_t* p = &pixels[(size_t(e.uiY) * HOST_LCD_WIDTH + e.uiX) * 3];
        EXPECT_EQ(e.r, p[0]) << e.uiX << "," << e.uiY;
        EXPECT_EQ(e.g, p[1]) << e.uiX << "," << e.uiY;
        EXPECT_EQ(e.b, p[2]) << e.uiX << "," << e.uiY;
    }
}
