#pragma once

#include <string>

#include "game/puzzles/kit/common/cPuzzleSound.h"
#include "game/puzzles/kit/animation/cSimpleTimer.h"
#include "game/rooms/CRoomBase.h"

class CSpyItem;
class SaveReader;

// A close-up of a fax machine. A press on its button puts the waiting
// window out, plays the printing sound and starts the print: the report
// slides up out of the machine a line at a time, and once the printing
// time is over it is unlocked and can be taken like any item. Printing
// goes on in paused frames and over a visit to another room.
//
// room.ini, section "Printing": "name" (the report item), "ReportDeltaY"
// (the part of the report's height, in pixels, that stays inside), "count"
// (the lines) and "time" (seconds). Items "BUTTON" and "FAX_WAITING"; the
// sound "fax_printing".
//
// The print timer fires one line more than "count" (its first line comes
// at once), so the report rises count + 1 lines of (height - ReportDeltaY)
// / count pixels; a room's data is made for that.
//
// Settings the room cannot live with are logged once when it is built: a
// negative "time" reads as 0; a "count" beyond 0..65535 (the timer's 16
// bits) is held at the nearest end; a "ReportDeltaY" beyond kMaxReportDeltaY
// either way leaves the room as one without "Printing" (no report, a press
// ends the print at once); one that would print the report to a place no
// scene object's record holds (beyond -32768..32767, less kPrintMargin) is
// held to the nearest that does.
class cFaxMachinePuzzleRoom : public CRoomBase {
public:
    // Pixels; far more than any screen, far less than the int range of a
    // sprite's place.
    static constexpr float kMaxReportDeltaY = 100000.0f;
    // Pixels kept between the printed report and the edge of what a scene
    // object's record holds, for the rounding of many small lines.
    static constexpr float kPrintMargin = 256.0f;
    // The room's own part of its saved record: the print timer, then won.
    struct Record {
        cSimpleTimer::Record timer;
        bool won = false;
    };
    // False, with the reader failed, when it is cut short, the timer's
    // times are no times or it has fired more lines than a print fires.
    static bool ReadRecord(SaveReader& in, Record& record);

    cFaxMachinePuzzleRoom();
    ~cFaxMachinePuzzleRoom() override;

    static std::string GetClassStaticName() { return "FaxMachinePuzzleRoom"; }
    std::string GetClassName() const override { return GetClassStaticName(); }

    // Read by ReadRecord, checked against the room as built, then taken: a
    // record whose part is refused changes nothing of the room. The print's
    // count of lines and time stay the room's.
    void LoadSelf(SaveLoadSystem* system, SaveReader& in) override;
    void SaveSelf(SaveLoadSystem* system, SaveWriter& out) override;
    void AfterLoadInit() override;
    void Reset() override;
    STATE FrameMove(float dt, bool paused) override;
    void ExecuteAllAccessibleActions() override;
    bool ActionOnClickItem() override;

    bool HandleOnPrintLine(const GUI::EventArgs& args);
    bool HandleOnEndPrint(const GUI::EventArgs& args);
    void OnGameVin();

    bool IsWon() const override { return m_won; }
    const cSimpleTimer& GetPrintTimer() const { return m_printTimer; }
    CSpyItem* GetReport() const { return m_report; }
    float GetReportDeltaY() const { return m_reportDeltaY; }

private:
    // Why a record ReadRecord read does not fit the room as built, "" when
    // it does: a print under way of another count of lines or another time.
    std::string CheckRecord(const Record& record) const;

    bool m_won = false;
    CSpyItem* m_report = nullptr;
    CSpyItem* m_button = nullptr;
    CSpyItem* m_waiting = nullptr;
    float m_reportDeltaY = 0;
    cSimpleTimer m_printTimer;
    cPuzzleSound m_printSound;
};
