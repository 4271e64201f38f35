#include "game/hud/CPlayGameGui.h"

#include "vorn/gui/Server.h"

CPlayGameGui::CPlayGameGui() = default;

CPlayGameGui::~CPlayGameGui() = default;

void CPlayGameGui::OneTimeInit() {
    panel.OneTimeInit();
    message.OneTimeInit();
    phoneCall.OneTimeInit();
}

void CPlayGameGui::Update(float dt) {
    if (GUI::Server* server = GUI::Server::getSingletonPtr()) server->Update(dt);
    panel.Update(dt);
    message.Update(dt);
    phoneCall.Update(dt);
}

void CPlayGameGui::Render() {
    if (GUI::Server* server = GUI::Server::getSingletonPtr()) server->Render();
}

void CPlayGameGui::CloseAllWithoutGamePanel() {
    message.Close();
    phoneCall.Close();
}

void CPlayGameGui::CloseAll() {
    panel.Close();
    CloseAllWithoutGamePanel();
}

void CPlayGameGui::ShowMessage(const std::string& textKey, const std::string& group, bool withTimer) {
    if (withTimer)
        message.SetTextFromLocaleServerAndShowWithTimer(textKey, group, CDialogMessage::kTimedSeconds);
    else
        message.SetTextFromLocaleServerAndShow(textKey, group);
}

void CPlayGameGui::EnablePanel(bool enable) { panel.Enable(enable); }

void CPlayGameGui::SetRoomTask(const std::string& textKey, const std::vector<CFindItemsGroup>* list,
                               const std::string& group) {
    panel.SetRoomTask(textKey, list, group);
}

bool CPlayGameGui::IsMouseOverPanel(int x, int y) { return panel.IsMouseOver(x, y); }

bool CPlayGameGui::IsMouseOverMessage(int x, int y) { return message.IsMouseOver(x, y); }
