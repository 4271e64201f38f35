// The scripted events' check in the demo's Office, run by hand
// (scripts/eventsbench.sh), not a test. Play is set up as in the play-frame
// bench, on a data tree whose demo investigation carries the events file
// under test (tools/bench/make-events-fixture.py): the investigation reads
// it while it builds its lists, as Play does. Alice then takes the key into
// her strip and the first-entry message is closed, so that the bench file's
// events are walked to their last condition in every frame and none fires.
//
//   vorn_eventsbench GAMEDATA [FRAMES [READS [LABEL=FILE ...]]]
//
// GAMEDATA: the game data folder (with Investigations/Demo/_events.ini).
// FRAMES: steady frames measured per events file (default 2000).
// READS: times each events file is read into a fresh manager (default 15).
// LABEL=FILE: further events files measured in the same run, swapped into
//   the investigation's manager after the first one; play then runs some
//   frames so that those of their events that are ready fire first.
//
// For each file, in order (the investigation's own first, as "bench"):
//   read: the milliseconds of the manager's AddEvents on the file, and the
//     heap allocations of one read;
//   check: per steady frame, one more call of the investigation's event
//     check (the frame's own call stays in the frame), its thread CPU time
//     and wall time in microseconds and its heap allocations; and the mean
//     of 1000 checks in a row, for a figure free of the clock's own cost.
// With VORN_ALLOC_TRACE=N the first N allocations of the measured checks
// print their call stacks on standard error.
// Frames in which the measured check fired an event are counted: with the
// bench file there must be none. A dry pass over each file, before it is
// measured, counts the events that would fire one after the other in the
// present situation if each fired without its reaction: the bench file's
// five opening milestones only, and with make-events-fixture.py --all-hold
// every event but the five closing milestones.
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/events/CSpyEventBase.h"
#include "game/events/CSpyEventsManager.h"
#include "game/investigation/CInvestigation.h"
#include "game/investigation/CPersonage.h"
#include "game/resources/CResManager.h"
#include "game/rooms/CInventory.h"
#include "game/rooms/CRoomBase.h"
#include "game/scene/CSpyItem.h"
#include "platform/MacInput.h"
#include "vorn/gfx/aGraphServer.h"
#include "vorn/gui/Server.h"
#include "vorn/input/aInputServer.h"

#include "CountingAllocator.h"
#include "PlayBenchSetup.h"

using namespace bench;

namespace {

size_t pastCount(const CSpyEventsManager& events) {
    size_t n = 0;
    for (size_t i = 0; i < events.GetEventsCount(); ++i) n += events.GetEventAt(i)->IsPast() ? 1 : 0;
    return n;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s GAMEDATA [FRAMES [READS [LABEL=FILE ...]]]\n", argv[0]);
        return 2;
    }
    std::string gameData = argv[1];
    if (gameData.back() != '/') gameData += '/';
    const int frames = argc > 2 ? std::max(10, std::atoi(argv[2])) : 2000;
    const int reads = argc > 3 ? std::max(1, std::atoi(argv[3])) : 15;
    if (const char* trace = std::getenv("VORN_ALLOC_TRACE")) g_traceLeft = std::atol(trace);
    std::vector<std::pair<std::string, std::string>> files = {{"bench", "investigations:Demo/_events.ini"}};
    for (int i = 4; i < argc; ++i) {
        const char* eq = std::strchr(argv[i], '=');
        if (eq == nullptr) {
            std::fprintf(stderr, "not LABEL=FILE: %s\n", argv[i]);
            return 2;
        }
        files.emplace_back(std::string(argv[i], static_cast<size_t>(eq - argv[i])), std::string(eq + 1));
    }

    useRecordingDevice<NullSprite>();
    // Play, as the play controller sets it up; the investigation reads the
    // bench's events file while it builds its lists.
    PlaySession session;
    if (!session.Open("eventsbench", "events bench", gameData)) return 1;
    const auto& graph = session.graph;
    const auto& input = session.input;
    const auto& play = session.play;
    CPersonage* alice = play->personages.GetCurrent();
    CSpyEventsManager& events = play->investigation.GetEventsManager();

    const float dt = 1.0f / 60;
    const auto frame = [&] {
        input->readEvents();
        play->investigation.FrameMove(dt);
        if (graph->beginScene()) {
            play->investigation.Render();
            graph->endScene();
        }
    };
    // The first-entry message closed, then the key into the strip: its
    // flight, its dialog closed, and whatever it says closed too; the
    // checks below measure that moment of play or nothing.
    if (!takeKeyIntoStrip(*play, frame)) return 1;
    std::printf("setup: state %d, key in the strip %s, message %s, %zu of %zu events past\n",
                static_cast<int>(play->investigation.GetState()),
                alice->GetInventory().IsItemExist("Key") ? "yes" : "no",
                play->gui.GetMessage().IsShow() ? "shown" : "closed", pastCount(events), events.GetEventsCount());

    // The clock's own cost, for judging the per-check figures.
    std::vector<double> clockCost;
    for (int i = 0; i < 1000; ++i) {
        const double start = threadCpuUs();
        clockCost.push_back(threadCpuUs() - start);
    }
    std::printf("clock: thread CPU clock read pair %.3f us (median)\n", median(clockCost));

    for (size_t f = 0; f < files.size(); ++f) {
        const std::string& label = files[f].first;
        const std::string& path = files[f].second;

        // Reading: a fresh manager each time, as an investigation is read.
        std::vector<double> readMs;
        unsigned long readAllocations = 0;
        size_t readCount = 0;
        for (int r = 0; r < reads; ++r) {
            CSpyEventsManager fresh;
            fresh.OneTimeInit(&play->investigation);
            g_allocations.store(0);
            const auto start = std::chrono::steady_clock::now();
            g_counting.store(true);
            fresh.AddEvents(path);
            g_counting.store(false);
            readMs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            readAllocations = g_allocations.load();
            readCount = fresh.GetEventsCount();
        }

        // A dry pass over a fresh copy in file order, each ready event
        // taken as fired (past) without its reaction: how many would be
        // ready in the present situation, one after the other.
        size_t ready = 0;
        {
            CSpyEventsManager dry;
            dry.OneTimeInit(&play->investigation);
            dry.AddEvents(path);
            for (size_t i = 0; i < dry.GetEventsCount(); ++i) {
                CSpyEventBase* event = dry.GetEventAt(i);
                if (event->IsPast() || !event->CheckEvent()) continue;
                event->MarkPast();
                ++ready;
            }
        }

        // The events under test in play: the bench file is there from the
        // start; the others replace it, and their ready events fire first.
        if (f > 0) {
            events.ClearEvents();
            events.AddEvents(path);
            for (int i = 0; i < 60; ++i) frame();
        }

        std::vector<double> cpuUs, wallUs, allocations;
        int fired = 0;
        for (int i = 0; i < frames; ++i) {
            frame();
            const size_t pastBefore = pastCount(events);
            g_allocations.store(0);
            const auto wallStart = std::chrono::steady_clock::now();
            const double cpuStart = threadCpuUs();
            g_traceArmed = true;
            g_counting.store(true);
            const bool reacted = play->investigation.CheckEvents();
            g_counting.store(false);
            g_traceArmed = false;
            const double cpuEnd = threadCpuUs();
            const auto wallEnd = std::chrono::steady_clock::now();
            cpuUs.push_back(cpuEnd - cpuStart);
            wallUs.push_back(std::chrono::duration<double, std::micro>(wallEnd - wallStart).count());
            allocations.push_back(static_cast<double>(g_allocations.load()));
            if (reacted || pastCount(events) != pastBefore) ++fired;
        }

        // Back to back, with no frame between: the check alone.
        constexpr int kInARow = 1000;
        std::vector<double> rowUs;
        for (int batch = 0; batch < 9; ++batch) {
            const double start = threadCpuUs();
            for (int i = 0; i < kInARow; ++i) play->investigation.CheckEvents();
            rowUs.push_back((threadCpuUs() - start) / kInARow);
        }

        std::printf("file %s events %zu past %zu ready_in_dry_pass %zu\n", label.c_str(), events.GetEventsCount(),
                    pastCount(events), ready);
        std::printf("read %s ms_median %.4f ms_min %.4f ms_max %.4f allocations %lu events %zu\n", label.c_str(),
                    median(readMs), *std::min_element(readMs.begin(), readMs.end()), maximum(readMs),
                    readAllocations, readCount);
        std::printf(
            "check %s cpu_us_median %.3f wall_us_median %.3f row_us_median %.3f allocations_median %.0f "
            "allocations_max %.0f fired %d frames %d\n",
            label.c_str(), median(cpuUs), median(wallUs), median(rowUs), median(allocations), maximum(allocations),
            fired, frames);
    }
#if defined(VORN_COUNTS_MALLOC)
    std::printf("allocations counted: malloc and new\n");
#else
    std::printf("allocations counted: none (sanitizer build)\n");
#endif

    return 0;
}
