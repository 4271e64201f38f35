/*
 * Keeps the edit boxes of one screen in a list and forwards each frame's Update and Render to the
 * one active box, which a click on that box's text item chooses. Saving writes every box and then
 * the active box's 1-based place. Loading needs the same boxes already built, in the same order,
 * and checks the count before any box takes its record.
 */
#include "game/puzzles/kit/controls/cEditBoxManager.h"

#include <string>
#include <utility>

#include "game/scene/CSpyItem.h"

cEditBox* cEditBoxManager::Add(CSpyItem* textItem, bool resetItem) {
    if (resetItem && textItem != nullptr) textItem->Reset();
    // emplace_front on a std::list moves no existing element, so pointers returned earlier and
    // m_active stay valid.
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
    // Only the texts are emptied. Unlike cEditBox::Reset, this keeps each box's flags, length and
    // caret look.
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
        ++place;
        box.SaveSelf(out, saver);
        // place is raised before the compare, so the first box counts as 1 and 0 means no box was
        // active.
        if (&box == m_active) active = place;
    }
    saver.PutValue(out, active);
}

bool cEditBoxManager::ReadRecord(SaveReader& in, size_t boxes, Record& record) {
    Record read;
    // The count comes from the caller, so nothing is sized before the boxes
    // have been read.
    for (size_t i = 0; i < boxes; ++i) {
        cEditBox::Record box;
        if (!cEditBox::ReadRecord(in, box)) return false;
        read.boxes.push_back(std::move(box));
    }
    if (!GetValue(in, read.active)) return false;
    if (read.active > read.boxes.size()) {
        in.fail("the active edit box " + std::to_string(read.active) + " lies beyond the " +
                std::to_string(read.boxes.size()) + " boxes");
        return false;
    }
    record = std::move(read);
    return true;
}

bool cEditBoxManager::LoadSelf(SaveReader& in, const cItemsLoader& loader) {
    Record read;
    return ReadRecord(in, m_boxes.size(), read) && TakeRecord(read, loader, in);
}

bool cEditBoxManager::TakeRecord(const Record& record, const cItemsLoader& loader, SaveReader& in) {
    if (record.boxes.size() != m_boxes.size() || record.active > m_boxes.size()) {
        in.fail("an edit boxes' record holds " + std::to_string(record.boxes.size()) + " boxes, active " +
                std::to_string(record.active) + ", the screen " + std::to_string(m_boxes.size()) + " boxes");
        return false;
    }
    auto from = record.boxes.begin();
    uint32_t place = 0;
    cEditBox* active = nullptr;
    for (cEditBox& box : m_boxes) {
        box.TakeRecord(*from++, loader, in);
        // An active place of 0 never matches, since place is 1 or more here, so no box ends up
        // active. cEditBox::TakeRecord always returns true.
        if (++place == record.active) active = &box;
    }
    m_active = active;
    return true;
}
