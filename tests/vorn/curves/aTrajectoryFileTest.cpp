#include "vorn/curves/aTrajectoryFile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "support/TestSupport.h"
#include "vorn/curves/TrajectoryBytes.h"

// The reader alone, from bytes in memory; loading through the curve is in
// aCurveTest.

namespace {

using curve_test::put32;
using curve_test::trajectoryFile;

bool readBytes(aTrajectoryFile& file, const std::string& bytes, const std::string& name = "t.trj") {
    return file.read(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), name);
}

TEST(TrajectoryFile, ReadsTheBlocks) {
    vorn_test::LogCapture log;
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min(), kMax = std::numeric_limits<int32_t>::max();
    // A Bezier curve, closed; both lists end in a piece of an entry.
    std::string bytes;
    for (uint32_t word : {3u, 8u, 36u, 20u, 1u}) put32(bytes, word);
    bytes += std::string("\x01\0\0\0", 4);
    for (int32_t word : {kMin, kMax, -5, 7, 0, 0, 3, 4}) put32(bytes, static_cast<uint32_t>(word));
    bytes += "\xff\xff\xff\xff";
    put32(bytes, 2);
    bytes += std::string("\x01\0\0\0", 4);
    put32(bytes, 3);
    put32(bytes, 0);
    bytes += "\xff\xff\xff\xff";

    aTrajectoryFile file;
    ASSERT_TRUE(readBytes(file, bytes));
    EXPECT_EQ(file.type, CURVTYPE_BEZIER);
    EXPECT_TRUE(file.closed);
    const std::vector<Gdiplus::Point> knots = {{kMin, kMax}, {-5, 7}, {0, 0}, {3, 4}};
    EXPECT_EQ(file.knots, knots);
    ASSERT_EQ(file.parameters.size(), 2u);
    EXPECT_EQ(file.parameters[0].kind, 2);
    EXPECT_TRUE(file.parameters[0].locked);
    EXPECT_EQ(file.parameters[1].kind, 3);
    EXPECT_FALSE(file.parameters[1].locked);
    EXPECT_TRUE(log.lines().empty());

    // A longer size table is logged and skipped: the blocks follow it.
    ASSERT_TRUE(readBytes(file, trajectoryFile(4, {8, 8, 0, 99}, 0, false, {{6, 9}}, {})));
    EXPECT_TRUE(log.contains("aTrajectory. Possibly incorrect file, try converting..."));
    EXPECT_EQ(file.type, CURVTYPE_SIMPLE);
    EXPECT_FALSE(file.closed);
    EXPECT_EQ(file.knots, std::vector<Gdiplus::Point>{Gdiplus::Point(6, 9)});
    EXPECT_TRUE(file.parameters.empty());

    // A short header gives the kind only: the closed flag is not taken from
    // the knot block behind it.
    log.clear();
    std::string shortHeader;
    for (uint32_t word : {3u, 4u, 8u, 0u, 1u, 1u, 2u}) put32(shortHeader, word);
    ASSERT_TRUE(readBytes(file, shortHeader));
    EXPECT_TRUE(log.contains("aTrajectory. Incorrect structure size, try converting..."));
    EXPECT_EQ(file.type, CURVTYPE_BEZIER);
    EXPECT_FALSE(file.closed);
    EXPECT_EQ(file.knots, std::vector<Gdiplus::Point>{Gdiplus::Point(1, 2)});
}

// Every size is checked against the bytes there are, also where 32-bit
// arithmetic would wrap; a refused file changes nothing.
TEST(TrajectoryFile, SizesBeyondTheDataAreRefused) {
    const std::string good = trajectoryFile(3, {8, 8, 8}, 1, true, {{4, 5}}, {2});
    auto withWords = [](std::vector<uint32_t> words, size_t length) {
        std::string bytes;
        for (uint32_t word : words) put32(bytes, word);
        bytes.resize(length, '\0');
        return bytes;
    };
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"under 16 bytes", good.substr(0, 15)},
        {"one byte short", good.substr(0, good.size() - 1)},
        {"table past the end", withWords({4, 0, 0, 0}, 16)},
        {"count wrapping 32 bits", withWords({0x40000001u, 0, 0, 0}, 64)},
        {"sizes wrapping 32 bits", withWords({3, 8, 0xFFFFFFF8u, 16}, 64)},
        {"header past the end", withWords({3, 0xFFFFFFFFu, 0, 0}, 64)},
        {"parameters past the end", withWords({3, 8, 0, 48}, 64)},
    };
    vorn_test::LogCapture log;
    aTrajectoryFile file;
    ASSERT_TRUE(readBytes(file, good));
    for (const auto& c : cases) {
        log.clear();
        EXPECT_FALSE(readBytes(file, c.bytes, c.name)) << c.name;
        EXPECT_TRUE(log.contains(std::string("aTrajectory. Damaged file: ") + c.name)) << c.name;
        EXPECT_EQ(file.type, CURVTYPE_BEZIER) << c.name;
        EXPECT_TRUE(file.closed) << c.name;
        EXPECT_EQ(file.knots, std::vector<Gdiplus::Point>{Gdiplus::Point(4, 5)}) << c.name;
        ASSERT_EQ(file.parameters.size(), 1u) << c.name;
        EXPECT_EQ(file.parameters[0].kind, 2) << c.name;
    }
    EXPECT_FALSE(file.read(nullptr, 0, "nothing"));
    EXPECT_EQ(file.knots.size(), 1u);
}

// A file that is missing or empty is refused, but is not called damaged
// (the file layer reports what it could not read).
TEST(TrajectoryFile, LoadsFiles) {
    vorn_test::TempDir dir;
    dir.write("empty.trj", "");
    dir.write("one.trj", trajectoryFile(3, {8, 8, 0}, 0, false, {{-1, -2}}, {}));
    vorn_test::LogCapture log;
    aTrajectoryFile file;
    EXPECT_FALSE(file.load(dir / "none.trj"));
    EXPECT_FALSE(file.load(dir / "empty.trj"));
    EXPECT_FALSE(log.contains("aTrajectory."));
    ASSERT_TRUE(file.load(dir / "one.trj"));
    EXPECT_EQ(file.knots, std::vector<Gdiplus::Point>{Gdiplus::Point(-1, -2)});
}

}  // namespace
