/*
 * Builds and holds the table of assigns, the names such as "home" or "temp" that stand for real
 * folders, and turns "name:rest" paths into real paths. The home folder is worked out once from
 * the command line, an environment variable or the executable's folder, and the system-folder
 * assigns are located through the XDG settings. Folders that cannot be found fall back to "temp:".
 * The constructor registers the single instance, and its order matters because setAssign expands
 * each value as it stores it.
 */
#include "vorn/file/aFileServer.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "vorn/file/aFile.h"
#include "vorn/kernel/aLog.h"

// Set by the constructor; the destructor clears it only when it still points at the object being
// destroyed.
aFileServer* aFileServer::Singleton = nullptr;

namespace {

std::string withSlash(std::string path) {
    if (path.empty() || path.back() != '/') path += '/';
    return path;
}

std::string envOrEmpty(const char* name) {
    const char* v = std::getenv(name);
    return v != nullptr ? std::string(v) : std::string();
}

bool isDir(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Creates `path` and its missing parents; true when it is a folder afterwards.
bool ensureDir(const std::string& path) {
    if (path.empty()) return false;
    // Each prefix that ends before a '/' or at the end is made in turn. For "/a/b" that is "/a",
    // then "/a/b". Starting at 1 keeps a leading '/' from trying mkdir("").
    for (size_t i = 1; i <= path.size(); ++i) {
        if (i == path.size() || path[i] == '/') {
            const std::string part = path.substr(0, i);
            if (::mkdir(part.c_str(), 0777) != 0 && errno != EEXIST) return false;
        }
    }
    // EEXIST is also returned when a plain file has the name, so the folder is checked again here.
    return isDir(path);
}

std::string userHome() {
    std::string home = envOrEmpty("HOME");
    return home.empty() ? std::string("/") : home;
}

std::string dataHome() {
    const std::string xdg = envOrEmpty("XDG_DATA_HOME");
    // Relative values are invalid for XDG variables and are ignored.
    if (!xdg.empty() && xdg[0] == '/') return xdg;
    return withSlash(userHome()) + ".local/share";
}

// XDG_<KIND>_DIR from user-dirs.dirs, else $HOME/<fallback>.
std::string userDir(const char* kind, const char* fallback) {
    std::string config = envOrEmpty("XDG_CONFIG_HOME");
    if (config.empty() || config[0] != '/') config = withSlash(userHome()) + ".config";
    std::ifstream in(config + "/user-dirs.dirs");
    const std::string key = std::string("XDG_") + kind + "_DIR=";
    std::string line;
    while (std::getline(in, line)) {
        if (line.compare(0, key.size(), key) != 0) continue;
        std::string value = line.substr(key.size());
        // A line XDG_MUSIC_DIR="$HOME/Music" loses its quotes, and $HOME is replaced by
        // userHome(), giving that value + "/Music". A value that is still not absolute is skipped,
        // and the first absolute match wins.
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
        if (value.compare(0, 5, "$HOME") == 0) value = userHome() + value.substr(5);
        if (!value.empty() && value[0] == '/') return value;
    }
    return withSlash(userHome()) + fallback;
}

// The first folder of XDG_DATA_DIRS that this user may write to.
std::string sharedDataDir() {
    std::string dirs = envOrEmpty("XDG_DATA_DIRS");
    if (dirs.empty()) dirs = "/usr/local/share/:/usr/share/";
    size_t pos = 0;
    // Entries separated by ':' are tried in order; relative, missing or unwritable ones are
    // skipped, and "" means none qualified.
    while (pos <= dirs.size()) {
        size_t end = dirs.find(':', pos);
        if (end == std::string::npos) end = dirs.size();
        const std::string dir = dirs.substr(pos, end - pos);
        if (!dir.empty() && dir[0] == '/' && isDir(dir) && ::access(dir.c_str(), W_OK) == 0) return dir;
        pos = end + 1;
    }
    return "";
}

std::string tempDir() {
    const std::string tmp = envOrEmpty("TMPDIR");
    // TMPDIR is used only when it names an existing folder.
    if (!tmp.empty() && isDir(tmp)) return withSlash(tmp);
    return "/tmp/";
}

// The value of a "--home DIR" or "--home=DIR" argument of this process.
std::string homeFromCommandLine() {
    // The arguments are separated by NUL bytes. args[0] is the program and is skipped. A "--home"
    // with nothing after it is ignored, and the first match wins.
    std::ifstream in("/proc/self/cmdline", std::ios::binary);
    const std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> args;
    size_t pos = 0;
    while (pos < all.size()) {
        const size_t end = all.find('\0', pos);
        args.push_back(all.substr(pos, end == std::string::npos ? std::string::npos : end - pos));
        if (end == std::string::npos) break;
        pos = end + 1;
    }
    for (size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "--home" && i + 1 < args.size()) return args[i + 1];
        if (args[i].compare(0, 7, "--home=") == 0) return args[i].substr(7);
    }
    return "";
}

std::string absolute(const std::string& path) {
    char* real = ::realpath(path.c_str(), nullptr);
    // realpath fails for a path that does not exist, and the path is then kept as given.
    if (real == nullptr) return path;
    std::string result(real);
    std::free(real);
    return result;
}

// One system-folder assign: the real folder it stands for, "" when there is none.
struct SystemFolder {
    const char* assign;
    std::string (*locate)();
};

// The data home is created when missing; "" only when it cannot be made.
std::string locateDataHome() {
    const std::string dir = dataHome();
    return ensureDir(dir) ? dir : "";
}
std::string locateShared() { return sharedDataDir(); }
std::string locateNothing() { return ""; }
// The other user folders are never created, so a missing one yields "" and its assign becomes
// "temp:".
std::string existing(const std::string& dir) { return isDir(dir) ? dir : ""; }
std::string locateDocs() { return existing(userDir("DOCUMENTS", "Documents")); }
std::string locateMusic() { return existing(userDir("MUSIC", "Music")); }
std::string locateVideos() { return existing(userDir("VIDEOS", "Videos")); }
std::string locateDesktop() { return existing(userDir("DESKTOP", "Desktop")); }
std::string locateUserProgs() { return existing(withSlash(userHome()) + ".local/bin"); }

// Saved games, the user's application data and its start folder all live in
// the XDG data home; folders shared by all users in the first writable
// XDG data folder; folders that have no counterpart point at temp:.
const SystemFolder const_assigns[] = {
    {"userprof", locateDataHome},   {"userdocs", locateDocs},        {"usermusic", locateMusic},
    {"uservideo", locateVideos},    {"userdesktop", locateDesktop},  {"userstart", locateDataHome},
    {"userprogs", locateUserProgs}, {"userappdata", locateDataHome}, {"alldocs", locateNothing},
    {"allmusic", locateNothing},    {"allvideo", locateNothing},     {"allstart", locateShared},
    {"allprogs", locateNothing},    {"allappdata", locateShared},
};

}  // namespace

namespace {

// Changed by getHomeDir, which getHomeOrigin calls first so that the value matches the computed
// folder.
const char* g_homeOrigin = "the program's own folder";

}  // namespace

const char* aFileServer::getHomeOrigin() {
    getHomeDir();
    return g_homeOrigin;
}

const std::string& aFileServer::getHomeDir() {
    // Kept in a function so that a file server built during static
    // initialisation (the application is a global object) finds it ready.
    static std::string homeDir;
    // Empty means not yet computed. The result is never empty (at worst "/"), so this runs once.
    if (homeDir.empty()) {
        std::string dir = homeFromCommandLine();
        if (!dir.empty()) g_homeOrigin = "--home";
        if (dir.empty()) {
            dir = envOrEmpty("VORN_HOME");
            if (!dir.empty()) g_homeOrigin = "VORN_HOME";
        }
        if (dir.empty()) {
            char exe[4096];
            // readlink does not end the text with NUL, hence the room left for it.
            // "/opt/x/bin/prog" becomes "/opt/x/bin", which then gets its real path and a trailing
            // slash.
            const ssize_t n = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
            if (n > 0) {
                exe[n] = '\0';
                dir = exe;
                const size_t sep = dir.rfind('/');
                dir = sep == std::string::npos ? std::string() : dir.substr(0, sep);
            }
        }
        homeDir = dir.empty() ? std::string("/") : withSlash(absolute(dir));
    }
    return homeDir;
}

aFileServer::aFileServer() {
    a_assert_named(Singleton == nullptr, "aFileServer", "Singleton==0");
    Singleton = this;

    // home and temp are set before the table because setAssign expands values at once, so a
    // "temp:" fallback is stored as the temp folder's path.
    setAssign("home", getHomeDir());
    setAssign("temp", tempDir());
    for (const SystemFolder& folder : const_assigns) {
        const std::string path = folder.locate();
        if (!path.empty())
            setAssign(folder.assign, withSlash(path));
        else
            setAssign(folder.assign, "temp:");
    }
}

aFileServer::~aFileServer() {
    a_assert_named(Singleton != nullptr, "~aFileServer", "Singleton");
    if (Singleton == this) Singleton = nullptr;
}

void aFileServer::setAssign(const std::string& name, const std::string& value) {
    // Matches manglePath, which treats a prefix of fewer than 2 characters before ':' as no
    // assign.
    if (name.size() < 2) {
        a_log("aFileServer::setAssign(%s) less than 2 chars, ignored", name.c_str());
        return;
    }
    // home can be set only once, by the constructor. strcasecmp refuses "HOME" and other spellings
    // too, and later attempts are logged and ignored.
    if (strcasecmp(name.c_str(), "home") == 0 && m_assigns.count(name) != 0) {
        a_log("aFileServer::setAssign(%s) override failed!", name.c_str());
        return;
    }
    // Expansion happens now: an assign defined through another keeps that one's folder as it was
    // at this call and does not follow later changes.
    const std::string expanded = manglePath(value);
    auto it = m_assigns.find(name);
    if (it != m_assigns.end())
        it->second = expanded;
    else
        m_assigns.emplace(name, expanded);
}

std::string aFileServer::getAssign(const std::string& name) const {
    auto it = m_assigns.find(name);
    return it != m_assigns.end() ? it->second : std::string();
}

std::string aFileServer::manglePath(const std::string& name) const {
    const size_t colon = name.find(':');
    // With "images" standing for "/x/img/", "images:a/b.png" becomes "/x/img/a/b.png". No colon,
    // or a colon at position 0 or 1, leaves the name as written; an unknown assign is logged and
    // also returned unchanged.
    if (colon == std::string::npos || colon < 2) return name;
    auto it = m_assigns.find(name.substr(0, colon));
    if (it == m_assigns.end()) {
        a_log("aFileServer::manglePath(%s) not valid!", name.c_str());
        return name;
    }
    return it->second + name.substr(colon + 1);
}

bool aFileServer::makeDir(const std::string& name) {
    const std::string path = manglePath(name);
    // Both '/' and '\\' separate components, and each prefix is created in turn. mkdir's own
    // result is not used; isDir decides success.
    for (size_t i = 1; i <= path.size(); ++i) {
        const bool atEnd = i == path.size();
        if (!atEnd && path[i] != '/' && path[i] != '\\') continue;
        // With a trailing separator the whole folder was already handled at that separator.
        if (atEnd && (path[i - 1] == '/' || path[i - 1] == '\\')) break;  // done at the separator
        const std::string part = path.substr(0, i);
        ::mkdir(part.c_str(), 0777);
        // Whatever stopped it (a missing parent, no permission, a full disk,
        // a file of that name), the folder is not there.
        if (!isDir(part)) {
            a_log("aFileServer::makeDir(%s...) failed!", path.c_str());
            return false;
        }
    }
    return true;
}

bool aFileServer::deleteFile(const std::string& name) {
    // The log shows the name as given, before expansion.
    if (::unlink(manglePath(name).c_str()) != 0) {
        a_log("aFileServer::deleteFile(%s) failed!", name.c_str());
        return false;
    }
    return true;
}

bool aFileServer::fileExists(const std::string& name, bool alsoInArchives) const {
    // The aFile functions expand the name through the file server themselves, so it is passed on
    // unexpanded.
    return alsoInArchives ? isFileExist(name) : isFileExistReal(name);
}

bool aFileServer::dirExists(const std::string& name, bool alsoInArchives) const {
    return alsoInArchives ? isDirExist(name) : isDirExistReal(name);
}
