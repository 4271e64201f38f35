/*
 * Keeps the pause flag in an atomic and the hooks in a function-local static list, which is
 * created on first use.
 */
#include "vorn/kernel/aPause.h"

#include <atomic>
#include <utility>
#include <vector>

namespace {

std::atomic<bool> g_paused{false};

struct Entry {
    int id;
    aPause::Hook hook;
};

std::vector<Entry>& hooks() {
    static std::vector<Entry> list;
    return list;
}

// Ids start at 1 and only increase, so a removed hook's id is not handed out again.
int g_nextId = 1;

}  // namespace

bool aPause::isPaused() { return g_paused.load(std::memory_order_relaxed); }

void aPause::set(bool paused) {
    g_paused.store(paused, std::memory_order_relaxed);
    // A hook may add or remove hooks; walk a copy.
    const std::vector<Entry> current = hooks();
    for (const Entry& entry : current) entry.hook(paused);
}

int aPause::addHook(Hook hook) {
    const int id = g_nextId++;
    hooks().push_back(Entry{id, std::move(hook)});
    return id;
}

void aPause::removeHook(int id) {
    auto& list = hooks();
    for (auto it = list.begin(); it != list.end(); ++it) {
        // Removes only the first entry with that id; an unknown id does nothing.
        if (it->id == id) {
            list.erase(it);
            return;
        }
    }
}
