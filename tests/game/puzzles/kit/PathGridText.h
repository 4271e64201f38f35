#pragma once

// A path grid written out for a test's expectation.

#include <cstdint>
#include <string>

#include "game/puzzles/kit/paths/CPathEngine.h"

namespace kit_test {

// The grid's cells as rows of '#' (closed) and '.' (open), each row ending
// in a line feed.
inline std::string picture(const CPathEngine& engine) {
    std::string out;
    for (uint32_t y = 0; y < engine.GetHeight(); ++y) {
        for (uint32_t x = 0; x < engine.GetWidth(); ++x)
            out += engine.GetCellState(static_cast<int32_t>(x), static_cast<int32_t>(y)) ? '.' : '#';
        out += '\n';
    }
    return out;
}

}  // namespace kit_test
