#pragma once

#include <string>

#include "device/D3DXVECTOR2.h"
#include "game/puzzles/kit/common/cPuzzleSound.h"
#include "game/rooms/CRoomBase.h"

class CSpyItem;
class SaveReader;

// A dark place hiding an item. Any item held over the room is drawn at the
// mouse in its scene form instead of the system cursor; the torch is drawn
// as the room's own beam item, and "flashlight_turn" sounds each time the
// beam comes into the room or leaves it. Held over the hidden item (no
// click needed) the torch reveals it: it shows with a soft flash and magic
// stars, the second item shows, the win message comes up and, when the
// settings say so, the torch leaves the cursor and the inventory. There is
// no Solve: the player finds it.
//
// room.ini, section "OPTIONS": "VinMessage" (a message key of the room's
// text, empty for none), "ItemOnTable" (the hidden item), "ItemOnTable2"
// (the second item), "ItemOnCursor.name" (the inventory item that is the
// torch), "ItemOnCursor.roomName" (the beam item; empty: the torch itself),
// "ItemOnCursor.dx" and ".dy" (the drawing's offset from the mouse, pixels,
// -4096 to 4096: one outside is held to it, one missing reads 0, each with a
// line naming the room, the section and the key)
// and "HideItemOnCursorOnVin" (not 0: the torch goes on the win). Without
// the section no held item is the torch.
//
// The hidden item counts as found once it is visible with a colour other
// than 0; a held torch that misses it leaves its colour 0. A named item the
// room lacks is logged once when the room is built and left out: without
// the hidden item the torch finds nothing, without the beam item the torch
// is drawn as its strip picture.
class cOstranesRoom : public CRoomBase {
public:
    // The farthest the drawing may hang from the mouse on either axis.
    static constexpr float kMaxOffset = 4096.0f;

    // The inventory item that works as the torch, the room's item drawn in
    // its place and where that drawing hangs from the mouse.
    struct MOUSE_ITEM {
        std::string name;
        std::string roomName;
        D3DXVECTOR2 offset{0, 0};
    };

    // The room's own part of its saved record.
    struct Record {
        bool lightOn = false;
    };
    // False, with the reader failed, when it is cut short.
    static bool ReadRecord(SaveReader& in, Record& record);

    cOstranesRoom();
    ~cOstranesRoom() override;

    static std::string GetClassStaticName() { return "OstranesRoom"; }
    std::string GetClassName() const override { return GetClassStaticName(); }

    // A record whose part is cut short changes nothing of the room.
    void LoadSelf(SaveLoadSystem* system, SaveReader& in) override;
    void SaveSelf(SaveLoadSystem* system, SaveWriter& out) override;
    void AfterLoadInit() override;
    // The light off, as built: a case started anew after a refused continue
    // keeps nothing of the file.
    void Reset() override;
    STATE FrameMove(float dt, bool paused) override;
    void SetItemOnCursor(CSpyItem* item, CSpyItem* shownItem, const D3DXVECTOR2* offset) override;
    void ActionWithItemOnCursor(float dt) override;

    const MOUSE_ITEM& GetMouseItem() const { return m_mouseItem; }
    bool IsHideOnWin() const { return m_hideOnWin; }
    CSpyItem* GetTableItem() const { return m_table; }
    CSpyItem* GetSecondItem() const { return m_second; }
    const std::string& GetWinMessage() const { return m_winMessage; }
    // The beam is over the room.
    bool IsLightOn() const { return m_lightOn; }
    // What the cursor shows over the room: the system cursor, or the
    // picture hung at the offset from the mouse.
    bool IsSystemCursorOverRoom() const { return m_cursorInside; }
    CSpyItem* GetCursorPicture() const { return m_shownItem; }
    D3DXVECTOR2 GetCursorOffset() const { return m_cursorOffset; }

private:
    bool IsTorch(const CSpyItem* item) const;
    // The item of that key's name, or null, logged.
    CSpyItem* OptionItem(const std::string& key, const std::string& name);

    MOUSE_ITEM m_mouseItem;
    bool m_hideOnWin = false;
    CSpyItem* m_table = nullptr;
    CSpyItem* m_second = nullptr;
    std::string m_winMessage;
    bool m_lightOn = false;
    // The room's item named by the beam's name, looked up when built.
    CSpyItem* m_beam = nullptr;
    cPuzzleSound m_turnSound;
};
