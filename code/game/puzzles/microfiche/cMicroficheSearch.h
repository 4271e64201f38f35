#pragma once

#include <cstdint>
#include <functional>
#include <list>
#include <string>
#include <vector>

#include "game/puzzles/kit/controls/cEditBoxManager.h"
#include "game/puzzles/kit/records/cItemsLoader.h"
#include "game/puzzles/kit/records/cItemsSaver.h"

class aSound;
class CSpyItem;
class SaveReader;
class SaveWriter;

// The microfilm reader's search terminal: typing boxes, a submit button and
// a results screen. The right words are one of the answer sets: the true
// answers, or one of the extra sets the owner looks up by key when the
// player searches. A wrong search fills the screen with wrong results, none
// twice while the list holds unshown ones, and each line unlike the one
// before.
//
//   m_search.Build(boxes, results, submit, typing, wrong, answers, extraSets);
//   m_search.GetBoxes().SetReturnEnvent(...);   // Enter searches
//   if (m_search.Check(lookUp, almost)) ...     // on Enter or a submit click
class cMicroficheSearch {
public:
    // The terminal's part of the room's record, item references as full
    // names. The wrong results, the true answers and the count of extra sets
    // are written for the record's layout: a load reads them (the count
    // judged for its range) and keeps the terminal's own.
    struct Record {
        cEditBoxManager::Record boxes;
        std::string results;
        std::string submit;
        std::vector<std::wstring> wrongResults;
        std::vector<std::string> trueAnswers;
        bool searched = false;
        bool noSearchShown = false;
        int32_t extraSets = 0;
    };
    // Reads a terminal of `boxes` typing boxes; false, with the reader
    // failed, when it is cut short or its extra sets lie outside 0 to
    // `maxSets`.
    static bool ReadRecord(SaveReader& in, size_t boxes, int maxSets, Record& record);

    // The boxes (each for its text item, newest first, black), the screen,
    // the button, the typing sound, the wrong results, the true answers and
    // the count of extra sets. Null items are left out.
    void Build(const std::vector<CSpyItem*>& boxes, CSpyItem* results, CSpyItem* submit, aSound* typing,
               std::vector<std::wstring> wrongResults, std::list<std::string> trueAnswers, int extraSets);
    // Boxes emptied, not searched, the note of no search not shown, the
    // button locked.
    void Reset();

    // Whether the typed words are one of the answer sets; `almost` when
    // they nearly are. `text` gives the extra sets' texts by key.
    bool Check(const std::function<std::string(const std::string&)>& text, bool& almost);
    // The length of the longest answer set as a player types it into one
    // box: its words one space apart. `text` as for Check.
    size_t LongestAnswer(const std::function<std::string(const std::string&)>& text) const;
    // Every box takes this many characters from now on, also after a reset
    // or a record (whose length, from an older build, may be shorter).
    void SetBoxLength(uint16_t length);
    // The results screen after a wrong search: a wrong result a line, a
    // line more than the screen's height holds, drawn by a_rand from those
    // not yet shown until each has been.
    std::wstring WrongText() const;
    void SetSearched(bool searched) { m_searched = searched; }
    // True the first time only: the note that no search has been made.
    bool FirstNoSearchNote();

    void SaveSelf(SaveWriter& out, const cItemsSaver& saver) const;
    // Why a record ReadRecord read does not fit the terminal as built, ""
    // when it does: other boxes, screen or button.
    std::string CheckRecord(const Record& record, const cItemsLoader& loader) const;
    // Takes a record CheckRecord accepted: the boxes, whether the search was
    // made and whether its note was shown; false, with the reader failed and
    // nothing changed, when the boxes refuse it.
    bool TakeRecord(const Record& record, const cItemsLoader& loader, SaveReader& in);

    cEditBoxManager& GetBoxes() { return m_boxes; }
    const cEditBoxManager& GetBoxes() const { return m_boxes; }
    size_t GetBoxCount() const { return m_boxItems.size(); }
    CSpyItem* GetResults() const { return m_results; }
    CSpyItem* GetSubmit() const { return m_submit; }
    const std::vector<std::wstring>& GetWrongResults() const { return m_wrongResults; }
    const std::list<std::string>& GetTrueAnswers() const { return m_trueAnswers; }
    int GetExtraSets() const { return m_extraSets; }
    bool IsSearched() const { return m_searched; }

private:
    // The words of extra set n, the empty ones left out.
    static std::list<std::string> ExtraSet(const std::function<std::string(const std::string&)>& text, int n);
    void ApplyBoxLength();

    cEditBoxManager m_boxes;
    // 0: the boxes keep their own.
    uint16_t m_boxLength = 0;
    // The boxes' text items, in the manager's order.
    std::vector<CSpyItem*> m_boxItems;
    CSpyItem* m_results = nullptr;
    CSpyItem* m_submit = nullptr;
    std::vector<std::wstring> m_wrongResults;
    std::list<std::string> m_trueAnswers;
    bool m_searched = false;
    bool m_noSearchShown = false;
    int m_extraSets = 0;
};
