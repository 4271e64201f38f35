#pragma once

#include <list>
#include <string>

#include "game/puzzles/kit/records/cItemsLoader.h"
#include "game/puzzles/kit/records/cItemsSaver.h"

// A text with named parameters between two marks (%name% for the wide
// text the bottles' descriptions use), whose parameters are replaced by
// values:
//
//   cParametricWString text;
//   text.setText(L"Sample %1% stands beside %2%.");
//   text.setParam(1, L"B3");          // every %1% becomes B3
//   item->SetText(text.getText());
//
// The text is kept as fragments: pieces of literal text and parameter
// fragments (the name with its two marks). A value put into a parameter is
// never split again, so a parameter once replaced can no longer be set by
// its name. A last mark without partner starts a literal fragment that
// runs to the end: the text reads back unchanged.
template <typename Char, Char Mark>
class cParametricString {
public:
    using String = std::basic_string<Char>;

    // Splits the text into fragments, replacing the old ones.
    void setText(const String& text) {
        m_fragments.clear();
        typename String::size_type at = 0;
        while (at < text.size()) {
            const auto open = text.find(Mark, at);
            if (open == String::npos) {
                m_fragments.push_back(text.substr(at));
                return;
            }
            m_fragments.push_back(text.substr(at, open - at));
            const auto close = text.find(Mark, open + 1);
            if (close == String::npos) {
                // No partner: what is left is plain text.
                m_fragments.push_back(text.substr(open));
                return;
            }
            m_fragments.push_back(text.substr(open, close - open + 1));
            at = close + 1;
        }
    }
    // The fragments joined.
    String getText() const {
        String out;
        for (const String& fragment : m_fragments) out += fragment;
        return out;
    }
    // Every fragment equal to `from` becomes `to`.
    void ReplaceTextFragment(const String& from, const String& to) {
        for (String& fragment : m_fragments)
            if (fragment == from) fragment = to;
    }
    void setParam(const String& name, const String& value) {
        ReplaceTextFragment(String(1, Mark) + name + String(1, Mark), value);
    }
    // The parameter named by the decimal number (%12% for 12).
    void setParam(int number, const String& value) {
        const std::string digits = std::to_string(number);
        setParam(String(digits.begin(), digits.end()), value);
    }

    const std::list<String>& GetFragments() const { return m_fragments; }

    // The fragments: a 32-bit count, then each string.
    void SaveSelf(SaveWriter& out, const cItemsSaver& saver) const { saver.PutValue(out, m_fragments); }
    // False, and nothing changed, when the record is cut short.
    bool LoadSelf(SaveReader& in, const cItemsLoader& loader) { return loader.GetValue(in, m_fragments); }

private:
    std::list<String> m_fragments;
};

using cParametricWString = cParametricString<wchar_t, L'%'>;
