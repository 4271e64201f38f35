/*
 * Tests the object manager: it builds scene objects by class name from room definition text in
 * file order, looks them up by exact name, clones them, and saves or loads all of a room's objects
 * as one record. The fixture walks the manager's shared cursor (Begin, IsEndOfMap, Next,
 * GetCurrObject), writes a record into a one-entity saved game and loads it through
 * SaveLoadSystem. Expected bytes are built from the base record layout, so each kind's extra tail
 * shows as what follows it. The refusal tests check that a rejected save sets no value on any
 * object.
 */
#include "game/scene/CSpyObjManager.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "game/save/SaveBytes.h"
#include "game/save/SaveLoadSystem.h"
#include "game/save/SaveReader.h"
#include "game/save/SaveValues.h"
#include "game/save/SaveWriter.h"
#include "game/scene/CSpyObjText.h"
#include "game/scene/CSpyObject.h"
#include "game/scene/SceneFixture.h"

namespace {

using game_test::bytes;
using game_test::hex;
using game_test::readerOver;
using game_test::sealed;
using game_test::u32;
using game_test::written;
using game_test::z;

// The kinds as they are made without a room's resources: the image,
// animation and particle objects have nothing to show, but they keep and
// save their state like any other.
class ObjManagerTest : public scene_test::PlainSceneTest {
protected:
    // Lists each object as "name:class" in the manager's own queue order. Order checks rely on
    // this walk, not on GetObject, which only finds the first object of a name.
    std::vector<std::string> walk(CSpyObjManager& manager) {
        std::vector<std::string> out;
        for (manager.Begin(); !manager.IsEndOfMap(); manager.Next())
            out.push_back(manager.GetCurrObject()->GetName() + ":" + manager.GetCurrObject()->GetClassName());
        return out;
    }
    // A saved game holding one record.
    std::string saveFile(const std::string& entity, const std::string& record) {
        // The path is returned so load() can hand it to BeginLoad after the file is written.
        const std::string path = dir / "game.save";
        // File layout: saved-game version, an entity count of 1, the entity name zero-terminated,
        // the record's length as a u32, then the record itself. All of it passes through sealed
        // before it is written.
        dir.write("game.save", sealed(u32(SaveLoadSystem::SAVED_GAME_VERSION) + u32(1) + z(entity) +
                                      u32(static_cast<uint32_t>(record.size())) + record));
        return path;
    }
    // Returns false if BeginLoad rejects the file or LoadEntity refuses the record. Finish runs
    // after LoadEntity either way. The entity name is taken from the manager, so the record is
    // addressed to it.
    bool load(CSpyObjManager& manager, const std::string& record) {
        SaveLoadSystem system;
        if (!system.BeginLoad(saveFile(manager.GetEntityName(), record), SaveLoadSystem::SAVED_GAME_VERSION))
            return false;
        const bool loaded = system.LoadEntity(&manager);
        system.Finish();
        return loaded;
    }
    // Shorthand for a base record with unit zoom and no rotation.
    static std::string baseRecord(float x, float y, uint32_t colour) {
        return baseRecord(D3DXVECTOR2(x, y), D3DXVECTOR2(1, 1), colour, 0.0f);
    }
    // Field order is the one a plain object's SaveSelf writes: coordinate, zoom, colour, rotation,
    // then two one-byte flags. That is 6 four-byte fields plus 2 bytes, 26 bytes in all.
    static std::string baseRecord(const D3DXVECTOR2& coord, const D3DXVECTOR2& zoom, uint32_t colour,
                                  float rotation) {
        SaveWriter out;
        PutValue(out, coord);
        PutValue(out, zoom);
        PutValue(out, colour);
        PutValue(out, rotation);
        PutValue(out, false);
        PutValue(out, false);
        return written(out);
    }
};

// Class names match case-sensitively. "Image" and the unknown "sprite" are logged and skipped, and
// so is a section with no Class, logged as ''. The objects that are made keep the file's order.
TEST_F(ObjManagerTest, ObjectsAreMadeByClassInFileOrder) {
    CSpyObjManager objects;
    readObjects(objects,
                "[door]\nClass = image\nX = 1\nY = 1\n"
                "[sign]\nClass = text\nX = 2\nY = 2\n"
                "[lamp]\nClass = Image\nX = 3\nY = 3\n"
                "[rug]\nClass = image\nX = 4\nY = 4\n"
                "[smoke]\nClass = particles\nX = 5\nY = 5\n"
                "[sprite]\nClass = sprite\nX = 6\nY = 6\n"
                "[clock]\nClass = animation\nX = 7\nY = 7\n"
                "[nothing]\nX = 8\nY = 8\n"
                "[zone]\nClass = object\nX = 9\nY = 9\n");
    // The entity name joins a fixed prefix with the room group the objects were read for.
    EXPECT_EQ(objects.GetEntityName(), "SpyObjManager : Hall");
    EXPECT_EQ(walk(objects), (std::vector<std::string>{"door:image", "sign:text", "rug:image", "smoke:particles",
                                                       "clock:animation", "zone:object"}));
    EXPECT_TRUE(log.contains("CSpyObjManager::CreateObjects(). Not find class 'Image' for object 'lamp'")) << log.raw();
    EXPECT_TRUE(log.contains("CSpyObjManager::CreateObjects(). Not find class 'sprite' for object 'sprite'"));
    EXPECT_TRUE(log.contains("CSpyObjManager::CreateObjects(). Not find class '' for object 'nothing'"));
    EXPECT_FALSE(log.contains("Warning, class"));

    EXPECT_TRUE(objects.IsObjectExist("rug"));
    // Lookup by name is case-sensitive, and a failed GetObject writes a log line.
    EXPECT_FALSE(objects.IsObjectExist("Rug"));
    log.clear();
    EXPECT_EQ(objects.GetObject("Rug"), nullptr);
    EXPECT_TRUE(log.contains("CSpyObjManager::GetObject(). Cannot find object: Rug"));
    // The static factory matches only exact lower-case class names, so "Text" yields null.
    EXPECT_EQ(CSpyObjManager::CreateObject("Text"), nullptr);

    // A second file is appended; objects made later come after it.
    readObjects(objects, "[zone]\nClass = object\nX = 10\nY = 10\n");
    // CreateEmptyObject appends a plain object after everything read so far.
    objects.CreateEmptyObject("hotspot", "Hall", D3DXVECTOR2(0, 0), 5, 5);
    const std::vector<std::string> all = walk(objects);
    // Six objects come from the first file, plus the second "zone" and "hotspot": 8.
    ASSERT_EQ(all.size(), 8u);
    EXPECT_EQ(all[6], "zone:object");
    EXPECT_EQ(all[7], "hotspot:object");
    // The first of two objects of one name is the one found.
    EXPECT_EQ(objects.GetObject("zone")->GetOrigCoord().x, 9.0f);
}

TEST_F(ObjManagerTest, TheRecordHoldsEveryNameAndRecordInQueueOrder) {
    CSpyObjManager objects;
    readObjects(objects,
                "[a]\nClass = image\nX = 1\nY = 2\n"
                "[sign]\nClass = text\nX = 0\nY = 0\nWidth = 10\nHeight = 10\n"
                "[c]\nClass = animation\nX = 3\nY = 4\n");
    // Each object is Reset so its definition values are set before saving.
    for (objects.Begin(); !objects.IsEndOfMap(); objects.Next()) objects.GetCurrObject()->Reset();
    objects.GetObject("sign")->SetText(L"Hi");
    SaveWriter out;
    objects.SaveSelf(nullptr, out);
    SaveWriter text;
    objects.GetObject("sign")->SaveSelf(nullptr, text);
    // The record is a u32 count of 3, then each name zero-terminated and followed by that object's
    // own record. The image writes only the base record and the text writes its full SaveSelf
    // output. The animation, which has no resources, adds a two-byte and a u32 tail, both zero
    // here.
    const std::string expected = u32(3) + z("a") + baseRecord(1, 2, 0xFFFFFFFF) + z("sign") + written(text) + z("c") +
                                 baseRecord(3, 4, 0xFFFFFFFF) + bytes({0, 0}) + u32(0);
    EXPECT_EQ(hex(written(out)), hex(expected));
}

TEST_F(ObjManagerTest, ACloneTakesItsNameAndInitialValuesAndIsAppended) {
    CSpyObjManager objects;
    // Color is read as hex with the alpha first, and AlphaClick is 7. A clone must carry both.
    readObjects(objects, "[box]\nClass = object\nX = 10\nY = 20\nColor = 80FFFFFF\nAlphaClick = 7\n");
    CSpyObject* box = objects.GetObject("box");
    box->Reset();
    box->SetCoord(D3DXVECTOR2(15, 25));

    log.clear();
    // An unknown source yields null and logs through GetObject.
    EXPECT_EQ(objects.CloneObject("crate", "copy", nullptr, nullptr), nullptr);
    EXPECT_TRUE(log.contains("CSpyObjManager::GetObject(). Cannot find object: crate"));

    const D3DXVECTOR2 at(100, 200);
    const unsigned int red = 0xFFFF0000;
    // The position and colour pointers become the clone's initial values. With nullptr the
    // source's initial values are kept.
    CSpyObject* moved = objects.CloneObject("box", "moved", &at, &red);
    CSpyObject* same = objects.CloneObject("box", "same", nullptr, nullptr);
    ASSERT_TRUE(moved && same);
    EXPECT_EQ(walk(objects), (std::vector<std::string>{"box:object", "moved:object", "same:object"}));
    EXPECT_EQ(moved->GetGroup(), "Hall");
    EXPECT_EQ(moved->GetAlphaClick(), 7);
    // Until it is reset a copy stands where the source stands.
    EXPECT_EQ(moved->GetCoord().x, 15.0f);
    EXPECT_EQ(moved->GetColor(), 0x80FFFFFFu);
    moved->Reset();
    same->Reset();
    // Reset applies each clone's initial values: the overrides for "moved", the source's
    // definition for "same".
    EXPECT_EQ(moved->GetCoord().x, 100.0f);
    EXPECT_EQ(moved->GetCoord().y, 200.0f);
    EXPECT_EQ(moved->GetColor(), 0xFFFF0000u);
    EXPECT_EQ(same->GetCoord().x, 10.0f);
    EXPECT_EQ(same->GetColor(), 0x80FFFFFFu);
    // Cloning leaves the source's own initial values as they were.
    EXPECT_EQ(box->GetOrigCoord().x, 10.0f);
}

TEST_F(ObjManagerTest, LoadingRestoresTheObjectsByName) {
    CSpyObjManager objects;
    readObjects(objects,
                "[twin]\nClass = object\nX = 0\nY = 0\n"
                "[note]\nClass = text\nX = 0\nY = 0\nWidth = 50\nHeight = 10\n"
                "[twin]\nClass = object\nX = 0\nY = 0\n");
    for (objects.Begin(); !objects.IsEndOfMap(); objects.Next()) objects.GetCurrObject()->Reset();
    CSpyObject* note = objects.GetObject("note");
    note->SetText(L"Written in play");
    note->SetCoord(D3DXVECTOR2(5, 6));
    SaveWriter text;
    note->SaveSelf(nullptr, text);
    note->Reset();

    // The records of "twin" reach the twins in queue order; the name that
    // no object has is read as a base record and dropped.
    const std::string record = u32(4) + z("twin") + baseRecord(1, 1, 0x11111111) + z("gone") +
                               baseRecord(9, 9, 0x99999999) + z("note") + written(text) + z("twin") +
                               baseRecord(2, 2, 0x22222222);
    // The record holds four entries for three objects, so the loader has to match each entry by
    // name.
    ASSERT_TRUE(load(objects, record)) << log.raw();
    // The text comes back from the note's own record, although Reset had cleared it before the
    // load.
    EXPECT_EQ(note->GetText(), L"Written in play");
    EXPECT_EQ(note->GetCoord().x, 5.0f);
    std::vector<CSpyObject*> twins;
    for (objects.Begin(); !objects.IsEndOfMap(); objects.Next())
        if (objects.GetCurrObject()->GetName() == "twin") twins.push_back(objects.GetCurrObject());
    ASSERT_EQ(twins.size(), 2u);
    // Records under a repeated name go to its namesakes in queue order, first to first.
    EXPECT_EQ(twins[0]->GetColor(), 0x11111111u);
    EXPECT_EQ(twins[1]->GetColor(), 0x22222222u);
}

// Objects of one name and different kinds each write their kind's record;
// each record is read back by the object that wrote it, so the room's
// saved game loads.
TEST_F(ObjManagerTest, NamesakesOfDifferentKindsReadTheirOwnRecords) {
    CSpyObjManager objects;
    readObjects(objects,
                "[lamp]\nClass = object\nX = 0\nY = 0\n"
                "[lamp]\nClass = text\nX = 0\nY = 0\nWidth = 50\nHeight = 10\n"
                "[zone]\nClass = object\nX = 0\nY = 0\n"
                "[lamp]\nClass = animation\nX = 0\nY = 0\n");
    // Resets every object in queue order. It is used both to set up state and to wipe it before
    // loading.
    const auto resetAll = [&] {
        for (objects.Begin(); !objects.IsEndOfMap(); objects.Next()) objects.GetCurrObject()->Reset();
    };
    resetAll();
    std::vector<CSpyObject*> lamps;
    for (objects.Begin(); !objects.IsEndOfMap(); objects.Next())
        if (objects.GetCurrObject()->GetName() == "lamp") lamps.push_back(objects.GetCurrObject());
    // Three objects share the name "lamp", each of a different kind. The checks below confirm
    // which kind sits at which position.
    ASSERT_EQ(lamps.size(), 3u);
    ASSERT_EQ(lamps[1]->GetClassName(), "text");
    ASSERT_EQ(lamps[2]->GetClassName(), "animation");
    lamps[0]->SetColor(0x11111111);
    lamps[1]->SetColor(0x22222222);
    lamps[1]->SetText(L"Written in play");
    lamps[2]->SetColor(0x33333333);
    objects.GetObject("zone")->SetColor(0x44444444);
    SaveWriter out;
    objects.SaveSelf(nullptr, out);
    resetAll();
    // Reset restored the colour, so only the load can bring 0x22222222 back.
    ASSERT_EQ(lamps[1]->GetColor(), 0xFFFFFFFFu);

    // Each lamp's record must be read by the lamp of the same kind that wrote it, or later names
    // would be read out of step.
    ASSERT_TRUE(load(objects, written(out))) << log.raw();
    EXPECT_EQ(lamps[0]->GetColor(), 0x11111111u);
    EXPECT_EQ(lamps[1]->GetColor(), 0x22222222u);
    EXPECT_EQ(lamps[1]->GetText(), L"Written in play");
    EXPECT_EQ(lamps[2]->GetColor(), 0x33333333u);
    EXPECT_EQ(objects.GetObject("zone")->GetColor(), 0x44444444u);
}

// The records carry no lengths: a record that is not as long as its kind
// reads would put every later name and record out of step. Such a save is
// refused as a whole, with the object named, and no object takes a value.
// So is a record of any kind whose coordinate or scale no scene object can
// have: it would be drawn and hit-tested as integers it cannot fit.
TEST_F(ObjManagerTest, ARecordThatDoesNotFitItsKindOrHoldsUnusableValuesRefusesTheSave) {
    CSpyObjManager objects;
    readObjects(objects,
                "[clock]\nClass = animation\nX = 0\nY = 0\n"
                "[zone]\nClass = object\nX = 0\nY = 0\n"
                "[note]\nClass = text\nX = 0\nY = 0\nWidth = 50\nHeight = 10\n");
    for (objects.Begin(); !objects.IsEndOfMap(); objects.Next()) objects.GetCurrObject()->Reset();
    // An animation's tail after its base fields is 2 bytes plus a u32, 6 bytes. That is the "6
    // bytes follow" reported when a plain object's record carries it.
    const std::string animTail = bytes({1, 0}) + u32(1);
    SaveWriter text;
    objects.GetObject("note")->SaveSelf(nullptr, text);
    const std::string good = baseRecord(7, 7, 0x77777777);
    // The text kind's fields after the base part, to be put behind a hand-made base record.
    const std::string textTail = written(text).substr(CSpyObject::kBaseRecordSize);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const auto at = [](float x, float y) { return D3DXVECTOR2(x, y); };

    // Each case is a malformed save paired with a piece of the log line that must explain the
    // refusal.
    const struct {
        const char* what;
        std::string record;
        const char* reason;
    } cases[] = {
        {"an animation written as a base record", u32(2) + z("clock") + good + z("zone") + good,
         "the first saved name that matched no object, read as a base record, was '' after object 'clock' "
         "(animation)"},
        {"a base object written with an animation's tail",
         u32(2) + z("zone") + good + animTail + z("clock") + good + animTail,
         "the first saved name that matched no object, read as a base record, was '\\x01' after object 'zone' "
         "(object)"},
        {"the last record longer than its kind", u32(1) + z("zone") + good + animTail,
         "the saved record of object 'zone' (object) is longer than its kind reads: 6 bytes follow the last object"},
        {"bytes after the last record", u32(1) + z("clock") + good + animTail + bytes({0}),
         "object 'clock' (animation) is longer than its kind reads: 1 bytes follow the last object"},
        {"a text record under a name no object has, skipped as a base record",
         u32(2) + z("old") + written(text) + z("zone") + good,
         "the first saved name that matched no object, read as a base record, was 'old'"},
        {"a name without its end", u32(1) + "zo", "the number of saved objects does not fit"},
        {"a count far past the record", u32(0x40000000) + z("zone") + good, "the number of saved objects does not fit"},
        {"a count of 0 with records after it", u32(0) + z("zone") + good, "follow a count of 0 saved objects"},
        {"x not a number", u32(1) + z("zone") + baseRecord(at(nan, 0), at(1, 1), 0x77777777, 0),
         "the saved record of object 'zone' (object) in room 'Hall': coordinate (nan, 0) is not a position in a "
         "scene (-32768 to 32767)"},
        {"y of 1e30 in an animation", u32(2) + z("zone") + good + z("clock") +
                                          baseRecord(at(0, 1e30f), at(1, 1), 0x77777777, 0) + animTail,
         "the saved record of object 'clock' (animation) in room 'Hall': coordinate (0, 1e+30)"},
        {"x just left of what a scene can hold", u32(1) + z("zone") + baseRecord(at(-32769, 0), at(1, 1), 0, 0),
         "object 'zone' (object) in room 'Hall': coordinate (-32769, 0)"},
        {"a y scale of 1e30 in a text", u32(1) + z("note") + baseRecord(at(0, 0), at(1, 1e30f), 0, 0) + textTail,
         "the saved record of object 'note' (text) in room 'Hall': zoom (1, 1e+30) is not a zoom (0 to 100)"},
        {"an infinite x scale", u32(1) + z("zone") + baseRecord(at(0, 0), at(inf, 1), 0, 0),
         "object 'zone' (object) in room 'Hall': zoom (inf, 1) is not a zoom"},
        {"a negative scale", u32(1) + z("zone") + baseRecord(at(0, 0), at(1, -0.5f), 0, 0),
         "object 'zone' (object) in room 'Hall': zoom (1, -0.5) is not a zoom"},
        {"a rotation not a number", u32(1) + z("zone") + baseRecord(at(0, 0), at(1, 1), 0, nan),
         "object 'zone' (object) in room 'Hall': rotation nan is not a finite number"},
        {"a record of a name no object has, with a coordinate not a number",
         u32(2) + z("old") + baseRecord(at(nan, nan), at(1, 1), 0, 0) + z("zone") + good,
         "the saved record of object 'old' (a name no object has) in room 'Hall': coordinate (nan, nan)"},
    };
    // The same manager is reused for every case. That works only because each refused load leaves
    // the objects as they were reset.
    for (const auto& c : cases) {
        log.clear();
        EXPECT_FALSE(load(objects, c.record)) << c.what;
        EXPECT_TRUE(log.contains("record \"SpyObjManager : Hall\" refused")) << c.what << "\n" << log.raw();
        EXPECT_TRUE(log.contains(c.reason)) << c.what << "\n" << log.raw();
        // The save is refused as a whole, so even records read before the bad one must not have
        // set a colour.
        EXPECT_EQ(objects.GetObject("zone")->GetColor(), 0xFFFFFFFFu) << c.what;
        EXPECT_EQ(objects.GetObject("clock")->GetColor(), 0xFFFFFFFFu) << c.what;
    }
}

// The bounds of what a saved object may hold are themselves accepted: a
// hidden object (scale 0) and one at the far edges a room can scroll it to.
TEST_F(ObjManagerTest, TheFarthestPositionsAndScalesASceneCanHoldLoad) {
    CSpyObjManager objects;
    readObjects(objects, "[zone]\nClass = object\nX = 0\nY = 0\n[far]\nClass = object\nX = 0\nY = 0\n");
    // The edge values the refusal messages name: coordinates -32768 and 32767, zooms 0 and 100. A
    // rotation of -7.5, beyond a full turn, is also accepted because it is finite.
    const std::string record =
        u32(2) + z("zone") + baseRecord(D3DXVECTOR2(-32768, 32767), D3DXVECTOR2(0, 100), 0x12345678, -7.5f) +
        z("far") + baseRecord(D3DXVECTOR2(32767, -32768), D3DXVECTOR2(100, 0), 0x87654321, 0);
    ASSERT_TRUE(load(objects, record)) << log.raw();
    CSpyObject* zone = objects.GetObject("zone");
    EXPECT_EQ(zone->GetCoord().x, -32768.0f);
    EXPECT_EQ(zone->GetZoom().x, 0.0f);
    EXPECT_EQ(zone->GetZoom().y, 100.0f);
    EXPECT_EQ(zone->GetRotate(), -7.5f);
    EXPECT_EQ(objects.GetObject("far")->GetColor(), 0x87654321u);
}

}  // namespace
