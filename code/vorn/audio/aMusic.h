#pragma once

#include <string>

#include "vorn/audio/kit/FSound.h"
#include "vorn/file/aFile.h"
#include "vorn/kernel/aRoot.h"

// One music track, streamed by the sound kit from the whole file kept in
// memory; it repeats until stopped. Created and destroyed on the main thread;
// the music manager's task also plays, pauses, stops and sets its level.
class aMusic : public aRoot {
public:
    aMusic(const std::string& file, float relativeVolume);
    ~aMusic();
    aMusic(const aMusic&) = delete;
    aMusic& operator=(const aMusic&) = delete;

    // The file opened as a stream.
    bool isValid() const { return m_stream != nullptr; }
    // Starts the stream on a new channel, ending the one it had.
    void play();
    void stop();
    // Pauses or resumes a playing track; a paused track still plays.
    void pause(bool paused);
    bool isPlaying() const;
    // 0..1; kept for the next play when no channel is held.
    void setVolume(float volume);

    float getVolume() const { return m_volume; }
    int getChannel() const { return m_channel; }

private:
    int kitLevel() const;

    FSOUND_STREAM* m_stream = nullptr;
    int m_channel = -1;
    float m_volume = 1;
    float m_relativeVolume;
    aFile m_file;
};
