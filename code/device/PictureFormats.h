#pragma once

// What the decoders of each picture format share behind DecodePicture; only
// the picture decoder's own files include this.

#include <cstddef>
#include <cstdint>

namespace picture {

// Larger sides are refused before anything is allocated; at this bound
// width x height x 4 bytes still fits comfortably in a size_t.
constexpr uint32_t kMaxSide = 16384;

constexpr size_t kMessageLength = 200;

enum class Failure { None, Damaged, TooLarge, NoMemory, Unsupported };

// What one decode leaves behind for the caller: the picture as packed
// 0xAARRGGBB words in malloc'd memory, or the reason it failed.
struct Decoded {
    uint32_t width;
    uint32_t height;
    uint32_t* words;  // width x height, malloc'd; freed by the caller
    Failure failure;
    char message[kMessageLength];
    // The first warning that left the pixels intact; empty for none.
    char warning[kMessageLength];
};

void setMessage(Decoded* out, const char* text);
// Stores the size; false (with the failure set) for no pixels or a side
// beyond kMaxSide.
bool sizeAcceptable(Decoded* out, uint32_t width, uint32_t height);
// Allocates out->words for out->width x out->height, not zero-filled.
bool allocateWords(Decoded* out);

inline uint32_t bigEndian32(const unsigned char* p) {
    return (static_cast<uint32_t>(p[0]) << 24) | (static_cast<uint32_t>(p[1]) << 16) |
           (static_cast<uint32_t>(p[2]) << 8) | static_cast<uint32_t>(p[3]);
}

// PNG and JNG files are an 8-byte signature and chunks (length, type, data,
// checksum). True when every chunk up to the one of type `last` lies inside
// the file; otherwise the failure names the chunk that runs past the end.
// The libraries allocate what a chunk claims before they find out it is not
// there, so a file held in memory is walked first.
bool chunksFit(const unsigned char* data, size_t size, const char* last, Decoded* out);

inline uint32_t argb(unsigned r, unsigned g, unsigned b, unsigned a) {
    return (static_cast<uint32_t>(a) << 24) | (static_cast<uint32_t>(r) << 16) | (static_cast<uint32_t>(g) << 8) |
           static_cast<uint32_t>(b);
}

// Each leaves out->failure None with out->words filled, or the reason.
void decodePng(const unsigned char* data, size_t size, Decoded* out);
void decodeJpeg(const unsigned char* data, size_t size, Decoded* out);
void decodeJng(const unsigned char* data, size_t size, Decoded* out);

}  // namespace picture
