/*
 * Reads a sectioned key/value file into a vector of sections and serves lookups through index
 * cursors. load clears the contents and parses recursively through parseFile and parseLine, which
 * follow quoted #include lines with one shared ParseState. It then puts the section cursor on the
 * first section. The key cursor remembers the section it was set in, so currentKey reports the end
 * once the section cursor moves. Integer reads go through readInt, which uses strtol and clamps,
 * and checkedInt logs values that are no number or overflow.
 */
#include "vorn/file/aOptionsFile.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "vorn/file/aFile.h"
#include "vorn/file/aFileServer.h"
#include "vorn/file/aStringList.h"
#include "vorn/kernel/aLog.h"

namespace {

// The path that an include names, for telling whether a file is already being
// read: assigns expanded, "." and ".." folded away.
std::string includeIdentity(const std::string& name) {
    std::string path = name;
    // Without a file server the name is only normalised, so an assign and its expanded path count
    // as different files.
    if (aFileServer* fs = aFileServer::instance()) path = fs->manglePath(name);
    // lexically_normal works on the text alone: "dir/./x/../a.ini" becomes "dir/a.ini" without
    // touching the disk.
    return std::filesystem::path(path).lexically_normal().string();
}

void logLiteral(const std::string& text) { aRoot::writeLog(text.c_str()); }

}  // namespace

// What one top-level load shares with the files that it includes.
struct aOptionsFile::ParseState {
    // Set by the first section line; key lines before it are refused. An
    // included file that starts sections sets it for its includer too.
    bool sectionStarted = false;
    // The files being read, outermost first.
    std::vector<std::string> open;
};

bool aOptionsFile::load(const std::string& name) {
    // Clearing first means a failed load leaves no sections rather than the previous contents.
    clear();
    m_fileName = name;
    ParseState state;
    // The state is local to this call, so the include chain and sectionStarted start fresh on
    // every load.
    const bool read = parseFile(name, state);
    // Sections from included files count as well; with none the cursor stays at npos.
    firstSection();
    return read;
}

void aOptionsFile::clear() {
    m_sections.clear();
    m_section = npos;
    m_keySection = npos;
    m_key = npos;
}

void aOptionsFile::createSection(const std::string& name) { m_sections.push_back(Section{name, {}}); }

bool aOptionsFile::parseFile(const std::string& name, ParseState& state) {
    const std::string identity = includeIdentity(name);
    // Only files still open in the current chain are compared, so A including B including A stops
    // at the second A, while a file included twice one after the other is read twice.
    if (std::find(state.open.begin(), state.open.end(), identity) != state.open.end()) {
        logLiteral("aOptionsFile. Recursive include: " + name);
        return false;
    }
    aStringList lines(name);
    lines.first();
    // An existing but empty file still counts as read; only when no lines came back does
    // isFileExist decide.
    const bool read = !lines.isEnd() || isFileExist(name);
    // The identity is pushed only after the lines are in memory and popped once they are parsed,
    // so it guards exactly the nested includes.
    state.open.push_back(identity);
    for (; !lines.isEnd(); lines.next()) parseLine(lines.getCurrentElem(), name, state);
    state.open.pop_back();
    return read;
}

void aOptionsFile::parseLine(const std::string& line, const std::string& fileName, ParseState& state) {
    // Only the space counts as blank here: a tab is an ordinary character.
    const size_t start = line.find_first_not_of(' ');
    // Lines of spaces only and lines whose first non-space is ';' are skipped.
    if (start == std::string::npos || line[start] == ';') return;
    const std::string_view rest = std::string_view(line).substr(start);

    if (rest.starts_with("#include")) {
        // At least one character follows "#include" before the opening quote;
        // without a quoted name the file "" is read, which adds nothing.
        std::string included;
        // For `#include "a.ini"` the quotes sit at 9 and 15, giving the name "a.ini" of length 15
        // - 9 - 1 = 5.
        const size_t open = rest.find('"', 9);
        if (open != std::string_view::npos) {
            const size_t close = rest.find('"', open + 1);
            // An unclosed quote takes the rest of the line as the name.
            included = std::string(
                rest.substr(open + 1, close == std::string_view::npos ? std::string_view::npos : close - open - 1));
        }
        // The file layer takes C strings: a name ends at its first NUL.
        included.resize(std::min(included.size(), included.find('\0')));
        // The result is discarded: an include that cannot be read adds no lines and parsing goes
        // on with the next line.
        parseFile(included, state);
        return;
    }

    // The name runs from after '[' to the first ']', and text after it is ignored: "[Video] ; x"
    // gives "Video". Without ']' the rest of the line is the name.
    if (rest.front() == '[') {
        const size_t close = rest.find(']', 1);
        createSection(
            std::string(rest.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1)));
        state.sectionStarted = true;
        return;
    }

    // Key lines before any section line are logged with the file that holds them and dropped.
    if (!state.sectionStarted || m_sections.empty()) {
        logLiteral("aOptionsFile. Incorrect file: " + fileName);
        return;
    }
    // For "Width = 800 ; px" the name ends at 5 and the value spans 8 to 12, giving "800 ":
    // trailing spaces before ';' stay in the value. A tab is part of the name.
    size_t nameEnd = rest.find_first_of(" =");
    if (nameEnd == std::string_view::npos) nameEnd = rest.size();
    // Every leading space and '=' is skipped, so "K==x" gives the value "x".
    size_t valueStart = rest.find_first_not_of(" =", nameEnd);
    if (valueStart == std::string_view::npos) valueStart = rest.size();
    const size_t valueEnd = std::min(rest.find(';', valueStart), rest.size());
    // Keys always go to the section created last, even when an included file created it.
    m_sections.back().keys.push_back(
        Key{std::string(rest.substr(0, nameEnd)), std::string(rest.substr(valueStart, valueEnd - valueStart))});
}

// ---- section cursor

void aOptionsFile::firstSection() { m_section = m_sections.empty() ? npos : 0; }

void aOptionsFile::nextSection() {
    // Once past the end, the cursor stays at npos; only firstSection or goSectionByName moves it
    // back.
    if (m_section == npos) return;
    ++m_section;
    if (m_section >= m_sections.size()) m_section = npos;
}

bool aOptionsFile::isEndOfSections() const { return currentSection() == nullptr; }

// The key cursor is not reset here; because it stays tied to its old section, it reads as past the
// end until firstKeyInCurrentSection is called.
bool aOptionsFile::goSectionByName(const std::string& name) {
    for (size_t i = 0; i < m_sections.size(); ++i) {
        if (m_sections[i].name == name) {
            m_section = i;
            return true;
        }
    }
    return false;
}

std::string aOptionsFile::getCurrentSectionName() const {
    const Section* section = currentSection();
    return section != nullptr ? section->name : std::string();
}

const aOptionsFile::Section* aOptionsFile::currentSection() const {
    // npos is never below the size, so the end needs no separate test.
    return m_section < m_sections.size() ? &m_sections[m_section] : nullptr;
}

// ---- key cursor

bool aOptionsFile::firstKeyInCurrentSection() {
    const Section* section = currentSection();
    if (section == nullptr) return false;
    m_keySection = m_section;
    // An empty section still returns true, with the key cursor already at the end.
    m_key = section->keys.empty() ? npos : 0;
    return true;
}

bool aOptionsFile::nextKeyInCurrentSection() {
    const Section* section = currentSection();
    // False when no key is current, whether the cursor has run off the end or the section cursor
    // has moved since.
    if (currentKey() == nullptr) return false;
    ++m_key;
    // section is non-null here, because a current key implies a current section.
    if (m_key >= section->keys.size()) m_key = npos;
    return true;
}

bool aOptionsFile::isEndOfKeysInCurrentSection() const { return currentKey() == nullptr; }

std::string aOptionsFile::getCurrentKeyNameInCurrentSection() const {
    const Key* key = currentKey();
    return key != nullptr ? key->name : std::string();
}

std::string aOptionsFile::getCurrentKeyValueInCurrentSection() const {
    const Key* key = currentKey();
    return key != nullptr ? key->value : std::string();
}

const aOptionsFile::Key* aOptionsFile::currentKey() const {
    const Section* section = currentSection();
    // Even when m_key is a valid index, a key cursor set in another section reads as the end.
    if (section == nullptr || m_keySection != m_section || m_key >= section->keys.size()) return nullptr;
    return &section->keys[m_key];
}

// ---- lookups

namespace {

// Linear scan; the first key of the name wins, so later duplicates are reached only through the
// key cursor.
const aOptionsFile::Key* findKey(const aOptionsFile::Section& section, const std::string& key) {
    for (const aOptionsFile::Key& k : section.keys)
        if (k.name == key) return &k;
    return nullptr;
}

}  // namespace

bool aOptionsFile::isKeyExistInCurrentSection(const std::string& key) const {
    const Section* section = currentSection();
    return section != nullptr && findKey(*section, key) != nullptr;
}

std::string aOptionsFile::getFromCurrentSection(const std::string& key) const {
    const Section* section = currentSection();
    if (section == nullptr) {
        a_log("aOptionsFile. Error get key \"%s\" from unspecified current section!", key.c_str());
        return std::string();
    }
    if (const Key* k = findKey(*section, key)) return k->value;
    a_log("aOptionsFile. Cannot find key \"%s\" in current section!", key.c_str());
    return std::string();
}

int aOptionsFile::getIntFromCurrentSection(const std::string& key) const {
    // A missing key is logged by the look-up and reads as 0, as ever.
    const std::string text = getFromCurrentSection(key);
    // A missing key yields "" from the look-up, which toInt reads as 0 without a second log line.
    if (!isKeyExistInCurrentSection(key)) return toInt(text);
    return checkedInt(key, text);
}

int aOptionsFile::checkedInt(const std::string& key, const std::string& text) const {
    int value = 0;
    const IntText kind = readInt(text, value);
    if (kind == IntText::kNumber) return value;
    const std::string section = getCurrentSectionName();
    // The logged number is the one returned: 0 for no digits, or INT_MIN or INT_MAX after
    // clamping.
    a_log("aOptionsFile. %s, section [%s]: key \"%s\" = \"%s\" %s, read as %d", m_fileName.c_str(), section.c_str(),
          key.c_str(), text.c_str(), kind == IntText::kNoNumber ? "is not a number" : "does not fit an int", value);
    return value;
}

void aOptionsFile::getListFromCurrentSection(std::list<std::string>* out, const std::string& key) const {
    keyToStringList(out, getFromCurrentSection(key));
}

void aOptionsFile::getIntListFromCurrentSection(std::list<int>* out, const std::string& key) const {
    if (!a_assert(out != nullptr)) return;
    std::list<std::string> pieces;
    keyToStringList(&pieces, getFromCurrentSection(key));
    // Each piece is checked on its own, so "1, x, 3" logs once for "x" and appends 1, 0, 3.
    for (const std::string& piece : pieces) out->push_back(checkedInt(key, piece));
}

bool aOptionsFile::isKeyExist(const std::string& section, const std::string& key) const {
    for (const Section& s : m_sections)
        if (s.name == section && findKey(s, key) != nullptr) return true;
    return false;
}

std::string aOptionsFile::get(const std::string& section, const std::string& key) const {
    for (const Section& s : m_sections) {
        if (s.name != section) continue;
        if (const Key* k = findKey(s, key)) return k->value;
        // The search stops at the first section of the name even when a later one of that name
        // holds the key.
        logLiteral("aOptionsFile. Cannot find key: [" + section + "]." + key);
        return std::string();
    }
    logLiteral("aOptionsFile. Cannot find section: [" + section + "]");
    return std::string();
}

void aOptionsFile::getList(std::list<std::string>* out, const std::string& section, const std::string& key) const {
    keyToStringList(out, get(section, key));
}

void aOptionsFile::set(const std::string& section, const std::string& key, const std::string& value) {
    bool found = false;
    // Nothing stops at the first match: every section of that name is changed, and a key is
    // appended where one is missing.
    for (Section& s : m_sections) {
        if (s.name != section) continue;
        found = true;
        auto it = std::find_if(s.keys.begin(), s.keys.end(), [&](const Key& k) { return k.name == key; });
        if (it != s.keys.end())
            it->value = value;
        else
            s.keys.push_back(Key{key, value});
    }
    // No section is created when none matches; the value is dropped after the log line.
    if (!found) logLiteral("aOptionsFile. Cannot find section for set: " + section);
}

// ---- list helpers

void aOptionsFile::keyToStringList(std::list<std::string>* out, const std::string& value) {
    if (!a_assert(out != nullptr)) return;
    size_t pos = 0;
    // Runs of ',' and ' ' separate pieces, so "1, 2,,3" gives "1", "2", "3", and an empty or
    // all-separator value appends nothing.
    while ((pos = value.find_first_not_of(", ", pos)) != std::string::npos) {
        const size_t end = std::min(value.find_first_of(", ", pos), value.size());
        out->push_back(value.substr(pos, end - pos));
        pos = end;
    }
}

void aOptionsFile::keyToIntList(std::list<int>* out, const std::string& value) {
    if (!a_assert(out != nullptr)) return;
    std::list<std::string> pieces;
    keyToStringList(&pieces, value);
    for (const std::string& piece : pieces) out->push_back(toInt(piece));
}

bool aOptionsFile::toHex(const std::string& text, uint32_t& value) {
    unsigned int read = 0;
    // "%x" reads as strtoul does with base 16, so an optional sign and "0x" prefix are accepted:
    // "FF8000" gives 0xFF8000.
    if (std::sscanf(text.c_str(), "%x", &read) != 1) return false;
    value = read;
    return true;
}

int aOptionsFile::toInt(const std::string& text) {
    int value = 0;
    readInt(text, value);
    return value;
}

aOptionsFile::IntText aOptionsFile::readInt(const std::string& text, int& value) {
    // strtol rather than atoi: atoi's result is undefined when the number
    // does not fit.
    char* end = nullptr;
    // strtol sets errno only on overflow, so it is cleared first to keep an older ERANGE from
    // being mistaken for one.
    errno = 0;
    const long n = std::strtol(text.c_str(), &end, 10);
    // Where long is wider than int, "3000000000" fits a long but not an int and is caught by the
    // range test; where they are the same width, ERANGE catches it.
    const bool tooBig = errno == ERANGE || n < INT_MIN || n > INT_MAX;
    // "3000000000" is read as 2147483647.
    value = static_cast<int>(std::clamp<long>(n, INT_MIN, INT_MAX));
    // No digits leave end at the start and n at 0; trailing text after digits is accepted, so
    // "12abc" gives 12 as a number.
    if (end == text.c_str()) return IntText::kNoNumber;
    return tooBig ? IntText::kTooBig : IntText::kNumber;
}
