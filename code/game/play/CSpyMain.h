#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "game/hud/CPlayGameGui.h"
#include "game/investigation/CInvestigation.h"
#include "game/investigation/CPersonagesManager.h"
#include "game/rooms/CRoomsManager.h"
#include "game/save/SaveLoadEntity.h"
#include "game/save/SaveLoadSystem.h"
#include "vorn/app/aApplication.h"
#include "vorn/file/aStringList.h"

class aImage;
class CDialogOptions;
class CResLoader;
class CResManager;

// The play controller: chooses the investigation to play (a new game from
// the first of the investigations list, the current profile's saved game,
// or the next one after a closed investigation), loads its files behind the
// loading screen unless it is loaded already, resets and enters it (or
// loads the saved game into it), runs it with the in-game interface and the
// in-game menu, writes the saved game, and tells the shell when play hands
// back to the main menu or the whole game is finished. Its own record in a
// saved game is the id of the investigation being played.
class CSpyMain : public SaveLoadEntity {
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
    // The current id once the last investigation was closed.
    static const std::string endGameId;
    static constexpr const char* kSaveFailedText = "save_failed";

    CSpyMain();
    ~CSpyMain() override;
    CSpyMain(const CSpyMain&) = delete;
    CSpyMain& operator=(const CSpyMain&) = delete;

    void OneTimeInit(CDialogOptions* options);
    // Queues the rooms shared by every investigation (the global map and
    // the investigation cards) and reads the investigations list.
    void CreateResLoadingLists();
    // Sets up the in-game interface and the shared rooms once the shell's
    // loading is done.
    void AfterLoadInit();
    // Back in the main menu, the shared rooms reset.
    void Reset();
    // Play: the current profile's saved game, or a new game when there is
    // none (or it cannot be continued).
    void ContinuePlay();
    // The first investigation of the list, as a new game.
    void StartNewGame();
    // Moves on after a closed investigation: true when the list has one
    // after it; otherwise the game is finished (saved as such).
    bool NextInvestigation();
    // This record and the investigation's (its children first) into the
    // current profile's saved game; false when it could not be written.
    bool SaveGame();
    // The window is closing: a game in play (or in its in-game menu) is
    // saved as the menu's Yes saves it, and the log says so; a failed write
    // is logged. A saved game cannot hold a dialog of play, and a save made
    // in one would lose a picked item on its way: a picked item's dialog
    // (or the Solve confirmation, a tip) is closed as its Continue closes
    // it and the game saved then; during an event's dialog or scene the
    // game is saved as it stood just before the event fired (which fires
    // again when it is continued). True when saved.
    // `why` begins the log line ("the window was closed").
    bool SaveOnClose(const std::string& why = "the window was closed");
    // Put the list's cursor on that line; when there is none, on the first
    // line, and false.
    bool GoToInvestigation(unsigned index);
    bool GoToInvestigation(const std::string& name);
    void FrameMove(float dt);
    int GetState() const { return state; }
    // Whether an investigation is being loaded behind the loading screen.
    bool IsLoading() const { return state == STATE_BUILDING_LISTS || state == STATE_LOADING; }
    int GetMode() const { return mode; }
    void Render();
    long MsgProc(WindowRef window, unsigned message, unsigned wParam, long lParam);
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
    // The saved game's file while it is written or a continue is pending.
    const SaveLoadSystem& GetSaveSystem() const { return saveSystem; }
    // The investigations in the order of play.
    aStringList& GetInvestigationsList() { return investigations; }

    // The current id.
    void LoadSelf(SaveLoadSystem* system, SaveReader& in) override;
    void SaveSelf(SaveLoadSystem* system, SaveWriter& out) override;

private:
    // Reads the list, dropping empty lines and later repeats of a name.
    void LoadInvestigationsList();
    // The chosen investigation reset, entered or loaded by the mode.
    void EnterInvestigation();
    // The global map and the clues room as at the main menu.
    void ResetSharedRooms();
    // Moves the saved game that was just refused aside, so that the next
    // save does not overwrite it; what became of it, for the log line.
    std::string KeepRefusedSavedGame();
    // The play-level cheat keys while the investigation plays.
    void CheckCheatKeys();
    void SaveGameOrLog();
    // Before an event opens its dialog or scene: the game as it stands,
    // paused as the menu pauses it, kept in memory as a saved game's bytes.
    void KeepGameBeforeEvent();
    // A new game's start (the investigation reset, not yet entered) saved.
    void SaveNewGameStart();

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
    // The saved game of the moment before the event whose dialog or scene
    // is on screen (see KeepGameBeforeEvent); empty when there is none.
    std::vector<unsigned char> beforeEvent;
};
