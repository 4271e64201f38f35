/*
 * Fans the play GUI's calls out to the side panel and to every dialog it owns: setup once, then on
 * each tick the GUI server's update before the members' own timers. Each frame, the server draws
 * its windows first, and then the closing picture and the tips draw over them. Closing either
 * spares the side panel or closes it first and then the rest.
 */
#include "game/hud/CPlayGameGui.h"

#include "vorn/gui/Server.h"

CPlayGameGui::CPlayGameGui() = default;

CPlayGameGui::~CPlayGameGui() = default;

void CPlayGameGui::OneTimeInit() {
    panel.OneTimeInit();
    message.OneTimeInit();
    winMsg.OneTimeInit();
    phoneCall.OneTimeInit();
    itemIdent.OneTimeInit();
    pickItem.OneTimeInit();
    pickEvidence.OneTimeInit();
    invCard.OneTimeInit();
    hint.OneTimeInit();
    eventForItem.OneTimeInit();
    inGameMenu.OneTimeInit();
    confirmSaveExit.OneTimeInit();
    // The scene player starts with Initialize and closes with Stop rather than with the dialogs'
    // calls.
    scenePlayer.Initialize();
    searchFinish.OneTimeInit();
    locFinish.OneTimeInit();
    solveConfirm.OneTimeInit();
    tipManager.OneTimeInit(kTipsFile);
    helpPers.OneTimeInit();
}

void CPlayGameGui::Update(float dt) {
    if (GUI::Server* server = GUI::Server::getSingletonPtr()) server->Update(dt);
    panel.Update(dt);
    // Checked at every tick rather than when the line is shown: a line
    // becomes one to be read once its event has passed, and a saved game
    // brings it back with the countdown it was saved with.
    if (IsMessageKept()) message.KeepUntilClosed();
    message.Update(dt);
    hint.Update(dt);
    winMsg.Update(dt);
    phoneCall.Update(dt);
    scenePlayer.Update(dt);
    tipManager.Update(dt);
}

void CPlayGameGui::Render() {
    // The closing picture draws after the server, so its veil covers every GUI window.
    if (GUI::Server* server = GUI::Server::getSingletonPtr()) server->Render();
    winMsg.Render();
    tipManager.Render();
}

void CPlayGameGui::CloseAllWithoutGamePanel() {
    message.Close();
    winMsg.Close();
    phoneCall.Close();
    itemIdent.Close();
    pickItem.Close();
    pickEvidence.Close();
    invCard.Close();
    hint.Close();
    eventForItem.Close();
    inGameMenu.Close();
    confirmSaveExit.Close();
    scenePlayer.Stop();
    searchFinish.Close();
    locFinish.Close();
    solveConfirm.Close();
    tipManager.HideAllTips();
    helpPers.Close();
}

void CPlayGameGui::CloseAll() {
    panel.Close();
    CloseAllWithoutGamePanel();
}

void CPlayGameGui::ShowMessage(const std::string& textKey, const std::string& group, bool withTimer) {
    // A room's line is dropped, not queued, while a line that must be read is shown.
    if (IsMessageKept()) return;
    if (withTimer)
        message.SetTextFromLocaleServerAndShowWithTimer(textKey, group, CDialogMessage::kTimedSeconds);
    else
        message.SetTextFromLocaleServerAndShow(textKey, group);
}

void CPlayGameGui::ShowMessageOverAll(const std::string& textKey, const std::string& group) {
    message.SetTextFromLocaleServerAndShowWithTimer(textKey, group, CDialogMessage::kTimedSeconds);
}

void CPlayGameGui::EnablePanel(bool enable) { panel.Enable(enable); }

void CPlayGameGui::SetRoomTask(const std::string& textKey, const std::vector<CFindItemsGroup>* list,
                               const std::string& group) {
    panel.SetRoomTask(textKey, list, group);
}

bool CPlayGameGui::IsMouseOverPanel(int x, int y) { return panel.IsMouseOver(x, y); }

bool CPlayGameGui::IsMouseOverMessage(int x, int y) { return message.IsMouseOver(x, y); }

bool CPlayGameGui::ShowToolTip(const std::string& tipName, int x, int y, const std::wstring& text) {
    if (!tipManager.ShowTip(tipName, x, y, text)) return false;
    // The panel is disabled only when the tip really appeared, so a refused tip leaves the panel
    // as it was.
    panel.Enable(false);
    return true;
}
