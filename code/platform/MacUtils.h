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
// The box shows its text wrapped to the screen; the log line keeps it whole.
void MacShowErrorAlert(const char* message);
// UTF-8 text broken into lines of at most `columns` characters: at the last
// blank that fits (the blank dropped), else inside the word. Line breaks of
// the text stay; a column count below 1 leaves the text as it is.
std::string MacWrapAlertText(const std::string& utf8, int columns);
// How many characters of the alert's text fit a line on a screen
// `screenWidth` pixels wide, leaving room for the box's margins.
int MacAlertColumns(int screenWidth);
void MacSetAlertsToLog(bool toLog);
bool MacAlertsGoToLog();

// UTF-8 text on the system clipboard. False when the clipboard cannot be reached.
bool MacSetClipboardText(const std::string& utf8);
bool MacGetClipboardText(std::string& utf8);

// Starts the window system once; false when it cannot start (logged).
bool MacInitPlatform();
// Ends the window system; windows must be disposed of first.
void MacShutdownPlatform();
// The signal (SIGINT, SIGTERM) that asked the program to end since the
// platform started, or 0. The event loop turns it into the front window's
// close request, as the close box makes one.
int MacStopSignal();
