/*
 * Tests for Profile and ProfilesManager: default and templated profiles, the exact bytes of the
 * profiles file and its round trip, case-blind lookup, the checks on new names, the saved-game
 * file name made from a profile name, deletion, and the refusal of damaged files. Expected file
 * images are built from the byte helpers (z, u32, bytes, sealed) and compared as hex.
 * Profile::Current is shared static state, so each test sets it before Load or Save and checks it
 * afterwards. Load resets it, and Save copies it to or from the selected entry depending on the
 * dialog mode.
 */
#include "game/profiles/ProfilesManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "game/GameFolders.h"
#include "game/save/SaveBytes.h"
#include "game/save/SaveLoadSystem.h"
#include "vorn/file/aFile.h"

using game_test::bytes;
using game_test::GameFolders;
using game_test::hex;
using game_test::sealed;
using game_test::u32;
using game_test::z;

namespace {

// The record of the default profile, "Player".
std::string playerRecord() {
    // 22 bytes: "Player" and its 0 (7), sound 0.75 and music 0.3 as little-endian floats (8), the
    // reserved u32 (4), and three flags set to 1 (3). These match the defaults checked in
    // Profile.DefaultAndCreatedByName.
    return z("Player") + bytes({0, 0, 0x40, 0x3F}) + bytes({0x9A, 0x99, 0x99, 0x3E}) + u32(0) + bytes({1, 1, 1});
}

// A profiles file with one "<profiles>" record of `data`.
std::string profilesImage(const std::string& data, uint32_t version = 1) {
    // The version defaults to 1, which Load accepts; DamagedFilesLoadAsNoProfiles passes 2 to get
    // the file refused.
    return sealed(u32(version) + u32(1) + z("<profiles>") + u32(static_cast<uint32_t>(data.size())) + data);
}

// CreateByName always gives sound 0.75, so the override lets a test tell a list entry from the
// current profile by its sound, e.g. Bob 0.9 against bob 0.1.
Profile named(const std::wstring& name, float sound = 0.75f) {
    Profile p = Profile::CreateByName(name, Profile());
    p.soundVolume = sound;
    return p;
}

// Gives a test the open-dialog side of Save.
class DialogProfiles : public ProfilesManager {
public:
    // Lets a test set the protected dialog mode, so Save takes its open-dialog path without any
    // GUI.
    void setDialogMode(int mode) { m_dialogMode = mode; }
};

// Recursive, with paths relative to dir, so a saved game that landed in a subfolder still shows up
// and breaks the comparison.
std::vector<std::string> filesIn(const std::string& dir) {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir))
        if (e.is_regular_file()) out.push_back(e.path().lexically_relative(dir).string());
    return out;
}

class Profiles : public GameFolders {
protected:
    // Writes something at the profile's saved-game file.
    void writeSavedGame(const Profile& p) { ASSERT_TRUE(file_writeFull(p.GetFileName(), "save", 4)); }
    // Builds the path from FileNamePart rather than GetFileName, so the naming rule is checked on
    // its own.
    bool hasSavedGame(const Profile& p) const {
        return vorn_test::exists(savesDir() + "/KBV_" + Profile::FileNamePart(p.name) + ".save");
    }
};

}  // namespace

// CreateByName takes only reservedFlag and fullScreen from the template; sound 0.75, music 0.5,
// reserved value 0 and showTips 1 are fixed whatever the template holds.
TEST(Profile, DefaultAndCreatedByName) {
    const Profile d;
    EXPECT_EQ(d.name, L"Player");
    EXPECT_EQ(d.soundVolume, 0.75f);
    EXPECT_EQ(d.musicVolume, 0.3f);
    EXPECT_EQ(d.reservedValue, 0u);
    EXPECT_EQ(d.reservedFlag, 1);
    EXPECT_EQ(d.showTips, 1);
    EXPECT_EQ(d.fullScreen, 1);

    Profile templ;
    templ.soundVolume = 0.1f;
    templ.musicVolume = 0.1f;
    templ.reservedValue = 9;
    templ.reservedFlag = 0;
    templ.showTips = 0;
    templ.fullScreen = 0;
    const Profile p = Profile::CreateByName(L"Anna", templ);
    EXPECT_EQ(p.name, L"Anna");
    EXPECT_EQ(p.soundVolume, 0.75f);
    EXPECT_EQ(p.musicVolume, 0.5f);
    EXPECT_EQ(p.reservedValue, 0u);
    EXPECT_EQ(p.reservedFlag, 0);
    EXPECT_EQ(p.showTips, 1);
    EXPECT_EQ(p.fullScreen, 0);
    templ.fullScreen = 1;
    EXPECT_EQ(Profile::CreateByName(L"Anna", templ).fullScreen, 1);
}

// With no file, Current is reset to the default even though it held another profile beforehand.
TEST_F(Profiles, NoFileGivesNoProfilesAndTheDefaultCurrentOne) {
    Profile::Current = named(L"Someone", 0.2f);
    ProfilesManager profiles;
    profiles.Load();
    EXPECT_TRUE(profiles.GetProfiles().empty());
    EXPECT_EQ(profiles.GetSelectedIndex(), -1);
    EXPECT_EQ(Profile::Current, Profile());
    EXPECT_EQ(log->lines().back(), "Profiles list: 0 profiles");
}

// A first AddProfile makes its entry selected, so the file holds the current profile once, then
// the count 1, then the list entry: 22 + 4 + 22 = 48 bytes of data.
TEST_F(Profiles, FileGoldenBytes) {
    ProfilesManager profiles;
    EXPECT_EQ(profiles.AddProfile(Profile()), ProfilesManager::ADD_CREATED);
    ASSERT_TRUE(profiles.Save());
    const std::string data = playerRecord() + u32(1) + playerRecord();
    const std::string body = u32(1) + u32(1) + z("<profiles>") + u32(static_cast<uint32_t>(data.size())) + data;
    EXPECT_EQ(hex(vorn_test::readFile(profilesFile())), hex(sealed(body)));
}

// The second manager starts from a fresh Current, so everything it reports comes from the file:
// the Cyrillic and guillemet names survive the code page. Entry 1 equals the edited Current
// because Save copied Current into the selected entry.
TEST_F(Profiles, RoundTrip) {
    {
        ProfilesManager profiles;
        EXPECT_EQ(profiles.CreateProfile(L"Анна"), ProfilesManager::ADD_CREATED);
        EXPECT_EQ(profiles.CreateProfile(L"Zoe «Z»"), ProfilesManager::ADD_CREATED);
        EXPECT_EQ(profiles.CreateProfile(L"Bob"), ProfilesManager::ADD_CREATED);
        profiles.SetSelectedIndex(1);
        Profile::Current = profiles.GetProfiles()[1];
        Profile::Current.soundVolume = 0.25f;
        Profile::Current.musicVolume = 0.0f;
        Profile::Current.showTips = 0;
        Profile::Current.fullScreen = 0;
        Profile::Current.reservedValue = 0xDEADBEEF;
        ASSERT_TRUE(profiles.Save());
    }
    const Profile saved = Profile::Current;
    Profile::Current = Profile();
    log->clear();
    ProfilesManager profiles;
    profiles.Load();
    EXPECT_EQ(Profile::Current, saved);
    ASSERT_EQ(profiles.GetProfiles().size(), 3u);
    EXPECT_EQ(profiles.GetProfiles()[0].name, L"Анна");
    EXPECT_EQ(profiles.GetProfiles()[1], saved);
    EXPECT_EQ(profiles.GetProfiles()[2].name, L"Bob");
    EXPECT_EQ(profiles.GetSelectedIndex(), 1);
    // One line for the list, however long.
    EXPECT_EQ(log->lines(), (std::vector<std::string>{"Profiles list: 3 profiles"}));
}

// The current profile is a separate record: with nothing selected, entry 0 keeps sound 0.9 while
// Current comes back as bob with 0.1. Load still selects 0, so the lower-case current name is
// matched to "Bob".
TEST_F(Profiles, TheCurrentProfileIsStoredOnceBeforeTheList) {
    {
        ProfilesManager profiles;
        profiles.AddProfile(named(L"Bob", 0.9f));
        profiles.AddProfile(named(L"Eve"));
        // Nothing selected: the list entry keeps its older values.
        profiles.SetSelectedIndex(-1);
        Profile::Current = named(L"bob", 0.1f);
        ASSERT_TRUE(profiles.Save());
    }
    Profile::Current = Profile();
    ProfilesManager profiles;
    profiles.Load();
    EXPECT_EQ(Profile::Current.name, L"bob");
    EXPECT_EQ(Profile::Current.soundVolume, 0.1f);
    EXPECT_EQ(profiles.GetSelectedIndex(), 0);
    EXPECT_EQ(profiles.GetProfiles()[0].soundVolume, 0.9f);
}

// The direction of the copy depends on the dialog mode. AddProfile selected Bob, so under mode 2
// Bob's entry becomes Current instead of being overwritten.
TEST_F(Profiles, SaveCopiesBetweenTheCurrentAndTheSelectedProfile) {
    DialogProfiles profiles;
    profiles.AddProfile(named(L"Anna", 0.5f));
    Profile::Current = named(L"Anna", 0.2f);
    // Dialog closed: the current profile goes into the selected entry.
    ASSERT_TRUE(profiles.Save());
    EXPECT_EQ(profiles.GetProfiles()[0].soundVolume, 0.2f);
    // Dialog open: the selected entry becomes current.
    profiles.AddProfile(named(L"Bob", 0.6f));
    profiles.setDialogMode(2);
    ASSERT_TRUE(profiles.Save());
    EXPECT_EQ(Profile::Current.name, L"Bob");
    EXPECT_EQ(Profile::Current.soundVolume, 0.6f);
}

// Case is ignored for Latin, accented and Cyrillic letters (Ё included), but nothing else is: a
// prefix, a trailing space or an empty name all give -1.
TEST_F(Profiles, FindProfileIgnoresLetterCase) {
    ProfilesManager profiles;
    for (const wchar_t* name : {L"Anna", L"anna2", L"Анна", L"Élodie", L"Ёлка"}) profiles.AddProfile(named(name));
    const struct {
        const wchar_t* name;
        int index;
    } cases[] = {
        {L"Anna", 0},   {L"ANNA", 0}, {L"aNNa", 0}, {L"ANNA2", 1}, {L"АННА", 2}, {L"élodie", 3},
        {L"ÉLODIE", 3}, {L"ёлка", 4}, {L"ЁЛКА", 4}, {L"Ann", -1},  {L"", -1},    {L"Anna ", -1},
    };
    for (const auto& c : cases) {
        const std::wstring name = c.name;
        EXPECT_EQ(profiles.FindProfile(name), c.index) << static_cast<int>(name.size());
    }
}

// The template is Current, so Anna gets its fullScreen 0, while music 0.5 and showTips 1 come from
// CreateByName.
TEST_F(Profiles, TypedNamesAreTrimmedAndTakenNamesRefused) {
    Profile::Current.fullScreen = 0;
    ProfilesManager profiles;
    EXPECT_EQ(profiles.CreateProfile(L"  Anna  "), ProfilesManager::ADD_CREATED);
    EXPECT_EQ(profiles.CreateProfile(L"Bob"), ProfilesManager::ADD_CREATED);
    ASSERT_EQ(profiles.GetProfiles().size(), 2u);
    EXPECT_EQ(profiles.GetProfiles()[0].name, L"Anna");
    // Made from the current profile: its full-screen mode, a new player's volumes.
    EXPECT_EQ(profiles.GetProfiles()[0].fullScreen, 0);
    EXPECT_EQ(profiles.GetProfiles()[0].musicVolume, 0.5f);
    EXPECT_EQ(profiles.GetProfiles()[0].showTips, 1);
    EXPECT_TRUE(log->contains("Created new profile \"Anna\""));

    EXPECT_EQ(profiles.GetSelectedIndex(), 1);
    // A refused duplicate also moves the selection onto the profile that holds the name (1 becomes
    // 0).
    EXPECT_EQ(profiles.CreateProfile(L"ANNA"), ProfilesManager::ADD_EXISTS);
    EXPECT_EQ(profiles.GetSelectedIndex(), 0);
    EXPECT_EQ(profiles.CreateProfile(L"   "), ProfilesManager::ADD_BLANK);
    EXPECT_EQ(profiles.CreateProfile(L""), ProfilesManager::ADD_BLANK);
    // The file would keep these as '?': "Zoë", and a character past U+FFFF
    // whose low 16 bits are the code page's "А".
    EXPECT_EQ(profiles.CreateProfile(L"Zoë"), ProfilesManager::ADD_NOT_STORABLE);
    EXPECT_EQ(profiles.CreateProfile(L"\U00010410nna"), ProfilesManager::ADD_NOT_STORABLE);
    // None of the refusals added an entry.
    EXPECT_EQ(profiles.GetProfiles().size(), 2u);
}

// FileNamePart turns '/', '\\', control characters (NUL, DEL and C1 0x85 included) and a leading
// '.' into '_'. A colon, inner dots and a trailing dot stay, and Cyrillic becomes UTF-8. Worked:
// "../../escape" gives '_' for the first dot, then ".", '_', "..", '_', so "_._.._escape".
TEST_F(Profiles, HostileNamesKeepTheirSavedGameInTheSavesFolder) {
    const struct {
        std::wstring name;
        std::string filePart;
    } cases[] = {
        {L"../../escape", "_._.._escape"},
        {L"a/b", "a_b"},
        {L"c\\d", "c_d"},
        {L".hidden", "_hidden"},
        {L"..", "_."},
        {L"/", "_"},
        {L"tab\there", "tab_here"},
        {L"line\nbreak", "line_break"},
        {std::wstring(L"nul\0byte", 8), "nul_byte"},
        {L"del\x7F", "del_"},
        {L"c1\x85", "c1_"},
        {L"ok.name.", "ok.name."},
        {L"Анна", "\xD0\x90\xD0\xBD\xD0\xBD\xD0\xB0"},
        {L"colon:name", "colon:name"},
    };
    ProfilesManager profiles;
    for (const auto& c : cases) {
        // The file part is checked apart from AddProfile, which gets a name different for each
        // case so none is refused as a clash.
        EXPECT_EQ(Profile::FileNamePart(c.name), c.filePart);
        ASSERT_EQ(profiles.AddProfile(named(c.name)), ProfilesManager::ADD_CREATED) << c.filePart;
        // The profile keeps the name as typed.
        EXPECT_EQ(profiles.GetProfiles().back().name, c.name);
        writeSavedGame(profiles.GetProfiles().back());
    }
    std::vector<std::string> expected;
    for (const auto& c : cases) expected.push_back("KBV_" + c.filePart + ".save");
    std::vector<std::string> found = filesIn(savesDir());
    std::sort(expected.begin(), expected.end());
    std::sort(found.begin(), found.end());
    // Sorting both lists makes the comparison ignore the order in which the directory is walked.
    EXPECT_EQ(found, expected);
    // Nothing landed outside the saves folder.
    EXPECT_EQ(filesIn(data / "Saved Games").size(), expected.size());
}

// Names longer than a file name can hold (300 letters; 128 capital
// Cyrillic letters, 256 bytes in UTF-8), read back from the profiles file:
// each keeps its name, its saved game is written and can be kept aside,
// and two such names that differ only at their ends keep two files.
TEST_F(Profiles, ALongNameKeepsItsNameAndASavedGameThatCanBeWritten) {
    // The second name differs from the first only in its last letter, and the 128 Cyrillic letters
    // take 256 bytes in UTF-8, past a usual 255-byte file-name limit.
    const std::wstring letters(300, L'a');
    const std::wstring cyrillic(128, L'\x0416');
    const std::vector<std::wstring> names = {letters, letters.substr(0, 299) + L"b", cyrillic};
    {
        ProfilesManager profiles;
        for (const std::wstring& name : names) ASSERT_EQ(profiles.CreateProfile(name), ProfilesManager::ADD_CREATED);
        // The last one created is the selected one, played by the current player.
        Profile::Current = profiles.GetProfiles().back();
        ASSERT_TRUE(profiles.Save());
    }
    ProfilesManager profiles;
    profiles.Load();
    ASSERT_EQ(profiles.GetProfiles().size(), names.size());
    std::vector<std::string> files;
    for (size_t i = 0; i < names.size(); ++i) {
        const Profile& p = profiles.GetProfiles()[i];
        EXPECT_EQ(p.name, names[i]);
        const std::string file = p.GetFileName();
        const std::string leaf = file.substr(file.rfind('/') + 1);
        EXPECT_LE(leaf.size() + 8 + 26, 255u) << leaf;
        EXPECT_TRUE(file_writeFull(file, "save", 4)) << leaf;
        EXPECT_TRUE(hasSavedGame(p)) << leaf;
        files.push_back(file);
    }
    // The two long names differ only at their ends, yet their files must differ, so shortening
    // keeps something of the whole name.
    EXPECT_NE(files[0], files[1]);
    // An empty string would mean the saved game of the long Cyrillic name could not be moved
    // aside.
    EXPECT_NE(SaveLoadSystem::MoveRefusedFileAside(files[2]), "");
    // A name of a usual length keeps the file name it always had.
    EXPECT_EQ(Profile::FileNamePart(std::wstring(200, L'z')), std::string(200, 'z'));
}

// Names whose file part equals an existing one are refused. "a_b", "a\\b" and "a\x01b" all give
// "a_b". "_x" matches ".x", whose leading dot becomes '_'.
TEST_F(Profiles, NamesThatShareAFileNameAreRefusedAndKeepTheOthersSavedGame) {
    ProfilesManager profiles;
    ASSERT_EQ(profiles.CreateProfile(L"a/b"), ProfilesManager::ADD_CREATED);
    ASSERT_EQ(profiles.CreateProfile(L".x"), ProfilesManager::ADD_CREATED);
    writeSavedGame(profiles.GetProfiles()[0]);
    for (const wchar_t* clash : {L"a_b", L"a\\b",
                                 L"a\x01"
                                 L"b",
                                 L"_x"}) {
        EXPECT_EQ(profiles.CreateProfile(clash), ProfilesManager::ADD_EXISTS);
        // The refusal leaves the first profile's saved game in place.
        EXPECT_TRUE(hasSavedGame(profiles.GetProfiles()[0]));
    }
    EXPECT_EQ(profiles.CreateProfile(L"a_b"), ProfilesManager::ADD_EXISTS);
    // The selection goes to the profile that owns the clashing file name.
    EXPECT_EQ(profiles.GetSelectedIndex(), 0);
    EXPECT_EQ(profiles.GetProfiles().size(), 2u);
}

// A saved game left without a profile is deleted when a profile of that name is created, so the
// new player does not inherit it.
TEST_F(Profiles, ANewProfileStartsAfreshWhenAnOldSavedGameHasItsName) {
    const Profile ghost = named(L"Ghost");
    writeSavedGame(ghost);
    ProfilesManager profiles;
    EXPECT_EQ(profiles.CreateProfile(L"Ghost"), ProfilesManager::ADD_CREATED);
    EXPECT_FALSE(hasSavedGame(ghost));
    EXPECT_TRUE(log->contains("ProfilesManager: deleting the old saved game"));
}

// Only the deleted profile's saved game goes.
TEST_F(Profiles, DeletingAProfileDeletesItsSavedGame) {
    ProfilesManager profiles;
    for (const wchar_t* name : {L"A", L"B", L"C"}) {
        profiles.CreateProfile(name);
        writeSavedGame(profiles.GetProfiles().back());
    }
    const std::vector<Profile> all = profiles.GetProfiles();
    profiles.SetSelectedIndex(2);
    EXPECT_TRUE(profiles.DeleteSelectedProfile());
    EXPECT_FALSE(hasSavedGame(all[2]));
    EXPECT_TRUE(hasSavedGame(all[0]));
    EXPECT_TRUE(hasSavedGame(all[1]));
    // The last entry went: the one before it is selected.
    EXPECT_EQ(profiles.GetSelectedIndex(), 1);
    EXPECT_TRUE(log->contains("Profile \"C\" deleted"));

    profiles.SetSelectedIndex(0);
    EXPECT_TRUE(profiles.DeleteSelectedProfile());
    // Deleting entry 0 keeps index 0, which now holds B.
    EXPECT_EQ(profiles.GetSelectedIndex(), 0);
    EXPECT_EQ(profiles.GetProfiles()[0].name, L"B");
    // The last profile stays.
    EXPECT_FALSE(profiles.DeleteSelectedProfile());
    EXPECT_EQ(profiles.GetProfiles().size(), 1u);
    EXPECT_TRUE(hasSavedGame(all[1]));
}

TEST_F(Profiles, DamagedFilesLoadAsNoProfiles) {
    const std::string player = playerRecord();
    const std::string good = player + u32(1) + player;
    struct Case {
        const char* name;
        std::string file;
        const char* why;
    };
    // Worked example for the first case: after the 22-byte current record, the count sits at
    // offset 22 and 22 bytes remain, room for at most one 22-byte record, so a count of 1000 is
    // refused. The "record cut short" case keeps only 15 of those 22 bytes. Good plus "x" is 49
    // bytes with 1 left unread.
    const Case cases[] = {
        {"count larger than what remains", profilesImage(player + u32(1000) + player),
         "a count of 1000 at offset 22 with room for at most 1 in the 22 bytes left"},
        {"count of four billion", profilesImage(player + u32(0xFFFFFFFF)), "a count of 4294967295"},
        {"record cut short", profilesImage(player + u32(1) + player.substr(0, 15)), "left"},
        {"name without its 0", profilesImage("Player"), "without its closing 0 byte"},
        {"bytes left over", profilesImage(good + "x"), "1 of its 49 bytes left unread"},
        {"other version", profilesImage(good, 2), "version 2 where 1 is wanted"},
        {"no profiles record", sealed(u32(1) + u32(1) + z("other") + u32(0)), nullptr},
    };
    for (const Case& c : cases) {
        vorn_test::writeFile(profilesFile(), c.file);
        Profile::Current = named(L"Leftover");
        log->clear();
        ProfilesManager profiles;
        profiles.Load();
        EXPECT_TRUE(profiles.GetProfiles().empty()) << c.name;
        EXPECT_EQ(profiles.GetSelectedIndex(), -1) << c.name;
        EXPECT_EQ(Profile::Current, Profile()) << c.name;
        // The case without a profiles record logs no reason that is checked here, so only its
        // other effects are tested.
        if (c.why != nullptr) {
            EXPECT_TRUE(log->contains(c.why)) << c.name << "\n" << log->raw();
            EXPECT_TRUE(log->contains("KBV_profiles.dat")) << c.name;
        }
        // The refused file is moved aside, whole, before anything can write
        // a new one.
        EXPECT_FALSE(vorn_test::exists(profilesFile())) << c.name;
        EXPECT_TRUE(log->contains("ProfilesManager: the refused profiles file")) << c.name << "\n" << log->raw();
    }
    // Every case left its own moved-aside file, so their number equals the number of cases.
    std::vector<std::string> aside = filesIn(appDataDir());
    std::erase_if(aside, [](const std::string& f) { return f.rfind("KBV_profiles.dat.refused-", 0) != 0; });
    EXPECT_EQ(aside.size(), std::size(cases));
    // The same file undamaged loads.
    vorn_test::writeFile(profilesFile(), profilesImage(good));
    ProfilesManager profiles;
    profiles.Load();
    EXPECT_EQ(profiles.GetProfiles().size(), 1u);
    EXPECT_EQ(profiles.GetSelectedIndex(), 0);
}

// Save reports failure by returning false and by logging the path of the file it could not write.
TEST_F(Profiles, AFailedSaveIsReported) {
    // A folder where the file should be: the rename over it fails.
    vorn_test::makeDirs(profilesFile());
    ProfilesManager profiles;
    profiles.AddProfile(Profile());
    EXPECT_FALSE(profiles.Save());
    EXPECT_TRUE(
        log->contains("SaveLoadSystem: file \"userappdata:Brasswick Studio/KBV/KBV_profiles.dat\" save failed!"))
        << log->raw();
}
