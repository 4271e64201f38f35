// Program entry: brings the game up, runs the frame loop and takes it down.
#include <cstdlib>

#include "game/shell/cMain.h"
#include "vorn/kernel/aTime.h"

namespace {

cMain Main;

}  // namespace

int main(int argc, char** argv) {
    (void)argc;
    std::srand(timeGetTime());
    char commandLine[] = "";
    const int created = Main.Create("KBV", argv, commandLine, "Brasswick Studio");
    int result = 0;
    if (created == 0) result = Main.Run();
    Main.FinalCleanup();
    Main.ReleasePlatform();
    // A start that failed is a failure for whoever started the program.
    return created != 0 ? EXIT_FAILURE : result;
}
