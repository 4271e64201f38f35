/*
 * Fills the settings from an options file section by section. Each flag's text becomes a bool, and
 * keys read only when present keep their default otherwise.
 */
#include "game/settings/CGameIni.h"

#include "vorn/file/aOptionsFile.h"

void CGameIni::ReadFromFile(const std::string& fileName) {
    aOptionsFile file(fileName);
    auto flag = [&file](const char* key) { return file.getFromCurrentSection(key) != "0"; };
    auto flagIfPresent = [&file, &flag](const char* key, bool& value) {
        // Checking the key first keeps the field's earlier value, false by default, when the key
        // is absent. Otherwise the empty text of a missing key would turn the flag on.
        if (file.isKeyExistInCurrentSection(key)) value = flag(key);
    };

    if (!file.goSectionByName("Graphics")) return;
    m_hiColor = flag("HiColor");
    m_vsync = flag("VSync");
    m_showFps = flag("ShowFPS");
    m_fullScreen = flag("FullScr");

    if (file.goSectionByName("Other")) {
        m_language = file.getFromCurrentSection("Language");
        m_splashScreens = flag("SplashScrEnabled");
        flagIfPresent("FastStart", m_fastStart);
        flagIfPresent("EnableCheatKeys", m_cheatKeys);
    }
    if (file.goSectionByName("Sound")) {
        flagIfPresent("Ambient", m_ambient);
        flagIfPresent("Music", m_music);
    }
}
