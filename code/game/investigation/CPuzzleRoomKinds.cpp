#include "game/investigation/CPuzzleRoomKinds.h"

#include "game/puzzles/backmover/cBackMooverPuzzle.h"
#include "game/rooms/CRoomFactory.h"

namespace {

const CRoomFactory::Kind kPuzzleRooms[] = {
    CRoomFactory::KindOf<cBackMooverPuzzle>(),
};

}  // namespace

void CPuzzleRoomKinds::EnterIntoRoomFactory() { CRoomFactory::Enter(kPuzzleRooms); }
