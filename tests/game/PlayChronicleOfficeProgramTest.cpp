// The Chronicle's newsroom played in the program, on a copy of the demo's
// data whose second case starts there: the diary rubbed with a pencil over
// two runs until its torn-out page shows, and the torn invitation gathered
// from the basket and pieced together on the blotter over two runs.
// Checked in screenshots, the saved games and the log.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "game/Case2Scripts.h"
#include "game/NewsroomScripts.h"
#include "game/PlayProgramHelpers.h"
#include "support/ProgramRun.h"
#include "support/TestSupport.h"

using namespace newsroom_script;
using namespace play_program;

namespace {

// Play in a new run continues the saved game in the newsroom, whose
// message of a return is closed.
const char* const kContinue =
    "wait 150\nkey 53\nwait 20\nmove 220 310\nclick\nmove 600 400\nwait 124\n"
    "move 600 690\nclick\nwait 30\n";

// In the newsroom (room pixels, the scene from x 179): the basket, the
// scraps it spills (their middles), the blotter, the diary and the cup.
const int kBasketX = kSceneX + 436, kBasketY = 668;
const int kScraps[8][2] = {{262, 716}, {318, 738}, {378, 724}, {446, 736},
                           {506, 726}, {566, 740}, {626, 724}, {686, 740}};
const int kBlotterX = kSceneX + 308, kBlotterY = 539;
const int kDiaryX = kSceneX + 658, kDiaryY = 563;
const int kCupX = kSceneX + 766, kCupY = 532;

// The close-ups, centred in the scene: the blotter (640 x 480) and the
// diary (640 x 520).
const int kBlotterLeft = 281, kBlotterTop = 144;
const int kBookLeft = 281, kBookTop = 124;
// In the diary: its first pages, and the imprint's picture on page 29
// (232 x 150 at 356, 110).
const int kFirstPagesX = kBookLeft + 150, kFirstPagesY = kBookTop + 200;
const int kImprintX = kBookLeft + 356, kImprintY = kBookTop + 110, kImprintW = 232, kImprintH = 150;

void expectNoComplaints(const ProgramRun& run) {
    const std::string log = run.log();
    for (const char* complaint : {"Cannot find", "faild init", "identical names", "Not find class"})
        EXPECT_TRUE(linesWith(log, complaint).empty()) << complaint << "\n" << log;
}

// Strokes of the pencil to and fro across rows of the imprint, from row
// `from` to row `to` (pixels of the picture), ten pixels a frame; the pen
// lifted at the end.
std::string strokes(int from, int to) {
    std::string script = at(kImprintX + 4, kImprintY + from) + "press\n";
    bool right = true;
    for (int y = from; y <= to; y += 14) {
        for (int x = 4; x <= kImprintW - 4; x += 10)
            script += at(kImprintX + (right ? x : kImprintW - x), kImprintY + y);
        right = !right;
    }
    return script + "release\nwait 10\n";
}

// How many pixels of a rectangle are graphite: a dark, nearly grey pixel.
size_t graphite(const Picture& screen, uint32_t x, uint32_t y, uint32_t w, uint32_t h) {
    return countPixels(screen, x, y, w, h,
                       [](int r, int g, int b) { return r < 110 && std::abs(r - g) < 16 && std::abs(g - b) < 20; });
}

// How many opaque pixels of a piece's picture the screen shows otherwise
// than tinted grey (0xC0 of each channel), the piece drawn at (x, y).
size_t offGrey(const Picture& screen, uint32_t x, uint32_t y, const Picture& piece) {
    size_t off = 0;
    for (uint32_t py = 0; py < piece.height; ++py)
        for (uint32_t px = 0; px < piece.width; ++px) {
            const uint32_t p = piece.at(px, py);
            if ((p >> 24) != 0xFF) continue;
            uint32_t grey = 0xFF000000;
            for (int shift = 0; shift < 24; shift += 8) grey |= (((p >> shift) & 0xFF) * 0xC0 / 0xFF) << shift;
            if (pixelsDiffer(screen.at(x + px, y + py), grey, 24)) ++off;
        }
    return off;
}

bool anyLineHas(const std::vector<std::string>& lines, const std::string& text) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

// The piece places of objects.ini of the blotter, as the whole case's run
// reads them.
using Place = case2_script::PiecePlace;
using case2_script::piecePlaces;

// The scraps in the strip, in its order, from the saved game.
std::vector<int> waitingScraps(const std::string& dump) {
    std::vector<int> scraps;
    for (const std::string& line : recordLines(dump, "\"Inventory : Tovah\"")) {
        const size_t at = line.find(":Scrap");
        if (at != std::string::npos) scraps.push_back(std::atoi(line.c_str() + at + 6));
    }
    return scraps;
}

// The strip's cells, and the first item it shows, from the saved game.
constexpr size_t kStripCells = 3;
size_t firstVisible(const std::string& dump) {
    for (const std::string& line : recordLines(dump, "\"Inventory : Tovah\""))
        if (line.rfind("  first visible: ", 0) == 0) return static_cast<size_t>(std::atoi(line.c_str() + 17));
    return 0;
}

// The strip as the player sees it: taking the first cell's item takes the
// first one shown, and the strip scrolls back when its end would leave
// more than one cell empty.
struct Strip {
    std::vector<int> items;
    size_t first = 0;
    int take() {
        const int item = items.at(first);
        items.erase(items.begin() + static_cast<std::ptrdiff_t>(first));
        if (first + kStripCells > items.size() + 1)
            first = items.size() >= kStripCells ? items.size() - kStripCells : 0;
        return item;
    }
};

// A piece's rotation in quarter turns, from its object's line.
int quarterTurns(const std::string& dump, int piece) {
    const std::string start = "  object \"piece" + std::to_string(piece) + "\" as ";
    const size_t line = dump.find(start);
    if (line == std::string::npos) return -1;
    const size_t rotation = dump.find("rotation ", line);
    const double angle = std::atof(dump.c_str() + rotation + 9);
    return static_cast<int>(std::lround(angle / (M_PI / 2))) % 4;
}

// The script that lays one piece from the cursor: carried over its place's
// middle, turned upright there by right clicks and dropped. The turns wait
// until the cursor is over the blotter: over the strip a click is the
// strip's, and the piece would stay as it lies.
std::string laid(const Place& place, int turns) {
    std::string script = at(kBlotterLeft + place.x + place.w / 2, kBlotterTop + place.y + place.h / 2) + "wait 2\n";
    for (int i = 0; i < (4 - turns) % 4; ++i) script += "rclick\nwait 5\n";
    return script + "click\nwait 40\n";
}

}  // namespace

// Case 2 in the newsroom: the cup of pencils picked (its line closed), the
// diary's close-up, its first pages turned to page 29, the cup from the
// strip: strokes over the imprint's upper half bring its writing up in
// graphite, the lower half still blank; the cup put back, Back; Menu,
// Exit, Yes. The saved book is not won. The next run continues: the diary
// again shows the page as the first run left it; strokes over the rest:
// the message of the find, the cup back in the strip; the lines taken;
// Back, the cup gone. The saved book is won, the lines with Tovah.
TEST(PlayChronicleOfficeProgram, ThePencilRubbedOverTheDiarysPageBringsUpTheTornOutPageOverTwoRuns) {
    ProgramRun first;
    const std::string rubbing = playCase2In(first, "room_ChronicleOffice") + at(kCupX, kCupY) + "click\nwait 90\n" +
                                "move 601 447\nclick\nwait 20\n"  // the cup's line closed
                                + enter(kDiaryX, kDiaryY) + at(kFirstPagesX, kFirstPagesY) +
                                "click\nwait 30\n"  // page 29
                                + kFromTheStrip + strokes(8, 68) + "wait 20\n";
    first.setScript(rubbing + kFromTheStrip  // the cup put back
                    + kBack + kSaveAndQuit);
    first.screenshot(scriptFrames(rubbing) - 10, "rubbed.png");
    first.setTimeout(300);
    first.run();
    ASSERT_EQ(first.exitCode(), 0) << first.output();
    expectNoComplaints(first);

    const Picture half = first.loadScreenshot("rubbed.png");
    ASSERT_FALSE(half.empty());
    const uint32_t upper = graphite(half, kImprintX, kImprintY, kImprintW, kImprintH / 2);
    const uint32_t lower = graphite(half, kImprintX, kImprintY + kImprintH / 2 + 12, kImprintW, kImprintH / 2 - 12);
    // The imprint's first two lines hold some 330 such pixels.
    EXPECT_GT(upper, 200u) << "the writing coming up";
    EXPECT_LT(lower, upper / 10) << "the lower half not rubbed";

    const std::string firstSave = first.savedump(kSavedGame);
    ASSERT_NE(firstSave.find("result: loads"), std::string::npos) << firstSave;
    const std::vector<std::string> book = recordLines(firstSave, "\"AppointmentBookRoom : zoom_AppointmentBook\"");
    ASSERT_FALSE(book.empty()) << firstSave;
    // Not won; the rubbed mask packs smaller than the canvas it holds.
    const std::string head = "  appointment book: won 0 packed page ";
    const auto sizes =
        std::find_if(book.begin(), book.end(), [&](const std::string& l) { return l.rfind(head, 0) == 0; });
    ASSERT_NE(sizes, book.end()) << firstSave;
    size_t packed = 0, canvas = 0;
    ASSERT_EQ(std::sscanf(sizes->c_str() + head.size(), "%zu bytes, canvas %zu bytes", &packed, &canvas), 2) << *sizes;
    EXPECT_GT(packed, 0u);
    EXPECT_LT(packed, canvas) << *sizes;
    EXPECT_TRUE(anyLineHas(recordLines(firstSave, "\"Inventory : Tovah\""), "room_ChronicleOffice:STAKANSKARAND"))
        << firstSave;

    ProgramRun second;
    second.setHome(first.home());
    second.copyDataFrom(first);
    const std::string reopened = std::string(kContinue) + enter(kDiaryX, kDiaryY) + "wait 10\n";
    const std::string rubbedOut = reopened + kFromTheStrip + strokes(60, kImprintH - 8) + "wait 60\n";
    second.setScript(rubbedOut + kCloseMessage + at(kImprintX + 60, kImprintY + 30) + "click\nwait 90\n"  // the lines
                     + "move 601 447\nclick\nwait 20\n" + kBack + kSaveAndQuit);
    second.screenshot(scriptFrames(reopened) - 5, "again.png");
    second.screenshot(scriptFrames(rubbedOut) - 20, "found.png");
    second.setTimeout(300);
    second.run();
    ASSERT_EQ(second.exitCode(), 0) << second.output();
    expectNoComplaints(second);

    const Picture page = second.loadScreenshot("again.png");
    const Picture win = second.loadScreenshot("found.png");
    ASSERT_FALSE(page.empty() || win.empty());
    EXPECT_LT(differing(page, half, kImprintX, kImprintY, kImprintW, kImprintH / 2), kImprintW * kImprintH / 2 / 20)
        << "the page as the first run left it";
    EXPECT_GT(graphite(win, kImprintX, kImprintY + kImprintH / 2 + 12, kImprintW, kImprintH / 2 - 12), 300u)
        << "the lower half rubbed too";

    const std::string saved = second.savedump(kSavedGame);
    ASSERT_NE(saved.find("result: loads"), std::string::npos) << saved;
    EXPECT_TRUE(
        hasLine(recordLines(saved, "\"AppointmentBookRoom : zoom_AppointmentBook\""), "  appointment book: won 1 "))
        << saved;
    const std::vector<std::string> inventory = recordLines(saved, "\"Inventory : Tovah\"");
    EXPECT_FALSE(anyLineHas(inventory, "STAKANSKARAND")) << saved;
    EXPECT_TRUE(anyLineHas(inventory, "zoom_AppointmentBook:HIDDEN_TEXT")) << saved;
    // The page is shut for good: its hard lock, which no dependence lifts.
    EXPECT_NE(saved.find("  item \"PAGE_29\" in-inventory 0 visible 1 used 1 locked 0 hard-locked 1"),
              std::string::npos)
        << saved;
}

// Case 2 in the newsroom: the basket spills eight scraps, each picked into
// the strip; the blotter's close-up lays three pieces in place, grey;
// Back; Menu, Exit, Yes. The test reads which scraps still wait and how
// their pieces are turned. The next run continues: the blotter; the first
// waiting scrap dropped far off lies wholly inside the blotter and is
// picked from it again; each piece turned upright and dropped on its
// place; after the last, the card whole and Tovah reading it. The saved
// room is complete and no scrap is left with her.
TEST(PlayChronicleOfficeProgram, TheTornInvitationGatheredFromTheBasketIsPiecedTogetherOverTwoRuns) {
    std::string gather = at(kBasketX, kBasketY) + "click\nwait 30\n";
    for (const auto& scrap : kScraps) gather += at(kSceneX + scrap[0], scrap[1]) + "click\nwait 70\n";
    ProgramRun first;
    // The last piece laid still pulses a while after the close-up opens.
    const std::string laidOut =
        playCase2In(first, "room_ChronicleOffice") + gather + enter(kBlotterX, kBlotterY) + "wait 90\n";
    first.setScript(laidOut + kBack + kSaveAndQuit);
    first.screenshot(scriptFrames(laidOut) - 5, "three.png");
    first.setTimeout(300);
    first.run();
    ASSERT_EQ(first.exitCode(), 0) << first.output();
    expectNoComplaints(first);

    const std::string firstSave = first.savedump(kSavedGame);
    ASSERT_NE(firstSave.find("result: loads"), std::string::npos) << firstSave;
    const std::vector<int> waiting = waitingScraps(firstSave);
    ASSERT_EQ(waiting.size(), 5u) << firstSave;
    const std::vector<std::string> items = recordLines(firstSave, "\"SpyItemManager : zoom_Invitation\"");
    size_t locked = 0;
    for (int n = 1; n <= 8; ++n) {
        const bool waits = std::find(waiting.begin(), waiting.end(), n) != waiting.end();
        const std::string item = "  item \"PIECE" + std::to_string(n) + "\" in-inventory 0 visible ";
        EXPECT_TRUE(hasLine(items, item + (waits ? "0" : "1"))) << n << "\n" << firstSave;
        if (waits) {
            EXPECT_GE(quarterTurns(firstSave, n), 0) << n << "\n" << firstSave;
        } else {
            ++locked;
        }
    }
    EXPECT_EQ(locked, 3u);
    const Picture three = first.loadScreenshot("three.png");
    ASSERT_FALSE(three.empty());
    const std::map<int, Place> places = piecePlaces();
    ASSERT_EQ(places.size(), 8u);
    for (int n = 1; n <= 8; ++n) {
        if (std::find(waiting.begin(), waiting.end(), n) != waiting.end()) continue;
        const std::string name = "piece" + std::to_string(n) + ".png";
        const Picture piece = demoPicture(first, "Investigations/Demo2/zoom_Invitation/Images/" + name, name);
        ASSERT_FALSE(piece.empty());
        const Place& place = places.at(n);
        EXPECT_LT(offGrey(three, kBlotterLeft + place.x, kBlotterTop + place.y, piece), piece.width * piece.height / 10)
            << "piece " << n << " grey in its place";
    }
    // The first scrap the strip shows dropped at the blotter's top left corner,
    // half off it: pulled in, wholly inside; then picked from there again.
    Strip strip{waiting, firstVisible(firstSave)};
    const int strayPiece = strip.take();
    const Place& stray = places.at(strayPiece);
    const std::string dropped = std::string(kContinue) + enter(kBlotterX, kBlotterY) + kFromTheStrip +
                                at(kBlotterLeft + 10, kBlotterTop + 10) + "click\nwait 30\n";
    std::string lay = dropped + at(kBlotterLeft + stray.w / 2, kBlotterTop + stray.h / 2) +
                      "wait 10\nclick\nwait 10\n" + laid(stray, quarterTurns(firstSave, strayPiece));
    while (!strip.items.empty()) {
        const int piece = strip.take();
        lay += kFromTheStrip + laid(places.at(piece), quarterTurns(firstSave, piece));
    }
    lay += "wait 60\n";  // the card whole, her message
    ProgramRun second;
    second.setHome(first.home());
    second.copyDataFrom(first);
    second.setScript(lay + kCloseMessage + kBack + kSaveAndQuit);
    second.screenshot(scriptFrames(dropped) - 5, "stray.png");
    second.screenshot(scriptFrames(lay) - 5, "whole.png");
    second.setTimeout(300);
    second.run();
    ASSERT_EQ(second.exitCode(), 0) << second.output();
    expectNoComplaints(second);

    const Picture strayDrop = second.loadScreenshot("stray.png");
    const Picture whole = second.loadScreenshot("whole.png");
    ASSERT_FALSE(strayDrop.empty() || whole.empty());
    // The dropped piece lies in the blotter's top left corner: the card's
    // pale paper there, none left of or above the close-up.
    const auto paper = [](int r, int g, int b) { return r > 170 && g > 150 && b > 110 && r - b < 90; };
    EXPECT_GT(countPixels(strayDrop, kBlotterLeft, kBlotterTop, stray.w, stray.h, paper),
              static_cast<size_t>(stray.w * stray.h / 3))
        << "the piece inside the corner";
    EXPECT_LT(countPixels(strayDrop, kBlotterLeft - 20, kBlotterTop, 15, stray.h, paper), 20u) << "nothing outside";
    // The card whole, as its picture shows it.
    const Picture card =
        demoPicture(second, "Investigations/Demo2/zoom_Invitation/Images/assemble_complete.png", "card.png");
    ASSERT_FALSE(card.empty());
    EXPECT_LT(differing(whole, kBlotterLeft + 120 + 20, kBlotterTop + 100 + 20, card, 20, 20, 360, 240),
              360u * 240 / 20)
        << "the card whole";
    // Her message about the card, where the dropped piece's frame had none
    // (the saved game keeps only the newsroom's last message).
    EXPECT_GT(differing(whole, strayDrop, 420, 650, 440, 70), 440u * 70 / 4) << "her message";

    const std::string saved = second.savedump(kSavedGame);
    ASSERT_NE(saved.find("result: loads"), std::string::npos) << saved;
    EXPECT_TRUE(hasLine(recordLines(saved, "\"AssembleInviationRoom : zoom_Invitation\""),
                        "  invitation: first entry 0 completed 1"))
        << saved;
    EXPECT_NE(saved.find("  item \"ASSEMBLE_COMPLETE\" in-inventory 0 visible 1"), std::string::npos) << saved;
    EXPECT_TRUE(waitingScraps(saved).empty()) << saved;
}
