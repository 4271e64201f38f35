#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "vorn/kernel/aCriticalSection.h"

namespace {

using namespace std::chrono_literals;

// Waits for `flag`; true once it is set. The limit only ends a wait for a
// thread that never gets there.
bool waitFor(const std::atomic<bool>& flag) {
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    while (!flag.load()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::yield();
    }
    return true;
}

// Gives a thread blocked on the section a moment in which it could wrongly
// get through.
void holdBriefly() { std::this_thread::sleep_for(3ms); }

}  // namespace

TEST(aCriticalSection, SameThreadReentersAndOtherThreadWaitsForTheLastExit) {
    aCriticalSection section;
    std::atomic<bool> started{false}, entered{false};
    std::thread other;
    {
        aCriticalSection::Mutex outer(&section);
        section.Lock();
        {
            aCriticalSection::Mutex inner(&section);  // third entry, same thread
        }
        section.Lock();  // depth 3 again

        other = std::thread([&] {
            started = true;
            aCriticalSection::Mutex lock(&section);
            entered = true;
        });
        ASSERT_TRUE(waitFor(started));

        holdBriefly();
        EXPECT_FALSE(entered.load()) << "entered while held three times";
        section.Unlock();
        holdBriefly();
        EXPECT_FALSE(entered.load()) << "entered while held twice";
        section.Unlock();
        holdBriefly();
        EXPECT_FALSE(entered.load()) << "entered while held once";
    }
    EXPECT_TRUE(waitFor(entered));
    other.join();

    // Free again for this thread.
    section.Lock();
    section.Unlock();
}

TEST(aCriticalSection, MutexSerialisesSharedWork) {
    aCriticalSection section;
    long counter = 0;
    auto work = [&] {
        for (int i = 0; i < 20000; ++i) {
            aCriticalSection::Mutex lock(&section);
            aCriticalSection::Mutex nested(&section);
            const long seen = counter;
            counter = seen + 1;
        }
    };
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) threads.emplace_back(work);
    for (std::thread& th : threads) th.join();
    EXPECT_EQ(counter, 80000);
}

TEST(aCriticalSection, DerivedClassIsDestroyedThroughTheBase) {
    struct Manager : aCriticalSection {
        explicit Manager(bool* gone) : gone(gone) {}
        ~Manager() override { *gone = true; }
        bool* gone;
    };
    bool gone = false;
    aCriticalSection* section = new Manager(&gone);
    { aCriticalSection::Mutex lock(section); }
    delete section;
    EXPECT_TRUE(gone);
}
