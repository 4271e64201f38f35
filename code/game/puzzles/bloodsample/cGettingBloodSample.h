#pragma once

#include <string>

#include "game/rooms/CRoomBase.h"

class CSpyItem;

// A close-up in which the player takes a blood sample: the swab ("TAMPON",
// an item of this room carried in the inventory) clicked on the stain
// ("BLOOD") leaves the cursor and the inventory, and the sample bag
// ("PAKET") shows in the scene. While the swab is held inside the room it
// is drawn at the mouse as its scene picture, in place of the system
// cursor. Solve takes the swab from its dish when it is still there, the
// sample with it, and the bag the sample leaves.
//
// The room reads no settings and keeps nothing of its own: the result lives
// in the items' visibility and the inventory, which save themselves, so its
// record is the base room's alone. Once taken, the sample stays taken: the
// bag shows, or has been picked from the tray. A missing swab or bag is
// logged by the item manager whenever the room looks for it, and the steps
// that need it are left out.
class cGettingBloodSample : public CRoomBase {
public:
    static constexpr const char* kSwab = "TAMPON";
    static constexpr const char* kStain = "BLOOD";
    static constexpr const char* kBag = "PAKET";

    cGettingBloodSample();
    ~cGettingBloodSample() override;

    static std::string GetClassStaticName() { return "GettingBloodSample"; }
    std::string GetClassName() const override { return GetClassStaticName(); }

    void SetItemOnCursor(CSpyItem* item, CSpyItem* shownItem, const D3DXVECTOR2* offset) override;
    void ExecuteAllAccessibleActions() override;
    void ActionWithItemOnCursor(float dt) override;

    // Takes the sample: the swab out of inventory form, off the cursor or
    // out of the personage's inventory, hidden; the bag shown.
    void OnGameVin();
    // Won once the sample is taken: the bag shows, is on its way out of the
    // tray (its pick's flight or dialog) or has been put away, all of which
    // the items' and the room's records keep.
    bool IsWon() const override;

    // What the cursor shows over the room: the system cursor, or the
    // picture drawn at the mouse.
    bool IsSystemCursorOverRoom() const { return m_cursorInside; }
    CSpyItem* GetCursorPicture() const { return m_shownItem; }
};
