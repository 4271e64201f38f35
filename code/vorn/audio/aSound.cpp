#include "vorn/audio/aSound.h"

#include "vorn/file/aFile.h"
#include "vorn/kernel/aLog.h"
#include "vorn/kernel/aPause.h"
#include "vorn/kernel/a_types.h"

int32_t l_refCount = 0;

namespace {

// While the kit runs, pausing the application pauses every channel.
int g_pauseHook = 0;

}  // namespace

void aSound::addKitUser(int outputType) {
    if (++l_refCount != 1) return;
    // Start-up results are not checked: a kit that did not start makes every
    // later call fail quietly.
    FSOUND_SetHWND(nullptr);
    FSOUND_SetOutput(outputType);
    FSOUND_Init(44100, 64, 3);
    FSOUND_SetSFXMasterVolume(255);
    g_pauseHook = aPause::addHook([](bool paused) { FSOUND_SetPaused(FSOUND_ALL, paused); });
}

void aSound::removeKitUser() {
    if (--l_refCount != 0) return;
    aPause::removeHook(g_pauseHook);
    g_pauseHook = 0;
    FSOUND_Close();
}

aSound::SoundValue::SoundValue(const std::string& file) : m_owner(true) {
    addKitUser(FSOUND_OUTPUT_EFFECTS);
    uint32_t size = 0;
    std::unique_ptr<unsigned char[]> data(file_readFullAndMalloc(file, &size));
    FSOUND_SAMPLE* sample = nullptr;
    if (data != nullptr && size <= static_cast<uint32_t>(INT32_MAX))
        sample = FSOUND_Sample_Load(-1, reinterpret_cast<const char*>(data.get()), FSOUND_FROM_MEMORY, 0,
                                    static_cast<int>(size));
    if (sample == nullptr) {
        a_log("aSound. Error loading sound: %s", file.c_str());
        return;
    }
    // Freed with the last value that shares it, so that a clone never plays
    // a sample that its source has already let go.
    m_sample.reset(sample, [](FSOUND_SAMPLE* s) { FSOUND_Sample_Free(s); });
}

aSound::SoundValue::SoundValue(const SoundValue& source) : m_owner(false), m_sample(source.m_sample) {
    addKitUser(FSOUND_OUTPUT_EFFECTS);
}

aSound::SoundValue::~SoundValue() {
    // The sample goes before the kit user count, which may close the kit.
    m_sample.reset();
    removeKitUser();
}

aSound::aSound(const std::string& file, float relativeVolume)
    : m_value(std::make_unique<SoundValue>(file)), m_relativeVolume(relativeVolume) {}

aSound::aSound(const aSound& source)
    : aRoot(source),
      m_value(std::make_unique<SoundValue>(*source.m_value)),
      m_pan(source.m_pan),
      m_volume(source.m_volume),
      m_relativeVolume(source.m_relativeVolume) {}

aSound::~aSound() = default;

int aSound::kitLevel() const { return static_cast<int>(255.0f * m_volume * m_relativeVolume); }

int aSound::kitPan() const { return static_cast<int>(127.0f * m_pan) + 128; }

void aSound::play(bool loop, float volume, float pan) {
    stop();
    if (FSOUND_GetChannelsPlaying() < FSOUND_GetMaxChannels()) {
        m_channel = FSOUND_PlaySoundEx(FSOUND_FREE, m_value->getSample(), nullptr, true);
        FSOUND_SetLoopMode(m_channel, loop ? FSOUND_LOOP_REPEAT : FSOUND_LOOP_ONCE);
        if (pan != -2) m_pan = pan;
        setPan(m_pan);
        if (volume != -1) m_relativeVolume = volume;
        setRelativeVolume(m_relativeVolume);
        FSOUND_SetPaused(m_channel, false);
    } else {
        a_log("aSound. Max number of channels reached");
    }
}

void aSound::stop() {
    if (m_channel >= 0) {
        FSOUND_StopSound(m_channel);
        m_channel = -1;
    }
}

bool aSound::isPlaying() const { return m_channel >= 0 && FSOUND_IsPlaying(m_channel); }

// NaN, which would reach the kit as an undefined conversion to an integer,
// gives the initial pan and levels.
void aSound::setPan(float pan) {
    m_pan = a_clamp_or(pan, -1.0f, 1.0f, 0.0f);
    if (m_channel >= 0) FSOUND_SetPan(m_channel, kitPan());
}

void aSound::setVolume(float volume) {
    m_volume = a_clamp_or(volume, 0.0f, 1.0f, 1.0f);
    if (m_channel >= 0) FSOUND_SetVolume(m_channel, kitLevel());
}

void aSound::setRelativeVolume(float volume) {
    m_relativeVolume = a_clamp_or(volume, 0.0f, 1.0f, 1.0f);
    setVolume(m_volume);
}

float aSound::getPlayLength() const {
    FSOUND_SAMPLE* sample = m_value->getSample();
    if (sample == nullptr) return 0;
    int frequency = 0;
    FSOUND_Sample_GetDefaults(sample, &frequency, nullptr, nullptr, nullptr);
    if (frequency <= 0) return 0;
    return static_cast<float>(FSOUND_Sample_GetLength(sample)) / static_cast<float>(frequency);
}
