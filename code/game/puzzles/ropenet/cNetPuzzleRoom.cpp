#include "game/puzzles/ropenet/cNetPuzzleRoom.h"

#include <cmath>
#include <list>
#include <utility>

#include "game/puzzles/kit/common/PuzzleHelpers.h"
#include "game/puzzles/kit/records/cItemsLoader.h"
#include "game/puzzles/kit/records/cItemsSaver.h"
#include "game/resources/CResManager.h"
#include "game/save/SaveReader.h"
#include "game/save/SaveValues.h"
#include "game/save/SaveWriter.h"
#include "game/scene/CSpyItem.h"
#include "vorn/file/aOptionsFile.h"
#include "vorn/input/aInputServer.h"
#include "vorn/kernel/aLog.h"

cNetPuzzleRoom::cNetPuzzleRoom() { m_properties.m_solveButtonEnabled = true; }

cNetPuzzleRoom::~cNetPuzzleRoom() = default;

void cNetPuzzleRoom::AfterLoadInit() {
    if (!IsTimeToBuild(m_state, m_res)) return;
    // The items of an earlier build went with its resources.
    m_lines.clear();
    m_hiding.Reset();
    CRoomBase::AfterLoadInit();
    m_removedSound.Find(m_res, m_name, "rope_removed");
    m_wrongSound.Find(m_res, m_name, "rope_wrong");

    if (!m_settings.goSectionByName("Lines") || !m_settings.firstKeyInCurrentSection()) return;
    for (; !m_settings.isEndOfKeysInCurrentSection(); m_settings.nextKeyInCurrentSection()) {
        const std::string key = m_settings.getCurrentKeyNameInCurrentSection();
        if (key.empty()) continue;
        // The value of this very key: a key given twice is read twice.
        std::list<std::string> names;
        aOptionsFile::keyToStringList(&names, m_settings.getCurrentKeyValueInCurrentSection());
        CSpyItem* rope = m_items.FindItem(key);
        if (rope == nullptr || m_lines.count(rope) != 0) {
            a_log("cNetPuzzleRoom::LoadRes item not exsist or already loaded \"%s\"!", key.c_str());
            if (rope == nullptr) continue;
        }
        std::vector<CSpyItem*>& listed = m_lines[rope];
        for (const std::string& name : names)
            if (CSpyItem* item = GetItem(name)) listed.push_back(item);
    }
}

void cNetPuzzleRoom::Reset() {
    if (!HasBeenBuilt(m_state)) return;
    CRoomBase::Reset();
    m_won = false;
    m_hiding.Reset();
}

void cNetPuzzleRoom::Render() {
    CRoomBase::Render();
    m_hiding.Render();
}

bool cNetPuzzleRoom::IsLineUnlocked(const CSpyItem* item) const {
    const auto found = m_lines.find(item);
    if (found == m_lines.end()) return false;
    int visible = 0;
    for (const CSpyItem* listed : found->second)
        if (listed->IsVisible() && ++visible == 2) return false;
    return true;
}

bool cNetPuzzleRoom::IsEndOfGame() {
    for (const auto& [rope, listed] : m_lines)
        if (rope->IsVisible()) return false;
    m_won = true;
    return true;
}

void cNetPuzzleRoom::ExecuteAllAccessibleActions() {
    for (const auto& [rope, listed] : m_lines) rope->SetVisible(false);
    IsEndOfGame();
    CRoomBase::ExecuteAllAccessibleActions();
}

void cNetPuzzleRoom::ActionWithItemOnCursor(float dt) {
    CRoomBase::ActionWithItemOnCursor(dt);
    m_hiding.Update(dt);
}

void cNetPuzzleRoom::ActionWithoutItemOnCursor(float dt) {
    CRoomBase::ActionWithoutItemOnCursor(dt);
    m_hiding.Update(dt);
    const aInputServer* input = aInputServer::GetInstance();
    CSpyItem* item = m_mouseOverItem;
    if (m_won || item == nullptr || input == nullptr || !input->isMouseButtonDownNow(0)) return;
    if (IsLineUnlocked(item)) {
        // A rope still fading is cut short: the new one takes the effect.
        m_hiding.Fire(item, kHidingSeconds, kHidingGrowth);
        IsEndOfGame();
        m_removedSound.Play();
    } else if (IsRope(item)) {
        m_wrongSound.Play();
    }
}

// ---- the record

bool cNetPuzzleRoom::ReadRecord(SaveReader& in, Record& record) {
    Record r;
    if (!cAnimatedHiding::ReadRecord(in, r.fade) || !GetValue(in, r.won)) return false;
    // Finite and of zooms a saved rope takes, but what no fade the net
    // starts gives. A running fade stops in the frame its time passes the
    // duration, so no record of one holds more.
    const cAnimatedHiding::Record& f = r.fade;
    auto within = [](float v, float lo, float hi) { return v >= lo && v <= hi; };
    if (!within(f.duration, 0, kLongestFade) || !within(f.grow, 0, 1) ||
        !within(f.elapsed, 0, f.running ? f.duration : kLongestFade)) {
        in.fail("the fading rope's duration, time run, growth or zoom is out of range");
        return false;
    }
    record = std::move(r);
    return true;
}

void cNetPuzzleRoom::SaveSelf(SaveLoadSystem* system, SaveWriter& out) {
    CRoomBase::SaveSelf(system, out);
    const cItemsSaver saver(m_rooms);
    m_hiding.SaveSelf(out, saver);
    saver.PutValue(out, m_won);
}

std::string cNetPuzzleRoom::CheckRecord(const Record& record) const {
    if (record.fade.target.empty()) return "";
    // The effect draws and hides its target: only a rope of this net.
    const CSpyItem* target = cItemsLoader(m_rooms).Find(record.fade.target);
    if (target == nullptr) return "the fading rope \"" + record.fade.target + "\" is not there";
    if (!IsRope(target)) return "it fades \"" + target->GetName() + "\", not one of its ropes";
    return "";
}

void cNetPuzzleRoom::LoadSelf(SaveLoadSystem* system, SaveReader& in) {
    // Read on a copy first, by the reader the save inspector uses too, then
    // checked against the net as built: a refused part leaves the room as
    // it was, base part and all.
    SaveReader probe = in;
    if (!ReadBaseOnCopy(in, probe)) return;
    Record record;
    const std::string refused = ReadRecord(probe, record) ? CheckRecord(record) : probe.error();
    if (!refused.empty()) {
        in.fail(m_name + ": the rope net's part of the record does not fit (" + refused + ")");
        return;
    }
    cAnimatedHiding hiding;
    if (!hiding.TakeRecord(record.fade, cItemsLoader(m_rooms), probe)) {
        in.fail(m_name + ": the rope net's part of the record does not fit (" + probe.error() + ")");
        return;
    }
    CRoomBase::LoadSelf(system, in);
    in = probe;
    m_hiding = hiding;
    m_won = record.won;
}
