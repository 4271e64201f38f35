// A whole run in a real window records its input; a second run plays the
// recording back and must see the same states in every frame.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/MacEventLoop.h"
#include "platform/MacInput.h"
#include "platform/MacUtils.h"
#include "platform/MacWindowRecord.h"
#include "support/TestSupport.h"
#include "vorn/app/aApplication.h"
#include "vorn/gfx/aGraphServer.h"
#include "vorn/input/aInputServer.h"

namespace {

struct Frame {
    std::vector<int32_t> keys;
    std::vector<int32_t> buttons;
    int x, y;
    bool operator==(const Frame&) const = default;
};

class DrivenApp : public aApplication {
public:
    explicit DrivenApp(bool synthesize) : synthesize(synthesize) {}

    int CreateWindowAndInput() {
        graph = new aGraphServer(1024, 768, false, true, "test", 101, false, false);
        input = new aInputServer();
        return 0;
    }
    int FinalCleanup() override {
        if (isFinalCleanupDone()) return 0;
        delete input;
        input = nullptr;
        delete graph;
        graph = nullptr;
        return aApplication::FinalCleanup();
    }
    void DisplayErrorMsg(long) override {}

    int FrameMove() override {
        Frame f;
        for (int k = 0; k < 256; ++k) f.keys.push_back(input->getKeyState(k));
        for (int b = 0; b < 3; ++b) f.buttons.push_back(input->getMouseButtonState(b));
        input->getMouseCursorPos(f.x, f.y);
        frames.push_back(f);
        if (synthesize) drive(static_cast<int>(frames.size()));
        return 0;
    }

    std::vector<Frame> frames;

private:
    // Input for the next frame, as the window system would deliver it.
    void drive(int frame) {
        const Uint32 id = 0;
        auto key = [&](Uint32 type, SDL_Scancode sc) {
            SDL_Event e{};
            e.type = type;
            e.key.windowID = id;
            e.key.keysym.scancode = sc;
            SDL_PushEvent(&e);
        };
        auto mouse = [&](int x, int y) {
            // The real pointer goes there too: a late event of the window
            // system (the pointer entering the new window) then reports the
            // same place instead of undoing the synthesized move.
            if (WindowRef window = getWindow(); window != nullptr && window->sdl != nullptr)
                SDL_WarpMouseInWindow(window->sdl, x, y);
            SDL_Event e{};
            e.type = SDL_MOUSEMOTION;
            e.motion.windowID = id;
            e.motion.x = x;
            e.motion.y = y;
            SDL_PushEvent(&e);
        };
        auto button = [&](Uint32 type) {
            SDL_Event e{};
            e.type = type;
            e.button.windowID = id;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.clicks = 1;
            e.button.x = 200;
            e.button.y = 100;
            SDL_PushEvent(&e);
        };
        switch (frame) {
            case 3: key(SDL_KEYDOWN, SDL_SCANCODE_SPACE); break;
            case 6: key(SDL_KEYUP, SDL_SCANCODE_SPACE); break;
            case 8: mouse(200, 100); break;
            case 9: button(SDL_MOUSEBUTTONDOWN); break;
            case 12: button(SDL_MOUSEBUTTONUP); break;
            case 13:
                key(SDL_KEYDOWN, SDL_SCANCODE_A);
                mouse(500, 300);
                break;
            case 14: key(SDL_KEYUP, SDL_SCANCODE_A); break;
            case 20: MacPostCloseRequest(); break;
            default: break;
        }
    }

    bool synthesize;
    aGraphServer* graph = nullptr;
    aInputServer* input = nullptr;
};

// Ends a run that hangs, so that a fault fails the test instead of stalling it.
class Watchdog {
public:
    Watchdog()
        : thread([this] {
              std::unique_lock<std::mutex> lock(mutex);
              if (!cv.wait_for(lock, std::chrono::seconds(30), [this] { return done; })) MacPostCloseRequest();
          }) {}
    ~Watchdog() {
        {
            std::lock_guard<std::mutex> lock(mutex);
            done = true;
        }
        cv.notify_one();
        thread.join();
    }

private:
    std::mutex mutex;
    std::condition_variable cv;
    bool done = false;
    std::thread thread;
};

TEST(InputRecordingRun, PlaybackReproducesTheRecordedRun) {
    const std::string file = std::string(::testing::TempDir()) + "/run.input";
    char program[] = "test";
    char record[] = "--record";
    char play[] = "--play";
    // Windows of other tests on the same display may take the focus.
    char active[] = "--assume-active";
    std::vector<char> path(file.begin(), file.end());
    path.push_back('\0');

    std::vector<Frame> recorded;
    {
        MacResetInput();
        DrivenApp app(true);
        char* argv[] = {program, record, path.data(), active, nullptr};
        app.setRunOptions(aRunOptions::parse(argv));
        app.CreateWindowAndInput();
        Watchdog watchdog;
        int x = 0, y = 0, w = 0, h = 0;
        MacGetWindowContentRect(app.getWindow(), x, y, w, h);
        EXPECT_EQ(w, 1024);
        EXPECT_EQ(h, 768);
        EXPECT_EQ(app.Run(), 0);
        app.FinalCleanup();
        recorded = app.frames;
    }
    ASSERT_GE(recorded.size(), 20u);
    // The synthesized input did arrive.
    EXPECT_EQ(recorded[3].keys[49], 2);
    EXPECT_EQ(recorded[9].buttons[0], 2);
    EXPECT_EQ(recorded[9].x, 200);
    EXPECT_EQ(recorded[9].y, 100);

    std::vector<Frame> played;
    {
        MacResetInput();
        DrivenApp app(false);
        char* argv[] = {program, play, path.data(), active, nullptr};
        app.setRunOptions(aRunOptions::parse(argv));
        app.CreateWindowAndInput();
        Watchdog watchdog;
        EXPECT_EQ(app.Run(), 0);  // ends by itself when the recording is used up
        app.FinalCleanup();
        played = app.frames;
    }
    ASSERT_GE(played.size(), recorded.size() - 1);
    for (size_t i = 0; i + 1 < recorded.size(); ++i) EXPECT_EQ(played[i], recorded[i]) << "frame " << i;
    MacShutdownPlatform();
}

}  // namespace
