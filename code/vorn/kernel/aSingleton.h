#pragma once

#include "vorn/kernel/aLog.h"

// One instance per derived class T, reached through getSingleton().
template <typename T>
class aSingleton {
public:
    // A later instance replaces an earlier one without a check.
    aSingleton() { ms_Singleton = this; }

    ~aSingleton() {
        a_assert_named(ms_Singleton != nullptr, "~aSingleton", "ms_Singleton");
        ms_Singleton = nullptr;
    }

    aSingleton(const aSingleton&) = delete;
    aSingleton& operator=(const aSingleton&) = delete;

    static T* getSingleton() {
        a_assert_named(ms_Singleton != nullptr, "getSingleton", "ms_Singleton");
        return static_cast<T*>(ms_Singleton);
    }

    static T* getSingletonPtr() { return static_cast<T*>(ms_Singleton); }

protected:
    // Held as the base and turned into a T only when read: while this base's
    // constructor runs, the T around it does not exist yet, and converting to
    // it there is undefined (and caught by the sanitizer for classes with
    // virtual functions).
    static inline aSingleton* ms_Singleton = nullptr;
};
