// The puzzle rooms the investigation enters into the room factory: each is
// made by its exact name, the abstract bases and near misses by none, and
// the base room and special rooms keep their own names.

#include <gtest/gtest.h>

#include <memory>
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

}  // namespace
