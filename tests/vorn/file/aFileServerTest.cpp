/*
 * Checks how aFileServer expands "name:" prefixes (assigns) into real folders taken from HOME and
 * the XDG variables, how setAssign adds, replaces and refuses assigns, how makeDir and deleteFile
 * work through assigns, how existence checks see zip archives, and how instance() follows
 * construction and destruction. The FileServer fixture points every variable the server looks at
 * into private temp folders. Each test builds its aFileServer only after the fixture has set them,
 * and the first test writes user-dirs.dirs before building it, so every expected path is known in
 * advance.
 */
#include "vorn/file/aFileServer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "support/TestSupport.h"

using vorn_test::LogCapture;
using vorn_test::TempDir;

namespace {

// Sets an environment variable for the life of the object.
class ScopedEnv {
public:
    // Any earlier value is saved before it is overwritten so the destructor can put it back; the 1
    // passed to setenv lets it replace an existing value.
    ScopedEnv(const char* name, const std::string& value) : m_name(name) {
        if (const char* old = std::getenv(name)) m_old = old;
        ::setenv(name, value.c_str(), 1);
    }
    // Restores the saved value, or removes the variable if it had none, so each test leaves the
    // process environment as it found it.
    ~ScopedEnv() {
        if (m_old)
            ::setenv(m_name, m_old->c_str(), 1);
        else
            ::unsetenv(m_name);
    }

private:
    // Only the pointer is kept; the fixture passes string literals, which outlive the object.
    const char* m_name;
    // Empty when the variable was unset before, which tells the destructor to unset it rather than
    // restore it.
    std::optional<std::string> m_old;
};

// A file server over a private home folder, so that system folders are
// looked for in known places.
class FileServer : public ::testing::Test {
protected:
    TempDir home;
    TempDir tmp;
    // These read home and tmp, which are declared above and so are built first; members are
    // destroyed in reverse order, so the environment is restored before the folders go.
    ScopedEnv envHome{"HOME", home.path()};
    ScopedEnv envData{"XDG_DATA_HOME", home / "data"};
    ScopedEnv envConfig{"XDG_CONFIG_HOME", home / "config"};
    ScopedEnv envTmp{"TMPDIR", tmp.path()};
    // The first entry names a folder that doesn't exist, so shared lookups must skip it and reach
    // home/shared.
    ScopedEnv envShared{"XDG_DATA_DIRS", "/nonexistent/share:" + home / "shared"};
};

// usermusic resolves to home/Music although user-dirs.dirs names no music folder, while video,
// desktop and the all* document and program assigns fall back to TMPDIR.
TEST_F(FileServer, SystemFoldersFollowTheXdgFolders) {
    vorn_test::makeDirs(home / "shared");
    vorn_test::makeDirs(home / "Music");
    vorn_test::makeDirs(home / "Docs");
    // Only the documents folder is listed, written with $HOME that must be substituted; the
    // comment line must be skipped.
    home.write("config/user-dirs.dirs", "# comment\nXDG_DOCUMENTS_DIR=\"$HOME/Docs\"\n");
    aFileServer fs;

    // Expected folders end in '/', so appending "x" gives the mangled name; e.g. "temp:x" becomes
    // <tmp>/x.
    const std::string data = home / "data/";
    const std::string temp = tmp.path() + "/";
    struct Case {
        const char* assign;
        std::string folder;
    };
    const Case cases[] = {
        {"userappdata", data},
        {"userstart", data},
        {"userprof", data},
        {"temp", temp},
        {"allappdata", home / "shared/"},
        {"allstart", home / "shared/"},
        {"usermusic", home / "Music/"},
        {"userdocs", home / "Docs/"},
        {"uservideo", temp},
        {"userdesktop", temp},
        {"alldocs", temp},
        {"allprogs", temp},
    };
    // Streaming the assign name into the failure message shows which case failed.
    for (const Case& c : cases) EXPECT_EQ(fs.manglePath(std::string(c.assign) + ":x"), c.folder + "x") << c.assign;

    // The data home is created when it is missing.
    EXPECT_TRUE(fs.dirExists("userappdata:", false));
}

// home/shared isn't made here and /nonexistent/share can't be written, so allappdata falls back to
// TMPDIR.
TEST_F(FileServer, SharedFoldersFallBackToTempWhenNoneIsWritable) {
    aFileServer fs;
    EXPECT_EQ(fs.manglePath("allappdata:KBV/"), tmp.path() + "/KBV/");
}

// Prefixes match ignoring case. A one-letter prefix such as a drive letter, an empty prefix and a
// name with no ':' all pass unchanged without a log line. An unknown prefix of two or more letters
// also passes unchanged, but is logged as not valid.
TEST_F(FileServer, ManglePath) {
    aFileServer fs;
    fs.setAssign("images", "/data/img/");
    LogCapture log;
    struct Case {
        const char* name;
        const char* expected;
        bool logged;
    };
    const Case cases[] = {
        {"images:room/a.png", "/data/img/room/a.png", false},
        {"IMAGES:a.png", "/data/img/a.png", false},
        {"C:foo", "C:foo", false},
        {":foo", ":foo", false},
        {"plain/name.txt", "plain/name.txt", false},
        {"zz:x", "zz:x", true},
    };
    for (const Case& c : cases) {
        // Cleared each round so that a line left by an earlier case can't satisfy the check.
        log.clear();
        EXPECT_EQ(fs.manglePath(c.name), c.expected) << c.name;
        EXPECT_EQ(log.contains(std::string("aFileServer::manglePath(") + c.name + ") not valid!"), c.logged) << c.name;
    }
}

TEST_F(FileServer, SetAssign) {
    aFileServer fs;
    // Taken before the override attempt, to prove that the built-in home assign keeps its value.
    const std::string home = fs.manglePath("home:");
    LogCapture log;

    fs.setAssign("x", "/nowhere/");
    EXPECT_TRUE(log.contains("aFileServer::setAssign(x) less than 2 chars, ignored"));

    // A built-in name given in other case is refused and logged, while a user assign set twice
    // below is replaced silently, also matched ignoring case.
    fs.setAssign("HOME", "/elsewhere/");
    EXPECT_TRUE(log.contains("aFileServer::setAssign(HOME) override failed!"));
    EXPECT_EQ(fs.manglePath("home:"), home);

    log.clear();
    fs.setAssign("music", "/a/");
    fs.setAssign("Music", "/b/");
    EXPECT_EQ(fs.manglePath("music:t.ogg"), "/b/t.ogg");
    EXPECT_TRUE(log.lines().empty());

    // A value is expanded when it is set; later changes don't reach it.
    fs.setAssign("language", "/data/en/");
    fs.setAssign("gui", "language:GUI/");
    EXPECT_EQ(fs.manglePath("gui:x"), "/data/en/GUI/x");
    fs.setAssign("language", "/data/fr/");
    EXPECT_EQ(fs.manglePath("gui:x"), "/data/en/GUI/x");
}

TEST_F(FileServer, MakeDirAndDeleteFile) {
    aFileServer fs;
    fs.setAssign("work", tmp.path() + "/");
    LogCapture log;

    EXPECT_TRUE(fs.makeDir("work:a/b/c/"));
    EXPECT_TRUE(fs.dirExists("work:a/b/c", false));
    EXPECT_TRUE(fs.makeDir("work:a/b/c"));  // already there
    EXPECT_TRUE(log.lines().empty());

    // A file stands where a folder should be made.
    tmp.write("blocker", "x");
    EXPECT_FALSE(fs.makeDir("work:blocker/sub"));
    // The log names the mangled path, followed by "...".
    EXPECT_TRUE(log.contains("aFileServer::makeDir(" + tmp.path() + "/blocker/sub...) failed!"));

    log.clear();
    EXPECT_FALSE(fs.deleteFile("work:missing.txt"));
    // deleteFile logs the name as it was given, not the mangled path.
    EXPECT_TRUE(log.contains("aFileServer::deleteFile(work:missing.txt) failed!"));
    log.clear();
    tmp.write("gone.txt", "x");
    EXPECT_TRUE(fs.deleteFile("work:gone.txt"));
    EXPECT_FALSE(vorn_test::exists(tmp / "gone.txt"));
    EXPECT_TRUE(log.lines().empty());
}

// With its second argument true, fileExists finds the member inside GameData/investigations.zip,
// which stands in for the folder investigations. With false it finds nothing, and dirExists with
// false doesn't see that folder either.
TEST_F(FileServer, ExistenceInArchivesAndThroughAssigns) {
    aFileServer fs;
    fs.setAssign("gamedata", tmp.path() + "/GameData/");
    tmp.write("src/Rooms/hall.ini", "[Room]\n");
    vorn_test::makeDirs(tmp / "GameData");
    // zip is run inside src so that member names start at Rooms/ without the src prefix.
    vorn_test::run(tmp / "src", "zip -qr '" + tmp / "GameData/investigations.zip" + "' .");

    EXPECT_TRUE(fs.fileExists("gamedata:investigations/Rooms/hall.ini", true));
    EXPECT_FALSE(fs.fileExists("gamedata:investigations/Rooms/hall.ini", false));
    EXPECT_TRUE(fs.dirExists("gamedata:", false));
    EXPECT_FALSE(fs.dirExists("gamedata:investigations", false));
}

// instance() follows the newest server: building a second one while another exists logs a line and
// replaces the registration. Destroying the newer one clears the slot instead of handing it back
// to the older one.
TEST(FileServerSingleton, OnlyTheNewestIsRegistered) {
    EXPECT_EQ(aFileServer::instance(), nullptr);
    {
        aFileServer first;
        EXPECT_EQ(aFileServer::instance(), &first);
        LogCapture log;
        {
            aFileServer second;
            EXPECT_EQ(aFileServer::instance(), &second);
            EXPECT_TRUE(log.contains("aFileServer: Singleton==0"));
        }
        // first is still alive here, yet instance() is null.
        EXPECT_EQ(aFileServer::instance(), nullptr);
    }
    EXPECT_EQ(aFileServer::instance(), nullptr);
}

}  // namespace
