#pragma once

#include "platform/MacWindow.h"

// The application's event loop on the main thread: it waits for window-system
// events until the next timer tick is due, dispatches them to the window
// procedures as Win32-numbered messages, then runs the tick. Ticks that were
// missed are dropped, never replayed in a burst. A period of 0 runs the ticks
// one after another, taking the pending events between them.
using MacTimerProcPtr = void (*)(void* userData);

void RunApplicationEventLoop(MacTimerProcPtr timer, void* userData, double firstFireSeconds, double periodSeconds);
// Makes RunApplicationEventLoop return after the event or tick under way.
void QuitApplicationEventLoop();
bool IsApplicationEventLoopRunning();

// Dispatches every pending event without waiting.
void MacDispatchPendingEvents();

// Queues a close request for the front window, as the close box would.
void MacPostCloseRequest();

// Turns one window-system event into messages; the event is an SDL_Event
// behind the pointer. Returns the handler result (kEventHandled or
// kEventNotHandled) of the last message sent.
long MacDispatchEvent(const void* event);
