#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <string>
#include <vector>

#include "vorn/kernel/aRoot.h"

// A sectioned file of keys and values read into memory:
//
//   ; comment
//   #include "assign:other.ini"
//   [Section]
//   Key = value ; comment
//
// Lookups go through a section cursor and a key cursor. Sections of one name
// may repeat and keys of one name may repeat inside a section; all are kept
// in file order. Names compare exactly. Values are only changed in memory.
class aOptionsFile : public aRoot {
public:
    struct Key {
        std::string name;
        std::string value;
    };
    struct Section {
        std::string name;
        std::vector<Key> keys;
    };

    aOptionsFile() = default;
    explicit aOptionsFile(const std::string& name) { load(name); }
    // Copies keep the cursor positions (same section, same key) in their
    // own lists.
    aOptionsFile(const aOptionsFile&) = default;
    aOptionsFile& operator=(const aOptionsFile&) = default;

    // Replaces the contents with the file's and makes its first section
    // current. True when the file was read (a missing file leaves no
    // sections).
    bool load(const std::string& name);
    // Removes every section; both cursors then stand at the end.
    void clear();
    // The file the lines about its values name: the one loaded last, or the
    // one a file made in memory stands for.
    const std::string& getFileName() const { return m_fileName; }
    void setFileName(const std::string& name) { m_fileName = name; }
    // Appends an empty section, also when one of that name exists.
    void createSection(const std::string& name);

    void firstSection();
    void nextSection();
    bool isEndOfSections() const;
    // The first section of exactly that name becomes current; false (cursor
    // unchanged) when there is none.
    bool goSectionByName(const std::string& name);
    std::string getCurrentSectionName() const;

    // Call firstKeyInCurrentSection whenever the section cursor has moved: a
    // key cursor left in another section counts as past the last key.
    bool firstKeyInCurrentSection();
    bool nextKeyInCurrentSection();
    bool isEndOfKeysInCurrentSection() const;
    std::string getCurrentKeyNameInCurrentSection() const;
    std::string getCurrentKeyValueInCurrentSection() const;

    // Lookups in the current section; the first key of the name counts.
    bool isKeyExistInCurrentSection(const std::string& key) const;
    std::string getFromCurrentSection(const std::string& key) const;
    // toInt of the value; a value that is no number (no digits after the
    // blanks and sign) or does not fit an int is logged with the file, the
    // section and the key, and read as toInt reads it.
    int getIntFromCurrentSection(const std::string& key) const;
    void getListFromCurrentSection(std::list<std::string>* out, const std::string& key) const;
    void getIntListFromCurrentSection(std::list<int>* out, const std::string& key) const;

    // Lookups by section name: get and getList read the first section of
    // that name only; isKeyExist looks at every section of that name.
    bool isKeyExist(const std::string& section, const std::string& key) const;
    std::string get(const std::string& section, const std::string& key) const;
    void getList(std::list<std::string>* out, const std::string& section, const std::string& key) const;

    // In every section of that name: the first key of that name gets the
    // value, or the key is appended.
    void set(const std::string& section, const std::string& key, const std::string& value);

    // Appends the pieces of `value` between runs of ',' and ' ' (a tab is
    // part of a piece); the list is not emptied first.
    static void keyToStringList(std::list<std::string>* out, const std::string& value);
    // The same pieces, each converted with toInt.
    static void keyToIntList(std::list<int>* out, const std::string& value);
    // atoi: leading white space, an optional sign, decimal digits up to the
    // first other character; 0 without digits. Out-of-range numbers are
    // clamped to the int range.
    static int toInt(const std::string& text);
    // toInt's value, and whether the text held digits and fit an int.
    enum class IntText { kNumber, kNoNumber, kTooBig };
    static IntText readInt(const std::string& text, int& value);
    // A colour or other 32-bit word in hexadecimal as "%x" reads it (no
    // prefix needed, leading white space skipped); false, with `value`
    // unchanged, when the text does not start with a hex digit.
    static bool toHex(const std::string& text, uint32_t& value);

private:
    struct ParseState;
    bool parseFile(const std::string& name, ParseState& state);
    void parseLine(const std::string& line, const std::string& fileName, ParseState& state);

    // Logs a value of the current section that getIntFromCurrentSection
    // finds no fitting int in; the value read.
    int checkedInt(const std::string& key, const std::string& text) const;

    const Section* currentSection() const;
    const Key* currentKey() const;

    static constexpr size_t npos = static_cast<size_t>(-1);

    std::vector<Section> m_sections;
    // Index of the current section, npos when there is none. Indices rather
    // than iterators: appending sections or keys never moves a cursor, and
    // a copy gets the same positions for free.
    size_t m_section = npos;
    // The key cursor: the section it was set in and the key's index there
    // (npos past the last key).
    size_t m_keySection = npos;
    size_t m_key = npos;
    // The file read last, for the lines about its values.
    std::string m_fileName;
};
