/*
 * Tests aApplication start-up with the user folders placed under XDG_DATA_HOME, which each test
 * points at its own temporary folder. A test runs Create, checks the virtual paths it reports, the
 * folders and the log file it made, then calls FinalCleanup, which writes the stop line and closes
 * the global logFile. QuietApplication records error codes instead of displaying them, so a failed
 * start can be checked. TearDown closes any log a failed test left open and restores the
 * environment variable.
 */
#include "vorn/kernel/aApplication.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "support/TestSupport.h"
#include "vorn/kernel/aLog.h"

using vorn_test::TempDir;

namespace {

class QuietApplication : public aApplication {
public:
    // Stores each code so a test can check which alerts would have appeared.
    void DisplayErrorMsg(long code) override { shown.push_back(code); }
    std::vector<long> shown;
};

class ApplicationStart : public ::testing::Test {
protected:
    void SetUp() override {
        // Keeps the earlier value so TearDown can set it back.
        if (const char* old = std::getenv("XDG_DATA_HOME")) oldData = old;
        ::setenv("XDG_DATA_HOME", data.path().c_str(), 1);
    }
    void TearDown() override {
        // Create opens the global log; if a test fails before FinalCleanup, the next test would
        // otherwise start with it still open.
        if (logFile != nullptr) {
            std::fclose(logFile);
            logFile = nullptr;
        }
        ::setenv("XDG_DATA_HOME", oldData.c_str(), 1);
    }

    std::string logPath() const { return data / "Brasswick Studio/KBV/vorn.log"; }

    TempDir data;
    std::string oldData;
};

TEST_F(ApplicationStart, MakesTheUserFoldersAndWritesTheStartAndStopLines) {
    QuietApplication app;
    // A writable empty buffer, because Create takes a non-const command line.
    char commandLine[] = "";
    ASSERT_EQ(app.Create("KBV", nullptr, commandLine, "Brasswick Studio"), 0);
    // Both the "userappdata:" and "userprof:" paths land under the temporary folder here, as the
    // folder checks below show.
    EXPECT_EQ(app.getUserAppDataPath(), "userappdata:Brasswick Studio/KBV/");
    EXPECT_EQ(app.getSavedGamesPath(), "userprof:Saved Games/Brasswick Studio/KBV/");
    EXPECT_EQ(app.getScreenShotsPath(), "userappdata:Brasswick Studio/KBV/ScreenShots/");
    EXPECT_TRUE(vorn_test::exists(data / "Brasswick Studio/KBV"));
    EXPECT_TRUE(vorn_test::exists(data / "Saved Games/Brasswick Studio/KBV"));
    // The screenshot path is reported but its folder is not made at start-up.
    EXPECT_FALSE(vorn_test::exists(data / "Brasswick Studio/KBV/ScreenShots"));
    app.FinalCleanup();
    EXPECT_EQ(logFile, nullptr);
    EXPECT_TRUE(app.shown.empty());

    const std::string log = vorn_test::readFile(logPath());
    // The log starts with five newlines, the blank lines written before the start block.
    EXPECT_EQ(log.rfind("\n\n\n\n\n", 0), 0u);
    for (const char* line : {"\tvorn Engine v1.65 started\n", "\tApplication: KBV\n", "\tLaunched on: ",
                             "\t----------------- System configuration --------------------------\n",
                             "\tvorn Engine stopped\n"})
        EXPECT_NE(log.find(line), std::string::npos) << line;
}

TEST_F(ApplicationStart, WithoutADeveloperTheFolderIsTheApplicationName) {
    QuietApplication app;
    // With a null command line and an empty developer name, the folder is the application name
    // alone.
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
        EXPECT_EQ(log.rfind(std::string(c.size, 'x'), 0) == 0, c.kept) << c.size;
        EXPECT_NE(log.find("vorn Engine stopped"), std::string::npos);
    }
}

TEST_F(ApplicationStart, UnwritableLogShowsTheReinstallAlertAndGoesOn) {
    // A folder where the log file should be.
    vorn_test::makeDirs(logPath());
    QuietApplication app;
    ASSERT_EQ(app.Create("KBV", nullptr, nullptr, "Brasswick Studio"), 0);
    // Create still returns 0 and records one alert, while logFile stays null.
    EXPECT_EQ(app.shown, std::vector<long>{0x82000002});
    EXPECT_EQ(app.errorMessage(0x82000002), "Game error. Please reinstall.");
    EXPECT_EQ(logFile, nullptr);
    app.FinalCleanup();
}

}  // namespace
