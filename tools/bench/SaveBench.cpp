// The saved game's cost, run by hand (scripts/savebench.sh), not a test: the
// play controller set up as the shell sets it up, on a data tree's own
// files and GUI script, driven by clicks as a player drives it.
//
//   vorn_savebench HOME USERDIR save [SAVES [CYCLES]]
//   vorn_savebench HOME USERDIR resume
//
// HOME: the data folder (with Game.ini and GameData/), as `kbv --home`.
// USERDIR: the user data folder (XDG_DATA_HOME): the log and the saved game.
//
// save: Play (a new game when USERDIR has no saved game), the opening comic
//   skipped and the messages closed, then Menu. In the in-game menu, where
//   the player saves, SAVES calls of the controller's SaveGame (default
//   200), each timed; between them, for comparison, the same records
//   collected by a save system of the bench's own and written apart, and
//   the same bytes written as the save writes them (a temporary file,
//   fsync, rename) and by a plain write. Then CYCLES times (default 20):
//   exit, btn_yes (the frame that saves and leaves play is timed), Play:
//   the time from Play to the end of the frame that draws the resumed room,
//   and the frames it took; then Menu again. The last cycle ends in the
//   main menu with the game saved, for a resume run.
// resume: a new run on the saved game left by a save run: Play, timed by
//   the controller's state at the start of each frame (reading the file,
//   queueing, the loading screen's frames, entering), to the end of the
//   frame that draws the resumed room.
//
// Times are wall milliseconds on the device that only records (the
// window's GL context holds the textures); frames run back to back, with
// no wait for the display.
#include <stdlib.h>
#include <sys/stat.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/front/CResLoader.h"
#include "game/hud/CPlayGameGui.h"
#include "game/investigation/CInvestigation.h"
#include "game/play/CSpyMain.h"
#include "game/profiles/Profile.h"
#include "game/profiles/ProfilesManager.h"
#include "game/resources/CResManager.h"
#include "game/rooms/CRoomBase.h"
#include "game/save/SaveLoadSystem.h"
#include "game/scene/CSpyItem.h"
#include "game/settings/CGameIni.h"
#include "game/shell/CGame.h"
#include "game/shell/cMain.h"
#include "platform/MacInput.h"
#include "vorn/file/aFile.h"
#include "vorn/file/aFileServer.h"
#include "vorn/gfx/aGraphServer.h"
#include "vorn/gui/Server.h"
#include "vorn/gui/Widget.h"
#include "vorn/input/aInputServer.h"
#include "vorn/locale/aLocaleServer.h"

#include "PlayBenchSetup.h"

using namespace bench;

namespace {

using Clock = std::chrono::steady_clock;

// The town map's pin of the room a case that opens on the map is played in.
constexpr const char* kFirstPin = "Loc_Office";

double msSince(Clock::time_point from) { return std::chrono::duration<double, std::milli>(Clock::now() - from).count(); }

void printStats(const char* name, const std::vector<double>& v) {
    std::printf("%s median %.3f min %.3f max %.3f n %zu\n", name, median(v), minimum(v), maximum(v), v.size());
}

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

long fileSize(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? static_cast<long>(st.st_size) : -1;
}

// The shell and play, set up in the order the game sets them up.
struct Bench {
    std::unique_ptr<BenchApp> app;
    CGameIni settings;
    std::unique_ptr<aGraphServer> graph;
    std::unique_ptr<CResManager> res;
    std::unique_ptr<aInputServer> input;
    std::unique_ptr<GUI::Server> server;
    std::unique_ptr<CResLoader> loader;
    std::unique_ptr<CSpyMain> play;
    int frames = 0;

    bool SetUp(const std::string& home) {
        app = std::make_unique<BenchApp>();
        char commandLine[] = "";
        app->Create("KBV", nullptr, commandLine, "Brasswick Studio");
        ProfilesManager::FileNamePrefix = "KBV";
        settings.ReadFromFile(home + "/Game.ini");
        useRecordingDevice<NullSprite>();
        graph = std::make_unique<aGraphServer>(1024, 768, false, true, "save bench", 101, false, false);
        if (graph->getDevice() == nullptr) {
            std::fprintf(stderr, "no device\n");
            return false;
        }
        res = std::make_unique<CResManager>();
        input = std::make_unique<aInputServer>();
        cMain::SetDataAssigns(*aFileServer::instance(), home + "/GameData/", settings.GetLanguage());
        res->GetLocaleServer()->addLocaleFile("language:Text/Main.txt", "");
        server = std::make_unique<GUI::Server>(res->GetImageManager(), res->GetSoundManager());
        loader = std::make_unique<CResLoader>();
        loader->OneTimeInit();
        play = std::make_unique<CSpyMain>();
        play->OneTimeInit(nullptr);

        // The shell's load, then its script and play's set-up.
        res->ClearLoadingLists();
        CGame::QueueShellLists(*res, &settings);
        play->CreateResLoadingLists();
        res->LoadResourcesInit();
        for (int i = 0; i < 100000 && !res->IsResourcesLoaded(); ++i) res->LoadNext();
        server->LoadScript("gui:index.agui");
        server->Initialize();
        play->AfterLoadInit();
        play->Reset();
        if (play->GetState() != CSpyMain::STATE_MAIN_MENU) {
            std::fprintf(stderr, "play is not ready in the main menu (state %d)\n", play->GetState());
            return false;
        }
        return true;
    }

    void TearDown() {
        play.reset();
        loader.reset();
        server.reset();
        input.reset();
        res.reset();
        graph.reset();
        app.reset();
    }

    void Frame(float dt = 1.0f / 30) {
        ++frames;
        input->readEvents();
        play->FrameMove(dt);
        if (graph->beginScene()) {
            play->Render();
            graph->endScene();
        }
    }

    GUI::Widget* FindWidget(const std::string& window, const std::string& name) {
        GUI::Widget* w = server->GetRoot()->GetChild(window, true);
        return w != nullptr ? w->GetChild(name, true) : nullptr;
    }
    bool Shown(const std::string& window, const std::string& name) {
        GUI::Widget* w = FindWidget(window, name);
        return w != nullptr && w->IsShown(false);
    }
    // Frames until the widget shows; false when it does not.
    bool WaitShown(const std::string& window, const std::string& name, int most = 60) {
        for (int i = 0; i < most && !Shown(window, name); ++i) Frame();
        return Shown(window, name);
    }
    // A left click in the middle of the widget: over it, down, up; the
    // time of each of the three frames.
    std::vector<double> Click(const std::string& window, const std::string& name) {
        std::vector<double> times;
        GUI::Widget* w = FindWidget(window, name);
        if (w == nullptr) return times;
        const aRect r = w->GetScreenRect();
        MacSetWindowMouse(r.x + r.w / 2, r.y + r.h / 2);
        for (int buttons : {0, 1, 0}) {
            MacSetMouseButtons(buttons);
            const auto start = Clock::now();
            Frame();
            times.push_back(msSince(start));
        }
        return times;
    }

    CInvestigation& Investigation() { return play->GetInvestigation(); }
    std::string RoomName() {
        CRoomBase* room = Investigation().GetCurrentRoom();
        return room != nullptr ? room->GetName() : "";
    }

    // Frames until play is in a room with nothing over it: the loading
    // screen's frames, however many the case's queue takes (each loads at
    // least one file, so they end), then the opening comic skipped and the
    // messages closed, within a bound of frames.
    bool Settle() {
        while (play->GetState() == CSpyMain::STATE_GO || play->IsLoading()) Frame();
        for (int i = 0; i < 3000; ++i) {
            if (Shown("Comics", "skip")) {
                // Its button lies over the panel's Menu: a second click
                // once the comic is gone would open the in-game menu.
                Click("Comics", "skip");
                for (int k = 0; k < 60 && Shown("Comics", "skip"); ++k) Frame();
                continue;
            }
            if (play->GetInterface().GetMessage().IsShow()) play->GetInterface().GetMessage().Close();
            // A case that opens on the town map: the study's pin clicked,
            // as a player clicks it.
            if (play->GetState() == CSpyMain::STATE_PLAYING &&
                Investigation().GetState() == CInvestigation::STATE_GLOBAL_MAP &&
                !play->GetInterface().GetMessage().IsShow()) {
                CRoomBase* map = Investigation().GetCurrentRoom();
                CSpyItem* pin = map != nullptr ? map->GetItem(kFirstPin) : nullptr;
                if (pin == nullptr) return false;
                const D3DXVECTOR2 at = pin->GetCoord();
                MacSetWindowMouse(static_cast<int>(at.x) + pin->GetWidth() / 2,
                                  static_cast<int>(at.y) + pin->GetHeight() / 2);
                for (int buttons : {0, 1, 0}) {
                    MacSetMouseButtons(buttons);
                    Frame();
                }
                continue;
            }
            if (play->GetState() == CSpyMain::STATE_PLAYING &&
                Investigation().GetState() == CInvestigation::STATE_ROOM_PLAY &&
                !play->GetInterface().GetMessage().IsShow()) {
                for (int k = 0; k < 30; ++k) Frame();
                if (!play->GetInterface().GetMessage().IsShow()) return true;
                continue;
            }
            Frame();
        }
        return false;
    }

    // Menu from the room; true once play is in the in-game menu.
    bool OpenMenu() {
        Click("RorAzirInterface", "Menu");
        for (int i = 0; i < 30 && play->GetState() != CSpyMain::STATE_IN_GAME_MENU; ++i) Frame();
        return play->GetState() == CSpyMain::STATE_IN_GAME_MENU && WaitShown("InGameMenu", "exit");
    }
};

const char* stateName(int state) {
    switch (state) {
        case CSpyMain::STATE_GO: return "go";
        case CSpyMain::STATE_BUILDING_LISTS: return "queueing";
        case CSpyMain::STATE_LOADING: return "loading";
        case CSpyMain::STATE_ENTERING: return "entering";
        default: return "other";
    }
}

// Play to the end of the frame that draws the resumed room: the whole, the
// call of ContinuePlay, and each frame's time by the controller's state at
// its start; false when play did not come back to a room.
struct Continue {
    double totalMs = 0, continuePlayMs = 0;
    int frames = 0;
    std::map<std::string, double> byState;
    std::map<std::string, int> framesByState;
    bool resumed = false;
};

Continue timeContinue(Bench& b) {
    Continue c;
    const auto start = Clock::now();
    b.play->ContinuePlay();
    c.continuePlayMs = msSince(start);
    for (int i = 0; i < 100000 && b.play->GetState() != CSpyMain::STATE_PLAYING; ++i) {
        if (b.play->GetState() == CSpyMain::STATE_MAIN_MENU) break;
        const std::string name = stateName(b.play->GetState());
        const auto frame = Clock::now();
        b.Frame();
        c.byState[name] += msSince(frame);
        ++c.framesByState[name];
        ++c.frames;
    }
    c.totalMs = msSince(start);
    c.resumed = b.play->GetState() == CSpyMain::STATE_PLAYING && b.Investigation().GetCurrentRoom() != nullptr;
    return c;
}

int runSave(Bench& b, int saves, int cycles) {
    const std::string file = aFileServer::instance()->manglePath(Profile::Current.GetFileName());
    const auto start = Clock::now();
    b.play->ContinuePlay();
    if (!b.Settle()) {
        std::fprintf(stderr, "play did not settle in a room (controller %d, investigation %d)\n", b.play->GetState(),
                     static_cast<int>(b.Investigation().GetState()));
        return 1;
    }
    std::printf("play: investigation %s, room %s, settled %.1f ms after Play, %d frames\n",
                b.play->GetCurrentInvestigationId().c_str(), b.RoomName().c_str(), msSince(start), b.frames);
    if (!b.OpenMenu()) {
        std::fprintf(stderr, "the in-game menu did not open\n");
        return 1;
    }

    // Saves in the in-game menu, with the bench's comparisons between them.
    const std::string records = file + ".bench-records";
    const std::string copyFull = file + ".bench-full";
    const std::string copyPlain = file + ".bench-plain";
    std::vector<double> saveMs, collectMs, finishMs, writeFullMs, writePlainMs;
    int failed = 0;
    std::string bytes;
    for (int i = 0; i < saves; ++i) {
        auto t = Clock::now();
        if (!b.play->SaveGame()) ++failed;
        saveMs.push_back(msSince(t));

        SaveLoadSystem own;
        t = Clock::now();
        own.BeginSave(records, SaveLoadSystem::SAVED_GAME_VERSION);
        own.SaveEntity(b.play.get());
        own.SaveEntity(&b.Investigation());
        collectMs.push_back(msSince(t));
        t = Clock::now();
        own.Finish();
        finishMs.push_back(msSince(t));

        if (i == 0) bytes = readAll(file);
        t = Clock::now();
        file_writeFull(copyFull, bytes.data(), static_cast<uint32_t>(bytes.size()));
        writeFullMs.push_back(msSince(t));
        t = Clock::now();
        if (std::FILE* out = std::fopen(copyPlain.c_str(), "wb")) {
            std::fwrite(bytes.data(), 1, bytes.size(), out);
            std::fclose(out);
        }
        writePlainMs.push_back(msSince(t));
    }
    const bool sameBytes = readAll(records) == bytes;
    std::remove(records.c_str());
    std::remove(copyFull.c_str());
    std::remove(copyPlain.c_str());
    std::printf("file %s size %ld failed_saves %d own_records_equal %s\n", file.c_str(), fileSize(file), failed,
                sameBytes ? "yes" : "no");
    printStats("savegame_ms", saveMs);
    printStats("records_collected_ms", collectMs);
    printStats("records_written_ms", finishMs);
    printStats("write_same_bytes_as_save_ms", writeFullMs);
    printStats("write_same_bytes_plain_ms", writePlainMs);

    // Save and exit, then Play, in cycles.
    std::vector<double> exitFrameMs, continueMs, continueFrames, continuePlayMs, goMs, enteringMs;
    std::string resumedRoom;
    for (int c = 0; c < cycles; ++c) {
        b.Click("InGameMenu", "exit");
        if (!b.WaitShown("ConfirmSaveExit", "btn_yes")) {
            std::fprintf(stderr, "cycle %d: no confirmation\n", c);
            return 1;
        }
        const std::string before = b.RoomName();
        const std::vector<double> clickMs = b.Click("ConfirmSaveExit", "btn_yes");
        if (b.play->GetState() != CSpyMain::STATE_MAIN_MENU) {
            std::fprintf(stderr, "cycle %d: save and exit left play in state %d\n", c, b.play->GetState());
            return 1;
        }
        exitFrameMs.push_back(maximum(clickMs));

        const Continue resumed = timeContinue(b);
        if (!resumed.resumed || b.RoomName() != before || resumed.framesByState.count("loading") != 0) {
            std::fprintf(stderr, "cycle %d: play did not come back to %s without loading (state %d, room %s)\n", c,
                         before.c_str(), b.play->GetState(), b.RoomName().c_str());
            return 1;
        }
        continueMs.push_back(resumed.totalMs);
        continueFrames.push_back(resumed.frames);
        continuePlayMs.push_back(resumed.continuePlayMs);
        goMs.push_back(resumed.byState.count("go") ? resumed.byState.at("go") : 0);
        enteringMs.push_back(resumed.byState.count("entering") ? resumed.byState.at("entering") : 0);
        resumedRoom = b.RoomName();
        if (c + 1 < cycles && (!b.Settle() || !b.OpenMenu())) {
            std::fprintf(stderr, "cycle %d: no way back to the in-game menu\n", c);
            return 1;
        }
    }
    if (cycles > 0) {
        // Back in the main menu with the game saved, for a resume run.
        if (!b.Settle() || !b.OpenMenu()) return 1;
        b.Click("InGameMenu", "exit");
        if (!b.WaitShown("ConfirmSaveExit", "btn_yes")) return 1;
        b.Click("ConfirmSaveExit", "btn_yes");
    }
    std::printf("loaded: room %s, saved size %ld\n", resumedRoom.c_str(), fileSize(file));
    printStats("save_exit_frame_ms", exitFrameMs);
    printStats("continue_loaded_ms", continueMs);
    printStats("continue_loaded_frames", continueFrames);
    printStats("continue_loaded_continueplay_ms", continuePlayMs);
    printStats("continue_loaded_go_frame_ms", goMs);
    printStats("continue_loaded_entering_frame_ms", enteringMs);
    return 0;
}

int runResume(Bench& b) {
    const std::string file = aFileServer::instance()->manglePath(Profile::Current.GetFileName());
    if (fileSize(file) <= 0) {
        std::fprintf(stderr, "no saved game at %s\n", file.c_str());
        return 1;
    }
    const Continue c = timeContinue(b);
    if (!c.resumed || c.framesByState.count("loading") == 0) {
        std::fprintf(stderr, "play did not load and come back to a room (state %d)\n", b.play->GetState());
        return 1;
    }
    std::printf("resumed: investigation %s, room %s, mode %d, saved size %ld\n",
                b.play->GetCurrentInvestigationId().c_str(), b.RoomName().c_str(), b.play->GetMode(),
                fileSize(file));
    std::printf("continue_new_run_ms %.3f frames %d continueplay_ms %.3f\n", c.totalMs, c.frames, c.continuePlayMs);
    for (const auto& [name, ms] : c.byState)
        std::printf("continue_new_run_state %s ms %.3f frames %d\n", name.c_str(), ms, c.framesByState.at(name));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4 || (std::strcmp(argv[3], "save") != 0 && std::strcmp(argv[3], "resume") != 0)) {
        std::fprintf(stderr, "usage: %s HOME USERDIR save [SAVES [CYCLES]] | HOME USERDIR resume\n", argv[0]);
        return 2;
    }
    const std::string home = argv[1];
    setenv("XDG_DATA_HOME", argv[2], 1);
    const bool save = std::strcmp(argv[3], "save") == 0;
    const int saves = argc > 4 ? std::max(1, std::atoi(argv[4])) : 200;
    const int cycles = argc > 5 ? std::max(0, std::atoi(argv[5])) : 20;

    Bench b;
    if (!b.SetUp(home)) return 1;
    const int result = save ? runSave(b, saves, cycles) : runResume(b);
    b.TearDown();
    return result;
}
