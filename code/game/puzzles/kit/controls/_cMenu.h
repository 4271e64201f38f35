#pragma once

#include <list>
#include <string>
#include <utility>
#include <vector>

#include "game/puzzles/kit/records/cItemsLoader.h"
#include "game/puzzles/kit/records/cItemsSaver.h"
#include "vorn/gui/SubscriberTemplate.h"

class aSound;
class CSpyItem;

// A group of a room's scene items worked as a menu of buttons. A button
// highlights under the cursor, may show a second item (its pressed look)
// while the mouse button is held on it, plays one sound when the cursor
// comes over it and another when it is clicked, and calls its handler once
// per click. A background item and decoration items are shown, hidden,
// stepped and drawn with the menu.
//
// The menu owns none of the items, sounds or the handlers' targets. A null
// item is never added as a button (the item manager has already logged the
// name it could not find); a null background or decoration is skipped.
class _cMenu {
public:
    struct ITEMDATA {
        CSpyItem* button = nullptr;
        CSpyItem* pressed = nullptr;  // may be null
        GUI::Subscriber handler{GUI::subscribe_temp_func};
        aSound* clickSound = nullptr;  // may be null
        aSound* hoverSound = nullptr;  // may be null
    };

    // A menu's record as stored, item references as full names ("" for
    // none). The save inspector prints it.
    struct Record {
        bool visible = false;
        std::string background;
        std::string lastItem;
        std::list<std::string> decorations;
        // Button item and pressed item of each button, in order.
        std::vector<std::pair<std::string, std::string>> buttons;
    };
    // Reads a record of a menu of `buttons` buttons (the record holds no
    // count); false, with the reader failed, when it is cut short.
    static bool ReadRecord(SaveReader& in, size_t buttons, Record& record);

    virtual ~_cMenu() = default;

    // Rooms set it directly; shown, hidden and drawn with the menu.
    CSpyItem* m_background = nullptr;

    // Turns the button's highlight on cursor hover on and appends a record.
    void AddButton(CSpyItem* button, const GUI::Subscriber& handler, CSpyItem* pressed = nullptr,
                   aSound* clickSound = nullptr, aSound* hoverSound = nullptr);
    void AddItem(CSpyItem* item);
    void ClearItems() { m_items.clear(); }
    // The first record of that button goes, its hover highlight off.
    void DelButton(CSpyItem* button);
    // Every button's hover highlight off, every record gone.
    void Clear();
    // In the first record of oldButton (the first record at all when
    // oldButton is null) the button and its pressed look are replaced.
    void ChangeButtonItem(CSpyItem* oldButton, CSpyItem* newButton, CSpyItem* newPressed);
    // A disabled button is hard-locked and does not highlight: it neither
    // sounds nor fires.
    void EnableButton(CSpyItem* button, bool enable);
    // Hidden, nothing under the mouse, every button enabled.
    void Reset();

    // The flag, the background, every button, every decoration; a pressed
    // look follows only while it is visible, so showing leaves a hidden one
    // hidden.
    void SetVisible(bool visible);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    bool IsVisible() const { return m_visible; }

    // The per-frame input step with the item under the mouse; nothing while
    // hidden. Pressed looks are released (button up, or dragged away) on
    // every button; the hover sound and the click concern only the first
    // button under the mouse. True when a button's handler ran.
    bool Update(CSpyItem* mouseOverItem);
    // Steps every decoration item.
    void UserUpdateItems(float dt);
    // Background, decorations in order, then each button and its pressed
    // look; each only when it exists and is visible.
    void UserRenderAll();
    static void RenderItem(CSpyItem* item);

    const std::vector<ITEMDATA>& GetButtons() const { return m_buttons; }
    const std::list<CSpyItem*>& GetItems() const { return m_items; }
    CSpyItem* GetLastItem() const { return m_lastItem; }

    virtual void SaveSelf(SaveWriter& out, const cItemsSaver& saver) const;
    // The buttons must already exist, in the order they were saved: only
    // their two items are read. False, and nothing changed, when the record
    // ends first. ReadRecord, then TakeRecord.
    virtual bool LoadSelf(SaveReader& in, const cItemsLoader& loader);
    // LoadSelf's second step, for an owner that reads and checks its whole
    // record first: the items looked up (a name that finds nothing is no
    // item, as when the menu was built; which items a menu may hold is its
    // owner's to check) and taken. False, with the reader failed and
    // nothing changed, when the record holds another number of buttons.
    bool TakeRecord(const Record& record, const cItemsLoader& loader, SaveReader& in);

private:
    ITEMDATA* Find(CSpyItem* button);

    std::vector<ITEMDATA> m_buttons;
    std::list<CSpyItem*> m_items;
    bool m_visible = false;
    CSpyItem* m_lastItem = nullptr;
};
