/*
 * Implements aFileLock with a non-blocking flock on a descriptor kept in fd; -1 means no lock is
 * held.
 */
#include "vorn/kernel/aFileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

aFileLock::~aFileLock() { unlock(); }

bool aFileLock::tryLock(const std::string& path) {
    unlock();
    const int file = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (file < 0) return false;
    int result = 0;
    // The call is retried when a signal interrupts it. With LOCK_NB a lock held elsewhere fails at
    // once instead of waiting.
    do {
        result = ::flock(file, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        ::close(file);
        return false;
    }
    fd = file;
    return true;
}

void aFileLock::unlock() {
    if (fd < 0) return;
    // Closing the only descriptor of the open file releases the lock.
    ::close(fd);
    fd = -1;
}
