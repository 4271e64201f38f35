#pragma once

// An application object made the way the game makes its own ("KBV" by
// "Brasswick Studio"), whose user folders lie in a fresh temporary folder,
// and a log captured for the test. The profile file-name prefix is the
// game's.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "game/profiles/Profile.h"
#include "game/profiles/ProfilesManager.h"
#include "support/QuietApp.h"
#include "support/TestSupport.h"
#include "vorn/kernel/aLog.h"

namespace game_test {

class GameFolders : public ::testing::Test {
protected:
    void SetUp() override {
        if (const char* old = std::getenv("XDG_DATA_HOME")) {
            hadData = true;
            oldData = old;
        }
        ::setenv("XDG_DATA_HOME", data.path().c_str(), 1);
        // The file server reads the variable when the application is made.
        app = std::make_unique<vorn_test::QuietApp>();
        char commandLine[] = "";
        ASSERT_EQ(app->Create("KBV", nullptr, commandLine, "Brasswick Studio"), 0);
        if (logFile != nullptr) {
            std::fclose(logFile);
            logFile = nullptr;
        }
        log.emplace();
        ProfilesManager::FileNamePrefix = "KBV";
        Profile::Current = Profile();
    }

    void TearDown() override {
        log.reset();
        app.reset();
        if (hadData)
            ::setenv("XDG_DATA_HOME", oldData.c_str(), 1);
        else
            ::unsetenv("XDG_DATA_HOME");
        ProfilesManager::FileNamePrefix.clear();
        Profile::Current = Profile();
    }

    // The real folders behind userappdata: and the saved games.
    std::string appDataDir() const { return data / "Brasswick Studio/KBV"; }
    std::string savesDir() const { return data / "Saved Games/Brasswick Studio/KBV"; }
    std::string profilesFile() const { return appDataDir() + "/KBV_profiles.dat"; }

    vorn_test::TempDir data;
    std::unique_ptr<vorn_test::QuietApp> app;
    std::optional<vorn_test::LogCapture> log;
    bool hadData = false;
    std::string oldData;
};

}  // namespace game_test
