// Picked items: the flight of a hidden object or quest item (its drawn
// scale and its fading), the room's states while a quest item flies and
// waits, where a picked item is placed, the pick sounds, and leaving the
// room with flights under way.

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <string>
#include <vector>

#include "device/ID3DXSprite.h"
#include "game/rooms/CInvCards.h"
#include "game/rooms/CInventory.h"
#include "game/rooms/RoomPlayFixture.h"
#include "game/scene/CSpyItem.h"
#include "vorn/gfx/aGraphServer.h"

namespace {

using rooms_test::RoomPlayTest;
using Strings = std::vector<std::string>;

struct Drawn {
    float scaleX;
    float x;
    uint32_t colour;
};
std::vector<Drawn> g_drawn;

// A sprite batch that notes the scale, place and colour of every picture.
class RecordingSprite : public ID3DXSprite {
public:
    using ID3DXSprite::ID3DXSprite;
    HRESULT Draw(IDirect3DTexture8* texture, const RECT* source, const D3DXVECTOR2* scaling, const D3DXVECTOR2* centre,
                 float rotation, const D3DXVECTOR2* translation, D3DCOLOR colour) override {
        g_drawn.push_back(
            Drawn{scaling != nullptr ? scaling->x : 1.0f, translation != nullptr ? translation->x : 0.0f, colour});
        return ID3DXSprite::Draw(texture, source, scaling, centre, rotation, translation, colour);
    }
};

HRESULT makeSprite(IDirect3DDevice8* device, ID3DXSprite** sprite) {
    *sprite = new RecordingSprite(device);
    return D3D_OK;
}

// The cards room as far as a placed item reaches it.
class CardsDouble : public CInvCards {
public:
    bool OpenNewCard(const std::string& card, const std::string& investigation) override {
        asked.push_back(card + "@" + investigation);
        return answer;
    }
    bool answer = false;
    Strings asked;
};

const std::vector<rooms_test::Square> kSquares = {{"cup", 24, 4},  {"key", 44, 4},    {"gem", 64, 4},
                                                  {"vase", 4, 30}, {"spoon", 24, 30}, {"bell", 44, 30}};

const char* const kItems =
    "[Cup]\nObject = cup\nIsISpyItem = 1\n"
    "[Key]\nObject = key\nIsQuestItem = 1\n"
    "[Gem]\nObject = gem\nIsQuestItem = 1\nAutoPickItem = 1\n"
    "[Vase]\nObject = vase\n"
    "[Spoon]\nObject = spoon\nIsQuestItem = 3\n"
    "[Bell]\nObject = bell\nIsQuestItem = 1\nSoundOnPick = chime\n";

class RoomPickTest : public RoomPlayTest {
protected:
    void SetUp() override {
        aGraphServer::s_createSprite = &makeSprite;
        RoomPlayTest::SetUp();
        aGraphServer::s_createSprite = &D3DXCreateSprite;
        g_drawn.clear();
        build(kSquares, kItems);
        alice.lines["Cup"].pick = true;
        alice.lines["Key"].pick = true;
        alice.lines["Key"].about = "key_about";
        alice.lines["Key"].clickUse = "key_click";
        alice.lines["Vase"].about = "vase_about";
        alice.lines["Spoon"].pick = true;
        alice.lines["Bell"].pick = true;
    }

    float flightTime() const { return hall->GetPickedISpyList().front().time; }
    // Steps the room until the first flight's time is the largest value
    // not above `t` that a step reaches.
    void flyTo(float t) {
        const float now = flightTime();
        float dt = (t - now) / 1.3f;
        while (now + 1.3f * dt > t) dt = std::nextafter(dt, 0.0f);
        frame(dt);
    }
    // Steps until no flight is left.
    void landAll() {
        for (int i = 0; i < 100 && !hall->GetPickedISpyList().empty(); ++i) frame(0.1f);
        ASSERT_TRUE(hall->GetPickedISpyList().empty());
    }
    static unsigned alpha(const CSpyItem& item) { return item.GetColor() >> 24; }
};

TEST_F(RoomPickTest, AFlyingItemPopsShrinksAndSwellsAboutItsCentre) {
    enter();
    CSpyItem& cup = item("Cup");
    click(cup);
    ASSERT_EQ(hall->GetPickedISpyList().size(), 1u);
    EXPECT_FALSE(cup.IsVisible());
    const struct {
        float t;
        float scale;
    } steps[] = {{1.1f, 1.1f}, {1.5f, 1.0f}, {1.9f, 0.9f}, {2.5f, 1.5f}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.t);
        flyTo(s.t);
        g_drawn.clear();
        hall->RenderPickedISpy();
        ASSERT_EQ(g_drawn.size(), 1u);
        EXPECT_NEAR(g_drawn[0].scaleX, s.scale, 1e-4);
        // The square's middle stays at x 32.
        // (within the rounding of the scaled size to whole pixels).
        EXPECT_NEAR(g_drawn[0].x, 32 - 8 * s.scale, 0.05);
        // Drawn, then back as it was.
        EXPECT_FALSE(cup.IsVisible());
        EXPECT_EQ(cup.GetZoom().x, 1.0f);
        EXPECT_EQ(cup.GetCoord().x, 24.0f);
        EXPECT_EQ(cup.GetCoord().y, 4.0f);
    }
}

TEST_F(RoomPickTest, AHiddenObjectFadesOutOverItsLastThirdAndThenLeavesTheScene) {
    enter();
    CSpyItem& cup = item("Cup");
    ASSERT_EQ(alpha(cup), 255u);
    click(cup);
    EXPECT_EQ(playing(), Strings{"object_click_good"});
    EXPECT_EQ(alice.count("pick:Cup"), 0u) << "counted only when it lands";
    flyTo(1.99f);
    EXPECT_EQ(alpha(cup), 255u);
    flyTo(2.5f);
    EXPECT_EQ(alpha(cup), 127u);
    EXPECT_EQ(cup.GetColor() & 0xFFFFFFu, 0xFFFFFFu);
    flyTo(3.0f);
    EXPECT_EQ(alpha(cup), 0u);
    EXPECT_EQ(hall->GetPickedISpyList().size(), 1u);
    EXPECT_FALSE(cup.IsPlaceInInventory());
    frame(0.01f);
    EXPECT_TRUE(hall->GetPickedISpyList().empty());
    EXPECT_TRUE(cup.IsPlaceInInventory());
    EXPECT_EQ(alice.count("pick:Cup"), 1u);
    EXPECT_EQ(hall->GetState(), CRoomBase::kPlaying);
    EXPECT_FALSE(alice.inventory.IsItemExist("Cup"));
}

TEST_F(RoomPickTest, AQuestItemFliesThenWaitsToBePlaced) {
    const struct {
        const char* clickUse;
        CRoomBase::STATE during;  // while it flies
        bool panelDuring;
        Strings clickDuring;  // a click on the vase meanwhile
    } cases[] = {
        // A line to say at once: the room plays on.
        {"key_click", CRoomBase::kPlaying, true, {"Hall:vase_about"}},
        // Only the about line, which the pick dialog shows: the room waits.
        {"", CRoomBase::kPickFlight, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.clickUse);
        alice.lines["Key"].clickUse = c.clickUse;
        enter();
        CSpyItem& key = item("Key");
        click(key);
        EXPECT_EQ(hall->GetState(), c.during);
        EXPECT_EQ(hall->IsWorkAnimPickQuestItem(), c.during == CRoomBase::kPickFlight);
        EXPECT_EQ(gui.panelEnabled, c.panelDuring);
        EXPECT_FALSE(key.IsVisible());
        EXPECT_EQ(hall->GetPickedItem(), nullptr);
        gui.messages.clear();
        click(item("Vase"), 0.1f);
        EXPECT_EQ(gui.messages, c.clickDuring);

        key.SetColor(0x10FFFFFF);
        landAll();
        EXPECT_EQ(hall->GetState(), CRoomBase::kPicked);
        EXPECT_EQ(hall->GetPickedItem(), &key);
        EXPECT_TRUE(gui.panelEnabled);
        EXPECT_EQ(key.GetColor(), key.GetOrigColor()) << "its colour back for the dialog";
        EXPECT_EQ(alice.count("pick:Key"), 1u);

        hall->PutPickedItemToInventory();
        EXPECT_EQ(hall->GetState(), CRoomBase::kPlaying);
        EXPECT_EQ(hall->GetPickedItem(), nullptr);
        EXPECT_TRUE(alice.inventory.IsItemExist("Key"));
        EXPECT_TRUE(key.IsPlaceInInventory());
        hall->Exit();
        alice.inventory.Reset();
    }
}

TEST_F(RoomPickTest, AQuestItemPickedWithoutAClickWaitsAtOnceAndNoneGoesNowhere) {
    alice.lines["Gem"].pick = true;
    alice.lines["Gem"].useTo = {"", "NONE"};
    enter();
    // The gem asks to be picked: the first frame picks it.
    CSpyItem& gem = item("Gem");
    EXPECT_EQ(hall->GetState(), CRoomBase::kPicked);
    EXPECT_EQ(hall->GetPickedItem(), &gem);
    EXPECT_TRUE(hall->GetPickedISpyList().empty());
    EXPECT_TRUE(gem.IsVisible()) << "it stays in place until it is placed";
    EXPECT_EQ(playing(), Strings{"pick_quest_item"});
    hall->PutPickedItemToInventory();
    EXPECT_EQ(hall->GetState(), CRoomBase::kPlaying);
    EXPECT_TRUE(gem.IsPlaceInInventory());
    EXPECT_FALSE(alice.inventory.IsItemExist("Gem"));
    // Placed once only.
    hall->PutPickedItemToInventory();
    EXPECT_EQ(alice.inventory.GetItemsCount(), 0u);
}

TEST_F(RoomPickTest, ThePickSoundTellsTheKindOfItem) {
    const struct {
        const char* item;
        const char* clickUse;
        Strings sounds;
    } cases[] = {
        {"Cup", "", {"object_click_good"}},
        {"Key", "key_click", {"pick_quest_item"}},
        {"Key", "EVIDENCE", {"found_clue"}},
        {"Key", "INVCARD", {"found_inv_card"}},
        {"Bell", "", {"chime"}},
        {"Spoon", "", {"pick_item_on_cursor"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.item) + " " + c.clickUse);
        alice.lines[c.item].clickUse = c.clickUse;
        enter();
        silence();
        click(item(c.item));
        EXPECT_EQ(playing(), c.sounds);
        hall->Exit();
        alice.inventory.Reset();
    }
}

TEST_F(RoomPickTest, AnItemPickedOntoTheCursorIsHeldAndEndsItsHint) {
    enter();
    CSpyItem& spoon = item("Spoon");
    hall->SetHintItem(&spoon);
    click(spoon);
    EXPECT_EQ(hall->GetItemOnCursor(), &spoon);
    EXPECT_FALSE(gui.panelEnabled);
    EXPECT_EQ(hall->GetHintItem(), nullptr);
    EXPECT_EQ(alice.told, Strings{"pick:Spoon"});
    EXPECT_TRUE(hall->GetPickedISpyList().empty());
    EXPECT_EQ(hall->GetState(), CRoomBase::kPlaying);

    // A flying pick of the hinted item ends the hint too.
    CSpyItem& cup = item("Cup");
    hall->SetItemOnCursor(nullptr, nullptr, nullptr);
    hall->SetHintItem(&cup);
    click(cup);
    EXPECT_EQ(hall->GetHintItem(), nullptr);
}

// Taken onto the cursor, the item leaves the scene: the room draws it no
// more, only the cursor does.
TEST_F(RoomPickTest, AnItemPickedOntoTheCursorLeavesTheScene) {
    enter();
    CSpyItem& spoon = item("Spoon");
    g_drawn.clear();
    hall->Render();
    const size_t scene = g_drawn.size();
    click(spoon);
    ASSERT_EQ(hall->GetItemOnCursor(), &spoon);
    EXPECT_FALSE(spoon.IsVisible());
    g_drawn.clear();
    hall->Render();
    EXPECT_EQ(g_drawn.size(), scene - 1);
    g_drawn.clear();
    hall->RenderItemOnCursor();
    EXPECT_EQ(g_drawn.size(), 1u);
    // Moved with the room, it would leave the cursor.
    const D3DXVECTOR2 held = spoon.GetCoord();
    hall->SetScrCoord(D3DXVECTOR2(10, 10), nullptr);
    EXPECT_FLOAT_EQ(spoon.GetCoord().x, held.x);
}

TEST_F(RoomPickTest, LeavingTheRoomLandsEveryFlightAtOnceAndShowsTheCursor) {
    enter();
    CSpyItem& cup = item("Cup");
    CSpyItem& key = item("Key");
    click(cup);
    click(key);
    ASSERT_EQ(hall->GetPickedISpyList().size(), 2u);
    EXPECT_EQ(hall->GetState(), CRoomBase::kPlaying);
    input->hideMouseCursor();
    hall->Exit();
    EXPECT_TRUE(input->isCursorShowed());
    EXPECT_EQ(hall->GetState(), CRoomBase::kReset);
    EXPECT_TRUE(hall->GetPickedISpyList().empty());
    EXPECT_TRUE(cup.IsPlaceInInventory());
    EXPECT_TRUE(key.IsPlaceInInventory());
    EXPECT_EQ(alice.inventory.GetItems(), std::deque<CSpyItem*>{&key});
    // Asked about each as it was picked, told of both picks as they land.
    EXPECT_EQ(alice.told, (Strings{"about:Cup", "about:Key", "pick:Cup", "pick:Key"}));
    EXPECT_EQ(key.GetColor(), key.GetOrigColor());
}

// A reset starts the room over: flights under way (as a room reads them
// from a saved game) end without a pick, the items stand visible at their
// places, and entered again the room finds nothing by itself.
TEST_F(RoomPickTest, AResetDropsTheFlightsUnderWayWithoutAPick) {
    enter();
    CSpyItem& cup = item("Cup");
    CSpyItem& key = item("Key");
    const D3DXVECTOR2 cupAt = cup.GetCoord(), keyAt = key.GetCoord();
    click(cup);
    click(key);
    ASSERT_EQ(hall->GetPickedISpyList().size(), 2u);
    ASSERT_NE(hall->ServedPersonage(), nullptr);

    hall->Reset();
    EXPECT_EQ(hall->GetState(), CRoomBase::kReset);
    EXPECT_TRUE(hall->GetPickedISpyList().empty());
    EXPECT_EQ(hall->ServedPersonage(), nullptr);
    const struct {
        CSpyItem* item;
        D3DXVECTOR2 at;
    } places[] = {{&cup, cupAt}, {&key, keyAt}};
    for (const auto& p : places) {
        SCOPED_TRACE(p.item->GetName());
        EXPECT_TRUE(p.item->IsVisible());
        EXPECT_FALSE(p.item->IsPlaceInInventory());
        EXPECT_EQ(p.item->GetCoord().x, p.at.x);
        EXPECT_EQ(p.item->GetCoord().y, p.at.y);
    }

    alice.told.clear();
    hall->SetScrCoord(D3DXVECTOR2(0, 0), nullptr);
    hall->Entry("Case", nullptr);
    for (int i = 0; i < 100; ++i) frame(0.02f);
    EXPECT_EQ(alice.count("pick:Cup") + alice.count("pick:Key"), 0u);
    EXPECT_EQ(hall->GetState(), CRoomBase::kPlaying);
    EXPECT_EQ(hall->GetPickedItem(), nullptr);
    EXPECT_EQ(alice.inventory.GetItemsCount(), 0u);
    EXPECT_TRUE(cup.IsVisible());
    EXPECT_TRUE(key.IsVisible());
}

TEST_F(RoomPickTest, ACardTheCardsRoomRefusesGoesIntoTheInventory) {
    const struct {
        bool opened;
        const char* useTo;
        bool inInventory;
    } cases[] = {{true, "", false}, {false, "", true}, {false, "NONE", false}};
    alice.lines["Key"].clickUse = "INVCARD";
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.opened ? "opened" : "refused") + " " + c.useTo);
        alice.lines["Key"].useTo = {"", c.useTo};
        enter();
        CardsDouble cards;
        cards.answer = c.opened;
        hall->SetInvCards(&cards);
        log.clear();
        click(item("Key"));
        landAll();
        hall->PutPickedItemToInventory();
        EXPECT_EQ(cards.asked, Strings{"Key@Case"});
        EXPECT_EQ(alice.inventory.IsItemExist("Key"), c.inInventory);
        EXPECT_EQ(log.count("CRoomBase::PutPickedItemToInventory(). Not open investigation card 'Key'."),
                  c.opened ? 0u : 1u)
            << log.raw();
        EXPECT_EQ(hall->GetState(), CRoomBase::kPlaying);
        hall->SetInvCards(nullptr);
        hall->Exit();
        alice.inventory.Reset();
    }
}

// The same road into a real cards room: a card it has a thumbnail for is
// opened there and marked for the investigation; one it lacks is refused
// and goes into the inventory.
TEST_F(RoomPickTest, ACardGoesToTheRealCardsRoomWhenItHasTheThumbnail) {
    writeRoom("Cards", "[Room]\nClass = InvCards\n", 64, 48, "",
              "[ICO_Key]\nIsQuestItem = 1\nGroup = A\nVisible = 0\n[A_OPENED]\nVisible = 0\n");
    CInvCards cards;
    cards.OneTimeInit(rooms.get(), &personages, &gui);
    cards.CreateResLoadingLists("investigations:Cards/", "Cards", aOptionsFile("investigations:Cards/room.ini"),
                                "language:Investigations/Case/Cards/");
    runQueue();
    cards.AfterLoadInit();
    cards.Reset(false, "");
    ASSERT_EQ(cards.GetState(), CRoomBase::kReset);
    CSpyItem* thumb = cards.GetItem("ICO_Key");
    ASSERT_NE(thumb, nullptr);

    const struct {
        const char* item;
        bool opened;
    } cases[] = {{"Key", true}, {"Bell", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        alice.lines[c.item].clickUse = "INVCARD";
        enter();
        hall->SetInvCards(&cards);
        log.clear();
        const int flashes = gui.clueFlashes;
        click(item(c.item));
        landAll();
        hall->PutPickedItemToInventory();
        EXPECT_EQ(alice.inventory.IsItemExist(c.item), !c.opened);
        EXPECT_EQ(gui.clueFlashes, flashes + (c.opened ? 1 : 0));
        EXPECT_EQ(cards.IsPresentCards(), true);
        const std::string card = c.item;
        EXPECT_EQ(log.count("CInvCards::OpenNewCard(). Not find thumbnail for card with name '" + card + "'."),
                  c.opened ? 0u : 1u)
            << log.raw();
        EXPECT_EQ(log.count("CRoomBase::PutPickedItemToInventory(). Not open investigation card '" + card + "'."),
                  c.opened ? 0u : 1u);
        EXPECT_EQ(hall->GetState(), CRoomBase::kPlaying);
        hall->SetInvCards(nullptr);
        hall->Exit();
        alice.inventory.Reset();
    }
    EXPECT_EQ(thumb->GetUserData(), "Case");
    EXPECT_FALSE(thumb->IsVisible()) << "its page is closed";
}

}  // namespace
