// The back mover: a close-up whose back item, clicked, shows another item
// and sends the player back where they came from; the rest of its clicks are
// the ordinary room's. Then what every puzzle room owes the rooms manager,
// the investigation and the saved game, checked on it: made by its exact
// name, named alike by both, steps outside their states ignored, the Solve
// flag and the record.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/investigation/CPuzzleRoomKinds.h"
#include "game/puzzles/backmover/cBackMooverPuzzle.h"
#include "game/rooms/CRoomsManager.h"
#include "game/rooms/RoomPlayFixture.h"
#include "game/save/SaveReader.h"
#include "game/save/SaveWriter.h"
#include "game/scene/CSpyItem.h"
#include "game/scene/ItemFixture.h"
#include "platform/MacInput.h"

namespace {

using rooms_test::Square;

// The close-up's things: the pendulum (the back item), the drawer it opens
// (hidden until then) and a vase that is only looked at.
const std::vector<Square> kThings = {{"pendulum", 10, 10}, {"drawer", 40, 10}, {"vase", 70, 10}};
const std::string kItems =
    "[Pendulum]\nObject = pendulum\n[Drawer]\nObject = drawer\nVisible = 0\n[Vase]\nObject = vase\n";
const std::string kOptions = "[Options]\nBackItem = Pendulum\nShowItem = Drawer\n";

class BackMoover : public rooms_test::RoomPlayTestOf<cBackMooverPuzzle> {
protected:
    // Built with that items.ini and those further sections of room.ini,
    // entered with Alice allowed to use the pendulum by a click (its line
    // "pendulum_click") and to look at the vase.
    void play(const std::string& items = kItems, const std::string& sections = kOptions) {
        alice.lines["Pendulum"].useOnClick = true;
        alice.lines["Pendulum"].clickUse = "pendulum_click";
        alice.lines["Vase"].about = "vase_about";
        build(kThings, items, sections);
        enter();
    }
    bool drawerShown() { return item("Drawer").IsVisible(); }
};

TEST_F(BackMoover, AClickOnTheBackItemShowsTheDrawerAndLeadsBackAfterTheOrdinaryClick) {
    play();
    ASSERT_EQ(hall->GetBackItem(), &item("Pendulum"));
    ASSERT_EQ(hall->GetShowItem(), &item("Drawer"));
    ASSERT_FALSE(drawerShown());
    click(item("Pendulum"));
    EXPECT_EQ(hall->GetState(), CRoomBase::kDoor);
    EXPECT_TRUE(drawerShown());
    // The ordinary road ran first: the personage's click line, no bad-click
    // sound.
    EXPECT_EQ(alice.count("click:Pendulum"), 1u);
    EXPECT_EQ(gui.messages, std::vector<std::string>{"Hall:pendulum_click"});
    EXPECT_TRUE(playing().empty());
    EXPECT_EQ(hall->GetNameJumpedRoom(), "_BACK");
    EXPECT_EQ(hall->GetState(), CRoomBase::kReset) << "asked where to, the room leaves";
}

TEST_F(BackMoover, HoldingTheButtonOverTheBackItemLeadsBackOnlyInTheFrameItWentDown) {
    play();
    // Pressed over the vase, then dragged over the pendulum while held.
    moveTo(midX(item("Vase")), midY(item("Vase")));
    MacSetMouseButtons(1);
    frame();
    moveTo(midX(item("Pendulum")), midY(item("Pendulum")));
    for (int i = 0; i < 5; ++i) EXPECT_EQ(frame(), CRoomBase::kPlaying) << "held, frame " << i;
    EXPECT_FALSE(drawerShown());
    MacSetMouseButtons(0);
    frame();
    MacSetMouseButtons(1);
    EXPECT_EQ(frame(), CRoomBase::kDoor) << "the frame the button went down";
    MacSetMouseButtons(0);
}

TEST_F(BackMoover, OtherClicksAreTheOrdinaryRoomsAndStayInTheRoom) {
    play();
    click(item("Vase"));
    EXPECT_EQ(alice.count("about:Vase"), 1u);
    EXPECT_EQ(gui.messages, std::vector<std::string>{"Hall:vase_about"});
    EXPECT_EQ(playing(), std::vector<std::string>{"object_click_bad"});
    silence();
    click(110, 90);  // nothing there
    EXPECT_EQ(playing(), std::vector<std::string>{"object_click_bad"});
    EXPECT_EQ(hall->GetState(), CRoomBase::kPlaying);
    EXPECT_FALSE(drawerShown());
}

struct WithoutBackItem {
    const char* what;
    const char* sections;
    const char* logged;  // null: nothing
};

class BackMooverWithoutBackItem : public BackMoover, public testing::WithParamInterface<WithoutBackItem> {};

TEST_P(BackMooverWithoutBackItem, NothingLeadsBackAndTheOrdinaryClickStillWorks) {
    play(kItems, GetParam().sections);
    if (GetParam().logged != nullptr) {
        EXPECT_EQ(log.count(GetParam().logged), 1u) << log.raw();
    }
    EXPECT_EQ(hall->GetBackItem(), nullptr);
    click(item("Pendulum"));
    EXPECT_EQ(alice.count("click:Pendulum"), 1u);
    EXPECT_EQ(hall->GetState(), CRoomBase::kPlaying);
    EXPECT_FALSE(drawerShown());
}

INSTANTIATE_TEST_SUITE_P(Cases, BackMooverWithoutBackItem,
                         testing::Values(WithoutBackItem{"no Options section", "", nullptr},
                                         WithoutBackItem{"no BackItem key", "[Options]\nShowItem = Drawer\n", nullptr},
                                         WithoutBackItem{"a back item the room does not hold",
                                                         "[Options]\nBackItem = Lever\nShowItem = Drawer\n",
                                                         "CSpyItemManager::GetItem(). Cannot find item: Lever"}));

TEST_F(BackMoover, BackInTheRoomTheDrawerStaysOpenAndTheBackItemLeadsBackAgain) {
    play();
    click(item("Pendulum"));
    ASSERT_EQ(hall->GetNameJumpedRoom(), "_BACK");
    hall->Entry("Case", nullptr);
    frame(0);
    EXPECT_TRUE(drawerShown());
    click(item("Pendulum"));
    EXPECT_EQ(hall->GetState(), CRoomBase::kDoor);
    EXPECT_EQ(hall->GetNameJumpedRoom(), "_BACK");
    EXPECT_TRUE(drawerShown());
}

TEST_F(BackMoover, SolveRunsTheOrdinaryPassesAndNeverPressesTheBackItem) {
    play();
    ASSERT_TRUE(hall->IsEnableSolveBtn());
    hall->SolvePuzzle();
    EXPECT_EQ(alice.count("click:Pendulum"), 1u) << "the passes used the pendulum as the personage may";
    EXPECT_EQ(hall->GetState(), CRoomBase::kPlaying);
    EXPECT_FALSE(drawerShown());
    EXPECT_EQ(frame(), CRoomBase::kPlaying);
}

// The ordinary click may take the room out of play before the back click
// is looked at: the back item picked as a quest item, or a door. The room
// then goes where that click sent it, and the drawer stays shut.
struct LeftPlay {
    const char* what;
    const char* pendulum;  // its items.ini section
    CRoomBase::STATE state;
    const char* target;  // of a door
};

class BackMooverLeftPlay : public BackMoover, public testing::WithParamInterface<LeftPlay> {};

TEST_P(BackMooverLeftPlay, TheBackClickDoesNothing) {
    play(std::string(GetParam().pendulum) + "[Drawer]\nObject = drawer\nVisible = 0\n[Vase]\nObject = vase\n");
    if (GetParam().state == CRoomBase::kPickFlight) {
        // Picked with only its about line, the pick waits for its flight.
        alice.lines["Pendulum"] = {};
        alice.lines["Pendulum"].pick = true;
        alice.lines["Pendulum"].about = "pendulum_about";
    }
    moveTo(midX(item("Pendulum")), midY(item("Pendulum")));
    MacSetMouseButtons(1);
    EXPECT_EQ(frame(), GetParam().state);
    MacSetMouseButtons(0);
    EXPECT_FALSE(drawerShown());
    if (GetParam().state == CRoomBase::kDoor) {
        EXPECT_EQ(hall->GetNameJumpedRoom(), GetParam().target);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BackMooverLeftPlay,
    testing::Values(LeftPlay{"picked as a quest item", "[Pendulum]\nObject = pendulum\nIsQuestItem = 1\n",
                             CRoomBase::kPickFlight, ""},
                    LeftPlay{"a door", "[Pendulum]\nClass = Door\nObject = pendulum\nUseRoom = Cellar\n",
                             CRoomBase::kDoor, "Cellar"}));

// ---- the frame of every puzzle room, on the back mover

class BackMooverFrame : public rooms_test::RoomsTest {
protected:
    void SetUp() override {
        RoomsTest::SetUp();
        CPuzzleRoomKinds::EnterIntoRoomFactory();
    }
    void writeClock(const std::string& className = "BackMooverPuzzle") {
        writeRoom("zoom_Clock", "[Room]\nClass = " + className + "\n" + kOptions, 64, 48,
                  scene_test::rect("pendulum") + scene_test::rect("drawer", 20, 0),
                  "[Pendulum]\nObject = pendulum\n[Drawer]\nObject = drawer\nVisible = 0\n");
    }
};

TEST_F(BackMooverFrame, TheRoomsManagerMakesItByItsClassAndNamesItsRecordAfterIt) {
    writeClock();
    load("zoom_Clock\n");
    CRoomBase& clock = room("zoom_Clock");
    ASSERT_NE(dynamic_cast<cBackMooverPuzzle*>(&clock), nullptr);
    EXPECT_EQ(clock.GetClassName(), "BackMooverPuzzle");
    EXPECT_EQ(clock.GetEntityName(), "BackMooverPuzzle : zoom_Clock");
    EXPECT_EQ(clock.GetState(), CRoomBase::kBuilt);
    // (The global sounds are not loaded here.)
    EXPECT_EQ(log.count("Warning, class"), 0u) << "the two names agree: " << log.raw();
    EXPECT_EQ(log.count("Not find class"), 0u) << log.raw();
}

TEST_F(BackMooverFrame, StepsOutsideTheirStatesChangeNothing) {
    writeClock();
    dir.write("inv/_rooms.list", "");
    dir.write("inv/_SharedRooms/_rooms.list", "");
    rooms = std::make_unique<CRoomsManager>();
    rooms->OneTimeInit(&personages, &gui);
    cBackMooverPuzzle clock;
    clock.OneTimeInit(rooms.get(), &personages, &gui);
    clock.CreateResLoadingLists("investigations:zoom_Clock/", "zoom_Clock",
                                aOptionsFile("investigations:zoom_Clock/room.ini"), "language:x/");
    ASSERT_EQ(clock.GetState(), CRoomBase::kQueued);
    clock.Reset();
    clock.AfterLoadInit();  // the resources are not loaded yet
    EXPECT_EQ(clock.GetState(), CRoomBase::kQueued);
    EXPECT_EQ(clock.GetSpyItemManager().GetItemsCount(), 0u);
    EXPECT_EQ(clock.GetBackItem(), nullptr);

    runQueue();
    clock.AfterLoadInit();
    ASSERT_EQ(clock.GetState(), CRoomBase::kBuilt);
    CSpyItem* pendulum = clock.GetBackItem();
    ASSERT_NE(pendulum, nullptr);
    ASSERT_EQ(clock.GetSpyItemManager().GetItemsCount(), 2u);
    clock.AfterLoadInit();
    EXPECT_EQ(clock.GetState(), CRoomBase::kBuilt);
    EXPECT_EQ(clock.GetSpyItemManager().GetItemsCount(), 2u);
    EXPECT_EQ(clock.GetBackItem(), pendulum);
    EXPECT_EQ(clock.GetItem("Pendulum"), pendulum);
    clock.Reset();
    clock.AfterLoadInit();
    EXPECT_EQ(clock.GetState(), CRoomBase::kReset);
    EXPECT_EQ(clock.GetBackItem(), pendulum);
    clock.DeleteRes();
}

TEST_F(BackMooverFrame, SolveIsOfferedFromTheStartAndASavedFlagComesBackAsSaved) {
    EXPECT_TRUE(cBackMooverPuzzle().IsEnableSolveBtn());
    writeClock();
    load("zoom_Clock\n");
    CRoomBase& clock = room("zoom_Clock");
    clock.Reset();
    clock.GetSpecialRoomPropertys().m_solveButtonEnabled = false;
    SaveWriter out;
    clock.SaveSelf(nullptr, out);
    // The record is the base room's alone.
    SaveReader whole(out.data(), out.size());
    CRoomBase::Record record;
    ASSERT_TRUE(CRoomBase::ReadRecord(whole, "zoom_Clock", record));
    EXPECT_TRUE(whole.atEnd());
    EXPECT_FALSE(record.properties.m_solveButtonEnabled);

    clock.GetSpecialRoomPropertys().m_solveButtonEnabled = true;
    SaveReader in(out.data(), out.size());
    clock.LoadSelf(nullptr, in);
    ASSERT_FALSE(in.failed()) << in.error();
    EXPECT_TRUE(in.atEnd());
    EXPECT_FALSE(clock.IsEnableSolveBtn());
}

}  // namespace
