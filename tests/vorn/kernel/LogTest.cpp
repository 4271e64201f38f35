#include <gtest/gtest.h>

#include "support/TestSupport.h"
#include "vorn/kernel/aLog.h"

TEST(Log, WritesNothingWithoutALogFile) {
    ASSERT_EQ(logFile, nullptr);
    a_log("nothing %d", 1);
}

TEST(Log, LineFormat) {
    vorn_test::LogCapture log;
    a_log("value %d", 42);
    const std::string raw = log.raw();
    ASSERT_EQ(raw.size(), std::string("00:00:00.000\tvalue 42\n").size());
    EXPECT_EQ(raw.substr(12), "\tvalue 42\n");
}
