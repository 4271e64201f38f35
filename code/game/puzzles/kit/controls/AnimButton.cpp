/*
 * Holds one current scene item as the button. Start swaps which item is shown, and the hover test
 * asks that item about the live cursor position.
 */
#include "game/puzzles/kit/controls/AnimButton.h"

#include "game/scene/CSpyItem.h"
#include "vorn/input/aInputServer.h"

void AnimButton::Start(CSpyItem* item) {
    if (m_item != nullptr) m_item->SetVisible(false);
    m_item = item;
    if (m_item != nullptr) m_item->SetVisible(true);
}

bool AnimButton::IsMouseOwer() const {
    if (m_item == nullptr || !m_item->IsVisible()) return false;
    aInputServer* input = aInputServer::GetInstance();
    // With no input server there is no cursor, so nothing counts as hovered.
    if (input == nullptr) return false;
    int x = 0, y = 0;
    input->getMouseCursorPos(x, y);
    return m_item->IsMouseOver(x, y);
}
