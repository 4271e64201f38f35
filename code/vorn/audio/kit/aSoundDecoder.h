#pragma once

#include <SDL2/SDL_audio.h>

#include <cstddef>
#include <cstdint>
#include <memory>

// Reads the PCM frames of a whole sound file held in memory, from its start
// on: Ogg Vorbis is decoded as it is read, WAV through SDL. The memory must
// outlive the decoder.
class aSoundDecoder {
public:
    virtual ~aSoundDecoder() = default;

    // A decoder for the data's format; null when the data is neither format
    // or its headers are damaged.
    static std::unique_ptr<aSoundDecoder> open(const unsigned char* data, size_t size);

    // The frames' layout: SDL sample format, interleaved channels, rate in Hz.
    SDL_AudioFormat format() const { return m_format; }
    int channels() const { return m_channels; }
    int rate() const { return m_rate; }
    int frameBytes() const { return SDL_AUDIO_BITSIZE(m_format) / 8 * m_channels; }
    // Whether 16-bit samples hold everything the file has: integer PCM of
    // at most 16 bits, and Ogg Vorbis, whose decoder gives floats but whose
    // files are made from and played as 16-bit sound.
    bool fitsIn16Bits() const {
        return m_vorbis || (!SDL_AUDIO_ISFLOAT(m_format) && SDL_AUDIO_BITSIZE(m_format) <= 16);
    }

    // Up to `maxFrames` frames into `out`; the number of frames read, 0 at
    // the end of the data or when the rest cannot be decoded.
    virtual size_t read(void* out, size_t maxFrames) = 0;
    // Back to the first frame; false when that is not possible.
    virtual bool rewind() = 0;

protected:
    SDL_AudioFormat m_format = AUDIO_F32SYS;
    int m_channels = 0;
    int m_rate = 0;
    bool m_vorbis = false;
};
