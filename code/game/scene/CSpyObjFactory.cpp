/*
 * Maps a Class word to a new scene object through a table of each kind's static name and
 * constructor.
 */
#include "game/scene/CSpyObjFactory.h"

#include "game/scene/CSpyObjAnimation.h"
#include "game/scene/CSpyObjImage.h"
#include "game/scene/CSpyObjParticles.h"
#include "game/scene/CSpyObjText.h"
#include "game/scene/CSpyObject.h"

namespace {

struct Kind {
    std::string (*name)();
    CSpyObject* (*create)();
};

template <class T>
constexpr Kind kind() {
    return {&T::GetClassStaticName, []() -> CSpyObject* { return new T(); }};
}

const Kind kKinds[] = {
    kind<CSpyObject>(), kind<CSpyObjImage>(), kind<CSpyObjAnimation>(), kind<CSpyObjParticles>(), kind<CSpyObjText>(),
};

}  // namespace

CSpyObject* CSpyObjFactory::Create(const std::string& className) {
    for (const Kind& k : kKinds)
        if (className == k.name()) return k.create();
    return nullptr;
}
