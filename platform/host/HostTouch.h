// Host stand-in for the board's touch-panel driver. Opening the panel starts the
// driver's "Touch" thread, which calls the registered callbacks with the panel's
// reports, as the board's driver does from its own task. On the host the reports
// come from HostTouch_Inject and from a replay file.
//
// Replay file: UTF-8 or ASCII text, one report per line:
//     <time in ms> <type> <x> <y>
// four decimal numbers separated by blanks or tabs. The time counts kernel ticks
// from the start of the replay (0 to 4294967295), the type is 1 (release),
// 2 (first contact) or 4 (move), x and y are 0 to 65535. Lines are delivered in
// file order, each once its time has come (a time earlier than the line before it
// means "at once"). Empty lines and lines whose first non-blank character is '#'
// are ignored. Any other line is skipped with an "ERROR: " line on the standard
// output, and the rest of the file is still read. Example, a tap with a move:
//     # ms type x y
//     0    2   100 200
//     40   4   104 201
//     120  1   104 201
#ifndef HOST_TOUCH_H
#define HOST_TOUCH_H

#include "platform/board/BoardTouch.h"

// Queues a report for the "Touch" thread; reports are delivered in the order they
// were injected. Any type value is passed on (the entries' masks filter it).
// False when the panel is not open or TOUCH_QUEUE_LENGTH reports are waiting.
enum { TOUCH_QUEUE_LENGTH = 64 };
bool HostTouch_Inject(uint16_t type, uint16_t x, uint16_t y);

// Reads a replay file (format above) in place of any earlier replay. The replay
// starts now when the panel is open with a callback registered, else at the first
// TouchPanel_EventEntry after the panel opened. Returns the number of
// reports read, or -1 (with an "ERROR: " line) when the file cannot be read.
int32_t HostTouch_LoadReplay(const char* path);
// Reports of the replay not yet delivered.
uint32_t HostTouch_GetReplayRemaining(void);

// Waits until every injected report and every replayed report due at the current
// tick has been delivered and no callback runs. The real-time bound only guards
// against a hang: false when it ran out. On the test clock a forward move of the
// clock already waits for this before it returns.
bool HostTouch_WaitIdle(uint32_t realTimeoutMs);

// Makes TouchPanel_Open fail until allowed again.
void HostTouch_SetOpenRefused(bool refused);

#endif
