// The puzzle records' saver and loader: one table of values with the bytes
// they must be written as and what they must read back as, then records
// that are cut short.
#include <gtest/gtest.h>

#include <bit>
#include <functional>
#include <list>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/puzzles/kit/KitFixture.h"
#include "game/puzzles/kit/records/cItemsLoader.h"
#include "game/puzzles/kit/records/cItemsSaver.h"
#include "game/save/SaveBytes.h"

namespace {

using game_test::bytes;
using game_test::f32;
using game_test::hex;
using game_test::u32;
using game_test::written;
using game_test::z;

// Gives the Desk room two items, Cup1 and Lamp, and clears the log so the log checks see only this
// test's lines.
class ItemsSaveTest : public kit_test::KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        cup = &makeItem("Cup1", 0, 0, 4, 4);
        lamp = &makeItem("Lamp", 8, 0, 4, 4);
        log.clear();
    }

    // Writes the value, checks its bytes, reads them back into `into` and
    // checks that the reading took every byte.
    template <typename T>
    void roundTrip(const T& value, const std::string& expected, T& into) {
        // A fresh saver and loader over the same rooms manager. Items are written as room:item,
        // and the loader finds them back through the manager.
        SaveWriter out;
        cItemsSaver(rooms.get()).PutValue(out, value);
        EXPECT_EQ(hex(written(out)), hex(expected));
        const std::string data = written(out);
        SaveReader in = game_test::readerOver(data);
        EXPECT_TRUE(cItemsLoader(rooms.get()).GetValue(in, into));
        // atEnd shows the reader took exactly the bytes written; on failure the offset reached is
        // printed.
        EXPECT_TRUE(in.atEnd()) << in.offset() << " of " << data.size() << " bytes read";
    }

    CSpyItem* cup = nullptr;
    CSpyItem* lamp = nullptr;
};

// Each case starts the value read into with other contents, so a pass shows that reading replaced
// or emptied it.
TEST_F(ItemsSaveTest, ValuesAreWrittenAsTheTableSaysAndReadBack) {
    struct Case {
        const char* what;
        std::function<void()> run;
    };
    const std::vector<Case> cases = {
        {"a null item is one 0 byte",
         [&] {
             // read starts as lamp, so reading the single 0 byte must really set it to null.
             CSpyItem* read = lamp;
             roundTrip<CSpyItem*>(nullptr, bytes({0}), read);
             EXPECT_EQ(read, nullptr);
         }},
        {"an item is its full name",
         [&] {
             CSpyItem* read = nullptr;
             roundTrip(cup, z("Desk:Cup1"), read);
             EXPECT_EQ(read, cup);
         }},
        {"an empty list is a 0 count and empties the list read into",
         [&] {
             std::list<CSpyItem*> read = {cup, lamp, cup};
             roundTrip(std::list<CSpyItem*>{}, u32(0), read);
             EXPECT_TRUE(read.empty());
         }},
        {"a vector of vectors counts each",
         [&] {
             std::vector<std::vector<unsigned char>> read = {{9}};
             const std::vector<std::vector<unsigned char>> value = {{1, 2}, {}};
             // Each inner vector gets its own count: 2, then its bytes 1 and 2, then 0 for the
             // empty one. The {{9}} read into is replaced whole.
             roundTrip(value, u32(2) + u32(2) + bytes({1, 2}) + u32(0), read);
             EXPECT_EQ(read, value);
         }},
        {"a map of items has key then value",
         [&] {
             std::map<CSpyItem*, CSpyItem*> read;
             roundTrip(std::map<CSpyItem*, CSpyItem*>{{cup, lamp}}, u32(1) + z("Desk:Cup1") + z("Desk:Lamp"), read);
             EXPECT_EQ(read, (std::map<CSpyItem*, CSpyItem*>{{cup, lamp}}));
         }},
        {"a pair of a bool and a position",
         [&] {
             std::pair<bool, D3DXVECTOR2> read;
             // The bool is one byte, 1 for true, and each coordinate is a 4-byte float.
             roundTrip(std::make_pair(true, D3DXVECTOR2(1.5f, -2)), bytes({1}) + f32(1.5f) + f32(-2), read);
             EXPECT_TRUE(read.first);
             EXPECT_EQ(read.second.x, 1.5f);
             EXPECT_EQ(read.second.y, -2);
         }},
        {"a set holding null",
         [&] {
             std::set<CSpyItem*> read = {cup};
             roundTrip(std::set<CSpyItem*>{nullptr}, u32(1) + bytes({0}), read);
             EXPECT_EQ(read, std::set<CSpyItem*>{nullptr});
         }},
        {"a map to pairs of items, and texts to items",
         [&] {
             std::map<CSpyItem*, std::pair<CSpyItem*, CSpyItem*>> read;
             const std::map<CSpyItem*, std::pair<CSpyItem*, CSpyItem*>> value = {{lamp, {cup, nullptr}}};
             // A null inside a pair is written as the same single 0 byte as a null item on its
             // own.
             roundTrip(value, u32(1) + z("Desk:Lamp") + z("Desk:Cup1") + bytes({0}), read);
             EXPECT_EQ(read, value);
             std::map<std::string, CSpyItem*> named;
             // A text key is written like an item name: its characters and a 0 byte.
             roundTrip(std::map<std::string, CSpyItem*>{{"a", cup}}, u32(1) + z("a") + z("Desk:Cup1"), named);
             EXPECT_EQ(named.at("a"), cup);
         }},
        {"lists of pairs of a text and a short, and wide texts",
         [&] {
             std::list<std::pair<std::string, short>> read;
             // The short -2 is two bytes, low byte first: 0xFE, then 0xFF.
             roundTrip(std::list<std::pair<std::string, short>>{{"x", -2}}, u32(1) + z("x") + bytes({0xFE, 0xFF}),
                       read);
             EXPECT_EQ(read.front(), (std::pair<std::string, short>("x", -2)));
             std::vector<std::wstring> wide;
             // After the vector's count of 1, the wide text is written as 4-byte units: one for
             // the character 0x416, then a 0 unit that ends it.
             roundTrip(std::vector<std::wstring>{L"\u0416"}, u32(1) + u32(0x416) + u32(0), wide);
             EXPECT_EQ(wide, std::vector<std::wstring>{L"\u0416"});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.run();
    }
}

TEST_F(ItemsSaveTest, AnItemWhoseRoomIsGoneReadsNullAndReadingGoesOn) {
    // Three names: one whose room is missing, one that is found, and one with no colon. The 7 read
    // after them shows that reading goes on past the two that come back null.
    const std::string data = u32(3) + z("Gone:Cup1") + z("Desk:Lamp") + z("NoColon") + u32(7);
    SaveReader in = game_test::readerOver(data);
    const cItemsLoader loader(rooms.get());
    std::vector<CSpyItem*> read;
    int after = 0;
    ASSERT_TRUE(loader.GetValue(in, read));
    ASSERT_TRUE(loader.GetValue(in, after));
    EXPECT_EQ(read, (std::vector<CSpyItem*>{nullptr, lamp, nullptr}));
    EXPECT_EQ(after, 7);
    EXPECT_TRUE(log.contains("CRoomManager::GetRoom(). Cannot find room: Gone"));
    // A name without a room is looked for in a room without a name.
    EXPECT_EQ(log.count("CRoomManager::GetRoom(). Cannot find room: "), 2u);
}

// Each record ends before the loader has all it needs. The map is read for the case whose name
// says map, and the list for the rest.
TEST_F(ItemsSaveTest, ARecordCutShortFailsAndLeavesTheValueAsItWas) {
    const cItemsLoader loader(rooms.get());
    struct Case {
        const char* what;
        std::string data;
    };
    const std::vector<Case> cases = {
        {"a count with one element of three", u32(3) + z("Desk:Cup1")},
        {"a name without its 0 byte", u32(1) + "Desk:Cup1"},
        {"a count larger than the bytes left", u32(0x40000000) + z("Desk:Cup1")},
        {"a map value missing", u32(1) + z("Desk:Cup1")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SaveReader in = game_test::readerOver(c.data);
        // Both are preset, so a failed read can be seen to leave them alone, whichever of the two
        // was read.
        std::map<CSpyItem*, CSpyItem*> map = {{lamp, lamp}};
        std::list<CSpyItem*> list = {lamp};
        const bool ok =
            std::string(c.what).find("map") != std::string::npos ? loader.GetValue(in, map) : loader.GetValue(in, list);
        EXPECT_FALSE(ok);
        EXPECT_TRUE(in.failed());
        EXPECT_EQ(list, std::list<CSpyItem*>{lamp});
        EXPECT_EQ(map, (std::map<CSpyItem*, CSpyItem*>{{lamp, lamp}}));
        // Once failed, later reads give nothing either.
        int later = 5;
        // Once the reader has failed, a later read also fails and leaves its value untouched.
        EXPECT_FALSE(loader.GetValue(in, later));
        EXPECT_EQ(later, 5);
    }
}

}  // namespace
