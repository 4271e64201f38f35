#pragma once

#include <map>
#include <string>

#include "vorn/audio/aSound.h"
#include "vorn/file/aBaseManager.h"
#include "vorn/kernel/a_types.h"

// Owns the sound effects loaded from sound lists, keyed by name or
// "name:group" without regard to case, and the clones made of them for
// widgets and ambient sets. A sound list line is a file name, blanks and a
// relative volume: "door_open.ogg 0.8"; the name is the text before the
// first '.'. Main thread only.
class aSoundManager : public aBaseManager {
public:
    aSoundManager() = default;
    // Deletes every sound, then every clone, without stopping them.
    ~aSoundManager() override;

    std::string ExtractFileName(const std::string& line) override;
    bool LoadFile(const std::string& folder, const std::string& line, const std::string& group) override;

    // Null, with a log line, when the key is not loaded. Clones are not
    // searched.
    aSound* GetSound(const std::string& name, const std::string& group);
    bool IsSoundExist(const std::string& name, const std::string& group) const;
    // 0..1, for every sound and every clone.
    void SetVolumeAll(float volume);
    // Stops every sound and every clone not marked to keep playing.
    void StopAll();
    // Deletes the sounds that the list names under the group; clones stay.
    void DeleteSounds(const std::string& listFile, const std::string& group);
    // A new sound sharing the source's sample; `keepPlaying` spares it from
    // StopAll. Null for a null source.
    aSound* CloneSound(aSound* source, bool keepPlaying);
    // Deletes a clone made here; false (and nothing deleted) otherwise.
    bool DeleteClone(aSound* clone);

private:
    std::map<std::string, aSound*, map_nocase_compare> m_sounds;
    std::map<aSound*, bool> m_clones;
};
