/*
 * Keeps a case-insensitive table of loaded sounds and a separate table of clones, each clone
 * paired with a flag that spares it from StopAll. LoadFile takes one list line at a time, splits
 * it into name, file and relative volume, and creates the sound from the folder plus the file.
 * DeleteSounds reads a list again to remove the same keys. Volume and stop calls go out to both
 * tables, and the destructor deletes whatever either table still owns.
 */
#include "vorn/audio/aSoundManager.h"

#include <cmath>
#include <cstdlib>

#include "vorn/kernel/aLog.h"

aSoundManager::~aSoundManager() {
    for (auto& entry : m_sounds) delete entry.second;
    m_sounds.clear();
    for (auto& entry : m_clones) delete entry.first;
    m_clones.clear();
}

// The file name is everything before the first blank after the first '.': "door_open.ogg 0.8"
// gives "door_open.ogg". A line with no dot, or no blank after it, gives an empty string and a log
// line.
std::string aSoundManager::ExtractFileName(const std::string& line) {
    const size_t dot = line.find('.');
    const size_t blank = dot == std::string::npos ? std::string::npos : line.find(' ', dot);
    if (blank == std::string::npos) {
        a_log("aSoundManager: Error in line: %s", line.c_str());
        return "";
    }
    return line.substr(0, blank);
}

// Traced through "door_open.ogg 0.8": the dot is at 9, the blank at 13 and the number at 14, so
// the key is built from "door_open", the file is "door_open.ogg" and the level is 0.8. A line that
// ends in blanks has no number and is refused.
bool aSoundManager::LoadFile(const std::string& folder, const std::string& line, const std::string& group) {
    const size_t dot = line.find('.');
    const size_t blank = dot == std::string::npos ? std::string::npos : line.find(' ', dot);
    const size_t number = blank == std::string::npos ? std::string::npos : line.find_first_not_of(' ', blank);
    if (number == std::string::npos) {
        a_log("aSoundManager. Error in line: %s", line.c_str());
        return false;
    }
    const std::string key = makeKey(line.substr(0, dot), group);
    const std::string file = line.substr(0, blank);
    // atof gives 0 for text that is not a number, so such a line loads the sound with relative
    // volume 0 rather than failing.
    float relativeVolume = static_cast<float>(std::atof(line.c_str() + number));
    // "nan" reads as a number but is no level: the sound keeps its own.
    if (std::isnan(relativeVolume)) relativeVolume = 1;

    // A duplicate key is refused, and the sound already loaded under it stays.
    if (m_sounds.count(key) != 0) {
        a_log("aSoundManager. Sound with name \"%s\" already loaded!", file.c_str());
        return false;
    }
    // The folder is put in front as it is, with no separator added between it and the file name.
    m_sounds[key] = new aSound(folder + file, relativeVolume);
    // The callback hears only of sounds actually created, and gets the file name, not the key.
    if (m_whenFileLoaded != nullptr) m_whenFileLoaded(file);
    return true;
}

aSound* aSoundManager::GetSound(const std::string& name, const std::string& group) {
    const std::string key = makeKey(name, group);
    auto found = m_sounds.find(key);
    if (found == m_sounds.end()) {
        a_log("aSoundManager. Cannot find sound \"%s\"", key.c_str());
        return nullptr;
    }
    return found->second;
}

// Unlike GetSound, a miss here is not logged.
bool aSoundManager::IsSoundExist(const std::string& name, const std::string& group) const {
    return m_sounds.count(makeKey(name, group)) != 0;
}

void aSoundManager::SetVolumeAll(float volume) {
    // The range test is negated so that NaN, which fails every comparison, is refused too.
    if (!(volume >= 0 && volume <= 1)) {
        a_log("aSoundManager. Invalid volume value %f", static_cast<double>(volume));
        return;
    }
    for (auto& entry : m_sounds) entry.second->setVolume(volume);
    for (auto& entry : m_clones) entry.first->setVolume(volume);
}

// Clones flagged keepPlaying by CloneSound are skipped; sounds in the main table always stop.
void aSoundManager::StopAll() {
    for (auto& entry : m_sounds) entry.second->stop();
    for (auto& entry : m_clones)
        if (!entry.second) entry.first->stop();
}

void aSoundManager::DeleteSounds(const std::string& listFile, const std::string& group) {
    LoadList(listFile);
    // Walks m_lines after LoadList(listFile) and builds each key as LoadFile does, from the text
    // before the first '.'; keys that are not loaded are skipped without a log line.
    for (m_lines.first(); !m_lines.isEnd(); m_lines.next()) {
        const std::string& line = m_lines.getCurrentElem();
        auto found = m_sounds.find(makeKey(line.substr(0, line.find('.')), group));
        if (found == m_sounds.end()) continue;
        delete found->second;
        m_sounds.erase(found);
    }
}

aSound* aSoundManager::CloneSound(aSound* source, bool keepPlaying) {
    if (source == nullptr) {
        a_log("aSoundManager. Cannot clone NULL sound");
        return nullptr;
    }
    auto* clone = new aSound(*source);
    // The clone is owned here: DeleteClone or the destructor deletes it, and StopAll reads this
    // flag.
    m_clones[clone] = keepPlaying;
    return clone;
}

bool aSoundManager::DeleteClone(aSound* clone) {
    auto found = m_clones.find(clone);
    // Only pointers returned by CloneSound are deleted; a sound from GetSound is not in this map,
    // so this call never frees a table entry.
    if (found == m_clones.end()) return false;
    delete clone;
    m_clones.erase(found);
    return true;
}
