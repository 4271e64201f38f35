// Loads a folder of images, sounds and particle systems through the game's
// loading queue, or decodes the same files directly, and reports the time
// taken and the process's memory. Run by hand (scripts/loadbench.sh), each
// mode in a fresh process; not a test.
//
//   vorn_loadbench queue  DIR   the resource manager's queue, one LoadNext a call
//   vorn_loadbench decode DIR   libpng and libvorbisfile straight into memory
//   vorn_loadbench engine DIR   the engine's own decoders alone, the same way
//   vorn_loadbench lists LIST.. the engine's decoders over the files of the
//                               lists named (pictures of every
//                               _images.list, sounds of every _sounds.list)
//
// DIR holds images/_images.list, images/Particles/_images.list,
// sounds/_sounds.list and particles/_particles.list with their files
// (tools/bench/make-load-fixture.sh makes one).
#include <malloc.h>
#include <png.h>
#include <vorbis/vorbisfile.h>

#include <chrono>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "device/PictureDecoder.h"
#include "game/resources/CAnimManager.h"
#include "game/resources/CParticleManager.h"
#include "game/resources/CResManager.h"
#include "platform/MacUtils.h"
#include "vorn/app/aApplication.h"
#include "vorn/audio/aMusicManager.h"
#include "vorn/audio/aSoundManager.h"
#include "vorn/audio/kit/aSoundDecoder.h"
#include "vorn/gfx/aGraphServer.h"
#include "vorn/gfx/aImageManager.h"

namespace {

using Clock = std::chrono::steady_clock;

// Wall-clock milliseconds from start to now, as a fractional double from the steady clock, so
// clock adjustments do not skew it.
double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// CPU time of the calling thread: the machine may be busy with other work,
// which stretches the wall time but not this.
double threadCpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    // Seconds become milliseconds and nanoseconds are scaled by 1e-6, so 2 s plus 500,000 ns gives
    // 2000.5 ms.
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) * 1e-6;
}

// An aApplication whose DisplayErrorMsg does nothing; runQueue creates one before the graph server
// and the resource manager.
class BenchApp : public aApplication {
public:
    void DisplayErrorMsg(long) override {}
};

// A field of /proc/self/status in kilobytes.
long statusKb(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const size_t n = std::strlen(field);
    // Lines read like "VmRSS:   12345 kB". The check for ':' right after the name keeps one field
    // name from matching a longer one that starts the same way. atol skips the spaces and stops at
    // " kB". A field that is never found gives -1.
    while (std::getline(status, line))
        if (line.compare(0, n, field) == 0 && line.size() > n && line[n] == ':') return std::atol(line.c_str() + n + 1);
    return -1;
}

// Sets the peak resident size back to the current one.
void resetPeak() {
    std::ofstream clear("/proc/self/clear_refs");
    // Writing 5 to clear_refs makes Linux reset VmHWM to the current resident size. The peak
    // growth printed later is therefore measured from the same point as the resident growth.
    clear << "5";
}

double heapMb() {
    const struct mallinfo2 info = mallinfo2();
    // uordblks counts the bytes in use in malloc's arenas, and hblkhd the bytes in blocks malloc
    // mapped separately. Their sum is the live heap, converted to MB.
    return static_cast<double>(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
}

double mb(double bytes) { return bytes / (1024.0 * 1024.0); }

void memoryLine(const char* label) {
    // /proc reports kilobytes, so dividing by 1024 gives MB to match the heap column.
    std::printf("%-34s rss %8.1f MB  peak %8.1f MB  heap %8.1f MB\n", label, statusKb("VmRSS") / 1024.0,
                statusKb("VmHWM") / 1024.0, heapMb());
}

// The whole file in one read, as the engine reads its files.
std::vector<unsigned char> readFile(const std::string& path) {
    std::vector<unsigned char> data;
    if (FILE* file = std::fopen(path.c_str(), "rb")) {
        // The size comes from seeking to the end and asking the position. A failed seek, an ftell
        // of -1 or an empty file all leave the vector empty.
        if (std::fseek(file, 0, SEEK_END) == 0) {
            const long size = std::ftell(file);
            std::rewind(file);
            if (size > 0) {
                data.resize(static_cast<size_t>(size));
                // The vector is cut back to what fread actually returned, so a short read yields
                // fewer bytes rather than trailing zeros.
                data.resize(std::fread(data.data(), 1, data.size(), file));
            }
        }
        std::fclose(file);
    }
    return data;
}

// The first word of every line of a list, with the list's folder.
std::vector<std::string> listedFiles(const std::string& list) {
    std::vector<std::string> out;
    std::ifstream in(list);
    // The folder keeps its trailing slash. With no slash, rfind gives npos and npos + 1 wraps to
    // 0, so the folder is empty and names stay as written.
    const std::string folder = list.substr(0, list.rfind('/') + 1);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string first;
        // Blank or all-space lines fail the extraction and are skipped. A list that cannot be
        // opened yields no files.
        if (words >> first) out.push_back(folder + first);
    }
    return out;
}

int runQueue(const std::string& dir) {
    BenchApp app;
    // The graph server is built before CResManager and outlives it: the inner scope destroys the
    // resources first, then graph.reset runs, then the platform shuts down.
    auto graph = std::make_unique<aGraphServer>(1024, 768, false, true, "vorn load bench", 101, false, false);
    {
        auto res = std::make_unique<CResManager>();
        res->GetImageManager()->AddListToTask(dir + "/images/Particles/_images.list", "Particles");
        // Particle pictures are queued before the main pictures; runDecode reads the lists in the
        // same order so both modes see the same sequence.
        res->GetImageManager()->AddListToTask(dir + "/images/_images.list", "");
        res->GetSoundManager()->AddListToTask(dir + "/sounds/_sounds.list", "");
        res->GetParticleManager()->AddListToTask(dir + "/particles/_particles.list", "");
        // The baseline is taken after the lists are queued but before LoadResourcesInit, so the
        // growth figures cover only the loading itself.
        memoryLine("before loading (window, GL, kit)");
        const long rssBefore = statusKb("VmRSS");
        const double heapBefore = heapMb();
        resetPeak();

        double images = 0, sounds = 0, music = 0, last = 0;
        int calls = 0;
        const Clock::time_point start = Clock::now();
        const double cpuStart = threadCpuMs();
        res->LoadResourcesInit();
        while (!res->IsResourcesLoaded()) {
            // Each call's CPU time is charged to the first manager in this order that is not
            // finished: music, then images, then sounds. Whatever runs after all three report done
            // goes to last, printed as particles and animations.
            double* phase = !res->GetMusicManager()->IsEnd()   ? &music
                            : !res->GetImageManager()->IsEnd() ? &images
                            : !res->GetSoundManager()->IsEnd() ? &sounds
                                                               : &last;
            const double step = threadCpuMs();
            res->LoadNext();
            *phase += threadCpuMs() - step;
            ++calls;
        }
        const double cpu = threadCpuMs() - cpuStart;
        const double wall = msSince(start);
        memoryLine("after loading");
        std::printf(
            "queue: %d calls, %.1f ms wall, %.1f ms CPU (CPU: images %.1f, sounds %.1f, music %.1f, "
            "particles+animations %.1f)\n",
            calls, wall, cpu, images, sounds, music, last);
        std::printf("queue: resident growth %.1f MB, peak growth %.1f MB, heap growth %.1f MB\n",
                    (statusKb("VmRSS") - rssBefore) / 1024.0, (statusKb("VmHWM") - rssBefore) / 1024.0,
                    heapMb() - heapBefore);
        // This is the manager's own estimate of progress once IsResourcesLoaded is true.
        std::printf("queue: progress at the end %.3f\n", res->GetApproxPercent());
    }
    graph.reset();
    MacShutdownPlatform();
    return 0;
}

// --- Direct decoding -------------------------------------------------------

struct MemoryFile {
    // This points at a buffer the caller owns, which must outlive the reader. at is the read
    // offset; both readers keep it at or below the buffer's size.
    const std::vector<unsigned char>* data;
    size_t at = 0;
};

size_t readMemory(void* out, size_t size, size_t count, void* source) {
    auto* file = static_cast<MemoryFile*>(source);
    // left cannot underflow because at never passes size. A request past the end copies only what
    // remains, and 0 at the end signals end of stream to libvorbisfile.
    const size_t left = file->data->size() - file->at;
    const size_t n = std::min(left, size * count);
    std::memcpy(out, file->data->data() + file->at, n);
    file->at += n;
    // Like fread, the count of whole elements is returned: size 1 and count 4096 with 100 bytes
    // left copies 100 and returns 100. Size 0 returns 0 instead of dividing by zero.
    return size == 0 ? 0 : n / size;
}

// 16-bit PCM at the file's own rate and channels; empty when it does not decode.
std::vector<int16_t> decodeOgg(const std::vector<unsigned char>& data) {
    MemoryFile source{&data};
    OggVorbis_File vf;
    // Only a read callback is given, so the stream is read once from start to end, with no
    // seeking.
    const ov_callbacks callbacks{readMemory, nullptr, nullptr, nullptr};
    std::vector<int16_t> pcm;
    if (ov_open_callbacks(&source, &vf, nullptr, 0, callbacks) != 0) return pcm;
    const vorbis_info* info = ov_info(&vf, -1);
    const ogg_int64_t frames = ov_pcm_total(&vf, -1);
    // A total that is not positive means the length is unknown, and the vector then just grows as
    // the data is read.
    if (frames > 0) pcm.reserve(static_cast<size_t>(frames) * static_cast<size_t>(info->channels));
    char buffer[16384];
    int section = 0;
    long n = 0;
    // The arguments ask for little-endian, 2-byte, signed samples with channels interleaved. n is
    // a byte count, so n / 2 samples are appended. The loop ends on 0 (end of stream) or on a
    // negative error.
    while ((n = ov_read(&vf, buffer, sizeof buffer, 0, 2, 1, &section)) > 0) {
        const auto* samples = reinterpret_cast<const int16_t*>(buffer);
        pcm.insert(pcm.end(), samples, samples + n / 2);
    }
    ov_clear(&vf);
    return pcm;
}

void readPngMemory(png_structp png, png_bytep out, png_size_t size) {
    auto* file = static_cast<MemoryFile*>(png_get_io_ptr(png));
    // The check uses the bytes left rather than at + size, so it cannot overflow. png_error does
    // not return: it jumps back to the setjmp in decodePng.
    if (file->data->size() - file->at < size) png_error(png, "truncated");
    std::memcpy(out, file->data->data() + file->at, size);
    file->at += size;
}

// 8-bit BGRA pixels, libpng's own transforms only; empty when the file does
// not decode.
std::vector<unsigned char> decodePng(const std::vector<unsigned char>& data) {
    std::vector<unsigned char> pixels;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    std::vector<png_bytep> rows;
    MemoryFile source{&data};
    // Any libpng error, including a truncated buffer, lands here. The read structs are freed and
    // an empty result marks a failed file.
    if (setjmp(png_jmpbuf(png)) != 0) {
        png_destroy_read_struct(&png, &info, nullptr);
        return {};
    }
    png_set_read_fn(png, &source, readPngMemory);
    png_read_info(png, info);
    // Palette, low-bit gray and tRNS become 8-bit channels. 16-bit channels are scaled down, gray
    // becomes RGB, an opaque 0xFF alpha is added where absent, and the order is swapped to BGRA.
    // Every image thus ends with 4 bytes per pixel.
    png_set_expand(png);
    png_set_scale_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    png_set_bgr(png);
    // Without this, png_read_image would not run every pass of an interlaced file into the rows.
    png_set_interlace_handling(png);
    // This must follow the transforms so the info reflects the 4-byte output before the rows are
    // sized.
    png_read_update_info(png, info);
    const uint32_t width = png_get_image_width(png, info), height = png_get_image_height(png, info);
    // For example, a 300 x 360 picture gives 300 * 360 * 4 = 432,000 bytes, with each row pointer
    // placed width * 4 bytes after the previous one.
    pixels.resize(static_cast<size_t>(width) * height * 4);
    rows.resize(height);
    for (uint32_t y = 0; y < height; ++y) rows[y] = pixels.data() + static_cast<size_t>(y) * width * 4;
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return pixels;
}

// The engine's decoders without the rest of the load: pixels as the
// texture's copy keeps them, sound frames as the decoder gives them.
std::vector<unsigned char> engineDecodePng(const std::vector<unsigned char>& data) {
    uint32_t width = 0, height = 0;
    std::vector<uint32_t> words;
    if (!DecodePicture(data.data(), data.size(), width, height, words)) return {};
    // Each 32-bit word is copied out as its 4 bytes, so pictureBytes counts the same per pixel as
    // decodePng's result.
    std::vector<unsigned char> bytes(words.size() * 4);
    std::memcpy(bytes.data(), words.data(), bytes.size());
    return bytes;
}

std::vector<int16_t> engineDecodeOgg(const std::vector<unsigned char>& data) {
    std::vector<int16_t> out;
    std::unique_ptr<aSoundDecoder> decoder = aSoundDecoder::open(data.data(), data.size());
    if (decoder == nullptr) return out;
    const size_t frameBytes = static_cast<size_t>(decoder->frameBytes());
    // The chunk holds 4096 frames. read returns how many frames it wrote, and 0 ends the loop.
    std::vector<unsigned char> chunk(4096 * frameBytes);
    size_t bytes = 0;
    while (size_t n = decoder->read(chunk.data(), 4096)) {
        // The byte total is rounded up to whole int16 samples. With 4-byte frames, one full chunk
        // adds 16,384 bytes, or 8,192 samples.
        out.resize((bytes + n * frameBytes + 1) / 2);
        std::memcpy(reinterpret_cast<unsigned char*>(out.data()) + bytes, chunk.data(), n * frameBytes);
        bytes += n * frameBytes;
    }
    return out;
}

// Reads and decodes every file, keeping every result as a load keeps it.
int decodeFiles(const std::vector<std::string>& images, const std::vector<std::string>& sounds, bool engine) {
    // Used as the prefix of every result line so the runs of different modes can be told apart.
    const char* label = engine ? "engine decoders" : "libpng/libvorbisfile";

    memoryLine("before decoding");
    const long rssBefore = statusKb("VmRSS");
    resetPeak();

    // Every decoded result stays in these vectors until the end, so the resident and peak growth
    // include the decoded data as a real load would.
    std::vector<std::vector<unsigned char>> pictures;
    std::vector<std::vector<int16_t>> samples;
    double pngMs = 0, oggMs = 0, pictureBytes = 0, soundBytes = 0;
    const Clock::time_point wall = Clock::now();
    for (const std::string& file : images) {
        // Each file's time covers reading it from disk as well as decoding it.
        const double start = threadCpuMs();
        const std::vector<unsigned char> data = readFile(file);
        pictures.push_back(engine ? engineDecodePng(data) : decodePng(data));
        pngMs += threadCpuMs() - start;
        // A failed file is reported but still counted, adding 0 bytes.
        if (pictures.back().empty()) std::fprintf(stderr, "not decoded: %s\n", file.c_str());
        pictureBytes += static_cast<double>(pictures.back().size());
    }
    for (const std::string& file : sounds) {
        const double start = threadCpuMs();
        const std::vector<unsigned char> data = readFile(file);
        samples.push_back(engine ? engineDecodeOgg(data) : decodeOgg(data));
        oggMs += threadCpuMs() - start;
        if (samples.back().empty()) std::fprintf(stderr, "not decoded: %s\n", file.c_str());
        // Each sample is an int16, so the byte count is twice the number of samples.
        soundBytes += 2.0 * static_cast<double>(samples.back().size());
    }
    const double wallMs = msSince(wall);
    memoryLine("after decoding (results kept)");
    std::printf("%s: %zu pictures %.1f ms CPU -> %.1f MB, %zu sounds %.1f ms CPU -> %.1f MB\n", label, images.size(), pngMs,
                mb(pictureBytes), sounds.size(), oggMs, mb(soundBytes));
    std::printf("%s: total %.1f ms wall, %.1f ms CPU, %.1f MB decoded\n", label, wallMs, pngMs + oggMs,
                mb(pictureBytes + soundBytes));
    std::printf("%s: resident growth %.1f MB, peak growth %.1f MB\n", label, (statusKb("VmRSS") - rssBefore) / 1024.0,
                (statusKb("VmHWM") - rssBefore) / 1024.0);
    return 0;
}

int runDecode(const std::string& dir, bool engine) {
    // Only picture and sound lists are decoded here; the particle list has no direct counterpart.
    std::vector<std::string> images = listedFiles(dir + "/images/Particles/_images.list");
    for (const std::string& file : listedFiles(dir + "/images/_images.list")) images.push_back(file);
    return decodeFiles(images, listedFiles(dir + "/sounds/_sounds.list"), engine);
}

bool endsWith(const std::string& text, const std::string& end) {
    // The size test comes first, so the offset passed to compare cannot underflow.
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The files of lists as the game queues them, in the order given.
int runLists(int count, char** lists) {
    std::vector<std::string> images, sounds;
    for (int i = 0; i < count; ++i) {
        const std::string list = lists[i];
        // The kind is chosen by the list's name: a path ending in _images.list supplies pictures
        // and one ending in _sounds.list supplies sounds.
        std::vector<std::string>* kind = endsWith(list, "_images.list")   ? &images
                                         : endsWith(list, "_sounds.list") ? &sounds
                                                                          : nullptr;
        if (kind == nullptr) {
            std::fprintf(stderr, "neither pictures nor sounds: %s\n", list.c_str());
            // Exit status 2 for an unknown list, the same as for a usage error.
            return 2;
        }
        for (const std::string& file : listedFiles(list)) kind->push_back(file);
    }
    // This mode always uses the engine's decoders.
    return decodeFiles(images, sounds, true);
}

}  // namespace

int main(int argc, char** argv) {
    // lists needs at least one list name, so argc must be at least 3.
    if (argc >= 3 && std::strcmp(argv[1], "lists") == 0) return runLists(argc - 2, argv + 2);
    // Any other mode needs exactly a mode and DIR. A different count leaves mode empty, which
    // falls through to the usage message and exit status 2.
    const std::string mode = argc == 3 ? argv[1] : "";
    if (mode == "queue") return runQueue(argv[2]);
    if (mode == "decode" || mode == "engine") return runDecode(argv[2], mode == "engine");
    std::fprintf(stderr, "usage: %s queue|decode|engine DIR\n       %s lists LIST...\n", argv[0], argv[0]);
    return 2;
}
