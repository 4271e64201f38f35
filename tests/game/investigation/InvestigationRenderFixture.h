#pragma once

// Play of the investigation "Case" with more rooms than the play fixture's:
// "Room" (450 x 200, the start room, with the cheat keys' items), the room
// "Office" and three close-ups of their own sizes and colours. The
// investigation is put into a state by loading a record of its own, as a
// continued game does.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/investigation/CInvestigation.h"
#include "game/play/PlayFixture.h"
#include "game/save/SaveLoadEntity.h"
#include "game/save/SaveLoadSystem.h"
#include "game/save/SaveValues.h"
#include "game/save/SaveWriter.h"

// Reaches what the frames and events would set.
class CInvestigationRenderProbe {
public:
    static void CheckCheatKeys(CInvestigation& investigation) { investigation.CheckCheatKeys(); }
    static void SetIdentifiedItem(CInvestigation& investigation, CSpyItem* item) {
        investigation.identifiedItem = item;
    }
    // A room that no room definition makes (a test's own kind) as the
    // current room, or none.
    static void SetCurrentRoom(CInvestigation& investigation, CRoomBase* room) { investigation.currentRoom = room; }
    static void SetName(CInvestigation& investigation, const std::string& name) { investigation.name = name; }
};

namespace investigation_test {

// A record of bytes given by the test.
class RawRecord : public SaveLoadEntity {
public:
    RawRecord(const std::string& name, std::string bytes) : SaveLoadEntity(name), bytes(std::move(bytes)) {}
    void SaveSelf(SaveLoadSystem*, SaveWriter& out) override { out.putBytes(bytes.data(), bytes.size()); }
    void LoadSelf(SaveLoadSystem*, SaveReader&) override {}
    std::string bytes;
};

// The investigation's record: state, previous state, location, current
// room and close-up stack.
inline std::string record(int32_t state, int32_t previous, const std::string& location, const std::string& room,
                          const std::vector<std::string>& stack, int stackCount = -1) {
    SaveWriter out;
    PutValue(out, state);
    PutValue(out, previous);
    PutValue(out, location);
    PutValue(out, room);
    out.putU32(stackCount < 0 ? static_cast<uint32_t>(stack.size()) : static_cast<uint32_t>(stackCount));
    for (const std::string& name : stack) PutValue(out, name);
    return std::string(reinterpret_cast<const char*>(out.data()), out.size());
}

struct Room {
    std::string name;
    int width;
    int height;
    std::string colour;
};

class InvestigationRenderFixture : public play_test::PlayFixture {
protected:
    // The play fixture's investigation with the rooms added.
    void writeCase(const std::string& objects, const std::string& items, const std::vector<play_test::Picture>& pictures,
                   const std::vector<Room>& more, const std::string& aliceLines = "") {
        writeInvestigation(pictures, objects, items, aliceLines, "");
        std::string list = "Room\n";
        for (const Room& r : more) {
            list += r.name + "\n";
            const std::string at = "inv/Case/" + r.name;
            dir.write(at + "/room.ini", "[Room]\nClass = RoomBase\n");
            dir.write(at + "/objects.ini", "");
            dir.write(at + "/items.ini", "");
            dir.write(at + "/Alice.ai", "[ROOM]\n");
            vorn_test::makeDirs(dir / (at + "/Images"));
            vorn_test::run(dir / (at + "/Images"), "convert -size " + std::to_string(r.width) + "x" +
                                                       std::to_string(r.height) + " xc:'" + r.colour +
                                                       "' PNG32:background.png");
            dir.write(at + "/Images/_images.list", "background.png 8888 8888\n");
        }
        dir.write("inv/Case/_rooms.list", list);
    }

    // The investigation's own record (and no other) loaded into it; whether
    // the record was taken.
    bool loadRecord(const std::string& bytes) {
        const std::string file = dir.path() + "/record.save";
        RawRecord raw(investigation().GetEntityName(), bytes);
        SaveLoadSystem writer;
        writer.BeginSave(file, SaveLoadSystem::SAVED_GAME_VERSION);
        writer.SaveEntity(&raw);
        if (!writer.Finish()) return false;
        SaveLoadSystem reader;
        if (!reader.BeginLoad(file, SaveLoadSystem::SAVED_GAME_VERSION)) return false;
        const bool taken = reader.LoadEntity(&investigation());
        reader.Finish();
        return taken;
    }

    // The names of the records of the investigation's save, in file order,
    // and the bytes of its own record.
    std::vector<std::string> savedRecords(std::string* own = nullptr) {
        const std::string file = dir.path() + "/saved.save";
        SaveLoadSystem writer;
        writer.BeginSave(file, SaveLoadSystem::SAVED_GAME_VERSION);
        writer.SaveEntity(&investigation());
        EXPECT_TRUE(writer.Finish());
        std::string bytes = vorn_test::readFile(file);
        auto* data = reinterpret_cast<unsigned char*>(bytes.data());
        SaveLoadSystem::Scramble(data, bytes.size());
        std::vector<SaveLoadSystem::Record> records;
        std::string why;
        EXPECT_TRUE(SaveLoadSystem::ParseImage(data, bytes.size(), SaveLoadSystem::SAVED_GAME_VERSION, records, why))
            << why;
        std::vector<std::string> names;
        for (const SaveLoadSystem::Record& r : records) {
            names.push_back(r.name);
            if (own != nullptr && r.name == investigation().GetEntityName())
                *own = bytes.substr(r.dataOffset, r.length);
        }
        return names;
    }
};

}  // namespace investigation_test
