/*
 * Looks a named sound up once through the resource manager's sound manager, first in the room's
 * group and then with no room, and logs when neither has it. Play, Stop and the queries act on the
 * found sound, and do nothing when there is none.
 */
#include "game/puzzles/kit/common/cPuzzleSound.h"

#include "game/resources/CResManager.h"
#include "vorn/audio/aSound.h"
#include "vorn/audio/aSoundManager.h"
#include "vorn/kernel/aLog.h"

void cPuzzleSound::Find(CResManager* res, const std::string& roomName, const std::string& name) {
    m_name = name;
    // Cleared before the lookup, so a repeated Find that fails does not keep the sound from an
    // earlier call.
    m_sound = nullptr;
    aSoundManager* sounds = res != nullptr ? res->GetSoundManager() : nullptr;
    if (sounds != nullptr) {
        if (sounds->IsSoundExist(name, roomName))
            m_sound = sounds->GetSound(name, roomName);
        else if (sounds->IsSoundExist(name, ""))
            m_sound = sounds->GetSound(name, "");
    }
    if (m_sound == nullptr) a_log("cPuzzleSound. Room <%s> has no sound \"%s\"", roomName.c_str(), name.c_str());
}

void cPuzzleSound::Play(bool loop) const {
    if (m_sound != nullptr) m_sound->play(loop, -1, -2);
}

void cPuzzleSound::KeepLooping() const {
    // Checking isPlaying first is what lets this be called every frame: a sound that is running is
    // left alone and not restarted.
    if (m_sound != nullptr && !m_sound->isPlaying()) m_sound->play(true, -1, -2);
}

void cPuzzleSound::Stop() const {
    if (m_sound != nullptr) m_sound->stop();
}

bool cPuzzleSound::IsPlaying() const { return m_sound != nullptr && m_sound->isPlaying(); }
