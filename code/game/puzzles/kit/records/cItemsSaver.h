#pragma once

#include <string>
#include <type_traits>

#include "game/puzzles/kit/records/ItemsSaveTraits.h"
#include "game/save/SaveValues.h"
#include "game/save/SaveWriter.h"

class CRoomsManager;
class CSpyItem;

// Writes a puzzle room's own fields into its record, after the room base's
// part. One scheme for every stored type:
//
//   scene item (CSpyItem*)        its full name, room ":" item, as a string;
//                                 the empty string for none
//   pair                          first, then second
//   vector, deque, list, set      a 32-bit count, then each element in order
//   map                           a 32-bit count, then key and value of each
//                                 entry in key order
//   anything else                 as the save primitives store it (SaveValues.h)
//
// so containers of containers, of pairs and of items need no code of their
// own. A room makes one on the stack in its SaveSelf and hands it, with the
// writer, to each toolkit member that saves itself.
class cItemsSaver {
public:
    explicit cItemsSaver(CRoomsManager* rooms) : m_rooms(rooms) {}

    template <typename T>
    void PutValue(SaveWriter& out, const T& value) const;

    CRoomsManager* GetRoomsManager() const { return m_rooms; }

private:
    static void PutItem(SaveWriter& out, const CSpyItem* item);

    CRoomsManager* m_rooms;
};

template <typename T>
void cItemsSaver::PutValue(SaveWriter& out, const T& value) const {
    using namespace items_save;
    if constexpr (kIsItem<T>) {
        PutItem(out, value);
    } else if constexpr (IsPair<T>::value) {
        PutValue(out, value.first);
        PutValue(out, value.second);
    } else if constexpr (kIsSequence<T>) {
        out.putU32(static_cast<uint32_t>(value.size()));
        for (const auto& element : value) PutValue(out, element);
    } else if constexpr (IsMap<T>::value) {
        out.putU32(static_cast<uint32_t>(value.size()));
        for (const auto& [key, mapped] : value) {
            PutValue(out, key);
            PutValue(out, mapped);
        }
    } else if constexpr (std::is_enum_v<T>) {
        ::BasePutValue(out, value);
    } else {
        ::PutValue(out, value);
    }
}
