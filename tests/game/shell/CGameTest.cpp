#include "game/shell/CGame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/ShellFixture.h"
#include "game/profiles/Profile.h"
#include "game/profiles/ProfilesManager.h"
#include "vorn/audio/aMusicManager.h"
#include "vorn/audio/aSound.h"
#include "vorn/audio/aSoundManager.h"
#include "vorn/file/aFileServer.h"

namespace {

class GameTest : public game_test::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        writeScript();
        vorn_test::makeToneOgg(dir, "menu_theme.ogg", 22050, 1, 0.2);
        dir.write("playlist.txt", "menu_theme.ogg\n");
    }
    void TearDown() override {
        game.reset();
        ShellFixture::TearDown();
    }
    // Makes the game with the settings' [Other] lines and, when named, a
    // listed profile that is current.
    // The smallest investigation Play can enter: one personage, one room
    // without pictures.
    // The panel's Menu, the in-game menu's Exit and the confirmation's Yes,
    // each shown a frame or more after the click before it.
    void leavePlay() {
        click(widget("RorAzirInterface", "Menu"));
        for (int i = 0; i < 5 && !widget("InGameMenu", "exit")->IsShown(true); ++i) step();
        click(widget("InGameMenu", "exit"));
        for (int i = 0; i < 5 && !widget("ConfirmSaveExit", "btn_yes")->IsShown(true); ++i) step();
        click(widget("ConfirmSaveExit", "btn_yes"));
    }
    void writeInvestigation() {
        aFileServer::instance()->setAssign("investigations", dir.path() + "/inv/");
        dir.write("inv/_investigations.list", "Case\n");
        dir.write("inv/_SharedRooms/_rooms.list", "");
        dir.write("inv/Case/_investigation.ini",
                  "[Main]\nStartRoom = Room\n[Personages]\nPersonagesList = Ann\nStartPersonages = Ann\n");
        dir.write("inv/Case/_rooms.list", "Room\n");
        dir.write("inv/Case/Room/room.ini", "[Room]\nClass = RoomBase\n");
    }
    void start(const std::string& other, const std::wstring& profile = L"") {
        settingsWith(other);
        if (!profile.empty()) {
            ASSERT_EQ(profiles.AddProfile(Profile::CreateByName(profile, Profile())), ProfilesManager::ADD_CREATED);
            Profile::Current = profiles.GetProfiles()[0];
        }
        game = std::make_unique<CGame>();
        game->OneTimeInit(&profiles);
    }
    // One frame of the program: the game's step, then its drawing.
    int step() {
        input->readEvents();
        const int state = game->FrameMove(0.02f);
        if (graph->beginScene()) {
            game->Render();
            graph->endScene();
        }
        return state;
    }
    // Steps until the state is one of the menu's (at most a few seconds of
    // frames); the states passed, each once.
    std::vector<int> stepToMenu() {
        std::vector<int> states;
        for (int i = 0; i < 200; ++i) {
            const int s = step();
            if (states.empty() || states.back() != s) states.push_back(s);
            if (s >= CGame::STATE_MAIN_MENU) break;
        }
        return states;
    }
    void advance() override { step(); }
    GUI::Widget* menuWidget(const char* name) { return widget("MainMenu", name); }

    ProfilesManager profiles;
    std::unique_ptr<CGame> game;
};

TEST_F(GameTest, AFirstStartLoadsStartsTheMusicAndAsksForAPlayer) {
    start("");
    EXPECT_EQ(game->GetState(), CGame::STATE_NO_SPLASH);
    // Without splash screens the lists are built in the second frame and
    // the first file loads in the third.
    EXPECT_EQ(stepToMenu(), (std::vector<int>{CGame::STATE_BUILD_LISTS, CGame::STATE_LOADING, CGame::STATE_LOADED,
                                              CGame::STATE_PROFILES}));
    std::string group;
    EXPECT_EQ(res->GetMusicManager()->GetCurrentMusicName(group), "menu_theme");
    EXPECT_TRUE(widget("MainMenu", "Play")->IsShown(false));
    EXPECT_FALSE(menuWidget("Welcome")->IsShown(true));
    EXPECT_TRUE(server->GetRoot()->GetChild("create_new_profile", false)->IsShown(true));

    // Escape keeps the default player; the menu shows the name and the panel.
    MacSetKeyDown(KeyCode::Escape, true);
    step();
    MacSetKeyDown(KeyCode::Escape, false);
    EXPECT_EQ(step(), CGame::STATE_MAIN_MENU);
    EXPECT_TRUE(menuWidget("Welcome")->IsShown(true));
    EXPECT_EQ(menuWidget("UserName")->GetText(), L"Player");
    EXPECT_EQ(profiles.GetProfiles().size(), 1u);
    EXPECT_FALSE(log->contains("is missing from the GUI script")) << log->raw();
}

// The player's volumes reach every sound and all music once the resources
// are loaded, and another player's when the profiles dialog closes on him.
TEST_F(GameTest, ThePlayersVolumesReachTheSoundsAndTheMusic) {
    vorn_test::makeToneOgg(dir, "tick.ogg", 22050, 1, 0.1);
    dir.write("_sounds.list", "tick.ogg 1\n");
    start("", L"Ann");
    Profile::Current.soundVolume = 0.4f;
    Profile::Current.musicVolume = 0.2f;
    EXPECT_EQ(stepToMenu().back(), CGame::STATE_MAIN_MENU);
    aSound* tick = res->GetSoundManager()->GetSound("tick", "");
    ASSERT_NE(tick, nullptr);
    EXPECT_FLOAT_EQ(tick->getVolume(), 0.4f);
    EXPECT_FLOAT_EQ(res->GetMusicManager()->GetVolumeMusic("menu_theme", ""), 0.2f);

    click(menuWidget("ChangeProfile"));
    EXPECT_EQ(game->GetState(), CGame::STATE_PROFILES);
    Profile bob = Profile::CreateByName(L"Bob", Profile());
    bob.soundVolume = 0.9f;
    bob.musicVolume = 0.6f;
    ASSERT_EQ(profiles.AddProfile(bob), ProfilesManager::ADD_CREATED);  // and selected
    click(widget("profiles_list", "close"));
    EXPECT_EQ(menuWidget("UserName")->GetText(), L"Bob");
    EXPECT_EQ(game->GetState(), CGame::STATE_MAIN_MENU);
    EXPECT_FLOAT_EQ(tick->getVolume(), 0.9f);
    EXPECT_FLOAT_EQ(res->GetMusicManager()->GetVolumeMusic("menu_theme", ""), 0.6f);
}

TEST_F(GameTest, TheMenuOpensEachPartAndEachReturnsToIt) {
    writeInvestigation();
    start("", L"Ann");
    EXPECT_EQ(stepToMenu().back(), CGame::STATE_MAIN_MENU);
    EXPECT_EQ(menuWidget("UserName")->GetText(), L"Ann");
    GUI::Widget* optionsWindow = server->GetRoot()->GetChild("OptionsMenu", false);

    click(menuWidget("Options"));
    EXPECT_EQ(game->GetState(), CGame::STATE_OPTIONS);
    EXPECT_EQ(step(), CGame::STATE_OPTIONS);  // shown in the next step
    EXPECT_TRUE(optionsWindow->IsShown(true));
    click(widget("OptionsMenu", "btn_cancel"));
    EXPECT_EQ(game->GetState(), CGame::STATE_MAIN_MENU);
    EXPECT_FALSE(optionsWindow->IsShown(true));
    step();
    EXPECT_EQ(game->GetState(), CGame::STATE_MAIN_MENU);  // the menu's number is gone with the drawing

    // The help ends when the left button is let go, not when it goes down.
    click(menuWidget("Help"));
    EXPECT_EQ(game->GetState(), CGame::STATE_HELP);
    EXPECT_TRUE(log->contains("Cannot find image: Help_screen")) << log->raw();  // the test's data has none
    MacSetMouseButtons(1);
    EXPECT_EQ(step(), CGame::STATE_HELP);
    EXPECT_EQ(step(), CGame::STATE_HELP);
    MacSetMouseButtons(0);
    EXPECT_EQ(step(), CGame::STATE_MAIN_MENU);

    // Without a credits script the roll ends at once and the menu's options
    // come back.
    click(menuWidget("Credits"));
    EXPECT_EQ(game->GetState(), CGame::STATE_CREDITS);
    EXPECT_FALSE(menuWidget("Play")->IsShown(true));
    EXPECT_EQ(step(), CGame::STATE_MAIN_MENU);
    EXPECT_TRUE(menuWidget("Play")->IsShown(true));

    // Play shows the side panel over a closed menu once the investigation
    // is loaded; the panel's Menu opens the in-game menu, whose Exit, once
    // confirmed, leaves play and the main menu comes back.
    click(menuWidget("Play"));
    EXPECT_EQ(game->GetState(), CGame::STATE_PLAYING);
    for (int i = 0; i < 100 && !widget("RorAzirInterface", "GamePanel")->IsShown(false); ++i)
        ASSERT_EQ(step(), CGame::STATE_PLAYING);
    EXPECT_TRUE(widget("RorAzirInterface", "GamePanel")->IsShown(false));
    EXPECT_FALSE(menuWidget("Play")->IsShown(false));
    leavePlay();
    EXPECT_EQ(game->GetState(), CGame::STATE_MAIN_MENU);
    EXPECT_TRUE(menuWidget("Play")->IsShown(false));
    EXPECT_FALSE(widget("RorAzirInterface", "GamePanel")->IsShown(false));

    click(menuWidget("ChangeProfile"));
    EXPECT_EQ(game->GetState(), CGame::STATE_PROFILES);
    EXPECT_TRUE(server->GetRoot()->GetChild("profiles_list", false)->IsShown(true));
    click(widget("profiles_list", "close"));
    EXPECT_EQ(game->GetState(), CGame::STATE_MAIN_MENU);

    click(menuWidget("Exit"));
    EXPECT_EQ(game->GetState(), CGame::STATE_QUIT);
    EXPECT_EQ(step(), CGame::STATE_QUIT);
}

// A roll that holds one line for a long time ends when the left button is
// let go over it, and the menu's options come back.
TEST_F(GameTest, TheCreditsRollOverTheMenuUntilTheButtonIsLetGo) {
    dir.write("credits.txt", "CR_LINE \"Made by the team\"\n");
    dir.write("credits.ini",
              "[Fonts]\nblock = gui:block.ini\n[Style]\nName = Plain\nFont = block\n"
              "[Trajectory]\nName = Still\nPos = 512 300\nFadeUpTime = 0.5\nFadeDnTime = 0.5\nPeriod = 30\n"
              "[Loc]\nFile = language:credits.txt\n[Main]\nTrajectory = Still\nStyle = Plain\nText = CR_LINE\n");
    start("", L"Ann");
    EXPECT_EQ(stepToMenu().back(), CGame::STATE_MAIN_MENU);
    click(menuWidget("Credits"));
    EXPECT_EQ(game->GetState(), CGame::STATE_CREDITS);
    for (int i = 0; i < 20; ++i) ASSERT_EQ(step(), CGame::STATE_CREDITS);
    EXPECT_FALSE(menuWidget("Play")->IsShown(true));
    EXPECT_FALSE(menuWidget("Welcome")->IsShown(true));
    // No button of the menu stays over the roll.
    for (const char* button : {"Play", "Options", "Help", "Credits", "Exit", "ChangeProfile"})
        EXPECT_FALSE(menuWidget(button)->IsShown(true)) << button;
    MacSetMouseButtons(1);
    EXPECT_EQ(step(), CGame::STATE_CREDITS);
    MacSetMouseButtons(0);
    EXPECT_EQ(step(), CGame::STATE_MAIN_MENU);
    for (const char* button : {"Play", "Options", "Help", "Credits", "Exit", "ChangeProfile"})
        EXPECT_TRUE(menuWidget(button)->IsShown(true)) << button;
    EXPECT_TRUE(menuWidget("Welcome")->IsShown(true));
    EXPECT_FALSE(log->contains("UCredits")) << log->raw();
}

// Applied options reach the profiles file at once, not only at the end of
// the run.
TEST_F(GameTest, AppliedOptionsAreWrittenToTheProfilesFile) {
    start("", L"Ann");
    ASSERT_EQ(stepToMenu().back(), CGame::STATE_MAIN_MENU);
    ASSERT_EQ(Profile::Current.showTips, 1);
    click(menuWidget("Options"));
    step();
    click(widget("OptionsMenu", "show_tips"));
    click(widget("OptionsMenu", "btn_apply"));
    ASSERT_EQ(game->GetState(), CGame::STATE_MAIN_MENU);
    EXPECT_EQ(Profile::Current.showTips, 0);

    const Profile applied = Profile::Current;
    Profile::Current = Profile();
    ProfilesManager written;
    written.Load();
    ASSERT_EQ(written.GetProfiles().size(), 1u);
    EXPECT_EQ(written.GetProfiles()[0], applied);
    EXPECT_EQ(Profile::Current, applied);
}

TEST_F(GameTest, FastStartPlaysOnceAtTheFirstEntryOnly) {
    writeInvestigation();
    start("FastStart=1", L"Ann");
    std::vector<int> states = stepToMenu();
    EXPECT_EQ(states.back(), CGame::STATE_PLAYING);
    // The investigation is chosen, loaded, entered, then played.
    for (int i = 0; i < 100 && !widget("RorAzirInterface", "GamePanel")->IsShown(false); ++i)
        ASSERT_EQ(step(), CGame::STATE_PLAYING);
    leavePlay();
    EXPECT_EQ(game->GetState(), CGame::STATE_MAIN_MENU);
    // Back in the menu, play starts only by Play.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(step(), CGame::STATE_MAIN_MENU);
    click(menuWidget("Play"));
    EXPECT_EQ(step(), CGame::STATE_PLAYING);
}

TEST_F(GameTest, MissingMusicAndOptionsWindowAreLoggedAndTheMenuGoesOn) {
    dir.write("playlist.txt", "");
    std::string script = "fontlist\n{\n  block gui:block.ini\n}\n" + game_test::shellScript();
    script.replace(script.find("Window OptionsMenu"), 18, "Window OtherMenu");
    dir.write("gui/index.agui", script);
    start("", L"Ann");
    EXPECT_EQ(stepToMenu().back(), CGame::STATE_MAIN_MENU);
    EXPECT_TRUE(log->contains("CGame: music \"menu_theme\" is not loaded; nothing plays")) << log->raw();
    EXPECT_TRUE(log->contains("window \"OptionsMenu\" is missing from the GUI script 'gui:index.agui'"));
    click(menuWidget("Options"));
    EXPECT_EQ(step(), CGame::STATE_MAIN_MENU);
    EXPECT_EQ(step(), CGame::STATE_MAIN_MENU);
}

}  // namespace
