#pragma once

#include <cstdint>
#include <list>
#include <string>
#include <utility>
#include <vector>

#include "game/puzzles/kit/controls/cMoveItemsManager.h"
#include "game/puzzles/kit/common/cReSizeAndZoomAdapter.h"
#include "game/puzzles/microfiche/cMicroficheFilmTable.h"
#include "game/puzzles/microfiche/cMicroficheSearch.h"
#include "game/rooms/CRoomBase.h"

class CInventory;
class cItemsLoader;
class CSpyItem;
class cPuzzleSettings;
class SaveReader;

// A microfilm reader. A tray of films (prefix, row and column: "FILM23"),
// each paired with its reel in the inventory ([KasesInfo]); a projector
// ("PROECTOR") with its slot ("TARGET"), a year plate ("YEAR_NAME") and a
// lit page ("FIGURE_OPEN"); a search terminal of two typing boxes
// ("EDITBOX1", "EDITBOX2"), a submit button ("BTN_SUBMIT"), a results screen
// ("RESULTS") behind a dark glass ("MONIK_OFF").
//
// When "Tovah" enters, every reel is gathered into her strip (from
// "room_ChronicleOffice" when she has not carried it) and the tray is laid
// out: one grey, fixed film a row in its cell, one of them in the projector
// with its year on the plate, the other reels in the strip. Films are
// dragged onto their cells; a complete row or column flashes its bar
// ("FLASH_HORIZ", "FLASH_VERT") and locks. The sorted tray lights the
// terminal; the right search words ([Options], the texts "TRUE_ANSWER<n>"
// and the extra sets "TRUE_ANSWER1_<n>", "TRUE_ANSWER2_<n>") unlock the film
// of the win year, and that film in the projector wins: the final report
// item shows and the reels leave the strip. Solve lays the films in their
// cells and the win year's in the projector, wins and takes the report,
// leaving the typing boxes and the search key as they are.
//
// Places are kept in picture pixels: the room may lie anywhere on the
// screen. A tray that cannot be laid out (rows other than columns, columns
// outside 2 to 9, a prefix ending in a digit), a missing film, projector,
// slot or bar, no [Table] or [KasesInfo], or a win year that names no film
// leaves an ordinary room, logged when it is built; its record then holds a
// tray of no rows and columns. "answerscount", "trueanswerscount" and
// "nExAnswers" outside 0 to 100 are logged and held to that range.
//
// The search terminal is a cMicroficheSearch, the film table and projector
// a cMicroficheFilmTable: the room builds both from its settings, passes
// the player's clicks and items on to them, and keeps the lifecycle, the
// messages and the record whole.
class cMicrofichePuzzleRoom : public CRoomBase, private cMicroficheFilmTable::Owner {
public:
    static constexpr unsigned int kLockedColour = cMicroficheFilmTable::kLockedColour;
    static constexpr const char* kPersonage = "Tovah";
    static constexpr const char* kReelsRoom = "room_ChronicleOffice";
    // The typing boxes the room can have ("EDITBOX1", "EDITBOX2").
    static constexpr size_t kMaxBoxes = 2;
    // The tray's rows and columns.
    static constexpr int kMinSide = 2;
    static constexpr int kMaxSide = 9;
    // Each of "answerscount", "trueanswerscount" and "nExAnswers".
    static constexpr int kMaxAnswers = 100;

    // The room's own part of a record, item references as full names: the
    // search terminal's, then the film table's and the projector's.
    struct Record {
        cMicroficheSearch::Record search;
        cMicroficheFilmTable::Record table;
    };
    // Reads a room with `boxes` typing boxes, the tray's shape its own (see
    // cMicroficheFilmTable::ReadRecord); false, with the reader failed, when
    // it is cut short, its rows or columns lie outside 0 to kMaxSide, its
    // extra answer sets outside 0 to kMaxAnswers, or a bar's place is not
    // finite.
    static bool ReadRecord(SaveReader& in, size_t boxes, Record& record);

    cMicrofichePuzzleRoom();
    ~cMicrofichePuzzleRoom() override;

    static std::string GetClassStaticName() { return "MicrofichePuzzleRoom"; }
    std::string GetClassName() const override { return GetClassStaticName(); }

    // Read by ReadRecord for the room's typing boxes, checked against the
    // terminal and the film table as built, then taken: a record whose part
    // does not fit the room changes nothing. The search's words (its wrong
    // results, true answers and extra sets) stay the room's, and a right
    // search shows the room's found page's line.
    void LoadSelf(SaveLoadSystem* system, SaveReader& in) override;
    void SaveSelf(SaveLoadSystem* system, SaveWriter& out) override;
    void AfterLoadInit() override;
    void Reset() override;
    void Entry(const std::string& investigationName, CSpyItem* entryItem) override;
    STATE FrameMove(float dt, bool paused) override;
    void SetItemOnCursor(CSpyItem* item, CSpyItem* shownItem, const D3DXVECTOR2* offset) override;
    void ExecuteAllAccessibleActions() override;
    void ActionWithItemOnCursor(float dt) override;
    void ActionWithoutItemOnCursor(float dt) override;
    bool ActionOnClickItem() override;
    void RenderAllItems() override;

    void OnSuccessSearch();
    void OnFailSearch(bool almost);
    bool HandleOnEnter(const GUI::EventArgs& args);
    bool Action(float dt);
    void OnGameVin();

    // The film of row r and column c (from 1); null outside the tray.
    CSpyItem* Film(int r, int c) const { return m_films.Film(r, c); }
    // The item's rectangle in picture pixels.
    aRect PictureRect(const CSpyItem& item) const;
    // The first film of the year, in tray order; null when none.
    CSpyItem* FilmOfYear(const std::string& year) const { return m_films.FilmOfYear(year); }
    std::string YearOf(const CSpyItem* film) const { return m_films.YearOf(film); }

    bool IsUsable() const { return m_usable; }
    const cMicroficheSearch& GetSearch() const { return m_search; }
    cMicroficheSearch& GetSearch() { return m_search; }
    const cMicroficheFilmTable::FILMSTABLE& GetTable() const { return m_films.GetTable(); }
    const cMicroficheFilmTable::PROECTOR& GetProector() const { return m_films.GetProector(); }
    // An ordinary room (a tray that could not be laid out) is won as one.
    bool IsWon() const override { return m_usable ? GetProector().won : CRoomBase::IsWon(); }
    const cMoveItemsManager& GetMover() const { return m_films.GetMover(); }

private:
    CInventory* TovahsInventory() const;
    void Message(const char* id);
    // What the film table asks of the room.
    void ShowTableMessage(const char* id) override { Message(id); }
    void OnFilmsSorted() override;
    bool IsSearched() const override { return m_search.IsSearched(); }
    bool FirstNoSearchNote() override { return m_search.FirstNoSearchNote(); }
    void OnRightFilmLoaded() override { OnGameVin(); }
    bool Build(std::string& fault);
    // A count of [Options] held to 0..kMaxAnswers, with a line naming the
    // room, the section and the key when it lies outside.
    int Count(const cPuzzleSettings& settings, const char* section, const char* key) const;

    cReSizeAndZoomAdapter m_adapter;
    cMicroficheSearch m_search;
    cMicroficheFilmTable m_films;
    bool m_usable = false;
    CSpyItem* m_monitorOff = nullptr;
};
