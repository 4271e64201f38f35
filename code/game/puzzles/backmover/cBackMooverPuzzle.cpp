#include "game/puzzles/backmover/cBackMooverPuzzle.h"

#include "game/puzzles/kit/common/PuzzleHelpers.h"
#include "game/resources/CResManager.h"
#include "game/scene/CSpyItem.h"
#include "vorn/input/aInputServer.h"

cBackMooverPuzzle::cBackMooverPuzzle() { m_properties.m_solveButtonEnabled = true; }

void cBackMooverPuzzle::AfterLoadInit() {
    if (!IsTimeToBuild(m_state, m_res)) return;
    // Items of an earlier build went with its resources.
    m_backItem = nullptr;
    m_showItem = nullptr;
    CRoomBase::AfterLoadInit();
    if (!m_settings.goSectionByName("Options")) return;
    // A name the room does not hold is logged by the item manager.
    if (m_settings.isKeyExistInCurrentSection("BackItem"))
        m_backItem = GetItem(m_settings.getFromCurrentSection("BackItem"));
    if (m_settings.isKeyExistInCurrentSection("ShowItem"))
        m_showItem = GetItem(m_settings.getFromCurrentSection("ShowItem"));
}

void cBackMooverPuzzle::ActionWithoutItemOnCursor(float dt) {
    CRoomBase::ActionWithoutItemOnCursor(dt);
    // The ordinary click may already have left play in this frame (the back
    // item picked as a quest item, or a door): then the room is on its way
    // elsewhere and the back click must not overwrite where to.
    if (m_state != kPlaying || m_backItem == nullptr || m_mouseOverItem != m_backItem) return;
    const aInputServer* input = aInputServer::GetInstance();
    if (input == nullptr || !input->isMouseButtonDownNow(0)) return;
    if (m_showItem != nullptr) m_showItem->SetVisible(true);
    m_jumpTarget = "_BACK";
    m_state = kDoor;
}
