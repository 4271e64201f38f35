#pragma once

// A run-length packer for large byte masks kept in a save (a rubbed page's
// alpha, one byte a pixel, mostly long runs of one value). The block, all
// values little-endian:
//
//   0          Offset   total size of the block, header included
//   4          Offset   number of runs n
//   8 + k * i  Offset   run i: where its first byte lies in the unpacked data
//              Length   run i: how many bytes (8 or more)
//              uint8    run i: the byte
//   8 + k * n           the literal bytes, in order
//
// with k = sizeof(Offset) + sizeof(Length) + 1 (7 for the usual 32-bit
// offsets and 16-bit lengths) and the runs in increasing order. A run of 8
// bytes costs 7 of the header, so the block is never more than 8 bytes
// longer than what it packs.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <type_traits>
#include <vector>

namespace pack_data {

// The shortest run the packer records; shorter ones stay literal.
inline constexpr unsigned kMinRun = 8;

template <typename T>
void PutLE(unsigned char* at, T value) {
    using U = std::make_unsigned_t<T>;
    const U bits = static_cast<U>(value);
    for (size_t i = 0; i < sizeof(T); ++i) at[i] = static_cast<unsigned char>(bits >> (8 * i));
}

template <typename T>
T GetLE(const unsigned char* at) {
    using U = std::make_unsigned_t<T>;
    U bits = 0;
    for (size_t i = 0; i < sizeof(T); ++i) bits = static_cast<U>(bits | static_cast<U>(U{at[i]} << (8 * i)));
    return static_cast<T>(bits);
}

template <typename Offset, typename Length>
inline constexpr size_t kRunSize = sizeof(Offset) + sizeof(Length) + 1;

template <typename Offset>
inline constexpr size_t kHeaderSize = 2 * sizeof(Offset);

// What UnPackData gives: `capacity` bytes of which the first `size` are the
// unpacked data; no bytes at all when the block was refused.
struct Unpacked {
    std::unique_ptr<unsigned char[]> bytes;
    size_t size = 0;
    explicit operator bool() const { return bytes != nullptr; }
};

}  // namespace pack_data

// Packs the bytes of [begin, end) in place and returns the end of the
// block. The buffer at begin is `capacity` bytes long and must have the 8
// bytes behind end that the block may need (more when Offset is wider):
// when it does not, or the data is too long for Offset to count, nothing is
// touched and null is returned. Runs are at most maxRun bytes long; a
// maxRun below the shortest run packs every byte as a literal.
template <typename Offset = int32_t, typename Length = uint16_t>
unsigned char* PackData(unsigned char* begin, unsigned char* end, size_t capacity,
                        Length maxRun = std::numeric_limits<Length>::max()) {
    using namespace pack_data;
    static_assert(std::is_integral_v<Offset> && std::is_integral_v<Length>);
    const size_t length = static_cast<size_t>(end - begin);
    if (length + kHeaderSize<Offset> > capacity ||
        length + kHeaderSize<Offset> > static_cast<size_t>(std::numeric_limits<Offset>::max()))
        return nullptr;
    struct Run {
        Offset offset;
        Length length;
        unsigned char value;
    };
    std::vector<Run> runs;
    const size_t longest = maxRun < kMinRun ? 1 : static_cast<size_t>(maxRun);
    unsigned char* write = begin;
    const unsigned char* read = begin;
    // Literal bytes are moved a stretch at a time, up to the next run: one
    // move a byte made noise cost a call a byte.
    const unsigned char* literal = begin;
    const auto moveLiterals = [&] {
        // The write position never passes the read one: memmove.
        const size_t count = static_cast<size_t>(read - literal);
        if (count > 0 && write != literal) std::memmove(write, literal, count);
        write += count;
    };
    while (read < end) {
        const size_t left = static_cast<size_t>(end - read);
        const size_t limit = std::min(left, longest);
        size_t count = 1;
        while (count < limit && read[count] == read[0]) ++count;
        if (count >= kMinRun) {
            moveLiterals();
            runs.push_back(Run{static_cast<Offset>(read - begin), static_cast<Length>(count), read[0]});
            literal = read + count;
        }
        read += count;
    }
    moveLiterals();
    const size_t header = kHeaderSize<Offset> + kRunSize<Offset, Length> * runs.size();
    const size_t literals = static_cast<size_t>(write - begin);
    std::memmove(begin + header, begin, literals);
    PutLE<Offset>(begin, static_cast<Offset>(header + literals));
    PutLE<Offset>(begin + sizeof(Offset), static_cast<Offset>(runs.size()));
    unsigned char* at = begin + kHeaderSize<Offset>;
    for (const Run& run : runs) {
        PutLE<Offset>(at, run.offset);
        PutLE<Length>(at + sizeof(Offset), run.length);
        at[sizeof(Offset) + sizeof(Length)] = run.value;
        at += kRunSize<Offset, Length>;
    }
    return begin + header + literals;
}

// Reads the block at the cursor, of which `available` bytes can be read,
// into a new buffer of `capacity` bytes, and moves the cursor past it. A
// block that is not one the packer writes is refused, with the cursor left
// where it was and nothing written: a total size below its header or past
// the bytes available, a negative count, runs out of order or overlapping,
// a run shorter than 8 or longer than maxRun, a run that lies past the
// literal bytes before it, or more unpacked bytes than the capacity.
template <typename Offset = int32_t, typename Length = uint16_t>
pack_data::Unpacked UnPackData(const unsigned char*& cursor, size_t available, size_t capacity,
                               Length maxRun = std::numeric_limits<Length>::max()) {
    using namespace pack_data;
    static_assert(std::is_integral_v<Offset> && std::is_integral_v<Length>);
    if (available < kHeaderSize<Offset>) return {};
    const unsigned char* block = cursor;
    const auto total = static_cast<long long>(GetLE<Offset>(block));
    const auto count = static_cast<long long>(GetLE<Offset>(block + sizeof(Offset)));
    if (count < 0 || total < 0 || static_cast<unsigned long long>(total) > available) return {};
    const auto header = static_cast<unsigned long long>(kHeaderSize<Offset>) +
                        static_cast<unsigned long long>(count) * kRunSize<Offset, Length>;
    if (static_cast<unsigned long long>(total) < header) return {};
    const auto literals = static_cast<unsigned long long>(total) - header;
    // Every run must start at the end of the one before or after literal
    // bytes that exist, so that the runs and literals tile the data.
    unsigned long long size = 0;       // bytes unpacked up to the run's end
    unsigned long long runBytes = 0;   // of them in runs
    const unsigned char* at = block + kHeaderSize<Offset>;
    for (long long i = 0; i < count; ++i, at += kRunSize<Offset, Length>) {
        const auto offset = static_cast<long long>(GetLE<Offset>(at));
        const auto length = static_cast<unsigned long long>(GetLE<Length>(at + sizeof(Offset)));
        if (offset < 0 || static_cast<unsigned long long>(offset) < size) return {};
        if (length < kMinRun || length > static_cast<unsigned long long>(maxRun)) return {};
        if (static_cast<unsigned long long>(offset) - runBytes > literals) return {};
        size = static_cast<unsigned long long>(offset) + length;
        runBytes += length;
    }
    const unsigned long long unpacked = literals + runBytes;
    if (unpacked > capacity) return {};

    Unpacked out;
    out.bytes = std::make_unique<unsigned char[]>(capacity);
    out.size = static_cast<size_t>(unpacked);
    unsigned char* write = out.bytes.get();
    const unsigned char* literal = block + header;
    const unsigned char* run = block + kHeaderSize<Offset>;
    size_t written = 0;
    for (long long i = 0; i < count; ++i, run += kRunSize<Offset, Length>) {
        const auto offset = static_cast<size_t>(GetLE<Offset>(run));
        const auto length = static_cast<size_t>(GetLE<Length>(run + sizeof(Offset)));
        std::memcpy(write + written, literal, offset - written);
        literal += offset - written;
        std::memset(write + offset, run[sizeof(Offset) + sizeof(Length)], length);
        written = offset + length;
    }
    std::memcpy(write + written, literal, out.size - written);
    cursor = block + total;
    return out;
}
