#pragma once

#include <string>

#include "game/rooms/CRoomBase.h"

// The room that collects the evidence a personage finds. Only what the
// other rooms call on it so far: the box itself, its page and its room.ini
// keys are still to be built, and the room factory does not make it yet.
class CEvidenceBox : public CRoomBase {
public:
    // The personage's inventory is covered in the box.
    CEvidenceBox();

    static std::string GetClassStaticName() { return "EvidenceBox"; }
    std::string GetClassName() const override { return GetClassStaticName(); }

    // A picked item is offered to the box by its name; the box keeps those
    // that are evidence. It keeps none yet.
    virtual void AddNewEvidence(const std::string& itemName);
    // The evidence not found yet; none while the box keeps none.
    virtual unsigned GetCountNotOpenedItems() const { return 0; }
};
