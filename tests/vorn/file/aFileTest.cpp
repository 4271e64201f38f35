#include "vorn/file/aFile.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <memory>

#include "support/TestSupport.h"
#include "vorn/file/ZipCasheManager.h"

using vorn_test::LogCapture;
using vorn_test::TempDir;

namespace {

// Reads a whole file through the engine; "" and false when it cannot.
std::pair<bool, std::string> readAll(const std::string& path) {
    uint32_t size = 12345;
    std::unique_ptr<unsigned char[]> data(file_readFullAndMalloc(path, &size));
    if (!data) return {false, std::to_string(size)};
    return {true, std::string(reinterpret_cast<char*>(data.get()), size)};
}

class FileAccess : public ::testing::Test {
protected:
    void SetUp() override { zipCasheManager.ClearCashe(); }
    void TearDown() override { zipCasheManager.ClearCashe(); }

    // Makes `archive` (relative to the temp folder) from the files below `from`.
    void zipFolder(const std::string& from, const std::string& archive) {
        vorn_test::makeDirs(std::filesystem::path(dir / archive).parent_path());
        vorn_test::run(dir / from, "zip -qr '" + dir / archive + "' .");
    }

    TempDir dir;
};

TEST_F(FileAccess, RealFileWinsOverArchiveMember) {
    dir.write("pack/data/x.txt", "from archive");
    zipFolder("pack", "GameData/images.zip");
    dir.write("GameData/images/data/x.txt", "real");

    EXPECT_EQ(readAll(dir / "GameData/images/data/x.txt"), std::make_pair(true, std::string("real")));
}

TEST_F(FileAccess, ArchiveStandsInForTheNearestFolder) {
    // Only a/b.pak: a/b/c/d.txt is the member c/d.txt.
    dir.write("src1/c/d.txt", "in b.pak");
    zipFolder("src1", "one/a/b.pak");
    EXPECT_EQ(readAll(dir / "one/a/b/c/d.txt"), std::make_pair(true, std::string("in b.pak")));

    // Only a.zip: the member is b/c/d.txt.
    dir.write("src2/b/c/d.txt", "in a.zip");
    zipFolder("src2", "two/a.zip");
    EXPECT_EQ(readAll(dir / "two/a/b/c/d.txt"), std::make_pair(true, std::string("in a.zip")));
}

TEST_F(FileAccess, ZipIsTriedBeforePak) {
    dir.write("z/f.txt", "zip");
    dir.write("p/f.txt", "pak");
    zipFolder("z", "x.zip");
    zipFolder("p", "x.pak");
    EXPECT_EQ(readAll(dir / "x/f.txt").second, "zip");
}

TEST_F(FileAccess, MemberCaseIsIgnoredForReadingButNotForSize) {
    dir.write("src/Sub/Name.TXT", "12345");
    zipFolder("src", "arc.zip");

    EXPECT_TRUE(isFileExist(dir / "arc/sub/name.txt"));
    EXPECT_EQ(readAll(dir / "arc/sub/name.txt").second, "12345");
    EXPECT_EQ(file_getSize(dir / "arc/Sub/Name.TXT"), 5u);
    LogCapture log;
    EXPECT_EQ(file_getSize(dir / "arc/sub/name.txt"), 0u);
    EXPECT_TRUE(log.contains("file_getSize. Error open file: " + dir / "arc/sub/name.txt"));
}

TEST_F(FileAccess, ArchivesAreOpenedOncePerFolder) {
    dir.write("src/a.txt", "A");
    dir.write("src/b.txt", "B");
    zipFolder("src", "Folder.zip");

    EXPECT_EQ(readAll(dir / "Folder/a.txt").second, "A");
    EXPECT_EQ(zipCasheManager.size(), 1u);
    EXPECT_EQ(readAll(dir / "Folder/b.txt").second, "B");
    EXPECT_EQ(readAll(dir / "FOLDER/b.txt").second, "B");
    EXPECT_EQ(zipCasheManager.size(), 1u);

    // The cached archive is used even after the file itself is gone.
    std::filesystem::remove(dir / "Folder.zip");
    EXPECT_EQ(readAll(dir / "folder/a.txt").second, "A");
}

TEST_F(FileAccess, MissingMemberOfFirstArchiveFoundFailsTheOpen) {
    dir.write("inner/other.txt", "x");
    zipFolder("inner", "top/sub.zip");
    dir.write("outer/sub/wanted.txt", "outer");
    zipFolder("outer", "top.zip");

    LogCapture log;
    EXPECT_FALSE(readAll(dir / "top/sub/wanted.txt").first);
    EXPECT_TRUE(log.contains("file_readFullAndMalloc. Error open file: " + dir / "top/sub/wanted.txt"));
}

TEST_F(FileAccess, WrongCaseRealNamesAreFound) {
    dir.write("GameData/Images/Room1/Back.png", "png bytes");
    EXPECT_EQ(readAll(dir / "gamedata/images/room1/back.PNG").second, "png bytes");
    EXPECT_TRUE(isFileExist(dir / "GAMEDATA/IMAGES/ROOM1/BACK.PNG"));
    EXPECT_EQ(file_getSize(dir / "gamedata/images/room1/back.png"), 9u);
    EXPECT_TRUE(isDirExist(dir / "gamedata/images"));

    // An archive whose own name differs in case is found too.
    dir.write("src/m.txt", "member");
    zipFolder("src", "Packs/Music.PAK");
    EXPECT_EQ(readAll(dir / "packs/music/m.txt").second, "member");

    // The real-file-system checks answer for the exact name only.
    EXPECT_FALSE(isFileExistReal(dir / "gamedata/images"));
    EXPECT_TRUE(isFileExistReal(dir / "GameData/Images"));
}

TEST_F(FileAccess, ExactNameIsPreferredOverOtherCase) {
    dir.write("d/File.txt", "upper");
    dir.write("d/file.txt", "lower");
    EXPECT_EQ(readAll(dir / "d/file.txt").second, "lower");
    EXPECT_EQ(readAll(dir / "d/File.txt").second, "upper");
    // Two candidates in other case: the choice is the same every time.
    EXPECT_EQ(readAll(dir / "d/FILE.txt").second, "upper");
}

TEST_F(FileAccess, OpenFailures) {
    const std::string longPath = dir.path() + "/" + std::string(1100, 'a') + "/x.txt";
    errno = 0;
    EXPECT_EQ(fast_openfile(longPath, 0, A_FILE_CASELESS), nullptr);
    EXPECT_EQ(errno, ENAMETOOLONG);

    dir.write("src/f.txt", "x");
    zipFolder("src", "bs.zip");
    EXPECT_TRUE(isFileExist(dir / "bs/f.txt"));
    EXPECT_FALSE(isFileExist(dir / "bs\\f.txt"));  // only '/' separates folders in archives

    errno = 0;
    EXPECT_EQ(fast_openfile(dir / "nothing/here.txt", 0, 0), nullptr);
    EXPECT_EQ(errno, ENOENT);
}

TEST_F(FileAccess, EmptyFilesAndFolders) {
    dir.write("empty.txt", "");
    LogCapture log;
    EXPECT_EQ(readAll(dir / "empty.txt"), std::make_pair(false, std::string("0")));
    EXPECT_FALSE(log.contains("Error"));

    vorn_test::makeDirs(dir / "folder");
    EXPECT_TRUE(isFileExist(dir / "folder"));
    EXPECT_TRUE(isDirExist(dir / "folder/"));
    EXPECT_TRUE(isDirExistReal(dir / "folder/"));
    EXPECT_FALSE(isDirExist(""));

    aFile file(dir / "empty.txt");
    EXPECT_EQ(file.data(), nullptr);
    EXPECT_EQ(file.getSize(), 0u);
}

TEST_F(FileAccess, FolderInsideArchive) {
    dir.write("src/sub/f.txt", "x");
    vorn_test::run(dir / "src", "zip -q '" + dir / "a.zip" + "' sub/ sub/f.txt");
    EXPECT_TRUE(isDirExist(dir / "a/sub"));
    EXPECT_FALSE(isDirExistReal(dir / "a/sub"));
}

TEST_F(FileAccess, FolderKnownOnlyFromItsMembersPaths) {
    // zip -D writes no entries for folders: they exist only as the paths of
    // the files below them.
    dir.write("src/Sub/deeper/f.txt", "x");
    dir.write("src/top.txt", "t");
    vorn_test::run(dir / "src", "zip -qr -D '" + dir / "nd.zip" + "' .");
    ASSERT_EQ(readAll(dir / "nd/Sub/deeper/f.txt").second, "x");

    struct Case {
        const char* name;
        bool folder;
    };
    const Case cases[] = {
        {"nd/Sub", true},
        {"nd/Sub/", true},
        {"nd/sub/DEEPER", true},  // member names ignore case
        {"nd", true},             // the folder that the archive stands in for
        {"nd/Su", false},         // only whole path components count
        {"nd/Sub/deeper/f.txt", false},
        {"nd/top.txt", false},
        {"nd/missing", false},
    };
    for (const Case& c : cases) EXPECT_EQ(isDirExist(dir / c.name), c.folder) << c.name;
}

TEST_F(FileAccess, DamagedArchivesFailCleanly) {
    // Not a zip at all: the open fails and the archive is not cached.
    dir.write("junk.zip", std::string(4096, '\x5a'));
    LogCapture log;
    EXPECT_FALSE(readAll(dir / "junk/f.txt").first);
    EXPECT_TRUE(log.contains("file_readFullAndMalloc. Error open file: " + dir / "junk/f.txt"));
    EXPECT_EQ(zipCasheManager.size(), 0u);

    // A cut-off archive: its directory is gone.
    dir.write("src/f.txt", std::string(5000, 'q'));
    zipFolder("src", "cut.zip");
    const std::string whole = vorn_test::readFile(dir / "cut.zip");
    vorn_test::writeFile(dir / "cut.zip", whole.substr(0, whole.size() / 2));
    EXPECT_FALSE(readAll(dir / "cut/f.txt").first);
    EXPECT_EQ(zipCasheManager.size(), 0u);

    // Members whose directory entry claims sizes the archive cannot hold: a
    // stored member bigger than its stored bytes, and one whose stored bytes
    // lie past the archive's end. Neither is read nor given a size.
    dir.write("big/s.txt", "stored text");
    dir.write("big/t.txt", "more stored text");
    vorn_test::run(dir / "big", "zip -q -0 '" + dir / "claims.zip" + "' s.txt t.txt");
    std::string zip = vorn_test::readFile(dir / "claims.zip");
    const auto put32 = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) zip[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    const size_t first = zip.find("PK\x01\x02");
    const size_t second = zip.find("PK\x01\x02", first + 4);
    ASSERT_NE(second, std::string::npos);
    put32(first + 24, 1852383333u);   // s.txt: uncompressed size
    put32(second + 20, 1852776558u);  // t.txt: compressed size...
    put32(second + 24, 1852776558u);  // ...and uncompressed size
    vorn_test::writeFile(dir / "claims.zip", zip);
    for (const char* member : {"claims/s.txt", "claims/t.txt"}) {
        LogCapture claims;
        EXPECT_FALSE(readAll(dir / member).first) << member;
        EXPECT_TRUE(claims.contains("file_readFullAndMalloc. Error read file: " + dir / member)) << member;
        EXPECT_EQ(file_getSize(dir / member), 0u) << member;
    }
}

TEST_F(FileAccess, CorruptMemberIsNotReturned) {
    std::string text;
    for (int i = 0; i < 400; ++i) text += "line " + std::to_string(i) + " of a compressible text\n";
    dir.write("src/big.txt", text);
    dir.write("src/ok.txt", "fine");
    zipFolder("src", "bad.zip");

    // Overwrite the start of big.txt's deflate stream with bytes that are
    // no valid block.
    std::string zip = vorn_test::readFile(dir / "bad.zip");
    const size_t header = zip.find("PK\x03\x04");
    size_t pos = header;
    while (pos != std::string::npos) {
        const auto u16 = [&](size_t at) {
            return static_cast<size_t>(static_cast<unsigned char>(zip[at])) |
                   static_cast<size_t>(static_cast<unsigned char>(zip[at + 1])) << 8;
        };
        const size_t nameLen = u16(pos + 26), extraLen = u16(pos + 28);
        if (zip.compare(pos + 30, nameLen, "big.txt") == 0) {
            ASSERT_EQ(u16(pos + 8), 8u) << "big.txt should be deflated";
            for (size_t i = 0; i < 16; ++i) zip[pos + 30 + nameLen + extraLen + i] = '\xff';
            break;
        }
        pos = zip.find("PK\x03\x04", pos + 4);
    }
    ASSERT_NE(pos, std::string::npos);
    vorn_test::writeFile(dir / "bad.zip", zip);

    LogCapture log;
    EXPECT_FALSE(readAll(dir / "bad/big.txt").first);
    EXPECT_TRUE(log.contains("file_readFullAndMalloc. Error read file: " + dir / "bad/big.txt"));
    EXPECT_EQ(readAll(dir / "bad/ok.txt").second, "fine");
}

TEST_F(FileAccess, StoredMemberWithWrongCrcIsRefused) {
    // A stored member is copied as it is: a changed byte reads without any
    // error, and only the CRC in the archive's directory shows it.
    const std::string text = "stored text that gets one byte changed";
    dir.write("src/s.txt", text);
    dir.write("src/ok.txt", "fine");
    vorn_test::run(dir / "src", "zip -q -0 '" + dir / "st.zip" + "' s.txt ok.txt");

    std::string zip = vorn_test::readFile(dir / "st.zip");
    const size_t at = zip.find(text);
    ASSERT_NE(at, std::string::npos) << "s.txt should be stored";
    ASSERT_EQ(zip.find(text, at + 1), std::string::npos);
    zip[at + 7] ^= 0x20;
    vorn_test::writeFile(dir / "st.zip", zip);

    LogCapture log;
    EXPECT_FALSE(readAll(dir / "st/s.txt").first);
    EXPECT_TRUE(log.contains("file_readFullAndMalloc. Error read file: " + dir / "st/s.txt"));
    EXPECT_EQ(readAll(dir / "st/ok.txt").second, "fine");
    EXPECT_EQ(readAll(dir / "st/OK.TXT").second, "fine");

    // The size comes from the directory and is still there.
    EXPECT_EQ(file_getSize(dir / "st/s.txt"), text.size());
}

TEST(FileNames, Extract) {
    struct Case {
        const char* name;
        const char* dir;
        const char* file;
        const char* ext;
    };
    const Case cases[] = {
        {"a/b/c.png", "a/b/", "c.png", "png"},
        {"c.tar.gz", "", "c.tar.gz", "gz"},
        {"folder.d/file", "folder.d/", "file", ""},
        {"win\\path\\x.ini", "win\\path\\", "x.ini", "ini"},
        {"/abs/", "/abs/", "", ""},
        {"plain", "", "plain", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(file_extractDir(c.name), c.dir) << c.name;
        EXPECT_EQ(file_extractName(c.name), c.file) << c.name;
        EXPECT_EQ(file_extractExt(c.name), c.ext) << c.name;
    }
}

class FileWrite : public ::testing::Test {
protected:
    // Names in the folder other than `keep`.
    std::vector<std::string> strayFiles(const std::string& keep) {
        std::vector<std::string> out;
        for (const auto& e : std::filesystem::directory_iterator(dir.path()))
            if (e.path().filename() != keep) out.push_back(e.path().filename());
        return out;
    }
    TempDir dir;
};

TEST_F(FileWrite, ReplacesTheWholeFile) {
    const std::string path = dir / "save.dat";
    vorn_test::writeFile(path, std::string(1000, 'o'));
    ASSERT_TRUE(file_writeFull(path, "new", 3));
    EXPECT_EQ(vorn_test::readFile(path), "new");
    EXPECT_TRUE(strayFiles("save.dat").empty());
}

TEST_F(FileWrite, FailedWriteKeepsTheOldFile) {
    const std::string path = dir / "profiles.dat";
    const std::string old(3000, 'o');
    vorn_test::writeFile(path, old);

    // A child process whose files may not grow past 1 KiB: the write stops
    // half-way, as on a full disk.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{1024, 1024};
        setrlimit(RLIMIT_FSIZE, &limit);
        const std::string big(1 << 20, 'n');
        _exit(file_writeFull(path, big.data(), static_cast<uint32_t>(big.size())) ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the write must report failure";
    EXPECT_EQ(vorn_test::readFile(path), old);
    EXPECT_TRUE(strayFiles("profiles.dat").empty());
}

TEST_F(FileWrite, NeverWritesThroughTheReadingFallbacks) {
    // A folder that exists only in other letter case is not written into.
    vorn_test::makeDirs(dir / "Saves");
    LogCapture log;
    EXPECT_FALSE(file_writeFull(dir / "saves/x.dat", "x", 1));
    EXPECT_TRUE(log.contains("file_writeFull. Error open file: " + dir / "saves/x.dat"));
    EXPECT_FALSE(vorn_test::exists(dir / "Saves/x.dat"));
}

}  // namespace
