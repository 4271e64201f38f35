#pragma once

#include <string>

class aSound;
class CResManager;

// One named sound of a puzzle room, looked up once when the room is built:
// in the room's own sound group, else in the shared group. A sound that
// neither has is logged then, once, and every later Play, Stop or
// IsPlaying quietly does nothing, so the room never plays a sound that is
// not there.
//
//   cPuzzleSound m_slide;                                    // a room member
//   m_slide.Find(m_res, GetName(), "heartbox_figure_move");  // in AfterLoadInit
//   m_slide.Play();                                          // on a move
//
// The sound belongs to the sound manager: it lives while the room's
// resources are loaded, and a room that is built again finds it again.
class cPuzzleSound {
public:
    // Looks the sound up; logs "cPuzzleSound. Room <room> has no sound
    // \"name\"" when neither group has it. A null resource manager finds
    // nothing.
    void Find(CResManager* res, const std::string& roomName, const std::string& name);
    // Plays it from its beginning at its own volume and pan.
    void Play(bool loop = false) const;
    // For a sound that lasts as long as something goes on (a pen rubbing,
    // a motor turning), asked for every frame it goes on: starts it
    // looping unless it already plays, so it is never restarted midway.
    void KeepLooping() const;
    void Stop() const;
    bool IsPlaying() const;

    bool IsFound() const { return m_sound != nullptr; }
    aSound* Get() const { return m_sound; }
    const std::string& GetName() const { return m_name; }

private:
    aSound* m_sound = nullptr;
    std::string m_name;
};
