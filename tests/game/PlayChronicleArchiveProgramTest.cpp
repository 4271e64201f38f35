// The Chronicle's archive played in the program, on a copy of the demo's
// data whose second case starts in the newsroom: the Society's almanac
// opened with its four zodiac medallions. Checked in screenshots, the saved
// game and the log.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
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
    run.setScript(opened + at(kFotosX, kFotosY) + "click\nwait 10\nclick\nwait 90\nmove 601 447\nclick\nwait 20\n" +
                  kBack + kSaveAndQuit);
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
// gathered from the newsroom.
TEST(PlayChronicleArchiveProgram, TheReadersFirstEntryLaysTheTrayOutAndGathersTheReels) {
    // The reader in the archive's alcove (96 x 104 at 28, 372 of the room).
    const int readerX = kSceneX + 76, readerY = 424;
    ProgramRun run;
    const std::string script = playCase2In(run, "room_ChronicleOffice") + enter(readerX, readerY) + "wait 10\n";
    run.setScript(script + kSaveAndQuit);
    run.setTimeout(300);
    run.run();
    ASSERT_EQ(run.exitCode(), 0) << run.output();
    expectNoComplaints(run);

    const std::string saved = run.savedump(kSavedGame);
    ASSERT_NE(saved.find("result: loads"), std::string::npos) << saved;
    const std::vector<std::string> reader = recordLines(saved, "\"MicrofichePuzzleRoom : zoom_Microfiche\"");
    ASSERT_FALSE(reader.empty()) << saved;
    EXPECT_TRUE(hasLine(reader, "  microfiche: searched 0 sorted 0 monitor on 0 laid out 1 right film loaded 0 won 0"))
        << saved;
    const auto locked = std::count_if(reader.begin(), reader.end(),
                                      [](const std::string& l) { return l.rfind("  locked film ", 0) == 0; });
    EXPECT_EQ(locked, 2) << saved;
    const std::string gate = "  mover last action 0 place \"TARGET\" item \"zoom_Microfiche:FILM";
    const auto loaded =
        std::find_if(reader.begin(), reader.end(), [&](const std::string& l) { return l.rfind(gate, 0) == 0; });
    ASSERT_NE(loaded, reader.end()) << saved;
    const std::string film = loaded->substr(gate.size() - 4, 6);
    EXPECT_NE(film, "FILM32") << "the 1906 box waits for the search";
    EXPECT_FALSE(anyLineHas(reader, "  locked film \"zoom_Microfiche:" + film + "\"")) << saved;
    const std::vector<std::string> strip = recordLines(saved, "\"Inventory : Tovah\"");
    EXPECT_EQ(
        std::count_if(strip.begin(), strip.end(),
                      [](const std::string& l) { return l.find("room_ChronicleOffice:FICHE_") != std::string::npos; }),
        6)
        << saved;
}
