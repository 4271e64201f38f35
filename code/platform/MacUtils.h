#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/MacWindow.h"

// Whether the system cursor should show over the window; applied by the
// event handlers while enforcement is on.
void ShowCursor(bool show);
void SetAutoEnforceCursor(bool on);
// Shows the theme cursor `id` (0 is the arrow) when the system cursor shows.
void MacSetThemeCursor(int id);

long DefWindowProc(WindowRef window, unsigned message, unsigned wParam, long lParam);

// Milliseconds of the system uptime, the clock of timeGetTime.
uint32_t GetTickCount();

// Opens `path` as fopen does. A read that fails is tried again under the
// resource folder (backslashes made '/', leading dots dropped); writes never
// fall back.
FILE* Mac_fopen(const char* path, const char* mode);

// The name of a device error code, or the code in lower-case hexadecimal.
const char* DXGetErrorString8(long code);

// Sets the current OpenGL colour from 0xAABBGGRR.
void SetWin32Color(unsigned long colour);

// The modal error alert titled "Error!". With alerts turned into log lines
// (for runs without a person, or with VORN_ALERTS=log in the environment) it
// only logs the message.
void MacShowErrorAlert(const char* message);
void MacSetAlertsToLog(bool toLog);
bool MacAlertsGoToLog();

// UTF-8 text on the system clipboard. False when the clipboard cannot be reached.
bool MacSetClipboardText(const std::string& utf8);
bool MacGetClipboardText(std::string& utf8);

// Starts the window system once; false when it cannot start (logged).
bool MacInitPlatform();
// Ends the window system; windows must be disposed of first.
void MacShutdownPlatform();
