/*
 * Tests aScriptLoader by writing script text into a temporary directory and loading it through
 * Recorder, which turns every callback into a string. Each test compares the recorded sequence of
 * start, begin (with parent and returned handle), entry, end and finish with the expected one.
 * Where errors are expected, it also checks what LogCapture collected. The helpers callsFor and
 * entryTokens cut away the start/finish frame or pull out a single entry's tokens, so cases stay
 * short. The cases cover tokenizing, macros, includes and their recursion guard, byte-order marks,
 * error line numbers and malformed or oversized input.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "support/TestSupport.h"
#include "vorn/file/aFileServer.h"
#include "vorn/file/aScriptLoader.h"

using vorn_test::LogCapture;
using vorn_test::TempDir;

namespace {

// Renders tokens as "[a|b]" so empty tokens and tokens holding spaces stay visible, e.g. {"", "x"}
// gives "[|x]" while {"b c"} gives "[b c]".
std::string joined(const std::vector<std::string>& tokens) {
    std::string out = "[";
    for (size_t i = 0; i < tokens.size(); ++i) out += (i != 0 ? "|" : "") + tokens[i];
    return out + "]";
}

// Writes down every call it gets. Sections whose header starts with
// "Refused" get the handle 0; the others get 1, 2, 3... in order.
class Recorder : public aScriptLoader {
public:
    // One string per callback, in arrival order; it is only cleared by the tests themselves, so
    // calls accumulate across LoadScript calls.
    std::vector<std::string> calls;
    // Raw token vectors of every entry, for checks where joined would hide the exact bytes.
    std::vector<std::vector<std::string>> entries;

protected:
    void ScriptLoadStart(const std::string& file) override { calls.push_back("start " + file); }
    void ScriptLoadFinish(const std::string& file) override { calls.push_back("finish " + file); }
    int ScriptSectionBegin(int parent, const std::vector<std::string>& tokens) override {
        // Returning 0 refuses the section; m_next advances only for accepted sections, so refused
        // ones use up no number.
        const int handle = !tokens.empty() && tokens[0].starts_with("Refused") ? 0 : ++m_next;
        calls.push_back("begin " + std::to_string(parent) + " " + joined(tokens) + " -> " + std::to_string(handle));
        return handle;
    }
    void ScriptSectionEnd(int handle) override { calls.push_back("end " + std::to_string(handle)); }
    void ScriptEntry(int handle, const std::vector<std::string>& tokens) override {
        calls.push_back("entry " + std::to_string(handle) + " " + joined(tokens));
        entries.push_back(tokens);
    }

private:
    // Never reset, so handles keep counting across LoadScript calls on the same Recorder: a second
    // script starts at 2 if the first used 1.
    int m_next = 0;
};

// The calls between start and finish for a script made of `text`.
std::vector<std::string> callsFor(const std::string& text) {
    TempDir dir;
    dir.write("s.agui", text);
    Recorder recorder;
    recorder.LoadScript(dir / "s.agui");
    // At least the start and finish calls are required; the return value drops exactly those two.
    EXPECT_GE(recorder.calls.size(), 2u);
    return std::vector<std::string>(recorder.calls.begin() + 1, recorder.calls.end() - 1);
}

// The tokens of `line` delivered as the only entry of a section.
std::vector<std::string> entryTokens(const std::string& prelude, const std::string& line) {
    TempDir dir;
    // The line is wrapped in a section because top-level text is never delivered as an entry; the
    // prelude goes in front so #define lines take effect first.
    dir.write("s.agui", prelude + "Section\n{\n" + line + "\n}\n");
    Recorder recorder;
    recorder.LoadScript(dir / "s.agui");
    EXPECT_EQ(recorder.entries.size(), 1u) << line;
    return recorder.entries.empty() ? std::vector<std::string>{"<none>"} : recorder.entries[0];
}

}  // namespace

TEST(aScriptLoader, CallSequenceOfASection) {
    TempDir dir;
    // Leading spaces, a leading tab and a trailing tab are all stripped, and the quoted "b c"
    // stays one token.
    dir.write("s.agui",
              "Header a \"b c\"\n"
              "{\n"
              "    Entry one\n"
              "\tEntry two\t\n"
              "}\n");
    Recorder recorder;
    recorder.LoadScript(dir / "s.agui");
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{
                                  "start " + dir / "s.agui",
                                  "begin 0 [Header|a|b c] -> 1",
                                  "entry 1 [Entry|one]",
                                  "entry 1 [Entry|two]",
                                  "end 1",
                                  "finish " + dir / "s.agui",
                              }));
}

TEST(aScriptLoader, NestedSectionsGetTheirParent) {
    // Inner reports parent 1, and Second is back at parent 0 with handle 3 because numbering
    // continues past Inner.
    EXPECT_EQ(callsFor("Outer\n{\n a\n Inner\n {\n  b\n }\n c\n}\nSecond\n{\n}\n"), (std::vector<std::string>{
                                                                                        "begin 0 [Outer] -> 1",
                                                                                        "entry 1 [a]",
                                                                                        "begin 1 [Inner] -> 2",
                                                                                        "entry 2 [b]",
                                                                                        "end 2",
                                                                                        "entry 1 [c]",
                                                                                        "end 1",
                                                                                        "begin 0 [Second] -> 3",
                                                                                        "end 3",
                                                                                    }));
}

// "a" is delivered only because "last" followed it; with no further line and no closing brace,
// "last" never goes out.
TEST(aScriptLoader, TextOutsideSectionsAndOpenEndsAreDropped) {
    // Top-level text lines are never entries; "Button {" is a text line; a
    // section still open at the end gets no end call and loses its pending
    // line.
    EXPECT_EQ(callsFor("loose one\nloose two\nButton {\n  inside\n}\nOpen\n{\n  a\n  last\n"),
              (std::vector<std::string>{"begin 0 [Open] -> 1", "entry 1 [a]"}));
}

TEST(aScriptLoader, RefusedSectionSkipsEverythingInside) {
    LogCapture log;
    // The refused top-level section hides x, Inner, Deeper and z, with no begin or end calls for
    // anything nested. Inside After, only the body q of "Refused too" is skipped, and v still
    // reaches handle 1.
    EXPECT_EQ(callsFor("Refused\n{\n x\n Inner\n {\n  y\n  Deeper\n  {\n  }\n }\n z\n}\n"
                       "After\n{\n w\n Refused too\n {\n  q\n }\n v\n}\n"),
              (std::vector<std::string>{
                  "begin 0 [Refused] -> 0",
                  "begin 0 [After] -> 1",
                  "entry 1 [w]",
                  "begin 1 [Refused|too] -> 0",
                  "entry 1 [v]",
                  "end 1",
              }));
    // The braces balanced out: no stray-brace errors.
    EXPECT_EQ(log.count("Error in script"), 0u);
}

TEST(aScriptLoader, Tokens) {
    struct Case {
        std::string line;
        std::vector<std::string> tokens;
    };
    // A quote opens a token only at its start ("ab\"cd" keeps the quote) and its closing quote
    // ends the token even without a following space. An unclosed quote drops the rest of the line.
    // Braces and ';' that share a line with other text are plain tokens, as is an unknown '#'
    // directive.
    const Case cases[] = {
        {"Text \"Hello world\" 5", {"Text", "Hello world", "5"}},
        {"a\t \tb", {"a", "b"}},
        {"  padded  ", {"padded"}},
        {"a b \"unclosed c d", {"a", "b"}},
        {"\"a\"b", {"a", "b"}},
        {"ab\"cd ef", {"ab\"cd", "ef"}},
        {"\"\" x", {"", "x"}},
        {"\"\tin tabs\t\"", {"\tin tabs\t"}},
        {"x ; y", {"x", ";", "y"}},
        {"Button {", {"Button", "{"}},
        {"{ }", {"{", "}"}},
        {"#other directive", {"#other", "directive"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("line: " + c.line);
        EXPECT_EQ(entryTokens("", c.line), c.tokens);
    }
}

TEST(aScriptLoader, Macros) {
    // Q keeps its inner quotes, so $Q$ is retokenized as a, quoted b and c; LATER stores the
    // literal "$X$" because X is defined only afterwards.
    const std::string defines =
        "#define NAME \"btn\"\n"
        "#define LATER \"$X$\"\n"  // X is not defined yet: the text stays "$X$"
        "#define X \"xx\"\n"
        "#define RAW \"x$\"\n"
        "#define Q \"a \"b\" c\"\n"
        "#define EMPTY \"\"\n"
        "#define\tTAB\t\"t\"\n";
    struct Case {
        std::string line;
        std::vector<std::string> tokens;
    };
    // Names are case sensitive, so $name$ stays as written. In "$RAW$NAME$", RAW yields "x$" and
    // the remaining "NAME$" is not rescanned.
    const Case cases[] = {
        {"$NAME$_ok", {"btn_ok"}},
        {"\"say $NAME$ here\"", {"say btn here"}},
        {"$UNDEF$ x", {"$UNDEF$", "x"}},
        // The closing '$' of an undefined name may open the next one.
        {"$A$NAME$", {"$Abtn"}},
        // Inserted text is not searched again.
        {"$LATER$", {"$X$"}},
        {"$X$", {"xx"}},
        {"$RAW$NAME$", {"x$NAME$"}},
        {"$NAME", {"$NAME"}},
        {"$Q$", {"a", "b", "c"}},
        {"[$EMPTY$]", {"[]"}},
        {"$TAB$", {"t"}},
        {"$name$", {"$name$"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("line: " + c.line);
        EXPECT_EQ(entryTokens(defines, c.line), c.tokens);
    }
    // A new definition replaces the text; a line that expands to nothing is
    // a comment.
    EXPECT_EQ(entryTokens("#define N \"1\"\n#define N \"2\"\n#define C \";\"\n#define B \" \"\n", "$B$\n$C$ gone\n$N$"),
              std::vector<std::string>{"2"});
}

TEST(aScriptLoader, IncludesShareSectionsAndMacros) {
    TempDir dir;
    dir.write("inc.agui", "#define M \"from inc\"\nx\ny\n");
    // The macro M is defined in the included file and used in the includer after the include, so
    // definitions survive the end of an included file.
    dir.write("main.agui", "S\n{\n a\n#include \"" + dir / "inc.agui" + "\"\n b \"$M$\"\n}\n");
    Recorder recorder;
    recorder.LoadScript(dir / "main.agui");
    // "a" goes out when the included file's first text line comes; "y" when
    // the includer's next line does.
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{
                                  "start " + dir / "main.agui",
                                  "begin 0 [S] -> 1",
                                  "entry 1 [a]",
                                  "entry 1 [x]",
                                  "entry 1 [y]",
                                  "entry 1 [b|from inc]",
                                  "end 1",
                                  "finish " + dir / "main.agui",
                              }));

    // A top-level parse starts afresh: macros, open sections and the pending
    // line of the previous script are gone.
    dir.write("open.agui", "#define M \"m\"\nOpen\n{\n pending\n");
    dir.write("next.agui", "}\nS\n{\n $M$\n}\n");
    LogCapture log;
    recorder.calls.clear();
    recorder.LoadScript(dir / "open.agui");
    recorder.LoadScript(dir / "next.agui");
    // Handles 2 and 3 continue from the first load because the Recorder is reused.
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{
                                  "start " + dir / "open.agui",
                                  "begin 0 [Open] -> 2",
                                  "finish " + dir / "open.agui",
                                  "start " + dir / "next.agui",
                                  "begin 0 [S] -> 3",
                                  "entry 3 [$M$]",
                                  "end 3",
                                  "finish " + dir / "next.agui",
                              }));
    EXPECT_EQ(log.lines(), std::vector<std::string>{"Error in script \"" + dir / "next.agui" + "\", line 1"});
}

TEST(aScriptLoader, ByteOrderMarkStartsNoLine) {
    // The UTF-8 mark in front of a first line that defines a macro, and in
    // front of a section header.
    const std::string bom = "\xEF\xBB\xBF";
    TempDir dir;
    dir.write("inc.agui", bom + "Inner\n{\n}\n");
    // Both files begin with the mark. The #define on the first line is still recognized, and the
    // header of the outer section comes from $N$.
    dir.write("s.agui", bom + "#define N \"btn\"\n$N$\n{\n#include \"" + dir / "inc.agui" + "\"\n}\n");
    Recorder recorder;
    LogCapture log;
    recorder.LoadScript(dir / "s.agui");
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{
                                  "start " + dir / "s.agui",
                                  "begin 0 [btn] -> 1",
                                  "begin 1 [Inner] -> 2",
                                  "end 2",
                                  "end 1",
                                  "finish " + dir / "s.agui",
                              }));
    // A mark left in front of "#define" or "Inner" would have turned them into stray lines or
    // wrong headers, which would log errors.
    EXPECT_TRUE(log.lines().empty());
}

TEST(aScriptLoader, ErrorLinesAreLoggedWithTheirNumbers) {
    TempDir dir;
    dir.write("inc.agui", "ok\n}\n");
    const std::string name = dir / "s.agui";
    dir.write("s.agui",
              "{\n"                 // 1: no header
              "}\n"                 // 2: nothing open
              "#define\n"           // 3: no name
              "#define X\n"         // 4: nothing after the name
              "#define Y \"oops\n"  // 5: one quote: Y becomes empty
              "#include\n"          // 6: no name
              "#include \"x\n"      // 7: one quote
              "#include\"" +
                  dir / "inc.agui" +
                  "\"\n"         // 8: the first quote does not count
                  "; comment\n"  // 9
                  "S\n"          // 10
                  "{\n"          // 11
                  "\n"           // (no line: empty lines are skipped)
                  "  v [$Y$]\n"  // 12
                  "#include \"" +
                  dir / "inc.agui" +
                  "\"\n"   // 13: its "}" closes S
                  "}\n");  // 14: nothing open
    Recorder recorder;
    LogCapture log;
    recorder.LoadScript(name);
    std::vector<std::string> expected;
    for (int line : {1, 2, 3, 4, 5, 6, 7, 8, 14})
        expected.push_back("Error in script \"" + name + "\", line " + std::to_string(line));
    EXPECT_EQ(log.lines(), expected);
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{
                                  "start " + name,
                                  "begin 0 [S] -> 1",
                                  "entry 1 [v|[]]",
                                  "entry 1 [ok]",
                                  "end 1",
                                  "finish " + name,
                              }));

    // Lines of an included file count from 1 in that file.
    dir.write("bad.agui", "a\n{\n}\n}\n");
    dir.write("top.agui", "x\n#include \"" + dir / "bad.agui" + "\"\n");
    log.clear();
    recorder.LoadScript(dir / "top.agui");
    EXPECT_EQ(log.lines(), std::vector<std::string>{"Error in script \"" + dir / "bad.agui" + "\", line 4"});
}

TEST(aScriptLoader, SelfIncludeIsRefused) {
    TempDir dir;
    const std::string a = dir / "a.agui";
    const std::string b = dir / "b.agui";
    struct Case {
        std::string what;
        std::string aText;
        std::string bText;
        std::string refused;
        std::vector<std::string> calls;
    };
    // The refusal message names the path exactly as written in the directive. The "x/../" spelling
    // is still caught, so the guard compares more than the literal text.
    const Case cases[] = {
        {"direct",
         "S\n{\n a\n#include \"" + a + "\"\n z\n}\n",
         "",
         a,
         {"begin 0 [S] -> 1", "entry 1 [a]", "entry 1 [z]", "end 1"}},
        {"spelled differently",
         "S\n{\n#include \"" + dir / "x/../a.agui" + "\"\n z\n}\n",
         "",
         dir / "x/../a.agui",
         {"begin 0 [S] -> 1", "entry 1 [z]", "end 1"}},
        {"through a second file",
         "S\n{\n#include \"" + b + "\"\n a\n}\n",
         " b\n#include \"" + a + "\"\n",
         a,
         {"begin 0 [S] -> 1", "entry 1 [b]", "entry 1 [a]", "end 1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dir.write("a.agui", c.aText);
        dir.write("b.agui", c.bText);
        Recorder recorder;
        LogCapture log;
        recorder.LoadScript(a);
        // Exactly one message per load: the refused include adds nothing else to the log.
        EXPECT_EQ(log.lines(), std::vector<std::string>{"aScriptLoader. Recursive include: " + c.refused});
        std::vector<std::string> expected{"start " + a};
        expected.insert(expected.end(), c.calls.begin(), c.calls.end());
        expected.push_back("finish " + a);
        EXPECT_EQ(recorder.calls, expected);
        // The same loader reads the script again with a fresh guard.
        recorder.calls.clear();
        recorder.LoadScript(a);
        // LogCapture keeps collecting, so a second refusal makes two; a guard left over from the
        // first load would have refused a.agui at its start instead.
        EXPECT_EQ(log.count("Recursive include"), 2u);
    }

    // One file included twice in a row is fine.
    dir.write("x.agui", " x\n");
    // The two includes of x.agui are sequential, not nested, so neither is refused and each
    // delivers its " x" line.
    dir.write("a.agui", "S\n{\n#include \"" + dir / "x.agui" + "\"\n#include \"" + dir / "x.agui" + "\"\n}\n");
    Recorder recorder;
    LogCapture log;
    recorder.LoadScript(a);
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(recorder.entries.size(), 2u);
}

TEST(aScriptLoader, SelfIncludeThroughAnAssignIsRefused) {
    TempDir dir;
    aFileServer server;
    // The assign "gui" maps to the temporary directory, so "gui:a.agui" and the plain path name
    // the same file.
    server.setAssign("gui", dir.path() + "/");
    dir.write("a.agui", "S\n{\n#include \"gui:a.agui\"\n k\n}\n");
    Recorder recorder;
    LogCapture log;
    recorder.LoadScript("gui:a.agui");
    recorder.LoadScript(dir / "a.agui");
    // Both loads refuse the inner include whichever spelling started them, and each still delivers
    // "k", giving two entries.
    EXPECT_EQ(log.count("aScriptLoader. Recursive include: gui:a.agui"), 2u);
    EXPECT_EQ(recorder.entries.size(), 2u);
}

TEST(aScriptLoader, BadInput) {
    TempDir dir;
    {
        const std::string huge(100000, 'w');
        // One unquoted and one quoted 100000-byte token must both arrive whole in a single entry.
        dir.write("long.agui", "S\n{\n" + huge + " \"" + huge + "\"\n}\n");
        Recorder recorder;
        LogCapture log;
        recorder.LoadScript(dir / "long.agui");
        ASSERT_EQ(recorder.entries.size(), 1u);
        EXPECT_EQ(recorder.entries[0], (std::vector<std::string>{huge, huge}));
        // Although the line is kept, something naming the file is logged.
        EXPECT_TRUE(log.contains(dir / "long.agui"));
    }
    {
        // Macro references that would blow a line up past the limit make the
        // line an error; up to the limit they are expanded.
        const std::string text(1000, 'm');
        const size_t fits = aScriptLoader::kMaxExpandedLine / text.size();
        std::string refs;
        for (size_t i = 0; i < fits; ++i) refs += "$M$";
        const std::string name = dir / "macros.agui";
        dir.write("macros.agui", "#define M \"" + text + "\"\nS\n{\n" + refs + "\n" + refs + "$M$\n}\n");
        Recorder recorder;
        LogCapture log;
        recorder.LoadScript(name);
        ASSERT_EQ(recorder.entries.size(), 1u);
        EXPECT_EQ(recorder.entries[0][0].size(), fits * text.size());
        EXPECT_EQ(log.count("Error in script"), 1u);
        // Counting the define as 1, S as 2 and "{" as 3, the overlong line is 5.
        EXPECT_TRUE(log.contains("Error in script \"" + name + "\", line 5"));
    }
    {
        // Cut off inside a quoted token: the open section gets no end call and
        // the unfinished line is dropped.
        dir.write("cut.agui", "S\n{\n a\n b \"cut");
        Recorder recorder;
        recorder.LoadScript(dir / "cut.agui");
        // "a" goes out because the next line begins; the line holding "b \"cut" never completes.
        EXPECT_EQ(recorder.calls, (std::vector<std::string>{"start " + dir / "cut.agui", "begin 0 [S] -> 1",
                                                            "entry 1 [a]", "finish " + dir / "cut.agui"}));
    }
    {
        Recorder recorder;
        LogCapture log;
        recorder.LoadScript(dir / "missing.agui");
        // A file that cannot be read still produces the start and finish calls and nothing between
        // them.
        EXPECT_EQ(recorder.calls.size(), 2u);
        EXPECT_TRUE(log.contains("missing.agui"));
    }
    {
        // The fixed seed 11 makes the garbage the same on every run.
        std::mt19937 random(11);
        std::string garbage(20000, '\0');
        for (char& ch : garbage) ch = static_cast<char>(random());
        // Braces and quotes on lines of their own between the garbage.
        for (int i = 0; i < 200; ++i) garbage[random() % garbage.size()] = "{}\"$\n"[random() % 5];
        dir.write("garbage.agui", garbage);
        Recorder recorder;
        LogCapture log;
        recorder.LoadScript(dir / "garbage.agui");
        // Only the frame is checked: the load must end normally whatever the content.
        EXPECT_EQ(recorder.calls.front(), "start " + dir / "garbage.agui");
        EXPECT_EQ(recorder.calls.back(), "finish " + dir / "garbage.agui");
    }
}
