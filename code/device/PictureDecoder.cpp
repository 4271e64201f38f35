/*
 * Holds the helpers that each format decoder shares, and DecodePicture. DecodePicture picks the
 * decoder by the file's leading signature bytes and lets it fill one Decoded record. It then turns
 * that record into the caller's vector or a log line. Decoders report through out->failure,
 * message and warning. Once a decoder has run, the words it allocated with allocateWords are freed
 * here after any copy, whichever way the decode ended.
 */
#include "device/PictureDecoder.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "device/PictureFormats.h"
#include "vorn/kernel/aLog.h"

namespace picture {

// Printing through "%s" keeps the text from being read as a format, and it truncates the text to
// 199 characters plus the terminating zero.
void setMessage(Decoded* out, const char* text) { std::snprintf(out->message, sizeof out->message, "%s", text); }

bool sizeAcceptable(Decoded* out, uint32_t width, uint32_t height) {
    // The size is stored before the checks, so the TooLarge log line can print it.
    out->width = width;
    out->height = height;
    if (width == 0 || height == 0) {
        out->failure = Failure::Damaged;
        setMessage(out, "no pixels");
        return false;
    }
    if (width > kMaxSide || height > kMaxSide) {
        out->failure = Failure::TooLarge;
        return false;
    }
    return true;
}

bool allocateWords(Decoded* out) {
    // Not zero-filled: a picture that turns out damaged in its first rows
    // never touches the rest of a large allocation.
    out->words = static_cast<uint32_t*>(std::malloc(static_cast<size_t>(out->width) * out->height * sizeof(uint32_t)));
    if (out->words == nullptr) {
        out->failure = Failure::NoMemory;
        return false;
    }
    return true;
}

bool chunksFit(const unsigned char* data, size_t size, const char* last, Decoded* out) {
    // at starts past the 8-byte signature, and each chunk needs 8 bytes for its length and type.
    // Fewer than 8 bytes left ends the walk and counts as fitting, as does never meeting `last`.
    for (size_t at = 8; size >= at + 8;) {
        const uint32_t length = bigEndian32(data + at);
        const unsigned char* type = data + at + 4;
        // The length plus 4 checksum bytes must fit in what follows the header, summed in 64 bits
        // so that a length near 2^32 cannot wrap. With size 33 and a 13-byte chunk at 8, the 17
        // needed fit the 17 left, and the next offset, 33, ends the walk.
        if (uint64_t{length} + 4 > size - at - 8) {
            char name[5];
            for (int i = 0; i < 4; ++i) {
                const unsigned char c = type[i];
                // Only letters are kept, so the log line never carries control bytes from a
                // damaged file.
                name[i] = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ? static_cast<char>(c) : '?';
            }
            name[4] = '\0';
            std::snprintf(out->message, sizeof out->message, "%s chunk runs past the end of the data", name);
            out->failure = Failure::Damaged;
            return false;
        }
        // The chunk named `last` has had its own extent checked before the walk stops.
        if (std::memcmp(type, last, 4) == 0) break;
        at += 12 + static_cast<size_t>(length);
    }
    return true;
}

}  // namespace picture

using namespace picture;

bool DecodePicture(const void* data, size_t size, uint32_t& width, uint32_t& height, std::vector<uint32_t>& pixels) {
    width = 0;
    height = 0;
    pixels.clear();

    static const unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    static const unsigned char kJpegSignature[3] = {0xFF, 0xD8, 0xFF};
    static const unsigned char kJngSignature[8] = {0x8B, 'J', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    const unsigned char* bytes = static_cast<const unsigned char*>(data);
    const bool isPng = bytes != nullptr && size >= sizeof kPngSignature &&
                       std::memcmp(bytes, kPngSignature, sizeof kPngSignature) == 0;
    const bool isJpeg = bytes != nullptr && size >= sizeof kJpegSignature &&
                        std::memcmp(bytes, kJpegSignature, sizeof kJpegSignature) == 0;
    const bool isJng = bytes != nullptr && size >= sizeof kJngSignature &&
                       std::memcmp(bytes, kJngSignature, sizeof kJngSignature) == 0;
    if (!isPng && !isJpeg && !isJng) {
        a_log("DecodePicture. Not a PNG, JPEG or JNG picture");
        return false;
    }

    // Zeroed, so words is null and both texts are empty. A decoder that returns without setting
    // failure is reported as damaged.
    Decoded out{};
    out.failure = Failure::Damaged;
    if (isPng)
        decodePng(bytes, size, &out);
    else if (isJpeg)
        decodeJpeg(bytes, size, &out);
    else
        decodeJng(bytes, size, &out);

    const char* kind = isPng ? "PNG" : isJpeg ? "JPEG" : "JNG";
    bool ok = false;
    switch (out.failure) {
        case Failure::None:
            try {
                // The copy can throw bad_alloc for a large picture; the words are freed below
                // either way.
                pixels.assign(out.words, out.words + static_cast<size_t>(out.width) * out.height);
                width = out.width;
                height = out.height;
                ok = true;
                if (out.warning[0] != '\0') a_log("DecodePicture. Warning in %s picture (%s)", kind, out.warning);
            } catch (const std::bad_alloc&) {
                a_log("DecodePicture. Not enough memory for a %u x %u picture", out.width, out.height);
            }
            break;
        case Failure::Damaged: a_log("DecodePicture. Damaged %s picture (%s)", kind, out.message); break;
        case Failure::TooLarge: a_log("DecodePicture. Picture too large (%u x %u)", out.width, out.height); break;
        case Failure::NoMemory:
            a_log("DecodePicture. Not enough memory for a %u x %u picture", out.width, out.height);
            break;
        case Failure::Unsupported: a_log("DecodePicture. Unsupported %s picture (%s)", kind, out.message); break;
    }
    // free of a null pointer does nothing, which covers decoders that failed before allocating.
    std::free(out.words);
    return ok;
}
