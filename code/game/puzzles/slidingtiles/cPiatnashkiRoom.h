#pragma once

#include <cstdint>
#include <list>
#include <string>
#include <vector>

#include "game/puzzles/kit/animation/cAnimHidingByColor.h"
#include "game/puzzles/kit/common/cPuzzleSound.h"
#include "game/puzzles/kit/common/cReSizeAndZoomAdapter.h"
#include "game/rooms/CRoomBase.h"

class CSpyItem;
class SaveReader;

// A box whose lid is a grid of picture tiles with one empty cell: a click
// on a tile beside the empty cell slides it there (the two swap places), and
// tiles that can move light up under the cursor. Once every tile of the
// winning set stands on its own cell (the other tiles may lie anywhere), or
// Solve is used, every tile goes home (the empty cell's tile, hidden, too),
// so that the lid shows its picture in order, the box item fades in over it
// and then the card item inside it shows.
//
// The tile of cell (r, c), counted from 0, is the item "CELL" followed by
// r + 1 and c + 1; the empty cell is a tile made invisible. room.ini,
// section "Options": "rows", "cols" (2 to 9 each, so that no two cells share
// a name), "win_box", "win_card" (item names) and "win_order" (cell suffixes
// such as "12", the tiles of the winning set).
//
// A grid it cannot play (a size out of range, a missing tile, no winning
// entry or one that names no tile, a winning set that leaves no tile for the empty
// cell) is logged once when the room is built and not built at all: the
// room then stays an ordinary room whose Reset chooses and shuffles nothing.
class cPiatnashkiRoom : public CRoomBase {
public:
    using Grid = std::vector<std::vector<CSpyItem*>>;

    struct WIN_INFO {
        // The tiles that must reach home, in the order of "win_order".
        std::list<CSpyItem*> order;
        CSpyItem* box = nullptr;
        CSpyItem* card = nullptr;
    };

    // The room's own part of its saved record, as stored: item references
    // as full names ("" for none). The save inspector prints it.
    struct Record {
        std::vector<std::vector<std::string>> grid;
        std::string lastHovered;
        bool cardShown = false;
        cAnimHidingByColor::Record fade;
    };
    // Reads the room's part (what follows the base room's); false, with the
    // reader failed, when it is cut short or the box's fade holds a time
    // that is not finite.
    static bool ReadRecord(SaveReader& in, Record& record);

    static constexpr const char* mCellPrefix = "CELL";
    static constexpr int kMinSide = 2;
    static constexpr int kMaxSide = 9;
    static constexpr int kMaxShufflePasses = 25;
    static constexpr float kBoxFadeSeconds = 1.0f;

    cPiatnashkiRoom();
    ~cPiatnashkiRoom() override;

    static std::string GetClassStaticName() { return "PiatnashkiRoom"; }
    std::string GetClassName() const override { return GetClassStaticName(); }

    // A record that does not fit the room as built is refused: the reader
    // fails naming the room and nothing of the room changes. So is a grid
    // of another shape or not of the room's tiles each once, a hovered item
    // the room does not hold, or a fade of anything but the box.
    void LoadSelf(SaveLoadSystem* system, SaveReader& in) override;
    void SaveSelf(SaveLoadSystem* system, SaveWriter& out) override;
    void AfterLoadInit() override;
    void Reset() override;
    STATE FrameMove(float dt, bool paused) override;
    void ExecuteAllAccessibleActions() override;
    void ActionWithoutItemOnCursor(float dt) override;

    // The item of cell (r, c) when the room has it, else null; never logs.
    CSpyItem* GetCell(int r, int c);
    // The two cells exchange their tiles, and the tiles their places.
    void SwapItems(int r1, int c1, int r2, int c2);
    // The empty cell beside (r, c), looked for above, left, below, right.
    bool GetPlaceWhereCanMoveCell(int r, int c, int& r2, int& c2) const;
    void ShuffleCells();
    void CheckEndOfGame();
    void OnGameVin();

    const Grid& GetGrid() const { return m_grid; }
    const Grid& GetHomeGrid() const { return m_homeGrid; }
    const WIN_INFO& GetWinInfo() const { return m_win; }
    CSpyItem* GetLastHovered() const { return m_lastHovered; }
    bool IsCardShown() const { return m_cardShown; }
    // Won once the box opens, by the tiles or by Solve.
    bool IsWon() const override;
    const cAnimHidingByColor& GetBoxFade() const { return m_boxFade; }
    // The passes the last shuffle made.
    int GetShufflePasses() const { return m_shufflePasses; }

private:
    // Why the record does not fit the room as built; "" when it does.
    std::string CheckRecord(const Record& record) const;
    // Builds the home grid and the winning set from "Options"; false, with
    // one log line, when the grid cannot be played.
    bool BuildGrid();
    bool IsInWinSet(const CSpyItem* tile) const;
    // Every tile to its home cell, the empty cell's tile hidden there.
    void PutTilesHome();
    bool FindInGrid(const CSpyItem* tile, int& r, int& c) const;
    // Whether the winning set's tiles lie scattered enough to end the
    // shuffle.
    bool ScatterTest() const;

    Grid m_grid;
    Grid m_homeGrid;
    CSpyItem* m_lastHovered = nullptr;
    WIN_INFO m_win;
    bool m_cardShown = false;
    cReSizeAndZoomAdapter m_adapter;
    cAnimHidingByColor m_boxFade;
    cPuzzleSound m_moveSound;
    cPuzzleSound m_openSound;
    int m_shufflePasses = 0;
};
