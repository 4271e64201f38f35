#include "vorn/audio/kit/aSoundDecoder.h"

#include <SDL2/SDL.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <vector>

namespace {

// Rates and channel counts that the converter to the mix rate can take.
bool usableLayout(long channels, long rate) { return channels >= 1 && channels <= 8 && rate >= 1000 && rate <= 384000; }

// Ogg Vorbis read through libvorbisfile from memory.
class VorbisDecoder : public aSoundDecoder {
public:
    VorbisDecoder(const unsigned char* data, size_t size) : m_data(data), m_size(size) {}
    ~VorbisDecoder() override { close(); }

    bool start() {
        if (!open()) return false;
        const vorbis_info* info = ov_info(&m_file, -1);
        if (info == nullptr || !usableLayout(info->channels, info->rate)) return false;
        m_format = AUDIO_F32SYS;
        m_vorbis = true;
        m_channels = info->channels;
        m_rate = static_cast<int>(info->rate);
        return true;
    }

    size_t read(void* out, size_t maxFrames) override {
        float* dst = static_cast<float*>(out);
        size_t done = 0;
        int holes = 0;
        while (done < maxFrames) {
            float** pcm = nullptr;
            const int want = static_cast<int>(std::min<size_t>(maxFrames - done, 4096));
            int link = 0;
            const long got = ov_read_float(&m_file, &pcm, want, &link);
            // A gap in the data: go on after it, unless nothing but gaps follow.
            if (got == OV_HOLE && ++holes < 64) continue;
            if (got <= 0) break;  // the end, or data that cannot be decoded
            // A chained file whose next part has another layout is cut there.
            const vorbis_info* info = ov_info(&m_file, link);
            if (info == nullptr || info->channels != m_channels || info->rate != m_rate) break;
            for (long i = 0; i < got; ++i)
                for (int c = 0; c < m_channels; ++c) *dst++ = pcm[c][i];
            done += static_cast<size_t>(got);
        }
        return done;
    }

    // The file is read as a stream (see open): it starts again from a new
    // open, which finds the layout that the first one found.
    bool rewind() override {
        close();
        m_pos = 0;
        return open();
    }

private:
    // Without a seek callback libvorbisfile reads the file as a stream, part
    // by part as decoding reaches it. With one it would search the whole
    // file for its chained parts when opening, and that search (libvorbisfile
    // 1.3.7) leaks its list of stream numbers when a later part's headers
    // are damaged; read as a stream, such a part just ends the sound.
    bool open() {
        const ov_callbacks callbacks{&VorbisDecoder::readSource, nullptr, nullptr, nullptr};
        m_open = ov_open_callbacks(this, &m_file, nullptr, 0, callbacks) == 0;
        return m_open;
    }
    void close() {
        if (m_open) ov_clear(&m_file);
        m_open = false;
    }

    static size_t readSource(void* ptr, size_t size, size_t count, void* self) {
        auto* d = static_cast<VorbisDecoder*>(self);
        if (size == 0) return 0;
        const size_t left = d->m_size - d->m_pos;
        const size_t n = std::min(count, left / size);
        std::memcpy(ptr, d->m_data + d->m_pos, n * size);
        d->m_pos += n * size;
        return n;
    }

    const unsigned char* m_data;
    size_t m_size;
    size_t m_pos = 0;
    OggVorbis_File m_file{};
    bool m_open = false;
};

// WAV in any encoding that SDL reads (PCM, float, ADPCM, a-law, mu-law),
// decoded whole when opened.
class WavDecoder : public aSoundDecoder {
public:
    ~WavDecoder() override {
        if (m_buffer != nullptr) SDL_FreeWAV(m_buffer);
    }

    bool start(const unsigned char* data, size_t size) {
        if (size > static_cast<size_t>(INT_MAX)) return false;
        // SDL allocates what a chunk header claims before it reads the
        // chunk: a chunk said to run past the end of the file is cut to the
        // bytes that are there.
        std::vector<unsigned char> fixed;
        for (size_t at = 12; at + 8 <= size;) {
            const uint32_t claimed = static_cast<uint32_t>(data[at + 4]) | static_cast<uint32_t>(data[at + 5]) << 8 |
                                     static_cast<uint32_t>(data[at + 6]) << 16 |
                                     static_cast<uint32_t>(data[at + 7]) << 24;
            const size_t there = size - (at + 8);
            if (claimed > there) {
                fixed.assign(data, data + size);
                for (int i = 0; i < 4; ++i)
                    fixed[at + 4 + static_cast<size_t>(i)] = static_cast<unsigned char>(there >> (8 * i));
                data = fixed.data();
                break;
            }
            at += 8 + claimed + (claimed & 1);  // chunks are padded to even sizes
        }
        SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
        if (rw == nullptr) return false;
        SDL_AudioSpec spec{};
        if (SDL_LoadWAV_RW(rw, 1, &spec, &m_buffer, &m_length) == nullptr) {
            m_buffer = nullptr;
            return false;
        }
        if (!usableLayout(spec.channels, spec.freq)) return false;
        m_format = spec.format;
        m_channels = spec.channels;
        m_rate = spec.freq;
        return true;
    }

    size_t read(void* out, size_t maxFrames) override {
        const size_t bytes = static_cast<size_t>(frameBytes());
        const size_t frames = std::min(maxFrames, (m_length - m_pos) / bytes);
        if (frames == 0) return 0;
        std::memcpy(out, m_buffer + m_pos, frames * bytes);
        m_pos += frames * bytes;
        return frames;
    }

    bool rewind() override {
        m_pos = 0;
        return true;
    }

private:
    Uint8* m_buffer = nullptr;
    Uint32 m_length = 0;
    size_t m_pos = 0;
};

}  // namespace

std::unique_ptr<aSoundDecoder> aSoundDecoder::open(const unsigned char* data, size_t size) {
    if (data == nullptr || size < 12) return nullptr;
    if (std::memcmp(data, "OggS", 4) == 0) {
        auto vorbis = std::make_unique<VorbisDecoder>(data, size);
        if (vorbis->start()) return vorbis;
        return nullptr;
    }
    if (std::memcmp(data, "RIFF", 4) == 0 && std::memcmp(data + 8, "WAVE", 4) == 0) {
        auto wav = std::make_unique<WavDecoder>();
        if (wav->start(data, size)) return wav;
        return nullptr;
    }
    return nullptr;
}
