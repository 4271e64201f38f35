// The Chronicle's archive played in the program, on a copy of the demo's
// data whose second case starts in the newsroom: the Society's almanac
// opened with its four zodiac medallions, and the microfilm reels sorted,
// searched and threaded over two runs. Checked in screenshots, the saved
// games and the log.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

#include "game/NewsroomScripts.h"
#include "game/PlayProgramHelpers.h"
#include "support/ProgramRun.h"
#include "support/TestSupport.h"

using namespace newsroom_script;
using namespace play_program;

namespace {

// In the newsroom (room pixels, the scene from x 179): the medallions'
// middles, and the almanac on the editor's desk.
const int kSigns[4][2] = {{kSceneX + 321, 483}, {kSceneX + 703, 479}, {kSceneX + 573, 155}, {kSceneX + 105, 713}};
const int kAlmanacX = kSceneX + 700, kAlmanacY = 314;
// The almanac's close-up (720 x 560), centred in the scene, and its four
// sockets' centres.
const int kBookLeft = kSceneX + (845 - 720) / 2, kBookTop = (768 - 560) / 2;
const int kSockets[4][2] = {{kBookLeft + 360, kBookTop + 154},
                            {kBookLeft + 456, kBookTop + 250},
                            {kBookLeft + 360, kBookTop + 346},
                            {kBookLeft + 264, kBookTop + 250}};
// The photograph (212 x 151 at 148, 298), and a bare patch of the open
// book's left page beside its pictures.
const int kFotosX = kBookLeft + 148 + 106, kFotosY = kBookTop + 298 + 75;
const int kPageX = kBookLeft + 70, kPageY = kBookTop + 275;
// The photograph's card (narrower than a dialog's): its Continue.
const char* const kPhotographsContinue = "move 600 512\nclick\nwait 20\n";

void expectNoComplaints(const ProgramRun& run) {
    const std::string log = run.log();
    for (const char* complaint : {"Cannot find", "cann't add", "identical names", "inventory error", "faild init"})
        EXPECT_TRUE(linesWith(log, complaint).empty()) << complaint << "\n" << log;
}

bool anyLineHas(const std::vector<std::string>& lines, const std::string& text) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

// The medallion of sign n seated in socket n: picked in the newsroom, the
// almanac entered, the medallion taken from the strip, held over its socket
// and set there; Back.
std::string seated(int n) {
    return picked(kSigns[n - 1][0], kSigns[n - 1][1]) + enter(kAlmanacX, kAlmanacY) + kFromTheStrip +
           at(kSockets[n - 1][0], kSockets[n - 1][1]) + "wait 5\nclick\nwait 20\n";
}

// Play in a new run continues the saved game in the newsroom, whose
// message of a return is closed.
const char* const kContinue =
    "wait 150\nkey 53\nwait 20\nmove 220 310\nclick\nmove 600 400\nwait 124\n"
    "move 600 690\nclick\nwait 30\n";

// The reader's close-up (800 x 600), centred in the scene. Its tray: boxes
// of 64 x 40, the first at (92, 170), columns 100 apart, rows 90; the
// years row by row from 1883 to 1909.
const int kReaderLeft = kSceneX + (845 - 800) / 2, kReaderTop = (768 - 600) / 2;
const int kYears[9] = {1883, 1886, 1889, 1893, 1896, 1899, 1903, 1906, 1909};
struct Cell {
    int row = 0, col = 0;
    bool operator==(const Cell&) const = default;
};
const Cell kCellOf1906{3, 2};
int cellX(const Cell& cell) { return kReaderLeft + 92 + (cell.col - 1) * 100 + 32; }
int cellY(const Cell& cell) { return kReaderTop + 170 + (cell.row - 1) * 90 + 20; }
Cell cellOfYear(int year) {
    const int k = static_cast<int>(std::find(std::begin(kYears), std::end(kYears), year) - std::begin(kYears));
    return {k / 3 + 1, k % 3 + 1};
}
// A film's cell from its name's digits ("FILM23..." is row 2, column 3).
Cell cellOf(const std::string& name) { return name.size() < 6 ? Cell{} : Cell{name[4] - '0', name[5] - '0'}; }
const std::string kLockedFilm = "  locked film \"zoom_Microfiche:";
// The box in the film gate's slot (64 x 40 at 503, 267); the terminal's
// first typing line (152 x 26 at 436, 394); its SEARCH key (110 x 32 at
// 650, 540); the clipping (300 x 380 at 250, 100).
const int kSlotX = kReaderLeft + 503 + 32, kSlotY = kReaderTop + 267 + 20;
const int kBox1X = kReaderLeft + 436 + 76, kBoxY = kReaderTop + 394 + 13;
const int kSearchX = kReaderLeft + 650 + 55, kSearchY = kReaderTop + 540 + 16;
const int kClippingX = kReaderLeft + 250 + 150, kClippingY = kReaderTop + 100 + 190;
// The clipping's card: its Continue puts it among the evidence.
const char* const kClippingsContinue = "move 600 633\nclick\nwait 30\n";

// The strip's first visible item, from the saved game.
size_t firstVisible(const std::string& dump) {
    for (const std::string& line : recordLines(dump, "\"Inventory : Tovah\""))
        if (line.rfind("  first visible: ", 0) == 0) return static_cast<size_t>(std::atoi(line.c_str() + 17));
    return 0;
}

// The strip as the player sees it (a reel by its year, anything else 0):
// taking the first cell's item takes the first one shown, and the strip
// scrolls back when its end would leave more than one of its three cells
// empty.
struct ReelStrip {
    std::vector<int> items;
    size_t first = 0;
    bool hasReels() const {
        return std::any_of(items.begin(), items.end(), [](int year) { return year != 0; });
    }
    int take() {
        const int item = items.at(first);
        items.erase(items.begin() + static_cast<std::ptrdiff_t>(first));
        if (first + 3 > items.size() + 1) first = items.size() >= 3 ? items.size() - 3 : 0;
        return item;
    }
};

}  // namespace

// Case 2 in the newsroom. The Cancer medallion picked, the almanac opened,
// the medallion held over the twelve o'clock socket (its faint preview in a
// screenshot) and set there: wrong; a click on it gives it back to the
// cursor (a click on the socket's rim: the seated medallion covers the
// rest); onto the three o'clock socket: right; Back. Aries, Libra and
// Capricorn each picked and set in turn; the last one springs the clasp,
// and the book opens on its pages (a screenshot); a click brings the
// photograph up and takes it. Menu, Exit, Yes. The saved book is won, each
// socket with its own medallion, none left with Tovah.
TEST(PlayChronicleArchiveProgram, TheFourMedallionsOpenTheAlmanacOnThePhotograph) {
    ProgramRun run;
    const std::string held = playCase2In(run, "room_ChronicleOffice") + picked(kSigns[1][0], kSigns[1][1]) +
                             enter(kAlmanacX, kAlmanacY) + kFromTheStrip + at(kSockets[0][0], kSockets[0][1]) +
                             "wait 5\n";
    // The wrong medallion covers its socket but for the rim: a click there
    // takes it back.
    std::string script = held + "click\nwait 20\n" + at(kSockets[0][0], kSockets[0][1] - 33) + "click\nwait 10\n" +
                         at(kSockets[1][0], kSockets[1][1]) + "wait 5\nclick\nwait 20\n" + kBack;
    script += seated(1) + kBack + seated(3) + kBack;
    const std::string opened = script + seated(4) + "wait 90\n";
    run.setScript(opened + at(kFotosX, kFotosY) + "click\nwait 10\nclick\nwait 90\n" + kPhotographsContinue + kBack +
                  kSaveAndQuit);
    run.screenshot(scriptFrames(held) - 1, "preview.png");
    run.screenshot(scriptFrames(opened) - 2, "open.png");
    run.setTimeout(300);
    run.run();
    ASSERT_EQ(run.exitCode(), 0) << run.output();
    expectNoComplaints(run);

    const Picture preview = run.loadScreenshot("preview.png");
    const Picture open = run.loadScreenshot("open.png");
    ASSERT_FALSE(preview.empty() || open.empty());
    // The medallion faint over its socket, above the mouse (the cursor's
    // medallion hangs below it): its gold over the socket's dark well.
    EXPECT_GT(countPixels(preview, kSockets[0][0] - 18, kSockets[0][1] - 14, 8, 8,
                          [](int r, int g, int b) { return r > 100 && g > 70 && b < r; }),
              32u);
    // The open book's cream page where the closed cover was green.
    EXPECT_GT(
        countPixels(open, kPageX, kPageY, 16, 16, [](int r, int g, int b) { return r > 170 && g > 160 && b > 120; }),
        200u);

    const std::string saved = run.savedump(kSavedGame);
    ASSERT_NE(saved.find("result: loads"), std::string::npos) << saved;
    const std::vector<std::string> book = recordLines(saved, "\"ZodiacBookPuzzleRoom : zoom_ZodiacBook\"");
    ASSERT_FALSE(book.empty()) << saved;
    EXPECT_TRUE(hasLine(book, "  zodiac book: won 1 open page pending 0 preview \"\" on \"\"")) << saved;
    for (int n = 1; n <= 4; ++n) {
        const std::string place = "zoom_ZodiacBook:PLACE" + std::to_string(n);
        const std::string figure = "\"zoom_ZodiacBook:FIG" + std::to_string(n) + "\"";
        EXPECT_TRUE(hasLine(book, "  place \"" + place + "\" wants " + figure + " holds " + figure)) << saved;
    }
    EXPECT_FALSE(anyLineHas(recordLines(saved, "\"Inventory : Tovah\""), ":SIGN0")) << saved;
}

// Case 2 in the newsroom: the microfilm reader's close-up entered, its
// message closed, which lays the tray out; Menu, Exit, Yes. The saved
// reader is laid out: two grey boxes locked in the tray, one box in the
// film gate (never the 1906 one), the six other reels in Tovah's strip,
// gathered from the newsroom. The next run continues from that layout: the
// reader again; a grey box clicked says it cannot move; the gate's box
// goes to its cell, then each reel from the strip onto its own cell (a
// screenshot while the first full row flashes); the sorted tray lights the
// terminal (a screenshot). "bells" typed into the first line and Return: a
// list of wrong finds (a screenshot); the line emptied, "clock" and SEARCH:
// almost; " tower" and Return: the true find. The 1906 box taken from its
// cell onto the gate: the glass lit, the year on the plate (a screenshot);
// the clipping taken. Back, Menu, Exit, Yes. The saved reader is won,
// searched, the right film loaded, and no reel is left with Tovah.
TEST(PlayChronicleArchiveProgram, TheReelsSortedAndTheIndexSearchedThreadThe1906ReelOverTwoRuns) {
    // The reader in the archive's alcove (96 x 104 at 28, 372 of the room).
    const int readerX = kSceneX + 76, readerY = 424;
    ProgramRun first;
    const std::string script = playCase2In(first, "room_ChronicleOffice") + enter(readerX, readerY) + "wait 10\n";
    first.setScript(script + kSaveAndQuit);
    first.setTimeout(300);
    first.run();
    ASSERT_EQ(first.exitCode(), 0) << first.output();
    expectNoComplaints(first);

    const std::string firstSave = first.savedump(kSavedGame);
    ASSERT_NE(firstSave.find("result: loads"), std::string::npos) << firstSave;
    const std::vector<std::string> reader = recordLines(firstSave, "\"MicrofichePuzzleRoom : zoom_Microfiche\"");
    ASSERT_FALSE(reader.empty()) << firstSave;
    EXPECT_TRUE(hasLine(reader, "  microfiche: searched 0 sorted 0 monitor on 0 laid out 1 right film loaded 0 won 0"))
        << firstSave;
    std::vector<Cell> grey;
    for (const std::string& line : reader)
        if (line.rfind(kLockedFilm, 0) == 0) grey.push_back(cellOf(line.substr(kLockedFilm.size())));
    ASSERT_EQ(grey.size(), 2u) << firstSave;
    const std::string gate = "  mover last action 0 place \"TARGET\" item \"zoom_Microfiche:FILM";
    const auto loadedLine =
        std::find_if(reader.begin(), reader.end(), [&](const std::string& l) { return l.rfind(gate, 0) == 0; });
    ASSERT_NE(loadedLine, reader.end()) << firstSave;
    const Cell loaded = cellOf(loadedLine->substr(gate.size() - 4));
    EXPECT_FALSE(loaded == kCellOf1906) << "the 1906 box waits for the search";
    EXPECT_TRUE(std::find(grey.begin(), grey.end(), loaded) == grey.end()) << firstSave;
    ReelStrip strip{{}, firstVisible(firstSave)};
    for (const std::string& line : recordLines(firstSave, "\"Inventory : Tovah\"")) {
        if (line.rfind("  item ", 0) != 0) continue;
        const size_t year = line.find(":FICHE_");
        strip.items.push_back(year == std::string::npos ? 0 : std::atoi(line.c_str() + year + 7));
    }
    EXPECT_EQ(std::count_if(strip.items.begin(), strip.items.end(), [](int year) { return year != 0; }), 6)
        << firstSave;

    // The second run: every cell but the grey ones filled, from the gate's
    // box on; the first put that fills a row is the one to watch.
    std::vector<Cell> filled = grey;
    auto fillsARow = [&](const Cell& cell) {
        filled.push_back(cell);
        return std::count_if(filled.begin(), filled.end(), [&](const Cell& c) { return c.row == cell.row; }) == 3;
    };
    const std::string greyClicked =
        std::string(kContinue) + enter(readerX, readerY) + at(cellX(grey[0]), cellY(grey[0])) + "click\nwait 20\n";
    std::string sorting = greyClicked + kCloseMessage + at(kSlotX, kSlotY) + "click\nwait 10\n" +
                          at(cellX(loaded), cellY(loaded)) + "wait 5\nclick\nwait 10\n";
    std::string rowFlash;
    int flashedRow = 0;
    if (fillsARow(loaded)) {
        rowFlash = sorting;
        flashedRow = loaded.row;
    }
    while (strip.hasReels()) {
        const int year = strip.take();
        ASSERT_NE(year, 0) << "the strip's first cell holds no reel\n" << firstSave;
        const Cell cell = cellOfYear(year);
        sorting += kFromTheStrip + at(cellX(cell), cellY(cell)) + "wait 5\nclick\nwait 10\n";
        if (fillsARow(cell) && rowFlash.empty()) {
            rowFlash = sorting;
            flashedRow = cell.row;
        }
    }
    ASSERT_NE(flashedRow, 0);
    const std::string lit = sorting + "wait 20\n" + kCloseMessage;
    const std::string wrong = lit + at(kBox1X, kBoxY) + "click\nwait 5\ntype bells\nkey 36\nwait 10\n";
    // Delete five times, "clock", SEARCH; then a space, "tower", Return.
    const std::string almost = wrong + kCloseMessage + at(kBox1X, kBoxY) + "click\nwait 5\n" +
                               "key 51\nkey 51\nkey 51\nkey 51\nkey 51\ntype clock\n" + at(kSearchX, kSearchY) +
                               "click\nwait 10\n";
    const std::string found =
        almost + kCloseMessage + at(kBox1X, kBoxY) + "click\nwait 5\nkey 49\ntype tower\nkey 36\nwait 10\n";
    const std::string threaded = found + kCloseMessage + at(cellX(kCellOf1906), cellY(kCellOf1906)) +
                                 "click\nwait 10\n" + at(kSlotX, kSlotY) + "wait 5\nclick\nwait 40\n";
    ProgramRun second;
    second.setHome(first.home());
    second.copyDataFrom(first);
    second.setScript(threaded + kCloseMessage + at(kClippingX, kClippingY) + "click\nwait 90\n" + kClippingsContinue +
                     kBack + kSaveAndQuit);
    second.screenshot(scriptFrames(greyClicked) - 2, "grey.png");
    // Six frames after the put: the bar shows for 0.6 s.
    second.screenshot(scriptFrames(rowFlash) - 6, "flash.png");
    second.screenshot(scriptFrames(lit) - 1, "lit.png");
    second.screenshot(scriptFrames(wrong) - 1, "wrong.png");
    second.screenshot(scriptFrames(found) - 1, "found.png");
    second.screenshot(scriptFrames(threaded) - 1, "threaded.png");
    second.setTimeout(300);
    second.run();
    ASSERT_EQ(second.exitCode(), 0) << second.output();
    expectNoComplaints(second);

    const Picture greyShot = second.loadScreenshot("grey.png");
    const Picture flash = second.loadScreenshot("flash.png");
    const Picture litShot = second.loadScreenshot("lit.png");
    const Picture wrongShot = second.loadScreenshot("wrong.png");
    const Picture foundShot = second.loadScreenshot("found.png");
    const Picture threadedShot = second.loadScreenshot("threaded.png");
    ASSERT_FALSE(greyShot.empty() || flash.empty() || litShot.empty() || wrongShot.empty() || foundShot.empty() ||
                 threadedShot.empty());
    EXPECT_GT(differing(greyShot, litShot, 420, 650, 440, 70), 440u * 70 / 4) << "her line on the grey box";
    // The bar's glow over the full row, against the tray at rest.
    const uint32_t barY = kReaderTop + 130 + (flashedRow - 1) * 90;
    EXPECT_GT(differing(flash, litShot, kReaderLeft + 44, barY, 330, 80), 330u * 80 / 2) << "row " << flashedRow;
    // The terminal's pale screen where the dark glass was.
    const auto pale = [](int r, int g, int b) { return r > 90 && g > 90 && b > 80; };
    EXPECT_GT(countPixels(litShot, kReaderLeft + 445, kReaderTop + 490, 300, 30, pale), 300u * 30 / 2);
    EXPECT_LT(countPixels(greyShot, kReaderLeft + 445, kReaderTop + 490, 300, 30, pale), 300u * 30 / 20);
    // The wrong finds fill the results screen; the true one takes its top
    // lines only.
    const uint32_t lowerX = kReaderLeft + 436, lowerY = kReaderTop + 466;
    EXPECT_GT(differing(wrongShot, litShot, lowerX, lowerY, 320, 50), 600u) << "the wrong finds";
    EXPECT_LT(differing(foundShot, litShot, lowerX, lowerY, 320, 50), 60u) << "the true find alone";
    EXPECT_GT(differing(foundShot, litShot, lowerX, kReaderTop + 426, 320, 32), 300u) << "the true find";
    // The lit page on the reader's glass (right of the clipping), and the
    // year on the plate.
    const auto cream = [](int r, int g, int b) { return r > 170 && g > 150 && b > 100; };
    EXPECT_GT(countPixels(threadedShot, kReaderLeft + 560, kReaderTop + 70, 180, 150, cream), 180u * 150 / 4);
    EXPECT_LT(countPixels(litShot, kReaderLeft + 560, kReaderTop + 70, 180, 150, cream), 100u);
    const auto ink = [](int r, int g, int) { return r < 110 && g < 90; };
    EXPECT_GT(countPixels(threadedShot, kReaderLeft + 640, kReaderTop + 270, 100, 30, ink), 120u) << "1906";
    EXPECT_LT(countPixels(litShot, kReaderLeft + 640, kReaderTop + 270, 100, 30, ink), 60u) << "an empty plate";

    const std::string saved = second.savedump(kSavedGame);
    ASSERT_NE(saved.find("result: loads"), std::string::npos) << saved;
    const std::vector<std::string> done = recordLines(saved, "\"MicrofichePuzzleRoom : zoom_Microfiche\"");
    // The 1906 box left its cell for the gate: the tray no longer sorted.
    EXPECT_TRUE(hasLine(done, "  microfiche: searched 1 sorted 0 monitor on 1 laid out 1 right film loaded 1 won 1"))
        << saved;
    EXPECT_TRUE(hasLine(done, "  typing box \"zoom_Microfiche:EDITBOX1\" text \"clock tower\"")) << saved;
    EXPECT_FALSE(anyLineHas(recordLines(saved, "\"Inventory : Tovah\""), ":FICHE_")) << saved;
    EXPECT_TRUE(
        hasLine(recordLines(saved, "\"SpyItemManager : zoom_Microfiche\""), "  item \"CLIPPING\" in-inventory 1 "))
        << saved;
}
