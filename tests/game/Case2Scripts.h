#pragma once

// Script pieces of the end-to-end run through the demo's second case: each
// place played by clicks as a player meets it, every close-up solved, in
// the story's order (the warehouse, the laboratory, the tower's garden, the
// laboratory again, the Chronicle's newsroom). Places and moves are those
// of the close-ups' own runs (PlayWarehousePuzzlesProgramTest,
// PlayVentMazeProgramTest, PlayVictimIdProgramTest, ...), which say what
// each step shows.

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "game/PlayProgramHelpers.h"
#include "support/TestSupport.h"

namespace case2_script {

using play_program::RoomScript;

constexpr int kSceneX = 179;
// The strip's three cells, left of their middles: the strip hits an item by
// its picture, and some pictures are narrow.
constexpr int kStripY = 692;
constexpr int kCellX[3] = {34, 75, 116};
// An evidence dialog's Continue.
constexpr int kEvidenceX = 600, kEvidenceY = 488;

inline std::string at(int x, int y) { return "move " + std::to_string(x) + " " + std::to_string(y) + "\n"; }

// The map's pins, where the mouse rests on them (a pin's picture is 40 x 64
// from its place on the map).
struct Pin {
    int x, y;
};
constexpr Pin kWarehousePin{kSceneX + 684 + 20, 504 + 32};
constexpr Pin kLabPin{kSceneX + 364 + 20, 578 + 32};
constexpr Pin kGardenPin{kSceneX + 692 + 20, 176 + 32};
constexpr Pin kChroniclePin{kSceneX + 454 + 20, 122 + 32};

// The strip as the player sees it: three cells from its first visible
// item. A thing picked goes to the end and the strip scrolls to show it;
// a thing taken out makes it scroll back when its end would leave more
// than one of the three cells empty.
struct Strip {
    std::vector<std::string> items;
    size_t first = 0;
    void add(const std::string& item) {
        items.push_back(item);
        if (first + 3 < items.size()) first = items.size() - 3;
    }
    // The cell that shows `item` (-1 when none does), which is then taken.
    int take(const std::string& item) {
        const auto found = std::find(items.begin(), items.end(), item);
        if (found == items.end()) return -1;
        const size_t index = static_cast<size_t>(found - items.begin());
        if (index < first || index >= first + 3) return -1;
        const int cell = static_cast<int>(index - first);
        items.erase(found);
        if (first + 3 > items.size() + 1) first = items.size() >= 3 ? items.size() - 3 : 0;
        return cell;
    }
    // The cell that shows `item`, which stays in the strip.
    int cellOf(const std::string& item) const {
        const auto found = std::find(items.begin(), items.end(), item);
        const size_t index = static_cast<size_t>(found - items.begin());
        return found == items.end() || index < first || index >= first + 3 ? -1 : static_cast<int>(index - first);
    }
};

// The strip as a saved game left it: its items' names and its first
// visible one, from the save inspector's listing.
inline Strip readStrip(const std::string& dump) {
    Strip strip;
    for (const std::string& line : play_program::recordLines(dump, "\"Inventory : Tovah\"")) {
        if (line.rfind("  item ", 0) == 0) {
            const size_t colon = line.find(':', line.find('"'));
            const size_t end = line.rfind('"');
            if (colon != std::string::npos && end > colon) strip.items.push_back(line.substr(colon + 1, end - colon - 1));
        } else if (line.rfind("  first visible: ", 0) == 0) {
            strip.first = static_cast<size_t>(std::atoi(line.c_str() + 17));
        }
    }
    if (strip.first >= strip.items.size()) strip.first = 0;
    return strip;
}

struct Script : RoomScript {
    Strip strip;
    // The script cannot go on: a thing it wants is not in a cell shown.
    std::string lost;
    // A thing picked into the strip (its dialog's Continue).
    void pickInto(int x, int y, const std::string& item) {
        pickQuestItem(x, y);
        strip.add(item);
    }
    // A thing of the strip taken onto the cursor (and out of the strip).
    void take(const std::string& item) {
        const int cell = strip.take(item);
        if (cell < 0 && lost.empty()) lost = item;
        click(kCellX[cell < 0 ? 0 : cell], kStripY);
        wait(10);
    }
    // A pin of the map rested on, then clicked; the place's line closed.
    void pin(const Pin& pin) {
        text += at(pin.x, pin.y);
        wait(25);
        text += "click\n";
        wait(40);
        closeMessage();
    }
    // The panel's map, then a pin.
    void travel(const Pin& to) {
        click(131, 558);
        wait(40);
        pin(to);
    }
    // The location-finish dialog's Ok: the map.
    void locationDone() {
        wait(30);
        click(512, 464);
        wait(40);
    }
    // A piece of evidence clicked: its dialog, and Continue.
    void evidence(int x, int y) {
        click(x, y);
        wait(60);
        click(kEvidenceX, kEvidenceY);
        wait(20);
    }
    // The first of the strip's shown things whose name begins with
    // `prefix`; "" when none is shown.
    std::string shown(const std::string& prefix) const {
        for (size_t i = strip.first; i < strip.items.size() && i < strip.first + 3; ++i)
            if (strip.items[i].rfind(prefix, 0) == 0) return strip.items[i];
        return "";
    }
    // Hidden objects clicked, then time for their flights.
    void objects(std::initializer_list<std::pair<int, int>> places) {
        for (const auto& [x, y] : places) {
            click(x, y);
            wait(5);
        }
        wait(90);
    }
};

// ---- the warehouse ----------------------------------------------------------

// From the warehouse in play (its first line closed) to the map after its
// location-finish dialog: the five hidden objects; the crane (its key from
// the nail onto the control box, the lever, the manifest that slides out
// of the burst sack); the hold (the torch along the roof beam, the bill);
// the rope net (the ropes lifted off from the top one down, the keys); the
// ducts (crawled to the harbour office's grille, then to the dragon's
// crate). Back in the warehouse the place is done.
inline void warehouse(Script& s) {
    // spyglass, gloves, padlock, bottle, compass
    s.objects({{583, 452}, {469, 445}, {310, 493}, {780, 613}, {752, 689}});

    // the crane (720 x 560 close-up centred in the scene)
    const int left = kSceneX + 62, top = 104;
    s.pickInto(kSceneX + 616 + 13, 236 + 35, "CRANE_KEY");  // the key on its nail
    s.enter(kSceneX + 546 + 22, 110 + 110);                  // the control box under the rail
    s.take("CRANE_KEY");
    s.click(left + 480 + 75, top + 178 + 100);  // onto the door: it opens
    s.wait(30);
    s.closeMessage();
    s.click(left + 545 + 20, top + 240 + 48);  // the lever: the hook falls
    s.wait(100);                               // the sack bursts; her line points at the manifest
    s.closeMessage();
    s.evidence(left + 346 + 55, top + 488 + 24);  // the manifest
    s.back();

    // the hold
    s.pickInto(kSceneX + 112 + 24, 228 + 12, "TORCH");  // the torch on its crate
    s.enter(kSceneX + 282 + 95, 598 + 32);               // the hatch
    s.text += at(left + 300, top + 350);
    s.wait(5);
    s.take("TORCH");  // lit at the mouse
    for (int x = 150; x <= 620; x += 30) s.text += at(left + x, top + 116);  // along the roof beam
    s.text += at(left + 600, top + 420);
    s.wait(30);
    s.closeMessage();
    s.evidence(left + 446 + 45, top + 92 + 60);  // the bill
    s.back();

    // the rope net (640 x 480 close-up): each rope at its upper end, the
    // mouse then off the close-up
    const int netLeft = kSceneX + 102, netTop = 144;
    const int ropeEnds[7][2] = {{261, 269}, {368, 270}, {227, 264}, {436, 262}, {296, 273}, {401, 267}, {333, 272}};
    s.enter(kSceneX + 360, 200);
    s.text += at(980, 120);
    s.wait(5);
    for (int r = 7; r >= 1; --r) {
        s.click(netLeft + ropeEnds[r - 1][0], netTop + ropeEnds[r - 1][1]);
        s.text += at(980, 120);
        s.wait(r == 4 ? 45 : 5);
    }
    s.wait(35);
    s.pickInto(netLeft + 320 + 40, netTop + 316 + 40, "PELLY_KEYS");  // the keys (they stay with her)
    s.back();

    // the ducts: the button held where she should crawl
    s.enter(kSceneX + 518, 526);
    s.wait(20);
    s.text += at(kSceneX + 650, 548) + "press\nwait 60\nrelease\nwait 10\n";  // along the mouth
    s.text += at(kSceneX + 628, 45) + "press\nwait 640\nrelease\nwait 20\n";  // the office's grille
    s.closeMessage();
    s.text += at(kSceneX + 448, 250) + "press\nwait 420\nrelease\nwait 20\n";  // the dragon's crate
    s.closeMessage();
    s.back();
    s.locationDone();
}

// ---- the laboratory ----------------------------------------------------------

// The terminals' close-ups (700 x 520) centred in the scene, and places on
// their screens: the menus' rows, the foot row's keys, a notice screen, the
// scanner's plate, the features table's cells, the printed sheet.
constexpr int kTermLeft = kSceneX + 72, kTermTop = 124;
constexpr int kRowX = 370, kRow1 = 167, kRow2 = 227, kRow3 = 287;
constexpr int kSubmitX = 370, kEscapeX = 523, kFootY = 377;
constexpr int kNoticeX = 350, kNoticeY = 200;
constexpr int kScannerX = 185, kScannerY = 244;
inline int featureX(int index) { return 226 + 44 + 94 * index; }
inline int featureY(int row) { return 152 + 15 + 40 * row; }
// The test bench (845 x 600) in the scene.
constexpr int kBenchX = kSceneX, kBenchY = 84;
inline int benchBottleX(int place) { return kBenchX + 140 + place * 72 + 28; }
constexpr int kBenchBottleY = kBenchY + 48 + 90;
inline int benchColourX(int column) { return kBenchX + 602 + 9 + 24 * column; }
inline int benchEffectX(int column) { return kBenchX + 734 + 9 + 24 * column; }
inline int benchRowY(int row) { return kBenchY + 92 + 9 + 32 * row; }
// The reagent shelf's close-up (640 x 420): a bottle's body.
inline int shelfBottleX(int place) { return 281 + 48 + place * 112 + 44; }
constexpr int kShelfBottleY = 174 + 130 + 114 - 12;

// A click on a terminal's screen, at a place of its close-up.
inline void press(Script& s, int x, int y, unsigned after = 10) {
    s.click(kTermLeft + x, kTermTop + y);
    if (after > 0) s.wait(after);
}

// From the laboratory in play (its first line closed, the keys from the
// net in the strip): the records desk (the name typed, the identification
// printed and taken); the print card and the coroner's note; the bureau's
// terminal (the card scanned, no match; the features table filled from the
// note; the report printed and taken); the sample jars; the test bench
// entered (it takes the jars) and left. What the bench drew is read from
// the saved game before the next part.
inline void labTerminalsAndJars(Script& s) {
    s.enter(kSceneX + 768, 340);  // the records desk
    press(s, kRowX, kRow1);       // the victim's key: the report menu
    press(s, kRowX, kRow1);       // the name: the search, the keys in hand
    s.text += "type pelly jonas\nkey 36\n";
    s.wait(10);
    press(s, kEscapeX, kFootY, 20);  // Back: the identification printed
    s.evidence(kTermLeft + 14 + 85, kTermTop + 404 + 55);
    s.back();

    s.pickInto(kSceneX + 814, 521, "FINGERPRINTS");  // the print card
    s.pickInto(kSceneX + 566, 356, "REPORT_TEXT");   // the coroner's note
    s.enter(kSceneX + 230, 476);                     // the bureau
    press(s, kRowX, kRow1);  // the victim's key: the report menu
    press(s, kRowX, kRow1);  // the name step: her line
    s.closeMessage();
    press(s, kRowX, kRow3);  // the print file and the scanner
    s.take("FINGERPRINTS");
    s.wait(5);
    press(s, kScannerX, kScannerY, 0);  // onto the plate: the search
    s.wait(240);                        // its end, and its messages
    s.closeMessage();
    press(s, kNoticeX, kNoticeY);  // the error screen: the report menu
    press(s, kRowX, kRow2, 0);     // the missing persons' table, and the tip at the note
    s.text += "move 600 400\n";
    s.wait(240);
    s.click(600, 60);  // the tip closed
    s.wait(30);
    // grey eyes, red hair, middle height, a scar
    const int table[] = {1, 0, 1, 1};
    for (int row = 0; row < 4; ++row) press(s, featureX(table[row]), featureY(row), 4);
    press(s, kSubmitX, kFootY);
    s.closeMessage();
    press(s, kNoticeX, kNoticeY, 30);  // the report printed
    s.evidence(kTermLeft + 14 + 85, kTermTop + 404 + 55);
    s.back();  // the note stays in the strip

    s.pickInto(kSceneX + 612 + 15, 482 + 20, "SAMPLE_GRIT");
    s.pickInto(kSceneX + 648 + 15, 484 + 20, "SAMPLE_INK");
    s.enter(kSceneX + 300 + 106, 432 + 50);  // the bench takes the jars
    s.strip.take("SAMPLE_INK");
    s.strip.take("SAMPLE_GRIT");
    s.back();
}

// What the bench drew: per shelf place the row of its bottle on the
// analysis screen and the columns of the colour and the effect it gives;
// and the exchanges that sort the reagent shelf.
struct BenchDraw {
    struct Place {
        int row = -1, colour = -1, effect = -1;
    };
    std::vector<Place> places;
    std::vector<std::pair<int, int>> exchanges;
};

// Every "..." of a line of the save inspector, in order.
inline std::vector<std::string> quotedWords(const std::string& line) {
    std::vector<std::string> words;
    for (size_t at = line.find('"'); at != std::string::npos;) {
        const size_t end = line.find('"', at + 1);
        if (end == std::string::npos) break;
        words.push_back(line.substr(at + 1, end - at - 1));
        at = line.find('"', end + 1);
    }
    return words;
}

// The bench's draw and the shelf's exchanges, from the save inspector's
// listing of a game saved after the bench was entered once.
inline BenchDraw readBenchDraw(const std::string& dump) {
    BenchDraw draw;
    std::vector<std::string> screen, colours, effects;
    std::map<std::string, std::string> identity;
    std::map<std::string, std::pair<std::string, std::string>> expects;
    const auto withoutRoom = [](const std::string& name) { return name.substr(name.find(':') + 1); };
    for (const std::string& line : play_program::recordLines(dump, "\"CrimeLabMain : zoom_CrimeLabMain\"")) {
        const std::vector<std::string> words = quotedWords(line);
        if (line.rfind("  screen order:", 0) == 0) {
            screen = words;
        } else if (line.rfind("  identity ", 0) == 0 && words.size() == 2) {
            identity[withoutRoom(words[0])] = withoutRoom(words[1]);
        } else if (line.rfind("  expects ", 0) == 0 && words.size() == 2) {
            std::string effect = line.substr(line.rfind(' ') + 1);
            std::transform(effect.begin(), effect.end(), effect.begin(), ::toupper);
            expects[words[0]] = {words[1], effect};
        } else if (line.rfind("  colours:", 0) == 0) {
            const size_t split = line.find(" effects:");
            colours = quotedWords(line.substr(0, split));
            effects = quotedWords(line.substr(split, line.find(" error ") - split));
        }
    }
    const auto indexOf = [](const std::vector<std::string>& list, const std::string& word) {
        return static_cast<int>(std::find(list.begin(), list.end(), word) - list.begin());
    };
    for (int place = 1; place <= 5; ++place) {
        const std::string& of = identity["B" + std::to_string(place)];
        draw.places.push_back({indexOf(screen, of), indexOf(colours, expects[of].first),
                               indexOf(effects, expects[of].second)});
    }
    // the shelf: the tag each place shows and the one it expects
    const std::vector<std::string> room = play_program::recordLines(dump, "\"CrimeLabButtles : zoom_CrimeLabButtles\"");
    const std::vector<std::string> objects =
        play_program::recordLines(dump, "\"SpyObjManager : zoom_CrimeLabButtles\"");
    std::vector<std::string> expected(5), shown(5);
    for (int place = 0; place < 5; ++place) {
        for (const std::string& line : room)
            if (line.rfind("  place " + std::to_string(place + 1) + " expects ", 0) == 0 && !quotedWords(line).empty())
                expected[place] = quotedWords(line)[0];
        const std::string begin = "  object \"tb" + std::to_string(place + 1) + "\" as ";
        for (const std::string& line : objects)
            if (line.rfind(begin, 0) == 0) {
                const size_t at = line.find(" text \"");
                if (at != std::string::npos) shown[place] = line.substr(at + 7, line.rfind('"') - at - 7);
            }
    }
    for (int i = 0; i < 5; ++i) {
        if (shown[i] == expected[i]) continue;
        for (int j = i + 1; j < 5; ++j)
            if (shown[j] == expected[i]) {
                draw.exchanges.emplace_back(i, j);
                std::swap(shown[i], shown[j]);
                break;
            }
    }
    return draw;
}

// The laboratory continued: the reagent shelf sorted (the note behind it
// taken); the bench: both samples tested, the first reagent by reagent, the
// second solved, the report card taken; the five hidden objects. The
// laboratory's first visit is complete, and its dialog's Ok shows the map.
inline void labBenchAndObjects(Script& s, const BenchDraw& draw) {
    s.enter(kSceneX + 590 + 88, 178 + 60);  // the shelf
    for (const auto& [a, b] : draw.exchanges) {
        s.click(shelfBottleX(a), kShelfBottleY);
        s.wait(10);
        s.click(shelfBottleX(b), kShelfBottleY);
        s.wait(20);
    }
    s.wait(20);
    s.closeMessage();
    s.evidence(281 + 420 + 48, 174 + 262 + 32);  // the note behind the bottles
    s.back();

    s.enter(kSceneX + 300 + 106, 432 + 50);  // the bench
    for (int place = 0; place < 5; ++place) {
        s.click(benchBottleX(place), kBenchBottleY);  // onto the slate
        s.wait(8);
        s.click(kBenchX + 123, kBenchY + 533);  // the pipette
        s.wait(8);
        s.click(kBenchX + 210, kBenchY + 490);  // filled
        s.wait(8);
        s.click(kBenchX + 455, kBenchY + 455);  // into the dish
        s.wait(20);
        const BenchDraw::Place& p = draw.places[static_cast<size_t>(place)];
        s.click(benchColourX(p.colour), benchRowY(p.row));
        s.wait(4);
        s.click(benchEffectX(p.effect), benchRowY(p.row));
        s.wait(4);
    }
    s.click(kBenchX + 615, kBenchY + 342);  // Submit
    s.wait(10);
    s.click(kBenchX + 745, kBenchY + 342);  // Continue: the second sample
    s.wait(20);
    s.closeMessage();
    s.click(131, 638);  // Solve, and Yes
    s.wait(20);
    s.click(411, 466);
    s.wait(20);
    s.click(kBenchX + 745, kBenchY + 342);  // Continue: the report typed
    s.wait(20);
    s.closeMessage();
    s.pickInto(kBenchX + 568, kBenchY + 503, "LAB_REPORT");
    s.wait(40);
    s.back();

    // tongs, flask, slides, spirit lamp, mortar
    s.objects({{940, 515}, {406, 286}, {589, 512}, {739, 509}, {304, 487}});
    s.locationDone();  // the laboratory's first visit complete: the map
}

// ---- the garden -----------------------------------------------------------------

// The garden's close-ups (700 x 500) centred in the scene.
constexpr int kGardenLeft = kSceneX + 72, kGardenTop = 134;
// The bronze box on the sundial, and its pieces' middles in the close-up:
// the five disks, the four jade pieces.
constexpr int kBoxX = kSceneX + 226 + 35, kBoxY = 372 + 30;
constexpr int kBoxDisks[5][2] = {{230, 184}, {470, 184}, {350, 250}, {230, 316}, {470, 316}};
constexpr int kBoxJades[4][2] = {{350, 184}, {270, 250}, {430, 250}, {350, 316}};

// From the garden in play (its first line closed): the five hidden
// objects; the gardener's tin opened and its nine pieces picked; the bronze
// box: each piece from the strip onto the lid (each lands at an angle of
// its own, read from the saved game before the next part); Back.
inline void gardenPiecesSeated(Script& s) {
    // trowel, watering can, secateurs, glove, seed packet
    s.objects({{457, 574}, {300, 343}, {709, 679}, {494, 487}, {939, 640}});
    s.click(kSceneX + 24 + 22, 458 + 15);  // the tin opens
    s.wait(20);
    const int pieces[9][2] = {{70, 452}, {100, 450}, {130, 454}, {160, 452}, {190, 455},
                              {75, 484}, {102, 486}, {130, 484}, {158, 487}};
    const char* const names[9] = {"BoxDisk1", "BoxDisk2", "BoxDisk3", "BoxDisk4", "BoxDisk5",
                                  "BoxJade1", "BoxJade2", "BoxJade3", "BoxJade4"};
    for (int i = 0; i < 9; ++i) s.pickInto(kSceneX + pieces[i][0] + 13, pieces[i][1] + 13, names[i]);
    s.enter(kBoxX, kBoxY);
    // each piece onto its seat or over its cut-out
    const std::pair<const char*, int> order[9] = {{"BoxJade2", 0}, {"BoxJade3", 1}, {"BoxDisk5", 2},
                                                  {"BoxJade1", 3}, {"BoxDisk3", 4}, {"BoxDisk4", 5},
                                                  {"BoxDisk1", 6}, {"BoxDisk2", 7}, {"BoxJade4", 8}};
    const int places[9][2] = {{270, 250}, {430, 250}, {470, 316}, {350, 184}, {350, 250},
                              {230, 316}, {230, 184}, {470, 184}, {350, 316}};
    for (const auto& [name, place] : order) {
        s.take(name);
        s.click(kGardenLeft + places[place][0], kGardenTop + places[place][1]);
        s.wait(20);
    }
    s.back();
}

// The seated pieces' angles, in radians.
struct BoxAngles {
    double disks[5] = {0, 0, 0, 0, 0};
    double jades[4] = {0, 0, 0, 0};
};

// A scene object's rotation in radians from the save inspector's listing;
// NaN when it has no such object.
inline double rotationOf(const std::string& dump, const std::string& object) {
    const size_t line = dump.find("  object \"" + object + "\" as ");
    if (line == std::string::npos) return std::nan("");
    const size_t rotation = dump.find("rotation ", line);
    return rotation == std::string::npos ? std::nan("") : std::atof(dump.c_str() + rotation + 9);
}

inline BoxAngles readBoxAngles(const std::string& dump) {
    BoxAngles angles;
    for (int i = 0; i < 5; ++i) angles.disks[i] = rotationOf(dump, "disk" + std::to_string(i + 1));
    for (int i = 0; i < 4; ++i) angles.jades[i] = rotationOf(dump, "element" + std::to_string(i + 1));
    return angles;
}

// The garden continued (in play, its line of a return closed): the box
// (each jade piece clicked upright, each disk dragged round its middle back
// upright; the lid fades and the winding key is taken); the figurines
// ordered and the note taken; the fountain's crab (each plug onto its hole,
// the twig onto the last, the prism taken); the climbing rose (three
// chafers onto the leaf, which falls with the rose); the maze entered from
// the bench and Oro chased into the centre court, its gate shut behind him.
inline void gardenPuzzles(Script& s, const BoxAngles& angles) {
    s.enter(kBoxX, kBoxY);
    for (int i = 0; i < 4; ++i) {
        const int clicks = (4 - static_cast<int>(std::lround(angles.jades[i] / (M_PI / 2))) % 4) % 4;
        for (int c = 0; c < clicks; ++c) {
            s.click(kGardenLeft + kBoxJades[i][0], kGardenTop + kBoxJades[i][1]);
            s.wait(c == clicks - 1 ? 38 : 8);
        }
    }
    for (int i = 0; i < 5; ++i) {
        const double turn = std::remainder(-angles.disks[i], 2 * M_PI);
        if (std::fabs(turn) < 0.01) continue;
        const int cx = kGardenLeft + kBoxDisks[i][0], cy = kGardenTop + kBoxDisks[i][1];
        const auto onCircle = [&](double angle) {
            return at(cx + static_cast<int>(std::lround(24 * std::sin(angle))),
                      cy + static_cast<int>(std::lround(24 * std::cos(angle))));
        };
        s.text += onCircle(0) + "press\n";
        const int steps = static_cast<int>(std::ceil(std::fabs(turn) / 0.3));
        for (int k = 1; k <= steps; ++k) s.text += onCircle(turn * k / steps);
        s.text += "release\n";
        s.wait(10);
    }
    s.wait(60);
    s.pickQuestItem(kGardenLeft + 275 + 75, kGardenTop + 220 + 30);  // the winding key
    s.back();

    // the figurines: 2 with 5, then 1 with 3
    const auto figurineX = [](int place) { return kGardenLeft + 150 + place * 110 + 50; };
    const int figurineY = kGardenTop + 140 + 95;
    s.enter(kSceneX + 636 + 60, 470 + 55);
    s.click(figurineX(0), figurineY);
    s.wait(6);
    s.click(figurineX(3), figurineY);
    s.wait(10);
    s.click(figurineX(2), figurineY);
    s.wait(10);
    s.click(figurineX(4), figurineY);
    s.wait(30);
    s.closeMessage();
    s.pickQuestItem(kGardenLeft + 260 + 90, kGardenTop + 388 + 28);  // the note
    s.back();

    // the crab: the apple, the cork, the packet, the lighter, the twig
    const int things[5][2] = {{200 + 11, 706 + 11}, {596 + 10, 560 + 7}, {210 + 13, 580 + 10}, {600 + 8, 438 + 12},
                              {254 + 30, 640 + 8}};
    const char* const thingNames[5] = {"APPLE", "CORK", "PACKET_OF_CIGARETTES", "LIGHTER", "TWIG"};
    for (int i = 0; i < 5; ++i) s.pickInto(kSceneX + things[i][0], things[i][1], thingNames[i]);
    s.enter(kSceneX + 294 + 126, 536 + 20);  // the fountain's rim
    const std::pair<const char*, std::pair<int, int>> holes[4] = {
        {"PACKET_OF_CIGARETTES", {296, 214}}, {"LIGHTER", {160, 204}}, {"APPLE", {30, 176}}, {"CORK", {430, 204}}};
    for (const auto& [plug, hole] : holes) {
        s.take(plug);
        s.click(kGardenLeft + hole.first + 55, kGardenTop + hole.second + 20);
        s.wait(20);
    }
    s.text += at(kGardenLeft + 350, kGardenTop + 420);
    s.wait(2);
    s.take("TWIG");
    s.click(kGardenLeft + 560 + 55, kGardenTop + 176 + 20);  // onto the last hole: caught
    s.wait(10);
    s.text += at(kGardenLeft + 350, kGardenTop + 420);  // off the hole: the prism falls
    s.wait(30);
    s.closeMessage();
    s.click(kGardenLeft + 350, kGardenTop + 420);  // it runs home
    s.wait(120);
    s.pickQuestItem(kGardenLeft + 590 + 15, kGardenTop + 340 + 15);  // the prism
    s.back();

    // the rose (720 x 560 close-up): three chafers onto the broad leaf
    const int roseX = kSceneX + 62, roseY = 104;
    const int chafers[3][2] = {{112, 470}, {594, 330}, {468, 410}};
    s.enter(kSceneX + 736 + 48, 196 + 70);
    const char* const bugs[3] = {"chafer1", "chafer2", "chafer3"};
    for (int i = 0; i < 3; ++i) s.pickInto(roseX + chafers[i][0] + 17, roseY + chafers[i][1] + 15, bugs[i]);
    for (const char* bug : bugs) {
        s.take(bug);
        s.click(roseX + 266 + 150, roseY + 150 + 80);
        s.wait(20);
        s.text += at(roseX + 650, roseY + 60);
    }
    s.wait(180);  // the leaf, the chafers and the rose's petals gone below; the blood
    s.closeMessage();
    s.back();

    // the maze from the terrace bench (845 x 768, courts of 202 x 182 from
    // 116, 97)
    const auto courtX = [](int n) { return kSceneX + 116 + (n - 1) % 3 * 202; };
    const auto courtY = [](int n) { return 97 + (n - 1) / 3 * 182; };
    const auto send = [&](int x, int y, unsigned frames) {
        s.click(x, y);
        s.text += "move 90 450\n";
        s.wait(frames);
    };
    s.click(kSceneX + 735, 417);
    s.text += "move 600 400\n";
    s.wait(40);
    s.click(600, 690);
    s.wait(90);
    send(courtX(8) + 101, 610, 430);                     // round to court 8's arch: he runs
    send(courtX(7) + 170, courtY(7) + 91, 200);          // after him into 7
    send(courtX(4) + 101, courtY(4) + 140, 200);         // into 4: he runs into the centre
    send(kSceneX + 318, 330, 100);                       // gate 45 shut behind him
}

// The maze continued (the game continued in it): Tovah sent into the
// centre court the long way round takes Oro there; his card taken; Back:
// the garden done, Ok, the map.
inline void gardenMazeTaken(Script& s) {
    s.wait(30);
    s.click(kSceneX + 116 + 202 + 150, 97 + 182 + 40);
    s.text += "move 90 450\n";
    s.wait(600);
    s.click(600, 690);  // her line closed
    s.wait(420);
    s.click(kSceneX + 596 + 110, 560 + 80);  // his suspect card
    s.wait(90);
    s.click(600, 522);
    s.wait(40);
    s.back();
    s.locationDone();
}

// From the map: the laboratory again, where the evidence tray waits; the
// swab picked, onto the glove's blood; the sealed sample taken; Back: the
// laboratory done, Ok, the map.
inline void labTray(Script& s) {
    s.pin(kLabPin);
    const int trayX = kSceneX + 102, trayY = 174;
    s.enter(kSceneX + 52 + 55, 514 + 20);
    s.pickInto(trayX + 458 + 50, trayY + 84 + 50, "TAMPON");
    s.take("TAMPON");
    s.wait(5);
    s.click(trayX + 262 + 38, trayY + 206 + 24);  // onto the blood: the bag
    s.wait(10);
    s.evidence(trayX + 456 + 55, trayY + 160 + 65);
    s.back();
    s.locationDone();
}

// ---- the Chronicle's newsroom ----------------------------------------------------

constexpr int kBasketX = kSceneX + 436, kBasketY = 668;
constexpr int kScraps[8][2] = {{262, 716}, {318, 738}, {378, 724}, {446, 736},
                               {506, 726}, {566, 740}, {626, 724}, {686, 740}};
constexpr int kBlotterX = kSceneX + 308, kBlotterY = 539;
constexpr int kBlotterLeft = 281, kBlotterTop = 144;
constexpr int kDiaryX = kSceneX + 658, kDiaryY = 563;
constexpr int kCupX = kSceneX + 766, kCupY = 532;
constexpr int kBookLeft = 281, kBookTop = 124;
constexpr int kImprintX = kBookLeft + 356, kImprintY = kBookTop + 110, kImprintW = 232, kImprintH = 150;
constexpr int kReaderX = kSceneX + 76, kReaderY = 424;

// Strokes of the pencil to and fro across rows of the diary's imprint.
inline std::string strokes(int from, int to) {
    std::string script = at(kImprintX + 4, kImprintY + from) + "press\n";
    bool right = true;
    for (int y = from; y <= to; y += 14) {
        for (int x = 4; x <= kImprintW - 4; x += 10) script += at(kImprintX + (right ? x : kImprintW - x), kImprintY + y);
        right = !right;
    }
    return script + "release\nwait 10\n";
}

// From the map: the newsroom; its five hidden objects; the cup of pencils
// rubbed over the diary's page 29 (the torn-out page's lines taken); the
// waste-paper basket tipped out and its eight scraps picked; the blotter
// entered (it lays the scraps that fit as they lie) and left. How the
// others lie is read from the saved game before the next part.
inline void newsroomFirst(Script& s) {
    s.pin(kChroniclePin);
    // scissors (below the lectern that stands over them), spectacles,
    // inkwell, camera (left of the ruby bulb before it), matches
    s.objects({{383, 531}, {653, 301}, {583, 533}, {322, 390}, {431, 338}});
    s.pickInto(kCupX, kCupY, "STAKANSKARAND");
    s.enter(kDiaryX, kDiaryY);
    s.click(kBookLeft + 150, kBookTop + 200);  // turned to page 29
    s.wait(30);
    s.take("STAKANSKARAND");
    s.text += strokes(8, kImprintH - 8);
    s.wait(60);
    s.closeMessage();
    s.strip.add("STAKANSKARAND");  // the cup back in the strip
    s.pickInto(kImprintX + 60, kImprintY + 30, "HIDDEN_TEXT");  // the lines
    s.back();
    s.click(kBasketX, kBasketY);
    s.wait(30);
    for (const auto& scrap : kScraps) {
        s.click(kSceneX + scrap[0], scrap[1]);
        s.wait(70);
    }
    s.enter(kBlotterX, kBlotterY);
    s.wait(90);
    s.back();
}

// The blotter's piece places (objects.ini of zoom_Invitation): the top left
// corner and the size of each piece.
struct PiecePlace {
    int x = 0, y = 0, w = 0, h = 0;
};
inline std::map<int, PiecePlace> piecePlaces() {
    std::map<int, PiecePlace> places;
    const std::string folder = vorn_test::sourceDir() + "/data/GameData/Investigations/Demo2/zoom_Invitation/";
    std::ifstream objects(folder + "objects.ini");
    int piece = 0;
    for (std::string line; std::getline(objects, line);) {
        if (line.rfind("[", 0) == 0)
            piece = line.rfind("[piece", 0) == 0 ? std::atoi(line.c_str() + 6) : 0;
        else if (piece > 0 && line.rfind("X = ", 0) == 0)
            places[piece].x = std::atoi(line.c_str() + 4);
        else if (piece > 0 && line.rfind("Y = ", 0) == 0)
            places[piece].y = std::atoi(line.c_str() + 4);
    }
    for (auto& [n, place] : places) {
        const vorn_test::CommandRun size =
            vorn_test::capture("identify -format '%w %h' " + folder + "Images/piece" + std::to_string(n) + ".png");
        std::istringstream(size.out) >> place.w >> place.h;
    }
    return places;
}

// A piece's rotation in quarter turns, from the save inspector's listing.
inline int quarterTurns(const std::string& dump, int piece) {
    const double angle = rotationOf(dump, "piece" + std::to_string(piece));
    return std::isfinite(angle) ? static_cast<int>(std::lround(angle / (M_PI / 2))) % 4 : 0;
}

// The reader's close-up (800 x 600): a cell of its tray (row, column from
// 1), its film gate's slot, the index's first line and SEARCH, the page.
constexpr int kReaderLeft = kSceneX + (845 - 800) / 2, kReaderTop = (768 - 600) / 2;
inline int trayX(int col) { return kReaderLeft + 92 + (col - 1) * 100 + 32; }
inline int trayY(int row) { return kReaderTop + 170 + (row - 1) * 90 + 20; }
constexpr int kYears[9] = {1883, 1886, 1889, 1893, 1896, 1899, 1903, 1906, 1909};

// The newsroom continued (its line of a return closed), from what the
// saved game says: the torn card pieced together on the blotter; the
// microfilm reader entered (it deals the reels out into the strip) and
// left. Where the reels are is read from the saved game before the last
// part.
inline void newsroomCard(Script& s, const std::string& dump) {
    // the card on the blotter: each waiting scrap from the strip, carried
    // over its place, turned upright by right clicks and dropped
    const std::map<int, PiecePlace> places = piecePlaces();
    s.enter(kBlotterX, kBlotterY);
    for (std::string next = s.shown("Scrap"); !next.empty(); next = s.shown("Scrap")) {
        const int n = std::atoi(next.c_str() + 5);
        s.take(next);
        const auto place = places.find(n);
        if (place == places.end()) break;
        const PiecePlace& p = place->second;
        s.text += at(kBlotterLeft + p.x + p.w / 2, kBlotterTop + p.y + p.h / 2) + "wait 2\n";
        for (int i = 0; i < (4 - quarterTurns(dump, n)) % 4; ++i) s.text += "rclick\nwait 5\n";
        s.text += "click\nwait 40\n";
    }
    for (const std::string& item : s.strip.items)
        if (item.rfind("Scrap", 0) == 0 && s.lost.empty()) s.lost = item;
    s.wait(60);
    s.closeMessage();  // her reading of the card
    s.back();
    s.enter(kReaderX, kReaderY);
    s.wait(10);
    s.back();
}

// The newsroom's last part (its line of a return closed), from what the
// saved game says: the reels sorted into the reader's tray, the index
// searched for the clock tower and the 1906 reel threaded, its front page
// taken; the register leafed to its last page; the four bulbs picked and
// each screwed into its own socket of the light box; the four medallions
// picked and seated in the almanac's clasp, its photograph taken and its
// dialog closed, play left in the almanac: Tovah's last finding comes.
inline void newsroomLast(Script& s, const std::string& dump) {
    // the reader: the grey boxes' cells, the box in the gate
    const std::vector<std::string> reader = play_program::recordLines(dump, "\"MicrofichePuzzleRoom : zoom_Microfiche\"");
    const std::string lockedFilm = "  locked film \"zoom_Microfiche:FILM";
    const std::string gate = "  mover last action 0 place \"TARGET\" item \"zoom_Microfiche:FILM";
    std::vector<std::pair<int, int>> grey;
    std::pair<int, int> loaded{0, 0};
    for (const std::string& line : reader) {
        if (line.rfind(lockedFilm, 0) == 0 && line.size() > lockedFilm.size() + 1)
            grey.emplace_back(line[lockedFilm.size()] - '0', line[lockedFilm.size() + 1] - '0');
        if (line.rfind(gate, 0) == 0 && line.size() > gate.size() + 1)
            loaded = {line[gate.size()] - '0', line[gate.size() + 1] - '0'};
    }
    s.enter(kReaderX, kReaderY);
    if (!grey.empty()) {
        s.click(trayX(grey[0].second), trayY(grey[0].first));
        s.wait(20);
        s.closeMessage();
    }
    s.click(kReaderLeft + 503 + 32, kReaderTop + 267 + 20);  // the gate's box back to its cell
    s.wait(10);
    s.text += at(trayX(loaded.second), trayY(loaded.first)) + "wait 5\nclick\nwait 10\n";
    for (std::string next = s.shown("FICHE_"); !next.empty(); next = s.shown("FICHE_")) {
        const int year = std::atoi(next.c_str() + 6);
        const int k = static_cast<int>(std::find(std::begin(kYears), std::end(kYears), year) - std::begin(kYears));
        s.take(next);
        s.text += at(trayX(k % 3 + 1), trayY(k / 3 + 1)) + "wait 5\nclick\nwait 10\n";
    }
    for (const std::string& item : s.strip.items)
        if (item.rfind("FICHE_", 0) == 0 && s.lost.empty()) s.lost = item;
    s.wait(20);
    s.closeMessage();  // sorted: the index comes on
    s.click(kReaderLeft + 436 + 76, kReaderTop + 394 + 13);
    s.wait(5);
    s.text += "type clock\nkey 49\ntype tower\nkey 36\n";
    s.wait(10);
    s.closeMessage();
    s.click(trayX(2), trayY(3));  // the 1906 box
    s.wait(10);
    s.text += at(kReaderLeft + 503 + 32, kReaderTop + 267 + 20) + "wait 5\nclick\nwait 40\n";  // into the gate
    s.closeMessage();
    s.click(kReaderLeft + 250 + 150, kReaderTop + 100 + 190);  // the front page
    s.wait(90);
    s.click(600, 633);
    s.wait(30);
    s.back();

    // the register, leafed to its last page
    s.enter(kSceneX + 220, 392);
    for (int i = 0; i < 3; ++i) {
        s.click(281 + 546 + 27, 144 + 380 + 27);
        s.wait(30);
    }
    s.back();

    // the light box: each bulb into the socket rimmed in its tint
    const int bulbs[4][2] = {{kSceneX + 167, 384}, {kSceneX + 473, 522}, {kSceneX + 559, 252}, {kSceneX + 728, 567}};
    for (int b = 0; b < 4; ++b) s.pickInto(bulbs[b][0], bulbs[b][1], "BULB0" + std::to_string(b + 1));
    s.enter(kSceneX + 530, 420);
    for (std::string bulb = s.shown("BULB0"); !bulb.empty(); bulb = s.shown("BULB0")) {
        const int b = std::atoi(bulb.c_str() + 5) - 1;
        s.take(bulb);
        s.click(281 + 140 + 100 * b + 32, 144 + 382);
        s.wait(20);
    }
    if (!s.shown("BULB0").empty() || std::count_if(s.strip.items.begin(), s.strip.items.end(), [](const std::string& i) {
            return i.rfind("BULB0", 0) == 0;
        }) > 0)
        s.lost = s.lost.empty() ? "a bulb" : s.lost;
    s.wait(20);
    s.closeMessage();  // the glass lit
    s.back();

    // the almanac: each medallion picked, then seated in its socket
    const int signs[4][2] = {{kSceneX + 321, 483}, {kSceneX + 703, 479}, {kSceneX + 573, 155}, {kSceneX + 105, 713}};
    const int bookLeft = kSceneX + (845 - 720) / 2, bookTop = (768 - 560) / 2;
    const int sockets[4][2] = {{bookLeft + 360, bookTop + 154},
                               {bookLeft + 456, bookTop + 250},
                               {bookLeft + 360, bookTop + 346},
                               {bookLeft + 264, bookTop + 250}};
    for (int n = 0; n < 4; ++n) s.pickInto(signs[n][0], signs[n][1], "SIGN0" + std::to_string(n + 1));
    s.enter(kSceneX + 700, 314);
    for (std::string sign = s.shown("SIGN0"); !sign.empty(); sign = s.shown("SIGN0")) {
        const int n = std::atoi(sign.c_str() + 5) - 1;
        s.take(sign);
        s.text += at(sockets[n][0], sockets[n][1]) + "wait 5\nclick\nwait 20\n";
    }
    if (std::count_if(s.strip.items.begin(), s.strip.items.end(),
                      [](const std::string& i) { return i.rfind("SIGN0", 0) == 0; }) > 0)
        s.lost = s.lost.empty() ? "a medallion" : s.lost;
    s.wait(90);  // the clasp springs, the book opens
    s.text += at(bookLeft + 148 + 106, bookTop + 298 + 75) + "click\nwait 10\nclick\nwait 90\n";  // the photograph
    s.click(600, 512);
}

}  // namespace case2_script
