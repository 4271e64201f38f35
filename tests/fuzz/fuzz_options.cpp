// Reads arbitrary bytes as an options file and walks everything it holds.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <list>
#include <string>

#include "vorn/file/aOptionsFile.h"

namespace {

const std::string& inputPath() {
    static const std::string path = "/tmp/vorn_fuzz_options_" + std::to_string(::getpid()) + ".ini";
    return path;
}

void writeInput(const uint8_t* data, size_t size) {
    FILE* f = std::fopen(inputPath().c_str(), "wb");
    if (f == nullptr) __builtin_trap();
    if (size > 0 && std::fwrite(data, 1, size, f) != size) __builtin_trap();
    std::fclose(f);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    writeInput(data, size);
    aOptionsFile file;
    file.load(inputPath());
    std::remove(inputPath().c_str());

    std::string firstName;
    bool any = false;
    for (file.firstSection(); !file.isEndOfSections(); file.nextSection()) {
        const std::string section = file.getCurrentSectionName();
        // A section name ends at the first ']'.
        if (section.find(']') != std::string::npos) __builtin_trap();
        if (!any) firstName = section;
        any = true;
        for (file.firstKeyInCurrentSection(); !file.isEndOfKeysInCurrentSection();
             file.nextKeyInCurrentSection()) {
            const std::string key = file.getCurrentKeyNameInCurrentSection();
            const std::string value = file.getCurrentKeyValueInCurrentSection();
            // A key name ends at ' ' or '=', a value at ';'.
            if (key.find_first_of(" =") != std::string::npos) __builtin_trap();
            if (value.find(';') != std::string::npos) __builtin_trap();
            if (!file.isKeyExistInCurrentSection(key)) __builtin_trap();
            std::list<std::string> pieces;
            file.getListFromCurrentSection(&pieces, key);
            for (const std::string& piece : pieces)
                if (piece.empty() || piece.find_first_of(", ") != std::string::npos) __builtin_trap();
            std::list<int> numbers;
            file.getIntListFromCurrentSection(&numbers, key);
            if (numbers.size() != pieces.size()) __builtin_trap();
            (void)file.getIntFromCurrentSection(key);
            if (!file.isKeyExist(section, key)) __builtin_trap();
        }
    }
    if (any) {
        if (!file.goSectionByName(firstName)) __builtin_trap();
        file.firstKeyInCurrentSection();
        aOptionsFile copy;
        copy = file;
        if (copy.getCurrentSectionName() != firstName) __builtin_trap();
        copy.set(firstName, "fuzz", "value");
        if (copy.get(firstName, "fuzz") != "value") __builtin_trap();
    }
    return 0;
}
