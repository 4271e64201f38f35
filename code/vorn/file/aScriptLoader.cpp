#include "vorn/file/aScriptLoader.h"

#include <algorithm>
#include <filesystem>
#include <string_view>
#include <utility>

#include "vorn/file/aFileServer.h"
#include "vorn/file/aStringList.h"
#include "vorn/kernel/aLog.h"
#include "vorn/kernel/aRoot.h"

namespace {

constexpr const char* kBlanks = " \t";

// The path that an include names, for telling whether a file is already being
// read: assigns expanded, "." and ".." folded away.
std::string includeIdentity(const std::string& name) {
    std::string path = name;
    if (aFileServer* fs = aFileServer::instance()) path = fs->manglePath(name);
    return std::filesystem::path(path).lexically_normal().string();
}

std::string trim(const std::string& text) {
    const size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string::npos) return std::string();
    const size_t last = text.find_last_not_of(kBlanks);
    return text.substr(first, last - first + 1);
}

// Tokens are separated by spaces and tabs; a token that starts with a double
// quote runs to the next one and may hold blanks. An unclosed quote drops
// the rest of the line.
std::vector<std::string> splitTokens(const std::string& line) {
    std::vector<std::string> tokens;
    size_t pos = line.find_first_not_of(kBlanks);
    while (pos != std::string::npos) {
        size_t next;
        if (line[pos] == '"') {
            const size_t close = line.find('"', pos + 1);
            if (close == std::string::npos) break;
            tokens.push_back(line.substr(pos + 1, close - pos - 1));
            next = close + 1;
        } else {
            next = std::min(line.find_first_of(kBlanks, pos), line.size());
            tokens.push_back(line.substr(pos, next - pos));
        }
        pos = line.find_first_not_of(kBlanks, next);
    }
    return tokens;
}

}  // namespace

void aScriptLoader::LoadScript(const std::string& file) {
    ScriptLoadStart(file);
    ParseFile(file, true);
    ScriptLoadFinish(file);
}

void aScriptLoader::ParseFile(const std::string& file, bool topLevel) {
    const std::string identity = includeIdentity(file);
    // A top-level parse (even one started by a callback during another
    // parse) begins with no open files and hands the outer list back after.
    std::vector<std::string> outerOpen;
    if (topLevel) {
        clearPending();
        m_sections = {};
        m_macros.clear();
        outerOpen.swap(m_open);
    } else if (std::find(m_open.begin(), m_open.end(), identity) != m_open.end()) {
        aRoot::writeLog(("aScriptLoader. Recursive include: " + file).c_str());
        return;
    }
    aStringList lines(file);
    m_open.push_back(identity);
    int lineNumber = 0;
    for (lines.first(); !lines.isEnd(); lines.next()) parseLine(lines.getCurrentElem(), file, ++lineNumber);
    m_open.pop_back();
    if (topLevel) m_open.swap(outerOpen);
}

bool aScriptLoader::expandMacros(std::string& line) const {
    // Built into a new string so that inserted text is never searched again
    // and a line with many macros costs no more than its result.
    std::string result;
    size_t copied = 0;  // line[0, copied) is in result
    size_t pos = 0;     // where the search for the next '$' goes on
    for (;;) {
        const size_t open = line.find('$', pos);
        if (open == std::string::npos) break;
        const size_t close = line.find('$', open + 1);
        if (close == std::string::npos) break;
        const auto it = m_macros.find(std::string_view(line).substr(open + 1, close - open - 1));
        if (it == m_macros.end()) {
            // Undefined: left as written; its closing '$' may open the next name.
            pos = open + 1;
            continue;
        }
        // A few bytes of macro references can stand for gigabytes of text.
        if (result.size() + (open - copied) + it->second.size() > kMaxExpandedLine) return false;
        result.append(line, copied, open - copied);
        result += it->second;
        copied = pos = close + 1;
    }
    if (copied == 0) return true;
    result.append(line, copied, std::string::npos);
    line = std::move(result);
    return true;
}

void aScriptLoader::parseLine(std::string line, const std::string& file, int lineNumber) {
    auto error = [&]() { a_log("Error in script \"%s\", line %i", file.c_str(), lineNumber); };

    if (!expandMacros(line)) {
        error();
        return;
    }
    const size_t start = line.find_first_not_of(kBlanks);
    if (start == std::string::npos || line[start] == ';') return;
    const std::string_view rest = std::string_view(line).substr(start);

    if (rest.starts_with("#define")) {
        // The name starts after the character that follows "#define" and
        // ends at a blank; the text lies between the first double quote
        // after the name and the last one of the line.
        const size_t nameStart = rest.find_first_not_of(kBlanks, 8);
        const size_t nameEnd = nameStart == std::string_view::npos ? nameStart : rest.find_first_of(kBlanks, nameStart);
        if (nameEnd == std::string_view::npos) {
            error();
            return;
        }
        const std::string name(rest.substr(nameStart, nameEnd - nameStart));
        const size_t open = rest.find('"', nameEnd);
        const size_t close = rest.rfind('"');
        if (open == std::string_view::npos || close == open) {
            error();
            m_macros[name].clear();
            return;
        }
        m_macros[name] = std::string(rest.substr(open + 1, close - open - 1));
        return;
    }

    if (rest.starts_with("#include")) {
        const size_t open = rest.find('"', 9);
        const size_t close = rest.rfind('"');
        if (open == std::string_view::npos || close == open) {
            error();
            return;
        }
        std::string included(rest.substr(open + 1, close - open - 1));
        // The file layer takes C strings: a name ends at its first NUL.
        included.resize(std::min(included.size(), included.find('\0')));
        ParseFile(included, false);
        return;
    }

    const std::string trimmed = trim(line);
    if (trimmed == "{") {
        if (m_line.empty()) {
            error();
            return;
        }
        if (m_sections.empty() || m_sections.top() != 0) {
            const int parent = m_sections.empty() ? 0 : m_sections.top();
            m_sections.push(ScriptSectionBegin(parent, m_tokens));
        } else {
            m_sections.push(0);
        }
        clearPending();
        return;
    }

    if (trimmed == "}") {
        if (m_sections.empty()) {
            error();
            return;
        }
        const int handle = m_sections.top();
        if (handle != 0) {
            deliverPending();
            ScriptSectionEnd(handle);
        }
        m_sections.pop();
        clearPending();
        return;
    }

    deliverPending();
    setPending(trimmed);
}

void aScriptLoader::deliverPending() {
    if (m_line.empty() || m_sections.empty() || m_sections.top() == 0) return;
    ScriptEntry(m_sections.top(), m_tokens);
}

void aScriptLoader::clearPending() {
    m_line.clear();
    m_tokens.clear();
}

void aScriptLoader::setPending(const std::string& trimmed) {
    m_line = trimmed;
    m_tokens = splitTokens(m_line);
}
