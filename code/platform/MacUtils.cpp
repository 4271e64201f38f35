#include "platform/MacUtils.h"

#include <SDL.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/MacWindowRecord.h"
#include "vorn/kernel/aLog.h"
#include "vorn/kernel/aTime.h"

namespace {

bool g_cursorShouldBeVisible = false;
bool g_autoEnforceCursor = false;
int g_alertsToLog = -1;  // -1: not decided yet, see MacAlertsGoToLog
bool g_platformStarted = false;
SDL_Cursor* g_themeCursor = nullptr;
// The signal that asked the program to end; set by the handler alone.
volatile std::sig_atomic_t g_stopSignal = 0;

extern "C" void onStopSignal(int signal) { g_stopSignal = signal; }

// SIGINT and SIGTERM are taken by the platform rather than by SDL, which
// would turn them into a quit event that looks like the close box: the
// close request they make can then say which it was. A second one ends
// the program at once, as without a handler.
void setStopSignalHandlers(bool install) {
    struct sigaction action {};
    action.sa_handler = install ? &onStopSignal : SIG_DFL;
    action.sa_flags = install ? SA_RESETHAND | SA_RESTART : 0;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

void applyCursor() {
    if (!g_platformStarted) return;
    const bool show = !g_autoEnforceCursor || g_cursorShouldBeVisible;
    SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
}

}  // namespace

bool MacInitPlatform() {
    if (g_platformStarted) return true;
    // An X server busy with many clients coming and going may refuse a
    // connection for a moment; try a few times before giving up.
    int attempt = 0;
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    while (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        if (++attempt >= 5) {
            a_log("MacInitPlatform. Cannot start the window system (%s)", SDL_GetError());
            return false;
        }
        SDL_Delay(100);
    }
    g_stopSignal = 0;
    setStopSignalHandlers(true);
    g_platformStarted = true;
    return true;
}

int MacStopSignal() { return g_stopSignal; }

void MacShutdownPlatform() {
    if (!g_platformStarted) return;
    if (g_themeCursor != nullptr) {
        SDL_FreeCursor(g_themeCursor);
        g_themeCursor = nullptr;
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER);
    SDL_Quit();
    setStopSignalHandlers(false);
    g_platformStarted = false;
}

void ShowCursor(bool show) {
    g_cursorShouldBeVisible = show;
    applyCursor();
}

void SetAutoEnforceCursor(bool on) {
    g_autoEnforceCursor = on;
    if (!on) ShowCursor(true);
    applyCursor();
}

void MacSetThemeCursor(int id) {
    if (!g_platformStarted) return;
    SDL_SystemCursor kind = SDL_SYSTEM_CURSOR_ARROW;
    switch (id) {
        case 1: kind = SDL_SYSTEM_CURSOR_IBEAM; break;
        case 4: kind = SDL_SYSTEM_CURSOR_WAIT; break;
        case 5: kind = SDL_SYSTEM_CURSOR_CROSSHAIR; break;
        case 10: kind = SDL_SYSTEM_CURSOR_HAND; break;
        default: kind = SDL_SYSTEM_CURSOR_ARROW; break;
    }
    SDL_Cursor* cursor = SDL_CreateSystemCursor(kind);
    if (cursor == nullptr) return;  // not every video driver has cursors
    SDL_SetCursor(cursor);
    if (g_themeCursor != nullptr) SDL_FreeCursor(g_themeCursor);
    g_themeCursor = cursor;
}

long DefWindowProc(WindowRef, unsigned, unsigned, long) { return 0; }

uint32_t GetTickCount() { return timeGetTime(); }

void MacSetAlertsToLog(bool toLog) { g_alertsToLog = toLog ? 1 : 0; }

bool MacAlertsGoToLog() {
    if (g_alertsToLog < 0) {
        const char* env = std::getenv("VORN_ALERTS");
        g_alertsToLog = env != nullptr && std::strcmp(env, "log") == 0 ? 1 : 0;
    }
    return g_alertsToLog == 1;
}

void MacShowErrorAlert(const char* message) {
    const char* text = message != nullptr ? message : "";
    if (MacAlertsGoToLog()) {
        a_log("Error! %s", text);
        return;
    }
    // The window system's box draws each line as it comes, however wide.
    int x = 0, y = 0, width = 0, height = 0;
    MacGetDesktopRect(x, y, width, height);
    const std::string wrapped = MacWrapAlertText(text, MacAlertColumns(width));
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Error!", wrapped.c_str(), nullptr) != 0) {
        // No way to show it: at least leave it where someone may look.
        a_log("Error! %s", text);
        std::fprintf(stderr, "Error! %s\n", text);
    }
}

namespace {

// Whether a byte begins a character of UTF-8 text (not a continuation byte).
bool startsCharacter(char c) { return (static_cast<unsigned char>(c) & 0xC0u) != 0x80u; }

// The alert box's font is taken as at most this wide a character, and the
// box's text as at most this share of the screen.
constexpr int kAlertCharacterWidth = 8;
constexpr int kAlertScreenShare = 2;  // half the screen
constexpr int kAlertMinColumns = 20;
constexpr int kAlertMaxColumns = 80;

}  // namespace

std::string MacWrapAlertText(const std::string& utf8, int columns) {
    if (columns < 1) return utf8;
    std::string out;
    out.reserve(utf8.size() + utf8.size() / static_cast<size_t>(columns) + 1);
    size_t lineStart = 0;  // in `out`
    int lineColumns = 0;
    size_t lastBlank = std::string::npos;  // in `out`, on the current line
    for (size_t i = 0; i < utf8.size(); ++i) {
        const char c = utf8[i];
        if (c == '\n') {
            out += c;
            lineStart = out.size();
            lineColumns = 0;
            lastBlank = std::string::npos;
            continue;
        }
        if (startsCharacter(c) && lineColumns == columns) {
            if (c == ' ') {
                // A blank where the line is full is the break itself.
                out += '\n';
                lineStart = out.size();
                lineColumns = 0;
                lastBlank = std::string::npos;
                continue;
            }
            if (lastBlank != std::string::npos) {
                out[lastBlank] = '\n';
                lineStart = lastBlank + 1;
            } else {
                out += '\n';
                lineStart = out.size();
            }
            lastBlank = std::string::npos;
            lineColumns = 0;
            for (size_t k = lineStart; k < out.size(); ++k)
                if (startsCharacter(out[k])) ++lineColumns;
        }
        if (startsCharacter(c)) {
            ++lineColumns;
            if (c == ' ') lastBlank = out.size();
        }
        out += c;
    }
    return out;
}

int MacAlertColumns(int screenWidth) {
    const int columns = screenWidth / kAlertScreenShare / kAlertCharacterWidth;
    return columns < kAlertMinColumns ? kAlertMinColumns : columns > kAlertMaxColumns ? kAlertMaxColumns : columns;
}

bool MacSetClipboardText(const std::string& utf8) {
    if (!MacInitPlatform()) return false;
    return SDL_SetClipboardText(utf8.c_str()) == 0;
}

bool MacGetClipboardText(std::string& utf8) {
    utf8.clear();
    if (!MacInitPlatform()) return false;
    char* text = SDL_GetClipboardText();
    if (text == nullptr) return false;
    utf8 = text;
    SDL_free(text);
    return true;
}
