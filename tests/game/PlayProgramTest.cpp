// The program on the demo's data, from the main menu into play and back:
// the side panel where its script puts it, the room played by clicks, the
// in-game menu saving the game and returning to the main menu, checked in
// pictures of frames, the log and the saved game the run leaves.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "game/Case2Scripts.h"
#include "game/PlayProgramHelpers.h"
#include "support/ProgramRun.h"
#include "support/TestSupport.h"

using namespace play_program;

namespace {

// How many pixels of a rectangle are near black in every channel: the
// notepad's strike lines, which the ink of its text is not.
size_t nearBlack(const Picture& screen, uint32_t x0, uint32_t y0, uint32_t w, uint32_t h) {
    return countPixels(screen, x0, y0, w, h, [](int r, int g, int b) { return r < 30 && g < 30 && b < 30; });
}

// How many pixels of a rectangle have the brass of the demo's key.
size_t brass(const Picture& screen, uint32_t x0, uint32_t y0, uint32_t w, uint32_t h) {
    return countPixels(screen, x0, y0, w, h,
                       [](int r, int g, int b) { return r > 150 && g > 110 && b < 110 && r - b > 60; });
}

// Clicks on the Office's five single hidden objects (cup, pen, hat,
// magnifier, pipe), then time for their flights.
const char* const kFiveObjects =
    "move 794 527\nclick\nwait 5\n"
    "move 661 547\nclick\nwait 5\n"
    "move 649 278\nclick\nwait 5\n"
    "move 913 448\nclick\nwait 5\n"
    "move 322 320\nclick\nwait 60\n";

// How many pixels of a band of the message box's text column (x 420 to 860)
// hold the ink of its text: the box shows one line in the middle band, two
// lines in the bands above and below the middle, three in the top, middle
// and bottom bands.
size_t messageInk(const Picture& screen, uint32_t y0, uint32_t h) {
    return countPixels(screen, 420, y0, 440, h, [](int r, int g, int b) { return r < 120 && g < 120 && b < 120; });
}
const uint32_t kTopLine = 653, kUpperOfTwo = 667, kMiddleLine = 683, kLowerOfTwo = 697, kBottomLine = 709;
// The message box's text on the screen.
const uint32_t kMessageTextX = 422, kMessageTextY = 644, kMessageTextW = 440, kMessageTextH = 88;

// How many pixels of a rectangle are brighter on the screen than in another
// picture of the same place (the three channels together by more than 90).
size_t brighter(const Picture& screen, const Picture& before, uint32_t x0, uint32_t y0, uint32_t w, uint32_t h) {
    size_t count = 0;
    for (uint32_t y = y0; y < y0 + h; ++y)
        for (uint32_t x = x0; x < x0 + w; ++x) {
            const uint32_t p = screen.at(x, y), q = before.at(x, y);
            int sum = 0;
            for (int shift = 0; shift < 24; shift += 8)
                sum += static_cast<int>((p >> shift) & 0xFF) - static_cast<int>((q >> shift) & 0xFF);
            if (sum > 90) ++count;
        }
    return count;
}

// The mean of each channel over a rectangle, as 0xRRGGBB.
uint32_t meanOf(const Picture& p, uint32_t x0, uint32_t y0, uint32_t w, uint32_t h) {
    uint64_t sum[3] = {0, 0, 0};
    for (uint32_t y = y0; y < y0 + h; ++y)
        for (uint32_t x = x0; x < x0 + w; ++x)
            for (int c = 0; c < 3; ++c) sum[c] += (p.at(x, y) >> (16 - 8 * c)) & 0xFF;
    const uint64_t n = static_cast<uint64_t>(w) * h;
    return static_cast<uint32_t>(((sum[0] / n) << 16) | ((sum[1] / n) << 8) | (sum[2] / n));
}

// The sum of the three channels of a mean colour.
unsigned brightness(uint32_t colour) { return ((colour >> 16) & 0xFF) + ((colour >> 8) & 0xFF) + (colour & 0xFF); }

// How many pixels of a rectangle are bright and warm: the gold of the
// loading screen's case number.
size_t gold(const Picture& screen, uint32_t x0, uint32_t y0, uint32_t w, uint32_t h) {
    return countPixels(screen, x0, y0, w, h, [](int r, int g, int) { return r > 170 && g > 130; });
}

// A title card of the win picture grown to its largest (1.8 times) over
// black, as play draws it in the middle of the screen.
Picture scaledCard(const ProgramRun& run, const std::string& card) {
    vorn_test::run(run.folder().path(), "convert " VORN_SOURCE_DIR "/data/GameData/Language/English/Images/" + card +
                                            " -resize 972x540! -background black -flatten PNG32:card_" + card);
    return Picture::load(run.folder() / ("card_" + card));
}

}  // namespace

// Whether the saved game's dump lists a record of that name and data
// length; where it lies depends on the records before it.
bool hasRecord(const std::string& dump, const std::string& name, unsigned bytes) {
    for (const std::string& line : linesWith(dump, "\"" + name + "\" at "))
        if (line.rfind("record ", 0) == 0 && line.find(", " + std::to_string(bytes) + " bytes of data at ") !=
                                                 std::string::npos)
            return true;
    return false;
}

// Play from the menu loads the demo investigation behind the loading screen
// and enters its Office: the panel shows Alice with the investigation task
// and the room's list, the message box her first line in the room. The
// panel's Menu opens the in-game menu, whose Exit and Yes save the game (the
// interface, Alice with her inventory and lists, the personages manager,
// the room) and return to the main menu. A second Play continues the saved
// game in the investigation still loaded: no loading screen; the second
// exit saves it again, the controller's record (the investigation's name)
// first and the investigation's own last.
TEST(PlayProgram, PlayEntersTheOfficeAndMenuSavesAndReturns) {
    ProgramRun run;
    run.setScript(
        "wait 150\nkey 53\nwait 20\n"           // the menu, the first player kept
        "move 220 310\nclick\nwait 7\n"        // Play: the loading screen, the comic
        "move 400 300\nwait 5\nmove 114 730\nclick\nwait 9\n"  // Skip: the map
        "move 461 447\nclick\nwait 15\n"  // its pin: the Office
        "move 89 743\nclick\nwait 20\n"         // the panel's Menu: the in-game menu
        "move 511 491\nclick\nwait 20\n"        // its Exit
        "move 411 466\nclick\nwait 30\n"        // Yes: saved, and the main menu
        "move 220 310\nclick\nwait 30\n"        // Play again
        "move 89 743\nclick\nwait 20\n"         // Menu, Exit, Yes again
        "move 511 491\nclick\nwait 20\n"
        "move 411 466\nclick\nwait 30\n"
        "move 220 590\nclick\nwait 600\n");     // the main menu's Exit
    run.screenshot(176, "loading.png");
    run.screenshot(210, "play.png");
    run.screenshot(289, "menu.png");
    run.screenshot(299, "again.png");
    run.setTimeout(180);
    run.run();
    ASSERT_EQ(run.exitCode(), 0) << run.output();
    const std::string log = run.log();
    EXPECT_TRUE(run.hasLogLine("vorn Engine stopped")) << log;
    EXPECT_EQ(linesWith(log, "Load investigation: Demo").size(), 1u) << "loaded once\n" << log;
    EXPECT_EQ(linesWith(log, "Investigation 'Demo' entered ").size(), 2u) << log;
    // With the fixed frame time a loading frame loads one of the queue's
    // steps: one for each picture and sound of the case's rooms (the
    // study, the workshop, their close-ups and the evidence box; the
    // terminal's words are pictures of its own list) and one for its last
    // step; the second Play loads nothing.
    const std::vector<std::string> loadingLines = linesWith(log, "Loading screen: ");
    ASSERT_EQ(loadingLines.size(), 1u) << log;
    EXPECT_NE(loadingLines[0].find("Loading screen: 176 frames, "), std::string::npos) << loadingLines[0];
    // The menu's load, a step a frame too, before any of it.
    EXPECT_EQ(linesWith(log, "Menu loading screen: ").size(), 1u) << log;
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
    // (The menu's street, moving with its movie and fog, is dark where the
    // panel is dark: a third of the strip differs at any moment.)
    EXPECT_GT(differing(menu, 0, 0, panel, 0, 0, 179, 768), 179u * 768 / 3) << "the main menu";
    EXPECT_LT(differing(again, 2, 536, panel, 2, 536, 4, 120), 480u / 20) << "the panel again";

    const std::string dump = run.savedump(kSavedGame);
    for (const std::string line : {
             "version: 4051 (saved game)",
             "record 0: \"<SpyMain>\" at 8, 5 bytes of data at 22",
             "  tips: 14",
             "record 1: \"<TipEvents>\" at 27, 1 bytes of data at 43",
             "  personages-help-shown 0",
             "  items: 0",
             "    hidden-object list: 5",
             "    room task list: 10",
             "      line 7: group \"\" to-do 1: \"Ticket\" pick;",
             "      line 8: group \"\" to-do 1: \"Lamp\" click;",
             "      line 9: group \"\" to-do 1: \"Safe\" use;",
             "  investigation task list: 10",
             "    line 0: group \"\" to-do 1: \"Letter\" pick;",
             "  current: \"Alice\"",
             "  active: 1",
             "  active \"Alice\"",
             "  pool room \"Office\" levels 1",
             "    level 1: 1",
             "result: loads",
         })
        EXPECT_NE(dump.find(line + "\n"), std::string::npos) << line << "\n" << dump;
    EXPECT_TRUE(hasRecord(dump, "<tip_manager>", 130)) << dump;
    EXPECT_TRUE(hasRecord(dump, "<RorAzirInterface>", 21)) << dump;
    EXPECT_TRUE(hasRecord(dump, "Inventory : Alice", 16)) << dump;
    // The room seen once or more (how often depends on whether the continue
    // entered it again or resumed it as it was).
    EXPECT_NE(dump.find(" first-enter \"office_first\" enter \"office_enter\" task \"office_task\"\n"),
              std::string::npos)
        << dump;
    EXPECT_NE(dump.find("  hints 5 "), std::string::npos) << dump;
    EXPECT_NE(dump.find("\"<DialogMessage>\""), std::string::npos) << dump;
    EXPECT_NE(dump.find("\" icon \"Alice\""), std::string::npos) << dump;
    const size_t personage = dump.find("\"<Personage:Alice\"");
    const size_t manager = dump.find("\"<PersonagesManager>\"");
    EXPECT_NE(personage, std::string::npos) << dump;
    EXPECT_NE(manager, std::string::npos) << dump;
    // The room task list: the quest items and the five drawn lines in some
    // order, then Lamp, then Safe.
    for (const char* name : {"\"Key\" pick", "\"Letter\" pick"})
        EXPECT_NE(dump.find(name, personage), std::string::npos) << name;
    const std::vector<std::string> records = linesWith(dump, "record ", {"not judged"});
    ASSERT_FALSE(records.empty());
    EXPECT_NE(records.back().find("\"Investigation : Demo\""), std::string::npos) << dump;
}

// The Office played by clicks up to the open safe and the call it brings,
// then Hints and the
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
    run.screenshot(209, "play.png");
    run.screenshot(737, "before.png");
    run.screenshot(765, "hint.png");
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
    // The notepad's lines struck through (each as far as its words), which
    // they were not at the start.
    EXPECT_LT(nearBlack(play, 24, 330, 142, 160), 50u);
    EXPECT_GT(nearBlack(hint, 24, 330, 142, 160), 300u);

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
    // Alice's room task list: every line done but the letter's and the
    // ticket's, which the inspector has not shown yet.
    const size_t tasks = dump.find("    room task list: 10\n");
    const size_t investigation = dump.find("  investigation task list: 10\n");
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
                  "move 600 488\nclick\nwait 20\n"   // Continue
                  + kSaveAndQuit);
    run.screenshot(524, "before.png");
    run.screenshot(614, "key.png");
    run.screenshot(802, "letter.png");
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
    // (300x280 at 451, 244) above Alice's line: centred on 601 and on the
    // 156 pixels above the line; her line in cream letters below it.
    const Picture letter = demoPicture(run, "Investigations/Demo/Office/Images/letter.png", "letter_item.png");
    ASSERT_FALSE(letter.empty());
    EXPECT_LT(differing(evidence, 543, 298, letter, 0, 0, 116, 48), 116u * 48 / 20) << "the letter";
    const auto cream = [](int r, int g, int b) { return r > 190 && g > 170 && b > 120 && r > b + 30; };
    EXPECT_GT(countPixels(evidence, 501, 400, 200, 62, cream), 150u) << "Alice's line";
    EXPECT_LT(countPixels(before, 501, 400, 200, 62, cream), 150u) << "no such line before";

    const std::string dump = run.savedump(kSavedGame);
    for (const std::string line : {
             "  items: 0",
             "  item \"Letter\" in-inventory 1 visible 0 used 1 locked 0 hard-locked 0 win 0",
             "  state 9 (playing) first-flag 1 inventory-enabled 1 solve-enabled 0",
             "    line 0: group \"\" to-do 0: \"Letter\" pick picked clicked;",
             "result: loads",
         })
        EXPECT_NE(dump.find(line + "\n"), std::string::npos) << line << "\n" << dump;
    // Every line of the study done but the ticket's, which the inspector
    // has not shown yet.
    const size_t tasks = dump.find("    room task list: 10\n");
    const size_t investigation = dump.find("  investigation task list: 10\n");
    ASSERT_NE(tasks, std::string::npos) << dump;
    ASSERT_NE(investigation, std::string::npos) << dump;
    EXPECT_EQ(linesWith(dump.substr(tasks, investigation - tasks), "to-do 0:").size(), 9u) << dump;
}

// The demo's scripted events played by clicks: the shut safe says its
// first line; the lamp lit shows the muddy footprints, and from then on the
// safe's refusal speaks of them. The last hidden object is clicked and the
// key straight after it, so that the room reaches play again only when the
// key is in the strip: the list's message comes first and the key's waits
// until it is closed, while the safe sparkles from the key's arrival. The
// key opens the safe and the sparkles go; Alice's call follows. The saved
// game holds every event of the Office past, the call fired last, the
// footprints shown and the safe's new line.
TEST(PlayProgram, TheDemosScriptedEventsFireAsTheOfficeIsPlayed) {
    ProgramRun run;
    run.setScript(
        "wait 150\nkey 53\nwait 20\n"                  // the menu, the first player kept
        "move 220 310\nclick\nwait 7\nmove 400 300\nwait 5\nmove 114 730\nclick\nwait 9\nmove 461 447\nclick\nwait 14\n"  // Play, the comic skipped, the map's pin: the Office
        "move 600 690\nclick\nwait 30\n"               // the first message closed
        "move 250 600\nclick\nwait 20\n"               // the shut safe: "Locked." (frame 272)
        "move 600 400\nwait 1\nmove 600 690\nclick\n"  // closed (frame 308)
        "move 600 400\nwait 30\n"
        "move 519 475\nclick\nwait 20\n"               // the lamp lights: the footprints
        "move 600 400\nwait 1\nmove 600 690\nclick\n"  // closed (frame 367)
        "move 600 400\nwait 30\n"
        "move 250 600\nclick\nwait 20\n"               // the safe's new line (frame 390)
        "move 600 400\nwait 1\nmove 600 690\nclick\n"  // closed (frame 426)
        "move 600 400\nwait 30\n"
        "move 794 527\nclick\nwait 5\n"                // cup, pen, hat, magnifier, pipe
        "move 661 547\nclick\nwait 5\n"
        "move 649 278\nclick\nwait 5\n"
        "move 913 448\nclick\nwait 5\n"
        "move 322 320\nclick\nwait 5\n"
        "move 603 524\nclick\nwait 5\n"                // the three books,
        "move 276 554\nclick\nwait 5\n"
        "move 900 709\nclick\n"
        "move 349 724\nclick\nwait 90\n"               // the key at once: its dialog
        "move 601 447\nclick\n"                        // Continue: the key in the strip
        "move 600 400\nwait 30\n"                      // "all_found" (612), the sparkles (614, 618)
        "move 600 690\nclick\n"                        // closed: "key_found" (frame 646)
        "move 600 400\nwait 30\n"
        "move 46 692\nclick\nwait 10\n"                // the key taken from the strip
        "move 250 600\nclick\n"                        // onto the safe: it opens, the call rings
        "move 600 400\nwait 40\n"
        "move 607 561\nclick\nwait 30\n"               // its Continue: the Office again
        "move 600 400\nwait 20\n"                      // (frames 744, 752)
        + kSaveAndQuit);
    run.screenshot(272, "locked.png");
    run.screenshot(308, "unlit.png");
    run.screenshot(367, "lit.png");
    run.screenshot(390, "lit_locked.png");
    run.screenshot(426, "no_stars.png");
    run.screenshot(614, "stars.png");
    run.screenshot(612, "all_found.png");
    run.screenshot(618, "stars_later.png");
    run.screenshot(646, "key_found.png");
    run.screenshot(744, "open.png");
    run.screenshot(752, "open_later.png");
    run.setTimeout(180);
    run.run();
    ASSERT_EQ(run.exitCode(), 0) << run.output();
    const std::string log = run.log();
    for (const char* complaint : {"Event system", "not find class", "Cannot find", "has no reaction yet"})
        EXPECT_TRUE(linesWith(log, complaint).empty()) << complaint << "\n" << log;

    std::vector<Picture> shots;
    for (const char* name : {"locked.png", "unlit.png", "lit.png", "lit_locked.png", "no_stars.png", "stars.png",
                             "all_found.png", "key_found.png", "open.png", "open_later.png", "stars_later.png"}) {
        shots.push_back(run.loadScreenshot(name));
        ASSERT_FALSE(shots.back().empty()) << name;
    }
    const Picture &locked = shots[0], &unlit = shots[1], &lit = shots[2], &litLocked = shots[3], &noStars = shots[4],
                  &stars = shots[5], &allFound = shots[6], &keyFound = shots[7], &open = shots[8],
                  &openLater = shots[9], &starsLater = shots[10];
    // The footprints on the floor before the safe (room 30, 704) once the
    // lamp is lit, and nothing changed on the bookcase.
    EXPECT_GT(differing(lit, 209, 704, unlit, 209, 704, 110, 64), 110u * 64 / 10) << "the footprints";
    EXPECT_LT(differing(lit, 600, 100, unlit, 600, 100, 400, 200), 400u * 200 / 200) << "the bookcase";
    // The safe's lines: "Locked." in one line before the lamp, the line
    // about the footprints in three after it.
    EXPECT_GT(messageInk(locked, kMiddleLine, 14), 300u);
    EXPECT_LT(messageInk(locked, kTopLine, 14) + messageInk(locked, kBottomLine, 14), 100u);
    for (const uint32_t line : {kTopLine, kMiddleLine, kBottomLine})
        EXPECT_GT(messageInk(litLocked, line, 14), 200u) << "line at " << line;
    // After Continue the list's message in two lines; once it is closed
    // the key's in one, another line than the safe's "Locked.".
    EXPECT_GT(messageInk(allFound, kUpperOfTwo, 13), 300u);
    EXPECT_GT(messageInk(allFound, kLowerOfTwo, 12), 200u);
    EXPECT_LT(messageInk(allFound, kMiddleLine, 10), 150u);
    EXPECT_GT(messageInk(keyFound, kMiddleLine, 14), 300u);
    EXPECT_LT(messageInk(keyFound, kTopLine, 14) + messageInk(keyFound, kLowerOfTwo, 12), 100u);
    EXPECT_GT(differing(keyFound, 420, 680, locked, 420, 680, 440, 20), 200u) << "the key's line";
    // The sparkles over the shut safe, above the message box (its picture
    // at 219, 560), while the key is in the strip: bright points that move
    // from frame to frame. Once it is open the place stands still. How many
    // points a frame shows depends on the random draws: some in each of the
    // three frames, many in all of them together.
    const uint32_t kSafeX = 219, kSafeY = 562, kSafeW = 146, kSafeH = 66;
    size_t sparkles = 0;
    for (const Picture* shot : {&stars, &starsLater, &keyFound}) {
        const size_t points = brighter(*shot, noStars, kSafeX, kSafeY, kSafeW, kSafeH);
        EXPECT_GT(points, 5u) << "the sparkles";
        sparkles += points;
    }
    EXPECT_GT(sparkles, 100u) << "the sparkles";
    EXPECT_GT(differing(stars, kSafeX, kSafeY, starsLater, kSafeX, kSafeY, kSafeW, kSafeH), 60u) << "they move";
    EXPECT_LT(differing(open, kSafeX, kSafeY, openLater, kSafeX, kSafeY, kSafeW, kSafeH), 10u) << "no sparkles";

    // The comic's event and every event of the Office up to the call past,
    // the call last (the sparkles' end just before it); the watch's
    // identification, the workshop's opening on the map and the ends of the
    // study, of the workshop and of the case still to come, as are the close-ups'
    // sparkles going out when each is done. The events' effects kept.
    // The events are the investigation's last child record, right before
    // the investigation's own, which ends the file.
    const std::string dump = run.savedump(kSavedGame);
    const size_t events = dump.find(": \"SpyEventsManager : Demo\" at ");
    ASSERT_NE(events, std::string::npos) << dump;
    const size_t next = dump.find("\nrecord ", events);
    ASSERT_NE(next, std::string::npos) << dump;
    EXPECT_NE(dump.find(": \"Investigation : Demo\" at ", next), std::string::npos) << dump;
    EXPECT_EQ(dump.find("\nrecord ", next + 1), std::string::npos) << "the last record\n" << dump;
    std::string expected = "  events: 26\n";
    for (int i = 0; i < 26; ++i) expected += "  event " + std::to_string(i) + ": past " + (i < 9 ? "1\n" : "0\n");
    expected += "  last fired: 8";
    const size_t body = dump.find('\n', events) + 1;
    EXPECT_EQ(dump.substr(body, next - body), expected) << dump;
    const std::vector<std::string> safeLines = linesWith(dump, "  item \"Office\":\"Safe\" ");
    ASSERT_EQ(safeLines.size(), 1u) << dump;
    EXPECT_NE(safeLines[0].find(" bad-use \"safe_locked_lit\""), std::string::npos) << safeLines[0];
    for (const std::string line : {
             "  item \"Footprints\" in-inventory 0 visible 1 used 1 locked 0 hard-locked 0 win 0",
             "  item \"Safe\" in-inventory 0 visible 0 used 1 locked 0 hard-locked 0 win 1",
             "  item \"SafeOpen\" in-inventory 0 visible 1 used 1 locked 0 hard-locked 0 win 0",
         })
        EXPECT_NE(dump.find(line + "\n"), std::string::npos) << line << "\n" << dump;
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
        "move 220 310\nclick\nwait 7\nmove 400 300\nwait 5\nmove 114 730\nclick\nwait 9\nmove 461 447\nclick\nwait 14\n"  // Play, the comic skipped, the map's pin: the Office
        "move 600 690\nclick\nwait 30\n"       // the first message closed
        "move 794 527\nclick\nwait 5\n"        // the cup and the hat (one of them at least
        "move 649 278\nclick\nwait 60\n"       // is on Alice's list)
        "move 89 743\nclick\nwait 20\n"        // Menu (frame 316)
        "move 511 305\nclick\nwait 20\n"       // Resume
        "move 913 448\nclick\nwait 5\n"        // the magnifier and the pipe
        "move 322 320\nclick\nwait 60\n"
        "move 89 743\nclick\nwait 20\n"        // Menu
        "move 511 367\nclick\nwait 20\n"       // Options
        "move 530 349\npress\nmove 560 349\nmove 600 349\nmove 650 349\nrelease\nwait 10\n"  // music up
        "move 411 525\nclick\nwait 20\n"       // Apply
        "move 511 429\nclick\nwait 10\n"       // Help (frame 518)
        "press\nwait 10\nrelease\nwait 10\n"    // held: still the help; let go: the menu
        "move 511 491\nclick\nwait 20\n"       // Exit
        "move 612 466\nclick\nwait 20\n"       // No: the menu again (frame 596)
        "move 511 491\nclick\nwait 20\n"       // Exit
        "move 411 466\nclick\nwait 30\n"       // Yes: the main menu (frame 652)
        "move 220 590\nclick\nwait 600\n");
    run.screenshot(312, "room.png");
    run.screenshot(326, "menu.png");
    run.screenshot(334, "paused.png");
    run.screenshot(526, "help.png");
    run.screenshot(536, "held.png");
    run.screenshot(548, "back.png");
    run.screenshot(594, "no.png");
    run.screenshot(649, "main.png");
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

// The tutorial's tip of the evidence box: the first time the panel opens
// the box, its balloon shows at its own point (evidences_help: 169, 598,
// quarter 2) with the style of its quarter, the pointer leaving the bottom
// left corner toward the Evidences button; "dont_show" shows its check mark
// and switches the profile's tips off; close fades the balloon out. The
// saved game holds the tip's one time used up, the profiles file the switch
// off.
TEST(PlayProgram, TheEvidenceBoxsTutorialTipShowsItsBalloonAndItsSwitchIsSaved) {
    ProgramRun run;
    run.setScript(std::string("wait 150\nkey 53\nwait 20\n")  // the menu, the first player kept
                  + "move 220 310\nclick\nwait 7\nmove 400 300\nwait 5\nmove 114 730\nclick\nwait 9\n"
                    "move 461 447\nclick\nwait 14\n"  // Play, the comic skipped, the map's pin: the Office
                    "move 600 690\nclick\nwait 30\n"  // the room's message closed
                    "move 130 597\nclick\nwait 40\n"  // Evidences: the box and its tip (frame 274)
                    "move 178 543\nclick\n"            // dont_show: the check mark,
                    "move 330 650\nwait 9\n"           // the cursor away from it (frame 297)
                    "move 472 543\nclick\nwait 30\n"  // close: it fades out (frame 330)
                    "move 48 558\nclick\nwait 30\n"   // Back: the Office
                  + kFiveObjects + kSaveAndQuit);
    run.screenshot(274, "tip.png");
    run.screenshot(297, "checked.png");
    run.screenshot(330, "closed.png");
    run.setTimeout(180);
    run.run();
    ASSERT_EQ(run.exitCode(), 0) << run.output();
    const std::string log = run.log();
    EXPECT_TRUE(linesWith(log, "Cannot find").empty()) << log;
    EXPECT_TRUE(linesWith(log, "not defined").empty()) << log;

    const Picture tip = run.loadScreenshot("tip.png");
    const Picture checked = run.loadScreenshot("checked.png");
    const Picture closed = run.loadScreenshot("closed.png");
    ASSERT_FALSE(tip.empty());
    ASSERT_FALSE(checked.empty());
    ASSERT_FALSE(closed.empty());
    // Style 2 points down from its bottom left corner at the point; there is
    // no pointer above the balloon.
    EXPECT_GT(parchment(tip, 172, 576, 10, 8), 40u) << "the pointer at the bottom left";
    EXPECT_LT(parchment(tip, 150, 400, 16, 16), 10u) << "no pointer at the top left";
    EXPECT_LT(parchment(tip, 480, 400, 16, 16), 10u) << "no pointer at the top right";
    EXPECT_GT(parchment(tip, 300, 440, 150, 60), 150u * 60 / 2) << "the balloon";
    // The check box of dont_show shows the mark after the click; nothing
    // else of the balloon changed.
    EXPECT_GT(differing(tip, 166, 531, checked, 166, 531, 24, 24), 40u) << "the check mark";
    EXPECT_LT(differing(tip, 300, 440, checked, 300, 440, 150, 60), 20u) << "the balloon stays";
    // Closed and faded out: the box where the balloon was.
    EXPECT_LT(parchment(closed, 300, 440, 150, 60), 150u * 60 / 50) << "the balloon gone";

    const std::string dump = run.savedump(kSavedGame);
    // The tips in name order: evidences_help is the fifth.
    for (const std::string line : {
             "  tips: 14",
             "  tip 4: enabled 1 times-left 0 levels-left 1",
             "  state 9 (playing) first-flag 1 inventory-enabled 1 solve-enabled 0",
             "result: loads",
         })
        EXPECT_NE(dump.find(line + "\n"), std::string::npos) << line << "\n" << dump;
    EXPECT_TRUE(hasRecord(dump, "<tip_manager>", 130)) << dump;
    size_t picked = 0;
    for (const char* name : {"Cup", "Pen", "Hat", "Magnifier", "Pipe"})
        if (dump.find(std::string("  item \"") + name + "\" in-inventory 1 visible 0") != std::string::npos) ++picked;
    EXPECT_GE(picked, 1u) << dump;
    const std::string profiles = run.savedump("Brasswick Studio/KBV/KBV_profiles.dat");
    EXPECT_NE(profiles.find("  current: \"Player\" "), std::string::npos) << profiles;
    EXPECT_NE(profiles.find(" tips 0 "), std::string::npos) << profiles;
}

// Whether a saved game's record of the heroine holds the room with a room
// task list of at least one line, every line of it done (nothing left to
// find): the notepad strikes them all.
bool roomTaskStruck(const std::string& dump, const std::string& room) {
    const size_t at = dump.find("  room \"" + room + "\" visits ");
    if (at == std::string::npos) return false;
    const size_t end = std::min(dump.find("\n  room ", at + 1), dump.find("\n  investigation task list", at + 1));
    size_t lines = 0;
    for (size_t line = dump.find("    room task list: ", at); line < end;) {
        line = dump.find("\n      line ", line + 1);
        if (line >= end) break;
        ++lines;
        if (dump.compare(dump.find(" to-do ", line), 9, " to-do 0:") != 0) return false;
    }
    return lines > 0;
}

// The demo played by clicks from the main menu to the credits: the loading
// screen with the case's number, the opening comic (skipped), the town
// map, the Office's run, Alice's call when the safe opens, the letter, the
// desk's close-up framed over the darkened Office, the watch and the
// inspector's identification, which lays the rail ticket on the desk; the
// ticket's card; the study done and the map again, now with the workshop's
// pin, whose name shows when the mouse rests on it; the workshop's hidden
// objects, the lens and the brush; the clock face's close-up scrubbed and
// its mark uncovered, and the wall clock back in the workshop clean and
// still; the big lens over the plans, used; the workshop's five puzzles
// (the bracket clock's drawer, the tile box by the panel's Solve, the fax's
// wire, the word machine's ticket, the terminal's numbers): the case won,
// the "Case Closed" card, and play moves on to case 2: the town map with
// Tovah's photo and the warehouse's pin alone, saved at once. The run quits
// there; the next starts play case 2 through by clicks, each continuing
// the game the last saved (Case2Scripts.h): the warehouse and every
// close-up of it, the laboratory, the garden, the laboratory again and the
// newsroom, each place opening on the map as the last is done, every
// close-up solved; the last finding, which Back at once from the last
// close-up leaves in the box over the newsroom until it is read; the game's
// end card, the credits and, after a click, the main menu. The saved game
// says the game is finished; the start after that begins case 1 again with
// its comic.
TEST(PlayProgram, TheDemoIsPlayedFromTheMenuToTheCredits) {
    ProgramRun run;
    // The comic is pictured once it is shown: this run waits 15 frames
    // longer after Play than the others.
    std::string officeScript = kOfficeByClicks;
    officeScript.replace(officeScript.find("click\nwait 7\n"), 13, "click\nwait 22\n");
    const std::string caseOneScript = officeScript + kStudyToTheWorkshop +
                  "move 265 512\nclick\nwait 5\n"   // oil can, spectacles, hourglass, scissors, candle
                  "move 649 318\nclick\nwait 5\n"
                  "move 460 314\nclick\nwait 5\n"
                  "move 719 653\nclick\nwait 5\n"
                  "move 971 465\nclick\nwait 5\n"
                  "move 831 608\nclick\nwait 52\n"  // the pliers: the list holds five of the six
                  "move 917 466\nclick\nwait 90\n"  // the lens: its dialog
                  "move 601 447\nclick\nwait 30\n"  // Continue
                  "move 359 620\nclick\nwait 90\n"  // the brush: its dialog
                  "move 601 447\nclick\nwait 30\n"  // Continue
                  "move 846 173\nclick\nwait 40\n"  // the wall clock: its close-up
                  "move 600 690\nclick\nwait 30\n"  // its message closed
                  "move 97 690\nclick\nwait 10\n"   // the brush taken from the strip (frame 1953)
                  "move 671 314\npress\nwait 15\n"  // held over the top grime (frame 1970)
                  "wait 15\nmove 601 462\nwait 10\nrelease\nwait 40\n"  // then over the sand: the mark
                  "move 600 690\nclick\nwait 30\n"  // its message closed
                  "move 48 558\nclick\nwait 40\n"   // Back: the workshop
                  "move 600 690\nclick\nwait 30\n"  // its message closed
                  "move 574 568\nclick\nwait 40\n"  // the plans: their close-up
                  "move 600 690\nclick\nwait 30\n"  // its message closed
                  "move 53 698\nclick\nwait 10\n"   // the lens taken from the strip (frame 2235)
                  "move 551 379\nwait 10\n"          // the big lens over the plans (frame 2250)
                  "click\nwait 60\n"                 // used: the writing, and Alice's line (frame 2311)
                  "move 600 690\nclick\nwait 30\n"  // her line closed: the case waits on the puzzles
                  "move 48 558\nclick\nwait 40\n"   // Back: the workshop
                  "move 600 690\nclick\nwait 30\n"; // its message closed
    // The workshop's five puzzles, each as its own run plays it, and back
    // to the workshop after each; the terminal's last line closed wins the
    // case: the win picture grows in over the map; then case 2 on the map,
    // and the window closed.
    const std::string backToTheWorkshop = "move 48 558\nclick\nwait 40\nmove 600 690\nclick\nwait 30\n";
    const std::string terminalLeft = caseOneScript + kClockCasePlayed + "move 600 690\nclick\nwait 30\n" +
                                     kTileBoxEntered + kTileBoxSolved + backToTheWorkshop + kFaxPlayed +
                                     backToTheWorkshop + kWordMachinePlayed + backToTheWorkshop;
    const std::string lastLine = terminalLeft + kTerminalToProfile + kTerminalProfileToEntry + kTerminalEntryToThird;
    const unsigned lastLineShown = scriptFrames(lastLine);
    run.setScript(lastLine + "move 600 690\nclick\nwait 90\n"  // the terminal's last line closed: the case won
                  "wait 70\n");                                  // case 2 on the map
    run.screenshot(176, "loading.png");
    run.screenshot(201, "comic.png");
    run.screenshot(232, "office.png");
    run.screenshot(722, "call.png");
    run.screenshot(858, "evidence.png");
    run.screenshot(922, "desk.png");
    run.screenshot(1047, "ident.png");
    run.screenshot(1322, "card.png");
    run.screenshot(1429, "map.png");
    run.screenshot(1454, "pin.png");
    run.screenshot(1529, "workshop.png");
    run.screenshot(1961, "clock.png");
    run.screenshot(1978, "scrub.png");
    run.screenshot(2150, "cleaned.png");
    run.screenshot(2243, "plans.png");
    run.screenshot(2258, "lens.png");
    run.screenshot(2305, "writing.png");
    // back in the workshop with the terminal the last puzzle left
    run.screenshot(scriptFrames(terminalLeft) - 2, "terminal_left.png");
    // the win picture about its largest, as the win after a closed line
    // shows it 101 frames on
    for (unsigned k = 0; k < 5; ++k) run.screenshot(lastLineShown + 93 + 4 * k, "end" + std::to_string(k) + ".png");
    const std::string movedShot = run.screenshot(lastLineShown + 155, "case2_map.png");
    run.setTimeout(480);
    run.start();
    ASSERT_TRUE(run.waitForFile(movedShot)) << run.output();
    // Saved at the move, before anything of case 2 is done.
    const std::string moved = run.savedump(kSavedGame);
    run.wait();
    ASSERT_EQ(run.exitCode(), 0) << run.output();
    const std::string log = run.log();
    for (const char* complaint : {"Cannot find", "Event system", "is not loaded; nothing plays", "Error loading music",
                                  "Not find investigation card", "Not find thumbnail"})
        EXPECT_TRUE(linesWith(log, complaint).empty()) << complaint << "\n" << log;
    // Case 1 is won with every puzzle of the workshop played: at its close
    // the waiting wire, the word machine's prize and the bracket clock's
    // note and key lie in the box, which has no bed left empty.
    EXPECT_TRUE(linesWith(log, "remain not opened").empty()) << log;
    // None of the lines about data an author got wrong: the demo's data is
    // as its author meant it.
    for (const char* slip : {"wait after each other in a cycle", "have one name", "which names no event",
                             "but no RoomTask", "names no scene object", "wait on each other to be unlocked",
                             "is not a number", "does not fit an int", "does not fit 0..", "is listed twice",
                             "beyond 0..65535"})
        EXPECT_TRUE(linesWith(log, slip).empty()) << slip << "\n" << log;
    EXPECT_EQ(linesWith(log, "Load investigation: Demo", {"Demo2"}).size(), 1u) << log;
    EXPECT_EQ(linesWith(log, "Load investigation: Demo2").size(), 1u) << log;

    std::vector<Picture> shots;
    for (const char* name : {"loading.png", "comic.png", "office.png", "call.png", "evidence.png", "desk.png",
                             "card.png", "end0.png", "case2_map.png", "ident.png", "map.png", "pin.png",
                             "workshop.png", "clock.png", "scrub.png", "plans.png", "lens.png", "cleaned.png",
                             "terminal_left.png"}) {
        shots.push_back(run.loadScreenshot(name));
        ASSERT_FALSE(shots.back().empty()) << name;
    }
    // Of the shots of the win picture, the one nearest its largest size.
    const Picture caseClosed = scaledCard(run, "Investigation_complete.png");
    ASSERT_FALSE(caseClosed.empty());
    size_t nearestClosed = differing(shots[7], 26, 114, caseClosed, 0, 0, 972, 540);
    for (unsigned k = 1; k < 5; ++k) {
        Picture shot = run.loadScreenshot("end" + std::to_string(k) + ".png");
        ASSERT_FALSE(shot.empty()) << k;
        const size_t off = differing(shot, 26, 114, caseClosed, 0, 0, 972, 540);
        if (off < nearestClosed) {
            nearestClosed = off;
            shots[7] = std::move(shot);
        }
    }
    const Picture &loading = shots[0], &comic = shots[1], &office = shots[2], &call = shots[3],
                  &evidence = shots[4], &desk = shots[5], &card = shots[6], &closed = shots[7],
                  &map2 = shots[8], &ident = shots[9], &map = shots[10], &pin = shots[11], &workshop = shots[12],
                  &clock = shots[13], &scrub = shots[14], &plans = shots[15], &lens = shots[16],
                  &cleaned = shots[17], &terminalLeftShot = shots[18];
    // The loading screen, with the case's number written narrow in the
    // middle of its round frame: a 1.
    EXPECT_GT(differing(loading, 0, 0, office, 0, 0, 179, 768), 179u * 768 / 2) << "the loading screen";
    const size_t middle = gold(loading, 580, 45, 24, 45), sides = gold(loading, 556, 45, 22, 45) +
                                                                       gold(loading, 606, 45, 22, 45);
    EXPECT_GT(middle, 150u) << "the case number";
    EXPECT_LT(sides, middle / 4) << "a narrow digit";
    // The comic's first page over the whole screen but for its buttons.
    const Picture page = demoPicture(run, "Investigations/Demo/Comics/intro_p1.jpg", "intro_p1.png");
    ASSERT_FALSE(page.empty());
    EXPECT_LT(differing(comic, 0, 0, page, 0, 0, 1024, 680), 1024u * 680 / 50) << "the comic";
    // The call: both on the phone, Alice left, the inspector right.
    const Picture alice = demoPicture(run, "Images/Alice_phone.png", "alice.png");
    const Picture inspector = demoPicture(run, "Images/Inspector_phone.png", "inspector.png");
    ASSERT_FALSE(alice.empty());
    ASSERT_FALSE(inspector.empty());
    EXPECT_LT(differing(call, 200, 250, alice, 0, 0, 210, 270), 210u * 270 / 20) << "Alice on the phone";
    EXPECT_LT(differing(call, 804, 250, inspector, 0, 0, 210, 270), 210u * 270 / 20) << "the inspector";
    // The letter in the evidence dialog.
    const Picture letter = demoPicture(run, "Investigations/Demo/Office/Images/letter.png", "letter.png");
    ASSERT_FALSE(letter.empty());
    EXPECT_LT(differing(evidence, 543, 298, letter, 0, 0, 116, 48), 116u * 48 / 20) << "the letter";
    // The desk's close-up in its brass frame over the Office, darkened
    // outside it; the watch in the drawer.
    EXPECT_LT(brightness(meanOf(desk, 880, 60, 120, 100)) * 2, brightness(meanOf(office, 880, 60, 120, 100)))
        << "the darkened Office";
    EXPECT_GT(brass(desk, 336, 184, 530, 5) + brass(desk, 336, 579, 530, 5), 530u) << "the frame";
    const Picture watch = demoPicture(run, "Investigations/Demo/zoom_Desk/Images/watch.png", "watch.png");
    ASSERT_FALSE(watch.empty());
    EXPECT_LT(differing(desk, 579 + 20, 401 + 40, watch, 20, 40, 24, 24), 24u * 24 / 20) << "the watch";
    // The identification: the inspector's portrait and the watch's face
    // large in the dialog's tray.
    EXPECT_GT(gold(ident, 546, 403, 124, 124), 124u * 124 / 3) << "the watch's face";
    EXPECT_GT(gold(ident, 546, 403, 124, 124), gold(desk, 546, 403, 124, 124) + 124u * 124 / 8) << "the face";
    EXPECT_GT(differing(ident, 546, 403, desk, 546, 403, 124, 124), 124u * 124 / 2) << "over the close-up";
    // The ticket's card large over the darkened Office.
    EXPECT_GT(differing(card, 330, 150, office, 330, 150, 360, 200), 360u * 200 / 2) << "the card";
    // The map: the panel beside it, the room's place covered by the town;
    // resting on the workshop's pin shows its name in the hover balloon
    // near the mouse, and nothing else changes.
    EXPECT_GT(differing(map, office, 179, 0, 845, 768), 845u * 768 / 2) << "the map";
    EXPECT_GT(differing(pin, map, 522, 190, 400, 100), 400u) << "the pin's name";
    EXPECT_LT(differing(pin, map, 179, 400, 845, 300), 845u * 300 / 100) << "the rest of the map";
    // On the map (no room's list under it) Alice's notepad lists, under the
    // study's three pieces, the workshop's: the page is written on below
    // them.
    const Picture aliceNotepad = demoPicture(run, "Images/GamePanel/Alice_notepad.png", "alice_notepad.png");
    ASSERT_FALSE(aliceNotepad.empty());
    EXPECT_GT(differing(map, 24, 203 + 115, aliceNotepad, 20, 115, 140, 90), 140u * 90 / 50) << "the workshop's pieces";
    // With the terminal the last puzzle left, the case's list above the
    // workshop's starts at the terminal's numbers, still to find: of its
    // three lines one at most is struck.
    EXPECT_LT(nearBlack(terminalLeftShot, 24, 203 + 54, 142, 56), 200u) << "the numbers struck";
    EXPECT_GT(differing(terminalLeftShot, 24, 203 + 54, aliceNotepad, 20, 54, 142, 56), 142u * 56 / 50)
        << "the case's list";
    // The workshop, another room than the map and the Office.
    EXPECT_GT(differing(workshop, map, 179, 0, 845, 600), 845u * 600 / 2) << "the workshop";
    EXPECT_GT(differing(workshop, office, 179, 0, 845, 600), 845u * 600 / 2) << "not the Office";
    // Half a second of the brush over the clock face's top grime thins the
    // whole layer, away from the brush too; the workshop round it stays as
    // it was.
    const int grimeBefore = static_cast<int>(brightness(meanOf(clock, 500, 230, 100, 50)));
    const int grimeHalf = static_cast<int>(brightness(meanOf(scrub, 500, 230, 100, 50)));
    EXPECT_GT(grimeHalf - grimeBefore, 30) << "the grime thinner";
    EXPECT_LT(differing(scrub, clock, 179, 0, 845, 150), 845u * 150 / 50) << "the workshop behind";
    // Back in the workshop the wall clock hangs with its face clean, and
    // no sparkles play over it.
    const Picture cleanClock =
        demoPicture(run, "Investigations/Demo/Workshop/Images/wall_clock_clean.png", "wall_clock_clean.png");
    ASSERT_FALSE(cleanClock.empty());
    EXPECT_LT(differing(cleaned, 179 + 592 + 45, 58 + 45, cleanClock, 45, 45, 60, 55), 60u * 55 / 20)
        << "the clock's clean face";
    // The big lens at the mouse over the plans, in place of the system
    // cursor and the small inventory picture.
    EXPECT_GT(differing(lens, plans, 471, 299, 160, 160), 160u * 160 / 4) << "the big lens";
    // The win picture of a solved case, grown to its largest (1.8 times)
    // in the middle of a black screen.
    EXPECT_LT(differing(closed, 26, 114, caseClosed, 0, 0, 972, 540), 972u * 540 / 10) << "Case Closed";
    EXPECT_LT(brightness(meanOf(closed, 0, 0, 1024, 100)), 30u) << "black around it";
    // Case 2 on the town map: Tovah's photo on the panel, and of the map's
    // pins the warehouse's alone: the others open as the story leads there.
    const Picture tovah = demoPicture(run, "Images/GamePanel/Tovah_photo.png", "tovah.png");
    ASSERT_FALSE(tovah.empty());
    EXPECT_LT(differing(map2, 14, 14, tovah, 0, 0, 150, 150), 150u * 150 / 20) << "Tovah's photo";
    // Her notepad lists the case's pieces from its start, down the page
    // that no room's list takes on the map.
    const Picture tovahNotepad = demoPicture(run, "Images/GamePanel/Tovah_notepad.png", "tovah_notepad.png");
    ASSERT_FALSE(tovahNotepad.empty());
    EXPECT_GT(differing(map2, 24, 203 + 175, tovahNotepad, 20, 175, 140, 100), 140u * 100 / 50)
        << "the case's pieces";
    const Picture townMap = demoPicture(run, "Investigations/_GlobalMap/Images/background.jpg", "town.png");
    ASSERT_FALSE(townMap.empty());
    for (const auto& [x, y, shown] : std::initializer_list<std::tuple<uint32_t, uint32_t, bool>>{
             {684, 504, true},    // the warehouse
             {692, 176, false},   // the garden
             {364, 578, false},   // the crime laboratory
             {454, 122, false},   // the Chronicle's office
             {262, 430, false},   // the clockmaker's shop
             {522, 258, false}})  // his workshop
        if (shown)
            EXPECT_GT(differing(map2, 179 + x, y, townMap, x, y, 40, 64), 200u) << "a pin at " << x << "," << y;
        else
            EXPECT_LT(differing(map2, 179 + x, y, townMap, x, y, 40, 64), 40u) << "no pin at " << x << "," << y;

    // Saved as play moved on: case 2 is the game's investigation.
    for (const std::string line : {"record 0: \"<SpyMain>\" at 8, 6 bytes of data at 22", "  investigation: \"Demo2\"",
                                   "result: loads"})
        EXPECT_NE(moved.find(line + "\n"), std::string::npos) << line << "\n" << moved;
    EXPECT_NE(moved.find("\"Investigation : Demo2\""), std::string::npos) << moved;

    // The next starts play case 2 through: each continues the game the one
    // before saved. The first: case 2's loading screen, the map as the move
    // left it; resting on the warehouse's pin, then its click; the whole
    // warehouse, its place done and the map again with the laboratory's pin;
    // the laboratory's terminals and its sample jars.
    ProgramRun second;
    second.copyDataFrom(run);
    case2_script::Script s;
    s.text = "wait 150\nkey 53\nwait 20\nmove 220 310\nclick\nmove 600 400\nwait 30\n";  // Play: case 2's map
    const unsigned mapShown = s.frame();
    s.text += case2_script::at(case2_script::kWarehousePin.x, case2_script::kWarehousePin.y);
    s.wait(25);
    const unsigned pinRested = s.frame() - 2;
    s.text += "click\n";
    s.wait(40);
    s.closeMessage();
    const unsigned inWarehouse = s.frame() - 6;
    case2_script::warehouse(s);
    const unsigned warehouseDone = s.frame();
    s.pin(case2_script::kLabPin);
    case2_script::labTerminalsAndJars(s);
    // The box, its tutorial balloon closed (case 1's run never opened it):
    // the manifest kept there shows again in the evidence dialog with her
    // line; Continue, and Back to the laboratory.
    s.click(130, 597);  // Evidences
    s.wait(40);
    s.click(472, 543);  // the balloon's close
    s.wait(30);
    s.click(358, 161);  // the manifest's bed
    s.wait(40);
    const unsigned exhibitShown = s.frame() - 2;
    s.click(601, 525);  // Continue, where the manifest's height puts it
    s.wait(20);
    s.click(48, 558);  // Back
    s.wait(40);
    s.text += kSaveAndQuit;
    ASSERT_TRUE(s.lost.empty()) << s.lost;
    second.setScript(s.text);
    second.screenshot(176, "loading.png");
    second.screenshot(mapShown, "map.png");
    second.screenshot(pinRested, "pin.png");
    second.screenshot(inWarehouse, "warehouse.png");
    second.screenshot(warehouseDone - 2, "lab_pin.png");
    second.screenshot(exhibitShown, "exhibit.png");
    second.setTimeout(600);
    second.run();
    ASSERT_EQ(second.exitCode(), 0) << second.output();
    const std::string secondLog = second.log();
    for (const char* complaint : {"Cannot find", "Event system", "is not loaded; nothing plays", "Error loading music",
                                  "remain not opened", "not exist"})
        EXPECT_TRUE(linesWith(secondLog, complaint).empty()) << complaint << "\n" << secondLog;
    EXPECT_EQ(linesWith(secondLog, "Load investigation: Demo2").size(), 1u) << secondLog;
    EXPECT_TRUE(linesWith(secondLog, "Load investigation: Demo", {"Demo2"}).empty()) << secondLog;

    std::vector<Picture> secondShots;
    for (const char* name : {"loading.png", "map.png", "pin.png", "warehouse.png", "lab_pin.png", "exhibit.png"}) {
        secondShots.push_back(second.loadScreenshot(name));
        ASSERT_FALSE(secondShots.back().empty()) << name;
    }
    const Picture &loading2 = secondShots[0], &mapAgain = secondShots[1], &pin2 = secondShots[2],
                  &warehouse = secondShots[3], &labPin = secondShots[4], &exhibit = secondShots[5];
    // Another case number in the loading screen's ring than case 1's; the
    // rest of the screen the same loading screen.
    EXPECT_GT(differing(loading2, loading, 565, 40, 60, 60), 60u * 60 / 10) << "case 2";
    EXPECT_LT(differing(loading2, loading, 0, 200, 1024, 568), 1024u * 568 / 5) << "the loading screen";
    // The map as the move left it, Tovah on the panel; the pin's name.
    EXPECT_LT(differing(mapAgain, map2, 0, 0, 1024, 768), 1024u * 768 / 100) << "case 2's start again";
    EXPECT_GT(differing(pin2, mapAgain, 683, 440, 340, 80), 400u) << "the warehouse's name";
    // The warehouse in play, its picture where no thing of it lies.
    const Picture warehouseRoom = demoPicture(run, "Investigations/Demo2/Warehouse/Images/background.jpg", "wh.png");
    ASSERT_FALSE(warehouseRoom.empty());
    EXPECT_LT(differing(warehouse, 179, 0, warehouseRoom, 0, 0, 845, 400), 845u * 400 / 30) << "the warehouse";
    EXPECT_GT(differing(warehouse, mapAgain, 179, 0, 845, 600), 845u * 600 / 2) << "not the map";
    // The warehouse done: the map, where the laboratory's pin has come and
    // the garden's and the newsroom's are still to come.
    for (const auto& [x, y, shown] : std::initializer_list<std::tuple<uint32_t, uint32_t, bool>>{
             {364, 578, true},    // the crime laboratory
             {692, 176, false},   // the garden
             {454, 122, false}})  // the Chronicle's office
        if (shown)
            EXPECT_GT(differing(labPin, 179 + x, y, townMap, x, y, 40, 64), 200u) << "a pin at " << x << "," << y;
        else
            EXPECT_LT(differing(labPin, 179 + x, y, townMap, x, y, 40, 64), 40u) << "no pin at " << x << "," << y;
    // The manifest opened again from the box: its piece in the middle of
    // the evidence dialog (270 wide, so at x 492), as high above Continue as
    // her line's height puts it; its opaque pixels as the picture has them.
    const Picture manifest =
        demoPicture(run, "Investigations/Demo2/Evidence_box/Images/ev_lastwin_item.png", "ev_manifest.png");
    ASSERT_FALSE(manifest.empty());
    size_t opaque = 0, nearestPiece = SIZE_MAX;
    for (uint32_t y = 0; y < manifest.height; ++y)
        for (uint32_t x = 0; x < manifest.width; ++x) opaque += manifest.at(x, y) >> 24 == 0xFF;
    for (uint32_t top = 120; top <= 240; ++top) {
        size_t off = 0;
        for (uint32_t y = 0; y < manifest.height; ++y)
            for (uint32_t x = 0; x < manifest.width; ++x)
                if (manifest.at(x, y) >> 24 == 0xFF && pixelsDiffer(exhibit.at(492 + x, top + y), manifest.at(x, y), 24))
                    ++off;
        nearestPiece = std::min(nearestPiece, off);
    }
    EXPECT_GT(opaque, 5000u);
    EXPECT_LT(nearestPiece, opaque / 10) << "the manifest";
    // Her line about it under the piece: light letters on the dark panel.
    size_t letters = 0;
    for (uint32_t y = 340; y < 490; ++y)
        for (uint32_t x = 495; x < 705; ++x) {
            const uint32_t p = exhibit.at(x, y);
            letters += ((p >> 16) & 0xFF) > 180 && ((p >> 8) & 0xFF) > 160 && (p & 0xFF) > 120;
        }
    EXPECT_GT(letters, 1000u) << "her line";
    // Saved in the laboratory: the warehouse's evidence in the box, and in
    // the notepad's list every piece of the warehouse found (the ducts'
    // snapshots too, which nothing picks) and the terminals' two, the
    // garden's still to come, the case still open.
    const std::string atTheLab = second.savedump(kSavedGame);
    EXPECT_NE(atTheLab.find("  investigation: \"Demo2\"\n"), std::string::npos) << atTheLab;
    EXPECT_NE(atTheLab.find("result: loads\n"), std::string::npos) << atTheLab;
    const size_t list = atTheLab.find("  investigation task list: 21\n");
    ASSERT_NE(list, std::string::npos) << atTheLab;
    for (const std::string line : {"    line 0: group \"\" to-do 0: \"FOTO_DRAGO\" pick",
                                   "    line 1: group \"\" to-do 0: \"FOTO_EXIT\" pick",
                                   "    line 2: group \"\" to-do 0: \"LASTWIN_ITEM\" pick",
                                   "    line 3: group \"\" to-do 0: \"BILL\" pick",
                                   "    line 4: group \"\" to-do 0: \"PELLY_KEYS\" pick",
                                   "    line 7: group \"\" to-do 0: \"ID_REPORT\" pick",
                                   "    line 8: group \"\" to-do 0: \"VICTIM_FILE\" pick",
                                   "    line 9: group \"\" to-do 1: \"WO_ORO_SUSPECT\" pick"})
        EXPECT_NE(atTheLab.find(line, list), std::string::npos) << line << "\n" << atTheLab;
    for (const char* piece : {"LASTWIN_ITEM", "BILL", "ID_REPORT", "VICTIM_FILE"})
        EXPECT_TRUE(hasLine(recordLines(atTheLab, "\"SpyItemManager : Evidence_box\""),
                            std::string("  item \"") + piece + "\" in-inventory 0 visible 1"))
            << piece << "\n" << atTheLab;
    // The ducts' heading: both snapshots' lines struck once read.
    EXPECT_TRUE(roomTaskStruck(atTheLab, "zoom_VentMaze")) << atTheLab;

    // Each next start continues where the last saved: the laboratory's
    // shelf and bench (as the bench drew them), its hidden objects, and the
    // garden's pin; the garden's hidden objects and the bronze box's pieces
    // seated. Then (as they were seated) the box opened, the figurines, the
    // crab, the rose and the maze's chase; then Oro taken, the garden done,
    // the laboratory's evidence tray, the newsroom's first things; then the
    // card, the reels, the register, the light box and the almanac: the
    // last finding, the game's end card, the credits and the main menu.
    const char* const kContinueGame = "wait 150\nkey 53\nwait 20\nmove 220 310\nclick\nmove 600 400\nwait 124\n";
    const auto continued = [&](const ProgramRun& before, ProgramRun& after,
                          const std::function<void(case2_script::Script&, const std::string&)>& play) {
        after.copyDataFrom(before);
        const std::string saved = before.savedump(kSavedGame);
        case2_script::Script t;
        t.strip = case2_script::readStrip(saved);
        t.text = kContinueGame;
        play(t, saved);
        return t;
    };
    ProgramRun third;
    case2_script::Script t3 = continued(second, third, [](case2_script::Script& t, const std::string& saved) {
        t.closeMessage();
        case2_script::labBenchAndObjects(t, case2_script::readBenchDraw(saved));
        t.travel(case2_script::kGardenPin);
        case2_script::gardenPiecesSeated(t);
    });
    ASSERT_TRUE(t3.lost.empty()) << t3.lost;
    third.setScript(t3.text + kSaveAndQuit);
    third.setTimeout(600);
    third.run();
    ASSERT_EQ(third.exitCode(), 0) << third.output();

    ProgramRun fourth;
    case2_script::Script t4 = continued(third, fourth, [](case2_script::Script& t, const std::string& saved) {
        t.closeMessage();
        case2_script::gardenPuzzles(t, case2_script::readBoxAngles(saved));
    });
    ASSERT_TRUE(t4.lost.empty()) << t4.lost;
    fourth.setScript(t4.text + kSaveAndQuit);
    fourth.setTimeout(600);
    fourth.run();
    ASSERT_EQ(fourth.exitCode(), 0) << fourth.output();

    ProgramRun fifth;
    case2_script::Script t5 = continued(fourth, fifth, [](case2_script::Script& t, const std::string&) {
        case2_script::gardenMazeTaken(t);
        case2_script::labTray(t);
        case2_script::newsroomFirst(t);
    });
    ASSERT_TRUE(t5.lost.empty()) << t5.lost;
    fifth.setScript(t5.text + kSaveAndQuit);
    fifth.setTimeout(600);
    fifth.run();
    ASSERT_EQ(fifth.exitCode(), 0) << fifth.output();

    ProgramRun sixth;
    case2_script::Script t6 = continued(fifth, sixth, [](case2_script::Script& t, const std::string& saved) {
        t.closeMessage();
        case2_script::newsroomCard(t, saved);
    });
    ASSERT_TRUE(t6.lost.empty()) << t6.lost;
    sixth.setScript(t6.text + kSaveAndQuit);
    sixth.setTimeout(600);
    sixth.run();
    ASSERT_EQ(sixth.exitCode(), 0) << sixth.output();

    ProgramRun seventh;
    unsigned findingUp = 0, lastFinding = 0, leftUnread = 0, read = 0;
    case2_script::Script t7 = continued(sixth, seventh, [&](case2_script::Script& t, const std::string& saved) {
        t.closeMessage();
        case2_script::newsroomLast(t, saved);
        t.wait(20);  // the last finding up over the almanac
        findingUp = t.frame() - 1;
        t.click(48, 558);  // Back at once, the finding unread: the newsroom
        t.wait(40);
        lastFinding = t.frame() - 5;
        t.text += "move 600 400\n";
        t.wait(1200);  // forty seconds more, the player away
        leftUnread = t.frame() - 5;
        t.closeMessage();  // the last finding read
        read = t.frame();
        t.wait(90);        // the case won: the win picture
        t.wait(150);       // the credits
        t.text += "move 500 400\nclick\n";
        t.wait(60);  // a click: the main menu
    });
    ASSERT_TRUE(t7.lost.empty()) << t7.lost;
    const unsigned creditsFrame = read + 228, menuFrame = t7.frame() - 5;
    seventh.setScript(t7.text + kQuit);
    seventh.screenshot(findingUp, "finding.png");
    seventh.screenshot(lastFinding, "last.png");
    seventh.screenshot(leftUnread, "unread.png");
    // the win picture grows in over the map once the line is closed
    for (unsigned k = 1; k <= 6; ++k) seventh.screenshot(read + 20 * k, "end" + std::to_string(k) + ".png");
    seventh.screenshot(creditsFrame, "credits.png");
    seventh.screenshot(menuFrame, "menu.png");
    seventh.setTimeout(600);
    seventh.run();
    ASSERT_EQ(seventh.exitCode(), 0) << seventh.output();
    for (const ProgramRun* each : {&third, &fourth, &fifth, &sixth, &seventh}) {
        const std::string eachLog = each->log();
        for (const char* complaint : {"Cannot find", "Event system", "not exist", "remain not opened"})
            EXPECT_TRUE(linesWith(eachLog, complaint).empty()) << complaint << "\n" << eachLog;
    }

    std::vector<Picture> lastShots;
    for (const char* name : {"finding.png", "last.png", "unread.png", "credits.png", "menu.png"}) {
        lastShots.push_back(seventh.loadScreenshot(name));
        ASSERT_FALSE(lastShots.back().empty()) << name;
    }
    const Picture &finding = lastShots[0], &last = lastShots[1], &unread = lastShots[2], &credits = lastShots[3],
                  &menu = lastShots[4];
    // The last finding in the message box over the almanac; Back at once
    // leaves it there over the newsroom, where the line of a return would
    // otherwise have taken its place (and its closing won the case unread).
    EXPECT_GT(messageInk(finding, kTopLine, 40) + messageInk(finding, kBottomLine - 20, 30), 300u)
        << "the last finding";
    EXPECT_GT(differing(last, finding, 179, 0, 845, 600), 845u * 600 / 4) << "the newsroom";
    EXPECT_LT(differing(last, finding, kMessageTextX, kMessageTextY, kMessageTextW, kMessageTextH),
              kMessageTextW * kMessageTextH / 50)
        << "the last finding still";
    // Forty seconds on, past the time that closes other lines, the finding
    // is still there and the case not won: only the player closes it.
    EXPECT_LT(differing(unread, finding, kMessageTextX, kMessageTextY, kMessageTextW, kMessageTextH),
              kMessageTextW * kMessageTextH / 50)
        << "the last finding, forty seconds on";
    // The win picture of the game's end, grown to its largest, on black.
    const Picture theEnd = scaledCard(run, "The_end.png");
    ASSERT_FALSE(theEnd.empty());
    EXPECT_GT(differing(unread, 26, 114, theEnd, 0, 0, 972, 540), 972u * 540 / 10) << "no end card while unread";
    EXPECT_LT(differing(unread, last, 179, 0, 845, 600), 845u * 600 / 10) << "the newsroom, forty seconds on";
    size_t nearest = 972u * 540;
    Picture end;
    for (unsigned k = 1; k <= 6; ++k) {
        Picture shot = seventh.loadScreenshot("end" + std::to_string(k) + ".png");
        ASSERT_FALSE(shot.empty()) << k;
        const size_t off = differing(shot, 26, 114, theEnd, 0, 0, 972, 540);
        if (off < nearest) {
            nearest = off;
            end = std::move(shot);
        }
    }
    EXPECT_LT(nearest, 972u * 540 / 10) << "the win picture";
    ASSERT_FALSE(end.empty());
    EXPECT_LT(brightness(meanOf(end, 0, 0, 1024, 100)), 30u) << "black around it";
    EXPECT_GT(differing(end, closed, 26, 114, 972, 540), 972u * 540 / 10) << "not Case Closed";
    // The credits over the darkened menu, its buttons hidden; then the menu.
    EXPECT_LT(brightness(meanOf(credits, 640, 10, 360, 40)) * 3, brightness(meanOf(menu, 640, 10, 360, 40)) * 2)
        << "the darkened menu";
    EXPECT_GT(differing(credits, 20, 340, menu, 20, 340, 260, 200), 260u * 200 / 5) << "no buttons";

    // The game saved as finished, case 2 closed by its events, every piece
    // of its evidence in the box.
    const std::string dump = seventh.savedump(kSavedGame);
    for (const std::string line : {
             "  investigation: \"EndGame\" (the game is finished)",
             "result: loads",
         })
        EXPECT_NE(dump.find(line + "\n"), std::string::npos) << line << "\n" << dump;
    const std::string beforeEnd = fifth.savedump(kSavedGame);
    for (const char* piece : {"WO_ORO_SUSPECT", "LAB_NOTE", "PAKET"})
        EXPECT_TRUE(hasLine(recordLines(beforeEnd, "\"SpyItemManager : Evidence_box\""),
                            std::string("  item \"") + piece + "\" in-inventory 0 visible 1"))
            << piece << "\n" << beforeEnd;
    // Close-ups that end with nothing to pick: their lines struck as they
    // end (the rose's in the garden, the card's on the blotter).
    EXPECT_TRUE(roomTaskStruck(beforeEnd, "zoom_RoseGarden")) << beforeEnd;
    const std::string cardPieced = sixth.savedump(kSavedGame);
    EXPECT_TRUE(roomTaskStruck(cardPieced, "zoom_Invitation")) << cardPieced;

    // The next start: Play begins the case again, with its comic.
    ProgramRun next;
    next.copyDataFrom(seventh);
    next.setScript("wait 150\nmove 220 310\nclick\nwait 42\nmove 400 300\nwait 5\n");
    next.screenshot(194, "comic.png");
    next.setTimeout(120);
    next.run();
    ASSERT_EQ(next.exitCode(), 0) << next.output();
    const std::string nextLog = next.log();
    for (const char* complaint : {"Cannot find", "Event system"})
        EXPECT_TRUE(linesWith(nextLog, complaint).empty()) << complaint << "\n" << nextLog;
    const Picture again = next.loadScreenshot("comic.png");
    ASSERT_FALSE(again.empty());
    EXPECT_LT(differing(again, 0, 0, page, 0, 0, 1024, 680), 1024u * 680 / 50) << "the comic again";
}

