/*
 * Keeps the profile list, the selected index and the profiles file, and runs the dialog that
 * picks, creates and deletes profiles. Load and Save go through the SaveLoadSystem base with this
 * object as the single "<profiles>" entity, and SaveSelf and LoadSelf write and read its record.
 * Profile::Current and the selected row are kept in step. With the dialog closed, Save copies the
 * current profile into the row; while the dialog is open, the row is copied into Profile::Current.
 * Every change the dialog makes ends in UpdateList, which redraws the rows and writes the file.
 * The flags set by a refused file hold for the rest of the run.
 */
#include "game/profiles/ProfilesManager.h"

#include <algorithm>

#include "game/dialogs/CDialogBase.h"
#include "game/save/SaveValues.h"
#include "vorn/app/aApplication.h"
#include "vorn/file/aFileServer.h"
#include "vorn/gui/KeybEventArgs.h"
#include "vorn/gui/Server.h"
#include "vorn/gui/Widget.h"
#include "vorn/kernel/aKeyCodes.h"
#include "vorn/kernel/aLog.h"
#include "vorn/locale/aLocaleServer.h"

// Empty until it is set; the profiles file and every saved-game name begin with it.
std::string ProfilesManager::FileNamePrefix;

namespace {

// Lower case for the letters names are likely to be typed in: ASCII, the
// Latin-1 letters and the Cyrillic alphabet. The same for every locale.
wchar_t lowerLetter(wchar_t ch) {
    // Example: U+0414 becomes U+0434 and U+0401 becomes U+0451. The capitals U+0410 to U+042F sit
    // 0x20 below their small letters, and U+0400 to U+040F sit 0x50 below. U+00D7, the
    // multiplication sign, is left alone.
    const uint32_t c = static_cast<uint32_t>(ch);
    if (c >= 'A' && c <= 'Z') return static_cast<wchar_t>(c + 0x20);
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<wchar_t>(c + 0x20);
    if (c >= 0x410 && c <= 0x42F) return static_cast<wchar_t>(c + 0x20);
    if (c >= 0x400 && c <= 0x40F) return static_cast<wchar_t>(c + 0x50);
    return ch;
}

std::wstring lower(const std::wstring& text) {
    std::wstring out = text;
    for (wchar_t& ch : out) ch = lowerLetter(ch);
    return out;
}

// An empty string counts as blank, since find_first_not_of then finds nothing.
bool isBlank(const std::wstring& text) { return text.find_first_not_of(L' ') == std::wstring::npos; }

}  // namespace

// The name given to the base is the record's name in the profiles file.
ProfilesManager::ProfilesManager() : SaveLoadEntity("<profiles>") {}

ProfilesManager::~ProfilesManager() = default;

std::string ProfilesManager::GetProfilesFileName() {
    std::string folder;
    if (aApplication* app = aApplication::GetInstance()) folder = app->getUserAppDataPath();
    return folder + FileNamePrefix + "_profiles.dat";
}

void ProfilesManager::Load() {
    // Everything is reset first, so a missing or unreadable file leaves an empty list, no
    // selection and the default current profile.
    m_profiles.clear();
    m_selected = -1;
    m_fileRefused = false;
    m_refusedFileInPlace = false;
    Profile::Current = Profile();
    const std::string fileName = GetProfilesFileName();
    bool loaded = false;
    if (BeginLoad(fileName, FILE_VERSION)) {
        loaded = LoadEntity(this);
        // A refused record may have been read in part: nothing of it stays.
        if (!loaded) {
            m_profiles.clear();
            Profile::Current = Profile();
        }
        Finish();
        // The current profile's name picks the row; the result is -1 when no listed profile has
        // that name in any letter case.
        m_selected = FindProfile(Profile::Current.name);
    }
    aFileServer* files = aFileServer::instance();
    // A missing file is a first start, not a refusal. Only a file that exists but failed to load
    // is moved aside.
    if (!loaded && files != nullptr && files->fileExists(fileName, false)) KeepRefusedFile(fileName);
    // One line whatever the count: a line per profile grew the log by the
    // size of the list at every start.
    a_log("Profiles list: %zu %s", m_profiles.size(), m_profiles.size() == 1 ? "profile" : "profiles");
}

void ProfilesManager::KeepRefusedFile(const std::string& fileName) {
    // The player's profiles may still be in there, readable by hand or by a
    // later version: it is moved aside before a new file takes its place,
    // and no saved game counts as owned by no profile for this run.
    m_fileRefused = true;
    // An empty result means the move failed. The file then stays where it is, and Save will not
    // overwrite it.
    const std::string aside = MoveRefusedFileAside(fileName);
    if (aside.empty()) {
        m_refusedFileInPlace = true;
        a_log(
            "ProfilesManager: the refused profiles file \"%s\" cannot be moved aside; it stays as it is and no "
            "profiles file is written in this run",
            fileName.c_str());
        return;
    }
    a_log("ProfilesManager: the refused profiles file \"%s\" is kept as \"%s\"", fileName.c_str(), aside.c_str());
}

bool ProfilesManager::Save() {
    // Example: with the dialog closed, settings changed in play are copied from Profile::Current
    // into the selected row before writing. With it open, the row picked in the list becomes
    // Profile::Current instead.
    if (m_selected >= 0 && m_selected < static_cast<int>(m_profiles.size())) {
        if (m_dialogMode == 0)
            m_profiles[static_cast<size_t>(m_selected)] = Profile::Current;
        else
            Profile::Current = m_profiles[static_cast<size_t>(m_selected)];
    }
    if (m_refusedFileInPlace) {
        a_log("ProfilesManager: file \"%s\" not written: it holds the refused profiles", GetProfilesFileName().c_str());
        return false;
    }
    BeginSave(GetProfilesFileName(), FILE_VERSION);
    SaveEntity(this);
    // The caller gets Finish's result, which tells whether the file was written.
    return Finish();
}

int ProfilesManager::FindProfile(const std::wstring& name) const {
    // Both sides go through lower(), so "ANNA" finds "anna". Letters outside lowerLetter's ranges
    // must match exactly.
    const std::wstring wanted = lower(name);
    for (size_t i = 0; i < m_profiles.size(); ++i)
        if (lower(m_profiles[i].name) == wanted) return static_cast<int>(i);
    return -1;
}

ProfilesManager::ADD_RESULT ProfilesManager::CreateProfile(const std::wstring& typed) {
    // Only the space character counts as blank here; tabs and other whitespace stay in the name.
    const size_t first = typed.find_first_not_of(L' ');
    if (first == std::wstring::npos) return ADD_BLANK;
    // The check runs on the untrimmed text. Spaces are ASCII, so the answer is the same as for the
    // trimmed name.
    if (!Profile::IsNameStorable(typed)) return ADD_NOT_STORABLE;
    const size_t last = typed.find_last_not_of(L' ');
    // Example: "  Anna " is trimmed to "Anna", which gets the new-player defaults plus the current
    // profile's reserved flag and full-screen mode.
    return AddProfile(Profile::CreateByName(typed.substr(first, last - first + 1), Profile::Current));
}

ProfilesManager::ADD_RESULT ProfilesManager::AddProfile(const Profile& profile) {
    if (isBlank(profile.name)) return ADD_BLANK;
    // A case-insensitive name match is looked for first; the file-name loop below runs only when
    // that found nothing.
    int taken = FindProfile(profile.name);
    // Names that differ only where the file name replaces characters would
    // share one saved game.
    const std::string fileName = Profile::FileNamePart(profile.name);
    // Example: "a/b" and "a\b" both give the file part "a_b". The second is refused as ADD_EXISTS,
    // and the first becomes selected.
    for (size_t i = 0; taken < 0 && i < m_profiles.size(); ++i)
        if (Profile::FileNamePart(m_profiles[i].name) == fileName) taken = static_cast<int>(i);
    if (taken >= 0) {
        m_selected = taken;
        return ADD_EXISTS;
    }
    m_profiles.push_back(profile);
    m_selected = static_cast<int>(m_profiles.size()) - 1;
    a_log("Created new profile \"%s\"", UnicodeToUtf8(profile.name).c_str());
    aFileServer* files = aFileServer::instance();
    // A saved game found under this name belongs to no listed profile, since its file part matched
    // none above.
    const std::string saved = profile.GetFileName();
    if (files != nullptr && files->fileExists(saved, false)) {
        if (m_fileRefused) {
            a_log("ProfilesManager: keeping the old saved game \"%s\": the refused profiles file may list its player",
                  saved.c_str());
        } else {
            a_log("ProfilesManager: deleting the old saved game \"%s\", which no profile owns", saved.c_str());
            profile.DeleteSavedGame();
        }
    }
    return ADD_CREATED;
}

bool ProfilesManager::DeleteSelectedProfile() {
    // At least two profiles must exist, so this call never empties the list.
    if (m_selected < 0 || m_selected >= static_cast<int>(m_profiles.size()) || m_profiles.size() < 2) return false;
    // This is a copy, not a reference: the erase below would invalidate a reference into the
    // vector, and the name is still logged afterwards.
    const Profile gone = m_profiles[static_cast<size_t>(m_selected)];
    gone.DeleteSavedGame();
    m_profiles.erase(m_profiles.begin() + m_selected);
    // Example: three profiles with index 2 selected leave two profiles, and the selection moves to
    // 1. Any other index stays and now points at the profile that followed.
    if (m_selected >= static_cast<int>(m_profiles.size())) m_selected = static_cast<int>(m_profiles.size()) - 1;
    a_log("Profile \"%s\" deleted", UnicodeToUtf8(gone.name).c_str());
    return true;
}

void ProfilesManager::SetSelectedIndex(int index) {
    // -1 clears the selection; out-of-range values leave it as it was.
    if (index >= -1 && index < static_cast<int>(m_profiles.size())) m_selected = index;
}

void ProfilesManager::SaveSelf(SaveLoadSystem*, SaveWriter& out) {
    // The order written here (current profile, count, then each profile) is the order LoadSelf
    // reads back.
    Profile::Current.Save(out);
    out.putU32(static_cast<uint32_t>(m_profiles.size()));
    for (const Profile& p : m_profiles) p.Save(out);
}

void ProfilesManager::LoadSelf(SaveLoadSystem*, SaveReader& in) {
    Profile current;
    uint32_t count = 0;
    // Each listed profile takes at least MIN_RECORD_SIZE bytes, and getCount receives that size
    // along with the count.
    if (!current.Load(in) || !in.getCount(count, Profile::MIN_RECORD_SIZE)) return;
    std::vector<Profile> profiles(count);
    for (Profile& p : profiles)
        if (!p.Load(in)) return;
    // Nothing changes until every record has been read, so a record cut short leaves
    // Profile::Current and the list untouched.
    Profile::Current = current;
    // The swap hands over the freshly read list and leaves the old one in the local, which is
    // destroyed on return.
    m_profiles.swap(profiles);
}

// The dialog.

GUI::Widget* ProfilesManager::Find(GUI::Widget* parent, const char* name, bool recursive) {
    if (parent == nullptr) return nullptr;  // its own miss is logged
    // A miss is logged with the widget's name, its parent and the GUI script, and the null result
    // is left for the caller to handle.
    GUI::Widget* found = parent->GetChild(name, recursive);
    if (found == nullptr)
        a_log("ProfilesManager: widget \"%s\" of \"%s\" is missing from the GUI script '%s'", name,
              parent->GetName().c_str(), CDialogBase::scriptName.c_str());
    return found;
}

void ProfilesManager::SetVisible(GUI::Widget* widget, bool visible) {
    if (widget != nullptr) widget->SetVisible(visible);
}

namespace {

void subscribe(GUI::Widget* widget, const char* event, const GUI::Subscriber& subscriber) {
    // A widget that Find did not find gets no subscription, so a missing button simply does
    // nothing.
    if (widget != nullptr) widget->SubscribeEvent(event, subscriber);
}

}  // namespace

void ProfilesManager::Initialize(GUI::Widget* root) {
    // The rows are cleared first, so they are rebuilt from the script on each call.
    m_listItems.clear();
    m_listWindow = Find(root, "profiles_list", false);
    m_createWindow = Find(root, "create_new_profile", false);
    m_confirmWindow = Find(root, "confirm_profile_delete", false);

    // These widgets are searched only under their window. If the window is missing, each lookup
    // returns null without another log line.
    m_newButton = Find(m_listWindow, "new_profile", true);
    m_delButton = Find(m_listWindow, "del_profile", true);
    subscribe(m_newButton, GUI::Widget::EventClick, GUI::Subscriber(&ProfilesManager::HandleNewProfileClick, this));
    subscribe(m_delButton, GUI::Widget::EventClick, GUI::Subscriber(&ProfilesManager::HandleDelProfileClick, this));
    subscribe(Find(m_listWindow, "close", true), GUI::Widget::EventClick,
              GUI::Subscriber(&ProfilesManager::HandleProfilesListClose, this));
    m_selection = Find(m_listWindow, "selection", false);
    if (m_listWindow != nullptr) {
        for (unsigned i = 0; i < m_listWindow->GetChildCount(); ++i) {
            GUI::Widget* item = m_listWindow->GetChildByIndex(i);
            // A child with tag 0 is not a row. Each row's tag is then overwritten with its row
            // index (0 for the first row), which HandleProfileClick reads back as the profile
            // index.
            if (item->GetTag() == 0) continue;
            item->SetTag(static_cast<int>(m_listItems.size()));
            // Multi-click events are enabled so that a row can raise the double click that closes
            // the list.
            item->SetMultiClickEventsEnabled(true);
            subscribe(item, GUI::Widget::EventMouseDown, GUI::Subscriber(&ProfilesManager::HandleProfileClick, this));
            subscribe(item, GUI::Widget::EventDoubleClick,
                      GUI::Subscriber(&ProfilesManager::HandleProfileDblClick, this));
            m_listItems.push_back(item);
        }
        if (m_listItems.empty())
            a_log("ProfilesManager: \"profiles_list\" has no list items (direct children with a tag) in '%s'",
                  CDialogBase::scriptName.c_str());
    }

    m_okButton = Find(m_createWindow, "btn_ok", true);
    // OK and Cancel share one handler, which tells them apart by the button's tag.
    subscribe(m_okButton, GUI::Widget::EventClick, GUI::Subscriber(&ProfilesManager::HandleNewButtonsClick, this));
    subscribe(Find(m_createWindow, "btn_cancel", true), GUI::Widget::EventClick,
              GUI::Subscriber(&ProfilesManager::HandleNewButtonsClick, this));
    m_profileExist = Find(m_createWindow, "profile_exist", false);
    m_nameEdit = Find(m_createWindow, "name", true);
    subscribe(m_nameEdit, GUI::Widget::EventTextChanged,
              GUI::Subscriber(&ProfilesManager::HandleNameEditboxChanged, this));
    // Key presses are watched so that Return and Escape confirm or cancel the same way the buttons
    // do.
    subscribe(m_nameEdit, GUI::Widget::EventKeyDown, GUI::Subscriber(&ProfilesManager::HandleNameEditboxKeyDown, this));

    // Yes and No also share one handler and are told apart by tag.
    subscribe(Find(m_confirmWindow, "btn_yes", true), GUI::Widget::EventClick,
              GUI::Subscriber(&ProfilesManager::HandleDelButtonsClick, this));
    subscribe(Find(m_confirmWindow, "btn_no", true), GUI::Widget::EventClick,
              GUI::Subscriber(&ProfilesManager::HandleDelButtonsClick, this));
    m_confirmName = Find(m_confirmWindow, "name", true);
}

bool ProfilesManager::ShowDialog(bool onlyWhenEmpty) {
    // Only one mode can be active: a call while any part of the dialog is up does nothing and
    // returns false.
    if (m_dialogMode != DIALOG_CLOSED) return false;
    if (!m_profiles.empty()) {
        // Without its window the list cannot open; the menu goes on.
        if (onlyWhenEmpty || m_listWindow == nullptr) return false;
        // The current settings go into the selected row before the list opens. From here on, Save
        // copies in the other direction.
        if (m_selected >= 0 && m_selected < static_cast<int>(m_profiles.size()))
            m_profiles[static_cast<size_t>(m_selected)] = Profile::Current;
        m_listWindow->MoveToFront();
        m_listWindow->SetVisible(true);
        m_dialogMode = DIALOG_LIST;
        UpdateList();
    } else {
        if (m_createWindow == nullptr || m_nameEdit == nullptr) return false;
        // The mode is set before the prompt opens, so that Escape in NameKey knows this is the
        // first profile.
        m_dialogMode = DIALOG_FIRST_PROFILE;
        HandleNewProfileClick(GUI::EventArgs());
    }
    return true;
}

bool ProfilesManager::UpdateList() {
    // Example: 5 rows and 7 profiles show 5 names and disable New. Delete is enabled only when the
    // selection is one of those 5.
    const size_t shown = std::min(m_listItems.size(), m_profiles.size());
    for (size_t i = 0; i < m_listItems.size(); ++i) {
        if (i < shown) m_listItems[i]->SetText(m_profiles[i].name);
        m_listItems[i]->SetVisible(i < shown);
    }
    const bool onItem = m_selected >= 0 && static_cast<size_t>(m_selected) < shown;
    if (m_selection != nullptr) {
        if (onItem) m_selection->SetAreaRect(m_listItems[static_cast<size_t>(m_selected)]->GetAreaRect());
        m_selection->SetVisible(onItem);
    }
    // New is enabled only while a row is free for another profile.
    if (m_newButton != nullptr) m_newButton->SetEnabled(shown < m_listItems.size());
    // Delete acts on the selection: never on a profile the list does not show
    // (with more profiles than rows), which the player could not see go.
    if (m_delButton != nullptr) m_delButton->SetEnabled(shown > 1 && onItem);
    // Every redraw writes the file, so each change the dialog makes is saved at once.
    return Save();
}

bool ProfilesManager::HandleNewProfileClick(const GUI::EventArgs&) {
    if (m_createWindow == nullptr) return true;
    m_createWindow->MoveToFront();
    m_createWindow->SetVisible(true);
    SetVisible(m_profileExist, false);
    if (m_nameEdit != nullptr) {
        // Clearing the box and giving it keyboard focus lets the player start typing at once.
        m_nameEdit->SetText(L"");
        if (GUI::Server* server = GUI::Server::getSingletonPtr()) server->SetInputWidget(m_nameEdit);
    }
    return true;
}

bool ProfilesManager::HandleDelProfileClick(const GUI::EventArgs&) {
    const size_t shown = std::min(m_listItems.size(), m_profiles.size());
    // Confirmation is asked only for a selected row that is shown.
    if (m_confirmWindow == nullptr || m_selected < 0 || static_cast<size_t>(m_selected) >= shown) return true;
    if (m_confirmName != nullptr) m_confirmName->SetText(m_profiles[static_cast<size_t>(m_selected)].name);
    m_confirmWindow->MoveToFront();
    m_confirmWindow->SetVisible(true);
    return true;
}

bool ProfilesManager::HandleProfilesListClose(const GUI::EventArgs&) {
    SetVisible(m_listWindow, false);
    // The row last picked becomes the profile being played. Resetting the mode makes Save copy
    // Profile::Current into the row again.
    if (m_selected >= 0 && m_selected < static_cast<int>(m_profiles.size()))
        Profile::Current = m_profiles[static_cast<size_t>(m_selected)];
    m_dialogMode = DIALOG_CLOSED;
    return true;
}

bool ProfilesManager::HandleProfileClick(const GUI::EventArgs& args) {
    GUI::Widget* item = CDialogBase::SenderOf(args);
    // The tag set in Initialize is the row index; rows beyond the profile count are hidden and
    // ignored here.
    if (item == nullptr || item->GetTag() < 0 || item->GetTag() >= static_cast<int>(m_profiles.size())) return true;
    m_selected = item->GetTag();
    if (m_selection != nullptr) {
        m_selection->SetAreaRect(item->GetAreaRect());
        m_selection->SetVisible(true);
    }
    // Delete needs at least two shown rows, matching DeleteSelectedProfile's refusal to remove the
    // last profile.
    if (m_delButton != nullptr) m_delButton->SetEnabled(std::min(m_listItems.size(), m_profiles.size()) > 1);
    return true;
}

// A double click closes the list the same way the close button does, making the selected row
// current.
bool ProfilesManager::HandleProfileDblClick(const GUI::EventArgs& args) { return HandleProfilesListClose(args); }

bool ProfilesManager::HandleNewButtonsClick(const GUI::EventArgs& args) {
    GUI::Widget* button = CDialogBase::SenderOf(args);
    // A button with a nonzero tag counts as OK and acts like Return; any other button, or no
    // sender, acts like Escape.
    NameKey(button != nullptr && button->GetTag() != 0 ? KeyCode::Return : KeyCode::Escape);
    return true;
}

bool ProfilesManager::HandleNameEditboxChanged(const GUI::EventArgs&) {
    // A name the profiles file cannot keep as typed (a character outside
    // code page 1251) cannot be confirmed, like a blank one.
    if (m_nameEdit != nullptr) {
        // A letter with a diacritic that the profiles file cannot keep is
        // the name's plain letter (the box's set folds those it knows of).
        std::wstring text = m_nameEdit->GetText();
        bool folded = false;
        for (wchar_t& c : text) {
            // A nonzero result is taken as the character's plain letter. It replaces the character
            // only when the code page cannot store the character itself.
            const wchar_t plain = PlainLatinLetter(c);
            if (plain != 0 && !Profile::IsNameStorable(std::wstring(1, c))) {
                c = plain;
                folded = true;
            }
        }
        // Told again by the new text, which has nothing left to fold.
        if (folded) {
            m_nameEdit->SetText(text);
            return true;
        }
    }
    if (m_okButton != nullptr && m_nameEdit != nullptr) {
        const std::wstring text = m_nameEdit->GetText();
        // OK is enabled only for a name that is neither blank nor altered by the profiles file's
        // code page.
        m_okButton->SetEnabled(!isBlank(text) && Profile::IsNameStorable(text));
    }
    // Any edit hides the "already exists" notice left by the last Return.
    SetVisible(m_profileExist, false);
    return true;
}

bool ProfilesManager::HandleNameEditboxKeyDown(const GUI::EventArgs& args) {
    const auto* keys = dynamic_cast<const GUI::KeybEventArgs*>(&args);
    // Only Return and Escape are passed on; other keys are left to the box.
    if (keys != nullptr && (keys->keyCode == KeyCode::Return || keys->keyCode == KeyCode::Escape))
        NameKey(keys->keyCode);
    return true;
}

void ProfilesManager::NameKey(int key) {
    bool appended = false;
    if (key == KeyCode::Return) {
        // Return with OK disabled does nothing, so the keyboard cannot create what the button
        // refuses. Without an OK button, only CreateProfile's own checks apply.
        if (m_nameEdit == nullptr || (m_okButton != nullptr && !m_okButton->IsEnabled(true))) return;
        const ADD_RESULT result = CreateProfile(m_nameEdit->GetText());
        if (result == ADD_BLANK || result == ADD_NOT_STORABLE) return;
        // A taken name keeps the prompt open with the notice shown; the clashing profile is
        // already selected.
        if (result == ADD_EXISTS) {
            SetVisible(m_profileExist, true);
            return;
        }
        appended = true;
    } else if (m_dialogMode == DIALOG_FIRST_PROFILE) {
        // Escape at the very first prompt keeps the default player. A
        // current profile without a name (from a damaged file) would be
        // refused and leave the prompt gone but the dialog open: the
        // default profile stands in for it.
        const Profile first = isBlank(Profile::Current.name) ? Profile() : Profile::Current;
        // Any other result leaves appended false, and the prompt is still hidden below.
        appended = AddProfile(first) == ADD_CREATED;
    }
    // Example: at the first start, the new profile becomes current and the dialog closes. In list
    // mode, the new row is only selected, and it becomes current when the list closes.
    if (appended) {
        if (m_dialogMode == DIALOG_FIRST_PROFILE) {
            Profile::Current = m_profiles.back();
            m_dialogMode = DIALOG_CLOSED;
        }
        // UpdateList also writes the profiles file with the new profile included.
        UpdateList();
    }
    SetVisible(m_createWindow, false);
    // Focus is released only if the name box still holds it.
    if (GUI::Server* server = GUI::Server::getSingletonPtr())
        if (server->GetInputWidget() == m_nameEdit) server->SetInputWidget(nullptr);
}

bool ProfilesManager::HandleDelButtonsClick(const GUI::EventArgs& args) {
    GUI::Widget* button = CDialogBase::SenderOf(args);
    // Only Yes (nonzero tag) deletes. The list is redrawn and saved only when a profile was
    // actually removed.
    if (button != nullptr && button->GetTag() != 0 && DeleteSelectedProfile()) UpdateList();
    SetVisible(m_confirmWindow, false);
    return true;
}
