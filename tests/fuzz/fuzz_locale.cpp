// Feeds raw bytes to the UTF-8 and code-page converters and, written to a
// temporary file, to the locale server's text-file reader.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "vorn/locale/aLocaleServer.h"

namespace {

// A folder of its own for the text file, removed at exit.
struct FuzzFolder {
    FuzzFolder() {
        char folder[] = "/tmp/vorn-fuzz-locale-XXXXXX";
        if (::mkdtemp(folder) != nullptr) path = folder;
    }
    ~FuzzFolder() {
        if (path.empty()) return;
        std::remove(file().c_str());
        ::rmdir(path.c_str());
    }
    std::string file() const { return (path.empty() ? std::string("/tmp") : path) + "/main.txt"; }
    std::string path;
};

const std::string& textFile() {
    static const FuzzFolder folder;
    static const std::string name = folder.file();
    return name;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const char* bytes = reinterpret_cast<const char*>(data);

    // Exactly `size` bytes on the heap, so any read past them is caught.
    const std::wstring wide = Utf8ToUnicode(bytes, size);
    const std::string narrow(bytes, size);
    WStringToString(wide);
    StringToWString(narrow);

    // "file," lines name other files: bare names resolve beside the text file.
    const std::string& name = textFile();
    if (FILE* out = std::fopen(name.c_str(), "wb")) {
        if (size > 0) std::fwrite(data, 1, size, out);
        std::fclose(out);
    }
    aLocaleServer server;
    server.addLocaleFile(name, "P");
    server.getString("KEY", "P");
    server.delLocaleFile(name, "P");
    return 0;
}
