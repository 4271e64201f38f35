/*
 * Keeps one table entry per item kind, each holding the kind's static name and two functions
 * stamped out by the same template, and finds a kind by comparing names in table order. Create and
 * Copy walk the same table, so a kind added to kKinds can at once be both made and copied.
 */
#include "game/scene/CSpyItemFactory.h"

#include "game/scene/CSpyItem.h"
#include "game/scene/CSpyItemContainer.h"
#include "game/scene/CSpyItemDoor.h"
#include "game/scene/CSpyItemZoomRoom.h"

namespace {

struct Kind {
    std::string (*name)();
    CSpyItem* (*create)();
    // Through the kind's own copy assignment, which copies the base's fields
    // and then the kind's.
    CSpyItem* (*copy)(const CSpyItem& source);
};

template <class T>
constexpr Kind kind() {
    return {&T::GetClassStaticName, []() -> CSpyItem* { return new T(); },
            [](const CSpyItem& source) -> CSpyItem* {
                T* item = new T();
                *item = static_cast<const T&>(source);
                return item;
            }};
}

const Kind kKinds[] = {
    kind<CSpyItem>(),
    kind<CSpyItemContainer>(),
    kind<CSpyItemZoomRoom>(),
    kind<CSpyItemDoor>(),
};

}  // namespace

CSpyItem* CSpyItemFactory::Create(const std::string& className) {
    for (const Kind& k : kKinds)
        if (className == k.name()) return k.create();
    return nullptr;
}

CSpyItem* CSpyItemFactory::Copy(const CSpyItem& source) {
    const std::string className = source.GetClassName();
    for (const Kind& k : kKinds)
        if (className == k.name()) return k.copy(source);
    return nullptr;
}
