#pragma once

#include "game/front/CDialogMainMenu.h"
#include "game/front/CDialogOptions.h"

// The main menu and the options dialog, with the GUI server that runs both.
class CMainMenuGui {
public:
    // The main menu's, then the options dialog's.
    void OneTimeInit();
    // The GUI server's input and widgets, then the main menu's selector,
    // movie, particles and sounds.
    void Update(float dt);
    // Every visible window of the GUI server.
    void Render();
    void CloseAll();

    CDialogMainMenu& GetMainMenu() { return mainMenu; }
    CDialogOptions& GetOptions() { return options; }

private:
    CDialogMainMenu mainMenu;
    CDialogOptions options;
};
