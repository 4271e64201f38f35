#pragma once

#include <functional>
#include <string>
#include <utility>

#include "game/hud/CDialogConfirmSaveExit.h"
#include "game/hud/CDialogEventForItem.h"
#include "game/hud/CDialogHelpPers.h"
#include "game/hud/CDialogHint.h"
#include "game/hud/CDialogInGameMenu.h"
#include "game/hud/CDialogInvCard.h"
#include "game/hud/CDialogItemIdent.h"
#include "game/hud/CDialogLocFinish.h"
#include "game/hud/CDialogMessage.h"
#include "game/hud/CDialogPhoneCall.h"
#include "game/hud/CDialogPickEvidence.h"
#include "game/hud/CDialogPickItem.h"
#include "game/hud/CDialogRorAzirPanel.h"
#include "game/hud/CDialogSearchFinish.h"
#include "game/hud/CDialogSolveConfirm.h"
#include "game/hud/CDialogWinMsg.h"
#include "game/hud/CTipManager.h"
#include "game/hud/ScenePlayer.h"
#include "game/rooms/CRoomGui.h"

// Everything drawn over the scene during play: the side panel and the
// dialogs that the investigation opens. It owns them, sets them up once,
// updates and draws them as one and closes them together; it decides
// nothing. The investigation and the play controller reach the members
// directly and read back their states.
class CPlayGameGui : public CRoomGui {
public:
    static constexpr const char* kTipsFile = "gamedata:tips.ini";
    CPlayGameGui();
    ~CPlayGameGui() override;
    CPlayGameGui(const CPlayGameGui&) = delete;
    CPlayGameGui& operator=(const CPlayGameGui&) = delete;

    // Once, after the game's resources and GUI scripts are loaded.
    void OneTimeInit();
    // The GUI's input and widgets, then the members' own animations.
    void Update(float dt);
    // Every shown window of the GUI, the panel and the dialogs among them.
    void Render();
    void CloseAllWithoutGamePanel();
    void CloseAll();
    // A room's localized line in the message box; a timed one closes by
    // itself after 30 seconds. While the box holds a line that must be read
    // (see SetMessageKept) the room's line is not shown: only the player's
    // click closes that line.
    void ShowMessage(const std::string& textKey, const std::string& group, bool withTimer) override;
    // A line of the events or of the game itself, timed, shown whatever the
    // box holds.
    void ShowMessageOverAll(const std::string& textKey, const std::string& group);
    // Asked whether the shown line must be read before anything takes its
    // place; none by default. The investigation answers from its events.
    // Such a line has no countdown: its close is the player's, and an event
    // may wait on it.
    void SetMessageKept(std::function<bool()> kept) { messageKept = std::move(kept); }
    // The message box is shown with a line that must be read.
    bool IsMessageKept() { return message.IsShow() && messageKept && messageKept(); }
    void EnablePanel(bool enable) override;
    bool IsPanelEnabled() override { return panel.IsEnabled(); }
    void SetRoomTask(const std::string& textKey, const std::vector<CFindItemsGroup>* list,
                     const std::string& group) override;
    bool IsMouseOverPanel(int x, int y) override;
    bool IsMouseOverMessage(int x, int y) override;
    void EnableMapButton(bool enable) override { panel.EnableMapButton(enable); }
    void EnableBackButton(bool enable) override { panel.EnableBackButton(enable); }
    void EnableCluesButton(bool enable) override { panel.EnableCluesButton(enable); }
    void EnableEvidencesButton(bool enable) override { panel.EnableEvidencesButton(enable); }
    void SetFlashEvidencesButton(bool flash) override { panel.SetFlashEvidencesButton(flash); }
    void SetFlashInvCardsButton(bool flash) override { panel.SetFlashInvCardsButton(flash); }
    bool CheckOneCanShowHint(int x, int y) override { return hint.CheckOneCanShowHint(x, y); }
    void ShowHint(int x, int y, int width, const std::string& key, const std::string& group) override {
        hint.SetAndShow(x, y, width, key, group);
    }
    void CloseHint() override { hint.Close(); }
    // Asks the tip manager for the tip (at its own point for -1, -1; its own
    // text for an empty one); while one is shown the panel is disabled.
    // False when the tip is not shown (switched off, shown enough times).
    bool ShowToolTip(const std::string& tipName, int x, int y, const std::wstring& text);

    CDialogRorAzirPanel& GetPanel() { return panel; }
    CDialogMessage& GetMessage() { return message; }
    CDialogWinMsg& GetWinMsg() { return winMsg; }
    CDialogPhoneCall& GetPhoneCall() { return phoneCall; }
    CDialogItemIdent& GetItemIdent() { return itemIdent; }
    CDialogPickItem& GetPickItem() { return pickItem; }
    CDialogPickEvidence& GetPickEvidence() { return pickEvidence; }
    CDialogInvCard& GetInvCard() { return invCard; }
    CDialogHint& GetHint() { return hint; }
    CDialogEventForItem& GetEventForItem() { return eventForItem; }
    CDialogInGameMenu& GetInGameMenu() { return inGameMenu; }
    CDialogConfirmSaveExit& GetConfirmSaveExit() { return confirmSaveExit; }
    ScenePlayer& GetScenePlayer() { return scenePlayer; }
    CDialogSearchFinish& GetSearchFinish() { return searchFinish; }
    CDialogLocFinish& GetLocFinish() { return locFinish; }
    CDialogSolveConfirm& GetSolveConfirm() { return solveConfirm; }
    CTipManager& GetTipManager() { return tipManager; }
    CDialogHelpPers& GetHelpPers() { return helpPers; }

private:
    CDialogRorAzirPanel panel;
    CDialogMessage message;
    CDialogWinMsg winMsg;
    CDialogPhoneCall phoneCall;
    CDialogItemIdent itemIdent;
    CDialogPickItem pickItem;
    CDialogPickEvidence pickEvidence;
    CDialogInvCard invCard;
    CDialogHint hint;
    CDialogEventForItem eventForItem;
    CDialogInGameMenu inGameMenu;
    CDialogConfirmSaveExit confirmSaveExit;
    ScenePlayer scenePlayer;
    CDialogSearchFinish searchFinish;
    CDialogLocFinish locFinish;
    CDialogSolveConfirm solveConfirm;
    CTipManager tipManager;
    CDialogHelpPers helpPers;
    std::function<bool()> messageKept;
};
