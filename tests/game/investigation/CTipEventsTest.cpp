// The tutorial's triggers in play: which tip each kind of room, personage
// and inventory offers, in which order, how the personages help opens once
// a game, how long the crab room waits, and that nothing is offered with
// tips switched off or without a current room. Rooms of the puzzle and
// special kinds are stood in by rooms that answer those kinds' class names.

#include "game/investigation/CTipEvents.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/hud/CPlayGameGui.h"
#include "game/investigation/CInvestigation.h"
#include "game/investigation/CPersonage.h"
#include "game/investigation/CPersonagesManager.h"
#include "game/investigation/InvestigationRenderFixture.h"
#include "game/investigation/InvestigationRoomsFixture.h"
#include "game/profiles/Profile.h"
#include "game/rooms/CInvCards.h"
#include "game/rooms/CInventory.h"
#include "game/rooms/CRoomBase.h"
#include "game/rooms/CRoomsManager.h"
#include "game/save/SaveReader.h"
#include "game/save/SaveWriter.h"
#include "game/scene/CSpyItem.h"
#include "platform/MacInput.h"
#include "vorn/gui/Widget.h"

namespace {

using play_test::TestRoom;

// A room of the investigation seen as another kind: it answers the class
// name given and reports the real room's name and items, and whether hints
// and Solve are offered.
class Disguised : public CRoomBase {
public:
    Disguised(CRoomBase& real, std::string className, bool hints = false, bool solve = false)
        : real(real), className(std::move(className)), hints(hints) {
        GetSpecialRoomPropertys().m_solveButtonEnabled = solve;
    }
    std::string GetClassName() const override { return className; }
    const std::string& GetName() const override { return real.GetName(); }
    CSpyItemManager& GetSpyItemManager() override { return real.GetSpyItemManager(); }
    bool IsEnableHintsBtn() const override { return hints; }

private:
    CRoomBase& real;
    std::string className;
    bool hints;
};

// The clues room once a card is open.
class CardsOpen : public CInvCards {
public:
    bool IsPresentCards() const override { return true; }
};

const std::vector<TestRoom> kRooms = {
    {"Office",
     400,
     300,
     {{"REPORT_TEXT", "", "", 20, 20, "IsQuestItem = 1\n"},
      {"FOTO_SYMBOLS", "", "", 60, 20, "IsQuestItem = 1\n"},
      {"Net", "", "", 100, 20, "IsQuestItem = 1\n"},
      {"TESTWINDOW", "", "", 140, 20}}},
    {"room_GoldenGate", 400, 300, {}},
    {"zoom_CrabPuzzle", 300, 200, {}},
    {"room_LotusFlowerOrphanage", 300, 200, {}},
};

// Every tip at one point, in the balloon's first quarter; the first tips
// of the map and of the hints may be asked for once per investigation, so
// that the next trigger or tip gets its turn.
const char* const kTips =
    "[General]\nFadeTime=0.5\nCloseAnywhereTime=3\n"
    "[start_inv]\nQuarter=0\nX=500\nY=300\nTimesPerLevel=1\n"
    "[room_task]\nQuarter=0\nX=500\nY=300\nTimesPerLevel=1\n"
    "[inv_task]\nQuarter=0\nX=500\nY=300\nTimesPerLevel=1\n";
const char* const kUnlimitedTips[] = {
    "use_hints",   "clues_help",           "not_clues",          "evidences_help", "inventory",
    "crab_puzzle", "click_disabled_hints", "click_hints_on_map", "id_report_view", "inventory2",
    "inventory3"};

class TipEvents : public play_test::InvestigationRoomsFixture {
protected:
    void SetUp() override {
        InvestigationRoomsFixture::SetUp();
        std::string tips = kTips;
        for (const char* name : kUnlimitedTips) tips += std::string("[") + name + "]\nQuarter=0\nX=500\nY=300\n";
        dir.write("tips.ini", tips);
        writeRooms(kRooms, "StartRoom = Office\n",
                   "PersonagesList = Alice, Mirabel, Ravelle\nStartPersonages = Alice, Mirabel, Ravelle\n");
        Profile::Current.showTips = 1;
        startPlay();
        office = investigation().GetCurrentRoom();
        ASSERT_EQ(office->GetName(), "Office");
    }
    void TearDown() override {
        // A test's stand-in room is gone by now: play ends in a room of its
        // own.
        if (play != nullptr && office != nullptr) standIn(office);
        Profile::Current.showTips = 1;
        InvestigationRoomsFixture::TearDown();
    }

    CTipEvents& tipEvents() { return investigation().GetTipEvents(); }
    CTipManager& tipManager() { return gui().GetTipManager(); }
    CRoomBase* realRoom(const std::string& name) {
        return investigation().GetPersonagesManager()->GetRoomsManager()->GetRoom(name);
    }
    void playAs(const std::string& name) {
        investigation().GetPersonagesManager()->SetCurrent(name);
        ASSERT_EQ(investigation().GetPersonagesManager()->GetCurrent()->GetName(), name);
    }
    CInventory& inventory() { return investigation().GetPersonagesManager()->GetCurrent()->GetInventory(); }
    // The room the checks see, without the frames that would enter it.
    void standIn(CRoomBase* room) { CInvestigationRenderProbe::SetCurrentRoom(investigation(), room); }

    // The name of the tip on screen, "" for none.
    std::string shownTip() {
        for (const auto& [name, tip] : tipManager().GetTips())
            if (&tip == tipManager().GetCurrentTip()) return name;
        return "";
    }
    // One check of the triggers, with no tip on screen before it: the tip
    // it showed, "(help)" for the personages help, "" for nothing.
    std::string check(float dt = 0.02f) {
        tipManager().HideAllTips();
        gui().GetPanel().Enable(true);
        const bool helpBefore = gui().GetHelpPers().IsShow();
        const bool shown = tipEvents().CheckForShowHint_Investigation(dt);
        const std::string tip = shownTip();
        if (!helpBefore && gui().GetHelpPers().IsShow()) {
            EXPECT_TRUE(shown);
            return "(help)";
        }
        EXPECT_EQ(shown, !tip.empty());
        return tip;
    }
    // A frame of play without the drawing, which a room standing in for
    // another kind could not do.
    void frameWithoutDrawing() {
        input->readEvents();
        play->FrameMove(0.02f);
    }
    // Steps until the investigation plays in a room again.
    void backToPlay() {
        MacSetMouseButtons(0);
        tipManager().HideAllTips();
        standIn(office);
        for (int i = 0; i < 20 && investigation().GetState() != CInvestigation::STATE_ROOM_PLAY; ++i) step();
        ASSERT_EQ(investigation().GetState(), CInvestigation::STATE_ROOM_PLAY);
        gui().GetPanel().Enable(true);
    }
    CRoomBase* office = nullptr;
};

TEST_F(TipEvents, TipsSwitchedOffOfferNothingAndOpenNoHelp) {
    Profile::Current.showTips = 0;
    playAs("Mirabel");
    for (int i = 0; i < 5; ++i) step();
    EXPECT_EQ(investigation().GetState(), CInvestigation::STATE_ROOM_PLAY);
    EXPECT_FALSE(gui().GetHelpPers().IsShow());
    EXPECT_FALSE(tipEvents().IsPersonagesHelpShown());

    Disguised box(*office, "EvidenceBox");
    standIn(&box);
    EXPECT_EQ(check(), "");
    standIn(office);
}

// The help about the personages opens the first time Mirabel plays, as its
// own state with the panel disabled; not again in that game, also not once
// the game is saved and continued; again in a new game.
TEST_F(TipEvents, ThePersonagesHelpOpensOnceAGame) {
    playAs("Mirabel");
    step();
    EXPECT_EQ(investigation().GetState(), CInvestigation::STATE_PERSONAGES_HELP);
    EXPECT_TRUE(gui().GetHelpPers().IsShow());
    EXPECT_FALSE(gui().GetPanel().IsEnabled());
    EXPECT_TRUE(tipEvents().IsPersonagesHelpShown());

    click(widget("PersonagesHelp", "Continue"));
    for (int i = 0; i < 10 && investigation().GetState() != CInvestigation::STATE_ROOM_PLAY; ++i) step();
    ASSERT_EQ(investigation().GetState(), CInvestigation::STATE_ROOM_PLAY);
    const auto expectNoHelp = [this](const char* when) {
        for (int i = 0; i < 5; ++i) step();
        EXPECT_NE(investigation().GetState(), CInvestigation::STATE_PERSONAGES_HELP) << when;
        EXPECT_FALSE(gui().GetHelpPers().IsShow()) << when;
    };
    expectNoHelp("later in the game");

    // A saved game read back: the tutorial starts over before the records
    // are read, as the investigation does, and takes the flag from its own.
    SaveWriter out;
    tipEvents().SaveSelf(nullptr, out);
    tipEvents().Reset();
    SaveReader in(out.data(), out.size());
    tipEvents().LoadSelf(nullptr, in);
    EXPECT_TRUE(tipEvents().IsPersonagesHelpShown());
    expectNoHelp("after the game was saved and continued");

    // A new game resets the investigation as a whole and enters it again.
    investigation().Reset(false);
    investigation().Entry();
    for (int i = 0; i < 500 && investigation().GetState() != CInvestigation::STATE_ROOM_PLAY; ++i) step();
    ASSERT_EQ(investigation().GetState(), CInvestigation::STATE_ROOM_PLAY);
    office = investigation().GetCurrentRoom();
    EXPECT_FALSE(tipEvents().IsPersonagesHelpShown());
    playAs("Mirabel");
    step();
    EXPECT_EQ(investigation().GetState(), CInvestigation::STATE_PERSONAGES_HELP) << "a new game";
}

// On the map of the first investigation with Mirabel playing, the map's
// tip comes first; the help waits for a later frame.
TEST_F(TipEvents, TheFirstMapsTipComesBeforeThePersonagesHelp) {
    CInvestigationRenderProbe::SetName(investigation(), CTipEvents::Content::kTutorialInvestigation);
    Disguised map(*office, "GlobalMap");
    standIn(&map);
    playAs("Mirabel");
    EXPECT_EQ(check(), "start_inv");
    EXPECT_FALSE(tipEvents().IsPersonagesHelpShown());
    EXPECT_EQ(check(), "(help)") << "the map's tip is used up";
    EXPECT_FALSE(gui().GetPanel().IsEnabled());
    standIn(office);
}

// The clues room: its help once a card is open, with the panel disabled as
// for every tip; before that "not_clues", which leaves the panel enabled
// and switches the clues help off for good. A room that only answers the
// clues room's class name has no cards.
TEST_F(TipEvents, TheCluesRoomBeforeACardOffersNotCluesAndThenNeverItsHelp) {
    CardsOpen open;
    CInvCards empty;
    Disguised lookalike(*office, "InvCards");

    standIn(&open);
    EXPECT_EQ(check(), "clues_help");
    EXPECT_FALSE(gui().GetPanel().IsEnabled());

    for (CRoomBase* room : {static_cast<CRoomBase*>(&empty), static_cast<CRoomBase*>(&lookalike)}) {
        standIn(room);
        EXPECT_EQ(check(), "not_clues");
        EXPECT_TRUE(gui().GetPanel().IsEnabled());
    }
    EXPECT_FALSE(tipManager().GetTips().at("clues_help").enabled);
    standIn(&open);
    EXPECT_EQ(check(), "") << "the clues help is off once the player was told there are no cards";
    standIn(office);
}

// A room of each kind offers its tip; the hints' three tips come in turn
// as each is used up.
TEST_F(TipEvents, EachKindOfRoomOffersItsTip) {
    Disguised box(*office, "EvidenceBox");
    Disguised hints(*office, "RoomBase", true);
    Disguised chineseBox(*office, "ChineseBoxPuzzleRoom");
    Disguised lowercase(*office, "chineseboxpuzzleroom");
    const struct {
        const char* name;
        CRoomBase* room;
        const char* tip;
    } cases[] = {
        {"the evidence box", &box, "evidences_help"},
        {"a room with hints", &hints, "room_task"},
        {"the same, its first tip used up", &hints, "inv_task"},
        {"the same, its second tip used up", &hints, "use_hints"},
        {"the rotating-disk box", &chineseBox, "inventory2"},
        {"a class name in another case", &lowercase, ""},
        {"the orphanage", realRoom("room_LotusFlowerOrphanage"), "inventory3"},
        {"a plain room", office, ""},
        {"no current room", nullptr, ""},
    };
    for (const auto& c : cases) {
        standIn(c.room);
        EXPECT_EQ(check(), c.tip) << c.name;
    }
    standIn(office);
}

// The crab puzzle's close-up offers the inventory's tip once the inventory
// holds something other than the photo of the symbols.
TEST_F(TipEvents, TheCrabPuzzleOffersTheInventoryOnceItHoldsMoreThanThePhoto) {
    standIn(realRoom("zoom_CrabPuzzle"));
    const struct {
        std::vector<const char*> items;
        const char* tip;
    } cases[] = {
        {{}, ""},
        {{"FOTO_SYMBOLS"}, ""},
        {{"Net"}, "inventory"},
        {{"FOTO_SYMBOLS", "Net"}, "inventory"},
        {{"Net", "REPORT_TEXT"}, "inventory"},
    };
    for (const auto& c : cases) {
        std::string held;
        for (const char* name : c.items) {
            inventory().AddItem(office->GetItem(name));
            held += std::string(name) + " ";
        }
        EXPECT_EQ(check(), c.tip) << "holding: " << held;
        for (const char* name : c.items) inventory().PopItem(name);
    }
    standIn(office);
}

// Ravelle in the Golden Gate room with the room's task done: the crab
// puzzle's tip after 20 seconds, in the 40th frame of half a second. Any
// frame elsewhere, as someone else or without a room starts the wait over.
TEST_F(TipEvents, TheCrabRoomOffersThePuzzleAfterTwentySeconds) {
    CRoomBase* goldenGate = realRoom("room_GoldenGate");
    ASSERT_NE(goldenGate, nullptr);
    playAs("Ravelle");
    const auto expectTipInFortiethFrame = [&](const std::string& after) {
        standIn(goldenGate);
        for (int frame = 1; frame < 40; ++frame) ASSERT_EQ(check(0.5f), "") << after << ", frame " << frame;
        EXPECT_EQ(check(0.5f), "crab_puzzle") << after << ", frame 40";
    };
    expectTipInFortiethFrame("at first");

    const struct {
        const char* name;
        CRoomBase* room;
        const char* personage;
    } interruptions[] = {
        {"a frame in another room", office, "Ravelle"},
        {"a frame as another personage", goldenGate, "Alice"},
        {"a frame without a room", nullptr, "Ravelle"},
    };
    for (const auto& i : interruptions) {
        standIn(goldenGate);
        for (int frame = 0; frame < 30; ++frame) check(0.5f);
        standIn(i.room);
        playAs(i.personage);
        EXPECT_EQ(check(0.5f), "") << i.name;
        playAs("Ravelle");
        expectTipInFortiethFrame(i.name);
    }
    standIn(office);
}

// The identification computer with its window shown and the report in the
// inventory points its tip at the report, in whole pixels.
TEST_F(TipEvents, TheReportTipPointsAtTheReportInTheInventory) {
    Disguised computer(*office, "VictimIdPuzzleRoom");
    standIn(&computer);
    CSpyItem* window = office->GetItem("TESTWINDOW");
    CSpyItem* report = office->GetItem("REPORT_TEXT");
    ASSERT_NE(window, nullptr);
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(check(), "") << "no report in the inventory";

    inventory().AddItem(report);
    report->SetCoord(D3DXVECTOR2(100.75f, 200.5f));
    window->SetVisible(false);
    EXPECT_EQ(check(), "") << "the window hidden";

    window->SetVisible(true);
    ASSERT_EQ(check(), "id_report_view");
    GUI::Widget* balloon = widget("ToolTip", "balloon");
    ASSERT_NE(balloon, nullptr);
    const aRect offered = balloon->GetAreaRect();
    tipManager().HideAllTips();
    ASSERT_TRUE(tipManager().ShowTip("id_report_view", 135, 220, L""));
    const aRect expected = balloon->GetAreaRect();
    EXPECT_EQ(offered.x, expected.x);
    EXPECT_EQ(offered.y, expected.y);
    tipManager().HideAllTips();
    ASSERT_TRUE(tipManager().ShowTip("id_report_view", -1, -1, L""));
    EXPECT_NE(balloon->GetAreaRect().x, expected.x) << "the tip's own point differs from the report's";
    inventory().PopItem("REPORT_TEXT");
    standIn(office);
}

// A press on the disabled Hints button: in a room that offers solving the
// disabled hints' tip, on the map or in the special rooms the map's hints
// tip; in a plain room nothing. The investigation then waits in its tip
// state.
TEST_F(TipEvents, PressingTheDisabledHintsButtonOffersWhyNot) {
    Disguised puzzle(*office, "RoomBase", false, true);
    Disguised map(*office, "GlobalMap");
    const struct {
        const char* name;
        CRoomBase* room;
        const char* tip;
    } cases[] = {
        {"a puzzle room with Solve", &puzzle, "click_disabled_hints"},
        {"the map", &map, "click_hints_on_map"},
        {"a plain room", office, ""},
    };
    GUI::Widget* hints = widget("RorAzirInterface", "Hints");
    ASSERT_NE(hints, nullptr);
    for (const auto& c : cases) {
        standIn(c.room);
        mouseOver(hints);
        frameWithoutDrawing();
        MacSetMouseButtons(1);
        tipManager().HideAllTips();
        frameWithoutDrawing();
        EXPECT_EQ(gui().GetPanel().GetState(), CDialogRorAzirPanel::STATE_HINTS_DISABLED) << c.name;
        EXPECT_EQ(shownTip(), c.tip) << c.name;
        EXPECT_EQ(investigation().GetState(),
                  *c.tip != '\0' ? CInvestigation::STATE_TIP : CInvestigation::STATE_ROOM_PLAY)
            << c.name;
        backToPlay();
    }
}

}  // namespace
