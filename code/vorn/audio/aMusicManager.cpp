/*
 * Keeps every loaded track in parallel vectors of track, name, group, state, set level and fade
 * factor, indexed by the ID GetMusicID returns. The play, pause, stop and level calls change a
 * track's state under the lock. The task's Update then steps the fading states: it moves the
 * factor by dt between 0 and 1, sends the set level times the factor, and at the end pauses, stops
 * or marks the track playing. m_current is the track PlayMusic last made current; a stop clears
 * it, a pause keeps it.
 */
#include "vorn/audio/aMusicManager.h"

#include "vorn/file/aFile.h"
#include "vorn/kernel/aLog.h"
#include "vorn/kernel/aPause.h"
#include "vorn/kernel/aTime.h"

aMusicManager::aMusicManager() {
    m_task = std::thread([this] { UpdateThread(this); });
}

aMusicManager::~aMusicManager() {
    // The task is never cut off: it sees the flag before its next sleep, so
    // it cannot be holding the lock or be inside a kit call when it ends.
    if (m_task.joinable()) {
        m_stop.store(true);
        m_task.join();
    }
    // The task has been joined by now, so no Update can reach a deleted track.
    for (size_t i = m_tracks.size(); i-- > 0;) delete m_tracks[i];
    m_tracks.clear();
}

int aMusicManager::UpdateThread(void* manager) {
    auto* self = static_cast<aMusicManager*>(manager);
    while (!self->m_stop.load()) {
        Sleep(20);
        // While the application is paused, fades stand still.
        if (!aPause::isPaused()) self->Update(0.02f);
    }
    return 0;
}

std::string aMusicManager::ExtractFileName(const std::string& path) { return file_extractName(path); }

bool aMusicManager::LoadFile(const std::string& folder, const std::string& line, const std::string& group) {
    // LoadMusic takes the same lock again while this one is held.
    Mutex hold(this);
    const bool loaded = LoadMusic(folder + line, group);
    // The callback hears of every line, loaded or not.
    if (m_whenFileLoaded != nullptr) m_whenFileLoaded(line);
    return loaded;
}

bool aMusicManager::LoadMusic(const std::string& path, const std::string& group) {
    Mutex hold(this);
    std::string name = ExtractFileName(path);
    // The name is the file name without its last extension: Theme.ogg gives Theme, and a.b.ogg
    // gives a.b.
    const size_t dot = name.rfind('.');
    if (dot != std::string::npos) name.erase(dot);
    // A second track of the same name and group could never be found.
    if (GetMusicID(name, group) != -1) {
        a_log("aMusicManager. Music with name \"%s\" already loaded!", path.c_str());
        return false;
    }
    auto* track = new aMusic(path, m_defaultVolume);
    if (!track->isValid()) {
        delete track;
        a_log("aMusicManager. Music with name \"%s\" is invalid!", path.c_str());
        return false;
    }
    m_tracks.push_back(track);
    m_names.push_back(name);
    m_groups.push_back(group);
    m_states.push_back(MUZA_STOPPED);
    // The six vectors grow together, so one index is valid in each of them.
    m_volumes.push_back(m_defaultVolume);
    m_fadeFactors.push_back(0);
    return true;
}

int aMusicManager::GetMusicID(const std::string& name, const std::string& group) const {
    for (size_t i = 0; i < m_names.size(); ++i)
        if (m_groups[i] == group && m_names[i] == name) return static_cast<int>(i);
    return -1;
}

bool aMusicManager::IsMusicExist(const std::string& name, const std::string& group) const {
    return GetMusicID(name, group) != -1;
}

bool aMusicManager::PlayMusic(const std::string& name, const std::string& group, bool fade) {
    Mutex hold(this);
    const int index = GetMusicID(name, group);
    if (index == -1) return false;
    const size_t i = static_cast<size_t>(index);
    MuzaState& state = m_states[i];
    // A track already playing or fading in is left alone, and m_current is not changed.
    if (state == MUZA_PLAYING || state == MUZA_FADING_IN) return true;

    const bool fadingOut = state == MUZA_FADING_TO_PAUSE || state == MUZA_FADING_TO_STOP;
    if (fade) {
        // A fade-out in progress turns round from where it stands.
        if (!fadingOut) {
            m_fadeFactors[i] = 0;
            m_tracks[i]->setVolume(m_volumes[i] * 0);
        }
    } else {
        m_tracks[i]->setVolume(m_volumes[i]);
    }
    // A stopped track starts over and a paused one resumes; a track still fading out keeps its
    // channel running, so it needs neither. Example: a stop faded down to factor 0.4 turns into a
    // fade-in that reaches full level after 0.6 s.
    if (state == MUZA_STOPPED)
        m_tracks[i]->play();
    else if (state == MUZA_PAUSED)
        m_tracks[i]->pause(false);
    state = fade ? MUZA_FADING_IN : MUZA_PLAYING;
    m_current = static_cast<int16_t>(index);
    return true;
}

bool aMusicManager::PauseCurrentMusic(bool fade) {
    Mutex hold(this);
    if (m_current < 0) return false;
    const size_t i = static_cast<size_t>(m_current);
    if (fade) {
        // The fade-out starts from full level whatever the factor was, and the track stays
        // current, so it can be resumed.
        m_states[i] = MUZA_FADING_TO_PAUSE;
        m_fadeFactors[i] = 1;
    } else {
        m_states[i] = MUZA_PAUSED;
        m_tracks[i]->pause(true);
    }
    return true;
}

bool aMusicManager::StopCurrentMusic(bool fade) {
    Mutex hold(this);
    if (m_current < 0) return false;
    const size_t i = static_cast<size_t>(m_current);
    if (fade) {
        m_states[i] = MUZA_FADING_TO_STOP;
        m_fadeFactors[i] = 1;
    } else {
        m_states[i] = MUZA_STOPPED;
        m_tracks[i]->stop();
    }
    // The track is no longer current even while it fades out, so a later pause or stop of the
    // current track does not reach it.
    m_current = -1;
    return true;
}

bool aMusicManager::setVolumeLocked(size_t i, float volume) {
    const MuzaState state = m_states[i];
    // During a fade-in or a fade-out to a stop the next step sets the level;
    // only a lower level is sent at once.
    if ((state != MUZA_FADING_IN && state != MUZA_FADING_TO_STOP) || volume < m_volumes[i])
        m_tracks[i]->setVolume(volume);
    m_volumes[i] = volume;
    return true;
}

bool aMusicManager::SetVolumeMusic(const std::string& name, float volume, const std::string& group) {
    Mutex hold(this);
    const int index = GetMusicID(name, group);
    if (index == -1) return false;
    return setVolumeLocked(static_cast<size_t>(index), volume);
}

float aMusicManager::GetVolumeMusic(const std::string& name, const std::string& group) const {
    Mutex hold(const_cast<aMusicManager*>(this));
    const int index = GetMusicID(name, group);
    return index == -1 ? -1.0f : m_volumes[static_cast<size_t>(index)];
}

void aMusicManager::SetVolumeAllMusic(float volume) {
    Mutex hold(this);
    for (size_t i = 0; i < m_tracks.size(); ++i) setVolumeLocked(i, volume);
}

void aMusicManager::ChangeCurrentMusic(const std::string& name, float volume, bool fadeOut, bool fadeIn,
                                       const std::string& group) {
    Mutex hold(this);
    const int index = GetMusicID(name, group);
    // The track already current is left as it is, its level included.
    if (index != -1 && index == m_current) return;
    if (m_current >= 0) StopCurrentMusic(fadeOut);
    // The level is set before the start so that PlayMusic fades towards it; an unknown name stops
    // the current track and starts nothing.
    SetVolumeMusic(name, volume, group);
    PlayMusic(name, group, fadeIn);
}

std::string aMusicManager::GetCurrentMusicName(std::string& group) const {
    if (m_current < 0) {
        group.clear();
        return "";
    }
    group = m_groups[static_cast<size_t>(m_current)];
    return m_names[static_cast<size_t>(m_current)];
}

void aMusicManager::Update(float dt) {
    Mutex hold(this);
    for (size_t i = 0; i < m_tracks.size(); ++i) {
        float& factor = m_fadeFactors[i];
        switch (m_states[i]) {
            case MUZA_FADING_TO_PAUSE:
                // Example: from factor 1, each 0.02 s step takes off 0.02, so the fade lasts about
                // 50 steps, one second.
                factor -= dt;
                if (factor <= 0) {
                    factor = 0;
                    m_states[i] = MUZA_PAUSED;
                    // The level is still sent below, so the paused channel holds level 0 until
                    // PlayMusic sets it again.
                    m_tracks[i]->pause(true);
                }
                m_tracks[i]->setVolume(m_volumes[i] * factor);
                break;
            case MUZA_FADING_IN:
                factor += dt;
                if (factor >= 1) {
                    factor = 1;
                    m_states[i] = MUZA_PLAYING;
                }
                m_tracks[i]->setVolume(m_volumes[i] * factor);
                break;
            case MUZA_FADING_TO_STOP:
                factor -= dt;
                if (factor <= 0) {
                    factor = 0;
                    m_states[i] = MUZA_STOPPED;
                    m_tracks[i]->stop();
                }
                m_tracks[i]->setVolume(m_volumes[i] * factor);
                break;
            default: break;
        }
    }
}
