#pragma once

#include <cstdlib>

// Random numbers on the standard generator (values 0 to RAND_MAX = 2^31 - 1),
// seeded by the program entry.

inline int a_rand() { return std::rand(); }

// 0 to n - 1; a range of 0 gives 0.
inline unsigned a_rand(unsigned n) {
    if (n == 0) return 0;
    return static_cast<unsigned>(std::rand()) % n;
}

// min to max - 1; an empty or inverted range gives min.
inline int a_rand(int min, int max) {
    if (max <= min) return min;
    const long long span = static_cast<long long>(max) - min;
    return static_cast<int>(min + std::rand() % span);
}

inline float a_randf(float a, float b) {
    return a + ((b - a) * static_cast<float>(std::rand())) / 2147483648.0f;
}

inline float a_randf(float max) {
    return (static_cast<float>(std::rand()) * max) / 2147483648.0f;
}
