#pragma once

// Byte strings for save tests: written out as hex, and readers over them.

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <initializer_list>
#include <string>

#include "game/save/SaveLoadSystem.h"
#include "game/save/SaveReader.h"
#include "game/save/SaveWriter.h"

namespace game_test {

// "01 02 FF": easy to read in a failure message.
inline std::string hex(const std::string& bytes) {
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    for (size_t i = 0; i < bytes.size(); ++i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (i > 0) out += ' ';
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

inline std::string bytes(std::initializer_list<int> values) {
    std::string out;
    for (const int v : values) out += static_cast<char>(v);
    return out;
}

inline std::string written(const SaveWriter& out) {
    return std::string(reinterpret_cast<const char*>(out.data()), out.size());
}

inline SaveReader readerOver(const std::string& data) {
    return SaveReader(reinterpret_cast<const unsigned char*>(data.data()), data.size());
}
// The reader points into the text, which must outlive it.
SaveReader readerOver(std::string&& data) = delete;

inline std::string u32(uint32_t v) {
    return bytes({int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF), int(v >> 24)});
}

// The record with the first run of `from` at or after `start` replaced by
// `to`; a run that is not there fails the test and leaves the record as it
// is.
inline std::string swapped(const std::string& record, const std::string& from, const std::string& to,
                           size_t start = 0) {
    std::string changed = record;
    const size_t at = changed.find(from, start);
    EXPECT_NE(at, std::string::npos) << hex(from);
    if (at != std::string::npos) changed.replace(at, from.size(), to);
    return changed;
}

// A 32-bit float as it is saved.
inline std::string f32(float v) { return u32(std::bit_cast<uint32_t>(v)); }

// A narrow text with its 0 byte.
inline std::string z(const std::string& text) { return text + std::string(1, '\0'); }

// A file image made by hand: the checksum appended, then scrambled.
inline std::string sealed(const std::string& body) {
    std::string file =
        body + u32(SaveLoadSystem::CalculateChecksum(reinterpret_cast<const unsigned char*>(body.data()), body.size()));
    SaveLoadSystem::Scramble(reinterpret_cast<unsigned char*>(file.data()), file.size());
    return file;
}

inline std::string unscrambled(std::string file) {
    SaveLoadSystem::Scramble(reinterpret_cast<unsigned char*>(file.data()), file.size());
    return file;
}

}  // namespace game_test
