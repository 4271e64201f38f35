// Program entry. For now it opens the engine's window and shows cleared
// frames (with the frame rate when the settings ask for it) until the window
// is closed; the game comes on top of this.
#include <cstdio>
#include <cstdlib>

#include "vorn/app/aApplication.h"
#include "vorn/file/aOptionsFile.h"
#include "vorn/gfx/aGraphServer.h"
#include "vorn/input/aInputServer.h"
#include "vorn/kernel/aLog.h"
#include "vorn/kernel/aTime.h"

namespace {

class cMain : public aApplication {
public:
    int Create(const std::string& appName, char** args, char* cmdLine, const std::string& developer) override {
        aApplication::Create(appName, args, cmdLine, developer);
        // The display settings; any value but "0" is on, a missing key too.
        aOptionsFile settings;
        settings.load("home:Game.ini");
        bool hiColor = false, vsync = false, showFps = false, fullScreen = false;
        if (settings.goSectionByName("Graphics")) {
            auto flag = [&](const char* key) { return settings.getFromCurrentSection(key) != "0"; };
            hiColor = flag("HiColor");
            vsync = flag("VSync");
            showFps = flag("ShowFPS");
            // --windowed keeps a window whatever the settings say (runs
            // without a person, and Xvfb, need one).
            fullScreen = flag("FullScr") && !getRunOptions().windowed;
        }
        // A start-up failure shows the alert for its own code.
        const bool started = runStartupStep(
            [&] { graph = new aGraphServer(1024, 768, fullScreen, hiColor, nullptr, 101, vsync, false); });
        if (!started) return 1;
        graph->setDrawFPS(showFps, 10, 10);
        input = new aInputServer();
        return 0;
    }

    int FinalCleanup() override {
        if (isFinalCleanupDone()) return 0;
        delete input;
        input = nullptr;
        delete graph;
        graph = nullptr;
        const int result = aApplication::FinalCleanup();
        return result < 0 ? result : 0;
    }

    int Render() override {
        if (graph == nullptr || !graph->beginScene()) return 0;
        graph->endScene();
        return 0;
    }

private:
    aGraphServer* graph = nullptr;
    aInputServer* input = nullptr;
};

cMain theApp;

}  // namespace

int main(int argc, char** argv) {
    (void)argc;
    std::srand(timeGetTime());
    char commandLine[] = "";
    const int result = theApp.Create("KBV", argv, commandLine, "Brasswick Studio");
    if (result == 0) theApp.Run();
    if (!theApp.isFinalCleanupDone()) theApp.FinalCleanup();
    theApp.ReleasePlatform();
    return result == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}
