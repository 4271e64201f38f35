#include "game/play/CSpyMain.h"

#include "game/front/CDialogOptions.h"
#include "game/front/CResLoader.h"
#include "game/profiles/Profile.h"
#include "game/resources/CResManager.h"
#include "vorn/gfx/aImage.h"
#include "vorn/input/aInputServer.h"
#include "vorn/kernel/aLog.h"

namespace {

double msBetween(std::chrono::steady_clock::time_point from, std::chrono::steady_clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

}  // namespace

CSpyMain::CSpyMain() = default;

CSpyMain::~CSpyMain() { DeleteRes(); }

void CSpyMain::OneTimeInit(CDialogOptions* options) {
    if (state != STATE_NEW) return;
    res = CResManager::getSingletonPtr();
    loader = CResLoader::getSingletonPtr();
    this->options = options;
    rooms.OneTimeInit(&personages, &gui);
    investigation.OneTimeInit(&gui, &rooms, &personages);
    state = STATE_INITIALISED;
}

void CSpyMain::DeleteRes() {
    if (state == STATE_NEW) return;
    investigation.Delete();
    rooms.DeleteAll();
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
            goTime = queueLoadedTime = std::chrono::steady_clock::now();
            loadingFrames = 0;
            loadStepsMs = loadDrawingMs = 0;
            // An investigation still loaded from the last Play is reset and
            // entered without loading it again.
            if (investigation.GetName() == currentId && investigation.GetState() >= CInvestigation::STATE_LOADED) {
                state = STATE_ENTERING;
            } else if (loader != nullptr) {
                loader->BeginCreateLoadingList(GetCurrentInvNum() + 1);
                state = STATE_BUILDING_LISTS;
            }
            break;
        case STATE_BUILDING_LISTS:
            // The queue may still hold what an earlier load left in it.
            if (res != nullptr) res->ClearLoadingLists();
            investigation.CreateResLoadingLists("investigations:", currentId);
            loader->StartLoading();
            state = STATE_LOADING;
            break;
        case STATE_LOADING: {
            const auto step = std::chrono::steady_clock::now();
            const int loaderState = loader->FrameMove(dt);
            loadStepsMs += msBetween(step, std::chrono::steady_clock::now());
            ++loadingFrames;
            if (loaderState == CResLoader::STATE_FINISHED) {
                queueLoadedTime = std::chrono::steady_clock::now();
                investigation.AfterLoadInit();
                afterLoadMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() -
                                                                        queueLoadedTime)
                                  .count();
                state = STATE_ENTERING;
            }
            break;
        }
        case STATE_ENTERING: {
            const auto entering = std::chrono::steady_clock::now();
            gui.GetPanel().SetInvestigationNumber(static_cast<unsigned>(GetCurrentInvNum() + 1));
            investigation.Reset(false);
            investigation.Entry();
            if (loader != nullptr) loader->Close();
            ShowTestRequest();
            const auto now = std::chrono::steady_clock::now();
            const auto ms = [](auto from, auto to) { return std::chrono::duration<double, std::milli>(to - from).count(); };
            a_log("Investigation '%s' entered %.1f ms after Play (completing it %.1f ms, reset and entry %.1f ms)",
                  currentId.c_str(), ms(goTime, now), afterLoadMs, ms(entering, now));
            if (loadingFrames > 0)
                a_log("Loading screen: %d frames, %.1f ms in loading steps, %.1f ms drawing", loadingFrames,
                      loadStepsMs, loadDrawingMs);
            afterLoadMs = 0;
            state = STATE_PLAYING;
            break;
        }
        case STATE_PLAYING:
            if (investigation.FrameMove(dt) == CInvestigation::STATE_IN_GAME_MENU) state = STATE_IN_GAME_MENU;
            break;
        case STATE_IN_GAME_MENU: {
            CDialogInGameMenu& menu = gui.GetInGameMenu();
            if (!menu.IsShow()) menu.Show();
            gui.Update(dt);
            investigation.FrameMove(dt);
            switch (menu.GetState()) {
                case CDialogInGameMenu::STATE_RESUME:
                    menu.Close();
                    investigation.ResumeGame();
                    state = STATE_PLAYING;
                    break;
                case CDialogInGameMenu::STATE_OPTIONS: state = STATE_OPTIONS; break;
                case CDialogInGameMenu::STATE_EXIT: state = STATE_CONFIRM_SAVE_EXIT; break;
                case CDialogInGameMenu::STATE_HELP:
                    // The manager logs a picture it lacks; the help then
                    // shows the paused play.
                    helpImage = res != nullptr ? res->GetImage(kHelpImage, "") : nullptr;
                    state = STATE_HELP;
                    break;
                default: break;
            }
            break;
        }
        case STATE_OPTIONS:
            if (options == nullptr) {
                state = STATE_IN_GAME_MENU;
                break;
            }
            if (!options->IsShow()) {
                options->Show();
                // Without its window the dialog stays closed: back to the menu.
                if (!options->IsShow()) {
                    state = STATE_IN_GAME_MENU;
                    break;
                }
            }
            gui.Update(dt);
            if (options->GetState() == CDialogOptions::STATE_APPLY) {
                OnChangeGameSettings();
                options->Close();
                state = STATE_IN_GAME_MENU;
            } else if (options->GetState() == CDialogOptions::STATE_CANCEL) {
                options->Close();
                state = STATE_IN_GAME_MENU;
            }
            break;
        case STATE_HELP: {
            const aInputServer* input = aInputServer::GetInstance();
            if (input != nullptr && input->isMouseButtonUpNow(0)) state = STATE_IN_GAME_MENU;
            break;
        }
        case STATE_CONFIRM_SAVE_EXIT: {
            CDialogConfirmSaveExit& confirm = gui.GetConfirmSaveExit();
            if (!confirm.IsShow()) confirm.Show();
            gui.Update(dt);
            if (confirm.GetState() == CDialogConfirmSaveExit::STATE_YES) {
                SaveGame();
                investigation.Exit();
                gui.CloseAll();
                state = STATE_MAIN_MENU;
            } else if (confirm.GetState() == CDialogConfirmSaveExit::STATE_NO) {
                confirm.Close();
                state = STATE_IN_GAME_MENU;
            }
            break;
        }
        default: break;
    }
}

void CSpyMain::ShowTestRequest() {
    if (testShow.empty()) return;
    const std::string what = testShow;
    testShow.clear();
    const size_t colon = what.find(':');
    const std::string kind = what.substr(0, colon);
    const std::string name = colon == std::string::npos ? "" : what.substr(colon + 1);
    if (kind == "comics" && !name.empty()) {
        investigation.PlayComics(name);
    } else if (kind == "tip" && !name.empty()) {
        if (!investigation.ShowTip(name)) a_log("CSpyMain: --test-show: the tip '%s' is not shown", name.c_str());
    } else {
        a_log("CSpyMain: --test-show '%s' is neither comics:SCENE nor tip:NAME", what.c_str());
    }
}

void CSpyMain::Render() {
    if (state == STATE_BUILDING_LISTS || state == STATE_LOADING || state == STATE_ENTERING) {
        const auto drawing = std::chrono::steady_clock::now();
        if (loader != nullptr) loader->Render();
        loadDrawingMs += msBetween(drawing, std::chrono::steady_clock::now());
    } else if (state == STATE_HELP && helpImage != nullptr) {
        helpImage->draw(0, 0, 0xFFFFFFFF);
    } else if (state == STATE_PLAYING || state == STATE_IN_GAME_MENU || state == STATE_OPTIONS ||
               state == STATE_HELP || state == STATE_CONFIRM_SAVE_EXIT) {
        investigation.Render();
    }
}
