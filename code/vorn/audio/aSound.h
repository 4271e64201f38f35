#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "vorn/audio/kit/FSound.h"
#include "vorn/kernel/aRoot.h"

// Live users of the sound kit: every sound value and every music track. The
// first one starts the kit, the last one closes it. Main thread only.
extern int32_t l_refCount;

// One sound effect: a sample loaded whole into the sound kit, with the level,
// pan and channel of its current playing instance. Copies (clones) share the
// sample; it is freed with the last sound that uses it. Main thread only.
class aSound : public aRoot {
public:
    // The loaded sample. A copy borrows the sample of the value it was made
    // from; the sample stays loaded while any value uses it.
    class SoundValue {
    public:
        // Loads the file (assigns and archives apply).
        explicit SoundValue(const std::string& file);
        SoundValue(const SoundValue& source);
        ~SoundValue();
        SoundValue& operator=(const SoundValue&) = delete;

        // Null when the file could not be loaded.
        FSOUND_SAMPLE* getSample() const { return m_sample.get(); }
        // True for the value that loaded the sample.
        bool isOwner() const { return m_owner; }

    private:
        bool m_owner;
        std::shared_ptr<FSOUND_SAMPLE> m_sample;
    };

    aSound(const std::string& file, float relativeVolume);
    // A clone: the same sample, pan and levels, and no playing instance.
    aSound(const aSound& source);
    // Does not stop the playing instance: owners stop a sound first.
    ~aSound();
    aSound& operator=(const aSound&) = delete;

    // Starts a new instance and ends the previous one. A volume of -1 keeps
    // the relative volume and a pan of -2 keeps the pan; given values stay
    // with the sound for later calls.
    void play(bool loop, float volume = -1, float pan = -2);
    void stop();
    bool isPlaying() const;
    // -1 (left) .. 1 (right).
    void setPan(float pan);
    // The level set for every sound (the player's sound volume), 0..1.
    void setVolume(float volume);
    // The sound's own level, 0..1.
    void setRelativeVolume(float volume);
    // Seconds; 0 for a sound whose sample did not load.
    float getPlayLength() const;

    float getPan() const { return m_pan; }
    float getVolume() const { return m_volume; }
    float getRelativeVolume() const { return m_relativeVolume; }
    // The kit handle of the current (or last finished) instance, -1 for none.
    int getChannel() const { return m_channel; }
    const SoundValue& getValue() const { return *m_value; }

    // Counts one more kit user; the first starts the kit with `outputType`.
    static void addKitUser(int outputType);
    // Counts one user less; the last closes the kit.
    static void removeKitUser();

private:
    int kitLevel() const;
    int kitPan() const;

    std::unique_ptr<SoundValue> m_value;
    float m_pan = 0;
    float m_volume = 1;
    float m_relativeVolume = 1;
    int m_channel = -1;
};
