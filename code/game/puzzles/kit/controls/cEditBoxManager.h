#pragma once

#include <cstdint>
#include <list>
#include <vector>

#include "game/puzzles/kit/controls/cEditBox.h"

// The edit boxes of one screen, the newest first; one of them, the active
// box, takes the keys and draws its caret.
class cEditBoxManager {
public:
    // A manager's record as stored: each box's record, then the active box's
    // 1-based place (0 for none).
    struct Record {
        std::vector<cEditBox::Record> boxes;
        uint32_t active = 0;
    };
    // Reads the record of a manager of `boxes` boxes (the record holds no
    // count); false, with the reader failed, when it is cut short or the
    // active place lies beyond the boxes.
    static bool ReadRecord(SaveReader& in, size_t boxes, Record& record);

    virtual ~cEditBoxManager() = default;

    // A new box at the front for the item (reset first when asked), with no
    // sound, shown; the box lives as long as the manager.
    cEditBox* Add(CSpyItem* textItem, bool resetItem);
    // The first box of that item becomes the active box; nothing changes
    // when no box has it.
    void ActionOnClick(CSpyItem* item);
    void SetSoundOnClick(aSound* sound);
    void SetReturnEnvent(const GUI::Subscriber& handler);
    // No active box; every box emptied.
    void Reset();
    void Update(float dt);
    void Render();
    std::list<cEditBox>& Get() { return m_boxes; }
    cEditBox* GetActive() const { return m_active; }

    // Each box's record in list order (no count), then the active box's
    // 1-based place (0 for none).
    virtual void SaveSelf(SaveWriter& out, const cItemsSaver& saver) const;
    // The boxes must already exist, in the saved order. A place beyond the
    // list refuses the record. False, and nothing changed, when refused.
    // ReadRecord, then TakeRecord.
    virtual bool LoadSelf(SaveReader& in, const cItemsLoader& loader);
    // LoadSelf's second step, for an owner that reads and checks its whole
    // record first: each box takes its record (its handlers and sound stay).
    // False, with the reader failed and nothing changed, when the record
    // holds another number of boxes or its active place lies beyond them.
    bool TakeRecord(const Record& record, const cItemsLoader& loader, SaveReader& in);

private:
    std::list<cEditBox> m_boxes;
    cEditBox* m_active = nullptr;
};
