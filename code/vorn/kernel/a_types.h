#pragma once

#include <strings.h>
#include <cmath>
#include <cstdint>
#include <string>

// Ordering of every name-keyed table that ignores the case of ASCII letters.
struct map_nocase_compare {
    bool operator()(const std::string& a, const std::string& b) const { return strcasecmp(a.c_str(), b.c_str()) < 0; }
};

template <typename T>
inline T a_clamp(T value, T low, T high) {
    if (low > value) return low;
    if (value > high) return high;
    return value;
}

// a_clamp for a level or pan that may come from a file: NaN passes every
// comparison, so it gives `fallback` instead.
template <typename T>
inline T a_clamp_or(T value, T low, T high, T fallback) {
    return std::isnan(value) ? fallback : a_clamp(value, low, high);
}

// Win32-style plain values used by the platform layer and the game.
struct tagRECT {
    int32_t left;
    int32_t top;
    int32_t right;
    int32_t bottom;
};
using RECT = tagRECT;

struct POINT {
    int32_t x;
    int32_t y;
};
