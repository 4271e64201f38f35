// The puzzle rooms the investigation enters into the room factory: each is
// made by its exact name, of its class and with its Solve button, the
// abstract bases and near misses by none, and the base room and special
// rooms keep their own names.

#include <cxxabi.h>
#include <gtest/gtest.h>

#include <cstdlib>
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

// The class a room was made as, by its type's own name.
std::string classOf(const CRoomBase& room) {
    int status = 0;
    char* name = abi::__cxa_demangle(typeid(room).name(), nullptr, nullptr, &status);
    const std::string demangled = status == 0 && name != nullptr ? name : typeid(room).name();
    std::free(name);
    return demangled;
}

// Every room of the puzzle frame's table is made by its name, of its class,
// answering that name, with the Solve button as the table gives it; the
// rope net keeps its class's leading c. The abstract bases and the net's
// name without its c make nothing.
TEST(PuzzleRoomKinds, EveryPuzzleRoomOfTheTableIsMadeByItsName) {
    CPuzzleRoomKinds::EnterIntoRoomFactory();
    const struct {
        const char* name;
        const char* made;
        bool solve;
    } rooms[] = {
        {"AppointmentBookRoom", "cAppointmentBookRoom", true},
        {"AssembleInviationRoom", "cAssembleInviationRoom", true},
        {"BackMooverPuzzle", "cBackMooverPuzzle", true},
        {"CapOJoePuzzleRoom", "cCapOJoePuzzleRoom", true},
        {"FaxMachinePuzzleRoom", "cFaxMachinePuzzleRoom", false},
        {"CrimeLabMain", "cCrimeLabMain", true},
        {"ChineseBoxPuzzleRoom", "cChineseBoxPuzzleRoom", true},
        {"ChineseFigurinePuzzleRoom", "cChineseFigurinePuzzleRoom", true},
        {"CrabPuzzleRoom", "cCrabPuzzleRoom", true},
        {"CrimeLabButtles", "cCrimeLabButtles", true},
        {"CrimeSearcherRoom", "cCrimeSearcherRoom", true},
        {"GardenMazeRoom", "cGardenMazeRoom", true},
        {"VentMazePuzzleRoom", "cVentMazePuzzleRoom", true},
        {"ReservationsRegisterRoom", "cReservationsRegisterRoom", true},
        {"DilaryLightsPuzzle", "cDilaryLightsPuzzle", true},
        {"VictimIdPuzzleRoom", "cVictimIdPuzzleRoom", true},
        {"VictimId2PuzzleRoom", "cVictimId2PuzzleRoom", true},
        {"MicrofichePuzzleRoom", "cMicrofichePuzzleRoom", true},
        {"ZodiacBookPuzzleRoom", "cZodiacBookPuzzleRoom", true},
        {"WarehouseRoom", "cWarehouseRoom", false},
        {"GardenRoseRoom", "cGardenRoseRoom", true},
        {"PiatnashkiRoom", "cPiatnashkiRoom", true},
        {"OstranesRoom", "cOstranesRoom", false},
        {"cNetPuzzleRoom", "cNetPuzzleRoom", true},
        {"GettingBloodSample", "cGettingBloodSample", true},
    };
    for (const auto& r : rooms) {
        SCOPED_TRACE(r.name);
        std::unique_ptr<CRoomBase> room(CRoomFactory::Create(r.name));
        ASSERT_NE(room, nullptr);
        EXPECT_EQ(classOf(*room), r.made);
        EXPECT_EQ(room->GetClassName(), r.name);
        EXPECT_EQ(room->IsEnableSolveBtn(), r.solve);
    }
    for (const char* name : {"NetPuzzleRoom", "BasePoizonPuzzle", "BaseVictimIdPuzzle"}) {
        EXPECT_FALSE(CRoomFactory::Knows(name)) << name;
        EXPECT_EQ(std::unique_ptr<CRoomBase>(CRoomFactory::Create(name)), nullptr) << name;
    }
}

}  // namespace
