#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <stack>
#include <string>
#include <vector>

// Reads block-structured scripts and hands their structure to a subclass:
//
//   ; comment
//   #define NAME "text"          (later $NAME$ is replaced by text)
//   #include "assign:other.agui"
//   Header tokens
//   {
//       Entry tokens "quoted token"
//       Nested header
//       {
//       }
//   }
//
// A text line is an entry of the enclosing section unless the next line is
// a lone '{', which makes it the header of a new section. The loader never
// interprets section handles: they only go back to the subclass.
class aScriptLoader {
public:
    // Macro references may not make a line longer than this; such a line
    // is an error. Lines without macros may be longer.
    static constexpr size_t kMaxExpandedLine = 1 << 20;

    aScriptLoader() = default;
    virtual ~aScriptLoader() = default;

    // ScriptLoadStart, the parse of the file at the top level, ScriptLoadFinish.
    void LoadScript(const std::string& file);
    // Parses one file. The top level starts with no macros, no open sections
    // and no pending line; an included file (topLevel false) shares them with
    // the file that includes it.
    void ParseFile(const std::string& file, bool topLevel);

protected:
    virtual void ScriptLoadStart(const std::string& file) {}
    virtual void ScriptLoadFinish(const std::string& file) {}
    // A section opens under `parent` (0 at the top level). Returning 0 refuses
    // it: nothing inside it, nested sections included, is reported.
    virtual int ScriptSectionBegin(int parent, const std::vector<std::string>& tokens) = 0;
    // A section with a non-zero handle closes.
    virtual void ScriptSectionEnd(int handle) = 0;
    // A line inside a section with a non-zero handle.
    virtual void ScriptEntry(int handle, const std::vector<std::string>& tokens) = 0;

private:
    void parseLine(std::string line, const std::string& file, int lineNumber);
    // Replaces the defined $NAME$ references in place; false, with the line
    // unchanged, when the result would outgrow kMaxExpandedLine.
    bool expandMacros(std::string& line) const;
    // Hands the pending line to the open section, or drops it at the top
    // level and inside a refused section.
    void deliverPending();
    void clearPending();
    void setPending(const std::string& trimmed);

    std::string m_line;                 // the pending line, trimmed
    std::vector<std::string> m_tokens;  // its tokens
    std::stack<int> m_sections;         // handles of the open sections
    std::map<std::string, std::string, std::less<>> m_macros;
    // The files being read, outermost first, to refuse an include of a file
    // that is already open.
    std::vector<std::string> m_open;
};
