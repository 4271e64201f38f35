#pragma once

#include <chrono>
#include <string>

#include "game/hud/CPlayGameGui.h"
#include "game/investigation/CInvestigation.h"
#include "game/investigation/CPersonagesManager.h"
#include "game/rooms/CRoomsManager.h"
#include "game/save/SaveLoadSystem.h"
#include "vorn/app/aApplication.h"
#include "vorn/file/aStringList.h"

class aImage;
class CDialogOptions;
class CResLoader;
class CResManager;

// The play controller: chooses the investigation to play, enters it and
// runs it with the in-game interface, and tells the shell when play hands
// back to the main menu. For now every Play starts a new game of the first
// investigation of the list (no saved game is read yet): its files are
// loaded behind the loading screen unless it is loaded already, it is
// reset and entered at its start room. The panel's Menu opens the in-game
// menu over the paused investigation: resume, options, help, and exit,
// which saves the game when the player confirms and returns to the main
// menu.
class CSpyMain {
public:
    enum {
        STATE_NEW = 0,
        STATE_INITIALISED = 1,
        STATE_LISTS_QUEUED = 3,
        STATE_LOADED = 5,
        STATE_MAIN_MENU = 6,     // play has handed back to the main menu
        STATE_GAME_FINISHED = 7, // the last case has been solved
        STATE_GO = 8,            // an investigation is chosen
        STATE_BUILDING_LISTS = 2,
        STATE_LOADING = 9,
        STATE_ENTERING = 10,
        STATE_PLAYING = 12,
        STATE_IN_GAME_MENU = 13,
        STATE_OPTIONS = 14,
        STATE_HELP = 15,
        STATE_CONFIRM_SAVE_EXIT = 16,
    };
    static constexpr const char* kHelpImage = "Help_screen";
    enum MODE { MODE_NEW_GAME = 0, MODE_CONTINUE = 1, MODE_NEXT = 2 };
    static constexpr const char* kInvestigationsList = "investigations:_investigations.list";

    CSpyMain();
    ~CSpyMain();
    CSpyMain(const CSpyMain&) = delete;
    CSpyMain& operator=(const CSpyMain&) = delete;

    void OneTimeInit(CDialogOptions* options);
    // Reads the investigations list.
    void CreateResLoadingLists();
    // Sets up the in-game interface once the shell's loading is done.
    void AfterLoadInit();
    // Back in the main menu.
    void Reset();
    // Starts play: a new game of the first investigation.
    void ContinuePlay();
    void StartNewGame();
    // The interface's records into the current profile's saved game.
    bool SaveGame();
    void FrameMove(float dt);
    int GetState() const { return state; }
    void Render();
    // The test run's request, once, after the first entry.
    void ShowTestRequest();
    long MsgProc(WindowRef, unsigned, unsigned, long) { return 0; }
    void OnFocusLost() {}
    void OnChangeGameSettings() {}
    // Unloads the investigation and every room.
    void DeleteRes();

    // The line of the current investigation in the list, or -1.
    int GetCurrentInvNum();
    const std::string& GetCurrentInvestigationId() const { return currentId; }
    CDialogOptions* GetOptionsDialog() const { return options; }
    CPlayGameGui& GetInterface() { return gui; }
    CInvestigation& GetInvestigation() { return investigation; }
    CRoomsManager& GetRoomsManager() { return rooms; }
    CPersonagesManager& GetPersonagesManager() { return personages; }
    // For test runs: "comics:SCENE" plays that comic scene, "tip:NAME" asks
    // for that tip, right after the investigation is first entered.
    void SetTestShow(const std::string& what) { testShow = what; }

private:
    SaveLoadSystem saveSystem;
    int state = STATE_NEW;
    int mode = MODE_NEW_GAME;
    CResManager* res = nullptr;
    CResLoader* loader = nullptr;
    CDialogOptions* options = nullptr;
    aStringList investigations;
    CInvestigation investigation;
    CRoomsManager rooms;
    CPersonagesManager personages;
    CPlayGameGui gui;
    // When Play chose the investigation, when its queue was loaded and how
    // long completing it took, for the log line that times the entry.
    std::chrono::steady_clock::time_point goTime, queueLoadedTime;
    double afterLoadMs = 0;
    // The frames the loading screen loaded files in, the time spent in
    // their loading steps, and the time spent drawing the screen from Play
    // to the entry (without presenting the frames): the rest of that time
    // is the frame loop's.
    int loadingFrames = 0;
    double loadStepsMs = 0, loadDrawingMs = 0;
    std::string currentId;
    aImage* helpImage = nullptr;
    std::string testShow;
};
