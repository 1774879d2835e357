#ifndef REDRAW_CHECK_H
#define REDRAW_CHECK_H

// The redraw check of a walk: at every settled point the frame on display must equal
// what a full redraw of the same object tree shows. A difference means that some
// change reached the screen only in part (an object drew outside the area it
// invalidated, or changed without invalidating); the check reports the rectangle
// that differs and saves both frames.
//
// For walks on the idle-driven clock with the real wrappers on the host display: the
// walk calls AtIdle whenever every task is blocked (after its clock's WaitForIdle).
// When a new frame was shown since the last check and the system is settled, AtIdle
// queues the check on the GUI task. There, at the start of its next pass's commands,
// it copies the shown frame, invalidates the whole root, redraws and compares the
// frame the display then shows. It runs before the pass's timers and takes at most one
// vertical sync of clock time; a touch handled at the start of that pass that left
// something to redraw makes it give up and try again at the next idle.
//
// Use, with the board's image installed (tests/support/IdleDrivenRun.h):
//     RedrawCheck kCheck(folder + "/gallery-redraw");
//     RunOnIdleDrivenClock([&](TickType_t uiNow) { ...; kCheck.AtIdle(); ... });
//     EXPECT_EQ(std::vector<std::string>{}, kCheck.GetFaults());
//     EXPECT_LE(expected minimum, kCheck.GetChecks());
#include <memory>
#include <string>
#include <vector>

class RedrawCheck
{
public:
    // No timer callback may be due within this many milliseconds: animations and
    // transitions step far more often, so a settled system runs none.
    static constexpr unsigned int SETTLE_HORIZON_MS = 100;

    // The frames of the n-th fault are saved as <kFramePrefix>-<n>-shown.png and
    // <kFramePrefix>-<n>-redrawn.png.
    explicit RedrawCheck(const std::string& kFramePrefix);
    ~RedrawCheck();

    // Call while every task is blocked.
    void AtIdle();

    // The GUI runs, no transition runs, no timer callback is due within the horizon
    // and no invalidated area waits for a redraw. On the GUI task, or on another one
    // while the GUI task is blocked.
    static bool IsSettled();

    // Checks that compared two frames.
    unsigned int GetChecks() const;
    // One line per fault: the tick, the rectangle that differs and the saved frames.
    std::vector<std::string> GetFaults() const;

    struct State_t;

private:
    RedrawCheck(const RedrawCheck&);
    RedrawCheck& operator=(const RedrawCheck&);

    std::shared_ptr<State_t> m_pkState;
};

#endif
