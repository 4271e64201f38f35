#pragma once

#include <sys/types.h>

namespace vorn_test {

// How the window system sees the top-level window of a process on the test
// run's display. A window (not full screen) can be resized by the player
// down to a smallest size. In full screen the size limits are lifted so
// that the window can cover the display.
struct WindowHints {
    bool found = false;
    bool resizable = false;
    // Its size on the display.
    int width = 0;
    int height = 0;

    // The hints of the window of process `pid` (found by the process id the
    // window carries); `found` is false without a display or such a window.
    static WindowHints of(pid_t pid);
    // Plays the window manager that frames the window of process `pid` once
    // it is shown: sets its _NET_FRAME_EXTENTS (left, right, top, bottom).
    // False without a display or such a window.
    static bool putFrameAround(pid_t pid, long left, long right, long top, long bottom);
};

}  // namespace vorn_test
