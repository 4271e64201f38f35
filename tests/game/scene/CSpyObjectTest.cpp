/*
 * Tests the base scene object: the keys every object class reads from objects.ini and their
 * defaults after Reset, zoom about the centre with negative and zero axes, the rectangle hit test,
 * and the exact bytes of the saved base record. Objects come either from readObjects over a script
 * or from CreateEmptyObject with a given corner and size. Each object is reset before its values
 * are checked, because the checks rely on Reset having applied the read values. Logged messages
 * are checked through the fixture's log capture.
 */
#include "game/scene/CSpyObject.h"

#include <gtest/gtest.h>

#include <string>

#include "game/save/SaveBytes.h"
#include "game/save/SaveReader.h"
#include "game/save/SaveWriter.h"
#include "game/scene/CSpyObjManager.h"
#include "game/scene/SceneFixture.h"

namespace {

using game_test::bytes;
using game_test::hex;
using game_test::readerOver;
using game_test::u32;
using game_test::written;
using scene_test::PlainSceneTest;

using ObjectTest = PlainSceneTest;

TEST_F(ObjectTest, SharedKeysAndTheirDefaultsAfterReset) {
    CSpyObjManager objects;
    readObjects(objects,
                "[bare]\nClass = object\nX = 12\nY = 34\n"
                "[full]\nClass = object\nX = -5\nY = 7\nAlphaClick = 300\nZoomX = 1.5\nZoomY = 0.25\n"
                "Color = 80FF0000\n"
                "[odd]\nClass = object\nZoomX = wide\nZoomY = 2\nColor = red\n");
    CSpyObject* bare = objects.GetObject("bare");
    CSpyObject* full = objects.GetObject("full");
    CSpyObject* odd = objects.GetObject("odd");
    ASSERT_TRUE(bare && full && odd);
    // The getters below show the script's values only after Reset has applied them.
    for (CSpyObject* object : {bare, full, odd}) object->Reset();

    EXPECT_EQ(bare->GetCoord().x, 12.0f);
    EXPECT_EQ(bare->GetCoord().y, 34.0f);
    EXPECT_EQ(bare->GetZoom().x, 1.0f);
    EXPECT_EQ(bare->GetZoom().y, 1.0f);
    // With no Color key the colour is opaque white, AlphaClick is 1, and the group is the room
    // name that was passed to CreateObjects.
    EXPECT_EQ(bare->GetColor(), 0xFFFFFFFFu);
    EXPECT_EQ(bare->GetAlphaClick(), 1);
    EXPECT_EQ(bare->GetGroup(), "Hall");
    EXPECT_EQ(bare->GetClassName(), "object");

    EXPECT_EQ(full->GetOrigCoord().x, -5.0f);
    // Only the low byte is kept: 300 & 0xFF = 44.
    EXPECT_EQ(full->GetAlphaClick(), 300 & 0xFF);
    EXPECT_EQ(full->GetZoom().x, 1.5f);
    EXPECT_EQ(full->GetZoom().y, 0.25f);
    EXPECT_EQ(full->GetColor(), 0x80FF0000u);

    // A missing X and Y are the options file's to log; they read as 0. A zoom
    // that is no number takes the default and names the object.
    EXPECT_TRUE(log.contains("aOptionsFile. Cannot find key \"X\" in current section!")) << log.raw();
    EXPECT_EQ(odd->GetCoord().x, 0.0f);
    EXPECT_EQ(odd->GetZoom().x, 1.0f);
    EXPECT_EQ(odd->GetZoom().y, 2.0f);
    EXPECT_TRUE(log.contains("Object 'odd': ZoomX = \"wide\" is not a number")) << log.raw();
    // A colour that is not a hex number also falls back to opaque white.
    EXPECT_EQ(odd->GetColor(), 0xFFFFFFFFu);

    // Reset puts back whatever play changed.
    full->SetCoord(D3DXVECTOR2(1, 2));
    full->SetZoom(D3DXVECTOR2(3, 3), false);
    full->SetColor(0x12345678);
    full->SetRotate(1.0f);
    full->SetPlaceInInventory(true);
    full->SetAnimPause(true);
    // Reset restores position, zoom, colour, rotation and the inventory flag from the read values.
    full->Reset();
    EXPECT_EQ(full->GetCoord().x, -5.0f);
    EXPECT_EQ(full->GetZoom().x, 1.5f);
    EXPECT_EQ(full->GetColor(), 0x80FF0000u);
    EXPECT_EQ(full->GetRotate(), 0.0f);
    EXPECT_FALSE(full->IsPlaceInInventory());
}

TEST_F(ObjectTest, ZoomKeepsTheCentreAndAZeroAxisStays) {
    const struct {
        float zx, zy;
        bool keepCentre;
        float x, y;  // where a 100 x 50 object from (10, 10) at zoom 1 goes
        float storedX, storedY;
    } cases[] = {
        // Centre (60, 35) kept.
        {2, 2, true, -40, -15, 2, 2},
        {0.5f, 0.5f, true, 35, 22.5f, 0.5f, 0.5f},
        {2, 2, false, 10, 10, 2, 2},
        // Negative components are stored as 0.
        {-1, 3, false, 10, 10, 0, 3},
        // A zoom of 0 leaves no size to centre by: that axis keeps its place.
        {0, 2, true, 10, -15, 0, 2},
        {0, 0, true, 10, 10, 0, 0},
        {-2, 0.5f, true, 10, 22.5f, 0, 0.5f},
    };
    CSpyObjManager objects;
    // Each case makes a new 100 x 50 object at (10, 10) whose centre is (60, 35). At zoom 2 it
    // becomes 200 x 100, so x = 60 - 100 = -40 and y = 35 - 50 = -15. At zoom 0.5, x = 60 - 25 =
    // 35 and y = 35 - 12.5 = 22.5.
    for (const auto& c : cases) {
        CSpyObject* object = objects.CreateEmptyObject("box", "Hall", D3DXVECTOR2(10, 10), 100, 50);
        object->Reset();
        object->SetZoom(D3DXVECTOR2(c.zx, c.zy), c.keepCentre);
        const std::string which = std::to_string(c.zx) + ", " + std::to_string(c.zy);
        EXPECT_EQ(object->GetCoord().x, c.x) << which;
        EXPECT_EQ(object->GetCoord().y, c.y) << which;
        EXPECT_EQ(object->GetZoom().x, c.storedX) << which;
        EXPECT_EQ(object->GetZoom().y, c.storedY) << which;
    }
}

TEST_F(ObjectTest, RectangleHitsAreHalfOpenFromTheTruncatedCorner) {
    CSpyObjManager objects;
    CSpyObject* square = objects.CreateEmptyObject("square", "Hall", D3DXVECTOR2(0, 0), 10, 10);
    // The corner is truncated toward zero to (0, 2), so hits cover x from 0 to 3 and y from 2 to
    // 5.
    CSpyObject* shifted = objects.CreateEmptyObject("shifted", "Hall", D3DXVECTOR2(-0.5f, 2.7f), 4, 4);
    readObjects(objects, "[plain]\nClass = object\nX = 5\nY = 5\n");
    // An object read with no size has no hit area: even its own corner (5, 5) misses.
    CSpyObject* plain = objects.GetObject("plain");
    for (CSpyObject* object : {square, shifted, plain}) object->Reset();

    const struct {
        CSpyObject* object;
        int x, y;
        bool hit;
    } cases[] = {
        {square, 0, 0, true},   {square, 9, 9, true},   {square, 10, 0, false}, {square, 0, 10, false},
        {square, -1, 5, false}, {shifted, 0, 2, true},  {shifted, 3, 5, true},  {shifted, -1, 2, false},
        {shifted, 0, 1, false}, {shifted, 4, 2, false}, {plain, 5, 5, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.object->IsMouseOver(c.x, c.y), c.hit) << c.object->GetName() << " at " << c.x << ", " << c.y;
    // Rotation and AlphaClick play no part in the rectangle test.
    square->SetRotate(1.0f);
    EXPECT_TRUE(square->IsMouseOver(9, 9));
    EXPECT_FALSE(square->IsMouseOver(10, 10));
}

TEST_F(ObjectTest, BaseRecordGoldenBytesAndLoadStoresStraight) {
    CSpyObjManager objects;
    CSpyObject* source = objects.CreateEmptyObject("a", "Hall", D3DXVECTOR2(0, 0), 8, 8);
    source->Reset();
    source->SetCoord(D3DXVECTOR2(1.5f, -2.0f));
    source->SetZoom(D3DXVECTOR2(2.0f, 0.5f), false);
    source->SetColor(0x80FF0000);
    source->SetRotate(0.25f);
    source->SetPlaceInInventory(true);
    SaveWriter out;
    source->SaveSelf(nullptr, out);
    const std::string record = written(out);
    // The base record has a fixed size, which derived records such as the text object's add to.
    EXPECT_EQ(record.size(), CSpyObject::kBaseRecordSize);
    // The expected bytes pin the record's exact layout, so any change to the order, width or
    // encoding of its fields fails here.
    EXPECT_EQ(hex(record), hex(u32(0x3FC00000) + u32(0xC0000000) + u32(0x40000000) + u32(0x3F000000) + u32(0x80FF0000) +
                               u32(0x3E800000) + bytes({1, 0})));

    // The target starts at a different place, so the load has to overwrite its values rather than
    // merely match them.
    CSpyObject* target = objects.CreateEmptyObject("b", "Hall", D3DXVECTOR2(7, 7), 8, 8);
    target->Reset();
    SaveReader in = readerOver(record);
    // LoadSelf stores the saved coordinates as they are, without re-centring them for the loaded
    // zoom.
    target->LoadSelf(nullptr, in);
    EXPECT_TRUE(in.atEnd());
    EXPECT_EQ(target->GetCoord().x, 1.5f);
    EXPECT_EQ(target->GetZoom().y, 0.5f);
    EXPECT_EQ(target->GetColor(), 0x80FF0000u);
    EXPECT_EQ(target->GetRotate(), 0.25f);
    EXPECT_TRUE(target->IsPlaceInInventory());

    // A record one byte short changes nothing.
    CSpyObject* untouched = objects.CreateEmptyObject("c", "Hall", D3DXVECTOR2(7, 7), 8, 8);
    untouched->Reset();
    const std::string shorter = record.substr(0, record.size() - 1);
    SaveReader cut = readerOver(shorter);
    // One byte short is enough to make the reader fail and to leave every field at its Reset
    // value.
    untouched->LoadSelf(nullptr, cut);
    EXPECT_TRUE(cut.failed());
    EXPECT_EQ(untouched->GetCoord().x, 7.0f);
    EXPECT_EQ(untouched->GetColor(), 0xFFFFFFFFu);
}

}  // namespace
