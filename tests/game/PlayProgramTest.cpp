// The program on the demo's data, from the main menu into play and back:
// the side panel where its script puts it, the room played by clicks, the
// in-game menu saving the game and returning to the main menu, checked in
// pictures of frames, the log and the saved game the run leaves.
#include <gtest/gtest.h>

#include <cstdlib>
#include <initializer_list>
#include <string>
#include <vector>

#include "support/ProgramRun.h"
#include "support/TestSupport.h"

using vorn_test::Picture;
using vorn_test::ProgramRun;

namespace {

const char* const kSavedGame = "Saved Games/Brasswick Studio/KBV/KBV_Player.save";

// How many pixels of a rectangle of the screen differ from a rectangle of
// another picture by more than the tolerance in a channel.
size_t differing(const Picture& screen, uint32_t x0, uint32_t y0, const Picture& picture, uint32_t px, uint32_t py,
                 uint32_t w, uint32_t h, int tolerance = 24) {
    size_t count = 0;
    for (uint32_t y = 0; y < h; ++y)
        for (uint32_t x = 0; x < w; ++x) {
            const uint32_t p = screen.at(x0 + x, y0 + y), q = picture.at(px + x, py + y);
            for (int shift = 0; shift < 24; shift += 8) {
                const int d = static_cast<int>((p >> shift) & 0xFF) - static_cast<int>((q >> shift) & 0xFF);
                if (d > tolerance || d < -tolerance) {
                    ++count;
                    break;
                }
            }
        }
    return count;
}

// A demo picture as 32-bit PNG in the run's folder.
Picture demoPicture(const ProgramRun& run, const std::string& relative, const std::string& name) {
    vorn_test::run(run.folder().path(), "convert " VORN_SOURCE_DIR "/data/GameData/" + relative + " PNG32:" + name);
    return Picture::load(run.folder() / name);
}

// How many pixels of a rectangle are near black in every channel: the
// notepad's strike lines, which the ink of its text is not.
size_t nearBlack(const Picture& screen, uint32_t x0, uint32_t y0, uint32_t w, uint32_t h) {
    size_t count = 0;
    for (uint32_t y = y0; y < y0 + h; ++y)
        for (uint32_t x = x0; x < x0 + w; ++x) {
            const uint32_t p = screen.at(x, y);
            if ((p & 0xFF) < 30 && ((p >> 8) & 0xFF) < 30 && ((p >> 16) & 0xFF) < 30) ++count;
        }
    return count;
}

// Playing the Office from the main menu: the first message closed, the shut
// safe tried, every hidden object clicked (the books too), the lamp twice,
// the key picked and its dialog closed, the key taken from the strip onto
// the safe, and a frame before Hints. Click places come from the room's
// objects.ini and its pictures' sizes (the room starts at x 179).
const char* const kOfficeByClicks =
    "wait 150\nkey 53\nwait 20\n"                 // the menu, the first player kept
    "move 220 310\nclick\nwait 120\n"             // Play: the Office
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
    "move 87 692\nclick\nwait 10\n"               // the key taken from the strip
    "move 250 600\nclick\nwait 40\n"              // onto the safe: it opens
    "move 600 400\nwait 5\n";                      // frame 793

// How many pixels of a rectangle have the colour of the tip balloon's
// parchment.
size_t parchment(const Picture& screen, uint32_t x0, uint32_t y0, uint32_t w, uint32_t h) {
    size_t count = 0;
    for (uint32_t y = y0; y < y0 + h; ++y)
        for (uint32_t x = x0; x < x0 + w; ++x) {
            const uint32_t p = screen.at(x, y);
            const int r = static_cast<int>((p >> 16) & 0xFF), g = static_cast<int>((p >> 8) & 0xFF),
                      b = static_cast<int>(p & 0xFF);
            if (std::abs(r - 240) < 20 && std::abs(g - 225) < 20 && std::abs(b - 183) < 20) ++count;
        }
    return count;
}

// How many pixels of a rectangle have the brass of the demo's key.
size_t brass(const Picture& screen, uint32_t x0, uint32_t y0, uint32_t w, uint32_t h) {
    size_t count = 0;
    for (uint32_t y = y0; y < y0 + h; ++y)
        for (uint32_t x = x0; x < x0 + w; ++x) {
            const uint32_t p = screen.at(x, y);
            const int r = static_cast<int>((p >> 16) & 0xFF), g = static_cast<int>((p >> 8) & 0xFF),
                      b = static_cast<int>(p & 0xFF);
            if (r > 150 && g > 110 && b < 110 && r - b > 60) ++count;
        }
    return count;
}

// Clicks on the Office's five single hidden objects (cup, pen, hat,
// magnifier, pipe), then time for their flights.
const char* const kFiveObjects =
    "move 794 527\nclick\nwait 5\n"
    "move 661 547\nclick\nwait 5\n"
    "move 649 278\nclick\nwait 5\n"
    "move 913 448\nclick\nwait 5\n"
    "move 322 320\nclick\nwait 60\n";

// The in-game menu's Exit and its Yes, then the main menu's Exit.
const char* const kSaveAndQuit =
    "move 89 743\nclick\nwait 20\n"
    "move 511 491\nclick\nwait 20\n"
    "move 411 466\nclick\nwait 30\n"
    "move 220 590\nclick\nwait 600\n";

}  // namespace

// The log's lines that hold a text, but for those that also hold any of
// the excuses.
std::vector<std::string> linesWith(const std::string& log, const std::string& text,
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

// Play from the menu loads the demo investigation behind the loading screen
// and enters its Office: the panel shows Alice with the investigation task
// and the room's list, the message box her first line in the room. The
// panel's Menu opens the in-game menu, whose Exit and Yes save the game (the
// interface, Alice with her inventory and lists, the personages manager,
// the room) and return to the main menu. A second Play re-uses the loaded
// investigation: no loading screen, and a fresh start (one visit again)
// that the second exit saves.
TEST(PlayProgram, PlayEntersTheOfficeAndMenuSavesAndReturns) {
    ProgramRun run;
    run.setScript(
        "wait 150\nkey 53\nwait 20\n"           // the menu, the first player kept
        "move 220 310\nclick\nwait 100\n"       // Play: the loading screen, then the Office
        "move 600 400\nwait 10\n"
        "move 89 743\nclick\nwait 20\n"         // the panel's Menu: the in-game menu
        "move 511 491\nclick\nwait 20\n"        // its Exit
        "move 411 466\nclick\nwait 30\n"        // Yes: saved, and the main menu
        "move 220 310\nclick\nwait 30\n"        // Play again
        "move 89 743\nclick\nwait 20\n"         // Menu, Exit, Yes again
        "move 511 491\nclick\nwait 20\n"
        "move 411 466\nclick\nwait 30\n"
        "move 220 590\nclick\nwait 600\n");     // the main menu's Exit
    run.screenshot(185, "loading.png");
    run.screenshot(270, "play.png");
    run.screenshot(350, "menu.png");
    run.screenshot(375, "again.png");
    run.setTimeout(120);
    run.run();
    ASSERT_EQ(run.exitCode(), 0) << run.output();
    const std::string log = run.log();
    EXPECT_TRUE(run.hasLogLine("vorn Engine stopped")) << log;
    EXPECT_EQ(linesWith(log, "Load investigation: Demo").size(), 1u) << "loaded once\n" << log;
    EXPECT_EQ(linesWith(log, "Investigation 'Demo' entered ").size(), 2u) << log;
    // A loading frame for each of the Office's 17 pictures and 2 sounds and
    // one for the queue's last step; the second Play loads nothing.
    const std::vector<std::string> loadingLines = linesWith(log, "Loading screen: ");
    ASSERT_EQ(loadingLines.size(), 1u) << log;
    EXPECT_NE(loadingLines[0].find("Loading screen: 20 frames, "), std::string::npos) << loadingLines[0];
    EXPECT_TRUE(linesWith(log, "Cannot find").empty()) << log;
    EXPECT_TRUE(linesWith(log, "scarce").empty()) << log;
    EXPECT_TRUE(linesWith(log, "is missing from the GUI script").empty()) << log;

    const Picture loading = run.loadScreenshot("loading.png");
    const Picture play = run.loadScreenshot("play.png");
    const Picture menu = run.loadScreenshot("menu.png");
    const Picture again = run.loadScreenshot("again.png");
    ASSERT_FALSE(loading.empty());
    ASSERT_FALSE(play.empty());
    ASSERT_FALSE(menu.empty());
    ASSERT_FALSE(again.empty());
    const Picture panel = demoPicture(run, "Images/GamePanel/panel_background.png", "panel.png");
    const Picture notepad = demoPicture(run, "Images/GamePanel/Alice_notepad.png", "notepad.png");
    ASSERT_FALSE(panel.empty());
    ASSERT_FALSE(notepad.empty());
    // The loading screen covers where the panel stands in play.
    EXPECT_GT(differing(loading, 0, 0, play, 0, 0, 179, 768), 179u * 768 / 2) << "the loading screen";
    EXPECT_LT(differing(play, 2, 536, panel, 2, 536, 4, 120), 480u / 20) << "the panel's edge";
    // Alice's photo, and her notepad written over: the investigation task
    // at its top, the room's list below it.
    EXPECT_LT(differing(play, 4, 203, notepad, 0, 0, 20, 300), 20u * 300 / 20) << "the notepad's margin";
    EXPECT_GT(differing(play, 24, 225, notepad, 20, 22, 140, 40), 140u * 40 / 50) << "the investigation task";
    EXPECT_GT(differing(play, 24, 395, notepad, 20, 192, 140, 100), 140u * 100 / 50) << "the room's list";
    EXPECT_GT(differing(play, 20, 20, play, 20, 300, 140, 130), 140u * 130 / 4) << "the photo over the notepad";
    // The message box over the bottom of the room.
    EXPECT_GT(differing(play, 420, 640, menu, 420, 640, 400, 80), 400u * 80 / 4) << "the message box";
    // Menu went back to the main menu, and the second Play straight to the
    // panel.
    EXPECT_GT(differing(menu, 0, 0, panel, 0, 0, 179, 768), 179u * 768 / 2) << "the main menu";
    EXPECT_LT(differing(again, 2, 536, panel, 2, 536, 4, 120), 480u / 20) << "the panel again";

    const std::string dump = run.savedump(kSavedGame);
    for (const std::string line : {
             "version: 4051 (saved game)",
             "record 0: \"<TipEvents>\" at 8, 1 bytes of data at 24",
             "  personages-help-shown 0",
             "record 1: \"<tip_manager>\" at 25, 130 bytes of data at 43",
             "  tips: 14",
             "record 2: \"<RorAzirInterface>\" at 173, 21 bytes of data at 196",
             "record 4: \"Inventory : Alice\" at 525, 16 bytes of data at 547",
             "  items: 0",
             "  room \"Office\" visits 1 first-enter \"office_first\" enter \"office_enter\" task \"office_task\"",
             "    hidden-object list: 5",
             "    room task list: 9",
             "      line 7: group \"\" to-do 1: \"Lamp\" click;",
             "      line 8: group \"\" to-do 1: \"Safe\" use;",
             "  investigation task list: 1",
             "    line 0: group \"\" to-do 1: \"Letter\" pick;",
             "  current: \"Alice\"",
             "  active: 1",
             "  active \"Alice\"",
             "  pool room \"Office\" levels 1",
             "    level 1: 1",
             "result: loads",
         })
        EXPECT_NE(dump.find(line + "\n"), std::string::npos) << line << "\n" << dump;
    EXPECT_NE(dump.find("  hints 5 "), std::string::npos) << dump;
    EXPECT_NE(dump.find("record 3: \"<DialogMessage>\""), std::string::npos) << dump;
    EXPECT_NE(dump.find("key \"office_first\" icon \"Alice\""), std::string::npos) << dump;
    const size_t personage = dump.find("record 5: \"<Personage:Alice\"");
    const size_t manager = dump.find("record 6: \"<PersonagesManager>\"");
    EXPECT_NE(personage, std::string::npos) << dump;
    EXPECT_NE(manager, std::string::npos) << dump;
    // The room task list: the quest items and the five drawn lines in some
    // order, then Lamp, then Safe.
    for (const char* name : {"\"Key\" pick", "\"Letter\" pick"})
        EXPECT_NE(dump.find(name, personage), std::string::npos) << name;
}

// The Office played by clicks up to the open safe, then Hints and the
// in-game menu's exit within the hint's four seconds: the picture before
// the exit shows the open safe with the letter, the struck lines and the
// ring of stars; the saved game holds the room in play with the letter
// hinted, the panel's hints spent once, the safe unlocked with its win
// action done, what it and the lamp show visible, the key used up, and
// Alice's lists done but for the letter, the lamp's line changed by its
// script.
TEST(PlayProgram, TheOfficeIsPlayedByClicksUpToTheOpenSafe) {
    ProgramRun run;
    run.setScript(std::string(kOfficeByClicks) +
                  "move 47 637\nclick\nwait 25\n"  // Hints
                  + kSaveAndQuit);
    run.screenshot(270, "play.png");
    run.screenshot(790, "before.png");
    run.screenshot(818, "hint.png");
    run.setTimeout(180);
    run.run();
    ASSERT_EQ(run.exitCode(), 0) << run.output();
    const std::string log = run.log();
    for (const char* complaint : {"Cannot find", "Not specification use item", "Error use item"})
        EXPECT_TRUE(linesWith(log, complaint).empty()) << complaint << "\n" << log;

    const Picture play = run.loadScreenshot("play.png");
    const Picture before = run.loadScreenshot("before.png");
    const Picture hint = run.loadScreenshot("hint.png");
    ASSERT_FALSE(play.empty());
    ASSERT_FALSE(before.empty());
    ASSERT_FALSE(hint.empty());
    // The letter lies in the open safe (before the hint makes it flash).
    const Picture letter = demoPicture(run, "Investigations/Demo/Office/Images/letter.png", "letter.png");
    ASSERT_FALSE(letter.empty());
    EXPECT_LT(differing(before, 179 + 57, 592, letter, 0, 0, 116, 38), 116u * 38 / 10) << "the letter";
    // Hints drew the stars around the letter and changed nothing far away.
    EXPECT_GT(differing(before, 200, 530, hint, 200, 530, 180, 95), 200u) << "the ring of stars";
    EXPECT_LT(differing(before, 780, 150, hint, 780, 150, 220, 300), 220u * 300 / 100) << "the bookcase";
    // The notepad's lines struck through, which they were not at the start.
    EXPECT_LT(nearBlack(play, 24, 330, 142, 160), 50u);
    EXPECT_GT(nearBlack(hint, 24, 330, 142, 160), 600u);

    const std::string dump = run.savedump(kSavedGame);
    for (const std::string line : {
             "  items: 0",  // the strip: the key vanished on use
             "  item \"Office\":\"Lamp\" success 2 access 2 about \"\" click-use \"lamp_lit\" use-to \"\":\"ONESELF\" "
             "success-apply \"\" bad-use \"\"",
             "  item \"Safe\" in-inventory 0 visible 0 used 1 locked 0 hard-locked 0 win 1",
             "  item \"SafeOpen\" in-inventory 0 visible 1 used 1 locked 0 hard-locked 0 win 0",
             "  item \"Letter\" in-inventory 0 visible 1 used 1 locked 0 hard-locked 0 win 0",
             "  item \"LampGlow\" in-inventory 0 visible 1 used 1 locked 0 hard-locked 0 win 0",
             "  state 9 (playing) first-flag 1 inventory-enabled 1 solve-enabled 0",
             "  shown hint \"Letter\"",
             "    line 0: group \"\" to-do 1: \"Letter\" pick;",
             "result: loads",
         })
        EXPECT_NE(dump.find(line + "\n"), std::string::npos) << line << "\n" << dump;
    EXPECT_NE(dump.find("  hints 4 "), std::string::npos) << dump;
    EXPECT_NE(dump.find(" hint item \"Letter\" hint time "), std::string::npos) << dump;
    // Alice's room task list: every line done but the letter's.
    const size_t tasks = dump.find("    room task list: 9\n");
    const size_t investigation = dump.find("  investigation task list: 1\n");
    ASSERT_NE(tasks, std::string::npos) << dump;
    ASSERT_NE(investigation, std::string::npos) << dump;
    const std::string roomTasks = dump.substr(tasks, investigation - tasks);
    EXPECT_EQ(linesWith(roomTasks, "to-do 0:").size(), 8u) << roomTasks;
    EXPECT_EQ(linesWith(roomTasks, "to-do 1: \"Letter\" pick;").size(), 1u) << roomTasks;
}

// The picked key opens its dialog with Alice's line and the key's picture,
// and Continue puts it into the strip; the letter in the opened safe opens
// the evidence dialog, grown for it, with the letter in its middle, and
// Continue places it: in no inventory, for its use is "NONE". Both of
// Alice's lists are then done and the room is back in play.
TEST(PlayProgram, PickedThingsShowTheirDialogsBeforeTheyArePutAway) {
    ProgramRun run;
    run.setScript(std::string(kOfficeByClicks) +
                  "move 294 616\nclick\nwait 60\n"   // the letter: the evidence dialog
                  "move 600 457\nclick\nwait 20\n"   // Continue
                  + kSaveAndQuit);
    run.screenshot(610, "before.png");
    run.screenshot(700, "key.png");
    run.screenshot(855, "letter.png");
    run.setTimeout(180);
    run.run();
    ASSERT_EQ(run.exitCode(), 0) << run.output();
    const std::string log = run.log();
    for (const char* complaint : {"Cannot find", "Not find investigation card"})
        EXPECT_TRUE(linesWith(log, complaint).empty()) << complaint << "\n" << log;

    const Picture before = run.loadScreenshot("before.png");
    const Picture key = run.loadScreenshot("key.png");
    const Picture evidence = run.loadScreenshot("letter.png");
    ASSERT_FALSE(before.empty());
    ASSERT_FALSE(key.empty());
    ASSERT_FALSE(evidence.empty());
    // The key's picture in the dialog (its window at 342, 284; the picture
    // 45, 50 into it), where the room showed none of its brass.
    EXPECT_LT(brass(before, 370, 310, 100, 100), 20u);
    EXPECT_GT(brass(key, 370, 310, 100, 100), 150u);
    EXPECT_GT(differing(before, 480, 330, key, 480, 330, 340, 60), 340u * 60 / 10) << "the key's line";
    // The letter, at its own size, in the middle of the evidence dialog
    // grown for it: its window (180 wide at 511) grows by 28, half to each
    // side, and the letter stands centred on 601.
    const Picture letter = demoPicture(run, "Investigations/Demo/Office/Images/letter.png", "letter_item.png");
    ASSERT_FALSE(letter.empty());
    EXPECT_LT(differing(evidence, 543, 331, letter, 0, 0, 116, 48), 116u * 48 / 20) << "the letter";

    const std::string dump = run.savedump(kSavedGame);
    for (const std::string line : {
             "  items: 0",
             "  item \"Letter\" in-inventory 1 visible 0 used 1 locked 0 hard-locked 0 win 0",
             "  state 9 (playing) first-flag 1 inventory-enabled 1 solve-enabled 0",
             "    line 0: group \"\" to-do 0: \"Letter\" pick picked clicked;",
             "result: loads",
         })
        EXPECT_NE(dump.find(line + "\n"), std::string::npos) << line << "\n" << dump;
    const size_t tasks = dump.find("    room task list: 9\n");
    const size_t investigation = dump.find("  investigation task list: 1\n");
    ASSERT_NE(tasks, std::string::npos) << dump;
    ASSERT_NE(investigation, std::string::npos) << dump;
    EXPECT_EQ(linesWith(dump.substr(tasks, investigation - tasks), "to-do 0:").size(), 9u) << dump;
}

// The in-game menu: it pauses the room behind it, Resume plays on, Options
// changes the music's volume and comes back to it, Help shows the help
// picture until the button is let go, and Exit asks first: No returns to
// the menu, Yes saves and returns to the main menu. The saved game holds
// the objects found before and after the pause; the profiles file the new
// volume.
TEST(PlayProgram, TheInGameMenuPausesResumesChangesOptionsAndSavesOnExit) {
    ProgramRun run;
    run.setScript(
        "wait 150\nkey 53\nwait 20\n"
        "move 220 310\nclick\nwait 120\n"      // Play: the Office
        "move 600 690\nclick\nwait 30\n"       // the first message closed
        "move 794 527\nclick\nwait 5\n"        // the cup and the hat (one of them at least
        "move 649 278\nclick\nwait 60\n"       // is on Alice's list)
        "move 89 743\nclick\nwait 20\n"        // Menu (frame 402)
        "move 511 305\nclick\nwait 20\n"       // Resume
        "move 913 448\nclick\nwait 5\n"        // the magnifier and the pipe
        "move 322 320\nclick\nwait 60\n"
        "move 89 743\nclick\nwait 20\n"        // Menu
        "move 511 367\nclick\nwait 20\n"       // Options
        "move 530 349\npress\nmove 560 349\nmove 600 349\nmove 650 349\nrelease\nwait 10\n"  // music up
        "move 411 525\nclick\nwait 20\n"       // Apply
        "move 511 429\nclick\nwait 10\n"       // Help (frame 604)
        "press\nwait 10\nrelease\nwait 10\n"    // held: still the help; let go: the menu
        "move 511 491\nclick\nwait 20\n"       // Exit
        "move 612 466\nclick\nwait 20\n"       // No: the menu again (frame 682)
        "move 511 491\nclick\nwait 20\n"       // Exit
        "move 411 466\nclick\nwait 30\n"       // Yes: the main menu (frame 738)
        "move 220 590\nclick\nwait 600\n");
    run.screenshot(398, "room.png");
    run.screenshot(412, "menu.png");
    run.screenshot(420, "paused.png");
    run.screenshot(612, "help.png");
    run.screenshot(622, "held.png");
    run.screenshot(634, "back.png");
    run.screenshot(680, "no.png");
    run.screenshot(735, "main.png");
    run.setTimeout(180);
    run.run();
    ASSERT_EQ(run.exitCode(), 0) << run.output();
    const std::string log = run.log();
    EXPECT_TRUE(linesWith(log, "Cannot find").empty()) << log;

    std::vector<Picture> shots;
    for (const char* name : {"room.png", "menu.png", "paused.png", "help.png", "held.png", "back.png", "no.png", "main.png"}) {
        shots.push_back(run.loadScreenshot(name));
        ASSERT_FALSE(shots.back().empty()) << name;
    }
    const Picture &room = shots[0], &menu = shots[1], &paused = shots[2], &help = shots[3], &held = shots[4],
                  &back = shots[5], &no = shots[6], &main = shots[7];
    // The menu over the room, and the room behind it still: nothing moves
    // from one paused frame to another.
    EXPECT_GT(differing(room, 300, 220, menu, 300, 220, 420, 320), 420u * 320 / 2) << "the in-game menu";
    EXPECT_LT(differing(menu, 179, 0, paused, 179, 0, 845, 768), 845u * 768 / 200) << "the paused room";
    // The help picture while the button is up and while it is held; the
    // menu again once it is let go, and again after No.
    const Picture helpScreen = demoPicture(run, "Language/English/Images/Help_screen.jpg", "help_screen.png");
    ASSERT_FALSE(helpScreen.empty());
    EXPECT_LT(differing(help, 0, 0, helpScreen, 0, 0, 1024, 768), 1024u * 768 / 50) << "the help";
    EXPECT_LT(differing(held, 0, 0, helpScreen, 0, 0, 1024, 768), 1024u * 768 / 50) << "the help, held";
    EXPECT_LT(differing(back, 340, 210, menu, 340, 210, 340, 48), 340u * 48 / 20) << "the menu after the help";
    EXPECT_LT(differing(no, 340, 210, menu, 340, 210, 340, 48), 340u * 48 / 20) << "the menu after No";
    EXPECT_GT(differing(main, 0, 0, menu, 0, 0, 179, 768), 179u * 768 / 2) << "the main menu";

    // At least two objects of Alice's list found, one before the pause and
    // one after it, all in the saved game.
    const std::string dump = run.savedump(kSavedGame);
    EXPECT_NE(dump.find("  state 9 (playing) "), std::string::npos) << dump;
    size_t picked = 0;
    for (const char* name : {"Cup", "Hat", "Magnifier", "Pipe"})
        if (dump.find(std::string("  item \"") + name + "\" in-inventory 1 visible 0") != std::string::npos) ++picked;
    EXPECT_GE(picked, 2u) << dump;
    const size_t hidden = dump.find("    hidden-object list: 5\n");
    ASSERT_NE(hidden, std::string::npos) << dump;
    EXPECT_EQ(linesWith(dump.substr(hidden, dump.find("    room task list:") - hidden), " picked;").size(), picked)
        << dump;
    const std::string profiles = run.savedump("Brasswick Studio/KBV/KBV_profiles.dat");
    EXPECT_NE(profiles.find("  current: \"Player\" sound 0.75 music 0.76"), std::string::npos) << profiles;
}

// A comic scene asked for on the command line starts right after the room
// is entered: page 1 fades in over the room with Next and Skip, Next turns
// to page 2 with Back and Continue (Finish) and no Skip, and Finish returns
// to the Office, where clicks find hidden objects again. The buttons stand
// where the Comics window puts them (Skip at 24, 708, Back at 612, 708,
// Next and Finish at 820, 708, each 180 x 44); the rest of each frame is
// the page's picture.
TEST(PlayProgram, ACommandLineComicPlaysItsPagesAndReturnsToTheRoom) {
    ProgramRun run;
    run.addArgument("--test-show");
    run.addArgument("comics:intro");
    run.setScript(
        "wait 150\nkey 53\nwait 20\n"           // the menu, the first player kept
        "move 220 310\nclick\nwait 130\n"       // Play: the Office, then the comic
        "move 400 300\nwait 10\n"               // a move: the buttons up (frame 314)
        "move 910 730\nclick\nwait 40\n"        // Next: page 2 (frame 356)
        "click\nwait 40\n"                      // Finish: the Office again
        "move 600 690\nclick\nwait 30\n"        // its message closed
            + std::string(kFiveObjects) + kSaveAndQuit);
    run.screenshot(312, "page1.png");
    run.screenshot(352, "page2.png");
    run.screenshot(420, "room.png");
    run.setTimeout(180);
    run.run();
    ASSERT_EQ(run.exitCode(), 0) << run.output();
    const std::string log = run.log();
    EXPECT_TRUE(linesWith(log, "Cannot find").empty()) << log;
    EXPECT_TRUE(linesWith(log, "is missing from the GUI script").empty()) << log;

    const Picture page1 = run.loadScreenshot("page1.png");
    const Picture page2 = run.loadScreenshot("page2.png");
    const Picture room = run.loadScreenshot("room.png");
    ASSERT_FALSE(page1.empty());
    ASSERT_FALSE(page2.empty());
    ASSERT_FALSE(room.empty());
    const Picture p1 = demoPicture(run, "Investigations/Demo/Comics/intro_p1.jpg", "intro_p1.png");
    const Picture p2 = demoPicture(run, "Investigations/Demo/Comics/intro_p2.jpg", "intro_p2.png");
    ASSERT_FALSE(p1.empty());
    ASSERT_FALSE(p2.empty());
    // The pages above the buttons' row, each the picture of its file (in 16
    // bits a colour).
    EXPECT_LT(differing(page1, 0, 0, p1, 0, 0, 1024, 700), 1024u * 700 / 100) << "page 1";
    EXPECT_LT(differing(page2, 0, 0, p2, 0, 0, 1024, 700), 1024u * 700 / 100) << "page 2";
    EXPECT_GT(differing(page2, 0, 0, p1, 0, 0, 1024, 700), 1024u * 700 / 4) << "page 2 is not page 1";
    // Page 1: Skip and Next over the page, no Back.
    const uint32_t kButtonY = 708, kW = 180, kH = 44;
    EXPECT_GT(differing(page1, 24, kButtonY, p1, 24, kButtonY, kW, kH), kW * kH / 4) << "Skip on page 1";
    EXPECT_GT(differing(page1, 820, kButtonY, p1, 820, kButtonY, kW, kH), kW * kH / 4) << "Next on page 1";
    EXPECT_LT(differing(page1, 612, kButtonY, p1, 612, kButtonY, kW, kH), kW * kH / 50) << "no Back on page 1";
    // Page 2: Back and Finish, no Skip.
    EXPECT_LT(differing(page2, 24, kButtonY, p2, 24, kButtonY, kW, kH), kW * kH / 50) << "no Skip on page 2";
    EXPECT_GT(differing(page2, 612, kButtonY, p2, 612, kButtonY, kW, kH), kW * kH / 4) << "Back on page 2";
    EXPECT_GT(differing(page2, 820, kButtonY, p2, 820, kButtonY, kW, kH), kW * kH / 4) << "Finish on page 2";
    // Finish and Next share their place, and they are different buttons.
    EXPECT_GT(differing(page1, 820, kButtonY, page2, 820, kButtonY, kW, kH), 40u) << "Next is not Finish";
    // The Office again: the panel at the left, the room right of it.
    const Picture panel = demoPicture(run, "Images/GamePanel/panel_background.png", "panel.png");
    ASSERT_FALSE(panel.empty());
    EXPECT_LT(differing(room, 2, 536, panel, 2, 536, 4, 120), 480u / 20) << "the panel's edge";
    EXPECT_GT(differing(room, 179, 0, p2, 179, 0, 845, 700), 845u * 700 / 2) << "the room, not the page";

    // The room took clicks again: at least one hidden object found, and the
    // room in play.
    const std::string dump = run.savedump(kSavedGame);
    EXPECT_NE(dump.find("  state 9 (playing) "), std::string::npos) << dump;
    size_t picked = 0;
    for (const char* name : {"Cup", "Pen", "Hat", "Magnifier", "Pipe"})
        if (dump.find(std::string("  item \"") + name + "\" in-inventory 1 visible 0") != std::string::npos) ++picked;
    EXPECT_GE(picked, 1u) << dump;
    EXPECT_NE(dump.find("result: loads\n"), std::string::npos) << dump;
}

// A tip asked for on the command line shows its balloon at its own point
// (room_task: 160, 360, quarter 0) with the style of its quarter, the
// pointer leaving the top left corner; "dont_show" shows its check mark and
// switches the profile's tips off; close fades the balloon out and the room
// takes clicks again. The saved game holds the tip's one time used up, the
// profiles file the switch off.
TEST(PlayProgram, ACommandLineTipShowsItsBalloonAndItsSwitchIsSaved) {
    ProgramRun run;
    run.addArgument("--test-show");
    run.addArgument("tip:room_task");
    run.setScript(
        "wait 150\nkey 53\nwait 20\n"           // the menu, the first player kept
        "move 220 310\nclick\nwait 120\n"       // Play: the Office and the tip (frame 293)
        "move 170 530\nclick\n"                 // dont_show: the check mark,
        "move 330 600\nwait 9\n"                // the cursor away from it (frame 307)
        "move 463 529\nclick\nwait 30\n"        // close: it fades out (frame 339)
        "move 600 690\nclick\nwait 30\n"        // the room's message closed
            + std::string(kFiveObjects) + kSaveAndQuit);
    run.screenshot(290, "tip.png");
    run.screenshot(306, "checked.png");
    run.screenshot(338, "closed.png");
    run.setTimeout(180);
    run.run();
    ASSERT_EQ(run.exitCode(), 0) << run.output();
    const std::string log = run.log();
    EXPECT_TRUE(linesWith(log, "Cannot find").empty()) << log;
    EXPECT_TRUE(linesWith(log, "not defined").empty()) << log;
    EXPECT_TRUE(linesWith(log, "is not shown").empty()) << log;

    const Picture tip = run.loadScreenshot("tip.png");
    const Picture checked = run.loadScreenshot("checked.png");
    const Picture closed = run.loadScreenshot("closed.png");
    ASSERT_FALSE(tip.empty());
    ASSERT_FALSE(checked.empty());
    ASSERT_FALSE(closed.empty());
    // The balloon's top left corner at the point less the pointer's 24
    // pixels: its parchment where style 0 has its pointer, and the room
    // where the pointer of style 1 (top right) would be.
    EXPECT_GT(parchment(tip, 158, 366, 16, 16), 60u) << "the pointer at the top left";
    EXPECT_LT(parchment(tip, 462, 366, 16, 16), 10u) << "no pointer at the top right";
    EXPECT_GT(parchment(tip, 300, 400, 150, 80), 150u * 80 / 2) << "the balloon";
    // The check box of dont_show (its box 158 to 182, 518 to 542) shows the
    // mark after the click; nothing else of the balloon changed.
    EXPECT_GT(differing(tip, 158, 518, checked, 158, 518, 24, 24), 40u) << "the check mark";
    EXPECT_LT(differing(tip, 300, 400, checked, 300, 400, 150, 80), 20u) << "the balloon stays";
    // Closed and faded out: the room where the balloon was.
    EXPECT_LT(parchment(closed, 300, 400, 150, 80), 150u * 80 / 50) << "the balloon gone";

    const std::string dump = run.savedump(kSavedGame);
    // The tips in name order: room_task is the twelfth.
    for (const std::string line : {
             "record 1: \"<tip_manager>\" at 25, 130 bytes of data at 43",
             "  tips: 14",
             "  tip 11: enabled 1 times-left 0 levels-left 1",
             "  state 9 (playing) first-flag 1 inventory-enabled 1 solve-enabled 0",
             "result: loads",
         })
        EXPECT_NE(dump.find(line + "\n"), std::string::npos) << line << "\n" << dump;
    size_t picked = 0;
    for (const char* name : {"Cup", "Pen", "Hat", "Magnifier", "Pipe"})
        if (dump.find(std::string("  item \"") + name + "\" in-inventory 1 visible 0") != std::string::npos) ++picked;
    EXPECT_GE(picked, 1u) << dump;
    const std::string profiles = run.savedump("Brasswick Studio/KBV/KBV_profiles.dat");
    EXPECT_NE(profiles.find("  current: \"Player\" "), std::string::npos) << profiles;
    EXPECT_NE(profiles.find(" tips 0 "), std::string::npos) << profiles;
}
