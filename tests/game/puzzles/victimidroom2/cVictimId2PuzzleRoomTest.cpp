// The records clerk's computer: locked until the keys are held, the typed
// name against the accepted words, the result screen and the printed
// report, the wrong-name screens, Solve, the settings a room may lack, the
// state-independent reset and the record.

#include "game/puzzles/victimidroom2/cVictimId2PuzzleRoom.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/investigation/CPuzzleRoomKinds.h"
#include "game/puzzles/victimid/ComputerFixture.h"
#include "game/rooms/CInventory.h"
#include "game/rooms/CRoomsManager.h"
#include "game/save/SaveReader.h"
#include "game/save/SaveWriter.h"
#include "game/scene/CSpyItem.h"
#include "vorn/audio/aSound.h"

namespace {

// Items the desk is built with. KEYRING is here so a test can add it to the inventory, VICTIM_FILE
// is the report kWinInfo names, and PERSON_NOT_FOUND is one of the two ways off the wrong-name
// screen.
const std::vector<std::string> kDeskItems = {"BTN_LOOKNAME_GRAYED",
                                             "BTN_LOOKPHONE_GRAYED",
                                             "BTN_CHECK_ID_DATA_BASE_GRAYED",
                                             "PERSON_NOT_FOUND",
                                             "PROFILE_TITLE",
                                             "PROFILE_BACK",
                                             "VICTIM_FILE",
                                             "KEYRING"};
// Items that start hidden. The tests expect VICTIM_FILE or ID_REPORT to show only once the report
// is printed, and TESTWINDOW to show only on a result screen built without [WinInfo].
const std::set<std::string> kHidden = {"VICTIM_FILE", "ID_REPORT", "KEYRING", "TESTWINDOW"};

// Accepted words for the name check. The cases below show that order, case and repeats don't
// matter and a comma works with no space, but a missing or an extra word fails.
const std::string kNames = "[editbox]\nname = JONAS, PELLY\n";
// Report names the item shown as the printed report. Without this section the report is ID_REPORT
// and the result screen keeps SUBMIT beside ESCAPE.
const std::string kWinInfo = "[WinInfo]\nReport = VICTIM_FILE\nTestBack = PROFILE_BACK\n";

// Builds the clerk's computer on the shared computer fixture and adds the net room whose
// PELLY_KEYS are one of the two ways the keys count as found.
class Desk : public computer_test::ComputerTest<cVictimId2PuzzleRoom> {
protected:
    // The desk with the settings given, and the plain room
    // "zoom_NetPuzzle" holding "PELLY_KEYS" unless told; the keys are
    // picked (in inventory form) when told.
    void play(const std::string& settings = kNames + kWinInfo, bool keys = true, bool netRoom = true,
              const std::string& text = "") {
        // Loops call play again on the same fixture, so a ring added in one case is taken back
        // first; otherwise it would open the desk in the next case.
        alice.inventory.PopItem("KEYRING");
        if (netRoom) {
            writeRoom("zoom_NetPuzzle", rooms_test::roomIni(), 64, 48,
                      "[keys]\nClass = image\nImage = sq\nX = 4\nY = 4\n", "[PELLY_KEYS]\nObject = keys\n");
            // The convert command draws a 16x16 white picture for the keys item, and the next line
            // lists it with the room's background.
            vorn_test::run(dir / "inv/zoom_NetPuzzle/Images", "convert -size 16x16 xc:white PNG32:sq.png");
            dir.write("inv/zoom_NetPuzzle/Images/_images.list", "background.png 8888 8888\nsq.png 8888 8888\n");
        }
        CPuzzleRoomKinds::EnterIntoRoomFactory();
        // The last argument lists zoom_NetPuzzle as a further room only when it was written. An
        // empty list leaves the computer with no net room, the case tested near the end.
        ComputerTest::play("VictimId2PuzzleRoom", kDeskItems, {}, kHidden, text, settings,
                           netRoom ? "zoom_NetPuzzle\n" : "");
        // With no net room netKeys stays null, so no keys are marked picked and the desk stays
        // locked.
        netKeys = netRoom ? rooms->FindItemInRoom("zoom_NetPuzzle", "PELLY_KEYS") : nullptr;
        if (keys && netKeys != nullptr) netKeys->SetPlaceInInventory(true);
        // Messages and sounds from building the room are dropped so each assertion sees only what
        // the test's own steps caused.
        gui.messages.clear();
        silenceComputer();
    }
    auto& ticks() { return computer().GetTicks(); }
    bool playingNow(const char* name) { return sound(name)->isPlaying(); }
    // Goes from the entry menu through BTN_VICTIMID to the name search. Without the keys the tests
    // expect the screens to read "report" rather than "name".
    void toName() {
        computer().ShowEnterMainMenu();
        click("BTN_VICTIMID");
        click("BTN_ENTER_NAME");
    }
    // Sets the edit box text directly instead of typing it, then silences the computer so the
    // result sound heard afterwards comes from this SUBMIT click.
    void submit(const std::string& text) {
        computer().GetEditBox().SetText(text);
        silenceComputer();
        click("SUBMIT");
    }

    CSpyItem* netKeys = nullptr;
};

// ---- the keys

TEST_F(Desk, WithoutTheKeysNothingOpensAndSolveDoesNothing) {
    // Each case pairs settings with who holds what. Once [Inventory] names KEYRING, picked net
    // keys no longer open the desk; only the held ring does.
    const struct {
        const char* what;
        std::string settings;
        bool netKeysPicked;
        bool ringHeld;
        bool open;
    } cases[] = {
        {"net keys not picked", kNames + kWinInfo, false, false, false},
        {"net keys picked", kNames + kWinInfo, true, false, true},
        {"a named key item not held", kNames + kWinInfo + "[Inventory]\nitem = KEYRING\n", true, false, false},
        {"a named key item held", kNames + kWinInfo + "[Inventory]\nitem = KEYRING\n", false, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        play(c.settings, c.netKeysPicked);
        // Added after play because play pops KEYRING from the inventory.
        if (c.ringHeld) alice.inventory.AddItem(&item("KEYRING"));
        EXPECT_EQ(computer().IsKeysFound(), c.open);
        // Text set before the search opens, which shows that opening it clears the box only when
        // the desk is open.
        computer().GetEditBox().SetText("kept");
        toName();
        EXPECT_EQ(screens(), c.open ? "name" : "report");
        EXPECT_EQ(computer().GetEditBox().IsVisible(), c.open);
        EXPECT_EQ(computer().GetEditBox().GetText(), c.open ? "" : "kept") << "the search opens empty";
        computer().ShowMainMenu();
        silenceComputer();
        click("BTN_CHECK_MISSING_PERSONS");
        EXPECT_EQ(ticks().missingPersons(), c.open);
        EXPECT_EQ(playingNow("pc_result_complete"), c.open);
        EXPECT_FALSE(computer().IsDone()) << "the missing persons alone print nothing";
        // Solve wins only when the keys are found, and even the missing-persons tick before it
        // marks nothing done.
        computer().ExecuteAllAccessibleActions();
        EXPECT_EQ(computer().IsDone(), c.open);
    }
}

// ---- the name

TEST_F(Desk, TheTypedWordsMustBeTheNamesInAnyOrderAndCase) {
    // "jonas  jonas pelly" passes with a doubled space and a repeated word. "Pelly" lacks a name,
    // "Jonas Pelly Smith" adds one, and "" has none, so each of those fails.
    const struct {
        const char* typed;
        bool match;
    } cases[] = {{"Jonas Pelly", true},
                 {"pelly jonas", true},
                 {"PELLY,JONAS", true},
                 {"jonas  jonas pelly", true},
                 {"Pelly", false},
                 {"Jonas Pelly Smith", false},
                 {"", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        play();
        toName();
        submit(c.typed);
        EXPECT_EQ(ticks().nameEntered(), c.match);
        EXPECT_EQ(screens(), c.match ? "missing" : "message");
        EXPECT_EQ(playingNow(c.match ? "pc_result_complete" : "pc_result_failed"), true);
        EXPECT_FALSE(computer().IsDone()) << "not before the result screen is left";
    }
}

// Keystrokes plus Return submit as SUBMIT does. With [WinInfo] the result screen keeps only ESCAPE
// and no TESTWINDOW.
TEST_F(Desk, ANameTypedWithTheKeysAndReturnOpensTheResultScreen) {
    play();
    toName();
    type("pelly jonas");
    key(KeyCode::Return);
    EXPECT_EQ(screens(), "missing");
    EXPECT_TRUE(shown("PROFILE_BACK"));
    EXPECT_TRUE(shown("PROFILE_TITLE"));
    EXPECT_FALSE(shown("TESTWINDOW"));
    EXPECT_EQ(buttons(computer().GetMenus().missingPersons), std::vector<std::string>{"ESCAPE"});
}

// A game continued with the name half typed types on after it: the caret
// stands after the kept text, not before its first letter.
TEST_F(Desk, AContinuedNameTypesOnAfterItsLastLetter) {
    play();
    toName();
    type("jonas pell");
    // The half-typed name is saved, a fresh desk is played and opened to the search, and then the
    // record is loaded into it.
    SaveWriter out;
    computer().SaveSelf(nullptr, out);
    play();
    toName();
    SaveReader in(out.data(), out.size());
    computer().LoadSelf(nullptr, in);
    ASSERT_FALSE(in.failed()) << in.error();
    ASSERT_EQ(computer().GetEditBox().GetText(), "jonas pell");
    type("y");
    EXPECT_EQ(computer().GetEditBox().GetText(), "jonas pelly");
    key(KeyCode::Return);
    EXPECT_TRUE(ticks().nameEntered());
}

TEST_F(Desk, LeavingTheResultScreenPrintsTheReportInFront) {
    // The same win is run with each source of the keys: the net room's keys, then the ring named
    // in [Inventory].
    for (const bool ring : {false, true}) {
        SCOPED_TRACE(ring ? "the ring" : "the net's keys");
        play(kNames + kWinInfo + (ring ? "[Inventory]\nitem = KEYRING\n" : ""));
        if (ring) alice.inventory.AddItem(&item("KEYRING"));
        toName();
        submit("Jonas Pelly");
        silenceComputer();
        if (ring) {
            // With an item held the menus take no clicks: the step the
            // result screen's escape calls.
            computer().SetItemOnCursor(&item("KEYRING"), nullptr, nullptr);
            computer().OnCheckMissingEscape();
        } else {
            click("ESCAPE");
        }
        EXPECT_TRUE(computer().IsDone());
        EXPECT_EQ(screens(), "report");
        EXPECT_TRUE(shown("VICTIM_FILE"));
        EXPECT_FALSE(shown("ID_REPORT"));
        auto& items = computer().GetSpyItemManager();
        // End then Prev reaches the last item in the manager's order, which the test expects to be
        // VICTIM_FILE, drawn in front.
        items.End();
        items.Prev();
        EXPECT_EQ(items.GetCurrItem(), &item("VICTIM_FILE")) << "last drawn";
        EXPECT_TRUE(shown("CHECK_EN"));
        // The missing-persons button was never pressed: the report does not
        // tick it.
        EXPECT_FALSE(ticks().missingPersons());
        EXPECT_FALSE(shown("CHECK_CMP"));
        EXPECT_FALSE(shown("CHECK_CIDB")) << "the database is not this computer's";
        EXPECT_TRUE(ticks().victimId());
        EXPECT_TRUE(playingNow("pc_result_complete"));
        // The net room's keys stay in the inventory, but a held ring is taken when the report
        // prints.
        EXPECT_TRUE(netKeys->IsPlaceInInventory()) << "the net's keys are never taken";
        EXPECT_EQ(alice.inventory.IsItemExist("KEYRING"), false);
        if (ring) {
            EXPECT_EQ(computer().GetItemOnCursor(), nullptr);
        }

        // Done: nothing more.
        silenceComputer();
        computer().ShowMainMenu();
        EXPECT_FALSE(playingNow("pc_result_complete"));
        EXPECT_FALSE(playingNow("pc_result_failed"));
    }
}

// The room's text stays with the resources once read, so the room without
// it plays first.
TEST_F(Desk, AWrongNameShowsTheRoomsTextOrTheNotFoundScreen) {
    // Either button leaves the wrong-name screen for a fresh, empty search.
    for (const char* button : {"PERSON_NOT_FOUND", "ESCAPE"}) {
        SCOPED_TRACE(button);
        play();
        toName();
        submit("Jonas Smith");
        EXPECT_TRUE(gui.messages.empty());
        EXPECT_EQ(screens(), "message");
        EXPECT_TRUE(playingNow("pc_result_failed"));
        click(button);
        EXPECT_EQ(screens(), "name");
        EXPECT_TRUE(computer().GetEditBox().IsVisible());
        EXPECT_EQ(computer().GetEditBox().GetText(), "") << "the next try starts afresh";
    }

    // With MSG_ENTERWRONGNAME in the room's text, a wrong name sends that message to the gui and
    // goes straight back to the search, skipping the message screen.
    play(kNames + kWinInfo, true, true, "MSG_ENTERWRONGNAME \"No such person.\"\n");
    toName();
    submit("Jonas Smith");
    EXPECT_EQ(gui.messages, std::vector<std::string>{"Hall:MSG_ENTERWRONGNAME"});
    EXPECT_EQ(screens(), "name");
    EXPECT_TRUE(computer().GetEditBox().IsVisible());
    EXPECT_EQ(computer().GetEditBox().GetText(), "") << "the next try starts afresh";
    EXPECT_TRUE(playingNow("pc_result_failed"));
}

// Without [WinInfo], the SUBMIT that enters the name must not also run the result screen's SUBMIT.
// A second click is needed to print ID_REPORT.
TEST_F(Desk, WithoutWinInfoTheNamesSubmitDoesNotAlsoLeaveTheResultScreen) {
    play(kNames);
    toName();
    submit("jonas pelly");
    EXPECT_EQ(screens(), "missing");
    EXPECT_FALSE(computer().IsDone()) << "one click, one handler";
    EXPECT_TRUE(shown("TESTWINDOW"));
    EXPECT_EQ(buttons(computer().GetMenus().missingPersons), (std::vector<std::string>{"SUBMIT", "ESCAPE"}));
    click("SUBMIT");
    EXPECT_TRUE(computer().IsDone());
    EXPECT_TRUE(shown("ID_REPORT"));
}

// ---- Solve and the cursor

TEST_F(Desk, SolveWinsAndTheReportAndKeysAreHeldAtTheirCentre) {
    // Solve from the open search wins, returns to the entry screen, shows the report and takes the
    // ring. A second Solve plays nothing.
    play(kNames + kWinInfo + "[Inventory]\nitem = KEYRING\n");
    alice.inventory.AddItem(&item("KEYRING"));
    toName();
    computer().ExecuteAllAccessibleActions();
    EXPECT_TRUE(computer().IsDone());
    EXPECT_EQ(screens(), "entry");
    EXPECT_FALSE(computer().GetEditBox().IsVisible());
    EXPECT_TRUE(shown("VICTIM_FILE"));
    EXPECT_FALSE(alice.inventory.IsItemExist("KEYRING"));
    silenceComputer();
    computer().ExecuteAllAccessibleActions();
    EXPECT_FALSE(playingNow("pc_result_complete")) << "done: nothing more";

    // Each of the two items, placed on the cursor with an offset and a second item, ends up on the
    // cursor and still marked as in the inventory.
    for (const char* name : {"VICTIM_FILE", "KEYRING"}) {
        SCOPED_TRACE(name);
        CSpyItem& it = item(name);
        it.SetPlaceInInventory(true);
        const D3DXVECTOR2 offset(3, 4);
        computer().SetItemOnCursor(&it, &item("MESSAGE"), &offset);
        EXPECT_EQ(computer().GetItemOnCursor(), &it);
        EXPECT_TRUE(it.IsPlaceInInventory());
    }
}

// ---- settings and rooms that are missing

TEST_F(Desk, WithoutNamesNoTextMatchesButSolveStillWins) {
    // Both a missing [editbox] and an empty name list log one warning at build time. No text then
    // matches, not even empty, yet Solve still wins.
    for (const std::string& settings : {kWinInfo, "[editbox]\nname =\n" + kWinInfo}) {
        SCOPED_TRACE(settings);
        log.clear();
        play(settings);
        EXPECT_EQ(log.count("no accepted name"), 1u) << log.raw();
        toName();
        submit("");
        EXPECT_EQ(screens(), "message");
        computer().ExecuteAllAccessibleActions();
        EXPECT_TRUE(computer().IsDone());
    }
}

// A Report naming no item logs once and leaves the report item null. Winning still works and shows
// nothing.
TEST_F(Desk, AReportNamingNoItemIsToldAndNothingIsShown) {
    play(kNames + "[WinInfo]\nReport = NOTHING\nTestBack = PROFILE_BACK\n");
    EXPECT_EQ(log.count("names no item"), 1u) << log.raw();
    EXPECT_EQ(computer().GetReportItem(), nullptr);
    computer().ExecuteAllAccessibleActions();
    EXPECT_TRUE(computer().IsDone());
    EXPECT_FALSE(shown("ID_REPORT"));
}

TEST_F(Desk, WithoutTheNetRoomOrAPersonageTheKeysAreNotFound) {
    // The log is cleared after play so the count covers only the warning IsKeysFound itself gives
    // about the missing net room.
    play(kNames + kWinInfo, false, false);
    log.clear();
    EXPECT_FALSE(computer().IsKeysFound());
    EXPECT_EQ(log.count("zoom_NetPuzzle"), 1u) << log.raw();

    play(kNames + kWinInfo + "[Inventory]\nitem = KEYRING\n");
    // With no current personage the held ring can't be checked, so the keys are not found.
    // OnGameWin still marks the desk done.
    personages.current = nullptr;
    EXPECT_FALSE(computer().IsKeysFound());
    computer().OnGameWin();
    EXPECT_TRUE(computer().IsDone()) << "won, taking nothing";
}

// ---- the lifecycle and the record

TEST_F(Desk, AResetShowsTheEntryMenuInEveryState) {
    play();
    // A second desk that never loaded its resources still resets to kWired with its entry menu
    // visible.
    cVictimId2PuzzleRoom early;
    early.OneTimeInit(rooms.get(), &personages, &gui);
    early.Reset();
    EXPECT_EQ(early.GetState(), CRoomBase::kWired);
    EXPECT_TRUE(early.GetMenus().entry.IsVisible());

    ticks().nameEntered = true;
    computer().ShowMainMenu();
    computer().Reset();
    EXPECT_EQ(screens(), "entry");
    EXPECT_FALSE(ticks().nameEntered());

    // Released, its items gone: the entry menu it shows is empty.
    computer().DeleteRes();
    computer().Reset();
    EXPECT_TRUE(computer().GetMenus().entry.IsVisible());
    EXPECT_TRUE(computer().GetMenus().entry.GetButtons().empty());
    EXPECT_EQ(computer().GetReportItem(), nullptr);
}

TEST_F(Desk, TheRecordIsTheComputersAloneInEitherShape) {
    for (const bool winInfo : {true, false}) {
        SCOPED_TRACE(winInfo ? "with WinInfo" : "without");
        play(kNames + (winInfo ? kWinInfo : ""));
        toName();
        submit("jonas pelly");
        // The computer's own part of the save. ReadRecord must consume it exactly, with nothing
        // left over.
        const std::vector<unsigned char> part = computer_test::ownPart(computer());
        SaveReader in(part.data(), part.size());
        cBaseVictimIdPuzzle::Record record;
        ASSERT_TRUE(cVictimId2PuzzleRoom::ReadRecord(in, record)) << in.error();
        EXPECT_TRUE(in.atEnd()) << "no tail";
        // One button (ESCAPE) with [WinInfo] and two (SUBMIT, ESCAPE) without, matching the result
        // screens checked above.
        EXPECT_EQ(record.menus[3].buttons.size(), winInfo ? 1u : 2u);
        EXPECT_EQ(record.report, winInfo ? "Hall:VICTIM_FILE" : "Hall:ID_REPORT");
        EXPECT_TRUE(record.ticks[4].flag) << "name entered";

        // One extra byte after a valid record makes ReadRecord fail and marks the reader failed.
        std::vector<unsigned char> longer = part;
        longer.push_back(7);
        SaveReader extra(longer.data(), longer.size());
        EXPECT_FALSE(cVictimId2PuzzleRoom::ReadRecord(extra, record));
        EXPECT_TRUE(extra.failed());

        // The record taken back after Reset restores both the name tick and the result screen.
        SaveWriter out;
        computer().SaveSelf(nullptr, out);
        computer().Reset();
        SaveReader back(out.data(), out.size());
        computer().LoadSelf(nullptr, back);
        ASSERT_FALSE(back.failed()) << back.error();
        EXPECT_TRUE(back.atEnd());
        EXPECT_TRUE(ticks().nameEntered());
        EXPECT_EQ(screens(), "missing");
    }
}

}  // namespace
