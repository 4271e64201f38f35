// The global map: which places each personage sees and may go to, a place
// locked or hidden when it is finished, the hover sound on arrival at a
// place, the balloon with a place's name, and the panel buttons it switches
// as it is entered and left.
//
// The map "_GlobalMap" (120 x 100) has doors to "Kitchen" and "Garden",
// which are loaded, and to "Cellar", which is not; the compass is a plain
// item. Kitchen and the compass have localized names, Garden has none.

#include "game/rooms/CGlobalMap.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/rooms/RoomFixture.h"
#include "game/scene/CSpyItem.h"
#include "platform/MacInput.h"
#include "vorn/audio/AudioTestSupport.h"
#include "vorn/audio/aSound.h"
#include "vorn/audio/aSoundManager.h"
#include "vorn/input/aInputServer.h"

namespace {

using rooms_test::PersonageStandIn;
using Strings = std::vector<std::string>;

// A personage that acts on its UseTo lines as the game's does: it may use
// by a click exactly the items whose line says "ONESELF", and a changed
// UseTo line takes effect.
class MapPersonage : public PersonageStandIn {
public:
    bool IsBeCanUseFocusedItemOnClick() const override { return of(focus).useTo.second == "ONESELF"; }
    void SetNewItemInfo(const Key& key, const std::string& type, const std::string& value) override {
        PersonageStandIn::SetNewItemInfo(key, type, value);
        if (type == "UseTo") lines[key.second].useTo = value.empty() ? Key() : Key("", value);
    }
    void useTo(const std::string& item, const std::string& target) {
        lines[item].useTo = target.empty() ? Key() : Key("", target);
    }
};

struct Place {
    const char* item;
    const char* object;
    const char* target;  // "" for a plain item
    int x;
    int y;
};
// Kitchen and Garden touch, so the mouse goes from one to the other without
// leaving the doors.
const Place kPlaces[] = {
    {"Kitchen", "kitchen", "Kitchen", 20, 20},
    {"Garden", "garden", "Garden", 36, 20},
    {"Cellar", "cellar", "Cellar", 60, 20},
    {"Compass", "compass", "", 20, 60},
};
// Empty map, inside the room.
constexpr int kFloorX = 100, kFloorY = 80;

class GlobalMapTest : public rooms_test::RoomsTest {
protected:
    void SetUp() override {
        MacResetInput();
        RoomsTest::SetUp();
        input = std::make_unique<aInputServer>();
    }
    void TearDown() override {
        input.reset();
        RoomsTest::TearDown();
        MacResetInput();
    }

    // The map and the two rooms of the case, loaded, and the map reset
    // unless asked not to; the map's hover sound only when asked.
    void build(bool withHoverSound = true, bool reset = true) {
        std::string objects, items;
        for (const Place& p : kPlaces) {
            objects += "[" + std::string(p.object) + "]\nClass = image\nImage = sq\nX = " + std::to_string(p.x) +
                       "\nY = " + std::to_string(p.y) + "\n";
            items += "[" + std::string(p.item) + "]\nObject = " + p.object + "\n";
            if (*p.target != '\0') items += "Class = Door\nUseRoom = " + std::string(p.target) + "\n";
        }
        writeRoom("_GlobalMap", "[Room]\nClass = GlobalMap\n", 120, 100, objects, items);
        vorn_test::run(dir / "inv/_GlobalMap/Images", "convert -size 16x16 xc:white PNG32:sq.png");
        dir.write("inv/_GlobalMap/Images/_images.list", "background.png 8888 8888\nsq.png 8888 8888\n");
        if (withHoverSound) {
            vorn_test::makeDirs(dir / "inv/_GlobalMap/Sounds");
            vorn_test::writeWav(dir / "inv/_GlobalMap/Sounds/cursor_hover_icon.wav", 44100, 1,
                                vorn_test::constantFrames(1000, 8192));
            dir.write("inv/_GlobalMap/Sounds/_sounds.list", "cursor_hover_icon.wav 1\n");
        }
        dir.write("lang/Investigations/Case/_GlobalMap/room.txt", "Kitchen \"The kitchen\"\nCompass \"A compass\"\n");
        writeRoom("Kitchen", rooms_test::roomIni(), 0);
        writeRoom("Garden", rooms_test::roomIni(), 0);
        load("_GlobalMap\nKitchen\nGarden\n");
        map = dynamic_cast<CGlobalMap*>(&room("_GlobalMap"));
        ASSERT_NE(map, nullptr);
        ASSERT_EQ(map->GetState(), CRoomBase::kBuilt);
        personages.currentPersonage = &alice;
        personages.current = &alice.inventory;
        if (!reset) return;
        map->Reset();
        map->SetScrCoord(D3DXVECTOR2(0, 0), nullptr);
    }
    // Entered by the played personage; one still frame as the game runs.
    void enter() {
        map->Entry("Case", nullptr);
        frame();
        gui.messages.clear();
    }
    void reenter() {
        map->Exit();
        enter();
    }

    CSpyItem& item(const std::string& name) {
        CSpyItem* found = map->GetItem(name);
        if (found == nullptr) throw std::runtime_error("no item " + name);
        return *found;
    }
    static const Place& place(const std::string& name) {
        for (const Place& p : kPlaces)
            if (name == p.item) return p;
        throw std::runtime_error("no place " + name);
    }
    // One frame with the mouse over the middle of that item, or over the
    // empty map for "floor".
    void hover(const std::string& name) {
        if (name == "floor") {
            MacSetWindowMouse(kFloorX, kFloorY);
        } else {
            MacSetWindowMouse(place(name).x + 8, place(name).y + 8);
        }
        frame();
        // Sounds play on a kit that mixes only when pulled: a played sound
        // is counted and stopped in the frame that played it.
        if (hoverSound() != nullptr && hoverSound()->isPlaying()) {
            ++hoverPlays;
            hoverSound()->stop();
        }
    }
    void click(const std::string& name) {
        MacSetWindowMouse(place(name).x + 8, place(name).y + 8);
        MacSetMouseButtons(1);
        frame();
        MacSetMouseButtons(0);
        frame();
    }
    CRoomBase::STATE frame() {
        input->readEvents();
        return map->FrameMove(0.02f, false);
    }
    aSound* hoverSound() {
        aSoundManager* sounds = res->GetSoundManager();
        return sounds->IsSoundExist("cursor_hover_icon", "_GlobalMap")
                   ? sounds->GetSound("cursor_hover_icon", "_GlobalMap")
                   : nullptr;
    }

    vorn_test::PulledKit kit;
    std::unique_ptr<aInputServer> input;
    MapPersonage alice;
    CGlobalMap* map = nullptr;
    int hoverPlays = 0;
};

TEST_F(GlobalMapTest, EachPlaceShowsAsThePersonagesUseToLineSays) {
    build();
    const struct {
        const char* door;
        const char* useTo;
        bool visible;
        bool locked;
    } cases[] = {
        {"Kitchen", "ONESELF", true, false},
        {"Kitchen", "", false, false},
        // Hidden for the last entry, shown again for this one.
        {"Kitchen", "NONE", true, true},
        {"Kitchen", "Hall:Table", true, true},
        {"Kitchen", "ONESELF", true, false},
        // Another investigation's place stays hidden whatever the line says.
        {"Cellar", "ONESELF", false, false},
        {"Cellar", "NONE", false, false},
        {"Cellar", "", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.door) + " '" + c.useTo + "'");
        alice.useTo(c.door, c.useTo);
        reenter();
        CSpyItem& door = item(c.door);
        EXPECT_EQ(door.IsVisible(), c.visible);
        if (c.visible) {
            EXPECT_EQ(door.IsHardLocked(), c.locked);
        }
        // The plain item is no place: shown and free for everyone.
        EXPECT_TRUE(item("Compass").IsVisible());
        EXPECT_FALSE(item("Compass").IsHardLocked());
    }
}

TEST_F(GlobalMapTest, AUsablePlaceLeadsToItsRoomAndALockedOneRefusesTheClick) {
    build();
    alice.useTo("Kitchen", "ONESELF");
    alice.useTo("Garden", "NONE");
    alice.lines["Garden"].badUse = "garden_shut";
    enter();
    click("Garden");
    EXPECT_EQ(map->GetState(), CRoomBase::kPlaying);
    EXPECT_EQ(gui.messages, Strings{"_GlobalMap:garden_shut"});
    click("Kitchen");
    EXPECT_EQ(map->GetState(), CRoomBase::kDoor);
    EXPECT_EQ(map->GetNameJumpedRoom(), "Kitchen");
    EXPECT_EQ(map->GetState(), CRoomBase::kReset);
}

TEST_F(GlobalMapTest, AFinishedPlaceIsLockedAndThenHiddenFromTheNextEntry) {
    build();
    alice.useTo("Kitchen", "ONESELF");
    enter();
    // The investigation finishes a place while the player is in its room,
    // with the map left.
    map->Exit();
    alice.told.clear();
    map->DisableLocationForCurrPersonage("Kitchen", false);
    EXPECT_EQ(alice.told, Strings{"info:_GlobalMap:Kitchen:UseTo=NONE"});
    enter();
    EXPECT_TRUE(item("Kitchen").IsVisible());
    EXPECT_TRUE(item("Kitchen").IsHardLocked());

    // While the map is shown the change waits for the next entry.
    alice.told.clear();
    map->DisableLocationForCurrPersonage("Kitchen", true);
    EXPECT_EQ(alice.told, Strings{"info:_GlobalMap:Kitchen:UseTo="});
    EXPECT_TRUE(item("Kitchen").IsVisible());
    reenter();
    EXPECT_FALSE(item("Kitchen").IsVisible());
}

TEST_F(GlobalMapTest, APlaceNoDoorLeadsToIsLoggedAndChangesNothing) {
    build();
    alice.useTo("Kitchen", "ONESELF");
    enter();
    alice.told.clear();
    log.clear();
    map->DisableLocationForCurrPersonage("Attic", true);
    // Doors are found by the room they lead to, not by their own name.
    map->DisableLocationForCurrPersonage("kitchen", true);
    EXPECT_EQ(log.count("CGlobalMap::DisableLocationForCurrPersonage(). Not exist location with name 'Attic'"), 1u)
        << log.raw();
    EXPECT_EQ(log.count("CGlobalMap::DisableLocationForCurrPersonage(). Not exist location with name 'kitchen'"), 1u);
    EXPECT_TRUE(alice.told.empty());
    // A door to a room that is not loaded is still a place of the map.
    map->DisableLocationForCurrPersonage("Cellar", false);
    EXPECT_EQ(alice.told, Strings{"info:_GlobalMap:Cellar:UseTo=NONE"});
}

TEST_F(GlobalMapTest, BeforeItsResetTheMapIsNotEnteredAndIgnoresAFinishedPlace) {
    build(true, false);
    log.clear();
    map->DisableLocationForCurrPersonage("Attic", false);
    map->DisableLocationForCurrPersonage("Kitchen", false);
    map->Entry("Case", nullptr);
    map->Exit();
    EXPECT_TRUE(log.lines().empty()) << log.raw();
    EXPECT_TRUE(alice.told.empty());
    EXPECT_TRUE(gui.buttons.empty());
    EXPECT_EQ(gui.hintCloses, 0);
    EXPECT_EQ(map->GetState(), CRoomBase::kBuilt);
}

TEST_F(GlobalMapTest, TheHoverSoundPlaysOnceOnEachArrivalAtAPlace) {
    build();
    alice.useTo("Kitchen", "ONESELF");
    // Shown but locked: still a place to come onto.
    alice.useTo("Garden", "NONE");
    alice.useTo("Cellar", "ONESELF");
    const struct {
        Strings path;
        int plays;
    } cases[] = {
        {{"Kitchen", "Garden"}, 1},
        {{"Kitchen", "Kitchen", "Kitchen"}, 1},
        {{"Kitchen", "floor", "Kitchen"}, 2},
        {{"Kitchen", "Compass", "Garden"}, 2},
        {{"Compass", "floor"}, 0},
        // The hidden door is empty map.
        {{"Cellar", "floor", "Cellar"}, 0},
    };
    for (const auto& c : cases) {
        std::string trace;
        for (const std::string& s : c.path) trace += s + " ";
        SCOPED_TRACE(trace);
        reenter();
        hover("floor");
        hoverPlays = 0;
        for (const std::string& step : c.path) hover(step);
        EXPECT_EQ(hoverPlays, c.plays);
    }
    // Entering again is a new arrival, even with the mouse left on a place.
    reenter();
    hoverPlays = 0;
    hover("Kitchen");
    map->Exit();
    enter();
    hover("Kitchen");
    EXPECT_EQ(hoverPlays, 2);
}

TEST_F(GlobalMapTest, WithoutItsSoundTheMapIsSilentOnHover) {
    log.clear();
    build(false);
    EXPECT_EQ(log.count("cursor_hover_icon"), 1u) << log.raw();
    alice.useTo("Kitchen", "ONESELF");
    enter();
    hover("Kitchen");
    hover("floor");
    hover("Kitchen");
    EXPECT_EQ(log.count("cursor_hover_icon"), 1u) << log.raw();
}

TEST_F(GlobalMapTest, OverAPlaceWithANameTheBalloonShowsIt) {
    build();
    for (const char* door : {"Kitchen", "Garden"}) alice.useTo(door, "ONESELF");
    enter();
    gui.hintMayShow = true;
    hover("Kitchen");
    EXPECT_EQ(gui.hints, Strings{"_GlobalMap:Kitchen@28,28 w100"});
    gui.hints.clear();
    // No name, or no place.
    hover("Garden");
    hover("Compass");
    hover("floor");
    EXPECT_TRUE(gui.hints.empty());
    // The balloon says no.
    gui.hintMayShow = false;
    hover("Kitchen");
    EXPECT_TRUE(gui.hints.empty());
}

TEST_F(GlobalMapTest, TheMapTurnsThePanelButtonsAndClosesTheBalloonAsItIsEnteredAndLeft) {
    build();
    EXPECT_FALSE(map->GetSpecialRoomPropertys().m_inventoryEnabled);
    gui.buttons["Map"] = true;
    gui.buttons["Back"] = true;
    enter();
    EXPECT_FALSE(gui.buttons["Map"]);
    EXPECT_FALSE(gui.buttons["Back"]);
    map->Exit();
    EXPECT_TRUE(gui.buttons["Map"]);
    EXPECT_FALSE(gui.buttons["Back"]) << "Back is the investigation's to give back";
    EXPECT_EQ(gui.hintCloses, 1);
    // Left already: nothing more.
    map->Exit();
    EXPECT_EQ(gui.hintCloses, 1);
}

TEST_F(GlobalMapTest, AChangeOfPersonageSetsThePlacesForTheNewOne) {
    build();
    alice.useTo("Kitchen", "ONESELF");
    MapPersonage bob;
    bob.name = "Bob";
    bob.useTo("Kitchen", "NONE");
    enter();
    ASSERT_FALSE(item("Kitchen").IsHardLocked());
    personages.currentPersonage = &bob;
    frame();
    EXPECT_TRUE(item("Kitchen").IsVisible());
    EXPECT_TRUE(item("Kitchen").IsHardLocked());
    bob.useTo("Kitchen", "");
    personages.currentPersonage = &alice;
    frame();
    personages.currentPersonage = &bob;
    frame();
    EXPECT_FALSE(item("Kitchen").IsVisible());
}

}  // namespace
