/*
 * Maps a room class name to a function that makes that room, by scanning a fixed built-in table
 * and then a list of kinds added at run time. Create, Knows and Enter all look names up through
 * find, so a built-in kind always wins over an entered one of the same name, and Kinds returns
 * them in that same search order.
 */
#include "game/rooms/CRoomFactory.h"

#include <iterator>
#include <vector>

#include "game/rooms/CEvidenceBox.h"
#include "game/rooms/CGlobalMap.h"
#include "game/rooms/CInvCards.h"
#include "game/rooms/CRoomBase.h"
#include "game/rooms/CRoomCleaning.h"
#include "game/rooms/cCursorRoomShower.h"

namespace {

using Kind = CRoomFactory::Kind;

const Kind kKinds[] = {
    CRoomFactory::KindOf<CRoomBase>(),
    CRoomFactory::KindOf<CInvCards>(),
    CRoomFactory::KindOf<CGlobalMap>(),
    CRoomFactory::KindOf<CEvidenceBox>(),
    CRoomFactory::KindOf<CRoomCleaning>(),
    CRoomFactory::KindOf<cCursorRoomShower>(),
};

// The kinds entered from above, in the order entered.
std::vector<Kind>& entered() {
    // A function-local static is built on its first use, so Enter works even when called during
    // another file's static initialization.
    static std::vector<Kind> kinds;
    return kinds;
}

const Kind* find(const std::string& className) {
    for (const Kind& k : kKinds)
        if (className == k.name()) return &k;
    for (const Kind& k : entered())
        if (className == k.name()) return &k;
    return nullptr;
}

}  // namespace

CRoomBase* CRoomFactory::Create(const std::string& className) {
    const Kind* kind = find(className);
    return kind != nullptr ? kind->create() : nullptr;
}

void CRoomFactory::Enter(std::span<const Kind> kinds) {
    // Checking find before each push_back also skips a name repeated within the same span.
    for (const Kind& k : kinds)
        if (find(k.name()) == nullptr) entered().push_back(k);
}

bool CRoomFactory::Knows(const std::string& className) { return find(className) != nullptr; }

std::vector<Kind> CRoomFactory::Kinds() {
    std::vector<Kind> kinds(std::begin(kKinds), std::end(kKinds));
    kinds.insert(kinds.end(), entered().begin(), entered().end());
    return kinds;
}
