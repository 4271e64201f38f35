#pragma once

#include <string>

#include "game/rooms/CRoomBase.h"

class CSpyItem;

// A close-up with one action to it: a click on its back item shows another
// item of the room and sends the player straight back to the room they
// came from. Everything else is the ordinary room's: other items are
// picked and used as anywhere, Solve runs the ordinary passes (it never
// presses the back item), and the shown item's visibility is saved with the
// items, so the room's record is the base room's alone.
//
// room.ini, section "Options": "BackItem" and "ShowItem", item names of
// this room. Without the section, or without a back item, nothing leads
// back.
class cBackMooverPuzzle : public CRoomBase {
public:
    cBackMooverPuzzle();

    static std::string GetClassStaticName() { return "BackMooverPuzzle"; }
    std::string GetClassName() const override { return GetClassStaticName(); }

    void AfterLoadInit() override;
    void ActionWithoutItemOnCursor(float dt) override;

    CSpyItem* GetBackItem() const { return m_backItem; }
    CSpyItem* GetShowItem() const { return m_showItem; }

private:
    CSpyItem* m_backItem = nullptr;
    CSpyItem* m_showItem = nullptr;
};
