#pragma once

// What the puzzle records' saver and loader need to know of a stored type:
// whether it is a scene item reference, a pair, a counted sequence or a
// map, and the fewest bytes one stored value of it can take (a stored count
// is only believed when that many values can still follow).

#include <cstddef>
#include <deque>
#include <list>
#include <map>
#include <set>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "device/D3DXVECTOR2.h"
#include "vorn/kernel/aRect.h"
#include "vorn/kernel/a_types.h"

class CSpyItem;

namespace items_save {

// A pointer to a scene item of any kind: stored as the item's full name.
template <typename T>
inline constexpr bool kIsItem =
    std::is_pointer_v<T>&& std::is_base_of_v<CSpyItem, std::remove_cv_t<std::remove_pointer_t<T>>>;

template <typename T>
struct IsPair : std::false_type {};
template <typename A, typename B>
struct IsPair<std::pair<A, B>> : std::true_type {};

// Containers read back element by element in stored order.
template <typename T>
struct IsVector : std::false_type {};
template <typename T>
struct IsVector<std::vector<T>> : std::true_type {};
template <typename T>
struct IsDeque : std::false_type {};
template <typename T>
struct IsDeque<std::deque<T>> : std::true_type {};
template <typename T>
struct IsList : std::false_type {};
template <typename T>
struct IsList<std::list<T>> : std::true_type {};
template <typename T>
struct IsSet : std::false_type {};
template <typename T>
struct IsSet<std::set<T>> : std::true_type {};
template <typename T>
struct IsMap : std::false_type {};
template <typename K, typename V>
struct IsMap<std::map<K, V>> : std::true_type {};

template <typename T>
inline constexpr bool kIsSequence = IsVector<T>::value || IsDeque<T>::value || IsList<T>::value || IsSet<T>::value;

template <typename T>
constexpr size_t minStoredSize() {
    if constexpr (kIsItem<T> || std::is_same_v<T, std::string>) {
        return 1;  // the empty name: its 0 byte
    } else if constexpr (std::is_same_v<T, std::wstring>) {
        return 4;
    } else if constexpr (std::is_same_v<T, D3DXVECTOR2> || std::is_same_v<T, aRect> || std::is_same_v<T, POINT>) {
        return 8;
    } else if constexpr (IsPair<T>::value) {
        return minStoredSize<typename T::first_type>() + minStoredSize<typename T::second_type>();
    } else if constexpr (kIsSequence<T> || IsMap<T>::value) {
        return 4;  // the count of an empty one
    } else if constexpr (std::is_enum_v<T>) {
        return 4;
    } else if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, unsigned long>) {
        return std::is_same_v<T, bool> ? 1 : 4;
    } else if constexpr (std::is_arithmetic_v<T>) {
        return sizeof(T);
    } else {
        return 1;  // a kind the save primitives know: at least one byte
    }
}

}  // namespace items_save
