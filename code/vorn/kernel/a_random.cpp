#include "vorn/kernel/a_random.h"

#include <cstdint>

namespace {

unsigned runSeed = 0;

// The last steps of a well-known 32-bit hash: every bit of the input moves
// about half of the output's, so two names or two run seeds that differ in
// one bit give unrelated seeds.
uint32_t mix(uint32_t h) {
    h ^= h >> 16;
    h *= 0x85EBCA6Bu;
    h ^= h >> 13;
    h *= 0xC2B2AE35u;
    h ^= h >> 16;
    return h;
}

uint32_t seedOf(uint32_t run, const std::string& name) {
    // FNV-1a over the name's bytes, then the run's seed mixed in.
    uint32_t h = 2166136261u;
    for (const char c : name) {
        h ^= static_cast<unsigned char>(c);
        h *= 16777619u;
    }
    return mix(h ^ mix(run + 0x9E3779B9u));
}

}  // namespace

void a_seedRun(unsigned seed) {
    runSeed = seed;
    std::srand(seed);
}

unsigned a_runSeed() { return runSeed; }

void a_seedFor(const std::string& name) { std::srand(seedOf(runSeed, name)); }
