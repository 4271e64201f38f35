#pragma once

#include <SDL.h>

#include "platform/MacWindow.h"

// Inside of a platform window; only the platform layer sees it.
struct MacWindowRecord {
    SDL_Window* sdl = nullptr;
    SDL_GLContext gl = nullptr;
    WndProcPtr proc = nullptr;
    void* userData = nullptr;
    bool fullscreen = false;
};

// The window of an SDL window id, or null.
WindowRef MacWindowFromId(Uint32 id);
