#include "platform/MacUtils.h"

#include <GL/gl.h>
#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/MacWindowRecord.h"
#include "vorn/file/aFileServer.h"
#include "vorn/kernel/aLog.h"
#include "vorn/kernel/aTime.h"

namespace {

bool g_cursorShouldBeVisible = false;
bool g_autoEnforceCursor = false;
int g_alertsToLog = -1;  // -1: not decided yet, see MacAlertsGoToLog
bool g_platformStarted = false;
SDL_Cursor* g_themeCursor = nullptr;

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
    while (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        if (++attempt >= 5) {
            a_log("MacInitPlatform. Cannot start the window system (%s)", SDL_GetError());
            return false;
        }
        SDL_Delay(100);
    }
    g_platformStarted = true;
    return true;
}

void MacShutdownPlatform() {
    if (!g_platformStarted) return;
    if (g_themeCursor != nullptr) {
        SDL_FreeCursor(g_themeCursor);
        g_themeCursor = nullptr;
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER);
    SDL_Quit();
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

FILE* Mac_fopen(const char* path, const char* mode) {
    if (path == nullptr || mode == nullptr) return nullptr;
    if (FILE* f = std::fopen(path, mode)) return f;
    // The fallback into the resource folder serves reading only: a write
    // must never land in the data tree.
    if (std::strpbrk(mode, "wa+") != nullptr) return nullptr;
    std::string relative(path);
    for (char& c : relative)
        if (c == '\\') c = '/';
    const size_t start = relative.find_first_not_of('.');
    relative = start == std::string::npos ? std::string() : relative.substr(start);
    std::string joined = aFileServer::getHomeDir();
    if (joined.empty() || joined.back() != '/') joined += '/';
    if (!relative.empty() && relative[0] == '/') relative.erase(0, 1);
    joined += relative;
    return std::fopen(joined.c_str(), mode);
}

const char* DXGetErrorString8(long code) {
    switch (code) {
        case static_cast<long>(0x8007000E):
        case static_cast<long>(static_cast<int32_t>(0x8007000E)): return "E_OUTOFMEMORY";
        case -2072: return "D3DERR_WRONGTEXTUREFORMAT";
        case -2073: return "D3DERR_UNSUPPORTEDCOLOROPERATION";
        case -2074: return "D3DERR_UNSUPPORTEDCOLORARG";
        case -2075: return "D3DERR_UNSUPPORTEDALPHAOPERATION";
        case -2076: return "D3DERR_UNSUPPORTEDALPHAARG";
        case -2077: return "D3DERR_TOOMANYOPERATIONS";
        case -2078: return "D3DERR_CONFLICTINGTEXTUREFILTER";
        case -2079: return "D3DERR_UNSUPPORTEDFACTORVALUE";
        case -2081: return "D3DERR_CONFLICTINGRENDERSTATE";
        case -2082: return "D3DERR_UNSUPPORTEDTEXTUREFILTER";
        case -2086: return "D3DERR_CONFLICTINGTEXTUREPALETTE";
        default: break;
    }
    // Codes are 32-bit values: -2087 reads fffff7d9.
    static char buffer[52];
    std::snprintf(buffer, sizeof buffer, "%x", static_cast<unsigned>(code));
    return buffer;
}

void SetWin32Color(unsigned long colour) {
    glColor4f(static_cast<float>(colour & 0xFF) / 255.0f, static_cast<float>((colour >> 8) & 0xFF) / 255.0f,
              static_cast<float>((colour >> 16) & 0xFF) / 255.0f,
              static_cast<float>((colour >> 24) & 0xFF) / 255.0f);
}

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
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Error!", text, nullptr) != 0) {
        // No way to show it: at least leave it where someone may look.
        a_log("Error! %s", text);
        std::fprintf(stderr, "Error! %s\n", text);
    }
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
