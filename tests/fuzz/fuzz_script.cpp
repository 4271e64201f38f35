// Reads arbitrary bytes as a block script and checks that the calls nest.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "FuzzInput.h"
#include "vorn/file/aScriptLoader.h"

namespace {

const vorn_fuzz::InputFile& input() {
    static const vorn_fuzz::InputFile file("input.agui");
    return file;
}

// Refuses sections whose header starts with 'x' and checks that begins,
// entries and ends arrive for the sections that are open, in order.
class Checker : public aScriptLoader {
public:
    bool loading = false;

protected:
    void ScriptLoadStart(const std::string&) override {
        if (loading) __builtin_trap();
        loading = true;
        m_open.clear();
    }
    void ScriptLoadFinish(const std::string&) override {
        if (!loading) __builtin_trap();
        loading = false;
    }
    int ScriptSectionBegin(int parent, const std::vector<std::string>& tokens) override {
        if (!loading) __builtin_trap();
        if (parent != (m_open.empty() ? 0 : m_open.back())) __builtin_trap();
        if (!tokens.empty() && !tokens[0].empty() && tokens[0][0] == 'x') return 0;
        m_open.push_back(++m_next);
        return m_next;
    }
    void ScriptSectionEnd(int handle) override {
        if (m_open.empty() || m_open.back() != handle) __builtin_trap();
        m_open.pop_back();
    }
    void ScriptEntry(int handle, const std::vector<std::string>& tokens) override {
        if (m_open.empty() || m_open.back() != handle) __builtin_trap();
        size_t total = 0;
        for (const std::string& token : tokens) total += token.size();
        (void)total;
    }

private:
    std::vector<int> m_open;
    int m_next = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    input().write(data, size);
    Checker checker;
    checker.LoadScript(input().path());
    if (checker.loading) __builtin_trap();
    return 0;
}
