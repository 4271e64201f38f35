// The police computer's screen over a room's items: the six menus as they
// are built, which step each button reaches, the two top screens, the ticks
// that lock their buttons, clicks with an item on the cursor, the report
// text on the cursor, missing items and the record. Played through a small
// room that notes each step it is asked for.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "game/puzzles/victimid/ComputerFixture.h"
#include "game/puzzles/victimid/cBaseVictimIdPuzzle.h"
#include "game/rooms/CRoomFactory.h"
#include "game/save/SaveReader.h"
#include "game/save/SaveWriter.h"
#include "game/scene/CSpyItem.h"
#include "vorn/audio/aSound.h"

namespace {

using computer_test::Bytes;

// The base with every step noted (and then run as the base runs it).
class NotingComputer : public cBaseVictimIdPuzzle {
public:
    static std::string GetClassStaticName() { return "NotingComputer"; }
    std::string GetClassName() const override { return GetClassStaticName(); }

    void Action(float) override { ++actions; }
#define NOTED(step)                  \
    void step() override {           \
        calls.push_back(#step);      \
        cBaseVictimIdPuzzle::step(); \
    }
    NOTED(OnVictimID)
    NOTED(OnLookName)
    NOTED(OnLookPhone)
    NOTED(OnMainEscape)
    NOTED(OnEditboxDisabled)
    NOTED(OnEnterName)
    NOTED(OnEnterNameReturn)
    NOTED(OnEnterNameEscape)
    NOTED(OnEnterPhDescr)
    NOTED(OnCheckMissingReturn)
    NOTED(OnCheckMissingEscape)
    NOTED(OnCheckIDinDB)
    NOTED(OnCheckIDinDBReturn)
    NOTED(OnCheckIDinDBEscape)
#undef NOTED

    D3DXVECTOR2 CursorOffset() const { return m_cursorOffset; }
    CSpyItem* ShownItem() const { return m_shownItem; }

    std::vector<std::string> calls;
    int actions = 0;
};

const CRoomFactory::Kind kNoting[] = {CRoomFactory::KindOf<NotingComputer>()};

class Computer : public computer_test::ComputerTest<NotingComputer> {
protected:
    void play(const std::set<std::string>& leftOut = {}) {
        CRoomFactory::Enter(kNoting);
        ComputerTest::play("NotingComputer", {}, leftOut);
    }
    std::vector<std::string>& calls() { return computer().calls; }
    // The whole record of the screen played to its report menu with a text
    // typed.
    std::string playedScreen() {
        play();
        computer().ShowMainMenu();
        computer().GetEditBox().SetText("abc");
        SaveWriter out;
        computer().SaveSelf(nullptr, out);
        return std::string(out.data(), out.data() + out.size());
    }
    // The item's "light up under the cursor" flag, as its record keeps it.
    bool hoverLights(const std::string& name) {
        SaveWriter out;
        item(name).SaveSelf(nullptr, out);
        SaveReader in(out.data(), out.size());
        CSpyItem::Record record;
        EXPECT_TRUE(CSpyItem::ReadRecord(in, record));
        return record.highlightOnHover;
    }
};

// ---- building

TEST_F(Computer, BuildsTheSixMenusInTheirOrderWithTheButtonSounds) {
    play();
    auto& m = computer().GetMenus();
    using V = std::vector<std::string>;
    EXPECT_EQ(background(m.entry), "");
    EXPECT_EQ(decorations(m.entry), (V{"CAPTION_CRIME_COMPUTER", "CHECK_VICKID", "CHECK_LUN", "CHECK_LUPN"}));
    EXPECT_EQ(buttons(m.entry), (V{"BTN_VICTIMID", "BTN_LOOKNAME", "BTN_LOOKPHONE"}));
    EXPECT_EQ(background(m.report), "");
    EXPECT_EQ(decorations(m.report), (V{"CAPTION_VICTIMIDREPORT", "CHECK_EN", "CHECK_CIDB", "CHECK_CMP"}));
    EXPECT_EQ(buttons(m.report),
              (V{"BTN_ENTER_NAME", "BTN_CHECK_MISSING_PERSONS", "BTN_CHECK_ID_DATA_BASE", "ESCAPE"}));
    EXPECT_EQ(background(m.name), "CAPT_ENTER_NAME");
    EXPECT_EQ(decorations(m.name), V{"FIND_DLG"});
    EXPECT_EQ(buttons(m.name), (V{"SUBMIT", "ESCAPE"}));
    EXPECT_EQ(background(m.missingPersons), "TESTWINDOW");
    EXPECT_EQ(decorations(m.missingPersons), V{"MESSAGE"});
    EXPECT_EQ(buttons(m.missingPersons), (V{"SUBMIT", "ESCAPE"}));
    EXPECT_EQ(background(m.message), "");
    EXPECT_TRUE(m.message.GetItems().empty());
    EXPECT_TRUE(m.message.GetButtons().empty());
    EXPECT_EQ(background(m.database), "FINGERPRINTS_MENU");
    EXPECT_EQ(decorations(m.database), (V{"MESSAGE", "PROGRESS_BACK"}));
    EXPECT_EQ(buttons(m.database), (V{"SUBMIT", "ESCAPE"}));
    for (const _cMenu* menu : {&m.entry, &m.report, &m.name, &m.missingPersons, &m.database})
        for (const auto& b : menu->GetButtons()) {
            EXPECT_EQ(b.pressed, nullptr);
            EXPECT_EQ(b.clickSound, sound("pc_button_mouseclick")) << b.button->GetName();
            EXPECT_EQ(b.hoverSound, sound("pc_button_mouseover")) << b.button->GetName();
        }

    auto& t = computer().GetTicks();
    const struct {
        cBaseVictimIdPuzzle::Tick* tick;
        const char* item;
        const char* button;
    } ticks[] = {
        {&t.victimId, "CHECK_VICKID", "BTN_VICTIMID"},  {&t.phone, "CHECK_LUPN", "BTN_LOOKPHONE"},
        {&t.name, "CHECK_LUN", "BTN_LOOKNAME"},         {&t.database, "CHECK_CIDB", "BTN_CHECK_ID_DATA_BASE"},
        {&t.nameEntered, "CHECK_EN", "BTN_ENTER_NAME"}, {&t.missingPersons, "CHECK_CMP", "BTN_CHECK_MISSING_PERSONS"}};
    for (const auto& k : ticks) {
        EXPECT_EQ(k.tick->GetItem(), &item(k.item));
        EXPECT_EQ(k.tick->GetData(), &item(k.button));
        EXPECT_FALSE((*k.tick)());
    }
    EXPECT_EQ(computer().GetReportItem(), &item("ID_REPORT"));
    EXPECT_EQ(computer().GetEditBox().GetItem(), &item("EDITBOXTEXT"));
    EXPECT_EQ(computer().GetEditBox().GetColor(), 0xFF000000u);
    EXPECT_TRUE(computer().IsEnableSolveBtn());
    EXPECT_EQ(screens(), "") << "the base shows no menu after a reset";
    EXPECT_EQ(log.count("Cannot find item"), 0u) << log.raw();
}

struct Reach {
    const char* menu;  // the menu shown alone
    const char* button;
    const char* step;
};

class ComputerButtons : public Computer, public testing::WithParamInterface<Reach> {};

TEST_P(ComputerButtons, EachButtonReachesItsStep) {
    play();
    auto& m = computer().GetMenus();
    const std::string menu = GetParam().menu;
    computer().HideAll();
    (menu == "entry"     ? m.entry
     : menu == "report"  ? m.report
     : menu == "name"    ? m.name
     : menu == "missing" ? m.missingPersons
                         : m.database)
        .Show();
    silenceComputer();
    click(GetParam().button);
    EXPECT_EQ(calls(), std::vector<std::string>{GetParam().step});
    EXPECT_TRUE(sound("pc_button_mouseclick")->isPlaying());
}

INSTANTIATE_TEST_SUITE_P(
    Table, ComputerButtons,
    testing::Values(Reach{"entry", "BTN_VICTIMID", "OnVictimID"}, Reach{"entry", "BTN_LOOKNAME", "OnLookName"},
                    Reach{"entry", "BTN_LOOKPHONE", "OnLookPhone"}, Reach{"report", "BTN_ENTER_NAME", "OnEnterName"},
                    Reach{"report", "BTN_CHECK_MISSING_PERSONS", "OnEnterPhDescr"},
                    Reach{"report", "BTN_CHECK_ID_DATA_BASE", "OnCheckIDinDB"},
                    Reach{"report", "ESCAPE", "OnMainEscape"}, Reach{"name", "SUBMIT", "OnEnterNameReturn"},
                    Reach{"name", "ESCAPE", "OnEnterNameEscape"}, Reach{"missing", "SUBMIT", "OnCheckMissingReturn"},
                    Reach{"missing", "ESCAPE", "OnCheckMissingEscape"},
                    Reach{"database", "SUBMIT", "OnCheckIDinDBReturn"},
                    Reach{"database", "ESCAPE", "OnCheckIDinDBEscape"}));

TEST_F(Computer, TheBoxsReturnSubmitsTheNameAndADisabledBoxReportsItsUse) {
    play();
    computer().ShowEnterMainMenu();
    computer().GetEditBox().Show();
    type("ab");
    EXPECT_EQ(computer().GetEditBox().GetText(), "ab");
    key(KeyCode::Return);
    EXPECT_EQ(calls(), std::vector<std::string>{"OnEnterNameReturn"});
    calls().clear();
    computer().GetEditBox().SetEnabled(false);
    type("c");
    EXPECT_EQ(calls(), std::vector<std::string>{"OnEditboxDisabled"});
    EXPECT_EQ(computer().GetEditBox().GetText(), "ab");
    // Entering the room enables the box again.
    computer().Exit();
    computer().Entry("Case", nullptr);
    EXPECT_TRUE(computer().GetEditBox().IsEnabled());
}

// ---- the two top screens

TEST_F(Computer, EitherTopScreenHidesEverythingElseFirst) {
    play();
    auto& m = computer().GetMenus();
    for (int top = 0; top < 2; ++top) {
        SCOPED_TRACE(top == 0 ? "entry" : "report");
        for (_cMenu* menu : {&m.entry, &m.report, &m.name, &m.missingPersons, &m.message, &m.database}) menu->Show();
        computer().GetEditBox().Show();
        if (top == 0)
            computer().ShowEnterMainMenu();
        else
            computer().ShowMainMenu();
        EXPECT_EQ(screens(), top == 0 ? "entry" : "report");
        EXPECT_FALSE(computer().GetEditBox().IsVisible());
        EXPECT_FALSE(shown("EDITBOXTEXT"));
        for (const char* other :
             {"CAPT_ENTER_NAME", "FIND_DLG", "TESTWINDOW", "MESSAGE", "FINGERPRINTS_MENU", "PROGRESS_BACK", "SUBMIT"})
            EXPECT_FALSE(shown(other)) << other;
        EXPECT_EQ(shown("BTN_LOOKNAME"), top == 0);
        EXPECT_EQ(shown("CAPTION_CRIME_COMPUTER"), top == 0);
        EXPECT_EQ(shown("BTN_ENTER_NAME"), top == 1);
        EXPECT_EQ(shown("ESCAPE"), top == 1) << "the report menu's escape";
        // Ticks whose flags are clear show no mark.
        for (const char* mark : {"CHECK_VICKID", "CHECK_LUN", "CHECK_LUPN", "CHECK_EN", "CHECK_CIDB", "CHECK_CMP"})
            EXPECT_FALSE(shown(mark)) << mark;
    }
    // The victim-ID button and the report's escape lead between the two.
    click("ESCAPE");
    EXPECT_EQ(screens(), "entry");
    click("BTN_VICTIMID");
    EXPECT_EQ(screens(), "report");
    EXPECT_EQ(calls(), (std::vector<std::string>{"OnMainEscape", "OnVictimID"}));
}

TEST_F(Computer, ATickShowsAndLocksItsButtonOnlyOnceItsMenuIsShownAgain) {
    play();
    computer().ShowEnterMainMenu();
    ASSERT_TRUE(hoverLights("BTN_LOOKNAME"));
    computer().GetTicks().name = true;
    EXPECT_FALSE(shown("CHECK_LUN")) << "setting the flag alone changes nothing on screen";
    EXPECT_TRUE(hoverLights("BTN_LOOKNAME"));
    computer().ShowEnterMainMenu();
    EXPECT_TRUE(shown("CHECK_LUN"));
    EXPECT_FALSE(shown("CHECK_LUPN"));
    EXPECT_FALSE(hoverLights("BTN_LOOKNAME"));
    EXPECT_TRUE(hoverLights("BTN_LOOKPHONE"));
    silenceComputer();
    moveTo(midX(item("BTN_LOOKNAME")), midY(item("BTN_LOOKNAME")));
    frame();
    click("BTN_LOOKNAME");
    EXPECT_TRUE(calls().empty());
    EXPECT_FALSE(sound("pc_button_mouseover")->isPlaying());
    EXPECT_FALSE(sound("pc_button_mouseclick")->isPlaying());

    // The report menu's ticks work alike.
    computer().GetTicks().database = true;
    computer().ShowMainMenu();
    EXPECT_TRUE(shown("CHECK_CIDB"));
    click("BTN_CHECK_ID_DATA_BASE");
    click("BTN_ENTER_NAME");
    EXPECT_EQ(calls(), std::vector<std::string>{"OnEnterName"});

    // Cleared and shown again, the button is pressable.
    computer().GetTicks().name = false;
    computer().ShowEnterMainMenu();
    EXPECT_FALSE(shown("CHECK_LUN"));
    EXPECT_TRUE(hoverLights("BTN_LOOKNAME"));
    click("BTN_LOOKNAME");
    EXPECT_EQ(calls(), (std::vector<std::string>{"OnEnterName", "OnLookName"}));
}

TEST_F(Computer, WithAnItemOnTheCursorOnlyTheRoomsClickAndTheActionRun) {
    play();
    computer().ShowEnterMainMenu();
    const int before = computer().actions;
    frame();
    EXPECT_EQ(computer().actions, before + 1) << "every playing frame";
    computer().SetItemOnCursor(&item("ID_REPORT"), nullptr, nullptr);
    const int held = computer().actions;
    click("BTN_LOOKNAME");
    EXPECT_TRUE(calls().empty());
    EXPECT_EQ(computer().actions, held + 2);
    EXPECT_EQ(screens(), "entry");
    computer().SetItemOnCursor(nullptr, nullptr, nullptr);
    // The held item followed the mouse onto the button.
    item("ID_REPORT").SetVisible(false);
    click("BTN_LOOKNAME");
    EXPECT_EQ(calls(), std::vector<std::string>{"OnLookName"});
}

TEST_F(Computer, TheReportTextIsHeldAtItsCentreWhateverOffsetIsGiven) {
    play();
    CSpyItem& text = item("REPORT_TEXT");
    text.SetPlaceInInventory(true);
    const D3DXVECTOR2 offset(3, 4);
    computer().SetItemOnCursor(&text, &item("MESSAGE"), &offset);
    EXPECT_EQ(computer().GetItemOnCursor(), &text);
    EXPECT_EQ(computer().ShownItem(), &text);
    EXPECT_EQ(computer().CursorOffset().x, -8.0f);
    EXPECT_EQ(computer().CursorOffset().y, -8.0f);
    EXPECT_TRUE(text.IsPlaceInInventory()) << "back in its inventory form";

    computer().SetItemOnCursor(&item("ID_REPORT"), &item("MESSAGE"), &offset);
    EXPECT_EQ(computer().ShownItem(), &item("MESSAGE"));
    EXPECT_EQ(computer().CursorOffset().x, 3.0f);
    EXPECT_EQ(computer().CursorOffset().y, 4.0f);
}

// ---- the lifecycle

TEST_F(Computer, StepsOutsideTheirStatesChangeNothing) {
    play();
    NotingComputer early;
    early.OneTimeInit(rooms.get(), &personages, &gui);
    early.Reset();  // state 1
    EXPECT_EQ(early.GetState(), CRoomBase::kWired);
    // The room's folder under another name, so that its resources are its
    // own group.
    early.CreateResLoadingLists("investigations:Hall/", "Early", aOptionsFile("investigations:Hall/room.ini"),
                                "language:x/");
    ASSERT_EQ(early.GetState(), CRoomBase::kQueued);
    early.Reset();
    EXPECT_EQ(early.GetState(), CRoomBase::kQueued);
    EXPECT_EQ(early.GetEditBox().GetItem(), nullptr);
    runQueue();
    early.Reset();
    EXPECT_EQ(early.GetState(), CRoomBase::kQueued);
    EXPECT_TRUE(early.GetMenus().entry.GetButtons().empty());
    early.AfterLoadInit();
    ASSERT_EQ(early.GetState(), CRoomBase::kBuilt);
    EXPECT_EQ(early.GetMenus().entry.GetButtons().size(), 3u);
    early.AfterLoadInit();
    EXPECT_EQ(early.GetMenus().entry.GetButtons().size(), 3u) << "a built room is not built twice";
    EXPECT_EQ(early.GetMenus().report.GetItems().size(), 4u);
    early.DeleteRes();
}

TEST_F(Computer, AResetClearsTheTicksTheBoxAndTheMenus) {
    play();
    auto& t = computer().GetTicks();
    for (auto* tick : {&t.victimId, &t.phone, &t.name, &t.database, &t.nameEntered, &t.missingPersons}) *tick = true;
    computer().ShowEnterMainMenu();
    computer().GetEditBox().Show();
    computer().GetEditBox().SetText("abc");
    computer().GetEditBox().SetColor(0xFF00FF00);
    computer().Reset();
    for (auto* tick : {&t.victimId, &t.phone, &t.name, &t.database, &t.nameEntered, &t.missingPersons})
        EXPECT_FALSE((*tick)());
    EXPECT_FALSE(computer().IsDone());
    EXPECT_EQ(screens(), "");
    EXPECT_FALSE(computer().GetEditBox().IsVisible());
    EXPECT_EQ(computer().GetEditBox().GetText(), "");
    EXPECT_EQ(computer().GetEditBox().GetColor(), 0xFF000000u);
    EXPECT_TRUE(hoverLights("BTN_LOOKNAME")) << "the entry menu's buttons are enabled again";
}

// A case started anew after a refused continue is a fresh one: a reset
// leaves nothing of the box as it was played or loaded (its length, its
// enabled flag, its caret's size), so the saved record is a fresh room's.
TEST_F(Computer, AResetRoomSavesAsAFreshOne) {
    play();
    computer().Reset();
    SaveWriter fresh;
    computer().SaveSelf(nullptr, fresh);

    cEditBox& box = computer().GetEditBox();
    box.SetMaxLength(30);
    box.SetEnabled(false);
    box.Show();
    box.SetText("abc");
    computer().GetTicks().phone = true;
    computer().Reset();
    SaveWriter again;
    computer().SaveSelf(nullptr, again);
    EXPECT_EQ(std::string(again.data(), again.data() + again.size()),
              std::string(fresh.data(), fresh.data() + fresh.size()));
}

// A case started anew after a continue is a fresh one: a screen played
// (the text laid out, which leaves the text's font at its zoomed size) and
// saved, loaded back with another caret size and reset, saves as the
// fresh screen did, caret size and all.
TEST_F(Computer, ALoadedScreenResetSavesAsTheFreshOne) {
    loadFont();
    play();
    ASSERT_NE(item("EDITBOXTEXT").GetFont(), nullptr);
    const std::vector<unsigned char> fresh = computer_test::ownPart(computer());

    cEditBox& box = computer().GetEditBox();
    computer().ShowMainMenu();
    box.Show();
    box.SetText("abc");
    computer().Render();
    computer().GetTicks().database = true;
    SaveWriter out;
    computer().SaveSelf(nullptr, out);
    std::string played(out.data(), out.data() + out.size());
    const size_t at = played.find(std::string("Hall:EDITBOXTEXT") + '\0', played.size() - fresh.size());
    ASSERT_NE(at, std::string::npos);
    const float loadedSize = 7;
    std::memcpy(&played[at - 8], &loadedSize, 4);

    computer().Reset();
    SaveReader in(reinterpret_cast<const unsigned char*>(played.data()), played.size());
    computer().LoadSelf(nullptr, in);
    ASSERT_FALSE(in.failed()) << in.error();
    EXPECT_TRUE(in.atEnd());
    computer().Reset();
    computer().Entry("Case", nullptr);
    EXPECT_EQ(computer_test::ownPart(computer()), fresh);
    // The caret is the text's size, as the fresh screen had it.
    const std::vector<unsigned char> part = computer_test::ownPart(computer());
    SaveReader again(part.data(), part.size());
    cBaseVictimIdPuzzle::Record screen;
    ASSERT_TRUE(cBaseVictimIdPuzzle::ReadRecord(again, {3, 4, 2, 2, 0, 2}, screen));
    EXPECT_FLOAT_EQ(screen.editBox.fontSize, 1);
}

// ---- missing items

TEST_F(Computer, MissingItemsAreLoggedAndLeftOut) {
    play({"BTN_LOOKNAME", "CAPTION_CRIME_COMPUTER", "CHECK_LUPN", "CAPT_ENTER_NAME", "EDITBOXTEXT", "SUBMIT"});
    for (const char* name : {"BTN_LOOKNAME", "CAPTION_CRIME_COMPUTER", "CHECK_LUPN", "CAPT_ENTER_NAME", "SUBMIT"})
        EXPECT_GE(log.count(std::string("Cannot find item: ") + name), 1u) << name << "\n" << log.raw();
    auto& m = computer().GetMenus();
    using V = std::vector<std::string>;
    EXPECT_EQ(buttons(m.entry), (V{"BTN_VICTIMID", "BTN_LOOKPHONE"}));
    EXPECT_EQ(decorations(m.entry), (V{"CHECK_VICKID", "CHECK_LUN"}));
    EXPECT_EQ(background(m.name), "");
    EXPECT_EQ(buttons(m.name), V{"ESCAPE"});

    // A tick without its mark still locks its button; a tick without its
    // button still shows its mark.
    computer().GetTicks().phone = true;
    computer().GetTicks().name = true;
    computer().ShowEnterMainMenu();
    EXPECT_TRUE(shown("CHECK_LUN"));
    click("BTN_LOOKPHONE");
    EXPECT_TRUE(calls().empty());
    // The box without its text takes no keys.
    computer().GetEditBox().Show();
    type("ab");
    key(KeyCode::Return);
    EXPECT_EQ(computer().GetEditBox().GetText(), "");
    EXPECT_TRUE(calls().empty());
    computer().Render();

    // The record of the smaller screen reads back into it.
    SaveWriter out;
    computer().SaveSelf(nullptr, out);
    computer().Reset();
    SaveReader in(out.data(), out.size());
    computer().LoadSelf(nullptr, in);
    EXPECT_FALSE(in.failed()) << in.error();
    EXPECT_TRUE(in.atEnd());
    EXPECT_TRUE(computer().GetTicks().phone());
}

// ---- the record

TEST_F(Computer, TheRecordHoldsTheItemsTheMenusTheBoxTheTicksAndDone) {
    play();
    computer().ShowMainMenu();
    computer().GetTicks().phone = true;
    computer().GetTicks().missingPersons = true;
    computer().GetEditBox().SetText("7");
    moveTo(midX(item("BTN_ENTER_NAME")), midY(item("BTN_ENTER_NAME")));
    frame();
    Bytes expected;
    expected.ref("SUBMIT").ref("ESCAPE").ref("ID_REPORT");
    expected.menu(false, "", "", {"CAPTION_CRIME_COMPUTER", "CHECK_VICKID", "CHECK_LUN", "CHECK_LUPN"},
                  {"BTN_VICTIMID", "BTN_LOOKNAME", "BTN_LOOKPHONE"});
    expected.menu(true, "", "BTN_ENTER_NAME", {"CAPTION_VICTIMIDREPORT", "CHECK_EN", "CHECK_CIDB", "CHECK_CMP"},
                  {"BTN_ENTER_NAME", "BTN_CHECK_MISSING_PERSONS", "BTN_CHECK_ID_DATA_BASE", "ESCAPE"});
    expected.menu(false, "CAPT_ENTER_NAME", "", {"FIND_DLG"}, {"SUBMIT", "ESCAPE"});
    expected.menu(false, "TESTWINDOW", "", {"MESSAGE"}, {"SUBMIT", "ESCAPE"});
    expected.menu(false, "", "", {}, {});
    expected.menu(false, "FINGERPRINTS_MENU", "", {"MESSAGE", "PROGRESS_BACK"}, {"SUBMIT", "ESCAPE"});
    // The box: caret, font size, colour, item, text, caret place, last
    // key, blink, repeat, first repeat, visible, enabled, length.
    expected.u8('|').f32(0).u32(0xFF000000).ref("EDITBOXTEXT").str("7").u32(0).u32(0xFFFFFFFF);
    expected.f32(0).f32(0).f32(0).u8(0).u8(1).u16(12);
    expected.tick("CHECK_VICKID", "BTN_VICTIMID", false);
    expected.tick("CHECK_LUPN", "BTN_LOOKPHONE", true);
    expected.tick("CHECK_LUN", "BTN_LOOKNAME", false);
    expected.tick("CHECK_CIDB", "BTN_CHECK_ID_DATA_BASE", false);
    expected.tick("CHECK_EN", "BTN_ENTER_NAME", false);
    expected.tick("CHECK_CMP", "BTN_CHECK_MISSING_PERSONS", true);
    expected.u8(0);
    EXPECT_EQ(computer_test::ownPart(computer()), expected.b);

    // The save inspector's reading of the same bytes.
    SaveReader in(expected.b.data(), expected.b.size());
    cBaseVictimIdPuzzle::Record record;
    ASSERT_TRUE(cBaseVictimIdPuzzle::ReadRecord(in, {3, 4, 2, 2, 0, 2}, record)) << in.error();
    EXPECT_TRUE(in.atEnd());
    EXPECT_EQ(record.report, "Hall:ID_REPORT");
    EXPECT_EQ(record.menus[1].lastItem, "Hall:BTN_ENTER_NAME");
    EXPECT_EQ(record.menus[5].buttons.size(), 2u);
    EXPECT_EQ(record.editBox.text, "7");
    EXPECT_EQ(record.ticks[1].item, "Hall:CHECK_LUPN");
    EXPECT_TRUE(record.ticks[1].flag);
    EXPECT_TRUE(record.ticks[5].flag);
}

TEST_F(Computer, ASavedScreenComesBackAndACutRecordChangesNothing) {
    play();
    computer().ShowMainMenu();
    computer().GetTicks().nameEntered = true;
    computer().GetEditBox().SetText("abc");
    SaveWriter out;
    computer().SaveSelf(nullptr, out);

    computer().Reset();
    computer().ShowEnterMainMenu();
    std::vector<unsigned char> cut(out.data(), out.data() + out.size() - 1);
    SaveReader short_(cut.data(), cut.size());
    computer().LoadSelf(nullptr, short_);
    EXPECT_TRUE(short_.failed());
    EXPECT_NE(short_.error().find("Hall: "), std::string::npos) << short_.error();
    EXPECT_FALSE(computer().GetTicks().nameEntered());
    EXPECT_EQ(screens(), "entry");
    EXPECT_EQ(computer().GetEditBox().GetText(), "");

    SaveReader in(out.data(), out.size());
    computer().LoadSelf(nullptr, in);
    ASSERT_FALSE(in.failed()) << in.error();
    EXPECT_TRUE(in.atEnd());
    EXPECT_TRUE(computer().GetTicks().nameEntered());
    EXPECT_EQ(screens(), "report");
    EXPECT_EQ(computer().GetEditBox().GetText(), "abc");
    // The caret stands after the text read back, where typing goes on.
    EXPECT_EQ(computer().GetEditBox().GetCaretPos(), 3);
    // The loaded menus still call the room's steps, and the loaded tick
    // still locks its button.
    computer().ShowMainMenu();
    click("BTN_ENTER_NAME");
    click("BTN_CHECK_MISSING_PERSONS");
    EXPECT_EQ(calls(), std::vector<std::string>{"OnEnterPhDescr"});
}

// A saved screen whose references do not resolve to items of the room (a
// name the room lacks, another room's item) is refused whole: the loader
// would take them as no item, and the computer would lose its box, its
// buttons or its report without a word.
TEST_F(Computer, ARecordNamingItemsTheRoomLacksIsRefused) {
    const std::string saved = playedScreen();
    const struct {
        const char* what;
        std::string from, to;
    } cases[] = {
        {"the submit button", "Hall:SUBMIT", "Hall:SUBMIX"},
        {"the box's text item", "Hall:EDITBOXTEXT", "Hall:EDITBOXTEXX"},
        {"a tick's mark, another room's", "Hall:CHECK_EN", "Gate:CHECK_EN"},
        {"a menu's decoration", "Hall:FIND_DLG", "Hall:FIND_DLX"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string damaged = saved;
        const size_t at = damaged.find(c.from + '\0');
        ASSERT_NE(at, std::string::npos);
        damaged.replace(at, c.from.size(), c.to);
        computer().Reset();
        computer().ShowEnterMainMenu();
        SaveReader in(reinterpret_cast<const unsigned char*>(damaged.data()), damaged.size());
        computer().LoadSelf(nullptr, in);
        EXPECT_TRUE(in.failed());
        EXPECT_NE(in.error().find(c.to), std::string::npos) << in.error();
        EXPECT_EQ(screens(), "entry") << "nothing taken";
        EXPECT_EQ(computer().GetEditBox().GetText(), "");
        EXPECT_EQ(computer().GetSubmitButton(), &item("SUBMIT"));
    }
}

// A saved screen whose own items stand in other roles (the submit button
// as the escape, a tick over another tick's mark, the box typing into the
// result field) is refused whole: the steps would run on the wrong items.
// So is a caret drawn at a size that is no number. The save inspector,
// without the data tree, reads the rows that need the screen as built.
TEST_F(Computer, ARecordOfTheScreensItemsInOtherRolesIsRefused) {
    const std::string saved = playedScreen();
    const size_t ownAt = saved.size() - computer_test::ownPart(computer()).size();
    const auto z = [](const std::string& name) { return name + '\0'; };
    const auto swapped = [&](const std::string& from, const std::string& to) {
        std::string data = saved;
        const size_t at = data.find(from, ownAt);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) data.replace(at, from.size(), to);
        return data;
    };
    // The caret's font size stands before its colour and the box's item.
    const auto fontSize = [&](float size) {
        std::string data = saved;
        const size_t at = data.find(z("Hall:EDITBOXTEXT"), ownAt);
        EXPECT_NE(at, std::string::npos);
        if (at != std::string::npos) std::memcpy(&data[at - 8], &size, 4);
        return data;
    };
    const struct {
        const char* what;
        std::string data;
        bool inspectorRefuses;
    } cases[] = {
        {"the escape button as the submit",
         swapped(z("Hall:SUBMIT") + z("Hall:ESCAPE"), z("Hall:ESCAPE") + z("Hall:ESCAPE")), false},
        {"the report text as the report", swapped(z("Hall:ID_REPORT"), z("Hall:REPORT_TEXT")), false},
        {"a tick over another tick's mark",
         swapped(z("Hall:CHECK_VICKID") + z("Hall:BTN_VICTIMID"), z("Hall:CHECK_EN") + z("Hall:BTN_VICTIMID")), false},
        {"a tick on another button",
         swapped(z("Hall:CHECK_LUPN") + z("Hall:BTN_LOOKPHONE"), z("Hall:CHECK_LUPN") + z("Hall:BTN_LOOKNAME")), false},
        {"the box typing into the result field", swapped(z("Hall:EDITBOXTEXT"), z("Hall:FIND_DLG")), false},
        {"a caret size that is no number", fontSize(NAN), true},
        {"a caret size beyond any font", fontSize(1e30f), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        computer().Reset();
        computer().ShowEnterMainMenu();
        SaveReader in(reinterpret_cast<const unsigned char*>(c.data.data()), c.data.size());
        computer().LoadSelf(nullptr, in);
        EXPECT_TRUE(in.failed());
        EXPECT_NE(in.error().find("Hall: "), std::string::npos) << in.error();
        EXPECT_EQ(screens(), "entry") << "nothing taken";
        EXPECT_EQ(computer().GetEditBox().GetText(), "");
        EXPECT_EQ(computer().GetSubmitButton(), &item("SUBMIT"));
        EXPECT_EQ(computer().GetTicks().victimId.GetItem(), &item("CHECK_VICKID"));

        SaveReader inspected(reinterpret_cast<const unsigned char*>(c.data.data()) + ownAt, c.data.size() - ownAt);
        cBaseVictimIdPuzzle::Record record;
        EXPECT_EQ(!cBaseVictimIdPuzzle::ReadRecord(inspected, {3, 4, 2, 2, 0, 2}, record),
                  c.inspectorRefuses);
    }
}

TEST_F(Computer, TheBaseIsNeverMadeByTheFactory) {
    EXPECT_EQ(std::unique_ptr<CRoomBase>(CRoomFactory::Create("BaseVictimIdPuzzle")), nullptr);
    EXPECT_EQ(cBaseVictimIdPuzzle::GetClassStaticName(), "BaseVictimIdPuzzle");
}

}  // namespace
