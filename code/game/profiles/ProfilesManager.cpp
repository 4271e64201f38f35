#include "game/profiles/ProfilesManager.h"

#include "game/save/SaveValues.h"
#include "vorn/app/aApplication.h"
#include "vorn/file/aFileServer.h"
#include "vorn/kernel/aLog.h"
#include "vorn/locale/aLocaleServer.h"

std::string ProfilesManager::FileNamePrefix;

namespace {

// Lower case for the letters names are likely to be typed in: ASCII, the
// Latin-1 letters and the Cyrillic alphabet. The same for every locale.
wchar_t lowerLetter(wchar_t ch) {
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

bool isBlank(const std::wstring& text) { return text.find_first_not_of(L' ') == std::wstring::npos; }

}  // namespace

ProfilesManager::ProfilesManager() : SaveLoadEntity("<profiles>") {}

ProfilesManager::~ProfilesManager() = default;

std::string ProfilesManager::GetProfilesFileName() {
    std::string folder;
    if (aApplication* app = aApplication::GetInstance()) folder = app->getUserAppDataPath();
    return folder + FileNamePrefix + "_profiles.dat";
}

void ProfilesManager::Load() {
    m_profiles.clear();
    m_selected = -1;
    Profile::Current = Profile();
    if (BeginLoad(GetProfilesFileName(), FILE_VERSION)) {
        // A refused record may have been read in part: nothing of it stays.
        if (!LoadEntity(this)) {
            m_profiles.clear();
            Profile::Current = Profile();
        }
        Finish();
        m_selected = FindProfile(Profile::Current.name);
    }
    a_log("Profiles list");
    for (size_t i = 0; i < m_profiles.size(); ++i)
        a_log("%c %s", static_cast<int>(i) == m_selected ? '*' : ' ', UnicodeToUtf8(m_profiles[i].name).c_str());
}

bool ProfilesManager::Save() {
    if (m_selected >= 0 && m_selected < static_cast<int>(m_profiles.size())) {
        if (m_dialogMode == 0)
            m_profiles[static_cast<size_t>(m_selected)] = Profile::Current;
        else
            Profile::Current = m_profiles[static_cast<size_t>(m_selected)];
    }
    BeginSave(GetProfilesFileName(), FILE_VERSION);
    SaveEntity(this);
    return Finish();
}

int ProfilesManager::FindProfile(const std::wstring& name) const {
    const std::wstring wanted = lower(name);
    for (size_t i = 0; i < m_profiles.size(); ++i)
        if (lower(m_profiles[i].name) == wanted) return static_cast<int>(i);
    return -1;
}

ProfilesManager::ADD_RESULT ProfilesManager::CreateProfile(const std::wstring& typed) {
    const size_t first = typed.find_first_not_of(L' ');
    if (first == std::wstring::npos) return ADD_BLANK;
    const size_t last = typed.find_last_not_of(L' ');
    return AddProfile(Profile::CreateByName(typed.substr(first, last - first + 1), Profile::Current));
}

ProfilesManager::ADD_RESULT ProfilesManager::AddProfile(const Profile& profile) {
    if (isBlank(profile.name)) return ADD_BLANK;
    int taken = FindProfile(profile.name);
    // Names that differ only where the file name replaces characters would
    // share one saved game.
    const std::string fileName = Profile::FileNamePart(profile.name);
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
    const std::string saved = profile.GetFileName();
    if (files != nullptr && files->fileExists(saved, false)) {
        a_log("ProfilesManager: deleting the old saved game \"%s\", which no profile owns", saved.c_str());
        profile.DeleteSavedGame();
    }
    return ADD_CREATED;
}

bool ProfilesManager::DeleteSelectedProfile() {
    if (m_selected < 0 || m_selected >= static_cast<int>(m_profiles.size()) || m_profiles.size() < 2) return false;
    const Profile gone = m_profiles[static_cast<size_t>(m_selected)];
    gone.DeleteSavedGame();
    m_profiles.erase(m_profiles.begin() + m_selected);
    if (m_selected >= static_cast<int>(m_profiles.size())) m_selected = static_cast<int>(m_profiles.size()) - 1;
    a_log("Profile \"%s\" deleted", UnicodeToUtf8(gone.name).c_str());
    return true;
}

void ProfilesManager::SetSelectedIndex(int index) {
    if (index >= -1 && index < static_cast<int>(m_profiles.size())) m_selected = index;
}

void ProfilesManager::SaveSelf(SaveLoadSystem*, SaveWriter& out) {
    Profile::Current.Save(out);
    out.putU32(static_cast<uint32_t>(m_profiles.size()));
    for (const Profile& p : m_profiles) p.Save(out);
}

void ProfilesManager::LoadSelf(SaveLoadSystem*, SaveReader& in) {
    Profile current;
    uint32_t count = 0;
    if (!current.Load(in) || !in.getCount(count, Profile::MIN_RECORD_SIZE)) return;
    std::vector<Profile> profiles(count);
    for (Profile& p : profiles)
        if (!p.Load(in)) return;
    Profile::Current = current;
    m_profiles.swap(profiles);
}
