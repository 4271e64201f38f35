// The rooms list benchmark, run by hand (scripts/roomslistbench.sh): an
// investigation whose "_rooms.list" names NAMES rooms that have no folder
// (beside a few folders that are not listed), read by the rooms manager as
// the investigation's loading does, and the same names checked one by one
// with the file server's folder test, the search each name cost before the
// folder was listed once. Prints the CPU time of each.
//
//   vorn_roomslistbench [NAMES [CHECKED]]   defaults 100000, 2000
#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "game/rooms/CRoomsManager.h"
#include "vorn/file/aFileServer.h"

namespace {

double cpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

}  // namespace

int main(int argc, char** argv) {
    const int names = argc > 1 ? std::atoi(argv[1]) : 100000;
    const int checked = argc > 2 ? std::atoi(argv[2]) : 2000;
    char pattern[] = "/tmp/vorn_roomslist_XXXXXX";
    if (mkdtemp(pattern) == nullptr) {
        std::fprintf(stderr, "no scratch folder\n");
        return 1;
    }
    const std::filesystem::path root(pattern);
    const std::filesystem::path inv = root / "inv" / "Case";
    std::filesystem::create_directories(inv);
    std::filesystem::create_directories(root / "inv" / "_SharedRooms");
    std::ofstream(root / "inv" / "_SharedRooms" / "_rooms.list");
    for (const char* folder : {"Office", "Workshop", "Images", "Comics"})
        std::filesystem::create_directories(inv / folder);
    {
        std::ofstream list(inv / "_rooms.list");
        for (int i = 0; i < names; ++i) list << "Missing" << i << "\n";
    }

    aFileServer files;
    files.setAssign("investigations", root.string() + "/inv/");

    CRoomsManager rooms;
    rooms.OneTimeInit(nullptr, nullptr);
    double start = cpuMs();
    rooms.AddInvestigationRooms("investigations:Case/", "Case");
    const double listedMs = cpuMs() - start;

    start = cpuMs();
    int found = 0;
    for (int i = 0; i < checked; ++i)
        if (files.dirExists("investigations:Case/Missing" + std::to_string(i) + "/", true)) ++found;
    const double oneByOneMs = cpuMs() - start;

    std::printf("rooms list of %d missing names, rooms made %zu: cpu_ms %.1f\n", names, rooms.GetRoomsCount(),
                listedMs);
    std::printf(
        "the same names searched one by one, %d of them (%d found): cpu_ms %.1f, %.3f ms a name, %.0f ms for "
        "%d\n",
        checked, found, oneByOneMs, checked > 0 ? oneByOneMs / checked : 0.0,
        checked > 0 ? oneByOneMs / checked * names : 0.0, names);
    std::filesystem::remove_all(root);
    return 0;
}
