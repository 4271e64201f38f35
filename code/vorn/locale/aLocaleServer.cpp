/*
 * Reads localized text files into a map of wide strings, and converts text between UTF-8, wide
 * strings and 8-bit code page 1251. addLocaleFile records a file and prefix pair and loads it:
 * walkTextFile hands each line to parseLine, and loadFile takes the text either from the quotes
 * (with \n expanded) or from a named file, decodes it from UTF-8 and stores it under fullKey.
 * delLocaleFile walks the same file again to erase the keys it defines. Only one server may exist
 * at a time, because the constructor and destructor set and clear the static Singleton that
 * instance() returns.
 */
#include "vorn/locale/aLocaleServer.h"

#include "vorn/file/aFile.h"
#include "vorn/file/aStringList.h"
#include "vorn/kernel/aLog.h"

// Set by the constructor and cleared by the destructor; each of them asserts on the state it
// expects first.
aLocaleServer* aLocaleServer::Singleton = nullptr;

// Indexed by byte value minus 128. StringToWString reads it directly, and WStringToString searches
// it for a character.
const uint16_t cp1251_to_Unicode[128] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,  // 88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0xFFFD, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,  // 98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,  // A0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,  // A8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,  // B8
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,  // C0
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F,  // C8
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,  // D0
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,  // D8
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,  // E0
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,  // E8
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,  // F0
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,  // F8
};

namespace {

// One line of a text file, taken apart.
struct TextLine {
    // Comment is a blank line or one starting with ';', and walkTextFile skips it. Error is a line
    // with no key separator or fewer than two quotes. Text holds its text in quotes, and FileText
    // holds the quoted name of a file with the text.
    enum Kind { Comment, Error, Text, FileText };
    Kind kind = Comment;
    std::string key;
    std::string quoted;  // between the first and the last double quote
};

TextLine parseLine(const std::string& line) {
    TextLine out;
    size_t p = line.find_first_not_of(" \t");
    // A line that is blank after its leading blanks, or whose first non-blank is ';', stays a
    // Comment.
    if (p == std::string::npos || line[p] == ';') return out;

    // The key ends at the first space, '=' or tab, so a line that is one bare word has no
    // separator and is an Error.
    const size_t keyEnd = line.find_first_of(" =\t", p);
    if (keyEnd == std::string::npos) {
        out.kind = TextLine::Error;
        return out;
    }
    // The text runs from the first quote after the key to the last quote in the line, so inner
    // quotes are kept: for k = "say "hi"" the text is say "hi". With a single quote, close equals
    // open and the line is an Error.
    const size_t open = line.find('"', keyEnd);
    const size_t close = line.rfind('"');
    if (open == std::string::npos || close == open) {
        out.kind = TextLine::Error;
        return out;
    }
    out.key = line.substr(p, keyEnd - p);
    out.quoted = line.substr(open + 1, close - open - 1);
    // "file," must stand between the key and the opening quote, as in intro = file, "intro.txt",
    // which gives FileText naming intro.txt.
    const bool isFile = line.substr(keyEnd, open - keyEnd).find("file,") != std::string::npos;
    out.kind = isFile ? TextLine::FileText : TextLine::Text;
    return out;
}

// Calls `visit(lineNumber, parsed)` for every line of a text file that is not
// a comment, error lines included.
template <typename Visit>
void walkTextFile(const std::string& file, Visit visit) {
    aStringList lines(file);
    // Counts every line the string list gives, comments included, so an error's number points at
    // that line.
    int number = 0;
    for (lines.first(); !lines.isEnd(); lines.next()) {
        ++number;
        // The string list has already skipped a byte-order mark.
        TextLine parsed = parseLine(lines.getCurrentElem());
        if (parsed.kind != TextLine::Comment) visit(number, parsed);
    }
}

std::string expandEscapes(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

// The text of a "file," line: the named file whole, without its byte-order
// mark and without CR bytes. False when the file cannot be read.
bool readTextFile(const std::string& name, std::string& text) {
    aFile file;
    if (!file.load(name)) {
        // An existing empty file is an empty text; a missing one an error.
        text.clear();
        return isFileExist(name);
    }
    const size_t mark = file_byteOrderMarkSize(file.data(), file.getSize());
    const unsigned char* data = file.data() + mark;
    const size_t size = file.getSize() - mark;
    text.clear();
    text.reserve(size);
    // Dropping every CR byte makes CRLF files give LF-only texts.
    for (size_t i = 0; i < size; ++i)
        if (data[i] != '\r') text += static_cast<char>(data[i]);
    return true;
}

}  // namespace

aLocaleServer::aLocaleServer() {
    a_assert_named(Singleton == nullptr, "aLocaleServer", "Singleton==0");
    Singleton = this;
}

aLocaleServer::~aLocaleServer() {
    a_assert_named(Singleton != nullptr, "~aLocaleServer", "Singleton");
    Singleton = nullptr;
}

// For example, key "title" under prefix "room1" is stored as "room1:title", and an empty prefix
// keeps "title".
std::string aLocaleServer::fullKey(const std::string& key, const std::string& prefix) {
    return prefix.empty() ? key : prefix + ":" + key;
}

void aLocaleServer::addLocaleFile(const std::string& file, const std::string& prefix) {
    // A pair already added is not loaded twice. The same file under another prefix is a separate
    // pair and loads again.
    for (const LoadedFile& loaded : m_files)
        if (loaded.file == file && loaded.prefix == prefix) return;
    // The pair is recorded before loading, so a file with errors, or a missing one, is still
    // listed and delLocaleFile can take it out.
    m_files.push_back({file, prefix});
    loadFile(file, prefix);
}

bool aLocaleServer::delLocaleFile(const std::string& file, const std::string& prefix) {
    for (auto it = m_files.begin(); it != m_files.end(); ++it) {
        if (it->file == file && it->prefix == prefix) {
            // unloadFile reads the file afresh, so the keys erased are those the file defines now.
            unloadFile(file, prefix);
            m_files.erase(it);
            return true;
        }
    }
    return false;
}

void aLocaleServer::loadFile(const std::string& file, const std::string& prefix) {
    const std::string folder = file_extractDir(file);
    walkTextFile(file, [&](int number, const TextLine& parsed) {
        std::string text;
        bool ok = parsed.kind != TextLine::Error;
        if (parsed.kind == TextLine::FileText) {
            const std::string& name = parsed.quoted;
            // A name with no slash or backslash is read from the locale file's own folder; any
            // other path is used as given.
            const bool bare = name.find_first_of("/\\") == std::string::npos;
            ok = readTextFile(bare ? folder + name : name, text);
        } else if (parsed.kind == TextLine::Text) {
            text = expandEscapes(parsed.quoted);
        }
        // Error lines, and file texts whose file cannot be read, are logged with their line number
        // and store nothing.
        if (!ok) {
            a_log("aLocaleServer. Error in file %s, line %i", file.c_str(), number);
            return;
        }
        // A later line or a later file with the same full key replaces the earlier text. A
        // malformed UTF-8 sequence keeps only the text before it.
        m_strings[fullKey(parsed.key, prefix)] = Utf8ToUnicode(text);
    });
}

void aLocaleServer::unloadFile(const std::string& file, const std::string& prefix) {
    // The file's errors were reported when it was loaded.
    walkTextFile(file, [&](int, const TextLine& parsed) {
        // Erases by full key alone, whichever file set the text last; Error lines define no key
        // and are passed over.
        if (parsed.kind != TextLine::Error) m_strings.erase(fullKey(parsed.key, prefix));
    });
}

std::wstring aLocaleServer::getString(const std::string& key, const std::string& prefix) {
    if (const std::wstring* text = isStringExist(key, prefix)) return *text;
    // The log names the key without its prefix.
    a_log("aLocaleServer. String [%s] not found", key.c_str());
    return std::wstring();
}

// The pointer refers to the map's own entry. It stays valid until that key is erased or the server
// is destroyed, and a later load of the same key changes the text it shows.
const std::wstring* aLocaleServer::isStringExist(const std::string& key, const std::string& prefix) const {
    auto it = m_strings.find(fullKey(key, prefix));
    return it != m_strings.end() ? &it->second : nullptr;
}

std::wstring Utf8ToUnicode(const char* bytes, size_t length) {
    std::wstring out;
    // A null pointer gives an empty text whatever the length says.
    if (bytes == nullptr) return out;
    const unsigned char* b = reinterpret_cast<const unsigned char*>(bytes);
    size_t i = 0;
    while (i < length) {
        const unsigned char lead = b[i++];
        if (lead < 0x80) {
            out += static_cast<wchar_t>(lead);
            continue;
        }
        // Only two- and three-byte sequences are read. A continuation byte
        // as a lead and the leads of four-byte and longer sequences are
        // malformed, as are overlong forms and UTF-16 surrogates: none of
        // them is a character, and letting them through would give one text
        // several spellings.
        int more;
        uint32_t value;
        uint32_t least;
        // Example: bytes C3 A9. C3 starts a two-byte sequence with value 3, then (3 << 6) | 0x29
        // gives 0xE9, which is at least 0x80 and is kept.
        if ((lead & 0xE0) == 0xC0) {
            more = 1;
            value = lead & 0x1Fu;
            least = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            more = 2;
            value = lead & 0x0Fu;
            least = 0x800;
        } else {
            // Lead bytes 0x80 to 0xBF and 0xF0 and above land here and end the text.
            return out;
        }
        for (; more > 0; --more) {
            // A missing byte, or one that is not a continuation byte, ends the text. What was
            // decoded before it is returned.
            if (i >= length || (b[i] & 0xC0) != 0x80) return out;
            value = (value << 6) | (b[i++] & 0x3Fu);
        }
        // Example: C0 80 decodes to 0, below 0x80, so it is overlong. ED A0 80 decodes to 0xD800,
        // a surrogate. Both end the conversion.
        if (value < least || (value >= 0xD800 && value <= 0xDFFF)) return out;
        out += static_cast<wchar_t>(value);
    }
    return out;
}

std::wstring Utf8ToUnicode(const std::string& text) { return Utf8ToUnicode(text.data(), text.size()); }

std::string UnicodeToUtf8(const std::wstring& text) {
    std::string out;
    out.reserve(text.size());
    for (const wchar_t ch : text) {
        uint32_t c = static_cast<uint32_t>(ch);
        // A wchar_t wider than 16 bits can hold characters above U+FFFF. Those, and surrogates,
        // become U+FFFD, which encodes as EF BF BD.
        if (c > 0xFFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            // Example: U+4E2D gives E4, then 0x80 | 0x38 = B8, then 0x80 | 0x2D = AD.
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::wstring StringToWString(const std::string& text) {
    std::wstring out;
    out.reserve(text.size());
    for (const char ch : text) {
        const unsigned char c = static_cast<unsigned char>(ch);
        // Example: byte 0xC0 reads cp1251_to_Unicode[0x40].
        out += static_cast<wchar_t>(c < 128 ? c : cp1251_to_Unicode[c - 128]);
    }
    return out;
}

wchar_t PlainLatinLetter(wchar_t c) {
    // One letter for each character from U+00C0 on; '.' has none.
    static constexpr char kLatin1[] =
        "AAAAAA.CEEEEIIIIDNOOOOO.OUUUUY.."
        "aaaaaa.ceeeeiiiidnooooo.ouuuuy.y";
    static constexpr char kExtendedA[] =
        "AaAaAaCcCcCcCcDdDdEeEeEeEeEeGgGgGgGgHhHhIiIiIiIiIi..JjKkkLlLlLlLlLlNnNnNnnNn"
        "OoOoOo..RrRrRrSsSsSsSsTtTtTtUuUuUuUuUuUuWwYyYZzZzZzs";
    // Checks that the strings hold exactly one letter for each of the 64 and 128 characters of
    // their ranges.
    static_assert(sizeof kLatin1 - 1 == 0x100 - 0xC0 && sizeof kExtendedA - 1 == 0x180 - 0x100);
    // After the cast to unsigned long, a negative wchar_t is a large value outside both ranges and
    // gives 0.
    const auto code = static_cast<unsigned long>(c);
    char plain = '.';
    // Example: U+00C0 reads kLatin1[0], and U+0100 reads kExtendedA[0].
    if (code >= 0xC0 && code < 0x100)
        plain = kLatin1[code - 0xC0];
    else if (code >= 0x100 && code < 0x180)
        plain = kExtendedA[code - 0x100];
    return plain == '.' ? 0 : static_cast<wchar_t>(plain);
}

std::string WStringToString(const std::wstring& text) {
    std::string out;
    out.reserve(text.size());
    for (const wchar_t ch : text) {
        // Only the low 16 bits of each character are compared with the table.
        const uint16_t c = static_cast<uint16_t>(static_cast<uint32_t>(ch) & 0xFFFFu);
        if (c < 128) {
            out += static_cast<char>(c);
            continue;
        }
        char byte = '?';
        // A linear search of all 128 entries where the first match wins. U+FFFD finds the entry
        // for byte 0x98 and becomes that byte rather than '?'.
        for (unsigned k = 0; k < 128; ++k) {
            if (cp1251_to_Unicode[k] == c) {
                byte = static_cast<char>(128 + k);
                break;
            }
        }
        out += byte;
    }
    return out;
}
