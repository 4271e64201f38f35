#pragma once

#include <string>
#include <vector>

#include "game/scene/CSpyItem.h"

// A scene item that shows and hides other items when it is clicked:
// ContainerShow and ContainerHide name them, separated by commas, each a
// plain name (this room) or a full name (room, colon, item). Blanks around
// a name are not part of it, so "A, B" names A and B. A click first shows,
// then hides; an item in an inventory is left where it is.
class CSpyItemContainer : public CSpyItem {
public:
    CSpyItemContainer() = default;
    ~CSpyItemContainer() override = default;

    static std::string GetClassStaticName() { return "Container"; }
    std::string GetClassName() const override { return GetClassStaticName(); }

    void OneTimeInit(CRoomItemsFinder* rooms, CSpyItemManager* items, CSpyObjManager* objects,
                     const std::string& roomFolder, const std::string& roomName, aOptionsFile& definitions,
                     const std::string& name) override;
    using CSpyItem::OneTimeInit;
    // Logs every show and hide name that names no item.
    void Reset() override;
    bool OnMouseClick() override;

    const std::vector<std::string>& GetShowNames() const { return m_show; }
    const std::vector<std::string>& GetHideNames() const { return m_hide; }

    // The pieces between commas, blanks and tabs at either end removed; a
    // comma at the end gives a last, empty name.
    static std::vector<std::string> SplitNames(const std::string& value);

protected:
    std::vector<std::string> m_show;
    std::vector<std::string> m_hide;
};
