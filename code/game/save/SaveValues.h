#pragma once

// The value primitives of save records: free functions that append one value
// to a save buffer or read one back from a record. They add no tags, names,
// lengths or padding: a record is the bare concatenation of its values in
// the order its owner writes them, and the owner reads them back in the
// same order.
//
// Every value is stored little-endian with the exact width of the table
// below, whatever the width of the type in memory; records are written field
// by field, never as memory blocks.
//
//   bool                          1 byte, 0 or 1 (any other byte reads as true)
//   char, unsigned char           1 byte
//   short, unsigned short         2 bytes
//   int, unsigned int             4 bytes
//   unsigned long                 4 bytes (8 in memory on 64-bit Linux: values
//                                 above 0xFFFFFFFF do not survive; keep such
//                                 fields uint32_t)
//   float                         4 bytes, IEEE 754 single precision
//   enumerations                  4 bytes, the integer value (give a stored
//                                 enumeration a fixed underlying type, such as
//                                 enum class or ": int32_t", so that every
//                                 stored value is one it can hold)
//   POINT                         x, y as signed 32-bit
//   D3DXVECTOR2                   x, y as floats
//   aRect                         x, y as signed 16-bit, width, height as unsigned 16-bit
//   narrow string                 its bytes, then a 0 byte
//   wide string                   each character as 32 bits, then a 32-bit 0
//   pairs                         first, then second
//   aGDI                          its colour, 32-bit 0xAARRGGBB
//   aFont                         its colour (32-bit), then its size (float)
//   aCurve                        a 32-bit knot count, then x, y of each knot as signed 32-bit
//   vectors, lists, sets, maps    a 32-bit count, then the elements (maps: key, value)
//                                 in the container's order
//   tables (vectors of vectors)   a 32-bit row count, then each row as a vector
//
// A string is written up to its first 0 character, since that ends it for
// the reader. Reading never passes the end of the record: a value that does
// not fit, a string without its closing 0 or a count larger than the bytes
// left can hold fails the reader (see SaveReader), and a failed read leaves
// its destination unchanged (containers are filled only once every element
// has been read).

#include <bit>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <list>
#include <map>
#include <set>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "device/D3DXVECTOR2.h"
#include "game/save/SaveReader.h"
#include "game/save/SaveWriter.h"
#include "vorn/kernel/aRect.h"
#include "vorn/kernel/a_types.h"

class aCurve;
class aFont;
class aGDI;

static_assert(sizeof(short) == 2 && sizeof(int) == 4, "short and int must be 16 and 32 bits");
static_assert(sizeof(float) == 4 && std::numeric_limits<float>::is_iec559, "float must be IEEE 754 single");
static_assert(sizeof(wchar_t) == 4, "wide characters must be 32 bits");
static_assert(sizeof(POINT) == 8 && sizeof(D3DXVECTOR2) == 8, "POINT and D3DXVECTOR2 hold two 32-bit values");

namespace save_detail {

template <typename T>
inline constexpr bool kAlwaysFalse = false;

// The bytes a plain value of type T takes in a file.
template <typename T>
constexpr size_t storedWidth() {
    if constexpr (std::is_enum_v<T>) {
        static_assert(sizeof(T) <= 4, "an enumeration is stored in 4 bytes");
        return 4;
    } else if constexpr (std::is_same_v<T, bool>) {
        return 1;
    } else if constexpr (std::is_same_v<T, float>) {
        return 4;
    } else if constexpr (std::is_same_v<T, unsigned long>) {
        return 4;
    } else if constexpr (std::is_same_v<T, char> || std::is_same_v<T, signed char> ||
                         std::is_same_v<T, unsigned char> || std::is_same_v<T, short> ||
                         std::is_same_v<T, unsigned short> || std::is_same_v<T, int> ||
                         std::is_same_v<T, unsigned int>) {
        return sizeof(T);
    } else {
        static_assert(kAlwaysFalse<T>, "not a plain save value: give it a width in the save format first");
        return 0;
    }
}

template <typename T>
struct IsVector : std::false_type {};
template <typename T>
struct IsVector<std::vector<T>> : std::true_type {};

template <typename T>
struct IsPair : std::false_type {};
template <typename A, typename B>
struct IsPair<std::pair<A, B>> : std::true_type {};

// The fewest bytes one stored element of type T can take: a count is only
// believed when that many elements of this size fit in what is left.
template <typename T>
constexpr size_t minStoredSize() {
    if constexpr (std::is_same_v<T, std::string>) {
        return 1;
    } else if constexpr (std::is_same_v<T, std::wstring>) {
        return 4;
    } else if constexpr (std::is_same_v<T, POINT> || std::is_same_v<T, D3DXVECTOR2> || std::is_same_v<T, aRect>) {
        return 8;
    } else if constexpr (IsVector<T>::value) {
        return 4;
    } else if constexpr (IsPair<T>::value) {
        return minStoredSize<typename T::first_type>() + minStoredSize<typename T::second_type>();
    } else {
        return storedWidth<T>();
    }
}

}  // namespace save_detail

// --- the plain layer ---------------------------------------------------------

template <typename T>
void BasePutValue(SaveWriter& out, const T& value) {
    constexpr size_t width = save_detail::storedWidth<T>();
    if constexpr (std::is_enum_v<T>) {
        out.putU32(static_cast<uint32_t>(static_cast<std::underlying_type_t<T>>(value)));
    } else if constexpr (std::is_same_v<T, bool>) {
        out.putU8(value ? 1 : 0);
    } else if constexpr (std::is_same_v<T, float>) {
        out.putU32(std::bit_cast<uint32_t>(value));
    } else if constexpr (width == 1) {
        out.putU8(static_cast<uint8_t>(value));
    } else if constexpr (width == 2) {
        out.putU16(static_cast<uint16_t>(value));
    } else {
        out.putU32(static_cast<uint32_t>(value));
    }
}

template <typename T>
bool BaseGetValue(SaveReader& in, T& value) {
    constexpr size_t width = save_detail::storedWidth<T>();
    if constexpr (std::is_enum_v<T>) {
        uint32_t v = 0;
        if (!in.getU32(v)) return false;
        value = static_cast<T>(static_cast<std::underlying_type_t<T>>(v));
    } else if constexpr (std::is_same_v<T, bool>) {
        uint8_t v = 0;
        if (!in.getU8(v)) return false;
        value = v != 0;
    } else if constexpr (std::is_same_v<T, float>) {
        uint32_t v = 0;
        if (!in.getU32(v)) return false;
        value = std::bit_cast<float>(v);
    } else if constexpr (width == 1) {
        uint8_t v = 0;
        if (!in.getU8(v)) return false;
        value = static_cast<T>(v);
    } else if constexpr (width == 2) {
        uint16_t v = 0;
        if (!in.getU16(v)) return false;
        value = static_cast<T>(v);
    } else {
        uint32_t v = 0;
        if (!in.getU32(v)) return false;
        value = static_cast<T>(v);
    }
    return true;
}

void BasePutValue(SaveWriter& out, const POINT& value);
bool BaseGetValue(SaveReader& in, POINT& value);

// --- one overload per stored type ---------------------------------------------

void PutValue(SaveWriter& out, const bool& value);
void PutValue(SaveWriter& out, const char& value);
void PutValue(SaveWriter& out, const unsigned char& value);
void PutValue(SaveWriter& out, const short& value);
void PutValue(SaveWriter& out, const unsigned short& value);
void PutValue(SaveWriter& out, const int& value);
void PutValue(SaveWriter& out, const unsigned int& value);
void PutValue(SaveWriter& out, const unsigned long& value);
void PutValue(SaveWriter& out, const float& value);
void PutValue(SaveWriter& out, const POINT& value);
void PutValue(SaveWriter& out, const D3DXVECTOR2& value);
void PutValue(SaveWriter& out, const aRect& value);
void PutValue(SaveWriter& out, const std::string& value);
void PutValue(SaveWriter& out, const std::wstring& value);
void PutValue(SaveWriter& out, const std::pair<std::string, std::string>& value);
void PutValue(SaveWriter& out, const std::pair<D3DXVECTOR2, float>& value);
void PutValue(SaveWriter& out, const aGDI& value);
void PutValue(SaveWriter& out, const aFont& value);
void PutValue(SaveWriter& out, const aCurve& value);
// A character pointer would otherwise be stored as a bool.
void PutValue(SaveWriter& out, const char* value) = delete;
void PutValue(SaveWriter& out, const wchar_t* value) = delete;

bool GetValue(SaveReader& in, bool& value);
bool GetValue(SaveReader& in, char& value);
bool GetValue(SaveReader& in, unsigned char& value);
bool GetValue(SaveReader& in, short& value);
bool GetValue(SaveReader& in, unsigned short& value);
bool GetValue(SaveReader& in, int& value);
bool GetValue(SaveReader& in, unsigned int& value);
bool GetValue(SaveReader& in, unsigned long& value);
bool GetValue(SaveReader& in, float& value);
bool GetValue(SaveReader& in, POINT& value);
bool GetValue(SaveReader& in, D3DXVECTOR2& value);
bool GetValue(SaveReader& in, aRect& value);
bool GetValue(SaveReader& in, std::string& value);
bool GetValue(SaveReader& in, std::wstring& value);
bool GetValue(SaveReader& in, std::pair<std::string, std::string>& value);
bool GetValue(SaveReader& in, std::pair<D3DXVECTOR2, float>& value);
// Sets the drawing context's colour.
bool GetValue(SaveReader& in, aGDI& value);
// Sets the font's colour, then its size.
bool GetValue(SaveReader& in, aFont& value);
// Clears the curve, adds the knots in stored order and, when there are any,
// starts its motion from the beginning.
bool GetValue(SaveReader& in, aCurve& value);

// --- counted containers ------------------------------------------------------

namespace save_detail {

inline void putCount(SaveWriter& out, size_t count) { out.putU32(static_cast<uint32_t>(count)); }

}  // namespace save_detail

template <typename T>
void PutListValues(SaveWriter& out, const std::vector<T>& values) {
    save_detail::putCount(out, values.size());
    for (const T& v : values) PutValue(out, v);
}

template <typename T>
void PutListValues(SaveWriter& out, const std::list<T>& values) {
    save_detail::putCount(out, values.size());
    for (const T& v : values) PutValue(out, v);
}

template <typename T>
void PutListValues(SaveWriter& out, const std::set<T>& values) {
    save_detail::putCount(out, values.size());
    for (const T& v : values) PutValue(out, v);
}

template <typename K, typename V>
void PutListValues(SaveWriter& out, const std::map<K, V>& values) {
    save_detail::putCount(out, values.size());
    for (const auto& [key, value] : values) {
        PutValue(out, key);
        PutValue(out, value);
    }
}

template <typename T>
bool GetListValues(SaveReader& in, std::vector<T>& values) {
    uint32_t count = 0;
    if (!in.getCount(count, save_detail::minStoredSize<T>())) return false;
    std::vector<T> read(count);
    for (T& v : read)
        if (!GetValue(in, v)) return false;
    values.swap(read);
    return true;
}

template <typename T>
bool GetListValues(SaveReader& in, std::list<T>& values) {
    uint32_t count = 0;
    if (!in.getCount(count, save_detail::minStoredSize<T>())) return false;
    std::list<T> read;
    for (uint32_t i = 0; i < count; ++i) {
        T v{};
        if (!GetValue(in, v)) return false;
        read.push_back(std::move(v));
    }
    values.swap(read);
    return true;
}

template <typename T>
bool GetListValues(SaveReader& in, std::set<T>& values) {
    uint32_t count = 0;
    if (!in.getCount(count, save_detail::minStoredSize<T>())) return false;
    std::set<T> read;
    for (uint32_t i = 0; i < count; ++i) {
        T v{};
        if (!GetValue(in, v)) return false;
        read.insert(std::move(v));
    }
    values.swap(read);
    return true;
}

// A key stored twice keeps the later value.
template <typename K, typename V>
bool GetListValues(SaveReader& in, std::map<K, V>& values) {
    uint32_t count = 0;
    const size_t entry = save_detail::minStoredSize<K>() + save_detail::minStoredSize<V>();
    if (!in.getCount(count, entry)) return false;
    std::map<K, V> read;
    for (uint32_t i = 0; i < count; ++i) {
        K key{};
        V value{};
        if (!GetValue(in, key) || !GetValue(in, value)) return false;
        read[std::move(key)] = std::move(value);
    }
    values.swap(read);
    return true;
}

template <typename T>
void PutTableValues(SaveWriter& out, const std::vector<std::vector<T>>& rows) {
    save_detail::putCount(out, rows.size());
    for (const std::vector<T>& row : rows) PutListValues(out, row);
}

template <typename T>
bool GetTableValues(SaveReader& in, std::vector<std::vector<T>>& rows) {
    uint32_t count = 0;
    if (!in.getCount(count, save_detail::minStoredSize<std::vector<T>>())) return false;
    std::vector<std::vector<T>> read(count);
    for (std::vector<T>& row : read)
        if (!GetListValues(in, row)) return false;
    rows.swap(read);
    return true;
}
