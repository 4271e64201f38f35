#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/MacWindow.h"
#include "vorn/file/aFileServer.h"
#include "vorn/kernel/aTime.h"
#include "vorn/kernel/a_types.h"

class aAnim;
class aGraphServer;
class aInputServer;

// How a run is driven, from the program's arguments: recorded or played
// input, a fixed frame time and random seed, a window that counts as
// active without a focus event (no window manager sends one under Xvfb), a
// window whatever the player's profile says, pictures of chosen frames, and
// a count of the frames drawn for whoever watches the run.
struct aRunOptions {
    std::string recordInput;   // --record FILE
    std::string playInput;     // --play FILE
    float fixedFrameTime = 0;  // --frame-time SECONDS, 0: measured
    bool seedGiven = false;    // --seed N
    unsigned seed = 0;
    bool assumeActive = false;  // --assume-active
    // --windowed: the program opens a window, never full screen, whatever
    // the player's profile says; the program consults it when it opens the
    // display.
    bool windowed = false;
    // --screenshot FRAME FILE, any number of times: the picture that the
    // frame loop's rendered frame FRAME (from 1) presents is saved as a PNG
    // file at FILE (a real path). The frames of a loading screen are left
    // out of the count, as they are out of recordings: a FRAME the count
    // reaches only after a loading screen is the first frame of that
    // loading screen.
    struct Screenshot {
        unsigned frame = 0;
        std::string file;
        bool taken = false;
    };
    std::vector<Screenshot> screenshots;
    // --draw-only-screenshots: only the frames that a --screenshot saves
    // are rasterized; the others run in full but change no pixel and are
    // not shown. A scripted run then costs what it computes, not what it
    // paints.
    bool drawOnlyScreenshots = false;
    // --frame-count FILE: after every frame the frame loop draws, FILE (a
    // real path) holds two numbers and a line end: the frame's number as
    // the screenshot options count it, and the count of all frames drawn,
    // a loading screen's too. A watcher tells a slow run from a hung one
    // by it.
    std::string frameCountFile;

    // Reads the options from a null-terminated argument vector (argv[0] is
    // the program); unknown arguments are left to others.
    static aRunOptions parse(char** argv);
};

// The engine's application object and the spine of the running program: it
// owns the file server, forms the per-user folders, opens and closes the
// log, turns window messages into activation, pause, full-screen and close
// decisions, and runs the frame loop. The game's application derives from it.
class aApplication {
public:
    aApplication();
    virtual ~aApplication();

    aApplication(const aApplication&) = delete;
    aApplication& operator=(const aApplication&) = delete;

    static aApplication* GetInstance() { return lpSingleton; }

    virtual int Create(const std::string& name, char** argv, char* commandLine, const std::string& developer);
    virtual int FinalCleanup();
    // Shows the system cursor again and ends the window system; the program
    // entry calls it last.
    void ReleasePlatform();
    // Runs the frame loop inside the platform event loop until the window
    // closes or a frame ends the program. Returns 1 without a graph server.
    virtual int Run();
    virtual void Pause(bool pause);
    virtual long MsgProc(WindowRef window, unsigned message, unsigned wParam, long lParam);
    virtual int SetAppPriority(unsigned, int) { return 0; }
    virtual void DisplayErrorMsg(long code);
    // Tells the player of a failure in words of its own: on the standard
    // error and in the error alert.
    void DisplayErrorText(const std::string& text);
    virtual void OnCrashOccured();
    virtual void CreateLoadingThread(unsigned (*entry)(void*), void* arg);
    virtual bool IsLoadingThreadFinished();
    virtual int FrameMove() { return 0; }
    // Whether the coming frame is one of a loading screen's, whose number
    // follows the data rather than the player: such frames are left out of
    // input recordings and of the screenshot options' frame count.
    virtual bool IsLoadingScreenFrame() const { return false; }
    virtual int Render() { return 0; }
    virtual void OnFocusLost() { Pause(true); }
    virtual void OnFocusGain() { Pause(false); }
    virtual void OnFullScreenToggled() {}
    // The window is asked to close (its close box, the window manager, a
    // signal to end): the last moment to keep what would be lost. The event
    // loop ends after it.
    virtual void OnCloseRequest() {}
    // Why the window is asked to close, for a log line: "the window was
    // closed", or "the program was stopped by SIGTERM" (or SIGINT).
    static std::string CloseRequestReason();
    // Called by Create once the user folders exist and before the log is
    // opened: false ends start-up there (Create returns -1) without a line
    // in the log, so that a copy that must not run leaves the log of the
    // one that runs alone. The engine runs any number of copies.
    virtual bool TakeRunningLock() { return true; }
    virtual bool IsFullScreenToggleEnabled() const { return true; }
    virtual bool IsScreenShotMakeEnabled() const { return true; }

    // One tick of the frame loop; the platform timer calls it.
    static void MacTimerProc(void* application);

    // The message text that DisplayErrorMsg shows for `code`.
    std::string errorMessage(long code) const;
    // Runs a start-up step that reports failure by throwing a long code, as
    // the graph server does, and shows that code's alert. The code reaches
    // the alert as a long: most codes of the table do not fit an int.
    // Returns false when the step failed.
    bool runStartupStep(const std::function<void()>& step);
    void ScanSystemConfiguration();

    // The servers register themselves where they live; these find them there.
    aGraphServer* getGraphServer() const { return graphServer(); }
    aInputServer* getInputServer() const { return inputServer(); }

    // The game-drawn mouse cursor: the input server keeps it (a playing copy
    // of the animation it was given) and the graph server draws it.
    aAnim* getCursorAnim() const;
    // The platform theme cursor last chosen through the input server.
    int getSystemCursor() const;

    // The game window, which the graph server owns; null without one.
    WindowRef getWindow() const;
    // The desktop of the main display.
    RECT getDesktopRect() const;

    const std::string& getName() const { return name; }
    const char* getCommandLine() const { return commandLine; }
    aFileServer& getFileServer() { return fileServer; }
    const std::string& getUserAppDataPath() const { return userAppDataPath; }
    const std::string& getAllAppDataPath() const { return allAppDataPath; }
    const std::string& getSavedGamesPath() const { return savedGamesPath; }
    const std::string& getScreenShotsPath() const { return screenShotsPath; }
    const std::string& getLogName() const { return logName; }
    const aRunOptions& getRunOptions() const { return runOptions; }
    void setRunOptions(const aRunOptions& options) { runOptions = options; }

    bool isActive() const { return active; }
    bool isPaused() const { return paused.load(std::memory_order_relaxed); }
    bool isRunning() const { return running; }
    // True once the final clean-up has run; it runs only once.
    bool isFinalCleanupDone() const { return finalCleanupDone; }

    // Seconds of the last frame as the frame loop measured it, or the fixed
    // frame time when one was asked for.
    float getFrameTime() const;
    // A run that plays its input back with a fixed frame time owes nothing
    // to the clock: its frames follow one another as fast as they are made,
    // neither paced to the tick nor to the screen's refresh.
    bool isClockFree() const;

protected:
    char** argv = nullptr;
    std::string name = "Unnamed";
    char* commandLine = nullptr;
    bool active = true;
    std::atomic<bool> paused{false};
    bool running = false;
    // The run's close request has been passed on (OnCloseRequest).
    bool closeRequested = false;
    aFileServer fileServer;
    aTime frameTimer{false};
    std::thread loadingTask;
    std::atomic<bool> loadingFinished{false};
    std::string homeDir;
    std::string logName = "vorn.log";
    std::string userAppDataPath;
    std::string savedGamesPath;
    std::string allAppDataPath;
    std::string screenShotsPath;
    aRunOptions runOptions;
    float lastFrameTime = 0;
    // Frames the frame loop has rendered, for the screenshot options (but
    // for a loading screen's).
    unsigned renderedFrames = 0;
    // Every frame the frame loop has rendered, a loading screen's too.
    unsigned drawnFrames = 0;
    bool loadingScreenFrame = false;
    bool finalCleanupDone = false;

    static aApplication* lpSingleton;

private:
    static aGraphServer* graphServer();
    static aInputServer* inputServer();
    static long dispatchMessage(WindowRef window, unsigned message, unsigned wParam, long lParam);
    void runFrame();
    // Renders one frame of the frame loop, asking the graph server for the
    // pictures the run options want of it.
    int renderFrame();
    // Puts the frame counts into the run options' frame count file.
    void writeFrameCount();
    void endFromFrameLoop();

    // The frame count file, opened at the first frame; -1 before or
    // without one, -2 once it could not be opened.
    int frameCountFd = -1;
};
