#include "game/puzzles/kit/controls/_cMenu.h"

#include <string>

#include "game/scene/CSpyItem.h"
#include "vorn/audio/aSound.h"
#include "vorn/gui/EventArgs.h"
#include "vorn/input/aInputServer.h"

bool _cMenu::ReadRecord(SaveReader& in, size_t buttons, Record& record) {
    Record read;
    if (!GetValue(in, read.visible) || !GetValue(in, read.background) || !GetValue(in, read.lastItem) ||
        !GetListValues(in, read.decorations))
        return false;
    // The count comes from the caller, so nothing is sized before the pairs
    // have been read.
    for (size_t i = 0; i < buttons; ++i) {
        std::pair<std::string, std::string> button;
        if (!GetValue(in, button.first) || !GetValue(in, button.second)) return false;
        read.buttons.push_back(std::move(button));
    }
    record = std::move(read);
    return true;
}

void _cMenu::AddButton(CSpyItem* button, const GUI::Subscriber& handler, CSpyItem* pressed, aSound* clickSound,
                       aSound* hoverSound) {
    // The item manager has logged the name it could not find; a record
    // without its item could never be clicked and would only stand in the
    // way of the saved order.
    if (button == nullptr) return;
    button->SetHighlightOnCursorHover(true);
    ITEMDATA data;
    data.button = button;
    data.pressed = pressed;
    data.handler = handler;
    data.clickSound = clickSound;
    data.hoverSound = hoverSound;
    m_buttons.push_back(std::move(data));
}

void _cMenu::AddItem(CSpyItem* item) {
    if (item != nullptr) m_items.push_back(item);
}

_cMenu::ITEMDATA* _cMenu::Find(CSpyItem* button) {
    for (ITEMDATA& data : m_buttons)
        if (data.button == button) return &data;
    return nullptr;
}

void _cMenu::DelButton(CSpyItem* button) {
    for (auto it = m_buttons.begin(); it != m_buttons.end(); ++it) {
        if (it->button != button) continue;
        if (it->button != nullptr) it->button->SetHighlightOnCursorHover(false);
        m_buttons.erase(it);
        return;
    }
}

void _cMenu::Clear() {
    for (ITEMDATA& data : m_buttons)
        if (data.button != nullptr) data.button->SetHighlightOnCursorHover(false);
    m_buttons.clear();
}

void _cMenu::ChangeButtonItem(CSpyItem* oldButton, CSpyItem* newButton, CSpyItem* newPressed) {
    ITEMDATA* data = nullptr;
    if (oldButton == nullptr)
        data = m_buttons.empty() ? nullptr : &m_buttons.front();
    else
        data = Find(oldButton);
    if (data == nullptr) return;
    data->button = newButton;
    data->pressed = newPressed;
}

void _cMenu::EnableButton(CSpyItem* button, bool enable) {
    ITEMDATA* data = Find(button);
    if (data == nullptr || data->button == nullptr) return;
    data->button->SetHighlightOnCursorHover(enable);
    data->button->SetHardLock(!enable);
}

void _cMenu::Reset() {
    m_visible = false;
    m_lastItem = nullptr;
    for (ITEMDATA& data : m_buttons) {
        if (data.button == nullptr) continue;
        data.button->SetHardLock(false);
        data.button->SetHighlightOnCursorHover(true);
    }
}

void _cMenu::SetVisible(bool visible) {
    m_visible = visible;
    if (m_background != nullptr) m_background->SetVisible(visible);
    for (ITEMDATA& data : m_buttons) {
        if (data.button != nullptr) data.button->SetVisible(visible);
        // Only a pressed look on show follows: showing the menu must not
        // show a look whose button is not held.
        if (data.pressed != nullptr && data.pressed->IsVisible()) data.pressed->SetVisible(visible);
    }
    for (CSpyItem* item : m_items)
        if (item != nullptr) item->SetVisible(visible);
}

bool _cMenu::Update(CSpyItem* mouseOverItem) {
    if (!m_visible) return false;
    const aInputServer* input = aInputServer::GetInstance();
    const bool wentUp = input != nullptr && input->isMouseButtonUpNow(0);
    const bool held = input != nullptr && input->isMouseButtonPressed(0);
    const bool wentDown = input != nullptr && input->isMouseButtonDownNow(0);

    // A press is released (button up) or dragged away (held off its look)
    // on every button, so that a pressed look never outlives its press
    // wherever the mouse is let go.
    for (ITEMDATA& data : m_buttons) {
        if (data.pressed == nullptr || !data.pressed->IsVisible()) continue;
        if (wentUp || (held && data.pressed != mouseOverItem)) {
            if (data.button != nullptr) data.button->SetVisible(true);
            data.pressed->SetVisible(false);
        }
    }

    ITEMDATA* under = nullptr;
    if (mouseOverItem != nullptr) under = Find(mouseOverItem);
    if (under == nullptr || under->button->IsLocked()) {
        m_lastItem = mouseOverItem;
        return false;
    }
    if (under->hoverSound != nullptr && mouseOverItem != m_lastItem) under->hoverSound->play(false);
    if (!wentDown) {
        m_lastItem = mouseOverItem;
        return false;
    }
    if (under->pressed != nullptr) {
        under->button->SetVisible(false);
        under->pressed->SetVisible(true);
    }
    if (under->clickSound != nullptr && !under->clickSound->isPlaying()) under->clickSound->play(false);
    // The handler may change this very menu (clear it, re-skin its
    // buttons): it runs from a copy, and no record is touched after it.
    const GUI::Subscriber handler = under->handler;
    m_lastItem = mouseOverItem;
    handler(GUI::EventArgs());
    return true;
}

void _cMenu::UserUpdateItems(float dt) {
    for (CSpyItem* item : m_items)
        if (item != nullptr) item->FrameMove(dt);
}

void _cMenu::UserRenderAll() {
    RenderItem(m_background);
    for (CSpyItem* item : m_items) RenderItem(item);
    for (const ITEMDATA& data : m_buttons) {
        RenderItem(data.button);
        RenderItem(data.pressed);
    }
}

void _cMenu::RenderItem(CSpyItem* item) {
    if (item != nullptr && item->IsVisible()) item->Render();
}

void _cMenu::SaveSelf(SaveWriter& out, const cItemsSaver& saver) const {
    saver.PutValue(out, m_visible);
    saver.PutValue(out, m_background);
    saver.PutValue(out, m_lastItem);
    saver.PutValue(out, m_items);
    for (const ITEMDATA& data : m_buttons) {
        saver.PutValue(out, data.button);
        saver.PutValue(out, data.pressed);
    }
}

bool _cMenu::LoadSelf(SaveReader& in, const cItemsLoader& loader) {
    Record read;
    return ReadRecord(in, m_buttons.size(), read) && TakeRecord(read, loader, in);
}

bool _cMenu::TakeRecord(const Record& record, const cItemsLoader& loader, SaveReader& in) {
    if (record.buttons.size() != m_buttons.size()) {
        in.fail("a menu's record holds " + std::to_string(record.buttons.size()) + " buttons, the menu " +
                std::to_string(m_buttons.size()));
        return false;
    }
    std::list<CSpyItem*> items;
    // A missing item reads as null; such a decoration stays out of the
    // list, as it would have when the menu was built.
    for (const std::string& name : record.decorations)
        if (CSpyItem* item = loader.Find(name)) items.push_back(item);
    m_visible = record.visible;
    m_background = loader.Find(record.background);
    m_lastItem = loader.Find(record.lastItem);
    m_items.swap(items);
    for (size_t i = 0; i < m_buttons.size(); ++i) {
        m_buttons[i].button = loader.Find(record.buttons[i].first);
        m_buttons[i].pressed = loader.Find(record.buttons[i].second);
    }
    return true;
}
