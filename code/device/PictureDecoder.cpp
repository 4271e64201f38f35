#include "device/PictureDecoder.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include <jpeglib.h>
// After jpeglib.h, which it needs.
#include <jerror.h>
#include <png.h>

#include "vorn/kernel/aLog.h"

// libpng and libjpeg report errors by longjmp. Each function below that calls
// setjmp keeps all of its state in a plain struct reached through a pointer
// that never changes after the setjmp, and no object with a destructor lives
// in its frame, so a jump back into it skips nothing and reads nothing stale.
// The std::vector is only touched by the caller, once the decoder is done.

namespace {

// Larger sides are refused before anything is allocated; at this bound
// width x height x 4 bytes still fits comfortably in a size_t.
const uint32_t kMaxSide = 16384;

// libpng's bounds on ancillary chunks (text, colour profiles and the like,
// none of which the decoder uses): the memory for one chunk, also once
// inflated, and how many text and unknown chunks it keeps. Together they
// cap what a small file can make libpng hold at a few tens of megabytes.
const png_alloc_size_t kMaxChunkMemory = 4u << 20;
const png_uint_32 kMaxKeptChunks = 8;

enum class Failure { None, Damaged, TooLarge, NoMemory, Unsupported };

// What one decode leaves behind for the caller: the picture as packed
// 0xAARRGGBB words in malloc'd memory, or the reason it failed.
struct Decoded {
    uint32_t width;
    uint32_t height;
    uint32_t* words;  // width x height, malloc'd; freed by the caller
    Failure failure;
    char message[JMSG_LENGTH_MAX > 200 ? JMSG_LENGTH_MAX : 200];
    // The first warning that left the pixels intact; empty for none.
    char warning[JMSG_LENGTH_MAX > 200 ? JMSG_LENGTH_MAX : 200];
};

void setMessage(Decoded* out, const char* text) {
    std::snprintf(out->message, sizeof out->message, "%s", text);
}

bool sizeAcceptable(Decoded* out, uint32_t width, uint32_t height) {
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
    out->words = static_cast<uint32_t*>(
        std::malloc(static_cast<size_t>(out->width) * out->height * sizeof(uint32_t)));
    if (out->words == nullptr) {
        out->failure = Failure::NoMemory;
        return false;
    }
    return true;
}

uint32_t argb(unsigned r, unsigned g, unsigned b, unsigned a) {
    return (static_cast<uint32_t>(a) << 24) | (static_cast<uint32_t>(r) << 16) |
           (static_cast<uint32_t>(g) << 8) | static_cast<uint32_t>(b);
}

// ---------------------------------------------------------------- PNG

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

    if (!sizeAcceptable(out, png_get_image_width(job->png, job->info),
                        png_get_image_height(job->png, job->info)))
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

uint32_t bigEndian32(const unsigned char* p) {
    return (static_cast<uint32_t>(p[0]) << 24) | (static_cast<uint32_t>(p[1]) << 16) |
           (static_cast<uint32_t>(p[2]) << 8) | static_cast<uint32_t>(p[3]);
}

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
    // a text chunk in a file of 49 bytes. Held in memory, a file shows at
    // once whether each chunk is really there.
    for (size_t at = 8; size - at >= 8;) {
        const uint32_t length = bigEndian32(data + at);
        const unsigned char* type = data + at + 4;
        if (uint64_t{length} + 4 > size - at - 8) {
            char name[5];
            for (int i = 0; i < 4; ++i) {
                const unsigned char c = type[i];
                name[i] = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ? static_cast<char>(c) : '?';
            }
            name[4] = '\0';
            std::snprintf(out->message, sizeof out->message, "%s chunk runs past the end of the data", name);
            out->failure = Failure::Damaged;
            return;
        }
        if (std::memcmp(type, "IEND", 4) == 0) break;
        at += 12 + static_cast<size_t>(length);
    }
    PngJob job{};
    job.data = data;
    job.size = size;
    job.out = out;
    if (runPng(&job)) out->failure = Failure::None;
    png_destroy_read_struct(&job.png, &job.info, nullptr);
    std::free(job.rows);
}

// ---------------------------------------------------------------- JPEG

struct JpegJob {
    jpeg_decompress_struct cinfo;
    jpeg_error_mgr errors;
    std::jmp_buf jump;
    Decoded* out;
};

void jpegError(j_common_ptr cinfo) {
    JpegJob* job = static_cast<JpegJob*>(cinfo->client_data);
    job->out->failure = Failure::Damaged;
    (*cinfo->err->format_message)(cinfo, job->out->message);
    std::longjmp(job->jump, 1);
}

// libjpeg patches over damaged or missing data with a warning and goes on,
// which would hand back a picture partly grey: those warnings fail the
// decode. The others (stray bytes before a marker, an unknown JFIF version,
// a damaged colour profile, which is not used) leave every pixel as the
// file has it; the first of them is kept for the log.
void jpegMessage(j_common_ptr cinfo, int level) {
    if (level >= 0) return;  // trace messages
    switch (cinfo->err->msg_code) {
    case JWRN_JPEG_EOF:
    case JWRN_HIT_MARKER:
    case JWRN_HUFF_BAD_CODE:
    case JWRN_ARITH_BAD_CODE:
    case JWRN_MUST_RESYNC:
    case JWRN_BOGUS_PROGRESSION:
        jpegError(cinfo);
        break;
    default: {
        Decoded* out = static_cast<JpegJob*>(cinfo->client_data)->out;
        if (out->warning[0] == '\0') (*cinfo->err->format_message)(cinfo, out->warning);
        break;
    }
    }
}

bool runJpeg(JpegJob* job, const unsigned char* data, size_t size) {
    Decoded* out = job->out;
    jpeg_decompress_struct* cinfo = &job->cinfo;
    cinfo->err = jpeg_std_error(&job->errors);
    cinfo->client_data = job;
    job->errors.error_exit = jpegError;
    job->errors.emit_message = jpegMessage;
    if (setjmp(job->jump)) return false;

    jpeg_create_decompress(cinfo);
    jpeg_mem_src(cinfo, data, static_cast<unsigned long>(size));
    jpeg_read_header(cinfo, TRUE);

    if (!sizeAcceptable(out, cinfo->image_width, cinfo->image_height)) return false;

    bool adobeInverted = false;
    switch (cinfo->jpeg_color_space) {
    case JCS_GRAYSCALE:
        cinfo->out_color_space = JCS_GRAYSCALE;
        break;
    case JCS_YCbCr:
    case JCS_RGB:
        cinfo->out_color_space = JCS_RGB;
        break;
    case JCS_CMYK:
    case JCS_YCCK:
        // Adobe's writers store CMYK inverted and say so with their marker.
        cinfo->out_color_space = JCS_CMYK;
        adobeInverted = cinfo->saw_Adobe_marker;
        break;
    default:
        out->failure = Failure::Unsupported;
        std::snprintf(out->message, sizeof out->message, "colour space with %d components",
                      cinfo->num_components);
        return false;
    }

    jpeg_start_decompress(cinfo);
    const int components = cinfo->output_components;
    if (cinfo->output_width != out->width || cinfo->output_height != out->height ||
        (components != 1 && components != 3 && components != 4)) {
        out->failure = Failure::Unsupported;
        setMessage(out, "unexpected pixel layout after conversion");
        return false;
    }
    if (!allocateWords(out)) return false;

    JSAMPARRAY row = (*cinfo->mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(cinfo), JPOOL_IMAGE,
                                                 out->width * static_cast<JDIMENSION>(components), 1);
    while (cinfo->output_scanline < cinfo->output_height) {
        const JDIMENSION y = cinfo->output_scanline;
        if (jpeg_read_scanlines(cinfo, row, 1) != 1) {
            out->failure = Failure::Damaged;
            setMessage(out, "no more scan lines");
            return false;
        }
        const JSAMPLE* p = row[0];
        uint32_t* dest = out->words + static_cast<size_t>(y) * out->width;
        for (uint32_t x = 0; x < out->width; ++x, p += components) {
            if (components == 1) {
                dest[x] = argb(p[0], p[0], p[0], 255);
            } else if (components == 3) {
                dest[x] = argb(p[0], p[1], p[2], 255);
            } else {
                unsigned c = p[0], m = p[1], ye = p[2], k = p[3];
                if (!adobeInverted) {
                    c = 255 - c;
                    m = 255 - m;
                    ye = 255 - ye;
                    k = 255 - k;
                }
                // Here c, m, ye and k hold 255 minus the ink amounts.
                dest[x] = argb((c * k + 127) / 255, (m * k + 127) / 255, (ye * k + 127) / 255, 255);
            }
        }
    }
    jpeg_finish_decompress(cinfo);
    return true;
}

void decodeJpeg(const unsigned char* data, size_t size, Decoded* out) {
    // The job holds a jmp_buf and libjpeg's structs: all plain data.
    JpegJob* job = static_cast<JpegJob*>(std::calloc(1, sizeof(JpegJob)));
    if (job == nullptr) {
        out->failure = Failure::NoMemory;
        return;
    }
    job->out = out;
    if (runJpeg(job, data, size)) out->failure = Failure::None;
    // Safe also when creation failed part way: it frees what exists.
    jpeg_destroy_decompress(&job->cinfo);
    std::free(job);
}

}  // namespace

bool DecodePicture(const void* data, size_t size, uint32_t& width, uint32_t& height,
                   std::vector<uint32_t>& pixels) {
    width = 0;
    height = 0;
    pixels.clear();

    static const unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    static const unsigned char kJpegSignature[3] = {0xFF, 0xD8, 0xFF};
    const unsigned char* bytes = static_cast<const unsigned char*>(data);
    const bool isPng = bytes != nullptr && size >= sizeof kPngSignature &&
                       std::memcmp(bytes, kPngSignature, sizeof kPngSignature) == 0;
    const bool isJpeg = bytes != nullptr && size >= sizeof kJpegSignature &&
                        std::memcmp(bytes, kJpegSignature, sizeof kJpegSignature) == 0;
    if (!isPng && !isJpeg) {
        a_log("DecodePicture. Not a PNG or JPEG picture");
        return false;
    }

    Decoded out{};
    out.failure = Failure::Damaged;
    if (isPng)
        decodePng(bytes, size, &out);
    else
        decodeJpeg(bytes, size, &out);

    const char* kind = isPng ? "PNG" : "JPEG";
    bool ok = false;
    switch (out.failure) {
    case Failure::None:
        try {
            pixels.assign(out.words, out.words + static_cast<size_t>(out.width) * out.height);
            width = out.width;
            height = out.height;
            ok = true;
            if (out.warning[0] != '\0') a_log("DecodePicture. Warning in %s picture (%s)", kind, out.warning);
        } catch (const std::bad_alloc&) {
            a_log("DecodePicture. Not enough memory for a %u x %u picture", out.width, out.height);
        }
        break;
    case Failure::Damaged:
        a_log("DecodePicture. Damaged %s picture (%s)", kind, out.message);
        break;
    case Failure::TooLarge:
        a_log("DecodePicture. Picture too large (%u x %u)", out.width, out.height);
        break;
    case Failure::NoMemory:
        a_log("DecodePicture. Not enough memory for a %u x %u picture", out.width, out.height);
        break;
    case Failure::Unsupported:
        a_log("DecodePicture. Unsupported %s picture (%s)", kind, out.message);
        break;
    }
    std::free(out.words);
    return ok;
}
