#pragma once

#include <string>

#include "game/scene/CSpyItem.h"

// A scene item that opens a close-up of part of the room (key UseRoom: the
// close-up room). It always lights up under the mouse and shows its magic
// stars from every reset, whatever its section says.
class CSpyItemZoomRoom : public CSpyItem {
public:
    CSpyItemZoomRoom() = default;
    ~CSpyItemZoomRoom() override = default;

    static std::string GetClassStaticName() { return "ZoomRoom"; }
    std::string GetClassName() const override { return GetClassStaticName(); }

    void OneTimeInit(CRoomItemsFinder* rooms, CSpyItemManager* items, CSpyObjManager* objects,
                     const std::string& roomFolder, const std::string& roomName, aOptionsFile& definitions,
                     const std::string& name) override;
    using CSpyItem::OneTimeInit;

    std::string GetZoomRoomName() const { return m_zoomRoom; }

protected:
    std::string m_zoomRoom;
};
