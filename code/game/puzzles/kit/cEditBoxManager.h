#pragma once

#include <list>

#include "game/puzzles/kit/cEditBox.h"

// The edit boxes of one screen, the newest first; one of them, the active
// box, takes the keys and draws its caret.
class cEditBoxManager {
public:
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
    virtual bool LoadSelf(SaveReader& in, const cItemsLoader& loader);

private:
    std::list<cEditBox> m_boxes;
    cEditBox* m_active = nullptr;
};
