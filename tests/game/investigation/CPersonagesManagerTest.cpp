/*
 * Tests for CPersonagesManager. Each test builds rooms from items.ini sections through the room
 * fixture and writes an _investigation.ini [Personages] section. It can also write per-personage
 * .ai scripts. The tests then check how Reset fills each room's pool of find-item lines by
 * difficulty level and how personages draw lines from that pool. They also cover quest groups, the
 * order scripts are read in, the active list and current personage, creation failures, and the
 * save record round-trip along with its rejection of bad records. Where a test uses them, create
 * comes before scripts, and scripts comes before Reset.
 */
#include "game/investigation/CPersonagesManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "game/investigation/CPersonage.h"
#include "game/rooms/RoomFixture.h"
#include "game/save/SaveBytes.h"
#include "game/save/SaveReader.h"
#include "game/save/SaveWriter.h"
#include "vorn/file/aOptionsFile.h"

using game_test::readerOver;
using game_test::u32;
using game_test::written;
using game_test::z;

namespace {

// Keeps the lines' order, so comparing the result with a vector checks order as well as content.
std::vector<std::string> taskNames(const std::vector<CFindItemsGroup>& lines) {
    std::vector<std::string> names;
    for (const CFindItemsGroup& line : lines) names.push_back(line.GetTaskName());
    return names;
}

// An items.ini section of an item without an object.
std::string item(const std::string& name, const std::string& group, int diff, bool hidden = true, int quest = 0) {
    // The hidden flag sets IsISpyItem to 1 or 0. An empty group leaves out the ISpyGroup key,
    // which makes the item a single line of its own. For example, item("Cup", "", 0) gives
    // "[Cup]\nIsISpyItem = 1\nDiffLevel = 0\nIsQuestItem = 0\n".
    std::string text = "[" + name + "]\nIsISpyItem = " + (hidden ? "1" : "0") +
                       "\nDiffLevel = " + std::to_string(diff) + "\nIsQuestItem = " + std::to_string(quest) + "\n";
    if (!group.empty()) text += "ISpyGroup = " + group + "\n";
    return text;
}

// Serialises the manager with a null first argument. Tests compare the bytes as hex or read them
// back into another manager.
std::string saved(CPersonagesManager& manager) {
    SaveWriter out;
    manager.SaveSelf(nullptr, out);
    return written(out);
}

class PersonagesManagerTest : public rooms_test::RoomsTest {
protected:
    void SetUp() override {
        RoomsTest::SetUp();
        // A fixed seed makes the manager's random draws repeat from run to run.
        std::srand(11);
    }
    // Rewrites the ini on each call and returns CreatePersonages' result. The fixture's rooms
    // manager is passed so the pool can be built from the loaded rooms.
    bool create(const std::string& keys) {
        dir.write("inv/_investigation.ini", "[Personages]\n" + keys + "\n");
        aOptionsFile settings;
        settings.load(dir / "inv/_investigation.ini");
        return manager.CreatePersonages(settings, nullptr, rooms.get());
    }
    // Reads the global map scripts before the investigation's. The investigation's own scripts are
    // under "inv/" with the name "Case", and the script-order test depends on this order.
    void scripts() {
        manager.LoadRoomAI(dir / "inv/GlobalMap.AI/", "_GlobalMap");
        manager.LoadInvestigationAI(dir / "inv/", "Case");
    }
    CPersonage& personage(const std::string& name) {
        CPersonage* found = manager.GetPersonage(name);
        if (found == nullptr) throw std::runtime_error("no personage " + name);
        return *found;
    }
    const CPersonage::CRoomInfo& roomInfo(const std::string& who, const std::string& room) {
        return personage(who).GetRooms().at(room);
    }
    // Returns a marker string instead of throwing when the room or level is missing, so a failing
    // comparison shows which key was absent.
    std::vector<std::string> pool(const std::string& room, uint32_t level) {
        const auto r = manager.GetPool().find(room);
        if (r == manager.GetPool().end()) return {"(no room)"};
        const auto l = r->second.find(level);
        if (l == r->second.end()) return {"(no level)"};
        return taskNames(l->second);
    }

    CPersonagesManager manager;
};

// A group sits at the mean of its hidden items' levels. G1 is (1+1+2)/3 = 1.33, which gives level
// 1. G2 is 1.67 and G3 is 1.5, and both give level 2, which fits rounding to the nearest level
// with halves going up. G4 and Vase have no hidden item, so they add nothing. In G5 only E1 is
// hidden, so G5 is level 2 with one item.
TEST_F(PersonagesManagerTest, ThePoolHoldsGroupsAtTheirMeanDifficultyAndSingleItemsAtTheirOwn) {
    writeRoom("Hall", rooms_test::roomIni(), 64, 48, "",
              item("A1", "G1", 1) + item("A2", "G1", 1) + item("A3", "G1", 2) +      // 1.33
                  item("B1", "G2", 1) + item("B2", "G2", 2) + item("B3", "G2", 2) +  // 1.67
                  item("C1", "G3", 1) + item("C2", "G3", 2) +                        // 1.5
                  item("D1", "G4", 1, false) + item("D2", "G4", 1, false) +          // no hidden item
                  item("E1", "G5", 2) + item("E2", "G5", 0, false) +                 // only E1 counts
                  item("Cup", "", 0) + item("Pen", "", 3) + item("Vase", "", 1, false));
    load("Hall\n");
    ASSERT_TRUE(create("PersonagesList = Alice\nStartPersonages = Alice"));
    manager.Reset(false);
    EXPECT_EQ(pool("Hall", 0), std::vector<std::string>{"Cup"});
    EXPECT_EQ(pool("Hall", 1), std::vector<std::string>{"G1"});
    // Lines on the same level keep the order their groups appear in the items file.
    EXPECT_EQ(pool("Hall", 2), (std::vector<std::string>{"G2", "G3", "G5"}));
    EXPECT_EQ(pool("Hall", 3), std::vector<std::string>{"Pen"});
    // There are four levels (0 to 3); G4 creates neither a level nor a line.
    EXPECT_EQ(manager.GetPool().at("Hall").size(), 4u) << "G4 adds no line";
    ASSERT_EQ(manager.GetPool().at("Hall").at(2).size(), 3u);
    const CFindItemsGroup& g5 = manager.GetPool().at("Hall").at(2)[2];
    ASSERT_EQ(g5.GetCountInGroup(), 1u);
    EXPECT_EQ(g5.GetFindItems()[0].GetItemName(), "E1");
    EXPECT_EQ(manager.GetPool().at("Hall").at(1)[0].GetCountInGroup(), 3u);
}

// Level 1 holds three lines, and each personage asks for two. Over ten seeds, Alice, first in the
// list, always gets two and Bob gets the one left. No line goes to both of them, the shortage is
// logged once per Reset, and level 1 of the pool ends empty.
TEST_F(PersonagesManagerTest, PersonagesShareOutTheLinesInListOrder) {
    writeRoom("Hall", rooms_test::roomIni(), 64, 48, "",
              item("A1", "G1", 1) + item("A2", "G1", 1) + item("B1", "G2", 1) + item("C1", "G3", 1));
    load("Hall\n");
    ASSERT_TRUE(create("PersonagesList = Alice, Bob\nStartPersonages = Alice"));
    dir.write("inv/Hall/Alice.ai", "[ROOM]\nISpyItemsCount = 2\nISpyDiffLevel = 1\n");
    dir.write("inv/Hall/Bob.ai", "[ROOM]\nISpyItemsCount = 2\nISpyDiffLevel = 1\n");
    scripts();
    for (unsigned seed = 1; seed <= 10; ++seed) {
        log.clear();
        std::srand(seed);
        manager.Reset(false);
        const std::vector<std::string> alice = taskNames(roomInfo("Alice", "Hall").iSpyList);
        const std::vector<std::string> bob = taskNames(roomInfo("Bob", "Hall").iSpyList);
        ASSERT_EQ(alice.size(), 2u);
        ASSERT_EQ(bob.size(), 1u);
        std::set<std::string> all(alice.begin(), alice.end());
        all.insert(bob.begin(), bob.end());
        EXPECT_EQ(all, (std::set<std::string>{"G1", "G2", "G3"})) << "no line twice";
        EXPECT_EQ(log.count("Room: Hall. Warning, scarce ISpy items!"), 1u);
        EXPECT_TRUE(manager.GetPool().at("Hall").at(1).empty());
    }
}

// Hall and Study are written both as ordinary rooms and under _SharedRooms/. The second argument
// of load lists the shared rooms: Hall, Study and Attic. Den is loaded but not shared, Attic is
// shared but not loaded, and Gone is neither.
TEST_F(PersonagesManagerTest, ASharedRoomKeepsWhatIsLeftUnlessItResetsFully) {
    for (const std::string folder : {"", "_SharedRooms/"}) {
        writeRoom(folder + "Hall", rooms_test::roomIni(), 64, 48, "", item("Cup", "", 1));
        writeRoom(folder + "Study", rooms_test::roomIni("EveryFullReset = 1\n"), 64, 48, "", item("Pen", "", 1));
    }
    writeRoom("Den", rooms_test::roomIni(), 64, 48, "", item("Hat", "", 1));
    load("Hall\nStudy\nDen\n", "Hall\nStudy\nAttic\n");
    ASSERT_TRUE(create("PersonagesList = Alice\nStartPersonages = Alice"));
    for (const std::string room : {"Hall", "Study", "Den"})
        dir.write("inv/" + room + "/Alice.ai", "[ROOM]\nISpyItemsCount = 1\nISpyDiffLevel = 1\n");
    scripts();
    // Indexing level 1 creates the room and level entries if needed and then appends a line named
    // Rug. This lets a test place pool entries for rooms that were never loaded.
    manager.GetUnusedISpyItemsList("Attic")[1].emplace_back("Rug", CFindItem::PICK);
    manager.GetUnusedISpyItemsList("Gone")[1].emplace_back("Rug", CFindItem::PICK);

    // A non-full Reset refills every loaded room and drops pool rooms that are not loaded. The
    // check of Attic afterwards shows this.
    manager.Reset(false);
    for (const std::string room : {"Hall", "Study", "Den"})
        EXPECT_EQ(roomInfo("Alice", room).iSpyList.size(), 1u) << room;
    EXPECT_EQ(manager.GetPool().count("Attic"), 0u) << "a full refresh empties the pool";

    manager.GetUnusedISpyItemsList("Attic")[1].emplace_back("Rug", CFindItem::PICK);
    manager.GetUnusedISpyItemsList("Gone")[1].emplace_back("Rug", CFindItem::PICK);
    log.clear();
    // A full Reset keeps whatever is left in shared rooms. Hall was drawn empty by the previous
    // Reset, so Alice gets nothing there and the shortage warning is logged.
    manager.Reset(true);
    EXPECT_TRUE(roomInfo("Alice", "Hall").iSpyList.empty()) << "drawn empty before, still empty";
    EXPECT_TRUE(log.contains("Room: Hall. Warning, scarce ISpy items!"));
    EXPECT_EQ(roomInfo("Alice", "Study").iSpyList.size(), 1u) << "EveryFullReset refills a shared room";
    EXPECT_EQ(roomInfo("Alice", "Den").iSpyList.size(), 1u) << "a room of this investigation only";
    EXPECT_EQ(pool("Attic", 1), std::vector<std::string>{"Rug"}) << "a shared room not loaded keeps its pool";
    EXPECT_EQ(manager.GetPool().count("Gone"), 0u) << "neither loaded nor shared";

    manager.Reset(false);
    EXPECT_EQ(roomInfo("Alice", "Hall").iSpyList.size(), 1u) << "a new game refills it";
}

// Only items with a nonzero IsQuestItem count toward a quest group, so Tools holds Q1 and Q2. Q3
// comes in as a line of its own through MustClickItems. Junk has no quest item and is skipped
// without a log line, while the unknown group "Nothing" is logged once.
TEST_F(PersonagesManagerTest, QuestGroupsTakeTheQuestAndCursorItemsOfTheRoom) {
    writeRoom("Hall", rooms_test::roomIni(), 64, 48, "",
              item("Q1", "Tools", 1, false, 1) + item("Q2", "Tools", 1, false, 2) + item("Q3", "Tools", 1, false) +
                  item("N1", "Junk", 1) + item("N2", "Junk", 1));
    load("Hall\n");
    ASSERT_TRUE(create("PersonagesList = Alice\nStartPersonages = Alice"));
    dir.write("inv/Hall/Alice.ai", "[ROOM]\nQuestItemsGroupsToFind = Junk, Nothing, Tools\nMustClickItems = Q3\n");
    dir.write("inv/Alice.ai", "[ROOM]\nQuestItemsGroupsToFind = Tools\n");
    scripts();
    log.clear();
    manager.Reset(false);
    const std::vector<CFindItemsGroup>& list = roomInfo("Alice", "Hall").roomTaskList;
    EXPECT_EQ(taskNames(list), (std::vector<std::string>{"Tools", "Q3"})) << "Junk has no quest item";
    ASSERT_EQ(list[0].GetCountInGroup(), 2u);
    EXPECT_EQ(list[0].GetFindItems()[0].GetItemName(), "Q1");
    EXPECT_EQ(list[0].GetFindItems()[1].GetItemName(), "Q2");
    EXPECT_EQ(log.count("CPersonage::GenItemsListToFind(). [Alice] Room: Hall. Not found quest group 'Nothing'"), 1u)
        << log.raw();
    // The investigation's script also has a [ROOM] section, but Case has no room items. The log
    // mentions Case exactly once, and its task list stays empty.
    EXPECT_EQ(log.count("Case"), 1u) << "the investigation's own [ROOM] names no room: one line\n" << log.raw();
    EXPECT_TRUE(roomInfo("Alice", "Case").roomTaskList.empty());
}

// _rooms.list gives Study before Hall. The evidences collect in read order: global map, then rooms
// in list order, then the investigation.
TEST_F(PersonagesManagerTest, ScriptsAreReadGlobalMapThenRoomsInListOrderThenTheInvestigation) {
    dir.write("inv/_rooms.list", "Study\nHall\n");
    ASSERT_TRUE(create("PersonagesList = Alice\nStartPersonages = Alice"));
    dir.write("inv/GlobalMap.AI/Alice.ai", "[INVESTIGATION]\nEvidencesToFind = G\n");
    dir.write("inv/Study/Alice.ai", "[INVESTIGATION]\nEvidencesToFind = S\n");
    dir.write("inv/Hall/Alice.ai", "[INVESTIGATION]\nEvidencesToFind = H\n");
    dir.write("inv/Alice.ai", "[INVESTIGATION]\nEvidencesToFind = I\n");
    scripts();
    EXPECT_EQ(taskNames(personage("Alice").GetMustFindEvidences()), (std::vector<std::string>{"G", "S", "H", "I"}));
}

// After Reset, the active list follows StartPersonages (Bob, Alice) and the first entry becomes
// current.
TEST_F(PersonagesManagerTest, TheActiveListAndTheCurrentPersonage) {
    ASSERT_TRUE(create("PersonagesList = Alice, Bob, Carl\nStartPersonages = Bob, Alice"));
    manager.Reset(false);
    EXPECT_EQ(manager.GetActivePersonages(), (std::list<std::string>{"Bob", "Alice"}));
    EXPECT_EQ(manager.GetCurrent(), &personage("Bob"));

    // Adding a name that is already active returns true but adds no duplicate. An unknown name
    // returns false.
    EXPECT_TRUE(manager.AddPersonageToActiveList("Alice"));
    EXPECT_FALSE(manager.AddPersonageToActiveList("Zed"));
    EXPECT_EQ(manager.GetActivePersonages(), (std::list<std::string>{"Bob", "Alice"})) << "unchanged";
    // SetCurrent ignores a personage that is not on the active list.
    manager.SetCurrent("Carl");
    EXPECT_EQ(manager.GetCurrent(), &personage("Bob")) << "Carl is not active";
    EXPECT_TRUE(manager.AddPersonageToActiveList("Carl"));
    manager.SetCurrent("Carl");
    EXPECT_EQ(manager.GetCurrent(), &personage("Carl"));
    // The first delete succeeds and the second returns false. Removing the current personage from
    // the list does not clear the current pointer.
    EXPECT_TRUE(manager.DelPersonageFromActiveList("Carl"));
    EXPECT_FALSE(manager.DelPersonageFromActiveList("Carl"));
    EXPECT_EQ(manager.GetCurrent(), &personage("Carl")) << "deleting the current one keeps it current";

    // What the rooms ask.
    EXPECT_EQ(manager.GetPersonageInventory("Alice"), &personage("Alice").GetInventory());
    EXPECT_EQ(manager.GetPersonageInventory("Zed"), nullptr);
    EXPECT_EQ(manager.GetCurrentInventory(), &personage("Carl").GetInventory());
    manager.EnterCurrentToRoom("Hall");
    EXPECT_EQ(personage("Carl").GetRooms().at("Hall").visits, 1u);
    EXPECT_EQ(personage("Alice").GetRooms().count("Hall"), 0u);

    manager.Reset(false);
    EXPECT_EQ(manager.GetCurrent(), &personage("Bob")) << "a reset starts over";
    // Delete clears every personage, so lookups that go through the current personage return null.
    manager.Delete();
    EXPECT_EQ(manager.GetCurrent(), nullptr);
    EXPECT_TRUE(manager.GetAllPersonages().empty());
    EXPECT_EQ(manager.GetCurrentInventory(), nullptr);
}

// A start personage that is not in PersonagesList is logged and dropped. Creation fails when
// either list ends up empty. In the last case Alice survives the filter and becomes the only
// active and current personage.
TEST_F(PersonagesManagerTest, CreatingFailsWithoutPersonagesOrStartPersonages) {
    struct Case {
        const char* keys;
        bool ok;
        std::vector<std::string> logged;
        const char* current;
    };
    const Case cases[] = {
        {"PersonagesList =\nStartPersonages = Alice", false, {"CreatePersonages: !personages.empty()"}, nullptr},
        {"PersonagesList = Alice\nStartPersonages =", false, {"CreatePersonages: !startPersonages.empty()"}, nullptr},
        {"PersonagesList = Alice\nStartPersonages = Zed",
         false,
         {"Start personage 'Zed' is not a personage", "CreatePersonages: !startPersonages.empty()"},
         nullptr},
        {"PersonagesList = Alice\nStartPersonages = Zed, Alice", true, {"Start personage 'Zed'"}, "Alice"},
    };
    for (const Case& c : cases) {
        CPersonagesManager fresh;
        dir.write("inv/_investigation.ini", std::string("[Personages]\n") + c.keys + "\n");
        aOptionsFile settings;
        settings.load(dir / "inv/_investigation.ini");
        log.clear();
        // A null rooms manager is passed, which these checks do not need.
        EXPECT_EQ(fresh.CreatePersonages(settings, nullptr, nullptr), c.ok) << c.keys;
        for (const std::string& line : c.logged) EXPECT_EQ(log.count(line), 1u) << c.keys << "\n" << log.raw();
        fresh.Reset(false);
        if (c.current != nullptr) {
            ASSERT_NE(fresh.GetCurrent(), nullptr) << c.keys;
            EXPECT_EQ(fresh.GetCurrent()->GetName(), c.current);
            EXPECT_EQ(fresh.GetActivePersonages(), std::list<std::string>{c.current});
        }
    }
}

// A record saved with Bob current and both personages active must restore that state in a second
// manager. Saving it again must give identical bytes.
TEST_F(PersonagesManagerTest, TheRecordRestoresCurrentActiveAndPool) {
    writeRoom("Hall", rooms_test::roomIni(), 64, 48, "",
              item("A1", "G1", 1) + item("A2", "G1", 1) + item("Cup", "", 0) + item("Pen", "", 2));
    load("Hall\n");
    ASSERT_TRUE(create("PersonagesList = Alice, Bob\nStartPersonages = Alice"));
    dir.write("inv/Hall/Alice.ai", "[ROOM]\nISpyItemsCount = 1\nISpyDiffLevel = 1\n");
    scripts();
    manager.Reset(false);
    manager.AddPersonageToActiveList("Bob");
    manager.SetCurrent("Bob");
    const std::string data = saved(manager);

    CPersonagesManager copy;
    {
        dir.write("inv/_investigation.ini", "[Personages]\nPersonagesList = Alice, Bob\nStartPersonages = Alice\n");
        aOptionsFile settings;
        settings.load(dir / "inv/_investigation.ini");
        ASSERT_TRUE(copy.CreatePersonages(settings, nullptr, rooms.get()));
    }
    copy.Reset(false);
    SaveReader in = readerOver(data);
    copy.LoadSelf(nullptr, in);
    ASSERT_FALSE(in.failed()) << in.error();
    // The reader must have used the whole record, which shows LoadSelf reads exactly what SaveSelf
    // wrote.
    EXPECT_TRUE(in.atEnd());
    EXPECT_EQ(game_test::hex(saved(copy)), game_test::hex(data));
    ASSERT_NE(copy.GetCurrent(), nullptr);
    EXPECT_EQ(copy.GetCurrent()->GetName(), "Bob");
    EXPECT_EQ(copy.GetActivePersonages(), (std::list<std::string>{"Alice", "Bob"}));

    // Hand-made records against a manager reset to Alice.
    const std::string hall = z("Hall") + u32(1) + u32(5) + u32(0);
    struct Case {
        const char* what;
        std::string data;
        bool ok;
        const char* current;
        std::list<std::string> active;
    };
    // An empty current name clears the current personage. An unknown current name keeps the reset
    // one (Alice), is logged, and still loads the active list (empty here) and the pool. Counts
    // too large for the remaining data fail the read, as does an unknown active name.
    const Case cases[] = {
        {"an empty current name", z("") + u32(1) + z("Bob") + u32(0), true, nullptr, {"Bob"}},
        {"a current name of nobody", z("Zed") + u32(0) + u32(1) + hall, true, "Alice", {}},
        {"a pool room count that cannot fit", z("Bob") + u32(1) + z("Bob") + u32(1000000), false, "Alice", {"Alice"}},
        {"a level count that cannot fit",
         z("Bob") + u32(0) + u32(1) + z("Hall") + u32(1000000),
         false,
         "Alice",
         {"Alice"}},
        {"a line count that cannot fit",
         z("Bob") + u32(0) + u32(1) + z("Hall") + u32(1) + u32(1) + u32(1000000),
         false,
         "Alice",
         {"Alice"}},
        // Switching to it would leave no current personage.
        {"an active name of nobody",
         z("Bob") + u32(2) + z("Bob") + z("Zed") + u32(1) + hall,
         false,
         "Alice",
         {"Alice"}},
    };
    for (const Case& c : cases) {
        // Each case starts from a reset manager, whose record is saved so a failed load can be
        // compared against it.
        copy.Reset(false);
        const std::string before = game_test::hex(saved(copy));
        log.clear();
        SaveReader reader = readerOver(c.data);
        copy.LoadSelf(nullptr, reader);
        EXPECT_EQ(reader.failed(), !c.ok) << c.what;
        if (c.current == nullptr) {
            EXPECT_EQ(copy.GetCurrent(), nullptr) << c.what;
        } else {
            ASSERT_NE(copy.GetCurrent(), nullptr) << c.what;
            EXPECT_EQ(copy.GetCurrent()->GetName(), c.current) << c.what;
        }
        EXPECT_EQ(copy.GetActivePersonages(), c.active) << c.what;
        if (!c.ok) {
            // A rejected record must leave the manager's saved form unchanged, so nothing is
            // applied partway.
            EXPECT_EQ(game_test::hex(saved(copy)), before) << c.what << ": nothing changed";
        }
    }
    copy.Reset(false);
    SaveReader nobody = readerOver(cases[1].data);
    copy.LoadSelf(nullptr, nobody);
    EXPECT_TRUE(log.contains("CPersonagesManager::LoadSelf(). Current personage 'Zed' is not a personage"));
    // The loaded levels replace Hall's entire level map. Only level 5 remains, and it is empty.
    ASSERT_EQ(copy.GetPool().at("Hall").size(), 1u) << "the stored levels replace the room's map";
    EXPECT_TRUE(copy.GetPool().at("Hall").at(5).empty());

    copy.Reset(false);
    SaveReader stranger = readerOver(cases[5].data);
    copy.LoadSelf(nullptr, stranger);
    // The reader's error names the unknown active personage.
    EXPECT_EQ(stranger.error(), "active personage 'Zed' is not a personage");
}

}  // namespace
