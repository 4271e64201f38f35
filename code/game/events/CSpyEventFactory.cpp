/*
 * Maps a section name to a constructor through a fixed table, where each row pairs a kind's static
 * name function with a function that news that kind. Create calls name() row by row in table order
 * and returns the first exact match, or null.
 */
#include "game/events/CSpyEventFactory.h"

#include "game/events/CSpyEventBase.h"
#include "game/events/EChangePersonageInfo.h"
#include "game/events/EChangePersonages.h"
#include "game/events/EEventForComics.h"
#include "game/events/EEventForItem.h"
#include "game/events/EInvestigationClose.h"
#include "game/events/EInvestigationWin.h"
#include "game/events/ELocationFinish.h"
#include "game/events/EMagicStarsChanger.h"
#include "game/events/ENpcItemIdent.h"
#include "game/events/ESearchFinish.h"
#include "game/events/EShowMessage.h"

namespace {

struct Kind {
    std::string (*name)();
    CSpyEventBase* (*create)();
};

template <class T>
constexpr Kind kind() {
    // The lambda captures nothing, so it converts to the plain function pointer the table stores.
    return {&T::GetClassStaticName, []() -> CSpyEventBase* { return new T(); }};
}

const Kind kKinds[] = {
    kind<CSpyEventBase>(),
    kind<SpyEvents::EChangePersonages>(),
    kind<SpyEvents::ENpcItemIdent>(),
    kind<SpyEvents::EShowMessage>(),
    kind<SpyEvents::EEventForItem>(),
    kind<SpyEvents::EChangePersonageInfo>(),
    kind<SpyEvents::EEventForComics>(),
    kind<SpyEvents::EMagicStarsChanger>(),
    kind<SpyEvents::ESearchFinish>(),
    kind<SpyEvents::ELocationFinish>(),
    kind<SpyEvents::EInvestigationWin>(),
    kind<SpyEvents::EInvestigationClose>(),
};

}  // namespace

CSpyEventBase* CSpyEventFactory::Create(const std::string& className) {
    for (const Kind& k : kKinds)
        if (className == k.name()) return k.create();
    return nullptr;
}
