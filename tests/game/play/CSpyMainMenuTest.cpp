// The in-game menu of the play controller over a running investigation:
// resume, options, help and the save-and-exit confirmation, driven by clicks
// through the input server as play runs.

#include "game/play/CSpyMain.h"

#include <gtest/gtest.h>

#include <cstdio>

#include <string>

#include "game/hud/CPlayGameGui.h"
#include "game/investigation/CPersonage.h"
#include "game/investigation/CPersonagesManager.h"
#include "game/play/PlayFixture.h"
#include "game/rooms/CInventory.h"
#include "game/save/SaveLoadEntity.h"
#include "game/save/SaveLoadSystem.h"
#include "game/save/SaveReader.h"
#include "vorn/file/aFileServer.h"
#include "vorn/gfx/aImageManager.h"
#include "vorn/gui/Widget.h"

namespace {

// The room's record in a saved game, read as the save inspector reads it.
class RoomRecordProbe : public SaveLoadEntity {
public:
    RoomRecordProbe() : SaveLoadEntity("RoomBase : Room") {}
    void LoadSelf(SaveLoadSystem*, SaveReader& in) override { read = CRoomBase::ReadRecord(in, "Room", record); }
    void SaveSelf(SaveLoadSystem*, SaveWriter&) override {}

    bool read = false;
    CRoomBase::Record record;
};

class PlayMenu : public play_test::PlayFixture {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        writePenInvestigation();
        startPlay();
        // A new game is saved at its start; what the menu saves is seen
        // without it.
        startSaved = saved();
        std::remove(savedGameFile().c_str());
    }
    GUI::Widget* window(const char* name) { return server->GetRoot()->GetChild(name, false); }
    // The panel's Menu: the in-game menu over the paused investigation.
    void openMenu() {
        click(widget("RorAzirInterface", "Menu"));
        ASSERT_EQ(play->GetState(), CSpyMain::STATE_IN_GAME_MENU);
        stepUntilShown(widget("InGameMenu", "resume"));
    }
    void expectInMenu() {
        EXPECT_EQ(play->GetState(), CSpyMain::STATE_IN_GAME_MENU);
        EXPECT_EQ(investigation().GetState(), CInvestigation::STATE_IN_GAME_MENU);
        step();
        EXPECT_EQ(play->GetState(), CSpyMain::STATE_IN_GAME_MENU) << "the menu's last number is gone";
        EXPECT_TRUE(window("InGameMenu")->IsShown(true));
    }
    bool saved() const { return aFileServer::instance()->fileExists(savedGame(), false); }
    bool startSaved = false;
};

// A new game is saved as soon as it starts: a window closed before the
// first save from the menu would otherwise lose it, and the next Play would
// continue an older game.
TEST_F(PlayMenu, ANewGameIsSavedAtItsStart) { EXPECT_TRUE(startSaved); }

TEST_F(PlayMenu, ExitAsksFirstNoGoesBackAndYesSavesThePlayedRoomThenLeaves) {
    ASSERT_FALSE(saved());
    openMenu();
    EXPECT_EQ(investigation().GetState(), CInvestigation::STATE_IN_GAME_MENU);
    EXPECT_EQ(investigation().GetPreviousState(), CInvestigation::STATE_ROOM_PLAY);

    click(widget("InGameMenu", "exit"));
    EXPECT_EQ(play->GetState(), CSpyMain::STATE_CONFIRM_SAVE_EXIT);
    stepUntilShown(widget("ConfirmSaveExit", "btn_no"));
    click(widget("ConfirmSaveExit", "btn_no"));
    EXPECT_FALSE(window("ConfirmSaveExit")->IsShown(true));
    expectInMenu();
    EXPECT_FALSE(saved()) << "nothing is written until the player confirms";

    click(widget("InGameMenu", "exit"));
    EXPECT_EQ(play->GetState(), CSpyMain::STATE_CONFIRM_SAVE_EXIT);
    stepUntilShown(widget("ConfirmSaveExit", "btn_yes"));
    EXPECT_FALSE(saved());
    click(widget("ConfirmSaveExit", "btn_yes"));
    EXPECT_EQ(play->GetState(), CSpyMain::STATE_MAIN_MENU);
    ASSERT_TRUE(saved());
    // Left, and every window of play closed.
    EXPECT_EQ(investigation().GetState(), CInvestigation::STATE_LOADED);
    EXPECT_EQ(investigation().GetCurrentRoom(), nullptr);
    for (const char* name : {"RorAzirInterface", "InGameMenu", "ConfirmSaveExit"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(window(name)->IsShown(true));
    }
    // Written while the room was still played: leaving would have put it
    // in its left state (4) first.
    SaveLoadSystem saves;
    ASSERT_TRUE(saves.BeginLoad(savedGame(), SaveLoadSystem::SAVED_GAME_VERSION));
    RoomRecordProbe room;
    EXPECT_TRUE(saves.LoadEntity(&room));
    saves.Finish();
    ASSERT_TRUE(room.read);
    EXPECT_EQ(room.record.state, CRoomBase::kPlaying);
}

// Menu pressed while a picked item flies: behind the menu the room is
// paused, the flight waits; resume returns the investigation to the state
// it had, and the flight ends in the inventory.
TEST_F(PlayMenu, ResumeReturnsToThePausedRoom) {
    CSpyItem& pen = item("Pen");
    clickItem(pen);
    ASSERT_EQ(room().GetPickedISpyList().size(), 1u);
    openMenu();
    const float flown = room().GetPickedISpyList().front().time;
    for (int i = 0; i < 30; ++i) step(0.1f);
    ASSERT_EQ(room().GetPickedISpyList().size(), 1u);
    EXPECT_EQ(room().GetPickedISpyList().front().time, flown);
    EXPECT_FALSE(pen.IsPlaceInInventory());

    click(widget("InGameMenu", "resume"));
    EXPECT_EQ(play->GetState(), CSpyMain::STATE_PLAYING);
    EXPECT_EQ(investigation().GetState(), CInvestigation::STATE_ROOM_PLAY);
    EXPECT_FALSE(window("InGameMenu")->IsShown(true));
    for (int i = 0; i < 100 && !pen.IsPlaceInInventory(); ++i) step(0.1f);
    EXPECT_TRUE(play->GetPersonagesManager().GetCurrent()->GetInventory().IsItemExist("Pen"));
    EXPECT_EQ(play->GetState(), CSpyMain::STATE_PLAYING);
    EXPECT_FALSE(saved());
}

// The options over the menu end with Apply or Cancel, back at the menu.
TEST_F(PlayMenu, OptionsReturnToTheMenu) {
    openMenu();
    for (const char* button : {"btn_apply", "btn_cancel"}) {
        SCOPED_TRACE(button);
        click(widget("InGameMenu", "options"));
        EXPECT_EQ(play->GetState(), CSpyMain::STATE_OPTIONS);
        stepUntilShown(widget("OptionsMenu", button));
        EXPECT_EQ(play->GetState(), CSpyMain::STATE_OPTIONS);
        click(widget("OptionsMenu", button));
        EXPECT_FALSE(window("OptionsMenu")->IsShown(true));
        expectInMenu();
    }
    EXPECT_FALSE(saved());
}

// The help picture alone stays through a press of the left button and ends
// when it is let go.
TEST_F(PlayMenu, HelpEndsOnTheReleaseOfTheLeftButton) {
    vorn_test::makeDirs(dir / "help");
    vorn_test::run(dir / "help", "convert -size 1024x768 xc:magenta PNG32:Help_screen.png");
    dir.write("help/_images.list", "Help_screen.png 8888 8888\n");
    aImageManager* images = res->GetImageManager();
    images->AddListToTask(dir / "help/_images.list", "");
    images->LoadTask();
    images->ClearTask();
    // A point of the room, which is drawn behind the menu.
    const D3DXVECTOR2 roomAt = room().GetScrCoord();
    const int x = static_cast<int>(roomAt.x) + 200, y = static_cast<int>(roomAt.y) + 150;
    ASSERT_EQ(drawnAt(x, y), 0x336699u);

    openMenu();
    click(widget("InGameMenu", "help"));
    EXPECT_EQ(play->GetState(), CSpyMain::STATE_HELP);
    for (int i = 0; i < 3; ++i) step();
    EXPECT_EQ(play->GetState(), CSpyMain::STATE_HELP);
    EXPECT_EQ(drawnAt(x, y), 0xFF00FFu);
    MacSetMouseButtons(1);
    step();
    EXPECT_EQ(play->GetState(), CSpyMain::STATE_HELP);
    step();
    EXPECT_EQ(play->GetState(), CSpyMain::STATE_HELP) << "held";
    MacSetMouseButtons(0);
    step();
    expectInMenu();
    EXPECT_EQ(investigation().GetState(), CInvestigation::STATE_IN_GAME_MENU);
    EXPECT_EQ(drawnAt(x, y), 0x336699u);
}

}  // namespace
