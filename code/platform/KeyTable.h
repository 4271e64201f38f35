#pragma once

#include <array>
#include <cstdint>

#include "vorn/kernel/aKeyCodes.h"

// These tables map the window system's keys to the engine's key codes
// (vorn/kernel/aKeyCodes.h) and those to Win32 virtual-key codes.

// Key code (0-127) to Win32 virtual-key code; 0 for keys without one.
extern const std::array<uint32_t, 128> TranslatedCodes;

// The key code of an SDL scancode, or KeyCode::None when the key has none.
int KeyCodeFromScancode(int scancode);

// The 8-bit character a key gives on the US layout with or without Shift,
// 0 when it gives none.
unsigned char KeyCharacter(int keyCode, bool shift);
