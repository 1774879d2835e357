// The board's touch-panel driver. Opening the panel starts the driver's "Touch"
// task, which calls the registered callbacks with the panel's reports.
#ifndef BOARD_TOUCH_H
#define BOARD_TOUCH_H

#include <cstdint>

// ---- The driver's types and calls ----

// One report of the touch controller.
typedef struct
{
    uint16_t type;  // one of the TP_EVENT_ values
    uint16_t x;     // panel pixels
    uint16_t y;
} TP_TouchEvent_st;

enum
{
    TP_EVENT_RELEASE = 1,        // the finger left the panel (at its last position)
    TP_EVENT_FIRST_CONTACT = 2,  // a finger touched the panel
    TP_EVENT_MOVE = 4,           // the touching finger moved
    TP_EVENT_ALL = 7
};

// Called on the "Touch" thread; the channel is always 0. The report is valid
// only during the call.
typedef void (*TP_EventCallback_t)(int channel, const TP_TouchEvent_st* report);

// Prepares the controller. Returns 0; -1 while the panel is open.
int TouchPanel_Init(void);
// Opens the panel of the given size and starts the "Touch" thread. The three
// set-up values (poll interval in ms, task priority, contacts tracked) belong to
// the board's controller; the host keeps none of them. Returns 0, or -1 without
// TouchPanel_Init, when already open, for a size of 0, or when the host refuses
// (HostTouch_SetOpenRefused).
int TouchPanel_Open(uint16_t width, uint16_t height, uint32_t pollIntervalMs,
                    uint32_t taskPriority, uint32_t contacts);
// Registers a callback for the reports whose type has a bit in eventMask and whose
// position lies in the region x ≤ px < x + width, y ≤ py < y + height. Returns the
// entry's number (0 or more), or -1 when the panel is not open, the mask is 0,
// the callback null, the region empty, or all TOUCH_MAX_ENTRIES entries are taken.
enum { TOUCH_MAX_ENTRIES = 4 };
int TouchPanel_EventEntry(uint32_t eventMask, int32_t x, int32_t y, int32_t width,
                          int32_t height, TP_EventCallback_t callback);
// Stops the "Touch" thread and drops the entries, the queued reports and the
// replay. Returns only when no callback can run any more: 0, or -1 when the panel
// was not open. Called from inside a callback it cannot wait for that callback;
// it then logs an "ERROR: " line, ends the deliveries and returns -1.
int TouchPanel_Close(void);

#endif
