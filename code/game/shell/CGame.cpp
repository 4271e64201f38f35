/*
 * Drives the game shell one frame at a time: FrameMove advances the single state field, and Render
 * draws what that state shows, both switching on it. OneTimeInit must run first; until then the
 * state stays STATE_NEW, which neither switch handles, so frames do nothing. Start-up runs splash
 * or no splash, list building, loading and the set-up after it; Reset then enters the main menu.
 * From there the menu's choices and play's own state branch to profiles, options, help, credits,
 * play or quit. The resource manager, loader, menu GUI and play object are shared by all states.
 */
#include "game/shell/CGame.h"

#include <chrono>

#include "game/front/SplashManager.h"
#include "game/front/UCredits.h"
#include "game/profiles/Profile.h"
#include "game/profiles/ProfileSettings.h"
#include "game/profiles/ProfilesManager.h"
#include "game/resources/CParticleManager.h"
#include "game/resources/CResManager.h"
#include "game/settings/CGameIni.h"
#include "vorn/audio/aMusicManager.h"
#include "vorn/audio/aSoundManager.h"
#include "vorn/gfx/aGDI.h"
#include "vorn/gfx/aGraphServer.h"
#include "vorn/gfx/aImage.h"
#include "vorn/gfx/aImageManager.h"
#include "vorn/gui/Server.h"
#include "vorn/input/aInputServer.h"
#include "vorn/kernel/aLog.h"

const std::string CGame::menuMusicName = "menu_theme";

namespace {

// Null when no settings singleton exists; every caller here checks it, and without it splash, fast
// start, ambient sounds and music stay off.
const CGameIni* settings() { return CGameIni::getSingletonPtr(); }

bool mouseReleasedNow() {
    const aInputServer* input = aInputServer::GetInstance();
    // False without an input server, so help and credits then cannot be left by a click.
    return input != nullptr && input->isMouseButtonUpNow(0);
}

}  // namespace

CGame::CGame() = default;

CGame::~CGame() = default;

void CGame::PlayMusic(const char* name) {
    // Returns quietly until OneTimeInit has looked up the resource manager.
    if (resManager == nullptr) return;
    if (!resManager->GetMusicManager()->PlayMusic(name, "", true))
        a_log("CGame: music \"%s\" is not loaded; nothing plays", name);
}

void CGame::OneTimeInit(ProfilesManager* profilesManager) {
    // A second call returns at once, so wiring and the splash happen only once.
    if (state != STATE_NEW) return;
    profiles = profilesManager;
    resManager = CResManager::getSingletonPtr();
    loader.OneTimeInit();
    guiServer = GUI::Server::getSingletonPtr();
    play.OneTimeInit(&mainMenuGui.GetOptions());
    // The menu music is started from the loading state, once the music manager has the name.
    menuMusicPending = true;

    if (settings() != nullptr && settings()->IsSplashScrEnabled()) {
        splash = std::make_shared<SplashManager>(kSplashSettings);
        splash->SetSoundVolume(Profile::Current.soundVolume);
        splash->Play(true);
        state = STATE_SPLASH;
    } else {
        state = STATE_NO_SPLASH;
    }
}

int CGame::FrameMove(float dt) {
    switch (state) {
        case STATE_SPLASH:
            // Only OneTimeInit enters this state, right after creating the splash, so the pointer
            // is set here.
            splash->Update(dt);
            if (!splash->IsPlaying()) {
                splash.reset();
                loader.BeginCreateLoadingList(-1);
                state = STATE_BUILD_LISTS;
            }
            break;
        case STATE_NO_SPLASH:
            loader.BeginCreateLoadingList(-1);
            state = STATE_BUILD_LISTS;
            break;
        case STATE_BUILD_LISTS:
            // CreateResLoadingLists returns early unless the state is still STATE_BUILD_LISTS, so
            // the state may change only after it.
            CreateResLoadingLists();
            loader.StartLoading();
            // The counters restart for each load, so the log line covers only this one.
            loadingFrames = 0;
            loadStepsMs = 0;
            state = STATE_LOADING;
            break;
        case STATE_LOADING: {
            // Only the loader's own step is timed, not the whole frame. For example, steps of 4, 5
            // and 6 ms log "3 frames, 15.0 ms".
            const auto step = std::chrono::steady_clock::now();
            const int loaderState = loader.FrameMove(dt);
            loadStepsMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - step).count();
            ++loadingFrames;
            if (loaderState == CResLoader::STATE_FINISHED) {
                a_log("Menu loading screen: %d frames, %.1f ms in loading steps", loadingFrames, loadStepsMs);
                state = STATE_LOADED;
            }
            // The music list loads first, so the menu music starts while the
            // pictures are still loading.
            aMusicManager* music = resManager != nullptr ? resManager->GetMusicManager() : nullptr;
            // The check repeats on each loading frame until the music manager has the name; the
            // flag stops it after a single start.
            if (menuMusicPending && music != nullptr && music->IsMusicExist(menuMusicName, "")) {
                music->SetVolumeMusic(menuMusicName, Profile::Current.musicVolume, "");
                music->PlayMusic(menuMusicName, "", true);
                menuMusicPending = false;
            }
            break;
        }
        case STATE_LOADED:
            // From here AfterLoadInit moves to STATE_SET_UP, and Reset, seeing that, closes the
            // dialogs and enters the menu. If the resources are not all loaded, AfterLoadInit
            // returns early, and Reset, still seeing LOADED, calls it again and then enters the
            // menu regardless.
            loader.Close();
            AfterLoadInit();
            Reset();
            break;
        case STATE_MAIN_MENU: {
            mainMenuGui.Update(dt);
            CDialogMainMenu& menu = mainMenuGui.GetMainMenu();
            switch (menu.GetState()) {
                case CDialogMainMenu::STATE_PLAY:
                    menu.Close();
                    play.ContinuePlay();
                    state = STATE_PLAYING;
                    break;
                case CDialogMainMenu::STATE_OPTIONS: state = STATE_OPTIONS; break;
                case CDialogMainMenu::STATE_HELP:
                    // The manager logs a picture it lacks; the help then shows the menu.
                    helpImage = resManager != nullptr ? resManager->GetImage(kHelpImage, "") : nullptr;
                    state = STATE_HELP;
                    break;
                case CDialogMainMenu::STATE_CREDITS: EntryToCredits(); break;
                // Play frees its resources and the state becomes STATE_QUIT, which FrameMove
                // returns to its caller.
                case CDialogMainMenu::STATE_EXIT: DeleteRes(); break;
                case CDialogMainMenu::STATE_CHANGE_PROFILE:
                    // Without a profiles manager, the next PROFILES frame goes straight back to
                    // the menu.
                    if (profiles != nullptr) profiles->ShowDialog(false);
                    state = STATE_PROFILES;
                    break;
                default: break;
            }
            break;
        }
        case STATE_PROFILES:
            mainMenuGui.Update(dt);
            // Once the dialog closes, the current profile, possibly another one now, is applied
            // again: its name on the panel, its settings and play's copy of them.
            if (profiles == nullptr || profiles->IsDialogClosed()) {
                CDialogMainMenu& menu = mainMenuGui.GetMainMenu();
                menu.SetVisibleProfilesPanel(true);
                menu.SetCurrentUserName(Profile::Current.name);
                ProfileSettings::Apply(Profile::Current);
                play.OnChangeGameSettings();
                state = STATE_MAIN_MENU;
            }
            break;
        case STATE_OPTIONS: {
            CDialogOptions& options = mainMenuGui.GetOptions();
            // Show is called on the first OPTIONS frame; later frames find the dialog showing.
            if (!options.IsShow()) {
                options.Show();
                // Without its window the dialog stays closed: back to the menu.
                if (!options.IsShow()) {
                    state = STATE_MAIN_MENU;
                    break;
                }
            }
            mainMenuGui.Update(dt);
            // Both exits close the dialog, so the next visit shows it afresh; any other dialog
            // state keeps it open.
            if (options.GetState() == CDialogOptions::STATE_CANCEL) {
                options.Close();
                state = STATE_MAIN_MENU;
            } else if (options.GetState() == CDialogOptions::STATE_APPLY) {
                options.Close();
                // Written now, as a new player is: a crash must not lose them.
                if (profiles != nullptr) profiles->Save();
                play.OnChangeGameSettings();
                state = STATE_MAIN_MENU;
            }
            break;
        }
        case STATE_HELP:
            // Nothing is updated while the help shows; any release of button 0 returns to the
            // menu.
            if (mouseReleasedNow()) state = STATE_MAIN_MENU;
            break;
        case STATE_CREDITS: {
            CDialogMainMenu& menu = mainMenuGui.GetMainMenu();
            menu.Update(dt, true);
            // Without credits, the state ends in the same frame; otherwise Update returning true
            // ends it.
            const bool ended = credits == nullptr || credits->Update(dt);
            if (ended || mouseReleasedNow()) {
                // Undoes the SetVisibleOptions(false) made by EntryToCredits.
                menu.SetVisibleOptions(true);
                state = STATE_MAIN_MENU;
            }
            break;
        }
        case STATE_PLAYING:
            play.FrameMove(dt);
            // Play's own state decides the exit: back to the menu, or the finish music followed by
            // the credits.
            if (play.GetState() == CSpyMain::STATE_MAIN_MENU) {
                EntryToMainMenu();
            } else if (play.GetState() == CSpyMain::STATE_GAME_FINISHED) {
                PlayMusic(kFinishMusic);
                EntryToCredits();
            }
            break;
        default: break;
    }
    return state;
}

void CGame::CreateResLoadingLists() {
    // Does nothing outside STATE_BUILD_LISTS or without a resource manager.
    if (state != STATE_BUILD_LISTS || resManager == nullptr) return;
    loader.OneTimeInit();
    loader.BeginCreateLoadingList(-1);
    // Earlier lists are cleared, so the shell's lists are queued first and play's after them.
    resManager->ClearLoadingLists();

    QueueShellLists(*resManager, settings());
    play.CreateResLoadingLists();
}

void CGame::QueueShellLists(CResManager& resources, const CGameIni* ini) {
    aImageManager* images = resources.GetImageManager();
    // The second argument is the group. Each language list shares the group of its images
    // counterpart; for example, both Menu lists go to "Menu".
    images->AddListToTask("images:Particles/_images.list", "Particles");
    images->AddListToTask("images:Personages/_images.list", "Personages");
    images->AddListToTask("images:_images.list", "");
    images->AddListToTask("language:Images/_images.list", "");
    images->AddListToTask("images:GamePanel/_images.list", "GamePanel");
    images->AddListToTask("language:Images/GamePanel/_images.list", "GamePanel");
    images->AddListToTask("images:Menu/_images.list", "Menu");
    images->AddListToTask("language:Images/Menu/_images.list", "Menu");
    resources.GetParticleManager()->AddListToTask("particles:_particles.list", "");
    resources.GetSoundManager()->AddListToTask("sounds:_sounds.list", "");
    if (ini != nullptr && ini->IsAmbientEnabled())
        resources.GetSoundManager()->AddListToTask("sounds:Ambient/_sounds.list", "Ambient");
    if (ini != nullptr && ini->IsMusicEnabled()) resources.GetMusicManager()->AddListToTask("music:playlist.txt", "");
}

void CGame::AfterLoadInit() {
    // Needs STATE_LOADED and fully loaded resources. Since it ends by setting STATE_SET_UP, the
    // GUI script, credits and profiles are set up once per successful call.
    if (state != STATE_LOADED || resManager == nullptr || !resManager->IsResourcesLoaded()) return;
    if (guiServer != nullptr) {
        guiServer->LoadScript(kGuiScript);
        guiServer->Initialize();
    }
    credits = std::make_shared<UCredits>(kCredits, resManager->GetImageManager());
    if (profiles != nullptr) profiles->Initialize(CDialogBase::RootWidget());
    // Volumes are applied only now, once the sound and music managers have their resources.
    ProfileSettings::ApplyVolumes(Profile::Current);
    mainMenuGui.OneTimeInit();
    mainMenuGui.GetMainMenu().SetCurrentUserName(Profile::Current.name);
    play.AfterLoadInit();
    state = STATE_SET_UP;
}

void CGame::Reset() {
    // Does nothing before loading has finished, or after quit.
    if (state == STATE_NEW || state == STATE_NO_SPLASH || state == STATE_BUILD_LISTS || state == STATE_LOADING ||
        state == STATE_QUIT)
        return;
    // Reached from LOADED, the set-up is tried first; Reset continues to the menu whether or not
    // it succeeded.
    if (state == STATE_LOADED) AfterLoadInit();
    // Dialogs close and play resets before the menu is entered, so any later state can return
    // here.
    mainMenuGui.CloseAll();
    play.Reset();
    EntryToMainMenu();
}

void CGame::EntryToMainMenu() {
    // Each entry stops the current music and starts the menu theme again, even when the menu theme
    // was already playing.
    if (resManager != nullptr) resManager->GetMusicManager()->StopCurrentMusic(true);
    PlayMusic(menuMusicName.c_str());
    CDialogMainMenu& menu = mainMenuGui.GetMainMenu();
    menu.Show();
    // When ShowDialog(true) returns true, the profiles dialog takes over, and fast start is
    // skipped for that entry.
    if (profiles != nullptr && profiles->ShowDialog(true)) {
        menu.SetVisibleProfilesPanel(false);
        state = STATE_PROFILES;
    } else if (firstMenuEntry && settings() != nullptr && settings()->IsFastStart()) {
        menu.Close();
        play.ContinuePlay();
        state = STATE_PLAYING;
    } else {
        state = STATE_MAIN_MENU;
    }
    // Cleared on every entry, so fast start skips the menu only on the first one; later returns
    // from play show the menu.
    firstMenuEntry = false;
}

void CGame::EntryToCredits() {
    CDialogMainMenu& menu = mainMenuGui.GetMainMenu();
    menu.Show();
    menu.SetVisibleOptions(false);
    // Started on each entry, whether from the menu or from the end of play.
    if (credits != nullptr) credits->Start();
    state = STATE_CREDITS;
}

void CGame::DeleteRes() {
    // Play frees its resources first; no FrameMove or Render case handles STATE_QUIT afterwards.
    play.DeleteRes();
    state = STATE_QUIT;
}

void CGame::Render() {
    // Render only reads the state, so a frame shows what FrameMove left. STATE_NEW, NO_SPLASH,
    // SET_UP and QUIT draw nothing.
    switch (state) {
        case STATE_SPLASH:
            if (splash != nullptr) splash->Render();
            break;
        case STATE_BUILD_LISTS:
        case STATE_LOADING:
        case STATE_LOADED: loader.Render(); break;
        case STATE_MAIN_MENU:
        case STATE_PROFILES:
        case STATE_OPTIONS: mainMenuGui.Render(); break;
        case STATE_HELP:
            // The picture is drawn at the top-left corner; without it, the menu stays visible
            // instead.
            if (helpImage != nullptr)
                helpImage->draw(0, 0, 0xFFFFFFFF);
            else
                mainMenuGui.Render();
            break;
        case STATE_CREDITS: {
            mainMenuGui.Render();
            if (resManager != nullptr) {
                aGDI& gdi = resManager->GetGDI();
                // A filled rectangle over the whole 1024x768 screen, in the colour set just
                // before, lies between the menu and the credits.
                gdi.SetColor(0x80000000);
                gdi.Rect(0, 0, 1024, 768, true);
            }
            aGraphServer* graph = aGraphServer::GetInstance();
            if (graph != nullptr && credits != nullptr) {
                // The clip region is saved and restored around the credits, so later drawing is
                // not confined to their band.
                const aRect earlier = graph->getClipRegion();
                graph->setClipRegion(aRect(0, 53, 1024, 637));
                credits->Render();
                graph->setClipRegion(earlier);
            }
            break;
        }
        case STATE_PLAYING: play.Render(); break;
        default: break;
    }
}

long CGame::MsgProc(WindowRef window, unsigned message, unsigned wParam, long lParam) {
    // Messages go only to play; the shell's states never read them.
    return play.MsgProc(window, message, wParam, lParam);
}

void CGame::OnFocusLost() { play.OnFocusLost(); }

// Only a game in play is saved; menus and loading screens save nothing here.
void CGame::SaveOnClose(const std::string& why) {
    if (state == STATE_PLAYING) play.SaveOnClose(why);
}
