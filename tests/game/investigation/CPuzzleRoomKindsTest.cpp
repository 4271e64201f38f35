// The puzzle rooms the investigation enters into the room factory: each is
// made by its exact name, the abstract bases and near misses by none, and
// the base room and special rooms keep their own names.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <typeinfo>

#include "game/investigation/CPuzzleRoomKinds.h"
#include "game/puzzles/backmover/cBackMooverPuzzle.h"
#include "game/rooms/CRoomBase.h"
#include "game/rooms/CRoomFactory.h"

namespace {

TEST(PuzzleRoomKinds, EachPuzzleRoomIsMadeByItsExactNameAndNoOtherName) {
    CPuzzleRoomKinds::EnterIntoRoomFactory();
    // Entering again changes nothing.
    CPuzzleRoomKinds::EnterIntoRoomFactory();
    const struct {
        const char* name;
        const std::type_info* made;  // null: nothing is made
    } cases[] = {
        {"BackMooverPuzzle", &typeid(cBackMooverPuzzle)},
        {"backMooverPuzzle", nullptr},
        {"BackMooverPuzzle ", nullptr},
        {"cBackMooverPuzzle", nullptr},
        // The abstract bases are never rooms of their own.
        {"BasePoizonPuzzle", nullptr},
        {"BaseVictimIdPuzzle", nullptr},
        {"RoomBase", &typeid(CRoomBase)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CRoomBase> room(CRoomFactory::Create(c.name));
        if (c.made == nullptr) {
            EXPECT_EQ(room, nullptr);
            continue;
        }
        ASSERT_NE(room, nullptr);
        EXPECT_EQ(typeid(*room), *c.made);
        EXPECT_EQ(room->GetClassName(), c.name);
    }
}

// The factory's list of kinds holds each kind once, also after the puzzle
// rooms were entered twice, and each makes a room of its own name.
TEST(PuzzleRoomKinds, TheFactoryListsEveryKindOnceAndEachMakesItsOwnName) {
    CPuzzleRoomKinds::EnterIntoRoomFactory();
    CPuzzleRoomKinds::EnterIntoRoomFactory();
    std::set<std::string> names;
    for (const CRoomFactory::Kind& kind : CRoomFactory::Kinds()) {
        const std::string name = kind.name();
        SCOPED_TRACE(name);
        EXPECT_TRUE(names.insert(name).second);
        EXPECT_TRUE(CRoomFactory::Knows(name));
        std::unique_ptr<CRoomBase> room(kind.create());
        ASSERT_NE(room, nullptr);
        EXPECT_EQ(room->GetClassName(), name);
    }
    for (const char* name : {"RoomBase", "GlobalMap", "BackMooverPuzzle", "CapOJoePuzzleRoom"})
        EXPECT_EQ(names.count(name), 1u) << name;
}

}  // namespace
