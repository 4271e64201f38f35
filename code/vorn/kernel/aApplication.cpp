/*
 * Sets up the application object. The constructor registers the one instance in lpSingleton and
 * reads the home folder. Create then forms the per-user folder paths, makes any that are missing,
 * opens the global logFile that a_log writes through, and logs the start lines and the system
 * description. FinalCleanup logs the stop lines and closes the file. Create must run before
 * anything needs the log, since a_log writes nothing while logFile is null. errorMessage maps a
 * code to the text that DisplayErrorMsg prints to standard error.
 */
#include "vorn/kernel/aApplication.h"

#include <sys/utsname.h>

#include <cstdio>
#include <ctime>

#include "vorn/kernel/aLog.h"

aApplication* aApplication::lpSingleton = nullptr;

namespace {

const char* const kDashes = "-----------------------------------------------------------------";
constexpr long kLogSizeLimit = 50000;

}  // namespace

aApplication::aApplication() {
    homeDir = aFileServer::getHomeDir();
    // The check is soft: a second instance only logs the failure and still takes over lpSingleton.
    a_assert_named(lpSingleton == nullptr, "aApplication", "lpSingleton == 0");
    lpSingleton = this;
}

aApplication::~aApplication() {
    // Only the registered instance clears the pointer, so destroying an instance that was replaced
    // leaves the newer one reachable.
    if (lpSingleton == this) lpSingleton = nullptr;
}

int aApplication::Create(const std::string& appName, char** args, char* cmdLine,
                         const std::string& developer) {
    name = appName;
    commandLine = cmdLine;
    argv = args;

    // With developer "Dev" and name "Game", tail is "Dev/Game/", giving "userappdata:Dev/Game/"
    // and "userappdata:Dev/Game/ScreenShots/". An empty developer gives just "Game/".
    std::string tail;
    if (!developer.empty()) tail = developer + "/";
    tail += name + "/";
    userAppDataPath = "userappdata:" + tail;
    allAppDataPath = "allappdata:" + tail;
    savedGamesPath = "userprof:Saved Games/" + tail;
    screenShotsPath = userAppDataPath + "ScreenShots/";

    // The screenshots folder is not in this list, so it is not created here.
    for (const std::string* path : {&userAppDataPath, &allAppDataPath, &savedGamesPath}) {
        if (!fileServer.dirExists(*path, false)) fileServer.makeDir(*path);
    }

    const std::string logPath = fileServer.manglePath(userAppDataPath + logName);
    // "a+" creates a missing file, and every write goes to its end.
    logFile = std::fopen(logPath.c_str(), "a+");
    const bool opened = logFile != nullptr;
    if (opened) {
        // Seeking to the end makes ftell report the file size. Past 50000 bytes the file is
        // reopened with "w+", which empties it, so the log starts over instead of growing without
        // bound.
        std::fseek(logFile, 0, SEEK_END);
        if (std::ftell(logFile) > kLogSizeLimit) {
            std::fclose(logFile);
            logFile = std::fopen(logPath.c_str(), "w+");
        }
    }
    if (opened) {
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        // tm_mon counts from 0 and tm_year from 1900, hence the +1 and +1900 below. "%.2u" pads to
        // two digits, so day 5 prints as 05.
        localtime_r(&now, &local);
        frameTimer.start();
        if (logFile != nullptr) {
            // The blank lines set this run apart from the previous run's lines in the appended
            // file.
            std::fputs("\n\n\n\n\n", logFile);
            std::fflush(logFile);
        }
        a_log("vorn Engine %s started", "v1.65");
        a_log("%s", kDashes);
        a_log("Application: %s", name.c_str());
        a_log("Launched on: %.2u.%.2u.%.4u, %.2u:%.2u:%.2u", unsigned(local.tm_mday),
              unsigned(local.tm_mon + 1), unsigned(local.tm_year + 1900), unsigned(local.tm_hour),
              unsigned(local.tm_min), unsigned(local.tm_sec));
        a_log("%s", "");
        ScanSystemConfiguration();
    } else {
        // When the log cannot be opened, the error is reported and Create still returns 0.
        DisplayErrorMsg(0x82000002);
    }
    return 0;
}

void aApplication::ScanSystemConfiguration() {
    a_log("----------------- System configuration --------------------------");
    utsname info{};
    std::string system = "Linux";
    // Falls back to the plain word when uname fails; otherwise the line shows the system name and
    // release.
    if (uname(&info) == 0) system = std::string(info.sysname) + " " + info.release;
    a_log("    Operating System: %s", system.c_str());
    a_log("%s", "");
    a_log("    Application Path: %s", homeDir.c_str());
    a_log("%s", kDashes);
}

int aApplication::FinalCleanup() {
    a_log("%s", kDashes);
    a_log("vorn Engine stopped");
    a_log("%s", "");
    if (logFile != nullptr) {
        std::fclose(logFile);
        // Nulling the stream makes later a_log calls write nothing instead of using a closed file.
        logFile = nullptr;
    }
    return 0;
}

std::string aApplication::errorMessage(long code) const {
    switch (code) {
        case 0x82000001:
        case 0x82000003:
            return "Could not initialize Direct3D.\nTo solve this problem you may want to check that the\n"
                   "latest version of DirectX and latest version of drivers\n"
                   "for your video card are correctly installed.";
        case 0x82000002:
            return "Game error. Please reinstall.";
        case -2087:
            return "A serious problem occurred with the display driver.\nPlease install latest drivers.";
        case -43:
        case 0x8200000B:
            return "Could not load required media.";
        // Any code not listed gets the crash-dump text, which names the user app data folder as a
        // real path.
        default:
            return "Critical error. File \"crash.dmp\" has been saved to \n\"" +
                   fileServer.manglePath(userAppDataPath) + "\"\n";
    }
}

void aApplication::DisplayErrorMsg(long code) {
    std::fprintf(stderr, "Error! %s\n", errorMessage(code).c_str());
}
