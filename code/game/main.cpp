// Program entry. For now it starts the engine, writes its log and ends;
// the window and the game come on top of this.
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "vorn/kernel/aApplication.h"
#include "vorn/kernel/aLog.h"
#include "vorn/kernel/aTime.h"

namespace {

class cMain : public aApplication {};

cMain theApp;

}  // namespace

int main(int argc, char** argv) {
    std::srand(timeGetTime());
    char commandLine[] = "";
    const int result = theApp.Create("KBV", argv, commandLine, "Brasswick Studio");
    if (result == 0) {
        std::printf("vorn: log written to %s\n",
                    theApp.getFileServer()
                        .manglePath(theApp.getUserAppDataPath() + theApp.getLogName())
                        .c_str());
    }
    theApp.FinalCleanup();
    return result == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}
