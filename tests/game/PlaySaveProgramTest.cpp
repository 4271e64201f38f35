// The program on the demo's data, saving and continuing: the in-game
// menu's exit saves the game, Play continues it in the same run without
// loading and in a new run behind the loading screen, and a game saved
// again at the same moment is the same file; the end of an investigation
// moves on to the next one of the list; a save that fails keeps play.
#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "game/PlayProgramHelpers.h"
#include "game/save/SaveLoadSystem.h"
#include "support/ProgramRun.h"
#include "support/TestSupport.h"

using namespace play_program;

namespace {

// Starts the runs side by side and waits until each has ended well.
void runTogether(std::initializer_list<ProgramRun*> runs, int timeout = 180) {
    for (ProgramRun* run : runs) {
        run->setTimeout(timeout);
        run->start();
        if (::testing::Test::HasFatalFailure()) return;
    }
    for (ProgramRun* run : runs) run->wait();
    for (ProgramRun* run : runs) ASSERT_EQ(run->exitCode(), 0) << run->output();
}

// The sparkles over the Office's desk drawer (its zoom item) move all the
// time; pictures of the Office are compared without them.
const uint32_t kSparklesX = 380, kSparklesY = 570, kSparklesW = 200, kSparklesH = 100;
// Screens that show the same moment of play still differ in a few hundred
// pixels of what runs on its own (a button's blink, the glow, the pointer),
// more so on a busy machine; a thing missing or a room not restored differs
// in far more.
const size_t kSameScreen = 1024u * 768 / 1000;

// A save inspector's dump as its records: each record's name and what the
// dump says of it, its data's length and the lines that describe its data
// (not where it lies in the file, which the records before it decide).
std::vector<std::pair<std::string, std::string>> records(const std::string& dump) {
    std::vector<std::pair<std::string, std::string>> found;
    for (size_t at = dump.find("\nrecord "); at != std::string::npos;) {
        const size_t next = dump.find("\nrecord ", at + 1);
        std::string block = dump.substr(at + 1, next == std::string::npos ? std::string::npos : next - at - 1);
        const size_t result = block.find("\nresult: ");
        if (result != std::string::npos) block.erase(result);
        const size_t lineEnd = std::min(block.find('\n'), block.size());
        const std::string header = block.substr(0, lineEnd);
        const size_t nameBegin = header.find('"'), nameEnd = header.rfind("\" at ");
        const size_t lengthBegin = header.find(", "), lengthEnd = header.find(" of data");
        const std::string name = nameBegin != std::string::npos && nameEnd != std::string::npos && nameEnd > nameBegin
                                     ? header.substr(nameBegin, nameEnd - nameBegin + 1)
                                     : header;
        const std::string length = lengthBegin != std::string::npos && lengthEnd != std::string::npos
                                       ? header.substr(lengthBegin + 2, lengthEnd - lengthBegin - 2)
                                       : "";
        found.emplace_back(name, "  " + length + block.substr(lineEnd));
        at = next;
    }
    return found;
}

// Where two saved games differ: the records, by name, that one lacks or
// whose data differs, each with both dumps' lines; empty when the dumps
// agree record by record.
std::string differingRecords(const std::string& dumpA, const std::string& dumpB) {
    const auto a = records(dumpA), b = records(dumpB);
    std::map<std::string, std::string> inB(b.begin(), b.end());
    std::string report;
    for (const auto& [name, body] : a) {
        const auto it = inB.find(name);
        if (it == inB.end())
            report += name + " only in the first\n";
        else if (it->second != body)
            report += name + " differs:\n" + body + "\n  --- against ---\n" + it->second + "\n";
    }
    std::map<std::string, std::string> inA(a.begin(), a.end());
    for (const auto& [name, body] : b)
        if (inA.count(name) == 0) report += name + " only in the second\n";
    if (report.empty() && a.size() != b.size()) report = "the records come in another order\n";
    return report;
}

// The saved games named, equal byte for byte; when not, the failure names
// the records that differ.
void expectSameSavedGames(std::initializer_list<std::pair<const char*, const ProgramRun*>> runs) {
    const auto& [firstName, first] = *runs.begin();
    const std::string bytes = vorn_test::readFile(first->dataHome() + "/" + kSavedGame);
    ASSERT_FALSE(bytes.empty()) << "no saved game " << firstName;
    const std::string dump = first->savedump(kSavedGame);
    for (const auto& [name, run] : runs) {
        if (run == first) continue;
        const std::string other = vorn_test::readFile(run->dataHome() + "/" + kSavedGame);
        if (other == bytes) continue;
        size_t at = 0;
        while (at < bytes.size() && at < other.size() && bytes[at] == other[at]) ++at;
        ADD_FAILURE() << "saved games " << firstName << " and " << name << " differ (" << bytes.size() << " and "
                      << other.size() << " bytes, from byte " << at << "); records:\n"
                      << differingRecords(dump, run->savedump(kSavedGame));
    }
}

void expectNoComplaints(const ProgramRun& run, const char* which) {
    const std::string log = run.log();
    for (const char* complaint : {"Cannot find", "Event system"})
        EXPECT_TRUE(linesWith(log, complaint).empty()) << which << ": " << complaint << "\n" << log;
}

// The main menu (the first player kept), Play, the comic skipped and the
// Office's first message closed: the room in play at frame 206.
const char* const kPlayNewGame =
    "wait 150\nkey 53\nwait 20\n"
    "move 220 310\nclick\nwait 7\nmove 400 300\nwait 5\nmove 114 730\nclick\nwait 9\nmove 461 447\nclick\nwait 14\n"
    "move 600 690\nclick\nwait 30\n";

// Play from the main menu where a game was just saved and exited: 128
// frames to the next Menu. The panel's flash clock (the Back button's
// blink, which the panel saves) runs in every frame of play and comes
// round every 86 frames; this wait puts the next save at the moment of
// the clock that the first one had, so that the two saves can be equal.
const char* const kContinueInTheRun = "move 220 310\nclick\nmove 600 400\nwait 124\n";

// Play in a new run: the loading screen (frames of its own, out of the
// count), then the saved room; the Menu after it at the same moment of the
// flash clock, which only runs once the room is in play.
const char* const kContinueInANewRun =
    "wait 150\nkey 53\nwait 20\n"
    "move 220 310\nclick\nmove 600 400\nwait 124\n";

}  // namespace

// A game saved at a quiet moment in the Office (no message, flight, hint or
// tip) comes back as it was: Play right after the exit shows the room
// without a loading screen, exactly as before Menu; a new run loads it
// behind the loading screen into the same picture; and saving again at the
// same moment writes the same file each time.
TEST(PlaySaveProgram, AGameSavedInTheOfficeContinuesAsItWasAndSavesTheSameFile) {
    const std::string untilSaved = std::string(kPlayNewGame) + "move 600 400\nwait 60\n" + kSaveAndExit;  // 476
    ProgramRun first, second, third;
    first.setScript(untilSaved + kQuit);
    first.screenshot(307, "before.png");
    second.setScript(untilSaved + kContinueInTheRun + kSaveAndExit + kQuit);
    second.screenshot(402, "soon.png");
    second.screenshot(512, "continued.png");
    runTogether({&first, &second});
    ASSERT_FALSE(HasFatalFailure());
    third.copyDataFrom(second);
    third.setScript(std::string(kContinueInANewRun) + kSaveAndExit + kQuit);
    third.screenshot(176, "loading.png");
    third.screenshot(294, "resumed.png");
    third.setTimeout(180);
    third.run();
    ASSERT_EQ(third.exitCode(), 0) << third.output();
    expectNoComplaints(first, "first run");
    expectNoComplaints(second, "second run");
    expectNoComplaints(third, "third run");

    // The second run loaded the investigation once, behind one loading
    // screen; the third loaded it again behind its own.
    EXPECT_EQ(linesWith(second.log(), "Load investigation: Demo").size(), 1u) << second.log();
    EXPECT_EQ(linesWith(second.log(), "Loading screen: ").size(), 1u) << second.log();
    EXPECT_EQ(linesWith(third.log(), "Load investigation: Demo").size(), 1u) << third.log();
    EXPECT_EQ(linesWith(third.log(), "Loading screen: ").size(), 1u) << third.log();

    const Picture before = first.loadScreenshot("before.png");
    const Picture soon = second.loadScreenshot("soon.png");
    const Picture continued = second.loadScreenshot("continued.png");
    const Picture loading = third.loadScreenshot("loading.png");
    const Picture resumed = third.loadScreenshot("resumed.png");
    for (const Picture* shot : {&before, &soon, &continued, &loading, &resumed}) ASSERT_FALSE(shot->empty());
    // Ten frames after Play the panel of play, no loading screen; the room
    // and the panel as they were before Menu, in this run and the next.
    EXPECT_LT(differing(soon, before, 0, 0, 179, 768), 179u * 768 / 100) << "no loading screen";
    EXPECT_LT(differing(continued, before, 0, 0, 1024, 768, kSparklesX, kSparklesY, kSparklesW, kSparklesH),
              kSameScreen)
        << "the Office continued in the same run";
    EXPECT_GT(differing(loading, before, 0, 0, 1024, 768), 1024u * 768 / 2) << "the loading screen";
    EXPECT_LT(differing(resumed, before, 0, 0, 1024, 768, kSparklesX, kSparklesY, kSparklesW, kSparklesH), kSameScreen)
        << "the Office continued in a new run";

    expectSameSavedGames({{"A", &first}, {"B", &second}, {"C", &third}});
    const std::string dump = third.savedump(kSavedGame);
    for (const std::string line : {"  investigation: \"Demo\"", "  state 23 previous 5",
                                   "  location \"Office\" room \"Office\"", "  close-ups: 0", "result: loads"})
        EXPECT_NE(dump.find(line + "\n"), std::string::npos) << line << "\n" << dump;
}

// The same with the desk's close-up open over the Office: the game comes
// back into the close-up, in the same run and in a new one, saves the same
// file, and the panel's Back then leads to the Office.
TEST(PlaySaveProgram, AGameSavedInTheDesksCloseUpComesBackIntoItAndBackLeadsToTheOffice) {
    const std::string inTheOffice = std::string(kPlayNewGame) + "move 600 690\nwait 30\n";  // frame 237
    const std::string untilSaved = std::string(kPlayNewGame) +
                                   "move 481 612\nclick\nmove 600 400\nwait 20\n"  // the drawer: its close-up
                                   "move 600 690\nclick\nmove 600 400\nwait 40\n"  // its message closed (274)
                                   + kSaveAndExit;                                 // 475
    ProgramRun office, first, second, third, fourth;
    office.setScript(inTheOffice);
    office.screenshot(269, "office.png");
    first.setScript(untilSaved + kQuit);
    first.screenshot(306, "desk.png");
    second.setScript(untilSaved + kContinueInTheRun + kSaveAndExit + kQuit);
    second.screenshot(511, "continued.png");
    for (ProgramRun* run : {&office, &first, &second}) {
        run->setTimeout(180);
        run->start();
        ASSERT_FALSE(HasFatalFailure());
    }
    office.wait();
    first.wait();
    second.wait();
    ASSERT_EQ(first.exitCode(), 0) << first.output();
    ASSERT_EQ(second.exitCode(), 0) << second.output();
    // Two new runs on the second's user data: one saves (file C), the
    // other leaves the close-up by the panel's Back, the cursor where the
    // Office's picture had it.
    third.copyDataFrom(second);
    third.setScript(std::string(kContinueInANewRun) + kSaveAndExit + kQuit);
    third.screenshot(286, "resumed.png");
    fourth.copyDataFrom(second);
    fourth.setScript(std::string(kContinueInANewRun) +
                     "move 48 558\nclick\nmove 600 690\nwait 40\n"  // Back (300)
                     "click\nwait 30\n"                             // its message closed (332)
                     + kSaveAndExit + kQuit);
    fourth.screenshot(332, "back.png");
    fourth.screenshot(364, "closed.png");
    runTogether({&third, &fourth});
    ASSERT_FALSE(HasFatalFailure());
    expectNoComplaints(office, "the Office's run");
    expectNoComplaints(first, "first run");
    expectNoComplaints(second, "second run");
    expectNoComplaints(third, "third run");
    expectNoComplaints(fourth, "fourth run");

    const Picture officeShot = office.loadScreenshot("office.png");
    const Picture desk = first.loadScreenshot("desk.png");
    const Picture continued = second.loadScreenshot("continued.png");
    const Picture resumed = third.loadScreenshot("resumed.png");
    const Picture back = fourth.loadScreenshot("back.png");
    const Picture closed = fourth.loadScreenshot("closed.png");
    for (const Picture* shot : {&officeShot, &desk, &continued, &resumed, &back, &closed}) ASSERT_FALSE(shot->empty());
    // The close-up (520 x 390 at 341, 189), its frame and the darkened
    // Office around it (the drawer's sparkles left out), and the panel with
    // its Back, as before Menu.
    EXPECT_GT(differing(desk, officeShot, 341, 189, 520, 390), 520u * 390 / 2) << "the close-up open";
    EXPECT_LT(differing(continued, desk, 0, 0, 1024, 768, kSparklesX, kSparklesY, kSparklesW, kSparklesH), kSameScreen)
        << "the close-up continued in the same run";
    EXPECT_LT(differing(resumed, desk, 0, 0, 1024, 768, kSparklesX, kSparklesY, kSparklesW, kSparklesH), kSameScreen)
        << "the close-up continued in a new run";
    // Back: the Office, entered again, says its line for a room seen
    // before; that closed, it is as it was before the drawer was opened.
    EXPECT_LT(differing(back, officeShot, 0, 0, 1024, kSparklesY), 200u) << "Back leads to the Office";
    EXPECT_GT(differing(back, officeShot, 420, 650, 400, 80), 400u * 80 / 4) << "the Office's message";
    EXPECT_LT(differing(closed, officeShot, 0, 0, 1024, 768, kSparklesX, kSparklesY, kSparklesW, kSparklesH),
              kSameScreen)
        << "the Office as before the drawer";

    expectSameSavedGames({{"A", &first}, {"B", &second}, {"C", &third}});
    const std::string desksDump = first.savedump(kSavedGame);
    for (const std::string line : {"  room \"zoom_Desk\"", "close-ups: 1"})
        EXPECT_NE(desksDump.find(line), std::string::npos) << line << "\n" << desksDump;
    const std::string dump = fourth.savedump(kSavedGame);
    for (const std::string line : {"  location \"Office\" room \"Office\"", "  close-ups: 0", "result: loads"})
        EXPECT_NE(dump.find(line + "\n"), std::string::npos) << line << "\n" << dump;
}

// The number a dump line of the form PREFIX NUMBER gives, or -1.
double dumpedNumber(const std::string& dump, const std::string& prefix) {
    const size_t at = dump.find(prefix);
    if (at == std::string::npos) return -1;
    return std::strtod(dump.c_str() + at + prefix.size(), nullptr);
}

// The case played to the workshop, by clicks through the study and the map,
// and saved there at a quiet moment comes back as it was, in the same run
// and in a new one, and saved again at the same moment it is the same file
// in both. The game saved there holds the evidence box's and the clue
// board's news (their buttons flash) and the clock face's grime whole. A
// new run on it opens the box from the panel (its tip), then the board (its
// tip), whose open page shows the ticket's thumbnail (the clip takes it
// down, the page's tab pins it up again) and, clicked, its card; back
// in the workshop the brush wipes half of the clock face's top grime; saved
// in the close-up, the box and the board hold no news and the dirt map
// keeps the wiped layer.
TEST(PlaySaveProgram, AGameSavedInTheWorkshopContinuesAsItWasAndKeepsTheBoxTheBoardAndTheDirt) {
    const std::string untilSaved =
        std::string(kOfficeByClicks) + kStudyToTheWorkshop + "move 600 400\nwait 20\n" + kSaveAndExit;  // 1578
    ProgramRun second, third, fourth;
    second.setScript(untilSaved + kContinueInTheRun + kSaveAndExit + kQuit);
    second.screenshot(1532, "before.png");
    second.screenshot(1736, "continued.png");
    second.setTimeout(300);
    second.run();
    ASSERT_EQ(second.exitCode(), 0) << second.output();
    third.copyDataFrom(second);
    third.setScript(std::string(kContinueInANewRun) + kSaveAndExit + kQuit);
    third.screenshot(294, "resumed.png");
    fourth.copyDataFrom(second);
    fourth.setScript(std::string(kContinueInANewRun) +
                     "move 130 597\nclick\nwait 40\n"  // Evidences: the box and its tip (frame 341)
                     "move 472 543\nclick\nwait 30\n"  // the tip closed
                     "move 48 558\nclick\nwait 30\n"   // Back: the workshop
                     "move 600 690\nclick\nwait 30\n"  // its message closed
                     "move 47 597\nclick\nwait 40\n"   // Clues: the board and its tip (frame 482)
                     "move 389 543\nclick\nwait 30\n"  // the tip closed (frame 515)
                     "move 956 92\nclick\nwait 30\n"   // the page's clip: the cards down (frame 548)
                     "move 284 92\nclick\nwait 30\n"   // the page's tab: the ticket's thumbnail (frame 581)
                     "move 564 305\nclick\nwait 60\n"  // the thumbnail: the ticket's card (frame 644)
                     "move 598 566\nclick\nwait 30\n"  // Continue
                     "move 48 558\nclick\nwait 30\n"   // Back: the workshop
                     "move 600 690\nclick\nwait 30\n"  // its message closed
                     "move 359 620\nclick\nwait 90\n"  // the brush: its dialog
                     "move 601 447\nclick\nwait 30\n"  // Continue
                     "move 846 173\nclick\nwait 40\n"  // the wall clock: its close-up
                     "move 600 690\nclick\nwait 30\n"  // its message closed
                     "move 53 698\nclick\nwait 10\n"   // the brush taken from the strip
                     "move 671 314\npress\nwait 15\n"  // held half a second over the top grime
                     "release\nwait 10\n"
                     "move 53 698\nclick\nwait 20\n"  // the brush put back
                     "move 600 400\nwait 20\n" +
                     kSaveAndExit + kQuit);
    fourth.screenshot(341, "box.png");
    fourth.screenshot(482, "board.png");
    fourth.screenshot(515, "closed.png");
    fourth.screenshot(548, "down.png");
    fourth.screenshot(581, "page.png");
    fourth.screenshot(644, "card.png");
    runTogether({&third, &fourth}, 300);
    ASSERT_FALSE(HasFatalFailure());
    expectNoComplaints(second, "second run");
    expectNoComplaints(third, "third run");
    expectNoComplaints(fourth, "fourth run");

    const Picture before = second.loadScreenshot("before.png");
    const Picture continued = second.loadScreenshot("continued.png");
    const Picture resumed = third.loadScreenshot("resumed.png");
    const Picture box = fourth.loadScreenshot("box.png");
    const Picture board = fourth.loadScreenshot("board.png");
    const Picture closed = fourth.loadScreenshot("closed.png");
    const Picture down = fourth.loadScreenshot("down.png");
    const Picture page = fourth.loadScreenshot("page.png");
    const Picture card = fourth.loadScreenshot("card.png");
    for (const Picture* shot : {&before, &continued, &resumed, &box, &board, &closed, &down, &page, &card})
        ASSERT_FALSE(shot->empty());
    // The panel and the workshop's left part as before Menu (the sparkles
    // over the wall clock, the plans, the terminal, the fax and the word
    // machine run on their own: the fax's and the machine's places are
    // counted apart and taken off).
    const uint32_t tx = 421, ty = 392, tw = 152, th = 144;  // the terminal and its sparkles
    const uint32_t fx = 495, fy = 272, fw = 106, fh = 76;   // the fax and its sparkles
    const uint32_t mx = 589, my = 386, mw = 132, mh = 114;  // the word machine and its sparkles, to y 500
    auto workshopDiffering = [&](const Picture& shot) {
        return differing(shot, before, 0, 0, 740, 500, tx, ty, tw, th) - differing(shot, before, fx, fy, fw, fh) -
               differing(shot, before, mx, my, mw, mh);
    };
    EXPECT_LT(workshopDiffering(continued), kSameScreen) << "the workshop continued in the same run";
    EXPECT_LT(differing(continued, before, 0, 0, 179, 768), kSameScreen) << "the panel continued in the same run";
    EXPECT_LT(workshopDiffering(resumed), kSameScreen) << "the workshop continued in a new run";
    EXPECT_LT(differing(resumed, before, 0, 0, 179, 768), kSameScreen) << "the panel continued in a new run";
    // The box over the workshop with the evidences' tip; the board with the
    // clues' tip; the tip closed, the ticket's thumbnail on the open page,
    // which the clip takes down and the page's tab pins up again; the
    // thumbnail shows the ticket's card large.
    EXPECT_GT(differing(box, before, 179, 0, 845, 400), 845u * 400 / 2) << "the evidence box";
    EXPECT_GT(parchment(box, 200, 450, 150, 60), 150u * 60 / 3) << "the evidences' tip";
    EXPECT_GT(differing(board, box, 179, 0, 845, 400), 845u * 400 / 2) << "the clue board";
    EXPECT_GT(parchment(board, 200, 450, 150, 60), 150u * 60 / 3) << "the clues' tip";
    EXPECT_LT(parchment(closed, 200, 450, 150, 60), 150u * 60 / 50) << "the clues' tip closed";
    EXPECT_GT(differing(closed, down, 479, 250, 170, 110), 170u * 110 / 3) << "the ticket's thumbnail at entry";
    EXPECT_GT(differing(page, down, 479, 250, 170, 110), 170u * 110 / 3) << "the ticket's thumbnail pinned up";
    EXPECT_LT(differing(page, closed, 479, 250, 170, 110), kSameScreen) << "the ticket's thumbnail pinned up";
    EXPECT_GT(differing(card, page, 390, 150, 500, 250), 500u * 250 / 2) << "the ticket's card";

    expectSameSavedGames({{"B", &second}, {"C", &third}});
    const std::string saved = second.savedump(kSavedGame);
    for (const std::string line :
         {"  location \"Workshop\" room \"Workshop\"", "  evidence box: new-evidence 1",
          "  clues room: new-card 1 reset 1 cards-present 1", "  cleaning room: dirt entries 2", "  dirt \"Dust1\" 1",
          "  dirt \"Dust2\" 1", "result: loads"})
        EXPECT_NE(saved.find(line + "\n"), std::string::npos) << line << "\n" << saved;
    EXPECT_NE(saved.find(" flash-evidences 1 flash-clues 1 "), std::string::npos) << saved;
    const std::string visited = fourth.savedump(kSavedGame);
    for (const std::string line : {"  location \"Workshop\" room \"zoom_ClockFace\"", "  evidence box: new-evidence 0",
                                   "  clues room: new-card 0 reset 0 cards-present 1",
                                   "  cleaning room: dirt entries 2", "  dirt \"Dust2\" 1", "result: loads"})
        EXPECT_NE(visited.find(line + "\n"), std::string::npos) << line << "\n" << visited;
    EXPECT_NE(visited.find(" flash-evidences 0 flash-clues 0 "), std::string::npos) << visited;
    const double wiped = dumpedNumber(visited, "  dirt \"Dust1\" ");
    EXPECT_GT(wiped, 0.3) << visited;
    EXPECT_LT(wiped, 0.7) << visited;
}

// The Office's hidden objects that a saved game holds as found.
std::vector<std::string> foundObjects(const std::string& dump) {
    std::vector<std::string> found;
    for (const char* name : {"Cup", "Pen", "Hat", "Magnifier", "Pipe"})
        if (dump.find(std::string("  item \"") + name + "\" in-inventory 1 visible 0") != std::string::npos)
            found.push_back(name);
    return found;
}

// Closing the window in play (the close message at the end of the script,
// not the in-game menu) saves the game as the menu's exit does, and says so
// in the log; the next run continues it with the objects found. Where the
// saved game cannot be written (a folder stands in its place) the failure
// is logged and the program ends all the same.
TEST(PlaySaveProgram, ClosingTheWindowInPlaySavesTheGameAndTheNextRunContinuesIt) {
    ProgramRun closed, failing, next, stopped;
    closed.setScript(std::string(kPlayNewGame) +
                     "move 794 527\nclick\nwait 5\n"  // cup, pen, hat, magnifier, pipe
                     "move 661 547\nclick\nwait 5\n"
                     "move 649 278\nclick\nwait 5\n"
                     "move 913 448\nclick\nwait 5\n"
                     "move 322 320\nclick\nmove 600 400\nwait 60\n");
    ASSERT_TRUE(std::filesystem::create_directories(failing.dataHome() + "/" + kSavedGame));
    failing.setScript(std::string(kPlayNewGame) + "move 600 400\nwait 20\n");
    // A run ended by SIGTERM in play: saved as a closed window is, and the
    // log says which it was.
    stopped.setScript(std::string(kPlayNewGame) + "move 600 400\nwait 5000\n");
    const std::string inPlay = stopped.screenshot(230, "play.png");
    stopped.setTimeout(180);
    stopped.start();
    ASSERT_FALSE(HasFatalFailure());
    runTogether({&closed, &failing});
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(stopped.waitForFile(inPlay)) << stopped.output();
    ASSERT_EQ(kill(stopped.pid(), SIGTERM), 0);
    stopped.wait();
    EXPECT_EQ(stopped.exitCode(), 0) << stopped.output();
    EXPECT_EQ(linesWith(stopped.log(), "CSpyMain: the program was stopped by SIGTERM in play; the game was saved into")
                  .size(),
              1u)
        << stopped.log();
    EXPECT_TRUE(linesWith(stopped.log(), "the window was closed").empty()) << stopped.log();
    expectNoComplaints(closed, "the closed run");
    EXPECT_EQ(
        linesWith(failing.log(), "CSpyMain: the window was closed in play; the game could not be saved into").size(),
        1u)
        << failing.log();
    // The new game's save at its start fails too.
    EXPECT_EQ(linesWith(failing.log(), "save failed!").size(), 2u) << failing.log();
    EXPECT_TRUE(failing.hasLogLine("vorn Engine stopped")) << failing.log();
    EXPECT_EQ(linesWith(closed.log(), "CSpyMain: the window was closed in play; the game was saved into").size(), 1u)
        << closed.log();
    const std::string dump = closed.savedump(kSavedGame);
    for (const std::string line : {"  investigation: \"Demo\"", "  state 23 previous 5", "result: loads"})
        EXPECT_NE(dump.find(line + "\n"), std::string::npos) << line << "\n" << dump;
    const std::vector<std::string> found = foundObjects(dump);
    EXPECT_GE(found.size(), 2u) << dump;

    next.copyDataFrom(closed);
    next.setScript(std::string(kContinueInANewRun) + kSaveAndQuit);
    next.setTimeout(180);
    next.run();
    ASSERT_EQ(next.exitCode(), 0) << next.output();
    expectNoComplaints(next, "the next run");
    EXPECT_TRUE(linesWith(next.log(), "starts anew").empty()) << next.log();
    EXPECT_TRUE(linesWith(next.log(), "a new game starts").empty()) << next.log();
    // The menu's exit saved once, and said so once.
    EXPECT_EQ(linesWith(next.log(), "the game was saved into").size(), 1u) << next.log();
    EXPECT_EQ(linesWith(next.log(), "at the in-game menu's exit").size(), 1u) << next.log();
    const std::string continued = next.savedump(kSavedGame);
    EXPECT_EQ(foundObjects(continued), found) << continued;
    EXPECT_NE(continued.find("  location \"Office\" room \"Office\"\n"), std::string::npos) << continued;
}

// The script up to (not including) the first place of `step` in it.
std::string scriptBefore(const std::string& script, const std::string& step) {
    const size_t at = script.find(step);
    EXPECT_NE(at, std::string::npos) << step;
    return script.substr(0, at);
}

// Closing the window while a dialog of play is open saves what can be
// saved. In the key's dialog (the key picked in the Office) the key's way
// is completed first: the game is saved with the key in the strip. At
// "Location Complete" (the study done) the game is saved as it was just
// before the location's end fired: the next Play shows the dialog again,
// its Ok leads to the map, and nothing starts anew.
TEST(PlaySaveProgram, ClosingTheWindowInADialogOfPlaySavesTheItemKeptAndTheStudyDone) {
    ProgramRun inKeyDialog, atLocationComplete, keyNext, studyNext;
    inKeyDialog.setScript(scriptBefore(kOfficeByClicks, "move 601 447\nclick\nwait 20\n"));
    const std::string study = std::string(kOfficeByClicks) + kStudyToTheWorkshop;
    atLocationComplete.setScript(scriptBefore(study, "move 512 464\nclick\n"));
    runTogether({&inKeyDialog, &atLocationComplete}, 300);
    ASSERT_FALSE(HasFatalFailure());
    expectNoComplaints(inKeyDialog, "closed in the key's dialog");
    expectNoComplaints(atLocationComplete, "closed at Location Complete");
    EXPECT_EQ(linesWith(inKeyDialog.log(), "the window was closed in play; the game was saved into").size(), 1u)
        << inKeyDialog.log();
    EXPECT_EQ(linesWith(atLocationComplete.log(), "the game as it was before the event was saved into").size(), 1u)
        << atLocationComplete.log();
    const std::string keySaved = inKeyDialog.savedump(kSavedGame);
    for (const std::string line : {"  state 23 previous 5", "  item \"Key\" in-inventory 1 ", "result: loads"})
        EXPECT_NE(keySaved.find(line), std::string::npos) << line << "\n" << keySaved;

    keyNext.copyDataFrom(inKeyDialog);
    keyNext.setScript(std::string(kContinueInANewRun) + kSaveAndQuit);
    studyNext.copyDataFrom(atLocationComplete);
    studyNext.setScript(std::string(kContinueInANewRun) +
                        "move 512 464\nclick\nmove 600 400\nwait 40\n"  // Location Complete's Ok: the map
                        + kSaveAndQuit);
    runTogether({&keyNext, &studyNext});
    ASSERT_FALSE(HasFatalFailure());
    for (const ProgramRun* run : {&keyNext, &studyNext}) {
        expectNoComplaints(*run, "continued");
        EXPECT_TRUE(linesWith(run->log(), "starts anew").empty()) << run->log();
        EXPECT_TRUE(linesWith(run->log(), "a new game starts").empty()) << run->log();
    }
    const std::string keyContinued = keyNext.savedump(kSavedGame);
    for (const std::string line :
         {"  state 23 previous 5", "  location \"Office\" room \"Office\"", "  item \"Key\" in-inventory 1 "})
        EXPECT_NE(keyContinued.find(line), std::string::npos) << line << "\n" << keyContinued;
    const std::string studyContinued = studyNext.savedump(kSavedGame);
    for (const std::string line : {"  state 23 previous 22", "result: loads"})
        EXPECT_NE(studyContinued.find(line), std::string::npos) << line << "\n" << studyContinued;
}

// A save that fails at the in-game menu's exit (a folder stands where the
// saved game goes) keeps the game: the confirmation closes, the in-game
// menu stays over the paused room, and the message box says that the game
// could not be saved; Resume then plays on, and the room takes clicks.
TEST(PlaySaveProgram, AFailedSaveAtExitKeepsTheGameInTheInGameMenu) {
    ProgramRun run;
    ASSERT_TRUE(std::filesystem::create_directories(run.dataHome() + "/" + kSavedGame));
    run.setScript(std::string(kPlayNewGame) + "move 600 400\nwait 60\n"  // frame 267
                  + kSaveAndExit +                                       // Yes (316): the save fails
                  "move 511 305\nclick\nmove 600 400\nwait 30\n"         // Resume (380)
                  "move 600 690\nclick\nwait 20\n"                       // the message closed
                  "move 794 527\nclick\nmove 600 400\nwait 60\n");       // the cup found (464)
    run.screenshot(299, "room.png");
    run.screenshot(324, "menu.png");
    run.screenshot(346, "confirm.png");
    run.screenshot(379, "failed.png");
    run.screenshot(414, "resumed.png");
    run.screenshot(497, "cup.png");
    run.setTimeout(180);
    run.run();
    EXPECT_EQ(run.exitCode(), 0) << run.output();
    expectNoComplaints(run, "the run");
    // The new game's save at its start fails, the exit's Yes fails, and so
    // does the save when the window closes in play at the end.
    EXPECT_EQ(linesWith(run.log(), "save failed!").size(), 3u) << run.log();
    EXPECT_EQ(linesWith(run.log(), "the window was closed in play; the game could not be saved").size(), 1u)
        << run.log();

    std::vector<Picture> shots;
    for (const char* name : {"room.png", "menu.png", "confirm.png", "failed.png", "resumed.png", "cup.png"}) {
        shots.push_back(run.loadScreenshot(name));
        ASSERT_FALSE(shots.back().empty()) << name;
    }
    const Picture &room = shots[0], &menu = shots[1], &confirm = shots[2], &failed = shots[3], &resumed = shots[4],
                  &cup = shots[5];
    // The confirmation over the in-game menu, then the menu alone again,
    // and below it the message box where the room showed none.
    EXPECT_GT(differing(confirm, menu, 300, 220, 420, 320), 420u * 320 / 4) << "the confirmation";
    EXPECT_LT(differing(failed, menu, 300, 220, 420, 320), 420u * 320 / 100) << "the in-game menu stays";
    EXPECT_GT(differing(failed, menu, 420, 650, 400, 80), 400u * 80 / 4) << "the message box";
    EXPECT_GT(differing(menu, room, 300, 220, 420, 320), 420u * 320 / 2) << "the in-game menu";
    // Resume: the room as before Menu above the message box, and the cup
    // (its picture at about 794, 527) gone after a click on it.
    EXPECT_LT(differing(resumed, room, 179, 0, 845, 615, kSparklesX, kSparklesY, kSparklesW, kSparklesH), kSameScreen)
        << "the room in play again";
    EXPECT_GT(differing(cup, room, 774, 507, 40, 40), 40u * 40 / 10) << "the cup found";
    EXPECT_TRUE(std::filesystem::is_directory(run.dataHome() + "/" + kSavedGame));
}

// Opens a saved game, lets `edit` change the bytes of the record named
// `name` (found in the unscrambled file, its checksum not yet counted), and
// writes it back sound: the checksum counted again and the file scrambled.
template <class Edit>
void editRecord(const std::string& file, const std::string& name, Edit edit) {
    std::string bytes = vorn_test::readFile(file);
    SaveLoadSystem::Scramble(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size());
    std::vector<SaveLoadSystem::Record> found;
    std::string why;
    ASSERT_TRUE(SaveLoadSystem::ParseImage(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size(),
                                           SaveLoadSystem::SAVED_GAME_VERSION, found, why))
        << why;
    const auto record =
        std::find_if(found.begin(), found.end(), [&](const SaveLoadSystem::Record& r) { return r.name == name; });
    ASSERT_NE(record, found.end()) << "no record " << name;
    bytes.resize(bytes.size() - 4);
    edit(bytes, *record);
    const uint32_t sum =
        SaveLoadSystem::CalculateChecksum(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size());
    for (int i = 0; i < 4; ++i) bytes += static_cast<char>((sum >> (8 * i)) & 0xFF);
    SaveLoadSystem::Scramble(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Gives a record of a saved game another name of the same length, as a
// game of another build might call it: the file stays sound, only the
// checksum changes.
void renameRecord(const std::string& file, const std::string& from, const std::string& to) {
    ASSERT_EQ(from.size(), to.size());
    editRecord(file, from, [&](std::string& bytes, const SaveLoadSystem::Record& record) {
        bytes.replace(record.offset, to.size(), to);
    });
}

// A game saved with the cup of the Office in its flight, whose
// investigation record the next run does not find: the saved rooms were
// read before the record was missed, and the new game that follows starts
// from rooms reset as new. The cup stays in its place and nothing is found
// by itself; the game saved then says so.
TEST(PlaySaveProgram, AFailedContinueStartsANewGameWithNothingFound) {
    ProgramRun first, second;
    first.setScript(std::string(kPlayNewGame) + "move 794 527\nclick\n"  // the cup (208), then at once Menu
                    + kSaveAndQuit);
    first.setTimeout(180);
    first.run();
    ASSERT_EQ(first.exitCode(), 0) << first.output();
    const std::string flying = first.savedump(kSavedGame);
    ASSERT_TRUE(hasLine(recordLines(flying, "\"RoomBase : Office\""), "  flight \"Cup\"")) << flying;

    second.copyDataFrom(first);
    renameRecord(second.dataHome() + "/" + kSavedGame, "Investigation : Demo", "Investigation : Demx");
    ASSERT_FALSE(HasFatalFailure());
    second.setScript(std::string(kPlayNewGame) + "move 600 400\nwait 150\n" + kSaveAndQuit);
    second.setTimeout(180);
    second.run();
    ASSERT_EQ(second.exitCode(), 0) << second.output();
    EXPECT_EQ(linesWith(second.log(), "holds no investigation record: the investigation starts anew").size(), 1u)
        << second.log();
    const std::string dump = second.savedump(kSavedGame);
    const std::vector<std::string> room = recordLines(dump, "\"RoomBase : Office\"");
    EXPECT_TRUE(hasLine(room, "  flights: 0")) << dump;
    const std::vector<std::string> items = recordLines(dump, "\"SpyItemManager : Office\"");
    ASSERT_FALSE(items.empty()) << dump;
    EXPECT_TRUE(hasLine(items, "  item \"Cup\" in-inventory 0 visible 1 ")) << dump;
    for (const std::string& line : items) EXPECT_EQ(line.find("in-inventory 1"), std::string::npos) << line;
    EXPECT_NE(dump.find("result: loads"), std::string::npos) << dump;
}

// Adds a byte to the data of a record of a saved game, so that the record
// is refused when it is read; the file stays sound (its checksum matches).
void damageRecord(const std::string& file, const std::string& name) {
    editRecord(file, name, [](std::string& bytes, const SaveLoadSystem::Record& record) {
        bytes.insert(record.dataOffset + record.length, 1, '\x01');
        const uint32_t length = record.length + 1;
        for (int i = 0; i < 4; ++i) bytes[record.dataOffset - 4 + i] = static_cast<char>((length >> (8 * i)) & 0xFF);
    });
}

// A case started anew because the saved game's investigation record is
// refused is the case as a new game starts it. For each case of the demo: a
// new game is saved at its start (its first room not yet entered), played a
// little and saved from the menu; a new run on that save, its investigation
// record damaged, starts the case anew and saves its start too. The two
// starts' saved games agree record by record (the runs' random draws are
// fixed by their seed).
TEST(PlaySaveProgram, ACaseStartedAnewAfterARefusedContinueIsSavedAsAFreshOne) {
    struct Case {
        const char* investigation;
        std::string play;  // from the start to a room in play, a new game
    };
    const Case cases[] = {
        {"Demo", kPlayNewGame},
        {"Demo2",
         "wait 150\nkey 53\nwait 20\n"
         "move 220 310\nkeydown 19\nclick\nwait 5\nkeyup 19\nwait 30\n"
         "move 600 690\nclick\nwait 30\n"},
    };
    // The saved start is there from the entry (about frame 180) until the
    // next save, many frames later; the screenshot says when to read it.
    const unsigned atStart = 200;
    const std::string margin = "move 600 400\nwait 1500\n";
    ProgramRun fresh[2], anew[2];
    std::string freshStart[2], anewStart[2], shots[2];
    for (int i = 0; i < 2; ++i) {
        // The second case is started with a number key held, a developer key.
        enableCheatKeys(fresh[i]);
        fresh[i].setScript(cases[i].play + margin + kSaveAndQuit);
        shots[i] = fresh[i].screenshot(atStart, "start.png");
        fresh[i].setTimeout(300);
        fresh[i].start();
        ASSERT_FALSE(HasFatalFailure());
    }
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(fresh[i].waitForFile(shots[i])) << fresh[i].output();
        freshStart[i] = vorn_test::readFile(fresh[i].dataHome() + "/" + kSavedGame);
    }
    for (ProgramRun& run : fresh) {
        run.wait();
        ASSERT_EQ(run.exitCode(), 0) << run.output();
    }
    // From the game saved at the menu's exit, in play.
    for (int i = 0; i < 2; ++i) {
        anew[i].copyDataFrom(fresh[i]);
        enableCheatKeys(anew[i]);
        damageRecord(anew[i].dataHome() + "/" + kSavedGame, std::string("Investigation : ") + cases[i].investigation);
        ASSERT_FALSE(HasFatalFailure());
        anew[i].setScript("wait 150\nkey 53\nwait 20\nmove 220 310\nclick\n" + margin);
        shots[i] = anew[i].screenshot(atStart, "start.png");
        anew[i].setTimeout(300);
        anew[i].start();
        ASSERT_FALSE(HasFatalFailure());
    }
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(anew[i].waitForFile(shots[i])) << anew[i].output();
        anewStart[i] = vorn_test::readFile(anew[i].dataHome() + "/" + kSavedGame);
    }
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(cases[i].investigation);
        anew[i].wait();
        ASSERT_EQ(anew[i].exitCode(), 0) << anew[i].output();
        EXPECT_EQ(linesWith(anew[i].log(), "the investigation starts anew; the file is kept as").size(), 1u)
            << anew[i].log();
        vorn_test::writeFile(anew[i].dataHome() + "/anew.save", anewStart[i]);
        vorn_test::writeFile(anew[i].dataHome() + "/fresh.save", freshStart[i]);
        const std::string freshDump = anew[i].savedump("fresh.save");
        const std::string anewDump = anew[i].savedump("anew.save");
        EXPECT_NE(freshDump.find("  state 4 "), std::string::npos) << freshDump;
        EXPECT_NE(anewDump.find("  state 4 "), std::string::npos) << anewDump;
        EXPECT_EQ(differingRecords(freshDump, anewDump), "");
    }
}

// Moving on to the next investigation of the list, on a copy of the data
// tree that lists a second, one-room investigation after the demo's (its
// files in tests/data/second-investigation, laid over the copy). The demo
// is moved on from by the cheat key Control+N, which does what its close
// does (playing the whole demo to its close takes a run of its own): the
// loading screen with case 2, the second investigation's room, and the
// saved game naming it in state 4 while the room plays (the window closed
// at the end saves it again, in play). A new run starts it from that save; its
// one hidden object found closes it, the last of the list: the credits,
// and the saved game says the game is finished. A click ends the credits:
// the main menu as before the game, whose Play starts a new game.
TEST(PlaySaveProgram, TheNextInvestigationIsLoadedSavedAndStartedByANewRunAndTheLastEndsTheGame) {
    ProgramRun first, second;
    const vorn_test::TempDir& home = first.ownHome();
    std::error_code error;
    std::filesystem::copy(VORN_SOURCE_DIR "/tests/data/second-investigation/GameData", home / "GameData",
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing,
                          error);
    ASSERT_FALSE(error) << error.message();
    home.write("GameData/Investigations/_investigations.list", "Demo\nSecond\n");
    enableCheatKeys(first);
    first.setScript(std::string(kPlayNewGame) +
                    "keydown 59\nkey 45\nkeyup 59\n"  // Control+N (216): the next investigation
                    "move 600 400\nwait 250\n");
    first.screenshot(176, "demo_loading.png");
    first.screenshot(253, "loading.png");
    const std::string cellarShot = first.screenshot(368, "cellar.png");
    first.setTimeout(180);
    first.start();
    ASSERT_TRUE(first.waitForFile(cellarShot)) << first.output();
    const std::string moved = first.savedump(kSavedGame);
    first.wait();
    ASSERT_EQ(first.exitCode(), 0) << first.output();
    expectNoComplaints(first, "first run");
    EXPECT_EQ(linesWith(first.log(), "Load investigation: Second").size(), 1u) << first.log();
    EXPECT_EQ(linesWith(first.log(), "Investigation 'Second' entered ").size(), 1u) << first.log();
    EXPECT_EQ(linesWith(first.log(), "Loading screen: ").size(), 2u) << first.log();
    for (const std::string line : {"  investigation: \"Second\"", "  state 4 ", "result: loads"})
        EXPECT_NE(moved.find(line), std::string::npos) << line << "\n" << moved;
    EXPECT_NE(moved.find("\"Investigation : Second\""), std::string::npos) << moved;
    EXPECT_EQ(moved.find("Demo"), std::string::npos) << "nothing of the demo saved\n" << moved;

    // From the saved game: Play loads the second investigation behind its
    // loading screen; the first message closed, the lantern found.
    second.setHome(first.home());
    second.copyDataFrom(first);
    second.setScript(
        "wait 150\nkey 53\nwait 20\n"
        "move 220 310\nclick\nmove 600 400\nwait 60\n"     // Play: case 2, the cellar
        "move 600 690\nclick\nwait 30\n"                   // its first message closed
        "move 603 324\nclick\nmove 600 400\nwait 150\n"  // the lantern (267): the credits
        "move 500 400\nclick\nwait 40\n"                   // a click: the main menu (426)
        "move 220 310\nclick\nmove 600 400\nwait 60\n");   // its Play: a new game
    second.screenshot(170, "menu.png");
    second.screenshot(176, "loading.png");
    second.screenshot(261, "cellar.png");
    second.screenshot(376, "credits.png");
    second.screenshot(432, "menu_again.png");
    const std::string menuAgainShot = second.screenshot(455, "menu_later.png");
    second.screenshot(490, "new_game.png");
    second.setTimeout(180);
    second.start();
    // The game as saved at its end, before the menu's Play starts anew.
    ASSERT_TRUE(second.waitForFile(menuAgainShot)) << second.output();
    const std::string finished = second.savedump(kSavedGame);
    second.wait();
    ASSERT_EQ(second.exitCode(), 0) << second.output();
    expectNoComplaints(second, "second run");
    // The second investigation from the saved game, the first only for the
    // new game after the end.
    const std::string secondLog = second.log();
    EXPECT_EQ(linesWith(secondLog, "Load investigation: Second").size(), 1u) << secondLog;
    EXPECT_EQ(linesWith(secondLog, "Load investigation: Demo").size(), 1u) << secondLog;
    EXPECT_LT(secondLog.find("Load investigation: Second"), secondLog.find("Load investigation: Demo")) << secondLog;
    for (const std::string line : {"  investigation: \"EndGame\"", "result: loads"})
        EXPECT_NE(finished.find(line), std::string::npos) << line << "\n" << finished;

    std::vector<Picture> shots;
    for (const auto& [run, name] :
         std::initializer_list<std::pair<const ProgramRun*, const char*>>{{&first, "demo_loading.png"},
                                                                          {&first, "loading.png"},
                                                                          {&first, "cellar.png"},
                                                                          {&second, "menu.png"},
                                                                          {&second, "loading.png"},
                                                                          {&second, "cellar.png"},
                                                                          {&second, "credits.png"}}) {
        shots.push_back(run->loadScreenshot(name));
        ASSERT_FALSE(shots.back().empty()) << name;
    }
    const Picture &demoLoading = shots[0], &loading = shots[1], &cellar = shots[2], &menu = shots[3],
                  &loadingAgain = shots[4], &cellarAgain = shots[5], &credits = shots[6];
    // The case's number in the loading screen's ring (about 565, 40, 60 x
    // 60): another than the demo's, the same in both runs; the rest of the
    // screen the loading screen's.
    EXPECT_GT(differing(loading, demoLoading, 565, 40, 60, 60), 60u * 60 / 10) << "case 2";
    EXPECT_LT(differing(loading, loadingAgain, 565, 40, 60, 60), 60u * 60 / 100) << "case 2 again";
    EXPECT_LT(differing(loading, demoLoading, 0, 200, 1024, 568), 1024u * 568 / 5) << "the loading screen";
    EXPECT_GT(differing(cellar, loading, 0, 0, 1024, 768), 1024u * 768 / 2) << "the cellar in play";
    // The cellar played in the new run, the lantern at its place (603, 324);
    // then the credits, neither the cellar nor the main menu.
    EXPECT_LT(differing(cellarAgain, cellar, 179, 0, 845, 600), 845u * 600 / 100) << "the cellar again";
    EXPECT_GT(differing(credits, cellarAgain, 0, 0, 1024, 768), 1024u * 768 / 2) << "the credits";
    EXPECT_GT(differing(credits, menu, 270, 260, 300, 300), 300u * 300 / 10) << "the credits, not the menu";
    // A click ends them: the menu as it stood before the game, its title
    // and buttons where they always are (the street's movie and the fog
    // move, so the left column is compared), and its Play, clicked where
    // it is drawn, starts a new game.
    for (const char* name : {"menu_again.png", "menu_later.png"}) {
        const Picture again = second.loadScreenshot(name);
        ASSERT_FALSE(again.empty()) << name;
        EXPECT_LT(differing(again, menu, 20, 20, 360, 600), 360u * 600 / 20) << name;
    }
    const Picture newGame = second.loadScreenshot("new_game.png");
    ASSERT_FALSE(newGame.empty());
    EXPECT_GT(differing(newGame, menu, 0, 0, 1024, 768), 1024u * 768 / 2) << "Play: a new game";
}
