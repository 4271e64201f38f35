#pragma once

#include <memory>
#include <string>

#include "game/rooms/CRoomBase.h"

// The investigation cards room. Only what the other rooms call on it so
// far: the cards, their thumbnails and the room's page are still to be
// built, and the room factory does not make it yet.
class aImage;

class CInvCards : public CRoomBase {
public:
    // The personage's inventory is covered in the cards room.
    CInvCards();

    static std::string GetClassStaticName() { return "InvCards"; }
    std::string GetClassName() const override { return GetClassStaticName(); }

    // Opens the card of that name for the investigation; false when the
    // card cannot be opened, which is always the case until cards exist.
    virtual bool OpenNewCard(const std::string& cardName, const std::string& investigationName);
    // The room's reset, with the cards of the investigation played.
    virtual void Reset(bool nextInvestigation, const std::string& investigationName);
    // The picture of the card of that name; none until cards exist.
    virtual std::shared_ptr<aImage> GetInvCardImage(const std::string& cardName);
    virtual bool IsPresentCards() const { return false; }
};
