#pragma once

#include <cstdint>
#include <vector>

#include "vorn/kernel/aTime.h"

namespace vorn_test {

// A clock that stands still until told to move; every Sleep on it is
// recorded and moves it on. Installed for the life of the object.
class FakeClock {
public:
    FakeClock() {
        const aClockSource source{&FakeClock::now, &FakeClock::sleep, this};
        aTime_setClockSource(&source);
    }
    ~FakeClock() { aTime_setClockSource(nullptr); }
    FakeClock(const FakeClock&) = delete;
    FakeClock& operator=(const FakeClock&) = delete;

    void advanceMs(double ms) { m_now += static_cast<uint64_t>(ms * 1e6); }
    const std::vector<unsigned>& sleeps() const { return m_sleeps; }
    void clearSleeps() { m_sleeps.clear(); }

private:
    static uint64_t now(void* self) { return static_cast<FakeClock*>(self)->m_now; }
    static void sleep(void* self, unsigned ms) {
        auto* clock = static_cast<FakeClock*>(self);
        clock->m_sleeps.push_back(ms);
        clock->m_now += static_cast<uint64_t>(ms) * 1000000ull;
    }

    uint64_t m_now = 5000000000ull;
    std::vector<unsigned> m_sleeps;
};

}  // namespace vorn_test
