#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/profiles/Profile.h"
#include "game/save/SaveLoadEntity.h"
#include "game/save/SaveLoadSystem.h"

namespace GUI {
class EventArgs;
class Widget;
}  // namespace GUI

// The player profiles: the list, the selected entry and the profiles file
// in the user's application-data folder, a save file of version 1 with one
// record "<profiles>": the current profile's record, a 32-bit count and
// each listed profile's record in list order. The current profile itself is
// Profile::Current.
//
// It also runs the profiles dialog of the main menu: the list window
// "profiles_list" (its items are its direct children with a tag in the
// script), the window "create_new_profile" that asks for a name, and the
// window "confirm_profile_delete". The list file is written after every
// change of the list.
class ProfilesManager : public SaveLoadEntity, public SaveLoadSystem {
public:
    static constexpr uint32_t FILE_VERSION = 1;

    // What became of a profile offered to the list.
    enum ADD_RESULT {
        ADD_CREATED,       // appended and selected
        ADD_EXISTS,        // refused: the name, or its file name, is taken; that profile is selected
        ADD_BLANK,         // refused: the name is empty or only blanks
        ADD_NOT_STORABLE,  // refused: the profiles file cannot keep a character of the name
    };

    // Begins the profiles file's name and every saved game's; the game sets
    // it to its short name at start-up.
    static std::string FileNamePrefix;

    ProfilesManager();
    ~ProfilesManager() override;

    // The user application-data folder, the prefix and "_profiles.dat".
    static std::string GetProfilesFileName();

    // Reads the profiles file: the list, Profile::Current and, as selection,
    // the listed profile of the current one's name. A missing or refused
    // file leaves an empty list, the default current profile and no
    // selection. A refused file is renamed to its name + ".refused-" and
    // the date and time (logged), so that the next save does not overwrite
    // it; until the next load no saved game is deleted as owned by no
    // profile. Logs the list.
    void Load();
    // Writes the profiles file after storing the current profile in the
    // selected entry (with the profiles dialog open, the other way round);
    // false when the file could not be written.
    bool Save();

    // The first profile whose name equals `name` when letter case is
    // ignored, or -1.
    int FindProfile(const std::wstring& name) const;
    // A profile for a typed name (blanks around it dropped), made from the
    // current profile as template and offered to AddProfile. A name with a
    // character that the file would store as '?' is refused.
    ADD_RESULT CreateProfile(const std::wstring& typed);
    // Appends a profile unless its name is blank, is taken in any letter
    // case, or gives the file name of a listed profile's saved game; the new
    // or the clashing profile becomes selected. A saved game already under
    // the new profile's file name belongs to no listed profile and is
    // deleted, with a log line, so that the profile starts afresh; not after
    // a refused profiles file, which may list its owner.
    ADD_RESULT AddProfile(const Profile& profile);
    // Removes the selected profile and deletes its saved game; the selection
    // moves back when it was the last entry. The last profile is kept
    // (false).
    bool DeleteSelectedProfile();

    // The dialog's modes.
    enum { DIALOG_CLOSED = 0, DIALOG_FIRST_PROFILE = 1, DIALOG_LIST = 2 };

    // Wires the dialog to the windows under the GUI root, once the GUI
    // scripts are loaded. A window or widget the scripts lack is logged; the
    // dialog then does without it, or does not open.
    void Initialize(GUI::Widget* root);
    // Opens the dialog unless it is open: with `onlyWhenEmpty` false and
    // profiles in the list, the list; without profiles, the name prompt of
    // the first profile; with `onlyWhenEmpty` true and profiles, nothing.
    // True when the dialog is open now.
    bool ShowDialog(bool onlyWhenEmpty);
    bool IsDialogClosed() const { return m_dialogMode == DIALOG_CLOSED; }
    int GetDialogMode() const { return m_dialogMode; }
    // Writes the names into the list's items and shows the selection and
    // the buttons that apply, then saves the file (its result).
    bool UpdateList();

    bool HandleNewProfileClick(const GUI::EventArgs& args);
    bool HandleDelProfileClick(const GUI::EventArgs& args);
    bool HandleProfilesListClose(const GUI::EventArgs& args);
    bool HandleProfileClick(const GUI::EventArgs& args);
    bool HandleProfileDblClick(const GUI::EventArgs& args);
    bool HandleNewButtonsClick(const GUI::EventArgs& args);
    bool HandleNameEditboxChanged(const GUI::EventArgs& args);
    bool HandleNameEditboxKeyDown(const GUI::EventArgs& args);
    bool HandleDelButtonsClick(const GUI::EventArgs& args);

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
    // Moves a refused profiles file aside.
    void KeepRefusedFile(const std::string& fileName);
    // Return (36) or Escape (53) in the name prompt.
    void NameKey(int key);
    GUI::Widget* Find(GUI::Widget* parent, const char* name, bool recursive);
    static void SetVisible(GUI::Widget* widget, bool visible);

    std::vector<Profile> m_profiles;
    int m_selected = -1;
    // The profiles file was there and refused at the last load.
    bool m_fileRefused = false;
    // ... and could not be moved aside: it is not overwritten.
    bool m_refusedFileInPlace = false;

    GUI::Widget* m_listWindow = nullptr;
    GUI::Widget* m_createWindow = nullptr;
    GUI::Widget* m_confirmWindow = nullptr;
    GUI::Widget* m_selection = nullptr;
    GUI::Widget* m_nameEdit = nullptr;
    GUI::Widget* m_profileExist = nullptr;
    GUI::Widget* m_newButton = nullptr;
    GUI::Widget* m_delButton = nullptr;
    GUI::Widget* m_okButton = nullptr;
    GUI::Widget* m_confirmName = nullptr;
    std::vector<GUI::Widget*> m_listItems;
};
