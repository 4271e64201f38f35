#pragma once

#include <string>

#include "device/D3DXVECTOR2.h"
#include "game/puzzles/kit/records/cItemsLoader.h"
#include "game/puzzles/kit/records/cItemsSaver.h"

class CSpyItem;

// One item disappearing: it grows and fades out over a time, while the
// item itself is already hidden for the scene, its hit tests and the
// room's drawing of items. The room draws the effect with Render.
class cAnimatedHiding {
public:
    // The record as stored, the target as its full name ("" for none).
    struct Record {
        float duration = 0;
        float elapsed = 0;
        float grow = 0;
        D3DXVECTOR2 startZoom{0, 0};
        bool running = false;
        std::string target;
    };
    // False, with the reader failed, when it is cut short, a time, the
    // growth or the zoom is not a finite number, or the start zoom or the
    // zoom it grows to (start x (1 + growth)) is one a scene item's record
    // does not take (below 0 or past CSpyObject::kMaxSavedZoom).
    static bool ReadRecord(SaveReader& in, Record& record);

    // Hides the item and starts; with no item, or a duration that is not
    // above 0, logs "cAimatedHiding::Fire null target!" and leaves the item
    // (and the animation) as they were, not running.
    void Fire(CSpyItem* item, float duration, float grow);
    // One frame while running: the target's zoom grows from its zoom at Fire
    // by up to `grow` times it, its alpha falls to 0; running stops once the
    // time has passed.
    void Update(float dt);
    // While running: the target drawn once, shown for just that drawing.
    void Render();
    // Idle, with no target.
    void Reset();
    // Running, with a target.
    bool IsVisible() const { return m_target != nullptr && m_running; }
    CSpyItem* GetTarget() const { return m_target; }

    // Duration, time run, growth, zoom at Fire, running, target.
    void SaveSelf(SaveWriter& out, const cItemsSaver& saver) const;
    // False, with the reader failed and nothing changed, when ReadRecord or
    // TakeRecord refuses the record.
    bool LoadSelf(SaveReader& in, const cItemsLoader& loader);
    // LoadSelf's second step, for an owner that reads its whole record
    // first: false, with the reader failed and nothing changed, when the
    // target named is not found.
    bool TakeRecord(const Record& record, const cItemsLoader& loader, SaveReader& in);

private:
    float m_duration = 0;
    float m_elapsed = 0;
    float m_grow = 0;
    D3DXVECTOR2 m_startZoom{0, 0};
    bool m_running = false;
    CSpyItem* m_target = nullptr;
};
