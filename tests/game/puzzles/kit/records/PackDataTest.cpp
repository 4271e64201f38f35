// The run-length packer of saved masks: the blocks it writes byte for byte,
// round trips over the sizes a saved page reaches, and blocks it must
// refuse without writing a byte past the buffer it gives back.

#include "game/puzzles/kit/records/PackData.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

Bytes le32(int32_t v) {
    const auto u = static_cast<uint32_t>(v);
    return {static_cast<unsigned char>(u), static_cast<unsigned char>(u >> 8), static_cast<unsigned char>(u >> 16),
            static_cast<unsigned char>(u >> 24)};
}
Bytes le16(uint16_t v) { return {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8)}; }
Bytes cat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}
Bytes run(int32_t offset, uint16_t length, unsigned char value) { return cat({le32(offset), le16(length), {value}}); }

// The data packed in a buffer 8 bytes longer, as the book packs it.
Bytes pack(const Bytes& data, uint16_t maxRun = 65535) {
    Bytes buffer(data);
    buffer.resize(data.size() + 8);
    unsigned char* end = PackData(buffer.data(), buffer.data() + data.size(), buffer.size(), maxRun);
    EXPECT_NE(end, nullptr);
    if (end == nullptr) return {};
    buffer.resize(static_cast<size_t>(end - buffer.data()));
    return buffer;
}

Bytes unpack(const Bytes& block, size_t capacity = 1000000) {
    const unsigned char* cursor = block.data();
    const pack_data::Unpacked out = UnPackData(cursor, block.size(), capacity);
    if (!out) return {};
    EXPECT_EQ(cursor, block.data() + block.size());
    return Bytes(out.bytes.get(), out.bytes.get() + out.size);
}

TEST(PackData, WritesTheBlocksOfTheFormat) {
    struct Case {
        const char* what;
        Bytes data;
        Bytes block;
    };
    const Bytes seven(7, 5);
    const Bytes eight(8, 5);
    const std::vector<Case> cases = {
        {"literals only", {1, 2, 3}, cat({le32(11), le32(0), {1, 2, 3}})},
        {"a run then literals", cat({Bytes(10, 0), {2, 3}}), cat({le32(17), le32(1), run(0, 10, 0), {2, 3}})},
        {"seven equal bytes stay literal", seven, cat({le32(15), le32(0), seven})},
        {"eight become a run", eight, cat({le32(15), le32(1), run(0, 8, 5)})},
        {"runs back to back", cat({Bytes(9, 1), Bytes(8, 2)}), cat({le32(22), le32(2), run(0, 9, 1), run(9, 8, 2)})},
        {"a run at the end after literals", cat({{7, 6}, Bytes(12, 9)}),
         cat({le32(17), le32(1), run(2, 12, 9), {7, 6}})},
        {"nothing", {}, cat({le32(8), le32(0)})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Bytes block = pack(c.data);
        EXPECT_EQ(block, c.block);
        EXPECT_EQ(unpack(block), c.data);
    }
}

TEST(PackData, RunsLongerThanTheLongestAreSplit) {
    const Bytes data(65536, 0xAB);
    EXPECT_EQ(pack(data), cat({le32(16), le32(1), run(0, 65535, 0xAB), {0xAB}}));
    EXPECT_EQ(unpack(pack(data)), data);
    // A short longest run packs runs of that length.
    EXPECT_EQ(pack(Bytes(20, 3), 10), cat({le32(22), le32(2), run(0, 10, 3), run(10, 10, 3)}));
}

// A longest run below the shortest one would never move on: every byte
// goes as a literal.
TEST(PackData, ALongestRunBelowEightPacksLiterals) {
    for (uint16_t maxRun : {uint16_t{0}, uint16_t{1}, uint16_t{7}}) {
        SCOPED_TRACE(maxRun);
        const Bytes data(30, 4);
        EXPECT_EQ(pack(data, maxRun), cat({le32(38), le32(0), data}));
    }
}

TEST(PackData, TheUnpackedDataEndsWhereTheBlockDoesAndTheRestFollows) {
    const Bytes block = pack(cat({Bytes(10, 0), {2, 3}}));
    const Bytes stream = cat({block, {0xEE, 0xFF}});
    const unsigned char* cursor = stream.data();
    const pack_data::Unpacked out = UnPackData(cursor, stream.size(), 12);
    ASSERT_TRUE(out);
    EXPECT_EQ(Bytes(out.bytes.get(), out.bytes.get() + out.size), cat({Bytes(10, 0), {2, 3}}));
    EXPECT_EQ(cursor, stream.data() + 17);
}

// Masks of the sizes a saved page reaches: untouched, rubbed over its upper
// half in strokes, fully rubbed and noise; each block at most 8 bytes
// longer than the data and read back exactly.
TEST(PackData, RoundTripsOfSeededMasks) {
    std::mt19937 random(20261216);
    for (size_t size : {size_t{1}, size_t{7}, size_t{8}, size_t{1000}, size_t{65537}, size_t{1000000}}) {
        std::vector<std::pair<std::string, Bytes>> masks;
        masks.emplace_back("blank", Bytes(size, 0));
        Bytes half(size, 0);
        for (size_t i = 0; i < size / 2; ++i) half[i] = (i / 300) % 3 == 0 ? 220 : static_cast<unsigned char>(i % 7 * 30);
        masks.emplace_back("half rubbed", half);
        masks.emplace_back("fully rubbed", Bytes(size, 220));
        Bytes noise(size);
        for (unsigned char& b : noise) b = static_cast<unsigned char>(random());
        masks.emplace_back("noise", noise);
        for (const auto& [what, data] : masks) {
            SCOPED_TRACE(what + " of " + std::to_string(size));
            const Bytes block = pack(data);
            EXPECT_LE(block.size(), data.size() + 8);
            EXPECT_TRUE(unpack(block, size) == data);
        }
    }
}

TEST(PackData, RefusesABufferWithoutRoomBehindTheData) {
    Bytes buffer = {1, 2, 3, 0, 0, 0, 0};
    const Bytes before = buffer;
    EXPECT_EQ(PackData(buffer.data(), buffer.data() + 3, buffer.size()), nullptr);
    EXPECT_EQ(buffer, before);
}

// Blocks no packer writes. Each is refused whole: no buffer, the cursor
// where it was. The sanitizers see any byte written past a buffer.
TEST(PackData, RefusesBlocksThatWouldMisplaceOrOverrunBytes) {
    struct Case {
        const char* what;
        Bytes block;
        size_t capacity;
    };
    const std::vector<Case> cases = {
        {"shorter than a header", {8, 0, 0}, 100},
        {"total below its header", cat({le32(14), le32(1), run(0, 8, 1)}), 100},
        {"total past the record", cat({le32(40), le32(0), {1, 2}}), 100},
        {"negative total", cat({le32(-1), le32(0)}), 100},
        {"negative count", cat({le32(8), le32(-1)}), 100},
        {"count past the record", cat({le32(8), le32(1000000)}), 100},
        {"a run shorter than 8", cat({le32(15), le32(1), run(0, 7, 1)}), 100},
        {"runs out of order", cat({le32(22), le32(2), run(20, 8, 1), run(0, 8, 2)}), 100},
        {"runs overlapping", cat({le32(22), le32(2), run(0, 10, 1), run(5, 8, 2)}), 100},
        {"a run past the literals before it", cat({le32(16), le32(1), run(5, 8, 1), {9}}), 100},
        {"negative run offset", cat({le32(15), le32(1), run(-4, 8, 1)}), 100},
        {"more unpacked than the capacity", cat({le32(15), le32(1), run(0, 60000, 1)}), 100},
        {"literals beyond the capacity", cat({le32(18), le32(0), Bytes(10, 1)}), 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const unsigned char* cursor = c.block.data();
        const pack_data::Unpacked out = UnPackData(cursor, c.block.size(), c.capacity);
        EXPECT_FALSE(out);
        EXPECT_EQ(cursor, c.block.data());
    }
}

TEST(PackData, ARunLongerThanTheLongestAskedIsRefused) {
    const Bytes block = cat({le32(15), le32(1), run(0, 20, 1)});
    const unsigned char* cursor = block.data();
    EXPECT_FALSE(UnPackData(cursor, block.size(), 100, uint16_t{16}));
    EXPECT_TRUE(UnPackData(cursor, block.size(), 100, uint16_t{20}));
}

// The capacity is the buffer given back, and the unpacked data may fill it.
TEST(PackData, UnpackedDataMayFillTheCapacityExactly) {
    const Bytes data = cat({Bytes(50, 1), {1, 2, 3}});
    const Bytes block = pack(data);
    EXPECT_EQ(unpack(block, 53), data);
    const unsigned char* cursor = block.data();
    EXPECT_FALSE(UnPackData(cursor, block.size(), 52));
}

}  // namespace
