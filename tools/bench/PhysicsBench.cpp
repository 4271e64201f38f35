// The physics engine's benchmark, run by hand (scripts/physicsbench.sh),
// not a test.
//
//   vorn_physicsbench [REPEATS [GAMEDATA]]
//
// Update: the CPU time of one step of every body and the heap allocations
// of the steps after the first, for the rose garden's nine bodies, a
// close-up's worth (100) and ten times as many (1000), each under the LINE
// and the EXP law. The bodies fall in still air from rest, spread over the
// room, so every law stays finite. Prints per case
//   update LAW BODIES cpu_us X allocations Y
// the median over REPEATS runs of 1000 steps each.
//
// Stability: the crane's hook and the rose garden's bodies stepped at frame
// times 1/240, 1/60, 1/30, 0.1, 0.25, 0.5 and 1 s until the hook is below
// "miny" or every rose body below the room, or 60 simulated seconds. The
// bodies are read from the demo's close-ups under GAMEDATA (zoom_Crane and
// zoom_RoseGarden of Demo2) when they are there, else from stand-ins of the
// same shape written here. Prints per case
//   stability hook dt T landed_s S land_x X finite F held H
//   stability rose dt T left_s S finite F held H
// (held: bodies the engine stopped because a step left no finite number).
#include "CountingAllocator.h"

#include <stdlib.h>
#include <unistd.h>
#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <list>
#include <string>
#include <vector>

#include "game/puzzles/kit/physics/cPhysicsManager.h"
#include "vorn/file/aOptionsFile.h"

namespace {

double cpuUs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

bool exists(const std::string& path) { return std::ifstream(path).good(); }

// A settings file of `count` bodies B0, B1, ... under the law, spread over a
// 720 x 560 room.
std::string bodies(int count, const char* law) {
    std::string text;
    char section[256];
    for (int i = 0; i < count; ++i) {
        std::snprintf(section, sizeof section,
                      "[B%d]\nmass = %g\nfrict_kf = %g\nfriction = %s\nangle.x = 0\nangle.y = 0\nspeed.x = 0\n"
                      "speed.y = 0\ncoord.x = %d\ncoord.y = %d\n",
                      i, 1 + (i % 5) * 0.5, 0.2 + (i % 7) * 0.1, law, (i * 37) % 720, (i * 53) % 560);
        text += section;
    }
    return text;
}

void benchUpdate(const std::string& folder, const char* law, int count, int repeats) {
    const std::string file = folder + "/bodies.ini";
    std::ofstream(file) << bodies(count, law);
    aOptionsFile ini;
    ini.load(file);
    PHYSICS::cPhysicsManager physics;
    physics.engine.wind_speed = D3DXVECTOR2(0, 0);
    for (int i = 0; i < count; ++i) physics.AddItem("B" + std::to_string(i), ini);
    std::vector<double> us;
    std::vector<double> allocations;
    for (int r = 0; r < repeats; ++r) {
        physics.Reset();
        physics.Update(1.0f / 60);
        const unsigned long before = g_allocations.load();
        g_counting = true;
        const double start = cpuUs();
        for (int step = 0; step < 1000; ++step) physics.Update(1.0f / 60);
        const double spent = cpuUs() - start;
        g_counting = false;
        us.push_back(spent / 1000);
        allocations.push_back(static_cast<double>(g_allocations.load() - before));
    }
    std::printf("update %s %d cpu_us %.3f allocations %.0f\n", law, count, median(us), median(allocations));
}

const char* const kFrameTimes[] = {"1/240", "1/60", "1/30", "0.1", "0.25", "0.5", "1"};
const float kFrameSeconds[] = {1.0f / 240, 1.0f / 60, 1.0f / 30, 0.1f, 0.25f, 0.5f, 1.0f};

// The demo's crane as its issue describes it: g 900, no wind, the hook of
// mass 20 braked by LINE 0.05, landing below 430 about 0.9 s after it is
// let go from y 66.
const char* const kCraneStandIn =
    "[Kruk]\nminy = 430\n[PhysEngine]\nengine.g = 900\nengine.wind_speed.x = 0\nengine.wind_speed.y = 0\n"
    "[KRUK]\nmass = 20\nfrict_kf = 0.05\nfriction = LINE\nangle.x = 0\nangle.y = 0\nspeed.x = 0\nspeed.y = 0\n"
    "coord.x = 300\ncoord.y = 66\n";

// The rose garden's shape: g 120, a gust (220, -40), the leaf, three
// beetles and five petals over a 560-high room.
std::string roseStandIn() {
    std::string text =
        "[Animation]\nspeed = 1\nItems = LEAF, BUG1, BUG2, BUG3\n[Rose]\nItems = PETAL1, PETAL2, PETAL3, PETAL4, "
        "PETAL5\n[PhysEngine]\nengine.g = 120\nengine.wind_speed.x = 220\nengine.wind_speed.y = -40\n";
    const struct {
        const char* name;
        float mass, k;
        int x, y;
    } kBodies[] = {{"LEAF", 1.0f, 0.6f, 300, 180},   {"BUG1", 0.4f, 0.2f, 310, 190},   {"BUG2", 0.4f, 0.2f, 330, 192},
                   {"BUG3", 0.4f, 0.2f, 350, 194},   {"PETAL1", 0.1f, 0.15f, 420, 300}, {"PETAL2", 0.1f, 0.15f, 430, 310},
                   {"PETAL3", 0.1f, 0.15f, 440, 305}, {"PETAL4", 0.1f, 0.15f, 425, 320}, {"PETAL5", 0.1f, 0.15f, 445, 315}};
    char section[256];
    for (const auto& b : kBodies) {
        std::snprintf(section, sizeof section,
                      "[%s]\nmass = %g\nfrict_kf = %g\nfriction = LINE\nangle.x = 0\nangle.y = 0\nspeed.x = 0\n"
                      "speed.y = 0\ncoord.x = %d\ncoord.y = %d\n",
                      b.name, static_cast<double>(b.mass), static_cast<double>(b.k), b.x, b.y);
        text += section;
    }
    return text;
}

void readEngine(aOptionsFile& ini, PHYSICS::cPhysicsManager& physics) {
    if (!ini.goSectionByName("PhysEngine")) return;
    physics.engine.g = PHYSICS::GetValue("engine.g", true, ini, physics.engine.g);
    physics.engine.wind_speed.x = PHYSICS::GetValue("engine.wind_speed.x", true, ini, 0);
    physics.engine.wind_speed.y = PHYSICS::GetValue("engine.wind_speed.y", true, ini, 0);
}

bool finiteState(const PHYSICS::cPhysicsManager& physics, int& held) {
    bool finite = true;
    for (const std::string& name : physics.GetNames()) {
        const PHYSICS::cPhysicsManager::ITEM_INFO* item = physics.GetItem(name);
        finite = finite && std::isfinite(item->current.coord.x) && std::isfinite(item->current.coord.y) &&
                 std::isfinite(item->current.speed.x) && std::isfinite(item->current.speed.y);
        held += item->diverged ? 1 : 0;
    }
    return finite;
}

void stabilityHook(const std::string& file) {
    aOptionsFile ini;
    ini.load(file);
    float miny = 430;
    if (ini.goSectionByName("Kruk")) miny = PHYSICS::GetValue("miny", true, ini, miny);
    for (size_t i = 0; i < std::size(kFrameSeconds); ++i) {
        PHYSICS::cPhysicsManager physics;
        readEngine(ini, physics);
        physics.AddItem("KRUK", ini);
        physics.Reset();
        const float dt = kFrameSeconds[i];
        float time = 0;
        bool finite = true;
        int held = 0;
        while (time < 60 && physics.GetItemCoord("KRUK").y <= miny) {
            physics.Update(dt);
            time += dt;
            held = 0;
            finite = finite && finiteState(physics, held);
            if (held > 0) break;
        }
        std::printf("stability hook dt %s landed_s %.4f land_x %.3f finite %d held %d\n", kFrameTimes[i],
                    static_cast<double>(time), static_cast<double>(physics.GetItemCoord("KRUK").x), finite ? 1 : 0,
                    held);
    }
}

void stabilityRose(const std::string& file, float height) {
    aOptionsFile ini;
    ini.load(file);
    std::list<std::string> names;
    if (ini.goSectionByName("Animation")) ini.getListFromCurrentSection(&names, "Items");
    std::list<std::string> pieces;
    if (ini.goSectionByName("Rose")) ini.getListFromCurrentSection(&pieces, "Items");
    names.insert(names.end(), pieces.begin(), pieces.end());
    for (size_t i = 0; i < std::size(kFrameSeconds); ++i) {
        PHYSICS::cPhysicsManager physics;
        readEngine(ini, physics);
        for (const std::string& name : names) physics.AddItem(name, ini);
        physics.Reset();
        const float dt = kFrameSeconds[i];
        float time = 0;
        bool finite = true;
        int held = 0;
        // Every body free from the start: the bound on a frame's step, not
        // the order of the release, is what is measured.
        while (time < 60 && physics.GetMinCoord().y <= height) {
            physics.Update(dt);
            time += dt;
            held = 0;
            finite = finite && finiteState(physics, held);
            if (held > 0) break;
        }
        std::printf("stability rose dt %s left_s %.4f finite %d held %d\n", kFrameTimes[i], static_cast<double>(time),
                    finite ? 1 : 0, held);
    }
}

}  // namespace

int main(int argc, char** argv) {
    const int repeats = argc > 1 ? std::max(1, std::atoi(argv[1])) : 21;
    std::string gameData = argc > 2 ? argv[2] : "";
    if (!gameData.empty() && gameData.back() != '/') gameData += '/';
#if !defined(VORN_COUNTS_MALLOC)
    std::printf("allocations are not counted in this build\n");
#endif
    char pattern[] = "/tmp/vorn-physicsbench-XXXXXX";
    if (mkdtemp(pattern) == nullptr) return 1;
    const std::string folder = pattern;

    for (const int count : {9, 100, 1000})
        for (const char* law : {"LINE", "EXP"}) benchUpdate(folder, law, count, repeats);

    const std::string demo = gameData + "Investigations/Demo2/";
    std::string crane = demo + "zoom_Crane/room.ini";
    std::string rose = demo + "zoom_RoseGarden/room.ini";
    if (gameData.empty() || !exists(crane)) {
        crane = folder + "/crane.ini";
        std::ofstream(crane) << kCraneStandIn;
        std::printf("hook: stand-in\n");
    } else {
        std::printf("hook: %s\n", crane.c_str());
    }
    if (gameData.empty() || !exists(rose)) {
        rose = folder + "/rose.ini";
        std::ofstream(rose) << roseStandIn();
        std::printf("rose: stand-in\n");
    } else {
        std::printf("rose: %s\n", rose.c_str());
    }
    stabilityHook(crane);
    stabilityRose(rose, 560);
    for (const char* name : {"/bodies.ini", "/crane.ini", "/rose.ini"}) std::remove((folder + name).c_str());
    rmdir(folder.c_str());
    return 0;
}
