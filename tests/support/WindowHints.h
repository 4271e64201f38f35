#pragma once

#include <sys/types.h>

namespace vorn_test {

// The size hints of the top-level window of a process on the test run's
// display, as the window system sees them. A window that is not full
// screen has a fixed size there: its smallest and largest sizes are the
// same. In full screen the limits are lifted so that the window can cover
// the display.
struct WindowHints {
    bool found = false;
    bool fixedSize = false;
    int width = 0;
    int height = 0;

    // The hints of the window of process `pid` (found by the process id the
    // window carries); `found` is false without a display or such a window.
    static WindowHints of(pid_t pid);
};

}  // namespace vorn_test
