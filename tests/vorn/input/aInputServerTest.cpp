/*
 * Exercises aInputServer against the simulated platform input of MacInput: per-frame key and
 * button states, mouse movement and wheel, typed text, cursor visibility, and recording and
 * playback, from memory or from a file. Each test sets platform state with the Mac* calls and then
 * calls readEvents, which turns what changed since the last read into the states of one frame. The
 * fixture resets platform input around each test and holds a QuietApp, which a new input server
 * registers with. Recordings taken with startRecording and getRecording are played by a fresh
 * server after another reset and must reproduce the captured states.
 */
#include "vorn/input/aInputServer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "platform/MacInput.h"
#include "support/QuietApp.h"
#include "support/TestSupport.h"
#include "platform/WinMessages.h"
#include "vorn/app/aApplication.h"
#include "vorn/kernel/aKeyCodes.h"

namespace {

using QuietApp = vorn_test::QuietApp;

class InputServer : public ::testing::Test {
protected:
    // Resetting on both sides keeps keys and buttons set by one test from reaching another.
    void SetUp() override { MacResetInput(); }
    void TearDown() override { MacResetInput(); }

    QuietApp app;
};

TEST_F(InputServer, KeyStatesFollowPressHoldAndRelease) {
    aInputServer input;
    EXPECT_EQ(app.getInputServer(), &input);

    // Down for three frames, then up for two; then released and pressed
    // again in successive frames.
    const struct {
        bool down;
        int32_t state;
    } frames[] = {{true, 2}, {true, 3}, {true, 3}, {false, 1}, {false, 0}, {true, 2}, {true, 3}, {false, 1}, {true, 2}};
    // States: 0 is up, 2 is pressed this frame, 3 is held and 1 is released this frame. A press in
    // the frame right after a release goes straight to 2, as the last two entries show.
    for (const auto& f : frames) {
        MacSetKeyDown(49, f.down);
        input.readEvents();
        EXPECT_EQ(input.getKeyState(49), f.state);
    }
    // After the loop, key 49 has just been pressed (state 2), so it is down now and pressed. The
    // next read makes it held (state 3), which counts as pressed but neither down now nor up now.
    EXPECT_TRUE(input.isKeyDownNow(49));
    EXPECT_TRUE(input.isKeyDownNow(12, 49));
    EXPECT_TRUE(input.isKeyDownNow());
    EXPECT_TRUE(input.isKeyPressed(49));
    input.readEvents();
    EXPECT_FALSE(input.isKeyDownNow());
    EXPECT_TRUE(input.isKeyPressed(0, 49));
    EXPECT_FALSE(input.isKeyUpNow(49));
    // Codes outside 0..255 read as up instead of failing.
    EXPECT_EQ(input.getKeyState(-1), 0);
    EXPECT_EQ(input.getKeyState(256), 0);
}

// Option and right Command have no key slot, so their codes stay at 0 even while held.
TEST_F(InputServer, KeysWithoutASlotLeaveTheirCodesUp) {
    aInputServer input;
    MacSetKeyDown(58, true);  // Option
    MacSetKeyDown(54, true);  // right Command
    input.readEvents();
    EXPECT_EQ(input.getKeyState(58), 0);
    EXPECT_EQ(input.getKeyState(54), 0);
}

// Holding Control (59) while the left button is down reports both button 0 and button 1 as down.
TEST_F(InputServer, ControlClickPressesBothButtons) {
    aInputServer input;
    MacSetKeyDown(59, true);
    MacSetMouseButtons(1);
    input.readEvents();
    EXPECT_TRUE(input.isMouseButtonDownNow(0));
    EXPECT_TRUE(input.isMouseButtonDownNow(1));
    EXPECT_FALSE(input.isMouseButtonPressed(2));

    // Releasing Control while the button is still down keeps button 0 held (state 3) and releases
    // only button 1.
    MacSetKeyDown(59, false);
    input.readEvents();
    EXPECT_EQ(input.getMouseButtonState(0), 3);
    EXPECT_TRUE(input.isMouseButtonUpNow(1));
    EXPECT_FALSE(input.isMouseButtonDownNow());
}

TEST_F(InputServer, MouseMovementAndWheel) {
    aInputServer input;
    MacSetWindowMouse(100, 50);
    input.readEvents();
    MacSetWindowMouse(110, 45);
    MacAddWheelDelta(120);
    input.readEvents();
    // Deltas are measured from the previous read: 110 - 100 = 10 and 45 - 50 = -5. A wheel delta
    // of 120 reads as 1.0.
    EXPECT_EQ(input.getMouseDx(), 10);
    EXPECT_EQ(input.getMouseDy(), -5);
    EXPECT_FLOAT_EQ(input.getMouseWheelDelta(), 1.0f);
    int x = 0, y = 0;
    input.getMouseCursorPos(x, y);
    EXPECT_EQ(x, 110);  // no window: window and screen coincide
    EXPECT_EQ(y, 45);

    // A read with no change brings movement and wheel back to 0.
    input.readEvents();
    EXPECT_EQ(input.getMouseDx(), 0);
    EXPECT_EQ(input.getMouseDy(), 0);
    EXPECT_FLOAT_EQ(input.getMouseWheelDelta(), 0.0f);
}

// WM_ACTIVATEAPP with 0 deactivates the application, and the key released meanwhile keeps its
// state 2 instead of moving on. After reactivation with 1, the next read sees the key up and
// reports it as released now, state 1.
TEST_F(InputServer, InactiveApplicationKeepsTheStates) {
    aInputServer input;
    MacSetKeyDown(0, true);
    input.readEvents();
    app.MsgProc(nullptr, 28 /* WM_ACTIVATEAPP */, 0, 0);
    MacSetKeyDown(0, false);
    input.readEvents();
    EXPECT_EQ(input.getKeyState(0), 2);
    app.MsgProc(nullptr, 28, 1, 0);
    input.readEvents();
    EXPECT_EQ(input.getKeyState(0), 1);
}

// The window system's characters, as the application hands them over,
// belong to the next frame read and to it alone; control characters are
// keys, not text; an inactive application types nothing.
TEST_F(InputServer, TypedTextBelongsToTheNextFrame) {
    aInputServer input;
    const auto typeText = [&](const std::wstring& typed) {
        for (wchar_t c : typed) app.MsgProc(nullptr, WM_CHAR, static_cast<unsigned>(c), 0);
    };
    EXPECT_FALSE(input.isTextTyped()) << "until text comes, the keys type";
    // Return, backspace, tab, escape and delete are dropped as text, and they do not turn
    // isTextTyped on.
    typeText(L"\r\b\t\x1B\x7F");
    input.readEvents();
    EXPECT_EQ(input.getTypedText(), L"");
    EXPECT_FALSE(input.isTextTyped());

    typeText(L"a\u0416");
    EXPECT_EQ(input.getTypedText(), L"") << "not before the frame is read";
    // The carriage return in the middle is dropped, and the rest joins the text that came before
    // the read, including a character outside the Basic Multilingual Plane.
    typeText(L"\rb\U0001F642");
    input.readEvents();
    EXPECT_EQ(input.getTypedText(), L"a\u0416b\U0001F642");
    EXPECT_TRUE(input.isTextTyped());
    input.readEvents();
    EXPECT_EQ(input.getTypedText(), L"");

    // While the application is inactive, characters are dropped rather than held for later.
    app.MsgProc(nullptr, WM_ACTIVATEAPP, 0, 0);
    typeText(L"x");
    input.readEvents();
    EXPECT_EQ(input.getTypedText(), L"");
    app.MsgProc(nullptr, WM_ACTIVATEAPP, 1, 0);
    input.readEvents();
    EXPECT_EQ(input.getTypedText(), L"") << "what came while inactive is not kept";
}

// Recordings hold key states: played back, the keys pressed in a frame type
// on the US layout, in key-code order, with Shift and Caps Lock; Control,
// Command and the keys of control characters type nothing; and the window
// system's own text does not mix in.
TEST_F(InputServer, PlayedKeyPressesTypeOnTheUSLayout) {
    using namespace KeyCode;
    const struct {
        const char* name;
        std::vector<std::vector<int>> frames;  // the keys held in each frame
        std::wstring typed;
    } cases[] = {
        {"letters", {{A}, {}, {B}, {B}, {}, {B}}, L"abb"},
        {"two keys in one frame", {{S, A}}, L"as"},
        {"shift", {{Shift}, {Shift, Num1}, {Shift, Num1, A}, {RightShift, Slash}}, L"!A?"},
        {"caps lock", {{CapsLock}, {CapsLock, A}, {CapsLock, Shift, B}, {CapsLock, Num2}}, L"Ab2"},
        {"space and punctuation", {{Space}, {Comma}, {Quote}, {Grave}}, L" ,'`"},
        {"control and command", {{Control}, {Control, A}, {}, {Command, C}, {}, {RightControl, V}, {V}}, L""},
        {"keys of control characters", {{Return}, {Tab}, {Escape}, {Delete}, {LeftArrow}, {F1}}, L""},
    };
    // Each case is recorded live with every code below 128 set to that frame's keys, then played
    // by a fresh server.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MacResetInput();
        std::vector<uint8_t> recording;
        {
            aInputServer input;
            input.startRecording();
            for (const std::vector<int>& keys : c.frames) {
                for (int code = 0; code < 128; ++code)
                    MacSetKeyDown(code, std::find(keys.begin(), keys.end(), code) != keys.end());
                input.readEvents();
                EXPECT_EQ(input.getTypedText(), L"") << "keys alone type no text live";
            }
            // One more read, with the last frame's keys still set, comes before the recording is
            // taken.
            input.readEvents();
            recording = input.getRecording();
        }
        MacResetInput();
        aInputServer player;
        player.startPlayback(recording);
        std::wstring typed;
        // The player is read until its recording runs out. A 'z' from the window system arrives
        // before each read and must never appear, because played text comes from the recorded keys
        // alone. For "shift": Shift alone types nothing, Shift+Num1 types "!", then only the newly
        // pressed A types, as "A", and RightShift+Slash types "?".
        while (player.getRecordMode() == aInputServer::kPlaying) {
            app.MsgProc(nullptr, WM_CHAR, 'z', 0);
            player.readEvents();
            // The read on which playback ends may report no text.
            EXPECT_TRUE(player.isTextTyped() || player.getRecordMode() != aInputServer::kPlaying);
            typed += player.getTypedText();
        }
        EXPECT_EQ(typed, c.typed);
    }
    MacResetInput();
}

// createMouseDevice(true, false) shows the cursor again after hideMouseCursor.
TEST_F(InputServer, CursorVisibility) {
    aInputServer input;
    EXPECT_TRUE(input.isCursorShowed());
    input.hideMouseCursor();
    EXPECT_FALSE(input.isCursorShowed());
    input.createMouseDevice(true, false);
    EXPECT_TRUE(input.isCursorShowed());
}

// Holds every state of a frame that playback must reproduce: 256 key states, 3 button states,
// movement and position.
struct FrameStates {
    std::vector<int32_t> keys;
    std::vector<int32_t> buttons;
    int dx, dy, x, y;
    bool operator==(const FrameStates&) const = default;
};

FrameStates capture(const aInputServer& input) {
    FrameStates s;
    for (int k = 0; k < 256; ++k) s.keys.push_back(input.getKeyState(k));
    for (int b = 0; b < 3; ++b) s.buttons.push_back(input.getMouseButtonState(b));
    s.dx = input.getMouseDx();
    s.dy = input.getMouseDy();
    input.getMouseCursorPos(s.x, s.y);
    return s;
}

// A global, so that the capture-less callbacks given to setPlaybackEnd can count their calls.
int g_playbackEnds = 0;

TEST_F(InputServer, PlaybackReproducesARecordingFrameByFrame) {
    std::vector<FrameStates> recorded;
    std::vector<uint8_t> recording;
    {
        aInputServer input;
        input.startRecording();
        for (int frame = 0; frame < 12; ++frame) {
            // Key 36 is down in frames 2-4, key 0 in frame 7 and the left button in frames 4-8,
            // and the mouse moves every frame. Each kind of state therefore changes within the 12
            // frames.
            MacSetKeyDown(36, frame >= 2 && frame < 5);
            MacSetKeyDown(0, frame == 7);
            MacSetMouseButtons(frame >= 4 && frame < 9 ? 1u : 0u);
            MacSetWindowMouse(10 * frame, 300 - frame);
            input.readEvents();
            recorded.push_back(capture(input));
        }
        recording = input.getRecording();
        EXPECT_TRUE(input.saveRecording(std::string(::testing::TempDir()) + "/frames.input"));
    }

    MacResetInput();
    MacSetWindowMouse(999, 999);  // the live mouse must not leak into the playback
    aInputServer player;
    g_playbackEnds = 0;
    player.setPlaybackEnd([] { ++g_playbackEnds; });
    ASSERT_TRUE(player.startPlaybackFromFile(std::string(::testing::TempDir()) + "/frames.input"));
    for (size_t frame = 0; frame < recorded.size(); ++frame) {
        player.readEvents();
        EXPECT_EQ(capture(player), recorded[frame]) << "frame " << frame;
    }
    EXPECT_EQ(g_playbackEnds, 0);
    // The end callback runs only on the read after the last recorded frame, exactly once, and it
    // leaves the mode at kOff.
    player.readEvents();
    EXPECT_EQ(g_playbackEnds, 1);
    EXPECT_EQ(player.getRecordMode(), aInputServer::kOff);
}

// Frames read outside the recording (a loading screen's, as many as the
// data asks for) are not written while recording and take no recorded
// frame while playing: the playback goes on where it stood, and in the
// frames between, what was held stays held without being pressed again.
TEST_F(InputServer, FramesOutsideTheRecordingAreNeitherWrittenNorPlayed) {
    std::vector<FrameStates> recorded;
    std::vector<uint8_t> recording;
    {
        aInputServer input;
        input.startRecording();
        // Frames 3-5 are read outside the recording, so only frames 0, 1, 2, 6, 7 and 8 are
        // recorded. Key 36 stays down through the gap, and the mouse moves 10 every frame, which
        // is the dx checked below.
        for (int frame = 0; frame < 9; ++frame) {
            MacSetKeyDown(36, frame >= 1 && frame < 7);
            MacSetMouseButtons(frame == 6 ? 1u : 0u);
            MacSetWindowMouse(10 * frame, 100 + frame);
            if (frame >= 3 && frame < 6) {
                input.readEventsOutsideRecording();
                EXPECT_EQ(input.getMouseDx(), 10) << "the live input is still read, frame " << frame;
                continue;
            }
            input.readEvents();
            recorded.push_back(capture(input));
        }
        recording = input.getRecording();
    }
    ASSERT_EQ(recorded.size(), 6u);

    MacResetInput();
    aInputServer player;
    player.startPlayback(recording);
    std::vector<FrameStates> played;
    for (size_t frame = 0; frame < recorded.size(); ++frame) {
        // Played frames 1 and 4 each come after two reads outside the recording.
        if (frame == 1 || frame == 4) {
            // Two frames outside the recording: the keys held stay held,
            // nothing is pressed or released now and the mouse stands.
            for (int outside = 0; outside < 2; ++outside) {
                player.readEventsOutsideRecording();
                const FrameStates held = capture(player);
                const FrameStates& last = recorded[frame - 1];
                // The expected state is the last recorded one moved on by a frame: pressed now
                // becomes held and released now becomes up, while any other state stays.
                for (int k = 0; k < 256; ++k)
                    EXPECT_EQ(held.keys[k], last.keys[k] == KEY_PRESSED_NOW  ? KEY_HELD
                                            : last.keys[k] == KEY_RELEASED_NOW ? KEY_UP
                                                                               : last.keys[k])
                        << "key " << k << " before frame " << frame;
                EXPECT_EQ(held.dx, 0);
                EXPECT_EQ(held.x, last.x);
                EXPECT_EQ(held.y, last.y);
            }
        }
        player.readEvents();
        played.push_back(capture(player));
    }
    EXPECT_EQ(played, recorded);
    EXPECT_EQ(player.getRecordMode(), aInputServer::kPlaying) << "the recording is not used up early";
}

// Presses and releases that come between two frames (a slow frame, a quick
// tap or typist) each reach the game once, one frame after another, in the
// order they came; a recording of those frames plays them back alike.
TEST_F(InputServer, ChangesBetweenTwoFramesArriveOneFrameAfterAnother) {
    enum Kind { kKey, kButton };
    struct Change {
        Kind kind;
        int index;
        bool down;
    };
    struct Case {
        const char* name;
        std::vector<Change> before;  // all of them before the first frame
        // Per frame: the state of key 0, key 11 (B) and button 0.
        std::vector<std::array<int32_t, 3>> frames;
    };
    // In every case, changes queue in order, and a frame takes them until one would change an
    // input already changed in that frame. "a tap and a click": frame 0 takes the key press; frame
    // 1 takes the key release and the button press; frame 2 takes the button release. "two keys
    // typed one after the other" likewise gives {2,0,0}, {1,2,0}, {0,1,0}.
    const Case cases[] = {
        {"a tap and a click",
         {{kKey, 0, true}, {kKey, 0, false}, {kButton, 0, true}, {kButton, 0, false}},
         {{2, 0, 0}, {1, 0, 2}, {0, 0, 1}, {0, 0, 0}}},
        {"a double tap",
         {{kKey, 0, true}, {kKey, 0, false}, {kKey, 0, true}, {kKey, 0, false}},
         {{2, 0, 0}, {1, 0, 0}, {2, 0, 0}, {1, 0, 0}, {0, 0, 0}}},
        {"two keys typed one after the other",
         {{kKey, 0, true}, {kKey, 0, false}, {kKey, 11, true}, {kKey, 11, false}},
         {{2, 0, 0}, {1, 2, 0}, {0, 1, 0}, {0, 0, 0}}},
        {"two keys held together", {{kKey, 0, true}, {kKey, 11, true}, {kButton, 0, true}}, {{2, 2, 2}, {3, 3, 3}}},
        {"a key held while the other is tapped",
         {{kKey, 0, true}, {kKey, 11, true}, {kKey, 11, false}},
         {{2, 2, 0}, {3, 1, 0}, {3, 0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MacResetInput();
        std::vector<FrameStates> live;
        std::vector<uint8_t> recording;
        {
            aInputServer input;
            input.startRecording();
            // All changes are made before the first read. The button mask is set whole, which is
            // enough because only button 0 is used.
            for (const Change& change : c.before) {
                if (change.kind == kKey)
                    MacSetKeyDown(change.index, change.down);
                else
                    MacSetMouseButtons(change.down ? 1u << change.index : 0u);
            }
            for (size_t frame = 0; frame < c.frames.size(); ++frame) {
                input.readEvents();
                const std::array<int32_t, 3> got = {input.getKeyState(0), input.getKeyState(11),
                                                    input.getMouseButtonState(0)};
                EXPECT_EQ(got, c.frames[frame]) << "frame " << frame;
                live.push_back(capture(input));
            }
            recording = input.getRecording();
        }
        MacResetInput();
        aInputServer player;
        player.startPlayback(recording);
        for (size_t frame = 0; frame < live.size(); ++frame) {
            player.readEvents();
            EXPECT_EQ(capture(player), live[frame]) << "played frame " << frame;
        }
    }
    MacResetInput();
}

// Every damaged recording must end playback within three reads, leaving the mode at kOff and
// calling the end callback once.
TEST_F(InputServer, DamagedRecordingsEndThePlaybackCleanly) {
    std::vector<uint8_t> good;
    {
        aInputServer input;
        input.startRecording();
        MacSetKeyDown(36, true);
        MacSetMouseButtons(1);
        input.readEvents();
        good = input.getRecording();
    }
    // Writes a value as four bytes, lowest first.
    auto le32 = [](int32_t v) {
        std::vector<uint8_t> b;
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
        return b;
    };
    std::vector<std::vector<uint8_t>> damaged;
    // Every shorter prefix of a good one-frame recording.
    for (size_t cut = 1; cut < good.size(); ++cut) damaged.emplace_back(good.begin(), good.begin() + cut);
    damaged.push_back(le32(300));  // a key slot out of range
    damaged.push_back(le32(-5));
    auto badButton = le32(256);
    for (uint8_t b : le32(7)) badButton.push_back(b);  // a button out of range
    damaged.push_back(badButton);
    damaged.push_back(std::vector<uint8_t>(1000, 0xEE));
    // A whole frame whose mouse, movement or wheel lies beyond any screen,
    // followed by good frames: the playback ends at it.
    const auto frame = [&](int32_t dx, int32_t dy, int32_t wheel, int32_t x, int32_t y) {
        std::vector<uint8_t> bytes;
        for (int32_t v : {256, 3, dx, dy, wheel, x, y})
            for (uint8_t b : le32(v)) bytes.push_back(b);
        return bytes;
    };
    // frame builds one frame from seven such values. Each row below puts one of position, movement
    // or wheel out of range, and that frame is followed by five good ones that must not be played.
    const struct {
        int32_t dx, dy, wheel, x, y;
    } outOfRange[] = {
        {0, 0, 0, -2147483392, 384},  {0, 0, 0, 600, 2147483647},        {0, 0, 0, 32768, 0},
        {2147483647, 0, 0, 600, 384}, {0, -2147483647 - 1, 0, 600, 384}, {0, 0, 1 << 30, 600, 384},
    };
    for (const auto& r : outOfRange) {
        std::vector<uint8_t> data = frame(r.dx, r.dy, r.wheel, r.x, r.y);
        for (int i = 0; i < 5; ++i) {
            const std::vector<uint8_t> next = frame(0, 0, 0, 600, 384);
            data.insert(data.end(), next.begin(), next.end());
        }
        damaged.push_back(data);
    }

    for (const auto& data : damaged) {
        aInputServer player;
        g_playbackEnds = 0;
        player.setPlaybackEnd([] { ++g_playbackEnds; });
        player.startPlayback(data);
        // Reading stops as soon as playback ends, so a further read cannot call the callback a
        // second time.
        for (int i = 0; i < 3 && player.getRecordMode() == aInputServer::kPlaying; ++i) player.readEvents();
        EXPECT_EQ(player.getRecordMode(), aInputServer::kOff) << data.size() << " bytes";
        EXPECT_EQ(g_playbackEnds, 1);
    }
}

// Runs with no application object and no fixture, so it resets platform input itself at the end.
TEST(InputServerAlone, WorksWithoutAnApplication) {
    aInputServer input;
    MacSetKeyDown(3, true);
    input.readEvents();
    EXPECT_TRUE(input.isKeyDownNow(3));
    MacResetInput();
}

}  // namespace
