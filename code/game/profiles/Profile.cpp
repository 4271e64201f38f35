/*
 * Holds one player's settings as a plain value, writes and reads them as a fixed-order record, and
 * derives the path of the player's saved game from the name. Save and Load use the same field
 * order, with the name first. For the record, the name passes through an 8-bit code page. For the
 * file name, it passes through UTF-8 with unsafe characters replaced and long parts hashed.
 * Profile::Current is the one shared static instance.
 */
#include "game/profiles/Profile.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "game/profiles/ProfilesManager.h"
#include "game/save/SaveValues.h"
#include "vorn/app/aApplication.h"
#include "vorn/file/aFileServer.h"
#include "vorn/locale/aLocaleServer.h"

Profile Profile::Current;

Profile::Profile()
    : name(L"Player"),
      soundVolume(0.75f),
      musicVolume(0.3f),
      reservedValue(0),
      reservedFlag(1),
      showTips(1),
      fullScreen(1) {}

// Only reservedFlag and fullScreen come from the template. Music starts at 0.5 here, while the
// default constructor uses 0.3.
Profile Profile::CreateByName(const std::wstring& name, const Profile& templ) {
    Profile p;
    p.name = name;
    p.soundVolume = 0.75f;
    p.musicVolume = 0.5f;
    p.reservedValue = 0;
    p.reservedFlag = templ.reservedFlag;
    p.showTips = 1;
    p.fullScreen = templ.fullScreen;
    return p;
}

void Profile::Save(SaveWriter& out) const {
    PutValue(out, WStringToString(name));
    PutValue(out, soundVolume);
    PutValue(out, musicVolume);
    out.putU32(reservedValue);
    out.putU8(reservedFlag);
    out.putU8(showTips);
    out.putU8(fullScreen);
}

bool Profile::Load(SaveReader& in) {
    std::string stored;
    // Fields are read into this copy, so a record cut short at any field leaves *this as it was.
    Profile read;
    if (!GetValue(in, stored)) return false;
    // Every byte is a character of the code page: any stored name reads,
    // and writes back as the same bytes.
    read.name = StringToWString(stored);
    if (!GetValue(in, read.soundVolume) || !GetValue(in, read.musicVolume) || !in.getU32(read.reservedValue) ||
        !in.getU8(read.reservedFlag) || !in.getU8(read.showTips) || !in.getU8(read.fullScreen))
        return false;
    *this = read;
    return true;
}

// The check is a round trip through the 8-bit text: it is true only when the name comes back
// unchanged, so any character the code page lacks makes it false.
bool Profile::IsNameStorable(const std::wstring& name) { return StringToWString(WStringToString(name)) == name; }

std::string Profile::GetFileName() const {
    std::string folder;
    // Without an application the folder is empty and the path is relative.
    if (aApplication* app = aApplication::GetInstance()) folder = app->getSavedGamesPath();
    return folder + ProfilesManager::FileNamePrefix + "_" + FileNamePart(name) + ".save";
}

void Profile::DeleteSavedGame() const {
    aFileServer* files = aFileServer::instance();
    if (files == nullptr) return;
    const std::string file = GetFileName();
    if (files->fileExists(file, false)) files->deleteFile(file);
}

std::string Profile::FileNamePart(const std::wstring& name) {
    std::wstring safe = name;
    for (size_t i = 0; i < safe.size(); ++i) {
        const uint32_t c = static_cast<uint32_t>(safe[i]);
        const bool control = c < 0x20 || (c >= 0x7F && c <= 0x9F);
        if (control || c == '/' || c == '\\' || (i == 0 && c == '.')) safe[i] = L'_';
    }
    std::string part = UnicodeToUtf8(safe);
    if (part.size() <= kMaxFileNamePart) return part;
    // FNV-1a over the whole part.
    uint32_t hash = 2166136261u;
    for (const char ch : part) {
        hash ^= static_cast<unsigned char>(ch);
        hash *= 16777619u;
    }
    char tail[16];
    std::snprintf(tail, sizeof tail, "~%08x", static_cast<unsigned>(hash));
    // Example: a 210-byte part gets a 9-byte tail ("~" and 8 hex digits), so at most 191 bytes are
    // kept, or fewer when byte 191 lies inside a character. The result never exceeds 200 bytes.
    size_t keep = kMaxFileNamePart - std::strlen(tail);
    // Not inside a character: a UTF-8 continuation byte is 10xxxxxx.
    while (keep > 0 && (static_cast<unsigned char>(part[keep]) & 0xC0) == 0x80) --keep;
    part.resize(keep);
    return part + tail;
}
