// The display controller on the host: surfaces and shown buffers under one lock,
// and a thread that plays the vertical-sync interrupt.
#include "platform/host/HostDisplay.h"
#include "platform/HostClockInternal.h"

#include <png.h>
#include <pthread.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>

namespace
{
enum
{
    // On the test clock a sync falls due every 16 ticks from the epoch: a move 40 ticks past the
    // epoch makes 40 / 16 = 2 syncs due.
    TEST_CLOCK_TICKS_PER_SYNC = 16,
    // On the real clock, at one tick per millisecond, elapsed * 60 / 1000 syncs are due: 500 ticks
    // after the epoch gives 30.
    REAL_SYNCS_PER_SECOND = 60,
    // Only a hung device thread makes a clock move wait this long.
    SETTLE_GUARD_MS = 2000,
    // The sync thread re-checks its state this often even when nothing wakes it.
    IDLE_GUARD_MS = 1000
};

struct Surface
{
    bool bCreated;
    vdc_graph_surface_t kRecord;
    // The buffer the panel reads and ComposeLayer paints; set to the record's buffer on creation
    // and replaced afterwards only by the sync thread.
    void* pShown;
    void* pPending;  // to be shown from the next sync on; null when none
    uint32_t uiSwitches;  // switches that took effect since the surface was created
};

// Every field is read and written under kLock; the sync thread holds it except while it runs the
// callback or waits for the clock.
struct Display
{
    std::mutex kLock;
    std::condition_variable kDelivered;  // a sync was delivered or the epoch changed
    std::thread kThread;
    // Lets WaitForDue and HostDisplay_Stop spot calls made from the sync thread itself, which
    // would otherwise wait on themselves.
    std::thread::id kThreadId;
    bool bRunning = false;
    bool bStop = false;
    // True from the moment a sync is counted until its callback has returned, so WaitForDue does
    // not take a sync as delivered while its callback still runs without the lock.
    bool bInCallback = false;

    HostDisplayState_t kState = {};
    vdc_int_callback_t pCallback = nullptr;
    // Each call that checks its flag returns VDC_ERR_REFUSED before any other check;
    // r_display_init keeps the flags and only HostDisplay_Stop clears them.
    bool abRefused[HOST_DISPLAY_CALL_COUNT] = {};
    Surface akSurfaces[VDC_LAYER_COUNT] = {};

    // Syncs are counted from an epoch on one timeline of the kernel clock.
    uint32_t uiEpochTimeline = 0;
    TickType_t uiEpochTick = 0;
    // Syncs delivered since the epoch; uiSyncCount, by contrast, runs on across epochs and
    // restarts only in r_display_init.
    uint64_t uiSyncsInEpoch = 0;
    uint32_t uiSyncCount = 0;
};

Display s_kDisplay;

// The frame buffers handed to the firmware, each holding one full panel of pixels.
alignas(64) uint8_t s_aauiFrameMemory[HOST_FRAME_BUFFER_COUNT]
                                     [HOST_LCD_WIDTH * HOST_LCD_HEIGHT * HOST_LCD_BYTES_PER_PIXEL];

// Restarts the count from the current tick; the sync thread does it when the timeline changes and
// r_display_init does it on each call.
void TakeEpoch(Display& display, const HostClockReading_t& now)
{
    display.uiEpochTimeline = now.uiTimeline;
    display.uiEpochTick = now.uiTick;
    display.uiSyncsInEpoch = 0;
}

uint64_t SyncsSinceEpoch(const Display& display, const HostClockReading_t& now)
{
    // Unsigned subtraction gives the ticks since the epoch even when the 32-bit count wraps; the
    // real-clock product is widened to 64 bits so elapsed * 60 cannot overflow.
    uint32_t elapsed = now.uiTick - display.uiEpochTick;
    if (now.bManual)
        return elapsed / TEST_CLOCK_TICKS_PER_SYNC;
    return uint64_t(elapsed) * REAL_SYNCS_PER_SECOND / 1000u;
}

// Syncs due now in the current epoch. After a jump of the clock nothing more is
// due until the sync thread has taken a new epoch.
uint64_t DueSyncs(const Display& display)
{
    HostClockReading_t now = HostClock_Read();
    // On a new timeline the delivered count is returned, so a caller comparing uiSyncsInEpoch
    // against it sees nothing due.
    if (now.uiTimeline != display.uiEpochTimeline)
        return display.uiSyncsInEpoch;
    return SyncsSinceEpoch(display, now);
}

// Delivers at most one sync per pass and then loops to read the clock again; when nothing is due
// it gives up the lock and waits for a clock change or for the time of the next real sync.
void SyncThread()
{
    pthread_setname_np(pthread_self(), "VSync");
    Display& display = s_kDisplay;
    std::unique_lock<std::mutex> lock(display.kLock);
    while (!display.bStop)
    {
        // Read before the clock: a move that comes after this read changes the sequence, so the
        // wait below returns at once instead of missing it.
        uint32_t sequence = HostClock_GetChangeSequence();
        HostClockReading_t now = HostClock_Read();
        if (now.uiTimeline != display.uiEpochTimeline)
        {
            TakeEpoch(display, now);
            // Waiters recompute the due count against the new epoch, which now reads as zero due.
            display.kDelivered.notify_all();
        }
        uint64_t due = SyncsSinceEpoch(display, now);
        if (display.uiSyncsInEpoch < due)
        {
            // With the real clock a sync the host was too late for is gone, as on a
            // panel; on the test clock every one of them is delivered.
            if (!now.bManual)
                display.uiSyncsInEpoch = due - 1;
            ++display.uiSyncsInEpoch;
            ++display.uiSyncCount;
            for (Surface& surface : display.akSurfaces)
            {
                if (surface.pPending)
                {
                    surface.pShown = surface.pPending;
                    surface.pPending = nullptr;
                    ++surface.uiSwitches;
                }
            }
            // Taken under the lock; with interrupts disabled the sync still counts and switches
            // buffers, only no callback runs.
            vdc_int_callback_t callback =
                display.kState.bInterruptEnabled ? display.pCallback : nullptr;
            display.bInCallback = true;
            // The callback runs without the lock, so it may call the display functions, such as
            // R_RVAPI_GraphChangeSurfaceVDC, that take it.
            lock.unlock();
            if (callback)
                callback(VDC_INT_TYPE_VSYNC);
            lock.lock();
            display.bInCallback = false;
            display.kDelivered.notify_all();
            continue;
        }
        // The test clock moves only through the change sequence, so a long guard is enough; on the
        // real clock the wait runs until the next sync falls due.
        uint32_t timeout = IDLE_GUARD_MS;
        if (!now.bManual)
        {
            // The millisecond of sync n is n * 1000 / 60 rounded up: with 2 delivered, sync 3 is
            // due at 3059 / 60 = 50 ms, and 40 ms after the epoch the wait is 10 ms.
            uint64_t nextMs = ((display.uiSyncsInEpoch + 1) * 1000u + REAL_SYNCS_PER_SECOND - 1) /
                              REAL_SYNCS_PER_SECOND;
            uint32_t elapsed = now.uiTick - display.uiEpochTick;
            // Already late: a 1 ms wait instead of 0, so the thread still yields.
            timeout = nextMs > elapsed ? static_cast<uint32_t>(nextMs - elapsed) : 1u;
        }
        lock.unlock();
        HostClock_WaitForChange(sequence, timeout);
        lock.lock();
    }
}

// Waits until the syncs due now are delivered; false when the bound ran out.
bool WaitForDue(std::unique_lock<std::mutex>& lock, uint32_t realTimeoutMs)
{
    Display& display = s_kDisplay;
    // From the sync thread, for example inside the callback, waiting would never end, so it
    // returns at once, which is also what a settle hook called on its own device's thread must do.
    if (!display.bRunning || std::this_thread::get_id() == display.kThreadId)
        return true;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(realTimeoutMs);
    // Waits until the stop flag is set, the thread is gone, or no callback runs and every due sync
    // is counted; each notify of kDelivered makes it check again.
    while (display.bRunning && !display.bStop &&
           (display.bInCallback || display.uiSyncsInEpoch < DueSyncs(display)))
    {
        if (display.kDelivered.wait_until(lock, deadline) == std::cv_status::timeout)
            return false;
    }
    return true;
}

// Registered as the clock's settle hook, so every forward move of the test clock returns only
// after the syncs it made due were delivered.
void SettleSyncs()
{
    std::unique_lock<std::mutex> lock(s_kDisplay.kLock);
    if (!WaitForDue(lock, SETTLE_GUARD_MS))
        std::printf("ERROR: HostDisplay: vertical syncs not delivered within %d ms\n",
                    int(SETTLE_GUARD_MS));
}

void StopAtExit()
{
    HostDisplay_Stop();
}

bool IsRefused(HostDisplayCall_t call)
{
    return s_kDisplay.abRefused[call];
}

// 0 marks an unsupported format; R_RVAPI_GraphCreateSurfaceVDC rejects it, so ComposeLayer never
// sees it.
uint32_t BytesPerPixel(uint8_t readFormat)
{
    switch (readFormat)
    {
    case VDC_GR_FORMAT_RGB565:
        return 2;
    case VDC_GR_FORMAT_ARGB8888:
        return 4;
    default:
        return 0;
    }
}

uint8_t Widen5(uint32_t value)
{
    // Copies the top bits into the freed low bits so the full range maps onto 0 to 255: 31 gives
    // 248 | 7 = 255 and 16 gives 132.
    return static_cast<uint8_t>((value << 3) | (value >> 2));
}

uint8_t Widen6(uint32_t value)
{
    // Same for six bits: 63 gives 252 | 3 = 255.
    return static_cast<uint8_t>((value << 2) | (value >> 4));
}

uint8_t Mix(uint32_t over, uint32_t under, uint32_t alpha)
{
    // Rounded blend: alpha 255 returns over exactly, 0 returns under, and over 255 on under 0 at
    // alpha 128 gives 32767 / 255 = 128.
    return static_cast<uint8_t>((over * alpha + under * (255u - alpha) + 127u) / 255u);
}

// Paints one layer's shown buffer into the RGB888 picture of the panel.
void ComposeLayer(const Surface& surface, uint8_t* picture)
{
    const vdc_graph_surface_t& record = surface.kRecord;
    // A lower layer leaves the picture as it is.
    if (record.display_mode == VDC_GR_DISPLAY_LOWER)
        return;
    uint32_t bytesPerPixel = BytesPerPixel(record.read_format);
    // Clipped to the panel; layers are painted in array order, so a later layer covers an earlier
    // one where they overlap.
    uint32_t xEnd = record.h_start + record.h_size;
    uint32_t yEnd = record.v_start + record.v_size;
    if (xEnd > HOST_LCD_WIDTH)
        xEnd = HOST_LCD_WIDTH;
    if (yEnd > HOST_LCD_HEIGHT)
        yEnd = HOST_LCD_HEIGHT;
    const uint8_t* base = static_cast<const uint8_t*>(surface.pShown);
    for (uint32_t y = record.v_start; y < yEnd; ++y)
    {
        // Rows step by stride, which may exceed h_size times the pixel size.
        const uint8_t* line = base + size_t(y - record.v_start) * record.stride;
        for (uint32_t x = record.h_start; x < xEnd; ++x)
        {
            uint8_t* out = picture + (size_t(y) * HOST_LCD_WIDTH + x) * 3;
            // A background layer paints its area black whatever its buffer holds.
            if (record.display_mode == VDC_GR_DISPLAY_BACKGROUND)
            {
                out[0] = out[1] = out[2] = 0;
                continue;
            }
            const uint8_t* pixel = line + size_t(x - record.h_start) * bytesPerPixel;
            // RGB565 has no alpha, so it is opaque in every mode.
            if (bytesPerPixel == 2)
            {
                uint16_t word;
                std::memcpy(&word, pixel, sizeof(word));
                out[0] = Widen5(uint32_t(word) >> 11);
                out[1] = Widen6((uint32_t(word) >> 5) & 0x3Fu);
                out[2] = Widen5(uint32_t(word) & 0x1Fu);
                continue;
            }
            uint32_t word;
            // memcpy reads the pixel whatever the alignment of its address.
            std::memcpy(&word, pixel, sizeof(word));
            // Per-pixel alpha counts only in blend mode; every other mode paints opaque.
            uint32_t alpha = record.display_mode == VDC_GR_DISPLAY_BLEND ? word >> 24 : 255u;
            out[0] = Mix((word >> 16) & 0xFFu, out[0], alpha);
            out[1] = Mix((word >> 8) & 0xFFu, out[1], alpha);
            out[2] = Mix(word & 0xFFu, out[2], alpha);
        }
    }
}

// Writes an 8-bit RGB PNG. libpng reports errors by a long jump back here, so
// nothing with a destructor lives in this function.
bool WritePng(const char* path, const uint8_t* picture, uint32_t width, uint32_t height)
{
    std::FILE* file = std::fopen(path, "wb");
    if (!file)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // Volatile so that its value is still valid after libpng's long jump.
    volatile bool written = false;
    // A libpng error jumps back to setjmp with a non-zero result, which skips to the cleanup with
    // written still false.
    if (info && setjmp(png_jmpbuf(png)) == 0)
    {
        png_init_io(png, file);
        png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        for (uint32_t y = 0; y < height; ++y)
            png_write_row(png, const_cast<png_bytep>(picture + size_t(y) * width * 3));
        png_write_end(png, nullptr);
        written = true;
    }
    png_destroy_write_struct(&png, &info);
    bool closed = std::fclose(file) == 0;
    // A file counts as saved only when every row was written and closing it succeeded.
    return written && closed;
}
}

void* RZAFrameBuffers[HOST_FRAME_BUFFER_COUNT] = {s_aauiFrameMemory[0], s_aauiFrameMemory[1]};

// Starts the sync thread unless it already runs, then on every call resets the state, callback,
// surfaces and counts, keeping only the refusals.
vdc_error_t r_display_init(vdc_channel_t channel)
{
    Display& display = s_kDisplay;
    std::lock_guard<std::mutex> guard(display.kLock);
    if (IsRefused(HOST_DISPLAY_CALL_INIT))
        return VDC_ERR_REFUSED;
    if (channel != VDC_CHANNEL_0)
        return VDC_ERR_PARAM;
    if (!display.bRunning)
    {
        try
        {
            display.bStop = false;
            // The new thread blocks on kLock until this call returns, so it first sees the fully
            // reset state.
            display.kThread = std::thread(SyncThread);
        }
        catch (...)
        {
            return VDC_ERR_STATE;
        }
        display.kThreadId = display.kThread.get_id();
        display.bRunning = true;
        // The hook and the exit handler are registered once per process, however often
        // HostDisplay_Stop and this call alternate.
        static bool s_bHooked = false;
        if (!s_bHooked)
        {
            s_bHooked = true;
            HostClock_AddSettleHook(SettleSyncs);
            // Registered after the thread object was constructed, so it runs before
            // that object is destroyed at exit.
            std::atexit(StopAtExit);
        }
    }
    display.kState = HostDisplayState_t{};
    display.kState.bInitialised = true;
    display.pCallback = nullptr;
    for (Surface& surface : display.akSurfaces)
        surface = Surface{};
    // Syncs are counted from now, so none is due right after init.
    TakeEpoch(display, HostClock_Read());
    display.uiSyncCount = 0;
    display.kDelivered.notify_all();
    return VDC_OK;
}

vdc_error_t R_RVAPI_InterruptEnableVDC(vdc_channel_t channel, vdc_int_type_t type, uint16_t line,
                                       vdc_int_callback_t callback)
{
    (void)line;
    Display& display = s_kDisplay;
    std::lock_guard<std::mutex> guard(display.kLock);
    if (IsRefused(HOST_DISPLAY_CALL_INTERRUPT_ENABLE))
        return VDC_ERR_REFUSED;
    // The line argument is ignored; only the vertical-sync interrupt of channel 0 with a callback
    // is accepted.
    if (channel != VDC_CHANNEL_0 || type != VDC_INT_TYPE_VSYNC || !callback)
        return VDC_ERR_PARAM;
    if (!display.kState.bInitialised)
        return VDC_ERR_STATE;
    display.pCallback = callback;
    display.kState.bInterruptEnabled = true;
    return VDC_OK;
}

vdc_error_t r_image_quality_adjustment(void)
{
    Display& display = s_kDisplay;
    std::lock_guard<std::mutex> guard(display.kLock);
    if (IsRefused(HOST_DISPLAY_CALL_QUALITY_ADJUSTMENT))
        return VDC_ERR_REFUSED;
    if (!display.kState.bInitialised)
        return VDC_ERR_STATE;
    display.kState.bQualityAdjusted = true;
    return VDC_OK;
}

vdc_error_t R_RVAPI_DispPortSettingVDC(vdc_channel_t channel, vdc_port_setting_t portSetting)
{
    if (channel != VDC_CHANNEL_0 || !portSetting)
        return VDC_ERR_PARAM;
    {
        // The lock is released before the port setting runs: a port-setting function that calls
        // VDC_LcdPortSetting, which takes the lock, would otherwise deadlock.
        std::lock_guard<std::mutex> guard(s_kDisplay.kLock);
        if (!s_kDisplay.kState.bInitialised)
            return VDC_ERR_STATE;
    }
    portSetting(channel);
    return VDC_OK;
}

void VDC_LcdPortSetting(uint32_t channel)
{
    std::lock_guard<std::mutex> guard(s_kDisplay.kLock);
    if (channel == VDC_CHANNEL_0)
        s_kDisplay.kState.bPortsSet = true;
}

vdc_error_t R_RVAPI_GraphCreateSurfaceVDC(vdc_channel_t channel, const vdc_graph_surface_t* surface)
{
    if (channel != VDC_CHANNEL_0 || !surface)
        return VDC_ERR_PARAM;
    const vdc_graph_surface_t& record = *surface;
    // All checks on the record are made before the lock is taken; the read swap must be the one
    // that matches the format, and the stride must hold h_size pixels.
    uint32_t bytesPerPixel = BytesPerPixel(record.read_format);
    uint8_t swap = record.read_format == VDC_GR_FORMAT_RGB565 ? VDC_READ_SWAP_16_32BIT
                                                               : VDC_READ_SWAP_32BIT;
    if (record.layer_id < 0 || record.layer_id >= VDC_LAYER_COUNT || bytesPerPixel == 0 ||
        record.read_swap != swap || record.display_mode > VDC_GR_DISPLAY_BLEND ||
        !record.buffer || record.h_size == 0 || record.v_size == 0 ||
        record.stride < uint32_t(record.h_size) * bytesPerPixel)
        return VDC_ERR_PARAM;
    Display& display = s_kDisplay;
    std::lock_guard<std::mutex> guard(display.kLock);
    if (!display.kState.bInitialised)
        return VDC_ERR_STATE;
    // Creating a surface again on a layer replaces it, drops any pending buffer and restarts its
    // switch count.
    Surface& target = display.akSurfaces[record.layer_id];
    target.bCreated = true;
    target.kRecord = record;
    target.pShown = record.buffer;
    target.pPending = nullptr;
    target.uiSwitches = 0;
    return VDC_OK;
}

vdc_error_t R_RVAPI_GraphChangeSurfaceVDC(vdc_channel_t channel, vdc_layer_id_t layer, void* buffer)
{
    Display& display = s_kDisplay;
    std::lock_guard<std::mutex> guard(display.kLock);
    if (IsRefused(HOST_DISPLAY_CALL_CHANGE_SURFACE))
        return VDC_ERR_REFUSED;
    if (channel != VDC_CHANNEL_0 || layer < VDC_LAYER_ID_0 || layer >= VDC_LAYER_COUNT || !buffer)
        return VDC_ERR_PARAM;
    if (!display.kState.bInitialised || !display.akSurfaces[layer].bCreated)
        return VDC_ERR_STATE;
    // Only recorded here: the sync thread makes the switch, so no sync can arrive
    // inside this call.
    display.akSurfaces[layer].pPending = buffer;
    return VDC_OK;
}

void HostDisplay_SetRefused(HostDisplayCall_t call, bool refused)
{
    if (call < 0 || call >= HOST_DISPLAY_CALL_COUNT)
        return;
    std::lock_guard<std::mutex> guard(s_kDisplay.kLock);
    s_kDisplay.abRefused[call] = refused;
}

HostDisplayState_t HostDisplay_GetState(void)
{
    std::lock_guard<std::mutex> guard(s_kDisplay.kLock);
    return s_kDisplay.kState;
}

bool HostDisplay_GetSurface(vdc_layer_id_t layer, vdc_graph_surface_t* record)
{
    if (layer < VDC_LAYER_ID_0 || layer >= VDC_LAYER_COUNT || !record)
        return false;
    std::lock_guard<std::mutex> guard(s_kDisplay.kLock);
    const Surface& surface = s_kDisplay.akSurfaces[layer];
    if (!surface.bCreated)
        return false;
    *record = surface.kRecord;
    return true;
}

void* HostDisplay_GetShownBuffer(vdc_layer_id_t layer)
{
    if (layer < VDC_LAYER_ID_0 || layer >= VDC_LAYER_COUNT)
        return nullptr;
    std::lock_guard<std::mutex> guard(s_kDisplay.kLock);
    const Surface& surface = s_kDisplay.akSurfaces[layer];
    return surface.bCreated ? surface.pShown : nullptr;
}

uint32_t HostDisplay_GetBufferSwitches(vdc_layer_id_t layer)
{
    if (layer < VDC_LAYER_ID_0 || layer >= VDC_LAYER_COUNT)
        return 0;
    std::lock_guard<std::mutex> guard(s_kDisplay.kLock);
    const Surface& surface = s_kDisplay.akSurfaces[layer];
    return surface.bCreated ? surface.uiSwitches : 0;
}

uint32_t HostDisplay_GetSyncCount(void)
{
    std::lock_guard<std::mutex> guard(s_kDisplay.kLock);
    return s_kDisplay.uiSyncCount;
}

uint32_t HostDisplay_WaitForDueSyncs(uint32_t realTimeoutMs)
{
    std::unique_lock<std::mutex> lock(s_kDisplay.kLock);
    // The sync count is returned whether or not the wait ran out.
    WaitForDue(lock, realTimeoutMs);
    return s_kDisplay.uiSyncCount;
}

bool HostDisplay_SaveShownFrame(const char* path)
{
    const size_t size = size_t(HOST_LCD_WIDTH) * HOST_LCD_HEIGHT * 3;
    // Zeroed memory is the black ground that the layers are painted on.
    uint8_t* picture = static_cast<uint8_t*>(std::calloc(size, 1));
    if (!picture)
    {
        std::printf("ERROR: HostDisplay::SaveShownFrame: out of memory\n");
        return false;
    }
    {
        // Under the lock no sync can switch a buffer halfway through the picture.
        std::lock_guard<std::mutex> guard(s_kDisplay.kLock);
        for (const Surface& surface : s_kDisplay.akSurfaces)
        {
            if (surface.bCreated)
                ComposeLayer(surface, picture);
        }
    }
    // The file is written after the lock is released, so saving does not hold back the sync
    // thread.
    bool written = path && WritePng(path, picture, HOST_LCD_WIDTH, HOST_LCD_HEIGHT);
    std::free(picture);
    if (!written)
        std::printf("ERROR: HostDisplay::SaveShownFrame: cannot write \"%s\"\n",
                    path ? path : "(null)");
    return written;
}

void HostDisplay_Stop(void)
{
    Display& display = s_kDisplay;
    std::unique_lock<std::mutex> lock(display.kLock);
    // Joining from the sync thread would wait on itself, so the call is refused there.
    if (display.bRunning && std::this_thread::get_id() == display.kThreadId)
    {
        std::printf("ERROR: HostDisplay::Stop: called from the vertical-sync callback\n");
        return;
    }
    display.bStop = true;
    // Taken out under the lock; the thread is joined only after the lock is released, since the
    // thread needs the lock to see bStop and end.
    std::thread thread = std::move(display.kThread);
    lock.unlock();
    // Wakes the thread out of HostClock_WaitForChange so it can see bStop without waiting out its
    // timeout.
    HostClock_WakeWaiters();
    if (thread.joinable())
        thread.join();
    lock.lock();
    display.bRunning = false;
    display.bStop = false;
    display.kThreadId = std::thread::id();
    // Everything returns to its state before the first r_display_init, refusals included; a call
    // when no thread runs only does this reset.
    display.kState = HostDisplayState_t{};
    display.pCallback = nullptr;
    for (bool& refused : display.abRefused)
        refused = false;
    for (Surface& surface : display.akSurfaces)
        surface = Surface{};
    display.kDelivered.notify_all();
}
