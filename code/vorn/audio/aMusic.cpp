/*
 * Wraps one track streamed from memory: the constructor counts a kit user, loads the whole file
 * and opens a looping stream over it, and play, stop, pause and setVolume then act on the one
 * channel the stream holds.
 */
#include "vorn/audio/aMusic.h"

#include <cstdint>

#include "vorn/audio/aSound.h"
#include "vorn/kernel/aLog.h"
#include "vorn/kernel/a_types.h"

aMusic::aMusic(const std::string& file, float relativeVolume) : m_relativeVolume(relativeVolume) {
    aSound::addKitUser(FSOUND_OUTPUT_MUSIC);
    // The kit streams from this memory for the track's whole life.
    m_file.load(file);
    // The kit takes the length as an int, so a file above INT32_MAX bytes, like one that did not
    // load, leaves the stream null and is logged.
    if (m_file.data() != nullptr && m_file.getSize() <= static_cast<uint32_t>(INT32_MAX))
        m_stream = FSOUND_Stream_Open(reinterpret_cast<const char*>(m_file.data()),
                                      FSOUND_FROM_MEMORY | FSOUND_MODE_LOOP, 0, static_cast<int>(m_file.getSize()));
    if (m_stream == nullptr) a_log("aMusic. Error loading music: %s", file.c_str());
}

aMusic::~aMusic() {
    if (m_stream != nullptr) FSOUND_Stream_Close(m_stream);
    aSound::removeKitUser();
}

// Example: volume 0.5 and relative volume 0.8 give 255 * 0.4 = 102.
int aMusic::kitLevel() const { return static_cast<int>(255.0f * m_volume * m_relativeVolume); }

void aMusic::play() {
    stop();
    if (FSOUND_GetChannelsPlaying() < FSOUND_GetMaxChannels()) {
        // The channel opens paused so that its level is set before anything is heard.
        m_channel = FSOUND_Stream_PlayEx(FSOUND_FREE, m_stream, nullptr, true);
        FSOUND_SetVolume(m_channel, kitLevel());
        FSOUND_SetPaused(m_channel, false);
    } else {
        a_log("aMusic. Max number of channels reached");
    }
}

void aMusic::stop() {
    if (m_channel >= 0) {
        FSOUND_Stream_Stop(m_stream);
        m_channel = -1;
    }
}

void aMusic::pause(bool paused) {
    if (isPlaying()) FSOUND_SetPaused(m_channel, paused);
}

bool aMusic::isPlaying() const { return m_channel >= 0 && FSOUND_IsPlaying(m_channel); }

void aMusic::setVolume(float volume) {
    // NaN would reach the kit as an undefined conversion to an integer.
    m_volume = a_clamp_or(volume, 0.0f, 1.0f, 1.0f);
    if (m_channel >= 0) FSOUND_SetVolume(m_channel, kitLevel());
}
