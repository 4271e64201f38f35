// The puzzle rooms' small procedures and the picture-to-screen adapter.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <list>
#include <string>
#include <vector>

#include "game/puzzles/kit/KitFixture.h"
#include "game/puzzles/kit/common/PuzzleHelpers.h"
#include "game/puzzles/kit/common/cReSizeAndZoomAdapter.h"
#include "vorn/file/aOptionsFile.h"
#include "vorn/gfx/aFont.h"

namespace {

// Prints all four fields, so a failed comparison shows the whole rectangle.
std::string text(const aRect& r) {
    return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.w) + "x" + std::to_string(r.h);
}

TEST(PuzzleHelpers, SidesAndStripsOfARectangle) {
    const aRect rect(10, 10, 20, 20);
    struct Case {
        float x, y;
        int side;
    };
    // With the rectangle spanning 10 to 30: (10,15) counts as left and (15,30) as below. Corners,
    // the inside and (5,10) give 4.
    const Case cases[] = {{5, 15, 0},  {30, 15, 1}, {15, 5, 2},  {15, 35, 3}, {5, 5, 4},
                          {15, 15, 4}, {5, 10, 4},  {10, 15, 0}, {15, 30, 3}, {30, 30, 4}};
    for (const Case& c : cases) EXPECT_EQ(FindPointState(rect, c.x, c.y), c.side) << c.x << ", " << c.y;

    // With gap 2 and width 5, the left strip starts at 10 − 2 − 5 = 3 and the right one at 10 + 20
    // + 2 = 32; up and down work the same way.
    EXPECT_EQ(text(GetLeftRect(rect, 2, 5)), "3,10 5x20");
    EXPECT_EQ(text(GetRightRect(rect, 2, 5)), "32,10 5x20");
    EXPECT_EQ(text(GetUpRect(rect, 2, 5)), "10,3 20x5");
    EXPECT_EQ(text(GetDownRect(rect, 2, 5)), "10,32 20x5");
    // Halves are dropped: 12.5 and 13.5 give 12 and 13.
    EXPECT_EQ(GetCenter(aRect(10, 10, 5, 7)).x, 12);
    EXPECT_EQ(GetCenter(aRect(10, 10, 5, 7)).y, 13);
    // The left bound 10 is inside while x = 30 is outside, so the far edge is exclusive.
    EXPECT_TRUE(isPointInRect(10, 10, 20, 20, 10, 29.5f));
    EXPECT_FALSE(isPointInRect(10, 10, 20, 20, 30, 15));
}

TEST(PuzzleHelpers, TextAndValues) {
    EXPECT_EQ(SETA(0x12345678u, 0), 0x00345678u);
    EXPECT_EQ(SETA(0x00345678u, 0xAB), 0xAB345678u);
    EXPECT_EQ(itos(3), "3");
    // Large values come out in exponent form.
    EXPECT_EQ(itos(2.5), "2.5");
    EXPECT_EQ(itos(1e20), "1e+20");

    // Fields missing from the string stay 0.
    EXPECT_EQ(text(StringToRect("1 2")), "1,2 0x0");
    EXPECT_EQ(text(StringToRect("-5 6 70 80")), "-5,6 70x80");
    EXPECT_EQ(text(StringToRect("")), "0,0 0x0");

    // `upper_string` changes its argument in place as well as returning it.
    std::string city = "new york";
    EXPECT_EQ(upper_string(city), "NEW YORK");
    EXPECT_EQ(city, "NEW YORK");
    EXPECT_TRUE(compare(std::string("Cell"), std::string("cELL")));
    EXPECT_FALSE(compare(std::string("Cell"), std::string("Cel")));
    // The wide overload tells case apart.
    EXPECT_FALSE(compare(std::wstring(L"Cell"), std::wstring(L"cell")));

    struct Case {
        const char* in;
        const char* left;
        int number;
    };
    // Trailing digits are cut off and returned. A string of digits alone is kept whole with 0, and
    // an overflowing number gives 2147483647 and is still cut.
    const Case numbers[] = {{"ROOM", "ROOM", 0}, {"CELL007", "CELL", 7},           {"7", "7", 0}, {"A12", "A", 12},
                            {"", "", 0},         {"X99999999999", "X", 2147483647}};
    for (const Case& c : numbers) {
        std::string s = c.in;
        EXPECT_EQ(OutNumbersFromEndOfString(s), c.number) << c.in;
        EXPECT_EQ(s, c.left) << c.in;
    }
}

TEST(PuzzleHelpers, ListsAndComparedStrings) {
    std::list<std::string> pieces = {"kept"};
    // Longer than any fixed buffer would take.
    const std::string many = std::string(3000, 'x') + ", y z";
    // Pieces are split at commas and spaces and appended after the list's existing entries.
    keyToStringList(pieces, many);
    EXPECT_EQ(pieces, (std::list<std::string>{"kept", std::string(3000, 'x'), "y", "z"}));

    struct Case {
        std::list<std::string> given, expected;
        bool result;
        int matched;
        bool first;
    };
    // Going by these cases, `matched` counts expected strings found among the pieces,
    // case-insensitively, and a duplicate piece counts once. `first` tells whether the expected
    // first one was found. An empty expected list gives true and leaves both outputs as they were.
    const Case cases[] = {
        {{"A, b"}, {"a", "B"}, true, 2, true}, {{"a, c"}, {"a", "B"}, false, 1, true},
        {{"b"}, {"a", "B"}, false, 1, false},  {{"b, B"}, {"a", "b"}, false, 1, false},
        {{"x"}, {}, true, -1, false},
    };
    for (const Case& c : cases) {
        int matched = -1;
        bool first = false;
        EXPECT_EQ(CheckStrings(c.given, c.expected, &matched, &first), c.result) << c.given.front();
        EXPECT_EQ(matched, c.matched) << c.given.front();
        EXPECT_EQ(first, c.first) << c.given.front();
    }
    // The out pointers are optional.
    EXPECT_TRUE(CheckStrings({"a", "b"}, {"A", "B"}));
}

// Each run of `usable` values, in order, holds each of `values` once.
void expectPasses(const std::vector<unsigned short>& order, const std::vector<unsigned short>& values) {
    for (size_t start = 0; start < order.size(); start += values.size()) {
        std::vector<unsigned short> run(
            order.begin() + static_cast<long>(start),
            order.begin() + static_cast<long>(std::min(order.size(), start + values.size())));
        std::sort(run.begin(), run.end());
        // A shorter last run, such as the final two of five draws from three values, must hold
        // distinct values from the set.
        if (run.size() == values.size())
            EXPECT_EQ(run, values) << "run from " << start;
        else
            EXPECT_TRUE(std::includes(values.begin(), values.end(), run.begin(), run.end()));
        EXPECT_EQ(std::adjacent_find(run.begin(), run.end()), run.end()) << "run from " << start;
    }
}

TEST(PuzzleHelpers, RandomOrdersComeInShuffledPasses) {
    vorn_test::LogCapture log;
    const std::list<unsigned short> one = {1};
    // 50 seeds, so the checks do not hold for just one draw sequence.
    for (unsigned seed = 1; seed <= 50; ++seed) {
        std::srand(seed);
        std::vector<unsigned short> out = {9};
        // The old contents of `out` (the 9) are replaced.
        random_genorder(6, 3, out);
        ASSERT_EQ(out.size(), 6u);
        expectPasses(out, {0, 1, 2});

        // Excluding 1 leaves {0, 2}, so four draws make two full passes.
        random_genorder(4, 3, out, &one);
        ASSERT_EQ(out.size(), 4u);
        expectPasses(out, {0, 2});

        random_genorder(5, 3, out);
        ASSERT_EQ(out.size(), 5u);
        expectPasses(out, {0, 1, 2});
    }
    EXPECT_TRUE(log.lines().empty());

    // Nothing left to draw: no endless draw, no division by zero.
    std::vector<unsigned short> out = {9};
    // The exclusions, including a duplicate and the out-of-range 7, cover every value below 2.
    const std::list<unsigned short> all = {0, 1, 1, 7};
    random_genorder(4, 2, out, &all);
    EXPECT_TRUE(out.empty());
    random_genorder(3, 0, out);
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(log.count("random_genorder(). No usable value below 2"), 1u);
    EXPECT_EQ(log.count("random_genorder(). No usable value below 0"), 1u);
}

TEST(PuzzleHelpers, ANewRandomValueDiffersFromThePreviousOne) {
    vorn_test::LogCapture log;
    std::srand(7);
    std::vector<int> seen(5, 0);
    for (int i = 0; i < 2000; ++i) {
        // With below 5 and previous 3, each draw must fall in 0 to 4 and never be 3.
        const int value = gennewrandval(5, 3);
        ASSERT_NE(value, 3);
        ASSERT_GE(value, 0);
        ASSERT_LT(value, 5);
        ++seen[static_cast<size_t>(value)];
    }
    for (const size_t value : {0, 1, 2, 4}) EXPECT_GT(seen[value], 0) << value;
    EXPECT_NE(gennewrandval<short>(2, 1), 1);
    EXPECT_TRUE(log.lines().empty());

    // A one-column grid: no other value exists; the only one is given.
    EXPECT_EQ(gennewrandval<short>(1, 0), 0);
    EXPECT_EQ(gennewrandval(0, 0), 0);
    EXPECT_EQ(log.count("gennewrandval(). No value below"), 2u);
    // A previous value of 4 lies outside the range, so 0 is a new value and nothing is logged.
    EXPECT_EQ(gennewrandval(1, 4), 0);
    EXPECT_EQ(log.count("gennewrandval(). No value below"), 2u);
}

using PuzzleHelpersRoom = kit_test::KitTest;

TEST_F(PuzzleHelpersRoom, ItemRectanglesAndCentresInWholePixels) {
    CSpyItem& item = makeItem("Tile", 10.75f, -3.5f, 5, 7);
    // The rectangle truncates toward zero: −3.5 gives −3, not −4.
    EXPECT_EQ(text(GetRect(item)), "10,-3 5x7");
    // The centre is the coordinate plus the integer half size: 10.75 + 2 and −3.5 + 3.
    EXPECT_EQ(GetCenter(item).x, 12.75f);
    EXPECT_EQ(GetCenter(item).y, -0.5f);
    // `SetCenter` subtracts the same halves: 100 − 2 = 98 and 200 − 3 = 197.
    SetCenter(item, D3DXVECTOR2(100, 200));
    EXPECT_EQ(item.GetCoord().x, 98);
    EXPECT_EQ(item.GetCoord().y, 197);
    EXPECT_EQ(GetCenter(item).x, 100);
}

TEST_F(PuzzleHelpersRoom, AMissingSectionIsLoggedWithTheRoom) {
    dir.write("puzzle.ini", "[Options]\nrows = 3\n");
    aOptionsFile options;
    ASSERT_TRUE(options.load(dir / "puzzle.ini"));
    EXPECT_TRUE(SafeGoSectionByName(options, "Options", "zoom_TileBox"));
    // A missing section logs with the room's name and leaves the current section as it was.
    EXPECT_FALSE(SafeGoSectionByName(options, "Grid", "zoom_TileBox"));
    EXPECT_EQ(options.getCurrentSectionName(), "Options");
    EXPECT_EQ(log.lines(), std::vector<std::string>{"Cann't find Section \"Grid\" in room <zoom_TileBox>"});
}

TEST_F(PuzzleHelpersRoom, TheAdapterFollowsTheRoomsPositionAndZoom) {
    // The adapter reads the fixture's `position` and `zoom` at each call, so changing them needs
    // no rebuild.
    position = D3DXVECTOR2(100, 50);
    zoom = D3DXVECTOR2(2, 2);
    // 100 + 10 × 2 = 120 and 50 + 10 × 2 = 70, and `FromScreen` undoes it.
    const D3DXVECTOR2 screen = adapter.ToScreen(D3DXVECTOR2(10, 10));
    EXPECT_EQ(screen.x, 120);
    EXPECT_EQ(screen.y, 70);
    EXPECT_EQ(adapter.FromScreen(screen).x, 10);
    EXPECT_EQ(adapter.FromScreen(screen).y, 10);
    EXPECT_EQ(adapter.ZoomToScreen(D3DXVECTOR2(3, 4)).y, 8);
    EXPECT_EQ(adapter.ZoomFromScreen(D3DXVECTOR2(3, 4)).x, 1.5f);
    EXPECT_EQ(adapter.UnZoomY(9), 4.5f);

    zoom = D3DXVECTOR2(0.5f, 4);
    // 100 + 10 × 0.5 = 105 and 50 + 10 × 4 = 90.
    EXPECT_EQ(adapter.ToScreen(D3DXVECTOR2(10, 10)).x, 105);
    EXPECT_EQ(adapter.ToScreen(D3DXVECTOR2(10, 10)).y, 90);
    EXPECT_EQ(adapter.ZoomX(8), 4);
    EXPECT_EQ(adapter.GetZoom().y, 4);

    zoom = D3DXVECTOR2(2, 2);
    aFont font(dir / "none.fnt");
    adapter.PrepareFont(font, 3);
    EXPECT_EQ(font.getSize(), 0.5555555f * (4.0f * 3));
}

// A room builds only when queued with its resources loaded, and a Reset
// undoes only a build: a room reset before its build keeps what it has.
TEST_F(PuzzleHelpersRoom, ARoomBuildsWhenQueuedAndLoadedAndResetsOnlyOnceBuilt) {
    struct Case {
        CRoomBase::STATE state;
        bool builds;
        bool built;
    };
    const Case cases[] = {
        {CRoomBase::kConstructed, false, false}, {CRoomBase::kWired, false, false},
        {CRoomBase::kQueued, true, false},       {CRoomBase::kBuilt, false, true},
        {CRoomBase::kReset, false, true},        {CRoomBase::kDoor, false, true},
        {CRoomBase::kZoom, false, true},         {CRoomBase::kPickFlight, false, true},
        {CRoomBase::kPicked, false, true},       {CRoomBase::kPlaying, false, true},
    };
    // The fixture's resources start loaded, so only the state decides.
    ASSERT_TRUE(res->IsResourcesLoaded());
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.state));
        EXPECT_EQ(IsTimeToBuild(c.state, res.get()), c.builds);
        EXPECT_FALSE(IsTimeToBuild(c.state, nullptr)) << "no resources, no build";
        EXPECT_EQ(HasBeenBuilt(c.state), c.built);
    }
    // While the resources load, a queued room waits.
    res->LoadResourcesInit();
    EXPECT_FALSE(IsTimeToBuild(CRoomBase::kQueued, res.get()));
    for (int i = 0; i < 1000 && !res->IsResourcesLoaded(); ++i) res->LoadNext();
    EXPECT_TRUE(IsTimeToBuild(CRoomBase::kQueued, res.get()));
}

}  // namespace
