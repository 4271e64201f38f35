/*
 * Turns SDL events into Win32-style window messages sent to each window's procedure, and runs the
 * application loop that calls a timer at a fixed period between event dispatches. Keyboard and
 * mouse events also update the key, button, wheel and pointer state kept through the Mac* input
 * calls before their message is sent. An outside close, the stop signal and MacPostCloseRequest
 * all arrive as SDL_QUIT and become WM_CLOSE to the front window. The loop ends when
 * QuitApplicationEventLoop sets the quit flag, which is checked on every pass and between drained
 * events.
 */
#include "platform/MacEventLoop.h"

#include <SDL.h>

#include "platform/KeyTable.h"
#include "platform/MacInput.h"
#include "platform/MacUtils.h"
#include "platform/MacWindowRecord.h"
#include "platform/WinMessages.h"
#include "vorn/kernel/aTime.h"

namespace {

// Set by QuitApplicationEventLoop and cleared each time the loop starts.
bool g_quit = false;
// True only while RunApplicationEventLoop is inside its loop.
bool g_running = false;

// A missing window or procedure counts as not handled. `passed` is the handle the procedure
// receives, null for the application-wide and keyboard messages.
long send(WindowRef target, WindowRef passed, unsigned message, unsigned wParam, long lParam) {
    if (target == nullptr || target->proc == nullptr) return kEventNotHandled;
    return target->proc(passed, message, wParam, lParam);
}

// Each half is cut to 16 bits, so negative coordinates keep their low bits: pack(-1, 2) is
// 0x0002FFFF.
long pack(int low, int high) {
    return static_cast<long>((static_cast<unsigned>(low) & 0xFFFFu) | ((static_cast<unsigned>(high) & 0xFFFFu) << 16));
}

// Only Control and Shift are reported; Alt and the GUI keys set no bit.
unsigned modifierBits(Uint16 mod) {
    unsigned w = 0;
    if (mod & KMOD_CTRL) w |= MK_CONTROL;
    if (mod & KMOD_SHIFT) w |= MK_SHIFT;
    return w;
}

// The Win32 key that a modifier key reports, 0 for other keys.
unsigned modifierVirtualKey(int key) {
    // Every Command and Option key reports the same Alt key, with no left or right distinction.
    switch (key) {
        case KeyCode::Command:
        case KeyCode::RightCommand:
        case KeyCode::Option:
        case KeyCode::RightOption: return VK_MENU;
        case KeyCode::Shift:
        case KeyCode::RightShift: return VK_SHIFT;
        case KeyCode::CapsLock: return VK_CAPITAL;
        case KeyCode::Control:
        case KeyCode::RightControl: return VK_CONTROL;
        default: return 0;
    }
}

// An event whose window id matches no window goes to the front window.
WindowRef windowOf(Uint32 id) {
    WindowRef w = MacWindowFromId(id);
    return w != nullptr ? w : MacFrontWindow();
}

// Unlike input events, window events for an unknown window are dropped instead of going to the
// front window.
long dispatchWindowEvent(const SDL_WindowEvent& e) {
    WindowRef window = MacWindowFromId(e.windowID);
    if (window == nullptr) return kEventNotHandled;
    int x = 0, y = 0, w = 0, h = 0;
    switch (e.event) {
        case SDL_WINDOWEVENT_EXPOSED: return send(window, window, WM_PAINT, 0, 0);
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            // The window gets WM_ACTIVATE, then the application-wide WM_ACTIVATEAPP with a null
            // handle; the second result is returned.
            send(window, window, WM_ACTIVATE, 1, 0);
            return send(window, nullptr, WM_ACTIVATEAPP, 1, 0);
        case SDL_WINDOWEVENT_FOCUS_LOST:
            send(window, window, WM_ACTIVATE, 0, 0);
            return send(window, nullptr, WM_ACTIVATEAPP, 0, 0);
        case SDL_WINDOWEVENT_SHOWN: return send(window, window, WM_SHOWWINDOW, 1, 0);
        case SDL_WINDOWEVENT_HIDDEN: return send(window, window, WM_SHOWWINDOW, 0, 0);
        // The event's data is a position for MOVED and a size for SIZE_CHANGED, packed the same
        // way.
        case SDL_WINDOWEVENT_MOVED: return send(window, window, WM_MOVE, 0, pack(e.data1, e.data2));
        case SDL_WINDOWEVENT_SIZE_CHANGED: return send(window, window, WM_SIZE, 0, pack(e.data1, e.data2));
        case SDL_WINDOWEVENT_MAXIMIZED:
            // The maximized event carries no size, so the size is read from the window's content
            // rectangle.
            MacGetWindowContentRect(window, x, y, w, h);
            return send(window, window, WM_SIZE, SIZE_MAXIMIZED, pack(w, h));
        case SDL_WINDOWEVENT_CLOSE: return send(window, window, WM_CLOSE, 0, 0);
        // The cursor's visibility is applied by ShowCursor and
        // SetAutoEnforceCursor; the window system shows it over our window only.
        case SDL_WINDOWEVENT_ENTER:
        case SDL_WINDOWEVENT_LEAVE:
            // The game draws its own cursor: not while the pointer is away.
            MacSetMouseInWindow(e.event == SDL_WINDOWEVENT_ENTER);
            return kEventHandled;
        default: return kEventNotHandled;
    }
}

// Keys send WM_KEYDOWN and WM_KEYUP with a null handle and almost always report not handled; only
// a key-up of a non-modifier returns its send result.
long dispatchKey(const SDL_KeyboardEvent& e) {
    // The lock state, not the key, is what Caps Lock reports.
    MacSetKeyDown(KeyCode::CapsLock, (e.keysym.mod & KMOD_CAPS) != 0);
    // Auto-repeat is dropped, but only after the Caps Lock state is refreshed, so holding a key
    // sends one WM_KEYDOWN.
    if (e.repeat != 0) return kEventNotHandled;
    const int key = KeyCodeFromScancode(e.keysym.scancode);
    if (key == KeyCode::None) return kEventNotHandled;
    const bool down = e.type == SDL_KEYDOWN;
    // Caps Lock is left to the lock-state line above, so releasing the key does not clear it.
    if (key != KeyCode::CapsLock) MacSetKeyDown(key, down);
    WindowRef window = windowOf(e.windowID);

    // Modifiers send a generic virtual key instead of their translated code, and never a
    // character.
    if (const unsigned vk = modifierVirtualKey(key)) {
        send(window, nullptr, down ? WM_KEYDOWN : WM_KEYUP, vk, 0);
        return kEventNotHandled;
    }
    if (!down) return send(window, nullptr, WM_KEYUP, TranslatedCodes[key], 0);
    send(window, nullptr, WM_KEYDOWN, TranslatedCodes[key], 0);
    // Printable characters come from the window system's text input, which
    // knows the keyboard layout and composes accents; the keys that type a
    // control character (Return, Tab, Backspace, Escape) give it here.
    const unsigned char c = KeyCharacter(key, false);
    // Return gives 13 and is sent here; Space gives 0x20 and letters give 0x61 or more, so those
    // wait for the text event.
    if (c != 0 && c < 0x20) send(window, nullptr, WM_CHAR, c, 0);
    return kEventNotHandled;
}

// The next character of UTF-8 text, advancing `p`; 0 at the end, and
// U+FFFD for a byte that starts no well-formed sequence.
char32_t nextUtf8(const unsigned char*& p) {
    // The loop in dispatchText stops at the terminating 0 byte.
    const unsigned lead = *p;
    if (lead == 0) return 0;
    ++p;
    if (lead < 0x80) return lead;
    int more = 0;
    char32_t c = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        more = 1;
        c = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        more = 2;
        c = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        more = 3;
        c = lead & 0x07;
    } else {
        // 0xC0, 0xC1, 0xF5 and above, and stray continuation bytes start no sequence; one byte is
        // consumed.
        return 0xFFFD;
    }
    for (int i = 0; i < more; ++i) {
        // A byte that is not a continuation, the terminator included, is left unread and read next
        // as a new lead byte.
        if ((*p & 0xC0) != 0x80) return 0xFFFD;
        c = (c << 6) | (*p++ & 0x3F);
    }
    // Rejects overlong forms: E0 80 80 decodes to 0, below 0x800, and gives U+FFFD.
    const char32_t least[] = {0, 0x80, 0x800, 0x10000};
    // Rejects surrogates and values past U+10FFFF: F4 90 80 80 decodes to 0x110000 and gives
    // U+FFFD.
    if (c < least[more] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0xFFFD;
    return c;
}

// Each code point becomes one WM_CHAR with the whole code point in wParam; the last send's result
// is returned, and empty text returns not handled.
long dispatchText(const SDL_TextInputEvent& e) {
    WindowRef window = windowOf(e.windowID);
    long result = kEventNotHandled;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(e.text);
    for (char32_t c = nextUtf8(p); c != 0; c = nextUtf8(p)) result = send(window, nullptr, WM_CHAR, c, 0);
    return result;
}

// Button and motion events record the pointer, which is also the position the wheel messages
// report.
void trackMouse(int x, int y) {
    MacSetWindowMouse(x, y);
    MacSetMouseInWindow(true);
}

long dispatchButton(const SDL_MouseButtonEvent& e) {
    WindowRef window = windowOf(e.windowID);
    trackMouse(e.x, e.y);
    const bool down = e.type == SDL_MOUSEBUTTONDOWN;
    // Only left, right and middle count; other buttons are dropped, though the pointer has already
    // been recorded.
    unsigned bit = 0;
    if (e.button == SDL_BUTTON_LEFT)
        bit = 1;
    else if (e.button == SDL_BUTTON_RIGHT)
        bit = 2;
    else if (e.button == SDL_BUTTON_MIDDLE)
        bit = 4;
    else
        return kEventNotHandled;
    const unsigned buttons = MacGetMouseButtons();
    // The held-button state changes before the message is sent, so the procedure already sees it.
    MacSetMouseButtons(down ? buttons | bit : buttons & ~bit);

    const Uint16 mod = SDL_GetModState();
    unsigned wParam = modifierBits(mod);
    // The message is a right-button one when the mask MacApplyControlClick returns has any bit
    // other than the left button's.
    const bool right = (MacApplyControlClick(bit, (mod & KMOD_CTRL) != 0) & ~1u) != 0;
    const long lParam = pack(e.x, e.y);
    if (down) {
        // Only button-down messages carry a button bit; up messages carry just the modifier bits.
        wParam |= right ? MK_RBUTTON : MK_LBUTTON;
        const unsigned message =
            e.clicks > 1 ? (right ? WM_RBUTTONDBLCLK : WM_LBUTTONDBLCLK) : (right ? WM_RBUTTONDOWN : WM_LBUTTONDOWN);
        return send(window, window, message, wParam, lParam);
    }
    return send(window, window, right ? WM_RBUTTONUP : WM_LBUTTONUP, wParam, lParam);
}

}  // namespace

// Takes an SDL_Event through void*, so callers need not include SDL.
long MacDispatchEvent(const void* event) {
    const SDL_Event& e = *static_cast<const SDL_Event*>(event);
    switch (e.type) {
        case SDL_QUIT: {
            // Closing from outside (window manager, SIGINT, SIGTERM) is the
            // window's close request.
            WindowRef front = MacFrontWindow();
            // Without a window there is nothing to ask, so the loop is told to stop directly.
            if (front == nullptr) {
                QuitApplicationEventLoop();
                return kEventNotHandled;
            }
            return send(front, front, WM_CLOSE, 0, 0);
        }
        case SDL_WINDOWEVENT: return dispatchWindowEvent(e.window);
        case SDL_KEYDOWN:
        case SDL_KEYUP: return dispatchKey(e.key);
        case SDL_TEXTINPUT: return dispatchText(e.text);
        case SDL_MOUSEMOTION: {
            WindowRef window = windowOf(e.motion.windowID);
            trackMouse(e.motion.x, e.motion.y);
            // Motion reports only the modifier bits, with no held-button bits.
            return send(window, window, WM_MOUSEMOVE, modifierBits(SDL_GetModState()), pack(e.motion.x, e.motion.y));
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: return dispatchButton(e.button);
        case SDL_MOUSEWHEEL: {
            WindowRef window = windowOf(e.wheel.windowID);
            int sign = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1 : 1;
            // One notch is one WHEEL_DELTA; the flipped direction is negated so scrolling stays
            // natural.
            const int delta = sign * e.wheel.y * static_cast<int>(WHEEL_DELTA);
            MacAddWheelDelta(delta);
            int mx = 0, my = 0;
            MacGetWindowMouse(mx, my);
            // The delta sits in the high word; a negative delta keeps its low 16 bits there.
            const unsigned wParam = modifierBits(SDL_GetModState()) | ((static_cast<unsigned>(delta) & 0xFFFFu) << 16);
            return send(window, window, WM_MOUSEWHEEL, wParam, pack(mx, my));
        }
        default: return kEventNotHandled;
    }
}

void MacDispatchPendingEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) MacDispatchEvent(&e);
}

// Goes the same way as an outside close: SDL_QUIT, then WM_CLOSE to the front window.
void MacPostCloseRequest() {
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
}

// Only sets the flag; the loop leaves after the event it is handling.
void QuitApplicationEventLoop() { g_quit = true; }

bool IsApplicationEventLoopRunning() { return g_running; }

void RunApplicationEventLoop(MacTimerProcPtr timer, void* userData, double firstFireSeconds, double periodSeconds) {
    // If the platform cannot start, the loop never runs and g_running stays false.
    if (!MacInitPlatform()) return;
    g_quit = false;
    g_running = true;
    const aTime clock(false);
    const auto seconds = [&clock] { return static_cast<double>(clock.getElapsedNanoseconds()) * 1e-9; };
    double nextTick = firstFireSeconds;
    bool stopPosted = false;
    while (!g_quit) {
        // The stop signal is turned into one close request; stopPosted stops it repeating on later
        // passes.
        if (!stopPosted && MacStopSignal() != 0) {
            stopPosted = true;
            MacPostCloseRequest();
        }
        const double now = seconds();
        if (now >= nextTick) {
            if (timer != nullptr) timer(userData);
            nextTick += periodSeconds;
            // A tick that is already late again is dropped, not caught up.
            const double after = seconds();
            // Example: period 0.01, a tick due at 1.00 whose timer returns at 1.03 moves nextTick
            // to 1.04, not 1.01.
            if (nextTick <= after) nextTick = after + periodSeconds;
            // Events queued during the tick are handled before the loop checks the time again.
            MacDispatchPendingEvents();
            continue;
        }
        int waitMs = static_cast<int>((nextTick - now) * 1000.0);
        // Truncation can wake the wait a little early; the next pass then waits again.
        if (waitMs < 1) waitMs = 1;
        SDL_Event e;
        // One event is waited for, then the queue is drained unless quitting was asked for in
        // between.
        if (SDL_WaitEventTimeout(&e, waitMs)) {
            MacDispatchEvent(&e);
            while (!g_quit && SDL_PollEvent(&e)) MacDispatchEvent(&e);
        }
    }
    g_running = false;
}
