#pragma once

#include <string>

#include "game/scene/CSpyItem.h"

// A scene item that leads to another room (key UseRoom); the room reads the
// target after a successful click and goes there. A door always lights up
// under the mouse, whatever its section says.
class CSpyItemDoor : public CSpyItem {
public:
    CSpyItemDoor() = default;
    ~CSpyItemDoor() override = default;

    static std::string GetClassStaticName() { return "Door"; }
    std::string GetClassName() const override { return GetClassStaticName(); }

    void OneTimeInit(CRoomItemsFinder* rooms, CSpyItemManager* items, CSpyObjManager* objects,
                     const std::string& roomFolder, const std::string& roomName, aOptionsFile& definitions,
                     const std::string& name) override;
    using CSpyItem::OneTimeInit;

    std::string GetJumpRoomName() const { return m_jumpRoom; }

protected:
    std::string m_jumpRoom;
};
