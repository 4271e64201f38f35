// The crime-database searcher: names and telephone numbers typed into the
// police computer and compared with the room's text; the two papers it
// takes, the screens it shows, Solve, re-entering in the second stage, and
// its record after the screen's.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/investigation/CPuzzleRoomKinds.h"
#include "game/puzzles/crimesearcher/cCrimeSearcherRoom.h"
#include "game/puzzles/victimid/ComputerFixture.h"
#include "game/rooms/CInventory.h"
#include "game/rooms/CRoomFactory.h"
#include "game/save/SaveReader.h"
#include "game/save/SaveWriter.h"
#include "game/scene/CSpyItem.h"
#include "vorn/audio/aSound.h"

namespace {

using computer_test::Bytes;

// Tests for cCrimeSearcherRoom, run through the ComputerTest fixture. Each test builds the room
// from its item list and a generated room text, and puts the papers into Alice's inventory. It
// then drives the police computer the way a player does: entry menu, a look-up button, typing,
// Submit or Return. The tests check the screen shown, the name and phone ticks, the papers held,
// the messages said and the result field. Two parameter tables cover refused inputs and Solve
// pressed from every state reachable by hand. The last tests check the room's save record, round
// trips, refused records and creation through the room factory.
const std::vector<std::string> kSearcherItems = {
    "PERSON_NOT_FOUND", "PROFILE_TITLE", "ANSWERDLG",      "BTN_VICTIMID_GRAYED", "CAPT_ENTER_PHONE",
    "PHONE1",           "TWO_NUMBERS",   "MOVIE_DETECTOR", "INFORMATION",         "PHONE_NUMBER"};

// These values match the text's TRUE_NAME2 and TRUE_PHONE1 to TRUE_PHONE3 entries; kName is only
// one of the three names the room accepts.
const char* const kName = "jones";
const char* const kPhone1 = "5551234";
const char* const kPhone2 = "5550002";
const char* const kPhone3 = "5550003";

// Builds the room's text as one `KEY "value"` line per answer, plus ten NameRes lines. leaveOut
// drops one key: roomText("TRUE_PHONE1") omits the line `TRUE_PHONE1 "5551234"`, so that answer is
// missing from the room's text.
std::string roomText(const std::string& leaveOut = "") {
    std::string text;
    const std::pair<const char*, const char*> keys[] = {
        {"TRUE_NAME1", "j jones"}, {"TRUE_NAME2", kName},    {"TRUE_NAME3", "jjones"},     {"TRUE_PHONE1", kPhone1},
        {"TRUE_PHONE2", kPhone2},  {"TRUE_PHONE3", kPhone3}, {"MSG_PHONE2INFO", "second"}, {"MSG_PHONE3INFO", "third"}};
    for (const auto& [key, value] : keys)
        if (leaveOut != key) text += std::string(key) + " \"" + value + "\"\n";
    // The ten NameRes lines are what a found name writes into the result field, each prefixed with
    // its index (see the name test's expected "1line 1\n").
    for (int i = 1; i <= 10; ++i) text += "NameRes" + std::to_string(i) + " \"line " + std::to_string(i) + "\"\n";
    return text;
}

class Searcher : public computer_test::ComputerTest<cCrimeSearcherRoom> {
protected:
    // The searcher with both papers in Alice's inventory unless told.
    void play(const std::string& text = roomText(), bool paper1 = true, bool paper2 = false) {
        // The puzzle room kinds are registered in the factory first, because the room is created
        // by its class name "CrimeSearcherRoom".
        CPuzzleRoomKinds::EnterIntoRoomFactory();
        ComputerTest::play("CrimeSearcherRoom", kSearcherItems, {},
                           {"PHONE1", "TWO_NUMBERS", "MOVIE_DETECTOR", "INFORMATION", "PHONE_NUMBER"}, text);
        if (paper1) alice.inventory.AddItem(&item("INFORMATION"));
        if (paper2) alice.inventory.AddItem(&item("PHONE_NUMBER"));
        // Messages said while building are cleared, so each test counts only the lines its own
        // actions produce.
        gui.messages.clear();
    }
    bool holds(const char* paper) { return alice.inventory.IsItemExist(paper); }
    // Returns a reference, so tests can both read a tick (ticks().name()) and clear it by hand
    // (ticks().phone = false) to free its button.
    auto& ticks() { return computer().GetTicks(); }

    // From the entry menu: the look-up's button, the typed text, then
    // Submit (or Return).
    void lookUp(bool phone, const std::string& text, bool byReturn = false) {
        ASSERT_EQ(screens(), "entry");
        click(phone ? "BTN_LOOKPHONE" : "BTN_LOOKNAME");
        ASSERT_EQ(screens(), "name");
        ASSERT_TRUE(computer().GetEditBox().IsVisible());
        type(text);
        ASSERT_EQ(computer().GetEditBox().GetText(), text);
        // Sounds are silenced before submitting, so the check below sees only the sound started by
        // this submission, not one left over from the clicks.
        silenceComputer();
        // Return and the SUBMIT button are both exercised, because either one must submit the
        // typed text.
        if (byReturn)
            key(KeyCode::Return);
        else
            click("SUBMIT");
        EXPECT_TRUE(sound("pc_result_complete")->isPlaying()) << "after every submission";
    }
    // FIND_DLG is the room's result field; the record test confirms it as resultField.
    std::wstring result() { return item("FIND_DLG").GetText(); }
    // The first stage done, back on the entry menu: the name and the first
    // number found; the phone button freed by hand unless told.
    void findNameAndFirstNumber(bool freePhoneButton = true) {
        lookUp(false, kName);
        click("ESCAPE");
        lookUp(true, kPhone1);
        ASSERT_TRUE(computer().IsPhone1Found());
        click("ESCAPE");
        if (!freePhoneButton) return;
        ticks().phone = false;
        computer().ShowEnterMainMenu();
    }
};

// ---- not found

struct Refusal {
    const char* what;
    bool paper2;
    bool firstNumberFound;
    bool phone;
    const char* typed;
};

class SearcherRefuses : public Searcher, public testing::WithParamInterface<Refusal> {};

TEST_P(SearcherRefuses, ShowsTheNotFoundScreenAndChangesNothing) {
    const Refusal r = GetParam();
    play(roomText(), true, r.paper2);
    if (r.firstNumberFound) {
        // Runs the first stage with the phone button freed, so that the later numbers can be typed
        // in phone mode.
        findNameAndFirstNumber();
        ASSERT_FALSE(holds("INFORMATION"));
    }
    // Taken before the refused look-up, so the test can show that a not-found answer changes
    // neither tick.
    const bool nameTick = ticks().name(), phoneTick = ticks().phone();
    gui.messages.clear();
    lookUp(r.phone, r.typed);
    EXPECT_EQ(screens(), "message");
    EXPECT_TRUE(shown("PERSON_NOT_FOUND"));
    EXPECT_TRUE(shown("ESCAPE"));
    EXPECT_FALSE(shown("EDITBOXTEXT"));
    // The streamed front() is evaluated only when the expectation fails, that is, only when a
    // message exists to print.
    EXPECT_TRUE(gui.messages.empty()) << gui.messages.front();
    EXPECT_EQ(ticks().name(), nameTick);
    EXPECT_EQ(ticks().phone(), phoneTick);
    EXPECT_FALSE(computer().IsPhone2Found());
    EXPECT_FALSE(computer().IsPhone3Found());
    EXPECT_EQ(holds("INFORMATION"), !r.firstNumberFound);
    EXPECT_EQ(holds("PHONE_NUMBER"), r.paper2);
    EXPECT_EQ(result(), L"");
    EXPECT_EQ(computer().IsPhoneMode(), r.phone);
}

// The second and third numbers are refused both before the first number is found and, once it is,
// while the second paper is missing.
INSTANTIATE_TEST_SUITE_P(
    Table, SearcherRefuses,
    testing::Values(Refusal{"a number in name mode", false, false, false, kPhone1},
                    Refusal{"a name in phone mode", false, false, true, kName},
                    Refusal{"a wrong number", false, false, true, "5559999"},
                    Refusal{"the answer with a letter more", false, false, false, "joness"},
                    Refusal{"an empty box", false, false, true, ""},
                    Refusal{"the second number before the first", true, false, true, kPhone2},
                    Refusal{"the third number before the first", true, false, true, kPhone3},
                    Refusal{"the second number without the second paper", false, true, true, kPhone2},
                    Refusal{"the third number without the second paper", false, true, true, kPhone3}));

TEST_F(Searcher, BothButtonsOfTheNotFoundScreenLeadBackToTheEntryMenu) {
    play();
    for (const char* back : {"PERSON_NOT_FOUND", "ESCAPE"}) {
        // "1" matches no answer, so each round lands on the not-found screen, submitted here by
        // Return.
        lookUp(true, "1", true);
        ASSERT_EQ(screens(), "message");
        click(back);
        EXPECT_EQ(screens(), "entry") << back;
        EXPECT_FALSE(shown("PERSON_NOT_FOUND"));
    }
}

// ---- the first stage

TEST_F(Searcher, ANameFoundFillsTheRecordWithTenLinesAndTakesNothingAlone) {
    play();
    lookUp(false, kName, true);
    std::wstring lines;
    // For i = 1 this gives "1line 1\n": each NameRes text is prefixed with its index and ends its
    // own line.
    for (int i = 1; i <= 10; ++i) lines += std::to_wstring(i) + L"line " + std::to_wstring(i) + L"\n";
    EXPECT_EQ(result(), lines);
    EXPECT_EQ(screens(), "name");
    // The "Hall:" prefix is the room's name; the factory test shows the entity "CrimeSearcherRoom
    // : Hall".
    EXPECT_EQ(gui.messages, std::vector<std::string>{"Hall:MSG_ABOUTNAME"});
    EXPECT_TRUE(ticks().name());
    EXPECT_FALSE(ticks().phone());
    EXPECT_TRUE(holds("INFORMATION")) << "the first number is not found yet";
    EXPECT_FALSE(computer().IsPhoneMode());

    // Back on the entry menu the name button is locked.
    click("ESCAPE");
    // CHECK_LUN is the name look-up's tick; once shown, the name button takes no click and the
    // screen stays "entry".
    EXPECT_TRUE(shown("CHECK_LUN"));
    click("BTN_LOOKNAME");
    EXPECT_EQ(screens(), "entry");

    // The first number then takes the paper.
    lookUp(true, kPhone1);
    EXPECT_FALSE(holds("INFORMATION"));
    // Starting a look-up empties the result field the name filled.
    EXPECT_EQ(result(), L"") << "looking up empties the result field";
}

TEST_F(Searcher, EachAcceptedNameIsFound) {
    play();
    for (const char* name : {"j jones", "jjones"}) {
        lookUp(false, name);
        EXPECT_EQ(gui.messages.back(), "Hall:MSG_ABOUTNAME") << name;
        EXPECT_EQ(screens(), "name");
        // Clearing the name tick and redrawing the menu frees the name button, so the next
        // accepted spelling can be typed.
        ticks().name = false;
        click("ESCAPE");
        computer().ShowEnterMainMenu();
    }
}

TEST_F(Searcher, TheFirstNumberShowsTheProfileTicksOnlyItsOwnLookUpAndTheNameThenTakesThePaper) {
    play();
    lookUp(true, kPhone1);
    // "missing" is the missing-persons profile screen; the record test lists its buttons and
    // decorations.
    EXPECT_EQ(screens(), "missing");
    for (const char* part : {"PROFILE_TITLE", "MESSAGE", "ANSWERDLG", "ESCAPE", "PHONE1"})
        EXPECT_TRUE(shown(part)) << part;
    EXPECT_FALSE(shown("SUBMIT"));
    EXPECT_EQ(gui.messages, std::vector<std::string>{"Hall:MSG_ABOUTPHONE"});
    EXPECT_TRUE(computer().IsPhone1Found());
    EXPECT_FALSE(ticks().name()) << "no name was looked up";
    EXPECT_TRUE(ticks().phone());
    EXPECT_TRUE(holds("INFORMATION")) << "the name is not found yet";
    EXPECT_FALSE(ticks().victimId());

    // The profile's escape leads back: the number's tick alone, its button
    // locked, the name's button free.
    click("ESCAPE");
    EXPECT_EQ(screens(), "entry");
    EXPECT_FALSE(shown("CHECK_LUN"));
    EXPECT_TRUE(shown("CHECK_LUPN"));
    click("BTN_LOOKPHONE");
    EXPECT_EQ(screens(), "entry");

    // The name then: its own tick, and the paper taken.
    lookUp(false, kName);
    EXPECT_TRUE(ticks().name());
    EXPECT_FALSE(holds("INFORMATION"));
    click("ESCAPE");
    EXPECT_TRUE(shown("CHECK_LUN"));
    EXPECT_TRUE(shown("CHECK_LUPN"));

    // Typed again (the button freed by hand): its message and the profile
    // again, and nothing else changes.
    ticks().phone = false;
    computer().ShowEnterMainMenu();
    item("PHONE1").SetVisible(false);
    alice.inventory.AddItem(&item("INFORMATION"));
    gui.messages.clear();
    lookUp(true, kPhone1);
    EXPECT_EQ(gui.messages, std::vector<std::string>{"Hall:MSG_ABOUTPHONE"});
    EXPECT_EQ(screens(), "missing");
    EXPECT_FALSE(ticks().phone());
    EXPECT_FALSE(shown("PHONE1"));
    EXPECT_TRUE(holds("INFORMATION"));
}

// A look-up's button locked by its tick says why it takes no click, each
// time, and stays on the entry menu; a button that takes clicks says none
// of it.
TEST_F(Searcher, ATickedLookUpsButtonSaysWhyItTakesNoClick) {
    play();
    // Clicks twice to show that the locked button repeats its line every time and never leaves the
    // entry menu.
    const auto lockedSays = [&](const char* button, const std::string& line) {
        SCOPED_TRACE(button);
        ASSERT_EQ(screens(), "entry");
        for (int i = 0; i < 2; ++i) {
            gui.messages.clear();
            click(button);
            EXPECT_EQ(gui.messages, std::vector<std::string>{"Hall:" + line});
            EXPECT_EQ(screens(), "entry");
        }
    };
    lookUp(false, kName);
    click("ESCAPE");
    lockedSays("BTN_LOOKNAME", "MSG_NAME_DONE");

    // The first number without the second paper: nothing left to look up
    // until the paper is held.
    lookUp(true, kPhone1);
    click("ESCAPE");
    lockedSays("BTN_LOOKPHONE", "MSG_NUMBER_WAITS");
    lockedSays("BTN_LOOKNAME", "MSG_NAME_DONE");

    // With the paper the button takes clicks, and says nothing of it.
    alice.inventory.AddItem(&item("PHONE_NUMBER"));
    // Leaving and entering the room again is what frees the phone button once the second paper is
    // held.
    computer().Exit();
    computer().Entry("Case", nullptr);
    gui.messages.clear();
    click("BTN_LOOKPHONE");
    EXPECT_EQ(screens(), "name");
    EXPECT_TRUE(gui.messages.empty()) << gui.messages.front();
    click("ESCAPE");

    // Every number found.
    lookUp(true, kPhone2);
    click("ESCAPE");
    lookUp(true, kPhone3);
    click("ESCAPE");
    lockedSays("BTN_LOOKPHONE", "MSG_NUMBERS_DONE");
}

// The first paper is carried on the cursor instead of lying in the inventory.
TEST_F(Searcher, TheFirstPaperIsTakenFromTheCursorToo) {
    play();
    lookUp(false, kName);
    click("ESCAPE");
    click("BTN_LOOKPHONE");
    type(kPhone1);
    CInventory& strip = alice.inventory;
    CSpyItem* paper = strip.PopItem("INFORMATION");
    ASSERT_NE(paper, nullptr);
    // Finding the first number must take the paper from the cursor too, leave the cursor empty and
    // enable the panel again.
    computer().SetItemOnCursor(paper, nullptr, nullptr);
    key(KeyCode::Return);
    EXPECT_TRUE(computer().IsPhone1Found());
    EXPECT_EQ(computer().GetItemOnCursor(), nullptr);
    EXPECT_TRUE(gui.panelEnabled);
}

TEST_F(Searcher, WithoutACurrentPersonageNothingIsTaken) {
    play();
    // With no current personage the first number still counts as found, but the paper stays and
    // the second stage does not open.
    personages.current = nullptr;
    computer().OnLookPhone();
    computer().GetEditBox().SetText(kPhone1);
    computer().OnEnterNameReturn();
    EXPECT_TRUE(computer().IsPhone1Found());
    EXPECT_TRUE(holds("INFORMATION"));
    EXPECT_FALSE(computer().IsMode2());
}

// ---- the second stage

TEST_F(Searcher, TheSecondAndThirdNumbersShowTheirTextsThenTheTwoNumbersAndTakeTheSecondPaper) {
    play();
    findNameAndFirstNumber(false);
    alice.inventory.AddItem(&item("PHONE_NUMBER"));
    // Entering again while the second stage is open frees the phone button.
    computer().Exit();
    computer().Entry("Case", nullptr);
    EXPECT_FALSE(ticks().phone());
    EXPECT_EQ(screens(), "entry");
    EXPECT_FALSE(shown("CHECK_LUPN"));
    gui.messages.clear();

    lookUp(true, kPhone2);
    EXPECT_EQ(result(), L"second");
    EXPECT_EQ(gui.messages, std::vector<std::string>{"Hall:MSG_ABOUTPHONE2"});
    EXPECT_EQ(screens(), "name");
    EXPECT_TRUE(computer().IsPhone2Found());
    // The second paper stays until the third number is found as well.
    EXPECT_TRUE(holds("PHONE_NUMBER"));
    EXPECT_FALSE(shown("TWO_NUMBERS"));
    EXPECT_FALSE(ticks().phone());

    click("ESCAPE");
    lookUp(true, kPhone3);
    EXPECT_EQ(result(), L"third");
    EXPECT_EQ(gui.messages.back(), "Hall:MSG_ABOUTPHONE3");
    EXPECT_TRUE(computer().IsPhone3Found());
    EXPECT_TRUE(shown("TWO_NUMBERS"));
    EXPECT_FALSE(holds("PHONE_NUMBER"));
    EXPECT_TRUE(ticks().phone());
    EXPECT_TRUE(computer().IsMode2()) << "done, the stage stays open";

    // Entering again with the stage done changes nothing.
    alice.inventory.AddItem(&item("PHONE_NUMBER"));
    computer().Exit();
    computer().Entry("Case", nullptr);
    EXPECT_TRUE(ticks().phone());
}

TEST_F(Searcher, SolveAfterTheFirstNumberAloneFindsTheNameAndTakesTheNote) {
    play();
    lookUp(true, kPhone1);
    click("ESCAPE");
    ASSERT_TRUE(holds("INFORMATION"));
    computer().SolvePuzzle();
    EXPECT_TRUE(ticks().name());
    EXPECT_TRUE(ticks().phone());
    EXPECT_FALSE(holds("INFORMATION"));
}

TEST_F(Searcher, TheThirdNumberTellsOfTheDetectorWhileItShows) {
    play(roomText(), true, true);
    findNameAndFirstNumber();
    // While MOVIE_DETECTOR shows, the third number says MSG_ABOUTPHONE4 in place of
    // MSG_ABOUTPHONE3.
    item("MOVIE_DETECTOR").SetVisible(true);
    gui.messages.clear();
    lookUp(true, kPhone3);
    EXPECT_EQ(gui.messages, std::vector<std::string>{"Hall:MSG_ABOUTPHONE4"});
    EXPECT_TRUE(computer().IsPhone3Found());
    EXPECT_TRUE(holds("PHONE_NUMBER")) << "the second number is not found yet";
}

TEST_F(Searcher, EnteringWithoutTheSecondPaperKeepsThePhoneButtonLocked) {
    play();
    findNameAndFirstNumber(false);
    computer().Exit();
    computer().Entry("Case", nullptr);
    EXPECT_TRUE(ticks().phone());
}

// ---- answers missing from the room's text

TEST_F(Searcher, AMissingAnswerIsLoggedOnceAndAnEmptyBoxDoesNotMatchIt) {
    // Building the room logs the missing answer once, prefixed with the class and room name.
    play(roomText("TRUE_PHONE1"));
    EXPECT_EQ(log.count("the answer \"TRUE_PHONE1\" is missing from the room's text or empty; it matches nothing"), 1u)
        << log.raw();
    // Exactly one log line carries the room's prefix, so no other warning comes from the room.
    EXPECT_EQ(log.count("cCrimeSearcherRoom <Hall>"), 1u);
    // A missing answer matches nothing, so an empty box is refused as not found in both phone and
    // name mode.
    lookUp(true, "");
    EXPECT_EQ(screens(), "message");
    EXPECT_FALSE(computer().IsPhone1Found());
    click("ESCAPE");
    lookUp(false, "");
    EXPECT_EQ(screens(), "message");
    EXPECT_FALSE(ticks().name());
    // Asking again logs nothing more of the answer.
    EXPECT_EQ(log.count("cCrimeSearcherRoom <Hall>"), 1u);
}

// ---- Solve and the grey button

TEST_F(Searcher, SolveFinishesTheStageThatIsOpen) {
    play();
    // The first press finishes only the first stage; the numbers from the page wait until
    // PHONE_NUMBER is held.
    computer().SolvePuzzle();
    EXPECT_TRUE(computer().IsPhone1Found());
    EXPECT_TRUE(ticks().name());
    EXPECT_TRUE(ticks().phone());
    EXPECT_TRUE(shown("PHONE1"));
    EXPECT_FALSE(holds("INFORMATION"));
    EXPECT_EQ(screens(), "entry");
    EXPECT_FALSE(computer().IsPhone2Found());

    alice.inventory.AddItem(&item("PHONE_NUMBER"));
    gui.messages.clear();
    computer().SolvePuzzle();
    EXPECT_TRUE(computer().IsPhone2Found());
    EXPECT_TRUE(computer().IsPhone3Found());
    // Solve runs the second number and then the third, so the result field keeps the third
    // number's text.
    EXPECT_EQ(result(), L"third");
    EXPECT_EQ(gui.messages, (std::vector<std::string>{"Hall:MSG_ABOUTPHONE2", "Hall:MSG_ABOUTPHONE3"}));
    EXPECT_TRUE(shown("TWO_NUMBERS"));
    EXPECT_FALSE(holds("PHONE_NUMBER"));
    EXPECT_EQ(screens(), "entry");
}

// Solve from every state a player reaches by hand, with each paper held or
// not: it makes the look-ups still open in their order (the name and the
// first number before the page's), never one made already, and a second
// press changes nothing. Each result line is said once at most, by hand or
// by Solve; the page's numbers wait for the page.
struct SolveFrom {
    const char* what;
    bool paper1;
    bool paper2;
    // Typed by hand first, each from the entry menu: 'n' the name, '1' to
    // '3' the numbers.
    const char* typed;
};

class SearcherSolves : public Searcher, public testing::WithParamInterface<SolveFrom> {};

TEST_P(SearcherSolves, EveryLookUpStillOpenInOrderAndNoneTwice) {
    const SolveFrom c = GetParam();
    play(roomText(), c.paper1, c.paper2);
    const std::string typed = c.typed;
    // Each step is typed from the entry menu: 'n' types kName in name mode, and '1', '2' and '3'
    // type kPhone1 to kPhone3 in phone mode. "n13", for example, looks up the name, then the first
    // number, then the third.
    for (const char step : typed) {
        lookUp(step != 'n', step == 'n' ? kName : step == '1' ? kPhone1 : step == '2' ? kPhone2 : kPhone3);
        click("ESCAPE");
        ASSERT_EQ(screens(), "entry");
    }
    ASSERT_FALSE(computer().IsWon());
    computer().SolvePuzzle();

    EXPECT_TRUE(ticks().name());
    EXPECT_TRUE(computer().IsPhone1Found());
    EXPECT_TRUE(shown("PHONE1"));
    EXPECT_FALSE(holds("INFORMATION"));
    EXPECT_TRUE(ticks().phone()) << "every number at hand is traced";
    EXPECT_EQ(computer().IsPhone2Found(), c.paper2);
    EXPECT_EQ(computer().IsPhone3Found(), c.paper2);
    EXPECT_EQ(shown("TWO_NUMBERS"), c.paper2);
    EXPECT_FALSE(holds("PHONE_NUMBER"));
    EXPECT_EQ(computer().IsWon(), c.paper2);
    EXPECT_EQ(screens(), "entry");
    const std::pair<char, std::string> lines[] = {{'n', "Hall:MSG_ABOUTNAME"},
                                                  {'1', "Hall:MSG_ABOUTPHONE"},
                                                  {'2', "Hall:MSG_ABOUTPHONE2"},
                                                  {'3', "Hall:MSG_ABOUTPHONE3"}};
    for (const auto& [step, line] : lines) {
        // The name's record is shown by its look-up alone.
        const bool made = typed.find(step) != std::string::npos || step == '1' || (step != 'n' && c.paper2);
        EXPECT_EQ(std::count(gui.messages.begin(), gui.messages.end(), line), made ? 1 : 0) << line;
    }

    // Nothing is left for a second press.
    const std::vector<std::string> said = gui.messages;
    computer().SolvePuzzle();
    EXPECT_EQ(gui.messages, said);
    EXPECT_EQ(computer().IsWon(), c.paper2);
    EXPECT_TRUE(ticks().phone());
    EXPECT_EQ(screens(), "entry");
}

INSTANTIATE_TEST_SUITE_P(Table, SearcherSolves,
                         testing::Values(SolveFrom{"nothing typed, both papers", true, true, ""},
                                         SolveFrom{"nothing typed, the page alone", false, true, ""},
                                         SolveFrom{"nothing typed, the note alone", true, false, ""},
                                         SolveFrom{"nothing typed, no paper", false, false, ""},
                                         SolveFrom{"the name typed, both papers", true, true, "n"},
                                         SolveFrom{"the name typed, the note alone", true, false, "n"},
                                         SolveFrom{"the first number typed, both papers", true, true, "1"},
                                         SolveFrom{"the first number typed, the note alone", true, false, "1"},
                                         SolveFrom{"the name and the first number typed, the page", true, true, "n1"},
                                         SolveFrom{"the name and the first number typed, no page", true, false, "n1"},
                                         SolveFrom{"the page's first number typed", true, true, "n12"},
                                         SolveFrom{"the page's first number typed, the name not", true, true, "12"},
                                         SolveFrom{"the page's second number typed", true, true, "n13"}));

TEST_F(Searcher, TheGreyButtonDoesNothingAndTheVictimIdTickNeverSets) {
    play();
    using V = std::vector<std::string>;
    // Checks each menu's layout: the entry menu's buttons end with the grey copy of the victim-id
    // button.
    EXPECT_EQ(buttons(computer().GetMenus().entry), (V{"BTN_LOOKNAME", "BTN_LOOKPHONE", "BTN_VICTIMID_GRAYED"}));
    EXPECT_EQ(buttons(computer().GetMenus().message), (V{"PERSON_NOT_FOUND", "ESCAPE"}));
    EXPECT_EQ(buttons(computer().GetMenus().missingPersons), V{"ESCAPE"});
    EXPECT_EQ(background(computer().GetMenus().missingPersons), "PROFILE_TITLE");
    EXPECT_EQ(decorations(computer().GetMenus().missingPersons), (V{"MESSAGE", "ANSWERDLG"}));
    silenceComputer();
    click("BTN_VICTIMID_GRAYED");
    EXPECT_EQ(screens(), "entry");
    // The grey copy plays no click sound and stays on the entry menu.
    EXPECT_FALSE(sound("pc_button_mouseclick")->isPlaying()) << "the grey copy has no sounds";
    // Even after Solve finishes both stages, the victim-id tick and its check item stay unset.
    computer().SolvePuzzle();
    alice.inventory.AddItem(&item("PHONE_NUMBER"));
    computer().SolvePuzzle();
    EXPECT_FALSE(ticks().victimId());
    EXPECT_FALSE(shown("CHECK_VICKID"));
}

// ---- the record

TEST_F(Searcher, TheRecordEndsWithTheResultFieldAndTheFourFlags) {
    play(roomText(), true, true);
    findNameAndFirstNumber();
    lookUp(true, kPhone2);
    const std::vector<unsigned char> part = computer_test::ownPart(computer());
    Bytes tail;
    // The record's own part ends with a reference to the result field, then one byte each for
    // phone1Found, phone2Found, phone3Found and phoneMode. Here that is 1, 1, 0, 1, as the decoded
    // fields below confirm.
    tail.ref("FIND_DLG").u8(1).u8(1).u8(0).u8(1);
    ASSERT_GT(part.size(), tail.b.size());
    EXPECT_EQ(std::vector<unsigned char>(part.end() - tail.b.size(), part.end()), tail.b);

    SaveReader in(part.data(), part.size());
    cCrimeSearcherRoom::Record record;
    ASSERT_TRUE(cCrimeSearcherRoom::ReadRecord(in, record)) << in.error();
    EXPECT_TRUE(in.atEnd());
    EXPECT_EQ(record.resultField, "Hall:FIND_DLG");
    EXPECT_TRUE(record.phone1Found);
    EXPECT_TRUE(record.phone2Found);
    EXPECT_FALSE(record.phone3Found);
    EXPECT_TRUE(record.phoneMode);
    // The base part is read as well: the first menu ends with the grey button, and tick 2 is the
    // name tick, set.
    EXPECT_EQ(record.base.menus[0].buttons.back().first, "Hall:BTN_VICTIMID_GRAYED");
    EXPECT_EQ(record.base.ticks[2].item, "Hall:CHECK_LUN");
    EXPECT_TRUE(record.base.ticks[2].flag);
}

TEST_F(Searcher, ARoundTripMidwayThroughTheSecondStageGoesOnWhereItWas) {
    play(roomText(), true, true);
    findNameAndFirstNumber();
    lookUp(true, kPhone2);
    SaveWriter out;
    computer().SaveSelf(nullptr, out);

    // Reset clears the found flags, so the load below is what restores them.
    computer().Reset();
    ASSERT_FALSE(computer().IsPhone1Found());
    SaveReader in(out.data(), out.size());
    computer().LoadSelf(nullptr, in);
    ASSERT_FALSE(in.failed()) << in.error();
    EXPECT_TRUE(in.atEnd());
    EXPECT_TRUE(computer().IsPhone1Found());
    EXPECT_TRUE(computer().IsPhone2Found());
    EXPECT_FALSE(computer().IsPhone3Found());
    EXPECT_TRUE(computer().IsPhoneMode());
    EXPECT_TRUE(ticks().name());
    EXPECT_EQ(computer().GetResultField(), &item("FIND_DLG"));

    // (The items' own records would restore what the screen showed.)
    computer().ShowEnterMainMenu();
    // Going on after the load shows the second stage continues: the third number completes it and
    // takes the paper.
    lookUp(true, kPhone3);
    EXPECT_TRUE(shown("TWO_NUMBERS"));
    EXPECT_FALSE(holds("PHONE_NUMBER"));

    // A record cut short is refused whole.
    std::vector<unsigned char> cut(out.data(), out.data() + out.size() - 1);
    SaveReader shortIn(cut.data(), cut.size());
    computer().LoadSelf(nullptr, shortIn);
    EXPECT_TRUE(shortIn.failed());
    EXPECT_TRUE(computer().IsPhone3Found());

    // So is one whose result field names no item of the room ("FIND_DLX").
    std::vector<unsigned char> other(out.data(), out.data() + out.size());
    // Checks that the byte at this offset is the 'G' of FIND_DLG before changing it, so the edit
    // is known to hit the result field's name.
    ASSERT_EQ(other[other.size() - 4 - 2], 'G');
    other[other.size() - 4 - 2] = 'X';
    SaveReader otherIn(other.data(), other.size());
    computer().LoadSelf(nullptr, otherIn);
    EXPECT_TRUE(otherIn.failed());
    // A result field naming no item of the room is refused, and the room keeps its own field and
    // flags.
    EXPECT_NE(otherIn.error().find("names a result field not the room's"), std::string::npos) << otherIn.error();
    EXPECT_EQ(computer().GetResultField(), &item("FIND_DLG"));
    EXPECT_TRUE(computer().IsPhone3Found());
}

// ---- what the rooms manager and the saved game see

TEST_F(Searcher, TheRoomsManagerMakesItByItsClassAndNamesItsRecordAfterIt) {
    play();
    EXPECT_EQ(computer().GetClassName(), "CrimeSearcherRoom");
    EXPECT_EQ(computer().GetEntityName(), "CrimeSearcherRoom : Hall");
    EXPECT_EQ(log.count("Warning, class"), 0u);
    EXPECT_TRUE(computer().IsEnableSolveBtn());
    // The factory creates the room by its registered name "CrimeSearcherRoom" and gives back
    // nullptr for the C++ class name.
    std::unique_ptr<CRoomBase> made(CRoomFactory::Create("CrimeSearcherRoom"));
    EXPECT_NE(dynamic_cast<cCrimeSearcherRoom*>(made.get()), nullptr);
    EXPECT_EQ(std::unique_ptr<CRoomBase>(CRoomFactory::Create("cCrimeSearcherRoom")), nullptr);
}

}  // namespace
