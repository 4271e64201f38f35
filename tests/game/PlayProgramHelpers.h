#pragma once

// What the end-to-end runs of play look at: the saved game's place, pixels
// of screenshots against each other or against the demo's pictures, and
// the lines of the log.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "support/ProgramRun.h"
#include "support/TestSupport.h"

namespace play_program {

using vorn_test::Picture;
using vorn_test::ProgramRun;

inline const char* const kSavedGame = "Saved Games/Brasswick Studio/KBV/KBV_Player.save";

// Two pixels differ by more than the tolerance in a channel.
inline bool pixelsDiffer(uint32_t p, uint32_t q, int tolerance) {
    for (int shift = 0; shift < 24; shift += 8) {
        const int d = static_cast<int>((p >> shift) & 0xFF) - static_cast<int>((q >> shift) & 0xFF);
        if (d > tolerance || d < -tolerance) return true;
    }
    return false;
}

// How many pixels of a rectangle of the screen differ from a rectangle of
// another picture by more than the tolerance in a channel.
inline size_t differing(const Picture& screen, uint32_t x0, uint32_t y0, const Picture& picture, uint32_t px,
                        uint32_t py, uint32_t w, uint32_t h, int tolerance = 24) {
    size_t count = 0;
    for (uint32_t y = 0; y < h; ++y)
        for (uint32_t x = 0; x < w; ++x)
            if (pixelsDiffer(screen.at(x0 + x, y0 + y), picture.at(px + x, py + y), tolerance)) ++count;
    return count;
}

// The same for one rectangle of two screens, leaving out a second
// rectangle (where something moves on its own).
inline size_t differing(const Picture& a, const Picture& b, uint32_t x0, uint32_t y0, uint32_t w, uint32_t h,
                        uint32_t skipX = 0, uint32_t skipY = 0, uint32_t skipW = 0, uint32_t skipH = 0,
                        int tolerance = 24) {
    size_t count = 0;
    for (uint32_t y = y0; y < y0 + h; ++y)
        for (uint32_t x = x0; x < x0 + w; ++x) {
            if (x >= skipX && x < skipX + skipW && y >= skipY && y < skipY + skipH) continue;
            if (pixelsDiffer(a.at(x, y), b.at(x, y), tolerance)) ++count;
        }
    return count;
}

// A demo picture as 32-bit PNG in the run's folder.
inline Picture demoPicture(const ProgramRun& run, const std::string& relative, const std::string& name) {
    vorn_test::run(run.folder().path(), "convert " VORN_SOURCE_DIR "/data/GameData/" + relative + " PNG32:" + name);
    return Picture::load(run.folder() / name);
}

// The log's lines that hold a text, but for those that also hold any of
// the excuses.
inline std::vector<std::string> linesWith(const std::string& log, const std::string& text,
                                          std::initializer_list<const char*> excuses = {}) {
    std::vector<std::string> found;
    size_t begin = 0;
    while (begin < log.size()) {
        size_t end = log.find('\n', begin);
        if (end == std::string::npos) end = log.size();
        const std::string line = log.substr(begin, end - begin);
        bool excused = false;
        for (const char* excuse : excuses) excused = excused || line.find(excuse) != std::string::npos;
        if (!excused && line.find(text) != std::string::npos) found.push_back(line);
        begin = end + 1;
    }
    return found;
}

}  // namespace play_program
