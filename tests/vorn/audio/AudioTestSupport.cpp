/*
 * Helpers for the audio tests. They cover WAV writers and sample generators, tone files made by
 * running sox and oggenc in a temporary folder, and PulledKit. PulledKit switches the sound kit to
 * pulled output for its lifetime and checks at both ends that l_refCount, the count of kit users,
 * is zero. Tests build files with these helpers and load them through the kit. They then call pull
 * to mix a given number of stereo frames and peak to measure one side.
 */
#include "AudioTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>

#include "vorn/audio/aSound.h"
#include "vorn/audio/kit/aSoundKit.h"

namespace vorn_test {

namespace {

// Writes little-endian, lowest byte first, as the WAV format requires.
void put32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
void put16(std::string& out, uint16_t v) {
    out.push_back(static_cast<char>(v & 0xff));
    out.push_back(static_cast<char>(v >> 8));
}

}  // namespace

// Builds the 44-byte header by hand. The RIFF size counts everything after its own field, which is
// 36 header bytes plus the data. Byte rate and block align follow from 2 bytes per value; for
// example, 44100 Hz stereo gives 176400 bytes per second and 4 bytes per frame.
void writeWav(const std::string& path, int rate, int channels, const std::vector<int16_t>& frames) {
    const uint32_t dataBytes = static_cast<uint32_t>(frames.size() * 2);
    std::string out = "RIFF";
    put32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, static_cast<uint16_t>(channels));
    put32(out, static_cast<uint32_t>(rate));
    put32(out, static_cast<uint32_t>(rate * channels * 2));
    put16(out, static_cast<uint16_t>(channels * 2));
    put16(out, 16);
    out += "data";
    put32(out, dataBytes);
    // Casting to uint16_t makes put16 write a negative value's two's-complement bytes.
    for (int16_t v : frames) put16(out, static_cast<uint16_t>(v));
    writeFile(path, out);
}

std::vector<int16_t> constantFrames(int16_t value, size_t count, int channels) {
    // Values are interleaved, so count frames need count*channels entries, all with the same
    // value.
    return std::vector<int16_t>(count * static_cast<size_t>(channels), value);
}

std::vector<int16_t> rampFrames(size_t count) {
    std::vector<int16_t> frames(count);
    // The cast wraps past 32767, so the ramp stays unambiguous only below 32768 frames.
    for (size_t i = 0; i < count; ++i) frames[i] = static_cast<int16_t>(i);
    return frames;
}

std::string makeToneWav(const TempDir& dir, const std::string& name, int rate, int channels, double seconds) {
    const size_t slash = name.rfind('/');
    // The command runs inside dir, so a name that includes folders needs those folders made first;
    // the name is single-quoted for the shell.
    if (slash != std::string::npos) makeDirs(dir / name.substr(0, slash));
    run(dir.path(), "sox -q -n -r " + std::to_string(rate) + " -c " + std::to_string(channels) + " -b 16 '" + name +
                        "' synth " + std::to_string(seconds) + " sine 440 vol 0.5");
    return dir / name;
}

std::string makeToneOgg(const TempDir& dir, const std::string& name, int rate, int channels, double seconds) {
    // The intermediate WAV stays in dir beside the Ogg file.
    const std::string wav = name + ".src.wav";
    makeToneWav(dir, wav, rate, channels, seconds);
    run(dir.path(), "oggenc -Q -o '" + name + "' '" + wav + "'");
    return dir / name;
}

PulledKit::PulledKit() {
    // A nonzero count means an earlier test left a sound alive.
    EXPECT_EQ(l_refCount, 0) << "a kit user was left from before";
    aSoundKit::setPulledOutput(true);
}

PulledKit::~PulledKit() {
    EXPECT_EQ(l_refCount, 0) << "a sound or music track outlived the test";
    EXPECT_FALSE(aSoundKit::instance().isRunning());
    aSoundKit::setPulledOutput(false);
}

std::vector<float> PulledKit::pull(size_t frames) {
    // Two floats per frame, left then right, zeroed before the kit mixes into them.
    std::vector<float> mix(frames * 2);
    aSoundKit::instance().pull(mix.data(), static_cast<int>(frames));
    return mix;
}

float peak(const std::vector<float>& mix, int side) {
    float most = 0;
    // Starting at side and stepping by 2 visits only that channel of the interleaved mix.
    for (size_t i = static_cast<size_t>(side); i < mix.size(); i += 2) most = std::max(most, std::fabs(mix[i]));
    return most;
}

}  // namespace vorn_test
