#pragma once

#include <string>

#include "device/D3DXVECTOR2.h"

class CSpyItem;
class CSpyItemManager;
class cPuzzleSettings;

// One of the crab's holes: its plug (the item named like the hole; shown,
// it closes the hole), the plug's copy that the cursor shows in place of
// the inventory item that closes it, the hole item the crab is clicked
// through ("<hole>_DYR"), and the crab's path out of it and its angle, all
// in picture coordinates.
//
// The settings' current section gives the hole's key: start x, start y,
// end x, end y and the base angle, five integers; a point beyond
// -kMaxPlace..kMaxPlace is held there with one line naming the key.
class cDyrka {
public:
    // Half the scene's coordinate range: the room's place on the screen and
    // the bends of the crab's path reach round a hole's points.
    static constexpr int kMaxPlace = 16383;

    // Looks the items up quietly (a missing one is none) and reads the key;
    // the plug's copy is made only when asked for.
    cDyrka(const std::string& name, CSpyItemManager& items, const cPuzzleSettings& settings, bool makeCopy);

    // The hole item and its key's five integers were there.
    bool IsValid() const { return m_valid; }
    // Not plugged: no plug, or the plug hidden.
    bool IsOpen() const;
    void LoadCoord() { angle = baseAngle; }

    const std::string& GetName() const { return m_name; }

    D3DXVECTOR2 reserved{0, 0};
    CSpyItem* plug = nullptr;
    CSpyItem* plugCopy = nullptr;
    CSpyItem* holeItem = nullptr;
    D3DXVECTOR2 start{0, 0};
    D3DXVECTOR2 end{0, 0};
    float angle = 0;
    float baseAngle = 0;

private:
    std::string m_name;
    bool m_valid = false;
};
