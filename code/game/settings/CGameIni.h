#pragma once

#include <string>

#include "vorn/kernel/aSingleton.h"

// The settings the game reads once at start-up from home:Game.ini: the
// display options for the graph server, the language folder, splash
// screens, fast start, cheat keys, and whether ambient sounds and music are
// loaded. The per-player settings live in the player's profile instead.
//
//   [Graphics] HiColor, VSync, ShowFPS, FullScr     read always
//   [Other]    Language, SplashScrEnabled           read always
//              FastStart, EnableCheatKeys           read when present
//   [Sound]    Ambient, Music                       read when present
//
// A flag is on when its text is anything but "0"; a key read always that is
// missing is logged and gives empty text, so it counts as on. Nothing is
// read at all when there is no [Graphics] section.
class CGameIni : public aSingleton<CGameIni> {
public:
    CGameIni() = default;

    void ReadFromFile(const std::string& fileName);

    bool GetVSync() const { return m_vsync; }
    bool GetHiColor() const { return m_hiColor; }
    bool GetShowFPS() const { return m_showFps; }
    bool IsCheatsEnabled() const { return m_cheatKeys; }
    bool IsSplashScrEnabled() const { return m_splashScreens; }
    bool IsFastStart() const { return m_fastStart; }
    bool IsAmbientEnabled() const { return m_ambient; }
    bool IsMusicEnabled() const { return m_music; }
    std::string GetLanguage() const { return m_language; }

private:
    bool m_vsync = false;
    bool m_hiColor = false;
    bool m_showFps = false;
    // Read and kept, but the display mode at start-up is the profile's.
    bool m_fullScreen = false;
    bool m_cheatKeys = false;
    bool m_splashScreens = false;
    bool m_fastStart = false;
    bool m_ambient = false;
    bool m_music = false;
    std::string m_language;
};
