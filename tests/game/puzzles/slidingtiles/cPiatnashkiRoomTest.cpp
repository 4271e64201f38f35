// The sliding tiles: a lid of tiles with one empty cell; a tile beside the
// empty cell slides into it on a click, and once the winning set is home
// the box fades in and the card shows. Played on a 3 x 3 lid and a 2 x 4
// one, then what every puzzle room owes the rooms manager and the saved
// game, checked on it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/investigation/CPuzzleRoomKinds.h"
#include "game/puzzles/slidingtiles/cPiatnashkiRoom.h"
#include "game/rooms/CRoomFactory.h"
#include "game/rooms/CRoomsManager.h"
#include "game/rooms/RoomPlayFixture.h"
#include "game/save/SaveReader.h"
#include "game/save/SaveWriter.h"
#include "game/scene/CSpyItem.h"
#include "game/scene/ItemFixture.h"
#include "platform/MacInput.h"
#include "vorn/audio/aSound.h"
#include "vorn/audio/aSoundManager.h"

namespace {

using rooms_test::Square;

// Compares both coordinates exactly, with no tolerance, and on a mismatch prints the two points so
// that a failing check shows where the tile stood and where it should have stood.
testing::AssertionResult samePlace(const D3DXVECTOR2& a, const D3DXVECTOR2& b) {
    if (a.x == b.x && a.y == b.y) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "(" << a.x << ", " << a.y << ") vs (" << b.x << ", " << b.y << ")";
}

// The clock face's cross of the 3 x 3 lid.
const char* const kCross = "12,21,22,23,32";
// Both items start hidden. The play helper places their objects at (10, 78) and (40, 78), which is
// below every tile of a lid of up to three rows.
const std::string kBoxAndCard = "[BOX]\nObject = box\nVisible = 0\n[CARD]\nObject = card\nVisible = 0\n";

// Builds the room's [Options] section; win_box and win_card name the item sections BOX and CARD.
// For example, options(3, 3, kCross) yields rows = 3, cols = 3 and win_order = 12,21,22,23,32. Any
// extra text is appended after the win_order line.
std::string options(int rows, int cols, const std::string& win, const std::string& more = "") {
    return "[Options]\nrows = " + std::to_string(rows) + "\ncols = " + std::to_string(cols) +
           "\nwin_box = BOX\nwin_card = CARD\nwin_order = " + win + "\n" + more;
}

class Tiles : public rooms_test::RoomPlayTestOf<cPiatnashkiRoom> {
protected:
    // A lid of rows x cols tiles CELL11.. (16 x 16, 20 apart from (10, 10)),
    // the box and card below it; the tiles up to `tileRows` x `tileCols`
    // exist (fewer to leave some out). The two sounds are in the shared
    // group unless told otherwise.
    void play(int rows, int cols, const std::string& win, const std::string& items = kBoxAndCard, bool sounds = true,
              int tileRows = -1, int tileCols = -1, const std::string& sections = "") {
        // Tile (r, c) gets its square at (10 + 20c, 10 + 20r), so CELL23 sits at (50, 30). The
        // cell name is the 1-based row followed by the 1-based column.
        std::vector<Square> squares = {{"box", 10, 78}, {"card", 40, 78}};
        std::string tiles;
        // A negative tileRows or tileCols means every row or column of the lid gets a tile.
        for (int r = 0; r < (tileRows < 0 ? rows : tileRows); ++r)
            for (int c = 0; c < (tileCols < 0 ? cols : tileCols); ++c) {
                const std::string cell = std::to_string(r + 1) + std::to_string(c + 1);
                squares.push_back({"cell" + cell, 10 + 20 * c, 10 + 20 * r});
                tiles += "[CELL" + cell + "]\nObject = cell" + cell + "\n";
            }
        // Each sound is a mono wav of 1000 frames at 44100 Hz. The list file names both sounds and
        // is handed to the shared sound manager before the room is built.
        if (sounds) {
            std::string list;
            vorn_test::makeDirs(dir / "tilesounds");
            for (const char* name : {"heartbox_figure_move", "heartbox_open"}) {
                vorn_test::writeWav(dir / ("tilesounds/" + std::string(name) + ".wav"), 44100, 1,
                                    vorn_test::constantFrames(1000, 8192));
                list += std::string(name) + ".wav 1\n";
            }
            dir.write("tilesounds/_sounds.list", list);
            res->GetSoundManager()->AddListToTask(dir / "tilesounds/_sounds.list", "");
        }
        (void)hall.release();
        // Given sections replace the generated options as a whole, both for build and for
        // room.ini.
        const std::string roomSections = sections.empty() ? options(rows, cols, win) : sections;
        build(squares, tiles + items, roomSections);
        // Made again by the rooms manager from its class, so that item
        // references of the record find the room's items by full name.
        hall.reset();
        // The class name written here is the exact one the factory knows; the
        // TheFactoryKnowsOnlyTheExactName test shows that other spellings make nothing.
        dir.write("inv/Hall/room.ini", "[Room]\nClass = PiatnashkiRoom\n" + roomSections);
        // Clearing the log here drops the messages from build, so every log count in a test sees
        // only this load. After a second play, counts also restart from zero.
        log.clear();
        // The puzzle room kinds must be in the factory before load, or the rooms manager cannot
        // make the class.
        CPuzzleRoomKinds::EnterIntoRoomFactory();
        load("Hall\n");
        // The pointer is not owned; it is released in TearDown and at the next play.
        hall.reset(dynamic_cast<cPiatnashkiRoom*>(&RoomsTest::room("Hall")));
        ASSERT_NE(hall, nullptr);
        enter();
    }
    void TearDown() override {
        // The rooms manager owns the room.
        (void)hall.release();
        RoomPlayTestOf::TearDown();
    }

    cPiatnashkiRoom& room() { return *hall; }
    // Reads the current grid, 0-based, so it gives whichever tile stands in cell (r, c) now.
    CSpyItem* at(int r, int c) { return room().GetGrid()[r][c]; }
    // Looks a tile up by its home name, so tile(r, c) is the tile whose home is (r, c), wherever
    // it stands at the moment.
    CSpyItem& tile(int r, int c) { return item("CELL" + std::to_string(r + 1) + std::to_string(c + 1)); }

    // Every tile home and shown but the home tile of (er, ec), which is
    // the empty cell.
    void arrange(int er, int ec) {
        // Walks the home cells in row order and swaps each cell's home tile back into place. A
        // later search never lands on an earlier cell, because that cell already holds its own
        // home tile.
        const cPiatnashkiRoom::Grid& home = room().GetHomeGrid();
        for (size_t r = 0; r < home.size(); ++r)
            for (size_t c = 0; c < home[r].size(); ++c) {
                for (size_t r2 = 0; r2 < home.size(); ++r2)
                    for (size_t c2 = 0; c2 < home[r2].size(); ++c2)
                        if (at(r2, c2) == home[r][c] && (r2 != r || c2 != c))
                            room().SwapItems(int(r), int(c), int(r2), int(c2));
                // Every tile is shown first, so a tile left hidden by Reset or by an earlier
                // arrange becomes visible again.
                home[r][c]->SetVisible(true);
            }
        // The hidden tile marks the empty cell; the neighbour search treats hidden tiles as free
        // places, as the TilesNeighbours cases show.
        home[er][ec]->SetVisible(false);
        // A frame of zero time lets the room take in the new layout without advancing any fade.
        frame(0);
    }
    // Counts as a slide only while the move sound is playing, so a click that moves nothing leaves
    // this false.
    bool slides() { return sound("heartbox_figure_move")->isPlaying(); }
    // The item's "light up under the cursor" flag, as its record keeps it.
    static bool hoverLights(CSpyItem& i) {
        // Saves the item and reads its record back to get at the hover flag.
        SaveWriter out;
        i.SaveSelf(nullptr, out);
        SaveReader in(out.data(), out.size());
        CSpyItem::Record record;
        EXPECT_TRUE(CSpyItem::ReadRecord(in, record));
        return record.highlightOnHover;
    }
    // Frames of dt until the box's fade stops (at most `limit`).
    int framesUntilFaded(float dt, int limit = 1000) {
        // Returns the number of frames stepped. If the fade is still running after `limit` frames,
        // the result equals `limit`.
        int n = 0;
        while (room().GetBoxFade().IsRunning() && n < limit) {
            frame(dt);
            ++n;
        }
        return n;
    }
};

// ---- moves

struct Neighbours {
    const char* what;
    std::vector<std::pair<int, int>> hidden;
    int r2, c2;  // -1: none
};

// Each parameter hides a set of cells around the middle one and gives the expected target, or -1
// when there is none.
class TilesNeighbours : public Tiles, public testing::WithParamInterface<Neighbours> {};

// From the middle of the 3 x 3 lid, with the empty cells given hidden.
TEST_P(TilesNeighbours, AreLookedAtAboveLeftBelowRight) {
    play(3, 3, kCross);
    // arrange hides (0, 0), and the next line shows it again, so the only empty cells are the ones
    // the case hides.
    arrange(0, 0);
    tile(0, 0).SetVisible(true);
    for (const auto& [r, c] : GetParam().hidden) at(r, c)->SetVisible(false);
    int r2 = -1, c2 = -1;
    // Returns whether any side neighbour of (1, 1) is hidden and writes the chosen cell into r2
    // and c2. The cases fix the order of preference as above, left, below, right.
    EXPECT_EQ(room().GetPlaceWhereCanMoveCell(1, 1, r2, c2), GetParam().r2 >= 0);
    if (GetParam().r2 >= 0) {
        EXPECT_EQ(r2, GetParam().r2);
        EXPECT_EQ(c2, GetParam().c2);
    }
}

// With all four sides hidden, above wins; without above, left wins; and so on. Hidden diagonal
// cells never count, and with nothing hidden the call returns false.
INSTANTIATE_TEST_SUITE_P(Cases, TilesNeighbours,
                         testing::Values(Neighbours{"above before all", {{2, 1}, {1, 2}, {1, 0}, {0, 1}}, 0, 1},
                                         Neighbours{"left before below and right", {{2, 1}, {1, 2}, {1, 0}}, 1, 0},
                                         Neighbours{"below before right", {{1, 2}, {2, 1}}, 2, 1},
                                         Neighbours{"right", {{1, 2}}, 1, 2},
                                         Neighbours{"a diagonal is no neighbour", {{0, 0}, {2, 2}}, -1, -1},
                                         Neighbours{"none hidden", {}, -1, -1}));

TEST_F(Tiles, ATileBesideTheEmptyCellSlidesIntoItAndADiagonalOneStays) {
    play(3, 3, kCross);
    // The middle cell is empty. Its side neighbours are (0, 1), (1, 0), (1, 2) and (2, 1), and the
    // corners are diagonal to it.
    arrange(1, 1);
    // The coordinates are taken before any click, so they are the cells' places.
    const D3DXVECTOR2 middle = tile(1, 1).GetCoord();
    const D3DXVECTOR2 corner = tile(0, 0).GetCoord();

    click(tile(0, 0));
    EXPECT_EQ(at(0, 0), &tile(0, 0)) << "diagonal to the empty cell";
    EXPECT_TRUE(samePlace(tile(0, 0).GetCoord(), corner));
    EXPECT_FALSE(slides());

    const D3DXVECTOR2 above = tile(0, 1).GetCoord();
    // CELL12 sits above the empty middle. The grid entries and the coordinates of the two tiles
    // are swapped, so the hidden CELL22 now marks (0, 1) as the empty cell.
    click(tile(0, 1));
    EXPECT_EQ(at(1, 1), &tile(0, 1));
    EXPECT_EQ(at(0, 1), &tile(1, 1));
    EXPECT_TRUE(samePlace(tile(0, 1).GetCoord(), middle));
    EXPECT_TRUE(samePlace(tile(1, 1).GetCoord(), above)) << "the empty cell took the tile's place";
    EXPECT_FALSE(tile(1, 1).IsVisible());
    EXPECT_TRUE(slides());
    // After the slide, CELL12 and CELL22 are both off their home cells, and both belong to the
    // cross.
    EXPECT_FALSE(room().GetBoxFade().IsRunning()) << "the cross is not home";
}

class TilesTwoByFour : public Tiles, public testing::WithParamInterface<int> {};

// On the wide lid a tile in any column left of the last moves right. (The
// winning set holds a moved or the hidden tile of every case, so that no
// click wins and leaves the lid fading.)
TEST_P(TilesTwoByFour, ATileLeftOfTheEmptyCellMovesRight) {
    play(2, 4, "12,13,22,23");
    const int c = GetParam();
    for (int r = 0; r < 2; ++r) {
        // Each row starts again from a lid with every tile home and only (r, c + 1) empty.
        arrange(r, c + 1);
        CSpyItem& moved = tile(r, c);
        // After arrange, the hidden tile still stands on its home cell, so its coordinate is the
        // empty cell's place.
        const D3DXVECTOR2 empty = tile(r, c + 1).GetCoord();
        click(moved);
        EXPECT_EQ(at(r, c + 1), &moved) << "row " << r;
        EXPECT_TRUE(samePlace(moved.GetCoord(), empty));
    }
}

INSTANTIATE_TEST_SUITE_P(Columns, TilesTwoByFour, testing::Values(0, 1, 2));

TEST_F(Tiles, OnlyTilesThatCanMoveLightUpUnderTheCursor) {
    play(3, 3, kCross);
    // With the middle cell empty, only the four edge-middle tiles, where r or c equals 1, share a
    // side with it. The corners must not light.
    arrange(1, 1);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            if (r == 1 && c == 1) continue;
            // Moves the cursor to the centre of the tile; the frame lets the room take the hover
            // in.
            moveTo(midX(tile(r, c)), midY(tile(r, c)));
            frame();
            // The room records the last hovered tile even when that tile does not light.
            EXPECT_EQ(room().GetLastHovered(), &tile(r, c));
            EXPECT_EQ(hoverLights(tile(r, c)), r == 1 || c == 1) << r << c;
        }
    // Once the empty cell moves, a tile that could move no longer lights.
    click(tile(0, 1));
    moveTo(midX(tile(1, 0)), midY(tile(1, 0)));
    frame();
    // (1, 0) lit before the click, but it is now diagonal to the empty (0, 1).
    EXPECT_FALSE(hoverLights(tile(1, 0)));
    moveTo(midX(tile(0, 0)), midY(tile(0, 0)));
    frame();
    EXPECT_TRUE(hoverLights(tile(0, 0)));
}

// ---- shuffling

struct Lid {
    int rows, cols;
    const char* win;
};

class TilesReset : public Tiles, public testing::WithParamInterface<Lid> {};

TEST_P(TilesReset, HidesATileOutsideTheWinningSetAndShufflesTheHomeTiles) {
    const Lid lid = GetParam();
    play(lid.rows, lid.cols, lid.win);
    std::vector<CSpyItem*> home;
    // The home tiles are sorted by address, so comparing them with the sorted current grid checks
    // that each tile appears exactly once after a shuffle.
    for (const auto& row : room().GetHomeGrid()) home.insert(home.end(), row.begin(), row.end());
    std::sort(home.begin(), home.end());
    const auto& win = room().GetWinInfo().order;
    std::set<int> passes;
    for (unsigned seed = 1; seed <= 60; ++seed) {
        // Seeds the C library generator before each Reset so the 60 runs are repeatable and differ
        // from one another.
        std::srand(seed);
        room().Reset();
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::vector<CSpyItem*> now;
        int hidden = 0;
        for (size_t r = 0; r < room().GetGrid().size(); ++r)
            for (size_t c = 0; c < room().GetGrid()[r].size(); ++c) {
                CSpyItem* t = at(r, c);
                now.push_back(t);
                // Each tile stands where its cell's home tile stood.
                EXPECT_TRUE(samePlace(t->GetCoord(), room().GetHomeGrid()[r][c]->GetOrigCoord()));
                if (!t->IsVisible()) {
                    ++hidden;
                    // The tile chosen to be the empty cell is never one of the winning set.
                    EXPECT_EQ(std::find(win.begin(), win.end(), t), win.end()) << t->GetName();
                }
            }
        EXPECT_EQ(hidden, 1);
        std::sort(now.begin(), now.end());
        EXPECT_EQ(now, home);
        // Every playable lid shuffles at least once and never more than kMaxShufflePasses times.
        EXPECT_GE(room().GetShufflePasses(), 1);
        EXPECT_LE(room().GetShufflePasses(), cPiatnashkiRoom::kMaxShufflePasses);
        passes.insert(room().GetShufflePasses());
    }
    // Stores the lowest and highest pass counts seen, as "lowest..highest", among the test's
    // recorded properties.
    RecordProperty("passes", std::to_string(*passes.begin()) + ".." + std::to_string(*passes.rbegin()));
}

INSTANTIATE_TEST_SUITE_P(Lids, TilesReset,
                         testing::Values(Lid{3, 3, kCross}, Lid{3, 3, "11,22,33"}, Lid{2, 4, "11,12"},
                                         Lid{2, 4, "11,23"}));

TEST_F(Tiles, AScatteredWinningSetEndsTheShuffleEarly) {
    // The diagonal of three can lie in three rows and columns; the cross of
    // five never can, so its shuffle runs every pass.
    play(3, 3, "11,22,33");
    // Counts the seeds whose shuffle stopped before the last allowed pass.
    int early = 0;
    for (unsigned seed = 1; seed <= 40; ++seed) {
        std::srand(seed);
        room().Reset();
        if (room().GetShufflePasses() < cPiatnashkiRoom::kMaxShufflePasses) ++early;
    }
    EXPECT_GT(early, 0);
    // A second play on the same fixture builds a fresh room with the cross; one seed is enough,
    // because the cross never ends early.
    play(3, 3, kCross);
    std::srand(7);
    room().Reset();
    EXPECT_EQ(room().GetShufflePasses(), cPiatnashkiRoom::kMaxShufflePasses);
}

// ---- the win

TEST_F(Tiles, TheWinNeedsOnlyTheWinningSetHomeThenTheBoxFadesInAndTheCardFollows) {
    play(3, 3, kCross);
    CSpyItem& box = item("BOX");
    CSpyItem& card = item("CARD");
    // The corners swapped, the empty cell in the top right, the cross's top
    // tile one step from home.
    arrange(0, 2);
    // CELL11 and CELL33 trade corners.
    room().SwapItems(0, 0, 2, 2);
    // CELL12 goes to (0, 2), and the hidden CELL13 goes to (0, 1), so the empty cell is now (0, 1)
    // and CELL12 sits to its right.
    room().SwapItems(0, 1, 0, 2);
    frame(0);
    ASSERT_FALSE(box.IsVisible());

    // The tile() call finds CELL12 at (0, 2). It slides left into (0, 1), which puts 12, 21, 22,
    // 23 and 32 all home, with the two corners still swapped.
    click(tile(0, 1));
    ASSERT_EQ(at(0, 1), &tile(0, 1));
    EXPECT_EQ(at(0, 0), &tile(0, 0)) << "the corners go home with the win";
    EXPECT_TRUE(box.IsVisible());
    // The top byte is alpha: the box is white with alpha 0 when the fade starts.
    EXPECT_EQ(box.GetColor(), 0x00FFFFFFu) << "the box starts transparent";
    EXPECT_TRUE(room().GetBoxFade().IsRunning());
    EXPECT_TRUE(sound("heartbox_open")->isPlaying());
    EXPECT_FALSE(card.IsVisible());

    frame(0.5f);
    // Halfway through the 1 s fade, 255 x 0.5 = 127.5 comes out as 127.
    EXPECT_EQ(box.GetColor() >> 24, 127u);
    EXPECT_FALSE(card.IsVisible());
    frame(0.25f);
    EXPECT_FALSE(card.IsVisible());
    // 0.5 + 0.25 + 0.3 = 1.05 s, which passes the end of the fade in this frame.
    frame(0.3f);  // past the second
    EXPECT_FALSE(room().GetBoxFade().IsRunning());
    EXPECT_EQ(box.GetColor(), 0xFFFFFFFFu);
    EXPECT_TRUE(card.IsVisible()) << "in the frame the fade ends";
    EXPECT_TRUE(room().IsCardShown());

    // Tiles still move after the win; the win repeats nothing.
    sound("heartbox_open")->stop();
    // The first swap breaks the cross by moving CELL12 off home, and the second puts it back. The
    // check after the second swap sees a won lid again, but it starts neither the fade nor the
    // sound.
    room().SwapItems(0, 1, 0, 0);
    room().CheckEndOfGame();
    room().SwapItems(0, 1, 0, 0);
    room().CheckEndOfGame();
    EXPECT_FALSE(room().GetBoxFade().IsRunning());
    EXPECT_FALSE(sound("heartbox_open")->isPlaying());
}

TEST_F(Tiles, ClicksDoNothingWhileTheBoxFadesIn) {
    play(3, 3, kCross);
    arrange(0, 0);
    // Starts the win directly, with the lid arranged and (0, 0) empty, so that CELL12 and CELL21
    // would each slide if clicks were taken.
    room().OnGameVin();
    ASSERT_TRUE(room().GetBoxFade().IsRunning());
    click(tile(0, 1), 0.1f);
    click(tile(1, 0), 0.1f);
    EXPECT_EQ(at(0, 1), &tile(0, 1));
    EXPECT_EQ(at(1, 0), &tile(1, 0));
    EXPECT_FALSE(slides());
    framesUntilFaded(0.1f);
    click(tile(0, 1));
    // CELL12 at (0, 1) is beside the empty (0, 0), so once the fade has run out the click moves
    // it.
    EXPECT_EQ(at(0, 0), &tile(0, 1)) << "once faded in, tiles move again";
}

TEST_F(Tiles, SolveShowsTheBoxAndTheCardAfterTheFade) {
    play(3, 3, kCross);
    room().SolvePuzzle();
    EXPECT_TRUE(item("BOX").IsVisible());
    EXPECT_TRUE(room().GetBoxFade().IsRunning());
    // At 0.125 s a frame, 8 frames reach exactly 1.0 s without passing it; the 9th frame, at 1.125
    // s, ends the fade.
    EXPECT_EQ(framesUntilFaded(0.125f), 9) << "the fade ends in the first frame past its second";
    EXPECT_TRUE(item("CARD").IsVisible());
    // Solving again changes nothing.
    sound("heartbox_open")->stop();
    // The room is already won, so a second Solve starts no new fade and no new sound.
    room().SolvePuzzle();
    EXPECT_FALSE(room().GetBoxFade().IsRunning());
    EXPECT_FALSE(sound("heartbox_open")->isPlaying());
}

// However the box is won, its lid shows its picture in order as the box
// opens: every tile on its home cell, at that cell's place, not as the
// shuffle or the slides left them; the empty cell's tile stays hidden.
TEST_F(Tiles, TheWonLidShowsEveryTileHome) {
    const char* const cases[] = {"Solve on the shuffled lid",
                                 "the cross slid home with two corners swapped and a third corner empty"};
    for (const char* what : cases) {
        SCOPED_TRACE(what);
        play(3, 3, kCross);
        // The cells' places: the tiles' own before the shuffle.
        std::vector<D3DXVECTOR2> places;
        for (int r = 0; r < 3; ++r)
            for (int col = 0; col < 3; ++col) places.push_back(D3DXVECTOR2(10.0f + 20 * col, 10.0f + 20 * r));
        // Compares pointers, not text: `what` is taken from `cases` itself.
        if (what == cases[0]) {
            room().SolvePuzzle();
        } else {
            // CELL33 is hidden in the bottom-right corner, and the next swap puts CELL11 and
            // CELL13 on each other's corners. Neither is in the cross.
            arrange(2, 2);
            room().SwapItems(0, 0, 0, 2);
            // CELL23 out to the empty corner, then back: the win.
            click(tile(1, 2));
            // CELL23 has moved down into the empty corner, so the cross is broken and the box is
            // still hidden.
            ASSERT_EQ(at(2, 2), &tile(1, 2));
            ASSERT_FALSE(item("BOX").IsVisible());
            // The hidden CELL33 now stands at (1, 2), directly above CELL23, so CELL23 slides back
            // and the cross is home again.
            click(tile(1, 2));
        }
        ASSERT_TRUE(item("BOX").IsVisible()) << "won";
        for (int r = 0; r < 3; ++r)
            for (int col = 0; col < 3; ++col) {
                SCOPED_TRACE(testing::Message() << "cell " << r << "," << col);
                // The win brings every tile home, including the corners that were swapped in the
                // second case.
                EXPECT_EQ(at(r, col), &tile(r, col));
                EXPECT_TRUE(samePlace(tile(r, col).GetCoord(), places[size_t(r * 3 + col)]));
            }
        int hidden = 0;
        for (int r = 0; r < 3; ++r)
            for (int col = 0; col < 3; ++col) hidden += tile(r, col).IsVisible() ? 0 : 1;
        EXPECT_EQ(hidden, 1) << "one empty cell";
        if (what != cases[0]) {
            // In the slid case, the hidden tile is still CELL33, the tile that was hidden before
            // the win.
            EXPECT_FALSE(tile(2, 2).IsVisible());
        }
        framesUntilFaded(0.25f);
        EXPECT_TRUE(item("CARD").IsVisible());
    }
}

// ---- grids that cannot be played, and missing things

struct Unplayable {
    // The `what` field only labels the case; `logged` is a piece of text that must appear in the
    // log exactly once.
    const char* what;
    int rows, cols;
    const char* win;
    int tileRows, tileCols;  // the tiles that exist, -1 all
    const char* logged;
};

class TilesUnplayable : public Tiles, public testing::WithParamInterface<Unplayable> {};

TEST_P(TilesUnplayable, IsLoggedOnceAndLeavesAnOrdinaryRoom) {
    const Unplayable u = GetParam();
    play(u.rows, u.cols, u.win, kBoxAndCard, true, u.tileRows, u.tileCols);
    // The room tag appears once, so a grid that cannot be played is reported in a single message,
    // not once per check.
    EXPECT_EQ(log.count("cPiatnashkiRoom <Hall>"), 1u) << log.raw();
    EXPECT_EQ(log.count(u.logged), 1u) << log.raw();
    EXPECT_TRUE(room().GetHomeGrid().empty());
    EXPECT_TRUE(room().GetGrid().empty());
    EXPECT_EQ(room().GetShufflePasses(), 0);
    // Reset chose no empty cell and moved nothing.
    for (CSpyItem* i : {hall->GetItem("CELL11"), hall->GetItem("CELL12"), hall->GetItem("CELL21")}) {
        if (i == nullptr) continue;
        EXPECT_TRUE(i->IsVisible()) << i->GetName();
        EXPECT_TRUE(samePlace(i->GetCoord(), i->GetOrigCoord()));
    }
    click(item("CELL11"));
    EXPECT_FALSE(slides());
    // Clicking a tile neither slides it nor changes the room's state.
    EXPECT_EQ(hall->GetState(), CRoomBase::kPlaying);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TilesUnplayable,
    testing::Values(
        Unplayable{"one row", 1, 3, "11", -1, -1, "a grid of 1 x 3 cannot be played"},
        Unplayable{"ten columns", 2, 10, "11", -1, -1, "a grid of 2 x 10 cannot be played"},
        Unplayable{"a missing tile", 3, 3, kCross, 3, 2, "no tile \"CELL13\"; no grid"},
        Unplayable{"an empty winning set", 2, 2, "", -1, -1, "win_order gives no tile; no grid"},
        Unplayable{"a winning entry of no tile", 2, 2, "11,33", -1, -1, "win_order entry \"33\" names no tile"},
        Unplayable{"a winning entry of an item not in the grid", 2, 2, "11,34", 3, 4,
                   "win_order entry \"34\" names no tile"},
        Unplayable{"no tile left for the empty cell", 2, 2, "11,12,21,22", -1, -1, "none is left for the empty"}));

TEST_F(Tiles, AWinningSetLeavingFewerThanTwoFreeTilesIsAWarningOnly) {
    play(2, 2, "11,12");
    // The lid is still built, with two rows, and shuffled; this situation only produces a warning.
    EXPECT_EQ(log.count("cPiatnashkiRoom <Hall>: warning: the winning set leaves 1 tile(s)"), 1u) << log.raw();
    EXPECT_EQ(room().GetHomeGrid().size(), 2u);
    EXPECT_GE(room().GetShufflePasses(), 1);
    // The log was cleared by this play, so a count of zero means the cross on a 3 x 3 lid produces
    // no message from the room at all.
    play(3, 3, kCross);
    EXPECT_EQ(log.count("cPiatnashkiRoom"), 0u) << log.raw();
}

TEST_F(Tiles, WithoutTheBoxTheCardShowsAtOnceAndWithoutTheCardTheBoxAlone) {
    // The items include only the card, so the room's lookup of BOX fails at load.
    play(3, 3, kCross, "[CARD]\nObject = card\nVisible = 0\n");
    EXPECT_EQ(log.count("Cannot find item: BOX"), 1u) << log.raw();
    room().SolvePuzzle();
    // With no box to fade, the card shows at once on Solve, and the open sound still plays.
    EXPECT_TRUE(item("CARD").IsVisible());
    EXPECT_TRUE(room().IsCardShown());
    EXPECT_TRUE(sound("heartbox_open")->isPlaying());
    // Solve does not repeat the lookup of the missing box.
    EXPECT_EQ(log.count("Cannot find item: BOX"), 1u) << "looked up once";

    play(3, 3, kCross, "[BOX]\nObject = box\nVisible = 0\n");
    EXPECT_EQ(log.count("Cannot find item: CARD"), 1u) << log.raw();
    room().SolvePuzzle();
    // The fade of the box still runs out, and the card flag is set even though there is no card
    // item.
    framesUntilFaded(0.1f);
    EXPECT_TRUE(item("BOX").IsVisible());
    EXPECT_TRUE(room().IsCardShown());
    EXPECT_EQ(log.count("Cannot find item: CARD"), 1u);
}

TEST_F(Tiles, MissingSoundsAreLoggedOnceAndNeverPlayed) {
    play(3, 3, kCross, kBoxAndCard, false);
    // Each missing sound is reported once, at load.
    EXPECT_EQ(log.count("cPuzzleSound. Room <Hall> has no sound \"heartbox_figure_move\""), 1u) << log.raw();
    EXPECT_EQ(log.count("cPuzzleSound. Room <Hall> has no sound \"heartbox_open\""), 1u) << log.raw();
    arrange(1, 1);
    click(tile(0, 1));
    EXPECT_EQ(at(1, 1), &tile(0, 1));
    room().SolvePuzzle();
    framesUntilFaded(0.1f);
    EXPECT_TRUE(item("CARD").IsVisible());
    // Sliding and winning play no sound and add no further messages; the two messages from load
    // are the only ones.
    EXPECT_EQ(log.count("has no sound"), 2u);
}

// ---- the record

// The box's fade's duration and time run are the last bytes of the part.
void setFadeTimes(std::vector<unsigned char>& part, float duration, float elapsed) {
    // Copies the floats in host representation, 4 bytes each, over the last 8 bytes of the part:
    // the duration first, then the time run.
    std::memcpy(part.data() + part.size() - 8, &duration, 4);
    std::memcpy(part.data() + part.size() - 4, &elapsed, 4);
}

void putU32(std::vector<unsigned char>& b, uint32_t v) {
    // Writes v as 4 bytes, least significant first.
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<unsigned char>(v >> (8 * i)));
}
void putName(std::vector<unsigned char>& b, const std::string& s) {
    b.insert(b.end(), s.begin(), s.end());
    // Writes the name followed by a terminating zero byte.
    b.push_back(0);
}

// The room's part of its record: what follows the base room's.
std::vector<unsigned char> ownPart(cPiatnashkiRoom& room) {
    // Saves the whole room, reads the base room's record to move past it, and returns the bytes
    // left after it.
    SaveWriter out;
    room.SaveSelf(nullptr, out);
    SaveReader in(out.data(), out.size());
    CRoomBase::Record base;
    EXPECT_TRUE(CRoomBase::ReadRecord(in, room.GetName(), base));
    return std::vector<unsigned char>(in.position(), in.position() + in.remaining());
}

TEST_F(Tiles, TheRecordHoldsTheGridTheLastHoveredTileTheCardAndTheFade) {
    play(3, 3, kCross);
    arrange(1, 1);
    click(tile(1, 2));  // slides left
    room().SolvePuzzle();
    frame(0.5f);
    std::vector<unsigned char> expected;
    // The layout is the row count, then for each row its own count followed by that many names.
    putU32(expected, 3);
    // Solve put every tile home.
    const char* const names[3][3] = {
        {"CELL11", "CELL12", "CELL13"}, {"CELL21", "CELL22", "CELL23"}, {"CELL31", "CELL32", "CELL33"}};
    for (const auto& row : names) {
        putU32(expected, 3);
        for (const char* name : row) putName(expected, std::string("Hall:") + name);
    }
    // The click on CELL23 made it the last hovered tile, and Solve does not change that.
    putName(expected, "Hall:CELL23");  // last hovered
    expected.push_back(0);             // card not shown yet
    // After the card flag come the number of items the fade covers and their names, then the
    // running byte, the start and end colours, and the duration and elapsed time as floats.
    putU32(expected, 1);               // the fade's group
    putName(expected, "Hall:BOX");
    expected.push_back(1);  // running
    for (uint32_t v : {0x00FFFFFFu, 0xFFFFFFFFu}) putU32(expected, v);
    // These bytes are 1.0f (0x3F800000) and 0.5f (0x3F000000), written least significant byte
    // first.
    for (unsigned char b : {0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x00, 0x3F}) expected.push_back(b);  // 1.0, 0.5
    EXPECT_EQ(ownPart(room()), expected);

    // The save inspector's reading of the same bytes.
    SaveReader in(expected.data(), expected.size());
    cPiatnashkiRoom::Record record;
    ASSERT_TRUE(cPiatnashkiRoom::ReadRecord(in, record));
    // The parse must use every byte, so no field is left unread.
    EXPECT_TRUE(in.atEnd());
    EXPECT_EQ(record.grid[1][1], "Hall:CELL22");
    EXPECT_EQ(record.lastHovered, "Hall:CELL23");
    EXPECT_EQ(record.fade.items, std::list<std::string>{"Hall:BOX"});
    EXPECT_FLOAT_EQ(record.fade.elapsed, 0.5f);

    // A fade the room would refuse, the inspector refuses too.
    std::vector<unsigned char> endless = expected;
    // An infinite duration and time run make the parse fail, and the error text says why.
    setFadeTimes(endless, std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity());
    SaveReader bad(endless.data(), endless.size());
    EXPECT_FALSE(cPiatnashkiRoom::ReadRecord(bad, record));
    EXPECT_NE(bad.error().find("not a finite number"), std::string::npos) << bad.error();
}

TEST_F(Tiles, ASavedGridComesBackAndTheFadeGoesOnWhereItWas) {
    play(3, 3, kCross);
    arrange(1, 1);
    click(tile(1, 2));
    room().SolvePuzzle();
    frame(0.5f);
    SaveWriter out;
    room().SaveSelf(nullptr, out);
    // The grid is copied by value, so the later Reset cannot change this copy.
    const cPiatnashkiRoom::Grid saved = room().GetGrid();

    room().Reset();
    // Reset must actually change the grid; otherwise the equality check after loading would prove
    // nothing.
    ASSERT_NE(room().GetGrid(), saved);
    SaveReader in(out.data(), out.size());
    room().LoadSelf(nullptr, in);
    ASSERT_FALSE(in.failed()) << in.error();
    EXPECT_TRUE(in.atEnd());
    EXPECT_EQ(room().GetGrid(), saved);
    EXPECT_EQ(room().GetLastHovered(), &item("CELL23"));
    EXPECT_FALSE(room().IsCardShown());
    EXPECT_TRUE(room().GetBoxFade().IsRunning());
    // The fade resumes with its saved time run of 0.5 s instead of starting over.
    EXPECT_FLOAT_EQ(room().GetBoxFade().GetElapsed(), 0.5f);
    // (Reset hid the box; the items' own record would bring it back.)
    item("BOX").SetVisible(true);
    // Five steps of 0.1 s from 0.5 s reach the end of the 1 s fade.
    EXPECT_EQ(framesUntilFaded(0.1f), 5);
    EXPECT_TRUE(item("CARD").IsVisible());
}

struct Refused {
    const char* what;
    const char* because;
    // Changes the saved room's part.
    void (*edit)(std::vector<unsigned char>& part);
};

// The grid's bytes: 3 rows of 3 "Hall:CELLrc" names (12 bytes each).
constexpr size_t kRowBytes = 4 + 3 * 12;

class TilesRefused : public Tiles, public testing::WithParamInterface<Refused> {};

TEST_P(TilesRefused, ARecordThatDoesNotFitTheRoomChangesNothing) {
    play(3, 3, kCross);
    arrange(1, 1);
    click(tile(1, 2));
    // Built by the room itself after a slide and without Solve, so the part has no running fade
    // and its fade group count is zero.
    std::vector<unsigned char> part = ownPart(room());
    GetParam().edit(part);
    // The base part of another room's state, then the edited own part.
    SaveWriter out;
    room().SaveSelf(nullptr, out);
    // The full save minus the size of the room's own part leaves exactly the base room's bytes.
    std::vector<unsigned char> bytes(out.data(), out.data() + out.size() - ownPart(room()).size());
    const size_t baseSize = bytes.size();
    bytes.insert(bytes.end(), part.begin(), part.end());
    const uint32_t stateAt = 3;  // after the three room flags
    // Before the edit, the base part records kPlaying. Setting it to kReset means that if the base
    // part were taken, the state would visibly change.
    ASSERT_EQ(bytes[stateAt], CRoomBase::kPlaying);
    bytes[stateAt] = CRoomBase::kReset;
    ASSERT_GT(bytes.size(), baseSize);

    const cPiatnashkiRoom::Grid before = room().GetGrid();
    CSpyItem* hovered = room().GetLastHovered();
    SaveReader in(bytes.data(), bytes.size());
    room().LoadSelf(nullptr, in);
    EXPECT_TRUE(in.failed());
    EXPECT_NE(in.error().find("Hall: "), std::string::npos) << in.error();
    // The error names the room, "Hall: ", and carries the reason for the refusal.
    EXPECT_NE(in.error().find(GetParam().because), std::string::npos) << in.error();
    EXPECT_EQ(room().GetGrid(), before);
    EXPECT_EQ(room().GetLastHovered(), hovered);
    EXPECT_FALSE(room().GetBoxFade().IsRunning());
    // A refused own part makes the load drop everything, including the base room's bytes read
    // before it.
    EXPECT_EQ(room().GetState(), CRoomBase::kPlaying) << "the base part is not taken either";
}

INSTANTIATE_TEST_SUITE_P(Cases, TilesRefused,
                         testing::Values(Refused{"cut short", "cut short",
                                                 [](std::vector<unsigned char>& p) { p.resize(p.size() - 3); }},
                                         Refused{"two rows", "shape differs",
                                                 [](std::vector<unsigned char>& p) {
                                                     // Sets the row count to 2 and removes the third row,
                                                     // which starts after the 4-byte count and two rows.
                                                     p[0] = 2;
                                                     p.erase(p.begin() + 4 + 2 * kRowBytes,
                                                             p.begin() + 4 + 3 * kRowBytes);
                                                 }},
                                         Refused{"a short row", "shape differs",
                                                 [](std::vector<unsigned char>& p) {
                                                     // The first row holds two names.
                                                     p[4] = 2;
                                                     // The first row's own count is at byte 4 and its
                                                     // names start at byte 8. Removing bytes 24 to 36 of
                                                     // those names drops the third name.
                                                     p.erase(p.begin() + 8 + 24, p.begin() + 8 + 36);
                                                 }},
                                         Refused{"a tile twice", "each once",
                                                 [](std::vector<unsigned char>& p) {
                                                     // CELL12 where CELL11 was.
                                                     p[8 + 10] = '2';
                                                 }},
                                         Refused{"an item the room does not hold", "each once",
                                                 [](std::vector<unsigned char>& p) { p[8 + 9] = '7'; }},
                                         // "Hall:CELLrc" last hovered, after the grid.
                                         Refused{"a hovered item the room does not hold", "hovered",
                                                 [](std::vector<unsigned char>& p) { p[4 + 3 * kRowBytes + 9] = '7'; }},
                                         Refused{"a fade of a tile", "not the room's box",
                                                 [](std::vector<unsigned char>& p) {
                                                     // The fade's group, after the hovered item and the card's flag.
                                                     const size_t at = 4 + 3 * kRowBytes + 12 + 1;
                                                     ASSERT_EQ(p[at], 0);
                                                     p[at] = 1;
                                                     const std::string tile = "Hall:CELL11";
                                                     // The tile's name, with its terminating zero, goes
                                                     // after the 4 count bytes, so the fade now claims to
                                                     // cover CELL11.
                                                     p.insert(p.begin() + at + 4, tile.c_str(), tile.c_str() + tile.size() + 1);
                                                 }}));

// The box's fade turns its times into colour bytes.
INSTANTIATE_TEST_SUITE_P(Fades, TilesRefused,
                         testing::Values(
                             // Saved in the middle of an endless fade.
                             Refused{"a fade without end", "not a finite number",
                                     [](std::vector<unsigned char>& p) {
                                         const float inf = std::numeric_limits<float>::infinity();
                                         setFadeTimes(p, inf, inf);
                                         // From the end, the part holds 8 bytes of times, then 8
                                         // bytes of colours, then the running byte, which is 17
                                         // bytes from the end. Nothing was fading, so the byte is
                                         // set here.
                                         p[p.size() - 17] = 1;  // running
                                     }},
                             Refused{"a fade's time run not a number", "not a finite number",
                                     [](std::vector<unsigned char>& p) {
                                         // Here the running byte stays as saved, not running, yet
                                         // a time run that is not a number is still refused.
                                         setFadeTimes(p, 1.0f, std::numeric_limits<float>::quiet_NaN());
                                     }}));

// ---- what every puzzle room owes the rooms manager and the saved game

class TilesFrame : public rooms_test::RoomsTest {
protected:
    void SetUp() override {
        RoomsTest::SetUp();
        // No room is made by the fixture. Registering the puzzle kinds lets each test make
        // PiatnashkiRoom, whether through the factory or through the rooms manager.
        CPuzzleRoomKinds::EnterIntoRoomFactory();
    }
    // A 2 x 2 lid with winning set "12", on a 64 x 48 room. The tiles are rectangles 10 apart, and
    // the box and the card sit below them.
    void writeBox(const std::string& className = "PiatnashkiRoom") {
        std::string objects, items;
        for (int r = 1; r <= 2; ++r)
            for (int c = 1; c <= 2; ++c) {
                const std::string cell = std::to_string(r) + std::to_string(c);
                objects += scene_test::rect("cell" + cell, 10 * c, 10 * r);
                items += "[CELL" + cell + "]\nObject = cell" + cell + "\n";
            }
        writeRoom("zoom_TileBox", "[Room]\nClass = " + className + "\n" + options(2, 2, "12"), 64, 48,
                  objects + scene_test::rect("box", 0, 30) + scene_test::rect("card", 30, 30), items + kBoxAndCard);
    }
};

TEST_F(TilesFrame, TheFactoryKnowsOnlyTheExactName) {
    const struct {
        const char* name;
        bool made;
    } cases[] = {{"PiatnashkiRoom", true},
                 {"piatnashkiRoom", false},
                 {"cPiatnashkiRoom", false},
                 {"BaseVictimIdPuzzle", false},
                 {"BasePoizonPuzzle", false}};
    // Each name is created once, and only the exact, correctly cased class name gives a room. That
    // room must be a cPiatnashkiRoom.
    for (const auto& c : cases) {
        std::unique_ptr<CRoomBase> made(CRoomFactory::Create(c.name));
        EXPECT_EQ(made != nullptr, c.made) << c.name;
        if (made) {
            EXPECT_NE(dynamic_cast<cPiatnashkiRoom*>(made.get()), nullptr);
        }
    }
}

TEST_F(TilesFrame, TheRoomsManagerMakesItByItsClassAndNamesItsRecordAfterIt) {
    writeBox();
    load("zoom_TileBox\n");
    CRoomBase& box = room("zoom_TileBox");
    ASSERT_NE(dynamic_cast<cPiatnashkiRoom*>(&box), nullptr);
    EXPECT_EQ(box.GetClassName(), "PiatnashkiRoom");
    // The record's entity name is the class name, " : ", then the room's name.
    EXPECT_EQ(box.GetEntityName(), "PiatnashkiRoom : zoom_TileBox");
    EXPECT_EQ(box.GetState(), CRoomBase::kBuilt);
    EXPECT_EQ(log.count("Warning, class"), 0u) << log.raw();
    EXPECT_EQ(log.count("Not find class"), 0u) << log.raw();
    // The manager's load runs the room's own setup far enough to build the two-row home grid.
    EXPECT_EQ(dynamic_cast<cPiatnashkiRoom&>(box).GetHomeGrid().size(), 2u) << log.raw();
}

TEST_F(TilesFrame, StepsOutsideTheirStatesChangeNothing) {
    writeBox();
    // Empty room lists mean the manager loads no rooms of its own; the room under test is driven
    // by hand.
    dir.write("inv/_rooms.list", "");
    dir.write("inv/_SharedRooms/_rooms.list", "");
    rooms = std::make_unique<CRoomsManager>();
    rooms->OneTimeInit(&personages, &gui);
    cPiatnashkiRoom box;
    box.OneTimeInit(rooms.get(), &personages, &gui);
    box.CreateResLoadingLists("investigations:zoom_TileBox/", "zoom_TileBox",
                              aOptionsFile("investigations:zoom_TileBox/room.ini"), "language:x/");
    // Once the resource lists are made, the room waits in kQueued until the queue runs.
    ASSERT_EQ(box.GetState(), CRoomBase::kQueued);
    box.Reset();
    // Before its resources load, both Reset and AfterLoadInit leave the room queued, with no grid
    // and no shuffle.
    box.AfterLoadInit();  // the resources are not loaded yet
    EXPECT_EQ(box.GetState(), CRoomBase::kQueued);
    EXPECT_TRUE(box.GetHomeGrid().empty());
    EXPECT_EQ(box.GetShufflePasses(), 0);

    runQueue();
    box.AfterLoadInit();
    ASSERT_EQ(box.GetState(), CRoomBase::kBuilt);
    const cPiatnashkiRoom::Grid home = box.GetHomeGrid();
    ASSERT_EQ(home.size(), 2u);
    // A second AfterLoadInit after the build keeps the same home grid and the same items: 4 tiles,
    // the box and the card.
    box.AfterLoadInit();
    EXPECT_EQ(box.GetState(), CRoomBase::kBuilt);
    EXPECT_EQ(box.GetHomeGrid(), home);
    EXPECT_EQ(box.GetSpyItemManager().GetItemsCount(), 6u);
    box.Reset();
    const cPiatnashkiRoom::Grid shuffled = box.GetGrid();
    // After a Reset, AfterLoadInit keeps the kReset state and the shuffled grid rather than
    // building again.
    box.AfterLoadInit();
    EXPECT_EQ(box.GetState(), CRoomBase::kReset);
    EXPECT_EQ(box.GetGrid(), shuffled);
    EXPECT_EQ(box.GetHomeGrid(), home);
    box.DeleteRes();
}

TEST_F(TilesFrame, SolveIsOfferedFromTheStartAndASavedFlagComesBackAsSaved) {
    // A freshly constructed room offers Solve before it has loaded anything.
    EXPECT_TRUE(cPiatnashkiRoom().IsEnableSolveBtn());
    writeBox();
    load("zoom_TileBox\n");
    CRoomBase& box = room("zoom_TileBox");
    box.Reset();
    box.GetSpecialRoomPropertys().m_solveButtonEnabled = false;
    SaveWriter out;
    box.SaveSelf(nullptr, out);
    // The flag is set back to true in memory, so reading false after the load can only come from
    // the save.
    box.GetSpecialRoomPropertys().m_solveButtonEnabled = true;
    SaveReader in(out.data(), out.size());
    box.LoadSelf(nullptr, in);
    ASSERT_FALSE(in.failed()) << in.error();
    EXPECT_TRUE(in.atEnd());
    EXPECT_FALSE(box.IsEnableSolveBtn());
}

}  // namespace
