#include "game/investigation/CPuzzleRoomKinds.h"

#include "game/puzzles/backmover/cBackMooverPuzzle.h"
#include "game/puzzles/crimesearcher/cCrimeSearcherRoom.h"
#include "game/puzzles/fax/cFaxMachinePuzzleRoom.h"
#include "game/puzzles/gardenmaze/cGardenMazeRoom.h"
#include "game/puzzles/slidingtiles/cPiatnashkiRoom.h"
#include "game/puzzles/ventmaze/cVentMazePuzzleRoom.h"
#include "game/puzzles/wordmachine/cCapOJoePuzzleRoom.h"
#include "game/rooms/CRoomFactory.h"

namespace {

const CRoomFactory::Kind kPuzzleRooms[] = {
    CRoomFactory::KindOf<cBackMooverPuzzle>(),
    CRoomFactory::KindOf<cFaxMachinePuzzleRoom>(),
    CRoomFactory::KindOf<cPiatnashkiRoom>(),
    CRoomFactory::KindOf<cCrimeSearcherRoom>(),
    CRoomFactory::KindOf<cCapOJoePuzzleRoom>(),
    CRoomFactory::KindOf<cVentMazePuzzleRoom>(),
    CRoomFactory::KindOf<cGardenMazeRoom>(),
};

}  // namespace

void CPuzzleRoomKinds::EnterIntoRoomFactory() { CRoomFactory::Enter(kPuzzleRooms); }
