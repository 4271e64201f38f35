// PNG pictures through libpng.
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "device/PictureFormats.h"

// libpng and libjpeg report errors by longjmp. Each function below that calls
// setjmp keeps all of its state in a plain struct reached through a pointer
// that never changes after the setjmp, and no object with a destructor lives
// in its frame, so a jump back into it skips nothing and reads nothing stale.

namespace picture {

namespace {

// libpng's bounds on ancillary chunks (text, colour profiles and the like,
// none of which the decoder uses): the memory for one chunk, also once
// inflated, and how many text and unknown chunks it keeps. Together they
// cap what a small file can make libpng hold at a few tens of megabytes.
const png_alloc_size_t kMaxChunkMemory = 4u << 20;
const png_uint_32 kMaxKeptChunks = 8;

struct PngJob {
    const unsigned char* data;
    size_t size;
    size_t pos;
    png_structp png;
    png_infop info;
    png_bytep* rows;
    Decoded* out;
};

void pngRead(png_structp png, png_bytep dest, size_t length) {
    PngJob* job = static_cast<PngJob*>(png_get_io_ptr(png));
    if (length > job->size - job->pos) png_error(png, "unexpected end of data");
    std::memcpy(dest, job->data + job->pos, length);
    job->pos += length;
}

void pngError(png_structp png, png_const_charp message) {
    PngJob* job = static_cast<PngJob*>(png_get_error_ptr(png));
    job->out->failure = Failure::Damaged;
    setMessage(job->out, message);
    png_longjmp(png, 1);
}

// Warnings (an ancillary chunk with a bad checksum, a questionable colour
// profile) leave the pixels intact and are not worth a log line.
void pngWarning(png_structp, png_const_charp) {}

bool runPng(PngJob* job) {
    Decoded* out = job->out;
    job->png = png_create_read_struct(PNG_LIBPNG_VER_STRING, job, pngError, pngWarning);
    if (job->png == nullptr) {
        out->failure = Failure::NoMemory;
        return false;
    }
    job->info = png_create_info_struct(job->png);
    if (job->info == nullptr) {
        out->failure = Failure::NoMemory;
        return false;
    }
    if (setjmp(png_jmpbuf(job->png))) return false;

    png_set_chunk_malloc_max(job->png, kMaxChunkMemory);
    png_set_chunk_cache_max(job->png, kMaxKeptChunks);
    png_set_read_fn(job->png, job, pngRead);
    png_read_info(job->png, job->info);

    if (!sizeAcceptable(out, png_get_image_width(job->png, job->info), png_get_image_height(job->png, job->info)))
        return false;

    // Every layout becomes 8-bit R, G, B, A: palettes and low bit depths
    // expand, a tRNS chunk becomes an alpha channel, 16-bit channels are
    // rounded to 8 bits, grey is copied to all three colours, and a picture
    // without alpha gets an opaque one.
    png_set_expand(job->png);
    png_set_scale_16(job->png);
    png_set_gray_to_rgb(job->png);
    png_set_add_alpha(job->png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(job->png);
    png_read_update_info(job->png, job->info);

    if (png_get_bit_depth(job->png, job->info) != 8 || png_get_channels(job->png, job->info) != 4 ||
        png_get_rowbytes(job->png, job->info) != static_cast<size_t>(out->width) * 4) {
        out->failure = Failure::Unsupported;
        setMessage(out, "unexpected pixel layout after conversion");
        return false;
    }

    if (!allocateWords(out)) return false;
    job->rows = static_cast<png_bytep*>(std::malloc(out->height * sizeof(png_bytep)));
    if (job->rows == nullptr) {
        out->failure = Failure::NoMemory;
        return false;
    }
    for (uint32_t y = 0; y < out->height; ++y)
        job->rows[y] = reinterpret_cast<png_bytep>(out->words + static_cast<size_t>(y) * out->width);
    png_read_image(job->png, job->rows);
    // Reads up to IEND, so a file cut anywhere fails rather than passing
    // as a picture.
    png_read_end(job->png, nullptr);

    // R, G, B, A bytes become colour words, in place.
    const size_t count = static_cast<size_t>(out->width) * out->height;
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(out->words);
    for (size_t i = 0; i < count; ++i) {
        const unsigned char* p = bytes + i * 4;
        out->words[i] = argb(p[0], p[1], p[2], p[3]);
    }
    return true;
}

}  // namespace

void decodePng(const unsigned char* data, size_t size, Decoded* out) {
    // The size in the header that must come first is judged before libpng
    // reads on: a header that claims a huge picture followed by anything at
    // all is refused as too large, not as damaged.
    if (size >= 24 && std::memcmp(data + 12, "IHDR", 4) == 0 &&
        (bigEndian32(data + 16) > kMaxSide || bigEndian32(data + 20) > kMaxSide)) {
        out->width = bigEndian32(data + 16);
        out->height = bigEndian32(data + 20);
        out->failure = Failure::TooLarge;
        return;
    }
    // libpng only warns when a chunk is longer than its bound, and then
    // allocates and clears what the chunk claims before reading it: 2 GB for
    // a text chunk in a file of 49 bytes.
    if (!chunksFit(data, size, "IEND", out)) return;
    PngJob job{};
    job.data = data;
    job.size = size;
    job.out = out;
    if (runPng(&job)) out->failure = Failure::None;
    png_destroy_read_struct(&job.png, &job.info, nullptr);
    std::free(job.rows);
}

}  // namespace picture
