#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <thread>

#include "vorn/kernel/aTime.h"

namespace vorn_test {

// A clock that moves only when the test moves it. Sleeps still take their
// real time, so that a task of its own (such as the music manager's) waits
// between its steps instead of spinning; reading it from that task is safe.
// Installed for the life of the object.
class HeldClock {
public:
    HeldClock() {
        const aClockSource source{&HeldClock::now, &HeldClock::sleep, this};
        aTime_setClockSource(&source);
    }
    ~HeldClock() { aTime_setClockSource(nullptr); }
    HeldClock(const HeldClock&) = delete;
    HeldClock& operator=(const HeldClock&) = delete;

    void advanceMs(double ms) { m_now += static_cast<uint64_t>(ms * 1e6); }

private:
    static uint64_t now(void* self) { return static_cast<HeldClock*>(self)->m_now.load(); }
    static void sleep(void*, unsigned ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

    std::atomic<uint64_t> m_now{5000000000ull};
};

}  // namespace vorn_test
