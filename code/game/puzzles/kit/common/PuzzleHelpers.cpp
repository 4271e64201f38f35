/*
 * Implements the shared puzzle helpers declared in the header: geometry on items and aRects,
 * number and text conversion, case-blind string matching and random orders. The functions hold no
 * state of their own between calls. Only random_genorder draws from a_rand here. Failures are
 * logged through a_log or turned into fixed values rather than stopping the game. Numbers bound
 * for 16-bit rectangle fields pass through toShort, makeRect or a mask, so out-of-range values
 * wrap or become 0 instead of being undefined.
 */
#include "game/puzzles/kit/common/PuzzleHelpers.h"

#include <cctype>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <set>

#include "game/resources/CResManager.h"
#include "game/scene/CSpyItem.h"
#include "vorn/file/aOptionsFile.h"

namespace {

// Truncated toward zero and cut to 16 bits; NaN and values beyond the
// range of an int give 0 rather than undefined behaviour.
int16_t toShort(float value) {
    // The bounds are 2^31 as floats; the largest float below 2147483648 still fits an int32, and
    // NaN fails both tests. Example: -3.9 gives -3, and 70000.7 gives 70000, whose low 16 bits are
    // 4464.
    if (!(value > -2147483648.0f && value < 2147483648.0f)) return 0;
    return static_cast<int16_t>(static_cast<int32_t>(value));
}

aRect makeRect(int x, int y, int width, int height) {
    // Every field is cut to 16 bits, so x and y wrap outside -32768..32767 and width and height
    // wrap outside 0..65535.
    return aRect(static_cast<short>(x), static_cast<short>(y), static_cast<unsigned short>(width),
                 static_cast<unsigned short>(height));
}

}  // namespace

aRect GetRect(const CSpyItem& item) {
    const D3DXVECTOR2 at = item.GetCoord();
    return aRect(toShort(at.x), toShort(at.y), item.GetWidth(), item.GetHeight());
}

D3DXVECTOR2 GetCenter(const CSpyItem& item) {
    const D3DXVECTOR2 at = item.GetCoord();
    // The halves are whole pixels, so an item 5 wide at x 10 has its centre at 12; SetCenter below
    // subtracts the same halves, so the two agree.
    return D3DXVECTOR2(at.x + static_cast<float>(item.GetWidth() / 2), at.y + static_cast<float>(item.GetHeight() / 2));
}

void SetCenter(CSpyItem& item, const D3DXVECTOR2& centre) {
    item.SetCoord(D3DXVECTOR2(centre.x - static_cast<float>(item.GetWidth() / 2),
                              centre.y - static_cast<float>(item.GetHeight() / 2)));
}

D3DXVECTOR2 GetCenter(const aRect& rect) {
    return D3DXVECTOR2(static_cast<float>(rect.x + rect.w / 2), static_cast<float>(rect.y + rect.h / 2));
}

bool isPointInRect(float x, float y, float width, float height, float px, float py) {
    // Left and top edges are inside and right and bottom edges are not: a rect 10 wide at 0 holds
    // 9.99 but not 10.
    return x <= px && px < x + width && y <= py && py < y + height;
}

int FindPointState(const aRect& rect, float px, float py) {
    const float left = rect.x, top = rect.y;
    const float right = left + rect.w, bottom = top + rect.h;
    // The strict tests leave the corner lines out. For rect (0, 0, 10, 10), (-3, 5) gives 0 but
    // (-3, 0) gives 4, while a point on the left edge itself, (0, 5), counts as left.
    const bool withinRows = top < py && py < bottom;
    const bool withinColumns = left < px && px < right;
    if (px <= left && withinRows) return 0;
    if (px >= right && withinRows) return 1;
    if (py <= top && withinColumns) return 2;
    if (py >= bottom && withinColumns) return 3;
    return 4;
}

aRect GetLeftRect(const aRect& rect, int gap, int size) {
    // The strip ends gap pixels before the rectangle: x 100, gap 4 and size 20 give x 76, ending
    // at 96.
    return makeRect(rect.x - (size + gap), rect.y, size, rect.h);
}

aRect GetRightRect(const aRect& rect, int gap, int size) {
    return makeRect(rect.x + rect.w + gap, rect.y, size, rect.h);
}

aRect GetUpRect(const aRect& rect, int gap, int size) { return makeRect(rect.x, rect.y - (size + gap), rect.w, size); }

aRect GetDownRect(const aRect& rect, int gap, int size) {
    return makeRect(rect.x, rect.y + rect.h + gap, rect.w, size);
}

// %g keeps six significant digits, so 1234567 prints as 1.23457e+06.
std::string itos(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

aRect StringToRect(const std::string& text) {
    short fields[4] = {0, 0, 0, 0};
    const char* at = text.c_str();
    // strtol skips leading blanks and stops at the first character that is not a digit. So "10 20
    // x 5" fills x and y with 10 and 20, stops at x, and leaves width and height 0.
    for (short& field : fields) {
        char* end = nullptr;
        const long value = std::strtol(at, &end, 10);
        if (end == at) break;
        // As a 16-bit conversion of the number stores it: the low 16 bits.
        field = static_cast<short>(static_cast<unsigned short>(static_cast<unsigned long>(value) & 0xFFFFu));
        at = end;
    }
    // A negative width or height shows as its 16-bit pattern: -1 becomes 65535.
    return aRect(fields[0], fields[1], static_cast<unsigned short>(fields[2]), static_cast<unsigned short>(fields[3]));
}

bool compare(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

bool compare(const std::wstring& a, const std::wstring& b) { return a == b; }

std::string& upper_string(std::string& text) {
    // Spaces are skipped because clearing bit 5 of a space would turn it into a zero byte.
    for (char& c : text)
        if (c != ' ') c = static_cast<char>(static_cast<unsigned char>(c) & ~0x20u);
    return text;
}

void keyToStringList(std::list<std::string>& list, const std::string& text) {
    aOptionsFile::keyToStringList(&list, text);
}

int OutNumbersFromEndOfString(std::string& text) {
    size_t start = text.size();
    while (start > 1 && std::isdigit(static_cast<unsigned char>(text[start - 1]))) --start;
    if (start == text.size()) return 0;
    long long value = 0;
    for (size_t i = start; i < text.size(); ++i) {
        value = value * 10 + (text[i] - '0');
        // Clamping at each digit keeps value * 10 + 9 within a long long, however many digits
        // follow.
        if (value > INT_MAX) value = INT_MAX;
    }
    text.erase(start);
    return static_cast<int>(value);
}

bool CheckStrings(const std::list<std::string>& given, const std::list<std::string>& expected, int* matchedCount,
                  bool* firstMatched) {
    std::set<std::string> matched;
    // Example: given {"a, b"} against expected {"B", "A"}, a matches the second string and b the
    // first. That sets firstMatched, leaves matchedCount at 2 and returns true.
    for (const std::string& entry : given) {
        std::list<std::string> pieces;
        keyToStringList(pieces, entry);
        for (const std::string& piece : pieces) {
            // With nothing expected, every piece is passed over and the result is true, since the
            // matched set stays as empty as the list.
            if (expected.empty()) continue;
            bool found = false;
            bool first = true;
            for (const std::string& want : expected) {
                if (compare(piece, want)) {
                    // The set counts each expected string once, so an expected list that repeats a
                    // string never reaches its full size and gives false.
                    matched.insert(want);
                    if (matchedCount != nullptr) *matchedCount = static_cast<int>(matched.size());
                    if (first && firstMatched != nullptr) *firstMatched = true;
                    found = true;
                    break;
                }
                first = false;
            }
            if (!found) return false;
        }
    }
    return matched.size() == expected.size();
}

bool SafeGoSectionByName(aOptionsFile& options, const std::string& section, const std::string& roomName) {
    if (options.goSectionByName(section)) return true;
    a_log("Cann't find Section \"%s\" in room <%s>", section.c_str(), roomName.c_str());
    return false;
}

void random_genorder(unsigned count, unsigned short range, std::vector<unsigned short>& out,
                     const std::list<unsigned short>* excluded) {
    out.clear();
    std::set<unsigned short> skipped;
    if (excluded != nullptr)
        for (const unsigned short value : *excluded)
            if (value < range) skipped.insert(value);
    // Excluded values are counted once each and only within the range, so
    // the passes below always have values left to draw.
    const unsigned usable = range - static_cast<unsigned>(skipped.size());
    if (usable == 0) {
        a_log("random_genorder(). No usable value below %u", static_cast<unsigned>(range));
        return;
    }
    // uses counts how often each value has gone out, and pass is the number of full runs done. A
    // value is taken only while its uses do not exceed pass, so no value starts its next run
    // before every usable value has finished the current one.
    std::vector<unsigned> uses(range, 0);
    unsigned pass = 0;
    unsigned produced = 0;
    for (;;) {
        unsigned short r = 0;
        do {
            r = static_cast<unsigned short>(a_rand(static_cast<unsigned>(range)));
        } while (skipped.count(r) != 0);
        if (produced == count) break;
        // Example: range 4 with {1, 9} excluded. 9 lies outside the range and is ignored, so
        // usable is 3. After 3 values pass becomes 1, and 0, 2 and 3 may each go out a second
        // time.
        if (produced > 0 && produced % usable == 0 && pass < produced / usable) ++pass;
        if (uses[r] > pass) continue;
        out.push_back(r);
        ++uses[r];
        ++produced;
    }
}

// ---- a puzzle room's build and reset

bool IsTimeToBuild(CRoomBase::STATE state, const CResManager* res) {
    return state == CRoomBase::kQueued && res != nullptr && res->IsResourcesLoaded();
}

bool HasBeenBuilt(CRoomBase::STATE state) {
    // Every other state counts as built.
    return state != CRoomBase::kConstructed && state != CRoomBase::kWired && state != CRoomBase::kQueued;
}
