#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class aGraphServer;
class aImage;
class aSound;
class aTheoraVideo;

// The splash screens shown at start-up, before anything else is loaded:
// pictures or movies, each with an optional sound, that fade in from a
// background colour, stay, and fade out to another, one after the other.
// Every section named exactly "splash" of the settings file is one splash,
// in file order:
//
//   [splash]
//   image = studio.png        ; relative to the settings file's folder; the movie when video = 1
//   sound = chime.ogg         ; optional, played once as the splash starts
//   video = 0                 ; 1: image names a movie (played looping)
//   centered = 1              ; 1: drawn at its own size in the middle; 0: stretched over the screen
//   skip = 1                  ; 0: cannot be skipped; 1: a click, Space or Escape ends the show;
//                             ; 2: the same, and the sequence ends after this splash's fade-out
//   fadeintime = 0.5          ; seconds
//   showtime = 1.5
//   fadeouttime = 0.5
//   fadeincolor = FF101820    ; background (AARRGGBB, hexadecimal) during fade-in and show
//   fadeoutcolor = FF000000   ; background during fade-out
//
// A colour that is missing or not hexadecimal is opaque black. A picture,
// movie or sound that does not load leaves the splash's times as they are;
// only the background shows then.
class SplashManager {
public:
    struct splash {
        std::string image;
        std::string sound;
        bool video = false;
        bool centered = false;
        uint32_t fadeInColor = 0xFF000000;
        uint32_t fadeOutColor = 0xFF000000;
        float fadeInTime = 0;
        float fadeOutTime = 0;
        int skip = 0;
        float showTime = 0;
    };

    explicit SplashManager(const std::string& settingsFile);
    virtual ~SplashManager();
    SplashManager(const SplashManager&) = delete;
    SplashManager& operator=(const SplashManager&) = delete;

    // The volume of the splash sounds, 0..1; also applied to the one playing.
    void SetSoundVolume(float volume);
    // true: starts the sequence at its first splash (nothing without one);
    // false: stops it, clears the screen to black again and frees the media.
    void Play(bool start);
    bool IsPlaying() const { return m_active != -1; }
    // Advances the splash on the screen; whether the sequence still plays.
    bool Update(float dt);
    void Render();

    void SetActiveSplash(int index);
    void ReleaseResources();

    const std::vector<splash>& GetSplashes() const { return m_splashes; }
    int GetActiveSplash() const { return m_active; }
    // 0..1: how far the splash on the screen has faded in.
    float GetAlpha() const { return m_alpha; }

private:
    // The cut that the player asks for in this frame: a mouse button, Space
    // or Escape going down.
    static bool skipRequested();
    void setBackground(uint32_t colour) const;

    aGraphServer* m_graph = nullptr;
    int m_active = -1;
    // The active splash as its settings give it, and a copy whose three
    // times count down.
    splash m_entry;
    splash m_current;
    std::unique_ptr<aImage> m_picture;
    std::unique_ptr<aTheoraVideo> m_video;
    std::unique_ptr<aSound> m_sound;
    float m_alpha = 0;
    float m_soundVolume = 1.0f;
    std::vector<splash> m_splashes;
};
