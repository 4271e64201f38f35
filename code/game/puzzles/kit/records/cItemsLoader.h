#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>

#include "game/puzzles/kit/records/ItemsSaveTraits.h"
#include "game/save/SaveReader.h"
#include "game/save/SaveValues.h"

class CRoomsManager;
class CSpyItem;

// Reads back what cItemsSaver wrote, in the same scheme, and never past the
// end of the record: a value that does not fit fails the reader, and every
// GetValue then answers false and leaves its destination as it was (a
// container is filled only once all its elements have been read).
//
// A scene item is found again by its full name through the rooms manager;
// the empty name gives null, and so does an item whose room or item no
// longer exists (the rooms manager or the item manager logs which), after
// which reading goes on: a null reference is a value like any other, in a
// container, as a set element or as a map key.
//
// A room reads its fields into scratch copies and takes them only when the
// whole record has been read, so a refused record changes nothing.
class cItemsLoader {
public:
    explicit cItemsLoader(CRoomsManager* rooms) : m_rooms(rooms) {}

    template <typename T>
    bool GetValue(SaveReader& in, T& value) const;

    CRoomsManager* GetRoomsManager() const { return m_rooms; }
    // The item a full name stored in a record stands for, as GetValue finds
    // it: for readers that read the names first and check them.
    CSpyItem* Find(const std::string& fullName) const { return FindItem(fullName); }

private:
    CSpyItem* FindItem(const std::string& fullName) const;
    template <typename C>
    bool GetSequence(SaveReader& in, C& values) const;

    CRoomsManager* m_rooms;
};

template <typename T>
bool cItemsLoader::GetValue(SaveReader& in, T& value) const {
    using namespace items_save;
    if constexpr (kIsItem<T>) {
        std::string name;
        if (!::GetValue(in, name)) return false;
        CSpyItem* item = FindItem(name);
        if constexpr (std::is_same_v<std::remove_cv_t<std::remove_pointer_t<T>>, CSpyItem>) {
            value = item;
        } else {
            // A reference kept as a kind of item reads back only as that kind.
            value = dynamic_cast<T>(item);
        }
        return true;
    } else if constexpr (IsPair<T>::value) {
        std::remove_cv_t<typename T::first_type> first{};
        typename T::second_type second{};
        if (!GetValue(in, first) || !GetValue(in, second)) return false;
        value = T(std::move(first), std::move(second));
        return true;
    } else if constexpr (kIsSequence<T>) {
        return GetSequence(in, value);
    } else if constexpr (IsMap<T>::value) {
        uint32_t count = 0;
        if (!in.getCount(count, minStoredSize<typename T::key_type>() + minStoredSize<typename T::mapped_type>()))
            return false;
        T read;
        for (uint32_t i = 0; i < count; ++i) {
            typename T::key_type key{};
            typename T::mapped_type mapped{};
            if (!GetValue(in, key) || !GetValue(in, mapped)) return false;
            // A key stored twice keeps the later value.
            read[std::move(key)] = std::move(mapped);
        }
        value.swap(read);
        return true;
    } else if constexpr (std::is_enum_v<T>) {
        return ::BaseGetValue(in, value);
    } else {
        return ::GetValue(in, value);
    }
}

template <typename C>
bool cItemsLoader::GetSequence(SaveReader& in, C& values) const {
    using Element = typename C::value_type;
    uint32_t count = 0;
    if (!in.getCount(count, items_save::minStoredSize<Element>())) return false;
    C read;
    for (uint32_t i = 0; i < count; ++i) {
        Element element{};
        if (!GetValue(in, element)) return false;
        if constexpr (items_save::IsSet<C>::value)
            read.insert(std::move(element));
        else
            read.push_back(std::move(element));
    }
    values.swap(read);
    return true;
}
