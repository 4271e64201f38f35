#pragma once

#include <cstdint>
#include <list>
#include <string>
#include <vector>

#include "game/puzzles/kit/records/cItemsLoader.h"
#include "game/puzzles/kit/records/cItemsSaver.h"

class aSound;
class CSpyItem;

// A set of scene items the player turns by dragging them round their
// centre. A drag turns the item by the whole steps it covers (180 to a full
// turn unless the room sets another count), snapped as it goes, and the
// release leaves it there; the set is solved when every item stands
// upright.
//
// The room calls Update every frame with the item under the mouse and acts
// on the item it returns (the one let go in that frame); a room that turns
// an item on clicks calls UpdateRotatingOnClick instead.
class cAutoRotator {
public:
    static constexpr int kDefaultSteps = 180;
    // A full turn as the snapping counts it.
    static constexpr float kTwoPi = 6.2831855f;

    // The record as stored (items by full name), for readers of saves.
    struct Record {
        int32_t steps = kDefaultSteps;
        std::string current;
        std::vector<std::string> items;
        int32_t lastX = 0;
        int32_t lastY = 0;
        float angle = 0;
        bool enabled = true;
    };
    // False, with the reader failed, when the record is cut short, counts
    // fewer than one step or holds an angle that is no finite number.
    static bool ReadRecord(SaveReader& in, Record& record);

    void AddItem(CSpyItem* item) { m_items.push_back(item); }
    bool Find(const CSpyItem* item) const;
    const std::list<CSpyItem*>& GetItems() const { return m_items; }

    // A count below 1 has no step to snap to: refused (false), the count
    // kept.
    bool SetSteps(int steps);
    int GetSteps() const { return m_steps; }
    // The turning sound, looped while an item turns; not owned.
    void SetSound(aSound* sound) { m_sound = sound; }
    aSound* GetSound() const { return m_sound; }

    // A disabled rotator neither turns nor snaps.
    void Enable(bool enable) { m_enabled = enable; }
    bool IsEnabled() const { return m_enabled; }
    // Managed and not locked.
    bool IsEnabled(CSpyItem* item) const;
    // Hard-locks the item (enable false) or releases its hard lock.
    static void EnableItem(CSpyItem* item, bool enable);

    // Sets the item's rotation to the angle brought into one turn and
    // snapped to the steps; a fractional step of 0.444445 or more rounds up.
    // An angle that is no finite number changes nothing.
    void Rotate(CSpyItem* item, float angle);
    // A managed item becomes current and turns one step on.
    void UpdateRotatingOnClick(CSpyItem* item);
    // One frame of dragging: the current item stands at the angle it had
    // when pressed plus the mouse's turn about its centre since, snapped to
    // the steps; the item let go in this frame, else null.
    CSpyItem* Update(CSpyItem* itemUnderMouse);

    // Within about 2.56 degrees of upright.
    static bool CheckAngle(const CSpyItem* item);
    // Every item visible and upright.
    bool CheckAngles() const;
    void StopLoopedSounds();

    CSpyItem* GetCurrent() const { return m_current; }
    float GetAngle() const { return m_angle; }
    int GetLastX() const { return m_lastX; }
    int GetLastY() const { return m_lastY; }

    // Steps, the current item, the items, the last mouse point, the angle
    // and the enabled flag; the sound is the room's to set again.
    void SaveSelf(SaveWriter& out, const cItemsSaver& saver) const;
    // False, with the reader failed and nothing changed, when the record is
    // refused by ReadRecord or by TakeRecord.
    bool LoadSelf(SaveReader& in, const cItemsLoader& loader);
    // LoadSelf's second step, for an owner that reads its whole record
    // first: false, with the reader failed and nothing changed, when the
    // record names items other than this rotator's (in another order, or
    // items that no longer exist) or a current item it does not hold.
    bool TakeRecord(const Record& record, const cItemsLoader& loader, SaveReader& in);

private:
    int32_t m_steps = kDefaultSteps;
    aSound* m_sound = nullptr;
    CSpyItem* m_current = nullptr;
    std::list<CSpyItem*> m_items;
    int32_t m_lastX = 0;
    int32_t m_lastY = 0;
    float m_angle = 0;
    bool m_enabled = true;
};
