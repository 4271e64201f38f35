#pragma once

#include <string>
#include <vector>

class CFindItemsGroup;

// What a room needs of the in-game interface, which lives on a floor above
// the rooms and answers through this. Tests stand in for it.
class CRoomGui {
public:
    virtual ~CRoomGui() = default;

    // A localized line, looked up under the group as key prefix, in the
    // message box; a timed one closes by itself.
    virtual void ShowMessage(const std::string& textKey, const std::string& group, bool withTimer) = 0;
    // The side panel takes clicks (and shows no cover) while enabled; a room
    // that blocks it for a while asks first whether it is.
    virtual void EnablePanel(bool enable) = 0;
    virtual bool IsPanelEnabled() = 0;
    // The side panel's room task line and list, the line looked up under the
    // group as key prefix.
    virtual void SetRoomTask(const std::string& textKey, const std::vector<CFindItemsGroup>* list,
                             const std::string& group) = 0;
    // The mouse is over the side panel, or over the shown message box: a
    // click there is not the room's.
    virtual bool IsMouseOverPanel(int x, int y) = 0;
    virtual bool IsMouseOverMessage(int x, int y) = 0;

    // The side panel's buttons that the special rooms switch as they are
    // entered and left, and the flashes that call the player to the evidence
    // box and the clues room.
    virtual void EnableMapButton(bool enable) = 0;
    virtual void EnableBackButton(bool enable) = 0;
    virtual void EnableCluesButton(bool enable) = 0;
    virtual void EnableEvidencesButton(bool enable) = 0;
    virtual void SetFlashEvidencesButton(bool flash) = 0;
    virtual void SetFlashInvCardsButton(bool flash) = 0;

    // The hover balloon: whether one may show at the mouse now, showing the
    // line of the key under the group as prefix at least `width` wide, and
    // closing it.
    virtual bool CheckOneCanShowHint(int x, int y) = 0;
    virtual void ShowHint(int x, int y, int width, const std::string& key, const std::string& group) = 0;
    virtual void CloseHint() = 0;
};
