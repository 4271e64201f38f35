#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "device/D3DXVECTOR2.h"
#include "game/puzzles/kit/animation/cAnimatedHiding.h"
#include "game/puzzles/kit/common/cPuzzleSound.h"
#include "game/rooms/CRoomBase.h"

class CSpyItem;
class SaveReader;

// Ropes of a net lying over one another. A click takes a rope off when it
// is free, that is when at most one of the ropes listed for it still lies
// in place: it is hidden at once, its picture grows and fades for a second,
// and "rope_removed" plays. A rope that is not free answers "rope_wrong".
// The click that takes the last rope wins, before its fade ends; after
// that the ropes play no sound. Solve takes every rope off at once.
//
// room.ini, section "Lines": one key per rope, its value the ropes listed
// for it (names between commas and spaces; an empty list frees the rope
// always, a rope listing itself counts itself while it lies). A key that
// names no item of the room, or one given twice, is logged as
// "cNetPuzzleRoom::LoadRes item not exsist or already loaded "NAME"!"; the
// first is skipped, the second adds its list to the rope's. Listed names
// the room lacks are left out of the list (the item manager logs them).
// Without the section no click takes a rope: only Solve wins.
class cNetPuzzleRoom : public CRoomBase {
public:
    // The seconds a taken rope fades and its growth over them.
    static constexpr float kHidingSeconds = 1.0f;
    static constexpr float kHidingGrowth = 0.2f;
    // The longest fade a record may hold, in seconds.
    static constexpr float kLongestFade = 60.0f;

    // The room's own part of its saved record: the fading rope, then won.
    struct Record {
        cAnimatedHiding::Record fade;
        bool won = false;
    };
    // False, with the reader failed, when it is cut short, a number in it is
    // not finite, or a duration (0 to 60 s), time run (0 to the duration
    // while it runs), growth (0 to 1) or zoom (the start zoom and the zoom
    // it grows to, 0 to the largest a saved item may have) lies outside
    // what a fade of the net can hold.
    static bool ReadRecord(SaveReader& in, Record& record);

    cNetPuzzleRoom();
    ~cNetPuzzleRoom() override;

    static std::string GetClassStaticName() { return "cNetPuzzleRoom"; }
    std::string GetClassName() const override { return GetClassStaticName(); }

    // A record whose part is refused changes nothing of the room: cut
    // short, a time or zoom that is not a number, or a fading rope that is
    // not one of the room's ropes (or names no item).
    void LoadSelf(SaveLoadSystem* system, SaveReader& in) override;
    void SaveSelf(SaveLoadSystem* system, SaveWriter& out) override;
    void AfterLoadInit() override;
    void Reset() override;
    void Render() override;
    void ExecuteAllAccessibleActions() override;
    void ActionWithItemOnCursor(float dt) override;
    void ActionWithoutItemOnCursor(float dt) override;

    // Whether the item is a rope with at most one of its listed ropes
    // visible.
    bool IsLineUnlocked(const CSpyItem* item) const;
    // Whether every rope is hidden; sets won when so.
    bool IsEndOfGame();

    bool IsWon() const override { return m_won; }
    // Each rope with the ropes listed for it, in the order given.
    const std::map<CSpyItem*, std::vector<CSpyItem*>, std::less<>>& GetLines() const { return m_lines; }
    const cAnimatedHiding& GetHiding() const { return m_hiding; }

private:
    // Why the record does not fit the net as built; "" when it does.
    std::string CheckRecord(const Record& record) const;
    bool IsRope(const CSpyItem* item) const { return item != nullptr && m_lines.count(item) != 0; }

    std::map<CSpyItem*, std::vector<CSpyItem*>, std::less<>> m_lines;
    bool m_won = false;
    cAnimatedHiding m_hiding;
    cPuzzleSound m_removedSound;
    cPuzzleSound m_wrongSound;
};
