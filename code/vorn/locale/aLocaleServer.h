#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <map>
#include <string>

#include "vorn/kernel/aRoot.h"

// The localized texts of the game: UTF-8 text files of key and quoted text
// lines, kept as wide strings under "prefix:key" (or the bare key when the
// prefix is empty). Files can be added and removed again as rooms and
// investigations come and go.
class aLocaleServer : public aRoot {
public:
    struct LoadedFile {
        std::string file;
        std::string prefix;
    };

    aLocaleServer();
    ~aLocaleServer();

    aLocaleServer(const aLocaleServer&) = delete;
    aLocaleServer& operator=(const aLocaleServer&) = delete;

    static aLocaleServer* instance() { return Singleton; }

    // Loads `file` under `prefix` unless that pair is loaded already.
    void addLocaleFile(const std::string& file, const std::string& prefix = "");
    // Forgets every key that `file` defines under `prefix`; false when the
    // pair was never added.
    bool delLocaleFile(const std::string& file, const std::string& prefix = "");

    // The text of `key`; logs and gives an empty text when there is none.
    std::wstring getString(const std::string& key, const std::string& prefix = "");
    // The stored text of `key`, or null; logs nothing.
    const std::wstring* isStringExist(const std::string& key, const std::string& prefix = "") const;

private:
    static std::string fullKey(const std::string& key, const std::string& prefix);
    void loadFile(const std::string& file, const std::string& prefix);
    void unloadFile(const std::string& file, const std::string& prefix);

    std::map<std::string, std::wstring> m_strings;
    std::list<LoadedFile> m_files;

    static aLocaleServer* Singleton;
};

// The upper half (bytes 128 to 255) of Windows code page 1251; the byte 0x98,
// which the code page leaves undefined, maps to U+FFFD.
extern const uint16_t cp1251_to_Unicode[128];

// UTF-8 to wide text (one- to three-byte sequences). The first malformed or
// truncated sequence ends the conversion; never reads past `length`.
// Malformed: a continuation byte where a sequence should start, an overlong
// form, an encoded surrogate (U+D800 to U+DFFF) and any sequence of four or
// more bytes (so nothing above U+FFFF is ever produced).
std::wstring Utf8ToUnicode(const char* bytes, size_t length);
std::wstring Utf8ToUnicode(const std::string& text);

// Wide text to UTF-8, the inverse of Utf8ToUnicode: characters up to U+FFFF
// become one to three bytes. What the decoder would refuse (a surrogate, a
// character above U+FFFF) becomes U+FFFD, so that the bytes always read
// back whole.
std::string UnicodeToUtf8(const std::wstring& text);

// 8-bit text to wide text and back; bytes outside ASCII are code page 1251.
// Characters with no code page byte become '?'.
std::wstring StringToWString(const std::string& text);
std::string WStringToString(const std::wstring& text);

// The plain letter of a Latin letter with a diacritic (U+00C0 to U+017F):
// e for \u00EB, L for \u0141; 0 for any other character and for the
// letters that have no one plain letter (\u00C6, \u00DF, \u0152, ...).
// Where a text can hold only some letters, one it cannot hold is typed as
// its plain letter rather than lost.
wchar_t PlainLatinLetter(wchar_t c);
