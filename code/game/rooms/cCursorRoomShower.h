#pragma once

#include <map>
#include <string>

#include "game/rooms/CRoomBase.h"

class aSound;
class CSpyItem;

// A scene that draws its own picture of what the player holds: an item
// taken onto the cursor whose name is a key of the room.ini's
// [CursorShower] is shown, while the mouse is over the room, as the room's
// item named by the key's value, centred on the mouse and in place of the
// system cursor. [Options] Item and Sound name an item of the room and a
// sound that loops from the first frame the item is visible.
class cCursorRoomShower : public CRoomBase {
public:
    // Cursor item name -> name of the room's item shown in its place.
    using ShowerMap = std::map<std::string, std::string>;

    // The side panel offers the Solve button here.
    cCursorRoomShower();

    static std::string GetClassStaticName() { return "CursorRoomShower"; }
    std::string GetClassName() const override { return GetClassStaticName(); }

    void AfterLoadInit() override;
    STATE FrameMove(float dt, bool paused) override;
    void SetItemOnCursor(CSpyItem* item, CSpyItem* shownItem, const D3DXVECTOR2* offset) override;
    void StopAllLoopedSounds() override;

    const ShowerMap& GetShowerMap() const { return m_shower; }
    CSpyItem* GetSoundItem() const { return m_soundItem; }
    aSound* GetLoopSound() const { return m_sound; }

private:
    ShowerMap m_shower;
    CSpyItem* m_soundItem = nullptr;
    aSound* m_sound = nullptr;
};
