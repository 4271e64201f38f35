// Continues the demo's case from a saved game in which one record holds
// arbitrary bytes, then steps and draws play for a few frames, and the room
// the record belongs to on top (rooms out of play are drawn too).
//
// The saved game is the case's own, written when play starts: the records
// of every room (with their scene objects and items), the personages and
// their inventories, the personages manager, the events manager, the side
// panel, the message box and the tips. The case holds one room of every kind
// the room factory makes: kinds that the demo lacks get a room of a small
// fixed definition (only its Class), and the kinds of the other case come
// with their rooms from it. An input is two bytes choosing the record, then
// the record's bytes; the seeds are the records as saved at the start, and
// the puzzle rooms' records again after each was played a little (clicks over
// its picture and a drag across it), so that states in mid-play (a figure
// mid-walk, a body mid-fall, a page half rubbed) are seeds too.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzDemoCase.h"
#include "FuzzInput.h"
#include "FuzzSeeds.h"
#include "game/rooms/CRoomBase.h"
#include "game/rooms/CRoomFactory.h"
#include "game/rooms/CRoomsManager.h"
#include "game/save/SaveLoadSystem.h"
#include "game/save/SaveWriter.h"
#include "platform/MacInput.h"
#include "vorn/file/aFile.h"
#include "vorn/kernel/aRect.h"

namespace {

struct Saved {
    uint32_t version = 0;
    std::vector<SaveLoadSystem::Record> records;
    std::vector<std::string> data;  // of each record
};

Saved& saved() {
    static Saved s;
    return s;
}

const vorn_fuzz::InputFile& input() {
    static const vorn_fuzz::InputFile file("game.save");
    return file;
}

// A file named by a path that may begin with an assign.
std::string readFile(const std::string& path) {
    uint32_t size = 0;
    unsigned char* data = file_readFullAndMalloc(path, &size);
    std::string out(reinterpret_cast<const char*>(data), data != nullptr ? size : 0);
    delete[] data;
    return out;
}

uint32_t word(const std::string& bytes, size_t at) {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    return v;
}

void putWord(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// A file image of the saved records with record `which` holding `bytes`.
std::string image(size_t which, const std::string& bytes) {
    const Saved& s = saved();
    std::string out;
    putWord(out, s.version);
    putWord(out, static_cast<uint32_t>(s.records.size()));
    for (size_t i = 0; i < s.records.size(); ++i) {
        const std::string& data = i == which ? bytes : s.data[i];
        out += s.records[i].name;
        out += '\0';
        putWord(out, static_cast<uint32_t>(data.size()));
        out += data;
    }
    putWord(out, SaveLoadSystem::CalculateChecksum(reinterpret_cast<const unsigned char*>(out.data()), out.size()));
    SaveLoadSystem::Scramble(reinterpret_cast<unsigned char*>(out.data()), out.size());
    return out;
}

// The room whose record, or whose objects' or items' record, that is.
CRoomBase* roomOf(const std::string& record) {
    CRoomsManager& rooms = vorn_fuzz::DemoCase::instance().play().GetRoomsManager();
    const size_t colon = record.rfind(" : ");
    const std::string name = colon == std::string::npos ? std::string() : record.substr(colon + 3);
    for (rooms.Begin(); !rooms.IsEnd(); rooms.Next()) {
        CRoomBase* room = rooms.GetCurrentRoom();
        if (room != nullptr && (room->GetEntityName() == record || room->GetName() == name)) return room;
    }
    return nullptr;
}


// The saved game's records, unscrambled; traps when the game cannot be saved
// or read back.
std::vector<SaveLoadSystem::Record> saveRecords(std::string& file) {
    if (!vorn_fuzz::DemoCase::instance().play().SaveGame()) __builtin_trap();
    file = readFile(Profile::Current.GetFileName());
    SaveLoadSystem::Scramble(reinterpret_cast<unsigned char*>(file.data()), file.size());
    std::vector<SaveLoadSystem::Record> records;
    std::string why;
    if (!SaveLoadSystem::ParseImage(reinterpret_cast<const unsigned char*>(file.data()), file.size(),
                                    SaveLoadSystem::SAVED_GAME_VERSION, records, why))
        __builtin_trap();
    return records;
}

std::string seedOf(size_t which, const std::string& data) {
    std::string seed;
    seed += static_cast<char>(which & 0xFF);
    seed += static_cast<char>((which >> 8) & 0xFF);
    return seed + data;
}

// A puzzle room played outside the investigation's flow, as a player's
// hands would: the mouse pressed and released over a grid of its picture,
// then dragged across it, frames stepped between; then the room left.
void playALittle(CRoomBase* room) {
    vorn_fuzz::DemoCase& demo = vorn_fuzz::DemoCase::instance();
    room->Reset();
    const int width = room->GetWidth(), height = room->GetHeight();
    const int x = 179 + (845 - width) / 2, y = (768 - height) / 2;
    const aRect area(static_cast<short>(x), static_cast<short>(y), static_cast<unsigned short>(width),
                     static_cast<unsigned short>(height));
    room->SetScrCoord(D3DXVECTOR2(static_cast<float>(x), static_cast<float>(y)), &area);
    room->Entry("Demo", nullptr);
    MacResetInput();
    auto step = [&](int px, int py, unsigned buttons) {
        MacSetWindowMouse(px, py);
        MacSetMouseButtons(buttons);
        demo.input().readEvents();
        room->FrameMove(0.05f, false);
        demo.drawOnly([room] { room->Render(); });
    };
    constexpr int kGrid = 5;
    for (int row = 0; row < kGrid; ++row)
        for (int col = 0; col < kGrid; ++col) {
            const int px = x + width * (2 * col + 1) / (2 * kGrid), py = y + height * (2 * row + 1) / (2 * kGrid);
            step(px, py, 0);
            step(px, py, 1);
            step(px, py, 0);
            step(px, py, 0);
        }
    for (int i = 0; i <= 10; ++i) step(x + width * i / 10, y + height * i / 10, 1);
    step(x + width, y + height, 0);
    for (int i = 0; i < 6; ++i) step(x + width / 2, y + height / 2, 0);
    MacResetInput();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    vorn_fuzz::DemoCase& demo = vorn_fuzz::DemoCase::instance(&vorn_fuzz::addRoomOfEveryKind);
    std::string file;
    Saved& s = saved();
    s.records = saveRecords(file);
    s.version = word(file, 0);
    std::vector<std::string> seeds;
    for (size_t i = 0; i < s.records.size(); ++i) {
        s.data.push_back(file.substr(s.records[i].dataOffset, s.records[i].length));
        seeds.push_back(seedOf(i, s.data.back()));
    }

    // The puzzle rooms in mid-play: each room's own records of the game saved
    // after it was played, as seeds of those records.
    std::vector<CRoomBase*> puzzles;
    CRoomsManager& rooms = demo.play().GetRoomsManager();
    for (rooms.Begin(); !rooms.IsEnd(); rooms.Next()) {
        CRoomBase* room = rooms.GetCurrentRoom();
        if (room != nullptr && CRoomFactory::Knows(room->GetClassName()) && room->GetClassName() != "RoomBase" &&
            room->GetClassName() != "EvidenceBox")
            puzzles.push_back(room);
    }
    for (CRoomBase* room : puzzles) {
        playALittle(room);
        std::string played;
        const std::vector<SaveLoadSystem::Record> records = saveRecords(played);
        room->Exit();
        for (size_t i = 0; i < records.size() && i < s.records.size(); ++i) {
            if (records[i].name != s.records[i].name || roomOf(records[i].name) != room) continue;
            const std::string data = played.substr(records[i].dataOffset, records[i].length);
            if (data != s.data[i]) seeds.push_back(seedOf(i, data));
        }
    }
    demo.newGame();
    vorn_fuzz::seedCorpus(*argc, *argv, seeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    Saved& s = saved();
    const size_t which = (data[0] | (static_cast<size_t>(data[1]) << 8)) % s.records.size();
    const std::string bytes(reinterpret_cast<const char*>(data + 2), size - 2);
    const std::string file = image(which, bytes);
    input().write(reinterpret_cast<const uint8_t*>(file.data()), file.size());

    // As the play controller continues a saved game.
    vorn_fuzz::DemoCase& demo = vorn_fuzz::DemoCase::instance();
    CInvestigation& investigation = demo.investigation();
    investigation.Reset(false);
    SaveLoadSystem system;
    if (!system.BeginLoad(input().path(), SaveLoadSystem::SAVED_GAME_VERSION)) __builtin_trap();
    const bool loaded = system.LoadEntity(&investigation);
    system.Finish();
    if (loaded && investigation.GetState() == CInvestigation::STATE_IN_GAME_MENU) {
        investigation.ResumeGame();
    } else if (loaded && investigation.GetState() == CInvestigation::STATE_RESET) {
        investigation.Entry();
    } else {
        demo.newGame();
    }

    CRoomBase* room = roomOf(s.records[which].name);
    for (int i = 0; i < 4; ++i) {
        if (room != nullptr) room->FrameMove(0.05f, false);
        demo.frame(0.05f, [room] {
            if (room != nullptr) room->Render();
        });
    }
    return 0;
}
