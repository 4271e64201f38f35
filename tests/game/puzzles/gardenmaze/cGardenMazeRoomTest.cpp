// The garden maze on a fixture of the demo's shape: building and its
// refusals, reset and the border lists, the first entry, the figures'
// poses, walks and gates, the suspect's escape planner, the worker tasks
// held by the room's lock, the win and the record.

#include "game/puzzles/gardenmaze/cGardenMazeRoom.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GardenFixture.h"
#include "game/puzzles/kit/common/PuzzleHelpers.h"
#include "game/save/SaveReader.h"
#include "game/save/SaveWriter.h"
#include "vorn/audio/aSound.h"

namespace {

using garden_test::GardenMaze;
using garden_test::LockHolder;
using garden_test::cellY;
using Room = cGardenMazeRoom;

std::string list(const std::vector<Room::CELL_INFO*>& cells) {
    std::string out;
    for (const Room::CELL_INFO* c : cells) out += (out.empty() ? "" : " ") + c->name;
    return out;
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// ---- building and reset

TEST_F(GardenMaze, BuildsCellsGatesAndTheClockwiseBorderLists) {
    play();
    ASSERT_TRUE(room().IsUsable()) << log.raw();
    EXPECT_TRUE(room().IsEnableSolveBtn());
    EXPECT_EQ(room().GetBuilder().GetCellWidth(), 10u) << "columns are CellHeight wide";
    EXPECT_EQ(room().GetBuilder().GetCellHeight(), 6u) << "rows are CellWidth high";
    EXPECT_EQ(probe().Engine().GetWidth(), 100u);
    ASSERT_EQ(probe().DoorInfos().size(), 3u);
    EXPECT_EQ(probe().Doors().GetList().front().offset.x, 3.0f);
    EXPECT_EQ(std::next(probe().Doors().GetList().begin())->offset.x, -2.0f) << "no offset key keeps (-2, -2)";

    const auto& border = probe().Cells().border;
    EXPECT_EQ(list(border[Room::kUp]), "1 2 3");
    EXPECT_EQ(list(border[Room::kRight]), "3 6 9");
    EXPECT_EQ(list(border[Room::kDown]), "9 8 7");
    EXPECT_EQ(list(border[Room::kLeft]), "7 4 1");

    struct Side {
        std::string cell;
        int side;
        bool open;
        std::string gate;
    };
    const std::vector<Side> sides = {
        {"1", Room::kRight, true, "12"}, {"2", Room::kLeft, true, "12"}, {"1", Room::kDown, true, ""},
        {"5", Room::kLeft, true, "45"},  {"9", Room::kUp, true, "69"},   {"6", Room::kDown, true, "69"},
        {"7", Room::kLeft, false, ""},   {"8", Room::kDown, true, ""},   {"2", Room::kDown, false, ""},
    };
    for (const Side& s : sides) {
        SCOPED_TRACE(s.cell + " side " + std::to_string(s.side));
        EXPECT_EQ(cell(s.cell).open[s.side], s.open);
        EXPECT_EQ(cell(s.cell).gates[s.side], s.gate.empty() ? nullptr : gate(s.gate));
    }
    EXPECT_FALSE(log.contains("Door Find Error")) << log.raw();
}

TEST_F(GardenMaze, AResetOpensEveryGateAndKeepsTheFilesCellsUnderEach) {
    play();
    for (auto& info : probe().DoorInfos()) {
        SCOPED_TRACE(info.name);
        EXPECT_TRUE(cDoorsManager::IsOpened(info.gate));
        const aRect r = figures().GetCorectedDoorRect(info.gate);
        ASSERT_FALSE(info.saved.empty());
        EXPECT_EQ(info.saved.size(), r.w / 10u);
        EXPECT_EQ(info.saved[0].size(), r.h / 6u);
        // The opening's cells under the gate are open in the file.
        const auto hedges = garden_test::hedges();
        for (size_t i = 0; i < info.saved.size(); ++i)
            for (size_t j = 0; j < info.saved[i].size(); ++j)
                EXPECT_EQ(info.saved[i][j] == 255, hedges[r.x / 10 + i][r.y / 6 + j]) << i << "," << j;
    }
    // A shut gate closes its middle strip; opening gives the file's cells back.
    cDoorsManager::DOORS* g = gate("12");
    figures().CloseDoor(g);
    EXPECT_FALSE(probe().Engine().GetCellStateSafe(49, 31));
    EXPECT_TRUE(probe().Engine().GetCellStateSafe(50, 31)) << "one column of the two";
    figures().OpenDoor(g);
    EXPECT_TRUE(probe().Engine().GetCellStateSafe(49, 31));
}

TEST_F(GardenMaze, ARoomWithoutAMazeIsAnOrdinaryRoom) {
    struct Case {
        std::string what;
        std::string sections;
        std::string items;
        std::string logged;
    };
    const std::string s = garden_test::settings();
    const std::string i = garden_test::items();
    const std::vector<Case> cases = {
        {"no row height", replaced(s, "CellWidth = 6", "CellWidth = 0"), i, "a cell size below 1"},
        {"no column width", replaced(s, "CellHeight = 10", "CellHeight = -3"), i, "a cell size below 1"},
        {"a row height beyond a picture", replaced(s, "CellWidth = 6", "CellWidth = 100000"), i,
         "a cell size above 256"},
        {"no cells", replaced(s, "ids = 1, 2, 3, 4, 5, 6, 7, 8, 9", "ids ="), i, "no cells"},
        {"a cell without its item", s, replaced(i, "[CELL4]", "[CELLX]"), "no item CELL4"},
        {"a start cell of no name", replaced(s, "StartCell = 8", "StartCell = 10"), i, "no start cell \"10\""},
        {"a pose missing", s, replaced(i, "[ANIMATION2IDLEL]", "[ANIMATION2IDLE]"), "ANIMATION2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        play(c.sections, c.items);
        EXPECT_FALSE(room().IsUsable());
        EXPECT_TRUE(log.contains("Room <Hall>: no maze: ")) << log.raw();
        EXPECT_TRUE(log.contains(c.logged)) << log.raw();
        // Clicks start nothing and the frame steps.
        click(600, 552);
        frame(0.1f);
        EXPECT_EQ(room().GetWorker().GetPlayerTaskStarts(), 0u);
        room().ExecuteAllAccessibleActions();
        EXPECT_FALSE(room().IsWon());
    }
}

TEST_F(GardenMaze, BadSidesAndGatesAreLoggedAndLeftOut) {
    std::string s = replaced(garden_test::settings(), "7 = 1\n", "7 = 1, 5, -1\n");
    s = replaced(s, "d9 = 69, 2\n", "d9 = 69, 2, 45\n");
    s = replaced(s, "ids = 12, 45, 69", "ids = 12, 45, 69, 78");
    play(s);
    ASSERT_TRUE(room().IsUsable()) << log.raw();
    EXPECT_TRUE(log.contains("cell \"7\" names side 5, ignored")) << log.raw();
    EXPECT_TRUE(log.contains("cell \"7\" names side -1, ignored")) << log.raw();
    EXPECT_TRUE(log.contains("gates of cell \"9\" end in a lone 45, ignored")) << log.raw();
    EXPECT_TRUE(log.contains("gate \"78\" lacks an item")) << log.raw();
    EXPECT_EQ(probe().DoorInfos().size(), 3u);
    EXPECT_TRUE(cell("7").open[Room::kRight]);
    EXPECT_EQ(cell("9").gates[Room::kUp], gate("69"));
}

// Every number of the settings against its range: a value outside it, no
// number or a missing key is held (or reads as its fallback) with one line
// naming the room, the section and the key; the maze still plays.
TEST_F(GardenMaze, EverySettingIsHeldToItsRangeWithOneLine) {
    struct Case {
        std::string what;
        std::string sections;
        std::string logged;  // "" for no line
        std::function<void()> check;
    };
    const std::string s = garden_test::settings();
    const std::vector<Case> cases = {
        {"the demo's numbers", s, "", [this] { EXPECT_EQ(room().GetMapInfo().unitSize, 3); }},
        {"a unit size of 0", replaced(s, "UnitSize = 3", "UnitSize = 0"),
         "section [MapInfo]: key \"UnitSize\" = 0 is outside 1 to 32, held to 1",
         [this] { EXPECT_EQ(room().GetMapInfo().unitSize, 1); }},
        // Its nearby search ran 499 rounds on the worker.
        {"a unit size of 500", replaced(s, "UnitSize = 3", "UnitSize = 500"),
         "section [MapInfo]: key \"UnitSize\" = 500 is outside 1 to 32, held to 32",
         [this] { EXPECT_EQ(room().GetMapInfo().unitSize, 32); }},
        {"a gate that shuts at once", replaced(s, "CloseDoor = 0.5", "CloseDoor = -1"),
         "section [Timers]: key \"CloseDoor\" = -1 is outside 0 to 60, held to 0", [] {}},
        {"no open wait", replaced(s, "OpenDoor = 0.5\n", ""), "section [Timers]: no key \"OpenDoor\", read as 0",
         [] {}},
        {"Oro standing still", replaced(s, "OroSpeed = 7", "OroSpeed = 0"),
         "section [Timers]: key \"OroSpeed\" = 0 is outside 0.1 to 1000, held to 0.1",
         [this] { EXPECT_FLOAT_EQ(oro().speed, Room::kMinSpeed); }},
        {"Oro walking backwards", replaced(s, "OroSpeed = 7", "OroSpeed = -7"), "key \"OroSpeed\" = -7 is outside",
         [this] { EXPECT_FLOAT_EQ(oro().speed, Room::kMinSpeed); }},
        {"Tovah at 1e30", replaced(s, "RavelleSpeed = 8", "RavelleSpeed = 1e30"),
         "key \"RavelleSpeed\" = 1e+30 is outside 0.1 to 1000, held to 1000",
         [this] { EXPECT_EQ(tovah().speed, Room::kMaxSpeed); }},
        {"Tovah's speed no number", replaced(s, "RavelleSpeed = 8", "RavelleSpeed = fast"),
         "key \"RavelleSpeed\" is not a number (\"fast\"), read as 0.1", [] {}},
        {"a swing far off", replaced(s, "SWING12 = 3 4", "SWING12 = 3 40000"),
         "section [Doors]: key \"SWING12\" moves the swing by \"3 40000\", held to -16383 to 16383", [] {}},
        {"a swing of no numbers", replaced(s, "SWING12 = 3 4", "SWING12 = left"),
         "section [Doors]: key \"SWING12\" is not two numbers (\"left\"), read as -2 -2", [] {}},
        {"no gates", replaced(s, garden_test::kDoors, ""), "no section [Doors]: a maze without gates",
         [this] { EXPECT_TRUE(probe().DoorInfos().empty()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        play(c.sections);
        ASSERT_TRUE(room().IsUsable()) << log.raw();
        if (c.logged.empty()) {
            EXPECT_FALSE(log.contains("cGardenMazeRoom. Room <Hall>")) << log.raw();
        } else {
            EXPECT_EQ(log.count("cGardenMazeRoom. Room <Hall>"), 1u) << log.raw();
            EXPECT_TRUE(log.contains(c.logged)) << log.raw();
        }
        c.check();
    }
}

// ---- entry, win and steps

TEST_F(GardenMaze, TheFirstEntryPlacesBothFiguresAndSendsOroToTheStartCell) {
    play();
    const D3DXVECTOR2 start = centre(8);
    EXPECT_EQ(tovah().unit.GetCoord().x, 20.0f);
    EXPECT_EQ(tovah().unit.GetCoord().y, start.y);
    EXPECT_EQ(oro().unit.GetCoord().x, start.x);
    EXPECT_EQ(oro().unit.GetCoord().y, garden_test::kRoomH - 60.0f);
    EXPECT_EQ(oro().work, Room::kWalking);
    ASSERT_TRUE(oro().path.IsPathSuccess());
    EXPECT_FALSE(room().IsFirstEntry());
    EXPECT_EQ(tovah().unit.GetActiveId(), Room::IDLED);

    // A second entry moves nothing.
    const D3DXVECTOR2 t = tovah().unit.GetCoord();
    const unsigned steps = oro().path.GetStepsCount();
    hall->Entry("Case", nullptr);
    EXPECT_EQ(tovah().unit.GetCoord().x, t.x);
    EXPECT_EQ(oro().path.GetStepsCount(), steps);

    // He walks in and stands one cell short of the start cell's middle.
    settle();
    EXPECT_EQ(name(oro().cell), "8");
    EXPECT_EQ(cellAt(cMazeFigures::UnitPoint(oro())), "8");
    EXPECT_EQ(room().GetWorker().GetPlannerStarts(), 0u);
}

// Solve catches Oro where he is, on his way in as when he stands: one
// press wins, he stays put, and both cards show at once (the suspect's for
// the walk of Solve to take), neither shown again by a later frame.
TEST_F(GardenMaze, SolveCatchesOroWhereHeIsAndShowsBothCardsAtOnce) {
    for (const bool walking : {true, false}) {
        SCOPED_TRACE(walking ? "on his way in" : "standing");
        play();
        ASSERT_EQ(oro().work, Room::kWalking);
        if (!walking) settle();
        const D3DXVECTOR2 at = oro().unit.GetCoord();
        gui.messages.clear();
        room().ExecuteAllAccessibleActions();
        EXPECT_TRUE(room().IsWon());
        EXPECT_EQ(gui.messages, std::vector<std::string>{"Hall:OroIsTaken"});
        EXPECT_TRUE(item("WO_ORO_INFO").IsVisible());
        EXPECT_TRUE(item("WO_ORO_SUSPECT").IsVisible());
        EXPECT_TRUE(room().IsSuspectInfoShown());
        EXPECT_EQ(oro().work, Room::kIdle);
        EXPECT_FALSE(oro().path.IsPathSuccess()) << "he stays where he is";
        EXPECT_EQ(tovah().unit.GetActiveId(), Room::IDLED);
        // Taken, the card stays taken.
        item("WO_ORO_SUSPECT").SetVisible(false);
        frame(0.1f);
        frame(0.1f);
        EXPECT_EQ(oro().unit.GetCoord().x, at.x);
        EXPECT_EQ(oro().unit.GetCoord().y, at.y);
        EXPECT_FALSE(item("WO_ORO_SUSPECT").IsVisible());
        EXPECT_EQ(gui.messages, std::vector<std::string>{"Hall:OroIsTaken"});
    }
}

// A won maze offers no solving, nor does a game saved after the win once
// it is loaded; a reset offers it again.
TEST_F(GardenMaze, AWonMazeNoLongerOffersSolve) {
    play();
    ASSERT_TRUE(room().IsEnableSolveBtn());
    settle();
    room().ExecuteAllAccessibleActions();
    ASSERT_TRUE(room().IsWon());
    EXPECT_FALSE(room().IsEnableSolveBtn());
    SaveWriter out;
    hall->SaveSelf(nullptr, out);

    play();
    ASSERT_TRUE(room().IsEnableSolveBtn());
    SaveReader in(out.data(), out.size());
    hall->LoadSelf(nullptr, in);
    ASSERT_FALSE(in.failed()) << in.error();
    ASSERT_TRUE(room().IsWon());
    EXPECT_FALSE(room().IsEnableSolveBtn());
    hall->Reset();
    EXPECT_TRUE(room().IsEnableSolveBtn());
}

TEST_F(GardenMaze, TheStepsSoundFollowsMovement) {
    play();
    aSound* steps = sound("rosary_steps");
    frame(0.1f);
    EXPECT_TRUE(steps->isPlaying());
    EXPECT_TRUE(room().IsStepsPlaying());
    settle();
    frame(0.1f);
    EXPECT_FALSE(steps->isPlaying());
    EXPECT_FALSE(room().IsStepsPlaying());
}

// ---- figures and clicks

TEST_F(GardenMaze, APoseForEveryStep) {
    play();
    struct Case {
        int pose;
        POINT from, to;
        int expected;
    };
    const std::vector<Case> cases = {
        {Room::IDLED, {5, 5}, {5, 4}, Room::U},      {Room::IDLED, {5, 5}, {6, 4}, Room::RU},
        {Room::IDLED, {5, 5}, {6, 5}, Room::R},      {Room::IDLED, {5, 5}, {6, 6}, Room::RD},
        {Room::IDLED, {5, 5}, {5, 6}, Room::D},      {Room::IDLED, {5, 5}, {4, 6}, Room::LD},
        {Room::IDLED, {5, 5}, {4, 5}, Room::L},      {Room::IDLED, {5, 5}, {4, 4}, Room::LU},
        // Standing still: the standing pose of the current one.
        {Room::L, {5, 5}, {5, 5}, Room::IDLEL},      {Room::IDLEL, {5, 5}, {5, 5}, Room::IDLEL},
        {Room::R, {5, 5}, {5, 5}, Room::IDLER},      {Room::IDLER, {5, 5}, {5, 5}, Room::IDLER},
        {Room::U, {5, 5}, {5, 5}, Room::IDLEU},      {Room::RU, {5, 5}, {5, 5}, Room::IDLEU},
        {Room::LU, {5, 5}, {5, 5}, Room::IDLEU},     {Room::IDLEU, {5, 5}, {5, 5}, Room::IDLEU},
        {Room::D, {5, 5}, {5, 5}, Room::IDLED},      {Room::RD, {5, 5}, {5, 5}, Room::IDLED},
        {Room::LD, {5, 5}, {5, 5}, Room::IDLED},     {Room::OD, {5, 5}, {5, 5}, Room::IDLED},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cMazeFigures::CalcAnimState(c.pose, c.from, c.to), c.expected)
            << c.pose << " " << c.from.x << "," << c.from.y << " to " << c.to.x << "," << c.to.y;
}

TEST_F(GardenMaze, SheWalksEightColumnsASecondAndOroSeven) {
    play();
    settle();
    // Three columns a second over ten-pixel columns: 30 pixels.
    tovah().speed = 3;
    standIn(tovah(), 7);
    tovah().curve.AddKnot(400, 500);
    tovah().curve.AddKnot(600, 500);
    tovah().curve.StartMove();
    ASSERT_TRUE(figures().MoveAnimateUnitByCurve(tovah(), 0.5f));
    EXPECT_FLOAT_EQ(cMazeFigures::UnitPoint(tovah()).x, 415.0f);
    ASSERT_TRUE(figures().MoveAnimateUnitByCurve(tovah(), 1.0f));
    EXPECT_FLOAT_EQ(cMazeFigures::UnitPoint(tovah()).x, 445.0f);
    EXPECT_FLOAT_EQ(oro().speed, 7.0f);
}

TEST_F(GardenMaze, AClickWalksTovahAndAGateClickSwingsItAfterItsWait) {
    play();
    settle();
    standIn(tovah(), 1);
    // A click into cell 2 walks her there; then a click on the open gate 12
    // sends her to it, where she shuts it after "OpenDoor" seconds.
    click(static_cast<int>(centre(2).x), static_cast<int>(centre(2).y));
    room().WaitForThreadEnd();
    EXPECT_EQ(room().GetWorker().GetPlayerTaskStarts(), 1u);
    EXPECT_EQ(tovah().work, Room::kWalking);
    settle();
    EXPECT_EQ(name(tovah().cell), "2");

    CSpyItem& open = item("OTKRVOROTA12");
    click(midX(open), static_cast<int>(open.GetCoord().y) + 48);
    room().WaitForThreadEnd();
    EXPECT_EQ(tovah().gate, gate("12"));
    EXPECT_EQ(tovah().work, Room::kGate);
    int frames = 0;
    while (cDoorsManager::IsOpened(gate("12")) && frames < 2000) {
        frame(1.0f / 30);
        ++frames;
    }
    EXPECT_FALSE(cDoorsManager::IsOpened(gate("12")));
    EXPECT_TRUE(item("SWING12").IsVisible()) << "the swing plays";
    frame(0);
    EXPECT_TRUE(sound("rosary_gate_close")->isPlaying());
    EXPECT_FALSE(sound("rosary_gate_open")->isPlaying());
    EXPECT_FALSE(probe().Engine().GetCellStateSafe(49, 31)) << "the strip is shut";
    EXPECT_EQ(tovah().work, Room::kIdle);
}

TEST_F(GardenMaze, AClickOnAnOpenGateAcrossTovahDoesNothing) {
    play();
    settle();
    CSpyItem& open = item("OTKRVOROTA12");
    // Her frame over the middle strip of the gate.
    tovah().unit.SetCoord(open.GetCoord() + D3DXVECTOR2(0, 16));
    click(midX(open), static_cast<int>(open.GetCoord().y) + 48);
    EXPECT_EQ(room().GetWorker().GetPlayerTaskStarts(), 0u);
    EXPECT_TRUE(cDoorsManager::IsOpened(gate("12")));
}

// She heads for the middle of the open gate's item. Here its leaf, swung
// open, lies against the hedge of cell 1, so that the middle is open
// ground: with the gate shut and Oro running, the search leaves the shut
// strip closed (a target inside it could not be reached), and she walks
// there without swinging the gate.
TEST_F(GardenMaze, WhileOroWalksAShutGateOnlyDrawsHerToIt) {
    play();
    settle();
    probe().Doors().SetOtherDoorState(gate("12"));
    figures().CloseDoor(gate("12"));
    item("OTKRVOROTA12").SetCoord(D3DXVECTOR2(455, 144));
    standIn(tovah(), 1);
    oro().work = Room::kWalking;
    tovah().gate = gate("12");
    ASSERT_TRUE(figures().TryToMoveUnitToPoint(tovah(), 0, 0));
    EXPECT_EQ(tovah().work, Room::kWalking) << "no swing while he runs";
    EXPECT_FALSE(probe().Engine().GetCellStateSafe(49, 31)) << "the shut strip stays shut";
    // With Oro at rest she walks there to open it.
    oro().work = Room::kIdle;
    ASSERT_TRUE(figures().TryToMoveUnitToPoint(tovah(), 0, 0));
    EXPECT_EQ(tovah().work, Room::kGate);
    EXPECT_FALSE(probe().Engine().GetCellStateSafe(49, 31)) << "shut again after the search";
}

TEST_F(GardenMaze, AFigureStopsNearItsGateWithCellsLeft) {
    play();
    settle();
    cDoorsManager::DOORS* g = gate("12");
    float cx = 0, cy = 0;
    cDoorsManager::GetCenter(cx, cy, g);
    tovah().unit.SetCoord(D3DXVECTOR2(cx, cy));
    tovah().unit.Center();
    tovah().gate = g;
    tovah().work = Room::kGate;
    CUnitPath path;
    for (int i = 0; i < 5; ++i) path.AppendPoint(POINT{10 + i, 10});
    tovah().path = path;
    figures().MoveAnimateUnit(tovah(), 0);
    EXPECT_FALSE(tovah().path.IsPathSuccess());
    EXPECT_EQ(tovah().work, Room::kGate) << "waiting at the gate";
}

TEST_F(GardenMaze, AFailedSearchToAShutGateLeavesItsStripShut) {
    play();
    settle();
    probe().Doors().SetOtherDoorState(gate("45"));
    figures().CloseDoor(gate("45"));
    // Walled in: the search from a closed cell finds nothing.
    standIn(tovah(), 7);
    tovah().gate = gate("45");
    EXPECT_FALSE(figures().TryToMoveUnit(tovah(), POINT{200, 200}, 0, 0));
    EXPECT_FALSE(probe().Engine().GetCellStateSafe(49, 61));
    EXPECT_FALSE(tovah().path.IsPathSuccess());
}

TEST_F(GardenMaze, TheNearbySearchTakesTheFirstCellWhereSheFits) {
    play();
    settle();
    standIn(tovah(), 7);
    // Columns 49 and 50 are hedge in row 82: her three-cell square fits
    // neither there nor one column either way, nor a row up or down; two
    // columns right is hedge too, two left (47) fits.
    figures().OnTryMoveRavelle(495, 82 * 6 + 3);
    ASSERT_TRUE(tovah().path.IsPathSuccess());
    const POINT end = tovah().path.GetPoints().front();
    EXPECT_LE(std::abs(end.x - 47) + std::abs(end.y - 82), 2) << end.x << "," << end.y;
}

// ---- the planner

TEST_F(GardenMaze, InCell1WithoutAWayOutOroTakesTheFirstFreeSide) {
    play();
    settle();
    for (unsigned seed = 0; seed < 8; ++seed) {
        SCOPED_TRACE(seed);
        figures().Queue().clear();
        standIn(oro(), 1, D3DXVECTOR2(20, 0));
        standIn(tovah(), 1, D3DXVECTOR2(-20, 0));
        arrive(1, Room::kUp);  // from a side with no way
        probe().Planner().Seed(seed);
        probe().SaveOroi();
        // Right (through the open gate 12) before down.
        EXPECT_EQ(legEnds(), "2");
    }
}

// The walk round runs beside the cells wherever the maze is drawn: here
// the close-up stands 140 pixels left and 50 down of where the fixture
// draws it.
TEST_F(GardenMaze, TheWalkRoundFollowsTheMazeWhereverItIsDrawn) {
    play();
    settle();
    const D3DXVECTOR2 shift(-140, 50);
    hall->SetScrCoord(shift, nullptr);
    standIn(oro(), 8, shift + D3DXVECTOR2(20, 0));
    standIn(tovah(), 8, shift + D3DXVECTOR2(-20, 0));
    CUnitPath path;
    path.AppendPoint(hall->ScreenToMap(centre(8) + shift));
    path.AppendPoint(hall->ScreenToMap(centre(8) + shift - D3DXVECTOR2(0, 120)));
    path.MoveToNextPos();
    tovah().path = path;
    probe().Planner().Seed(0);
    probe().SaveOroi();
    EXPECT_FALSE(log.contains("engine failed")) << log.raw();
    EXPECT_EQ(legEnds(), "- - - - - - - - 3");
}

TEST_F(GardenMaze, AWayOutAlwaysWinsUnlessTovahCameFromIt) {
    play();
    settle();
    for (unsigned seed = 0; seed < 6; ++seed) {
        SCOPED_TRACE(seed);
        figures().Queue().clear();
        standIn(oro(), 8, D3DXVECTOR2(20, 0));
        standIn(tovah(), 8, D3DXVECTOR2(-20, 0));
        arrive(8, Room::kUp);
        probe().Planner().Seed(seed);
        probe().SaveOroi();
        // Out at the bottom of 8 (left to 7 was free too), clockwise: below
        // 7, round its corner, up the left past 4 and 1, round the corner,
        // along the top past 2 to 3, the first cell open towards him, and in.
        EXPECT_EQ(legEnds(), "- - - - - - - - 3");
        EXPECT_EQ(oro().work, Room::kIdle) << "the main thread starts the first leg";
    }
    // Came in from the top: the way out is hers, he goes left or down.
    figures().Queue().clear();
    standIn(oro(), 3, D3DXVECTOR2(20, 0));
    standIn(tovah(), 3, D3DXVECTOR2(-20, 0));
    arrive(3, Room::kUp);
    probe().Planner().Seed(1);
    probe().SaveOroi();
    const std::string ends = legEnds();
    EXPECT_TRUE(ends == "2" || ends == "6") << ends;
}

TEST_F(GardenMaze, OroIsCaughtWhereNoWayIsLeftOrInCell5) {
    struct Case {
        std::string what;
        int cell;
        int entry;
    };
    const std::vector<Case> cases = {
        {"cell 7's one way is hers", 7, Room::kRight},
        {"cell 5 whatever is free", 5, Room::kLeft},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        play();
        settle();
        standIn(oro(), c.cell, D3DXVECTOR2(20, 0));
        standIn(tovah(), c.cell, D3DXVECTOR2(-20, 0));
        arrive(c.cell, c.entry);
        probe().SaveOroi();
        EXPECT_TRUE(figures().Queue().empty());
        EXPECT_FALSE(room().IsWon()) << "the win is the main thread's";
        frame(0);
        EXPECT_TRUE(room().IsWon());
        EXPECT_FALSE(room().IsEnableSolveBtn()) << "nothing is left to solve";
        EXPECT_EQ(gui.messages, std::vector<std::string>{"Hall:OroIsTaken"});
        EXPECT_TRUE(item("WO_ORO_INFO").IsVisible());
        EXPECT_EQ(oro().work, Room::kWalking) << "he is led off";
    }
}

TEST_F(GardenMaze, CaughtBesideAShutGateHeNeitherWalksThroughItNorOpensIt) {
    play();
    settle();
    probe().Doors().SetOtherDoorState(gate("45"));
    figures().CloseDoor(gate("45"));
    // Cell 5 with only its gate to 4: cornered, he would open it, but in
    // cell 5 he is caught first.
    cell("5").open[Room::kRight] = false;
    cell("5").open[Room::kDown] = false;
    standIn(oro(), 5, D3DXVECTOR2(20, 0));
    standIn(tovah(), 5, D3DXVECTOR2(-20, 0));
    arrive(5, Room::kRight);
    probe().SaveOroi();
    EXPECT_TRUE(figures().Queue().empty());
    EXPECT_EQ(oro().gate, nullptr);
    EXPECT_FALSE(probe().Engine().GetCellStateSafe(49, 61)) << "the strip is shut again";
    for (int i = 0; i < 200; ++i) frame(1.0f / 30);
    EXPECT_TRUE(room().IsWon());
    EXPECT_FALSE(cDoorsManager::IsOpened(gate("45")));
}

TEST_F(GardenMaze, CorneredHeOpensTheGateOnTheBorder) {
    play();
    settle();
    // Cell 9 with two shut gates: 69 above and (for the test) 45 on its
    // right, the maze's border.
    cell("9").gates[Room::kRight] = gate("45");
    cell("9").open[Room::kRight] = true;
    for (const char* id : {"45", "69"}) {
        probe().Doors().SetOtherDoorState(gate(id));
        figures().CloseDoor(gate(id));
    }
    for (unsigned seed = 0; seed < 4; ++seed) {
        SCOPED_TRACE(seed);
        figures().Queue().clear();
        standIn(oro(), 9, D3DXVECTOR2(20, 0));
        standIn(tovah(), 9, D3DXVECTOR2(-20, 0));
        arrive(9, Room::kLeft);
        probe().Planner().Seed(seed);
        probe().SaveOroi();
        ASSERT_FALSE(figures().Queue().empty());
        EXPECT_EQ(figures().Queue().front().gate, gate("45"));
    }
}

// Tovah in Oro's court with no path (she stopped at a gate, or a click
// found no way): he flees as from a court entered from no side, and the
// planner is started once, not in every frame.
TEST_F(GardenMaze, WithTovahInHisCourtAndNoPathHeFleesAfterOnePlan) {
    play();
    settle();
    standIn(oro(), 4, D3DXVECTOR2(20, 0));
    standIn(tovah(), 4, D3DXVECTOR2(-20, 0));
    ASSERT_FALSE(tovah().path.IsPathSuccess());
    const unsigned starts = room().GetWorker().GetPlannerStarts();
    room().SetJoinInFrame(true);
    for (int i = 0; i < 60; ++i) frame(1.0f / 30);
    room().WaitForThreadEnd();
    EXPECT_LE(room().GetWorker().GetPlannerStarts(), starts + 1);
    EXPECT_NE(name(oro().cell), "4") << "he left the court";
    EXPECT_FALSE(room().IsWon());
}

// A plan whose every leg finds no way moves no one: it is not made again
// in the next frames while both stand.
TEST_F(GardenMaze, APlanThatMovedNoOneIsNotMadeAgainUntilAFigureSteps) {
    play();
    settle();
    standIn(oro(), 4, D3DXVECTOR2(20, 0));
    standIn(tovah(), 4, D3DXVECTOR2(-20, 0));
    // Every cell closed: each leg's search fails and Oro stands through it.
    CPathEngine& engine = probe().Engine();
    for (uint32_t x = 0; x < engine.GetWidth(); ++x)
        for (uint32_t y = 0; y < engine.GetHeight(); ++y)
            engine.SetCellStateClosed(static_cast<int32_t>(x), static_cast<int32_t>(y));
    const unsigned starts = room().GetWorker().GetPlannerStarts();
    room().SetJoinInFrame(true);
    for (int i = 0; i < 30; ++i) frame(1.0f / 30);
    room().WaitForThreadEnd();
    EXPECT_EQ(room().GetWorker().GetPlannerStarts(), starts + 1);
    EXPECT_EQ(name(oro().cell), "4");
}

// Oro's last two queued legs have nothing to walk and end in Tovah's
// court: the nested queue step for the second starts the planner, which
// then owns the queue; the frame reads none of it after (a race the thread
// sanitizer reports).
TEST_F(GardenMaze, ANestedPlannerStartLeavesTheQueueToTheTask) {
    play();
    settle();
    standIn(oro(), 4, D3DXVECTOR2(20, 0));
    standIn(tovah(), 4, D3DXVECTOR2(-20, 0));
    arrive(4, Room::kUp);
    Room::UNIT_INFO leg = oro();
    figures().Queue().push_back(leg);
    figures().Queue().push_back(leg);
    room().SetJoinInFrame(false);
    const unsigned starts = room().GetWorker().GetPlannerStarts();
    frame(1.0f / 30);
    room().WaitForThreadEnd();
    EXPECT_EQ(room().GetWorker().GetPlannerStarts(), starts + 1);
    EXPECT_FALSE(figures().Queue().empty()) << "the plan's legs";
}

TEST_F(GardenMaze, AWalkRoundThatFindsNoWayInEndsAfterOneCircuit) {
    play();
    settle();
    // Out of 3 to the right; the only cell open outwards is 3 itself, whose
    // right side the walk never looks at again.
    cell("3").open[Room::kUp] = false;
    cell("3").open[Room::kRight] = true;
    cell("8").open[Room::kDown] = false;
    standIn(oro(), 3, D3DXVECTOR2(20, 0));
    standIn(tovah(), 3, D3DXVECTOR2(-20, 0));
    arrive(3, Room::kLeft);
    probe().SaveOroi();
    EXPECT_TRUE(log.contains("cGardenMazeRoom engine failed[2]: CELL")) << log.raw();
    EXPECT_GE(figures().Queue().size(), 9u);
    EXPECT_LE(figures().Queue().size(), 20u);
}

TEST_F(GardenMaze, AWayOutOfACellNotOnThatBorderIsLogged) {
    play();
    settle();
    // 3 opens only upwards, and is no longer on the top border.
    probe().Cells().border[Room::kUp].pop_back();
    cell("3").open[Room::kDown] = false;
    standIn(oro(), 3, D3DXVECTOR2(20, 0));
    standIn(tovah(), 3, D3DXVECTOR2(-20, 0));
    arrive(3, Room::kLeft);
    probe().SaveOroi();
    EXPECT_TRUE(log.contains("cGardenMazeRoom engine failed[3]: CELL3")) << log.raw();
    EXPECT_EQ(legEnds(), "-") << "the leg out stays queued";
}

// ---- tasks and the frame

TEST_F(GardenMaze, AHeldTaskOwnsTheFiguresWhileTheFrameStepsAndDraws) {
    play();
    settle();
    room().SetJoinInFrame(false);
    standIn(tovah(), 7);
    {
        LockHolder hold(room());
        click(static_cast<int>(centre(5).x), static_cast<int>(centre(5).y));
        EXPECT_TRUE(room().IsBusy());
        const D3DXVECTOR2 at = tovah().unit.GetCoord();
        for (int i = 0; i < 5; ++i) {
            frame(0.1f);
            hall->Render();
        }
        EXPECT_EQ(tovah().unit.GetCoord().x, at.x) << "nothing moves while the task runs";
        // A click meanwhile is ignored.
        click(static_cast<int>(centre(7).x), static_cast<int>(centre(7).y));
        EXPECT_EQ(room().GetWorker().GetPlayerTaskStarts(), 1u);
    }
    room().WaitForThreadEnd();
    EXPECT_FALSE(room().IsBusy());
    EXPECT_EQ(tovah().work, Room::kWalking);
    // After the wait the next start works.
    click(static_cast<int>(centre(8).x), static_cast<int>(centre(8).y));
    room().WaitForThreadEnd();
    EXPECT_EQ(room().GetWorker().GetPlayerTaskStarts(), 2u);
}

TEST_F(GardenMaze, AFixedFrameTimeJoinsATaskInTheFrameThatStartedIt) {
    play();
    settle();
    room().SetJoinInFrame(true);
    standIn(tovah(), 7);
    const unsigned waits = room().GetWorker().GetFrameWaits();
    click(static_cast<int>(centre(5).x), static_cast<int>(centre(5).y));
    EXPECT_FALSE(room().IsBusy());
    EXPECT_EQ(room().GetWorker().GetFrameWaits(), waits + 1);
    EXPECT_EQ(tovah().work, Room::kWalking);
}

TEST_F(GardenMaze, ASaveStopsAHeldPlannerAtItsNextTurnAndStoresItsLegs) {
    play();
    settle();
    standIn(oro(), 8, D3DXVECTOR2(20, 0));
    standIn(tovah(), 8, D3DXVECTOR2(-20, 0));
    arrive(8, Room::kLeft);
    room().SetJoinInFrame(false);
    {
        LockHolder hold(room(), [this] { return room().GetWorker().IsStopRequested(); });
        frame(0);
        ASSERT_TRUE(room().IsBusy());
        EXPECT_EQ(room().GetWorker().GetPlannerStarts(), 1u);
        SaveWriter out;
        hall->SaveSelf(nullptr, out);
        EXPECT_FALSE(room().IsBusy());
    }
    // Out of the bottom: the first leg only, then the stop.
    EXPECT_EQ(legEnds(), "-");
    EXPECT_TRUE(room().GetWorker().IsStopRequested());
}

TEST_F(GardenMaze, OroSteppingInFromOutsideIntoHerCellPlansAgain) {
    play();
    settle();
    standIn(tovah(), 8, D3DXVECTOR2(-20, 0));
    arrive(8, Room::kUp);
    // Outside below cell 8, one step in to go, more legs queued after.
    standIn(oro(), 8, D3DXVECTOR2(0, 0));
    oro().cell = nullptr;
    oro().unit.SetCoord(D3DXVECTOR2(centre(8).x, cellY(2) + 190.0f));
    oro().unit.Center();
    Room::UNIT_INFO leg = oro();
    figures().Queue().push_back(leg);
    figures().Queue().push_back(leg);
    oro().work = Room::kWalking;
    CUnitPath path;
    path.AppendPoint(room().ScreenToMap(centre(8)));
    path.AppendPoint(room().ScreenToMap(cMazeFigures::UnitPoint(oro())));
    oro().path = path;
    room().SetJoinInFrame(true);
    int frames = 0;
    while (room().GetWorker().GetPlannerStarts() == 0 && frames < 200) {
        frame(1.0f / 30);
        ++frames;
    }
    EXPECT_EQ(room().GetWorker().GetPlannerStarts(), 1u);
    EXPECT_EQ(name(oro().cell), "8");
}

// In editor mode the grid is drawn over the room; the planner closes and
// opens Tovah's cells on it meanwhile, so the frame draws no grid until the
// task is done (a race the thread sanitizer reports).
TEST_F(GardenMaze, TheEditorDrawsNoGridWhileATaskWritesIt) {
    play(replaced(garden_test::settings(), "EditorMode = 0", "EditorMode = 1"));
    settle();
    room().SetJoinInFrame(false);
    standIn(oro(), 8, D3DXVECTOR2(20, 0));
    standIn(tovah(), 8, D3DXVECTOR2(-20, 0));
    arrive(8, Room::kLeft);
    const unsigned starts = room().GetWorker().GetPlannerStarts();
    frame(0);
    EXPECT_EQ(room().GetWorker().GetPlannerStarts(), starts + 1);
    for (int i = 0; i < 3; ++i) hall->Render();
    room().WaitForThreadEnd();
    hall->Render();
    EXPECT_FALSE(figures().Queue().empty());
}

// The garden's editor brush is the one cell under the mouse (the vent
// maze's is three by three).
TEST_F(GardenMaze, InEditorModeTheRightButtonPaintsOneCellAndF4WritesTheMap) {
    play(replaced(garden_test::settings(), "EditorMode = 0", "EditorMode = 1"));
    settle();
    CPathEngine& engine = probe().Engine();
    const D3DXVECTOR2 at = centre(5);
    const POINT c = room().ScreenToMap(at);
    MacSetWindowMouse(static_cast<int>(at.x), static_cast<int>(at.y));
    MacSetMouseButtons(2);
    frame(0);
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            EXPECT_EQ(engine.GetCellState(c.x + dx, c.y + dy), dx != 0 || dy != 0) << dx << "," << dy;
    MacSetMouseButtons(0);
    MacSetKeyDown(cMapBuilder::kKeyF4, true);
    frame(0);
    MacSetKeyDown(cMapBuilder::kKeyF4, false);
    frame(0);
    const std::string written = vorn_test::readFile(dir / "inv/Hall/garden.map");
    const auto byte = [&written](int x, int y) {
        const size_t at = 9 + static_cast<size_t>(x) * garden_test::kRows + static_cast<size_t>(y);
        return static_cast<unsigned char>(written.at(at));
    };
    EXPECT_EQ(byte(c.x, c.y), 0xFF);
    EXPECT_EQ(byte(c.x + 1, c.y), 0);

    MacSetKeyDown(cMapBuilder::kKeyShift, true);
    MacSetMouseButtons(2);
    frame(0);
    MacSetKeyDown(cMapBuilder::kKeyShift, false);
    MacSetMouseButtons(0);
    EXPECT_TRUE(engine.GetCellState(c.x, c.y)) << "opened with Shift";
}

// Leaving for the main menu deletes the room's items: a running task is
// stopped and waited for first.
TEST_F(GardenMaze, DeletingTheItemsWaitsForAHeldTask) {
    play();
    settle();
    room().SetJoinInFrame(false);
    standIn(tovah(), 7);
    Room* maze = hall.get();
    LockHolder hold(room(), [maze] { return maze->GetWorker().IsStopRequested(); });
    click(static_cast<int>(centre(5).x), static_cast<int>(centre(5).y));
    ASSERT_TRUE(room().IsBusy());
    hall->DeleteRes();
    EXPECT_FALSE(room().IsBusy());
    EXPECT_TRUE(room().GetWorker().IsStopRequested());
    EXPECT_FALSE(room().IsUsable());
}

TEST_F(GardenMaze, DestroyingTheRoomWaitsForAHeldTask) {
    play();
    settle();
    room().SetJoinInFrame(false);
    standIn(tovah(), 7);
    std::atomic<bool> stopped{false};
    Room* maze = hall.get();
    auto hold = std::make_unique<LockHolder>(room(), [maze, &stopped] {
        stopped = maze->GetWorker().IsStopRequested();
        return stopped.load();
    });
    click(static_cast<int>(centre(5).x), static_cast<int>(centre(5).y));
    ASSERT_TRUE(room().IsBusy());
    (void)hall.release();
    rooms.reset();
    EXPECT_TRUE(stopped);
    hold.reset();
}

// ---- the record

TEST_F(GardenMaze, ASaveBeforeTheFirstEntryHoldsTheBaseAndOneByte) {
    play(garden_test::settings(), garden_test::items(), true, false);
    personages.currentPersonage = &alice;
    personages.current = &alice.inventory;
    hall->Reset();
    SaveWriter base;
    hall->CRoomBase::SaveSelf(nullptr, base);
    SaveWriter out;
    hall->SaveSelf(nullptr, out);
    ASSERT_EQ(out.size(), base.size() + 1);
    EXPECT_EQ(out.data()[base.size()], 1);
}

TEST_F(GardenMaze, ARoundTripMidChaseKeepsTheLegsGatesAndGrid) {
    play();
    settle();
    probe().Doors().SetOtherDoorState(gate("45"));
    figures().CloseDoor(gate("45"));
    standIn(oro(), 8, D3DXVECTOR2(20, 0));
    standIn(tovah(), 8, D3DXVECTOR2(-20, 0));
    arrive(8, Room::kLeft);
    probe().SaveOroi();
    const std::string legs = legEnds();
    ASSERT_GE(figures().Queue().size(), 2u);
    SaveWriter out;
    hall->SaveSelf(nullptr, out);

    Room::Record record;
    {
        SaveReader in(out.data(), out.size());
        CRoomBase::Record base;
        ASSERT_TRUE(CRoomBase::ReadRecord(in, "Hall", base));
        ASSERT_TRUE(Room::ReadRecord(in, record, 3, 9)) << in.error();
        EXPECT_TRUE(in.atEnd());
    }
    EXPECT_FALSE(record.firstEntry);
    EXPECT_EQ(record.queue.size(), figures().Queue().size());
    EXPECT_EQ(record.gates.size(), 3u);
    EXPECT_FALSE(record.gates[1].second) << "45 shut";
    EXPECT_EQ(record.map.startCell, "8");
    EXPECT_EQ(record.engine.width, 100u);
    EXPECT_FALSE(record.busy);

    // Into a fresh room.
    figures().Queue().clear();
    play();
    SaveReader in(out.data(), out.size());
    hall->LoadSelf(nullptr, in);
    ASSERT_FALSE(in.failed()) << in.error();
    EXPECT_EQ(legEnds(), legs);
    EXPECT_FALSE(cDoorsManager::IsOpened(gate("45")));
    EXPECT_FALSE(probe().Engine().GetCellStateSafe(49, 61));
    // Every gate swings after loading until the first click.
    for (const char* id : {"SWING12", "SWING45", "SWING69"}) EXPECT_TRUE(item(id).IsVisible()) << id;
    click(20, 20);
    room().WaitForThreadEnd();
    for (const char* id : {"SWING12", "SWING45", "SWING69"}) EXPECT_FALSE(item(id).IsVisible()) << id;
    EXPECT_TRUE(item("ZAKRVOROTA45").IsVisible());
}

// A new case after a continue whose record was refused: the reset gives
// back the waits and speeds a loaded record replaced, so that the first
// entry's record is a fresh room's.
TEST_F(GardenMaze, AResetAfterARecordMidChaseIsAFreshRoom) {
    const auto ownPart = [this] {
        SaveWriter whole;
        hall->SaveSelf(nullptr, whole);
        SaveWriter base;
        hall->CRoomBase::SaveSelf(nullptr, base);
        return game_test::written(whole).substr(base.size());
    };
    const auto reenter = [this] {
        hall->Reset();
        hall->SetScrCoord(D3DXVECTOR2(0, 0), nullptr);
        hall->Entry("Case", nullptr);
        room().WaitForThreadEnd();
    };
    play();
    settle();
    tovah().speed = 3;
    oro().speed = 2;
    standIn(oro(), 8, D3DXVECTOR2(20, 0));
    standIn(tovah(), 8, D3DXVECTOR2(-20, 0));
    arrive(8, Room::kLeft);
    probe().SaveOroi();
    SaveWriter out;
    hall->SaveSelf(nullptr, out);

    play();
    reenter();
    const std::string fresh = ownPart();
    play();
    SaveReader in(out.data(), out.size());
    hall->LoadSelf(nullptr, in);
    ASSERT_FALSE(in.failed()) << in.error();
    ASSERT_EQ(tovah().speed, 3.0f);
    reenter();
    EXPECT_EQ(tovah().speed, 8.0f);
    EXPECT_EQ(oro().speed, 7.0f);
    EXPECT_EQ(game_test::hex(ownPart()), game_test::hex(fresh));
}

// A figure saved standing in a pose the fresh room does not show (here
// facing right, where the first entry left both facing down) comes back
// in that pose where it stood: Tovah has no walk left to put her there.
TEST_F(GardenMaze, ALoadedFigureStandsWhereItWasSavedInItsPose) {
    play();
    settle();
    standIn(tovah(), 4);
    standIn(oro(), 5);
    for (Room::UNIT_INFO* unit : {&tovah(), &oro()}) {
        const D3DXVECTOR2 place = unit->unit.GetCoord();
        unit->unit.SetActive(Room::IDLER, true);
        unit->unit.SetCoord(place);
    }
    // The scene's objects (where each frame is) are stored before the
    // room, as a saved game holds them.
    SaveWriter objects;
    hall->GetSpyItemManager().GetObjManager().SaveSelf(nullptr, objects);
    SaveWriter out;
    hall->SaveSelf(nullptr, out);

    play();
    settle();
    ASSERT_EQ(tovah().unit.GetActiveId(), Room::IDLED);
    SaveReader objectsIn(objects.data(), objects.size());
    hall->GetSpyItemManager().GetObjManager().LoadSelf(nullptr, objectsIn);
    ASSERT_FALSE(objectsIn.failed()) << objectsIn.error();
    SaveReader in(out.data(), out.size());
    hall->LoadSelf(nullptr, in);
    ASSERT_FALSE(in.failed()) << in.error();
    const std::pair<Room::UNIT_INFO*, int> figures[] = {{&tovah(), 4}, {&oro(), 5}};
    for (const auto& [unit, n] : figures) {
        EXPECT_EQ(unit->unit.GetActiveId(), Room::IDLER) << n;
        ASSERT_NE(unit->unit.GetActive(), nullptr);
        EXPECT_TRUE(unit->unit.GetActive()->IsVisible()) << n;
        const D3DXVECTOR2 at = cMazeFigures::UnitPoint(*unit);
        EXPECT_NEAR(at.x, centre(n).x, 1) << n;
        EXPECT_NEAR(at.y, centre(n).y, 1) << n;
        EXPECT_EQ(cellAt(at), std::to_string(n));
    }
}

// The room's part of its record, byte for byte, mid-chase: gate 45 shut
// (its middle strip closed on the grid), Tovah resting on the cells she
// keeps with gate 12 chosen, and Oro with two legs queued: a step under
// way, then a walk to gate 45 to open it. Loaded into a fresh room, it
// saves the same bytes again.
TEST_F(GardenMaze, TheRecordHoldsTheLegsTheGatesAndTheGridByteForByte) {
    using game_test::bytes;
    using game_test::f32;
    using game_test::u32;
    using game_test::z;
    play();
    settle();
    hall->StopAllLoopedSounds();
    probe().Doors().SetOtherDoorState(gate("45"));
    figures().CloseDoor(gate("45"));
    tovah().unit.SetActive(Room::IDLER, true);
    standIn(tovah(), 7);
    tovah().gate = gate("12");
    tovah().gateTimer = 0.25f;
    tovah().saved = {{0, 255, 0}, {255, 255, 0}};
    oro().unit.SetActive(Room::IDLED, true);
    standIn(oro(), 8);
    oro().gate = nullptr;
    oro().gateTimer = 0;
    oro().saved.clear();
    figures().Queue().clear();
    Room::UNIT_INFO step = oro();
    step.work = Room::kWalking;
    step.curve.AddKnot(400, 500);
    step.curve.AddKnot(410, 506);
    step.path.AppendPoint(POINT{45, 80});
    step.path.AppendPoint(POINT{45, 95});
    Room::UNIT_INFO toGate = oro();
    toGate.work = Room::kGate;
    toGate.gate = gate("45");
    toGate.cell = &cell("5");
    toGate.path.AppendPoint(POINT{48, 61});
    toGate.path.AppendPoint(POINT{45, 80});
    toGate.path.MoveToNextPos();
    figures().Queue().push_back(step);
    figures().Queue().push_back(toGate);

    const auto frames = [](const std::string& who, const std::string& active) {
        std::string out = u32(14);
        for (const char* pose : garden_test::kPoses) out += z("Hall:ANIMATION" + who + pose);
        return out + z("Hall:ANIMATION" + who + active);
    };
    const std::string tovahPart = u32(0) + frames("1", "IDLER") + u32(0) + u32(0) + u32(2) + u32(3) +
                                  bytes({0, 255, 0}) + u32(3) + bytes({255, 255, 0}) + u32(Room::kIdle) + u32(7) +
                                  u32(1) + f32(0.25f) + f32(8);
    const std::string oroPart =
        u32(0) + frames("2", "IDLED") + u32(0) + u32(0) + u32(0) + u32(Room::kIdle) + u32(8) + u32(0) + f32(0) + f32(7);
    const std::string stepPart = u32(2) + u32(400) + u32(500) + u32(410) + u32(506) + frames("2", "IDLED") + u32(2) +
                                 u32(45) + u32(80) + u32(45) + u32(95) + u32(0) + u32(0) + u32(Room::kWalking) +
                                 u32(8) + u32(0) + f32(0) + f32(7);
    const std::string gatePart = u32(0) + frames("2", "IDLED") + u32(2) + u32(48) + u32(61) + u32(45) + u32(80) +
                                 u32(1) + u32(0) + u32(Room::kGate) + u32(5) + u32(2) + f32(0) + f32(7);
    // The grid as the file gave it, with the strip of gate 45 (one column
    // over the eight rows of its opening) closed.
    auto closed = garden_test::hedges();
    for (int y = 58; y <= 65; ++y) closed[49][static_cast<size_t>(y)] = true;
    std::string grid = u32(garden_test::kCols);
    for (const auto& column : closed) {
        grid += u32(garden_test::kRows);
        for (const bool c : column) grid += static_cast<char>(c ? 0xFF : 0);
    }
    grid += u32(garden_test::kCols) + u32(garden_test::kRows);
    const std::string expected = bytes({0, 0}) + f32(0) + u32(6) + u32(10) + u32(3) + z("8") + f32(3) + f32(4) +
                                 bytes({1}) + f32(-2) + f32(-2) + bytes({0}) + f32(-1) + f32(2) + bytes({1}) + u32(0) +
                                 f32(0.5f) + f32(0.5f) + tovahPart + oroPart + u32(2) + stepPart + gatePart +
                                 bytes({0, 0, 0}) + z("investigations:Hall/") + grid + bytes({0});

    const auto ownPart = [this] {
        SaveWriter whole;
        hall->SaveSelf(nullptr, whole);
        SaveWriter base;
        hall->CRoomBase::SaveSelf(nullptr, base);
        return game_test::written(whole).substr(base.size());
    };
    const std::string saved = ownPart();
    ASSERT_EQ(saved.size(), expected.size());
    // Field by field first, so that a difference names its part.
    EXPECT_EQ(game_test::hex(saved.substr(0, expected.size() - grid.size() - 1)),
              game_test::hex(expected.substr(0, expected.size() - grid.size() - 1)));
    EXPECT_TRUE(saved == expected) << "the grid differs";

    SaveWriter whole;
    hall->SaveSelf(nullptr, whole);
    play();
    SaveReader in(whole.data(), whole.size());
    hall->LoadSelf(nullptr, in);
    ASSERT_FALSE(in.failed()) << in.error();
    EXPECT_TRUE(in.atEnd());
    EXPECT_EQ(game_test::hex(ownPart().substr(0, 400)), game_test::hex(expected.substr(0, 400)));
    EXPECT_TRUE(ownPart() == expected);
}

TEST_F(GardenMaze, ARecordOutOfRangeOrWithoutNumbersIsRefused) {
    play();
    settle();
    SaveWriter out;
    hall->SaveSelf(nullptr, out);
    SaveReader probe(out.data(), out.size());
    CRoomBase::Record base;
    ASSERT_TRUE(CRoomBase::ReadRecord(probe, "Hall", base));
    const size_t at = out.size() - probe.remaining();
    // first entry, shown, spare: the spare float at at + 2.
    struct Case {
        std::string what;
        size_t offset;
        std::vector<unsigned char> bytes;
        size_t gates;
        size_t cells;
    };
    const float nan = std::nanf("");
    std::vector<unsigned char> nanBytes(4);
    std::memcpy(nanBytes.data(), &nan, 4);
    const std::vector<Case> cases = {
        {"a spare of no number", at + 2, nanBytes, 3, 9},
        {"fewer cells than Oro's", 0, {}, 3, 0},
        {"cut short", 0, {}, 3, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<unsigned char> bytes(out.data(), out.data() + out.size());
        if (!c.bytes.empty()) std::copy(c.bytes.begin(), c.bytes.end(), bytes.begin() + static_cast<long>(c.offset));
        if (c.what == "cut short") bytes.resize(bytes.size() - 3);
        SaveReader in(bytes.data(), bytes.size());
        ASSERT_TRUE(CRoomBase::ReadRecord(in, "Hall", base));
        Room::Record r;
        EXPECT_FALSE(Room::ReadRecord(in, r, c.gates, c.cells));
        EXPECT_TRUE(in.failed());
    }
}

// A record of a room in a state no play reaches: a path cell off the grid
// (every step turns the next cell into a screen place), a step knot or a
// gate's swing off the scene, a speed no setting gives, or a grid of
// another shape than the room's. The reader refuses the
// first two as savedump does; the room refuses all three and stays as it was.
TEST_F(GardenMaze, ARecordWithCellsKnotsOrAGridBeyondTheMazeIsRefused) {
    struct Case {
        std::string what;
        std::function<void()> damage;
        bool readable;
    };
    const std::vector<Case> cases = {
        {"Tovah's path beyond the grid's columns",
         [this] {
             tovah().path.AppendPoint(POINT{garden_test::kCols, 3});
             tovah().path.AppendPoint(POINT{45, 3});
         },
         false},
        {"a queued leg's path far off",
         [this] {
             Room::UNIT_INFO leg = oro();
             leg.path.AppendPoint(POINT{-2147483647 - 1, 2147483647});
             figures().Queue().push_back(leg);
         },
         false},
        {"Oro's step knot at the end of the int range",
         [this] {
             oro().curve.AddKnot(400, 500);
             oro().curve.AddKnot(2147483647, 500);
         },
         false},
        {"Tovah's step knot above the scene", [this] { tovah().curve.AddKnot(400, -32769); }, false},
        {"Oro at a speed no setting gives", [this] { oro().speed = 1e30f; }, false},
        {"Tovah standing still", [this] { tovah().speed = 0; }, false},
        {"a queued leg walking backwards",
         [this] {
             figures().Queue().push_back(oro());
             figures().Queue().back().speed = -7;
         },
         false},
        {"a gate's swing moved off the scene",
         [this] { probe().Doors().GetList().front().offset = D3DXVECTOR2(3, 40000); }, false},
        {"a grid of another shape", [this] { probe().Engine().CreateNewPathMap(120, 140); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        play();
        settle();
        c.damage();
        SaveWriter out;
        hall->SaveSelf(nullptr, out);
        {
            SaveReader in(out.data(), out.size());
            CRoomBase::Record base;
            ASSERT_TRUE(CRoomBase::ReadRecord(in, "Hall", base));
            Room::Record record;
            EXPECT_EQ(Room::ReadRecord(in, record, 3, 9), c.readable) << in.error();
        }
        play();
        settle();
        SaveWriter fresh;
        hall->SaveSelf(nullptr, fresh);
        SaveReader in(out.data(), out.size());
        hall->LoadSelf(nullptr, in);
        EXPECT_TRUE(in.failed());
        EXPECT_NE(in.error().find("the garden maze's part of the record does not fit"), std::string::npos)
            << in.error();
        SaveWriter after;
        hall->SaveSelf(nullptr, after);
        EXPECT_TRUE(game_test::written(after) == game_test::written(fresh)) << "the room as it was";
    }
}

}  // namespace
