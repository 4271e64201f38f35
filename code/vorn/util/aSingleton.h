/*
 * Records the most recently constructed T as the one instance, cleared when it is destroyed;
 * getSingleton asserts that one exists, while getSingletonPtr may return null.
 */
#pragma once

#include "vorn/kernel/aLog.h"

// One instance per derived class T, reached through getSingleton().
template <typename T>
class aSingleton {
public:
    // A second T overwrites the pointer, and destroying either one clears it.
    aSingleton() { ms_Singleton = static_cast<T*>(this); }

    ~aSingleton() {
        a_assert_named(ms_Singleton != nullptr, "~aSingleton", "ms_Singleton");
        ms_Singleton = nullptr;
    }

    aSingleton(const aSingleton&) = delete;
    aSingleton& operator=(const aSingleton&) = delete;

    static T* getSingleton() {
        a_assert_named(ms_Singleton != nullptr, "getSingleton", "ms_Singleton");
        return ms_Singleton;
    }

    static T* getSingletonPtr() { return ms_Singleton; }

protected:
    static inline T* ms_Singleton = nullptr;
};
