/*
 * Tests SaveLoadSystem end to end through files in a temporary folder. The golden bytes show the
 * file layout: a version, a record count, then for each record a zero-ended name, a data length
 * and the data, then a checksum over all of that, with the whole file scrambled by position. Note
 * and Counter are entities whose saves and loads are noted or counted. The SaveFile fixture's save
 * helper calls BeginSave, SaveEntity and Finish in that order. The tests cover the order of
 * children before parents, refused files and their logged reasons, records read short or left
 * unread, calls out of turn, and writes that fail part-way.
 */
#include "game/save/SaveLoadSystem.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "game/save/SaveBytes.h"
#include "game/save/SaveLoadEntity.h"
#include "game/save/SaveValues.h"
#include "support/TestSupport.h"

using game_test::bytes;
using game_test::hex;
using game_test::sealed;
using game_test::u32;
using game_test::unscrambled;
using game_test::z;
using vorn_test::LogCapture;
using vorn_test::TempDir;

namespace {

// An entity whose record is one text; it notes every save and load in a
// shared journal.
class Note : public SaveLoadEntity {
public:
    Note(const std::string& name, std::vector<std::string>& journal, std::string text = "")
        : SaveLoadEntity(name), journal(journal), text(std::move(text)) {}

    void SaveSelf(SaveLoadSystem*, SaveWriter& out) override {
        journal.push_back("save " + GetEntityName());
        PutValue(out, text);
    }
    void LoadSelf(SaveLoadSystem*, SaveReader& in) override {
        journal.push_back("load " + GetEntityName());
        std::string read;
        if (GetValue(in, read)) text = read;
    }
    void SaveChildren(SaveLoadSystem* system) override {
        // Each child goes through the system, which, as ChildrenComeBeforeTheirParentBothWays
        // shows, handles it and its own children before the parent's own record.
        for (Note* child : children) system->SaveEntity(child);
    }
    void LoadChildren(SaveLoadSystem* system) override {
        for (Note* child : children) system->LoadEntity(child);
    }

    std::vector<std::string>& journal;
    std::string text;
    std::vector<Note*> children;
};

// An entity that writes `written` ints and reads `read` of them back.
class Counter : public SaveLoadEntity {
public:
    Counter(int written, int read) : SaveLoadEntity("counter"), written(written), read(read) {}
    void SaveSelf(SaveLoadSystem*, SaveWriter& out) override {
        for (int i = 0; i < written; ++i) PutValue(out, i + 100);
    }
    void LoadSelf(SaveLoadSystem*, SaveReader& in) override {
        std::vector<int> got(static_cast<size_t>(read));
        for (int& v : got)
            if (!GetValue(in, v)) return;
        // Values are read into a scratch vector and copied only when every read succeeded, so a
        // short record keeps the old values.
        values = got;
    }
    int written;
    int read;
    std::vector<int> values;
};

uint32_t checksumOf(const std::string& s) {
    return SaveLoadSystem::CalculateChecksum(reinterpret_cast<const unsigned char*>(s.data()), s.size());
}

class SaveFile : public ::testing::Test {
protected:
    std::string path(const std::string& name = "game.save") const { return dir / name; }

    // Saves the entities as roots, in order; Finish's result.
    bool save(const std::vector<SaveLoadEntity*>& roots, uint32_t version = 4051,
              const std::string& name = "game.save") {
        // The calls run as BeginSave, one SaveEntity per root, then Finish. 4051 is the version
        // the loads below ask for unless a test says otherwise.
        SaveLoadSystem system;
        system.BeginSave(path(name), version);
        for (SaveLoadEntity* e : roots) system.SaveEntity(e);
        return system.Finish();
    }

    TempDir dir;
    std::vector<std::string> journal;
};

}  // namespace

// --- checksum and scrambling --------------------------------------------------

TEST(SaveChecksum, GoldenValues) {
    struct Case {
        std::string data;
        uint32_t sum;
    };
    // Golden sums are pinned for empty, short and high-byte inputs; a failure prints its input in
    // hex.
    const Case cases[] = {
        {"", 0},
        {"abc", 196},
        // The running byte is unsigned: 0x80 adds 128, not a sign-extended -128.
        {bytes({0x80}), 128},
        {bytes({0xFF, 0x01}), 1 + 0xFE},
        {bytes({0xF0, 0xF0, 0xF0}), 0xF0 + 0x00 + 0xF0},
    };
    for (const Case& c : cases) EXPECT_EQ(checksumOf(c.data), c.sum) << hex(c.data);
}

TEST(SaveChecksum, ScramblingIsPositionAndAFixedByte) {
    // Scrambling zeros shows the mask itself: byte i becomes (i % 251) XOR 0xA5. For example, byte
    // 1 becomes 0xA4 and byte 299 becomes 48 XOR 0xA5.
    std::string zeros(300, '\0');
    SaveLoadSystem::Scramble(reinterpret_cast<unsigned char*>(zeros.data()), zeros.size());
    EXPECT_EQ(static_cast<unsigned char>(zeros[0]), 0xA5);
    EXPECT_EQ(static_cast<unsigned char>(zeros[1]), 0xA4);
    EXPECT_EQ(static_cast<unsigned char>(zeros[250]), 250 ^ 0xA5);
    // The position byte starts again at 251.
    EXPECT_EQ(static_cast<unsigned char>(zeros[251]), 0xA5);
    EXPECT_EQ(static_cast<unsigned char>(zeros[299]), (299 % 251) ^ 0xA5);
    SaveLoadSystem::Scramble(reinterpret_cast<unsigned char*>(zeros.data()), zeros.size());
    EXPECT_EQ(zeros, std::string(300, '\0'));
}

// --- writing ------------------------------------------------------------------

TEST_F(SaveFile, NoEntitiesGiveTwelveBytesThatLoad) {
    ASSERT_TRUE(save({}, 7));
    const std::string file = vorn_test::readFile(path());
    // Version 7, count 0, checksum 7, scrambled.
    EXPECT_EQ(hex(file), "A2 A4 A7 A6 A1 A0 A3 A2 AA AC AF AE");
    SaveLoadSystem system;
    ASSERT_TRUE(system.BeginLoad(path(), 7));
    EXPECT_EQ(system.GetMode(), SaveLoadSystem::MODE_LOAD);
    Note absent("absent", journal);
    // An empty file has no record for any name, so LoadEntity reports false. The load itself still
    // finishes with true, and the system goes back to idle.
    EXPECT_FALSE(system.LoadEntity(&absent));
    EXPECT_TRUE(system.Finish());
    EXPECT_EQ(system.GetMode(), SaveLoadSystem::MODE_IDLE);
}

TEST_F(SaveFile, RecordLayoutGoldenBytes) {
    Note note("n", journal, "hi");
    ASSERT_TRUE(save({&note}, 1));
    // The layout is version 1, count 1, the name "n" with its 0 byte, the data length 3, then "hi"
    // with its 0 byte. The checksum covers all of these.
    const std::string body = u32(1) + u32(1) + z("n") + u32(3) + z("hi");
    EXPECT_EQ(hex(unscrambled(vorn_test::readFile(path()))), hex(body + u32(checksumOf(body))));
}

TEST_F(SaveFile, ChildrenComeBeforeTheirParentBothWays) {
    Note first("first", journal, "1"), second("second", journal, "2"), parent("parent", journal, "p");
    Note grandchild("grandchild", journal, "g");
    first.children = {&grandchild};
    parent.children = {&first, &second};
    // Saving only the parent reaches every child through SaveChildren, depth first: grandchild,
    // then first, then second, then parent.
    ASSERT_TRUE(save({&parent}));
    EXPECT_EQ(journal, (std::vector<std::string>{"save grandchild", "save first", "save second", "save parent"}));

    const std::string image = unscrambled(vorn_test::readFile(path()));
    std::vector<SaveLoadSystem::Record> records;
    std::string why;
    // ParseImage reads the unscrambled image without loading anything, so the order in the file
    // can be checked; it matches the save order.
    ASSERT_TRUE(SaveLoadSystem::ParseImage(reinterpret_cast<const unsigned char*>(image.data()), image.size(), 4051,
                                           records, why))
        << why;
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[0].name, "grandchild");
    EXPECT_EQ(records[1].name, "first");
    EXPECT_EQ(records[2].name, "second");
    EXPECT_EQ(records[3].name, "parent");

    journal.clear();
    first.text = second.text = parent.text = grandchild.text = "";
    SaveLoadSystem system;
    ASSERT_TRUE(system.BeginLoad(path(), 4051));
    EXPECT_TRUE(system.LoadEntity(&parent));
    EXPECT_EQ(journal, (std::vector<std::string>{"load grandchild", "load first", "load second", "load parent"}));
    EXPECT_EQ(grandchild.text + first.text + second.text + parent.text, "g12p");
}

TEST_F(SaveFile, AMissingRecordKeepsTheEntityAndStillOffersItsChildren) {
    Note child("child", journal, "c");
    ASSERT_TRUE(save({&child}));
    Note parent("parent", journal, "kept");
    Note loadedChild("child", journal);
    parent.children = {&loadedChild};
    SaveLoadSystem system;
    ASSERT_TRUE(system.BeginLoad(path(), 4051));
    // No record named "parent" exists, so LoadEntity reports false and the parent's text is kept.
    // The child is still offered and loads "c".
    EXPECT_FALSE(system.LoadEntity(&parent));
    EXPECT_EQ(parent.text, "kept");
    EXPECT_EQ(loadedChild.text, "c");
}

TEST_F(SaveFile, DuplicateNamesGiveTheFirstRecord) {
    Note a("same", journal, "first"), b("same", journal, "second");
    ASSERT_TRUE(save({&a, &b}));
    Note reader("same", journal);
    SaveLoadSystem system;
    ASSERT_TRUE(system.BeginLoad(path(), 4051));
    EXPECT_TRUE(system.LoadEntity(&reader));
    EXPECT_EQ(reader.text, "first");
}

TEST_F(SaveFile, SavesLargerThanAnyFixedBufferRoundTrip) {
    Note big("big", journal, std::string(12'000'000, 'x'));
    ASSERT_TRUE(save({&big}));
    Note back("big", journal);
    SaveLoadSystem system;
    ASSERT_TRUE(system.BeginLoad(path(), 4051));
    EXPECT_TRUE(system.LoadEntity(&back));
    EXPECT_EQ(back.text.size(), 12'000'000u);
}

// --- refused files ------------------------------------------------------------

TEST_F(SaveFile, FilesThatDoNotLoad) {
    // Offsets in this body: version 0 to 3, count 4 to 7, "n" and its 0 byte 8 to 9, data length
    // 10 to 13, "a" and its 0 byte 14 to 15. The length is therefore 2.
    const std::string body = u32(4051) + u32(1) + z("n") + u32(2) + z("a");
    struct Case {
        const char* name;
        std::string file;
        uint32_t version;
        const char* why;
    };
    std::string badChecksum = sealed(body);
    badChecksum.back() ^= 1;
    std::string badFirst = sealed(body);
    badFirst[0] ^= 1;
    std::string badData = sealed(body);
    // Byte 13 is the top byte of the data length; the expected reason for this case is a checksum
    // mismatch.
    badData[13] ^= 0x40;
    // Worked sizes: "eleven bytes" is a 4-byte version, 3 more bytes and a 4-byte checksum, one
    // short of the 12 an empty file needs. A count of 4294967295 is measured against how many
    // records the remaining space can hold, here at most 1.
    const Case cases[] = {
        {"eleven bytes", sealed(u32(4051) + bytes({0, 0, 0})), 4051, "fewer than 12"},
        {"empty", "", 4051, "cannot be read"},
        {"other version", sealed(body), 4050, "version 4051 where 4050 is wanted"},
        {"changed checksum", badChecksum, 4051, "checksum does not match"},
        {"changed checksum, any version", badChecksum, SaveLoadSystem::ANY_VERSION, "checksum does not match"},
        {"changed version", badFirst, 4051, "where 4051 is wanted"},
        {"changed data", badData, 4051, "checksum does not match"},
        {"count beyond the file", sealed(u32(4051) + u32(0xFFFFFFFF) + z("n") + u32(0)), 4051,
         "a record count of 4294967295 where at most 1 records fit"},
        {"count one too many", sealed(u32(4051) + u32(2) + z("n") + u32(2) + z("a") + z("m")), 4051,
         "record 1 (\"m\"): its data length runs into the checksum"},
        {"name into the checksum", sealed(u32(4051) + u32(1) + "abcdef"), 4051, "runs into the checksum"},
        {"overlong record", sealed(u32(4051) + u32(1) + z("n") + u32(100) + "abc"), 4051,
         "100 bytes of data where 3 are left"},
        {"bytes after the last record", sealed(body + "x"), 4051, "1 bytes after the last record"},
    };
    for (const Case& c : cases) {
        // Each case overwrites the same file and uses a new log capture and a new system, so one
        // case's reasons cannot satisfy the next.
        vorn_test::writeFile(path(), c.file);
        LogCapture log;
        SaveLoadSystem system;
        EXPECT_FALSE(system.BeginLoad(path(), c.version)) << c.name;
        EXPECT_EQ(system.GetMode(), SaveLoadSystem::MODE_IDLE) << c.name;
        EXPECT_TRUE(log.contains("SaveLoadSystem: file \"" + path() + "\" load failed!")) << c.name;
        EXPECT_TRUE(log.contains(c.why)) << c.name << "\n" << log.raw();
    }
}

TEST_F(SaveFile, AnyVersionAcceptsEveryVersion) {
    // Every version loads when any version is allowed. When 4051 is asked for, only the file saved
    // as 4051 loads.
    for (const uint32_t version : {0u, 1u, 4051u, 0xFFFFFFFEu}) {
        vorn_test::writeFile(path(), sealed(u32(version) + u32(0)));
        SaveLoadSystem system;
        EXPECT_TRUE(system.BeginLoad(path(), SaveLoadSystem::ANY_VERSION)) << version;
        EXPECT_EQ(system.BeginLoad(path(), 4051), version == 4051) << version;
    }
}

// A file that is not there yet (a first start, a player who never saved)
// loads nothing and is no failure; a file that is there and cannot be read
// (here a folder in its place) is reported.
TEST_F(SaveFile, AMissingFileDoesNotLoadAndIsNoFailure) {
    {
        LogCapture log;
        SaveLoadSystem system;
        EXPECT_FALSE(system.BeginLoad(path("none.save"), 4051));
        EXPECT_EQ(system.GetMode(), SaveLoadSystem::MODE_IDLE);
        EXPECT_EQ(log.raw(), "");
    }
    const std::string folder = path("folder.save");
    // A folder under the file's name exists but cannot be read as a file, so it is logged as a
    // failed load.
    ASSERT_TRUE(std::filesystem::create_directories(folder));
    LogCapture log;
    SaveLoadSystem system;
    EXPECT_FALSE(system.BeginLoad(folder, 4051));
    EXPECT_TRUE(log.contains("SaveLoadSystem: file \"" + folder + "\" load failed!")) << log.raw();
}

TEST_F(SaveFile, RecordsReadPastTheirEndOrLeftUnreadAreRefused) {
    struct Case {
        const char* name;
        int written;
        int read;
        const char* why;
    };
    // Worked offsets: two ints are 8 bytes, so a third read at offset 8 finds 0 left. Three ints
    // are 12 bytes, and reading only two leaves 4.
    const Case cases[] = {
        {"cut short", 2, 3, "a value of 4 bytes at offset 8 with 0 left"},
        {"bytes left over", 3, 2, "4 of its 12 bytes left unread"},
    };
    for (const Case& c : cases) {
        Counter saved(c.written, 0);
        ASSERT_TRUE(save({&saved}));
        Counter loaded(0, c.read);
        loaded.values = {1};
        LogCapture log;
        SaveLoadSystem system;
        ASSERT_TRUE(system.BeginLoad(path(), 4051));
        EXPECT_FALSE(system.LoadEntity(&loaded)) << c.name;
        EXPECT_TRUE(log.contains("SaveLoadSystem: file \"" + path() + "\", record \"counter\" refused: " + c.why))
            << c.name << "\n"
            << log.raw();
    }
    // The reader that fails keeps its old values.
    Counter saved(1, 0);
    ASSERT_TRUE(save({&saved}));
    // One int is saved and two are read: the second read fails, Counter returns early, and values
    // stays {1}.
    Counter loaded(0, 2);
    loaded.values = {1};
    SaveLoadSystem system;
    ASSERT_TRUE(system.BeginLoad(path(), 4051));
    EXPECT_FALSE(system.LoadEntity(&loaded));
    EXPECT_EQ(loaded.values, std::vector<int>{1});
}

// --- calls out of turn ----------------------------------------------------------

TEST_F(SaveFile, CallsOutOfTurnAreLoggedAndChangeNothing) {
    Note note("n", journal, "x");
    ASSERT_TRUE(save({&note}));
    const std::string before = vorn_test::readFile(path());
    journal.clear();

    LogCapture log;
    SaveLoadSystem system;
    // An idle system refuses both calls and logs each one; the count of 2 shows one message per
    // call.
    EXPECT_FALSE(system.LoadEntity(&note));
    system.SaveEntity(&note);
    EXPECT_EQ(log.count("SaveLoadSystem: Error call to"), 2u);

    ASSERT_TRUE(system.BeginLoad(path(), 4051));
    system.SaveEntity(&note);
    EXPECT_TRUE(log.contains("SaveLoadSystem: Error call to SaveEntity() in load progress!"));
    EXPECT_TRUE(system.Finish());
    EXPECT_EQ(vorn_test::readFile(path()), before);

    system.BeginSave(path("other.save"), 4051);
    EXPECT_FALSE(system.LoadEntity(&note));
    EXPECT_TRUE(log.contains("SaveLoadSystem: Error call to LoadEntity() in save progress!"));
    // A load begun over an open save drops it: no file is written.
    EXPECT_FALSE(system.BeginLoad(path("missing.save"), 4051));
    EXPECT_TRUE(system.Finish());
    // The save begun on other.save never reached a file. The journal is empty, so no SaveSelf or
    // LoadSelf ran in any of these calls.
    EXPECT_FALSE(vorn_test::exists(path("other.save")));
    EXPECT_TRUE(journal.empty());
}

// --- failed writes --------------------------------------------------------------

TEST_F(SaveFile, AFailedWriteIsReportedAndKeepsTheOldFile) {
    Note old("n", journal, "old");
    ASSERT_TRUE(save({&old}));
    const std::string before = vorn_test::readFile(path());
    LogCapture log;

    // A child process whose files may not grow past 1 KiB: the write stops
    // half-way, as on a full disk.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{1024, 1024};
        setrlimit(RLIMIT_FSIZE, &limit);
        std::vector<std::string> j;
        Note big("n", j, std::string(1 << 20, 'n'));
        SaveLoadSystem system;
        system.BeginSave(path(), 4051);
        system.SaveEntity(&big);
        // Exit status 0 means Finish returned false. _exit skips the test framework's exit
        // handlers in the forked child.
        _exit(system.Finish() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the save must report failure";
    EXPECT_EQ(vorn_test::readFile(path()), before);
    EXPECT_TRUE(log.contains("SaveLoadSystem: file \"" + path() + "\" save failed!")) << log.raw();
    size_t files = 0;
    // Every entry in the folder is counted, and only game.save may remain, with no partial or
    // temporary file.
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path())) ++files;
    EXPECT_EQ(files, 1u) << "no temporary file is left";

    Note back("n", journal);
    SaveLoadSystem system;
    ASSERT_TRUE(system.BeginLoad(path(), 4051));
    EXPECT_TRUE(system.LoadEntity(&back));
    EXPECT_EQ(back.text, "old");
}

TEST_F(SaveFile, ASaveIntoAMissingFolderFails) {
    LogCapture log;
    Note note("n", journal, "x");
    // A path through folders that do not exist cannot be written, so Finish returns false and the
    // failure is logged.
    EXPECT_FALSE(save({&note}, 4051, "no/such/folder/game.save"));
    EXPECT_TRUE(log.contains("SaveLoadSystem: file \"" + path("no/such/folder/game.save") + "\" save failed!"));
}
