#pragma once

#include <string>

#include "game/rooms/CRoomBase.h"

// The room that shows the evidence of an investigation: one item per piece
// of evidence, named like the quest item it stands for and hidden until
// that item is picked somewhere. A piece counts as found while its item is
// visible. A new piece makes the panel's Evidences button flash until the
// box is next entered. A kept piece names itself in the hover balloon, and a
// click on it asks the investigation to show it again with its line.
class CEvidenceBox : public CRoomBase {
public:
    // The personage's inventory is covered in the box.
    CEvidenceBox();

    static std::string GetClassStaticName() { return "EvidenceBox"; }
    std::string GetClassName() const override { return GetClassStaticName(); }

    // The room's record, then the new-evidence flag as one byte.
    void LoadSelf(SaveLoadSystem* system, SaveReader& in) override;
    void SaveSelf(SaveLoadSystem* system, SaveWriter& out) override;
    // Entering ends the flash; leaving gives the Evidences button back.
    void Entry(const std::string& investigationName, CSpyItem* entryItem) override;
    void Exit() override;
    // Over a kept piece: its name in the balloon once the mouse rests, and a
    // click opens it (no bad-click sound). Elsewhere the room's own clicks.
    void ActionWithoutItemOnCursor(float dt) override;

    // The room's full reset, with no new evidence; the arguments are those
    // of the other special rooms' reset and are not used.
    virtual void Reset(bool nextInvestigation, const std::string& investigationName);
    using CRoomBase::Reset;

    // A picked item offered to the box by its name: true when the box has
    // an item of that exact name, which is then shown. Nothing happens, and
    // nothing is logged, for any other name or before the box is reset.
    bool AddNewEvidence(const std::string& itemName);
    // The evidence not found yet: the box's items that are not visible.
    unsigned GetCountNotOpenedItems();
    // The piece clicked since the last call, once: its name, or "" when
    // none was.
    std::string TakeOpenedExhibit();

private:
    bool m_newEvidence = false;
    std::string m_openedExhibit;
};
