// The investigation's play states as play runs them: doors and close-ups
// between the rooms, the close-up stack and the side panel's Back, Map,
// Clues, Evidences, Menu and Solve, a pick in the clues room, the inventory
// press, doors or close-ups naming rooms the investigation lacks, and the
// evidence box's pieces named and shown again, and a card shown again from
// the clue board with its line.
// Driven by clicks through the input server, the play controller's step and
// drawing each frame.

#include "game/investigation/CInvestigation.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/events/CSpyEventsManager.h"
#include "game/hud/CDialogMessage.h"
#include "game/hud/CPlayGameGui.h"
#include "game/investigation/CPersonage.h"
#include "game/investigation/CPersonagesManager.h"
#include "game/investigation/InvestigationRoomsFixture.h"
#include "game/profiles/Profile.h"
#include "game/rooms/CInventory.h"
#include "game/save/SaveReader.h"
#include "game/save/SaveWriter.h"
#include "platform/MacInput.h"
#include "vorn/audio/AudioTestSupport.h"
#include "vorn/audio/aSound.h"
#include "vorn/audio/aSoundManager.h"
#include "vorn/gui/Widget.h"

namespace {

using play_test::RoomItem;
using play_test::TestRoom;
using Names = std::vector<std::string>;

// The map leads to the office, the hall and a room the investigation
// lacks; the office has a close-up of the desk, whose drawer is a close-up
// of its own, and a close-up of a room the investigation lacks; the hall
// leads back to the office. The glow is hidden: lighting it makes the
// events ready.
const std::vector<TestRoom> kRooms = {
    {"_GlobalMap",
     400,
     300,
     {{"ToOffice", "Door", "Office", 20, 20}, {"ToHall", "Door", "Hall", 60, 20}, {"ToGone", "Door", "Gone", 100, 20}}},
    {"Office",
     400,
     300,
     {{"DeskZoom", "ZoomRoom", "zoom_Desk", 20, 20},
      {"ToHall", "Door", "Hall", 60, 20},
      {"SafeZoom", "ZoomRoom", "zoom_Safe", 100, 20},
      {"Cup", "", "", 140, 20, "IsQuestItem = 1\n"},
      {"Vase", "", "", 180, 20},
      {"Glow", "", "", 220, 20, "Visible = 0\n"}},
     "[Cup]\nUseTo = Office:Vase\n"},
    {"zoom_Desk", 300, 200, {{"DrawerZoom", "ZoomRoom", "zoom_Drawer", 20, 20}}},
    {"zoom_Drawer", 200, 150, {}},
    {"Hall", 400, 300, {{"ToOffice", "Door", "Office", 20, 20}}},
    {"Evidence_box", 300, 200, {}},
    // A card whose line is not the card's: in the clues room it is a card
    // all the same.
    {"_InvestigationCards", 300, 200, {{"Card", "", "", 20, 20, "IsQuestItem = 1\n"}}, "[Card]\nUseTo = NONE\n"},
};

const char* const kReadyMessage = "[ShowMessage]\nVisibilityItems = Office:Glow\nTextId = lit\n";

class InvestigationStates : public play_test::InvestigationRoomsFixture {
protected:
    void SetUp() override {
        InvestigationRoomsFixture::SetUp();
        writeRooms(kRooms, "StartRoom = Office\n");
        dir.write("inv/Case/_events.ini", kReadyMessage);
        dir.write("Investigations/Case/investigation.txt", "lit \"The lamp is lit\"\n");
        startPlay();
        ASSERT_EQ(currentRoomName(), "Office");
    }
    void clickOn(const std::string& name) {
        SCOPED_TRACE("click on " + name + " in " + currentRoomName());
        clickItem(item(name));
    }
    void expectAt(const std::string& room, CInvestigation::STATE state, const Names& stack) {
        EXPECT_EQ(currentRoomName(), room);
        EXPECT_EQ(investigation().GetState(), state);
        EXPECT_EQ(stackNames(), stack);
        EXPECT_EQ(buttonEnabled("Back"), !stack.empty());
    }
    bool eventFired() { return investigation().GetEventsManager().GetEventAt(0)->IsPast(); }
    // A click on a panel button whose release frame first lights the glow:
    // the events are ready in the frame the button is read.
    void pressWithEventsReady(const char* button) {
        mouseOver(widget("RorAzirInterface", button));
        step();
        MacSetMouseButtons(1);
        step();
        MacSetMouseButtons(0);
        item("Glow").SetVisible(true);
        step();
    }
    CInventory& inventory() { return play->GetPersonagesManager().GetCurrent()->GetInventory(); }
    // A press of the left button at a screen point, released in the next
    // frame.
    void pressAt(int x, int y) {
        MacSetWindowMouse(x, y);
        step();
        MacSetMouseButtons(1);
        step();
        MacSetMouseButtons(0);
        step();
    }
};

TEST_F(InvestigationStates, ACloseUpOfACloseUpIsLeftByBackOneAtATime) {
    EXPECT_TRUE(buttonEnabled("Map"));
    clickOn("DeskZoom");
    expectAt("zoom_Desk", CInvestigation::STATE_ROOM_PLAY, {"Office"});
    EXPECT_FALSE(buttonEnabled("Map"));
    clickOn("DrawerZoom");
    expectAt("zoom_Drawer", CInvestigation::STATE_ROOM_PLAY, {"Office", "zoom_Desk"});
    EXPECT_FALSE(buttonEnabled("Map"));

    pressButton("Back");
    expectAt("zoom_Desk", CInvestigation::STATE_ROOM_PLAY, {"Office"});
    EXPECT_FALSE(buttonEnabled("Map"));
    pressButton("Back");
    expectAt("Office", CInvestigation::STATE_ROOM_PLAY, {});
    // Out of the close-ups the map is there again.
    EXPECT_TRUE(buttonEnabled("Map"));
    EXPECT_EQ(room().GetState(), CRoomBase::kPlaying);
}

TEST_F(InvestigationStates, ADoorFromTheMapNamesTheLocationAndOneBetweenRoomsDoesNot) {
    pressButton("Map");
    expectAt("_GlobalMap", CInvestigation::STATE_GLOBAL_MAP, {});
    EXPECT_FALSE(buttonEnabled("Map"));
    EXPECT_EQ(investigation().GetLocationName(), "");

    clickOn("ToHall");
    expectAt("Hall", CInvestigation::STATE_ROOM_PLAY, {});
    EXPECT_EQ(investigation().GetLocationName(), "Hall");
    EXPECT_TRUE(buttonEnabled("Map"));

    clickOn("ToOffice");
    expectAt("Office", CInvestigation::STATE_ROOM_PLAY, {});
    EXPECT_EQ(investigation().GetLocationName(), "Hall");

    pressButton("Map");
    clickOn("ToOffice");
    EXPECT_EQ(investigation().GetLocationName(), "Office");
}

TEST_F(InvestigationStates, BackFromTheCluesRoomPassesTheEvidenceBox) {
    // From a room: the box, the clues, and Back returns to the room.
    pressButton("Evidences");
    expectAt("Evidence_box", CInvestigation::STATE_EVIDENCE_BOX, {"Office"});
    EXPECT_FALSE(buttonEnabled("Evidences"));
    EXPECT_TRUE(buttonEnabled("Clues"));
    pressButton("Clues");
    expectAt("_InvestigationCards", CInvestigation::STATE_CLUES_ROOM, {"Office"});
    EXPECT_TRUE(buttonEnabled("Evidences"));
    pressButton("Back");
    expectAt("Office", CInvestigation::STATE_ROOM_PLAY, {});

    // From the map: the clues, and Back returns to the map.
    pressButton("Map");
    pressButton("Clues");
    expectAt("_InvestigationCards", CInvestigation::STATE_CLUES_ROOM, {"_GlobalMap"});
    pressButton("Back");
    expectAt("_GlobalMap", CInvestigation::STATE_GLOBAL_MAP, {});
    EXPECT_FALSE(buttonEnabled("Map"));
}

TEST_F(InvestigationStates, AJumpToARoomTheInvestigationLacksLeavesPlayWhereItWas) {
    const struct {
        const char* from;
        const char* via;
        const char* logged;
        CInvestigation::STATE state;
        bool map;
    } cases[] = {
        {"Office", "SafeZoom",
         "CInvestigation: close-up 'zoom_Safe' of room 'Office' names no room of the investigation.",
         CInvestigation::STATE_ROOM_PLAY, true},
        {"_GlobalMap", "ToGone",
         "CInvestigation: door to 'Gone' of room '_GlobalMap' names no room of the investigation.",
         CInvestigation::STATE_GLOBAL_MAP, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.via);
        if (currentRoomName() != c.from) pressButton("Map");
        ASSERT_EQ(currentRoomName(), c.from);
        clickOn(c.via);
        expectAt(c.from, c.state, {});
        EXPECT_EQ(buttonEnabled("Map"), c.map);
        EXPECT_EQ(room().GetState(), CRoomBase::kPlaying);
        EXPECT_EQ(countInLog(c.logged), 1u) << log->raw();
        for (int i = 0; i < 3; ++i) step();
        EXPECT_EQ(countInLog(c.logged), 1u);
    }
    EXPECT_EQ(countInLog("Cannot find room"), 0u) << log->raw();
}

TEST_F(InvestigationStates, APickInTheCluesRoomAsksForItsCardWhateverTheLine) {
    pressButton("Clues");
    CSpyItem& card = item("Card");
    clickOn("Card");
    for (int i = 0; i < 100 && !card.IsPlaceInInventory(); ++i) step(0.1f);
    // No cards room of the cards room's class here: the card has no
    // picture, which is logged once, and the item is put away.
    const char* noCard = "CInvestigation:ShowInvCard(). Not find investigation card 'Card'.";
    EXPECT_EQ(countInLog(noCard), 1u) << log->raw();
    for (int i = 0; i < 3; ++i) step();
    EXPECT_EQ(countInLog(noCard), 1u);
    EXPECT_EQ(investigation().GetState(), CInvestigation::STATE_CLUES_ROOM);
    EXPECT_EQ(room().GetState(), CRoomBase::kPlaying);
    EXPECT_TRUE(card.IsPlaceInInventory());
}

TEST_F(InvestigationStates, MenuEndsTheFrameBeforeTheEvents) {
    pressWithEventsReady("Menu");
    EXPECT_EQ(investigation().GetState(), CInvestigation::STATE_IN_GAME_MENU);
    EXPECT_EQ(investigation().GetPreviousState(), CInvestigation::STATE_ROOM_PLAY);
    EXPECT_FALSE(eventFired());
    // Resumed, the events fire in the next play frame.
    stepUntilShown(widget("InGameMenu", "resume"));
    click(widget("InGameMenu", "resume"));
    EXPECT_EQ(investigation().GetState(), CInvestigation::STATE_ROOM_PLAY);
    EXPECT_FALSE(eventFired());
    step();
    EXPECT_TRUE(eventFired());
}

TEST_F(InvestigationStates, SolveOpensTheConfirmationAndTheEventsWaitForItsAnswer) {
    // No room of these offers solving: the room is made to offer it, and
    // the panel follows it in play.
    room().GetSpecialRoomPropertys().m_solveButtonEnabled = true;
    pressWithEventsReady("Solve");
    EXPECT_EQ(investigation().GetState(), CInvestigation::STATE_SOLVE_CONFIRM);
    EXPECT_EQ(investigation().GetPreviousState(), CInvestigation::STATE_ROOM_PLAY);
    EXPECT_FALSE(eventFired());
    EXPECT_FALSE(gui().GetPanel().IsEnabled());
    stepUntilShown(widget("SolveConfirm", "No"));
    click(widget("SolveConfirm", "No"));
    EXPECT_EQ(investigation().GetState(), CInvestigation::STATE_ROOM_PLAY);
    EXPECT_TRUE(gui().GetPanel().IsEnabled());
    EXPECT_FALSE(server->GetRoot()->GetChild("SolveConfirm", false)->IsShown(true));
    // Answered, the event fires in a frame of play.
    for (int i = 0; i < 3 && !eventFired(); ++i) step();
    EXPECT_TRUE(eventFired());
}

TEST_F(InvestigationStates, OnlyAQuestItemOnTheCursorGoesBackOnAPressOverTheStrip) {
    CSpyItem& cup = item("Cup");
    clickOn("Cup");
    for (int i = 0; i < 100 && !cup.IsPlaceInInventory(); ++i) step(0.1f);
    ASSERT_TRUE(inventory().IsItemExist("Cup"));
    for (int i = 0; i < 20; ++i) step(0.1f);
    const aRect strip = inventory().GetArea();
    const int y = strip.y + strip.h / 2;

    // Taken out onto the cursor, then put back.
    pressAt(static_cast<int>(cup.GetCoord().x) + 5, y);
    EXPECT_EQ(room().GetItemOnCursor(), &cup);
    EXPECT_FALSE(inventory().IsItemExist("Cup"));
    pressAt(strip.x + 5, y);
    EXPECT_EQ(room().GetItemOnCursor(), nullptr);
    EXPECT_TRUE(inventory().IsItemExist("Cup"));

    // An item that is not a quest item stays on the cursor.
    CSpyItem& vase = item("Vase");
    room().SetItemOnCursor(&vase, nullptr, nullptr);
    pressAt(strip.x + 5, y);
    EXPECT_EQ(room().GetItemOnCursor(), &vase);
    EXPECT_EQ(inventory().GetItemsCount(), 1u);
}

// The office with a glow that makes a search-finish event ready, a note
// that is picked without a click as soon as it shows (Alice's line about it
// opens the pick dialog), and Mirabel, whose first turn opens the
// personages help.
const std::vector<TestRoom> kSolveRooms = {
    {"Office",
     400,
     300,
     {{"Glow", "", "", 20, 20, "Visible = 0\n"},
      {"Note", "", "", 60, 20, "IsQuestItem = 1\nAutoPickItem = 1\nVisible = 0\n"},
      {"Box", "", "", 100, 20}},
     "[Note]\nAbout = note_about\nUseTo = Office:Box\n"},
};

// The office greets Alice on her return, and she has a word on the vase.
const char* const kOfficeLines =
    "[ROOM]\nEnterToRoom = again\n"
    "[DeskZoom]\nUseTo = ONESELF\n[ToHall]\nUseTo = ONESELF\n[SafeZoom]\nUseTo = ONESELF\n"
    "[Cup]\nUseTo = Office:Vase\n[Vase]\nAbout = vase\n";

class AwaitedLine : public play_test::InvestigationRoomsFixture {
protected:
    void SetUp() override {
        InvestigationRoomsFixture::SetUp();
        writeRooms(kRooms, "StartRoom = Office\n");
        dir.write("inv/Case/Office/Alice.ai", kOfficeLines);
        dir.write("inv/Case/Office/Bob.ai", kOfficeLines);
        dir.write("Investigations/Case/investigation.txt", "lit \"The lamp is lit\"\n");
        dir.write("Investigations/Case/Office/room.txt", "again \"The office again\"\nvase \"A plain vase\"\n");
    }
    std::string shownKey() {
        CDialogMessage& message = gui().GetMessage();
        return message.IsShow() ? message.GetTextKey() : std::string("(closed)");
    }
    bool readFired() { return investigation().GetEventsManager().GetEvent("read")->IsPast(); }
    // Frames until the message box has ended its slide in (it counts as
    // shown while it slides, also when closed meanwhile).
    void settle() {
        for (int i = 0; i < 50 && gui().GetMessage().GetAnimState() == CDialogMessage::ANIM_APPEAR; ++i) step();
    }
};

// The case's finding, shown by an event in a close-up, while the event
// after it waits for the box to be closed: Back, a room's line and the map
// leave it in the box (the return line and the remark are not shown), and
// the waiting event fires only once the player has closed it. A line that
// nothing waits to see closed is closed by Back and the map, and a room's
// line takes its place.
TEST_F(AwaitedLine, BackTheMapAndARoomsLineLeaveALineAnEventWaitsOnInTheBox) {
    const struct {
        const char* what;
        const char* after;  // the event after the finding's
        const char* backShows;
        const char* remarkShows;
        const char* mapShows;
    } cases[] = {
        {"awaited", "[EventBase]\nEventName = read\nAfterEvents = finding\nWaitCloseMessage = 1\n", "lit", "lit",
         "lit"},
        {"only the event awaited", "[EventBase]\nEventName = read\nAfterEvents = finding\nLocation = Hall\n", "again",
         "vase", "(closed)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        dir.write(
            "inv/Case/_events.ini",
            std::string("[ShowMessage]\nEventName = finding\nVisibilityItems = Office:Glow\nTextId = lit\n") + c.after);
        play.reset();
        startPlay();
        ASSERT_FALSE(HasFatalFailure());
        clickItem(item("DeskZoom"));
        ASSERT_EQ(currentRoomName(), "zoom_Desk");
        investigation().GetRoomItems()->GetItemFromRoom("Office", "Glow")->SetVisible(true);
        step();
        settle();
        ASSERT_EQ(shownKey(), "lit");

        pressButton("Back");
        settle();
        ASSERT_EQ(currentRoomName(), "Office");
        EXPECT_EQ(shownKey(), c.backShows);
        EXPECT_FALSE(readFired());
        clickItem(item("Vase"));
        settle();
        EXPECT_EQ(shownKey(), c.remarkShows);
        EXPECT_FALSE(readFired());
        pressButton("Map");
        settle();
        ASSERT_EQ(currentRoomName(), "_GlobalMap");
        EXPECT_EQ(shownKey(), c.mapShows);
        EXPECT_FALSE(readFired());
        if (shownKey() != "lit") continue;

        // Read at last: the event that waited fires.
        click(widget("Message", "Close"));
        step();
        EXPECT_EQ(shownKey(), "(closed)");
        EXPECT_TRUE(readFired());
    }
}

// The finding's line, while the event after it waits for the box to be
// closed, has no countdown: forty seconds on it is still there and the
// waiting event has not fired, until the player closes it. So also when a
// saved game brings it back with the countdown it was saved with, or
// fading out by it. A line nothing waits on closes by its time.
TEST_F(AwaitedLine, NoCountdownClosesALineAnEventWaitsOn) {
    enum How { SHOWN, LOADED_TIMED, LOADED_FADING };
    const char* const kWaits = "[EventBase]\nEventName = read\nAfterEvents = finding\nWaitCloseMessage = 1\n";
    const struct {
        const char* what;
        const char* after;  // the event after the finding's
        How how;
        bool stays;
    } cases[] = {
        {"awaited", kWaits, SHOWN, true},
        {"awaited, loaded timed", kWaits, LOADED_TIMED, true},
        {"awaited, loaded fading out", kWaits, LOADED_FADING, true},
        {"only the event awaited", "[EventBase]\nEventName = read\nAfterEvents = finding\nLocation = Hall\n", SHOWN,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        dir.write(
            "inv/Case/_events.ini",
            std::string("[ShowMessage]\nEventName = finding\nVisibilityItems = Office:Glow\nTextId = lit\n") + c.after);
        play.reset();
        startPlay();
        ASSERT_FALSE(HasFatalFailure());
        investigation().GetRoomItems()->GetItemFromRoom("Office", "Glow")->SetVisible(true);
        step();
        settle();
        ASSERT_EQ(shownKey(), "lit");

        CDialogMessage& message = gui().GetMessage();
        if (c.how != SHOWN) {
            // The box's record as a build that timed the line saved it.
            message.SetTextFromLocaleServerAndShowWithTimer("lit", "Case", CDialogMessage::kTimedSeconds);
            if (c.how == LOADED_FADING) message.FadeClose();
            SaveWriter out;
            message.SaveSelf(nullptr, out);
            message.Reset();
            SaveReader in(out.data(), out.size());
            message.LoadSelf(nullptr, in);
            ASSERT_TRUE(in.atEnd());
            ASSERT_EQ(shownKey(), "lit");
        }
        for (int i = 0; i < 400; ++i) step(0.1f);  // forty seconds
        if (!c.stays) {
            EXPECT_EQ(shownKey(), "(closed)");
            continue;
        }
        EXPECT_EQ(shownKey(), "lit");
        EXPECT_EQ(message.GetAnimState(), CDialogMessage::ANIM_STILL);
        EXPECT_EQ(message.GetProgress(), 1.0f);
        EXPECT_FALSE(readFired());

        click(widget("Message", "Close"));
        step();
        EXPECT_EQ(shownKey(), "(closed)");
        EXPECT_TRUE(readFired());
    }
}

class SolveFrame : public play_test::InvestigationRoomsFixture {
protected:
    void SetUp() override {
        InvestigationRoomsFixture::SetUp();
        writeRooms(kSolveRooms, "StartRoom = Office\n",
                   "PersonagesList = Alice, Mirabel\nStartPersonages = Alice, Mirabel\n");
        dir.write("inv/Case/_events.ini", "[SearchFinish]\nVisibilityItems = Office:Glow\nIsGoToMap = 0\n");
        dir.write("Investigations/Case/Office/room.txt", "note_about \"A folded note\"\n");
        Profile::Current.showTips = 1;
    }
};

// What would open a dialog of its own in the frame that opens the Solve
// confirmation waits until the confirmation is answered: otherwise that
// dialog would return to the confirmation, and the confirmation to itself,
// for good. Answered, play shows what waited, and once that is closed too
// it plays in the room as before Solve, and Menu answers.
TEST_F(SolveFrame, WhatIsReadyInTheSolveFrameWaitsForTheAnswer) {
    const struct {
        const char* what;
        std::function<void()> makeReady;
        CInvestigation::STATE opens;  // once the confirmation is answered
        const char* window;           // that state's dialog, closed by
        const char* button;
    } cases[] = {
        {"a dialog event", [this] { item("Glow").SetVisible(true); }, CInvestigation::STATE_SEARCH_FINISH,
         "SearchFinish", "Ok"},
        {"a pick report", [this] { item("Note").SetVisible(true); }, CInvestigation::STATE_PICK_ITEM, "PickItem",
         "Continue"},
        {"a tip", [this] { play->GetPersonagesManager().SetCurrent("Mirabel"); },
         CInvestigation::STATE_PERSONAGES_HELP, "PersonagesHelp", "Continue"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        play.reset();
        startPlay();
        ASSERT_FALSE(HasFatalFailure());
        // No room of these offers solving: the room is made to offer it.
        room().GetSpecialRoomPropertys().m_solveButtonEnabled = true;
        mouseOver(widget("RorAzirInterface", "Solve"));
        step();
        MacSetMouseButtons(1);
        step();
        MacSetMouseButtons(0);
        c.makeReady();
        step();
        EXPECT_EQ(investigation().GetState(), CInvestigation::STATE_SOLVE_CONFIRM);
        EXPECT_EQ(investigation().GetPreviousState(), CInvestigation::STATE_ROOM_PLAY);

        stepUntilShown(widget("SolveConfirm", "No"));
        click(widget("SolveConfirm", "No"));
        for (int i = 0; i < 5 && investigation().GetState() == CInvestigation::STATE_ROOM_PLAY; ++i) step();
        EXPECT_EQ(investigation().GetState(), c.opens);
        EXPECT_EQ(investigation().GetPreviousState(), CInvestigation::STATE_ROOM_PLAY);
        stepUntilShown(widget(c.window, c.button));
        click(widget(c.window, c.button));
        for (int i = 0; i < 3; ++i) step();
        EXPECT_EQ(investigation().GetState(), CInvestigation::STATE_ROOM_PLAY);
        EXPECT_TRUE(gui().GetPanel().IsEnabled());
        EXPECT_FALSE(server->GetRoot()->GetChild("SolveConfirm", false)->IsShown(true));

        pressButton("Menu");
        EXPECT_EQ(investigation().GetState(), CInvestigation::STATE_IN_GAME_MENU);
        EXPECT_EQ(investigation().GetPreviousState(), CInvestigation::STATE_ROOM_PLAY);
    }
}

// The close-up sounds, loaded before play as the shared sounds are: a
// second long, so that each still plays when it is looked at.
class InvestigationCloseUpSounds : public play_test::InvestigationRoomsFixture {
protected:
    void SetUp() override {
        InvestigationRoomsFixture::SetUp();
        for (const char* name : {"closeup_zoomin", "closeup_zoomout"})
            vorn_test::writeWav(dir / (std::string(name) + ".wav"), 22050, 1, vorn_test::constantFrames(1000, 22050));
        dir.write("sounds.list", "closeup_zoomin.wav 1\ncloseup_zoomout.wav 1\n");
        res->GetSoundManager()->Load(dir / "sounds.list", "");
        writeRooms(kRooms, "StartRoom = Office\n");
        startPlay();
    }
    aSound* sound(const char* name) { return res->GetSoundManager()->GetSound(name, ""); }
};

TEST_F(InvestigationCloseUpSounds, ACloseUpZoomsInAndBackZoomsOut) {
    ASSERT_NE(sound("closeup_zoomin"), nullptr);
    ASSERT_NE(sound("closeup_zoomout"), nullptr);
    EXPECT_FALSE(sound("closeup_zoomin")->isPlaying());
    clickItem(item("DeskZoom"));
    ASSERT_EQ(currentRoomName(), "zoom_Desk");
    EXPECT_TRUE(sound("closeup_zoomin")->isPlaying());
    EXPECT_FALSE(sound("closeup_zoomout")->isPlaying());
    pressButton("Back");
    ASSERT_EQ(currentRoomName(), "Office");
    EXPECT_TRUE(sound("closeup_zoomout")->isPlaying());
}


// The evidence box of its own class: the letter picked in the office lies
// in its bed. Resting on it names it in the balloon; a click shows it again
// in the evidence dialog (the test's dialog has no line to show; the demo's
// run reads Alice's), over the box, which the dialog's Continue returns to
// with the letter still kept there.
const std::vector<TestRoom> kBoxRooms = {
    {"Office",
     400,
     300,
     {{"Letter", "", "", 140, 20, "IsQuestItem = 1\n"}},
     "[Letter]\nAbout = letter_about\nClickUse = EVIDENCE\nUseTo = NONE\n"},
    {"Evidence_box",
     300,
     200,
     {{"Letter", "", "", 60, 40, "Visible = 0\n"}, {"Knife", "", "", 120, 40, "Visible = 0\n"}}},
};

class InvestigationExhibits : public play_test::InvestigationRoomsFixture {
protected:
    void SetUp() override {
        InvestigationRoomsFixture::SetUp();
        writeRooms(kBoxRooms, "StartRoom = Office\n", "PersonagesList = Alice\nStartPersonages = Alice\n");
        dir.write("inv/Case/Evidence_box/room.ini", "[Room]\nClass = EvidenceBox\n");
        dir.write("Investigations/Case/Office/room.txt", "letter_about \"A sealed letter\"\n");
        dir.write("Investigations/Case/Evidence_box/items.txt", "Letter \"The sealed letter\"\n");
        startPlay();
    }
    void stepWhile(CInvestigation::STATE state) {
        for (int i = 0; i < 100 && investigation().GetState() == state; ++i) step(0.1f);
    }
};

TEST_F(InvestigationExhibits, AKeptPieceNamesItselfAndAClickShowsItAgainWithItsLine) {
    clickItem(item("Letter"));
    stepWhile(CInvestigation::STATE_ROOM_PLAY);
    ASSERT_EQ(investigation().GetState(), CInvestigation::STATE_PICK_EVIDENCE);
    stepUntilShown(widget("PickEvidence", "Continue"));
    click(widget("PickEvidence", "Continue"));
    ASSERT_EQ(investigation().GetState(), CInvestigation::STATE_ROOM_PLAY);
    pressButton("Evidences");
    ASSERT_EQ(currentRoomName(), "Evidence_box");
    CSpyItem& kept = item("Letter");
    ASSERT_TRUE(kept.IsVisible());
    const D3DXVECTOR2 bed = kept.GetCoord();

    // Resting on it: its name.
    MacSetWindowMouse(static_cast<int>(bed.x) + 10, static_cast<int>(bed.y) + 10);
    for (int i = 0; i < 20 && !gui().GetHint().IsShow(); ++i) step(0.1f);
    EXPECT_TRUE(gui().GetHint().IsShow()) << "no name over the piece";
    EXPECT_EQ(gui().GetHint().GetText(), L"The sealed letter");

    // A click: the evidence dialog again, the piece in it, the box behind.
    clickItem(kept);
    ASSERT_EQ(investigation().GetState(), CInvestigation::STATE_PICK_EVIDENCE) << "the piece opens nothing";
    EXPECT_EQ(investigation().GetPreviousState(), CInvestigation::STATE_EVIDENCE_BOX);
    EXPECT_EQ(investigation().GetShownExhibit(), &kept);
    EXPECT_FALSE(gui().GetHint().IsShow());
    stepUntilShown(widget("PickEvidence", "Continue"));
    const aRect area = gui().GetPickEvidence().GetEvidenceRect();
    EXPECT_EQ(drawnAt(area.x + static_cast<int>(area.w) / 2, area.y + static_cast<int>(area.h) / 2), 0xFFFFFFu)
        << "the piece is not drawn in the dialog";
    EXPECT_EQ(kept.GetCoord().x, bed.x) << "the piece left its bed";
    EXPECT_EQ(kept.GetCoord().y, bed.y);
    // The office's letter, picked before, stays put away (not drawn as a
    // pick of this dialog).
    CSpyItem* taken = play->GetRoomsManager().GetItemFromRoom("Office", "Letter");
    ASSERT_NE(taken, nullptr);
    EXPECT_FALSE(taken->IsVisible());

    click(widget("PickEvidence", "Continue"));
    EXPECT_EQ(investigation().GetState(), CInvestigation::STATE_EVIDENCE_BOX);
    EXPECT_EQ(currentRoomName(), "Evidence_box");
    EXPECT_EQ(investigation().GetShownExhibit(), nullptr);
    EXPECT_TRUE(gui().GetPanel().IsEnabled());
    EXPECT_TRUE(kept.IsVisible());
    EXPECT_FALSE(item("Knife").IsVisible());
    // The box is no pick: nothing went into the strip.
    EXPECT_EQ(play->GetPersonagesManager().GetCurrent()->GetInventory().GetItemsCount(), 0u);
}

// The clue board of its own class, its page open from the start: the
// ticket picked in the office opens its card with Alice's line and pins its
// thumbnail up; a click on the thumbnail shows the card again with the same
// line, which the board's own script does not have.
const std::vector<TestRoom> kBoardRooms = {
    {"Office",
     400,
     300,
     {{"Ticket", "", "", 140, 20, "IsQuestItem = 1\n"}},
     "[Ticket]\nAbout = ticket_about\nClickUse = INVCARD\nUseTo = NONE\n"},
    {"_InvestigationCards",
     300,
     200,
     {{"Case_OPENED", "", "", 20, 20}, {"ICO_Ticket", "", "", 120, 40, "IsQuestItem = 1\nGroup = Case\nVisible = 0\n"}}},
};

class InvestigationBoard : public play_test::InvestigationRoomsFixture {
protected:
    void SetUp() override {
        InvestigationRoomsFixture::SetUp();
        writeRooms(kBoardRooms, "StartRoom = Office\n", "PersonagesList = Alice\nStartPersonages = Alice\n");
        dir.write("inv/Case/_InvestigationCards/room.ini", "[Room]\nClass = InvCards\n");
        vorn_test::makeDirs(dir / "inv/Case/_InvestigationCards/Images/InvCards");
        vorn_test::run(dir / "inv/Case/_InvestigationCards/Images/InvCards",
                       "convert -size 48x26 xc:'#c0a060' -quality 95 Ticket.jng");
        dir.write("Investigations/Case/Office/room.txt", "ticket_about \"A rail ticket to the tower\"\n");
        startPlay();
    }
    void stepWhile(CInvestigation::STATE state) {
        for (int i = 0; i < 100 && investigation().GetState() == state; ++i) step(0.1f);
    }
    std::wstring cardLine() { return gui().GetInvCard().GetTextWidget()->GetText(); }
};

TEST_F(InvestigationBoard, ACardShownAgainFromTheBoardKeepsTheLineItWasFoundWith) {
    clickItem(item("Ticket"));
    stepWhile(CInvestigation::STATE_ROOM_PLAY);
    ASSERT_EQ(investigation().GetState(), CInvestigation::STATE_INV_CARD);
    ASSERT_NE(gui().GetInvCard().GetTextWidget(), nullptr);
    EXPECT_EQ(cardLine(), L"A rail ticket to the tower");
    stepUntilShown(widget("InvCard", "Continue"));
    click(widget("InvCard", "Continue"));
    ASSERT_EQ(investigation().GetState(), CInvestigation::STATE_ROOM_PLAY);

    pressButton("Clues");
    ASSERT_EQ(currentRoomName(), "_InvestigationCards");
    CSpyItem& thumb = item("ICO_Ticket");
    ASSERT_TRUE(thumb.IsVisible()) << "the open page does not show the card found";
    gui().GetInvCard().SetText(L"");
    clickItem(thumb);
    stepWhile(CInvestigation::STATE_CLUES_ROOM);
    ASSERT_EQ(investigation().GetState(), CInvestigation::STATE_INV_CARD);
    EXPECT_EQ(cardLine(), L"A rail ticket to the tower");
    stepUntilShown(widget("InvCard", "Continue"));
    click(widget("InvCard", "Continue"));
    EXPECT_EQ(investigation().GetState(), CInvestigation::STATE_CLUES_ROOM);
    EXPECT_TRUE(thumb.IsVisible()) << "the thumbnail left the board";
}

}  // namespace
