// The physics rooms' frames, run by hand (scripts/physicsbench.sh), not a
// test: one close-up of the game data folder GAMEDATA, built and entered as
// the investigation builds and enters its close-ups, under Xvfb.
//
//   vorn_physicsframebench GAMEDATA ROOM [ROUNDS]
//
// ROOM is a folder of GAMEDATA's Investigations/Demo2. A rose garden
// (GardenRoseRoom) is entered afresh each round, every insect set on the
// leaf, and its frames measured while it flies, to the frame that shows the
// stain. A crane (WarehouseRoom) is entered afresh each round, its panel
// and lever shown as the item rules show them, and its frames measured
// while the hook falls, to the frame it lands. A frame is the room's step
// (its own and the base's) and its drawing on the device that only counts
// its calls; the figure is the main thread's CPU time, the median over every
// measured frame of the rounds. A steady frame is a measured frame in which
// nothing but the bodies moves (not the first, not the one that frees the
// rose's pieces, not the last): its heap allocations are counted (a global
// operator new and malloc and its kin).
//
// Prints one line
//   frame ROOM bodies N frames F cpu_us X steady_alloc_max A steady_frames S
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "device/ID3DXSprite.h"
#include "game/investigation/CPuzzleRoomKinds.h"
#include "game/puzzles/rosegarden/cGardenRoseRoom.h"
#include "game/puzzles/warehouse/cWarehouseRoom.h"
#include "game/resources/CResManager.h"
#include "game/rooms/CRoomBase.h"
#include "game/rooms/CRoomsManager.h"
#include "game/scene/CSpyItem.h"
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
// Frames a flight or a fall may take before the round gives up.
const int kMaxFrames = 3000;

struct Figures {
    std::vector<double> us;
    unsigned long steadyAllocMax = 0;
    size_t steadyFrames = 0;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s GAMEDATA ROOM [ROUNDS]\n", argv[0]);
        return 2;
    }
    std::string gameData = argv[1];
    if (gameData.back() != '/') gameData += '/';
    const std::string name = argv[2];
    const int rounds = argc > 3 ? std::max(1, std::atoi(argv[3])) : 10;

    useRecordingDevice<NullSprite>();
    const std::string folder = makeUserFolder("physicsframebench");
    if (folder.empty()) return 1;
    BenchApp app;
    char commandLine[] = "";
    app.Create("KBV", nullptr, commandLine, "Brasswick Studio");
    aGraphServer graph(1024, 768, false, true, "physics frame bench", 101, false, false);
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
    play->rooms.AddRoom(name, "investigations:Demo2/" + name + "/", "language:Investigations/Demo2/" + name + "/");
    res->LoadResourcesInit();
    for (int i = 0; i < 100000 && !res->IsResourcesLoaded(); ++i) res->LoadNext();
    play->rooms.AfterLoadInitForRoom(name);
    CRoomBase* room = play->rooms.GetRoom(name);
    auto* rose = dynamic_cast<cGardenRoseRoom*>(room);
    auto* crane = dynamic_cast<cWarehouseRoom*>(room);
    if ((rose == nullptr || !rose->IsUsable()) && (crane == nullptr || !crane->IsUsable())) {
        std::fprintf(stderr, "%s is neither a rose garden nor a crane that plays\n", name.c_str());
        return 1;
    }
    std::srand(3);

    const auto enter = [&] {
        room->Reset();
        room->SetScrCoord(D3DXVECTOR2(1024.0f - 845.0f, 0.0f), nullptr);
        room->Entry("Demo2", nullptr);
    };
    // One frame: the input read, then the step and the drawing measured.
    const auto frame = [&](unsigned long& allocations) {
        input->readEvents();
        g_allocations.store(0);
        const double start = threadCpuUs();
        g_counting.store(true);
        room->FrameMove(kDt, false);
        if (graph.beginScene()) {
            room->Render();
            graph.endScene();
        }
        g_counting.store(false);
        allocations = g_allocations.load();
        return threadCpuUs() - start;
    };
    MacSetWindowMouse(2, 2);
    MacSetMouseButtons(0);

    Figures figures;
    size_t bodies = 0;
    for (int round = 0; round < rounds; ++round) {
        enter();
        unsigned long allocations = 0;
        for (int i = 0; i < 10; ++i) frame(allocations);
        std::vector<double> us;
        std::vector<unsigned long> steady;
        if (rose != nullptr) {
            bodies = rose->GetPhysics().GetCount();
            for (const std::string& bug : rose->GetLeaf().bugs) rose->AddBugToLeaf(room->GetItem(bug));
            if (!rose->IsAnimating()) {
                std::fprintf(stderr, "the leaf does not fly\n");
                return 1;
            }
            for (int i = 0; i < kMaxFrames && rose->IsAnimating(); ++i) {
                const bool roseShown = rose->GetRose().rose->IsVisible();
                us.push_back(frame(allocations));
                if (i > 0 && rose->IsAnimating() && roseShown == rose->GetRose().rose->IsVisible())
                    steady.push_back(allocations);
            }
            if (rose->IsAnimating()) {
                std::fprintf(stderr, "the flight did not end in %d frames\n", kMaxFrames);
                return 1;
            }
        } else {
            bodies = crane->GetHook().physics.GetCount();
            CSpyItem* hook = crane->GetHook().item;
            CSpyItem* lever = room->GetItem("LEVER_DOWN");
            crane->GetPanel()->SetVisible(true);
            if (lever != nullptr) lever->SetVisible(true);
            // The item rules unlock the hook in the frame after.
            for (int i = 0; i < 10 && hook->IsLocked(); ++i) frame(allocations);
            if (hook->IsLocked()) {
                std::fprintf(stderr, "the hook stays locked\n");
                return 1;
            }
            for (int i = 0; i < kMaxFrames && !hook->IsHardLocked(); ++i) {
                us.push_back(frame(allocations));
                if (i > 0 && !hook->IsHardLocked()) steady.push_back(allocations);
            }
            if (!hook->IsHardLocked()) {
                std::fprintf(stderr, "the hook did not land in %d frames\n", kMaxFrames);
                return 1;
            }
        }
        figures.us.insert(figures.us.end(), us.begin(), us.end());
        for (const unsigned long a : steady) figures.steadyAllocMax = std::max(figures.steadyAllocMax, a);
        figures.steadyFrames += steady.size();
    }

#if !defined(VORN_COUNTS_MALLOC)
    std::printf("allocations are not counted in this build\n");
#endif
    std::printf("frame %s bodies %zu frames %zu cpu_us %.3f steady_alloc_max %lu steady_frames %zu\n", name.c_str(),
                bodies, figures.us.size() / static_cast<size_t>(rounds), median(figures.us), figures.steadyAllocMax,
                figures.steadyFrames);

    play.reset();
    server.reset();
    input.reset();
    res.reset();
    std::system(("rm -rf '" + folder + "'").c_str());
    return 0;
}
