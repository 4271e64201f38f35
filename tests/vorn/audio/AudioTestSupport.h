#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "support/TestSupport.h"

namespace vorn_test {

// Writes a 16-bit PCM WAV file; `frames` holds `channels` values per frame.
void writeWav(const std::string& path, int rate, int channels, const std::vector<int16_t>& frames);
// `count` frames of one value on every channel.
std::vector<int16_t> constantFrames(int16_t value, size_t count, int channels = 1);
// Frame i holds i (mono): a ramp that shows where playback stands.
std::vector<int16_t> rampFrames(size_t count);

// Sound files made by the system's tools: a sine of `seconds` at `rate` Hz
// with `channels` channels, as WAV (sox) or Ogg Vorbis (sox, then oggenc).
std::string makeToneWav(const TempDir& dir, const std::string& name, int rate, int channels, double seconds);
std::string makeToneOgg(const TempDir& dir, const std::string& name, int rate, int channels, double seconds);

// Runs the sound kit without a device for the life of the object: the mix is
// made only when the test pulls it. Checks at the end that every kit user is
// gone and the kit closed.
class PulledKit {
public:
    PulledKit();
    ~PulledKit();
    PulledKit(const PulledKit&) = delete;
    PulledKit& operator=(const PulledKit&) = delete;

    // The next `frames` stereo frames, interleaved left, right.
    std::vector<float> pull(size_t frames);
};

// Largest absolute value of the left (0) or right (1) side of a mix.
float peak(const std::vector<float>& mix, int side);

}  // namespace vorn_test
