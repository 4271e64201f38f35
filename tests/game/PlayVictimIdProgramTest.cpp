// The constabulary's two identification terminals played in the program,
// on copies of the demo's data whose second case starts in the crime
// laboratory: the print card scanned and the features table filled on the
// identification bureau's terminal (saved mid-search, continued in a second
// run), and the victim's name typed on the records clerk's terminal with
// the keys from the warehouse's rope net. Checked in screenshots, the saved
// games and the log.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/PlayProgramHelpers.h"
#include "support/ProgramRun.h"
#include "support/TestSupport.h"

using namespace play_program;

namespace {

const int kSceneX = 179;
// The terminals' close-ups (700 x 520) centred in the scene.
const int kLeft = kSceneX + 72, kTop = 124;

// The warehouse's rope net; its close-up (640 x 480) and the keys in it.
const int kNetX = kSceneX + 360, kNetY = 200;
const int kNetLeft = kSceneX + 102, kNetTop = 144;
const int kKeysX = kNetLeft + 320 + 40, kKeysY = kNetTop + 316 + 40;
// The net's ropes ROPE1 to ROPE7: the clear upper end of each, a tenth of
// the way down from its knot, in the close-up.
const int kRopeEnds[7][2] = {{261, 269}, {368, 270}, {227, 264}, {436, 262}, {296, 273}, {401, 267}, {333, 272}};
// ROPE4's picture and its place (objects.ini).
const int kRope4X = 288, kRope4Y = 225;

std::string at(int x, int y) { return "move " + std::to_string(x) + " " + std::to_string(y) + "\n"; }

struct Script : RoomScript {
    // A click on the terminal's screen, at a place of its close-up.
    void press(int x, int y, unsigned after = 10) {
        click(kLeft + x, kTop + y);
        if (after > 0) wait(after);
    }
    // A rope of the net clicked at its upper end; the mouse then taken off
    // the close-up, so that it hides nothing of the net, but kept off the
    // side panel too (over the panel the room does not step its fade).
    void rope(int number, unsigned after = 5) {
        click(kNetLeft + kRopeEnds[number - 1][0], kNetTop + kRopeEnds[number - 1][1]);
        text += at(980, 120);
        wait(after);
    }
    // The panel's map; a pin rested on, then clicked, the room's line closed.
    void travel(int pinX, int pinY) {
        click(131, 558);
        wait(40);
        text += at(pinX, pinY);
        wait(25);
        text += "click\n";
        wait(40);
        closeMessage();
    }
};

// The laboratory's things (objects.ini, and their pictures' sizes).
const int kCardX = kSceneX + 814, kCardY = 521;  // the print card on the counter, by the tongs
const int kNoteX = kSceneX + 566, kNoteY = 356;  // the coroner's note on the wall
const int kIdBureauX = kSceneX + 230, kIdBureauY = 476;
const int kRecordsDeskX = kSceneX + 768, kRecordsDeskY = 340;
// The strip's first and second cells.
const int kStripX = 46, kStripY = 692;
// The map's pins: the warehouse and the laboratory.
const int kWarehousePinX = kSceneX + 704, kWarehousePinY = 536;
const int kLabPinX = kSceneX + 384, kLabPinY = 610;

// Places on the terminals' screens, in the close-up: the menus' three rows,
// the foot row's two keys, a notice screen, the scanner's plate, the report
// printed on the desk.
const int kRowX = 370, kRow1 = 167, kRow2 = 227, kRow3 = 287;
const int kSubmitX = 370, kEscapeX = 523, kFootY = 377;
const int kNoticeX = 350, kNoticeY = 200;
const int kScannerX = 185, kScannerY = 244;
// The features table: boxes of 88 x 30, 6 apart, rows 40 apart from (226, 152).
int cellX(int index) { return 226 + 44 + 94 * index; }
int cellY(int row) { return 152 + 15 + 40 * row; }

// The fingerprint file's wells and the search's bar, on the screen.
const uint32_t kScanX = kLeft + 120, kScanY = kTop + 156, kPrintW = 130, kPrintH = 176;
const uint32_t kFileX = kLeft + 290, kFileY = kTop + 156;
const uint32_t kBarX = kLeft + 452, kBarY = kTop + 314, kBarW = 136, kBarH = 18;

// The log's complaints, but for the virtual display's own line.
void expectNoComplaints(const ProgramRun& run) {
    const std::string log = run.log();
    for (const char* complaint : {"Cannot find", "Cann't find Section", "not found", "Not find class",
                                  "LoadRes item not exsist", "null target", "has no sound"})
        EXPECT_TRUE(linesWith(log, complaint, {"fullscreen mode not found"}).empty()) << complaint << "\n" << log;
}

bool anyLineHas(const std::vector<std::string>& lines, const std::string& text) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

// The phosphor's bright green; the search bar's pure green; the grey of the
// off-line keys.
bool phosphor(int r, int g, int b) { return g > 170 && g > r + 60 && g > b + 40; }
bool barGreen(int r, int g, int b) { return g > 200 && r < 80 && b < 80; }
// Any lit stroke of the glass, the prints' fainter ones too.
bool lit(int r, int g, int b) { return g > 100 && g > r + 40 && g > b + 30; }

// How far the search bar is filled: its green columns over its width.
double barFilled(const Picture& screen) {
    uint32_t filled = 0;
    for (uint32_t x = 0; x < kBarW; ++x)
        if (countPixels(screen, kBarX + x, kBarY + kBarH / 2, 1, 1, barGreen) > 0) filled = x + 1;
    return static_cast<double>(filled) / kBarW;
}

size_t phosphorIn(const Picture& screen, int x, int y, int w, int h) {
    return countPixels(screen, static_cast<uint32_t>(kLeft + x), static_cast<uint32_t>(kTop + y),
                       static_cast<uint32_t>(w), static_cast<uint32_t>(h), phosphor);
}

// A pixel's brightness, of its red, green and blue.
int luma(uint32_t p) {
    return (3 * static_cast<int>((p >> 16) & 0xFF) + 6 * static_cast<int>((p >> 8) & 0xFF) +
            static_cast<int>(p & 0xFF)) /
           10;
}

// How far ROPE4 shows in a shot, between what lies under it (0, as in
// `under`) and its own picture (1): the median over the picture's opaque
// pixels that stand out from what lies under them, each looked for `scale`
// times as far from the picture's corner as it lies in the picture.
double ropeShown(const Picture& shot, const Picture& under, const Picture& rope, double scale) {
    std::vector<double> shares;
    for (uint32_t v = 0; v < rope.height; ++v)
        for (uint32_t u = 0; u < rope.width; ++u) {
            const uint32_t p = rope.at(u, v);
            if ((p >> 24) != 0xFF) continue;
            const auto x = static_cast<uint32_t>(kNetLeft + kRope4X + u * scale + 0.5);
            const auto y = static_cast<uint32_t>(kNetTop + kRope4Y + v * scale + 0.5);
            const int own = luma(p), below = luma(under.at(x, y));
            if (std::abs(own - below) < 30) continue;
            shares.push_back(static_cast<double>(luma(shot.at(x, y)) - below) / (own - below));
        }
    if (shares.empty()) return -1;
    std::nth_element(shares.begin(), shares.begin() + static_cast<std::ptrdiff_t>(shares.size() / 2), shares.end());
    return shares[shares.size() / 2];
}

// The pale paper of the printed slips and the coroner's note.
bool paper(int r, int g, int b) { return r > 200 && g > 190 && b > 160 && r - b < 60; }

// The run's own data, whose town map has the laboratory's pin open to
// Tovah as well as the warehouse's.
void openTheLabOnTheMap(ProgramRun& run) {
    run.ownHome().write("GameData/Investigations/Demo2/GlobalMap.AI/Tovah.ai",
                        "[Loc_Warehouse]\nUseTo = ONESELF\n\n[Loc_Garden]\nUseTo = ONESELF\n\n"
                        "[Loc_CrimeLab]\nUseTo = ONESELF\n\n[Loc_ChronicleOffice]\nUseTo = ONESELF\n");
}

}  // namespace

// Case 2 in the laboratory: the print card and the coroner's note picked;
// the bureau's terminal: the entry menu with its look-ups grey (a grey one
// does nothing), the report, the name step, the print file; the card taken
// from the strip onto the scanner starts the search; two seconds on the bar
// is about a third full, a file print flicks past and the scan sharpens;
// Back does nothing; saved mid-search. The next run continues the search to
// its end (both messages, the print file's error screen); the missing
// persons' table brings the tip at the note, which is held large at the
// cursor and put back; a wrong table, then the right one; the report
// printed with every tick, and taken as evidence.
TEST(PlayVictimIdProgram, PrintsSearchedAndTheFeaturesTableFilledOverTwoRuns) {
    ProgramRun first;
    Script s{playCase2In(first, "CrimeLab")};
    s.pickQuestItem(kCardX, kCardY);
    s.pickQuestItem(kNoteX, kNoteY);
    s.enter(kIdBureauX, kIdBureauY);
    const unsigned entry = s.frame();
    s.press(kRowX, kRow2);  // BTN_LOOKNAME_GRAYED: nothing
    const unsigned grey = s.frame();
    s.press(kRowX, kRow1);  // BTN_VICTIMID: the report menu
    s.press(kRowX, kRow1);  // BTN_ENTER_NAME: her line, the step done
    s.closeMessage();
    s.press(kRowX, kRow3);      // BTN_CHECK_ID_DATA_BASE: the print file and the scanner
    s.click(kStripX, kStripY);  // the card from the strip
    s.wait(5);
    s.press(kScannerX, kScannerY, 0);  // onto the plate: the search starts
    s.wait(60);
    const unsigned searching = s.frame();
    s.press(kEscapeX, kFootY, 5);  // Back: nothing while it searches
    const unsigned escaped = s.frame();
    s.text += kSaveAndQuit;
    first.screenshot(entry, "entry.png");
    first.screenshot(grey, "grey.png");
    first.screenshot(searching, "searching.png");
    first.screenshot(escaped, "escaped.png");
    first.setTimeout(240);
    first.setScript(s.text);
    first.run();
    ASSERT_EQ(first.exitCode(), 0) << first.output();
    expectNoComplaints(first);

    const Picture entryShot = first.loadScreenshot("entry.png");
    const Picture greyShot = first.loadScreenshot("grey.png");
    const Picture searchingShot = first.loadScreenshot("searching.png");
    const Picture escapedShot = first.loadScreenshot("escaped.png");
    ASSERT_FALSE(entryShot.empty() || greyShot.empty() || searchingShot.empty() || escapedShot.empty());
    // The entry menu: the victim's key bright, the look-ups grey; a click on
    // a grey one changes nothing on the glass above the foot row.
    EXPECT_GT(phosphorIn(entryShot, 200, 148, 340, 38), 800u) << "the victim's key";
    EXPECT_LT(phosphorIn(entryShot, 200, 208, 340, 98), 100u) << "the look-ups grey";
    // (the glass above the grey key, clear of the cursor in both)
    EXPECT_LT(differing(entryShot, greyShot, kLeft + 90, kTop + 42, 520, 158), 100u) << "the grey key";
    // Two seconds into the six-second search: the bar a third full, a file
    // print in its well, the scan on the plate; Back left the screen as it was.
    const double filled = barFilled(searchingShot);
    EXPECT_GT(filled, 0.25) << "the search bar";
    EXPECT_LT(filled, 0.45) << "the search bar";
    EXPECT_GT(countPixels(searchingShot, kFileX, kFileY, kPrintW, kPrintH, lit), 800u) << "a file print";
    EXPECT_GT(countPixels(searchingShot, kScanX, kScanY, kPrintW, kPrintH, lit), 300u) << "the scanned print";
    EXPECT_GT(phosphorIn(escapedShot, 110, 104, 480, 34), 5000u) << "still the print file after Back";

    const std::string firstSave = first.savedump(kSavedGame);
    ASSERT_NE(firstSave.find("result: loads"), std::string::npos) << firstSave;
    const std::vector<std::string> mid = recordLines(firstSave, "\"VictimIdPuzzleRoom : zoom_IdBureau\"");
    EXPECT_TRUE(anyLineHas(mid, "report \"zoom_IdBureau:ID_REPORT\" done 0")) << firstSave;
    EXPECT_TRUE(hasLine(mid, "  tick database: 1")) << firstSave;
    EXPECT_TRUE(hasLine(mid, "  tick name entered: 1")) << firstSave;
    EXPECT_TRUE(hasLine(mid, "  tick missing persons: 0")) << firstSave;
    EXPECT_TRUE(anyLineHas(mid, "running 1 visible 1 duration 6")) << firstSave;
    EXPECT_FALSE(anyLineHas(mid, "shown print \"zoom_IdBureau:FINGERPRINTS\" ")) << "the scan sharpened\n" << firstSave;
    // The card scanned is gone; the note is still in the strip.
    const std::vector<std::string> midStrip = recordLines(firstSave, "\"Inventory : Tovah\"");
    EXPECT_FALSE(anyLineHas(midStrip, "FINGERPRINTS")) << firstSave;
    EXPECT_TRUE(anyLineHas(midStrip, "REPORT_TEXT")) << firstSave;

    ProgramRun second;
    second.setHome(first.home());
    second.copyDataFrom(first);
    Script t{"wait 150\nkey 53\nwait 20\nmove 220 310\nclick\nmove 600 400\nwait 124\n"};
    t.closeMessage();
    t.wait(150);  // the search's end: its two messages
    const unsigned ended = t.frame();
    t.closeMessage();
    t.press(kNoticeX, kNoticeY);  // the print file's error screen: the report menu
    t.press(kRowX, kRow2, 0);     // BTN_CHECK_MISSING_PERSONS: the table, and the tip at the note
    t.text += "move 600 400\n";
    t.wait(240);
    const unsigned tip = t.frame();
    t.click(600, 60);  // the tip closed
    t.wait(30);
    const unsigned tipClosed = t.frame();
    t.click(kStripX, kStripY);  // the note from the strip, read large
    t.text += at(kLeft + 560, kTop + 200);
    t.wait(10);
    const unsigned held = t.frame();
    t.click(kStripX, kStripY);  // and put back
    t.wait(10);
    // a wrong table: blue eyes, red hair, middle height, a scar
    const int wrong[] = {0, 0, 1, 1};
    for (int row = 0; row < 4; ++row) t.press(cellX(wrong[row]), cellY(row), 4);
    t.press(kSubmitX, kFootY);
    t.closeMessage();
    t.press(cellX(1), cellY(0), 4);  // grey eyes
    t.press(kSubmitX, kFootY);
    t.closeMessage();
    t.press(kNoticeX, kNoticeY, 30);  // the no-match screen: the report printed
    const unsigned printed = t.frame();
    t.click(kLeft + 14 + 85, kTop + 404 + 55);  // the report: the evidence dialog
    t.wait(60);
    t.click(600, 488);
    t.wait(20);
    t.text += kSaveAndQuit;
    second.screenshot(ended, "ended.png");
    second.screenshot(tip, "tip.png");
    second.screenshot(tipClosed, "tip_closed.png");
    second.screenshot(held, "held.png");
    second.screenshot(printed, "printed.png");
    second.setTimeout(300);
    second.setScript(t.text);
    second.run();
    ASSERT_EQ(second.exitCode(), 0) << second.output();
    expectNoComplaints(second);

    const Picture endedShot = second.loadScreenshot("ended.png");
    const Picture tipShot = second.loadScreenshot("tip.png");
    const Picture tipClosedShot = second.loadScreenshot("tip_closed.png");
    const Picture heldShot = second.loadScreenshot("held.png");
    const Picture printedShot = second.loadScreenshot("printed.png");
    ASSERT_FALSE(endedShot.empty() || tipShot.empty() || tipClosedShot.empty() || heldShot.empty() ||
                 printedShot.empty());
    // The search went on from where it was saved, and ended on the print
    // file's error screen.
    EXPECT_GT(phosphorIn(endedShot, 140, 160, 420, 40), 1500u) << "the error screen's words";
    // The tip's balloon over the scene's foot, right and above the note in
    // the strip; gone after the click.
    EXPECT_GT(parchment(tipShot, 180, 525, 200, 130), 8000u) << "the tip's balloon";
    EXPECT_LT(parchment(tipClosedShot, 180, 525, 200, 130), 200u) << "the tip closed";
    // The note held at its centre over the table, at its own size (180 x 120).
    EXPECT_GT(countPixels(heldShot, kLeft + 560 - 80, kTop + 200 - 50, 160, 100, paper), 8000u) << "the note held";
    // The report printed on the desk below the keys.
    EXPECT_GT(countPixels(printedShot, kLeft + 14, kTop + 404, 160, 100, paper), 6000u) << "the report";

    const std::string saved = second.savedump(kSavedGame);
    ASSERT_NE(saved.find("result: loads"), std::string::npos) << saved;
    const std::vector<std::string> room = recordLines(saved, "\"VictimIdPuzzleRoom : zoom_IdBureau\"");
    EXPECT_TRUE(anyLineHas(room, "report \"zoom_IdBureau:ID_REPORT\" done 1")) << saved;
    for (const char* tick : {"victim ID", "database", "name entered", "missing persons"})
        EXPECT_TRUE(hasLine(room, std::string("  tick ") + tick + ": 1")) << tick << "\n" << saved;
    const struct {
        const char* group;
        int selected;
    } selections[] = {{"EYES", 1}, {"HAIR", 0}, {"HEIGHT", 1}, {"MARKS", 1}};
    for (const auto& c : selections)
        EXPECT_TRUE(anyLineHas(room, std::string("  cell group \"") + c.group + "\": marker \"zoom_IdBureau:" +
                                         c.group + "\" selected " + std::to_string(c.selected) + " "))
            << c.group << "\n"
            << saved;
    EXPECT_TRUE(anyLineHas(room, "  shown print \"zoom_IdBureau:FINGERPRINTS4\" ")) << saved;
    EXPECT_TRUE(anyLineHas(room, "running 0 visible 0 duration 6 elapsed 6")) << saved;
    // The report taken as evidence; the card gone from the strip.
    EXPECT_TRUE(hasLine(recordLines(saved, "\"SpyItemManager : zoom_IdBureau\""),
                        "  item \"ID_REPORT\" in-inventory 1 visible 0 used 1 "))
        << saved;
    EXPECT_FALSE(anyLineHas(recordLines(saved, "\"Inventory : Tovah\""), "FINGERPRINTS")) << saved;
}

// Case 2 in the laboratory: the records clerk's terminal will not take a
// name without the victim's keys; at the warehouse's net the lowest rope
// holds fast under the two over it, the ropes come off from the top one
// down (the fourth shot half way through its fade), and the keys under
// them are taken;
// a wrong name, the no-record screen; the right one typed straight into
// the search opened again, which starts empty: his file; Back prints
// the identification in front, the steps taken ticked (not the missing
// persons, never pressed); taken as evidence. The keys
// stay with Tovah.
TEST(PlayVictimIdProgram, TheVictimsNameTypedWithHisKeys) {
    ProgramRun run;
    Script s{playCase2In(run, "CrimeLab")};
    openTheLabOnTheMap(run);
    s.enter(kRecordsDeskX, kRecordsDeskY);
    s.press(kRowX, kRow1);  // BTN_VICTIMID: the report menu
    s.press(kRowX, kRow1);  // BTN_ENTER_NAME: nothing without the keys
    const unsigned locked = s.frame();
    s.back();
    s.travel(kWarehousePinX, kWarehousePinY);
    s.enter(kNetX, kNetY);
    s.text += at(980, 120);
    s.wait(5);
    const unsigned netShut = s.frame();
    s.rope(1, 10);  // under ROPE2 and ROPE3: it holds fast
    const unsigned heldFast = s.frame();
    for (int r = 7; r >= 5; --r) s.rope(r);
    s.rope(4, 15);  // half way through its fade
    const unsigned fading = s.frame();
    s.wait(30);
    const unsigned fourGone = s.frame();
    for (int r = 3; r >= 1; --r) s.rope(r);
    s.wait(35);
    const unsigned cleared = s.frame();
    s.pickQuestItem(kKeysX, kKeysY);
    s.back();
    s.travel(kLabPinX, kLabPinY);
    s.enter(kRecordsDeskX, kRecordsDeskY);
    s.press(kRowX, kRow1);  // BTN_ENTER_NAME: the name search
    s.text += "type Jonas Smith\nkey 36\n";
    s.wait(10);
    const unsigned notFound = s.frame();
    s.press(kNoticeX, kNoticeY);  // back to the name search, the field empty again
    s.text += "type pelly jonas\nkey 36\n";
    s.wait(10);
    const unsigned profile = s.frame();
    s.press(kEscapeX, kFootY, 20);  // Back: the identification printed
    const unsigned printed = s.frame();
    s.click(kLeft + 14 + 85, kTop + 404 + 55);  // the evidence dialog
    s.wait(60);
    s.click(600, 488);
    s.wait(20);
    s.text += kSaveAndQuit;
    run.screenshot(locked, "locked.png");
    run.screenshot(netShut, "net_shut.png");
    run.screenshot(heldFast, "held_fast.png");
    run.screenshot(fading, "fading.png");
    run.screenshot(fourGone, "four_gone.png");
    run.screenshot(cleared, "cleared.png");
    run.screenshot(notFound, "not_found.png");
    run.screenshot(profile, "profile.png");
    run.screenshot(printed, "printed.png");
    run.setTimeout(300);
    run.setScript(s.text);
    run.run();
    ASSERT_EQ(run.exitCode(), 0) << run.output();
    expectNoComplaints(run);

    const Picture lockedShot = run.loadScreenshot("locked.png");
    const Picture notFoundShot = run.loadScreenshot("not_found.png");
    const Picture profileShot = run.loadScreenshot("profile.png");
    const Picture printedShot = run.loadScreenshot("printed.png");
    ASSERT_FALSE(lockedShot.empty() || notFoundShot.empty() || profileShot.empty() || printedShot.empty());
    // Without the keys the report menu stays: its three rows lit.
    EXPECT_GT(phosphorIn(lockedShot, 200, 148, 340, 38), 800u) << "the report menu";

    const Picture netShutShot = run.loadScreenshot("net_shut.png");
    const Picture heldFastShot = run.loadScreenshot("held_fast.png");
    const Picture fadingShot = run.loadScreenshot("fading.png");
    const Picture fourGoneShot = run.loadScreenshot("four_gone.png");
    const Picture clearedShot = run.loadScreenshot("cleared.png");
    const Picture netBack = demoPicture(run, "Investigations/Demo2/zoom_NetPuzzle/Images/background.jpg", "net.png");
    const Picture rope4 = demoPicture(run, "Investigations/Demo2/zoom_NetPuzzle/Images/rope4.png", "rope4.png");
    ASSERT_FALSE(netShutShot.empty() || heldFastShot.empty() || fadingShot.empty() || fourGoneShot.empty() ||
                 clearedShot.empty() || netBack.empty() || rope4.empty());
    // Every rope lies over the bare net at its upper end, and is gone from
    // there once the net is cleared.
    for (int r = 0; r < 7; ++r) {
        const uint32_t x = kRopeEnds[r][0] - 2, y = kRopeEnds[r][1] - 2;
        EXPECT_GT(differing(netShutShot, kNetLeft + x, kNetTop + y, netBack, x, y, 5, 5), 12u) << "ROPE" << r + 1;
        EXPECT_LT(differing(clearedShot, kNetLeft + x, kNetTop + y, netBack, x, y, 5, 5), 3u) << "ROPE" << r + 1;
    }
    // A rope held fast changes nothing in the close-up.
    EXPECT_LT(differing(netShutShot, heldFastShot, kNetLeft, kNetTop, 640, 480), 20u) << "ROPE1 held fast";
    // Half a second into ROPE4's fade its picture shows half way between
    // itself and what lies under it, grown by a tenth from its corner.
    EXPECT_NEAR(ropeShown(fadingShot, fourGoneShot, rope4, 1.1), 0.5, 0.2) << "ROPE4 fading";
    // The no-record screen's words in its frame; the file's lines and title.
    EXPECT_GT(phosphorIn(notFoundShot, 140, 160, 420, 40), 1500u) << "no record found";
    EXPECT_GT(phosphorIn(profileShot, 280, 150, 300, 140), 3000u) << "his file";
    // The identification printed on the desk, in front.
    EXPECT_GT(countPixels(printedShot, kLeft + 14, kTop + 404, 160, 100, paper), 6000u) << "the identification";

    const std::string saved = run.savedump(kSavedGame);
    ASSERT_NE(saved.find("result: loads"), std::string::npos) << saved;
    const std::vector<std::string> room = recordLines(saved, "\"VictimId2PuzzleRoom : zoom_RecordsDesk\"");
    EXPECT_TRUE(anyLineHas(room, "report \"zoom_RecordsDesk:VICTIM_FILE\" done 1")) << saved;
    for (const char* tick : {"victim ID", "name entered"})
        EXPECT_TRUE(hasLine(room, std::string("  tick ") + tick + ": 1")) << tick << "\n" << saved;
    EXPECT_TRUE(hasLine(room, "  tick missing persons: 0")) << saved;
    // The identification taken as evidence; the keys still in the strip.
    EXPECT_TRUE(hasLine(recordLines(saved, "\"SpyItemManager : zoom_RecordsDesk\""),
                        "  item \"VICTIM_FILE\" in-inventory 1 visible 0 used 1 "))
        << saved;
    EXPECT_TRUE(anyLineHas(recordLines(saved, "\"Inventory : Tovah\""), "zoom_NetPuzzle:PELLY_KEYS")) << saved;
    // The net won, its last rope's fade over; every rope hidden.
    const std::vector<std::string> net = recordLines(saved, "\"cNetPuzzleRoom : zoom_NetPuzzle\"");
    EXPECT_TRUE(hasLine(net, "  rope net: won 1")) << saved;
    EXPECT_TRUE(anyLineHas(net, "running 0 duration 1 ")) << saved;
    const std::vector<std::string> netItems = recordLines(saved, "\"SpyItemManager : zoom_NetPuzzle\"");
    for (int r = 1; r <= 7; ++r)
        EXPECT_TRUE(anyLineHas(netItems, "  item \"ROPE" + std::to_string(r) + "\" in-inventory 0 visible 0 "))
            << r << "\n"
            << saved;
}
