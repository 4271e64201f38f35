#pragma once

#include <list>
#include <map>
#include <string>
#include <vector>

#include "game/puzzles/kit/animation/cAnimateItems.h"
#include "game/puzzles/kit/controls/cMoveItemsManager.h"
#include "game/puzzles/kit/common/cPuzzleSound.h"
#include "game/puzzles/register/cReservationsRegisterRoom.h"

class CInventory;
class cItemsLoader;
class CSpyItem;
class SaveReader;

// A panel of holes into which the player screws light bulbs. The bulbs are
// inventory items of the current personage; every hole is an item of the
// room, and for every bulb and hole the room has a light item that shows
// that bulb burning in that hole. A bulb put into a hole shows its light
// there; in its own hole (bulb i in hole i) it is fixed: its light is
// hard-locked, pulses once and the hole takes no more bulbs. A bulb in a
// wrong hole comes back onto the cursor when its light is clicked, and a
// bulb carried onto an occupied hole swaps places with the one lying there.
// The puzzle is won when every bulb is fixed; the win only sets won, and
// what follows comes from the room's events on the locked lights. The
// register's pages, buttons and fades are kept: they react only after the
// win.
//
// room.ini, section "Table": "count", "outsideLamp" (bulb i is the prefix
// and i in two digits, "BULB01"), "hole" (hole j is the prefix and j,
// "SOCKET1") and "insideLamp" (bulb i in hole j is i, the middle part and
// j: "1_LIT_2"). Sound "bulb_setup".
//
// The bulbs, holes and lights are set up at the first entry at which the
// current personage holds every bulb; until then nothing is registered.
// A hole or light that the room lacks is logged when the room is built
// and leaves the room with no bulbs at all.
class cDilaryLightsPuzzle : public cReservationsRegisterRoom {
public:
    static constexpr float kPulseTime = 0.4f;
    static constexpr float kPulseZoom = 1.4f;
    // Bulbs are numbered in two digits.
    static constexpr int kMaxBulbs = 99;

    // Bulbs, holes and lights, in the order of the bulbs' and the holes'
    // numbers: that order decides which shown light a hole answers with.
    struct LAMPS_TABLE {
        int count = 0;
        std::string outsideLampPrefix;
        std::string holePrefix;
        std::string insideLampPrefix;
        struct Lamp {
            CSpyItem* bulb = nullptr;
            CSpyItem* hole = nullptr;
            CSpyItem* light = nullptr;
        };
        std::vector<Lamp> lamps;

        void AddLamp(CSpyItem* bulb, CSpyItem* hole, CSpyItem* light);
        CSpyItem* GetLamp(CSpyItem* bulb, CSpyItem* hole) const;
        // The light's bulb (hole); none when the light is none, locked or not
        // in the table.
        CSpyItem* GetLampToCursor(CSpyItem* light) const;
        CSpyItem* GetHoleToCursor(CSpyItem* light) const;
        // The first shown light of the hole; none when there is none.
        CSpyItem* GetVisibleColorForHole(CSpyItem* hole) const;
        bool IsLight(CSpyItem* item) const;
        void Clear() { lamps.clear(); }
    };

    // The room's part of a record after the register's, item references as
    // full names; the mover's part only once set up.
    struct Record {
        cReservationsRegisterRoom::Record base;
        bool setupPending = true;
        cMoveItemsManager::Record mover;
        cAnimateItems::Record firstPulse;
        cAnimateItems::Record secondPulse;
        bool won = false;
        std::string remembered;
    };
    // Reads a box of `bulbs` bulbs (and as many holes), the page menu's
    // buttons as the register names them; false, with the reader failed,
    // when it is cut short or a part of it is refused by its reader.
    static bool ReadRecord(SaveReader& in, size_t bulbs, Record& record);
    // For a reader without the room: the part read to the end of the
    // reader by the count of bulbs (up to kMaxBulbs) that reads it whole.
    // False, with the reader failed, when no count does.
    static bool ReadRecord(SaveReader& in, Record& record);

    cDilaryLightsPuzzle();
    ~cDilaryLightsPuzzle() override;

    static std::string GetClassStaticName() { return "DilaryLightsPuzzle"; }
    std::string GetClassName() const override { return GetClassStaticName(); }

    // Read for the room's count of bulbs. A record set up, read into a
    // room not yet set up, sets it up first with the bulbs found in the
    // current personage's inventory or, once in a hole, among the items of
    // the rooms. A record is refused, and the room left as it was, when it
    // is cut short, when a bulb is found nowhere, when its mover's part
    // does not fit the bulbs and holes or names an item that is not there,
    // or when its remembered light or an item of its pulses is no light of
    // the table.
    void LoadSelf(SaveLoadSystem* system, SaveReader& in) override;
    void SaveSelf(SaveLoadSystem* system, SaveWriter& out) override;
    void AfterLoadInit() override;
    void Reset() override;
    void Entry(const std::string& investigationName, CSpyItem* entryItem) override;
    STATE FrameMove(float dt, bool paused) override;
    void SetItemOnCursor(CSpyItem* item, CSpyItem* shownItem, const D3DXVECTOR2* offset) override;
    void ExecuteAllAccessibleActions() override;
    void ActionWithItemOnCursor(float dt) override;
    void ActionWithoutItemOnCursor(float dt) override;
    void RenderAllItems() override;

    bool Action(float dt);
    void OnGameVin();
    bool HandleOnPutItem(const GUI::EventArgs& args);
    bool HandleOnGetItem(const GUI::EventArgs& args);

    std::string BulbName(int i) const;
    std::string HoleName(int j) const;
    std::string LightName(int bulb, int hole) const;

    bool IsWon() const override { return m_won; }
    bool IsSetupPending() const { return m_setupPending; }
    CSpyItem* GetRememberedLight() const { return m_remembered; }
    const LAMPS_TABLE& GetLamps() const { return m_lamps; }
    const cMoveItemsManager& GetMover() const { return m_mover; }
    cMoveItemsManager& GetMover() { return m_mover; }
    const cAnimateItems& GetFirstPulse() const { return m_firstPulse; }
    const cAnimateItems& GetSecondPulse() const { return m_secondPulse; }

private:
    // The bulbs in the current personage's inventory, all or none.
    bool HeldBulbs(std::vector<CSpyItem*>& bulbs);
    // The bulb of that name in the current personage's inventory, else among
    // the items of the rooms (quietly); null when nowhere.
    CSpyItem* FindBulb(const std::string& name);
    void SetUp(const std::vector<CSpyItem*>& bulbs);
    void UndoSetUp();
    // Why the set-up part of a record does not fit the table as set up, ""
    // when it does: its pulses hold other than the table's lights, the
    // light it remembers is none of them, or the mover refuses its part.
    std::string CheckRecord(const Record& record, const cItemsLoader& loader) const;

    LAMPS_TABLE m_lamps;
    cAnimateItems m_firstPulse;
    cAnimateItems m_secondPulse;
    cMoveItemsManager m_mover;
    bool m_won = false;
    bool m_setupPending = true;
    CSpyItem* m_remembered = nullptr;
    cPuzzleSound m_setupSound;
};
