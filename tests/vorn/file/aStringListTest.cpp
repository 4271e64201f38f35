/*
 * Tests aStringList, which splits a byte buffer or a file into lines and keeps a cursor over them.
 * The Splitting cases fix how CR, LF and runs of them end lines and when a leading byte-order mark
 * is dropped. Other tests cover warnings for overlong lines, reloading and missing files, and
 * walking with first, next, isEnd and getCurrentElem, including copies that keep their own cursor.
 */
#include "vorn/file/aStringList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/TestSupport.h"

using vorn_test::LogCapture;
using vorn_test::TempDir;

namespace {

// The UTF-8 byte-order mark; it is dropped only at the very start of the data.
const std::string kBom = "\xEF\xBB\xBF";

// Every line from the first, walked the usual way.
std::vector<std::string> walk(aStringList& list) {
    std::vector<std::string> lines;
    // Calling first() resets the cursor, so walk sees every line even after an earlier walk ended.
    for (list.first(); !list.isEnd(); list.next()) lines.push_back(list.getCurrentElem());
    return lines;
}

std::vector<std::string> linesOf(const std::string& bytes) {
    aStringList list;
    list.load(bytes.data(), bytes.size());
    return walk(list);
}

}  // namespace

TEST(aStringList, Splitting) {
    using Lines = std::vector<std::string>;
    struct Case {
        const char* name;
        std::string bytes;
        Lines lines;
    };
    // Any run of CR and LF ends a single line, so blank lines between text vanish. An empty line
    // appears only when the data starts with a break, and trailing breaks add nothing.
    const Case cases[] = {
        {"empty data", "", {}},
        {"one line without a final break", "a", {"a"}},
        {"final break adds no line", "a\n", {"a"}},
        {"several final breaks add no line", "a\n\n\r\n", {"a"}},
        {"LF", "one\ntwo\n", {"one", "two"}},
        {"CR LF", "one\r\ntwo\r\n", {"one", "two"}},
        {"CR", "one\rtwo", {"one", "two"}},
        {"a run of breaks ends one line", "a\r\n\r\nb", {"a", "b"}},
        {"mixed breaks", "a\rb\nc\r\nd", {"a", "b", "c", "d"}},
        {"a leading break gives one empty line", "\na", {"", "a"}},
        {"only breaks", "\r\n\r\n", {""}},
        {"spaces stay", "   \n\tx ", {"   ", "\tx "}},
        {"bytes are kept", std::string("a\0b\xFF\n", 5), {std::string("a\0b\xFF", 4)}},
        {"byte-order mark skipped", kBom + "a\nb", {"a", "b"}},
        {"byte-order mark alone", kBom, {}},
        {"byte-order mark then a break", kBom + "\nx", {"", "x"}},
        {"byte-order mark on a later line stays", "a\n" + kBom + "b", {"a", kBom + "b"}},
        {"half a byte-order mark stays", "\xEF\xBBx", {"\xEF\xBBx"}},
    };
    for (const Case& c : cases) EXPECT_EQ(linesOf(c.bytes), c.lines) << c.name;
}

TEST(aStringList, LongLinesAreKeptWholeAndReported) {
    // A line of exactly kLongLine passes silently; 5000 bytes must be longer than that for the
    // second check to hold.
    const std::string longest(aStringList::kLongLine, 'a');
    const std::string tooLong(5000, 'b');
    LogCapture log;
    EXPECT_EQ(linesOf(longest + "\nx\n"), (std::vector<std::string>{longest, "x"}));
    EXPECT_EQ(log.count("aStringList. Long string"), 0u);

    EXPECT_EQ(linesOf("x\n" + tooLong + "\r\n" + tooLong), (std::vector<std::string>{"x", tooLong, tooLong}));
    // Each overlong line is logged once and still kept whole.
    EXPECT_EQ(log.count("aStringList. Long string"), 2u);

    // Read from a file, the message names it and the line.
    TempDir dir;
    dir.write("long.list", "x\n" + tooLong + "\n");
    log.clear();
    aStringList list(dir / "long.list");
    EXPECT_EQ(list.size(), 2u);
    // The message gives the file and a line number counted from 1.
    EXPECT_EQ(log.lines(), std::vector<std::string>{"aStringList. Long string in " + dir / "long.list" + ", line 2"});
}

TEST(aStringList, Files) {
    TempDir dir;
    dir.write("a.list", kBom + "first.png\r\nsecond.png\r\n\r\nthird.png");
    aStringList list(dir / "a.list");
    // isFirst holds right after loading. The blank CR LF pair adds no line, so walk sees three
    // lines.
    EXPECT_TRUE(list.isFirst());
    EXPECT_EQ(walk(list), (std::vector<std::string>{"first.png", "second.png", "third.png"}));

    // Loading again replaces the lines; a missing file leaves none and is
    // reported by the file layer.
    dir.write("b.list", "only\n");
    list.load(dir / "b.list");
    EXPECT_EQ(walk(list), std::vector<std::string>{"only"});
    LogCapture log;
    list.load(dir / "missing.list");
    EXPECT_EQ(list.size(), 0u);
    EXPECT_TRUE(list.isEnd());
    // The old lines are gone even though nothing new could be read.
    EXPECT_TRUE(log.contains("file_readFullAndMalloc. Error open file: " + dir / "missing.list"));
}

TEST(aStringList, CursorWalk) {
    // An empty list reports both isEnd and isFirst.
    aStringList empty;
    EXPECT_TRUE(empty.isEnd());
    EXPECT_TRUE(empty.isFirst());
    EXPECT_EQ(empty.size(), 0u);
    empty.next();  // already past the end: stays there
    EXPECT_TRUE(empty.isEnd());

    const std::string text = "one\ntwo\nthree\n";
    aStringList list;
    list.load(text.data(), text.size());
    // Loading puts the cursor on the first line.
    ASSERT_FALSE(list.isEnd());
    EXPECT_TRUE(list.isFirst());
    EXPECT_EQ(list.getCurrentElem(), "one");
    EXPECT_EQ(list.size(), 3u);

    list.next();
    EXPECT_FALSE(list.isFirst());
    EXPECT_EQ(list.getCurrentElem(), "two");
    // The current line is handed out by reference.
    list.getCurrentElem() += "!";

    // A copy, and an assigned list, walk their own lines from the same place.
    aStringList copy(list);
    aStringList assigned;
    assigned = list;
    // Each copy starts on the same line as list but moves and edits independently, which leaves
    // list's own line as "two!".
    for (aStringList* other : {&copy, &assigned}) {
        ASSERT_FALSE(other->isEnd());
        EXPECT_EQ(other->getCurrentElem(), "two!");
        other->getCurrentElem() = "changed";
        other->next();
        EXPECT_EQ(other->getCurrentElem(), "three");
    }
    EXPECT_EQ(list.getCurrentElem(), "two!");

    list.next();
    list.next();
    EXPECT_TRUE(list.isEnd());
    list.next();
    EXPECT_TRUE(list.isEnd());
    list.first();
    EXPECT_EQ(walk(list), (std::vector<std::string>{"one", "two!", "three"}));

    // clear leaves the cursor where it was: first() starts the next walk.
    list.clear();
    EXPECT_EQ(list.size(), 0u);
    list.first();
    EXPECT_TRUE(list.isEnd());
}
