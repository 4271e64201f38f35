#pragma once

// Trajectory files made byte by byte, for the reader's and the curve's tests.

#include <cstdint>
#include <string>
#include <vector>

#include "vorn/curves/aTrajectoryFile.h"

namespace curve_test {

inline void put32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// A trajectory file: the block count, the given block sizes, then the blocks.
inline std::string trajectoryFile(uint32_t count, const std::vector<uint32_t>& sizes, int type, bool closed,
                                  const std::vector<Gdiplus::Point>& knots, const std::vector<int>& kinds) {
    std::string out;
    put32(out, count);
    for (uint32_t s : sizes) put32(out, s);
    put32(out, static_cast<uint32_t>(type));
    out += static_cast<char>(closed ? 1 : 0);
    out += std::string(3, '\0');
    for (const auto& k : knots) {
        put32(out, static_cast<uint32_t>(k.X));
        put32(out, static_cast<uint32_t>(k.Y));
    }
    for (int kind : kinds) {
        put32(out, static_cast<uint32_t>(kind));
        out += std::string(4, '\0');
    }
    return out;
}

}  // namespace curve_test
