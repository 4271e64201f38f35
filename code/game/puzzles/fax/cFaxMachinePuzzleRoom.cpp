#include "game/puzzles/fax/cFaxMachinePuzzleRoom.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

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
#include "vorn/kernel/aLog.h"

// The player presses the button when the machine is ready: no Solve.
cFaxMachinePuzzleRoom::cFaxMachinePuzzleRoom() = default;

cFaxMachinePuzzleRoom::~cFaxMachinePuzzleRoom() = default;

void cFaxMachinePuzzleRoom::AfterLoadInit() {
    if (!IsTimeToBuild(m_state, m_res)) return;
    // The items of an earlier build went with its resources.
    m_report = nullptr;
    m_reportDeltaY = 0;
    m_printTimer = cSimpleTimer();
    CRoomBase::AfterLoadInit();
    m_button = GetItem("BUTTON");
    m_waiting = GetItem("FAX_WAITING");
    cPuzzleSettings settings(m_settings, m_name);
    if (!settings.TryGoSection("Printing")) {
        a_log("cFaxMachinePuzzleRoom. bad ini file!");
    } else if (const float deltaY = settings.GetFloat("ReportDeltaY"); !(std::fabs(deltaY) <= kMaxReportDeltaY)) {
        // The print would carry the report that far off: no place on the
        // screen, nor one the sprite batch can draw at.
        a_log("cFaxMachinePuzzleRoom <%s>: section [Printing]: key \"ReportDeltaY\" is %g, beyond %g pixels either "
              "way; nothing is printed",
              m_name.c_str(), static_cast<double>(deltaY), static_cast<double>(kMaxReportDeltaY));
    } else {
        // A name the room does not hold is logged by the item manager and
        // leaves the report out of the print.
        m_report = GetItem(settings.GetString("name"));
        m_reportDeltaY = deltaY;
        // The timer counts lines in 16 bits: a count beyond is held at the
        // nearest end rather than wrapped round to some other count.
        const int count = settings.GetInt("count");
        const int lines = std::clamp(count, 0, static_cast<int>(UINT16_MAX));
        if (lines != count)
            a_log("cFaxMachinePuzzleRoom <%s>: section [Printing]: key \"count\" is %d, beyond 0..%d; read as %d",
                  m_name.c_str(), count, static_cast<int>(UINT16_MAX), lines);
        m_printTimer.Init(settings.GetTime("time"), static_cast<uint16_t>(lines));
        // The print moves the report count + 1 lines of (height -
        // ReportDeltaY) / count: where it ends is saved with the report, and
        // must be a place the scene objects' record takes back.
        if (m_report != nullptr && lines > 0) {
            const float k = static_cast<float>(lines + 1) / static_cast<float>(lines);
            const float from = m_report->GetOrigCoord().y;
            const float height = static_cast<float>(m_report->GetHeight());
            const float lowest = CSpyObject::kMinSavedCoordinate + kPrintMargin;
            const float highest = CSpyObject::kMaxSavedCoordinate - kPrintMargin;
            const float held = std::min(std::max(deltaY, height - (from - lowest) / k), height - (from - highest) / k);
            if (held != deltaY) {
                a_log("cFaxMachinePuzzleRoom <%s>: section [Printing]: key \"ReportDeltaY\" is %g, which prints the "
                      "report beyond %g..%g; held to %g",
                      m_name.c_str(), static_cast<double>(deltaY), static_cast<double>(lowest),
                      static_cast<double>(highest), static_cast<double>(held));
                m_reportDeltaY = held;
            }
        }
    }
    m_printTimer.SetWorkEvent(GUI::Subscriber(&cFaxMachinePuzzleRoom::HandleOnPrintLine, this));
    m_printTimer.SetEndEvent(GUI::Subscriber(&cFaxMachinePuzzleRoom::HandleOnEndPrint, this));
    m_printSound.Find(m_res, m_name, "fax_printing");
}

void cFaxMachinePuzzleRoom::Reset() {
    if (!HasBeenBuilt(m_state)) return;
    CRoomBase::Reset();
    m_printTimer.Reset();
    if (m_report != nullptr) m_report->SetHardLock(true);
    m_won = false;
}

CRoomBase::STATE cFaxMachinePuzzleRoom::FrameMove(float dt, bool paused) {
    // A dialog that pauses the room does not stop the machine.
    m_printTimer.Update(dt);
    return CRoomBase::FrameMove(dt, paused);
}

void cFaxMachinePuzzleRoom::ExecuteAllAccessibleActions() {
    if (m_won) return;
    if (m_waiting != nullptr) m_waiting->SetVisible(false);
    if (m_report != nullptr) m_report->SetVisible(true);
    OnGameVin();
    CRoomBase::ExecuteAllAccessibleActions();
}

bool cFaxMachinePuzzleRoom::ActionOnClickItem() {
    if (m_button != nullptr && m_mouseOverItem == m_button && !m_printTimer.Running() && !m_won) {
        m_printTimer.Start();
        if (m_waiting != nullptr) m_waiting->SetVisible(false);
        if (m_report != nullptr) m_report->SetVisible(true);
        m_printSound.Play();
    }
    return CRoomBase::ActionOnClickItem();
}

bool cFaxMachinePuzzleRoom::HandleOnPrintLine(const GUI::EventArgs&) {
    // The timer fires lines only when it has some, so the count is not 0.
    if (m_report == nullptr || m_printTimer.GetCount() == 0) return true;
    const D3DXVECTOR2 at = m_report->GetCoord();
    const float line = (static_cast<float>(m_report->GetHeight()) - m_reportDeltaY) /
                       static_cast<float>(m_printTimer.GetCount());
    m_report->SetCoord(D3DXVECTOR2(at.x, at.y - line));
    return true;
}

bool cFaxMachinePuzzleRoom::HandleOnEndPrint(const GUI::EventArgs&) {
    OnGameVin();
    return true;
}

void cFaxMachinePuzzleRoom::OnGameVin() {
    if (m_won) return;
    m_won = true;
    if (m_report != nullptr) m_report->SetHardLock(false);
}

// ---- the record

bool cFaxMachinePuzzleRoom::ReadRecord(SaveReader& in, Record& record) {
    Record read;
    if (!cSimpleTimer::ReadRecord(in, read.timer) || !GetValue(in, read.won)) return false;
    // A print fires its first line at once and one more at each step's
    // end; a count beyond is no print's.
    if (read.timer.count > read.timer.steps + 1) {
        in.fail("the print timer has fired " + std::to_string(read.timer.count) + " lines, more than its " +
                std::to_string(read.timer.steps) + " steps fire");
        return false;
    }
    record = read;
    return true;
}

std::string cFaxMachinePuzzleRoom::CheckRecord(const Record& record) const {
    // The count of lines and the time are the settings': a machine at rest
    // prints the next time by the room's. A print under way has raised the
    // report by lines of the saved count: going on by another count would
    // carry it elsewhere than the room was built to allow.
    if (!record.timer.running) return "";
    if (record.timer.steps != m_printTimer.GetCount())
        return "the fax machine's part of the record prints " + std::to_string(record.timer.steps) +
               " lines, the room " + std::to_string(m_printTimer.GetCount());
    // The room never changes its print's time: a longer one would hold the
    // report in the machine for as long.
    if (record.timer.duration != m_printTimer.GetDuration())
        return "the fax machine's part of the record prints for " + std::to_string(record.timer.duration) +
               " s, the room for " + std::to_string(m_printTimer.GetDuration());
    return "";
}

void cFaxMachinePuzzleRoom::SaveSelf(SaveLoadSystem* system, SaveWriter& out) {
    CRoomBase::SaveSelf(system, out);
    const cItemsSaver saver(m_rooms);
    m_printTimer.SaveSelf(out, saver);
    saver.PutValue(out, m_won);
}

void cFaxMachinePuzzleRoom::LoadSelf(SaveLoadSystem* system, SaveReader& in) {
    SaveReader probe = in;
    if (!ReadBaseOnCopy(in, probe)) return;
    Record record;
    if (!ReadRecord(probe, record)) {
        in.fail(m_name + ": the fax machine's part of the record does not fit (" + probe.error() + ")");
        return;
    }
    if (const std::string why = CheckRecord(record); !why.empty()) {
        in.fail(m_name + ": " + why);
        return;
    }
    CRoomBase::LoadSelf(system, in);
    in = probe;
    const float time = m_printTimer.GetDuration();
    const uint16_t lines = m_printTimer.GetCount();
    m_printTimer.TakeRecord(record.timer, cItemsLoader(m_rooms), in);
    m_printTimer.Init(time, lines);
    m_won = record.won;
}
