#include <gtest/gtest.h>

#include <memory>

#include "support/TestSupport.h"
#include "vorn/kernel/aSingleton.h"

namespace {

// Each test uses its own types, since the registration is per type.
struct Absent : aSingleton<Absent> {};
struct Server : aSingleton<Server> {};
struct Manager : aSingleton<Manager> {};
struct Loader : aSingleton<Loader> {};

// A singleton that is not the first base: the stored pointer must be the
// whole object's, not the base part's.
struct OtherBase {
    virtual ~OtherBase() = default;
    int padding[4] = {};
};
struct Tips : OtherBase, aSingleton<Tips> {};

}  // namespace

TEST(aSingleton, GetWithoutAnInstanceLogsAndGivesNull) {
    vorn_test::LogCapture log;
    EXPECT_EQ(Absent::getSingleton(), nullptr);
    EXPECT_EQ(log.count("getSingleton: ms_Singleton ("), 1u);
    EXPECT_EQ(log.lines().size(), 1u);

    log.clear();
    EXPECT_EQ(Absent::getSingletonPtr(), nullptr);
    EXPECT_TRUE(log.lines().empty());
}

TEST(aSingleton, InstanceRegistersForItsLifetime) {
    vorn_test::LogCapture log;
    {
        Server server;
        EXPECT_EQ(Server::getSingleton(), &server);
        EXPECT_EQ(Server::getSingletonPtr(), &server);
        EXPECT_EQ(Manager::getSingletonPtr(), nullptr);
    }
    EXPECT_EQ(Server::getSingletonPtr(), nullptr);
    EXPECT_TRUE(log.lines().empty());

    Tips tips;
    EXPECT_EQ(Tips::getSingleton(), &tips);
}

TEST(aSingleton, LaterInstanceReplacesEarlier) {
    vorn_test::LogCapture log;
    auto first = std::make_unique<Manager>();
    auto second = std::make_unique<Manager>();
    EXPECT_EQ(Manager::getSingleton(), second.get());

    second.reset();
    EXPECT_EQ(Manager::getSingletonPtr(), nullptr);
    EXPECT_TRUE(log.lines().empty());

    // The earlier one is no longer registered: destroying it logs once.
    first.reset();
    EXPECT_EQ(Manager::getSingletonPtr(), nullptr);
    EXPECT_EQ(log.count("~aSingleton: ms_Singleton ("), 1u);
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST(aSingleton, DestroyingAnyInstanceClearsTheRegistration) {
    vorn_test::LogCapture log;
    auto first = std::make_unique<Loader>();
    auto second = std::make_unique<Loader>();
    first.reset();
    EXPECT_EQ(Loader::getSingletonPtr(), nullptr);
    EXPECT_TRUE(log.lines().empty());
    second.reset();
    EXPECT_EQ(log.count("~aSingleton: ms_Singleton ("), 1u);
}
