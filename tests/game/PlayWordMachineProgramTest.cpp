// The word machine on the workshop's bench played in the program, on a copy
// of the demo's data whose investigation starts in the workshop: the three
// tokens picked up, the machine's shuffle and its free letters, a token paid
// into the slot, the O bought on the alphabet, CLOCK typed into the theme
// entry, the lights and the rising ticket, the ticket taken as evidence;
// checked by pictures of the screen against the demo's pictures, the saved
// game and the log.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "game/PlayProgramHelpers.h"
#include "support/ProgramRun.h"
#include "support/TestSupport.h"

using namespace play_program;

namespace {

// The close-up (720 x 560, centred in the scene).
const uint32_t kCloseUpX = 241, kCloseUpY = 104;
// In it: the lever's pictures (76 x 200 at 612, 96); the message panel's
// text (360 x 110 at 110, 188); the entry panel's caption (380 x 28 at
// 100, 134).
const uint32_t kLeverX = kCloseUpX + 612, kLeverY = kCloseUpY + 96;
const uint32_t kMessageX = kCloseUpX + 110, kMessageY = kCloseUpY + 188;
const uint32_t kCaptionX = kCloseUpX + 100, kCaptionY = kCloseUpY + 134;
// The slot's dark mouth between its covers (the mouth's picture at 412,
// 446; its slit from 4, 10, above the rail the coins roll on).
const uint32_t kSlitX = kCloseUpX + 416, kSlitY = kCloseUpY + 456, kSlitW = 40, kSlitH = 40;
// The theme row at home (62, 242), a slot every 17.5 pixels: the third
// slot, CLOCK's O, and the letter's height above its underline.
const uint32_t kThemeX = kCloseUpX + 62, kThemeY = kCloseUpY + 242;
const uint32_t kOX = kThemeX + 35, kSlotW = 16, kLetterH = 22;
// The side lamps' columns (24 wide at 12 and 550, from 94 down to 400).
const uint32_t kLampsLeftX = kCloseUpX + 12, kLampsRightX = kCloseUpX + 550, kLampsY = kCloseUpY + 94, kLampsH = 306;
// The ticket (68 x 92 at 616, 402) rises its width out of the dispenser
// whose front (at 400) hides what has not come out; the middle of the
// card, clear of its border.
const uint32_t kTicketX = kCloseUpX + 616 + 10, kTicketW = 48;
const uint32_t kTicketHomeY = kCloseUpY + 402, kDispenserY = kCloseUpY + 400;
// The middles of the inventory strip's first three cells.
const uint32_t kStripCellX[] = {38, 80, 121}, kStripY = 675;

// The frames of the script below at which it looks.
const unsigned kShuffling = 670;    // 1.3 s into the 3-s shuffle
const unsigned kFreeLetters = 735;  // its end: the free letters' panel
const unsigned kIdle = 760;         // the panel closed, nothing paid yet
const unsigned kRolling = 786;      // the token paid: the coin in the slot
const unsigned kSwallowed = 800;    // and gone into the machine
const unsigned kBeforeO = 824;
const unsigned kOFound = 834;     // 7 frames after the O's click
const unsigned kOShown = 864;     // its highlight faded
const unsigned kEntry = 885;      // the lever pulled: the entry
const unsigned kWon = 922 + 60;   // 2 s after Enter
const unsigned kHaveACap = 1010;  // the ticket risen: Alice's line
const unsigned kRisen = 1050;     // her line closed

// The whole play: the three tokens, each with its dialog's Continue; the
// machine; its panel closed; TOKEN1 (the strip's first cell) over the slot,
// the mouse then away from it; the O; the lever; the theme row's first slot
// in the entry, CLOCK typed in one go (each letter moves on to the next free
// slot; the O typed where the machine's O stands), Return; Alice's line closed; the ticket, its evidence
// dialog's Continue; Menu, Exit, Yes, the main menu's Exit. The frames
// given are those of the mouse button going down.
std::string playScript() { return std::string(kPlayInTheWorkshop) + kWordMachinePlayed + kSaveAndQuit; }

// The share of a demo picture's opaque pixels that the screen, with the
// picture's corner at x0, y0, shows in another colour.
double offShare(const Picture& screen, uint32_t x0, uint32_t y0, const Picture& picture, int tolerance = 24) {
    size_t opaque = 0, off = 0;
    for (uint32_t y = 0; y < picture.height; ++y)
        for (uint32_t x = 0; x < picture.width; ++x) {
            const uint32_t p = picture.at(x, y);
            if ((p >> 24) != 0xFF) continue;
            ++opaque;
            if (pixelsDiffer(screen.at(x0 + x, y0 + y), p, tolerance)) ++off;
        }
    return opaque == 0 ? 1.0 : static_cast<double>(off) / static_cast<double>(opaque);
}

// The share of a rectangle whose pixels pass a test.
template <class Test>
double share(const Picture& screen, uint32_t x0, uint32_t y0, uint32_t w, uint32_t h, Test test) {
    return static_cast<double>(countPixels(screen, x0, y0, w, h, test)) / static_cast<double>(w * h);
}

// The coin's brass and its pale face against the slit's black.
bool brassy(int r, int g, int) { return r > 110 && g > 80; }
// The found letter's highlight.
bool green(int r, int g, int b) { return g > 150 && r < 100 && b < 100; }
// A letter of the machine's own, drawn grey on the dark glass.
bool grey(int r, int g, int b) { return r > 100 && g > 100 && b > 100 && r - b < 40; }
// The ticket's buff card.
bool buff(int r, int g, int b) { return r > 200 && g > 190 && b > 165; }

// The first row from `from` on, above `to`, where the ticket's card shows
// across most of its middle; `to` when it does not.
uint32_t cardTop(const Picture& screen, uint32_t from, uint32_t to) {
    for (uint32_t y = from; y < to; ++y)
        if (countPixels(screen, kTicketX, y, kTicketW, 1, buff) > kTicketW / 2) return y;
    return to;
}

}  // namespace

// Play from the workshop: the three brass tokens, then the word machine.
// While it shuffles its lever is locked; then its panel tells of the free
// letters. A token paid into the slot rolls in as a coin; the O bought
// lights up in CLOCK, the theme. The lever's entry takes CLOCK typed in
// one go, past the machine's O; Return sends it as the ENTER plate does, and
// wins: 2 s on the side lamps run and the ticket is
// rising, then Alice says her line over it; the ticket is taken as
// evidence; Menu, Exit, Yes. The saved game holds the machine won on its
// first puzzle with its 28 coins, none of Alice's tokens left; the log
// complains of nothing.
TEST(PlayWordMachineProgram, TheTokenBuysTheOAndClockWinsTheTicket) {
    ProgramRun run;
    startInTheWorkshop(run);
    ASSERT_FALSE(HasFatalFailure());
    run.setScript(playScript());
    const struct {
        unsigned frame;
        const char* name;
    } shots[] = {{kShuffling, "shuffling.png"}, {kFreeLetters, "free.png"}, {kIdle, "idle.png"},
                 {kIdle + 3, "idle3.png"},      {kRolling, "rolling.png"},  {kSwallowed, "swallowed.png"},
                 {kBeforeO, "before-o.png"},    {kOFound, "o-found.png"},   {kOShown, "o-shown.png"},
                 {kEntry, "entry.png"},         {kWon, "won.png"},          {kWon + 3, "won3.png"},
                 {kHaveACap, "have-a-cap.png"}, {kRisen, "risen.png"}};
    for (const auto& shot : shots) run.screenshot(shot.frame, shot.name);
    run.setTimeout(280);
    run.run();
    ASSERT_EQ(run.exitCode(), 0) << run.output();

    std::vector<Picture> screens;
    for (const auto& shot : shots) {
        screens.push_back(run.loadScreenshot(shot.name));
        ASSERT_FALSE(screens.back().empty()) << shot.name;
    }
    const Picture &shuffling = screens[0], &freeLetters = screens[1], &idle = screens[2], &idle3 = screens[3],
                  &rolling = screens[4], &swallowed = screens[5], &beforeO = screens[6], &oFound = screens[7],
                  &oShown = screens[8], &entry = screens[9], &won = screens[10], &won3 = screens[11],
                  &haveACap = screens[12], &risenScreen = screens[13];

    const std::string images = "Investigations/Demo/zoom_WordMachine/Images/";
    const std::string words = "Language/English/Investigations/Demo/zoom_WordMachine/";
    const Picture lever = demoPicture(run, images + "solve.png", "solve.png");
    const Picture locked = demoPicture(run, images + "solve_disabled.png", "solve_disabled.png");
    const Picture freeText = demoPicture(run, words + "text_free_letters.png", "text_free_letters.png");
    const Picture caption = demoPicture(run, words + "input_caption.png", "input_caption.png");
    for (const Picture* picture : {&lever, &locked, &freeText, &caption}) ASSERT_FALSE(picture->empty());

    // The shuffle: the lever locked; once idle it stands up again.
    EXPECT_LT(offShare(shuffling, kLeverX, kLeverY, locked), 0.05) << "the locked lever while shuffling";
    EXPECT_GT(offShare(shuffling, kLeverX, kLeverY, lever), 0.3) << "not the free lever";
    EXPECT_LT(offShare(idle, kLeverX, kLeverY, lever), 0.05) << "the lever free once the panel is closed";
    EXPECT_GT(offShare(idle, kLeverX, kLeverY, locked), 0.3);

    // The free letters' panel, gone with the click.
    EXPECT_LT(offShare(freeLetters, kMessageX, kMessageY, freeText), 0.1) << "the free letters' message";
    EXPECT_GT(offShare(idle, kMessageX, kMessageY, freeText), 0.5) << "closed by the click";

    // The three tokens in the strip; the first paid, two left; the win takes
    // them.
    for (uint32_t x : kStripCellX) {
        EXPECT_GT(share(idle, x, kStripY, 16, 30, brassy), 0.5) << "a token in the strip at " << x;
        EXPECT_LT(share(risenScreen, x, kStripY, 16, 30, brassy), 0.05) << "none after the win at " << x;
    }
    EXPECT_LT(share(rolling, kStripCellX[2], kStripY, 16, 30, brassy), 0.05) << "two tokens left";

    // The token rolls into the slot as the machine's coin, and is swallowed.
    EXPECT_LT(share(idle, kSlitX, kSlitY, kSlitW, kSlitH, brassy), 0.02) << "the slot empty";
    EXPECT_GT(share(rolling, kSlitX, kSlitY, kSlitW, kSlitH, brassy), 0.3) << "the coin in the slot";
    EXPECT_LT(share(swallowed, kSlitX, kSlitY, kSlitW, kSlitH, brassy), 0.02) << "the coin gone in";

    // The O: CLOCK's third slot under the green highlight, the rest of the
    // row dark; then the O stays, grey, the row's other slots empty.
    const uint32_t letterY = kThemeY + 2;
    EXPECT_EQ(countPixels(beforeO, kThemeX, letterY, 5 * kSlotW + 8, kLetterH, green), 0u);
    EXPECT_LT(share(beforeO, kOX, letterY, kSlotW - 4, kLetterH - 4, grey), 0.02) << "no O before the click";
    EXPECT_GT(share(oFound, kOX, letterY, kSlotW - 4, kLetterH - 4, green), 0.3) << "the O's highlight";
    EXPECT_EQ(countPixels(oFound, kThemeX, letterY, 2 * kSlotW, kLetterH, green), 0u) << "C and L not found";
    EXPECT_EQ(countPixels(oFound, kOX + kSlotW + 4, letterY, 2 * kSlotW, kLetterH, green), 0u);
    EXPECT_GT(share(oShown, kOX, letterY, kSlotW - 4, kLetterH - 4, grey), 0.1) << "the O shown";
    EXPECT_EQ(countPixels(oShown, kOX, letterY, kSlotW, kLetterH, green), 0u) << "its highlight faded";

    // The lever opens the entry.
    EXPECT_LT(offShare(entry, kCaptionX, kCaptionY, caption), 0.1) << "the entry's caption";

    // Before the win the side lamps stand still; 2 s after it they run.
    EXPECT_EQ(differing(idle, idle3, kLampsLeftX, kLampsY, 24, kLampsH) +
                  differing(idle, idle3, kLampsRightX, kLampsY, 24, kLampsH),
              0u);
    EXPECT_GT(differing(won, won3, kLampsLeftX, kLampsY, 24, kLampsH) +
                  differing(won, won3, kLampsRightX, kLampsY, 24, kLampsH),
              100u)
        << "the lamps running";

    // The ticket: nothing above the dispenser before the win; 2 s on about
    // 60 of its 68 pixels are out; then all of them, and Alice's line.
    const uint32_t home = kTicketHomeY, above = kTicketHomeY - 80;
    EXPECT_EQ(countPixels(idle, kTicketX, above, kTicketW, kDispenserY - above, buff), 0u);
    const uint32_t rising = cardTop(won, above, kDispenserY);
    EXPECT_GE(rising, home - 64) << "the ticket 2 s on";
    EXPECT_LE(rising, home - 56) << "the ticket 2 s on";
    const uint32_t risen = cardTop(risenScreen, above, kDispenserY);
    EXPECT_GE(risen, home - 71) << "the ticket risen";
    EXPECT_LE(risen, home - 67) << "the ticket risen";
    EXPECT_GT(differing(haveACap, risenScreen, 420, 660, 400, 60), 400u * 60 / 10) << "Alice's line, then closed";

    const std::string saved = run.savedump(kSavedGame);
    ASSERT_NE(saved.find("result: loads"), std::string::npos) << saved;
    const std::vector<std::string> room = recordLines(saved, "\"CapOJoePuzzleRoom : zoom_WordMachine\"");
    ASSERT_FALSE(room.empty()) << saved;
    for (const char* line :
         {"  word machine: won 1 current test 0 ", "  letters: found 1 paid 0 ",
          "  solution mode 0 saved theme mask \"##O##\" ", "  shuffle: running 0 steps fired 13 of up to 13 (steps 12) ",
          "  letter row \"THEME\" at 62,242 slots \"CLOCK\" ", "  ticket \"zoom_WordMachine:TICKET\" rising 0 ",
          "  entry menu: visible 0 message panel: visible 0"})
        EXPECT_TRUE(hasLine(room, line)) << line << "\n" << saved;
    // The 28 coins in the machine, in the order of their list.
    std::vector<std::string> coins;
    for (const std::string& line : room)
        if (line.rfind("  coin in the machine ", 0) == 0) coins.push_back(line);
    ASSERT_EQ(coins.size(), 28u) << saved;
    for (size_t i = 0; i < coins.size(); ++i)
        EXPECT_EQ(coins[i], "  coin in the machine \"zoom_WordMachine:MONEY" + std::to_string(i + 2) + "\"");
    // No token left with Alice; the ticket taken off the machine.
    const std::vector<std::string> inventory = recordLines(saved, "\"Inventory : Alice\"");
    ASSERT_FALSE(inventory.empty()) << saved;
    EXPECT_TRUE(hasLine(inventory, "  items: 0")) << saved;
    const std::vector<std::string> items = recordLines(saved, "\"SpyItemManager : zoom_WordMachine\"");
    EXPECT_TRUE(hasLine(items, "  item \"TICKET\" in-inventory 1 visible 0 ")) << saved;
    const std::vector<std::string> message = recordLines(saved, "\"<DialogMessage>\"");
    EXPECT_TRUE(std::any_of(message.begin(), message.end(), [](const std::string& l) {
        return l.find("key \"MSG_HaveACap\"") != std::string::npos;
    })) << saved;

    // The windowing system's lack of a 16-bit full-screen mode is no fault
    // of the case; any line of the machine's own is one (a definition it
    // cannot run, free letters it cannot give).
    const std::string log = run.log();
    for (const char* complaint : {"Cannot find", "not found", "Cann't start test",
                                  "cCapOJoePuzzleRoom :", "bad ini file", "Not find class", "Warning, class"})
        EXPECT_TRUE(linesWith(log, complaint, {"fullscreen mode"}).empty()) << complaint << "\n" << log;
}
