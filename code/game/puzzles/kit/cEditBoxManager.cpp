/*
 * Keeps the screen's edit boxes in a std::list, so the pointers handed out by Add and held in
 * m_active stay valid while boxes are added. Only the active box is updated and drawn, and saving
 * records it by its place in the list.
 */
#include "game/puzzles/kit/cEditBoxManager.h"

#include <vector>

#include "game/scene/CSpyItem.h"

cEditBox* cEditBoxManager::Add(CSpyItem* textItem, bool resetItem) {
    if (resetItem && textItem != nullptr) textItem->Reset();
    m_boxes.emplace_front();
    cEditBox& box = m_boxes.front();
    box.Initialize(textItem, nullptr);
    box.Show();
    return &box;
}

void cEditBoxManager::ActionOnClick(CSpyItem* item) {
    if (item == nullptr) return;
    for (cEditBox& box : m_boxes) {
        if (box.GetItem() != item) continue;
        // The first match wins; clicking an item with no box keeps the old active box.
        m_active = &box;
        return;
    }
}

void cEditBoxManager::SetSoundOnClick(aSound* sound) {
    for (cEditBox& box : m_boxes) box.SetSoundOnInput(sound);
}

void cEditBoxManager::SetReturnEnvent(const GUI::Subscriber& handler) {
    for (cEditBox& box : m_boxes) box.SetReturnEnvent(handler);
}

void cEditBoxManager::Reset() {
    m_active = nullptr;
    for (cEditBox& box : m_boxes) box.SetText("");
}

void cEditBoxManager::Update(float dt) {
    if (m_active != nullptr) m_active->Update(dt);
}

void cEditBoxManager::Render() {
    if (m_active != nullptr) m_active->Render();
}

void cEditBoxManager::SaveSelf(SaveWriter& out, const cItemsSaver& saver) const {
    uint32_t active = 0;
    uint32_t place = 0;
    for (const cEditBox& box : m_boxes) {
        // Places count from 1, so 0 stays free to mean no active box.
        ++place;
        box.SaveSelf(out, saver);
        if (&box == m_active) active = place;
    }
    saver.PutValue(out, active);
}

bool cEditBoxManager::LoadSelf(SaveReader& in, const cItemsLoader& loader) {
    // Each box reads into a copy of itself (its handlers and sound come
    // along), so a refused record leaves every box as it was.
    std::vector<cEditBox> read(m_boxes.begin(), m_boxes.end());
    for (cEditBox& box : read)
        if (!box.LoadSelf(in, loader)) return false;
    uint32_t active = 0;
    // 0 means none; a place past the last box refuses the record.
    if (!loader.GetValue(in, active) || active > m_boxes.size()) return false;

    cEditBox* activeBox = nullptr;
    uint32_t place = 0;
    auto from = read.begin();
    for (cEditBox& box : m_boxes) {
        box = *from++;
        if (++place == active) activeBox = &box;
    }
    // Points into m_boxes, not into read, which is gone once this returns.
    m_active = activeBox;
    return true;
}
