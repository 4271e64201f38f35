/*
 * Runs the engine's application object over the platform event loop. The constructor claims the
 * single instance and routes window messages through dispatchMessage to the virtual MsgProc.
 * Create must come before Run: it reads the run options from the arguments, forms the per-user
 * folders, takes the running lock and opens the log. Run starts input playback or recording, then
 * blocks in the event loop, whose timer calls MacTimerProc and so runFrame once per tick; each
 * frame reads input, calls FrameMove, and renders through renderFrame, which handles the
 * screenshot and frame-count options. FinalCleanup runs once, from a failing frame or from the
 * caller, and sets finalCleanupDone, after which runFrame does nothing.
 */
#include "vorn/app/aApplication.h"

#include <csignal>

#include <fcntl.h>
#include <sys/utsname.h>
#include <unistd.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <utility>
#include <vector>

#include "platform/MacEventLoop.h"
#include "platform/MacUtils.h"
#include "platform/WinMessages.h"
#include "vorn/file/MacFopen.h"
#include "vorn/gfx/aGraphServer.h"
#include "vorn/input/aInputServer.h"
#include "vorn/kernel/aException.h"
#include "vorn/kernel/aKeyCodes.h"
#include "vorn/kernel/aLog.h"
#include "vorn/kernel/aPause.h"
#include "vorn/kernel/a_random.h"

// Set by the constructor; the destructor clears it only while it still points to the object being
// destroyed.
aApplication* aApplication::lpSingleton = nullptr;

namespace {

const char* const kDashes = "-----------------------------------------------------------------";
// Bytes, as ftell reports them: a log that has grown past this when Create opens it is started
// afresh.
constexpr long kLogSizeLimit = 50000;
// Seconds before the first tick, then between ticks; a clock-free run asks for a period of 0
// instead.
constexpr double kFirstTick = 0.5;
constexpr double kTickPeriod = 1.0 / 30.0;
// While a loading thread runs, runFrame pads each frame to about 1/30 s, so loading frames do not
// spin.
constexpr float kLoadingFramePeriod = 0.033333335f;

// The OpenGL driver allocates and frees large blocks on every draw. By
// default glibc hands freed memory at the top of the heap back to the system
// once more than the trim threshold is free, and serves large blocks with
// mappings of their own that are unmapped again on free; every frame then
// faults the same memory in afresh, which made drawing several times slower
// (a room of many pictures, particles, text). Keeping freed memory for reuse
// costs at most the thresholds in address space the process holds on to.
void keepFreedMemoryForReuse() {
#ifdef __GLIBC__
    // The static initializer makes the two mallopt calls happen once per process, however often
    // this is called.
    static const bool once = [] {
        mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
        mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
        return true;
    }();
    (void)once;
#endif
}

}  // namespace

// Options that need a value are ignored when the value is missing, and the loop goes on with the
// next argument.
aRunOptions aRunOptions::parse(char** argv) {
    aRunOptions options;
    if (argv == nullptr || argv[0] == nullptr) return options;
    for (int i = 1; argv[i] != nullptr; ++i) {
        const std::string arg = argv[i];
        // Always readable: argv[i] is not null, so argv[i + 1] is at worst the terminating null.
        const char* next = argv[i + 1];
        if (arg == "--record" && next != nullptr) {
            options.recordInput = next;
            ++i;
        } else if (arg == "--play" && next != nullptr) {
            options.playInput = next;
            ++i;
        } else if (arg == "--frame-time" && next != nullptr) {
            options.fixedFrameTime = std::strtof(next, nullptr);
            // Zero, negative or unreadable text (strtof gives 0) and NaN (which fails every
            // comparison) all fall back to 0, the measured frame time.
            if (!(options.fixedFrameTime > 0)) options.fixedFrameTime = 0;
            ++i;
        } else if (arg == "--seed" && next != nullptr) {
            options.seedGiven = true;
            // Unreadable digits still set seedGiven, with a seed of 0.
            options.seed = static_cast<unsigned>(std::strtoul(next, nullptr, 10));
            ++i;
        } else if (arg == "--assume-active") {
            options.assumeActive = true;
        } else if (arg == "--windowed") {
            options.windowed = true;
        } else if (arg == "--screenshot" && next != nullptr && argv[i + 2] != nullptr) {
            // Frames count from 1; a frame that is not a whole number
            // above 0 drops the request.
            char* end = nullptr;
            const unsigned long frame = std::strtoul(next, &end, 10);
            // strtoul wraps a leading minus into a huge value, hence the explicit check; "5" is
            // kept, while "0", "5x", "" and "-3" are dropped. The upper bound keeps the frame
            // within 32 bits where long is wider.
            if (end != next && *end == '\0' && next[0] != '-' && frame > 0 && frame <= 0xFFFFFFFFul)
                options.screenshots.push_back({static_cast<unsigned>(frame), argv[i + 2]});
            // Both values are consumed even when the request is dropped.
            i += 2;
        } else if (arg == "--draw-only-screenshots") {
            options.drawOnlyScreenshots = true;
        } else if (arg == "--frame-count" && next != nullptr) {
            options.frameCountFile = next;
            ++i;
        }
    }
    return options;
}

aApplication::aApplication() {
    // Runs before the application allocates anything of size.
    keepFreedMemoryForReuse();
    homeDir = aFileServer::getHomeDir();
    a_assert_named(lpSingleton == nullptr, "aApplication", "lpSingleton == 0");
    lpSingleton = this;
    // From here on, messages reach this object's MsgProc while it is the instance.
    aGraphServer::setMessageHandler(&aApplication::dispatchMessage);
}

aApplication::~aApplication() {
    // A loading thread still running at exit must not outlive its owner.
    if (loadingTask.joinable()) loadingTask.join();
    // Only values of 0 or above are descriptors; -1 and -2 mark none.
    if (frameCountFd >= 0) ::close(frameCountFd);
    if (lpSingleton == this) {
        lpSingleton = nullptr;
        aGraphServer::setMessageHandler(nullptr);
    }
}

aGraphServer* aApplication::graphServer() { return aGraphServer::GetInstance(); }

aInputServer* aApplication::inputServer() { return aInputServer::GetInstance(); }

long aApplication::dispatchMessage(WindowRef window, unsigned message, unsigned wParam, long lParam) {
    // Without an instance, for example before construction or after destruction, messages get the
    // default handling.
    if (lpSingleton != nullptr) return lpSingleton->MsgProc(window, message, wParam, lParam);
    return DefWindowProc(window, message, wParam, lParam);
}

aAnim* aApplication::getCursorAnim() const {
    aInputServer* input = inputServer();
    return input != nullptr ? input->getCursorAnim() : nullptr;
}

int aApplication::getSystemCursor() const {
    aInputServer* input = inputServer();
    return input != nullptr ? input->getSystemCursor() : 0;
}

WindowRef aApplication::getWindow() const {
    aGraphServer* graph = graphServer();
    return graph != nullptr ? graph->getWindow() : nullptr;
}

// Returns -1 only when TakeRunningLock refuses; a log that cannot be opened shows an alert, but
// start-up still returns 0.
int aApplication::Create(const std::string& appName, char** args, char* cmdLine, const std::string& developer) {
    name = appName;
    aGraphServer::setDefaultTitle(name);
    commandLine = cmdLine;
    argv = args;
    runOptions = aRunOptions::parse(args);
    // The run's random numbers are seeded only when --seed was given.
    if (runOptions.seedGiven) a_seedRun(runOptions.seed);

    std::string tail;
    if (!developer.empty()) tail = developer + "/";
    // With developer "Dev" and name "Game", tail is "Dev/Game/", and the screenshots folder is
    // "userappdata:Dev/Game/ScreenShots/"; without a developer, tail is just "Game/".
    tail += name + "/";
    userAppDataPath = "userappdata:" + tail;
    allAppDataPath = "allappdata:" + tail;
    savedGamesPath = "userprof:Saved Games/" + tail;
    screenShotsPath = userAppDataPath + "ScreenShots/";

    // The screenshots folder is not created here.
    for (const std::string* path : {&userAppDataPath, &allAppDataPath, &savedGamesPath}) {
        if (!fileServer.dirExists(*path, false)) fileServer.makeDir(*path);
    }

    if (!TakeRunningLock()) return -1;

    const std::string logPath = fileServer.manglePath(userAppDataPath + logName);
    // "a+" keeps earlier runs; the seek to the end lets ftell give the current size.
    logFile = Mac_fopen(logPath.c_str(), "a+");
    const bool opened = logFile != nullptr;
    if (opened) {
        std::fseek(logFile, 0, SEEK_END);
        if (std::ftell(logFile) > kLogSizeLimit) {
            std::fclose(logFile);
            // "w+" truncates. If this reopen fails, logFile is null while opened stays true, hence
            // the check before writing the spacer lines.
            logFile = Mac_fopen(logPath.c_str(), "w+");
        }
    }
    if (opened) {
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        // Restarted by Run, so the first frame measures from the start of the loop.
        frameTimer.start();
        if (logFile != nullptr) {
            std::fputs("\n\n\n\n\n", logFile);
            std::fflush(logFile);
        }
        a_log("vorn Engine %s started", "v1.65");
        a_log("%s", kDashes);
        a_log("Application: %s", name.c_str());
        // Day.month.year: tm_mon counts from 0 and tm_year from 1900.
        a_log("Launched on: %.2u.%.2u.%.4u, %.2u:%.2u:%.2u", unsigned(local.tm_mday), unsigned(local.tm_mon + 1),
              unsigned(local.tm_year + 1900), unsigned(local.tm_hour), unsigned(local.tm_min), unsigned(local.tm_sec));
        a_log("%s", "");
        ScanSystemConfiguration();
    } else {
        DisplayErrorMsg(0x82000002);
    }
    return 0;
}

void aApplication::ScanSystemConfiguration() {
    a_log("----------------- System configuration --------------------------");
    utsname info{};
    std::string system = "Linux";
    // "Linux" stands when uname fails.
    if (uname(&info) == 0) system = std::string(info.sysname) + " " + info.release;
    a_log("    Operating System: %s", system.c_str());
    a_log("%s", "");
    a_log("    Application Path: %s", homeDir.c_str());
    a_log("%s", kDashes);
}

// The flag makes later calls return at once. The loading thread is joined before the graphics are
// released, and the log is closed last so that the stop lines reach it.
int aApplication::FinalCleanup() {
    if (finalCleanupDone) return 0;
    finalCleanupDone = true;
    if (loadingTask.joinable()) loadingTask.join();
    aGraphServer::ReleaseDirectDrawInterface();
    a_log("%s", kDashes);
    a_log("vorn Engine stopped");
    a_log("%s", "");
    if (logFile != nullptr) {
        std::fclose(logFile);
        logFile = nullptr;
    }
    return 0;
}

void aApplication::ReleasePlatform() {
    SetAutoEnforceCursor(false);
    ShowCursor(true);
    MacShutdownPlatform();
}

int aApplication::Run() {
    if (graphServer() == nullptr) {
        a_log("aApplication: Error, aGraphServer object not created!");
        return 1;
    }
    // How the run is driven reaches the input server here, once it exists.
    if (aInputServer* input = inputServer()) {
        // Playback wins when both --play and --record are given.
        if (!runOptions.playInput.empty()) {
            input->startPlaybackFromFile(runOptions.playInput);
            // A played-back run ends with its recording.
            input->setPlaybackEnd([] { MacPostCloseRequest(); });
        } else if (!runOptions.recordInput.empty()) {
            input->startRecordingTo(runOptions.recordInput);
        }
    }
    frameTimer.start();
    // Reset so that a close in this run reaches OnCloseRequest once.
    closeRequested = false;
    running = true;
    SetAutoEnforceCursor(true);
    ShowCursor(false);
    // Blocks until QuitApplicationEventLoop; this object is the timer's argument, which
    // MacTimerProc casts back.
    RunApplicationEventLoop(&aApplication::MacTimerProc, this, kFirstTick, isClockFree() ? 0.0 : kTickPeriod);
    running = false;
    return 0;
}

std::string aApplication::CloseRequestReason() {
    // A stop signal of 0 means no signal, so the window itself was closed.
    switch (MacStopSignal()) {
        case 0: return "the window was closed";
        case SIGINT: return "the program was stopped by SIGINT";
        case SIGTERM: return "the program was stopped by SIGTERM";
        default: return "the program was stopped by signal " + std::to_string(MacStopSignal());
    }
}

void aApplication::Pause(bool pause) {
    paused.store(pause, std::memory_order_relaxed);
    // The atomic is a lone flag, so relaxed ordering suffices; aPause carries the same state for
    // the rest of the engine.
    aPause::set(pause);
}

void aApplication::MacTimerProc(void* application) { static_cast<aApplication*>(application)->runFrame(); }

bool aApplication::isClockFree() const {
    // Both are needed: a fixed frame time alone still follows the clock, and so does a playback
    // with measured frames.
    return !runOptions.playInput.empty() && runOptions.fixedFrameTime > 0;
}

float aApplication::getFrameTime() const {
    return runOptions.fixedFrameTime > 0 ? runOptions.fixedFrameTime : lastFrameTime;
}

void aApplication::endFromFrameLoop() {
    // Cleanup first sets finalCleanupDone, so a tick still queued before the loop ends runs no
    // frame.
    FinalCleanup();
    QuitApplicationEventLoop();
}

void aApplication::runFrame() {
    // After the final clean-up no frame runs, however the tick arrives.
    if (finalCleanupDone || !active) return;

    float t = frameTimer.getTimePeriodInSec();
    if (graphServer() != nullptr) {
        const unsigned rate = graphServer()->getRefreshRate();
        // A rate of 0 or above 1000 is taken as 160 Hz. At 60 Hz the period is about 0.0167 s; if
        // the frame took 0.010 s, the program sleeps 6 ms (the fraction is truncated) and measures
        // again.
        const float period = 1.0f / static_cast<float>(rate == 0 || rate > 1000 ? 160 : rate);
        // Only a windowed, vsynced, clock-bound run is paced here; full screen leaves pacing to
        // the display.
        if (!isClockFree() && !graphServer()->getFullscreen() && graphServer()->getVSync() && period > t) {
            Sleep(static_cast<unsigned>(1000.0f * (period - t)));
            t = frameTimer.getTimePeriodInSec();
        }
    }
    if (loadingTask.joinable() && !loadingFinished.load() && t < kLoadingFramePeriod) {
        Sleep(static_cast<unsigned>(1000.0f * (kLoadingFramePeriod - t)));
        t = frameTimer.getTimePeriodInSec();
    }
    // The stored frame time includes the sleeps above, and the timer restarts to measure the next
    // frame.
    lastFrameTime = t;
    frameTimer.start();

    loadingScreenFrame = IsLoadingScreenFrame();
    if (inputServer() != nullptr) {
        // Events of loading frames stay out of recordings, whose frame count would otherwise
        // depend on how long loading took.
        if (loadingScreenFrame)
            inputServer()->readEventsOutsideRecording();
        else
            inputServer()->readEvents();
    }

    int result = 0;
    try {
        // Command+Return toggles full screen and skips the rest of the frame: no FrameMove and no
        // render.
        if (IsFullScreenToggleEnabled() && inputServer() != nullptr && graphServer() != nullptr &&
            inputServer()->isKeyPressed(KeyCode::Command) && inputServer()->isKeyDownNow(KeyCode::Return)) {
            graphServer()->setFullscreen(!graphServer()->getFullscreen());
            OnFullScreenToggled();
            return;
        }
        // A paused frame neither moves nor renders, so the frame counts do not advance.
        if (!isPaused()) {
            result = FrameMove();
            // A positive FrameMove result skips rendering without ending the run; only a negative
            // one ends it.
            if (result == 0) result = renderFrame();
        }
    } catch (const aException& e) {
        // A failed hard check ends the run in order rather than with an abort.
        a_log("%s", e.text().c_str());
        endFromFrameLoop();
        return;
    }
    if (result < 0) {
        endFromFrameLoop();
        return;
    }
    // The A key saves a screenshot on the frame it goes down, after that frame has rendered.
    if (IsScreenShotMakeEnabled() && inputServer() != nullptr && graphServer() != nullptr &&
        inputServer()->isKeyDownNow(KeyCode::A))
        graphServer()->saveScreenShot(screenShotsPath, "ScreenShot");
}

int aApplication::renderFrame() {
    // A loading screen's frame stands for the next counted frame, until
    // that frame comes; each request is captured once.
    if (!loadingScreenFrame) ++renderedFrames;
    ++drawnFrames;
    // With renderedFrames at 4, a loading frame stands for frame 5 and takes its request; when the
    // real frame 5 comes, the taken flag keeps it from being saved twice.
    const unsigned frame = loadingScreenFrame ? renderedFrames + 1 : renderedFrames;
    aGraphServer* graph = graphServer();
    std::vector<std::string> files;
    for (aRunOptions::Screenshot& shot : runOptions.screenshots)
        if (shot.frame == frame && !shot.taken) {
            files.push_back(shot.file);
            shot.taken = true;
        }
    // Only the frame loop's frames are counted and captured: a repaint that
    // the window system asks for in between is not one of them.
    if (runOptions.drawOnlyScreenshots && graph != nullptr) graph->setBlind(files.empty());
    int result = 0;
    if (files.empty() || graph == nullptr) {
        result = Render();
    } else {
        graph->setSceneCapture(std::move(files));
        result = Render();
        // Cleared after the render so that a WM_PAINT render in between captures nothing.
        graph->setSceneCapture({});
    }
    // Written after every frame loop render, whatever Render returned.
    writeFrameCount();
    return result;
}

void aApplication::writeFrameCount() {
    // -2 means the file failed once; nothing is tried again.
    if (runOptions.frameCountFile.empty() || frameCountFd == -2) return;
    if (frameCountFd < 0) {
        // Opened and truncated on the first frame only; later writes go over it in place.
        frameCountFd = ::open(runOptions.frameCountFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (frameCountFd < 0) {
            a_log("aApplication. Cannot write the frame count: %s", runOptions.frameCountFile.c_str());
            frameCountFd = -2;
            return;
        }
    }
    // The counts only grow, and so does their text: written over the old
    // one in place, it leaves nothing of it behind.
    char text[32];
    // With 12 counted and 15 drawn frames, the text is "12 15\n".
    const int length = std::snprintf(text, sizeof text, "%u %u\n", renderedFrames, drawnFrames);
    if (length > 0 && ::pwrite(frameCountFd, text, static_cast<size_t>(length), 0) < 0) {
        a_log("aApplication. Cannot write the frame count: %s", runOptions.frameCountFile.c_str());
        ::close(frameCountFd);
        frameCountFd = -2;
    }
}

long aApplication::MsgProc(WindowRef wnd, unsigned message, unsigned wParam, long lParam) {
    switch (message) {
        case WM_DESTROY:
        case WM_CLOSE:
            // Close and destroy messages that arrive while the graphics are being reset are
            // ignored.
            if (aGraphServer::g_Resetting) return 0;
            // WM_DESTROY only follows the program's own disposal of the
            // window; a close request comes from outside.
            // The close box is followed by the window system's quit: one
            // close request, saved and logged once.
            if (message == WM_CLOSE && running && !closeRequested) {
                closeRequested = true;
                OnCloseRequest();
            }
            // Either message ends the event loop, whether or not OnCloseRequest ran.
            QuitApplicationEventLoop();
            return 0;
        case WM_SIZE:
            // Maximizing switches to full screen instead of enlarging the window, and the default
            // handling is skipped.
            if (wParam == SIZE_MAXIMIZED) {
                MacSelectWindow(getWindow());
                if (graphServer() != nullptr && !graphServer()->getFullscreen()) {
                    graphServer()->setFullscreen(true);
                    OnFullScreenToggled();
                }
                return 0;
            }
            return DefWindowProc(wnd, message, wParam, lParam);
        case WM_PAINT:
            // Renders directly rather than through renderFrame, so repaints are neither counted
            // nor captured; full screen gets no repaint here.
            if (running && graphServer() != nullptr && !graphServer()->getFullscreen()) Render();
            return DefWindowProc(wnd, message, wParam, lParam);
        case WM_ACTIVATEAPP: {
            // A wParam of 1 means activation; any other value means deactivation.
            const bool activate = wParam == 1;
            // Without a window manager no focus event ever comes; the run
            // options can keep the application active regardless.
            if (!activate && runOptions.assumeActive) return 0;
            // A repeated activation or deactivation changes nothing and calls no hook.
            if (active == activate) return 0;
            active = activate;
            if (aInputServer* input = inputServer()) input->setActive(active);
            if (activate) {
                MacSelectWindow(getWindow());
                OnFocusGain();
            } else {
                OnFocusLost();
                // One render after focus is lost: the default OnFocusLost pauses, and paused
                // frames no longer render.
                if (graphServer() != nullptr) Render();
            }
            return 0;
        }
        case WM_CURSORUPDATE:
            if (inputServer() != nullptr && !inputServer()->isCursorShowed()) ShowCursor(false);
            // Answers 1, unlike the other handled messages.
            return 1;
        case WM_SYSCOMMAND:
            // The key-menu command is swallowed, and the screen saver and monitor power-off are
            // refused while the application is active.
            if (wParam == SC_KEYMENU) return 0;
            if ((wParam == SC_SCREENSAVE || wParam == SC_MONITORPOWER) && active) return 0;
            return DefWindowProc(wnd, message, wParam, lParam);
        case WM_MOUSEMOVE: return 0;
        case WM_CHAR:
            // Typed text; the control characters below the space belong to
            // keys that the key states already carry (Return, Tab, ...).
            if (wParam >= 0x20 && wParam != 0x7F)
                if (aInputServer* input = inputServer()) input->addTypedCharacter(static_cast<wchar_t>(wParam));
            return 0;
        default: return DefWindowProc(wnd, message, wParam, lParam);
    }
}

// Deletes whatever the input server lookup finds.
void aApplication::OnCrashOccured() { delete inputServer(); }

void aApplication::CreateLoadingThread(unsigned (*entry)(void*), void* arg) {
    // One loading thread at a time; a second request is logged and dropped until the first has
    // been joined.
    if (loadingTask.joinable()) {
        a_log("Error: thread for loading already created!");
        return;
    }
    // Cleared before the thread starts, so runFrame and IsLoadingThreadFinished never see the
    // previous thread's result.
    loadingFinished.store(false);
    loadingTask = std::thread([this, entry, arg] {
        entry(arg);
        // Set only after entry returns; entry's return value is ignored.
        loadingFinished.store(true);
    });
}

bool aApplication::IsLoadingThreadFinished() {
    if (!loadingTask.joinable() || !loadingFinished.load()) return false;
    // After the join the thread is no longer joinable, so later calls return false: true comes
    // once per loading thread.
    loadingTask.join();
    return true;
}

RECT aApplication::getDesktopRect() const {
    int x = 0, y = 0, w = 0, h = 0;
    MacGetDesktopRect(x, y, w, h);
    // Origin and size become edges: x 0, y 0, w 1920, h 1080 give {0, 0, 1920, 1080}.
    return RECT{x, y, x + w, y + h};
}

std::string aApplication::errorMessage(long code) const {
    switch (code) {
        case 0x82000001:
        case 0x82000003:
            return "Could not initialize Direct3D.\nTo solve this problem you may want to check that the\n"
                   "latest version of DirectX and latest version of drivers\n"
                   "for your video card are correctly installed.";
        case 0x82000002: return "Game error. Please reinstall.";
        case -2087: return "A serious problem occurred with the display driver.\nPlease install latest drivers.";
        case -43:
        case 0x8200000B: return "Could not load required media.";
        default:
            // Any code outside the table gets the crash text, naming the user application data
            // folder as a real path.
            return "Critical error. File \"crash.dmp\" has been saved to \n\"" +
                   fileServer.manglePath(userAppDataPath) + "\"\n";
    }
}

bool aApplication::runStartupStep(const std::function<void()>& step) {
    try {
        step();
    } catch (long code) {
        DisplayErrorMsg(code);
        return false;
    }
    return true;
}

void aApplication::DisplayErrorMsg(long code) {
    // A full-screen window is collapsed while the alert is up and then restored, so the alert can
    // be seen.
    const bool collapse = graphServer() != nullptr && graphServer()->getFullscreen() && getWindow() != nullptr;
    if (collapse) MacCollapseWindow(getWindow(), true);
    MacShowErrorAlert(errorMessage(code).c_str());
    if (collapse) MacCollapseWindow(getWindow(), false);
}

void aApplication::DisplayErrorText(const std::string& text) {
    // Whoever started the program from a terminal or a script reads it there.
    std::fprintf(stderr, "%s: %s\n", name.c_str(), text.c_str());
    std::fflush(stderr);
    const bool collapse = graphServer() != nullptr && graphServer()->getFullscreen() && getWindow() != nullptr;
    if (collapse) MacCollapseWindow(getWindow(), true);
    MacShowErrorAlert(text.c_str());
    if (collapse) MacCollapseWindow(getWindow(), false);
}
