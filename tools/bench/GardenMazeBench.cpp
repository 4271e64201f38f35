// The garden maze in play, run by hand (scripts/gardenmazebench.sh), not a
// test: the second case's close-up "zoom_GardenMaze" from the game data
// folder GAMEDATA (the demo's, or a copy whose map the script has made as
// large as play allows), placed where the investigation places its rooms
// and played live (no fixed frame time, so no frame waits for a task).
// Frames are paced by game time, as play paces them: each frame stands for
// 1/60 s and the next starts no sooner than that after it (a frame that ran
// late starts the next at once), so a plan on the planner's thread spans
// the frames it would span in play, and the chase is the one a player sees.
//
//   vorn_gardenmazebench GAMEDATA
//
// Oro walks in to his start cell; then Tovah is sent, click by click, to
// the middle of the cell Oro stands in, each time she and the tasks rest,
// until he is caught or the frames run out. Every frame is the input read,
// the room's step and its drawing on the device that only counts its
// calls; the figure is the main thread's CPU time of the step and the
// drawing. Frames are sorted by whether a worker task ran during them
// (busy at their start or their end): the longest of those against the
// median of the frames with none, in the same run. A steady frame is one
// with no task, no leg taken from the queue and no new path step started,
// while a figure walks: its heap allocations are counted (a global
// operator new and malloc and its kin).
//
// Also timed, as CPU time: the first entry's search and the Solve
// button's win (both on the main thread, outside the play frames), and
// each plan on the planner's thread.
//
// Prints "key value" lines: grid, entry_ms, plans, plan_ms (median) and
// plan_max_ms, free_frames, free_median_ms, task_frames, task_max_ms,
// ratio (task_max_ms / free_median_ms), waits, steady_frames,
// steady_alloc_median, steady_alloc_max, won, chase_frames, win_ms.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "device/ID3DXSprite.h"
#include "game/investigation/CPuzzleRoomKinds.h"
#include "game/puzzles/gardenmaze/cGardenMazeRoom.h"
#include "game/puzzles/kit/common/PuzzleHelpers.h"
#include "game/resources/CResManager.h"
#include "game/rooms/CRoomBase.h"
#include "game/rooms/CRoomsManager.h"
#include "platform/MacInput.h"
#include "vorn/gfx/aGraphServer.h"
#include "vorn/gui/Server.h"
#include "vorn/input/aInputServer.h"

#include "CountingAllocator.h"
#include "CountingDevice.h"
#include "PlayBenchSetup.h"

using namespace bench;

namespace {

const float kDt = 1.0f / 60;
const char* const kRoom = "zoom_GardenMaze";
// Frames the chase may take before it stops uncaught.
const int kChaseFrames = 20000;

struct Sample {
    double ms = 0;
    unsigned long allocations = 0;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s GAMEDATA\n", argv[0]);
        return 2;
    }
    std::string gameData = argv[1];
    if (gameData.back() != '/') gameData += '/';

    useRecordingDevice<NullSprite>();
    const std::string folder = makeUserFolder("gardenmazebench");
    if (folder.empty()) return 1;
    BenchApp app;
    char commandLine[] = "";
    app.Create("KBV", nullptr, commandLine, "Brasswick Studio");
    aGraphServer graph(1024, 768, false, true, "garden maze bench", 101, false, false);
    if (graph.getDevice() == nullptr) {
        std::fprintf(stderr, "no device\n");
        return 1;
    }
    auto res = std::make_unique<CResManager>();
    auto input = std::make_unique<aInputServer>();
    auto server = std::make_unique<GUI::Server>(res->GetImageManager(), res->GetSoundManager());
    loadShell(*res, *server, gameData);
    auto play = std::make_unique<Play>();
    play->rooms.OneTimeInit(&play->personages, &play->gui);
    play->gui.OneTimeInit();
    res->ClearLoadingLists();
    CPuzzleRoomKinds::EnterIntoRoomFactory();
    play->rooms.AddRoom(kRoom, std::string("investigations:Demo2/") + kRoom + "/",
                        std::string("language:Investigations/Demo2/") + kRoom + "/");
    res->LoadResourcesInit();
    for (int i = 0; i < 100000 && !res->IsResourcesLoaded(); ++i) res->LoadNext();
    play->rooms.AfterLoadInitForRoom(kRoom);
    auto* maze = dynamic_cast<cGardenMazeRoom*>(play->rooms.GetRoom(kRoom));
    if (maze == nullptr || !maze->IsUsable()) {
        std::fprintf(stderr, "no garden maze that plays\n");
        return 1;
    }
    std::srand(3);
    maze->SetJoinInFrame(false);

    const auto enter = [&] {
        maze->Reset();
        maze->SetScrCoord(D3DXVECTOR2(1024.0f - 845.0f, 0.0f), nullptr);
        const double start = threadCpuMs();
        maze->Entry("Demo2", nullptr);
        return threadCpuMs() - start;
    };
    const double entryMs = enter();
    const auto& engine = maze->GetEngine();
    std::printf("grid %ux%u unit %d\n", engine.GetWidth(), engine.GetHeight(), maze->GetMapInfo().unitSize);

    std::vector<double> freeMs, taskMs, planMs, steadyAllocations;
    unsigned plansSeen = maze->GetWorker().GetPlannerStarts();
    bool planRunning = false;
    using Clock = std::chrono::steady_clock;
    const auto frameTime = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kDt));
    Clock::time_point due = Clock::now();
    const auto frame = [&] {
        // The frame starts at its time in the game; one that is late does
        // not make the next ones hurry.
        const Clock::time_point now = Clock::now();
        if (now < due)
            std::this_thread::sleep_until(due);
        else
            due = now;
        due += frameTime;
        const cGardenMazeRoom::UNIT_INFO& tovah = maze->GetFigures().Player();
        const cGardenMazeRoom::UNIT_INFO& oro = maze->GetFigures().Suspect();
        const bool busyBefore = maze->IsBusy();
        const unsigned startsBefore = maze->GetWorker().GetPlannerStarts() + maze->GetWorker().GetPlayerTaskStarts();
        const size_t queued = maze->GetFigures().Queue().size();
        const unsigned tovahStep = tovah.path.GetPosIndex();
        const unsigned oroStep = oro.path.GetPosIndex();
        const bool walking = !busyBefore && (tovah.work != cGardenMazeRoom::kIdle || oro.work != cGardenMazeRoom::kIdle);
        input->readEvents();
        const double cpuStart = threadCpuMs();
        g_allocations.store(0);
        g_counting.store(true);
        maze->FrameMove(kDt, false);
        // The room's click step, which the base step runs only for a
        // played personage; the bench plays none.
        if (play->personages.GetCurrent() == nullptr) maze->ActionWithoutItemOnCursor(kDt);
        if (graph.beginScene()) {
            maze->Render();
            graph.endScene();
        }
        g_counting.store(false);
        Sample s;
        s.ms = threadCpuMs() - cpuStart;
        s.allocations = g_allocations.load();
        const bool busyAfter = maze->IsBusy();
        const bool started = maze->GetWorker().GetPlannerStarts() + maze->GetWorker().GetPlayerTaskStarts() != startsBefore;
        if (busyBefore || busyAfter)
            taskMs.push_back(s.ms);
        else
            freeMs.push_back(s.ms);
        // A plan's time is known once busy has cleared.
        if (maze->GetWorker().GetPlannerStarts() != plansSeen) {
            plansSeen = maze->GetWorker().GetPlannerStarts();
            planRunning = true;
        }
        if (planRunning && !busyAfter) {
            planMs.push_back(maze->GetWorker().GetLastPlanCpuMs());
            planRunning = false;
        }
        if (walking && !busyAfter && !started && maze->GetFigures().Queue().size() == queued &&
            tovah.path.GetPosIndex() == tovahStep && oro.path.GetPosIndex() == oroStep &&
            (tovah.work != cGardenMazeRoom::kIdle || oro.work != cGardenMazeRoom::kIdle))
            steadyAllocations.push_back(static_cast<double>(s.allocations));
    };
    const auto resting = [&] {
        return !maze->IsBusy() && maze->GetFigures().Player().work == cGardenMazeRoom::kIdle &&
               maze->GetFigures().Suspect().work == cGardenMazeRoom::kIdle && maze->GetFigures().Queue().empty();
    };

    MacSetWindowMouse(2, 2);
    MacSetMouseButtons(0);
    // Oro walks in to his start cell.
    for (int i = 0; i < 3000 && !resting(); ++i) frame();
    if (maze->GetFigures().Suspect().cell == nullptr) {
        std::fprintf(stderr, "Oro did not walk in (state %d, work %d, path %u)\n", static_cast<int>(maze->GetState()),
                     static_cast<int>(maze->GetFigures().Suspect().work), maze->GetFigures().Suspect().path.GetStepsCount());
        return 1;
    }
    int chaseFrames = 0;
    bool pressed = false;
    for (; chaseFrames < kChaseFrames && !maze->IsWon(); ++chaseFrames) {
        if (pressed) {
            MacSetMouseButtons(0);
            pressed = false;
        } else if (resting() && maze->GetFigures().Suspect().cell != nullptr) {
            // The middle of Oro's cell, as a player clicks after him.
            const D3DXVECTOR2 c = GetCenter(*maze->GetFigures().Suspect().cell->item);
            MacSetWindowMouse(static_cast<int>(c.x), static_cast<int>(c.y));
            MacSetMouseButtons(1);
            pressed = true;
        }
        frame();
    }
    MacSetMouseButtons(0);
    const bool won = maze->IsWon();
    // The walk off after the win.
    for (int i = 0; i < 3000 && !resting(); ++i) frame();
    const unsigned waits = maze->GetWorker().GetFrameWaits();

    // The Solve button's win, on a fresh entry with Oro standing in his
    // start cell.
    maze->WaitForThreadEnd();
    enter();
    for (int i = 0; i < 3000 && !resting(); ++i) frame();
    const double winStart = threadCpuMs();
    maze->ExecuteAllAccessibleActions();
    const double winMs = threadCpuMs() - winStart;
    if (!maze->IsWon()) {
        std::fprintf(stderr, "Solve did not win\n");
        return 1;
    }
    maze->WaitForThreadEnd();

#if defined(VORN_COUNTS_MALLOC)
    const char* counted = "malloc and new";
#else
    const char* counted = "none (sanitizer build)";
#endif
    std::printf("allocations counted: %s\n", counted);
    const double freeMedian = median(freeMs);
    const double taskMax = maximum(taskMs);
    std::printf("entry_ms %.4f\n", entryMs);
    std::printf("plans %zu\n", planMs.size());
    std::printf("plan_ms %.4f\n", median(planMs));
    std::printf("plan_max_ms %.4f\n", maximum(planMs));
    std::printf("free_frames %zu\n", freeMs.size());
    std::printf("free_median_ms %.4f\n", freeMedian);
    std::printf("task_frames %zu\n", taskMs.size());
    std::printf("task_max_ms %.4f\n", taskMax);
    std::printf("ratio %.3f\n", freeMedian > 0 ? taskMax / freeMedian : 0.0);
    std::printf("waits %u\n", waits);
    std::printf("steady_frames %zu\n", steadyAllocations.size());
    std::printf("steady_alloc_median %.0f\n", median(steadyAllocations));
    std::printf("steady_alloc_max %.0f\n", maximum(steadyAllocations));
    std::printf("won %d\n", won ? 1 : 0);
    std::printf("chase_frames %d\n", chaseFrames);
    std::printf("win_ms %.4f\n", winMs);

    play.reset();
    server.reset();
    input.reset();
    res.reset();
    std::system(("rm -rf '" + folder + "'").c_str());
    return 0;
}
