/*
 * Exposes the FSOUND_ calls as thin wrappers over the one aSoundKit instance, so every call
 * reaches the same mixer state. The wrappers that take raw memory first check the pointer, offset,
 * length and mode through memoryRange, then pass the kit a start pointer and a byte count. The
 * rest pass their arguments straight on, dropping those the kit has no use for: init flags and DSP
 * units.
 */
#include "vorn/audio/kit/FSound.h"

#include "vorn/audio/kit/aSoundKit.h"

namespace {

// The bytes that a data pointer, offset and length name; false when they
// name none.
bool memoryRange(const char* data, unsigned mode, int offset, int length, const unsigned char** start, size_t* size) {
    // The range runs from data + offset up to data + length, so length acts as an end offset:
    // offset 4 and length 100 give 96 bytes at data + 4. An offset at or past length names
    // nothing.
    if (data == nullptr || offset < 0 || length <= offset) return false;
    // Every bit of FSOUND_FROM_MEMORY must be set in mode; other bits, such as the loop bit, are
    // left to the caller.
    if ((mode & FSOUND_FROM_MEMORY) != FSOUND_FROM_MEMORY) return false;
    *start = reinterpret_cast<const unsigned char*>(data) + offset;
    *size = static_cast<size_t>(length - offset);
    return true;
}

}  // namespace

// The kit only records the window and the output kind, so these two calls always report success.
bool FSOUND_SetHWND(void* window) {
    aSoundKit::instance().setWindow(window);
    return true;
}

bool FSOUND_SetOutput(int outputType) {
    aSoundKit::instance().setOutput(outputType);
    return true;
}

// The flags are ignored; the result is whatever the kit's init reports, including true when it is
// already running.
bool FSOUND_Init(int mixRate, int maxChannels, unsigned) { return aSoundKit::instance().init(mixRate, maxChannels); }

bool FSOUND_SetSFXMasterVolume(int volume) {
    aSoundKit::instance().setMasterVolume(volume);
    return true;
}

void FSOUND_Close() { aSoundKit::instance().close(); }

FSOUND_SAMPLE* FSOUND_Sample_Load(int index, const char* data, unsigned mode, int offset, int length) {
    const unsigned char* start = nullptr;
    size_t size = 0;
    // Only index -1 is accepted; any fixed slot number gives null before the data is looked at.
    if (index != -1 || !memoryRange(data, mode, offset, length, &start, &size)) return nullptr;
    return aSoundKit::instance().loadSample(start, size);
}

void FSOUND_Sample_Free(FSOUND_SAMPLE* sample) { aSoundKit::instance().freeSample(sample); }

bool FSOUND_Sample_GetDefaults(FSOUND_SAMPLE* sample, int* frequency, int* volume, int* pan, int* priority) {
    if (!aSoundKit::instance().getSampleDefaults(sample, frequency)) return false;
    // Level, pan and priority are constants here. Only the frequency comes from the kit, and no
    // out is written when the kit does not know the sample.
    if (volume != nullptr) *volume = 255;
    if (pan != nullptr) *pan = 128;
    if (priority != nullptr) *priority = 128;
    return true;
}

uint32_t FSOUND_Sample_GetLength(FSOUND_SAMPLE* sample) { return aSoundKit::instance().getSampleLength(sample); }

int FSOUND_GetChannelsPlaying() { return aSoundKit::instance().getChannelsPlaying(); }

int FSOUND_GetMaxChannels() { return aSoundKit::instance().getMaxChannels(); }

// The DSP unit is dropped; the kit decides whether the channel argument is acceptable.
int FSOUND_PlaySoundEx(int channel, FSOUND_SAMPLE* sample, FSOUND_DSPUNIT*, bool startPaused) {
    return aSoundKit::instance().playSample(channel, sample, startPaused);
}

FSOUND_STREAM* FSOUND_Stream_Open(const char* data, unsigned mode, int offset, int length) {
    const unsigned char* start = nullptr;
    size_t size = 0;
    if (!memoryRange(data, mode, offset, length, &start, &size)) return nullptr;
    // The loop bit is read only here. The kit refuses loop modes on stream channels, so a stream's
    // looping cannot be changed later.
    return aSoundKit::instance().openStream(start, size, (mode & FSOUND_MODE_LOOP) != 0);
}

int FSOUND_Stream_PlayEx(int channel, FSOUND_STREAM* stream, FSOUND_DSPUNIT*, bool startPaused) {
    return aSoundKit::instance().playStream(channel, stream, startPaused);
}

bool FSOUND_Stream_Stop(FSOUND_STREAM* stream) { return aSoundKit::instance().stopStream(stream); }

bool FSOUND_Stream_Close(FSOUND_STREAM* stream) { return aSoundKit::instance().closeStream(stream); }

bool FSOUND_SetLoopMode(int channel, unsigned loopMode) { return aSoundKit::instance().setLoopMode(channel, loopMode); }

bool FSOUND_SetPan(int channel, int pan) { return aSoundKit::instance().setPan(channel, pan); }

bool FSOUND_SetVolume(int channel, int volume) { return aSoundKit::instance().setVolume(channel, volume); }

bool FSOUND_SetPaused(int channel, bool paused) { return aSoundKit::instance().setPaused(channel, paused); }

bool FSOUND_StopSound(int channel) { return aSoundKit::instance().stopChannel(channel); }

bool FSOUND_IsPlaying(int channel) { return aSoundKit::instance().isPlaying(channel); }
