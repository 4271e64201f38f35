/*
 * Tests the game application's start-up and shut-down through TestMain, whose CreateGraphServer
 * returns a window-less RecordingGraphServer. Both record into a Moments owned by the fixture what
 * existed when the graph server was made and what was already gone when it was deleted. The
 * fixture points XDG_DATA_HOME at a temporary folder, so the profiles file, the log and the save
 * folders land there, and it restores that variable and the static profile state afterwards. Each
 * test writes Game.ini and a language folder, calls Create, then calls FinalCleanup.
 */
#include "game/shell/cMain.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "game/profiles/Profile.h"
#include "support/TestSupport.h"
#include "vorn/file/aFileServer.h"
#include "vorn/gfx/aGraphServer.h"
#include "vorn/gui/Server.h"
#include "vorn/input/aInputServer.h"

using vorn_test::TempDir;

namespace {

// What the services looked like at the moments the test can see: when the
// graph server is made and when it is deleted.
struct Moments {
    bool profilesLoadedBeforeGraph = false;
    bool inputBeforeGraph = false;
    bool languageAssignBeforeGraph = false;
    // Set in the graph server's destructor; they mean something only when graphDeleted is true,
    // since otherwise they keep their false defaults.
    bool inputGoneBeforeGraphDeleted = false;
    bool guiGoneBeforeGraphDeleted = false;
    bool profilesSavedBeforeGraphDeleted = false;
    bool graphDeleted = false;
};

// A graph server with no window whose deletion is recorded.
class RecordingGraphServer : public aGraphServer {
public:
    // The mode asked for goes into the base's fullscreen flag, which the toggle test later changes
    // through setFullScreenFlag.
    RecordingGraphServer(Moments& moments, std::string profilesFile, bool fullScreen)
        : aGraphServer(NoWindow{}, 1024, 768), moments(moments), profilesFile(std::move(profilesFile)) {
        fullscreen = fullScreen;
    }
    ~RecordingGraphServer() override {
        moments.graphDeleted = true;
        // A null singleton means the input server was destroyed before the graph server; the same
        // check follows for the GUI server.
        moments.inputGoneBeforeGraphDeleted = aInputServer::GetInstance() == nullptr;
        moments.guiGoneBeforeGraphDeleted = GUI::Server::getSingletonPtr() == nullptr;
        // The profiles file exists on disk only once it has been saved, since the order test finds
        // none right after Create.
        moments.profilesSavedBeforeGraphDeleted = vorn_test::exists(profilesFile);
    }
    void setFullScreenFlag(bool on) { fullscreen = on; }

private:
    Moments& moments;
    std::string profilesFile;
};

// The game's application with a window-less graph server, and its settings
// and data folder taken from the test's own once the assigns exist (the
// program's resource folder is fixed for the whole test process).
class TestMain : public cMain {
public:
    TestMain(Moments& moments, std::string gameData, std::string profilesFile)
        : moments(moments), gameData(std::move(gameData)), profilesFile(std::move(profilesFile)) {}

    void DisplayErrorMsg(long) override {}

    bool askedFullScreen = false;

protected:
    aGraphServer* CreateGraphServer(bool fullScreen) override {
        askedFullScreen = fullScreen;
        // SetUp resets Profile::Current, so the name Player can only come from the profiles being
        // loaded before this call.
        moments.profilesLoadedBeforeGraph = Profile::Current.name == L"Player";
        moments.inputBeforeGraph = aInputServer::GetInstance() != nullptr;
        // A non-empty assign shows the program set one already; the lines below replace it with
        // one under the test's folder.
        moments.languageAssignBeforeGraph = !aFileServer::instance()->getAssign("language").empty();
        // Settings are read before the assigns are set, because the language assign is built from
        // GetLanguage: with the Game.ini that addLanguage writes, it becomes
        // gamedata:Language/English/.
        GetSettings().ReadFromFile(gameData + "Game.ini");
        aFileServer::instance()->setAssign("gamedata", gameData);
        aFileServer::instance()->setAssign("language", "gamedata:Language/" + GetSettings().GetLanguage() + "/");
        return new RecordingGraphServer(moments, profilesFile, fullScreen);
    }

private:
    Moments& moments;
    std::string gameData;
    std::string profilesFile;
};

class MainApplication : public ::testing::Test {
protected:
    void SetUp() override {
        // The old value is kept so TearDown can put back exactly what was there, or unset the
        // variable if there was none.
        if (const char* old = std::getenv("XDG_DATA_HOME")) {
            hadData = true;
            oldData = old;
        }
        ::setenv("XDG_DATA_HOME", data.path().c_str(), 1);
        Profile::Current = Profile();
    }
    void TearDown() override {
        if (hadData)
            ::setenv("XDG_DATA_HOME", oldData.c_str(), 1);
        else
            ::unsetenv("XDG_DATA_HOME");
        ProfilesManager::FileNamePrefix.clear();
        Profile::Current = Profile();
    }

    // Settings naming English, and a language folder with its main text.
    void addLanguage(const std::string& language) {
        // Game.ini always names English, so passing another language leaves the named one missing
        // and start-up fails on it.
        vorn_test::writeFile(game / "Game.ini", "[Graphics]\nVSync = 0\n[Other]\nLanguage = English\n");
        vorn_test::writeFile(game / ("Language/" + language + "/Text/Main.txt"), "TITLE \"A test\"\n");
    }

    int create(TestMain& app) {
        char commandLine[] = "";
        return app.Create("KBV", nullptr, commandLine, "Brasswick Studio");
    }

    std::string appDataDir() const { return data / "Brasswick Studio/KBV"; }
    std::string profilesFile() const { return appDataDir() + "/KBV_profiles.dat"; }
    std::string log() const { return vorn_test::readFile(appDataDir() + "/vorn.log"); }

    TempDir data;
    TempDir game;
    Moments moments;
    bool hadData = false;
    std::string oldData;
};

// Steps up to 0.04 seconds pass through unchanged, 0.04 included; 0.05 and 12.5 both come back as
// 0.04.
TEST(MainFrameTime, AStepIsCappedAtFortyMilliseconds) {
    const struct {
        float measured, given;
    } cases[] = {{0.0f, 0.0f}, {0.016f, 0.016f}, {0.04f, 0.04f}, {0.05f, 0.04f}, {12.5f, 0.04f}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(cMain::CapFrameTime(c.measured), c.given) << c.measured;
}

// The first step covers start-up however long it took; then the game steps
// with the application's frame time, here the fixed one of --frame-time.
TEST_F(MainApplication, TheFirstStepIsFortyMillisecondsThenTheApplicationsFrameTime) {
    addLanguage("English");
    TestMain app(moments, game.path() + "/", profilesFile());
    ASSERT_EQ(create(app), 0) << log();
    aRunOptions options = app.getRunOptions();
    // Set after Create, so it applies only to later steps; the first still comes back as the 0.04
    // cap.
    options.fixedFrameTime = 0.001f;
    app.setRunOptions(options);
    EXPECT_FLOAT_EQ(app.TakeStepTime(), 0.04f);
    EXPECT_FLOAT_EQ(app.TakeStepTime(), 0.001f);
    EXPECT_FLOAT_EQ(app.TakeStepTime(), 0.001f);
    EXPECT_EQ(app.FinalCleanup(), 0);
}

// A write killed between making its temporary file and renaming it leaves
// that file behind; start-up removes those in the user folders, and only
// those.
TEST_F(MainApplication, StartUpRemovesTheTemporaryFilesOfInterruptedWrites) {
    addLanguage("English");
    const std::string saves = data / "Saved Games/Brasswick Studio/KBV";
    // Every removed name is a dot, KBV_, a name, a dot and six letters or digits; each kept row
    // breaks at least one part: no leading dot, five characters, a '!', a '-' instead of the dot,
    // another prefix, or no suffix at all.
    const struct {
        std::string path;
        bool removed;
    } files[] = {
        {appDataDir() + "/.KBV_profiles.dat.a1B2c3", true},
        {saves + "/.KBV_Anna.save.XyZ123", true},
        {saves + "/.KBV_.hidden.save.000000", true},
        {appDataDir() + "/KBV_profiles.dat.a1B2c3", false},
        {appDataDir() + "/.KBV_profiles.dat.a1B2c", false},
        {appDataDir() + "/.KBV_profiles.dat.a1B2c!", false},
        {appDataDir() + "/.KBV_profiles.dat-a1B2c3", false},
        {appDataDir() + "/.other.dat.a1B2c3", false},
        {appDataDir() + "/notes.txt", false},
        {saves + "/KBV_Anna.save", false},
        {saves + "/.KBV_Anna.save", false},
    };
    for (const auto& f : files) vorn_test::writeFile(f.path, "left");
    vorn_test::makeDirs(saves + "/.KBV_folder.save.abcdef");
    {
        TestMain app(moments, game.path() + "/", profilesFile());
        ASSERT_EQ(create(app), 0) << log();
        EXPECT_EQ(app.FinalCleanup(), 0);
    }
    const std::string text = log();
    for (const auto& f : files) {
        EXPECT_EQ(vorn_test::exists(f.path), !f.removed) << f.path;
        // Each removal is logged with its path, and a kept file never appears in that message.
        EXPECT_EQ(text.find(f.path + "\", left by an interrupted write") != std::string::npos, f.removed)
            << f.path << "\n"
            << text;
    }
    EXPECT_TRUE(vorn_test::exists(saves + "/.KBV_folder.save.abcdef"));
}

TEST_F(MainApplication, BringsServicesUpInOrderAndTakesThemDownInReverse) {
    addLanguage("English");
    {
        TestMain app(moments, game.path() + "/", profilesFile());
        ASSERT_EQ(create(app), 0) << log();
        EXPECT_TRUE(moments.profilesLoadedBeforeGraph);
        EXPECT_FALSE(moments.inputBeforeGraph);
        EXPECT_TRUE(moments.languageAssignBeforeGraph);
        EXPECT_NE(app.GetInputServer(), nullptr);
        EXPECT_NE(app.GetResManager(), nullptr);
        EXPECT_NE(app.GetGuiServer(), nullptr);
        // The default profile is full screen, so that is what the window asks.
        EXPECT_TRUE(app.askedFullScreen);
        // Start-up does not write the profiles; they are saved during FinalCleanup, before the
        // graph server is deleted.
        EXPECT_FALSE(vorn_test::exists(profilesFile()));

        EXPECT_EQ(app.FinalCleanup(), 0);
        EXPECT_TRUE(moments.graphDeleted);
        EXPECT_EQ(app.GetGraphServer(), nullptr);
        EXPECT_EQ(app.GetGuiServer(), nullptr);
    }
    EXPECT_TRUE(moments.profilesSavedBeforeGraphDeleted);
    EXPECT_TRUE(moments.inputGoneBeforeGraphDeleted);
    EXPECT_TRUE(moments.guiGoneBeforeGraphDeleted);
    const std::string text = log();
    EXPECT_NE(text.find("\tBuild: 4051, release compilation\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\tvorn Engine stopped\n"), std::string::npos) << text;
}

TEST_F(MainApplication, AMissingLanguageEndsStartUpButStillSavesTheProfiles) {
    addLanguage("French");  // the settings name English, which is not there
    {
        TestMain app(moments, game.path() + "/", profilesFile());
        // Create returns -1 once the window is open but the language is missing, and no GUI server
        // is made.
        EXPECT_EQ(create(app), -1);
        EXPECT_NE(app.GetGraphServer(), nullptr);  // the window was opened
        EXPECT_EQ(app.GetGuiServer(), nullptr);
        EXPECT_EQ(app.FinalCleanup(), 0);
    }
    EXPECT_TRUE(vorn_test::exists(profilesFile()));
    const std::string text = log();
    EXPECT_NE(text.find("\tError: language \"English\" not found.\n"), std::string::npos) << text;
}

TEST_F(MainApplication, AFullScreenToggleIsKeptInTheProfileOnDisk) {
    addLanguage("English");
    // Each run opens its window as the previous run left the profile.
    const struct { bool askedAtStart, toggledTo; } runs[] = {{true, false}, {false, true}, {true, true}};
    for (const auto& run : runs) {
        // Reset so the mode can only come from the profiles file left by the previous run.
        Profile::Current = Profile();
        TestMain app(moments, game.path() + "/", profilesFile());
        ASSERT_EQ(create(app), 0) << log();
        EXPECT_EQ(app.askedFullScreen, run.askedAtStart);
        // The cast holds because TestMain's CreateGraphServer always returns a
        // RecordingGraphServer.
        static_cast<RecordingGraphServer*>(app.GetGraphServer())->setFullScreenFlag(run.toggledTo);
        app.OnFullScreenToggled();
        EXPECT_EQ(app.FinalCleanup(), 0);
    }
}

}  // namespace
