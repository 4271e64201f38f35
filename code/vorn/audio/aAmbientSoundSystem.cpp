/*
 * Builds one entry per options section, each holding its own clone of a managed sound and value
 * lists read from that section, and drives the entries from a per-frame Update. Play draws each
 * entry's delay. Update then starts an entry once its timer passes its wait, fades a looped one in
 * and out around a drawn play time, and after the sound has ended draws a pause before the next
 * start.
 */
#include "vorn/audio/aAmbientSoundSystem.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "vorn/audio/aSound.h"
#include "vorn/audio/aSoundManager.h"
#include "vorn/file/aOptionsFile.h"
#include "vorn/kernel/a_random.h"

void aAmbientSoundSystem::ValuesList::Create(const std::list<std::string>& items, float defaultValue) {
    m_default = defaultValue;
    m_values.clear();
    for (const std::string& item : items) {
        // An item that does not begin with a number counts as 0; one that
        // reads as NaN ("nan") gives the default.
        Value value;
        const int read = std::sscanf(item.c_str(), "%f/%f", &value.low, &value.high);
        // For "5" only one number is read, so the range is 5..5.
        if (read < 2) value.high = value.low;
        if (std::isnan(value.low) || std::isnan(value.high)) value.low = value.high = defaultValue;
        m_values.push_back(value);
    }
}

float aAmbientSoundSystem::ValuesList::GetRandomValue() const {
    if (m_values.empty()) return m_default;
    const Value& value = m_values[a_rand(static_cast<unsigned>(m_values.size()))];
    return a_randf(value.low, value.high);
}

aAmbientSoundSystem::aAmbientSoundSystem(const std::string& file, aSoundManager* sounds, const std::string& group)
    : m_soundManager(sounds) {
    aOptionsFile options(file);
    Create(options, group);
}

aAmbientSoundSystem::~aAmbientSoundSystem() {
    Stop();
    for (AmbientSound& entry : m_sounds) m_soundManager->DeleteClone(entry.sound);
    m_sounds.clear();
}

void aAmbientSoundSystem::Create(aOptionsFile& file, const std::string& group) {
    // Without a manager the set stays empty, so Play, Update and the destructor find no entry to
    // touch.
    if (m_soundManager == nullptr) return;
    for (; !file.isEndOfSections(); file.nextSection()) {
        const std::string name = file.getCurrentSectionName();
        // A name missing from the group falls back to the sound of that name without a group.
        aSound* source = m_soundManager->IsSoundExist(name, group) ? m_soundManager->GetSound(name, group)
                                                                   : m_soundManager->GetSound(name, "");
        aSound* clone = m_soundManager->CloneSound(source, false);
        // A section whose sound cannot be cloned gets no entry.
        if (clone == nullptr) continue;

        AmbientSound& entry = m_sounds.emplace_back();
        entry.sound = clone;
        // The value lists come from the first section of this name.
        auto readList = [&](ValuesList& list, const char* key, float defaultValue) {
            std::list<std::string> items;
            if (file.isKeyExistInCurrentSection(key)) file.getList(&items, name, key);
            list.Create(items, defaultValue);
        };
        readList(entry.volume, "volume", 1);
        readList(entry.pan, "pan", 0);
        readList(entry.pause, "pause", 0);
        readList(entry.delay, "delay", 0);
        entry.loop = file.isKeyExistInCurrentSection("loop") && file.getIntFromCurrentSection("loop") != 0;
        if (entry.loop) {
            // A play time of -1 is negative, which Update treats as endless; a sound that does not
            // loop keeps an empty list and never draws from it.
            readList(entry.playTime, "playtime", -1);
            entry.fade = file.isKeyExistInCurrentSection("fade")
                             ? static_cast<float>(std::atof(file.getFromCurrentSection("fade").c_str()))
                             : 0.1f;
            // atof turns "nan" into NaN, which would carry into every fade step.
            if (std::isnan(entry.fade)) entry.fade = 0.1f;
        } else {
            entry.playTime.Create({}, -1);
        }
    }
}

void aAmbientSoundSystem::Play() {
    if (m_playing) return;
    m_playing = true;
    for (AmbientSound& entry : m_sounds) {
        entry.sound->stop();
        entry.active = false;
        entry.wait = entry.delay.GetRandomValue();
        entry.timer = 0;
    }
}

void aAmbientSoundSystem::Stop() {
    if (!m_playing) return;
    m_playing = false;
    for (AmbientSound& entry : m_sounds) {
        entry.sound->stop();
        entry.active = false;
    }
}

void aAmbientSoundSystem::Update(float dt) {
    if (!m_playing) return;
    for (AmbientSound& entry : m_sounds) {
        entry.timer += dt;
        if (entry.active) {
            if (entry.loop) {
                // Example: wait 10 and fade 2 give end 14; the level rises from 0 over timer 0..2,
                // holds until 12, falls over 12..14, and at 14 the sound stops.
                const float end = entry.wait + 2 * entry.fade;
                // An endless sound fades in and then holds its level until Stop.
                const bool endless = entry.wait < 0;
                if (!endless && entry.timer >= end) {
                    entry.sound->stop();
                } else {
                    float level = entry.currentVolume;
                    if (entry.timer < entry.fade)
                        level = entry.currentVolume * entry.timer / entry.fade;
                    else if (endless)
                        level = entry.currentVolume;
                    else if (entry.timer >= entry.wait + entry.fade)
                        level = entry.currentVolume * (end - entry.timer) / entry.fade;
                    entry.sound->setRelativeVolume(level);
                }
            }
            // This also catches a looped sound stopped just above and a start that got no channel;
            // the timer now counts the drawn pause.
            if (!entry.sound->isPlaying()) {
                entry.active = false;
                entry.wait = entry.pause.GetRandomValue();
                entry.timer = 0;
            }
        }
        if (!entry.active && entry.timer >= entry.wait) {
            entry.active = true;
            entry.currentVolume = entry.volume.GetRandomValue();
            const float pan = entry.pan.GetRandomValue();
            if (entry.loop) {
                // A looped sound starts at level 0 so that the fade above brings it in; its timer
                // restarts for the play time.
                entry.sound->play(true, 0, pan);
                entry.wait = entry.playTime.GetRandomValue();
                entry.timer = 0;
            } else {
                // A sound that does not loop plays at its drawn level without a fade, and its
                // timer keeps running until it ends.
                entry.sound->play(false, entry.currentVolume, pan);
            }
        }
    }
}
