#include "vorn/input/aInputServer.h"

#include <cstdio>
#include <memory>

#include "platform/MacEventLoop.h"
#include "platform/MacInput.h"
#include "platform/MacPictureRect.h"
#include "platform/MacUtils.h"
#include "vorn/file/aFile.h"
#include "vorn/file/aFileServer.h"
#include "vorn/gfx/aGraphServer.h"
#include "vorn/kernel/aApplication.h"
#include "vorn/kernel/aLog.h"

namespace {

constexpr int kSlotNone = 254;
constexpr int32_t kKeysEnd = 256;
constexpr int32_t kButtonsEnd = 3;
constexpr int kControl = 59;
constexpr int kRightControl = 62;

// The animation last given to loadMouseCursor: giving it again keeps the
// running copy instead of restarting it.
aAnim* lastGfxCursor = nullptr;


}  // namespace

const std::array<int32_t, 128> TranslatedDIKCodes = [] {
    std::array<int32_t, 128> slots{};
    for (int i = 0; i < 128; ++i) slots[i] = i;
    const int none[] = {10, 52, 54, 58, 61, 63, 64, 65, 66, 67, 68, 70, 71, 72, 73, 74, 77, 79,
                        80, 81, 90, 93, 94, 95, 102, 104, 105, 106, 107, 108, 110, 112, 113, 114, 127};
    for (int code : none) slots[code] = kSlotNone;
    return slots;
}();

aInputServer::aInputServer() {
    inputTimer.start();
    if (aApplication* app = aApplication::GetInstance())
        app->setInputServer(this);
    else
        a_log("aInputServer. aApplication object not created!");
    createMouseDevice(true, true);
    loadMouseCursor(nullptr, 0, 0);

    if (aApplication* app = aApplication::GetInstance()) {
        const aRunOptions& options = app->getRunOptions();
        if (!options.playInput.empty()) {
            startPlaybackFromFile(options.playInput);
            // A played-back run ends with its recording.
            setPlaybackEnd([] { MacPostCloseRequest(); });
        } else if (!options.recordInput.empty()) {
            recordPath = options.recordInput;
            startRecording();
        }
    }
}

aInputServer::~aInputServer() {
    aApplication* app = aApplication::GetInstance();
    if (app != nullptr && app->getInputServer() == this) app->setInputServer(nullptr);
    if (app != nullptr) app->setCursorAnim(nullptr);
    lastGfxCursor = nullptr;
    if (recordMode == kRecording) {
        if (!recordPath.empty()) {
            saveRecording(recordPath);
        } else {
            a_log("~aInputServer. Input log not saved. A error occured???");
            debugSave("error");
        }
    }
}

void aInputServer::setKeyState(int32_t& state, bool down) {
    if (down)
        state = (state == KEY_PRESSED_NOW || state == KEY_HELD) ? KEY_HELD : KEY_PRESSED_NOW;
    else
        state = (state == KEY_PRESSED_NOW || state == KEY_HELD) ? KEY_RELEASED_NOW : KEY_UP;
}

bool aInputServer::isKeyDownNow() const {
    for (int32_t s : keyState)
        if (s == KEY_PRESSED_NOW) return true;
    return false;
}

bool aInputServer::isMouseButtonDownNow() const {
    for (int32_t s : buttonState)
        if (s == KEY_PRESSED_NOW) return true;
    return false;
}

void aInputServer::createMouseDevice(bool show, bool reset) {
    if (reset) {
        mouseDx = mouseDy = wheel = 0;
        for (int b = 0; b < 3; ++b) {
            rawButtons[b] = 0;
            buttonState[b] = KEY_UP;
        }
    }
    cursorShown = show;
}

void aInputServer::setSystemCursor(int id) {
    aApplication* app = aApplication::GetInstance();
    if (app != nullptr) app->setCursorAnim(nullptr);
    lastGfxCursor = nullptr;
    if (app != nullptr) app->setSystemCursor(id);
    MacSetThemeCursor(id);
}

void aInputServer::loadMouseCursor(aAnim* anim, short x, short y) {
    aApplication* app = aApplication::GetInstance();
    if (anim == nullptr) {
        if (app != nullptr) app->setCursorAnim(nullptr);
        lastGfxCursor = nullptr;
    } else if (anim != lastGfxCursor) {
        if (app != nullptr) {
            if (app->getCursorAnim() == nullptr)
                app->setCursorAnim(std::make_unique<aAnim>(*anim));
            else
                *app->getCursorAnim() = *anim;
            app->getCursorAnim()->play();
        }
        lastGfxCursor = anim;
    }
    hotspotX = static_cast<uint16_t>(x);
    hotspotY = static_cast<uint16_t>(y);
}

void aInputServer::setMouseCursorPos(int x, int y) {
    cursorX = x;
    cursorY = y;
    aApplication* app = aApplication::GetInstance();
    aGraphServer* gs = app != nullptr ? app->getGraphServer() : nullptr;
    WindowRef window = app != nullptr ? app->getWindow() : nullptr;
    if (gs == nullptr || window == nullptr) return;
    int wx = 0, wy = 0, ww = 0, wh = 0;
    MacGetWindowContentRect(window, wx, wy, ww, wh);
    const int sw = gs->getScreenWidth();
    const int sh = gs->getScreenHeight();
    int px = 0, py = 0;
    MacLogicalToWindow(MacFitPicture(ww, wh, sw, sh), sw, sh, x, y, px, py);
    MacMoveMouse(window, px, py);
}

void aInputServer::readEvents() {
    aApplication* app = aApplication::GetInstance();
    const bool active = app == nullptr || app->isActive();

    if (recordMode == kPlaying) {
        if (!readPlaybackFrame()) {
            endPlayback();
            inputTimer.start();
            return;
        }
        for (int slot = 0; slot < 256; ++slot) setKeyState(keyState[slot], rawKeys[slot] != 0);
        for (int b = 0; b < 3; ++b) setKeyState(buttonState[b], rawButtons[b] != 0);
        setMouseCursorPos(cursorX, cursorY);
        inputTimer.start();
        return;
    }

    readKeyboard(active);
    readMouse(active);
    readCursor();
    if (recordMode == kRecording) recordFrame();
    inputTimer.start();
}

void aInputServer::readKeyboard(bool active) {
    if (!active) return;
    unsigned char map[16];
    MacGetKeys(map);
    for (int code = 0; code < 128; ++code)
        rawKeys[TranslatedDIKCodes[code]] = (map[code / 8] >> (code % 8)) & 1 ? 0x80 : 0;
    for (int slot = 0; slot < 256; ++slot) setKeyState(keyState[slot], rawKeys[slot] != 0);
}

void aInputServer::readMouse(bool active) {
    if (!active) return;
    const unsigned buttons = MacGetMouseButtons();
    rawButtons[0] = (buttons & 1) ? 0x80 : 0;
    rawButtons[1] = (buttons & 2) ? 0x80 : 0;
    rawButtons[2] = (buttons & 4) ? 0x80 : 0;
    // Control with the primary button is a secondary click as well.
    if (rawButtons[0] != 0 && (rawKeys[kControl] != 0 || rawKeys[kRightControl] != 0)) rawButtons[1] = 0x80;

    int gx = 0, gy = 0;
    MacGetGlobalMouse(gx, gy);
    mouseDx = haveGlobal ? gx - lastGlobalX : 0;
    mouseDy = haveGlobal ? gy - lastGlobalY : 0;
    lastGlobalX = gx;
    lastGlobalY = gy;
    haveGlobal = true;
    // One wheel notch is 120, as the Win32 wheel counts.
    wheel = MacTakeWheelDelta();
    for (int b = 0; b < 3; ++b) setKeyState(buttonState[b], rawButtons[b] != 0);
}

void aInputServer::readCursor() {
    int gx = 0, gy = 0;
    MacGetGlobalMouse(gx, gy);
    aApplication* app = aApplication::GetInstance();
    aGraphServer* gs = app != nullptr ? app->getGraphServer() : nullptr;
    WindowRef window = app != nullptr ? app->getWindow() : nullptr;
    int wx = 0, wy = 0, ww = 0, wh = 0;
    if (window != nullptr) MacGetWindowContentRect(window, wx, wy, ww, wh);
    const int x = gx - wx;
    const int y = gy - wy;
    if (gs == nullptr || ww <= 0 || wh <= 0) {
        cursorX = x;
        cursorY = y;
        return;
    }
    // Through the same picture rectangle that the device draws into.
    const int sw = gs->getScreenWidth();
    const int sh = gs->getScreenHeight();
    MacWindowToLogical(MacFitPicture(ww, wh, sw, sh), sw, sh, x, y, cursorX, cursorY);
}

void aInputServer::put32(int32_t value) {
    const uint32_t v = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i) log.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

void aInputServer::put8(uint8_t value) { log.push_back(value); }

bool aInputServer::get32(int32_t& value) {
    if (log.size() - readPos < 4) return false;
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(log[readPos + i]) << (8 * i);
    readPos += 4;
    value = static_cast<int32_t>(v);
    return true;
}

bool aInputServer::get8(uint8_t& value) {
    if (readPos >= log.size()) return false;
    value = log[readPos++];
    return true;
}

void aInputServer::recordFrame() {
    for (int slot = 0; slot < 256; ++slot) {
        if (rawKeys[slot] != prevRawKeys[slot]) {
            put32(slot);
            put8(rawKeys[slot]);
            prevRawKeys[slot] = rawKeys[slot];
        }
    }
    put32(kKeysEnd);
    for (int b = 0; b < 3; ++b) {
        if (rawButtons[b] != prevRawButtons[b]) {
            put32(b);
            put8(rawButtons[b]);
            prevRawButtons[b] = rawButtons[b];
        }
    }
    put32(kButtonsEnd);
    put32(mouseDx);
    put32(mouseDy);
    put32(wheel);
    put32(cursorX);
    put32(cursorY);
}

bool aInputServer::readPlaybackFrame() {
    // The recording comes from a file: every slot and count is checked.
    int32_t index = 0;
    uint8_t value = 0;
    for (;;) {
        if (!get32(index)) return false;
        if (index == kKeysEnd) break;
        if (index < 0 || index > 255 || !get8(value)) return false;
        rawKeys[index] = value;
    }
    for (;;) {
        if (!get32(index)) return false;
        if (index == kButtonsEnd) break;
        if (index < 0 || index > 2 || !get8(value)) return false;
        rawButtons[index] = value;
    }
    int32_t x = 0, y = 0;
    if (!get32(mouseDx) || !get32(mouseDy) || !get32(wheel) || !get32(x) || !get32(y)) return false;
    cursorX = x;
    cursorY = y;
    return true;
}

void aInputServer::endPlayback() {
    recordMode = kOff;
    for (uint8_t& k : rawKeys) k = 0;
    for (uint8_t& b : rawButtons) b = 0;
    mouseDx = mouseDy = wheel = 0;
    if (playbackEnd != nullptr) playbackEnd();
}

void aInputServer::startRecording() {
    log.clear();
    log.reserve(4096);
    readPos = 0;
    for (int i = 0; i < 256; ++i) prevRawKeys[i] = 0;
    for (int b = 0; b < 3; ++b) prevRawButtons[b] = 0;
    recordMode = kRecording;
}

void aInputServer::startPlayback(std::vector<uint8_t> data) {
    log = std::move(data);
    readPos = 0;
    for (uint8_t& k : rawKeys) k = 0;
    for (uint8_t& b : rawButtons) b = 0;
    recordMode = kPlaying;
}

bool aInputServer::startPlaybackFromFile(const std::string& name) {
    uint32_t size = 0;
    std::unique_ptr<unsigned char[]> data(file_readFullAndMalloc(name, &size));
    if (!data) {
        a_log("aInputServer. Cannot play input log: %s", name.c_str());
        return false;
    }
    startPlayback(std::vector<uint8_t>(data.get(), data.get() + size));
    return true;
}

bool aInputServer::saveRecording(const std::string& name) {
    const bool ok = file_writeFull(name, log.data(), static_cast<uint32_t>(log.size()));
    if (ok) a_log("Input log saved: %s", name.c_str());
    recordMode = kOff;
    return ok;
}

void aInputServer::debugSave(const char* name) {
    if (recordMode != kRecording) return;
    const std::string home = aFileServer::getHomeDir();
    for (int n = 0; n < 1000; ++n) {
        char file[32];
        std::snprintf(file, sizeof file, "%03d.input", n);
        const std::string path = home + (name != nullptr ? name : "") + file;
        if (!isFileExistReal(path)) {
            saveRecording(path);
            return;
        }
    }
    recordMode = kOff;
}
