#pragma once

#include <memory>
#include <string>

#include "game/front/CMainMenuGui.h"
#include "game/front/CResLoader.h"
#include "game/play/CSpyMain.h"

class CGameIni;
class CResManager;
class ProfilesManager;
class SplashManager;
class UCredits;
class aImage;
namespace GUI {
class Server;
}

// The game's top-level state machine: the splash screens, the load of the
// menu's resources behind the loading screen, the set-up that needs them,
// then the main menu and what it opens (the profiles dialog, the options,
// the help screen, the credits, play) until the player leaves.
class CGame {
public:
    enum {
        STATE_NEW = 0,
        STATE_SPLASH = 1,
        STATE_NO_SPLASH = 2,
        STATE_BUILD_LISTS = 3,
        STATE_LOADING = 4,
        STATE_LOADED = 5,
        STATE_SET_UP = 6,
        STATE_MAIN_MENU = 7,
        STATE_PROFILES = 8,
        STATE_OPTIONS = 9,
        STATE_HELP = 10,
        STATE_CREDITS = 11,
        STATE_PLAYING = 12,
        STATE_QUIT = 13,
    };

    static const std::string menuMusicName;
    // What plays while the credits roll after the last case.
    static constexpr const char* kFinishMusic = "in_the_chinatown";
    static constexpr const char* kSplashSettings = "home:SplashScr/settings.ini";
    static constexpr const char* kCredits = "language:credits.ini";
    static constexpr const char* kGuiScript = "gui:index.agui";
    static constexpr const char* kHelpImage = "Help_screen";

    CGame();
    ~CGame();
    CGame(const CGame&) = delete;
    CGame& operator=(const CGame&) = delete;

    // Wiring, and the splash screens when the settings want them. Only once.
    CSpyMain& GetPlay() { return play; }
    // The loading screen of the menu's load and of every investigation's.
    CResLoader& GetLoader() { return loader; }
    void OneTimeInit(ProfilesManager* profiles);
    // One step; returns the state after it.
    int FrameMove(float dt);
    void Render();
    long MsgProc(WindowRef window, unsigned message, unsigned wParam, long lParam);
    void OnFocusLost();
    // The program is about to end from outside: a game in play is saved as
    // the in-game menu's exit saves it.
    void SaveOnClose(const std::string& why = "the window was closed");

    void CreateResLoadingLists();
    // Queues the resource lists of the shell (menu, particles, sounds,
    // music) in the order they load; the settings say whether ambient
    // sounds and music are wanted (neither without settings).
    static void QueueShellLists(CResManager& resources, const CGameIni* settings);
    void AfterLoadInit();
    void Reset();
    void EntryToMainMenu();
    void EntryToCredits();
    void DeleteRes();

    int GetState() const { return state; }
    // Whether an investigation is being loaded behind its loading screen.
    bool IsLoadingInvestigation() const { return state == STATE_PLAYING && play.IsLoading(); }

private:
    // Plays a music of group "" with a fade-in; a name the music manager
    // lacks is logged.
    void PlayMusic(const char* name);

    int state = STATE_NEW;
    std::shared_ptr<SplashManager> splash;
    std::shared_ptr<UCredits> credits;
    CResManager* resManager = nullptr;
    GUI::Server* guiServer = nullptr;
    CMainMenuGui mainMenuGui;
    CResLoader loader;
    CSpyMain play;
    bool firstMenuEntry = true;
    bool menuMusicPending = false;
    // The menu load's frames and the time of their loading steps, logged
    // when it ends.
    int loadingFrames = 0;
    double loadStepsMs = 0;
    ProfilesManager* profiles = nullptr;
    // The help screen's picture, looked up when the help opens (null when
    // the data lacks it: the help then shows the menu).
    aImage* helpImage = nullptr;
};
