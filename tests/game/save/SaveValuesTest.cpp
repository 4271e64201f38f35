/*
 * Checks the byte layout SaveWriter and SaveReader use for each kind of value: scalars,
 * enumerations, texts, pairs, containers, tables and the drawing context, font and curve. Most
 * cases write a value and compare the output with golden bytes written out by hand. They then read
 * those bytes back and require every byte to be used. Further tests feed short or inflated input
 * and require three things: the read fails, its destination stays as it was, and the reader is
 * marked failed so later reads fail too. A last test writes twelve megabyte texts to show the
 * writer's buffer keeps growing.
 */
#include "game/save/SaveValues.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "game/save/SaveBytes.h"
#include "support/TestSupport.h"
#include "vorn/curves/aCurve.h"
#include "vorn/gfx/aFont.h"
#include "vorn/gfx/aGDI.h"

using game_test::bytes;
using game_test::hex;
using game_test::readerOver;
using game_test::u32;
using game_test::written;
using game_test::z;

namespace {

// A scoped enumeration with a negative value and a plain one whose value fills all four bytes, so
// both kinds can be seen stored as 32-bit little-endian integers: Angry (-2) becomes FE FF FF FF
// and PlainB becomes 04 03 02 01.
enum class Mood : int32_t { Calm = 1, Angry = -2 };
enum Plain { PlainA, PlainB = 0x01020304 };

// Member-wise comparisons for the structs the tests read back; these non-template overloads are
// preferred over the generic template at the end, which falls back to operator==.
bool same(const POINT& a, const POINT& b) { return a.x == b.x && a.y == b.y; }
bool same(const D3DXVECTOR2& a, const D3DXVECTOR2& b) { return a.x == b.x && a.y == b.y; }
bool same(const aRect& a, const aRect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }
bool same(const std::pair<D3DXVECTOR2, float>& a, const std::pair<D3DXVECTOR2, float>& b) {
    return same(a.first, b.first) && a.second == b.second;
}
// Compares element by element so vectors of POINT or D3DXVECTOR2 reach the member-wise overloads;
// partial ordering makes this overload more specialised than the generic template for any vector.
template <typename T>
bool same(const std::vector<T>& a, const std::vector<T>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (!same(a[i], b[i])) return false;
    return true;
}
// Fallback for every type with its own operator==, such as strings, maps and scalars.
template <typename T>
bool same(const T& a, const T& b) {
    return a == b;
}

// Writes `value`, expects exactly `golden`, and reads `golden` back into a
// value equal to `expected` with every byte used.
template <typename T>
void expectGolden(const char* name, const T& value, const std::string& golden, const T& expected) {
    SaveWriter out;
    PutValue(out, value);
    EXPECT_EQ(hex(written(out)), hex(golden)) << name;
    SaveReader in = readerOver(golden);
    // back starts value-initialised rather than as a copy of the value, so the comparison can only
    // pass if the read really filled it.
    T back{};
    EXPECT_TRUE(GetValue(in, back)) << name << ": " << in.error();
    EXPECT_TRUE(in.atEnd()) << name;
    EXPECT_TRUE(same(back, expected)) << name;
}

// Form for values that survive the round trip unchanged: the expected result is the value itself.
template <typename T>
void expectGolden(const char* name, const T& value, const std::string& golden) {
    expectGolden(name, value, golden, value);
}

}  // namespace

// --- golden bytes ----------------------------------------------------------------

TEST(SaveValues, ScalarsAreLittleEndianWithExactWidths) {
    expectGolden("bool true", true, bytes({1}));
    expectGolden("bool false", false, bytes({0}));
    expectGolden("char", 'A', bytes({0x41}));
    expectGolden("unsigned char", static_cast<unsigned char>(0xFE), bytes({0xFE}));
    expectGolden("short", static_cast<short>(-2), bytes({0xFE, 0xFF}));
    expectGolden("unsigned short", static_cast<unsigned short>(0x1234), bytes({0x34, 0x12}));
    expectGolden("int", 0x01020304, bytes({4, 3, 2, 1}));
    expectGolden("negative int", -1, bytes({0xFF, 0xFF, 0xFF, 0xFF}));
    expectGolden("unsigned int", 0x89ABCDEFu, bytes({0xEF, 0xCD, 0xAB, 0x89}));
    // Eight bytes in memory, four in the file.
    expectGolden("unsigned long", 0x89ABCDEFul, bytes({0xEF, 0xCD, 0xAB, 0x89}));
    // Only the low 32 bits are stored: 0x100000007 writes 07 00 00 00, which reads back as 7.
    expectGolden("unsigned long above 32 bits", 0x100000007ul, bytes({7, 0, 0, 0}), 7ul);
    // IEEE single precision: 1.0f is 0x3F800000, written lowest byte first as 00 00 80 3F; -0.5f
    // is 0xBF000000.
    expectGolden("float", 1.0f, bytes({0, 0, 0x80, 0x3F}));
    expectGolden("negative float", -0.5f, bytes({0, 0, 0, 0xBF}));
    // A POINT is its two 32-bit coordinates, x then y.
    expectGolden("POINT", POINT{-1, 2}, bytes({0xFF, 0xFF, 0xFF, 0xFF, 2, 0, 0, 0}));
    expectGolden("D3DXVECTOR2", D3DXVECTOR2(1.0f, -2.0f), bytes({0, 0, 0x80, 0x3F, 0, 0, 0, 0xC0}));
    // aRect takes two bytes per field: x -1 is FF FF, y 2 is 02 00, width 640 (0x0280) is 80 02
    // and height 480 (0x01E0) is E0 01.
    expectGolden("aRect", aRect(-1, 2, 640, 480), bytes({0xFF, 0xFF, 2, 0, 0x80, 0x02, 0xE0, 0x01}));
}

// Writing gives 0 or 1, but reading accepts other bytes too: 2 here reads as true.
TEST(SaveValues, BoolReadsAnyNonZeroByteAsTrue) {
    const std::string two = bytes({2});
    SaveReader in = readerOver(two);
    bool value = false;
    EXPECT_TRUE(GetValue(in, value));
    EXPECT_TRUE(value);
}

TEST(SaveValues, EnumerationsTakeFourBytes) {
    SaveWriter out;
    BasePutValue(out, Mood::Angry);
    BasePutValue(out, PlainB);
    const std::string data = written(out);
    EXPECT_EQ(hex(data), hex(bytes({0xFE, 0xFF, 0xFF, 0xFF, 4, 3, 2, 1})));
    SaveReader in = readerOver(data);
    // Both destinations start at other values, so the checks below prove the reads replaced them.
    Mood mood = Mood::Calm;
    Plain plain = PlainA;
    EXPECT_TRUE(BaseGetValue(in, mood));
    EXPECT_TRUE(BaseGetValue(in, plain));
    EXPECT_EQ(mood, Mood::Angry);
    EXPECT_EQ(plain, PlainB);
}

TEST(SaveValues, TextsEndWithAZero) {
    // An empty text is just its terminating zero byte.
    expectGolden("empty text", std::string(), bytes({0}));
    expectGolden("text", std::string("abc"), z("abc"));
    // A 0 inside ends the text for the reader, so the writer stops there.
    expectGolden("text with a 0 inside", std::string("a\0b", 3), z("a"), std::string("a"));
    // Wide characters take four bytes each, terminator included, so an empty wide text is four
    // zero bytes.
    expectGolden("empty wide text", std::wstring(), bytes({0, 0, 0, 0}));
    // Each character is a little-endian 32-bit unit, 0x41 then 0x042F, followed by the four-byte
    // zero.
    expectGolden("wide text", std::wstring(L"A\x042F"), bytes({0x41, 0, 0, 0, 0x2F, 0x04, 0, 0, 0, 0, 0, 0}));
    expectGolden("wide text with a 0 inside", std::wstring(L"A\0B", 3), bytes({0x41, 0, 0, 0, 0, 0, 0, 0}),
                 std::wstring(L"A"));
    // A pair is its two members back to back with no count or separator; the first text's zero is
    // what ends it.
    expectGolden("pair of texts", std::make_pair(std::string("k"), std::string("v")), z("k") + z("v"));
    // The vector's 1.0f and 0.0f, then the float 2.0f (0x40000000).
    expectGolden("pair of vector and float", std::make_pair(D3DXVECTOR2(1.0f, 0.0f), 2.0f),
                 bytes({0, 0, 0x80, 0x3F, 0, 0, 0, 0, 0, 0, 0, 0x40}));
}

TEST(SaveValues, ContainersAreACountAndTheElements) {
    SaveWriter out;
    PutListValues(out, std::vector<unsigned char>{1, 2});
    PutListValues(out, std::vector<unsigned short>{});
    PutListValues(out, std::vector<POINT>{{3, -4}});
    PutListValues(out, std::vector<std::wstring>{L"x"});
    PutListValues(out, std::list<std::string>{"b", "a"});
    PutListValues(out, std::set<std::string>{"b", "a"});
    PutListValues(out, std::map<std::string, std::string>{{"k2", "v2"}, {"k1", "v1"}});
    PutListValues(out, std::map<std::string, float>{{"f", 1.0f}});
    PutTableValues(out, std::vector<std::vector<unsigned char>>{{7}, {}});
    // Every container starts with a 32-bit element count. A map writes key then value per entry,
    // and a table is a count of rows, each a list of its own. The list keeps its order, while the
    // set and maps come out in ascending key order whatever order they were built in.
    const std::string golden = u32(2) + bytes({1, 2}) +                            // vector of bytes
                               u32(0) +                                            // empty vector
                               u32(1) + u32(3) + u32(static_cast<uint32_t>(-4)) +  // vector of POINT
                               u32(1) + u32('x') + u32(0) +                        // vector of wide texts
                               u32(2) + z("b") + z("a") +                          // list in its order
                               u32(2) + z("a") + z("b") +                          // set in ascending order
                               u32(2) + z("k1") + z("v1") + z("k2") + z("v2") +    // map in key order
                               u32(1) + z("f") + bytes({0, 0, 0x80, 0x3F}) +       // map to float
                               u32(2) + u32(1) + bytes({7}) + u32(0);              // table
    EXPECT_EQ(hex(written(out)), hex(golden));

    SaveReader in = readerOver(golden);
    std::vector<unsigned char> b;
    // s starts with two elements and must end empty, so reading a list replaces the destination
    // rather than appending to it.
    std::vector<unsigned short> s{9, 9};
    std::vector<POINT> p;
    std::vector<std::wstring> w;
    std::list<std::string> l;
    std::set<std::string> set;
    std::map<std::string, std::string> m;
    std::map<std::string, float> mf;
    std::vector<std::vector<unsigned char>> t;
    EXPECT_TRUE(GetListValues(in, b));
    EXPECT_TRUE(GetListValues(in, s));
    EXPECT_TRUE(GetListValues(in, p));
    EXPECT_TRUE(GetListValues(in, w));
    EXPECT_TRUE(GetListValues(in, l));
    EXPECT_TRUE(GetListValues(in, set));
    EXPECT_TRUE(GetListValues(in, m));
    EXPECT_TRUE(GetListValues(in, mf));
    EXPECT_TRUE(GetTableValues(in, t));
    // Every golden byte must be consumed, so no read took more or fewer elements than its count.
    EXPECT_TRUE(in.atEnd()) << in.error();
    EXPECT_EQ(b, (std::vector<unsigned char>{1, 2}));
    EXPECT_TRUE(s.empty());
    ASSERT_EQ(p.size(), 1u);
    EXPECT_TRUE(same(p[0], POINT{3, -4}));
    EXPECT_EQ(w, std::vector<std::wstring>{L"x"});
    EXPECT_EQ(l, (std::list<std::string>{"b", "a"}));
    EXPECT_EQ(set, (std::set<std::string>{"a", "b"}));
    EXPECT_EQ(m, (std::map<std::string, std::string>{{"k1", "v1"}, {"k2", "v2"}}));
    EXPECT_EQ(mf, (std::map<std::string, float>{{"f", 1.0f}}));
    EXPECT_EQ(t, (std::vector<std::vector<unsigned char>>{{7}, {}}));
}

TEST(SaveValues, ReadingAnEmptyContainerEmptiesTheDestination) {
    const std::string zero = u32(0);
    std::list<std::wstring> l{L"old"};
    std::set<std::string> s{"old"};
    std::map<std::string, float> m{{"old", 1.0f}};
    std::vector<D3DXVECTOR2> v{D3DXVECTOR2(1, 1)};
    std::vector<std::vector<std::wstring>> t{{L"old"}};
    // Each container gets its own reader over the same four zero bytes, since one reader would be
    // at its end after the first read.
    SaveReader a = readerOver(zero), b = readerOver(zero), c = readerOver(zero), d = readerOver(zero),
               e = readerOver(zero);
    EXPECT_TRUE(GetListValues(a, l));
    EXPECT_TRUE(GetListValues(b, s));
    EXPECT_TRUE(GetListValues(c, m));
    EXPECT_TRUE(GetListValues(d, v));
    EXPECT_TRUE(GetTableValues(e, t));
    // Every destination held one stale entry; a zero count clears each kind.
    EXPECT_TRUE(l.empty() && s.empty() && m.empty() && v.empty() && t.empty());
}

TEST(SaveValues, AMapKeyStoredTwiceKeepsTheLaterValue) {
    // Two entries with the same key: the count is 2, but the map ends with one entry holding the
    // value read last.
    const std::string data = u32(2) + z("k") + z("first") + z("k") + z("second");
    SaveReader in = readerOver(data);
    std::map<std::string, std::string> m;
    EXPECT_TRUE(GetListValues(in, m));
    EXPECT_EQ(m, (std::map<std::string, std::string>{{"k", "second"}}));
}

TEST(SaveValues, DrawingContextFontAndCurve) {
    aGDI gdi;
    gdi.SetColor(0x80FF0102);
    // The font's file does not exist; only its colour and size are saved and compared.
    aFont font("no-such-font.ini");
    font.setColor(0xFF00FF00);
    font.setSize(1.5f);
    aCurve empty;
    aCurve curve;
    curve.AddKnot(1, 2);
    curve.AddKnot(3, -4);

    SaveWriter out;
    PutValue(out, gdi);
    PutValue(out, font);
    PutValue(out, empty);
    PutValue(out, curve);
    // GDI colour 0x80FF0102 as 02 01 FF 80; font colour 0xFF00FF00 as 00 FF 00 FF and size 1.5f as
    // 00 00 C0 3F; the empty curve as a zero count; the curve as count 2 and knots (1, 2) and (3,
    // -4), each coordinate a 32-bit value.
    const std::string golden = bytes({0x02, 0x01, 0xFF, 0x80}) + bytes({0, 0xFF, 0, 0xFF, 0, 0, 0xC0, 0x3F}) + u32(0) +
                               u32(2) + u32(1) + u32(2) + u32(3) + u32(static_cast<uint32_t>(-4));
    EXPECT_EQ(hex(written(out)), hex(golden));

    aGDI gdiBack;
    aFont fontBack("no-such-font.ini");
    aCurve emptyBack;
    // Given a knot first, so loading the empty stored curve has to clear it.
    emptyBack.AddKnot(5, 5);
    aCurve curveBack;
    SaveReader in = readerOver(golden);
    EXPECT_TRUE(GetValue(in, gdiBack));
    EXPECT_TRUE(GetValue(in, fontBack));
    EXPECT_TRUE(GetValue(in, emptyBack));
    EXPECT_TRUE(GetValue(in, curveBack));
    EXPECT_TRUE(in.atEnd());
    EXPECT_EQ(gdiBack.GetColor(), 0x80FF0102u);
    EXPECT_EQ(fontBack.getColor(), 0xFF00FF00u);
    EXPECT_EQ(fontBack.getSize(), 1.5f);
    // An empty stored curve is cleared and does not move.
    EXPECT_EQ(emptyBack.GetSize(), 0);
    EXPECT_EQ(emptyBack.UpdateMove(1.0f), 2);
    ASSERT_EQ(curveBack.GetSize(), 2);
    int x = 0, y = 0;
    // Knot index 1 is the second one added, (3, -4).
    curveBack.GetKnot(1, x, y);
    EXPECT_EQ(x, 3);
    EXPECT_EQ(y, -4);
    // Its motion starts from the beginning.
    EXPECT_NE(curveBack.UpdateMove(0.5f), 2);
}

// --- reading stays inside the record ---------------------------------------------

TEST(SaveValues, AValueCutShortFailsAndLeavesItsDestination) {
    // Each case's read returns true only if the read failed and the destination kept its starting
    // value.
    struct Case {
        const char* name;
        std::string data;
        std::function<bool(SaveReader&)> read;
    };
    const Case cases[] = {
        {"int from 3 bytes", bytes({1, 2, 3}),
         [](SaveReader& in) {
             int v = 7;
             return !GetValue(in, v) && v == 7;
         }},
        {"short from 1 byte", bytes({1}),
         [](SaveReader& in) {
             short v = 7;
             return !GetValue(in, v) && v == 7;
         }},
        {"bool from nothing", "",
         [](SaveReader& in) {
             bool v = true;
             return !GetValue(in, v) && v;
         }},
        {"vector from 7 bytes", bytes({1, 2, 3, 4, 5, 6, 7}),
         [](SaveReader& in) {
             // Seven bytes hold the first float but not the second, and x must stay 9 as well, so
             // nothing is stored until the whole value has been read.
             D3DXVECTOR2 v(9, 9);
             return !GetValue(in, v) && v.x == 9 && v.y == 9;
         }},
        {"text without its 0", "abc",
         [](SaveReader& in) {
             std::string v = "old";
             return !GetValue(in, v) && v == "old";
         }},
        {"wide text without its 0", u32('a') + bytes({0, 0, 0}),
         [](SaveReader& in) {
             // The four bytes hold 'a', but the three zeros after it are one short of a four-byte
             // terminator.
             std::wstring v = L"old";
             return !GetValue(in, v) && v == L"old";
         }},
        {"pair whose second text is cut", z("k") + "v",
         [](SaveReader& in) {
             // The first text is complete, yet neither member may change when the second is cut.
             std::pair<std::string, std::string> v{"a", "b"};
             return !GetValue(in, v) && v.first == "a" && v.second == "b";
         }},
        {"curve with a knot cut short", u32(1) + u32(5),
         [](SaveReader& in) {
             aCurve c;
             // Count 1 with only the x of its knot present; the curve keeps its one existing knot.
             c.AddKnot(1, 1);
             return !GetValue(in, c) && c.GetSize() == 1;
         }},
    };
    // Besides the read's own result, each case needs the reader marked failed with a non-empty
    // error message.
    for (const Case& c : cases) {
        SaveReader in = readerOver(c.data);
        EXPECT_TRUE(c.read(in)) << c.name;
        EXPECT_TRUE(in.failed()) << c.name;
        EXPECT_FALSE(in.error().empty()) << c.name;
        // Nothing more is read once the reader has failed.
        int after = 5;
        EXPECT_FALSE(GetValue(in, after)) << c.name;
        EXPECT_EQ(after, 5) << c.name;
    }
}

TEST(SaveValues, ATextEndsInsideItsRecordOnly) {
    // The record is the first three bytes; its closing 0 lies beyond.
    const std::string memory = z("abc");
    // The reader covers only the first three bytes of the four-byte buffer, so the zero at index 3
    // must not end the text even though it is in memory.
    SaveReader in(reinterpret_cast<const unsigned char*>(memory.data()), 3);
    std::string text = "old";
    EXPECT_FALSE(GetValue(in, text));
    EXPECT_EQ(text, "old");
}

TEST(SaveValues, ACountLargerThanWhatRemainsFailsBeforeAnythingIsSized) {
    struct Case {
        const char* name;
        std::string data;
        std::function<bool(SaveReader&)> read;
    };
    // Every count here would need gigabytes if it were believed.
    const Case cases[] = {
        {"bytes", u32(0xFFFFFFFF) + bytes({1, 2}),
         [](SaveReader& in) {
             // 0xFFFFFFFF one-byte elements with two bytes left after the count; v keeps its
             // single 9.
             std::vector<unsigned char> v{9};
             return !GetListValues(in, v) && v == std::vector<unsigned char>{9};
         }},
        {"points", u32(0x20000000) + u32(0) + u32(0),
         [](SaveReader& in) {
             // 0x20000000 points at eight bytes each would be 2^32 bytes, against the eight that
             // remain.
             std::vector<POINT> v;
             return !GetListValues(in, v) && v.empty();
         }},
        {"texts", u32(0xFFFFFFF0) + z("a"),
         [](SaveReader& in) {
             std::list<std::string> v{"old"};
             return !GetListValues(in, v) && v.size() == 1;
         }},
        {"map", u32(0x7FFFFFFF) + z("k") + z("v"),
         [](SaveReader& in) {
             std::map<std::string, std::string> v{{"old", "x"}};
             return !GetListValues(in, v) && v.size() == 1;
         }},
        {"table rows", u32(0x40000000) + u32(0),
         [](SaveReader& in) {
             // 0x40000000 rows, each at least its own four-byte count, again about four gigabytes.
             std::vector<std::vector<D3DXVECTOR2>> v;
             return !GetTableValues(in, v) && v.empty();
         }},
        {"curve knots", u32(0x10000000) + u32(1) + u32(2),
         [](SaveReader& in) {
             // 0x10000000 knots of eight bytes each against eight remaining; the curve stays at
             // size 0.
             aCurve c;
             return !GetValue(in, c) && c.GetSize() == 0;
         }},
        // Room for the count, but the last text is missing.
        {"count that fits but elements that do not", u32(3) + z("a") + z("b"),
         [](SaveReader& in) {
             // Three texts need at least three bytes and four remain, so the count is accepted.
             // The third read then finds nothing, and the whole list keeps its old content.
             std::vector<std::string> v{"old"};
             return !GetListValues(in, v) && v == std::vector<std::string>{"old"};
         }},
    };
    for (const Case& c : cases) {
        SaveReader in = readerOver(c.data);
        EXPECT_TRUE(c.read(in)) << c.name;
        EXPECT_TRUE(in.failed()) << c.name;
    }
}

TEST(SaveValues, ACountIsBelievedUpToWhatFitsExactly) {
    // Two wide texts need at least 8 bytes: exactly 8 are there.
    const std::string data = u32(2) + u32(0) + u32(0);
    SaveReader in = readerOver(data);
    std::vector<std::wstring> v;
    EXPECT_TRUE(GetListValues(in, v));
    // Each wide text is at least its four-byte terminator, so a count of 2 needs at least 8 bytes,
    // exactly what remains; both come back empty.
    EXPECT_EQ(v, (std::vector<std::wstring>{L"", L""}));
    EXPECT_TRUE(in.atEnd());
}

TEST(SaveValues, TheBufferGrowsPastAnyFixedSize) {
    SaveWriter out;
    const std::string chunk(1 << 20, 'x');
    for (int i = 0; i < 12; ++i) PutValue(out, chunk);
    // Each megabyte text writes 1,048,576 bytes plus its zero: 12 × 1,048,577 = 12,582,924 bytes
    // in all.
    EXPECT_EQ(out.size(), 12u * ((1u << 20) + 1));
    EXPECT_EQ(out.data()[out.size() - 1], 0);
}
