// The board's display: the display controller's driver calls on channel 0, the
// LCD port set-up and the frame-buffer table.
#ifndef BOARD_DISPLAY_H
#define BOARD_DISPLAY_H

#include <cstddef>
#include <cstdint>

// ---- The driver's types ----

typedef enum
{
    VDC_OK = 0,
    VDC_ERR_PARAM = -1,     // an argument is out of range or null
    VDC_ERR_STATE = -2,     // the controller is not in a state that allows the call
    VDC_ERR_REFUSED = -3    // the hardware refused (only when a host test asks for it)
} vdc_error_t;

typedef enum
{
    VDC_CHANNEL_0 = 0,  // the panel's channel; the host has no other
    VDC_CHANNEL_1 = 1
} vdc_channel_t;

typedef enum
{
    VDC_INT_TYPE_VLINE = 0,  // a chosen display line was reached (not on the host)
    VDC_INT_TYPE_VSYNC = 1   // vertical sync: the controller starts a new frame
} vdc_int_type_t;

// Interrupt callback; on the board it runs in interrupt context.
typedef void (*vdc_int_callback_t)(vdc_int_type_t type);

// The board's function that switches the pins to the LCD; gets the channel.
typedef void (*vdc_port_setting_t)(uint32_t channel);

typedef enum
{
    VDC_LAYER_ID_0 = 0,  // the bottom graphics layer
    VDC_LAYER_ID_1 = 1,
    VDC_LAYER_ID_2 = 2,
    VDC_LAYER_ID_3 = 3,  // the top graphics layer
    VDC_LAYER_COUNT = 4
} vdc_layer_id_t;

// How the controller reads a layer's pixels.
typedef enum
{
    VDC_GR_FORMAT_RGB565 = 0,    // 16-bit words, red in the top five bits
    VDC_GR_FORMAT_ARGB8888 = 1   // 32-bit words 0xAARRGGBB
} vdc_gr_format_t;

// Byte order of the controller's memory reads; each pixel format has its own.
typedef enum
{
    VDC_READ_SWAP_32BIT = 4,        // for 4-byte pixels
    VDC_READ_SWAP_16_32BIT = 6      // for 2-byte pixels
} vdc_read_swap_t;

// What a layer contributes to the picture over the area it covers.
typedef enum
{
    VDC_GR_DISPLAY_BACKGROUND = 0,  // the background colour (black) instead of all below
    VDC_GR_DISPLAY_LOWER = 1,       // nothing: the layers below show through
    VDC_GR_DISPLAY_CURRENT = 2,     // this layer alone, opaque
    VDC_GR_DISPLAY_BLEND = 3        // this layer blended over the layers below by its alpha
} vdc_gr_display_t;

// The record of a graphics surface. Addresses are full host pointers; the
// positions and sizes are in pixels (horizontal) and lines (vertical).
typedef struct
{
    int8_t layer_id;              // vdc_layer_id_t
    uint16_t v_start;
    uint16_t v_size;
    uint16_t h_start;
    uint16_t h_size;
    void* buffer;                 // the frame buffer shown first
    uint32_t stride;              // bytes from one line to the next
    uint8_t read_format;          // vdc_gr_format_t
    const uint32_t* clut;         // colour table; read only for palette formats
    uint8_t ycbcr_order;          // read only for YCbCr formats
    uint8_t read_swap;            // vdc_read_swap_t matching the read format
    uint8_t display_mode;         // vdc_gr_display_t
} vdc_graph_surface_t;

// ---- The driver's calls (channel 0 only) ----

// Starts the controller and its vertical syncs; clears every surface and the callback.
vdc_error_t r_display_init(vdc_channel_t channel);
// Registers the callback for an interrupt type; the host has only VDC_INT_TYPE_VSYNC.
// The line is used by line interrupts only. Needs r_display_init.
vdc_error_t R_RVAPI_InterruptEnableVDC(vdc_channel_t channel, vdc_int_type_t type,
                                       uint16_t line, vdc_int_callback_t callback);
// The panel's colour and contrast settings. Needs r_display_init.
vdc_error_t r_image_quality_adjustment(void);
// Calls the port-setting function with the channel. Needs r_display_init.
vdc_error_t R_RVAPI_DispPortSettingVDC(vdc_channel_t channel, vdc_port_setting_t portSetting);
// Creates (or replaces) the layer's surface and shows its buffer at once. Refused
// with VDC_ERR_PARAM: an unknown layer or format, a read swap that does not match
// the format, a null buffer, a size of 0, a stride shorter than a line.
vdc_error_t R_RVAPI_GraphCreateSurfaceVDC(vdc_channel_t channel,
                                          const vdc_graph_surface_t* surface);
// Asks the controller to read the layer from buffer from the next vertical sync
// on. Returns at once; a later request before that sync replaces this one.
vdc_error_t R_RVAPI_GraphChangeSurfaceVDC(vdc_channel_t channel, vdc_layer_id_t layer,
                                          void* buffer);

// ---- The board's panel ----

enum
{
    HOST_LCD_WIDTH = 800,
    HOST_LCD_HEIGHT = 480,
    HOST_LCD_BYTES_PER_PIXEL = 2,  // RGB565
    HOST_FRAME_BUFFER_COUNT = 2
};

// The board's frame buffers in video memory: HOST_FRAME_BUFFER_COUNT buffers of
// HOST_LCD_WIDTH × HOST_LCD_HEIGHT RGB565 pixels each, 64-byte aligned.
extern void* RZAFrameBuffers[HOST_FRAME_BUFFER_COUNT];

// The board's LCD port set-up, handed to R_RVAPI_DispPortSettingVDC.
void VDC_LcdPortSetting(uint32_t channel);

#endif
