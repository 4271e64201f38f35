#pragma once

// What the end-to-end runs of play look at: the saved game's place, pixels
// of screenshots against each other or against the demo's pictures, and
// the lines of the log.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/ProgramRun.h"
#include "support/TestSupport.h"

namespace play_program {

using vorn_test::Picture;
using vorn_test::ProgramRun;
using vorn_test::scriptFrames;

inline const char* const kSavedGame = "Saved Games/Brasswick Studio/KBV/KBV_Player.save";

// Two pixels differ by more than the tolerance in a channel.
inline bool pixelsDiffer(uint32_t p, uint32_t q, int tolerance) {
    for (int shift = 0; shift < 24; shift += 8) {
        const int d = static_cast<int>((p >> shift) & 0xFF) - static_cast<int>((q >> shift) & 0xFF);
        if (d > tolerance || d < -tolerance) return true;
    }
    return false;
}

// How many pixels of a rectangle of the screen differ from a rectangle of
// another picture by more than the tolerance in a channel.
inline size_t differing(const Picture& screen, uint32_t x0, uint32_t y0, const Picture& picture, uint32_t px,
                        uint32_t py, uint32_t w, uint32_t h, int tolerance = 24) {
    size_t count = 0;
    for (uint32_t y = 0; y < h; ++y)
        for (uint32_t x = 0; x < w; ++x)
            if (pixelsDiffer(screen.at(x0 + x, y0 + y), picture.at(px + x, py + y), tolerance)) ++count;
    return count;
}

// The same for one rectangle of two screens, leaving out a second
// rectangle (where something moves on its own).
inline size_t differing(const Picture& a, const Picture& b, uint32_t x0, uint32_t y0, uint32_t w, uint32_t h,
                        uint32_t skipX = 0, uint32_t skipY = 0, uint32_t skipW = 0, uint32_t skipH = 0,
                        int tolerance = 24) {
    size_t count = 0;
    for (uint32_t y = y0; y < y0 + h; ++y)
        for (uint32_t x = x0; x < x0 + w; ++x) {
            if (x >= skipX && x < skipX + skipW && y >= skipY && y < skipY + skipH) continue;
            if (pixelsDiffer(a.at(x, y), b.at(x, y), tolerance)) ++count;
        }
    return count;
}

// A demo picture as 32-bit PNG in the run's folder.
inline Picture demoPicture(const ProgramRun& run, const std::string& relative, const std::string& name) {
    vorn_test::run(run.folder().path(), "convert " + vorn_test::sourceDir() + "/data/GameData/" + relative + " PNG32:" + name);
    return Picture::load(run.folder() / name);
}

// How many pixels of a rectangle pass a test of their red, green and blue.
template <class Test>
size_t countPixels(const Picture& screen, uint32_t x0, uint32_t y0, uint32_t w, uint32_t h, Test test) {
    size_t count = 0;
    for (uint32_t y = y0; y < y0 + h; ++y)
        for (uint32_t x = x0; x < x0 + w; ++x) {
            const uint32_t p = screen.at(x, y);
            if (test(static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF),
                     static_cast<int>(p & 0xFF)))
                ++count;
        }
    return count;
}

// How many pixels of a rectangle have the colour of the tip balloon's
// parchment.
inline size_t parchment(const Picture& screen, uint32_t x0, uint32_t y0, uint32_t w, uint32_t h) {
    return countPixels(screen, x0, y0, w, h, [](int r, int g, int b) {
        return std::abs(r - 240) < 20 && std::abs(g - 225) < 20 && std::abs(b - 183) < 20;
    });
}

// The log's lines that hold a text, but for those that also hold any of
// the excuses.
inline std::vector<std::string> linesWith(const std::string& log, const std::string& text,
                                          std::initializer_list<const char*> excuses = {}) {
    std::vector<std::string> found;
    size_t begin = 0;
    while (begin < log.size()) {
        size_t end = log.find('\n', begin);
        if (end == std::string::npos) end = log.size();
        const std::string line = log.substr(begin, end - begin);
        bool excused = false;
        for (const char* excuse : excuses) excused = excused || line.find(excuse) != std::string::npos;
        if (!excused && line.find(text) != std::string::npos) found.push_back(line);
        begin = end + 1;
    }
    return found;
}

// Playing the Office from the main menu: the first message closed, the shut
// safe tried, every hidden object clicked (the books too), the lamp twice,
// the key picked and its dialog closed, the key taken from the strip onto
// the safe; the safe's opening brings Alice's call to the inspector, whose
// Continue brings play back to the Office, the safe's line still shown;
// then a frame before Hints. Click places come from the room's objects.ini
// and its pictures' sizes (the room starts at x 179).
inline const char* const kOfficeByClicks =
    "wait 150\nkey 53\nwait 20\n"                 // the menu, the first player kept
    "move 220 310\nclick\nwait 7\nmove 400 300\nwait 5\nmove 114 730\nclick\nwait 9\nmove 461 447\nclick\nwait 14\n"  // Play, the comic skipped, the map's pin: the Office
    "move 600 690\nclick\nwait 30\n"              // the first message closed
    "move 250 600\nclick\nwait 20\n"              // the shut safe: "Locked."
    "move 600 690\nclick\nwait 30\n"
    "move 794 527\nclick\nwait 5\n"               // cup, pen, hat, magnifier, pipe
    "move 661 547\nclick\nwait 5\n"
    "move 649 278\nclick\nwait 5\n"
    "move 913 448\nclick\nwait 5\n"
    "move 322 320\nclick\nwait 5\n"
    "move 603 524\nclick\nwait 5\n"               // the three books
    "move 276 554\nclick\nwait 5\n"
    "move 900 709\nclick\nwait 60\n"
    "move 519 475\nclick\nwait 20\n"              // the lamp lights
    "move 600 690\nclick\nwait 30\n"
    "move 519 475\nclick\nwait 20\n"              // and says its new line
    "move 600 690\nclick\nwait 30\n"
    "move 349 724\nclick\nwait 90\n"              // the key flies, its dialog opens
    "move 601 447\nclick\nwait 20\n"              // Continue: the key in the strip
    "move 46 692\nclick\nwait 10\n"               // the key taken from the strip
    "move 250 600\nclick\nwait 40\n"              // onto the safe: it opens, the call rings
    "move 600 400\nwait 5\n"                       // (frame 707)
    "move 607 561\nclick\nwait 30\n";             // its Continue: the Office again (frame 748)


// From the Office after Alice's call (kOfficeByClicks) to the workshop,
// its first message closed (frame 1514): the safe's line closed; the
// letter and its evidence dialog; the desk's close-up, the watch and the
// identification, which lays the ticket on the desk; Back; the ticket and
// its card; the study done, Ok: the map with the workshop's pin; resting
// on the pin, then its click.
inline const char* const kStudyToTheWorkshop =
    "move 600 690\nclick\nwait 30\n"  // the safe's line closed
    "move 294 616\nclick\nwait 60\n"  // the letter: the evidence dialog (frame 843)
    "move 600 488\nclick\nwait 20\n"  // Continue
    "move 481 612\nclick\nwait 40\n"  // DeskZoom: the close-up (frame 907)
    "move 611 449\nclick\nwait 90\n"  // the watch: its dialog
    "move 601 447\nclick\nwait 60\n"  // Continue: the identification (frame 1032)
    "move 827 462\nclick\nwait 29\n"  // its Continue: the ticket on the desk
    "move 600 690\nclick\nwait 28\n"  // the close-up's message closed
    "move 48 558\nclick\nwait 40\n"   // Back: the Office
    "move 600 690\nclick\nwait 30\n"  // its message closed
    "move 439 557\nclick\nwait 100\n"  // the ticket: its card (frame 1307)
    "move 598 566\nclick\nwait 60\n"  // Continue: the study done
    "move 512 464\nclick\nwait 40\n"  // Ok: the map, the workshop's pin shown (frame 1414)
    "move 722 290\nwait 25\n"          // resting on the pin: its name (frame 1439)
    "click\nwait 40\n"                 // the workshop
    "move 600 690\nclick\nwait 30\n";  // its message closed (frame 1514)

// The run's own data, the investigation of that folder starting in `room`.
inline void startIn(ProgramRun& run, const std::string& investigation, const std::string& room) {
    const vorn_test::TempDir& home = run.ownHome();
    const std::string file = "GameData/Investigations/" + investigation + "/_investigation.ini";
    std::ifstream in(home / file);
    std::stringstream text;
    text << in.rdbuf();
    std::string ini = text.str();
    const size_t main = ini.find("[Main]\n");
    ASSERT_NE(main, std::string::npos) << ini;
    ini.insert(main + 7, "StartRoom = " + room + "\n");
    home.write(file, ini);
}

// The run's own data, case 2 with every place's pin open on the town map
// and the laboratory's evidence tray out from the start, as the story has
// them once the garden is done: for runs that go from place to place.
inline void openCase2Places(ProgramRun& run) {
    const vorn_test::TempDir& home = run.ownHome();
    home.write("GameData/Investigations/Demo2/GlobalMap.AI/Tovah.ai",
               "[Loc_Warehouse]\nUseTo = ONESELF\n\n[Loc_Garden]\nUseTo = ONESELF\n\n"
               "[Loc_CrimeLab]\nUseTo = ONESELF\n\n[Loc_ChronicleOffice]\nUseTo = ONESELF\n");
    const std::string file = "GameData/Investigations/Demo2/CrimeLab/items.ini";
    std::ifstream in(home / file);
    std::stringstream text;
    text << in.rdbuf();
    std::string ini = text.str();
    const std::string hidden = "UseRoom = zoom_BloodSample\nVisible = 0\n";
    const size_t at = ini.find(hidden);
    ASSERT_NE(at, std::string::npos) << ini;
    ini.replace(at, hidden.size(), "UseRoom = zoom_BloodSample\n");
    home.write(file, ini);
}

// The run's own data, its investigation starting in the workshop.
inline void startInTheWorkshop(ProgramRun& run) { startIn(run, "Demo", "Workshop"); }

// The run's own settings with the developer's keys on (the demo ships
// them off): a number key held at Play picks that case, Control+N moves on
// to the next.
inline void enableCheatKeys(ProgramRun& run) {
    EXPECT_TRUE(run.changeSetting("EnableCheatKeys = 0", "EnableCheatKeys = 1")) << "no such line in Game.ini";
}

// The run's own data, case 2 starting in `room`; gives the script from
// the main menu (the first player kept) to that room in play, its first
// message closed: Play with the number key "2" held (the cheat keys turned
// on in the run's settings), so that play starts case 2 as a new game. The
// room is in play at frame 246, counted as the script's frames are (see
// below).
inline std::string playCase2In(ProgramRun& run, const std::string& room) {
    startIn(run, "Demo2", room);
    enableCheatKeys(run);
    return "wait 150\nkey 53\nwait 20\n"
           "move 220 310\nkeydown 19\nclick\nwait 5\nkeyup 19\nwait 30\n"
           "move 600 690\nclick\nwait 30\n";
}

// The case's loading screen takes no frame of a script nor of the
// screenshots' count (it is as long as the case has pictures and sounds),
// so frames after Play count as if the case were loaded at once.

// The main menu (the first player kept), Play, the comic skipped and the
// workshop's first message closed: the workshop in play at frame 261.
inline const char* const kPlayInTheWorkshop =
    "wait 150\nkey 53\nwait 20\n"
    "move 220 310\nclick\nwait 22\nmove 400 300\nwait 5\nmove 114 730\nclick\nwait 30\n"
    "move 600 690\nclick\nwait 30\n";

// The workshop's five puzzles, each played by clicks from the workshop in
// play (its line closed), as their own runs play and check them
// (PlayPuzzleProgramTest, PlayTileBoxProgramTest, PlayTerminalProgramTest,
// PlayFaxProgramTest, PlayWordMachineProgramTest). Frames given are those
// of a run from kPlayInTheWorkshop.

// The bracket clock: its close-up, its first line closed; the pendulum
// double-clicked lets the drawer out and leads back to the workshop (330);
// the clock again shows the drawer open (371); Back (412); the clock once
// more, its line closed, the drawer's note and key taken, each with its
// evidence dialog's Continue; Back to the workshop.
inline const char* const kClockCasePlayed =
    "move 967 560\nclick\nmove 600 400\nwait 40\n"  // the bracket clock: its close-up
    "move 600 690\nclick\nwait 30\n"                // its first message closed (289)
    // the pendulum double-clicked: the workshop (330); the second press,
    // where the word machine stands in the workshop, is the pendulum's
    // double click, not the machine's
    "move 602 470\nclick\nwait 4\nclick\nmove 600 400\nwait 34\n"
    "move 967 560\nclick\nmove 600 400\nwait 40\n"  // the clock again: the drawer open (371)
    "move 48 558\nclick\nmove 600 400\nwait 40\n"   // Back: the workshop (412)
    // the clock once more: the drawer's note and key taken, each shown in
    // the evidence dialog, and Back
    "move 967 560\nclick\nmove 600 400\nwait 40\n"
    "move 600 690\nclick\nwait 30\n"
    "move 579 536\nclick\nwait 60\nmove 600 488\nclick\nwait 30\n"
    "move 671 537\nclick\nwait 60\nmove 600 488\nclick\nwait 30\n"
    "move 48 558\nclick\nmove 600 400\nwait 40\n";

// The tile box: its close-up, its first line closed.
inline const char* const kTileBoxEntered =
    "move 423 568\nclick\nmove 600 400\nwait 40\n"  // the tile box: its close-up
    "move 600 690\nclick\nwait 30\n";               // its first message closed
// In the tile box's close-up: the panel's Solve and its Yes open the box;
// 1.5 s later its card is taken, and its page closed.
inline const char* const kTileBoxSolved =
    "move 131 638\nclick\nmove 1000 740\nwait 20\n"  // Solve: the question
    "move 411 466\nclick\nmove 1000 740\nwait 45\n"  // Yes; 1.5 s later
    "move 601 399\nclick\nmove 1000 740\nwait 60\n"  // the card taken
    "move 601 447\nclick\nmove 1000 740\nwait 30\n";  // its page closed

// The records terminal, in three parts. The folded note and the torn page
// picked, each with its dialog's Continue; the terminal, its line closed
// (569); a name typed with its capitals and Return: the record (640); Back;
// a number that is no one's and Submit: no record (742); Back; the note's
// number and Submit: the subscriber's profile (811).
namespace terminal_keys {
inline const std::string kBack = "move 774 501\nclick\nwait 10\n";        // the screen's ESC BACK
inline const std::string kLookName = "move 621 351\nclick\nwait 10\n";    // LOOK UP A NAME
inline const std::string kLookNumber = "move 621 411\nclick\nwait 10\n";  // LOOK UP A NUMBER
inline const std::string kSubmit = "move 621 501\nclick\nwait 30\n";      // SUBMIT
inline const std::string kEnter = "key 36\nwait 30\n";                     // Return
inline const std::string kCloseMessage = "move 600 690\nclick\nwait 30\n";
}  // namespace terminal_keys
inline const std::string kTerminalToProfile =
    std::string("move 767 572\nclick\nwait 90\n"  // the folded note flies, its dialog
                "move 601 447\nclick\nwait 20\n"  // Continue: in the strip
                "move 885 671\nclick\nwait 90\n"  // the torn page
                "move 601 447\nclick\nwait 20\n"
                "move 497 460\nclick\nmove 600 400\nwait 40\n")  // the terminal
    + terminal_keys::kCloseMessage                                // its line closed (frame 569)
    + terminal_keys::kLookName + "type Harlan Crane\n" + terminal_keys::kEnter  // the record (frame 640)
    + terminal_keys::kCloseMessage + terminal_keys::kBack + terminal_keys::kLookNumber + "type 12345\n" +
    terminal_keys::kSubmit                                                          // no record (frame 742)
    + terminal_keys::kBack + terminal_keys::kLookNumber + "type 40517\n" + terminal_keys::kSubmit;  // the profile
// From the profile: its line closed and the screen's Back, the entry menu.
inline const std::string kTerminalProfileToEntry = terminal_keys::kCloseMessage + terminal_keys::kBack;
// From the entry menu: the page's two numbers, each looked up anew; the
// card of the two numbers shows on the bezel with the last one's line,
// which is left open.
inline const std::string kTerminalEntryToThird =
    terminal_keys::kLookNumber + "type 31862\n" + terminal_keys::kEnter + terminal_keys::kCloseMessage +
    terminal_keys::kBack + terminal_keys::kLookNumber + "type 27094\n" + terminal_keys::kEnter;

// The fax on the shelf: its close-up, its line closed (333); the green
// button (334); 6 s after the press (514) the report, taken as evidence,
// and its dialog's Continue.
inline const char* const kFaxPlayed =
    "move 548 310\nclick\nmove 600 400\nwait 40\n"  // the fax: the close-up
    "move 600 690\nclick\nwait 30\n"                // its line closed (frame 333)
    "move 712 475\nclick\nwait 75\n"                // the button (frame 334); 2.5 s on
    "wait 105\n"                                     // 6 s after the press (frame 514)
    "move 601 290\nclick\nwait 90\n"                // the report flies to the evidence dialog
    "move 598 536\nclick\nwait 30\n";               // its Continue

// The word machine: the three tokens about the workshop, each with its
// dialog's Continue (the strip then shows the first one picked in its
// first cell); the machine (629): the shuffle; its panel closed (742);
// the first token over the slot (778); the O (827); the lever (870); the
// theme row's first slot (893), CLOCK typed in one go, Return (922);
// Alice's line closed; the ticket taken (1058), its evidence dialog's
// Continue.
inline const std::string kWordMachinePlayed = [] {
    std::string script;
    for (const char* token : {"785 710", "339 314", "697 606"})
        script += std::string("move ") + token + "\nclick\nwait 90\nmove 601 447\nclick\nwait 20\n";  // 116 each
    return script +
           "wait 10\nmove 655 462\nclick\nwait 110\n"      // the machine (frame 629): the shuffle
           "move 531 329\nclick\nwait 20\n"                // the panel closed (742)
           "move 48 690\nclick\nwait 10\n"                 // TOKEN1 taken (765)
           "move 677 584\nclick\nmove 480 600\nwait 45\n"  // over the slot (778)
           "move 554 425\nclick\nwait 40\n"                // the O (827)
           "move 891 340\nclick\nwait 20\n"                // the lever (870)
           "move 496 316\nclick\nwait 5\n"                 // the first slot (893)
           "type clock\nwait 12\n"                         // the word in one go, past the machine's O
           "key 36\nwait 100\n"                            // Return sends it (922)
           "move 600 690\nclick\nwait 30\n"                // Alice's line closed (1025)
           "move 891 470\nclick\nwait 90\n"                // the ticket (1058)
           "move 600 488\nclick\nwait 30\n";               // Continue
}();

// The panel's Menu, the in-game menu's Exit and the confirmation's Yes:
// the game saved and the main menu shown, 79 frames.
inline const char* const kSaveAndExit =
    "move 89 743\nclick\nwait 20\n"
    "move 511 491\nclick\nwait 20\n"
    "move 411 466\nclick\nwait 30\n";

// The main menu's Exit, and the time the program takes to end.
inline const char* const kQuit = "move 220 590\nclick\nwait 600\n";

// A run's usual end: saved from the in-game menu, then the main menu's Exit.
inline const std::string kSaveAndQuit = std::string(kSaveAndExit) + kQuit;

// The save inspector's output for one record: the lines from the one that
// holds `start` on, up to the next record.
inline std::vector<std::string> recordLines(const std::string& dump, const std::string& start) {
    std::vector<std::string> lines;
    const size_t at = dump.find(start);
    if (at == std::string::npos) return lines;
    std::istringstream in(dump.substr(dump.find('\n', at) + 1));
    for (std::string line; std::getline(in, line) && line.rfind("record ", 0) != 0;) lines.push_back(line);
    return lines;
}

// Whether one of `lines` begins with `begin`.
inline bool hasLine(const std::vector<std::string>& lines, const std::string& begin) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(begin, 0) == 0; });
}

// An input script that counts its frames, so that a screenshot is taken
// where the script has got to, with the moves every run in a case's rooms
// makes: a click, the message box closed, a close-up entered, the panel's
// Back, a quest item picked and its dialog's Continue.
struct RoomScript {
    std::string text;
    unsigned frame() const { return scriptFrames(text); }
    void wait(unsigned frames) { text += "wait " + std::to_string(frames) + "\n"; }
    void click(int x, int y) { text += "move " + std::to_string(x) + " " + std::to_string(y) + "\nclick\n"; }
    void closeMessage() {
        click(600, 690);
        wait(30);
    }
    // A close-up entered by a click on its item, its first message closed.
    void enter(int x, int y) {
        click(x, y);
        text += "move 600 400\n";
        wait(40);
        closeMessage();
    }
    void back() {
        click(48, 558);
        wait(40);
        closeMessage();
    }
    void pickQuestItem(int x, int y) {
        click(x, y);
        wait(90);
        click(601, 447);
        wait(20);
    }
};

}  // namespace play_program
