// Reads arbitrary bytes as a save file: as a tree of entities that read every
// kind of value, or as the profiles file. The first byte chooses the reader
// and whether the rest is taken as it is or as an unscrambled file image
// that gets a matching checksum and is scrambled, so that most inputs pass
// the checksum and reach the records. Whatever loads must save and load
// again to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <list>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "FuzzInput.h"
#include "game/profiles/Profile.h"
#include "game/profiles/ProfilesManager.h"
#include "game/save/SaveLoadEntity.h"
#include "game/save/SaveLoadSystem.h"
#include "game/save/SaveValues.h"
#include "vorn/curves/aCurve.h"
#include "vorn/file/aFile.h"
#include "vorn/gfx/aGDI.h"

namespace {

// One file serves every run, and its name ends in "_profiles.dat" so that fuzzProfiles can strip
// that ending to get the prefix the profiles manager builds its path from. It is created once, on
// the first call.
const vorn_fuzz::InputFile& input() {
    static const vorn_fuzz::InputFile file("KBV_profiles.dat");
    return file;
}

std::string readBack(const std::string& path) {
    uint32_t size = 0;
    unsigned char* data = file_readFullAndMalloc(path, &size);
    // The size is used only when a buffer came back, so a null result gives an empty string
    // whatever size holds.
    std::string out(reinterpret_cast<const char*>(data), data != nullptr ? size : 0);
    delete[] data;
    return out;
}

// One entity per group of value kinds; each reads into locals and keeps
// them only when the whole record was read.
struct Scalars : SaveLoadEntity {
    Scalars() : SaveLoadEntity("a") {}
    bool b = false;
    short s = 0;
    unsigned long ul = 0;
    float f = 0;
    POINT p{};
    aRect r{0, 0, 0, 0};
    std::string text;
    std::wstring wide;
    void SaveSelf(SaveLoadSystem*, SaveWriter& out) override {
        PutValue(out, b);
        PutValue(out, s);
        PutValue(out, ul);
        PutValue(out, f);
        PutValue(out, p);
        PutValue(out, r);
        PutValue(out, text);
        PutValue(out, wide);
    }
    // Reads into a scratch entity and copies over only when every value was read. Because the &&
    // chain stops at the first failed read, a record refused partway leaves all the members as
    // they were.
    void LoadSelf(SaveLoadSystem*, SaveReader& in) override {
        Scalars t;
        if (GetValue(in, t.b) && GetValue(in, t.s) && GetValue(in, t.ul) && GetValue(in, t.f) && GetValue(in, t.p) &&
            GetValue(in, t.r) && GetValue(in, t.text) && GetValue(in, t.wide)) {
            b = t.b, s = t.s, ul = t.ul, f = t.f, p = t.p, r = t.r, text = t.text, wide = t.wide;
        }
    }
};

struct Containers : SaveLoadEntity {
    Containers() : SaveLoadEntity("b") {}
    std::vector<POINT> points;
    std::list<std::wstring> lines;
    std::set<std::string> names;
    std::map<std::string, float> weights;
    std::map<std::string, std::string> pairs;
    std::vector<std::pair<D3DXVECTOR2, float>> marks;
    std::vector<std::vector<unsigned char>> table;
    void SaveSelf(SaveLoadSystem*, SaveWriter& out) override {
        PutListValues(out, points);
        PutListValues(out, lines);
        PutListValues(out, names);
        PutListValues(out, weights);
        PutListValues(out, pairs);
        PutListValues(out, marks);
        PutTableValues(out, table);
    }
    // The same all-or-nothing read as Scalars. The swaps hand the new contents over without
    // copying, and the scratch entity takes the old ones away when it is destroyed.
    void LoadSelf(SaveLoadSystem*, SaveReader& in) override {
        Containers t;
        if (GetListValues(in, t.points) && GetListValues(in, t.lines) && GetListValues(in, t.names) &&
            GetListValues(in, t.weights) && GetListValues(in, t.pairs) && GetListValues(in, t.marks) &&
            GetTableValues(in, t.table)) {
            points.swap(t.points), lines.swap(t.lines), names.swap(t.names), weights.swap(t.weights);
            pairs.swap(t.pairs), marks.swap(t.marks), table.swap(t.table);
        }
    }
};

struct Drawing : SaveLoadEntity {
    Drawing() : SaveLoadEntity("c") {}
    aGDI gdi;
    aCurve curve;
    void SaveSelf(SaveLoadSystem*, SaveWriter& out) override {
        PutValue(out, gdi);
        PutValue(out, curve);
    }
    // Unlike the other entities, reads straight into the members and ignores both results.
    void LoadSelf(SaveLoadSystem*, SaveReader& in) override {
        GetValue(in, gdi);
        GetValue(in, curve);
    }
};

struct Root : SaveLoadEntity {
    Root() : SaveLoadEntity("") {}
    Scalars scalars;
    Containers containers;
    Drawing drawing;
    std::vector<std::wstring> names;
    // Children are saved in the same order LoadChildren reads them (scalars, containers, drawing).
    // Changing one list without the other would make each child read another's record.
    void SaveChildren(SaveLoadSystem* system) override {
        system->SaveEntity(&scalars);
        system->SaveEntity(&containers);
        system->SaveEntity(&drawing);
    }
    void LoadChildren(SaveLoadSystem* system) override {
        system->LoadEntity(&scalars);
        system->LoadEntity(&containers);
        system->LoadEntity(&drawing);
    }
    void SaveSelf(SaveLoadSystem*, SaveWriter& out) override { PutListValues(out, names); }
    void LoadSelf(SaveLoadSystem*, SaveReader& in) override { GetListValues(in, names); }
};

// Saving overwrites the fuzz input at the shared path, so a later loadRoot reads this saved image
// rather than the original bytes. A failed Finish traps.
std::string saveRoot(Root& root) {
    SaveLoadSystem system;
    system.BeginSave(input().path(), SaveLoadSystem::SAVED_GAME_VERSION);
    system.SaveEntity(&root);
    if (!system.Finish()) __builtin_trap();
    return readBack(input().path());
}

void loadRoot(Root& root) {
    SaveLoadSystem system;
    // A file that BeginLoad refuses leaves the root at its defaults. Once loading has begun,
    // Finish must succeed.
    if (system.BeginLoad(input().path(), SaveLoadSystem::ANY_VERSION)) {
        system.LoadEntity(&root);
        if (!system.Finish()) __builtin_trap();
    }
}

// The first load takes the fuzz input, and its save replaces that file. The second load reads the
// saved file, and saving it again must give exactly the same bytes.
void fuzzEntities() {
    Root first;
    loadRoot(first);
    const std::string once = saveRoot(first);
    Root second;
    loadRoot(second);
    if (saveRoot(second) != once) __builtin_trap();
}

std::string saveProfiles(ProfilesManager& profiles) {
    if (!profiles.Save()) __builtin_trap();
    // The bytes are read back from the input's path, so the prefix set in fuzzProfiles must make
    // Save write to that file.
    return readBack(input().path());
}

void fuzzProfiles() {
    const std::string& path = input().path();
    // Strips the 13 characters of "_profiles.dat". For example, ".../KBV_profiles.dat" becomes
    // ".../KBV".
    ProfilesManager::FileNamePrefix = path.substr(0, path.size() - std::strlen("_profiles.dat"));
    ProfilesManager first;
    first.Load();
    const int selected = first.GetSelectedIndex();
    // The selection must be -1 (none) or an index inside the list.
    if (selected < -1 || selected >= static_cast<int>(first.GetProfiles().size())) __builtin_trap();
    // An empty list must leave no selection, with Profile::Current equal to a default Profile.
    if (first.GetProfiles().empty() && (selected != -1 || !(Profile::Current == Profile()))) __builtin_trap();
    const std::string once = saveProfiles(first);
    ProfilesManager second;
    second.Load();
    // The reload reads the file that was just saved, so it must find as many profiles and save
    // them to the same bytes.
    if (second.GetProfiles().size() != first.GetProfiles().size()) __builtin_trap();
    if (saveProfiles(second) != once) __builtin_trap();
    // Offering a name never breaks the list or the selection.
    second.CreateProfile(L"  Player  ");
    // Passes only if the lookup matches the offered name without its surrounding spaces and
    // regardless of case.
    if (second.FindProfile(L"PLAYER") < 0) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    // Bit 0 selects the checksummed image and bit 1 the profiles reader. For example, mode 3
    // builds an image and loads it as profiles, while mode 0 loads the raw bytes as entities.
    const uint8_t mode = data[0];
    std::string file(reinterpret_cast<const char*>(data + 1), size - 1);
    if ((mode & 1) != 0) {
        // An image of a file whose checksum matches.
        const uint32_t sum =
            SaveLoadSystem::CalculateChecksum(reinterpret_cast<const unsigned char*>(file.data()), file.size());
        // Appends the checksum of the payload low byte first. For example, 0x11223344 appends 44
        // 33 22 11.
        for (int i = 0; i < 4; ++i) file += static_cast<char>((sum >> (8 * i)) & 0xFF);
        // Scrambling runs over the payload and the checksum together, after the checksum has been
        // computed on the unscrambled payload.
        SaveLoadSystem::Scramble(reinterpret_cast<unsigned char*>(file.data()), file.size());
    }
    // Both readers take their bytes from this one shared file.
    input().write(reinterpret_cast<const uint8_t*>(file.data()), file.size());
    if ((mode & 2) != 0)
        fuzzProfiles();
    else
        fuzzEntities();
    return 0;
}
