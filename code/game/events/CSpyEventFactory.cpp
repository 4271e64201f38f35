#include "game/events/CSpyEventFactory.h"

#include "game/events/CSpyEventBase.h"

namespace {

struct Kind {
    std::string (*name)();
    CSpyEventBase* (*create)();
};

template <class T>
constexpr Kind kind() {
    return {&T::GetClassStaticName, []() -> CSpyEventBase* { return new T(); }};
}

const Kind kKinds[] = {
    kind<CSpyEventBase>(),
};

}  // namespace

CSpyEventBase* CSpyEventFactory::Create(const std::string& className) {
    for (const Kind& k : kKinds)
        if (className == k.name()) return k.create();
    return nullptr;
}
