#pragma once

#include <mutex>

// Re-entrant lock: the thread that holds it may enter again; each entry needs
// its own exit.
class aCriticalSection {
public:
    aCriticalSection() = default;
    virtual ~aCriticalSection() = default;

    aCriticalSection(const aCriticalSection&) = delete;
    aCriticalSection& operator=(const aCriticalSection&) = delete;

    void Lock() { m_region.lock(); }
    void Unlock() { m_region.unlock(); }

    // Scoped lock around every access that a worker shares with the main thread.
    class Mutex {
    public:
        explicit Mutex(aCriticalSection* section) : m_section(section) { m_section->Lock(); }
        ~Mutex() { m_section->Unlock(); }
        Mutex(const Mutex&) = delete;
        Mutex& operator=(const Mutex&) = delete;

    private:
        aCriticalSection* m_section;
    };

private:
    std::recursive_mutex m_region;
};
