// The program itself, started as a person or a test run would, under Xvfb.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>

#include "support/ProgramRun.h"
#include "support/TestSupport.h"
#include "support/WindowHints.h"

using vorn_test::Picture;
using vorn_test::ProgramRun;
using vorn_test::WindowHints;

namespace {

bool hasLine(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

const char* const kSettings =
    "[Graphics]\n"
    "HiColor=1\n"
    "VSync=0\n"
    "ShowFPS=%d\n"
    "FullScr=%d\n";

std::string settings(bool showFps, bool fullScreen) {
    char text[128];
    std::snprintf(text, sizeof text, kSettings, showFps ? 1 : 0, fullScreen ? 1 : 0);
    return text;
}

TEST(Program, OpensTheWindowRunsFramesAndEndsOnClose) {
    ProgramRun run;
    const std::string third = run.screenshot(3, "third.png");
    run.start();
    ASSERT_TRUE(run.started());
    ASSERT_TRUE(run.waitForFile(third)) << run.output();
    // A close from outside arrives as the window's close request.
    ASSERT_EQ(kill(run.pid(), SIGTERM), 0);
    run.wait();
    EXPECT_EQ(run.exitCode(), 0) << run.output();

    const std::string log = run.log();
    EXPECT_NE(log.find("\tvorn Engine v1.65 started\n"), std::string::npos) << log;
    EXPECT_NE(log.find("\tApplication: KBV\n"), std::string::npos);
    EXPECT_NE(log.find("\t    Application Path: " + run.home().path() + "/\n"), std::string::npos) << log;
    EXPECT_NE(log.find("\taGraphServer. Average fps"), std::string::npos) << log;
    EXPECT_NE(log.find("\tvorn Engine stopped\n"), std::string::npos);
    EXPECT_LT(log.find("Average fps"), log.find("vorn Engine stopped"));
}

// A display without OpenGL: the graph server cannot start, and the alert
// names the display problem rather than a crash.
TEST(Program, AGraphServerFailureShowsItsOwnAlert) {
    ProgramRun run;
    run.setEnvironment("SDL_VIDEODRIVER=dummy");
    run.run();
    EXPECT_NE(run.exitCode(), 0);
    EXPECT_NE(run.exitCode(), -1);

    const std::string log = run.log();
    EXPECT_NE(log.find("\tError! Could not initialize Direct3D.\n"), std::string::npos) << log;
    EXPECT_EQ(log.find("crash.dmp"), std::string::npos) << log;
    EXPECT_NE(log.find("\tvorn Engine stopped\n"), std::string::npos) << log;
}

// A played-back run ends by itself with its script and leaves the frames
// it was asked for as pictures; a frame that never comes leaves none.
TEST(Program, APlayedScriptEndsTheRunAndFramesAreSaved) {
    ProgramRun run;
    run.home().write("Game.ini", settings(false, false));
    run.setScript("wait 30\n");
    const std::string first = run.screenshot(1, "first.png");
    const std::string last = run.screenshot(30, "last.png");
    const std::string never = run.screenshot(5000, "never.png");
    const std::string nowhere = run.folder() / "no/such/folder/x.png";
    run.addArgument("--screenshot");
    run.addArgument("10");
    run.addArgument(nowhere);
    run.run();
    ASSERT_EQ(run.exitCode(), 0) << run.output();

    const std::vector<std::string> lines = run.logLines();
    EXPECT_TRUE(hasLine(lines, "vorn Engine v1.65 started")) << run.log();
    EXPECT_TRUE(hasLine(lines, "vorn Engine stopped")) << run.log();
    EXPECT_TRUE(hasLine(lines, "aGraphServer. Screenshot 1024x768 saved: " + first)) << run.log();
    EXPECT_TRUE(hasLine(lines, "aGraphServer. Screenshot 1024x768 saved: " + last)) << run.log();
    // The one failure is the picture that could not be written.
    EXPECT_EQ(run.errorLines(), std::vector<std::string>{"aGraphServer. Cannot save screenshot: " + nowhere});
    EXPECT_EQ(run.dataFiles(), std::vector<std::string>{"Brasswick Studio/KBV/vorn.log"});

    for (const char* name : {"first.png", "last.png"}) {
        const Picture picture = run.loadScreenshot(name);
        ASSERT_FALSE(picture.empty()) << name;
        EXPECT_EQ(picture.width, 1024u);
        EXPECT_EQ(picture.height, 768u);
        EXPECT_EQ(picture.countOff(0xFF000000, 2), 0u) << name << ": the background is black";
    }
    EXPECT_FALSE(vorn_test::exists(never));
    EXPECT_FALSE(vorn_test::exists(nowhere));
}

// --windowed keeps the window a window although the settings ask for full
// screen; without it the settings are obeyed. The picture of a frame shows
// what was drawn where it was drawn: the frame rate in the top-left corner.
TEST(Program, WindowedOptionOverridesTheSettings) {
    for (const bool windowed : {true, false}) {
        SCOPED_TRACE(windowed ? "--windowed" : "the settings' full screen");
        ProgramRun run;
        run.home().write("Game.ini", settings(true, true));
        run.setWindowed(windowed);
        run.setScript("wait 60\n");
        const std::string early = run.screenshot(5, "five.png");
        run.start();
        ASSERT_TRUE(run.started());
        ASSERT_TRUE(run.waitForFile(early)) << run.output();
        const WindowHints hints = WindowHints::of(run.pid());
        run.wait();
        ASSERT_EQ(run.exitCode(), 0) << run.output();
        ASSERT_TRUE(hints.found);
        EXPECT_EQ(hints.fixedSize, windowed) << run.log();
        if (windowed) {
            EXPECT_EQ(hints.width, 1024);
            EXPECT_EQ(hints.height, 768);
        }
        EXPECT_EQ(run.errorLines(), std::vector<std::string>{});

        const Picture picture = run.loadScreenshot("five.png");
        ASSERT_FALSE(picture.empty());
        ASSERT_EQ(picture.width, 1024u);
        ASSERT_EQ(picture.height, 768u);
        // Light text on black from 10,10; nothing anywhere else.
        const size_t text = picture.countOff(0xFF000000, 100, 10, 10, 120, 20);
        EXPECT_GT(text, 20u);
        EXPECT_EQ(picture.countOff(0xFF000000, 2), picture.countOff(0xFF000000, 2, 10, 10, 120, 20));
    }
}

}  // namespace
