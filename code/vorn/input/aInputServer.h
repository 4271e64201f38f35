#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/MacInput.h"  // macIsKeyDown: a key read directly, outside the frame states
#include "platform/MacPictureRect.h"
#include "platform/MacWindow.h"
#include "vorn/kernel/aTime.h"

class aAnim;

// Key and button states.
enum KEY_STATE : int32_t {
    KEY_UP = 0,
    KEY_RELEASED_NOW = 1,
    KEY_PRESSED_NOW = 2,
    KEY_HELD = 3,
};

// Key code (0-127) to key slot: every code is its own slot except the keys
// without a Win32 counterpart, which all share slot 254.
extern const std::array<int32_t, 128> TranslatedDIKCodes;

// Turns the keyboard and mouse into per-frame states: pressed and released
// edges for 256 key slots and three buttons, the cursor in logical screen
// coordinates, and the recording and playback of all of it. There is one;
// it registers itself here (GetInstance). It keeps the game-drawn cursor
// and hands it, with its place, to the graph server each frame.
class aInputServer {
public:
    enum RecordMode : int32_t { kOff = 0, kRecording = 1, kPlaying = 2 };

    aInputServer();
    ~aInputServer();

    aInputServer(const aInputServer&) = delete;
    aInputServer& operator=(const aInputServer&) = delete;

    // The input server in use, or null.
    static aInputServer* GetInstance() { return s_instance; }

    // While inactive the keyboard and mouse are not read (the application
    // says when it gains or loses the focus).
    void setActive(bool on) { active = on; }
    bool isActive() const { return active; }

    // Reads this frame's input; the frame loop calls it once per frame.
    void readEvents();
    // Stands in for readEvents in a frame that a recording leaves out (the
    // frames of a loading screen, whose number changes with the data): a
    // playing recording reads no frame and repeats the last one's keys and
    // buttons, held but not newly pressed; a recording being made reads the
    // live input but does not write the frame. Without either it is
    // readEvents.
    void readEventsOutsideRecording();

    // Keeps a character that the window system's text input typed (the
    // application hands over its character messages); it belongs to the
    // next frame that readEvents reads.
    void addTypedCharacter(wchar_t c);
    // The characters typed for this frame, in order; empty in most frames.
    // While a recording plays, they come from the played key presses on
    // the US layout, since recordings keep only key states.
    const std::wstring& getTypedText() const { return typedText; }
    // Whether typed characters arrive as text: while a recording plays,
    // and once the window system has typed a character. Until then the
    // keys alone say what is typed.
    bool isTextTyped() const { return recordMode == kPlaying || windowText; }

    bool isKeyDownNow(int k) const { return state(k) == KEY_PRESSED_NOW; }
    bool isKeyDownNow(int a, int b) const { return isKeyDownNow(a) || isKeyDownNow(b); }
    bool isKeyDownNow() const;
    bool isKeyUpNow(int k) const { return state(k) == KEY_RELEASED_NOW; }
    bool isKeyPressed(int k) const { return state(k) >= KEY_PRESSED_NOW; }
    bool isKeyPressed(int a, int b) const { return isKeyPressed(a) || isKeyPressed(b); }
    int32_t getKeyState(int k) const { return state(k); }

    bool isMouseButtonDownNow(int b) const { return button(b) == KEY_PRESSED_NOW; }
    bool isMouseButtonUpNow(int b) const { return button(b) == KEY_RELEASED_NOW; }
    bool isMouseButtonPressed(int b) const { return button(b) >= KEY_PRESSED_NOW; }
    bool isMouseButtonDownNow() const;
    int32_t getMouseButtonState(int b) const { return button(b); }

    void getMouseCursorPos(int& x, int& y) const {
        x = cursorX;
        y = cursorY;
    }
    void setMouseCursorPos(int x, int y);
    int getMouseDx() const { return mouseDx; }
    int getMouseDy() const { return mouseDy; }
    float getMouseWheelDelta() const { return static_cast<float>(wheel) / 120.0f; }

    bool isCursorShowed() const { return cursorShown; }
    void showMouseCursor();
    void hideMouseCursor();
    void createMouseDevice(bool show, bool reset);
    // Drops the game-drawn cursor and shows the platform's theme cursor `id`.
    void setSystemCursor(int id);
    // Makes the game-drawn cursor a playing copy of `anim` with the given
    // hotspot; the same animation again only moves the hotspot; null
    // removes the game-drawn cursor.
    void loadMouseCursor(aAnim* anim, short hotspotX, short hotspotY);
    uint16_t getHotspotX() const { return hotspotX; }
    uint16_t getHotspotY() const { return hotspotY; }
    // The playing copy of the game-drawn cursor, or null.
    aAnim* getCursorAnim() const { return cursorAnim.get(); }
    // The theme cursor last chosen with setSystemCursor.
    int getSystemCursor() const { return systemCursor; }

    // Recording and playback of the raw input, frame by frame.
    int32_t getRecordMode() const { return recordMode; }
    void startRecording();
    // Starts recording; the recording is written to `path` when the input
    // server goes.
    void startRecordingTo(const std::string& path);
    // Plays `data` back from the next frame on.
    void startPlayback(std::vector<uint8_t> data);
    bool startPlaybackFromFile(const std::string& name);
    // Called when a playback has used up its data.
    void setPlaybackEnd(void (*callback)()) { playbackEnd = callback; }
    const std::vector<uint8_t>& getRecording() const { return log; }
    // Writes the recording to `name` and stops recording; false when it
    // could not be written.
    bool saveRecording(const std::string& name);
    // Writes the recording to the first free "<home><name>NNN.input".
    void debugSave(const char* name);

private:
    int32_t state(int k) const { return k >= 0 && k < 256 ? keyState[k] : KEY_UP; }
    int32_t button(int b) const { return b >= 0 && b < 3 ? buttonState[b] : KEY_UP; }
    static void setKeyState(int32_t& state, bool down);

    void readKeyboard(const unsigned char keyMap[16]);
    void readMouse(unsigned buttons);
    // The played key presses of this frame as text on the US layout.
    void typePlayedKeys();
    void readCursor();
    bool readPlaybackFrame();
    void recordFrame();
    void put32(int32_t value);
    void put8(uint8_t value);
    bool get32(int32_t& value);
    bool get8(uint8_t& value);
    void endPlayback();
    // Hands the game-drawn cursor and its place to the graph server.
    void pushCursor();
    // The game window and where the logical picture lies in it; false
    // without a graph server or window.
    static bool windowPicture(WindowRef& window, int& logicalWidth, int& logicalHeight, MacPictureRect& picture);

    static inline aInputServer* s_instance = nullptr;
    bool active = true;
    std::unique_ptr<aAnim> cursorAnim;
    // The animation last given to loadMouseCursor: giving it again keeps the
    // running copy instead of restarting it.
    aAnim* lastGfxCursor = nullptr;
    int systemCursor = 0;

    int32_t keyState[256] = {};
    std::wstring pendingText;
    std::wstring typedText;
    bool windowText = false;
    int32_t buttonState[3] = {};
    uint8_t rawKeys[256] = {};
    uint8_t prevRawKeys[256] = {};
    int32_t mouseDx = 0;
    int32_t mouseDy = 0;
    int32_t wheel = 0;
    uint8_t rawButtons[3] = {};
    uint8_t prevRawButtons[3] = {};
    int lastMouseX = 0;
    int lastMouseY = 0;
    bool haveMouse = false;
    bool cursorShown = true;
    uint16_t hotspotX = 0;
    uint16_t hotspotY = 0;
    int32_t recordMode = kOff;
    // Set while readEventsOutsideRecording reads a frame.
    bool holdingPlayback = false;
    std::vector<uint8_t> log;
    size_t readPos = 0;
    std::string recordPath;
    int32_t cursorX = 0;
    int32_t cursorY = 0;
    void (*playbackEnd)() = nullptr;
    aTime inputTimer{false};
};
