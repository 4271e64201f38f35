#include "support/WindowHints.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace vorn_test {

namespace {

// Other tests' programs share the display and may close their windows while
// we walk the root's children: a request on a window that has just gone
// must fail that request, not (as Xlib's default handler does) end the
// test process.
int ignoreError(Display*, XErrorEvent*) { return 0; }

// Opens the display with errors turned into failed requests; closes it and
// puts the previous handler back when it goes.
class QuietDisplay {
public:
    QuietDisplay() : display_(XOpenDisplay(nullptr)), previous_(XSetErrorHandler(ignoreError)) {}
    ~QuietDisplay() {
        if (display_ != nullptr) XCloseDisplay(display_);  // sends what was changed
        XSetErrorHandler(previous_);
    }
    QuietDisplay(const QuietDisplay&) = delete;
    QuietDisplay& operator=(const QuietDisplay&) = delete;
    Display* get() const { return display_; }

private:
    Display* display_;
    int (*previous_)(Display*, XErrorEvent*);
};

// The top-level window that carries the process id `pid`, or 0.
Window windowOf(Display* display, pid_t pid) {
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
    Window root = 0, parent = 0, *children = nullptr, found = 0;
    unsigned count = 0;
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) == 0) return 0;
    for (unsigned i = 0; i < count && found == 0; ++i) {
        Atom type = 0;
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char* data = nullptr;
        // Format 32 properties come as longs, whatever their width.
        const bool ours = XGetWindowProperty(display, children[i], pidAtom, 0, 1, False, XA_CARDINAL, &type, &format,
                                             &items, &after, &data) == Success &&
                          data != nullptr && format == 32 && items == 1 &&
                          static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data)) == pid;
        if (data != nullptr) XFree(data);
        if (ours) found = children[i];
    }
    if (children != nullptr) XFree(children);
    return found;
}

}  // namespace

bool WindowHints::putFrameAround(pid_t pid, long left, long right, long top, long bottom) {
    const QuietDisplay quiet;
    Display* display = quiet.get();
    if (display == nullptr) return false;
    const Window window = windowOf(display, pid);
    if (window != 0) {
        const long extents[4] = {left, right, top, bottom};
        XChangeProperty(display, window, XInternAtom(display, "_NET_FRAME_EXTENTS", False), XA_CARDINAL, 32,
                        PropModeReplace, reinterpret_cast<const unsigned char*>(extents), 4);
        XSync(display, False);  // an error comes back while the quiet handler is still in place
    }
    return window != 0;
}

WindowHints WindowHints::of(pid_t pid) {
    WindowHints hints;
    const QuietDisplay quiet;
    Display* display = quiet.get();
    if (display == nullptr) return hints;
    const Window window = windowOf(display, pid);
    if (window != 0) {
        hints.found = true;
        XSizeHints size{};
        long supplied = 0;
        if (XGetWMNormalHints(display, window, &size, &supplied) != 0 && (size.flags & PMinSize) != 0) {
            const bool fixed =
                (size.flags & PMaxSize) != 0 && size.min_width == size.max_width && size.min_height == size.max_height;
            hints.resizable = !fixed;
        }
        XWindowAttributes attributes{};
        if (XGetWindowAttributes(display, window, &attributes) != 0) {
            hints.width = attributes.width;
            hints.height = attributes.height;
        }
    }
    return hints;
}

}  // namespace vorn_test
