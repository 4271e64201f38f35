#pragma once

// Small procedures the puzzle rooms share: item rectangles and centres,
// sides and neighbouring strips of rectangles, text and number conversion,
// string lists and comparisons, and random orders.

#include <cmath>
#include <cstdint>
#include <list>
#include <string>
#include <vector>

#include "device/D3DXVECTOR2.h"
#include "game/rooms/CRoomBase.h"
#include "game/scene/CSpyObject.h"
#include "vorn/kernel/aLog.h"
#include "vorn/kernel/aRect.h"
#include "vorn/kernel/a_random.h"

class aOptionsFile;
class CResManager;
class CSpyItem;

// ---- item geometry (an item's coordinate is its top-left corner)

// The item's coordinate truncated toward zero to 16 bits, and its size.
aRect GetRect(const CSpyItem& item);
// (x + width / 2, y + height / 2), the halves in whole pixels.
D3DXVECTOR2 GetCenter(const CSpyItem& item);
// Moves the item so that GetCenter gives `centre`.
void SetCenter(CSpyItem& item, const D3DXVECTOR2& centre);
D3DXVECTOR2 GetCenter(const aRect& rect);
// x <= px < x + width and y <= py < y + height.
bool isPointInRect(float x, float y, float width, float height, float px, float py);
// Whether a value read from a record is a number at all: the check every
// reader makes before it takes a float.
namespace kit {
inline bool finite(float value) { return std::isfinite(value); }
inline bool finite(const D3DXVECTOR2& v) { return std::isfinite(v.x) && std::isfinite(v.y); }
// Whether a place can be saved with the scene's objects, whose record holds
// coordinates of -32768..32767 only: what a room puts on the scene must lie
// there, or the game refuses its own save at the next Play.
inline bool inScene(double v) { return v >= CSpyObject::kMinSavedCoordinate && v <= CSpyObject::kMaxSavedCoordinate; }
template <typename Place>
requires requires(const Place& p) { p.x + p.y; }
bool inScene(const Place& p) { return inScene(static_cast<double>(p.x)) && inScene(static_cast<double>(p.y)); }
}  // namespace kit
template <typename T>
T sqr(T value) {
    return value * value;
}

// ---- sides of a rectangle

// On which side of the rectangle the point lies: 0 left, 1 right, 2 above,
// 3 below (each only within the span of that side), 4 anywhere else:
// inside, in a corner's region or on an edge's extension.
int FindPointState(const aRect& rect, float px, float py);
// The strip `size` pixels wide (high) beside the rectangle, `gap` pixels away.
aRect GetLeftRect(const aRect& rect, int gap, int size);
aRect GetRightRect(const aRect& rect, int gap, int size);
aRect GetUpRect(const aRect& rect, int gap, int size);
aRect GetDownRect(const aRect& rect, int gap, int size);

// ---- text and values

// The number as printf's %g writes it ("3", "2.5", "1e+20").
std::string itos(double value);
// "x y width height" as signed 16-bit numbers; fields the text does not
// give are 0.
aRect StringToRect(const std::string& text);
// The colour (0xAARRGGBB) with its alpha byte replaced.
inline uint32_t SETA(uint32_t colour, uint8_t alpha) {
    return (colour & 0x00FFFFFFu) | (static_cast<uint32_t>(alpha) << 24);
}
// Equal without regard to ASCII letter case.
bool compare(const std::string& a, const std::string& b);
// Equal character for character.
bool compare(const std::wstring& a, const std::wstring& b);
// Clears bit 5 of every byte but spaces, which turns the ASCII letters of
// a name into capitals; changes the text and returns it.
std::string& upper_string(std::string& text);
// Appends the pieces of the text between commas and spaces to the list
// (not emptied first); any length.
void keyToStringList(std::list<std::string>& list, const std::string& text);
// Takes the decimal digits off the end of the text and returns their value
// (0 when it ends in none). The first character is never taken: "7" stays
// and gives 0, "A12" becomes "A" and gives 12. A value too large for an int
// gives the largest int.
int OutNumbersFromEndOfString(std::string& text);
// Splits every string of `given` into pieces and tests each against
// `expected` without regard to case. False at the first piece that matches
// none; otherwise true when the pieces matched every expected string.
// matchedCount gets the number of distinct expected strings matched so far;
// firstMatched is set (never cleared) when the first expected string is
// matched.
bool CheckStrings(const std::list<std::string>& given, const std::list<std::string>& expected,
                  int* matchedCount = nullptr, bool* firstMatched = nullptr);
// Selects the section; when there is none, logs it with the room's name and
// returns false.
bool SafeGoSectionByName(aOptionsFile& options, const std::string& section, const std::string& roomName);

// ---- random orders

// Fills `out` (emptied first) with `count` values of 0 to range - 1 but the
// excluded ones, in shuffled passes: every run of as many values as there
// are usable ones holds each usable value once (the last run may be cut
// short). With no usable value `out` stays empty and it is logged.
void random_genorder(unsigned count, unsigned short range, std::vector<unsigned short>& out,
                     const std::list<unsigned short>* excluded = nullptr);

// A random value of 0 to range - 1 that differs from `previous`. When no
// value of the range differs from it (a range of one or none), it logs and
// returns 0, the only value there is.
template <typename T>
T gennewrandval(T range, T previous) {
    if (range <= 1) {
        if (range < 1 || previous == 0)
            a_log("gennewrandval(). No value below %d differs from %d", static_cast<int>(range),
                  static_cast<int>(previous));
        return 0;
    }
    for (;;) {
        const T value = static_cast<T>(a_rand(static_cast<unsigned>(range)));
        if (value != previous) return value;
    }
}

// ---- a puzzle room's build and reset

// Whether a room's AfterLoadInit builds it now: queued for its build, with
// its resources loaded (a null manager has none). Any other call leaves the
// room as it is.
bool IsTimeToBuild(CRoomBase::STATE state, const CResManager* res);
// Whether a room's Reset has a build to undo: a room made, wired or only
// queued has never been built and keeps what it has.
bool HasBeenBuilt(CRoomBase::STATE state);
