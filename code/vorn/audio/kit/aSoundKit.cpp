/*
 * Implements the sound kit as one process-wide mixer guarded by a single mutex. Every public call
 * and every mix takes m_lock, while decoding and the opening and closing of the SDL device run
 * outside it. Samples are decoded and converted to the mix rate when loaded; streams keep a
 * decoder and a converter and are fed during mixing. Channels live in a fixed array sized at init,
 * and each start stamps a new generation, so a handle carries both the index and the generation.
 * mix, driven by the SDL device callback or by pull, sums the unpaused channels into stereo floats
 * and ends one-shot instances as they run out.
 */
#include "vorn/audio/kit/aSoundKit.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <type_traits>

#include "vorn/audio/kit/aSoundDecoder.h"
#include "vorn/kernel/aLog.h"

// A sample: the whole sound converted to the mix rate, mono or stereo.
struct FSOUND_SAMPLE {
    // Interleaved frames at the mix rate: 16-bit where the file holds no
    // more (half the memory of floats), else floats.
    std::vector<float> pcm;
    // Only one of pcm and pcm16 is filled, chosen by the decoder's fitsIn16Bits; mixSample reads
    // pcm16 when it is not empty and pcm otherwise.
    std::vector<int16_t> pcm16;
    // 1 or 2: newConverter turns everything but mono into stereo.
    int channels = 1;
    // This is the filled vector's size divided by channels after conversion; mixSample stops or
    // wraps at it.
    size_t frames = 0;    // at the mix rate
    int frequency = 0;    // the file's own rate
    // Counts the frames read from the decoder, so a 2-second file at 22050 Hz reports 44100
    // whatever the mix rate.
    uint32_t length = 0;  // frames at the file's own rate
};

// A stream: decoded from the caller's memory and converted to the mix rate
// while it plays.
struct FSOUND_STREAM {
    // The stream owns its converter and its decoder; deleting it drops both, but the file memory
    // stays the caller's.
    ~FSOUND_STREAM() {
        if (convert != nullptr) SDL_FreeAudioStream(convert);
    }

    std::unique_ptr<aSoundDecoder> decoder;
    // Converts from the decoder's layout to floats at the mix rate, mono or stereo; mixStream
    // fills it and reads from it.
    SDL_AudioStream* convert = nullptr;
    int channels = 1;  // after conversion
    bool loop = false;
    // This may still hold the handle of an instance that has ended; find rejects such a handle, so
    // it is always looked up before use.
    int handle = -1;               // the channel that plays it
    bool drained = false;          // every frame has gone into the converter
    bool readSinceRewind = false;  // a rewind that reads nothing ends a loop
    // Holds kChunkFrames frames in the decoder's own layout between read and putFrames.
    std::vector<unsigned char> chunk;
};

// One mixer slot. active and generation decide whether a handle still names it; paused is the
// owner's pause, held is the FSOUND_ALL hold, and either one keeps mix from advancing it.
struct aSoundKit::Channel {
    bool active = false;
    uint32_t generation = 0;
    FSOUND_SAMPLE* sample = nullptr;
    FSOUND_STREAM* stream = nullptr;
    size_t position = 0;  // next frame of the sample
    uint64_t played = 0;  // frames mixed since the start
    // Used only by sample channels; a stream channel's looping comes from the stream.
    bool loop = false;
    // setVolume keeps this in 0..255 and setPan keeps pan in 1..255; Channel{} starts every
    // instance at full level and centre.
    int volume = 255;
    int pan = 128;
    bool paused = false;
    bool held = false;
};

namespace {

// A handle is the channel's index in its low bits and the number of the
// instance above them, so that an old handle never names a later instance.
constexpr int kIndexBits = 8;
// The index bits set the channel ceiling at 256; init caps the array there, and find masks handles
// with this value minus one.
constexpr int kMaxChannels = 1 << kIndexBits;
// 23 bits of generation shifted up by 8 fill at most 31 bits, so no handle is negative and none
// can equal -1 or FSOUND_ALL.
constexpr uint32_t kGenerationMask = 0x7fffff;  // keeps handles positive
// Frames per decoder read, for samples and streams alike.
constexpr size_t kChunkFrames = 2048;

// When set, init opens no SDL device and mixing happens only through pull; it is atomic so it can
// be read and written without m_lock.
std::atomic<bool> s_pulledOutput{false};

// Index 3 with generation 5 gives (5 << 8) | 3 = 1283; find splits 1283 back into 1283 & 255 = 3
// and 1283 >> 8 = 5.
int makeHandle(size_t index, uint32_t generation) {
    return static_cast<int>((generation << kIndexBits) | static_cast<uint32_t>(index));
}

// The converter from the decoder's layout to `format` (floats unless told)
// at the mix rate; mono stays mono, everything else becomes stereo.
SDL_AudioStream* newConverter(const aSoundDecoder& decoder, int mixRate, int* outChannels,
                              SDL_AudioFormat format = AUDIO_F32SYS) {
    *outChannels = decoder.channels() == 1 ? 1 : 2;
    // A 6-channel file thus becomes stereo, while a mono file stays mono and is sent to both sides
    // by addFrames at mix time.
    return SDL_NewAudioStream(decoder.format(), static_cast<Uint8>(decoder.channels()), decoder.rate(), format,
                              static_cast<Uint8>(*outChannels), mixRate);
}

// Hands frames to a converter in small pieces: SDL 2.26's converter loses
// frames when one put holds more than a few hundred frames to resample.
bool putFrames(SDL_AudioStream* convert, const unsigned char* data, size_t frames, size_t frameBytes) {
    constexpr size_t kPiece = 256;
    // 600 frames go in as 256, 256 and 88; the first failed put stops the loop and reports false.
    for (size_t done = 0; done < frames; done += kPiece) {
        const size_t n = std::min(kPiece, frames - done);
        if (SDL_AudioStreamPut(convert, data + done * frameBytes, static_cast<int>(n * frameBytes)) != 0) return false;
    }
    return true;
}

// Float files may hold values that are no numbers, or infinite; they
// would spoil every channel mixed with them.
void keepFinite(float* pcm, size_t count) {
    // Such values become 0, a silent point, rather than being clamped.
    for (size_t i = 0; i < count; ++i)
        if (!std::isfinite(pcm[i])) pcm[i] = 0;
}

// Appends everything the converter holds. The vector grows by the available bytes divided by the
// sample size (4096 bytes give 2048 int16 values), then is trimmed back to what SDL_AudioStreamGet
// actually returned, a negative result counting as none. Only float output goes through
// keepFinite.
template <class Sample>
void drainInto(SDL_AudioStream* convert, std::vector<Sample>& pcm) {
    const int available = SDL_AudioStreamAvailable(convert);
    if (available <= 0) return;
    const size_t old = pcm.size();
    pcm.resize(old + static_cast<size_t>(available) / sizeof(Sample));
    const int got = SDL_AudioStreamGet(convert, pcm.data() + old, available);
    pcm.resize(old + static_cast<size_t>(std::max(got, 0)) / sizeof(Sample));
    if constexpr (std::is_same_v<Sample, float>) keepFinite(pcm.data() + old, pcm.size() - old);
}

}  // namespace

aSoundKit& aSoundKit::instance() {
    // Never destroyed: a device thread may still call in while the process
    // ends.
    static aSoundKit* kit = new aSoundKit();
    return *kit;
}

aSoundKit::aSoundKit() = default;
aSoundKit::~aSoundKit() = default;

// Static and atomic, so it can be set before the first init, whose check decides whether a device
// is opened.
void aSoundKit::setPulledOutput(bool pulled) { s_pulledOutput.store(pulled); }
bool aSoundKit::isPulledOutput() { return s_pulledOutput.load(); }

bool aSoundKit::isRunning() const {
    std::lock_guard<std::mutex> hold(m_lock);
    return m_running;
}

int aSoundKit::getOutputType() const {
    std::lock_guard<std::mutex> hold(m_lock);
    return m_outputType;
}

int aSoundKit::getMixRate() const {
    std::lock_guard<std::mutex> hold(m_lock);
    return m_mixRate;
}

int aSoundKit::getStartCount() const {
    std::lock_guard<std::mutex> hold(m_lock);
    return m_startCount;
}

// Each handle is rebuilt from the slot index and its current generation, in the same form
// startChannel returned.
std::vector<int> aSoundKit::getPlayingChannels() const {
    std::lock_guard<std::mutex> hold(m_lock);
    std::vector<int> handles;
    for (size_t i = 0; i < m_channels.size(); ++i)
        if (m_channels[i].active) handles.push_back(makeHandle(i, m_channels[i].generation));
    return handles;
}

bool aSoundKit::getChannelInfo(int handle, ChannelInfo* info) const {
    std::lock_guard<std::mutex> hold(m_lock);
    const Channel* channel = find(handle);
    if (channel == nullptr) return false;
    info->isStream = channel->stream != nullptr;
    info->volume = channel->volume;
    info->pan = channel->pan;
    info->paused = channel->paused;
    info->held = channel->held;
    // A stream channel reports its stream's loop flag, which is fixed at open; a sample channel
    // reports its own. position is frames mixed at the mix rate, not a place in the file.
    info->looping = channel->stream != nullptr ? channel->stream->loop : channel->loop;
    info->position = channel->played;
    return true;
}

void aSoundKit::setWindow(void* window) {
    std::lock_guard<std::mutex> hold(m_lock);
    m_window = window;
}

void aSoundKit::setOutput(int outputType) {
    std::lock_guard<std::mutex> hold(m_lock);
    m_outputType = outputType;
}

// The rate and the channel count are checked first; a kit that is already running returns true
// without taking the new rate or channel count.
bool aSoundKit::init(int mixRate, int maxChannels) {
    if (mixRate < 8000 || mixRate > 192000 || maxChannels < 1) return false;
    {
        std::lock_guard<std::mutex> hold(m_lock);
        if (m_running) return true;
    }
    // The device is opened and started outside the lock: its thread takes
    // the lock for every mix, and SDL waits for that thread.
    SDL_AudioDeviceID device = 0;
    // With pulled output neither a device nor the SDL audio subsystem is touched and m_device
    // stays 0, so close has nothing to shut down later.
    if (!isPulledOutput()) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            a_log("aSoundKit. Cannot start the audio system: %s", SDL_GetError());
            return false;
        }
        SDL_AudioSpec want{};
        want.freq = mixRate;
        want.format = AUDIO_F32SYS;
        want.channels = 2;
        // The device always mixes stereo floats; deviceCallback relies on that layout when it
        // turns bytes into frames.
        want.samples = 1024;
        want.callback = &aSoundKit::deviceCallback;
        want.userdata = this;
        device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
        if (device == 0) {
            a_log("aSoundKit. Cannot open the audio device: %s", SDL_GetError());
            // The audio subsystem started above is quit again when the device cannot be opened.
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
    }
    {
        std::lock_guard<std::mutex> hold(m_lock);
        m_running = true;
        m_mixRate = mixRate;
        m_masterVolume = 1.0f;
        // A request for 300 channels gives 256; every slot starts inactive.
        m_channels.assign(static_cast<size_t>(std::min(maxChannels, kMaxChannels)), Channel{});
        m_device = device;
        // Counts successful starts, which getStartCount reports.
        ++m_startCount;
    }
    // SDL opens the device paused; it is unpaused only once the state above is in place, and
    // outside the lock, since its callback takes m_lock.
    if (device != 0) SDL_PauseAudioDevice(device, 0);
    return true;
}

void aSoundKit::setMasterVolume(int volume) {
    std::lock_guard<std::mutex> hold(m_lock);
    // Stored as 0..1, so 128 becomes about 0.502. mixSample multiplies it in; mixStream does not.
    m_masterVolume = static_cast<float>(std::clamp(volume, 0, 255)) / 255.0f;
}

// The device is closed before anything is freed, and outside the lock: closing waits for the
// callback thread, which itself needs m_lock to mix.
void aSoundKit::close() {
    SDL_AudioDeviceID device = 0;
    {
        std::lock_guard<std::mutex> hold(m_lock);
        device = m_device;
        m_device = 0;
    }
    if (device != 0) {
        SDL_CloseAudioDevice(device);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    std::lock_guard<std::mutex> hold(m_lock);
    // Everything loaded is freed and the channel array is emptied, so every handle, sample and
    // stream from this run stops being valid.
    freeEverything();
    m_channels.clear();
    m_running = false;
}

// Called with m_lock held. Channels end first so that no stream keeps a slot as its handle; then
// every sample and stream in the sets is deleted.
void aSoundKit::freeEverything() {
    for (Channel& channel : m_channels)
        if (channel.active) endChannel(channel);
    for (FSOUND_SAMPLE* sample : m_samples) delete sample;
    m_samples.clear();
    for (FSOUND_STREAM* stream : m_streams) delete stream;
    m_streams.clear();
}

FSOUND_SAMPLE* aSoundKit::loadSample(const unsigned char* data, size_t size) {
    int mixRate = 0;
    {
        std::lock_guard<std::mutex> hold(m_lock);
        if (!m_running) return nullptr;
        mixRate = m_mixRate;
    }
    // Decoding takes a while and touches nothing shared: no lock.
    std::unique_ptr<aSoundDecoder> decoder = aSoundDecoder::open(data, size);
    if (decoder == nullptr) return nullptr;
    auto sample = std::make_unique<FSOUND_SAMPLE>();
    // Picks 16-bit output when the file holds no more than that, halving the memory of the decoded
    // sound.
    const bool sixteen = decoder->fitsIn16Bits();
    SDL_AudioStream* convert =
        newConverter(*decoder, mixRate, &sample->channels, sixteen ? AUDIO_S16SYS : AUDIO_F32SYS);
    // An early return frees the sample through its unique_ptr, and the decoder with it.
    if (convert == nullptr) return nullptr;
    auto drain = [&] {
        if (sixteen)
            drainInto(convert, sample->pcm16);
        else
            drainInto(convert, sample->pcm);
    };
    std::vector<unsigned char> chunk(kChunkFrames * static_cast<size_t>(decoder->frameBytes()));
    uint64_t frames = 0;
    bool ok = true;
    // Each chunk is converted and drained at once, so the converter holds little more than one
    // chunk while the vectors grow.
    while (size_t n = decoder->read(chunk.data(), kChunkFrames)) {
        frames += n;
        if (!putFrames(convert, chunk.data(), n, static_cast<size_t>(decoder->frameBytes()))) {
            ok = false;
            break;
        }
        drain();
    }
    // The flush pushes out what the resampler still holds, which is drained last; after a failed
    // put it is skipped.
    if (ok && SDL_AudioStreamFlush(convert) == 0) drain();
    SDL_FreeAudioStream(convert);
    sample->pcm.shrink_to_fit();
    sample->pcm16.shrink_to_fit();
    // For a 2-second stereo file at 22050 Hz mixed at 48000 Hz: about 192000 values in pcm16,
    // divided by 2 channels, give about 96000 frames, while length below stays 44100.
    sample->frames = (sixteen ? sample->pcm16.size() : sample->pcm.size()) / static_cast<size_t>(sample->channels);
    // Nothing is kept after a failed put, an empty file, a file too long for a 32-bit length, or a
    // conversion that produced no frames.
    if (!ok || frames == 0 || frames > UINT32_MAX || sample->frames == 0) return nullptr;
    sample->frequency = decoder->rate();
    sample->length = static_cast<uint32_t>(frames);

    std::lock_guard<std::mutex> hold(m_lock);
    // The kit may have been closed while decoding ran without the lock; the unique_ptr then frees
    // the sample instead of putting it into a set that close has already emptied.
    if (!m_running) return nullptr;
    FSOUND_SAMPLE* result = sample.release();
    m_samples.insert(result);
    return result;
}

void aSoundKit::freeSample(FSOUND_SAMPLE* sample) {
    std::lock_guard<std::mutex> hold(m_lock);
    // Pointers not in the set, null included, are ignored, so a second free of the same sample
    // does nothing.
    if (m_samples.erase(sample) == 0) return;
    // No channel may go on reading a freed sample.
    for (Channel& channel : m_channels)
        if (channel.active && channel.sample == sample) endChannel(channel);
    delete sample;
}

bool aSoundKit::getSampleDefaults(FSOUND_SAMPLE* sample, int* frequency) {
    std::lock_guard<std::mutex> hold(m_lock);
    // Only samples this kit loaded are read; any other pointer gives false and leaves frequency
    // unwritten.
    if (m_samples.count(sample) == 0) return false;
    if (frequency != nullptr) *frequency = sample->frequency;
    return true;
}

uint32_t aSoundKit::getSampleLength(FSOUND_SAMPLE* sample) {
    std::lock_guard<std::mutex> hold(m_lock);
    if (m_samples.count(sample) == 0) return 0;
    return sample->length;
}

int aSoundKit::getChannelsPlaying() const {
    std::lock_guard<std::mutex> hold(m_lock);
    // Paused and held channels count too, since they are still active.
    return static_cast<int>(
        std::count_if(m_channels.begin(), m_channels.end(), [](const Channel& c) { return c.active; }));
}

int aSoundKit::getMaxChannels() const {
    std::lock_guard<std::mutex> hold(m_lock);
    return m_running ? static_cast<int>(m_channels.size()) : 0;
}

aSoundKit::Channel* aSoundKit::find(int handle) {
    return const_cast<Channel*>(static_cast<const aSoundKit*>(this)->find(handle));
}

const aSoundKit::Channel* aSoundKit::find(int handle) const {
    // Negative values, such as the -1 that a failed start returns, never name a channel.
    if (handle < 0) return nullptr;
    const size_t index = static_cast<uint32_t>(handle) & (kMaxChannels - 1);
    const uint32_t generation = static_cast<uint32_t>(handle) >> kIndexBits;
    // A handle from a run with more channels can carry an index beyond the current array.
    if (index >= m_channels.size()) return nullptr;
    const Channel& channel = m_channels[index];
    if (!channel.active || channel.generation != generation) return nullptr;
    return &channel;
}

int aSoundKit::startChannel(FSOUND_SAMPLE* sample, FSOUND_STREAM* stream, bool startPaused) {
    // The lowest free slot is taken; the result is -1 when every slot is active.
    auto free = std::find_if(m_channels.begin(), m_channels.end(), [](const Channel& c) { return !c.active; });
    if (free == m_channels.end()) return -1;
    // Every instance gets a new number, also across restarts of the kit.
    m_lastGeneration = m_lastGeneration >= kGenerationMask ? 1 : m_lastGeneration + 1;
    const uint32_t generation = m_lastGeneration;
    *free = Channel{};
    free->active = true;
    free->generation = generation;
    free->sample = sample;
    free->stream = stream;
    free->paused = startPaused;
    return makeHandle(static_cast<size_t>(free - m_channels.begin()), generation);
}

void aSoundKit::endChannel(Channel& channel) {
    // The stream forgets the slot, so its handle field no longer points at a channel that another
    // instance may take.
    if (channel.stream != nullptr) channel.stream->handle = -1;
    channel.active = false;
    channel.sample = nullptr;
    channel.stream = nullptr;
}

int aSoundKit::playSample(int channel, FSOUND_SAMPLE* sample, bool startPaused) {
    std::lock_guard<std::mutex> hold(m_lock);
    // Only FSOUND_FREE is accepted as the channel, and only samples held in m_samples.
    if (!m_running || channel != FSOUND_FREE || m_samples.count(sample) == 0) return -1;
    return startChannel(sample, nullptr, startPaused);
}

FSOUND_STREAM* aSoundKit::openStream(const unsigned char* data, size_t size, bool loop) {
    int mixRate = 0;
    {
        std::lock_guard<std::mutex> hold(m_lock);
        if (!m_running) return nullptr;
        mixRate = m_mixRate;
    }
    auto stream = std::make_unique<FSOUND_STREAM>();
    // The decoder keeps reading the caller's memory for the life of the stream; nothing is copied.
    stream->decoder = aSoundDecoder::open(data, size);
    if (stream->decoder == nullptr) return nullptr;
    stream->convert = newConverter(*stream->decoder, mixRate, &stream->channels);
    if (stream->convert == nullptr) return nullptr;
    stream->loop = loop;
    stream->chunk.resize(kChunkFrames * static_cast<size_t>(stream->decoder->frameBytes()));

    std::lock_guard<std::mutex> hold(m_lock);
    // Checked again because close may have run while the decoder was being opened.
    if (!m_running) return nullptr;
    FSOUND_STREAM* result = stream.release();
    m_streams.insert(result);
    return result;
}

int aSoundKit::playStream(int channel, FSOUND_STREAM* stream, bool startPaused) {
    std::lock_guard<std::mutex> hold(m_lock);
    if (!m_running || channel != FSOUND_FREE || m_streams.count(stream) == 0) return -1;
    // A stream plays on one channel at a time, so its earlier instance, if still alive, ends
    // first.
    if (Channel* old = find(stream->handle)) endChannel(*old);
    // A stream whose channel ended before the stream's end keeps its decoder position and
    // converted frames, and goes on from there.
    if (stream->drained) {
        // A stream that ran out starts again from its beginning.
        stream->decoder->rewind();
        SDL_AudioStreamClear(stream->convert);
        stream->drained = false;
        stream->readSinceRewind = false;
    }
    const int handle = startChannel(nullptr, stream, startPaused);
    // On failure -1 is stored, which find never matches.
    stream->handle = handle;
    return handle;
}

bool aSoundKit::stopStream(FSOUND_STREAM* stream) {
    std::lock_guard<std::mutex> hold(m_lock);
    if (m_streams.count(stream) == 0) return false;
    if (Channel* channel = find(stream->handle)) endChannel(*channel);
    stream->handle = -1;
    // The converter is cleared too, so frames already converted are dropped and the next play
    // begins at the first frame.
    stream->decoder->rewind();
    SDL_AudioStreamClear(stream->convert);
    stream->drained = false;
    stream->readSinceRewind = false;
    return true;
}

bool aSoundKit::closeStream(FSOUND_STREAM* stream) {
    std::lock_guard<std::mutex> hold(m_lock);
    if (m_streams.erase(stream) == 0) return false;
    if (Channel* channel = find(stream->handle)) endChannel(*channel);
    // Deleting the stream frees its decoder and converter; the caller's memory is not read after
    // this.
    delete stream;
    return true;
}

bool aSoundKit::setLoopMode(int handle, unsigned mode) {
    std::lock_guard<std::mutex> hold(m_lock);
    Channel* channel = find(handle);
    // Stream channels are refused, because a stream's looping is set only when it is opened.
    if (channel == nullptr || channel->stream != nullptr) return false;
    if (mode != FSOUND_LOOP_ONCE && mode != FSOUND_LOOP_REPEAT) return false;
    channel->loop = mode == FSOUND_LOOP_REPEAT;
    return true;
}

bool aSoundKit::setPan(int handle, int pan) {
    std::lock_guard<std::mutex> hold(m_lock);
    Channel* channel = find(handle);
    if (channel == nullptr) return false;
    // 0 is clamped to 1, so 128 stays the exact middle of the range.
    channel->pan = std::clamp(pan, 1, 255);
    return true;
}

bool aSoundKit::setVolume(int handle, int volume) {
    std::lock_guard<std::mutex> hold(m_lock);
    Channel* channel = find(handle);
    if (channel == nullptr) return false;
    channel->volume = std::clamp(volume, 0, 255);
    return true;
}

bool aSoundKit::setPaused(int handle, bool paused) {
    std::lock_guard<std::mutex> hold(m_lock);
    // Only channels active at this moment are held; an instance started later begins unheld, since
    // startChannel resets the slot.
    if (handle == FSOUND_ALL) {
        if (!m_running) return false;
        // The hold is kept apart from each channel's own pause, so that
        // letting go of it does not resume a channel that its owner paused.
        for (Channel& channel : m_channels)
            if (channel.active) channel.held = paused;
        return true;
    }
    Channel* channel = find(handle);
    if (channel == nullptr) return false;
    // Only the owner's pause changes here; a held channel stays silent until the hold is let go as
    // well.
    channel->paused = paused;
    return true;
}

bool aSoundKit::stopChannel(int handle) {
    std::lock_guard<std::mutex> hold(m_lock);
    Channel* channel = find(handle);
    if (channel == nullptr) return false;
    endChannel(*channel);
    return true;
}

bool aSoundKit::isPlaying(int handle) const {
    std::lock_guard<std::mutex> hold(m_lock);
    return find(handle) != nullptr;
}

// For pulled output: out must have room for 2 * frames floats, left and right interleaved.
void aSoundKit::pull(float* out, int frames) {
    if (frames <= 0) return;
    std::lock_guard<std::mutex> hold(m_lock);
    mix(out, frames);
}

void aSoundKit::deviceCallback(void* kit, Uint8* stream, int bytes) {
    auto* self = static_cast<aSoundKit*>(kit);
    std::lock_guard<std::mutex> hold(self->m_lock);
    // The device delivers stereo floats, 8 bytes a frame: 8192 bytes mean 1024 frames.
    self->mix(reinterpret_cast<float*>(stream), bytes / static_cast<int>(2 * sizeof(float)));
}

void aSoundKit::mix(float* out, int frames) {
    // Silence is written first, so a stopped kit or an idle mixer still hands back a full buffer
    // of zeros.
    std::fill(out, out + 2 * static_cast<size_t>(frames), 0.0f);
    if (!m_running) return;
    for (Channel& channel : m_channels) {
        // A paused or held channel is skipped entirely, so its position does not advance.
        if (!channel.active || channel.paused || channel.held) continue;
        if (channel.sample != nullptr)
            mixSample(channel, out, frames);
        else if (channel.stream != nullptr)
            mixStream(channel, out, frames);
    }
    // Channels are summed without scaling, and the total is clipped to -1..1 per value.
    for (size_t i = 0; i < 2 * static_cast<size_t>(frames); ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

namespace {

// Balance: the centre leaves both sides whole; towards one side the other
// fades out, reaching silence at the end of the range.
void panGains(int pan, float level, float* left, float* right) {
    *left = level * std::min(1.0f, static_cast<float>(255 - pan) / 127.0f);
    *right = level * std::min(1.0f, static_cast<float>(pan - 1) / 127.0f);
}

// A sample as a float of -1..1: 16-bit ones scaled as the converter scales
// them to floats (by 1/32768, exact), so both forms mix alike.
inline float asFloat(float sample) { return sample; }
inline float asFloat(int16_t sample) { return static_cast<float>(sample) * (1.0f / 32768.0f); }

// Mono frames go to both sides, each with its own gain; stereo frames keep their sides. out
// advances by two floats per frame and is added to, not overwritten.
template <class Sample>
void addFrames(const Sample* src, int channels, size_t frames, float left, float right, float* out) {
    if (channels == 1) {
        for (size_t i = 0; i < frames; ++i) {
            out[2 * i] += asFloat(src[i]) * left;
            out[2 * i + 1] += asFloat(src[i]) * right;
        }
    } else {
        for (size_t i = 0; i < frames; ++i) {
            out[2 * i] += asFloat(src[2 * i]) * left;
            out[2 * i + 1] += asFloat(src[2 * i + 1]) * right;
        }
    }
}

}  // namespace

void aSoundKit::mixSample(Channel& channel, float* out, int frames) {
    const FSOUND_SAMPLE& sample = *channel.sample;
    float left = 0, right = 0;
    // panGains at pan 128 gives full level on both sides; at 192 the left falls to 63/127, about
    // 0.5, while the right stays full; at 1 the right is silent. Master volume is folded into the
    // level here.
    panGains(channel.pan, static_cast<float>(channel.volume) / 255.0f * m_masterVolume, &left, &right);
    size_t done = 0;
    const size_t wanted = static_cast<size_t>(frames);
    while (done < wanted) {
        // A looping channel wraps to frame 0 and goes on filling the same buffer.
        if (channel.position >= sample.frames) {
            if (!channel.loop) break;
            channel.position = 0;
        }
        // With 1000 frames, position 900, 256 wanted and no loop: 100 frames are mixed, the while
        // loop stops, and the channel ends below.
        const size_t n = std::min(wanted - done, sample.frames - channel.position);
        const size_t first = channel.position * static_cast<size_t>(sample.channels);
        if (!sample.pcm16.empty())
            addFrames(sample.pcm16.data() + first, sample.channels, n, left, right, out + 2 * done);
        else
            addFrames(sample.pcm.data() + first, sample.channels, n, left, right, out + 2 * done);
        channel.position += n;
        done += n;
    }
    // played counts every frame mixed, across loops, at the mix rate.
    channel.played += done;
    // A one-shot instance ends as soon as its last frame has been mixed.
    if (!channel.loop && channel.position >= sample.frames) endChannel(channel);
}

void aSoundKit::mixStream(Channel& channel, float* out, int frames) {
    FSOUND_STREAM& stream = *channel.stream;
    const int frameBytes = stream.channels * static_cast<int>(sizeof(float));
    const int needed = frames * frameBytes;
    // The amount needed is frames times the mono or stereo float frame size: 1024 stereo frames
    // need 8192 bytes.
    while (!stream.drained && SDL_AudioStreamAvailable(stream.convert) < needed) {
        const size_t n = stream.decoder->read(stream.chunk.data(), kChunkFrames);
        if (n > 0) {
            stream.readSinceRewind = true;
            putFrames(stream.convert, stream.chunk.data(), n, static_cast<size_t>(stream.decoder->frameBytes()));
            continue;
        }
        // A looping stream rewinds only if it read something since the last rewind, so a stream
        // that yields nothing does not spin here forever.
        if (stream.loop && stream.readSinceRewind && stream.decoder->rewind()) {
            stream.readSinceRewind = false;
            continue;
        }
        // At the real end the converter is flushed so the resampler's last frames come out, and no
        // more decoding happens.
        SDL_AudioStreamFlush(stream.convert);
        stream.drained = true;
    }
    m_scratch.resize(static_cast<size_t>(frames) * static_cast<size_t>(stream.channels));
    // Near the end fewer frames than asked for come back; the rest of out keeps what other
    // channels put there.
    const int got = std::max(0, SDL_AudioStreamGet(stream.convert, m_scratch.data(), needed));
    const size_t gotFrames = static_cast<size_t>(got / frameBytes);
    keepFinite(m_scratch.data(), gotFrames * static_cast<size_t>(stream.channels));
    float left = 0, right = 0;
    // Master volume is not applied to streams.
    panGains(channel.pan, static_cast<float>(channel.volume) / 255.0f, &left, &right);
    addFrames(m_scratch.data(), stream.channels, gotFrames, left, right, out);
    channel.played += gotFrames;
    // The channel ends only once the drained converter is also empty, so its final frames are
    // heard first.
    if (stream.drained && SDL_AudioStreamAvailable(stream.convert) == 0) endChannel(channel);
}
