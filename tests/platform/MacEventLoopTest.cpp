/*
 * Tests that MacDispatchEvent turns SDL events into Windows-style messages and hands them to a
 * window's procedure. The fixture creates one 64 x 48 window whose procedure, recordingProc,
 * appends every message except WM_CREATE to g_messages and answers 7. Helper methods build SDL
 * events addressed to that window's id and dispatch them, and each test compares the recorded list
 * with the messages it expects. Input state and SDL's modifier state are reset in both SetUp and
 * TearDown, so keys held in one test do not carry into the next.
 */
#include "platform/MacEventLoop.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "platform/KeyTable.h"
#include "platform/MacInput.h"
#include "platform/MacUtils.h"
#include "platform/MacWindowRecord.h"
#include "platform/WinMessages.h"

namespace {

// One recorded message. withWindow tells apart messages sent to the window from those sent with no
// window, such as key and WM_ACTIVATEAPP messages.
struct Message {
    bool withWindow;
    unsigned message;
    unsigned wParam;
    long lParam;
    bool operator==(const Message&) const = default;
};

// Filled by recordingProc and cleared by each test after setup, so only the test's own messages
// are compared.
std::vector<Message> g_messages;

// Answers 7 so that a test can check that the dispatcher returns the procedure's answer. WM_CREATE
// is left out, so creating a window adds nothing to the list.
long recordingProc(WindowRef window, unsigned message, unsigned wParam, long lParam) {
    if (message != WM_CREATE) g_messages.push_back({window != nullptr, message, wParam, lParam});
    return 7;
}

// Lets gtest print Message values when a comparison fails.
std::ostream& operator<<(std::ostream& os, const Message& m) {
    return os << "{" << (m.withWindow ? "window" : "null") << ", " << m.message << ", " << m.wParam << ", " << m.lParam
              << "}";
}

class MessageTranslation : public ::testing::Test {
protected:
    void SetUp() override {
        // Window creation must report 1; the SDL window id taken next addresses every event the
        // helpers build.
        ASSERT_EQ(MacCreateWindow(0, 0, 64, 48, "test", recordingProc, nullptr, &window), 1);
        id = SDL_GetWindowID(window->sdl);
        MacResetInput();
        SDL_SetModState(KMOD_NONE);
        g_messages.clear();
    }
    void TearDown() override {
        MacDisposeWindow(window);
        SDL_SetModState(KMOD_NONE);
        MacResetInput();
        MacShutdownPlatform();
    }

    // Only the button fields are set; clicks of 2 is what turns a left press into
    // WM_LBUTTONDBLCLK.
    long mouseButton(Uint32 type, Uint8 button, Uint8 clicks, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.windowID = id;
        e.button.button = button;
        e.button.clicks = clicks;
        e.button.x = x;
        e.button.y = y;
        return MacDispatchEvent(&e);
    }
    // A nonzero repeat marks an auto-repeated key press.
    long key(Uint32 type, SDL_Scancode scancode, Uint16 mod = KMOD_NONE, Uint8 repeat = 0) {
        SDL_Event e{};
        e.type = type;
        e.key.windowID = id;
        e.key.repeat = repeat;
        e.key.keysym.scancode = scancode;
        e.key.keysym.mod = mod;
        return MacDispatchEvent(&e);
    }
    long windowEvent(Uint8 kind, int data1 = 0, int data2 = 0) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = id;
        e.window.event = kind;
        e.window.data1 = data1;
        e.window.data2 = data2;
        return MacDispatchEvent(&e);
    }

    WindowRef window = nullptr;
    Uint32 id = 0;
};

// Packs a point as lParam does, x in the low 16 bits and y in the high 16: xy(10, 20) is 10 + 20 *
// 65536 = 1310730.
long xy(int x, int y) { return static_cast<long>(static_cast<unsigned>(x) | (static_cast<unsigned>(y) << 16)); }

// Button-up messages carry 0 in wParam, and the middle button is expected as a right press. The
// modifier state set through SDL is read at dispatch: Control turns a left press into a right one
// with MK_CONTROL, while Shift leaves it left with MK_SHIFT.
TEST_F(MessageTranslation, MouseButtons) {
    EXPECT_EQ(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1, 0, 0), 7);
    mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 1, 0, 0);
    mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 2, 10, 20);
    mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 1, 3, 4);
    mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 1, 3, 4);
    mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 1, 3, 4);
    SDL_SetModState(KMOD_LCTRL);
    mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1, 5, 6);
    SDL_SetModState(KMOD_LSHIFT);
    mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1, 5, 6);

    const std::vector<Message> expected = {
        {true, WM_LBUTTONDOWN, MK_LBUTTON, xy(0, 0)},
        {true, WM_LBUTTONUP, 0, xy(0, 0)},
        {true, WM_LBUTTONDBLCLK, MK_LBUTTON, xy(10, 20)},
        {true, WM_RBUTTONDOWN, MK_RBUTTON, xy(3, 4)},
        {true, WM_RBUTTONUP, 0, xy(3, 4)},
        {true, WM_RBUTTONDOWN, MK_RBUTTON, xy(3, 4)},
        // Control with the primary button is a right click.
        {true, WM_RBUTTONDOWN, MK_RBUTTON | MK_CONTROL, xy(5, 6)},
        {true, WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, xy(5, 6)},
    };
    EXPECT_EQ(g_messages, expected);
}

// The wheel message takes its position from the last motion, 30,40, and carries -120 per step down
// in the high word of wParam. MacTakeWheelDelta hands over the stored delta once, then 0.
TEST_F(MessageTranslation, MouseMotionAndWheel) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = id;
    e.motion.x = 30;
    e.motion.y = 40;
    MacDispatchEvent(&e);
    e = SDL_Event{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.windowID = id;
    e.wheel.y = -1;
    MacDispatchEvent(&e);

    ASSERT_EQ(g_messages.size(), 2u);
    EXPECT_EQ(g_messages[0], (Message{true, WM_MOUSEMOVE, 0, xy(30, 40)}));
    EXPECT_EQ(g_messages[1].message, static_cast<unsigned>(WM_MOUSEWHEEL));
    EXPECT_EQ(static_cast<int16_t>(g_messages[1].wParam >> 16), -120);
    EXPECT_EQ(g_messages[1].lParam, xy(30, 40));
    EXPECT_EQ(MacTakeWheelDelta(), -120);
    EXPECT_EQ(MacTakeWheelDelta(), 0);
}

// Key messages carry key codes only; Shift+A gives 'A' and no WM_CHAR. Left Alt is held as
// KeyCode::Command and sent as VK_MENU, and the left arrow as 0x25.
TEST_F(MessageTranslation, Keys) {
    key(SDL_KEYDOWN, SDL_SCANCODE_A);
    EXPECT_TRUE(macIsKeyDown(KeyCode::A));
    key(SDL_KEYDOWN, SDL_SCANCODE_A, KMOD_NONE, 1);  // auto-repeat sends nothing
    key(SDL_KEYUP, SDL_SCANCODE_A);
    EXPECT_FALSE(macIsKeyDown(KeyCode::A));
    key(SDL_KEYDOWN, SDL_SCANCODE_A, KMOD_LSHIFT);
    key(SDL_KEYDOWN, SDL_SCANCODE_RETURN);
    // Command pressed and released alone goes through the modifier path.
    key(SDL_KEYDOWN, SDL_SCANCODE_LALT);
    EXPECT_TRUE(macIsKeyDown(KeyCode::Command));
    key(SDL_KEYUP, SDL_SCANCODE_LALT);
    key(SDL_KEYDOWN, SDL_SCANCODE_LSHIFT);
    key(SDL_KEYDOWN, SDL_SCANCODE_LCTRL);
    key(SDL_KEYDOWN, SDL_SCANCODE_LEFT);

    // Printable characters come from text input events, not from the keys;
    // Return still types its control character.
    const std::vector<Message> expected = {
        {false, WM_KEYDOWN, 'A', 0},   {false, WM_KEYUP, 'A', 0},        {false, WM_KEYDOWN, 'A', 0},
        {false, WM_KEYDOWN, 0x0D, 0},  {false, WM_CHAR, '\r', 0},        {false, WM_KEYDOWN, VK_MENU, 0},
        {false, WM_KEYUP, VK_MENU, 0}, {false, WM_KEYDOWN, VK_SHIFT, 0}, {false, WM_KEYDOWN, VK_CONTROL, 0},
        {false, WM_KEYDOWN, 0x25, 0},
    };
    EXPECT_EQ(g_messages, expected);
}

// Caps Lock counts as down while SDL reports KMOD_CAPS, even after its key is released, and goes
// up when a press arrives without it. Letters still give their upper-case key code.
TEST_F(MessageTranslation, CapsLockReportsTheLockState) {
    key(SDL_KEYDOWN, SDL_SCANCODE_CAPSLOCK, KMOD_CAPS);
    key(SDL_KEYUP, SDL_SCANCODE_CAPSLOCK, KMOD_CAPS);
    EXPECT_TRUE(macIsKeyDown(KeyCode::CapsLock));
    key(SDL_KEYDOWN, SDL_SCANCODE_B, KMOD_CAPS);
    EXPECT_EQ(g_messages.back(), (Message{false, WM_KEYDOWN, 'B', 0}));
    key(SDL_KEYDOWN, SDL_SCANCODE_CAPSLOCK, KMOD_NONE);
    EXPECT_FALSE(macIsKeyDown(KeyCode::CapsLock));
}

// What the window system's text input types arrives as character messages,
// one per character, whatever key typed it: a key keeps its own code for
// shortcuts (Q on a Russian layout types "й").
TEST_F(MessageTranslation, TextInputTypesCharacters) {
    const auto text = [this](const char* utf8) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        e.text.windowID = id;
        // SDL_strlcpy cuts the text to the event's buffer and terminates it.
        SDL_strlcpy(e.text.text, utf8, sizeof e.text.text);
        return MacDispatchEvent(&e);
    };
    const struct {
        const char* utf8;
        std::vector<unsigned> characters;
    } cases[] = {
        {"a", {'a'}},
        {"Zo\xC3\xAB", {'Z', 'o', 0xEB}},                     // Zoë
        {"\xD0\x96\xD1\x83\xD0\xBA", {0x416, 0x443, 0x43A}},  // Жук
        {"\xE2\x82\xAC\xF0\x9F\x99\x82", {0x20AC, 0x1F642}},  // a euro sign and an emoji
        // Bytes that are not UTF-8 become U+FFFD, one each, and the rest goes on.
        {"\xFFx\xC3", {0xFFFD, 'x', 0xFFFD}},
        {"\xE2\x82x", {0xFFFD, 'x'}},
        {"\xC0\xAF", {0xFFFD, 0xFFFD}},  // an overlong "/"
    };
    // Each case starts from an empty list, so the comparison covers only the characters of that
    // one text event.
    for (const auto& c : cases) {
        g_messages.clear();
        EXPECT_EQ(text(c.utf8), 7);
        std::vector<Message> expected;
        for (unsigned ch : c.characters) expected.push_back({false, WM_CHAR, ch, 0});
        EXPECT_EQ(g_messages, expected) << c.utf8;
    }

    g_messages.clear();
    // Q pressed while the layout types the Cyrillic letter: the key messages keep 'Q' and only
    // WM_CHAR carries 0x439.
    key(SDL_KEYDOWN, SDL_SCANCODE_Q);
    text("\xD0\xB9");
    key(SDL_KEYUP, SDL_SCANCODE_Q);
    const std::vector<Message> expected = {
        {false, WM_KEYDOWN, 'Q', 0},
        {false, WM_CHAR, 0x439, 0},
        {false, WM_KEYUP, 'Q', 0},
    };
    EXPECT_EQ(g_messages, expected);
}

// Gaining or losing focus sends WM_ACTIVATE to the window and WM_ACTIVATEAPP with no window; moves
// and resizes pack their two numbers like xy. TAKE_FOCUS gives no message and returns
// kEventNotHandled.
TEST_F(MessageTranslation, WindowEvents) {
    windowEvent(SDL_WINDOWEVENT_EXPOSED);
    windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    windowEvent(SDL_WINDOWEVENT_MOVED, 100, 200);
    windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 640, 480);
    windowEvent(SDL_WINDOWEVENT_CLOSE);
    EXPECT_EQ(windowEvent(SDL_WINDOWEVENT_TAKE_FOCUS), kEventNotHandled);

    const std::vector<Message> expected = {
        {true, WM_PAINT, 0, 0},           {true, WM_ACTIVATE, 1, 0},     {false, WM_ACTIVATEAPP, 1, 0},
        {true, WM_ACTIVATE, 0, 0},        {false, WM_ACTIVATEAPP, 0, 0}, {true, WM_MOVE, 0, xy(100, 200)},
        {true, WM_SIZE, 0, xy(640, 480)}, {true, WM_CLOSE, 0, 0},
    };
    EXPECT_EQ(g_messages, expected);
}

// SDL_QUIT carries no window id yet still reaches the window as WM_CLOSE.
TEST_F(MessageTranslation, QuitIsTheCloseRequest) {
    SDL_Event e{};
    e.type = SDL_QUIT;
    MacDispatchEvent(&e);
    ASSERT_EQ(g_messages.size(), 1u);
    EXPECT_EQ(g_messages[0], (Message{true, WM_CLOSE, 0, 0}));

    g_messages.clear();
    // The posted request waits in SDL's queue until MacDispatchPendingEvents drains it; back() is
    // checked because other queued events may come first.
    MacPostCloseRequest();
    MacDispatchPendingEvents();
    ASSERT_FALSE(g_messages.empty());
    EXPECT_EQ(g_messages.back(), (Message{true, WM_CLOSE, 0, 0}));
}

TEST_F(MessageTranslation, DisposingSendsDestroy) {
    WindowRef second = nullptr;
    ASSERT_EQ(MacCreateWindow(0, 0, 16, 16, "second", recordingProc, nullptr, &second), 1);
    g_messages.clear();
    // Disposing a window that has received nothing else must send exactly one message, WM_DESTROY.
    MacDisposeWindow(second);
    ASSERT_EQ(g_messages.size(), 1u);
    EXPECT_EQ(g_messages[0].message, static_cast<unsigned>(WM_DESTROY));
}

// DefWindowProc answers 0 even with no window.
TEST(PlatformUtilities, DefaultWindowProcedureAnswersZero) { EXPECT_EQ(DefWindowProc(nullptr, WM_PAINT, 1, 2), 0); }

}  // namespace
