// Reads arbitrary bytes as a sound file: as a sample loaded whole and as a
// stream played through the mixer, which is pulled without a device.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "vorn/audio/kit/FSound.h"
#include "vorn/audio/kit/aSoundKit.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Runs once per process. Pulled output lets the mixer be driven by pull() with no audio
    // device, and started at a 44100 Hz mix rate with 64 channels.
    static const bool started = [] {
        aSoundKit::setPulledOutput(true);
        return FSOUND_Init(44100, 64, 3);
    }();
    if (!started) __builtin_trap();
    // Inputs over a million bytes are skipped, which also keeps the conversion to int exact.
    if (size > 1000000) return 0;
    const char* bytes = reinterpret_cast<const char*>(data);
    const int length = static_cast<int>(size);
    // Holds two values per frame for 4096 frames, the largest pull below.
    std::vector<float> mix(2 * 4096);

    if (FSOUND_SAMPLE* sample = FSOUND_Sample_Load(-1, bytes, FSOUND_FROM_MEMORY, 0, length)) {
        int frequency = 0;
        if (!FSOUND_Sample_GetDefaults(sample, &frequency, nullptr, nullptr, nullptr) || frequency <= 0)
            __builtin_trap();
        if (FSOUND_Sample_GetLength(sample) == 0) __builtin_trap();
        const int channel = FSOUND_PlaySoundEx(FSOUND_FREE, sample, nullptr, false);
        // The sample loops, so freeing it while it is still playing must stop its channel.
        FSOUND_SetLoopMode(channel, FSOUND_LOOP_REPEAT);
        aSoundKit::instance().pull(mix.data(), 4096);
        FSOUND_Sample_Free(sample);
        if (FSOUND_IsPlaying(channel)) __builtin_trap();
    }
    if (FSOUND_STREAM* stream = FSOUND_Stream_Open(bytes, FSOUND_FROM_MEMORY | FSOUND_MODE_LOOP, 0, length)) {
        FSOUND_Stream_PlayEx(FSOUND_FREE, stream, nullptr, false);
        // Playing again after Stop checks that a stopped stream can restart before it is closed.
        for (int i = 0; i < 4; ++i) aSoundKit::instance().pull(mix.data(), 4096);
        FSOUND_Stream_Stop(stream);
        FSOUND_Stream_PlayEx(FSOUND_FREE, stream, nullptr, false);
        aSoundKit::instance().pull(mix.data(), 1024);
        FSOUND_Stream_Close(stream);
    }
    // A NaN fails both comparisons, so it traps as well.
    for (float v : mix)
        if (!(v >= -1.0f && v <= 1.0f)) __builtin_trap();
    // After the free and the close, no channel may still be playing.
    if (FSOUND_GetChannelsPlaying() != 0) __builtin_trap();
    return 0;
}
