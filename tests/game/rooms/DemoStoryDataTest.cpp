// The demo's two cases as their notepads and evidence boxes show them, read
// from the data files: a task heading that promises a list has one, every
// piece of evidence a heroine takes has its bed in her case's box, every
// line of the case's own list has its words, no case is won while one of
// its puzzle rooms is left untouched, and the case's list in the notepad
// names, from the start, every piece of a puzzle room the win waits on.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/events/CSpyEventsManager.h"
#include "game/events/EventsFixture.h"
#include "game/investigation/CPersonage.h"
#include "game/investigation/CPersonagesManager.h"
#include "game/investigation/DemoCasesFixture.h"
#include "game/investigation/CPuzzleRoomKinds.h"
#include "game/rooms/RoomFixture.h"
#include "game/scene/CRoomItemsFinder.h"
#include "game/scene/CSpyItem.h"
#include "game/tasks/CFindItemsGroup.h"
#include "platform/MacInput.h"
#include "support/TestSupport.h"
#include "vorn/file/aFileServer.h"
#include "vorn/file/aOptionsFile.h"
#include "vorn/gfx/aGraphServer.h"
#include "vorn/input/aInputServer.h"

namespace {

namespace fs = std::filesystem;

const fs::path kInvestigations = fs::path(VORN_SOURCE_DIR) / "data/GameData/Investigations";
const fs::path kTexts = fs::path(VORN_SOURCE_DIR) / "data/GameData/Language/English/Investigations";

using Sections = std::map<std::string, std::map<std::string, std::string>>;

// The sections of an ini file and their keys (comments and blank lines
// left out; the last of a repeated key kept).
Sections readIni(const fs::path& file) {
    Sections sections;
    std::ifstream in(file);
    std::string section, line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == ';') continue;
        if (line[0] == '[') {
            section = line.substr(1, line.find(']') - 1);
            sections[section];
            continue;
        }
        const size_t equals = line.find('=');
        if (equals == std::string::npos) continue;
        std::string key = line.substr(0, equals), value = line.substr(equals + 1);
        while (!key.empty() && key.back() == ' ') key.pop_back();
        while (!value.empty() && value.front() == ' ') value.erase(value.begin());
        sections[section][key] = value;
    }
    return sections;
}

// The texts of a KEY "text" file.
std::map<std::string, std::string> readTexts(const fs::path& file) {
    std::map<std::string, std::string> texts;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        const size_t quote = line.find('"');
        if (quote == std::string::npos || quote == 0) continue;
        texts[line.substr(0, line.find(' '))] = line.substr(quote + 1, line.rfind('"') - quote - 1);
    }
    return texts;
}

std::vector<std::string> roomsOf(const std::string& investigation) {
    std::vector<std::string> rooms;
    std::ifstream in(kInvestigations / investigation / "_rooms.list");
    for (std::string room; std::getline(in, room);)
        if (!room.empty()) rooms.push_back(room);
    return rooms;
}

struct Case {
    const char* investigation;
    const char* personage;
};
const Case kCases[] = {{"Demo", "Alice"}, {"Demo2", "Tovah"}};

// A room's [ROOM] keys give the personage hidden objects to find.
bool hasISpyLines(const std::map<std::string, std::string>& keys) {
    return keys.count("ISpyItemsCount") && keys.at("ISpyItemsCount") != "0";
}
// They give lines of things to pick, click or use: the room's task list.
bool hasTaskLines(const std::map<std::string, std::string>& keys) {
    for (const char* key : {"QuestItemsToFind", "QuestItemsGroupsToFind", "MustClickItems", "MustUseItems"})
        if (keys.count(key) && !vorn_test::namesOf(keys.at(key)).empty()) return true;
    return false;
}

// The items a case's events count done (a result a puzzle shows, which no
// pick or click of the heroine's completes), as room:item.
std::set<std::string> itemsCountedDone(const Case& c) {
    std::set<std::string> done;
    std::ifstream in(kInvestigations / c.investigation / "_events.ini");
    std::string item;
    bool personageLines = false;
    for (std::string text; std::getline(in, text);) {
        if (!text.empty() && text[0] == '[') {
            personageLines = text == "[ChangePersonageInfo]";
            item.clear();
        } else if (personageLines && text.rfind("Item = ", 0) == 0) {
            item = text.substr(7);
        } else if (personageLines && text == "TypeInfo = Done") {
            done.insert(item);
        }
    }
    return done;
}

// The case's puzzle rooms: those whose room.ini names a puzzle room kind of
// the game.
std::set<std::string> puzzleRoomsOf(const Case& c) {
    const std::vector<std::string> kinds = CPuzzleRoomKinds::Names();
    std::set<std::string> puzzles;
    for (const std::string& room : roomsOf(c.investigation)) {
        const Sections ini = readIni(kInvestigations / c.investigation / room / "room.ini");
        const auto found = ini.find("Room");
        if (found != ini.end() && found->second.count("Class") &&
            std::count(kinds.begin(), kinds.end(), found->second.at("Class")) != 0)
            puzzles.insert(room);
    }
    return puzzles;
}

// A room's task that ends in a colon introduces the lines under it in the
// notepad: the room must give it some (hidden objects, things to pick,
// click or use), or the heading stands over nothing and is never struck.
TEST(DemoStoryData, EveryTaskHeadingThatPromisesAListHasOne) {
    for (const Case& c : kCases) {
        for (const std::string& room : roomsOf(c.investigation)) {
            const fs::path script = kInvestigations / c.investigation / room / (std::string(c.personage) + ".ai");
            if (!fs::exists(script)) continue;
            const Sections ai = readIni(script);
            const auto found = ai.find("ROOM");
            if (found == ai.end() || !found->second.count("RoomTask")) continue;
            const auto& keys = found->second;
            const std::string heading = readTexts(kTexts / c.investigation / room / "room.txt")[keys.at("RoomTask")];
            SCOPED_TRACE(std::string(c.investigation) + "/" + room + ": \"" + heading + "\"");
            ASSERT_FALSE(heading.empty());
            if (heading.back() != ':') continue;
            const bool lines = hasISpyLines(keys) || hasTaskLines(keys);
            EXPECT_TRUE(lines) << "a heading with nothing under it";
        }
    }
}

// Every close-up's heading has a line under it to strike once the close-up
// is done. A must-click line of an item the heroine has no lines for (a
// result the puzzle shows, which no click of hers completes) is struck by
// the case's event that counts the item done.
TEST(DemoStoryData, EveryTaskHeadingHasALineThatCanBeStruck) {
    for (const Case& c : kCases) {
        const std::set<std::string> done = itemsCountedDone(c);
        for (const std::string& room : roomsOf(c.investigation)) {
            const fs::path script = kInvestigations / c.investigation / room / (std::string(c.personage) + ".ai");
            if (!fs::exists(script)) continue;
            const Sections ai = readIni(script);
            const auto found = ai.find("ROOM");
            if (found == ai.end() || !found->second.count("RoomTask")) continue;
            const auto& keys = found->second;
            SCOPED_TRACE(std::string(c.investigation) + "/" + room);
            const bool lines = hasISpyLines(keys) || hasTaskLines(keys);
            EXPECT_TRUE(lines) << "a heading with nothing to strike under it";
            if (!keys.count("MustClickItems")) continue;
            for (const std::string& item : vorn_test::namesOf(keys.at("MustClickItems"))) {
                if (!ai.count(item)) {
                    EXPECT_TRUE(done.count(room + ":" + item)) << item << ": no click and no event strikes it";
                }
            }
        }
    }
}

// What the second case's heroine takes as evidence lies in her box, in a
// bed of its own, hidden until she takes it; and her case's list names
// every piece of evidence the box keeps, among the other pieces of the
// case, each line with its words.
TEST(DemoStoryData, TheSecondCasesEvidenceIsKeptInItsBoxAndListed) {
    std::set<std::string> evidence;
    for (const std::string& room : roomsOf("Demo2")) {
        const fs::path script = kInvestigations / "Demo2" / room / "Tovah.ai";
        if (!fs::exists(script)) continue;
        for (const auto& [item, keys] : readIni(script))
            if (keys.count("ClickUse") && keys.at("ClickUse") == "EVIDENCE") evidence.insert(item);
    }
    EXPECT_GE(evidence.size(), 9u);
    const Sections box = readIni(kInvestigations / "Demo2/Evidence_box/items.ini");
    const Sections beds = readIni(kInvestigations / "Demo2/Evidence_box/objects.ini");
    const std::map<std::string, std::string> names = readTexts(kTexts / "Demo2/Evidence_box/items.txt");
    for (const std::string& item : evidence) {
        SCOPED_TRACE(item);
        ASSERT_TRUE(box.count(item)) << "no bed in the box";
        EXPECT_EQ(box.at(item).at("Visible"), "0");
        EXPECT_TRUE(beds.count(box.at(item).at("Object")));
        EXPECT_TRUE(names.count(item)) << "no name in the box";
    }
    EXPECT_EQ(box.size(), evidence.size()) << "the box holds only evidence";

    const Sections task = readIni(kInvestigations / "Demo2/Tovah.ai");
    ASSERT_TRUE(task.count("INVESTIGATION"));
    const std::vector<std::string> listed = vorn_test::namesOf(task.at("INVESTIGATION").at("EvidencesToFind"));
    EXPECT_GE(listed.size(), 4u);
    const std::map<std::string, std::string> lines = readTexts(kTexts / "Demo2/investigation.txt");
    for (const std::string& item : evidence)
        EXPECT_TRUE(std::count(listed.begin(), listed.end(), item) != 0) << item << " is not listed";
    for (const std::string& item : listed) EXPECT_TRUE(lines.count(item)) << item << " has no line";
}

// The rooms a case's win waits on, as the game's events reader reads the
// case's events: every entry of the win event's win items and visibility
// items, and of each event it waits after, back to the case's start. An
// entry asks of a room when it reads an item of it (its visibility, its
// win action or a personage's count of it), or a personage's task or
// hidden-object list there that has lines (an empty list is done before
// play starts, and waits on nothing). Whatever does not hold is told in
// `faults`.
std::set<std::string> roomsTheWinWaitsOn(const Case& c, std::string& faults) {
    vorn_test::LogCapture log;
    events_test::ContextStandIn context;
    CSpyEventsManager manager;
    manager.OneTimeInit(&context);
    manager.AddEvents((kInvestigations / c.investigation / "_events.ini").string());
    if (!log.lines().empty()) faults += "the events file: " + log.raw();

    std::set<std::string> rooms;
    std::vector<const CSpyEventBase*> toWalk;
    for (size_t i = 0; i < manager.GetEventsCount(); ++i)
        if (manager.GetEventAt(i)->GetClassName() == "InvestigationWin") toWalk.push_back(manager.GetEventAt(i));
    if (toWalk.size() != 1) faults += "not one win event\n";
    std::set<const CSpyEventBase*> walked;
    auto asks = [&](std::string entry, bool winItem) {
        if (!entry.empty() && entry[0] == '!') entry.erase(0, 1);
        std::string personage, room, item;
        if (winItem && !entry.empty() && entry[0] == '@') {
            const size_t colon = entry.find(':');
            personage = entry.substr(1, colon == std::string::npos ? std::string::npos : colon - 1);
            entry = colon == std::string::npos ? "" : entry.substr(colon + 1);
        }
        CRoomItemsFinder::ExtractRoomAndItemNames(entry, room, item);
        if (room.empty() || item.empty()) {
            faults += "an entry without room or item: " + entry + "\n";
            return;
        }
        if (!personage.empty() && (item == "TASK" || item == "ISPY")) {
            const fs::path script = kInvestigations / c.investigation / room / (personage + ".ai");
            const Sections ai = fs::exists(script) ? readIni(script) : Sections{};
            const auto found = ai.find("ROOM");
            const bool lines = found != ai.end() && (item == "TASK" ? hasTaskLines(found->second)
                                                                    : hasISpyLines(found->second));
            if (!lines) {
                faults += entry + " asks for a list " + personage + " has none of\n";
                return;
            }
        } else if (!readIni(kInvestigations / c.investigation / room / "items.ini").count(item)) {
            faults += entry + " names no item of the room\n";
            return;
        }
        rooms.insert(room);
    };
    while (!toWalk.empty()) {
        const CSpyEventBase* event = toWalk.back();
        toWalk.pop_back();
        if (!walked.insert(event).second) continue;
        for (const std::string& entry : event->GetWinItemsList()) asks(entry, true);
        for (const std::string& entry : event->GetVisibilityItems()) asks(entry, false);
        for (const std::string& name : event->GetAfterEvents()) {
            if (const CSpyEventBase* before = manager.GetEvent(name))
                toWalk.push_back(before);
            else
                faults += "waits after an event of no name " + name + "\n";
        }
    }
    return rooms;
}

// Every puzzle room of a case is a step of its story: with any one of them
// left untouched the case cannot be won, for its win waits, through its
// own events, on what that room ends with. The puzzle rooms are those whose
// room.ini names a puzzle room kind of the game.
TEST(DemoStoryData, NoCaseIsWonWithOneOfItsPuzzleRoomsLeftUntouched) {
    const struct {
        const char* investigation;
        std::set<std::string> puzzles;
    } expected[] = {
        {"Demo", {"zoom_ClockCase", "zoom_TileBox", "zoom_Terminal", "zoom_Fax", "zoom_WordMachine"}},
        {"Demo2",
         {"zoom_VentMaze", "zoom_Crane", "zoom_DarkHold", "zoom_NetPuzzle", "zoom_CrimeLabButtles",
          "zoom_CrimeLabMain", "zoom_BloodSample", "zoom_IdBureau", "zoom_RecordsDesk", "zoom_GardenMaze",
          "zoom_PuzzleBox", "zoom_Figurines", "zoom_CrabPuzzle", "zoom_RoseGarden", "zoom_Invitation",
          "zoom_AppointmentBook", "zoom_Register", "zoom_LightBox", "zoom_Microfiche", "zoom_ZodiacBook"}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.investigation);
        const std::set<std::string> puzzles = puzzleRoomsOf(c);
        const auto listed = std::find_if(std::begin(expected), std::end(expected),
                                         [&](const auto& e) { return e.investigation == std::string(c.investigation); });
        ASSERT_NE(listed, std::end(expected));
        EXPECT_EQ(puzzles, listed->puzzles) << "the case's puzzle rooms";

        std::string faults;
        const std::set<std::string> waited = roomsTheWinWaitsOn(c, faults);
        EXPECT_TRUE(faults.empty()) << faults;
        for (const std::string& room : puzzles)
            EXPECT_TRUE(waited.count(room)) << "the case is won with " << room << " left untouched";
    }
}


// What a puzzle room gives up as its piece of the case: the things its task
// has the heroine pick, and the results it shows that the case's events
// count done (a number traced, a card pieced whole); not the clicks of hers
// that lead there.
std::vector<std::string> piecesOf(const Case& c, const std::string& room, const std::set<std::string>& done) {
    std::vector<std::string> pieces;
    const fs::path script = kInvestigations / c.investigation / room / (std::string(c.personage) + ".ai");
    const Sections ai = readIni(script);
    const auto found = ai.find("ROOM");
    if (found == ai.end()) return pieces;
    if (found->second.count("QuestItemsToFind"))
        for (const std::string& item : vorn_test::namesOf(found->second.at("QuestItemsToFind"))) pieces.push_back(item);
    if (found->second.count("MustClickItems"))
        for (const std::string& item : vorn_test::namesOf(found->second.at("MustClickItems")))
            if (done.count(room + ":" + item)) pieces.push_back(item);
    return pieces;
}

// Each case as play starts it: its rooms and personages made from the
// demo's data and reset, as the investigation does at a case's start.
class DemoNotepad : public investigation_test::DemoCases {
protected:
    DemoNotepad() : DemoCases(std::string(VORN_SOURCE_DIR) + "/data/GameData/") {}

    // A puzzle room played by Solve, pressed again while it plays on, and
    // its pieces taken by a click where they show, until the heroine's task
    // there is done (what the win waits on); what it hands over is put away
    // as its dialog's Continue does.
    void solve(const std::string& name, const std::vector<std::string>& pieces) {
        CRoomBase& played = room(name);
        enter(played);
        CPersonage* heroine = people->GetCurrent();
        ASSERT_NE(heroine, nullptr);
        const auto step = [&] {
            frame(played);
            if (played.GetPickedItem() != nullptr) played.PutPickedItemToInventory();
        };
        for (int i = 0; i < 2000 && !heroine->CheckRoomTaskCompleted(name); ++i) {
            if (i % 20 == 0) played.SolvePuzzle();
            if (i % 20 == 10)
                for (const std::string& piece : pieces) {
                    CSpyItem* item = played.GetItem(piece);
                    if (item == nullptr || !item->IsVisible()) continue;
                    const D3DXVECTOR2 at = item->GetCoord();
                    MacSetWindowMouse(static_cast<int>(at.x) + item->GetWidth() / 2,
                                      static_cast<int>(at.y) + item->GetHeight() / 2);
                    MacSetMouseButtons(1);
                    step();
                    MacSetMouseButtons(0);
                }
            step();
        }
        ASSERT_TRUE(heroine->CheckRoomTaskCompleted(name)) << name;
    }
};

// The case's list under its question names, from the case's start, each
// piece a puzzle room gives up that the case's win waits on (found through
// the case's events, as the game reads them), each as a line of its own
// that its pick strikes (a result shown is picked by the events' Done), and
// none struck before play. With one puzzle room left the notepad so still
// says what is missing. A piece found in play strikes its line alone.
TEST_F(DemoNotepad, TheCasesListNamesEveryPieceItsWinWaitsOnFromTheStart) {
    const struct {
        Case c;
        const char* played;  // a puzzle room Solve wins from the start
    } cases[] = {{kCases[0], "zoom_TileBox"}, {kCases[1], "zoom_NetPuzzle"}};
    for (const auto& [c, played] : cases) {
        SCOPED_TRACE(c.investigation);
        std::string faults;
        const std::set<std::string> waited = roomsTheWinWaitsOn(c, faults);
        ASSERT_TRUE(faults.empty()) << faults;
        const std::set<std::string> done = itemsCountedDone(c);
        std::map<std::string, std::string> pieces;  // item, its room
        for (const std::string& room : puzzleRoomsOf(c)) {
            if (!waited.count(room)) continue;
            const std::vector<std::string> found = piecesOf(c, room, done);
            EXPECT_FALSE(found.empty()) << room << " gives up no piece";
            for (const std::string& item : found) EXPECT_TRUE(pieces.emplace(item, room).second) << item;
        }
        ASSERT_FALSE(pieces.empty());

        open(c.investigation);
        CPersonage* heroine = people->GetPersonage(c.personage);
        ASSERT_NE(heroine, nullptr);
        const std::vector<CFindItemsGroup>& list = heroine->GetMustFindEvidences();
        const auto lineOf = [&list](const std::string& item) -> const CFindItemsGroup* {
            for (const CFindItemsGroup& line : list)
                if (!line.IsItemsGroup() && line.GetCountInGroup() == 1 && line.GetFindItem().GetItemName() == item)
                    return &line;
            return nullptr;
        };
        for (const auto& [item, room] : pieces) {
            const CFindItemsGroup* line = lineOf(item);
            if (line == nullptr) {
                ADD_FAILURE() << item << " of " << room << " is not in the case's list";
                continue;
            }
            EXPECT_EQ(line->GetFindItem().GetRequiredAction(), CFindItem::PICK) << item;
            EXPECT_FALSE(line->IsCompleted()) << item << " struck at the case's start";
        }
        for (const CFindItemsGroup& line : list) EXPECT_FALSE(line.IsCompleted()) << line.GetTaskName();

        // The room's piece found in play: its line struck, no other.
        std::vector<std::string> given;
        for (const auto& [item, room] : pieces)
            if (room == played) given.push_back(item);
        ASSERT_FALSE(given.empty()) << played;
        solve(played, given);
        for (const CFindItemsGroup& line : list) {
            const bool ofTheRoom = std::count(given.begin(), given.end(), line.GetTaskName()) != 0;
            EXPECT_EQ(line.IsCompleted(), ofTheRoom) << line.GetTaskName();
        }
    }
}

}  // namespace
