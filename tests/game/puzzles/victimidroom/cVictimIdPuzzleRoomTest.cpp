// The identification bureau's computer played through its screens: the
// grey look-ups, the name that cannot be typed, the features table, the
// fingerprint search with its bar and pictures, the report, Solve, the
// items a room may lack and the record.

#include "game/puzzles/victimidroom/cVictimIdPuzzleRoom.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/investigation/CPuzzleRoomKinds.h"
#include "game/investigation/CTipEvents.h"
#include "game/puzzles/victimid/ComputerFixture.h"
#include "game/rooms/CInventory.h"
#include "game/rooms/CRoomsManager.h"
#include "game/save/SaveReader.h"
#include "game/save/SaveWriter.h"
#include "game/scene/CSpyItem.h"
#include "vorn/audio/aSound.h"

namespace {

// Clickable ones first: the grid of the fixture's room puts later items
// below its bottom edge.
const std::vector<std::string> kBureauItems = {"BTN_ENTER_FINGERPRINTS",
                                               "BTN_LOOKNAME_GRAYED",
                                               "BTN_LOOKPHONE_GRAYED",
                                               "ERR_NOT_ENOUGHT_INFO",
                                               "ERR_NO_MISSING_PERSONS_MATCH",
                                               "ERR_NO_MATCH_IN_DB",
                                               "FINGERPRINTS_PROGRESS",
                                               "FINGERPRINTS_FIND",
                                               "EYES",
                                               "HAIR",
                                               "FINGERPRINTS",
                                               "FINGERPRINTS1",
                                               "FINGERPRINTS2",
                                               "FINGERPRINTS3",
                                               "FINGERPRINTS4",
                                               "FINGERPRINTSR1",
                                               "FINGERPRINTSR2",
                                               "FINGERPRINTSR3",
                                               "FINGERPRINTSR4",
                                               "FINGERPRINTSR5",
                                               "FINGERPRINTSR6",
                                               "FINGERPRINTSR7",
                                               "FINGERPRINTSR8",
                                               "FINGERPRINTSR9",
                                               "FINGERPRINTSR10",
                                               "FINGERPRINTSR11",
                                               "FINGERPRINTSR12"};

// Hidden until the room shows them, as the demo's room has them.
const std::set<std::string> kHidden = {"FINGERPRINTS",
                                       "FINGERPRINTS1",
                                       "FINGERPRINTS2",
                                       "FINGERPRINTS3",
                                       "FINGERPRINTS4",
                                       "FINGERPRINTS_FIND",
                                       "FINGERPRINTSR1",
                                       "FINGERPRINTSR2",
                                       "FINGERPRINTSR3",
                                       "FINGERPRINTSR4",
                                       "FINGERPRINTSR5",
                                       "FINGERPRINTSR6",
                                       "FINGERPRINTSR7",
                                       "FINGERPRINTSR8",
                                       "FINGERPRINTSR9",
                                       "FINGERPRINTSR10",
                                       "FINGERPRINTSR11",
                                       "FINGERPRINTSR12",
                                       "BTN_LOOKNAME",
                                       "BTN_LOOKPHONE",
                                       "ID_REPORT",
                                       "EYES",
                                       "HAIR"};

// Columns of cells under the markers EYES (87, 70) and HAIR (104, 70);
// the search in 0.125 s steps: 6 s, a file print every 0.5 s, the scan
// sharper every second.
const char* const kSettings =
    "[CellsManager]\ndx = -1\ndy = 1\ngroups = EYES, 3, HAIR, 2\nEYES = 2\nHAIR = 1\n"
    "[ProgressInfo]\nmaintimer = 6\nrighttimer = 0.5\nlefttimer = 1.0\n";
// At 0.125 s a frame, the settings' 6 s search takes 48 frames, a file print falls every 4 frames
// (0.5 s) and the scan changes every 8 frames (1.0 s). Frame 36 is 4.5 s. The value is exact in
// binary floating point, so summed frame times carry no rounding drift.
constexpr float kStep = 0.125f;

// Every test calls play() before touching the room; computer() is the cVictimIdPuzzleRoom under
// test, built in the fixture's room "Hall".
class Bureau : public computer_test::ComputerTest<cVictimIdPuzzleRoom> {
protected:
    // The bureau, and the room "Lab" holding the card; Alice holds it when
    // told.
    void play(bool card = true, const std::set<std::string>& leftOut = {}, const std::string& settings = kSettings) {
        // The card is taken from Alice first, so a test that calls play() more than once starts
        // each round with no card in hand.
        alice.inventory.PopItem("FINGERPRINTS");
        // "Lab" is a 64x48 room with one image item, card, at (4, 4). Its FINGERPRINTS item names
        // card as its object; that item is what the bureau scans.
        writeRoom("Lab", rooms_test::roomIni(), 64, 48, "[card]\nClass = image\nImage = sq\nX = 4\nY = 4\n",
                  "[FINGERPRINTS]\nObject = card\n");
        // The card's 16x16 white picture is drawn with ImageMagick's convert into the Lab's image
        // folder.
        vorn_test::run(dir / "inv/Lab/Images", "convert -size 16x16 xc:white PNG32:sq.png");
        dir.write("inv/Lab/Images/_images.list", "background.png 8888 8888\nsq.png 8888 8888\n");
        // Puzzle room kinds must be registered before the base play builds the room by its class
        // name "VictimIdPuzzleRoom".
        CPuzzleRoomKinds::EnterIntoRoomFactory();
        // The trailing "Lab\n" is passed along with the settings; the bureau's items are added in
        // kBureauItems order, with those in leftOut skipped and those in kHidden hidden.
        ComputerTest::play("VictimIdPuzzleRoom", kBureauItems, leftOut, kHidden, "", settings, "Lab\n");
        // The card is looked up in Lab, not in Hall. ASSERT_NE in a void helper only returns from
        // play(), so a missing card ends the test early through the fatal failure.
        theCard = rooms->FindItemInRoom("Lab", "FINGERPRINTS");
        ASSERT_NE(theCard, nullptr);
        // With card false, Alice holds nothing, which is the case the database screen's "no
        // fingerprints" message and Solve's refusal depend on.
        if (card) alice.inventory.AddItem(theCard);
        // A fixed seed makes every rand()-based choice, such as which file print flicks up, repeat
        // from run to run.
        std::srand(11);
        // Messages and sounds left over from building are cleared, so later checks see only what
        // the test's own clicks caused.
        gui.messages.clear();
        silenceComputer();
    }
    auto& ticks() { return computer().GetTicks(); }
    bool playingNow(const char* name) { return sound(name)->isPlaying(); }
    // Each frame advances kStep seconds; step(50) covers 6.25 s.
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) frame(kStep);
    }
    // The cell `index` of the group under its marker (column).
    void pick(const std::string& marker, int index) {
        // The click lands 8 px inside the marker and 17 px down per cell. For EYES at (87, 70),
        // index 2 clicks (95, 112).
        CSpyItem& m = item(marker);
        const int x = static_cast<int>(m.GetOrigCoord().x) + 8;
        const int y = static_cast<int>(m.GetOrigCoord().y) + 8 + 17 * index;
        // Base::click is the pixel click; the fixture's own click() takes an item name.
        Base::click(x, y);
    }
    // Shown items among the scanned and file prints.
    std::vector<std::string> shownPrints() {
        std::vector<std::string> out;
        // Prefix match through rfind(..., 0): keeps FINGERPRINTS, FINGERPRINTS1 to 4 and
        // FINGERPRINTSR1 to 12, drops the bar and search-frame items, and keeps kBureauItems
        // order.
        for (const std::string& name : kBureauItems)
            if (name.rfind("FINGERPRINTS", 0) == 0 && name != "FINGERPRINTS_PROGRESS" && name != "FINGERPRINTS_FIND" &&
                shown(name))
                out.push_back(name);
        return out;
    }
    // From the entry menu to the database screen.
    void toDatabase() {
        // The entry menu leads through BTN_VICTIMID to the report menu, whose database button
        // opens the database screen. The ASSERT stops a test whose path is blocked.
        computer().ShowEnterMainMenu();
        click("BTN_VICTIMID");
        click("BTN_CHECK_ID_DATA_BASE");
        ASSERT_EQ(screens(), "database");
    }
    // The card onto the scanner: the search starts in that frame.
    void scan() {
        // The card must be on the cursor when the scanner is clicked; a click without it only asks
        // for the card.
        computer().SetItemOnCursor(theCard, theCard, nullptr);
        click("BTN_ENTER_FINGERPRINTS");
    }
    void fillTable(int eyes, int hair) {
        // The table is reached from the main menu. A cell is picked under each marker, and sounds
        // are silenced just before SUBMIT, so the result sound checked afterwards is SUBMIT's.
        computer().ShowMainMenu();
        click("BTN_CHECK_MISSING_PERSONS");
        pick("EYES", eyes);
        pick("HAIR", hair);
        silenceComputer();
        click("SUBMIT");
    }

    // Points into Lab's items; the fixture does not own it, and it is null until play() finds it.
    CSpyItem* theCard = nullptr;
};

// ---- building

TEST_F(Bureau, TheLookUpsAreGreyCopiesAndTheBarHasAnAreaOfItsOwn) {
    // The entry menu carries the grey copies in place of the real look-ups. They go nowhere and
    // make no sound; the bar gets a hidden rectangle item of its own at FINGERPRINTS_PROGRESS's
    // position.
    play();
    auto& m = computer().GetMenus();
    using V = std::vector<std::string>;
    EXPECT_EQ(buttons(m.entry), (V{"BTN_VICTIMID", "BTN_LOOKNAME_GRAYED", "BTN_LOOKPHONE_GRAYED"}));
    EXPECT_EQ(buttons(m.message), (V{"ERR_NOT_ENOUGHT_INFO", "ESCAPE"}));
    EXPECT_EQ(screens(), "entry");
    EXPECT_FALSE(shown("BTN_LOOKNAME"));
    for (const char* grey : {"BTN_LOOKNAME_GRAYED", "BTN_LOOKPHONE_GRAYED"}) {
        click(grey);
        EXPECT_EQ(screens(), "entry") << grey;
    }
    EXPECT_FALSE(playingNow("pc_button_mouseclick"));
    EXPECT_FALSE(playingNow("pc_button_mouseover"));
    // Clicking the grey look-ups sets no tick.
    EXPECT_FALSE(ticks().name());

    CSpyItem* area = computer().GetProgressBar().GetItem();
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->GetName(), "_rect_item1");
    EXPECT_FALSE(area->IsVisible());
    EXPECT_EQ(area->GetCoord().x, item("FINGERPRINTS_PROGRESS").GetOrigCoord().x);
    EXPECT_EQ(area->GetCoord().y, item("FINGERPRINTS_PROGRESS").GetOrigCoord().y);
    EXPECT_EQ(area->GetWidth(), 16);
    EXPECT_EQ(area->GetHeight(), 16);
    EXPECT_EQ(computer().GetProgressBar().GetDuration(), 6.0f);
    EXPECT_EQ(computer().GetProgressBar().GetGDI().GetColor(), 0xFF00FF00u);
    // Five scanned prints (FINGERPRINTS plus 1 to 4) and twelve file prints (R1 to R12); the first
    // scanned print is the one shown at start.
    EXPECT_EQ(computer().GetFingerPrints().prints.size(), 5u);
    EXPECT_EQ(computer().GetFingerPrints().randomPrints.size(), 12u);
    EXPECT_EQ(computer().GetShownPrint(), &item("FINGERPRINTS"));
    // One cell menu for each of the two groups in CellsManager.
    EXPECT_EQ(computer().GetCells().GetMenus().size(), 2u);
    // Building a complete room logs nothing under the room's name.
    EXPECT_EQ(log.count("cVictimIdPuzzleRoom"), 0u) << log.raw();
}

// ---- the name and the table

TEST_F(Bureau, TheNameCannotBeTypedAndCountsAsEntered) {
    // The name step needs no typing. One click ticks it, tells the player the box is disabled, and
    // returns to the report menu with CHECK_EN shown.
    play();
    computer().ShowMainMenu();
    click("BTN_ENTER_NAME");
    EXPECT_TRUE(ticks().nameEntered());
    EXPECT_TRUE(playingNow("pc_result_complete"));
    EXPECT_EQ(gui.messages, std::vector<std::string>{"Hall:MSG_EditboxDisabled"});
    EXPECT_EQ(screens(), "report");
    EXPECT_FALSE(computer().GetEditBox().IsVisible());
    EXPECT_TRUE(shown("CHECK_EN"));
}

// The settings' answer is EYES = 2, HAIR = 1, so (1, 1) is wrong on the eyes.
TEST_F(Bureau, AWrongTableStaysOpenAndARightOneEndsWithTheNoMatchScreen) {
    play();
    fillTable(1, 1);
    EXPECT_EQ(gui.messages, std::vector<std::string>{"Hall:MSG_WRONGPHYSTABLE"});
    EXPECT_TRUE(playingNow("pc_result_failed"));
    EXPECT_EQ(screens(), "missing");
    EXPECT_TRUE(shown("EYES"));
    // A wrong table leaves the missing-persons step unticked and the table on screen for another
    // try.
    EXPECT_FALSE(ticks().missingPersons());

    gui.messages.clear();
    // HAIR keeps its earlier pick of 1, so changing EYES alone makes the table right.
    pick("EYES", 2);
    silenceComputer();
    click("SUBMIT");
    EXPECT_TRUE(ticks().missingPersons());
    EXPECT_EQ(gui.messages, std::vector<std::string>{"Hall:MSG_NOMISSINGPERSONMTD"});
    EXPECT_TRUE(playingNow("pc_result_complete"));
    EXPECT_EQ(screens(), "message");
    EXPECT_TRUE(shown("ERR_NO_MISSING_PERSONS_MATCH"));
    EXPECT_EQ(buttons(computer().GetMenus().message)[0], "ERR_NO_MISSING_PERSONS_MATCH");
    // A right table ends on the message screen, with its no-match button placed first in the
    // message menu.
    EXPECT_FALSE(shown("EYES")) << "the table is hidden";
    // Its button leads back to the report menu.
    click("ERR_NO_MISSING_PERSONS_MATCH");
    EXPECT_EQ(screens(), "report");
}

// ---- the database

TEST_F(Bureau, WithoutTheCardTheDatabaseAsksForItAndTheScannerWaits) {
    // Opening the database with no card prints the request. SUBMIT then fails because nothing has
    // been scanned; ESCAPE still returns to the report menu.
    play(false);
    toDatabase();
    EXPECT_EQ(gui.messages, std::vector<std::string>{"Hall:MSG_NOFINGERPRINTS"});
    EXPECT_TRUE(shown("BTN_ENTER_FINGERPRINTS"));
    silenceComputer();
    click("SUBMIT");
    EXPECT_TRUE(playingNow("pc_result_failed")) << "nothing scanned yet";
    EXPECT_FALSE(computer().GetProgressBar().Running());
    click("ESCAPE");
    EXPECT_EQ(screens(), "report");
}

// The card on the cursor does not scan through ESCAPE or through a hidden database screen, and it
// stays on the cursor. Once the screen shows, a click on any of its items starts the search.
TEST_F(Bureau, TheCardScansOnlyByAClickOnTheShownDatabaseScreen) {
    play();
    toDatabase();
    EXPECT_TRUE(gui.messages.empty());
    computer().SetItemOnCursor(theCard, theCard, nullptr);
    click("ESCAPE");
    EXPECT_FALSE(computer().GetProgressBar().Running());
    EXPECT_EQ(computer().GetItemOnCursor(), theCard);
    computer().GetMenus().database.Hide();
    click("BTN_ENTER_FINGERPRINTS");
    EXPECT_FALSE(computer().GetProgressBar().Running()) << "a hidden screen scans nothing";
    computer().GetMenus().database.Show();
    silenceComputer();
    // Anywhere on the screen: the message decoration is not the scanner.
    click("MESSAGE");
    // Starting the search takes the card off the cursor, ticks the database step, swaps the
    // scanner for the print and search frame, and starts the searching sound.
    EXPECT_TRUE(computer().GetProgressBar().Running());
    EXPECT_EQ(computer().GetItemOnCursor(), nullptr);
    EXPECT_TRUE(ticks().database());
    EXPECT_FALSE(shown("BTN_ENTER_FINGERPRINTS"));
    EXPECT_TRUE(shown("FINGERPRINTS"));
    EXPECT_TRUE(shown("FINGERPRINTS_FIND"));
    EXPECT_TRUE(playingNow("pc_searching_process"));
    EXPECT_TRUE(playingNow("pc_result_complete"));
    // While it runs, neither the escape nor Solve does anything.
    click("ESCAPE");
    EXPECT_EQ(screens(), "database");
    computer().ExecuteAllAccessibleActions();
    EXPECT_FALSE(ticks().missingPersons());
    EXPECT_EQ(screens(), "database");
}

// Each frame while the bar runs shows exactly one scanned print and at most one file print, tilted
// no more than 0.1. The scanned print moves forward through all five in order.
TEST_F(Bureau, TheSearchSharpensThePrintFlicksFilePrintsAndEndsWithBothMessages) {
    play();
    toDatabase();
    scan();
    ASSERT_TRUE(computer().GetProgressBar().Running());
    gui.messages.clear();
    std::vector<std::string> sharpening{"FINGERPRINTS"};
    std::set<std::string> filePrints;
    int frames = 0;
    // The 200-frame cap keeps the loop from hanging if the bar never stops.
    while (computer().GetProgressBar().Running() && frames < 200) {
        step();
        ++frames;
        const std::vector<std::string> now = shownPrints();
        // The frame in which the bar stops is left out of the per-frame checks, since the result
        // screen has already hidden the pictures.
        if (!computer().GetProgressBar().Running()) break;
        int scanned = 0, files = 0;
        for (const std::string& name : now) {
            if (name.rfind("FINGERPRINTSR", 0) == 0) {
                ++files;
                filePrints.insert(name);
                const float tilt = item(name).GetRotate();
                EXPECT_LE(tilt, 0.1f);
                EXPECT_GE(tilt, -0.1f);
            } else {
                ++scanned;
                if (name != sharpening.back()) sharpening.push_back(name);
            }
        }
        EXPECT_EQ(scanned, 1) << "frame " << frames;
        EXPECT_LE(files, 1) << "frame " << frames;
        // Frame 36 is 4.5 s in, when the last scanned print is expected to show.
        if (frames == 36) {
            EXPECT_EQ(computer().GetShownPrint(), &item("FINGERPRINTS4")) << "4.5 s in";
        }
    }
    // The bar is expected to stop only on frame 50, as the message puts it: the 6 s and the frame
    // that finds it over.
    EXPECT_EQ(frames, 50) << "6 s and the frame that finds it over";
    EXPECT_EQ(sharpening, (std::vector<std::string>{"FINGERPRINTS", "FINGERPRINTS1", "FINGERPRINTS2", "FINGERPRINTS3",
                                                    "FINGERPRINTS4"}));
    // The set collects names across frames; more than three distinct file prints means the flicker
    // does change pictures.
    EXPECT_GT(filePrints.size(), 3u);
    // With the table not filled, the search ends with both the no-match message and the request to
    // fill the table.
    EXPECT_EQ(gui.messages, (std::vector<std::string>{"Hall:MSG_NOMATCHFOUNDINDB", "Hall:MSG_NOFILLPHYSTABLE"}));
    EXPECT_EQ(screens(), "message");
    EXPECT_TRUE(shown("ERR_NO_MATCH_IN_DB"));
    EXPECT_TRUE(shownPrints().empty());

    // Reopened: the last pictures, no scanner.
    click("ERR_NO_MATCH_IN_DB");
    EXPECT_EQ(screens(), "report");
    // After the search, the database button no longer opens anything, by the tick. Calling the
    // handler directly shows the last scanned print and file print, and no scanner.
    click("BTN_CHECK_ID_DATA_BASE");
    EXPECT_EQ(screens(), "report") << "its tick locks the button";
    computer().OnCheckIDinDB();
    EXPECT_TRUE(shown("FINGERPRINTS4"));
    EXPECT_TRUE(shown("FINGERPRINTS_FIND"));
    EXPECT_TRUE(shown(computer().GetRandomPrint()->GetName()));
    EXPECT_FALSE(shown("BTN_ENTER_FINGERPRINTS"));
}

// With the missing-persons step already ticked, only the no-match message follows the search.
TEST_F(Bureau, WithTheTableDoneTheSearchEndsWithOneMessage) {
    play();
    fillTable(2, 1);
    toDatabase();
    scan();
    gui.messages.clear();
    step(50);
    EXPECT_FALSE(computer().GetProgressBar().Running());
    EXPECT_EQ(gui.messages, std::vector<std::string>{"Hall:MSG_NOMATCHFOUNDINDB"});
}

// Released, the room keeps none of the items that went with its
// resources: saving and resetting it touch none of them.
TEST_F(Bureau, ReleasedItLetsGoOfItsItems) {
    // DeleteRes in the middle of a search takes the room back to kWired and drops every item
    // pointer, the cell menus and the menu buttons, but keeps the ticks.
    play();
    toDatabase();
    scan();
    step(3);
    computer().DeleteRes();
    ASSERT_EQ(computer().GetState(), CRoomBase::kWired);
    EXPECT_EQ(computer().GetShownPrint(), nullptr);
    EXPECT_EQ(computer().GetRandomPrint(), nullptr);
    EXPECT_EQ(computer().GetProgressBar().GetItem(), nullptr);
    EXPECT_TRUE(computer().GetCells().GetMenus().empty());
    EXPECT_TRUE(computer().GetMenus().database.GetButtons().empty());
    EXPECT_EQ(computer().GetReportItem(), nullptr);
    EXPECT_TRUE(ticks().database()) << "the flags stay";
    // The last four calls carry no assertions; the test passes only if saving, resetting, hiding
    // and showing work with the items released.
    SaveWriter released;
    computer().SaveSelf(nullptr, released);
    computer().Reset();
    computer().HideAll();
    computer().ShowMainMenu();
}

// ---- the report

TEST_F(Bureau, TheReportPrintsOnceAtTheNextReportMenu) {
    // With both steps ticked, the report is held back until the report menu next shows. It then
    // appears with the complete sound, the room counts as done, and the victim-id tick is set.
    play();
    fillTable(2, 1);
    toDatabase();
    scan();
    step(50);
    EXPECT_FALSE(shown("ID_REPORT")) << "not before the report menu shows";
    silenceComputer();
    click("ERR_NO_MATCH_IN_DB");
    EXPECT_EQ(screens(), "report");
    EXPECT_TRUE(shown("ID_REPORT"));
    EXPECT_TRUE(playingNow("pc_result_complete"));
    EXPECT_TRUE(computer().IsDone());
    for (const char* tick : {"CHECK_CIDB", "CHECK_CMP"}) EXPECT_TRUE(shown(tick)) << tick;
    // The name was never entered: its step is not ticked by the report.
    EXPECT_FALSE(ticks().nameEntered());
    EXPECT_FALSE(shown("CHECK_EN"));
    EXPECT_TRUE(ticks().victimId());
    silenceComputer();
    // A later menu change plays no sound, so the report is printed only once.
    computer().ShowMainMenu();
    EXPECT_FALSE(playingNow("pc_result_complete"));
    EXPECT_FALSE(playingNow("pc_result_failed"));
    // Solve now only sounds its failure.
    computer().ExecuteAllAccessibleActions();
    EXPECT_TRUE(playingNow("pc_result_failed"));
    EXPECT_FALSE(playingNow("pc_result_complete"));
}

// The ticks are set by hand, so the report is due at once. In inventory form it is not shown, and
// no sound plays.
TEST_F(Bureau, AReportInInventoryFormIsNotShownButDropsOntoTheReportScreen) {
    play();
    item("ID_REPORT").SetPlaceInInventory(true);
    ticks().database = true;
    ticks().missingPersons = true;
    silenceComputer();
    computer().ShowMainMenu();
    EXPECT_TRUE(computer().IsDone());
    EXPECT_FALSE(shown("ID_REPORT"));
    EXPECT_FALSE(playingNow("pc_result_complete"));

    // Held over the report screen, it drops there without a click.
    computer().SetItemOnCursor(&item("ID_REPORT"), &item("ID_REPORT"), nullptr);
    // A frame with the cursor at (60, 60) over the report screen drops the held report. It leaves
    // inventory form and sits at (300, 2).
    moveTo(60, 60);
    frame();
    EXPECT_EQ(computer().GetItemOnCursor(), nullptr);
    EXPECT_FALSE(item("ID_REPORT").IsPlaceInInventory());
    EXPECT_TRUE(shown("ID_REPORT"));
    EXPECT_EQ(item("ID_REPORT").GetCoord().x, 300);
    EXPECT_EQ(item("ID_REPORT").GetCoord().y, 2);

    // The coroner's note is held at its centre.
    CSpyItem& note = item("REPORT_TEXT");
    // With a null second argument the note still becomes the cursor item.
    computer().SetItemOnCursor(&note, nullptr, nullptr);
    EXPECT_EQ(computer().GetItemOnCursor(), &note);
}

// Without the card, Solve sets no database tick and leaves the report menu.
TEST_F(Bureau, SolveNeedsTheCardOrTheSearchAndPrintsTheReport) {
    play(false);
    computer().ShowMainMenu();
    computer().ExecuteAllAccessibleActions();
    EXPECT_FALSE(ticks().database());
    EXPECT_EQ(screens(), "report");

    // With the card, Solve ticks all four steps, prints the report and ends on the entry menu with
    // CHECK_VICKID shown.
    alice.inventory.AddItem(theCard);
    computer().ExecuteAllAccessibleActions();
    EXPECT_TRUE(ticks().nameEntered());
    EXPECT_TRUE(ticks().database());
    EXPECT_TRUE(ticks().missingPersons());
    EXPECT_TRUE(ticks().victimId());
    EXPECT_TRUE(computer().IsDone());
    EXPECT_TRUE(shown("ID_REPORT"));
    EXPECT_EQ(screens(), "entry");
    EXPECT_TRUE(shown("CHECK_VICKID"));
}

// ---- missing items and settings

TEST_F(Bureau, MissingItemsAreToldOnceAndSkipped) {
    // Items left out of the data tree are logged once as a group, and each role without its item
    // is named once in the log. The missing prints shrink the lists to 4 and 11 with no null
    // entries, and the bar gets no area.
    play(true, {"FINGERPRINTS2", "FINGERPRINTSR3", "FINGERPRINTS_PROGRESS", "ERR_NO_MATCH_IN_DB", "FINGERPRINTS_FIND",
                "BTN_ENTER_FINGERPRINTS"});
    EXPECT_EQ(log.count("are missing; they are left out"), 1u) << log.raw();
    EXPECT_EQ(log.count("draws nothing"), 1u);
    EXPECT_EQ(log.count("error button of message state 3"), 1u);
    EXPECT_EQ(log.count("(the search frame)"), 1u);
    EXPECT_EQ(log.count("(the scanner)"), 1u);
    EXPECT_EQ(computer().GetFingerPrints().prints.size(), 4u);
    EXPECT_EQ(computer().GetFingerPrints().randomPrints.size(), 11u);
    EXPECT_EQ(computer().GetProgressBar().GetItem(), nullptr);
    for (CSpyItem* print : computer().GetFingerPrints().randomPrints) EXPECT_NE(print, nullptr);

    log.clear();
    toDatabase();
    computer().SetItemOnCursor(theCard, theCard, nullptr);
    click("MESSAGE");
    // The search still starts from a click on MESSAGE, runs to its end, and Render draws with no
    // bar item.
    EXPECT_TRUE(computer().GetProgressBar().Running()) << "scanned without a scanner button";
    step(50);
    computer().Render();
    EXPECT_FALSE(computer().GetProgressBar().Running());
    EXPECT_EQ(computer().GetShownPrint(), &item("FINGERPRINTS4"));
    // Without ERR_NO_MATCH_IN_DB the message menu keeps its first button, and no item is looked up
    // again during the search.
    EXPECT_EQ(buttons(computer().GetMenus().message)[0], "ERR_NOT_ENOUGHT_INFO") << "kept";
    EXPECT_EQ(log.count("Cannot find"), 0u) << "nothing looked up again\n" << log.raw();
}

TEST_F(Bureau, WithoutFilePrintsOrSettingsTheSearchDoesWhatItCan) {
    // With no file prints, the search still ends while the random print stays null.
    play(true, {"FINGERPRINTSR1", "FINGERPRINTSR2", "FINGERPRINTSR3", "FINGERPRINTSR4", "FINGERPRINTSR5",
                "FINGERPRINTSR6", "FINGERPRINTSR7", "FINGERPRINTSR8", "FINGERPRINTSR9", "FINGERPRINTSR10",
                "FINGERPRINTSR11", "FINGERPRINTSR12"});
    toDatabase();
    scan();
    step(50);
    EXPECT_EQ(computer().GetRandomPrint(), nullptr);
    EXPECT_FALSE(computer().GetProgressBar().Running());

    // Times that are no number read as 0 and are told.
    log.clear();
    // The second play() rebuilds the room with settings that lack CellsManager and carry two bad
    // times. Both bad times are logged, and maintimer reads as 0, so the bar's duration is 0.
    play(true, {}, "[ProgressInfo]\nmaintimer = soon\nrighttimer = 0.5\nlefttimer = -1\n");
    EXPECT_EQ(log.count("is not a time in seconds"), 2u) << log.raw();
    EXPECT_EQ(log.count("no section \"CellsManager\""), 1u);
    EXPECT_EQ(computer().GetProgressBar().GetDuration(), 0.0f);
    // With no cell groups, no table is right, so any submission gets the wrong-table message.
    fillTable(0, 0);
    EXPECT_EQ(gui.messages, std::vector<std::string>{"Hall:MSG_WRONGPHYSTABLE"}) << "no table is never right";
}

// ---- the record

TEST_F(Bureau, ARoundTripSavedMidSearchEndsAlike) {
    // Saved at frame 20 (2.5 s) and loaded after a Reset, the bar resumes at the same elapsed time
    // with the same pictures. 40 more frames reach 7.5 s, past the 6 s end.
    play();
    toDatabase();
    scan();
    step(20);
    SaveWriter out;
    computer().SaveSelf(nullptr, out);
    const float elapsed = computer().GetProgressBar().GetElapsed();
    CSpyItem* shownThen = computer().GetShownPrint();
    CSpyItem* randomThen = computer().GetRandomPrint();

    computer().Reset();
    EXPECT_FALSE(computer().GetProgressBar().Running());
    SaveReader in(out.data(), out.size());
    computer().LoadSelf(nullptr, in);
    ASSERT_FALSE(in.failed()) << in.error();
    // atEnd means LoadSelf read exactly the bytes SaveSelf wrote.
    EXPECT_TRUE(in.atEnd());
    EXPECT_TRUE(computer().GetProgressBar().Running());
    EXPECT_EQ(computer().GetProgressBar().GetElapsed(), elapsed);
    EXPECT_EQ(computer().GetShownPrint(), shownThen);
    EXPECT_EQ(computer().GetRandomPrint(), randomThen);
    gui.messages.clear();
    step(40);
    EXPECT_FALSE(computer().GetProgressBar().Running());
    EXPECT_EQ(computer().GetShownPrint(), &item("FINGERPRINTS4"));
    EXPECT_EQ(gui.messages, (std::vector<std::string>{"Hall:MSG_NOMATCHFOUNDINDB", "Hall:MSG_NOFILLPHYSTABLE"}));
}

// The tail after the base's part, as the room writes it.
std::vector<unsigned char> tail(cVictimIdPuzzleRoom& room) {
    std::vector<unsigned char> all = computer_test::ownPart(room);
    SaveReader in(all.data(), all.size());
    cBaseVictimIdPuzzle::Record base;
    EXPECT_TRUE(cBaseVictimIdPuzzle::ReadRecord(in, cVictimIdPuzzleRoom::kButtonsPerMenu, base));
    return std::vector<unsigned char>(in.position(), in.position() + in.remaining());
}

TEST_F(Bureau, TheTailHoldsTheCellsThePicturesAndTheBar) {
    play();
    // The first cell menu's selection of 2 is written as u16(2) after the EYES reference. HAIR,
    // with nothing picked, gets 0xFFFF.
    computer().GetCells().GetMenus()[0].SetSelected(2);
    computer_test::Bytes expected;
    expected.u16(0xFFFF).u16(1).u32(2).str("EYES").u16(3).str("HAIR").u16(2);
    expected.u32(2).u32(1).u32(2).u32(1).u32(1);
    expected.u32(3).ref("_cellmenu_1").ref("_cellmenu_2").ref("_cellmenu_3").ref("EYES").u16(2).u8(0).u8(0);
    expected.u32(2).ref("_cellmenu_4").ref("_cellmenu_5").ref("HAIR").u16(0xFFFF).u8(0).u8(0);
    // Shown print, random print (empty before any search), search frame and scanner, in that
    // order.
    expected.ref("FINGERPRINTS").ref("").ref("FINGERPRINTS_FIND").ref("BTN_ENTER_FINGERPRINTS");
    // The bar: colour, area, vertical, running, visible, reserved,
    // duration, elapsed.
    expected.u32(0xFF00FF00).ref("_rect_item1").u8(0).u8(0).u8(0).u32(0).f32(6).f32(0);
    // Byte-for-byte comparison, so any change in field order or width breaks this test.
    EXPECT_EQ(tail(computer()), expected.b);

    // The inspector's reading of the whole part.
    const std::vector<unsigned char> all = computer_test::ownPart(computer());
    SaveReader in(all.data(), all.size());
    cVictimIdPuzzleRoom::Record record;
    // The inspector reads the whole part on its own and gives names qualified by the room,
    // "Hall:". The fifth base menu's first button is ERR_NOT_ENOUGHT_INFO.
    ASSERT_TRUE(cVictimIdPuzzleRoom::ReadRecord(in, record)) << in.error();
    EXPECT_TRUE(in.atEnd());
    EXPECT_EQ(record.shownPrint, "Hall:FINGERPRINTS");
    EXPECT_EQ(record.bar.item, "Hall:_rect_item1");
    EXPECT_EQ(record.cells.menus[0].selected, 2);
    EXPECT_EQ(record.base.menus[4].buttons.front().first, "Hall:ERR_NOT_ENOUGHT_INFO");
}

// A data tree without a button item builds a menu with a button fewer; the
// inspector, which does not know the tree, reads the record the room writes
// all the same, the menus' shapes found from the record itself.
TEST_F(Bureau, TheInspectorReadsARoomBuiltWithoutAButton) {
    // Each round rebuilds the room without one button. The record still reads to its end with
    // fewer buttons than kButtonsPerMenu adds up to, and the later references stay intact.
    for (const char* leftOut : {"SUBMIT", "ESCAPE"}) {
        SCOPED_TRACE(leftOut);
        play(true, {leftOut});
        const std::vector<unsigned char> all = computer_test::ownPart(computer());
        SaveReader in(all.data(), all.size());
        cVictimIdPuzzleRoom::Record record;
        ASSERT_TRUE(cVictimIdPuzzleRoom::ReadRecord(in, record)) << in.error();
        EXPECT_TRUE(in.atEnd());
        size_t buttons = 0;
        for (const auto& menu : record.base.menus) buttons += menu.buttons.size();
        size_t usual = 0;
        for (size_t count : cVictimIdPuzzleRoom::kButtonsPerMenu) usual += count;
        EXPECT_LT(buttons, usual);
        EXPECT_EQ(record.shownPrint, "Hall:FINGERPRINTS");
        EXPECT_EQ(record.bar.item, "Hall:_rect_item1");
    }
}

TEST_F(Bureau, ARecordNamingItemsOutOfTheirRolesIsRefused) {
    play();
    SaveWriter good;
    computer().SaveSelf(nullptr, good);
    const std::string all(reinterpret_cast<const char*>(good.data()), good.size());
    // References are "Hall:"-prefixed NUL-terminated names. The search includes the NUL so
    // FINGERPRINTS does not match FINGERPRINTS_FIND, and it starts after the last cell reference
    // to hit the room's tail. For FINGERPRINTS, 5 + 12 = 17 bytes are replaced and the NUL stays,
    // so an empty replacement leaves an empty reference.
    auto swapped = [&](const std::string& from, const std::string& to) {
        // The first reference after the cells: shown, random, frame,
        // scanner, then the bar's area.
        std::string bytes = all;
        const size_t at = bytes.find(std::string("Hall:") + from + '\0', bytes.find("Hall:_cellmenu_5"));
        EXPECT_NE(at, std::string::npos) << from;
        return bytes.replace(at, from.size() + 5, to.empty() ? "" : "Hall:" + to);
    };
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"a shown print that is a file print", swapped("FINGERPRINTS", "FINGERPRINTSR1")},
        {"no shown print", swapped("FINGERPRINTS", "")},
        {"a search frame of another name", swapped("FINGERPRINTS_FIND", "MESSAGE")},
        {"a scanner of another name", swapped("BTN_ENTER_FINGERPRINTS", "SUBMIT")},
        {"a bar over another item", swapped("_rect_item1", "MESSAGE")},
        {"cut short", all.substr(0, all.size() - 1)},
    };
    computer().ShowMainMenu();
    // Each bad record must fail with an error naming the room. The room must stay as it was: still
    // on the report screen, with the same shown print.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SaveReader in(reinterpret_cast<const unsigned char*>(c.bytes.data()), c.bytes.size());
        computer().LoadSelf(nullptr, in);
        EXPECT_TRUE(in.failed());
        EXPECT_NE(in.error().find("Hall: "), std::string::npos) << in.error();
        EXPECT_EQ(screens(), "report") << "nothing changed";
        EXPECT_EQ(computer().GetShownPrint(), &item("FINGERPRINTS"));
    }
    // A random print that is a file print fits.
    std::string bytes = all;
    // The explicit length 24 keeps both NULs, which a char* constructor would stop at. They are
    // the shown print's terminator and the empty random reference, followed by the 22-byte frame
    // name. Inserting at at + 1 fills the empty random reference.
    const size_t at = bytes.find(std::string("\0\0Hall:FINGERPRINTS_FIND", 24));
    ASSERT_NE(at, std::string::npos);
    bytes.insert(at + 1, "Hall:FINGERPRINTSR4");
    SaveReader in(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    computer().LoadSelf(nullptr, in);
    ASSERT_FALSE(in.failed()) << in.error();
    EXPECT_EQ(computer().GetRandomPrint(), &item("FINGERPRINTSR4"));
}

// ---- the factory and the tips

// The report's tip is offered in a room that answers this name.
TEST_F(Bureau, TheRoomIsMadeByTheNameTheTipsLookFor) {
    // The room's class name must equal the name the tip events look for, or the report's tip would
    // not be offered. The factory builds the room by that name with the Solve button enabled.
    EXPECT_EQ(cVictimIdPuzzleRoom::GetClassStaticName(), CTipEvents::Content::kVictimIdClass);
    CPuzzleRoomKinds::EnterIntoRoomFactory();
    std::unique_ptr<CRoomBase> made(CRoomFactory::Create("VictimIdPuzzleRoom"));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetClassName(), "VictimIdPuzzleRoom");
    EXPECT_TRUE(made->IsEnableSolveBtn());
}

}  // namespace
