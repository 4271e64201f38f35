#pragma once

#include <string>

#include "vorn/file/aFileServer.h"
#include "vorn/kernel/aTime.h"

// The engine's application object: owns the file server, forms the per-user
// folders and opens and closes the log. The game's application derives from it.
class aApplication {
public:
    aApplication();
    virtual ~aApplication();

    aApplication(const aApplication&) = delete;
    aApplication& operator=(const aApplication&) = delete;

    static aApplication* GetInstance() { return lpSingleton; }

    // Stores the name and command line, creates the user folders and opens
    // the log. Returns 0.
    virtual int Create(const std::string& name, char** argv, char* commandLine,
                       const std::string& developer);
    // Writes the stop lines and closes the log. Returns 0.
    virtual int FinalCleanup();
    // Shows the error alert for `code`; also writes it to standard error.
    virtual void DisplayErrorMsg(long code);

    // The message text that DisplayErrorMsg shows for `code`.
    std::string errorMessage(long code) const;

    void ScanSystemConfiguration();

    const std::string& getName() const { return name; }
    const char* getCommandLine() const { return commandLine; }
    aFileServer& getFileServer() { return fileServer; }
    const std::string& getUserAppDataPath() const { return userAppDataPath; }
    const std::string& getAllAppDataPath() const { return allAppDataPath; }
    const std::string& getSavedGamesPath() const { return savedGamesPath; }
    const std::string& getScreenShotsPath() const { return screenShotsPath; }
    const std::string& getLogName() const { return logName; }

protected:
    char** argv = nullptr;
    std::string name = "Unnamed";
    char* commandLine = nullptr;
    bool active = true;
    bool paused = false;
    bool running = false;
    aFileServer fileServer;
    aTime frameTimer{false};
    std::string homeDir;
    std::string logName = "vorn.log";
    std::string userAppDataPath;
    std::string savedGamesPath;
    std::string allAppDataPath;
    std::string screenShotsPath;

    static aApplication* lpSingleton;
};
