// The demo data's share of hints and the safe: the global star and sounds
// that every room takes, and the Office's safe with its own two sounds, as
// the game loads them from data/.

#include <gtest/gtest.h>

#include <string>

#include "game/rooms/RoomFixture.h"
#include "game/scene/CSpyItem.h"
#include "vorn/audio/aSoundManager.h"
#include "vorn/file/aFileServer.h"
#include "vorn/gfx/aImage.h"
#include "vorn/gfx/aImageManager.h"

namespace {

const std::string kGameData = std::string(VORN_SOURCE_DIR) + "/data/GameData/";

struct SoundPeek : CSpyItem {
    static constexpr auto sounds = &SoundPeek::m_sounds;
    static constexpr int apply = kSoundApply;
    static constexpr int unlock = kSoundUnlock;
};

class DemoHintData : public rooms_test::RoomsTest {
protected:
    void SetUp() override {
        RoomsTest::SetUp();
        aFileServer* files = aFileServer::instance();
        files->setAssign("investigations", kGameData + "Investigations/");
        files->setAssign("language", kGameData + "Language/English/");
        // The rooms load their own fonts (the crime lab's caption) as the game does.
        files->setAssign("fonts", "language:Fonts/");
        files->setAssign("sounds", kGameData + "Sounds/");
        files->setAssign("images", kGameData + "Images/");
        res->GetSoundManager()->AddListToTask("sounds:_sounds.list", "");
        res->GetImageManager()->AddListToTask("images:_images.list", "");
        runQueue();
        rooms = std::make_unique<CRoomsManager>();
        rooms->OneTimeInit(&personages, &gui);
        rooms->AddInvestigationRooms("investigations:Demo/", "Demo");
        runQueue();
        rooms->AfterLoadInitForInvRooms("investigations:Demo/");
    }
};

TEST_F(DemoHintData, TheStarTheHintAndInventorySoundsAndTheSafesSoundsAreThere) {
    aImageManager* images = res->GetImageManager();
    ASSERT_TRUE(images->IsImageExist("star", ""));
    aImage* star = images->GetImage("star", "");
    EXPECT_EQ(star->getWidth(), 32);
    EXPECT_EQ(star->getHeight(), 32);
    // Soft: clear at the corner, opaque in the middle.
    EXPECT_EQ(star->getColorAt(0, 0) >> 24, 0u);
    EXPECT_EQ(star->getColorAt(16, 16) >> 24, 0xFFu);

    aSoundManager* sounds = res->GetSoundManager();
    for (const char* name : {"show_hint", "inventory_item_put", "inventory_item_take"})
        EXPECT_TRUE(sounds->IsSoundExist(name, "")) << name;

    CSpyItem* safe = room("Office").GetItem("Safe");
    ASSERT_NE(safe, nullptr);
    aSound* const* own = safe->*SoundPeek::sounds;
    EXPECT_EQ(own[SoundPeek::apply], sounds->GetSound("safe_key", "Office"));
    EXPECT_EQ(own[SoundPeek::unlock], sounds->GetSound("safe_unlock", "Office"));
    EXPECT_NE(own[SoundPeek::apply], nullptr);
    EXPECT_NE(own[SoundPeek::unlock], nullptr);
    // Nothing of the study is missing; the rooms whose class this build does
    // not make yet are left out whole, and only their absence is logged.
    for (const std::string& line : log.lines()) {
        if (line.find("Cannot find room: ") == std::string::npos) {
            EXPECT_EQ(line.find("Cannot find"), std::string::npos) << line;
        }
    }
}

}  // namespace
