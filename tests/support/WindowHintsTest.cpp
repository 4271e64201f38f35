#include "support/WindowHints.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

// Last: Xlib's macros (None, Bool, Status) would clash with GoogleTest's names.
#include <X11/Xlib.h>

namespace {

using vorn_test::WindowHints;

// Another client that keeps opening and closing windows on the display, as
// the programs of tests running beside this one do. It writes a byte on
// `started` once its first windows stand, and stops when the test's end of
// `running` closes, however the test process ends.
struct Churn {
    pid_t pid = -1;
    bool started = false;
    int running = -1;  // the test's writing end
};

Churn startWindowChurn() {
    int started[2], running[2];
    if (::pipe(started) != 0) return {};
    if (::pipe(running) != 0) return {};
    const pid_t child = ::fork();
    if (child != 0) {
        ::close(started[1]);  // a client that fails before its first windows ends the read
        ::close(running[0]);
        Churn churn{child, false, running[1]};
        char byte = 0;
        churn.started = child > 0 && ::read(started[0], &byte, 1) == 1;
        ::close(started[0]);
        return churn;
    }
    ::close(started[0]);
    ::close(running[1]);
    const int link[2] = {running[0], started[1]};
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) ::_exit(2);
    Window windows[50];
    for (int round = 0; round < 100000; ++round) {
        for (Window& window : windows)
            window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 10, 10, 0, 0, 0);
        XSync(display, False);
        if (round == 0) {
            const char byte = 1;
            if (::write(link[1], &byte, 1) != 1) ::_exit(3);
            ::close(link[1]);
        }
        for (const Window window : windows) XDestroyWindow(display, window);
        XSync(display, False);
        pollfd test{link[0], POLLIN, 0};
        if (round > 0 && ::poll(&test, 1, 0) != 0) break;  // the test is over
    }
    ::_exit(0);
}

// Looking for a process's window walks every top-level window of the
// display; one that another client closes in the meantime fails only its
// own request, and the test process goes on.
TEST(WindowHints, WindowsClosedByOtherClientsDuringTheSearchAreSkipped) {
    const Churn churn = startWindowChurn();
    const auto stop = [&churn] {
        ::close(churn.running);
        if (churn.pid > 0) ::waitpid(churn.pid, nullptr, 0);
    };
    if (!churn.started) stop();
    ASSERT_TRUE(churn.started) << "no other client on the display";

    // This process has no window: every search finds none.
    bool foundAny = false;
    for (int i = 0; i < 400; ++i) {
        foundAny = foundAny || WindowHints::of(::getpid()).found;
        foundAny = foundAny || WindowHints::putFrameAround(::getpid(), 1, 1, 1, 1);
    }
    stop();
    EXPECT_FALSE(foundAny);
}

}  // namespace
