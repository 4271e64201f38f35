// The fax machine: a press on the button prints the report a line at a
// time, and once the printing is over the report can be taken. Played on a
// room of the demo's shape: ten lines in five seconds, a report 200 pixels
// high of which 40 stay inside the machine.

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "game/investigation/CPuzzleRoomKinds.h"
#include "game/puzzles/fax/cFaxMachinePuzzleRoom.h"
#include "game/rooms/CRoomFactory.h"
#include "game/rooms/CRoomsManager.h"
#include "game/rooms/RoomPlayFixture.h"
#include "game/rooms/RoomRecordPart.h"
#include "game/save/SaveBytes.h"
#include "game/save/SaveReader.h"
#include "game/save/SaveWriter.h"
#include "game/scene/CSpyItem.h"
#include "game/scene/CSpyObject.h"
#include "platform/MacInput.h"
#include "vorn/audio/aSound.h"
#include "vorn/audio/aSoundManager.h"

namespace {

using game_test::bytes;
using game_test::f32;
using game_test::hex;

constexpr float kFrame = 1.0f / 30;
const std::string kPrinting = "[Printing]\nname = REPORT\nReportDeltaY = 40\ncount = 10\ntime = 5\n";
const std::string kItems =
    "[BUTTON]\nObject = button\n[FAX_WAITING]\nObject = waiting\n[REPORT]\nObject = report\nVisible = 0\n"
    "[CUP]\nObject = cup\n";

class Fax : public rooms_test::RoomPlayTestOf<cFaxMachinePuzzleRoom> {
protected:
    // The room "Hall" of class FaxMachinePuzzleRoom made by the rooms
    // manager: the button, the waiting window and a cup as 16 x 16 squares,
    // the report a square drawn 200 high at (60, 20); "fax_printing" in the shared
    // sounds. Entered by Alice, who may use the button on a click.
    void play(const std::string& sections = kPrinting, const std::string& items = kItems) {
        vorn_test::makeDirs(dir / "faxsounds");
        vorn_test::writeWav(dir / "faxsounds/fax_printing.wav", 44100, 1, vorn_test::constantFrames(1000, 8192));
        dir.write("faxsounds/_sounds.list", "fax_printing.wav 1\n");
        res->GetSoundManager()->AddListToTask(dir / "faxsounds/_sounds.list", "");
        (void)hall.release();
        build({{"button", 10, 10}, {"waiting", 40, 10}, {"cup", 90, 70}, {"report", 60, 20, "ZoomY = 12.5\n"}},
              items, sections);
        hall.reset();
        dir.write("inv/Hall/room.ini", "[Room]\nClass = FaxMachinePuzzleRoom\n" + sections);
        log.clear();
        CPuzzleRoomKinds::EnterIntoRoomFactory();
        load("Hall\n");
        hall.reset(dynamic_cast<cFaxMachinePuzzleRoom*>(&RoomsTest::room("Hall")));
        ASSERT_NE(hall, nullptr);
        alice.lines["BUTTON"].useOnClick = true;
        enter();
        ASSERT_EQ(item("REPORT").GetHeight(), 200);
    }
    void TearDown() override {
        // The rooms manager owns the room.
        (void)hall.release();
        RoomPlayTestOf::TearDown();
    }

    cFaxMachinePuzzleRoom& room() { return *hall; }
    aSound& printing() { return *res->GetSoundManager()->GetSound("fax_printing", ""); }
    float reportY() { return item("REPORT").GetCoord().y; }
    // The button goes down in a frame of dt; it is up again in the next
    // frame the test steps.
    void press(float dt = kFrame) {
        MacSetWindowMouse(midX(item("BUTTON")), midY(item("BUTTON")));
        MacSetMouseButtons(1);
        frame(dt);
        MacSetMouseButtons(0);
    }
    // The report's rise in each frame of dt until the print ends (at most
    // `limit` frames).
    std::vector<float> printFrames(float dt = kFrame, bool paused = false, int limit = 1000) {
        std::vector<float> rises;
        for (int i = 0; i < limit && (rises.empty() || room().GetPrintTimer().Running()); ++i) {
            const float before = reportY();
            frame(dt, paused);
            rises.push_back(before - reportY());
        }
        return rises;
    }
    static std::vector<int> linesAt(const std::vector<float>& rises) {
        std::vector<int> at;
        for (size_t i = 0; i < rises.size(); ++i)
            if (rises[i] != 0) at.push_back(static_cast<int>(i));
        return at;
    }
};

TEST_F(Fax, APressPrintsTheReportLineByLineAndUnlocksItAtTheEnd) {
    play();
    EXPECT_FALSE(room().IsEnableSolveBtn());
    EXPECT_TRUE(item("REPORT").IsHardLocked());
    EXPECT_TRUE(item("FAX_WAITING").IsVisible());
    const float start = reportY();

    press();
    EXPECT_FALSE(item("FAX_WAITING").IsVisible());
    EXPECT_TRUE(item("REPORT").IsVisible());
    EXPECT_TRUE(printing().isPlaying());
    EXPECT_EQ(reportY(), start) << "no line in the frame of the press";
    EXPECT_TRUE(room().GetPrintTimer().Running());

    const std::vector<float> rises = printFrames();
    const std::vector<int> lines = linesAt(rises);
    ASSERT_EQ(lines.size(), 11u) << "count + 1 lines";
    EXPECT_EQ(lines.front(), 0) << "the first line in the frame after the press";
    for (int at : lines) EXPECT_EQ(rises[static_cast<size_t>(at)], 16.0f) << "(200 - 40) / 10";
    EXPECT_EQ(reportY(), start - 11 * 16);
    EXPECT_EQ(static_cast<int>(rises.size()), lines.back() + 2) << "the end in the frame after the last line";
    EXPECT_TRUE(room().IsWon());
    EXPECT_FALSE(item("REPORT").IsHardLocked());

    // The button does nothing more.
    printing().stop();
    press();
    frame(kFrame);
    EXPECT_FALSE(room().GetPrintTimer().Running());
    EXPECT_FALSE(printing().isPlaying());
    EXPECT_EQ(reportY(), start - 11 * 16);
}

TEST_F(Fax, ASecondPressWhilePrintingStartsNothing) {
    play();
    const float start = reportY();
    press();
    for (int i = 0; i < 20; ++i) frame(kFrame);
    const float y = reportY();
    const float elapsed = room().GetPrintTimer().GetElapsed();
    printing().stop();
    press();
    EXPECT_FALSE(printing().isPlaying());
    EXPECT_GT(room().GetPrintTimer().GetElapsed(), elapsed) << "the run goes on, not from 0";
    EXPECT_LE(y - reportY(), 16.0f);
    printFrames();
    EXPECT_EQ(reportY(), start - 11 * 16) << "the lines of one run only";
}

// Printing goes on in paused frames (a dialog open over the room), stands
// while the player is in another room, and goes on after the return.
TEST_F(Fax, PrintingGoesOnWhilePausedAndAfterAVisitElsewhere) {
    play();
    const float start = reportY();
    press();
    std::vector<float> rises;
    for (int i = 0; i < 25; ++i) {
        const float before = reportY();
        frame(kFrame, true);
        rises.push_back(before - reportY());
    }
    EXPECT_EQ(linesAt(rises).size(), 2u) << "at once and past 0.5 s";

    room().Exit();
    ASSERT_EQ(room().GetState(), CRoomBase::kReset);
    const float elapsed = room().GetPrintTimer().GetElapsed();
    room().Entry("Case", nullptr);
    EXPECT_EQ(room().GetPrintTimer().GetElapsed(), elapsed);
    EXPECT_TRUE(room().GetPrintTimer().Running());
    printFrames();
    EXPECT_TRUE(room().IsWon());
    EXPECT_EQ(reportY(), start - 11 * 16);
}

TEST_F(Fax, SolveShowsTheReportAtItsStartUnlockedThenRunsTheBasePasses) {
    play();
    alice.lines["CUP"].pick = true;
    const float start = reportY();
    room().SolvePuzzle();
    EXPECT_TRUE(room().IsWon());
    EXPECT_TRUE(item("REPORT").IsVisible());
    EXPECT_FALSE(item("REPORT").IsHardLocked());
    EXPECT_EQ(reportY(), start);
    EXPECT_FALSE(item("FAX_WAITING").IsVisible());
    EXPECT_EQ(alice.count("pick:CUP"), 1u) << "the base passes ran";
    EXPECT_FALSE(room().GetPrintTimer().Running());

    // On a won room Solve does nothing at all.
    item("FAX_WAITING").SetVisible(true);
    item("REPORT").SetHardLock(true);
    alice.told.clear();
    room().SolvePuzzle();
    EXPECT_TRUE(item("FAX_WAITING").IsVisible());
    EXPECT_TRUE(item("REPORT").IsHardLocked());
    EXPECT_TRUE(alice.told.empty());
}

// Without [Printing] the room logs it and prints nothing; the press still
// ends the print, at the timer's second update.
TEST_F(Fax, WithoutPrintingSettingsAPressWinsAtTheSecondUpdate) {
    play("");
    EXPECT_EQ(log.count("cFaxMachinePuzzleRoom. bad ini file!"), 1u) << log.raw();
    EXPECT_EQ(room().GetReport(), nullptr);
    const float y = reportY();
    const bool locked = item("REPORT").IsHardLocked();
    press();
    EXPECT_TRUE(room().GetPrintTimer().Running());
    frame(kFrame);
    EXPECT_FALSE(room().IsWon());
    frame(kFrame);
    EXPECT_TRUE(room().IsWon());
    EXPECT_EQ(reportY(), y);
    EXPECT_FALSE(item("REPORT").IsVisible());
    EXPECT_EQ(item("REPORT").IsHardLocked(), locked) << "not the room's report";
}

// ---- the record

// The room's part of its record: what follows the base room's.
using rooms_test::ownPart;

TEST_F(Fax, TheRecordHoldsTheTimerThenWonAndComesBackInMidPrint) {
    play();
    EXPECT_EQ(hex(ownPart(room())), hex(bytes({0, 0, 0, 10, 0}) + f32(5) + f32(0) + bytes({0})));
    press(0.25f);
    for (int i = 0; i < 3; ++i) frame(0.25f);
    // Elapsed 0.75 s: the lines at once and past 0.5 s.
    const std::string part = ownPart(room());
    EXPECT_EQ(hex(part), hex(bytes({1, 2, 0, 10, 0}) + f32(5) + f32(0.75f) + bytes({0})));
    cFaxMachinePuzzleRoom::Record record;
    SaveReader read = game_test::readerOver(part);
    ASSERT_TRUE(cFaxMachinePuzzleRoom::ReadRecord(read, record));
    EXPECT_TRUE(read.atEnd());
    EXPECT_EQ(record.timer.count, 2);

    SaveWriter out;
    room().SaveSelf(nullptr, out);
    const float y = reportY();
    room().Reset();
    EXPECT_FALSE(room().GetPrintTimer().Running());
    SaveReader in(out.data(), out.size());
    room().LoadSelf(nullptr, in);
    ASSERT_FALSE(in.failed()) << in.error();
    EXPECT_TRUE(in.atEnd());
    EXPECT_TRUE(room().GetPrintTimer().Running());
    EXPECT_EQ(room().GetPrintTimer().GetFired(), 2);
    EXPECT_EQ(room().GetPrintTimer().GetElapsed(), 0.75f);
    // (Reset put the report back; the items' own record would keep it.)
    item("REPORT").SetCoord(D3DXVECTOR2(item("REPORT").GetCoord().x, y));
    const std::vector<int> lines = linesAt(printFrames(0.25f));
    EXPECT_EQ(lines.size(), 9u) << "the rest of the run, with the room's handlers";
    EXPECT_TRUE(room().IsWon());
    EXPECT_EQ(ownPart(room()).back(), '\1') << "won";
}

TEST_F(Fax, ARecordWhoseTimerIsNoTimeChangesNothing) {
    play();
    press();
    for (int i = 0; i < 5; ++i) frame(kFrame);
    SaveWriter out;
    room().SaveSelf(nullptr, out);
    std::string data(reinterpret_cast<const char*>(out.data()), out.size());
    // The timer's duration, 9 bytes from the end: not a number.
    const std::string nan = f32(std::numeric_limits<float>::quiet_NaN());
    ASSERT_EQ(data.substr(data.size() - 9, 4), f32(5));
    data.replace(data.size() - 9, 4, nan);
    data[3] = static_cast<char>(CRoomBase::kReset);  // the base part's state

    const float elapsed = room().GetPrintTimer().GetElapsed();
    SaveReader in = game_test::readerOver(data);
    room().LoadSelf(nullptr, in);
    EXPECT_TRUE(in.failed());
    EXPECT_NE(in.error().find("Hall: "), std::string::npos) << in.error();
    EXPECT_EQ(room().GetPrintTimer().GetElapsed(), elapsed);
    EXPECT_EQ(room().GetPrintTimer().GetDuration(), 5.0f);
    EXPECT_EQ(room().GetState(), CRoomBase::kPlaying) << "the base part is not taken either";

    // A print of another count of lines than the room's (1 for 10, 11 bytes
    // from the end) would carry the report twice its height.
    std::string lines(reinterpret_cast<const char*>(out.data()), out.size());
    ASSERT_EQ(lines.substr(lines.size() - 11, 2), std::string("\x0a\x00", 2));
    lines[lines.size() - 11] = 1;
    SaveReader linesIn = game_test::readerOver(lines);
    room().LoadSelf(nullptr, linesIn);
    EXPECT_TRUE(linesIn.failed());
    EXPECT_NE(linesIn.error().find("prints 1 lines, the room 10"), std::string::npos) << linesIn.error();
    EXPECT_EQ(room().GetPrintTimer().GetCount(), 10);
}

// Records that read but that the room cannot take: each is refused whole,
// the print left as it was. The own part ends in the timer's running flag,
// fired lines, steps, duration and elapsed time, then won.
TEST_F(Fax, RecordsOfAnotherPrintOrAPrintNoTimerRunsAreRefused) {
    play();
    press();
    for (int i = 0; i < 5; ++i) frame(kFrame);
    SaveWriter out;
    room().SaveSelf(nullptr, out);
    const std::string saved(reinterpret_cast<const char*>(out.data()), out.size());
    const size_t part = saved.size() - 14;
    ASSERT_EQ(saved.substr(part + 3, 2), std::string("\x0a\x00", 2)) << "10 steps";
    const auto with = [&](size_t at, const std::string& bytes) {
        std::string data = saved;
        data.replace(part + at, bytes.size(), bytes);
        return data;
    };
    const struct {
        const char* what;
        std::string data;
        const char* reason;
    } rows[] = {
        // Counting up from far below 0 the print would never end.
        {"an elapsed time below 0", with(9, f32(-1e30f)), "not a usable time"},
        // The room never changes its print's time.
        {"another print time", with(5, f32(5000)), "prints for 5000"},
        {"more lines fired than a print fires", with(1, bytes({12, 0})), "fired 12 lines"},
    };
    const float elapsed = room().GetPrintTimer().GetElapsed();
    const unsigned fired = room().GetPrintTimer().GetFired();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        SaveReader in = game_test::readerOver(row.data);
        room().LoadSelf(nullptr, in);
        EXPECT_TRUE(in.failed());
        EXPECT_NE(in.error().find(row.reason), std::string::npos) << in.error();
        EXPECT_EQ(room().GetPrintTimer().GetElapsed(), elapsed);
        EXPECT_EQ(room().GetPrintTimer().GetFired(), fired);
        EXPECT_EQ(room().GetPrintTimer().GetDuration(), 5.0f);
    }
}

// The count of lines and the time are the settings': a machine at rest,
// before its print or after it, saved by a game whose settings printed
// other lines for another time, loads whole and prints by the room's.
TEST_F(Fax, AMachineAtRestSavedWithAnotherPrintLoadsAndPrintsByTheRoomsSettings) {
    play();
    // The lines fired, the steps and the duration, 13, 11 and 9 bytes from
    // the end: a print of 4 lines in 2 s, which fires 5 lines.
    const auto saved = [&](int fired) {
        SaveWriter out;
        room().SaveSelf(nullptr, out);
        std::string data = game_test::written(out);
        EXPECT_EQ(data.substr(data.size() - 11, 6), std::string("\x0a\x00", 2) + f32(5));
        data.replace(data.size() - 13, 8, bytes({fired, 0, 4, 0}) + f32(2));
        return data;
    };
    const std::string before = saved(0);
    press();
    printFrames();
    ASSERT_TRUE(room().IsWon());
    const std::string after = saved(5);
    for (const auto& [what, data, won] :
         {std::tuple{"before the print", before, false}, std::tuple{"after the print", after, true}}) {
        SCOPED_TRACE(what);
        room().Reset();
        SaveReader in = game_test::readerOver(data);
        room().LoadSelf(nullptr, in);
        ASSERT_FALSE(in.failed()) << in.error();
        EXPECT_TRUE(in.atEnd());
        EXPECT_EQ(room().IsWon(), won);
        EXPECT_EQ(room().GetPrintTimer().GetCount(), 10);
        EXPECT_EQ(room().GetPrintTimer().GetDuration(), 5.0f);
    }
    // At rest before its print, a press prints the room's eleven lines of
    // (200 - 40) / 10 pixels.
    room().Reset();
    SaveReader in = game_test::readerOver(before);
    room().LoadSelf(nullptr, in);
    ASSERT_FALSE(in.failed()) << in.error();
    press();
    const std::vector<float> rises = printFrames();
    const std::vector<int> lines = linesAt(rises);
    EXPECT_EQ(lines.size(), 11u);
    for (int at : lines) EXPECT_EQ(rises[static_cast<size_t>(at)], 16.0f);
    EXPECT_TRUE(room().IsWon());
}

// ---- settings it cannot live with

struct Setting {
    const char* what;
    std::string printing;
    const char* logged;
    bool printed;  // the report rises; else nothing is printed
};

class FaxSettings : public Fax, public testing::WithParamInterface<Setting> {};

// Logged once when built; a press still ends in the win, and what the room
// then writes, a room made from the same data reads back.
TEST_P(FaxSettings, AreLoggedAndTheRoomReadsBackWhatItWrites) {
    const Setting s = GetParam();
    play(s.printing);
    EXPECT_EQ(log.count(s.logged), 1u) << log.raw();
    EXPECT_EQ(log.count("Hall"), 1u) << log.raw();
    EXPECT_EQ(room().GetReport() != nullptr, s.printed);
    const float start = reportY();
    press();
    printFrames();
    EXPECT_TRUE(room().IsWon());
    EXPECT_EQ(reportY() < start, s.printed);
    EXPECT_GE(reportY(), CSpyObject::kMinSavedCoordinate) << "a place a scene holds";
    EXPECT_LE(reportY(), CSpyObject::kMaxSavedCoordinate) << "a place a scene holds";

    SaveWriter out;
    room().SaveSelf(nullptr, out);
    const std::string saved = game_test::written(out);
    play(s.printing);
    SaveReader in = game_test::readerOver(saved);
    room().LoadSelf(nullptr, in);
    ASSERT_FALSE(in.failed()) << in.error();
    EXPECT_TRUE(in.atEnd());
    SaveWriter again;
    room().SaveSelf(nullptr, again);
    EXPECT_EQ(hex(game_test::written(again)), hex(saved));
}

std::string printing(const std::string& deltaY, const std::string& time) {
    return "[Printing]\nname = REPORT\nReportDeltaY = " + deltaY + "\ncount = 10\ntime = " + time + "\n";
}

INSTANTIATE_TEST_SUITE_P(
    Table, FaxSettings,
    testing::Values(
        Setting{"a negative time", printing("40", "-5"),
                "Room <Hall>, section [Printing]: key \"time\" is a negative time (-5), read as 0", true},
        Setting{"a huge offset", printing("1e38", "5"),
                "cFaxMachinePuzzleRoom <Hall>: section [Printing]: key \"ReportDeltaY\" is 1e+38, beyond 100000 pixels",
                false},
        Setting{"a huge negative offset", printing("-1e38", "5"),
                "cFaxMachinePuzzleRoom <Hall>: section [Printing]: key \"ReportDeltaY\" is -1e+38, beyond 100000 "
                "pixels",
                false},
        Setting{"an offset just beyond", printing("100001", "5"), "key \"ReportDeltaY\" is 100001, beyond", false},
        // Within the room's own bound, but the report would be printed off
        // any scene: held to what the objects' record takes back.
        Setting{"an offset that prints beyond the scene", printing("-50000", "5"),
                "cFaxMachinePuzzleRoom <Hall>: section [Printing]: key \"ReportDeltaY\" is -50000, which prints the "
                "report beyond -32512..32511; held to",
                true}));

// ---- what the rooms manager asks of it

TEST_F(Fax, TheFactoryMakesItByItsExactNameAndItsRecordIsNamedAfterIt) {
    CPuzzleRoomKinds::EnterIntoRoomFactory();
    for (const auto& [name, made] : {std::pair{"FaxMachinePuzzleRoom", true}, std::pair{"cFaxMachinePuzzleRoom", false},
                                     std::pair{"faxMachinePuzzleRoom", false}}) {
        std::unique_ptr<CRoomBase> room(CRoomFactory::Create(name));
        EXPECT_EQ(room != nullptr, made) << name;
        if (room) {
            EXPECT_NE(dynamic_cast<cFaxMachinePuzzleRoom*>(room.get()), nullptr);
        }
    }
    play();
    EXPECT_EQ(room().GetEntityName(), "FaxMachinePuzzleRoom : Hall");
    EXPECT_EQ(log.count("Warning, class"), 0u) << log.raw();
}

}  // namespace
