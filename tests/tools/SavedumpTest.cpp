// The save inspector (tools/savedump) run for real on files that the game's
// own code wrote.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <tuple>
#include <vector>

#include "game/GameFolders.h"
#include "game/events/CSpyEventsManager.h"
#include "game/events/EventsFixture.h"
#include "game/hud/CTipManager.h"
#include "game/investigation/CPersonage.h"
#include "game/investigation/CPersonagesManager.h"
#include "game/puzzles/kit/records/cItemsSaver.h"
#include "game/puzzles/wordmachine/MachineFixture.h"
#include "game/rooms/CInventory.h"
#include "game/rooms/CRoomBase.h"
#include "game/save/SaveBytes.h"
#include "game/save/SaveLoadEntity.h"
#include "game/save/SaveLoadSystem.h"
#include "game/save/SaveValues.h"
#include "game/scene/CSpyItem.h"
#include "game/scene/CSpyItemManager.h"
#include "support/TestSupport.h"
#include "vorn/file/aOptionsFile.h"

using game_test::GameFolders;

namespace {

using DumpRun = vorn_test::CommandRun;

// Runs the inspector with one argument; its standard output and exit status.
// The help text depends on nothing but the inspector itself: one run of it
// serves every test that reads it.
DumpRun savedump(const std::string& argument) {
    // Runs the inspector on one quoted argument with standard error discarded, so run.out holds
    // standard output alone and the tests can match its lines exactly.
    const auto run = [&] {
        return vorn_test::capture(std::string("'") + VORN_SAVEDUMP + "' '" + argument + "' 2>/dev/null");
    };
    // Only the help text is kept: a function-local static is built on the first --help call and
    // returned to every later one. A file argument runs each time, because the tests rewrite the
    // same file between calls.
    if (argument != "--help") return run();
    static const DumpRun help = run();
    return help;
}

// Looks for the text followed by a newline, so the expected text must reach the end of an output
// line. It may still be the end of a longer line, since nothing is required before it.
bool hasLine(const std::string& out, const std::string& line) { return out.find(line + "\n") != std::string::npos; }

// A test entity whose record is one int. Its children are saved through the system, and the
// listing test shows their records placed before the parent's.
class Item : public SaveLoadEntity {
public:
    Item(const std::string& name, int value) : SaveLoadEntity(name), value(value) {}
    // SaveSelf writes the int and LoadSelf reads it back, which makes each record's data 4 bytes,
    // as the listing test prints.
    void SaveSelf(SaveLoadSystem*, SaveWriter& out) override { PutValue(out, value); }
    void LoadSelf(SaveLoadSystem*, SaveReader& in) override { GetValue(in, value); }
    void SaveChildren(SaveLoadSystem* system) override {
        // Each child goes through SaveEntity, so it gets a record of its own under its own name.
        // In the listing test, kitchen and hall come before rooms.
        for (Item* child : children) system->SaveEntity(child);
    }
    int value;
    std::vector<Item*> children;
};

// A record of bytes given by the test.
class Raw : public SaveLoadEntity {
public:
    // A record whose data are exactly the bytes a test supplies, written by putBytes as given.
    // This lets a test store records the game's classes would not write: short, long or out of
    // range. LoadSelf reads nothing, since only the inspector reads these files.
    Raw(const std::string& name, const std::string& bytes) : SaveLoadEntity(name), bytes(bytes) {}
    void SaveSelf(SaveLoadSystem*, SaveWriter& out) override { out.putBytes(bytes.data(), bytes.size()); }
    void LoadSelf(SaveLoadSystem*, SaveReader&) override {}
    std::string bytes;
};

// The fixture supplies savesDir(), profilesFile() and the data folder that the tests below write
// into.
class Savedump : public GameFolders {};

// A room's fields as a room in play saves them with nothing under way: no
// item on the cursor, no hint, no flight (48 bytes).
void putQuietRoom(SaveWriter& out, bool solveEnabled, float x, float y, short w, short h) {
    for (bool flag : {true, true, solveEnabled}) PutValue(out, flag);
    PutValue(out, 9u);
    PutValue(out, D3DXVECTOR2(x, y));
    PutValue(out, D3DXVECTOR2(1, 1));
    // The rect's corner is the position truncated to short; the state written above is 9, which
    // prints as playing.
    PutValue(out, aRect(static_cast<short>(x), static_cast<short>(y), w, h));
    PutValue(out, true);
    PutValue(out, true);
    for (int i = 0; i < 3; ++i) PutValue(out, std::string());
    PutValue(out, 0.0f);
    PutValue(out, 0u);
    PutValue(out, 0u);
}

// A scene object's base record: at (x, y), zoom (1, zoomY), the colour,
// no rotation, in an inventory or not, not paused.
void putObjectBase(SaveWriter& out, float x, float y, float zoomY, uint32_t colour = 0xFF112233u,
                   bool inInventory = true) {
    // The base record is 26 bytes: position and zoom (8 each), colour and rotation (4 each), then
    // the in-inventory and paused flags. Text and animation objects append their own fields after
    // it.
    PutValue(out, D3DXVECTOR2(x, y));
    PutValue(out, D3DXVECTOR2(1, zoomY));
    PutValue(out, colour);
    PutValue(out, 0.0f);
    PutValue(out, inInventory);
    PutValue(out, false);
}

// The bytes a record's writer writes.
std::string recordBytes(const std::function<void(SaveWriter&)>& fill) {
    // Runs fill on a fresh writer and copies out everything written, so a Raw record's bytes can
    // be built in place.
    SaveWriter out;
    fill(out);
    return std::string(reinterpret_cast<const char*>(out.data()), out.size());
}

// Writes the entities' records, in order, into a file of the given version.
bool writeSave(const std::string& file, std::initializer_list<SaveLoadEntity*> entities,
               unsigned long version = SaveLoadSystem::SAVED_GAME_VERSION) {
    // BeginSave fixes the version in the header, each entity then goes through SaveEntity in list
    // order, and Finish tells whether the file was written. The default is the saved-game version,
    // printed as 4051.
    SaveLoadSystem system;
    system.BeginSave(file, version);
    for (SaveLoadEntity* entity : entities) system.SaveEntity(entity);
    return system.Finish();
}

}  // namespace

TEST_F(Savedump, PrintsTheProfilesFileTheGameWrote) {
    ProfilesManager profiles;
    profiles.CreateProfile(L"Anna");
    // The second name a/b comes out with file-name a_b, so the slash does not reach the file name.
    profiles.CreateProfile(L"a/b");
    profiles.SetSelectedIndex(0);
    Profile::Current = profiles.GetProfiles()[0];
    // These changes show in both the current line and profile 0 of the dump (sound 0.25,
    // full-screen 0), while profile 1 keeps 0.75 and 1.
    Profile::Current.soundVolume = 0.25f;
    Profile::Current.fullScreen = 0;
    ASSERT_TRUE(profiles.Save());

    const DumpRun run = savedump(profilesFile());
    EXPECT_EQ(run.status, 0) << run.out;
    // The offsets follow the frame. After an 8-byte header come the record's name with its
    // terminator (11 bytes for <profiles>) and a 4-byte length, so the data start at 8 + 11 + 4 =
    // 23. The 63 data bytes end at 86, and a 4-byte checksum brings the file to 90.
    const std::string lines[] = {
        "file: " + profilesFile(),
        "size: 90 bytes",
        "version: 1 (profiles file)",
        "records: 1",
        "record 0: \"<profiles>\" at 8, 63 bytes of data at 23",
        "  current: \"Anna\" sound 0.25 music 0.5 tips 1 full-screen 0 reserved 0 reserved-flag 1 file-name \"Anna\"",
        "  profiles: 2",
        "  profile 0: \"Anna\" sound 0.25 music 0.5 tips 1 full-screen 0 reserved 0 reserved-flag 1 file-name \"Anna\"",
        "  profile 1: \"a/b\" sound 0.75 music 0.5 tips 1 full-screen 1 reserved 0 reserved-flag 1 file-name \"a_b\"",
        "result: loads",
    };
    for (const std::string& line : lines) EXPECT_TRUE(hasLine(run.out, line)) << line << "\n" << run.out;
    EXPECT_NE(run.out.find("(matches)"), std::string::npos);
}

TEST_F(Savedump, ListsTheRecordsOfASavedGameInFileOrder) {
    // parent saves its two children, and twin shares parent's name. The listing keeps file order
    // and marks the second rooms record as not read.
    Item child("room:kitchen", 1), other("room:hall", 2), parent("rooms", 3), twin("rooms", 4);
    parent.children = {&child, &other};
    const std::string file = savesDir() + "/KBV_Anna.save";
    ASSERT_TRUE(writeSave(file, {&parent, &twin}));

    const DumpRun run = savedump(file);
    EXPECT_EQ(run.status, 0) << run.out;
    // Each record has its name, terminator and 4-byte length before its data. room:kitchen starts
    // at 8 with data at 8 + 13 + 4 = 25, and its 4 bytes end at 29, where room:hall starts with
    // data at 29 + 10 + 4 = 43.
    for (const std::string line : {
             "version: 4051 (saved game)",
             "records: 4",
             "record 0: \"room:kitchen\" at 8, 4 bytes of data at 25",
             "record 1: \"room:hall\" at 29, 4 bytes of data at 43",
             "record 2: \"rooms\" at 47, 4 bytes of data at 57",
             "record 3: \"rooms\" at 61, 4 bytes of data at 71 (not read: record 2 has this name)",
             "result: loads",
         })
        EXPECT_TRUE(hasLine(run.out, line)) << line << "\n" << run.out;
}

TEST_F(Savedump, TellsWhyAFileDoesNotLoad) {
    ProfilesManager profiles;
    profiles.CreateProfile(L"Anna");
    ASSERT_TRUE(profiles.Save());
    std::string bytes = vorn_test::readFile(profilesFile());
    const std::string damaged = data / "damaged.dat";

    struct Case {
        const char* name;
        std::string file;
        const char* line;
    };
    // The last byte lies in the stored checksum, so flipping its lowest bit leaves the records
    // framed but makes the checksum fail.
    std::string badChecksum = bytes;
    badChecksum.back() ^= 1;
    // Eleven bytes is one short of the 12 the message names as the least, and an empty file is
    // reported like one that cannot be read.
    const Case cases[] = {
        {"checksum", badChecksum, "result: does not load: the checksum does not match"},
        {"eleven bytes", bytes.substr(0, 11), "result: does not load: the file has 11 bytes, fewer than 12"},
        {"empty", "", "result: does not load: the file cannot be read or is empty"},
    };
    for (const Case& c : cases) {
        vorn_test::writeFile(damaged, c.file);
        const DumpRun run = savedump(damaged);
        EXPECT_EQ(run.status, 1) << c.name;
        EXPECT_TRUE(hasLine(run.out, c.line)) << c.name << "\n" << run.out;
    }
    // A file that does not exist also ends with status 1.
    const DumpRun missing = savedump(data / "none.dat");
    EXPECT_EQ(missing.status, 1);
}

TEST_F(Savedump, ARefusedProfilesRecordIsShown) {
    // A well-framed file whose "<profiles>" record claims 1000 profiles.
    std::string data = std::string("Player") + '\0' + std::string(15, '\1');
    // E8 03 00 00 is 1000 stored little-endian. The name and the 15 bytes stand before it, and no
    // bytes follow it, so no profile fits.
    data += std::string("\xE8\x03\0\0", 4);
    // The frame is built by hand: version 1, one record, the record's name, length and data, then
    // the checksum of all of these. Only then is the whole buffer scrambled, checksum included.
    // The file is reported as loading, so this order is the one the inspector accepts.
    SaveWriter body;
    body.putU32(1);
    body.putU32(1);
    PutValue(body, std::string("<profiles>"));
    body.putU32(static_cast<uint32_t>(data.size()));
    body.putBytes(data.data(), data.size());
    body.putU32(SaveLoadSystem::CalculateChecksum(body.data(), body.size()));
    SaveLoadSystem::Scramble(body.data(), body.size());
    // this->data names the fixture's folder, which the local string data hides.
    const std::string file = this->data / "refused.dat";
    vorn_test::writeFile(file, std::string(reinterpret_cast<const char*>(body.data()), body.size()));

    const DumpRun run = savedump(file);
    EXPECT_EQ(run.status, 1) << run.out;
    // Status 1, yet the result line still says loads: the frame and checksum are accepted and only
    // the record is refused.
    EXPECT_NE(run.out.find("  refused: a count of 1000"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("result: loads, record 0 (\"<profiles>\") refused: a count of 1000"),
              std::string::npos)
        << run.out;
}

// The verdict is the game's for what the file is by its name (or, when the
// name says nothing, by its version), with the game's own reason.
TEST_F(Savedump, JudgesAFileAsTheGameWouldForItsNameOrKind) {
    // Three sources of bytes: a profiles file, a saved game with one record, and a saved game that
    // also holds the profiles record.
    ProfilesManager profiles;
    profiles.CreateProfile(L"Anna");
    ASSERT_TRUE(profiles.Save());
    const std::string profilesBytes = vorn_test::readFile(profilesFile());
    Item rooms("rooms", 3);
    const std::string game = savesDir() + "/KBV_Anna.save";
    ASSERT_TRUE(writeSave(game, {&rooms}));
    const std::string gameBytes = vorn_test::readFile(game);
    // The profiles record written into a saved game.
    const std::string mixed = data / "mixed.save";
    ASSERT_TRUE(writeSave(mixed, {&rooms, &profiles}));
    const std::string mixedBytes = vorn_test::readFile(mixed);
    // A version-1 file without the profiles record.
    ASSERT_TRUE(writeSave(data / "other.dat", {&rooms}, ProfilesManager::FILE_VERSION));
    const std::string noProfilesBytes = vorn_test::readFile(data / "other.dat");

    const struct {
        const char* name;
        // bytes refers to the strings above, which outlive the table.
        const std::string& bytes;
        int status;
        const char* readAs;
        const char* result;
    } cases[] = {
        {"KBV_profiles.dat", profilesBytes, 0, "the profiles file (by its name)", "loads"},
        {"KBV_Anna.save", gameBytes, 0, "a saved game (by its name)", "loads"},
        {"KBV_profiles.dat", gameBytes, 1, "the profiles file (by its name)",
         "does not load: version 4051 where 1 is wanted"},
        {"KBV_Anna.save", profilesBytes, 1, "a saved game (by its name)",
         "does not load: version 1 where 4051 is wanted"},
        {"KBV_profiles.dat", mixedBytes, 1, "the profiles file (by its name)",
         "does not load: version 4051 where 1 is wanted"},
        {"copy.dat", mixedBytes, 1, "a saved game (by its version)",
         "does not load: record 1 (\"<profiles>\") belongs in the profiles file, not in a saved game"},
        {"KBV_profiles.dat", noProfilesBytes, 1, "the profiles file (by its name)",
         "does not load: the profiles file has no \"<profiles>\" record"},
    };
    // The folder is emptied before each case, so the judged file is the only one there. Its name
    // decides the kind, or its version when the name says nothing, as copy.dat shows.
    for (const auto& c : cases) {
        const std::string folder = data / "judged";
        std::filesystem::remove_all(folder);
        const std::string file = folder + "/" + c.name;
        vorn_test::writeFile(file, c.bytes);
        const DumpRun run = savedump(file);
        const std::string trace = std::string(c.name) + " " + c.result + "\n" + run.out;
        EXPECT_EQ(run.status, c.status) << trace;
        EXPECT_TRUE(hasLine(run.out, std::string("read as: ") + c.readAs)) << trace;
        EXPECT_TRUE(hasLine(run.out, std::string("result: ") + c.result)) << trace;
    }
}

// The inventory's size shows its layout: an item count, a name count, the terminated names, the
// first visible index and the scroll offset. For Hall:Lamp and Hall:Key that is 4 + 4 + 10 + 9 + 4
// + 4 = 35 bytes.
TEST_F(Savedump, PrintsInventoriesAndRefusesOneWhoseCountsDiffer) {
    vorn_test::TempDir room;
    room.write("objects.ini", "[a]\nClass = object\nX = 0\nY = 0\n[b]\nClass = object\nX = 0\nY = 0\n");
    room.write("items.ini", "[Key]\nObject = a\n[Lamp]\nObject = b\n");
    CSpyItemManager items;
    items.CreateItems(nullptr, "Hall", room.path() + "/");
    CInventory alice;
    alice.OneTimeInit("Alice", nullptr, nullptr);
    // Items are printed in the order added, Lamp before Key, not by name.
    alice.AddItem(items.GetItem("Lamp"));
    alice.AddItem(items.GetItem("Key"));
    // Two items counted, one name listed.
    std::string names = std::string("Hall:Key") + '\0';
    // Bob's bytes claim 2 items but only 1 name, followed by the 8 zero bytes of the last two
    // fields. The counts disagree, so the record is refused while the file is still reported as
    // loading.
    Raw bob("Inventory : Bob", std::string("\2\0\0\0\1\0\0\0", 8) + names + std::string(8, '\0'));

    // The record name Inventory : Alice takes 17 + 1 + 4 bytes, which puts Alice's data at 30.
    const std::string file = savesDir() + "/KBV_Anna.save";
    ASSERT_TRUE(writeSave(file, {&alice, &bob}));

    const DumpRun run = savedump(file);
    EXPECT_EQ(run.status, 1) << run.out;
    for (const std::string line : {
             "record 0: \"Inventory : Alice\" at 8, 35 bytes of data at 30",
             "  items: 2",
             "  item 0: \"Hall:Lamp\"",
             "  item 1: \"Hall:Key\"",
             "  first visible: 0",
             "  scroll offset: 0",
             "  refused: inventory of 'Bob': item count 2 differs from the name list's count 1",
             "result: loads, record 1 (\"Inventory : Bob\") refused: inventory of 'Bob': item count 2 "
             "differs from the name list's count 1",
         })
        EXPECT_TRUE(hasLine(run.out, line)) << line << "\n" << run.out;
}

// A personage's record as the game wrote it, after its inventory's; a
// second personage whose room count cannot fit is refused.
TEST_F(Savedump, PrintsPersonagesAndRefusesACountThatCannotFit) {
    vorn_test::TempDir scripts;
    // Office/Alice.ai gives Alice's Office room its enter scripts and a Key usable on Office:Safe.
    // The top-level Alice.ai, loaded as room Demo, gives the one evidence, Letter.
    scripts.write("Office/Alice.ai",
                  "[ROOM]\nFirstEnter = office_first\nEnterToRoom = office_enter\n[Key]\nAbout = key_about\n"
                  "UseTo = Office:Safe\n");
    scripts.write("Alice.ai", "[INVESTIGATION]\nEvidencesToFind = Letter\n");
    CPersonage alice("Alice");
    alice.GetInventory().OneTimeInit("Alice", nullptr, nullptr);
    ASSERT_TRUE(alice.LoadRoomAiData(scripts / "Office/", "Office"));
    ASSERT_TRUE(alice.LoadRoomAiData(scripts.path() + "/", "Demo"));
    alice.Reset(false);
    // Entering Office once prints as visits 1, and the focus on Key prints as the focus line.
    alice.EnterToRoom("Office");
    alice.SetFocusToItem("Key");
    // No focus, no state values, no items, then a room count of 1000 with
    // only the task list's count after it.
    Raw bob("<Personage:Bob",
            std::string(2, '\0') + std::string(8, '\0') + std::string("\xE8\x03\0\0", 4) + std::string(4, '\0'));

    // Bob's data are two empty focus strings (2 bytes), zero state values and zero items (8), a
    // room count of 1000, then the task list's 4-byte count. The refusal names offset 2 + 8 = 10
    // with 4 bytes left, too few for one room.
    const std::string file = savesDir() + "/KBV_Anna.save";
    ASSERT_TRUE(writeSave(file, {&alice, &bob}));

    // Record 0 is Alice's inventory with no items (four 4-byte fields, 16 bytes), saved before her
    // personage record.
    const DumpRun run = savedump(file);
    EXPECT_EQ(run.status, 1) << run.out;
    for (const std::string line : {
             "record 0: \"Inventory : Alice\" at 8, 16 bytes of data at 30",
             "  focus: room \"Office\" item \"Key\"",
             "  state values: 0",
             "  items: 1",
             "  item \"Office\":\"Key\" success 0 access 0 about \"key_about\" click-use \"\" use-to "
             "\"Office\":\"Safe\" success-apply \"\" bad-use \"\"",
             "  rooms: 1",
             "  room \"Office\" visits 1 first-enter \"office_first\" enter \"office_enter\" task \"\"",
             "    hidden-object list: 0",
             "    room task list: 0",
             "  investigation task list: 1",
             "    line 0: group \"\" to-do 1: \"Letter\" pick;",
             "  refused: a count of 1000 at offset 10 with room for at most 0 in the 4 bytes left",
         })
        EXPECT_TRUE(hasLine(run.out, line)) << line << "\n" << run.out;
}

// A line whose saved count still to do disagrees with its marks is shown
// with the count the game takes, the entries its marks leave open; a saved
// 0 is a line marked done and is taken as it is.
TEST_F(Savedump, PrintsTheCountStillToDoThatALinesMarksGive) {
    vorn_test::TempDir scripts;
    // Alice's Office task is to find Key, and the investigation's three lines are Letter, Map and
    // Cup.
    scripts.write("Office/Alice.ai", "[ROOM]\nQuestItemsToFind = Key\n");
    scripts.write("Alice.ai", "[INVESTIGATION]\nEvidencesToFind = Letter, Map, Cup\n");
    CPersonage alice("Alice");
    alice.GetInventory().OneTimeInit("Alice", nullptr, nullptr);
    ASSERT_TRUE(alice.LoadRoomAiData(scripts / "Office/", "Office"));
    ASSERT_TRUE(alice.LoadRoomAiData(scripts.path() + "/", "Demo"));
    alice.Reset(true);
    alice.EnterToRoom("Office");
    // Picking Map marks its line, which the dump shows as picked.
    alice.CheckTaskOnPickItem(CPersonage::Key("Office", "Map"));
    SaveWriter out;
    // The personage's own SaveSelf writes the bytes that are then edited.
    alice.SaveSelf(nullptr, out);
    using game_test::bytes;
    using game_test::swapped;
    using game_test::u32;
    using game_test::z;
    std::string record = game_test::written(out);
    // The key's line saved done though the key is not picked, the letter's
    // with 65535 still to do, the picked map's with 3.
    record = swapped(record, z("") + bytes({1, 0}) + u32(1) + z("Key"), z("") + bytes({0, 0}) + u32(1) + z("Key"));
    record = swapped(record, z("") + bytes({1, 0}) + u32(1) + z("Letter"),
                     z("") + bytes({0xFF, 0xFF}) + u32(1) + z("Letter"));
    record = swapped(record, z("") + bytes({0, 0}) + u32(1) + z("Map"), z("") + bytes({3, 0}) + u32(1) + z("Map"));
    // The edited bytes are saved under Alice's personage record name, so the inspector reads them
    // as hers.
    Raw personage("<Personage:Alice", record);

    const std::string file = savesDir() + "/KBV_Anna.save";
    ASSERT_TRUE(writeSave(file, {&personage}));
    const DumpRun run = savedump(file);
    EXPECT_EQ(run.status, 0) << run.out;
    // A saved 0 is kept as a line marked done. 65535 is read as 1 because Letter is still open,
    // and 3 as 0 because Map is picked. Cup keeps its 1.
    for (const std::string line : {
             "    room task list: 1",
             "      line 0: group \"\" to-do 0: \"Key\" pick;",
             "  investigation task list: 3",
             "    line 0: group \"\" to-do 65535 (read as 1): \"Letter\" pick;",
             "    line 1: group \"\" to-do 3 (read as 0): \"Map\" pick picked;",
             "    line 2: group \"\" to-do 1: \"Cup\" pick;",
             "result: loads",
         })
        EXPECT_TRUE(hasLine(run.out, line)) << line << "\n" << run.out;
}

// The personages manager's record after its personages' records; one whose
// pool room count cannot fit is refused.
TEST_F(Savedump, PrintsThePersonagesManagerAndRefusesACountThatCannotFit) {
    vorn_test::TempDir inv;
    // The settings name two personages and start with Alice. Adding Bob below gives the two active
    // lines.
    inv.write("_investigation.ini", "[Personages]\nPersonagesList = Alice, Bob\nStartPersonages = Alice\n");
    aOptionsFile settings;
    settings.load(inv / "_investigation.ini");
    CPersonagesManager manager;
    ASSERT_TRUE(manager.CreatePersonages(settings, nullptr, nullptr));
    manager.Reset(false);
    manager.AddPersonageToActiveList("Bob");
    // Office's pool gets level 1 with a plain Cup line and a Books group holding BOOK1. Level 3 is
    // made by indexing alone and is saved as an empty level.
    CPersonagesManager::LevelMap& office = manager.GetUnusedISpyItemsList("Office");
    office[1].emplace_back("Cup", CFindItem::PICK);
    office[1].emplace_back();
    office[1].back().SetGroupName("Books");
    office[1].back().AddFindItem("BOOK1", CFindItem::PICK);
    office[3];

    const std::string file = savesDir() + "/KBV_Anna.save";
    ASSERT_TRUE(writeSave(file, {&manager}));
    const DumpRun run = savedump(file);
    EXPECT_EQ(run.status, 0) << run.out;
    for (const std::string line : {
             "  current: \"Alice\"",
             "  active: 2",
             "  active \"Alice\"",
             "  active \"Bob\"",
             "  pool rooms: 1",
             "  pool room \"Office\" levels 2",
             "    level 1: 2",
             "      line 0: group \"\" to-do 1: \"Cup\" pick;",
             "      line 1: group \"Books\" to-do 1: \"BOOK1\" pick;",
             "    level 3: 0",
         })
        EXPECT_TRUE(hasLine(run.out, line)) << line << "\n" << run.out;
    // The manager's record is printed after the personages' records, as it lies in the file.
    EXPECT_LT(run.out.find("<Personage:Bob"), run.out.find("<PersonagesManager>")) << "children first";

    // One byte of empty current name and a 4-byte active count of 0, then a pool room count of
    // 1000 at offset 1 + 4 = 5 with nothing after it.
    Raw damaged("<PersonagesManager>", std::string("\0", 1) + std::string(4, '\0') + std::string("\xE8\x03\0\0", 4));
    ASSERT_TRUE(writeSave(file, {&damaged}));
    const DumpRun refused = savedump(file);
    EXPECT_EQ(refused.status, 1) << refused.out;
    EXPECT_TRUE(
        hasLine(refused.out, "  refused: a count of 1000 at offset 5 with room for at most 0 in the 0 bytes left"))
        << refused.out;
}

// The back mover's record is the plain room's alone: printed as a room's,
// and refused with bytes after it.
TEST_F(Savedump, PrintsTheBackMoverAsARoomAndRefusesATail) {
    SaveWriter out;
    // The record is only the 48 bytes of a quiet room with solve disabled, and the dump prints
    // them as room fields.
    putQuietRoom(out, false, 321, 164, 560, 440);
    const std::string fields(reinterpret_cast<const char*>(out.data()), out.size());
    const std::string file = savesDir() + "/KBV_Anna.save";
    Raw clock("BackMooverPuzzle : zoom_ClockCase", fields);
    ASSERT_TRUE(writeSave(file, {&clock}));
    const DumpRun run = savedump(file);
    EXPECT_EQ(run.status, 0) << run.out;
    for (const std::string line : {"  state 9 (playing) first-flag 1 inventory-enabled 1 solve-enabled 0",
                                   "  position 321,164 zoom 1,1 rect 321,164 560x440 cursor-inside 1 cursor-outside 1",
                                   "result: loads"})
        EXPECT_TRUE(hasLine(run.out, line)) << line << "\n" << run.out;

    // One extra byte after the fields is refused, because this kind appends nothing.
    Raw tailed("BackMooverPuzzle : zoom_ClockCase", fields + std::string(1, '\1'));
    ASSERT_TRUE(writeSave(file, {&tailed}));
    const DumpRun refused = savedump(file);
    EXPECT_EQ(refused.status, 1) << refused.out;
    EXPECT_TRUE(hasLine(refused.out,
                        "  refused: 1 byte after the room's fields, which a room of kind \"BackMooverPuzzle\" does not "
                        "append"))
        << refused.out;
}

// The sliding tiles' record: the room's fields, then its grid, last
// hovered tile, card flag and the box's fade, printed; cut short, refused.
TEST_F(Savedump, PrintsTheSlidingTilesGridAndFadeAndRefusesAShortOne) {
    SaveWriter out;
    putQuietRoom(out, true, 232, 164, 560, 440);
    // After the room come a row count, then for each row a cell count and cell names, then the
    // last hovered cell, the card flag and the fade.
    out.putU32(3);
    for (const char* row : {"11 12 13", "21 33 23", "31 32 22"}) {
        out.putU32(3);
        // std::string(row + 3 * c, 2) takes two characters at offsets 0, 3 and 6, so the row "21
        // 33 23" gives CELL21, CELL33 and CELL23.
        for (int c = 0; c < 3; ++c) PutValue(out, "zoom_TileBox:CELL" + std::string(row + 3 * c, 2));
    }
    PutValue(out, std::string("zoom_TileBox:CELL33"));
    PutValue(out, true);
    // The fade has one item, is not running, goes from 0x00FFFFFF to 0xFFFFFFFF, with duration 1
    // and elapsed 1.25, as the box fade line prints.
    out.putU32(1);
    PutValue(out, std::string("zoom_TileBox:BOX"));
    PutValue(out, false);
    out.putU32(0x00FFFFFFu);
    out.putU32(0xFFFFFFFFu);
    PutValue(out, 1.0f);
    PutValue(out, 1.25f);
    const std::string fields(reinterpret_cast<const char*>(out.data()), out.size());
    const std::string file = savesDir() + "/KBV_Anna.save";
    Raw box("PiatnashkiRoom : zoom_TileBox", fields);
    ASSERT_TRUE(writeSave(file, {&box}));
    const DumpRun run = savedump(file);
    EXPECT_EQ(run.status, 0) << run.out;
    for (const std::string line :
         {"  state 9 (playing) first-flag 1 inventory-enabled 1 solve-enabled 1", "  sliding tiles: rows 3",
          "  row 0: \"zoom_TileBox:CELL11\" \"zoom_TileBox:CELL12\" \"zoom_TileBox:CELL13\"",
          "  row 1: \"zoom_TileBox:CELL21\" \"zoom_TileBox:CELL33\" \"zoom_TileBox:CELL23\"",
          "  row 2: \"zoom_TileBox:CELL31\" \"zoom_TileBox:CELL32\" \"zoom_TileBox:CELL22\"",
          "  last hovered \"zoom_TileBox:CELL33\" card shown 1",
          "  box fade: running 0 from 0x00FFFFFF to 0xFFFFFFFF duration 1 elapsed 1.25 items 1",
          "  fade item \"zoom_TileBox:BOX\"", "result: loads"})
        EXPECT_TRUE(hasLine(run.out, line)) << line << "\n" << run.out;

    // Dropping two bytes cuts into the fade's elapsed time, its last field, and the sliding tiles'
    // part is refused.
    Raw cut("PiatnashkiRoom : zoom_TileBox", fields.substr(0, fields.size() - 2));
    ASSERT_TRUE(writeSave(file, {&cut}));
    const DumpRun refused = savedump(file);
    EXPECT_EQ(refused.status, 1) << refused.out;
    EXPECT_NE(refused.out.find("  refused: the sliding tiles' part: "), std::string::npos) << refused.out;

    const DumpRun help = savedump("--help");
    EXPECT_NE(help.out.find("\"PiatnashkiRoom : NAME\" record (the sliding tiles)"), std::string::npos);
}

// The crime-database searcher's record: the room's fields, the police
// computer's screen (items, six menus, the edit box, six ticks, done), then
// the result field and four flags, printed; cut short, refused.
TEST_F(Savedump, PrintsTheCrimeSearchersScreenTicksAndFlagsAndRefusesAShortOne) {
    const std::string room = "zoom_Terminal:";
    SaveWriter out;
    putQuietRoom(out, true, 0, 0, 800, 600);
    // The police computer's three items: submit, escape and report.
    for (const char* item : {"SUBMIT", "ESCAPE", "ID_REPORT"}) PutValue(out, room + item);
    // Menus: visible, background, last item, decorations, then the buttons'
    // items and pressed items (none).
    const struct {
        bool visible;
        const char* background;
        std::vector<std::string> decorations;
        std::vector<std::string> buttons;
    } menus[] = {
        {true,
         "",
         {"CAPTION_CRIME_COMPUTER", "CHECK_VICKID", "CHECK_LUN", "CHECK_LUPN"},
         {"BTN_LOOKNAME", "BTN_LOOKPHONE", "BTN_VICTIMID_GRAYED"}},
        {false,
         "",
         {"CAPTION_VICTIMIDREPORT"},
         {"BTN_ENTER_NAME", "BTN_CHECK_MISSING_PERSONS", "BTN_CHECK_ID_DATA_BASE", "ESCAPE"}},
        {false, "CAPT_ENTER_PHONE", {"FIND_DLG"}, {"SUBMIT", "ESCAPE"}},
        {false, "PROFILE_TITLE", {"MESSAGE", "ANSWERDLG"}, {"ESCAPE"}},
        {false, "", {}, {"PERSON_NOT_FOUND", "ESCAPE"}},
        {false, "FINGERPRINTS_MENU", {"MESSAGE", "PROGRESS_BACK"}, {"SUBMIT", "ESCAPE"}},
    };
    // No button count is written. Each menu's buttons follow its decorations as name and
    // pressed-item pairs, with nothing in the bytes to mark how many there are.
    for (const auto& menu : menus) {
        PutValue(out, menu.visible);
        // A background is the room's item when given and an empty string otherwise. Only the
        // visible first menu names a last item.
        PutValue(out, std::string(*menu.background ? room + menu.background : ""));
        PutValue(out, std::string(menu.visible ? room + "BTN_LOOKPHONE" : ""));
        out.putU32(static_cast<uint32_t>(menu.decorations.size()));
        for (const std::string& d : menu.decorations) PutValue(out, room + d);
        for (const std::string& b : menu.buttons) {
            PutValue(out, room + b);
            PutValue(out, std::string());
        }
    }
    // The edit box.
    PutValue(out, '|');
    PutValue(out, 0.0f);
    PutValue(out, 0xFF000000u);
    PutValue(out, room + "EDITBOXTEXT");
    PutValue(out, std::string("5550003"));
    PutValue(out, 0);
    PutValue(out, -1);
    for (int i = 0; i < 3; ++i) PutValue(out, 0.0f);
    PutValue(out, false);
    PutValue(out, true);
    PutValue(out, static_cast<unsigned short>(12));
    // The ticks: victim ID, phone, name, database, name entered, missing.
    const std::pair<const char*, const char*> ticks[] = {
        {"CHECK_VICKID", "BTN_VICTIMID"}, {"CHECK_LUPN", "BTN_LOOKPHONE"},
        {"CHECK_LUN", "BTN_LOOKNAME"},    {"CHECK_CIDB", "BTN_CHECK_ID_DATA_BASE"},
        {"CHECK_EN", "BTN_ENTER_NAME"},   {"CHECK_CMP", "BTN_CHECK_MISSING_PERSONS"}};
    // Six ticks, each an item, a button and a flag. Only phone look-up and name look-up (indices 1
    // and 2) are set, as printed.
    for (size_t i = 0; i < 6; ++i) {
        PutValue(out, room + ticks[i].first);
        PutValue(out, room + ticks[i].second);
        PutValue(out, i == 1 || i == 2);
    }
    PutValue(out, false);  // done
    // Then the result field and four flags: phones 1 to 3 found, phone mode off.
    PutValue(out, room + "FIND_DLG");
    for (bool f : {true, true, true, false}) PutValue(out, f);
    const std::string fields(reinterpret_cast<const char*>(out.data()), out.size());
    const std::string file = savesDir() + "/KBV_Anna.save";
    Raw terminal("CrimeSearcherRoom : zoom_Terminal", fields);
    ASSERT_TRUE(writeSave(file, {&terminal}));
    const DumpRun run = savedump(file);
    EXPECT_EQ(run.status, 0) << run.out;
    for (const std::string line :
         {"  police computer: submit \"zoom_Terminal:SUBMIT\" escape \"zoom_Terminal:ESCAPE\" report "
          "\"zoom_Terminal:ID_REPORT\" done 0",
          "  menu entry: visible 1 background \"\" last item \"zoom_Terminal:BTN_LOOKPHONE\" decorations 4 buttons 3",
          "  menu entry button \"zoom_Terminal:BTN_VICTIMID_GRAYED\" pressed \"\"",
          "  menu profile: visible 0 background \"zoom_Terminal:PROFILE_TITLE\" last item \"\" decorations 2 "
          "buttons 1",
          "  menu message button \"zoom_Terminal:PERSON_NOT_FOUND\" pressed \"\"",
          "  menu database decoration \"zoom_Terminal:PROGRESS_BACK\"",
          "  edit box: item \"zoom_Terminal:EDITBOXTEXT\" text \"5550003\" caret 0 visible 0 enabled 1 max length 12",
          "  edit box caret: char \"|\" colour 0xFF000000 font size 0 last key -1 blink 0 repeat 0 first repeat 0",
          "  tick victim ID: 0 item \"zoom_Terminal:CHECK_VICKID\" button \"zoom_Terminal:BTN_VICTIMID\"",
          "  tick phone look-up: 1 item \"zoom_Terminal:CHECK_LUPN\" button \"zoom_Terminal:BTN_LOOKPHONE\"",
          "  tick name look-up: 1 item \"zoom_Terminal:CHECK_LUN\" button \"zoom_Terminal:BTN_LOOKNAME\"",
          "  tick missing persons: 0 item \"zoom_Terminal:CHECK_CMP\" button "
          "\"zoom_Terminal:BTN_CHECK_MISSING_PERSONS\"",
          "  result field \"zoom_Terminal:FIND_DLG\"", "  phone 1 found: 1", "  phone 2 found: 1", "  phone 3 found: 1",
          "  phone mode: 0", "result: loads"})
        EXPECT_TRUE(hasLine(run.out, line)) << line << "\n" << run.out;

    // One byte less removes the phone-mode flag. One byte more is reported as a byte after the
    // searcher's part.
    Raw cut("CrimeSearcherRoom : zoom_Terminal", fields.substr(0, fields.size() - 1));
    ASSERT_TRUE(writeSave(file, {&cut}));
    const DumpRun refused = savedump(file);
    EXPECT_EQ(refused.status, 1) << refused.out;
    EXPECT_NE(refused.out.find("  refused: the crime-database searcher's part: "), std::string::npos) << refused.out;
    Raw longer("CrimeSearcherRoom : zoom_Terminal", fields + "x");
    ASSERT_TRUE(writeSave(file, {&longer}));
    const DumpRun tail = savedump(file);
    EXPECT_EQ(tail.status, 1) << tail.out;
    EXPECT_NE(tail.out.find("1 bytes after the crime-database searcher's part"), std::string::npos) << tail.out;

    const DumpRun help = savedump("--help");
    EXPECT_NE(help.out.find("\"CrimeSearcherRoom : NAME\" record (the crime-database searcher"), std::string::npos);
}

// A police computer's screen of the room "zoom_Desk" with the buttons of
// each menu given, every tick clear.
void putComputerScreen(SaveWriter& out, const std::vector<std::vector<std::string>>& buttons) {
    // Every menu is hidden, with no background, last item or decorations. Tick 4, name entered, is
    // the only one set, and done is true.
    const std::string room = "zoom_Desk:";
    for (const char* item : {"SUBMIT", "ESCAPE", "ID_REPORT"}) PutValue(out, room + item);
    for (const auto& menu : buttons) {
        PutValue(out, false);
        PutValue(out, std::string());
        PutValue(out, std::string());
        out.putU32(0);
        for (const std::string& b : menu) {
            PutValue(out, room + b);
            PutValue(out, std::string());
        }
    }
    PutValue(out, '|');
    PutValue(out, 0.0f);
    PutValue(out, 0xFF000000u);
    PutValue(out, room + "EDITBOXTEXT");
    PutValue(out, std::string("pelly"));
    PutValue(out, 0);
    PutValue(out, 0);
    for (int i = 0; i < 3; ++i) PutValue(out, 0.0f);
    PutValue(out, false);
    PutValue(out, true);
    PutValue(out, static_cast<unsigned short>(12));
    for (int i = 0; i < 6; ++i) {
        PutValue(out, room + "CHECK" + std::to_string(i));
        PutValue(out, room + "BTN" + std::to_string(i));
        PutValue(out, i == 4);
    }
    PutValue(out, true);  // done
}

// The two identification computers: the screen, and the bureau's cells,
// pictures and bar; a record cut short or with a tail refused.
TEST_F(Savedump, PrintsTheIdentificationComputersAndRefusesWhatDoesNotFit) {
    // The bureau's six menus of buttons; the records clerk below changes three of them.
    const std::vector<std::vector<std::string>> bureauButtons = {
        {"BTN_VICTIMID", "BTN_LOOKNAME_GRAYED", "BTN_LOOKPHONE_GRAYED"},
        {"BTN_ENTER_NAME", "BTN_CHECK_MISSING_PERSONS", "BTN_CHECK_ID_DATA_BASE", "ESCAPE"},
        {"SUBMIT", "ESCAPE"},
        {"SUBMIT", "ESCAPE"},
        {"ERR_NO_MATCH_IN_DB", "ESCAPE"},
        {"SUBMIT", "ESCAPE"}};
    SaveWriter out;
    putQuietRoom(out, true, 0, 0, 800, 600);
    putComputerScreen(out, bureauButtons);
    // The bureau's own fields follow the screen. Each value here is one that the answer-cell,
    // cell-group, print and search-bar lines print.
    PutValue(out, static_cast<short>(6));
    PutValue(out, static_cast<short>(-1));
    out.putU32(1);
    PutValue(out, std::string("EYES"));
    PutValue(out, static_cast<short>(2));
    out.putU32(1);
    out.putU32(2);
    PutValue(out, 0);
    PutValue(out, 1);
    out.putU32(2);
    PutValue(out, std::string("zoom_Desk:_cellmenu_1"));
    PutValue(out, std::string("zoom_Desk:_cellmenu_2"));
    PutValue(out, std::string("zoom_Desk:EYES"));
    PutValue(out, static_cast<short>(1));
    PutValue(out, true);
    PutValue(out, false);
    // An empty entry stays an empty string and prints as file print "".
    for (const char* item : {"FINGERPRINTS4", "", "FINGERPRINTS_FIND", "BTN_ENTER_FINGERPRINTS"})
        PutValue(out, std::string(*item ? std::string("zoom_Desk:") + item : ""));
    PutValue(out, 0xFF00FF00u);
    PutValue(out, std::string("zoom_Desk:_rect_item1"));
    for (bool f : {false, false, true}) PutValue(out, f);
    PutValue(out, 0);
    PutValue(out, 6.0f);
    PutValue(out, 6.125f);
    const std::string fields(reinterpret_cast<const char*>(out.data()), out.size());
    const std::string file = savesDir() + "/KBV_Anna.save";
    Raw bureau("VictimIdPuzzleRoom : zoom_Desk", fields);
    ASSERT_TRUE(writeSave(file, {&bureau}));
    const DumpRun run = savedump(file);
    EXPECT_EQ(run.status, 0) << run.out;
    for (const std::string line :
         {"  menu missing persons: visible 0 background \"\" last item \"\" decorations 0 buttons 2",
          "  menu message button \"zoom_Desk:ERR_NO_MATCH_IN_DB\" pressed \"\"",
          "  tick name entered: 1 item \"zoom_Desk:CHECK4\" button \"zoom_Desk:BTN4\"",
          "  answer cells: dx 6 dy -1 groups 1 answer lists 1", "  cell group \"EYES\": cells 2 accepts 0 1",
          "  cell group \"EYES\": marker \"zoom_Desk:EYES\" selected 1 visible 1 refresh pending 0 made 2",
          "  shown print \"zoom_Desk:FINGERPRINTS4\" file print \"\" search frame \"zoom_Desk:FINGERPRINTS_FIND\" "
          "scanner \"zoom_Desk:BTN_ENTER_FINGERPRINTS\"",
          "  search bar: area \"zoom_Desk:_rect_item1\" colour 0xFF00FF00 vertical 0 running 0 visible 1 duration 6 "
          "elapsed 6.125",
          "result: loads"})
        EXPECT_TRUE(hasLine(run.out, line)) << line << "\n" << run.out;
    // A byte short and a byte over are both refused with the identification computer's part named.
    for (const std::string& bad : {fields.substr(0, fields.size() - 1), fields + "x"}) {
        Raw refused("VictimIdPuzzleRoom : zoom_Desk", bad);
        ASSERT_TRUE(writeSave(file, {&refused}));
        const DumpRun dump = savedump(file);
        EXPECT_EQ(dump.status, 1) << dump.out;
        EXPECT_NE(dump.out.find("identification computer's part"), std::string::npos) << dump.out;
    }

    // The records clerk: the result screen with one button or two.
    for (const size_t result : {1u, 2u}) {
        SCOPED_TRACE(result);
        std::vector<std::vector<std::string>> buttons = bureauButtons;
        buttons[2] = {"SUBMIT", "ESCAPE"};
        buttons[3] = result == 1 ? std::vector<std::string>{"ESCAPE"} : std::vector<std::string>{"SUBMIT", "ESCAPE"};
        buttons[4] = {"PERSON_NOT_FOUND", "ESCAPE"};
        SaveWriter desk;
        putQuietRoom(desk, true, 0, 0, 800, 600);
        putComputerScreen(desk, buttons);
        const std::string deskFields(reinterpret_cast<const char*>(desk.data()), desk.size());
        Raw records("VictimId2PuzzleRoom : zoom_Desk", deskFields);
        ASSERT_TRUE(writeSave(file, {&records}));
        const DumpRun clerk = savedump(file);
        EXPECT_EQ(clerk.status, 0) << clerk.out;
        EXPECT_TRUE(hasLine(clerk.out, "  menu result: visible 0 background \"\" last item \"\" decorations 0 buttons " +
                                           std::to_string(result)))
            << clerk.out;
        EXPECT_TRUE(hasLine(clerk.out, "  police computer: submit \"zoom_Desk:SUBMIT\" escape \"zoom_Desk:ESCAPE\" "
                                       "report \"zoom_Desk:ID_REPORT\" done 1"))
            << clerk.out;
        // An extra byte is refused for the clerk too.
        Raw longer("VictimId2PuzzleRoom : zoom_Desk", deskFields + "x");
        ASSERT_TRUE(writeSave(file, {&longer}));
        EXPECT_EQ(savedump(file).status, 1);
    }

    const DumpRun help = savedump("--help");
    EXPECT_NE(help.out.find("\"VictimIdPuzzleRoom : NAME\" record"), std::string::npos);
    EXPECT_NE(help.out.find("\"VictimId2PuzzleRoom : NAME\" record"), std::string::npos);
}

// The fax machine's record: the room's fields, then the print timer and
// won, printed; a timer whose time is no number, or a cut one, refused.
TEST_F(Savedump, PrintsTheFaxMachinesTimerAndWonAndRefusesATimeThatIsNoTime) {
    // The fax part: a running flag, lines fired and steps as 2-byte values, duration and elapsed
    // times, then the won flag unless whole is false.
    const auto fax = [](float duration, bool whole, float elapsed = 5.0625f, uint16_t fired = 11) {
        SaveWriter out;
        putQuietRoom(out, false, 232, 164, 560, 440);
        PutValue(out, false);
        out.putU16(fired);
        out.putU16(10);
        PutValue(out, duration);
        PutValue(out, elapsed);
        if (whole) PutValue(out, true);
        return std::string(reinterpret_cast<const char*>(out.data()), out.size());
    };
    const std::string file = savesDir() + "/KBV_Anna.save";
    Raw printed("FaxMachinePuzzleRoom : zoom_Fax", fax(5, true));
    ASSERT_TRUE(writeSave(file, {&printed}));
    const DumpRun run = savedump(file);
    EXPECT_EQ(run.status, 0) << run.out;
    // With steps 10 the dump allows up to 11 lines fired, so 11 loads and 12 is refused below.
    for (const std::string line : {"  state 9 (playing) first-flag 1 inventory-enabled 1 solve-enabled 0",
                                   "  print timer: running 0 lines fired 11 of up to 11 (steps 10) duration 5 elapsed 5.0625",
                                   "  fax machine: won 1",
                                   "  not judged here (the room as built): whether a print under way has the room's "
                                   "lines and time",
                                   "result: loads"})
        EXPECT_TRUE(hasLine(run.out, line)) << line << "\n" << run.out;

    // Each spoiled record changes one value: a NaN or negative duration, an elapsed time of -1e30,
    // 12 lines fired, or no won flag. Each is refused inside the fax machine's part with its own
    // reason.
    for (const auto& [what, fields, reason] :
         {std::tuple{"no time", fax(std::numeric_limits<float>::quiet_NaN(), true), "not a usable time"},
          std::tuple{"a negative time", fax(-5, true), "not a usable time"},
          std::tuple{"an elapsed time below 0", fax(5, true, -1e30f), "not a usable time"},
          std::tuple{"more lines fired than a print fires", fax(5, true, 5.0625f, 12), "fired 12 lines"},
          std::tuple{"cut short", fax(5, false), "the fax machine's part: "}}) {
        SCOPED_TRACE(what);
        Raw bad("FaxMachinePuzzleRoom : zoom_Fax", fields);
        ASSERT_TRUE(writeSave(file, {&bad}));
        const DumpRun refused = savedump(file);
        EXPECT_EQ(refused.status, 1) << refused.out;
        EXPECT_NE(refused.out.find("  refused: the fax machine's part: "), std::string::npos) << refused.out;
        EXPECT_NE(refused.out.find(reason), std::string::npos) << refused.out;
    }

    const DumpRun help = savedump("--help");
    EXPECT_NE(help.out.find("\"FaxMachinePuzzleRoom : NAME\" record (the fax machine)"), std::string::npos);
}

// The box, the figurines and the crab: their parts printed after the
// room's fields; a value their rooms refuse, or a cut record, refused.
TEST_F(Savedump, PrintsTheBoxTheFigurinesAndTheCrabAndRefusesWhatTheyRefuse) {
    // Builds a quiet room's fields, solve enabled, followed by what the part writer appends.
    const auto room = [](const std::function<void(SaveWriter&)>& part) {
        SaveWriter out;
        putQuietRoom(out, true, 232, 164, 560, 440);
        part(out);
        return std::string(reinterpret_cast<const char*>(out.data()), out.size());
    };
    // A disk rotator: steps to a turn, the current disk, a two-disk list, the last mouse position
    // 40,61, the angle and the enabled flag.
    const auto rotator = [](SaveWriter& out, int steps, float angle) {
        PutValue(out, steps);
        PutValue(out, std::string("zoom_PuzzleBox:DISK2"));
        out.putU32(2);
        PutValue(out, std::string("zoom_PuzzleBox:DISK1"));
        PutValue(out, std::string("zoom_PuzzleBox:DISK2"));
        PutValue(out, 40);
        PutValue(out, 61);
        PutValue(out, angle);
        PutValue(out, true);
    };
    // The box holds two rotators (the second always 4 steps at angle 0), a running pulse on DISK1
    // with no saved state, and a running fade with no item and its colours and times. The won flag
    // comes last unless cut.
    const auto box = [&](int steps, float angle, bool whole) {
        return room([&](SaveWriter& out) {
            rotator(out, steps, angle);
            rotator(out, 4, 0);
            out.putU32(1);  // the pulse: one item, its times, running, no saved state
            PutValue(out, std::string("zoom_PuzzleBox:DISK1"));
            for (const float v : {0.4f, 1.0f, 1.2f, 1.0f, 0.1f}) PutValue(out, v);
            PutValue(out, true);
            out.putU32(0);
            out.putU32(0);  // the fade: no item
            PutValue(out, true);
            out.putU32(0xFFFFFFFFu);
            out.putU32(0x00FFFFFFu);
            PutValue(out, 1.5f);
            PutValue(out, 0.75f);
            if (whole) PutValue(out, true);
        });
    };
    // Won false, then the selected figurine; without whole, the selection is missing.
    const auto figurines = [&](bool whole) {
        return room([&](SaveWriter& out) {
            PutValue(out, false);
            if (whole) PutValue(out, std::string("zoom_Figurines:FIGURINE3"));
        });
    };
    // The crab holds the hole state, the timer, three flags, the crab and twig items, five holes
    // of eight floats, the current hole, a one-knot path at 84,20 and a last flag.
    const auto crab = [&](uint32_t hole, uint32_t current, float timer) {
        return room([&](SaveWriter& out) {
            out.putU32(hole);
            PutValue(out, timer);
            for (const bool b : {false, true, false}) PutValue(out, b);
            PutValue(out, std::string("zoom_CrabPuzzle:CRAB"));
            PutValue(out, std::string("zoom_CrabPuzzle:PALKA"));
            // The holes' x values step by 10, so the printed hole target from 40,20 to 40,40 with
            // angle 0.5 is the fifth hole's.
            for (int i = 0; i < 5; ++i)
                for (const float v : {0.0f, 0.0f, 10.0f * float(i), 20.0f, 10.0f * float(i), 40.0f, 0.5f, 0.0f})
                    PutValue(out, v);
            out.putU32(current);
            out.putU32(1);
            PutValue(out, 84);
            PutValue(out, 20);
            PutValue(out, true);
        });
    };
    const std::string file = savesDir() + "/KBV_Anna.save";
    struct Printed {
        const char* name;
        std::string fields;
        std::vector<std::string> lines;
    };
    const std::vector<Printed> printed = {
        {"ChineseBoxPuzzleRoom : zoom_PuzzleBox", box(36, 1.25f, true),
         {"  disk rotator: steps 36 current \"zoom_PuzzleBox:DISK2\" last mouse 40,61 angle 1.25 enabled 1 items 2 "
          "\"zoom_PuzzleBox:DISK1\" \"zoom_PuzzleBox:DISK2\"",
          "  pulse: running 1 items 1 duration 0.4 zoom 1 to 1.2 to 1 elapsed 0.1 saved states 0",
          "  fade: running 1 items 0 colour FFFFFFFF to 00FFFFFF duration 1.5 elapsed 0.75", "  box: won 1"}},
        {"ChineseFigurinePuzzleRoom : zoom_Figurines", figurines(true),
         {"  figurines: won 0 selected \"zoom_Figurines:FIGURINE3\"",
          "  not judged here (the room as built): whether the selection is a figurine of the row"}},
        {"CrabPuzzleRoom : zoom_CrabPuzzle", crab(4, 5, 0.5f),
         {"  crab: won 0 hole 4 current hole 5 timer 0.5 crystal pending 1 crystal sound played 0 sound on 1",
          "  crab item \"zoom_CrabPuzzle:CRAB\" twig \"zoom_CrabPuzzle:PALKA\"",
          "  hole target: from 40,20 to 40,40 angle 0.5 base angle 0", "  path: knots 1 84,20",
          "  not judged here (the room as built): whether the crab and the twig are the room's own items, the current "
          "hole one that was built, and the holes and the path fit the room"}},
    };
    for (const Printed& p : printed) {
        SCOPED_TRACE(p.name);
        Raw record(p.name, p.fields);
        ASSERT_TRUE(writeSave(file, {&record}));
        const DumpRun run = savedump(file);
        EXPECT_EQ(run.status, 0) << run.out;
        for (const std::string& line : p.lines) EXPECT_TRUE(hasLine(run.out, line)) << line << "\n" << run.out;
        EXPECT_TRUE(hasLine(run.out, "result: loads")) << run.out;
    }

    struct Refused {
        const char* what;
        const char* name;
        std::string fields;
        const char* reason;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // A hole state of 5 is refused while a current hole of 5 loads and 6 is refused, so the two
    // fields are checked against different ranges.
    const std::vector<Refused> refused = {
        {"no step", "ChineseBoxPuzzleRoom : zoom_PuzzleBox", box(0, 0, true), "a rotator of 0 steps to a turn"},
        {"an angle that is no number", "ChineseBoxPuzzleRoom : zoom_PuzzleBox", box(36, nan, true),
         "a rotator's angle is not a finite number"},
        {"the box cut short", "ChineseBoxPuzzleRoom : zoom_PuzzleBox", box(36, 0, false), "the box's part: "},
        {"the figurines cut short", "ChineseFigurinePuzzleRoom : zoom_Figurines", figurines(false),
         "the figurines' part: "},
        {"a sixth hole state", "CrabPuzzleRoom : zoom_CrabPuzzle", crab(5, 0, 0), "the crab's hole 5 is none of its five"},
        {"a sixth current hole", "CrabPuzzleRoom : zoom_CrabPuzzle", crab(4, 6, 0),
         "the crab's current hole 6 is none of its five"},
        {"a timer that is no number", "CrabPuzzleRoom : zoom_CrabPuzzle", crab(4, 5, nan), "not a finite number"},
    };
    for (const Refused& r : refused) {
        SCOPED_TRACE(r.what);
        Raw bad(r.name, r.fields);
        ASSERT_TRUE(writeSave(file, {&bad}));
        const DumpRun run = savedump(file);
        EXPECT_EQ(run.status, 1) << run.out;
        EXPECT_NE(run.out.find("  refused: "), std::string::npos) << run.out;
        EXPECT_NE(run.out.find(r.reason), std::string::npos) << run.out;
    }

    const DumpRun help = savedump("--help");
    for (const char* kind : {"\"ChineseBoxPuzzleRoom : NAME\" record (the rotating-disk box)",
                             "\"ChineseFigurinePuzzleRoom : NAME\" record (the figurines)",
                             "\"CrabPuzzleRoom : NAME\" record (the crab)"})
        EXPECT_NE(help.out.find(kind), std::string::npos) << kind;
}

// The appointment book's record: won, then the page packed; printed
// unpacked with the packed and raw sizes, a block that would unpack past
// its runs refused.
TEST_F(Savedump, PrintsTheAppointmentBooksPageUnpackedAndRefusesABadBlock) {
    // A 4 x 3 page: pen up, the picture at (21, 20), brush 1, paper grey,
    // two pixels rubbed.
    const auto book = [](uint16_t firstRun) {
        SaveWriter out;
        // The book's part is won, then a packed block whose first 4-byte value, 53, is the packed
        // size printed; the dump unpacks it to a 49-byte canvas.
        putQuietRoom(out, false, 232, 164, 560, 440);
        PutValue(out, true);
        const std::string literal = std::string("\x15\0\x14\0\x01\0\x01\0\x14\0\x14\0\x04\0\x03\0", 16);
        SaveWriter block;
        // The length counts the bytes that follow it in the block: 4 + 4 + 2 + 1 + 4 + 2 + 1 + 16
        // + 4 + 4 + 4 + 3 = 53.
        block.putU32(8 + 14 + 16 + 4 + 4 + 4 + 1 + 2);
        block.putU32(2);
        block.putU32(0);
        // firstRun is the only value that differs between the two calls: 8 loads and 7 is refused
        // inside the appointment book's part.
        block.putU16(firstRun);
        block.putU8(0xFF);
        block.putU32(39);
        block.putU16(10);
        block.putU8(0);
        block.putBytes(literal.data(), literal.size());
        block.putU32(0xFF808080);
        PutValue(block, 6.0f);
        PutValue(block, 134.0f);
        block.putU8(220);
        block.putU8(220);
        block.putU8(153);
        out.putBytes(block.data(), block.size());
        return std::string(reinterpret_cast<const char*>(out.data()), out.size());
    };
    const std::string file = savesDir() + "/KBV_Anna.save";
    Raw printed("AppointmentBookRoom : zoom_AppointmentBook", book(8));
    ASSERT_TRUE(writeSave(file, {&printed}));
    const DumpRun run = savedump(file);
    EXPECT_EQ(run.status, 0) << run.out;
    for (const std::string line : {"  appointment book: won 1 packed page 53 bytes, canvas 49 bytes",
                                   "  page at 20,20 size 4x3 pen -1,-1 picture at 21,20 brush 1x1 colour 0xFF808080",
                                   "  strength 6 revealed 134 maximum alpha 220 rubbed pixels 2 highest alpha 220",
                                   "  not judged here (the room as built): whether the page, its picture and brush "
                                   "and the pen fit the page built",
                                   "result: loads"})
        EXPECT_TRUE(hasLine(run.out, line)) << line << "\n" << run.out;

    Raw bad("AppointmentBookRoom : zoom_AppointmentBook", book(7));
    ASSERT_TRUE(writeSave(file, {&bad}));
    const DumpRun refused = savedump(file);
    EXPECT_EQ(refused.status, 1) << refused.out;
    EXPECT_NE(refused.out.find("  refused: the appointment book's part: "), std::string::npos) << refused.out;

    const DumpRun help = savedump("--help");
    EXPECT_NE(help.out.find("\"AppointmentBookRoom : NAME\" record (the appointment book)"), std::string::npos);
    // The help names the invitation under the record kind as it is spelled, AssembleInviationRoom.
    EXPECT_NE(help.out.find("\"AssembleInviationRoom : NAME\" record (the invitation)"), std::string::npos);
}

// The zodiac book, the invitation and the light box (its set-up still to
// run) are taken by the game only once their items, pulses, pairs and
// pages have been checked against the room as built: a record that reads
// whole says what is left unjudged.
TEST_F(Savedump, SaysWhatItLeavesToTheRoomAsBuilt) {
    const auto room = [](const std::function<void(SaveWriter&)>& part) {
        SaveWriter out;
        putQuietRoom(out, true, 232, 164, 560, 440);
        part(out);
        return std::string(reinterpret_cast<const char*>(out.data()), out.size());
    };
    const auto noPairs = [](SaveWriter& out) {
        // Four empty maps, each only a 4-byte count of 0.
        for (int map = 0; map < 4; ++map) out.putU32(0);
    };
    const auto pulse = [](SaveWriter& out) {
        // A pulse with no item and its five times, not running and with no saved state.
        out.putU32(0);
        for (const float v : {0.4f, 1.0f, 1.2f, 1.0f, 0.1f}) PutValue(out, v);
        PutValue(out, false);
        out.putU32(0);
    };
    const auto fade = [](SaveWriter& out) {
        // A fade with no item, not running, from 0xFFFFFFFF to 0x00FFFFFF over 1.5 with nothing
        // elapsed.
        out.putU32(0);
        PutValue(out, false);
        out.putU32(0xFFFFFFFFu);
        out.putU32(0x00FFFFFFu);
        PutValue(out, 1.5f);
        PutValue(out, 0.0f);
    };
    const struct {
        const char* name;
        std::string fields;
        const char* line;
    } cases[] = {
        {"ZodiacBookPuzzleRoom : zoom_ZodiacBook", room([&](SaveWriter& out) {
             for (const bool b : {false, false, true}) PutValue(out, b);
             noPairs(out);
             PutValue(out, std::string());
             PutValue(out, std::string());
             out.putU32(0);
             out.putU32(0);
             pulse(out);
             fade(out);
         }),
         "  not judged here (the room as built): whether the places, figures and preview are the book's own with "
         "one centre and one win entry per place, and the pairs, the pulse and the fade fit those built (the pulse "
         "only places and figures, the fade only the clasp and the open page)"},
        {"AssembleInviationRoom : zoom_Invitation", room([&](SaveWriter& out) {
             PutValue(out, false);
             pulse(out);
             noPairs(out);
             PutValue(out, false);
         }),
         "  not judged here (the room as built): whether the pulse and the pairs are the letter's own and hold only "
         "its pieces"},
        {"DilaryLightsPuzzle : zoom_LightBox", room([&](SaveWriter& out) {
             // The register at its one page, no button; the set-up pending.
             PutValue(out, false);
             PutValue(out, std::string());
             PutValue(out, std::string());
             out.putU32(0);
             fade(out);
             fade(out);
             for (int i = 0; i < 3; ++i) PutValue(out, std::string());
             PutValue(out, static_cast<int16_t>(1));
             PutValue(out, static_cast<int16_t>(0));
             PutValue(out, false);
             PutValue(out, true);
         }),
         "  not judged here (the room as built): the register's pages, buttons, target and menu against the box's"},
    };
    const std::string file = savesDir() + "/KBV_Anna.save";
    // Each record reads whole and loads. The line checked names what only the built room could
    // settle.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Raw record(c.name, c.fields);
        ASSERT_TRUE(writeSave(file, {&record}));
        const DumpRun run = savedump(file);
        EXPECT_EQ(run.status, 0) << run.out;
        EXPECT_TRUE(hasLine(run.out, c.line)) << run.out;
        EXPECT_TRUE(hasLine(run.out, "result: loads")) << run.out;
    }
}

// The bottle row's record: the selection, the places' expected tags (no
// count: the order tells how many), the order, won and the reward; an
// order index beyond the places, or a cut record, refused; a selection
// beyond them shown as kept.
TEST_F(Savedump, PrintsTheBottleRowAndRefusesAnOrderBeyondItsPlaces) {
    const auto rowRecord = [](int32_t selected, uint16_t lastIndex, bool whole) {
        // The row's part: the selection as a signed 32-bit value, three wide-string tags, the
        // order as a 4-byte count and 2-byte indices, won, then the reward item unless cut.
        SaveWriter out;
        putQuietRoom(out, false, 192, 174, 640, 420);
        PutValue(out, selected);
        PutValue(out, std::wstring(L"acid"));
        PutValue(out, std::wstring(L"salt"));
        PutValue(out, std::wstring(L"lye"));
        out.putU32(3);
        out.putU16(2);
        out.putU16(0);
        out.putU16(lastIndex);
        PutValue(out, false);
        if (whole) PutValue(out, std::string("zoom_CrimeLabButtles:LAB_NOTE"));
        return std::string(reinterpret_cast<const char*>(out.data()), out.size());
    };
    const std::string file = savesDir() + "/KBV_Anna.save";
    // A selection of 0 prints as none, places are numbered from 1, and lastIndex is the third
    // order entry, giving order 2 0 1.
    Raw printed("CrimeLabButtles : zoom_CrimeLabButtles", rowRecord(0, 1, true));
    ASSERT_TRUE(writeSave(file, {&printed}));
    const DumpRun run = savedump(file);
    EXPECT_EQ(run.status, 0) << run.out;
    for (const std::string line :
         {"  bottle room: places 3 selected none won 0 reward \"zoom_CrimeLabButtles:LAB_NOTE\"",
          "  place 1 expects \"acid\"", "  place 3 expects \"lye\"", "  order: 2 0 1", "result: loads"})
        EXPECT_TRUE(hasLine(run.out, line)) << line << "\n" << run.out;

    // A selection beyond the places loads: the game keeps its own.
    Raw beyond("CrimeLabButtles : zoom_CrimeLabButtles", rowRecord(4, 1, true));
    ASSERT_TRUE(writeSave(file, {&beyond}));
    const DumpRun kept = savedump(file);
    EXPECT_EQ(kept.status, 0) << kept.out;
    EXPECT_TRUE(hasLine(kept.out, "  bottle room: places 3 selected 4 (no place: the game keeps its selection) won 0 "
                                  "reward \"zoom_CrimeLabButtles:LAB_NOTE\""))
        << kept.out;

    // An order index of 3 is past the three places and refused, unlike the selection of 4 above. A
    // record without the reward is refused as cut.
    for (const auto& [what, fields] : {std::pair{"an index beyond", rowRecord(0, 3, true)},
                                       std::pair{"cut short", rowRecord(0, 1, false)}}) {
        SCOPED_TRACE(what);
        Raw bad("CrimeLabButtles : zoom_CrimeLabButtles", fields);
        ASSERT_TRUE(writeSave(file, {&bad}));
        const DumpRun refused = savedump(file);
        EXPECT_EQ(refused.status, 1) << refused.out;
        EXPECT_NE(refused.out.find("  refused: the bottle room's part: "), std::string::npos) << refused.out;
    }

    const DumpRun help = savedump("--help");
    EXPECT_NE(help.out.find("\"CrimeLabButtles : NAME\" record (the bottle sorting)"), std::string::npos);
}

// The crime lab's record: the bench mid-test (B2 tested, a tick in its
// row) and the lab on its second sample; printed. A bottle order with a
// repeated bottle, a tick past its row, a current sample above the
// samples, a sample's effect above smoke, a text list short of a bottle,
// or a cut record, refused.
TEST_F(Savedump, PrintsTheCrimeLabAndRefusesWhatItCannotHold) {
    // Each field is one value a bad case spoils; the defaults give a record that loads.
    struct Spoil {
        std::vector<uint16_t> order{1, 2, 0};
        int32_t column = 2;
        uint32_t current = 1;
        uint32_t effect = 3;
        size_t titles = 3;
        bool whole = true;
    };
    const auto labRecord = [](const Spoil& spoil) {
        using Reaction = std::pair<std::string, uint32_t>;
        // The bench is written with cItemsSaver's PutValue, which here also takes vectors, pairs
        // and maps.
        const cItemsSaver saver(nullptr);
        SaveWriter out;
        putQuietRoom(out, true, 90, 84, 845, 600);
        const auto item = [](const std::string& name) { return "zoom_CrimeLabMain:" + name; };
        const std::vector<std::string> names = {"B1", "B2", "B3"};
        saver.PutValue(out, item("DISH1"));
        saver.PutValue(out, std::vector<std::string>{item("B2")});
        for (const char* pipette : {"", "PIPETKA_FULL", "PIPETKA", "TABLE_PIPETKA", ""}) saver.PutValue(out, pipette == std::string() ? std::string() : item(pipette));
        saver.PutValue(out, D3DXVECTOR2(0, 0));
        saver.PutValue(out, false);
        std::vector<std::pair<std::string, std::string>> identities;
        std::vector<std::string> required;
        for (size_t i = 0; i < names.size(); ++i) {
            // Bottle i's identity is bottle order[i] % 3. With the default order 1 2 0, B1 is B2
            // and the required names are B2 B3 B1. The % 3 keeps the index inside names whatever a
            // spoil sets.
            identities.emplace_back(item(names[i]), item(names[spoil.order[i] % 3]));
            required.push_back(names[spoil.order[i] % 3]);
        }
        saver.PutValue(out, identities);
        saver.PutValue(out, required);
        saver.PutValue(out, spoil.order);
        saver.PutValue(out, item("DISH_EMPTY"));
        saver.PutValue(out, std::string());
        saver.PutValue(out, std::string());
        saver.PutValue(out, Reaction("AMBER", 1));
        saver.PutValue(out, 2.5f);
        for (const char* name : {"MONITOR", "ECELL", "BIG_FS"}) saver.PutValue(out, item(name));
        saver.PutValue(out, std::vector<std::string>{"CCELL0", "CCELL1", "CCELL2"});
        saver.PutValue(out, std::vector<std::string>{"ECELL0", "ECELL1", "ECELL2"});
        saver.PutValue(out, std::vector<std::string>{"B3", "B1", "B2"});
        saver.PutValue(out, names);
        saver.PutValue(out, std::vector<std::wstring>{L"about one", L"about two", L"about three"});
        saver.PutValue(out, std::vector<std::wstring>{L"Ether", L"Iodine", L"Lye"});
        saver.PutValue(out, std::vector<std::string>{"RED", "GREEN", "AMBER"});
        saver.PutValue(out, std::vector<std::string>{"FIZZ", "BOIL"});
        const auto cells = [](int cols) {
            return std::vector<std::vector<D3DXVECTOR2>>(3, std::vector<D3DXVECTOR2>(cols, D3DXVECTOR2(1, 2)));
        };
        saver.PutValue(out, cells(3));
        saver.PutValue(out, cells(2));
        // Six ticks. The first three print as colour ticks and the last three as effect ticks, so
        // spoil.column is the third colour tick, and 3 lies past a row of three colour cells.
        for (int32_t column : {-1, -1, spoil.column, -1, -1, 1}) {
            saver.PutValue(out, std::string("tick"));
            saver.PutValue(out, column);
        }
        for (bool flag : {false, false, true}) saver.PutValue(out, flag);
        saver.PutValue(out, item("SELECTION"));
        saver.PutValue(out, 3.0f);
        saver.PutValue(out, std::wstring(L"AMBER"));
        saver.PutValue(out, item("FIZZ"));
        for (float value : {1.3f, 9.0f, 6.0f, 2.5f}) saver.PutValue(out, value);
        for (bool flag : {false, false, false}) saver.PutValue(out, flag);
        saver.PutValue(out, std::string("BLACK"));
        saver.PutValue(out, std::string("SMOKE"));
        saver.PutValue(out, std::vector<std::wstring>{L"about three"});
        saver.PutValue(out, item("SUBMIT_ON"));
        saver.PutValue(out, false);
        saver.PutValue(out, std::map<std::string, Reaction>{
                                {"B1", {"RED", 2}}, {"B2", {"AMBER", 1}}, {"B3", {"GREEN", 0}}});
        saver.PutValue(out, std::string("lab_reaction_fizz"));
        // The lab's part.
        saver.PutValue(out, spoil.current);
        saver.PutValue(out, false);
        saver.PutValue(out, std::vector<std::string>{"SAMPLE_GRIT", "SAMPLE_INK"});
        for (const char* name : {"LAB_REPORT", "FIRST_SLIP", "MONITOR", "ANALYSIS_DONE"}) saver.PutValue(out, item(name));
        saver.PutValue(out, std::string("Test the samples"));
        saver.PutValue(out, item("DISH1"));
        saver.PutValue(out, Reaction("AMBER", 1));
        saver.PutValue(out, item("DISH2"));
        saver.PutValue(out, Reaction("GREEN", spoil.effect));
        const std::vector<std::wstring> three = {L"a", L"b", L"c"};
        // Descriptions and titles, one list per sample. Cutting the second titles list to two
        // entries leaves it short of a bottle.
        saver.PutValue(out, std::vector<std::vector<std::wstring>>{three, three});
        saver.PutValue(out, std::vector<std::vector<std::wstring>>{
                                three, std::vector<std::wstring>(three.begin(), three.begin() + spoil.titles)});
        std::string bytes(reinterpret_cast<const char*>(out.data()), out.size());
        // Dropping two bytes cuts into the last list.
        if (!spoil.whole) bytes.resize(bytes.size() - 2);
        return bytes;
    };
    const std::string file = savesDir() + "/KBV_Anna.save";
    Raw printed("CrimeLabMain : zoom_CrimeLabMain", labRecord({}));
    ASSERT_TRUE(writeSave(file, {&printed}));
    const DumpRun run = savedump(file);
    EXPECT_EQ(run.status, 0) << run.out;
    for (const std::string line : {
             "  test bench: won 0 finished 0 answer pending 0 incomplete 1 unprepared 0 reshuffle 0",
             "  not judged without the data: the items named, the bottles, rows, colours, effects and tables against "
             "the room's",
             "  order: 1 2 0",
             "  required order: \"B2\" \"B3\" \"B1\"",
             "  identity \"zoom_CrimeLabMain:B1\" is \"zoom_CrimeLabMain:B2\"",
             "  screen order: \"B3\" \"B1\" \"B2\"",
             "  expects \"B1\": \"RED\" boil",
             "  expects \"B3\": \"GREEN\" none",
             "  dish \"zoom_CrimeLabMain:DISH1\" tested: \"zoom_CrimeLabMain:B2\"",
             "  colour ticks: -1 -1 2",
             "  effect ticks: -1 -1 1",
             "  reaction on show \"AMBER\" fizz timer 2.5 caption \"AMBER\" loop \"lab_reaction_fizz\"",
             "  bottle \"B2\" title \"Iodine\" description \"about two\"",
             "  crime lab: current sample 1 solved 0 samples 2 room task \"Test the samples\"",
             "  items taken out: \"SAMPLE_GRIT\" \"SAMPLE_INK\"",
             "  sample 2 dish \"zoom_CrimeLabMain:DISH2\" reaction \"GREEN\" smoke",
             "result: loads",
         })
        EXPECT_TRUE(hasLine(run.out, line)) << line << "\n" << run.out;

    struct Bad {
        const char* what;
        Spoil spoil;
        const char* reason;
    };
    // Six default entries, each then given one spoiled field and the text its refusal must
    // contain.
    std::vector<Bad> bad(6);
    bad[0] = {"a repeated bottle", {}, "  refused: the test bench's part: its bottle order is not an order"};
    bad[0].spoil.order = {1, 1, 0};
    bad[1] = {"a tick past its row", {}, "  refused: the test bench's part: a chosen column lies outside"};
    bad[1].spoil.column = 3;
    bad[2] = {"a sample too many", {}, "  refused: the crime lab's part: its current sample 3 is above 2"};
    bad[2].spoil.current = 3;
    bad[3] = {"an effect of no kind", {}, "  refused: the crime lab's part: a sample's effect is none of 0 to 3"};
    bad[3].spoil.effect = 4;
    bad[4] = {"a title short", {}, "  refused: the crime lab's part: its descriptions or titles are not one per"};
    bad[4].spoil.titles = 2;
    bad[5] = {"cut short", {}, "  refused: the crime lab's part: "};
    bad[5].spoil.whole = false;
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.what);
        Raw spoiled("CrimeLabMain : zoom_CrimeLabMain", labRecord(b.spoil));
        ASSERT_TRUE(writeSave(file, {&spoiled}));
        const DumpRun refused = savedump(file);
        EXPECT_EQ(refused.status, 1) << refused.out;
        EXPECT_NE(refused.out.find(b.reason), std::string::npos) << refused.out;
    }

    const DumpRun help = savedump("--help");
    EXPECT_NE(help.out.find("\"CrimeLabMain : NAME\" record (the crime lab's test bench)"), std::string::npos);
}

// The garden maze's record mid-chase: gate 45 shut, Tovah resting on the
// cells she keeps, Oro with one leg queued to the gate, a 2 x 3 grid;
// printed. A room not yet entered holds one byte after the room's fields;
// a leg count the bytes cannot hold, a work state none of the three, a
// path cell beyond the grid, or a cut record, refused.
TEST_F(Savedump, PrintsTheGardenMazeMidChaseAndRefusesWhatDoesNotFit) {
    // Fourteen pose names per figure, each written after a count of 14 with the room and figure
    // number as prefix.
    const char* const poses[] = {"U",  "RU", "R",     "RD",    "D",     "LD",    "L",
                                 "LU", "OD", "CD",    "IDLEL", "IDLER", "IDLEU", "IDLED"};
    // The queued leg's path, within the grid's 2 x 3 cells.
    std::vector<int32_t> legCells = {1, 2, 0, 2};
    // A figure's fields: knots (two, as four ints, while walking), the poses and the active one,
    // and the path cells and a position of 1 while walking. Then come the kept cells (two columns
    // of three bytes) while resting, and last the work state, cell, gate, gate timer (0.25
    // walking) and speed.
    const auto figure = [&poses, &legCells](SaveWriter& out, const std::string& who, const char* active, uint32_t work,
                                 uint32_t cell, uint32_t gate, bool walking, float speed) {
        out.putU32(walking ? 2 : 0);
        if (walking)
            for (int32_t v : {400, 500, 410, 506}) PutValue(out, v);
        out.putU32(14);
        for (const char* pose : poses) PutValue(out, "zoom_GardenMaze:ANIMATION" + who + pose);
        PutValue(out, "zoom_GardenMaze:ANIMATION" + who + active);
        out.putU32(walking ? 2 : 0);
        if (walking)
            for (int32_t v : legCells) PutValue(out, v);
        out.putU32(walking ? 1 : 0);
        // The cells kept under a resting figure: two columns of three.
        out.putU32(walking ? 0 : 2);
        if (!walking)
            for (const std::vector<uint8_t>& column : {std::vector<uint8_t>{0, 255, 0}, {255, 255, 0}}) {
                out.putU32(3);
                for (const uint8_t c : column) PutValue(out, c);
            }
        out.putU32(work);
        out.putU32(cell);
        out.putU32(gate);
        PutValue(out, walking ? 0.25f : 0.0f);
        PutValue(out, speed);
    };
    // The maze's order: flags and a timer, cell width, height and unit, the start cell as a
    // string, and three gates with offsets and open flags. Then the selected gate and waits,
    // Tovah, Oro, the leg count and one leg, three flags, the folder, the grid and its two counts,
    // and a last flag unless cut.
    const auto maze = [&figure](uint32_t legs, uint32_t tovahWork, bool whole) {
        SaveWriter out;
        putQuietRoom(out, true, 179, 0, 845, 768);
        PutValue(out, false);
        PutValue(out, false);
        PutValue(out, 0.0f);
        for (const int32_t v : {8, 8, 3}) PutValue(out, v);
        PutValue(out, std::string("8"));
        for (const auto& [x, y, open] : {std::tuple{3.0f, 4.0f, true}, std::tuple{-2.0f, -2.0f, false},
                                         std::tuple{-1.0f, 2.0f, true}}) {
            PutValue(out, x);
            PutValue(out, y);
            PutValue(out, open);
        }
        PutValue(out, 0u);
        PutValue(out, 0.5f);
        PutValue(out, 0.75f);
        figure(out, "1", "IDLER", tovahWork, 7, 0, false, 8);
        figure(out, "2", "IDLED", 2, 8, 0, false, 7);
        // legs is the count before the leg records, yet only one leg follows. A count of 1000000
        // cannot fit in the bytes left and is refused.
        out.putU32(legs);
        figure(out, "2", "IDLED", 1, 5, 2, true, 7);
        PutValue(out, false);
        PutValue(out, false);
        PutValue(out, false);
        PutValue(out, std::string("investigations:zoom_GardenMaze/"));
        out.putU32(2);
        for (const std::vector<uint8_t>& column : {std::vector<uint8_t>{0, 255, 0}, {255, 255, 0}}) {
            out.putU32(3);
            out.putBytes(column.data(), column.size());
        }
        out.putU32(2);
        out.putU32(3);
        if (whole) PutValue(out, true);
        return std::string(reinterpret_cast<const char*>(out.data()), out.size());
    };
    const std::string file = savesDir() + "/KBV_Anna.save";
    Raw printed("GardenMazeRoom : zoom_GardenMaze", maze(1, 2, true));
    ASSERT_TRUE(writeSave(file, {&printed}));
    const DumpRun run = savedump(file);
    EXPECT_EQ(run.status, 0) << run.out;
    for (const std::string line :
         {"  garden maze: not entered 0",
          "  won 0 busy 0 suspect card shown 0 steps playing 1 editor mode 0 folder "
          "\"investigations:zoom_GardenMaze/\"",
          "  map: cell width 8 cell height 8 unit size 3 start cell \"8\"",
          "  gates: 3 selected 0 open wait 0.5 shut wait 0.75", "  gate 1 open offset 3,4", "  gate 2 shut offset -2,-2",
          "  gate 3 open offset -1,2",
          "  Tovah: work state 2 cell 7 gate 0 gate timer 0 speed 8 active \"zoom_GardenMaze:ANIMATION1IDLER\" knots 0 "
          "kept cells 2 path: cells 0 position 0",
          "  Oro: work state 2 cell 8 gate 0 gate timer 0 speed 7 active \"zoom_GardenMaze:ANIMATION2IDLED\" knots 0 "
          "kept cells 2 path: cells 0 position 0",
          "  queue: 1",
          "  leg 1: work state 1 cell 5 gate 2 gate timer 0.25 speed 7 active \"zoom_GardenMaze:ANIMATION2IDLED\" "
          "knots 2 kept cells 0 path: cells 2 position 1 1,2 0,2",
          "  grid: 2x3 closed 3", "result: loads"})
        EXPECT_TRUE(hasLine(run.out, line)) << line << "\n" << run.out;

    // A maze never entered stores only the not-entered flag after the room's fields, 49 bytes in
    // all.
    SaveWriter fresh;
    putQuietRoom(fresh, true, 179, 0, 845, 768);
    PutValue(fresh, true);
    Raw unentered("GardenMazeRoom : zoom_GardenMaze",
                  std::string(reinterpret_cast<const char*>(fresh.data()), fresh.size()));
    ASSERT_TRUE(writeSave(file, {&unentered}));
    const DumpRun first = savedump(file);
    EXPECT_EQ(first.status, 0) << first.out;
    EXPECT_TRUE(hasLine(first.out, "  garden maze: not entered 1")) << first.out;

    // Changing the leg's first x from 1 to 2 moves a path cell past the grid's two columns.
    // legCells is restored before the other bad records are built, because figure reads it by
    // reference.
    legCells = {2, 2, 0, 2};
    const std::string offGrid = maze(1, 2, true);
    legCells = {1, 2, 0, 2};
    for (const auto& [what, fields] : {std::pair{"more legs than bytes", maze(1000000, 2, true)},
                                       std::pair{"a work state of 3", maze(1, 3, true)},
                                       std::pair{"cut short", maze(1, 2, false)},
                                       std::pair{"a leg's path cell beyond the grid", offGrid}}) {
        SCOPED_TRACE(what);
        Raw bad("GardenMazeRoom : zoom_GardenMaze", fields);
        ASSERT_TRUE(writeSave(file, {&bad}));
        const DumpRun refused = savedump(file);
        EXPECT_EQ(refused.status, 1) << refused.out;
        EXPECT_NE(refused.out.find("  refused: the garden maze's part: "), std::string::npos) << refused.out;
    }

    const DumpRun help = savedump("--help");
    EXPECT_NE(help.out.find("\"GardenMazeRoom : NAME\" record (the garden maze)"), std::string::npos);
}

// The word machine's record as the machine itself saves it mid-game: won,
// the current test, the coins in the machine in list order; a cut record
// refused.
class SavedumpMachine : public machine_test::MachineTest {};

TEST_F(SavedumpMachine, PrintsTheWordMachineWithItsCoinsInListOrder) {
    // The fixture's steps bring a machine to mid-game, and SolvePuzzle wins it. The record is the
    // one the machine saves itself.
    play();
    ready();
    machine().SolvePuzzle();
    const std::string file = dir / "machine.save";
    ASSERT_TRUE(writeSave(file, {&machine()}));
    const DumpRun run = savedump(file);
    EXPECT_EQ(run.status, 0) << run.out;
    for (const std::string line :
         {"  word machine: won 1 current test 0 target test 0 theme row \"THEME\" alphabet \"ABCDEFGHIJKLMNOPQRSTUVWXYZ\"",
          "  letter row \"THEME\" at 2,34 slots \"CLOCK\" mask \"#####\" alphabet 0", "  coins in the machine: 28",
          "  coin in the machine \"Hall:MONEY2\"", "  coins: 28",
          "  test 0: \"SPRING PENDULUM GEAR DIAL HANDS CHIME CLOCK\"", "result: loads"})
        EXPECT_TRUE(hasLine(run.out, line)) << line << "\n" << run.out;
    // The quoted MONEY2 must appear before MONEY29, the coins being printed in list order.
    EXPECT_LT(run.out.find("\"Hall:MONEY2\""), run.out.find("\"Hall:MONEY29\""));

    SaveWriter out;
    machine().SaveSelf(nullptr, out);
    // The machine's bytes minus the last one, written under the word machine's kind name, are
    // refused inside its part.
    Raw cut("CapOJoePuzzleRoom : Hall", std::string(reinterpret_cast<const char*>(out.data()), out.size() - 1));
    ASSERT_TRUE(writeSave(file, {&cut}));
    const DumpRun refused = savedump(file);
    EXPECT_EQ(refused.status, 1) << refused.out;
    EXPECT_NE(refused.out.find("  refused: the word machine's part: "), std::string::npos) << refused.out;

    const DumpRun help = savedump("--help");
    EXPECT_NE(help.out.find("\"CapOJoePuzzleRoom : NAME\" record (the word machine)"), std::string::npos);
}

// A machine whose data it could not run is an ordinary room: its record
// holds no letter rows and no entry buttons, and loads as such.
TEST_F(SavedumpMachine, ReadsAMachineRefusedAtBuildingAsNotBuilt) {
    std::string slow = machine_test::kOptions;
    // The search text is 25 characters (19 for the key, 3 for " = ", 3 for 100), so replace swaps
    // exactly that assignment for a speed of 0.
    slow.replace(slow.find("MoneyHole.moveSpeed = 100"), 25, "MoneyHole.moveSpeed = 0");
    // Each set of sections leaves the machine unusable, one with no tests and one with the slowed
    // coin. Its record then holds no letter rows or entry buttons and still loads.
    for (const auto& [what, sections] :
         {std::pair{"no test", machine_test::kGroupNames + machine_test::kOptions},
          std::pair{"a coin speed of 0", machine_test::kGroupNames + machine_test::kTests + slow}}) {
        SCOPED_TRACE(what);
        play(sections);
        ASSERT_FALSE(machine().IsUsable());
        const std::string file = dir / "machine.save";
        ASSERT_TRUE(writeSave(file, {&machine()}));
        const DumpRun run = savedump(file);
        EXPECT_EQ(run.status, 0) << run.out;
        for (const std::string line : {"  word machine: not built (no letter rows, no entry buttons)", "result: loads"})
            EXPECT_TRUE(hasLine(run.out, line)) << line << "\n" << run.out;
        EXPECT_EQ(run.out.find("  letter row "), std::string::npos) << run.out;
    }
    const DumpRun help = savedump("--help");
    EXPECT_NE(help.out.find("is printed as \"not built\""), std::string::npos) << help.out;
}

TEST(SavedumpHelp, ExplainsTheFormatChoices) {
    const DumpRun run = savedump("--help");
    EXPECT_EQ(run.status, 0);
    // Several fragments span a line break, so the help text's wrapping is part of what is checked.
    for (const char* text : {"little-endian",
                             "(i mod 251) XOR 0xA5",
                             "unsigned (0 to 255, never sign-extended)",
                             "0x80 it is 128",
                             "Nothing may lie between the last record",
                             "no\nlink from a record",
                             "code page\n1251",
                             "a leading \".\"",
                             "\"_profiles.dat\" is the profiles file",
                             "Inventory : NAME",
                             "1 pick, 2 click, 4 use",
                             "<Personage:NAME",
                             "<PersonagesManager>",
                             "RoomBase : NAME",
                             "BackMooverPuzzle : NAME",
                             "GettingBloodSample : NAME",
                             "48 bytes when nothing is under way",
                             "SpyEventsManager : NAME",
                             "32-bit, signed; -1 for none",
                             "<SpyMain>",
                             "Investigation : NAME",
                             "the close-up stack",
                             "<TipEvents>",
                             "\"KIND : NAME\" record, KIND a kind of room",
                             "(\"EvidenceBox\") one byte, new evidence",
                             "three bytes, new card, reset flag, cards present",
                             "(\"RoomCleaning\") its dirt map",
                             "that appends none, are shown in hex and refused",
                             "SpyObjManager : NAME",
                             "result: loads, record N (NAME)\nrefused: WHY",
                             "What needs the game's data tree is not judged"})
        EXPECT_NE(run.out.find(text), std::string::npos) << text;
}

// The side panel's and the message box's records are shown field by field;
// a panel record one byte short is refused.
TEST_F(Savedump, ShowsThePlayScreensRecords) {
    SaveWriter panel;
    // The panel's record is the flash phase (4 bytes), the hint count (4) and thirteen flag bytes,
    // 21 in all. It starts at 8 + 19 + 4 = 31, after the name <RorAzirInterface> with its
    // terminator and the length.
    PutValue(panel, 0.5f);
    PutValue(panel, 5u);
    for (bool flag : {true, false, false, true, true, true, false, false, true, false, false, true, false})
        PutValue(panel, flag);
    SaveWriter message;
    // The message box's values print in the two message lines: state 2 (shown), 12.5 left, timed,
    // progress 1, slide 0, then the wide text, key, icon and text position 120,16.
    PutValue(message, 2);
    PutValue(message, 12.5f);
    PutValue(message, true);
    PutValue(message, 1.0f);
    PutValue(message, 0);
    PutValue(message, std::wstring(L"Look \u00e9"));
    PutValue(message, std::string("MSG_1"));
    PutValue(message, std::string("Alice"));
    PutValue(message, 120);
    PutValue(message, 16);
    Raw panelRecord("<RorAzirInterface>", std::string(reinterpret_cast<const char*>(panel.data()), panel.size()));
    Raw messageRecord("<DialogMessage>", std::string(reinterpret_cast<const char*>(message.data()), message.size()));

    const std::string file = savesDir() + "/KBV_Anna.save";
    ASSERT_TRUE(writeSave(file, {&panelRecord, &messageRecord}));
    const DumpRun run = savedump(file);
    EXPECT_EQ(run.status, 0) << run.out;
    for (const std::string line : {
             "record 0: \"<RorAzirInterface>\" at 8, 21 bytes of data at 31",
             "  hints 5 hints-allowed 1 inventory-enabled 0 flash-evidences 0 flash-clues 1 flash-phase 0.5",
             "  window-shown 1 panel-enabled 1 back 0 solve 0 map 1 clues 0 evidences 0 left-arrow 1 right-arrow 0",
             "  state 2 (shown) timed 1 time-left 12.5 slide 0 (still) progress 1",
             "  text \"Look \u00e9\" key \"MSG_1\" icon \"Alice\" text-at 120,16",
         })
        EXPECT_TRUE(hasLine(run.out, line)) << line << "\n" << run.out;

    // One byte less is refused inside the record while the result line still says loads.
    Raw shortRecord("<RorAzirInterface>", panelRecord.bytes.substr(0, panelRecord.bytes.size() - 1));
    ASSERT_TRUE(writeSave(file, {&shortRecord}));
    const DumpRun refused = savedump(file);
    EXPECT_EQ(refused.status, 1) << refused.out;
    EXPECT_NE(refused.out.find("result: loads, record 0 (\"<RorAzirInterface>\") refused: "), std::string::npos)
        << refused.out;
}

// A plain room's record: one written by a room itself (after its item
// manager's, unnamed outside a room), one in the middle of play with a
// flight whose time the game would mend, one whose state no room has and
// one of a room never built.
TEST_F(Savedump, PrintsRoomsAndRefusesAStateNoRoomHas) {
    // A room built and named but never played saves state 0. Its record is record 2 at offset 26,
    // so it writes two records before its own.
    CRoomBase bare;
    bare.SetEntityName("RoomBase : Attic");
    // A room in play written by hand: flags, state, position, zoom and rect, the two cursor flags,
    // the cursor, entry and hint items, the hint time, and the shown hints as a list. Then come
    // the flight count and each flight's time before its name.
    const auto office = [](uint32_t state) {
        SaveWriter out;
        for (bool flag : {true, true, false}) PutValue(out, flag);
        PutValue(out, state);
        PutValue(out, D3DXVECTOR2(179, 0));
        PutValue(out, D3DXVECTOR2(1, 1));
        PutValue(out, aRect(179, 0, 845, 768));
        PutValue(out, true);
        PutValue(out, false);
        PutValue(out, std::string("Office:Key"));
        PutValue(out, std::string());
        PutValue(out, std::string("Lamp"));
        PutValue(out, 1.5f);
        PutListValues(out, std::vector<std::string>{"Cup", "Lamp"});
        PutValue(out, 2u);
        PutValue(out, 1.75f);
        PutValue(out, std::string("Pen"));
        // A flight time of -1 is printed as read as 1.
        PutValue(out, -1.0f);
        PutValue(out, std::string("Hat"));
        return Raw("RoomBase : Office", std::string(reinterpret_cast<const char*>(out.data()), out.size()));
    };
    Raw playing = office(9);

    const std::string file = savesDir() + "/KBV_Anna.save";
    // Status 1 comes from the Attic record; the Office record is printed in full beside it.
    ASSERT_TRUE(writeSave(file, {&bare, &playing}));
    const DumpRun run = savedump(file);
    // A room that was never built is refused, as the game refuses it.
    EXPECT_EQ(run.status, 1) << run.out;
    for (const std::string line : {
             "record 2: \"RoomBase : Attic\" at 26, 48 bytes of data at 47",
             "  refused: room 'Attic': state 0 is that of a room not yet built (a saved room is 4 to 9)",
             "  state 9 (playing) first-flag 1 inventory-enabled 1 solve-enabled 0",
             "  position 179,0 zoom 1,1 rect 179,0 845x768 cursor-inside 1 cursor-outside 0",
             "  cursor item \"Office:Key\" entry item \"\" hint item \"Lamp\" hint time 1.5",
             "  shown hints: 2",
             "  shown hint \"Cup\"",
             "  shown hint \"Lamp\"",
             "  flights: 2",
             "  flight \"Pen\" time 1.75",
             "  flight \"Hat\" time -1 (read as 1)",
         })
        EXPECT_TRUE(hasLine(run.out, line)) << line << "\n" << run.out;

    // State 12 is outside 0 to 9 and is refused with a different reason from the Attic's 0.
    Raw strange = office(12);
    ASSERT_TRUE(writeSave(file, {&strange}));
    const DumpRun refused = savedump(file);
    EXPECT_EQ(refused.status, 1) << refused.out;
    EXPECT_TRUE(hasLine(refused.out, "  refused: room 'Office': state 12 is not a room state (0 to 9)")) << refused.out;
}

TEST_F(Savedump, PrintsARoomsItemsAndRefusesACountThatCannotFit) {
    // Three items saved by their own SaveSelf, each after its name: one visible, one in the
    // inventory, one visible and sparkling. The printed lines show each one locked as made.
    CSpyItem shown, gone, sparkling;
    shown.SetVisible(true);
    gone.SetPlaceInInventory(true);
    sparkling.SetVisible(true);
    sparkling.SetMagicStars(true);
    SaveWriter out;
    PutValue(out, 3u);
    PutValue(out, std::string("Letter"));
    shown.SaveSelf(nullptr, out);
    PutValue(out, std::string("Key"));
    gone.SaveSelf(nullptr, out);
    PutValue(out, std::string("Drawer"));
    sparkling.SaveSelf(nullptr, out);
    const std::string bytes(reinterpret_cast<const char*>(out.data()), out.size());
    Raw items("SpyItemManager : Office", bytes);

    const std::string file = savesDir() + "/KBV_Anna.save";
    ASSERT_TRUE(writeSave(file, {&items}));
    const DumpRun run = savedump(file);
    EXPECT_EQ(run.status, 0) << run.out;
    for (const std::string line : {
             "  items: 3",
             "  item \"Letter\" in-inventory 0 visible 1 used 0 locked 1 hard-locked 0 win 0",
             "  item \"Key\" in-inventory 1 visible 0 used 0 locked 1 hard-locked 0 win 0",
             "  item \"Drawer\" in-inventory 0 visible 1 used 0 locked 1 hard-locked 0 win 0 sparkles",
         })
        EXPECT_TRUE(hasLine(run.out, line)) << line << "\n" << run.out;

    // A fourth item announced but not stored.
    std::string cut = bytes;
    // The count is a little-endian 4-byte value, so setting its first byte to 4 announces a fourth
    // item that no bytes follow.
    cut[0] = 4;
    Raw short_("SpyItemManager : Office", cut);
    ASSERT_TRUE(writeSave(file, {&short_}));
    const DumpRun refused = savedump(file);
    EXPECT_EQ(refused.status, 1) << refused.out;
    EXPECT_TRUE(hasLine(refused.out, "  refused: the number of saved items does not fit")) << refused.out;
}

// A room's scene objects carry no kinds and no lengths: the records are
// read with every choice of the kinds' shapes and shown as the first that
// reads the record whole through names that can be names; a record that no
// choice reads (or whose values no object can have) is refused, as the game
// refuses it whatever its kinds.
TEST_F(Savedump, ReadsSceneObjectsAsTheirKindsReadThemAndRefusesWhatNoneReads) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        const char* what;
        std::string bytes;
        int status;
        std::vector<std::string> lines;
        std::vector<std::string> absent;
    } cases[] = {
        {"an image, a text and an animation",
         recordBytes([&](SaveWriter& out) {
             // Three objects with no kinds stored. cup has only the base, note adds a wide text,
             // two floats and a colour, and clock adds a 2-byte and a 4-byte value. The dump must
             // find object, text and animation for them.
             PutValue(out, 3u);
             PutValue(out, std::string("cup"));
             putObjectBase(out, 10, 20, 1);
             PutValue(out, std::string("note"));
             putObjectBase(out, -5, 0.5f, 2);
             PutValue(out, std::wstring(L"Hi"));
             PutValue(out, 50.0f);
             PutValue(out, 10.0f);
             PutValue(out, 0xFF000000u);
             PutValue(out, std::string("clock"));
             putObjectBase(out, 0, 0, 1);
             PutValue(out, static_cast<unsigned short>(3));
             PutValue(out, 1);
         }),
         0,
         {"  objects: 3 (each read as the first kind that reads the record whole)",
          "  object \"cup\" as object: at 10,20 zoom 1,1 colour 0xFF112233 rotation 0 in-inventory 1",
          "  object \"note\" as text: at -5,0.5 zoom 1,2 colour 0xFF112233 rotation 0 in-inventory 1 text \"Hi\"",
          "  object \"clock\" as animation: at 0,0 zoom 1,1 colour 0xFF112233 rotation 0 in-inventory 1",
          "  not judged without the data tree: whether these are the objects' kinds (the room's objects.ini)",
          "result: loads"},
         {}},
        // A picture, then a bottle and its tag: read as a text, the picture
        // takes the bottle's name and base record for its wide text, and
        // that reading comes back into step at the record's end, through
        // names that are no names.
        {"an image before two texts",
         recordBytes([&](SaveWriter& out) {
             const auto text = [&](const wchar_t* words) {
                 PutValue(out, std::wstring(words));
                 PutValue(out, 88.0f);
                 PutValue(out, 200.0f);
                 PutValue(out, 0xFF3A1A0Eu);
             };
             PutValue(out, 3u);
             PutValue(out, std::string("lab_note"));
             putObjectBase(out, 420, 262, 1);
             PutValue(out, std::string("b1"));
             putObjectBase(out, 48, 130, 1);
             text(L"Luminol");
             PutValue(out, std::string("tb1"));
             putObjectBase(out, 48, 130, 1);
             text(L"blood");
         }),
         0,
         {"  object \"lab_note\" as object: at 420,262 zoom 1,1 colour 0xFF112233 rotation 0 in-inventory 1",
          "  object \"b1\" as text: at 48,130 zoom 1,1 colour 0xFF112233 rotation 0 in-inventory 1 text \"Luminol\"",
          "  object \"tb1\" as text: at 48,130 zoom 1,1 colour 0xFF112233 rotation 0 in-inventory 1 text \"blood\"",
          "result: loads"},
         {}},
        {"x not a number",
         recordBytes([&](SaveWriter& out) {
             PutValue(out, 1u);
             PutValue(out, std::string("cup"));
             // A NaN x is no scene position, so no choice of kinds reads the record.
             putObjectBase(out, nan, 20, 1);
         }),
         1,
         {"result: loads, record 0 (\"SpyObjManager : Hall\") refused: no choice of the objects' kinds (object, "
          "animation, text) reads the record whole; the farthest reading stops at object 0 \"cup\" read as object: "
          "coordinate (nan, 20) is not a position in a scene (-32768 to 32767)"},
         {}},
        {"a y scale of 1e30 on the second object",
         recordBytes([&](SaveWriter& out) {
             PutValue(out, 2u);
             PutValue(out, std::string("cup"));
             putObjectBase(out, 0, 0, 1);
             PutValue(out, std::string("saucer"));
             // The zoom of 1e30 on the second object is where the farthest reading stops.
             putObjectBase(out, 0, 0, 1e30f);
         }),
         1,
         {"  refused: no choice of the objects' kinds (object, animation, text) reads the record whole; the farthest "
          "reading stops at object 1 \"saucer\" read as object: zoom (1, 1e+30) is not a zoom (0 to 100)"},
         {}},
        {"a byte after the last object",
         recordBytes([&](SaveWriter& out) {
             PutValue(out, 1u);
             PutValue(out, std::string("cup"));
             putObjectBase(out, 0, 0, 1);
             // One byte after the only object is refused; only the refusal is checked.
             PutValue(out, static_cast<unsigned char>(7));
         }),
         1, {}, {}},
        {"a count past the objects", recordBytes([&](SaveWriter& out) { PutValue(out, 5u); }), 1,
         {"  refused: the number of saved objects does not fit: a count of 5 at offset 0 with room for at most 0 in "
          "the 0 bytes left"},
         {}},
    };
    const std::string file = savesDir() + "/KBV_Anna.save";
    for (const auto& c : cases) {
        Raw objects("SpyObjManager : Hall", c.bytes);
        ASSERT_TRUE(writeSave(file, {&objects}));
        const DumpRun run = savedump(file);
        EXPECT_EQ(run.status, c.status) << c.what << "\n" << run.out;
        // Every refusal must appear on the result line that names record 0.
        if (c.status != 0) {
            EXPECT_NE(run.out.find("result: loads, record 0 (\"SpyObjManager : Hall\") refused: "), std::string::npos)
                << c.what << "\n" << run.out;
        }
        for (const std::string& line : c.lines)
            EXPECT_TRUE(hasLine(run.out, line)) << c.what << "\n" << line << "\n" << run.out;
        for (const std::string& text : c.absent)
            EXPECT_EQ(run.out.find(text), std::string::npos) << c.what << "\n" << text << "\n" << run.out;
    }
}

// With the game's data tree the scene objects are read as the game reads
// them: a record by the kind its name has in the room's objects.ini (the
// investigation's room, else a room the investigations share), and only
// the objects the room makes in play, which have no section there, with
// every choice of shapes. The test bench's shelf: two pictures, then
// bottles and tags. These bytes also read whole with the first picture as
// a text, through names inside the bottles' texts ("i", "M"): the reading
// without the data tree.
TEST_F(Savedump, ReadsSceneObjectsByTheKindsOfTheRoomsObjectsIni) {
    vorn_test::TempDir tree;
    // The data tree has Game.ini, an investigation Case with rooms Bench and Twins, and the shared
    // room _Map, each room with its room.ini and objects.ini.
    tree.write("Game.ini", "[Other]\nLanguage = English\n");
    const std::string bench = "GameData/Investigations/Case/Bench/";
    tree.write(bench + "room.ini", "[Room]\nClass = RoomBase\n");
    std::string sections = "[sash]\nClass = image\n\n[screen_heads]\nClass = image\n\n";
    for (const char* bottle : {"b1", "tb1", "b2", "tb2", "b3", "tb3", "b4"})
        sections += std::string("[") + bottle + "]\nClass = text\n\n";
    // lamp's Class lantern names no kind, and no section is named ccell0, so those two fall back
    // to the first kind that reads.
    tree.write(bench + "objects.ini",
               sections + "[fizz]\nClass = animation\n\n[ccell]\nClass = image\n\n[lamp]\nClass = lantern\n");
    // two objects of one name: the first record of it is the picture's,
    // the second the text's
    const std::string twins = "GameData/Investigations/Case/Twins/";
    tree.write(twins + "room.ini", "[Room]\nClass = RoomBase\n");
    tree.write(twins + "objects.ini", "[twin]\nClass = image\n\n[twin]\nClass = text\n");
    tree.write("GameData/Investigations/_Map/room.ini", "[Room]\nClass = RoomBase\n");
    tree.write("GameData/Investigations/_Map/objects.ini", "[pin]\nClass = text\n");
    // white and on the scene, as the bench saves them
    const auto at = [](SaveWriter& out, float x, float y) { putObjectBase(out, x, y, 1, 0xFFFFFFFFu, false); };
    const auto text = [](SaveWriter& out, const wchar_t* words, uint32_t colour) {
        PutValue(out, std::wstring(words));
        PutValue(out, 56.0f);
        PutValue(out, 128.0f);
        PutValue(out, colour);
    };
    // One long wide text written on every bottle.
    const wchar_t* const series = L"Series Ferric, Luminol, Copper, Marsh, Nitrate";
    const std::string shelf = recordBytes([&](SaveWriter& out) {
        PutValue(out, 11u);
        PutValue(out, std::string("sash"));
        at(out, 179, 90);
        PutValue(out, std::string("screen_heads"));
        at(out, 705, 118);
        const wchar_t* const tags[] = {L"Luminol", L"Ferric", L"Marsh"};
        for (int place = 0; place < 4; ++place) {
            // Places step by 72 from 319, giving 319, 391, 463 and 535: the x printed for b1, tb3
            // at 463 and b4 at 535.
            const float x = 319.0f + 72.0f * static_cast<float>(place);
            PutValue(out, "b" + std::to_string(place + 1));
            at(out, x, 132);
            text(out, series, 0xFF3A1A0Eu);
            // The fourth bottle has no tag. The record therefore holds sash, screen_heads, four
            // bottles, three tags, fizz and ccell0: the 11 written first.
            if (place == 3) break;
            PutValue(out, "tb" + std::to_string(place + 1));
            at(out, x, 132);
            text(out, tags[place], 0xFF2A2A4Au);
        }
        PutValue(out, std::string("fizz"));
        at(out, 578, 476);
        PutValue(out, static_cast<unsigned short>(2));
        PutValue(out, 1);
        // a copy the bench makes of its cell in play
        PutValue(out, std::string("ccell0"));
        at(out, 781, 176);
    });
    // One object with only the base: 4 bytes of count, 4 of the name tb1 and 26 of base. Read as a
    // text, it looks for the wide text at offset 34 and runs past the end.
    const auto alone = [](const char* name, float x, float y) {
        return recordBytes([&](SaveWriter& out) {
            PutValue(out, 1u);
            PutValue(out, std::string(name));
            putObjectBase(out, x, y, 1);
        });
    };
    // a reset investigation: state 4, none before it, no room, no close-up
    const std::string reset("\4\0\0\0\xFF\xFF\xFF\xFF\0\0\0\0\0\0", 14);
    const struct {
        const char* what;
        std::string room;
        std::string bytes;
        int status;
        std::vector<std::string> lines;
    } cases[] = {
        {"the test bench",
         "Bench",
         shelf,
         0,
         {"  objects: 11 (each read as the kind investigations:Case/Bench/objects.ini gives it)",
          "  object \"sash\" as object: at 179,90 zoom 1,1 colour 0xFFFFFFFF rotation 0 in-inventory 0",
          "  object \"screen_heads\" as object: at 705,118 zoom 1,1 colour 0xFFFFFFFF rotation 0 in-inventory 0",
          "  object \"b1\" as text: at 319,132 zoom 1,1 colour 0xFFFFFFFF rotation 0 in-inventory 0 text \"Series "
          "Ferric, Luminol, Copper, Marsh, Nitrate\"",
          "  object \"tb1\" as text: at 319,132 zoom 1,1 colour 0xFFFFFFFF rotation 0 in-inventory 0 text "
          "\"Luminol\"",
          "  object \"tb3\" as text: at 463,132 zoom 1,1 colour 0xFFFFFFFF rotation 0 in-inventory 0 text \"Marsh\"",
          "  object \"b4\" as text: at 535,132 zoom 1,1 colour 0xFFFFFFFF rotation 0 in-inventory 0 text \"Series "
          "Ferric, Luminol, Copper, Marsh, Nitrate\"",
          "  object \"fizz\" as animation: at 578,476 zoom 1,1 colour 0xFFFFFFFF rotation 0 in-inventory 0",
          "  object \"ccell0\" as object: at 781,176 zoom 1,1 colour 0xFFFFFFFF rotation 0 in-inventory 0",
          "  made in play or named by no section of investigations:Case/Bench/objects.ini, each read as the first "
          "kind that reads the record whole: \"ccell0\"",
          "result: loads"}},
        // objects.ini's text read as a bare picture would be: the game
        // reads it as a text, which runs past the record.
        {"a text saved as a picture",
         "Bench",
         alone("tb1", 319, 132),
         1,
         {"  refused: no reading with the kinds of the room's objects.ini (investigations:Case/Bench/objects.ini; "
          "object, animation or text for a name it lacks) reads the record whole; the farthest reading stops at "
          "object 0 \"tb1\" read as text: a wide text at offset 34 without its closing 0 character"}},
        // A section whose Class names no kind makes no object: its record
        // is read like any other name's.
        {"a section of no kind",
         "Bench",
         alone("lamp", 10, 20),
         0,
         {"  object \"lamp\" as object: at 10,20 zoom 1,1 colour 0xFF112233 rotation 0 in-inventory 1",
          "  made in play or named by no section of investigations:Case/Bench/objects.ini, each read as the first "
          "kind that reads the record whole: \"lamp\""}},
        {"two objects of one name",
         "Twins",
         recordBytes([&](SaveWriter& out) {
             PutValue(out, 2u);
             PutValue(out, std::string("twin"));
             putObjectBase(out, 10, 20, 1);
             PutValue(out, std::string("twin"));
             putObjectBase(out, 30, 40, 1);
             text(out, L"Docks", 0xFF000000u);
         }),
         0,
         {"  object \"twin\" as object: at 10,20 zoom 1,1 colour 0xFF112233 rotation 0 in-inventory 1",
          "  object \"twin\" as text: at 30,40 zoom 1,1 colour 0xFF112233 rotation 0 in-inventory 1 text \"Docks\""}},
        {"a room the investigations share",
         "_Map",
         recordBytes([&](SaveWriter& out) {
             PutValue(out, 1u);
             PutValue(out, std::string("pin"));
             putObjectBase(out, 10, 20, 1);
             text(out, L"Docks", 0xFF000000u);
         }),
         0,
         {"  objects: 1 (each read as the kind investigations:_Map/objects.ini gives it)",
          "  object \"pin\" as text: at 10,20 zoom 1,1 colour 0xFF112233 rotation 0 in-inventory 1 text \"Docks\""}},
        {"a room the data tree lacks",
         "Cellar",
         shelf,
         0,
         {"  objects: 11 (each read as the first kind that reads the record whole)",
          "  not judged: the data tree has no room \"Cellar\", so not whether these are the objects' kinds"}},
    };
    const std::string file = savesDir() + "/KBV_Anna.save";
    // Each case also saves an Investigation : Case record. The expected lines name
    // investigations:Case/..., a folder only that record's name supplies.
    for (const auto& c : cases) {
        Raw objects("SpyObjManager : " + c.room, c.bytes);
        Raw investigation("Investigation : Case", reset);
        ASSERT_TRUE(writeSave(file, {&objects, &investigation}));
        // Runs with --data pointing at the tree, outside the savedump helper.
        const DumpRun run = vorn_test::capture(std::string("'") + VORN_SAVEDUMP + "' --data '" + tree.path() + "' '" +
                                               file + "' 2>/dev/null");
        EXPECT_EQ(run.status, c.status) << c.what << "\n" << run.out;
        for (const std::string& line : c.lines)
            EXPECT_TRUE(hasLine(run.out, line)) << c.what << "\n" << line << "\n" << run.out;
    }
}

TEST_F(Savedump, PrintsTheTipManagerAndRefusesACountThatCannotFit) {
    // The settings let room_task show once per level for one level, and give clues_help -1 for
    // both.
    const std::string tipsFile = data / "tips.ini";
    {
        std::FILE* f = std::fopen(tipsFile.c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fputs("[General]\nFadeTime=0.5\nCloseAnywhereTime=3\n"
                   "[room_task]\nTimesPerLevel=1\nLevelsCount=1\n[clues_help]\nTimesPerLevel=-1\nLevelsCount=-1\n",
                   f);
        std::fclose(f);
    }
    CTipManager tips;
    tips.OneTimeInit(tipsFile);
    tips.Reset(true);
    // Showing room_task once uses up its one time, printed as times-left 0. clues_help is
    // disabled, and its -1 limits print as 4294967295.
    tips.ShowTip("room_task", 100, 100, L"");  // no window: only the time is used up
    tips.SetTipEnabled("clues_help", false);

    const std::string file = savesDir() + "/KBV_Anna.save";
    ASSERT_TRUE(writeSave(file, {&tips}));
    const DumpRun run = savedump(file);
    EXPECT_EQ(run.status, 0) << run.out;
    // The record is a tip count plus 9 bytes per tip (flag, times left, levels left): 4 + 2 * 9 =
    // 22. It starts at 8 + 14 + 4 = 26, after <tip_manager> with its terminator and length.
    for (const std::string line : {
             "record 0: \"<tip_manager>\" at 8, 22 bytes of data at 26",
             "  tips: 2",
             "  tip 0: enabled 0 times-left 4294967295 (-1, no limit) levels-left 4294967295 (-1, no limit)",
             "  tip 1: enabled 1 times-left 0 levels-left 1",
         })
        EXPECT_TRUE(hasLine(run.out, line)) << line << "\n" << run.out;

    // A third tip announced but not stored.
    SaveWriter out;
    tips.SaveSelf(nullptr, out);
    std::string cut(reinterpret_cast<const char*>(out.data()), out.size());
    // Raising the count's first byte to 3 announces a tip that is not stored.
    cut[0] = 3;
    Raw short_(CTipManager::kEntityName, cut);
    ASSERT_TRUE(writeSave(file, {&short_}));
    const DumpRun refused = savedump(file);
    EXPECT_EQ(refused.status, 1) << refused.out;
    EXPECT_TRUE(hasLine(refused.out, "  refused: the number of saved tips does not fit")) << refused.out;
}

// The events manager's record as the manager writes it: three events, the
// second fired; then records made by hand: none held, odd flag bytes and
// last fired indices the game reads as none, a count past the record's end
// and a byte left over, which the game refuses.
TEST_F(Savedump, PrintsTheEventsManagerAndRefusesARecordThatDoesNotFit) {
    events_test::ContextStandIn context;
    context.room = "Attic";
    vorn_test::TempDir folder;
    // Three events, only the middle one without a Location. The asserts require CheckForEvent to
    // return it, and MarkPast sets its flag.
    folder.write("_events.ini", "[EventBase]\nLocation = Office\n[EventBase]\n[EventBase]\nLocation = Office\n");
    CSpyEventsManager manager;
    manager.OneTimeInit(&context);
    manager.AddEvents(folder / "_events.ini");
    CSpyEventBase* fired = manager.CheckForEvent();
    ASSERT_NE(fired, nullptr);
    ASSERT_EQ(fired, manager.GetEventAt(1));
    fired->MarkPast();

    const std::string file = savesDir() + "/KBV_Anna.save";
    ASSERT_TRUE(writeSave(file, {&manager}));
    const DumpRun run = savedump(file);
    EXPECT_EQ(run.status, 0) << run.out;
    // The record is the 4-byte count, one flag byte per event and the 4-byte last fired index: 4 +
    // 3 + 4 = 11 bytes. It starts at 8 + 24 + 4 = 36, after the name, terminator and length.
    for (const std::string line : {
             "record 0: \"SpyEventsManager : Demo\" at 8, 11 bytes of data at 36",
             "  events: 3",
             "  event 0: past 0",
             "  event 1: past 1",
             "  event 2: past 0",
             "  last fired: 1",
             "result: loads",
         })
        EXPECT_TRUE(hasLine(run.out, line)) << line << "\n" << run.out;

    // FB FF FF FF is -5. The count of 5 leaves 10 - 4 = 6 bytes, too few for five flags and an
    // index. The last case's whole record leaves 1 byte unread.
    const struct {
        const char* name;
        std::string bytes;
        int status;
        std::vector<std::string> lines;
    } cases[] = {
        {"no events", std::string("\0\0\0\0\xFF\xFF\xFF\xFF", 8), 0, {"  events: 0", "  last fired: -1 (none)"}},
        {"a flag byte of 2, a negative index", std::string("\1\0\0\0\2\xFB\xFF\xFF\xFF", 9), 0,
         {"  events: 1", "  event 0: past 2 (reads as 1)", "  last fired: -5 (read as none)"}},
        {"an index past the saved events", std::string("\1\0\0\0\1\7\0\0\0", 9), 0,
         {"  event 0: past 1",
          "  last fired: 7 (past the saved events: none unless the events file has more)"}},
        {"a count past the record", std::string("\5\0\0\0\1\0\xFF\xFF\xFF\xFF", 10), 1,
         {"  refused: an events count of 5 with 6 bytes left"}},
        {"a byte left over", std::string("\1\0\0\0\0\xFF\xFF\xFF\xFF\0", 10), 1,
         {"  refused: 1 of its 10 bytes left unread"}},
    };
    for (const auto& c : cases) {
        Raw record("SpyEventsManager : Demo", c.bytes);
        ASSERT_TRUE(writeSave(file, {&record}));
        const DumpRun dumped = savedump(file);
        EXPECT_EQ(dumped.status, c.status) << c.name << "\n" << dumped.out;
        for (const std::string& line : c.lines)
            EXPECT_TRUE(hasLine(dumped.out, line)) << c.name << ": " << line << "\n" << dumped.out;
    }
}

TEST_F(Savedump, PrintsThePlayControllersInvestigationAndTheTipEvents) {
    const std::string file = savesDir() + "/KBV_Anna.save";
    const auto bytes = [](std::initializer_list<unsigned char> b) { return std::string(b.begin(), b.end()); };
    // <SpyMain> holds the investigation id with its terminating byte, and <TipEvents> holds one
    // flag byte.
    Raw spyMain("<SpyMain>", std::string("Demo\0", 5));
    Raw tips("<TipEvents>", std::string(1, '\1'));
    // The investigation: state 23 and previous 5 as 4-byte values, an empty location (one 0 byte),
    // room zoom_Desk, a close-up count of 1 and its room Office.
    Raw investigation("Investigation : Demo",
                      bytes({23, 0, 0, 0, 5, 0, 0, 0, 0}) + std::string("zoom_Desk\0", 10) + bytes({1, 0, 0, 0}) +
                          std::string("Office\0", 7));
    ASSERT_TRUE(writeSave(file, {&spyMain, &tips, &investigation}));
    const DumpRun run = savedump(file);
    EXPECT_EQ(run.status, 0) << run.out;
    for (const std::string line : {
             "record 0: \"<SpyMain>\" at 8, 5 bytes of data at 22",
             "  investigation: \"Demo\"",
             "  personages-help-shown 1",
             "  state 23 previous 5",
             "  location \"\" room \"zoom_Desk\"",
             "  close-ups: 1",
             "  close-up 0: over \"Office\"",
             "result: loads",
         })
        EXPECT_TRUE(hasLine(run.out, line)) << line << "\n" << run.out;

    // The reset case's 14 bytes are state 4, previous -1, an empty location and room, and a
    // close-up count of 0. State 24 is past 23, state 5 needs a room, and a count of 2 with one
    // name left runs out.
    const struct {
        const char* name;
        const char* entity;
        std::string bytes;
        int status;
        std::vector<std::string> lines;
    } cases[] = {
        {"the finished game", "<SpyMain>", std::string("EndGame\0", 8), 0,
         {"  investigation: \"EndGame\" (the game is finished)"}},
        {"an id without its end", "<SpyMain>", "Demo", 1, {"  refused: "}},
        {"a reset investigation", "Investigation : Demo", bytes({4, 0, 0, 0, 255, 255, 255, 255, 0, 0, 0, 0, 0, 0}),
         0, {"  state 4 previous -1 (none since the reset)", "  close-ups: 0"}},
        {"a state past the last", "Investigation : Demo", bytes({24, 0, 0, 0, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0}), 1,
         {"  refused: state 24 is not an investigation state (0 to 23)"}},
        {"play without a room", "Investigation : Demo", bytes({5, 0, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0}), 1,
         {"  location \"\" room \"\" (the game refuses it: the state is played in a room)",
          "  refused: state 5 is played in a room, and the record names none"}},
        {"more close-ups than names", "Investigation : Demo",
         bytes({5, 0, 0, 0, 4, 0, 0, 0, 0, 'A', 0, 2, 0, 0, 0, 'B', 0}), 1, {"  refused: "}},
        {"a tip flag of 2", "<TipEvents>", std::string(1, '\2'), 0, {"  personages-help-shown 2 (reads as 1)"}},
        {"no tip flag", "<TipEvents>", "", 1, {"  refused: "}},
    };
    for (const auto& c : cases) {
        Raw record(c.entity, c.bytes);
        ASSERT_TRUE(writeSave(file, {&record}));
        const DumpRun dumped = savedump(file);
        EXPECT_EQ(dumped.status, c.status) << c.name << "\n" << dumped.out;
        for (const std::string& line : c.lines)
            EXPECT_NE(dumped.out.find(line), std::string::npos) << c.name << ": " << line << "\n" << dumped.out;
    }
}

// A room's record is named after its kind; the evidence box, the clues
// room and the cleaning room append a tail after the room's fields, read by
// the kind and refused when it does not fit; a kind that appends nothing
// refuses any bytes left over.
TEST_F(Savedump, PrintsTheSpecialRoomsTailsAndRefusesOneThatDoesNotFit) {
    // A plain room's fields with nothing under way: 48 bytes.
    SaveWriter fields;
    putQuietRoom(fields, false, 179, 0, 845, 768);
    const std::string room(reinterpret_cast<const char*>(fields.data()), fields.size());
    // Every case's tail follows these 48 bytes, and the refusal counts below rely on that size.
    ASSERT_EQ(room.size(), 48u);
    const auto bytes = [](std::initializer_list<unsigned char> b) { return std::string(b.begin(), b.end()); };
    // A dirt map: a count of 2, then names with floats, 4 + 6 + 4 + 5 + 4 = 23 bytes, the count
    // the plain room's refusal names.
    SaveWriter dirt;
    PutValue(dirt, 2u);
    PutValue(dirt, std::string("Shirt"));
    PutValue(dirt, 0.5f);
    PutValue(dirt, std::string("Sock"));
    PutValue(dirt, 1.0f);
    const std::string dirtMap(reinterpret_cast<const char*>(dirt.data()), dirt.size());

    const struct {
        const char* name;
        const char* record;
        std::string tail;
        int status;
        std::vector<std::string> lines;
        std::vector<std::string> absent;
    } cases[] = {
        {"the evidence box",
         "EvidenceBox : Evidence_box",
         bytes({1}),
         0,
         {"  evidence box: new-evidence 1", "result: loads"},
         {}},
        {"a plain room named as the evidence box", "RoomBase : Evidence_box", "", 0, {"result: loads"},
         {"evidence box:"}},
        {"the clues room, a flag of 2",
         "InvCards : _InvestigationCards",
         bytes({0, 1, 2}),
         0,
         {"  clues room: new-card 0 reset 1 cards-present 2 (reads as 1)", "result: loads"},
         {}},
        {"a cleaning room",
         "RoomCleaning : Laundry",
         dirtMap,
         0,
         {"  cleaning room: dirt entries 2", "  dirt \"Shirt\" 0.5", "  dirt \"Sock\" 1", "result: loads"},
         {}},
        {"an empty dirt map", "RoomCleaning : Laundry", bytes({0, 0, 0, 0}), 0, {"  cleaning room: dirt entries 0"},
         {}},
        {"the map, which appends nothing",
         "GlobalMap : _GlobalMap",
         "",
         0,
         {"  state 9 (playing) first-flag 1 inventory-enabled 1 solve-enabled 0", "result: loads"},
         {"tail:"}},
        {"the evidence box, a byte too many",
         "EvidenceBox : Evidence_box",
         bytes({1, 0}),
         1,
         {"  state 9 (playing) first-flag 1 inventory-enabled 1 solve-enabled 0",
          "  refused: the evidence box's tail is 2 bytes, not 1 (new evidence)",
          "result: loads, record 0 (\"EvidenceBox : Evidence_box\") refused: the evidence box's tail is 2 "
          "bytes, not 1 (new evidence)"},
         {}},
        {"the evidence box without its byte",
         "EvidenceBox : Evidence_box",
         "",
         1,
         {"  refused: the evidence box's tail is 0 bytes, not 1 (new evidence)"},
         {}},
        {"the clues room, a byte short",
         "InvCards : _InvestigationCards",
         bytes({1, 1}),
         1,
         {"  refused: the clues room's tail is 2 bytes, not 3 (new card, reset flag, cards present)"},
         {}},
        {"a dirt map cut short",
         "RoomCleaning : Laundry",
         dirtMap.substr(0, dirtMap.size() - 1),
         1,
         {"  tail: 22 bytes: 02 00 00 00 53 68 69 72 74 00 00 00 00 3F 53 6F 63 6B 00 00 00 80",
          "  refused: the cleaning room's tail of 22 bytes is no dirt map"},
         {"cleaning room:"}},
        {"a dirt map with a byte over",
         "RoomCleaning : Laundry",
         dirtMap + bytes({7}),
         1,
         {"  tail: 24 bytes: 02 00 00 00 53 68 69 72 74 00 00 00 00 3F 53 6F 63 6B 00 00 00 80 3F 07",
          "  refused: the cleaning room's tail of 24 bytes is no dirt map"},
         {"cleaning room:"}},
        {"a dirt map after a plain room's fields",
         "RoomBase : Laundry",
         dirtMap,
         1,
         {"  refused: 23 bytes after the room's fields, which a room of kind \"RoomBase\" does not append"},
         {"cleaning room:"}},
        {"an unknown kind is no room", "Kitchen : Laundry", "", 0, {"result: loads"}, {"state 9"}},
    };
    const std::string file = savesDir() + "/KBV_Anna.save";
    // Each record is the quiet room plus the case's tail under a kind name. An unknown kind such
    // as Kitchen is read as no room, so no state line appears.
    for (const auto& c : cases) {
        Raw record(c.record, room + c.tail);
        ASSERT_TRUE(writeSave(file, {&record}));
        const DumpRun dumped = savedump(file);
        EXPECT_EQ(dumped.status, c.status) << c.name << "\n" << dumped.out;
        for (const std::string& line : c.lines)
            EXPECT_NE(dumped.out.find(line + "\n"), std::string::npos) << c.name << ": " << line << "\n" << dumped.out;
        for (const std::string& text : c.absent)
            EXPECT_EQ(dumped.out.find(text), std::string::npos) << c.name << ": " << text << "\n" << dumped.out;
    }
}
