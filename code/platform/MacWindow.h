#pragma once

#include <cstdint>

// A window of the platform layer. It owns the window-system window and its
// OpenGL context; the engine only passes the reference around.
struct MacWindowRecord;
using WindowRef = MacWindowRecord*;

// A window procedure: (window, message, wParam, lParam) -> result.
using WndProcPtr = long (*)(WindowRef window, unsigned message, unsigned wParam, long lParam);

// The Win32-style creation record handed with WM_CREATE.
struct CREATESTRUCT {
    void* lpCreateParams;
    void* hInstance;
    void* hMenu;
    void* hwndParent;
    int cy;
    int cx;
    int y;
    int x;
    long style;
    const char* lpszName;
    const char* lpszClass;
    unsigned long dwExStyle;
};

// Window classes the graph server asks for: a plain window for full screen,
// a document window otherwise.
constexpr int kPlainWindowClass = 13;
constexpr int kDocumentWindowClass = 6;

// Creates a window whose content is (x, y, width, height) on the desktop,
// with an OpenGL compatibility context (colour only: no depth buffer), and
// sends it WM_CREATE. Returns 1,
// or 0 (and a null window) when the window system refuses.
int MacCreateWindow(int x, int y, int width, int height, const char* title, WndProcPtr proc, void* userData,
                    WindowRef* outWindow);
void MacUseCustomWindow(bool custom);
void MacUseWindowClass(int windowClass);
// Sends WM_DESTROY to the window's procedure and destroys the window.
void MacDisposeWindow(WindowRef window);

// Window operations the graph server and the application use.
void MacSetWindowTitle(WindowRef window, const char* title);
void MacSetWindowFullscreen(WindowRef window, bool fullscreen);
void MacSetWindowContentRect(WindowRef window, int x, int y, int width, int height);
// The content rectangle in desktop coordinates.
void MacGetWindowContentRect(WindowRef window, int& x, int& y, int& width, int& height);
// The size of the window system's frame around the content (title bar and
// borders) on each side; 0 where it is not known (a window not yet shown,
// or no window manager).
void MacGetWindowFrame(WindowRef window, int& left, int& top, int& right, int& bottom);
void MacSelectWindow(WindowRef window);
void MacCollapseWindow(WindowRef window, bool collapse);
void MacMakeCurrent(WindowRef window);
// The address of an OpenGL function of the current context's driver, or null
// when it has none by that name.
void* MacGLProcAddress(const char* name);
// Whether an OpenGL context of a window is current on this thread.
bool MacHasCurrentContext();
void MacSwapBuffers(WindowRef window);
bool MacSetSwapInterval(int interval);
WindowRef MacFrontWindow();

// The desktop of the main display and its refresh rate (0 when unknown).
void MacGetDesktopRect(int& x, int& y, int& width, int& height);
int MacGetRefreshRate(WindowRef window);

// One display mode of the main display.
struct MacDisplayMode {
    int width;
    int height;
    int refreshRate;
    int bitsPerPixel;
};
// Fills up to `capacity` modes; returns how many the display has.
int MacGetDisplayModes(MacDisplayMode* modes, int capacity);
// The main display's current mode; false when the platform gives none.
bool MacGetCurrentDisplayMode(MacDisplayMode& mode);
