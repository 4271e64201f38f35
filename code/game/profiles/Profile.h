#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class SaveReader;
class SaveWriter;

// One player's settings and the name of his saved game. A plain value:
// copyable and assignable.
class Profile {
public:
    // The profile of a first start: "Player", sound 0.75, music 0.3, tips
    // shown, full screen.
    Profile();

    // A profile for a newly typed name: the defaults of a new player (sound
    // 0.75, music 0.5, tips shown), with the template's reserved flag and
    // full-screen mode.
    static Profile CreateByName(const std::wstring& name, const Profile& templ);

    // The profile's record:
    //   name          8-bit text in Windows code page 1251 with a 0 byte
    //   sound volume  float
    //   music volume  float
    //   reserved      32-bit
    //   reserved flag, show tips, full screen   one byte each
    void Save(SaveWriter& out) const;
    // Reads a record; false, with the reader failed and the profile
    // unchanged, when the record is cut short.
    bool Load(SaveReader& in);
    // An empty name and the 15 bytes after it.
    static constexpr size_t MIN_RECORD_SIZE = 16;

    // Whether the record keeps the name as it is: every character is ASCII
    // or in code page 1251. Any other character would be stored as '?'.
    static bool IsNameStorable(const std::wstring& name);

    // The profile's saved game: the saved-games folder, the file-name
    // prefix, "_", FileNamePart(name) and ".save".
    std::string GetFileName() const;
    // Deletes the saved game when there is one.
    void DeleteSavedGame() const;

    // The name as part of a file name, in UTF-8: every character that could
    // lead out of the saves folder or upset a file system ("/", "\", control
    // characters, and a "." at the start) becomes "_". The name itself stays
    // as typed; only its file name is made safe. A part longer than
    // kMaxFileNamePart bytes would make the saved game's name (with the
    // temporary name it is written through, or the name of a refused file
    // kept aside) longer than a file system allows: it is cut at a
    // character's end and ends in "~" and 8 hex digits of a hash of the
    // whole part, so that two long names that begin alike keep two files.
    static std::string FileNamePart(const std::wstring& name);
    // A file name holds at most 255 bytes; the prefix, "_", ".save", the
    // temporary name's 8 bytes and a refused file's ".refused-" date and
    // number (26) fit beside this many.
    static constexpr size_t kMaxFileNamePart = 200;

    bool operator==(const Profile&) const = default;

    std::wstring name;
    float soundVolume;
    float musicVolume;
    uint32_t reservedValue;  // stored and loaded, read by nothing
    uint8_t reservedFlag;    // stored and loaded, read by nothing
    uint8_t showTips;        // 0 or 1
    uint8_t fullScreen;      // 0 or 1

    // The profile being played: its volumes, tips and full-screen mode are
    // the game's, and it names the saved game.
    static Profile Current;
};
