// The room's hints (which items a hint may show, how one is chosen and how
// long it lives), its drawing (the ring of stars, the states that draw, the
// system cursor, the item on the cursor) and the item group check.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/rooms/CRoomBase.h"
#include "game/rooms/RoomHintFixture.h"
#include "game/scene/CSpyItem.h"
#include "game/scene/ItemFixture.h"
#include "vorn/audio/AudioTestSupport.h"
#include "vorn/audio/aSound.h"
#include "vorn/audio/aSoundManager.h"
#include "vorn/input/aInputServer.h"

namespace {

using room_hint_test::flashes;
using room_hint_test::RoomPeek;
using rooms_test::roomIni;
using scene_test::rect;

constexpr float kPi = 3.14159265358979f;

class RoomHints : public room_hint_test::RoomHintTest {
protected:
    // The room "Hall" (64 x 48) with the named items over empty objects,
    // reset and placed at (20, 10).
    // Keys of an item's section may follow its name after a colon.
    CRoomBase& hall(std::initializer_list<const char*> items) {
        std::string objects, definitions;
        for (const std::string item : items) {
            const std::string name = item.substr(0, item.find(':'));
            const std::string keys = item.find(':') == std::string::npos ? "" : item.substr(item.find(':') + 1);
            objects += rect("o_" + name);
            definitions += "[" + name + "]\nObject = o_" + name + "\n" + keys;
        }
        writeRoom("Hall", roomIni(), 64, 48, objects, definitions);
        load("Hall\n");
        CRoomBase& room = this->room("Hall");
        room.Reset();
        room.SetScrCoord(D3DXVECTOR2(20, 10), nullptr);
        return room;
    }
};

TEST_F(RoomHints, CandidatesAreTheVisibleUnlockedItemsOfUnfinishedLines) {
    CRoomBase& room = hall({"Cup", "Pen", "Hat", "Vase:Visible = 0\n", "Lamp", "Key"});
    log.clear();
    room.GetItem("Hat")->SetHardLock(true);
    alice.group("Desk", {"Cup", "Pen"});
    alice.mustFind.back().OnPickItem("Cup");
    alice.line("Hat");
    alice.line("Vase");
    alice.line("Lamp", CFindItem::CLICK);
    alice.line("Ghost");
    alice.group("Done", {"Key"});
    alice.mustFind.back().MarkCompleted();
    serve(room);
    EXPECT_EQ(room.GetHintCandidates(), (std::vector<std::string>{"Pen", "Lamp"}));
    EXPECT_TRUE(room.IsEnableHintsBtn());

    // A must-click item is never picked: it stays until its line is done.
    room.GenItemsListForHints();
    EXPECT_EQ(room.GetHintCandidates(), (std::vector<std::string>{"Pen", "Lamp"}));
    alice.mustFind[3].OnClickItem("Lamp");
    room.GenItemsListForHints();
    EXPECT_EQ(room.GetHintCandidates(), std::vector<std::string>{"Pen"});

    // The name without an item was told once over three rebuilds, and the
    // item manager's lookup was never asked for it.
    EXPECT_EQ(log.count("CRoomBase::GenItemsListForHints(). Room 'Hall' has no item 'Ghost' of the find list"), 1u)
        << log.raw();
    EXPECT_FALSE(log.contains("Cannot find item")) << log.raw();

    // Without a personage there is nothing to hint.
    room.*RoomPeek::personage = nullptr;
    room.GenItemsListForHints();
    EXPECT_TRUE(room.GetHintCandidates().empty());
    EXPECT_FALSE(room.IsEnableHintsBtn());
}

TEST_F(RoomHints, ThreeHintsShowEachCandidateOnceThenTheRoundStartsOver) {
    vorn_test::PulledKit kit;
    vorn_test::writeWav(dir / "inv/Hall/Sounds/show_hint.wav", 44100, 1, vorn_test::constantFrames(8192, 1000));
    dir.write("inv/Hall/Sounds/_sounds.list", "show_hint.wav 1\n");
    CRoomBase& room = hall({"Cup", "Pen", "Lamp"});
    aSound* sound = res->GetSoundManager()->GetSound("show_hint", "Hall");
    ASSERT_NE(sound, nullptr);
    alice.line("Cup");
    alice.line("Pen");
    alice.line("Lamp");
    serve(room);

    for (unsigned seed : {1u, 2u, 3u, 4u, 5u}) {
        std::srand(seed);
        room.Reset();
        std::set<std::string> shown;
        for (int i = 0; i < 3; ++i) {
            kit.pull(2000);
            ASSERT_FALSE(sound->isPlaying());
            room.ShowPlaceRandQuestItem();
            CSpyItem* item = room.GetHintItem();
            ASSERT_NE(item, nullptr);
            EXPECT_TRUE(flashes(*item));
            EXPECT_TRUE(sound->isPlaying());
            EXPECT_FALSE(room.IsEnableHintsBtn());
            EXPECT_TRUE(shown.insert(item->GetName()).second) << item->GetName() << " shown twice, seed " << seed;
            hintStep(room, 4.0f);
            EXPECT_FALSE(flashes(*item));
        }
        EXPECT_EQ(room.GetShownHints(), shown);
        // The fourth starts a new round with any of them.
        room.ShowPlaceRandQuestItem();
        ASSERT_NE(room.GetHintItem(), nullptr);
        EXPECT_EQ(room.GetShownHints(), std::set<std::string>{room.GetHintItem()->GetName()});
        hintStep(room, 4.0f);
    }
    rooms.reset();
}

TEST_F(RoomHints, AHintLivesFourSecondsUnlessTheRoomIsLeftOrReset) {
    CRoomBase& room = hall({"Cup"});
    alice.line("Cup");
    serve(room);
    CSpyItem& cup = *room.GetItem("Cup");
    room.Entry("Case", nullptr);

    room.ShowPlaceRandQuestItem();
    ASSERT_EQ(room.GetHintItem(), &cup);
    EXPECT_FLOAT_EQ(room.GetHintTime(), 0);
    hintStep(room, 2.0f);
    hintStep(room, 1.9f);
    EXPECT_EQ(room.GetHintItem(), &cup);
    EXPECT_FALSE(room.IsEnableHintsBtn());
    hintStep(room, 0.1f);
    EXPECT_EQ(room.GetHintItem(), nullptr);
    EXPECT_FALSE(flashes(cup));
    EXPECT_TRUE(room.IsEnableHintsBtn());

    // Leaving ends it; a reset forgets it and the round.
    room.ShowPlaceRandQuestItem();
    room.Exit();
    EXPECT_EQ(room.GetHintItem(), nullptr);
    EXPECT_FALSE(flashes(cup));
    room.Entry("Case", nullptr);
    room.ShowPlaceRandQuestItem();
    room.Reset();
    EXPECT_EQ(room.GetHintItem(), nullptr);
    EXPECT_TRUE(room.GetShownHints().empty());
}

// The room keeps the candidates up in its frame, whatever changed the items
// or the find list since the last rebuild.
TEST_F(RoomHints, EachFrameTheCandidatesFollowTheItemsAndTheList) {
    using Names = std::vector<std::string>;
    const struct {
        const char* change;
        std::function<void(CRoomBase&, room_hint_test::FindListPersonage&)> apply;
        Names expected;
    } cases[] = {
        {"nothing", [](CRoomBase&, auto&) {}, {"Cup", "Pen", "Hat"}},
        {"a candidate hidden", [](CRoomBase& r, auto&) { r.GetItem("Pen")->SetVisible(false); }, {"Cup", "Hat"}},
        {"a hidden item shown", [](CRoomBase& r, auto&) { r.GetItem("Vase")->SetVisible(true); },
         {"Cup", "Pen", "Hat", "Vase"}},
        {"a candidate locked for good", [](CRoomBase& r, auto&) { r.GetItem("Hat")->SetHardLock(true); },
         {"Cup", "Pen"}},
        {"a line found", [](CRoomBase&, auto& p) { p.mustFind[0].OnPickItem("Cup"); }, {"Pen", "Hat"}},
        {"a line completed", [](CRoomBase&, auto& p) { p.mustFind[1].MarkCompleted(); }, {"Cup", "Hat"}},
        // Lines of the same count written over the old ones, in place.
        {"the list rewritten",
         [](CRoomBase&, auto& p) {
             p.mustFind = {CFindItemsGroup("Lamp", CFindItem::PICK), CFindItemsGroup("Hat", CFindItem::PICK),
                           CFindItemsGroup("Cup", CFindItem::PICK), CFindItemsGroup("Ghost", CFindItem::PICK),
                           CFindItemsGroup("Vase", CFindItem::PICK)};
         },
         {"Lamp", "Hat", "Cup"}},
        {"an item of a missing name made",
         [](CRoomBase& r, auto&) { r.GetSpyItemManager().CloneItem("Lamp", "Ghost", nullptr, nullptr); },
         {"Cup", "Pen", "Hat", "Ghost"}},
        {"every item removed", [](CRoomBase& r, auto&) { r.GetSpyItemManager().Clear(); }, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        CRoomBase& room = hall({"Cup", "Pen", "Hat", "Vase:Visible = 0\n", "Lamp"});
        alice.mustFind.clear();
        for (const char* name : {"Cup", "Pen", "Hat", "Vase", "Ghost"}) alice.line(name);
        personages.currentPersonage = &alice;
        room.Entry("Case", nullptr);
        room.FrameMove(0.01f, false);
        ASSERT_EQ(room.GetHintCandidates(), (Names{"Cup", "Pen", "Hat"}));
        c.apply(room, alice);
        room.FrameMove(0.01f, false);
        EXPECT_EQ(room.GetHintCandidates(), c.expected);
        rooms.reset();
    }
}

// A personage whose find list names every item of the room on a line of its
// own, and who may pick each: a pick marks its line.
class PickEveryItemPersonage : public room_hint_test::FindListPersonage {
public:
    bool SetFocusToItem(const std::string& item) override {
        focus = item;
        return lineOf.count(item) != 0;
    }
    bool IsBeCanPickFocusedItem() override {
        const auto found = lineOf.find(focus);
        return found != lineOf.end() && !mustFind[found->second].IsCompleted();
    }
    void OnPickFocusedItem() override {
        const auto found = lineOf.find(focus);
        if (found != lineOf.end()) mustFind[found->second].OnPickItem(focus);
    }
    void add(const std::string& item) {
        lineOf[item] = mustFind.size();
        line(item);
    }

    std::string focus;
    std::map<std::string, size_t> lineOf;
};

// Finding items and objects by name costs in proportion to the items and
// the lines of the find list, not to their product: in a steady frame, a
// reset and the pass that solves the room.
TEST_F(RoomHints, ALargeRoomFindsNamesInProportionToItsItemsAndLines) {
    constexpr int kItems = 2000;
    std::string objects, items;
    PickEveryItemPersonage bob;
    for (int i = 0; i < kItems; ++i) {
        const std::string n = std::to_string(i);
        objects += rect("o" + n, i % 60, i / 60);
        // Every other item has a shadow.
        if (i % 2 == 0) objects += rect("#s_o" + n, i % 60 + 1, i / 60 + 1);
        items += "[Item" + n + "]\nObject = o" + n + "\nIsISpyItem = 1\n";
        bob.add("Item" + n);
    }
    writeRoom("Hall", roomIni(), 64, 48, objects, items);
    load("Hall\n");
    CRoomBase& room = this->room("Hall");
    const CSpyItemManager& manager = room.GetSpyItemManager();
    const auto steps = [&] { return manager.GetLookupSteps() + room.GetSpyItemManager().GetObjManager().GetLookupSteps(); };
    // Bounded by the items and the lines; a walk per name reaches millions.
    const uint64_t bound = 4 * (kItems + bob.mustFind.size());

    room.Reset();
    personages.currentPersonage = &bob;
    room.Entry("Case", nullptr);
    room.FrameMove(0.01f, false);
    ASSERT_EQ(room.GetHintCandidates().size(), size_t{kItems});
    uint64_t before = steps();
    room.FrameMove(0.01f, false);
    EXPECT_LE(steps() - before, bound) << "a steady frame";

    before = steps();
    room.Reset();
    EXPECT_LE(steps() - before, bound) << "the reset";
    EXPECT_EQ(room.GetItem("Item1")->GetObjectName(), "o1");

    room.Entry("Case", nullptr);
    before = steps();
    room.ExecuteAllAccessibleActions();
    EXPECT_LE(steps() - before, bound) << "the solve pass";
    for (const CFindItemsGroup& line : bob.mustFind) EXPECT_TRUE(line.IsCompleted()) << line.GetTaskName();
    EXPECT_TRUE(room.GetHintCandidates().empty());
    EXPECT_FALSE(room.GetItem("Item1999")->IsVisible());
}

TEST_F(RoomHints, ACandidateWithoutAnItemStartsNoHint) {
    CRoomBase& room = hall({"Cup"});
    log.clear();
    room.*RoomPeek::candidates = {"Ghost"};
    room.ShowPlaceRandQuestItem();
    EXPECT_EQ(room.GetHintItem(), nullptr);
    EXPECT_EQ(room.GetShownHints(), std::set<std::string>{"Ghost"});
    EXPECT_TRUE(log.raw().empty()) << log.raw();
    // No candidates: nothing at all.
    room.*RoomPeek::candidates = {};
    room.ShowPlaceRandQuestItem();
    EXPECT_EQ(room.GetShownHints(), std::set<std::string>{"Ghost"});
}

// The ring: its stars stand evenly on a circle around the hot spot, each
// turned to face along it; its radius follows the item's size.
TEST_F(RoomHints, TheRingOfStarsFitsTheItem) {
    const struct {
        int width, height;
        float radius;
        size_t count;
    } cases[] = {{40, 40, 60.0f, 9}, {300, 200, std::sqrt(150.0f * 150.0f + 100.0f * 100.0f), 21}, {100, 30, 60, 9}};
    CRoomBase& room = hall({});
    room.Entry("Case", nullptr);
    for (const auto& c : cases) {
        const std::string name = "Item" + std::to_string(c.width);
        CSpyItem* item =
            room.GetSpyItemManager().CreateEmptyItem(name, "Hall", D3DXVECTOR2(30, 16), c.width, c.height, true);
        ASSERT_NE(item, nullptr);
        item->Reset();
        alice.mustFind.clear();
        alice.line(name);
        serve(room);
        room.ShowPlaceRandQuestItem();
        ASSERT_EQ(room.GetHintItem(), item);
        const float t = 1.25f;
        hintStep(room, t);

        const aRect clip = graph->getClipRegion();
        stars();
        room.Render();
        const std::vector<gui_test::SpriteDraw> drawn = stars();
        ASSERT_EQ(drawn.size(), c.count) << name;
        const float cx = 30 + c.width / 2, cy = 16 + c.height / 2;
        const float step = 2 * kPi / static_cast<float>(c.count);
        for (size_t i = 0; i < drawn.size(); ++i) {
            // The picture's integer half size is taken off its centre.
            const float sx = drawn[i].position.x + kStarWidth / 2 - cx;
            const float sy = drawn[i].position.y + kStarHeight / 2 - cy;
            EXPECT_NEAR(std::hypot(sx, sy), c.radius, 0.01f) << name << " star " << i;
            const float angle = t + static_cast<float>(i) * step;
            EXPECT_NEAR(sx, std::cos(angle) * c.radius, 0.01f) << name << " star " << i;
            EXPECT_NEAR(sy, std::sin(angle) * c.radius, 0.01f) << name << " star " << i;
            EXPECT_NEAR(drawn[i].rotation, kPi - angle, 1e-4f) << name << " star " << i;
            EXPECT_EQ(drawn[i].colour, 0xFFFFFFFFu);
            EXPECT_FLOAT_EQ(drawn[i].scale.x, 1);
        }
        // The clip region is the caller's again.
        EXPECT_EQ(graph->getClipRegion().x, clip.x);
        EXPECT_EQ(graph->getClipRegion().w, clip.w);
        hintStep(room, 4.0f);
    }
}

TEST_F(RoomHints, TheRingFadesInAndOutAndEndsAtFourSeconds) {
    CRoomBase& room = hall({"Cup"});
    alice.line("Cup");
    serve(room);
    room.Entry("Case", nullptr);
    room.ShowPlaceRandQuestItem();
    // Hint time after each step, and the alpha of every star then.
    const struct {
        float step;
        uint32_t alpha;
    } steps[] = {{0.0f, 0}, {0.2f, 127}, {0.2f, 255}, {3.4f, 127}, {0.1f, 63}};
    for (const auto& s : steps) {
        hintStep(room, s.step);
        stars();
        room.Render();
        const std::vector<gui_test::SpriteDraw> drawn = stars();
        ASSERT_EQ(drawn.size(), 9u) << "at " << room.GetHintTime();
        for (const gui_test::SpriteDraw& d : drawn) {
            EXPECT_EQ(d.colour >> 24, s.alpha) << "at " << room.GetHintTime();
            EXPECT_EQ(d.colour & 0xFFFFFF, 0xFFFFFFu);
        }
    }
    hintStep(room, 0.1f);
    EXPECT_EQ(room.GetHintItem(), nullptr);
    room.Render();
    EXPECT_TRUE(stars().empty());
}

// A room draws once it has been reset, and in play; before that nothing,
// not even its background.
TEST_F(RoomHints, OnlyAResetOrPlayingRoomDraws) {
    writeRoom("Hall", roomIni(), 64, 48);
    dir.write("inv/_rooms.list", "Hall\n");
    dir.write("inv/_SharedRooms/_rooms.list", "");
    rooms = std::make_unique<CRoomsManager>();
    rooms->OneTimeInit(&personages, &gui);
    CRoomBase room;
    const auto draws = [&]() {
        gui_test::spriteDraws().clear();
        room.Render();
        const size_t n = gui_test::spriteDraws().size();
        gui_test::spriteDraws().clear();
        return n;
    };
    EXPECT_EQ(draws(), 0u);
    room.OneTimeInit(rooms.get(), &personages, &gui);
    EXPECT_EQ(draws(), 0u);
    room.CreateResLoadingLists("investigations:Hall/", "Hall", aOptionsFile("investigations:Hall/room.ini"),
                               "language:Investigations/Case/Hall/");
    EXPECT_EQ(draws(), 0u);
    runQueue();
    room.AfterLoadInit();
    ASSERT_EQ(room.GetState(), CRoomBase::kBuilt);
    EXPECT_EQ(draws(), 0u);
    room.Reset();
    room.SetScrCoord(D3DXVECTOR2(20, 10), nullptr);
    room.Render();
    ASSERT_EQ(gui_test::spriteDraws().size(), 1u);
    EXPECT_EQ(gui_test::spriteDraws()[0].text(), "20,10 0,0,64,48 1,1");
    room.Entry("Case", nullptr);
    EXPECT_EQ(draws(), 1u);
}

// The system cursor over the room, elsewhere on the screen and off it (the
// letterbox bars), for each pair of the room's two cursor flags.
TEST_F(RoomHints, TheSystemCursorIsShownAsTheRoomWantsWhereTheMouseIs) {
    CRoomBase& room = hall({});
    room.Entry("Case", nullptr);
    aInputServer input;
    const struct {
        bool inside, outside;
        int x, y;
        bool shown;
    } cases[] = {
        {false, true, 30, 20, false},   {false, true, 5, 20, true},    {true, false, 30, 20, true},
        {true, false, 100, 100, false}, {false, false, -3, 20, true},  {false, false, 160, 20, true},
        {false, false, 30, 120, true},  {false, false, 83, 57, false}, {false, true, 84, 20, true},
    };
    for (const auto& c : cases) {
        room.*RoomPeek::cursorInside = c.inside;
        room.*RoomPeek::cursorOutside = c.outside;
        for (bool before : {false, true}) {
            if (before)
                input.showMouseCursor();
            else
                input.hideMouseCursor();
            input.setMouseCursorPos(c.x, c.y);
            room.Render();
            EXPECT_EQ(input.isCursorShowed(), c.shown) << c.x << "," << c.y << " inside " << c.inside;
        }
    }
}

// The item on the cursor: the shown item while the mouse is over the room,
// else the cursor item itself in its inventory form; only in play.
TEST_F(RoomHints, TheCursorItemIsDrawnAsTheShownItemOverTheRoom) {
    writeRoom("Hall", roomIni(), 64, 48,
              "[key]\nClass = image\nImage = key\nX = 40\nY = 20\n[key_big]\nClass = image\nImage = key_big\nX = 0\nY "
              "= 0\n",
              "[Key]\nObject = key\nIsQuestItem = 1\n[KeyShown]\nObject = key_big\nVisible = 0\n");
    vorn_test::run(dir / "inv/Hall/Images",
                   "convert -size 6x5 xc:red PNG32:key.png && convert -size 9x3 xc:blue PNG32:key_big.png");
    dir.write("inv/Hall/Images/_images.list", "background.png 8888 8888\nkey.png 8888 8888\nkey_big.png 8888 8888\n");
    load("Hall\n");
    CRoomBase& room = this->room("Hall");
    room.Reset();
    room.SetScrCoord(D3DXVECTOR2(20, 10), nullptr);
    CSpyItem* shown = room.GetItem("KeyShown");
    aInputServer input;
    room.SetItemOnCursor(room.GetItem("Key"), shown, nullptr);
    const auto sizes = [&]() {
        gui_test::spriteDraws().clear();
        room.RenderItemOnCursor();
        std::vector<int> widths;
        for (const gui_test::SpriteDraw& d : gui_test::spriteDraws()) widths.push_back(d.source.right - d.source.left);
        gui_test::spriteDraws().clear();
        return widths;
    };
    input.setMouseCursorPos(30, 20);
    EXPECT_TRUE(sizes().empty()) << "not in play";
    room.Entry("Case", nullptr);
    EXPECT_EQ(sizes(), std::vector<int>{9});
    EXPECT_FALSE(shown->IsVisible());
    input.setMouseCursorPos(100, 20);
    EXPECT_EQ(sizes(), std::vector<int>{6});
    room.SetItemOnCursor(room.GetItem("Key"), nullptr, nullptr);
    input.setMouseCursorPos(30, 20);
    EXPECT_EQ(sizes(), std::vector<int>{6});
    room.SetItemOnCursor(nullptr, nullptr, nullptr);
    EXPECT_TRUE(sizes().empty());
}

TEST_F(RoomHints, AGroupIsInPlaceWhenEachItemStandsAtItsDefinedPlace) {
    writeRoom("Hall", roomIni(), 64, 48, rect("a", 5, 6) + rect("b", 7, 8) + rect("c", 1, 1),
              "[A]\nObject = a\nGroup = Clock\n[B]\nObject = b\nGroup = Clock\n[C]\nObject = c\n");
    load("Hall\n");
    CRoomBase& room = this->room("Hall");
    room.Reset();
    room.SetScrCoord(D3DXVECTOR2(20, 10), nullptr);
    EXPECT_TRUE(room.CheckItemsFoundInOrigPlace("Clock"));
    room.GetItem("B")->SetCoord(D3DXVECTOR2(27, 18.5f));
    EXPECT_FALSE(room.CheckItemsFoundInOrigPlace("Clock"));
    room.GetItem("B")->SetCoord(D3DXVECTOR2(27, 18));
    EXPECT_TRUE(room.CheckItemsFoundInOrigPlace("Clock"));

    EXPECT_FALSE(room.CheckItemsFoundInOrigPlace("Gears"));
    EXPECT_TRUE(log.contains("CheckItemsFoundInOrigPlace: &listItems != NULL (")) << log.raw();
}

}  // namespace
