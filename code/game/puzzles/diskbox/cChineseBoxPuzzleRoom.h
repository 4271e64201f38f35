#pragma once

#include <cstdint>
#include <list>
#include <string>
#include <vector>

#include "device/D3DXVECTOR2.h"
#include "game/puzzles/kit/animation/cAnimHidingByColor.h"
#include "game/puzzles/kit/animation/cAnimateItems.h"
#include "game/puzzles/kit/controls/cAutoAddFromCursor.h"
#include "game/puzzles/kit/animation/cAutoRotator.h"
#include "game/puzzles/kit/controls/cGroupOfCursorUnits.h"
#include "game/puzzles/kit/common/cPuzzleSound.h"
#include "game/puzzles/kit/common/cReSizeAndZoomAdapter.h"
#include "game/rooms/CRoomBase.h"

class CSpyItem;
class SaveReader;

// A closed box with five disks ("DISK1".."DISK5") and four elements
// ("ELEMENT1".."ELEMENT4") to seat on it, each standing for an inventory
// item named in [Connections]. Taken onto the cursor, such an item shows
// its piece turned at random; a click seats a disk from anywhere, an
// element only over its own place. Disks turn by dragging about their
// centre, step by step as the drag covers the steps, elements one step a
// click. A piece that comes to rest upright is pulsed with a chime, and an
// upright disk is locked. With every piece seated and upright the cover,
// the lights and the pieces fade out together and "BOXISOPEN" shows.
//
// The room's line kTurnLine tells the player what is left to do: as the
// last of the nine pieces is seated with some not upright, and when a disk
// is clicked and let go without turning.
//
// room.ini: [Angles] disks, elements (steps to a turn); [Connections] the
// nine piece names; [Timer] timeofhide (seconds of the fade); [AutoRotate]
// zoom1, zoom2 (the pulse's peak for an element and a disk). Sounds
// "chinbox_itemvalidated", "chinbox_clickitem", "chinbox_putitem",
// "chinbox_open" and the looped "chinbox_rotating".
//
// Solve takes the held pieces from the inventory and opens the box; the
// open box is taken for the player once the fade has shown it.
//
// A room that lacks one of its eleven named items is logged once when it
// is built and plays as an ordinary room. Without [Timer] the fade takes no
// time; without [AutoRotate] both peaks are the pulse's own 1.4.
class cChineseBoxPuzzleRoom : public CRoomBase {
public:
    static constexpr float kPulseSeconds = 0.4f;
    static constexpr float kPulsePeak = 1.4f;
    // The key of the line that says how the pieces turn and where to.
    static constexpr const char* kTurnLine = "box_turn_pieces";

    // The room's own part of its record (items by full name).
    struct Record {
        cAutoRotator::Record disks;
        cAutoRotator::Record elements;
        cAnimateItems::Record pulse;
        cAnimHidingByColor::Record fade;
        bool won = false;
    };
    // False, with the reader failed, when it is cut short or holds a value
    // its parts refuse (a rotator's steps or angle, a time, zoom or place
    // that is no finite number).
    static bool ReadRecord(SaveReader& in, Record& record);

    cChineseBoxPuzzleRoom();
    ~cChineseBoxPuzzleRoom() override;

    static std::string GetClassStaticName() { return "ChineseBoxPuzzleRoom"; }
    std::string GetClassName() const override { return GetClassStaticName(); }

    // A record whose part is refused changes nothing of the room: one its
    // reader refuses, or one that does not fit the box as built (rotators
    // or a fade of other items, a pulse of an item that is no piece, or one
    // that would zoom or put a piece where no scene item can be saved).
    void LoadSelf(SaveLoadSystem* system, SaveReader& in) override;
    void SaveSelf(SaveLoadSystem* system, SaveWriter& out) override;
    void AfterLoadInit() override;
    void Reset() override;
    STATE FrameMove(float dt, bool paused) override;
    void SetItemOnCursor(CSpyItem* item, CSpyItem* shownItem, const D3DXVECTOR2* offset) override;
    void ExecuteAllAccessibleActions() override;
    void ActionWithItemOnCursor(float dt) override;
    void ActionWithoutItemOnCursor(float dt) override;
    void StopAllLoopedSounds() override;

    void RegisterItem(CSpyItem* disk);
    void RegisterGroupItem(CSpyItem* element, CSpyItem* unused);
    void Animate(CSpyItem* item);
    void CheckEndOfGame();
    void OnGameVin();

    bool IsUsable() const { return m_usable; }
    bool IsWon() const override { return m_won; }
    const cAutoRotator& GetDiskRotator() const { return m_diskRotator; }
    const cAutoRotator& GetElementRotator() const { return m_elementRotator; }
    const cAutoAddFromCursor& GetDiskPlacer() const { return m_diskPlacer; }
    const cGroupOfCursorUnits& GetElementHoles() const { return m_elementHoles; }
    const std::list<std::string>& GetPieceNames() const { return m_pieceNames; }
    const cAnimateItems& GetPulse() const { return m_pulse; }
    const cAnimHidingByColor& GetFade() const { return m_fade; }
    float GetElementPeak() const { return m_elementPeak; }
    float GetDiskPeak() const { return m_diskPeak; }

private:
    // Why the record does not fit the box as built; "" when it does.
    std::string CheckRecord(const Record& record) const;
    // The piece's target item, made at its place when it is registered.
    CSpyItem* MakeTarget(CSpyItem* piece, const char* prefix);
    // Every disk shown on the box and every element in its hole.
    bool AllSeated() const;

    cReSizeAndZoomAdapter m_adapter;
    cAutoRotator m_diskRotator;
    cAutoAddFromCursor m_diskPlacer;
    cGroupOfCursorUnits m_elementHoles;
    cAutoRotator m_elementRotator;
    std::list<std::string> m_pieceNames;
    int m_markerCounter = 0;
    cAnimateItems m_pulse;
    cAnimHidingByColor m_fade;
    float m_elementPeak = kPulsePeak;
    float m_diskPeak = kPulsePeak;
    bool m_won = false;
    // Built with all eleven of its items.
    bool m_usable = false;
    CSpyItem* m_open = nullptr;
    // Solve opened the box: "BOXISOPEN" is taken as the fade ends, as the
    // solve pass takes a shown thing. Not in the record: a game saved
    // within the fade shows the open box to be taken by hand.
    bool m_takeOpenBySolve = false;
    // The disk pressed in the frame the button went down, and its rotation
    // then: let go unturned, it was only clicked.
    CSpyItem* m_pressedDisk = nullptr;
    float m_pressedRotation = 0;
    cPuzzleSound m_validatedSound;
    cPuzzleSound m_clickSound;
    cPuzzleSound m_putSound;
    cPuzzleSound m_openSound;
    cPuzzleSound m_rotatingSound;
};
