// What the investigation does when a scripted event fires: the personage
// changes with or without a phone call, the identification and item
// dialogs, the comic, the finish dialogs, the win picture and the close,
// and how play goes on when each dialog or scene ends. The case has two
// personages, Alice and Bob, and two rooms: "Room", where play starts and
// where lighting the lamp's glow (hidden at the start) makes the events
// ready, and "Study", which holds items that events show. Cases that need
// the global map add a plain room "_GlobalMap"; they are skipped while the
// investigation does not take that room as its map. The finished location
// is followed onto the game's own map, with a door to "Room".

#include "game/investigation/CInvestigation.h"

#include <gtest/gtest.h>

#include <list>
#include <string>
#include <vector>

#include "game/events/CSpyEventsManager.h"
#include "game/hud/CDialogMessage.h"
#include "game/hud/CPlayGameGui.h"
#include "game/investigation/CPersonage.h"
#include "game/investigation/CPersonagesManager.h"
#include "game/play/PlayFixture.h"
#include "game/rooms/CGlobalMap.h"
#include "game/rooms/CInventory.h"
#include "game/rooms/CRoomsManager.h"
#include "platform/MacInput.h"
#include "vorn/audio/aSound.h"
#include "vorn/audio/aSoundManager.h"
#include "vorn/gui/Widget.h"

namespace {

using play_test::Picture;

const char* const kRoomObjects =
    "[safe]\nClass = image\nImage = safe\nX = 20\nY = 20\n"
    "[lamp]\nClass = image\nImage = lamp\nX = 100\nY = 20\n"
    "[glow]\nClass = image\nImage = glow\nX = 100\nY = 100\n"
    "[marks]\nClass = image\nImage = marks\nX = 200\nY = 100\n"
    "[key]\nClass = image\nImage = key\nX = 300\nY = 20\n"
    "[coin]\nClass = image\nImage = coin\nX = 340\nY = 20\n";
const char* const kRoomItems =
    "[Safe]\nObject = safe\n"
    "[Lamp]\nObject = lamp\n"
    "[Glow]\nObject = glow\nVisible = 0\n"
    "[Marks]\nObject = marks\nVisible = 0\n"
    "[Key]\nObject = key\nIsQuestItem = 1\n"
    "[Coin]\nObject = coin\nIsQuestItem = 1\n";
const char* const kStudyObjects =
    "[face]\nClass = image\nImage = face\nX = 20\nY = 20\n"
    "[drawer]\nClass = image\nImage = drawer\nX = 100\nY = 20\n";
const char* const kStudyItems =
    "[Face]\nObject = face\nVisible = 0\n"
    "[Drawer]\nObject = drawer\nVisible = 0\n";
const char* const kCaseTexts =
    "call \"Come to the office\"\nident \"An engraved watch\"\nitem_text \"The drawer is open\"\n"
    "done \"Everything is found\"\nplace_done \"This place is done\"\nfirst \"The first message\"\n";

class InvestigationReactions : public play_test::PlayFixture {
protected:
    // The case with these events, Alice and Bob, the personages listed as
    // active at the start, and the map room when asked; play started in
    // "Room".
    void playCase(const std::string& events, bool withMap = false, const std::string& start = "Alice") {
        writeInvestigation({{"safe", 40, 40, "gray"},
                            {"lamp", 30, 40, "yellow"},
                            {"glow", 30, 30, "orange"},
                            {"marks", 40, 20, "brown"},
                            {"key", 16, 16, "white"},
                            {"coin", 16, 16, "gold"}},
                           kRoomObjects, kRoomItems,
                           std::string(greets ? "EnterToRoom = again_alice\n" : "") +
                               "RoomTask = task_alice\n[Lamp]\nAbout = lamp_alice\n",
                           "");
        dir.write("inv/Case/_investigation.ini", "[Main]\nStartRoom = Room\n[Personages]\nPersonagesList = Alice, Bob\n"
                                                 "StartPersonages = " +
                                                     start + "\n");
        dir.write("inv/Case/Room/Bob.ai", std::string("[ROOM]\n") + (greets ? "EnterToRoom = again_bob\n" : "") +
                                              "RoomTask = task_bob\n[Lamp]\nAbout = lamp_bob\n");
        writeRoom("Study", {{"face", 40, 40, "white"}, {"drawer", 40, 40, "brown"}}, kStudyObjects, kStudyItems);
        std::string list = "Room\nStudy\n";
        if (withMap && !realMap) writeRoom("_GlobalMap", {}, "", "");
        if (withMap && realMap) {
            // The game's map, with one place: the door to "Room".
            writeRoom("_GlobalMap", {{"toroom", 40, 40, "green"}},
                      "[toroom]\nClass = image\nImage = toroom\nX = 20\nY = 20\n",
                      "[ToRoom]\nClass = Door\nUseRoom = Room\nObject = toroom\n");
            dir.write("inv/Case/_GlobalMap/room.ini", "[Room]\nClass = GlobalMap\n");
            for (const char* who : {"Alice", "Bob"})
                dir.write("inv/Case/_GlobalMap/" + std::string(who) + ".ai", "[ROOM]\n[ToRoom]\nUseTo = ONESELF\n");
        }
        if (withMap) list += "_GlobalMap\n";
        dir.write("inv/Case/_rooms.list", list);
        dir.write("inv/Case/Alice.ai", "[INVESTIGATION]\nEvidencesToFind = Letter\n");
        dir.write("inv/Case/Bob.ai", "[INVESTIGATION]\n");
        dir.write("Investigations/Case/investigation.txt", kCaseTexts);
        dir.write("inv/Case/_events.ini", events);
        startPlay();
    }
    // A plain room of the case with its pictures and scripts.
    void writeRoom(const std::string& name, const std::vector<Picture>& pictures, const std::string& objects,
                   const std::string& items) {
        const std::string folder = "inv/Case/" + name + "/";
        dir.write(folder + "room.ini", "[Room]\nClass = RoomBase\n");
        dir.write(folder + "objects.ini", objects);
        dir.write(folder + "items.ini", items);
        dir.write(folder + "Alice.ai", "[ROOM]\n");
        dir.write(folder + "Bob.ai", "[ROOM]\n");
        vorn_test::makeDirs(dir / (folder + "Images"));
        std::string images = "background.png 8888 8888\n";
        vorn_test::run(dir / (folder + "Images"), "convert -size 300x200 xc:'#224466' PNG32:background.png");
        for (const Picture& p : pictures) {
            vorn_test::run(dir / (folder + "Images"), "convert -size " + std::to_string(p.width) + "x" +
                                                          std::to_string(p.height) + " xc:'" + p.colour +
                                                          "' PNG32:" + p.name + ".png");
            images += p.name + ".png 8888 8888\n";
        }
        dir.write(folder + "Images/_images.list", images);
    }
    // The sound of that name, loaded as the game's sounds are.
    aSound* loadSound(const std::string& name) {
        vorn_test::makeToneWav(dir, name + ".wav", 44100, 1, 5.0);
        EXPECT_TRUE(res->GetSoundManager()->LoadFile(dir.path() + "/", name + ".wav 1", ""));
        return res->GetSound(name, "");
    }

    CSpyEventsManager& events() { return investigation().GetEventsManager(); }
    bool past(size_t index) { return events().GetEventAt(index) != nullptr && events().GetEventAt(index)->IsPast(); }
    CInvestigation::STATE state() { return investigation().GetState(); }
    CPersonagesManager& personages() { return play->GetPersonagesManager(); }
    CPersonage& personage(const std::string& name) {
        CPersonage* found = personages().GetPersonage(name);
        if (found == nullptr) throw std::runtime_error("no personage " + name);
        return *found;
    }
    std::string current() {
        return personages().GetCurrent() != nullptr ? personages().GetCurrent()->GetName() : std::string("none");
    }
    CSpyItem* studyItem(const std::string& name) { return play->GetRoomsManager().GetItemFromRoom("Study", name); }
    // The glow lit and the mouse pressed over the lamp in one frame: the
    // events are ready in that frame, and a room that moves in it takes
    // the click and shows what the personage says about the lamp.
    void fireWithAClickOnTheLamp() {
        const D3DXVECTOR2 lamp = item("Lamp").GetCoord();
        MacSetWindowMouse(static_cast<int>(lamp.x) + 10, static_cast<int>(lamp.y) + 10);
        step();
        ASSERT_FALSE(gui().GetMessage().IsShow());
        item("Glow").SetVisible(true);
        MacSetMouseButtons(1);
        step();
        MacSetMouseButtons(0);
    }
    // The room took the click of that frame as seen by the personage whose
    // line about the lamp this is.
    void expectTheRoomMovedFor(const std::string& lampLine) {
        EXPECT_TRUE(gui().GetMessage().IsShow());
        EXPECT_EQ(gui().GetMessage().GetTextKey(), lampLine);
    }
    // Play is on the map, when the investigation took "_GlobalMap" as its
    // map.
    bool hasMap() { return investigation().GetGlobalMap() != nullptr; }
    bool onMap() {
        return state() == CInvestigation::STATE_GLOBAL_MAP && investigation().GetCurrentRoom() != nullptr &&
               investigation().GetCurrentRoom() == investigation().GetGlobalMap();
    }
    // Alice and Bob are active at the start, Alice current; the change
    // that names no new personage fires.
    void expectChangeNamingNobodyMakes(const std::string& expected) {
        step();
        ASSERT_EQ(current(), "Alice");
        log->clear();
        item("Glow").SetVisible(true);
        step();
        EXPECT_TRUE(past(0));
        EXPECT_EQ(state(), CInvestigation::STATE_ROOM_PLAY);
        EXPECT_EQ(current(), expected);
            EXPECT_TRUE(room().IsWorkState());
        EXPECT_EQ(countInLog("SelectPersonage"), 0u) << log->raw();
    }
    // The search-finish event fires and its Ok is clicked.
    void finishSearch() {
        step();
        item("Glow").SetVisible(true);
        step();
        ASSERT_EQ(state(), CInvestigation::STATE_SEARCH_FINISH);
        click(widget("SearchFinish", "Ok"));
        EXPECT_FALSE(gui().GetSearchFinish().IsShow());
        EXPECT_TRUE(gui().GetPanel().IsEnabled());
    }
    // The map written by playCase is the game's own, with its door to
    // "Room", instead of a plain room.
    bool realMap = false;
    // Alice and Bob greet "Room" as they enter it: "again_alice",
    // "again_bob".
    bool greets = false;
    // The win picture runs its course, in steps of half a second.
    void waitForTheWinPictureToClose() {
        for (int i = 0; i < 100 && gui().GetWinMsg().IsShow(); ++i) step(0.5f);
        ASSERT_FALSE(gui().GetWinMsg().IsShow());
    }
};

#define SKIP_WITHOUT_MAP()                                                                                \
    if (!hasMap()) GTEST_SKIP() << "the investigation does not take the room \"_GlobalMap\" as its map yet"

TEST_F(InvestigationReactions, AChangeWithoutACallReentersTheRoomAsTheNewPersonageInTheSameFrame) {
    playCase("[ChangePersonages]\nVisibilityItems = Room:Glow\nQuitPersonages = Alice\nNewPersonages = Bob\n"
         "IsGoToMap = 0\n");
    ASSERT_EQ(current(), "Alice");
    fireWithAClickOnTheLamp();
    EXPECT_TRUE(past(0));
    EXPECT_EQ(state(), CInvestigation::STATE_ROOM_PLAY);
    EXPECT_EQ(current(), "Bob");
    EXPECT_EQ(personages().GetActivePersonages(), std::list<std::string>{"Bob"});
    EXPECT_EQ(investigation().GetCurrentRoom(), &room());
    EXPECT_EQ(room().GetName(), "Room");
    EXPECT_TRUE(room().IsWorkState());
    // Entered again in time to move in that frame, now as Bob.
    expectTheRoomMovedFor("lamp_bob");
    EXPECT_TRUE(gui().GetPanel().IsEnabled());
}

TEST_F(InvestigationReactions, AChangeThatGoesToTheMapLandsOnIt) {
    playCase("[ChangePersonages]\nVisibilityItems = Room:Glow\nNewPersonages = Bob\n", true);
    SKIP_WITHOUT_MAP();
    step();
    item("Glow").SetVisible(true);
    step();
    EXPECT_TRUE(past(0));
    EXPECT_TRUE(onMap());
    EXPECT_EQ(current(), "Bob");
}

TEST_F(InvestigationReactions, WithoutAMapAChangeThatAsksForItStaysInTheRoom) {
    // IsGoToMap is 1 unless the file says otherwise: without a map the room
    // is entered again rather than left for nowhere.
    playCase("[ChangePersonages]\nVisibilityItems = Room:Glow\nNewPersonages = Bob\n");
    ASSERT_FALSE(hasMap());
    fireWithAClickOnTheLamp();
    EXPECT_EQ(state(), CInvestigation::STATE_ROOM_PLAY);
    EXPECT_EQ(current(), "Bob");
    EXPECT_TRUE(room().IsWorkState());
    expectTheRoomMovedFor("lamp_bob");
}

TEST_F(InvestigationReactions, APhoneCallRingsOnceAndTheChangeFollowsItsContinue) {
    playCase("[ChangePersonages]\nVisibilityItems = Room:Glow\nNewPersonages = Bob\nTextId = call\n"
         "Ringtone = phone_ring\nIsGoToMap = 0\n"
         "[ShowMessage]\nVisibilityItems = Room:Glow\nTextId = first\n");
    aSound* ring = loadSound("phone_ring");
    ASSERT_NE(ring, nullptr);
    fireWithAClickOnTheLamp();
    EXPECT_TRUE(past(0));
    // The call holds play: the message event waits and the room did not
    // take the click.
    EXPECT_FALSE(past(1));
    EXPECT_FALSE(gui().GetMessage().IsShow());
    EXPECT_EQ(state(), CInvestigation::STATE_PHONE_CALL);
    EXPECT_EQ(investigation().GetPreviousState(), CInvestigation::STATE_ROOM_PLAY);
    EXPECT_TRUE(gui().GetPhoneCall().IsShow());
    EXPECT_FALSE(gui().GetPanel().IsEnabled());
    EXPECT_TRUE(ring->isPlaying());
    EXPECT_EQ(current(), "Alice");

    for (int i = 0; i < 5; ++i) step();
    EXPECT_EQ(state(), CInvestigation::STATE_PHONE_CALL);
    EXPECT_FALSE(past(1));
    EXPECT_EQ(current(), "Alice");

    click(widget("PhoneCall", "Continue"));
    EXPECT_EQ(state(), CInvestigation::STATE_ROOM_PLAY);
    EXPECT_FALSE(gui().GetPhoneCall().IsShow());
    EXPECT_TRUE(gui().GetPanel().IsEnabled());
    EXPECT_FALSE(ring->isPlaying());
    EXPECT_EQ(current(), "Bob");
    EXPECT_TRUE(room().IsWorkState());
    for (int i = 0; i < 3 && !past(1); ++i) step();
    EXPECT_TRUE(past(1));
}

TEST_F(InvestigationReactions, AChangeHandsOverItemsAndTasksAndLogsWhatIsMissing) {
    playCase("[ChangePersonages]\nVisibilityItems = Room:Glow\nNewPersonages = Bob\nIsGoToMap = 0\n"
         "SendItemsList = Alice:Key>Bob, Alice:Coin>Bob, Ghost:Coin>Bob\n"
         "SendFinishedTasks = Ghost:x, Alice:nosuch, Alice:Letter\n");
    personage("Alice").GetInventory().AddItem(&item("Coin"));
    step();
    log->clear();
    item("Glow").SetVisible(true);
    step();
    ASSERT_TRUE(past(0));
    EXPECT_EQ(countInLog("CInvestigation::FrameMove(). Change personage event, item 'Key' not exist!"), 1u)
        << log->raw();
    EXPECT_EQ(countInLog("CInvestigation::OnEventChangePersonages(). Personage 'Ghost' not exist!"), 2u)
        << log->raw();
    EXPECT_EQ(countInLog("CInvestigation::OnEventChangePersonages(). Personage 'Alice', task 'nosuch' not exist!"),
              1u)
        << log->raw();
    EXPECT_EQ(countInLog("task 'Letter'"), 0u) << log->raw();
    // The coin went from Alice to Bob, once.
    EXPECT_FALSE(personage("Alice").GetInventory().IsItemExist("Coin"));
    EXPECT_TRUE(personage("Bob").GetInventory().IsItemExist("Coin"));
    EXPECT_EQ(personage("Bob").GetInventory().GetItemsCount(), 1u);
    ASSERT_EQ(personage("Alice").GetMustFindEvidences().size(), 1u);
    EXPECT_TRUE(personage("Alice").GetMustFindEvidences()[0].IsCompleted());
    EXPECT_EQ(current(), "Bob");
}

TEST_F(InvestigationReactions, AChangeThatNamesNoNewPersonageKeepsTheCurrentOne) {
    playCase("[ChangePersonages]\nVisibilityItems = Room:Glow\nIsGoToMap = 0\n", false, "Alice, Bob");
    expectChangeNamingNobodyMakes("Alice");
}

TEST_F(InvestigationReactions, AChangeThatNamesNobodyAfterTheCurrentOneQuitsGivesPlayToTheFirstActive) {
    playCase("[ChangePersonages]\nVisibilityItems = Room:Glow\nIsGoToMap = 0\nQuitPersonages = Alice\n", false,
         "Alice, Bob");
    expectChangeNamingNobodyMakes("Bob");
}

TEST_F(InvestigationReactions, AnIdentificationTakesTheItemAndOpensAnotherOnContinue) {
    playCase("[NpcItemIdent]\nItemInInventory = Key\nNPC_Image = portrait\nTextId = ident\nShowItem = Study:Face\n"
         "IsDelItem = 1\nOpenItem = Study:Drawer\n");
    CInventory& strip = personage("Alice").GetInventory();
    step();
    ASSERT_FALSE(past(0));
    strip.AddItem(&item("Key"));
    step();
    ASSERT_TRUE(past(0));
    EXPECT_EQ(state(), CInvestigation::STATE_ITEM_IDENT);
    EXPECT_TRUE(gui().GetItemIdent().IsShow());
    EXPECT_EQ(gui().GetItemIdent().GetTextWidget()->GetText(), L"An engraved watch");
    EXPECT_FALSE(gui().GetPanel().IsEnabled());
    EXPECT_EQ(strip.GetItemsCount(), 0u);
    ASSERT_NE(studyItem("Face"), nullptr);
    EXPECT_EQ(investigation().GetIdentifiedItem(), studyItem("Face"));
    ASSERT_NE(studyItem("Drawer"), nullptr);
    EXPECT_FALSE(studyItem("Drawer")->IsVisible());
    // The key stays in its room.
    EXPECT_NE(room().GetItem("Key"), nullptr);

    step();
    EXPECT_EQ(state(), CInvestigation::STATE_ITEM_IDENT);
    click(widget("ItemIdent", "Continue"));
    EXPECT_EQ(state(), CInvestigation::STATE_ROOM_PLAY);
    EXPECT_FALSE(gui().GetItemIdent().IsShow());
    EXPECT_TRUE(gui().GetPanel().IsEnabled());
    EXPECT_TRUE(studyItem("Drawer")->IsVisible());
    EXPECT_FALSE(studyItem("Face")->IsVisible());
}

TEST_F(InvestigationReactions, AnItemEventWithAPictureChangesTheItemsWhenItsDialogCloses) {
    playCase("[EventForItem]\nVisibilityItems = Room:Glow\nNPC_Image = portrait\nTextId = item_text\n"
         "HideItem = Room:Lamp\nShowItem = Study:Drawer\n");
    step();
    item("Glow").SetVisible(true);
    step();
    ASSERT_TRUE(past(0));
    EXPECT_EQ(state(), CInvestigation::STATE_EVENT_FOR_ITEM);
    EXPECT_TRUE(gui().GetEventForItem().IsShow());
    EXPECT_EQ(gui().GetEventForItem().GetTextWidget()->GetText(), L"The drawer is open");
    EXPECT_FALSE(gui().GetPanel().IsEnabled());
    EXPECT_TRUE(item("Lamp").IsVisible());
    EXPECT_FALSE(studyItem("Drawer")->IsVisible());

    click(widget("EventForItem", "Continue"));
    EXPECT_EQ(state(), CInvestigation::STATE_ROOM_PLAY);
    EXPECT_FALSE(gui().GetEventForItem().IsShow());
    EXPECT_TRUE(gui().GetPanel().IsEnabled());
    EXPECT_FALSE(item("Lamp").IsVisible());
    EXPECT_TRUE(studyItem("Drawer")->IsVisible());
}

TEST_F(InvestigationReactions, ADialogEventEndsTheUpdateAndTheRoomDoesNotMove) {
    playCase("[SearchFinish]\nVisibilityItems = Room:Glow\nLocation = Room\nTextId = done\n"
         "[ShowMessage]\nVisibilityItems = Room:Glow\nTextId = first\n");
    fireWithAClickOnTheLamp();
    EXPECT_TRUE(past(0));
    EXPECT_FALSE(past(1));
    EXPECT_EQ(state(), CInvestigation::STATE_SEARCH_FINISH);
    EXPECT_TRUE(gui().GetSearchFinish().IsShow());
    EXPECT_EQ(gui().GetSearchFinish().GetText(), L"Everything is found");
    EXPECT_FALSE(gui().GetPanel().IsEnabled());
    // Neither the message event nor the room's own line about the lamp.
    EXPECT_FALSE(gui().GetMessage().IsShow());
    for (int i = 0; i < 3; ++i) step();
    EXPECT_EQ(state(), CInvestigation::STATE_SEARCH_FINISH);
    EXPECT_FALSE(past(1));
    EXPECT_FALSE(gui().GetMessage().IsShow());
}

TEST_F(InvestigationReactions, ASearchFinishWithoutGoingToTheMapGoesBackToTheRoom) {
    playCase("[SearchFinish]\nVisibilityItems = Room:Glow\nLocation = Room\nIsGoToMap = 0\n", true);
    step();
    item("Glow").SetVisible(true);
    step();
    ASSERT_EQ(state(), CInvestigation::STATE_SEARCH_FINISH);
    // No text id: an empty text.
    EXPECT_EQ(gui().GetSearchFinish().GetText(), L"");
    click(widget("SearchFinish", "Ok"));
    EXPECT_FALSE(gui().GetSearchFinish().IsShow());
    EXPECT_TRUE(gui().GetPanel().IsEnabled());
    EXPECT_EQ(state(), CInvestigation::STATE_ROOM_PLAY);
    EXPECT_EQ(room().GetName(), "Room");
    EXPECT_TRUE(room().IsWorkState());
}

TEST_F(InvestigationReactions, ASearchFinishThatGoesToTheMapLandsOnIt) {
    playCase("[SearchFinish]\nVisibilityItems = Room:Glow\nLocation = Room\nIsGoToMap = 1\n", true);
    SKIP_WITHOUT_MAP();
    finishSearch();
    EXPECT_TRUE(onMap());
}

TEST_F(InvestigationReactions, WithoutAMapASearchFinishThatAsksForItGoesBackToTheRoom) {
    playCase("[SearchFinish]\nVisibilityItems = Room:Glow\nLocation = Room\nIsGoToMap = 1\n");
    ASSERT_FALSE(hasMap());
    finishSearch();
    EXPECT_EQ(state(), CInvestigation::STATE_ROOM_PLAY);
    EXPECT_TRUE(room().IsWorkState());
}

TEST_F(InvestigationReactions, ALocationFinishShowsItsDialogAndLeadsToTheMap) {
    // Neither flag: the map stays as it is, but the dialog and the way to
    // the map are the same.
    playCase("[LocationFinish]\nVisibilityItems = Room:Glow\nLocation = Room\nTextId = place_done\n"
         "DisableOnMap = 0\nHideOnMap = 0\n",
         true);
    SKIP_WITHOUT_MAP();
    step();
    item("Glow").SetVisible(true);
    step();
    ASSERT_EQ(state(), CInvestigation::STATE_LOCATION_FINISH);
    EXPECT_EQ(gui().GetLocFinish().GetText(), L"This place is done");
    EXPECT_FALSE(gui().GetPanel().IsEnabled());
    click(widget("LocFinish", "Ok"));
    EXPECT_FALSE(gui().GetLocFinish().IsShow());
    EXPECT_TRUE(gui().GetPanel().IsEnabled());
    EXPECT_TRUE(onMap());
}

TEST_F(InvestigationReactions, AFinishedLocationIsLockedThenHiddenOnTheMap) {
    // The first finish disables the place, the second, fired on the map,
    // hides it; both name the room last entered from the map.
    realMap = true;
    playCase("[LocationFinish]\nVisibilityItems = Room:Glow\nLocation = Room\nTextId = place_done\n"
             "DisableOnMap = 1\nHideOnMap = 0\n"
             "[LocationFinish]\nVisibilityItems = Room:Marks\nTextId = place_done\nDisableOnMap = 0\nHideOnMap = 1\n",
             true);
    auto* map = dynamic_cast<CGlobalMap*>(investigation().GetGlobalMap());
    ASSERT_NE(map, nullptr);
    // The play controller places the shared map beside the panel; here it
    // is one of the case's rooms, which the investigation does not place.
    map->SetScrCoord(D3DXVECTOR2(static_cast<float>(1024 - 845), 0.0f), nullptr);
    CSpyItem* door = map->GetItem("ToRoom");
    ASSERT_NE(door, nullptr);
    step();
    click(widget("RorAzirInterface", "Map"));
    ASSERT_TRUE(onMap());
    EXPECT_TRUE(door->IsVisible());
    EXPECT_FALSE(door->IsHardLocked());
    clickItem(*door);
    ASSERT_EQ(state(), CInvestigation::STATE_ROOM_PLAY);
    ASSERT_EQ(room().GetName(), "Room");

    item("Glow").SetVisible(true);
    step();
    ASSERT_EQ(state(), CInvestigation::STATE_LOCATION_FINISH);
    click(widget("LocFinish", "Ok"));
    ASSERT_TRUE(onMap());
    EXPECT_TRUE(door->IsVisible());
    EXPECT_TRUE(door->IsHardLocked());

    play->GetRoomsManager().GetItemFromRoom("Room", "Marks")->SetVisible(true);
    step();
    ASSERT_EQ(state(), CInvestigation::STATE_LOCATION_FINISH);
    click(widget("LocFinish", "Ok"));
    ASSERT_TRUE(onMap());
    EXPECT_FALSE(door->IsVisible());
    EXPECT_EQ(countInLog("Not exist location"), 0u) << log->raw();
}

TEST_F(InvestigationReactions, WithoutAMapALocationFinishGoesBackToTheRoom) {
    playCase("[LocationFinish]\nVisibilityItems = Room:Glow\nLocation = Room\nTextId = place_done\n");
    ASSERT_FALSE(hasMap());
    step();
    item("Glow").SetVisible(true);
    step();
    ASSERT_EQ(state(), CInvestigation::STATE_LOCATION_FINISH);
    click(widget("LocFinish", "Ok"));
    EXPECT_EQ(state(), CInvestigation::STATE_ROOM_PLAY);
    EXPECT_TRUE(room().IsWorkState());
}

TEST_F(InvestigationReactions, TheWinPictureShowsOverTheLeftRoomThenTheCloseEndsTheInvestigation) {
    playCase("[InvestigationWin]\nEventName = win\nVisibilityItems = Room:Glow\n"
         "[InvestigationClose]\nAfterEvents = win\n");
    CRoomBase* played = investigation().GetCurrentRoom();
    step();
    item("Glow").SetVisible(true);
    step();
    ASSERT_TRUE(past(0));
    EXPECT_FALSE(past(1));
    EXPECT_EQ(state(), CInvestigation::STATE_WIN_PICTURE);
    EXPECT_EQ(investigation().GetPreviousState(), CInvestigation::STATE_ROOM_PLAY);
    EXPECT_TRUE(gui().GetWinMsg().IsShow());
    EXPECT_FALSE(gui().GetPanel().IsEnabled());
    EXPECT_FALSE(played->IsWorkState());
    step();
    EXPECT_FALSE(past(1));

    waitForTheWinPictureToClose();
    // The close fired as the picture closed: the investigation is done.
    EXPECT_TRUE(past(1));
    EXPECT_EQ(state(), CInvestigation::STATE_CLOSED);
    EXPECT_EQ(investigation().GetCurrentRoom(), nullptr);
    EXPECT_FALSE(played->IsWorkState());
    EXPECT_EQ(investigation().FrameMove(0.02f), CInvestigation::STATE_CLOSED);
}

// A win that leaves the room: when its picture closes the room is entered
// again, whatever fires then, and plays (it takes a click on the lamp).
TEST_F(InvestigationReactions, WhenTheWinPictureClosesTheRoomIsEnteredAgainWhateverFiresThen) {
    const struct {
        const char* what;
        const char* after;     // the event ready once the win has fired
        const char* window;    // the dialog it opens, closed by its Ok; or none
        const char* lampLine;  // what the room then says of the lamp
    } cases[] = {
        {"nothing", "", nullptr, "lamp_alice"},
        {"a message", "[ShowMessage]\nAfterEvents = win\nTextId = first\n", nullptr, "lamp_alice"},
        {"a personage change", "[ChangePersonages]\nAfterEvents = win\nNewPersonages = Bob\nIsGoToMap = 0\n", nullptr,
         "lamp_bob"},
        {"a dialog event", "[SearchFinish]\nAfterEvents = win\nIsGoToMap = 0\n", "SearchFinish", "lamp_alice"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        play.reset();
        playCase(std::string("[InvestigationWin]\nEventName = win\nVisibilityItems = Room:Glow\n") + c.after);
        ASSERT_FALSE(HasFatalFailure());
        step();
        item("Glow").SetVisible(true);
        step();
        ASSERT_EQ(state(), CInvestigation::STATE_WIN_PICTURE);
        waitForTheWinPictureToClose();
        if (*c.after != '\0') {
            EXPECT_TRUE(past(1));
        }
        if (c.window != nullptr) {
            EXPECT_TRUE(room().IsWorkState()) << "entered under the dialog";
            click(widget(c.window, "Ok"));
        }
        EXPECT_EQ(state(), CInvestigation::STATE_ROOM_PLAY);
        EXPECT_TRUE(gui().GetPanel().IsEnabled());
        EXPECT_TRUE(room().IsWorkState());
        gui().GetMessage().Close();
        clickItem(item("Lamp"));
        expectTheRoomMovedFor(c.lampLine);
    }
}

TEST_F(InvestigationReactions, AWinThatGoesToTheMapShowsOverItAndEntersItAgain) {
    playCase("[InvestigationWin]\nVisibilityItems = Room:Glow\nIsGoToMap = 1\n", true);
    SKIP_WITHOUT_MAP();
    step();
    item("Glow").SetVisible(true);
    step();
    ASSERT_EQ(state(), CInvestigation::STATE_WIN_PICTURE);
    EXPECT_EQ(investigation().GetPreviousState(), CInvestigation::STATE_GLOBAL_MAP);
    EXPECT_EQ(investigation().GetCurrentRoom(), investigation().GetGlobalMap());
    EXPECT_TRUE(gui().GetWinMsg().IsShow());
    waitForTheWinPictureToClose();
    EXPECT_TRUE(onMap());
    EXPECT_TRUE(investigation().GetGlobalMap()->IsWorkState());
}

TEST_F(InvestigationReactions, ACloseLeavesTheRoomAndEndsTheInvestigation) {
    playCase("[InvestigationClose]\nVisibilityItems = Room:Glow\n"
         "[ShowMessage]\nVisibilityItems = Room:Glow\nTextId = first\n");
    CRoomBase* played = investigation().GetCurrentRoom();
    step();
    item("Glow").SetVisible(true);
    step();
    EXPECT_TRUE(past(0));
    EXPECT_FALSE(past(1));
    EXPECT_EQ(state(), CInvestigation::STATE_CLOSED);
    EXPECT_EQ(investigation().GetCurrentRoom(), nullptr);
    EXPECT_FALSE(played->IsWorkState());
    EXPECT_EQ(countInLog("Warning, remain not opened"), 0u);
}

TEST_F(InvestigationReactions, AComicLeavesTheRoomAndItsEndEntersItAndChecksTheEvents) {
    vorn_test::makeDirs(dir / "inv/Case/Comics");
    vorn_test::run(dir / "inv/Case/Comics", "convert -size 64x48 xc:'#884422' intro_p1.jpg");
    playCase("[EventForComics]\nEventName = comic\nVisibilityItems = Room:Glow\nComicsName = intro\n"
         "[ShowMessage]\nAfterEvents = comic\nTextId = first\n");
    step();
    item("Glow").SetVisible(true);
    step();
    ASSERT_TRUE(past(0));
    EXPECT_EQ(state(), CInvestigation::STATE_COMICS);
    EXPECT_TRUE(gui().GetScenePlayer().IsPlaying());
    EXPECT_EQ(gui().GetScenePlayer().GetPageFileName(0), "investigations:Case/Comics/intro_p1.jpg");
    EXPECT_FALSE(room().IsWorkState());
    for (int i = 0; i < 3; ++i) step();
    EXPECT_EQ(state(), CInvestigation::STATE_COMICS);
    EXPECT_FALSE(past(1));

    gui().GetScenePlayer().Stop();
    step();
    EXPECT_EQ(state(), CInvestigation::STATE_ROOM_PLAY);
    EXPECT_TRUE(room().IsWorkState());
    // The events were checked as the scene ended.
    EXPECT_TRUE(past(1));
    EXPECT_EQ(gui().GetMessage().GetTextKey(), "first");
}

// A room's entry line is said as the room is entered again from the map,
// not when a call, a comic or the win picture that play showed over the
// room ends: the room was never left, and the line shown before it (here
// Alice's word on the lamp) is still shown. A personage who takes over the
// room in the call sees it anew and says her line.
TEST_F(InvestigationReactions, TheRoomsEntryLineComesWithAReturnNotAfterWhatPlayShowedOverIt) {
    vorn_test::makeDirs(dir / "inv/Case/Comics");
    vorn_test::run(dir / "inv/Case/Comics", "convert -size 64x48 xc:'#884422' intro_p1.jpg");
    const struct {
        const char* what;
        const char* event;
        const char* afterShows;   // the line shown once it has ended
        const char* returnShows;  // the line on the return from the map
    } cases[] = {
        {"a call",
         "[ChangePersonages]\nVisibilityItems = Room:Glow\nNewPersonages = Alice\nTextId = call\nIsGoToMap = 0\n",
         "lamp_alice", "again_alice"},
        {"a comic", "[EventForComics]\nVisibilityItems = Room:Glow\nComicsName = intro\n", "lamp_alice", "again_alice"},
        {"the win picture", "[InvestigationWin]\nVisibilityItems = Room:Glow\n", "lamp_alice", "again_alice"},
        {"a call that hands the room to Bob",
         "[ChangePersonages]\nVisibilityItems = Room:Glow\nNewPersonages = Bob\nTextId = call\nIsGoToMap = 0\n",
         "again_bob", "again_bob"},
    };
    realMap = true;
    greets = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        play.reset();
        playCase(c.event, true);
        ASSERT_FALSE(HasFatalFailure());
        SKIP_WITHOUT_MAP();
        // Placed beside the panel, as the play controller places the
        // shared map.
        investigation().GetGlobalMap()->SetScrCoord(D3DXVECTOR2(static_cast<float>(1024 - 845), 0.0f), nullptr);
        CDialogMessage& message = gui().GetMessage();
        EXPECT_EQ(message.GetTextKey(), "again_alice");
        clickItem(item("Lamp"));
        ASSERT_EQ(message.GetTextKey(), "lamp_alice");

        item("Glow").SetVisible(true);
        step();
        ASSERT_TRUE(past(0));
        switch (state()) {
            case CInvestigation::STATE_PHONE_CALL: click(widget("PhoneCall", "Continue")); break;
            case CInvestigation::STATE_COMICS:
                gui().GetScenePlayer().Stop();
                step();
                break;
            case CInvestigation::STATE_WIN_PICTURE: waitForTheWinPictureToClose(); break;
            default: FAIL() << "no call, comic or picture: state " << state();
        }
        step();
        ASSERT_EQ(state(), CInvestigation::STATE_ROOM_PLAY);
        ASSERT_TRUE(room().IsWorkState());
        EXPECT_TRUE(message.IsShow());
        EXPECT_EQ(message.GetTextKey(), c.afterShows);

        // A return: to the map and back by its door.
        click(widget("RorAzirInterface", "Map"));
        ASSERT_TRUE(onMap());
        clickItem(item("ToRoom"));
        ASSERT_EQ(room().GetName(), "Room");
        EXPECT_TRUE(message.IsShow());
        EXPECT_EQ(message.GetTextKey(), c.returnShows);
    }
}

}  // namespace
