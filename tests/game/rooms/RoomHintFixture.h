#pragma once

// Rooms of the small test investigation served to a personage whose find
// list the test writes, drawn through a sprite batch that records every
// rectangle, with a star picture in the global image group. The room's and
// the item's protected state is reached through member pointers taken in
// the Peek classes (a derived class may name them), so the rooms stay the
// ones the rooms manager made.

#include <list>
#include <string>
#include <vector>

#include "game/rooms/CRoomBase.h"
#include "game/rooms/CRoomPersonage.h"
#include "game/rooms/RoomFixture.h"
#include "game/scene/CSpyItem.h"
#include "game/tasks/CFindItemsGroup.h"
#include "vorn/gfx/aGraphServer.h"
#include "vorn/gfx/aImageManager.h"
#include "vorn/gui/SpriteRecorder.h"

namespace room_hint_test {

// The played personage as far as hints ask it: its find list for the room.
// Everything else answers nothing.
class FindListPersonage : public CRoomPersonage {
public:
    const std::string& GetName() const override { return name; }
    bool SetFocusToItem(const std::string&) override { return false; }
    bool IsBeCanPickFocusedItem() override { return false; }
    bool IsBeCanUseFocusedItemOnClick() const override { return false; }
    std::string GetSayAtBadUseItem() override { return ""; }
    std::string GetThinkAboutItem() override { return ""; }
    std::string GetSayAtClickUse() const override { return ""; }
    std::string GetSayAtClickUse(const Key&) const override { return ""; }
    std::string GetSayAtSuccessApplyItem(const std::string&) const override { return ""; }
    Key GetWhatUseToItem(const std::string&) const override { return {}; }
    void SetNewItemInfo(const Key&, const std::string&, const std::string&) override {}
    void SetNewRoomInfo(const Key&, const std::string&, const std::string&) override {}
    void OnPickFocusedItem() override {}
    void OnOneClickUseFocusedItem() override {}
    void OnUseInventoryItemToFocusedItem(const std::string&) override {}
    void EnterToRoom(const std::string&) override {}
    std::string GetRoomTask() override { return ""; }
    std::vector<CFindItemsGroup>& GetMustFindItemsInRoom() override { return mustFind; }
    CInventory& GetInventory() override { return inventory; }

    // A single-item line.
    void line(const std::string& item, CFindItem::REQUIRED_ACTION action = CFindItem::PICK) {
        mustFind.emplace_back(item, action);
    }
    // A group line of items to pick.
    void group(const std::string& group, std::initializer_list<const char*> items) {
        CFindItemsGroup line;
        line.SetGroupName(group);
        for (const char* item : items) line.AddFindItem(item, CFindItem::PICK);
        mustFind.push_back(line);
    }

    std::string name = "Alice";
    std::vector<CFindItemsGroup> mustFind;
    CInventory inventory;
};

struct RoomPeek : CRoomBase {
    static constexpr auto personage = &RoomPeek::m_personage;
    static constexpr auto flights = &RoomPeek::m_pickedISpy;
    static constexpr auto candidates = &RoomPeek::m_hintCandidates;
    static constexpr auto cursorInside = &RoomPeek::m_cursorInside;
    static constexpr auto cursorOutside = &RoomPeek::m_cursorOutside;
    static constexpr auto frameMoveHint = &RoomPeek::FrameMoveHint;
};

struct ItemPeek : CSpyItem {
    static constexpr auto flash = &ItemPeek::m_flash;
};

inline bool flashes(const CSpyItem& item) { return item.*ItemPeek::flash; }

class RoomHintTest : public rooms_test::RoomsTest {
protected:
    void SetUp() override {
        aGraphServer::s_createSprite = &gui_test::makeRecordingSprite;
        RoomsTest::SetUp();
        aGraphServer::s_createSprite = &D3DXCreateSprite;
        vorn_test::makeDirs(dir / "global");
        vorn_test::run(dir / "global", "convert -size " + std::to_string(kStarWidth) + "x" +
                                           std::to_string(kStarHeight) + " xc:'#FFD070' PNG32:star.png");
        dir.write("global/_images.list", "star.png 8888 8888\n");
        res->GetImageManager()->Load(dir / "global/_images.list", "");
        gui_test::spriteDraws().clear();
    }

    // The room is served to the personage and its hint candidates are built,
    // as the room does when the personage enters it.
    void serve(CRoomBase& room) {
        room.*RoomPeek::personage = &alice;
        room.GenItemsListForHints();
    }
    // The hint step of the room's frame.
    static void hintStep(CRoomBase& room, float dt) { (room.*RoomPeek::frameMoveHint)(dt); }

    // The star draws recorded since the last call (the background and the
    // items have other sizes); forgets every recorded draw.
    static std::vector<gui_test::SpriteDraw> stars() {
        std::vector<gui_test::SpriteDraw> out;
        for (const gui_test::SpriteDraw& d : gui_test::spriteDraws())
            if (d.source.right - d.source.left == kStarWidth && d.source.bottom - d.source.top == kStarHeight)
                out.push_back(d);
        gui_test::spriteDraws().clear();
        return out;
    }

    static constexpr int kStarWidth = 11;
    static constexpr int kStarHeight = 7;
    FindListPersonage alice;
};

}  // namespace room_hint_test
