// A saved game of which one record is damaged: the game refuses the whole
// continue, keeps the file aside untouched and starts the case anew, and the
// save inspector gives the same verdict on the same file. A record that is
// missing is no damage: play goes on, and the log names the rooms without
// one.

#include "game/play/CSpyMain.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "game/investigation/CPersonage.h"
#include "game/investigation/CPersonagesManager.h"
#include "game/play/PlayFixture.h"
#include "game/rooms/CInventory.h"
#include "game/save/SaveBytes.h"
#include "game/save/SaveLoadSystem.h"
#include "support/TestSupport.h"
#include "vorn/file/aFileServer.h"

namespace {

using game_test::f32;
using game_test::sealed;
using game_test::u32;
using game_test::unscrambled;

// A saved game taken apart into its records, to damage one and put it
// together again with a checksum that matches.
struct SavedRecords {
    uint32_t version = 0;
    std::vector<std::pair<std::string, std::string>> records;  // name, data

    static SavedRecords Read(const std::string& file) {
        const std::string image = unscrambled(vorn_test::readFile(file));
        std::vector<SaveLoadSystem::Record> found;
        std::string why;
        SavedRecords out;
        EXPECT_TRUE(SaveLoadSystem::ParseImage(reinterpret_cast<const unsigned char*>(image.data()), image.size(),
                                               SaveLoadSystem::SAVED_GAME_VERSION, found, why))
            << why;
        out.version = SaveLoadSystem::SAVED_GAME_VERSION;
        for (const SaveLoadSystem::Record& r : found)
            out.records.emplace_back(r.name, image.substr(r.dataOffset, r.length));
        return out;
    }
    std::string* Find(const std::string& name) {
        for (auto& [n, data] : records)
            if (n == name) return &data;
        return nullptr;
    }
    bool Remove(const std::string& name) {
        for (auto it = records.begin(); it != records.end(); ++it)
            if (it->first == name) {
                records.erase(it);
                return true;
            }
        return false;
    }
    std::string File() const {
        std::string body = u32(version) + u32(static_cast<uint32_t>(records.size()));
        for (const auto& [name, data] : records)
            body += name + std::string(1, '\0') + u32(static_cast<uint32_t>(data.size())) + data;
        return sealed(body);
    }
};

// Runs the save inspector on a file.
vorn_test::CommandRun savedump(const std::string& file) {
    return vorn_test::capture(std::string("'") + VORN_SAVEDUMP + "' '" + file + "' 2>/dev/null");
}

// The pen investigation with a second room, a puzzle room: the back mover
// "Closet" with a box of its own.
class RefusedContinue : public play_test::PlayFixture {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        writePenInvestigation();
        vorn_test::run(dir / "inv/Case", "cp -r Room Closet");
        dir.write("inv/Case/Closet/room.ini", "[Room]\nClass = BackMooverPuzzle\n");
        dir.write("inv/Case/Closet/objects.ini", "[crate]\nClass = image\nImage = box\nX = 100\nY = 50\n");
        dir.write("inv/Case/Closet/items.ini", "[Crate]\nObject = crate\n");
        dir.write("inv/Case/Closet/Alice.ai", "[ROOM]\n");
        dir.write("inv/Case/_rooms.list", "Room\nCloset\n");
    }

    // The files kept aside from the saved game.
    std::vector<std::string> keptAside() const {
        const std::filesystem::path saved(savedGameFile());
        const std::string prefix = saved.filename().string() + ".refused-";
        std::vector<std::string> out;
        for (const auto& entry : std::filesystem::directory_iterator(saved.parent_path()))
            if (entry.path().filename().string().rfind(prefix, 0) == 0) out.push_back(entry.path().string());
        return out;
    }

    void runUntilPlaying() {
        for (int i = 0; i < 500 && play->GetState() != CSpyMain::STATE_PLAYING; ++i) step();
        ASSERT_EQ(play->GetState(), CSpyMain::STATE_PLAYING);
    }
    bool aliceHas(const std::string& item) {
        CPersonage* alice = play->GetPersonagesManager().GetCurrent();
        return alice != nullptr && alice->GetInventory().IsItemExist(item);
    }

    // A game saved from the in-game menu with the pen picked: every record
    // a case in play writes.
    std::string playAndSave() {
        makeController();
        play->ContinuePlay();
        runUntilPlaying();
        clickItem(item("Pen"));
        for (int i = 0; i < 100 && !aliceHas("Pen"); ++i) step(0.1f);
        EXPECT_TRUE(aliceHas("Pen"));
        click(widget("RorAzirInterface", "Menu"));
        stepUntilShown(widget("InGameMenu", "exit"));
        click(widget("InGameMenu", "exit"));
        stepUntilShown(widget("ConfirmSaveExit", "btn_yes"));
        click(widget("ConfirmSaveExit", "btn_yes"));
        EXPECT_EQ(play->GetState(), CSpyMain::STATE_MAIN_MENU);
        return vorn_test::readFile(savedGameFile());
    }
};

// Each saved game holds one damaged record of the case. Play starts the
// case anew (the pen back in the room), the damaged file is kept aside byte
// for byte under a name of its own, the log names the record, and the save
// inspector says the file loads and that record is refused.
TEST_F(RefusedContinue, OneRefusedRecordStartsTheCaseAnewAndKeepsTheFileAside) {
    const std::string saved = playAndSave();
    ASSERT_FALSE(saved.empty());

    const std::string appended(1, '\x01');
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        const char* record;
        std::function<void(std::string&)> damage;
        // The line's beginning; the record is named in it.
        std::string line;
    };
    const std::string anew = "CSpyMain::FrameMove(). The saved game of 'Case' holds the refused record ";
    const std::vector<Case> cases = {
        {"a byte after the personage's fields", "<Personage:Alice", [&](std::string& d) { d += appended; },
         anew + "\"<Personage:Alice\": the investigation starts anew; the file is kept as '"},
        {"a byte after the personages manager's fields", "<PersonagesManager>",
         [&](std::string& d) { d += appended; },
         anew + "\"<PersonagesManager>\": the investigation starts anew; the file is kept as '"},
        {"an item count past the items", "SpyItemManager : Room", [](std::string& d) { d.replace(0, 4, u32(999)); },
         anew + "\"SpyItemManager : Room\": the investigation starts anew; the file is kept as '"},
        // The first object's x, right after the count and its name.
        {"an object at x = NaN", "SpyObjManager : Room",
         [&](std::string& d) { d.replace(4 + std::strlen(d.c_str() + 4) + 1, 4, f32(nan)); },
         anew + "\"SpyObjManager : Room\": the investigation starts anew; the file is kept as '"},
        // The state follows the three flags.
        {"a room in a state no room has", "RoomBase : Room", [](std::string& d) { d.replace(3, 4, u32(42)); },
         anew + "\"RoomBase : Room\": the investigation starts anew; the file is kept as '"},
        {"a tail after the back mover's room fields", "BackMooverPuzzle : Closet",
         [&](std::string& d) { d += appended; },
         anew + "\"BackMooverPuzzle : Closet\": the investigation starts anew; the file is kept as '"},
        {"a byte after the investigation's fields", "Investigation : Case", [&](std::string& d) { d += appended; },
         anew + "\"Investigation : Case\": the investigation starts anew; the file is kept as '"},
        {"a byte after the controller's record", "<SpyMain>", [&](std::string& d) { d += appended; },
         "CSpyMain::ContinuePlay(). The saved game's <SpyMain> record is refused: a new game starts; the file is "
         "kept as '"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SavedRecords records = SavedRecords::Read(savedGameFile());
        for (const std::string& aside : keptAside()) std::filesystem::remove(aside);
        std::string* data = records.Find(c.record);
        ASSERT_NE(data, nullptr) << c.record;
        c.damage(*data);
        const std::string damaged = records.File();
        vorn_test::writeFile(savedGameFile(), damaged);

        const vorn_test::CommandRun dump = savedump(savedGameFile());
        EXPECT_EQ(dump.status, 1) << dump.out;
        EXPECT_NE(dump.out.find("result: loads, record "), std::string::npos) << dump.out;
        EXPECT_NE(dump.out.find(std::string(" (\"") + c.record + "\") refused: "), std::string::npos) << dump.out;

        makeController();
        log->clear();
        play->ContinuePlay();
        runUntilPlaying();
        EXPECT_EQ(play->GetMode(), CSpyMain::MODE_NEW_GAME);
        EXPECT_EQ(investigation().GetName(), "Case");
        EXPECT_EQ(room().GetName(), "Room");
        EXPECT_FALSE(aliceHas("Pen")) << "the case starts anew";
        EXPECT_TRUE(item("Pen").IsVisible());
        EXPECT_EQ(countInLog(c.line), 1u) << log->raw();
        EXPECT_NE(log->raw().find(std::string("record \"") + c.record + "\" refused"), std::string::npos)
            << log->raw();

        EXPECT_FALSE(vorn_test::exists(savedGameFile()) && vorn_test::readFile(savedGameFile()) == damaged)
            << "the damaged file is moved, not left to be overwritten";
        const std::vector<std::string> aside = keptAside();
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_TRUE(vorn_test::readFile(aside[0]) == damaged) << "kept byte for byte";
        EXPECT_NE(log->raw().find(aside[0].substr(aside[0].rfind('/') + 1)), std::string::npos) << log->raw();

        vorn_test::writeFile(savedGameFile(), saved);
    }

    // The undamaged game still continues, pen and all.
    for (const std::string& aside : keptAside()) std::filesystem::remove(aside);
    makeController();
    play->ContinuePlay();
    runUntilPlaying();
    EXPECT_EQ(play->GetMode(), CSpyMain::MODE_CONTINUE);
    EXPECT_TRUE(aliceHas("Pen"));
    EXPECT_TRUE(keptAside().empty());
}

// A room whose record the saved game lacks (renamed, or added to the data
// since) keeps its start and the game goes on: one line per such room.
TEST_F(RefusedContinue, ARoomWithoutARecordIsLoggedAndPlayGoesOn) {
    playAndSave();
    SavedRecords records = SavedRecords::Read(savedGameFile());
    ASSERT_TRUE(records.Remove("BackMooverPuzzle : Closet"));
    vorn_test::writeFile(savedGameFile(), records.File());

    const vorn_test::CommandRun dump = savedump(savedGameFile());
    EXPECT_EQ(dump.status, 0) << dump.out;
    EXPECT_NE(dump.out.find("result: loads\n"), std::string::npos) << dump.out;
    EXPECT_NE(dump.out.find("not judged without the data tree: "), std::string::npos) << dump.out;

    makeController();
    log->clear();
    play->ContinuePlay();
    runUntilPlaying();
    EXPECT_EQ(play->GetMode(), CSpyMain::MODE_CONTINUE);
    EXPECT_TRUE(aliceHas("Pen"));
    EXPECT_EQ(countInLog("holds no record \"BackMooverPuzzle : Closet\": room 'Closet' stays as at its start"), 1u)
        << log->raw();
    EXPECT_EQ(countInLog("holds no record"), 1u) << "only the room without one\n" << log->raw();
    EXPECT_TRUE(keptAside().empty());
}

}  // namespace
