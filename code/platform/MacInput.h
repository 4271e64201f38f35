#pragma once

#include "platform/MacWindow.h"

// The keyboard and mouse as the platform sees them at this moment, kept up
// to date by the event loop. Key codes are the engine's (0-127).

// Bit (code mod 8) of byte (code / 8) is set for every key that is down.
void MacGetKeys(unsigned char keyMap[16]);
// The keys and buttons of the next input frame. Every change of a key or
// button since the last call is kept in the order it came; they are applied
// in that order up to the first that would change a key or button a second
// time, which waits with the rest for the next call. So a key pressed and
// released between two frames is down in one frame and up in the next, and
// with nothing waiting the result is the state of this moment.
void MacTakeInputFrame(unsigned char keyMap[16], unsigned& buttons);
bool macIsKeyDown(int keyCode);

// Buttons: bit 0 primary, bit 1 secondary, bit 2 tertiary.
unsigned MacGetMouseButtons();
// Control with the primary button is a secondary click as well (for a mouse
// with one button): `buttons` with the secondary bit added when it is one.
unsigned MacApplyControlClick(unsigned buttons, bool control);
// The mouse position in window pixels from the top-left of the content of
// the window it was last seen over.
void MacGetWindowMouse(int& x, int& y);
// Moves the mouse to a point of the window's content.
void MacMoveMouse(WindowRef window, int x, int y);

// Input that did not come from the window system: tests and synthesized
// events set the state here as the event loop would.
void MacSetKeyDown(int keyCode, bool down);
void MacSetMouseButtons(unsigned buttons);
void MacSetWindowMouse(int x, int y);
void MacResetInput();
// Whether the pointer is over the window's content: false from the window
// system's leave event until it enters again or moves over the window.
bool MacIsMouseInWindow();
void MacSetMouseInWindow(bool inside);

// Wheel movement since the last call, in Win32 units (120 per notch).
int MacTakeWheelDelta();
// Adds wheel movement, as the event loop does for each wheel event.
void MacAddWheelDelta(int delta);
