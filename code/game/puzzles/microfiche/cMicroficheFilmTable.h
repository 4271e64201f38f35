#pragma once

#include <cstdint>
#include <list>
#include <string>
#include <utility>
#include <vector>

#include "device/D3DXVECTOR2.h"
#include "game/puzzles/kit/records/cItemsLoader.h"
#include "game/puzzles/kit/records/cItemsSaver.h"
#include "game/puzzles/kit/controls/cMoveItemsManager.h"
#include "game/puzzles/kit/common/cPuzzleSound.h"
#include "game/puzzles/kit/controls/cScreenInventaryPair.h"
#include "game/puzzles/kit/animation/cSimpleTimer.h"

class CInventory;
class CResManager;
class CRoomsManager;
class cReSizeAndZoomAdapter;
class CSpyItem;
class SaveReader;
class SaveWriter;

// The microfilm reader's film table and projector: a tray of films, each
// with its cell, moved by an item mover between the player's reels, the
// cells and the projector's slot. A complete row or column flashes its bar
// and locks; the film in the slot shows its year on the plate. The room
// builds the tray from its settings into the table's fields, and hears of
// what the table cannot decide alone through its Owner.
class cMicroficheFilmTable {
public:
    static constexpr unsigned int kLockedColour = 0xFFC0C0C0;

    using Flashes = std::vector<std::pair<bool, D3DXVECTOR2>>;
    struct FILMSTABLE {
        std::string prefix;
        int16_t rows = 0;
        int16_t cols = 0;
        // Row by row, each from column 1.
        std::vector<CSpyItem*> films;
        std::list<CSpyItem*> locked;
        bool sorted = false;
        bool monitorOn = false;
        bool notPrepared = true;
        CSpyItem* flashHoriz = nullptr;
        CSpyItem* flashVert = nullptr;
        // Picture positions of the bars.
        Flashes rowFlashes;
        Flashes colFlashes;
        cSimpleTimer timer;
        cScreenInventaryPair pairs;
    };
    struct PROECTOR {
        CSpyItem* slot = nullptr;
        CSpyItem* open = nullptr;
        CSpyItem* projector = nullptr;
        CSpyItem* plate = nullptr;
        CSpyItem* toFind = nullptr;
        // In table order, row by row.
        std::vector<std::pair<CSpyItem*, std::string>> years;
        std::string winYear;
        bool rightLoaded = false;
        bool won = false;
        CSpyItem* report = nullptr;
    };

    // The table's and the projector's part of the room's record, item
    // references as full names.
    struct Record {
        std::string prefix;
        int16_t rows = 0;
        int16_t cols = 0;
        std::vector<std::string> locked;
        bool sorted = false;
        bool monitorOn = false;
        bool notPrepared = true;
        std::string flashHoriz;
        std::string flashVert;
        Flashes rowFlashes;
        Flashes colFlashes;
        cSimpleTimer::Record timer;
        cScreenInventaryPair::Record pairs;
        cMoveItemsManager::Record mover;
        std::string slot;
        std::string open;
        std::string projector;
        std::string plate;
        std::string toFind;
        std::string winYear;
        bool rightLoaded = false;
        bool won = false;
        std::string report;
    };
    // Reads the part, the tray's shape its own: the mover's part holds a
    // film and a place per cell and the slot's place, none for a tray of no
    // cells. False, with the reader failed, when it is cut short, its rows
    // or columns lie outside 0 to `maxSide`, or a bar's place is not
    // finite.
    static bool ReadRecord(SaveReader& in, int maxSide, Record& record);

    // What the table asks of the room it lies in.
    class Owner {
    public:
        virtual void ShowTableMessage(const char* id) = 0;
        // Every film stood in its cell for the first time.
        virtual void OnFilmsSorted() = 0;
        virtual bool IsSearched() const = 0;
        // True the first time only: the note that no search has been made.
        virtual bool FirstNoSearchNote() = 0;
        // The film of the win year is in the slot after the right search.
        virtual void OnRightFilmLoaded() = 0;

    protected:
        ~Owner() = default;
    };

    cMicroficheFilmTable(cReSizeAndZoomAdapter& adapter, Owner& owner);
    cMicroficheFilmTable(const cMicroficheFilmTable&) = delete;
    cMicroficheFilmTable& operator=(const cMicroficheFilmTable&) = delete;

    // No tray, no projector, no films or places: the table of a room not
    // built.
    void Clear();
    // The mover's and the timer's handlers, once the tray is built.
    void Wire();
    // The sounds of a film taken, put and loaded into the projector.
    void FindSounds(CResManager* res, const std::string& roomName);
    // Unsorted, the monitor off, the projector empty and (for a built tray)
    // closed, the tray waiting to be laid out.
    void Reset(bool built);

    // Lays the tray out with the reels of `inventory`, fetching a reel not
    // carried from `reelsRoom`; a reel found nowhere leaves it waiting.
    void PrepareTableToGame(CInventory* inventory, CRoomsManager* rooms, const std::string& reelsRoom);
    // The solved tray: every film locked in its cell, the win year's film
    // in the open projector.
    void Solve();
    // The win: the report shows, the reels leave `inventory`.
    void Win(CInventory* inventory);

    void SetHardLockToItem(CSpyItem* film, bool lock);
    void EnableProector(bool enable);
    bool IsFilmsSorted();
    void DetectAnimation(Flashes& flashes, const std::vector<unsigned short>& counts, unsigned short full,
                         CSpyItem* flash);
    bool HandleOnEndTimer(const GUI::EventArgs& args);
    bool HandleOnPutItem(const GUI::EventArgs& args);
    bool HandleOnGetItem(const GUI::EventArgs& args);

    // The film of row r and column c (from 1); null outside the tray.
    CSpyItem* Film(int r, int c) const;
    // The first film of the year, in tray order; null when none.
    CSpyItem* FilmOfYear(const std::string& year) const;
    std::string YearOf(const CSpyItem* film) const;

    void SaveSelf(SaveWriter& out, const cItemsSaver& saver) const;
    // Why a record ReadRecord read does not fit the table as built, ""
    // when it does: another tray (prefix, rows, columns, bars), a locked
    // film not of the tray, another win year, a film to find other than
    // none or the win year's film, an item field not the room's own, or a
    // part its reels or mover refuse.
    std::string CheckRecord(const Record& record, const cItemsLoader& loader) const;
    // Takes a record CheckRecord accepted; false, with the reader failed
    // and nothing changed, when a reel it registers is not there.
    bool TakeRecord(const Record& record, const cItemsLoader& loader, SaveReader& in);

    const FILMSTABLE& GetTable() const { return m_table; }
    FILMSTABLE& ChangeTable() { return m_table; }
    const PROECTOR& GetProector() const { return m_proector; }
    PROECTOR& ChangeProector() { return m_proector; }
    const cMoveItemsManager& GetMover() const { return m_mover; }
    cMoveItemsManager& GetMover() { return m_mover; }

private:
    cReSizeAndZoomAdapter& m_adapter;
    Owner& m_owner;
    FILMSTABLE m_table;
    cMoveItemsManager m_mover;
    PROECTOR m_proector;
    cPuzzleSound m_getSound;
    cPuzzleSound m_putSound;
    cPuzzleSound m_chargingSound;
};
