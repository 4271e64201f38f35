#pragma once

// The crime lab's two rooms in one rooms manager, written at test time:
// "zoom_CrimeLabMain", a test bench whose class records which of its
// operations run, and "zoom_CrimeLabButtles", the bottle row. Both hold
// the bottles B1.. and their tags TB1.. as text items (16 x 16, 30 pixels
// apart, five to a line) whose texts come from each room's text file: "lab Bn" and "lab
// tag n" in the lab, "row Bn" and "row tag n" in the row. The bench's
// other items are 16 x 16 squares; its table cells are 20 x 10 at (100,
// 200) and (100, 250). The bottle and reaction sounds are in the shared
// group; the caption font is made here.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <list>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "game/investigation/CPuzzleRoomKinds.h"
#include "game/puzzles/crimelabbuttles/cCrimeLabButtles.h"
#include "game/puzzles/testbench/cBasePoizonPuzzle2.h"
#include "game/rooms/CRoomFactory.h"
#include "game/rooms/RoomPlayFixture.h"
#include "game/scene/CSpyItem.h"
#include "vorn/audio/aSound.h"
#include "vorn/audio/aSoundManager.h"
#include "vorn/file/aFileServer.h"

// The bench's bottles, pipette and dish with their private fields in reach.
class cBenchReactionProbe {
public:
    explicit cBenchReactionProbe(cBenchReaction& reaction) : m_reaction(reaction) {}
    cBenchReaction::TARELKA& Tarelka() { return m_reaction.m_tarelka; }
    cBenchReaction::PIPETKA& Pipetka() { return m_reaction.m_pipetka; }
    cBenchReaction::ACTIVE_BUTTLE& Active() { return m_reaction.m_active; }
    cBenchReaction::ShowEffectData& ShowEffect() { return m_reaction.m_showEffect; }
    std::map<std::string, cBenchReaction::Reaction>& Reactions() { return m_reaction.m_reactions; }
    std::list<std::string>& RequiredOrder() { return m_reaction.m_requiredOrder; }
    CSpyItem*& EffectItem() { return m_reaction.m_effectItem; }
    CSpyItem*& ColorImage() { return m_reaction.m_colorImage; }
    cAnimValueChanger& CaptionAnim() { return m_reaction.m_captionAnim; }
    std::wstring& Caption() { return m_reaction.m_caption; }
    aFont& CaptionFont() { return m_reaction.m_font; }

private:
    cBenchReaction& m_reaction;
};

namespace lab_test {

// The bench with its operations noted and its protected fields in reach.
class TestBench : public cBasePoizonPuzzle2 {
public:
    static std::string GetClassStaticName() { return "TestBench"; }
    std::string GetClassName() const override { return GetClassStaticName(); }

    void PrepareCells() override {
        calls.push_back("PrepareCells");
        cBasePoizonPuzzle2::PrepareCells();
    }
    bool CheckNeededToGameItems() override {
        calls.push_back("CheckNeededToGameItems");
        return ready;
    }
    void PrepareForGame(bool show) override {
        calls.push_back(show ? "PrepareForGame(1)" : "PrepareForGame(0)");
        cBasePoizonPuzzle2::PrepareForGame(show);
    }

    void SetReshuffle() { m_reshuffle = true; }
    void OnGameFailed() override {
        calls.push_back("OnGameFailed");
        cBasePoizonPuzzle2::OnGameFailed();
    }
    void OnTryToGameWin() override {
        calls.push_back("OnTryToGameWin");
        cBasePoizonPuzzle2::OnTryToGameWin();
    }
    void OnCheckInfoAboutTest() override {
        calls.push_back("OnCheckInfoAboutTest");
        cBasePoizonPuzzle2::OnCheckInfoAboutTest();
    }
    bool CursorInside() const { return m_cursorInside; }
    cBenchReaction& Bench() { return m_reaction; }
    cBenchReactionProbe Probe() { return cBenchReactionProbe(m_reaction); }
    // A bottle on the table as a click puts it there.
    void PlaceOnTable(CSpyItem* shelf) {
        Active().Set(m_reaction.GetBigButtle(), shelf);
        m_reaction.SetButtleVisible(m_reaction.GetBigButtle(), true);
        m_reaction.SetButtleVisible(shelf, false);
    }
    void SetDish(CSpyItem* dish) { m_reaction.SetDish(dish); }
    void SetAnswerPending() { m_answerPending = true; }
    std::map<std::string, Reaction>& Reactions() { return Probe().Reactions(); }
    std::list<std::string>& ScreenOrder() { return m_screenOrder; }
    std::vector<LINE>& EffectRows() { return m_tables.EffectRows(); }
    std::list<CSpyItem*>& Tested() { return Probe().Tarelka().tested; }
    // A test under way: the first bottle of the required order tested,
    // the pipette in hand from the second one, a tick in the first rows,
    // a boiling reaction on show.
    void MidTest() {
        cBenchReactionProbe probe = Probe();
        probe.Tarelka().tested.push_back(m_items.FindItem(probe.RequiredOrder().front()));
        cBenchReaction::PIPETKA& pipette = probe.Pipetka();
        pipette.source = m_items.FindItem(m_names[1]);
        pipette.onCursor = pipette.full;
        pipette.takeUp = D3DXVECTOR2(12.5f, 7);
        pipette.inHand = true;
        m_tables.ColorRows()[0].column = 2;
        m_tables.ColorRows()[0].tick->SetVisible(true);
        m_tables.EffectRows()[0].column = 1;
        probe.ShowEffect().reaction = Reaction("green", kBoil);
        probe.ShowEffect().timer = 0.5f;
        probe.Caption() = L"green boil";
        m_incomplete = true;
        m_reaction.RunEffectSound(kBoil);
    }
    std::vector<LINE>& ColorRows() { return m_tables.ColorRows(); }
    Cells& EffectCells() { return m_tables.EffectCells(); }
    // The tables' cells as built, for a test that changes them for a while.
    Cells builtCells;
    cBenchReaction::ShowEffectData& ShowEffect() { return Probe().ShowEffect(); }
    std::vector<uint16_t>& Order() { return m_order; }
    std::vector<std::string>& Names() { return m_names; }
    std::vector<std::wstring>& Descriptions() { return m_descriptions; }
    std::vector<std::wstring>& Titles() { return m_titles; }
    cBenchReaction::PIPETKA& Pipetka() { return Probe().Pipetka(); }
    cBenchReaction::ACTIVE_BUTTLE& Active() { return Probe().Active(); }
    CSpyItem*& EffectItem() { return Probe().EffectItem(); }
    CSpyItem*& ColorImage() { return Probe().ColorImage(); }
    cAnimValueChanger& CaptionAnim() { return Probe().CaptionAnim(); }
    float& SelectionLift() { return m_selectionLift; }
    AnimButton& Submit() { return m_submit; }
    CSpyItem* Own(const std::string& name) { return m_items.FindItem(name); }
    // An item of the bottle row, another room.
    CSpyItem* Foreign(const std::string& name) { return m_rooms->FindItemInRoom(kButtlesRoom, name); }
    // What a spoil changed of the room as built, for its undo.
    CSpyItem* builtItem = nullptr;
    std::list<std::string>& RequiredOrder() { return Probe().RequiredOrder(); }

    std::vector<std::string> calls;
    bool ready = true;
};

inline const char* const kLabSounds[] = {"buttles_select",     "buttles_swap",       "buttles_win",
                                         "lab_reaction_boil",  "lab_reaction_fizz",  "lab_reaction_smoke",
                                         "lab_bottle_move",    "lab_dropper_take",   "lab_dropper_fill",
                                         "lab_reaction_wrong", "lab_pc_checkbox_set"};

inline std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

inline std::string bottles(int count) {
    std::string out;
    for (int i = 1; i <= count; ++i) out += (i > 1 ? ", B" : "B") + std::to_string(i);
    return out;
}

// The bench's room.ini sections for `count` bottles, the rows in reverse.
inline std::string benchSettings(int count, const std::string& colors = "red, green, blue, yellow, white",
                                 const std::string& effects = "fizz, boil, smoke, none") {
    std::string rows;
    for (int i = count; i >= 1; --i) rows += (i < count ? ", B" : "B") + std::to_string(i);
    return "[settings]\nSelection.deltaY = 3\nscreenbuttleorder = " + rows + "\nCorrectOrder = " + bottles(count) +
           "\ncolors = " + colors + "\neffects = " + effects +
           "\n[ColorImages]\nNONE = DISH_NONE\nred = DISH_RED\n[ErrorEffect]\ncolor = white\neffect = smoke\n"
           "[ColorCells]\ncell = CCELL\ncols = 3\ndx = 5\ndy = 2\n[EffectCells]\ncell = ECELL\ncols = 4\ndx = 5\n"
           "dy = 2\n";
}

class LabTest : public rooms_test::RoomPlayTestOf<cCrimeLabButtles> {
protected:
    using Base = rooms_test::RoomPlayTestOf<cCrimeLabButtles>;

    void SetUp() override {
        Base::SetUp();
        static const CRoomFactory::Kind kBench[] = {CRoomFactory::KindOf<TestBench>()};
        CRoomFactory::Enter(kBench);
        CPuzzleRoomKinds::EnterIntoRoomFactory();
        vorn_test::makeDirs(dir / "fonts");
        vorn_test::run(dir / "fonts", "convert -size 32x32 xc:white PNG32:tex.png");
        std::string font = "[General]\nFormat16 = 4444\nFormat32 = 8888\nTexture = tex.png\n[Charlist]\n";
        for (int c = 0x20; c <= 0x7A; ++c) {
            char code[8];
            std::snprintf(code, sizeof code, "%X", c);
            font += std::string(code) + " = 0 0 4 6 0 0\n";
        }
        dir.write("fonts/system_ui_big.ini", font);
        aFileServer::instance()->setAssign("fonts", dir / "fonts/");
    }
    void TearDown() override {
        // The rooms manager owns the rooms.
        (void)hall.release();
        Base::TearDown();
    }

    // Objects and items of a room: text items and squares, each "name" or
    // "name=hidden"; `texts` the room's text file.
    void writeLabRoom(const std::string& name, const std::string& roomIni, const std::vector<std::string>& texts,
                      const std::vector<std::string>& squares, const std::string& extraObjects,
                      const std::string& extraItems, const std::string& roomText) {
        std::string objects = extraObjects, items = extraItems;
        int i = 0;
        auto place = [&](std::string item, bool text) {
            const std::string hiddenMark = "=hidden";
            const bool hidden = item.size() > hiddenMark.size() &&
                                item.compare(item.size() - hiddenMark.size(), hiddenMark.size(), hiddenMark) == 0;
            if (hidden) item.resize(item.size() - hiddenMark.size());
            // Five to a line: the test screen is 160 pixels wide, and a
            // click beyond it lands on its edge.
            int x = 10 + 30 * (i % 5), y = 10 + 30 * (i / 5);
            ++i;
            if (const auto at = placedAt.find(item); at != placedAt.end()) std::tie(x, y) = at->second;
            const std::string object = lower(item);
            objects += "[" + object + "]\nX = " + std::to_string(x) + "\nY = " + std::to_string(y) + "\n";
            objects += text ? "Class = text\nWidth = 16\nHeight = 16\nStringID = TEXT_" + item + "\n"
                            : "Class = image\nImage = sq\n";
            // A tag lies on its bottle once the order is handed over: the
            // click goes through it to the bottle, as the demo's tags do.
            if (text && item.rfind("TB", 0) == 0) objects += "AlphaClick = 255\n";
            items += "[" + item + "]\nObject = " + object + "\n" + (hidden ? "Visible = 0\n" : "");
        };
        for (const std::string& t : texts) place(t, true);
        for (const std::string& s : squares) place(s, false);
        this->writeRoom(name, roomIni, 400, 300, objects, items);
        vorn_test::run(dir / ("inv/" + name + "/Images"), "convert -size 16x16 xc:white PNG32:sq.png");
        vorn_test::run(dir / ("inv/" + name + "/Images"), "convert -size 20x10 xc:white PNG32:cell.png");
        dir.write("inv/" + name + "/Images/_images.list", "background.png 8888 8888\nsq.png 8888 8888\ncell.png 8888 8888\n");
        dir.write("lang/Investigations/Case/" + name + "/room.txt", roomText);
    }

    // Both rooms with `count` bottles; the bench's sections `bench` (its
    // items less `leftOut`), the row's "Options" section `options`.
    void play(int count, const std::string& bench, const std::string& options, const std::set<std::string>& leftOut = {},
              bool withRow = true, const std::string& benchText = "") {
        std::vector<std::string> benchTexts, rowTexts, rowSquares = {"LAB_NOTE", "OTHER"};
        std::string labText = benchText, rowText;
        for (int i = 1; i <= count; ++i) {
            const std::string n = std::to_string(i);
            for (auto* list : {&benchTexts, &rowTexts}) {
                list->push_back("B" + n);
                if (list == &rowTexts || leftOut.count("TB" + n) == 0) list->push_back("TB" + n);
            }
            labText += "TEXT_B" + n + " \"lab B" + n + "\"\nTEXT_TB" + n + " \"lab tag " + n + "\"\n";
            // A description the test writes itself stands in for the plain one.
            if (benchText.find("MESSAGE_ABOUT_B" + n + " ") == std::string::npos)
                labText += "MESSAGE_ABOUT_B" + n + " \"about B" + n + "\"\n";
            labText += "B" + n + " \"title " + n + "\"\n";
            rowText += "TEXT_B" + n + " \"row B" + n + "\"\nTEXT_TB" + n + " \"row tag " + n + "\"\n";
        }
        labText += "BTL_UID_0 \"uid zero\"\nBTL_UID_1 \"uid one\"\nBTL_UID_2 \"uid two\"\nBTL_UID_3 \"uid three\"\n";
        benchTexts.push_back("TBIG_FS");
        for (const std::string& t : extraBenchTexts) benchTexts.push_back(t);
        std::vector<std::string> benchSquares;
        for (const char* s : {"PIPETKA", "PIPETKA_FULL", "TABLE_PIPETKA", "BIG_FS", "MONITOR", "SELECTION", "SUBMIT_ON",
                              "DISH_NONE", "DISH_RED"})
            if (leftOut.count(s) == 0) benchSquares.push_back(s);
        for (const std::string& s : extraBenchSquares) benchSquares.push_back(s);
        std::string cells, cellItems;
        if (leftOut.count("CCELL") == 0) {
            cells += "[ccell]\nClass = image\nImage = cell\nX = 100\nY = 200\n";
            cellItems += "[CCELL]\nObject = ccell\n";
        }
        cells += "[ecell]\nClass = image\nImage = cell\nX = 100\nY = 250\n";
        cellItems += "[ECELL]\nObject = ecell\n";
        writeLabRoom("zoom_CrimeLabMain", "[Room]\nClass = " + benchClass + "\n" + bench, benchTexts, benchSquares, cells,
                     cellItems, labText);
        if (withRow)
            writeLabRoom("zoom_CrimeLabButtles", "[Room]\nClass = CrimeLabButtles\n" + options, rowTexts,
                         rowSquares, "", "", rowText);
        vorn_test::makeDirs(dir / "sounds");
        std::string list;
        auto addSound = [&](const std::string& name) {
            vorn_test::writeWav(dir / ("sounds/" + name + ".wav"), 44100, 1, vorn_test::constantFrames(1000, 8192));
            list += name + ".wav 1\n";
        };
        for (const char* name : Base::kGlobalSounds) addSound(name);
        for (const char* name : kLabSounds) addSound(name);
        dir.write("sounds/_sounds.list", list);
        this->res->GetSoundManager()->AddListToTask(dir / "sounds/_sounds.list", "");
        (void)hall.release();
        log.clear();
        this->load(withRow ? "zoom_CrimeLabButtles\nzoom_CrimeLabMain\n" : "zoom_CrimeLabMain\n");
        if (withRow) {
            hall.reset(dynamic_cast<cCrimeLabButtles*>(&this->room("zoom_CrimeLabButtles")));
            ASSERT_NE(hall, nullptr) << log.raw();
        }
        benchBase = dynamic_cast<cBasePoizonPuzzle2*>(&this->room("zoom_CrimeLabMain"));
        ASSERT_NE(benchBase, nullptr) << log.raw();
        labRoom = dynamic_cast<TestBench*>(benchBase);
        ASSERT_TRUE(labRoom != nullptr || benchClass != TestBench::GetClassStaticName()) << log.raw();
        buildLog = log.raw();
        personages.currentPersonage = &alice;
        personages.current = &alice.inventory;
        for (int i = 1; i <= count; ++i) alice.lines["B" + std::to_string(i)].useOnClick = true;
        alice.lines["OTHER"].useOnClick = true;
    }
    // As the investigation resets its rooms: in name order.
    void resetAll() {
        if (hall) hall->Reset();
        benchBase->Reset();
    }
    // Both reset, the row entered and shown at the screen's corner.
    void enterRow() {
        resetAll();
        hall->SetScrCoord(D3DXVECTOR2(0, 0), nullptr);
        hall->Entry("Case", nullptr);
        frame(0);
        gui.messages.clear();
        alice.told.clear();
    }

    // The bench reset, placed at the screen's corner and entered; one still
    // frame brings its locks up to date.
    void enterBench() {
        resetAll();
        benchBase->SetScrCoord(D3DXVECTOR2(0, 0), nullptr);
        benchBase->Entry("Case", nullptr);
        benchFrame(0);
        gui.messages.clear();
        alice.told.clear();
    }
    CRoomBase::STATE benchFrame(float dt = 0.02f) {
        input->readEvents();
        return benchBase->FrameMove(dt, false);
    }
    // A button (1 left, 2 right) goes down in one frame of the bench and up
    // in the next.
    void benchClick(int x, int y, int buttons = 1) {
        MacSetWindowMouse(x, y);
        MacSetMouseButtons(buttons);
        benchFrame(0);
        MacSetMouseButtons(0);
        benchFrame(0);
    }
    void benchClick(CSpyItem& on, int buttons = 1) { benchClick(midX(on), midY(on), buttons); }

    TestBench& bench() { return *labRoom; }
    cCrimeLabButtles& row() { return *hall; }
    CSpyItem& labItem(const std::string& name) { return *benchBase->GetSpyItemManager().FindItem(name); }
    CSpyItem& rowItem(const std::string& name) { return *row().GetSpyItemManager().FindItem(name); }
    static std::string text(const CSpyItem& i) {
        const std::wstring w = i.GetText();
        return std::string(w.begin(), w.end());
    }
    aSound* sharedSound(const std::string& name) { return res->GetSoundManager()->GetSound(name, ""); }
    void silenceLab() {
        for (const char* name : kLabSounds) sharedSound(name)->stop();
        for (const char* name : Base::kGlobalSounds) sharedSound(name)->stop();
    }

    TestBench* labRoom = nullptr;
    // The lab as built, of the class `benchClass`.
    cBasePoizonPuzzle2* benchBase = nullptr;
    std::string benchClass = TestBench::GetClassStaticName();
    // Further text items of the bench, after its tags.
    std::vector<std::string> extraBenchTexts;
    std::string buildLog;
    // Items placed here rather than in the next free place.
    std::map<std::string, std::pair<int, int>> placedAt;
    // Further 16 x 16 squares of the bench, after its own.
    std::vector<std::string> extraBenchSquares;
};

}  // namespace lab_test
