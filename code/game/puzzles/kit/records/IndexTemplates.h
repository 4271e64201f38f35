#pragma once

// References from one record of a room to another record of the same room
// (an edit box of its manager, a cell of a maze), kept in a save as the
// record's 1-based position in its container: 0 stands for none, and for a
// value the container does not hold. Scene items are never stored this
// way: cItemsSaver writes them by full name.

#include <cstdint>
#include <iterator>
#include <memory>

// The position of the first element equal to value; 0 when none is.
template <typename It, typename V>
uint32_t FindIndex1_N(It begin, It end, const V& value) {
    uint32_t position = 1;
    for (It it = begin; it != end; ++it, ++position)
        if (*it == value) return position;
    return 0;
}

// out = the element at the 1-based position; a value-initialised one (null
// for pointers) for 0 or a position past the end.
template <typename It, typename Out>
void GetItemByIndex1_N(It begin, It end, uint32_t index, Out& out) {
    out = Out{};
    if (index == 0) return;
    uint32_t position = 1;
    for (It it = begin; it != end; ++it, ++position)
        if (position == index) {
            out = *it;
            return;
        }
}

// Over a map: the position of the first entry whose mapped value equals
// value; 0 when none does.
template <typename It, typename V>
uint32_t FindIndex1_N_byFirst(It begin, It end, const V& value) {
    uint32_t position = 1;
    for (It it = begin; it != end; ++it, ++position)
        if (it->second == value) return position;
    return 0;
}

// Over a map: out = the mapped value of the entry at the position; a
// value-initialised one for 0 or a position past the end.
template <typename It, typename Out>
void GetItemByIndex1_N_byFirst(It begin, It end, uint32_t index, Out& out) {
    out = Out{};
    if (index == 0) return;
    uint32_t position = 1;
    for (It it = begin; it != end; ++it, ++position)
        if (position == index) {
            out = it->second;
            return;
        }
}

// Over a container of records held by value: the position of the record at
// that address; 0 when none is (null included).
template <typename It, typename P>
uint32_t FindPtrIndex1_N(It begin, It end, const P* pointer) {
    if (pointer == nullptr) return 0;
    uint32_t position = 1;
    for (It it = begin; it != end; ++it, ++position)
        if (std::addressof(*it) == pointer) return position;
    return 0;
}

// out = the address of the record at the position; null for 0 or a
// position past the end.
template <typename It, typename P>
void GetItemByPtrIndex1_N(It begin, It end, uint32_t index, P*& out) {
    out = nullptr;
    if (index == 0) return;
    uint32_t position = 1;
    for (It it = begin; it != end; ++it, ++position)
        if (position == index) {
            out = std::addressof(*it);
            return;
        }
}

// Over a map: true, with outKey the key of the first entry whose mapped
// value equals value; false, with outKey value-initialised, when none does.
template <typename It, typename V, typename K>
bool find_first_by_second(It begin, It end, const V& value, K& outKey) {
    for (It it = begin; it != end; ++it)
        if (it->second == value) {
            outKey = it->first;
            return true;
        }
    outKey = K{};
    return false;
}

// A copy of the iterator n steps forward (n > 0) or -n steps back (n < 0).
// The caller keeps the move inside the container.
template <typename It>
It GetInc(It it, int n) {
    std::advance(it, n);
    return it;
}

// Moves the iterator itself n steps, as GetInc, and returns it.
template <typename It>
It& Inc(It& it, int n) {
    std::advance(it, n);
    return it;
}
