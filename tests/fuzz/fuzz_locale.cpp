// Feeds raw bytes to the UTF-8 and code-page converters and, written to a
// temporary file, to the locale server's text-file reader.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "FuzzInput.h"
#include "vorn/locale/aLocaleServer.h"

namespace {

const vorn_fuzz::InputFile& textFile() {
    static const vorn_fuzz::InputFile file("main.txt");
    return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const char* bytes = reinterpret_cast<const char*>(data);

    // Exactly `size` bytes on the heap, so any read past them is caught.
    const std::wstring wide = Utf8ToUnicode(bytes, size);
    // Malformed input ends the text: no surrogate and nothing above U+FFFF
    // ever comes out, and never more characters than bytes.
    if (wide.size() > size) __builtin_trap();
    for (const wchar_t c : wide)
        if (static_cast<uint32_t>(c) > 0xFFFF || (c >= 0xD800 && c <= 0xDFFF)) __builtin_trap();
    const std::string narrow(bytes, size);
    WStringToString(wide);
    StringToWString(narrow);

    // "file," lines name other files: bare names resolve beside the text file.
    const std::string& name = textFile().path();
    textFile().write(data, size);
    aLocaleServer server;
    server.addLocaleFile(name, "P");
    server.getString("KEY", "P");
    server.delLocaleFile(name, "P");
    return 0;
}
