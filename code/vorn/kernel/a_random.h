#pragma once

#include <cstdlib>
#include <string>

// Random numbers on the standard generator (values 0 to RAND_MAX = 2^31 - 1),
// seeded by the program entry.

// The run's seed: the program entry seeds the generator with it (the tick
// count, or the seed the run is given) and keeps it for the starts of play.
void a_seedRun(unsigned seed);
unsigned a_runSeed();

// Seeds the generator for a start of play of `name` (a case): what is drawn
// from there on follows from the run's seed and the name alone, whatever the
// run drew before. A case started anew after a loaded game so deals what a
// fresh start of it deals, and a run given a seed deals every case the same
// however long its menus were played.
void a_seedFor(const std::string& name);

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

namespace a_random_detail {
// rand() as a float. The largest values (above 2^31 - 65) round up to 2^31 in
// single precision, which would let a_randf reach its upper bound; they are
// held at the largest float below 2^31 instead.
inline float randAsFloat() {
    const float r = static_cast<float>(std::rand());
    return r < 2147483648.0f ? r : 2147483520.0f;
}
}  // namespace a_random_detail

// a + (b - a) * u with u in [0, 1).
inline float a_randf(float a, float b) { return a + ((b - a) * a_random_detail::randAsFloat()) / 2147483648.0f; }

// max * u with u in [0, 1).
inline float a_randf(float max) { return (a_random_detail::randAsFloat() * max) / 2147483648.0f; }
