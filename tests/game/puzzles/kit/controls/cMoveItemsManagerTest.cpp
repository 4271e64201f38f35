// The item mover on square items of a room that lies at (100, 50) on the
// screen at zoom 2, clicked through the input server: takes, puts, swaps
// and the cases that do nothing, where a point lies, the drawing and the
// record.
#include "game/puzzles/kit/controls/cMoveItemsManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "device/ID3DXSprite.h"
#include "game/puzzles/kit/common/cReSizeAndZoomAdapter.h"
#include "game/rooms/CRoomsManager.h"
#include "game/rooms/RoomPlayFixture.h"
#include "game/save/SaveBytes.h"
#include "game/scene/CSpyItem.h"
#include "platform/MacInput.h"
#include "vorn/gfx/aGDI.h"
#include "vorn/gfx/aGraphServer.h"
#include "vorn/gui/SpriteRecorder.h"

namespace {

bool same(const D3DXVECTOR2& a, const D3DXVECTOR2& b) { return a.x == b.x && a.y == b.y; }

using game_test::f32;
using game_test::hex;
using game_test::u32;
using game_test::written;
using game_test::z;

class Mover : public rooms_test::RoomPlayTestOf<CRoomBase> {
protected:
    void SetUp() override {
        aGraphServer::s_createSprite = &gui_test::makeRecordingSprite;
        RoomPlayTestOf::SetUp();
        aGraphServer::s_createSprite = &D3DXCreateSprite;
        (void)hall.release();
        build({{"a", 0, 0}, {"b", 0, 0}, {"c", 0, 0}, {"x", 0, 0}},
              "[A]\nObject = a\n[B]\nObject = b\n[C]\nObject = c\n[X]\nObject = x\n");
        hall.reset();
        load("Hall\n");
        hall.reset(&RoomsTest::room("Hall"));
        hall->Reset();
        // Reset locks every item until its dependences are looked at, as a
        // frame of play does.
        for (const char* name : {"A", "B", "C", "X"}) item(name).Unlock();
        mover = std::make_unique<cMoveItemsManager>(adapter);
        // P1: its place at (10, 10) 20 x 20, its hit area beside it at (40, 10);
        // P2: one rectangle at (10, 40).
        mover->AddRect("P2", aRect(10, 40, 20, 20), aRect(10, 40, 20, 20));
        mover->AddRect("P1", aRect(10, 10, 20, 20), aRect(40, 10, 10, 10));
        for (const char* name : {"A", "B", "C"}) mover->AddItem(&item(name), false, true);
        mover->SetOnPutItemEvent(GUI::Subscriber(&Mover::OnPut, this));
        mover->SetOnGetItemEvent(GUI::Subscriber(&Mover::OnGet, this));
        gui_test::spriteDraws().clear();
        log.clear();
    }
    void TearDown() override {
        mover.reset();
        (void)hall.release();
        RoomPlayTestOf::TearDown();
    }
    bool OnPut(const GUI::EventArgs&) {
        events.push_back("put");
        return true;
    }
    bool OnGet(const GUI::EventArgs&) {
        events.push_back("take");
        return true;
    }
    // The item at a picture point.
    void at(const char* name, float x, float y) { item(name).SetCoord(adapter.ToScreen(D3DXVECTOR2(x, y))); }
    D3DXVECTOR2 pictureOf(const char* name) { return adapter.FromScreen(item(name).GetCoord()); }
    // One frame in which the left button goes down (or not).
    CSpyItem* update(CSpyItem* cursor, CSpyItem* under, bool press = true) {
        MacSetMouseButtons(press ? 1 : 0);
        input->readEvents();
        CSpyItem* result = mover->Update(0.02f, cursor, under);
        MacSetMouseButtons(0);
        input->readEvents();
        return result;
    }
    cMoveItemsManager::SETTINGS::STATE last() const { return mover->ReadSettings().lastAction; }

    D3DXVECTOR2 position{100, 50};
    D3DXVECTOR2 zoom{2, 2};
    cReSizeAndZoomAdapter adapter{position, zoom};
    std::unique_ptr<cMoveItemsManager> mover;
    std::vector<std::string> events;
};

TEST_F(Mover, TakesPutsAndSwapsTheItemTakenLast) {
    at("A", 12, 12);  // in P1
    at("B", 70, 70);  // in no place
    // A take: inventory form, active as taken, the subscriber, the item back.
    EXPECT_EQ(update(nullptr, &item("A")), &item("A"));
    EXPECT_EQ(last(), cMoveItemsManager::SETTINGS::TAKE);
    EXPECT_TRUE(item("A").IsPlaceInInventory());
    EXPECT_EQ(mover->GetActive().item, &item("A"));
    EXPECT_FALSE(mover->GetActive().put);
    EXPECT_TRUE(same(mover->GetActive().position, D3DXVECTOR2(12, 12)));
    EXPECT_EQ(mover->ReadSettings().item, &item("A"));
    EXPECT_EQ(mover->ReadSettings().place, "");
    EXPECT_EQ(events, std::vector<std::string>{"take"});

    // A put into the empty P2, the cursor item over its corner region.
    at("A", 25.2f, 55.7f);
    EXPECT_EQ(update(&item("A"), nullptr), nullptr);
    EXPECT_EQ(last(), cMoveItemsManager::SETTINGS::PUT);
    EXPECT_TRUE(same(item("A").GetCoord(), D3DXVECTOR2(120, 130))) << "P2's top-left corner on the screen";
    EXPECT_TRUE(item("A").IsVisible());
    EXPECT_FALSE(item("A").IsPlaceInInventory());
    EXPECT_TRUE(mover->GetActive().put);
    EXPECT_EQ(mover->ReadSettings().place, "P2");
    EXPECT_EQ(mover->ReadSettings().partner, nullptr);
    EXPECT_EQ(events, (std::vector<std::string>{"take", "put"}));

    // Take B (from no place) and carry it onto A in P2: swapped; A goes where
    // B was taken.
    EXPECT_EQ(update(nullptr, &item("B")), &item("B"));
    at("B", 15, 45);
    EXPECT_EQ(update(&item("B"), &item("A")), nullptr);
    EXPECT_EQ(last(), cMoveItemsManager::SETTINGS::SWAP);
    EXPECT_EQ(mover->ReadSettings().partner, &item("A"));
    EXPECT_EQ(mover->ReadSettings().item, &item("B"));
    EXPECT_TRUE(same(pictureOf("A"), D3DXVECTOR2(70, 70)));
    EXPECT_TRUE(same(pictureOf("B"), D3DXVECTOR2(10, 40)));

    // A frame without a press: no action.
    EXPECT_EQ(update(nullptr, &item("C"), false), nullptr);
    EXPECT_EQ(last(), cMoveItemsManager::SETTINGS::NONE);
}

// The click cases that hand the cursor item back unchanged.
TEST_F(Mover, ClicksThatDoNothing) {
    const struct Case {
        const char* what;
        std::function<void()> prepare;
        bool fromCursor;  // the carried item came from elsewhere, not a take
    } cases[] = {
        {"outside every place", [this] { at("A", 90, 90); }, false},
        {"over a disabled place",
         [this] {
             at("A", 12, 42);
             mover->EnableRect("P2", false);
         },
         false},
        {"can put cleared, over an empty place",
         [this] {
             at("A", 12, 42);
             mover->ChangeSettings().canPut = false;
         },
         false},
        {"over an occupied place with an item that was not taken",
         [this] {
             at("B", 10, 40);
             at("A", 12, 42);
         },
         true},
        {"a disabled carried item",
         [this] {
             at("A", 12, 42);
             mover->EnableItem(&item("A"), false);
         },
         false},
        {"a locked carried item",
         [this] {
             at("A", 12, 42);
             item("A").SetHardLock(true);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mover->Reset();
        mover->ChangeSettings().canPut = true;
        item("A").SetHardLock(false);
        at("B", 80, 80);
        c.prepare();
        events.clear();
        const D3DXVECTOR2 before = item("A").GetCoord();
        EXPECT_EQ(update(&item("A"), &item("B")), &item("A"));
        EXPECT_EQ(last(), cMoveItemsManager::SETTINGS::NONE);
        EXPECT_TRUE(same(item("A").GetCoord(), before));
        EXPECT_TRUE(events.empty());
    }
}

// A locked item is taken (the take does not test the lock) but never
// carried; with can take cleared nothing is taken.
TEST_F(Mover, ALockedItemIsTakenButNeverCarried) {
    at("A", 12, 12);
    item("A").SetHardLock(true);
    EXPECT_EQ(update(nullptr, &item("A")), &item("A"));
    EXPECT_EQ(last(), cMoveItemsManager::SETTINGS::TAKE);
    at("A", 12, 42);
    EXPECT_EQ(update(&item("A"), nullptr), &item("A"));
    EXPECT_EQ(mover->GetCarried(), nullptr);

    mover->ChangeSettings().canTake = false;
    EXPECT_EQ(update(nullptr, &item("B")), nullptr);
    EXPECT_EQ(last(), cMoveItemsManager::SETTINGS::NONE);
}

// Right and bottom edges are outside; the place test of IsItemInRect sees
// the place rectangle only, the others the hit rectangle too.
TEST_F(Mover, WhereAPointLies) {
    const struct {
        float x, y;
        const char* onPos;  // GetRectOnPos
        bool inP1;          // IsItemInRect(P1)
    } cases[] = {
        {10, 10, "P1", true},  {29.4f, 29.4f, "P1", true}, {29.5f, 20, "", false}, {30, 20, "", false},
        {20, 30, "", false},   {9.5f, 10, "P1", true},     {9.4f, 10, "", false},  {45, 15, "P1", false},
        {50, 15, "", false},   {45, 20, "", false},        {10, 40, "P2", false},  {-0.6f, 0, "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        EXPECT_EQ(mover->GetRectOnPos(D3DXVECTOR2(c.x, c.y)), c.onPos);
        at("A", c.x, c.y);
        EXPECT_EQ(mover->IsItemInRect(&item("A"), "P1"), c.inP1);
        EXPECT_EQ(mover->GetRectForItem(&item("A")), c.onPos);
    }
    EXPECT_EQ(mover->GetRectOnPos(D3DXVECTOR2(std::numeric_limits<float>::quiet_NaN(), 10)), "");
    EXPECT_EQ(mover->GetRectOnPos(D3DXVECTOR2(1e30f, 10)), "");

    // In the hit area: lies in P1 for GetItemInRect, not for IsItemInRect.
    at("A", 45, 15);
    EXPECT_EQ(mover->GetItemInRect("P1"), &item("A"));
    EXPECT_FALSE(mover->IsRectEmpty("P1"));
    // An item in inventory form lies nowhere.
    item("A").SetPlaceInInventory(true);
    EXPECT_TRUE(mover->IsRectEmpty("P1"));
    EXPECT_EQ(mover->GetItemInRect("no such place"), nullptr);
}

// Two items in one place: the first added answers, and the swap partner is
// the managed item under the mouse.
TEST_F(Mover, TwoItemsInOnePlace) {
    at("C", 10, 10);
    at("B", 12, 12);
    EXPECT_EQ(mover->GetItemInRect("P1"), &item("B")) << "B was added before C";
    at("A", 70, 70);
    ASSERT_EQ(update(nullptr, &item("A")), &item("A"));
    at("A", 15, 15);
    EXPECT_EQ(update(&item("A"), &item("C")), nullptr);
    EXPECT_EQ(mover->ReadSettings().partner, &item("C"));
    // An unmanaged item under the mouse: the one lying there.
    at("C", 10, 40);
    at("B", 12, 42);
    ASSERT_EQ(update(nullptr, &item("A")), &item("A"));
    at("A", 15, 45);
    EXPECT_EQ(update(&item("A"), &item("X")), nullptr);
    EXPECT_EQ(mover->ReadSettings().partner, &item("B"));
}

TEST_F(Mover, TheDuplicatesAreLoggedAndResetKeepsTheLastActionCode) {
    mover->AddRect("P1", aRect(0, 0, 1, 1), aRect(0, 0, 1, 1));
    mover->AddItem(&item("A"), false, false);
    EXPECT_TRUE(log.contains("cMoveItemsManager. cann't add: rect exsist P1")) << log.raw();
    EXPECT_TRUE(log.contains("cMoveItemsManager. cann't add: item exsist A")) << log.raw();
    EXPECT_TRUE(mover->IsItemExsist(&item("A"), true)) << "the first add kept";
    EXPECT_EQ(mover->GetRects().at("P1").place.x, 10);

    at("A", 12, 12);
    update(nullptr, &item("A"));
    mover->EnableRect("P2", false);
    mover->EnableItem(&item("B"), false);
    mover->Reset();
    EXPECT_EQ(last(), cMoveItemsManager::SETTINGS::TAKE);
    EXPECT_EQ(mover->ReadSettings().item, nullptr);
    EXPECT_EQ(mover->GetActive().item, nullptr);
    EXPECT_TRUE(mover->GetRects().at("P2").enabled);
    EXPECT_TRUE(mover->IsItemExsist(&item("B"), true));

    // An item with a place of its own: its rectangle, by its name.
    mover->AddItem(&item("X"), true, true);
    EXPECT_EQ(mover->GetRects().count("X"), 1u);
}

// With a drawing tool every hit rectangle is outlined on the screen; the
// ghost is drawn once at the empty place's corner in the ghost colour, and
// the item keeps its colour, visibility and position.
TEST_F(Mover, DrawsTheOutlinesAndTheGhost) {
    at("A", 70, 70);
    ASSERT_EQ(update(nullptr, &item("A")), &item("A"));
    at("A", 15, 45);
    update(&item("A"), nullptr, false);
    ASSERT_EQ(mover->GetCarried(), &item("A"));
    EXPECT_EQ(mover->FindHoleToRenderItem(), "P2");
    const unsigned colour = item("A").GetColor();
    const D3DXVECTOR2 where = item("A").GetCoord();
    gui_test::spriteDraws().clear();
    aGDI gdi;
    mover->Render(&gdi);
    ASSERT_EQ(gui_test::spriteDraws().size(), 1u);
    EXPECT_TRUE(same(gui_test::spriteDraws()[0].position, D3DXVECTOR2(120, 130)));
    EXPECT_EQ(gui_test::spriteDraws()[0].colour, 0x40FFFFFFu);
    EXPECT_EQ(item("A").GetColor(), colour);
    EXPECT_FALSE(item("A").IsVisible());
    EXPECT_TRUE(same(item("A").GetCoord(), where));

    // Over an occupied place: no ghost.
    at("B", 10, 40);
    gui_test::spriteDraws().clear();
    mover->Render(nullptr);
    EXPECT_TRUE(gui_test::spriteDraws().empty());
    EXPECT_EQ(mover->FindHoleToRenderItem(), "");
}

TEST_F(Mover, TheRecordAsBytesAndWhatItRefuses) {
    at("A", 12, 12);
    ASSERT_EQ(update(nullptr, &item("A")), &item("A"));
    mover->EnableItem(&item("B"), false);
    mover->EnableRect("P2", false);
    SaveWriter out;
    const cItemsSaver saver(rooms.get());
    mover->SaveSelf(out, saver);
    const auto rect = [](int x, int y, int w, int h) {
        return game_test::bytes({x & 0xFF, (x >> 8) & 0xFF, y & 0xFF, (y >> 8) & 0xFF, w & 0xFF, (w >> 8) & 0xFF,
                                 h & 0xFF, (h >> 8) & 0xFF});
    };
    const std::string expected = game_test::bytes({1, 0, 1}) + rect(40, 10, 10, 10) + rect(10, 10, 20, 20) +
                                 game_test::bytes({1}) + rect(10, 40, 20, 20) + rect(10, 40, 20, 20) +
                                 game_test::bytes({0}) + game_test::bytes({1, 1, 1}) + u32(0x40FFFFFF) + u32(3) +
                                 z("") + z("") + z("Hall:A") + game_test::bytes({1}) + f32(12) + f32(12) +
                                 game_test::bytes({0}) + z("Hall:A") + z("");
    EXPECT_EQ(hex(written(out)), hex(expected));

    // Read back into a fresh manager of the same items and places.
    cMoveItemsManager back(adapter);
    back.AddRect("P1", aRect(10, 10, 20, 20), aRect(40, 10, 10, 10));
    back.AddRect("P2", aRect(10, 40, 20, 20), aRect(10, 40, 20, 20));
    for (const char* name : {"A", "B", "C"}) back.AddItem(&item(name), false, true);
    const cItemsLoader loader(rooms.get());
    {
        const std::string data = written(out);
        SaveReader in = game_test::readerOver(data);
        ASSERT_TRUE(back.LoadSelf(in, loader)) << in.error();
        EXPECT_TRUE(in.atEnd());
    }
    EXPECT_FALSE(back.IsItemExsist(&item("B"), true));
    EXPECT_FALSE(back.GetRects().at("P2").enabled);
    EXPECT_EQ(back.ReadSettings().lastAction, cMoveItemsManager::SETTINGS::TAKE);
    EXPECT_EQ(back.GetActive().item, &item("A"));
    SaveWriter again;
    back.SaveSelf(again, saver);
    EXPECT_EQ(hex(written(again)), hex(expected));

    // Records that do not fit are refused and change nothing.
    const size_t actionAt = 3 + 17 + 17 + 3 + 4;
    const size_t placeAt = actionAt + 4;
    std::string badAction = expected;
    badAction.replace(actionAt, 4, u32(4));
    std::string badPlace = expected.substr(0, placeAt) + z("P9") + expected.substr(placeAt + 1);
    std::string unmanaged = expected.substr(0, placeAt + 1) + z("Hall:X") + expected.substr(placeAt + 2);
    std::string missing = expected.substr(0, placeAt + 1) + z("Hall:Q") + expected.substr(placeAt + 2);
    const size_t carriedAt = expected.size() - 1;
    std::string missingCarried = expected.substr(0, carriedAt) + z("Nowhere:A");
    const size_t positionAt = placeAt + 1 + 1 + 7 + 1;
    std::string nan = expected;
    nan.replace(positionAt, 4, f32(std::numeric_limits<float>::infinity()));
    const struct {
        const char* what;
        std::string data;
    } bad[] = {{"a last action of 4", badAction},
               {"a place it does not hold", badPlace},
               {"an item it does not manage", unmanaged},
               {"a partner that is not there", missing},
               {"a carried item in no room", missingCarried},
               {"an active position that is not finite", nan},
               {"cut short", expected.substr(0, expected.size() - 1)}};
    for (const auto& b : bad) {
        SCOPED_TRACE(b.what);
        back.Reset();
        SaveReader in = game_test::readerOver(b.data);
        EXPECT_FALSE(back.LoadSelf(in, loader));
        EXPECT_EQ(back.GetActive().item, nullptr) << "nothing taken";
        EXPECT_TRUE(back.GetRects().at("P2").enabled) << "the places as they were";
    }
}

}  // namespace
