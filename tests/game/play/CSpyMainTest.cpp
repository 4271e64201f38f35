// The play controller's choice of the investigation: continuing the saved
// game or starting anew, moving on to the next investigation and finishing
// the game, the saved game it writes, failed saves and set-ups, and the
// play-level cheat keys.

#include "game/play/CSpyMain.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "game/hud/CPlayGameGui.h"
#include "game/investigation/CPersonage.h"
#include "game/investigation/CPersonagesManager.h"
#include "game/play/PlayFixture.h"
#include "game/rooms/CInventory.h"
#include "game/save/SaveBytes.h"
#include "game/save/SaveLoadEntity.h"
#include "game/save/SaveLoadSystem.h"
#include "game/save/SaveReader.h"
#include "game/save/SaveValues.h"
#include "support/TestSupport.h"
#include "vorn/file/aFileServer.h"
#include "vorn/gui/Widget.h"
#include "vorn/kernel/aKeyCodes.h"

namespace {

// One record of a saved game made by the test.
class Record : public SaveLoadEntity {
public:
    Record(const std::string& name, std::function<void(SaveWriter&)> write)
        : SaveLoadEntity(name), write(std::move(write)) {}
    void LoadSelf(SaveLoadSystem*, SaveReader&) override {}
    void SaveSelf(SaveLoadSystem*, SaveWriter& out) override { write(out); }

private:
    std::function<void(SaveWriter&)> write;
};

Record spyMainRecord(const std::string& id) {
    return Record("<SpyMain>", [id](SaveWriter& out) { PutValue(out, id); });
}

// The investigation's record: its state, previous state (room play),
// location, current room and an empty close-up stack.
Record investigationRecord(const std::string& name, int state, const std::string& room,
                           const std::string& location = "") {
    return Record("Investigation : " + name, [state, room, location](SaveWriter& out) {
        PutValue(out, state);
        PutValue(out, static_cast<int>(CInvestigation::STATE_ROOM_PLAY));
        PutValue(out, location);
        PutValue(out, room);
        PutValue(out, 0u);
    });
}

// Reads the controller's record of a saved game.
class SpyMainProbe : public SaveLoadEntity {
public:
    SpyMainProbe() : SaveLoadEntity("<SpyMain>") {}
    void LoadSelf(SaveLoadSystem*, SaveReader& in) override { GetValue(in, id); }
    void SaveSelf(SaveLoadSystem*, SaveWriter&) override {}
    std::string id;
};

// Whether a saved game holds a record of that name.
class AnyRecord : public SaveLoadEntity {
public:
    explicit AnyRecord(const std::string& name) : SaveLoadEntity(name) {}
    void LoadSelf(SaveLoadSystem*, SaveReader& in) override { in.skip(in.remaining()); }
    void SaveSelf(SaveLoadSystem*, SaveWriter&) override {}
};

class PlayController : public play_test::PlayFixture {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        writePenInvestigation();
        // The second investigation: the same room under the name
        // "SecondRoom".
        dir.write("inv/Second/_investigation.ini",
                  "[Main]\nStartRoom = SecondRoom\n[Personages]\nPersonagesList = Alice\nStartPersonages = Alice\n");
        dir.write("inv/Second/_rooms.list", "SecondRoom\n");
        vorn_test::run(dir / "inv", "cp -r Case/Room Second/SecondRoom");
        writeList("Case\nSecond\n");
    }

    void writeList(const std::string& lines) { dir.write("inv/_investigations.list", lines); }
    // Frames until the controller is in that state; the states it passed.
    std::set<int> runUntil(int wanted) {
        std::set<int> passed;
        for (int i = 0; i < 500 && play->GetState() != wanted; ++i) {
            passed.insert(play->GetState());
            step();
        }
        EXPECT_EQ(play->GetState(), wanted);
        return passed;
    }
    static bool loaded(const std::set<int>& passed) {
        return passed.count(CSpyMain::STATE_BUILDING_LISTS) != 0 && passed.count(CSpyMain::STATE_LOADING) != 0;
    }
    // Plays in the room of that name.
    void expectPlaying(const std::string& id, const std::string& roomName) {
        EXPECT_EQ(play->GetState(), CSpyMain::STATE_PLAYING);
        EXPECT_EQ(play->GetCurrentInvestigationId(), id);
        EXPECT_EQ(investigation().GetName(), id);
        EXPECT_EQ(investigation().GetState(), CInvestigation::STATE_ROOM_PLAY);
        ASSERT_NE(investigation().GetCurrentRoom(), nullptr);
        EXPECT_EQ(room().GetName(), roomName);
        EXPECT_EQ(play->GetSaveSystem().GetMode(), SaveLoadSystem::MODE_IDLE) << "a load left open";
    }

    void writeSaved(std::vector<Record> records, unsigned long version = SaveLoadSystem::SAVED_GAME_VERSION) {
        SaveLoadSystem saves;
        saves.BeginSave(savedGame(), version);
        for (Record& r : records) saves.SaveEntity(&r);
        ASSERT_TRUE(saves.Finish());
    }
    std::string savedId() {
        SaveLoadSystem saves;
        if (!saves.BeginLoad(savedGame(), SaveLoadSystem::SAVED_GAME_VERSION)) return "(no saved game)";
        SpyMainProbe probe;
        saves.LoadEntity(&probe);
        saves.Finish();
        return probe.id;
    }
    bool savedHas(const std::string& record) {
        SaveLoadSystem saves;
        if (!saves.BeginLoad(savedGame(), SaveLoadSystem::SAVED_GAME_VERSION)) return false;
        AnyRecord probe(record);
        const bool found = saves.LoadEntity(&probe);
        saves.Finish();
        return found;
    }
    GUI::Widget* window(const char* name) { return server->GetRoot()->GetChild(name, false); }
    // Menu, exit and the confirmation's Yes, by clicks.
    void saveAndExit() {
        click(widget("RorAzirInterface", "Menu"));
        stepUntilShown(widget("InGameMenu", "exit"));
        click(widget("InGameMenu", "exit"));
        stepUntilShown(widget("ConfirmSaveExit", "btn_yes"));
        click(widget("ConfirmSaveExit", "btn_yes"));
    }
    bool aliceHas(const std::string& item) {
        CPersonage* alice = play->GetPersonagesManager().GetCurrent();
        return alice != nullptr && alice->GetInventory().IsItemExist(item);
    }
};

// Every saved game that cannot be continued starts a new game of the first
// investigation, whatever an earlier game of the run played: here the
// second investigation was chosen before. Every refused file (unreadable
// as a saved game, naming an investigation the tree lacks, or missing a
// record the game always writes) is kept aside byte for byte before the new
// game's first save takes its place.
TEST_F(PlayController, ASavedGameThatCannotBeContinuedStartsANewGameOfTheFirstInvestigation) {
    struct Case {
        const char* name;
        std::function<void()> save;
        // A line the case logs, or none.
        const char* logged;
        // Decided at Play, before anything is loaded into the
        // investigation.
        bool decidedAtPlay;
        // The file is refused whole and kept aside.
        bool keptAside = false;
    };
    const char* const refusedWhole =
        "CSpyMain::ContinuePlay(). The saved game is refused: a new game starts; the file is kept as '";
    // A sound file image whose header or record says more than it holds.
    const auto writeImage = [&](const std::string& body) {
        vorn_test::writeFile(savedGameFile(), game_test::sealed(body));
    };
    const std::string version = game_test::u32(SaveLoadSystem::SAVED_GAME_VERSION);
    const std::string spyMain = game_test::z("<SpyMain>") + game_test::u32(9) + game_test::u32(5) + "Case\0";
    const std::vector<Case> cases = {
        {"no file", [] {}, nullptr, true},
        {"version 4050",
         [&] { writeSaved({spyMainRecord("Second"), investigationRecord("Second", 23, "SecondRoom")}, 4050); },
         refusedWhole, true, true},
        {"changed checksum",
         [&] {
             writeSaved({spyMainRecord("Second"), investigationRecord("Second", 23, "SecondRoom")});
             std::fstream file(savedGameFile(), std::ios::in | std::ios::out | std::ios::binary);
             file.seekg(23);
             const char byte = static_cast<char>(file.get() ^ 0x10);
             file.seekp(23);
             file.put(byte);
         },
         refusedWhole, true, true},
        {"too short", [&] { vorn_test::writeFile(savedGameFile(), std::string(8, '\x5A')); }, refusedWhole, true,
         true},
        {"a record longer than the file", [&] { writeImage(version + game_test::u32(1) + game_test::z("<SpyMain>") + game_test::u32(1000) + "x"); },
         refusedWhole, true, true},
        {"more records than the file holds", [&] { writeImage(version + game_test::u32(7) + spyMain); }, refusedWhole,
         true, true},
        {"EndGame", [&] { writeSaved({spyMainRecord("EndGame")}); }, nullptr, true},
        {"Gone", [&] { writeSaved({spyMainRecord("Gone"), investigationRecord("Gone", 23, "Room")}); },
         "CSpyMain::ContinuePlay(). The saved game names the investigation 'Gone', which is not found: a new game "
         "starts; the file is kept as '",
         true, true},
        {"no <SpyMain>", [&] { writeSaved({investigationRecord("Second", 23, "SecondRoom")}); },
         "CSpyMain::ContinuePlay(). The saved game has no <SpyMain> record: a new game starts; the file is kept as '",
         true, true},
        {"no investigation record", [&] { writeSaved({spyMainRecord("Case")}); },
         "CSpyMain::FrameMove(). The saved game of 'Case' holds no investigation record: the investigation "
         "starts anew; the file is kept as '",
         false, true},
        // A state no game is saved in (the investigation's reading of its
        // record gives it).
        {"state 9", [&] { writeSaved({spyMainRecord("Case"), investigationRecord("Case", 9, "Room")}); },
         "CSpyMain::FrameMove(). The saved game of 'Case' holds the state 9: the investigation starts anew; the "
         "file is kept as '",
         false, true},
    };
    const std::filesystem::path saved(savedGameFile());
    const auto asideFiles = [&] {
        std::vector<std::filesystem::path> found;
        for (const auto& entry : std::filesystem::directory_iterator(saved.parent_path()))
            if (entry.path().filename().string().rfind(saved.filename().string() + ".refused-", 0) == 0)
                found.push_back(entry.path());
        return found;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::remove(savedGameFile().c_str());
        for (const auto& aside : asideFiles()) std::filesystem::remove(aside);
        c.save();
        const std::string before = vorn_test::exists(savedGameFile()) ? vorn_test::readFile(savedGameFile()) : "";
        makeController();
        // As after an earlier game of this run in the second investigation.
        play->NextInvestigation();
        play->NextInvestigation();
        ASSERT_EQ(play->GetCurrentInvestigationId(), "Second");
        play->Reset();
        log->clear();

        play->ContinuePlay();
        EXPECT_EQ(play->GetState(), CSpyMain::STATE_GO);
        EXPECT_EQ(play->GetCurrentInvestigationId(), "Case");
        if (c.decidedAtPlay) {
            EXPECT_EQ(play->GetMode(), CSpyMain::MODE_NEW_GAME);
            EXPECT_EQ(play->GetSaveSystem().GetMode(), SaveLoadSystem::MODE_IDLE);
        }
        runUntil(CSpyMain::STATE_PLAYING);
        expectPlaying("Case", "Room");
        EXPECT_EQ(play->GetCurrentInvNum(), 0);
        if (c.logged != nullptr) {
            EXPECT_EQ(countInLog(c.logged), 1u) << log->raw();
            EXPECT_EQ(play->GetMode(), CSpyMain::MODE_NEW_GAME);
        }
        // The new game is saved at its start, over whatever was there.
        EXPECT_EQ(savedId(), "Case");
        const auto aside = asideFiles();
        if (!c.keptAside) {
            EXPECT_TRUE(aside.empty());
            continue;
        }
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_TRUE(vorn_test::readFile(aside[0].string()) == before) << "kept byte for byte";
        EXPECT_NE(log->raw().find(aside[0].filename().string()), std::string::npos) << log->raw();
    }
}

// Saved from the in-game menu: Play at once continues in the investigation
// still loaded, without the loading screen; a new run loads it and comes
// back in the same room with what was found.
TEST_F(PlayController, AGameSavedFromTheMenuComesBackInItsRoomWithOrWithoutLoading) {
    makeController();
    play->ContinuePlay();
    runUntil(CSpyMain::STATE_PLAYING);
    clickItem(item("Pen"));
    for (int i = 0; i < 100 && !aliceHas("Pen"); ++i) step(0.1f);
    ASSERT_TRUE(aliceHas("Pen"));

    saveAndExit();
    ASSERT_EQ(play->GetState(), CSpyMain::STATE_MAIN_MENU);
    EXPECT_EQ(savedId(), "Case");
    EXPECT_TRUE(savedHas("Investigation : Case"));

    play->ContinuePlay();
    EXPECT_EQ(play->GetMode(), CSpyMain::MODE_CONTINUE);
    EXPECT_FALSE(loaded(runUntil(CSpyMain::STATE_PLAYING))) << "the investigation was still loaded";
    expectPlaying("Case", "Room");
    EXPECT_TRUE(aliceHas("Pen"));
    EXPECT_TRUE(window("RorAzirInterface")->IsShown(true));

    // A new run.
    makeController();
    play->ContinuePlay();
    EXPECT_EQ(play->GetMode(), CSpyMain::MODE_CONTINUE);
    EXPECT_TRUE(loaded(runUntil(CSpyMain::STATE_PLAYING)));
    expectPlaying("Case", "Room");
    EXPECT_EQ(play->GetMode(), CSpyMain::MODE_CONTINUE);
    EXPECT_TRUE(aliceHas("Pen"));
}

// Moving on saves the start of the next investigation at once; after the
// last one the game is finished, saved as such, and the next Play starts
// anew.
TEST_F(PlayController, NextInvestigationSavesItsStartAndTheLastFinishesTheGame) {
    makeController();
    play->ContinuePlay();
    runUntil(CSpyMain::STATE_PLAYING);

    EXPECT_TRUE(play->NextInvestigation());
    EXPECT_EQ(play->GetState(), CSpyMain::STATE_GO);
    EXPECT_EQ(play->GetMode(), CSpyMain::MODE_NEXT);
    EXPECT_EQ(play->GetCurrentInvestigationId(), "Second");
    EXPECT_TRUE(loaded(runUntil(CSpyMain::STATE_PLAYING)));
    expectPlaying("Second", "SecondRoom");
    EXPECT_EQ(play->GetCurrentInvNum(), 1);
    EXPECT_EQ(savedId(), "Second");
    EXPECT_TRUE(savedHas("Investigation : Second"));

    EXPECT_FALSE(play->NextInvestigation());
    EXPECT_EQ(play->GetState(), CSpyMain::STATE_GAME_FINISHED);
    EXPECT_EQ(play->GetCurrentInvestigationId(), CSpyMain::endGameId);
    EXPECT_EQ(savedId(), "EndGame");
    EXPECT_FALSE(window("RorAzirInterface")->IsShown(true)) << "the interface is closed";

    play->ContinuePlay();
    EXPECT_EQ(play->GetMode(), CSpyMain::MODE_NEW_GAME);
    runUntil(CSpyMain::STATE_PLAYING);
    expectPlaying("Case", "Room");
}

// Moving on saves the start of the next investigation only once it is set
// up. One whose personages are refused leaves the saved game of the case
// before it as it was, forgets where that case was played, and play goes
// back to the main menu; Play then continues the saved game.
TEST_F(PlayController, MovingOnSavesOnlyAnInvestigationThatIsSetUp) {
    dir.write("inv/Broken/_investigation.ini",
              "[Main]\nStartRoom = BrokenRoom\n[Personages]\nPersonagesList =\nStartPersonages = Alice\n");
    dir.write("inv/Broken/_rooms.list", "BrokenRoom\n");
    vorn_test::run(dir / "inv", "cp -r Case/Room Broken/BrokenRoom");
    const struct {
        const char* next;
        bool setUp;
    } cases[] = {{"Second", true}, {"Broken", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.next);
        writeList(std::string("Case\n") + c.next + "\n");
        // Saved in the in-game menu over the room, entered from the map.
        writeSaved({spyMainRecord("Case"), investigationRecord("Case", 23, "Room", "Room")});
        const std::string saved = vorn_test::readFile(savedGameFile());
        makeController();
        play->ContinuePlay();
        runUntil(CSpyMain::STATE_PLAYING);
        expectPlaying("Case", "Room");
        ASSERT_EQ(investigation().GetPreviousState(), CInvestigation::STATE_ROOM_PLAY);
        ASSERT_EQ(investigation().GetLocationName(), "Room");

        EXPECT_TRUE(play->NextInvestigation());
        if (c.setUp) {
            runUntil(CSpyMain::STATE_PLAYING);
            expectPlaying(c.next, "SecondRoom");
            EXPECT_EQ(savedId(), c.next);
            continue;
        }
        runUntil(CSpyMain::STATE_MAIN_MENU);
        EXPECT_TRUE(vorn_test::readFile(savedGameFile()) == saved) << "the saved game changed: it names "
                                                                   << savedId();
        EXPECT_EQ(investigation().GetState(), CInvestigation::STATE_INITIALISED);
        EXPECT_EQ(investigation().GetPreviousState(), static_cast<CInvestigation::STATE>(-1));
        EXPECT_EQ(investigation().GetLocationName(), "");
        play->ContinuePlay();
        runUntil(CSpyMain::STATE_PLAYING);
        expectPlaying("Case", "Room");
    }
}

// The list: an id it lacks moves on to its first line; empty lines and
// later repeats of a name are dropped (a repeat would bring play back to
// its first line for ever); with no name at all Play stays in the menu.
TEST_F(PlayController, TheInvestigationsListDropsRepeatsAndAnEmptyOneKeepsTheMenu) {
    writeList("Case\n\nSecond\nCase\n");
    makeController();
    EXPECT_EQ(countInLog("CSpyMain: the investigation 'Case' is listed twice in "
                         "investigations:_investigations.list: the repeat is dropped"),
              1u);
    EXPECT_EQ(play->GetInvestigationsList().size(), 2u);
    EXPECT_FALSE(play->GoToInvestigation(2u));
    EXPECT_EQ(play->GetInvestigationsList().getCurrentElem(), "Case") << "the cursor back on the first line";
    EXPECT_TRUE(play->GoToInvestigation("Second"));
    EXPECT_FALSE(play->GoToInvestigation("Gone"));

    // Nothing played yet: the id is not in the list.
    EXPECT_TRUE(play->NextInvestigation());
    EXPECT_EQ(play->GetCurrentInvestigationId(), "Case");
    EXPECT_EQ(play->GetMode(), CSpyMain::MODE_NEXT);
    EXPECT_TRUE(play->NextInvestigation());
    EXPECT_EQ(play->GetCurrentInvestigationId(), "Second");
    EXPECT_FALSE(play->NextInvestigation());
    EXPECT_EQ(play->GetCurrentInvestigationId(), CSpyMain::endGameId);

    writeList("\n\n");
    log->clear();
    makeController();
    EXPECT_EQ(countInLog("CSpyMain: investigations:_investigations.list names no investigation"), 1u);
    play->ContinuePlay();
    EXPECT_EQ(play->GetState(), CSpyMain::STATE_MAIN_MENU);
    EXPECT_EQ(countInLog("CSpyMain::StartNewGame(). No investigation to play!"), 1u);
}

// A folder where the saved game goes: at save and exit play stays in the
// in-game menu with the message, and resumes; moving on logs and plays on.
TEST_F(PlayController, AFailedSaveKeepsPlay) {
    vorn_test::makeDirs(savedGameFile());
    makeController();
    play->ContinuePlay();
    runUntil(CSpyMain::STATE_PLAYING);

    saveAndExit();
    EXPECT_EQ(play->GetState(), CSpyMain::STATE_IN_GAME_MENU);
    EXPECT_EQ(investigation().GetState(), CInvestigation::STATE_IN_GAME_MENU);
    EXPECT_NE(investigation().GetCurrentRoom(), nullptr) << "the room is not left";
    step();
    EXPECT_FALSE(window("ConfirmSaveExit")->IsShown(true));
    EXPECT_TRUE(window("InGameMenu")->IsShown(true));
    EXPECT_TRUE(gui().GetMessage().IsShow());
    EXPECT_EQ(play->GetState(), CSpyMain::STATE_IN_GAME_MENU);

    click(widget("InGameMenu", "resume"));
    EXPECT_EQ(play->GetState(), CSpyMain::STATE_PLAYING);
    EXPECT_EQ(investigation().GetState(), CInvestigation::STATE_ROOM_PLAY);

    log->clear();
    EXPECT_TRUE(play->NextInvestigation());
    runUntil(CSpyMain::STATE_PLAYING);
    expectPlaying("Second", "SecondRoom");
    EXPECT_EQ(countInLog("CSpyMain: the game could not be saved into '" + savedGame() + "'; play goes on"), 1u)
        << log->raw();
}

// An investigation with neither start room nor map has nothing to play in:
// back to the main menu with every window of play closed.
TEST_F(PlayController, AnInvestigationThatDoesNotStartReturnsToTheMainMenu) {
    dir.write("inv/Case/_investigation.ini",
              "[Main]\n[Personages]\nPersonagesList = Alice\nStartPersonages = Alice\n");
    makeController();
    play->ContinuePlay();
    runUntil(CSpyMain::STATE_MAIN_MENU);
    EXPECT_EQ(countInLog("CSpyMain::FrameMove(). Investigation 'Case' did not start (its state is 4): back to the "
                         "main menu"),
              1u)
        << log->raw();
    EXPECT_FALSE(window("RorAzirInterface")->IsShown(true));
}

class PlayCheatKeys : public PlayController {
protected:
    void SetUp() override {
        PlayController::SetUp();
        settingsWith("EnableCheatKeys=1");
    }
    void startGame() {
        makeController();
        play->ContinuePlay();
        runUntil(CSpyMain::STATE_PLAYING);
    }
};

// Control+R restarts the investigation without loading it; Shift+R loads
// it again from its files; Control+N moves on.
TEST_F(PlayCheatKeys, RestartReloadAndNext) {
    startGame();
    gui().GetPanel().SetHintsCount(2);
    MacSetKeyDown(KeyCode::Control, true);
    std::set<int> passed;
    passed.insert(play->GetState());
    press(KeyCode::R);
    passed.insert(play->GetState());
    MacSetKeyDown(KeyCode::Control, false);
    EXPECT_EQ(passed, std::set<int>{CSpyMain::STATE_PLAYING});
    expectPlaying("Case", "Room");
    EXPECT_EQ(gui().GetPanel().GetHintsCount(), 5u) << "started again";

    MacSetKeyDown(KeyCode::Shift, true);
    press(KeyCode::R);
    MacSetKeyDown(KeyCode::Shift, false);
    EXPECT_NE(play->GetState(), CSpyMain::STATE_PLAYING);
    EXPECT_EQ(play->GetMode(), CSpyMain::MODE_NEW_GAME);
    EXPECT_TRUE(loaded(runUntil(CSpyMain::STATE_PLAYING)));
    expectPlaying("Case", "Room");

    MacSetKeyDown(KeyCode::Control, true);
    MacSetKeyDown(KeyCode::N, true);
    step();
    MacSetKeyDown(KeyCode::Control, false);
    MacSetKeyDown(KeyCode::N, false);
    EXPECT_EQ(play->GetMode(), CSpyMain::MODE_NEXT);
    runUntil(CSpyMain::STATE_PLAYING);
    expectPlaying("Second", "SecondRoom");
    EXPECT_EQ(savedId(), "Second");
}

// The second number key held as play starts picks the second investigation
// as a new game, closing the saved game's pending load.
TEST_F(PlayCheatKeys, ANumberKeyHeldAtTheStartPicksThatLine) {
    writeSaved({spyMainRecord("Case"), investigationRecord("Case", 23, "Room")});
    makeController();
    play->ContinuePlay();
    ASSERT_EQ(play->GetMode(), CSpyMain::MODE_CONTINUE);
    ASSERT_EQ(play->GetSaveSystem().GetMode(), SaveLoadSystem::MODE_LOAD);
    MacSetKeyDown(KeyCode::Num2, true);
    step();
    MacSetKeyDown(KeyCode::Num2, false);
    EXPECT_EQ(play->GetCurrentInvestigationId(), "Second");
    EXPECT_EQ(play->GetMode(), CSpyMain::MODE_NEW_GAME);
    EXPECT_EQ(play->GetSaveSystem().GetMode(), SaveLoadSystem::MODE_IDLE);
    runUntil(CSpyMain::STATE_PLAYING);
    expectPlaying("Second", "SecondRoom");
}

// Without the setting the keys do nothing.
TEST_F(PlayController, CheatKeysNeedTheSetting) {
    makeController();
    play->ContinuePlay();
    MacSetKeyDown(KeyCode::Num2, true);
    runUntil(CSpyMain::STATE_PLAYING);
    MacSetKeyDown(KeyCode::Num2, false);
    expectPlaying("Case", "Room");
    MacSetKeyDown(KeyCode::Control, true);
    MacSetKeyDown(KeyCode::N, true);
    step();
    MacSetKeyDown(KeyCode::Shift, true);
    press(KeyCode::R);
    MacSetKeyDown(KeyCode::Control, false);
    MacSetKeyDown(KeyCode::Shift, false);
    MacSetKeyDown(KeyCode::N, false);
    expectPlaying("Case", "Room");
}

}  // namespace
