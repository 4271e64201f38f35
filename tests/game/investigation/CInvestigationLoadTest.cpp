// The investigation's loading and reset as play runs them: the definition
// file's start room or the map entered, the special rooms found by their
// names, the rooms centred right of the side panel, the investigation's
// texts, a refused set of personages, and a second investigation loaded
// over the first.

#include "game/investigation/CInvestigation.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "game/hud/CDialogRorAzirPanel.h"
#include "game/hud/CPlayGameGui.h"
#include "game/investigation/CPersonage.h"
#include "game/investigation/CPersonagesManager.h"
#include "game/investigation/InvestigationRoomsFixture.h"
#include "game/profiles/Profile.h"
#include "game/resources/CResManager.h"
#include "game/rooms/CRoomsManager.h"
#include "game/save/SaveReader.h"
#include "game/save/SaveWriter.h"
#include "vorn/audio/AudioTestSupport.h"
#include "vorn/audio/aMusicManager.h"
#include "vorn/locale/aLocaleServer.h"

namespace {

using play_test::RoomItem;
using play_test::TestRoom;

const TestRoom kOffice{"Office", 600, 400, {}};
const TestRoom kMap{"_GlobalMap", 300, 200, {}};
const TestRoom kBox{"Evidence_box", 200, 100, {}};

class InvestigationLoad : public play_test::InvestigationRoomsFixture {
protected:
    CRoomsManager& rooms() { return play->GetRoomsManager(); }
};

TEST_F(InvestigationLoad, EntryTakesTheStartRoomOrTheMapOrStaysReset) {
    const struct {
        const char* what;
        std::vector<TestRoom> rooms;
        const char* main;
        CInvestigation::STATE state;
        const char* room;  // the current room; null for none
        const char* logged;
    } cases[] = {
        {"no start room and no map",
         {kOffice},
         "",
         CInvestigation::STATE_RESET,
         nullptr,
         "CInvestigation::Entry(). Not exist map and not define start room!"},
        {"no start room: the map", {kOffice, kMap}, "", CInvestigation::STATE_GLOBAL_MAP, "_GlobalMap", nullptr},
        {"a start room the investigation lacks",
         {kOffice, kMap},
         "StartRoom = Gone\n",
         CInvestigation::STATE_RESET,
         nullptr,
         "CInvestigation::Entry(). Not find start room 'Gone'."},
        {"the start room", {kOffice, kBox}, "StartRoom = Office\n", CInvestigation::STATE_ROOM_PLAY, "Office", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        log->clear();
        writeRooms(c.rooms, c.main);
        startPlayAnyState();
        EXPECT_EQ(investigation().GetState(), c.state);
        EXPECT_EQ(currentRoomName(), c.room != nullptr ? c.room : "(none)");
        if (c.logged != nullptr) {
            EXPECT_EQ(countInLog(c.logged), 1u) << log->raw();
        }
        // An investigation that entered no room cannot be played: the
        // controller goes back to the main menu.
        EXPECT_EQ(play->GetState(), c.room != nullptr ? CSpyMain::STATE_PLAYING : CSpyMain::STATE_MAIN_MENU);
        // The special rooms and the sounds the investigation lacks are not
        // asked for.
        EXPECT_EQ(countInLog("Cannot find room"), 0u) << log->raw();
        for (const char* sound : {"dialog_show", "closeup_zoomin", "closeup_zoomout"})
            EXPECT_EQ(countInLog(sound), 0u) << log->raw();
        // Each special room is found by its name, and only its button
        // leads anywhere.
        const bool hasMap = rooms().IsRoomExist("_GlobalMap"), hasBox = rooms().IsRoomExist("Evidence_box");
        EXPECT_EQ(investigation().GetGlobalMap() != nullptr, hasMap);
        EXPECT_EQ(investigation().GetEvidenceBox() != nullptr, hasBox);
        EXPECT_EQ(investigation().GetInvCardsRoom(), nullptr);
        if (play->GetState() == CSpyMain::STATE_PLAYING) {
            EXPECT_EQ(buttonEnabled("Evidences"), hasBox);
            EXPECT_FALSE(buttonEnabled("Clues"));
            // On the map its own button is off; elsewhere it leads to the map.
            EXPECT_EQ(buttonEnabled("Map"), hasMap && c.state != CInvestigation::STATE_GLOBAL_MAP);
        }
        play.reset();
    }
}

TEST_F(InvestigationLoad, ResetCentresTheRoomsSelectsTheFirstPersonageAndGivesFiveHints) {
    writeRooms({kOffice, {"Hall", 1000, 768, {}}, {"Attic", 845, 100, {}}}, "StartRoom = Office\n",
               "PersonagesList = Alice, Bob\nStartPersonages = Bob, Alice\n");
    startPlayAnyState();
    // Right of the side panel, 179 pixels wide: whole pixels, and a room
    // wider than the game window stands left of its edge.
    const std::pair<float, float> expected[] = {{301.0f, 184.0f}, {102.0f, 0.0f}, {179.0f, 334.0f}};
    const char* names[] = {"Office", "Hall", "Attic"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(names[i]);
        CRoomBase* room = rooms().GetRoom(names[i]);
        ASSERT_NE(room, nullptr);
        EXPECT_EQ(std::make_pair(room->GetScrCoord().x, room->GetScrCoord().y), expected[i]);
    }
    EXPECT_EQ(play->GetPersonagesManager().GetCurrent()->GetName(), "Bob");
    EXPECT_EQ(gui().GetPanel().GetHintsCount(), 5u);

    // Reset again from play: the previous state is none, the hints are
    // back to 5, the first start personage is current again and the
    // message box holds nothing of the message it showed (a case started
    // anew after a refused continue would otherwise save it).
    gui().GetPanel().SetHintsCount(2);
    play->GetPersonagesManager().SetCurrent("Alice");
    gui().GetMessage().SetText(L"left over");
    gui().GetMessage().ShowWithAutoCloseTimer(30);
    investigation().Reset(false);
    EXPECT_EQ(gui().GetMessage().GetText(), L"");
    EXPECT_EQ(gui().GetMessage().GetTextKey(), "");
    EXPECT_FALSE(gui().GetMessage().IsAutoClose());
    EXPECT_EQ(gui().GetMessage().GetAutoCloseTime(), 0.0f);
    EXPECT_EQ(gui().GetMessage().GetProgress(), 0.0f);
    EXPECT_EQ(investigation().GetState(), CInvestigation::STATE_RESET);
    EXPECT_EQ(static_cast<int>(investigation().GetPreviousState()), -1);
    EXPECT_EQ(investigation().GetCurrentRoom(), nullptr);
    EXPECT_TRUE(investigation().GetCloseUpStack().empty());
    EXPECT_EQ(investigation().GetLocationName(), "");
    EXPECT_EQ(gui().GetPanel().GetHintsCount(), 5u);
    EXPECT_EQ(play->GetPersonagesManager().GetCurrent()->GetName(), "Bob");
    investigation().Entry();
    EXPECT_EQ(investigation().GetState(), CInvestigation::STATE_ROOM_PLAY);
    EXPECT_EQ(currentRoomName(), "Office");
}

// A case started anew after a loaded game is the case as a fresh start
// deals it: the side panel's switches and flashing, the personages' focus
// and the records play made, and the hidden-object lists drawn at random
// all come out of the reset as the first reset made them, whatever the
// game played and the generator drew in between.
TEST_F(InvestigationLoad, AResetAfterALoadedGameLeavesThePanelAndThePersonagesAsAFreshResetDoes) {
    std::vector<RoomItem> things;
    for (const char* name : {"Cup", "Pen", "Key", "Hat", "Map", "Jug"})
        things.push_back({name, "", "", 20 + 40 * static_cast<int>(things.size()), 30, "IsISpyItem = 1\n"});
    writeRooms({{"Office", 600, 400, things, "ISpyItemsCount = 3\nISpyDiffLevel = 1\n"}, {"Hall", 845, 100, {}}},
               "StartRoom = Office\n");
    startPlayAnyState();
    ASSERT_EQ(investigation().GetState(), CInvestigation::STATE_ROOM_PLAY);
    CDialogRorAzirPanel& panel = gui().GetPanel();
    CPersonagesManager& personages = play->GetPersonagesManager();
    const auto records = [&] {
        std::map<std::string, std::vector<unsigned char>> bytes;
        SaveWriter out;
        panel.SaveSelf(nullptr, out);
        bytes["panel"].assign(out.data(), out.data() + out.size());
        for (CPersonage* personage : personages.GetAllPersonages()) {
            SaveWriter one;
            personage->SaveSelf(nullptr, one);
            bytes[personage->GetName()].assign(one.data(), one.data() + one.size());
        }
        return bytes;
    };
    investigation().Reset(false);
    const auto fresh = records();
    ASSERT_EQ(fresh.size(), 3u);

    // Played on: the panel flashing with every switch turned, Alice in the
    // hall with an item in focus and in a room no script names, and the
    // generator drawn on. The game saved and loaded back, as a continue
    // does, then the case started anew.
    panel.SetFlashPhase(1.25f);
    panel.SetFlashEvidencesButton(true);
    panel.SetFlashInvCardsButton(true);
    panel.SetInventoryEnable(true);
    panel.EnableHintsButton(false);
    panel.EnableBackButton(!buttonEnabled("Back"));
    panel.EnableSolveButton(!buttonEnabled("Solve"));
    panel.EnableMapButton(!buttonEnabled("Map"));
    panel.EnableCluesButton(!buttonEnabled("Clues"));
    panel.EnableEvidencesButton(!buttonEnabled("Evidences"));
    panel.SetVisibleLeftArrow(!buttonEnabled("ArrowLeft"));
    panel.SetVisibleRightArrow(!buttonEnabled("ArrowRight"));
    CPersonage& alice = *personages.GetPersonage("Alice");
    alice.EnterToRoom("Hall");
    alice.EnterToRoom("Cellar");
    alice.SetFocusToItem("Lamp");
    personages.GetPersonage("Bob")->EnterToRoom("Hall");
    for (int i = 0; i < 7; ++i) std::rand();
    const auto played = records();
    for (const auto& [name, bytes] : played) {
        SCOPED_TRACE(name);
        EXPECT_NE(bytes, fresh.at(name));
        SaveReader in(bytes.data(), bytes.size());
        if (name == "panel")
            panel.LoadSelf(nullptr, in);
        else
            personages.GetPersonage(name)->LoadSelf(nullptr, in);
        EXPECT_TRUE(in.atEnd() && !in.failed());
    }
    EXPECT_EQ(records(), played);
    investigation().Reset(false);
    const auto anew = records();
    for (const auto& [name, bytes] : fresh) EXPECT_EQ(anew.at(name), bytes) << name;
}

TEST_F(InvestigationLoad, ResetPlaysTheInvestigationsMusicAndExitStopsOnlyThat) {
    vorn_test::makeToneOgg(dir, "case_theme.ogg", 22050, 1, 0.2);
    vorn_test::makeToneOgg(dir, "waltz.ogg", 22050, 1, 0.2);
    aMusicManager& music = *res->GetMusicManager();
    ASSERT_TRUE(music.LoadMusic(dir / "case_theme.ogg", ""));
    ASSERT_TRUE(music.LoadMusic(dir / "waltz.ogg", ""));
    Profile::Current.musicVolume = 0.25f;
    std::string group;
    ASSERT_TRUE(music.PlayMusic("waltz", "", false));

    writeRooms({kOffice}, "StartRoom = Office\nMusic = case_theme\n");
    startPlayAnyState();
    EXPECT_EQ(music.GetCurrentMusicName(group), "case_theme");
    EXPECT_FLOAT_EQ(music.GetVolumeMusic("case_theme", ""), 0.25f);
    investigation().Exit();
    EXPECT_EQ(investigation().GetState(), CInvestigation::STATE_LOADED);
    EXPECT_EQ(music.GetCurrentMusicName(group), "");

    // Another track that replaced the investigation's plays on.
    investigation().Reset(true);
    EXPECT_EQ(music.GetCurrentMusicName(group), "case_theme");
    music.ChangeCurrentMusic("waltz", 0.25f, false, false, "");
    investigation().Exit();
    EXPECT_EQ(music.GetCurrentMusicName(group), "waltz");
    play.reset();

    // Without music of its own the investigation fades out what played.
    writeRooms({kOffice}, "StartRoom = Office\n");
    startPlayAnyState();
    EXPECT_EQ(music.GetCurrentMusicName(group), "");
}

TEST_F(InvestigationLoad, ARefusedSetOfPersonagesUnloadsTheInvestigation) {
    writeRooms({kOffice}, "StartRoom = Office\n", "PersonagesList = Alice\nStartPersonages = Nobody\n");
    startPlayAnyState();
    EXPECT_EQ(countInLog("CInvestigation::AfterLoadInit(). Cannot create the personages of investigation 'Case'."), 1u)
        << log->raw();
    // Not taken for a loaded investigation: nothing is reset or entered.
    EXPECT_EQ(investigation().GetState(), CInvestigation::STATE_INITIALISED);
    EXPECT_EQ(investigation().GetCurrentRoom(), nullptr);
    EXPECT_FALSE(rooms().IsRoomExist("Office"));
    EXPECT_EQ(play->GetPersonagesManager().GetCurrent(), nullptr);
}

TEST_F(InvestigationLoad, TheTextComesFromTheInvestigationsFolderOnlyInItsOwnLanguage) {
    const struct {
        const char* main;
        const wchar_t* text;
    } cases[] = {
        {"StartRoom = Office\nInternalLanguage = English\n", L"own"},
        {"StartRoom = Office\nInternalLanguage = French\n", L"shared"},
        {"StartRoom = Office\n", L"shared"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.main);
        writeRooms({kOffice}, c.main);
        dir.write("inv/Case/Locale/investigation.txt", "hello \"own\"\n");
        dir.write("Investigations/Case/investigation.txt", "hello \"shared\"\n");
        startPlayAnyState();
        EXPECT_EQ(CResManager::getSingletonPtr()->GetString("hello", "Case"), c.text);
        play.reset();
    }
}

TEST_F(InvestigationLoad, ASecondInvestigationFirstUnloadsTheFirst) {
    writeRooms({kOffice}, "StartRoom = Office\n");
    dir.write("Investigations/Case/investigation.txt", "hello \"first case\"\n");
    dir.write("inv/Case/_events.ini", "[ShowMessage]\nVisibilityItems = Office:Nothing\nTextId = hello\n");
    dir.write("inv/Other/_investigation.ini",
              "[Main]\nStartRoom = Yard\n[Personages]\nPersonagesList = Carl\nStartPersonages = Carl\n");
    dir.write("inv/Other/_rooms.list", "");
    startPlayAnyState();
    ASSERT_EQ(investigation().GetEventsManager().GetEventsCount(), 1u);
    ASSERT_EQ(CResManager::getSingletonPtr()->GetString("hello", "Case"), L"first case");

    investigation().CreateResLoadingLists("investigations:", "Other");
    EXPECT_EQ(investigation().GetState(), CInvestigation::STATE_LISTS_QUEUED);
    EXPECT_EQ(investigation().GetName(), "Other");
    EXPECT_EQ(investigation().GetFolder(), "investigations:Other/");
    EXPECT_EQ(investigation().GetCurrentRoom(), nullptr);
    EXPECT_FALSE(rooms().IsRoomExist("Office"));
    EXPECT_EQ(play->GetPersonagesManager().GetPersonage("Alice"), nullptr);
    EXPECT_EQ(investigation().GetEventsManager().GetEventsCount(), 0u);
    EXPECT_NE(CResManager::getSingletonPtr()->GetString("hello", "Case"), L"first case");
    EXPECT_EQ(investigation().GetGlobalMap(), nullptr);
}

}  // namespace
