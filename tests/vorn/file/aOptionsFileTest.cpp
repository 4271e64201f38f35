/*
 * Checks the INI reader aOptionsFile: how it splits key and section lines, skips comments and byte
 * order marks, follows #include lines and refuses includes that lead back to the file being
 * loaded, keeps duplicate sections, moves its section and key cursors, and turns values into ints
 * and lists. The helpers at the top walk a file only through its cursor API. dump steps through
 * sections with firstSection and nextSection, and keysOfCurrent steps through each section's keys,
 * so comparing dumps checks both parsed contents and their order. Most tests write a small file
 * into a TempDir and capture the log to check exactly what is reported.
 */
#include <gtest/gtest.h>

#include <climits>
#include <list>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "support/TestSupport.h"
#include "vorn/file/aFileServer.h"
#include "vorn/file/aOptionsFile.h"

using vorn_test::LogCapture;
using vorn_test::TempDir;

namespace {

using KeyList = std::vector<std::pair<std::string, std::string>>;

// The keys of the current section, in order.
KeyList keysOfCurrent(aOptionsFile& file) {
    KeyList keys;
    // False when no section is current. An empty section returns true, and the loop below then
    // runs zero times.
    if (!file.firstKeyInCurrentSection()) return keys;
    for (; !file.isEndOfKeysInCurrentSection(); file.nextKeyInCurrentSection())
        keys.emplace_back(file.getCurrentKeyNameInCurrentSection(), file.getCurrentKeyValueInCurrentSection());
    return keys;
}

// Every section with its keys, in order.
std::vector<std::pair<std::string, KeyList>> dump(aOptionsFile& file) {
    // Moves the section cursor and leaves it on the first section, so checks made after a dump see
    // the first section as current.
    std::vector<std::pair<std::string, KeyList>> out;
    for (file.firstSection(); !file.isEndOfSections(); file.nextSection())
        out.emplace_back(file.getCurrentSectionName(), keysOfCurrent(file));
    file.firstSection();
    return out;
}

std::vector<std::string> sectionNames(aOptionsFile& file) {
    std::vector<std::string> names;
    for (const auto& section : dump(file)) names.push_back(section.first);
    return names;
}

}  // namespace

// Each line is written alone under [S]. A name ends at the first space or '='; the following run
// of spaces and '=' is skipped, and the value runs to the first ';' with trailing spaces kept.
// E.g. "Many  ==  = x" gives name "Many", skips "  ==  = " and gives value "x". Leading spaces are
// skipped, but a leading tab is part of the name, so "\t;not" is not a comment.
TEST(aOptionsFile, KeyLines) {
    struct Case {
        std::string line;
        std::string name;
        std::string value;
    };
    const Case cases[] = {
        {"Width = 1024", "Width", "1024"},
        {"Width=1024;comment", "Width", "1024"},
        {"Width 1024", "Width", "1024"},
        {"Title = a = b ; x", "Title", "a = b "},
        {"Flag", "Flag", ""},
        {"Key = value ; note", "Key", "value "},
        {"Trailing = v  ", "Trailing", "v  "},
        {"Empty =", "Empty", ""},
        {"Empty = ;only a comment", "Empty", ""},
        {"   Indented = 5", "Indented", "5"},
        {"Many  ==  = x", "Many", "x"},
        {"Path = C:\\a b\\c", "Path", "C:\\a b\\c"},
        // Only spaces and '=' end a name: a tab belongs to it, also in front.
        {"Key\t= v", "Key\t", "v"},
        {"\tKey = v", "\tKey", "v"},
        {"\t[NotASection]", "\t[NotASection]", ""},
        {"\t;not a comment", "\t;not", "a comment"},
        {"Tab=\tvalue", "Tab", "\tvalue"},
        // Lines that only look special.
        {"#define X 1", "#define", "X 1"},
        {"#includ \"x\"", "#includ", "\"x\""},
        {"= v", "", "v"},
        {"]x = 1", "]x", "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("line: " + c.line);
        // A fresh folder for each case, so no file carries over from one case to the next.
        TempDir dir;
        dir.write("a.ini", "[S]\n" + c.line + "\n");
        LogCapture log;
        aOptionsFile file(dir / "a.ini");
        EXPECT_EQ(dump(file), (std::vector<std::pair<std::string, KeyList>>{{"S", {{c.name, c.value}}}}));
        // No log line: none of these shapes counts as malformed.
        EXPECT_TRUE(log.lines().empty());
    }
}

// Spaces in front of ';' or '[' are skipped. A section name runs from '[' to the first ']', or to
// the end of the line when there is none, with its inner spaces kept, and any text after ']' is
// dropped. E.g. "[A]b] rest = ignored" gives a section "A" with no keys.
TEST(aOptionsFile, CommentsAndSectionLines) {
    TempDir dir;
    dir.write("a.ini",
              "; comment\n"
              "     \n"
              "   ; indented comment\n"
              "[ My Section ]\n"
              ";key = 1\n"
              "[NoClose\n"
              "[A]b] rest = ignored\n"
              "[]\n"
              "   [Indented]\n");
    LogCapture log;
    aOptionsFile file(dir / "a.ini");
    EXPECT_EQ(dump(file), (std::vector<std::pair<std::string, KeyList>>{
                              {" My Section ", {}}, {"NoClose", {}}, {"A", {}}, {"", {}}, {"Indented", {}}}));
    EXPECT_TRUE(log.lines().empty());
}

TEST(aOptionsFile, KeyLineBeforeAnySectionIsSkippedAndLogged) {
    TempDir dir;
    // "#notinclude" isn't an include, so it is a key line before any section; it is the second of
    // the two logged lines.
    dir.write("a.ini", "early = 1\n#notinclude\n[S]\nlate = 2\n");
    LogCapture log;
    aOptionsFile file(dir / "a.ini");
    EXPECT_EQ(log.count("aOptionsFile. Incorrect file: " + dir / "a.ini"), 2u);
    EXPECT_EQ(dump(file), (std::vector<std::pair<std::string, KeyList>>{{"S", {{"late", "2"}}}}));
}

TEST(aOptionsFile, ByteOrderMarkStartsNoLine) {
    // Editors write the UTF-8 mark in front of the first section line; an
    // included file may carry one too. A mark later in a file is text.
    const std::string bom = "\xEF\xBB\xBF";
    TempDir dir;
    dir.write("inc.ini", bom + "[Inc]\ni = 2\n");
    // Inc's sections come after Main, and the key after the include goes to Inc, the last section
    // read. The mark in front of "late" stays in the key's name.
    dir.write("a.ini", bom + "[Main]\nm = 1\n#include \"" + dir / "inc.ini" + "\"\n" + bom + "late = 3\n");
    LogCapture log;
    aOptionsFile file(dir / "a.ini");
    EXPECT_EQ(dump(file), (std::vector<std::pair<std::string, KeyList>>{{"Main", {{"m", "1"}}},
                                                                        {"Inc", {{"i", "2"}, {bom + "late", "3"}}}}));
    EXPECT_TRUE(log.lines().empty());
}

// Both [Sound] blocks stay separate sections. Lookups by name stop at the first of them,
// isKeyExist searches all of them, and set writes into each.
TEST(aOptionsFile, DuplicateSections) {
    TempDir dir;
    dir.write("a.ini",
              "[Other]\n"
              "a = 0\n"
              "[Sound]\n"
              "a = 1\n"
              "a = 1b\n"
              "[Sound]\n"
              "a = 2\n"
              "b = 3\n");
    aOptionsFile file(dir / "a.ini");

    ASSERT_TRUE(file.goSectionByName("Sound"));
    EXPECT_EQ(keysOfCurrent(file), (KeyList{{"a", "1"}, {"a", "1b"}}));
    EXPECT_EQ(file.getFromCurrentSection("a"), "1");  // the first key of the name
    EXPECT_EQ(file.get("Sound", "a"), "1");
    EXPECT_FALSE(file.goSectionByName("sound"));  // names compare exactly
    // A failed goSectionByName leaves the current section where it was.
    EXPECT_EQ(file.getCurrentSectionName(), "Sound");

    {
        LogCapture log;
        EXPECT_EQ(file.get("Sound", "b"), "");  // only the first Sound is searched
        EXPECT_EQ(log.lines(), std::vector<std::string>{"aOptionsFile. Cannot find key: [Sound].b"});
    }
    // isKeyExist finds "b" in the second Sound, unlike get above.
    EXPECT_TRUE(file.isKeyExist("Sound", "b"));
    EXPECT_TRUE(file.isKeyExist("Sound", "a"));
    EXPECT_FALSE(file.isKeyExist("Sound", "c"));
    EXPECT_FALSE(file.isKeyExist("None", "a"));

    file.set("Sound", "a", "9");    // the first "a" of each Sound
    file.set("Sound", "new", "x");  // appended to each Sound
    EXPECT_EQ(dump(file),
              (std::vector<std::pair<std::string, KeyList>>{{"Other", {{"a", "0"}}},
                                                            {"Sound", {{"a", "9"}, {"a", "1b"}, {"new", "x"}}},
                                                            {"Sound", {{"a", "9"}, {"b", "3"}, {"new", "x"}}}}));

    LogCapture log;
    // set doesn't create a missing section; it logs, and the get that follows logs as well.
    file.set("None", "a", "1");
    EXPECT_EQ(file.get("None", "a"), "");
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"aOptionsFile. Cannot find section for set: None",
                                                     "aOptionsFile. Cannot find section: [None]"}));
    // Sections are unchanged by the failed set.
    EXPECT_EQ(sectionNames(file), (std::vector<std::string>{"Other", "Sound", "Sound"}));
}

TEST(aOptionsFile, IncludedKeysAndSections) {
    TempDir dir;
    dir.write("inc.ini", "[First]\nf = 1\n[Last]\nl = 1\n");
    dir.write("keys.ini", "k = 1\n");
    // The included file starts sections: keys after the include line go to
    // its last section, with no complaint.
    dir.write("main.ini", "#include \"" + dir / "inc.ini" +
                              "\"\n"
                              "after = 2\n"
                              "[Main]\n"
                              "#include \"" +
                              dir / "keys.ini" +
                              "\" trailing text\n"
                              "m = 3\n");
    LogCapture log;
    // A default-built object holds nothing until load, which returns true because the file could
    // be read.
    aOptionsFile file;
    EXPECT_TRUE(file.load(dir / "main.ini"));
    EXPECT_EQ(dump(file), (std::vector<std::pair<std::string, KeyList>>{{"First", {{"f", "1"}}},
                                                                        {"Last", {{"l", "1"}, {"after", "2"}}},
                                                                        {"Main", {{"k", "1"}, {"m", "3"}}}}));
    EXPECT_TRUE(log.lines().empty());

    // A file that includes only keys before any section: refused under the
    // included file's name.
    dir.write("early.ini", "#include \"" + dir / "keys.ini" + "\"\n[S]\n");
    // load still returns true. The refused key is logged under keys.ini's name and dropped,
    // leaving S empty.
    EXPECT_TRUE(file.load(dir / "early.ini"));
    EXPECT_EQ(log.count("aOptionsFile. Incorrect file: " + dir / "keys.ini"), 1u);
    EXPECT_EQ(dump(file), (std::vector<std::pair<std::string, KeyList>>{{"S", {}}}));

    // A new top-level load starts without a section even in the same object.
    log.clear();
    dir.write("nosection.ini", "k = 1\n[S]\n");
    // The previous load ended inside section S, but that doesn't carry over, so k is refused.
    file.load(dir / "nosection.ini");
    EXPECT_EQ(log.count("aOptionsFile. Incorrect file: " + dir / "nosection.ini"), 1u);
}

// None of these include lines reads anything, and [S] stays current, so k still lands there. The
// unterminated name takes the rest of the line; its failed open shows up in the log, but no line
// carries the aOptionsFile prefix.
TEST(aOptionsFile, IncludeLineWithoutQuotedNameReadsNothing) {
    TempDir dir;
    dir.write("a.ini", "[S]\n#include\n#include \"\"\n#include \"unterminated\nk = 1\n");
    LogCapture log;
    aOptionsFile file(dir / "a.ini");
    EXPECT_EQ(dump(file), (std::vector<std::pair<std::string, KeyList>>{{"S", {{"k", "1"}}}}));
    // The unterminated name runs to the end of the line.
    EXPECT_TRUE(log.contains("unterminated"));
    EXPECT_EQ(log.count("aOptionsFile."), 0u);
}

// A failed load leaves the object empty, and loading an empty file succeeds with no sections. Each
// reload replaces the earlier contents instead of adding to them, so "A" appears only once at the
// end.
TEST(aOptionsFile, LoadResultAndReplacement) {
    TempDir dir;
    dir.write("a.ini", "[A]\nk = 1\n");
    dir.write("empty.ini", "");
    aOptionsFile file(dir / "a.ini");
    EXPECT_EQ(file.getCurrentSectionName(), "A");

    LogCapture log;
    EXPECT_FALSE(file.load(dir / "missing.ini"));
    EXPECT_TRUE(file.isEndOfSections());
    EXPECT_TRUE(log.contains("missing.ini"));

    EXPECT_TRUE(file.load(dir / "a.ini"));
    EXPECT_TRUE(file.load(dir / "empty.ini"));
    EXPECT_TRUE(file.isEndOfSections());
    EXPECT_TRUE(file.load(dir / "a.ini"));
    ASSERT_TRUE(file.firstKeyInCurrentSection());
    EXPECT_TRUE(file.load(dir / "a.ini"));
    // A key cursor of the old contents points at nothing in the new ones.
    EXPECT_TRUE(file.isEndOfKeysInCurrentSection());
    EXPECT_EQ(sectionNames(file), std::vector<std::string>{"A"});
}

TEST(aOptionsFile, Cursors) {
    aOptionsFile file;
    EXPECT_TRUE(file.isEndOfSections());
    EXPECT_FALSE(file.firstKeyInCurrentSection());
    EXPECT_TRUE(file.isEndOfKeysInCurrentSection());
    EXPECT_FALSE(file.nextKeyInCurrentSection());
    EXPECT_EQ(file.getCurrentSectionName(), "");
    EXPECT_EQ(file.getCurrentKeyNameInCurrentSection(), "");
    EXPECT_FALSE(file.isKeyExistInCurrentSection("k"));

    // createSection leaves a cursor at the end where it was.
    file.createSection("A");
    // The file was empty, so the cursor was already at the end and stays there after A is added.
    EXPECT_TRUE(file.isEndOfSections());
    file.firstSection();
    file.createSection("B");
    // A name that already exists still gets a new section, so the order is A, B, A, C; the two
    // nextSection calls below step over the second A to reach C.
    file.createSection("A");
    EXPECT_EQ(file.getCurrentSectionName(), "A");
    file.set("B", "x", "1");
    file.set("B", "y", "2");
    file.createSection("C");
    file.set("C", "c", "3");

    // An empty section still takes the key cursor.
    EXPECT_TRUE(file.firstKeyInCurrentSection());
    EXPECT_TRUE(file.isEndOfKeysInCurrentSection());
    EXPECT_FALSE(file.nextKeyInCurrentSection());

    file.nextSection();
    EXPECT_EQ(file.getCurrentSectionName(), "B");
    ASSERT_TRUE(file.firstKeyInCurrentSection());
    // A key cursor set in another section counts as past the last key.
    ASSERT_TRUE(file.goSectionByName("C"));
    EXPECT_TRUE(file.isEndOfKeysInCurrentSection());
    EXPECT_EQ(file.getCurrentKeyNameInCurrentSection(), "");
    EXPECT_FALSE(file.nextKeyInCurrentSection());
    // Back in B, the key cursor set earlier is in view again and still points at x.
    ASSERT_TRUE(file.goSectionByName("B"));
    EXPECT_EQ(file.getCurrentKeyValueInCurrentSection(), "1");
    EXPECT_EQ(file.getCurrentKeyNameInCurrentSection(), "x");
    EXPECT_TRUE(file.nextKeyInCurrentSection());
    EXPECT_EQ(file.getCurrentKeyValueInCurrentSection(), "2");
    EXPECT_TRUE(file.nextKeyInCurrentSection());  // onto the end
    EXPECT_TRUE(file.isEndOfKeysInCurrentSection());
    EXPECT_FALSE(file.nextKeyInCurrentSection());
    EXPECT_EQ(file.getCurrentKeyNameInCurrentSection(), "");

    file.nextSection();
    file.nextSection();
    EXPECT_EQ(file.getCurrentSectionName(), "C");
    file.nextSection();
    EXPECT_TRUE(file.isEndOfSections());
    file.nextSection();  // stays at the end
    EXPECT_TRUE(file.isEndOfSections());
    // A failed search leaves the cursor where it was, here at the end.
    EXPECT_FALSE(file.goSectionByName("Missing"));
    EXPECT_TRUE(file.isEndOfSections());

    // clear removes every section, so firstSection has nothing to land on.
    file.clear();
    EXPECT_TRUE(file.isEndOfSections());
    file.firstSection();
    EXPECT_TRUE(file.isEndOfSections());
}

// Each failed lookup returns an empty or zero result, leaves a list output untouched and logs
// exactly one line. The expected list below fixes both the wording and the order of those lines.
TEST(aOptionsFile, LookupFailuresLog) {
    aOptionsFile file;
    LogCapture log;
    EXPECT_EQ(file.getFromCurrentSection("k"), "");
    EXPECT_EQ(file.getIntFromCurrentSection("n"), 0);
    file.createSection("S");
    file.firstSection();
    EXPECT_EQ(file.getIntFromCurrentSection("missing"), 0);
    std::list<std::string> pieces{"kept"};
    file.getListFromCurrentSection(&pieces, "missing");
    file.getList(&pieces, "S", "missing");
    EXPECT_EQ(pieces, std::list<std::string>{"kept"});
    // Texts with '%' are written as they are.
    EXPECT_EQ(file.get("%s%n", "%d"), "");
    // Adds no log line, which the exact list below confirms.
    EXPECT_FALSE(file.isKeyExistInCurrentSection("missing"));
    EXPECT_EQ(log.lines(), (std::vector<std::string>{
                               "aOptionsFile. Error get key \"k\" from unspecified current section!",
                               "aOptionsFile. Error get key \"n\" from unspecified current section!",
                               "aOptionsFile. Cannot find key \"missing\" in current section!",
                               "aOptionsFile. Cannot find key \"missing\" in current section!",
                               "aOptionsFile. Cannot find key: [S].missing",
                               "aOptionsFile. Cannot find section: [%s%n]",
                           }));
}

// toInt skips leading blanks, takes an optional sign and decimal digits, stops at the first other
// character and clamps out-of-range values. E.g. "0x10" stops at 'x' and gives 0, "2.9" gives 2,
// "- 1" gives 0 because a space follows the sign, and "99999999999" clamps to INT_MAX.
TEST(aOptionsFile, NumberConversions) {
    const std::pair<std::string, int> cases[] = {
        {"12px", 12},
        {"0x10", 0},
        {"2.9", 2},
        {"  -7", -7},
        {"\t+3", 3},
        {"abc", 0},
        {"", 0},
        {"- 1", 0},
        {"99999999999", INT_MAX},
        {"-99999999999", INT_MIN},
        {"007", 7},
        {"2147483647", INT_MAX},
    };
    // Checked both directly and through a stored key, so getIntFromCurrentSection must follow the
    // same rule.
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE("text: " + text);
        EXPECT_EQ(aOptionsFile::toInt(text), expected);
        aOptionsFile file;
        file.createSection("S");
        file.set("S", "n", text);
        file.firstSection();
        EXPECT_EQ(file.getIntFromCurrentSection("n"), expected);
    }
}

// Commas and spaces both separate items and empty items are dropped, but a tab doesn't separate.
// Results are appended after what the list already holds, so "first" stays in front.
TEST(aOptionsFile, ListSplitting) {
    const std::pair<std::string, std::list<std::string>> cases[] = {
        {"a, b,,c  d", {"a", "b", "c", "d"}},
        {"", {}},
        {" ,, ", {}},
        {",x,", {"x"}},
        {"a\tb,c", {"a\tb", "c"}},
        {"single", {"single"}},
    };
    for (const auto& [value, expected] : cases) {
        SCOPED_TRACE("value: " + value);
        std::list<std::string> out{"first"};
        aOptionsFile::keyToStringList(&out, value);
        std::list<std::string> want = expected;
        want.push_front("first");
        EXPECT_EQ(out, want);
    }

    std::list<int> ints{-1};
    // Each piece is converted by the toInt rule, so "2px" gives 2 and "x" gives 0.
    aOptionsFile::keyToIntList(&ints, "1, 2px,x, -3");
    EXPECT_EQ(ints, (std::list<int>{-1, 1, 2, 0, -3}));

    // The same through a file.
    TempDir dir;
    dir.write("a.ini", "[S]\nnames = a, b,,c  d\nnums = 4, 5 6\n");
    aOptionsFile file(dir / "a.ini");
    std::list<std::string> names;
    file.getListFromCurrentSection(&names, "names");
    // Appends to the same list; "nums" splits on the space as well as the comma.
    file.getList(&names, "S", "nums");
    EXPECT_EQ(names, (std::list<std::string>{"a", "b", "c", "d", "4", "5", "6"}));
    std::list<int> nums;
    file.getIntListFromCurrentSection(&nums, "nums");
    EXPECT_EQ(nums, (std::list<int>{4, 5, 6}));
}

// Section names, key names and values thousands of characters long come back whole, and splitting
// works across them: value is piece,piece+"x" piece+"y", which gives three items.
TEST(aOptionsFile, LongNamesAndValuesStayWhole) {
    const std::string longName(3000, 'n');
    const std::string piece(2000, 'p');
    const std::string value = piece + "," + piece + "x " + piece + "y";
    TempDir dir;
    dir.write("a.ini", "[" + std::string(1500, 's') + "]\n" + longName + " = " + value + "\n");
    aOptionsFile file(dir / "a.ini");
    EXPECT_EQ(file.getCurrentSectionName(), std::string(1500, 's'));
    EXPECT_EQ(file.getFromCurrentSection(longName), value);
    std::list<std::string> pieces;
    file.getListFromCurrentSection(&pieces, longName);
    EXPECT_EQ(pieces, (std::list<std::string>{piece, piece + "x", piece + "y"}));
}

// Both assignment and copy construction take the source's contents and its cursors (section B, key
// b2), and the assignment drops the "old" section. Each copy keeps working after the source is
// destroyed.
TEST(aOptionsFile, AssignedCopyKeepsCursorsAndOutlivesTheSource) {
    TempDir dir;
    dir.write("a.ini", "[A]\na = 1\n[B]\nb1 = 1\nb2 = 2\nb3 = 3\n[C]\nc = 1\n");
    auto source = std::make_unique<aOptionsFile>(dir / "a.ini");
    source->nextSection();
    source->firstKeyInCurrentSection();
    source->nextKeyInCurrentSection();

    aOptionsFile copy;
    copy.createSection("old");
    copy = *source;
    aOptionsFile constructed(*source);
    source.reset();

    for (aOptionsFile* file : {&copy, &constructed}) {
        EXPECT_EQ(file->getCurrentSectionName(), "B");
        EXPECT_EQ(file->getCurrentKeyNameInCurrentSection(), "b2");
        EXPECT_TRUE(file->nextKeyInCurrentSection());
        EXPECT_EQ(file->getCurrentKeyValueInCurrentSection(), "3");
        file->nextSection();
        EXPECT_EQ(file->getCurrentSectionName(), "C");
        file->set("C", "c", "changed");
        EXPECT_EQ(file->getFromCurrentSection("c"), "changed");
    }
    // Three sections: the one created before the assignment is gone.
    EXPECT_EQ(sectionNames(copy), (std::vector<std::string>{"A", "B", "C"}));
}

// An include that leads back to the file being loaded, whether directly, through another spelling
// of its path or through a second file, is skipped with one log line naming the include as
// written, and the rest still loads. In the third case a includes b, b's include of a is refused,
// and a's key after its include lands in B, the last section read.
TEST(aOptionsFile, SelfIncludeIsRefused) {
    TempDir dir;
    const std::string a = dir / "a.ini";
    const std::string b = dir / "b.ini";
    struct Case {
        std::string what;
        std::string aText;
        std::string bText;
        std::string refused;  // the include name that the log names
        std::vector<std::pair<std::string, KeyList>> expected;
    };
    const Case cases[] = {
        {"direct", "[S]\nk = 1\n#include \"" + a + "\"\nz = 2\n", "", a, {{"S", {{"k", "1"}, {"z", "2"}}}}},
        {"spelled differently",
         "[S]\n#include \"" + dir / "./sub/../a.ini" + "\"\nz = 2\n",
         "",
         dir / "./sub/../a.ini",
         {{"S", {{"z", "2"}}}}},
        {"through a second file",
         "[A]\n#include \"" + b + "\"\na = 1\n",
         "[B]\n#include \"" + a + "\"\nb = 1\n",
         a,
         {{"A", {}}, {"B", {{"b", "1"}, {"a", "1"}}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dir.write("a.ini", c.aText);
        dir.write("b.ini", c.bText);
        LogCapture log;
        aOptionsFile file;
        EXPECT_TRUE(file.load(a));
        EXPECT_EQ(log.lines(), std::vector<std::string>{"aOptionsFile. Recursive include: " + c.refused});
        EXPECT_EQ(dump(file), c.expected);
    }

    // The same file included twice in a row is not a recursion.
    dir.write("keys.ini", "k = 1\n");
    dir.write("a.ini", "[S]\n#include \"" + dir / "keys.ini" + "\"\n#include \"" + dir / "keys.ini" + "\"\n");
    LogCapture log;
    aOptionsFile file(a);
    EXPECT_EQ(dump(file), (std::vector<std::pair<std::string, KeyList>>{{"S", {{"k", "1"}, {"k", "1"}}}}));
    EXPECT_TRUE(log.lines().empty());
}

TEST(aOptionsFile, SelfIncludeThroughAnAssignIsRefused) {
    TempDir dir;
    // The server registered here lets the include name "cfg:a.ini" be recognised as the file being
    // loaded.
    aFileServer server;
    server.setAssign("cfg", dir.path() + "/");
    // Loaded by its real path, included by its assign path.
    dir.write("a.ini", "[S]\n#include \"cfg:a.ini\"\nk = 1\n");
    LogCapture log;
    aOptionsFile file(dir / "a.ini");
    EXPECT_EQ(log.lines(), std::vector<std::string>{"aOptionsFile. Recursive include: cfg:a.ini"});
    EXPECT_EQ(dump(file), (std::vector<std::pair<std::string, KeyList>>{{"S", {{"k", "1"}}}}));
}

TEST(aOptionsFile, BadInput) {
    TempDir dir;
    {
        // A 100 000-character line is kept whole; the line reader logs it.
        const std::string huge(100000, 'v');
        // The second huge line has no '=' or space, so it becomes a key named by the whole line
        // with an empty value.
        dir.write("long.ini", "[S]\nk = " + huge + "\n" + huge + "\n");
        LogCapture log;
        aOptionsFile file(dir / "long.ini");
        EXPECT_EQ(file.getFromCurrentSection("k"), huge);
        EXPECT_TRUE(file.isKeyExistInCurrentSection(huge));
        EXPECT_TRUE(log.contains(dir / "long.ini"));
    }
    {
        // Cut off in the middle of a section line and of a key line.
        dir.write("cut1.ini", "[S]\nk = 1\n[Trunc");
        dir.write("cut2.ini", "[S]\nk = va");
        aOptionsFile file(dir / "cut1.ini");
        // A section line cut off before ']' still names a section.
        EXPECT_EQ(sectionNames(file), (std::vector<std::string>{"S", "Trunc"}));
        file.load(dir / "cut2.ini");
        // A key line with no newline at the end still counts.
        EXPECT_EQ(file.getFromCurrentSection("k"), "va");
    }
    {
        // No sections at all: every key line is refused with the file's name.
        dir.write("flat.ini", "a = 1\nb = 2\n");
        LogCapture log;
        aOptionsFile file(dir / "flat.ini");
        EXPECT_TRUE(file.isEndOfSections());
        EXPECT_EQ(log.count("aOptionsFile. Incorrect file: " + dir / "flat.ini"), 2u);
    }
    {
        // Binary garbage, NUL bytes included; once without and once after a
        // section line.
        std::mt19937 random(7);
        // The fixed seed 7 gives the same bytes on every run.
        std::string garbage(20000, '\0');
        for (char& ch : garbage) ch = static_cast<char>(random());
        for (const std::string& text : {garbage, "[S]\n" + garbage}) {
            dir.write("garbage.ini", text);
            LogCapture log;
            aOptionsFile file;
            // Only that the load succeeds and that every section and key can be walked is checked;
            // the contents are not.
            EXPECT_TRUE(file.load(dir / "garbage.ini"));
            for (file.firstSection(); !file.isEndOfSections(); file.nextSection()) keysOfCurrent(file);
        }
    }
}
