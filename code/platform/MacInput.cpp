/*
 * Keeps the keyboard and mouse state in file-level variables, written by the setters and read by
 * the getters. Each real change of a key or button is also queued in order, so that
 * MacTakeInputFrame can hand the changes out one input frame at a time. The frame-level state
 * lives apart from the live state: g_taken is what the frames have been given, and g_keys and
 * g_buttons are what is down now.
 */
#include "platform/MacInput.h"

#include <SDL.h>

#include <deque>

#include "platform/KeyTable.h"
#include "platform/MacWindowRecord.h"

namespace {

bool g_keys[128] = {};
unsigned g_buttons = 0;
int g_mouseX = 0;
int g_mouseY = 0;
bool g_mouseInWindow = true;
int g_wheel = 0;

// A change of one key (index 0-127) or button (index 128 + bit number).
struct Change {
    int index;
    bool down;
};
constexpr int kButtonIndex = 128;
// Changes not yet taken by an input frame, oldest first, and the state the
// frames have been given so far. The bound keeps a program that reads no
// frames (inactive, or not reading at all) from growing without end: the
// oldest change then counts as taken.
std::deque<Change> g_changes;
// Indexed like Change: slots 0-127 are keys and slots 128-130 are the three buttons.
bool g_taken[kButtonIndex + 3] = {};
constexpr size_t kMaxChanges = 4096;

void noteChange(int index, bool down) {
    g_changes.push_back({index, down});
    // Past the bound the oldest change is folded into g_taken. Its final effect is kept, but it no
    // longer gets a frame of its own.
    if (g_changes.size() > kMaxChanges) {
        g_taken[g_changes.front().index] = g_changes.front().down;
        g_changes.pop_front();
    }
}

}  // namespace

void MacGetKeys(unsigned char keyMap[16]) {
    for (int i = 0; i < 16; ++i) keyMap[i] = 0;
    for (int code = 0; code < 128; ++code)
        if (g_keys[code]) keyMap[code / 8] |= static_cast<unsigned char>(1u << (code % 8));
}

void MacTakeInputFrame(unsigned char keyMap[16], unsigned& buttons) {
    bool changed[kButtonIndex + 3] = {};
    // Stops at the first index already changed in this frame. For example, with the queue [A down,
    // A up] one call takes A down and the next call takes A up.
    while (!g_changes.empty() && !changed[g_changes.front().index]) {
        changed[g_changes.front().index] = true;
        g_taken[g_changes.front().index] = g_changes.front().down;
        g_changes.pop_front();
    }
    for (int i = 0; i < 16; ++i) keyMap[i] = 0;
    for (int code = 0; code < 128; ++code)
        if (g_taken[code]) keyMap[code / 8] |= static_cast<unsigned char>(1u << (code % 8));
    buttons = 0;
    for (int b = 0; b < 3; ++b)
        if (g_taken[kButtonIndex + b]) buttons |= 1u << b;
}

bool macIsKeyDown(int keyCode) {
    if (keyCode < 0 || keyCode >= 128) return false;
    return g_keys[keyCode];
}

unsigned MacGetMouseButtons() { return g_buttons; }

unsigned MacApplyControlClick(unsigned buttons, bool control) {
    // For example, buttons 1 with control gives 3, while buttons 2 with control stays 2.
    return (buttons & 1u) != 0 && control ? buttons | 2u : buttons;
}

void MacGetWindowMouse(int& x, int& y) {
    x = g_mouseX;
    y = g_mouseY;
}

void MacMoveMouse(WindowRef window, int x, int y) {
    g_mouseX = x;
    g_mouseY = y;
    // The stored position is updated even when there is no window to warp in.
    if (window != nullptr && window->sdl != nullptr) SDL_WarpMouseInWindow(window->sdl, x, y);
}

void MacSetKeyDown(int keyCode, bool down) {
    // A repeated set with no change queues nothing, so the queue holds only real transitions.
    if (keyCode < 0 || keyCode >= 128 || g_keys[keyCode] == down) return;
    g_keys[keyCode] = down;
    noteChange(keyCode, down);
}

void MacSetMouseButtons(unsigned buttons) {
    // Bits above 2 are masked off, which keeps button indexes within 128-130.
    buttons &= 7u;
    for (int b = 0; b < 3; ++b) {
        const unsigned bit = 1u << b;
        if ((buttons & bit) != (g_buttons & bit)) noteChange(kButtonIndex + b, (buttons & bit) != 0);
    }
    g_buttons = buttons;
}

void MacSetWindowMouse(int x, int y) {
    g_mouseX = x;
    g_mouseY = y;
}

bool MacIsMouseInWindow() { return g_mouseInWindow; }

void MacSetMouseInWindow(bool inside) { g_mouseInWindow = inside; }

void MacResetInput() {
    g_mouseInWindow = true;
    for (bool& k : g_keys) k = false;
    g_buttons = 0;
    g_wheel = 0;
    // Clearing the queue and g_taken together makes the next frame report everything up.
    g_changes.clear();
    for (bool& t : g_taken) t = false;
}

int MacTakeWheelDelta() {
    const int d = g_wheel;
    g_wheel = 0;
    return d;
}

void MacAddWheelDelta(int delta) { g_wheel += delta; }
