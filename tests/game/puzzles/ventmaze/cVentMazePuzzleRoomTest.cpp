// The vent maze on a close-up written at test time: Tovah's start and
// torch, orders given by holding the button, her walk over the path grid,
// the two finds, the editor mode, the rooms that cannot be crawled, and
// the record.

#include "game/puzzles/ventmaze/cVentMazePuzzleRoom.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/investigation/CPuzzleRoomKinds.h"
#include "game/puzzles/kit/common/PuzzleHelpers.h"
#include "game/rooms/CRoomsManager.h"
#include "game/rooms/RoomPlayFixture.h"
#include "game/save/SaveBytes.h"
#include "game/save/SaveReader.h"
#include "game/save/SaveWriter.h"
#include "game/scene/CSpyItem.h"
#include "platform/MacInput.h"
#include "support/TestSupport.h"
#include "vorn/audio/aSound.h"
#include "vorn/audio/aSoundManager.h"

namespace {

using game_test::bytes;
using game_test::f32;
using game_test::hex;
using game_test::u32;
using game_test::written;
using game_test::z;

// One thirtieth of a second. The tests pass it to frame() as the time step when they want Tovah to
// move; frame(0) takes orders without moving her.
constexpr float kFrame = 1.0f / 30;

// Rows 6 pixels high ("CellWidth") and columns 10 wide ("CellHeight"), so
// the two cannot be mistaken: 12 columns by 16 rows over the 120 x 100
// room. Column 6 is a wall from row 0 to row 11.
std::string mapFile() {
    // Cells are written column by column, x outer and y inner, so cell (x, y) sits at x * 16 + y
    // after the header. 0xFF marks a closed cell. Rows 12 to 15 of column 6 stay open, which is
    // the only way round the wall.
    std::string cells;
    for (int x = 0; x < 12; ++x)
        for (int y = 0; y < 16; ++y) cells += static_cast<char>(x == 6 && y <= 11 ? 0xFF : 0);
    // One leading zero byte, then the width and the height as u32, make a 9-byte header before the
    // 192 cell bytes; the editor test indexes the file with this offset.
    return bytes({0}) + u32(12) + u32(16) + cells;
}

const std::string kMapInfo = "[MapInfo]\nCellWidth = 6\nCellHeight = 10\nUnitSize = 1\nEditorMode = 0\n";
// Her start (15, 15) lies in column 15 / 10 = 1 and row 15 / 6 = 2, so she begins in cell (1, 2).
// lightR is the torch's zoom, and state 1 is the resting pose.
const std::string kTovah =
    "[Tovah]\nx = 15\ny = 15\nspeed = 3\nlightR = 2\ndistance = 150\nkeyDelta = 4\nstate = 1\n";
// FUN1 turns its fan by 90 degrees and moves it by (5, -3) from its built place (30, 40), giving
// (35, 37) after a reset.
const std::string kFuns = "[Funs]\ncount = 1\nFUN1 = 90 5 -3\n";
// The two markers and the two photos start hidden. The finds show the photos, while the markers
// are only hit areas for CheckEndOfGame.
const std::string kItems =
    "[ANIMATION1U]\nObject = crawl\n[ANIMATION1IDLEU]\nObject = rest\n[LIGHT]\nObject = light\n"
    "[DRAGON]\nObject = dragon\nVisible = 0\n[EXIT]\nObject = exit\nVisible = 0\n"
    "[FOTO_DRAGO]\nObject = fotodrago\nVisible = 0\n[FOTO_EXIT]\nObject = fotoexit\nVisible = 0\n"
    "[FUN1]\nObject = fun\n";

// Only the first match is replaced. Text without the match comes back unchanged.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// Three decimals, so positions built by different float sums compare equal as strings and print
// readably when they differ.
std::string text(const D3DXVECTOR2& v) {
    char out[64];
    std::snprintf(out, sizeof out, "%.3f,%.3f", static_cast<double>(v.x), static_cast<double>(v.y));
    return out;
}

class VentMaze : public rooms_test::RoomPlayTestOf<cVentMazePuzzleRoom> {
protected:
    // The room "Hall" of class VentMazePuzzleRoom made by the rooms manager:
    // every item a 16 x 16 square, the dragon at (84, 76) and the exit at
    // (84, 4) right of the wall; the map written by the test;
    // "ventilation_steps" in the shared sounds.
    void play(const std::string& sections = kMapInfo + kTovah + kFuns, const std::string& items = kItems,
              bool withMap = true) {
        // The steps sound must be registered with the shared sound manager before the room loads,
        // so that steps() and the room find "ventilation_steps".
        vorn_test::makeDirs(dir / "ventsounds");
        vorn_test::writeWav(dir / "ventsounds/ventilation_steps.wav", 44100, 1, vorn_test::constantFrames(1000, 8192));
        dir.write("ventsounds/_sounds.list", "ventilation_steps.wav 1\n");
        res->GetSoundManager()->AddListToTask(dir / "ventsounds/_sounds.list", "");
        (void)hall.release();
        build({{"crawl", 0, 0},
               {"rest", 0, 0},
               {"light", 0, 0},
               {"dragon", 84, 76},
               {"exit", 84, 4},
               {"fotodrago", 40, 80},
               {"fotoexit", 40, 60},
               {"fun", 30, 40}},
              items, sections);
        hall.reset();
        // The Class key makes the factory build a cVentMazePuzzleRoom, and the same sections
        // follow so the room reads its settings from here.
        dir.write("inv/Hall/room.ini", "[Room]\nClass = VentMazePuzzleRoom\n" + sections);
        // Left out only for the missing-map test.
        if (withMap) dir.write("inv/Hall/darkway.map", mapFile());
        // Cleared so that each load's log lines can be counted on their own, as in the "exactly
        // one line" checks.
        log.clear();
        // Registers the puzzle room kinds, so that the class named in room.ini can be made by
        // load().
        CPuzzleRoomKinds::EnterIntoRoomFactory();
        load("Hall\n");
        // dynamic_cast yields null if the room was made as another class, and the ASSERT below
        // catches that.
        hall.reset(dynamic_cast<cVentMazePuzzleRoom*>(&RoomsTest::room("Hall")));
        ASSERT_NE(hall, nullptr);
        enter();
    }
    void TearDown() override {
        // The rooms manager owns the room.
        (void)hall.release();
        RoomPlayTestOf::TearDown();
    }

    cVentMazePuzzleRoom& room() { return *hall; }
    cVentMazePuzzleRoom::UNIT_INFO& tovah() { return hall->GetTovah(); }
    aSound& steps() { return *res->GetSoundManager()->GetSound("ventilation_steps", ""); }
    D3DXVECTOR2 centre() { return tovah().unit.GetCenterCoord(); }
    std::string cell(const POINT& p) { return std::to_string(p.x) + "," + std::to_string(p.y); }
    // Her centre is turned into a map cell through ScreenToMap, so the tests compare cells rather
    // than pixels.
    std::string cellOfTovah() { return cell(room().ScreenToMap(centre())); }
    // Frames with the left button held at the point until the test says.
    void holdAt(int x, int y) {
        // The button stays down across every following frame until release(), which is how an
        // order is renewed while held.
        MacSetWindowMouse(x, y);
        MacSetMouseButtons(1);
    }
    void release() { MacSetMouseButtons(0); }
    // Frames until Tovah rests (at most `limit`).
    int walk(int limit = 2000) {
        int frames = 0;
        // IsPathSuccess stays true while a path is being walked. The limit keeps a test from
        // hanging if she never comes to rest.
        while (frames < limit && tovah().path.IsPathSuccess()) {
            frame(kFrame);
            ++frames;
        }
        return frames;
    }
};

TEST_F(VentMaze, AResetLoadsTheMapAndPutsTovahAtHerStartByHerTorch) {
    play();
    ASSERT_TRUE(room().IsUsable()) << log.raw();
    EXPECT_TRUE(room().IsEnableSolveBtn());
    EXPECT_EQ(room().GetEngine().GetWidth(), 12u);
    EXPECT_EQ(room().GetEngine().GetHeight(), 16u);
    EXPECT_FALSE(room().GetEngine().GetCellStateSafe(6, 0));
    EXPECT_EQ(room().GetBuilder().GetCellWidth(), 10u) << "the columns are CellHeight wide";
    EXPECT_EQ(room().GetBuilder().GetCellHeight(), 6u);

    // Pose 1 is the resting frame ANIMATION1IDLEU, pose 0 the crawling ANIMATION1U.
    EXPECT_EQ(tovah().unit.GetActiveId(), 1) << "the start pose";
    EXPECT_TRUE(item("ANIMATION1IDLEU").IsVisible());
    EXPECT_FALSE(item("ANIMATION1U").IsVisible());
    EXPECT_EQ(text(centre()), text(D3DXVECTOR2(15, 15)));
    // A rotation of -pi/2 means she faces angle 0 at the start.
    EXPECT_FLOAT_EQ(item("ANIMATION1IDLEU").GetRotate(), -1.5707964f);
    EXPECT_EQ(text(item("LIGHT").GetZoom()), text(D3DXVECTOR2(2, 2)));
    // At angle 0 the torch formula below gives centre + (10 + 30, 0 - 20) = (55, -5).
    EXPECT_EQ(text(GetCenter(item("LIGHT"))), text(D3DXVECTOR2(15 + 40, 15 - 20)));

    // The fans stand at their reset place plus the offset, however often
    // the room is reset.
    hall->Reset();
    EXPECT_EQ(text(item("FUN1").GetCoord()), text(D3DXVECTOR2(35, 37)));
    EXPECT_FLOAT_EQ(item("FUN1").GetRotate(), 3.1415927f / 2);
    EXPECT_FALSE(room().IsDragonFound() || room().IsExitFound() || room().IsWon());
    // No "Map with name" line, so darkway.map was found.
    EXPECT_FALSE(log.contains("Map with name")) << log.raw();
}

TEST_F(VentMaze, ScreenPointsTurnIntoCellsOfTheShiftedPicture) {
    play();
    // Shifts the picture to (100, 50); screen points are read relative to this corner.
    hall->SetScrCoord(D3DXVECTOR2(100, 50), nullptr);
    struct Case {
        float x, y;
        std::string cell;
    };
    const std::vector<Case> cases = {
        {145, 95, "4,7"},     // picture (45, 45): columns 10 wide, rows 6 high
        {100, 50, "0,0"},     // the picture's corner
        {109.9f, 55.9f, "0,0"},
        {110, 56, "1,1"},
        {90, 40, "0,0"},      // left of and above the picture
        {-500, 70, "0,3"},
        {130, -1, "3,0"},
    };
    for (const Case& c : cases) EXPECT_EQ(cell(room().ScreenToMap(D3DXVECTOR2(c.x, c.y))), c.cell) << c.x << "," << c.y;
    // MapToScreen gives the cell's corner plus the shift: (100 + 2 * 10, 50 + 3 * 6) = (120, 68).
    EXPECT_EQ(text(room().MapToScreen(POINT{2, 3})), text(D3DXVECTOR2(120, 68)));
}

TEST_F(VentMaze, TheTorchLeadsHerInTheDirectionSheFaces) {
    play();
    // The angles cover zero, positive, negative and pi, so the signs of both the rotation and the
    // cos and sin offsets are checked.
    for (const float a : {0.0f, 1.0f, -2.5f, 3.1415927f}) {
        SCOPED_TRACE(a);
        tovah().SetAngle(a);
        EXPECT_FLOAT_EQ(tovah().unit.GetActive()->GetRotate(), -1.5707964f - a);
        // The torch sits 30 pixels out along her facing, plus a fixed (10, -20).
        const D3DXVECTOR2 expected = centre() + D3DXVECTOR2(10 + 30 * std::cos(a), 30 * std::sin(a) - 20);
        EXPECT_EQ(text(GetCenter(item("LIGHT"))), text(expected));
    }
}

TEST_F(VentMaze, HoldingTheButtonWalksHerCellByCellAndRenewsTheOrder) {
    play();
    // From cell (1, 2) down the left side towards the cell of (25, 75),
    // (2, 12); a path ends next to its target.
    holdAt(25, 75);
    // A zero time step: the held button gives the order, but she does not move yet.
    frame(0);
    ASSERT_TRUE(tovah().path.IsPathSuccess());
    EXPECT_EQ(tovah().path.GetPosIndex(), 1u) << "the first step is under way";
    EXPECT_EQ(tovah().unit.GetActiveId(), 0);
    EXPECT_TRUE(steps().isPlaying());
    EXPECT_TRUE(room().IsStepsPlaying());
    const unsigned first = tovah().path.GetStepsCount();

    // The order is renewed only from the fourth cell on.
    for (int i = 0; i < 2000 && tovah().path.GetPosIndex() < 3; ++i) frame(kFrame);
    EXPECT_EQ(tovah().path.GetStepsCount(), first);
    // A renewed order restarts the step index at 1 with a path planned from where she now is, so
    // it has fewer steps.
    for (int i = 0; i < 2000 && tovah().path.GetPosIndex() != 1; ++i) frame(kFrame);
    EXPECT_LT(tovah().path.GetStepsCount(), first) << "a new order from where she stands";
    release();
    // Taken right after release, so the resting pose can be checked to keep the last crawling
    // direction.
    const float rotation = tovah().unit.GetActive()->GetRotate();
    walk();
    // The path stops at (1, 11), the open cell next to the target (2, 12).
    EXPECT_EQ(cellOfTovah(), "1,11");
    EXPECT_EQ(text(centre()), text(room().MapToScreen(POINT{1, 11})));
    // The switch to the resting pose happens on the frame after the path ends.
    frame(kFrame);
    EXPECT_EQ(tovah().unit.GetActiveId(), 1) << "resting at the path's end";
    EXPECT_FLOAT_EQ(tovah().unit.GetActive()->GetRotate(), rotation) << "facing the way she came";
    EXPECT_FALSE(steps().isPlaying());
    EXPECT_FALSE(room().IsStepsPlaying());
}

TEST_F(VentMaze, SheCrawlsThreeColumnsASecond) {
    play();
    // Cell (9, 2) lies right of the wall, so the path must go down past row 11 and back up.
    holdAt(95, 15);  // right, over the wall's top: round by the bottom
    frame(0);
    release();
    ASSERT_TRUE(tovah().path.IsPathSuccess());
    // Measured after the order is taken with no time passed, so the tenth of a second below is the
    // only movement.
    const D3DXVECTOR2 start = centre();
    frame(0.1f);
    const D3DXVECTOR2 moved = centre() - start;
    // speed 3 columns of 10 pixels a second: 3 pixels in a tenth, within
    // the first step of almost 6.
    EXPECT_NEAR(std::hypot(moved.x, moved.y), 3.0f, 0.01f);
}

TEST_F(VentMaze, AnOrderTakesTheFirstNearbyTargetWithAPathShortEnough) {
    struct Case {
        const char* what;
        std::string tovah;
        int x, y;
        bool taken;
        std::string target;  // the cell next to the target, "" for none
    };
    // Her start (45, 15) is cell (4, 2), two columns left of the wall.
    const std::string near =
        "[Tovah]\nx = 45\ny = 15\nspeed = 3\nlightR = 2\ndistance = 150\nkeyDelta = 4\nstate = 1\n";
    // Same start as kTovah, but a distance of 5 allows only very short orders.
    const std::string shortReach =
        "[Tovah]\nx = 15\ny = 15\nspeed = 3\nlightR = 2\ndistance = 5\nkeyDelta = 4\nstate = 1\n";
    const std::vector<Case> cases = {
        // (65, 15) is on the wall in column 6; 6 pixels right is column 7.
        {"a closed cell next to an open one", near, 65, 15, true, "7,3"},
        {"farther than the distance allows", shortReach, 25, 75, false, ""},
        {"within the distance", shortReach, 25, 27, true, "1,3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case builds the room again with its own Tovah section.
        play(kMapInfo + c.tovah + kFuns);
        EXPECT_EQ(room().MoveToPos(c.x, c.y), c.taken);
        EXPECT_EQ(tovah().path.IsPathSuccess(), c.taken);
        // A refused order must leave no path at all, which the line above checks.
        if (!c.taken) continue;
        walk();
        EXPECT_EQ(cellOfTovah(), c.target);
    }
}

TEST_F(VentMaze, TheFindsShowTheirPhotosAndMessagesAndBothWin) {
    play();
    // midX and midY give the centre of the invisible marker, the point CheckEndOfGame is tested
    // with.
    const int dx = midX(item("DRAGON"));
    const int dy = midY(item("DRAGON"));
    const int ex = midX(item("EXIT"));
    const int ey = midY(item("EXIT"));
    room().CheckEndOfGame(ex, ey);
    EXPECT_TRUE(room().IsExitFound());
    EXPECT_TRUE(item("FOTO_EXIT").IsVisible());
    EXPECT_FALSE(item("EXIT").IsVisible()) << "the markers stay invisible";
    EXPECT_FALSE(room().IsWon());
    // Finding the exit a second time adds no message, which the two-message list below shows.
    room().CheckEndOfGame(ex, ey);
    room().CheckEndOfGame(dx, dy);
    EXPECT_TRUE(item("FOTO_DRAGO").IsVisible());
    EXPECT_TRUE(room().IsWon());
    EXPECT_EQ(gui.messages,
              (std::vector<std::string>{"Hall:MSG_SEEEXITBEFOREDRAGON", "Hall:MSG_SEEDRAGONAFTEREXIT"}));
    gui.messages.clear();
    room().CheckEndOfGame(dx, dy);
    EXPECT_TRUE(gui.messages.empty()) << "a second pass finds nothing";

    // Both markers under one point: the dragon only.
    hall->Reset();
    item("EXIT").SetCoord(item("DRAGON").GetCoord());
    // With both markers under the point, the dragon is taken and the exit is left unfound.
    room().CheckEndOfGame(dx, dy);
    EXPECT_TRUE(room().IsDragonFound());
    EXPECT_FALSE(room().IsExitFound());
    EXPECT_EQ(gui.messages, (std::vector<std::string>{"Hall:MSG_SEEDRAGONBEFOREEXIT"}));
}

// Solve makes the finds still to make, the dragon first: a find made by
// hand is not made again, so its photo, which the case may have put away
// once its line was read, stays as it is and its line is not said twice.
TEST_F(VentMaze, SolveMakesTheFindsStillToMakeInOrder) {
    // Each case says which find is made by hand first, and the lines Solve must then say.
    const struct {
        const char* byHand;
        std::vector<std::string> solveSays;
    } cases[] = {
        {"", {"Hall:MSG_SEEDRAGONBEFOREEXIT", "Hall:MSG_SEEEXITAFTERDRAGON"}},
        {"EXIT", {"Hall:MSG_SEEDRAGONAFTEREXIT"}},
        {"DRAGON", {"Hall:MSG_SEEEXITAFTERDRAGON"}},
    };
    // The room is played once; each case starts from a reset instead of a new room.
    play();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("by hand: ") + c.byHand);
        hall->Reset();
        const std::string byHand = c.byHand;
        if (!byHand.empty()) {
            room().CheckEndOfGame(midX(item(byHand)), midY(item(byHand)));
            // Put away, as the case does once the find's line is read.
            item(byHand == "EXIT" ? "FOTO_EXIT" : "FOTO_DRAGO").SetVisible(false);
        }
        gui.messages.clear();
        // Solve runs the room's own finds in order.
        hall->ExecuteAllAccessibleActions();
        EXPECT_TRUE(room().IsWon());
        // A photo shown by Solve is visible; a photo put away after a find by hand stays hidden.
        EXPECT_EQ(item("FOTO_DRAGO").IsVisible(), byHand != "DRAGON");
        EXPECT_EQ(item("FOTO_EXIT").IsVisible(), byHand != "EXIT");
        EXPECT_EQ(gui.messages, c.solveSays);
        EXPECT_TRUE(alice.told.empty()) << "the base's passes are not run";
    }
}

// A won room offers no solving: the panel, which follows the room's Solve
// flag, hides the button. A reset offers it again.
TEST_F(VentMaze, AWonRoomNoLongerOffersSolve) {
    // Two ways to win, both checked against the Solve button the same way.
    const std::vector<std::pair<const char*, std::function<void()>>> wins = {
        {"both finds", [this] {
             room().CheckEndOfGame(midX(item("EXIT")), midY(item("EXIT")));
             room().CheckEndOfGame(midX(item("DRAGON")), midY(item("DRAGON")));
         }},
        {"Solve", [this] { hall->ExecuteAllAccessibleActions(); }},
    };
    play();
    for (const auto& [how, win] : wins) {
        SCOPED_TRACE(how);
        hall->Reset();
        ASSERT_TRUE(room().IsEnableSolveBtn());
        // One find alone must leave Solve on offer.
        room().CheckEndOfGame(midX(item("EXIT")), midY(item("EXIT")));
        EXPECT_TRUE(room().IsEnableSolveBtn()) << "one find is no win";
        win();
        ASSERT_TRUE(room().IsWon());
        EXPECT_FALSE(room().IsEnableSolveBtn());
    }
    // After the last win, a reset must offer Solve again.
    hall->Reset();
    EXPECT_TRUE(room().IsEnableSolveBtn());
}

TEST_F(VentMaze, InEditorModeTheRightButtonPaintsAndF4WritesTheMap) {
    // EditorMode = 1 switches on painting with the right button and writing with F4.
    play("[MapInfo]\nCellWidth = 6\nCellHeight = 10\nUnitSize = 1\nEditorMode = 1\n" + kTovah + kFuns);
    ASSERT_TRUE(room().IsEditorMode());
    CPathEngine& engine = room().GetEngine();
    // Screen (25, 45) is cell (2, 7).
    MacSetWindowMouse(25, 45);  // cell (2, 7)
    // Button value 2 is the right button; 1 is the left button, used for orders.
    MacSetMouseButtons(2);
    frame(0);
    for (int x = 0; x < 12; ++x)
        for (int y = 0; y < 16; ++y) {
            // The brush closes the 3 x 3 block around the cell, columns 1 to 3 and rows 6 to 8.
            // GetCellState is true for open cells.
            const bool painted = x >= 1 && x <= 3 && y >= 6 && y <= 8;
            EXPECT_EQ(engine.GetCellState(x, y), !painted && !(x == 6 && y <= 11)) << x << "," << y;
        }
    // Holding shift while dragging to cell (3, 7) opens the 3 x 3 block around it, columns 2 to 4,
    // and leaves column 1 closed.
    MacSetKeyDown(cMapBuilder::kKeyShift, true);
    MacSetWindowMouse(35, 45);  // cell (3, 7)
    frame(0);
    MacSetKeyDown(cMapBuilder::kKeyShift, false);
    MacSetMouseButtons(0);
    frame(0);
    EXPECT_FALSE(engine.GetCellState(1, 7));
    for (int x = 2; x <= 4; ++x)
        for (int y = 6; y <= 8; ++y) EXPECT_TRUE(engine.GetCellState(x, y)) << x << "," << y;

    const std::string before = vorn_test::readFile(dir / "inv/Hall/darkway.map");
    // Pressing F4 alone writes nothing; the file is written when F4 is released.
    MacSetKeyDown(cMapBuilder::kKeyF4, true);
    frame(0);
    EXPECT_EQ(vorn_test::readFile(dir / "inv/Hall/darkway.map"), before) << "written when F4 is released";
    MacSetKeyDown(cMapBuilder::kKeyF4, false);
    frame(0);
    // Only column 1, rows 6 to 8, stays painted, so those three bytes at 9 + x * 16 + y turn to
    // 0xFF.
    std::string expected = mapFile();
    for (const auto& [x, y] : {std::pair{1, 6}, std::pair{1, 7}, std::pair{1, 8}})
        expected[9 + static_cast<size_t>(x) * 16 + static_cast<size_t>(y)] = static_cast<char>(0xFF);
    EXPECT_EQ(hex(vorn_test::readFile(dir / "inv/Hall/darkway.map")), hex(expected));
}

TEST_F(VentMaze, ARoomWithoutWhatItWalksOnIsAnOrdinaryRoom) {
    struct Case {
        const char* what;
        std::string sections;
        std::string items;
        std::string logged;
    };
    // The LIGHT section is 23 characters: "[LIGHT]", "Object = light" and two newlines.
    const std::string noLight = std::string(kItems).replace(kItems.find("[LIGHT]\nObject = light\n"), 23, "");
    // The ANIMATION1U section is 29 characters: "[ANIMATION1U]", "Object = crawl" and two
    // newlines.
    const std::string noPose = std::string(kItems).replace(kItems.find("[ANIMATION1U]\nObject = crawl\n"), 29, "");
    const std::vector<Case> cases = {
        {"no map section", kTovah + kFuns, kItems, "cannot be crawled: no cell sizes"},
        {"a row height of 0", "[MapInfo]\nCellWidth = 0\nCellHeight = 10\nUnitSize = 1\n" + kTovah, kItems,
         "cannot be crawled: no cell sizes"},
        {"no torch", kMapInfo + kTovah, noLight, "cannot be crawled: no item LIGHT"},
        {"no crawling pose", kMapInfo + kTovah, noPose, "cannot be crawled: no item ANIMATION1U"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        play(c.sections, c.items);
        EXPECT_FALSE(room().IsUsable());
        // Each failure is logged exactly once with the room's name, and the reason follows on the
        // same text.
        EXPECT_EQ(log.count("cVentMazePuzzleRoom. Room <Hall> cannot be crawled"), 1u) << log.raw();
        EXPECT_TRUE(log.contains(c.logged)) << log.raw();
        EXPECT_EQ(room().GetEngine().GetWidth(), 0u) << "no map loaded";
        // In a room that cannot be crawled, neither orders, nor Solve, nor finds have any effect.
        holdAt(25, 75);
        frame(kFrame);
        release();
        EXPECT_FALSE(tovah().path.IsPathSuccess()) << "no order";
        hall->ExecuteAllAccessibleActions();
        EXPECT_FALSE(room().IsWon());
        EXPECT_FALSE(room().IsDragonFound() || room().IsExitFound());
    }
}

TEST_F(VentMaze, AMissingMapIsLoggedAndTheRoomStillPlays) {
    play(kMapInfo + kTovah + kFuns, kItems, false);
    // The missing map is named by its full investigations path.
    EXPECT_TRUE(log.contains("Map with name \"investigations:Hall/darkway.map\" not found")) << log.raw();
    // Without a map no cell is open, so no order is taken.
    EXPECT_FALSE(room().MoveToPos(25, 75));
}

// The room's own part of its record, after the base's.
class VentMazeRecord : public VentMaze {
protected:
    // The whole save begins with the base's bytes, so cutting off their length leaves the room's
    // own part.
    std::string ownPart() {
        SaveWriter whole;
        hall->SaveSelf(nullptr, whole);
        SaveWriter base;
        hall->CRoomBase::SaveSelf(nullptr, base);
        return written(whole).substr(base.size());
    }
    std::string basePart() {
        SaveWriter base;
        hall->CRoomBase::SaveSelf(nullptr, base);
        return written(base);
    }
    // Loads a record; whether the reader is still good.
    bool loadRecord(const std::string& record) {
        SaveReader in = game_test::readerOver(record);
        hall->LoadSelf(nullptr, in);
        // A record counts as taken only when it is read without failure and to its last byte.
        return !in.failed() && in.atEnd();
    }
    // The parameters fill the fields of the own part in the order the room writes them. Distance
    // 150 and keyDelta 4 are two little-endian 16-bit values, and the path defaults to two zero
    // u32s.
    std::string tail(bool editor, const std::string& folder, bool dragon, bool exit, bool won, bool playing,
                     const std::string& torch = "Hall:LIGHT", float speed = 3, const std::string& knots = u32(0),
                     const std::string& path = u32(0) + u32(0)) {
        return f32(0) + knots + u32(2) + z("Hall:ANIMATION1U") + z("Hall:ANIMATION1IDLEU") +
               z("Hall:ANIMATION1IDLEU") + z(torch) + f32(speed) + u32(0) + bytes({150, 0, 4, 0}) + f32(2) + path + f32(15) + f32(15) + u32(1) + bytes({editor}) + z(folder) +
               bytes({dragon, exit, won, playing});
    }
};

TEST_F(VentMazeRecord, TheTailHoldsTovahTheFindsAndTheSteps) {
    play();
    room().CheckEndOfGame(midX(item("EXIT")), midY(item("EXIT")));
    // Only the exit flag is set; the saved folder is the room's own, "investigations:Hall/".
    EXPECT_EQ(hex(ownPart()), hex(tail(false, "investigations:Hall/", false, true, false, false)));
}

TEST_F(VentMazeRecord, ARoundTripMidCrawlRestartsTheStepAndItsSound) {
    play();
    holdAt(25, 75);
    frame(0);
    release();
    // Three frames after the order put her partway into a step.
    for (int i = 0; i < 3; ++i) frame(kFrame);
    const size_t baseSize = basePart().size();
    const std::string record = basePart() + ownPart();
    int knotX = 0;
    int knotY = 0;
    // The first knot of the step's curve is where the step began.
    tovah().curve.GetKnot(0, knotX, knotY);
    ASSERT_NE(text(tovah().unit.GetCenterCoord()),
              text(D3DXVECTOR2(static_cast<float>(knotX), static_cast<float>(knotY))))
        << "saved mid-step";
    const unsigned index = tovah().path.GetPosIndex();
    const unsigned count = tovah().path.GetStepsCount();

    // The loop is stopped first, so that the test can tell the load started it again.
    hall->StopAllLoopedSounds();
    ASSERT_FALSE(steps().isPlaying());
    // The record is loaded into a reset room, as on continuing a game.
    hall->Reset();
    ASSERT_TRUE(loadRecord(record)) << log.raw();
    EXPECT_EQ(tovah().path.GetPosIndex(), index);
    EXPECT_EQ(tovah().path.GetStepsCount(), count);
    EXPECT_TRUE(steps().isPlaying()) << "looping again";
    EXPECT_TRUE(room().IsStepsPlaying());
    // The step's curve starts again from its first knot.
    float x = 0;
    float y = 0;
    tovah().curve.GetMoveCoord(&x, &y, nullptr);
    EXPECT_EQ(text(D3DXVECTOR2(x, y)), text(D3DXVECTOR2(static_cast<float>(knotX), static_cast<float>(knotY))));
    // Saving again right after the load gives the same bytes.
    EXPECT_EQ(hex(ownPart()), hex(record.substr(baseSize)));
    walk();
    // She finishes the walk in the same cell as an unsaved crawl.
    EXPECT_EQ(cellOfTovah(), "1,11");
}

TEST_F(VentMazeRecord, ASavedGameNeitherMovesTheMapNorPaints) {
    play();
    const std::string base = basePart();
    // The record asks for editor mode and another folder; the load must take neither.
    ASSERT_TRUE(loadRecord(base + tail(true, "elsewhere:", true, false, false, false)));
    EXPECT_FALSE(room().IsEditorMode());
    EXPECT_EQ(room().GetMapFile(), "investigations:Hall/darkway.map");
    EXPECT_TRUE(room().IsDragonFound());
    // The saved own part shows the room's own folder and editor off again, with the loaded dragon
    // find.
    EXPECT_EQ(hex(ownPart()), hex(tail(false, "investigations:Hall/", true, false, false, false)));
}

// A game saved after the win while Solve was still offered: once loaded,
// the room offers none.
TEST_F(VentMazeRecord, AWonRecordOffersNoSolve) {
    play();
    ASSERT_TRUE(room().IsEnableSolveBtn());
    // The won flag alone, with both finds, turns the Solve button off.
    ASSERT_TRUE(loadRecord(basePart() + tail(false, "investigations:Hall/", true, true, true, false)));
    EXPECT_FALSE(room().IsEnableSolveBtn());
}

TEST_F(VentMazeRecord, ARecordOfOtherItemsOrNoNumbersIsRefused) {
    play();
    const std::string base = basePart();
    const std::string good = tail(false, "investigations:Hall/", false, false, false, false);
    std::string otherFrame = good;
    // "Hall:ANIMATION1U" is 16 characters, and its first match is the first frame name, which is
    // replaced by a fan item.
    otherFrame.replace(otherFrame.find("Hall:ANIMATION1U"), 16, "Hall:FUN1");
    std::string badPose = good;
    // Counted from the end: 4 flag bytes, the editor byte, the folder string and then the 4-byte
    // start state, which is replaced by 2.
    badPose.replace(badPose.size() - 4 - 1 - z("investigations:Hall/").size() - 4, 4, u32(2));
    // Distance 150 is the first 16-bit value after the work state; -25536
    // is what a distance of 40000 was cut to.
    std::string noOrder = good;
    // 0x40, 0x9C little-endian is 40000.
    noOrder.replace(noOrder.find(bytes({150, 0, 4, 0})), 2, bytes({0x40, 0x9C}));
    struct Case {
        const char* what;
        std::string record;
    };
    const std::vector<Case> cases = {
        {"a torch that is not LIGHT", tail(false, "", false, false, false, false, "Hall:FUN1")},
        {"a frame that is not a pose item", otherFrame},
        {"a speed that is no number",
         tail(false, "", false, false, false, false, "Hall:LIGHT", std::numeric_limits<float>::quiet_NaN())},
        {"a start pose of neither kind", badPose},
        {"a speed no setting gives",
         tail(false, "", false, false, false, false, "Hall:LIGHT", 1e30f)},
        {"a distance that takes no order", noOrder},
        {"cut short", good.substr(0, good.size() - 1)},
        // The grid is 12 x 16 cells; a step turns its next cell into a
        // screen place, and the curve halves the sum of two knots.
        {"a path cell beyond the grid's columns",
         tail(false, "", false, false, false, false, "Hall:LIGHT", 3, u32(0),
              u32(2) + u32(12) + u32(3) + u32(1) + u32(3) + u32(0))},
        {"a path cell far off",
         tail(false, "", false, false, false, false, "Hall:LIGHT", 3, u32(0),
              u32(2) + u32(1) + u32(3) + u32(0x80000000) + u32(0x7FFFFFFF) + u32(0))},
        {"a step knot at the end of the int range",
         tail(false, "", false, false, false, false, "Hall:LIGHT", 3,
              u32(4) + u32(15) + u32(15) + u32(0) + u32(0) + u32(0) + u32(0) + u32(0x7FFFFFFF) + u32(15))},
        {"a step knot left of the scene",
         tail(false, "", false, false, false, false, "Hall:LIGHT", 3,
              u32(4) + u32(0xFFFF7FFF) + u32(15) + u32(0) + u32(0) + u32(0) + u32(0) + u32(20) + u32(15))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A refused record must leave the room as it was: no find, the speed of 3 and the same own
        // part as before.
        EXPECT_FALSE(loadRecord(base + c.record));
        EXPECT_FALSE(room().IsDragonFound());
        EXPECT_EQ(tovah().speed, 3.0f);
        EXPECT_EQ(hex(ownPart()), hex(good));
    }
}

// A new case after a continue whose record was refused: the room's reset
// gives back everything its records hold (the scene's objects and its
// own), as in a room that never loaded one.
TEST_F(VentMazeRecord, AResetAfterARecordMidCrawlIsAFreshRoom) {
    // Saves the scene's objects alone, the part of a game that holds the items' poses and places.
    const auto objects = [this] {
        SaveWriter out;
        hall->GetSpyItemManager().GetObjManager().SaveSelf(nullptr, out);
        return written(out);
    };
    play();
    // Mid-step, in the crawling pose, with the torch and the start moved
    // by the record.
    holdAt(25, 75);
    frame(0);
    release();
    for (int i = 0; i < 3; ++i) frame(kFrame);
    // Each field the record carries is moved away from its setting, so that the reset below has
    // something to undo.
    tovah().lightR = 3;
    tovah().speed = 5;
    tovah().startPos = D3DXVECTOR2(45, 75);
    tovah().startState = cVentMazePuzzleRoom::kCrawling;
    ASSERT_EQ(tovah().unit.GetActiveId(), cVentMazePuzzleRoom::kCrawling);
    const std::string objectsMid = objects();
    const std::string record = basePart() + ownPart();

    // A new room is reset to give the bytes of a room that never loaded a record.
    play();
    hall->Reset();
    const std::string fresh = objects() + basePart() + ownPart();
    // Another new room, loaded with the mid-crawl objects and record, stands for the continued
    // game.
    play();
    SaveReader objectsIn = game_test::readerOver(objectsMid);
    hall->GetSpyItemManager().GetObjManager().LoadSelf(nullptr, objectsIn);
    ASSERT_FALSE(objectsIn.failed()) << objectsIn.error();
    ASSERT_TRUE(loadRecord(record)) << log.raw();
    ASSERT_TRUE(room().IsStepsPlaying());
    hall->Reset();
    // The objects are compared on their own first, so a mismatch there is reported apart from the
    // room's part.
    EXPECT_EQ(hex(objects()), hex(fresh.substr(0, objects().size())));
    EXPECT_EQ(hex(objects() + basePart() + ownPart()), hex(fresh));
    // The reset stops the steps loop started by the record.
    EXPECT_FALSE(steps().isPlaying());
}

// Every number of the settings against its range: a value outside it, no
// number or a missing key is held (or reads as its fallback) with one line
// naming the room, the section and the key; what reaches the scene's record
// (the start, the torch's zoom, a fan's offset) stays within its limits, so
// that the room's save is taken back.
TEST_F(VentMaze, EverySettingIsHeldToItsRangeWithOneLine) {
    // Replaces the line of one key in kTovah; an empty value drops the line, and a key not found
    // leaves the text as it is.
    const auto tovahWith = [](const std::string& key, const std::string& value) {
        std::string t = kTovah;
        const size_t at = t.find("\n" + key + " = ");
        if (at == std::string::npos) return t;
        const size_t end = t.find('\n', at + 1);
        return t.substr(0, at + 1) + (value.empty() ? "" : key + " = " + value + "\n") + t.substr(end + 1);
    };
    struct Case {
        std::string what;
        std::string sections;
        std::string logged;  // "" for no line
        std::function<void()> check;
    };
    using Room = cVentMazePuzzleRoom;
    const std::vector<Case> cases = {
        {"the demo's numbers", kMapInfo + kTovah + kFuns, "", [this] { EXPECT_EQ(tovah().distance, 150); }},
        {"a torch zoom beyond the scene's record", kMapInfo + tovahWith("lightR", "120") + kFuns,
         "section [Tovah]: key \"lightR\" = 120 is outside 0 to 100, held to 100",
         [this] { EXPECT_EQ(item("LIGHT").GetZoom().x, 100.0f); }},
        {"a start far right", kMapInfo + tovahWith("x", "50000") + kFuns,
         "section [Tovah]: key \"x\" = 50000 is outside -16383 to 16383, held to 16383",
         [this] { EXPECT_EQ(centre().x, 16383.0f); }},
        {"a start of no number", kMapInfo + tovahWith("y", "far") + kFuns,
         "section [Tovah]: key \"y\" is not a number (\"far\"), read as 0",
         [this] { EXPECT_EQ(centre().y, 0.0f); }},
        {"a speed of 0", kMapInfo + tovahWith("speed", "0") + kFuns,
         "section [Tovah]: key \"speed\" = 0 is outside 0.1 to 1000, held to 0.1",
         [this] { EXPECT_FLOAT_EQ(tovah().speed, Room::kMinSpeed); }},
        {"a speed backwards", kMapInfo + tovahWith("speed", "-3") + kFuns, "key \"speed\" = -3 is outside",
         [this] { EXPECT_FLOAT_EQ(tovah().speed, Room::kMinSpeed); }},
        {"a speed of 1e30", kMapInfo + tovahWith("speed", "1e30") + kFuns, "key \"speed\" = 1e+30 is outside",
         [this] { EXPECT_EQ(tovah().speed, Room::kMaxSpeed); }},
        {"no speed", kMapInfo + tovahWith("speed", "") + kFuns, "section [Tovah]: no key \"speed\", read as 0.1",
         [this] { EXPECT_FLOAT_EQ(tovah().speed, Room::kMinSpeed); }},
        // Cut to 16 bits it was -25536: no order was ever taken.
        {"a distance beyond 16 bits", kMapInfo + tovahWith("distance", "40000") + kFuns,
         "section [Tovah]: key \"distance\" = 40000 is outside 1 to 1000, held to 1000",
         [this] { EXPECT_TRUE(room().MoveToPos(25, 75)); }},
        {"a distance of 0", kMapInfo + tovahWith("distance", "0") + kFuns, "key \"distance\" = 0 is outside",
         [this] { EXPECT_EQ(tovah().distance, 1); }},
        {"a key delta beyond 16 bits", kMapInfo + tovahWith("keyDelta", "70000") + kFuns,
         "key \"keyDelta\" = 70000 is outside -32768 to 32767, held to 32767",
         [this] { EXPECT_EQ(tovah().keyDelta, 32767); }},
        {"a unit size of 0", replaced(kMapInfo, "UnitSize = 1", "UnitSize = 0") + kTovah + kFuns,
         "section [MapInfo]: key \"UnitSize\" = 0 is outside 1 to 32, held to 1",
         [this] { EXPECT_TRUE(room().MoveToPos(25, 75)); }},
        {"a unit size of 500", replaced(kMapInfo, "UnitSize = 1", "UnitSize = 500") + kTovah + kFuns,
         "key \"UnitSize\" = 500 is outside 1 to 32, held to 32", [] {}},
        {"a fan moved far off", kMapInfo + kTovah + "[Funs]\ncount = 1\nFUN1 = 90 50000 -3\n",
         "section [Funs]: key \"FUN1\" moves the fan by 50000, held to 16383",
         [this] { EXPECT_EQ(item("FUN1").GetCoord().x, 30.0f + 16383.0f); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        play(c.sections);
        // Every case here must still give a crawlable room; only the value changes.
        ASSERT_TRUE(room().IsUsable()) << log.raw();
        if (c.logged.empty()) {
            // With the settings in range, no line naming a section may appear.
            EXPECT_FALSE(log.contains("cVentMazePuzzleRoom. Room <Hall>, section")) << log.raw();
        } else {
            EXPECT_EQ(log.count("cVentMazePuzzleRoom. Room <Hall>, section"), 1u) << log.raw();
            EXPECT_TRUE(log.contains(c.logged)) << log.raw();
        }
        c.check();
        // What the room saves, its records take back.
        SaveWriter objects;
        hall->GetSpyItemManager().GetObjManager().SaveSelf(nullptr, objects);
        SaveWriter own;
        hall->SaveSelf(nullptr, own);
        SaveReader objectsIn(objects.data(), objects.size());
        hall->GetSpyItemManager().GetObjManager().LoadSelf(nullptr, objectsIn);
        EXPECT_FALSE(objectsIn.failed()) << objectsIn.error();
        SaveReader ownIn(own.data(), own.size());
        hall->LoadSelf(nullptr, ownIn);
        EXPECT_FALSE(ownIn.failed()) << ownIn.error();
    }
}

TEST_F(VentMaze, ACellSizeBeyondItsRangeLeavesAnOrdinaryRoom) {
    // CellHeight is the column width; 100000 is over the limit of 256.
    play("[MapInfo]\nCellWidth = 6\nCellHeight = 100000\nUnitSize = 1\n" + kTovah + kFuns);
    EXPECT_FALSE(room().IsUsable());
    EXPECT_TRUE(log.contains("cannot be crawled: no cell size of at most 256 (CellWidth 6, CellHeight 100000)")) << log.raw();
}

}  // namespace
