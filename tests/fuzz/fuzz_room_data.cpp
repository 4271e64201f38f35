// Builds one room from arbitrary data files, as the rooms manager builds the
// rooms of a case, beside the demo's case in play: its room.ini (with a
// puzzle room's [Options] and test sections), objects.ini, items.ini and
// the personage's script for it. The room is loaded, reset, entered, stepped
// and drawn for a few frames, then taken down with its resources.
//
// Each room of the demo's case (one of every kind the room factory makes,
// as in the record target) lends its folder: its pictures, sounds and texts
// stay, its four data files are the input's. An input is one byte choosing
// the room, then the four files separated by 0 bytes; the seeds are the
// rooms' own files.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "FuzzDemoCase.h"
#include "FuzzSeeds.h"
#include "game/investigation/CPersonage.h"
#include "game/rooms/CRoomBase.h"
#include "game/rooms/CRoomPersonages.h"
#include "game/rooms/CRoomsManager.h"
#include "vorn/kernel/aRect.h"

namespace {

namespace fs = std::filesystem;

const char* const kFiles[] = {"room.ini", "objects.ini", "items.ini", "Alice.ai"};
constexpr size_t kFileCount = sizeof kFiles / sizeof kFiles[0];

// One room of the case: its name, and its folder copied for the input.
struct Lab {
    std::string room;
    std::string folder;
};

std::vector<Lab>& labs() {
    static std::vector<Lab> l;
    return l;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The played personage alone, reading its script of the room only.
class Personages : public CRoomPersonages {
public:
    explicit Personages(CPersonage& alice) : alice(alice) {}
    CInventory* GetPersonageInventory(const std::string& name) override {
        return name == alice.GetName() ? &alice.GetInventory() : nullptr;
    }
    void EnterCurrentToRoom(const std::string& room) override { static_cast<CRoomPersonage&>(alice).EnterToRoom(room); }
    std::string GetCurrentSayAtEnterRoom() override { return std::string(); }
    CInventory* GetCurrentInventory() override { return &alice.GetInventory(); }
    CRoomPersonage* GetCurrentPersonage() override { return &alice; }

private:
    CPersonage& alice;
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    vorn_fuzz::DemoCase& demo = vorn_fuzz::DemoCase::instance(&vorn_fuzz::addRoomOfEveryKind);
    std::vector<std::string> seeds;
    for (const auto& entry : fs::directory_iterator(demo.investigationsFolder() + "Demo")) {
        if (!fs::exists(entry.path() / "room.ini")) continue;
        const std::string room = entry.path().filename().string();
        const std::string folder = demo.scratch() + "/lab/" + room + "/";
        fs::create_directories(folder);
        fs::copy(entry.path(), folder, fs::copy_options::recursive);
        std::vector<std::string> files;
        for (const char* file : kFiles) files.push_back(readFile(folder + file));
        seeds.push_back(std::string(1, static_cast<char>(labs().size())) + vorn_fuzz::joinFiles(files));
        labs().push_back({room, folder});
    }
    if (labs().empty()) __builtin_trap();
    vorn_fuzz::seedCorpus(*argc, *argv, seeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const Lab& lab = labs()[data[0] % labs().size()];
    const std::vector<std::string> files = vorn_fuzz::splitFiles(data + 1, size - 1, kFileCount);
    for (size_t i = 0; i < kFileCount; ++i) std::ofstream(lab.folder + kFiles[i], std::ios::binary) << files[i];

    vorn_fuzz::DemoCase& demo = vorn_fuzz::DemoCase::instance();
    // A name of its own, so that its resources never meet the case's room's.
    const std::string name = "lab_" + lab.room;
    CPersonage alice("Alice");
    alice.OneTimeInit(nullptr, nullptr);
    alice.LoadRoomAiData(lab.folder, name);
    Personages personages(alice);
    {
        CRoomsManager rooms;
        rooms.OneTimeInit(&personages, &demo.play().GetInterface());
        if (rooms.AddRoom(name, lab.folder, "language:Investigations/Demo/" + lab.room + "/")) {
            demo.loadQueued();
            rooms.AfterLoadInitForRoom(name);
            CRoomBase* room = rooms.GetRoom(name);
            room->Reset();
            const int width = room->GetWidth(), height = room->GetHeight();
            const int x = 179 + (845 - width) / 2, y = (768 - height) / 2;
            const aRect area(static_cast<short>(x), static_cast<short>(y), static_cast<unsigned short>(width),
                             static_cast<unsigned short>(height));
            room->SetScrCoord(D3DXVECTOR2(static_cast<float>(x), static_cast<float>(y)), &area);
            room->Entry("Demo", nullptr);
            for (int i = 0; i < 4; ++i) {
                room->FrameMove(0.05f, false);
                demo.drawOnly([room] { room->Render(); });
            }
            room->Exit();
            room->DeleteRes();
        }
        rooms.DeleteAll();
    }
    return 0;
}
