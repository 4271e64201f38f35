#include "game/play/CSpyMain.h"

#include "game/profiles/Profile.h"
#include "vorn/kernel/aLog.h"

CSpyMain::CSpyMain() = default;

CSpyMain::~CSpyMain() = default;

void CSpyMain::OneTimeInit(CDialogOptions* options) {
    if (state != STATE_NEW) return;
    this->options = options;
    investigation.OneTimeInit(&gui);
    state = STATE_INITIALISED;
}

void CSpyMain::CreateResLoadingLists() {
    if (state != STATE_INITIALISED) return;
    investigations.load(kInvestigationsList);
    state = STATE_LISTS_QUEUED;
}

void CSpyMain::AfterLoadInit() {
    if (state != STATE_LISTS_QUEUED) return;
    gui.OneTimeInit();
    state = STATE_LOADED;
}

void CSpyMain::Reset() {
    if (state == STATE_NEW || state == STATE_INITIALISED || state == STATE_LISTS_QUEUED) return;
    state = STATE_MAIN_MENU;
}

void CSpyMain::StartNewGame() {
    if (state != STATE_MAIN_MENU && state != STATE_GAME_FINISHED) return;
    investigations.first();
    currentId = investigations.isEnd() ? std::string() : investigations.getCurrentElem();
    mode = MODE_NEW_GAME;
    state = STATE_GO;
}

void CSpyMain::ContinuePlay() {
    if (state != STATE_MAIN_MENU && state != STATE_GAME_FINISHED) return;
    StartNewGame();
}

int CSpyMain::GetCurrentInvNum() {
    int index = 0;
    for (investigations.first(); !investigations.isEnd(); investigations.next(), ++index)
        if (investigations.getCurrentElem() == currentId) return index;
    return -1;
}

bool CSpyMain::SaveGame() {
    saveSystem.BeginSave(Profile::Current.GetFileName(), SaveLoadSystem::SAVED_GAME_VERSION);
    investigation.SaveChildren(&saveSystem);
    return saveSystem.Finish();
}

void CSpyMain::FrameMove(float dt) {
    switch (state) {
        case STATE_GO:
            // Nothing is loaded for an investigation yet: it is entered at once.
            if (investigation.GetName() != currentId) investigation.SetName(currentId);
            state = STATE_ENTERING;
            break;
        case STATE_ENTERING:
            gui.GetPanel().SetInvestigationNumber(static_cast<unsigned>(GetCurrentInvNum() + 1));
            investigation.Reset(false);
            investigation.Entry();
            state = STATE_PLAYING;
            break;
        case STATE_PLAYING:
            if (investigation.FrameMove(dt) == CInvestigation::STATE_IN_GAME_MENU) {
                // Until the in-game menu exists, Menu saves and leaves.
                SaveGame();
                gui.CloseAll();
                state = STATE_MAIN_MENU;
            }
            break;
        default: break;
    }
}

void CSpyMain::Render() {
    if (state == STATE_PLAYING) investigation.Render();
}
