#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/profiles/Profile.h"
#include "game/save/SaveLoadEntity.h"
#include "game/save/SaveLoadSystem.h"

// The player profiles: the list, the selected entry and the profiles file
// in the user's application-data folder, a save file of version 1 with one
// record "<profiles>": the current profile's record, a 32-bit count and
// each listed profile's record in list order. The current profile itself is
// Profile::Current.
class ProfilesManager : public SaveLoadEntity, public SaveLoadSystem {
public:
    static constexpr uint32_t FILE_VERSION = 1;

    // What became of a profile offered to the list.
    enum ADD_RESULT {
        ADD_CREATED,  // appended and selected
        ADD_EXISTS,   // refused: the name, or its file name, is taken; that profile is selected
        ADD_BLANK,    // refused: the name is empty or only blanks
    };

    // Begins the profiles file's name and every saved game's; the game sets
    // it to its short name at start-up.
    static std::string FileNamePrefix;

    ProfilesManager();
    ~ProfilesManager() override;

    // The user application-data folder, the prefix and "_profiles.dat".
    static std::string GetProfilesFileName();

    // Reads the profiles file: the list, Profile::Current and, as selection,
    // the listed profile of the current one's name. A missing or damaged
    // file leaves an empty list, the default current profile and no
    // selection. Logs the list.
    void Load();
    // Writes the profiles file after storing the current profile in the
    // selected entry (with the profiles dialog open, the other way round);
    // false when the file could not be written.
    bool Save();

    // The first profile whose name equals `name` when letter case is
    // ignored, or -1.
    int FindProfile(const std::wstring& name) const;
    // A profile for a typed name (blanks around it dropped), made from the
    // current profile as template and offered to AddProfile.
    ADD_RESULT CreateProfile(const std::wstring& typed);
    // Appends a profile unless its name is blank, is taken in any letter
    // case, or gives the file name of a listed profile's saved game; the new
    // or the clashing profile becomes selected. A saved game already under
    // the new profile's file name belongs to no listed profile and is
    // deleted, with a log line, so that the profile starts afresh.
    ADD_RESULT AddProfile(const Profile& profile);
    // Removes the selected profile and deletes its saved game; the selection
    // moves back when it was the last entry. The last profile is kept
    // (false).
    bool DeleteSelectedProfile();

    const std::vector<Profile>& GetProfiles() const { return m_profiles; }
    int GetSelectedIndex() const { return m_selected; }
    // -1 or the index of a listed profile; anything else is ignored.
    void SetSelectedIndex(int index);

    void SaveSelf(SaveLoadSystem* system, SaveWriter& out) override;
    void LoadSelf(SaveLoadSystem* system, SaveReader& in) override;

protected:
    // 0 closed, 1 asking for the first profile, 2 list shown; the profiles
    // dialog drives it.
    int m_dialogMode = 0;

private:
    std::vector<Profile> m_profiles;
    int m_selected = -1;
};
