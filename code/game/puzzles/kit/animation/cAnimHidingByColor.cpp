#include "game/puzzles/kit/animation/cAnimHidingByColor.h"

#include <cmath>
#include <list>
#include <utility>

#include "game/puzzles/kit/common/PuzzleHelpers.h"
#include "game/save/SaveReader.h"
#include "game/save/SaveValues.h"

// The group's part comes first, and ReadRecord reads it as a list of item names. The fields follow
// in the same order.
void cAnimHidingByColor::SaveSelf(SaveWriter& out, const cItemsSaver& saver) const {
    cItemsAsOne::SaveSelf(out, saver);
    saver.PutValue(out, m_running);
    saver.PutValue(out, m_from);
    saver.PutValue(out, m_to);
    saver.PutValue(out, m_duration);
    saver.PutValue(out, m_elapsed);
}

bool cAnimHidingByColor::ReadRecord(SaveReader& in, Record& record) {
    Record read;
    if (!GetListValues(in, read.items) || !GetValue(in, read.running) || !GetValue(in, read.from) ||
        !GetValue(in, read.to) || !GetValue(in, read.duration) || !GetValue(in, read.elapsed))
        return false;
    // The fade turns its share of the time into colour bytes: a time that is
    // not a number would make bytes no integer can hold.
    if (!kit::finite(read.duration) || !kit::finite(read.elapsed)) {
        in.fail("a colour fade's duration or elapsed time is not a finite number");
        return false;
    }
    record = std::move(read);
    return true;
}

bool cAnimHidingByColor::LoadSelf(SaveReader& in, const cItemsLoader& loader) {
    Record read;
    return ReadRecord(in, read) && TakeRecord(read, loader, in);
}

bool cAnimHidingByColor::TakeRecord(const Record& read, const cItemsLoader& loader, SaveReader& in) {
    // Built on a local list and swapped in only once every name has been found, so a failure
    // leaves the group as it was.
    std::list<CSpyItem*> items;
    for (const std::string& name : read.items) {
        CSpyItem* item = loader.Find(name);
        // An empty name is kept as a null entry.
        if (item == nullptr && !name.empty()) {
            in.fail("a colour fade names an item that is not there: " + name);
            return false;
        }
        items.push_back(item);
    }
    m_items.swap(items);
    m_running = read.running;
    m_from = read.from;
    m_to = read.to;
    m_duration = read.duration;
    m_elapsed = read.elapsed;
    return true;
}

void cAnimHidingByColor::Init(float duration, uint32_t fromColour, uint32_t toColour) {
    m_duration = duration;
    m_from = fromColour;
    m_to = toColour;
}

void cAnimHidingByColor::Fire() {
    m_running = true;
    m_elapsed = 0;
    // Shows the first colour at once rather than waiting for the next Update.
    SetColor(m_from);
}

void cAnimHidingByColor::Update(float dt) {
    if (!m_running) return;
    m_elapsed += dt;
    // A frame that lands exactly on the duration still interpolates and gives the second colour.
    // The fade stops on the following frame.
    if (m_duration > 0 && m_duration >= m_elapsed) {
        uint32_t colour = 0;
        for (int shift = 0; shift < 32; shift += 8) {
            const float from = static_cast<float>((m_from >> shift) & 0xFF);
            const float to = static_cast<float>((m_to >> shift) & 0xFF);
            // For a byte going from 255 to 0 with a quarter of the time gone: 255 - 255 × 0.25 =
            // 191.25, which becomes 191.
            float byte = from - (from - to) * m_elapsed / m_duration;
            // Only a negative frame time could leave the span of the bytes.
            byte = byte < 0 ? 0 : (byte > 255 ? 255 : byte);
            colour |= static_cast<uint32_t>(byte) << shift;
        }
        SetColor(colour);
        return;
    }
    // A past time, or a duration of zero or less, ends on the exact second colour.
    SetColor(m_to);
    m_running = false;
}

void cAnimHidingByColor::Reset() {
    m_running = false;
    m_elapsed = 0;
    SetColor(m_from);
}
