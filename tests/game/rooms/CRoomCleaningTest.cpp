// The cleaning room: the brush wiping dirt layers while the button is held,
// the mark under the sand, the roller applied by holding, the tools drawn
// at the mouse, the solve pass, and the dirt in the room's record.

#include "game/rooms/CRoomCleaning.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "game/rooms/CInventory.h"
#include "game/rooms/RoomFixture.h"
#include "game/save/SaveBytes.h"
#include "game/save/SaveLoadSystem.h"
#include "game/save/SaveValues.h"
#include "game/save/SaveWriter.h"
#include "game/scene/CSpyItem.h"
#include "game/scene/CSpyObjAnimation.h"
#include "platform/MacInput.h"
#include "vorn/audio/AudioTestSupport.h"
#include "vorn/audio/aSound.h"
#include "vorn/audio/aSoundManager.h"
#include "vorn/file/aOptionsFile.h"
#include "vorn/gfx/aAnim.h"
#include "vorn/input/aInputServer.h"

namespace {

using game_test::bytes;
using game_test::f32;
using game_test::hex;
using game_test::readerOver;
using game_test::u32;
using game_test::written;
using game_test::z;

// A record of the given bytes under a name.
class Raw : public SaveLoadEntity {
public:
    Raw(const std::string& name, std::string bytes) : SaveLoadEntity(name), bytes(std::move(bytes)) {}
    void SaveSelf(SaveLoadSystem*, SaveWriter& out) override { out.putBytes(bytes.data(), bytes.size()); }
    void LoadSelf(SaveLoadSystem*, SaveReader&) override {}
    std::string bytes;
};

// The room "Studio" (120 x 100 at the screen's top-left corner): the dirt
// layers Dust1 and Dust2, the SAND over nothing in particular and the mark
// TATU beside it, a Wall that takes the ROLLER, and the BRUSH, animated
// over four frames; the room's own "sand_cleaning" sound. Sounds mix only
// when pulled, so a started loop plays until it is stopped.
class CleaningTest : public rooms_test::RoomsTest {
protected:
    void SetUp() override {
        MacResetInput();
        RoomsTest::SetUp();
        input = std::make_unique<aInputServer>();
    }
    void TearDown() override {
        studio.reset();
        input.reset();
        RoomsTest::TearDown();
        MacResetInput();
    }

    void build(const std::string& clearing = "Dust2, Dust1") {
        std::string objects;
        const struct {
            const char* name;
            int x, y;
        } squares[] = {{"dust1", 4, 4},  {"dust2", 24, 4}, {"sand", 44, 4},
                       {"tatu", 44, 30}, {"wall", 64, 4},  {"roller", 84, 30}};
        for (const auto& s : squares)
            objects += std::string("[") + s.name + "]\nClass = image\nImage = sq\nX = " + std::to_string(s.x) +
                       "\nY = " + std::to_string(s.y) + "\n";
        objects += "[brush]\nClass = animation\nX = 84\nY = 4\n";
        const std::string items =
            "[Dust1]\nObject = dust1\n[Dust2]\nObject = dust2\n[SAND]\nObject = sand\n[TATU]\nObject = tatu\n"
            "[Wall]\nObject = wall\nUsedItem = ROLLER\n[ROLLER]\nObject = roller\n[BRUSH]\nObject = brush\n";
        writeRoom("Studio", "[Room]\nClass = RoomCleaning\n[Clearing]\nClearingItems = " + clearing + "\n", 120, 100,
                  objects, items);
        vorn_test::run(dir / "inv/Studio/Images",
                       "convert -size 16x16 xc:white PNG32:sq.png && "
                       "convert -size 16x16 xc:red xc:lime xc:blue xc:yellow +append PNG32:strip.png");
        dir.write("inv/Studio/Images/_images.list", "background.png 8888 8888\nsq.png 8888 8888\nstrip.png 8888 8888\n");
        dir.write("inv/Studio/animations.ini",
                  "[brush]\nTextureName = strip\nRectFirstSprite = 0 0 16 16\nFramesCount = 4\nAnimSpeed = 0.1\n"
                  "AnimMode = 1\n");
        vorn_test::makeDirs(dir / "inv/Studio/Sounds");
        vorn_test::writeWav(dir / "inv/Studio/Sounds/sand_cleaning.wav", 44100, 1,
                            vorn_test::constantFrames(1000, 8192));
        dir.write("inv/Studio/Sounds/_sounds.list", "sand_cleaning.wav 1\n");

        dir.write("inv/_rooms.list", "");
        dir.write("inv/_SharedRooms/_rooms.list", "");
        rooms = std::make_unique<CRoomsManager>();
        rooms->OneTimeInit(&personages, &gui);
        studio = std::make_unique<CRoomCleaning>();
        studio->OneTimeInit(rooms.get(), &personages, &gui);
        studio->CreateResLoadingLists("investigations:Studio/", "Studio",
                                      aOptionsFile("investigations:Studio/room.ini"),
                                      "language:Investigations/Case/Studio/");
        runQueue();
        studio->AfterLoadInit();
        ASSERT_EQ(studio->GetState(), CRoomBase::kBuilt);
    }
    void enter() {
        personages.currentPersonage = &alice;
        personages.current = &alice.inventory;
        studio->Reset();
        studio->SetScrCoord(D3DXVECTOR2(0, 0), nullptr);
        studio->Entry("Case", nullptr);
        frame(0);
        gui.messages.clear();
        alice.told.clear();
    }

    CSpyItem& item(const std::string& name) {
        CSpyItem* found = studio->GetItem(name);
        if (found == nullptr) throw std::runtime_error("no item " + name);
        return *found;
    }
    CRoomBase::STATE frame(float dt) {
        input->readEvents();
        return studio->FrameMove(dt, false);
    }
    // The middle of an item's square.
    void moveOnto(CSpyItem& on) {
        MacSetWindowMouse(static_cast<int>(on.GetCoord().x) + 8, static_cast<int>(on.GetCoord().y) + 8);
    }
    void hold(bool down) { MacSetMouseButtons(down ? 1 : 0); }
    aSound* scrub() { return res->GetSoundManager()->GetSound("sand_cleaning", "Studio"); }
    unsigned brushFrame() {
        return static_cast<CSpyObjAnimation*>(item("BRUSH").GetMainObject())->GetAnimation()->getCurrentFrameNumber();
    }
    static unsigned alphaOf(const CSpyItem& i) { return i.GetColor() >> 24; }
    float dirt(const std::string& name) { return studio->GetDirt().at(name); }

    std::string file() const { return dir / "game.save"; }
    bool save(SaveLoadEntity* entity) {
        SaveLoadSystem system;
        system.BeginSave(file(), SaveLoadSystem::SAVED_GAME_VERSION);
        system.SaveEntity(entity);
        return system.Finish();
    }
    bool loadBack() {
        SaveLoadSystem system;
        if (!system.BeginLoad(file(), SaveLoadSystem::SAVED_GAME_VERSION)) return false;
        const bool loaded = system.LoadEntity(studio.get());
        system.Finish();
        return loaded;
    }
    // The room's own part of its record, as the base writes it.
    std::string roomPart() {
        SaveWriter out;
        studio->CRoomBase::SaveSelf(nullptr, out);
        return written(out);
    }

    vorn_test::PulledKit kit;
    std::unique_ptr<aInputServer> input;
    rooms_test::PersonageStandIn alice;
    std::unique_ptr<CRoomCleaning> studio;
};

TEST_F(CleaningTest, TheLayersAreListedCleanAfterLoadingAndDirtyAfterAReset) {
    build("Dust2, Dust1 Ghost");
    EXPECT_EQ(studio->GetDirt(), (CRoomCleaning::DirtMap{{"Dust1", 0.0f}, {"Dust2", 0.0f}, {"Ghost", 0.0f}}));
    enter();
    // A name no item has stays listed.
    EXPECT_EQ(studio->GetDirt(), (CRoomCleaning::DirtMap{{"Dust1", 1.0f}, {"Dust2", 1.0f}, {"Ghost", 1.0f}}));
}

TEST_F(CleaningTest, HoldingTheBrushOverALayerWipesItAndTheReleaseRestsTheBrush) {
    build();
    enter();
    CSpyItem& brush = item("BRUSH");
    CSpyItem& dust1 = item("Dust1");
    studio->SetItemOnCursor(&brush, nullptr, nullptr);
    EXPECT_EQ(brushFrame(), 2u);
    EXPECT_FALSE(gui.panelEnabled);

    moveOnto(dust1);
    hold(true);
    for (int i = 0; i < 4; ++i) frame(0.125f);
    EXPECT_FLOAT_EQ(dirt("Dust1"), 0.5f);
    EXPECT_EQ(alphaOf(dust1), 127u);
    EXPECT_EQ(dust1.GetColor() & 0x00FFFFFFu, 0x00FFFFFFu) << "the colour keeps its red, green and blue";
    EXPECT_FLOAT_EQ(dirt("Dust2"), 1.0f);
    EXPECT_EQ(alphaOf(item("Dust2")), 255u);
    EXPECT_TRUE(scrub()->isPlaying());
    EXPECT_NE(brushFrame(), 2u) << "the brush is animated while it scrubs";

    hold(false);
    frame(0.125f);
    EXPECT_FALSE(scrub()->isPlaying());
    EXPECT_EQ(brushFrame(), 2u);
    frame(0.125f);
    EXPECT_EQ(brushFrame(), 2u) << "the resting brush stays on its frame";
    EXPECT_FLOAT_EQ(dirt("Dust1"), 0.5f);

    // Scrubbed past clean, the layer stops at 0 and stays there.
    hold(true);
    for (int i = 0; i < 6; ++i) frame(0.125f);
    EXPECT_EQ(dirt("Dust1"), 0.0f);
    EXPECT_EQ(alphaOf(dust1), 0u);
    // Held over the floor or an item that is not a layer, nothing fades.
    for (const char* other : {"Wall", "SAND"}) {
        moveOnto(item(other));
        frame(0.125f);
        EXPECT_EQ(alphaOf(item(other)), 255u) << other;
    }
    EXPECT_EQ(studio->GetItemOnCursor(), &brush);
}

TEST_F(CleaningTest, TheBrushOverTheMarkUncoversItAndClicksItInTheSameFrame) {
    build();
    alice.lines["TATU"].useOnClick = true;
    alice.lines["TATU"].clickUse = "tatu_found";
    enter();
    studio->SetItemOnCursor(&item("BRUSH"), nullptr, nullptr);
    moveOnto(item("TATU"));
    hold(true);
    frame(0.125f);
    EXPECT_FALSE(item("SAND").IsVisible());
    EXPECT_EQ(studio->GetItemOnCursor(), nullptr);
    EXPECT_TRUE(gui.panelEnabled);
    EXPECT_EQ(alice.told, std::vector<std::string>{"click:TATU"});
    EXPECT_EQ(gui.messages, std::vector<std::string>{"Studio:tatu_found"});
    EXPECT_FALSE(scrub()->isPlaying());
}

TEST_F(CleaningTest, HoldingTheRollerOverItsTargetAppliesItWithoutAClick) {
    build();
    alice.lines["ROLLER"].useTo = {"Studio", "Wall"};
    alice.lines["ROLLER"].successApply = "wall_rolled";
    enter();
    CSpyItem& roller = item("ROLLER");
    studio->SetItemOnCursor(&roller, nullptr, nullptr);
    // The button goes down over another item and is held onto the wall.
    moveOnto(item("Dust1"));
    hold(true);
    frame(0.125f);
    frame(0.125f);
    ASSERT_EQ(studio->GetItemOnCursor(), &roller);
    EXPECT_EQ(alice.count("use:ROLLER>Wall"), 0u);
    moveOnto(item("Wall"));
    frame(0.125f);
    EXPECT_EQ(alice.count("use:ROLLER>Wall"), 1u);
    EXPECT_FALSE(item("Wall").ApplyItem("ROLLER")) << "the wall has taken the roller already";
    EXPECT_EQ(studio->GetItemOnCursor(), nullptr);
    EXPECT_EQ(gui.messages.back(), "Studio:wall_rolled");
    EXPECT_FLOAT_EQ(dirt("Dust1"), 1.0f) << "the roller wipes nothing";
}

// Over the room the tools are drawn at the mouse with their offsets and the
// system cursor is hidden; anything else is held as the base room holds it.
TEST_F(CleaningTest, TheToolsAreDrawnAtTheMouseInPlaceOfTheSystemCursor) {
    build();
    enter();
    const D3DXVECTOR2 given(3, 4);
    const struct {
        const char* held;
        float dx, dy;
        bool cursorShown;
    } cases[] = {{"BRUSH", -30, -15, false}, {"ROLLER", -44, -40, false}, {"Dust2", 3, 4, true}};
    for (const auto& c : cases) {
        CSpyItem& held = item(c.held);
        // An ordinary item comes with its own stand-in and offset.
        CSpyItem* stand = std::string(c.held) == "Dust2" ? &item("Wall") : nullptr;
        studio->SetItemOnCursor(&held, stand, &given);
        MacSetWindowMouse(70, 60);
        frame(0);
        studio->Render();
        CSpyItem& drawn = stand != nullptr ? *stand : held;
        EXPECT_EQ(drawn.GetCoord().x, 70 + c.dx) << c.held;
        EXPECT_EQ(drawn.GetCoord().y, 60 + c.dy) << c.held;
        EXPECT_EQ(input->isCursorShowed(), c.cursorShown) << c.held;
    }
    studio->SetItemOnCursor(&item("BRUSH"), nullptr, nullptr);
    studio->Render();
    ASSERT_FALSE(input->isCursorShowed());
    studio->SetItemOnCursor(nullptr, nullptr, nullptr);
    studio->Render();
    EXPECT_TRUE(input->isCursorShowed());
}

TEST_F(CleaningTest, SolvingHidesTheSandAndTakesTheBrushFromTheInventory) {
    build();
    enter();
    alice.inventory.AddItem(&item("BRUSH"));
    alice.inventory.AddItem(&item("ROLLER"));
    studio->ExecuteAllAccessibleActions();
    EXPECT_FALSE(item("SAND").IsVisible());
    EXPECT_TRUE(item("TATU").IsVisible());
    EXPECT_FALSE(alice.inventory.IsItemExist("BRUSH"));
    EXPECT_TRUE(alice.inventory.IsItemExist("ROLLER"));
}

TEST_F(CleaningTest, TheDirtFollowsTheRoomsRecordInNameOrder) {
    build();
    enter();
    studio->SetItemOnCursor(&item("BRUSH"), nullptr, nullptr);
    moveOnto(item("Dust1"));
    hold(true);
    for (int i = 0; i < 4; ++i) frame(0.125f);
    hold(false);
    frame(0.125f);
    // Studio's own part, then the tail.
    const std::string room = roomPart();
    SaveWriter out;
    studio->SaveSelf(nullptr, out);
    const std::string record = written(out);
    ASSERT_EQ(record.substr(0, room.size()), room);
    const std::string tail = u32(2) + z("Dust1") + bytes({0, 0, 0, 0x3F}) + z("Dust2") + bytes({0, 0, 0x80, 0x3F});
    EXPECT_EQ(hex(record.substr(room.size())), hex(tail));

    // The inspector's reader gives the same map back and stops at the end.
    SaveReader in = readerOver(tail);
    CRoomCleaning::DirtMap read;
    ASSERT_TRUE(CRoomCleaning::ReadDirtRecord(in, read)) << in.error();
    EXPECT_TRUE(in.atEnd());
    EXPECT_EQ(read, studio->GetDirt());
}

// The layer's colour travels in its object's record, the dirt in the
// room's: after a reset and a load both are as they were saved.
TEST_F(CleaningTest, AHalfCleanedLayerComesBackWithItsDirtAndColour) {
    build();
    enter();
    studio->SetItemOnCursor(&item("BRUSH"), nullptr, nullptr);
    moveOnto(item("Dust1"));
    hold(true);
    for (int i = 0; i < 4; ++i) frame(0.125f);
    hold(false);
    frame(0.125f);
    studio->SetItemOnCursor(nullptr, nullptr, nullptr);
    ASSERT_TRUE(save(studio.get()));

    studio->Reset();
    ASSERT_EQ(alphaOf(item("Dust1")), 255u);
    ASSERT_FLOAT_EQ(dirt("Dust1"), 1.0f);
    ASSERT_TRUE(loadBack()) << log.raw();
    EXPECT_FLOAT_EQ(dirt("Dust1"), 0.5f);
    EXPECT_EQ(alphaOf(item("Dust1")), 127u);
    EXPECT_FLOAT_EQ(dirt("Dust2"), 1.0f);
    EXPECT_EQ(alphaOf(item("Dust2")), 255u);
    EXPECT_EQ(studio->GetState(), CRoomBase::kPlaying);
}

// Stored dirt that is not a number, or outside 0..1, would give the layer an
// undefined or wrapped alpha the moment it is brushed.
TEST_F(CleaningTest, StoredDirtThatCannotBeAnAlphaIsMended) {
    build();
    enter();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const std::string tail = u32(5) + z("Dust1") + f32(nan) + z("Dust2") + f32(1.5f) + z("Ghost") + f32(-0.25f) +
                             z("Mist") + f32(-inf) + z("Zinc") + f32(0.25f);
    Raw record(studio->GetEntityName(), roomPart() + tail);
    ASSERT_TRUE(save(&record));
    ASSERT_TRUE(loadBack()) << log.raw();
    EXPECT_EQ(studio->GetDirt(), (CRoomCleaning::DirtMap{
                                     {"Dust1", 1.0f}, {"Dust2", 1.0f}, {"Ghost", 0.0f}, {"Mist", 1.0f}, {"Zinc", 0.25f}}));

    // The mended layer fades as a dirty one does.
    studio->SetItemOnCursor(&item("BRUSH"), nullptr, nullptr);
    moveOnto(item("Dust1"));
    hold(true);
    frame(0.125f);
    EXPECT_FLOAT_EQ(dirt("Dust1"), 0.875f);
    EXPECT_EQ(alphaOf(item("Dust1")), 223u);
}

// A record whose dirt is cut short or counts more entries than it holds is
// refused whole: the room keeps its state and its dirt.
TEST_F(CleaningTest, ARecordWhoseDirtCannotBeReadIsRefused) {
    build();
    enter();
    const std::string entry = z("Dust1") + f32(0.5f);
    const struct {
        const char* what;
        std::string tail;
        const char* why;
    } cases[] = {
        {"a count past the record", u32(1000) + entry, "a count of 1000"},
        {"a float cut short", u32(1) + entry.substr(0, entry.size() - 1), "refused"},
        {"no tail at all", "", "refused"},
    };
    for (const auto& c : cases) {
        Raw record(studio->GetEntityName(), [&] {
            // The room's part with another state, so that a partial load
            // would show.
            std::string room = roomPart();
            room[3] = static_cast<char>(CRoomBase::kReset);
            return room + c.tail;
        }());
        ASSERT_TRUE(save(&record));
        log.clear();
        EXPECT_FALSE(loadBack()) << c.what;
        EXPECT_TRUE(log.contains("record \"RoomCleaning : Studio\" refused: ")) << c.what << "\n" << log.raw();
        EXPECT_TRUE(log.contains(c.why)) << c.what << "\n" << log.raw();
        EXPECT_EQ(studio->GetState(), CRoomBase::kPlaying) << c.what;
        EXPECT_EQ(studio->GetDirt(), (CRoomCleaning::DirtMap{{"Dust1", 1.0f}, {"Dust2", 1.0f}})) << c.what;
    }
}

}  // namespace
