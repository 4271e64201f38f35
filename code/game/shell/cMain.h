#pragma once

#include <string>

#include "game/profiles/ProfilesManager.h"
#include "game/settings/CGameIni.h"
#include "vorn/app/aApplication.h"
#include "vorn/kernel/aFileLock.h"
#include "vorn/kernel/aTime.h"

class aCmdLine;
class aFileServer;
class aGraphServer;
class aInputServer;
class CGame;
class CResManager;
namespace GUI {
class Server;
}

// The game's application: on top of the engine's application it brings up
// the game's services in a fixed order (settings, data assigns, command
// line, profiles, graph server, input server, resource manager, the main
// text, GUI server, the game's state machine), steps the game every frame with a capped frame time and
// takes everything down in the reverse order. There is one, the program's
// global object.
class cMain : public aApplication {
public:
    // The longest step the game makes in one frame, in seconds.
    static constexpr float kMaxFrameTime = 0.04f;

    cMain() = default;
    ~cMain() override;

    int Create(const std::string& name, char** argv, char* commandLine, const std::string& developer) override;
    int FinalCleanup() override;
    long MsgProc(WindowRef window, unsigned message, unsigned wParam, long lParam) override;
    int FrameMove() override;
    int Render() override;
    // An investigation's loading takes a frame for each of its rooms'
    // pictures and sounds, so recordings and screenshot frames leave those
    // frames out and stay valid as the case grows. The menu's loading at
    // start-up is counted: its length changes only with the shell's data.
    bool IsLoadingScreenFrame() const override;
    void OnFocusLost() override;
    void OnFullScreenToggled() override;
    // Closing the window in play saves the game first.
    void OnCloseRequest() override;
    // One copy at a time on a user folder.
    bool TakeRunningLock() override;

    // The game's data assigns: `gamedata` on the folder given, the kinds of
    // data below it, and the language's folder with its fonts and GUI.
    static void SetDataAssigns(aFileServer& files, const std::string& gameData, const std::string& language);

    // The frame time the game is given for a measured one: at most kMaxFrameTime.
    static float CapFrameTime(float seconds);
    // The time of this frame's step of the game: kMaxFrameTime for the very
    // first frame after start-up, then the application's frame time (the
    // fixed one of --frame-time, else the measured one) capped.
    float TakeStepTime();

    CGameIni& GetSettings() { return settings; }
    ProfilesManager& GetProfiles() { return profiles; }
    aGraphServer* GetGraphServer() const { return graphServer; }
    aInputServer* GetInputServer() const { return inputServer; }
    CResManager* GetResManager() const { return resManager; }
    GUI::Server* GetGuiServer() const { return guiServer; }

protected:
    // Creates the graph server; a test may replace it. Throws the graph
    // server's long failure code.
    virtual aGraphServer* CreateGraphServer(bool fullScreen);

private:
    // Tells the player that the data folder or the language's main text is
    // missing, and where the program looked.
    void ReportMissingData();

    aCmdLine* cmdLine = nullptr;
    CGameIni settings;
    aGraphServer* graphServer = nullptr;
    aInputServer* inputServer = nullptr;
    aFileServer* fileServer = nullptr;
    GUI::Server* guiServer = nullptr;
    bool firstStep = true;
    CResManager* resManager = nullptr;
    CGame* game = nullptr;
    ProfilesManager profiles;
    // Held while the program runs: one copy at a time on a user folder.
    aFileLock runningLock;
};
