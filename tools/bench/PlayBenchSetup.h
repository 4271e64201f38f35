#pragma once

// What the benches that run play share: the recording device's sprite, an
// application that swallows its alerts, the clocks and figures they print,
// and play on the demo's Office set up as the shell and the play controller
// set it up. Included by one bench source each, so everything is inline.

#include <stdlib.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "CountingDevice.h"
#include "device/ID3DXSprite.h"
#include "device/IDirect3D8.h"
#include "device/IDirect3DDevice8.h"
#include "game/hud/CPlayGameGui.h"
#include "game/investigation/CInvestigation.h"
#include "game/investigation/CPersonage.h"
#include "game/investigation/CPersonagesManager.h"
#include "game/resources/CResManager.h"
#include "game/rooms/CInventory.h"
#include "game/rooms/CRoomBase.h"
#include "game/rooms/CRoomsManager.h"
#include "game/scene/CSpyItem.h"
#include "game/scene/CSpyItemManager.h"
#include "game/shell/CGame.h"
#include "game/shell/cMain.h"
#include "platform/MacInput.h"
#include "vorn/app/aApplication.h"
#include "vorn/file/aFileServer.h"
#include "vorn/gfx/aGraphServer.h"
#include "vorn/gui/Server.h"
#include "vorn/gui/Widget.h"
#include "vorn/input/aInputServer.h"
#include "vorn/locale/aLocaleServer.h"

namespace bench {

// A sprite batch that draws nothing.
class NullSprite : public ID3DXSprite {
public:
    using ID3DXSprite::ID3DXSprite;
    HRESULT Draw(IDirect3DTexture8*, const RECT*, const D3DXVECTOR2*, const D3DXVECTOR2*, float, const D3DXVECTOR2*,
                 D3DCOLOR) override {
        return D3D_OK;
    }
    HRESULT End() override { return D3D_OK; }
};

class BenchApp : public aApplication {
public:
    void DisplayErrorMsg(long) override {}
};

// The graph server's next device is the one that only counts its calls,
// with Sprite as its sprite batch.
template <class Sprite>
void useRecordingDevice() {
    aGraphServer::s_createAdapter = [](UINT) -> IDirect3D8* { return new CountingAdapter; };
    aGraphServer::s_createSprite = [](IDirect3DDevice8* device, ID3DXSprite** sprite) -> HRESULT {
        *sprite = new Sprite(device);
        return D3D_OK;
    };
}

// A fresh folder for the run's user data, made the XDG_DATA_HOME, so that
// no run reads what another left; empty when none could be made.
inline std::string makeUserFolder(const std::string& name) {
    std::string pattern = "/tmp/vorn-" + name + "-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) return {};
    setenv("XDG_DATA_HOME", pattern.c_str(), 1);
    return pattern;
}

inline double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

inline double threadCpuUs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

inline double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

inline double minimum(const std::vector<double>& v) { return v.empty() ? 0 : *std::min_element(v.begin(), v.end()); }
inline double maximum(const std::vector<double>& v) { return v.empty() ? 0 : *std::max_element(v.begin(), v.end()); }

// The shell's resources and GUI script, as the game loads them, from the
// game data folder GAMEDATA (ending in '/').
inline void loadShell(CResManager& res, GUI::Server& server, const std::string& gameData) {
    cMain::SetDataAssigns(*aFileServer::instance(), gameData, "English");
    CGame::QueueShellLists(res, nullptr);
    res.LoadResourcesInit();
    for (int i = 0; i < 100000 && !res.IsResourcesLoaded(); ++i) res.LoadNext();
    res.GetLocaleServer()->addLocaleFile("language:Text/Main.txt", "");
    server.LoadScript("gui:index.agui");
    server.Initialize();
    // Play starts from the main menu, which the shell closes: left shown,
    // its buttons would take the clicks meant for the room below them.
    if (GUI::Widget* menu = server.GetRoot() != nullptr ? server.GetRoot()->GetChild("MainMenu", true) : nullptr)
        menu->SetVisible(false);
}

// The play set-up, made in the order the play controller makes it.
struct Play {
    CRoomsManager rooms;
    CPersonagesManager personages;
    CPlayGameGui gui;
    CInvestigation investigation;
    // The wall time of the loading screen's work: the lists queued and
    // loaded and the rooms built.
    double loadMs = 0;
};

// Play on the demo investigation: its files, its completion, reset and
// entry. False, said on standard error, when it entered no room or has no
// personage.
// Without the shared rooms (SHARED false) the case is loaded and built
// alone and not entered (it starts on the map); for timing its loading.
// CASENAME names another of the demo's cases; it is loaded, not entered.
inline bool enterDemo(CResManager& res, Play& play, bool shared = true, const char* caseName = "Demo") {
    play.rooms.OneTimeInit(&play.personages, &play.gui);
    play.investigation.OneTimeInit(&play.gui, &play.rooms, &play.personages);
    play.gui.OneTimeInit();
    const auto loadStart = std::chrono::steady_clock::now();
    res.ClearLoadingLists();
    // The shared rooms (the town map, the clue board), as the play
    // controller queues them with the case.
    std::vector<const char*> sharedRooms;
    if (shared) sharedRooms = {CInvestigation::kGlobalMapRoom, CInvestigation::kInvCardsRoom};
    for (const char* name : sharedRooms)
        play.rooms.AddRoom(name, std::string("investigations:") + name + "/",
                           std::string("language:Investigations/") + name + "/");
    play.investigation.CreateResLoadingLists("investigations:", caseName);
    res.LoadResourcesInit();
    for (int i = 0; i < 100000 && !res.IsResourcesLoaded(); ++i) res.LoadNext();
    for (const char* name : sharedRooms) {
        if (!play.rooms.IsRoomExist(name)) continue;
        play.rooms.AfterLoadInitForRoom(name);
        CRoomBase* room = play.rooms.GetRoom(name);
        room->Reset();
        room->SetScrCoord(D3DXVECTOR2(1024.0f - 845.0f, 0.0f), nullptr);
    }
    play.investigation.AfterLoadInit();
    play.loadMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - loadStart).count();
    if (!shared || std::string(caseName) != "Demo") return true;
    std::srand(3);
    play.gui.GetPanel().SetInvestigationNumber(1);
    play.investigation.Reset(false);
    play.investigation.Entry();
    // The case opens with its comic: skipped, and the room entered again.
    for (int i = 0; i < 10 && play.investigation.GetState() == CInvestigation::STATE_COMICS; ++i) {
        play.gui.GetScenePlayer().Stop();
        play.investigation.FrameMove(1.0f / 60);
    }
    // The case starts on the town map: the study's pin clicked, as a
    // player clicks it.
    if (play.investigation.GetState() == CInvestigation::STATE_GLOBAL_MAP) {
        CRoomBase* map = play.investigation.GetCurrentRoom();
        CSpyItem* pin = map != nullptr ? map->GetItem("Loc_Office") : nullptr;
        aInputServer* input = aInputServer::GetInstance();
        if (pin != nullptr && input != nullptr) {
            const D3DXVECTOR2 at = pin->GetCoord();
            MacSetWindowMouse(static_cast<int>(at.x) + pin->GetWidth() / 2,
                              static_cast<int>(at.y) + pin->GetHeight() / 2);
            for (int i = 0; i < 30 && play.investigation.GetState() != CInvestigation::STATE_ROOM_PLAY; ++i) {
                MacSetMouseButtons(i == 1 ? 1 : 0);
                input->readEvents();
                play.investigation.FrameMove(1.0f / 60);
            }
            // The room may come in the frame of the press: the button is
            // let go, or the next click would find it held.
            MacSetMouseButtons(0);
            input->readEvents();
        }
    }
    if (play.investigation.GetCurrentRoom() == nullptr || play.personages.GetCurrent() == nullptr) {
        std::fprintf(stderr, "the investigation entered no room or has no personage\n");
        return false;
    }
    return true;
}

// One run of play on the demo: a user folder of its own, the shell's
// servers with its resources and GUI script loaded from GAMEDATA, and play
// entered; all torn down in the reverse order of their making, and the
// folder removed, when the session ends. The device the graph server makes
// is chosen before Open (useRecordingDevice), or it is OpenGL.
struct PlaySession {
    std::string folder;
    std::unique_ptr<BenchApp> app;
    std::unique_ptr<aGraphServer> graph;
    std::unique_ptr<CResManager> res;
    std::unique_ptr<aInputServer> input;
    std::unique_ptr<GUI::Server> server;
    std::unique_ptr<Play> play;

    // NAME names the user folder, TITLE the window, CASENAME the case
    // (see enterDemo). False, said on standard
    // error where there is more to say, when any of it failed.
    bool Open(const std::string& name, const char* title, const std::string& gameData, bool shared = true,
              const char* caseName = "Demo") {
        folder = makeUserFolder(name);
        if (folder.empty()) return false;
        app = std::make_unique<BenchApp>();
        char commandLine[] = "";
        app->Create("KBV", nullptr, commandLine, "Brasswick Studio");
        graph = std::make_unique<aGraphServer>(1024, 768, false, true, title, 101, false, false);
        if (graph->getDevice() == nullptr) {
            std::fprintf(stderr, "no device\n");
            return false;
        }
        res = std::make_unique<CResManager>();
        input = std::make_unique<aInputServer>();
        server = std::make_unique<GUI::Server>(res->GetImageManager(), res->GetSoundManager());
        loadShell(*res, *server, gameData);
        play = std::make_unique<Play>();
        return enterDemo(*res, *play, shared, caseName);
    }

    ~PlaySession() {
        play.reset();
        server.reset();
        input.reset();
        res.reset();
        graph.reset();
        app.reset();
        if (!folder.empty()) std::system(("rm -rf '" + folder + "'").c_str());
    }
};

// The visible item drawn on top at a point of the screen.
inline CSpyItem* topAt(CRoomBase& room, int x, int y) {
    CSpyItemManager& items = room.GetSpyItemManager();
    CSpyItem* top = nullptr;
    for (items.Begin(); !items.IsEndOfMap(); items.Next()) {
        CSpyItem* item = items.GetCurrItem();
        if (item->IsVisible() && item->IsMouseOver(x, y)) top = item;
    }
    return top;
}

// A point where the item shows, nearest to its middle, or (-1, -1).
inline void pointOn(CRoomBase& room, const std::string& name, int& px, int& py) {
    px = py = -1;
    CSpyItem* item = room.GetItem(name);
    if (item == nullptr) return;
    const D3DXVECTOR2 at = item->GetCoord();
    const int w = item->GetWidth(), h = item->GetHeight();
    long best = -1;
    for (int y = 0; y < h; y += 2)
        for (int x = 0; x < w; x += 2) {
            const int sx = static_cast<int>(at.x) + x, sy = static_cast<int>(at.y) + y;
            const long d = std::labs(2L * x - w) + std::labs(2L * y - h);
            if ((best < 0 || d < best) && topAt(room, sx, sy) == item) {
                best = d;
                px = sx;
                py = sy;
            }
        }
}

// Play in the Office as the benches measure it: the first-entry message
// closed, the key clicked and flown into the current personage's strip, the
// pick dialog that follows closed as its Continue closes it, and every
// message after it closed, until play stands in the room with nothing over
// it. FRAME runs one frame of play. False, with the state reached on
// standard error, when play does not get there: a bench then stops rather
// than measure another moment of play.
inline bool takeKeyIntoStrip(Play& play, const std::function<void()>& frame) {
    CRoomBase* room = play.investigation.GetCurrentRoom();
    CPersonage* personage = play.personages.GetCurrent();
    if (room == nullptr || personage == nullptr) {
        std::fprintf(stderr, "set-up: play is in no room or has no personage\n");
        return false;
    }
    const auto settle = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            if (play.investigation.GetState() == CInvestigation::STATE_PICK_ITEM) play.gui.GetPickItem().Close();
            if (play.gui.GetMessage().IsShow()) play.gui.GetMessage().Close();
            frame();
        }
    };
    settle(60);
    int x = 0, y = 0;
    pointOn(*room, "Key", x, y);
    if (x < 0) {
        std::fprintf(stderr, "set-up: the key shows nowhere in room %s\n", room->GetName().c_str());
        return false;
    }
    MacSetWindowMouse(x, y);
    MacSetMouseButtons(1);
    frame();
    MacSetMouseButtons(0);
    frame();
    // The flight, the dialog when it comes, and the messages after it.
    for (int i = 0; i < 600 && !personage->GetInventory().IsItemExist("Key"); ++i) settle(1);
    settle(30);
    MacSetWindowMouse(2, 2);
    settle(30);
    const bool inStrip = personage->GetInventory().IsItemExist("Key");
    const bool inRoom = play.investigation.GetState() == CInvestigation::STATE_ROOM_PLAY;
    if (!inStrip || !inRoom || play.gui.GetMessage().IsShow()) {
        std::fprintf(stderr, "set-up: the key %s the strip, play in state %d%s, message %s\n",
                     inStrip ? "in" : "not in", static_cast<int>(play.investigation.GetState()),
                     inRoom ? " (the room)" : " (not the room)", play.gui.GetMessage().IsShow() ? "shown" : "closed");
        return false;
    }
    return true;
}

}  // namespace bench
