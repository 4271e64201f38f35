// Program entry. For now it opens the engine's window and runs empty frames
// until the window is closed; the game comes on top of this.
#include <cstdio>
#include <cstdlib>

#include "platform/MacUtils.h"
#include "vorn/gfx/aGraphServer.h"
#include "vorn/input/aInputServer.h"
#include "vorn/kernel/aApplication.h"
#include "vorn/kernel/aLog.h"

namespace {

class cMain : public aApplication {
public:
    int Create(const std::string& appName, char** args, char* cmdLine, const std::string& developer) override {
        aApplication::Create(appName, args, cmdLine, developer);
        try {
            graph = new aGraphServer(1024, 768, false, true, nullptr, 101, true, false);
        } catch (long code) {
            return static_cast<int>(code);
        }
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
    std::srand(GetTickCount());
    char commandLine[] = "";
    const int result = theApp.Create("KBV", argv, commandLine, "Brasswick Studio");
    if (result == 0) theApp.Run();
    else theApp.DisplayErrorMsg(result);
    if (!theApp.isFinalCleanupDone()) theApp.FinalCleanup();
    ShowCursor(true);
    MacShutdownPlatform();
    return result == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}
