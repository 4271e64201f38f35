/*
 * Writes and reads a scrambled, checksummed record file. For a save, call BeginSave, then
 * SaveEntity on each root, which recurses through SaveChildren so that children come first, then
 * Finish, or FinishIntoImage followed by WriteImage. BeginLoad reads the file, unscrambles it,
 * checks it with ParseImage and indexes the records by name. LoadEntity then gives each entity a
 * SaveReader bounded to its record and refuses one that fails or reads short. discard returns the
 * system to idle at each begin and each end, so one system handles one file at a time.
 */
#include "game/save/SaveLoadSystem.h"

#include <cstdio>
#include <cstring>
#include <ctime>
#include <limits>

#include "game/save/SaveLoadEntity.h"
#include "game/save/SaveReader.h"
#include "game/save/SaveValues.h"
#include "vorn/file/aFile.h"
#include "vorn/file/aFileServer.h"
#include "vorn/kernel/aLog.h"

namespace {

// The smallest record: an empty name's 0 byte and the data length.
constexpr size_t kMinRecordSize = 1 + 4;

// Reads little-endian: the bytes 01 00 00 00 give 1.
uint32_t readU32(const unsigned char* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}

// A record name for a log line: bytes outside printable ASCII as \xNN.
std::string printable(const std::string& name) {
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    for (const char ch : name) {
        const auto c = static_cast<unsigned char>(ch);
        // The backslash is escaped too, so a name a\b prints as a\x5Cb and stays unambiguous.
        if (c >= 0x20 && c < 0x7F && c != '\\') {
            out += ch;
        } else {
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

}  // namespace

SaveLoadSystem::SaveLoadSystem() = default;

SaveLoadSystem::~SaveLoadSystem() = default;

// m_fileName and m_fileRefused are left alone, so GetFileName and IsFileRefused still answer after
// a save or load ends.
void SaveLoadSystem::discard() {
    m_index.clear();
    m_out.release();
    m_loaded.reset();
    m_loadedSize = 0;
    m_recordCount = 0;
    m_refused.clear();
    m_tooLarge = false;
    m_mode = MODE_IDLE;
}

void SaveLoadSystem::BeginSave(const std::string& fileName, unsigned long version) {
    discard();
    m_fileName = fileName;
    m_out.putU32(static_cast<uint32_t>(version));
    // The placeholder sits at offset 4, which FinishIntoImage patches.
    m_out.putU32(0);  // the record count, stored by Finish
    m_mode = MODE_SAVE;
}

void SaveLoadSystem::SaveEntity(SaveLoadEntity* entity) {
    if (m_mode == MODE_LOAD) {
        a_log("SaveLoadSystem: Error call to SaveEntity() in load progress!");
        return;
    }
    // Any mode other than save ends the call, so records can be added only between BeginSave and
    // the end of the save.
    if (m_mode != MODE_SAVE) {
        a_log("SaveLoadSystem: Error call to SaveEntity() with no save begun!");
        return;
    }
    if (entity == nullptr) return;
    // Children go first, so every child's record comes before its parent's.
    entity->SaveChildren(this);
    ++m_recordCount;
    PutValue(m_out, entity->GetEntityName());
    // The length slot is written as 0 and patched after SaveSelf. If the slot is at 10 and
    // SaveSelf writes 5 bytes, the size becomes 19 and the length 19 − 10 − 4 = 5.
    const size_t lengthAt = m_out.size();
    m_out.putU32(0);
    entity->SaveSelf(this, m_out);
    const size_t length = m_out.size() - lengthAt - 4;
    // Too large is only remembered here; the save fails later, in FinishIntoImage.
    if (length > std::numeric_limits<uint32_t>::max()) m_tooLarge = true;
    m_out.patchU32(lengthAt, static_cast<uint32_t>(length));
}

bool SaveLoadSystem::Finish() {
    // With no save open, Finish just resets and reports success, which is how a load is ended.
    if (m_mode != MODE_SAVE) {
        discard();
        return true;
    }
    const std::string fileName = m_fileName;
    std::vector<unsigned char> image;
    if (!FinishIntoImage(image)) {
        a_log("SaveLoadSystem: file \"%s\" save failed!", fileName.c_str());
        return false;
    }
    return WriteImage(fileName, image);
}

bool SaveLoadSystem::FinishIntoImage(std::vector<unsigned char>& image) {
    image.clear();
    if (m_mode != MODE_SAVE) {
        discard();
        return false;
    }
    // The count is patched before the checksum is taken, so the checksum covers it. The checksum
    // itself is then scrambled with the rest of the image.
    m_out.patchU32(4, m_recordCount);
    const uint32_t checksum = CalculateChecksum(m_out.data(), m_out.size());
    m_out.putU32(checksum);
    // file_writeFull takes a 32-bit size.
    const bool fits = !m_tooLarge && m_out.size() <= std::numeric_limits<uint32_t>::max();
    if (fits) {
        image.assign(m_out.data(), m_out.data() + m_out.size());
        Scramble(image.data(), image.size());
    }
    // discard runs on both paths, so after a failed save the system is idle and the records are
    // gone.
    discard();
    return fits;
}

bool SaveLoadSystem::WriteImage(const std::string& fileName, const std::vector<unsigned char>& image) {
    // An empty image is refused, so WriteImage after a failed FinishIntoImage writes nothing.
    const bool written = !image.empty() && image.size() <= std::numeric_limits<uint32_t>::max() &&
                         file_writeFull(fileName, image.data(), static_cast<uint32_t>(image.size()));
    if (!written) a_log("SaveLoadSystem: file \"%s\" save failed!", fileName.c_str());
    return written;
}

bool SaveLoadSystem::BeginLoad(const std::string& fileName, unsigned long version) {
    // Whatever was open is dropped, so a failed load leaves the system idle.
    discard();
    m_fileRefused = false;
    m_fileName = fileName;
    // A file that is not there yet (a first start, a player who has not
    // saved) is no failure: there is nothing to load. One that is there and
    // cannot be read is reported below.
    if (!isFileExistReal(fileName) && !isFileExist(fileName)) return false;

    uint32_t size = 0;
    std::unique_ptr<unsigned char[]> data(file_readFullAndMalloc(fileName, &size));
    std::vector<Record> records;
    std::string why;
    bool ok = false;
    if (!data) {
        why = "the file cannot be read or is empty";
    } else {
        // The bytes are unscrambled in place before any check, because the checksum and all
        // offsets refer to the unscrambled bytes.
        Scramble(data.get(), size);
        ok = ParseImage(data.get(), size, static_cast<uint32_t>(version), records, why);
    }
    if (!ok) {
        a_log("SaveLoadSystem: file \"%s\" load failed!", fileName.c_str());
        a_log("SaveLoadSystem: file \"%s\": %s", fileName.c_str(), why.c_str());
        // Only bytes that were read and refused are worth keeping; what
        // cannot be read (no file but a folder, say) is left where it is.
        m_fileRefused = data != nullptr;
        return false;
    }
    // m_recordCount counts every parsed record, repeats included, so m_index may hold fewer
    // entries.
    for (Record& record : records) m_index.emplace(record.name, std::move(record));  // the first of a name wins
    // The buffer is kept because every record's dataOffset points into it.
    m_loaded = std::move(data);
    m_loadedSize = size;
    m_recordCount = static_cast<uint32_t>(records.size());
    m_mode = MODE_LOAD;
    return true;
}

bool SaveLoadSystem::LoadEntity(SaveLoadEntity* entity) {
    if (m_mode == MODE_SAVE) {
        a_log("SaveLoadSystem: Error call to LoadEntity() in save progress!");
        return false;
    }
    if (m_mode != MODE_LOAD) {
        a_log("SaveLoadSystem: Error call to LoadEntity() with no file loaded!");
        return false;
    }
    if (entity == nullptr) return false;
    // Children load before the entity, matching the order in which they were saved.
    entity->LoadChildren(this);
    // A child may have ended the load; its records are gone then.
    if (m_mode != MODE_LOAD) return false;
    const auto it = m_index.find(entity->GetEntityName());
    // With no record, this returns false without a log line; HasRecord lets callers tell this case
    // from a refusal.
    if (it == m_index.end()) return false;
    // The name and length are copied out of the index entry before LoadSelf, which is handed the
    // system.
    const std::string name = it->second.name;
    const uint32_t length = it->second.length;
    SaveReader in(m_loaded.get() + it->second.dataOffset, length);
    entity->LoadSelf(this, in);
    std::string why;
    if (in.failed())
        why = in.error();
    else if (!in.atEnd())
        why = std::to_string(in.remaining()) + " of its " + std::to_string(length) + " bytes left unread";
    if (!why.empty()) {
        a_log("SaveLoadSystem: file \"%s\", record \"%s\" refused: %s", m_fileName.c_str(), printable(name).c_str(),
              why.c_str());
        m_refused.push_back(printable(name));
        return false;
    }
    return true;
}

std::string SaveLoadSystem::MoveRefusedFileAside(const std::string& fileName) {
    aFileServer* files = aFileServer::instance();
    // Gives "" with no file server, or when the rename fails.
    if (files == nullptr) return "";
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char date[32];
    std::strftime(date, sizeof date, "%Y%m%d-%H%M%S", &local);
    std::string aside = fileName + ".refused-" + date;
    // Tries -2, -3 and so on until fileExists reports the name as free.
    for (int n = 2; files->fileExists(aside, false); ++n)
        aside = fileName + ".refused-" + date + "-" + std::to_string(n);
    // std::rename works on the paths that manglePath returns for the server's names.
    if (std::rename(files->manglePath(fileName).c_str(), files->manglePath(aside).c_str()) != 0) return "";
    return aside;
}

uint32_t SaveLoadSystem::CalculateChecksum(const unsigned char* bytes, size_t count) {
    uint8_t x = 0;
    uint32_t sum = 0;
    // Example: for the bytes 01 02, 02 is visited first and x becomes 2, then 01 makes x 3, so the
    // sum is 2 + 3 = 5.
    for (size_t i = count; i > 0; --i) {
        x ^= bytes[i - 1];
        sum += x;
    }
    return sum;
}

void SaveLoadSystem::Scramble(unsigned char* bytes, size_t count) {
    // The mask depends only on the position, so running this twice restores the bytes. The modulus
    // is below 256, so i % kScrambleModulus fits in a byte.
    for (size_t i = 0; i < count; ++i) bytes[i] ^= static_cast<unsigned char>((i % kScrambleModulus) ^ kScrambleByte);
}

bool SaveLoadSystem::ParseImage(const unsigned char* bytes, size_t size, uint32_t version, std::vector<Record>& records,
                                std::string& why) {
    // The minimum of 12 bytes is the version, the count and the checksum with no records.
    if (bytes == nullptr || size < MIN_FILE_SIZE) {
        why = "the file has " + std::to_string(bytes == nullptr ? 0 : size) + " bytes, fewer than " +
              std::to_string(MIN_FILE_SIZE);
        return false;
    }
    const uint32_t stored = readU32(bytes);
    if (version != ANY_VERSION && stored != version) {
        why = "version " + std::to_string(stored) + " where " + std::to_string(version) + " is wanted";
        return false;
    }
    // end is where the checksum begins, and the records must fill the range from 8 to end exactly.
    const size_t end = size - 4;
    const uint32_t checksum = CalculateChecksum(bytes, end);
    if (checksum != readU32(bytes + end)) {
        why = "the checksum does not match";
        return false;
    }
    const uint32_t count = readU32(bytes + 4);
    size_t pos = 8;
    // Each record takes at least 5 bytes, so 20 bytes of records allow at most 4. A huge count is
    // stopped here, before the loop.
    if (count > (end - pos) / kMinRecordSize) {
        why = "a record count of " + std::to_string(count) + " where at most " +
              std::to_string((end - pos) / kMinRecordSize) + " records fit";
        return false;
    }
    for (uint32_t i = 0; i < count; ++i) {
        const std::string which = "record " + std::to_string(i);
        // The search stops at end, so a name cannot reach into the checksum.
        const void* zero = std::memchr(bytes + pos, 0, end - pos);
        if (zero == nullptr) {
            why = which + ": its name at offset " + std::to_string(pos) + " runs into the checksum";
            return false;
        }
        Record record;
        record.offset = pos;
        const size_t nameLength = static_cast<size_t>(static_cast<const unsigned char*>(zero) - (bytes + pos));
        record.name.assign(reinterpret_cast<const char*>(bytes + pos), nameLength);
        pos += nameLength + 1;
        const std::string named = which + " (\"" + printable(record.name) + "\")";
        if (end - pos < 4) {
            why = named + ": its data length runs into the checksum";
            return false;
        }
        record.length = readU32(bytes + pos);
        pos += 4;
        // Compared as end − pos, which cannot wrap because pos never passes end here, rather than
        // as pos plus the length.
        if (record.length > end - pos) {
            why = named + ": " + std::to_string(record.length) + " bytes of data where " + std::to_string(end - pos) +
                  " are left before the checksum";
            return false;
        }
        record.dataOffset = pos;
        pos += record.length;
        records.push_back(std::move(record));
    }
    // Spare bytes fail the file: one byte left before the checksum gives "1 bytes after the last
    // record".
    if (pos != end) {
        why = std::to_string(end - pos) + " bytes after the last record";
        return false;
    }
    return true;
}
