#pragma once

#include <map>
#include <string>

#include "game/rooms/CRoomBase.h"

class aSound;

// A scene cleaned with tools from the inventory. The brush ("BRUSH", an
// animated item) wipes the dirt layers named by the room.ini's
// [Clearing] ClearingItems while the left button is held over them, fading
// each one out over a second of scrubbing; brushing over the mark "TATU"
// uncovers it (the "SAND" over it goes) and clicks it. The roller
// ("ROLLER") is applied to its use target by holding the button over it.
// The sound "sand_cleaning" loops while the brush scrubs.
class CRoomCleaning : public CRoomBase {
public:
    // Item name -> remaining dirt, 1 fully dirty down to 0 clean.
    using DirtMap = std::map<std::string, float>;

    // The side panel offers the Solve button here.
    CRoomCleaning();

    static std::string GetClassStaticName() { return "RoomCleaning"; }
    std::string GetClassName() const override { return GetClassStaticName(); }

    // The room's record, then the dirt: a 32-bit count, then per entry in
    // name order the name (bytes and a 0) and its dirt as a 32-bit float.
    void LoadSelf(SaveLoadSystem* system, SaveReader& in) override;
    void SaveSelf(SaveLoadSystem* system, SaveWriter& out) override;
    // Reads the dirt that follows the room's record, as stored; false, with
    // the reader failed, when it is cut short or its count cannot fit in
    // what is left (the save inspector prints it the same way).
    static bool ReadDirtRecord(SaveReader& in, DirtMap& dirt);

    void AfterLoadInit() override;
    void Reset() override;
    void Entry(const std::string& investigationName, CSpyItem* entryItem) override;
    void SetItemOnCursor(CSpyItem* item, CSpyItem* shownItem, const D3DXVECTOR2* offset) override;
    void ExecuteAllAccessibleActions() override;
    void ActionWithItemOnCursor(float dt) override;
    void StopAllLoopedSounds() override;

    const DirtMap& GetDirt() const { return m_dirt; }

    // The brush rests on this frame while it does not scrub.
    static constexpr unsigned kBrushRestFrame = 2;

private:
    void Scrub(float dt);

    DirtMap m_dirt;
    aSound* m_scrubSound = nullptr;
};
