#include <gtest/gtest.h>

#include <atomic>
#include <csignal>

#include "platform/MacEventLoop.h"
#include "platform/MacInput.h"
#include "platform/MacUtils.h"
#include "platform/WinMessages.h"
#include "support/FakeClock.h"
#include "support/TestSupport.h"
#include "vorn/app/aApplication.h"
#include "vorn/gfx/aGraphServer.h"
#include "vorn/input/aInputServer.h"
#include "vorn/kernel/aLog.h"

namespace {

// A graph server with no window, whose display settings a test sets.
class StandInGraphServer : public aGraphServer {
public:
    StandInGraphServer() : aGraphServer(NoWindow{}, 1024, 768) {}
    void setDisplay(bool full, bool sync, unsigned rate) {
        fullscreen = full;
        vsync = sync;
        refreshRate = rate;
    }
};

class TestApp : public aApplication {
public:
    int FrameMove() override {
        ++frameMoves;
        if (throwInFrameMove) a_verify(!"the frame failed");
        return frameMoveResult;
    }
    int Render() override {
        ++renders;
        if (aGraphServer* graph = aGraphServer::GetInstance()) {
            captureAtRender = graph->getSceneCapture();
            blindAtRender = graph->getBlind();
        }
        return 0;
    }
    void OnFullScreenToggled() override { ++toggles; }
    bool IsLoadingScreenFrame() const override { return loadingScreen; }
    int FinalCleanup() override {
        ++cleanups;
        return aApplication::FinalCleanup();
    }
    void DisplayErrorMsg(long) override {}
    void tick() { MacTimerProc(this); }

    int frameMoveResult = 0;
    bool throwInFrameMove = false;
    bool loadingScreen = false;
    int frameMoves = 0, renders = 0, toggles = 0, cleanups = 0;
    // What the graph server was asked to save of the last rendered scene.
    std::vector<std::string> captureAtRender;
    bool blindAtRender = false;
};

class FrameLoop : public ::testing::Test {
protected:
    void SetUp() override { MacResetInput(); }
    void TearDown() override { MacResetInput(); }

    vorn_test::FakeClock clock;
    TestApp app;
    StandInGraphServer graph;
};

TEST_F(FrameLoop, VerticalSyncPacesWindowedFrames) {
    const struct {
        bool fullscreen;
        bool vsync;
        unsigned rate;
        double frameMs;
        std::vector<unsigned> sleeps;
    } cases[] = {
        {false, true, 60, 5, {11}},   // 1000 * (1/60 - 0.005), truncated
        {false, true, 0, 1, {5}},     // no rate known: 160 Hz
        {false, true, 1001, 1, {5}},  // an implausible rate too
        {false, true, 60, 20, {}},    // the frame already took longer
        {true, true, 60, 5, {}},      // full screen never sleeps here
        {false, false, 60, 5, {}},
    };
    for (const auto& c : cases) {
        graph.setDisplay(c.fullscreen, c.vsync, c.rate);
        app.tick();  // starts the frame timer at a known moment
        clock.clearSleeps();
        clock.advanceMs(c.frameMs);
        app.tick();
        EXPECT_EQ(clock.sleeps(), c.sleeps) << c.rate << " Hz, " << c.frameMs << " ms";
    }
    // A played-back run with a fixed frame time is not paced.
    aRunOptions options;
    options.playInput = "script.input";
    options.fixedFrameTime = 0.0333f;
    app.setRunOptions(options);
    graph.setDisplay(false, true, 60);
    app.tick();
    clock.clearSleeps();
    clock.advanceMs(5);
    app.tick();
    EXPECT_EQ(clock.sleeps(), std::vector<unsigned>{});
}

TEST_F(FrameLoop, LoadingThreadHoldsThirtyFramesASecond) {
    std::atomic<bool> release{false};
    app.CreateLoadingThread(
        [](void* arg) -> unsigned {
            while (!static_cast<std::atomic<bool>*>(arg)->load()) {}
            return 0;
        },
        &release);
    {
        vorn_test::LogCapture log;
        app.CreateLoadingThread([](void*) -> unsigned { return 0; }, nullptr);
        EXPECT_TRUE(log.contains("Error: thread for loading already created!"));
    }
    app.tick();
    clock.clearSleeps();
    clock.advanceMs(10);
    app.tick();
    EXPECT_EQ(clock.sleeps(), std::vector<unsigned>{23});
    EXPECT_FALSE(app.IsLoadingThreadFinished());

    release = true;
    while (!app.IsLoadingThreadFinished()) {}
    EXPECT_FALSE(app.IsLoadingThreadFinished());  // reported once
}

TEST_F(FrameLoop, CommandReturnTogglesFullScreenOncePerPress) {
    aInputServer input;
    MacSetKeyDown(55, true);
    app.tick();
    EXPECT_EQ(app.toggles, 0);

    MacSetKeyDown(36, true);
    app.tick();
    EXPECT_EQ(app.toggles, 1);
    EXPECT_TRUE(graph.getFullscreen());
    EXPECT_EQ(app.frameMoves, 1);  // no frame-move in the toggling tick

    app.tick();  // both still held
    EXPECT_EQ(app.toggles, 1);
    EXPECT_EQ(app.frameMoves, 2);

    MacSetKeyDown(36, false);
    app.tick();
    MacSetKeyDown(36, true);
    app.tick();
    EXPECT_EQ(app.toggles, 2);
    EXPECT_FALSE(graph.getFullscreen());

    // Return alone does nothing.
    MacSetKeyDown(55, false);
    MacSetKeyDown(36, false);
    app.tick();
    MacSetKeyDown(36, true);
    app.tick();
    EXPECT_EQ(app.toggles, 2);
}

TEST_F(FrameLoop, FrameMoveResultDecidesRenderAndEnd) {
    app.frameMoveResult = 0;
    app.tick();
    EXPECT_EQ(app.renders, 1);

    app.frameMoveResult = 1;
    app.tick();
    EXPECT_EQ(app.frameMoves, 2);
    EXPECT_EQ(app.renders, 1);
    EXPECT_FALSE(app.isFinalCleanupDone());

    app.frameMoveResult = -1;
    app.tick();
    EXPECT_EQ(app.cleanups, 1);
    EXPECT_TRUE(app.isFinalCleanupDone());

    // The loop has ended: further ticks do nothing, and the clean-up ran once.
    app.tick();
    EXPECT_EQ(app.frameMoves, 3);
    app.FinalCleanup();
    EXPECT_EQ(app.cleanups, 2);
    EXPECT_TRUE(app.isFinalCleanupDone());
}

TEST_F(FrameLoop, ExceptionInAFrameEndsTheRunInOrder) {
    vorn_test::LogCapture log;
    app.throwInFrameMove = true;
    app.tick();
    EXPECT_TRUE(app.isFinalCleanupDone());
    EXPECT_EQ(app.renders, 0);
}

TEST_F(FrameLoop, PausedAndInactiveApplicationsRunNoFrames) {
    app.Pause(true);
    app.tick();
    EXPECT_EQ(app.frameMoves, 0);
    app.Pause(false);

    EXPECT_EQ(app.MsgProc(nullptr, WM_ACTIVATEAPP, 1, 0), 0);  // already active
    EXPECT_EQ(app.renders, 0);
    app.MsgProc(nullptr, WM_ACTIVATEAPP, 0, 0);
    EXPECT_FALSE(app.isActive());
    EXPECT_TRUE(app.isPaused());
    EXPECT_EQ(app.renders, 1);  // one last frame on deactivation
    app.tick();
    EXPECT_EQ(app.frameMoves, 0);

    app.MsgProc(nullptr, WM_ACTIVATEAPP, 1, 0);
    EXPECT_TRUE(app.isActive());
    EXPECT_FALSE(app.isPaused());
    app.tick();
    EXPECT_EQ(app.frameMoves, 1);
}

TEST_F(FrameLoop, AssumedActiveApplicationIgnoresDeactivation) {
    aRunOptions options;
    options.assumeActive = true;
    app.setRunOptions(options);
    app.MsgProc(nullptr, WM_ACTIVATEAPP, 0, 0);
    EXPECT_TRUE(app.isActive());
    app.tick();
    EXPECT_EQ(app.frameMoves, 1);
}

TEST_F(FrameLoop, MessageResults) {
    const struct {
        unsigned message;
        unsigned wParam;
        long result;
    } cases[] = {
        {WM_SYSCOMMAND, SC_KEYMENU, 0}, {WM_SYSCOMMAND, SC_SCREENSAVE, 0},
        {WM_MOUSEMOVE, 0, 0},           {WM_CURSORUPDATE, 0, 1},
        {WM_KEYDOWN, 'A', 0},           {WM_SIZE, 0, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(app.MsgProc(nullptr, c.message, c.wParam, 0), c.result) << c.message;

    // A maximized window goes full screen.
    app.MsgProc(nullptr, WM_SIZE, SIZE_MAXIMIZED, 0);
    EXPECT_TRUE(graph.getFullscreen());
    EXPECT_EQ(app.toggles, 1);
}

TEST(FrameLoopRun, NeedsAGraphServer) {
    TestApp app;
    vorn_test::LogCapture log;
    EXPECT_EQ(app.Run(), 1);
    EXPECT_TRUE(log.contains("aApplication: Error, aGraphServer object not created!"));
}

// The close message ends the event loop, except while the window is being
// replaced.
TEST(FrameLoopRun, CloseDuringResetKeepsTheLoopRunning) {
    TestApp app;
    struct State {
        TestApp* app;
        int ticks = 0;
    } state{&app};
    RunApplicationEventLoop(
        [](void* p) {
            auto* s = static_cast<State*>(p);
            ++s->ticks;
            aGraphServer::g_Resetting = s->ticks < 3;
            s->app->MsgProc(nullptr, s->ticks == 1 ? WM_DESTROY : WM_CLOSE, 0, 0);
            aGraphServer::g_Resetting = false;
        },
        &state, 0.0, 0.001);
    EXPECT_EQ(state.ticks, 3);
    MacShutdownPlatform();
}

// The close box is followed by the window system's quit, and both arrive
// as close messages: the application hears one close request.
TEST(FrameLoopRun, TwoCloseMessagesMakeOneCloseRequest) {
    MacResetInput();
    StandInGraphServer graph;
    struct ClosingApp : TestApp {
        int FrameMove() override {
            MsgProc(nullptr, WM_CLOSE, 0, 0);
            MsgProc(nullptr, WM_CLOSE, 0, 0);
            return 0;
        }
        void OnCloseRequest() override { ++closeRequests; }
        int closeRequests = 0;
    } closing;
    EXPECT_EQ(closing.Run(), 0);
    EXPECT_EQ(closing.closeRequests, 1);
    MacShutdownPlatform();
}

// A signal to end is the close request of the front window, and the
// request says which signal it was rather than a closed window.
TEST(FrameLoopRun, AStopSignalIsAskedForByName) {
    ASSERT_TRUE(MacInitPlatform());
    EXPECT_EQ(aApplication::CloseRequestReason(), "the window was closed");
    ASSERT_EQ(std::raise(SIGTERM), 0);
    EXPECT_EQ(MacStopSignal(), SIGTERM);
    EXPECT_EQ(aApplication::CloseRequestReason(), "the program was stopped by SIGTERM");
    int ticks = 0;
    RunApplicationEventLoop([](void* p) { ++*static_cast<int*>(p); }, &ticks, 0.0, 0.001);
    MacShutdownPlatform();
}

TEST(RunOptions, Parse) {
    const struct {
        std::vector<const char*> args;
        std::string record, play;
        float frameTime;
        bool seedGiven;
        unsigned seed;
        bool assumeActive;
    } cases[] = {
        {{"kbv"}, "", "", 0, false, 0, false},
        {{"kbv", "--record", "in.input"}, "in.input", "", 0, false, 0, false},
        {{"kbv", "--play", "x", "--frame-time", "0.02", "--seed", "42", "--assume-active"},
         "",
         "x",
         0.02f,
         true,
         42,
         true},
        {{"kbv", "--home", "/data", "--frame-time", "-1", "--record"}, "", "", 0, false, 0, false},
        {{"kbv", "--frame-time", "abc", "--unknown", "--seed"}, "", "", 0, false, 0, false},
    };
    for (const auto& c : cases) {
        std::vector<char*> argv;
        for (const char* a : c.args) argv.push_back(const_cast<char*>(a));
        argv.push_back(nullptr);
        const aRunOptions o = aRunOptions::parse(argv.data());
        EXPECT_EQ(o.recordInput, c.record);
        EXPECT_EQ(o.playInput, c.play);
        EXPECT_FLOAT_EQ(o.fixedFrameTime, c.frameTime);
        EXPECT_EQ(o.seedGiven, c.seedGiven);
        EXPECT_EQ(o.seed, c.seed);
        EXPECT_EQ(o.assumeActive, c.assumeActive);
    }
    EXPECT_EQ(aRunOptions::parse(nullptr).recordInput, "");
}

TEST(RunOptions, WindowedAndScreenshots) {
    using Shots = std::vector<std::pair<unsigned, std::string>>;
    const struct {
        std::vector<const char*> args;
        bool windowed;
        Shots shots;
        std::string frameCount;
        bool drawOnlyScreenshots = false;
    } cases[] = {
        {{"kbv"}, false, {}, ""},
        {{"kbv", "--windowed", "--screenshot", "30", "a.png"}, true, {{30, "a.png"}}, ""},
        {{"kbv", "--screenshot", "1", "/tmp/x y.png", "--play", "p", "--screenshot", "1", "b.png"},
         false,
         {{1, "/tmp/x y.png"}, {1, "b.png"}},
         ""},
        // A frame that is not a whole number above 0 drops its request.
        {{"kbv", "--screenshot", "0", "a.png", "--screenshot", "-3", "b.png", "--screenshot", "2x", "c.png",
          "--windowed"},
         true,
         {},
         ""},
        // Without both values the option is not taken.
        {{"kbv", "--screenshot", "5"}, false, {}, ""},
        {{"kbv", "--frame-count", "/tmp/frames", "--screenshot", "2", "a.png"}, false, {{2, "a.png"}}, "/tmp/frames"},
        {{"kbv", "--windowed", "--frame-count"}, true, {}, ""},
        {{"kbv", "--draw-only-screenshots", "--windowed"}, true, {}, "", true},
    };
    for (const auto& c : cases) {
        std::vector<char*> argv;
        for (const char* a : c.args) argv.push_back(const_cast<char*>(a));
        argv.push_back(nullptr);
        const aRunOptions o = aRunOptions::parse(argv.data());
        EXPECT_EQ(o.windowed, c.windowed) << c.args.size();
        Shots shots;
        for (const auto& shot : o.screenshots) shots.emplace_back(shot.frame, shot.file);
        EXPECT_EQ(shots, c.shots) << c.args.size();
        EXPECT_EQ(o.frameCountFile, c.frameCount) << c.args.size();
        EXPECT_EQ(o.drawOnlyScreenshots, c.drawOnlyScreenshots) << c.args.size();
    }
    char program[] = "kbv", play[] = "--play", file[] = "p";
    char* argv[] = {program, play, file, nullptr};
    EXPECT_EQ(aRunOptions::parse(argv).playInput, "p") << "a run without the new options reads as before";
}

// The frame loop counts the frames it renders and, before the frames the
// screenshot options name, tells the graph server where the scene goes.
TEST_F(FrameLoop, ScreenshotsAreAskedForTheirRenderedFrames) {
    aRunOptions options;
    options.screenshots = {{2, "a.png"}, {4, "c.png"}, {2, "b.png"}, {40, "never.png"}};
    app.setRunOptions(options);
    std::vector<std::vector<std::string>> asked;
    for (int frame = 1; frame <= 6; ++frame) {
        // A paused frame renders nothing and is not counted.
        app.Pause(frame == 3);
        const int before = app.renders;
        app.tick();
        if (app.renders > before) asked.push_back(app.captureAtRender);
        EXPECT_TRUE(graph.getSceneCapture().empty()) << "frame " << frame << ": nothing is left for a repaint";
    }
    const std::vector<std::vector<std::string>> expected = {{}, {"a.png", "b.png"}, {}, {"c.png"}, {}};
    EXPECT_EQ(asked, expected);
}

// Drawing only the screenshots' frames, the frame loop renders every frame
// but keeps the graph server blind in all but those; without the option it
// is never blind.
TEST_F(FrameLoop, OnlyTheScreenshotsFramesAreDrawnWhenAsked) {
    for (const bool drawOnlyScreenshots : {true, false}) {
        aRunOptions options;
        options.screenshots = {{2, "a.png"}, {4, "b.png"}};
        options.drawOnlyScreenshots = drawOnlyScreenshots;
        app.setRunOptions(options);
        graph.setBlind(false);
        std::vector<bool> blind;
        for (int frame = 1; frame <= 5; ++frame) {
            const int before = app.renders;
            app.tick();
            ASSERT_GT(app.renders, before) << "frame " << frame;
            blind.push_back(app.blindAtRender);
        }
        const std::vector<bool> expected =
            drawOnlyScreenshots ? std::vector<bool>{true, false, true, false, true} : std::vector<bool>(5, false);
        EXPECT_EQ(blind, expected) << drawOnlyScreenshots;
    }
}

// A loading screen's frames run and render but are out of the count: a
// screenshot of a frame reached only after the loading is taken at the
// loading's first frame, once; later frames keep the numbers they would
// have had without the loading. A recording being played is not read in
// those frames.
TEST_F(FrameLoop, LoadingScreenFramesAreOutOfTheCountAndOfThePlayback) {
    aRunOptions options;
    options.screenshots = {{2, "before.png"}, {3, "loading.png"}, {4, "after.png"}};
    app.setRunOptions(options);
    std::vector<uint8_t> recording;
    {
        aInputServer recorder;
        recorder.startRecording();
        for (int frame = 0; frame < 4; ++frame) {
            MacSetKeyDown(36, frame == 2);
            recorder.readEvents();
        }
        recording = recorder.getRecording();
    }
    MacResetInput();
    aInputServer input;
    input.startPlayback(recording);

    std::vector<std::vector<std::string>> asked;
    std::vector<bool> returnDown;
    for (int frame = 1; frame <= 7; ++frame) {
        app.loadingScreen = frame >= 3 && frame <= 5;
        const int before = app.renders;
        app.tick();
        ASSERT_GT(app.renders, before) << "frame " << frame;
        asked.push_back(app.captureAtRender);
        returnDown.push_back(input.isKeyDownNow(36));
    }
    const std::vector<std::vector<std::string>> expected = {{}, {"before.png"}, {"loading.png"}, {}, {}, {}, {"after.png"}};
    EXPECT_EQ(asked, expected);
    // The recording's third frame presses Return: it plays in the first
    // frame after the loading.
    EXPECT_EQ(returnDown, (std::vector<bool>{false, false, false, false, false, true, false}));
    EXPECT_EQ(app.frameMoves, 7) << "the loading's frames run";
}

// The frame count file holds, after each frame drawn, the frame's number
// as the screenshot options count it and the count of all frames drawn: a
// loading screen's frames move the second only, a paused frame neither.
TEST_F(FrameLoop, FrameCountFileFollowsTheDrawnFrames) {
    vorn_test::TempDir dir;
    aRunOptions options;
    options.frameCountFile = dir / "frames";
    app.setRunOptions(options);
    std::vector<std::string> counts;
    for (int frame = 1; frame <= 6; ++frame) {
        app.loadingScreen = frame == 3 || frame == 4;
        app.Pause(frame == 5);
        app.tick();
        counts.push_back(vorn_test::readFile(dir / "frames"));
    }
    const std::vector<std::string> expected = {"1 1\n", "2 2\n", "2 3\n", "2 4\n", "2 4\n", "3 5\n"};
    EXPECT_EQ(counts, expected);
}

// A frame count file that cannot be made is said once in the log; the
// frames go on.
TEST_F(FrameLoop, FrameCountFileThatCannotBeMadeIsSaidOnce) {
    vorn_test::TempDir dir;
    aRunOptions options;
    options.frameCountFile = dir / "no such folder/frames";
    app.setRunOptions(options);
    vorn_test::LogCapture log;
    for (int frame = 0; frame < 3; ++frame) app.tick();
    EXPECT_EQ(app.renders, 3);
    EXPECT_EQ(log.count("aApplication. Cannot write the frame count: " + options.frameCountFile), 1u) << log.raw();
}

// Only a run that plays its input back with a fixed frame time runs free of
// the clock.
TEST(RunOptions, OnlyAPlayedBackRunWithAFixedFrameTimeIsClockFree) {
    const struct {
        const char* play;
        float frameTime;
        bool free;
    } cases[] = {{"s.input", 0.0333f, true}, {"s.input", 0, false}, {"", 0.0333f, false}, {"", 0, false}};
    for (const auto& c : cases) {
        TestApp app;
        aRunOptions options;
        options.playInput = c.play;
        options.fixedFrameTime = c.frameTime;
        app.setRunOptions(options);
        EXPECT_EQ(app.isClockFree(), c.free) << c.play << ", " << c.frameTime;
    }
}

TEST(RunOptions, FixedFrameTimeIsReported) {
    TestApp app;
    aRunOptions options;
    options.fixedFrameTime = 0.025f;
    app.setRunOptions(options);
    EXPECT_FLOAT_EQ(app.getFrameTime(), 0.025f);
}

}  // namespace
