#include "platform/MacInput.h"

#include <SDL.h>

#include "platform/KeyTable.h"
#include "platform/MacWindowRecord.h"

namespace {

bool g_keys[128] = {};
unsigned g_buttons = 0;
int g_mouseX = 0;
int g_mouseY = 0;
int g_wheel = 0;

}  // namespace

void MacGetKeys(unsigned char keyMap[16]) {
    for (int i = 0; i < 16; ++i) keyMap[i] = 0;
    for (int code = 0; code < 128; ++code)
        if (g_keys[code]) keyMap[code / 8] |= static_cast<unsigned char>(1u << (code % 8));
}

bool macIsKeyDown(int keyCode) {
    if (keyCode < 0 || keyCode >= 128) return false;
    return g_keys[keyCode];
}

unsigned MacGetMouseButtons() { return g_buttons; }

unsigned MacApplyControlClick(unsigned buttons, bool control) {
    return (buttons & 1u) != 0 && control ? buttons | 2u : buttons;
}

void MacGetWindowMouse(int& x, int& y) {
    x = g_mouseX;
    y = g_mouseY;
}

void MacMoveMouse(WindowRef window, int x, int y) {
    g_mouseX = x;
    g_mouseY = y;
    if (window != nullptr && window->sdl != nullptr) SDL_WarpMouseInWindow(window->sdl, x, y);
}

void MacSetKeyDown(int keyCode, bool down) {
    if (keyCode >= 0 && keyCode < 128) g_keys[keyCode] = down;
}

void MacSetMouseButtons(unsigned buttons) { g_buttons = buttons & 7u; }

void MacSetWindowMouse(int x, int y) {
    g_mouseX = x;
    g_mouseY = y;
}

void MacResetInput() {
    for (bool& k : g_keys) k = false;
    g_buttons = 0;
    g_wheel = 0;
}

int MacTakeWheelDelta() {
    const int d = g_wheel;
    g_wheel = 0;
    return d;
}

void MacAddWheelDelta(int delta) { g_wheel += delta; }
