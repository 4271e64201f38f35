/*
 * Tests CGameIni, which reads Game.ini into on/off flags and a language string and registers
 * itself as aSingleton<CGameIni>. The fixture writes each text to a temporary Game.ini and reads
 * it into a freshly constructed object held in an optional. The previous object is destroyed
 * first, so only one instance is live at a time. The cases pin which keys count as on when
 * missing, which are read only when present, and how a missing Graphics or Other section stops
 * reading.
 */
#include "game/settings/CGameIni.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "support/TestSupport.h"

using vorn_test::LogCapture;
using vorn_test::TempDir;

namespace {

// Gathers the eight flags so that one comparison checks them all, and a failure prints each flag
// through the operator<< below.
struct Flags {
    bool vsync, hiColor, showFps, cheats, splash, fastStart, ambient, music;
    bool operator==(const Flags&) const = default;
};

Flags flagsOf(const CGameIni& ini) {
    return {ini.GetVSync(),           ini.GetHiColor(),  ini.GetShowFPS(),       ini.IsCheatsEnabled(),
            ini.IsSplashScrEnabled(), ini.IsFastStart(), ini.IsAmbientEnabled(), ini.IsMusicEnabled()};
}

std::ostream& operator<<(std::ostream& out, const Flags& f) {
    return out << "vsync " << f.vsync << " hiColor " << f.hiColor << " showFps " << f.showFps << " cheats " << f.cheats
               << " splash " << f.splash << " fastStart " << f.fastStart << " ambient " << f.ambient << " music "
               << f.music;
}

class GameSettings : public ::testing::Test {
protected:
    // Reads `text` as Game.ini into fresh settings (one object at a time:
    // each registers itself as the singleton).
    const CGameIni& read(const std::string& text) {
        dir.write("Game.ini", text);
        // The old object is destroyed before the new one is built, so two instances never register
        // as the singleton at once.
        ini.reset();
        ini.emplace();
        ini->ReadFromFile(dir / "Game.ini");
        return *ini;
    }

    TempDir dir;
    std::optional<CGameIni> ini;
};

const char kComplete[] =
    "[Graphics]\nHiColor = 0\nVSync = 1\nShowFPS = 0\nFullScr = 1\n"
    "[Other]\nLanguage = English\nSplashScrEnabled = 1\nFastStart = 1\nEnableCheatKeys = 1\n"
    "[Sound]\nAmbient = 1\nMusic = 1\n";

}  // namespace

TEST_F(GameSettings, IsTheSingleton) {
    const CGameIni& settings = read(kComplete);
    EXPECT_EQ(aSingleton<CGameIni>::getSingleton(), &settings);
}

TEST_F(GameSettings, EverythingIsOffBeforeReading) {
    CGameIni settings;
    // A default-constructed object reads every flag as false and the language as empty.
    EXPECT_EQ(flagsOf(settings), Flags{});
    EXPECT_EQ(settings.GetLanguage(), "");
}

TEST_F(GameSettings, ACompleteFile) {
    read(kComplete);
    // The flags follow the order of the struct: vsync, hiColor, showFps, cheats, splash,
    // fastStart, ambient, music.
    EXPECT_EQ(flagsOf(*ini), (Flags{true, false, false, true, true, true, true, true}));
    EXPECT_EQ(ini->GetLanguage(), "English");
}

TEST_F(GameSettings, AMissingKeyThatIsAlwaysReadCountsAsOn) {
    LogCapture log;
    read("[Graphics]\nVSync = 0\n[Other]\nLanguage = English\n");
    EXPECT_FALSE(ini->GetVSync());
    // A key that is always read but missing counts as on, and the options file logs each missing
    // key.
    EXPECT_TRUE(ini->GetHiColor());
    EXPECT_TRUE(ini->GetShowFPS());
    EXPECT_TRUE(ini->IsSplashScrEnabled());
    for (const char* key : {"HiColor", "ShowFPS", "FullScr", "SplashScrEnabled"})
        EXPECT_TRUE(log.contains(std::string("aOptionsFile. Cannot find key \"") + key + "\" in current section!"))
            << key;
    // Keys read only when present are neither logged nor turned on.
    EXPECT_FALSE(ini->IsFastStart());
    EXPECT_FALSE(ini->IsCheatsEnabled());
    EXPECT_FALSE(log.contains("FastStart"));
    EXPECT_FALSE(log.contains("EnableCheatKeys"));
}

TEST_F(GameSettings, KeysReadOnlyWhenPresent) {
    const struct {
        const char* other;
        bool fastStart;
    } cases[] = {
        {"", false},
        {"FastStart = 0\n", false},
        {"FastStart = 1\n", true},
        // Any text but "0" is on.
        {"FastStart = no\n", true},
        {"FastStart = 00\n", true},
        {"FastStart =\n", true},
    };
    // Only the exact text "0" is off; empty, "no" and "00" all count as on.
    for (const auto& c : cases)
        EXPECT_EQ(read(std::string("[Graphics]\n[Other]\nLanguage = English\n") + c.other).IsFastStart(), c.fastStart)
            << c.other;
}

TEST_F(GameSettings, NoSoundSectionLoadsNeitherAmbientSoundsNorMusic) {
    read("[Graphics]\nVSync = 1\n[Other]\nLanguage = English\n");
    // Without a [Sound] section both flags stay off.
    EXPECT_FALSE(ini->IsAmbientEnabled());
    EXPECT_FALSE(ini->IsMusicEnabled());
}

TEST_F(GameSettings, WithoutAGraphicsSectionNothingIsRead) {
    LogCapture log;
    read(
        "[Other]\nLanguage = English\nSplashScrEnabled = 1\nFastStart = 1\nEnableCheatKeys = 1\n"
        "[Sound]\nAmbient = 1\nMusic = 1\n");
    // Without [Graphics] nothing is read, so even the keys present in [Other] and [Sound] stay off
    // and nothing is logged.
    EXPECT_EQ(flagsOf(*ini), Flags{});
    EXPECT_EQ(ini->GetLanguage(), "");
    EXPECT_TRUE(log.lines().empty()) << log.raw();
}

TEST_F(GameSettings, AMissingFileLeavesEverythingOff) {
    CGameIni settings;
    settings.ReadFromFile(dir / "none.ini");
    EXPECT_EQ(flagsOf(settings), Flags{});
    EXPECT_EQ(settings.GetLanguage(), "");
}

TEST_F(GameSettings, AMissingOtherSectionReadsNoneOfItsKeys) {
    read("[Graphics]\nVSync = 0\nHiColor = 0\nShowFPS = 0\nFullScr = 0\n[Sound]\nMusic = 1\n");
    // Music is still read from [Sound], although the whole of [Other] is skipped.
    EXPECT_EQ(flagsOf(*ini), (Flags{false, false, false, false, false, false, false, true}));
    EXPECT_EQ(ini->GetLanguage(), "");
}

TEST_F(GameSettings, TheLanguageIsTakenAsWritten) {
    // The value is kept whole, inner space included.
    EXPECT_EQ(read("[Graphics]\n[Other]\nLanguage = English UK\n").GetLanguage(), "English UK");
    // A missing language leaves it empty.
    LogCapture log;
    EXPECT_EQ(read("[Graphics]\n[Other]\nSplashScrEnabled = 0\n").GetLanguage(), "");
    EXPECT_TRUE(log.contains("aOptionsFile. Cannot find key \"Language\" in current section!"));
}

// The demo as it ships: Control+Q is "quit" to many players, and must not
// solve the room; the runs that need the developer's keys turn them on in
// their own copy of the settings.
TEST_F(GameSettings, TheShippedDemoHasTheDeveloperKeysOff) {
    ini.emplace();
    // Reads the real shipped file from the source tree rather than a temporary copy.
    ini->ReadFromFile(vorn_test::sourceDir() + "/data/Game.ini");
    EXPECT_EQ(ini->GetLanguage(), "English") << "the shipped settings were read";
    EXPECT_FALSE(ini->IsCheatsEnabled());
}
