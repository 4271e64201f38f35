// Data an author may get wrong that play accepts, each case logged once
// when it is read: one file of a small case replaced with a damaged one,
// play started from the menu, and the line it must log looked for.

#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "game/play/PlayFixture.h"

namespace {

// One row of the table: a case name, the file it damages, the text written into that file, and the
// line that text must make play log.
struct Damage {
    const char* what;
    const char* file;  // below the case's folder
    const char* text;
    const char* line;  // "" for the undamaged case: none of kMarks then
};

// Parts of every line below: the undamaged case logs none of them.
const char* const kMarks[] = {
    "in a cycle",         "have one name",   "which names no event", "but no RoomTask", "names no scene object",
    "wait on each other", "is not a number", "does not fit",         "listed twice",    "beyond 0..65535"};

// The items file that every row starts from: Pen as a quest item on the scene object pen, and Box
// on box. The undamaged row writes it again unchanged, so that row damages nothing.
const char* const kItems = "[Pen]\nObject = pen\nIsQuestItem = 1\n[Box]\nObject = box\n";

// Each row replaces one file of the case. Rows that name items.ini or Alice.ai overwrite the
// test's own base versions, because the damaged file is written after them.
const Damage kCases[] = {
    {"undamaged", "Room/items.ini", kItems, ""},
    {"events waiting after each other", "_events.ini",
     "[EventBase]\nEventName = a\nAfterEvents = b\n[EventBase]\nEventName = b\nAfterEvents = a\n",
     "CSpyEventsManager::AddEvents(). Investigation 'Case', events 'a' -> 'b' -> 'a' wait after each other in a "
     "cycle: none of them can fire"},
    {"two events of one name", "_events.ini", "[EventBase]\nEventName = x\n[EventBase]\nEventName = x\n",
     "CSpyEventsManager::AddEvents(). Investigation 'Case', events 'x' (EventBase) and 'x' (EventBase) have one "
     "name: only the first is found by name"},
    {"a win waiting after no event", "_events.ini", "[InvestigationWin]\nEventName = win\nAfterEvents = done\n",
     "CSpyEventsManager::AddEvents(). Investigation 'Case', event 'win' (InvestigationWin) waits after 'done', which "
     "names no event: the wait is passed over"},
    {"an event held before no event", "_events.ini", "[EventBase]\nBeforeEvents = gone\n",
     "CSpyEventsManager::AddEvents(). Investigation 'Case', event #1 (EventBase) is held before 'gone', which names "
     "no event: the condition is passed over"},
    {"things to find without a room task", "Room/Alice.ai", "[ROOM]\nQuestItemsToFind = Pen\n",
     "CPersonage::LoadRoomAiData(). [Alice] Room: Room. Things to find but no RoomTask: the task is shown empty"},
    {"a difficulty beyond the hardest", "Room/Alice.ai",
     "[ROOM]\nRoomTask = t\nISpyItemsCount = 1\nISpyDiffLevel = 9\n",
     "CPersonage::LoadRoomAiData(). [Alice] Room: Room. ISpyDiffLevel 9 does not fit 0..5, read as 5"},
    {"an item of no object", "Room/items.ini", "[Pen]\nObject = pen\n[Box]\nObject = box\n[Ghost]\nObject = nothing\n",
     "CSpyItemManager::CreateItems(). Room 'Room', item 'Ghost': its Object 'nothing' names no scene object"},
    {"items waiting on each other", "Room/items.ini",
     "[Pen]\nObject = pen\nDependenceFromAccessItem = Box\n[Box]\nObject = box\nDependenceFromAccessItem = Room:Pen\n",
     "CSpyItemManager::CreateItems(). Room 'Room': items 'Pen' -> 'Box' -> 'Pen' wait on each other to be unlocked: "
     "none of them ever unlocks"},
    {"a difficulty that is no number", "Room/items.ini", "[Pen]\nObject = pen\nDiffLevel = nan\n[Box]\nObject = box\n",
     "section [Pen]: key \"DiffLevel\" = \"nan\" is not a number, read as 0"},
    {"a difficulty beyond a byte", "Room/items.ini", "[Pen]\nObject = pen\nDiffLevel = 300\n[Box]\nObject = box\n",
     "CSpyItem::OneTimeInit(). Room 'Room', item 'Pen': DiffLevel = 300 does not fit 0..255, read as 44"},
    {"a number beyond an int", "Room/items.ini", "[Pen]\nObject = pen\nVisible = 99999999999\n[Box]\nObject = box\n",
     "section [Pen]: key \"Visible\" = \"99999999999\" does not fit an int, read as 2147483647"},
    {"a room listed twice", "_rooms.list", "Room\nRoom\n",
     "CRoomsManager: the room 'Room' is listed twice in investigations:Case/_rooms.list: the repeat is dropped"},
    {"a fax printing more lines than it counts", "Room/room.ini",
     "[Room]\nClass = FaxMachinePuzzleRoom\n[Printing]\nname = Pen\nReportDeltaY = 0\ncount = 70000\ntime = 1\n",
     "cFaxMachinePuzzleRoom <Room>: section [Printing]: key \"count\" is 70000, beyond 0..65535; read as 65535"},
};

// The fixture that runs once per row of kCases; GetParam gives the row of the current
// instantiation.
class DamagedData : public play_test::PlayFixture, public ::testing::WithParamInterface<Damage> {};

// Builds the pen case, writes the damaged file over it and presses Play. Every row must still
// reach STATE_PLAYING within 500 frames, since play accepts this data rather than failing on it.
TEST_P(DamagedData, IsLoggedOnceWhenRead) {
    const Damage& c = GetParam();
    writePenInvestigation();
    dir.write("inv/Case/Room/items.ini", kItems);
    // These base lines for Alice give the room a RoomTask. Without it the undamaged row would log
    // the missing-RoomTask line, which is one of kMarks.
    dir.write("inv/Case/Room/Alice.ai", "[ROOM]\nRoomTask = t\n[Pen]\nUseTo = Room:Box\n");
    // Written last, so it replaces whatever the two lines above wrote to the same path.
    dir.write(std::string("inv/Case/") + c.file, c.text);
    pressPlay();
    for (int i = 0; i < 500 && play->GetState() != CSpyMain::STATE_PLAYING; ++i) step();
    // On failure the whole captured log is printed with the assertion.
    ASSERT_EQ(play->GetState(), CSpyMain::STATE_PLAYING) << log->raw();
    // Counting exactly one occurrence checks two things: that the line is logged, and that it is
    // logged only once when the data is read, not again on later frames.
    if (*c.line != '\0') {
        EXPECT_EQ(countInLog(c.line), 1u) << log->raw();
    } else {
        // The undamaged row has no line to find, so each mark is instead required to be absent; a
        // mark present here would mean the base case itself looks damaged.
        for (const char* mark : kMarks) EXPECT_EQ(countInLog(mark), 0u) << mark << "\n" << log->raw();
    }
}

// Gives each instantiation a test name made from its what text. The distinct what strings keep
// these names unique.
INSTANTIATE_TEST_SUITE_P(Table, DamagedData, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Damage>& info) {
                             std::string name;
                             // Keeps only letters and digits, so "a room listed twice" becomes
                             // "aroomlistedtwice", a name gtest accepts.
                             for (const char* c = info.param.what; *c != '\0'; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                             return name;
                         });

}  // namespace
