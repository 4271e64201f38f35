// Screenshots through glReadPixels and libpng.
#include "device/ScreenCapture.h"

#include <GL/gl.h>
#include <png.h>

#include <cstdio>

#include "device/IDirect3DDevice8.h"

// Nothing is written to `width`, `height` or `pixels` on a false return, because both failures
// come before the resize.
bool CapturePicture(IDirect3DDevice8& device, uint32_t& width, uint32_t& height, std::vector<uint32_t>& pixels) {
    if (device.window() == nullptr) return false;
    device.flushPending();
    IDirect3DDevice8::Scope scope(&device);
    const MacPictureRect& picture = device.picture();
    // A 640 x 480 picture needs 640 * 480 * 4 = 1,228,800 bytes here.
    if (picture.width <= 0 || picture.height <= 0) return false;
    const size_t w = static_cast<size_t>(picture.width);
    const size_t h = static_cast<size_t>(picture.height);
    std::vector<unsigned char> rgba(w * h * 4);

    // The current read buffer and pack alignment are saved and restored after the read, so other
    // GL code sees its own settings unchanged.
    GLint readBuffer = GL_BACK, packAlignment = 4;
    glGetIntegerv(GL_READ_BUFFER, &readBuffer);
    glGetIntegerv(GL_PACK_ALIGNMENT, &packAlignment);
    glReadBuffer(GL_BACK);
    // Alignment 1 packs each row as exactly w * 4 bytes, matching the vector's indexing. With
    // portHeight 600 and a picture at y 60 that is 480 high, the read starts 600 - 60 - 480 = 60
    // rows from the bottom.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // OpenGL counts rows from the bottom of the window, the picture
    // rectangle from the top.
    glReadPixels(picture.x, device.portHeight() - picture.y - picture.height, picture.width, picture.height, GL_RGBA,
                 GL_UNSIGNED_BYTE, rgba.data());
    glPixelStorei(GL_PACK_ALIGNMENT, packAlignment);
    glReadBuffer(static_cast<GLenum>(readBuffer));

    pixels.resize(w * h);
    for (size_t y = 0; y < h; ++y) {
        // GL rows run from bottom to top, so output row y reads GL row h - 1 - y: with h 480, row
        // 0 reads row 479.
        const unsigned char* row = &rgba[(h - 1 - y) * w * 4];
        for (size_t x = 0; x < w; ++x) {
            const unsigned char* p = row + x * 4;
            // The alpha byte that was read is ignored, and every word is made opaque.
            pixels[y * w + x] =
                0xFF000000u | static_cast<uint32_t>(p[0]) << 16 | static_cast<uint32_t>(p[1]) << 8 | p[2];
        }
    }
    width = static_cast<uint32_t>(w);
    height = static_cast<uint32_t>(h);
    return true;
}

namespace {

// libpng reports errors by longjmp: runPngWrite keeps its state in this
// struct, reached through a pointer that does not change after setjmp, and
// no object with a destructor lives in its frame.
struct PngWriteJob {
    FILE* file;
    uint32_t width;
    uint32_t height;
    const unsigned char* rgb;
    png_structp png;
    png_infop info;
};

// The message is dropped, and the jump returns false from runPngWrite's setjmp.
void pngWriteError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void pngWriteWarning(png_structp, png_const_charp) {}

bool runPngWrite(PngWriteJob* job) {
    job->png = png_create_write_struct(PNG_LIBPNG_VER_STRING, job, pngWriteError, pngWriteWarning);
    if (job->png == nullptr) return false;
    job->info = png_create_info_struct(job->png);
    if (job->info == nullptr) return false;
    // Any libpng error after this point returns false here. The caller frees png and info on both
    // paths.
    if (setjmp(png_jmpbuf(job->png))) return false;
    png_init_io(job->png, job->file);
    // Rows are 3 bytes per pixel, so row y starts at y * width * 3; with width 640 that is 1920
    // bytes per row.
    png_set_IHDR(job->png, job->info, job->width, job->height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(job->png, job->info);
    for (uint32_t y = 0; y < job->height; ++y)
        png_write_row(job->png, job->rgb + static_cast<size_t>(y) * job->width * 3);
    png_write_end(job->png, nullptr);
    return true;
}

}  // namespace

bool WritePngFile(const std::string& path, uint32_t width, uint32_t height, const std::vector<uint32_t>& pixels) {
    // A 640 x 480 picture must come with exactly 307,200 words.
    if (width == 0 || height == 0 || pixels.size() != static_cast<size_t>(width) * height) return false;
    std::vector<unsigned char> rgb(pixels.size() * 3);
    for (size_t i = 0; i < pixels.size(); ++i) {
        // Only red, green and blue are kept; the alpha byte of each word is dropped.
        rgb[i * 3] = static_cast<unsigned char>(pixels[i] >> 16);
        rgb[i * 3 + 1] = static_cast<unsigned char>(pixels[i] >> 8);
        rgb[i * 3 + 2] = static_cast<unsigned char>(pixels[i]);
    }
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    PngWriteJob job{file, width, height, rgb.data(), nullptr, nullptr};
    bool ok = runPngWrite(&job);
    png_destroy_write_struct(&job.png, &job.info);
    // A failed close can mean buffered data never reached the file, so it counts as failure too.
    if (std::fclose(file) != 0) ok = false;
    // A failed write leaves a partial file, which is removed so that no file is left behind.
    if (!ok) std::remove(path.c_str());
    return ok;
}
