// JPEG pictures through libjpeg.
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <jpeglib.h>
// After jpeglib.h, which it needs.
#include <jerror.h>

#include "device/PictureFormats.h"

// libpng and libjpeg report errors by longjmp. Each function below that calls
// setjmp keeps all of its state in a plain struct reached through a pointer
// that never changes after the setjmp, and no object with a destructor lives
// in its frame, so a jump back into it skips nothing and reads nothing stale.

namespace picture {

static_assert(JMSG_LENGTH_MAX <= kMessageLength, "libjpeg's messages fit the decoder's");

namespace {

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
        case JWRN_BOGUS_PROGRESSION: jpegError(cinfo); break;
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
        case JCS_GRAYSCALE: cinfo->out_color_space = JCS_GRAYSCALE; break;
        case JCS_YCbCr:
        case JCS_RGB: cinfo->out_color_space = JCS_RGB; break;
        case JCS_CMYK:
        case JCS_YCCK:
            // Adobe's writers store CMYK inverted and say so with their marker.
            cinfo->out_color_space = JCS_CMYK;
            adobeInverted = cinfo->saw_Adobe_marker;
            break;
        default:
            out->failure = Failure::Unsupported;
            std::snprintf(out->message, sizeof out->message, "colour space with %d components", cinfo->num_components);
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

}  // namespace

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

}  // namespace picture
