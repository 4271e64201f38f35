#include "game/puzzles/ventmaze/cVentMazePuzzleRoom.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "game/puzzles/kit/common/PuzzleHelpers.h"
#include "game/puzzles/kit/records/cItemsLoader.h"
#include "game/puzzles/kit/records/cItemsSaver.h"
#include "game/puzzles/kit/common/cPuzzleSettings.h"
#include "game/resources/CResManager.h"
#include "game/save/SaveReader.h"
#include "game/save/SaveValues.h"
#include "game/save/SaveWriter.h"
#include "game/scene/CSpyItem.h"
#include "game/scene/CSpyObject.h"
#include "vorn/input/aInputServer.h"
#include "vorn/kernel/aLog.h"

namespace {

constexpr float kHalfPi = 1.5707964f;
const char* const kMapName = "darkway.map";

}  // namespace

// ---- Tovah

void cVentMazePuzzleRoom::UNIT_INFO::SetCoord(const D3DXVECTOR2& point) {
    unit.SetCoord(point);
    unit.Center();
}

void cVentMazePuzzleRoom::UNIT_INFO::SetActive(int pose) {
    const CSpyItem* before = unit.GetActive();
    const float rotation = before != nullptr ? before->GetRotate() : 0.0f;
    unit.SetActive(pose, true);
    if (CSpyItem* after = unit.GetActive()) after->SetRotate(rotation);
}

void cVentMazePuzzleRoom::UNIT_INFO::SetAngle(float a) {
    CSpyItem* frame = unit.GetActive();
    if (frame != nullptr) frame->SetRotate(-kHalfPi - a);
    if (light == nullptr) return;
    SetCenter(*light, unit.GetCenterCoord());
    light->SetCoord(light->GetCoord() + D3DXVECTOR2(10 + 30 * std::cos(a), 30 * std::sin(a) - 20));
}

// ---- building

cVentMazePuzzleRoom::cVentMazePuzzleRoom() : m_adapter(m_position, m_zoom) {
    m_properties.m_solveButtonEnabled = true;
}

cVentMazePuzzleRoom::~cVentMazePuzzleRoom() = default;

void cVentMazePuzzleRoom::LoadAnimation(const std::string& name, UNIT_INFO& unit) {
    unit.unit = cAnimatedUnit();
    unit.unit.AddAnimation(GetItem("ANIMATION" + name + "U"));
    unit.unit.AddAnimation(GetItem("ANIMATION" + name + "IDLEU"));
}

void cVentMazePuzzleRoom::AfterLoadInit() {
    if (!IsTimeToBuild(m_state, m_res)) return;
    CRoomBase::AfterLoadInit();
    // The items of an earlier build went with its resources.
    m_funs.clear();
    m_usable = false;
    cPuzzleSettings settings(m_settings, m_name);
    // A cell size out of range leaves an ordinary room (below); every other
    // number is held to what the room and the records it reaches can take.
    const bool mapInfo = settings.TryGoSection("MapInfo");
    const auto held = [&](bool present, const char* section, const char* key, double low, double high,
                          double fallback) {
        return settings.GetNumberIn("cVentMazePuzzleRoom", present, section, key, low, high, fallback);
    };
    if (mapInfo) {
        m_cellWidth = settings.GetInt("CellWidth");
        m_cellHeight = settings.GetInt("CellHeight");
        m_unitSize = static_cast<int32_t>(held(true, "MapInfo", "UnitSize", 1, CPathEngine::kMaxUnitSize, 1));
        m_editorMode = settings.GetInt("EditorMode") != 0;
    }
    // The start and the torch's zoom become the figure's and the torch's
    // place and zoom, which the scene's record holds only within its range.
    const bool tovah = settings.TryGoSection("Tovah");
    m_fromSettings.startPos = D3DXVECTOR2(static_cast<float>(held(tovah, "Tovah", "x", -kMaxPlace, kMaxPlace, 0)),
                                          static_cast<float>(held(tovah, "Tovah", "y", -kMaxPlace, kMaxPlace, 0)));
    m_fromSettings.speed = static_cast<float>(held(tovah, "Tovah", "speed", kMinSpeed, kMaxSpeed, kMinSpeed));
    m_fromSettings.lightR = static_cast<float>(held(tovah, "Tovah", "lightR", 0, CSpyObject::kMaxSavedZoom, 1));
    // No path is longer than a search reaches.
    m_fromSettings.distance = static_cast<int16_t>(
        held(tovah, "Tovah", "distance", 1, CPathEngine::kMazeSearchSteps, CPathEngine::kMazeSearchSteps));
    m_fromSettings.keyDelta = static_cast<int16_t>(held(tovah, "Tovah", "keyDelta", INT16_MIN, INT16_MAX, 0));
    if (tovah) {
        const int state = settings.GetInt("state");
        if (state != kCrawling && state != kResting)
            a_log("cVentMazePuzzleRoom. Room <%s>: no pose %d, resting instead", m_name.c_str(), state);
        m_fromSettings.startState = state == kCrawling ? kCrawling : kResting;
    }
    TakeSettings();
    if (settings.TryGoSection("Funs")) {
        const int count = settings.GetInt("count");
        for (int i = 1; i <= count; ++i) {
            const std::string key = "FUN" + std::to_string(i);
            // The count comes from the file: the keys end the list.
            if (!settings.HasKey(key)) {
                a_log("cVentMazePuzzleRoom. Room <%s>: no key \"%s\" of %d fans", m_name.c_str(), key.c_str(), count);
                break;
            }
            FUNS_INFO info;
            float degrees = 0;
            const std::string value = settings.GetString(key);
            CSpyItem* item = GetItem(key);
            if (std::sscanf(value.c_str(), "%f %f %f", &degrees, &info.offset.x, &info.offset.y) != 3 ||
                !std::isfinite(degrees) || !std::isfinite(info.offset.x) || !std::isfinite(info.offset.y) ||
                item == nullptr) {
                a_log("cVentMazePuzzleRoom. Room <%s>: fan \"%s\" (\"%s\") skipped", m_name.c_str(), key.c_str(),
                      value.c_str());
                continue;
            }
            // The offset moves the fan from its reset place.
            const auto hold = [&](float& v) {
                if (std::fabs(v) <= kMaxPlace) return;
                const float to = std::clamp(v, -kMaxPlace, kMaxPlace);
                a_log("cVentMazePuzzleRoom. Room <%s>, section [Funs]: key \"%s\" moves the fan by %g, held to %g",
                      m_name.c_str(), key.c_str(), static_cast<double>(v), static_cast<double>(to));
                v = to;
            };
            hold(info.offset.x);
            hold(info.offset.y);
            info.angle = degrees * 3.1415927f / 180;
            m_funs.emplace_back(item, info);
        }
    }
    m_builder.Init(&m_engine, static_cast<uint32_t>(std::max(m_cellWidth, 0)),
                   static_cast<uint32_t>(std::max(m_cellHeight, 0)));
    LoadAnimation("1", m_tovah);
    m_tovah.light = GetItem("LIGHT");
    m_tovah.curve.SetType(CURVTYPE_BEZIER);
    m_dragon = GetItem("DRAGON");
    m_exit = GetItem("EXIT");
    m_dragonPhoto = GetItem("FOTO_DRAGO");
    m_exitPhoto = GetItem("FOTO_EXIT");
    m_mapFile = cMapBuilder::MapFilePath(GetRoomFolder(), kMapName);
    m_steps.Find(m_res, m_name, "ventilation_steps");
    m_stepsPlaying = false;

    // Every cell step divides by the cell sizes, and every frame moves the
    // figure, its torch and looks at the markers.
    std::string missing;
    const auto lack = [&missing](const std::string& what) { missing += (missing.empty() ? "no " : ", no ") + what; };
    if (m_cellWidth < 1 || m_cellHeight < 1) lack("cell sizes");
    if (m_cellWidth > cMapBuilder::kMaxCellSize || m_cellHeight > cMapBuilder::kMaxCellSize)
        lack("cell size of at most " + std::to_string(cMapBuilder::kMaxCellSize) + " (CellWidth " +
             std::to_string(m_cellWidth) + ", CellHeight " + std::to_string(m_cellHeight) + ")");
    const char* const poses[] = {"ANIMATION1U", "ANIMATION1IDLEU"};
    for (size_t i = 0; i < m_tovah.unit.GetFrames().size(); ++i)
        if (m_tovah.unit.GetFrames()[i] == nullptr) lack(std::string("item ") + poses[i]);
    if (m_tovah.light == nullptr) lack("item LIGHT");
    if (m_dragon == nullptr) lack("item DRAGON");
    if (m_exit == nullptr) lack("item EXIT");
    if (!missing.empty()) {
        a_log("cVentMazePuzzleRoom. Room <%s> cannot be crawled: %s", m_name.c_str(), missing.c_str());
        return;
    }
    m_usable = true;
}

void cVentMazePuzzleRoom::TakeSettings() {
    m_tovah.speed = m_fromSettings.speed;
    m_tovah.distance = m_fromSettings.distance;
    m_tovah.keyDelta = m_fromSettings.keyDelta;
    m_tovah.lightR = m_fromSettings.lightR;
    m_tovah.startPos = m_fromSettings.startPos;
    m_tovah.startState = m_fromSettings.startState;
}

void cVentMazePuzzleRoom::Reset() {
    if (!HasBeenBuilt(m_state)) return;
    CRoomBase::Reset();
    m_dragonFound = false;
    m_exitFound = false;
    m_won = false;
    m_properties.m_solveButtonEnabled = true;
    // Everything a record holds starts afresh: a refused continue leaves a
    // loaded record's values behind, and a new case must not keep them.
    m_spare = 0;
    m_tovah.workState = 0;
    TakeSettings();
    m_tovah.path.ClearPath();
    m_tovah.curve.Clear();
    m_steps.Stop();
    m_stepsPlaying = false;
    if (!m_usable) return;
    m_engine.LoadPathMap(m_mapFile);
    m_tovah.light->SetZoom(D3DXVECTOR2(m_tovah.lightR, m_tovah.lightR), false);
    // Every pose frame hidden first, as the first reset finds them: the pose
    // a record left active would otherwise keep the others where they were.
    m_tovah.unit.SetActive(-1, false);
    m_tovah.unit.SetActive(m_tovah.startState, true);
    m_tovah.SetCoord(m_tovah.startPos);
    m_tovah.unit.Show();
    m_tovah.SetAngle(0);
    for (auto& [fan, info] : m_funs) {
        fan->SetRotate(info.angle);
        fan->SetCoord(fan->GetOrigCoord() + info.offset);
    }
}

// ---- the frame

POINT cVentMazePuzzleRoom::ScreenToMap(const D3DXVECTOR2& screen) const {
    return m_builder.ScreenToMap(m_adapter, screen);
}

D3DXVECTOR2 cVentMazePuzzleRoom::MapToScreen(const POINT& cell) const { return m_builder.MapToScreen(m_adapter, cell); }

bool cVentMazePuzzleRoom::TryCalcPatch(const D3DXVECTOR2& from, int x, int y, CUnitPath& path) {
    path.ClearPath();
    const POINT start = ScreenToMap(from);
    const POINT target = ScreenToMap(D3DXVECTOR2(static_cast<float>(x), static_cast<float>(y)));
    if (m_engine.CalcUnitPath(start, target, path, static_cast<uint32_t>(std::max(m_unitSize, 0)),
                              CPathEngine::kMazeSearchSteps) &&
        path.IsPathSuccess() && static_cast<int64_t>(path.GetStepsCount()) < m_tovah.distance)
        return true;
    // A path found but too long is no order: left in place, the next frame
    // would walk it.
    path.ClearPath();
    return false;
}

bool cVentMazePuzzleRoom::MoveToPos(int x, int y) {
    const D3DXVECTOR2 from = m_tovah.unit.GetCenterCoord();
    const int cw = m_cellWidth;
    const int ch = m_cellHeight;
    const int targets[9][2] = {{x, y},          {x + cw, y},     {x - cw, y},     {x, y + ch},    {x, y - ch},
                               {x + 2 * cw, y}, {x - 2 * cw, y}, {x, y + 2 * ch}, {x, y - 2 * ch}};
    for (const auto& t : targets)
        if (TryCalcPatch(from, t[0], t[1], m_tovah.path)) {
            MoveByStepTovah();
            return true;
        }
    return false;
}

bool cVentMazePuzzleRoom::MoveByStepTovah() {
    CUnitPath& path = m_tovah.path;
    if (path.IsEndPos()) {
        path.ClearPath();
        return false;
    }
    if (!m_stepsPlaying) {
        m_steps.Play(true);
        m_stepsPlaying = true;
    }
    m_tovah.curve.Clear();
    const D3DXVECTOR2 centre = m_tovah.unit.GetCenterCoord();
    m_tovah.curve.AddKnot(static_cast<int>(centre.x), static_cast<int>(centre.y));
    path.MoveToNextPos();
    const D3DXVECTOR2 next = MapToScreen(path.GetCurrPos());
    m_tovah.curve.AddKnot(static_cast<int>(next.x), static_cast<int>(next.y));
    m_tovah.curve.StartMove();
    m_tovah.SetActive(kCrawling);
    return true;
}

bool cVentMazePuzzleRoom::MoveAnimateUnitByCurve(float dt) {
    if (!m_tovah.path.IsPathSuccess()) return false;
    const float step = m_tovah.speed * static_cast<float>(m_builder.GetCellWidth()) * dt;
    if (m_tovah.curve.UpdateMove(step) != 2) {
        float x = 0;
        float y = 0;
        float angle = 0;
        m_tovah.curve.GetMoveCoord(&x, &y, &angle);
        m_tovah.SetActive(kCrawling);
        m_tovah.SetAngle(angle);
        m_tovah.SetCoord(D3DXVECTOR2(x, y));
        CheckEndOfGame(static_cast<int>(x), static_cast<int>(y));
        return true;
    }
    m_tovah.curve.Clear();
    if (!MoveByStepTovah()) m_tovah.path.ClearPath();
    return false;
}

CRoomBase::STATE cVentMazePuzzleRoom::FrameMove(float dt, bool paused) {
    if (m_usable) {
        if (m_editorMode) m_builder.EditorStep(m_adapter, 1, m_mapFile);
        MoveAnimateUnitByCurve(dt);
    }
    const STATE state = CRoomBase::FrameMove(dt, paused);
    if (m_usable && !m_tovah.path.IsPathSuccess() && m_tovah.unit.GetActiveId() != kResting) {
        m_tovah.SetActive(kResting);
        m_steps.Stop();
        m_stepsPlaying = false;
    }
    return state;
}

void cVentMazePuzzleRoom::Render() {
    CRoomBase::Render();
    if (m_usable && m_editorMode) m_builder.RenderMap(m_position, m_zoom);
}

void cVentMazePuzzleRoom::ActionWithoutItemOnCursor(float dt) {
    CRoomBase::ActionWithoutItemOnCursor(dt);
    if (!m_usable || m_cursorItem != nullptr) return;
    const aInputServer* input = aInputServer::GetInstance();
    if (input == nullptr || !input->isMouseButtonPressed(0)) return;
    // Holding the button renews the order every fourth cell.
    if (m_tovah.path.IsPathSuccess() && m_tovah.path.GetPosIndex() < 4) return;
    int x = 0;
    int y = 0;
    input->getMouseCursorPos(x, y);
    MoveToPos(x, y);
}

void cVentMazePuzzleRoom::StopAllLoopedSounds() {
    CRoomBase::StopAllLoopedSounds();
    m_steps.Stop();
    m_stepsPlaying = false;
}

// ---- the finds

void cVentMazePuzzleRoom::CheckEndOfGame(int x, int y) {
    m_dragon->SetVisible(true);
    m_exit->SetVisible(true);
    if (!m_dragonFound && m_dragon->IsMouseOver(x, y))
        OnFindDrago();
    else if (!m_exitFound && m_exit->IsMouseOver(x, y))
        OnFindExit();
    m_dragon->SetVisible(false);
    m_exit->SetVisible(false);
}

void cVentMazePuzzleRoom::OnFind(bool& found, CSpyItem* photo, bool otherFound, const std::string& after,
                                 const std::string& before) {
    found = true;
    if (photo != nullptr) photo->SetVisible(true);
    if (otherFound) {
        ShowMessage(after);
        OnGameVin();
    } else {
        ShowMessage(before);
    }
}

void cVentMazePuzzleRoom::OnFindDrago() {
    OnFind(m_dragonFound, m_dragonPhoto, m_exitFound, "MSG_SEEDRAGONAFTEREXIT", "MSG_SEEDRAGONBEFOREEXIT");
}

void cVentMazePuzzleRoom::OnFindExit() {
    OnFind(m_exitFound, m_exitPhoto, m_dragonFound, "MSG_SEEEXITAFTERDRAGON", "MSG_SEEEXITBEFOREDRAGON");
}

void cVentMazePuzzleRoom::OnGameVin() {
    m_won = true;
}

void cVentMazePuzzleRoom::ExecuteAllAccessibleActions() {
    if (!m_usable) {
        CRoomBase::ExecuteAllAccessibleActions();
        return;
    }
    // Only the finds still to make: a find made by hand has shown its photo
    // and said its line, and the case may have put the photo away since.
    if (!m_dragonFound) OnFindDrago();
    if (!m_exitFound) OnFindExit();
    OnGameVin();
}

// ---- the record

bool cVentMazePuzzleRoom::ReadRecord(SaveReader& in, Record& record) {
    Record r;
    if (!GetValue(in, r.spare) || !CUnitPath::ReadKnots(in, r.knots)) return false;
    if (!cAnimatedUnit::ReadRecord(in, r.unit) || !GetValue(in, r.torch) || !GetValue(in, r.speed) ||
        !in.getU32(r.workState) || !GetValue(in, r.distance) || !GetValue(in, r.keyDelta) || !GetValue(in, r.lightR) ||
        !CUnitPath::ReadRecord(in, r.path) || !GetValue(in, r.startPos)) {
        return false;
    }
    uint32_t startState = 0;
    if (!in.getU32(startState) || !GetValue(in, r.editorMode) || !GetValue(in, r.folder) ||
        !GetValue(in, r.dragonFound) || !GetValue(in, r.exitFound) || !GetValue(in, r.won) ||
        !GetValue(in, r.stepsPlaying)) {
        return false;
    }
    r.startState = static_cast<int32_t>(startState);
    if (!std::isfinite(r.spare) || !std::isfinite(r.speed) || !std::isfinite(r.lightR) ||
        !std::isfinite(r.startPos.x) || !std::isfinite(r.startPos.y)) {
        in.fail("a value of the vent maze is not a finite number");
        return false;
    }
    // The speed drives every step and the torch's size becomes its zoom at
    // the next reset; the start is where a reset centres her; an order is
    // taken for a path shorter than the distance.
    if (!(r.speed >= kMinSpeed && r.speed <= kMaxSpeed) || !(r.lightR >= 0 && r.lightR <= CSpyObject::kMaxSavedZoom) ||
        !(std::fabs(r.startPos.x) <= kMaxPlace && std::fabs(r.startPos.y) <= kMaxPlace) || r.distance < 1 ||
        r.distance > CPathEngine::kMazeSearchSteps) {
        // A distance below 1 takes no order: she could never move again.
        in.fail("the vent maze's speed, torch size, start or distance lies outside what the room takes");
        return false;
    }
    if (!CUnitPath::CheckKnots(in, r.knots, "the vent maze's")) return false;
    if (r.startState != kCrawling && r.startState != kResting) {
        in.fail("the vent maze's start pose " + std::to_string(r.startState) + " is none of its two");
        return false;
    }
    record = std::move(r);
    return true;
}

void cVentMazePuzzleRoom::SaveSelf(SaveLoadSystem* system, SaveWriter& out) {
    CRoomBase::SaveSelf(system, out);
    const cItemsSaver saver(m_rooms);
    saver.PutValue(out, m_spare);
    saver.PutValue(out, m_tovah.curve);
    m_tovah.unit.SaveSelf(out, saver);
    saver.PutValue(out, m_tovah.light);
    saver.PutValue(out, m_tovah.speed);
    out.putU32(m_tovah.workState);
    saver.PutValue(out, m_tovah.distance);
    saver.PutValue(out, m_tovah.keyDelta);
    saver.PutValue(out, m_tovah.lightR);
    m_tovah.path.SaveSelf(out);
    saver.PutValue(out, m_tovah.startPos);
    out.putU32(static_cast<uint32_t>(m_tovah.startState));
    saver.PutValue(out, m_editorMode);
    saver.PutValue(out, GetRoomFolder());
    saver.PutValue(out, m_dragonFound);
    saver.PutValue(out, m_exitFound);
    saver.PutValue(out, m_won);
    saver.PutValue(out, m_stepsPlaying);
}

std::string cVentMazePuzzleRoom::CheckRecord(const Record& record) const {
    if (!m_usable) return "";
    // The figure, its torch and the frames are the room's own items; a
    // record naming others would walk items the room does not move.
    const std::vector<CSpyItem*>& frames = m_tovah.unit.GetFrames();
    bool same = record.unit.frames.size() == frames.size() && record.torch == m_tovah.light->GetFullName();
    for (size_t i = 0; same && i < frames.size(); ++i) same = record.unit.frames[i] == frames[i]->GetFullName();
    bool activeKnown = record.unit.active.empty();
    for (const CSpyItem* frame : frames) activeKnown = activeKnown || record.unit.active == frame->GetFullName();
    if (!same || !activeKnown) return "Tovah's frames or torch are not the room's pose items and LIGHT";
    // Every step turns the next cell into a screen place.
    SaveReader cells(nullptr, 0);
    if (!CUnitPath::CheckCells(cells, record.path, m_engine.GetWidth(), m_engine.GetHeight())) return cells.error();
    return "";
}

void cVentMazePuzzleRoom::TakeRecord(Record& record) {
    m_spare = record.spare;
    CUnitPath::TakeKnots(m_tovah.curve, record.knots);
    if (m_usable) {
        CSpyItem* active = nullptr;
        for (CSpyItem* frame : m_tovah.unit.GetFrames())
            if (record.unit.active == frame->GetFullName()) active = frame;
        // The frames are the room's: only which one is active is taken.
        const int index = active == nullptr ? -1 : (active == m_tovah.unit.GetFrames()[0] ? 0 : 1);
        if (index != m_tovah.unit.GetActiveId()) {
            const D3DXVECTOR2 place = m_tovah.unit.GetCoord();
            m_tovah.unit.SetActive(index, active != nullptr && active->IsVisible());
            m_tovah.unit.SetCoord(place);
        }
    }
    m_tovah.speed = record.speed;
    m_tovah.workState = record.workState;
    m_tovah.distance = record.distance;
    m_tovah.keyDelta = record.keyDelta;
    m_tovah.lightR = record.lightR;
    m_tovah.path.Take(record.path);
    m_tovah.startPos = record.startPos;
    m_tovah.startState = record.startState;
    // Where the map is read and written, and whether it is painted, come
    // from the data tree and the settings only.
    m_dragonFound = record.dragonFound;
    m_exitFound = record.exitFound;
    m_won = record.won;
    // Games saved after the win by an older build stored Solve off: the
    // maze always offers it, and the room base hides it while it is won.
    m_properties.m_solveButtonEnabled = true;
    m_stepsPlaying = record.stepsPlaying;
    if (m_stepsPlaying) m_steps.Play(true);
}

void cVentMazePuzzleRoom::LoadSelf(SaveLoadSystem* system, SaveReader& in) {
    // Read on a copy first, by the reader savedump uses, then checked
    // against the room as built: a refused part leaves the room as it was,
    // base part and all.
    SaveReader probe = in;
    if (!ReadBaseOnCopy(in, probe)) return;
    Record record;
    const std::string refused = ReadRecord(probe, record) ? CheckRecord(record) : probe.error();
    if (!refused.empty()) {
        in.fail(m_name + ": the vent maze's part of the record does not fit (" + refused + ")");
        return;
    }
    CRoomBase::LoadSelf(system, in);
    in = probe;
    TakeRecord(record);
}
