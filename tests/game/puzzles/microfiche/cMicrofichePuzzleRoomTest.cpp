// The microfilm reader: the tray built in picture pixels, laid out when
// Tovah enters (reels gathered from the office), films dragged into their
// cells, rows and columns flashing and locking, the search, the projector
// and the win, Solve, the mends for trays that cannot be laid out, and the
// record. Played on a reader of the demo's shape, smaller: a 3 x 3 tray of
// films 16 x 8, the room placed away from the screen's corner.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <list>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "game/investigation/CPuzzleRoomKinds.h"
#include "game/puzzles/kit/common/PuzzleHelpers.h"
#include "game/puzzles/microfiche/cMicrofichePuzzleRoom.h"
#include "game/puzzles/victimid/ComputerFixture.h"
#include "game/rooms/CInventory.h"
#include "game/rooms/CRoomsManager.h"
#include "game/rooms/RoomPlayFixture.h"
#include "game/save/SaveBytes.h"
#include "game/save/SaveLoadEntity.h"
#include "game/save/SaveLoadSystem.h"
#include "game/save/SaveReader.h"
#include "game/save/SaveValues.h"
#include "game/save/SaveWriter.h"
#include "game/save/SavedGameInspector.h"
#include "game/scene/CSpyItem.h"
#include "platform/MacInput.h"
#include "support/TestSupport.h"
#include "vorn/audio/aSound.h"
#include "vorn/audio/aSoundManager.h"
#include "vorn/gui/Server.h"
#include "vorn/locale/aLocaleServer.h"

namespace {

using game_test::bytes;
using game_test::f32;
using game_test::hex;
using game_test::u32;
using game_test::z;

const char* const kSounds[] = {"microfiche_type_symbol", "microfiche_get", "microfiche_put", "microfiche_charging"};
const char* const kYears[] = {"1883", "1886", "1889", "1893", "1896", "1899", "1903", "1906", "1909"};
constexpr int kRoomX = 20;
constexpr int kRoomY = 30;

std::string str(const aRect& r) {
    return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.w) + "x" + std::to_string(r.h);
}
std::string str(const D3DXVECTOR2& v) { return std::to_string(v.x) + "," + std::to_string(v.y); }

std::string filmName(int r, int c) { return "FILM" + std::to_string(r) + std::to_string(c); }
std::string reelName(int k) { return std::string("FICHE_") + kYears[k]; }

std::string tableIni(const std::string& table = "[Table]\npreffix = FILM\nrows = 3\ncols = 3\ntimer = 0.6\n",
                     const std::string& win = "1906") {
    std::string ini = "[Options]\nanswerscount = 3\ntrueanswerscount = 2\nnExAnswers = 2\n" + table + "[KasesInfo]\n";
    for (int k = 0; k < 9; ++k) ini += filmName(k / 3 + 1, k % 3 + 1) + " = " + reelName(k) + "\n";
    ini += "[Proector]\nlineYearNames1 = 1883, 1886, 1889\nlineYearNames2 = 1893, 1896, 1899\n"
           "lineYearNames3 = 1903, 1906, 1909\nwindata = " + win + "\nfinalReport = CLIPPING\n";
    return ini;
}

const std::string kTexts =
    "ANSWER1 \"Bell foundry\"\nANSWER2 \"Harbour\"\nANSWER3 \"Mill fire\"\nTRUE_ANSWER1 \"CLOCK\"\n"
    "TRUE_ANSWER2 \"TOWER\"\nTRUE_ANSWER1_1 \"BELFRY\"\nTRUE_ANSWER2_1 \"\"\nTRUE_ANSWER1_2 \"\"\n"
    "TRUE_ANSWER2_2 \"\"\nTRUE_ANSWER \"1906: clock tower unveiled\"\n";

class Microfiche : public rooms_test::RoomPlayTestOf<cMicrofichePuzzleRoom> {
protected:
    // "Hall" of class MicrofichePuzzleRoom: FILM11 to FILM33 (16 x 8, rows
    // 20 apart from (10, 20)), the bars, the projector (16 x 32) with its
    // slot, the lit page, plate, boxes, results, submit, dark glass and the
    // clipping; "room_ChronicleOffice" holds the reels; Tovah holds the
    // `held` first of them. Entered, then moved to (20, 30).
    void play(const std::string& ini = tableIni(), unsigned seed = 7, int held = 4, const std::string& without = "") {
        for (int k = 0; k < 9; ++k) tovah.inventory.PopItem(reelName(k));
        addSounds("fichesounds", kSounds);
        (void)hall.release();
        std::vector<rooms_test::Square> squares;
        std::string items, objects;
        // Text items are text objects; the rest 16 x 16 squares.
        auto add = [&](const std::string& name, int x, int y, const std::string& keys, bool visible) {
            std::string object = name;
            std::transform(object.begin(), object.end(), object.begin(), ::tolower);
            const bool text = name == "YEAR_NAME" || name == "RESULTS" || name.rfind("EDITBOX", 0) == 0;
            squares.push_back({object, x, y, keys});
            const std::string textKeys = name == "RESULTS" && !resultsKeys.empty() ? resultsKeys
                                                                                   : "Width = 16\nHeight = 16\n";
            objects += "[" + object + "]\nX = " + std::to_string(x) + "\nY = " + std::to_string(y) + "\n" +
                       (text ? "Class = text\n" + textKeys : "Class = image\nImage = sq\n" + keys);
            if (name != without) items += "[" + name + "]\nObject = " + object + "\n" + (visible ? "" : "Visible = 0\n");
        };
        // The films are drawn over the projector.
        add("PROECTOR", 80, 20, "ZoomY = 2\n", true);
        add("TARGET", 80, 30, "", true);
        for (int r = 1; r <= 3; ++r)
            for (int c = 1; c <= 3; ++c) add(filmName(r, c), 10 + 20 * (c - 1), 20 * r, "ZoomY = 0.5\n", true);
        add("FLASH_HORIZ", 2, 0, "", false);
        add("FLASH_VERT", 7, 5, "", false);
        add("FIGURE_OPEN", 100, 20, "", false);
        add("YEAR_NAME", 100, 40, "", true);
        add("EDITBOX1", 0, 80, "", true);
        add("EDITBOX2", 20, 80, "", true);
        add("RESULTS", 40, 80, "", true);
        add("BTN_SUBMIT", 60, 80, "", true);
        add("MONIK_OFF", 80, 80, "", true);
        add("CLIPPING", 100, 80, "", false);
        build(squares, items, ini);
        dir.write("inv/Hall/objects.ini", objects);
        hall.reset();
        dir.write("inv/Hall/room.ini", "[Room]\nClass = MicrofichePuzzleRoom\n" + ini);
        dir.write("lang/Investigations/Case/Hall/room.txt", texts);
        std::string reelObjects, reelItems;
        for (int k = 0; k < 9; ++k) {
            reelObjects += "[reel" + std::to_string(k) + "]\nClass = image\nImage = sq\nX = " + std::to_string(4 * k) +
                           "\nY = 4\n";
            if (reelName(k) != without)
                reelItems += "[" + reelName(k) + "]\nObject = reel" + std::to_string(k) + "\nVisible = 0\n";
        }
        writeRoom("room_ChronicleOffice", rooms_test::roomIni(), 64, 48, reelObjects, reelItems);
        vorn_test::run(dir / "inv/room_ChronicleOffice/Images", "convert -size 16x16 xc:white PNG32:sq.png");
        dir.write("inv/room_ChronicleOffice/Images/_images.list", "background.png 8888 8888\nsq.png 8888 8888\n");
        log.clear();
        CPuzzleRoomKinds::EnterIntoRoomFactory();
        load("Hall\nroom_ChronicleOffice\n");
        hall.reset(dynamic_cast<cMicrofichePuzzleRoom*>(&RoomsTest::room("Hall")));
        ASSERT_NE(hall, nullptr);
        for (int k = 0; k < held; ++k)
            if (CSpyItem* reel = rooms->FindItemInRoom("room_ChronicleOffice", reelName(k)))
                tovah.inventory.AddItem(reel);
        tovah.name = "Tovah";
        std::srand(seed);
        personages.currentPersonage = &tovah;
        personages.current = &tovah.inventory;
        hall->Reset();
        hall->SetScrCoord(D3DXVECTOR2(0, 0), nullptr);
        // Moved before the entry: the layout's places must hold wherever
        // the room lies.
        hall->SetScrCoord(D3DXVECTOR2(kRoomX, kRoomY), nullptr);
        gui.messages.clear();
        hall->Entry("Case", nullptr);
        frame(0);
        silence();
        for (const char* name : kSounds) snd(name).stop();
    }
    void TearDown() override {
        (void)hall.release();
        RoomPlayTestOf::TearDown();
        guiServer.reset();
    }
    // A font "Main" whose lines are 20 pixels high, for the text items
    // that name it.
    void loadFont() {
        guiServer = std::make_unique<GUI::Server>(res->GetImageManager(), nullptr);
        vorn_test::makeDirs(dir / "font");
        vorn_test::run(dir / "font", "convert -size 64x32 xc:white PNG32:tex.png");
        dir.write("font/main.ini", "[General]\nFormat16 = 4444\nFormat32 = 8888\nTexture = tex.png\n"
                                   "[Charlist]\n41 = 0 0 10 20 1 2\n42 = 0 0 10 20 1 2\n");
        dir.write("fonts.agui", "fontlist\n{\n  Main " + (dir / "font/main.ini") + "\n}\n");
        guiServer->LoadScript(dir / "fonts.agui");
        ASSERT_NE(guiServer->GetFont("Main"), nullptr);
    }

    cMicrofichePuzzleRoom& room() { return *hall; }
    aSound& snd(const std::string& name) { return *res->GetSoundManager()->GetSound(name, ""); }
    bool held(const std::string& name) { return tovah.inventory.GetItem(name) != nullptr; }
    size_t said(const std::string& id) {
        return static_cast<size_t>(
            std::count_if(gui.messages.begin(), gui.messages.end(), [&](const std::string& m) {
                return m.find(":" + id) != std::string::npos;
            }));
    }
    CSpyItem* film(int r, int c) { return room().Film(r, c); }
    bool locked(CSpyItem* f) {
        const auto& l = room().GetTable().locked;
        return std::find(l.begin(), l.end(), f) != l.end();
    }
    bool enabled(CSpyItem* f) {
        for (const auto& [item, on] : room().GetMover().GetItems())
            if (item == f) return on;
        return false;
    }
    // The film's reel, an item of the office.
    CSpyItem* reelOf(CSpyItem* f) {
        return rooms->FindItemInRoom("room_ChronicleOffice", room().GetTable().pairs.GetInventoryName(f->GetName()));
    }
    CSpyItem* inSlot() { return room().GetMover().GetItemInRect("TARGET"); }
    void press(int x, int y) {
        moveTo(x, y);
        MacSetMouseButtons(0);
        frame(0);
        MacSetMouseButtons(1);
        frame(0);
        MacSetMouseButtons(0);
        frame(0);
    }
    // The reel of the film onto the cursor from the strip, as the
    // investigation does it, then dropped with the film's corner just
    // inside the cell's corner on the screen.
    void drop(CSpyItem* f, int r, int c) {
        const std::string reel = room().GetTable().pairs.GetInventoryName(f->GetName());
        if (CSpyItem* taken = tovah.inventory.PopItem(reel)) room().SetItemOnCursor(taken, nullptr, nullptr);
        press(kRoomX + 10 + 20 * (c - 1) + 1, kRoomY + 20 * r + 1);
    }
    // Every waiting film into its cell.
    void sortAll() {
        for (int r = 1; r <= 3; ++r)
            for (int c = 1; c <= 3; ++c) {
                CSpyItem* f = film(r, c);
                if (room().GetMover().IsItemInRect(f, f->GetName())) continue;
                if (f == inSlot()) {
                    press(kRoomX + 80 + 2, kRoomY + 30 + 2);  // taken out of the projector
                    press(kRoomX + 10 + 20 * (c - 1) + 1, kRoomY + 20 * r + 1);
                } else {
                    drop(f, r, c);
                }
            }
    }
    void key(char c) {
        MacSetKeyDown(computer_test::keyFor(c), true);
        frame();
        MacSetKeyDown(computer_test::keyFor(c), false);
        frame();
    }
    void search(const std::string& one, const std::string& two) {
        std::list<cEditBox>& boxes = room().GetSearch().GetBoxes().Get();
        auto box = boxes.begin();
        box->SetText(two);
        (++box)->SetText(one);
        room().HandleOnEnter(GUI::EventArgs());
    }

    rooms_test::PersonageStandIn tovah;
    // The room's texts.
    std::string texts = kTexts;
    // The results item's text keys in place of a 16 x 16 box without a font.
    std::string resultsKeys;
    std::unique_ptr<GUI::Server> guiServer;
};

TEST_F(Microfiche, TheTrayIsBuiltInPicturePixels) {
    play();
    EXPECT_TRUE(room().IsUsable()) << log.raw();
    EXPECT_TRUE(room().IsEnableSolveBtn());
    const auto& rects = room().GetMover().GetRects();
    // A 16 x 8 film at picture (30, 40): grown left by a fifth of its width
    // and up by its height.
    const auto& f22 = rects.at("FILM22");
    EXPECT_EQ(str(f22.place), "30,40 16x8");
    EXPECT_EQ(str(f22.hit), "27,32 19x16");
    EXPECT_EQ(str(rects.at("TARGET").place), "80,30 16x16");
    EXPECT_EQ(str(rects.at("TARGET").hit), "80,20 16x32");
    // The column bars at the cells' left edges and the bar's height; the
    // rows' at the horizontal bar's x, shifted as the first row is.
    const auto& t = room().GetTable();
    ASSERT_EQ(t.colFlashes.size(), 3u);
    ASSERT_EQ(t.rowFlashes.size(), 3u);
    EXPECT_EQ(str(t.colFlashes[1].second), str(D3DXVECTOR2(27, 5)));
    EXPECT_EQ(str(t.rowFlashes[0].second), str(D3DXVECTOR2(2, 5)));
    EXPECT_EQ(str(t.rowFlashes[2].second), str(D3DXVECTOR2(2, 45)));
    EXPECT_EQ(room().YearOf(film(2, 3)), "1899");
    EXPECT_EQ(room().FilmOfYear("1906"), film(3, 2));
    EXPECT_EQ(t.films[3], film(2, 1)) << "row by row";
}

TEST_F(Microfiche, ADuplicateReelNameIsLogged) {
    std::string ini = tableIni();
    ini.replace(ini.find("FILM12 = FICHE_1886"), 19, "FILM12 = FICHE_1883");
    play(ini);
    EXPECT_EQ(log.count("cMicrofichePuzzleRoom. identical names in screen or inventary!"), 1u) << log.raw();
}

TEST_F(Microfiche, TraysThatCannotBeLaidOutLeaveAnOrdinaryRoom) {
    struct Case {
        const char* what;
        std::string ini;
        std::string without;
        const char* logged;
    };
    const Case cases[] = {
        {"rows other than columns", tableIni("[Table]\npreffix = FILM\nrows = 2\ncols = 3\ntimer = 0.6\n"), "",
         "2 rows and 3 columns"},
        {"one column", tableIni("[Table]\npreffix = FILM\nrows = 1\ncols = 1\ntimer = 0.6\n"), "",
         "section [Table] key \"rows\" is 1, outside 2 to 9"},
        // Judged before 16 bits would make it -31072.
        {"columns beyond 16 bits", tableIni("[Table]\npreffix = FILM\nrows = 3\ncols = 100000\ntimer = 0.6\n"), "",
         "section [Table] key \"cols\" is 100000, outside 2 to 9"},
        {"no tray section", tableIni(""), "", "no section [Table]"},
        {"a prefix ending in a digit", tableIni("[Table]\npreffix = FILM1\nrows = 3\ncols = 3\ntimer = 0.6\n"), "",
         "ends in a digit"},
        {"a missing film", tableIni(), "FILM23", "no film \"FILM23\""},
        {"no projector", tableIni(), "PROECTOR", "no item \"PROECTOR\""},
        {"no slot", tableIni(), "TARGET", "no item \"TARGET\""},
        {"no bar", tableIni(), "FLASH_VERT", "no item \"FLASH_VERT\""},
        {"a win year of no film", tableIni(), "", "names no film"},
        {"no reels' names", "", "", "no section [KasesInfo]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string ini = c.ini;
        if (std::string(c.logged) == "names no film") ini.replace(ini.find("windata = 1906"), 14, "windata = 1907");
        if (ini.empty()) {
            ini = tableIni();
            ini.replace(ini.find("[KasesInfo]"), 11, "[Other]");
        }
        play(ini, 7, 9, c.without);
        EXPECT_FALSE(room().IsUsable());
        EXPECT_EQ(log.count(c.logged), 1u) << log.raw();
        EXPECT_EQ(log.count("the reader stays idle"), 1u);
        EXPECT_TRUE(room().GetMover().GetItems().empty());
        EXPECT_EQ(tovah.inventory.GetItemsCount(), 9u) << "nothing laid";
        room().SolvePuzzle();
        EXPECT_FALSE(room().GetProector().won);
        // Its record says what it holds: a tray of nothing, read back by the
        // room and by the reader the save inspector uses.
        SaveWriter out;
        room().SaveSelf(nullptr, out);
        SaveReader back(out.data(), out.size());
        room().LoadSelf(nullptr, back);
        EXPECT_FALSE(back.failed()) << back.error();
        SaveReader part(out.data(), out.size());
        CRoomBase::Record base;
        ASSERT_TRUE(CRoomBase::ReadRecord(part, room().GetName(), base));
        cMicrofichePuzzleRoom::Record r;
        EXPECT_TRUE(cMicrofichePuzzleRoom::ReadRecord(part, 2, r)) << part.error();
        EXPECT_TRUE(part.atEnd());
        EXPECT_EQ(r.table.rows, 0);
        EXPECT_EQ(r.table.cols, 0);
    }
}

// Counts of texts looked up while building or searching: each outside 0 to
// 100 is logged, naming the room, section and key, and held to that range.
TEST_F(Microfiche, CountsOfAnswersAreHeldToTheirRange) {
    struct Case {
        const char* key;
        const char* value;
        const char* logged;
        size_t wrong;
        size_t right;
        int extra;
    };
    const Case cases[] = {
        {"answerscount", "100000000", "section [Options] key \"answerscount\" is 100000000, outside 0 to 100: 100", 100,
         2, 2},
        {"trueanswerscount", "-5", "section [Options] key \"trueanswerscount\" is -5, outside 0 to 100: 0", 3, 0, 2},
        {"nExAnswers", "1000", "section [Options] key \"nExAnswers\" is 1000, outside 0 to 100: 100", 3, 2, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        std::string ini = tableIni();
        const std::string key = std::string("\n") + c.key + " = ";
        const size_t at = ini.find(key);
        ASSERT_NE(at, std::string::npos);
        const size_t end = ini.find('\n', at + 1);
        ini.replace(at, end - at, key + c.value);
        play(ini);
        EXPECT_TRUE(room().IsUsable());
        EXPECT_EQ(log.count(c.logged), 1u) << log.raw();
        EXPECT_EQ(room().GetSearch().GetWrongResults().size(), c.wrong);
        EXPECT_EQ(room().GetSearch().GetTrueAnswers().size(), c.right);
        EXPECT_EQ(room().GetSearch().GetExtraSets(), c.extra);
    }
}

TEST_F(Microfiche, TheLayoutLeavesOneGreyFilmARowAndOneInTheProjector) {
    for (unsigned seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        play(tableIni(), seed);
        const auto& t = room().GetTable();
        ASSERT_FALSE(t.notPrepared) << log.raw();
        EXPECT_EQ(t.locked.size(), 2u);
        CSpyItem* loaded = inSlot();
        ASSERT_NE(loaded, nullptr);
        EXPECT_NE(loaded, room().FilmOfYear("1906"));
        EXPECT_EQ(room().GetProector().rightLoaded, false);
        EXPECT_TRUE(item("FIGURE_OPEN").IsVisible());
        EXPECT_EQ(said("MSG_NOFILMSEARCH"), 1u);
        for (int r = 1; r <= 3; ++r) {
            int laid = 0;
            for (int c = 1; c <= 3; ++c) {
                CSpyItem* f = film(r, c);
                const std::string reel = t.pairs.GetInventoryName(f->GetName());
                if (locked(f)) {
                    ++laid;
                    EXPECT_EQ(f->GetColor(), 0xFFC0C0C0u);
                    EXPECT_FALSE(enabled(f));
                    EXPECT_TRUE(f->IsVisible());
                    EXPECT_TRUE(room().GetMover().IsItemInRect(f, f->GetName()));
                    EXPECT_FALSE(held(reel));
                    EXPECT_NE(f, room().FilmOfYear("1906"));
                } else if (f == loaded) {
                    ++laid;
                    EXPECT_TRUE(enabled(f));
                    EXPECT_FALSE(held(reel));
                } else {
                    EXPECT_FALSE(f->IsVisible());
                    EXPECT_EQ(str(f->GetCoord()), str(D3DXVECTOR2(0, 0)));
                    EXPECT_TRUE(held(reel)) << reel;
                }
            }
            EXPECT_EQ(laid, 1) << "row " << r;
        }
        EXPECT_EQ(tovah.inventory.GetItemsCount(), 6u) << "held and gathered reels alike";
    }
}

TEST_F(Microfiche, AReelMissingEverywhereHoldsTheLayoutBack) {
    play(tableIni(), 7, 4, "FICHE_1899");
    EXPECT_TRUE(room().GetTable().notPrepared);
    EXPECT_TRUE(held("FICHE_1883")) << "earlier reels kept";
    EXPECT_TRUE(held("FICHE_1896"));
    EXPECT_FALSE(film(1, 1)->IsVisible()) << "a held reel's film hidden";
    EXPECT_TRUE(film(3, 3)->IsVisible());
    EXPECT_EQ(inSlot(), nullptr);
    // A film of a tray not laid out takes no click.
    press(kRoomX + 50 + 2, kRoomY + 60 + 2);
    EXPECT_EQ(room().GetItemOnCursor(), nullptr);
    // The next entry tries again, and waits again.
    hall->Entry("Case", nullptr);
    EXPECT_TRUE(room().GetTable().notPrepared);
    EXPECT_EQ(inSlot(), nullptr);
}

TEST_F(Microfiche, AnotherPersonageLaysNothing) {
    play();
    hall->Reset();
    rooms_test::PersonageStandIn other;
    personages.currentPersonage = &other;
    hall->Entry("Case", nullptr);
    EXPECT_TRUE(room().GetTable().notPrepared);
    EXPECT_EQ(other.inventory.GetItemsCount(), 0u);
}

TEST_F(Microfiche, AGreyFilmSaysItCannotBeUsed) {
    play();
    CSpyItem* grey = room().GetTable().locked.front();
    const D3DXVECTOR2 at = grey->GetCoord();
    press(static_cast<int>(at.x) + 2, static_cast<int>(at.y) + 2);
    EXPECT_EQ(said("MSG_NOCANUSE"), 1u);
    EXPECT_EQ(room().GetItemOnCursor(), nullptr);
    EXPECT_EQ(str(grey->GetCoord()), str(at));
}

TEST_F(Microfiche, ReelsDroppedOnTheirCellsCompleteLinesAndTheTray) {
    play();
    // The first waiting film of row 1 onto its cell.
    CSpyItem* first = nullptr;
    int column = 0;
    for (int c = 1; c <= 3 && first == nullptr; ++c)
        if (!locked(film(1, c)) && film(1, c) != inSlot()) first = film(1, c), column = c;
    ASSERT_NE(first, nullptr);
    drop(first, 1, column);
    EXPECT_TRUE(snd("microfiche_put").isPlaying());
    EXPECT_TRUE(room().GetMover().IsItemInRect(first, first->GetName()));
    EXPECT_TRUE(first->IsVisible());
    EXPECT_EQ(room().GetItemOnCursor(), nullptr);

    sortAll();
    const auto& t = room().GetTable();
    EXPECT_TRUE(t.sorted) << log.raw();
    EXPECT_TRUE(t.monitorOn);
    EXPECT_EQ(said("MSG_FILMSSORTED"), 1u);
    EXPECT_FALSE(item("MONIK_OFF").IsVisible());
    EXPECT_FALSE(item("BTN_SUBMIT").IsHardLocked());
    EXPECT_TRUE(item("FLASH_HORIZ").IsVisible() || item("FLASH_VERT").IsVisible());
    EXPECT_TRUE(t.timer.Running());
    EXPECT_EQ(t.locked.size(), 9u) << "every line locked";
    EXPECT_EQ(item("YEAR_NAME").GetText(), L"") << "the projector emptied";
    EXPECT_FALSE(item("FIGURE_OPEN").IsVisible());
    // The bars go out when the timer ends.
    frame(0.7f);
    frame(0.1f);
    press(kRoomX + 115, kRoomY + 95);
    EXPECT_FALSE(item("FLASH_HORIZ").IsVisible());
    EXPECT_FALSE(item("FLASH_VERT").IsVisible());
}

// One layout played through: a reel onto a cell not its own, another onto
// its own, the first film taken again and swapped over the second (which
// goes back where the first was taken from), then the projector's film
// swapped over it, which sends it into the slot: the projector loads it.
TEST_F(Microfiche, DraggedFilmsGoToOtherCellsAndSwap) {
    play();
    std::vector<CSpyItem*> waiting;
    for (CSpyItem* f : room().GetTable().films)
        if (!locked(f) && f != inSlot()) waiting.push_back(f);
    ASSERT_EQ(waiting.size(), 6u);
    CSpyItem* loaded = inSlot();
    CSpyItem* const a = waiting[0];
    CSpyItem* const b = waiting[1];
    CSpyItem* const own = waiting[2];
    auto cellOf = [](CSpyItem* f) { return std::make_pair(f->GetName()[4] - '0', f->GetName()[5] - '0'); };
    auto corner = [](std::pair<int, int> rc) {
        return D3DXVECTOR2(kRoomX + 10 + 20 * (rc.second - 1), kRoomY + 20 * rc.first);
    };

    drop(a, cellOf(b).first, cellOf(b).second);
    EXPECT_TRUE(snd("microfiche_put").isPlaying());
    EXPECT_TRUE(room().GetMover().IsItemInRect(a, b->GetName())) << "another film's cell takes it";
    EXPECT_EQ(str(a->GetCoord()), str(corner(cellOf(b))));
    EXPECT_TRUE(a->IsVisible());
    drop(own, cellOf(own).first, cellOf(own).second);
    EXPECT_TRUE(room().GetMover().IsItemInRect(own, own->GetName()));
    EXPECT_FALSE(locked(own)) << "its lines are not complete";
    snd("microfiche_put").stop();

    // Taken: its reel on the cursor, the film drawn at the mouse.
    press(static_cast<int>(a->GetCoord().x) + 2, static_cast<int>(a->GetCoord().y) + 2);
    EXPECT_TRUE(snd("microfiche_get").isPlaying());
    EXPECT_EQ(room().GetItemOnCursor(), reelOf(a));
    moveTo(kRoomX + 100, kRoomY + 90);
    frame(0);
    int mouseX = 0, mouseY = 0;
    input->getMouseCursorPos(mouseX, mouseY);
    EXPECT_EQ(str(a->GetCoord()), str(D3DXVECTOR2(static_cast<float>(mouseX), static_cast<float>(mouseY))));
    EXPECT_NEAR(mouseX, kRoomX + 100, 1);

    // Over the occupied cell: swapped.
    press(static_cast<int>(corner(cellOf(own)).x) + 1, static_cast<int>(corner(cellOf(own)).y) + 1);
    EXPECT_EQ(room().GetItemOnCursor(), nullptr);
    EXPECT_TRUE(snd("microfiche_put").isPlaying());
    EXPECT_EQ(str(a->GetCoord()), str(corner(cellOf(own))));
    EXPECT_EQ(str(own->GetCoord()), str(corner(cellOf(b)))) << "back where the first was taken from";
    EXPECT_EQ(room().GetMover().GetItemInRect(b->GetName()), own);
    EXPECT_FALSE(item("FIGURE_OPEN").IsVisible() && room().GetProector().rightLoaded);

    // Only the film taken last swaps: a reel dropped on an occupied cell
    // stays on the cursor.
    drop(b, cellOf(own).first, cellOf(own).second);
    EXPECT_EQ(room().GetItemOnCursor(), reelOf(b));
    EXPECT_EQ(room().GetMover().GetItemInRect(own->GetName()), a);
    room().SetItemOnCursor(nullptr, nullptr, nullptr);
    tovah.inventory.AddItem(reelOf(b));

    // The projector's film over the first one: the first goes into the slot.
    press(kRoomX + 80 + 2, kRoomY + 30 + 2);
    ASSERT_EQ(room().GetItemOnCursor(), reelOf(loaded));
    EXPECT_EQ(item("YEAR_NAME").GetText(), L"");
    snd("microfiche_charging").stop();
    press(static_cast<int>(corner(cellOf(own)).x) + 1, static_cast<int>(corner(cellOf(own)).y) + 1);
    EXPECT_EQ(room().GetItemOnCursor(), nullptr);
    EXPECT_EQ(inSlot(), a);
    EXPECT_EQ(str(loaded->GetCoord()), str(corner(cellOf(own))));
    EXPECT_TRUE(snd("microfiche_charging").isPlaying());
    EXPECT_TRUE(item("FIGURE_OPEN").IsVisible());
    EXPECT_EQ(item("YEAR_NAME").GetText(), StringToWString(room().YearOf(a)));
    EXPECT_EQ(room().GetProector().rightLoaded, a == room().FilmOfYear("1906"));
    EXPECT_FALSE(room().GetProector().won) << "no search yet";
    EXPECT_EQ(said("MSG_NOFILMSEARCH"), 1u) << "said once, at the layout";
}

TEST_F(Microfiche, TheSearch) {
    struct Case {
        const char* one;
        const char* two;
        bool right;
        const char* message;
    };
    const Case cases[] = {
        {"", "tower clock", true, "MSG_NOFILMSSORTED"},
        {"Clock, TOWER clock", "", true, "MSG_NOFILMSSORTED"},
        {"belfry", "", true, "MSG_NOFILMSSORTED"},
        {"clock tower bell", "", false, "MSG_ANSWERALMOSTTRUE"},
        {"clock", "", false, "MSG_ANSWERALMOSTTRUE"},
        {"tower", "", false, "MSG_FAILDSEARCH"},
        {"", "", false, "MSG_FAILDSEARCH"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.one) + "|" + c.two);
        play();
        gui.messages.clear();
        search(c.one, c.two);
        EXPECT_EQ(room().GetSearch().IsSearched(), c.right);
        EXPECT_EQ(said(c.message), 1u);
        if (c.right) {
            EXPECT_EQ(room().GetProector().toFind, room().FilmOfYear("1906"));
            EXPECT_EQ(item("RESULTS").GetText(), L"1906: clock tower unveiled");
            EXPECT_TRUE(item("BTN_SUBMIT").IsHardLocked());
        } else {
            EXPECT_EQ(room().GetProector().toFind, nullptr);
            // A results item without a font takes one line.
            const std::wstring text = item("RESULTS").GetText();
            EXPECT_EQ(std::count(text.begin(), text.end(), L'\n'), 1);
        }
    }
}

TEST_F(Microfiche, WrongResultsMends) {
    // None: the results emptied; one: every line is it; both logged.
    for (const char* count : {"0", "1"}) {
        SCOPED_TRACE(count);
        std::string ini = tableIni();
        ini.replace(ini.find("answerscount = 3"), 16, std::string("answerscount = ") + count);
        play(ini);
        EXPECT_EQ(log.count("wrong results: the lines cannot differ"), 1u) << log.raw();
        item("RESULTS").SetText(L"old");
        search("bells", "");
        EXPECT_EQ(item("RESULTS").GetText(), count == std::string("0") ? L"" : L"Bell foundry\n");
    }
    // No true answers and no extra sets: no search is right.
    std::string ini = tableIni();
    ini.replace(ini.find("trueanswerscount = 2\nnExAnswers = 2"), 35, "trueanswerscount = 0");
    play(ini);
    EXPECT_EQ(log.count("no true answers"), 1u) << log.raw();
    search("anything", "");
    EXPECT_FALSE(room().GetSearch().IsSearched());
}

// A wrong search fills the results screen with as many lines as its font
// fits, rounded up from a little over half a line: each of the three wrong
// results once before any comes again, and each line unlike the one above
// it.
TEST_F(Microfiche, AWrongSearchFillsTheResultsScreenByItsFont) {
    loadFont();
    struct Case {
        const char* what;
        int height;
        long lines;
    };
    const Case cases[] = {{"2.5 lines high", 50, 4}, {"0.4 lines high", 8, 1}, {"exactly 2 lines", 40, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        resultsKeys = "Width = 60\nHeight = " + std::to_string(c.height) + "\nFont = Main\n";
        play();
        ASSERT_NE(item("RESULTS").GetFont(), nullptr);
        for (unsigned seed = 1; seed <= 5; ++seed) {
            std::srand(seed);
            search("bells", "");
            const std::wstring text = item("RESULTS").GetText();
            EXPECT_EQ(std::count(text.begin(), text.end(), L'\n'), c.lines) << seed;
            std::vector<std::wstring> shown;
            for (size_t from = 0, to; (to = text.find(L'\n', from)) != std::wstring::npos; from = to + 1) {
                const std::wstring line = text.substr(from, to - from);
                if (!shown.empty()) {
                    EXPECT_NE(line, shown.back()) << "neighbouring lines differ";
                }
                if (shown.size() < 3) {
                    EXPECT_EQ(std::count(shown.begin(), shown.end(), line), 0) << "line " << shown.size() + 1;
                }
                EXPECT_TRUE(line == L"Bell foundry" || line == L"Harbour" || line == L"Mill fire");
                shown.push_back(line);
            }
        }
    }
}

TEST_F(Microfiche, KeysWaitForTheSortedTrayAndStopAfterTheRightSearch) {
    play();
    EXPECT_TRUE(item("BTN_SUBMIT").IsHardLocked());
    room().GetSearch().GetBoxes().ActionOnClick(&item("EDITBOX1"));
    ASSERT_NE(room().GetSearch().GetBoxes().GetActive(), nullptr);
    key('c');
    EXPECT_EQ(room().GetSearch().GetBoxes().GetActive()->GetText(), "");
    sortAll();
    ASSERT_TRUE(room().GetTable().monitorOn);
    key('c');
    EXPECT_EQ(room().GetSearch().GetBoxes().GetActive()->GetText(), "c");
    search("clock", "tower");
    ASSERT_TRUE(room().GetSearch().IsSearched());
    room().GetSearch().GetBoxes().ActionOnClick(&item("EDITBOX1"));
    const std::string typed = room().GetSearch().GetBoxes().GetActive()->GetText();
    key('x');
    EXPECT_EQ(room().GetSearch().GetBoxes().GetActive()->GetText(), typed);
}

TEST_F(Microfiche, TheRightFilmInTheProjectorWinsAfterTheSearch) {
    play();
    sortAll();
    ASSERT_TRUE(room().GetTable().monitorOn);
    search("clock", "tower");
    ASSERT_TRUE(room().GetSearch().IsSearched());
    EXPECT_EQ(said("MSG_TRUESEARCHFILMSSORTED"), 1u);
    CSpyItem* toFind = room().FilmOfYear("1906");
    EXPECT_FALSE(locked(toFind)) << "never lockable";
    // Taken out of its cell and into the slot.
    const D3DXVECTOR2 at = toFind->GetCoord();
    press(static_cast<int>(at.x) + 2, static_cast<int>(at.y) + 2);
    ASSERT_NE(room().GetItemOnCursor(), nullptr);
    EXPECT_TRUE(snd("microfiche_get").isPlaying());
    press(kRoomX + 80 + 2, kRoomY + 30 + 2);
    EXPECT_EQ(inSlot(), toFind);
    EXPECT_TRUE(snd("microfiche_charging").isPlaying());
    EXPECT_TRUE(item("FIGURE_OPEN").IsVisible());
    EXPECT_EQ(item("YEAR_NAME").GetText(), L"1906");
    EXPECT_TRUE(room().GetProector().won);
    EXPECT_EQ(said("MSG_FINDFILM"), 1u);
    EXPECT_TRUE(item("CLIPPING").IsVisible());
    for (int k = 0; k < 9; ++k) EXPECT_FALSE(held(reelName(k))) << k;
    // Won, the films stay put, but the report answers a click (Tovah
    // thinks about it).
    press(kRoomX + 80 + 2, kRoomY + 30 + 2);
    EXPECT_EQ(room().GetItemOnCursor(), nullptr);
    EXPECT_EQ(inSlot(), toFind);
    press(kRoomX + 100 + 2, kRoomY + 80 + 2);
    EXPECT_NE(std::find(tovah.told.begin(), tovah.told.end(), "about:CLIPPING"), tovah.told.end());
}

TEST_F(Microfiche, NoFilmEntersTheSlotBeforeTheSearch) {
    play();
    // The projector's film taken out empties the plate.
    press(kRoomX + 80 + 2, kRoomY + 30 + 2);
    ASSERT_NE(room().GetItemOnCursor(), nullptr);
    EXPECT_EQ(item("YEAR_NAME").GetText(), L"");
    EXPECT_FALSE(item("FIGURE_OPEN").IsVisible());
    press(kRoomX + 80 + 2, kRoomY + 30 + 2);
    EXPECT_EQ(inSlot(), nullptr) << "the slot is closed";
}

TEST_F(Microfiche, SolveMidSortWins) {
    play();
    room().SolvePuzzle();
    EXPECT_TRUE(room().GetProector().won);
    EXPECT_EQ(item("YEAR_NAME").GetText(), L"1906");
    EXPECT_EQ(inSlot(), room().FilmOfYear("1906"));
    EXPECT_TRUE(item("FIGURE_OPEN").IsVisible());
    EXPECT_FALSE(item("MONIK_OFF").IsVisible());
    EXPECT_TRUE(item("CLIPPING").IsVisible());
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 3; ++c) {
            CSpyItem* f = film(r, c);
            EXPECT_TRUE(f->IsVisible());
            EXPECT_TRUE(f->IsHardLocked());
            if (f != room().FilmOfYear("1906")) {
                EXPECT_TRUE(room().GetMover().IsItemInRect(f, f->GetName()));
            }
        }
    EXPECT_EQ(tovah.inventory.GetItemsCount(), 0u);
    gui.messages.clear();
    room().SolvePuzzle();
    EXPECT_TRUE(gui.messages.empty()) << "won: nothing";
}

// Solve after a step done by hand does what is left and says no line of a
// step already done again: the tray sorted by hand has lit the terminal
// and said so; the search made by hand has said its line.
TEST_F(Microfiche, SolveAfterStepsByHandSaysNoneOfTheirLinesAgain) {
    const struct {
        const char* what;
        bool search;
    } cases[] = {{"the tray sorted", false}, {"the tray sorted and the index searched", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        play();
        sortAll();
        ASSERT_TRUE(room().GetTable().monitorOn);
        if (c.search) search("clock", "tower");
        ASSERT_EQ(room().GetSearch().IsSearched(), c.search);
        room().SolvePuzzle();
        EXPECT_TRUE(room().GetProector().won);
        EXPECT_TRUE(item("CLIPPING").IsVisible());
        EXPECT_EQ(said("MSG_FILMSSORTED"), 1u);
        EXPECT_EQ(said("MSG_TRUESEARCHFILMSSORTED"), c.search ? 1u : 0u);
        EXPECT_EQ(said("MSG_FINDFILM"), 1u);
    }
}

// Both words of an answer set typed into one box, as a player types them,
// are the set: each box takes the longest set of the room's answers whole
// (the true answers and the extra sets alike). A game saved by a build
// whose boxes took fewer goes on with the room's length.
TEST_F(Microfiche, OneBoxTakesBothWordsOfTheLongestAnswerSet) {
    texts = kTexts;
    texts.replace(texts.find("TRUE_ANSWER1_2 \"\""), 17, "TRUE_ANSWER1_2 \"SOCIETY\"");
    texts.replace(texts.find("TRUE_ANSWER2_2 \"\""), 17, "TRUE_ANSWER2_2 \"CLOCK\"");
    const char* const typings[] = {"society clock", "clock tower"};
    for (const std::string typed : typings) {
        SCOPED_TRACE(typed);
        play();
        sortAll();
        room().GetSearch().GetBoxes().ActionOnClick(&item("EDITBOX2"));
        cEditBox* box = room().GetSearch().GetBoxes().GetActive();
        ASSERT_NE(box, nullptr);
        for (char c : typed) key(c);
        EXPECT_EQ(box->GetText(), typed);
        gui.messages.clear();
        room().HandleOnEnter(GUI::EventArgs());
        EXPECT_TRUE(room().GetSearch().IsSearched());
        EXPECT_EQ(said("MSG_TRUESEARCHFILMSSORTED"), 1u);
        EXPECT_EQ(said("MSG_ANSWERALMOSTTRUE"), 0u);
    }
    for (const cEditBox& box : room().GetSearch().GetBoxes().Get())
        EXPECT_EQ(box.GetMaxLength(), std::string("society clock").size());

    for (cEditBox& box : room().GetSearch().GetBoxes().Get()) {
        box.SetText("clock");
        box.SetMaxLength(cEditBox::kDefaultMaxLength);
    }
    SaveWriter out;
    room().SaveSelf(nullptr, out);
    hall->Reset();
    hall->SetScrCoord(D3DXVECTOR2(kRoomX, kRoomY), nullptr);
    SaveReader in(out.data(), out.size());
    room().LoadSelf(nullptr, in);
    ASSERT_FALSE(in.failed()) << in.error();
    for (const cEditBox& box : room().GetSearch().GetBoxes().Get()) {
        EXPECT_EQ(box.GetText(), "clock");
        EXPECT_EQ(box.GetMaxLength(), std::string("society clock").size());
    }
}

// Saved as the game saves it, the room with its items, and loaded into the
// room reset and placed again where it lay: every film lies where it lay,
// the projector's film in the slot, and play goes on from there.
TEST_F(Microfiche, ASavedGameBringsTheFilmsBackToTheirPlaces) {
    play();
    CSpyItem* first = nullptr;
    int column = 0;
    for (int c = 1; c <= 3 && first == nullptr; ++c)
        if (!locked(film(2, c)) && film(2, c) != inSlot()) first = film(2, c), column = c;
    ASSERT_NE(first, nullptr);
    drop(first, 2, column);
    ASSERT_TRUE(room().GetMover().IsItemInRect(first, first->GetName()));
    CSpyItem* slotFilm = inSlot();
    ASSERT_NE(slotFilm, nullptr);
    std::vector<std::string> placed;
    for (CSpyItem* f : room().GetTable().films) placed.push_back(str(f->GetCoord()) + (f->IsVisible() ? " shown" : ""));
    const std::string file = dir / "game.save";
    {
        SaveLoadSystem system;
        system.BeginSave(file, SaveLoadSystem::SAVED_GAME_VERSION);
        system.SaveEntity(hall.get());
        ASSERT_TRUE(system.Finish());
    }
    hall->Reset();
    hall->SetScrCoord(D3DXVECTOR2(kRoomX, kRoomY), nullptr);
    ASSERT_NE(inSlot(), slotFilm);
    {
        SaveLoadSystem system;
        ASSERT_TRUE(system.BeginLoad(file, SaveLoadSystem::SAVED_GAME_VERSION));
        EXPECT_TRUE(system.LoadEntity(hall.get())) << log.raw();
        system.Finish();
    }
    std::vector<std::string> back;
    for (CSpyItem* f : room().GetTable().films) back.push_back(str(f->GetCoord()) + (f->IsVisible() ? " shown" : ""));
    EXPECT_EQ(back, placed);
    EXPECT_EQ(inSlot(), slotFilm);
    EXPECT_TRUE(room().GetMover().IsItemInRect(first, first->GetName()));
    EXPECT_EQ(item("YEAR_NAME").GetText(), StringToWString(room().YearOf(slotFilm)));
    // The projector's film taken out and put into its own cell.
    const std::string cell = slotFilm->GetName();
    const int r = cell[4] - '0', c = cell[5] - '0';
    press(kRoomX + 80 + 2, kRoomY + 30 + 2);
    ASSERT_EQ(room().GetItemOnCursor(), reelOf(slotFilm));
    press(kRoomX + 10 + 20 * (c - 1) + 1, kRoomY + 20 * r + 1);
    EXPECT_TRUE(room().GetMover().IsItemInRect(slotFilm, cell));
    EXPECT_EQ(str(slotFilm->GetCoord()), str(D3DXVECTOR2(kRoomX + 10 + 20 * (c - 1), kRoomY + 20 * r)));
}

// The record ends with the mover's part, in the tray's shape, and the
// projector's fields: here after Solve mid-sort.
TEST_F(Microfiche, TheRecordsTailAfterSolve) {
    play();
    CSpyItem* loaded = inSlot();
    ASSERT_NE(loaded, nullptr);
    room().SolvePuzzle();
    const auto s16 = [](int v) { return bytes({v & 0xFF, (v >> 8) & 0xFF}); };
    const auto rect = [&](int x, int y, int w, int h) { return s16(x) + s16(y) + s16(w) + s16(h); };
    // Every film locked, so none enabled; the cells (hit, place, open) in
    // name order, the slot last, opened by Solve.
    std::string mover = std::string(9, '\0');
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 3; ++c) {
            const int x = 10 + 20 * (c - 1), y = 20 * r;
            mover += rect(x - 3, y - 8, 19, 16) + rect(x, y, 16, 8) + bytes({1});
        }
    mover += rect(80, 20, 16, 32) + rect(80, 30, 16, 16) + bytes({1});
    // Take, put, swap; the ghost colour; no action this frame, the last
    // one the layout's put into the slot; the ghost shown; nothing active
    // or carried.
    mover += bytes({1, 1, 1}) + u32(0x40FFFFFF) + u32(0) + z("TARGET") + z("") + z(loaded->GetFullName()) +
             bytes({1}) + f32(0) + f32(0) + bytes({0}) + z("") + z("");
    const std::string projector = z("Hall:TARGET") + z("Hall:FIGURE_OPEN") + z("Hall:PROECTOR") +
                                  z("Hall:YEAR_NAME") + z("") + z("1906") + bytes({0, 1}) + z("Hall:CLIPPING");
    SaveWriter out;
    room().SaveSelf(nullptr, out);
    const std::string whole = game_test::written(out);
    const std::string expected = mover + projector;
    ASSERT_GE(whole.size(), expected.size());
    EXPECT_EQ(hex(whole.substr(whole.size() - expected.size())), hex(expected));
}

TEST_F(Microfiche, TheRecordComesBackAndRefusesOtherTrays) {
    play();
    search("clock", "tower");
    SaveWriter out;
    room().SaveSelf(nullptr, out);
    const std::string saved(reinterpret_cast<const char*>(out.data()), out.size());
    hall->Reset();
    hall->SetScrCoord(D3DXVECTOR2(kRoomX, kRoomY), nullptr);
    ASSERT_FALSE(room().GetSearch().IsSearched());
    SaveReader in(out.data(), out.size());
    room().LoadSelf(nullptr, in);
    ASSERT_FALSE(in.failed()) << in.error();
    EXPECT_TRUE(in.atEnd());
    EXPECT_TRUE(room().GetSearch().IsSearched());
    EXPECT_EQ(room().GetProector().toFind, room().FilmOfYear("1906"));
    EXPECT_EQ(room().GetTable().locked.size(), 2u);
    EXPECT_FALSE(room().GetTable().notPrepared);

    // The inspector reads it whole.
    {
        SaveReader whole(out.data(), out.size());
        CRoomBase::Record base;
        ASSERT_TRUE(CRoomBase::ReadRecord(whole, "Hall", base));
        cMicrofichePuzzleRoom::Record record;
        ASSERT_TRUE(cMicrofichePuzzleRoom::ReadRecord(whole, 2, record)) << whole.error();
        EXPECT_TRUE(whole.atEnd());
        EXPECT_EQ(record.table.prefix, "FILM");
        EXPECT_EQ(record.table.rows, 3);
        EXPECT_EQ(record.table.toFind, "Hall:FILM32");
        EXPECT_EQ(record.table.mover.places.size(), 10u);
    }

    auto refused = [&](std::string record, const std::string& from, const std::string& to) {
        const size_t at = record.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        record.replace(at, from.size(), to);
        hall->Reset();
        SaveReader bad(reinterpret_cast<const unsigned char*>(record.data()), record.size());
        room().LoadSelf(nullptr, bad);
        EXPECT_TRUE(bad.failed()) << from;
        EXPECT_FALSE(room().GetSearch().IsSearched()) << "nothing taken";
    };
    refused(saved, std::string("FILM\0", 5), std::string("FILX\0", 5));
    refused(saved, "Hall:FLASH_VERT", "Hall:FLASH_HORIZ");
    refused(saved, std::string("Hall:YEAR_NAME\0Hall:FILM32", 26), std::string("Hall:YEAR_NAME\0Hall:FILM31", 26));
    refused(saved, "Hall:RESULTS", "Hall:EDITBOX1");
}

// ---- what the save inspector prints

using game_test::hasLine;
using game_test::inspect;
using game_test::RawRecord;

// Mid-sort, after the right search: the boxes' words, the flags, the tray,
// the locked films, the reels, the films the mover lets go and every
// place, the slot still closed. A tray of ten rows is refused.
TEST_F(Microfiche, TheSaveInspectorPrintsTheReaderAndRefusesATrayOfTenRows) {
    play();
    search("clock", "tower");
    const std::string file = dir / "copy.dat";
    const vorn_test::CommandRun run = inspect(VORN_SAVEDUMP, file, *hall);
    EXPECT_EQ(run.status, 0) << run.out;
    std::vector<std::string> lines = {
        "  typing box \"Hall:EDITBOX1\" text \"clock\"",
        "  typing box \"Hall:EDITBOX2\" text \"tower\"",
        "  microfiche: searched 1 sorted 0 monitor on 0 laid out 1 right film loaded 0 won 0",
        "  tray \"FILM\" 3x3 win year \"1906\" film to find \"Hall:FILM32\"",
        "  reel \"FILM11\" = \"FICHE_1883\" item \"room_ChronicleOffice:FICHE_1883\"",
        "  mover place 30,40 16x8 hit 27,32 19x16 open",
        "  mover place 80,30 16x16 hit 80,20 16x32 closed",
        "  mover last action 0 place \"TARGET\" item \"" + inSlot()->GetFullName() + "\" partner \"\"",
        "result: loads"};
    std::string films = "  mover: films enabled";
    for (CSpyItem* f : room().GetTable().films) films += enabled(f) ? " 1" : " 0";
    lines.push_back(films);
    for (CSpyItem* f : room().GetTable().locked) lines.push_back("  locked film \"" + f->GetFullName() + "\"");
    for (const std::string& line : lines) EXPECT_TRUE(hasLine(run.out, line)) << line << "\n" << run.out;

    SaveWriter out;
    room().SaveSelf(nullptr, out);
    std::string record = game_test::written(out);
    const std::string tray = z("FILM") + bytes({3, 0, 3, 0});
    const size_t at = record.find(tray);
    ASSERT_NE(at, std::string::npos);
    record.replace(at, tray.size(), z("FILM") + bytes({10, 0, 3, 0}));
    RawRecord tenRows(hall->GetEntityName(), record);
    const vorn_test::CommandRun refused = inspect(VORN_SAVEDUMP, file, tenRows);
    EXPECT_EQ(refused.status, 1) << refused.out;
    EXPECT_NE(refused.out.find("  refused: the microfiche's part: "), std::string::npos) << refused.out;
    EXPECT_NE(refused.out.find("a tray of 10 rows and 3 columns"), std::string::npos) << refused.out;
    EXPECT_EQ(refused.out.find("  microfiche:"), std::string::npos) << refused.out;

    // A reader built idle, with one typing box: the inspector reads the
    // record as the game writes it.
    play(tableIni("[Table]\npreffix = FILM\nrows = 2\ncols = 3\ntimer = 0.6\n"), 7, 9, "EDITBOX2");
    ASSERT_FALSE(room().IsUsable());
    const vorn_test::CommandRun idle = inspect(VORN_SAVEDUMP, file, *hall);
    EXPECT_EQ(idle.status, 0) << idle.out;
    EXPECT_NE(idle.out.find("  typing box \"Hall:EDITBOX1\" text "), std::string::npos) << idle.out;
    EXPECT_EQ(idle.out.find("EDITBOX2"), std::string::npos) << idle.out;
    EXPECT_TRUE(hasLine(idle.out, "result: loads")) << idle.out;
}

// Records the room cannot take: refused whole, the room as it was. The
// save inspector refuses those it can judge without the rooms (`judged`),
// and takes the others saying what it could not judge.
TEST_F(Microfiche, RecordsNamingWhatTheRoomDoesNotHoldAreRefused) {
    play();
    search("clock", "tower");
    const std::string saved = [&] {
        SaveWriter out;
        room().SaveSelf(nullptr, out);
        return game_test::written(out);
    }();
    const auto swapped = [&](const std::string& from, const std::string& to) {
        return game_test::swapped(saved, from, to);
    };
    CSpyItem* loaded = inSlot();
    ASSERT_NE(loaded, nullptr);
    const std::string lastPut = z("TARGET") + z("") + z(loaded->GetFullName());
    // The row bars' count follows the vertical bar's name; the first bar's
    // shown flag, then its place.
    const std::string rowBars = z("Hall:FLASH_VERT") + u32(3);
    const size_t barAt = saved.find(rowBars);
    ASSERT_NE(barAt, std::string::npos);
    std::string barNowhere = saved;
    barNowhere.replace(barAt + rowBars.size() + 1, 4, f32(std::numeric_limits<float>::infinity()));
    const struct {
        const char* what;
        std::string data;
        bool judged;
    } rows[] = {
        // The box would type into the report.
        {"a typing box of another item", swapped("Hall:EDITBOX1", "Hall:CLIPPING"), false},
        // The layout looks the win year's film up and would find none.
        {"a win year of no film",
         swapped(std::string("Hall:FILM32\0" "1906", 16), std::string("Hall:FILM32\0" "1907", 16)), false},
        {"a film to find that is not there",
         swapped(std::string("Hall:YEAR_NAME\0Hall:FILM32", 26), std::string("Hall:YEAR_NAME\0Hall:FILM99", 26)),
         false},
        {"a film put last that is not there", swapped(lastPut, z("TARGET") + z("") + z("Hall:FILM99")), false},
        // A bar shown there would be drawn nowhere.
        {"a bar's place that is not finite", barNowhere, true},
    };
    hall->Reset();
    hall->SetScrCoord(D3DXVECTOR2(kRoomX, kRoomY), nullptr);
    const std::string before = [&] {
        SaveWriter out;
        room().SaveSelf(nullptr, out);
        return game_test::written(out);
    }();
    const std::string file = dir / "copy.dat";
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        SaveReader in = game_test::readerOver(row.data);
        room().LoadSelf(nullptr, in);
        EXPECT_TRUE(in.failed());
        EXPECT_NE(in.error().find("Hall: the microfiche's part of the record "), std::string::npos) << in.error();
        SaveWriter out;
        room().SaveSelf(nullptr, out);
        EXPECT_EQ(hex(game_test::written(out)), hex(before)) << "nothing taken";
        RawRecord raw(hall->GetEntityName(), row.data);
        const vorn_test::CommandRun dump = inspect(VORN_SAVEDUMP, file, raw);
        if (row.judged) {
            EXPECT_EQ(dump.status, 1) << dump.out;
            EXPECT_NE(dump.out.find("  refused: the microfiche's part: "), std::string::npos) << dump.out;
        } else {
            EXPECT_EQ(dump.status, 0) << dump.out;
            EXPECT_NE(dump.out.find("  not judged here (the room as built): "), std::string::npos) << dump.out;
        }
    }
}

// The search's words are the room's texts and settings as built now: a
// game saved under another language, before an answer's text was mended, or
// by a build of fewer extra answer sets loads whole, keeps its search and
// searches by the room's words, the page found by an extra set the saving
// build did not have; a right search shows the room's line for the page.
TEST_F(Microfiche, TheSearchKeepsTheRoomsWordsWhateverTheRecordHolds) {
    texts.replace(texts.find("TRUE_ANSWER1_2 \"\""), 17, "TRUE_ANSWER1_2 \"ASHDOWN\"");
    play();
    search("clock", "tower");
    ASSERT_TRUE(room().GetSearch().IsSearched());
    // The screen as a game of another language left it.
    item("RESULTS").SetText(L"1906 : la tour de l'horloge");
    const std::string saved = [&] {
        SaveWriter out;
        room().SaveSelf(nullptr, out);
        return game_test::written(out);
    }();
    const auto wide = [](const std::wstring& text) {
        SaveWriter out;
        PutValue(out, text);
        return game_test::written(out);
    };
    const auto swapped = [&](const std::string& from, const std::string& to) {
        return game_test::swapped(saved, from, to);
    };
    const struct {
        const char* what;
        std::string data;
    } rows[] = {
        {"true answers of another language", swapped(z("CLOCK") + z("TOWER"), z("HORLOGE") + z("TOUR"))},
        {"no true answers", swapped(u32(2) + z("CLOCK") + z("TOWER"), u32(0))},
        {"wrong results of another language", swapped(wide(L"Harbour"), wide(L"Port"))},
        // The extra sets' count comes just before the tray's prefix.
        {"one extra set, as an earlier build saved it", swapped(u32(2) + z("FILM"), u32(1) + z("FILM"))},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        hall->Reset();
        hall->SetScrCoord(D3DXVECTOR2(kRoomX, kRoomY), nullptr);
        item("RESULTS").SetText(L"1906 : la tour de l'horloge");
        SaveReader in = game_test::readerOver(row.data);
        room().LoadSelf(nullptr, in);
        ASSERT_FALSE(in.failed()) << in.error();
        EXPECT_TRUE(in.atEnd());
        EXPECT_TRUE(room().GetSearch().IsSearched());
        EXPECT_EQ(item("RESULTS").GetText(), L"1906: clock tower unveiled");
        const cMicroficheSearch& terminal = room().GetSearch();
        EXPECT_EQ(terminal.GetTrueAnswers(), (std::list<std::string>{"CLOCK", "TOWER"}));
        EXPECT_EQ(terminal.GetWrongResults(), (std::vector<std::wstring>{L"Bell foundry", L"Harbour", L"Mill fire"}));
        EXPECT_EQ(terminal.GetExtraSets(), 2);
        // The save inspector reads it whole, as before.
        RawRecord raw(hall->GetEntityName(), row.data);
        const vorn_test::CommandRun dump = inspect(VORN_SAVEDUMP, dir / "copy.dat", raw);
        EXPECT_EQ(dump.status, 0) << dump.out;
        EXPECT_TRUE(hasLine(dump.out, "result: loads")) << dump.out;
        for (const auto& [one, two, right] : {std::tuple{"ashdown", "", true}, std::tuple{"tower", "clock", true},
                                              std::tuple{"horloge", "tour", false}}) {
            search(one, two);
            EXPECT_EQ(room().GetSearch().IsSearched(), right) << one << " " << two;
        }
    }
}

}  // namespace
