#pragma once

#include "vorn/app/aApplication.h"

class CDialogOptions;

// The play controller, as far as the game's shell needs it. Play itself is
// not there yet: a game that is started returns to the main menu in its
// first step.
class CSpyMain {
public:
    enum {
        STATE_NEW = 0,
        STATE_PLAYING = 1,
        STATE_MAIN_MENU = 6,     // play has handed back to the main menu
        STATE_GAME_FINISHED = 7  // the last case has been solved
    };

    void OneTimeInit(CDialogOptions* options) { this->options = options; }
    void CreateResLoadingLists() {}
    void AfterLoadInit() {}
    // Back in the main menu.
    void Reset() { state = STATE_MAIN_MENU; }
    // Starts play from the current profile's saved game, or a new game.
    void ContinuePlay();
    void FrameMove(float dt);
    int GetState() const { return state; }
    void Render() {}
    long MsgProc(WindowRef, unsigned, unsigned, long) { return 0; }
    void OnFocusLost() {}
    void OnChangeGameSettings() {}
    void DeleteRes() {}

    CDialogOptions* GetOptionsDialog() const { return options; }

private:
    int state = STATE_NEW;
    CDialogOptions* options = nullptr;
};
