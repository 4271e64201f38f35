#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "vorn/audio/aMusic.h"
#include "vorn/file/aBaseManager.h"
#include "vorn/kernel/aCriticalSection.h"

// Loads the music tracks of music lists (one file name a line), knows the
// current track, and plays, pauses, stops and changes tracks with fades of
// one second that a task of its own advances every 20 ms while the
// application is not paused. Names and groups match exactly.
//
// The lock guards the tracks' states between the main thread and the task.
// Only the main thread loads tracks, so the lookups by name read without it.
class aMusicManager : public aBaseManager, public aCriticalSection {
public:
    enum MuzaState : int32_t {
        MUZA_STOPPED = 0,
        MUZA_FADING_TO_STOP = 1,
        MUZA_PAUSED = 2,
        MUZA_FADING_TO_PAUSE = 3,
        MUZA_PLAYING = 4,
        MUZA_FADING_IN = 5,
    };

    // Starts the update task.
    aMusicManager();
    // Stops the task (it finishes its current step), then deletes every
    // track, the last first.
    ~aMusicManager() override;

    // The file name of a path, without its folder.
    std::string ExtractFileName(const std::string& path) override;
    bool LoadFile(const std::string& folder, const std::string& line, const std::string& group) override;

    // False, with a log line, for a file that does not open as a stream or
    // a name already loaded in the group.
    bool LoadMusic(const std::string& path, const std::string& group);
    // Index of the track, -1 when none.
    int GetMusicID(const std::string& name, const std::string& group) const;
    bool IsMusicExist(const std::string& name, const std::string& group) const;

    // Makes the track current and starts or resumes it, faded in or at
    // once; false when no such track is loaded.
    bool PlayMusic(const std::string& name, const std::string& group, bool fade);
    // Whether a track was current.
    bool PauseCurrentMusic(bool fade);
    bool StopCurrentMusic(bool fade);
    bool SetVolumeMusic(const std::string& name, float volume, const std::string& group);
    void SetVolumeAllMusic(float volume);
    // The level set for the track (before any fade); -1 when none is loaded.
    float GetVolumeMusic(const std::string& name, const std::string& group) const;
    void ChangeCurrentMusic(const std::string& name, float volume, bool fadeOut, bool fadeIn, const std::string& group);
    // The current track's name and group; empty when none is current.
    std::string GetCurrentMusicName(std::string& group) const;

    // Advances the fades by `dt` seconds. The task calls it.
    void Update(float dt);

    // The task's body: every 20 ms (measured from the end of the last step)
    // an Update of 0.02 s, unless the application is paused; until the stop
    // flag is raised.
    static int UpdateThread(void* manager);

private:
    bool setVolumeLocked(size_t index, float volume);

    std::vector<aMusic*> m_tracks;
    std::vector<std::string> m_names;
    std::vector<std::string> m_groups;
    std::vector<MuzaState> m_states;
    std::vector<float> m_volumes;
    std::vector<float> m_fadeFactors;
    float m_defaultVolume = 1;
    int16_t m_current = -1;
    std::thread m_task;
    std::atomic<bool> m_stop{false};
};
