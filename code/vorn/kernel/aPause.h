#pragma once

#include <functional>

// Whether the application is paused, as the application decides it. Lower
// layers read it here instead of asking the application above them, and
// those that must act on a change (the sound kit pauses its channels) put a
// hook here. Reading is safe from any thread; set and the hooks are for the
// main thread.
class aPause {
public:
    using Hook = std::function<void(bool paused)>;

    static bool isPaused();
    // Stores the flag and calls every hook with it, in the order they were added.
    static void set(bool paused);

    // Returns an id for removeHook.
    static int addHook(Hook hook);
    static void removeHook(int id);
};
