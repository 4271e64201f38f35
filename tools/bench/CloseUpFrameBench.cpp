// The program's whole frame with a close-up open over its room, run by hand
// (scripts/closeupbench.sh), not a test, on the demo's own data and GUI
// script: the room beneath, the shade over the game window, the close-up
// and its frame, the interface, as the investigation draws them. Play is
// put there as a continued game puts it: the investigation's record names
// the close-up as the current room over its parent, and the close-up is
// entered. The mouse rests over the side panel; nothing is clicked, so the
// scene idles as a player who looks at it.
//
//   vorn_closeupbench record|gl CASE PARENT CLOSEUP
//   vorn_closeupbench record|gl menu first|returning
//
// menu: the program itself (the game's application, from its loading
//   screen) idling in its main menu, as a player meets it at the first
//   start (first: the name prompt of the first player over the menu) or as
//   a returning player does (returning: a player named at the prompt, which
//   closes it). The frames measured are those in which the menu is shown
//   so; input is played back from a recording made with mkinput (built
//   beside this program), and the mouse rests over the street.
//
// record: the device and the sprite batch only count what they are sent;
//   the figures are the main thread's CPU time of a frame's step and
//   drawing, and the pixels and draws it sends (a screen is 1024 x 768).
// gl: the OpenGL device; the figures are the whole frame (input, step,
//   drawing, present) and the CPU time of the whole process in it (the
//   software rasteriser's threads included), and that CPU at 30 frames a
//   second as a share of one core.
//
// Prints a line of the scene, then "pixels_screens P draws D" (record) and
// last "frame_ms A cpu_ms B cores_at_30fps C" (medians).
#include <time.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "device/ID3DXSprite.h"
#include "game/investigation/CInvestigation.h"
#include "game/rooms/CRoomBase.h"
#include "game/rooms/CRoomsManager.h"
#include "game/save/SaveLoadEntity.h"
#include "game/save/SaveLoadSystem.h"
#include "game/save/SaveValues.h"
#include "game/save/SaveWriter.h"
#include "game/shell/cMain.h"
#include "platform/MacEventLoop.h"
#include "platform/MacInput.h"
#include "vorn/gfx/aGraphServer.h"
#include "vorn/input/aInputServer.h"

#include "CountingDevice.h"
#include "PlayBenchSetup.h"

using namespace bench;

namespace {

const float kDt = 1.0f / 30;
const int kWarmFrames = 60;
const int kFrames = 150;

double processCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

// A record of the bytes given.
class RawRecord : public SaveLoadEntity {
public:
    RawRecord(const std::string& name, std::string bytes) : SaveLoadEntity(name), m_bytes(std::move(bytes)) {}
    void SaveSelf(SaveLoadSystem*, SaveWriter& out) override { out.putBytes(m_bytes.data(), m_bytes.size()); }
    void LoadSelf(SaveLoadSystem*, SaveReader&) override {}

private:
    std::string m_bytes;
};

// The investigation playing in CLOSEUP over PARENT, as a saved game holds it.
bool openCloseUp(CInvestigation& investigation, const std::string& folder, const std::string& parent,
                 const std::string& closeUp) {
    SaveWriter out;
    PutValue(out, static_cast<int32_t>(CInvestigation::STATE_ROOM_PLAY));
    PutValue(out, static_cast<int32_t>(CInvestigation::STATE_RESET));
    PutValue(out, std::string());
    PutValue(out, closeUp);
    out.putU32(1);
    PutValue(out, parent);
    const std::string file = folder + "/closeup.save";
    RawRecord raw(investigation.GetEntityName(), std::string(reinterpret_cast<const char*>(out.data()), out.size()));
    SaveLoadSystem writer;
    writer.BeginSave(file, SaveLoadSystem::SAVED_GAME_VERSION);
    writer.SaveEntity(&raw);
    if (!writer.Finish()) return false;
    SaveLoadSystem reader;
    if (!reader.BeginLoad(file, SaveLoadSystem::SAVED_GAME_VERSION)) return false;
    const bool taken = reader.LoadEntity(&investigation);
    reader.Finish();
    return taken;
}

// The frames of the game's application from its input and step to its
// drawn and presented scene, kept while the main menu is shown as asked:
// the first kWarmFrames of them are left out, then kFrames are measured
// and the program is asked to close.
class MenuFrames : public cMain {
public:
    MenuFrames(bool firstStart, bool onGL) : m_firstStart(firstStart), m_onGL(onGL) {}

    int FrameMove() override {
        m_pixelsBefore = coveredPixels;
        m_drawsBefore = drawSubmissions;
        m_wallStart = std::chrono::steady_clock::now();
        m_cpuStart = m_onGL ? processCpuMs() : threadCpuMs();
        return cMain::FrameMove();
    }
    int Render() override {
        const int rendered = cMain::Render();
        const double cpu = (m_onGL ? processCpuMs() : threadCpuMs()) - m_cpuStart;
        const double wall =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - m_wallStart).count();
        if (done()) return rendered;
        if (!menuShownAsAsked()) {
            // The frames measured are one run of the scene.
            if (m_shown > 0) m_left = true;
            return rendered;
        }
        if (m_left) return rendered;
        if (++m_shown <= kWarmFrames) return rendered;
        frameMs.push_back(wall);
        cpuMs.push_back(cpu);
        pixels.push_back((coveredPixels - m_pixelsBefore) / (1024.0 * 768.0));
        draws.push_back(static_cast<double>(drawSubmissions - m_drawsBefore));
        if (done()) MacPostCloseRequest();
        return rendered;
    }
    bool done() const { return static_cast<int>(frameMs.size()) >= kFrames; }
    // The scene was left between its measured frames.
    bool left() const { return m_left; }

    std::vector<double> frameMs, cpuMs, pixels, draws;

private:
    bool menuShownAsAsked() {
        GUI::Server* gui = GetGuiServer();
        const GUI::Widget* menu =
            gui != nullptr && gui->GetRoot() != nullptr ? gui->GetRoot()->GetChild("MainMenu", true) : nullptr;
        if (menu == nullptr || !menu->IsShown(false)) return false;
        const ProfilesManager& profiles = GetProfiles();
        if (m_firstStart) return profiles.GetDialogMode() == ProfilesManager::DIALOG_FIRST_PROFILE;
        return profiles.IsDialogClosed() && !profiles.GetProfiles().empty();
    }

    bool m_firstStart;
    bool m_onGL;
    bool m_left = false;
    int m_shown = 0;
    double m_pixelsBefore = 0;
    unsigned long m_drawsBefore = 0;
    std::chrono::steady_clock::time_point m_wallStart;
    double m_cpuStart = 0;
};

// The program in its main menu (see the top of this file).
int runMenu(bool firstStart, bool onGL, const char* self) {
    if (!onGL) useRecordingDevice<CountingSprite>();
    const std::string folder = makeUserFolder("closeupbench-menu");
    if (folder.empty()) {
        std::fprintf(stderr, "no user folder could be made\n");
        return 1;
    }
    // The data tree is found through the variable; no sound card.
    setenv("VORN_HOME", VORN_SOURCE_DIR "/data", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("VORN_ALERTS", "log", 0);
    // The menu is up after the loading frames the end-to-end runs wait too;
    // a returning player is one named at the prompt.
    std::string script = "move 900 160\nwait 150\n";
    if (!firstStart) script += "type Ada\nkey 36\n";
    script += "wait 2000\n";
    const std::string recording = folder + "/menu.rec";
    const std::string mkinput = (std::filesystem::absolute(self).parent_path() / "mkinput").string();
    if (std::system(("printf '" + script + "' | '" + mkinput + "' - '" + recording + "' >/dev/null").c_str()) != 0) {
        std::fprintf(stderr, "mkinput failed (build it beside this program)\n");
        return 1;
    }
    std::vector<std::string> arguments = {"kbv",  "--windowed", "--assume-active", "--frame-time",
                                          std::to_string(kDt), "--seed", "1", "--play", recording};
    std::vector<char*> argv;
    for (std::string& a : arguments) argv.push_back(a.data());
    argv.push_back(nullptr);
    char commandLine[] = "";
    std::vector<double> frameMs, cpuMs, pixels, draws;
    bool left = false;
    {
        MenuFrames game(firstStart, onGL);
        if (game.Create("KBV", argv.data(), commandLine, "Brasswick Studio") == 0) game.Run();
        game.FinalCleanup();
        game.ReleasePlatform();
        frameMs = game.frameMs, cpuMs = game.cpuMs, pixels = game.pixels, draws = game.draws;
        left = game.left();
    }
    std::filesystem::remove_all(folder);
    if (static_cast<int>(frameMs.size()) < kFrames) {
        std::fprintf(stderr, "the menu was shown as asked for %zu frames of %d%s\n", frameMs.size(), kFrames,
                     left ? " (it was left)" : "");
        return 1;
    }
    std::printf("main menu (%s), %d frames, %s\n", firstStart ? "first start, the name prompt over it" : "returning player",
                kFrames, onGL ? "GL under Xvfb" : "recording device");
    if (!onGL) std::printf("pixels_screens %.3f draws %.0f\n", median(pixels), median(draws));
    std::printf("frame_ms %.4f cpu_ms %.4f cores_at_30fps %.4f\n", median(frameMs), median(cpuMs),
                median(cpuMs) * 30.0 / 1000.0);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const bool onGL = argc > 1 && std::strcmp(argv[1], "gl") == 0;
    if (argc == 4 && (onGL || std::strcmp(argv[1], "record") == 0) && std::strcmp(argv[2], "menu") == 0 &&
        (std::strcmp(argv[3], "first") == 0 || std::strcmp(argv[3], "returning") == 0))
        return runMenu(std::strcmp(argv[3], "first") == 0, onGL, argv[0]);
    if (argc != 5 || (!onGL && std::strcmp(argv[1], "record") != 0)) {
        std::fprintf(stderr, "usage: %s record|gl CASE PARENT CLOSEUP\n       %s record|gl menu first|returning\n",
                     argv[0], argv[0]);
        return 2;
    }
    const std::string caseName = argv[2], parentName = argv[3], closeUpName = argv[4];

    if (!onGL) useRecordingDevice<CountingSprite>();
    PlaySession session;
    if (!session.Open("closeupbench", "close-up bench", std::string(VORN_SOURCE_DIR) + "/data/GameData/", true,
                      caseName.c_str()))
        return 1;
    Play& play = *session.play;
    aInputServer& input = *session.input;
    aGraphServer& graph = *session.graph;
    if (!play.rooms.IsRoomExist(parentName) || !play.rooms.IsRoomExist(closeUpName)) {
        std::fprintf(stderr, "no rooms %s and %s in %s\n", parentName.c_str(), closeUpName.c_str(), caseName.c_str());
        return 1;
    }
    // A case the set-up does not enter is reset here: its rooms centred in
    // the game window.
    if (caseName != "Demo") play.investigation.Reset(false);
    if (!openCloseUp(play.investigation, session.folder, parentName, closeUpName)) {
        std::fprintf(stderr, "the close-up could not be opened\n");
        return 1;
    }
    CRoomBase* closeUp = play.investigation.GetCurrentRoom();
    if (closeUp == nullptr || closeUp->GetName() != closeUpName || play.investigation.GetCloseUpStack().empty()) {
        std::fprintf(stderr, "play is not in the close-up\n");
        return 1;
    }
    closeUp->Entry(caseName, nullptr);
    MacSetWindowMouse(60, 700);

    std::vector<double> frameMs, cpuMs, pixels, draws;
    for (int i = 0; i < kWarmFrames + kFrames; ++i) {
        const double pixelsBefore = coveredPixels;
        const unsigned long drawsBefore = drawSubmissions;
        const auto wallStart = std::chrono::steady_clock::now();
        const double cpuStart = onGL ? processCpuMs() : threadCpuMs();
        input.readEvents();
        play.investigation.FrameMove(kDt);
        if (graph.beginScene()) {
            play.investigation.Render();
            graph.endScene();
        }
        const double cpu = (onGL ? processCpuMs() : threadCpuMs()) - cpuStart;
        const double wall =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wallStart).count();
        if (i < kWarmFrames) continue;
        frameMs.push_back(wall);
        cpuMs.push_back(cpu);
        pixels.push_back((coveredPixels - pixelsBefore) / (1024.0 * 768.0));
        draws.push_back(static_cast<double>(drawSubmissions - drawsBefore));
    }
    if (play.investigation.GetCurrentRoom() != closeUp || play.investigation.GetCloseUpStack().empty()) {
        std::fprintf(stderr, "play left the close-up while measured\n");
        return 1;
    }
    std::printf("%s over %s (%s), %d frames, %s\n", closeUpName.c_str(), parentName.c_str(), caseName.c_str(), kFrames,
                onGL ? "GL under Xvfb" : "recording device");
    if (!onGL) std::printf("pixels_screens %.3f draws %.0f\n", median(pixels), median(draws));
    std::printf("frame_ms %.4f cpu_ms %.4f cores_at_30fps %.4f\n", median(frameMs), median(cpuMs),
                median(cpuMs) * 30.0 / 1000.0);
    return 0;
}
