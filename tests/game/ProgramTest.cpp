// The program itself, started as a person would, under Xvfb.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "support/TestSupport.h"

using vorn_test::TempDir;

namespace {

TEST(Program, OpensTheWindowRunsFramesAndEndsOnClose) {
    TempDir data;
    const std::string home = VORN_SOURCE_DIR "/data";
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::setenv("XDG_DATA_HOME", data.path().c_str(), 1);
        ::setenv("VORN_ALERTS", "log", 1);
        execl(VORN_PROGRAM, VORN_PROGRAM, "--home", home.c_str(), "--assume-active", "--windowed",
              static_cast<char*>(nullptr));
        _exit(127);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2500));
    // A close from outside arrives as the window's close request.
    ASSERT_EQ(kill(child, SIGTERM), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);

    const std::string log = vorn_test::readFile(data / "Brasswick Studio/KBV/vorn.log");
    EXPECT_NE(log.find("\tvorn Engine v1.65 started\n"), std::string::npos) << log;
    EXPECT_NE(log.find("\tApplication: KBV\n"), std::string::npos);
    EXPECT_NE(log.find("\t    Application Path: " + home + "/\n"), std::string::npos) << log;
    EXPECT_NE(log.find("\tBuild: 4051, release compilation\n"), std::string::npos) << log;
    EXPECT_EQ(log.find("Error:"), std::string::npos) << log;
    // The profiles are written on the way out.
    EXPECT_TRUE(vorn_test::exists(data / "Brasswick Studio/KBV/KBV_profiles.dat"));
    EXPECT_NE(log.find("\taGraphServer. Average fps"), std::string::npos) << log;
    EXPECT_NE(log.find("\tvorn Engine stopped\n"), std::string::npos);
    EXPECT_LT(log.find("Average fps"), log.find("vorn Engine stopped"));
}

// A display without OpenGL: the graph server cannot start, and the alert
// names the display problem rather than a crash.
TEST(Program, AGraphServerFailureShowsItsOwnAlert) {
    TempDir data;
    TempDir home;
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::setenv("XDG_DATA_HOME", data.path().c_str(), 1);
        ::setenv("VORN_ALERTS", "log", 1);
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        execl(VORN_PROGRAM, VORN_PROGRAM, "--home", home.path().c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_NE(WEXITSTATUS(status), 0);

    const std::string log = vorn_test::readFile(data / "Brasswick Studio/KBV/vorn.log");
    EXPECT_NE(log.find("\tError! Could not initialize Direct3D.\n"), std::string::npos) << log;
    EXPECT_EQ(log.find("crash.dmp"), std::string::npos) << log;
    EXPECT_NE(log.find("\tvorn Engine stopped\n"), std::string::npos) << log;
}

}  // namespace
