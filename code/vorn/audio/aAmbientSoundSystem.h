#pragma once

#include <list>
#include <string>
#include <utility>
#include <vector>

class aOptionsFile;
class aSound;
class aSoundManager;

// A set of background sounds played at random moments with random level and
// pan, read from an options file with one section per sound (the section's
// name is the sound's name in the sound manager):
//
//   [birds]
//   volume = 0.3/0.6, 1     ; relative volume drawn at each start
//   pan = -1/1              ; pan drawn at each start
//   pause = 5/10            ; seconds of silence after the sound ends
//   delay = 2               ; seconds before the first start
//   loop = 1                ; looped and faded
//   playtime = 10           ; looped: seconds at full level (negative: endless)
//   fade = 2                ; looped: seconds of the fade-in and the fade-out
//
// Each entry plays its own clone of the manager's sound. Main thread only.
class aAmbientSoundSystem {
public:
    // Ranges to draw a value from: each item "a/b" is a..b, a single "a" is
    // a..a; one item is chosen at random, then a value in it.
    class ValuesList {
    public:
        struct Value {
            float low = 0;
            float high = 0;
        };

        void Create(const std::list<std::string>& items, float defaultValue);
        // The default when there are no items.
        float GetRandomValue() const;

        const std::vector<Value>& getValues() const { return m_values; }

    private:
        float m_default = 0;
        std::vector<Value> m_values;
    };

    struct AmbientSound {
        aSound* sound = nullptr;  // a clone; StopAll of the manager stops it
        bool loop = false;
        ValuesList playTime;
        ValuesList volume;
        ValuesList pan;
        ValuesList pause;
        ValuesList delay;
        float fade = 0.1f;
        bool active = false;
        // Inactive: seconds to wait before the next start. Active and looped:
        // the drawn play time.
        float wait = 0;
        // Seconds since the last start of a looped sound or the last end.
        float timer = 0;
        float currentVolume = 0;
    };

    // Reads the set from the options file; sounds are looked for under the
    // group first, then without a group.
    aAmbientSoundSystem(const std::string& file, aSoundManager* sounds, const std::string& group);
    // Stops the set and gives every clone back.
    virtual ~aAmbientSoundSystem();
    aAmbientSoundSystem(const aAmbientSoundSystem&) = delete;
    aAmbientSoundSystem& operator=(const aAmbientSoundSystem&) = delete;

    // One entry per section, from the file's current section to its last.
    void Create(aOptionsFile& file, const std::string& group);
    // Starts every entry afresh after its delay; nothing when playing.
    void Play();
    void Stop();
    // Advances the timers by `dt` seconds; starts, fades and ends sounds.
    void Update(float dt);

    bool isPlaying() const { return m_playing; }
    const std::list<AmbientSound>& getSounds() const { return m_sounds; }

private:
    aSoundManager* m_soundManager;
    std::list<AmbientSound> m_sounds;
    bool m_playing = false;
};
