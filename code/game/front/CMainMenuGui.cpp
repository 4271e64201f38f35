/*
 * Owns the main menu and options dialogs, initialising and closing both, while the GUI server,
 * when it exists, updates and renders their windows.
 */
#include "game/front/CMainMenuGui.h"

#include "vorn/gui/Server.h"

void CMainMenuGui::OneTimeInit() {
    mainMenu.OneTimeInit();
    options.OneTimeInit();
}

void CMainMenuGui::Update(float dt) {
    if (GUI::Server* server = GUI::Server::getSingletonPtr()) server->Update(dt);
    mainMenu.Update(dt, false);
}

void CMainMenuGui::Render() {
    if (GUI::Server* server = GUI::Server::getSingletonPtr()) server->Render();
}

void CMainMenuGui::CloseAll() {
    mainMenu.Close();
    options.Close();
}
