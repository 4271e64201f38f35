/*
 * Creates window-system windows through SDL, each with its own OpenGL context, and tracks them.
 * g_windows lists every live window and owns its record; its last entry is the front window.
 * MacSelectWindow moves a window to that end, and MacDisposeWindow removes it before destroying
 * it. The class set by MacUseWindowClass applies to the windows created after the call. The
 * display queries start the platform when it is needed and otherwise fall back to defaults or
 * zeros.
 */
#include "platform/MacWindow.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

#include "platform/MacUtils.h"
#include "platform/MacWindowRecord.h"
#include "platform/WinMessages.h"
#include "vorn/kernel/aLog.h"

namespace {

// The class for windows created from now on; document windows are the default.
int g_windowClass = kDocumentWindowClass;
// Records are allocated in MacCreateWindow and deleted in MacDisposeWindow; their order is the
// stacking order, with the front window last.
std::vector<WindowRef> g_windows;

// A document window can be resized and maximised by the player (what is
// drawn scales to its content), down to a quarter of its size.
void makeResizable(SDL_Window* window) {
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    SDL_SetWindowResizable(window, SDL_TRUE);
    // For example, an 800x600 window gets a minimum size of 200x150; std::max keeps a very small
    // window at a minimum of 1.
    SDL_SetWindowMinimumSize(window, std::max(1, w / 4), std::max(1, h / 4));
}

}  // namespace

// Linear search by SDL window id; returns null for an id that belongs to no listed window, such as
// one already disposed of.
WindowRef MacWindowFromId(Uint32 id) {
    for (WindowRef w : g_windows)
        if (SDL_GetWindowID(w->sdl) == id) return w;
    return nullptr;
}

WindowRef MacFrontWindow() { return g_windows.empty() ? nullptr : g_windows.back(); }

void MacUseCustomWindow(bool) {
    // There is no custom window frame here; the system frame is always used.
}

void MacUseWindowClass(int windowClass) { g_windowClass = windowClass; }

int MacCreateWindow(int x, int y, int width, int height, const char* title, WndProcPtr proc, void* userData,
                    WindowRef* outWindow) {
    // Cleared first, so every failing return leaves the caller a null window.
    if (outWindow != nullptr) *outWindow = nullptr;
    if (!MacInitPlatform()) return 0;

    // These GL attributes are read when SDL creates the window and its context, so they must be
    // set before those calls.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    // Nothing is drawn with a depth test: without a depth buffer the
    // software rasteriser may copy or blend a screen-aligned rectangle by
    // its own quicker routes.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);

    // The window starts hidden; MacSelectWindow shows it.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN;
    if (g_windowClass == kPlainWindowClass) flags |= SDL_WINDOW_BORDERLESS;
    SDL_Window* sdl = SDL_CreateWindow(title != nullptr ? title : "", x, y, width, height, flags);
    if (sdl == nullptr) {
        a_log("MacCreateWindow. Cannot create window (%s)", SDL_GetError());
        return 0;
    }
    // Plain (borderless) windows keep a fixed size.
    if (g_windowClass != kPlainWindowClass) makeResizable(sdl);
    SDL_GLContext gl = SDL_GL_CreateContext(sdl);
    if (gl == nullptr) {
        a_log("MacCreateWindow. Cannot create OpenGL context (%s)", SDL_GetError());
        // When context creation fails the window is destroyed and no record is made, so nothing is
        // left listed.
        SDL_DestroyWindow(sdl);
        return 0;
    }
    auto* window = new MacWindowRecord;
    window->sdl = sdl;
    window->gl = gl;
    window->proc = proc;
    window->userData = userData;
    // The record is listed and outWindow is set before WM_CREATE, so the procedure already finds
    // the window as the front one.
    g_windows.push_back(window);
    if (outWindow != nullptr) *outWindow = window;

    if (proc != nullptr) {
        CREATESTRUCT create{};
        create.lpCreateParams = userData;
        create.cx = width;
        create.cy = height;
        create.x = x;
        create.y = y;
        create.lpszName = title;
        // lParam carries the address of a stack CREATESTRUCT, which is valid only during this
        // call.
        proc(window, WM_CREATE, 0, reinterpret_cast<long>(&create));
    }
    return 1;
}

void MacDisposeWindow(WindowRef window) {
    if (window == nullptr) return;
    auto it = std::find(g_windows.begin(), g_windows.end(), window);
    if (it == g_windows.end()) return;
    // A pointer that is not listed (never created here, or already disposed of) returns above.
    // Erasing before WM_DESTROY keeps the procedure from seeing the window as the front one.
    g_windows.erase(it);
    if (window->proc != nullptr) window->proc(window, WM_DESTROY, 0, 0);
    SDL_GL_DeleteContext(window->gl);
    SDL_DestroyWindow(window->sdl);
    delete window;
}

void MacSetWindowTitle(WindowRef window, const char* title) {
    if (window != nullptr) SDL_SetWindowTitle(window->sdl, title != nullptr ? title : "");
}

void MacSetWindowFullscreen(WindowRef window, bool fullscreen) {
    if (window == nullptr) return;
    // The same window and context serve both, so textures survive a switch.
    if (SDL_SetWindowFullscreen(window->sdl, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        a_log("MacSetWindowFullscreen. %s", SDL_GetError());
    // Full screen drops the border and a window mode restores it.
    SDL_SetWindowBordered(window->sdl, fullscreen ? SDL_FALSE : SDL_TRUE);
    // A window made for full screen becomes one the player can resize.
    if (!fullscreen) makeResizable(window->sdl);
    window->fullscreen = fullscreen;
}

void MacSetWindowContentRect(WindowRef window, int x, int y, int width, int height) {
    if (window == nullptr) return;
    SDL_SetWindowSize(window->sdl, width, height);
    SDL_SetWindowPosition(window->sdl, x, y);
}

void MacGetWindowContentRect(WindowRef window, int& x, int& y, int& width, int& height) {
    x = y = width = height = 0;
    if (window == nullptr) return;
    SDL_GetWindowPosition(window->sdl, &x, &y);
    SDL_GetWindowSize(window->sdl, &width, &height);
}

void MacGetWindowFrame(WindowRef window, int& left, int& top, int& right, int& bottom) {
    left = top = right = bottom = 0;
    if (window == nullptr || window->sdl == nullptr) return;
    // When the query fails, all four sides are reset to 0, so the caller reports no frame instead
    // of partly filled values.
    if (SDL_GetWindowBordersSize(window->sdl, &top, &left, &bottom, &right) != 0) left = top = right = bottom = 0;
}

void MacSelectWindow(WindowRef window) {
    if (window == nullptr) return;
    SDL_ShowWindow(window->sdl);
    SDL_RaiseWindow(window->sdl);
    auto it = std::find(g_windows.begin(), g_windows.end(), window);
    // std::rotate moves the window to the end and keeps the order of the others: [A,B,C] with A
    // selected becomes [B,C,A].
    if (it != g_windows.end()) std::rotate(it, it + 1, g_windows.end());
}

void MacCollapseWindow(WindowRef window, bool collapse) {
    if (window == nullptr) return;
    if (collapse)
        SDL_MinimizeWindow(window->sdl);
    else
        SDL_RestoreWindow(window->sdl);
}

void MacMakeCurrent(WindowRef window) {
    if (window != nullptr) SDL_GL_MakeCurrent(window->sdl, window->gl);
}

void* MacGLProcAddress(const char* name) { return name != nullptr ? SDL_GL_GetProcAddress(name) : nullptr; }

bool MacHasCurrentContext() { return SDL_GL_GetCurrentContext() != nullptr; }

void MacSwapBuffers(WindowRef window) {
    if (window != nullptr) SDL_GL_SwapWindow(window->sdl);
}

bool MacSetSwapInterval(int interval) { return SDL_GL_SetSwapInterval(interval) == 0; }

void MacGetDesktopRect(int& x, int& y, int& width, int& height) {
    x = y = 0;
    // These defaults remain when the platform cannot start or the usable bounds are empty.
    width = 1024;
    height = 768;
    if (!MacInitPlatform()) return;
    SDL_Rect r{};
    if (SDL_GetDisplayUsableBounds(0, &r) == 0 && r.w > 0 && r.h > 0) {
        x = r.x;
        y = r.y;
        width = r.w;
        height = r.h;
    }
}

int MacGetRefreshRate(WindowRef window) {
    if (!MacInitPlatform()) return 0;
    SDL_DisplayMode mode{};
    const int display = window != nullptr ? SDL_GetWindowDisplayIndex(window->sdl) : 0;
    // A negative display index, which marks an error, falls back to display 0.
    if (SDL_GetCurrentDisplayMode(display < 0 ? 0 : display, &mode) != 0) return 0;
    return mode.refresh_rate;
}

int MacGetDisplayModes(MacDisplayMode* modes, int capacity) {
    if (!MacInitPlatform()) return 0;
    const int count = SDL_GetNumDisplayModes(0);
    // A negative count skips the loop and returns 0. A count above capacity fills only `capacity`
    // entries but is returned whole, so the caller can size a buffer.
    for (int i = 0; i < count && i < capacity; ++i) {
        SDL_DisplayMode mode{};
        SDL_GetDisplayMode(0, i, &mode);
        modes[i] = MacDisplayMode{mode.w, mode.h, mode.refresh_rate, static_cast<int>(SDL_BITSPERPIXEL(mode.format))};
    }
    return count < 0 ? 0 : count;
}

bool MacGetCurrentDisplayMode(MacDisplayMode& mode) {
    mode = MacDisplayMode{0, 0, 0, 0};
    if (!MacInitPlatform()) return false;
    SDL_DisplayMode current{};
    // On failure `mode` stays all zeros.
    if (SDL_GetCurrentDisplayMode(0, &current) != 0) return false;
    mode =
        MacDisplayMode{current.w, current.h, current.refresh_rate, static_cast<int>(SDL_BITSPERPIXEL(current.format))};
    return true;
}
