/*
 * Tests aApplication start-up and shutdown with XDG_DATA_HOME pointed at a temporary folder, so
 * the user folders and the log are written there. The ApplicationStart fixture swaps that variable
 * in SetUp and puts it back in TearDown. Each test calls Create, checks the virtual paths, folders
 * or alerts, and then calls FinalCleanup before reading the log, so the stop line has been
 * written. QuietApplication records alert codes instead of showing them. A separate test runs
 * single start-up steps that throw codes and checks which alert text reaches the log.
 */
#include "vorn/app/aApplication.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/MacUtils.h"
#include "support/TestSupport.h"
#include "vorn/kernel/aLog.h"

using vorn_test::TempDir;

namespace {

class QuietApplication : public aApplication {
public:
    // Records each alert code in call order, so tests can compare the exact sequence; an empty
    // vector means no alert was raised.
    void DisplayErrorMsg(long code) override { shown.push_back(code); }
    std::vector<long> shown;
};

class ApplicationStart : public ::testing::Test {
protected:
    void SetUp() override {
        // Saves the previous value so TearDown can put it back once the test's temporary folder is
        // gone.
        if (const char* old = std::getenv("XDG_DATA_HOME")) oldData = old;
        ::setenv("XDG_DATA_HOME", data.path().c_str(), 1);
    }
    void TearDown() override {
        // logFile is not a fixture member, so it comes from the included headers. A test that
        // stops before FinalCleanup may leave it open; closing it here means the next test starts
        // with none.
        if (logFile != nullptr) {
            std::fclose(logFile);
            logFile = nullptr;
        }
        ::setenv("XDG_DATA_HOME", oldData.c_str(), 1);
    }

    // The real file behind the userappdata: prefix, under the data home, then the developer
    // folder, then the application folder.
    std::string logPath() const { return data / "Brasswick Studio/KBV/vorn.log"; }

    TempDir data;
    std::string oldData;
};

TEST_F(ApplicationStart, MakesTheUserFoldersAndWritesTheStartAndStopLines) {
    QuietApplication app;
    // An empty but writable command line, unlike the nullptr that the other tests pass.
    char commandLine[] = "";
    ASSERT_EQ(app.Create("KBV", nullptr, commandLine, "Brasswick Studio"), 0);
    EXPECT_EQ(app.getUserAppDataPath(), "userappdata:Brasswick Studio/KBV/");
    // The userprof: prefix also resolves inside the data home, as the folder check two lines down
    // shows.
    EXPECT_EQ(app.getSavedGamesPath(), "userprof:Saved Games/Brasswick Studio/KBV/");
    EXPECT_EQ(app.getScreenShotsPath(), "userappdata:Brasswick Studio/KBV/ScreenShots/");
    EXPECT_TRUE(vorn_test::exists(data / "Brasswick Studio/KBV"));
    EXPECT_TRUE(vorn_test::exists(data / "Saved Games/Brasswick Studio/KBV"));
    // The screenshot path is only named at start-up; its folder is not created.
    EXPECT_FALSE(vorn_test::exists(data / "Brasswick Studio/KBV/ScreenShots"));
    app.FinalCleanup();
    EXPECT_EQ(logFile, nullptr);
    EXPECT_TRUE(app.shown.empty());

    const std::string log = vorn_test::readFile(logPath());
    // rfind from position 0 matches only at the very start, so each run's entry must open with
    // five blank lines.
    EXPECT_EQ(log.rfind("\n\n\n\n\n", 0), 0u);
    // "Launched on: " is matched without a line ending because the rest of that line is not fixed
    // text.
    for (const char* line : {"\tvorn Engine v1.65 started\n", "\tApplication: KBV\n",
                             "\tLaunched on: ", "\t----------------- System configuration --------------------------\n",
                             "\tvorn Engine stopped\n"})
        EXPECT_NE(log.find(line), std::string::npos) << line;
}

TEST_F(ApplicationStart, WithoutADeveloperTheFolderIsTheApplicationName) {
    QuietApplication app;
    // With an empty developer name, the path drops that level and starts with the application
    // name.
    ASSERT_EQ(app.Create("KBV", nullptr, nullptr, ""), 0);
    EXPECT_EQ(app.getUserAppDataPath(), "userappdata:KBV/");
    app.FinalCleanup();
}

TEST_F(ApplicationStart, LogIsEmptiedOnlyWhenOver50000Bytes) {
    const struct {
        size_t size;
        bool kept;
    } cases[] = {{50000, true}, {50001, false}};
    for (const auto& c : cases) {
        vorn_test::writeFile(logPath(), std::string(c.size, 'x'));
        QuietApplication app;
        ASSERT_EQ(app.Create("KBV", nullptr, nullptr, "Brasswick Studio"), 0);
        app.FinalCleanup();
        const std::string log = vorn_test::readFile(logPath());
        // Kept means the old bytes still open the file; in both cases the new run's stop line must
        // follow.
        EXPECT_EQ(log.rfind(std::string(c.size, 'x'), 0) == 0, c.kept) << c.size;
        EXPECT_NE(log.find("vorn Engine stopped"), std::string::npos);
    }
}

TEST_F(ApplicationStart, UnwritableLogShowsTheReinstallAlertAndGoesOn) {
    // A folder where the log file should be.
    vorn_test::makeDirs(logPath());
    QuietApplication app;
    ASSERT_EQ(app.Create("KBV", nullptr, nullptr, "Brasswick Studio"), 0);
    // Create still returns 0, so start-up goes on without a log after raising exactly one alert
    // with this code.
    EXPECT_EQ(app.shown, std::vector<long>{0x82000002});
    // errorMessage gives the text that the alert for a code would show.
    EXPECT_EQ(app.errorMessage(0x82000002), "Game error. Please reinstall.");
    EXPECT_EQ(logFile, nullptr);
    app.FinalCleanup();
}

// A start-up step that throws a failure code shows the alert of exactly
// that code; codes above INT_MAX must not fall through to the crash text.
TEST(ApplicationStartupStep, ThrownCodesShowTheirOwnAlert) {
    const std::string direct3d =
        "Could not initialize Direct3D.\nTo solve this problem you may want to check that the\n"
        "latest version of DirectX and latest version of drivers\nfor your video card are correctly installed.";
    const std::string driver = "A serious problem occurred with the display driver.\nPlease install latest drivers.";
    const std::string media = "Could not load required media.";
    const std::string crash = "Critical error. File \"crash.dmp\" has been saved to \n\"";
    const struct {
        long code;
        std::string alert;
    } cases[] = {
        {0x82000001, direct3d},
        {0x82000003, direct3d},
        {0x82000002, "Game error. Please reinstall."},
        {-2087, driver},
        {-43, media},
        {0x8200000B, media},
        {0x82000004, crash},
        {5, crash},
    };
    // Sends alerts to the log for this test, so their text can be read back; the old setting is
    // restored at the end.
    const bool alertsWentToLog = MacAlertsGoToLog();
    MacSetAlertsToLog(true);
    aApplication app;
    vorn_test::LogCapture log;
    for (const auto& c : cases) {
        log.clear();
        // The step throws a long; runStartupStep must catch it, report the matching alert once and
        // return false.
        EXPECT_FALSE(app.runStartupStep([&] { throw c.code; })) << std::hex << c.code;
        EXPECT_EQ(log.count("Error! "), 1u) << std::hex << c.code;
        // The messages span several lines: look in the raw log.
        EXPECT_NE(log.raw().find("\tError! " + c.alert), std::string::npos) << std::hex << c.code << "\n" << log.raw();
    }
    log.clear();
    // A step that returns normally yields true and logs no error.
    EXPECT_TRUE(app.runStartupStep([] {}));
    EXPECT_EQ(log.count("Error!"), 0u);
    MacSetAlertsToLog(alertsWentToLog);
}

}  // namespace
