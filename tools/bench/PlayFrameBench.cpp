// One play frame in the demo's Office, run by hand (scripts/playframebench.sh),
// not a test: the investigation, its rooms, Alice and the play interface
// are set up as Play sets them up, on the demo's own data and GUI script.
// The frames measured are the steady ones of play: a hidden object of
// Alice's list in flight, the key in the inventory strip, a timed message
// shown, the panel with both task lists. Each frame is the investigation's
// update (the interface, the strip, the room and its flight) and its
// drawing (the room, the interface, the cursor item).
//
//   vorn_playframebench record|gl [frames-per-flight] [sweep]
//
// sweep: the mouse moves over the room and the panel during the measured
//   frames, a step a frame; without it, it rests where it clicked.
//
// record: the device and the sprite batch only count what they are sent
//   (the window's GL context only holds the textures), and the figure is
//   the main thread's CPU time of update and drawing.
// gl: the OpenGL device; the figure is the whole frame (begin, update,
//   drawing, end and present) and the CPU time within it.
//
// Each frame's heap allocations are counted by a global operator new and
// by malloc and its kin (each allocation once), in frames that
// neither start nor end a flight. With VORN_ALLOC_TRACE=N the first N such
// allocations print their call stacks on standard error.
//
// Each flight is started by a click on the item, as a player clicks; the
// frames run at 60 a second, so that one flight gives about 90 frames.
#include <execinfo.h>
#include <malloc.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "device/ID3DXSprite.h"
#include "device/IDirect3DDevice8.h"
#include "game/hud/CPlayGameGui.h"
#include "game/investigation/CInvestigation.h"
#include "game/investigation/CPersonage.h"
#include "game/investigation/CPersonagesManager.h"
#include "game/resources/CResManager.h"
#include "game/rooms/CInventory.h"
#include "game/rooms/CRoomBase.h"
#include "game/scene/CSpyItem.h"
#include "game/tasks/CFindItemsGroup.h"
#include "platform/MacInput.h"
#include "vorn/gfx/aGraphServer.h"
#include "vorn/gui/Server.h"
#include "vorn/input/aInputServer.h"

// ---- the counting allocator ----

#include "CountingAllocator.h"

// ---- the recording device and play's set-up ----

#include "CountingDevice.h"
#include "PlayBenchSetup.h"

using namespace bench;

int main(int argc, char** argv) {
    const bool onGL = argc > 1 && std::strcmp(argv[1], "gl") == 0;
    if (argc < 2 || (!onGL && std::strcmp(argv[1], "record") != 0)) {
        std::fprintf(stderr, "usage: %s record|gl [frames-per-flight]\n", argv[0]);
        return 2;
    }
    const int framesPerFlight = argc > 2 ? std::max(10, std::atoi(argv[2])) : 80;
    const bool sweep = argc > 3 && std::strcmp(argv[3], "sweep") == 0;
    if (const char* trace = std::getenv("VORN_ALLOC_TRACE")) g_traceLeft = std::atol(trace);

    if (!onGL) useRecordingDevice<CountingSprite>();
    // Play: the investigation's files, its completion, reset and entry.
    PlaySession session;
    if (!session.Open("playframebench", "play frame bench", std::string(VORN_SOURCE_DIR) + "/data/GameData/")) return 1;
    const auto& graph = session.graph;
    const auto& input = session.input;
    const auto& play = session.play;
    CRoomBase* room = play->investigation.GetCurrentRoom();
    CPersonage* alice = play->personages.GetCurrent();

    const float dt = 1.0f / 60;
    double frameCpu = 0, frameWall = 0;
    unsigned long frameAllocations = 0;
    const auto frame = [&] {
        const auto wallStart = std::chrono::steady_clock::now();
        const double cpuStart = threadCpuMs();
        g_allocations.store(0);
        g_counting.store(true);
        input->readEvents();
        play->investigation.FrameMove(dt);
        if (graph->beginScene()) {
            play->investigation.Render();
            graph->endScene();
        }
        g_counting.store(false);
        frameAllocations = g_allocations.load();
        frameCpu = threadCpuMs() - cpuStart;
        frameWall = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wallStart).count();
    };
    const auto clickAt = [&](int x, int y) {
        MacSetWindowMouse(x, y);
        MacSetMouseButtons(1);
        frame();
        MacSetMouseButtons(0);
        frame();
    };
    const auto clickItem = [&](const std::string& name) {
        int x = 0, y = 0;
        pointOn(*room, name, x, y);
        if (x < 0) return false;
        clickAt(x, y);
        return true;
    };
    const auto land = [&] {
        for (int i = 0; i < 1000 && !room->GetPickedISpyList().empty(); ++i) frame();
        for (int i = 0; i < 1000 && room->GetState() == CRoomBase::kPickFlight; ++i) frame();
    };

    // The first-entry message closed, the key into the strip and its dialog
    // closed: the flights below are measured in that moment of play or not
    // at all.
    if (!takeKeyIntoStrip(*play, frame)) return 1;
    const size_t inStrip = alice->GetInventory().GetItemsCount();

    // The hidden objects of Alice's list, each clicked in turn.
    std::vector<std::string> hidden;
    for (const CFindItemsGroup& line : alice->GetRooms().at("Office").iSpyList)
        for (const CFindItem& find : line.GetFindItems()) hidden.push_back(find.GetItemName());

    // A timed message on the screen, where it stays during the flights.
    play->gui.ShowMessage("office_first", room->GetName(), true);
    for (int i = 0; i < 30; ++i) frame();

    std::vector<double> cpu, wall;
    std::vector<double> allocations;
    unsigned long sprites = 0, recorded = 0;
    unsigned long maxAllocations = 0;
    int flights = 0;
    for (const std::string& name : hidden) {
        if (!clickItem(name)) continue;
        if (room->GetPickedISpyList().empty()) continue;
        ++flights;
        // The frame after the click settles the hover and the sound start;
        // then the flight's frames, while it still flies.
        frame();
        for (int i = 0; i < framesPerFlight && !room->GetPickedISpyList().empty(); ++i) {
            const unsigned long spritesBefore = bench::drawnSprites, recordedBefore = bench::recordedCalls;
            if (sweep) MacSetWindowMouse(20 + (i * 37) % 980, 100 + (i * 23) % 600);
            g_traceArmed = true;
            frame();
            g_traceArmed = false;
            if (room->GetPickedISpyList().empty()) break;  // the flight ended in this frame
            cpu.push_back(frameCpu);
            wall.push_back(frameWall);
            allocations.push_back(static_cast<double>(frameAllocations));
            maxAllocations = std::max(maxAllocations, frameAllocations);
            sprites += bench::drawnSprites - spritesBefore;
            recorded += bench::recordedCalls - recordedBefore;
        }
        land();
    }

    const double n = static_cast<double>(cpu.size());
    std::printf("device %s%s, %d flights, %zu items in the strip, message %s, %zu steady frames\n",
                onGL ? "gl" : "record", sweep ? " (mouse sweeping)" : "", flights, inStrip, play->gui.GetMessage().IsShow() ? "shown" : "not shown",
                cpu.size());
#if defined(VORN_COUNTS_MALLOC)
    const char* counted = "malloc and new";
#else
    const char* counted = "none (sanitizer build)";
#endif
    std::printf("cpu_ms %.4f wall_ms %.4f allocations_median %.0f allocations_max %lu counted %s\n", median(cpu),
                median(wall), median(allocations), maxAllocations, counted);
    if (!onGL && n > 0)
        std::printf("sprites a frame %.1f, device calls a frame %.1f\n", static_cast<double>(sprites) / n,
                    static_cast<double>(recorded) / n);

    return cpu.empty() ? 1 : 0;
}
