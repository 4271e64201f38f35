// Decodes arbitrary bytes as a picture and checks what comes back.
#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "device/PictureDecoder.h"

namespace {

uint32_t be32(const uint8_t* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

// Mutations almost always break a chunk's checksum (PNG and JNG share the
// chunk layout), and the libraries stop at the first bad one. Giving every
// whole chunk a right checksum lets the fuzzer reach the pixel data and the
// conversions behind it.
void fixPngChecksums(std::vector<uint8_t>& file) {
    static const uint8_t kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    static const uint8_t kJng[8] = {0x8B, 'J', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (file.size() < 8 || (std::memcmp(file.data(), kPng, 8) != 0 && std::memcmp(file.data(), kJng, 8) != 0)) return;
    size_t at = 8;
    while (file.size() - at >= 12) {
        const uint32_t length = be32(&file[at]);
        if (length > file.size() - at - 12) return;
        const uint32_t crc = static_cast<uint32_t>(crc32(0, &file[at + 4], length + 4));
        uint8_t* out = &file[at + 8 + length];
        out[0] = static_cast<uint8_t>(crc >> 24);
        out[1] = static_cast<uint8_t>(crc >> 16);
        out[2] = static_cast<uint8_t>(crc >> 8);
        out[3] = static_cast<uint8_t>(crc);
        at += 12 + length;
    }
}

void check(const uint8_t* data, size_t size) {
    uint32_t width = 1;
    uint32_t height = 1;
    std::vector<uint32_t> pixels(1);
    if (DecodePicture(data, size, width, height, pixels)) {
        if (width == 0 || height == 0 || width > 16384 || height > 16384) __builtin_trap();
        if (pixels.size() != static_cast<size_t>(width) * height) __builtin_trap();
    } else if (width != 0 || height != 0 || !pixels.empty()) {
        __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The input as given, then in a block of exactly its size with the
    // checksums mended, so that a read past the end is seen either way.
    check(data, size);
    std::vector<uint8_t> mended(data, data + size);
    fixPngChecksums(mended);
    if (!mended.empty()) check(mended.data(), mended.size());
    return 0;
}
