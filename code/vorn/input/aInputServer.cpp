/*
 * Turns the window system's keyboard and mouse into key and button states for each frame, and
 * keeps the game cursor on the graph server. It can also record that raw input to a byte log, or
 * play a log back in place of live input. readEvents runs once per frame: it fills the raw arrays
 * from the window system or from the next played frame, derives each state from its raw value and
 * its last state, and appends what changed when recording. Recording and playback share the log,
 * the read position and the delta format, and both start from all-zero raw arrays so the deltas
 * mean the same thing.
 */
#include "vorn/input/aInputServer.h"

#include <cstdio>
#include <memory>

#include "platform/KeyTable.h"
#include "platform/MacInput.h"
#include "platform/MacPictureRect.h"
#include "platform/MacUtils.h"
#include "vorn/file/aFile.h"
#include "vorn/file/aFileServer.h"
#include "vorn/gfx/aAnim.h"
#include "vorn/gfx/aGraphServer.h"
#include "vorn/kernel/aKeyCodes.h"
#include "vorn/kernel/aLog.h"

namespace {

constexpr int kSlotNone = 254;
// These end markers lie just past slots 0 to 255 and buttons 0 to 2, so a reader can never take
// one for an index.
constexpr int32_t kKeysEnd = 256;
constexpr int32_t kButtonsEnd = 3;
// The largest cursor coordinate, mouse movement or wheel step a played frame
// may hold: screen rectangles are 16-bit, and the GUI takes differences of
// positions in int. A larger value comes from a damaged file.
constexpr int32_t kMaxPlayedValue = 32767;

}  // namespace

// Maps each of the 128 device codes to a key slot, which is the code's own number except for the
// listed codes, all of which go to slot kSlotNone. typePlayedKeys skips any code whose slot is not
// its own number, so the listed codes never type text.
const std::array<int32_t, 128> TranslatedDIKCodes = [] {
    std::array<int32_t, 128> slots{};
    for (int i = 0; i < 128; ++i) slots[i] = i;
    const int none[] = {10, 52, 54, 58, 61, 63, 64,  65,  66,  67,  68,  70,  71,  72,  73,  74,  77, 79,
                        80, 81, 90, 93, 94, 95, 102, 104, 105, 106, 107, 108, 110, 112, 113, 114, 127};
    for (int code : none) slots[code] = kSlotNone;
    return slots;
}();

aInputServer::aInputServer() {
    inputTimer.start();
    // The instance is registered before the cursor calls because pushCursor does nothing for an
    // input server that is not the registered one.
    s_instance = this;
    createMouseDevice(true, true);
    loadMouseCursor(nullptr, 0, 0);
}

aInputServer::~aInputServer() {
    // Unregistering first makes the pushCursor below clear the graph server's cursor instead of
    // leaving one that points into this object's animation.
    if (s_instance == this) s_instance = nullptr;
    lastGfxCursor = nullptr;
    cursorAnim.reset();
    pushCursor();
    if (recordMode == kRecording) {
        if (!recordPath.empty()) {
            saveRecording(recordPath);
        } else {
            // Without a path, the log goes to a numbered file named after "error" in the home
            // directory.
            a_log("~aInputServer. Input log not saved. A error occured???");
            debugSave("error");
        }
    }
}

void aInputServer::setKeyState(int32_t& state, bool down) {
    // A key held down for four frames and then let go reads as pressed now, held, held, held, then
    // released now, then up.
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
    pushCursor();
}

void aInputServer::showMouseCursor() {
    cursorShown = true;
    pushCursor();
}

void aInputServer::hideMouseCursor() {
    cursorShown = false;
    pushCursor();
}

void aInputServer::setSystemCursor(int id) {
    cursorAnim.reset();
    lastGfxCursor = nullptr;
    systemCursor = id;
    MacSetThemeCursor(id);
    pushCursor();
}

void aInputServer::loadMouseCursor(aAnim* anim, short x, short y) {
    if (anim == nullptr) {
        cursorAnim.reset();
        lastGfxCursor = nullptr;
    } else if (anim != lastGfxCursor) {
        if (cursorAnim == nullptr)
            cursorAnim = std::make_unique<aAnim>(*anim);
        else
            *cursorAnim = *anim;
        cursorAnim->play();
        lastGfxCursor = anim;
    }
    hotspotX = static_cast<uint16_t>(x);
    hotspotY = static_cast<uint16_t>(y);
    pushCursor();
}

void aInputServer::pushCursor() {
    aGraphServer* graph = aGraphServer::GetInstance();
    if (graph == nullptr) return;
    // A graph server may still hold the cursor of an input server that is gone.
    if (s_instance != this) {
        if (s_instance == nullptr) graph->setGameCursor(nullptr, 0, 0);
        return;
    }
    // Played-back input knows nothing of the window system's pointer.
    const bool away = recordMode != kPlaying && !MacIsMouseInWindow();
    // The image is placed at the position minus the hotspot, so a cursor at 100, 50 with hotspot
    // 4, 4 is drawn at 96, 46.
    graph->setGameCursor(cursorShown && !away ? cursorAnim.get() : nullptr, cursorX - hotspotX, cursorY - hotspotY);
}

bool aInputServer::windowPicture(WindowRef& window, int& logicalWidth, int& logicalHeight, MacPictureRect& picture) {
    aGraphServer* graph = aGraphServer::GetInstance();
    window = graph != nullptr ? graph->getWindow() : nullptr;
    // The result is false without a graph server or a window, or when the content rectangle is
    // empty, and the outputs are then not all set.
    if (window == nullptr) return false;
    int wx = 0, wy = 0, ww = 0, wh = 0;
    MacGetWindowContentRect(window, wx, wy, ww, wh);
    if (ww <= 0 || wh <= 0) return false;
    logicalWidth = graph->getScreenWidth();
    logicalHeight = graph->getScreenHeight();
    picture = MacFitPicture(ww, wh, logicalWidth, logicalHeight);
    return true;
}

void aInputServer::setMouseCursorPos(int x, int y) {
    cursorX = x;
    cursorY = y;
    pushCursor();
    WindowRef window = nullptr;
    int sw = 0, sh = 0;
    MacPictureRect picture;
    if (!windowPicture(window, sw, sh, picture)) return;
    int px = 0, py = 0;
    // The logical position goes through the same picture rectangle as readCursor, in the other
    // direction, so the system pointer lands where the cursor is drawn.
    MacLogicalToWindow(picture, sw, sh, x, y, px, py);
    MacMoveMouse(window, px, py);
}

void aInputServer::addTypedCharacter(wchar_t c) {
    pendingText.push_back(c);
    windowText = true;
}

void aInputServer::readEvents() {
    // The window system's text belongs to this frame only when the keys
    // are read from it too.
    typedText.clear();
    // While playing or inactive, text typed into the window is thrown away.
    if (recordMode != kPlaying && active) typedText.swap(pendingText);
    pendingText.clear();

    if (recordMode == kPlaying) {
        if (holdingPlayback) {
            // No recorded frame is used: the last one's keys and buttons
            // are applied again (held, not pressed now) and the mouse stands.
            mouseDx = mouseDy = wheel = 0;
        } else if (!readPlaybackFrame()) {
            // When the log runs out or fails a check, playback stops and this frame returns
            // without new key states.
            endPlayback();
            inputTimer.start();
            return;
        }
        for (int slot = 0; slot < 256; ++slot) setKeyState(keyState[slot], rawKeys[slot] != 0);
        for (int b = 0; b < 3; ++b) setKeyState(buttonState[b], rawButtons[b] != 0);
        typePlayedKeys();
        // This also moves the real pointer to the played position.
        setMouseCursorPos(cursorX, cursorY);
        inputTimer.start();
        return;
    }

    // While inactive, neither the raw values nor the states change; only the cursor is read.
    if (active) {
        // Presses and releases that came between two frames are handed out
        // one frame after another rather than lost.
        unsigned char map[16];
        unsigned buttons = 0;
        MacTakeInputFrame(map, buttons);
        readKeyboard(map);
        readMouse(buttons);
    }
    readCursor();
    // A frame read outside recording is left out of the log.
    if (recordMode == kRecording && !holdingPlayback) recordFrame();
    pushCursor();
    inputTimer.start();
}

void aInputServer::readEventsOutsideRecording() {
    // For this one call, the flag holds a played frame instead of consuming it and keeps the frame
    // out of a recording.
    holdingPlayback = true;
    readEvents();
    holdingPlayback = false;
}

void aInputServer::readKeyboard(const unsigned char map[16]) {
    for (int code = 0; code < 128; ++code)
        rawKeys[TranslatedDIKCodes[code]] = (map[code / 8] >> (code % 8)) & 1 ? 0x80 : 0;
    for (int slot = 0; slot < 256; ++slot) setKeyState(keyState[slot], rawKeys[slot] != 0);
}

void aInputServer::typePlayedKeys() {
    // Control and Command make the keys shortcuts, which type nothing, as
    // the window system's text input has it.
    if (isKeyPressed(KeyCode::Control, KeyCode::RightControl) || isKeyPressed(KeyCode::Command))
        return;
    const bool shift = isKeyPressed(KeyCode::Shift, KeyCode::RightShift);
    const bool capsLock = isKeyPressed(KeyCode::CapsLock);
    for (int code = 0; code < 128; ++code) {
        // Only keys whose slot is their own code and that went down this frame type a character,
        // so a held key does not repeat.
        if (TranslatedDIKCodes[code] != code || !isKeyDownNow(code)) continue;
        wchar_t c = KeyCharacter(code, shift);
        // Control characters are keys, not text.
        if (c < 0x20 || c == 0x7F) continue;
        // Caps Lock swaps the case that KeyCharacter gave, so a letter typed with Shift as well
        // comes out small.
        if (capsLock) {
            if (c >= L'a' && c <= L'z')
                c = c - L'a' + L'A';
            else if (c >= L'A' && c <= L'Z')
                c = c - L'A' + L'a';
        }
        typedText.push_back(c);
    }
}

void aInputServer::readMouse(unsigned pressed) {
    const bool control = rawKeys[KeyCode::Control] != 0 || rawKeys[KeyCode::RightControl] != 0;
    // The platform layer receives the Control state along with the pressed buttons, and bits 0, 1
    // and 2 of its result become buttons 0 to 2.
    const unsigned buttons = MacApplyControlClick(pressed, control);
    rawButtons[0] = (buttons & 1) ? 0x80 : 0;
    rawButtons[1] = (buttons & 2) ? 0x80 : 0;
    rawButtons[2] = (buttons & 4) ? 0x80 : 0;

    int mx = 0, my = 0;
    MacGetWindowMouse(mx, my);
    // The first read gives no movement because there is no earlier position to subtract.
    mouseDx = haveMouse ? mx - lastMouseX : 0;
    mouseDy = haveMouse ? my - lastMouseY : 0;
    lastMouseX = mx;
    lastMouseY = my;
    haveMouse = true;
    // One wheel notch is 120, as the Win32 wheel counts.
    wheel = MacTakeWheelDelta();
    for (int b = 0; b < 3; ++b) setKeyState(buttonState[b], rawButtons[b] != 0);
}

void aInputServer::readCursor() {
    // The one place where the window's mouse becomes a logical position,
    // through the same picture rectangle that the device draws into.
    int mx = 0, my = 0;
    MacGetWindowMouse(mx, my);
    WindowRef window = nullptr;
    int sw = 0, sh = 0;
    MacPictureRect picture;
    if (!windowPicture(window, sw, sh, picture)) {
        // Without a picture rectangle, the window's coordinates are used unchanged.
        cursorX = mx;
        cursorY = my;
        return;
    }
    MacWindowToLogical(picture, sw, sh, mx, my, cursorX, cursorY);
}

void aInputServer::put32(int32_t value) {
    const uint32_t v = static_cast<uint32_t>(value);
    // Values are written little-endian, so 256 is stored as 00 01 00 00.
    for (int i = 0; i < 4; ++i) log.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

void aInputServer::put8(uint8_t value) { log.push_back(value); }

bool aInputServer::get32(int32_t& value) {
    // readPos never passes the log's size, so this subtraction cannot wrap.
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

// A frame lists the changed key slots, each as an int32 slot and a byte, then 256; the changed
// buttons follow the same way, then 3; then mouse dx, dy, wheel, cursor x and y as int32. A frame
// with no changes is 4 + 4 + 20 = 28 bytes.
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
        // Values land on the raw arrays, which keep any keys not listed from earlier frames, and a
        // frame that fails partway leaves whatever it had set.
        rawKeys[index] = value;
    }
    for (;;) {
        if (!get32(index)) return false;
        if (index == kButtonsEnd) break;
        if (index < 0 || index > 2 || !get8(value)) return false;
        rawButtons[index] = value;
    }
    int32_t dx = 0, dy = 0, steps = 0, x = 0, y = 0;
    if (!get32(dx) || !get32(dy) || !get32(steps) || !get32(x) || !get32(y)) return false;
    // The bounds are checked only after all five values are read, so a refused frame applies none
    // of them.
    for (const int32_t v : {dx, dy, steps, x, y}) {
        if (v < -kMaxPlayedValue || v > kMaxPlayedValue) {
            a_log(
                "aInputServer. Played input refused at byte %zu: mouse (%d, %d), movement (%d, %d) or wheel %d "
                "out of range",
                readPos, static_cast<int>(x), static_cast<int>(y), static_cast<int>(dx), static_cast<int>(dy),
                static_cast<int>(steps));
            return false;
        }
    }
    mouseDx = dx;
    mouseDy = dy;
    wheel = steps;
    cursorX = x;
    cursorY = y;
    return true;
}

void aInputServer::endPlayback() {
    recordMode = kOff;
    // Raw input is cleared so that no played key or button stays down.
    for (uint8_t& k : rawKeys) k = 0;
    for (uint8_t& b : rawButtons) b = 0;
    mouseDx = mouseDy = wheel = 0;
    // The callback runs after the state is cleared, so it already sees playback over.
    if (playbackEnd != nullptr) playbackEnd();
}

void aInputServer::startRecordingTo(const std::string& path) {
    recordPath = path;
    startRecording();
}

void aInputServer::startRecording() {
    log.clear();
    log.reserve(4096);
    readPos = 0;
    // Deltas are counted from zero, the same baseline that startPlayback gives the raw arrays.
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
    // Recording stops whether or not the write succeeded.
    recordMode = kOff;
    return ok;
}

void aInputServer::debugSave(const char* name) {
    if (recordMode != kRecording) return;
    const std::string home = aFileServer::getHomeDir();
    // Tries name + 000.input through name + 999.input in the home directory and saves to the first
    // one that does not exist; if all are taken, recording stops and nothing is saved. A null name
    // gives no prefix.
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
