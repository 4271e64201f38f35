/*
 * Shows a unit through one of several frame items at a time, with the frames acting as poses of
 * one object. SetActive hides every frame and shows the chosen one where the previous one stood.
 * The position, centre and size queries all go through the active frame. Saving writes the frames
 * and the active one as item references; loading resolves them by name and requires the active one
 * to be among the frames.
 */
#include "game/puzzles/kit/animation/cAnimatedUnit.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "game/scene/CSpyItem.h"

int cAnimatedUnit::GetActiveId() const {
    if (m_active == nullptr) return -1;
    // The result is also -1 when the active item is not among the frames.
    for (size_t i = 0; i < m_frames.size(); ++i)
        if (m_frames[i] == m_active) return static_cast<int>(i);
    return -1;
}

void cAnimatedUnit::SetActive(int index, bool show) {
    // An out-of-range index, -1 included, hides every frame and leaves no active one.
    if (index < 0 || static_cast<size_t>(index) >= m_frames.size()) {
        Hide();
        m_active = nullptr;
        return;
    }
    CSpyItem* frame = m_frames[static_cast<size_t>(index)];
    // Choosing the frame that is already active changes nothing, not even its visibility.
    if (frame == m_active) return;
    // The place is read before Hide, because Hide moves every frame to (0, 0), the active one
    // among them.
    const D3DXVECTOR2 place = GetCoord();
    Hide();
    m_active = frame;
    if (show) Show();
    SetCoord(place);
}

void cAnimatedUnit::Show() {
    if (m_active != nullptr && !m_active->IsVisible()) m_active->SetVisible(true);
}

void cAnimatedUnit::Hide() {
    for (CSpyItem* frame : m_frames) {
        if (frame == nullptr) continue;
        frame->SetVisible(false);
        frame->SetCoord(D3DXVECTOR2(0, 0));
    }
    if (m_active != nullptr) m_active->SetVisible(false);
}

void cAnimatedUnit::SetCoord(const D3DXVECTOR2& position) {
    if (m_active != nullptr) m_active->SetCoord(position);
}

D3DXVECTOR2 cAnimatedUnit::GetCoord() const {
    return m_active != nullptr ? m_active->GetCoord() : D3DXVECTOR2(0, 0);
}

D3DXVECTOR2 cAnimatedUnit::HalfSize() const {
    // The size is halved by a shift, so an odd size drops the half: a width of 101 gives 50.
    // Callers check the active frame for null first.
    return D3DXVECTOR2(static_cast<float>(m_active->GetWidth() >> 1), static_cast<float>(m_active->GetHeight() >> 1));
}

D3DXVECTOR2 cAnimatedUnit::GetCenterCoord() const {
    if (m_active == nullptr) return D3DXVECTOR2(0, 0);
    return m_active->GetCoord() + HalfSize();
}

void cAnimatedUnit::Center() {
    // Center and UnCenter undo each other only while the active frame's size stays the same.
    if (m_active != nullptr) m_active->SetCoord(m_active->GetCoord() - HalfSize());
}

void cAnimatedUnit::UnCenter() {
    if (m_active != nullptr) m_active->SetCoord(m_active->GetCoord() + HalfSize());
}

float cAnimatedUnit::GetSize() const {
    if (m_active == nullptr) return 0;
    // Two squares of 16-bit sizes overflow 32 bits.
    const uint64_t w = m_active->GetWidth();
    const uint64_t h = m_active->GetHeight();
    // Example: a frame of 3 by 4 gives 5.
    return std::sqrt(static_cast<float>(w * w + h * h));
}

void cAnimatedUnit::SaveSelf(SaveWriter& out, const cItemsSaver& saver) const {
    saver.PutValue(out, m_frames);
    saver.PutValue(out, m_active);
}

bool cAnimatedUnit::ReadRecord(SaveReader& in, Record& record) {
    uint32_t count = 0;
    // A reference is at least its 0 byte.
    if (!in.getCount(count, 1)) return false;
    Record read;
    read.frames.resize(count);
    for (std::string& frame : read.frames)
        if (!GetValue(in, frame)) return false;
    if (!GetValue(in, read.active)) return false;
    record = std::move(read);
    return true;
}

bool cAnimatedUnit::LoadSelf(SaveReader& in, const cItemsLoader& loader) {
    Record record;
    return ReadRecord(in, record) && TakeRecord(record, loader, in);
}

bool cAnimatedUnit::TakeRecord(const Record& record, const cItemsLoader& loader, SaveReader& in) {
    std::vector<CSpyItem*> frames;
    for (const std::string& name : record.frames) {
        CSpyItem* frame = loader.Find(name);
        // Every switch of pose walks the frames and moves each one.
        if (frame == nullptr) {
            in.fail("a frame of an animated unit names no item");
            return false;
        }
        frames.push_back(frame);
    }
    CSpyItem* active = loader.Find(record.active);
    // A pose switch puts the new frame where the active one stood and hides
    // only the frames: an active item outside them would stay drawn.
    if (!record.active.empty() && std::find(frames.begin(), frames.end(), active) == frames.end()) {
        in.fail("an animated unit's active frame \"" + record.active + "\" is not one of its frames");
        return false;
    }
    m_frames.swap(frames);
    m_active = active;
    return true;
}
