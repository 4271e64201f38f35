#pragma once

#include <SDL2/SDL_audio.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <set>
#include <vector>

#include "vorn/audio/kit/FSound.h"

// The mixer behind the FSOUND_ functions: the channels, the loaded samples
// and streams, and the audio device that pulls the mix. One per process.
//
// The mixer can also run without a device: started that way, it produces
// sound only when pull() asks for it, so that a caller hears exactly what
// would have been played.
class aSoundKit {
public:
    // What a channel holds, as the caller sees it.
    struct ChannelInfo {
        bool isStream = false;
        int volume = 0;       // 0..255
        int pan = 0;          // 1..255
        bool paused = false;  // paused by itself
        bool held = false;    // held by the all-channels pause
        bool looping = false;
        uint64_t position = 0;  // frames at the mix rate played so far
    };

    static aSoundKit& instance();

    // When set, a later start opens no device: the mix is made only by pull().
    static void setPulledOutput(bool pulled);
    static bool isPulledOutput();

    // Mixes the next `frames` stereo frames (interleaved floats, -1..1) into
    // `out`. Silence while the kit is not running.
    void pull(float* out, int frames);

    // What the kit was started with, for whoever needs to know.
    bool isRunning() const;
    int getOutputType() const;
    int getMixRate() const;
    // How many times the kit has been started since the process began.
    int getStartCount() const;
    // Handles of the channels that hold an instance, in channel order.
    std::vector<int> getPlayingChannels() const;
    bool getChannelInfo(int handle, ChannelInfo* info) const;

    // --- the operations behind FSOUND_ (see FSound.h) ---
    void setWindow(void* window);
    void setOutput(int outputType);
    bool init(int mixRate, int maxChannels);
    void setMasterVolume(int volume);
    void close();

    FSOUND_SAMPLE* loadSample(const unsigned char* data, size_t size);
    void freeSample(FSOUND_SAMPLE* sample);
    bool getSampleDefaults(FSOUND_SAMPLE* sample, int* frequency);
    uint32_t getSampleLength(FSOUND_SAMPLE* sample);

    int getChannelsPlaying() const;
    int getMaxChannels() const;
    int playSample(int channel, FSOUND_SAMPLE* sample, bool startPaused);

    FSOUND_STREAM* openStream(const unsigned char* data, size_t size, bool loop);
    int playStream(int channel, FSOUND_STREAM* stream, bool startPaused);
    bool stopStream(FSOUND_STREAM* stream);
    bool closeStream(FSOUND_STREAM* stream);

    bool setLoopMode(int handle, unsigned mode);
    bool setPan(int handle, int pan);
    bool setVolume(int handle, int volume);
    bool setPaused(int handle, bool paused);
    bool stopChannel(int handle);
    bool isPlaying(int handle) const;

    aSoundKit(const aSoundKit&) = delete;
    aSoundKit& operator=(const aSoundKit&) = delete;

private:
    struct Channel;

    aSoundKit();
    ~aSoundKit();

    // Every function below expects the lock to be held.
    Channel* find(int handle);
    const Channel* find(int handle) const;
    int startChannel(FSOUND_SAMPLE* sample, FSOUND_STREAM* stream, bool startPaused);
    void endChannel(Channel& channel);
    void mix(float* out, int frames);
    void mixSample(Channel& channel, float* out, int frames);
    void mixStream(Channel& channel, float* out, int frames);
    void freeEverything();

    static void deviceCallback(void* kit, Uint8* stream, int bytes);

    mutable std::mutex m_lock;
    bool m_running = false;
    int m_outputType = 0;
    int m_mixRate = 44100;
    int m_startCount = 0;
    uint32_t m_lastGeneration = 0;
    float m_masterVolume = 1.0f;
    void* m_window = nullptr;
    SDL_AudioDeviceID m_device = 0;
    std::vector<Channel> m_channels;
    std::set<FSOUND_SAMPLE*> m_samples;
    std::set<FSOUND_STREAM*> m_streams;
    std::vector<float> m_scratch;
};
