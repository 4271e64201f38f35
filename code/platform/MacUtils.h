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
