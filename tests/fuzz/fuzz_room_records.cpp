// Continues the demo's case from a saved game in which one record holds
// arbitrary bytes, then steps and draws play for a few frames, and the room
// the record belongs to on top (rooms out of play are drawn too). Then the
// game is saved as the program saves it on closing, and that save is read
// back by the readers that continue a saved game: whatever the game took
// from a record and wrote again must be taken whole, or the player's next
// Play would refuse the game it saved itself.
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
// mid-walk, a body mid-fall, a page half rubbed) are seeds too, and after
// the moves that set a room's pieces in motion (the crane's hook let go,
// the rose's leaf blown off, the crab caught on the twig, a coin paid out
// of the word machine, any room solved) with a few frames stepped.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "FuzzDemoCase.h"
#include "FuzzInput.h"
#include "FuzzSeeds.h"
#include "game/puzzles/wordmachine/cCapOJoePuzzleRoom.h"
#include "game/rooms/CRoomBase.h"
#include "game/rooms/CRoomFactory.h"
#include "game/rooms/CRoomsManager.h"
#include "game/save/SaveLoadSystem.h"
#include "game/save/SaveWriter.h"
#include "game/scene/CSpyItem.h"
#include "platform/MacInput.h"
#include "vorn/file/aFile.h"
#include "vorn/kernel/aLog.h"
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

// A puzzle room entered outside the investigation's flow as play enters a
// close-up: reset, placed in the scene, its input cleared. Its area.
aRect enter(CRoomBase* room) {
    room->Reset();
    const int width = room->GetWidth(), height = room->GetHeight();
    const int x = 179 + (845 - width) / 2, y = (768 - height) / 2;
    const aRect area(static_cast<short>(x), static_cast<short>(y), static_cast<unsigned short>(width),
                     static_cast<unsigned short>(height));
    room->SetScrCoord(D3DXVECTOR2(static_cast<float>(x), static_cast<float>(y)), &area);
    room->Entry("Demo", nullptr);
    MacResetInput();
    return area;
}

// One frame of that room alone, the mouse at (x, y) with `buttons` held.
void step(CRoomBase* room, int x, int y, unsigned buttons) {
    vorn_fuzz::DemoCase& demo = vorn_fuzz::DemoCase::instance();
    MacSetWindowMouse(x, y);
    MacSetMouseButtons(buttons);
    demo.input().readEvents();
    room->FrameMove(0.05f, false);
    demo.drawOnly([room] { room->Render(); });
}

// A puzzle room played as a player's hands would: the mouse pressed and
// released over a grid of its picture, then dragged across it, frames
// stepped between.
void playALittle(CRoomBase* room) {
    const aRect area = enter(room);
    const int x = area.x, y = area.y, width = area.w, height = area.h;
    constexpr int kGrid = 5;
    for (int row = 0; row < kGrid; ++row)
        for (int col = 0; col < kGrid; ++col) {
            const int px = x + width * (2 * col + 1) / (2 * kGrid), py = y + height * (2 * row + 1) / (2 * kGrid);
            step(room, px, py, 0);
            step(room, px, py, 1);
            step(room, px, py, 0);
            step(room, px, py, 0);
        }
    for (int i = 0; i <= 10; ++i) step(room, x + width * i / 10, y + height * i / 10, 1);
    step(room, x + width, y + height, 0);
    for (int i = 0; i < 6; ++i) step(room, x + width / 2, y + height / 2, 0);
    MacResetInput();
}

// The middle of an item, where the mouse rests on it.
void middle(CSpyItem* item, int& x, int& y) {
    if (item == nullptr) return;
    x = static_cast<int>(item->GetCoord().x) + item->GetWidth() / 2;
    y = static_cast<int>(item->GetCoord().y) + item->GetHeight() / 2;
}

void show(CRoomBase& room, std::initializer_list<const char*> names) {
    for (const char* name : names)
        if (CSpyItem* item = room.GetItem(name)) item->SetVisible(true);
}

// A move that sets a room's pieces in motion, made on the room as entered:
// the mouse's place to step its frames at. Its records are seeds after each
// count of frames listed.
struct Motion {
    const char* kind;  // the room's class, "" for every puzzle room
    std::function<void(CRoomBase& room, const aRect& area, int& x, int& y)> start;
    std::vector<int> frames;
};

const std::vector<Motion>& motions() {
    static const std::vector<Motion> list = {
        // The control box opened and the lever down: the hook falls for about
        // 18 frames, then the reward's timer runs.
        {"WarehouseRoom", [](CRoomBase& room, const aRect&, int&, int&) { show(room, {"PULT", "LEVER_DOWN"}); },
         {2, 6, 20}},
        // Solved: the leaf and its chafers blown off, the rose's petals after.
        {"GardenRoseRoom", [](CRoomBase& room, const aRect&, int&, int&) { room.SolvePuzzle(); }, {2, 8, 30}},
        // Four holes plugged, the crab caught on the twig over the last one;
        // drawn away after the first seed, so the crystal drops.
        {"CrabPuzzleRoom",
         [](CRoomBase& room, const aRect&, int& x, int& y) {
             show(room, {"APPLE", "PROBKA", "SIGARETY", "ZIPPO"});
             middle(room.GetItem("TARGET_DYR"), x, y);
             step(&room, x, y, 0);
             room.SetItemOnCursor(room.GetItem("PALKA1"), nullptr, nullptr);
         },
         {1}},
        {"CrabPuzzleRoom",
         [](CRoomBase& room, const aRect& area, int& x, int& y) {
             show(room, {"APPLE", "PROBKA", "SIGARETY", "ZIPPO"});
             room.SetItemOnCursor(room.GetItem("PALKA1"), nullptr, nullptr);
             x = area.x + 2;
             y = area.y + 2;
         },
         {1, 4}},
        // The shuffle let settle, then a coin paid out rolls from the slot.
        {"CapOJoePuzzleRoom",
         [](CRoomBase& room, const aRect& area, int& x, int& y) {
             auto& machine = static_cast<cCapOJoePuzzleRoom&>(room);
             x = area.x + 2;
             y = area.y + 2;
             for (int i = 0; i < 1200 && machine.GetShuffleTimer().Running(); ++i) step(&room, x, y, 0);
             machine.OnWinMoney();
         },
         {1, 4, 12}},
        // Any puzzle room solved, its last moves under way.
        {"", [](CRoomBase& room, const aRect&, int&, int&) { room.SolvePuzzle(); }, {1, 5}},
    };
    return list;
}

// The seeds of a room's own records (its part, its objects', its items')
// in the game saved now that differ from those saved at the start.
void addPlayedSeeds(CRoomBase* room, std::vector<std::string>& seeds) {
    const Saved& s = saved();
    std::string played;
    const std::vector<SaveLoadSystem::Record> records = saveRecords(played);
    for (size_t i = 0; i < records.size() && i < s.records.size(); ++i) {
        if (records[i].name != s.records[i].name || roomOf(records[i].name) != room) continue;
        const std::string data = played.substr(records[i].dataOffset, records[i].length);
        if (data != s.data[i]) seeds.push_back(seedOf(i, data));
    }
}

// The game saved as the program saves it when its window is closed, then
// read back as the next Play reads it: a record refused there is a fault of
// whatever took, kept or wrote it. Traps, with the refusals, when one is.
void expectNextSaveTaken(const std::string& fuzzed) {
    vorn_fuzz::DemoCase& demo = vorn_fuzz::DemoCase::instance();
    CInvestigation& investigation = demo.investigation();
    // In an event's dialog the program writes the save it kept from before
    // the event, not one of play as it stands.
    if (investigation.IsInEventState()) return;
    investigation.CloseDialogForSave();
    if (!investigation.PauseForSave()) return;
    std::string file;
    (void)saveRecords(file);

    // The readers' reasons go to the log: caught here to be told with the trap.
    char* said = nullptr;
    size_t length = 0;
    FILE* caught = open_memstream(&said, &length);
    if (caught == nullptr) __builtin_trap();
    FILE* const kept = logFile;
    logFile = caught;
    investigation.Reset(false);
    SaveLoadSystem system;
    const bool begun = system.BeginLoad(Profile::Current.GetFileName(), SaveLoadSystem::SAVED_GAME_VERSION);
    if (begun) system.LoadEntity(&investigation);
    const std::vector<std::string> refused = system.GetRefusedRecords();
    system.Finish();
    logFile = kept;
    std::fclose(caught);
    if (!begun || !refused.empty()) {
        std::fprintf(stderr, "The game saved after taking the record \"%s\" %s:\n%.*s\n", fuzzed.c_str(),
                     begun ? "is refused on reading back" : "cannot be read back", static_cast<int>(length), said);
        std::free(said);
        __builtin_trap();
    }
    std::free(said);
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
    // after it was played, or set in motion, as seeds of those records. They
    // take a while to play: only for a corpus that gets them.
    if (!vorn_fuzz::wantsSeeds(*argc, *argv)) return 0;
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
        addPlayedSeeds(room, seeds);
        room->Exit();
        for (const Motion& motion : motions()) {
            if (*motion.kind != '\0' && room->GetClassName() != motion.kind) continue;
            const aRect area = enter(room);
            int x = area.x + area.w / 2, y = area.y + area.h / 2;
            motion.start(*room, area, x, y);
            int stepped = 0;
            for (const int frames : motion.frames) {
                for (; stepped < frames; ++stepped) step(room, x, y, 0);
                addPlayedSeeds(room, seeds);
            }
            MacResetInput();
            room->Exit();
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

    // As the play controller continues a saved game: a refused record starts
    // the investigation anew.
    vorn_fuzz::DemoCase& demo = vorn_fuzz::DemoCase::instance();
    CInvestigation& investigation = demo.investigation();
    investigation.Reset(false);
    SaveLoadSystem system;
    if (!system.BeginLoad(input().path(), SaveLoadSystem::SAVED_GAME_VERSION)) __builtin_trap();
    const bool loaded = system.LoadEntity(&investigation);
    const bool refused = !system.GetRefusedRecords().empty();
    system.Finish();
    if (!refused && loaded && investigation.GetState() == CInvestigation::STATE_IN_GAME_MENU) {
        investigation.ResumeGame();
    } else if (!refused && loaded && investigation.GetState() == CInvestigation::STATE_RESET) {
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
    expectNextSaveTaken(s.records[which].name);
    return 0;
}
