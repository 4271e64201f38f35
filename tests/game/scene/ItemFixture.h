#pragma once

// A room's items without resources: objects.ini and items.ini written at
// test time and read by an item manager for the room "Hall".

#include <memory>
#include <string>

#include "game/scene/CSpyItem.h"
#include "game/scene/CSpyItemManager.h"
#include "game/scene/SceneFixture.h"

namespace scene_test {

class ItemsTest : public PlainSceneTest {
protected:
    // Builds the items and resets them, as the room does after loading.
    CSpyItemManager& build(const std::string& objects, const std::string& items, bool reset = true) {
        dir.write("objects.ini", objects);
        dir.write("items.ini", items);
        manager = std::make_unique<CSpyItemManager>();
        manager->CreateItems(nullptr, "Hall", dir.path() + "/");
        if (reset) manager->ResetAll();
        return *manager;
    }
    CSpyItem& item(const std::string& name) {
        CSpyItem* found = manager->GetItem(name);
        if (found == nullptr) throw std::runtime_error("no item " + name);
        return *found;
    }
    void frame(float dt = 0.01f) { manager->FrameMoveAll(dt); }

    std::unique_ptr<CSpyItemManager> manager;
};

// An invisible rectangle object of the room.
inline std::string rect(const std::string& name, int x = 0, int y = 0) {
    return "[" + name + "]\nClass = object\nX = " + std::to_string(x) + "\nY = " + std::to_string(y) + "\n";
}

}  // namespace scene_test
