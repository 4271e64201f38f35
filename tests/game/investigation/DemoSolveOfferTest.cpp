// The side panel's Solve over every room kind of the demo's two cases, as
// the investigation builds them from data/GameData: a room whose kind
// offers Solve offers it until the room is won (by Solve itself, or by the
// room's own clicks where Solve alone does not win from a fresh start), and
// no longer once it is won: not after what the player does next in the won
// room, nor after the game is saved, started afresh and read back; a fresh
// start offers it again. A lit Solve tells the player something is left to
// do. The case's events run as the investigation runs them, for the rooms
// whose win waits on one.

#include <gtest/gtest.h>

#include <cstddef>
#include <list>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/investigation/CPersonage.h"
#include "game/investigation/DemoCasesFixture.h"
#include "game/puzzles/crimesearcher/cCrimeSearcherRoom.h"
#include "game/puzzles/microfiche/cMicrofichePuzzleRoom.h"
#include "game/puzzles/ventmaze/cVentMazePuzzleRoom.h"
#include "game/rooms/CInventory.h"
#include "game/rooms/CRoomBase.h"
#include "game/rooms/CRoomsManager.h"
#include "game/scene/CSpyItem.h"
#include "game/tasks/CFindItemsGroup.h"
#include "platform/MacInput.h"

namespace {

class DemoSolveOffer : public investigation_test::DemoCases {
protected:
    DemoSolveOffer() : DemoCases(std::string(VORN_SOURCE_DIR) + "/data/GameData/") {}

public:
    // ---- how each room is played to its win, and on after it

    using DemoCases::solve;

    // The clock's case: Solve never presses the pendulum, whose click lets
    // the drawer out and sends the player back; the case's events then put
    // the note and the key in the drawer, which Solve takes.
    void pendulumThenSolve(CRoomBase& room) {
        click(room, "PENDULUM");
        EXPECT_TRUE(shown(room, "DRAWER_OPEN"));
        EXPECT_EQ(room.GetNameJumpedRoom(), "_BACK");
        frame(room);
        enter(room);
        EXPECT_TRUE(shown(room, "CLOCK_NOTE"));
        EXPECT_TRUE(shown(room, "CLOCK_KEY"));
        solve(room);
    }
    // The records terminal: the note's name and number first, then the
    // torn page's two numbers, once the page is carried in.
    void noteThenPage(CRoomBase& room) {
        room.SolvePuzzle();
        frame(room);
        EXPECT_FALSE(room.IsWon());
        EXPECT_TRUE(room.IsEnableSolveBtn());
        carry("Workshop:PHONE_NUMBER");
        solve(room);
    }
    // The blood sample: the swab taken from its dish, held (as a click on
    // it in the strip takes it) and clicked on the stain; the sealed bag
    // shows.
    void swabOnTheStain(CRoomBase& room) {
        take(room, "TAMPON");
        CSpyItem* swab = people->GetCurrentInventory()->PopItem("TAMPON");
        ASSERT_NE(swab, nullptr);
        room.SetItemOnCursor(swab, nullptr, nullptr);
        EXPECT_TRUE(room.IsEnableSolveBtn());
        click(room, "BLOOD");
        EXPECT_TRUE(shown(room, "PAKET"));
    }
    // The sealed bag taken from the tray: won on its flight, in its
    // dialog and once put away.
    void takeBag(CRoomBase& room) {
        click(room, "PAKET");
        EXPECT_FALSE(shown(room, "PAKET"));
        bool offered = room.IsEnableSolveBtn();
        for (int i = 0; i < 200 && room.GetPickedItem() == nullptr; ++i) {
            frame(room);
            offered = offered || room.IsEnableSolveBtn();
        }
        ASSERT_NE(room.GetPickedItem(), nullptr);
        EXPECT_FALSE(offered) << "on its flight";
        EXPECT_FALSE(room.IsEnableSolveBtn()) << "in its dialog";
        room.PutPickedItemToInventory();
        frame(room);
    }
    // The bench: each sample answered by Solve, its report brought up; the
    // first one's continue starts the second. The last report shows
    // "ANALYSIS DONE" until its continue.
    void samplesBySolve(CRoomBase& room) {
        for (int sample = 0; sample < 2; ++sample) {
            SCOPED_TRACE(sample);
            if (sample > 0) click(room, "CONTINUE_ON");
            EXPECT_FALSE(room.IsWon());
            room.SolvePuzzle();
            frames(room, 2);
            EXPECT_TRUE(shown(room, "ANALYSIS_DONE"));
            EXPECT_TRUE(shown(room, "CONTINUE_ON"));
        }
    }
    void continueAfterTheLastReport(CRoomBase& room) {
        ASSERT_TRUE(shown(room, "ANALYSIS_DONE"));
        click(room, "CONTINUE_ON");
        EXPECT_TRUE(shown(room, "LAB_REPORT"));
    }
    // The register: its spreads turned by the NEXT tab to the last, where
    // the case's event reads the booking.
    void turnToTheLastSpread(CRoomBase& room) {
        for (int turn = 0; turn < 10 && !room.IsWon(); ++turn) {
            EXPECT_TRUE(room.IsEnableSolveBtn());
            click(room, "NEXT");
            frames(room, 30);
        }
    }
    // The light box's plates turned on the lit glass.
    void turnThePlates(CRoomBase& room) {
        frames(room, 5);
        EXPECT_TRUE(shown(room, "GLASS_LIT"));
        click(room, "NEXT");
        frames(room, 30);
    }

    // ---- case 1, steps played by hand before one press of Solve

    // The records terminal: a look-up typed into its edit box and sent as
    // Return sends it, then back to the entry menu.
    void lookUp(CRoomBase& room, bool phone, const char* typed) {
        auto* terminal = dynamic_cast<cCrimeSearcherRoom*>(&room);
        ASSERT_NE(terminal, nullptr);
        if (phone)
            terminal->OnLookPhone();
        else
            terminal->OnLookName();
        terminal->GetEditBox().SetText(typed);
        terminal->OnEnterNameReturn();
        frame(room);
        terminal->ShowEnterMainMenu();
        frame(room);
    }
    void typeTheName(CRoomBase& room) {
        lookUp(room, false, "Harlan Crane");
        EXPECT_FALSE(shown(room, "PHONE1"));
    }
    void typeTheNotesNumber(CRoomBase& room) {
        lookUp(room, true, "40517");
        EXPECT_TRUE(shown(room, "PHONE1"));
    }
    void typeTheNameAndTheNotesNumber(CRoomBase& room) {
        typeTheName(room);
        typeTheNotesNumber(room);
    }
    // The page's first number: the note's first, as the terminal takes
    // the page's numbers only after it.
    void typeThePagesFirstNumber(CRoomBase& room) {
        typeTheNotesNumber(room);
        lookUp(room, true, "31862");
        EXPECT_FALSE(shown(room, "TWO_NUMBERS"));
    }
    // The bracket clock's pendulum pressed: the drawer lets out the note
    // and the key, and the player is sent back and comes in again; then
    // the note taken too.
    void pressThePendulum(CRoomBase& room) {
        click(room, "PENDULUM");
        EXPECT_EQ(room.GetNameJumpedRoom(), "_BACK");
        frame(room);
        enter(room);
        EXPECT_TRUE(shown(room, "CLOCK_NOTE"));
    }
    void pendulumThenTheNote(CRoomBase& room) {
        pressThePendulum(room);
        take(room, "CLOCK_NOTE");
    }

    // ---- case 2's first rooms: a step done by hand before Solve

    // The diary's first pages turned to the dented page 29.
    void turnToPage29(CRoomBase& room) {
        click(room, "FIRST_PAGES");
        EXPECT_TRUE(shown(room, "PAGE_29"));
    }
    // The blood sample's swab taken from its dish into the strip.
    void takeSwab(CRoomBase& room) { take(room, "TAMPON"); }
    // A thing from the strip held and clicked on the room's item, as a
    // player uses it.
    void useOn(CRoomBase& room, const char* held, const char* target) {
        CSpyItem* item = people->GetCurrentInventory()->PopItem(held);
        ASSERT_NE(item, nullptr) << held;
        room.SetItemOnCursor(item, nullptr, nullptr);
        click(room, target);
        EXPECT_EQ(room.GetItemOnCursor(), nullptr) << held << " on " << target;
    }
    // The crab's holes stopped by hand: two of them, or all four.
    void plugTwoHoles(CRoomBase& room) {
        useOn(room, "APPLE", "APPLE_DYR");
        useOn(room, "CORK", "PROBKA_DYR");
        EXPECT_TRUE(shown(room, "APPLE"));
        EXPECT_TRUE(shown(room, "PROBKA"));
    }
    void plugFourHoles(CRoomBase& room) {
        plugTwoHoles(room);
        useOn(room, "PACKET_OF_CIGARETTES", "SIGARETY_DYR");
        useOn(room, "LIGHTER", "ZIPPO_DYR");
        EXPECT_TRUE(shown(room, "SIGARETY"));
        EXPECT_TRUE(shown(room, "ZIPPO"));
    }
    // A bottle of the reagent shelf picked up, or two changed round.
    void pickABottle(CRoomBase& room) { click(room, "B1"); }
    void swapTwoBottles(CRoomBase& room) {
        click(room, "B1");
        click(room, "B2");
    }
    // A figurine of the pavilion's shelf lifted, or two changed round.
    void liftAFigurine(CRoomBase& room) { click(room, "FIGURINE1"); }
    void swapTwoFigurines(CRoomBase& room) {
        click(room, "FIGURINE1");
        click(room, "FIGURINE2");
    }
    // The bureau's report screen opened and its name step taken (the name
    // cannot be typed there: the step counts as done).
    void bureauNameStep(CRoomBase& room) {
        click(room, "BTN_VICTIMID");
        frames(room, 2);
        click(room, "BTN_ENTER_NAME");
        frames(room, 2);
        EXPECT_TRUE(shown(room, "CHECK_EN"));
    }

    // ---- case 2's steps done by hand before Solve: the ducts, the rope
    // net and the rose

    // The ducts: Tovah's crawl passes over the dragon's crate; the case puts
    // its photo away once her line is read.
    void dragonFoundByHand(CRoomBase& room) {
        auto* maze = dynamic_cast<cVentMazePuzzleRoom*>(&room);
        ASSERT_NE(maze, nullptr);
        const CSpyItem* crate = own(room, "DRAGON");
        ASSERT_NE(crate, nullptr);
        maze->CheckEndOfGame(static_cast<int>(crate->GetCoord().x) + crate->GetWidth() / 2,
                             static_cast<int>(crate->GetCoord().y) + crate->GetHeight() / 2);
        ASSERT_TRUE(maze->IsDragonFound());
        frames(room, 5);
        EXPECT_FALSE(shown(room, "FOTO_DRAGO")) << "put away by the case";
    }
    // The net: the top rope, then the next, taken off.
    void topRopeOff(CRoomBase& room) {
        click(room, "ROPE7");
        EXPECT_FALSE(shown(room, "ROPE7"));
    }
    void twoRopesOff(CRoomBase& room) {
        topRopeOff(room);
        click(room, "ROPE6");
        EXPECT_FALSE(shown(room, "ROPE6"));
    }
    // The rose: a chafer picked, and one picked and set on the leaf.
    void chaferPicked(CRoomBase& room) { take(room, "BUG1"); }
    void chaferOnTheLeaf(CRoomBase& room) {
        chaferPicked(room);
        CSpyItem* chafer = people->GetCurrentInventory()->PopItem("BUG1");
        ASSERT_NE(chafer, nullptr);
        room.SetItemOnCursor(chafer, nullptr, nullptr);
        click(room, "LEAF");
        EXPECT_EQ(room.GetItemOnCursor(), nullptr);
        EXPECT_FALSE(chafer->IsPlaceInInventory()) << "set on the leaf";
    }
    // ---- case 2's steps done by hand before Solve: the register and the
    // microfilm reader

    // The register: one spread turned with the NEXT tab.
    void oneSpreadTurned(CRoomBase& room) {
        click(room, "NEXT");
        frames(room, 30);
    }
    // The reader: each film the tray lays out of its cell taken (from the
    // strip, or out of the projector) and dropped on its cell, the tray's
    // lit terminal then asked the index's right words.
    void press(CRoomBase& room, int x, int y) {
        MacSetWindowMouse(x, y);
        frame(room);
        MacSetMouseButtons(1);
        frame(room);
        MacSetMouseButtons(0);
        frame(room);
    }
    void trayGatheredAndIndexSearched(CRoomBase& room) {
        auto* reader = dynamic_cast<cMicrofichePuzzleRoom*>(&room);
        ASSERT_NE(reader, nullptr);
        const cMicroficheFilmTable::FILMSTABLE& table = reader->GetTable();
        for (CSpyItem* film : table.films) {
            if (reader->GetMover().IsItemInRect(film, film->GetName())) continue;
            if (film == reader->GetMover().GetItemInRect("TARGET")) {
                const std::pair<int, int> at = vorn_test::pointOnItem(room, film);
                press(room, at.first, at.second);
            } else {
                CSpyItem* reel = people->GetCurrentInventory()->PopItem(table.pairs.GetInventoryName(film->GetName()));
                ASSERT_NE(reel, nullptr) << film->GetName();
                room.SetItemOnCursor(reel, nullptr, nullptr);
            }
            const D3DXVECTOR2 cell = room.GetScrCoord() + D3DXVECTOR2(film->GetOrigCoord().x * room.GetZoom().x,
                                                                      film->GetOrigCoord().y * room.GetZoom().y);
            press(room, static_cast<int>(cell.x) + 1, static_cast<int>(cell.y) + 1);
            ASSERT_TRUE(reader->GetMover().IsItemInRect(film, film->GetName())) << film->GetName();
        }
        ASSERT_TRUE(table.monitorOn);
        searchTheIndex(*reader, "tower", "clock");
        frame(room);
    }

    // One press of Solve, then the room played on as play does (a picked
    // thing put away, a room that sends the player elsewhere entered
    // again) for as long as that takes.
    void solveOnce(CRoomBase& room) {
        room.SolvePuzzle();
        for (int i = 0; i < 400; ++i) {
            frame(room);
            if (room.GetPickedItem() != nullptr) room.PutPickedItemToInventory();
            if (!room.GetNameJumpedRoom().empty() || !room.GetNameZoomedArea().empty()) enter(room);
        }
    }
    // The lines of the room's own lists (its hidden objects and its tasks)
    // that the played personage has still to do.
    std::vector<std::string> openLines(const CRoomBase& room) {
        std::vector<std::string> open;
        const CPersonage* personage = people->GetCurrent();
        if (personage == nullptr) return {"no personage"};
        const auto found = personage->GetRooms().find(room.GetName());
        if (found == personage->GetRooms().end()) return open;
        for (const auto* list : {&found->second.iSpyList, &found->second.roomTaskList})
            for (const CFindItemsGroup& line : *list)
                if (!line.IsCompleted()) open.push_back(line.GetTaskName());
        return open;
    }
};

TEST_F(DemoSolveOffer, AWonRoomOffersNoSolveAlsoAfterASaveAndALoad) {
    using Play = void (DemoSolveOffer::*)(CRoomBase&);
    // Each room with what the personage carries in, as play would have her
    // carry it ("room:item"), how it is played to its win (Solve pressed
    // again and again when none is named) and what the player does next in
    // the won room.
    const struct {
        const char* investigation;
        const char* room;
        bool offered;
        std::vector<const char*> carried;
        Play play = &DemoSolveOffer::solve;
        Play afterWin = nullptr;
    } cases[] = {
        {"Demo", "zoom_ClockCase", true, {}, &DemoSolveOffer::pendulumThenSolve},
        {"Demo", "zoom_ClockFace", true, {"Workshop:BRUSH"}},
        {"Demo", "zoom_Plans", true, {"Workshop:Lens"}},
        {"Demo", "zoom_Terminal", true, {"Workshop:INFORMATION"}, &DemoSolveOffer::noteThenPage},
        {"Demo", "zoom_TileBox", true, {}},
        {"Demo", "zoom_WordMachine", true, {}},
        {"Demo", "zoom_Fax", false, {}},
        {"Demo2", "zoom_AppointmentBook", true, {"room_ChronicleOffice:STAKANSKARAND"}},
        {"Demo2", "zoom_BloodSample", true, {}, &DemoSolveOffer::swabOnTheStain, &DemoSolveOffer::takeBag},
        {"Demo2", "zoom_CrabPuzzle", true,
         {"Garden:APPLE", "Garden:CORK", "Garden:PACKET_OF_CIGARETTES", "Garden:LIGHTER", "Garden:TWIG"}},
        {"Demo2", "zoom_Crane", false, {}},
        {"Demo2", "zoom_CrimeLabButtles", true, {}},
        {"Demo2", "zoom_CrimeLabMain", true, {}, &DemoSolveOffer::samplesBySolve,
         &DemoSolveOffer::continueAfterTheLastReport},
        {"Demo2", "zoom_DarkHold", false, {}},
        {"Demo2", "zoom_Figurines", true, {}},
        {"Demo2", "zoom_GardenMaze", true, {}},
        {"Demo2", "zoom_IdBureau", true, {"CrimeLab:FINGERPRINTS"}},
        {"Demo2", "zoom_Invitation", true, {}},
        {"Demo2", "zoom_LightBox", true,
         {"room_ChronicleOffice:BULB01", "room_ChronicleOffice:BULB02", "room_ChronicleOffice:BULB03",
          "room_ChronicleOffice:BULB04"},
         &DemoSolveOffer::solve, &DemoSolveOffer::turnThePlates},
        {"Demo2", "zoom_Microfiche", true, {}},
        {"Demo2", "zoom_NetPuzzle", true, {}},
        {"Demo2", "zoom_PuzzleBox", true, {}},
        {"Demo2", "zoom_RecordsDesk", true, {"zoom_NetPuzzle:PELLY_KEYS"}},
        {"Demo2", "zoom_Register", true, {}, &DemoSolveOffer::turnToTheLastSpread},
        {"Demo2", "zoom_RoseGarden", true, {}},
        {"Demo2", "zoom_VentMaze", true, {}},
        {"Demo2", "zoom_ZodiacBook", true, {}},
    };
    const std::string saved = dir / "solve.save";
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.investigation) + "/" + c.room);
        if (caseName != c.investigation) open(c.investigation);
        CRoomBase& played = room(c.room);
        for (const char* name : c.carried) carry(name);
        enter(played);
        EXPECT_EQ(played.IsEnableSolveBtn(), c.offered);
        if (!c.offered) continue;

        (this->*c.play)(played);
        ASSERT_TRUE(played.IsWon());
        EXPECT_FALSE(played.IsEnableSolveBtn());

        // Won as the win leaves the room, and after what the player does
        // next in it; each kept through a save, a fresh start (which
        // offers Solve again) and a load.
        for (const bool after : {false, true}) {
            SCOPED_TRACE(after ? "after the steps past the win" : "at the win");
            if (after) {
                if (c.afterWin != nullptr) (this->*c.afterWin)(played);
                frames(played, 20);
                EXPECT_TRUE(played.IsWon());
                EXPECT_FALSE(played.IsEnableSolveBtn());
            }

            save(saved);
            ASSERT_FALSE(HasFatalFailure());

            startAfresh();
            enter(played);
            EXPECT_FALSE(played.IsWon());
            EXPECT_TRUE(played.IsEnableSolveBtn());

            EXPECT_EQ(load(saved), std::vector<std::string>{});
            frame(played);
            EXPECT_TRUE(played.IsWon());
            EXPECT_FALSE(played.IsEnableSolveBtn());
        }
        startAfresh();
    }
}

// Solve from the states a player reaches other than a fresh start: every
// item the room takes already held, in any order, or a step of the room
// already done by hand. One press does every step still open, in the
// story's order, whatever is held: the room is won, each line of its own
// lists done, and Solve is off.
TEST_F(DemoSolveOffer, OnePressFinishesEveryStepStillOpenWhateverIsHeldOrDone) {
    using Play = void (DemoSolveOffer::*)(CRoomBase&);
    // What case 2's rooms take, each from where the case leaves it.
    const std::vector<const char*> kScraps = {"room_ChronicleOffice:Scrap1", "room_ChronicleOffice:Scrap2",
                                              "room_ChronicleOffice:Scrap3", "room_ChronicleOffice:Scrap4",
                                              "room_ChronicleOffice:Scrap5", "room_ChronicleOffice:Scrap6",
                                              "room_ChronicleOffice:Scrap7", "room_ChronicleOffice:Scrap8"};
    const std::vector<const char*> kBulbs = {"room_ChronicleOffice:BULB01", "room_ChronicleOffice:BULB02",
                                             "room_ChronicleOffice:BULB03", "room_ChronicleOffice:BULB04"};
    const std::vector<const char*> kSigns = {"room_ChronicleOffice:SIGN01", "room_ChronicleOffice:SIGN02",
                                             "room_ChronicleOffice:SIGN03", "room_ChronicleOffice:SIGN04"};
    const std::vector<const char*> kBoxPieces = {"Garden:BoxDisk1", "Garden:BoxDisk2", "Garden:BoxDisk3",
                                                 "Garden:BoxDisk4", "Garden:BoxDisk5", "Garden:BoxJade1",
                                                 "Garden:BoxJade2", "Garden:BoxJade3", "Garden:BoxJade4"};
    const std::vector<const char*> kReels = {
        "room_ChronicleOffice:FICHE_1883", "room_ChronicleOffice:FICHE_1886", "room_ChronicleOffice:FICHE_1889",
        "room_ChronicleOffice:FICHE_1893", "room_ChronicleOffice:FICHE_1896", "room_ChronicleOffice:FICHE_1899",
        "room_ChronicleOffice:FICHE_1903", "room_ChronicleOffice:FICHE_1906", "room_ChronicleOffice:FICHE_1909"};
    const struct {
        const char* investigation;
        const char* room;
        // What the personage carries in ("room:item"), in this order.
        std::vector<const char*> carried;
        // The step played by hand before Solve, if any.
        Play byHand = nullptr;
        const char* state = "fresh";
    } cases[] = {
        {"Demo", "zoom_Terminal", {"Workshop:INFORMATION", "Workshop:PHONE_NUMBER"}},
        {"Demo", "zoom_Terminal", {"Workshop:PHONE_NUMBER", "Workshop:INFORMATION"}},
        // Case 1: the terminal from each look-up typed by hand, or with the
        // page alone; the bracket clock after a step of its own, the clock's
        // face and the plans with the thing each takes.
        {"Demo", "zoom_Terminal", {"Workshop:PHONE_NUMBER"}, nullptr, "the page alone"},
        {"Demo",
         "zoom_Terminal",
         {"Workshop:INFORMATION", "Workshop:PHONE_NUMBER"},
         &DemoSolveOffer::typeTheName,
         "the name typed"},
        {"Demo",
         "zoom_Terminal",
         {"Workshop:INFORMATION", "Workshop:PHONE_NUMBER"},
         &DemoSolveOffer::typeTheNotesNumber,
         "the note's number typed"},
        {"Demo",
         "zoom_Terminal",
         {"Workshop:PHONE_NUMBER", "Workshop:INFORMATION"},
         &DemoSolveOffer::typeTheNameAndTheNotesNumber,
         "the name and the note's number typed"},
        {"Demo",
         "zoom_Terminal",
         {"Workshop:INFORMATION", "Workshop:PHONE_NUMBER"},
         &DemoSolveOffer::typeThePagesFirstNumber,
         "the page's first number typed"},
        {"Demo", "zoom_ClockCase", {}, &DemoSolveOffer::pressThePendulum, "the pendulum pressed"},
        {"Demo", "zoom_ClockCase", {}, &DemoSolveOffer::pendulumThenTheNote, "the note taken"},
        {"Demo", "zoom_ClockFace", {"Workshop:BRUSH"}},
        {"Demo", "zoom_Plans", {"Workshop:Lens"}},

        // Case 2's diary, evidence tray, fountain, reagent shelf and
        // pavilion shelf.
        {"Demo2", "zoom_AppointmentBook", {"room_ChronicleOffice:STAKANSKARAND"}},
        {"Demo2", "zoom_AppointmentBook", {"room_ChronicleOffice:STAKANSKARAND"}, &DemoSolveOffer::turnToPage29,
         "page 29 turned"},
        {"Demo2", "zoom_BloodSample", {}},
        {"Demo2", "zoom_BloodSample", {}, &DemoSolveOffer::takeSwab, "swab taken"},
        {"Demo2", "zoom_CrabPuzzle",
         {"Garden:APPLE", "Garden:CORK", "Garden:PACKET_OF_CIGARETTES", "Garden:LIGHTER", "Garden:TWIG"}},
        {"Demo2", "zoom_CrabPuzzle",
         {"Garden:TWIG", "Garden:LIGHTER", "Garden:PACKET_OF_CIGARETTES", "Garden:CORK", "Garden:APPLE"}},
        {"Demo2", "zoom_CrabPuzzle",
         {"Garden:APPLE", "Garden:CORK", "Garden:PACKET_OF_CIGARETTES", "Garden:LIGHTER", "Garden:TWIG"},
         &DemoSolveOffer::plugTwoHoles, "two holes stopped"},
        {"Demo2", "zoom_CrabPuzzle",
         {"Garden:APPLE", "Garden:CORK", "Garden:PACKET_OF_CIGARETTES", "Garden:LIGHTER", "Garden:TWIG"},
         &DemoSolveOffer::plugFourHoles, "four holes stopped"},
        {"Demo2", "zoom_CrimeLabButtles", {}},
        {"Demo2", "zoom_CrimeLabButtles", {}, &DemoSolveOffer::pickABottle, "a bottle picked up"},
        {"Demo2", "zoom_CrimeLabButtles", {}, &DemoSolveOffer::swapTwoBottles, "two bottles changed round"},
        {"Demo2", "zoom_Figurines", {}},
        {"Demo2", "zoom_Figurines", {}, &DemoSolveOffer::liftAFigurine, "a figurine lifted"},
        {"Demo2", "zoom_Figurines", {}, &DemoSolveOffer::swapTwoFigurines, "two figurines changed round"},
        {"Demo2", "zoom_GardenMaze", {}},
        {"Demo2", "zoom_IdBureau", {"CrimeLab:FINGERPRINTS"}},
        {"Demo2", "zoom_IdBureau", {"CrimeLab:FINGERPRINTS"}, &DemoSolveOffer::bureauNameStep, "name step taken"},
        {"Demo2", "zoom_RecordsDesk", {"zoom_NetPuzzle:PELLY_KEYS"}},
        // Case 2's rooms of the newsroom, the garden and the warehouse.
        {"Demo2", "zoom_Invitation", kScraps, nullptr, "every scrap"},
        {"Demo2", "zoom_Invitation", {kScraps.rbegin(), kScraps.rend()}, nullptr, "every scrap, last first"},
        {"Demo2", "zoom_Invitation", {kScraps.begin(), kScraps.begin() + 3}, nullptr, "three scraps"},
        {"Demo2", "zoom_LightBox", kBulbs, nullptr, "every bulb"},
        {"Demo2", "zoom_LightBox", {kBulbs.rbegin(), kBulbs.rend()}, nullptr, "every bulb, last first"},
        {"Demo2", "zoom_LightBox", {kBulbs[0], kBulbs[2]}, nullptr, "two bulbs"},
        {"Demo2", "zoom_NetPuzzle", {}, &DemoSolveOffer::topRopeOff, "a rope off"},
        {"Demo2", "zoom_NetPuzzle", {}, &DemoSolveOffer::twoRopesOff, "two ropes off"},
        {"Demo2", "zoom_RoseGarden", {}, &DemoSolveOffer::chaferPicked, "a chafer picked"},
        {"Demo2", "zoom_RoseGarden", {}, &DemoSolveOffer::chaferOnTheLeaf, "a chafer on the leaf"},
        {"Demo2", "zoom_VentMaze", {}, &DemoSolveOffer::dragonFoundByHand, "the dragon found"},
        {"Demo2", "zoom_ZodiacBook", kSigns, nullptr, "every sign"},
        {"Demo2", "zoom_ZodiacBook", {kSigns.rbegin(), kSigns.rend()}, nullptr, "every sign, last first"},
        {"Demo2", "zoom_ZodiacBook", {kSigns[1]}, nullptr, "one sign"},
        // Case 2's bronze box, the register and the microfilm reader.
        {"Demo2", "zoom_PuzzleBox", kBoxPieces, nullptr, "every piece"},
        {"Demo2", "zoom_PuzzleBox", {kBoxPieces.rbegin(), kBoxPieces.rbegin() + 4}, nullptr, "four jades, last first"},
        {"Demo2", "zoom_Register", {}, nullptr, "fresh"},
        {"Demo2", "zoom_Register", {}, &DemoSolveOffer::oneSpreadTurned, "a spread turned"},
        {"Demo2", "zoom_Microfiche", kReels, nullptr, "every reel"},
        {"Demo2", "zoom_Microfiche", {}, &DemoSolveOffer::trayGatheredAndIndexSearched, "tray sorted, index searched"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.investigation) + "/" + c.room + " (" + c.state + ")");
        if (caseName != c.investigation) open(c.investigation);
        CRoomBase& played = room(c.room);
        for (const char* name : c.carried) carry(name);
        enter(played);
        const size_t entered = gui.messages.size();
        if (c.byHand != nullptr) (this->*c.byHand)(played);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_FALSE(played.IsWon());
        EXPECT_TRUE(played.IsEnableSolveBtn());
        const size_t beforeSolve = gui.messages.size();
        const std::set<CSpyItem*> putAway = hiddenByEvents;

        solveOnce(played);
        EXPECT_TRUE(played.IsWon());
        EXPECT_EQ(openLines(played), std::vector<std::string>{});
        EXPECT_FALSE(played.IsEnableSolveBtn());
        // Nothing done by hand is done again: no line said then is said
        // again, and nothing the case put away since shows again.
        const std::set<std::string> saidByHand(gui.messages.begin() + static_cast<std::ptrdiff_t>(entered),
                                               gui.messages.begin() + static_cast<std::ptrdiff_t>(beforeSolve));
        for (size_t i = beforeSolve; i < gui.messages.size(); ++i)
            EXPECT_EQ(saidByHand.count(gui.messages[i]), 0u) << gui.messages[i] << " said again";
        for (const CSpyItem* item : putAway) EXPECT_FALSE(item->IsVisible()) << item->GetFullName() << " shows again";
        startAfresh();
    }
}

// The bench's last report: its continue leads on to the report card once,
// and then the key is gone, as the card is taken and after a save, a fresh
// start and a load; a game saved with the key left shown (as older builds
// saved it) loads with it gone.
TEST_F(DemoSolveOffer, TheBenchsContinueIsGoneOnceTheLastReportIsContinued) {
    open("Demo2");
    CRoomBase& bench = room("zoom_CrimeLabMain");
    enter(bench);
    samplesBySolve(bench);
    continueAfterTheLastReport(bench);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_FALSE(shown(bench, "CONTINUE_ON")) << "after the last continue";
    take(bench, "LAB_REPORT");
    frames(bench, 5);
    EXPECT_FALSE(shown(bench, "CONTINUE_ON")) << "with the report taken";

    const std::string saved = dir / "bench.save";
    for (const bool olderGame : {false, true}) {
        SCOPED_TRACE(olderGame ? "saved with the key shown" : "saved as it stands");
        if (olderGame) own(bench, "CONTINUE_ON")->SetVisible(true);
        save(saved);
        ASSERT_FALSE(HasFatalFailure());
        startAfresh();
        enter(bench);
        EXPECT_EQ(load(saved), std::vector<std::string>{});
        enter(bench);
        frames(bench, 2);
        EXPECT_TRUE(bench.IsWon());
        EXPECT_FALSE(shown(bench, "CONTINUE_ON"));
    }
}

}  // namespace
