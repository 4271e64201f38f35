#include "game/rooms/CRoomFactory.h"

#include "game/rooms/CEvidenceBox.h"
#include "game/rooms/CGlobalMap.h"
#include "game/rooms/CInvCards.h"
#include "game/rooms/CRoomBase.h"
#include "game/rooms/CRoomCleaning.h"
#include "game/rooms/cCursorRoomShower.h"

namespace {

struct Kind {
    std::string (*name)();
    CRoomBase* (*create)();
};

template <class T>
constexpr Kind kind() {
    return {&T::GetClassStaticName, []() -> CRoomBase* { return new T(); }};
}

const Kind kKinds[] = {
    kind<CRoomBase>(),
    kind<CInvCards>(),
    kind<CGlobalMap>(),
    kind<CEvidenceBox>(),
    kind<CRoomCleaning>(),
    kind<cCursorRoomShower>(),
};

}  // namespace

CRoomBase* CRoomFactory::Create(const std::string& className) {
    for (const Kind& k : kKinds)
        if (className == k.name()) return k.create();
    return nullptr;
}

bool CRoomFactory::Knows(const std::string& className) {
    for (const Kind& k : kKinds)
        if (className == k.name()) return true;
    return false;
}
