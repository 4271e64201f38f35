#include "support/WindowHints.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace vorn_test {

WindowHints WindowHints::of(pid_t pid) {
    WindowHints hints;
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return hints;
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) != 0) {
        for (unsigned i = 0; i < count && !hints.found; ++i) {
            Atom type = 0;
            int format = 0;
            unsigned long items = 0, after = 0;
            unsigned char* data = nullptr;
            // Format 32 properties come as longs, whatever their width.
            const bool ours = XGetWindowProperty(display, children[i], pidAtom, 0, 1, False, XA_CARDINAL, &type,
                                                 &format, &items, &after, &data) == Success &&
                              data != nullptr && format == 32 && items == 1 &&
                              static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data)) == pid;
            if (data != nullptr) XFree(data);
            if (!ours) continue;
            hints.found = true;
            XSizeHints size{};
            long supplied = 0;
            if (XGetWMNormalHints(display, children[i], &size, &supplied) != 0 && (size.flags & PMinSize) != 0) {
                const bool fixed = (size.flags & PMaxSize) != 0 && size.min_width == size.max_width &&
                                   size.min_height == size.max_height;
                hints.resizable = !fixed;
            }
            XWindowAttributes attributes{};
            if (XGetWindowAttributes(display, children[i], &attributes) != 0) {
                hints.width = attributes.width;
                hints.height = attributes.height;
            }
        }
        if (children != nullptr) XFree(children);
    }
    XCloseDisplay(display);
    return hints;
}

}  // namespace vorn_test
