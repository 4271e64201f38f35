/*
 * Gathers the puzzle room classes into one table of room factory kinds, each row made by KindOf
 * for its class. Both entering the kinds into the factory and listing their names read that same
 * table, so the two always agree on which kinds there are and in what order.
 */
#include "game/investigation/CPuzzleRoomKinds.h"

#include "game/puzzles/backmover/cBackMooverPuzzle.h"
#include "game/puzzles/crab/cCrabPuzzleRoom.h"
#include "game/puzzles/diskbox/cChineseBoxPuzzleRoom.h"
#include "game/puzzles/figurines/cChineseFigurinePuzzleRoom.h"
#include "game/puzzles/crimelabbuttles/cCrimeLabButtles.h"
#include "game/puzzles/crimesearcher/cCrimeSearcherRoom.h"
#include "game/puzzles/fax/cFaxMachinePuzzleRoom.h"
#include "game/puzzles/gardenmaze/cGardenMazeRoom.h"
#include "game/puzzles/slidingtiles/cPiatnashkiRoom.h"
#include "game/puzzles/ventmaze/cVentMazePuzzleRoom.h"
#include "game/puzzles/lights/cDilaryLightsPuzzle.h"
#include "game/puzzles/register/cReservationsRegisterRoom.h"
#include "game/puzzles/rosegarden/cGardenRoseRoom.h"
#include "game/puzzles/wordmachine/cCapOJoePuzzleRoom.h"
#include "game/puzzles/invitation/cAssembleInviationRoom.h"
#include "game/puzzles/appointmentbook/cAppointmentBookRoom.h"
#include "game/puzzles/zodiacbook/cZodiacBookPuzzleRoom.h"
#include "game/puzzles/microfiche/cMicrofichePuzzleRoom.h"
#include "game/puzzles/crimelab/cCrimeLabMain.h"
#include "game/puzzles/victimidroom/cVictimIdPuzzleRoom.h"
#include "game/puzzles/victimidroom2/cVictimId2PuzzleRoom.h"
#include "game/puzzles/bloodsample/cGettingBloodSample.h"
#include "game/puzzles/warehouse/cWarehouseRoom.h"
#include "game/puzzles/ropenet/cNetPuzzleRoom.h"
#include "game/puzzles/flashlight/cOstranesRoom.h"
#include "game/rooms/CRoomFactory.h"

namespace {

// This table is the only list of puzzle kinds here: a row added to it is both entered into the
// factory and returned by Names, at its position in the table.
const CRoomFactory::Kind kPuzzleRooms[] = {
    CRoomFactory::KindOf<cBackMooverPuzzle>(),
    CRoomFactory::KindOf<cFaxMachinePuzzleRoom>(),
    CRoomFactory::KindOf<cPiatnashkiRoom>(),
    CRoomFactory::KindOf<cCrimeSearcherRoom>(),
    CRoomFactory::KindOf<cCapOJoePuzzleRoom>(),
    CRoomFactory::KindOf<cVentMazePuzzleRoom>(),
    CRoomFactory::KindOf<cChineseBoxPuzzleRoom>(),
    CRoomFactory::KindOf<cChineseFigurinePuzzleRoom>(),
    CRoomFactory::KindOf<cCrabPuzzleRoom>(),
    CRoomFactory::KindOf<cAssembleInviationRoom>(),
    CRoomFactory::KindOf<cAppointmentBookRoom>(),
    CRoomFactory::KindOf<cGardenMazeRoom>(),
    CRoomFactory::KindOf<cCrimeLabButtles>(),
    CRoomFactory::KindOf<cReservationsRegisterRoom>(),
    CRoomFactory::KindOf<cDilaryLightsPuzzle>(),
    CRoomFactory::KindOf<cZodiacBookPuzzleRoom>(),
    CRoomFactory::KindOf<cMicrofichePuzzleRoom>(),
    CRoomFactory::KindOf<cCrimeLabMain>(),
    CRoomFactory::KindOf<cVictimIdPuzzleRoom>(),
    CRoomFactory::KindOf<cVictimId2PuzzleRoom>(),
    CRoomFactory::KindOf<cGardenRoseRoom>(),
    CRoomFactory::KindOf<cGettingBloodSample>(),
    CRoomFactory::KindOf<cWarehouseRoom>(),
    CRoomFactory::KindOf<cNetPuzzleRoom>(),
    CRoomFactory::KindOf<cOstranesRoom>(),
};

}  // namespace

// The whole table goes to CRoomFactory::Enter in a single call.
void CPuzzleRoomKinds::EnterIntoRoomFactory() { CRoomFactory::Enter(kPuzzleRooms); }

// Reads only the table, not the factory, so it gives the same names whether or not
// EnterIntoRoomFactory has run.
std::vector<std::string> CPuzzleRoomKinds::Names() {
    std::vector<std::string> names;
    for (const CRoomFactory::Kind& kind : kPuzzleRooms) names.push_back(kind.name());
    return names;
}
