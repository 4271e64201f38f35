/*
 * Implements the non-template save overloads. Plain types forward to the width-driven template
 * layer, and compound types are written and read as sequences of those primitives. Each reader
 * collects into locals or a temporary and touches its destination only after every part has been
 * read, so a failed read leaves the destination as it was. Strings are read by scanning the unread
 * bytes for their terminator rather than through a count. The curve reader bounds its knot count
 * by the bytes left before it allocates.
 */
#include "game/save/SaveValues.h"

#include <cstring>

#include "vorn/curves/aCurve.h"
#include "vorn/gfx/aFont.h"
#include "vorn/gfx/aGDI.h"

void BasePutValue(SaveWriter& out, const POINT& value) {
    // Coordinates go through uint32_t, so negative values keep their two's-complement bits: -1 is
    // written as FF FF FF FF and reads back as -1.
    out.putU32(static_cast<uint32_t>(value.x));
    out.putU32(static_cast<uint32_t>(value.y));
}

bool BaseGetValue(SaveReader& in, POINT& value) {
    uint32_t x = 0, y = 0;
    if (!in.getU32(x) || !in.getU32(y)) return false;
    value.x = static_cast<int32_t>(x);
    value.y = static_cast<int32_t>(y);
    return true;
}

void PutValue(SaveWriter& out, const bool& value) { BasePutValue(out, value); }
void PutValue(SaveWriter& out, const char& value) { BasePutValue(out, value); }
void PutValue(SaveWriter& out, const unsigned char& value) { BasePutValue(out, value); }
void PutValue(SaveWriter& out, const short& value) { BasePutValue(out, value); }
void PutValue(SaveWriter& out, const unsigned short& value) { BasePutValue(out, value); }
void PutValue(SaveWriter& out, const int& value) { BasePutValue(out, value); }
void PutValue(SaveWriter& out, const unsigned int& value) { BasePutValue(out, value); }
void PutValue(SaveWriter& out, const unsigned long& value) { BasePutValue(out, value); }
void PutValue(SaveWriter& out, const float& value) { BasePutValue(out, value); }
void PutValue(SaveWriter& out, const POINT& value) { BasePutValue(out, value); }

bool GetValue(SaveReader& in, bool& value) { return BaseGetValue(in, value); }
bool GetValue(SaveReader& in, char& value) { return BaseGetValue(in, value); }
bool GetValue(SaveReader& in, unsigned char& value) { return BaseGetValue(in, value); }
bool GetValue(SaveReader& in, short& value) { return BaseGetValue(in, value); }
bool GetValue(SaveReader& in, unsigned short& value) { return BaseGetValue(in, value); }
bool GetValue(SaveReader& in, int& value) { return BaseGetValue(in, value); }
bool GetValue(SaveReader& in, unsigned int& value) { return BaseGetValue(in, value); }
bool GetValue(SaveReader& in, unsigned long& value) { return BaseGetValue(in, value); }
bool GetValue(SaveReader& in, float& value) { return BaseGetValue(in, value); }
bool GetValue(SaveReader& in, POINT& value) { return BaseGetValue(in, value); }

void PutValue(SaveWriter& out, const D3DXVECTOR2& value) {
    PutValue(out, value.x);
    PutValue(out, value.y);
}

bool GetValue(SaveReader& in, D3DXVECTOR2& value) {
    float x = 0, y = 0;
    if (!GetValue(in, x) || !GetValue(in, y)) return false;
    value = D3DXVECTOR2(x, y);
    return true;
}

void PutValue(SaveWriter& out, const aRect& value) {
    PutValue(out, static_cast<const short&>(value.x));
    PutValue(out, static_cast<const short&>(value.y));
    PutValue(out, static_cast<const unsigned short&>(value.w));
    PutValue(out, static_cast<const unsigned short&>(value.h));
}

bool GetValue(SaveReader& in, aRect& value) {
    short x = 0, y = 0;
    unsigned short w = 0, h = 0;
    if (!GetValue(in, x) || !GetValue(in, y) || !GetValue(in, w) || !GetValue(in, h)) return false;
    value = aRect(x, y, w, h);
    return true;
}

void PutValue(SaveWriter& out, const std::string& value) {
    // strlen stops at the first embedded 0, so a string holding a, b, 0, c, d is written as a, b,
    // 0 and reads back as "ab".
    const size_t length = std::strlen(value.c_str());
    out.putBytes(value.data(), length);
    out.putU8(0);
}

bool GetValue(SaveReader& in, std::string& value) {
    // Returning before the scan keeps the earlier failure as the logged reason and leaves value
    // unchanged.
    if (in.failed()) return false;
    const size_t at = in.offset();
    // The search covers only the unread bytes, so a text without its terminator fails instead of
    // being read past the record.
    const void* end = std::memchr(in.position(), 0, in.remaining());
    if (end == nullptr) {
        in.fail("a text at offset " + std::to_string(at) + " without its closing 0 byte");
        return false;
    }
    const size_t length = static_cast<size_t>(static_cast<const unsigned char*>(end) - in.position());
    value.assign(reinterpret_cast<const char*>(in.position()), length);
    // length + 1 also consumes the closing 0: the bytes 'h', 'i', 0 give "hi" and move the reader
    // 3 bytes.
    in.skip(length + 1);
    return true;
}

void PutValue(SaveWriter& out, const std::wstring& value) {
    for (const wchar_t ch : value) {
        if (ch == 0) break;
        out.putU32(static_cast<uint32_t>(ch));
    }
    out.putU32(0);
}

bool GetValue(SaveReader& in, std::wstring& value) {
    if (in.failed()) return false;
    const size_t at = in.offset();
    const unsigned char* p = in.position();
    // Only whole 4-byte units are scanned; with 10 bytes left, 2 units are checked and the last 2
    // bytes can never be part of the text.
    const size_t units = in.remaining() / 4;
    std::wstring read;
    for (size_t i = 0; i < units; ++i, p += 4) {
        const uint32_t ch = static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
                            (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
        if (ch == 0) {
            // Consumes the characters plus the closing 0: a terminator at unit i = 2 moves the
            // reader 12 bytes.
            in.skip(4 * (i + 1));
            value.swap(read);
            return true;
        }
        // Each 32-bit unit becomes one wchar_t, which the header requires to be 4 bytes wide.
        read += static_cast<wchar_t>(ch);
    }
    in.fail("a wide text at offset " + std::to_string(at) + " without its closing 0 character");
    return false;
}

void PutValue(SaveWriter& out, const std::pair<std::string, std::string>& value) {
    PutValue(out, value.first);
    PutValue(out, value.second);
}

bool GetValue(SaveReader& in, std::pair<std::string, std::string>& value) {
    std::pair<std::string, std::string> read;
    // Reading into a temporary pair keeps value unchanged when the second string fails.
    if (!GetValue(in, read.first) || !GetValue(in, read.second)) return false;
    value.swap(read);
    return true;
}

void PutValue(SaveWriter& out, const std::pair<D3DXVECTOR2, float>& value) {
    PutValue(out, value.first);
    PutValue(out, value.second);
}

bool GetValue(SaveReader& in, std::pair<D3DXVECTOR2, float>& value) {
    std::pair<D3DXVECTOR2, float> read;
    if (!GetValue(in, read.first) || !GetValue(in, read.second)) return false;
    value = read;
    return true;
}

void PutValue(SaveWriter& out, const aGDI& value) { out.putU32(value.GetColor()); }

bool GetValue(SaveReader& in, aGDI& value) {
    uint32_t colour = 0;
    if (!in.getU32(colour)) return false;
    value.SetColor(colour);
    return true;
}

void PutValue(SaveWriter& out, const aFont& value) {
    out.putU32(value.getColor());
    PutValue(out, value.getSize());
}

bool GetValue(SaveReader& in, aFont& value) {
    uint32_t colour = 0;
    float size = 0;
    // Colour and size are both read before either setter runs, so a short record changes neither.
    if (!in.getU32(colour) || !GetValue(in, size)) return false;
    value.setColor(colour);
    value.setSize(size);
    return true;
}

void PutValue(SaveWriter& out, const aCurve& value) {
    const int count = value.GetSize();
    out.putU32(static_cast<uint32_t>(count));
    for (int i = 0; i < count; ++i) {
        int x = 0, y = 0;
        value.GetKnot(static_cast<unsigned>(i), x, y);
        PutValue(out, x);
        PutValue(out, y);
    }
}

bool GetValue(SaveReader& in, aCurve& value) {
    uint32_t count = 0;
    // Each knot takes at least 8 bytes (two 32-bit coordinates), so a stored count of 1000 with 40
    // bytes left fails before the vector is sized.
    if (!in.getCount(count, 8)) return false;
    std::vector<POINT> knots(count);
    for (POINT& knot : knots)
        if (!BaseGetValue(in, knot)) return false;
    // The curve is cleared only after every knot has been read, so a failure above leaves it
    // intact.
    value.Clear();
    for (const POINT& knot : knots) value.AddKnot(knot.x, knot.y);
    // An empty curve gets only the Clear; StartMove runs only when there are knots.
    if (count != 0) value.StartMove();
    return true;
}
