#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/save/SaveWriter.h"

class SaveLoadEntity;

// One save file at a time: collects the records of a tree of entities and
// writes the file, or reads and checks a file and hands each entity its
// record by name.
//
// The file, before scrambling (all integers unsigned 32-bit little-endian):
//
//   version, record count N,
//   N records: entity name with its 0 byte, data length L, L bytes of data,
//   checksum of every byte before it.
//
// Records follow each other in the order their entities finished saving:
// every entity's children before the entity. The file stores no link from a
// child to its parent. Nothing may follow the last record but the checksum.
//
// Checksum: an unsigned 8-bit running value x and a 32-bit sum, both 0 at
// first; the bytes are visited from the last to the first, x ^= byte, then
// sum += x (x taken as 0..255, never sign-extended), wrapping at 2^32.
//
// Scrambling: the byte at position i of the file (from 0, checksum included)
// is XORed with (i % kScrambleModulus) and with kScrambleByte; the same
// operation restores it.
class SaveLoadSystem {
public:
    enum MODE { MODE_SAVE = 0, MODE_LOAD = 1, MODE_IDLE = 2 };

    // BeginLoad with this version accepts a file of any version.
    static constexpr uint32_t ANY_VERSION = 0xFFFFFFFFu;
    // The version of saved games (the build number of the game).
    static constexpr uint32_t SAVED_GAME_VERSION = 4051;
    static constexpr size_t MIN_FILE_SIZE = 12;
    static constexpr uint32_t kScrambleModulus = 251;
    static constexpr uint8_t kScrambleByte = 0xA5;

    // Where one record lies in a file (offsets from the file's first byte).
    struct Record {
        std::string name;
        size_t offset = 0;      // of its name
        size_t dataOffset = 0;  // of its data
        uint32_t length = 0;    // of its data
    };

    SaveLoadSystem();
    virtual ~SaveLoadSystem();
    SaveLoadSystem(const SaveLoadSystem&) = delete;
    SaveLoadSystem& operator=(const SaveLoadSystem&) = delete;

    // Starts a save into `fileName` (assign paths allowed), dropping any
    // save or load still open.
    void BeginSave(const std::string& fileName, unsigned long version);
    // Appends the records of the entity's children, then the entity's own.
    void SaveEntity(SaveLoadEntity* entity);
    // Ends a save or a load. A save is written whole through a temporary
    // file, so the old file survives a failed write; false (and logged) when
    // the file could not be written. True after a load or when idle.
    bool Finish();
    // Ends a save without writing it: the file's bytes, exactly as Finish
    // would write them, go into `image` (emptied first). False, with
    // `image` left empty, when no save was open or it grew too large.
    bool FinishIntoImage(std::vector<unsigned char>& image);
    // Writes a file image that FinishIntoImage made, as Finish writes one
    // (whole, through a temporary file); false and logged when it could not
    // be written.
    static bool WriteImage(const std::string& fileName, const std::vector<unsigned char>& image);

    // Reads and checks a file; true when it was accepted and the system is
    // loading. A rejected file is logged with the reason.
    bool BeginLoad(const std::string& fileName, unsigned long version);
    // Whether the last BeginLoad read its file and refused it whole (its
    // size, version, checksum or records were wrong), as against finding
    // no file, or one it could not read.
    bool IsFileRefused() const { return m_fileRefused; }
    // Offers the entity's children their records, then gives the entity its
    // own. False when there is no record of its name (the entity keeps its
    // values) or the entity's reading of it failed or left bytes unread (the
    // record is refused with a log line naming the file and the record).
    bool LoadEntity(SaveLoadEntity* entity);
    // Whether the file being loaded holds a record of that name: tells a
    // missing record (the entity keeps its values) from a refused one.
    bool HasRecord(const std::string& name) const { return m_index.count(name) != 0; }
    // The records refused since BeginLoad, in the order they were refused,
    // their names as the log shows them. A refused record is damage: an
    // owner that loads a tree of entities asks here whether any part of it
    // was refused before it plays on with the rest.
    const std::vector<std::string>& GetRefusedRecords() const { return m_refused; }

    // Moves a file that was refused aside, to its name + ".refused-" and
    // the local date and time ("-2", "-3" ... when that name is taken), so
    // that a later save does not overwrite what may still be read by hand
    // or by a later version. The new name, or "" when it could not be
    // moved (the file then stays where it is). Logs nothing.
    static std::string MoveRefusedFileAside(const std::string& fileName);

    int GetMode() const { return m_mode; }
    const std::string& GetFileName() const { return m_fileName; }

    static uint32_t CalculateChecksum(const unsigned char* bytes, size_t count);
    // Scrambles the bytes of a whole file in place, or unscrambles them.
    static void Scramble(unsigned char* bytes, size_t count);
    // Checks an unscrambled file image: its size, its version (unless
    // ANY_VERSION), its checksum and that every record lies inside it with
    // nothing after the last. The records found are appended in file
    // order, also when a later one fails; false with the reason in `why`.
    static bool ParseImage(const unsigned char* bytes, size_t size, uint32_t version, std::vector<Record>& records,
                           std::string& why);

private:
    void discard();

    std::map<std::string, Record> m_index;
    int m_mode = MODE_IDLE;
    SaveWriter m_out;
    std::unique_ptr<unsigned char[]> m_loaded;
    size_t m_loadedSize = 0;
    std::string m_fileName;
    uint32_t m_recordCount = 0;
    std::vector<std::string> m_refused;
    // A record or the whole save grew past what 32 bits can count.
    bool m_tooLarge = false;
    bool m_fileRefused = false;
};
