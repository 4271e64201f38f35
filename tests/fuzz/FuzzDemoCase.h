#pragma once

// The demo's case in play, once per fuzzing process, for the targets that
// feed outside data to the parts of play that use it: the shell's services
// as the game brings them up (over a copy of the demo's data, which a
// target may add to before play starts), the play controller started on a
// new game, and frames stepped and drawn on a device that counts what it is
// sent. The window is real (SDL's offscreen driver unless a display is
// set); sounds go to SDL's dummy driver.

#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include "FuzzSeeds.h"
#include "device/IDirect3D8.h"
#include "device/IDirect3DDevice8.h"
#include "game/front/CDialogOptions.h"
#include "game/front/CResLoader.h"
#include "game/hud/ScenePlayer.h"
#include "game/investigation/CInvestigation.h"
#include "game/investigation/CPuzzleRoomKinds.h"
#include "game/play/CSpyMain.h"
#include "game/profiles/Profile.h"
#include "game/profiles/ProfilesManager.h"
#include "game/resources/CResManager.h"
#include "game/rooms/CRoomFactory.h"
#include "game/shell/CGame.h"
#include "game/shell/cMain.h"
#include "vorn/app/aApplication.h"
#include "vorn/file/aFileServer.h"
#include "vorn/file/aOptionsFile.h"
#include "vorn/gfx/aGraphServer.h"
#include "vorn/gui/Server.h"
#include "vorn/input/aInputServer.h"
#include "vorn/locale/aLocaleServer.h"

namespace vorn_fuzz {

// The real device, counting the frames it presents and the batches drawn
// through it.
class CountingDevice : public IDirect3DDevice8 {
public:
    HRESULT Present(const RECT* source, const RECT* destination, HWND window, const void* dirty) override {
        ++presented();
        return IDirect3DDevice8::Present(source, destination, window, dirty);
    }
    HRESULT DrawPrimitiveUP(D3DPRIMITIVETYPE type, UINT count, const void* vertices, UINT stride) override {
        ++drawn();
        return IDirect3DDevice8::DrawPrimitiveUP(type, count, vertices, stride);
    }
    static size_t& presented() {
        static size_t n = 0;
        return n;
    }
    static size_t& drawn() {
        static size_t n = 0;
        return n;
    }
};

class CountingAdapter : public IDirect3D8 {
public:
    HRESULT CreateDevice(UINT, D3DDEVTYPE, HWND window, DWORD, D3DPRESENT_PARAMETERS* params,
                         IDirect3DDevice8** device) override {
        params->hDeviceWindow = window;
        auto* made = new CountingDevice;
        const HRESULT result = made->Reset(params);
        *device = made;
        return result;
    }
};

class QuietApplication : public aApplication {
public:
    void DisplayErrorMsg(long) override {}
};

// Makes the case in play hold a room of each kind the room factory makes.
// A kind that only another case uses comes with that case's room: its folder
// (pictures, sounds, settings, items, the personage's lines as Alice's) and
// its texts, so that the kind is built as the demo builds it and its record
// is a real one. A kind that no case uses gets a small fixed definition of
// only its Class. Either is listed in the demo's case.
inline void addRoomOfEveryKind(const std::string& investigations) {
    namespace fs = std::filesystem;
    CPuzzleRoomKinds::EnterIntoRoomFactory();
    const std::string demo = investigations + "Demo/";
    const fs::path texts = fs::path(investigations).parent_path().parent_path() / "Language/English/Investigations";
    auto classOf = [](const fs::path& folder) { return aOptionsFile((folder / "room.ini").string()).get("Room", "Class"); };
    std::set<std::string> present;
    for (const auto& entry : fs::directory_iterator(demo))
        if (fs::exists(entry.path() / "room.ini")) present.insert(classOf(entry.path()));
    // The other cases' rooms by kind, the first of each in folder order.
    std::vector<fs::path> cases;
    for (const auto& entry : fs::directory_iterator(investigations))
        if (entry.is_directory() && entry.path().filename() != "Demo") cases.push_back(entry.path());
    std::sort(cases.begin(), cases.end());
    std::ofstream list(demo + "_rooms.list", std::ios::app);
    for (const CRoomFactory::Kind& kind : CRoomFactory::Kinds()) {
        const std::string name = kind.name();
        if (present.count(name) != 0) continue;
        fs::path lent;
        for (const fs::path& other : cases) {
            std::vector<fs::path> rooms;
            for (const auto& entry : fs::directory_iterator(other))
                if (fs::exists(entry.path() / "room.ini")) rooms.push_back(entry.path());
            std::sort(rooms.begin(), rooms.end());
            for (const fs::path& room : rooms)
                if (lent.empty() && classOf(room) == name) lent = room;
        }
        if (!lent.empty() && !fs::exists(demo + lent.filename().string())) {
            const std::string room = lent.filename().string();
            fs::copy(lent, demo + room, fs::copy_options::recursive);
            for (const auto& entry : fs::directory_iterator(lent))
                if (entry.path().extension() == ".ai" && !fs::exists(demo + room + "/Alice.ai"))
                    fs::copy_file(entry.path(), demo + room + "/Alice.ai");
            const fs::path words = texts / lent.parent_path().filename() / room;
            if (fs::exists(words)) fs::copy(words, texts / "Demo" / room, fs::copy_options::recursive);
            present.insert(name);
            list << "\n" << room << "\n";
            continue;
        }
        const std::string folder = demo + "fuzz_" + name + "/";
        fs::create_directories(folder + "Images");
        std::ofstream(folder + "room.ini") << "[Room]\nClass = " << name << "\n";
        std::ofstream(folder + "objects.ini");
        std::ofstream(folder + "items.ini");
        std::ofstream(folder + "Images/_images.list");
        list << "\nfuzz_" << name << "\n";
    }
}

class DemoCase {
public:
    // The case, made on the first call: `prepare` gets the copy of the
    // demo's investigations folder before anything reads it.
    static DemoCase& instance(const std::function<void(const std::string&)>& prepare = {}) {
        static DemoCase* made = new DemoCase(prepare);  // lives until exit
        return *made;
    }

    CSpyMain& play() { return m_play; }
    aInputServer& input() { return *m_input; }
    CInvestigation& investigation() { return m_play.GetInvestigation(); }
    const std::string& investigationsFolder() const { return m_investigations; }
    const std::string& scratch() const { return m_scratch; }

    // One frame of play as the program runs it: input, interface, the
    // investigation's step, then its drawing. `also` draws more in the same
    // frame. A comic that starts is skipped at once, as a player may: its
    // full-screen pages would cost more than the rest of the frames.
    void frame(float dt, const std::function<void()>& also = {}) {
        skipComic();
        m_input->readEvents();
        m_gui->Update(dt);
        investigation().FrameMove(dt);
        skipComic();
        if (m_graph->beginScene()) {
            investigation().Render();
            if (also) also();
            m_graph->endScene();
        }
    }
    // Draws only what `draw` draws, in a frame of its own.
    void drawOnly(const std::function<void()>& draw) {
        if (m_graph->beginScene()) {
            draw();
            m_graph->endScene();
        }
    }

    // The investigation back at the start of a new game.
    void newGame() {
        investigation().Reset(false);
        investigation().Entry();
    }

    void skipComic() {
        ScenePlayer& comic = m_play.GetInterface().GetScenePlayer();
        if (comic.IsPlaying()) comic.Stop();
    }

private:
    explicit DemoCase(const std::function<void(const std::string&)>& prepare) {
        setenv("SDL_VIDEODRIVER", std::getenv("DISPLAY") != nullptr ? "x11" : "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        setenv("VORN_ALERTS", "log", 0);
        m_scratch = makeScratch();
        static std::string removed;
        removed = m_scratch;
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(removed, ignored);
        });
        // The user folders (log, profiles, saved games) lie in the scratch
        // folder; the file server reads the variable when the application
        // is made.
        setenv("XDG_DATA_HOME", (m_scratch + "/user").c_str(), 1);
        namespace fs = std::filesystem;
        const std::string gameData = m_scratch + "/GameData/";
        fs::create_directories(gameData);
        const fs::path demo = sourcePath("data/GameData");
        for (const auto& entry : fs::directory_iterator(demo))
            fs::copy(entry.path(), gameData + entry.path().filename().string(), fs::copy_options::recursive);
        m_investigations = gameData + "Investigations/";
        if (prepare) prepare(m_investigations);

        char commandLine[] = "";
        if (m_app.Create("KBV", nullptr, commandLine, "Brasswick Studio") != 0) __builtin_trap();
        ProfilesManager::FileNamePrefix = "KBV";
        Profile::Current = Profile();
        Profile::Current.name = L"Fuzz";

        aGraphServer::s_createAdapter = [](UINT) -> IDirect3D8* { return new CountingAdapter; };
        m_graph = std::make_unique<aGraphServer>(1024, 768, false, true, "fuzz", 101, false, false);
        aGraphServer::s_createAdapter = &Direct3DCreate8;
        if (m_graph->getDevice() == nullptr) __builtin_trap();
        cMain::SetDataAssigns(*aFileServer::instance(), gameData, "English");
        m_res = std::make_unique<CResManager>();
        m_input = std::make_unique<aInputServer>();
        m_gui = std::make_unique<GUI::Server>(m_res->GetImageManager(), m_res->GetSoundManager());
        CGame::QueueShellLists(*m_res, nullptr);
        loadQueued();
        m_res->GetLocaleServer()->addLocaleFile("language:Text/Main.txt", "");
        m_gui->LoadScript(CGame::kGuiScript);
        m_gui->Initialize();
        m_loader.OneTimeInit();
        m_options.OneTimeInit();

        m_play.OneTimeInit(&m_options);
        m_play.CreateResLoadingLists();
        m_play.AfterLoadInit();
        m_play.Reset();
        m_play.ContinuePlay();
        for (int i = 0; i < 2000 && m_play.GetState() != CSpyMain::STATE_PLAYING; ++i) {
            m_input->readEvents();
            m_play.FrameMove(0.02f);
            if (m_graph->beginScene()) {
                m_play.Render();
                m_graph->endScene();
            }
        }
        if (m_play.GetState() != CSpyMain::STATE_PLAYING) __builtin_trap();
        // Past the case's opening comic, into the play of its first room.
        for (int i = 0; i < 200 && investigation().GetState() != CInvestigation::STATE_ROOM_PLAY &&
                        investigation().GetState() != CInvestigation::STATE_GLOBAL_MAP;
             ++i)
            frame(0.05f);
    }

public:
    // Loads what the resource queue holds.
    void loadQueued() {
        m_res->LoadResourcesInit();
        for (int i = 0; i < 100000 && !m_res->IsResourcesLoaded(); ++i) m_res->LoadNext();
        if (!m_res->IsResourcesLoaded()) __builtin_trap();
        m_res->ClearLoadingLists();
    }

private:
    static std::string makeScratch() {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/vorn-fuzz-case-XXXXXX";
        std::vector<char> folder(pattern.begin(), pattern.end());
        folder.push_back('\0');
        if (::mkdtemp(folder.data()) == nullptr) __builtin_trap();
        return folder.data();
    }

    std::string m_scratch;
    std::string m_investigations;
    QuietApplication m_app;
    std::unique_ptr<aGraphServer> m_graph;
    std::unique_ptr<CResManager> m_res;
    std::unique_ptr<aInputServer> m_input;
    std::unique_ptr<GUI::Server> m_gui;
    CResLoader m_loader;
    CDialogOptions m_options;
    CSpyMain m_play;
};

}  // namespace vorn_fuzz
