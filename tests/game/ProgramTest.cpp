// The program itself, started as a person or a test run would, under Xvfb,
// on the data tree of the source (data/).
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/ProgramRun.h"
#include "support/TestSupport.h"
#include "support/WindowHints.h"

using vorn_test::Picture;
using vorn_test::ProgramRun;
using vorn_test::WindowHints;

namespace {

const char* const kProfiles = "Brasswick Studio/KBV/KBV_profiles.dat";
const char* const kLog = "Brasswick Studio/KBV/vorn.log";
const char* const kLock = "Brasswick Studio/KBV/KBV.lock";

// The line savedump prints for the current profile of a profiles file.
std::string currentProfile(const std::string& dump) {
    const size_t at = dump.find("  current: ");
    if (at == std::string::npos) return "(no current profile in)\n" + dump;
    return dump.substr(at, dump.find('\n', at) - at);
}

// The player's first start: the default profile, full screen.
const char* const kFirstPlayer =
    "  current: \"Player\" sound 0.75 music 0.3 tips 1 full-screen 1 reserved 0 reserved-flag 1 file-name \"Player\"";

// A first run reports no failure: that the profiles file is not there yet
// is normal.
const std::vector<std::string> kNoErrors;

// The log's lines that begin with `prefix`.
std::vector<std::string> linesBeginning(const ProgramRun& run, const std::string& prefix) {
    std::vector<std::string> found;
    for (const std::string& line : run.logLines())
        if (line.rfind(prefix, 0) == 0) found.push_back(line);
    return found;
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
    EXPECT_NE(log.find("\t    Application Path: " + run.home() + "/\n"), std::string::npos) << log;
    EXPECT_NE(log.find("\tBuild: 4051, release compilation\n"), std::string::npos) << log;
    EXPECT_EQ(log.find("Error:"), std::string::npos) << log;
    // The profiles are written on the way out.
    EXPECT_TRUE(vorn_test::exists(run.dataHome() + "/" + kProfiles));
    EXPECT_NE(log.find("\taGraphServer. Average fps"), std::string::npos) << log;
    EXPECT_NE(log.find("\tvorn Engine stopped\n"), std::string::npos);
    EXPECT_LT(log.find("Average fps"), log.find("vorn Engine stopped"));
    // The display adapter as OpenGL names it, and nothing made up: no
    // memory size, no empty driver of version 0.
    const std::vector<std::string> adapter = linesBeginning(run, "Adapter: ");
    ASSERT_EQ(adapter.size(), 1u) << log;
    EXPECT_GT(adapter[0].size(), std::string("Adapter: ").size()) << log;
    EXPECT_EQ(adapter[0].find(" MB"), std::string::npos) << adapter[0];
    const std::vector<std::string> driver = linesBeginning(run, "Driver:  ");
    ASSERT_EQ(driver.size(), 1u) << log;
    EXPECT_EQ(driver[0].rfind("Driver:  OpenGL ", 0), 0u) << driver[0];
    EXPECT_EQ(log.find("version 0.0.0.0"), std::string::npos) << log;
}

// --help lists the options the program takes and ends at once, leaving
// nothing in the user folder.
TEST(Program, HelpListsTheOptionsAndExits) {
    ProgramRun run;
    run.addArgument("--help");
    run.run();
    EXPECT_EQ(run.exitCode(), 0) << run.output();
    const std::string out = run.output();
    for (const char* option :
         {"--record FILE", "--play FILE", "--frame-time SECONDS", "--seed N", "--assume-active", "--windowed",
          "--home DIR", "--screenshot FRAME FILE", "--draw-only-screenshots", "--frame-count FILE", "VORN_ALERTS"})
        EXPECT_NE(out.find(option), std::string::npos) << option << " missing from\n" << out;
    EXPECT_TRUE(run.dataFiles().empty());
}

// Without its data folder or its language the program says which is missing
// and where it looked, on the standard error and in the alert.
TEST(Program, MissingDataOrLanguageIsNamedWithWhereTheProgramLooked) {
    vorn_test::TempDir empty;
    {
        SCOPED_TRACE("--home names a folder without data");
        ProgramRun run;
        run.setHome(empty.path());
        run.run();
        EXPECT_EQ(run.exitCode(), 1) << run.output();
        const std::string message = "The game's data is missing: there is no folder " + empty.path() + "/GameData/.";
        EXPECT_NE(run.output().find(message), std::string::npos) << run.output();
        EXPECT_NE(run.output().find("looked in " + empty.path() + "/ (--home)"), std::string::npos) << run.output();
        EXPECT_TRUE(run.hasLogLine("Error! " + message)) << run.log();
    }
    {
        SCOPED_TRACE("VORN_HOME names a folder without data");
        ProgramRun run;
        run.setHome("");
        run.setEnvironment("VORN_HOME=" + empty.path());
        run.run();
        EXPECT_EQ(run.exitCode(), 1) << run.output();
        EXPECT_NE(run.output().find("The game's data is missing"), std::string::npos) << run.output();
        EXPECT_NE(run.output().find("looked in " + empty.path() + "/ (VORN_HOME)"), std::string::npos) << run.output();
    }
    {
        SCOPED_TRACE("the settings name a language the data lacks");
        ProgramRun run;
        ASSERT_TRUE(run.changeSetting("Language = English", "Language = Klingon"));
        run.run();
        EXPECT_EQ(run.exitCode(), 1) << run.output();
        const std::string message = "The language \"Klingon\" is missing: there is no " + run.home() +
                                    "/GameData/Language/Klingon/Text/Main.txt.";
        EXPECT_NE(run.output().find(message), std::string::npos) << run.output();
        EXPECT_TRUE(run.hasLogLine("Error! " + message)) << run.log();
    }
}

// A second copy on the same user folder says that the game is running and
// ends without touching the profiles or the log; the first goes on and
// writes them.
TEST(Program, ASecondCopyOnTheSameUserFolderStopsAndWritesNothing) {
    ProgramRun first;
    const std::string third = first.screenshot(3, "third.png");
    first.start();
    ASSERT_TRUE(first.waitForFile(third)) << first.output();

    ProgramRun second;
    second.setEnvironment("XDG_DATA_HOME=" + first.dataHome());
    second.setScript("wait 5\n");
    second.run();
    EXPECT_EQ(second.exitCode(), 1) << second.output();
    EXPECT_NE(second.output().find("The game is already running"), std::string::npos) << second.output();
    EXPECT_FALSE(vorn_test::exists(first.dataHome() + "/" + kProfiles));

    ASSERT_EQ(kill(first.pid(), SIGTERM), 0);
    first.wait();
    EXPECT_EQ(first.exitCode(), 0) << first.output();
    EXPECT_TRUE(vorn_test::exists(first.dataHome() + "/" + kProfiles));
    // The message goes to whoever started the second copy; the running
    // copy's log holds its own run alone.
    EXPECT_NE(second.output().find("The game is already running: another copy uses the same player folder (" +
                                   first.dataHome() + "/Brasswick Studio/KBV/). Close it before you start again."),
              std::string::npos)
        << second.output();
    const std::string log = first.log();
    EXPECT_EQ(linesBeginning(first, "vorn Engine v1.65 started").size(), 1u) << log;
    EXPECT_EQ(linesBeginning(first, "vorn Engine stopped").size(), 1u) << log;
    EXPECT_EQ(log.find("already running"), std::string::npos) << log;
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

// A first run played back from a script ends by itself when the script
// does, finds everything it looks for in data/, writes the default profile
// and leaves the frames it was asked for as pictures; a frame that never
// comes leaves none.
TEST(Program, APlayedFirstRunEndsWithItsScript) {
    ProgramRun run;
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

    EXPECT_TRUE(run.hasLogLine("vorn Engine v1.65 started")) << run.log();
    EXPECT_TRUE(run.hasLogLine("vorn Engine stopped")) << run.log();
    EXPECT_TRUE(run.hasLogLine("aGraphServer. Screenshot 1024x768 saved: " + first)) << run.log();
    EXPECT_TRUE(run.hasLogLine("aGraphServer. Screenshot 1024x768 saved: " + last)) << run.log();
    // The one failure is the picture that could not be written (the
    // profiles file that is not there yet is none).
    EXPECT_EQ(run.errorLines(), std::vector<std::string>{"aGraphServer. Cannot save screenshot: " + nowhere});
    EXPECT_EQ(run.log().find("Cannot find"), std::string::npos) << run.log();
    EXPECT_EQ(run.dataFiles(), (std::vector<std::string>{kLock, kProfiles, kLog}));
    EXPECT_EQ(currentProfile(run.savedump(kProfiles)), kFirstPlayer);

    // The frames show the loading screen from the first on.
    for (const char* name : {"first.png", "last.png"}) {
        const Picture picture = run.loadScreenshot(name);
        ASSERT_FALSE(picture.empty()) << name;
        EXPECT_EQ(picture.width, 1024u);
        EXPECT_EQ(picture.height, 768u);
        EXPECT_GT(picture.countOff(0xFF000000, 8), 1024u * 768 * 9 / 10) << name << ": hardly any black";
    }
    EXPECT_FALSE(vorn_test::exists(never));
    EXPECT_FALSE(vorn_test::exists(nowhere));
}

// --windowed keeps the window a window although the default profile plays
// full screen; without it the profile is obeyed. The picture of a frame
// shows what was drawn where it was drawn: the frame rate in the top-left
// corner, over the loading screen.
TEST(Program, WindowedOptionOverridesTheProfile) {
    for (const bool windowed : {true, false}) {
        SCOPED_TRACE(windowed ? "--windowed" : "the profile's full screen");
        ProgramRun run;
        ASSERT_TRUE(run.changeSetting("ShowFPS = 0", "ShowFPS = 1"));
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
        EXPECT_EQ(hints.resizable, windowed) << run.log();
        if (windowed) {
            // The player can resize and maximise the window; it opens at the
            // picture's size where the desktop holds it.
            EXPECT_EQ(hints.width, 1024);
            EXPECT_EQ(hints.height, 768);
        }
        EXPECT_EQ(run.errorLines(), kNoErrors);
        // The option does not change the profile.
        EXPECT_EQ(currentProfile(run.savedump(kProfiles)), kFirstPlayer);

        const Picture picture = run.loadScreenshot("five.png");
        ASSERT_FALSE(picture.empty());
        ASSERT_EQ(picture.width, 1024u);
        ASSERT_EQ(picture.height, 768u);
        // Light text from 10,10 over the dark loading screen.
        const size_t nearWhite = 120u * 20 - picture.countOff(0xFFFFFFFF, 60, 10, 10, 120, 20);
        EXPECT_GT(nearWhite, 20u);
    }
}

// Alt+Return (Command 55 and Return 36) in the playback takes the default
// profile's full screen to a window; the profile on disk keeps the choice,
// and the player's next start opens a window.
TEST(Program, AltReturnTogglesTheDisplayAndTheProfileKeepsIt) {
    ProgramRun first;
    first.setWindowed(false);
    first.setScript(
        "wait 5\n"
        "keydown 55\n"
        "key 36\n"
        "keyup 55\n"
        "wait 20\n");
    const std::string after = first.screenshot(20, "after.png");
    first.start();
    ASSERT_TRUE(first.started());
    ASSERT_TRUE(first.waitForFile(after)) << first.output();
    const WindowHints toggled = WindowHints::of(first.pid());
    first.wait();
    ASSERT_EQ(first.exitCode(), 0) << first.output();
    EXPECT_EQ(first.errorLines(), kNoErrors);
    ASSERT_TRUE(toggled.found);
    EXPECT_TRUE(toggled.resizable) << "a window after the toggle";
    std::string windowedPlayer = kFirstPlayer;
    windowedPlayer.replace(windowedPlayer.find("full-screen 1"), 13, "full-screen 0");
    EXPECT_EQ(currentProfile(first.savedump(kProfiles)), windowedPlayer);

    ProgramRun next;
    next.copyDataFrom(first);
    next.setWindowed(false);
    next.setScript("wait 10\n");
    const std::string five = next.screenshot(5, "five.png");
    next.start();
    ASSERT_TRUE(next.started());
    ASSERT_TRUE(next.waitForFile(five)) << next.output();
    const WindowHints reopened = WindowHints::of(next.pid());
    next.wait();
    ASSERT_EQ(next.exitCode(), 0) << next.output();
    ASSERT_TRUE(reopened.found);
    EXPECT_EQ(next.errorLines(), kNoErrors) << "the profiles are there now";
    EXPECT_TRUE(reopened.resizable) << "the profile's window";
    EXPECT_EQ(reopened.width, 1024);
    EXPECT_EQ(reopened.height, 768);
    EXPECT_EQ(currentProfile(next.savedump(kProfiles)), windowedPlayer);
}

}  // namespace
