#pragma once

#include <list>
#include <string>
#include <vector>

#include "game/puzzles/kit/animation/cAnimateItems.h"
#include "game/puzzles/kit/common/cPuzzleSound.h"
#include "game/puzzles/kit/common/cReSizeAndZoomAdapter.h"
#include "game/puzzles/kit/controls/cScreenInventaryPair.h"
#include "game/rooms/CRoomBase.h"

class CInventory;
class CSpyItem;
class SaveReader;

// A jigsaw of a torn letter. The pieces are scene items, each paired with
// the inventory item the player collected (room.ini, "ScreenInventaryPair").
// On the first entry after a reset some pieces, chosen at random, already
// lie in place, grey and fixed; the others wait in the inventory. A piece
// taken from the inventory is drawn centred on the mouse, the right button
// turns it by a quarter, and the left button drops it: upright and within
// 15 pixels of its place it snaps in, is fixed and turns grey; elsewhere it
// stays, pulled wholly inside the room, to be picked up again. When all are
// fixed the letter shows whole and "ASSEMBLE_COMPLETE" appears. Solve
// completes it at once.
//
// room.ini, "OPTIONS": "count" (0..99: pieces named prefix and 1..count, or
// prefix, 0 and the number), "mPiecesToLock" (laid in place at the start,
// 0 to one less than the pieces found, so that one is left to put in),
// "prefix". A count beyond its range is held to it with one line.
// Sounds "letter_assemble_grab", "_placeback", "_lock", "_rotate",
// "_completed".
class cAssembleInviationRoom : public CRoomBase {
public:
    static constexpr unsigned int kFixedColour = 0xFFC0C0C0;
    static constexpr unsigned int kWholeColour = 0xFFFFFFFF;
    // How near its place a dropped piece snaps in, in screen pixels.
    static constexpr float kSnap = 15.0f;
    static constexpr int kMaxPieces = 99;

    // The room's own part of its saved record; item references as their
    // full names.
    struct Record {
        bool firstEntry = true;
        cAnimateItems::Record pulse;
        cScreenInventaryPair::Record pairs;
        bool completed = false;
    };
    // False, with the reader failed, when it is cut short.
    static bool ReadRecord(SaveReader& in, Record& record);

    cAssembleInviationRoom();
    ~cAssembleInviationRoom() override;

    static std::string GetClassStaticName() { return "AssembleInviationRoom"; }
    std::string GetClassName() const override { return GetClassStaticName(); }

    // A record whose part is refused changes nothing of the room: one cut
    // short, whose pulse holds other than pieces, or whose pairs are not
    // those built or pair a scene name with no piece.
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

    void SetCompleted();
    void OnCompleteMessageAppear();

    bool IsFirstEntry() const { return m_firstEntry; }
    bool IsCompleted() const { return m_completed; }
    bool IsWon() const override { return m_completed; }
    // In the order of their numbers.
    const std::vector<CSpyItem*>& GetPieces() const { return m_pieces; }
    cScreenInventaryPair& GetPairs() { return m_pairs; }
    const cAnimateItems& GetPulse() const { return m_pulse; }
    unsigned GetPiecesToLock() const { return m_piecesToLock; }

private:
    bool IsPiece(const CSpyItem* item) const;
    // The letter completes once every piece is fixed.
    void CompleteWhenAllLocked();
    // Where the piece belongs on the screen.
    D3DXVECTOR2 PlaceOf(const CSpyItem& piece) const;

    cReSizeAndZoomAdapter m_adapter;
    cAnimateItems m_pulse;
    cScreenInventaryPair m_pairs;
    bool m_firstEntry = true;
    bool m_completed = false;
    std::string m_prefix;
    std::vector<CSpyItem*> m_pieces;
    uint16_t m_piecesToLock = 0;
    cPuzzleSound m_grabSound;
    cPuzzleSound m_placeBackSound;
    cPuzzleSound m_lockSound;
    cPuzzleSound m_rotateSound;
    cPuzzleSound m_completedSound;
};
