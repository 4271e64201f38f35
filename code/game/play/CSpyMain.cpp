#include "game/play/CSpyMain.h"

#include <set>
#include <string>
#include <vector>

#include "game/front/CDialogOptions.h"
#include "game/front/CResLoader.h"
#include "game/profiles/Profile.h"
#include "game/resources/CResManager.h"
#include "game/rooms/CRoomBase.h"
#include "game/save/SaveValues.h"
#include "game/settings/CGameIni.h"
#include "vorn/file/aFileServer.h"
#include "vorn/gfx/aGraphServer.h"
#include "vorn/gfx/aImage.h"
#include "vorn/input/aInputServer.h"
#include "vorn/kernel/aKeyCodes.h"
#include "vorn/kernel/aLog.h"

namespace {

double msBetween(std::chrono::steady_clock::time_point from, std::chrono::steady_clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// The rooms every investigation shares, queued with the shell's resources.
const char* const kSharedRooms[] = {CInvestigation::kGlobalMapRoom, CInvestigation::kInvCardsRoom};

// The width of the game window right of the side panel.
constexpr int kGameWindowWidth = 845;

// The number-row keys that pick an investigation of the list by its line
// when play starts or moves on (cheat keys).
constexpr int kFirstPickKey = KeyCode::Num1, kLastPickKey = KeyCode::Num7;

bool cheatsEnabled() {
    const CGameIni* settings = CGameIni::getSingletonPtr();
    return settings != nullptr && settings->IsCheatsEnabled();
}

// Where the investigation is played: a room, the map, the cards room, the
// evidence box, or one of the dialogs or scenes of play.
bool isPlayState(int state) {
    return state >= CInvestigation::STATE_ROOM_PLAY && state <= CInvestigation::STATE_GLOBAL_MAP;
}

}  // namespace

const std::string CSpyMain::endGameId = "EndGame";

CSpyMain::CSpyMain() : SaveLoadEntity("<SpyMain>") {}

CSpyMain::~CSpyMain() { DeleteRes(); }

void CSpyMain::OneTimeInit(CDialogOptions* options) {
    if (state != STATE_NEW) return;
    res = CResManager::getSingletonPtr();
    loader = CResLoader::getSingletonPtr();
    this->options = options;
    rooms.OneTimeInit(&personages, &gui);
    investigation.OneTimeInit(&gui, &rooms, &personages);
    investigation.SetBeforeDialogEvent([this] { KeepGameBeforeEvent(); });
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
    aFileServer* files = aFileServer::instance();
    for (const char* name : kSharedRooms) {
        const std::string path = std::string("investigations:") + name + "/";
        if (files->fileExists(path + "room.ini", true))
            rooms.AddRoom(name, path, std::string("language:Investigations/") + name + "/");
    }
    LoadInvestigationsList();
    state = STATE_LISTS_QUEUED;
}

void CSpyMain::LoadInvestigationsList() {
    aStringList lines(kInvestigationsList);
    // A name listed twice would bring play back to its first line after
    // every close of the second: only its first line counts.
    std::set<std::string> seen;
    std::string kept;
    for (lines.first(); !lines.isEnd(); lines.next()) {
        const std::string& name = lines.getCurrentElem();
        if (name.empty()) continue;
        if (!seen.insert(name).second) {
            a_log("CSpyMain: the investigation '%s' is listed twice in %s: the repeat is dropped", name.c_str(),
                  kInvestigationsList);
            continue;
        }
        kept += name + "\n";
    }
    investigations.load(kept.data(), static_cast<unsigned long>(kept.size()));
    if (investigations.size() == 0) a_log("CSpyMain: %s names no investigation", kInvestigationsList);
}

void CSpyMain::AfterLoadInit() {
    if (state != STATE_LISTS_QUEUED) return;
    gui.OneTimeInit();
    for (const char* name : kSharedRooms)
        if (rooms.IsRoomExist(name)) rooms.AfterLoadInitForRoom(name);
    state = STATE_LOADED;
}

void CSpyMain::Reset() {
    if (state == STATE_NEW || state == STATE_INITIALISED || state == STATE_LISTS_QUEUED) return;
    ResetSharedRooms();
    state = STATE_MAIN_MENU;
}

void CSpyMain::ResetSharedRooms() {
    const aGraphServer* graph = aGraphServer::GetInstance();
    const int screenWidth = graph != nullptr ? static_cast<int>(graph->getScreenWidth()) : 1024;
    for (const char* name : kSharedRooms) {
        CRoomBase* room = rooms.IsRoomExist(name) ? rooms.GetRoom(name) : nullptr;
        if (room == nullptr) continue;
        room->Reset();
        room->SetScrCoord(D3DXVECTOR2(static_cast<float>(screenWidth - kGameWindowWidth), 0.0f), nullptr);
    }
}

std::string CSpyMain::KeepRefusedSavedGame() {
    const std::string aside = SaveLoadSystem::MoveRefusedFileAside(Profile::Current.GetFileName());
    return aside.empty() ? "the file cannot be moved aside and stays as it is" : "the file is kept as '" + aside + "'";
}

void CSpyMain::StartNewGame() {
    if (state != STATE_MAIN_MENU && state != STATE_GAME_FINISHED) return;
    if (!GoToInvestigation(0u)) {
        // Nothing to play: Play hands straight back to the main menu.
        a_log("CSpyMain::StartNewGame(). No investigation to play!");
        state = STATE_MAIN_MENU;
        return;
    }
    currentId = investigations.getCurrentElem();
    mode = MODE_NEW_GAME;
    state = STATE_GO;
}

void CSpyMain::ContinuePlay() {
    if (state != STATE_MAIN_MENU && state != STATE_GAME_FINISHED) return;
    if (!saveSystem.BeginLoad(Profile::Current.GetFileName(), SaveLoadSystem::SAVED_GAME_VERSION)) {
        // A file refused whole is kept aside as one with a refused record
        // is: the new game's first save would overwrite it.
        if (saveSystem.IsFileRefused())
            a_log("CSpyMain::ContinuePlay(). The saved game is refused: a new game starts; %s",
                  KeepRefusedSavedGame().c_str());
        StartNewGame();
        return;
    }
    // Without its record the file names no investigation: the id of an
    // earlier game of this run must not be continued.
    // A file without the record is kept aside as a refused one is: the new
    // game's first save would overwrite it.
    if (!saveSystem.LoadEntity(this)) {
        const bool refused = !saveSystem.GetRefusedRecords().empty();
        saveSystem.Finish();
        if (refused)
            a_log("CSpyMain::ContinuePlay(). The saved game's %s record is refused: a new game starts; %s",
                  GetEntityName().c_str(), KeepRefusedSavedGame().c_str());
        else
            a_log("CSpyMain::ContinuePlay(). The saved game has no %s record: a new game starts; %s",
                  GetEntityName().c_str(), KeepRefusedSavedGame().c_str());
        StartNewGame();
        return;
    }
    if (currentId != endGameId) {
        if (GoToInvestigation(currentId)) {
            // The save system stays open for the investigation's records.
            mode = MODE_CONTINUE;
            state = STATE_GO;
            return;
        }
        saveSystem.Finish();
        a_log("CSpyMain::ContinuePlay(). The saved game names the investigation '%s', which is not found: a new "
              "game starts; %s",
              currentId.c_str(), KeepRefusedSavedGame().c_str());
        StartNewGame();
        return;
    }
    saveSystem.Finish();
    StartNewGame();
}

bool CSpyMain::NextInvestigation() {
    gui.GetTipManager().OnLevelCompleted();
    // From the current id's line to the one after it; when the id is not
    // listed the cursor stays on the first line.
    if (GoToInvestigation(currentId)) investigations.next();
    if (!investigations.isEnd()) {
        currentId = investigations.getCurrentElem();
        mode = MODE_NEXT;
        state = STATE_GO;
        return true;
    }
    gui.CloseAll();
    currentId = endGameId;
    SaveGameOrLog();
    state = STATE_GAME_FINISHED;
    return false;
}

bool CSpyMain::GoToInvestigation(unsigned index) {
    investigations.first();
    for (unsigned i = 0; i < index && !investigations.isEnd(); ++i) investigations.next();
    if (!investigations.isEnd()) return true;
    investigations.first();
    return false;
}

bool CSpyMain::GoToInvestigation(const std::string& name) {
    for (investigations.first(); !investigations.isEnd(); investigations.next())
        if (investigations.getCurrentElem() == name) return true;
    investigations.first();
    return false;
}

int CSpyMain::GetCurrentInvNum() {
    int index = 0;
    for (investigations.first(); !investigations.isEnd(); investigations.next(), ++index)
        if (investigations.getCurrentElem() == currentId) return index;
    return -1;
}

bool CSpyMain::SaveGame() {
    saveSystem.BeginSave(Profile::Current.GetFileName(), SaveLoadSystem::SAVED_GAME_VERSION);
    saveSystem.SaveEntity(this);
    // The investigation writes its children's records before its own.
    saveSystem.SaveEntity(&investigation);
    return saveSystem.Finish();
}

bool CSpyMain::SaveOnClose(const std::string& why) {
    switch (state) {
        case STATE_PLAYING:
        case STATE_IN_GAME_MENU:
        case STATE_OPTIONS:
        case STATE_HELP:
        case STATE_CONFIRM_SAVE_EXIT: break;
        default: return false;  // no investigation in play
    }
    const std::string& fileName = Profile::Current.GetFileName();
    const int before = investigation.GetState();
    bool saved = false;
    if (investigation.IsInEventState()) {
        if (beforeEvent.empty()) {
            a_log("CSpyMain: %s during a dialog of play (state %d); the game stays as last saved", why.c_str(),
                  before);
            return false;
        }
        saved = SaveLoadSystem::WriteImage(fileName, beforeEvent);
        if (saved)
            a_log("CSpyMain: %s during an event's dialog (state %d); the game as it was before the event was saved "
                  "into '%s'",
                  why.c_str(), before, fileName.c_str());
    } else {
        // The item's way is completed first (play goes on from there, should
        // the program not end after all).
        investigation.CloseDialogForSave();
        if (!investigation.PauseForSave()) {
            a_log("CSpyMain: %s during a dialog of play (state %d); the game stays as last saved", why.c_str(),
                  before);
            return false;
        }
        saved = SaveGame();
        investigation.EndPauseForSave();
        if (saved) a_log("CSpyMain: %s in play; the game was saved into '%s'", why.c_str(), fileName.c_str());
    }
    if (!saved) a_log("CSpyMain: %s in play; the game could not be saved into '%s'", why.c_str(), fileName.c_str());
    return saved;
}

void CSpyMain::KeepGameBeforeEvent() {
    beforeEvent.clear();
    // An event that fires while a save or a load is open (an entry during a
    // continue) leaves it alone; so does play that cannot pause.
    if (saveSystem.GetMode() != SaveLoadSystem::MODE_IDLE || !investigation.PauseForSave()) return;
    saveSystem.BeginSave(Profile::Current.GetFileName(), SaveLoadSystem::SAVED_GAME_VERSION);
    saveSystem.SaveEntity(this);
    saveSystem.SaveEntity(&investigation);
    saveSystem.FinishIntoImage(beforeEvent);
    investigation.EndPauseForSave();
}

// Where nobody waits for the answer the save system's own log line is
// joined by one saying that play goes on.
void CSpyMain::SaveGameOrLog() {
    if (!SaveGame())
        a_log("CSpyMain: the game could not be saved into '%s'; play goes on",
              Profile::Current.GetFileName().c_str());
}

void CSpyMain::SaveSelf(SaveLoadSystem*, SaveWriter& out) { PutValue(out, currentId); }

void CSpyMain::LoadSelf(SaveLoadSystem*, SaveReader& in) {
    std::string id;
    if (GetValue(in, id)) currentId = id;
}

long CSpyMain::MsgProc(WindowRef window, unsigned message, unsigned wParam, long lParam) {
    return investigation.MsgProc(window, message, wParam, lParam);
}

void CSpyMain::FrameMove(float dt) {
    switch (state) {
        case STATE_GO:
            goTime = queueLoadedTime = std::chrono::steady_clock::now();
            loadingFrames = 0;
            loadStepsMs = loadDrawingMs = 0;
            if (cheatsEnabled()) {
                // A number key held as play starts or moves on picks the
                // investigation of that line, as a new game.
                const aInputServer* input = aInputServer::GetInstance();
                for (int key = kFirstPickKey; input != nullptr && key <= kLastPickKey; ++key) {
                    if (!input->isKeyPressed(key) || !GoToInvestigation(static_cast<unsigned>(key - kFirstPickKey)))
                        continue;
                    currentId = investigations.getCurrentElem();
                    if (mode == MODE_CONTINUE) saveSystem.Finish();
                    mode = MODE_NEW_GAME;
                    break;
                }
            }
            // An investigation still loaded (after a save and exit) is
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
                afterLoadMs = msBetween(queueLoadedTime, std::chrono::steady_clock::now());
                state = STATE_ENTERING;
            }
            break;
        }
        case STATE_ENTERING: {
            const auto entering = std::chrono::steady_clock::now();
            gui.GetPanel().SetInvestigationNumber(static_cast<unsigned>(GetCurrentInvNum() + 1));
            EnterInvestigation();
            if (loader != nullptr) loader->Close();
            const int entered = investigation.GetState();
            if (!isPlayState(entered)) {
                // Nothing to play in (no start room and no map, or a set-up
                // that failed): rather than a dead screen, the main menu.
                a_log("CSpyMain::FrameMove(). Investigation '%s' did not start (its state is %d): back to the main "
                      "menu",
                      currentId.c_str(), entered);
                gui.CloseAll();
                state = STATE_MAIN_MENU;
                break;
            }
            const auto now = std::chrono::steady_clock::now();
            a_log("Investigation '%s' entered %.1f ms after Play (completing it %.1f ms, reset and entry %.1f ms)",
                  currentId.c_str(), msBetween(goTime, now), afterLoadMs, msBetween(entering, now));
            if (loadingFrames > 0)
                a_log("Loading screen: %d frames, %.1f ms in loading steps, %.1f ms drawing", loadingFrames,
                      loadStepsMs, loadDrawingMs);
            afterLoadMs = 0;
            state = STATE_PLAYING;
            break;
        }
        case STATE_PLAYING: {
            const int played = investigation.FrameMove(dt);
            if (played == CInvestigation::STATE_CLOSED)
                NextInvestigation();
            else if (played == CInvestigation::STATE_IN_GAME_MENU)
                state = STATE_IN_GAME_MENU;
            break;
        }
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
                if (SaveGame()) {
                    a_log("CSpyMain: the game was saved into '%s' at the in-game menu's exit",
                          Profile::Current.GetFileName().c_str());
                    investigation.Exit();
                    gui.CloseAll();
                    state = STATE_MAIN_MENU;
                } else {
                    // Leaving now would lose the game: play stays in the
                    // in-game menu and the player is told.
                    a_log("CSpyMain: the game could not be saved into '%s' at the in-game menu's exit; play stays",
                          Profile::Current.GetFileName().c_str());
                    confirm.Close();
                    gui.ShowMessageOverAll(kSaveFailedText, "");
                    state = STATE_IN_GAME_MENU;
                }
            } else if (confirm.GetState() == CDialogConfirmSaveExit::STATE_NO) {
                confirm.Close();
                state = STATE_IN_GAME_MENU;
            }
            break;
        }
        default: break;
    }
    if (state == STATE_PLAYING && cheatsEnabled()) CheckCheatKeys();
}

void CSpyMain::EnterInvestigation() {
    // A moment of an earlier game is no save of this one.
    beforeEvent.clear();
    switch (mode) {
        case MODE_CONTINUE: {
            investigation.Reset(false);
            const bool loaded = saveSystem.LoadEntity(&investigation);
            // A record that is there and refused is damage: the parts loaded
            // around it (items already picked, a personage back at its start)
            // would not fit together. A missing record is not: its part keeps
            // its start.
            const std::vector<std::string> refused = saveSystem.GetRefusedRecords();
            saveSystem.Finish();
            const int saved = investigation.GetState();
            if (refused.empty() && loaded && saved == CInvestigation::STATE_IN_GAME_MENU) {
                investigation.ResumeGame();
            } else if (refused.empty() && loaded && saved == CInvestigation::STATE_RESET) {
                investigation.Entry();
            } else {
                // A game is saved only while it plays (in the in-game menu)
                // or at the start of an investigation: the children loaded
                // with anything else would not fit together. The file is
                // kept aside, whatever refused it, before the new game's
                // first save takes its place.
                std::string holds;
                if (!refused.empty()) {
                    holds = "the refused record \"" + refused.front() + "\"";
                    if (refused.size() > 1) holds += " and " + std::to_string(refused.size() - 1) + " more refused";
                } else {
                    holds = loaded ? "the state " + std::to_string(saved) : "no investigation record";
                }
                a_log("CSpyMain::FrameMove(). The saved game of '%s' holds %s: the investigation starts anew; %s",
                      currentId.c_str(), holds.c_str(), KeepRefusedSavedGame().c_str());
                mode = MODE_NEW_GAME;
                ResetSharedRooms();
                investigation.Reset(false);
                SaveNewGameStart();
                investigation.Entry();
            }
            break;
        }
        case MODE_NEXT:
            investigation.Reset(true);
            // The saved game points at the start of the investigation just
            // reached; one that could not be set up (its reset refused)
            // leaves the saved game as it was, to be continued.
            if (investigation.GetState() == CInvestigation::STATE_RESET) SaveGameOrLog();
            investigation.Entry();
            break;
        default:
            investigation.Reset(false);
            SaveNewGameStart();
            investigation.Entry();
            break;
    }
}

void CSpyMain::SaveNewGameStart() {
    // A new game is saved at its start, as a case moved on to is: closing
    // the window before the first save from the menu must not lose it, nor
    // leave an older game in its place to be continued.
    if (investigation.GetState() == CInvestigation::STATE_RESET) SaveGameOrLog();
}

void CSpyMain::CheckCheatKeys() {
    const aInputServer* input = aInputServer::GetInstance();
    if (input == nullptr) return;
    const bool control = input->isKeyPressed(KeyCode::Control);
    const bool shift = input->isKeyPressed(KeyCode::Shift);
    if (control && input->isKeyDownNow(KeyCode::R)) {
        // The investigation from its start; the tutorial's progress stays.
        investigation.Exit();
        investigation.Reset(true);
        investigation.Entry();
        state = STATE_PLAYING;
    } else if (shift && input->isKeyDownNow(KeyCode::R)) {
        // Loaded again from its files, as a new game.
        investigation.Exit();
        investigation.Delete();
        mode = MODE_NEW_GAME;
        state = STATE_GO;
    } else if (control && input->isKeyPressed(KeyCode::N)) {
        investigation.Exit();
        NextInvestigation();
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
