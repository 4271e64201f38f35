// Scene pieces paired with the inventory items they become: the pairs read
// from a room.ini, the look-ups by either name, the items registered under
// them, and the record.

#include "game/puzzles/kit/controls/cScreenInventaryPair.h"

#include <gtest/gtest.h>

#include <string>

#include "game/puzzles/kit/KitFixture.h"
#include "game/puzzles/kit/records/cItemsLoader.h"
#include "game/puzzles/kit/records/cItemsSaver.h"
#include "game/save/SaveBytes.h"
#include "game/save/SaveReader.h"
#include "game/save/SaveWriter.h"
#include "vorn/file/aOptionsFile.h"

namespace {

using game_test::hex;
using game_test::u32;
using game_test::written;
using game_test::z;

// Items made by makeItem lie in the room "Desk", so the record names them as "Desk:<name>"; each
// test builds its own pairs, from an ini file or by AddItem.
class ScreenInventaryPairTest : public kit_test::KitTest {
protected:
    // Writes the text to pairs.ini in the fixture's directory, opens it as options and lets
    // InitFromIni read the pairs; the pairs come back by value, so each call gives separate pairs.
    cScreenInventaryPair fromIni(const std::string& text) {
        dir.write("pairs.ini", text);
        aOptionsFile options(dir / "pairs.ini");
        cScreenInventaryPair pairs;
        pairs.InitFromIni(options);
        return pairs;
    }
};

TEST_F(ScreenInventaryPairTest, PairsReadInFileOrderAnswerByEitherName) {
    // Only the ScreenInventaryPair section is read, each key a screen name and its value the
    // inventory name; the X = Y of [Other] makes no pair, which is why GetInventoryName("X") is
    // empty below.
    cScreenInventaryPair pairs =
        fromIni("[Other]\nX = Y\n[ScreenInventaryPair]\nPIECE1 = Scrap1\nPIECE2 = Scrap2\n");
    // A clean read logs nothing under the class's name.
    EXPECT_EQ(log.count("cScreenInventaryPair"), 0u) << log.raw();
    // Two names in each direction, so the sizes agree.
    EXPECT_TRUE(pairs.CheckSizes());
    EXPECT_EQ(pairs.GetScreenName("Scrap2"), "PIECE2");
    EXPECT_EQ(pairs.GetInventoryName("PIECE1"), "Scrap1");
    EXPECT_TRUE(pairs.IsScreenItem("PIECE1"));
    EXPECT_FALSE(pairs.IsScreenItem("Scrap1"));
    EXPECT_TRUE(pairs.IsInventoryItem("Scrap1"));
    EXPECT_FALSE(pairs.IsInventoryItem("scrap1")) << "names are case-sensitive";
    // GetScreenName looks up an inventory name; given a screen name it finds nothing and answers
    // empty.
    EXPECT_EQ(pairs.GetScreenName("PIECE1"), "");
    EXPECT_EQ(pairs.GetInventoryName("X"), "");
}

TEST_F(ScreenInventaryPairTest, TwoScreenNamesForOneInventoryNameAreLoggedAndTheLaterWins) {
    // Both A and B map to X: the inventory-to-screen side keeps one entry for X, the later B,
    // while the screen-to-inventory side keeps two, so CheckSizes sees 1 against 2.
    cScreenInventaryPair pairs = fromIni("[ScreenInventaryPair]\nA = X\nB = X\n");
    EXPECT_EQ(log.count("cScreenInventaryPair. identical names in screen or inventary!"), 1u) << log.raw();
    EXPECT_FALSE(pairs.CheckSizes());
    EXPECT_EQ(pairs.GetScreenName("X"), "B");
    EXPECT_EQ(pairs.GetInventoryName("A"), "X");
}

TEST_F(ScreenInventaryPairTest, WithoutTheSectionEveryLookUpIsEmpty) {
    cScreenInventaryPair pairs = fromIni("[Other]\nA = X\n");
    // With no section the failure is logged once and both sides stay empty.
    EXPECT_EQ(log.count("cScreenInventaryPair. faild init!"), 1u) << log.raw();
    EXPECT_EQ(pairs.GetScreenName("X"), "");
    EXPECT_EQ(pairs.GetInventoryName("A"), "");
    EXPECT_EQ(pairs.GetInventoryItem("X"), nullptr);
    EXPECT_EQ(pairs.GetScreenItem("A"), nullptr);
    EXPECT_EQ(pairs.GetScreenItemFromInventory("X"), nullptr);
    EXPECT_TRUE(pairs.GetInventoryNames().empty());
    // No look-up above reaches a paired name, so none registers a null item.
    EXPECT_TRUE(pairs.GetScreenItems().empty()) << "an unpaired name registers nothing";
}

TEST_F(ScreenInventaryPairTest, ItemsAreFoundOnlyUnderPairedNames) {
    cScreenInventaryPair pairs;
    // AddItem makes the same pair as a line of the ini section, without a file.
    pairs.AddItem("PIECE1", "Scrap1");
    CSpyItem& piece = makeItem("PIECE1", 0, 0, 4, 4);
    CSpyItem& scrap = makeItem("Scrap1", 0, 0, 4, 4);
    pairs.AddScreenItem("PIECE1", &piece);
    pairs.AddInventoryItem("Scrap1", &scrap);
    EXPECT_EQ(pairs.GetInventoryItemFromScreen("PIECE1"), &scrap);
    EXPECT_EQ(pairs.GetScreenItemFromInventory("Scrap1"), &piece);
    // Each side answers only by its own kind of name: PIECE1 is registered on the screen side, not
    // the inventory side.
    EXPECT_EQ(pairs.GetInventoryItem("PIECE1"), nullptr) << "a screen name is no inventory name";
    EXPECT_EQ(pairs.GetScreenItem("Scrap1"), nullptr);
    // A later registration replaces the earlier one.
    pairs.AddScreenItem("PIECE1", &scrap);
    EXPECT_EQ(pairs.GetScreenItem("PIECE1"), &scrap);
}

// A paired name whose item was never registered gives null, and the look-up
// registers that null: it is then part of the record.
TEST_F(ScreenInventaryPairTest, ALookUpOfAnUnregisteredPairedNameRegistersNull) {
    cScreenInventaryPair pairs;
    pairs.AddItem("PIECE1", "Scrap1");
    EXPECT_TRUE(pairs.GetScreenItems().empty());
    // The look-up goes from Scrap1 to PIECE1 and then to the screen items, where it inserts PIECE1
    // with a null item.
    EXPECT_EQ(pairs.GetScreenItemFromInventory("Scrap1"), nullptr);
    ASSERT_EQ(pairs.GetScreenItems().size(), 1u);
    EXPECT_EQ(pairs.GetScreenItems().at("PIECE1"), nullptr);
}

TEST_F(ScreenInventaryPairTest, TheRecordHoldsTheNamesThenTheItemsAndComesBack) {
    cScreenInventaryPair pairs;
    pairs.AddItem("P1", "S1");
    pairs.AddItem("P2", "S2");
    CSpyItem& piece = makeItem("P1", 0, 0, 4, 4);
    pairs.AddScreenItem("P1", &piece);
    // A null item still makes an entry; it is recorded with an empty item name.
    pairs.AddInventoryItem("S2", nullptr);
    SaveWriter out;
    pairs.SaveSelf(out, cItemsSaver(rooms.get()));
    // Each map is a u32 count followed by zero-terminated key and value strings, in name order;
    // item entries hold "Room:Item", or an empty string for null.
    const std::string expected = u32(2) + z("S1") + z("P1") + z("S2") + z("P2") +  // inventory to screen
                                 u32(2) + z("P1") + z("S1") + z("P2") + z("S2") +  // screen to inventory
                                 u32(1) + z("S2") + z("") +                        // inventory items
                                 u32(1) + z("P1") + z("Desk:P1");                  // screen items
    EXPECT_EQ(hex(written(out)), hex(expected));

    // Read back into pairs built from the same names.
    cScreenInventaryPair loaded;
    // LoadSelf checks the record against the names already built, so the same pairs must be added
    // first.
    loaded.AddItem("P1", "S1");
    loaded.AddItem("P2", "S2");
    const std::string record = written(out);
    SaveReader in = game_test::readerOver(record);
    ASSERT_TRUE(loaded.LoadSelf(in, cItemsLoader(rooms.get()))) << in.error();
    EXPECT_TRUE(in.atEnd());
    EXPECT_EQ(loaded.GetScreenName("S2"), "P2");
    EXPECT_EQ(loaded.GetScreenItem("P1"), &piece);
    EXPECT_EQ(loaded.GetInventoryItems().size(), 1u);

    // ReadRecord reads the record without applying it, so the item names are left as strings.
    cScreenInventaryPair::Record names;
    SaveReader again = game_test::readerOver(record);
    ASSERT_TRUE(cScreenInventaryPair::ReadRecord(again, names));
    EXPECT_EQ(names.screenItems.at("P1"), "Desk:P1");
    EXPECT_EQ(names.inventoryItems.at("S2"), "");
}

// A record checked against the pairs built: the same names, items only
// under paired names of their side, each found and named as its key.
TEST_F(ScreenInventaryPairTest, ARecordNotOfThePairsBuiltIsRefusedAndChangesNothing) {
    makeItem("P1", 0, 0, 4, 4);
    makeItem("P2", 8, 0, 4, 4);
    // The name maps of the single pair P1–S1, without items; each case appends its item maps.
    const std::string names = u32(1) + z("S1") + z("P1") + u32(1) + z("P1") + z("S1");
    const struct {
        const char* what;
        std::string record;
        bool loads;
    } cases[] = {
        {"the items of the names", names + u32(0) + u32(1) + z("P1") + z("Desk:P1"), true},
        {"a piece of none", names + u32(0) + u32(1) + z("P1") + z(""), true},
        {"other names", u32(1) + z("S1") + z("P2") + u32(1) + z("P2") + z("S1") + u32(0) + u32(0), false},
        {"one name more", u32(2) + z("S1") + z("P1") + z("S2") + z("P2") + u32(1) + z("P1") + z("S1") + u32(0) + u32(0),
         false},
        {"a piece under an unpaired name", names + u32(0) + u32(1) + z("P2") + z("Desk:P2"), false},
        {"a scrap under a scene name", names + u32(1) + z("P1") + z("") + u32(0), false},
        {"a piece registered as another", names + u32(0) + u32(1) + z("P1") + z("Desk:P2"), false},
        {"a piece not there", names + u32(0) + u32(1) + z("P1") + z("Desk:P9"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Fresh pairs for each case: a refused record must leave no screen items and keep the pair
        // S1–P1.
        cScreenInventaryPair pairs;
        pairs.AddItem("P1", "S1");
        SaveReader in = game_test::readerOver(c.record);
        EXPECT_EQ(pairs.LoadSelf(in, cItemsLoader(rooms.get())), c.loads) << in.error();
        // A refused record also leaves the reader failed, and an accepted one does not.
        EXPECT_EQ(in.failed(), !c.loads);
        EXPECT_EQ(pairs.GetScreenItems().size(), c.loads ? 1u : 0u) << "nothing taken when refused";
        EXPECT_EQ(pairs.GetScreenName("S1"), "P1");
    }
}

// The pair P1–S1 with no items makes a short record that is cut at 0 bytes, inside the first count
// (3 bytes), halfway and one byte short.
TEST_F(ScreenInventaryPairTest, ACutRecordIsRefusedAndChangesNothing) {
    cScreenInventaryPair pairs;
    pairs.AddItem("P1", "S1");
    SaveWriter out;
    pairs.SaveSelf(out, cItemsSaver(rooms.get()));
    const std::string record = written(out);
    cScreenInventaryPair loaded;
    // The different pair Q–R shows that a cut record replaces none of the names already held.
    loaded.AddItem("Q", "R");
    for (size_t cut : {size_t{0}, size_t{3}, record.size() / 2, record.size() - 1}) {
        SCOPED_TRACE(cut);
        const std::string part = record.substr(0, cut);
        SaveReader in = game_test::readerOver(part);
        EXPECT_FALSE(loaded.LoadSelf(in, cItemsLoader(rooms.get())));
        EXPECT_EQ(loaded.GetScreenName("R"), "Q");
        EXPECT_EQ(loaded.GetInventoryNames().size(), 1u);
    }
}

}  // namespace
