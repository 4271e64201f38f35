#include "vorn/kernel/aFileLock.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/TestSupport.h"

namespace {

TEST(FileLock, OneHolderAtATimeUntilReleased) {
    vorn_test::TempDir dir;
    const std::string path = dir / "running.lock";
    aFileLock first;
    ASSERT_TRUE(first.tryLock(path));
    EXPECT_TRUE(first.isLocked());
    EXPECT_TRUE(vorn_test::exists(path));

    aFileLock second;
    EXPECT_FALSE(second.tryLock(path));
    EXPECT_FALSE(second.isLocked());

    first.unlock();
    EXPECT_FALSE(first.isLocked());
    {
        aFileLock scoped;
        EXPECT_TRUE(scoped.tryLock(path));
        EXPECT_FALSE(second.tryLock(path));
    }
    // The lock went with its holder.
    EXPECT_TRUE(second.tryLock(path));

    EXPECT_FALSE(aFileLock().tryLock(dir / "no/such/folder/x.lock"));
}

// Another process cannot take it while it is held, and takes it once the
// holder is gone, even when the holder ended without releasing it.
TEST(FileLock, AnotherProcessWaitsForTheHolderToEnd) {
    vorn_test::TempDir dir;
    const std::string path = dir / "running.lock";
    const auto tryInChild = [&path] {
        const pid_t child = ::fork();
        if (child == 0) {
            aFileLock lock;
            ::_exit(lock.tryLock(path) ? 0 : 1);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    };
    EXPECT_TRUE(tryInChild());  // the child held it and ended without unlocking
    aFileLock held;
    ASSERT_TRUE(held.tryLock(path));
    EXPECT_FALSE(tryInChild());
    held.unlock();
    EXPECT_TRUE(tryInChild());
}

}  // namespace
