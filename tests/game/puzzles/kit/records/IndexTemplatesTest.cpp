// References to a room's own records by 1-based position, and the iterator
// steps beside them.
#include <gtest/gtest.h>

#include <list>
#include <map>
#include <string>
#include <vector>

#include "game/puzzles/kit/records/IndexTemplates.h"

namespace {

struct Box {
    int id = 0;
};

// FindIndex1_N gives the 1-based position of the first match and 0 for none. "a" at positions 1
// and 3 gives 1, "z" gives 0, and const char* elements compare with std::string.
TEST(IndexTemplates, PositionsCountFromOneAndZeroIsNone) {
    const std::vector<const char*> names = {"a", "b", "a"};
    const std::string b = "b";
    EXPECT_EQ(FindIndex1_N(names.begin(), names.end(), std::string("a")), 1u);
    EXPECT_EQ(FindIndex1_N(names.begin(), names.end(), b), 2u);
    EXPECT_EQ(FindIndex1_N(names.begin(), names.end(), std::string("z")), 0u);

    int x = 1, y = 2;
    const std::list<int*> pointers = {&x, &y};
    int* out = &x;
    // GetItemByIndex1_N overwrites out every time, with nullptr for index 0 or past the end, so
    // the earlier value of out never survives.
    for (const auto& [index, want] :
         std::vector<std::pair<uint32_t, int*>>{{0, nullptr}, {1, &x}, {2, &y}, {3, nullptr}}) {
        GetItemByIndex1_N(pointers.begin(), pointers.end(), index, out);
        EXPECT_EQ(out, want) << "index " << index;
    }
}

TEST(IndexTemplates, MapsAreSearchedByTheirValues) {
    int a = 0, b = 0;
    const std::map<std::string, int*> byName = {{"first", &b}, {"second", &a}, {"third", &b}};
    // The byFirst forms search the map's values, walked in key order. &b sits under "first" and
    // "third", so its position is 1.
    EXPECT_EQ(FindIndex1_N_byFirst(byName.begin(), byName.end(), &b), 1u);
    EXPECT_EQ(FindIndex1_N_byFirst(byName.begin(), byName.end(), &a), 2u);
    EXPECT_EQ(FindIndex1_N_byFirst(byName.begin(), byName.end(), static_cast<int*>(nullptr)), 0u);

    int* out = &a;
    GetItemByIndex1_N_byFirst(byName.begin(), byName.end(), 2, out);
    EXPECT_EQ(out, &a);
    GetItemByIndex1_N_byFirst(byName.begin(), byName.end(), 4, out);
    EXPECT_EQ(out, nullptr);
    GetItemByIndex1_N_byFirst(byName.begin(), byName.end(), 0, out);
    EXPECT_EQ(out, nullptr);

    std::string key = "old";
    // find_first_by_second writes the key of the first match. On a miss it leaves the key empty,
    // not as it was.
    EXPECT_TRUE(find_first_by_second(byName.begin(), byName.end(), &b, key));
    EXPECT_EQ(key, "first");
    EXPECT_FALSE(find_first_by_second(byName.begin(), byName.end(), static_cast<int*>(nullptr), key));
    EXPECT_EQ(key, "");
}

TEST(IndexTemplates, RecordsHeldByValueAreFoundByAddress) {
    std::list<Box> boxes = {{1}, {2}, {3}};
    const Box stranger;
    Box* second = &*std::next(boxes.begin());
    // Elements held by value are matched by address, so a Box outside the list and nullptr both
    // give 0.
    EXPECT_EQ(FindPtrIndex1_N(boxes.begin(), boxes.end(), second), 2u);
    EXPECT_EQ(FindPtrIndex1_N(boxes.begin(), boxes.end(), &stranger), 0u);
    EXPECT_EQ(FindPtrIndex1_N(boxes.begin(), boxes.end(), static_cast<Box*>(nullptr)), 0u);

    Box* out = nullptr;
    GetItemByPtrIndex1_N(boxes.begin(), boxes.end(), 3, out);
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->id, 3);
    EXPECT_EQ(out, &boxes.back());
    GetItemByPtrIndex1_N(boxes.begin(), boxes.end(), 0, out);
    EXPECT_EQ(out, nullptr);
    out = second;
    GetItemByPtrIndex1_N(boxes.begin(), boxes.end(), 4, out);
    EXPECT_EQ(out, nullptr);
}

TEST(IndexTemplates, IteratorsStepBothWays) {
    std::list<int> values = {10, 20, 30, 40};
    // GetInc returns a moved copy and takes negative steps back, even from end(). Inc moves the
    // iterator itself and returns it.
    const auto third = GetInc(values.begin(), 2);
    EXPECT_EQ(*third, 30);
    EXPECT_EQ(*GetInc(third, -2), 10);
    EXPECT_EQ(*GetInc(values.end(), -1), 40);

    auto it = values.begin();
    EXPECT_EQ(*Inc(it, 3), 40);
    EXPECT_EQ(*it, 40);
    Inc(it, -1);
    EXPECT_EQ(*it, 30);
}

}  // namespace
