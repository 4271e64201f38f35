#pragma once

#include <string>

// An exclusive lock on a file, held from a successful tryLock until unlock
// or destruction. The system releases it when the process ends in any way,
// a crash included, so a lock left by a dead process never blocks. Two
// holders are told apart by their open files: a second aFileLock on the
// same path fails even within one process.
class aFileLock {
public:
    aFileLock() = default;
    ~aFileLock();

    aFileLock(const aFileLock&) = delete;
    aFileLock& operator=(const aFileLock&) = delete;

    // Takes the lock on `path` (the file is made when missing; its contents
    // are left alone) without waiting; false when another holder has it or
    // the file cannot be opened. A lock already held is released first.
    bool tryLock(const std::string& path);
    void unlock();
    bool isLocked() const { return fd >= 0; }

private:
    int fd = -1;
};
