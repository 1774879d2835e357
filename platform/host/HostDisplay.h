// Host stand-in for the board's display: the display controller's driver calls on
// channel 0, the board's LCD port set-up and frame-buffer table, and a
// vertical-sync source at 60 Hz whose interrupt callback runs on its own thread.
//
// The stand-in keeps, per graphics layer, the surface record it was given and the
// buffer the controller shows. A buffer switch takes effect at the next vertical
// sync, before that sync's callback runs; the switch call itself never delivers a
// sync. The host sees the panel through HostDisplay_SaveShownFrame.
//
// Timing: with the real clock there are 60 syncs per second. On the test clock
// there is one sync per 16 ticks, counted from r_display_init (or from the moment
// the clock jumped, HostClock_Set or a switch of clock), and a forward move of the
// test clock returns only after the syncs that fell due have been delivered.
#ifndef HOST_DISPLAY_H
#define HOST_DISPLAY_H

#include "platform/board/BoardDisplay.h"

typedef enum
{
    HOST_DISPLAY_CALL_INIT,                 // r_display_init
    HOST_DISPLAY_CALL_INTERRUPT_ENABLE,     // R_RVAPI_InterruptEnableVDC
    HOST_DISPLAY_CALL_QUALITY_ADJUSTMENT,   // r_image_quality_adjustment
    HOST_DISPLAY_CALL_CHANGE_SURFACE,       // R_RVAPI_GraphChangeSurfaceVDC
    HOST_DISPLAY_CALL_COUNT
} HostDisplayCall_t;

// Makes a call fail with VDC_ERR_REFUSED (and do nothing) until it is allowed again.
void HostDisplay_SetRefused(HostDisplayCall_t call, bool refused);

typedef struct
{
    bool bInitialised;       // r_display_init succeeded
    bool bInterruptEnabled;  // a vertical-sync callback is registered
    bool bQualityAdjusted;
    bool bPortsSet;          // VDC_LcdPortSetting ran
} HostDisplayState_t;
HostDisplayState_t HostDisplay_GetState(void);

// Copies the layer's surface record; false when the layer has no surface.
bool HostDisplay_GetSurface(vdc_layer_id_t layer, vdc_graph_surface_t* record);
// The buffer the layer shows now, or null when it has no surface.
void* HostDisplay_GetShownBuffer(vdc_layer_id_t layer);
// Buffer switches that took effect on the layer since its surface was created (0
// without a surface). Until the first one the layer shows the buffer it was
// created on, which holds no frame yet.
uint32_t HostDisplay_GetBufferSwitches(vdc_layer_id_t layer);

// Vertical syncs delivered since r_display_init.
uint32_t HostDisplay_GetSyncCount(void);
// Waits until every sync due at the current tick has been delivered and its
// callback has returned; the real-time bound only guards against a hang.
// Returns HostDisplay_GetSyncCount().
uint32_t HostDisplay_WaitForDueSyncs(uint32_t realTimeoutMs);

// Writes the picture of the panel as an 8-bit RGB PNG file of HOST_LCD_WIDTH ×
// HOST_LCD_HEIGHT pixels: black, then every layer with a surface in ascending
// layer order, read from the buffer it shows now, clipped to the panel.
// RGB565 widens to RGB888 by repeating the top bits below: r8 = r5 << 3 | r5 >> 2,
// g8 = g6 << 2 | g6 >> 4, b8 = b5 << 3 | b5 >> 2 (0x1F → 0xFF, 0x10 → 0x84).
// A blended ARGB8888 layer mixes as (c × a + below × (255 − a) + 127) / 255.
// Returns false, with an "ERROR: " line on the standard output, when the file
// cannot be written.
bool HostDisplay_SaveShownFrame(const char* path);

// Stops the vertical-sync thread and returns when no callback can run any more;
// then resets the stand-in to power-off (no surfaces, no callback, no refused
// call). The frame buffers keep their contents. Also runs at process exit.
void HostDisplay_Stop(void);

#endif
