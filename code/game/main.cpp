// Program entry: brings the game up, runs the frame loop and takes it down.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "game/shell/cMain.h"
#include "vorn/kernel/aTime.h"
#include "vorn/kernel/a_random.h"

namespace {

// The one game object; main calls Create, then Run, then FinalCleanup and ReleasePlatform on it,
// in that order.
cMain Main;

void printHelp() {
    std::printf(
        "Usage: kbv [OPTION]...\n"
        "Runs the game. Options:\n"
        "  --home DIR              the data tree (default: $VORN_HOME, else the\n"
        "                          program's own folder)\n"
        "  --windowed              opens a window whatever the player's profile says\n"
        "  --record FILE           records the keyboard and mouse of every frame into\n"
        "                          FILE when the run ends\n"
        "  --play FILE             plays FILE back instead of the real input; the run\n"
        "                          ends when the recording is used up\n"
        "  --frame-time SECONDS    reports this fixed frame time instead of the\n"
        "                          measured one\n"
        "  --seed N                seeds the random numbers with N\n"
        "  --assume-active         stays active without a focus event\n"
        "  --screenshot FRAME FILE saves the picture of rendered frame FRAME (from 1)\n"
        "                          as a PNG file at FILE; any number of times\n"
        "  --draw-only-screenshots draws the pixels of the --screenshot frames only;\n"
        "                          the other frames run in full, unseen\n"
        "  --frame-count FILE      keeps in FILE the number of the last rendered frame\n"
        "                          (as --screenshot counts) and of all frames drawn\n"
        "  --help                  prints this and exits\n"
        "\n"
        "VORN_ALERTS=log turns the error alert into a log line. The log and the\n"
        "player profiles are in $XDG_DATA_HOME/Brasswick Studio/KBV/.\n");
}

}  // namespace

int main(int argc, char** argv) {
    // --help is searched for in every argument before the game is created. It prints and exits
    // with 0 wherever it stands, even after other options.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            printHelp();
            return 0;
        }
    }
    // Random numbers are seeded from the clock before Create, so each run starts from a different
    // seed.
    a_seedRun(timeGetTime());
    // An empty command-line string is passed; the options reach Create only through argv.
    char commandLine[] = "";
    const int created = Main.Create("KBV", argv, commandLine, "Brasswick Studio");
    int result = 0;
    // Create returning 0 means success. Only then does Run execute, and its value becomes the exit
    // code.
    if (created == 0) result = Main.Run();
    // Cleanup and the platform's release run even when Create failed, so a partial start is still
    // taken down.
    Main.FinalCleanup();
    Main.ReleasePlatform();
    // A start that failed is a failure for whoever started the program.
    return created != 0 ? EXIT_FAILURE : result;
}
