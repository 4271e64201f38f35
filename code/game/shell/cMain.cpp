#include "game/shell/cMain.h"

#include "game/profiles/Profile.h"
#include "game/resources/CResManager.h"
#include "game/shell/CGame.h"
#include "vorn/app/aCmdLine.h"
#include "vorn/file/aFile.h"
#include "vorn/file/aFileServer.h"
#include "vorn/gfx/aGraphServer.h"
#include "vorn/gui/Server.h"
#include "vorn/input/aInputServer.h"
#include "vorn/kernel/aLog.h"
#include "vorn/locale/aLocaleServer.h"

namespace {

constexpr unsigned kBuildNumber = 4051;
const char* const kMainText = "language:Text/Main.txt";
// The files a loading frame loads in a run with a fixed frame time: one, as
// the replayed runs were recorded with; more would shift every later draw
// of the random numbers those runs replay against (a frame draws some).
constexpr unsigned kFixedFrameLoadingSteps = 1;

template <class T>
void deleteAndClear(T*& pointer) {
    delete pointer;
    pointer = nullptr;
}

}  // namespace

cMain::~cMain() = default;

void cMain::SetDataAssigns(aFileServer& files, const std::string& gameData, const std::string& language) {
    files.setAssign("gamedata", gameData);
    files.setAssign("images", "gamedata:Images/");
    files.setAssign("sounds", "gamedata:Sounds/");
    files.setAssign("music", "gamedata:Music/");
    files.setAssign("particles", "gamedata:Particles/");
    files.setAssign("video", "gamedata:Video/");
    files.setAssign("language", "gamedata:Language/" + language + "/");
    files.setAssign("fonts", "language:Fonts/");
    files.setAssign("gui", "language:GUI/");
    files.setAssign("investigations", "gamedata:Investigations/");
}

float cMain::CapFrameTime(float seconds) { return seconds > kMaxFrameTime ? kMaxFrameTime : seconds; }

aGraphServer* cMain::CreateGraphServer(bool fullScreen) {
    return new aGraphServer(1024, 768, fullScreen, settings.GetHiColor(), nullptr, 101, settings.GetVSync(), false);
}

int cMain::Create(const std::string& name, char** argv, char* commandLine, const std::string& developer) {
    const int created = aApplication::Create(name, argv, commandLine, developer);
    if (created != 0) return created;
    a_log("Build: %u, %s %s", kBuildNumber, "release", "compilation");

    settings.ReadFromFile("home:Game.ini");
    fileServer = aFileServer::instance();
    if (fileServer != nullptr) SetDataAssigns(*fileServer, "home:GameData/", settings.GetLanguage());

    cmdLine = new aCmdLine();
    ProfilesManager::FileNamePrefix = name;
    // Writes killed midway (profiles, saved games) leave their temporary
    // files behind; nothing ever reads them.
    for (const std::string& folder : {getUserAppDataPath(), getSavedGamesPath()})
        file_removeWriteLeftovers(folder, name + "_");
    profiles.Load();

    // --windowed keeps the window whatever the profile says (runs without a
    // person, under Xvfb).
    const bool fullScreen = Profile::Current.fullScreen != 0 && !getRunOptions().windowed;
    // The graph server reports a window or device it cannot make by throwing
    // its failure code; the code ends start-up (after the alert that names it).
    try {
        graphServer = CreateGraphServer(fullScreen);
    } catch (long code) {
        DisplayErrorMsg(code);
        return static_cast<int>(code);
    }
    graphServer->setDrawFPS(settings.GetShowFPS(), 10, 10);
    inputServer = new aInputServer();
    resManager = new CResManager();

    if (!isFileExist(kMainText)) {
        a_log("Error: language \"%s\" not found.", settings.GetLanguage().c_str());
        ReportMissingData();
        return -1;
    }
    resManager->GetLocaleServer()->addLocaleFile(kMainText, "");
    guiServer = new GUI::Server(resManager->GetImageManager(), resManager->GetSoundManager());
    game = new CGame();
    // A run with a fixed frame time replays input frame by frame: its
    // loading screens must last the same frames on any machine, and so
    // load a count of files a frame rather than for a share of its time.
    if (getRunOptions().fixedFrameTime > 0)
        game->GetLoader().SetBudget(CResManager::LoadBudget::Steps(kFixedFrameLoadingSteps));
    game->OneTimeInit(&profiles);
    return 0;
}

bool cMain::TakeRunningLock() {
    // A second copy on the same user folder would write its profiles over
    // the first one's at exit, and its lines into the first one's log: it
    // stops before it reads or writes anything there, and says why on the
    // standard error and in the alert.
    const std::string lockFile = getFileServer().manglePath(getUserAppDataPath() + name + ".lock");
    if (runningLock.tryLock(lockFile)) return true;
    DisplayErrorText("The game is already running: another copy uses the same player folder (" +
                     getFileServer().manglePath(getUserAppDataPath()) + "). Close it before you start again.");
    return false;
}

void cMain::ReportMissingData() {
    const std::string home = aFileServer::getHomeDir();
    const std::string looked = "\nThe program looked in " + home + " (" + aFileServer::getHomeOrigin() +
                               "); the data folder is the one given by --home DIR, else by VORN_HOME, else the "
                               "program's own folder.";
    const aFileServer* files = aFileServer::instance();
    if (files != nullptr && !files->dirExists("gamedata:", true)) {
        DisplayErrorText("The game's data is missing: there is no folder " + files->manglePath("gamedata:") + "." +
                         looked);
        return;
    }
    const std::string text = files != nullptr ? files->manglePath(kMainText) : kMainText;
    DisplayErrorText("The language \"" + settings.GetLanguage() + "\" is missing: there is no " + text + "." + looked);
}

int cMain::FinalCleanup() {
    if (isFinalCleanupDone()) return 0;
    // A copy that found the game already running leaves the profiles alone.
    if (runningLock.isLocked()) profiles.Save();
    deleteAndClear(game);
    deleteAndClear(guiServer);
    deleteAndClear(resManager);
    deleteAndClear(inputServer);
    deleteAndClear(graphServer);
    deleteAndClear(cmdLine);
    const int result = aApplication::FinalCleanup();
    runningLock.unlock();
    return result < 0 ? result : 0;
}

long cMain::MsgProc(WindowRef window, unsigned message, unsigned wParam, long lParam) {
    if (game != nullptr) game->MsgProc(window, message, wParam, lParam);
    return aApplication::MsgProc(window, message, wParam, lParam);
}

float cMain::TakeStepTime() {
    // Start-up (loading, the window) would otherwise count as the first
    // frame's time; it is one full step, also with a fixed frame time.
    if (firstStep) {
        firstStep = false;
        return kMaxFrameTime;
    }
    return CapFrameTime(getFrameTime());
}

int cMain::FrameMove() {
    const float dt = TakeStepTime();
    if (game != nullptr && game->FrameMove(dt) == CGame::STATE_QUIT) return -1;
    return 0;
}

int cMain::Render() {
    if (graphServer == nullptr || !graphServer->beginScene()) return 0;
    if (game != nullptr) game->Render();
    graphServer->endScene();
    return 0;
}

bool cMain::IsLoadingScreenFrame() const { return game != nullptr && game->IsLoadingInvestigation(); }

void cMain::OnFocusLost() {
    aApplication::OnFocusLost();
    if (game != nullptr) game->OnFocusLost();
}

void cMain::OnCloseRequest() {
    if (game != nullptr) game->SaveOnClose(CloseRequestReason());
}

void cMain::OnFullScreenToggled() {
    if (graphServer != nullptr) Profile::Current.fullScreen = graphServer->getFullscreen() ? 1 : 0;
}
